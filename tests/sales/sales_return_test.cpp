/*
 * Tests for saving sales returns, each run on the SalesReturnSave fixture's database. Each test
 * builds a return document in one of two ways: as a free return with no sale, or from a saved sale
 * through namedReturn. It then sets how the value goes back and calls saveSalesReturn. Finally it
 * reads back every book the save wrote: return header and lines, stock card and item stock, value
 * and cost journals, cash, bank and BG rows, receivables and receipts, and the sale lines'
 * returned counts. Some tests call the calculation functions directly (applyReturn, salePriceIn,
 * returnCaraBayar, proposedReturnCharges). Two tests check migrations that correct rows already
 * stored. The asserted numbers assume B01 is counted 12 PCS to a DUS at a cost of 1,500.00 a PCS,
 * with 1,000 PCS in the warehouse.
 */
#include "core/migrations.h"
#include "core/save_lock.h"
#include "ledger/journal.h"
#include "platform/format.h"
#include "sales_return_save_fixture.h"
#include "support/agreements.h"
#include "tax/ppn_export.h"

#include <algorithm>
#include <functional>
#include <random>
#include <set>

using namespace bx;
using namespace bx::test;

namespace {

// A free return (no sale named) with a full cash refund. Every book it touches is checked: the
// numbers and counters, the stock card, the item's counts, the header and line, both journals and
// the cash voucher. Receivables must stay empty.
TEST_F(SalesReturnSave, FreeReturnOfBigUnitsGoesBackIntoTheWarehouseAndIsRefundedInCash) {
    // 5 in the warehouse and 10 in the shop window; 2 DUS of 12 come back at
    // 24,000.00 each = 48,000.00, all paid back in cash.
    db().exec(QStringLiteral("UPDATE barang SET jumlah_akhir = 5, jumlah_etalase = 10, masuk = 0 WHERE kode = 'B01'"));
    // returnLine is used here with item, quantity, unit and price per that unit; the named-sale
    // tests below also pass a sale line id.
    const SalesReturnDocument d = freeReturn({returnLine(QStringLiteral("B01"), 2, QStringLiteral("DUS"), 24000)});
    const SavedSalesReturn saved = saveSalesReturn(db(), d);

    // Each number is the first of its series. The return posts two journals with consecutive
    // numbers: the value journal first, the cost journal second.
    EXPECT_EQ(saved.nomor, QStringLiteral("SR0324A10001"));
    EXPECT_EQ(saved.journalNomor, QStringLiteral("GL0324A10001"));
    EXPECT_EQ(saved.costJournalNomor, QStringLiteral("GL0324A10002"));
    EXPECT_EQ(saved.voucherNomor, QStringLiteral("KK0324A10001"));
    // SR and KM each move by one. RY stays at zero because nothing is cut from a receivable;
    // RefundWay's first case shows RY moving when one is.
    EXPECT_EQ(counter(Counter::SR), 1);
    EXPECT_EQ(counter(Counter::KM), 1);
    EXPECT_EQ(counter(Counter::RY), 0);

    const QVariantList c = card(saved.nomor, QStringLiteral("B01"));
    ASSERT_FALSE(c.isEmpty());
    // Card quantities are in small units: 2 DUS x 12 = 24 in, nothing out, and the price 24,000.00
    // / 12 = 2,000.00 per PCS.
    EXPECT_DOUBLE_EQ(c[0].toDouble(), 24);
    EXPECT_DOUBLE_EQ(c[1].toDouble(), 0);
    EXPECT_DOUBLE_EQ(c[2].toDouble(), 2000);  // per small unit
    EXPECT_DOUBLE_EQ(c[3].toDouble(), 39);    // 5 + 10 + 24
    // Only the warehouse count takes the goods: 5 + 24 = 29. The shop window stays at 10 and masuk
    // records the 24.
    EXPECT_DOUBLE_EQ(itemValue(QStringLiteral("B01"), QStringLiteral("jumlah_akhir")), 29);
    EXPECT_DOUBLE_EQ(itemValue(QStringLiteral("B01"), QStringLiteral("jumlah_etalase")), 10);
    EXPECT_DOUBLE_EQ(itemValue(QStringLiteral("B01"), QStringLiteral("masuk")), 24);

    const QVariantList h = returnHeader(saved.nomor);
    // Header columns read here: "-" as the sale number of a free return, the refund way, the
    // lines' value and the grand total. The last two are equal because there is no freight or VAT.
    EXPECT_EQ(h[0].toString(), QStringLiteral("-"));
    EXPECT_EQ(h[1].toString(), QStringLiteral("Kas"));
    EXPECT_DOUBLE_EQ(h[2].toDouble(), 48000);
    EXPECT_DOUBLE_EQ(h[5].toDouble(), 48000);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT Status FROM pelanggan WHERE kode = 'C001'")).toString(),
              QStringLiteral("p"));
    const QVariantList r = rowOf(
        db(), QStringLiteral("SELECT kode, jumlah, satuan, harga, total, id_dpenjualan FROM drjual WHERE nomor = ?"),
        {saved.nomor});
    EXPECT_EQ(r[0].toString(), QStringLiteral("B01"));
    EXPECT_DOUBLE_EQ(r[1].toDouble(), 2);
    EXPECT_EQ(r[2].toString(), QStringLiteral("DUS"));
    EXPECT_DOUBLE_EQ(r[3].toDouble(), 24000);
    EXPECT_DOUBLE_EQ(r[4].toDouble(), 48000);
    EXPECT_TRUE(r[5].isNull());  // a free return takes back no sale line

    // Revenue taken back against cash; the goods back at 24 x 1,500.00.
    using Side = std::pair<double, double>;
    // linesOf maps each account to a (debit, credit) pair. The value journal debits revenue and
    // credits cash by 48,000.00; the cost journal moves 24 x 1,500.00 = 36,000.00 from cost of
    // sales back to stock.
    EXPECT_EQ(linesOf(saved.journalNomor), (std::map<QString, Side>{{kPenjualan, {48000, 0}}, {kKas, {0, 48000}}}));
    EXPECT_EQ(linesOf(saved.costJournalNomor),
              (std::map<QString, Side>{{kPersediaan, {36000, 0}}, {kHpp, {0, 36000}}}));
    EXPECT_DOUBLE_EQ(saved.hpp, 36000);
    // hjurnal's jumlah holds each journal's own total, so the two journals are summed separately.
    EXPECT_DOUBLE_EQ(sumOf(QStringLiteral("SELECT jumlah FROM hjurnal WHERE nomor = ?"), {saved.journalNomor}), 48000);
    // The cost journal's total is the cost, not the return's value.
    EXPECT_DOUBLE_EQ(sumOf(QStringLiteral("SELECT jumlah FROM hjurnal WHERE nomor = ?"), {saved.costJournalNomor}),
                     36000);
    // The value journal is filed under kode "pj".
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT kode FROM hjurnal WHERE nomor = ?"), {saved.journalNomor}).toString(),
              QStringLiteral("pj"));

    // The cash book shows the refund as money out, the customer on its line.
    const QVariantList k =
        rowOf(db(), QStringLiteral("SELECT no_ref, debet, kredit, tipe, perkiraan FROM hkasbank WHERE nomor = ?"),
              {saved.voucherNomor});
    // The cash book header points back to the return through no_ref and records money out (tipe
    // "o") on the cash account.
    EXPECT_EQ(k[0].toString(), saved.nomor);
    EXPECT_DOUBLE_EQ(k[1].toDouble(), 0);
    EXPECT_DOUBLE_EQ(k[2].toDouble(), 48000);
    EXPECT_EQ(k[3].toString(), QStringLiteral("o"));
    EXPECT_EQ(k[4].toString(), kKas);
    const QVariantList kl = rowOf(db(), QStringLiteral("SELECT perkiraan, debet, kredit FROM dkasbank WHERE nomor = ?"),
                                  {saved.voucherNomor});
    // The voucher's single detail line is on the receivable account, with the refund as its debit.
    EXPECT_EQ(kl[0].toString(), kPiutang);
    EXPECT_DOUBLE_EQ(kl[1].toDouble(), 48000);
    // The voucher posts no journal of its own: the refund is in the return's.
    EXPECT_EQ(rowCount(db(), QStringLiteral("hjurnal")), 2);
    EXPECT_EQ(rowCount(db(), QStringLiteral("piutang")), 0);
    EXPECT_EQ(rowCount(db(), QStringLiteral("bpiutang")), 0);
    // Once saveSalesReturn has returned, the save lock must be free again.
    EXPECT_TRUE(saveLockFree(db()));
}

