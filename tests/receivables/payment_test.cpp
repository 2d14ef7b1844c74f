// The supplier payment: what it writes for each means, what it refuses
// before anything is written, amounts kept exact, the books agreeing after a
// random series of purchases, returns and payments, and its two prints.
#include "payment_fixture.h"
#include "platform/values.h"

#include "platform/report_pages.h"
#include "receivables/receipt_print.h"
#include "support/golden_text.h"

#include <functional>
#include <random>

using namespace bx;
using namespace bx::test;

namespace {

// The stock of the items the payables and credits are made of, before them.
const std::map<QString, double> kStockBefore{{QStringLiteral("B01"), 10}, {QStringLiteral("R01"), 1000}};

// --- What a payment writes, case by case -----------------------------------------------

// Every case starts from S01 owing 1,000.00 (A), 600.00 (B) and 400.00 (C),
// all bought on 14 March.
class PaymentCase : public PaymentTest, public ::testing::WithParamInterface<int> {
public:
    // The three payables every case starts from, as made by owe(1000), owe(600) and owe(400) in
    // that order.
    struct Items {
        QString a, b, c;
    };
    // One scenario: `name` feeds SCOPED_TRACE, `make` builds the payment from the open payables
    // (and may write to the database first), and `verify` checks the rows after the save.
    struct Case {
        const char* name;
        std::function<PaymentDocument(PaymentCase&, const Items&)> make;
        std::function<void(PaymentCase&, const SavedPayment&, const Items&)> verify;
    };
    // Built once; its size also sets the parameter range at instantiation, so appending a case
    // adds a test instance numbered by its position.
    static const std::vector<Case>& cases();

