// "Simpan", "Cetak" and "Preview" of the purchase frame: a purchase typed
// into the screen is saved with its number shown, printed, previewed, and
// its lines taken back from the last preview.
#include "core/login_state.h"
#include "purchase_fixture.h"
#include "purchase_save_fixture.h"
#include "purchases/ui/tpembelian.h"

#include "platform/ui/close_guard.h"
#include "platform/ui/report_preview.h"
#include "support/checked.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace bx;
using namespace bx::test;

namespace {

class TPembelianSave : public PurchaseSaveTest {
protected:
    void SetUp() override {
        PurchaseSaveTest::SetUp();
        addPurchaseItems(db());
        db().exec(QStringLiteral("UPDATE barang SET perkiraan_barang = ? WHERE perkiraan_barang IS NULL"),
                  {kPersediaan});
        writeSetting(db(), QStringLiteral("barcode"), QStringLiteral("13"));
        writeSetting(db(), QStringLiteral("includeppnbeli"), QStringLiteral("n"));
        writeSetting(db(), QStringLiteral("ppnbeli"), QStringLiteral("10"));
        writeSetting(db(), QStringLiteral("p2"), QStringLiteral("0"));
        writeSetting(db(), QStringLiteral("p6"), QStringLiteral("10"));
        loginState().flag = QString(59, QLatin1Char('1'));
        screen = new TPembelian(db());
        screen->setAttribute(Qt::WA_DeleteOnClose, false);
        screen->show();
    }
    void TearDown() override {
        if (auto* open = report::ReportPreview::find(QStringLiteral("DataReport3"))) delete open;
        delete screen;
        PurchaseSaveTest::TearDown();
    }
    template <typename W = QLineEdit>
    W* child(const char* name) {
        W* w = screen->findChild<W*>(QLatin1String(name));
        return bx::test::found(w, QLatin1String(name));
    }
    QString text(const char* name) { return child(name)->text(); }
    void type(const char* box, const QString& typed) {
        QLineEdit* edit = child(box);
        edit->selectAll();
        QTest::keyClicks(edit, typed);
        QTest::keyClick(edit, Qt::Key_Return);
    }
    // A line by code with its quantity, at the item's own price.
    void line(const QString& kode, const QString& jumlah) {
        type("tkode", kode);
        type("tnama", QString());
        type("txtjumlah", jumlah);
        QTest::keyClick(child("Text1"), Qt::Key_Return);
        QTest::keyClick(child("beli"), Qt::Key_Return);
    }
    // Typed into `box` with real keys and left by Tab.
    void typeAndTab(const char* box, const QString& typed) {
        QLineEdit* edit = child(box);
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, typed);
        QTest::keyClick(edit, Qt::Key_Tab);
        QApplication::processEvents();
    }
    void supplier() {
        child("txtkode")->setText(QStringLiteral("S01"));
        child("txtnama")->setText(QStringLiteral("PT Sumber Makmur"));
    }
    TPembelian* screen = nullptr;
};