// applyReturn is checked on its own against a table of sale-line states before and after one
// return, with no database involved.
TEST_F(SalesReturnSave, ReturnedQuantityOnTheSaleLineFollowsTheUnitsItIsCountedIn) {
    // konversi 12 throughout; hand-computed from the sale line's rules. The
    // price stays per unit as sold (24,000.00 a DUS, 2,000.00 a PCS) whatever
    // unit the returns are counted in.
    struct Case {
        const char* name;
        // A SaleLineReturn is written as jumlah, soldBig, jmlKembali, kembaliBig, sisa, sisaBig,
        // harga; the checks below read the fields in that order.
        SaleLineReturn before;
        // big: the new return is counted in the big unit. q is how many of that unit come back.
        bool big;
        double q;
        SaleLineReturn after;
    };
    // The rules these cases show: counts stay in big units only while every return is in big
    // units. The first small-unit return turns both the returned and the remaining counts into
    // small units (x 12). A big-unit return on a line already counted small adds q x 12. For
    // example, 2 DUS back and 8 left, then 6 PCS: 24 + 6 = 30 back and 96 - 6 = 90 left. Sold
    // small, returned big: 4 + 2 x 12 = 28 back and 96 - 24 = 72 left.
    const std::vector<Case> cases = {
        {"sold small, returned small",
         {10, false, 2, false, 8, false, 2000},
         false,
         3,
         {10, false, 5, false, 5, false, 2000}},
        {"sold big, first return small",
         {10, true, 0, true, 10, true, 24000},
         false,
         5,
         {10, true, 5, false, 115, false, 24000}},
        {"sold big, returns already in small",
         {10, true, 5, false, 115, false, 24000},
         false,
         7,
         {10, true, 12, false, 108, false, 24000}},
        {"sold big, returns so far in big, now small",
         {10, true, 2, true, 8, true, 24000},
         false,
         6,
         {10, true, 30, false, 90, false, 24000}},
        {"sold big, first return big",
         {10, true, 0, true, 10, true, 24000},
         true,
         3,
         {10, true, 3, true, 7, true, 24000}},
        {"sold big, returns in big", {10, true, 3, true, 7, true, 24000}, true, 2, {10, true, 5, true, 5, true, 24000}},
        {"sold big, returns in small, now big",
         {10, true, 30, false, 90, false, 24000},
         true,
         2,
         {10, true, 54, false, 66, false, 24000}},
        {"sold small, returned big",
         {100, false, 4, false, 96, false, 2000},
         true,
         2,
         {100, false, 28, false, 72, false, 2000}},
    };
    for (const Case& c : cases) {
        // SCOPED_TRACE adds the case name to any failure raised in this pass of the loop.
        SCOPED_TRACE(c.name);
        // The last argument is the number of small units in a big unit.
        const SaleLineReturn got = applyReturn(c.before, c.big, c.q, 12);
        EXPECT_DOUBLE_EQ(got.jumlah, c.after.jumlah);
        EXPECT_EQ(got.soldBig, c.after.soldBig);
        EXPECT_DOUBLE_EQ(got.jmlKembali, c.after.jmlKembali);
        EXPECT_EQ(got.kembaliBig, c.after.kembaliBig);
        EXPECT_DOUBLE_EQ(got.sisa, c.after.sisa);
        EXPECT_EQ(got.sisaBig, c.after.sisaBig);
        EXPECT_DOUBLE_EQ(got.harga, c.after.harga);
    }
    // A line whose counts moved to small units keeps its price as sold; in
    // the small unit it is 24,000.00 / 12 = 2,000.00.
    SaleLineReturn line{10, true, 0, true, 10, true, 24000};
    line = applyReturn(line, false, 1, 12);
    line = applyReturn(line, false, 1, 12);
    EXPECT_DOUBLE_EQ(line.harga, 24000);
    EXPECT_DOUBLE_EQ(line.sisa, 118);
    // salePriceIn restates the price as sold in the unit asked for. It divides by 12 going from
    // big to small and multiplies going from small to big: 2,000.00 x 12 = 24,000.00.
    EXPECT_DOUBLE_EQ(salePriceIn(line, false, 12), 2000);
    EXPECT_DOUBLE_EQ(salePriceIn(line, true, 12), 24000);
    EXPECT_DOUBLE_EQ(salePriceIn({100, false, 0, false, 100, false, 2000}, true, 12), 24000);
    // remainingSmall gives what is left in small units whatever the line is counted in: 7 DUS x 12
    // = 84.
    EXPECT_DOUBLE_EQ(remainingSmall({10, true, 3, true, 7, true, 24000}, 12), 84);
}

