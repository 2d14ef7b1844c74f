// The customer receipt: what it writes for each means of payment, what it
// refuses before anything is written, amounts kept exact, and the books
// agreeing after a random series of sales and receipts.
#include "platform/values.h"
#include "receipt_fixture.h"

#include "platform/report_pages.h"
#include "receivables/receipt_print.h"
#include "support/golden_text.h"

#include <algorithm>
#include <functional>
#include <random>

using namespace bx;
using namespace bx::test;

namespace {

// --- What a receipt writes, case by case ------------------------------------------------

// Every case starts from C001 owing 100,000.00 (item A, 14 March) and
// 60,000.00 (item B, 14 March, entered after A).
class ReceiptCase : public ReceiptTest, public ::testing::WithParamInterface<int> {
public:
    // The numbers of the two open items that each case starts from.
    struct Items {
        QString a, b;
    };
    // One case: its name is shown by SCOPED_TRACE, make builds the receipt from the open items,
    // and verify checks what the save wrote.
    struct Case {
        const char* name;
        std::function<ReceiptDocument(ReceiptCase&, const Items&)> make;
        std::function<void(ReceiptCase&, const SavedReceipt&, const Items&)> verify;
    };
    // The journal's lines by account as (debit, credit), as the .first and .second reads below use
    // them.
    std::map<QString, std::pair<double, double>> journalOf(const SavedReceipt& s) { return linesOf(s.journal); }
    static const std::vector<Case>& cases();
};

// Built once as a function-local static. INSTANTIATE_TEST_SUITE_P reads its size when the tests
// are registered, and each test then indexes into the same list.
const std::vector<ReceiptCase::Case>& ReceiptCase::cases() {
    static const std::vector<Case> all = {
        {"full payment in cash settles the item",
         [](ReceiptCase& t, const Items& i) {
             // b is listed with 0 paid, to show that a zero row writes no detail line and leaves
             // its item as it was.
             return receipt({t.lineFor(i.a, 100000), t.lineFor(i.b, 0)});
         },
         [](ReceiptCase& t, const SavedReceipt& s, const Items& i) {
             EXPECT_EQ(s.nomor, QStringLiteral("RY0324A10001"));
             const QVariantList a = t.item(i.a);
             EXPECT_DOUBLE_EQ(a[1].toDouble(), 100000);
             EXPECT_DOUBLE_EQ(a[2].toDouble(), 0);
             EXPECT_EQ(a[3].toString(), QStringLiteral("l"));
             EXPECT_EQ(t.item(i.b)[3].toString(), QStringLiteral("b"));    // 0 paid: untouched
             EXPECT_EQ(rowCount(t.db(), QStringLiteral("dbpiutang")), 1);  // only the row paid
             // Debit cash, credit the receivable: 100,000.00 each.
             const auto lines = t.journalOf(s);
             // Cash takes the debit and the receivable the credit, and there are no other lines.
             EXPECT_DOUBLE_EQ(lines.at(kKas).first, 100000);
             EXPECT_DOUBLE_EQ(lines.at(kPiutang).second, 100000);
             EXPECT_EQ(lines.size(), 2u);
             // The cash voucher row: debit 100,000, type "i", a reference back to the receipt
             // number, and the cash account.
             const QVariantList km =
                 rowOf(t.db(), QStringLiteral("SELECT debet, tipe, no_ref, perkiraan FROM hkasbank WHERE nomor = ?"),
                       {s.voucher});
             EXPECT_DOUBLE_EQ(km[0].toDouble(), 100000);
             EXPECT_EQ(km[1].toString(), QStringLiteral("i"));
             EXPECT_EQ(km[2].toString(), s.nomor);
             EXPECT_EQ(km[3].toString(), kKas);
             // One receipt by cash advances the RY and KM counters by one each.
             EXPECT_EQ(t.counter(Counter::RY), 1);
             EXPECT_EQ(t.counter(Counter::KM), 1);
         }},
        {"an over-payment leaves a negative rest and the item open",
         [](ReceiptCase& t, const Items& i) {
             ReceiptDocument d = receipt({t.lineFor(i.a, 120000)});
             d.excessAccepted = 20000;  // asked and answered "Ya": 120,000 - 100,000
             return d;
         },
         [](ReceiptCase& t, const SavedReceipt& s, const Items& i) {
             const QVariantList a = t.item(i.a);
             EXPECT_DOUBLE_EQ(a[2].toDouble(), -20000);  // 100,000 - 120,000
             // A negative rest is not 0, so the item stays open ("b").
             EXPECT_EQ(a[3].toString(), QStringLiteral("b"));
             // The total counts the whole 120,000 paid, the accepted excess included.
             EXPECT_DOUBLE_EQ(s.total, 120000);
         }},
        {"a part payment on two items; the slip lines carry before and after",
         [](ReceiptCase& t, const Items& i) {
             // 40,000.50 has a sen fraction, to check that halves of a thousand are kept exactly
             // through the rest and the total.
             return receipt({t.lineFor(i.a, 40000.5), t.lineFor(i.b, 60000)});
         },
         [](ReceiptCase& t, const SavedReceipt& s, const Items& i) {
             EXPECT_DOUBLE_EQ(t.item(i.a)[2].toDouble(), 59999.5);  // 100,000.00 - 40,000.50
             EXPECT_EQ(t.item(i.b)[3].toString(), QStringLiteral("l"));
             EXPECT_DOUBLE_EQ(s.total, 100000.5);  // 40,000.50 + 60,000.00
             // ORDER BY id makes item a's line, entered first, the row that is read.
             const QVariantList d =
                 rowOf(t.db(),
                       QStringLiteral("SELECT jumlah, sebelumnya, sisa, tanggal_st, tanggal_ry FROM dbpiutang "
                                      "WHERE nomor = ? ORDER BY id"),
                       {s.nomor});
             EXPECT_DOUBLE_EQ(d[0].toDouble(), 40000.5);
             EXPECT_DOUBLE_EQ(d[1].toDouble(), 100000);
             EXPECT_DOUBLE_EQ(d[2].toDouble(), 59999.5);
             // tanggal_st carries the sale's date (14 March) and tanggal_ry the receipt's date (15
             // March).
             EXPECT_EQ(d[3].toString(), QStringLiteral("2024-03-14"));
             EXPECT_EQ(d[4].toString(), QStringLiteral("2024-03-15"));
         }},
        {"after Refresh the lines carry the items' numbers",
         [](ReceiptCase& t, const Items& i) { return receipt({t.lineFor(i.a, 1000, true)}); },
         [](ReceiptCase& t, const SavedReceipt& s, const Items& i) {
             EXPECT_EQ(t.db().scalar(QStringLiteral("SELECT no_ref FROM dbpiutang WHERE nomor = ?"), {s.nomor}), i.a);
         }},
        {"the customer pick's lines carry the items' references",
         [](ReceiptCase& t, const Items& i) { return receipt({t.lineFor(i.a, 1000)}); },
         [](ReceiptCase& t, const SavedReceipt& s, const Items& i) {
             // By default lineFor takes piutang.no_ref, the sale's number starting with "ST", and
             // the detail line stores that reference.
             const QString ref =
                 t.db().scalar(QStringLiteral("SELECT no_ref FROM piutang WHERE nomor = ?"), {i.a}).toString();
             EXPECT_TRUE(ref.startsWith(QStringLiteral("ST")));
             EXPECT_EQ(t.db().scalar(QStringLiteral("SELECT no_ref FROM dbpiutang WHERE nomor = ?"), {s.nomor}), ref);
         }},
        {"by bank: the bank book keeps the whole remark, the header its first 50 characters",
         [](ReceiptCase& t, const Items& i) {
             ReceiptDocument d = receipt({t.lineFor(i.a, 25000)});
             payByBank(d);
             // This remark is 71 characters long: hbank keeps all of it and bpiutang keeps the
             // first 50.
             d.keterangan = QStringLiteral("Terima dari Toko Makmur untuk penjualan bulan Maret 2024 lewat transfer");
             return d;
         },
         [](ReceiptCase& t, const SavedReceipt& s, const Items&) {
             const QVariantList h =
                 rowOf(t.db(),
                       QStringLiteral("SELECT cara_bayar, kode_bank, keterangan, no_bg FROM bpiutang WHERE nomor = ?"),
                       {s.nomor});
             EXPECT_EQ(h[0].toString(), QStringLiteral("Bank"));
             EXPECT_EQ(h[1].toString(), QStringLiteral("BCA"));
             EXPECT_EQ(h[2].toString(), QStringLiteral("Terima dari Toko Makmur untuk penjualan bulan Mare"));
             // A receipt by bank stores no BG number in the header.
             EXPECT_TRUE(h[3].isNull());
             const QVariantList bm = rowOf(
                 t.db(), QStringLiteral("SELECT debet, keterangan, kode_bank, perkiraan FROM hbank WHERE nomor = ?"),
                 {s.voucher});
             EXPECT_DOUBLE_EQ(bm[0].toDouble(), 25000);
             EXPECT_EQ(bm[1].toString().size(), 71);
             EXPECT_EQ(bm[2].toString(), QStringLiteral("BCA"));
             EXPECT_EQ(bm[3].toString(), kBca);
             // By bank the voucher is a BM one and the BM counter advances, rather than KM.
             EXPECT_TRUE(s.voucher.startsWith(QStringLiteral("BM")));
             EXPECT_DOUBLE_EQ(t.journalOf(s).at(kBca).first, 25000);
             EXPECT_EQ(t.counter(Counter::BM), 1);
         }},
        {"a BG equal to the total: one BG debit line",
         [](ReceiptCase& t, const Items& i) {
             // A BG equal to the amount paid, so payByBg sets no rest account.
             ReceiptDocument d = receipt({t.lineFor(i.a, 100000)});
             payByBg(d, 100000, 100000);
             return d;
         },
         [](ReceiptCase& t, const SavedReceipt& s, const Items&) {
             const auto lines = t.journalOf(s);
             EXPECT_EQ(lines.size(), 2u);
             EXPECT_DOUBLE_EQ(lines.at(kBg).first, 100000);
             EXPECT_DOUBLE_EQ(lines.at(kPiutang).second, 100000);
             const QVariantList bg = rowOf(
                 t.db(), QStringLiteral("SELECT jumlah, no_bg, Status, no_ref, kode_pelanggan FROM bg WHERE nomor = ?"),
                 {s.bgNomor});
             EXPECT_DOUBLE_EQ(bg[0].toDouble(), 100000);
             EXPECT_EQ(bg[1].toString(), QStringLiteral("CK-7781"));
             // The BG row is stored with status "mb", tied to the receipt and the customer.
             EXPECT_EQ(bg[2].toString(), QStringLiteral("mb"));
             EXPECT_EQ(bg[3].toString(), s.nomor);
             EXPECT_EQ(bg[4].toString(), QStringLiteral("C001"));
             EXPECT_EQ(t.db().scalar(QStringLiteral("SELECT no_bg FROM bpiutang WHERE nomor = ?"), {s.nomor}),
                       QStringLiteral("CK-7781"));
             // A BG receipt gets no cash or bank voucher, so its voucher number stays empty.
             EXPECT_TRUE(s.voucher.isEmpty());
         }},
        {"a BG below the total: the rest on the dialog's account, the credit whole",
         [](ReceiptCase& t, const Items& i) {
             // 100,000 + 20,000 = 120,000 paid against a BG of 110,000. payByBg puts the 10,000
             // rest on kAdmin.
             ReceiptDocument d = receipt({t.lineFor(i.a, 100000), t.lineFor(i.b, 20000)});
             payByBg(d, 110000, 120000);
             return d;
         },
         [](ReceiptCase& t, const SavedReceipt& s, const Items&) {
             const auto lines = t.journalOf(s);
             EXPECT_DOUBLE_EQ(lines.at(kBg).first, 110000);
             EXPECT_DOUBLE_EQ(lines.at(kAdmin).first, 10000);  // 120,000 - 110,000
             EXPECT_DOUBLE_EQ(lines.at(kPiutang).second, 120000);
             // The BG number comes from the GM counter.
             EXPECT_EQ(t.counter(Counter::GM), 1);
         }},
        {"rows that cancel out are a set-off: no journal, no voucher",
         [](ReceiptCase& t, const Items& i) {
             // +5,000 on a and -5,000 on b give a total of 0, which is accepted with no means of
             // payment.
             ReceiptDocument d = receipt({t.lineFor(i.a, 5000), t.lineFor(i.b, -5000)});
             d.means = ReceiptMeans::None;
             return d;
         },
         [](ReceiptCase& t, const SavedReceipt& s, const Items& i) {
             EXPECT_TRUE(s.journal.isEmpty());
             EXPECT_EQ(rowCount(t.db(), QStringLiteral("hkasbank")), 0);
             // a: 100,000 - 5,000 = 95,000. b: 60,000 - (-5,000) = 65,000.
             EXPECT_DOUBLE_EQ(t.item(i.a)[2].toDouble(), 95000);
             EXPECT_DOUBLE_EQ(t.item(i.b)[2].toDouble(), 65000);
             EXPECT_DOUBLE_EQ(t.db().scalar(QStringLiteral("SELECT jumlah FROM bpiutang")).toDouble(), 0);
             EXPECT_EQ(rowCount(t.db(), QStringLiteral("dbpiutang")), 2);
         }},
    };
    return all;
}

// The stock is read before the sales that owe() makes, so expectSalesBooksAgree also covers those
// sales. Each case gets fresh items and ends with both books checks.
TEST_P(ReceiptCase, WritesWhatTheCaseNeeds) {
    const Case& c = cases()[static_cast<size_t>(GetParam())];
    SCOPED_TRACE(c.name);
    const std::map<QString, double> stock = stockOf(db());
    const Items items{owe(100000), owe(60000)};
    const SavedReceipt saved = saveReceipt(db(), c.make(*this, items));
    c.verify(*this, saved, items);
    expectReceivablesAgree();
    expectSalesBooksAgree(db(), stock);
}

INSTANTIATE_TEST_SUITE_P(Cases, ReceiptCase, ::testing::Range(0, static_cast<int>(ReceiptCase::cases().size())));

// A rest within half a sen of 0 settles the item; one of a sen does not.
TEST_F(ReceiptTest, RestBelowHalfASenSettles) {
    // a is raised by 0.004 and b by 0.01 before both are paid 100.
    const QString a = owe(100), b = owe(100);
    // Items brought in with a fraction of a sen (an old file's rounding).
    db().exec(QStringLiteral("UPDATE piutang SET debet = debet + 0.004, sisa = sisa + 0.004 WHERE nomor = ?"), {a});
    db().exec(QStringLiteral("UPDATE piutang SET debet = debet + 0.01, sisa = sisa + 0.01 WHERE nomor = ?"), {b});
    saveReceipt(db(), receipt({lineFor(a, 100), lineFor(b, 100)}));
    EXPECT_DOUBLE_EQ(item(a)[2].toDouble(), 0);  // 100.004 - 100 = 0.004: counts as 0
    EXPECT_EQ(item(a)[3].toString(), QStringLiteral("l"));
    // EXPECT_NEAR because 100.01 - 100 is not exactly 0.01 in binary floating point. A rest of a
    // whole sen keeps the item open.
    EXPECT_NEAR(item(b)[2].toDouble(), 0.01, 1e-9);
    EXPECT_EQ(item(b)[3].toString(), QStringLiteral("b"));
}

// 16,777,217.00 (one above single precision's exact range) and
// 123,456,789.25 stay exact: 16,777,217.00 + 123,456,789.25 = 140,234,006.25.
TEST_F(ReceiptTest, LargeAmountsStayExact) {
    const QString a = owe(16777217.00), b = owe(123456789.25);
    const SavedReceipt s = saveReceipt(db(), receipt({lineFor(a, 16777217.00), lineFor(b, 123456789.25)}));
    // EXPECT_EQ rather than EXPECT_DOUBLE_EQ, so every stored copy of the sums must match to the
    // last bit.
    EXPECT_EQ(s.total, 140234006.25);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT jumlah FROM bpiutang WHERE nomor = ?"), {s.nomor}).toDouble(),
              140234006.25);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT jumlah FROM dbpiutang WHERE no_ref = "
                                         "(SELECT no_ref FROM piutang WHERE nomor = ?)"),
                          {a})
                  .toDouble(),
              16777217.00);
    EXPECT_EQ(item(b)[1].toDouble(), 123456789.25);
    EXPECT_EQ(item(b)[2].toDouble(), 0.0);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT debet FROM hkasbank WHERE nomor = ?"), {s.voucher}).toDouble(),
              140234006.25);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT kredit FROM dkasbank WHERE nomor = ?"), {s.voucher}).toDouble(),
              140234006.25);
    const auto lines = linesOf(s.journal);
    EXPECT_EQ(lines.at(kKas).first, 140234006.25);
    EXPECT_EQ(lines.at(kPiutang).second, 140234006.25);
    expectReceivablesAgree();
}

