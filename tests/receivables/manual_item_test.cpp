// Manual receivables and payables: the stored item and its lines, the
// journal line by line, the vouchers, the BG and the job charge; refusals
// that write nothing; the invariants of the books; the two slips.
#include "ledger/books_check.h"
#include "manual_item_fixture.h"
#include "platform/errors.h"
#include "platform/report_pages.h"
#include "receivables/receipt_print.h"
#include "support/golden_text.h"

#include <gtest/gtest.h>
#include <cctype>
#include <functional>

namespace bx::test {
namespace {

using Line = ManualItemTest::PostedLine;

// Takes a C-string query and a single key; the call inside is qualified so that lookup reaches the
// outer overload and does not stop at this one.
QVariantList rowOf(Database& db, const char* sql, const QString& key) {
    return bx::test::rowOf(db, QString::fromLatin1(sql), QVariantList{key});
}

// A receivable saved with the default cash means: the money goes out of cash to the customer.
TEST_F(ManualItemTest, AReceivableOfThreeLinesPaidOutInCash) {
    const SavedManualItem s = saveManualReceivable(db(), receivable(linesOf({100, 200, 300})));
    EXPECT_EQ(s.nomor, QStringLiteral("RN0324A10001"));
    EXPECT_DOUBLE_EQ(s.total, 600);  // 100 + 200 + 300

    const QVariantList item = rowOf(db(),
                                    "SELECT debet, kredit, sisa, Status, no_ref, jatuh_tempo, tanggal, kode_pelanggan "
                                    "FROM piutang WHERE nomor = ?",
                                    s.nomor);
    // Asserted first so the indexing below never runs on an empty row.
    ASSERT_FALSE(item.isEmpty());
    EXPECT_DOUBLE_EQ(item[0].toDouble(), 600);
    EXPECT_DOUBLE_EQ(item[1].toDouble(), 0);
    EXPECT_DOUBLE_EQ(item[2].toDouble(), 600);
    EXPECT_EQ(item[3].toString(), QStringLiteral("b"));
    EXPECT_EQ(item[4].toString(), QStringLiteral("REF-7"));
    EXPECT_EQ(item[5].toString(), QStringLiteral("2024-04-15"));
    EXPECT_EQ(item[6].toString(), QStringLiteral("2024-03-15"));
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT count(*) FROM dtrpiutang WHERE nomor = ? AND tgl_tagih = "
                                         "'2024-04-15' AND no_ref = 'REF-7'"),
                          {s.nomor})
                  .toInt(),
              3);
    // After the save the customer's Status reads "p".
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT Status FROM pelanggan WHERE kode = 'C001'")).toString(),
              QStringLiteral("p"));

    // The journal carries the typed reference; one debit per line, not merged.
    const QVariantList head = rowOf(db(), "SELECT kode, no_ref, jumlah FROM hjurnal WHERE nomor = ?", s.journal);
    // The head is of kind "pt" and its amount is the total, 600.
    EXPECT_EQ(head[0].toString(), QStringLiteral("pt"));
    EXPECT_EQ(head[1].toString(), QStringLiteral("REF-7"));
    EXPECT_DOUBLE_EQ(head[2].toDouble(), 600);
    // The lines are written in order: the three debits as typed, then a single credit of the total
    // to cash.
    EXPECT_EQ(journalLines(s.journal),
              (std::vector<Line>{{kPiutang, 100, 0}, {kPiutang, 200, 0}, {kPiutang, 300, 0}, {kKas, 0, 600}}));
    // The outgoing cash voucher carries the receivable's number.
    EXPECT_TRUE(s.voucher.startsWith(QStringLiteral("KK")));
    // The voucher is read back by the number the save returned.
    const QVariantList voucher =
        rowOf(db(), "SELECT no_ref, debet, kredit, tipe, perkiraan FROM hkasbank WHERE nomor = ?", s.voucher);
    EXPECT_EQ(voucher[0].toString(), s.nomor);
    EXPECT_DOUBLE_EQ(voucher[1].toDouble(), 0);
    EXPECT_DOUBLE_EQ(voucher[2].toDouble(), 600);
    // Type "o" on a voucher whose amount is in kredit, the outgoing side.
    EXPECT_EQ(voucher[3].toString(), QStringLiteral("o"));
    EXPECT_EQ(voucher[4].toString(), kKas);
    // The contra line debits the receivable account with the full 600.
    const QVariantList contra = rowOf(db(), "SELECT perkiraan, debet, kredit FROM dkasbank WHERE nomor = ?", s.voucher);
    EXPECT_EQ(contra[0].toString(), kPiutang);
    EXPECT_DOUBLE_EQ(contra[1].toDouble(), 600);
    // Cash (an asset) 600 lower, the receivable 600 higher.
    EXPECT_DOUBLE_EQ(saldo(kKas), -600);
    EXPECT_DOUBLE_EQ(saldo(kPiutang), 600);
}