// A named sale with two lines of the same item is returned in two saves, with refused saves in
// between. This checks per-line bookkeeping, what the pick offers, and the limits the save
// enforces.
TEST_F(SalesReturnSave, NamedSaleReturnedTwiceOffersOnlyWhatIsLeft) {
    // 10 DUS of B01 at 24,000.00, 6 BKS of B02 at 6,000.00 and 3 PCS of B01
    // at 2,000.00 on a line of its own; freight 5,000.00, VAT 10,000.00.
    SaleDocument s = sale({line(QStringLiteral("B01"), 10, QStringLiteral("DUS"), 24000),
                           line(QStringLiteral("B02"), 6, QStringLiteral("BKS"), 6000),
                           line(QStringLiteral("B01"), 3, QStringLiteral("PCS"), 2000)});
    s.biayaKirim = 5000;
    s.ppn = 10000;
    // Goods come to 240,000.00 + 36,000.00 + 6,000.00 = 282,000.00, or 297,000.00 with freight and
    // VAT, as the first pick reports.
    const QString sale1 = saveSale(db(), s).nomor;
    const std::vector<SaleLineState> sold = saleLines(sale1);
    ASSERT_EQ(sold.size(), 3u);

    // saleReturnPick gives the sale's customer, its lines with what is still returnable, and the
    // amounts. Before any return it offers the whole sale.
    const std::optional<SaleReturnPick> first = saleReturnPick(db(), sale1);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->kodePelanggan, QStringLiteral("C001"));
    ASSERT_EQ(first->lines.size(), 3u);
    EXPECT_EQ(first->lines[0].saleLineId, sold[0].id);
    EXPECT_DOUBLE_EQ(first->lines[0].jumlah, 10);
    EXPECT_DOUBLE_EQ(first->total, 240000 + 36000 + 6000);
    EXPECT_DOUBLE_EQ(first->totals, 282000 + 5000 + 10000);

    // First return: 2 DUS of the first line and 1 PCS of the third, the
    // freight and VAT of the sale, refunded in cash. The whole VAT is more
    // than the goods' share (10,000.00 x 50,000.00 / 282,000.00 = 1,773.05):
    // saved once the clerk agreed to the question naming both.
    SalesReturnDocument r1 = namedReturn(sale1);
    r1.lines = {returnLine(QStringLiteral("B01"), 2, QStringLiteral("DUS"), 24000, sold[0].id),
                returnLine(QStringLiteral("B01"), 1, QStringLiteral("PCS"), 2000, sold[2].id)};
    // returnGrandTotal adds the lines, freight and VAT: 48,000.00 + 2,000.00 + 5,000.00 +
    // 10,000.00 = 65,000.00, all refunded in cash.
    refundCash(r1, returnGrandTotal(r1));
    EXPECT_DOUBLE_EQ(r1.tjumlah, 48000 + 2000 + 5000 + 10000);
    const double stockBefore = itemValue(QStringLiteral("B01"), QStringLiteral("jumlah_akhir")) +
                               itemValue(QStringLiteral("B01"), QStringLiteral("jumlah_etalase"));
    SavedSalesReturn saved1;
    // agreeingTo runs the save while agreeing to each question and returns the questions' texts.
    // Exactly one is asked, naming both the whole VAT and the goods' share.
    const QStringList asked = agreeingTo([&] { saved1 = saveSalesReturn(db(), r1); });
    ASSERT_EQ(asked.size(), 1);
    EXPECT_TRUE(asked[0].contains(QStringLiteral("10,000.00")) && asked[0].contains(QStringLiteral("1,773.05")))
        << asked[0].toStdString();
    // For a named return the header's first column holds the sale's number.
    EXPECT_EQ(returnHeader(saved1.nomor)[0].toString(), sale1);

    // One card row per row in row order, the stock running on: 2 DUS x 12 =
    // 24 in, then 1 PCS in (stock before + 24, + 25).
    std::vector<std::pair<double, double>> rows;  // masuk, sisa
    // Rows are read in id order, so they appear in the order the save wrote them.
    db().eachRow(QStringLiteral("SELECT masuk, sisa FROM keluar_masuk2 WHERE no_ref = ? AND inv_code = 'B01' "
                                "ORDER BY id"),
                 {saved1.nomor},
                 [&rows](const QSqlQuery& q) { rows.emplace_back(q.value(0).toDouble(), q.value(1).toDouble()); });
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_DOUBLE_EQ(rows[0].first, 24);
    EXPECT_DOUBLE_EQ(rows[0].second, stockBefore + 24);
    EXPECT_DOUBLE_EQ(rows[1].first, 1);
    EXPECT_DOUBLE_EQ(rows[1].second, stockBefore + 25);

    // Each return line keeps the sale line it takes back.
    std::vector<qint64> kept;
    // The sale line id each return line stored, read in the return lines' ID order.
    db().eachRow(QStringLiteral("SELECT id_dpenjualan FROM drjual WHERE nomor = ? ORDER BY ID"), {saved1.nomor},
                 [&kept](const QSqlQuery& q) { kept.push_back(q.value(0).toLongLong()); });
    EXPECT_EQ(kept, (std::vector<qint64>{sold[0].id, sold[2].id}));

    // Each row updated its own line: two rows of one item never share one.
    std::vector<SaleLineState> after = saleLines(sale1);
    ASSERT_GE(after.size(), 3u);
    EXPECT_DOUBLE_EQ(after[0].jmlKembali, 2);
    EXPECT_DOUBLE_EQ(after[0].sisa, 8);
    EXPECT_EQ(after[0].satuan3, QStringLiteral("DUS"));
    EXPECT_DOUBLE_EQ(after[1].jmlKembali, 0);
    EXPECT_DOUBLE_EQ(after[2].jmlKembali, 1);
    EXPECT_DOUBLE_EQ(after[2].sisa, 2);

    // The second pick offers what is left; freight and VAT were taken back.
    const std::optional<SaleReturnPick> second = saleReturnPick(db(), sale1);
    ASSERT_TRUE(second);
    ASSERT_EQ(second->lines.size(), 3u);
    EXPECT_DOUBLE_EQ(second->lines[0].jumlah, 8);
    EXPECT_DOUBLE_EQ(second->lines[2].jumlah, 2);
    EXPECT_DOUBLE_EQ(second->biayaKirim, 0);
    EXPECT_DOUBLE_EQ(second->ppn, 0);
    EXPECT_DOUBLE_EQ(second->total, 8 * 24000 + 36000 + 2 * 2000);
    EXPECT_DOUBLE_EQ(second->totals, second->total);

    // Refused: a row above what is left (8 DUS = 96 PCS; 97 asked), and an
    // item that is not on the sale. Nothing is written.
    const QString before = QString::number(rowCount(db(), QStringLiteral("hrjual")));
    SalesReturnDocument tooMuch = namedReturn(sale1);
    // Counted in PCS against the DUS line: 97 > 8 x 12 = 96.
    tooMuch.lines = {returnLine(QStringLiteral("B01"), 97, QStringLiteral("PCS"), 2000, sold[0].id)};
    refundCash(tooMuch, returnGrandTotal(tooMuch));
    try {
        saveSalesReturn(db(), tooMuch);
        ADD_FAILURE() << "saved";
    } catch (const ValidationError& e) {
        // The refusal is recognised by a fixed phrase in the error text.
        EXPECT_TRUE(e.text().contains(QStringLiteral("melebihi sisa yang bisa diretur"))) << e.text().toStdString();
    }
    // Two rows on one line count together: 5 DUS + 40 PCS = 100 PCS > 96.
    tooMuch.lines = {returnLine(QStringLiteral("B01"), 5, QStringLiteral("DUS"), 24000, sold[0].id),
                     returnLine(QStringLiteral("B01"), 40, QStringLiteral("PCS"), 2000, sold[0].id)};
    refundCash(tooMuch, returnGrandTotal(tooMuch));
    // The limit applies per sale line, over all rows that name the same line.
    EXPECT_THROW(saveSalesReturn(db(), tooMuch), ValidationError);
    SalesReturnDocument foreign = namedReturn(sale1);
    // No sale line id is given, and B03 is not on the sale at all.
    foreign.lines = {returnLine(QStringLiteral("B03"), 1, QStringLiteral("PCS"), 900)};
    refundCash(foreign, returnGrandTotal(foreign));
    try {
        saveSalesReturn(db(), foreign);
        ADD_FAILURE() << "saved";
    } catch (const ValidationError& e) {
        EXPECT_TRUE(e.text().contains(QStringLiteral("tidak ada pada transaksi penjualan"))) << e.text().toStdString();
    }
    // A line of another sale is not this sale's line.
    const QString sale2 = saveSale(db(), sale({line(QStringLiteral("B02"), 1, QStringLiteral("BKS"), 6000)})).nomor;
    // The id belongs to sale2's line. The check is by line within this sale, not just by item,
    // since B02 is on both sales.
    foreign.lines = {returnLine(QStringLiteral("B02"), 1, QStringLiteral("BKS"), 6000, saleLines(sale2)[0].id)};
    refundCash(foreign, returnGrandTotal(foreign));
    EXPECT_THROW(saveSalesReturn(db(), foreign), ValidationError);
    // None of the refused saves wrote a header.
    EXPECT_EQ(QString::number(rowCount(db(), QStringLiteral("hrjual"))), before);

    // Second return: 12 PCS of the first line moves it to small units.
    SalesReturnDocument r2 = namedReturn(sale1);
    r2.lines = {returnLine(QStringLiteral("B01"), 12, QStringLiteral("PCS"), 2000, sold[0].id)};
    // 12 x 2,000.00 = 24,000.00, with no freight or VAT left to take back.
    refundCash(r2, 24000);
    saveSalesReturn(db(), r2);
    after = saleLines(sale1);
    // Returning in PCS converts the earlier 2 DUS: 2 x 12 + 12 = 36 back and 96 - 12 = 84 left,
    // both in PCS. The stored price is still per DUS.
    EXPECT_DOUBLE_EQ(after[0].jmlKembali, 36);  // 2 DUS + 12 PCS
    EXPECT_EQ(after[0].satuan2, QStringLiteral("PCS"));
    EXPECT_DOUBLE_EQ(after[0].sisa, 84);
    EXPECT_EQ(after[0].satuan3, QStringLiteral("PCS"));
    EXPECT_DOUBLE_EQ(after[0].harga, 24000);  // as sold, per DUS
    // For a line now counted in PCS the pick restates the price per PCS: 84 x 2,000.00 =
    // 168,000.00.
    const std::optional<SaleReturnPick> third = saleReturnPick(db(), sale1);
    ASSERT_TRUE(third);
    ASSERT_FALSE(third->lines.empty());
    EXPECT_DOUBLE_EQ(third->lines[0].jumlah, 84);
    EXPECT_EQ(third->lines[0].satuan, QStringLiteral("PCS"));
    EXPECT_DOUBLE_EQ(third->lines[0].harga, 2000);  // 24,000.00 / 12
    EXPECT_DOUBLE_EQ(third->lines[0].total, 168000);

    // The warehouse got back 24 + 1 + 12 PCS of B01.
    EXPECT_DOUBLE_EQ(itemValue(QStringLiteral("B01"), QStringLiteral("jumlah_akhir")), 1000 - 123 + 37);
}

