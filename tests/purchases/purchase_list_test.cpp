// The purchase list's services: the list by date, the detail, the three
// picks, the move of a purchase's goods to the shop window, the selling-price
// update and check, the shelf labels, the reprint and the line merge.
#include "purchases/purchase_list.h"
#include "purchase_save_fixture.h"

#include "core/doc_number.h"
#include "core/login_state.h"
#include "core/save_lock.h"
#include "core/settings.h"
#include "platform/errors.h"
#include "platform/report_pages.h"
#include "reports/scratch.h"
#include "support/agreements.h"
#include "support/golden_text.h"

using namespace bx;
using namespace bx::test;

namespace {

// One stored purchase line for addPurchase: jumlah times harga gives the line total, and sisa is
// what remains after returns, so jumlah minus sisa is stored as the returned quantity.
struct StoredLine {
    QString kode;
    QString nama;
    double jumlah;
    QString satuan;
    double harga;
    double sisa;  // not yet returned
};

class PurchaseList : public PurchaseSaveTest {
protected:
    // Every test starts from the base fixture plus two items in known states, so stock and price
    // figures can be worked out by hand from the values inserted here.
    void SetUp() override {
        PurchaseSaveTest::SetUp();
        // E01 is kept in pieces, bought by the box of 12.
        db().exec(QStringLiteral(
            "INSERT INTO barang (kode, nama, nunit, bunit, konversi, jumlah_akhir, jumlah_etalase, hpp, harga_jual, "
            "harga_jual1, harga_jual2, BARCODE, Status) VALUES ('E01', 'Sabun Mandi', 'PCS', 'BOX', 12, 25, 4, 1000, "
            "1300, 1250, 1200, '8991234567890', 'Aktif')"));
        // E02 has cost 0 and price 0 so margin columns come out empty, and it starts with nothing
        // in jumlah_etalase; its bigger unit LSN also converts at 12.
        db().exec(QStringLiteral(
            "INSERT INTO barang (kode, nama, nunit, bunit, konversi, jumlah_akhir, jumlah_etalase, hpp, harga_jual, "
            "Status) VALUES ('E02', 'Sikat Gigi', 'PCS', 'LSN', 12, 30, 0, 0, 0, 'Aktif')"));
        // The price update changes only active items, so the fixture's B items are made active
        // here; a test then turns B02 inactive on purpose.
        db().exec(QStringLiteral("UPDATE barang SET Status = 'Aktif' WHERE kode IN ('B01', 'B02', 'B03')"));
    }

