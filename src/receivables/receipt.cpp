/*
 * Copies the receipt screen's document into the shared settlement document and saves it through
 * saveSettlement as a Receipt. Also searches a customer's open receivables by remark.
 */
#include "receivables/receipt.h"

#include "core/database.h"
#include "ledger/account_list.h"
#include "platform/format.h"

#include <QSqlQuery>

namespace bx {

SavedReceipt saveReceipt(Database& db, const ReceiptDocument& doc) {
    SettlementDocument d;
    d.nomor = doc.nomor;
    d.tanggal = doc.tanggal;
    d.kode = doc.kodePelanggan;
    d.nama = doc.namaPelanggan;
    d.keterangan = doc.keterangan;
    d.means = doc.means;
    d.bank = doc.bank;
    d.bg = doc.bg;
    d.userId = doc.userId;
    d.excessAccepted = doc.excessAccepted;
    // Each grid line is copied in SettlementLine's field order: reference, remark, the rest as
    // loaded, the amount paid now, and the item's number.
    for (const ReceiptLine& line : doc.lines)
        d.lines.push_back({line.noRef, line.keterangan, line.piutang, line.bayar, line.nomor});
    return saveSettlement(db, SettlementKind::Receipt, d);
}

std::vector<OpenItem> receivablesMatching(Database& db, const QString& kodePelanggan, const QString& text) {
    std::vector<OpenItem> rows;
    db.eachRow(
        QStringLiteral("SELECT tanggal, nomor, keterangan, sisa, no_ref FROM piutang WHERE kode_pelanggan = ? "
                       "AND Status = 'b' AND lower(keterangan) LIKE ? ESCAPE '\\' ORDER BY tanggal, nomor"),
        {kodePelanggan.trimmed(), containsPattern(text.toLower())}, [&rows](const QSqlQuery& q) {
            // Only the first ten characters are parsed as an ISO date. An unreadable value gives
            // an invalid QDate.
            rows.push_back({QDate::fromString(q.value(0).toString().left(10), Qt::ISODate), q.value(1).toString(),
                            q.value(2).toString(), q.value(3).toDouble(), q.value(4).toString()});
        });
    return rows;
}

}  // namespace bx
