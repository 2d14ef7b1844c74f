#pragma once
// The opening balance from a spreadsheet: "Buat Template" writes a workbook
// of four sheets, one per part, for the shop to fill ("Persediaan" lists
// every active item with its place "Gudang" and its purchase price as the
// cost; "Kas, Bank dan lainnya" every detail account of the balance sheet but
// the capital's, the year's profit and the control accounts, whose balances
// come in through their own sheets), and the filled workbook is read back
// into the four parts. Row 1 of a sheet is its title, row 2 its headings,
// the lines start in row 3. A line left empty (a stock line without a
// quantity, an account without either amount) is passed over; every other
// line that does not fit (a code not on file, a number or date not read one
// way, a figure below 0 or with more decimals than its box takes, a place
// other than "Gudang" or "Etalase", an item twice at one place, an invoice
// number twice for one party, an account twice) is named by its sheet, row
// and column when the file is read, and then nothing is taken. An invoice's
// "Jatuh Tempo" may be left empty.
#include "opening/opening_balance.h"
#include "platform/work_steps.h"

#include <QStringList>

namespace bx {

class Database;

namespace opening_sheet {
inline const QString Stock = QStringLiteral("Persediaan");
inline const QString Receivables = QStringLiteral("Piutang");
inline const QString Payables = QStringLiteral("Hutang");
inline const QString Accounts = QStringLiteral("Kas, Bank dan lainnya");
inline constexpr int FirstLine = 3;
}  // namespace opening_sheet

// Writes the template to `path` (StorageError when it cannot be written).
void writeOpeningTemplate(Database& db, const QString& path);

struct OpeningFromFile {
    OpeningBalance opening;  // the four parts; the date and capital are the screen's
    QStringList faults;      // "Sheet Persediaan baris 5 kolom D (Jumlah): ..." one per line that does not fit
};

// Reads a filled workbook (StorageError when it is no readable workbook);
// `steps` follow the reading (readXlsx: ReadingStopped when they say stop).
OpeningFromFile readOpeningFile(Database& db, const QString& path, const WorkSteps& steps = {});

}  // namespace bx
