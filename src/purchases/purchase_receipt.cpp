/*
 * Receives goods against an open purchase order. readOrderForPurchase gives the frame the lines
 * still due, and checkOrderQuantity and orderFreightFor answer it while rows are entered. The save
 * starts with checkOrderReceipt, while postOrderCreditSide and receiveOrder do the writing.
 * Quantities are compared in the item's small unit, converted through barang's nunit, bunit and
 * konversi. The order's advance row in jhutang (one per no_po, sisa = kredit - debet) is shared
 * state: planCredit derives the credit side from it for both the check and the posting, and
 * receiveOrder turns any uncovered part into a "Dari Order" payable.
 */
#include "purchases/purchase_receipt.h"

#include "core/database.h"
#include "core/doc_number.h"
#include "core/order_freight.h"
#include "ledger/journal.h"
#include "ledger/linking.h"
#include "ledger/posting.h"
#include "masterdata/item_units.h"
#include "platform/errors.h"
#include "platform/format.h"
#include "platform/values.h"

#include <algorithm>
#include <map>
#include <optional>

namespace bx {
namespace {

struct OrderHeader {
    QString noPo;
    QString kodePemasok;
    QString namaPemasok;
    QString keterangan;
    QString status;
    double biayaKirim = 0;
    double uangMuka = 0;
};

// Status is trimmed, so "b " still counts as open; a NULL amount reads as 0.
std::optional<OrderHeader> readOrderHeader(Database& db, const QString& noPo) {
    const QVariantList row = db.firstRow(QStringLiteral("SELECT no_po, kode_pemasok, nama_pemasok, keterangan, Status, "
                                                        "biaya_kirim, uang_muka FROM horbeli WHERE no_po = ?"),
                                         {noPo.trimmed()});
    if (row.isEmpty()) return std::nullopt;
    return OrderHeader{row[0].toString(),           row[1].toString(), row[2].toString(), row[3].toString(),
                       row[4].toString().trimmed(), row[5].toDouble(), row[6].toDouble()};
}

// Only "b", in either case, is open; receiveOrder writes "b" or "s" back.
bool isOpen(const OrderHeader& order) { return order.status.compare(QLatin1String("b"), Qt::CaseInsensitive) == 0; }

// The open order, or a refusal.
OrderHeader openOrder(Database& db, const QString& noPo) {
    // Refusals in order: no number, no such order, not open.
    if (noPo.trimmed().isEmpty()) refuse(QStringLiteral("Pilih dulu nomor order pembelian !"));
    const std::optional<OrderHeader> order = readOrderHeader(db, noPo);
    if (!order) refuse(QStringLiteral("Order pembelian %1 tidak ditemukan !").arg(noPo.trimmed()));
    if (!isOpen(*order))
        refuse(QStringLiteral("Order pembelian %1 sudah tidak terbuka (sudah diterima atau kadaluwarsa) !")
                   .arg(order->noPo));
    return *order;
}

struct OrderLineRow {
    qint64 id = 0;
    QString noPo;
    QString kode;
    OrderLineState state;
};

OrderLineRow lineFromRow(const QSqlQuery& q) {
    OrderLineRow l;
    l.id = q.value(0).toLongLong();
    l.noPo = q.value(1).toString();
    l.kode = q.value(2).toString();
    l.state.jumlahOrder = q.value(3).toDouble();
    l.state.satuan1 = q.value(4).toString();
    l.state.jumlahTerima = q.value(5).toDouble();
    l.state.satuan2 = q.value(6).toString();
    l.state.sisa = q.value(7).toDouble();
    l.state.satuan3 = q.value(8).toString();
    l.state.harga = q.value(9).toDouble();
    return l;
}

// lineFromRow reads by these positions, so the two change together; the trailing space lets each
// caller append its WHERE.
const char* kLineColumns =
    "SELECT ID, no_po, kode_barang, jumlah_order, satuan1, jumlah_terima, satuan2, sisa, satuan3, harga FROM dorbeli ";

std::optional<OrderLineRow> readOrderLine(Database& db, qint64 id) {
    std::optional<OrderLineRow> line;
    // An id of zero or below is never looked up and gives no line.
    if (id <= 0) return line;
    db.eachRow(QLatin1String(kLineColumns) + QStringLiteral("WHERE ID = ?"), {id},
               [&](const QSqlQuery& q) { line = lineFromRow(q); });
    return line;
}

std::vector<OrderLineRow> readOrderLines(Database& db, const QString& noPo) {
    std::vector<OrderLineRow> lines;
    db.eachRow(QLatin1String(kLineColumns) + QStringLiteral("WHERE no_po = ? ORDER BY ID"), {noPo},
               [&](const QSqlQuery& q) { lines.push_back(lineFromRow(q)); });
    return lines;
}

std::optional<OrderItemUnits> readUnits(Database& db, const QString& kode) {
    const QVariantList row =
        db.firstRow(QStringLiteral("SELECT nunit, bunit, konversi FROM barang WHERE kode = ?"), {kode.trimmed()});
    if (row.isEmpty()) return std::nullopt;
    return OrderItemUnits{row[0].toString(), row[1].toString(), bigUnitFactor(row[2].toDouble())};
}

bool isSmall(const QString& unit, const OrderItemUnits& u) { return isSmallUnit(unit, u.nunit); }
bool isBig(const QString& unit, const OrderItemUnits& u) { return isBigUnit(unit, u.nunit, u.bunit); }
bool isUnitOf(const QString& unit, const OrderItemUnits& u) { return isSmall(unit, u) || isBig(unit, u); }

// A row's quantity in small units.
double smallOf(double q, const QString& unit, const OrderItemUnits& u) { return isBig(unit, u) ? q * u.konversi : q; }

// The order line `id` of order `noPo` for item `kode`; nullopt when the row
// has no such line.
std::optional<OrderLineRow> ownLine(Database& db, const QString& noPo, qint64 id, const QString& kode) {
    std::optional<OrderLineRow> line = readOrderLine(db, id);
    // A row whose id points at another order's line or another item counts as having no line; both
    // names are compared with sameText.
    if (!line || !sameText(line->noPo, noPo) || !sameText(line->kode, kode)) return std::nullopt;
    return line;
}

// The order's advance ledger row.
struct Advance {
    // False when jhutang has no row for the order; readAdvance then returns all zeros.
    bool exists = false;
    double debet = 0;
    double kredit = 0;
};

Advance readAdvance(Database& db, const QString& noPo) {
    // Looked up by the number as passed, without trimming.
    const QVariantList row = db.firstRow(QStringLiteral("SELECT debet, kredit FROM jhutang WHERE no_ref = ?"), {noPo});
    if (row.isEmpty()) return {};
    return {true, row[0].toDouble(), row[1].toDouble()};
}

// What the credit side of a receipt does, worked out from the receipt and the
// order's advance row.
struct CreditPlan {
    bool withDownPayment = false;  // a down payment is held on the order
    bool payable = false;          // the whole rest becomes a payable now (nothing paid, no down payment)
    double umbCredit = 0;          // on "umb": > 0 a credit, < 0 a debit of its size
    Advance before;
    Advance after;          // the advance row after the purchase, before any conversion
    double conversion = 0;  // the uncovered part that becomes a payable "Dari Order"
};

// Examples with T=1000 and P=200 and a down payment: umbCredit is 800, and with the row at debet
// 500 and kredit 0, after.kredit becomes 800 and conversion 300. With nothing paid and no down
// payment, debet and kredit both rise by 1000, so nothing is uncovered. With P=1500 and no down
// payment, umbCredit is -500, which lowers kredit.
CreditPlan planCredit(Database& db, const OrderReceipt& r) {
    CreditPlan p;
    p.before = readAdvance(db, r.noPo);
    p.after = p.before;
    // Set even when no row exists yet, since the posting either updates the row or inserts it.
    p.after.exists = true;
    const double T = r.totals;
    const double P = r.jumlahBayar;
    p.withDownPayment = !moneyIsZero(r.uangMuka);
    if (p.withDownPayment) {
        // The down payment covers the purchase as far as it goes; what is
        // paid now lowers what it has to cover.
        p.umbCredit = cleanMoney(T - P);
        p.after.kredit += p.umbCredit;
    } else if (moneyIsZero(P)) {
        // Nothing paid and no down payment: the whole purchase is a payable
        // at once, so the order's row counts it as taken and as covered.
        p.payable = !moneyIsZero(T);
        p.after.kredit += T;
        p.after.debet += T;
    } else {
        p.umbCredit = cleanMoney(T - P);
        p.after.kredit += p.umbCredit;
    }
    // Only a positive gap becomes a conversion; a down payment still exceeding the purchases gives
    // 0.
    const double uncovered = cleanMoney(p.after.kredit - p.after.debet);
    p.conversion = uncovered > 0 ? uncovered : 0;
    return p;
}

using AccountRef = LinkedAccount;

// Reads the account linked as 'umb'; the result is empty when detailAccountOf gives none for it.
std::optional<AccountRef> downPaymentAccount(Database& db) {
    return detailAccountOf(db,
                           db.scalar(QStringLiteral("SELECT perkiraan FROM penghubung WHERE kode = 'umb'")).toString());
}

QString noDownPaymentAccount() {
    return QStringLiteral("Perkiraan penghubung %1 (%2) belum diisi !")
        .arg(QStringLiteral("Uang Muka Pembelian"), QStringLiteral("umb"));
}

std::optional<AccountRef> supplierAccount(Database& db, const QString& kode) {
    return detailAccountOf(
        db, db.scalar(QStringLiteral("SELECT perkiraan FROM pemasok WHERE kode = ?"), {kode.trimmed()}).toString());
}

QString noSupplierAccount(const QString& kode) {
    return QStringLiteral("Perkiraan hutang pemasok %1 tidak ada atau bukan perkiraan detail !").arg(kode.trimmed());
}

}  // namespace

// ---------------------------------------------------------------- the pick

OrderPick readOrderForPurchase(Database& db, const QString& noPo) {
    // openOrder refuses a blank number, a missing order or a closed order before anything is read.
    const OrderHeader order = openOrder(db, noPo);
    OrderPick pick;
    pick.noPo = order.noPo;
    pick.kodePemasok = order.kodePemasok;
    pick.namaPemasok = order.namaPemasok;
    pick.keterangan = order.keterangan;
    pick.biayaKirim = order.biayaKirim;
    pick.uangMuka = order.uangMuka;
    db.eachRow(QStringLiteral("SELECT ID, kode_barang, nama_barang, sisa, satuan3, harga FROM dorbeli "
                              "WHERE no_po = ? ORDER BY ID"),
               {order.noPo}, [&](const QSqlQuery& q) {
                   // Lines whose rest is zero, within money tolerance, or below are not offered.
                   if (q.value(3).toDouble() <= 0 || moneyIsZero(q.value(3).toDouble())) return;
                   pick.lines.push_back({q.value(0).toLongLong(), q.value(1).toString(), q.value(2).toString(),
                                         q.value(3).toDouble(), q.value(4).toString(), q.value(5).toDouble()});
               });
    // An order with nothing left to receive makes no purchase: it would open
    // empty, its down payment standing as a rest below zero.
    if (pick.lines.empty())
        refuse(QStringLiteral("Order pembelian %1 tidak punya barang yang masih harus diterima !").arg(pick.noPo));
    return pick;
}

// Returns 0 when the order is missing or its freight has nothing left.
double orderFreightFor(Database& db, const QString& noPo, const std::vector<OrderReceiptLine>& rows) {
    const QVariantList header =
        db.firstRow(QStringLiteral("SELECT no_po, total FROM horbeli WHERE no_po = ?"), {noPo.trimmed()});
    if (header.isEmpty()) return 0;
    const QString order = header[0].toString();
    const double goods = header[1].toDouble();
    const OrderFreight freight = readOrderFreight(db, OrderSide::Purchase, order);
    if (moneyIsZero(freight.left())) return 0;

    // What the rows take off each line, in small units, and their value at
    // the order's price.
    std::map<qint64, double> takenSmall;
    double value = 0;
    for (const OrderReceiptLine& row : rows) {
        // Rows with no positive quantity, on a foreign line, with an unknown item or in a foreign
        // unit count toward neither the value nor the lines taken.
        if (row.jumlah <= 0) continue;
        const std::optional<OrderLineRow> line = ownLine(db, order, row.orderLineId, row.kode);
        if (!line) continue;
        const std::optional<OrderItemUnits> units = readUnits(db, line->kode);
        if (!units || !isUnitOf(row.satuan, *units)) continue;
        const double small = smallOf(row.jumlah, row.satuan, *units);
        takenSmall[line->id] += small;
        // The value at the order's price per small unit: a price of 120 per box of 12 is 10 a
        // piece, so 24 pieces are worth 240.
        value += small * line->state.harga / smallOf(1, line->state.satuan3, *units);
    }
    // The receipt completes the order only if it takes each line's whole rest, within 1e-9; lines
    // whose item is missing are skipped.
    bool completes = true;
    for (const OrderLineRow& line : readOrderLines(db, order)) {
        const std::optional<OrderItemUnits> units = readUnits(db, line.kode);
        if (!units) continue;
        const double rest = orderLineRestSmall(line.state, *units);
        const auto it = takenSmall.find(line.id);
        if (rest - (it == takenSmall.end() ? 0.0 : it->second) > 1e-9) completes = false;
    }
    // The freight, this receipt's value, the order's goods total and whether it completes the
    // order go to orderFreightShare for the share.
    return orderFreightShare(freight, value, goods, completes);
}

// ---------------------------------------------------------------- the quantity check

OrderQuantityCheck checkOrderQuantity(Database& db, const QString& noPo, qint64 lineId, const QString& kode,
                                      double jumlah, const QString& satuan) {
    // Unlike the save's checks, this raises RuleError for an unknown line or item.
    const std::optional<OrderLineRow> line = ownLine(db, noPo, lineId, kode);
    if (!line)
        throw RuleError(QStringLiteral("Barang %1 tidak ada pada order %2 !").arg(kode.trimmed(), noPo.trimmed()));
    const std::optional<OrderItemUnits> units = readUnits(db, line->kode);
    if (!units) throw RuleError(QStringLiteral("Barang dengan kode %1 tidak ditemukan !").arg(line->kode));
    OrderQuantityCheck c;
    c.rest = line->state.sisa;
    c.restUnit = line->state.satuan3;
    c.restPrice = line->state.harga;
    // The price in the row's unit: the line's own price when the row uses the rest unit, otherwise
    // one converted through the small unit (120 per box of 12, entered in pieces, gives 10). A
    // foreign unit leaves price at its default.
    if (sameText(satuan, line->state.satuan3))
        c.price = line->state.harga;
    else if (isUnitOf(satuan, *units))
        c.price = line->state.harga / smallOf(1, line->state.satuan3, *units) * smallOf(1, satuan, *units);
    c.restSmall = orderLineRestSmall(line->state, *units);
    c.takenSmall = smallOf(jumlah, satuan, *units);
    // Taking exactly the rest is accepted even when rounding puts it a hair above.
    c.accepted = c.takenSmall <= c.restSmall || moneyEquals(c.takenSmall, c.restSmall);
    return c;
}

// ---------------------------------------------------------------- one order line

double orderLineRestSmall(const OrderLineState& line, const OrderItemUnits& units) {
    return smallOf(line.sisa, line.satuan3, units);
}

// satuan1 is the ordered unit, satuan2 the unit received so far, and satuan3 the rest's unit.
// Example with 10 boxes of 12 at 120 a box: receiving 5 pieces gives jumlahTerima 5 pieces, sisa
// 115 pieces and a price of 10 a piece. Receiving 2 boxes after that adds 24, giving 29 received
// and 91 left.
OrderLineState receiveOnOrderLine(OrderLineState line, double q, const QString& unit, const OrderItemUnits& u) {
    const double k = u.konversi;
    const bool rowSmall = isSmall(unit, u);
    const bool rowBig = isBig(unit, u);
    if (rowSmall && isSmall(line.satuan1, u)) {
        line.jumlahTerima += q;
        line.sisa = line.jumlahOrder - line.jumlahTerima;
    } else if (rowSmall && isBig(line.satuan1, u)) {
        if (isSmall(line.satuan2, u)) {
            // Already counted in small units.
            line.jumlahTerima += q;
        } else {
            // The line turns to the small unit: what was received in boxes
            // is counted in pieces from now on.
            line.jumlahTerima = k * line.jumlahTerima + q;
            line.satuan2 = u.nunit;
        }
        line.sisa = k * line.jumlahOrder - line.jumlahTerima;
        // The rest and its price follow, once: a line whose rest is already
        // in small units keeps its price.
        if (!isSmall(line.satuan3, u)) {
            line.satuan3 = u.nunit;
            line.harga = line.harga / k;
        }
    } else if (rowBig && isBig(line.satuan1, u)) {
        if (isSmall(line.satuan2, u)) {
            line.jumlahTerima += k * q;
            line.sisa = k * line.jumlahOrder - line.jumlahTerima;
        } else {
            line.jumlahTerima += q;
            line.sisa = line.jumlahOrder - line.jumlahTerima;
        }
    } else if (rowBig && isSmall(line.satuan1, u)) {
        // A row in boxes on a line ordered in pieces adds its size in pieces.
        line.jumlahTerima += k * q;
        line.sisa = line.jumlahOrder - line.jumlahTerima;
    }
    // Any other combination (a unit that is not the item's) changes nothing;
    // the save refuses such rows before it gets here.
    return line;
}

// ---------------------------------------------------------------- the save's side

void checkOrderReceipt(Database& db, const OrderReceipt& r) {
    // The checks are the save's first step: a connection failing here
    // failed a save.
    const Database::SaveStarting saving(db);
    // The order must still be open here, since it may have closed since the frame picked it.
    const OrderHeader order = openOrder(db, r.noPo);
    if (!sameText(order.kodePemasok, r.kodePemasok))
        refuse(QStringLiteral("Pemasok pembelian (%1) tidak sama dengan pemasok order %2 (%3) !")
                   .arg(r.kodePemasok.trimmed(), order.noPo, order.kodePemasok));
    // A down payment that no longer matches the one the frame read means the order changed since
    // it was picked; the user must pick it again.
    if (!moneyEquals(order.uangMuka, r.uangMuka))
        refuse(QStringLiteral("Uang muka order %1 sekarang %2, bukan %3. Pilih ulang order tersebut !")
                   .arg(order.noPo, formatStandard(order.uangMuka), formatStandard(r.uangMuka)));

    // Rows on one order line count together against its rest.
    std::map<qint64, double> taken;
    std::map<qint64, OrderLineRow> lines;
    std::map<qint64, OrderItemUnits> unitsOf;
    std::map<qint64, int> lastRow;
    // Line, units and last row number are kept per line id for the summed check that follows.
    for (const OrderReceiptLine& row : r.lines) {
        const std::optional<OrderLineRow> line = ownLine(db, order.noPo, row.orderLineId, row.kode);
        if (!line)
            refuse(QStringLiteral("Barang %1 pada baris %2 tidak ada pada order %3 !")
                       .arg(row.kode.trimmed(), QString::number(row.row), order.noPo));
        // Zero quantities pass; only values below zero beyond money tolerance are refused.
        if (row.jumlah < 0 && !moneyIsZero(row.jumlah))
            refuse(QStringLiteral("Jumlah barang %1 pada baris %2 tidak boleh kurang dari 0 !")
                       .arg(row.kode.trimmed(), QString::number(row.row)));
        const std::optional<OrderItemUnits> units = readUnits(db, line->kode);
        if (!units) refuse(QStringLiteral("Barang dengan kode %1 tidak ditemukan !").arg(line->kode));
        // The ordered and rest units must also belong to the item, because receiveOnOrderLine
        // would otherwise leave the line unchanged.
        if (!isUnitOf(line->state.satuan1, *units) || !isUnitOf(line->state.satuan3, *units) ||
            !isUnitOf(row.satuan, *units))
            refuse(QStringLiteral("Satuan order barang %1 pada baris %2 bukan satuan barang tersebut (%3 / %4) !")
                       .arg(line->kode, QString::number(row.row), units->nunit, units->bunit));
        taken[line->id] += smallOf(row.jumlah, row.satuan, *units);
        lines[line->id] = *line;
        unitsOf[line->id] = *units;
        lastRow[line->id] = row.row;
    }
    // Rows are checked as a sum per line: two rows of 6 pieces against a rest of 10 pieces are
    // refused, though each fits alone.
    for (const auto& [id, small] : taken) {
        const OrderLineRow& line = lines.at(id);
        const double rest = orderLineRestSmall(line.state, unitsOf.at(id));
        if (small > rest && !moneyEquals(small, rest))
            refuse(QStringLiteral("Jumlah pengambilan melebihi sisa jumlah pesanan\n"
                                  "Barang %1 pada baris %2: sisa pesanan %3 %4.")
                       .arg(line.kode, QString::number(lastRow.at(id)), formatQuantity(line.state.sisa),
                            line.state.satuan3));
    }

    const CreditPlan plan = planCredit(db, r);
    // A down payment needs its jhutang row, and the accounts that posting and conversion will use
    // must exist before anything is written.
    if (plan.withDownPayment && !plan.before.exists)
        refuse(QStringLiteral("Data uang muka order %1 tidak ditemukan !").arg(order.noPo));
    if ((!moneyIsZero(plan.umbCredit) || plan.conversion > 0) && !downPaymentAccount(db))
        refuse(noDownPaymentAccount());
    if ((plan.payable || plan.conversion > 0) && !supplierAccount(db, r.kodePemasok))
        refuse(noSupplierAccount(r.kodePemasok));
}

// Returns the payable number written through hooks.writePayable, or an empty text in the other two
// branches.
QString postOrderCreditSide(Database& db, JournalWriter& journal, const OrderReceipt& r,
                            const OrderCreditHooks& hooks) {
    const CreditPlan plan = planCredit(db, r);
    QString hutang;
    const auto umbLine = [&] {
        if (moneyIsZero(plan.umbCredit)) return;
        const std::optional<AccountRef> umb = downPaymentAccount(db);
        if (!umb) throw RuleError(noDownPaymentAccount());
        // umbCredit is passed negated to addSigned.
        addSigned(journal, *umb, -plan.umbCredit);
    };
    if (plan.withDownPayment) {
        umbLine();
        // With a down payment the umb line comes before the payment; without one, the payment's
        // lines come first.
        if (!moneyIsZero(r.jumlahBayar)) hooks.payNow();
    } else if (plan.payable) {
        hutang = hooks.writePayable();
        hooks.creditSupplier(r.totals);
    } else {
        if (!moneyIsZero(r.jumlahBayar)) hooks.payNow();
        umbLine();
    }
    // The order's advance ledger: one row per order, sisa = kredit - debet.
    if (plan.before.exists) {
        db.run(QStringLiteral("UPDATE jhutang SET debet = ?, kredit = ?, sisa = ? WHERE no_ref = ?"),
               {plan.after.debet, plan.after.kredit, plan.after.kredit - plan.after.debet, r.noPo.trimmed()});
    } else if (plan.payable || !moneyIsZero(plan.umbCredit)) {
        db.run(QStringLiteral("INSERT INTO jhutang (no_ref, kode_pemasok, debet, kredit, sisa) VALUES (?, ?, ?, ?, ?)"),
               {r.noPo.trimmed(), r.kodePemasok.trimmed(), plan.after.debet, plan.after.kredit,
                plan.after.kredit - plan.after.debet});
    }
    return hutang;
}

OrderReceiptResult receiveOrder(Database& db, const OrderReceipt& r) {
    OrderReceiptResult result;
    const QString noPo = r.noPo.trimmed();

    // Each row on exactly its own line.
    for (const OrderReceiptLine& row : r.lines) {
        // Each row's line is reread after earlier rows' updates, so two rows on one line build on
        // each other.
        const std::optional<OrderLineRow> line = ownLine(db, noPo, row.orderLineId, row.kode);
        if (!line)
            throw RuleError(QStringLiteral("Barang %1 pada baris %2 tidak ada pada order %3 !")
                                .arg(row.kode.trimmed(), QString::number(row.row), noPo));
        const std::optional<OrderItemUnits> units = readUnits(db, line->kode);
        if (!units) throw RuleError(QStringLiteral("Barang dengan kode %1 tidak ditemukan !").arg(line->kode));
        const OrderLineState s = receiveOnOrderLine(line->state, row.jumlah, row.satuan, *units);
        db.run(QStringLiteral("UPDATE dorbeli SET jumlah_terima = ?, satuan2 = ?, sisa = ?, satuan3 = ?, harga = ? "
                              "WHERE ID = ?"),
               {s.jumlahTerima, s.satuan2, s.sisa, s.satuan3, s.harga, line->id});
    }

    // The order's rest over all of its lines, in small units: it is received
    // in full only when nothing is left on any line.
    const OrderHeader order = *readOrderHeader(db, noPo);
    double rest = 0;
    bool done = true;
    for (const OrderLineRow& line : readOrderLines(db, noPo)) {
        const std::optional<OrderItemUnits> units = readUnits(db, line.kode);
        // A line whose item is missing counts its stored sisa as it stands.
        const double small = units ? orderLineRestSmall(line.state, *units) : line.state.sisa;
        rest += small;
        if (!moneyIsZero(small) && small > 0) done = false;
    }
    result.sisa = cleanMoney(rest);
    result.status = done ? QStringLiteral("s") : QStringLiteral("b");
    // The down payment left: old + paid - totals, floored at 0; 500 + 0 - 300 gives 200, and 500 -
    // 800 gives 0.
    result.uangMuka = std::max(0.0, cleanMoney(order.uangMuka + r.jumlahBayar - r.totals));

    // The part of the order's purchases that its down payment does not
    // cover becomes a payable now, once.
    const Advance advance = readAdvance(db, noPo);
    // Read after postOrderCreditSide's changes, if it ran first, so the gap includes this receipt.
    const double uncovered = advance.exists ? cleanMoney(advance.kredit - advance.debet) : 0;
    if (uncovered > 0) {
        const std::optional<AccountRef> umb = downPaymentAccount(db);
        if (!umb) throw RuleError(noDownPaymentAccount());
        const std::optional<AccountRef> supplier = supplierAccount(db, r.kodePemasok);
        if (!supplier) throw RuleError(noSupplierAccount(r.kodePemasok));
        result.hutang =
            allocateDocNumberIn(db, QStringLiteral("PN"), QStringLiteral("hutang"), QStringLiteral("nomor"), r.userId);
        const QString day = isoDate(r.tanggal);
        // The payable opens with kredit and sisa equal to the gap; an invalid due date is stored
        // as a null string.
        db.run(QStringLiteral("INSERT INTO hutang (nomor, tanggal, kode_pemasok, nama_pemasok, no_ref, keterangan, "
                              "kredit, debet, sisa, jatuh_tempo, Status) VALUES (?, ?, ?, ?, ?, ?, ?, 0, ?, ?, 'b')"),
               {result.hutang, day, r.kodePemasok.trimmed(), r.namaPemasok, r.nomor, QStringLiteral("Dari Order"),
                uncovered, uncovered,
                r.jatuhTempo.isValid() ? QVariant(isoDate(r.jatuhTempo)) : QVariant(QMetaType(QMetaType::QString))});
        db.run(QStringLiteral("INSERT INTO dtrhutang (nomor, kode_pemasok, nama_pemasok, no_ref, keterangan, kredit, "
                              "tanggal) VALUES (?, ?, ?, ?, ?, ?, ?)"),
               {result.hutang, r.kodePemasok.trimmed(), r.namaPemasok, noPo, r.nomor, uncovered, day});

        // Debits the 'umb' account and credits the supplier by the gap, with LineMerge::Never.
        JournalWriter journal(
            db, documentJournal(r.tanggal, noPo, QStringLiteral("Hutang dari Order"), uncovered, QString(), r.userId),
            LineMerge::Never);
        result.journal = journal.nomor();
        journal.add({umb->perkiraan, umb->deskripsi, uncovered, 0});
        journal.add({supplier->perkiraan, supplier->deskripsi, 0, uncovered});
        journal.finish();

        // Raising debet by the gap brings sisa to 0, so the same gap is not converted again.
        db.run(QStringLiteral("UPDATE jhutang SET debet = debet + ?, sisa = kredit - (debet + ?) WHERE no_ref = ?"),
               {uncovered, uncovered, noPo});
    }

    // The header's down payment, rest and status are written last, from the lines as updated
    // above.
    db.run(QStringLiteral("UPDATE horbeli SET uang_muka = ?, sisa = ?, Status = ? WHERE no_po = ?"),
           {result.uangMuka, result.sisa, result.status, noPo});
    return result;
}

}  // namespace bx
