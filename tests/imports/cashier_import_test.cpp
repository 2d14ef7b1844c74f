// "Import Jurnal" of a cashier day: the sales copied as direct sales, the
// sales and cost-of-sales journals, the cash voucher, history and the last
// import date, all in one save or nothing.
#include "cashier_import_fixture.h"
#include "imports/cashier_day.h"
#include "inventory/cashier_card.h"
#include "ledger/books_check.h"
#include "receivables/open_items.h"
#include "receivables/receipt.h"
#include "support/agreements.h"

#include <functional>
#include <random>

namespace bx::test {
namespace {

TEST(CashierPaidPart, TheFiveCasesOfKembali) {
    const struct {
        double total, pembayaran, dibayar, kembali, piutang, uangMuka;
    } cases[] = {
        {100, 60, 60, -40, 40, 60},   // shortfall: -KEMBALI owing, Dibayar paid
        {100, 100, 100, 0, 0, 100},   // paid exactly
        {100, 0, 0, 0, 100, 0},       // nothing paid, no change
        {100, 100, 120, 20, 0, 100},  // change given: the total paid
        {-50, -50, -30, 20, -50, 0},  // a negative total with change
    };
    for (const auto& c : cases) {
        const CashierPaidPart p = cashierPaidPart(c.total, c.pembayaran, c.dibayar, c.kembali);
        EXPECT_DOUBLE_EQ(p.piutang, c.piutang) << c.total << " " << c.kembali;
        EXPECT_DOUBLE_EQ(p.uangMuka, c.uangMuka) << c.total << " " << c.kembali;
    }
}

TEST_F(CashierImportTest, JournalEdgeCasesAsOneTable) {
    struct Case {
        const char* name;
        std::function<void(CashierImportTest&)> day;
        std::map<QString, double> pj;  // debit - credit per account
        bool voucher;
    };
    const std::vector<Case> cases{
        // Shortfalls of 40 and 25 of one customer: one customer line of 65; cash 60 + 75.
        {"two shortfalls",
         [](CashierImportTest& t) {
             t.cashSale("K1", "A", 100, 40);
             t.cashSale("K2", "A", 100, 25);
         },
         {{"01.1101", 135}, {"01.1201", 65}, {"04.1101", -200}},
         true},
        // "Hutang", nothing paid: the customer owes the total, no payment line.
        {"credit sale",
         [](CashierImportTest& t) { t.cashSale("K1", "A", 100, 100, "P1", "Hutang"); },
         {{"01.1201", 100}, {"04.1101", -100}},
         false},
        // "Kas" with change: paid 100 of 100, handed 120, 20 back: no customer line.
        {"change",
         [](CashierImportTest& t) {
             t.sale({"K1", "Kas", "P1", 100, 100, 120, 20, 0, 0, 0, {{"A", 1, 100, 0, 60}}});
         },
         {{"01.1101", 100}, {"04.1101", -100}},
         true},
        // Two customers, each its own shortfall: P1 owes 100 (Hutang), P2 40 (Kas).
        {"two customers",
         [](CashierImportTest& t) {
             t.cashSale("K1", "A", 100, 100, "P1", "Hutang");
             t.cashSale("K2", "C", 100, 40, "P2");
         },
         {{"01.1101", 60}, {"01.1201", 100}, {"01.1202", 40}, {"04.1101", -100}, {"04.1102", -100}},
         true},
        // Two items on one revenue account: one line of 100 + 50.
        {"one revenue account",
         [](CashierImportTest& t) {
             t.sale({"K1", "Kas", "P1", 150, 150, 150, 0, 0, 0, 0, {{"A", 1, 100, 0, 60}, {"B", 2, 25, 0, 30}}});
         },
         {{"01.1101", 150}, {"04.1101", -150}},
         true},
        // No "Kas" sale: a debit card, no cash voucher and no "kas" line; a voucher of 10 spent.
        {"debit card",
         [](CashierImportTest& t) {
             t.sale({"K1", "Debit", "P1", 90, 90, 90, 0, 0, 10, 0, {{"C", 1, 100, 0, 60}}});
         },
         {{"01.1102", 90}, {"02.1301", 10}, {"04.1102", -100}},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const char* table : {"TBL_TRANSAKSI", "TDL_DETAILTRANSAKSI", "TBL_TRANSAKSIHIS", "TDL_DETAILTRANSAKSIHIS",
                                  "hpenjualan", "dpenjualan", "hjurnal", "djurnal", "hkasbank", "dkasbank"})
            db().run(QStringLiteral("DELETE FROM %1").arg(QString::fromLatin1(table)));
        db().run(QStringLiteral("UPDATE coa SET debet1 = 0, kredit1 = 0, saldo1 = 0"));
        c.day(*this);
        const CashierImport done = import();
        EXPECT_EQ(lines(done.salesJournal), c.pj);
        EXPECT_EQ(done.cashVoucher.isEmpty(), !c.voucher);
        EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM hkasbank")), c.voucher ? 1 : 0);
        // The cost journal: 60 % of each line's value on HPP and off the stock, balanced.
        const std::map<QString, double> cost = lines(done.costJournal);
        EXPECT_DOUBLE_EQ(cost.at(QStringLiteral("05.1101")), -cost.at(QStringLiteral("01.1401")));
        EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM TBL_TRANSAKSI")), 0);
        EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM TBL_TRANSAKSIHIS")), done.sales);
        EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM hpenjualan")), done.sales);
    }
}

TEST_F(CashierImportTest, TheThreeVatReadingsOfALineOf1000WithVat100) {
    const struct {
        const char *statusppn, *includeppn;
        double total, revenue;
    } cases[] = {{"y", "n", 1100, 1000}, {"y", "y", 1000, 900}, {"n", "n", 1000, 900}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.statusppn + std::string("/") + c.includeppn);
        for (const char* table : {"TBL_TRANSAKSIHIS", "TDL_DETAILTRANSAKSIHIS", "hpenjualan", "dpenjualan"})
            db().run(QStringLiteral("DELETE FROM %1").arg(QString::fromLatin1(table)));
        writeSetting(db(), QStringLiteral("statusppn"), QString::fromLatin1(c.statusppn));
        writeSetting(db(), QStringLiteral("includeppn"), QString::fromLatin1(c.includeppn));
        sale({"K1", "Kas", "P1", c.total, c.total, c.total, 0, 100, 0, 0, {{"A", 1, 1000, 100, 600}}});
        const std::map<QString, double> pj = lines(import().salesJournal);
        EXPECT_DOUBLE_EQ(pj.at(QStringLiteral("04.1101")), -c.revenue);
        EXPECT_DOUBLE_EQ(pj.at(QStringLiteral("02.2101")), -100);
        EXPECT_DOUBLE_EQ(pj.at(QStringLiteral("01.1101")), c.total);
    }
}

TEST_F(CashierImportTest, WritesTheSalesVoucherHistoryAndDateOfTheDay) {
    cashSale("K1", "A", 100, 40);
    sale({"K2", "Kas", "P2", 16777217.00, 16777217.00, 16777217.00, 0, 0, 0, 0, {{"C", 1, 16777217.00, 0, 9000000}}});
    sale({"K3", "Hutang", "P1", 123456789.25, 0, 0, -123456789.25, 0, 0, 0, {{"B", 1, 123456789.25, 0, 100000000.10}}});
    const CashierImport done = import();
    EXPECT_EQ(done.sales, 3);
    // The header: total + voucher - ppn, paid part by KEMBALI.
    EXPECT_EQ(
        queryLines(db(), QStringLiteral("SELECT nomor, tanggal, keterangan, total, totals, tipe, no_ref, piutang, "
                                        "uang_muka FROM hpenjualan ORDER BY nomor")),
        (std::vector<QString>{
            "K1|2026-12-10|Penjualan|100.000000|100.000000|jl|-|40.000000|60.000000",
            "K2|2026-12-10|Penjualan|16777217.000000|16777217.000000|jl|-|0.000000|16777217.000000",
            "K3|2026-12-10|Penjualan|123456789.250000|123456789.250000|jl|-|123456789.250000|0.000000"}));
    // Both journals balance to the sen, dated the journal date, remark and jumlah as the debits.
    for (const QString& nomor : {done.salesJournal, done.costJournal}) {
        const QVariantList h = rowOf(
            db(), QStringLiteral("SELECT tanggal, no_ref, keterangan, jumlah FROM hjurnal WHERE nomor = ?"), {nomor});
        EXPECT_EQ(h[0].toString().left(10), QStringLiteral("2026-12-11"));
        EXPECT_EQ(h[1].toString(), QStringLiteral("Import"));
        const QVariantList sums =
            rowOf(db(), QStringLiteral("SELECT sum(debet), sum(kredit) FROM djurnal WHERE nomor = ?"), {nomor});
        EXPECT_TRUE(moneyEquals(sums[0].toDouble(), sums[1].toDouble())) << nomor.toStdString();
        EXPECT_TRUE(moneyEquals(h[3].toDouble(), sums[0].toDouble()));
    }
    // Sales journal debits: cash 60 + 16,777,217.00, customers 40 + 123,456,789.25
    // = 140,234,106.25.
    EXPECT_EQ(
        formatStandard(
            db().scalar(QStringLiteral("SELECT jumlah FROM hjurnal WHERE nomor = ?"), {done.salesJournal}).toDouble()),
        QStringLiteral("140,234,106.25"));
    // The cash voucher: the day's cash, referring to the sales journal.
    EXPECT_EQ(queryLines(db(), QStringLiteral("SELECT no_ref, keterangan, debet, tipe, perkiraan FROM hkasbank")),
              (std::vector<QString>{done.salesJournal + "|retail|16777277.000000|i|01.1101"}));
    EXPECT_EQ(queryLines(db(), QStringLiteral("SELECT perkiraan, deskripsi, kredit FROM dkasbank")),
              (std::vector<QString>{"retail|retail|16777277.000000"}));
    EXPECT_EQ(
        count(QStringLiteral("SELECT count(*) FROM TBL_TRANSAKSIHIS WHERE no_jurnal = '%1'").arg(done.costJournal)), 3);
    EXPECT_EQ(settingValue(db(), QStringLiteral("im")), QStringLiteral("10/12/26"));
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT Status FROM status WHERE transaksi = 'simpan'")).toString(),
              QStringLiteral("y"));
}

