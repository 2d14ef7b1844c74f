#pragma once
// A transfer between the warehouse and the shop window as it is stored: the
// header `hmutasi`, one `dmutasi` row per line in line order, and each line's
// small units taken from one place and put in the other by relative updates
// of `barang`. A transfer changes no item's total stock: no stock-card row,
// no journal, `hpp`, `masuk` and `keluar` untouched. Written by the transfer
// screen's save and by the purchase list's move to the shop window, inside
// their own unit of work (under the save lock); the callers check the stock.
#include "masterdata/stock_card.h"

#include <QDate>
#include <QString>
#include <QVariant>
#include <vector>

namespace bx {

class Database;

struct StockTransferLine {
    QString kode, nama;
    double jumlah = 0;  // in `satuan`, as entered
    QString satuan;
    QVariant barcode;       // stored as given (a null leaves the column empty)
    double smallUnits = 0;  // what moves, in the item's small unit
};

struct StockTransfer {
    QString prefix;  // "GE" warehouse to shop window, "EG" back
    QString shown;   // the number the screen showed, empty: none
    QDate tanggal;
    QString noRef, ket;
    QString userId;  // whose counter CT numbers it
    StockPlace from = StockPlace::Warehouse;
    std::vector<StockTransferLine> lines;
};

struct WrittenStockTransfer {
    QString nomor;
    bool renumbered = false;  // the number differs from the one shown
};

// Numbers the transfer on the user's counter CT (skipping a number already
// stored) and writes it; inside the caller's transaction.
WrittenStockTransfer writeStockTransfer(Database& db, const StockTransfer& transfer);

}  // namespace bx