TEST_F(ManualItemTest, AReceivablePaidWithAListedBgPassesItOnWithTheRestOnTheDialogsAccount) {
    ManualItemDocument d = receivable(linesOf({100, 200, 300}));
    // The listed BG is worth 400 against a total of 600; byBg puts the rest on kAdmin.
    byListedBg(d, QStringLiteral("GM0324A10007"), 400, 600);
    const SavedManualItem s = saveManualReceivable(db(), d);
    EXPECT_EQ(s.bgNomor, QStringLiteral("GM0324A10007"));
    // Passing the BG on moves its Status from "mb" to "mp" on the same row, and the count below
    // shows no second row was added.
    EXPECT_EQ(status(QStringLiteral("GM0324A10007")), QStringLiteral("mp"));
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT count(*) FROM bg")).toInt(), 1);
    // 600 - 400 = 200 on the rest account.
    EXPECT_EQ(journalLines(s.journal),
              (std::vector<Line>{
                  {kPiutang, 100, 0}, {kPiutang, 200, 0}, {kPiutang, 300, 0}, {kBg, 0, 400}, {kAdmin, 0, 200}}));
    // Paying by BG writes no cash or bank voucher.
    EXPECT_TRUE(s.voucher.isEmpty());
}

// Receivable paid with an own BG: the save creates a new BG numbered under "GK".
TEST_F(ManualItemTest, ANewOwnBgNamesTheCustomerInBothPairsAndRaisesIssuedBgsAsALiability) {
    ManualItemDocument d = receivable(linesOf({600}));
    byBg(d, 600, 600);
    const SavedManualItem s = saveManualReceivable(db(), d);
    EXPECT_TRUE(s.bgNomor.startsWith(QStringLiteral("GK0324A1")));
    const QVariantList bg = rowOf(db(),
                                  "SELECT Status, no_ref, jumlah, kode_pelanggan, kode_pemasok, pelanggan, pemasok, "
                                  "no_bg, nama_bank FROM bg WHERE nomor = ?",
                                  s.bgNomor);
    // A new own BG is stored with Status "kb".
    EXPECT_EQ(bg[0].toString(), QStringLiteral("kb"));
    EXPECT_EQ(bg[1].toString(), s.nomor);
    EXPECT_DOUBLE_EQ(bg[2].toDouble(), 600);
    EXPECT_EQ(bg[3].toString(), QStringLiteral("C001"));
    // The customer fills the supplier pair as well as the customer pair, which is what the test
    // name refers to.
    EXPECT_EQ(bg[4].toString(), QStringLiteral("C001"));
    EXPECT_EQ(bg[5].toString(), QStringLiteral("Toko Makmur"));
    EXPECT_EQ(bg[6].toString(), QStringLiteral("Toko Makmur"));
    EXPECT_EQ(journalLines(s.journal), (std::vector<Line>{{kPiutang, 600, 0}, {kHg, 0, 600}}));
    // "hg" is a liability: a credit raises it.
    EXPECT_DOUBLE_EQ(saldo(kHg), 600);
}

