// The statements' report buttons on their parameter screens: each shows its
// layout in the preview under its own caption; bad ledger data is said once
// and nothing is shown; the progress bar is hidden afterwards.
#include "platform/ui/report_preview.h"
#include "reportdefs/ui/report_param_screens.h"
#include "reportdefs/ui/statement_actions.h"
#include "reports/statements_fixture.h"
#include "reports/ui/report_actions.h"

#include <QComboBox>
#include <QProgressBar>

using namespace bx;
using namespace bx::test;

namespace {

// Each test starts with the statement actions registered on the fixture's database.
class StatementButtons : public StatementTest {
protected:
    void SetUp() override {
        StatementTest::SetUp();
        registerStatementActions(db());
    }
    // TearDown closes every preview these tests can open and clears every action code, so no
    // window or action carries into the next test.
    void TearDown() override {
        for (const char* layout : {"DataReport6", "DataReport51", "DataReport23", "DataReport21", "Report_NeracaLajur",
                                   "DataReport14", "grupneraca", "grupNeracaP", "GrupRugiLaba", "DataReport15"})
            delete report::ReportPreview::find(QString::fromLatin1(layout));
        for (const char* code : {"a1", "a24", "a3", "a25", "a12a", "a2", "a14", "a17", "a22", "a7", "a8", "a9", "a10",
                                 "a16", "a18", "a19", "a23", "a20", "a21"})
            reports::registerReportAction(QString::fromLatin1(code), {});
        StatementTest::TearDown();
    }
    // "(none)" stands for a missing preview, so a failed check shows a readable value instead of
    // crashing on null.
    static QString previewTitle(const char* layout) {
        report::ReportPreview* p = report::ReportPreview::find(QString::fromLatin1(layout));
        return p ? p->documentTitle() : QStringLiteral("(none)");
    }
};

}  // namespace

TEST_F(StatementButtons, EachButtonPreviewsItsStatement) {
    Flaporan month(db());
    // Month " 1" is chosen with its leading space, and year 2025.
    bx::test::childOf<QComboBox>(&month, QStringLiteral("Combo1"))->setCurrentText(QStringLiteral(" 1"));
    bx::test::childOf<QComboBox>(&month, QStringLiteral("Combo2"))->setCurrentText(QStringLiteral("2025"));
    // Running a button opens its layout's preview. The progress bar P1 must be hidden again once
    // the report is shown.
    month.runButton(QStringLiteral("Command3"));
    EXPECT_EQ(previewTitle("DataReport6"), QStringLiteral("Laporan Neraca"));
    EXPECT_TRUE(bx::test::childOf<QProgressBar>(&month, QStringLiteral("P1"))->isHidden());
    month.runButton(QStringLiteral("Command4"));
    EXPECT_EQ(previewTitle("DataReport51"), QStringLiteral("Laporan Rugi Laba"));
    month.runButton(QStringLiteral("Command1"));
    EXPECT_EQ(previewTitle("DataReport23"), QStringLiteral("Laporan Rugi Laba Tahunan"));

    // The daily balance sheet takes one date and reuses layout DataReport6, so only its caption
    // tells it apart from the monthly one.
    Flaporan4 day(db());
    day.setDateOf(QStringLiteral("Text1"), QDate(2024, 6, 15));
    day.runButton(QStringLiteral("cmd_NeracaHarian"));
    EXPECT_EQ(previewTitle("DataReport6"), QStringLiteral("Laporan Neraca Harian"));

    // A range of one day on Flaporan2 reuses DataReport51 under the daily caption.
    Flaporan2 range(db());
    range.setDateOf(QStringLiteral("Text1"), QDate(2025, 3, 14));
    range.setDateOf(QStringLiteral("Text2"), QDate(2025, 3, 14));
    range.runButton(QStringLiteral("Cmd_RLharian"));
    EXPECT_EQ(previewTitle("DataReport51"), QStringLiteral("Laporan Rugi Laba Harian"));
    // None of the runs above may have shown any message.
    EXPECT_TRUE(messages.messages().empty());
}

TEST_F(StatementButtons, BadLedgerDataIsSaidOnceAndNothingShown) {
    // Removing the penghubung row with kode 'rl' breaks the balance sheet's data. The run must
    // then give exactly one message naming "(rl)", open no preview and still hide the progress
    // bar.
    db().exec(QStringLiteral("DELETE FROM penghubung WHERE kode = 'rl'"));
    Flaporan month(db());
    bx::test::childOf<QComboBox>(&month, QStringLiteral("Combo1"))->setCurrentText(QStringLiteral(" 1"));
    bx::test::childOf<QComboBox>(&month, QStringLiteral("Combo2"))->setCurrentText(QStringLiteral("2025"));
    month.runButton(QStringLiteral("Command3"));
    ASSERT_EQ(messages.messages().size(), 1u);
    EXPECT_TRUE(messages.lastText().contains(QStringLiteral("(rl)")));
    EXPECT_EQ(report::ReportPreview::find(QStringLiteral("DataReport6")), nullptr);
    EXPECT_TRUE(bx::test::childOf<QProgressBar>(&month, QStringLiteral("P1"))->isHidden());
}

