/*
 * Runs saveSale on documents built from the fixture's sale, line and pay helpers, then reads back
 * what it wrote: sales header and lines, the sales and goods-cost journals, receivables, BG rows,
 * stock card rows, item stock and the per-user number counters. Success cases check the numbers
 * assigned, the amount on each account and the stock moved. Refusal and failure cases compare a
 * snapshot of those tables, counters, account totals, item stock and customer status taken before
 * and after, and check that the save lock is free again. The last cases cover a lock held by a
 * second connection, two connections saving the same number, a seeded random series of sales
 * checked against the books, and checkSale followed by saving its result.
 */
#include "core/save_lock.h"
#include "platform/format.h"
#include "platform/values.h"
#include "sale_save_fixture.h"
#include "support/agreements.h"

#include <functional>
#include <random>

using namespace bx;
using namespace bx::test;

namespace {

// Adds nothing to SaleTest; every case below uses its database and helpers.
class SaleSave : public SaleTest {};

// B01 is sold at 2,000 against an average cost of 1,500, with 1,000 on hand before the sale. The
// rest of 1,000,000 (1,500,000 - 500,000) becomes exactly one receivable.
TEST_F(SaleSave, CreditSaleWithPartPaidInCashLeavesOneReceivableForTheRest) {
    // 750 pieces at 2,000.00 = 1,500,000.00, of which 500,000.00 is paid in cash.
    SaleDocument d = sale({line(QStringLiteral("B01"), 750, QStringLiteral("PCS"), 2000)});
    pay(d, 500000);
    const SavedSale saved = saveSale(db(), d);

    // The sales journal takes the first GL number and the goods-cost journal the second, so GL
    // ends at 2 while ST and RN end at 1.
    EXPECT_EQ(saved.nomor, QStringLiteral("ST0324A10001"));
    EXPECT_FALSE(saved.renumbered);
    EXPECT_EQ(saved.journalNomor, QStringLiteral("GL0324A10001"));
    EXPECT_EQ(saved.costJournalNomor, QStringLiteral("GL0324A10002"));
    EXPECT_EQ(saved.piutangNomor, QStringLiteral("RN0324A10001"));
    EXPECT_EQ(counter(Counter::ST), 1);
    EXPECT_EQ(counter(Counter::GL), 2);
    EXPECT_EQ(counter(Counter::RN), 1);

    // From the assertions in this file: index 2 holds the amount paid, 3 the rest owed, 4 the
    // payment way's name, 5 the sale kind ("jl" here, "p" for an adjustment), 6 the adjusted sale
    // or "-", and 7 the goods cost.
    const QVariantList h = headerOf(saved.nomor);
    ASSERT_FALSE(h.isEmpty());
    EXPECT_DOUBLE_EQ(h[0].toDouble(), 1500000.0);
    EXPECT_DOUBLE_EQ(h[1].toDouble(), 1500000.0);
    EXPECT_DOUBLE_EQ(h[2].toDouble(), 500000.0);
    EXPECT_DOUBLE_EQ(h[3].toDouble(), 1000000.0);
    EXPECT_EQ(h[4].toString(), QStringLiteral("Kas"));
    EXPECT_EQ(h[5].toString(), QStringLiteral("jl"));
    EXPECT_EQ(h[6].toString(), QStringLiteral("-"));
    // 750 pieces at the average cost of 1,500 give 1,125,000, the same amount the goods-cost
    // journal posts.
    EXPECT_DOUBLE_EQ(h[7].toDouble(), 750 * 1500.0);
    EXPECT_EQ(h[8].toString(), QStringLiteral("Budi"));
    EXPECT_DOUBLE_EQ(h[9].toDouble(), 0.0);

    // The receivable's debit and rest both equal the unpaid 1,000,000 with nothing credited yet.
    // Its due date 2024-04-13 is 30 days after the sale date 2024-03-14. no_ref points back to the
    // sale, and status2 is left NULL.
    const QVariantList p = db().firstRow(
        QStringLiteral("SELECT debet, kredit, sisa, jatuh_tempo, Status, no_ref, kode_pelanggan, sales, tanggal, "
                       "keterangan, status2 FROM piutang WHERE nomor = ?"),
        {saved.piutangNomor});
    ASSERT_FALSE(p.isEmpty());
    EXPECT_DOUBLE_EQ(p[0].toDouble(), 1000000.0);
    EXPECT_DOUBLE_EQ(p[1].toDouble(), 0.0);
    EXPECT_DOUBLE_EQ(p[2].toDouble(), 1000000.0);
    EXPECT_EQ(p[3].toString(), QStringLiteral("2024-04-13"));
    EXPECT_EQ(p[4].toString(), QStringLiteral("b"));
    EXPECT_EQ(p[5].toString(), saved.nomor);
    EXPECT_EQ(p[6].toString(), QStringLiteral("C001"));
    EXPECT_EQ(p[7].toString(), QStringLiteral("Budi"));
    EXPECT_EQ(p[8].toString(), QStringLiteral("2024-03-14"));
    EXPECT_EQ(p[9].toString(), QStringLiteral("Penjualan Maret"));
    EXPECT_TRUE(p[10].isNull());
    // The detail row reverses the header's references: keterangan holds the sale number, while
    // no_ref is "-".
    const QVariantList t =
        db().firstRow(QStringLiteral("SELECT debet, no_ref, keterangan, tanggal FROM dtrpiutang WHERE nomor = ?"),
                      {saved.piutangNomor});
    ASSERT_FALSE(t.isEmpty());
    EXPECT_DOUBLE_EQ(t[0].toDouble(), 1000000.0);
    EXPECT_EQ(t[1].toString(), QStringLiteral("-"));
    EXPECT_EQ(t[2].toString(), saved.nomor);
    EXPECT_EQ(t[3].toString(), QStringLiteral("2024-03-14"));

    // Cash is debited with the 500,000 paid and the receivable with the 1,000,000 owed. Revenue is
    // credited with the whole 1,500,000, so both sides total 1,500,000.
    const auto sales = linesOf(saved.journalNomor);
    ASSERT_EQ(sales.size(), 3u);
    EXPECT_DOUBLE_EQ(sales.at(kKas).first, 500000.0);
    EXPECT_DOUBLE_EQ(sales.at(kPiutang).first, 1000000.0);
    EXPECT_DOUBLE_EQ(sales.at(kPenjualan).second, 1500000.0);
    const QVariantList jh =
        rowOf(db(), QStringLiteral("SELECT kode, no_ref, jumlah, tanggal FROM hjurnal WHERE nomor = ?"),
              {saved.journalNomor});
    EXPECT_EQ(jh[0].toString(), QStringLiteral("pj"));
    EXPECT_EQ(jh[1].toString(), saved.nomor);
    EXPECT_DOUBLE_EQ(jh[2].toDouble(), 1500000.0);
    EXPECT_EQ(jh[3].toString(), QStringLiteral("2024-03-14"));
    // The goods-cost journal (kind "hpp") debits cost of goods and credits stock with the same
    // 1,125,000.
    const auto cost = linesOf(saved.costJournalNomor);
    EXPECT_DOUBLE_EQ(cost.at(kHpp).first, 1125000.0);
    EXPECT_DOUBLE_EQ(cost.at(kPersediaan).second, 1125000.0);
    EXPECT_EQ(
        db().scalar(QStringLiteral("SELECT kode FROM hjurnal WHERE nomor = ?"), {saved.costJournalNomor}).toString(),
        QStringLiteral("hpp"));

    // B01 goes from 1,000 on hand to 250, and its running "keluar" grows by the 750 sold.
    EXPECT_DOUBLE_EQ(itemValue(QStringLiteral("B01"), QStringLiteral("jumlah_akhir")), 250.0);
    EXPECT_DOUBLE_EQ(itemValue(QStringLiteral("B01"), QStringLiteral("keluar")), 750.0);
    // The card row stores the quantity out, the selling price, the stock left after it, the sale
    // number, the customer's name, the unit and the sale date.
    const QVariantList card = rowOf(
        db(), QStringLiteral("SELECT keluar, harga, sisa, no_ref, namaP, satuan, tanggal FROM keluar_masuk2 WHERE "
                             "inv_code = 'B01'"));
    EXPECT_DOUBLE_EQ(card[0].toDouble(), 750.0);
    EXPECT_DOUBLE_EQ(card[1].toDouble(), 2000.0);
    EXPECT_DOUBLE_EQ(card[2].toDouble(), 250.0);
    EXPECT_EQ(card[3].toString(), saved.nomor);
    EXPECT_EQ(card[4].toString(), QStringLiteral("Toko Makmur"));
    EXPECT_EQ(card[5].toString(), QStringLiteral("PCS"));
    EXPECT_EQ(card[6].toString(), QStringLiteral("2024-03-14"));
    // A sale sets the customer's Status to "p".
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT Status FROM pelanggan WHERE kode = 'C001'")).toString(),
              QStringLiteral("p"));
    EXPECT_TRUE(saveLockFree(db()));
    expectRunningTotalsMatchLines(db(), kLaba);
}

