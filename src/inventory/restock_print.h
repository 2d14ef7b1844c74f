#pragma once
// The re-stock note `CtkReStock` "Nota Re-Stock": a stored re-stock with its
// header, its line and the journal that posted it.
#include "platform/report_blocks.h"

namespace bx {

class Database;

report::Layout CtkReStock();

// The note of re-stock `nomor` as stored, `journal` printed as its journal
// number. ReportError when the re-stock is not stored.
report::DocumentPrint restockNotePrint(Database& db, const QString& nomor, const QString& journal);

}  // namespace bx