    // The journal is one debit of `total` on the payable account followed by
    // the credits `credits` (account, amount), in that order.
    void expectJournal(const SavedPayment& s, double total, const std::vector<std::pair<QString, double>>& credits) {
        // Lines come back ordered by id, so the check below also pins the order in which the save
        // posts them: the debit first, then the credits.
        const std::vector<PostedLine> lines = journalLines(s.journal);
        // ASSERT stops the case here so the loop below never indexes past the lines actually
        // posted.
        ASSERT_EQ(lines.size(), credits.size() + 1);
        EXPECT_EQ(lines[0].perkiraan, kHutang);
        EXPECT_DOUBLE_EQ(lines[0].debet, total);
        for (size_t i = 0; i < credits.size(); ++i) {
            EXPECT_EQ(lines[i + 1].perkiraan, credits[i].first);
            EXPECT_DOUBLE_EQ(lines[i + 1].kredit, credits[i].second);
        }
        // The journal header must carry kind "ht", point back to the payment's number and hold the
        // same total as its debit.
        const QVariantList h =
            rowOf(db(), QStringLiteral("SELECT kode, no_ref, jumlah FROM hjurnal WHERE nomor = ?"), {s.journal});
        EXPECT_EQ(h[0].toString(), QStringLiteral("ht"));
        EXPECT_EQ(h[1].toString(), s.nomor);
        EXPECT_DOUBLE_EQ(h[2].toDouble(), total);
    }
};

// A function-local static, filled on the first call; INSTANTIATE_TEST_SUITE_P makes that call when
// it counts the cases.
const std::vector<PaymentCase::Case>& PaymentCase::cases() {
    static const std::vector<Case> all = {
        {"exactly the rest in cash settles the payable",
         [](PaymentCase& t, const Items& i) {
             // B is sent with 0 typed: the row is in the grid but must leave B open and write no
             // detail line (one dbhutang row below).
             return payment({t.lineFor(i.a, 1000), t.lineFor(i.b, 0)});
         },
         [](PaymentCase& t, const SavedPayment& s, const Items& i) {
             EXPECT_EQ(s.nomor, QStringLiteral("PY0324A10001"));
             // payable() gives kredit, debet, sisa, Status, so [1] is what is paid so far, [2] the
             // rest and [3] the status: "l" once settled, "b" while open.
             const QVariantList a = t.payable(i.a);
             EXPECT_DOUBLE_EQ(a[1].toDouble(), 1000);
             EXPECT_DOUBLE_EQ(a[2].toDouble(), 0);
             EXPECT_EQ(a[3].toString(), QStringLiteral("l"));
             EXPECT_EQ(t.payable(i.b)[3].toString(), QStringLiteral("b"));
             // No WHERE clause is needed because the payment writes a single detail row, which the
             // count below confirms.
             const QVariantList line =
                 rowOf(t.db(), QStringLiteral("SELECT jumlah, sebelumnya, sisa, tanggal_pt, tanggal_py FROM dbhutang"));
             EXPECT_DOUBLE_EQ(line[0].toDouble(), 1000);
             // `sebelumnya` keeps the rest before this payment: 1,000.00, paid 1,000.00, leaving
             // 0.
             EXPECT_DOUBLE_EQ(line[1].toDouble(), 1000);
             EXPECT_DOUBLE_EQ(line[2].toDouble(), 0);
             // Only the first ten characters are compared, so a time part stored with the date
             // does not matter; tanggal_pt is the purchase's day, tanggal_py the payment's.
             EXPECT_EQ(line[3].toString().left(10), QStringLiteral("2024-03-14"));
             EXPECT_EQ(line[4].toString().left(10), QStringLiteral("2024-03-15"));
             EXPECT_EQ(rowCount(t.db(), QStringLiteral("dbhutang")), 1);
             t.expectJournal(s, 1000, {{kKas, 1000}});
             // The cash voucher "KK": money out, its line on the payable account.
             EXPECT_TRUE(s.voucher.startsWith(QStringLiteral("KK")));
             // The voucher header holds the money going out as a credit, type "o", the payment's
             // number as reference and the cash account.
             const QVariantList kk =
                 rowOf(t.db(), QStringLiteral("SELECT kredit, tipe, no_ref, perkiraan FROM hkasbank WHERE nomor = ?"),
                       {s.voucher});
             EXPECT_DOUBLE_EQ(kk[0].toDouble(), 1000);
             EXPECT_EQ(kk[1].toString(), QStringLiteral("o"));
             EXPECT_EQ(kk[2].toString(), s.nomor);
             EXPECT_EQ(kk[3].toString(), kKas);
             // The voucher's own line debits the payable account, mirroring the journal.
             const QVariantList d =
                 rowOf(t.db(), QStringLiteral("SELECT perkiraan, debet FROM dkasbank WHERE nomor = ?"), {s.voucher});
             EXPECT_EQ(d[0].toString(), kHutang);
             EXPECT_DOUBLE_EQ(d[1].toDouble(), 1000);
             EXPECT_EQ(t.db().scalar(QStringLiteral("SELECT cara_bayar FROM bhutang")).toString(),
                       QStringLiteral("Kas"));
         }},
        {"part of a payable by bank",
         [](PaymentCase& t, const Items& i) {
             // A fractional part of the payable, so the rest must come out as 749.50 with no
             // rounding drift.
             PaymentDocument d = payment({t.lineFor(i.a, 250.50)});
             payByBank(d);
             return d;
         },
         [](PaymentCase& t, const SavedPayment& s, const Items& i) {
             // 1,000.00 - 250.50 = 749.50, still open.
             const QVariantList a = t.payable(i.a);
             EXPECT_DOUBLE_EQ(a[1].toDouble(), 250.50);
             EXPECT_DOUBLE_EQ(a[2].toDouble(), 749.50);
             EXPECT_EQ(a[3].toString(), QStringLiteral("b"));
             // Paying by bank credits the bank's account kBca instead of cash, and the voucher
             // goes to hbank with a "BK" number.
             t.expectJournal(s, 250.50, {{kBca, 250.50}});
             EXPECT_TRUE(s.voucher.startsWith(QStringLiteral("BK")));
             const QVariantList bk =
                 rowOf(t.db(), QStringLiteral("SELECT kredit, tipe, kode_bank, perkiraan FROM hbank WHERE nomor = ?"),
                       {s.voucher});
             EXPECT_DOUBLE_EQ(bk[0].toDouble(), 250.50);
             EXPECT_EQ(bk[1].toString(), QStringLiteral("o"));
             EXPECT_EQ(bk[2].toString(), QStringLiteral("BCA"));
             EXPECT_EQ(bk[3].toString(), kBca);
             const QVariantList h = rowOf(t.db(), QStringLiteral("SELECT cara_bayar, kode_bank, jumlah FROM bhutang"));
             EXPECT_EQ(h[0].toString(), QStringLiteral("Bank"));
             EXPECT_EQ(h[1].toString(), QStringLiteral("BCA"));
             EXPECT_DOUBLE_EQ(h[2].toDouble(), 250.50);
         }},
        {"three payables of which two are paid",
         [](PaymentCase& t, const Items& i) {
             // Three rows typed 1,000.00, 0 and 150.00: only the two non-zero rows become detail
             // lines, and C's 400.00 drops to 250.00.
             return payment({t.lineFor(i.a, 1000), t.lineFor(i.b, 0), t.lineFor(i.c, 150)});
         },
         [](PaymentCase& t, const SavedPayment& s, const Items& i) {
             // 1,000.00 + 150.00 = 1,150.00 in two lines; B untouched.
             EXPECT_EQ(rowCount(t.db(), QStringLiteral("dbhutang")), 2);
             // B's paid amount stays 0 and its rest 600.00, since a zero row touches nothing.
             EXPECT_DOUBLE_EQ(t.payable(i.b)[1].toDouble(), 0);
             EXPECT_DOUBLE_EQ(t.payable(i.b)[2].toDouble(), 600);
             EXPECT_DOUBLE_EQ(t.payable(i.c)[2].toDouble(), 250);
             t.expectJournal(s, 1150, {{kKas, 1150}});
         }},
        {"a new own BG of 600 on 1,000 with a rest account",
         [](PaymentCase& t, const Items& i) {
             // A BG worth 600.00 confirmed for 1,000.00; because the two differ, payByNewBg names
             // kAdmin as the rest account, which takes the 400.00.
             PaymentDocument d = payment({t.lineFor(i.a, 1000)});
             payByNewBg(d, 600, 1000);
             return d;
         },
         [](PaymentCase& t, const SavedPayment& s, const Items&) {
             // Credit 600.00 on "hg" and 1,000.00 - 600.00 = 400.00 on the rest account.
             t.expectJournal(s, 1000, {{kHg, 600}, {kAdmin, 400}});
             // A new own BG gets a register row numbered "GK" with status "kb", the BG's account
             // and the supplier code in both party columns.
             EXPECT_TRUE(s.bgNomor.startsWith(QStringLiteral("GK")));
             const QVariantList bg =
                 rowOf(t.db(),
                       QStringLiteral("SELECT Status, jumlah, no_ref, kode_pemasok, kode_pelanggan, no_bg, perkiraan "
                                      "FROM bg WHERE nomor = ?"),
                       {s.bgNomor});
             EXPECT_EQ(bg[0].toString(), QStringLiteral("kb"));
             EXPECT_DOUBLE_EQ(bg[1].toDouble(), 600);
             EXPECT_EQ(bg[2].toString(), s.nomor);
             EXPECT_EQ(bg[3].toString(), QStringLiteral("S01"));
             EXPECT_EQ(bg[4].toString(), QStringLiteral("S01"));
             EXPECT_EQ(bg[5].toString(), QStringLiteral("BCA-0091"));
             EXPECT_EQ(bg[6].toString(), kBca);
             const QVariantList h = rowOf(t.db(), QStringLiteral("SELECT cara_bayar, no_bg FROM bhutang"));
             EXPECT_EQ(h[0].toString(), QStringLiteral("BG"));
             EXPECT_EQ(h[1].toString(), QStringLiteral("BCA-0091"));
             // A BG payment writes no cash voucher at all.
             EXPECT_EQ(rowCount(t.db(), QStringLiteral("hkasbank")), 0);
         }},
        {"a received BG passed on",
         [](PaymentCase& t, const Items& i) {
             // receivedBg inserts an uncleared "mb" register row of 1,000.00; passOn marks the
             // document as using that listed row, so the values match and no rest account is set.
             PaymentDocument d = payment({t.lineFor(i.a, 1000)});
             t.passOn(d, t.receivedBg(1000), 1000);
             return d;
         },
         [](PaymentCase& t, const SavedPayment& s, const Items&) {
             // A passed-on received BG credits kBg, not the kHg account a new own BG credits.
             t.expectJournal(s, 1000, {{kBg, 1000}});
             EXPECT_EQ(t.status(s.bgNomor), QStringLiteral("mp"));
             // Passing a BG on changes its existing register row; exactly one row proves no new
             // one was added.
             EXPECT_EQ(rowCount(t.db(), QStringLiteral("bg")), 1);  // no new row
         }},
        {"a return's credit of -100 set off with 1,000",
         [](PaymentCase& t, const Items& i) {
             // credit(100) makes a negative payable of -100.00, which is typed as -100 so it is
             // set off against A.
             const QString r = t.credit(100);
             return payment({t.lineFor(r, -100), t.lineFor(i.a, 1000)});
         },
         [](PaymentCase& t, const SavedPayment& s, const Items& i) {
             // -100.00 + 1,000.00 = 900.00 posted; both settled.
             EXPECT_DOUBLE_EQ(s.total, 900);
             EXPECT_EQ(t.payable(i.a)[3].toString(), QStringLiteral("l"));
             // The credit is found as the only payable with a negative kredit; it is settled with
             // debet equal to its own -100.00.
             const QVariantList r =
                 rowOf(t.db(), QStringLiteral("SELECT kredit, debet, sisa, Status FROM hutang WHERE kredit < 0"));
             EXPECT_DOUBLE_EQ(r[0].toDouble(), -100);
             EXPECT_DOUBLE_EQ(r[1].toDouble(), -100);
             EXPECT_DOUBLE_EQ(r[2].toDouble(), 0);
             EXPECT_EQ(r[3].toString(), QStringLiteral("l"));
             t.expectJournal(s, 900, {{kKas, 900}});
         }},
        {"a credit set off by a payable of the same amount posts nothing",
         [](PaymentCase& t, const Items& i) {
             // -400.00 + 400.00 = 0: the payment settles both items but moves no money.
             const QString r = t.credit(400);
             return payment({t.lineFor(r, -400), t.lineFor(i.c, 400)});
         },
         [](PaymentCase& t, const SavedPayment& s, const Items& i) {
             // With a zero total no journal is posted and no voucher written, yet both detail
             // lines are still stored and C is settled.
             EXPECT_TRUE(s.journal.isEmpty());
             EXPECT_EQ(rowCount(t.db(), QStringLiteral("hkasbank")), 0);
             EXPECT_EQ(t.payable(i.c)[3].toString(), QStringLiteral("l"));
             EXPECT_EQ(rowCount(t.db(), QStringLiteral("dbhutang")), 2);
         }},
    };
    return all;
}

TEST_P(PaymentCase, WritesWhatTheCaseNeeds) {
    const Case& c = cases()[static_cast<size_t>(GetParam())];
    SCOPED_TRACE(c.name);
    // Made fresh for each case; the invoice counter in owe() keeps the three references distinct.
    const Items items{owe(1000), owe(600), owe(400)};
    PaymentDocument d = c.make(*this, items);
    // A return made by the case moved the payable account on its own.
    const std::map<QString, PayableRests> made = payableRestsOf(db());
    // Saved only after the snapshot above, so the snapshot holds whatever the case's own return
    // did and not the payment.
    const SavedPayment saved = savePayment(db(), d);
    c.verify(*this, saved, items);
    // The stock map is the one held before any purchase in this file, since owe() and credit()
    // move B01 and R01.
    expectPurchaseBooksAgree(db(), kStockBefore, {}, &made);
}

// One instance per case, named by its index; the case name shows through SCOPED_TRACE on failure.
INSTANTIATE_TEST_SUITE_P(Cases, PaymentCase, ::testing::Range(0, static_cast<int>(PaymentCase::cases().size())));

// 123,456,789.25 stays exact on every row that carries it.
TEST_F(PaymentTest, LargeAmountStaysExact) {
    // 123,456,789.25 is a whole number of quarters below 2^53, so a double holds it exactly and
    // EXPECT_EQ, not a tolerance, is the right check.
    const QString a = owe(123456789.25);
    const SavedPayment s = savePayment(db(), payment({lineFor(a, 123456789.25)}));
    EXPECT_EQ(s.total, 123456789.25);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT jumlah FROM bhutang")).toDouble(), 123456789.25);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT jumlah FROM dbhutang")).toDouble(), 123456789.25);
    EXPECT_EQ(payable(a)[1].toDouble(), 123456789.25);
    EXPECT_EQ(payable(a)[2].toDouble(), 0.0);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT kredit FROM hkasbank")).toDouble(), 123456789.25);
    // The payment's journal has one non-zero debit on the payable account; the filter picks it out
    // of the purchase journals.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT debet FROM djurnal WHERE perkiraan = ? AND debet <> 0"), {kHutang})
                  .toDouble(),
              123456789.25);
}