// Per revenue account: B01's two lines give 10 + 5 = 15 x 2,000 = 30,000 on kPenjualan, and B02
// gives 2 x 100,000 = 200,000 on kPenjualan2. Cash takes all 260,300, so the journal has five
// lines: cash, freight, VAT and two revenue accounts.
TEST_F(SaleSave, SalePaidInFullMergesRevenuePerAccountAndWritesNoReceivable) {
    // 10 + 5 pieces of B01 (one revenue account), 2 cartons of B02 (another),
    // freight 5,000.00 and VAT 25,300.00: 230,000 + 5,000 + 25,300 = 260,300.
    SaleDocument d = sale({line(QStringLiteral("B01"), 10, QStringLiteral("PCS"), 2000),
                           line(QStringLiteral("B02"), 2, QStringLiteral("KTN"), 100000),
                           line(QStringLiteral("B01"), 5, QStringLiteral("PCS"), 2000)});
    d.biayaKirim = 5000;
    d.ppn = 25300;
    d.totals = 999;  // a stale figure of the screen: the save recomputes
    pay(d, 260300);
    const SavedSale saved = saveSale(db(), d);

    EXPECT_TRUE(saved.piutangNomor.isEmpty());
    EXPECT_DOUBLE_EQ(saved.totals, 260300.0);
    EXPECT_DOUBLE_EQ(saved.sisa, 0.0);
    EXPECT_EQ(rowCount(db(), QStringLiteral("piutang")), 0);
    EXPECT_EQ(rowCount(db(), QStringLiteral("dtrpiutang")), 0);
    EXPECT_EQ(counter(Counter::RN), 0);
    const auto sales = linesOf(saved.journalNomor);
    ASSERT_EQ(sales.size(), 5u);
    EXPECT_DOUBLE_EQ(sales.at(kKas).first, 260300.0);
    EXPECT_DOUBLE_EQ(sales.at(kBiayaKirim).second, 5000.0);
    EXPECT_DOUBLE_EQ(sales.at(kPpnKeluaran).second, 25300.0);
    EXPECT_DOUBLE_EQ(sales.at(kPenjualan).second, 30000.0);
    EXPECT_DOUBLE_EQ(sales.at(kPenjualan2).second, 200000.0);
    // The sales journal has 5 rows and the cost journal 2 rows, because the two B01 lines share
    // one cost-of-goods row and one stock row.
    EXPECT_EQ(rowCount(db(), QStringLiteral("djurnal")), 5 + 2);  // revenue and cost merged per account

    // Cost: 15 x 1,500 + 48 x 5,000 = 262,500.
    const auto cost = linesOf(saved.costJournalNomor);
    EXPECT_DOUBLE_EQ(cost.at(kHpp).first, 262500.0);
    EXPECT_DOUBLE_EQ(cost.at(kPersediaan).second, 262500.0);
    EXPECT_DOUBLE_EQ(headerOf(saved.nomor)[7].toDouble(), 262500.0);

    // Each line its own invoice line and card row; the second B01 row sees the first.
    std::vector<double> rests;
    db().eachRow(QStringLiteral("SELECT sisa FROM keluar_masuk2 WHERE inv_code = 'B01' ORDER BY id"), {},
                 [&rests](const QSqlQuery& q) { rests.push_back(q.value(0).toDouble()); });
    EXPECT_EQ(rests, (std::vector<double>{990, 985}));
    EXPECT_EQ(rowCount(db(), QStringLiteral("dpenjualan")), 3);
    // The carton unit is kept in all three unit columns. sisa starts at the quantity sold (2) with
    // nothing returned yet, and total is 2 x 100,000.
    const QVariantList l2 = rowOf(
        db(),
        QStringLiteral(
            "SELECT satuan, satuan2, satuan3, sisa, jml_kembali, harga, total FROM dpenjualan WHERE kode = 'B02'"));
    EXPECT_EQ(l2[0].toString(), QStringLiteral("KTN"));
    EXPECT_EQ(l2[1].toString(), QStringLiteral("KTN"));
    EXPECT_EQ(l2[2].toString(), QStringLiteral("KTN"));
    EXPECT_DOUBLE_EQ(l2[3].toDouble(), 2.0);
    EXPECT_DOUBLE_EQ(l2[4].toDouble(), 0.0);
    EXPECT_DOUBLE_EQ(l2[6].toDouble(), 200000.0);
    expectRunningTotalsMatchLines(db(), kLaba);
}