// A payable works the other way round: money is received into cash, under a voucher numbered "KM".
TEST_F(ManualItemTest, APayableOfTwoLinesReceivedInCash) {
    const SavedManualItem s = saveManualPayable(db(), payable(linesOf({300, 700})));
    EXPECT_EQ(s.nomor, QStringLiteral("PN0324A10001"));
    const QVariantList item =
        rowOf(db(), "SELECT kredit, debet, sisa, Status, no_ref, jatuh_tempo FROM hutang WHERE nomor = ?", s.nomor);
    EXPECT_DOUBLE_EQ(item[0].toDouble(), 1000);  // 300 + 700
    EXPECT_DOUBLE_EQ(item[1].toDouble(), 0);
    EXPECT_DOUBLE_EQ(item[2].toDouble(), 1000);
    EXPECT_EQ(item[3].toString(), QStringLiteral("b"));
    EXPECT_EQ(item[5].toString(), QStringLiteral("2024-04-15"));
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT count(*) FROM dtrhutang WHERE nomor = ?"), {s.nomor}).toInt(), 2);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT Status FROM pemasok WHERE kode = 'S01'")).toString(),
              QStringLiteral("p"));

    const QVariantList head = rowOf(db(), "SELECT kode, no_ref, jumlah FROM hjurnal WHERE nomor = ?", s.journal);
    EXPECT_EQ(head[0].toString(), QStringLiteral("ht"));
    EXPECT_EQ(head[1].toString(), QStringLiteral("-"));  // the typed reference
    // A single cash debit of 1,000 comes first, then one credit per line.
    EXPECT_EQ(journalLines(s.journal), (std::vector<Line>{{kKas, 1000, 0}, {kHutang, 0, 300}, {kHutang, 0, 700}}));
    EXPECT_TRUE(s.voucher.startsWith(QStringLiteral("KM")));
    // Only one voucher exists, because no other save happened in this test.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT count(*) FROM hkasbank")).toInt(), 1);
    const QVariantList voucher =
        rowOf(db(), "SELECT no_ref, debet, kredit, tipe FROM hkasbank WHERE nomor = ?", s.voucher);
    EXPECT_EQ(voucher[0].toString(), s.nomor);
    EXPECT_DOUBLE_EQ(voucher[1].toDouble(), 1000);
    // Type "i" on a voucher whose amount is in debet, the incoming side.
    EXPECT_EQ(voucher[3].toString(), QStringLiteral("i"));
    const QVariantList contra = rowOf(db(), "SELECT perkiraan, kredit FROM dkasbank WHERE nomor = ?", s.voucher);
    EXPECT_EQ(contra[0].toString(), kHutang);
    EXPECT_DOUBLE_EQ(contra[1].toDouble(), 1000);
    // No job entry is written, because chargeJob was left unset even though job costing is on.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT count(*) FROM jobcosting")).toInt(), 0);
}

// A bank receipt writes an hbank voucher numbered "BM" rather than a cash voucher.
TEST_F(ManualItemTest, APayableReceivedByBankChargedToAJob) {
    ManualItemDocument d = payable(linesOf({400, 600}));
    byBank(d);
    d.chargeJob = true;
    d.kodeJob = QStringLiteral("J02");
    const SavedManualItem s = saveManualPayable(db(), d);
    EXPECT_TRUE(s.voucher.startsWith(QStringLiteral("BM")));
    const QVariantList voucher =
        rowOf(db(), "SELECT no_ref, debet, kode_bank, perkiraan FROM hbank WHERE nomor = ?", s.voucher);
    EXPECT_EQ(voucher[0].toString(), s.nomor);
    EXPECT_DOUBLE_EQ(voucher[1].toDouble(), 1000);
    EXPECT_EQ(voucher[2].toString(), QStringLiteral("BCA"));
    EXPECT_EQ(journalLines(s.journal), (std::vector<Line>{{kBca, 1000, 0}, {kHutang, 0, 400}, {kHutang, 0, 600}}));

    // One "BL" entry of 1,000 with the payable's number; J02 had 50: 50 + 1,000.
    EXPECT_TRUE(s.jobCostNomor.startsWith(QStringLiteral("JC0324A1")));
    const QVariantList cost =
        rowOf(db(), "SELECT jenis, kode, grup, noreff, total, tanggal FROM jobcosting WHERE nomor = ?", s.jobCostNomor);
    EXPECT_EQ(cost[0].toString(), QStringLiteral("BL"));
    EXPECT_EQ(cost[1].toString(), QStringLiteral("J02"));
    // The group "PROMOSI" is read from job J02 as the base fixture sets it up.
    EXPECT_EQ(cost[2].toString(), QStringLiteral("PROMOSI"));
    EXPECT_EQ(cost[3].toString(), s.nomor);
    EXPECT_DOUBLE_EQ(cost[4].toDouble(), 1000);
    EXPECT_EQ(cost[5].toString(), QStringLiteral("2024-03-15"));
    // realbiaya rises by the charge: 50 + 1,000 = 1,050.
    EXPECT_DOUBLE_EQ(db().scalar(QStringLiteral("SELECT realbiaya FROM job WHERE kode = 'J02'")).toDouble(), 1050);
    // The job-cost counter moved once, for the one entry.
    EXPECT_EQ(counter(Counter::JC), 1);
}

// The setting is read at save time, so turning it off after the document asked for a charge means
// no charge is made.
TEST_F(ManualItemTest, NoJobChargeOnceJobCostingWasSwitchedOffBeforeTheSave) {
    ManualItemDocument d = payable(linesOf({1000}));
    d.chargeJob = true;
    d.kodeJob = QStringLiteral("J01");
    writeSetting(db(), QStringLiteral("jobcosting"), QStringLiteral("n"));
    const SavedManualItem s = saveManualPayable(db(), d);
    EXPECT_TRUE(s.jobCostNomor.isEmpty());
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT count(*) FROM jobcosting")).toInt(), 0);
    // J01's realbiaya stays at 0 and the job-cost counter stays unmoved.
    EXPECT_DOUBLE_EQ(db().scalar(QStringLiteral("SELECT realbiaya FROM job WHERE kode = 'J01'")).toDouble(), 0);
    EXPECT_EQ(counter(Counter::JC), 0);
}