    // A stored purchase as the save leaves it, with the rests given.
    void addPurchase(const QString& nomor, const QDate& tanggal, const std::vector<StoredLine>& lines,
                     double totals = 0, double uangMuka = 0, const QString& status = QStringLiteral("g")) {
        // The header total is the sum of jumlah times harga over the lines; a totals of 0 means
        // take that sum, so a stored totals of 0 cannot be asked for through this helper.
        double total = 0;
        for (const StoredLine& l : lines) total += l.jumlah * l.harga;
        db().exec(QStringLiteral("INSERT INTO hpembelian (nomor, tanggal, keterangan, kode_pemasok, pemasok, total, "
                                 "biaya_kirim, ppn, totals, uang_muka, tipe, no_po, cara_bayar, Status) VALUES "
                                 "(?, ?, 'Belanja', 'S01', 'PT Sumber Makmur', ?, 0, 0, ?, ?, 'bl', '-', 'Kas', ?)"),
                  {nomor, isoDate(tanggal), total, totals == 0 ? total : totals, uangMuka, status});
        // Each line is written as the save leaves it: jml_kembali is jumlah minus sisa (10 bought
        // with sisa 6 stores 4 returned), and both satuan2 and satuan3 take the line's own unit.
        for (const StoredLine& l : lines)
            db().exec(QStringLiteral("INSERT INTO dpembelian (nomor, kode, nama, jumlah, satuan, harga, total, "
                                     "jml_kembali, sisa, satuan2, satuan3) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                      {nomor, l.kode, l.nama, l.jumlah, l.satuan, l.harga, l.jumlah * l.harga, l.jumlah - l.sisa,
                       l.sisa, l.satuan, l.satuan});
    }
    // Ids come back in insertion order, so index i matches the i-th StoredLine given to
    // addPurchase.
    std::vector<qint64> lineIds(const QString& nomor) {
        std::vector<qint64> ids;
        db().eachRow(QStringLiteral("SELECT id FROM dpembelian WHERE nomor = ? ORDER BY id"), {nomor},
                     [&](const QSqlQuery& q) { ids.push_back(q.value(0).toLongLong()); });
        return ids;
    }
    // The status tests use "g" for a purchase still in the warehouse and "e" once everything has
    // gone to the shop window.
    QString status(const QString& nomor) {
        return db().scalar(QStringLiteral("SELECT Status FROM hpembelian WHERE nomor = ?"), {nomor}).toString();
    }
    // First is jumlah_akhir (warehouse), second is jumlah_etalase (shop window), so a pair can be
    // compared directly with std::make_pair results.
    std::pair<double, double> stock(const QString& kode) {
        const QVariantList r =
            rowOf(db(), QStringLiteral("SELECT jumlah_akhir, jumlah_etalase FROM barang WHERE kode = ?"), {kode});
        return {r[0].toDouble(), r[1].toDouble()};
    }
    // Compares with the golden text beside the tests (BX_UPDATE_GOLDEN=1 rewrites it).
    void expectGolden(const report::Layout& layout, const report::RowSet& rows, const QString& file) {
        // Pages are laid out and dumped to plain text first, so the golden file holds what a
        // printout would show rather than raw rows.
        const QString text = report::dumpText(report::paginate(layout, rows.copy()));
        expectGoldenText(QStringLiteral("tests/purchases/golden/") + file, text);
    }
};

// ------------------------------------------------------------------ the list

TEST_F(PurchaseList, ListsBothEndDatesOrderedByDateAndNumber) {
    // The first and last purchases fall one day outside the range on either side, two share a day
    // to test the tie-break by number, and one carries status "e".
    addPurchase(QStringLiteral("PT0324A10009"), QDate(2024, 3, 9), {});
    addPurchase(QStringLiteral("PT0324A10004"), QDate(2024, 3, 10), {});
    addPurchase(QStringLiteral("PT0324A10003"), QDate(2024, 3, 12), {});
    addPurchase(QStringLiteral("PT0324A10001"), QDate(2024, 3, 12), {});
    addPurchase(QStringLiteral("PT0324A10002"), QDate(2024, 3, 15), {}, 0, 0, QStringLiteral("e"));
    addPurchase(QStringLiteral("PT0324A10008"), QDate(2024, 3, 16), {});
    // Both end days are inclusive, so the purchases on the first and last day of the range are
    // listed.
    const auto rows = listPurchases(db(), QDate(2024, 3, 10), QDate(2024, 3, 15));
    ASSERT_GE(rows.size(), 4u);
    QStringList numbers;
    for (const auto& r : rows) numbers << r.nomor;
    // Sorted by date and then by number: the two purchases on the same day come out as 10001
    // before 10003, although 10003 was inserted first.
    EXPECT_EQ(numbers, (QStringList{"PT0324A10004", "PT0324A10001", "PT0324A10003", "PT0324A10002"}));
    // movedToShop follows the header Status: only the purchase saved with "e" reports true.
    EXPECT_FALSE(rows[0].movedToShop());
    EXPECT_TRUE(rows[3].movedToShop());
    EXPECT_EQ(rows[1].tanggal, QDate(2024, 3, 12));
    EXPECT_EQ(rows[1].pemasok, QStringLiteral("PT Sumber Makmur"));
    // A day inside the range with no purchase yields an empty list, not an error.
    EXPECT_TRUE(listPurchases(db(), QDate(2024, 3, 11), QDate(2024, 3, 11)).empty());
}

TEST_F(PurchaseList, DetailShowsTheRestAndTheLinesInEntryOrder) {
    // totals 1,250,000 with uang_muka 250,000 set independently of the lines, so the rest comes
    // only from the header.
    addPurchase(QStringLiteral("PT0324A10001"), QDate(2024, 3, 14),
                {{"E02", "Sikat Gigi", 2, "PCS", 500, 2}, {"E01", "Sabun Mandi", 1, "BOX", 12000, 1}}, 1250000, 250000);
    const auto d = readPurchaseDetail(db(), QStringLiteral("PT0324A10001"));
    ASSERT_TRUE(d);
    // The rest is totals minus uang_muka: 1,250,000 - 250,000 = 1,000,000.
    EXPECT_EQ(formatStandard(d->sisa()), QStringLiteral("1,000,000.00"));
    ASSERT_EQ(d->lines.size(), 2u);
    // E02 was inserted first, so entry order (by line id) puts it ahead of E01 even though its
    // code sorts later.
    EXPECT_EQ(d->lines[0].kode, QStringLiteral("E02"));
    EXPECT_LT(d->lines[0].id, d->lines[1].id);
    // An unknown number and an empty number both give an empty result rather than throwing.
    EXPECT_FALSE(readPurchaseDetail(db(), QStringLiteral("PT0324A19999")));
    EXPECT_FALSE(readPurchaseDetail(db(), QString()));
}

// ----------------------------------------------------------------- the picks

TEST_F(PurchaseList, AdjustmentPickNamesThePurchaseAndItsSupplier) {
    addPurchase(QStringLiteral("PT0324A10001"), QDate(2024, 3, 14), {{"E01", "Sabun Mandi", 1, "BOX", 12000, 1}});
    const auto pick = adjustmentPick(db(), QStringLiteral("PT0324A10001"));
    ASSERT_TRUE(pick);
    EXPECT_EQ(pick->nomor, QStringLiteral("PT0324A10001"));
    EXPECT_EQ(pick->kodePemasok, QStringLiteral("S01"));
    EXPECT_EQ(pick->namaPemasok, QStringLiteral("PT Sumber Makmur"));
    // The remark is fixed text, not copied from the purchase's own keterangan.
    EXPECT_EQ(pick->keterangan, QStringLiteral("Penyesuaian"));
    EXPECT_FALSE(adjustmentPick(db(), QStringLiteral("PT0324A19999")));
}

TEST_F(PurchaseList, ReturnPickOfAPartlyReturnedPurchaseRefundsOnlyWhatIsLeft) {
    // 10 pieces at 1,000 of which 4 went back, 2 boxes at 12,000 not returned,
    // 3 pieces at 500 returned in full; freight 5,000 and VAT 3,000.
    addPurchase(QStringLiteral("PT0324A10001"), QDate(2024, 3, 14),
                {{"E01", "Sabun Mandi", 10, "PCS", 1000, 6},
                 {"E01", "Sabun Mandi", 2, "BOX", 12000, 2},
                 {"E02", "Sikat Gigi", 3, "PCS", 500, 0}});
    // Goods are 10 x 1,000 + 2 x 12,000 + 3 x 500 = 35,500; adding freight 5,000 and VAT 3,000
    // gives the 43,500 set as totals.
    db().exec(QStringLiteral("UPDATE hpembelian SET biaya_kirim = 5000, ppn = 3000, totals = 43500"));
    const auto pick = returnPick(db(), QStringLiteral("PT0324A10001"));
    ASSERT_TRUE(pick);
    const auto ids = lineIds(QStringLiteral("PT0324A10001"));
    // The fully returned line is still offered, with quantity and total 0, so the pick keeps one
    // line per stored line.
    ASSERT_EQ(pick->lines.size(), 3u);
    const struct {
        double jumlah;
        const char* satuan;
        double total;
    } expected[] = {{6, "PCS", 6000}, {2, "BOX", 24000}, {0, "PCS", 0}};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        // Each pick line carries the id of the stored line it comes from, in the same order.
        EXPECT_EQ(pick->lines[i].lineId, ids[i]);
        EXPECT_DOUBLE_EQ(pick->lines[i].jumlah, expected[i].jumlah);
        EXPECT_EQ(pick->lines[i].satuan, QLatin1String(expected[i].satuan));
        EXPECT_DOUBLE_EQ(pick->lines[i].total, expected[i].total);
    }
    // The rests priced at the purchase price: 6 x 1,000 + 2 x 12,000 + 0 = 30,000.
    EXPECT_DOUBLE_EQ(pick->subtotal, 30000);
    // Freight and VAT for what is returned: 30,000 of the goods' 35,500, so
    // 5,000 x 30,000 / 35,500 = 4,225.35 and 3,000 x 30,000 / 35,500 =
    // 2,535.21 (no earlier return took any of them).
    EXPECT_DOUBLE_EQ(pick->biayaKirim, 4225.35);
    EXPECT_DOUBLE_EQ(pick->ppn, 2535.21);
    // The grand total refunded is the rest plus that freight and VAT,
    // 36,760.56, not the purchase's own 43,500.
    EXPECT_DOUBLE_EQ(pick->totals, 36760.56);
    // purchaseTotals keeps the purchase's own grand total next to the prorated refund.
    EXPECT_DOUBLE_EQ(pick->purchaseTotals, 43500);
    EXPECT_EQ(pick->keterangan, QStringLiteral("Pengembalian barang"));
}