// The save computes each rest and the total from the amounts paid only
// (an amount typed without Enter left the screen's sums behind): lines,
// items, header, voucher and journal all say 30,000.00 + 20,000.00.
TEST_F(ReceiptTest, EverySumComesFromTheAmountsPaid) {
    // The rests follow from the amounts paid: 100,000 - 30,000 = 70,000 and 60,000 - 20,000 =
    // 40,000. Every sum must be 50,000.
    const QString a = owe(100000), b = owe(60000);
    const SavedReceipt s = saveReceipt(db(), receipt({lineFor(a, 30000), lineFor(b, 20000)}));
    EXPECT_DOUBLE_EQ(db().scalar(QStringLiteral("SELECT sum(jumlah) FROM dbpiutang")).toDouble(), 50000);
    EXPECT_DOUBLE_EQ(db().scalar(QStringLiteral("SELECT sum(kredit) FROM piutang")).toDouble(), 50000);
    EXPECT_DOUBLE_EQ(db().scalar(QStringLiteral("SELECT jumlah FROM bpiutang")).toDouble(), 50000);
    EXPECT_DOUBLE_EQ(db().scalar(QStringLiteral("SELECT debet FROM hkasbank")).toDouble(), 50000);
    EXPECT_DOUBLE_EQ(db().scalar(QStringLiteral("SELECT jumlah FROM hjurnal WHERE nomor = ?"), {s.journal}).toDouble(),
                     50000);
    EXPECT_DOUBLE_EQ(item(a)[2].toDouble(), 70000);
    EXPECT_DOUBLE_EQ(item(b)[2].toDouble(), 40000);
}

