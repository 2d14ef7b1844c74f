#pragma once
// The financial statements' prints, on the figures of reports/statements:
//
//   a1   Flaporan Command3          balance sheet at the end of a month   DataReport6
//   a24  Flaporan4 cmd_NeracaHarian balance sheet at the end of a day     DataReport6
//   a3   Flaporan Command4          profit and loss of a month            DataReport51
//   a25  Flaporan2 Cmd_RLharian     profit and loss of a date range       DataReport51
//   a12a Flaporan Command1          accumulated profit and loss           DataReport23
//   a2   Flaporan Command5          trial balance                         DataReport21
//   a14  Flaporan Command6          worksheet                             Report_NeracaLajur
//   a17  Flaporan btnperubahanmodal changes in equity of a year           Report_NeracaLajur
//   a22  Flaporan btnmutasitahunan  yearly mutations                      Report_NeracaLajur
//   a7   (direct)                   balance sheet by sub-group, today     DataReport14
//   a8   Flaporan btnneracasubgrup  balance sheet by group                grupneraca
//   a9   (direct)                   trial balance by group, today         grupNeracaP
//   a10  Flaporan btnrlsubgrup      profit and loss by group              GrupRugiLaba
//   a16  (direct)                   profit and loss by sub-group, today   DataReport15
//   a18  FLaporan9 Command1         comparative balance sheet             DataReport6
//   a19  FLaporan9 Command4         comparative profit and loss, months   DataReport6
//   a23  FLaporan9 Command5         comparative accumulated profit        DataReport6
//   a20  Flaporan btnanggaranNeraca balance sheet against budget          DataReport21
//   a21  Flaporan btnanggaranRL     profit and loss against budget        DataReport21
//
// Each builds its layout with the run's captions and the rows of its
// accounts; the screens' actions show them (reportdefs/ui/statement_actions).
#include "platform/report_data.h"
#include "platform/report_layout.h"
#include "reports/statements.h"

#include <QDate>
#include <QString>

namespace bx {
class Database;
}

namespace bx::reportdefs {

// A layout with its captions set, its rows and the preview window's caption.
struct StatementPrint {
    report::Layout layout;
    report::RowSet rows;
    QString caption;
    // What to say (a warning) before the report is shown, empty: nothing.
    QString warning;
};

// The designs, every label under its name. DataReport6 also serves the
// comparative statements: Label3, Label19, Label30-Label32, Function1,
// Function2 and Line1 stay addressable.
report::Layout DataReport6();
report::Layout DataReport51();
report::Layout DataReport23();
// DataReport21 also serves the budget reports: Label9, Label10, Label16 (the
// three amount headings) and Line1, Label3, Function1, Function2 (the total
// line) stay addressable.
report::Layout DataReport21();
report::Layout Report_NeracaLajur();
// The group statements' trees: group, group account, sub-group, detail.
report::Layout DataReport14();
report::Layout grupneraca();
report::Layout grupNeracaP();
report::Layout GrupRugiLaba();
report::Layout DataReport15();

// The month and year as the screen holds them (texts for the labels) and as
// checked numbers.
struct MonthChoice {
    QString monthText;
    QString yearText;
    int month = 0;
    int year = 0;
};

StatementPrint monthlyBalanceSheet(Database& db, const MonthChoice& period,
                                   const reports::StatementProgress& progress = {});
StatementPrint dailyBalanceSheet(Database& db, const QString& dateText, const QDate& day,
                                 const reports::StatementProgress& progress = {});
StatementPrint monthlyProfitAndLoss(Database& db, const MonthChoice& period);
StatementPrint rangeProfitAndLoss(Database& db, const QString& fromText, const QDate& from, const QString& toText,
                                  const QDate& to);
StatementPrint accumulatedProfitAndLossPrint(Database& db, const MonthChoice& period,
                                             const reports::StatementProgress& progress = {});

StatementPrint trialBalancePrint(Database& db, const MonthChoice& period,
                                 const reports::StatementProgress& progress = {});
StatementPrint worksheetPrint(Database& db, const MonthChoice& period, const reports::StatementProgress& progress = {});

// The two yearly statements on Report_NeracaLajur differ in their title and
// the accounts they list (by the number's prefix; empty: all).
struct YearlyStatementKind {
    QString title;
    QString prefix;
};
extern const YearlyStatementKind kEquityChanges;    // a17
extern const YearlyStatementKind kYearlyMutations;  // a22
StatementPrint yearlyStatementPrint(Database& db, const YearlyStatementKind& kind, int year,
                                    const reports::StatementProgress& progress = {});

// The group statements. a7, a9 and a16 take today's month.
enum class GroupStatement { SheetSummary, Sheet, Trial, ProfitAndLoss, ProfitSummary };  // a7 a8 a9 a10 a16
StatementPrint groupStatementPrint(Database& db, GroupStatement which, const MonthChoice& period,
                                   const reports::StatementProgress& progress = {});
// Today's month as the direct group statements show it ("3", "2025").
MonthChoice todaysMonth();

// The comparative statements of FLaporan9: `first` the upper boxes (right
// column), `second` the lower ones (left column).
StatementPrint comparativePrint(Database& db, reports::ComparativeKind kind, const MonthChoice& first,
                                const MonthChoice& second, const reports::StatementProgress& progress = {});

// Actual against budget: a20 (balance sheet) or a21 (profit and loss).
StatementPrint budgetPrint(Database& db, bool profitAndLoss, const MonthChoice& period,
                           const reports::StatementProgress& progress = {});

}  // namespace bx::reportdefs