TEST_F(PurchaseList, CostingPickPricesTheRestAtTheItemsCost) {
    // E01 costs 1,000.00 a piece; a box holds 12. The item X99 is gone.
    addPurchase(QStringLiteral("PT0324A10001"), QDate(2024, 3, 14),
                {{"E01", "Sabun Mandi", 3, "BOX", 11000, 3},
                 {"E01", "Sabun Mandi", 5, "PCS", 950, 3},
                 {"X99", "Barang Lama", 1, "PCS", 100, 1}});
    // Lines are priced at the item's current cost, not at the purchase price: a box is 12 x 1,000
    // = 12,000, whatever was paid.
    const auto pick = costingPick(db(), QStringLiteral("PT0324A10001"));
    ASSERT_TRUE(pick);
    // The remark starts with a space before the purchase number.
    EXPECT_EQ(pick->keterangan, QStringLiteral(" Dari: PT0324A10001"));
    // X99 has no row in barang, so its line is left out of the pick and reported in missing
    // instead.
    ASSERT_EQ(pick->lines.size(), 2u);
    EXPECT_EQ(formatStandard(pick->lines[0].harga), QStringLiteral("12,000.00"));
    // 3 boxes left x 12,000 = 36,000; the piece line has rest 3 (of 5) x 1,000 = 3,000, together
    // 39,000.
    EXPECT_EQ(formatStandard(pick->lines[0].total), QStringLiteral("36,000.00"));
    EXPECT_EQ(formatStandard(pick->lines[1].harga), QStringLiteral("1,000.00"));
    EXPECT_EQ(formatStandard(pick->lines[1].total), QStringLiteral("3,000.00"));
    EXPECT_EQ(formatStandard(pick->total), QStringLiteral("39,000.00"));
    // Each missing entry is the code and name joined by a single space.
    EXPECT_EQ(pick->missing, QStringList{QStringLiteral("X99 Barang Lama")});
}

// ------------------------------------------------ the move to the shop window

class ShopMove : public PurchaseList {
protected:
    // Moves what the plan offers, as the screen does when every question is
    // answered Yes.
    ShopMoveResult moveAllThatFits(const QString& nomor) {
        // Only lines the plan marks movable and not short are chosen; the ids go to
        // moveToShopWindow, which works from the ids it is given.
        std::vector<qint64> ids;
        for (const ShopMoveLine& l : planShopMove(db(), nomor).lines)
            if (l.movable && !l.shortage) ids.push_back(l.lineId);
        return moveToShopWindow(db(), nomor, ids);
    }
    // A move only shifts goods between warehouse and shop window, so this sum must be the same
    // before and after.
    double totalStockOf(const QString& kode) {
        const auto [gudang, etalase] = stock(kode);
        return gudang + etalase;
    }
};

TEST_F(ShopMove, MovesEachLineInItsUnitAndKeepsTheTotalStock) {
    // A1's counter is set to 41, and the transfer number expected below ends in 42, one past it.
    db().exec(QStringLiteral("UPDATE hitung SET CT = 41 WHERE user_id = 'A1'"));
    db().exec(QStringLiteral("UPDATE barang SET jumlah_akhir = 30, jumlah_etalase = 0 WHERE kode = 'E02'"));
    // 10 pieces of E01 (25 in the warehouse, 4 in the shop window); 2 dozen of E02 (30).
    addPurchase(QStringLiteral("PT0324A10001"), QDate(2024, 3, 12),
                {{"E01", "Sabun Mandi", 10, "PCS", 1000, 10}, {"E02", "Sikat Gigi", 2, "LSN", 6000, 2}});
    // Counts of stock-card and journal rows before the move, to show that the move adds neither.
    const int cards = rowCount(db(), QStringLiteral("keluar_masuk2"));
    const int journals = rowCount(db(), QStringLiteral("hjurnal"));
    const double before01 = totalStockOf(QStringLiteral("E01")), before02 = totalStockOf(QStringLiteral("E02"));

    const ShopMoveResult moved = moveAllThatFits(QStringLiteral("PT0324A10001"));
    EXPECT_EQ(moved.nomor, QStringLiteral("GE0324A10042"));
    EXPECT_EQ(moved.lines, 2);
    EXPECT_TRUE(moved.purchaseDone);
    // E01 moves 10 pieces: 25 - 10 = 15 in the warehouse, 4 + 10 = 14 in the shop window.
    EXPECT_EQ(stock(QStringLiteral("E01")), std::make_pair(15.0, 14.0));
    // E02 is bought by the dozen: 2 LSN are 24 pieces, so 30 - 24 = 6 and 0 + 24 = 24.
    EXPECT_EQ(stock(QStringLiteral("E02")), std::make_pair(6.0, 24.0));
    EXPECT_DOUBLE_EQ(totalStockOf(QStringLiteral("E01")), before01);
    EXPECT_DOUBLE_EQ(totalStockOf(QStringLiteral("E02")), before02);
    // With every line moved, the purchase status turns from "g" to "e".
    EXPECT_EQ(status(QStringLiteral("PT0324A10001")), QStringLiteral("e"));

    // The transfer header takes the purchase's date and refers back to the purchase number.
    const QVariantList head =
        db().firstRow(QStringLiteral("SELECT tanggal, no_ref, ket FROM hmutasi WHERE nomor = ?"), {moved.nomor});
    ASSERT_FALSE(head.isEmpty());
    EXPECT_EQ(head[0].toString(), QStringLiteral("2024-03-12"));
    EXPECT_EQ(head[1].toString(), QStringLiteral("PT0324A10001"));
    EXPECT_EQ(head[2].toString(), QStringLiteral("Dari Transaksi Pembelian"));
    QStringList lines;
    db().eachRow(QStringLiteral("SELECT kode, jumlah, satuan FROM dmutasi WHERE nomor = ? ORDER BY ID"), {moved.nomor},
                 [&](const QSqlQuery& q) {
                     lines << QStringLiteral("%1 %2 %3")
                                  .arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toString());
                 });
    // Transfer lines keep the purchase's quantity and unit as entered (2 LSN, not 24 PCS), in line
    // order.
    EXPECT_EQ(lines, (QStringList{"E01 10 PCS", "E02 2 LSN"}));
    // No stock card, no journal: the goods only change place.
    EXPECT_EQ(rowCount(db(), QStringLiteral("keluar_masuk2")), cards);
    EXPECT_EQ(rowCount(db(), QStringLiteral("hjurnal")), journals);
    // The save lock taken for the move is released afterwards.
    EXPECT_TRUE(saveLockFree(db()));

    // The next transfer of the same user takes the next counter.
    addPurchase(QStringLiteral("PT0324A10002"), QDate(2024, 3, 13), {{"E01", "Sabun Mandi", 15, "PCS", 1000, 15}});
    const ShopMoveResult second = moveAllThatFits(QStringLiteral("PT0324A10002"));
    EXPECT_EQ(second.nomor, QStringLiteral("GE0324A10043"));
    // The second purchase moves all 15 remaining warehouse pieces: 15 - 15 = 0, and 14 + 15 = 29.
    EXPECT_EQ(stock(QStringLiteral("E01")), std::make_pair(0.0, 29.0));
}