// --- Refusals: nothing written, counters and lock as they were ---------------------------

class ReceiptRefusal : public ReceiptTest, public ::testing::WithParamInterface<int> {
public:
    // One refusal: the change that makes the receipt invalid, and the text the error must contain.
    struct Refusal {
        const char* name;
        // Changes a cash receipt paying 40,000.00 of item `a` (C001 owes 100,000.00).
        std::function<void(ReceiptRefusal&, ReceiptDocument&, const QString& a)> prepare;
        QString expected;  // contained in the message
    };
    static const std::vector<Refusal>& cases() {
        static const std::vector<Refusal> all = {
            {"no customer", [](ReceiptRefusal&, ReceiptDocument& d, const QString&) { d.kodePelanggan.clear(); },
             emptyBoxText(QStringLiteral("Pelanggan"))},
            {"no remark",
             [](ReceiptRefusal&, ReceiptDocument& d, const QString&) { d.keterangan = QStringLiteral("  "); },
             emptyBoxText(QStringLiteral("Keterangan"))},
            {"nothing allocated", [](ReceiptRefusal&, ReceiptDocument& d, const QString&) { d.lines[0].bayar = 0; },
             receipt_message::NothingPaid},
            {"an amount on a row below the items",
             [](ReceiptRefusal&, ReceiptDocument& d, const QString&) {
                 // A second line with no item number but 500 paid; the refusal names that row, row
                 // 2.
                 d.lines.push_back({QString(), QString(), 0, 500, QString()});
             },
             QStringLiteral("Tidak ada piutang pada baris 2")},
            {"an amount with three decimals",
             [](ReceiptRefusal&, ReceiptDocument& d, const QString&) { d.lines[0].bayar = 10.005; },
             QStringLiteral("baris 1")},
            {"a total below 0", [](ReceiptRefusal&, ReceiptDocument& d, const QString&) { d.lines[0].bayar = -100; },
             QStringLiteral("Jumlah Bayar")},
            {"no means of payment",
             [](ReceiptRefusal&, ReceiptDocument& d, const QString&) { d.means = ReceiptMeans::None; },
             receipt_message::NoMeans},
            {"bank without a bank",
             [](ReceiptRefusal&, ReceiptDocument& d, const QString&) { d.means = ReceiptMeans::Bank; },
             receipt_message::NoBank},
            {"BG not confirmed",
             [](ReceiptRefusal&, ReceiptDocument& d, const QString&) {
                 // The BG amounts match the payment, but the BG dialog was never confirmed.
                 payByBg(d, 40000, 40000);
                 d.bg.confirmed = false;
             },
             QStringLiteral("Data BG belum diisi !")},
            {"BG confirmed for another total",
             [](ReceiptRefusal&, ReceiptDocument& d, const QString&) { payByBg(d, 30000, 30000); },
             QStringLiteral("tidak sama dengan jumlah pembayaran")},
            {"a BG due on 31/02",
             [](ReceiptRefusal&, ReceiptDocument& d, const QString&) {
                 // QDate(2024, 2, 31) is an invalid date, so it is refused like the empty date in
                 // the next case.
                 payByBg(d, 40000, 40000);
                 d.bg.tglCair = QDate(2024, 2, 31);
             },
             bgDueDateRefusal()},
            {"a BG without a due date",
             [](ReceiptRefusal&, ReceiptDocument& d, const QString&) {
                 payByBg(d, 40000, 40000);
                 d.bg.tglCair = QDate();
             },
             bgDueDateRefusal()},
            // A BG of nothing or less, the rest on the rest account.
            {"a BG of 0", [](ReceiptRefusal&, ReceiptDocument& d, const QString&) { payByBg(d, 0, 40000); },
             bgValueRefusal()},
            {"a negative BG", [](ReceiptRefusal&, ReceiptDocument& d, const QString&) { payByBg(d, -250000, 40000); },
             bgValueRefusal()},
            // Each item paid is read again under the lock; the refusal names
            // what became of it.
            {"the item paid meanwhile on another connection",
             [](ReceiptRefusal& t, ReceiptDocument&, const QString& a) {
                 // The second connection commits its change, so the save, reading the item again
                 // under its lock, finds it already settled.
                 std::unique_ptr<Database> other = t.m_db.openSecond();
                 other->exec(QStringLiteral("UPDATE piutang SET kredit = 100000, sisa = 0, Status = 'l' "
                                            "WHERE nomor = ?"),
                             {a});
             },
             QStringLiteral(" sudah lunas !\nTekan \"Refresh\" lalu isi ulang jumlah bayar !")},
            {"another customer's item",
             [](ReceiptRefusal& t, ReceiptDocument&, const QString& a) {
                 // The item is moved to another customer, so it no longer belongs to the receipt's
                 // C001.
                 t.db().exec(QStringLiteral("UPDATE piutang SET kode_pelanggan = 'C777' WHERE nomor = ?"), {a});
             },
             QStringLiteral(" milik pelanggan C777, bukan pelanggan C001 !\nTekan \"Refresh\"")},
            {"the item's rest changed meanwhile",
             [](ReceiptRefusal& t, ReceiptDocument&, const QString& a) {
                 // lineFor captured the rest of 100,000 before this change, so the refusal shows
                 // both the old and the new rest.
                 t.db().exec(QStringLiteral("UPDATE piutang SET kredit = 10, sisa = 99990 WHERE nomor = ?"), {a});
             },
             QStringLiteral(" sisanya sudah berubah: 100,000.00, sekarang 99,990.00 !\nTekan \"Refresh\"")},
            {"the item gone",
             [](ReceiptRefusal& t, ReceiptDocument& d, const QString&) {
                 // An item number that does not exist.
                 d.lines[0].nomor = QStringLiteral("RN0324A19999");
                 (void)t;
             },
             QStringLiteral("Piutang RN0324A19999 tidak ditemukan !")},
            {"a failure after the journal header",
             [](ReceiptRefusal& t, ReceiptDocument&, const QString&) { failOnReceiptLines(t.db()); },
             receipt_message::Failure},
        };
        return all;
    }
};

