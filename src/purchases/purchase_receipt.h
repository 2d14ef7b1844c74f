#pragma once
// Receiving a purchase order: a purchase "Dari Order" takes the goods of an
// open order (`horbeli` with its lines `dorbeli`) and uses up the down
// payment held on it (`jhutang`, the order's advance ledger).
//
// - The pick of the order list reads the order as the purchase frame takes
//   it (readOrderForPurchase): supplier, freight, the down payment still held
//   and one row per order line with its rest in `satuan3` at `harga`. Each
//   row keeps the id of its order line, and the save receives the row on
//   exactly that line.
// - The quantity check of a row (checkOrderQuantity) compares the row with
//   the rest of its own order line, both in small units.
// - The save (savePurchase in purchase_save.h) calls the functions below for
//   a purchase "Dari Order", inside its own locked transaction.
//
// The advance ledger keeps one rule: `jhutang.sisa` = `kredit` - `debet`,
// the part of the order's purchases that its down payment does not cover
// (negative: down payment still unused). The "umb" account moves with it, so
// its balance is always minus the sum of `jhutang.sisa`. Whatever a receipt
// leaves uncovered becomes a payable "Dari Order" at once, and `debet` rises
// by the amount converted, so each part becomes a payable exactly once.
#include <QDate>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

namespace bx {

class Database;
class JournalWriter;

// ---------------------------------------------------------------- the pick

struct OrderPickLine {
    qint64 id = 0;  // `dorbeli.ID`
    QString kode;
    QString nama;
    double sisa = 0;  // still to receive, in `satuan3`
    QString satuan3;
    double harga = 0;  // per `satuan3`
};

struct OrderPick {
    QString noPo;
    QString kodePemasok;
    QString namaPemasok;
    QString keterangan;
    double biayaKirim = 0;
    double uangMuka = 0;               // down payment still held on the order
    std::vector<OrderPickLine> lines;  // in entry order (`ID`)
};

// The open order `noPo` as a purchase takes it: a line with nothing left to
// receive is left out. An order that is gone or no longer open, or that
// has no line left to receive: ValidationError.
OrderPick readOrderForPurchase(Database& db, const QString& noPo);

// ---------------------------------------------------------------- the quantity check

struct OrderQuantityCheck {
    bool accepted = false;
    double rest = 0;              // the order line's `sisa`, in `satuan3`
    QString restUnit;             // `satuan3`
    double restPrice = 0;         // the order's price per `satuan3`
    double restSmall = 0;         // the rest in small units
    double takenSmall = 0;        // the row's quantity in small units
    std::optional<double> price;  // the order's price per the row's `satuan` (none: not a unit of the item)
};

// The row (item `kode`, `jumlah` of `satuan`) against its order line
// `lineId` of order `noPo`, both in small units and unrounded: accepted when
// the row takes no more than the rest. The row keeps the order's price, in
// the other unit by the units' ratio. A line that is not on that order, or
// holds another item: RuleError.
OrderQuantityCheck checkOrderQuantity(Database& db, const QString& noPo, qint64 lineId, const QString& kode,
                                      double jumlah, const QString& satuan);

// ---------------------------------------------------------------- one order line

// An order line as the receipt changes it.
struct OrderLineState {
    double jumlahOrder = 0;  // in satuan1, never changed
    QString satuan1;
    double jumlahTerima = 0;  // in satuan2
    QString satuan2;
    double sisa = 0;  // in satuan3
    QString satuan3;
    double harga = 0;  // per satuan3
};

// The item's two units.
struct OrderItemUnits {
    QString nunit;  // small
    QString bunit;  // big
    double konversi = 1;
};

// Receives `q` of `unit` (the item's small or big unit) on `line`. A line
// ordered in the big unit turns to the small unit (received and rest counted
// in small units, the price a `konversi`-th) when small units are received on
// it; its ordered quantity then counts as `konversi` x `jumlah_order`.
OrderLineState receiveOnOrderLine(OrderLineState line, double q, const QString& unit, const OrderItemUnits& units);

// A line's rest in small units.
double orderLineRestSmall(const OrderLineState& line, const OrderItemUnits& units);

// ---------------------------------------------------------------- the save's side

struct OrderReceiptLine {
    int row = 0;             // grid row, from 1, for messages
    qint64 orderLineId = 0;  // `dorbeli.ID` the row was taken from; 0: none
    QString kode;
    double jumlah = 0;
    QString satuan;
};

struct OrderReceipt {
    QString noPo;   // `Text5`
    QString nomor;  // the purchase number (once the save has formed it)
    QString kodePemasok;
    QString namaPemasok;
    QString keterangan;
    QString userId;
    QDate tanggal;
    QDate jatuhTempo;
    double totals = 0;
    double jumlahBayar = 0;  // paid now
    double uangMuka = 0;     // `txtuangmuka`: the down payment the frame showed
    double biayaKirim = 0;   // the purchase's freight
    std::vector<OrderReceiptLine> lines;
};

// The part of the order's freight that a purchase receiving `rows` proposes
// (the one rule of both sides, core/order_freight.h): of what earlier
// purchases from the order left, a receipt that leaves nothing on the order
// takes all, any other receipt the freight's share of the goods it receives
// (valued at the order's prices against the order's goods total), never more
// than is left (orderFreightShare). Rows that are not on a line of the order
// count for nothing.
double orderFreightFor(Database& db, const QString& noPo, const std::vector<OrderReceiptLine>& rows);

// The refusals of a purchase "Dari Order" (ValidationError): an order that is
// gone or no longer open, of another supplier, whose held down payment is no
// longer the one shown, a row without its order line or on a line of another
// item, a row above its line's rest (rows on one line counted together), a
// row whose quantity is below 0, and an advance ledger row missing while a
// down payment is held. Run before the lock and again inside the save, which
// then asks about a freight above what earlier purchases left of the order's
// (checkOrderFreight, core/order_freight.h), as a delivery's save does.
void checkOrderReceipt(Database& db, const OrderReceipt& receipt);

// What the purchase journal's credit side needs from the save.
struct OrderCreditHooks {
    std::function<void()> payNow;                       // the payment line for `jumlahBayar` (cash, bank or BG)
    std::function<QString()> writePayable;              // the payable for the whole rest, with its line
    std::function<void(double amount)> creditSupplier;  // the supplier's line
};

// The credit side of the purchase journal of a purchase "Dari Order", with
// the order's advance ledger row. Returns the payable written, if any.
QString postOrderCreditSide(Database& db, JournalWriter& journal, const OrderReceipt& receipt,
                            const OrderCreditHooks& hooks);

// What the receipt wrote after the lines.
struct OrderReceiptResult {
    double uangMuka = 0;  // down payment still held on the order
    double sisa = 0;      // the order's rest, in small units
    QString status;       // "b" or "s"
    QString hutang;       // the payable "Dari Order" of the uncovered part, empty when none
    QString journal;      // its journal "Hutang dari Order"
};

// After the purchase's lines: each row received on its order line, then the
// order's down payment, rest and status, and the uncovered part turned into
// a payable with the journal "Hutang dari Order".
OrderReceiptResult receiveOrder(Database& db, const OrderReceipt& receipt);

}  // namespace bx