// --- Refusals: nothing written, counters and lock as they were ---------------------------

QString payablesState(Database& db) {
    // Collects into one string the row counts, each payable's paid/rest/status, each BG's status,
    // each account's saldo1, the document counters and the save lock, so any change shows as a
    // string difference.
    QStringList parts;
    // The seven tables a payment can add rows to.
    for (const char* table : {"bhutang", "dbhutang", "hjurnal", "djurnal", "hkasbank", "hbank", "dkasbank"})
        parts << QString::number(rowCount(db, QString::fromLatin1(table)));
    // Ordered by number so two reads of an unchanged database give the same string.
    db.eachRow(QStringLiteral("SELECT nomor, debet, sisa, Status FROM hutang ORDER BY nomor"), {},
               [&parts](const QSqlQuery& q) {
                   parts << QStringLiteral("%1:%2/%3/%4")
                                .arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                                     q.value(3).toString());
               });
    db.eachRow(QStringLiteral("SELECT nomor, Status FROM bg ORDER BY nomor"), {},
               [&parts](const QSqlQuery& q) { parts << q.value(0).toString() + '=' + q.value(1).toString(); });
    db.eachRow(QStringLiteral("SELECT perkiraan, saldo1 FROM coa ORDER BY perkiraan"), {},
               [&parts](const QSqlQuery& q) { parts << q.value(0).toString() + '=' + q.value(1).toString(); });
    // The counters read for "A1", so a refused save that had taken a number would show here.
    for (Counter c : {Counter::PY, Counter::GL, Counter::KM, Counter::BM, Counter::GM})
        parts << QString::number(readCounter(db, c, QStringLiteral("A1")));
    // The status of the "simpan" row in the status table, included so a refused save that leaves
    // it changed breaks the comparison.
    parts << db.scalar(QStringLiteral("SELECT Status FROM status WHERE transaksi = 'simpan'")).toString();
    return parts.join(QLatin1Char(' '));
}