// February 2024's VAT settled by "Setor PPN": a sale with VAT dated in it
// changes what was filed, so the save asks first naming the month and its
// journal, and writes nothing unasked; one without VAT, or dated in the
// running month, is not asked about.
TEST_F(SaleSave, ASaleWithVatDatedInASettledVatMonthAsksFirst) {
    // This ppn_setor row records February 2024 as settled by journal GL0324A19999, which is the
    // journal the refusal text must name.
    db().exec(
        QStringLiteral("INSERT INTO ppn_setor (tahun, bulan, ke, nomor_jurnal, tanggal, keluaran, dikreditkan, "
                       "kompensasi, dikompensasikan, kurang_bayar, lebih_bayar, perkiraan_utang) VALUES "
                       "(2024, 2, 1, 'GL0324A19999', '2024-03-10', 0, 0, 0, 0, 0, 0, '02.2101')"));
    // 10 x 2,000 with 2,200 VAT, paid in full as 22,200, dated 28 February, inside the settled
    // month.
    SaleDocument d = sale({line(QStringLiteral("B01"), 10, QStringLiteral("PCS"), 2000)});
    d.tanggal = QDate(2024, 2, 28);
    d.ppn = 2200;
    pay(d, 22200);
    // Without agreement, the save throws AgreementNeeded before writing, so neither a sales header
    // nor a journal header exists afterwards.
    try {
        saveSale(db(), d);
        ADD_FAILURE() << "not asked";
    } catch (const AgreementNeeded& e) {
        EXPECT_EQ(e.text(), QStringLiteral("Penjualan ST0324A10001 mengubah PPN masa 02/2024 yang sudah disetor "
                                           "(jurnal GL0324A19999): tidak disimpan."));
    }
    EXPECT_EQ(rowCount(db(), QStringLiteral("hpenjualan")), 0);
    EXPECT_EQ(rowCount(db(), QStringLiteral("hjurnal")), 0);
    // agreeingTo runs the save while accepting what it asks and returns what was asked. Here there
    // is exactly one question, and the sale is then stored.
    EXPECT_EQ(agreeingTo([&] { saveSale(db(), d); }).size(), 1);
    EXPECT_EQ(rowCount(db(), QStringLiteral("hpenjualan")), 1);

    // Both of these sales get their own next numbers after the stored ST0324A10001. One is dated
    // in February with no VAT; the other carries VAT on sale()'s default date. Neither raises a
    // question.
    SaleDocument noVat = sale({line(QStringLiteral("B01"), 1, QStringLiteral("PCS"), 2000)});
    noVat.nomor = QStringLiteral("ST0324A10002");
    noVat.tanggal = QDate(2024, 2, 28);
    pay(noVat, 2000);
    SaleDocument running = sale({line(QStringLiteral("B01"), 1, QStringLiteral("PCS"), 2000)});
    running.nomor = QStringLiteral("ST0324A10003");
    running.ppn = 220;
    pay(running, 2220);
    EXPECT_TRUE(agreeingTo([&] { saveSale(db(), noVat); }).isEmpty());
    EXPECT_TRUE(agreeingTo([&] { saveSale(db(), running); }).isEmpty());
    EXPECT_EQ(rowCount(db(), QStringLiteral("hpenjualan")), 3);
}

TEST_F(SaleSave, PaymentWaysAndTheirStoredNames) {
    // Nothing paid with Kas on: "Hutang", no payment line.
    SaleDocument credit = sale({line(QStringLiteral("B01"), 1, QStringLiteral("PCS"), 2000)});
    // Nothing is paid here, so the header names the payment way "Hutang" and the journal has no
    // cash line.
    const SavedSale s1 = saveSale(db(), credit);
    EXPECT_EQ(headerOf(s1.nomor)[4].toString(), QStringLiteral("Hutang"));
    EXPECT_EQ(linesOf(s1.journalNomor).count(kKas), 0u);

    // A bank payment posts to this document's bank, read afresh by its code.
    SaleDocument bank = sale({line(QStringLiteral("B01"), 2, QStringLiteral("PCS"), 2000)});
    bank.nomor.clear();
    pay(bank, 4000);
    bank.payment = SalePayment::Bank;
    // Only the bank code matters: the stale name and the unknown account 09.9999 are passed in,
    // yet the debit of 4,000 lands on kBca, found from "bca".
    bank.bank = {QStringLiteral("bca"), QStringLiteral("stale name"), QStringLiteral("09.9999"), QString()};
    const SavedSale s2 = saveSale(db(), bank);
    EXPECT_EQ(headerOf(s2.nomor)[4].toString(), QStringLiteral("Bank"));
    EXPECT_DOUBLE_EQ(linesOf(s2.journalNomor).at(kBca).first, 4000.0);

    // An adjustment takes an "SA" number from the same counter and keeps the
    // adjusted sale as its reference and as the receivable line's reference.
    SaleDocument adj = sale({line(QStringLiteral("B01"), 3, QStringLiteral("PCS"), 2000)});
    // The adjustment shares the ST counter, so it takes the third number with the prefix SA. Left
    // unpaid, it creates a receivable whose detail row references the adjusted sale s1.
    adj.type = SaleType::Adjustment;
    adj.adjustedSale = s1.nomor;
    const SavedSale s3 = saveSale(db(), adj);
    EXPECT_EQ(s3.nomor, QStringLiteral("SA0324A10003"));
    EXPECT_EQ(counter(Counter::ST), 3);
    EXPECT_EQ(headerOf(s3.nomor)[5].toString(), QStringLiteral("p"));
    EXPECT_EQ(headerOf(s3.nomor)[6].toString(), s1.nomor);
    EXPECT_EQ(
        db().scalar(QStringLiteral("SELECT no_ref FROM dtrpiutang WHERE nomor = ?"), {s3.piutangNomor}).toString(),
        s1.nomor);
    expectRunningTotalsMatchLines(db(), kLaba);
}

TEST_F(SaleSave, RevenueOnTheFreightAccountJoinsTheFreightLine) {
    // Freight booked as sales revenue: the revenue of the lines is added to the
    // freight line of the same account, and the journal still balances.
    db().exec(QStringLiteral("UPDATE penghubung SET perkiraan = ? WHERE kode = 'bkj'"), {kPenjualan});
    SaleDocument d = sale({line(QStringLiteral("B01"), 10, QStringLiteral("PCS"), 2000)});
    d.biayaKirim = 3000;
    pay(d, 23000);
    const SavedSale saved = saveSale(db(), d);
    const auto sales = linesOf(saved.journalNomor);
    // Cash 23,000 against one revenue credit of 20,000 + 3,000; a second credit line for freight
    // would break this count.
    ASSERT_EQ(sales.size(), 2u);
    EXPECT_DOUBLE_EQ(sales.at(kPenjualan).second, 23000.0);
    // The 2 subtracted are the goods-cost journal's rows.
    EXPECT_EQ(rowCount(db(), QStringLiteral("djurnal")) - 2, 2);  // kas and one revenue line
    expectRunningTotalsMatchLines(db(), kLaba);
}

