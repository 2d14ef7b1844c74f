#pragma once
// The purchase return print `rbelireport` ("Slip Retur Pembelian"): the
// return frame's "Cetak" after a save prints the stored return, its lines in
// entry order, with the purchase it returns under "Nomor Ref.", the company,
// the supplier's address, telephone and fax, and the frame's freight and VAT
// captions.
#include "platform/report_blocks.h"

namespace bx {

class Database;

// The layout with its design captions.
report::Layout rbelireport();

// The layout with this document's captions, one row per line (kode, nama,
// jumlah, satuan, harga, total), the preview titled "Slip Retur Pembelian".
using PurchaseReturnPrint = report::DocumentPrint;

// The print of the stored return `nomor`, with the return frame's freight
// and VAT captions (settings "p1" and "p5"). A return that is no longer
// stored: ReportError with a clear text.
PurchaseReturnPrint purchaseReturnPrint(Database& db, const QString& nomor,
                                        const QString& biayaKirimCaption = QStringLiteral("Biaya Kirim"),
                                        const QString& ppnCaption = QStringLiteral("PPN"));

}  // namespace bx