// Any journal line fails: the voucher is written by then.
void failOnPaymentJournalLines(Database& db) {
    // Postgres needs a trigger function and then a trigger on it; the other engine takes the
    // RAISE(ABORT, ...) form in the trigger body.
    if (db.engine() == Engine::Postgres) {
        db.exec(
            QStringLiteral("CREATE FUNCTION bx_fail_payment() RETURNS trigger AS $$ BEGIN "
                           "RAISE EXCEPTION 'jurnal rusak'; END $$ LANGUAGE plpgsql"));
        db.exec(
            QStringLiteral("CREATE TRIGGER bx_fail_payment BEFORE INSERT ON djurnal FOR EACH ROW "
                           "EXECUTE FUNCTION bx_fail_payment()"));
    } else {
        db.exec(
            QStringLiteral("CREATE TRIGGER bx_fail_payment BEFORE INSERT ON djurnal "
                           "BEGIN SELECT RAISE(ABORT, 'jurnal rusak'); END"));
    }
}

// Each case changes a valid cash payment so that the save must refuse it, and the test checks that
// the message and the database show no write.
class PaymentRefusal : public PaymentTest, public ::testing::WithParamInterface<int> {
public:
    struct Refusal {
        const char* name;
        // Changes a cash payment of 400.00 on payable `a` (S01 owes 1,000.00).
        std::function<void(PaymentRefusal&, PaymentDocument&, const QString& a)> prepare;
        // Only a part of the message; the check is `contains`.
        QString expected;  // contained in the message
    };
    static const std::vector<Refusal>& cases() {
        // Built once, like PaymentCase::cases(), and its size sets the instance range.
        static const std::vector<Refusal> all = {
            {"no supplier", [](PaymentRefusal&, PaymentDocument& d, const QString&) { d.kode.clear(); },
             emptyBoxText(QStringLiteral("Pemasok"))},
            {"no remark",
             [](PaymentRefusal&, PaymentDocument& d, const QString&) { d.keterangan = QStringLiteral(" "); },
             emptyBoxText(QStringLiteral("Keterangan"))},
            {"nothing allocated", [](PaymentRefusal&, PaymentDocument& d, const QString&) { d.lines[0].bayar = 0; },
             payment_message::NothingPaid},
            {"more than the payable's rest",
             [](PaymentRefusal&, PaymentDocument& d, const QString&) { d.lines[0].bayar = 1000.01; },
             payment_message::OverRest},
            {"an amount on a row below the payables",
             [](PaymentRefusal&, PaymentDocument& d, const QString&) {
                 // A second row with 500 typed but no payable number: the message names that row
                 // as 2.
                 d.lines.push_back({QString(), QString(), 0, 500, QString()});
             },
             QStringLiteral("Tidak ada hutang pada baris 2")},
            {"a total below 0", [](PaymentRefusal&, PaymentDocument& d, const QString&) { d.lines[0].bayar = -100; },
             QStringLiteral("Jumlah Bayar")},
            {"no means of payment",
             [](PaymentRefusal&, PaymentDocument& d, const QString&) { d.means = SettlementMeans::None; },
             settlement_message::NoMeans},
            {"bank without a bank",
             [](PaymentRefusal&, PaymentDocument& d, const QString&) { d.means = SettlementMeans::Bank; },
             settlement_message::NoBank},
            {"a BG not confirmed",
             [](PaymentRefusal&, PaymentDocument& d, const QString&) {
                 // Everything for the BG is filled in except the confirmation.
                 payByNewBg(d, 400, 400);
                 d.bg.confirmed = false;
             },
             QStringLiteral("Data BG belum diisi !")},
            {"a BG confirmed for another total",
             [](PaymentRefusal&, PaymentDocument& d, const QString&) { payByNewBg(d, 300, 300); },
             QStringLiteral("tidak sama dengan jumlah pembayaran")},
            {"a listed BG passed on elsewhere meanwhile",
             [](PaymentRefusal& t, PaymentDocument& d, const QString&) {
                 // The BG is read and put on the document first; only then does a second
                 // connection mark it "mp", so the document still names a register row that is no
                 // longer free.
                 const QString listed = t.receivedBg(400);
                 t.passOn(d, listed, 400);
                 // The second connection is released when the lambda ends, before the save runs.
                 std::unique_ptr<Database> other = t.m_db.openSecond();
                 other->exec(QStringLiteral("UPDATE bg SET Status = 'mp' WHERE nomor = ?"), {listed});
             },
             QStringLiteral("sudah dipakai di tempat lain")},
            {"a new BG due on 31/02",
             [](PaymentRefusal&, PaymentDocument& d, const QString&) {
                 payByNewBg(d, 400, 400);
                 // QDate(2024, 2, 31) is invalid because February has no 31st, so it must be
                 // refused like the null date below.
                 d.bg.tglCair = QDate(2024, 2, 31);
             },
             bgDueDateRefusal()},
            {"a new BG without a due date",
             [](PaymentRefusal&, PaymentDocument& d, const QString&) {
                 payByNewBg(d, 400, 400);
                 d.bg.tglCair = QDate();
             },
             bgDueDateRefusal()},
            {"a new BG of 0", [](PaymentRefusal&, PaymentDocument& d, const QString&) { payByNewBg(d, 0, 400); },
             bgValueRefusal()},
            {"a new negative BG", [](PaymentRefusal&, PaymentDocument& d, const QString&) { payByNewBg(d, -250, 400); },
             bgValueRefusal()},
            // A register row stored with a negative value before values were
            // checked: passed on, it would take more than the payable from
            // the rest account.
            {"a listed BG of a negative value passed on",
             [](PaymentRefusal& t, PaymentDocument& d, const QString&) { t.passOn(d, t.receivedBg(-250), 400); },
             bgValueRefusal()},
            {"a listed BG of 0 passed on",
             [](PaymentRefusal& t, PaymentDocument& d, const QString&) { t.passOn(d, t.receivedBg(0), 400); },
             bgValueRefusal()},
            {"the payable paid meanwhile on another connection",
             [](PaymentRefusal& t, PaymentDocument&, const QString& a) {
                 // lineFor already read the rest as 1,000.00; this connection then settles the
                 // payable so the typed row no longer matches the database.
                 std::unique_ptr<Database> other = t.m_db.openSecond();
                 other->exec(QStringLiteral("UPDATE hutang SET debet = 1000, sisa = 0, Status = 'l' WHERE nomor = ?"),
                             {a});
             },
             QStringLiteral(" sudah lunas !\nPilih pemasok lagi lalu isi ulang jumlah bayar !")},
            {"another supplier's payable",
             [](PaymentRefusal& t, PaymentDocument&, const QString& a) {
                 // On the same connection, the payable now belongs to S777 while the payment is
                 // still for S01.
                 t.db().exec(QStringLiteral("UPDATE hutang SET kode_pemasok = 'S777' WHERE nomor = ?"), {a});
             },
             QStringLiteral(" milik pemasok S777, bukan pemasok ")},
            {"the payable's rest changed meanwhile",
             [](PaymentRefusal& t, PaymentDocument&, const QString& a) {
                 // The rest drops from 1,000.00 to 900.00 after the row was typed, and the message
                 // quotes both amounts.
                 t.db().exec(QStringLiteral("UPDATE hutang SET debet = 100, sisa = 900 WHERE nomor = ?"), {a});
             },
             QStringLiteral(" sisanya sudah berubah: 1,000.00, sekarang 900.00 !\nPilih pemasok lagi")},
            {"a failure after the voucher",
             [](PaymentRefusal& t, PaymentDocument&, const QString&) { failOnPaymentJournalLines(t.db()); },
             settlement_message::Failure},
        };
        return all;
    }
};

