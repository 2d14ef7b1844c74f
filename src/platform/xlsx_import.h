#pragma once
// Reading a workbook back: the cells of each sheet of an .xlsx file, as the
// spreadsheet program saved them. The archive is opened with minizip (the
// zip library libxlsxwriter packs with: QuaZip carries a minizip of its own
// whose like-named functions take over libxlsxwriter's in one process) and
// the sheets' XML read with Qt's stream reader; nothing else of the file is
// interpreted. A cell holds a number (numbers, and dates as the spreadsheet
// keeps them: days since 30 December 1899), a text (shared or inline), a
// truth value as 0 or 1, or nothing. Formulas give their last computed value.
//
//   const std::vector<WorkbookSheet> sheets = readXlsx(path);   // StorageError when unreadable
//   for (const WorkbookSheet& s : sheets) ... s.cell(row, column) ...
#include <QDate>
#include <QString>
#include <QVariant>
#include <map>
#include <vector>

namespace bx {

struct WorkbookSheet {
    QString name;
    // Rows and columns from 1, as the spreadsheet numbers them.
    std::map<int, std::map<int, QVariant>> cells;
    int lastRow() const { return cells.empty() ? 0 : cells.rbegin()->first; }
    // The value at (row, column): a double, a QString, or an invalid QVariant.
    QVariant cell(int row, int column) const;
};

// Every sheet of the workbook, in the workbook's order. Throws StorageError
// naming the file when it is no readable .xlsx workbook.
std::vector<WorkbookSheet> readXlsx(const QString& path);

// A date a spreadsheet keeps as a number of days (its 1900 system).
QDate spreadsheetDate(double serial);

}  // namespace bx