// A till that sends its lines without cost: the day is imported, no cost
// journal is stored (a header of 0.00 alone would hide the missing cost) and
// the lines without cost are named.
TEST_F(CashierImportTest, ADayWithoutCostStoresNoEmptyCostJournalAndNamesItsLines) {
    sale({"K1", "Kas", "P1", 1000, 1000, 1000, 0, 0, 0, 0, {{"A", 1, 1000, 0, 0}}});
    sale({"K2", "Kas", "P1", 500, 500, 500, 0, 0, 0, 0, {{"B", 1, 500, 0, 0}}});
    const CashierImport done = import();
    EXPECT_EQ(done.sales, 2);
    EXPECT_FALSE(done.salesJournal.isEmpty());
    EXPECT_TRUE(done.costJournal.isEmpty());
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM hjurnal")), 1);  // the sales journal alone
    EXPECT_EQ(cashierNoCostText(done),
              QStringLiteral("Tidak ada jurnal HPP: baris penjualan kasir berikut tidak membawa HPP (persediaan "
                             "tidak berkurang di pembukuan):\nK1: A Barang A\nK2: B Barang B"));
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM TBL_TRANSAKSIHIS WHERE coalesce(no_jurnal, '') = ''")), 2);
}

// A till day as the till writes it, lines not yet on the stock card: a cash
// sale with a return line, a credit sale and a cash sale partly paid with a
// voucher. "Update Kartu" cards every line, the return as goods coming back;
// "Import Jurnal" posts the day. Every figure below is worked by hand.
class TillDayWithAReturn : public CashierImportTest {
protected:
    void line(const char* nota, const char* kode, double jumlah, const char* satuan, double harga, double hpp,
              double sisa) {
        db().run(QStringLiteral("INSERT INTO TDL_DETAILTRANSAKSI (KD_TRANSAKSI, kode, nama, jumlah_barang, satuan, "
                                "harga_barang, ppn, hpp, sisa, waktu, status) VALUES (?, ?, ?, ?, ?, ?, 0, ?, ?, "
                                "'09:30:00', 'b')"),
                 {QString::fromLatin1(nota), QString::fromLatin1(kode), QStringLiteral("Barang ") + kode, jumlah,
                  QString::fromLatin1(satuan), harga, hpp, sisa});
    }
    void SetUp() override {
        CashierImportTest::SetUp();
        // K1, Kas: 3 PCS A at 10,000 less 1 PCS B at 5,000 brought back = 25,000, paid.
        sale({"K1", "Kas", "P1", 25000, 25000, 25000, 0, 0, 0, 0, {}});
        line("K1", "A", 3, "PCS", 10000, 18000, 47);
        line("K1", "B", -1, "PCS", 5000, -3000, 21);
        // K2, Hutang: 2 PCS C at 40,000 = 80,000, nothing paid.
        sale({"K2", "Hutang", "P2", 80000, 0, 0, -80000, 0, 0, 0, {}});
        line("K2", "C", 2, "PCS", 40000, 50000, 8);
        // K3, Kas: 1 DUS A (12 PCS) at 120,000, 20,000 of it by voucher.
        sale({"K3", "Kas", "P1", 100000, 100000, 100000, 0, 0, 20000, 0, {}});
        line("K3", "A", 1, "DUS", 120000, 72000, 35);
        db().run(QStringLiteral("UPDATE TBL_TRANSAKSI SET status2 = NULL"));
    }
};

