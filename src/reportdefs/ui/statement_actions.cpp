/*
 * Binds the financial statement codes to what their buttons print. Each action reads its period
 * from the screen's month and year combo boxes or its date boxes, computes the statement, and
 * shows it through showStatement, which shows any warning before the report. Most statements are
 * computed inside runWithProgress, where a ReportProgressBar shows the screen's P1 during the
 * computation and hides it before the warning or the report appears. The tables at the end
 * register several codes per loop, and each lambda copies its own kind.
 */
#include "reportdefs/ui/statement_actions.h"

#include "platform/messages.h"
#include "reportdefs/statement_reports.h"
#include "reportdefs/ui/report_param_screens.h"
#include "reportdefs/ui/report_progress_bar.h"
#include "reports/ui/report_actions.h"
#include "reports/ui/show_report.h"

#include <QComboBox>
#include <QLineEdit>

namespace bx {
namespace {

// The month and year of Flaporan: the texts as chosen and the checked numbers.
reportdefs::MonthChoice statementMonthOf(QWidget* screen) {
    // The cast and both combo lookups are used without null checks, so the screen must be a
    // Flaporan or a subclass that has Combo1 and Combo2.
    auto* form = qobject_cast<Flaporan*>(screen);
    const reports::MonthYear period = form->period();
    return {form->findChild<QComboBox*>(QStringLiteral("Combo1"))->currentText(),
            form->findChild<QComboBox*>(QStringLiteral("Combo2"))->currentText(), period.month, period.year};
}

// The box must exist; its raw text goes next to the parsed date.
QString statementDateText(QWidget* screen, const QString& box) { return screen->findChild<QLineEdit*>(box)->text(); }

// A warning of the figures (the group tree's orphans, budgets of another
// year) comes first; the statement is shown after it.
void showStatement(reportdefs::StatementPrint print) {
    if (!print.warning.isEmpty()) showMessage(print.warning, QStringLiteral("Peringatan"), MessageIcon::Warning);
    reports::showReport(print.layout, std::move(print.rows), print.caption);
}

// Computes a statement with the screen's progress bar shown, then shows it.
template <typename Compute>
void runWithProgress(QWidget* screen, Compute compute) {
    // The bar is made inside an immediately invoked lambda. It is destroyed, hiding P1, once the
    // rows are computed and before showStatement opens a warning or the report.
    reportdefs::StatementPrint print = [&] {
        const ReportProgressBar bar(screen);
        return compute(bar.callback());
    }();
    showStatement(std::move(print));
}

}  // namespace

void registerStatementActions(Database& db) {
    reports::registerReportAction(QStringLiteral("a1"), [&db](QWidget* screen) {
        // The period is read before the computation, so the progress lambda can capture it by
        // reference.
        const reportdefs::MonthChoice period = statementMonthOf(screen);
        runWithProgress(screen, [&](const reports::StatementProgress& progress) {
            return reportdefs::monthlyBalanceSheet(db, period, progress);
        });
    });
    reports::registerReportAction(QStringLiteral("a24"), [&db](QWidget* screen) {
        auto* form = qobject_cast<ReportScreen*>(screen);
        runWithProgress(screen, [&](const reports::StatementProgress& progress) {
            return reportdefs::dailyBalanceSheet(db, statementDateText(screen, QStringLiteral("Text1")),
                                                 form->dateOf(QStringLiteral("Text1")), progress);
        });
    });
    // a3 and a25 are computed without the progress bar.
    reports::registerReportAction(QStringLiteral("a3"), [&db](QWidget* screen) {
        showStatement(reportdefs::monthlyProfitAndLoss(db, statementMonthOf(screen)));
    });
    reports::registerReportAction(QStringLiteral("a25"), [&db](QWidget* screen) {
        auto* form = qobject_cast<ReportScreen*>(screen);
        showStatement(reportdefs::rangeProfitAndLoss(
            db, statementDateText(screen, QStringLiteral("Text1")), form->dateOf(QStringLiteral("Text1")),
            statementDateText(screen, QStringLiteral("Text2")), form->dateOf(QStringLiteral("Text2"))));
    });
    reports::registerReportAction(QStringLiteral("a12a"), [&db](QWidget* screen) {
        const reportdefs::MonthChoice period = statementMonthOf(screen);
        runWithProgress(screen, [&](const reports::StatementProgress& progress) {
            return reportdefs::accumulatedProfitAndLossPrint(db, period, progress);
        });
    });
    reports::registerReportAction(QStringLiteral("a2"), [&db](QWidget* screen) {
        const reportdefs::MonthChoice period = statementMonthOf(screen);
        runWithProgress(screen, [&](const reports::StatementProgress& progress) {
            return reportdefs::trialBalancePrint(db, period, progress);
        });
    });
    reports::registerReportAction(QStringLiteral("a14"), [&db](QWidget* screen) {
        const reportdefs::MonthChoice period = statementMonthOf(screen);
        runWithProgress(screen, [&](const reports::StatementProgress& progress) {
            return reportdefs::worksheetPrint(db, period, progress);
        });
    });
    // The group statements: a8 and a10 on Flaporan, a7, a9 and a16 run
    // directly for today's month.
    const std::pair<const char*, reportdefs::GroupStatement> groups[] = {
        {"a7", reportdefs::GroupStatement::SheetSummary},
        {"a8", reportdefs::GroupStatement::Sheet},
        {"a9", reportdefs::GroupStatement::Trial},
        {"a10", reportdefs::GroupStatement::ProfitAndLoss},
        {"a16", reportdefs::GroupStatement::ProfitSummary}};
    for (const auto& [code, which] : groups)
        reports::registerReportAction(QString::fromLatin1(code), [&db, which = which](QWidget* screen) {
            // A null screen means a direct run. The period falls back to today's month, and the
            // statement is computed without a progress bar because there is no screen to hold one.
            const reportdefs::MonthChoice period = screen ? statementMonthOf(screen) : reportdefs::todaysMonth();
            if (!screen) {
                showStatement(reportdefs::groupStatementPrint(db, which, period));
                return;
            }
            runWithProgress(screen, [&](const reports::StatementProgress& progress) {
                return reportdefs::groupStatementPrint(db, which, period, progress);
            });
        });
    const std::pair<const char*, reports::ComparativeKind> comparatives[] = {
        {"a18", reports::ComparativeKind::BalanceSheet},
        {"a19", reports::ComparativeKind::MonthProfit},
        {"a23", reports::ComparativeKind::AccumulatedProfit}};
    for (const auto& [code, kind] : comparatives)
        reports::registerReportAction(QString::fromLatin1(code), [&db, kind = kind](QWidget* screen) {
            // The screen must be a FLaporan9. Its two periods are read separately, and each is
            // paired with its own combo boxes: Combo1 and Combo2 for the first, Combo3 and Combo4
            // for the second.
            auto* form = qobject_cast<FLaporan9*>(screen);
            const reports::MonthYear p1 = form->firstPeriod(), p2 = form->secondPeriod();
            const auto text = [screen](const char* box) {
                return screen->findChild<QComboBox*>(QString::fromLatin1(box))->currentText();
            };
            const reportdefs::MonthChoice first{text("Combo1"), text("Combo2"), p1.month, p1.year};
            const reportdefs::MonthChoice second{text("Combo3"), text("Combo4"), p2.month, p2.year};
            runWithProgress(screen, [&](const reports::StatementProgress& progress) {
                return reportdefs::comparativePrint(db, kind, first, second, progress);
            });
        });
    // a20 passes false and a21 passes true as budgetPrint's second argument, taken from the pair
    // and copied into pl.
    for (const auto& [code, profitAndLoss] : {std::pair{"a20", false}, std::pair{"a21", true}})
        reports::registerReportAction(QString::fromLatin1(code), [&db, pl = profitAndLoss](QWidget* screen) {
            const reportdefs::MonthChoice period = statementMonthOf(screen);
            runWithProgress(screen, [&](const reports::StatementProgress& progress) {
                return reportdefs::budgetPrint(db, pl, period, progress);
            });
        });
    // The kinds are held as pointers to the reportdefs constants and dereferenced at each run.
    const std::pair<const char*, const reportdefs::YearlyStatementKind*> yearly[] = {
        {"a17", &reportdefs::kEquityChanges}, {"a22", &reportdefs::kYearlyMutations}};
    for (const auto& [code, kind] : yearly)
        reports::registerReportAction(QString::fromLatin1(code), [&db, kind = kind](QWidget* screen) {
            const int year = statementMonthOf(screen).year;  // the year box alone (its month frame is hidden)
            runWithProgress(screen, [&](const reports::StatementProgress& progress) {
                return reportdefs::yearlyStatementPrint(db, *kind, year, progress);
            });
        });
}

}  // namespace bx