TEST_F(ShopMove, ShortSecondLineYesOrNoThenARetryMovesOnlyWhatIsLeft) {
    // Three lines; the second asks 40 pieces of E02 while the warehouse holds 30.
    for (const bool yes : {true, false}) {
        SCOPED_TRACE(yes ? "Yes" : "No");
        db().exec(QStringLiteral("UPDATE barang SET jumlah_akhir = 25, jumlah_etalase = 4 WHERE kode = 'E01'"));
        db().exec(QStringLiteral("UPDATE barang SET jumlah_akhir = 30, jumlah_etalase = 0 WHERE kode = 'E02'"));
        db().exec(QStringLiteral("UPDATE barang SET jumlah_akhir = 10, jumlah_etalase = 0 WHERE kode = 'B02'"));
        const QString nomor = yes ? QStringLiteral("PT0324A10001") : QStringLiteral("PT0324A10002");
        addPurchase(nomor, QDate(2024, 3, 14),
                    {{"E01", "Sabun Mandi", 5, "PCS", 1000, 5},
                     {"E02", "Sikat Gigi", 40, "PCS", 500, 40},
                     {"B02", "Teh Celup", 6, "PCS", 2000, 6}});
        const ShopMovePlan plan = planShopMove(db(), nomor);
        ASSERT_EQ(plan.lines.size(), 3u);
        EXPECT_FALSE(plan.lines[0].shortage);
        // 40 pieces asked against 30 in the warehouse, so only the middle line is short.
        EXPECT_TRUE(plan.lines[1].shortage);
        EXPECT_FALSE(plan.lines[2].shortage);

        // The first line is always moved; the third only when the answer is Yes, as the screen
        // would do.
        std::vector<qint64> chosen{plan.lines[0].lineId};
        if (yes) chosen.push_back(plan.lines[2].lineId);
        const ShopMoveResult first = moveToShopWindow(db(), nomor, chosen);
        EXPECT_EQ(first.lines, yes ? 2 : 1);
        // E02 is still unmoved in both passes, so the purchase is not done and keeps status "g".
        EXPECT_FALSE(first.purchaseDone);
        EXPECT_EQ(status(nomor), QStringLiteral("g"));
        // 5 pieces of E01 moved: 25 - 5 = 20 and 4 + 5 = 9.
        EXPECT_EQ(stock(QStringLiteral("E01")), std::make_pair(20.0, 9.0));
        EXPECT_EQ(stock(QStringLiteral("E02")), std::make_pair(30.0, 0.0));
        // With Yes, B02 moves 6: 10 - 6 = 4 and 0 + 6 = 6; with No it stays untouched.
        EXPECT_EQ(stock(QStringLiteral("B02")), yes ? std::make_pair(4.0, 6.0) : std::make_pair(10.0, 0.0));

        // More stock arrives; the retry offers only what was not moved.
        db().exec(QStringLiteral("UPDATE barang SET jumlah_akhir = 45 WHERE kode = 'E02'"));
        const ShopMovePlan again = planShopMove(db(), nomor);
        // Already-moved lines are not offered again: with Yes only E02 is left, with No both E02
        // and B02, E02 first in entry order.
        ASSERT_EQ(again.lines.size(), yes ? 1u : 2u);
        EXPECT_EQ(again.lines[0].kode, QStringLiteral("E02"));
        const ShopMoveResult retry = moveAllThatFits(nomor);
        EXPECT_TRUE(retry.purchaseDone);
        EXPECT_EQ(status(nomor), QStringLiteral("e"));
        EXPECT_EQ(stock(QStringLiteral("E01")), std::make_pair(20.0, 9.0));
        // With 45 in the warehouse the 40 pieces now fit: 45 - 40 = 5 and 0 + 40 = 40.
        EXPECT_EQ(stock(QStringLiteral("E02")), std::make_pair(5.0, 40.0));
        EXPECT_EQ(stock(QStringLiteral("B02")), std::make_pair(4.0, 6.0));
        // Once everything has moved the plan offers nothing.
        EXPECT_TRUE(planShopMove(db(), nomor).lines.empty());
    }
}

