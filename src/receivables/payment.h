#pragma once
// The supplier payment "Pembayaran Hutang": a supplier's open payables with
// the amount now paid against each, saved as one payment `bhutang` with its
// allocation lines `dbhutang`, the payables reduced (`debet` up, `sisa`
// down, "l" at 0), and for a non-zero total the cash voucher "KK", the bank
// voucher "BK" or the BG (a new own BG "GK" credited to "hg", or a received
// BG passed on, credited to "bg") and one "ht" journal debiting the
// supplier's payable account. The save is the receipt's (settlement.h); a
// payment refuses an amount above a payable's rest.
//
//   PaymentDocument d = ...;              // supplier, remark, means, lines
//   const SavedPayment s = savePayment(db, d);
#include "receivables/settlement.h"

namespace bx {

class Database;

namespace payment_message {
inline const QString NothingPaid = QStringLiteral("Jumlah bayar belum diisi pada hutang mana pun !");
inline const QString OverRest = QStringLiteral("Jumlah bayar lebih besar, silahkan di rubah");
inline const QString NoSupplier = QStringLiteral(" Nama Pemasok Belum dipilih...");
}  // namespace payment_message

using PaymentDocument = SettlementDocument;  // `kode`, `nama`: the supplier
using PaymentLine = SettlementLine;          // `sebelumnya`: the payable's rest as loaded
using SavedPayment = SavedSettlement;

inline SavedPayment savePayment(Database& db, const PaymentDocument& doc) {
    return saveSettlement(db, SettlementKind::Payment, doc);
}

}  // namespace bx
