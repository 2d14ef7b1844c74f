#pragma once
// What the sale frame computes for its lines and totals, without the screen:
// the item behind a typed code or barcode, the unit price by price level and
// unit, the cost a price is checked against, the discount chain, the goods
// total, freight, VAT, grand total and rest, and the merge of equal lines.
//
// Amounts are double precision; every intermediate result is rounded to the
// two decimals the boxes show, as the screen formats each step again.
#include "masterdata/items.h"

#include <QString>
#include <optional>
#include <vector>

namespace bx {

class Database;

// An item as a sale line needs it, read from `barang` at the moment of entry
// (never from a copy taken when the screen opened: a price changed or an item
// made inactive on another workstation is seen at once).
struct SaleItem {
    QString kode;
    QString nama;
    QString barcode;
    QString status;  // "Aktif" or "Tidak Aktif"
    QString nunit;   // small unit
    QString bunit;   // big unit
    double konversi = 1;
    double hpp = 0;  // cost per small unit
    double harga_beli = 0;
    double harga_jual = 0;
    double harga_jual1 = 0;
    double harga_jual2 = 0;
    double harga_jualBig = 0;
    double harga_jualBig2 = 0;
    double harga_jualBig3 = 0;
    double jumlah_akhir = 0;  // warehouse quantity, small units
    bool active() const;
};

// The item of this code (blanks around it removed, any case), active or not.
std::optional<SaleItem> readSaleItem(Database& db, const QString& code);

// The code-length threshold of the item-code box: the numeric value of the
// settings row "barcode"; a value that is no whole number counts as 0.
int barcodeThreshold(Database& db);
// Whether a typed text is looked up as an item code (shorter than the
// threshold) or as a barcode.
bool lookUpAsCode(const QString& typed, int threshold);
// The item a typed code or barcode names (active or not), nullopt when none.
std::optional<SaleItem> lookUpSaleItem(Database& db, const QString& typed, int threshold);

// The unit price of a line at a price level: the level's small-unit price
// for the small unit, its big-unit price for the big unit; nullopt for a unit
// the item does not have.
std::optional<double> unitPrice(const SaleItem& item, PriceOption level, const QString& unit);
// The cost of one unit: `hpp` for the small unit, konversi x `hpp` for the
// big unit; nullopt for a unit the item does not have.
std::optional<double> unitCost(const SaleItem& item, const QString& unit);
// A price below the cost of its unit (equal is not below).
bool belowCost(const SaleItem& item, const QString& unit, double price);
// A quantity in the line's unit as small units.
double smallUnits(const SaleItem& item, const QString& unit, double quantity);

// One percentage of the discount chain applied to the price left by the
// previous ones: the new price (two decimals) and the chain "10:5".
struct DiscountStep {
    double price = 0;
    QString chain;
};
DiscountStep applyDiscount(double price, const QString& chain, double percent, const QString& percentText);

// The amounts below the grid. `biaya` (freight) and `ppn` (VAT) are
// amounts: proposed from their percentages while the clerk has typed none,
// and kept as typed once he has, whatever the lines do afterwards.
struct SaleTotals {
    double total = 0;         // txttotal: sum of the line totals
    double biaya = 0;         // txtbiaya
    double ppn = 0;           // TxtPPn
    bool biayaTyped = false;  // the freight is the clerk's (or the order's), not the proposal
    bool ppnTyped = false;    // the VAT is the clerk's, not the proposal
    // The goods total a charge was typed by hand against (none: proposed by
    // its rate, or the order's freight), so that a typed charge the goods
    // have since moved away from its rate is seen (chargeOffRate).
    std::optional<double> biayaTypedOn;
    std::optional<double> ppnTypedOn;
    double totals = 0;    // grand total
    double uangMuka = 0;  // txtuangmuka: down payment received on the order
    double bayar = 0;     // tjumlah: paid now
    double sisa = 0;      // txtsisa: the rest that becomes a receivable
};

// The goods total from the line totals.
double goodsTotal(const std::vector<double>& lineTotals);
// The goods total changed: VAT and freight not typed by the clerk are
// proposed from their percentages (a percentage that is no number leaves its
// amount as it was), then the grand total and the rest.
void setGoodsTotal(SaleTotals& t, double goods, std::optional<double> vatPercent, std::optional<double> freightPercent);
// Freight or VAT typed by hand (an amount, 0 included): it stands until it is
// typed again, whatever the lines do; grand total and rest follow.
void setFreight(SaleTotals& t, double biaya);
void setVat(SaleTotals& t, double ppn);
// The freight or VAT box emptied: the charge is the proposal from its
// percentage again (0 without one), and follows the goods from now on.
void proposeFreight(SaleTotals& t, std::optional<double> freightPercent);
void proposeVat(SaleTotals& t, std::optional<double> vatPercent);
// Grand total and rest from the parts.
void recompute(SaleTotals& t);
// The rate's figure of a charge typed by hand against the goods total
// `typedOn` that no longer matches its rate now that the goods are `goods`;
// nullopt when the charge was not typed by hand, the goods are as they were
// when it was typed, it has no rate (none, or 0), or it matches the rate's
// figure.
std::optional<double> chargeOffRate(double charge, std::optional<double> typedOn, double goods,
                                    std::optional<double> percent);
// The message refusing a payment above what is still owed (grand total less
// the down payment), empty when the payment is accepted.
QString paymentRefusal(const SaleTotals& t, double bayar);

// A line of the sale grid, columns 1 to 8.
struct SaleGridLine {
    QString kode;
    QString nama;
    double jumlah = 0;
    QString satuan;
    double harga = 0;  // net unit price
    double total = 0;
    QString disc;          // the discount chain
    double hargaAsli = 0;  // price before discounts
};

// The price a line's discounts were taken from, as the line stands: its
// "Harga Awal" while its chain holds a discount, else its own price (a line
// without discounts is sold at the price it shows, whatever price of another
// unit it was once given). The save stores it, the invoice prints it and the
// tax export writes it.
double priceBeforeDiscounts(const QString& disc, double harga, double hargaAsli);

// Equal lines merged into one: only lines of the same item, unit, net price,
// discount chain and price before discounts merge (quantities and totals add
// up), each in the place of its first line. The goods total never changes.
std::vector<SaleGridLine> mergeLines(const std::vector<SaleGridLine>& lines);
// The message of the merge on an empty grid.
QString nothingToMergeText();

}  // namespace bx