TEST_F(ShopMove, EdgeCasesOfWhatIsLeftToMove) {
    // Each purchase below is planned and moved alone on fresh stock.
    const struct Case {
        const char* name;
        StoredLine line;
        double warehouse;
        bool shortage;
        // Expected E01 stock after the move, warehouse first.
        std::pair<double, double> after;  // E01 warehouse, shop window
    } cases[] = {
        {"equal to the warehouse", {"E01", "Sabun Mandi", 25, "PCS", 1000, 25}, 25, false, {0, 29}},
        {"partly returned", {"E01", "Sabun Mandi", 10, "PCS", 1000, 6}, 25, false, {19, 10}},
        {"returned in full", {"E01", "Sabun Mandi", 10, "PCS", 1000, 0}, 25, false, {25, 4}},
        {"one box too many", {"E01", "Sabun Mandi", 3, "BOX", 12000, 3}, 35, true, {35, 4}},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        db().exec(QStringLiteral("UPDATE barang SET jumlah_akhir = ?, jumlah_etalase = 4 WHERE kode = 'E01'"),
                  {c.warehouse});
        // Numbers run from 10001 upwards, one per case, so no case reuses another's purchase.
        const QString nomor = QStringLiteral("PT0324A1%1").arg(++n, 4, 10, QLatin1Char('0'));
        addPurchase(nomor, QDate(2024, 3, 14), {c.line});
        const ShopMovePlan plan = planShopMove(db(), nomor);
        // A line with nothing left is not offered at all, so there is nothing to move or check for
        // that case.
        if (c.line.sisa == 0) {
            EXPECT_TRUE(plan.lines.empty());
            continue;
        }
        ASSERT_EQ(plan.lines.size(), 1u);
        EXPECT_EQ(plan.lines[0].shortage, c.shortage);
        const ShopMoveResult moved = moveAllThatFits(nomor);
        EXPECT_EQ(stock(QStringLiteral("E01")), c.after);
        // A purchase whose only line is short gets no transfer and stays in the warehouse.
        EXPECT_EQ(moved.nomor.isEmpty(), c.shortage);
        EXPECT_EQ(status(nomor), c.shortage ? QStringLiteral("g") : QStringLiteral("e"));
    }
    // Only the equal and partly returned cases produced a transfer header.
    EXPECT_EQ(rowCount(db(), QStringLiteral("hmutasi")), 2);
}

TEST_F(ShopMove, AFailureLeavesStockCounterAndStatusAsBefore) {
    addPurchase(QStringLiteral("PT0324A10001"), QDate(2024, 3, 14),
                {{"E01", "Sabun Mandi", 10, "PCS", 1000, 10}, {"E02", "Sikat Gigi", 5, "PCS", 500, 5}});
    // The plan reads stock before the change below, so it still lists both lines as movable.
    const ShopMovePlan plan = planShopMove(db(), QStringLiteral("PT0324A10001"));
    ASSERT_GE(plan.lines.size(), 2u);
    std::vector<qint64> all{plan.lines[0].lineId, plan.lines[1].lineId};
    const int ct = counter(Counter::CT);

    // A sale on another workstation took the sikat gigi after the list read the stock.
    db().exec(QStringLiteral("UPDATE barang SET jumlah_akhir = 3 WHERE kode = 'E02'"));
    try {
        moveToShopWindow(db(), QStringLiteral("PT0324A10001"), all);
        FAIL() << "a line short under the lock is refused";
    } catch (const RuleError& e) {
        EXPECT_EQ(e.text(), QStringLiteral("Jumlah stok Sikat Gigi di gudang tidak mencukupi"));
    }
    // Another save holds the lock.
    db().exec(QStringLiteral("UPDATE barang SET jumlah_akhir = 30 WHERE kode = 'E02'"));
    // Status 'n' for 'simpan' marks the save lock as held elsewhere, so the move throws before
    // touching anything.
    db().exec(QStringLiteral("UPDATE status SET Status = 'n' WHERE transaksi = 'simpan'"));
    EXPECT_THROW(moveToShopWindow(db(), QStringLiteral("PT0324A10001"), all), RuleError);
    db().exec(QStringLiteral("UPDATE status SET Status = 'y' WHERE transaksi = 'simpan'"));
    // The right to move goods (39) taken on another workstation after the
    // login, which still reads it as given: the right as stored decides.
    QString without39(59, QLatin1Char('1'));
    without39[39 - 1] = QLatin1Char('0');
    db().exec(QStringLiteral("UPDATE user1 SET Flag = ? WHERE user_id = 'A1'"), {without39});
    // The in-memory login still says allowed, so the refusal below can come only from the flag as
    // stored.
    ASSERT_TRUE(loginState().allowed(QStringLiteral("CEtalase")));
    try {
        moveToShopWindow(db(), QStringLiteral("PT0324A10001"), all);
        ADD_FAILURE() << "moved without the right";
    } catch (const ValidationError& e) {
        EXPECT_EQ(e.text(), QStringLiteral(" Maaf keterbatasan Hak Akses... "));
    }
    // The full flag is restored so later checks run as a user with every right.
    db().exec(QStringLiteral("UPDATE user1 SET Flag = ? WHERE user_id = 'A1'"), {QString(59, QLatin1Char('1'))});

    // After all three refusals nothing has changed: stock, counter, status, transfer tables and
    // the lock are as they were.
    EXPECT_EQ(stock(QStringLiteral("E01")), std::make_pair(25.0, 4.0));
    EXPECT_EQ(stock(QStringLiteral("E02")), std::make_pair(30.0, 0.0));
    EXPECT_EQ(counter(Counter::CT), ct);
    EXPECT_EQ(status(QStringLiteral("PT0324A10001")), QStringLiteral("g"));
    EXPECT_EQ(rowCount(db(), QStringLiteral("hmutasi")), 0);
    EXPECT_EQ(rowCount(db(), QStringLiteral("dmutasi")), 0);
    EXPECT_TRUE(saveLockFree(db()));
}

TEST_F(ShopMove, AnItemGoneOrAUnitNotItsOwnIsNeverMovedAndKeepsThePurchaseInTheWarehouse) {
    // X99 has no row in barang, and KRAT is neither E01's small unit (PCS) nor its big one (BOX).
    addPurchase(QStringLiteral("PT0324A10001"), QDate(2024, 3, 14),
                {{"X99", "Barang Lama", 1, "PCS", 100, 1},
                 {"E01", "Sabun Mandi", 1, "KRAT", 100, 1},
                 {"E01", "Sabun Mandi", 2, "PCS", 1000, 2}});
    const ShopMovePlan plan = planShopMove(db(), QStringLiteral("PT0324A10001"));
    ASSERT_EQ(plan.lines.size(), 3u);
    EXPECT_FALSE(plan.lines[0].movable);
    EXPECT_FALSE(plan.lines[1].movable);
    std::vector<qint64> all;
    for (const auto& l : plan.lines) all.push_back(l.lineId);
    // Every line id is passed, yet only the third line moves: the move skips unmovable lines by
    // itself.
    const ShopMoveResult moved = moveToShopWindow(db(), QStringLiteral("PT0324A10001"), all);
    EXPECT_EQ(moved.lines, 1);
    EXPECT_FALSE(moved.purchaseDone);
    // Only the 2 pieces move: 25 - 2 = 23 and 4 + 2 = 6.
    EXPECT_EQ(stock(QStringLiteral("E01")), std::make_pair(23.0, 6.0));
}

// --------------------------------------------------------- selling prices

