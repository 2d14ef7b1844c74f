#pragma once
// The stock card `keluar_masuk2`: one row per movement of one item's total
// stock (warehouse plus shop window), written by every save that moves stock,
// inside that save's unit of work. Quantities and prices are stored per small
// unit; `sisa` is the item's total stock after the movement, read from the
// item inside the transaction before the item moves, so for one item the rows
// form a running balance in entry order (the card by date runs its own:
// readStockCard). Transfers between warehouse and shop window change
// no total stock and write no row.
//
//   LockedSave save(db);
//   ... the document's own rows ...
//   moveStock(db, {.kode = line.kode, .tanggal = doc.tanggal, .noRef = doc.nomor,
//                  .party = doc.customerName, .quantity = line.qty, .bigUnit = line.big,
//                  .price = line.price, .direction = StockDirection::Out},
//             StockPlace::Warehouse);
//   save.commit();
#include <QDate>
#include <QString>
#include <optional>
#include <vector>

namespace bx {

class Database;

enum class StockDirection { In, Out };
enum class StockPlace { Warehouse, ShopWindow };

// One movement as a document line enters it.
struct StockMovement {
    QString kode;          // the item's code
    QDate tanggal;         // the document's date
    QString noRef;         // the document's number, or a marker where there is none
    QString party;         // `namaP`: the customer, the supplier or the cause
    double quantity = 0;   // in the unit entered, not negative
    bool bigUnit = false;  // entered in the big unit: quantity x konversi, price / konversi
    double price = 0;      // per unit entered
    StockDirection direction = StockDirection::Out;
    double total = 0;  // the movement's value, where the document states one (else 0)
    QString jobCode;   // `nomor`, the job a finished item belongs to
};

struct StockCardRow {
    qint64 id = 0;
    QString inv_code;
    QDate tanggal;
    QString waktu;
    QString no_ref;
    QString nama;
    QString namaP;
    QString satuan;
    double masuk = 0;
    double keluar = 0;
    double harga = 0;
    double sisa = 0;
    double total = 0;
    QString nomor;
    StockPlace place = StockPlace::Warehouse;  // where it moved (`tempat` 'E': the shop window)
};

// The clock text of a row: 24-hour "HH:mm:ss" of the program's clock, so that
// the rows of one day sort by it as text.
QString stockCardTime();

// Writes the row of `movement` and leaves the item's quantities alone (for a
// save that moves them itself, or whose stock another program keeps). Joins
// the running unit of work (or runs in one of its own). RuleError when the
// item does not exist.
StockCardRow writeStockCard(Database& db, const StockMovement& movement);

// For saves that read their items once in their transaction and move them
// in their own update of the item (with the document's own columns): the
// item as the save read it, the row of one movement given the item's total
// stock after it, and the rows written in as few statements as the engine
// allows (their ids are not read back).
struct CardItem {
    QString kode;
    QString nama;
    QString nunit;
    QString bunit;
    double konversi = 1;
};
StockCardRow stockCardRow(const StockMovement& movement, const CardItem& item, double stockAfter);
void insertStockCardRows(Database& db, const std::vector<StockCardRow>& rows);

// The lines of a document as delivered, in the order given: each with its
// item as the save read it and that item's total stock before the document.
// One card row per line; an item's `sisa` runs from its stock before by the
// lines above it (the stock before of its first line counts), so an item on
// three lines shows three steps. The rows are written in as few statements
// as the engine allows and returned; the items' quantities are left alone.
//
// A line another program delivered with its own figures (the cashier
// program's sale lines) sets `asDelivered`: the row then takes the stock after
// it, the clock text, the unit and the name as given, and the item's rows
// further down run on from that stock. `place` is where the goods moved:
// the till sells from the shop window.
struct DeliveredFigures {
    double stockAfter = 0;
    QString waktu;
    QString satuan;
    QString nama;
};
struct DeliveredLine {
    StockMovement movement;
    CardItem item;
    double stockBefore = 0;
    std::optional<DeliveredFigures> asDelivered = std::nullopt;
    StockPlace place = StockPlace::Warehouse;
};
std::vector<StockCardRow> writeStockCard(Database& db, const std::vector<DeliveredLine>& lines);

// Writes the row and moves the item's quantity at `place` by the same small
// units, in one unit of work: the card and the item never disagree. A row
// of the shop window is marked so (`tempat` 'E'), so that a place's
// quantity on a past day can be found; a row marks the place its goods moved
// at (the till's sales the shop window, a document's goods the warehouse).
StockCardRow moveStock(Database& db, const StockMovement& movement, StockPlace place);

// Every row written keeps (`hpp`) the item's average cost as it stands when
// the row is written; a save that moves the cost after writing its row (a
// receipt at a cost of its own) sets the row's cost it leaves with this.
// The rows of a document's items then hold the cost each document left.
void keepStockCardCost(Database& db, qint64 rowId, double hpp);

// The quantity correction of the item screens: the user changed the quantity
// at `place` by `change` small units (typed minus loaded). The row is computed
// from the item as stored inside the save, not as the screen loaded it: marker
// "000000", cause "Edit (Gd) by: " (warehouse) or "Edit (Et) by: " (shop
// window) followed by `userName`, the small unit, `harga` the item's stored
// average cost, dated today; and the item's quantity moves by `change`, so a
// sale saved meanwhile elsewhere is kept. A change of 0 writes nothing and
// returns nullopt. RuleError when the item does not exist.
std::optional<StockCardRow> correctStock(Database& db, const QString& kode, StockPlace place, double change,
                                         const QString& userName);

// One item's card for a date range, in card order (date, time text, entry
// order), with the total stock before the range. Each row's `sisa` is the
// stock running in that order, whatever order the documents were entered in
// (the stored `sisa` is the stock as each was entered): from the card's
// opening (the stock before the item's first row as entered) by every
// movement dated before the range, then row by row. An item that never moved
// stands at its present stock.
struct StockCard {
    double before = 0;
    std::vector<StockCardRow> rows;
};
StockCard readStockCard(Database& db, const QString& kode, const QDate& from, const QDate& to);

// One item's rows dated from `from` to `to`, in entry order, each with the
// `sisa` stored as it was entered.
std::vector<StockCardRow> readStockCardAsEntered(Database& db, const QString& kode, const QDate& from, const QDate& to);

// One item's rows whose entry numbers lie from `firstId` to `lastId`, in entry
// order, whatever their dates.
std::vector<StockCardRow> readStockCardEntries(Database& db, const QString& kode, qint64 firstId, qint64 lastId);

}  // namespace bx
