#pragma once
// The assembling note CtkProduksi "Nota Assembling": the finished good made
// and the materials used, read from the stored assembling.
#include "platform/report_blocks.h"

namespace bx {

class Database;

report::Layout CtkProduksi();

// The note of the stored assembling `nomor`; ReportError when it is not stored.
report::DocumentPrint assemblingNotePrint(Database& db, const QString& nomor);

}  // namespace bx