TEST_F(TillDayWithAReturn, UpdateKartuAndImportJurnalPostTheDayAsWorkedByHand) {
    const CashierCardRun run = test::whenAgreed([&] { return cardCashierLines(db()); });
    EXPECT_TRUE(run.complete()) << run.notCarded.join("; ").toStdString();
    EXPECT_EQ(run.carded, 4);
    const CashierBalanceRun check = checkCashierBalance(db(), QDate(2026, 12, 10));
    EXPECT_EQ(check.unbalanced, 0);

    // The card: the return comes in (1 PCS B), the sales go out; each row
    // carries the till's stock after it.
    EXPECT_EQ(
        queryLines(db(), QStringLiteral("SELECT no_ref, inv_code, satuan, masuk, keluar, harga, sisa FROM "
                                        "keluar_masuk2 ORDER BY id")),
        (std::vector<QString>{
            "K1|A|PCS|0.000000|3.000000|10000.000000|47.000000", "K1|B|PCS|1.000000|0.000000|5000.000000|21.000000",
            "K2|C|PCS|0.000000|2.000000|40000.000000|8.000000", "K3|A|DUS|0.000000|12.000000|10000.000000|35.000000"}));
    // The items' totals since the last closing; the till keeps the stock itself.
    const struct {
        const char* kode;
        double masuk, keluar;
    } items[] = {{"A", 0, 15}, {"B", 1, 0}, {"C", 0, 2}};
    for (const auto& i : items) {
        const QVariantList row =
            rowOf(db(), QStringLiteral("SELECT masuk, keluar, jumlah_akhir, jumlah_etalase FROM barang WHERE kode = ?"),
                  {QString::fromLatin1(i.kode)});
        EXPECT_DOUBLE_EQ(row[0].toDouble(), i.masuk) << i.kode;
        EXPECT_DOUBLE_EQ(row[1].toDouble(), i.keluar) << i.kode;
        EXPECT_DOUBLE_EQ(row[2].toDouble() + row[3].toDouble(), 0) << i.kode;
    }

    const CashierImport done = import();
    EXPECT_EQ(done.sales, 3);
    // Sales journal: cash 25,000 + 100,000; P2 owes 80,000; voucher 20,000;
    // revenue of A and B 30,000 - 5,000 + 120,000, of C 80,000.
    EXPECT_EQ(
        lines(done.salesJournal),
        (std::map<QString, double>{
            {"01.1101", 125000}, {"01.1202", 80000}, {"02.1301", 20000}, {"04.1101", -145000}, {"04.1102", -80000}}));
    // Cost: 18,000 - 3,000 + 50,000 + 72,000 = 137,000, off the stock.
    EXPECT_EQ(lines(done.costJournal), (std::map<QString, double>{{"05.1101", 137000}, {"01.1401", -137000}}));
    // One row per account, on one side.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM djurnal WHERE debet <> 0 AND kredit <> 0")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM djurnal WHERE debet < 0 OR kredit < 0")), 0);
    EXPECT_DOUBLE_EQ(done.cash, 125000);
    EXPECT_EQ(queryLines(db(), QStringLiteral("SELECT nomor, jumlah, sisa, total FROM dpenjualan ORDER BY ID")),
              (std::vector<QString>{"K1|3.000000|3.000000|30000.000000", "K1|-1.000000|-1.000000|-5000.000000",
                                    "K2|2.000000|2.000000|80000.000000", "K3|1.000000|1.000000|120000.000000"}));
    EXPECT_EQ(
        queryLines(db(), QStringLiteral("SELECT nomor, piutang, uang_muka FROM hpenjualan ORDER BY nomor")),
        (std::vector<QString>{"K1|0.000000|25000.000000", "K2|80000.000000|0.000000", "K3|0.000000|100000.000000"}));
    expectBooksAreTheirLines(db());
}

