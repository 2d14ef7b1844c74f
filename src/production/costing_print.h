#pragma once
// The costing prints: the note CtkCosting "Nota Costing" of one stored
// costing (printed again from the costing list with "Cetak Ulang Oleh" and
// the user's name), and the daily list pCosting "Laporan Harian Costing" of
// the costings of a date range, one group per costing.
//
// The setting 'hidehpp' "y" hides the prices and totals of both.
#include "platform/report_blocks.h"

#include <QDate>

namespace bx {

class Database;

report::Layout CtkCosting();
report::Layout pCosting();

struct CostingNoteOptions {
    bool hidePrices = false;   // 'hidehpp' "y"
    QString reprintedBy = {};  // the reprinting user's name; empty: not a reprint
};
// The note of the stored costing `nomor`; ReportError when it is not stored.
report::DocumentPrint costingNotePrint(Database& db, const QString& nomor, const CostingNoteOptions& options = {});
// Reads 'hidehpp' for the note.
bool costingPricesHidden(Database& db);

// The daily list of the costings dated `from` to `to` (both included).
report::DocumentPrint costingListPrint(Database& db, const QDate& from, const QDate& to, bool hidePrices);

}  // namespace bx
