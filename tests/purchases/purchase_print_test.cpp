/*
 * Tests building the printed purchase note. purchaseNote fills the DataReport3 layout from a saved
 * purchase, the company row and the supplier, and takes extra labels plus an order number whose
 * label shows only when it is given. storeAndPreviewPurchase prints the unsaved frame and keeps
 * its lines per user in hpembelian1 and dpembelian1, which lastPurchasePreviewLines reads back.
 * purchasePreviewRefusal returns the text that blocks a preview, or an empty string. SetUp adds
 * the company and the supplier's phone and fax that the captions read, and golden files pin the
 * paginated text.
 */
#include "purchases/purchase_print.h"
#include "purchase_save_fixture.h"

#include "platform/errors.h"
#include "platform/format.h"
#include "platform/report_pages.h"
#include "support/golden_text.h"

using namespace bx;
using namespace bx::test;

namespace {

class PurchasePrints : public PurchaseSaveTest {
protected:
    void SetUp() override {
        PurchaseSaveTest::SetUp();
        // This company row supplies the name that heads a saved note; the supplier update gives
        // the phone caption a value to show.
        db().exec(
            QStringLiteral("INSERT INTO perusahaan (kode, nama, alamat, telepon, fax) VALUES "
                           "('SMS', 'PT Sinar Maju Sentosa', 'Jl. Pemuda No. 12, Semarang', '024-3560001', "
                           "'024-3560002')"));
        db().exec(QStringLiteral("UPDATE pemasok SET telepon = '022-7000001', fax = '022-7000002' WHERE kode = 'S01'"));
    }
    // Compares with the golden text beside the tests (BX_UPDATE_GOLDEN=1 rewrites it).
    void expectGolden(const PurchaseNote& note, const QString& file) {
        // Paginates a copy of the rows, so the note itself is left untouched, and then compares
        // the text dump.
        const QString text = report::dumpText(report::paginate(note.layout, note.rows.copy()));
        expectGoldenText(QStringLiteral("tests/purchases/golden/") + file, text);
    }
    static QString caption(const PurchaseNote& p, const char* label) {
        return p.layout.item(QString::fromLatin1(label)).caption;
    }
    // The lines are 2×500000 + 5×2000 + 3×30000 = 1,100,000, with the extra figures 20000, 110000
    // and 400000.
    static PurchaseDocument partlyPaid() {
        return purchaseOf(
            {purchaseLine("B01", "Gula Pasir", 2, "KARUNG", 500000), purchaseLine("B02", "Teh Celup", 5, "PCS", 2000),
             purchaseLine("B03", "Kertas HVS", 3, "RIM", 30000)},
            20000, 110000, 400000);
    }
};

TEST_F(PurchasePrints, NoteOfTheSavedPurchaseShowsTheCompanyAndTheStoredFigures) {
    const SavedPurchase saved = savePurchase(db(), partlyPaid());
    const PurchaseNote note =
        purchaseNote(db(), saved.nomor, {QStringLiteral("Ongkos Angkut"), QStringLiteral("PPN 11%"), QString()});
    EXPECT_EQ(note.layout.name, QStringLiteral("DataReport3"));
    EXPECT_EQ(note.caption, QStringLiteral("Slip Transaksi Pembelian"));
    EXPECT_EQ(caption(note, "Label20"), QStringLiteral("PT Sinar Maju Sentosa"));
    EXPECT_EQ(caption(note, "Label2"), QStringLiteral("PT0324A10001"));
    EXPECT_EQ(caption(note, "Label4"), QStringLiteral("14/03/2024"));
    EXPECT_EQ(caption(note, "Label10"), QStringLiteral("022-7000001"));
    EXPECT_EQ(caption(note, "Label23"), QStringLiteral("Jl. Pasar 1"));
    // Label17 is the 1,100,000 subtotal. Label27 adds 20,000 and 110,000 to reach 1,230,000.
    // Label30 is the 400,000 paid, and Label32 is the rest, 1,230,000 − 400,000 = 830,000. Label46
    // counts the three lines.
    EXPECT_EQ(caption(note, "Label17"), QStringLiteral("1,100,000.00"));
    EXPECT_EQ(caption(note, "Label25"), QStringLiteral("Ongkos Angkut"));
    EXPECT_EQ(caption(note, "Label27"), QStringLiteral("1,230,000.00"));
    EXPECT_EQ(caption(note, "Label30"), QStringLiteral("400,000.00"));
    EXPECT_EQ(caption(note, "Label32"), QStringLiteral("830,000.00"));
    EXPECT_EQ(caption(note, "Label34"), QStringLiteral("110,000.00"));
    EXPECT_EQ(caption(note, "Label46"), QStringLiteral("3"));
    EXPECT_FALSE(note.layout.item(QStringLiteral("Label43")).visible);
    ASSERT_EQ(note.rows.size(), 3);
    EXPECT_EQ(note.rows.value(0, QStringLiteral("satuan")).toString(), QStringLiteral("KARUNG"));
    expectGolden(note, QStringLiteral("DataReport3.txt"));
}

// 1,234,567,890.50 + 998,765,432,109.49 = 999,999,999,999.99 bought on
// credit: every digit of the prices, the totals and the rest prints.
TEST_F(PurchasePrints, NoteOfTheLargestAmountsPrintsEveryDigit) {
    const SavedPurchase saved =
        savePurchase(db(), purchaseOf({purchaseLine("B01", "Gula Pasir", 1, "KARUNG", 1234567890.50),
                                       purchaseLine("B02", "Teh Celup", 1, "DUS", 998765432109.49)}));
    const PurchaseNote note =
        purchaseNote(db(), saved.nomor, {QStringLiteral("Ongkos Angkut"), QStringLiteral("PPN"), {}});
    // Nothing is paid, so the subtotal, the total and the rest all carry the full amount.
    EXPECT_EQ(caption(note, "Label17"), QStringLiteral("999,999,999,999.99"));
    EXPECT_EQ(caption(note, "Label27"), QStringLiteral("999,999,999,999.99"));
    EXPECT_EQ(caption(note, "Label32"), QStringLiteral("999,999,999,999.99"));
    // The overflow check finds no text cut off by its box.
    EXPECT_EQ(report::overflowingTexts(report::paginate(note.layout, note.rows.copy())), std::vector<QString>{});
    expectGolden(note, QStringLiteral("DataReport3_besar.txt"));
}

// A purchase taken from an order (an older file) prints the order number and
// counts the order's down payment into "Jumlah Bayar".
TEST_F(PurchasePrints, NoteOfAnOrderPurchaseAddsTheDownPaymentAndShowsTheOrder) {
    db().exec(
        QStringLiteral("INSERT INTO hpembelian (nomor, tanggal, keterangan, kode_pemasok, pemasok, total, "
                       "totals, uang_muka, uang_muka2, hutang, tipe, no_po, Status) VALUES ('PT0224A10003', "
                       "'2024-02-20', 'Order', 'S01', 'PT Sumber Makmur', 900, 900, 100, 500, 300, 'do', "
                       "'PO0224A10001', 'g')"));
    db().exec(
        QStringLiteral("INSERT INTO dpembelian (nomor, kode, nama, jumlah, satuan, harga, total) VALUES "
                       "('PT0224A10003', 'B02', 'Teh Celup', 9, 'PCS', 100, 900)"));
    const PurchaseNote note =
        purchaseNote(db(), QStringLiteral("PT0224A10003"),
                     {QStringLiteral("Biaya Kirim"), QStringLiteral("PPN"), QStringLiteral("PO0224A10001")});
    // The amount paid shows the inserted 100 and 500 down payments added together, 600; Label43
    // shows because an order number is passed.
    EXPECT_EQ(caption(note, "Label30"), QStringLiteral("600.00"));
    EXPECT_TRUE(note.layout.item(QStringLiteral("Label43")).visible);
    EXPECT_EQ(caption(note, "Label44"), QStringLiteral("PO0224A10001"));
}

TEST_F(PurchasePrints, APurchaseGoneMeanwhileIsNamedNotPrintedEmpty) {
    try {
        // A missing number must throw a ReportError that names the purchase rather than return an
        // empty note.
        purchaseNote(db(), QStringLiteral("PT0324A10009"), {});
        ADD_FAILURE() << "printed";
    } catch (const report::ReportError& e) {
        EXPECT_TRUE(e.text().contains(QStringLiteral("PT0324A10009"))) << e.what();
    }
}

// The preview prints the frame as it stands, with "Preview" for the company,
// and keeps the lines for this user only: another user's preview does not
// replace them, and taking them back gives quantity times the shown price.
// The preview reads its amounts as the boxes do: a freight or a quantity
// that reads two ways is refused with both readings, no preview rows
// written; a quantity of 12.125 comes back as text that reads one way.
TEST_F(PurchasePrints, APreviewRefusesATextThatReadsTwoWays) {
    // Each typed text is tried first as the freight and then as a line quantity. Both attempts
    // must throw, and the preview tables must stay empty.
    for (const char* typed : {"1.500", "0,500"}) {
        SCOPED_TRACE(typed);
        PurchaseDocument doc = partlyPaid();
        doc.biayaKirim = QString::fromLatin1(typed);
        try {
            storeAndPreviewPurchase(db(), doc, QStringLiteral("A1"), {});
            ADD_FAILURE() << "previewed";
        } catch (const AppError& e) {
            EXPECT_EQ(e.text(), twoReadingsRefusal(QString::fromLatin1(typed)));
        }
        doc = partlyPaid();
        doc.lines[0].jumlah = QString::fromLatin1(typed);
        EXPECT_THROW(storeAndPreviewPurchase(db(), doc, QStringLiteral("A1"), {}), AppError);
        EXPECT_EQ(rowCount(db(), "hpembelian1"), 0);
        EXPECT_EQ(rowCount(db(), "dpembelian1"), 0);
    }
    // The quantity 12.125 at a price of 10 must come back as text that parses to exactly 12.125.
    PurchaseDocument doc = purchaseOf({purchaseLine("B02", "Teh Celup", 12.125, "PCS", 10)});
    storeAndPreviewPurchase(db(), doc, QStringLiteral("A1"), {});
    const std::vector<PurchaseLine> lines = lastPurchasePreviewLines(db(), QStringLiteral("A1"));
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(parseTyped(lines[0].jumlah), 12.125);
}

TEST_F(PurchasePrints, PreviewIsKeptPerUserAndItsLinesComeBack) {
    // A second user lets the previews of A1 and B2 be told apart.
    m_db.addUser(QStringLiteral("B2"), QStringLiteral("Budi"), QStringLiteral("x"));
    const PurchaseDocument doc = partlyPaid();
    const PurchaseNote note = storeAndPreviewPurchase(db(), doc, QStringLiteral("A1"), {});
    // A preview puts Preview where the company name goes but shows the same figures as a saved
    // note.
    EXPECT_EQ(caption(note, "Label20"), QStringLiteral("Preview"));
    EXPECT_EQ(caption(note, "Label2"), QStringLiteral("PT0324A10001"));
    EXPECT_EQ(caption(note, "Label30"), QStringLiteral("400,000.00"));
    EXPECT_EQ(caption(note, "Label32"), QStringLiteral("830,000.00"));
    expectGolden(note, QStringLiteral("DataReport3_preview.txt"));
    // A preview neither holds the lock nor saves a purchase.
    EXPECT_TRUE(saveLockFree(db()));
    EXPECT_EQ(rowCount(db(), "hpembelian"), 0);

    PurchaseDocument other = purchaseOf({purchaseLine("B02", "Teh Celup", 1, "PCS", 10)});
    storeAndPreviewPurchase(db(), other, QStringLiteral("B2"), {});
    storeAndPreviewPurchase(db(), doc, QStringLiteral("A1"), {});  // again: replaced, not doubled

    // A1 still has its own three lines despite B2's preview in between. Prices come back
    // formatted, and each total is quantity × price: 2 × 500,000 = 1,000,000 and 3 × 30,000 =
    // 90,000.
    const std::vector<PurchaseLine> lines = lastPurchasePreviewLines(db(), QStringLiteral("A1"));
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].kode, QStringLiteral("B01"));
    EXPECT_EQ(lines[0].satuan, QStringLiteral("KARUNG"));
    EXPECT_EQ(lines[0].harga, QStringLiteral("500,000.00"));
    EXPECT_EQ(lines[0].total, QStringLiteral("1,000,000.00"));
    EXPECT_EQ(lines[2].total, QStringLiteral("90,000.00"));
    ASSERT_EQ(lastPurchasePreviewLines(db(), QStringLiteral("B2")).size(), 1u);
    // A user with no stored preview gets an empty list.
    EXPECT_TRUE(lastPurchasePreviewLines(db(), QStringLiteral("C3")).empty());
}

