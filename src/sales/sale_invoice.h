#pragma once
// The sales invoice `DataReport1` ("Faktur Penjualan", or "Nota Mutasi" for a
// delivery to another warehouse): "Cetak" of the sale frame prints the sale
// as stored, "Preview" prints the user's preview rows with "XXXXXXX" in place
// of the number and "PREVIEW" in place of the company name. With the setting
// "cetakharga" "n" the unit prices and line totals are hidden; the footer
// totals always print.
#include "platform/report_data.h"
#include "platform/report_layout.h"

#include <QString>

namespace bx {

class Database;

report::Layout DataReport1();

struct SaleInvoiceOptions {
    bool notaMutasi = false;  // `Check3` "Pengiriman ke gudang lain" ticked
    QString userName;         // "Oleh : "
    // The preview only: the due-date text of the screen (a stored sale prints
    // the due date of its receivable) and the VAT box as shown.
    QString dueDateText;
    QString vatText;
};

struct SaleInvoicePrint {
    report::Layout layout;  // labels set for this sale
    report::RowSet rows;    // one row per line: nomor, kode, nama, jumlah, satuan, harga, disc, hargaasli, total
    QString caption = QStringLiteral("Slip Transaksi Penjualan");
};

// The stored sale `nomor`. Throws report::ReportError when it is not stored.
SaleInvoicePrint saleInvoicePrint(Database& db, const QString& nomor, const SaleInvoiceOptions& options);

// The user's last preview (empty `userId`: the logged-in user). Throws
// report::ReportError when the user has no preview stored.
SaleInvoicePrint salePreviewPrint(Database& db, const SaleInvoiceOptions& options, const QString& userId = {});

}  // namespace bx