// A BG taken without a due date that exists ("31/02" reads as no date) or
// without one at all, or worth nothing or less, is refused by the BG step;
// the database is as before.
TEST_F(SaleSave, ABgWithoutARealDueDateOrAValueIsRefusedAndNothingIsWritten) {
    // QDate(2024, 2, 31) is an invalid date, as is a default QDate(), so both reach the same
    // due-date refusal. A BG value of 0 or below gets the value refusal.
    const struct {
        const char* name;
        QDate due;
        double nilai;
        QString expected;
    } cases[] = {
        {"31/02", QDate(2024, 2, 31), 1000000, bgDueDateRefusal()},
        {"no due date", QDate(), 1000000, bgDueDateRefusal()},
        {"a BG of 0", QDate(2024, 4, 15), 0, bgValueRefusal()},
        {"a negative BG", QDate(2024, 4, 15), -250000, bgValueRefusal()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case is otherwise a valid BG: 500 x 2,000 = 1,000,000, fully paid, confirmed, with
        // a number, a bank and a rest account. Only the due date or the value differs between
        // cases.
        SaleDocument d = sale({line(QStringLiteral("B01"), 500, QStringLiteral("PCS"), 2000)});
        pay(d, 1000000);
        d.payment = SalePayment::Bg;
        d.bg.confirmed = true;
        d.bg.noBg = QStringLiteral("CA-778812");
        d.bg.bank = QStringLiteral("BNI Semarang");
        d.bg.tglCair = c.due;
        d.bg.nilaiBg = c.nilai;
        d.bg.jumlahBayar = 1000000;
        d.bg.restPerkiraan = kKas;
        // databaseContents is taken before the save and compared afterwards, so any row left
        // behind by the refused save makes the case fail.
        const std::vector<QString> before = databaseContents(db());
        try {
            saveSale(db(), d);
            ADD_FAILURE() << "saved";
        } catch (const AppError& e) {
            EXPECT_EQ(e.text(), c.expected);
        }
        EXPECT_EQ(databaseContents(db()), before);
    }
}

// Of the 1,000,000 sold, 800,000 is paid: a BG of 600,000 plus 200,000 on the BG dialog's rest
// account kBca. The remaining 200,000 is owed. Debits 600,000 + 200,000 + 200,000 equal the
// revenue credit of 1,000,000.
TEST_F(SaleSave, BgPaymentWithARestLineAndAReceivable) {
    // 1,000,000.00 sold; 800,000.00 paid: a BG of 600,000.00 and 200,000.00 on
    // the BG dialog's rest account; 200,000.00 stays owed.
    SaleDocument d = sale({line(QStringLiteral("B01"), 500, QStringLiteral("PCS"), 2000)});
    pay(d, 800000);
    d.payment = SalePayment::Bg;
    d.bg.confirmed = true;
    d.bg.noBg = QStringLiteral("CA-778812");
    d.bg.bank = QStringLiteral("BNI Semarang");
    d.bg.tglCair = QDate(2024, 4, 30);
    d.bg.nilaiBg = 600000;
    d.bg.jumlahBayar = 800000;
    d.bg.restPerkiraan = kBca;
    d.bg.restDeskripsi = QStringLiteral("Bank BCA");
    const SavedSale saved = saveSale(db(), d);

    // The BG takes the first number of the GM counter.
    EXPECT_EQ(saved.bgNomor, QStringLiteral("GM0324A10001"));
    EXPECT_EQ(counter(Counter::GM), 1);
    EXPECT_EQ(headerOf(saved.nomor)[4].toString(), QStringLiteral("BG"));
    const QVariantList bg =
        rowOf(db(),
              QStringLiteral("SELECT jumlah, Status, no_ref, kode_pelanggan, pelanggan, no_bg, tgl_cair FROM bg WHERE "
                             "nomor = ?"),
              {saved.bgNomor});
    EXPECT_DOUBLE_EQ(bg[0].toDouble(), 600000.0);
    // The BG row stores only the BG's own 600,000, not the 800,000 paid. Its status is "mb" and it
    // references the sale, the customer and the due date.
    EXPECT_EQ(bg[1].toString(), QStringLiteral("mb"));
    EXPECT_EQ(bg[2].toString(), saved.nomor);
    EXPECT_EQ(bg[3].toString(), QStringLiteral("C001"));
    EXPECT_EQ(bg[4].toString(), QStringLiteral("Toko Makmur"));
    EXPECT_EQ(bg[5].toString(), QStringLiteral("CA-778812"));
    EXPECT_EQ(bg[6].toString(), QStringLiteral("2024-04-30"));
    const auto sales = linesOf(saved.journalNomor);
    EXPECT_DOUBLE_EQ(sales.at(kBg).first, 600000.0);
    EXPECT_DOUBLE_EQ(sales.at(kBca).first, 200000.0);
    EXPECT_DOUBLE_EQ(sales.at(kPiutang).first, 200000.0);
    EXPECT_DOUBLE_EQ(sales.at(kPenjualan).second, 1000000.0);
    EXPECT_DOUBLE_EQ(
        db().scalar(QStringLiteral("SELECT sisa FROM piutang WHERE nomor = ?"), {saved.piutangNomor}).toDouble(),
        200000.0);
    expectRunningTotalsMatchLines(db(), kLaba);
}

// An average cost of many decimals: the goods-cost journal stores each
// line's cost to the sen, the same amount on both sides. 3 x 1,234.56789 =
// 3,703.70367 -> 3,703.70.
TEST_F(SaleSave, AnAverageCostOfManyDecimalsPostsTheCostToTheSen) {
    // This replaces B01's cost of 1,500 for this case only.
    db().run(QStringLiteral("UPDATE barang SET hpp = 1234.56789 WHERE kode = 'B01'"));
    SaleDocument d = sale({line(QStringLiteral("B01"), 3, QStringLiteral("PCS"), 2000)});
    pay(d, 6000);
    const SavedSale saved = saveSale(db(), d);
    // Each cost-journal row fills one side; adding debit and credit gives that row's amount. An
    // unrounded 3,703.70367 on either side would miss the 1e-9 tolerance.
    db().eachRow(QStringLiteral("SELECT debet, kredit FROM djurnal WHERE nomor = ?"), {saved.costJournalNomor},
                 [](const QSqlQuery& q) {
                     const double amount = q.value(0).toDouble() + q.value(1).toDouble();
                     EXPECT_NEAR(amount, 3703.70, 1e-9);
                 });
    // Sales journal: cash and revenue. Cost journal: cost of goods and stock.
    EXPECT_EQ(rowCount(db(), QStringLiteral("djurnal")), 4);  // cash and revenue, cost and stock
    expectRunningTotalsMatchLines(db(), kLaba);
}

// A DUS holds 12 pieces, so 2 DUS move 24 pieces. The price per piece is 24,000 / 12 = 2,000, and
// stock goes from 1,000 to 976.
TEST_F(SaleSave, BigUnitsMoveSmallUnitsAtTheAverageCost) {
    // 2 boxes of 12 at 24,000.00 a box: 24 pieces out at 2,000.00 each, cost
    // 24 x 1,500.00 = 36,000.00.
    SaleDocument d = sale({line(QStringLiteral("B01"), 2, QStringLiteral("DUS"), 24000)});
    pay(d, 48000);
    const SavedSale saved = saveSale(db(), d);
    const QVariantList card = rowOf(db(), QStringLiteral("SELECT keluar, harga, sisa, satuan FROM keluar_masuk2"));
    EXPECT_DOUBLE_EQ(card[0].toDouble(), 24.0);
    EXPECT_DOUBLE_EQ(card[1].toDouble(), 2000.0);
    EXPECT_DOUBLE_EQ(card[2].toDouble(), 976.0);
    // The card keeps the unit as sold (DUS) while its quantities are in pieces.
    EXPECT_EQ(card[3].toString(), QStringLiteral("DUS"));
    EXPECT_DOUBLE_EQ(itemValue(QStringLiteral("B01"), QStringLiteral("jumlah_akhir")), 976.0);
    EXPECT_DOUBLE_EQ(itemValue(QStringLiteral("B01"), QStringLiteral("keluar")), 24.0);
    EXPECT_DOUBLE_EQ(saved.hpp, 36000.0);
    EXPECT_DOUBLE_EQ(linesOf(saved.costJournalNomor).at(kHpp).first, 36000.0);
    EXPECT_DOUBLE_EQ(
        db().scalar(QStringLiteral("SELECT jumlah FROM hjurnal WHERE nomor = ?"), {saved.costJournalNomor}).toDouble(),
        36000.0);
}

TEST_F(SaleSave, SellingBeyondTheWarehouseWhereAllowedTakesItBelowZero) {
    // 5 in the warehouse, 10 in the shop window, 8 sold: the card shows the
    // total stock 7 after the sale, the warehouse -3, the shop window untouched.
    writeJumlahAkhir(db(), QStringLiteral("y"));
    db().exec(QStringLiteral("UPDATE barang SET jumlah_akhir = 5, jumlah_etalase = 10 WHERE kode = 'B02'"));
    // No payment is made, so this is a credit sale of 8 packs.
    SaleDocument d = sale({line(QStringLiteral("B02"), 8, QStringLiteral("BKS"), 6000)});
    saveSale(db(), d);
    // The card's rest counts warehouse and shop window together: 5 + 10 - 8 = 7. The warehouse
    // alone goes to 5 - 8 = -3.
    EXPECT_DOUBLE_EQ(db().scalar(QStringLiteral("SELECT sisa FROM keluar_masuk2 WHERE inv_code = 'B02'")).toDouble(),
                     7.0);
    EXPECT_DOUBLE_EQ(itemValue(QStringLiteral("B02"), QStringLiteral("jumlah_akhir")), -3.0);
    EXPECT_DOUBLE_EQ(itemValue(QStringLiteral("B02"), QStringLiteral("jumlah_etalase")), 10.0);
}

TEST_F(SaleSave, ApprovedBelowCostPriceIsSavedForExactlyThatLine) {
    // With cekharga on, prices below the average cost need an approval matching the line.
    writeSetting(db(), QStringLiteral("cekharga"), QStringLiteral("y"));
    SaleLine cheap = line(QStringLiteral("B01"), 4, QStringLiteral("PCS"), 1200);
    // The approval's code and unit are given in lower case yet still match B01/PCS. Its price of
    // 1,200 and its last field of 4 equal this line's price and quantity.
    cheap.approval = PriceApproval{QStringLiteral("b01"), QStringLiteral("pcs"), 1200, QStringLiteral("Sari"), 4};
    // A big-unit price is compared with the big unit's cost (12 x 1,500 = 18,000).
    SaleDocument d = sale({cheap, line(QStringLiteral("B01"), 1, QStringLiteral("DUS"), 18000)});
    EXPECT_NO_THROW(saveSale(db(), d));
}

// The receivable was due on 2024-03-01, before the sale date, so the customer is overdue. A sale
// paid in full still goes through.
TEST_F(SaleSave, OverdueCustomerMayStillBuyWhenPayingInFull) {
    db().exec(
        QStringLiteral("INSERT INTO piutang (nomor, tanggal, kode_pelanggan, debet, sisa, jatuh_tempo, Status) "
                       "VALUES ('RN0124A10001', '2024-01-10', 'C001', 50000, 50000, '2024-03-01', 'b')"));
    SaleDocument d = sale({line(QStringLiteral("B01"), 1, QStringLiteral("PCS"), 2000)});
    pay(d, 2000);
    EXPECT_NO_THROW(saveSale(db(), d));
    // With the setting off the credit sale goes through as well.
    writeSetting(db(), QStringLiteral("jatuhtempo"), QStringLiteral("n"));
    // This unpaid sale carries the same default number as the one just saved and is saved all the
    // same.
    EXPECT_NO_THROW(saveSale(db(), sale({line(QStringLiteral("B01"), 1, QStringLiteral("PCS"), 2000)})));
}

// The sale date is 2024-03-14. The negative rest is skipped even though it is due earliest. The
// 2099 row is not due yet. Of the two overdue sales, ST0124A10003 (due 09/02/2024) is the one
// named, with its date shown as dd/MM/yyyy.
TEST_F(SaleSave, OverdueRefusalNamesTheOldestInvoiceStillOwed) {
    // Due before today: a return's credit (negative rest), a later sale and
    // the oldest sale; one not due yet does not count.
    db().exec(QStringLiteral(
        "INSERT INTO piutang (nomor, tanggal, kode_pelanggan, no_ref, debet, sisa, jatuh_tempo, Status) VALUES "
        "('RN0124A10003', '2024-01-05', 'C001', '-', -1000, -1000, '2024-01-20', 'b'), "
        "('RN0124A10002', '2024-02-01', 'C001', 'ST0224A10007', 30000, 30000, '2024-03-10', 'b'), "
        "('RN0124A10001', '2024-01-10', 'C001', 'ST0124A10003', 50000, 50000, '2024-02-09', 'b'), "
        "('RN0324A10004', '2024-03-01', 'C001', 'ST0324A10009', 9000, 9000, '2099-12-31', 'b')"));
    try {
        saveSale(db(), sale({line(QStringLiteral("B01"), 1, QStringLiteral("PCS"), 2000)}));
        ADD_FAILURE() << "saved";
    } catch (const AppError& e) {
        EXPECT_EQ(e.text(), sale_message::Overdue.arg(QStringLiteral("ST0124A10003"), QStringLiteral("09/02/2024")));
    }
}

// Everything a refused or failed save must leave as it was.
QString snapshot(Database& db) {
    // The snapshot records row counts of the eight tables a save writes, user A1's four counters,
    // the status rows, each account's debet1/kredit1/saldo1, each item's stock, keluar and Status,
    // and C001's status. It joins them into one string, so a single comparison catches a change in
    // any of them.
    QStringList parts;
    for (const char* table :
         {"hpenjualan", "dpenjualan", "hjurnal", "djurnal", "piutang", "dtrpiutang", "bg", "keluar_masuk2"})
        parts << QStringLiteral("%1=%2").arg(QLatin1String(table), QString::number(rowCount(db, QLatin1String(table))));
    db.eachRow(QStringLiteral("SELECT GL, ST, RN, GM FROM hitung WHERE user_id = 'A1'"), {},
               [&parts](const QSqlQuery& q) {
                   parts << QStringLiteral("counters=%1/%2/%3/%4")
                                .arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                                     q.value(3).toString());
               });
    db.eachRow(
        QStringLiteral("SELECT transaksi, Status FROM status ORDER BY transaksi"), {},
        [&parts](const QSqlQuery& q) { parts << q.value(0).toString() + QLatin1Char(':') + q.value(1).toString(); });
    db.eachRow(QStringLiteral("SELECT perkiraan, debet1, kredit1, saldo1 FROM coa ORDER BY perkiraan"), {},
               [&parts](const QSqlQuery& q) {
                   parts << QStringLiteral("%1:%2/%3/%4")
                                .arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                                     q.value(3).toString());
               });
    db.eachRow(QStringLiteral("SELECT kode, jumlah_akhir, keluar, Status FROM barang ORDER BY kode"), {},
               [&parts](const QSqlQuery& q) {
                   parts << QStringLiteral("%1:%2/%3/%4")
                                .arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                                     q.value(3).toString());
               });
    // COALESCE turns a NULL status into '', so a missing status and an empty one compare the same.
    parts << db.scalar(QStringLiteral("SELECT COALESCE(Status, '') FROM pelanggan WHERE kode = 'C001'")).toString();
    return parts.join(QLatin1Char(' '));
}