// A received BG of 800 against a total of 1,000; byBg puts the rest of 200 on kAdmin.
TEST_F(ManualItemTest, APayableReceivedAsABgWithARestAccount) {
    ManualItemDocument d = payable(linesOf({300, 700}));
    byBg(d, 800, 1000);
    const SavedManualItem s = saveManualPayable(db(), d);
    EXPECT_TRUE(s.bgNomor.startsWith(QStringLiteral("GM0324A1")));
    const QVariantList bg = rowOf(
        db(), "SELECT Status, no_ref, jumlah, kode_pemasok, pemasok, kode_pelanggan, pelanggan FROM bg WHERE nomor = ?",
        s.bgNomor);
    // A BG received on a payable gets Status "mb", numbered under "GM".
    EXPECT_EQ(bg[0].toString(), QStringLiteral("mb"));
    EXPECT_EQ(bg[1].toString(), s.nomor);
    EXPECT_DOUBLE_EQ(bg[2].toDouble(), 800);
    EXPECT_EQ(bg[3].toString(), QStringLiteral("S01"));
    EXPECT_EQ(bg[4].toString(), QStringLiteral("PT Sumber Makmur"));
    EXPECT_TRUE(bg[5].toString().isEmpty());  // the supplier pair only
    EXPECT_TRUE(bg[6].toString().isEmpty());
    // 1,000 - 800 = 200 on the rest account.
    EXPECT_EQ(journalLines(s.journal),
              (std::vector<Line>{{kBg, 800, 0}, {kAdmin, 200, 0}, {kHutang, 0, 300}, {kHutang, 0, 700}}));
}

TEST_F(ManualItemTest, LargeAmountsAreKeptToTheSen) {
    // 123,456,789.00 + 0.25 = 123,456,789.25.
    const SavedManualItem s = saveManualPayable(db(), payable(linesOf({123456789.00, 0.25})));
    // Each read is formatted with formatStandard, so the comparison is on the shown text and not
    // on raw doubles.
    EXPECT_EQ(formatStandard(db().scalar(QStringLiteral("SELECT kredit FROM hutang")).toDouble()),
              QStringLiteral("123,456,789.25"));
    EXPECT_EQ(formatStandard(
                  db().scalar(QStringLiteral("SELECT jumlah FROM hjurnal WHERE nomor = ?"), {s.journal}).toDouble()),
              QStringLiteral("123,456,789.25"));
    EXPECT_EQ(formatStandard(saldo(kKas)), QStringLiteral("123,456,789.25"));
}

// A document sent with names that are not its party's or bank's (the screen
// showed another, or a caller carried a stale one): what is stored beside
// the codes is the records' own names, on the item, its lines and the bank
// book. Paid in cash and by bank, either kind.
TEST_F(ManualItemTest, TheStoredNamesAreThePartysAndTheBanksOwn) {
    // One stored-name case: the document kind, whether it is paid by bank, a query returning the
    // item's and a line's party name, and the name that must be stored.
    struct Case {
        const char* name;
        ManualKind kind;
        bool bank;
        const char* itemSql;  // the item's and its lines' names
        const char* partyName;
    } cases[] = {
        {"receivable in cash", ManualKind::Receivable, false,
         "SELECT p.nama_pelanggan, d.nama_pelanggan FROM piutang p JOIN dtrpiutang d ON d.nomor = p.nomor "
         "WHERE p.nomor = ?",
         "Toko Makmur"},
        {"receivable by bank", ManualKind::Receivable, true,
         "SELECT p.nama_pelanggan, d.nama_pelanggan FROM piutang p JOIN dtrpiutang d ON d.nomor = p.nomor "
         "WHERE p.nomor = ?",
         "Toko Makmur"},
        {"payable in cash", ManualKind::Payable, false,
         "SELECT h.nama_pemasok, d.nama_pemasok FROM hutang h JOIN dtrhutang d ON d.nomor = h.nomor "
         "WHERE h.nomor = ?",
         "PT Sumber Makmur"},
        {"payable by bank", ManualKind::Payable, true,
         "SELECT h.nama_pemasok, d.nama_pemasok FROM hutang h JOIN dtrhutang d ON d.nomor = h.nomor "
         "WHERE h.nomor = ?",
         "PT Sumber Makmur"},
    };
    // Numbers each save so that the four saves get distinct document numbers.
    int round = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ManualItemDocument d = c.kind == ManualKind::Receivable ? receivable(linesOf({100})) : payable(linesOf({100}));
        // The first ten characters plus a two-digit round: "RN0324A100" with 1 gives RN0324A10001,
        // and "PN0324A100" with 3 gives PN0324A10003.
        d.nomor = QStringLiteral("%1%2").arg(d.nomor.left(10)).arg(++round, 2, 10, QLatin1Char('0'));
        // A name that is not the party's own; the save must store the record's name instead.
        d.nama = QStringLiteral("Nama Lain");
        if (c.bank) {
            byBank(d);
            d.bank.nama = QStringLiteral("Bank Lain");
        }
        const SavedManualItem s = saveManualItem(db(), c.kind, d);
        // firstRow returns the first joined row, which holds the item's name and one line's name.
        const QVariantList names = db().firstRow(QString::fromLatin1(c.itemSql), {s.nomor});
        ASSERT_EQ(names.size(), 2);
        EXPECT_EQ(names[0].toString().toStdString(), c.partyName);
        EXPECT_EQ(names[1].toString().toStdString(), c.partyName);
        if (c.bank)
            EXPECT_EQ(db().scalar(QStringLiteral("SELECT nama_bank FROM hbank WHERE nomor = ?"), {s.voucher})
                          .toString()
                          .toStdString(),
                      "Bank Central Asia");
    }
}

