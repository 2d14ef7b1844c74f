/*
 * Writes and reads the stock card `keluar_masuk2`, one row per movement of one item's total stock.
 * The single-movement writers (`writeStockCard` for one movement, `moveStock` and `correctStock`)
 * read the item from `barang` inside a `UnitOfWork`, build the row, insert it through `insertRow`
 * and commit. `moveStock` and `correctStock` first move the item's quantity with a relative
 * update. The batch path builds its rows with `stockCardRow` and writes them in one
 * `insertStockCardRows` call, without reading the ids back. The three readers share `kRowColumns`
 * and `readRow`, so the column order must stay the same in both.
 */
#include "masterdata/stock_card.h"

#include "core/database.h"
#include "core/unit_of_work.h"
#include "masterdata/item_units.h"
#include "platform/clock.h"
#include "platform/errors.h"
#include "platform/format.h"
#include "platform/values.h"

#include <QHash>
#include <cmath>
#include <stdexcept>

namespace bx {
namespace {

// `stockCardRow` fills only the name, units and `konversi`, and leaves `hpp` and `stock` at their
// defaults; `rowFor` reads neither of them.
struct StoredItem {
    QString nama;
    QString nunit;
    QString bunit;
    double konversi = 1;
    double hpp = 0;
    double stock = 0;  // warehouse plus shop window
};

// Columns are read by position, so the SELECT list and the indexes below must change together. A
// missing code throws before any writer touches a table.
StoredItem readItem(Database& db, const QString& kode) {
    const QVariantList row = db.firstRow(QStringLiteral("SELECT nama, nunit, bunit, konversi, hpp, jumlah_akhir, "
                                                        "jumlah_etalase FROM barang WHERE kode = ?"),
                                         {kode});
    if (row.isEmpty()) throw RuleError(QStringLiteral("Barang dengan kode %1 tidak ditemukan !").arg(kode));
    StoredItem item;
    item.nama = row[0].toString();
    item.nunit = row[1].toString();
    item.bunit = row[2].toString();
    item.konversi = row[3].toDouble();
    item.hpp = row[4].toDouble();
    // Total stock: for example, 40 in the warehouse and 5 in the shop window give 45.
    item.stock = row[5].toDouble() + row[6].toDouble();
    return item;
}

// The card's `tempat`: 'E' for the shop window, NULL for the warehouse.
QVariant placeMark(StockPlace place) {
    return textOrNull(place == StockPlace::ShopWindow ? QStringLiteral("E") : QString());
}

// `moveStock` and `correctStock` splice this name into their UPDATE text, so it must stay one of
// these two fixed column names.
QString placeColumn(StockPlace place) {
    return place == StockPlace::Warehouse ? QStringLiteral("jumlah_akhir") : QStringLiteral("jumlah_etalase");
}

// A row of the shop window is marked 'E' (`tempat`); the warehouse's stays empty.
StockCardRow insertRow(Database& db, StockCardRow row, StockPlace place = StockPlace::Warehouse) {
    // `inv_code` is bound twice: once for the column and once for the subselect that copies the
    // item's `hpp` as it stands at insert time. RETURNING gives the new id.
    row.id = db.scalar(QStringLiteral("INSERT INTO keluar_masuk2 (inv_code, tanggal, waktu, no_ref, nama, namaP, "
                                      "satuan, masuk, keluar, harga, sisa, total, nomor, tempat, hpp) "
                                      "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                                      "(SELECT hpp FROM barang WHERE kode = ?)) RETURNING id"),
                       {row.inv_code, isoDate(row.tanggal), row.waktu, row.no_ref, row.nama, row.namaP, row.satuan,
                        row.masuk, row.keluar, row.harga, row.sisa, row.total, textOrNull(row.nomor), placeMark(place),
                        row.inv_code})
                 .toLongLong();
    // `place` is not read back from the table, so it is set here from the same argument that chose
    // the mark.
    row.place = place;
    return row;
}

// Small units per unit entered.
double unitFactor(const StockMovement& m, const StoredItem& item) {
    // For example, 3 entered in the big unit with a factor of 12 become 36 small units; a
    // small-unit entry keeps a factor of 1.
    return m.bigUnit ? bigUnitFactor(item.konversi) : 1.0;
}

double smallQuantity(const StockMovement& m, const StoredItem& item) { return m.quantity * unitFactor(m, item); }

// The row of `m` for an item whose total stock after the movement is `after`.
StockCardRow rowFor(const StockMovement& m, const QString& kode, const StoredItem& item, double after) {
    // Everything is stored per small unit. With a factor of 12, 3 units at 120 become `masuk` or
    // `keluar` 36 at `harga` 10. Only the direction's side is set and the other stays 0. `sisa` is
    // taken as given.
    const double konversi = unitFactor(m, item);
    StockCardRow row;
    row.inv_code = kode;
    row.tanggal = m.tanggal;
    row.waktu = stockCardTime();
    row.no_ref = m.noRef;
    row.nama = item.nama;
    row.namaP = m.party;
    row.satuan = m.bigUnit ? item.bunit : item.nunit;
    (m.direction == StockDirection::In ? row.masuk : row.keluar) = m.quantity * konversi;
    row.harga = m.price / konversi;
    row.sisa = after;
    row.total = m.total;
    row.nomor = m.jobCode;
    return row;
}

// The sign of the quantity never picks the side; only `direction` does.
void checkMovement(const StockMovement& m) {
    if (!std::isfinite(m.quantity) || m.quantity < 0 || !std::isfinite(m.price))
        throw std::invalid_argument("a stock movement needs a finite quantity of at least 0 and a finite price");
    if (!m.tanggal.isValid()) throw std::invalid_argument("a stock movement needs its document's date");
}

// Any `tempat` other than 'E', NULL included, reads as the warehouse.
StockCardRow readRow(const QSqlQuery& q) {
    StockCardRow row;
    row.id = q.value(0).toLongLong();
    row.inv_code = q.value(1).toString();
    row.tanggal = fromIsoDate(q.value(2).toString());
    row.waktu = q.value(3).toString();
    row.no_ref = q.value(4).toString();
    row.nama = q.value(5).toString();
    row.namaP = q.value(6).toString();
    row.satuan = q.value(7).toString();
    row.masuk = q.value(8).toDouble();
    row.keluar = q.value(9).toDouble();
    row.harga = q.value(10).toDouble();
    row.sisa = q.value(11).toDouble();
    row.total = q.value(12).toDouble();
    row.nomor = q.value(13).toString();
    row.place = q.value(14).toString() == QLatin1String("E") ? StockPlace::ShopWindow : StockPlace::Warehouse;
    return row;
}

const QString kRowColumns = QStringLiteral(
    "id, inv_code, tanggal, waktu, no_ref, nama, namaP, satuan, masuk, keluar, "
    "harga, sisa, total, nomor, tempat");

}  // namespace

QString stockCardTime() { return clock::now().time().toString(QStringLiteral("HH:mm:ss")); }

// Wraps the caller's `CardItem` in a `StoredItem`, so that `rowFor` is shared with the single-row
// writers.
StockCardRow stockCardRow(const StockMovement& movement, const CardItem& item, double stockAfter) {
    checkMovement(movement);
    StoredItem stored;
    stored.nama = item.nama;
    stored.nunit = item.nunit;
    stored.bunit = item.bunit;
    stored.konversi = item.konversi;
    return rowFor(movement, item.kode, stored, stockAfter);
}

// Empty input returns before any statement is run. Each value list follows the column list, with
// `inv_code` repeated last for the `hpp` subselect in the row template.
void insertStockCardRows(Database& db, const std::vector<StockCardRow>& rows) {
    if (rows.empty()) return;
    std::vector<QVariantList> values;
    values.reserve(rows.size());
    for (const StockCardRow& row : rows)
        values.push_back({row.inv_code, isoDate(row.tanggal), row.waktu, row.no_ref, row.nama, row.namaP, row.satuan,
                          row.masuk, row.keluar, row.harga, row.sisa, row.total, textOrNull(row.nomor),
                          placeMark(row.place), row.inv_code});
    // Each row keeps its item's average cost as the document leaves it, read
    // by the insert itself from the item.
    db.insertRows(
        QStringLiteral("keluar_masuk2"),
        QStringLiteral("inv_code, tanggal, waktu, no_ref, nama, namaP, satuan, masuk, keluar, harga, sisa, "
                       "total, nomor, tempat, hpp"),
        values,
        QStringLiteral("(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, (SELECT b.hpp FROM barang b WHERE b.kode = ?))"));
}

void keepStockCardCost(Database& db, qint64 rowId, double hpp) {
    db.run(QStringLiteral("UPDATE keluar_masuk2 SET hpp = ? WHERE id = ?"), {hpp, rowId});
}

// The running stock is keyed by the trimmed, lower-cased code, so " AB1" and "ab1" share one
// figure. Only an item's first line seeds it from `stockBefore`. Example: stock before 10, then an
// In of 2 big units at a factor of 6, gives 22; a following Out of 5 gives 17.
std::vector<StockCardRow> writeStockCard(Database& db, const std::vector<DeliveredLine>& lines) {
    std::vector<StockCardRow> rows;
    rows.reserve(lines.size());
    QHash<QString, double> stock;  // by lower-case code: after the lines so far
    for (const DeliveredLine& line : lines) {
        checkMovement(line.movement);
        const QString key = line.item.kode.trimmed().toLower();
        auto at = stock.find(key);
        if (at == stock.end()) at = stock.insert(key, line.stockBefore);
        const double konversi = line.movement.bigUnit ? bigUnitFactor(line.item.konversi) : 1.0;
        const double small = line.movement.quantity * konversi;
        *at += line.movement.direction == StockDirection::In ? small : -small;
        // A delivered stock figure replaces the computed one and becomes the base for the item's
        // later lines.
        if (line.asDelivered) *at = line.asDelivered->stockAfter;
        rows.push_back(stockCardRow(line.movement, line.item, *at));
        rows.back().place = line.place;
        if (const auto& given = line.asDelivered) {
            StockCardRow& row = rows.back();
            if (!given->waktu.isEmpty()) row.waktu = given->waktu;
            if (!given->satuan.isEmpty()) row.satuan = given->satuan;
            if (!given->nama.isEmpty()) row.nama = given->nama;
        }
    }
    // The rows are written in one call after all of them are built, so the returned rows keep id
    // 0.
    insertStockCardRows(db, rows);
    return rows;
}

// `sisa` is the stored total plus or minus the small units: for example, stock 45 and an Out of 5
// give 40. `barang` itself is not updated.
StockCardRow writeStockCard(Database& db, const StockMovement& movement) {
    checkMovement(movement);
    const QString kode = movement.kode.trimmed();
    UnitOfWork work(db);
    const StoredItem item = readItem(db, kode);
    const double small = smallQuantity(movement, item);
    const double after = item.stock + (movement.direction == StockDirection::In ? small : -small);
    const StockCardRow row = insertRow(db, rowFor(movement, kode, item, after));
    work.commit();
    return row;
}

// The order matters. The relative update runs before the second `readItem`, so the row's `sisa`
// reflects this movement. Example: warehouse 40 and shop window 5, with an Out of 3 at the
// warehouse, give `jumlah_akhir` 37 and `sisa` 42.
StockCardRow moveStock(Database& db, const StockMovement& movement, StockPlace place) {
    checkMovement(movement);
    const QString kode = movement.kode.trimmed();
    UnitOfWork work(db);
    const StoredItem before = readItem(db, kode);
    const double small = smallQuantity(movement, before);
    const double change = movement.direction == StockDirection::In ? small : -small;
    // A relative update: on PostgreSQL it also holds the item's row, so the
    // stock read next is the one this movement leaves, whoever saves at once.
    const QString column = placeColumn(place);
    db.run(QStringLiteral("UPDATE barang SET %1 = %1 + ? WHERE kode = ?").arg(column), {change, kode});
    const StoredItem after = readItem(db, kode);
    const StockCardRow row = insertRow(db, rowFor(movement, kode, after, after.stock), place);
    work.commit();
    return row;
}

// `change` is in small units and its sign picks the side: +4 gives `masuk` 4 and -4 gives `keluar`
// 4. A zero returns before any unit of work is opened. No `StockMovement` is checked. `total` and
// `nomor` keep their defaults.
std::optional<StockCardRow> correctStock(Database& db, const QString& kode, StockPlace place, double change,
                                         const QString& userName) {
    if (!std::isfinite(change)) throw std::invalid_argument("a stock correction needs a finite change");
    if (change == 0.0) return std::nullopt;
    const QString code = kode.trimmed();
    UnitOfWork work(db);
    readItem(db, code);  // refuses an item that is gone
    const QString column = placeColumn(place);
    // `sisa` comes from the read after this update, not from the quantity the screen loaded.
    db.run(QStringLiteral("UPDATE barang SET %1 = %1 + ? WHERE kode = ?").arg(column), {change, code});
    const StoredItem item = readItem(db, code);

    StockCardRow row;
    row.inv_code = code;
    row.tanggal = clock::today();
    row.waktu = stockCardTime();
    row.no_ref = QStringLiteral("000000");
    row.nama = item.nama;
    row.namaP = (place == StockPlace::Warehouse ? QStringLiteral("Edit (Gd) by: ") : QStringLiteral("Edit (Et) by: ")) +
                userName;
    row.satuan = item.nunit;
    if (change > 0)
        row.masuk = change;
    else
        row.keluar = -change;
    row.harga = item.hpp;
    row.sisa = item.stock;
    row = insertRow(db, row, place);
    work.commit();
    return row;
}

// The stored `sisa` read with these rows is replaced below.
StockCard readStockCard(Database& db, const QString& kode, const QDate& from, const QDate& to) {
    const QString code = kode.trimmed();
    StockCard card;
    db.eachRow(QStringLiteral("SELECT ") + kRowColumns +
                   QStringLiteral(" FROM keluar_masuk2 WHERE inv_code = ? AND tanggal >= ? AND tanggal <= ? "
                                  "ORDER BY tanggal, waktu, id"),
               {code, isoDate(from), isoDate(to)}, [&card](const QSqlQuery& q) { card.rows.push_back(readRow(q)); });

    // A row's stored `sisa` is the stock when it was entered: a document
    // entered after a later-dated one would break the running figure in date
    // order. The figures run instead from the card's opening, the stock before
    // the item's first row as entered, by every movement dated before the
    // range and then by the rows of the range in card order.
    const QVariantList opening = db.firstRow(
        QStringLiteral("SELECT sisa + keluar - masuk FROM keluar_masuk2 WHERE inv_code = ? ORDER BY id LIMIT 1"),
        {code});
    // No row for the code was ever entered, so `rows` is empty as well.
    if (opening.isEmpty()) {
        // Nothing ever moved: the item's present stock.
        const QVariantList stock =
            db.firstRow(QStringLiteral("SELECT jumlah_akhir, jumlah_etalase FROM barang WHERE kode = ?"), {code});
        if (!stock.isEmpty()) card.before = stock[0].toDouble() + stock[1].toDouble();
        return card;
    }
    // `coalesce` turns the sums over no earlier rows into 0.
    const QVariantList earlier =
        db.firstRow(QStringLiteral("SELECT coalesce(sum(masuk), 0), coalesce(sum(keluar), 0) FROM keluar_masuk2 "
                                   "WHERE inv_code = ? AND tanggal < ?"),
                    {code, isoDate(from)});
    // Example: the first row ever entered had `masuk` 10 and `sisa` 30, so the opening is 20.
    // Earlier movements of 15 in and 5 out make `before` 30. A first row in range with `keluar` 4
    // then shows 26.
    double running = opening[0].toDouble() + earlier[0].toDouble() - earlier[1].toDouble();
    card.before = running;
    for (StockCardRow& row : card.rows) {
        running += row.masuk - row.keluar;
        row.sisa = running;
    }
    return card;
}

std::vector<StockCardRow> readStockCardAsEntered(Database& db, const QString& kode, const QDate& from,
                                                 const QDate& to) {
    std::vector<StockCardRow> rows;
    db.eachRow(QStringLiteral("SELECT ") + kRowColumns +
                   QStringLiteral(" FROM keluar_masuk2 WHERE inv_code = ? AND tanggal >= ? AND tanggal <= ? "
                                  "ORDER BY id"),
               {kode.trimmed(), isoDate(from), isoDate(to)},
               [&rows](const QSqlQuery& q) { rows.push_back(readRow(q)); });
    return rows;
}

std::vector<StockCardRow> readStockCardEntries(Database& db, const QString& kode, qint64 firstId, qint64 lastId) {
    std::vector<StockCardRow> rows;
    db.eachRow(QStringLiteral("SELECT ") + kRowColumns +
                   QStringLiteral(" FROM keluar_masuk2 WHERE inv_code = ? AND id >= ? AND id <= ? ORDER BY id"),
               {kode.trimmed(), firstId, lastId}, [&rows](const QSqlQuery& q) { rows.push_back(readRow(q)); });
    return rows;
}

}  // namespace bx
