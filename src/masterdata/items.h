#pragma once
// Items as the pickers and the entry screens read them: the record handed back
// by the item picker, the picker's list read page by page in name order, the
// price a caller's option chooses and the purchase price split into tax base
// and VAT.
#include <QString>
#include <QVariant>
#include <optional>
#include <vector>

namespace bx {

class Database;

// What the item picker hands back: the item as stored at the moment of the
// pick. `kode` is the code as the list showed it.
struct PickedItem {
    QString kode;
    QString nama;
    QString nunit;  // small unit
    QString bunit;  // big unit
    double konversi = 1;
    double hpp = 0;
    double harga_jual = 0;   // price level 1, small unit ("Hrg Cover")
    double harga_jual1 = 0;  // level 2 ("H1")
    double harga_jual2 = 0;  // level 3 ("H2")
    double harga_beli = 0;
};

// The active item whose code is `code` with the blanks around it removed;
// nullopt when there is none (deleted or made inactive meanwhile).
std::optional<PickedItem> readActiveItem(Database& db, const QString& code);

// The code-length threshold of the item-code boxes: the numeric value of the
// settings row "barcode"; a value that is no whole number counts as 0.
int barcodeThresholdSetting(Database& db);
// The code of the item a typed text names, active or not: the text (blanks
// around it removed) as a code while it is shorter than `threshold`, as a
// barcode from that length on (the first item holding it); nullopt when none.
std::optional<QString> lookUpItemCode(Database& db, const QString& typed, int threshold);
// The rule lookUpItemCode follows: true when the trimmed text is shorter than
// `threshold` (a code), false from that length on (a barcode).
bool typedAsItemCode(const QString& typed, int threshold);

// One row of the item picker's list.
struct ItemRow {
    QString kode;
    QString nama;
    double jumlah_akhir = 0;    // warehouse
    double jumlah_etalase = 0;  // shop window
    double stok_min = 0;
    double total() const { return jumlah_akhir + jumlah_etalase; }
};

// Which items the list shows: every active item, or those whose code or name
// contains a text anywhere (blanks around it removed, matched literally,
// without regard to case). Always ordered by name, then code.
struct ItemQuery {
    enum class By { All, Code, Name };
    By by = By::All;
    QString text;
};

// Where the next page starts: after this name and code.
struct ItemKey {
    QString nama;
    QString kode;
};

// Up to `limit` rows of `query` after `after` (from the first when empty).
// Reads in index order, so a page costs the same at the start and the end of
// a list of 100,000 items.
std::vector<ItemRow> itemPage(Database& db, const ItemQuery& query, const std::optional<ItemKey>& after, int limit);

// The sale frame's price options.
enum class PriceOption { Hpp, HrgCover, H1, H2 };
double itemPrice(const PickedItem& item, PriceOption option);

// A VAT-inclusive price split into its tax base and the VAT it contains at
// `rate` per cent: VAT = price x rate / (100 + rate), DPP = price - VAT.
struct VatSplit {
    double dpp = 0;
    double ppn = 0;
};
VatSplit splitInclusiveVat(double price, double rate);

// The configured purchase VAT rate (settings row "ppnbeli"); a value that is
// no number, or below 0, counts as the default 11.
double purchaseVatRate(Database& db);

// The unit cost of a job's finished item: the real material cost divided by
// the quantity (a quantity of 0 gives the cost itself).
double jobUnitCost(double realMaterialCost, double quantity);

}  // namespace bx
