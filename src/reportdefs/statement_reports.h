#pragma once
// The financial statements' prints, on the figures of reports/statements:
//
//   a1   Flaporan Command3          balance sheet at the end of a month   DataReport6
//   a24  Flaporan4 cmd_NeracaHarian balance sheet at the end of a day     DataReport6
//   a3   Flaporan Command4          profit and loss of a month            DataReport51
//   a25  Flaporan2 Cmd_RLharian     profit and loss of a date range       DataReport51
//   a12a Flaporan Command1          accumulated profit and loss           DataReport23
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
};

// The designs, every label under its name. DataReport6 also serves the
// comparative statements: Label3, Label19, Label30-Label32, Function1,
// Function2 and Line1 stay addressable.
report::Layout DataReport6();
report::Layout DataReport51();
report::Layout DataReport23();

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

}  // namespace bx::reportdefs
