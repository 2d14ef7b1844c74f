#pragma once
// The customer receipt "Penerimaan Piutang": a customer's open receivables
// with the amount now paid against each, saved as one receipt `bpiutang`
// with its allocation lines `dbpiutang`, the items reduced, and (for a
// non-zero total) the cash voucher, the bank voucher or the received BG and
// one "pt" journal debiting cash, the bank or "bg" and crediting the
// customer's receivable account.
//
// The screen hands the grid as it stands; the save trusts none of its sums:
// each line's rest and the receipt total are computed from the amounts paid,
// and each item paid is read again under the lock (an item paid or changed
// meanwhile refuses the receipt, which must then be refreshed).
//
//   ReceiptDocument d = ...;              // customer, remark, means, lines
//   const SavedReceipt s = saveReceipt(db, d);
#include "masterdata/parties.h"
#include "receivables/settlement.h"

#include <QDate>
#include <QString>
#include <vector>

namespace bx {

class Database;

namespace receipt_message {
inline const QString NoMeans = settlement_message::NoMeans;
inline const QString Failure = settlement_message::Failure;
inline const QString Saved = settlement_message::Saved;
inline const QString NothingPaid = QStringLiteral("Jumlah bayar belum diisi pada piutang mana pun !");
inline const QString NoBank = settlement_message::NoBank;
}  // namespace receipt_message

using ReceiptMeans = SettlementMeans;

// "Kas", "Bank", "BG" (empty for None).
inline QString receiptMeansText(ReceiptMeans means) { return settlementMeansText(means); }

// One row of the allocation grid: the loaded item and the amount typed.
struct ReceiptLine {
    QString noRef;       // column 1 as shown: the item's reference or its number
    QString keterangan;  // column 2
    double piutang = 0;  // column 3: the item's rest when it was loaded
    double bayar = 0;    // column 4: the amount paid now (may be negative)
    QString nomor;       // column 6: the item's number; empty on a row below the items
};

struct ReceiptDocument {
    QString nomor;  // the number the screen shows (a proposal)
    QDate tanggal;
    QString kodePelanggan;
    QString namaPelanggan;
    QString keterangan;
    ReceiptMeans means = ReceiptMeans::None;
    ChosenBank bank;  // the bank this frame chose (means Bank)
    BgDraft bg;       // this frame's confirmed BG (means BG)
    std::vector<ReceiptLine> lines;
    QString userId;             // empty: the logged-in user
    double excessAccepted = 0;  // the over-payment agreed to (settlementExcess)
};

using SavedReceipt = SavedSettlement;

// Every check first (nothing written on a refusal), then one locked save.
SavedReceipt saveReceipt(Database& db, const ReceiptDocument& doc);

// The remark search: the customer's open receivables whose remark contains
// `text` (matched literally, without regard to case), by date, then number.
// "Refresh" lists them all through openItems (masterdata/parties.h).
std::vector<OpenItem> receivablesMatching(Database& db, const QString& kodePelanggan, const QString& text);

}  // namespace bx