// Every case returns 5 BKS of B02 at 6,000.00 = 30,000.00 (freight 0, VAT 0)
// from C001, who owes 50,000.00 on an open receivable.
class RefundWay : public SalesReturnSave, public ::testing::WithParamInterface<int> {
public:
    // Each case has a name, a prepare step that sets refund and rest on the shared document, and a
    // verify step that reads the books back through the fixture.
    struct Case {
        const char* name;
        std::function<void(SalesReturnDocument&, const QString& receivable)> prepare;
        std::function<void(RefundWay&, const SavedSalesReturn&, const QString& receivable)> verify;
    };
    // The table is built once in a function-local static, so the test body and the instantiation
    // below read the same vector and the same size.
    static const std::vector<Case>& cases() {
        static const std::vector<Case> all = {
            {"part refund in cash, the rest cut from the receivable",
             [](SalesReturnDocument& d, const QString& receivable) {
                 // 30,000.00 comes back: 10,000.00 is paid out in cash and 20,000.00 is cut from
                 // the 50,000.00 receivable. That leaves 30,000.00 open with status "b".
                 refundCash(d, 10000);
                 d.rest = ReturnRest::Cut;
                 d.piutangNomor = receivable;
             },
             [](RefundWay& t, const SavedSalesReturn& s, const QString& receivable) {
                 EXPECT_EQ(s.caraBayar, QStringLiteral("Kas"));
                 // Cutting the receivable writes a receipt in the RY series.
                 EXPECT_EQ(s.receiptNomor, QStringLiteral("RY0324A10001"));
                 EXPECT_EQ(t.counter(Counter::RY), 1);
                 const QVariantList p = rowOf(
                     t.db(), QStringLiteral("SELECT kredit, sisa, Status FROM piutang WHERE nomor = ?"), {receivable});
                 EXPECT_DOUBLE_EQ(p[0].toDouble(), 20000);
                 EXPECT_DOUBLE_EQ(p[1].toDouble(), 30000);
                 EXPECT_EQ(p[2].toString(), QStringLiteral("b"));
                 // The receipt records the 20,000.00 cut; the voucher the 10,000.00 paid out.
                 const QVariantList b =
                     rowOf(t.db(),
                           QStringLiteral(
                               "SELECT jumlah, cara_bayar, keterangan, kode_pelanggan FROM bpiutang WHERE nomor = ?"),
                           {s.receiptNomor});
                 EXPECT_DOUBLE_EQ(b[0].toDouble(), 20000);
                 EXPECT_EQ(b[1].toString(), QStringLiteral("Kas"));
                 // The receipt's keterangan is "retur- " followed by the return's number.
                 EXPECT_EQ(b[2].toString(), QStringLiteral("retur- ") + s.nomor);
                 const QVariantList db =
                     rowOf(t.db(),
                           QStringLiteral("SELECT no_ref, keterangan, jumlah, sebelumnya, sisa, tanggal_st, tanggal_ry "
                                          "FROM dbpiutang WHERE nomor = ?"),
                           {s.receiptNomor});
                 // The receipt line carries the receivable's state: 50,000.00 before, 20,000.00
                 // paid, 30,000.00 after.
                 EXPECT_EQ(db[0].toString(), QStringLiteral("ST0324A10001"));  // the receivable's source
                 EXPECT_DOUBLE_EQ(db[2].toDouble(), 20000);
                 EXPECT_DOUBLE_EQ(db[3].toDouble(), 50000);
                 EXPECT_DOUBLE_EQ(db[4].toDouble(), 30000);
                 EXPECT_EQ(db[5].toString(), QStringLiteral("2024-03-14"));
                 EXPECT_EQ(db[6].toString(), QStringLiteral("2024-03-20"));
                 EXPECT_DOUBLE_EQ(
                     t.sumOf(QStringLiteral("SELECT kredit FROM hkasbank WHERE nomor = ?"), {s.voucherNomor}), 10000);
                 EXPECT_DOUBLE_EQ(
                     t.sumOf(QStringLiteral("SELECT debet FROM dkasbank WHERE nomor = ?"), {s.voucherNomor}), 10000);
                 using Side = std::pair<double, double>;
                 // B02 books to the second revenue account. The credits split into 10,000.00 cash
                 // and 20,000.00 receivable.
                 EXPECT_EQ(
                     t.linesOf(s.journalNomor),
                     (std::map<QString, Side>{{kPenjualan2, {30000, 0}}, {kKas, {0, 10000}}, {kPiutang, {0, 20000}}}));
             }},
            {"nothing refunded: the whole return settles the receivable's rest",
             [](SalesReturnDocument& d, const QString& receivable) {
                 // The line is replaced by 1 KTN at 50,000.00, so the whole value equals the
                 // receivable's rest. With no cash, caraBayar becomes "Potong Piutang", no voucher
                 // or cash book row exists, and the receivable closes at sisa 0 with status "l".
                 refundCash(d, 0);
                 d.rest = ReturnRest::Cut;
                 d.piutangNomor = receivable;
                 // 1 KTN at 50,000.00: the receivable's rest exactly
                 d.lines = {returnLine(QStringLiteral("B02"), 1, QStringLiteral("KTN"), 50000)};
             },
             [](RefundWay& t, const SavedSalesReturn& s, const QString& receivable) {
                 EXPECT_EQ(s.caraBayar, QStringLiteral("Potong Piutang"));
                 EXPECT_TRUE(s.voucherNomor.isEmpty());
                 const QVariantList p = rowOf(
                     t.db(), QStringLiteral("SELECT kredit, sisa, Status FROM piutang WHERE nomor = ?"), {receivable});
                 EXPECT_DOUBLE_EQ(p[1].toDouble(), 0);
                 EXPECT_EQ(p[2].toString(), QStringLiteral("l"));
                 EXPECT_EQ(rowCount(t.db(), QStringLiteral("hkasbank")), 0);
             }},
            {"rest kept as a negative receivable",
             [](SalesReturnDocument& d, const QString&) {
                 // 30,000.00 - 12,500.50 = 17,499.50 is kept as a new receivable with negative
                 // debet and sisa, referring to the return by no_ref. The existing 50,000.00
                 // receivable stays whole and no receipt is made.
                 refundCash(d, 12500.5);
                 d.rest = ReturnRest::Negative;
             },
             [](RefundWay& t, const SavedSalesReturn& s, const QString& receivable) {
                 EXPECT_EQ(s.piutangNomor, QStringLiteral("RN0324A10002"));
                 EXPECT_EQ(t.counter(Counter::RY), 0);
                 const QVariantList p = rowOf(
                     t.db(),
                     QStringLiteral("SELECT debet, kredit, sisa, Status, no_ref, tanggal, jatuh_tempo, kode_pelanggan "
                                    "FROM piutang WHERE nomor = ?"),
                     {s.piutangNomor});
                 EXPECT_DOUBLE_EQ(p[0].toDouble(), -17499.5);
                 EXPECT_DOUBLE_EQ(p[1].toDouble(), 0);
                 EXPECT_DOUBLE_EQ(p[2].toDouble(), -17499.5);
                 EXPECT_EQ(p[3].toString(), QStringLiteral("b"));
                 EXPECT_EQ(p[4].toString(), s.nomor);
                 EXPECT_EQ(p[5].toString(), QStringLiteral("2024-03-20"));
                 EXPECT_EQ(p[6].toString(), QStringLiteral("2024-03-20"));
                 EXPECT_DOUBLE_EQ(t.sumOf(QStringLiteral("SELECT sisa FROM piutang WHERE nomor = ?"), {receivable}),
                                  50000);
                 EXPECT_EQ(rowCount(t.db(), QStringLiteral("bpiutang")), 0);
             }},
            {"bank refund",
             [](SalesReturnDocument& d, const QString&) {
                 // The full 30,000.00 goes out through the bank book in the BK series. hbank
                 // records the bank code and name from d.bank, and the journal credits the bank's
                 // account.
                 d.refund = SalesReturnRefund::Bank;
                 d.tjumlah = 30000;
                 d.bank = {QStringLiteral("MDR"), QStringLiteral("Bank Mandiri"), kMandiri,
                           QStringLiteral("Bank Mandiri")};
             },
             [](RefundWay& t, const SavedSalesReturn& s, const QString&) {
                 EXPECT_EQ(s.caraBayar, QStringLiteral("Bank"));
                 EXPECT_EQ(s.voucherNomor, QStringLiteral("BK0324A10001"));
                 const QVariantList b = rowOf(
                     t.db(),
                     QStringLiteral("SELECT kredit, tipe, perkiraan, kode_bank, nama_bank FROM hbank WHERE nomor = ?"),
                     {s.voucherNomor});
                 EXPECT_DOUBLE_EQ(b[0].toDouble(), 30000);
                 EXPECT_EQ(b[1].toString(), QStringLiteral("o"));
                 EXPECT_EQ(b[2].toString(), kMandiri);
                 EXPECT_EQ(b[3].toString(), QStringLiteral("MDR"));
                 EXPECT_EQ(b[4].toString(), QStringLiteral("Bank Mandiri"));
                 EXPECT_DOUBLE_EQ(t.linesOf(s.journalNomor)[kMandiri].second, 30000);
             }},
            {"BG refund as a new own BG",
             [](SalesReturnDocument& d, const QString&) {
                 // A new BG of the business's own is issued for 30,000.00, numbered in the GK
                 // series with status "kb". The customer's code is stored in its kode_pemasok
                 // column, the journal credits kHg, and neither the cash nor the bank book gets a
                 // row.
                 d.refund = SalesReturnRefund::Bg;
                 d.tjumlah = 30000;
                 d.bg.confirmed = true;
                 d.bg.noBg = QStringLiteral("CK-991");
                 d.bg.bank = QStringLiteral("BCA");
                 d.bg.tglCair = QDate(2024, 4, 20);
                 d.bg.nilaiBg = 30000;
                 d.bg.jumlahBayar = 30000;
             },
             [](RefundWay& t, const SavedSalesReturn& s, const QString&) {
                 EXPECT_EQ(s.caraBayar, QStringLiteral("BG"));
                 EXPECT_EQ(s.bgNomor, QStringLiteral("GK0324A10001"));
                 EXPECT_EQ(t.status(s.bgNomor), QStringLiteral("kb"));
                 EXPECT_EQ(t.db()
                               .scalar(QStringLiteral("SELECT kode_pemasok FROM bg WHERE nomor = ?"), {s.bgNomor})
                               .toString(),
                           QStringLiteral("C001"));
                 EXPECT_DOUBLE_EQ(t.linesOf(s.journalNomor)[kHg].second, 30000);
                 EXPECT_EQ(rowCount(t.db(), QStringLiteral("hkasbank")) + rowCount(t.db(), QStringLiteral("hbank")), 0);
             }},
            {"BG refund passing on a received BG",
             [](SalesReturnDocument& d, const QString&) {
                 // The BG inserted by the test body with status "mb" is handed on by its number.
                 // Its status becomes "mp" and the journal credits kBg.
                 d.refund = SalesReturnRefund::Bg;
                 d.tjumlah = 30000;
                 d.bg.confirmed = true;
                 d.bg.fromList = true;
                 d.bg.listedNomor = QStringLiteral("GM0324A10009");
                 d.bg.noBg = QStringLiteral("BRI-12");
                 d.bg.nilaiBg = 30000;
                 d.bg.jumlahBayar = 30000;
             },
             [](RefundWay& t, const SavedSalesReturn& s, const QString&) {
                 EXPECT_EQ(s.bgNomor, QStringLiteral("GM0324A10009"));
                 EXPECT_EQ(t.status(s.bgNomor), QStringLiteral("mp"));
                 EXPECT_DOUBLE_EQ(t.linesOf(s.journalNomor)[kBg].second, 30000);
             }},
        };
        return all;
    }
};

