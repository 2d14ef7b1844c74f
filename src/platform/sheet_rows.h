#pragma once
// Reading a filled sheet line by line, as every spreadsheet the program
// takes is read: each cell as the spreadsheet shows it, and each fault named
// by its sheet, row and column ("Sheet Barang baris 6 kolom D (Harga Beli):
// -5 kurang dari 0"), so the clerk finds it in the file without counting.
// A row keeps its first fault only; the caller takes the rows without one
// and writes nothing while any row has one.
//
//   for (int row : sheetRows(sheet, 3)) {
//       SheetRow line(sheet, row, faults);
//       const QString kode = line.required(1, "Kode");
//       const double harga = line.number(5, "Harga Pokok", {.decimals = 2});
//       if (!line.failed()) ...
//   }
#include "platform/xlsx_import.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <initializer_list>
#include <vector>

namespace bx {

// "A" for column 1, "Z" for 26, "AA" for 27, "XFD" for 16,384.
QString columnLetters(int column);

// The rows of a sheet that hold a cell, from `firstRow` on, in order: a sheet
// of a few rows with one stray cell far below is walked over those rows only.
std::vector<int> sheetRows(const WorkbookSheet& sheet, int firstRow);

// How a number cell is taken.
struct NumberRule {
    int decimals = 2;              // more decimals than this are refused (1e-12 in a quantity)
    bool emptyIsZero = false;      // false: an empty cell is refused as not filled
    bool negative = false;         // false: below 0 is refused
    double max = 999999999999.99;  // the largest the box takes
};

class SheetRow {
public:
    SheetRow(const WorkbookSheet& sheet, int row, QStringList& faults);

    int row() const { return m_row; }
    // Whether every one of these columns is empty.
    bool empty(std::initializer_list<int> columns) const;
    // The cell as text, blanks around it removed: a whole number without
    // decimals ("1001", not "1001.0"), a date as dd/MM/yyyy, a truth value
    // as TRUE or FALSE.
    QString text(int column) const;
    // The same, refused when empty.
    QString required(int column, const QString& caption);
    // A number cell, or a text in the program's format ("1,500.50"); a text
    // that reads two ways ("1.500") is refused with both readings.
    double number(int column, const QString& caption, NumberRule rule = {});
    // A whole number of days, counts and the like.
    int whole(int column, const QString& caption, int min, int max, bool emptyIsZero = true);
    // A date cell (the day the spreadsheet shows), or a text dd/mm/yyyy.
    // An empty cell is refused when `needed`, else gives an invalid date.
    QDate date(int column, const QString& caption, bool needed = true);
    // Records a fault of this row (the first one only), at a column or
    // (column 0) for the row as a whole.
    void fault(int column, const QString& caption, const QString& why);
    void fault(const QString& why) { fault(0, {}, why); }
    bool failed() const { return m_failed; }

private:
    const WorkbookSheet& m_sheet;
    int m_row;
    QStringList& m_faults;
    bool m_failed = false;
};

// The message of a file not taken: how many faults, then each on a line.
QString sheetFaultsMessage(const QStringList& faults);

}  // namespace bx
