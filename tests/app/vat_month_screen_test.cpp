// "Ringkasan PPN Bulanan" as a bookkeeper of the sample company opens it: the
// month and year typed by keys, "Tampilkan" by its access key, the preview
// holding November 2026's surplus carried on, its purchases without the
// supplier's invoice number named, and the check against the ledger.
#include "platform/report_pages.h"
#include "platform/ui/report_preview.h"
#include "sample_main_window.h"

#include <QApplication>
#include <QSpinBox>
#include <QTest>

using namespace bx;
using namespace bx::test;

namespace {

class VatMonthKeys : public SampleMainWindowTest {
protected:
    void SetUp() override { openMainWindow(QSize(1366, 708)); }
    void TearDown() override {
        delete report::ReportPreview::find(QStringLiteral("rppnbulan"));
        closeEveryWindow(messages);
        closeMainWindow();
    }
};

}  // namespace

TEST_F(VatMonthKeys, TheMonthTypedByKeysShowsTheSurplusTheNamedDifferencesAndTheCheck) {
    QWidget* screen = openNamed("Laporan:rppnbulan");
    ASSERT_NE(screen, nullptr);
    auto* month = child<QSpinBox>(screen, "bulan");
    auto* year = child<QSpinBox>(screen, "tahun");
    month->setFocus(Qt::TabFocusReason);
    QTest::keyClick(month, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(month, QStringLiteral("11"));
    QTest::keyClick(month, Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), year);
    QTest::keyClick(year, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(year, QStringLiteral("2026"));
    alt('t');
    const report::ReportPreview* preview = report::ReportPreview::find(QStringLiteral("rppnbulan"));
    ASSERT_NE(preview, nullptr);
    const QString text = report::dumpText(preview->model());
    EXPECT_TRUE(text.contains(QStringLiteral("11/2026")));
    EXPECT_TRUE(text.contains(QStringLiteral("5. PPN Masukan belum dapat dikreditkan (tanpa No. Faktur Pajak)")));
    EXPECT_TRUE(text.contains(QStringLiteral("9. Penyelesaian PPN masa sebelumnya")));
    EXPECT_TRUE(text.contains(QStringLiteral("Lebih bayar dikompensasikan ke masa berikutnya")));
    EXPECT_TRUE(text.contains(QStringLiteral("10,760,432.00")));  // by hand in report_golden_test
    EXPECT_TRUE(text.contains(QStringLiteral("Cocok: buku besar = dokumen + selisih yang disebut")));
    EXPECT_TRUE(messages.messages().empty());
}