TEST_P(RefundWay, RefundAndRestAreBookedAsDecided) {
    // GetParam is an index into cases(), supplied by the Range below.
    const Case& c = cases()[static_cast<size_t>(GetParam())];
    SCOPED_TRACE(c.name);
    // The received BG used by the last case is inserted for every case.
    db().exec(
        QStringLiteral("INSERT INTO bg (nomor, no_bg, jumlah, Status) VALUES "
                       "('GM0324A10009', 'BRI-12', 30000, 'mb')"));
    // openReceivable gives the customer the 50,000.00 open receivable every case refers to and
    // returns its number.
    const QString receivable = openReceivable(50000);
    SalesReturnDocument d = freeReturn({returnLine(QStringLiteral("B02"), 5, QStringLiteral("BKS"), 6000)});
    c.prepare(d, receivable);
    const SavedSalesReturn saved = saveSalesReturn(db(), d);
    c.verify(*this, saved, receivable);
    // After each way, the running totals checked against kLaba must match the journal lines.
    expectRunningTotalsMatchLines(db(), kLaba);
    EXPECT_TRUE(saveLockFree(db()));
}
// One test instance per case, indices 0 to cases().size() - 1.
INSTANTIATE_TEST_SUITE_P(Cases, RefundWay, ::testing::Range(0, static_cast<int>(RefundWay::cases().size())));

// Returned goods go back into stock at the item's hpp when the return is saved, not the cost at
// the time of the sale.
TEST_F(SalesReturnSave, CostComesBackAtTheAverageCostOfTheDayOfTheReturn) {
    const QString sold = saveSale(db(), sale({line(QStringLiteral("B01"), 4, QStringLiteral("PCS"), 2000),
                                              line(QStringLiteral("B02"), 1, QStringLiteral("KTN"), 140000)}))
                             .nomor;
    // Sold at 1,500.00 and 5,000.00; the costs have moved since.
    db().exec(QStringLiteral("UPDATE barang SET hpp = 1600 WHERE kode = 'B01'"));
    db().exec(QStringLiteral("UPDATE barang SET hpp = 5100.25 WHERE kode = 'B02'"));
    SalesReturnDocument d = namedReturn(sold);
    // namedReturn preloads the sale's lines. The first is cut to 3 of the 4 PCS (3 x 2,000.00);
    // the second stays as the whole KTN.
    d.lines[0].jumlah = 3;
    d.lines[0].total = 6000;
    refundCash(d, returnGrandTotal(d));
    const SavedSalesReturn saved = saveSalesReturn(db(), d);
    // 3 x 1,600.00 + 24 x 5,100.25 = 4,800.00 + 122,406.00
    const double cost = 4800 + 122406;
    // saved.hpp is the whole cost. The cost journal books it on both sides and as its total.
    EXPECT_DOUBLE_EQ(saved.hpp, cost);
    using Side = std::pair<double, double>;
    EXPECT_EQ(linesOf(saved.costJournalNomor), (std::map<QString, Side>{{kPersediaan, {cost, 0}}, {kHpp, {0, cost}}}));
    EXPECT_DOUBLE_EQ(sumOf(QStringLiteral("SELECT jumlah FROM hjurnal WHERE nomor = ?"), {saved.costJournalNomor}),
                     cost);
    // The return leaves the average cost alone.
    EXPECT_DOUBLE_EQ(itemValue(QStringLiteral("B02"), QStringLiteral("hpp")), 5100.25);
    // Two revenue accounts, one line each; the journal's total is the value.
    EXPECT_EQ(linesOf(saved.journalNomor),
              (std::map<QString, Side>{{kPenjualan, {6000, 0}}, {kPenjualan2, {140000, 0}}, {kKas, {0, 146000}}}));
}

// Amounts over a hundred million with cents are compared as formatted text, so any drift shows in
// the sen digits.
TEST_F(SalesReturnSave, LargeAmountsStayExactToTheSen) {
    // One DUS at 123,456,789.25 with freight 0.25 and VAT 12,345,678.93; a
    // third refunded in cash, the rest kept as a negative receivable.
    SalesReturnDocument d = freeReturn({returnLine(QStringLiteral("B01"), 1, QStringLiteral("DUS"), 123456789.25)});
    d.biayaKirim = 0.25;
    d.ppn = 12345678.93;
    refundCash(d, 45267489.48);
    d.rest = ReturnRest::Negative;
    const SavedSalesReturn saved = saveSalesReturn(db(), d);
    // 123,456,789.25 + 0.25 + 12,345,678.93 = 135,802,468.43.
    EXPECT_DOUBLE_EQ(saved.totals, 135802468.43);
    const QVariantList h = returnHeader(saved.nomor);
    EXPECT_EQ(formatStandard(h[2].toDouble()), QStringLiteral("123,456,789.25"));
    EXPECT_EQ(formatStandard(h[5].toDouble()), QStringLiteral("135,802,468.43"));
    // The rest kept as a negative receivable: 135,802,468.43 - 45,267,489.48 = 90,534,978.95.
    EXPECT_EQ(formatStandard(sumOf(QStringLiteral("SELECT sisa FROM piutang WHERE nomor = ?"), {saved.piutangNomor})),
              QStringLiteral("-90,534,978.95"));
    // The only hkasbank row is this return's refund.
    EXPECT_EQ(formatStandard(sumOf(QStringLiteral("SELECT kredit FROM hkasbank"))), QStringLiteral("45,267,489.48"));
    double debit = 0, credit = 0;
    // The debits and credits of all lines are summed; both must equal the grand total.
    for (const auto& [account, side] : linesOf(saved.journalNomor)) {
        debit += side.first;
        credit += side.second;
    }
    EXPECT_EQ(formatStandard(debit), QStringLiteral("135,802,468.43"));
    EXPECT_EQ(formatStandard(credit), QStringLiteral("135,802,468.43"));
    // The stock card's price per small unit: 123,456,789.25 / 12.
    EXPECT_NEAR(card(saved.nomor, QStringLiteral("B01"))[2].toDouble(), 123456789.25 / 12, 1e-6);
}

// returnCaraBayar picks the label from the refund way and the amount. Cash with an amount is
// "Kas"; cash of 0 or 0.001, under a sen, is "Potong Piutang"; Bank and BG keep their label
// whatever the amount.
TEST_F(SalesReturnSave, CaraBayarNamesTheRefundWay) {
    struct Case {
        SalesReturnRefund refund;
        double tjumlah;
        const char* expected;
    };
    for (const Case& c : std::vector<Case>{{SalesReturnRefund::Cash, 10, "Kas"},
                                           {SalesReturnRefund::Cash, 0, "Potong Piutang"},
                                           {SalesReturnRefund::Cash, 0.001, "Potong Piutang"},
                                           {SalesReturnRefund::Bank, 0, "Bank"},
                                           {SalesReturnRefund::Bg, 0, "BG"},
                                           {SalesReturnRefund::Bg, 10, "BG"}})
        EXPECT_EQ(returnCaraBayar(c.refund, c.tjumlah), QString::fromLatin1(c.expected));
}

