#pragma once
// What the sales list (Htpenjualan) reads: the sales of a date range, the
// money and lines of one sale, the two picks it hands to the sales screen
// (a past sale to return, a past sale to adjust), and its two prints of a
// stored sale on the invoice layout: "Cetak Ulang" and the delivery note
// "Srt Jalan" (the sale's goods without any price, discount or total).
#include "core/return_vat.h"
#include "platform/report_data.h"
#include "platform/report_layout.h"
#include "sales/sale_invoice.h"

#include <QDate>
#include <QString>
#include <vector>

namespace bx {

class Database;

struct SaleListRow {
    QString nomor;
    QDate tanggal;
    QString noSo;
    QString kodePelanggan;
    QString pelanggan;
    QString keterangan;
    QString caraBayar;
    double total = 0;
};

// The sales dated from `from` to `to` (both included), by date, then number.
std::vector<SaleListRow> listSales(Database& db, const QDate& from, const QDate& to);

struct SaleDetailLine {
    QString kode;
    QString nama;
    double jumlah = 0;
    QString satuan;
    double harga = 0;
    double total = 0;
};

struct SaleDetail {
    QString nomor;
    double total = 0;
    double biayaKirim = 0;
    double ppn = 0;
    double totals = 0;
    double uangMuka = 0;
    double sisa = 0;  // totals less the amount received at the sale
    std::vector<SaleDetailLine> lines;
};

// The clicked sale; nullopt when it is not stored (any more).
std::optional<SaleDetail> saleDetail(Database& db, const QString& nomor);

// One line offered by the return pick: what is still returnable of a sale
// line, in the unit its remainder is counted in, at the price it was sold at
// converted to that unit (to the sen).
struct SaleReturnPickLine {
    qint64 saleLineId = 0;  // `dpenjualan.ID`
    QString kode;
    QString nama;
    double jumlah = 0;  // the line's `sisa`
    QString satuan;     // `satuan3`
    double harga = 0;   // per `satuan3`
    double total = 0;   // harga x jumlah
    // The price as sold per small and per big unit, to the sen: the most a
    // return of the line may be priced at in that unit.
    double hargaSmall = 0;
    double hargaBig = 0;
};

struct SaleReturnPick {
    QString nomor;
    QString kodePelanggan;
    QString pelanggan;
    double saleTotal = 0;  // the sale's goods total (`hpenjualan.total`)
    double salePpn = 0;    // the sale's own VAT and freight
    double saleBiayaKirim = 0;
    // Freight and VAT of the sale less what earlier returns of it took back:
    // no return of the sale may take more.
    double biayaKirimLeft = 0;
    double ppnLeft = 0;
    // Freight and VAT proposed for the lines offered (proposedReturnCharges).
    double biayaKirim = 0;
    double ppn = 0;
    double total = 0;                       // sum of the lines offered
    double totals = 0;                      // total + freight + VAT
    std::vector<SaleReturnPickLine> lines;  // lines with something left to return
};

// The return pick of a sale; nullopt when the sale is not stored.
std::optional<SaleReturnPick> saleReturnPick(Database& db, const QString& nomor);

// Freight and VAT proposed for a return of `value` (the goods returned) from
// the picked sale: the sale's freight and VAT in proportion to `value`
// against the sale's goods total, to the sen, never above what is left.
struct ReturnCharges {
    double biayaKirim = 0;
    double ppn = 0;
};
ReturnCharges proposedReturnCharges(const SaleReturnPick& pick, double value);
// What the VAT of a return of the picked sale is held to: the sale's share
// (core/return_vat.h).
ReturnVatRule returnVatRuleOf(const SaleReturnPick& pick);

struct SaleAdjustmentPick {
    QString nomor;
    QString kodePelanggan;
    QString pelanggan;
};
std::optional<SaleAdjustmentPick> saleAdjustmentPick(Database& db, const QString& nomor);

// The message of a failed reprint or delivery note (shown without a title).
inline const QString kSaleReprintFailure = QStringLiteral(" ada kesalahan proses , silahkan di ulangi ... ");

// "Cetak Ulang": the stored sale on the invoice layout titled "Cetak Ulang
// Penjualan"; the unit price printed is the line's net price. Throws
// report::ReportError when the sale is not stored.
SaleInvoicePrint saleReprint(Database& db, const QString& nomor, const QString& userName);
// "Srt Jalan": the delivery note "Surat Jalan" of the stored sale.
SaleInvoicePrint saleDeliveryNote(Database& db, const QString& nomor, const QString& userName);

}  // namespace bx