TEST_F(TPembelianSave, SimpanSavesShowsTheNumberAndCetakPrints) {
    supplier();
    line(QStringLiteral("SBN01"), QStringLiteral("10"));  // 10 x 1,500.00
    line(QStringLiteral("MNY01"), QStringLiteral("2"));   // 2 x 55,000.00
    ASSERT_EQ(text("txttotal"), QStringLiteral("125,000.00"));
    ASSERT_EQ(text("txtppn"), QStringLiteral("12,500.00"));
    type("tjumlah", QStringLiteral("37500"));
    EXPECT_EQ(text("txtsisa"), QStringLiteral("100,000.00"));

    // Another workstation took the number shown meanwhile.
    db().exec(QStringLiteral("INSERT INTO hpembelian (nomor, tanggal) VALUES ('PT0324A10001', '2024-03-15')"));
    child<QPushButton>("cmdsimpan")->click();
    ASSERT_FALSE(messages.messages().empty());
    EXPECT_EQ(lastOf(messages.messages()).text, QStringLiteral("Data sudah disimpan !"));
    EXPECT_EQ(lastOf(messages.messages()).title, QStringLiteral("Pesan"));
    EXPECT_EQ(text("txtnomor"), QStringLiteral("PT0324A10002"));
    EXPECT_FALSE(child<QPushButton>("cmdsimpan")->isEnabled());
    EXPECT_TRUE(child<QPushButton>("cmdcetak")->isEnabled());

    const QVariantList hp =
        db().firstRow(QStringLiteral("SELECT totals, uang_muka, hutang FROM hpembelian WHERE nomor = 'PT0324A10002'"));
    ASSERT_FALSE(hp.isEmpty());
    EXPECT_DOUBLE_EQ(hp[0].toDouble(), 137500);
    EXPECT_DOUBLE_EQ(hp[1].toDouble(), 37500);
    EXPECT_DOUBLE_EQ(hp[2].toDouble(), 100000);
    EXPECT_DOUBLE_EQ(itemValue(QStringLiteral("SBN01"), QStringLiteral("jumlah_akhir")), 10);
    EXPECT_DOUBLE_EQ(itemValue(QStringLiteral("MNY01"), QStringLiteral("jumlah_akhir")), 2);
    expectRunningTotalsMatchLines(db(), kLaba);

    child<QPushButton>("cmdcetak")->click();
    auto* preview = report::ReportPreview::find(QStringLiteral("DataReport3"));
    ASSERT_NE(preview, nullptr);
    EXPECT_TRUE(preview->documentTitle().contains(QStringLiteral("PT0324A10002")));
}

TEST_F(TPembelianSave, SimpanRefusedLeavesTheFrameAsItWas) {
    line(QStringLiteral("SBN01"), QStringLiteral("1"));
    child<QPushButton>("cmdsimpan")->click();
    EXPECT_EQ(messages.lastText(), QStringLiteral("Masih ada data yang belum diisi: Pemasok !"));
    EXPECT_TRUE(child<QPushButton>("cmdsimpan")->isEnabled());
    EXPECT_FALSE(child<QPushButton>("cmdcetak")->isEnabled());
    EXPECT_EQ(rowCount(db(), "hpembelian"), 0);
    EXPECT_TRUE(saveLockFree(db()));
}

TEST_F(TPembelianSave, PreviewAndTakingTheLinesBack) {
    supplier();
    line(QStringLiteral("SBN01"), QStringLiteral("4"));
    child<QPushButton>("Command7")->click();
    ASSERT_NE(report::ReportPreview::find(QStringLiteral("DataReport3")), nullptr);
    EXPECT_EQ(rowCount(db(), "dpembelian1"), 1);

    messages.answerNext(Answer::Yes);        // the previewed lines are not saved: they may go
    child<QPushButton>("cmdbaru")->click();  // a new purchase: nothing in the grid
    supplier();
    ASSERT_EQ(screen->purchaseFrame().grid->count(), 0);
    ASSERT_EQ(messages.questions().size(), 1u);
    messages.answerNext(Answer::Yes);
    child<QPushButton>("Command7")->click();
    EXPECT_EQ(messages.questions().size(), 2u);
    ASSERT_EQ(screen->purchaseFrame().grid->count(), 1);
    EXPECT_EQ(screen->purchaseFrame().grid->cell(1, 1), QStringLiteral("SBN01"));
    EXPECT_EQ(screen->purchaseFrame().grid->cell(1, 6), QStringLiteral("6,000.00"));
    EXPECT_EQ(text("txttotal"), QStringLiteral("6,000.00"));
}

