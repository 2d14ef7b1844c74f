#pragma once
// Reading a list saved as text (.csv) into the same sheet a workbook gives,
// so that it is walked row by row with sheet_rows like any spreadsheet the
// program takes, and the file a clerk gives in either form is read by one
// call (readSheetFile).
//
// The text is UTF-8 (a byte-order mark dropped); a file that is no valid
// UTF-8 (a spreadsheet program saving "CSV" in the Windows code page) is read
// byte by byte as Latin-1, which keeps its digits and plain letters. Fields are
// separated by "," or ";" (whichever the first line holds more of outside
// quotes; a spreadsheet set to Indonesian saves ";"); a field in double
// quotes may hold the separator, line breaks and doubled quotes. Lines end
// with LF or CR LF. Every cell is a text, as written (blanks kept); an empty
// field is no cell.
//
// What a file may make the reader do is bounded: a file beyond kMaxCsvFile
// is refused before it is read, a file holding a NUL byte is no text, and a
// file of more than kMaxCsvCells filled fields, a field of more than
// kMaxCellText characters (xlsx_import.h), or a row or column beyond the
// largest sheet, is refused by row and column. The file is read in pieces,
// twice (once for its separator and whether it is UTF-8, once for its
// fields): a line without an end is never held whole, only its field.
#include "platform/xlsx_import.h"

#include <QByteArray>
#include <QString>
#include <vector>

namespace bx {

// The largest list file read, 32 MB, and the most fields it may fill (a list
// of 100,000 rows of 20 columns).
inline constexpr qint64 kMaxCsvFile = qint64(32) * 1024 * 1024;
inline constexpr qint64 kMaxCsvCells = 2000000;

// The file's cells as one sheet named after the file. Throws StorageError
// naming the file when it cannot be read, is larger than kMaxCsvFile, is no
// text, or holds a field, a row or a column beyond the bounds.
WorkbookSheet readCsv(const QString& path);
// The same from the file's bytes (`path` names it in the messages).
WorkbookSheet readCsvBytes(const QByteArray& bytes, const QString& path);

// The sheets of a list the clerk gives as .xlsx (readXlsx) or .csv
// (readCsv), by its suffix; any other file is refused (StorageError). The
// steps follow the reading of a workbook (readXlsx).
std::vector<WorkbookSheet> readSheetFile(const QString& path, const WorkSteps& steps = {});

}  // namespace bx