TEST(MarkedUpPrice, RoundsToAWholeRupiahThenUpToTheNextFifty) {
    // With no markup the cost itself is r.
    const std::pair<double, double> table[] = {{0, 50},        {50, 100},     {100, 150},     {149, 150},
                                               {150, 200},     {151, 200},    {12300, 12350}, {12349, 12350},
                                               {12350, 12400}, {12351, 12400}};
    // The price is the next multiple of 50 strictly above r, so 50 goes to 100 and 149 to 150.
    for (const auto& [r, price] : table) EXPECT_DOUBLE_EQ(markedUpPrice(r, 0), price) << r;
    const struct {
        double hpp, percent, price;
    } marked[] = {
        {1000, 10, 1150},    // r = 1,100, t = 0
        {1234.5, 10, 1400},  // r = 1,358, t = 58
        {1001, 50, 1550},    // 1,501.5 to the even 1,502
        {1003, 50, 1550},    // 1,504.5 to the even 1,504
        {0, 20, 50},
    };
    // The markup is applied first, then rounded half to even to a whole rupiah, then lifted to the
    // next 50 above.
    for (const auto& m : marked) EXPECT_DOUBLE_EQ(markedUpPrice(m.hpp, m.percent), m.price) << m.hpp;
}

TEST_F(PurchaseList, PriceUpdateSetsTheFirstPriceOfActiveItemsOnlyUnderTheLock) {
    // The markup percent comes from this setting, and it appears in the question below as 10%.
    writeSetting(db(), QStringLiteral("nilaipersenjual"), QStringLiteral("10"));
    // B02 is made inactive with a marker price of 777 to show it is skipped and left as it was.
    db().exec(QStringLiteral("UPDATE barang SET Status = 'Tidak Aktif', harga_jual = 777 WHERE kode = 'B02'"));
    // E01 twice: the same price both times.
    addPurchase(QStringLiteral("PT0324A10001"), QDate(2024, 3, 14),
                {{"E01", "Sabun Mandi", 1, "PCS", 900, 1},
                 {"B02", "Teh Celup", 1, "PCS", 2000, 1},
                 {"E01", "Sabun Mandi", 1, "BOX", 11000, 1},
                 {"X99", "Barang Lama", 1, "PCS", 100, 1}});
    // The price before any update, to check that an unanswered question changes nothing.
    const double before = itemValue(QStringLiteral("E01"), QStringLiteral("harga_jual"));
    // Asked first, naming the active items and the markup; unanswered, no
    // price changes.
    const QString question = QStringLiteral(
        "Harga jual 1 barang dari pembelian PT0324A10001 akan diganti dengan HPP + 10% :\r\nE01 Sabun Mandi\r\n\r\n"
        "Lanjutkan update harga jual ?");
    // Without an agreement the update stops with the question, and the price and the lock stay as
    // before.
    try {
        updateSellingPrices(db(), QStringLiteral("PT0324A10001"));
        ADD_FAILURE() << "changed the prices without asking";
    } catch (const AgreementNeeded& e) {
        EXPECT_EQ(e.question(), question);
    }
    EXPECT_DOUBLE_EQ(itemValue(QStringLiteral("E01"), QStringLiteral("harga_jual")), before);
    EXPECT_TRUE(saveLockFree(db()));
    PriceUpdateResult r;
    // agreeingTo answers Yes and returns the questions asked; only one is asked, listing E01 once
    // even though it has two lines.
    EXPECT_EQ(agreeingTo([&] { r = updateSellingPrices(db(), QStringLiteral("PT0324A10001")); }),
              QStringList{question});
    // Each E01 line counts as an update, so 2, while the inactive and missing items are reported
    // as skipped.
    EXPECT_EQ(r.updated, 2);
    EXPECT_EQ(r.skipped, (QStringList{"B02 Teh Celup", "X99 Barang Lama"}));
    // E01 cost 1,000 plus 10% is 1,100, lifted to 1,150.
    EXPECT_DOUBLE_EQ(itemValue(QStringLiteral("E01"), QStringLiteral("harga_jual")), 1150);
    // The other levels and the inactive item keep their prices.
    EXPECT_DOUBLE_EQ(itemValue(QStringLiteral("E01"), QStringLiteral("harga_jual1")), 1250);
    EXPECT_DOUBLE_EQ(itemValue(QStringLiteral("B02"), QStringLiteral("harga_jual")), 777);
    EXPECT_TRUE(saveLockFree(db()));

    // Before any purchase is shown the update only takes and frees the lock.
    const PriceUpdateResult none = updateSellingPrices(db(), QString());
    EXPECT_EQ(none.updated, 0);
    EXPECT_TRUE(saveLockFree(db()));

    db().exec(QStringLiteral("UPDATE status SET Status = 'n' WHERE transaksi = 'simpan'"));
    // The cost is raised so that any price change would show; with the lock held the update throws
    // even when agreed.
    db().exec(QStringLiteral("UPDATE barang SET hpp = 2000 WHERE kode = 'E01'"));
    EXPECT_THROW(agreeingTo([&] { updateSellingPrices(db(), QStringLiteral("PT0324A10001")); }), RuleError);
    EXPECT_DOUBLE_EQ(itemValue(QStringLiteral("E01"), QStringLiteral("harga_jual")), 1150);
}