// Lines typed at no price are lines typed all the same: taking the last
// preview back over them asks the one question first, and "Tidak" keeps them.
TEST_F(TPembelianSave, TakingTheLastPreviewBackOverTypedLinesAsksFirst) {
    supplier();
    line(QStringLiteral("SBN01"), QStringLiteral("4"));
    child<QPushButton>("Command7")->click();  // stored as this user's last preview
    delete report::ReportPreview::find(QStringLiteral("DataReport3"));
    messages.answerNext(Answer::Yes);
    child<QPushButton>("cmdbaru")->click();
    supplier();
    type("tkode", QStringLiteral("MNY01"));
    type("tnama", QString());
    type("txtjumlah", QStringLiteral("2"));
    QTest::keyClick(child("Text1"), Qt::Key_Return);
    type("beli", QStringLiteral("0"));
    ASSERT_EQ(screen->purchaseFrame().grid->count(), 1);
    messages.clear();

    messages.answerNext(Answer::Yes);  // take the last preview
    messages.answerNext(Answer::No);   // but not over the line typed
    child<QPushButton>("Command7")->click();
    ASSERT_EQ(messages.questions().size(), 2u);
    EXPECT_EQ(elementAt(messages.questions(), 1).text, newDocumentQuestion());
    ASSERT_EQ(screen->purchaseFrame().grid->count(), 1);
    EXPECT_EQ(screen->purchaseFrame().grid->cell(1, 1), QStringLiteral("MNY01"));
    EXPECT_EQ(report::ReportPreview::find(QStringLiteral("DataReport3")), nullptr);

    messages.answerNext(Answer::Yes);
    messages.answerNext(Answer::Yes);
    child<QPushButton>("Command7")->click();
    ASSERT_EQ(screen->purchaseFrame().grid->count(), 1);
    EXPECT_EQ(screen->purchaseFrame().grid->cell(1, 1), QStringLiteral("SBN01"));
    EXPECT_EQ(text("txttotal"), QStringLiteral("6,000.00"));  // 4 x 1,500.00
}

// Freight and VAT typed with sen and left by Tab: the point is typed as it
// is pressed, the totals follow at once, and "Simpan" stores what shows.
TEST_F(TPembelianSave, FreightAndVatWithSenLeftByTabAreStoredAsShown) {
    QApplication::setActiveWindow(screen);
    ASSERT_TRUE(QTest::qWaitForWindowActive(screen));
    supplier();
    line(QStringLiteral("SBN01"), QStringLiteral("10"));  // 10 x 1,500.00
    line(QStringLiteral("MNY01"), QStringLiteral("2"));   // 2 x 55,000.00
    ASSERT_EQ(text("txttotal"), QStringLiteral("125,000.00"));
    typeAndTab("txtbiaya", QStringLiteral("1500.50"));
    EXPECT_EQ(text("txtbiaya"), QStringLiteral("1,500.50"));
    typeAndTab("txtppn", QStringLiteral("7.5"));
    EXPECT_EQ(text("txtppn"), QStringLiteral("7.50"));
    // 125,000.00 + 1,500.50 + 7.50
    EXPECT_EQ(text("totals"), QStringLiteral("126,508.00"));
    typeAndTab("tjumlah", QStringLiteral("37500"));
    EXPECT_EQ(text("txtsisa"), QStringLiteral("89,008.00"));  // 126,508.00 - 37,500.00
    EXPECT_TRUE(messages.messages().empty());

    child<QPushButton>("cmdsimpan")->click();
    ASSERT_FALSE(messages.messages().empty());
    EXPECT_EQ(lastOf(messages.messages()).text, QStringLiteral("Data sudah disimpan !"));
    const QVariantList hp = db().firstRow(
        QStringLiteral("SELECT total, biaya_kirim, ppn, totals, uang_muka, hutang FROM hpembelian WHERE nomor = ?"),
        {text("txtnomor")});
    ASSERT_FALSE(hp.isEmpty());
    EXPECT_DOUBLE_EQ(hp[0].toDouble(), 125000);
    EXPECT_DOUBLE_EQ(hp[1].toDouble(), 1500.5);
    EXPECT_DOUBLE_EQ(hp[2].toDouble(), 7.5);
    EXPECT_DOUBLE_EQ(hp[3].toDouble(), 126508);
    EXPECT_DOUBLE_EQ(hp[4].toDouble(), 37500);
    EXPECT_DOUBLE_EQ(hp[5].toDouble(), 89008);
    expectRunningTotalsMatchLines(db(), kLaba);
}