TEST_F(StatementButtons, TrialBalanceAndWorksheetButtons) {
    Flaporan month(db());
    bx::test::childOf<QComboBox>(&month, QStringLiteral("Combo1"))->setCurrentText(QStringLiteral(" 1"));
    bx::test::childOf<QComboBox>(&month, QStringLiteral("Combo2"))->setCurrentText(QStringLiteral("2025"));
    month.runButton(QStringLiteral("Command5"));
    EXPECT_EQ(previewTitle("DataReport21"), QStringLiteral("Neraca Percobaan"));
    month.runButton(QStringLiteral("Command6"));
    EXPECT_EQ(previewTitle("Report_NeracaLajur"), QStringLiteral("Neraca Lajur"));
    EXPECT_TRUE(bx::test::childOf<QProgressBar>(&month, QStringLiteral("P1"))->isHidden());
    // The preview is closed so the loop below only sees worksheets its own buttons open.
    delete report::ReportPreview::find(QStringLiteral("Report_NeracaLajur"));

    // The yearly statements take the year alone, with the list's leading blank.
    reports::CatalogueEntry yearOnly;
    yearOnly.settings = reports::YearOnly;
    month.resetToDesign();
    // The screen goes back to its design before the year-only settings apply, so nothing from the
    // month settings remains.
    month.applySettings(yearOnly);
    bx::test::childOf<QComboBox>(&month, QStringLiteral("Combo2"))->setCurrentText(QStringLiteral(" 2024"));
    for (const char* button : {"btnperubahanmodal", "btnmutasitahunan"}) {
        SCOPED_TRACE(button);
        month.runButton(QString::fromLatin1(button));
        EXPECT_EQ(previewTitle("Report_NeracaLajur"), QStringLiteral("Neraca Lajur"));
        // Closed after each button, so the next button's check cannot pass on this preview.
        delete report::ReportPreview::find(QStringLiteral("Report_NeracaLajur"));
    }
    EXPECT_TRUE(messages.messages().empty());
}

TEST_F(StatementButtons, GroupComparativeAndBudgetButtons) {
    // addStatementTree adds the group data the group, comparative and budget reports read.
    addStatementTree(db());
    // The direct reports run without a screen, for today's month.
    for (const auto& [code, layout, title] :
         {std::tuple{"a7", "DataReport14", "Neraca Per Group"}, std::tuple{"a9", "grupNeracaP", "Neraca Percobaan"},
          std::tuple{"a16", "DataReport15", "Rugi Laba Grup"}}) {
        SCOPED_TRACE(code);
        (*reports::reportAction(QString::fromLatin1(code)))(nullptr);
        EXPECT_EQ(previewTitle(layout), QString::fromLatin1(title));
    }
    Flaporan month(db());
    // Here the month is "1", without the leading space used in the other tests.
    bx::test::childOf<QComboBox>(&month, QStringLiteral("Combo1"))->setCurrentText(QStringLiteral("1"));
    bx::test::childOf<QComboBox>(&month, QStringLiteral("Combo2"))->setCurrentText(QStringLiteral("2025"));
    month.runButton(QStringLiteral("btnneracasubgrup"));
    EXPECT_EQ(previewTitle("grupneraca"), QStringLiteral("Laporan Neraca"));
    month.runButton(QStringLiteral("btnrlsubgrup"));
    EXPECT_EQ(previewTitle("GrupRugiLaba"), QStringLiteral("Laporan Rugi Laba"));
    month.runButton(QStringLiteral("btnanggaranNeraca"));
    EXPECT_EQ(previewTitle("DataReport21"), QStringLiteral("Neraca Percobaan"));
    EXPECT_TRUE(messages.messages().empty());

    // A budget of another year: one warning, then the report.
    db().exec(QStringLiteral("UPDATE coa SET b1 = 5, tahun = '2023' WHERE perkiraan = ?"), {kStKas});
    // DataReport21 is still open from btnanggaranNeraca; closing it proves the budget button below
    // opens its own.
    delete report::ReportPreview::find(QStringLiteral("DataReport21"));
    month.runButton(QStringLiteral("btnanggaranRL"));
    // Exactly one message names 2023, and the report is still shown after it.
    ASSERT_EQ(messages.messages().size(), 1u);
    EXPECT_TRUE(messages.lastText().contains(QStringLiteral("2023")));
    EXPECT_EQ(previewTitle("DataReport21"), QStringLiteral("Neraca Percobaan"));

    // FLaporan9 takes its month and year from Combo3 and Combo4, December 2024. Each of the three
    // buttons must open DataReport6, which is closed before each run.
    FLaporan9 two(db());
    bx::test::childOf<QComboBox>(&two, QStringLiteral("Combo3"))->setCurrentText(QStringLiteral(" 12"));
    bx::test::childOf<QComboBox>(&two, QStringLiteral("Combo4"))->setCurrentText(QStringLiteral(" 2024"));
    for (const char* button : {"Command1", "Command4", "Command5"}) {
        SCOPED_TRACE(button);
        delete report::ReportPreview::find(QStringLiteral("DataReport6"));
        two.runButton(QString::fromLatin1(button));
        EXPECT_NE(report::ReportPreview::find(QStringLiteral("DataReport6")), nullptr);
    }
    // The count is still the one budget warning, so the three buttons added no message.
    EXPECT_EQ(messages.messages().size(), 1u);
}
