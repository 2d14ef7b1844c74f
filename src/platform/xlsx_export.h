#pragma once
// Spreadsheet export: a real .xlsx workbook with a title row, optional note
// lines (label and value) under it, a heading row and one row per list row.
// Cells keep their types: amounts are numbers in the "standard" format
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

struct SheetExport {
    QString title;                                      // row 1
    std::vector<std::pair<QString, QVariant>> notes;    // rows 2.. : label in A, value in B
    std::vector<SheetColumn> columns;                   // heading row
    std::vector<QVariantList> rows;                     // data rows, in list order
    bool autoFormat = false;                            // bordered block, shaded headings
    QString sheetName = QStringLiteral("Sheet1");
};

// The two questions every list export asks ("Konfirmasi"): No to the first
// ends the export (nullopt); otherwise the answer to the auto-format question.
std::optional<bool> askSpreadsheetExport(int rowCount);

// Writes the workbook; throws StorageError when the file cannot be written.
void writeXlsx(const QString& path, const SheetExport& sheet);

// Writes the workbook to a new file in the temporary folder named after
// `baseName` and asks the desktop to open it. Returns the file's path; a
// file that was written but could not be opened is a RuleError naming it.
QString exportToSpreadsheet(const SheetExport& sheet, const QString& baseName);

}  // namespace bx
