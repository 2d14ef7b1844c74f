#pragma once
// The return printout `rjualreport` ("Cetak" of the return frame): the stored
// return with its lines, the customer and the company, titled "Retur
// Penjualan" in a preview "Slip Retur Penjualan". With the setting
// "cetakharga" "n" the unit prices and line totals are hidden; the footer
// amounts always print.
#include "platform/report_data.h"
#include "platform/report_layout.h"

#include <QString>

namespace bx {

class Database;

report::Layout rjualreport();

struct SalesReturnPrint {
    report::Layout layout;  // labels set for this return
    report::RowSet rows;    // one row per line: nomor, kode, nama, jumlah, satuan, harga, total
    QString caption = QStringLiteral("Slip Retur Penjualan");
};

// The stored return `nomor`. Throws report::ReportError when it is not stored.
SalesReturnPrint salesReturnPrint(Database& db, const QString& nomor);

}  // namespace bx