// d.totals is set far from the real figure. The save recomputes 12,000.00 + 1,000.00 + 1,320.00 =
// 14,320.00, and the full cash refund leaves sisa 0, so no receivable is created.
TEST_F(SalesReturnSave, TheGrandTotalIsAlwaysLinesFreightAndVat) {
    // The screen showed the sale's whole grand total; the save takes what the
    // lines, freight and VAT come to.
    SalesReturnDocument d = freeReturn({returnLine(QStringLiteral("B02"), 2, QStringLiteral("BKS"), 6000)});
    d.biayaKirim = 1000;
    d.ppn = 1320;
    d.totals = 999999;
    refundCash(d, 14320);
    const SavedSalesReturn saved = saveSalesReturn(db(), d);
    EXPECT_DOUBLE_EQ(saved.totals, 14320);
    EXPECT_DOUBLE_EQ(saved.sisa, 0);
    using Side = std::pair<double, double>;
    // Cash is credited with the recomputed total. Revenue, freight and output VAT are debited on
    // their own accounts.
    EXPECT_EQ(linesOf(saved.journalNomor),
              (std::map<QString, Side>{
                  {kPenjualan2, {12000, 0}}, {kBiayaKirim, {1000, 0}}, {kPpnKeluaran, {1320, 0}}, {kKas, {0, 14320}}}));
    EXPECT_EQ(rowCount(db(), QStringLiteral("piutang")), 0);
}

// Both documents are prepared before either is saved, so they carry the same number. The second
// save takes the next number and sets renumbered, and the SR counter ends at 2.
TEST_F(SalesReturnSave, TwoWorkstationsThatShowedTheSameNumberStoreTwoNumbers) {
    const SalesReturnDocument first = freeReturn({returnLine(QStringLiteral("B02"), 1, QStringLiteral("BKS"), 6000)});
    const SalesReturnDocument second = freeReturn({returnLine(QStringLiteral("B02"), 2, QStringLiteral("BKS"), 6000)});
    EXPECT_EQ(first.nomor, second.nomor);  // both screens showed SR0324A10001
    const SavedSalesReturn a = saveSalesReturn(db(), first);
    const SavedSalesReturn b = saveSalesReturn(db(), second);
    EXPECT_EQ(a.nomor, QStringLiteral("SR0324A10001"));
    EXPECT_FALSE(a.renumbered);
    EXPECT_EQ(b.nomor, QStringLiteral("SR0324A10002"));
    EXPECT_TRUE(b.renumbered);
    EXPECT_EQ(counter(Counter::SR), 2);
}

// The proposed freight and VAT scale with the returned goods over the sale's goods. VAT already
// taken back by earlier returns limits what a later return may take.
TEST_F(SalesReturnSave, APartOfASaleProposesFreightAndVatForWhatComesBack) {
    // 12 PCS of B01 at 19,000.00 = 228,000.00 with VAT 25,080.00 (11 %),
    // paid in cash. 3 PCS come back: 57,000.00, VAT 25,080.00 x 57,000 /
    // 228,000 = 6,270.00, together 63,270.00 (not 57,000.00 + 25,080.00).
    const std::map<QString, double> opening = stockOf(db());
    SaleDocument s = sale({line(QStringLiteral("B01"), 12, QStringLiteral("PCS"), 19000)});
    s.ppn = 25080;
    s.totals = s.total + s.ppn;
    // The sale is paid in full, so it leaves no receivable.
    pay(s, s.totals);
    const QString sold = saveSale(db(), s).nomor;

    std::optional<SaleReturnPick> pick = saleReturnPick(db(), sold);
    ASSERT_TRUE(pick);
    // pick->ppn is the VAT on what is still returnable; before any return that is all of it.
    EXPECT_DOUBLE_EQ(pick->ppn, 25080);  // the whole sale: all of it
    EXPECT_DOUBLE_EQ(pick->totals, 253080);
    // proposedReturnCharges takes the pick and the goods value coming back. Freight is 0 because
    // the sale had none.
    ReturnCharges charges = proposedReturnCharges(*pick, 57000);
    EXPECT_DOUBLE_EQ(charges.ppn, 6270);
    EXPECT_DOUBLE_EQ(charges.biayaKirim, 0);

    SalesReturnDocument r = namedReturn(sold);
    r.lines[0].jumlah = 3;
    r.lines[0].total = 57000;
    r.ppn = charges.ppn;
    refundCash(r, returnGrandTotal(r));
    EXPECT_DOUBLE_EQ(r.tjumlah, 63270);
    SavedSalesReturn saved = saveSalesReturn(db(), r);
    using Side = std::pair<double, double>;
    EXPECT_EQ(linesOf(saved.journalNomor),
              (std::map<QString, Side>{{kPenjualan, {57000, 0}}, {kPpnKeluaran, {6270, 0}}, {kKas, {0, 63270}}}));
    // 3 x 1,500.00 back into stock: 1,000 - 12 + 3 = 991 PCS.
    EXPECT_EQ(linesOf(saved.costJournalNomor), (std::map<QString, Side>{{kPersediaan, {4500, 0}}, {kHpp, {0, 4500}}}));
    EXPECT_DOUBLE_EQ(itemValue(QStringLiteral("B01"), QStringLiteral("jumlah_akhir")), 991);

    // A second partial return: 4 PCS = 76,000.00 propose 25,080.00 x 76 / 228
    // = 8,360.00; of the 18,810.00 left.
    pick = saleReturnPick(db(), sold);
    // ppnLeft is 25,080.00 - 6,270.00 = 18,810.00.
    EXPECT_DOUBLE_EQ(pick->ppnLeft, 18810);
    EXPECT_DOUBLE_EQ(pick->ppn, 18810);  // 9 PCS: 25,080.00 x 171 / 228
    EXPECT_DOUBLE_EQ(proposedReturnCharges(*pick, 76000).ppn, 8360);
    r = namedReturn(sold);
    r.lines[0].jumlah = 4;
    r.lines[0].total = 76000;
    r.ppn = 8360;
    refundCash(r, returnGrandTotal(r));
    saveSalesReturn(db(), r);

    // The last 5 PCS: 95,000.00 propose 10,450.00, exactly what is left;
    // a sen more is refused and writes nothing.
    pick = saleReturnPick(db(), sold);
    EXPECT_DOUBLE_EQ(pick->ppnLeft, 10450);
    EXPECT_DOUBLE_EQ(pick->ppn, 10450);
    // With no edits, namedReturn carries the remaining 5 PCS = 95,000.00.
    r = namedReturn(sold);
    r.ppn = 10450.01;
    refundCash(r, returnGrandTotal(r));
    // hrjual is counted so the refused save can be shown to write nothing.
    const int returns = rowCount(db(), QStringLiteral("hrjual"));
    try {
        saveSalesReturn(db(), r);
        ADD_FAILURE() << "saved";
    } catch (const ValidationError& e) {
        // The message gives both the VAT asked and the VAT allowed, formatted to the sen.
        EXPECT_TRUE(e.text().contains(QStringLiteral("PPN retur (10,450.01) melebihi PPN penjualan")))
            << e.text().toStdString();
        EXPECT_TRUE(e.text().contains(QStringLiteral("(10,450.00)"))) << e.text().toStdString();
    }
    EXPECT_EQ(rowCount(db(), QStringLiteral("hrjual")), returns);
    r.ppn = 10450;
    refundCash(r, returnGrandTotal(r));
    saveSalesReturn(db(), r);
    // 6,270.00 + 8,360.00 + 10,450.00 = 25,080.00: the sale's VAT, once.
    EXPECT_DOUBLE_EQ(sumOf(QStringLiteral("SELECT sum(ppn) FROM hrjual WHERE no_trans = ?"), {sold}), 25080);
    pick = saleReturnPick(db(), sold);
    // After the third return there are no lines left, no VAT left, and any proposal is 0.
    EXPECT_TRUE(pick->lines.empty());
    EXPECT_DOUBLE_EQ(pick->ppnLeft, 0);
    EXPECT_DOUBLE_EQ(proposedReturnCharges(*pick, 19000).ppn, 0);
    // expectSalesBooksAgree compares stock and books with the opening snapshot after the whole
    // round trip.
    expectSalesBooksAgree(db(), opening);
}

