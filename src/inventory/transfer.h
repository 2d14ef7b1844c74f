#pragma once
// Transfers between the warehouse and the shop window: the transfer screen's
// save, the number it proposes, the transfer list and the transfer note.
//
// A transfer moves small units from one place to the other and nothing else
// (masterdata/stock_transfer.h). The save checks what it is given before the
// lock (a remark, a reference, a line with a quantity, quantities above 0,
// units of the item) and, under the lock, each item's lines together in
// small units against the source place as stored then: no transfer drives a
// place below zero or moves stock backwards.
#include "platform/report_blocks.h"

#include <QDate>
#include <QString>
#include <vector>

namespace bx {

class Database;

enum class ShopTransferDirection { ToShopWindow, ToWarehouse };

// "GE" (warehouse to shop window) or "EG" (back).
QString transferPrefix(ShopTransferDirection direction);

struct ShopTransferLine {
    QString kode, nama;
    double jumlah = 0;  // in `satuan`
    QString satuan;     // the item's small or big unit
};

struct ShopTransfer {
    QString nomor;  // as the screen showed it; the save forms the number
    ShopTransferDirection direction = ShopTransferDirection::ToShopWindow;
    QDate tanggal;
    QString noRef = QStringLiteral("-");
    QString ket;
    std::vector<ShopTransferLine> lines;
    QString userId;  // empty: the logged-in user
};

struct SavedShopTransfer {
    QString nomor;
    bool renumbered = false;
};

// "Simpan". Refused before anything is written (ValidationError): an empty
// remark or reference or no line with a quantity ("Masih ada data yang belum
// diisi!"), a quantity of 0 or below, an item not on file, a unit that is not
// the item's, an item whose lines together exceed the source place's stock.
// Any failure under the lock rolls everything back and frees the lock.
SavedShopTransfer saveTransfer(Database& db, const ShopTransfer& doc);

// The proposal the screen shows for `direction` (the user's counter CT).
QString nextTransferNumber(Database& db, ShopTransferDirection direction, const QString& userId = {});

// The transfer list: the transfers dated `from` to `to`, both included, by
// date and number; and the lines of one, in line order.
struct ShopTransferRow {
    QString nomor;
    QDate tanggal;
    QString noRef, ket;
};
std::vector<ShopTransferRow> shopTransferList(Database& db, const QDate& from, const QDate& to);
std::vector<ShopTransferLine> shopTransferLines(Database& db, const QString& nomor);

// The transfer note CtkMutasi "Nota Mutasi" of the stored transfer `nomor`;
// ReportError when it is not stored.
report::Layout CtkMutasi();
report::DocumentPrint transferNotePrint(Database& db, const QString& nomor);

}  // namespace bx