// The trigger aborts an insert into the stock card only for the given item, so a sale's other
// lines are not affected. PostgreSQL needs a plpgsql function plus a row trigger. The other branch
// uses SQLite's trigger syntax, where WHEN limits it to that item.
void failOnCardOf(Database& db, const QString& kode) {
    if (db.engine() == Engine::Postgres) {
        db.exec(QStringLiteral("CREATE FUNCTION bx_fail_card() RETURNS trigger AS $$ BEGIN IF NEW.inv_code = '%1' "
                               "THEN RAISE EXCEPTION 'kartu stok rusak'; END IF; RETURN NEW; END $$ "
                               "LANGUAGE plpgsql")
                    .arg(kode));
        db.exec(
            QStringLiteral("CREATE TRIGGER bx_fail_card BEFORE INSERT ON keluar_masuk2 FOR EACH ROW "
                           "EXECUTE FUNCTION bx_fail_card()"));
    } else {
        db.exec(QStringLiteral("CREATE TRIGGER bx_fail_card BEFORE INSERT ON keluar_masuk2 WHEN NEW.inv_code = '%1' "
                               "BEGIN SELECT RAISE(ABORT, 'kartu stok rusak'); END")
                    .arg(kode));
    }
}

// One refused or failed save: prepare changes the database or the document before the save. The
// error text must contain expected, and the title must equal title. Only the injected failure
// overrides the title "Pesan".
struct Refusal {
    const char* name;
    std::function<void(Database&, SaleDocument&)> prepare;
    QString expected;  // contained in the message
    QString title = QStringLiteral("Pesan");
};