// A credit sale of 3 DUS is returned in three steps: 5 PCS, then 2 DUS, then the rest. Each step
// is booked in its own unit, while the sale line keeps its quantity and price as sold.
TEST_F(SalesReturnSave, ReturnsInSmallAndBigUnitsBookWhatComesBackAndLeaveTheSaleLineAsSold) {
    // 3 DUS of B01 (12 PCS each, cost 1,500.00 a PCS) at 24,000.00 =
    // 72,000.00, freight 3,600.00, VAT 7,920.00 (11 %), on credit: the
    // receivable is 83,520.00.
    const std::map<QString, double> opening = stockOf(db());
    SaleDocument s = sale({line(QStringLiteral("B01"), 3, QStringLiteral("DUS"), 24000)});
    s.biayaKirim = 3600;
    s.ppn = 7920;
    s.totals = s.total + s.biayaKirim + s.ppn;
    // Leaving the whole grand total unpaid makes the save create the receivable the returns cut.
    s.sisa = s.totals;
    const SavedSale savedSale = saveSale(db(), s);
    const QString sold = savedSale.nomor;
    const QString receivable = savedSale.piutangNomor;
    ASSERT_FALSE(receivable.isEmpty());
    const qint64 lineId = saleLines(sold)[0].id;
    using Side = std::pair<double, double>;
    // Reads what is still open on the sale's receivable.
    auto receivableLeft = [&] {
        return sumOf(QStringLiteral("SELECT sisa FROM piutang WHERE nomor = ?"), {receivable});
    };
    // Refunds the given cash and cuts the rest of the return's value from the sale's receivable.
    auto cutReceivable = [&](SalesReturnDocument& d, double refund) {
        refundCash(d, refund);
        d.rest = ReturnRest::Cut;
        d.piutangNomor = receivable;
    };

    // 1. 5 PCS at 24,000.00 / 12 = 2,000.00 = 10,000.00; freight 3,600.00 x
    //    10 / 72 = 500.00, VAT 7,920.00 x 10 / 72 = 1,100.00: 11,600.00 cut
    //    from the receivable, 83,520.00 - 11,600.00 = 71,920.00.
    std::optional<SaleReturnPick> pick = saleReturnPick(db(), sold);
    ASSERT_TRUE(pick);
    // 10,000.00 of 72,000.00 goods gives 3,600.00 x 10 / 72 = 500.00 freight and 7,920.00 x 10 /
    // 72 = 1,100.00 VAT.
    ReturnCharges charges = proposedReturnCharges(*pick, 10000);
    EXPECT_DOUBLE_EQ(charges.biayaKirim, 500);
    EXPECT_DOUBLE_EQ(charges.ppn, 1100);
    SalesReturnDocument r = namedReturn(sold);
    r.lines = {returnLine(QStringLiteral("B01"), 5, QStringLiteral("PCS"), 2000, lineId)};
    r.biayaKirim = charges.biayaKirim;
    r.ppn = charges.ppn;
    cutReceivable(r, 0);
    SavedSalesReturn saved = saveSalesReturn(db(), r);
    EXPECT_EQ(
        linesOf(saved.journalNomor),
        (std::map<QString, Side>{
            {kPenjualan, {10000, 0}}, {kBiayaKirim, {500, 0}}, {kPpnKeluaran, {1100, 0}}, {kPiutang, {0, 11600}}}));
    // 5 x 1,500.00 = 7,500.00 back at cost; 1,000 - 36 + 5 = 969 PCS.
    EXPECT_EQ(linesOf(saved.costJournalNomor), (std::map<QString, Side>{{kPersediaan, {7500, 0}}, {kHpp, {0, 7500}}}));
    EXPECT_DOUBLE_EQ(itemValue(QStringLiteral("B01"), QStringLiteral("jumlah_akhir")), 969);
    // The card counts the 5 PCS and prices each at 2,000.00.
    EXPECT_DOUBLE_EQ(card(saved.nomor, QStringLiteral("B01"))[0].toDouble(), 5);
    EXPECT_DOUBLE_EQ(card(saved.nomor, QStringLiteral("B01"))[2].toDouble(), 2000);
    EXPECT_DOUBLE_EQ(receivableLeft(), 71920);

    // The sale line as sold: 3 DUS at 24,000.00 = 72,000.00; what is left
    // to return, 36 - 5 = 31, counted in PCS.
    const QVariantList line1 =
        rowOf(db(),
              QStringLiteral("SELECT jumlah, satuan, harga, total, jml_kembali, satuan2, sisa, satuan3 FROM dpenjualan "
                             "WHERE ID = ?"),
              {lineId});
    // Only the return counts moved to PCS; quantity, unit, price and total stay as sold.
    EXPECT_DOUBLE_EQ(line1[0].toDouble(), 3);
    EXPECT_EQ(line1[1].toString(), QStringLiteral("DUS"));
    EXPECT_DOUBLE_EQ(line1[2].toDouble(), 24000);
    EXPECT_DOUBLE_EQ(line1[3].toDouble(), 72000);
    EXPECT_DOUBLE_EQ(line1[4].toDouble(), 5);
    EXPECT_EQ(line1[5].toString(), QStringLiteral("PCS"));
    EXPECT_DOUBLE_EQ(line1[6].toDouble(), 31);
    EXPECT_EQ(line1[7].toString(), QStringLiteral("PCS"));
    // The reprint, the delivery note and the e-invoice show it so.
    for (const SaleInvoicePrint& print :
         {saleReprint(db(), sold, QStringLiteral("Andi")), saleDeliveryNote(db(), sold, QStringLiteral("Andi"))}) {
        // Print rows are read by column name, and each print has the one sale line.
        ASSERT_EQ(print.rows.size(), 1);
        EXPECT_DOUBLE_EQ(print.rows.value(0, QStringLiteral("jumlah")).toDouble(), 3);
        EXPECT_EQ(print.rows.value(0, QStringLiteral("satuan")).toString(), QStringLiteral("DUS"));
        EXPECT_DOUBLE_EQ(print.rows.value(0, QStringLiteral("hargaasli")).toDouble(), 24000);
        EXPECT_DOUBLE_EQ(print.rows.value(0, QStringLiteral("total")).toDouble(), 72000);
    }
    const std::optional<PpnSale> invoice = readPpnSale(db(), sold);
    ASSERT_TRUE(invoice && invoice->lines.size() == 1);
    EXPECT_DOUBLE_EQ(invoice->lines[0].jumlah, 3);
    EXPECT_DOUBLE_EQ(invoice->lines[0].harga, 24000);
    EXPECT_DOUBLE_EQ(invoice->lines[0].total, 72000);
    // The last export row is the OF row. Its fields 3 and 4 hold the price and quantity as sold.
    const PpnExport rows = buildPpnExport(1, {{sold, true, invoice}});
    const PpnRow& of = rows.rows.back();
    EXPECT_EQ(of[0], QStringLiteral("OF"));
    EXPECT_EQ(of[3], QStringLiteral("24000"));
    EXPECT_EQ(of[4], QStringLiteral("3"));

    // 2. 2 DUS at 24,000.00 = 48,000.00 on the line now counted in PCS:
    //    freight 2,400.00, VAT 5,280.00, value 55,680.00; 20,000.00 paid
    //    back in cash and 35,680.00 cut: 71,920.00 - 35,680.00 = 36,240.00.
    pick = saleReturnPick(db(), sold);
    ASSERT_EQ(pick->lines.size(), 1u);
    EXPECT_DOUBLE_EQ(pick->lines[0].jumlah, 31);
    EXPECT_EQ(pick->lines[0].satuan, QStringLiteral("PCS"));
    EXPECT_DOUBLE_EQ(pick->lines[0].harga, 2000);
    EXPECT_DOUBLE_EQ(pick->lines[0].total, 62000);
    // 48,000.00 of 72,000.00 gives 2,400.00 freight and 5,280.00 VAT, so the value is 55,680.00.
    charges = proposedReturnCharges(*pick, 48000);
    EXPECT_DOUBLE_EQ(charges.biayaKirim, 2400);
    EXPECT_DOUBLE_EQ(charges.ppn, 5280);
    r = namedReturn(sold);
    r.lines = {returnLine(QStringLiteral("B01"), 2, QStringLiteral("DUS"), 24000, lineId)};
    r.biayaKirim = charges.biayaKirim;
    r.ppn = charges.ppn;
    cutReceivable(r, 20000);
    saved = saveSalesReturn(db(), r);
    EXPECT_EQ(linesOf(saved.journalNomor), (std::map<QString, Side>{{kPenjualan, {48000, 0}},
                                                                    {kBiayaKirim, {2400, 0}},
                                                                    {kPpnKeluaran, {5280, 0}},
                                                                    {kKas, {0, 20000}},
                                                                    {kPiutang, {0, 35680}}}));
    // 24 x 1,500.00 = 36,000.00; 969 + 24 = 993 PCS.
    EXPECT_EQ(linesOf(saved.costJournalNomor),
              (std::map<QString, Side>{{kPersediaan, {36000, 0}}, {kHpp, {0, 36000}}}));
    EXPECT_DOUBLE_EQ(itemValue(QStringLiteral("B01"), QStringLiteral("jumlah_akhir")), 993);
    EXPECT_DOUBLE_EQ(receivableLeft(), 36240);

    // 3. The rest, 36 - 29 = 7 PCS = 14,000.00, as the pick offers it:
    //    freight 700.00 and VAT 1,540.00, exactly what is left; 16,240.00 cut:
    //    36,240.00 - 16,240.00 = 20,000.00, the cash paid back in 2.
    pick = saleReturnPick(db(), sold);
    // What is left matches the last pieces exactly: freight 3,600.00 - 500.00 - 2,400.00 = 700.00
    // and VAT 7,920.00 - 1,100.00 - 5,280.00 = 1,540.00.
    EXPECT_DOUBLE_EQ(pick->total, 14000);
    EXPECT_DOUBLE_EQ(pick->biayaKirim, 700);
    EXPECT_DOUBLE_EQ(pick->ppn, 1540);
    EXPECT_DOUBLE_EQ(pick->totals, 16240);
    r = namedReturn(sold);
    // namedReturn with no edits takes everything offered, the last 7 PCS.
    cutReceivable(r, 0);
    saved = saveSalesReturn(db(), r);
    EXPECT_EQ(
        linesOf(saved.journalNomor),
        (std::map<QString, Side>{
            {kPenjualan, {14000, 0}}, {kBiayaKirim, {700, 0}}, {kPpnKeluaran, {1540, 0}}, {kPiutang, {0, 16240}}}));
    EXPECT_DOUBLE_EQ(saved.hpp, 10500);  // 7 x 1,500.00
    EXPECT_DOUBLE_EQ(itemValue(QStringLiteral("B01"), QStringLiteral("jumlah_akhir")), 1000);
    // Stock is back to its opening 1,000 and the average cost is unchanged by the returns.
    EXPECT_DOUBLE_EQ(itemValue(QStringLiteral("B01"), QStringLiteral("hpp")), 1500);
    // 20,000.00 stays open, the same amount paid out in cash in step 2.
    EXPECT_DOUBLE_EQ(receivableLeft(), 20000);
    const std::vector<SaleLineState> after = saleLines(sold);
    EXPECT_DOUBLE_EQ(after[0].jmlKembali, 36);
    EXPECT_DOUBLE_EQ(after[0].sisa, 0);
    EXPECT_DOUBLE_EQ(after[0].harga, 24000);
    EXPECT_TRUE(saleReturnPick(db(), sold)->lines.empty());
    expectSalesBooksAgree(db(), opening);
}

