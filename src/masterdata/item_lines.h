#pragma once
// The item lines of the transfer, assembling, costing and estimate screens:
// what each screen's line grid does differently, and the item a line names
// as these screens read it (afresh at every entry, so an item changed while
// the screen is open is seen as it stands).
#include "masterdata/stock_card.h"

#include <QString>
#include <optional>

namespace bx {

class Database;

enum class ItemGridKind { Produksi, Mutasi, Costing, Estimasi };
// Which price a line takes: the average cost or the selling price. Code
// entry and the unit price at cost; the picker's hand-back writes the
// screen's own price.
enum class LinePrice { Hpp, HargaJual };
// How the stock check counts a line's small units.
enum class StockRounding { Single, Whole };

struct ItemGridSetup {
    ItemGridKind kind = ItemGridKind::Produksi;
    QString pickButton;      // the pick button the item picker shows
    int fixedThreshold = 0;  // the barcode threshold of the look-ups; 0: the setting's
    LinePrice price = LinePrice::Hpp;  // written by the picker's hand-back
    bool barcodeAtEntry = true;  // column 7 written when the code is taken (else by the unit's pricing)
    bool stockCheck = true;      // Enter on the unit checks the line against the stock
    StockRounding rounding = StockRounding::Single;
    bool closesAtUnit = false;  // Enter on the unit closes the line (no price box visit)
    bool priceEditable = true;
    bool quantityTotal = false;   // a quantity total beside the document total
    QString barcodeHeading;       // column 7's heading
    int barcodeWidth = 0;         // column 7's width in pixels
    bool numberedAtLoad = false;  // rows numbered and shaded when the screen opens
};
ItemGridSetup itemGridSetup(ItemGridKind kind);

// An item as a line takes it.
struct LineItem {
    QString kode, nama, nunit, bunit, status, barcode;
    double konversi = 1;
    double hpp = 0;
    double hargaJual = 0;
    double jumlahAkhir = 0;    // warehouse
    double jumlahEtalase = 0;  // shop window
    bool active() const;
};

// The item a typed code or barcode names (the threshold rule of the item
// look-up), active or not; nullopt when none.
std::optional<LineItem> lookUpLineItem(Database& db, const QString& typed, int threshold);

// The price of one unit of `unit`: the small-unit price, or konversi times it
// for the big unit; nullopt for a unit the item does not have.
std::optional<double> lineItemPrice(const LineItem& item, const QString& unit, LinePrice price);

// The small units a line of `quantity` in `unit` takes out, counted as the
// screen counts them (single precision, or the nearest whole number with
// halves to the even one); nullopt for a unit the item does not have.
std::optional<double> askedQuantity(const LineItem& item, double quantity, const QString& unit, StockRounding rounding);

// Whether the line fits the stock on hand at `place` of the item as stored now.
bool lineStockFits(const LineItem& item, double quantity, const QString& unit, StockPlace place,
                   StockRounding rounding);

}  // namespace bx
