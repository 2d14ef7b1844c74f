#pragma once
// The purchase return print `rbelireport` ("Slip Retur Pembelian"): the
// return frame's "Cetak" after a save prints the stored return, its lines in
// entry order, with the purchase it returns under "Nomor Ref.", the company,
// the supplier's address, telephone and fax, and the frame's freight and VAT
// captions.
#include "platform/report_data.h"
#include "platform/report_layout.h"

namespace bx {

class Database;

// The layout with its design captions.
report::Layout rbelireport();

struct PurchaseReturnPrint {
    report::Layout layout;  // labels set for this return
    report::RowSet rows;    // one row per line: kode, nama, jumlah, satuan, harga, total
    QString caption = QStringLiteral("Slip Retur Pembelian");
};

// The print of the stored return `nomor`, with the return frame's freight
// and VAT captions (settings "p1" and "p5"). A return that is no longer
// stored: ReportError with a clear text.
PurchaseReturnPrint purchaseReturnPrint(Database& db, const QString& nomor,
                                        const QString& biayaKirimCaption = QStringLiteral("Biaya Kirim"),
                                        const QString& ppnCaption = QStringLiteral("PPN"));

}  // namespace bx
