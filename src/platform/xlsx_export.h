#pragma once
// Spreadsheet export: a real .xlsx workbook with a title row, optional note
// lines (label and value) under it, a heading row and one row per list row.
// An empty heading leaves its cell empty. Cells keep their types: amounts are numbers in the "standard" format
// #,##0.00, whole numbers #,##0, dates real dates shown dd/mm/yyyy.
#include <QString>
#include <QVariant>
#include <optional>
#include <utility>
#include <vector>

namespace bx {

enum class CellType { Text, Standard, Whole, Date };

struct SheetColumn {
    QString heading;
    CellType type = CellType::Text;
    double width = 0;  // characters; 0 fits the contents
};

// A cell at a given place (row and column from 0), written after the list.
struct SheetCell {
    int row = 0;
    int col = 0;
    QVariant value;
    CellType type = CellType::Text;
    bool bold = false;
    QString font;  // font name; empty: the workbook's default
};

// Subtotal rows as the spreadsheet's own subtotal command makes them: after
// each run of rows with the same text in `groupColumn`, a row "<text> Total"
// with =SUBTOTAL(9, ...) over that run in `sumColumn`; after the last run a
// "Grand Total" row over all of them. The rows are outlined (data rows on
// level 2, subtotals on level 1) so the sheet folds as the command's does.
struct SheetSubtotals {
    int groupColumn = 0;
    int sumColumn = 0;
};

struct SheetExport {
    QString title;                                    // row 1
    std::vector<std::pair<QString, QVariant>> notes;  // rows 2.. : label in A, value in B
    std::vector<SheetColumn> columns;                 // heading row
    std::vector<QVariantList> rows;                   // data rows, in list order
    bool autoFormat = false;                          // bordered block, shaded headings
    QString sheetName = QStringLiteral("Sheet1");
    QString titleFont;             // e.g. "Verdana"; empty: the default
    int titleColumn = 0;           // column of the title in row 1
    int headingRow = -1;           // row (from 0) of the headings; -1: after title and notes
    std::vector<SheetCell> cells;  // cells at given places
    std::optional<SheetSubtotals> subtotals;
};

// The two questions every list export asks ("Konfirmasi"): No to the first
// ends the export (nullopt); otherwise the answer to the auto-format question.
std::optional<bool> askSpreadsheetExport(int rowCount);

// Writes the workbook whole or not at all; throws FileNotWritten
// (platform/durable_files.h) when the file cannot be written.
void writeXlsx(const QString& path, const SheetExport& sheet);
// A workbook of several sheets, in the order given.
void writeXlsx(const QString& path, const std::vector<SheetExport>& sheets);

// Writes the workbook to a new file in the user's export folder named after
// `baseName`, readable by the user alone, and asks the desktop to open it.
// Removes the old exports first (removeOldSpreadsheets). Returns the file's
// path; a file that was written but could not be opened is a RuleError
// naming it.
QString exportToSpreadsheet(const SheetExport& sheet, const QString& baseName);

// The folder this run writes its exports to: a folder of its own under
// brantolex/ekspor in the user's cache folder (XDG_CACHE_HOME, else
// ~/.cache), held by a lock file beside it for as long as the run lasts.
// Both are made when missing and kept readable by the user alone (mode
// 700). Throws StorageError when they cannot be made so.
QString spreadsheetFolder();

// Removes the workbooks of runs of the program that have ended: the folders
// whose lock no running copy holds, and workbooks earlier versions wrote
// straight into the export folder before this run started; a workbook a
// spreadsheet program still holds open (its lock file lies beside it) stays.
// A running copy's exports are never touched. Returns how many were
// removed; a missing folder or a file that cannot be removed is passed over.
int removeOldSpreadsheets();

}  // namespace bx
