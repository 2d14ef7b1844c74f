#pragma once
// What the purchase screen computes while lines are typed, kept apart from
// the screen so it can be checked on its own: the item a typed code or
// barcode finds, the price of a unit, a cascading discount, a price from a
// typed line total, the split of a line into tax base and VAT, and the
// totals of the purchase, order and return frames.
//
// Amounts are double precision throughout and every amount the screen shows
// is rounded to whole sen before it is used again: the value shown with two
// decimals is the value used.
#include "purchases/purchase_save.h"

#include <QString>
#include <optional>
#include <vector>

namespace bx {

class Database;

// The settings the purchase screen reads when it opens (and, for the VAT
// split, again for every line).
struct PurchaseSettings {
    int barcodeThreshold = 0;     // "barcode": from this trimmed length a code is a barcode
    bool inclusiveVat = false;    // "includeppnbeli" other than "n": prices include VAT
    double lineVatRate = 11;      // "ppnbeli"
    QString freightCaption;       // "p1"
    QString freightRate = "0";    // "p2", as stored
    QString vatCaption;           // "p5"
    QString vatRate = "0";        // "p6", as stored
    bool multiWarehouse = false;  // "gudang" is "y"
};
PurchaseSettings readPurchaseSettings(Database& db);

// The leading number of a setting's text ("13" -> 13, "12abc" -> 12,
// "abc" or empty -> 0).
int leadingNumber(const QString& text);

// A typed code is looked up as a barcode when its trimmed length reaches the
// threshold (a threshold of 0 makes every code a barcode).
bool looksUpAsBarcode(const QString& typed, int threshold);

// An item as the line entry reads it.
struct PurchaseItem {
    QString kode;
    QString nama;
    QString nunit;
    QString bunit;
    double konversi = 1;
    double harga_beli = 0;
    bool active = true;
    bool taxable = false;  // `ppn` "y"
};

// The item a typed code finds: by `kode` below the threshold, by barcode
// from it. Inactive items are found too (the caller decides).
std::optional<PurchaseItem> findPurchaseItem(Database& db, const QString& typed, int threshold);
// The item whose code is `kode` (trimmed), active or not.
std::optional<PurchaseItem> readPurchaseItem(Database& db, const QString& kode);

// The price of one `unit` of the item: `harga_beli` for the small unit,
// `konversi` x `harga_beli` for the big one; any other unit keeps `current`.
double unitPrice(const PurchaseItem& item, const QString& unit, double current);

// One step of a cascading discount: price less `percent` of it, in sen.
double discountedPrice(double price, double percent);
// Why a step of `percent` is refused (one above 100 would make the price
// negative), or an empty text when it is taken.
QString discountRefusal(double percent);

// The price that a typed line total gives at `quantity`, in sen; none for a
// quantity of 0 (a total cannot be spread over nothing).
std::optional<double> priceFromLineTotal(double lineTotal, double quantity);

// A line's total: quantity x price, in sen.
double lineTotal(double quantity, double price);

// A line's tax base and VAT. Without the inclusive mode, or for an item that
// is not taxable, the tax base is the line total and the VAT 0; otherwise the
// VAT inside the total is total x rate / (100 + rate) and the tax base the rest.
struct PurchaseLineSplit {
    double dpp = 0;
    double ppn = 0;
};
PurchaseLineSplit splitPurchaseLine(double total, bool inclusive, bool taxable, double rate);

// One line of a frame as the grid holds it, read as numbers.
struct PurchaseEntryLine {
    QString kode;
    QString nama;
    double jumlah = 0;
    QString satuan;
    double harga = 0;
    double total = 0;
    double dpp = 0;
    double ppn = 0;
};

// The amounts below the purchase grid.
struct PurchaseTotals {
    double subtotal = 0;  // txttotal
    double freight = 0;   // txtbiaya
    double vat = 0;       // txtppn
    double totals = 0;    // totals
    double advance = 0;   // txtuangmuka
    double paid = 0;      // tjumlah
    double rest = 0;      // txtsisa
};

// The totals after the lines changed. The subtotal is the sum of the line
// totals (of the tax bases in the inclusive mode). When it differs from the
// one shown, the freight and VAT are set anew from their rates (so a typed
// freight or VAT lasts until the subtotal next changes); in the inclusive mode
// the VAT is then the sum of the lines' VAT. Grand total and rest follow.
PurchaseTotals recomputePurchaseTotals(const std::vector<PurchaseEntryLine>& lines, bool inclusive, double freightRate,
                                       double vatRate, const PurchaseTotals& shown);
// The totals of a purchase taking an order's goods: the subtotal is the sum
// of the lines' tax bases, the freight is `freight` (the order's, for what
// the lines receive) and the VAT stays what its box holds; grand total and
// rest follow.
PurchaseTotals recomputeOrderPurchaseTotals(const std::vector<PurchaseEntryLine>& lines, double freight,
                                            const PurchaseTotals& shown);
// A typed freight, VAT or amount paid: grand total and rest from the boxes.
PurchaseTotals retotal(PurchaseTotals shown);

// The order frame: grand total = subtotal + freight, rest = total - down payment.
struct PurchaseOrderTotals {
    double subtotal = 0;
    double freight = 0;
    double totals = 0;
    double downPayment = 0;
    double rest = 0;
};
PurchaseOrderTotals recomputeOrderTotals(double subtotal, double freight, double downPayment);

// The return frame: grand total = subtotal + freight + VAT, rest = total - refund.
struct PurchaseReturnTotals {
    double subtotal = 0;
    double freight = 0;
    double vat = 0;
    double totals = 0;
    double refund = 0;
    double rest = 0;
};
PurchaseReturnTotals recomputeReturnTotals(double subtotal, double freight, double vat, double refund);
// A refund above the return's total leaves a negative rest: refused.
bool refundRefused(const PurchaseReturnTotals& totals);

// The sum of the lines' totals (the order and return subtotal).
double sumOfLineTotals(const std::vector<PurchaseEntryLine>& lines);

// Lines taken over from another warehouse: they keep their quantities, units
// and prices; the tax base and VAT follow the split of the current mode
// (`taxable` says per line whether its item is taxable).
std::vector<PurchaseEntryLine> takeTransferLines(std::vector<PurchaseEntryLine> lines, bool inclusive, double rate,
                                                 const std::vector<bool>& taxable);

// "PT" for a direct purchase and one from an order, "PA" for an adjustment
// (both counted by the user's PT counter).
QString purchasePrefix(PurchaseKind kind);

// The message that refuses a BG payment of a frame, empty when the BG may be
// chosen: the purchase and order frames need an amount paid now, the return
// frame a subtotal.
enum class PurchaseFrame { Purchase, Order, Return };
QString bgRefusal(PurchaseFrame frame, double amount);

}  // namespace bx