TEST_P(ReceiptRefusal, WritesNothing) {
    const Refusal& c = cases()[static_cast<size_t>(GetParam())];
    SCOPED_TRACE(c.name);
    const QString a = owe(100000);
    ReceiptDocument d = receipt({lineFor(a, 40000)});
    // Both snapshots are taken after prepare, so the setup's own changes count as the state the
    // refusal must keep.
    c.prepare(*this, d, a);
    const QString before = booksState(db());
    const std::vector<QString> whole = databaseContents(db());
    try {
        saveReceipt(db(), d);
        // Reached only if the save did not throw.
        ADD_FAILURE() << "saved";
    } catch (const AppError& e) {
        EXPECT_TRUE(e.text().contains(c.expected)) << e.text().toStdString();
    }
    // The counters, the save lock and every row must be exactly as before the refused save.
    EXPECT_EQ(booksState(db()), before);
    EXPECT_EQ(databaseContents(db()), whole);
}

INSTANTIATE_TEST_SUITE_P(Cases, ReceiptRefusal, ::testing::Range(0, static_cast<int>(ReceiptRefusal::cases().size())));

// --- A random series -----------------------------------------------------------------------

// Sales leaving receivables of two customers and receipts paying random
// parts (sometimes more than owed, sometimes nothing on a row) by cash,
// bank and BG (below the total with a rest account, or equal); then the
// books are replayed.
TEST_F(ReceiptTest, RandomSeriesKeepsTheBooksAgreeing) {
    const std::map<QString, double> stock = stockOf(db());
    // A fixed seed, so every run repeats the same series.
    std::mt19937 random(20240315);
    // pick(n) returns a uniform integer from 0 to n - 1.
    auto pick = [&random](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };
    const QStringList customers{QStringLiteral("C001"), QStringLiteral("C002")};
    for (int round = 0; round < 30; ++round) {
        const QString customer = customers[pick(2)];
        // About one round in three records a new sale of 1,000 + k × 10.25 on day 1 to 14, instead
        // of a receipt.
        if (pick(3) == 0) {
            owe(1000 + pick(5000) * 10.25, QStringLiteral("Penjualan %1").arg(round), 1 + pick(14), customer);
            continue;
        }
        std::vector<ReceiptLine> lines;
        for (const OpenItem& r : openItems(db(), PartyKind::Customer, customer)) {
            // way 0 pays nothing, 1 the whole rest, 2 a third of it rounded to the sen, and 3 the
            // rest + 5. For example, a rest of 300 is paid 0, 300, 100 or 305.
            const int way = pick(4);
            const double paid = way == 0 ? 0 : way == 1 ? r.sisa : way == 2 ? roundMoney(r.sisa / 3) : r.sisa + 5;
            lines.push_back({r.no_ref, r.keterangan, r.sisa, paid, r.nomor});
        }
        double total = 0;
        for (const ReceiptLine& l : lines) total += l.bayar;
        // A receipt with no rows, or with a total under half a sen, would be refused, so the round
        // is skipped.
        if (lines.empty() || total < 0.005) continue;
        ReceiptDocument d = receipt(lines);
        // Paying more than an item owes is asked first: the clerk said "Ya".
        for (const ReceiptLine& l : lines)
            if (l.bayar > 0 && l.bayar - std::max(l.piutang, 0.0) > 0.005)
                d.excessAccepted += l.bayar - std::max(l.piutang, 0.0);
        d.excessAccepted = roundMoney(d.excessAccepted);
        d.kodePelanggan = customer;
        d.namaPelanggan =
            customer == QLatin1String("C001") ? QStringLiteral("Toko Makmur") : QStringLiteral("Toko Sentosa");
        // 0 keeps cash and 1 pays by bank. 2 pays by a BG of the total or of 90% of it: on 1,000
        // that is a BG of 900 with 100 on the rest account.
        switch (pick(3)) {
            case 1: payByBank(d); break;
            case 2: payByBg(d, roundMoney(pick(2) ? total : total * 0.9), roundMoney(total)); break;
            default: break;
        }
        saveReceipt(db(), d);
    }
    // Checks that more than 5 receipts were actually saved, so the series exercised the save.
    EXPECT_GT(rowCount(db(), QStringLiteral("bpiutang")), 5);
    expectReceivablesAgree();
    expectSalesBooksAgree(db(), stock);
}