TEST_F(PurchaseList, PriceCheckRowsHoldTheStockWithoutThePurchaseAndTheMargins) {
    // 5 pieces of E01 now holding 12 + 3; 1 box of E01 more; E02 costs 0.
    db().exec(
        QStringLiteral("UPDATE barang SET jumlah_akhir = 12, jumlah_etalase = 3, hpp = 10000, harga_jual = "
                       "13000, harga_jual1 = 12500, harga_jual2 = 10000 WHERE kode = 'E01'"));
    // 40 pieces of E02 with price 900 and cost still 0.
    db().exec(QStringLiteral("UPDATE barang SET jumlah_akhir = 40, harga_jual = 900 WHERE kode = 'E02'"));
    addPurchase(QStringLiteral("PT0324A10001"), QDate(2024, 3, 14),
                {{"E01", "Sabun Mandi", 5, "PCS", 9500, 5},
                 {"E02", "Sikat Gigi", 2, "LSN", 6000, 2},
                 {"X99", "Barang Lama", 1, "PCS", 100, 1}});
    // Rows are written for user A1 and returned together with the report layout.
    const PriceCheckReport check = priceCheck(db(), QStringLiteral("PT0324A10001"), QStringLiteral("A1"));
    ASSERT_EQ(check.rows.size(), 3);
    auto value = [&](int row, const char* column) { return check.rows.value(row, QString::fromLatin1(column)); };
    EXPECT_EQ(value(0, "n1").toInt(), 1);
    EXPECT_EQ(value(0, "t3").toString(), QStringLiteral("9,500.00"));
    // Stock less the purchased quantity: 12 + 3 - 5 = 10.
    EXPECT_DOUBLE_EQ(value(0, "c2").toDouble(), 10);
    // Margins are (price - cost) / cost x 100: (13,000 - 10,000) / 10,000 = 30.00, then 25.00 for
    // 12,500 and 0.00 for 10,000.
    EXPECT_EQ(value(0, "t7").toString(), QStringLiteral("30.00"));
    EXPECT_EQ(value(0, "t8").toString(), QStringLiteral("25.00"));
    EXPECT_EQ(value(0, "t9").toString(), QStringLiteral("0.00"));
    EXPECT_EQ(value(0, "t4").toString(), QStringLiteral("Cover"));
    // 2 dozen are 24 pieces of the 40; a cost of 0 leaves the margins empty.
    EXPECT_DOUBLE_EQ(value(1, "c2").toDouble(), 16);
    // A cost of 0 gives an empty margin rather than a division by zero.
    EXPECT_TRUE(value(1, "t7").toString().isEmpty());
    // The item gone: only what the line itself says.
    EXPECT_EQ(value(2, "t2").toString(), QStringLiteral("X99"));
    EXPECT_TRUE(value(2, "t7").toString().isEmpty());
    // The missing captions were created.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT aplikasi FROM tambahan WHERE status = 'h3'")).toString(),
              QStringLiteral("Harga Jual 2"));
    EXPECT_EQ(check.layout.item(QStringLiteral("Label12")).caption, QStringLiteral("PT0324A10001"));
    // The report shows the purchase number and the date as dd/MM/yyyy.
    EXPECT_EQ(check.layout.item(QStringLiteral("Label14")).caption, QStringLiteral("14/03/2024"));
}

TEST_F(PurchaseList, TwoUsersPrintingAtOnceKeepTheirOwnRows) {
    addPurchase(QStringLiteral("PT0324A10001"), QDate(2024, 3, 14), {{"E01", "Sabun Mandi", 5, "PCS", 9500, 5}});
    addPurchase(QStringLiteral("PT0324A10002"), QDate(2024, 3, 14),
                {{"E02", "Sikat Gigi", 2, "PCS", 500, 2}, {"B03", "Kertas HVS", 1, "RIM", 30000, 1}});
    const PriceCheckReport mine = priceCheck(db(), QStringLiteral("PT0324A10001"), QStringLiteral("A1"));
    const ShelfLabels theirs = shelfLabels(db(), QStringLiteral("PT0324A10002"), QStringLiteral("B2"));
    // Each user's rows are read back from the scratch table keyed by that user.
    const auto rowsOf = [&](const QString& user) { return reports::ScratchTable::tempReport(db(), user).select(); };
    const report::RowSet a1 = rowsOf(QStringLiteral("A1"));
    const report::RowSet b2 = rowsOf(QStringLiteral("B2"));
    // A1 sees only its own single row, and B2 its two rows, although both were written one after
    // the other.
    ASSERT_EQ(a1.size(), 1);
    EXPECT_EQ(a1.value(0, QStringLiteral("t2")).toString(), QStringLiteral("E01"));
    ASSERT_EQ(b2.size(), 2);
    EXPECT_EQ(b2.value(1, QStringLiteral("t2")).toString(), QStringLiteral("B03"));
    EXPECT_EQ(mine.rows.size(), 1);
    EXPECT_EQ(theirs.rows.size(), 2);
}

TEST_F(PurchaseList, ShelfLabelOfAMissingItemCarriesCodeAndNameOnly) {
    addPurchase(QStringLiteral("PT0324A10001"), QDate(2024, 3, 14),
                {{"E01", "Sabun Mandi", 5, "PCS", 9500, 5}, {"X99", "Barang Lama", 1, "PCS", 100, 1}});
    const ShelfLabels labels = shelfLabels(db(), QStringLiteral("PT0324A10001"), QStringLiteral("A1"));
    ASSERT_EQ(labels.rows.size(), 2);
    // A known item takes its barcode and its first selling price (1,300) from barang.
    EXPECT_EQ(labels.rows.value(0, QStringLiteral("t5")).toString(), QStringLiteral("8991234567890"));
    EXPECT_DOUBLE_EQ(labels.rows.value(0, QStringLiteral("n3")).toDouble(), 1300);
    // The missing item's label has the name from the purchase line and an empty t4.
    EXPECT_EQ(labels.rows.value(1, QStringLiteral("t1")).toString(), QStringLiteral("Barang Lama"));
    EXPECT_TRUE(labels.rows.value(1, QStringLiteral("t4")).toString().isEmpty());
}

TEST_F(PurchaseList, GoldenPriceCheckLabelsAndReprint) {
    db().exec(
        QStringLiteral("INSERT INTO perusahaan (kode, nama, alamat, telepon, fax) VALUES ('SMS', 'PT Sinar "
                       "Maju Sentosa', 'Jl. Pemuda No. 12, Semarang', '024-3560001', '024-3560002')"));
    db().exec(
        QStringLiteral("UPDATE barang SET jumlah_akhir = 12, jumlah_etalase = 3, hpp = 10000, harga_jual = "
                       "13000, harga_jual1 = 12500, harga_jual2 = 10000 WHERE kode = 'E01'"));
    addPurchase(QStringLiteral("PT0324A10001"), QDate(2024, 3, 14),
                {{"E01", "Sabun Mandi", 5, "PCS", 9500, 5}, {"E02", "Sikat Gigi", 2, "LSN", 6000, 2}});
    // The purchase price check and the shelf labels are compared against golden text.
    PriceCheckReport check = priceCheck(db(), QStringLiteral("PT0324A10001"), QStringLiteral("A1"));
    // The print time is the run's own; the golden text holds a fixed one.
    check.layout.setCaption(QStringLiteral("Label16"), QStringLiteral("15/03/2024 09:00:00"));
    expectGolden(check.layout, check.rows, QStringLiteral("CekHarga.txt"));
    const ShelfLabels labels = shelfLabels(db(), QStringLiteral("PT0324A10001"), QStringLiteral("A1"));
    expectGolden(labels.layout, labels.rows, QStringLiteral("dbrlabel1.txt"));

    // A purchase from an order, reprinted with the settings' captions and its order number.
    writeSetting(db(), QStringLiteral("p1"), QStringLiteral("Ongkos Angkut"));
    writeSetting(db(), QStringLiteral("p5"), QStringLiteral("PPN Masukan 11%"));
    // With tipe 'do' the reprint shows the order number; hutang is totals less uang_muka, 77,425 -
    // 20,000 = 57,425.
    db().exec(
        QStringLiteral("UPDATE hpembelian SET tipe = 'do', no_po = 'PO0324A10007', biaya_kirim = 2500, "
                       "ppn = 7425, totals = 77425, uang_muka = 20000, hutang = 57425"));
    const PurchaseNote note = reprintPurchase(db(), QStringLiteral("PT0324A10001"));
    EXPECT_EQ(note.layout.item(QStringLiteral("Label25")).caption, QStringLiteral("Ongkos Angkut"));
    EXPECT_EQ(note.layout.item(QStringLiteral("Label33")).caption, QStringLiteral("PPN Masukan 11%"));
    EXPECT_EQ(note.layout.item(QStringLiteral("Label44")).caption, QStringLiteral("PO0324A10007"));
    expectGolden(note.layout, note.rows, QStringLiteral("DataReport3_reprint.txt"));
}

