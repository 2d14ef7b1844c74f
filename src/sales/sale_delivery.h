#pragma once
// Delivering a sales order through a sale ("Dari Order"). The order pick
// fills the sale frame from one open order version (`horjual` "b"): each grid
// row carries the `ID` of its order line (`dorjual`) and offers that line's
// remainder. The sale save then, in its own transaction and under its lock:
//   - refuses before anything is written: an order no longer open, a row
//     naming no line of the order, more than a line's remainder (counted in
//     small units over all rows of that line), a payment above what the
//     customer still owes beyond the chain's unused advance, an advance that
//     changed since the pick;
//   - draws the sales journal's debit side on the customer down-payment
//     account "umj": the payment line for P and an "umj" debit for T - P;
//     the order's advance ledger row (`jpiutang` of the newest version)
//     records T - P;
//   - delivers each row on exactly its own order line (the unit table of
//     deliverOnLine), before the row's invoice line;
//   - sets the order header: remaining down payment max(0, A + P - T), the
//     remainder over all its lines in small units, "s" once every line is 0;
//   - opens a receivable only for what the chain's advance does not cover
//     (the rest the frame shows), with its own journal: customer debit,
//     "umj" credit, reference the order. So "umj" is back where it stood
//     before the order once the advance is used up.
// T is the sale's grand total (goods + freight + VAT), P the amount paid now,
// A the chain's unused advance: the down payments of every version of the
// order (Σ `uang_muka2` over `kd_order`) less what earlier deliveries of the
// chain applied (Σ `hpenjualan.uang_muka2` of their "do" invoices).
#include "core/order_freight.h"

#include <QDate>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