// Everything a refused save could have touched.
QString manualSnapshot(Database& db) {
    // Builds a single string so that one EXPECT_EQ covers table row counts, the sum of realbiaya,
    // the listed BG's status, the sum of all balances, both party statuses, seven counters under
    // "A1" and the 'simpan' status row.
    QStringList parts;
    for (const char* table : {"piutang", "dtrpiutang", "hutang", "dtrhutang", "hjurnal", "djurnal", "hkasbank", "hbank",
                              "dkasbank", "bg", "jobcosting"})
        parts << QString::number(
            db.scalar(QStringLiteral("SELECT count(*) FROM %1").arg(QLatin1String(table))).toInt());
    parts << db.scalar(QStringLiteral("SELECT sum(realbiaya) FROM job")).toString();
    parts << db.scalar(QStringLiteral("SELECT Status FROM bg WHERE nomor = 'GM0324A10007'")).toString();
    parts << db.scalar(QStringLiteral("SELECT sum(saldo1) FROM coa")).toString();
    parts << db.scalar(QStringLiteral("SELECT Status FROM pelanggan WHERE kode = 'C001'")).toString();
    parts << db.scalar(QStringLiteral("SELECT Status FROM pemasok WHERE kode = 'S01'")).toString();
    for (Counter c : {Counter::RN, Counter::PN, Counter::GL, Counter::KM, Counter::BM, Counter::GM, Counter::JC})
        parts << QString::number(readCounter(db, c, QStringLiteral("A1")));
    // The Status of the 'simpan' row is included so that a refused save must also leave it as it
    // was.
    parts << db.scalar(QStringLiteral("SELECT Status FROM status WHERE transaksi = 'simpan'")).toString();
    return parts.join(QLatin1Char(' '));
}

// Adds a trigger that aborts every insert into djurnal: a plpgsql function and trigger on
// Postgres, and RAISE(ABORT) in the other engine's syntax.
void failOnJournalLines(Database& db) {
    // The two branches differ only in trigger syntax; both refuse with the message "jurnal rusak".
    if (db.engine() == Engine::Postgres) {
        db.exec(
            QStringLiteral("CREATE FUNCTION bx_fail_manual() RETURNS trigger AS $$ BEGIN "
                           "RAISE EXCEPTION 'jurnal rusak'; END $$ LANGUAGE plpgsql"));
        db.exec(
            QStringLiteral("CREATE TRIGGER bx_fail_manual BEFORE INSERT ON djurnal FOR EACH ROW "
                           "EXECUTE FUNCTION bx_fail_manual()"));
    } else {
        db.exec(
            QStringLiteral("CREATE TRIGGER bx_fail_manual BEFORE INSERT ON djurnal "
                           "BEGIN SELECT RAISE(ABORT, 'jurnal rusak'); END"));
    }
}

// One refusal case: a name that also becomes the test name, the kind of document to save, how to
// spoil the document or the database, and a part of the message.
struct ManualRefusal {
    const char* name;
    ManualKind kind;
    // Changes a cash document of 100 + 200 (a listed BG GM0324A10007 of 300
    // is in the register, still "mb").
    std::function<void(ManualItemTest&, Database&, ManualItemDocument&)> prepare;
    // An empty QString is contained in every text, so such cases only require that an AppError is
    // thrown.
    QString expected;  // contained in the message
};

