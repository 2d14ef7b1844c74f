#pragma once
// Keeping items: the item list's fills, filters and searches, deleting an
// item, the new-item save, the correction, the shop-window data, the hand
// override of the purchase price and average cost, inactive items and the
// selling prices. Every save runs in one unit of work; the correction, the
// shop-window update and the cost override also take the save lock. Stock
// changes made by hand move the item by the change typed, applied to the
// stock as stored inside the save (a sale saved meanwhile is kept), and write
// their stock-card row from that stored stock.
#include "ledger/account_list.h"
#include "platform/report_data.h"
#include "platform/report_layout.h"
#include "platform/xlsx_export.h"

#include <QString>
#include <functional>
#include <optional>
#include <vector>

namespace bx {

class Database;

// ---------------------------------------------------------------- the list

// One row of the item list.
struct ItemListRow {
    QString kode;
    QString nama;
    double jumlah_akhir = 0;    // warehouse
    double jumlah_etalase = 0;  // shop window
    QString nunit;
    double harga_jual = 0;  // level 1, small unit
    // Not shown; the spreadsheet export carries them.
    double hpp = 0;
    double harga_beli = 0;
    QString barcode;
};

// Which active items the list shows. Every filter lists active items only,
// in code order.
struct ItemFilter {
    enum class Kind { All, Account, Remark, Department };
    Kind kind = Kind::All;
    QString value;     // Account: the account name; Remark: the remark's value
    int remark = 1;    // Remark: 1, 2 or 3 (`keterangan1`..`keterangan3`)
    QString deptCode;  // Department: the department's code
};
std::vector<ItemListRow> listItems(Database& db, const ItemFilter& filter);

// The search: by code (a text of 13 characters or more is taken for a
// barcode) or by name; the text (blanks around it removed) is found anywhere
// in the field, literally, without regard to case.
enum class ItemSearchBy { Code, Name };
std::vector<ItemListRow> searchItems(Database& db, ItemSearchBy by, const QString& text);

// What the list shows: the rows of a filter, or those of a search.
struct ItemListing {
    ItemFilter filter;
    std::optional<ItemSearchBy> search;  // set: the search for `text`, the filter aside
    QString text;
};
// How many rows the listing has (the count box).
int countItems(Database& db, const ItemListing& listing);
// Up to `limit` rows of the listing in code order: those after the code
// `afterKode` when it is given (read on from the last row shown, a range read
// in the index), else from the row at `offset` (0-based).
std::vector<ItemListRow> itemListPage(Database& db, const ItemListing& listing, const std::optional<QString>& afterKode,
                                      int offset, int limit);
// The length from which the code search looks at barcodes.
constexpr int kBarcodeSearchLength = 13;

// Rows of a list of `rowCount` items shaded for reading: the even rows below
// the last one, up to row 498 (rows counted from 1).
std::vector<int> shadedRows(int rowCount);

// Codes met again right after themselves when every item (active or not) is
// read in code order, compared exactly: one entry per repeated row.
QStringList repeatedItemCodes(Database& db);

// The account names the "Perkiraan " filter offers (over all items).
QStringList itemAccountNames(Database& db);
// The values remark 1, 2 or 3 holds over all items, each once, in order.
QStringList itemRemarkValues(Database& db, int remark);

// The group and department code of an item without a group or department.
inline constexpr char kNoGroupCode[] = "999";

struct ItemGroup {
    QString code;
    QString name;
};
// Every item group, in code order.
std::vector<ItemGroup> itemGroups(Database& db);
// The departments of one group (code and name), in code order.
std::vector<ItemGroup> groupDepartments(Database& db, const QString& groupCode);

// The listed rows as the spreadsheet "DAFTAR BARANG": code (as text), name,
// quantities, unit, selling price, then the item's cost, last purchase price
// and barcode as the list read them. Without the right to see costs (`withCosts` false)
// the "HPP" and "HARGA BELI" columns are left out.
SheetExport itemListSheet(const std::vector<ItemListRow>& rows, bool shopWindow, bool withCosts);

// The printed list, layout `barang` "Laporan Daftar Barang": the company's
// name, the filter line, and per listed row its number, code, name, quantity,
// unit, shop-window quantity (shop-window layout only) and selling price. The
// rows are built in memory from the rows listed, so two prints never share
// working rows.
report::Layout itemListLayout(bool shopWindow, const QString& companyName, const QString& filterText);
report::RowSet itemListReportRows(const std::vector<ItemListRow>& rows);

// ------------------------------------------------------------ one item

// The item record as the edit screens load it.
struct ItemRecord {
    QString kode, nama, barcode, status;
    QString nunit, bunit;
    double konversi = 1;
    double jumlah_akhir = 0, jumlah_etalase = 0, stok_min = 0;
    double hpp = 0, harga_beli = 0;
    double harga_jual = 0, harga_jual1 = 0, harga_jual2 = 0;
    double harga_jualBig = 0, harga_jualBig2 = 0, harga_jualBig3 = 0;
    double discount = 0;
    QString ppn;
    QString perkiraan_barang, deskripsi_barang;
    QString perkiraan_pendapatan, deskripsi_pendapatan;
    QString perkiraan_hpp, deskripsi_hpp;
    QString kd_group, kd_dept;
    QString keterangan1, keterangan2, keterangan3;
    bool active() const { return status.compare(QLatin1String("Aktif"), Qt::CaseInsensitive) == 0; }
};
// The item of `kode` (blanks around it removed), active or not.
std::optional<ItemRecord> readItemRecord(Database& db, const QString& kode);

// Deletes the item after the three guards (stock, cashier lines not yet
// posted, cashier sales not yet imported), each refusing with its message.
// Returns how many items are left.
int deleteItem(Database& db, const QString& kode);

// ------------------------------------------------------------- new item

struct NewItem {
    QString kode;
    QString nama;
    double harga_beli = 0;
    double harga_jual = 0;
    double harga_jualBig = 0;
    double jumlah = 0;
    double stok_min = 1;
    QString nunit = QStringLiteral("PCS");
    QString bunit = QStringLiteral("PCS");
    std::optional<double> konversi = 1.0;  // nullopt: the box is empty or no number
    QString perkiraan_barang, deskripsi_barang;
    QString perkiraan_pendapatan, deskripsi_pendapatan;
    QString perkiraan_hpp, deskripsi_hpp;
    // The shop-window data a new item may bring along (a file of items):
    // "999" is no group or department; `ppn` "y" a taxed item (BKP), "n" not,
    // empty not said (the single entry leaves it to the shop-window data).
    QString barcode;
    QString kd_group = QString::fromLatin1("999"), kd_dept = QString::fromLatin1("999");
    double harga_jual1 = 0, harga_jual2 = 0, harga_jualBig2 = 0, harga_jualBig3 = 0;
    QString ppn;
    QString jenis_coretax = QStringLiteral("A"), kode_coretax = QStringLiteral("000000");
};
// The three accounts an item posts to, as a record carries them.
struct ItemAccounts {
    QString perkiraan_barang, deskripsi_barang;
    QString perkiraan_pendapatan, deskripsi_pendapatan;
    QString perkiraan_hpp, deskripsi_hpp;
};
// The check every item written passes (a new item, one taken over from
// another warehouse's transfer): each account given and a detail account of
// its own list in this company's chart, its number and name set to the
// chart's. Refused (ValidationError naming the box "Persediaan",
// "Pendapatan" or "HPP") when one is empty or names no such account.
void requireItemAccounts(Database& db, ItemAccounts& accounts);
// The checks on the units alone (the save runs them first), refusing with
// the box "Konversi" or "Big Unit" named.
void checkUnits(const std::optional<double>& konversi, const QString& nunit, const QString& bunit);
// Whether an item (active or not) has this code, blanks around it removed.
bool itemCodeTaken(Database& db, const QString& kode);
// Adds the item (active), writes its code as the
// last code saved ("br") and marks the wizard's item step done. No stock-card
// row and no journal: the opening quantity is the item's starting stock.
// It runs checkNewItem, then the code check and storeNewItem in one unit of work.
void saveNewItem(Database& db, const NewItem& item);

// How the checks find an item's account in the list of `filter` (as
// accountOfFilter does); a caller checking many items reads each list once.
using ItemAccountLookup = std::function<std::optional<PickAccount>(AccountFilter filter, const QString& number)>;
// Every check of a new item but the code's place in the books, nothing
// written: the units, the boxes left empty, the three accounts, a typed
// quantity where quantities change only through documents. Returns the item
// as it is stored (texts without blanks around them, the accounts' names the
// chart's). Refused with saveNewItem's messages (ValidationError naming the box).
NewItem checkNewItem(Database& db, const NewItem& typed, const ItemAccountLookup& accounts = {});
// Writes one item that passed checkNewItem, inside the caller's unit of work:
// the record only, neither the last code nor the wizard's step.
void storeNewItem(Database& db, const NewItem& checked);
// What a new item's save marks in its unit of work: its code as the last code
// saved ("br") and the wizard's item step done.
void markNewItemSaved(Database& db, const QString& kode);

// ----------------------------------------------------------- correction

// A number box as the screen showed it and as the user left it. The box was
// changed only when its text differs from the text shown: the stored value
// behind a rounded text (10.125 shown as "10.13") stays exactly as stored.
struct TypedBox {
    QString shown;
    QString typed;
    bool changed() const { return typed.trimmed() != shown.trimmed(); }
};

struct ItemCorrection {
    QString kode;
    QString nama;
    double harga_jual = 0;
    double harga_jualBig = 0;
    QString nunit, bunit;
    std::optional<double> konversi = 1.0;
    double stok_min = 0;
    double jumlahLoaded = 0;  // the warehouse quantity when the screen opened
    TypedBox jumlah;          // the quantity box
    QString perkiraan_barang, deskripsi_barang;
    QString perkiraan_pendapatan, deskripsi_pendapatan;
    QString perkiraan_hpp, deskripsi_hpp;
    bool inactive = false;
};
// Under the save lock: rewrites the item, `manual` := 0; a quantity box the
// user changed moves the stored quantity by (typed - loaded) with its
// "Edit (Gd) by: " row, an unchanged one moves nothing. Deactivation only
// when the stock is 0 both as stored and after the correction, and no
// cashier line or waiting sale names the item. Nothing is written on a
// refusal or failure.
void correctItem(Database& db, const ItemCorrection& c, const QString& userName);

// ---------------------------------------------------------- shop window

struct ShopWindowData {
    QString kode;
    QString barcode;
    QString groupCode;
    QString deptCode;
    std::optional<double> harga_jual1, harga_jual2;  // nullopt: box empty or no number
    std::optional<double> harga_jualBig2, harga_jualBig3;
    TypedBox jumlah;  // the shop-window quantity box
    std::optional<double> discount;
    QString keterangan1, keterangan2, keterangan3;
    bool bkp = false;
};
// After a new item: "Data harus dilengkapi !" naming the boxes left empty
// (barcode, group, department, the two small-unit prices, quantity,
// discount); writes the data and the shop-window quantity as typed (the item
// is new).
void saveShopWindowNew(Database& db, const ShopWindowData& d);
// From the list, under the save lock: writes the data (an empty barcode is
// stored empty, no group or department as "999"); a shop-window quantity box
// the user changed moves the stored quantity by (typed - loaded) with its
// "Edit (Et) by: " row. A box that holds no number is refused by its name;
// a failure writes nothing and says "Proses penyimpanan gagal!".
void updateShopWindow(Database& db, const ShopWindowData& d, double loadedEtalase, const QString& userName);

// ---------------------------------------------------------- cost override

// Under the save lock: `nama`, and `harga_beli` and `hpp` where their box was
// changed (an unchanged box keeps the stored value to the last decimal), and
// one row of `hpp_override_log`. Posts nothing.
void overrideCost(Database& db, const QString& kode, const QString& nama, const TypedBox& hargaBeli,
                  const TypedBox& hpp, const QString& userName);

// ------------------------------------------------------- inactive items

struct InactiveItem {
    QString kode;
    QString nama;
};
std::vector<InactiveItem> inactiveItems(Database& db);
std::vector<InactiveItem> searchInactiveItems(Database& db, ItemSearchBy by, const QString& text);
// Makes the inactive item active again; "Tidak ada data !" when there is none.
void reactivateItem(Database& db, const QString& kode);

// -------------------------------------------------------- selling prices

// Margin in per cent of `price` over `base`; nullopt when the base is 0.
std::optional<double> marginOver(double price, double base);
double priceAtMargin(double margin, double base);
// The margin boxes' "###.##": at most two decimals, no leading or trailing
// zeros, the point always shown: 25 -> "25.", 12.5 -> "12.5", 0 -> ".".
QString formatMargin(double margin);

struct SellingPrices {
    double harga_jual = 0, harga_jual1 = 0, harga_jual2 = 0;
    double harga_jualBig = 0, harga_jualBig2 = 0, harga_jualBig3 = 0;
};
// Stores the six prices, each to whole sen, for an active item; an item made
// inactive or deleted meanwhile gets nothing and the save says so.
void saveSellingPrices(Database& db, const QString& kode, const SellingPrices& p);

}  // namespace bx