// --- Prints ---------------------------------------------------------------------------------

TEST_F(ReceiptTest, SlipAndSubLedgerPrintAsTheirGoldens) {
    const QString a = owe(100000, QStringLiteral("Penjualan awal Maret"), 4);
    const QString b = owe(60000, QStringLiteral("Penjualan pertengahan Maret"), 12);
    owe(25000.5, QStringLiteral("Penjualan akhir Maret"), 14);
    owe(9000, QStringLiteral("Penjualan ke toko lain"), 14, QStringLiteral("C002"));
    // a is paid in full and b is paid 15,000.75 of its 60,000.
    const SavedReceipt s = saveReceipt(db(), receipt({lineFor(a, 100000), lineFor(b, 15000.75)}));

    const report::DocumentPrint slip = receiptSlip(db(), s.nomor);
    EXPECT_EQ(slip.caption, QStringLiteral("Slip Pembayaran Piutang"));
    // Label17 shows the total, 100,000 + 15,000.75, and Label23 shows the means of payment.
    EXPECT_EQ(slip.layout.item(QStringLiteral("Label17")).caption, QStringLiteral("115,000.75"));
    EXPECT_EQ(slip.layout.item(QStringLiteral("Label23")).caption, QStringLiteral("Kas"));
    // The slip is paginated and dumped as text, then compared with the stored golden file.
    expectGoldenText(QStringLiteral("tests/receivables/golden/DataReport9.txt"),
                     report::dumpText(report::paginate(slip.layout, slip.rows.copy())));
    // A receipt number that does not exist makes the slip throw ReportError.
    EXPECT_THROW(receiptSlip(db(), QStringLiteral("RY0324A19999")), report::ReportError);

    // Open items of C001 only: 60,000.00 - 15,000.75 = 44,999.25 and 25,000.50.
    const report::DocumentPrint ledger = openReceivablesLedger(db(), QStringLiteral("C001"));
    // a is settled and C002's item is left out, which leaves 2 rows.
    EXPECT_EQ(ledger.rows.size(), 2);
    EXPECT_EQ(ledger.layout.item(QStringLiteral("Label6")).caption, QStringLiteral("Toko Makmur"));
    expectGoldenText(QStringLiteral("tests/receivables/golden/tPiutangR3.txt"),
                     report::dumpText(report::paginate(ledger.layout, ledger.rows.copy())));
}

