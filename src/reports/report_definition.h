#pragma once
// A report written as data: what it asks for (its parameters), where its rows
// come from (one SELECT with named parameters, or a row function for the
// reports that compute their rows), how it prints (a layout and the captions a
// run sets), how it goes to a spreadsheet (its columns, or a sheet function for
// fixed-cell sheets) and what it draws (a chart). The engine runs any
// definition; the definitions themselves live in src/reportdefs, one file per
// family, each filling the registry explicitly (registerLedgerReports...).
//
//   ReportDefinition d;
//   d.id = "rjurnal"; d.title = "Laporan Jurnal Harian"; d.menu = "Buku besar";
//   d.params = {dateRangeParam()};
//   d.sql = "SELECT ... FROM djurnal WHERE tanggal >= :dari AND tanggal <= :sampai";
//   d.layout = rjurnal;
//   d.captions = {{kFromLabel, "dari", Format::Date}, {kToLabel, "sampai", Format::Date}};
//   registry.add(std::move(d));
#include "platform/report_data.h"
#include "platform/report_layout.h"
#include "platform/xlsx_export.h"

#include <QDate>
#include <QStringList>
#include <QVariantMap>
#include <functional>
#include <optional>
#include <vector>

namespace bx {
class Database;
}

namespace bx::reports {

// What a parameter asks for; the parameter screen picks its box by kind.
enum class ParamKind {
    DateRange,  // two dates, bound as :dari and :sampai
    Date,
    Month,  // 1..12
    Year,
    Account,   // a chart account's number (the account picker)
    Customer,  // a customer code (the customer picker)
    Supplier,  // a supplier code (the supplier picker)
    Item,      // an item code (the item picker)
    Salesman,
    User,
    Bank,
    ItemGroup,  // an item group
    Location,   // a warehouse or shop-window location
    Text,
    Choice,  // one of `choices`
    Flag,    // yes or no
};

struct ReportParam {
    QString name;  // bound as :name (a date range binds :dari and :sampai)
    QString caption;
    ParamKind kind = ParamKind::Text;
    QStringList choices;  // Choice
    QString missing;      // when set, an empty value is refused with this message
    // A code with its name beside it and a picker (an account, a customer, a
    // supplier, an item); whether it may be typed too is the parameter
    // screen's (reports/ui/report_params.h, setParamBox).
    bool pickedCode() const;
};

// The date range of a report: "Dari" and "Sampai".
ReportParam dateRangeParam();

// The values of one run: parameter name -> value (dates as QDate; a date
// range as "dari" and "sampai"; a picked code's name as "<name>_nama").
using ReportArgs = QVariantMap;

// A balance carried through the rows: the opening balance carried in from the
// lines before the range, each row's balance after it, the closing balance
// carried out. Amounts move by `debit - credit`, turned round for a
// credit-normal report.
struct RunningBalance {
    QString column = QStringLiteral("saldo");  // added to each row
    QString debit = QStringLiteral("debet");
    QString credit = QStringLiteral("kredit");
    // Figures (see ReportDefinition::figures) with the debit and credit sums
    // before the range; both empty: the opening is 0.
    QString openingDebit;
    QString openingCredit;
    // Whether the report's side is debit-normal; unset: always debit-normal.
    std::function<bool(const ReportArgs&)> debitNormal;
    // A Flag parameter that shows the layout item `hideItem` (the printed
    // balance); the column itself is always filled (the sheet and chart use it).
    QString onlyWith;
    QString hideItem;
};

// The figures a run with a running balance computes, by name.
inline const QString kOpening = QStringLiteral("awal");      // carried in, to two decimals
inline const QString kClosing = QStringLiteral("akhir");     // carried out: opening + movement
inline const QString kDebitSum = QStringLiteral("debet");    // sum of the listed debits
inline const QString kCreditSum = QStringLiteral("kredit");  // sum of the listed credits
inline const QString kMovement = QStringLiteral("mutasi");   // by the report's side
// The company's name, for a caption's source.
inline const QString kCompany = QStringLiteral("@perusahaan");

// One single value read for captions and cells: the first column of the first
// row of `sql` (null when there is no row).
struct Figure {
    QString name;
    QString sql;  // named parameters, like the report's own SELECT
};

// A layout label set by a run from an argument or a figure.
struct Caption {
    QString label;
    QString source;  // an argument, a figure or kCompany
    report::Format format = report::Format::Text;
};

// A spreadsheet column: its heading, the row column it shows and its type.
struct ExportColumn {
    QString heading;
    QString column;
    CellType type = CellType::Text;
};

// A chart of the rows: one bar or point per row, labelled by `labelColumn`.
struct ChartSpec {
    enum class Kind { Bar, Line };
    Kind kind = Kind::Bar;
    QString title;
    QString labelColumn;
    report::Format labelFormat = report::Format::Text;
    QStringList valueColumns;
    QStringList valueCaptions;  // the series' names
    QString printItem;          // the layout's chart item it fills in print (empty: none)
};

struct ReportRun;

struct ReportDefinition {
    QString id;     // the layout's name, unique in the registry
    QString title;  // the report's own title
    QString menu;   // the catalogue group it is listed in ("Buku besar", ...)
    QString right;  // the right box that lets a user print it (empty: everyone)
    std::vector<ReportParam> params;