TEST_F(SaleSave, RefusalsAndFailuresLeaveDatabaseCountersAndLockAsBefore) {
    const std::vector<Refusal> cases = {
        {"missing remark", [](Database&, SaleDocument& d) { d.keterangan.clear(); },
         emptyBoxText(QStringLiteral("Keterangan"))},
        {"missing reference", [](Database&, SaleDocument& d) { d.noRef.clear(); },
         emptyBoxText(QStringLiteral("No. Reff"))},
        {"no lines", [](Database&, SaleDocument& d) { d.lines.clear(); }, emptyBoxText(QStringLiteral("Kode"))},
        {"lines of no price",
         [](Database&, SaleDocument& d) {
             for (SaleLine& l : d.lines) {
                 l.harga = 0;
                 l.total = 0;
             }
         },
         emptyBoxText(QStringLiteral("Harga Satuan"))},
        {"no payment way",
         [](Database&, SaleDocument& d) {
             // A payment of 1,000 with no way chosen to pay it.
             pay(d, 1000);
             d.payment = SalePayment::None;
         },
         sale_message::NoPaymentWay},
        {"overdue customer",
         [](Database& db, SaleDocument&) {
             // Due 2024-03-15, after the sale date 2024-03-14, and yet refused as overdue.
             db.exec(
                 QStringLiteral("INSERT INTO piutang (nomor, tanggal, kode_pelanggan, debet, sisa, jatuh_tempo, "
                                "Status) VALUES ('RN0124A10001', '2024-01-10', 'C001', 50000, 50000, "
                                "'2024-03-15', 'b')"));
         },
         // The receivable has no invoice reference: it is named by its own number.
         sale_message::Overdue.arg(QStringLiteral("RN0124A10001"), QStringLiteral("15/03/2024"))},
        {"inactive item",
         [](Database&, SaleDocument& d) {
             d.lines.push_back(line(QStringLiteral("B03"), 1, QStringLiteral("PCS"), 900));
         },
         QStringLiteral("B03 pada baris 2 tidak ditemukan atau sudah tidak aktif")},
        {"unknown item", [](Database&, SaleDocument& d) { d.lines[0].kode = QStringLiteral("ZZZ"); },
         QStringLiteral("ZZZ pada baris 1 tidak ditemukan")},
        {"wrong unit", [](Database&, SaleDocument& d) { d.lines[0].satuan = QStringLiteral("KTN"); },
         QStringLiteral("Satuan KTN pada baris 1 bukan satuan barang Sabun Mandi")},
        {"unapproved below-cost price",
         [](Database& db, SaleDocument& d) {
             writeSetting(db, QStringLiteral("cekharga"), QStringLiteral("y"));
             // The approval names a price of 1,200 while the line sells at 1,000, so it does not
             // cover the line and the line stays below cost.
             SaleLine cheap = line(QStringLiteral("B01"), 4, QStringLiteral("PCS"), 1000);
             // approved at another price: not this line
             cheap.approval =
                 PriceApproval{QStringLiteral("B01"), QStringLiteral("PCS"), 1200, QStringLiteral("Sari"), 4};
             d.lines.push_back(cheap);
         },
         QStringLiteral("dibawah harga rata-rata")},
        {"stock exceeded over two lines of one item",
         [](Database&, SaleDocument& d) {
             // 300 packs + 10 cartons of 24 = 540 > 500 in the warehouse
             d.lines = {line(QStringLiteral("B02"), 300, QStringLiteral("BKS"), 6000),
                        line(QStringLiteral("B02"), 10, QStringLiteral("KTN"), 140000)};
         },
         QStringLiteral("Jumlah pengambilan melebihi stok yang tersedia!")},
        {"bank payment without a bank",
         [](Database&, SaleDocument& d) {
             pay(d, 1000);
             d.payment = SalePayment::Bank;
         },
         QStringLiteral("Bank belum dipilih !")},
        {"unconfirmed BG",
         [](Database&, SaleDocument& d) {
             // A BG payment whose data was never confirmed.
             pay(d, 1000);
             d.payment = SalePayment::Bg;
             d.bg.nilaiBg = 1000;
             d.bg.jumlahBayar = 1000;
         },
         QStringLiteral("Data BG belum diisi !")},
        {"BG confirmed for another amount",
         [](Database&, SaleDocument& d) {
             // Confirmed for 900 while 1,000 is paid, so the BG must be entered again.
             pay(d, 1000);
             d.payment = SalePayment::Bg;
             d.bg.confirmed = true;
             d.bg.nilaiBg = 900;
             d.bg.jumlahBayar = 900;
         },
         QStringLiteral("Isi ulang data BG !")},
        {"overpayment", [](Database&, SaleDocument& d) { pay(d, d.totals + 1); },
         QStringLiteral("Sisa tidak boleh negatif !")},
        {"an item's cost account a heading",
         [](Database& db, SaleDocument&) {
             // kHeading is the heading account 01.1000, which cannot take postings, as the
             // expected message shows.
             db.exec(QStringLiteral("UPDATE barang SET perkiraan_hpp = ? WHERE kode = 'B01'"), {kHeading});
         },
         QStringLiteral("Perkiraan HPP barang B01 (01.1000) bukan perkiraan detail !")},
        {"an item's revenue account gone from the chart",
         [](Database& db, SaleDocument&) {
             db.exec(QStringLiteral("UPDATE barang SET perkiraan_pendapatan = '09.9999' WHERE kode = 'B01'"));
         },
         QStringLiteral("Perkiraan pendapatan barang B01 (09.9999) tidak ditemukan !")},
        {"the cash role naming a heading",
         [](Database& db, SaleDocument& d) {
             pay(d, 1000);
             db.exec(QStringLiteral("UPDATE penghubung SET perkiraan = ? WHERE kode = 'kas'"), {kHeading});
         },
         QStringLiteral("Perkiraan Kas (01.1000) bukan perkiraan detail !")},
        {"right 51 taken away",
         [](Database& db, SaleDocument&) {
             // The flag has 59 characters of '1'. Index 50 is the 51st right, set to '0' to remove
             // only that right.
             QString flag(59, QLatin1Char('1'));
             flag[50] = QLatin1Char('0');
             db.exec(QStringLiteral("UPDATE user1 SET Flag = ? WHERE user_id = 'A1'"), {flag});
         },
         QStringLiteral("hak akses")},
        {"failure injected mid-save",
         [](Database& db, SaleDocument& d) {
             // The trigger fires only for B02, so the failure comes while the save is already
             // writing. The expected title is therefore FailureTitle, not "Pesan".
             failOnCardOf(db, QStringLiteral("B02"));
             pay(d, 1000);
             d.lines.push_back(line(QStringLiteral("B02"), 1, QStringLiteral("BKS"), 6000));
         },
         QStringLiteral("kartu stok rusak"), sale_message::FailureTitle},
    };
    for (const Refusal& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own fresh database, so one case's prepare cannot leak into the next.
        TestDb fresh;
        fresh.addUser(QStringLiteral("A1"), QStringLiteral("Andi"), QStringLiteral("x"));
        Database& db = fresh.db();
        addSmallChart(db);
        addCashBankSetup(db);
        addAccount(db, kBg, QStringLiteral("Piutang Giro"), QStringLiteral("AKTIVA"), QStringLiteral("D"));
        addAccount(db, kPiutang, QStringLiteral("Piutang Dagang"), QStringLiteral("AKTIVA"), QStringLiteral("D"));
        db.exec(QStringLiteral("INSERT INTO penghubung (kode, perkiraan, deskripsi) VALUES ('bg', ?, 'Piutang Giro')"),
                {kBg});
        addSalesSetup(db);
        // One sale already saved, so that the counters and totals are not all 0.
        saveSale(db, sale({line(QStringLiteral("B01"), 3, QStringLiteral("PCS"), 2000)}));

        SaleDocument d = sale({line(QStringLiteral("B01"), 2, QStringLiteral("PCS"), 2000)});
        // This is the number that follows the sale saved just above.
        d.nomor = QStringLiteral("ST0324A10002");
        c.prepare(db, d);
        // After prepare, total and totals are set to the sum of the lines, so cases that add or
        // change lines stay consistent. With no lines, sale()'s own totals are kept.
        if (!d.lines.empty()) {
            double total = 0;
            for (const SaleLine& l : d.lines) total += l.total;
            d.total = total;
            d.totals = total;
        }
        const QString before = snapshot(db);
        try {
            saveSale(db, d);
            ADD_FAILURE() << "saved";
        } catch (const AppError& e) {
            EXPECT_TRUE(e.text().contains(c.expected)) << e.text().toStdString();
            EXPECT_EQ(e.title(), c.title);
        }
        // The snapshot is taken after prepare and the recomputation, so it reflects only what the
        // save did.
        EXPECT_EQ(snapshot(db), before);
        EXPECT_TRUE(saveLockFree(db));
    }
}

