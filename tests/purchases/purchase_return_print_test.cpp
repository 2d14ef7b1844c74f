// The return print `rbelireport`: a golden text of a whole-purchase return
// with freight and VAT under the frame's own captions, and a return gone
// meanwhile.
#include "purchases/purchase_return_print.h"
#include "purchase_return_fixture.h"

#include "platform/report_pages.h"
#include "support/golden_text.h"

using namespace bx;
using namespace bx::test;

namespace {

// Fixture for the return print: on top of the base return set-up it stores a company row in
// perusahaan and gives supplier S01 a telephone and fax, so the prints and golden texts below are
// made with those values filled in.
class PurchaseReturnPrints : public PurchaseReturnTest {
protected:
    // The base set-up runs first; the rows below are written into the database it prepares.
    void SetUp() override {
        PurchaseReturnTest::SetUp();
        db().exec(
            QStringLiteral("INSERT INTO perusahaan (kode, nama, alamat, telepon, fax) VALUES "
                           "('SMS', 'PT Sinar Maju Sentosa', 'Jl. Pemuda No. 12, Semarang', '024-3560001', "
                           "'024-3560002')"));
        db().exec(QStringLiteral("UPDATE pemasok SET telepon = '022-7000001', fax = '022-7000002' WHERE kode = 'S01'"));
    }
    // Compares with the golden text beside the tests (BX_UPDATE_GOLDEN=1 rewrites it).
    void expectGolden(const PurchaseReturnPrint& print, const QString& file) {
        // Pages the layout over a copy of the rows, which leaves print.rows as it was, and dumps
        // the pages as plain text for the comparison.
        const QString text = report::dumpText(report::paginate(print.layout, print.rows.copy()));
        expectGoldenText(QStringLiteral("tests/purchases/golden/") + file, text);
    }
    // Looks a layout item up by its label name, read as Latin-1, and returns the text that item
    // prints.
    static QString caption(const PurchaseReturnPrint& p, const char* label) {
        return p.layout.item(QString::fromLatin1(label)).caption;
    }
};

}  // namespace

// 2 boxes of tea at 24,000 and 3 pieces of coffee at 1,000 returned from a
// purchase of 252,000 with VAT 27,720 (11 %): lines 51,000, its freight
// 2,000, VAT 51,000 x 11 % = 5,610, total 58,610.
TEST_F(PurchaseReturnPrints, AWholePurchaseReturn) {
    // The purchase: 10 boxes at 24,000 = 240,000 and 12 pieces at 1,000 = 12,000, 252,000 in all,
    // with freight 2,000 and VAT 27,720 = 252,000 x 11 %.
    const QString purchase = savePurchase(db(), purchaseOf({purchaseLine("B02", "Teh Celup", 10, "DUS", 24000),
                                                            purchaseLine("K12", "Kopi Sachet", 12, "PCS", 1000)},
                                                           2000, 27720, 0))
                                 .nomor;
    // The purchase's line ids in id order; ids[0] is taken as the tea line and ids[1] as the
    // coffee line that the return lines point back to.
    std::vector<qint64> ids;
    db().eachRow(QStringLiteral("SELECT id FROM dpembelian WHERE nomor = ? ORDER BY id"), {purchase},
                 [&ids](const QSqlQuery& q) { ids.push_back(q.value(0).toLongLong()); });
    // 58,610 is refunded, which is the whole grand total, so no rest is left; 2,000 and 5,610 are
    // the freight and VAT worked out above.
    PurchaseReturnDocument doc = returnOf({returnLine("B02", "Teh Celup", 2, "DUS", 24000, ids[0]),
                                           returnLine("K12", "Kopi Sachet", 3, "PCS", 1000, ids[1])},
                                          58610, QStringLiteral("t"), 2000, 5610);
    // Ties the return to the whole purchase, whose number the print shows in Label6.
    doc.wholePurchase = true;
    doc.noPembelian = purchase;
    doc.keterangan = QStringLiteral("Pengembalian barang");
    const SavedPurchaseReturn saved = savePurchaseReturn(db(), doc);
    // The two strings are the captions the print uses for the freight and the VAT rows.
    const PurchaseReturnPrint print =
        purchaseReturnPrint(db(), saved.nomor, QStringLiteral("Ongkos Angkut"), QStringLiteral("PPN 11%"));
    EXPECT_EQ(print.layout.name, QStringLiteral("rbelireport"));
    EXPECT_EQ(print.caption, QStringLiteral("Slip Retur Pembelian"));
    EXPECT_EQ(caption(print, "Label6"), purchase);
    // Label17 holds the lines' 51,000 and Label14 the grand total 51,000 + 2,000 + 5,610 = 58,610.
    EXPECT_EQ(caption(print, "Label17"), QStringLiteral("51,000.00"));
    EXPECT_EQ(caption(print, "Label14"), QStringLiteral("58,610.00"));
    expectGolden(print, QStringLiteral("rbelireport.txt"));
}

