#pragma once
// The purchase note `DataReport3`: "Cetak" prints a saved purchase from the
// purchase tables; "Preview" prints the purchase still being entered from
// this user's own preview copy (`hpembelian1`/`dpembelian1`, rows keyed by
// `user_id`), which the frame can later take its lines back from. Neither
// takes the save lock: the preview copy belongs to one user, and its rows
// are replaced in one transaction.
#include "platform/report_data.h"
#include "platform/report_layout.h"
#include "purchases/purchase_save.h"

#include <vector>

namespace bx {

class Database;

// The layout with its design captions.
report::Layout DataReport3();

// What the frame adds to the note: its freight and VAT captions (`Label13`
// and `Label40`, settings "p1" and "p5") and, for "Dari Order", the order
// number shown beside "Nomor Order  :".
struct PurchaseNoteCaptions {
    QString biayaKirim = QStringLiteral("Biaya Kirim");
    QString ppn = QStringLiteral("PPN");
    QString noOrder;
};

struct PurchaseNote {
    report::Layout layout;  // labels set for this purchase
    report::RowSet rows;    // one row per line: kode, nama, jumlah, satuan, harga, total
    QString caption = QStringLiteral("Slip Transaksi Pembelian");
};

// The note of the saved purchase `nomor`. A purchase that is no longer
// stored (deleted from another workstation): ReportError with a clear text.
PurchaseNote purchaseNote(Database& db, const QString& nomor, const PurchaseNoteCaptions& captions);

// The preview's refusals before anything is written, in order: the supplier,
// remark and reference ("Pilih dulu nama pemasok dan isi kolom keterangan !"),
// the payment way ("Pilih Cara Pembayaran"). Empty when the preview may go on.
QString purchasePreviewRefusal(const PurchaseDocument& doc);

// The lines total of the frame (`txttotal`) as a number; a box that holds no
// number counts as 0.
double purchaseLinesTotal(const PurchaseDocument& doc);

// Replaces this user's preview copy with `doc` (one transaction) and returns
// its note, with "Preview" in place of the company name. Amounts must read as
// numbers (ValidationError otherwise); nothing else is checked.
PurchaseNote storeAndPreviewPurchase(Database& db, const PurchaseDocument& doc, const QString& userId,
                                     const PurchaseNoteCaptions& captions);

// The lines of this user's last preview, in their order, as the frame's grid
// takes them back: price in the "standard" format and the line total
// recomputed as quantity times that price. Empty when there is none.
std::vector<PurchaseLine> lastPurchasePreviewLines(Database& db, const QString& userId);

}  // namespace bx