// The second connection holds the save lock for the whole case. The save throws RuleError with the
// busy text, writes nothing, and leaves the lock held, since it is not this connection's to
// release.
TEST_F(SaleSave, ALockHeldElsewhereRefusesWithTheWarningAndLeavesItHeld) {
    std::unique_ptr<Database> other = m_db.openSecond();
    SaveLock held(*other);
    const QString before = snapshot(db());
    try {
        saveSale(db(), sale({line(QStringLiteral("B01"), 1, QStringLiteral("PCS"), 2000)}));
        ADD_FAILURE() << "saved";
    } catch (const RuleError& e) {
        EXPECT_EQ(e.text(), saveLockBusyText());
    }
    EXPECT_EQ(snapshot(db()), before);
    EXPECT_FALSE(saveLockFree(db()));
}

TEST_F(SaleSave, LargeAmountsKeepEveryJournalBalancedToTheSen) {
    writeJumlahAkhir(db(), QStringLiteral("y"));
    struct Case {
        double price;
        double paid;
        bool bg;
    };
    // Each case is priced at one piece. The paid amounts test a full payment, a part payment and
    // no payment, with or without a BG of the whole amount paid.
    for (const Case c : {Case{16777217.0, 16777217.0, true}, Case{123456789.25, 100000000.10, false},
                         Case{123456789.25, 123456789.25, true}, Case{16777217.0, 0.0, false}}) {
        SCOPED_TRACE(c.price);
        SaleDocument d = sale({line(QStringLiteral("B01"), 1, QStringLiteral("PCS"), c.price)});
        d.nomor.clear();
        pay(d, c.paid);
        if (c.bg) {
            d.payment = SalePayment::Bg;
            d.bg.confirmed = true;
            d.bg.noBg = QStringLiteral("BG-1");
            d.bg.bank = QStringLiteral("BNI");
            d.bg.tglCair = QDate(2024, 5, 1);
            d.bg.nilaiBg = c.paid;
            d.bg.jumlahBayar = c.paid;
        }
        const SavedSale saved = saveSale(db(), d);
        const auto lines = linesOf(saved.journalNomor);
        double debit = 0, credit = 0;
        for (const auto& [account, side] : lines) {
            debit += side.first;
            credit += side.second;
        }
        // Both sides of the sales journal, summed and rounded to the sen, must equal the price.
        EXPECT_EQ(roundMoney(debit), roundMoney(c.price));
        EXPECT_EQ(roundMoney(credit), roundMoney(c.price));
        if (c.bg) {
            // The BG row and the BG debit must hold the paid amount exactly, not rounded.
            EXPECT_EQ(db().scalar(QStringLiteral("SELECT jumlah FROM bg WHERE nomor = ?"), {saved.bgNomor}).toDouble(),
                      c.paid);
            EXPECT_EQ(lines.at(kBg).first, c.paid);
        }
        // Example: 123,456,789.25 - 100,000,000.10 leaves 23,456,789.15 owed in the receivable. A
        // full payment leaves no receivable to read.
        const double rest = c.price - c.paid;
        if (!moneyIsZero(rest)) {
            EXPECT_EQ(
                roundMoney(db().scalar(QStringLiteral("SELECT sisa FROM piutang WHERE nomor = ?"), {saved.piutangNomor})
                               .toDouble()),
                roundMoney(rest));
        }
    }
    expectRunningTotalsMatchLines(db(), kLaba);
}