TEST_F(TillDayWithAReturn, ALineTheCardCannotTakeIsNamedAndHoldsTheDayUntilItIsMended) {
    line("K3", "B", 1, "LUSIN", 9000, 5000, 20);
    const CashierCardRun run = test::whenAgreed([&] { return cardCashierLines(db()); });
    EXPECT_EQ(run.carded, 4);
    ASSERT_EQ(run.notCarded.size(), 1);
    EXPECT_EQ(run.notCarded.front(), QStringLiteral("K3 - B (Barang B): satuan LUSIN bukan satuan barang ini"));
    expectRefused(
        QStringLiteral("Pastikan Anda sudah melakukan update kartu terlebih dahulu!\n"
                       "Baris kasir yang belum masuk kartu:\nK3 - B (Barang B)"));
    // Mended at the till, the next "Update Kartu" cards it and the day imports.
    db().run(QStringLiteral("UPDATE TDL_DETAILTRANSAKSI SET satuan = 'PCS' WHERE satuan = 'LUSIN'"));
    db().run(
        QStringLiteral("UPDATE TBL_TRANSAKSI SET total = 109000, pembayaran = 109000, Dibayar = 109000 "
                       "WHERE KD_TRANSAKSI = 'K3'"));
    EXPECT_TRUE(test::whenAgreed([&] { return cardCashierLines(db()); }).complete());
    EXPECT_EQ(import().sales, 3);
}