class ManualRefusalTest : public ManualItemTest, public ::testing::WithParamInterface<ManualRefusal> {};

// Each case must throw, and both the summary snapshot and the whole database must be unchanged.
TEST_P(ManualRefusalTest, WritesNothingAndLeavesCountersAndLockAsTheyWere) {
    const ManualRefusal& c = GetParam();
    ManualItemDocument d =
        c.kind == ManualKind::Receivable ? receivable(linesOf({100, 200})) : payable(linesOf({100, 200}));
    // The listed BG is present in every case, so cases can refer to it and the snapshot includes
    // its status.
    db().exec(
        QStringLiteral("INSERT INTO bg (nomor, tgl_terima, no_ref, bank, no_bg, tgl_cair, jumlah, Status) "
                       "VALUES ('GM0324A10007', '2024-03-10', 'RY0324A10001', 'BNI', 'CK-1', '2024-04-10', "
                       "300, 'mb')"));
    // prepare runs before the snapshots are taken, so its own changes, such as a deleted job or a
    // trigger, form the baseline.
    c.prepare(*this, db(), d);
    const QString before = manualSnapshot(db());
    // databaseContents is compared as well, to catch changes the snapshot does not cover.
    const std::vector<QString> whole = databaseContents(db());
    try {
        saveManualItem(db(), c.kind, d);
        // Reached only if the save returned normally.
        ADD_FAILURE() << c.name << ": saved";
    } catch (const AppError& e) {
        EXPECT_TRUE(e.text().contains(c.expected)) << c.name << ": " << e.text().toStdString();
    }
    EXPECT_EQ(manualSnapshot(db()), before) << c.name;
    EXPECT_EQ(databaseContents(db()), whole) << c.name;
}

