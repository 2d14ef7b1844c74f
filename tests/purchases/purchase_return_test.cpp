// The purchase return save: stock, cost and the purchase lines' return
// tracking; the journal with its refund (cash voucher, bank voucher, BG) and
// the rest cut from a chosen payable or kept as a negative payable. Expected
// figures are worked out by hand in the comments.
#include "purchase_return_books.h"

#include "purchases/purchase_list.h"

#include "core/doc_number.h"
#include "ledger/journal.h"
#include "platform/errors.h"

#include <map>

using namespace bx;
using namespace bx::test;

// ------------------------------------------------------------ stock and cost

// 2 boxes of 12 at 13,200 a box (26,400) out of 100 + 20: the card row takes
// 24 pieces at 1,100 leaving 96; the warehouse falls to 76; the cost becomes
// ((96 + 24) x 1,000 - 26,400) / 96 = 975.
TEST_F(PurchaseReturnTest, BoxesReturnedLeaveTheCardTheStockAndTheAverageCost) {
    // The running totals are taken before the save; expectBooksAgree at the end checks the books
    // against them after the return is posted.
    const Running before = running(db());
    const SavedPurchaseReturn saved =
        savePurchaseReturn(db(), returnOf({returnLine("K12", "Kopi Sachet", 2, "DUS", 13200)}, 26400));
    const QVariantList card =
        row(QStringLiteral("SELECT keluar, harga, sisa, satuan, no_ref, namaP FROM keluar_masuk2 "
                           "WHERE inv_code = 'K12'"));
    ASSERT_FALSE(card.isEmpty());
    // The card counts pieces: 2 boxes x 12 = 24 pieces out.
    EXPECT_DOUBLE_EQ(card[0].toDouble(), 24);
    // The card price per piece is the box price over 12: 13,200 / 12 = 1,100, so 24 x 1,100 =
    // 26,400 matches the return total.
    EXPECT_DOUBLE_EQ(card[1].toDouble(), 1100);
    // The card rest is the 100 + 20 = 120 pieces held before the save, less 24.
    EXPECT_DOUBLE_EQ(card[2].toDouble(), 96);
    EXPECT_EQ(card[3].toString(), "DUS");
    EXPECT_EQ(card[4].toString(), saved.nomor);
    EXPECT_EQ(card[5].toString(), "PT Sumber Makmur");
    const QVariantList item =
        row(QStringLiteral("SELECT jumlah_akhir, jumlah_etalase, hpp, keluar FROM barang "
                           "WHERE kode = 'K12'"));
    // The 24 pieces come out of the warehouse only: 100 - 24 = 76, while the window keeps its 20.
    EXPECT_DOUBLE_EQ(item[0].toDouble(), 76);
    EXPECT_DOUBLE_EQ(item[1].toDouble(), 20);
    // Worked from the old cost of 1,000: (120 x 1,000 - 26,400) / 96 = 93,600 / 96 = 975.
    EXPECT_DOUBLE_EQ(item[2].toDouble(), 975);
    // The item's outgoing counter moves by pieces, the same 24 as the card.
    EXPECT_DOUBLE_EQ(item[3].toDouble(), 24);
    expectBooksAgree(db(), before);
}

// Each case gives the cost, the stock after the return, the pieces returned and their value. The
// result is ((stockAfter + base) x hpp - total) / stockAfter, for example (100 x 1,000 - 26,400) /
// 96 = 975. The cases show the old cost is kept when the stock after the return is zero or below,
// or when the formula gives a negative figure; a result of exactly zero is accepted.
TEST(ReturnCost, FollowsTheFormulaAndKeepsTheCostWhereItCannotHold) {
    struct Case {
        const char* what;
        double hpp, stockAfter, base, total, expected;
    };
    // "at the cost itself": ((50 + 10) x 1,000 - 10,000) / 50 = 1,000, so a return at the cost
    // leaves the cost as it was.
    const Case cases[] = {
        {"boxes of 12", 1000, 96, 24, 26400, 975},
        {"at the cost itself", 1000, 50, 10, 10000, 1000},
        {"the last units", 2000, 0, 5, 12500, 2000},
        {"below zero stock", 2000, -3, 5, 12500, 2000},
        // ((5 + 5) x 100 - 5,000) / 5 = -800: kept
        {"would go negative", 100, 5, 5, 5000, 100},
        // ((5 + 5) x 100 - 1,000) / 5 = 0: allowed
        {"exactly zero", 100, 5, 5, 1000, 0},
        {"a free line of nothing", 750, 40, 0, 0, 750},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // SCOPED_TRACE puts the case name on any failure, so a failing row of the table can be
        // told apart from the others.
        EXPECT_DOUBLE_EQ(costAfterReturn(c.hpp, c.stockAfter, c.base, c.total), c.expected);
    }
}

