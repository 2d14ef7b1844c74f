/*
 * Writes a stock transfer inside the caller's transaction. `numberDocument` picks the number, and
 * the header goes into `hmutasi`. Then each line moves its small units between `jumlah_akhir` and
 * `jumlah_etalase` and adds a `dmutasi` row under the same number. `transfer.from` alone decides
 * which column loses.
 */
#include "masterdata/stock_transfer.h"

#include "core/database.h"
#include "core/save_runner.h"
#include "platform/format.h"

namespace bx {

WrittenStockTransfer writeStockTransfer(Database& db, const StockTransfer& transfer) {
    const DocumentNumber number = numberDocument(db, transfer.prefix, QStringLiteral("hmutasi"),
                                                 QStringLiteral("nomor"), transfer.shown, transfer.userId);
    db.exec(QStringLiteral("INSERT INTO hmutasi (nomor, tanggal, no_ref, ket) VALUES (?, ?, ?, ?)"),
            {number.nomor, isoDate(transfer.tanggal), transfer.noRef, transfer.ket});
    // Relative to the stock as stored: a sale saved meanwhile is kept.
    const QString move = transfer.from == StockPlace::Warehouse
                             ? QStringLiteral(
                                   "UPDATE barang SET jumlah_akhir = jumlah_akhir - ?, jumlah_etalase = "
                                   "jumlah_etalase + ? WHERE kode = ?")
                             : QStringLiteral(
                                   "UPDATE barang SET jumlah_etalase = jumlah_etalase - ?, jumlah_akhir = "
                                   "jumlah_akhir + ? WHERE kode = ?");
    for (const StockTransferLine& line : transfer.lines) {
        // `smallUnits` is bound twice, once to subtract and once to add, so the total stock stays
        // the same. The code is trimmed for the update but stored as given.
        db.exec(move, {line.smallUnits, line.smallUnits, line.kode.trimmed()});
        db.exec(QStringLiteral("INSERT INTO dmutasi (nomor, kode, nama, jumlah, satuan, BARCODE) VALUES (?, ?, ?, ?, "
                               "?, ?)"),
                {number.nomor, line.kode, line.nama, line.jumlah, line.satuan, line.barcode});
    }
    return {number.nomor, number.renumbered};
}

}  // namespace bx