TEST_P(PaymentRefusal, WritesNothing) {
    const Refusal& c = cases()[static_cast<size_t>(GetParam())];
    SCOPED_TRACE(c.name);
    // S01 owes 1,000.00 and the base payment pays 400.00 of it, valid until `prepare` changes
    // something.
    const QString a = owe(1000);
    PaymentDocument d = payment({lineFor(a, 400)});
    c.prepare(*this, d, a);
    // Both snapshots are taken after `prepare`, so the case's own writes count as the starting
    // state.
    const QString before = payablesState(db());
    const std::vector<QString> whole = databaseContents(db());
    try {
        savePayment(db(), d);
        // Reached only when the save returns instead of throwing.
        ADD_FAILURE() << "saved";
    } catch (const AppError& e) {
        EXPECT_TRUE(e.text().contains(c.expected)) << e.text().toStdString();
    }
    // The payables state and the full contents must both be as before, so a partial write that a
    // later step rolled back must leave no trace either.
    EXPECT_EQ(payablesState(db()), before);
    EXPECT_EQ(databaseContents(db()), whole);
}

INSTANTIATE_TEST_SUITE_P(Cases, PaymentRefusal, ::testing::Range(0, static_cast<int>(PaymentRefusal::cases().size())));

// --- A random series -----------------------------------------------------------------------