TEST_F(CashierImportTest, RefusalsWriteNothing) {
    // The VAT account is missing from the chart (VAT in the price: 900 + 100).
    sale({"K1", "Kas", "P1", 1000, 1000, 1000, 0, 100, 0, 0, {{"A", 1, 1000, 100, 600}}});
    db().run(QStringLiteral("UPDATE penghubung1 SET nomor = '09.9999' WHERE kode = 'ppn'"));
    expectRefused(QStringLiteral("Ada masalah pada setup Akun PPN di Brantolex Cashier !"));
    db().run(QStringLiteral("UPDATE penghubung1 SET nomor = '' WHERE kode = 'ppn'"));
    expectRefused(QStringLiteral("Masih ada setup penghubung yang kosong !"));
    db().run(QStringLiteral("UPDATE penghubung1 SET nomor = '02.2101' WHERE kode = 'ppn'"));
    // An item the till sold that is no longer kept, and a customer without an account:
    // both named in one message.
    cashSale("K2", "GONE", 100);
    cashSale("K3", "A", 100, 40, QStringLiteral("P2"));
    db().run(QStringLiteral("UPDATE pelanggan SET perkiraan = '' WHERE kode = 'P2'"));
    expectRefused(
        QStringLiteral("Perkiraan piutang pelanggan P2 belum benar !\n"
                       "Barang dengan kode : GONE ,nama : BARANG GONE sudah dihapus!"));
    db().run(QStringLiteral("DELETE FROM TBL_TRANSAKSI WHERE KD_TRANSAKSI IN ('K2', 'K3')"));
    db().run(QStringLiteral("DELETE FROM TDL_DETAILTRANSAKSI WHERE KD_TRANSAKSI IN ('K2', 'K3')"));
    // Payment ways the cashier program does not write: each named with its
    // sales, not left as a journal that does not balance.
    cashSale("K5", "A", 100);
    cashSale("K6", "A", 100);
    cashSale("K7", "A", 100);
    db().run(QStringLiteral("UPDATE TBL_TRANSAKSI SET cara_bayar = 'Tunai' WHERE KD_TRANSAKSI IN ('K5', 'K7')"));
    db().run(QStringLiteral("UPDATE TBL_TRANSAKSI SET cara_bayar = 'QRIS' WHERE KD_TRANSAKSI = 'K6'"));
    expectRefused(
        QStringLiteral("Cara bayar \"Tunai\" tidak dikenal (yang dikenal: Kas, Hutang, Debit, Kredit, Lain-lain) pada "
                       "penjualan kasir: K5, K7\n"
                       "Cara bayar \"QRIS\" tidak dikenal (yang dikenal: Kas, Hutang, Debit, Kredit, Lain-lain) pada "
                       "penjualan kasir: K6"));
    db().run(QStringLiteral("DELETE FROM TBL_TRANSAKSI WHERE KD_TRANSAKSI IN ('K5', 'K6', 'K7')"));
    db().run(QStringLiteral("DELETE FROM TDL_DETAILTRANSAKSI WHERE KD_TRANSAKSI IN ('K5', 'K6', 'K7')"));
    // A sale whose lines do not add up to its payment: named.
    sale({"K4", "Kas", "P1", 100, 100, 100, 0, 0, 0, 0, {{"A", 1, 90, 0, 60}}});
    expectRefused(QStringLiteral("K4"));
    db().run(QStringLiteral("DELETE FROM TBL_TRANSAKSI WHERE KD_TRANSAKSI = 'K4'"));
    // A line not carded yet, and an empty remark.
    db().run(QStringLiteral("UPDATE TDL_DETAILTRANSAKSI SET status = 'b' WHERE KD_TRANSAKSI = 'K1'"));
    expectRefused(QStringLiteral("Pastikan Anda sudah melakukan update kartu terlebih dahulu!"));
    db().run(QStringLiteral("UPDATE TDL_DETAILTRANSAKSI SET status = 's'"));
    EXPECT_THROW(test::whenAgreed([&] {
                     return importCashierDay(db(), {QDate(2026, 12, 10), QDate(2026, 12, 11), QStringLiteral("  "),
                                                    false, QStringLiteral("A1")});
                 }),
                 ValidationError);
    // A failure after the sales journal (the cash book refuses its row): nothing stays.
    if (db().engine() == Engine::Postgres) {
        db().exec(
            QStringLiteral("CREATE FUNCTION bx_fail_kasbank() RETURNS trigger AS $$ BEGIN RAISE EXCEPTION "
                           "'buku kas rusak'; END $$ LANGUAGE plpgsql"));
        db().exec(
            QStringLiteral("CREATE TRIGGER bx_fail_kasbank BEFORE INSERT ON hkasbank FOR EACH ROW "
                           "EXECUTE FUNCTION bx_fail_kasbank()"));
    } else {
        db().exec(
            QStringLiteral("CREATE TRIGGER bx_fail_kasbank BEFORE INSERT ON hkasbank "
                           "BEGIN SELECT RAISE(ABORT, 'buku kas rusak'); END"));
    }
    expectRefused(QStringLiteral("buku kas rusak"));
    // A retry once the cash book works again imports the sale once.
    db().exec(QStringLiteral("DROP TRIGGER bx_fail_kasbank%1")
                  .arg(db().engine() == Engine::Postgres ? QStringLiteral(" ON hkasbank") : QString()));
    EXPECT_EQ(import().sales, 1);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM hpenjualan WHERE nomor = 'K1'")), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM hjurnal")), 2);
}

