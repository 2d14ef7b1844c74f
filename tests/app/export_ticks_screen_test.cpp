// "Export Faktur Pajak Keluaran" ticks what is still to be sent, as it first
// lists the sales and as it lists them again after an export: on the
// sample, the sales of one day with VAT ("Dari" that day), all but the last
// exported to Coretax by keys and clicks; listed again, only the last is
// ticked ("Transaksi" 1, "Total" its own total), and "Tampilkan" shows the
// same ticks.
#include "platform/clock.h"
#include "platform/messages.h"
#include "sample_main_window.h"
#include "support/checked.h"

#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

using namespace bx;
using namespace bx::test;

namespace {

// 03/11/2026: a day of the sample with four sales with VAT, none exported.
const QDate kDay(2026, 11, 3);

class ExportTicksKeys : public SampleMainWindowTest {
protected:
    void SetUp() override { openMainWindow(QSize(1366, 708)); }
    void TearDown() override {
        closeEveryWindow(messages);
        closeMainWindow();
    }
    static std::vector<Qt::CheckState> ticks(QTreeWidget* list) {
        std::vector<Qt::CheckState> out;
        for (int i = 0; i < list->topLevelItemCount(); ++i) out.push_back(list->topLevelItem(i)->checkState(0));
        return out;
    }
    QTemporaryDir dir;
};

TEST_F(ExportTicksKeys, AfterAnExportTheListTicksOnlyWhatIsStillToBeSent) {
    clock::FixedClock at(QDateTime(kDay, QTime(10, 0)));
    const size_t sales = size_t(db().scalar(QStringLiteral("SELECT count(*) FROM hpenjualan WHERE tanggal >= "
                                                           "'2026-11-03' AND tanggal < '2026-11-04' AND (ppn >= "
                                                           "0.005 OR ppn <= -0.005)"))
                                    .toInt());
    ASSERT_GE(sales, 3u) << "the sample has too few sales with VAT on " << kDay.toString().toStdString();
    QWidget* screen = openNamed("postingppnkeluaran");
    ASSERT_NE(screen, nullptr);
    // "Dari" by its access key: both dates stand at today.
    alt('d');
    ASSERT_TRUE(child<QRadioButton>(screen, "Option4")->isChecked());
    QTest::mouseClick(child<QPushButton>(screen, "Command6"), Qt::LeftButton);
    auto* list = screen->findChild<QTreeWidget*>(QStringLiteral("ListView1"));
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(size_t(list->topLevelItemCount()), sales);
    EXPECT_EQ(ticks(list), std::vector<Qt::CheckState>(sales, Qt::Checked));
    EXPECT_TRUE(child<QCheckBox>(screen, "Check1")->isChecked());

    // The last sale unticked by keys, the rest exported.
    list->setFocus(Qt::TabFocusReason);
    QTest::keyClick(list, Qt::Key_End);
    QTest::keyClick(list, Qt::Key_Space);
    ASSERT_EQ(list->topLevelItem(int(sales) - 1)->checkState(0), Qt::Unchecked);
    const QString kept = list->topLevelItem(int(sales) - 1)->text(2);
    const QString keptTotal = list->topLevelItem(int(sales) - 1)->text(6);
    messages.clear();
    messages.answerSaveFileNext(dir.filePath("faktur.xml"));
    QTest::mouseClick(child<QPushButton>(screen, "Command9"), Qt::LeftButton);
    ASSERT_TRUE(messages.lastText().startsWith(QStringLiteral("%1 faktur ditulis ke file").arg(sales - 1)))
        << messages.lastText().toStdString();

    // Listed again: the sales just sent unticked, the one left ticked.
    std::vector<Qt::CheckState> expected(sales, Qt::Unchecked);
    expected.back() = Qt::Checked;
    const auto listedAsExpected = [&] {
        ASSERT_EQ(size_t(list->topLevelItemCount()), sales);
        EXPECT_EQ(list->topLevelItem(int(sales) - 1)->text(2), kept);
        EXPECT_EQ(ticks(list), expected);
        // One sale ticked: its own total.
        EXPECT_EQ(child(screen, "Text3")->text(), "1");
        EXPECT_EQ(child(screen, "Text1")->text(), keptTotal);
    };
    listedAsExpected();
    // "Tampilkan" reads the same rule.
    QTest::mouseClick(child<QPushButton>(screen, "Command6"), Qt::LeftButton);
    listedAsExpected();
    // "Pilih Semua" clears the tick given, then ticks every row.
    auto* all = child<QCheckBox>(screen, "Check1");
    QTest::mouseClick(all, Qt::LeftButton);
    EXPECT_EQ(child(screen, "Text3")->text(), "0");
    QTest::mouseClick(all, Qt::LeftButton);
    EXPECT_EQ(child(screen, "Text3")->text(), QString::number(sales));
}

}  // namespace
