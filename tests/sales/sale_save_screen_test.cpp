// "Simpan", "Preview", "Cetak" and the restore of the last preview on the
// sales screen, driven by its keys and buttons.
#include "core/login_state.h"
#include "core/save_lock.h"
#include "platform/report_pages.h"
#include "platform/ui/report_preview.h"
#include "platform/values.h"
#include "sales/sale_preview.h"
#include "sales/ui/tpenjualan.h"
#include "sales_screen_fixture.h"
#include "support/checked.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace bx;
using namespace bx::test;

namespace {

// Fixture for the screen tests: B02's selling price is fixed in SetUp, and helpers press Return in
// a named box, fill in the customer, enter one sale line by keyboard, click a button, read a
// button's enabled state and look up the open report preview.
class SaleSaveScreen : public SalesScreenTest {
protected:
    void SetUp() override {
        SalesScreenTest::SetUp();
        // PreviewThenRestoreIntoAnEmptyGrid depends on this price for its grid total; the other
        // cases sell B01 only.
        db().exec(QStringLiteral("UPDATE barang SET harga_jual = 6000 WHERE kode = 'B02'"));
    }
    void enter(const char* box) { QTest::keyClick(child(box), Qt::Key_Return); }
    void customer() {
        child("txtkode")->setText(QStringLiteral("C001"));
        child("txtnama")->setText(QStringLiteral("Toko Makmur"));
    }
    // The steps run in a fixed order: the code goes into tkode, then Return in tnama, the quantity
    // into txtjumlah, then Return in Text1 and Return in jual.
    void sell(const QString& code, const QString& qty) {
        type("tkode", code);
        enter("tnama");
        type("txtjumlah", qty);
        enter("Text1");
        enter("jual");
    }
    void click(const char* button) { QTest::mouseClick(child<QPushButton>(button), Qt::LeftButton); }
    bool enabled(const char* button) { return child<QPushButton>(button)->isEnabled(); }
    // The preview is found by its name "DataReport1" rather than held by the test; the cases
    // compare the result with nullptr to tell whether a preview is open.
    report::ReportPreview* shownPreview() { return report::ReportPreview::find(QStringLiteral("DataReport1")); }
};

// Selling 750 x 2,000 gives 1,500,000. Paying 500,000 leaves 1,000,000 in txtsisa. After Simpan,
// the stored header shows that rest and one receivable row exists. Cetak then prints the saved
// number and the same rest.
TEST_F(SaleSaveScreen, SimpanSavesTheFramesSaleAndHandsOverToCetak) {
    open();
    customer();
    sell(QStringLiteral("B01"), QStringLiteral("750"));
    type("tjumlah", QStringLiteral("500000"));
    // The rest is 1,500,000 - 500,000, shown with thousands separators and two decimals.
    EXPECT_EQ(child("txtsisa")->text(), QStringLiteral("1,000,000.00"));
    click("cmdSimpanPenj");

    ASSERT_FALSE(messages.messages().empty());
    EXPECT_EQ(lastOf(messages.messages()).text, QStringLiteral("Data sudah disimpan !"));
    EXPECT_EQ(lastOf(messages.messages()).title, QStringLiteral("Pesan"));
    // After a successful save, Simpan and Preview (Command5) are off and Cetak is on.
    EXPECT_FALSE(enabled("cmdSimpanPenj"));
    EXPECT_FALSE(enabled("Command5"));
    EXPECT_TRUE(enabled("cmdcetak"));
    EXPECT_EQ(child("txtnomor")->text(), QStringLiteral("ST0324A10001"));
    const QVariantList h = headerOf(QStringLiteral("ST0324A10001"));
    ASSERT_FALSE(h.isEmpty());
    // Index 3 of the header is the amount still owed, as read in the credit-sale case of the save
    // tests.
    EXPECT_DOUBLE_EQ(h[3].toDouble(), 1000000.0);
    EXPECT_EQ(rowCount(db(), QStringLiteral("piutang")), 1);

    click("cmdcetak");
    report::ReportPreview* p = shownPreview();
    ASSERT_NE(p, nullptr);
    const QString dump = report::dumpText(p->model());
    EXPECT_TRUE(dump.contains(QStringLiteral("ST0324A10001")));
    EXPECT_TRUE(dump.contains(QStringLiteral("1,000,000.00")));
}

// An empty Keterangan box stops the save before anything is written. The ST counter stays at 0 and
// Simpan stays usable, so the user can correct the box and try again.
TEST_F(SaleSaveScreen, ARefusalLeavesSimpanOnAndWritesNothing) {
    open();
    customer();
    sell(QStringLiteral("B01"), QStringLiteral("2"));
    child("txtket")->clear();
    click("cmdSimpanPenj");
    ASSERT_FALSE(messages.messages().empty());
    EXPECT_EQ(lastOf(messages.messages()).text, emptyBoxText(QStringLiteral("Keterangan")));
    EXPECT_TRUE(enabled("cmdSimpanPenj"));
    EXPECT_FALSE(enabled("cmdcetak"));
    EXPECT_EQ(rowCount(db(), QStringLiteral("hpenjualan")), 0);
    EXPECT_EQ(counter(Counter::ST), 0);
}

TEST_F(SaleSaveScreen, AFailureWhileWritingIsShownAndLeavesEverythingAsBefore) {
    // gudang = "y" brings in the multi-warehouse frame. The trigger aborts every insert into the
    // stock card, so the save fails part way through its writes, and the trigger's own text must
    // reach the message.
    writeSetting(db(), QStringLiteral("gudang"), QStringLiteral("y"));
    db().exec(
        QStringLiteral("CREATE TRIGGER bx_fail_card BEFORE INSERT ON keluar_masuk2 "
                       "BEGIN SELECT RAISE(ABORT, 'kartu stok rusak'); END"));
    open();
    customer();
    sell(QStringLiteral("B01"), QStringLiteral("2"));
    click("cmdSimpanPenj");
    ASSERT_FALSE(messages.messages().empty());
    EXPECT_EQ(lastOf(messages.messages()).title, sale_message::FailureTitle);
    EXPECT_TRUE(lastOf(messages.messages()).text.contains(QStringLiteral("kartu stok rusak")));
    EXPECT_TRUE(enabled("cmdSimpanPenj"));
    EXPECT_FALSE(enabled("cmdcetak"));
    // Frame14 stays enabled after a failure, as it does after a refusal in the next case.
    EXPECT_TRUE(child<QGroupBox>("Frame14")->isEnabled());
    EXPECT_EQ(rowCount(db(), QStringLiteral("hpenjualan")), 0);
    EXPECT_EQ(rowCount(db(), QStringLiteral("hjurnal")), 0);
    EXPECT_EQ(counter(Counter::ST), 0);
    // The save lock is released even though the write failed.
    EXPECT_TRUE(saveLockFree(db()));
}

// With gudang on, a refused save leaves Frame14 enabled. A save that passes the checks disables it
// and asks " Transfer ke database lain ?". With Check3 ticked and that question answered No, Cetak
// prints a "Nota Mutasi".
TEST_F(SaleSaveScreen, TheMultiWarehouseFrameStaysOpenWhileTheChecksRefuse) {
    writeSetting(db(), QStringLiteral("gudang"), QStringLiteral("y"));
    open();
    customer();
    sell(QStringLiteral("B01"), QStringLiteral("2"));
    child("txtket")->clear();
    click("cmdSimpanPenj");
    EXPECT_TRUE(child<QGroupBox>("Frame14")->isEnabled());
    child("txtket")->setText(QStringLiteral("Kirim ke cabang"));
    child<QCheckBox>("Check3")->setChecked(true);
    // answerNext queues the answer for the next question the screen asks, so it must come before
    // the click.
    messages.answerNext(Answer::No);
    click("cmdSimpanPenj");
    EXPECT_FALSE(child<QGroupBox>("Frame14")->isEnabled());
    ASSERT_FALSE(messages.questions().empty());
    // The leading space is part of the text the screen shows.
    EXPECT_EQ(lastOf(messages.questions()).text, QStringLiteral(" Transfer ke database lain ?"));
    EXPECT_EQ(lastOf(messages.questions()).title, QStringLiteral("Konfirmasi"));
    click("cmdcetak");
    ASSERT_NE(shownPreview(), nullptr);
    EXPECT_TRUE(report::dumpText(shownPreview()->model()).contains(QStringLiteral("Nota Mutasi")));
}

// Preview of 3 x B01 and 1 x B02 shows the marks "XXXXXXX" and "PREVIEW" and writes no header.
// After Transaksi Baru, Preview on an empty grid offers the last preview back. Answering Yes
// restores both lines and the total, and previews them again.
TEST_F(SaleSaveScreen, PreviewThenRestoreIntoAnEmptyGrid) {
    open();
    customer();
    sell(QStringLiteral("B01"), QStringLiteral("3"));
    sell(QStringLiteral("B02"), QStringLiteral("1"));
    click("Command5");
    ASSERT_NE(shownPreview(), nullptr);
    const QString dump = report::dumpText(shownPreview()->model());
    EXPECT_TRUE(dump.contains(QStringLiteral("XXXXXXX")));
    EXPECT_TRUE(dump.contains(QStringLiteral("PREVIEW")));
    EXPECT_EQ(rowCount(db(), QStringLiteral("hpenjualan")), 0);  // nothing saved
    // The preview is closed here so that the final shownPreview check sees the preview opened by
    // the restore, not this one.
    shownPreview()->close();

    // "Transaksi Baru" empties the grid; Preview offers the last preview back.
    click("cmdbaru");
    customer();
    messages.answerNext(Answer::Yes);
    click("Command5");
    EXPECT_EQ(m_screen->lines().size(), 2u);
    EXPECT_EQ(m_screen->lines()[0].kode, QStringLiteral("B01"));
    EXPECT_DOUBLE_EQ(m_screen->lines()[0].jumlah, 3.0);
    EXPECT_EQ(m_screen->lines()[1].kode, QStringLiteral("B02"));
    EXPECT_EQ(child("txttotal")->text(), QStringLiteral("12,000.00"));  // 3 x 2,000 + 6,000
    EXPECT_NE(shownPreview(), nullptr);                                 // previewed again
}

// On an empty grid with no stored preview, answering Yes to the restore offer gives NothingStored
// and answering No gives NoTransaction. Either way the grid stays empty.
TEST_F(SaleSaveScreen, PreviewOfAnEmptyGridWithNothingStored) {
    open();
    customer();
    messages.answerNext(Answer::Yes);
    click("Command5");
    ASSERT_FALSE(messages.messages().empty());
    EXPECT_EQ(lastOf(messages.messages()).text, sale_preview_message::NothingStored);
    messages.answerNext(Answer::No);
    click("Command5");
    EXPECT_EQ(lastOf(messages.messages()).text, sale_preview_message::NoTransaction);
    EXPECT_TRUE(m_screen->lines().empty());
}

}  // namespace
