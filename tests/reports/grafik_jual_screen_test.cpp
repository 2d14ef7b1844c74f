// GrafikJual on March 2025 (sales_chart_fixture.h): "Refresh" and the chart
// options draw, a change of month alone does not; a failing query leaves an
// empty chart, "0.00" and the message; "Cetak" prints one fitted landscape
// page; the opener needs the "Penjualan" report right.
#include "core/ui/screen_registry.h"
#include "platform/ui/picture_print.h"
#include "reports/sales_chart_fixture.h"
#include "reports/ui/grafik_jual.h"
#include "support/checked.h"

#include <QAbstractSeries>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

using namespace bx;
using bx::test::SalesChartTest;

namespace {

// Fixture for the sales chart screen. It builds one GrafikJual per test on the fixture's database
// and reads the screen's controls by object name.
class ChartScreen : public SalesChartTest {
protected:
    // Looks the named child up in screen and passes the result, with its name, to bx::test::found,
    // so every control the tests touch is checked through this one helper.
    template <typename T>
    T* control(const char* name) {
        T* found = screen.findChild<T*>(QLatin1String(name));
        return bx::test::found(found, QLatin1String(name));
    }
    // The tests expect comma thousands and two decimals, e.g. "21,077,217.00", and "0.00" after a
    // failed query.
    QString total() { return control<QLineEdit>("txttotal")->text(); }
    // The drawn series' kind, or -1 for an empty chart.
    int seriesType() {
        // Only the first series is read, since the tests expect at most one drawn series; its type
        // is enough to tell a line chart from a bar chart.
        const QList<QAbstractSeries*> series = screen.chartView()->chart()->series();
        return series.isEmpty() ? -1 : static_cast<int>(series.front()->type());
    }
    // Declared as a member, so it is built after the SalesChartTest base and db() is ready when
    // GrafikJual receives it.
    GrafikJual screen{db()};
};

}  // namespace

TEST_F(ChartScreen, RefreshAndTheChartOptionsDrawTheMonthChangeAloneDoesNot) {
    EXPECT_EQ(control<QComboBox>("Combo1")->currentText(), QStringLiteral("3"));
    EXPECT_EQ(control<QComboBox>("Combo2")->currentText(), QStringLiteral("2025"));
    EXPECT_FALSE(control<QComboBox>("Combo3")->isEnabled());
    EXPECT_EQ(seriesType(), -1);  // empty until the first drawing

    control<QPushButton>("CmdRefresh")->click();
    EXPECT_EQ(seriesType(), QAbstractSeries::SeriesTypeLine);
    EXPECT_EQ(screen.drawn().categories.size(), 31u);
    EXPECT_EQ(total(), QStringLiteral("21,077,217.00"));

    // Changing Combo1 alone must not redraw, so the March total is still shown.
    control<QComboBox>("Combo1")->setCurrentText(QStringLiteral("2"));
    EXPECT_EQ(total(), QStringLiteral("21,077,217.00"));  // not redrawn

    // The chart option redraws with the month now in Combo1, so the total switches to February's
    // figure.
    control<QRadioButton>("Option5")->click();  // "Batang": February now
    EXPECT_EQ(seriesType(), QAbstractSeries::SeriesTypeBar);
    EXPECT_EQ(total(), QStringLiteral("700,000.00"));

    // The scope options only switch the lists.
    control<QRadioButton>("OptUser")->click();
    EXPECT_TRUE(control<QComboBox>("Combo4")->isEnabled());
    EXPECT_FALSE(control<QComboBox>("Combo3")->isEnabled());
    EXPECT_EQ(total(), QStringLiteral("700,000.00"));
    // Combo4 starts without these names here, so the test adds them; choosing Bowo fills the user
    // code BW from the fixture data.
    control<QComboBox>("Combo4")->addItems({QStringLiteral("Ani"), QStringLiteral("Bowo")});
    control<QComboBox>("Combo4")->setCurrentText(QStringLiteral("Bowo"));
    EXPECT_EQ(control<QLineEdit>("txtkodeuser")->text(), QStringLiteral("BW"));
    control<QRadioButton>("Option2")->click();  // "1 Tahun": Bowo's 2025
    EXPECT_EQ(screen.drawn().categories.size(), 12u);
    EXPECT_EQ(total(), QStringLiteral("3,200,000.00"));  // 700,000 + 2,500,000
    EXPECT_TRUE(messages.messages().empty());
}

TEST_F(ChartScreen, AFailureClearsTheChartAndSaysSo) {
    control<QPushButton>("CmdRefresh")->click();
    ASSERT_EQ(seriesType(), QAbstractSeries::SeriesTypeLine);
    // Renaming the sales header table makes the query behind the next Refresh fail.
    db().exec(QStringLiteral("ALTER TABLE hpenjualan RENAME TO hpenjualan_lama"));
    control<QPushButton>("CmdRefresh")->click();
    EXPECT_EQ(messages.lastText(), reports::salesChartFailure());
    EXPECT_EQ(seriesType(), -1);
    // The axes are removed as well as the series, so the chart is left truly empty rather than
    // showing stale scales.
    EXPECT_TRUE(screen.chartView()->chart()->axes().isEmpty());
    EXPECT_EQ(total(), QStringLiteral("0.00"));
}

TEST_F(ChartScreen, CetakPrintsOneFittedLandscapePage) {
    // The recorder captures print jobs only while it exists, so it is created before Cetak is
    // clicked.
    PicturePrintRecorder printed;
    control<QPushButton>("CmdRefresh")->click();
    control<QPushButton>("Command1")->click();
    ASSERT_EQ(printed.jobs().size(), 1u);
    const PicturePrintJob& job = printed.jobs().front();
    EXPECT_GT(job.picture.width(), job.picture.height());
    EXPECT_EQ(job.orientation, QPageLayout::Landscape);
    // Fitted: inside the printable area, touching it on one side.
    EXPECT_LE(job.target.right(), job.area.width() + 1e-6);
    EXPECT_LE(job.target.bottom(), job.area.height() + 1e-6);
    // Matching the area on one side means the picture was scaled to fit with its proportions kept.
    EXPECT_TRUE(qFuzzyCompare(job.target.width(), job.area.width()) ||
                qFuzzyCompare(job.target.height(), job.area.height()));
}

TEST_F(ChartScreen, OpenerNeedsTheSalesReportRight) {
    registerSalesChartScreen(db());
    // Denying the CCommand4 box removes the Penjualan report right, so openScreen returns null and
    // shows the refusal.
    loginState().deniedBoxes.insert(QStringLiteral("CCommand4"));
    EXPECT_EQ(openScreen(QStringLiteral("GrafikJual")), nullptr);
    EXPECT_EQ(messages.lastText(), QStringLiteral("Anda tidak boleh meng-akses kelompok laporan ini !"));

    loginState().deniedBoxes.clear();
    // The callback receives the new widget and fills its Combo3 with a store name; the opened
    // screen then shows that store's code, P2, in txtkodepel.
    QWidget* opened = openScreen(QStringLiteral("GrafikJual"), [](QWidget* w) {
        bx::test::childOf<QComboBox>(w, QStringLiteral("Combo3"))->addItems({QStringLiteral("Toko Dua")});
    });
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(bx::test::childOf<QLineEdit>(opened, QStringLiteral("txtkodepel"))->text(), QStringLiteral("P2"));
    opened->close();
    // Unregistering keeps this screen out of the registry seen by later tests.
    unregisterScreen(QStringLiteral("GrafikJual"));
}