TEST_F(CashierImportTest, TwoWorkstationsImportTheDayOnce) {
    cashSale("K1", "A", 100);
    cashSale("K2", "C", 200, 50);
    std::unique_ptr<Database> other = m_db.openSecond();
    const CashierImport first = test::whenAgreed([&] {
        return importCashierDay(
            *other, {QDate(2026, 12, 10), QDate(2026, 12, 11), QStringLiteral("Kasir"), false, QStringLiteral("A1")});
    });
    EXPECT_EQ(first.sales, 2);
    const QStringList before = state();
    try {
        import();
        ADD_FAILURE() << "imported twice";
    } catch (const ValidationError& e) {
        EXPECT_EQ(e.text(), QStringLiteral("Penjualan kasir tanggal 10/12/2026 sudah di import dari komputer lain !"));
    }
    EXPECT_EQ(state(), before);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM hpenjualan")), 2);
}

TEST_F(CashierImportTest, BalancedOnlyLeavesTheOthersAndSaysWhenNoneIsLeft) {
    cashSale("K1", "A", 100);
    cashSale("K2", "C", 200);
    db().run(QStringLiteral("UPDATE TBL_TRANSAKSI SET status2 = 't' WHERE KD_TRANSAKSI = 'K2'"));
    EXPECT_TRUE(cashierDayHasUnbalanced(db(), QDate(2026, 12, 10)));
    EXPECT_EQ(import(true).sales, 1);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM TBL_TRANSAKSI WHERE KD_TRANSAKSI = 'K2'")), 1);
    const QStringList before = state();
    try {
        import(true);
        ADD_FAILURE() << "imported";
    } catch (const ValidationError& e) {
        // Not the day done: the sale left waiting is named.
        EXPECT_EQ(e.text(), QStringLiteral(" Semua data yang balance sudah di import ... \n"
                                           "Penjualan kasir yang tidak balance belum di import: K2"));
    }
    EXPECT_EQ(state(), before);
    // No: the rest of the day.
    EXPECT_EQ(import(false).sales, 1);
}