// A row typed on a return of a named sale (not picked from its lines) of an
// item the sale holds on three lines (1 DUS at 24,000.00 = 2,000.00 a PCS,
// 3 PCS at 2,000.00, 2 PCS at 1,500.00): at 1,500.00 per PCS it can only be
// the third line; at 2,000.00 per PCS two lines could be, and at 1,000.00 per
// PCS none was sold at: the clerk must pick the line, refused, nothing written.
TEST_F(SalesReturnSave, ARowTypedOnANamedSaleIsTheOneLineItCanBe) {
    const QString sold = saveSale(db(), sale({line(QStringLiteral("B01"), 1, QStringLiteral("DUS"), 24000),
                                              line(QStringLiteral("B01"), 3, QStringLiteral("PCS"), 2000),
                                              line(QStringLiteral("B01"), 2, QStringLiteral("PCS"), 1500)}))
                             .nomor;
    const std::vector<SaleLineState> lines = saleLines(sold);
    ASSERT_EQ(lines.size(), 3u);
    struct Case {
        const char* what;
        double harga;
        const char* satuan;
        qint64 saleLine;  // 0: refused
    };
    const Case cases[] = {{"the line at its price", 1500, "PCS", lines[2].id},
                          {"two lines could be", 2000, "PCS", 0},
                          {"a price no line was sold at", 1000, "PCS", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SalesReturnDocument r = namedReturn(sold);
        // Sale line id 0 means none was picked, so the save must find the line from item, unit and
        // price.
        r.lines = {returnLine(QStringLiteral("B01"), 1, QString::fromLatin1(c.satuan), c.harga, 0)};
        refundCash(r, returnGrandTotal(r));
        const int before = rowCount(db(), QStringLiteral("drjual"));
        // A refused save throws AppError and must add no return line.
        if (c.saleLine == 0) {
            EXPECT_THROW(saveSalesReturn(db(), r), AppError);
            EXPECT_EQ(rowCount(db(), QStringLiteral("drjual")), before);
            continue;
        }
        // whenAgreed runs the save agreeing to any question and returns its result.
        const SavedSalesReturn saved = whenAgreed([&] { return saveSalesReturn(db(), r); });
        EXPECT_EQ(
            db().scalar(QStringLiteral("SELECT id_dpenjualan FROM drjual WHERE nomor = ?"), {saved.nomor}).toLongLong(),
            c.saleLine);
        // Only the third line counts the return.
        EXPECT_DOUBLE_EQ(saleLines(sold)[2].jmlKembali, 1);
    }
}

// TestDb(21) builds the schema at level 21, so migrate runs the later steps over the rows inserted
// here.
TEST(SaleLinesAsSold, AnOlderDatabaseGetsBackThePriceAReturnRestatedPerSmallUnit) {
    // Before migration 22 a return in PCS of a line sold in DUS (12 PCS)
    // restated the line's price per PCS: 24,000.00 became 2,000.00.
    TestDb t(21);
    Database& db = t.db();
    db.exec(
        QStringLiteral("INSERT INTO barang (kode, nama, nunit, bunit, konversi) VALUES "
                       "('B01', 'Sabun Mandi', 'PCS', 'DUS', 12), ('B03', 'Teh', 'PCS', 'PCS', 1)"));
    // Only the first row was sold in DUS but stores satuan3 PCS and a per-PCS price. The migration
    // restores it to 2,000.00 x 12 = 24,000.00; the other rows are already priced as sold.
    db.exec(QStringLiteral(
        "INSERT INTO dpenjualan (nomor, kode, jumlah, satuan, satuan2, satuan3, harga, total, jml_kembali, sisa) "
        "VALUES ('S1', 'B01', 3, 'DUS', 'PCS', 'PCS', 2000, 72000, 5, 31), "
        "('S1', 'B01', 3, 'DUS', 'DUS', 'DUS', 24000, 72000, 1, 2), "
        "('S1', 'B01', 10, 'PCS', 'PCS', 'PCS', 2000, 20000, 3, 7), "
        "('S1', 'B03', 4, 'PCS', 'PCS', 'PCS', 900, 3600, 0, 4)"));
    migrate(db);
    // queryLines joins each row's columns with '|', and prints numbers with six decimals.
    EXPECT_EQ(queryLines(db, QStringLiteral("SELECT satuan, satuan3, harga FROM dpenjualan ORDER BY ID")),
              (std::vector<QString>{QStringLiteral("DUS|PCS|24000.000000"), QStringLiteral("DUS|DUS|24000.000000"),
                                    QStringLiteral("PCS|PCS|2000.000000"), QStringLiteral("PCS|PCS|900.000000")}));
}

}  // namespace

namespace {

TEST(ReturnLinesAsStoredBefore, AreLinkedWhereTheirSaleHasOneLineOfTheItem) {
    // Returns stored before migration 77 kept no sale line: a line of an item
    // the sale holds once is linked to it; one of an item on two lines waits
    // for the clerk (NULL), as does a free return's.
    TestDb t(76);
    Database& db = t.db();
    db.exec(
        QStringLiteral("INSERT INTO dpenjualan (nomor, kode, jumlah, satuan, harga, total) VALUES "
                       "('S1', 'B01', 24, 'PCS', 12900, 309600), ('S1', 'B01', 24, 'PCS', 11600, 278400), "
                       "('S1', 'B03', 4, 'PCS', 900, 3600)"));
    db.exec(
        QStringLiteral("INSERT INTO hrjual (nomor, tanggal, no_trans) VALUES ('R1', '2026-12-16', 'S1'), "
                       "('R2', '2026-12-16', '-')"));
    // 'b03', written in lower case, still links to the sale's B03 line, so item codes match
    // without regard to case. B01 is on two sale lines and stays unlinked, and R2's '-' names no
    // sale.
    db.exec(
        QStringLiteral("INSERT INTO drjual (nomor, kode, jumlah, satuan, harga, total) VALUES "
                       "('R1', 'b03', 1, 'PCS', 900, 900), ('R1', 'B01', 5, 'PCS', 11600, 58000), "
                       "('R2', 'B03', 1, 'PCS', 900, 900)"));
    migrate(db);
    // coalesce shows '-' for a return line with no linked sale line.
    EXPECT_EQ(queryLines(db, QStringLiteral("SELECT d.nomor || '|' || coalesce(s.kode, '-') FROM "
                                            "drjual d LEFT JOIN dpenjualan s ON s.ID = d.id_dpenjualan ORDER BY d.ID")),
              (std::vector<QString>{QStringLiteral("R1|B03"), QStringLiteral("R1|-"), QStringLiteral("R2|-")}));
}

}  // namespace
