#pragma once
// The purchase order print `obelireport` ("Slip Order Pembelian"): the
// order frame's "Cetak" after a save and the order list's "Cetak Ulang" print
// a stored order, its lines in entry order, with the company, the supplier's
// address, telephone and fax, the freight caption of the screen and the down
// payment under "Uang Muka" with the rest under "Sisa".
#include "platform/report_data.h"
#include "platform/report_layout.h"

namespace bx {

class Database;

// The layout with its design captions.
report::Layout obelireport();

struct PurchaseOrderPrint {
    report::Layout layout;  // labels set for this order
    report::RowSet rows;    // one row per line: kode, nama, jumlah, satuan, harga, total
    QString caption = QStringLiteral("Slip Order Pembelian");
};

// The print of the stored order `noPo`; `biayaKirimCaption` is the order
// frame's freight caption (setting "p1"). An order that is no longer stored
// (deleted from another workstation): ReportError with a clear text.
PurchaseOrderPrint purchaseOrderPrint(Database& db, const QString& noPo,
                                      const QString& biayaKirimCaption = QStringLiteral("Biaya Kirim"));

}  // namespace bx