TEST_F(CashierImportTest, ARandomSeriesOfDaysKeepsTheBooksWhole) {
    std::mt19937 random(20261210);
    const auto pick = [&random](int n) { return int(random() % unsigned(n)); };
    const char* items[] = {"A", "B", "C"};
    QStringList codes;
    std::map<QString, double> cashOfJournal;  // "pj" number -> the day's cash
    for (int d = 0; d < 5; ++d) {
        const QDate day(2026, 12, 1 + d);
        const int count = 3 + pick(8);
        double cash = 0;
        for (int n = 0; n < count; ++n) {
            const QString kode = QStringLiteral("R%1%2").arg(d).arg(n, 3, 10, QLatin1Char('0'));
            codes << kode;
            TillSale t;
            t.kode = kode;
            t.pelanggan = pick(2) == 0 ? QStringLiteral("P1") : QStringLiteral("P2");
            double value = 0, vat = 0;
            for (int l = 0, lines = 1 + pick(4); l < lines; ++l) {
                const double harga = 1000 + pick(200) * 12.25, jumlah = 1 + pick(3);
                const double ppn = pick(2) == 0 ? 0 : roundMoney(harga * jumlah / 11);
                t.lines.push_back({QString::fromLatin1(items[pick(3)]), jumlah, harga, ppn, roundMoney(harga * 0.6)});
                value += harga * jumlah;
                vat += ppn;
            }
            // VAT inside the prices (the settings' default), a voucher now and then.
            t.voucher = pick(5) == 0 ? 500 : 0;
            t.ppn = vat;
            t.total = value - t.voucher;
            switch (pick(5)) {
                case 0: t.cara = QStringLiteral("Hutang"); break;  // nothing paid
                case 1:
                    t.cara = QStringLiteral("Debit");
                    t.pembayaran = t.total;
                    break;                                    // card, exact
                case 2: t.pembayaran = t.total - 750; break;  // a shortfall
                case 3:
                    t.pembayaran = t.total;
                    t.dibayar = t.total + 2000;
                    break;  // change
                default: t.pembayaran = t.total; break;
            }
            if (t.dibayar == 0) t.dibayar = t.pembayaran;
            t.kembali = t.dibayar - t.total;
            if (t.cara == QLatin1String("Kas")) cash += t.pembayaran;
            sale(t);
            db().run(QStringLiteral("UPDATE TBL_TRANSAKSI SET TGL_TRANSAKSI = ? WHERE KD_TRANSAKSI = ?"),
                     {isoDate(day), kode});
        }
        const CashierImport done = test::whenAgreed([&] {
            return importCashierDay(
                db(), {day, day, QStringLiteral("Kasir %1").arg(showDate(day)), false, QStringLiteral("A1")});
        });
        EXPECT_EQ(done.sales, count);
        cashOfJournal[done.salesJournal] = cash;
    }
    // Every journal balances and the running totals are their lines.
    expectBooksAreTheirLines(db());
    // The cash book's voucher of each day is that day's "kas" line.
    for (const auto& [journal, cash] : cashOfJournal) {
        const double kas = lines(journal)[QStringLiteral("01.1101")];
        EXPECT_TRUE(moneyEquals(kas, cash)) << journal.toStdString();
        const QVariant voucher = db().scalar(QStringLiteral("SELECT debet FROM hkasbank WHERE no_ref = ?"), {journal});
        EXPECT_TRUE(moneyEquals(voucher.toDouble(), cash)) << journal.toStdString();
    }
    // Every sale once among the sales and once in history, none left live.
    for (const QString& kode : codes) {
        EXPECT_EQ(db().scalar(QStringLiteral("SELECT count(*) FROM hpenjualan WHERE nomor = ?"), {kode}).toInt(), 1);
        EXPECT_EQ(
            db().scalar(QStringLiteral("SELECT count(*) FROM TBL_TRANSAKSIHIS WHERE KD_TRANSAKSI = ?"), {kode}).toInt(),
            1);
    }
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM TBL_TRANSAKSI")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM TDL_DETAILTRANSAKSI")), 0);
    // Each customer's receivable account is its open items to the sen: P1
    // posts on 01.1201, P2 on 01.1202.
    for (const auto& [kode, account] : {std::pair{"P1", "01.1201"}, std::pair{"P2", "01.1202"}}) {
        SCOPED_TRACE(kode);
        const double books =
            db().scalar(QStringLiteral("SELECT coalesce(sum(debet - kredit), 0) FROM djurnal WHERE perkiraan = ?"),
                        {QString::fromLatin1(account)})
                .toDouble();
        double open = 0;
        for (const OpenBalance& item : listOpenItems(db(), OpenItemSide::Receivable, QString::fromLatin1(kode)))
            open += item.sisa;
        EXPECT_GT(books, 0);
        EXPECT_NEAR(books, open, 0.005);
    }
}

