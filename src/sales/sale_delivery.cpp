/*
 * Carries a sale made from a sales order, from reading the open order for the pick to writing the
 * delivery. It also checks one grid row's quantity and price against its order line. The save
 * calls the steps in this order: checkDeliveryOrder, checkDeliveryLines, postDeliveryDebits,
 * deliverRow for each row, then finishDelivery. The line check replays every row on in-memory
 * copies of the order lines through the same deliverOnLine table that deliverRow later writes, so
 * an over-delivery is refused before anything is stored. The DeliveryPlan returned by the checks
 * carries T, P, the advance, its applied part, the rest and each row's line id into the write
 * steps.
 */
#include "sales/sale_delivery.h"

#include "cashbank/bg_register.h"
#include "core/database.h"
#include "ledger/journal.h"
#include "masterdata/item_units.h"
#include "masterdata/warehouse_needs.h"
#include "platform/errors.h"
#include "platform/format.h"
#include "platform/values.h"
#include "sales/sale_receivable.h"
#include "sales/sale_save.h"
#include "sales/sales_order.h"

#include <QHash>
#include <algorithm>
#include <cmath>

namespace bx {

namespace {

// The unit table of a delivery. Each row: the unit delivered, the unit
// ordered, whether anything was delivered before and in which unit; and what
// the delivery does to the line. Rows are tried in order; the first match
// holds.
enum class Unit { Small, Big, Any };
// Whether the line had any delivered quantity (within money tolerance) before this delivery.
enum class Before { Any, Nothing, Something };
enum class Effect {
    AddSame,            // jumlah_kirim += q; sisa := jumlah_order - jumlah_kirim
    AddSmallOfBig,      // jumlah_kirim += q; sisa := konversi x jumlah_order - jumlah_kirim
    RestateAddSmall,    // jumlah_kirim := konversi x jumlah_kirim + q, all in the small unit
    FirstSmallOfBig,    // jumlah_kirim := q, all in the small unit
    AddBigAsSmall,      // jumlah_kirim += konversi x q; sisa := konversi x jumlah_order - jumlah_kirim
    FirstSame,          // jumlah_kirim := q; sisa := jumlah_order - jumlah_kirim
    AddBigToSmallOrder  // jumlah_kirim += konversi x q; sisa := jumlah_order - jumlah_kirim
};
// A case matches when the delivered unit, the line's satuan1 and its satuan2 each fit their Unit,
// and the Before condition holds.
struct UnitCase {
    Unit delivered;
    Unit ordered;  // satuan1
    Before before;
    Unit deliveredIn;  // satuan2
    Effect effect;
};
// Order matters: the Any rows cover whatever satuan2 or earlier delivery holds. A small delivery
// on a small order always takes the first row.
constexpr UnitCase kUnitCases[] = {
    {Unit::Small, Unit::Small, Before::Any, Unit::Any, Effect::AddSame},
    {Unit::Small, Unit::Big, Before::Something, Unit::Small, Effect::AddSmallOfBig},
    {Unit::Small, Unit::Big, Before::Something, Unit::Big, Effect::RestateAddSmall},
    {Unit::Small, Unit::Big, Before::Nothing, Unit::Any, Effect::FirstSmallOfBig},
    {Unit::Big, Unit::Big, Before::Something, Unit::Big, Effect::AddSame},
    {Unit::Big, Unit::Big, Before::Something, Unit::Small, Effect::AddBigAsSmall},
    {Unit::Big, Unit::Big, Before::Nothing, Unit::Any, Effect::FirstSame},
    {Unit::Big, Unit::Small, Before::Any, Unit::Any, Effect::AddBigToSmallOrder},
};

// Any matches every unit. A unit that is neither the item's small nor its big unit matches no
// Small or Big case, so no row of the table can apply.
bool unitIs(Unit want, const QString& unit, const ItemUnits& item) {
    switch (want) {
        case Unit::Any: return true;
        case Unit::Small: return isSmallUnit(unit, item.nunit);
        case Unit::Big: return isBigUnit(unit, item.nunit, item.bunit);
    }
    return false;
}

// Quantities use the same tolerance as money.
bool quantityIsZero(double q) { return moneyIsZero(q); }

// Columns are read by position, so they must follow the order of kLineColumns.
OrderLine lineFrom(const QSqlQuery& q) {
    OrderLine l;
    l.id = q.value(0).toLongLong();
    l.noSo = q.value(1).toString();
    l.kode = q.value(2).toString();
    l.nama = q.value(3).toString();
    l.jumlahOrder = q.value(4).toDouble();
    l.satuan1 = q.value(5).toString();
    l.jumlahKirim = q.value(6).toDouble();
    l.satuan2 = q.value(7).toString();
    l.sisa = q.value(8).toDouble();
    l.satuan3 = q.value(9).toString();
    l.harga = q.value(10).toDouble();
    return l;
}

// The trailing space lets a WHERE clause be appended directly.
const QString kLineColumns = QStringLiteral(
    "SELECT ID, no_so, kode_barang, nama_barang, jumlah_order, satuan1, jumlah_kirim, satuan2, sisa, satuan3, harga "
    "FROM dorjual ");

// Empty when no row has that ID.
std::optional<OrderLine> lineById(Database& db, qint64 id) {
    std::optional<OrderLine> found;
    db.eachRow(kLineColumns + QStringLiteral("WHERE ID = ?"), {id},
               [&found](const QSqlQuery& q) { found = lineFrom(q); });
    return found;
}

// The order's first line of the item (by `ID`).
std::optional<OrderLine> firstLineOf(Database& db, const QString& noSo, const QString& kode) {
    // Scans every line of the order in ID order and keeps only the first whose item code matches
    // through textKey.
    std::optional<OrderLine> found;
    db.eachRow(kLineColumns + QStringLiteral("WHERE no_so = ? ORDER BY ID"), {noSo}, [&](const QSqlQuery& q) {
        if (!found && textKey(q.value(2).toString()) == textKey(kode)) found = lineFrom(q);
    });
    return found;
}

std::vector<OrderLine> linesOf(Database& db, const QString& noSo) {
    std::vector<OrderLine> lines;
    db.eachRow(kLineColumns + QStringLiteral("WHERE no_so = ? ORDER BY ID"), {noSo},
               [&lines](const QSqlQuery& q) { lines.push_back(lineFrom(q)); });
    return lines;
}

// Empty when the item is unknown; the factor goes through bigUnitFactor, so callers can use
// konversi as is.
std::optional<ItemUnits> unitsOf(Database& db, const QString& kode) {
    const QVariantList r =
        db.firstRow(QStringLiteral("SELECT nunit, bunit, konversi FROM barang WHERE kode = ?"), {kode.trimmed()});
    if (r.isEmpty()) return std::nullopt;
    ItemUnits u;
    u.nunit = r[0].toString();
    u.bunit = r[1].toString();
    u.konversi = bigUnitFactor(r[2].toDouble());
    return u;
}

// The rows of one order line while the rows of a sale are checked.
struct Simulated {
    // A copy of the line that successive rows change, with the units of the first row that named
    // it.
    OrderLine line;
    ItemUnits units;
};

}  // namespace

// Example with 12 small units per big unit and 2 big units ordered, nothing delivered yet.
// Delivering 5 small units takes FirstSmallOfBig: kirim 5, sisa 24 - 5 = 19, both now in the small
// unit, and the price divided by 12. A further 3 small units then take AddSmallOfBig: kirim 8,
// sisa 16.
bool deliverOnLine(OrderLine& line, const ItemUnits& item, double q, const QString& unit) {
    const double k = bigUnitFactor(item.konversi);
    const bool deliveredBefore = !quantityIsZero(line.jumlahKirim);
    for (const UnitCase& c : kUnitCases) {
        if (!unitIs(c.delivered, unit, item) || !unitIs(c.ordered, line.satuan1, item) ||
            !unitIs(c.deliveredIn, line.satuan2, item))
            continue;
        // A Nothing case needs no earlier delivery and a Something case needs one; Any accepts
        // both.
        if ((c.before == Before::Nothing && deliveredBefore) || (c.before == Before::Something && !deliveredBefore))
            continue;
        switch (c.effect) {
            case Effect::AddSame:
                line.jumlahKirim += q;
                line.sisa = line.jumlahOrder - line.jumlahKirim;
                break;
            case Effect::AddSmallOfBig:
                line.jumlahKirim += q;
                line.sisa = k * line.jumlahOrder - line.jumlahKirim;
                break;
            case Effect::RestateAddSmall:
                // An earlier quantity in the big unit is restated in small units. With 1 big unit
                // delivered, a factor of 12 and 4 small units now: kirim 16, sisa 24 - 16 = 8.
                line.jumlahKirim = k * line.jumlahKirim + q;
                line.satuan2 = item.nunit;
                line.sisa = k * line.jumlahOrder - line.jumlahKirim;
                line.satuan3 = item.nunit;
                line.harga = line.harga / k;
                break;
            case Effect::FirstSmallOfBig:
                line.jumlahKirim = q;
                line.satuan2 = item.nunit;
                line.sisa = k * line.jumlahOrder - line.jumlahKirim;
                line.satuan3 = item.nunit;
                line.harga = line.harga / k;
                break;
            case Effect::AddBigAsSmall:
                line.jumlahKirim += k * q;
                line.sisa = k * line.jumlahOrder - line.jumlahKirim;
                break;
            case Effect::FirstSame:
                line.jumlahKirim = q;
                line.sisa = line.jumlahOrder - line.jumlahKirim;
                break;
            case Effect::AddBigToSmallOrder:
                line.jumlahKirim += k * q;
                line.sisa = line.jumlahOrder - line.jumlahKirim;
                break;
        }
        // Only the first matching case applies.
        return true;
    }
    // No case matched; the line is left as it was.
    return false;
}

// Scaled only when the remainder is kept in the big unit: a sisa of 2 with a factor of 12 gives
// 24.
double remainderInSmallUnits(const OrderLine& line, const ItemUnits& item) {
    const bool big = isBigUnit(line.satuan3, item.nunit, item.bunit);
    return big ? line.sisa * bigUnitFactor(item.konversi) : line.sisa;
}

// Down payments are summed over every version whose kd_order or no_so is the chain. Less is what
// the "do" invoices of those versions applied. The result is rounded and never below zero.
double unusedAdvance(Database& db, const QString& noSo) {
    const QString chain = salesOrderChainOf(db, noSo);
    const double received =
        db.scalar(QStringLiteral("SELECT COALESCE(SUM(uang_muka2), 0) FROM horjual WHERE kd_order = ? OR no_so = ?"),
                  {chain, chain})
            .toDouble();
    const double used = db.scalar(QStringLiteral("SELECT COALESCE(SUM(uang_muka2), 0) FROM hpenjualan "
                                                 "WHERE tipe = 'do' AND no_so IN "
                                                 "(SELECT no_so FROM horjual WHERE kd_order = ? OR no_so = ?)"),
                                  {chain, chain})
                            .toDouble();
    return std::max(0.0, roundMoney(received - used));
}

// Empty when no order has that number. kdOrder comes from salesOrderChainOf, not from the column
// read here.
std::optional<OrderForDelivery> orderForDelivery(Database& db, const QString& noSo) {
    const QVariantList r = db.firstRow(QStringLiteral("SELECT no_so, kd_order, Status, kode_pelanggan, "
                                                      "nama_pelanggan, keterangan, biaya_kirim FROM horjual "
                                                      "WHERE no_so = ?"),
                                       {noSo.trimmed()});
    if (r.isEmpty()) return std::nullopt;
    OrderForDelivery o;
    o.noSo = r[0].toString();
    o.kdOrder = salesOrderChainOf(db, o.noSo);
    o.status = r[2].toString();
    o.kodePelanggan = r[3].toString();
    o.namaPelanggan = r[4].toString();
    o.keterangan = r[5].toString();
    // The freight earlier deliveries billed is not proposed again.
    const OrderFreight freight = readOrderFreight(db, OrderSide::Sales, o.noSo);
    o.biayaKirimOrder = freight.order;
    o.biayaKirimDitagih = freight.billed;
    o.biayaKirim = freight.left();
    o.advance = unusedAdvance(db, o.noSo);
    o.sales = orderSalesman(db, o.noSo);
    // A line delivered in full is not offered again (it entered the sale at 0).
    for (OrderLine& l : linesOf(db, o.noSo))
        if (l.sisa > 0 && !moneyIsZero(l.sisa)) o.lines.push_back(std::move(l));
    return o;
}

// The refusal names the order, so the pick does not open a sale with no lines.
void checkSomethingToDeliver(const OrderForDelivery& order) {
    if (order.lines.empty())
        refuse(QStringLiteral("Order penjualan %1 tidak punya barang yang masih harus dikirim !").arg(order.noSo));
}

// The salesman comes through the order's customer.
QString orderSalesman(Database& db, const QString& noSo) {
    return db
        .scalar(QStringLiteral("SELECT p.nama_sales FROM horjual h JOIN pelanggan p ON p.kode = h.kode_pelanggan "
                               "WHERE h.no_so = ?"),
                {noSo.trimmed()})
        .toString()
        .trimmed();
}

// A row carrying a line id must match a line of the same order and item, or nothing is found.
// There is no fallback to firstLineOf in that case, because firstLineOf is only used when the row
// carries no id.
SaleOrderQuantityCheck checkSaleOrderQuantity(Database& db, const QString& noSo, qint64 lineId, const QString& kode,
                                              double quantity, const QString& unit) {
    SaleOrderQuantityCheck result;
    std::optional<OrderLine> line;
    if (lineId != 0) {
        line = lineById(db, lineId);
        if (line && (textKey(line->noSo) != textKey(noSo) || textKey(line->kode) != textKey(kode))) line.reset();
    }
    if (!line && lineId == 0) line = firstLineOf(db, noSo.trimmed(), kode);
    const std::optional<ItemUnits> units = unitsOf(db, kode);
    if (!line || !units) return result;
    result.found = true;
    result.lineId = line->id;
    result.sisa = line->sisa;
    result.satuan3 = line->satuan3;
    result.harga = line->harga;
    const bool orderedBig = isBigUnit(line->satuan3, units->nunit, units->bunit);
    // units->konversi already went through bigUnitFactor in unitsOf. For a price of 120 per big
    // unit with a factor of 12: 10 per small unit, and 120 again when the row asks in the big
    // unit.
    const double perSmall = orderedBig ? line->harga / units->konversi : line->harga;
    if (sameText(unit, line->satuan3))
        result.hargaAsked = line->harga;
    else if (isSmallUnit(unit, units->nunit))
        result.hargaAsked = perSmall;
    else if (isBigUnit(unit, units->nunit, units->bunit))
        result.hargaAsked = perSmall * units->konversi;
    // hargaAsked stays empty when the unit asked is none of the item's. The quantity is still
    // converted by smallUnitsPer for the remainder check.
    const double asked = quantity * smallUnitsPer(unit, units->nunit, units->bunit, units->konversi);
    const double left = remainderInSmallUnits(*line, *units);
    // Over the remainder only beyond money tolerance.
    result.exceeded = asked > left && !moneyEquals(asked, left);
    return result;
}

// Short only beyond tolerance, so equal quantities are enough.
bool StockNeed::shortage() const { return wanted > available && !moneyEquals(wanted, available); }

// The grid lines are passed to warehouseNeeds and its results copied back in the order it returns
// them.
std::vector<StockNeed> stockNeeds(Database& db, const std::vector<StockLine>& lines) {
    std::vector<WarehouseNeedLine> asked;
    for (const StockLine& line : lines) asked.push_back({line.kode, line.nama, line.jumlah, line.satuan});
    std::vector<StockNeed> needs;
    for (const WarehouseNeed& need : warehouseNeeds(db, asked))
        needs.push_back({need.kode, need.nama, need.wanted, need.available});
    return needs;
}

QString delivery_message::stockShort(const QString& nama) {
    return QStringLiteral("Jumlah stok ") + nama + QStringLiteral(" di gudang tidak mencukupi");
}

// --- The sale save's steps -----------------------------------------------------

DeliveryPlan checkDeliveryOrder(Database& db, const SaleDocument& doc, double totals) {
    // The order must still exist with status "b" and belong to the sale's customer. The advance
    // must equal what the frame showed. P must lie between 0 and what is still owed.
    DeliveryPlan plan;
    plan.noSo = doc.noSo.trimmed();
    const QVariantList order =
        db.firstRow(QStringLiteral("SELECT no_so, Status, kode_pelanggan FROM horjual WHERE no_so = ?"), {plan.noSo});
    if (order.isEmpty() || !sameText(order[1].toString(), QStringLiteral("b")))
        refuse(QStringLiteral("Order %1 tidak ada lagi dalam daftar order yang belum dikirim !\n"
                              "Pilih ulang order dari daftar order.")
                   .arg(plan.noSo));
    // From here on the order number is spelled as stored.
    plan.noSo = order[0].toString();
    if (textKey(order[2].toString()) != textKey(doc.kodePelanggan))
        refuse(QStringLiteral("Pelanggan %1 bukan pelanggan order %2 (%3) !")
                   .arg(doc.kodePelanggan.trimmed(), plan.noSo, order[2].toString()));
    plan.kdOrder = salesOrderChainOf(db, plan.noSo);
    // A sale of the order counts for a salesman: the one named, else the order's.
    plan.sales = doc.sales.trimmed().isEmpty() ? orderSalesman(db, plan.noSo) : doc.sales;
    plan.totals = totals;
    plan.paid = doc.tjumlah;
    plan.advance = unusedAdvance(db, plan.noSo);
    // The frame shows the advance as it was at the pick: a further down
    // payment or another delivery of the chain since then changes the rest.
    if (!moneyEquals(plan.advance, doc.uangMuka))
        refuse(QStringLiteral("Uang muka order %1 sekarang %2, tidak sama dengan yang tampil (%3).\n"
                              "Pilih ulang order dari daftar order.")
                   .arg(plan.noSo, formatStandard(plan.advance), formatStandard(doc.uangMuka)));
    // With T 1000 and A 300, at most 700 may be paid now. An 800 is refused.
    const double owed = std::max(0.0, roundMoney(totals - plan.advance));
    if (plan.paid < 0 || (plan.paid > owed && !moneyEquals(plan.paid, owed)))
        refuse(QStringLiteral("Sisa tidak boleh negatif !"));
    // Not rounded: the journal's debits must come to exactly the credits the
    // lines make (T), and paid + applied + rest to T.
    const double drawn = std::max(0.0, totals - plan.paid);  // T - P
    // With T 1000, P 200 and A 300, 800 is drawn, of which 300 is applied and 500 rest.
    plan.applied = std::min(drawn, plan.advance);
    plan.rest = drawn - plan.applied;
    if (moneyIsZero(plan.rest)) {
        // With A 799.996 against 800 drawn, the rest of 0.004 is dropped and the full 800 counts
        // as applied.
        plan.applied = drawn;  // an advance short by less than half a sen covers it
        plan.rest = 0;
    }
    // The result is discarded; the account is looked up during the checks whenever the debits will
    // post a line on it.
    if (!moneyIsZero(drawn)) linkedAccount(db, QStringLiteral("umj"), QStringLiteral("Uang Muka Penjualan"));
    return plan;
}

void checkDeliveryLines(Database& db, const SaleDocument& doc, const std::vector<ItemUnits>& units,
                        DeliveryPlan& plan) {
    // Cleared so that lineIds lines up one-to-one with the grid rows.
    plan.lineIds.clear();
    // Rows on the same line build on one copy. Two rows of 6 small units on a line with 10 left
    // leave -2 after the second row, and that row is refused.
    QHash<qint64, Simulated> lines;  // the order lines as this sale leaves them
    for (size_t i = 0; i < doc.lines.size(); ++i) {
        const SaleLine& row = doc.lines[i];
        const QString rowText = QString::number(i + 1);
        std::optional<OrderLine> line;
        if (row.orderLineId != 0) {
            line = lineById(db, row.orderLineId);
            if (line && (textKey(line->noSo) != textKey(plan.noSo) || textKey(line->kode) != textKey(row.kode)))
                line.reset();
        } else {
            line = firstLineOf(db, plan.noSo, row.kode);
        }
        if (!line)
            refuse(QStringLiteral("Barang %1 pada baris %2 tidak ada dalam order %3 !")
                       .arg(row.kode.trimmed(), rowText, plan.noSo));
        plan.lineIds.push_back(line->id);
        // The units of the first row naming a line stay with that line.
        if (!lines.contains(line->id)) lines.insert(line->id, {*line, units[i]});
        Simulated& s = lines[line->id];
        // A zero row keeps its line id but delivers nothing.
        if (quantityIsZero(row.jumlah)) continue;
        const double before = remainderInSmallUnits(s.line, s.units);
        if (!deliverOnLine(s.line, s.units, row.jumlah, row.satuan))
            refuse(
                QStringLiteral("Satuan order %1 untuk barang %2 (%3, %4) tidak sesuai dengan satuan barang "
                               "(%5 atau %6) !")
                    .arg(plan.noSo, row.kode.trimmed(), s.line.satuan1, s.line.satuan2, s.units.nunit, s.units.bunit));
        const double after = remainderInSmallUnits(s.line, s.units);
        // The message shows the remainder before this row, never below zero.
        if (after < 0 && !quantityIsZero(after))
            refuse(delivery_message::OverRemainder + QStringLiteral("\n%1 pada baris %2: sisa pesanan %3 %4.")
                                                         .arg(s.line.nama.isEmpty() ? row.kode.trimmed() : s.line.nama,
                                                              rowText, formatQuantity(std::max(0.0, before)),
                                                              s.units.nunit));
    }
}

// drawn is T - P unrounded, matching what checkDeliveryDebits planned. With an advance the "umj"
// debit comes before the payment; without one it comes after.
void postDeliveryDebits(Database& db, JournalWriter& sales, const DeliveryPlan& plan, const QString& kodePelanggan,
                        const std::function<void()>& paymentLine) {
    const double drawn = plan.totals - plan.paid;
    const bool paid = !moneyIsZero(plan.paid);
    auto umjLine = [&] {
        if (moneyIsZero(drawn)) return;
        const LinkedAccount umj = linkedAccount(db, QStringLiteral("umj"), QStringLiteral("Uang Muka Penjualan"));
        sales.add({umj.perkiraan, umj.deskripsi, drawn, 0});
    };
    // With an advance the down-payment line comes first, without one the
    // payment; both together come to T.
    if (!moneyIsZero(plan.advance)) {
        umjLine();
        if (paid) paymentLine();
    } else {
        if (paid) paymentLine();
        umjLine();
    }
    // The advance ledger row for the order version is updated, or created when none exists,
    // raising debet and sisa by T - P.
    if (moneyIsZero(drawn)) return;  // paid in full now: the ledger is not touched
    // The chain's ledger records the delivery on the newest version's row.
    if (db.execAffected(QStringLiteral("UPDATE jpiutang SET debet = COALESCE(debet, 0) + ?, "
                                       "sisa = COALESCE(debet, 0) + ? - COALESCE(kredit, 0) WHERE no_ref = ?"),
                        {drawn, drawn, plan.noSo}) < 1)
        db.run(QStringLiteral("INSERT INTO jpiutang (no_ref, kode_pelanggan, debet, kredit, sisa) "
                              "VALUES (?, ?, ?, 0, ?)"),
               {plan.noSo, kodePelanggan, drawn, drawn});
}

// The line is read again from the database, so earlier rows already written on the same line are
// counted. at() throws for a row beyond the plan.
void deliverRow(Database& db, const DeliveryPlan& plan, size_t row, const ItemUnits& units, double quantity,
                const QString& unit) {
    if (quantityIsZero(quantity)) return;
    std::optional<OrderLine> line = lineById(db, plan.lineIds.at(row));
    if (!line || !deliverOnLine(*line, units, quantity, unit))
        throw RuleError(QStringLiteral("Baris order untuk baris %1 tidak ditemukan !").arg(QString::number(row + 1)));
    // Writes back every field the unit table can change.
    db.run(QStringLiteral("UPDATE dorjual SET jumlah_kirim = ?, satuan2 = ?, sisa = ?, satuan3 = ?, harga = ? "
                          "WHERE ID = ?"),
           {line->jumlahKirim, line->satuan2, line->sisa, line->satuan3, line->harga, line->id});
}

// A line whose item is unknown counts with its own sisa, unconverted.
QString finishDelivery(Database& db, const SaleDocument& doc, const DeliveryPlan& plan, const QString& saleNomor,
                       const QDate& jatuhTempo, const QString& userId) {
    // The remainder over every line of the order, delivered by this sale or
    // not, in small units.
    double remainder = 0;
    // The status becomes "s" only when every line's remainder is zero within tolerance.
    bool allDelivered = true;
    for (const OrderLine& line : linesOf(db, plan.noSo)) {
        const std::optional<ItemUnits> units = unitsOf(db, line.kode);
        const double left = units ? remainderInSmallUnits(line, *units) : line.sisa;
        if (!quantityIsZero(left)) allDelivered = false;
        remainder += left;
    }
    // A residue within tolerance is stored as 0.
    if (quantityIsZero(remainder)) remainder = 0;
    // With A 300, P 200 and T 400, 100 of the down payment is left.
    const double downPaymentLeft = std::max(0.0, roundMoney(plan.advance + plan.paid - plan.totals));
    if (db.execAffected(
            QStringLiteral("UPDATE horjual SET uang_muka = ?, sisa = ?, Status = ? WHERE no_so = ?"),
            {downPaymentLeft, remainder, allDelivered ? QStringLiteral("s") : QStringLiteral("b"), plan.noSo}) < 1)
        throw RuleError(QStringLiteral("Order %1 tidak ditemukan !").arg(plan.noSo));

    // Empty when the advance and the payment cover the sale.
    if (plan.rest <= 0) return {};
    // What the advance does not cover is owed: a receivable and its journal,
    // taking the rest out of the down-payment account again.
    const QString kodePelanggan = doc.kodePelanggan.trimmed();
    SaleReceivable receivable;
    receivable.kodePelanggan = kodePelanggan;
    receivable.namaPelanggan = doc.namaPelanggan;
    receivable.noRefSale = saleNomor;
    receivable.noRefLine = plan.noSo;
    receivable.sales = plan.sales;
    receivable.tanggal = doc.tanggal;
    receivable.jatuhTempo = jatuhTempo;
    receivable.keterangan = doc.keterangan;
    receivable.amount = plan.rest;
    receivable.userId = userId;
    const QString nomor = simpanpiutang(db, receivable);

    const QVariantList customer =
        db.firstRow(QStringLiteral("SELECT perkiraan, deskripsi FROM pelanggan WHERE kode = ?"), {kodePelanggan});
    // The customer must have a receivable account before the journal is posted.
    if (customer.isEmpty() || customer[0].toString().trimmed().isEmpty())
        throw RuleError(QStringLiteral("Perkiraan piutang pelanggan %1 belum diisi !").arg(kodePelanggan));
    const LinkedAccount umj = linkedAccount(db, QStringLiteral("umj"), QStringLiteral("Uang Muka Penjualan"));
    JournalHeader header;
    header.tanggal = doc.tanggal;
    header.noRef = plan.noSo;
    header.keterangan = doc.keterangan;
    header.jumlah = plan.rest;
    header.userId = userId;
    // Customer debit and "umj" credit, both for the rest, referenced to the order.
    post_journal(db, header,
                 {{customer[0].toString().trimmed(), customer[1].toString(), plan.rest, 0},
                  {umj.perkiraan, umj.deskripsi, 0, plan.rest}});
    return nomor;
}

}  // namespace bx
