#pragma once
// The prints of the receipt screen: the receipt slip `DataReport9` ("Cetak",
// from the stored receipt) and the customer's sub-ledger of open items
// `tPiutangR3` ("Buku Bantu", "Yang belum lunas saja"), grouped by customer.
#include "platform/report_blocks.h"

#include <QString>

namespace bx {

class Database;

report::Layout dataReport9();
report::Layout tPiutangR3();

// The stored receipt `nomor` with its allocation lines. Throws
// report::ReportError when it is not stored.
report::DocumentPrint receiptSlip(Database& db, const QString& nomor);

// The customer's open receivables by date, with sums per customer.
report::DocumentPrint openReceivablesLedger(Database& db, const QString& kodePelanggan);

}  // namespace bx
