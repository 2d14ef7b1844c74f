#pragma once
// Reading a workbook back: the cells of each sheet of an .xlsx file, as the
// spreadsheet program shows them. The archive is opened with minizip (the
// zip library libxlsxwriter packs with: QuaZip carries a minizip of its own
// whose like-named functions take over libxlsxwriter's in one process) and
// the parts' XML read with Qt's stream reader.
//
// A cell holds a number (a double), a text (shared or inline, rich text read
// as its runs, phonetic guides left out, "_x000D_" escapes decoded), a date
// (a QDate: a number whose cell style is a date format, in the workbook's
// 1900 or 1904 date system, or an ISO date cell), a truth value (a bool), an
// error value as its text ("#REF!"), or nothing. Formulas give their last
// computed value. A cell or row written without its reference follows the
// one before it, as the spreadsheet program places it.
//
// What a file may make the reader do is bounded: a part that would inflate
// beyond kMaxWorkbookPart is refused by name before it is read whole, and a
// cell beyond row 1,048,576 or column XFD is refused by sheet and cell. A
// workbook of more than kMaxWorkbookCells cells (counted as read, over all
// its sheets, filled or not), as many shared texts, more than
// kMaxWorkbookText characters of text, or more than kMaxWorkbookSheets
// sheets is refused by name as soon as the reading passes the bound; a part
// the workbook names under several sheet names is read once, under the first.
// Every part is read piece by piece as it inflates, never held whole, and
// its XML within bounds (workbook_xml.h): a cell's text of more than
// kMaxCellText characters, elements nested beyond kMaxXmlDepth, a tag of
// more than kMaxXmlPiece bytes, a document type or an entity other than the
// XML predefines is refused by name ("File ... tidak dapat dibaca sebagai
// file excel (.xlsx).", then "sheet Barang sel A1 rusak: teks lebih dari
// 32,767 karakter"); a run of blanks of any length between rows is read.
//
// The reading reports how far it is (the bytes of the shared texts and the
// sheets read), from the moment the file is open, and stops when asked,
// throwing ReadingStopped: a progress with "Batal" stops it, also while the
// shared texts are still being read.
//
//   const std::vector<WorkbookSheet> sheets = readXlsx(path);   // StorageError when unreadable
//   for (const WorkbookSheet& s : sheets) ... s.cell(row, column) ...
#include "platform/errors.h"
#include "platform/work_steps.h"

#include <QDate>
#include <QString>
#include <QVariant>
#include <map>
#include <vector>

namespace bx {

// The largest sheet a spreadsheet program keeps.
inline constexpr int kSheetMaxRows = 1048576;
inline constexpr int kSheetMaxColumns = 16384;  // XFD
// The most one part of a workbook may hold once inflated: 200 MB.
inline constexpr qint64 kMaxWorkbookPart = qint64(200) * 1024 * 1024;

// The most cells read of one workbook (a list of 100,000 rows of 20
// columns, the bound of a list read as text) and the most sheets.
inline constexpr qint64 kMaxWorkbookCells = 2000000;
inline constexpr int kMaxWorkbookSheets = 255;

// The bounds of every file the program reads as a list (a workbook, a .csv
// file: csv_import.h), and of what it quotes from one (sheet_rows.h).
// One cell's text: the most a spreadsheet program keeps in a cell.
inline constexpr int kMaxCellText = 32767;
// The most characters of text one workbook's cells hold in all (a list of
// 100,000 rows of 20 columns of 32 characters each).
inline constexpr qint64 kMaxWorkbookText = 64000000;
// How deep the elements of a workbook's part may nest: a sheet's deepest,
// a run of rich text in a cell, lies 7 deep.
inline constexpr int kMaxXmlDepth = 32;
// The most bytes of one tag, comment or run of text in a workbook's part
// the reader holds: a longer one is refused, a longer run of blanks between
// elements read without the rest of its blanks.
inline constexpr qint64 kMaxXmlPiece = qint64(2) * 1024 * 1024;
// The most characters of a cell a fault quotes ("\"abc...\" bukan angka").
inline constexpr int kMaxQuotedCellText = 60;

// The reading was stopped by its steps; nothing of the file is taken.
class ReadingStopped : public ValidationError {
public:
    ReadingStopped();
};

struct WorkbookSheet {
    QString name;
    // Rows and columns from 1, as the spreadsheet numbers them; only cells
    // holding a value are kept (walk the rows with sheetRows(), sheet_rows.h).
    std::map<int, std::map<int, QVariant>> cells;
    int lastRow() const { return cells.empty() ? 0 : cells.rbegin()->first; }
    // The value at (row, column): a double, a QString, a QDate, a bool, or an
    // invalid QVariant.
    QVariant cell(int row, int column) const;
};

// Every sheet of the workbook, in the workbook's order. Throws StorageError
// naming the file when it is no readable .xlsx workbook, naming the part and
// sheet when a part inflates beyond kMaxWorkbookPart, and naming the sheet
// and cell when a cell lies beyond the largest sheet, and naming the file
// beyond kMaxWorkbookCells or kMaxWorkbookSheets; ReadingStopped when
// `steps` (thousandths done) asks to stop.
std::vector<WorkbookSheet> readXlsx(const QString& path, const WorkSteps& steps = {});

// The names of the workbook's sheets, in its order, reading none of them
// (StorageError as readXlsx when it is no readable workbook).
std::vector<QString> xlsxSheetNames(const QString& path);

// A date a spreadsheet keeps as a number of days: in its 1900 system (1 is
// 1 January 1900, which counts a 29 February 1900 that never was) or, with
// `from1904`, in the 1904 system (0 is 1 January 1904). Invalid when the
// number is no day the spreadsheet shows.
QDate spreadsheetDate(double serial, bool from1904 = false);

// Whether a number format code ("dd/mm/yyyy", "[$-421]d mmmm yyyy;@")
// shows a day: a d, m or y outside quotes and brackets (minutes alone, as in
// "h:mm" or "mm:ss", are no day).
bool isDateFormatCode(const QString& code);

}  // namespace bx
