/*
 * Reads sale items and does the arithmetic of a sale's lines and totals. It picks a unit price or
 * cost by unit, applies discount chains, merges equal lines and keeps SaleTotals consistent. Every
 * setter on SaleTotals ends with recompute, so the grand total and the remainder always follow the
 * latest change. The typed flags and the goods totals recorded at typing keep clerk-entered
 * freight and VAT from being overwritten by a rate, and let chargeOffRate tell when goods have
 * changed since then.
 */
#include "sales/sale_lines.h"

#include "core/database.h"
#include "core/settings.h"
#include "masterdata/item_units.h"
#include "masterdata/items.h"
#include "platform/format.h"

#include <algorithm>

namespace bx {
namespace {

// The column order must match the indexes in itemFrom. The trailing space lets a WHERE clause be
// appended directly.
const QString kItemColumns = QStringLiteral(
    "SELECT kode, nama, BARCODE, Status, nunit, bunit, konversi, hpp, harga_beli, harga_jual, harga_jual1, "
    "harga_jual2, harga_jualBig, harga_jualBig2, harga_jualBig3, jumlah_akhir FROM barang ");

// An empty row means no item, so the result is nullopt.
std::optional<SaleItem> itemFrom(const QVariantList& row) {
    if (row.isEmpty()) return std::nullopt;
    SaleItem item;
    item.kode = row[0].toString();
    item.nama = row[1].toString();
    item.barcode = row[2].toString();
    item.status = row[3].toString();
    item.nunit = row[4].toString();
    item.bunit = row[5].toString();
    item.konversi = row[6].toDouble();
    item.hpp = row[7].toDouble();
    item.harga_beli = row[8].toDouble();
    item.harga_jual = row[9].toDouble();
    item.harga_jual1 = row[10].toDouble();
    item.harga_jual2 = row[11].toDouble();
    item.harga_jualBig = row[12].toDouble();
    item.harga_jualBig2 = row[13].toDouble();
    item.harga_jualBig3 = row[14].toDouble();
    item.jumlah_akhir = row[15].toDouble();
    return item;
}

// Units are compared trimmed and without regard to case.
bool sameUnit(const QString& a, const QString& b) { return a.trimmed().compare(b.trimmed(), Qt::CaseInsensitive) == 0; }

}  // namespace

// Only a status of "Tidak Aktif", trimmed and in any case, is inactive. An empty status counts as
// active.
bool SaleItem::active() const {
    return status.trimmed().compare(QLatin1String("Tidak Aktif"), Qt::CaseInsensitive) != 0;
}

std::optional<SaleItem> readSaleItem(Database& db, const QString& code) {
    const QString trimmed = code.trimmed();
    // A blank code returns nullopt without querying.
    if (trimmed.isEmpty()) return std::nullopt;
    return itemFrom(db.firstRow(kItemColumns + QStringLiteral("WHERE kode = ?"), {trimmed}));
}

int barcodeThreshold(Database& db) { return barcodeThresholdSetting(db); }

// Input shorter than the threshold is read as an item code. With a threshold of 8, "ABC" (length
// 3) is a code.
bool lookUpAsCode(const QString& typed, int threshold) { return typed.trimmed().size() < threshold; }

std::optional<SaleItem> lookUpSaleItem(Database& db, const QString& typed, int threshold) {
    const std::optional<QString> kode = lookUpItemCode(db, typed, threshold);
    if (!kode) return std::nullopt;
    return readSaleItem(db, *kode);
}

// The small unit is checked first, so a unit that matches both uses the small-unit prices. A unit
// that is neither gives nullopt.
std::optional<double> unitPrice(const SaleItem& item, PriceOption level, const QString& unit) {
    if (isSmallUnit(unit, item.nunit)) {
        switch (level) {
            case PriceOption::Hpp: return item.hpp;
            case PriceOption::HrgCover: return item.harga_jual;
            case PriceOption::H1: return item.harga_jual1;
            case PriceOption::H2: return item.harga_jual2;
        }
    }
    if (isBigUnit(unit, item.nunit, item.bunit)) {
        switch (level) {
            case PriceOption::Hpp: {
                // The cost of a big unit is the small-unit hpp scaled by the unit's factor. The
                // selling prices use their own stored big-unit fields.
                const std::optional<double> factor = unitFactor(unit, item.nunit, item.bunit, item.konversi);
                return factor ? std::optional<double>(*factor * item.hpp) : std::nullopt;
            }
            case PriceOption::HrgCover: return item.harga_jualBig;
            case PriceOption::H1: return item.harga_jualBig2;
            case PriceOption::H2: return item.harga_jualBig3;
        }
    }
    return std::nullopt;
}

// nullopt when unitFactor does not recognise the unit.
std::optional<double> unitCost(const SaleItem& item, const QString& unit) {
    const std::optional<double> factor = unitFactor(unit, item.nunit, item.bunit, item.konversi);
    if (!factor) return std::nullopt;
    return *factor * item.hpp;
}

// True only when the price is below cost by more than the money tolerance. An unknown cost never
// counts as below cost.
bool belowCost(const SaleItem& item, const QString& unit, double price) {
    const auto cost = unitCost(item, unit);
    return cost && !moneyEquals(price, *cost) && price < *cost;
}

double smallUnits(const SaleItem& item, const QString& unit, double quantity) {
    return quantity * smallUnitsPer(unit, item.nunit, item.bunit, item.konversi);
}

// Each step applies to the price already discounted, so the steps compound. Starting at 100,000,
// "5" gives 95,000, then "10" gives 85,500 with the chain "5:10".
DiscountStep applyDiscount(double price, const QString& chain, double percent, const QString& percentText) {
    DiscountStep step;
    step.price = roundMoney(price - price * (percent / 100.0));
    const QString text = percentText.trimmed();
    step.chain = chain.isEmpty() ? text : chain + QLatin1Char(':') + text;
    return step;
}

double goodsTotal(const std::vector<double>& lineTotals) {
    double sum = 0;
    for (double v : lineTotals) sum += v;
    return roundMoney(sum);
}

void recompute(SaleTotals& t) {
    // For example, goods 1,000,000 plus freight 50,000 plus VAT 110,000 gives a total of
    // 1,160,000.
    t.totals = roundMoney(t.total + t.biaya + t.ppn);
    // An order's advance above this delivery covers it whole: nothing is
    // owed, and the advance left stays on the order.
    t.sisa = roundMoney(std::max(0.0, t.totals - t.uangMuka) - t.bayar);
}

// A rate only replaces freight or VAT that the clerk has not typed. An absent rate leaves the
// current value.
void setGoodsTotal(SaleTotals& t, double goods, std::optional<double> vatPercent,
                   std::optional<double> freightPercent) {
    t.total = roundMoney(goods);
    if (vatPercent && !t.ppnTyped) t.ppn = roundMoney(t.total * *vatPercent / 100.0);
    if (freightPercent && !t.biayaTyped) t.biaya = roundMoney(t.total * *freightPercent / 100.0);
    recompute(t);
}

// Suppose 50,000 was typed on goods of 1,000,000, and the goods are now 1,200,000 with a 5% rate.
// byRate is 60,000, which differs from 50,000, so 60,000 is offered.
std::optional<double> chargeOffRate(double charge, std::optional<double> typedOn, double goods,
                                    std::optional<double> percent) {
    // A rate of 0 is no rate: the charge is the clerk's alone.
    if (!typedOn || !percent || *percent == 0 || moneyEquals(*typedOn, goods)) return std::nullopt;
    const double byRate = roundMoney(goods * *percent / 100.0);
    if (moneyEquals(charge, byRate)) return std::nullopt;
    return byRate;
}

// Records the goods total at typing time, which chargeOffRate later compares with the current
// goods.
void setFreight(SaleTotals& t, double biaya) {
    t.biaya = roundMoney(biaya);
    t.biayaTyped = true;
    t.biayaTypedOn = t.total;
    recompute(t);
}

void setVat(SaleTotals& t, double ppn) {
    t.ppn = roundMoney(ppn);
    t.ppnTyped = true;
    t.ppnTypedOn = t.total;
    recompute(t);
}

// Clears the typed state, so later goods changes follow the rate again. An absent rate proposes 0.
void proposeFreight(SaleTotals& t, std::optional<double> freightPercent) {
    t.biayaTyped = false;
    t.biayaTypedOn.reset();
    t.biaya = roundMoney(t.total * freightPercent.value_or(0) / 100.0);
    recompute(t);
}

void proposeVat(SaleTotals& t, std::optional<double> vatPercent) {
    t.ppnTyped = false;
    t.ppnTypedOn.reset();
    t.ppn = roundMoney(t.total * vatPercent.value_or(0) / 100.0);
    recompute(t);
}

// What is owed never goes below 0 after the down payment. With a total of 1,160,000 and a down
// payment of 200,000, 960,000 is owed, so a payment of 1,000,000 is refused. A payment equal to
// the amount owed within the tolerance is accepted.
QString paymentRefusal(const SaleTotals& t, double bayar) {
    const double owed = roundMoney(std::max(0.0, t.totals - t.uangMuka));
    if (!moneyEquals(bayar, owed) && bayar > owed) return QStringLiteral("Sisa tidak boleh negatif !");
    return {};
}

// Lines merge when code (trimmed, any case), unit, price, exact disc text and hargaAsli all match.
// The first line's position and other fields are kept. Quantities are summed as they are, and
// totals are summed and rounded.
std::vector<SaleGridLine> mergeLines(const std::vector<SaleGridLine>& lines) {
    std::vector<SaleGridLine> merged;
    for (const SaleGridLine& line : lines) {
        auto same = [&line](const SaleGridLine& m) {
            return m.kode.trimmed().compare(line.kode.trimmed(), Qt::CaseInsensitive) == 0 &&
                   sameUnit(m.satuan, line.satuan) && moneyEquals(m.harga, line.harga) && m.disc == line.disc &&
                   moneyEquals(m.hargaAsli, line.hargaAsli);
        };
        auto it = std::find_if(merged.begin(), merged.end(), same);
        if (it == merged.end()) {
            merged.push_back(line);
        } else {
            it->jumlah += line.jumlah;
            it->total = roundMoney(it->total + line.total);
        }
    }
    return merged;
}

// Any rate in the chain that is not zero makes hargaAsli the price before discounts. "0:0" or an
// empty chain gives harga, while "10" gives hargaAsli.
double priceBeforeDiscounts(const QString& disc, double harga, double hargaAsli) {
    for (const QString& part : disc.split(QLatin1Char(':'))) {
        QString rate = part.trimmed();
        if (rate.endsWith(QLatin1Char('%'))) rate.chop(1);
        if (!rate.isEmpty() && !moneyIsZero(parseTypedOr(rate, 1))) return hargaAsli;
    }
    return harga;
}

QString nothingToMergeText() { return QStringLiteral(" Tidak ada data yang di refresh .... "); }

}  // namespace bx