TEST_F(PurchaseReturnTest, TheLastUnitsKeepTheCost) {
    // The window is emptied so that the 5 warehouse pieces are all the stock the item has.
    db().exec(QStringLiteral("UPDATE barang SET jumlah_akhir = 5, jumlah_etalase = 0, hpp = 2000 WHERE kode = 'K12'"));
    // The 5 pieces at 2,500 cost more than the 2,000 cost, and they leave nothing behind, so the
    // formula has no stock to divide by.
    savePurchaseReturn(db(), returnOf({returnLine("K12", "Kopi Sachet", 5, "PCS", 2500)}, 12500));
    EXPECT_DOUBLE_EQ(row(QStringLiteral("SELECT hpp FROM barang WHERE kode = 'K12'"))[0].toDouble(), 2000);
    EXPECT_DOUBLE_EQ(row(QStringLiteral("SELECT jumlah_akhir FROM barang WHERE kode = 'K12'"))[0].toDouble(), 0);
}

// ------------------------------------------------------------ the purchase lines

TEST(ReturnTracking, FollowsTheUnitsOfTheLineAndOfTheReturn) {
    // Each case holds the tracking of a purchase line before the return, the quantity returned,
    // whether it is counted in boxes, whether trackReturn should report a change, and the tracking
    // it should leave. The tracking lists the bought quantity and unit, the returned quantity and
    // unit, the rest and its unit, and the price.
    struct Case {
        const char* what;
        ReturnTracking before;
        double q;
        bool big;
        bool changed;
        ReturnTracking after;
    };
    // K = 12; prices per box 24,000, per piece 2,000.
    const Case cases[] = {
        {"pieces of pieces",
         {30, "PCS", 2, "PCS", 28, "PCS", 2000},
         3,
         false,
         true,
         {30, "PCS", 5, "PCS", 25, "PCS", 2000}},
        {"first pieces of boxes",
         {10, "DUS", 0, "DUS", 10, "DUS", 24000},
         3,
         false,
         true,
         {10, "DUS", 3, "PCS", 117, "PCS", 2000}},
        {"pieces after boxes",
         {10, "DUS", 1, "DUS", 9, "DUS", 24000},
         3,
         false,
         true,
         {10, "DUS", 15, "PCS", 105, "PCS", 2000}},
        {"pieces after pieces of boxes",
         {10, "DUS", 15, "PCS", 105, "PCS", 2000},
         5,
         false,
         true,
         {10, "DUS", 20, "PCS", 100, "PCS", 2000}},
        {"first boxes of boxes",
         {10, "DUS", 0, "DUS", 10, "DUS", 24000},
         1,
         true,
         true,
         {10, "DUS", 1, "DUS", 9, "DUS", 24000}},
        {"boxes after boxes",
         {10, "DUS", 1, "DUS", 9, "DUS", 24000},
         2,
         true,
         true,
         {10, "DUS", 3, "DUS", 7, "DUS", 24000}},
        {"boxes after pieces of boxes",
         {10, "DUS", 15, "PCS", 105, "PCS", 2000},
         2,
         true,
         true,
         {10, "DUS", 39, "PCS", 81, "PCS", 2000}},
        {"boxes of pieces",
         {30, "PCS", 2, "PCS", 28, "PCS", 2000},
         1,
         true,
         true,
         {30, "PCS", 14, "PCS", 16, "PCS", 2000}},
        {"a line in another unit",
         {30, "KG", 0, "KG", 30, "KG", 500},
         1,
         false,
         false,
         {30, "KG", 0, "KG", 30, "KG", 500}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ReturnTracking t = c.before;
        // The call passes "PCS" as the small unit, "DUS" as the box and 12 pieces a box. Take
        // "first pieces of boxes": 3 pieces on a line of 10 boxes turns the whole line into
        // pieces, giving 10 x 12 - 3 = 117 left at 24,000 / 12 = 2,000. A line in "KG" matches
        // neither unit, so it reports no change and keeps its tracking.
        EXPECT_EQ(trackReturn(t, c.q, c.big, "PCS", "DUS", 12), c.changed);
        EXPECT_DOUBLE_EQ(t.jmlKembali, c.after.jmlKembali);
        EXPECT_EQ(t.satuan2, c.after.satuan2);
        EXPECT_DOUBLE_EQ(t.sisa, c.after.sisa);
        EXPECT_EQ(t.satuan3, c.after.satuan3);
        // The price is checked as well, because it falls to the piece price whenever the line is
        // turned into pieces.
        EXPECT_DOUBLE_EQ(t.harga, c.after.harga);
    }
}

// 10 boxes returned as 1 box and then 3 pieces: 15 pieces returned, 105 left
// at a twelfth of the box price; a further 106 pieces are refused.
TEST_F(WholePurchaseReturnTest, BoxesThenPiecesAreTrackedOnThePurchaseLine) {
    const Running before = running(db());
    // A whole-purchase return of 1 box against the tea line ids[0], bought as 10 boxes.
    savePurchaseReturn(db(), whole({returnLine("B02", "Teh Celup", 1, "DUS", 24000, ids[0])}, 24000));
    QVariantList l = line(ids[0]);
    // As the checks below read them, line() gives the returned quantity, its unit, the rest, the
    // rest's unit and the price. After the first return that is 1 box returned and 9 left.
    EXPECT_DOUBLE_EQ(l[0].toDouble(), 1);
    EXPECT_DOUBLE_EQ(l[2].toDouble(), 9);
    const SavedPurchaseReturn second =
        savePurchaseReturn(db(), whole({returnLine("B02", "Teh Celup", 3, "PCS", 2000, ids[0])}, 6000));
    l = line(ids[0]);
    // The 3 pieces turn the line into pieces: the 1 box already returned becomes 12 pieces, plus 3
    // gives 15, and 9 x 12 - 3 = 105 are left.
    EXPECT_DOUBLE_EQ(l[0].toDouble(), 15);
    EXPECT_EQ(l[1].toString(), "PCS");
    EXPECT_DOUBLE_EQ(l[2].toDouble(), 105);
    EXPECT_EQ(l[3].toString(), "PCS");
    EXPECT_DOUBLE_EQ(l[4].toDouble(), 2000);
    // The return's header names the purchase it was taken from.
    EXPECT_EQ(row(QStringLiteral("SELECT no_trans FROM hrbeli WHERE nomor = ?"), {second.nomor})[0].toString(),
              purchase);

    const PurchaseReturnSnapshot s = purchaseReturnSnapshot(db());
    // Above the rest with nothing refunded: refused before the question
    // about the rest is asked.
    PurchaseReturnDocument above = whole({returnLine("B02", "Teh Celup", 106, "PCS", 2000, ids[0])}, 0);
    above.hutang.clear();
    try {
        // purchaseReturnAsks must throw the over-rest error before it gets to any question about
        // the rest.
        purchaseReturnAsks(db(), above);
        FAIL() << "asked about the rest of a return above the line's rest";
    } catch (const ValidationError& e) {
        EXPECT_TRUE(e.text().contains("melebihi sisa pembelian")) << e.text().toStdString();
    }
    try {
        // Refunded in full (106 x 2,000 = 212,000), so no rest is left to decide. The quantity
        // check alone refuses the save.
        savePurchaseReturn(db(), whole({returnLine("B02", "Teh Celup", 106, "PCS", 2000, ids[0])}, 212000));
        FAIL() << "a return above the line's rest was saved";
    } catch (const ValidationError& e) {
        EXPECT_TRUE(e.text().contains("melebihi sisa pembelian")) << e.text().toStdString();
    }
    EXPECT_EQ(purchaseReturnSnapshot(db()), s);
    // Exactly the rest is fine: the line is then returned in full.
    savePurchaseReturn(db(), whole({returnLine("B02", "Teh Celup", 105, "PCS", 2000, ids[0])}, 210000));
    EXPECT_DOUBLE_EQ(line(ids[0])[2].toDouble(), 0);
    expectBooksAgree(db(), before);
}

// Two lines of one item: the row carries its own line, and only that line
// records the return.
TEST_F(WholePurchaseReturnTest, EachRowUpdatesExactlyItsOwnLine) {
    // The row names ids[2], the second sugar line. The other sugar line, ids[1], keeps its rest of
    // 1 untouched.
    savePurchaseReturn(db(), whole({returnLine("B01", "Gula Pasir", 2, "KARUNG", 500000, ids[2])}, 1000000));
    EXPECT_DOUBLE_EQ(line(ids[1])[2].toDouble(), 1);
    EXPECT_DOUBLE_EQ(line(ids[2])[0].toDouble(), 2);
    // The first return of 2 on ids[2] left it with 1 sack.
    EXPECT_DOUBLE_EQ(line(ids[2])[2].toDouble(), 1);
    // Two rows on the one line left with 1 sack: together above its rest.
    try {
        // Each row alone fits the 1 sack left, but the check adds up the rows that name the same
        // line, and 2 is more than 1.
        savePurchaseReturn(db(), whole({returnLine("B01", "Gula Pasir", 1, "KARUNG", 500000, ids[2]),
                                        returnLine("B01", "Gula Pasir", 1, "KARUNG", 500000, ids[2])},
                                       1000000));
        FAIL() << "two rows above the line's rest were saved";
    } catch (const ValidationError&) {
    }
    // A row naming a line of another item, or an item the purchase lacks.
    for (const PurchaseReturnLine& bad : {returnLine("B01", "Gula Pasir", 1, "KARUNG", 500000, ids[0]),
                                          returnLine("B03", "Kertas HVS", 1, "RIM", 30000)}) {
        try {
            // The refund is chosen from the row's formatted total so it matches that row's value:
            // 500,000 for the sugar row, 30,000 for the paper row.
            savePurchaseReturn(db(), whole({bad}, bad.total == "500,000.00" ? 500000 : 30000));
            FAIL() << "a row without its line was saved";
        } catch (const ValidationError& e) {
            EXPECT_TRUE(e.text().contains("tidak ada pada pembelian")) << e.text().toStdString();
        }
    }
}

// A line returned in full earlier comes back with 0: no return line, no
// credit, a card row of 0, the item as it was.
TEST_F(WholePurchaseReturnTest, ALineReturnedInFullComesWithNothing) {
    // Returns the whole 1 sack left on ids[1], so that line has nothing left.
    savePurchaseReturn(db(), whole({returnLine("B01", "Gula Pasir", 1, "KARUNG", 500000, ids[1])}, 500000));
    const QVariantList itemBefore =
        row(QStringLiteral("SELECT jumlah_akhir, hpp, keluar, total_beli FROM barang WHERE kode = 'B01'"));
    const int cardBefore = rowCount(db(), QStringLiteral("keluar_masuk2"));
    // A row of 0 on the fully returned line travels with a tea row of 1 box, and the refund covers
    // only the tea.
    const SavedPurchaseReturn saved =
        savePurchaseReturn(db(), whole({returnLine("B01", "Gula Pasir", 0, "KARUNG", 500000, ids[1]),
                                        returnLine("B02", "Teh Celup", 1, "DUS", 24000, ids[0])},
                                       24000));
    // The return holds only the tea line; the 0 row adds no line to it.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT count(*) FROM drbeli WHERE nomor = ?"), {saved.nomor}).toInt(), 1);
    // Both rows still write a card row each: the tea row, and a sugar row whose quantity is 0.
    EXPECT_EQ(rowCount(db(), QStringLiteral("keluar_masuk2")), cardBefore + 2);
    EXPECT_DOUBLE_EQ(
        row(QStringLiteral("SELECT keluar FROM keluar_masuk2 WHERE no_ref = ? AND inv_code = 'B01'"), {saved.nomor})[0]
            .toDouble(),
        0);
    // The sugar item's stock, cost, outgoing counter and purchase total are all unchanged.
    EXPECT_EQ(row(QStringLiteral("SELECT jumlah_akhir, hpp, keluar, total_beli FROM barang WHERE kode = 'B01'")),
              itemBefore);
    // The journal holds only the tea's 24,000, with nothing credited for sugar.
    purchaseReturnExpectJournal(db(), saved.journal, {{kKas, 24000, 0}, {kPersediaan, 0, 24000}});
}

TEST_F(PurchaseReturnTest, AFreeReturnNamesNoPurchaseAndChangesNoLine) {
    // A purchase of the same tea exists, but the return below is made with returnOf and names no
    // purchase.
    savePurchase(db(), purchaseOf({purchaseLine("B02", "Teh Celup", 10, "DUS", 24000)}, 0, 0, 0));
    // The purchase lines' returned plus remaining quantities are summed here and compared again
    // after the save.
    const double lines = db().scalar(QStringLiteral("SELECT sum(jml_kembali + sisa) FROM dpembelian")).toDouble();
    const SavedPurchaseReturn saved =
        savePurchaseReturn(db(), returnOf({returnLine("B02", "Teh Celup", 1, "DUS", 24000)}, 24000));
    // "-" in the purchase column marks a return tied to no purchase. The refund is recorded as
    // "Kas".
    EXPECT_EQ(row(QStringLiteral("SELECT no_trans, cara_bayar FROM hrbeli WHERE nomor = ?"), {saved.nomor}),
              (QVariantList{"-", "Kas"}));
    EXPECT_DOUBLE_EQ(db().scalar(QStringLiteral("SELECT sum(jml_kembali + sisa) FROM dpembelian")).toDouble(), lines);
}

// ------------------------------------------------------------ journal, refund, payable

// 500 pieces of R01 at 1,000 refunded in cash: kas debit 500,000; the cash
// voucher 500,000 with one line crediting the supplier; no payable.
TEST_F(PurchaseReturnTest, ACashRefundWritesTheVoucherOfTheRefund) {
    const Running before = running(db());
    const Totals kas = totalsOf(db(), kKas);
    const SavedPurchaseReturn saved =
        savePurchaseReturn(db(), returnOf({returnLine("R01", "Rokok Filter", 500, "PCS", 1000)}, 500000));
    EXPECT_TRUE(saved.nomor.startsWith("PR0324A1"));
    purchaseReturnExpectJournal(db(), saved.journal, {{kKas, 500000, 0}, {kPersediaan, 0, 500000}});
    // The journal header is coded "pb", refers to the return number and carries the 500,000 total.
    EXPECT_EQ(row(QStringLiteral("SELECT kode, no_ref, jumlah FROM hjurnal WHERE nomor = ?"), {saved.journal}),
              (QVariantList{"pb", saved.nomor, 500000.0}));
    EXPECT_TRUE(saved.voucher.startsWith("KM"));
    // The cash voucher is an incoming ("i") debit of the cash account, referring back to the
    // return.
    EXPECT_EQ(
        row(QStringLiteral("SELECT debet, tipe, perkiraan, no_ref FROM hkasbank WHERE nomor = ?"), {saved.voucher}),
        (QVariantList{500000.0, "i", kKas, saved.nomor}));
    // Grouping by account and credit with a count gives exactly one row, which shows the voucher
    // has a single line crediting the supplier's payable account.
    EXPECT_EQ(row(QStringLiteral("SELECT perkiraan, kredit, count(*) FROM dkasbank WHERE nomor = ? "
                                 "GROUP BY perkiraan, kredit"),
                  {saved.voucher}),
              (QVariantList{kHutang, 500000.0, 1}));
    // The voucher posts no journal of its own: only the return's.
    EXPECT_EQ(rowCount(db(), QStringLiteral("hjurnal")), 1);
    EXPECT_EQ(rowCount(db(), QStringLiteral("hutang")), 0);
    // The cash account's running balance rises by the 500,000 refunded.
    EXPECT_DOUBLE_EQ(totalsOf(db(), kKas).saldo1 - kas.saldo1, 500000);
    expectBooksAgree(db(), before);
}

// 200,000 in cash and 300,000 cut from a payable of 1,000,000: the voucher is
// the 200,000 refunded, the payment the 300,000 cut, the payable keeps 700,000.
TEST_F(PurchaseReturnTest, PartRefundedAndTheRestCutFromAPayable) {
    // An open payable of 1,000,000 that refers to an earlier purchase document.
    addPayable(db(), QStringLiteral("PN0324A10001"), 1000000, QStringLiteral("PT0224A10009"));
    const Running before = running(db());
    const Totals hutang = totalsOf(db(), kHutang);
    const SavedPurchaseReturn saved = savePurchaseReturn(
        db(), returnOf({returnLine("R01", "Rokok Filter", 50, "BOX", 10000)}, 200000, QStringLiteral("PN0324A10001")));
    purchaseReturnExpectJournal(db(), saved.journal,
                                {{kKas, 200000, 0}, {kHutang, 300000, 0}, {kPersediaan, 0, 500000}});
    EXPECT_DOUBLE_EQ(row(QStringLiteral("SELECT debet FROM hkasbank WHERE nomor = ?"), {saved.voucher})[0].toDouble(),
                     200000);
    EXPECT_TRUE(saved.pembayaran.startsWith("PY0324A1"));
    // The payment that cuts the payable is 300,000, recorded as "Kas", with a note that carries
    // the return number and the supplier "S01".
    EXPECT_EQ(row(QStringLiteral("SELECT jumlah, cara_bayar, keterangan, kode_pemasok FROM bhutang WHERE nomor = ?"),
                  {saved.pembayaran}),
              (QVariantList{300000.0, "Kas", "retur- " + saved.nomor, "S01"}));
    // The payment line refers to the payable's purchase and records the 1,000,000 before and the
    // 700,000 left.
    EXPECT_EQ(row(QStringLiteral("SELECT no_ref, jumlah, sebelumnya, sisa FROM dbhutang WHERE nomor = ?"),
                  {saved.pembayaran}),
              (QVariantList{"PT0224A10009", 300000.0, 1000000.0, 700000.0}));
    // The payable's debit grows by the cut and its rest falls to 700,000; Status "b" marks it
    // still open.
    EXPECT_EQ(row(QStringLiteral("SELECT debet, sisa, Status FROM hutang WHERE nomor = 'PN0324A10001'")),
              (QVariantList{300000.0, 700000.0, "b"}));
    // The supplier's payable account falls with the debit.
    EXPECT_DOUBLE_EQ(totalsOf(db(), kHutang).saldo1 - hutang.saldo1, -300000);
    expectBooksAgree(db(), before);
}

TEST_F(PurchaseReturnTest, AnExactCutClosesThePayable) {
    // The payable is 0.004 above the 300,000 rest of 500,000 - 200,000, which is less than a sen.
    addPayable(db(), QStringLiteral("PN0324A10001"), 300000.004);
    savePurchaseReturn(
        db(), returnOf({returnLine("R01", "Rokok Filter", 500, "PCS", 1000)}, 200000, QStringLiteral("PN0324A10001")));
    // The fraction left over is not kept: the rest reads 0 and the Status turns to "l", the closed
    // mark.
    EXPECT_EQ(row(QStringLiteral("SELECT sisa, Status FROM hutang WHERE nomor = 'PN0324A10001'")),
              (QVariantList{0.0, "l"}));
}

// Yes to the question with a rest of 300,000: a payable of -300,000, open,
// without a due date or a history line.
TEST_F(PurchaseReturnTest, TheRestWithoutAChosenPayableBecomesANegativePayable) {
    // No payable is named, so the 300,000 not refunded becomes a new payable of its own.
    const SavedPurchaseReturn saved =
        savePurchaseReturn(db(), returnOf({returnLine("R01", "Rokok Filter", 500, "PCS", 1000)}, 200000));
    EXPECT_TRUE(saved.hutang.startsWith("PN0324A1"));
    // The new payable holds a negative credit and rest of -300,000, refers to the return, and
    // stays open as "b".
    EXPECT_EQ(
        row(QStringLiteral("SELECT kredit, debet, sisa, Status, no_ref, kode_pemasok FROM hutang WHERE nomor = ?"),
            {saved.hutang}),
        (QVariantList{-300000.0, 0.0, -300000.0, "b", saved.nomor, "S01"}));
    EXPECT_TRUE(row(QStringLiteral("SELECT jatuh_tempo FROM hutang WHERE nomor = ?"), {saved.hutang})[0].isNull());
    // No history line or payment is written for it, unlike a cut from an existing payable.
    EXPECT_EQ(rowCount(db(), QStringLiteral("dtrhutang")), 0);
    EXPECT_EQ(rowCount(db(), QStringLiteral("bhutang")), 0);
}

// Sugar and coffee share an inventory account, paper has its own: two
// credits, the shared one the sum; freight and VAT credit "bkb" and "pb" and
// the running totals move by each account's group.
TEST_F(PurchaseReturnTest, GoodsMergePerInventoryAccountWithFreightAndVat) {
    const Running before = running(db());
    const Totals vat = totalsOf(db(), kPpnMasukan);
    const Totals freight = totalsOf(db(), kBiayaKirimBeli);
    const Totals profit = totalsOf(db(), kLaba);
    // Sugar 2 x 12,000 = 24,000 and coffee 3 x 1,000 = 3,000 share kPersediaan, giving 27,000;
    // paper's 31,000 goes to kPersediaanBahan. Freight is 1,000 and VAT 5,600, and 57,600 is
    // refunded.
    const SavedPurchaseReturn saved = savePurchaseReturn(
        db(),
        returnOf({returnLine("B01", "Gula Pasir", 2, "KG", 12000), returnLine("B03", "Kertas HVS", 1, "RIM", 31000),
                  returnLine("K12", "Kopi Sachet", 3, "PCS", 1000)},
                 57600, QStringLiteral("t"), 1000, 5600));
    // 24,000 + 31,000 + 3,000 = 58,000 lines; + 1,000 + 5,600 = 64,600; 7,000 rest.
    purchaseReturnExpectJournal(db(), saved.journal,
                                {{kKas, 57600, 0},
                                 {kHutang, 7000, 0},
                                 {kPersediaan, 0, 27000},
                                 {kPersediaanBahan, 0, 31000},
                                 {kBiayaKirimBeli, 0, 1000},
                                 {kPpnMasukan, 0, 5600}});
    // The header keeps the goods total (58,000), the freight and the VAT apart from the grand
    // total of 64,600.
    EXPECT_EQ(row(QStringLiteral("SELECT total, biaya_kirim, ppn, totals FROM hrbeli WHERE nomor = ?"), {saved.nomor}),
              (QVariantList{58000.0, 1000.0, 5600.0, 64600.0}));
    // Input VAT is an asset: a credit lowers it, and current-year profit
    // does not move with it; freight is an expense: profit rises by it.
    EXPECT_DOUBLE_EQ(totalsOf(db(), kPpnMasukan).saldo1 - vat.saldo1, -5600);
    EXPECT_DOUBLE_EQ(totalsOf(db(), kBiayaKirimBeli).saldo1 - freight.saldo1, -1000);
    // Crediting freight lowers the expense, so current-year profit rises by the same 1,000.
    EXPECT_DOUBLE_EQ(totalsOf(db(), kLaba).saldo1 - profit.saldo1, 1000);
    // The return keeps one line per row (3), even though the journal merges two of them into one
    // account.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT count(*) FROM drbeli WHERE nomor = ?"), {saved.nomor}).toInt(), 3);
    expectBooksAgree(db(), before);
}

TEST_F(PurchaseReturnTest, ALargeRefundStaysExactToTheSen) {
    // A nine-digit amount with .25 at the end: any rounding to whole units or loss of precision
    // along the way would break the equalities below.
    PurchaseReturnDocument doc = returnOf({returnLine("R01", "Rokok Filter", 1, "PCS", 123456789.25)}, 123456789.25);
    const SavedPurchaseReturn saved = savePurchaseReturn(db(), doc);
    purchaseReturnExpectJournal(db(), saved.journal, {{kKas, 123456789.25, 0}, {kPersediaan, 0, 123456789.25}});
    EXPECT_DOUBLE_EQ(row(QStringLiteral("SELECT debet FROM hkasbank WHERE nomor = ?"), {saved.voucher})[0].toDouble(),
                     123456789.25);
    EXPECT_DOUBLE_EQ(row(QStringLiteral("SELECT jumlah FROM hjurnal WHERE nomor = ?"), {saved.journal})[0].toDouble(),
                     123456789.25);
}

// A bank refund debits the chosen bank and lands in the bank book as a "BM".
TEST_F(PurchaseReturnTest, ABankRefundWritesABankVoucher) {
    PurchaseReturnDocument doc = returnOf({returnLine("R01", "Rokok Filter", 100, "PCS", 1000)}, 100000);
    // Setting the refund to Bank sends it to the bank book. The bank entry gives a code, a name,
    // the ledger account kBca and a label.
    doc.refund = ReturnRefund::Bank;
    doc.caraBayar = QStringLiteral("Bank");
    doc.bank = {QStringLiteral("BCA"), QStringLiteral("Bank Central Asia"), kBca, QStringLiteral("Bank BCA")};
    const SavedPurchaseReturn saved = savePurchaseReturn(db(), doc);
    purchaseReturnExpectJournal(db(), saved.journal, {{kBca, 100000, 0}, {kPersediaan, 0, 100000}});
    EXPECT_TRUE(saved.voucher.startsWith("BM"));
    // The bank voucher is an incoming ("i") debit, carries the bank code "BCA" and posts to kBca.
    EXPECT_EQ(
        row(QStringLiteral("SELECT debet, tipe, kode_bank, perkiraan FROM hbank WHERE nomor = ?"), {saved.voucher}),
        (QVariantList{100000.0, "i", "BCA", kBca}));
    // Nothing is written to the cash book.
    EXPECT_EQ(rowCount(db(), QStringLiteral("hkasbank")), 0);
}

TEST_F(PurchaseReturnTest, ABgRefundIsAReceivedBgOfTheSupplier) {
    PurchaseReturnDocument doc = returnOf({returnLine("R01", "Rokok Filter", 100, "PCS", 1000)}, 100000);
    doc.refund = ReturnRefund::BG;
    doc.caraBayar = QStringLiteral("BG");
    // The BG must be confirmed and give its number, bank, clearing date, value and amount paid.
    doc.bg.confirmed = true;
    doc.bg.noBg = QStringLiteral("CK-77");
    doc.bg.bank = QStringLiteral("BRI");
    doc.bg.tglCair = QDate(2024, 4, 1);
    doc.bg.nilaiBg = 100000;
    doc.bg.jumlahBayar = 100000;
    PurchaseReturnDocument wrong = doc;
    // A BG of 90,000 against a refund of 100,000 is refused, and the snapshot shows nothing was
    // written.
    wrong.bg.jumlahBayar = wrong.bg.nilaiBg = 90000;
    const PurchaseReturnSnapshot s = purchaseReturnSnapshot(db());
    EXPECT_THROW(savePurchaseReturn(db(), wrong), ValidationError);
    EXPECT_EQ(purchaseReturnSnapshot(db()), s);

    const SavedPurchaseReturn saved = savePurchaseReturn(db(), doc);
    EXPECT_TRUE(saved.bg.startsWith("GM"));
    purchaseReturnExpectJournal(db(), saved.journal, {{kBg, 100000, 0}, {kPersediaan, 0, 100000}});
    // The BG is stored with Status "mb" for the full 100,000 and refers to the return. The
    // supplier code "S01" fills both the supplier and the customer columns.
    EXPECT_EQ(row(QStringLiteral("SELECT Status, jumlah, no_ref, kode_pemasok, kode_pelanggan, no_bg FROM bg "
                                 "WHERE nomor = ?"),
                  {saved.bg}),
              (QVariantList{"mb", 100000.0, saved.nomor, "S01", "S01", "CK-77"}));
    // A BG refund writes no cash voucher. Its debit goes to kBg, as the journal above shows.
    EXPECT_EQ(rowCount(db(), QStringLiteral("hkasbank")), 0);
}
