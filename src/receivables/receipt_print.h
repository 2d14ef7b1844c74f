#pragma once
// The prints of the receipt and payment screens, one piece for both: the slip
// of a stored document ("Cetak": `DataReport9` of a receipt, `DataReport5`
// of a payment, `DataReport4` of a manual receivable, `Datareport2` of a
// manual payable) and the party's sub-ledger of open items ("Buku Bantu":
// `tPiutangR3`, `tHutangR3`), grouped by party with sums per party.
#include "platform/report_blocks.h"

#include <QString>

namespace bx {

class Database;

report::Layout dataReport9();
report::Layout tPiutangR3();
report::Layout dataReport5();
report::Layout tHutangR3();
// The slips of the manual receivable and the manual payable.
report::Layout dataReport4();
report::Layout datareport2();

// The stored receipt or payment `nomor` with its allocation lines. Throws
// report::ReportError when it is not stored.
report::DocumentPrint receiptSlip(Database& db, const QString& nomor);
report::DocumentPrint paymentSlip(Database& db, const QString& nomor);
// The stored manual receivable or payable `nomor` with its lines ("Slip
// Transaski Piutang" / "Slip Transaksi Hutang"); a stored item without lines
// prints its head and total alone. Throws report::ReportError when it is not stored.
report::DocumentPrint manualReceivableSlip(Database& db, const QString& nomor);
report::DocumentPrint manualPayableSlip(Database& db, const QString& nomor);

// The party's open receivables or payables by date, with sums per party.
report::DocumentPrint openReceivablesLedger(Database& db, const QString& kodePelanggan);
report::DocumentPrint openPayablesLedger(Database& db, const QString& kodePemasok);

}  // namespace bx