// Purchases leaving payables of two suppliers, returns leaving credits, and
// payments of random parts (the whole rest, a third, nothing, a credit set
// off) by cash, bank, a new own BG (equal or below the total with a rest
// account) or a received BG passed on; then the books are replayed.
TEST_F(PaymentTest, RandomSeriesKeepsTheBooksAgreeing) {
    // Snapshot of the rests before any purchase, return or payment of the series.
    const std::map<QString, PayableRests> before = payableRestsOf(db());
    // A fixed seed makes the 30 rounds the same on every run.
    std::mt19937 random(20240316);
    // pick(n) gives a uniform whole number from 0 to n - 1.
    auto pick = [&random](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };
    const QStringList suppliers{QStringLiteral("S01"), QStringLiteral("S02")};
    int paid = 0;
    for (int round = 0; round < 30; ++round) {
        const QString supplier = suppliers[pick(2)];
        // 0 buys, 1 returns, and 2 to 5 pay, so about two rounds in three are payments.
        const int what = pick(6);
        if (what == 0) {
            // 1,000.00 plus a multiple of 10.25 up to 4,999 steps, so 1,000.00 to 52,239.75, on a
            // day from 1 to 14 March.
            owe(1000 + pick(5000) * 10.25, QStringLiteral("Belanja %1").arg(round), 1 + pick(14), supplier);
            continue;
        }
        if (what == 1) {
            credit(100 + pick(20) * 5);  // S01 only
            continue;
        }
        std::vector<PaymentLine> lines;
        // Every open item of the chosen supplier gets a row, including credits.
        for (const OpenItem& h : openItems(db(), PartyKind::Supplier, supplier)) {
            const int way = pick(3);
            // A credit is left at 0 or set off whole; a payable gets 0, its whole rest or a third,
            // e.g. a rest of 1,000.00 gives roundMoney(333.33...) = 333.33.
            const double amount = h.sisa < 0 ? (way == 0 ? 0 : h.sisa)
                                             : (way == 0   ? 0
                                                : way == 1 ? h.sisa
                                                           : roundMoney(h.sisa / 3));
            lines.push_back({h.no_ref, h.keterangan, h.sisa, amount, h.nomor});
        }
        double total = 0;
        for (const PaymentLine& l : lines) total += l.bayar;
        // Rounds with no open items or a total below half a cent, such as credits larger than the
        // payables chosen, are skipped rather than saved.
        if (lines.empty() || total < 0.005) continue;
        // The summed amounts are rounded to cents so the BG values built from it match the payment
        // exactly.
        total = roundMoney(total);
        PaymentDocument d = payment(lines);
        d.kode = supplier;
        d.nama = supplierName(supplier);
        // 0 keeps cash, 1 pays by bank, 2 a new own BG, 3 a received BG passed on.
        switch (pick(4)) {
            case 1: payByBank(d); break;
            // Either the whole total or 90% of it, e.g. 1,000.00 gives a BG of 900.00 with 100.00
            // on kAdmin.
            case 2: payByNewBg(d, roundMoney(pick(2) ? total : total * 0.9), total); break;
            // A received BG of 80% of the total, so passOn sets kKas as the rest account for the
            // remaining 20%.
            case 3: passOn(d, receivedBg(roundMoney(total * 0.8)), total); break;
            default: break;
        }
        savePayment(db(), d);
        ++paid;
    }
    // At least six saves must have happened, so the replay below checks real payments.
    EXPECT_GT(paid, 5);
    expectPurchaseBooksAgree(db(), kStockBefore, {}, &before);
}