    // Rows: one SELECT with named parameters (:name), or a row function.
    QString sql;
    std::function<report::RowSet(Database&, const ReportArgs&)> rowFunction;
    // Or a row function that works out single values with its rows (the
    // totals of a reconciliation): it puts them into the run's figures, read
    // by captions and the sheet as the figures of `figures` are.
    std::function<report::RowSet(Database&, const ReportArgs&, QVariantMap& figures)> rowFunctionWithFigures;
    std::vector<Figure> figures;
    std::optional<RunningBalance> balance;

    // Print: a fresh layout, the captions a run sets (the frame's company and
    // period labels are set whenever the layout has them).
    std::function<report::Layout()> layout;
    std::vector<Caption> captions;
    // Blocks of the layout (report::RowBlock) a run prints only when the
    // argument or figure `source` is true; otherwise left out, taking no room.
    struct ShownBlock {
        QString block;
        QString source;
    };
    std::vector<ShownBlock> shownBlocks;
    // Amount columns whose sums carry from page to page ("Jumlah dipindahkan",
    // "Pindahan"), when the layout does not declare them itself.
    std::optional<report::CarriedTotals> carried;

    // Spreadsheet: a title and columns, or a sheet function for fixed cells.
    QString sheetTitle;
    QString sheetFile;  // the file name offered
    std::vector<ExportColumn> sheetColumns;
    std::function<SheetExport(const ReportRun&, bool autoFormat)> sheet;

    std::optional<ChartSpec> chart;

    // Values that show the report on the sample company (the golden test).
    ReportArgs sample;
};

// One run of a definition: its arguments, rows and figures.
struct ReportRun {
    const ReportDefinition* definition = nullptr;
    ReportArgs args;
    report::RowSet rows;
    QVariantMap figures;

    QVariant value(const QString& source) const;  // an argument or a figure
    // The same run with its own copy of the rows (a run is moved, not copied,
    // as its rows may be a year's).
    ReportRun copy() const { return {definition, args, rows.copy(), figures}; }
    double amount(const QString& figure) const { return figures.value(figure).toDouble(); }
};

// Turns the named parameters of `sql` into bound places: each :name outside
// quoted text becomes ? and its value is appended in order. A name not in
// `args` is a ReportError. Dates are bound as stored (ISO text); "::" (a
// PostgreSQL cast) is left alone.
struct BoundSql {
    QString sql;
    QVariantList values;
};
BoundSql bindNamed(const QString& sql, const ReportArgs& args);

// The message of the first required parameter left empty, empty when none.
QString missingArg(const ReportDefinition& def, const ReportArgs& args);
// Refuses a run whose required parameter is empty: ReportError with the
// parameter's own message; a reversed date range as checkPeriod does.
void checkArgs(const ReportDefinition& def, const ReportArgs& args);

// Runs the definition: rows, figures and the running balance. Reads only.
ReportRun runReport(Database& db, const ReportDefinition& def, const ReportArgs& args);

// The layout with every caption of the run set (company, period, captions,
// the running balance's column shown or hidden, the blocks the run leaves
// out), the carried totals and the printed chart's data.
report::Layout reportLayoutFor(Database& db, const ReportRun& run);
// The same with the company name given (no database needed).
report::Layout reportLayoutFor(const ReportRun& run, const QString& company);
void setRunCaptions(report::Layout& layout, const ReportRun& run, const QString& company);

// The spreadsheet of a run: the definition's sheet function, or its title,
// headings and one line per row from its columns.
SheetExport reportSheet(const ReportRun& run, bool autoFormat);

// The chart's series of a run: per row its label and its values.
struct ChartPoint {
    QString label;
    std::vector<double> values;
};
std::vector<ChartPoint> chartPoints(const ReportRun& run);
// The same as a chart's data: the labels and one series per value column,
// named by its caption.
report::ChartData chartData(const ReportRun& run);

// A text of the run for golden files: the pages, the sheet's cells, the chart.
QString dumpRun(const ReportRun& run, const QString& company);

}  // namespace bx::reports
