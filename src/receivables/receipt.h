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
#include "cashbank/banks.h"
#include "cashbank/bg_step.h"
#include "masterdata/parties.h"
#include "receivables/open_items.h"

#include <QDate>
#include <QString>
#include <QVariant>
#include <vector>

namespace bx {

class Database;

namespace receipt_message {
inline const QString Incomplete = QStringLiteral("Masih ada data yang belum diisi!");
inline const QString NoMeans = QStringLiteral("Pilih Cara Pembayaran");
inline const QString Failure = QStringLiteral("Penyimpanan gagal atau Masih ada data yang belum diisi!");
inline const QString Saved = QStringLiteral("Data sudah disimpan !");
inline const QString NothingPaid = QStringLiteral("Jumlah bayar belum diisi pada piutang mana pun !");
inline const QString NoBank = QStringLiteral("Bank belum dipilih !");
}  // namespace receipt_message

enum class ReceiptMeans { None, Cash, Bank, Bg };

// "Kas", "Bank", "BG" (empty for None).
QString receiptMeansText(ReceiptMeans means);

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
    QString userId;  // empty: the logged-in user
};

struct SavedReceipt {
    QString nomor;  // the "RY" number stored
    bool renumbered = false;
    double total = 0;  // the sum of the amounts paid
    QString journal;   // "GL" number; empty for a zero total (a set-off)
    QString voucher;   // "KM" / "BM" number
    QString bgNomor;   // "GM" number
};

// Every check first (nothing written on a refusal), then one locked save.
SavedReceipt saveReceipt(Database& db, const ReceiptDocument& doc);

// The rows every receipt writes, shared by the receipt and the bulk
// settlement (receivables/bulk_settlement.h), inside the caller's save.
// The header `bpiutang`; the remark is cut to its 50 characters.
struct ReceiptHeaderRow {
    QString nomor;
    QDate tanggal;
    QString kodePelanggan;
    QString namaPelanggan;
    double jumlah = 0;
    ReceiptMeans means = ReceiptMeans::Cash;
    QVariant kodeBank = QVariant(QMetaType(QMetaType::QString));  // NULL text unless paid by bank
    QVariant noBg = QVariant(QMetaType(QMetaType::QString));      // NULL text unless paid by BG
    QString keterangan;
};
void writeReceiptHeader(Database& db, const ReceiptHeaderRow& row);
// One item paid by receipt `nomor`: its allocation line `dbpiutang` (the
// rest before, the amount, the rest after) and the item moved by `paid`
// (`kredit` up, `sisa` down, "l" when the rest is within half a sen of 0).
// `item` is the item as read again under the lock. Returns the rest after.
double writeReceiptAllocation(Database& db, const QString& nomor, const QDate& tanggal, const OpenItemNow& item,
                              const QString& noRef, const QString& keterangan, double paid);

// The remark search: the customer's open receivables whose remark contains
// `text` (matched literally, without regard to case), by date, then number.
// "Refresh" lists them all through openItems (masterdata/parties.h).
std::vector<OpenItem> receivablesMatching(Database& db, const QString& kodePelanggan, const QString& text);

}  // namespace bx
