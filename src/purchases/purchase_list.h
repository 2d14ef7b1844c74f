#pragma once
// The purchase list "Transaksi Pembelian" and what it does with a saved
// purchase, kept apart from the screen: the list by date, the detail of one
// purchase, the three picks that fill a caller's frame (an adjustment, a
// return of the purchase, whole or in part, a costing), the move of a purchase's goods
// from the warehouse to the shop window, the selling-price update and price
// check, the shelf labels, and the merge of the purchase frame's lines.
//
//   auto rows = listPurchases(db, from, to);          // both dates included
//   auto detail = readPurchaseDetail(db, rows[0].nomor);
//   ReturnPick pick = returnPick(db, detail->nomor);  // the return frame fills itself
//
// Everything reads and writes with bound values; dates are ISO text.
#include "platform/report_data.h"
#include "platform/report_layout.h"
#include "purchases/purchase_entry.h"
#include "purchases/purchase_print.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

namespace bx {

class Database;

// ------------------------------------------------------------------ the list

// One row of the list: "No. Trans.", "Tanggal", "No. Order", "Kode ",
// "Pemasok", "Keterangan", "Bayar", "Status", "No. Faktur Pajak".
struct PurchaseListRow {
    QString nomor;
    QDate tanggal;
    QString noPo;
    QString kodePemasok;
    QString pemasok;
    QString keterangan;
    QString caraBayar;
    QString status;         // "g" in the warehouse, "e" moved to the shop window
    QString noFakturPajak;  // the supplier's tax invoice, empty until known
    bool movedToShop() const;
};

// The purchases dated from `from` to `to`, both included, by date and number.
std::vector<PurchaseListRow> listPurchases(Database& db, const QDate& from, const QDate& to);

// One line of a purchase as the detail and the picks read it.
struct PurchaseDetailLine {
    qint64 id = 0;  // dpembelian.id
    QString kode;
    QString nama;
    double jumlah = 0;  // bought, in `satuan`
    QString satuan;
    double harga = 0;
    double total = 0;
    double sisa = 0;  // not yet returned, in `satuan3`
    QString satuan3;
};

struct PurchaseDetail {
    QString nomor;
    QDate tanggal;
    QString kodePemasok;
    QString pemasok;
    QString keterangan;
    QString tipe;  // "bl", "do", "p"
    QString noPo;
    QString status;
    double total = 0;
    double biayaKirim = 0;
    double ppn = 0;
    double totals = 0;
    double uangMuka = 0;
    // `txtsisa`: the grand total less what was paid.
    double sisa() const;
    std::vector<PurchaseDetailLine> lines;  // in `id` order
};

// The purchase `nomor` with its lines; none when it is not stored.
std::optional<PurchaseDetail> readPurchaseDetail(Database& db, const QString& nomor);

// ----------------------------------------------------------------- the picks

// `cmdpilih2`: the purchase an adjustment ("Penyesuaian") refers to. The
// frame writes `nomor` into `Text4`, the supplier into `txtkode`/`txtnama`,
// `keterangan` into `txtket` and puts the focus in the code editor.
struct AdjustmentPick {
    QString nomor;
    QString kodePemasok;
    QString namaPemasok;
    QString keterangan = QStringLiteral("Penyesuaian");
};
std::optional<AdjustmentPick> adjustmentPick(Database& db, const QString& nomor);

// `cmdpilih`: the return of a purchase, whole or in part. One line per purchase line,
// carrying its `dpembelian` id: what is not yet returned (`sisa`) in the
// line's unit `satuan3` at the line's price, net of the VAT inside it when
// the purchase was entered at VAT-inclusive prices (the value its goods were
// booked at). Freight and VAT are proposed in proportion to the value
// returned against the purchase's goods total, never above what remains of
// them after earlier returns (`proposeReturnCharges`). The grand total is the
// lines plus that freight and VAT, so a purchase already partly returned is
// not refunded twice.
struct ReturnPickLine {
    qint64 lineId = 0;  // dpembelian.id
    QString kode;
    QString nama;
    double jumlah = 0;  // the line's `sisa`
    QString satuan;     // the line's `satuan3`
    double harga = 0;
    double total = 0;  // jumlah x harga, in sen
    // The goods' value per small and per big unit of the item, to the sen:
    // the price of the line when the return takes it in that unit.
    double hargaSmall = 0;
    double hargaBig = 0;
};
struct ReturnPick {
    QString nomor;  // `Text51`
    QString kodePemasok;
    QString namaPemasok;
    QString keterangan = QStringLiteral("Pengembalian barang");
    double biayaKirim = 0;              // `txtbiaya1`: proposed for what is returned
    double ppn = 0;                     // `txtppn1`: proposed for what is returned
    double subtotal = 0;                // `txttotal1`: the sum of the lines' totals
    double totals = 0;                  // `totals1` and `txtsisaR`: subtotal + freight + VAT
    double purchaseTotals = 0;          // the purchase's own grand total, for reference
    std::vector<ReturnPickLine> lines;  // in `id` order; `Text8` is their number
};
std::optional<ReturnPick> returnPick(Database& db, const QString& nomor);

// `Cmd_Costing`: the goods of a purchase taken out as a cost, each line's
// rest priced at the item's current `hpp` (times `konversi` in the big
// unit). A line whose item no longer exists is left out and named in
// `missing` (code and name).
struct CostingPickLine {
    QString kode;
    QString nama;
    double jumlah = 0;  // the line's `sisa`
    QString satuan;     // `satuan3`
    double harga = 0;
    double total = 0;
};
struct CostingPick {
    QString nomor;
    QString keterangan;  // " Dari: " + nomor
    std::vector<CostingPickLine> lines;
    double total = 0;  // `txttotal`
    QStringList missing;
};
std::optional<CostingPick> costingPick(Database& db, const QString& nomor);

// ------------------------------------------------ the move to the shop window

// What is left to move of each line of a purchase: the rest not returned
// (`sisa` in `satuan3`) less what earlier transfers of the purchase moved
// (hmutasi.no_ref = the purchase; the moved quantities of one item and unit
// are taken off its lines in line order).
struct ShopMoveLine {
    qint64 lineId = 0;
    QString kode;
    QString nama;
    QString satuan;
    double jumlah = 0;      // to move, in `satuan`
    double smallUnits = 0;  // the same in the item's small unit
    double warehouse = 0;   // the item's `jumlah_akhir` when read
    bool shortage = false;  // the warehouse holds less than the item's lines need so far
    bool movable = true;    // false: the item is gone or the unit is not one of its units
};
struct ShopMovePlan {
    QString nomor;  // the purchase
    QDate tanggal;
    std::vector<ShopMoveLine> lines;  // only lines with something left to move, in `id` order
};
ShopMovePlan planShopMove(Database& db, const QString& purchase);

struct ShopMoveResult {
    QString nomor;              // the "GE" transfer, empty when nothing was written
    int lines = 0;              // dmutasi rows written
    bool purchaseDone = false;  // nothing is left to move: the purchase is "e"
};
// Moves the chosen lines (by `dpembelian` id) in one locked save: the stock
// is read again under the lock and every chosen line must still fit in the
// warehouse (RuleError "Jumlah stok ... di gudang tidak mencukupi" otherwise,
// nothing written). A user without the right to move goods (39, as stored
// now: the table of rights per action) is refused. No lines chosen: nothing
// is written. The transfer gets
// its "GE" number on the user's counter CT; the purchase becomes "e" only
// when nothing is left to move.
ShopMoveResult moveToShopWindow(Database& db, const QString& purchase, const std::vector<qint64>& lineIds,
                                const QString& userId = {});

// --------------------------------------------------------- selling prices

// The first selling price from cost: cost plus `percent` of it, rounded to a
// whole rupiah (a half to the even neighbour), then raised to the next
// multiple of 50 above it (a multiple of 50 rises by 50).
double markedUpPrice(double hpp, double percent);

struct PriceUpdateResult {
    int updated = 0;      // lines whose item got a price
    QStringList skipped;  // items gone or inactive, "kode nama"
};
// "Update Hrg Jual": `harga_jual` of every active item of the purchase's
// lines from its own `hpp` and the setting "nilaipersenjual", under the save
// lock (RuleError with the warning when it is held). Many prices change at
// once, so it asks first (AgreementNeeded naming the items and the markup;
// "Tidak" changes nothing). An empty `purchase` only takes and frees the lock.
PriceUpdateResult updateSellingPrices(Database& db, const QString& purchase);

// The captions of price levels 1 to 3 ("h1".."h3"), a missing row created
// with "Cover", "Harga Jual 1" or "Harga Jual 2".
QStringList priceLevelCaptions(Database& db);

// "Cek Hrg Jual": this user's temp_report rows for the purchase, one per
// line (n1 position, t1 name, t2 code, n2 quantity, t3 price as shown, t4..t6
// captions, n3/n5/c1 the three prices, n4 hpp, t7..t9 margins, c2 the stock
// without this purchase), and the layout `CekHarga` with its labels set.
struct PriceCheckReport {
    report::Layout layout;
    report::RowSet rows;
};
PriceCheckReport priceCheck(Database& db, const QString& purchase, const QString& userId);
report::Layout CekHarga();

// "Cetak Gondola": one label per line of the purchase (t2 code, t1 name, t4
// small unit, t5 barcode, n3 first selling price), this user's rows.
struct ShelfLabels {
    report::Layout layout;
    report::RowSet rows;
};
ShelfLabels shelfLabels(Database& db, const QString& purchase, const QString& userId);
report::Layout dbrlabel1();

// "Cetak Ulang": the purchase note of a saved purchase with the settings'
// freight and VAT captions and, for "Dari Order", the order number.
PurchaseNote reprintPurchase(Database& db, const QString& purchase);

// ------------------------------------------------------------- line merge

// "...": the lines of one item with the same unit and price folded into the
// first of them (quantity, line total, tax base and VAT added up), in the
// order each first appears. Prices count as equal within half a sen. No
// total changes.
std::vector<PurchaseEntryLine> mergePurchaseLines(const std::vector<PurchaseEntryLine>& lines);

// The merge keeps the lines it replaced as this user's last-preview lines
// (`dpembelian1`, the header copy untouched), so "Preview"'s take-back
// brings them back. One transaction.
void keepUnmergedLines(Database& db, const QString& userId, const QString& nomor,
                       const std::vector<PurchaseEntryLine>& lines);

}  // namespace bx
