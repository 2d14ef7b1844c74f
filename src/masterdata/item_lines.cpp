/*
 * Configures the line grid of each of four screens and reads, prices and stock-checks the item a
 * line names. itemGridSetup starts from the ItemGridSetup defaults and overrides only what each
 * kind changes. lookUpLineItem turns typed text into a code through lookUpItemCode, then reads
 * that item's barang row afresh. lineItemPrice and askedQuantity both go through unitFactor, so a
 * unit the item does not have, or a big unit with no konversi above 0, gives nullopt;
 * lineStockFits builds on askedQuantity.
 */
#include "masterdata/item_lines.h"

#include "core/database.h"
#include "masterdata/item_units.h"
#include "masterdata/items.h"
#include "platform/values.h"

#include <cmath>

namespace bx {

// Any field a case does not set keeps the struct's default: Costing fixes the threshold at 13,
// rounds to whole units and closes at the unit, while Produksi keeps the Hpp price and Single
// rounding.
ItemGridSetup itemGridSetup(ItemGridKind kind) {
    ItemGridSetup s;
    s.kind = kind;
    switch (kind) {
        case ItemGridKind::Produksi:
            s.pickButton = QStringLiteral("cmdproduksi");
            s.barcodeAtEntry = false;
            s.quantityTotal = true;
            break;
        case ItemGridKind::Mutasi:
            s.pickButton = QStringLiteral("cmdMutasi");
            s.price = LinePrice::HargaJual;
            s.rounding = StockRounding::Whole;
            s.barcodeHeading = QStringLiteral("Barcode");
            s.numberedAtLoad = true;
            break;
        case ItemGridKind::Costing:
            s.pickButton = QStringLiteral("cmdCosting");
            s.fixedThreshold = 13;
            s.rounding = StockRounding::Whole;
            s.closesAtUnit = true;
            s.priceEditable = false;
            s.barcodeHeading = QStringLiteral("Barcode");
            s.barcodeWidth = 80;
            break;
        case ItemGridKind::Estimasi:
            s.pickButton = QStringLiteral("cmd_estimasi");
            s.price = LinePrice::HargaJual;
            s.stockCheck = false;
            s.barcodeHeading = QStringLiteral("Barcode");
            s.numberedAtLoad = true;
            break;
    }
    return s;
}

// Compared through sameText, so any status that does not read as that text, an empty one included,
// counts as active.
bool LineItem::active() const { return !sameText(status, QStringLiteral("Tidak Aktif")); }

std::optional<LineItem> lookUpLineItem(Database& db, const QString& typed, int threshold) {
    // The typed text is resolved to a code under the threshold rule first; the row is then read by
    // that exact code, so an item removed between the two steps gives nullopt.
    const std::optional<QString> kode = lookUpItemCode(db, typed, threshold);
    if (!kode) return std::nullopt;
    const QVariantList row = db.firstRow(
        QStringLiteral("SELECT kode, nama, nunit, bunit, Status, BARCODE, konversi, hpp, harga_jual, jumlah_akhir, "
                       "jumlah_etalase FROM barang WHERE kode = ?"),
        {*kode});
    if (row.isEmpty()) return std::nullopt;
    LineItem item;
    // Columns are read by position, so this order must follow the SELECT list above.
    item.kode = row[0].toString();
    item.nama = row[1].toString();
    item.nunit = row[2].toString();
    item.bunit = row[3].toString();
    item.status = row[4].toString();
    item.barcode = row[5].toString();
    item.konversi = row[6].toDouble();
    item.hpp = row[7].toDouble();
    item.hargaJual = row[8].toDouble();
    item.jumlahAkhir = row[9].toDouble();
    item.jumlahEtalase = row[10].toDouble();
    return item;
}

std::optional<double> lineItemPrice(const LineItem& item, const QString& unit, LinePrice price) {
    // Hpp picks the average cost and any other LinePrice the selling price; e.g. hargaJual 1500 in
    // a big unit with konversi 12 gives 18000.
    const double small = price == LinePrice::Hpp ? item.hpp : item.hargaJual;
    const std::optional<double> factor = unitFactor(unit, item.nunit, item.bunit, item.konversi);
    if (!factor) return std::nullopt;
    return small * *factor;
}

std::optional<double> askedQuantity(const LineItem& item, double quantity, const QString& unit,
                                    StockRounding rounding) {
    const std::optional<double> factor = unitFactor(unit, item.nunit, item.bunit, item.konversi);
    if (!factor) return std::nullopt;
    const double small = quantity * *factor;
    // Single goes through float to count as single precision does, so 0.1 becomes
    // 0.100000001490116...; Whole uses nearbyint, which under the default rounding mode takes
    // halves to the even number: 2.5 to 2, 3.5 to 4.
    return rounding == StockRounding::Single ? double(float(small)) : std::nearbyint(small);
}

bool lineStockFits(const LineItem& item, double quantity, const QString& unit, StockPlace place,
                   StockRounding rounding) {
    const std::optional<double> asked = askedQuantity(item, quantity, unit, rounding);
    if (!asked) return true;  // a unit the item does not have is the unit's refusal
    // Only the stored quantity of the chosen place counts; e.g. 2 cartons of 12 ask 24, which fit
    // a jumlahAkhir of 24 but not one of 23.
    return *asked <= (place == StockPlace::Warehouse ? item.jumlahAkhir : item.jumlahEtalase);
}

}  // namespace bx