// --- Prints ---------------------------------------------------------------------------------

TEST_F(PaymentTest, SlipAndSubLedgerPrintAsTheirGoldens) {
    // Three payables of S01 on 4, 12 and 14 March and one of S02, so the ledger below has
    // something to leave out.
    const QString a = owe(100000, QStringLiteral("Belanja awal Maret"), 4);
    const QString b = owe(60000, QStringLiteral("Belanja pertengahan Maret"), 12);
    owe(25000.5, QStringLiteral("Belanja akhir Maret"), 14);
    owe(9000, QStringLiteral("Belanja ke pemasok lain"), 14, QStringLiteral("S02"));
    // A is paid whole and B in part, 15,000.75 of 60,000.00.
    const SavedPayment s = savePayment(db(), payment({lineFor(a, 100000), lineFor(b, 15000.75)}));

    const report::DocumentPrint slip = paymentSlip(db(), s.nomor);
    EXPECT_EQ(slip.caption, QStringLiteral("Slip Transaksi Pembayaran Hutang"));
    // One slip row per paid payable.
    EXPECT_EQ(slip.rows.size(), 2);
    // 100,000.00 + 15,000.75 = 115,000.75.
    EXPECT_EQ(slip.layout.item(QStringLiteral("Label17")).caption, QStringLiteral("115,000.75"));
    EXPECT_EQ(slip.layout.item(QStringLiteral("Label23")).caption, QStringLiteral("Kas"));
    EXPECT_EQ(slip.layout.item(QStringLiteral("Label6")).caption, QStringLiteral("PT Sumber Makmur"));
    // The paginated slip must match its golden text.
    expectGoldenText(QStringLiteral("tests/receivables/golden/DataReport5.txt"),
                     report::dumpText(report::paginate(slip.layout, slip.rows.copy())));
    // A payment number that was never saved must raise ReportError instead of printing an empty
    // slip.
    EXPECT_THROW(paymentSlip(db(), QStringLiteral("PY0324A19999")), report::ReportError);

    // Open payables of S01 only: 60,000.00 - 15,000.75 = 44,999.25 and 25,000.50.
    const report::DocumentPrint ledger = openPayablesLedger(db(), QStringLiteral("S01"));
    EXPECT_EQ(ledger.caption, QStringLiteral("Laporan Buku Bantu Hutang"));
    // A is settled and the 9,000.00 belongs to S02, so only B's 44,999.25 and the 25,000.50
    // remain.
    EXPECT_EQ(ledger.rows.size(), 2);
    EXPECT_EQ(ledger.layout.item(QStringLiteral("Label1")).caption, QStringLiteral("S01"));
    EXPECT_EQ(ledger.layout.item(QStringLiteral("Label6")).caption, QStringLiteral("PT Sumber Makmur"));
    // The paginated ledger must match its own golden text.
    expectGoldenText(QStringLiteral("tests/receivables/golden/tHutangR3.txt"),
                     report::dumpText(report::paginate(ledger.layout, ledger.rows.copy())));
}

}  // namespace