TEST_F(CashierImportTest, WhatASaleLeavesOwingIsAnOpenItemOfItsCustomer) {
    // 10/12: P2 owes the whole 100,000 on "Hutang"; P1 was paid 40,000 short
    // of 250,000; a sale paid with change and one paid exactly leave nothing.
    cashSale("K1", "A", 100000, 100000, QStringLiteral("P2"), QStringLiteral("Hutang"));
    cashSale("K2", "C", 250000, 40000);
    sale({"K3", "Kas", "P1", 100, 100, 120, 20, 0, 0, 0, {{"A", 1, 100, 0, 60}}});
    cashSale("K4", "B", 5000, 0, QStringLiteral("P2"));
    db().run(QStringLiteral("UPDATE TBL_TRANSAKSI SET KD_SALES = 'S01'"));
    const CashierImport done = import();
    ASSERT_EQ(done.receivables.size(), 2);
    // Numbered from the user's "RN" counter, dated and due on the sale's day,
    // owed in full, open; the first line of each as a back-office sale writes it.
    EXPECT_EQ(queryLines(db(), QStringLiteral("SELECT nomor, tanggal, kode_pelanggan, nama_pelanggan, no_ref, "
                                              "keterangan, debet, kredit, sisa, jatuh_tempo, Status, sales FROM "
                                              "piutang ORDER BY no_ref")),
              (std::vector<QString>{
                  done.receivables[0] + "|2026-12-10|P2|Toko Dua|K1|Penjualan|100000.000000|0.000000|100000.000000|"
                                        "2026-12-10|b|S01",
                  done.receivables[1] + "|2026-12-10|P1|Toko Satu|K2|Penjualan|40000.000000|0.000000|40000.000000|"
                                        "2026-12-10|b|S01"}));
    EXPECT_TRUE(done.receivables[0].startsWith(QStringLiteral("RN")));
    EXPECT_EQ(queryLines(db(), QStringLiteral("SELECT d.kode_pelanggan, d.keterangan, d.debet, d.tanggal FROM "
                                              "dtrpiutang d JOIN piutang p ON p.nomor = d.nomor ORDER BY p.no_ref")),
              (std::vector<QString>{"P2|K1|100000.000000|2026-12-10", "P1|K2|40000.000000|2026-12-10"}));
    // Each customer is marked used, and "Pembayaran Piutang" offers the item.
    EXPECT_EQ(queryLines(db(), QStringLiteral("SELECT kode, Status FROM pelanggan ORDER BY kode")),
              (std::vector<QString>{"P1|p", "P2|p"}));
    for (const auto& [kode, nomor, sisa] :
         {std::tuple{"P2", done.receivables[0], 100000.0}, std::tuple{"P1", done.receivables[1], 40000.0}}) {
        const std::vector<OpenItem> offered = receivablesMatching(db(), QString::fromLatin1(kode), QString());
        ASSERT_EQ(offered.size(), 1u) << kode;
        EXPECT_EQ(offered.front().nomor, nomor);
        EXPECT_DOUBLE_EQ(offered.front().sisa, sisa);
    }
    // The customers' accounts are their open items.
    EXPECT_EQ(lines(done.salesJournal).at(QStringLiteral("01.1201")), 40000);
    EXPECT_EQ(lines(done.salesJournal).at(QStringLiteral("01.1202")), 100000);
    expectBooksAreTheirLines(db());
}

TEST_F(CashierImportTest, ASaleLeftOwingWithoutAKnownCustomerIsRefusedByName) {
    // A shortfall of a walk-in buyer (no code) and a credit sale of a code
    // the books do not know: both sales named, nothing written.
    cashSale("K1", "A", 100000);
    cashSale("K2", "A", 50000, 2000, QString());
    cashSale("K3", "C", 80000, 80000, QStringLiteral("P9"), QStringLiteral("Hutang"));
    db().run(QStringLiteral("UPDATE TBL_TRANSAKSI SET pelanggan = 'Umum' WHERE KD_TRANSAKSI = 'K2'"));
    expectRefused(
        QStringLiteral("Penjualan kasir yang meninggalkan piutang tanpa pelanggan yang terdaftar (kode "
                       "pelanggan \"\" tidak ditemukan): K2 (Umum, 2,000.00)"));
    expectRefused(
        QStringLiteral("Penjualan kasir yang meninggalkan piutang tanpa pelanggan yang terdaftar (kode "
                       "pelanggan \"P9\" tidak ditemukan): K3 (Pelanggan, 80,000.00)"));
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM piutang")), 0);
}

TEST_F(CashierImportTest, ASaleLeftOwingFallsDueByItsCustomersTerms) {
    // 10/12: P2 (14 days' terms) owes 100,000 on "Hutang", P1 (no terms)
    // 40,000 short of 250,000: P2's falls due on 24/12, P1's on the day.
    db().run(QStringLiteral("UPDATE pelanggan SET termin = 14 WHERE kode = 'P2'"));
    cashSale("K1", "A", 100000, 100000, QStringLiteral("P2"), QStringLiteral("Hutang"));
    cashSale("K2", "C", 250000, 40000);
    const CashierImport done = import();
    ASSERT_EQ(done.receivables.size(), 2);
    EXPECT_EQ(queryLines(db(), QStringLiteral("SELECT kode_pelanggan, no_ref, tanggal, jatuh_tempo, sisa FROM piutang "
                                              "ORDER BY no_ref")),
              (std::vector<QString>{"P2|K1|2026-12-10|2026-12-24|100000.000000",
                                    "P1|K2|2026-12-10|2026-12-10|40000.000000"}));
}

}  // namespace
}  // namespace bx::test