// Most cases start from a document of 100 + 200 = 300.
const ManualRefusal kManualRefusals[] = {
    {"no party", ManualKind::Receivable, [](ManualItemTest&, Database&, ManualItemDocument& d) { d.kode.clear(); },
     QStringLiteral("Pelanggan belum dipilih !")},
    {"party not found", ManualKind::Payable,
     [](ManualItemTest&, Database&, ManualItemDocument& d) { d.kode = QStringLiteral("S99"); },
     QStringLiteral("Pemasok S99 tidak ditemukan !")},
    {"no line", ManualKind::Receivable, [](ManualItemTest&, Database&, ManualItemDocument& d) { d.lines.clear(); },
     QStringLiteral("Detail transaksi belum diisi !")},
    {"zero total", ManualKind::Payable,
     [](ManualItemTest&, Database&, ManualItemDocument& d) {
         // Each line is non-zero but 100 + -100 = 0, so the total check refuses it.
         d.lines = ManualItemTest::linesOf({100, -100});
     },
     QStringLiteral("Total transaksi tidak boleh 0 !")},
    {"a line of 0", ManualKind::Receivable,
     [](ManualItemTest&, Database&, ManualItemDocument& d) {
         // The zero is on the second line, and the message names that line by its number.
         d.lines = ManualItemTest::linesOf({100, 0});
     },
     QStringLiteral("Jumlah pada baris 2 harus diisi !")},
    {"job box without a job", ManualKind::Payable,
     [](ManualItemTest&, Database&, ManualItemDocument& d) {
         d.chargeJob = true;
         // A job code of "-" counts as no job chosen.
         d.kodeJob = QStringLiteral("-");
     },
     manual_message::NoJob},
    {"a job completed meanwhile", ManualKind::Payable,
     [](ManualItemTest&, Database& db, ManualItemDocument& d) {
         d.chargeJob = true;
         d.kodeJob = QStringLiteral("J01");
         // J01 is deleted after the document has chosen it, so the job lookup at save time fails.
         db.exec(QStringLiteral("DELETE FROM job WHERE kode = 'J01'"));
     },
     QStringLiteral("Job J01 tidak ditemukan")},
    {"a BG not confirmed", ManualKind::Payable,
     [](ManualItemTest&, Database&, ManualItemDocument& d) { d.means = SettlementMeans::Bg; },
     QStringLiteral("Data BG belum diisi !")},
    {"a BG confirmed for another total", ManualKind::Receivable,
     [](ManualItemTest&, Database&, ManualItemDocument& d) { ManualItemTest::byBg(d, 250, 250); }, QString()},
    {"an own BG due on 31/02", ManualKind::Receivable,
     [](ManualItemTest&, Database&, ManualItemDocument& d) {
         // QDate(2024, 2, 31) is an invalid date; an own BG with it gets the same refusal as one
         // with no date at all.
         ManualItemTest::byBg(d, 300, 300);
         d.bg.tglCair = QDate(2024, 2, 31);
     },
     bgDueDateRefusal()},
    {"an own BG without a due date", ManualKind::Receivable,
     [](ManualItemTest&, Database&, ManualItemDocument& d) {
         ManualItemTest::byBg(d, 300, 300);
         // A null date is refused with the same message as an invalid one.
         d.bg.tglCair = QDate();
     },
     bgDueDateRefusal()},
    {"a received BG due on 31/02", ManualKind::Payable,
     [](ManualItemTest&, Database&, ManualItemDocument& d) {
         // A received BG worth 250 against 300 also carries a rest account, with the invalid due
         // date.
         ManualItemTest::byBg(d, 250, 300);
         d.bg.tglCair = QDate(2024, 2, 31);
     },
     bgDueDateRefusal()},
    {"a received BG without a due date", ManualKind::Payable,
     [](ManualItemTest&, Database&, ManualItemDocument& d) {
         // A received BG with a null due date is refused with the same message.
         ManualItemTest::byBg(d, 300, 300);
         d.bg.tglCair = QDate();
     },
     bgDueDateRefusal()},
    {"an own BG of 0", ManualKind::Receivable,
     [](ManualItemTest&, Database&, ManualItemDocument& d) { ManualItemTest::byBg(d, 0, 300); }, bgValueRefusal()},
    {"a negative received BG", ManualKind::Payable,
     [](ManualItemTest&, Database&, ManualItemDocument& d) { ManualItemTest::byBg(d, -250, 300); }, bgValueRefusal()},
    {"a bank not chosen", ManualKind::Receivable,
     [](ManualItemTest&, Database&, ManualItemDocument& d) { d.means = SettlementMeans::Bank; },
     settlement_message::NoBank},
    {"a listed BG passed on elsewhere meanwhile", ManualKind::Receivable,
     [](ManualItemTest&, Database& db, ManualItemDocument& d) {
         // The listed BG is set to "mp" just before the save, as if it had already been passed on;
         // the save must refuse to pass it on again.
         ManualItemTest::byBg(d, 300, 300);
         d.bg.fromList = true;
         d.bg.listedNomor = QStringLiteral("GM0324A10007");
         db.exec(QStringLiteral("UPDATE bg SET Status = 'mp' WHERE nomor = 'GM0324A10007'"));
     },
     QString()},
    {"a failure after the voucher", ManualKind::Payable,
     [](ManualItemTest&, Database& db, ManualItemDocument&) { failOnJournalLines(db); }, manual_message::Failure},
};

// gtest allows only letters, digits and underscores in parameter names, so the case names pass
// through testCaseName.
INSTANTIATE_TEST_SUITE_P(Cases, ManualRefusalTest, ::testing::ValuesIn(kManualRefusals),
                         [](const ::testing::TestParamInfo<ManualRefusal>& param) {
                             return testCaseName(param.param.name);
                         });