// Texts the box cannot read one way are refused where they are typed,
// quoting them, and the totals never count them.
TEST_F(TPembelianSave, AFreightThatReadsTwoWaysIsRefusedAndNotCounted) {
    QApplication::setActiveWindow(screen);
    ASSERT_TRUE(QTest::qWaitForWindowActive(screen));
    supplier();
    line(QStringLiteral("SBN01"), QStringLiteral("10"));  // 15,000.00
    for (const char* typed : {"0,500", "1.500", "14.700,50"}) {
        SCOPED_TRACE(typed);
        messages.clear();
        typeAndTab("txtbiaya", QString::fromLatin1(typed));
        ASSERT_FALSE(messages.messages().empty());
        EXPECT_TRUE(messages.lastText().contains(QLatin1Char('"') + QString::fromLatin1(typed) + QLatin1Char('"')));
        EXPECT_EQ(QApplication::focusWidget(), child("txtbiaya"));
        EXPECT_EQ(text("totals"), QStringLiteral("16,500.00"));  // 15,000.00 + VAT 1,500.00, no freight
    }
}

}  // namespace

namespace {

// The supplier's invoice on the purchase frame by keys: "Masa Kredit" takes
// the invoice's month as the date is left, a month beyond the third period
// after it is refused with the keys put back in the month, the month typed
// is stored beside the number and the date.
TEST_F(TPembelianSave, TheCreditingMonthFollowsTheInvoiceDateAndALateOneIsRefused) {
    QApplication::setActiveWindow(screen);
    ASSERT_TRUE(QTest::qWaitForWindowActive(screen));
    supplier();
    line(QStringLiteral("SBN01"), QStringLiteral("10"));  // 10 x 1,500.00
    typeAndTab("txtppn", QStringLiteral("1500"));
    typeAndTab("txtnofaktur", QStringLiteral("010.000-24.00000001"));
    typeAndTab("txttglfaktur", QStringLiteral("14/03/2024"));
    EXPECT_EQ(text("txtmasakredit"), QStringLiteral("03/2024"));
    EXPECT_EQ(QApplication::focusWidget(), child("txtmasakredit"));
    typeAndTab("txtmasakredit", QStringLiteral("07/2024"));
    // A date changed later keeps the month typed.
    typeAndTab("txttglfaktur", QStringLiteral("15/03/2024"));
    EXPECT_EQ(text("txtmasakredit"), QStringLiteral("07/2024"));

    messages.clear();
    child<QPushButton>("cmdsimpan")->click();
    ASSERT_FALSE(messages.messages().empty());
    EXPECT_EQ(lastOf(messages.messages()).text,
              QStringLiteral("Masa Kredit 07/2024 terlambat: PPN Masukan Faktur Pajak tanggal 15/03/2024 dikreditkan "
                             "paling lambat pada Masa 06/2024 !"));
    EXPECT_EQ(QApplication::focusWidget(), child("txtmasakredit"));
    EXPECT_EQ(rowCount(db(), QStringLiteral("hpembelian")), 0);

    typeAndTab("txtmasakredit", QStringLiteral("06/2024"));
    messages.clear();
    child<QPushButton>("cmdsimpan")->click();
    ASSERT_FALSE(messages.messages().empty());
    EXPECT_EQ(lastOf(messages.messages()).text, QStringLiteral("Data sudah disimpan !"));
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT no_faktur_pajak || '|' || tgl_faktur_pajak || '|' || masa_kredit "
                                         "FROM hpembelian"))
                  .toString(),
              QStringLiteral("0100002400000001|2024-03-15|2024-06-01"));
}

}  // namespace
