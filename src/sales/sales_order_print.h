#pragma once
// The printed sales order `ojualreport` ("Order Penjualan", or "Pembayaran
// Uang Muka" for a further down payment), from the stored order version, and
// the payment history of an order chain (" History Bayar"): one group per
// version with its number, date, remark, down payment and what remained open.
#include "platform/report_data.h"
#include "platform/report_layout.h"

#include <QString>

namespace bx {

class Database;

report::Layout ojualreport();

struct OrderPrintOptions {
    // A further down payment: titled "Pembayaran Uang Muka", "Uang Muka
    // Terbayar" showing `paidTotal` (every payment of the chain so far).
    bool downPayment = false;
    double paidTotal = 0;
    // "Cetak Ulang" of the order list: "Bayar Uang Muka" 0, "Uang Muka
    // Terbayar" = grand total - rest.
    bool reprint = false;
};

struct OrderPrint {
    report::Layout layout;  // labels set for this order
    report::RowSet rows;    // one row per line: no_so, kode, nama, jumlah, satuan, harga, total
    QString caption = QStringLiteral("Slip Order Penjualan");
};

// The stored order version `noSo`. Throws report::ReportError when it is not
// stored.
OrderPrint salesOrderPrint(Database& db, const QString& noSo, const OrderPrintOptions& options);

report::Layout orderHistoryReport();

struct OrderHistory {
    report::Layout layout;
    report::RowSet rows;  // nomor, tanggal, keterangan, debet, sisa
    QString caption = QStringLiteral("History Pembayaran Uang Muka");
};

// Every version of the chain `kdOrder` of the customer, the versions already
// replaced included; the footer shows `totals`, the order's grand total.
OrderHistory orderPaymentHistory(Database& db, const QString& kodePelanggan, const QString& namaPelanggan,
                                 const QString& kdOrder, double totals);

}  // namespace bx