// Four saves of different shapes, after which the invariants are checked over the whole books.
TEST_F(ManualItemTest, ManualDocumentsKeepTheBooksTheirLines) {
    saveManualReceivable(db(), receivable(linesOf({100, 200, 300})));
    ManualItemDocument own = receivable(linesOf({1500.5}));
    // An own BG of 1,000 against 1,500.50 puts the rest of 500.50 on kAdmin.
    byBg(own, 1000, 1500.5);
    saveManualReceivable(db(), own);
    ManualItemDocument charged = payable(linesOf({300, 700}));
    charged.chargeJob = true;
    charged.kodeJob = QStringLiteral("J01");
    saveManualPayable(db(), charged);
    ManualItemDocument received = payable(linesOf({123456789.25}));
    // A received BG of 123,456,000 against 123,456,789.25 puts a rest of 789.25 on kAdmin.
    byBg(received, 123456000, 123456789.25);
    received.chargeJob = true;
    received.kodeJob = QStringLiteral("J01");
    saveManualPayable(db(), received);

    // Each item owes the sum of its lines.
    db().eachRow(QStringLiteral("SELECT p.nomor, p.debet, (SELECT sum(l.debet) FROM dtrpiutang l WHERE l.nomor = "
                                "p.nomor) FROM piutang p"),
                 {}, [](const QSqlQuery& q) {
                     // For each receivable, its debit must equal the sum of the debits on its
                     // lines.
                     EXPECT_TRUE(moneyEquals(q.value(1).toDouble(), q.value(2).toDouble()))
                         << q.value(0).toString().toStdString();
                 });
    db().eachRow(QStringLiteral("SELECT h.nomor, h.kredit, (SELECT sum(l.kredit) FROM dtrhutang l WHERE l.nomor = "
                                "h.nomor) FROM hutang h"),
                 {}, [](const QSqlQuery& q) {
                     // For each payable, its credit must equal the sum of the credits on its
                     // lines.
                     EXPECT_TRUE(moneyEquals(q.value(1).toDouble(), q.value(2).toDouble()))
                         << q.value(0).toString().toStdString();
                 });
    // Each job's collected costs are its "BL" entries: J01 0 + 1,000 + 123,456,789.25.
    db().eachRow(QStringLiteral("SELECT j.kode, j.realbiaya, (SELECT coalesce(sum(c.total), 0) FROM jobcosting c "
                                "WHERE c.kode = j.kode AND c.jenis = 'BL') FROM job j"),
                 {}, [](const QSqlQuery& q) {
                     // Both charges went to J01: 1,000 + 123,456,789.25 = 123,457,789.25; other
                     // jobs have no entries, so 0.
                     const double expected = q.value(0).toString() == QLatin1String("J01") ? 123457789.25 : 0;
                     EXPECT_TRUE(moneyEquals(q.value(2).toDouble(), expected)) << q.value(0).toString().toStdString();
                     // J02 started at 50 with no entry of its own.
                     const double start = q.value(0).toString() == QLatin1String("J02") ? 50 : 0;
                     // realbiaya is the starting value plus the entries: 50 + 0 for J02 and 0 +
                     // 123,457,789.25 for J01.
                     EXPECT_TRUE(moneyEquals(q.value(1).toDouble(), start + q.value(2).toDouble()))
                         << q.value(0).toString().toStdString();
                 });
    // "hg" holds the own BG of 1,000; "bg" the received one of 123,456,000.
    EXPECT_DOUBLE_EQ(saldo(kHg), 1000);
    EXPECT_DOUBLE_EQ(saldo(kBg), 123456000);
    // Every journal balances and every running total is a replay of its lines.
    expectBooksAreTheirLines(db());
    // Checks the document numbers left by all four saves.
    expectDocumentNumbersSound(db());
}

TEST_F(ManualItemTest, TheSlipsPrintTheStoredItem) {
    std::vector<ManualLine> lines = {{QStringLiteral("Pinjaman modal kerja"), 1000000},
                                     {QStringLiteral("Biaya administrasi"), 25000.5}};
    // Two lines, one with a half unit, so the slip must show the cents.
    const SavedManualItem r = saveManualReceivable(db(), receivable(lines));
    const report::DocumentPrint slip = manualReceivableSlip(db(), r.nomor);
    EXPECT_EQ(slip.caption, QStringLiteral("Slip Transaski Piutang"));
    EXPECT_EQ(slip.rows.size(), 2);
    // 1,000,000.00 + 25,000.50 = 1,025,000.50.
    EXPECT_EQ(slip.layout.item(QStringLiteral("Label17")).caption, QStringLiteral("1,025,000.50"));
    // The due date is printed in day/month/year form.
    EXPECT_EQ(slip.layout.item(QStringLiteral("Label23")).caption, QStringLiteral("15/04/2024"));
    // The paginated layout, dumped to text, must match the stored golden file character for
    // character.
    expectGoldenText(QStringLiteral("tests/receivables/golden/DataReport4.txt"),
                     report::dumpText(report::paginate(slip.layout, slip.rows.copy())));
    // A number that was never saved makes the slip throw ReportError.
    EXPECT_THROW(manualReceivableSlip(db(), QStringLiteral("RN0324A19999")), report::ReportError);

    // A single line just under a trillion with cents, to check the slip prints the full figure
    // with its grouping.
    ManualItemDocument p = payable({{QStringLiteral("Titipan dana proyek"), 999999999999.99}});
    const SavedManualItem h = saveManualPayable(db(), p);
    const report::DocumentPrint slip2 = manualPayableSlip(db(), h.nomor);
    EXPECT_EQ(slip2.caption, QStringLiteral("Slip Transaksi Hutang"));
    EXPECT_EQ(slip2.layout.item(QStringLiteral("Label17")).caption, QStringLiteral("999,999,999,999.99"));
    expectGoldenText(QStringLiteral("tests/receivables/golden/Datareport2.txt"),
                     report::dumpText(report::paginate(slip2.layout, slip2.rows.copy())));
}

}  // namespace
}  // namespace bx::test