// The 998,765,432,109.49 line of a 999,999,999,999.99 purchase returned and
// refunded in cash.
TEST_F(PurchaseReturnPrints, ReturnOfTheLargestAmountsPrintsEveryDigit) {
    // 1,234,567,890.50 + 998,765,432,109.49 = 999,999,999,999.99 for the whole purchase.
    const QString purchase =
        savePurchase(db(), purchaseOf({purchaseLine("B01", "Gula Pasir", 1, "KARUNG", 1234567890.50),
                                       purchaseLine("B02", "Teh Celup", 1, "DUS", 998765432109.49)}))
            .nomor;
    std::vector<qint64> ids;
    db().eachRow(QStringLiteral("SELECT id FROM dpembelian WHERE nomor = ? ORDER BY id"), {purchase},
                 [&ids](const QSqlQuery& q) { ids.push_back(q.value(0).toLongLong()); });
    // Both line ids must be there before ids[1] is read.
    ASSERT_EQ(ids.size(), 2u);
    // Returns the second line whole and refunds exactly its amount, so the subtotal and the grand
    // total are the same 998,765,432,109.49.
    PurchaseReturnDocument doc =
        returnOf({returnLine("B02", "Teh Celup", 1, "DUS", 998765432109.49, ids[1])}, 998765432109.49);
    doc.noPembelian = purchase;
    const PurchaseReturnPrint print = purchaseReturnPrint(db(), savePurchaseReturn(db(), doc).nomor,
                                                          QStringLiteral("Ongkos Angkut"), QStringLiteral("PPN"));
    EXPECT_EQ(caption(print, "Label17"), QStringLiteral("998,765,432,109.49"));
    EXPECT_EQ(caption(print, "Label14"), QStringLiteral("998,765,432,109.49"));
    // No printed text may run past its box on any page; the amounts here are 18 characters long.
    EXPECT_EQ(report::overflowingTexts(report::paginate(print.layout, print.rows.copy())), std::vector<QString>{});
    expectGolden(print, QStringLiteral("rbelireport_besar.txt"));
}

// A return typed freely, with no purchase behind it, prints a dash where the purchase number would
// go; the captions are left to their defaults.
TEST_F(PurchaseReturnPrints, AFreeReturnShowsADashAsItsReference) {
    const SavedPurchaseReturn saved =
        savePurchaseReturn(db(), returnOf({returnLine("R01", "Rokok Filter", 5, "PCS", 1000)}, 5000));
    EXPECT_EQ(caption(purchaseReturnPrint(db(), saved.nomor), "Label6"), QStringLiteral("-"));
}

// Printing a number that is not stored must throw ReportError with a reason that names the number;
// the FAIL is reached only if nothing was thrown.
TEST_F(PurchaseReturnPrints, AReturnGoneMeanwhileIsSaidSo) {
    try {
        purchaseReturnPrint(db(), QStringLiteral("PR0324A19999"));
        FAIL() << "printed a return that is not stored";
    } catch (const report::ReportError& e) {
        EXPECT_TRUE(e.reason().contains("PR0324A19999 tidak ditemukan")) << e.reason().toStdString();
    }
}