// Both connections save a document carrying ST0324A10001. The second finds the number taken,
// stores the next one and reports renumbered.
TEST_F(SaleSave, TwoWorkstationsThatShowedTheSameNumberStoreTwoNumbers) {
    std::unique_ptr<Database> second = m_db.openSecond();
    const SaleDocument d = sale({line(QStringLiteral("B01"), 1, QStringLiteral("PCS"), 2000)});
    const SavedSale first = saveSale(db(), d);
    const SavedSale other = saveSale(*second, d);
    EXPECT_EQ(first.nomor, QStringLiteral("ST0324A10001"));
    EXPECT_FALSE(first.renumbered);
    EXPECT_EQ(other.nomor, QStringLiteral("ST0324A10002"));
    EXPECT_TRUE(other.renumbered);
    EXPECT_EQ(rowCount(db(), QStringLiteral("hpenjualan")), 2);
}

// A random series of sales (and of refused ones), then the books are replayed.
TEST_F(SaleSave, InvariantsHoldAfterARandomSeriesOfSales) {
    writeJumlahAkhir(db(), QStringLiteral("y"));
    // A second customer, so sales fall on two receivable customers.
    db().exec(QStringLiteral("INSERT INTO pelanggan (kode, nama, perkiraan, status2) VALUES ('C002', 'CV Sentosa', ?, "
                             "'a')"),
              {kPiutang});
    const std::map<QString, double> opening = stockOf(db());

    // The fixed seed makes the 40 sales the same on every run.
    std::mt19937 random(20240315);
    auto pick = [&random](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };
    int saved = 0, refused = 0;
    for (int i = 0; i < 40; ++i) {
        std::vector<SaleLine> lines;
        // Each sale has 1 to 4 lines. Each line is B01 or B02, with a one-in-three chance of the
        // big unit (DUS or KTN), a quantity of 1 to 20, and a price with 0 to 99 cents added to
        // the unit's base price.
        const int count = 1 + pick(4);
        for (int k = 0; k < count; ++k) {
            const bool b01 = pick(2) == 0;
            const bool big = pick(3) == 0;
            const double qty = 1 + pick(20);
            const double cents = pick(100) / 100.0;
            const double price = b01 ? (big ? 24000 : 2000) : (big ? 140000 : 6000);
            lines.push_back(line(b01 ? QStringLiteral("B01") : QStringLiteral("B02"), qty,
                                 b01 ? (big ? QStringLiteral("DUS") : QStringLiteral("PCS"))
                                     : (big ? QStringLiteral("KTN") : QStringLiteral("BKS")),
                                 price + cents));
        }
        SaleDocument d = sale(lines);
        d.nomor.clear();
        if (pick(2) == 0) d.kodePelanggan = QStringLiteral("C002");
        d.biayaKirim = pick(3) == 0 ? 1500.5 : 0;
        // When VAT is charged, it is 11% of the lines' total, rounded to the sen. totals then adds
        // freight and VAT.
        d.ppn = pick(2) == 0 ? roundMoney(d.total * 0.11) : 0;
        d.totals = d.total + d.biayaKirim + d.ppn;
        // One choice in six each: full payment, a third, nothing, half by bank, half by BG, or
        // overpayment by 10, which the save refuses.
        switch (pick(6)) {
            case 0: pay(d, d.totals); break;
            case 1: pay(d, roundMoney(d.totals / 3)); break;
            case 2: pay(d, 0); break;
            case 3:
                pay(d, roundMoney(d.totals / 2));
                d.payment = SalePayment::Bank;
                d.bank.kode = QStringLiteral("MDR");
                break;
            case 4:
                pay(d, roundMoney(d.totals / 2));
                d.payment = SalePayment::Bg;
                d.bg.confirmed = true;
                d.bg.noBg = QStringLiteral("BG-%1").arg(i);
                d.bg.bank = QStringLiteral("BRI");
                d.bg.tglCair = QDate(2024, 4, 1);
                d.bg.jumlahBayar = d.tjumlah;
                // The BG is either the whole amount paid or 100 less; the difference goes to the
                // rest account kKas.
                d.bg.nilaiBg = pick(2) == 0 ? d.tjumlah : roundMoney(d.tjumlah - 100);
                d.bg.restPerkiraan = kKas;
                break;
            default: pay(d, d.totals + 10); break;  // overpaid: refused
        }
        try {
            saveSale(db(), d);
            ++saved;
        } catch (const ValidationError&) {
            ++refused;
        }
    }
    // More than 20 saves and at least one refusal, so the books are replayed over a real mix of
    // both.
    ASSERT_GT(saved, 20);
    ASSERT_GT(refused, 0);

    // The opening stock taken before the series is the base the stored sales are replayed from.
    expectSalesBooksAgree(db(), opening);
    EXPECT_TRUE(saveLockFree(db()));
}

}  // namespace

// The screen checks a sale and then saves what it checked: the checks made
// before the lock run once (the save costs exactly what a save alone costs),
// and what another workstation changes between the two is still caught under
// the lock, with nothing written.
TEST_F(SaleSave, ACheckedSaleSavesWithOnePassOfChecksAndIsCheckedAgainUnderTheLock) {
    writeJumlahAkhir(db(), QStringLiteral("n"));  // no selling beyond the warehouse stock
    const SaleDocument d = sale({line(QStringLiteral("B01"), 400, QStringLiteral("PCS"), 2000)});

    quint64 before = db().statementsRun();
    saveSale(db(), d);
    // This first save of 400 leaves 600 of B01's 1,000.
    const quint64 alone = db().statementsRun() - before;

    before = db().statementsRun();
    const SaleCheck checked = checkSale(db(), d);
    const SavedSale saved = saveSale(db(), checked);
    EXPECT_EQ(db().statementsRun() - before, alone);
    EXPECT_EQ(saved.nomor, QStringLiteral("ST0324A10002"));
    // The checked save moved another 400: 600 - 400 = 200.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT jumlah_akhir FROM barang WHERE kode = 'B01'")).toDouble(), 200.0);

    // Checked against 1,000 pieces; another workstation leaves 100 before the save.
    db().run(QStringLiteral("UPDATE barang SET jumlah_akhir = 1000 WHERE kode = 'B01'"));
    const SaleCheck second = checkSale(db(), d);
    std::unique_ptr<Database> other = m_db.openSecond();
    // The second connection leaves 100 after the check, so the 400 checked against 1,000 no longer
    // fit. With the setting "n", the save under the lock throws and writes nothing.
    other->run(QStringLiteral("UPDATE barang SET jumlah_akhir = 100 WHERE kode = 'B01'"));
    const QString unchanged = snapshot(db());
    EXPECT_THROW(saveSale(db(), second), AppError);
    EXPECT_EQ(snapshot(db()), unchanged);
    EXPECT_TRUE(saveLockFree(db()));
}