// ------------------------------------------------------------- line merge

PurchaseEntryLine entry(const char* kode, double jumlah, const char* satuan, double harga, double ppn = 0) {
    PurchaseEntryLine l;
    l.kode = QString::fromLatin1(kode);
    // Only the exact code "A" gets the name Barang A, so the lowercase "a" line is named Barang B.
    l.nama = l.kode == QLatin1String("A") ? QStringLiteral("Barang A") : QStringLiteral("Barang B");
    l.jumlah = jumlah;
    l.satuan = QString::fromLatin1(satuan);
    l.harga = harga;
    // The total is jumlah times harga and dpp is total minus ppn, so total = dpp + ppn holds on
    // every entry line.
    l.total = jumlah * harga;
    l.ppn = ppn;
    l.dpp = l.total - ppn;
    return l;
}

TEST(MergePurchaseLines, OnlySameCodeUnitAndPriceMergeAndNoTotalChanges) {
    // The lowercase "a" line matches the first A line in unit and price, so code case does not
    // block a merge.
    const std::vector<PurchaseEntryLine> grid = {entry("A", 2, "PCS", 1000, 198.20), entry("B", 1, "PCS", 5000),
                                                 entry("A", 3, "PCS", 1200),         entry("a", 1, "PCS", 1000, 99.10),
                                                 entry("A", 1, "DUS", 12000),        entry("B", 4, "PCS", 5000)};
    // Merged lines keep the position of the first line of their group.
    const std::vector<PurchaseEntryLine> merged = mergePurchaseLines(grid);
    const struct {
        const char* kode;
        double jumlah;
        const char* satuan;
        double harga, total, ppn;
    } expected[] = {{"A", 3, "PCS", 1000, 3000, 297.30},
                    {"B", 5, "PCS", 5000, 25000, 0},
                    {"A", 3, "PCS", 1200, 3600, 0},
                    {"A", 1, "DUS", 12000, 12000, 0}};
    ASSERT_EQ(merged.size(), std::size(expected));
    double before = 0, after = 0, vatBefore = 0, vatAfter = 0;
    for (const auto& l : grid) before += l.total, vatBefore += l.ppn;
    for (size_t i = 0; i < merged.size(); ++i) {
        SCOPED_TRACE(i);
        // Compared in upper case, since the merged line may carry either spelling of the code.
        EXPECT_EQ(merged[i].kode.toUpper(), QLatin1String(expected[i].kode));
        EXPECT_DOUBLE_EQ(merged[i].jumlah, expected[i].jumlah);
        EXPECT_EQ(merged[i].satuan, QLatin1String(expected[i].satuan));
        EXPECT_DOUBLE_EQ(merged[i].harga, expected[i].harga);
        EXPECT_DOUBLE_EQ(merged[i].total, expected[i].total);
        EXPECT_NEAR(merged[i].ppn, expected[i].ppn, 1e-9);
        EXPECT_NEAR(merged[i].dpp, expected[i].total - expected[i].ppn, 1e-9);
        after += merged[i].total;
        vatAfter += merged[i].ppn;
    }
    // 2 x 1,000 + 3 x 1,200 + 1 x 1,000 of A stay 6,600.00.
    EXPECT_EQ(formatStandard(merged[0].total + merged[2].total), QStringLiteral("6,600.00"));
    // Before and after are both 43,600: merging moves amounts between lines but never changes the
    // sum.
    EXPECT_DOUBLE_EQ(after, before);
    EXPECT_NEAR(vatAfter, vatBefore, 1e-9);
    // One line stays itself.
    const auto one = mergePurchaseLines({entry("A", 2, "PCS", 1000)});
    ASSERT_EQ(one.size(), 1u);
    EXPECT_DOUBLE_EQ(one[0].total, 2000);
}

TEST_F(PurchaseList, TheUnmergedLinesBecomeThisUsersLastPreviewLines) {
    // An old A1 row and a B2 row are stored first, to show that A1's rows are replaced and B2's
    // are kept.
    db().exec(
        QStringLiteral("INSERT INTO dpembelian1 (user_id, nomor, kode, jumlah, harga) VALUES "
                       "('A1', 'PT0324A10005', 'OLD', 1, 1), ('B2', 'PT0324B20001', 'THEIRS', 1, 1)"));
    keepUnmergedLines(db(), QStringLiteral("A1"), QStringLiteral("PT0324A10009"),
                      {entry("A", 2, "PCS", 1000), entry("A", 1, "PCS", 1000)});
    // Only the two new lines are returned; the old A1 row is gone.
    const std::vector<PurchaseLine> lines = lastPurchasePreviewLines(db(), QStringLiteral("A1"));
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].kode, QStringLiteral("A"));
    // The preview total is text formatted with thousands separators: 1 x 1,000 gives "1,000.00".
    EXPECT_EQ(lines[1].total, QStringLiteral("1,000.00"));
    // Another user's saved row survives A1's write.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT kode FROM dpembelian1 WHERE user_id = 'B2'")).toString(),
              QStringLiteral("THEIRS"));
}

}  // namespace