TEST_F(PurchasePrints, PreviewRefusals) {
    struct Case {
        const char* name;
        std::function<void(PurchaseDocument&)> change;
        QString text;
    };
    const QString incomplete = QStringLiteral("Pilih dulu nama pemasok dan isi kolom keterangan !");
    // A missing supplier, remark or reference all give the same incomplete message. A missing way
    // of payment is refused only while an amount is paid, so with 0.00 paid the refusal text is
    // empty.
    const std::vector<Case> cases = {
        {"complete", [](PurchaseDocument&) {}, QString()},
        {"no supplier", [](PurchaseDocument& p) { p.kodePemasok.clear(); }, incomplete},
        {"no remark", [](PurchaseDocument& p) { p.keterangan.clear(); }, incomplete},
        {"no reference", [](PurchaseDocument& p) { p.referensi.clear(); }, incomplete},
        {"paid, no way", [](PurchaseDocument& p) { p.payment = PurchasePayment::None; },
         QStringLiteral("Pilih Cara Pembayaran")},
        {"nothing paid, no way",
         [](PurchaseDocument& p) {
             p.payment = PurchasePayment::None;
             p.jumlahBayar = QStringLiteral("0.00");
         },
         QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PurchaseDocument doc = partlyPaid();
        c.change(doc);
        EXPECT_EQ(purchasePreviewRefusal(doc), c.text);
    }
    PurchaseDocument bad = partlyPaid();
    // A price that reads no way throws ValidationError before any preview row is written.
    bad.lines[1].harga = QStringLiteral("1.2.3");
    EXPECT_THROW(storeAndPreviewPurchase(db(), bad, QStringLiteral("A1"), {}), ValidationError);
    EXPECT_EQ(rowCount(db(), "dpembelian1"), 0);
}

}  // namespace
