/*
 * Writes the receivable a sale leaves. It takes an "RN" number from the user's counter, writes an
 * open piutang row (status 'b') whose debet and sisa are both the amount owed, with kredit 0, then
 * writes its first dtrpiutang line and returns the number. Its unit of work runs inside the
 * caller's transaction.
 */
#include "sales/sale_receivable.h"

#include "core/database.h"
#include "core/doc_number.h"
#include "core/unit_of_work.h"
#include "platform/format.h"
#include "platform/values.h"

namespace bx {

QString simpanpiutang(Database& db, const SaleReceivable& r) {
    UnitOfWork work(db);
    const QString nomor =
        allocateDocNumberIn(db, QStringLiteral("RN"), QStringLiteral("piutang"), QStringLiteral("nomor"), r.userId);
    // `status2` stays NULL: the bulk settlement must not take an unmarked item
    // for one marked "n".
    db.run(QStringLiteral("INSERT INTO piutang (nomor, tanggal, kode_pelanggan, nama_pelanggan, no_ref, keterangan, "
                          "debet, kredit, sisa, jatuh_tempo, Status, sales) "
                          "VALUES (?, ?, ?, ?, ?, ?, ?, 0, ?, ?, 'b', ?)"),
           {nomor, isoDate(r.tanggal), r.kodePelanggan, r.namaPelanggan, r.noRefSale, r.keterangan, r.amount, r.amount,
            dateOrNull(r.jatuhTempo), r.sales});
    // The line's remark falls back to the sale's number when none is given; the billing date goes
    // through dateOrNull.
    db.run(QStringLiteral("INSERT INTO dtrpiutang (nomor, kode_pelanggan, nama_pelanggan, no_ref, keterangan, debet, "
                          "tanggal, tgl_tagih) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
           {nomor, r.kodePelanggan, r.namaPelanggan, r.noRefLine,
            r.lineKeterangan.isEmpty() ? r.noRefSale : r.lineKeterangan, r.amount, isoDate(r.tanggal),
            dateOrNull(r.tglTagih)});
    work.commit();
    return nomor;
}

}  // namespace bx
