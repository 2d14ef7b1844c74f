#pragma once
// The purchase order print `obelireport` ("Slip Order Pembelian"): the
// order frame's "Cetak" after a save and the order list's "Cetak Ulang" print
// a stored order, its lines in entry order, with the company, the supplier's
// address, telephone and fax, the freight caption of the screen and the down
// payment under "Uang Muka" with the rest under "Sisa".
#include "platform/report_blocks.h"

namespace bx {

class Database;

// The layout with its design captions.
report::Layout obelireport();

// The layout with this document's captions, one row per line (kode, nama,
// jumlah, satuan, harga, total), the preview titled "Slip Order Pembelian".
using PurchaseOrderPrint = report::DocumentPrint;

// The print of the stored order `noPo`; `biayaKirimCaption` is the order
// frame's freight caption (setting "p1"). An order that is no longer stored
// (deleted from another workstation): ReportError with a clear text.
PurchaseOrderPrint purchaseOrderPrint(Database& db, const QString& noPo,
                                      const QString& biayaKirimCaption = QStringLiteral("Biaya Kirim"));

}  // namespace bx
