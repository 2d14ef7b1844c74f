/*
 * Tests the purchase screen's preview and print flow, where previewPurchase reads the frame
 * through hooks and, when the frame has no lines, asks once whether to take back the last stored
 * preview and puts those lines back through restoreLines. The fixture's hooks capture this, so
 * each call sees the current frame and counts how often lines are restored. TearDown deletes any
 * preview window still open under DataReport3 so that the next test's find starts clean.
 * printPurchase is checked both for a number with no saved purchase and for a saved one.
 */
#include "purchase_save_fixture.h"
#include "purchases/ui/purchase_print_flow.h"

#include "platform/ui/report_preview.h"
#include "support/checked.h"

#include <QApplication>

using namespace bx;
using namespace bx::test;

namespace {

// The preview's way through its questions with a frame made of hooks: the
// document it reads and the grid the last preview's lines go back into.
class PurchasePreviewFlow : public PurchaseSaveTest {
protected:
    void TearDown() override {
        // Deletes the window before the base teardown; otherwise a later test's find would see
        // this test's preview.
        if (auto* open = report::ReportPreview::find(QStringLiteral("DataReport3"))) delete open;
        PurchaseSaveTest::TearDown();
    }
    PurchasePreviewHooks hooks() {
        PurchasePreviewHooks h;
        // Returns frame by value at each call, so edits made to frame between calls are what the
        // next preview reads.
        h.document = [this] { return frame; };
        // Stands in for the grid: it counts calls, copies the lines into frame, recomputes the
        // totals with the three extra figures at zero and always reports success.
        h.restoreLines = [this](const std::vector<PurchaseLine>& lines) {
            ++restores;
            frame.lines = lines;
            fillTotals(frame, 0, 0, 0);
            return true;
        };
        return h;
    }
    PurchaseDocument frame = purchaseOf(
        {purchaseLine("B02", "Teh Celup", 3, "PCS", 1500), purchaseLine("B01", "Gula Pasir", 1, "KARUNG", 480000)});
    int restores = 0;
};

TEST_F(PurchasePreviewFlow, AFilledFrameIsPreviewedWithoutTheLock) {
    ASSERT_TRUE(previewPurchase(db(), hooks()));
    auto* open = report::ReportPreview::find(QStringLiteral("DataReport3"));
    ASSERT_NE(open, nullptr);
    // Previewing must not hold the save lock, and both lines are kept as this user's last preview.
    EXPECT_TRUE(saveLockFree(db()));
    EXPECT_EQ(rowCount(db(), "dpembelian1"), 2);
    EXPECT_TRUE(messages.messages().empty());
}

TEST_F(PurchasePreviewFlow, AnEmptyFrameOffersTheLastPreviewOnce) {
    ASSERT_TRUE(previewPurchase(db(), hooks()));  // stores the lines of this user

    // No: nothing restored.
    frame.lines.clear();
    // The totals are recomputed on the emptied lines so the frame reads as having no transaction.
    fillTotals(frame, 0, 0, 0);
    messages.answerNext(Answer::No);
    EXPECT_FALSE(previewPurchase(db(), hooks()));
    ASSERT_EQ(messages.questions().size(), 1u);
    EXPECT_EQ(elementAt(messages.questions(), 0).text,
              QStringLiteral("Apakah Anda ingin mengambil data dari preview terakhir?"));
    EXPECT_EQ(elementAt(messages.questions(), 0).title, QStringLiteral("Konfirmasi"));
    EXPECT_EQ(messages.lastText(), QStringLiteral("Belum ada transaksi... "));
    EXPECT_EQ(restores, 0);

    // Yes: the lines come back and the preview shows.
    messages.clear();
    messages.answerNext(Answer::Yes);
    EXPECT_TRUE(previewPurchase(db(), hooks()));
    EXPECT_EQ(restores, 1);
    ASSERT_EQ(frame.lines.size(), 2u);
    EXPECT_EQ(frame.lines[1].total, QStringLiteral("480,000.00"));
    EXPECT_EQ(messages.questions().size(), 1u);
}

// The stored line has price 0 and a subtotal forced to 1.00 so that it is accepted. After it is
// restored, the lines still total zero, so the flow ends with the no-transaction message instead
// of asking a second time, and the second queued Yes goes unused.
TEST_F(PurchasePreviewFlow, RestoredLinesThatTotalZeroAreNotOfferedAgain) {
    frame = purchaseOf({purchaseLine("B02", "Teh Celup", 3, "PCS", 0)});
    frame.subtotal = QStringLiteral("1.00");  // stored once as a preview
    ASSERT_TRUE(previewPurchase(db(), hooks()));
    frame.lines.clear();
    fillTotals(frame, 0, 0, 0);
    messages.clear();
    messages.answerNext(Answer::Yes);
    messages.answerNext(Answer::Yes);
    EXPECT_FALSE(previewPurchase(db(), hooks()));
    EXPECT_EQ(messages.questions().size(), 1u);
    EXPECT_EQ(restores, 1);
    EXPECT_EQ(messages.lastText(), QStringLiteral("Belum ada transaksi... "));
}

TEST_F(PurchasePreviewFlow, NothingStoredAndRefusals) {
    frame.lines.clear();
    fillTotals(frame, 0, 0, 0);
    // Nothing is stored for this user yet, so accepting the offer ends with the nothing-stored
    // message.
    messages.answerNext(Answer::Yes);
    EXPECT_FALSE(previewPurchase(db(), hooks()));
    EXPECT_EQ(messages.lastText(), QStringLiteral(" Tidak ada data preview yang disimpan ..."));

    // A missing remark is refused with the incomplete-frame message, under the title checked
    // below.
    frame.keterangan.clear();
    EXPECT_FALSE(previewPurchase(db(), hooks()));
    EXPECT_EQ(messages.lastText(), QStringLiteral("Pilih dulu nama pemasok dan isi kolom keterangan !"));
    EXPECT_EQ(lastOf(messages.messages()).title, QStringLiteral("Pesan"));
}

TEST_F(PurchasePreviewFlow, PrintOfAPurchaseGoneMeanwhileSaysSo) {
    // A number with no saved purchase fails with a message that names it; once the purchase is
    // saved, the same call opens the preview window.
    EXPECT_FALSE(printPurchase(db(), QStringLiteral("PT0324A10077"), {}));
    EXPECT_TRUE(messages.lastText().contains(QStringLiteral("PT0324A10077")));
    const SavedPurchase saved = savePurchase(db(), frame);
    EXPECT_TRUE(printPurchase(db(), saved.nomor, {}));
    EXPECT_NE(report::ReportPreview::find(QStringLiteral("DataReport3")), nullptr);
}

}  // namespace
