// "Rekonsiliasi PPN Keluaran" as a bookkeeper of the sample company opens it
// from the sales menu's place: the month and year typed by keys, "Tampilkan"
// by its access key, the preview holding the month's summary and check.
#include "platform/report_pages.h"
#include "platform/ui/report_preview.h"
#include "sample_main_window.h"

#include <QApplication>
#include <QSpinBox>
#include <QTest>

using namespace bx;
using namespace bx::test;

namespace {

class PpnReconciliationKeys : public SampleMainWindowTest {
protected:
    void SetUp() override { openMainWindow(QSize(1366, 708)); }
    void TearDown() override {
        delete report::ReportPreview::find(QStringLiteral("rppnrekon"));
        closeEveryWindow(messages);
        closeMainWindow();
    }
    static void retype(QSpinBox* box, const QString& text) {
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(box, text);
    }
};

}  // namespace

TEST_F(PpnReconciliationKeys, TheMonthTypedByKeysShowsItsNamedDifferencesAndTheCheck) {
    QWidget* screen = openNamed("Laporan:rppnrekon");
    ASSERT_NE(screen, nullptr);
    auto* month = child<QSpinBox>(screen, "bulan");
    auto* year = child<QSpinBox>(screen, "tahun");
    month->setFocus(Qt::TabFocusReason);
    retype(month, QStringLiteral("12"));
    QTest::keyClick(month, Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), year);
    retype(year, QStringLiteral("2026"));
    alt('t');
    const report::ReportPreview* preview = report::ReportPreview::find(QStringLiteral("rppnrekon"));
    ASSERT_NE(preview, nullptr);
    const QString text = report::dumpText(preview->model());
    EXPECT_TRUE(text.contains(QStringLiteral("12/2026")));
    EXPECT_TRUE(text.contains(QStringLiteral("3. Penjualan ber-PPN belum diekspor")));
    // The sample leaves November to "Setor PPN": nothing settles it in
    // December, the summary's line reads 0.00.
    EXPECT_FALSE(text.contains(QStringLiteral("6. Penyelesaian PPN masa sebelumnya")));
    EXPECT_TRUE(text.contains(QStringLiteral("Penyelesaian PPN masa sebelumnya")));
    EXPECT_TRUE(text.contains(QStringLiteral("PPN Keluaran menurut buku besar")));
    EXPECT_TRUE(text.contains(QStringLiteral("25,080.00")));
    EXPECT_TRUE(text.contains(QStringLiteral("Cocok: buku besar = diekspor - retur + selisih yang disebut")));
    EXPECT_TRUE(messages.messages().empty());
}