namespace bx {

class Database;
class JournalWriter;
struct SaleDocument;

// One order line (`dorjual`).
struct OrderLine {
    qint64 id = 0;
    QString noSo;
    QString kode;  // kode_barang
    QString nama;  // nama_barang
    double jumlahOrder = 0;
    QString satuan1;  // unit of jumlah_order
    double jumlahKirim = 0;
    QString satuan2;  // unit of jumlah_kirim
    double sisa = 0;
    QString satuan3;  // unit of sisa and harga
    double harga = 0;
};

// The units of an item (`barang`): small unit, big unit, small units per big.
struct ItemUnits {
    QString nunit;
    QString bunit;
    double konversi = 1;
};

// Records the delivery of `quantity` in `unit` on the order line, by the
// line's units and what was delivered before (the delivered quantity and the
// remainder may move to the small unit, the price with them). Returns false,
// changing nothing, for a combination of units the table does not know.
bool deliverOnLine(OrderLine& line, const ItemUnits& item, double quantity, const QString& unit);

// A line's remainder in small units.
double remainderInSmallUnits(const OrderLine& line, const ItemUnits& item);

// An order version as the delivery pick needs it.
struct OrderForDelivery {
    QString noSo;
    QString kdOrder;  // the chain
    QString status;
    QString kodePelanggan;
    QString namaPelanggan;
    QString keterangan;
    double biayaKirim = 0;         // the freight proposed: the order's less what earlier deliveries billed
    double biayaKirimOrder = 0;    // the order's freight
    double biayaKirimDitagih = 0;  // what earlier deliveries of the chain billed of it
    double advance = 0;            // A: the chain's unused advance
    QString sales;                 // the order's salesman (orderSalesman())
    std::vector<OrderLine> lines;  // the lines with something left to deliver, in `ID` order
};

// The salesman of the order version `noSo`: an order keeps none of its own,
// so it is its customer's ("Nama Sales" of the customer); empty when the
// order or the customer is gone. A sale made from the order carries him
// however it is made, so that it counts for him ("Penjualan per Salesman",
// his receivables).
QString orderSalesman(Database& db, const QString& noSo);

// The order version `noSo` with its lines still to deliver (a line delivered
// in full is left out) and the chain's unused advance; nullopt when there is
// no such order.
std::optional<OrderForDelivery> orderForDelivery(Database& db, const QString& noSo);

// An order with no line left to deliver makes no sale (it would open empty,
// its advance standing as a rest below zero): ValidationError naming it.
void checkSomethingToDeliver(const OrderForDelivery& order);

// A: the unused advance of the chain the order version `noSo` belongs to.
double unusedAdvance(Database& db, const QString& noSo);

// The order's freight over its deliveries (what is left proposed, more asked
// about by the save) is the one rule of both sides: core/order_freight.h,
// OrderSide::Sales.

// The order-remainder check of one grid row (on Enter in its unit): the row's
// own order line (`lineId`, or the order's first line of the item when the
// row carries none) against the quantity asked, both in small units.
// The line keeps the order's price: per `satuan3` as ordered, per small unit
// that price / `konversi`, per big unit `konversi` x the small-unit price.
struct SaleOrderQuantityCheck {
    bool found = false;     // the order has such a line
    bool exceeded = false;  // more than the line's remainder is asked
    double sisa = 0;        // the line's remainder, in `satuan3`
    QString satuan3;
    double harga = 0;                  // the order's price per `satuan3`
    std::optional<double> hargaAsked;  // the order's price per the unit asked (none: not the item's unit)
    qint64 lineId = 0;
};
SaleOrderQuantityCheck checkSaleOrderQuantity(Database& db, const QString& noSo, qint64 lineId, const QString& kode,
                                              double quantity, const QString& unit);

// "Cek Jmlh Stok": the grid's quantities summed per item (small units) against
// the item's warehouse quantity, items in the order of their first line.
// Lines in a unit the item does not have, and unknown items, are not counted.
struct StockNeed {
    QString kode;
    QString nama;  // the name on the item's first line
    double wanted = 0;
    double available = 0;
    bool shortage() const;
};
struct StockLine {
    QString kode;
    QString nama;
    double jumlah = 0;
    QString satuan;
};
std::vector<StockNeed> stockNeeds(Database& db, const std::vector<StockLine>& lines);

namespace delivery_message {
inline const QString OverRemainder = QStringLiteral("Jumlah pengambilan melebihi sisa jumlah pesanan!");
inline const QString CheckFailed = QStringLiteral(" -5- Ada kesalahan proses, silahkan ulangi ...");
inline const QString StockEnough = QStringLiteral("Jumlah stok mencukupi, Anda bisa melanjutkan penyimpanan !");
inline const QString StockFirst = QStringLiteral(
    "Sebelum menyimpan, Anda harus melakukan transaksi untuk menambah jumlah stok barang yang kurang ! ");
inline const QString GoOn = QStringLiteral("Apakah Anda ingin melanjutkan dengan item barang berikutnya ?");
// "Jumlah stok <item> di gudang tidak mencukupi"
QString stockShort(const QString& nama);
}  // namespace delivery_message

// --- The sale save's "Dari Order" steps (called from saveSale) ---------------

// What the checks found; the write steps follow it.
struct DeliveryPlan {
    QString noSo;
    QString kdOrder;
    double totals = 0;            // T
    double paid = 0;              // P
    double advance = 0;           // A
    double applied = 0;           // the advance this delivery uses: min(A, T - P)
    double rest = 0;              // the receivable: max(0, T - P - A)
    std::vector<qint64> lineIds;  // per grid row, the order line it delivers on
    QString sales;                // the salesman the sale and its receivable carry
};

// Checks of the order and the payment, before the lines: throws
// ValidationError ("Pesan") with the refusal.
DeliveryPlan checkDeliveryOrder(Database& db, const SaleDocument& doc, double totals);
// Checks of the rows: each names a line of the order, and the rows of a line
// ask no more than its remainder. `units[i]` are the units of row i's item.
void checkDeliveryLines(Database& db, const SaleDocument& doc, const std::vector<ItemUnits>& units, DeliveryPlan& plan);
// The debit side of the sales journal and the advance ledger row.
// `paymentLine` writes the payment line for P (cash, bank or BG).
void postDeliveryDebits(Database& db, JournalWriter& sales, const DeliveryPlan& plan, const QString& kodePelanggan,
                        const std::function<void()>& paymentLine);
// The delivery of grid row `row` on its order line.
void deliverRow(Database& db, const DeliveryPlan& plan, size_t row, const ItemUnits& units, double quantity,
                const QString& unit);
// After the rows: the order header, and the receivable of the delivery with
// its journal, due on `jatuhTempo` (returns the receivable's number, empty
// when none).
QString finishDelivery(Database& db, const SaleDocument& doc, const DeliveryPlan& plan, const QString& saleNomor,
                       const QDate& jatuhTempo, const QString& userId);

}  // namespace bx