// The remark search matches literally, without regard to case.
TEST_F(ReceiptTest, RemarkSearchMatchesLiterally) {
    owe(100, QStringLiteral("Kirim 50% dulu"));
    owe(200, QStringLiteral("Kirim 500 dulu"));
    owe(300, QStringLiteral("kirim_lain"));
    // "50%" matches only "Kirim 50% dulu", not "Kirim 500 dulu". "KIRIM" matches all three remarks
    // whatever their case. Only "kirim_lain" contains "m_l". A quote in the text finds nothing.
    EXPECT_EQ(receivablesMatching(db(), QStringLiteral("C001"), QStringLiteral("50%")).size(), 1u);
    EXPECT_EQ(receivablesMatching(db(), QStringLiteral("C001"), QStringLiteral("KIRIM")).size(), 3u);
    EXPECT_EQ(receivablesMatching(db(), QStringLiteral("C001"), QStringLiteral("m_l")).size(), 1u);
    EXPECT_EQ(receivablesMatching(db(), QStringLiteral("C001"), QStringLiteral("O'Neil")).size(), 0u);
}

}  // namespace

// A receipt of 1,000,000.00 against 350,000.00 open: the excess is
// 650,000.00; saved unasked it is refused and nothing is written; with
// that excess agreed it is stored as before; paying exactly what is open
// has no excess.
TEST_F(ReceiptTest, PayingMoreThanIsOpenNeedsTheExcessAgreed) {
    const QString a = owe(350000);
    ReceiptDocument d = receipt({lineFor(a, 1000000)});
    SettlementDocument asSettlement;
    asSettlement.lines.push_back({{}, {}, 350000, 1000000, a});
    // 1,000,000 - 350,000 = 650,000 excess. The question shows it with thousands separators and
    // two decimals.
    EXPECT_DOUBLE_EQ(settlementExcess(asSettlement), 650000);
    EXPECT_EQ(overPaymentQuestion(SettlementKind::Receipt, 650000),
              QStringLiteral("Pembayaran melebihi sisa piutang sebesar 650,000.00.\r\nTetap simpan ?"));
    const auto before = databaseContents(db());
    // Both 0 and 649,999 agree to less than the 650,000 excess, so each is refused and nothing is
    // written.
    for (const double agreed : {0.0, 649999.0}) {
        d.excessAccepted = agreed;
        try {
            saveReceipt(db(), d);
            ADD_FAILURE() << "saved";
        } catch (const ValidationError& e) {
            EXPECT_EQ(e.text(), QStringLiteral("Pembayaran melebihi sisa piutang sebesar 650,000.00 !"));
        }
        EXPECT_EQ(databaseContents(db()), before);
    }
    // With exactly the excess agreed, the receipt saves and the item's rest becomes 350,000 -
    // 1,000,000 = -650,000.
    d.excessAccepted = 650000;
    const SavedReceipt s = saveReceipt(db(), d);
    EXPECT_DOUBLE_EQ(item(a)[2].toDouble(), -650000);
    EXPECT_DOUBLE_EQ(s.total, 1000000);

    const QString b = owe(120000);
    // Paying exactly the 120,000 that is open gives an excess of 0, and the receipt saves.
    asSettlement.lines = {{{}, {}, 120000, 120000, b}};
    EXPECT_DOUBLE_EQ(settlementExcess(asSettlement), 0);
    EXPECT_NO_THROW(saveReceipt(db(), receipt({lineFor(b, 120000)})));
}

// What a receipt stores beside the customer's code is the customer's own
// name, whatever name the document carried; an unknown code is refused.
TEST_F(ReceiptTest, TheCustomersOwnNameIsStored) {
    const QString a = owe(100000);
    ReceiptDocument d = receipt({lineFor(a, 40000)});
    // A wrong name is given on purpose; the header stores the name kept for C001 in pelanggan
    // instead.
    d.namaPelanggan = QStringLiteral("Nama Salah");
    const SavedReceipt s = saveReceipt(db(), d);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT pelanggan FROM bpiutang WHERE nomor = ?"), {s.nomor}).toString(),
              QStringLiteral("Toko Makmur"));
}
