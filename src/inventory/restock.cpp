/*
 * Searches active items for a re-stock at one place, fills the posting screen from a chosen row,
 * and posts the difference. The search reads, for each item, the place's stored quantity, count
 * and difference plus two marks: the id of the last re-stock line at the place and of the last
 * stock-taking card row. restockDocument carries both marks into the document. postRestock reads
 * them again under the save lock and refuses when either has grown, so one count is posted once.
 * All writes of a posting happen inside one runLockedSave callback.
 */
#include "inventory/restock.h"

#include "core/action_rights.h"
#include "core/database.h"
#include "core/doc_number.h"
#include "core/document_checks.h"
#include "core/login_state.h"
#include "core/rights.h"
#include "core/save_runner.h"
#include "core/user_checks.h"
#include "ledger/journal.h"
#include "masterdata/contains_filter.h"
#include "masterdata/items.h"
#include "platform/errors.h"
#include "platform/format.h"

#include <QSqlQuery>
#include <cmath>

namespace bx {
namespace {

// "Gudang" or "Etalase", as `hstock.lokasi` holds the place.
QString restockPlaceText(CountPlace place) {
    // Any place but Etalase is written as "Gudang"; the text must match what postRestock stores in
    // hstock.lokasi, since restockMarkQuery filters on it.
    return place == CountPlace::Etalase ? QStringLiteral("Etalase") : QStringLiteral("Gudang");
}

// The id of the last re-stock line of the item `kode` (an SQL expression) at
// the place bound first, 0 when none.
QString restockMarkQuery(const QString& kode) {
    // `kode` is spliced into the SQL text, not bound. The search passes "barang.kode" to get a
    // correlated subquery per item; the posting passes "?" and binds the code after the place.
    return QStringLiteral(
               "SELECT coalesce(max(d.id), 0) FROM dstock d JOIN hstock h ON h.nomor = d.nomor "
               "WHERE h.lokasi = ? AND d.kode = %1")
        .arg(kode);
}

// The id of the item `kode`'s last stock-card row written by a stock-taking
// posting, 0 when none. The card does not name the place, so a posting of
// either place counts.
QString stockTakingMarkQuery(const QString& kode) {
    // Rows are matched by namaP 'Stock Opname' only, so one mark covers both places.
    return QStringLiteral(
               "SELECT coalesce(max(id), 0) FROM keluar_masuk2 WHERE inv_code = %1 AND namaP = 'Stock Opname'")
        .arg(kode);
}

}  // namespace

std::vector<RestockRow> searchRestockItems(Database& db, RestockField field, const QString& text, CountPlace place,
                                           int threshold) {
    std::vector<RestockRow> rows;
    const QString t = text.trimmed();
    // A text that is empty or only spaces returns no rows without querying.
    if (t.isEmpty()) return rows;
    const CountColumns c = countColumns(place);
    // The place's stock, count and difference columns come from countColumns; the seventh value
    // adds both places' quantities with null read as 0; the last two are the per-item marks.
    QString sql = QStringLiteral(
                      "SELECT kode, nama, nunit, %1, %2, %3, coalesce(jumlah_akhir, 0) + coalesce(jumlah_etalase, 0), "
                      "(%4), (%5) FROM barang WHERE status = 'Aktif'")
                      .arg(c.stock, c.manual, c.beda, restockMarkQuery(QStringLiteral("barang.kode")),
                           stockTakingMarkQuery(QStringLiteral("barang.kode")));
    // The place text goes first because the mark subquery's placeholder stands before any
    // placeholder that addContainsFilter appends.
    QVariantList params{restockPlaceText(place)};
    // A name search looks in nama; otherwise typedAsItemCode with `threshold` picks kode or
    // barcode.
    const QString column = field == RestockField::Name     ? QStringLiteral("nama")
                           : typedAsItemCode(t, threshold) ? QStringLiteral("kode")
                                                           : QStringLiteral("barcode");
    addContainsFilter(sql, params, column, t);
    sql += QStringLiteral(" ORDER BY kode");
    db.eachRow(sql, params, [&](const QSqlQuery& q) {
        // The values follow RestockRow's field order: kode, nama, nunit, komputer, manual,
        // selisih, jumlah, lastRestock, lastStockTaking.
        rows.push_back({q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toDouble(),
                        q.value(4).toDouble(), q.value(5).toDouble(), q.value(6).toDouble(), q.value(7).toLongLong(),
                        q.value(8).toLongLong()});
    });
    return rows;
}

RestockDocument restockDocument(Database& db, const RestockRow& counted, const PickAccount& account, CountPlace place) {
    const QString kode = counted.kode.trimmed();
    const double selisih = counted.selisih;
    const QVariantList item =
        db.firstRow(QStringLiteral("SELECT kode, nama, nunit, hpp FROM barang WHERE kode = ?"), {kode});
    if (item.isEmpty()) throw RuleError(QStringLiteral("Barang %1 tidak ditemukan !").arg(kode));
    RestockDocument doc;
    // A difference of 0 counts as a Loss. Example: selisih -3 gives Loss with jumlah 3.
    doc.side = selisih > 0 ? RestockSide::Gain : RestockSide::Loss;
    doc.place = place;
    doc.account = account;
    doc.kode = item[0].toString();
    doc.nama = item[1].toString();
    doc.satuan = item[2].toString();
    doc.jumlah = std::abs(selisih);
    // The cost is rounded before the total is taken, so the total comes from the shown price.
    // Example: jumlah 3, hpp 1500.456 gives harga 1500.46 and total 4501.38.
    doc.harga = roundMoney(item[3].toDouble());
    doc.total = roundMoney(doc.jumlah * doc.harga);
    doc.semua = counted.jumlah;
    doc.counted = counted.manual;
    doc.lastRestock = counted.lastRestock;
    doc.lastStockTaking = counted.lastStockTaking;
    doc.keterangan = QStringLiteral("Re-Stock: ") + doc.kode;
    // These are proposals only; the save forms the real numbers, and PostedRestock::renumbered
    // tells when they differ.
    doc.shownJournal = docNumber(db, QStringLiteral("GL"));
    doc.shownRestock = docNumber(db, QStringLiteral("RS"));
    return doc;
}

PostedRestock postRestock(Database& db, const RestockDocument& doc) {
    requireRight(db, Action::PostRestock);
    if (doc.kode.trimmed().isEmpty()) throw ValidationError(QStringLiteral("Kode barang harus di-isi !"));
    if (doc.account.perkiraan.trimmed().isEmpty()) throw ValidationError(QStringLiteral("Perkiraan harus di-isi !"));
    checkDocumentDates(doc.tanggal, QDate(), false);
    // NaN and negative counts are caught here, before checkCount, so they get the negative-count
    // message.
    if (!std::isfinite(doc.counted) || doc.counted < 0)
        throw ValidationError(QString::fromLatin1(kRestockNegativeCount));
    checkCount(doc.counted, QStringLiteral("Jumlah di rak"));
    checkQuantity(doc.jumlah, QStringLiteral("Jumlah pada ") + lineLabel(1));
    checkAmount(doc.harga, QStringLiteral("Harga pada ") + lineLabel(1));
    checkAmount(doc.total, QStringLiteral("Total pada ") + lineLabel(1));
    checkLineTotal(doc.jumlah, doc.harga, doc.total, 1);

    const bool gain = doc.side == RestockSide::Gain;
    // The account as the chart holds it, of a group the side may take.
    const PickAccount account = adjustmentAccount(db, doc.account, gain);
    const CountColumns c = countColumns(doc.place);
    const QString userId = doc.userId.isEmpty() ? loginState().userId : doc.userId;
    const QString userName = doc.userName.isEmpty() ? loginState().userName : doc.userName;
    PostedRestock posted;
    // Refusals as they are; any other failure after " Proses Gagal ... ".
    const SaveFailure how{QString(), QString::fromLatin1(kRestockFailed), true, false, false};
    // Every read and write below goes through `d` inside the locked save; a throw anywhere leaves
    // nothing written.
    runLockedSave(db, how, [&](Database& d) {
        // lockRowsClause locks the item row, so a concurrent posting of the same item waits here
        // until this save ends.
        const QVariantList item = d.firstRow(QStringLiteral("SELECT kode, nama, nunit, perkiraan_barang, "
                                                            "deskripsi_barang, status FROM barang WHERE kode = ?") +
                                                 d.lockRowsClause(),
                                             {doc.kode.trimmed()});
        if (item.isEmpty()) throw RuleError(QStringLiteral("Barang %1 tidak ditemukan !").arg(doc.kode.trimmed()));
        const QString kode = item[0].toString();
        if (item[5].toString().trimmed().compare(QLatin1String("Aktif"), Qt::CaseInsensitive) != 0)
            throw ValidationError(QStringLiteral("Barang %1 sudah tidak aktif, tidak bisa di Re-Stock !").arg(kode));
        // The count is used up by the first re-stock of it: the search's
        // mark tells a count posted since (here or on another workstation).
        if (d.scalar(restockMarkQuery(QStringLiteral("?")), {restockPlaceText(doc.place), kode}).toLongLong() >
            doc.lastRestock)
            throw ValidationError(QStringLiteral("Barang %1 di %2 sudah di Re-Stock setelah dicari.\n"
                                                 "Cari ulang barangnya dan hitung lagi !")
                                      .arg(kode, restockPlaceText(doc.place)));
        // A stock taking that posted the item's count since the search has
        // set the stock to it already: the re-stock would move it twice.
        if (d.scalar(stockTakingMarkQuery(QStringLiteral("?")), {kode}).toLongLong() > doc.lastStockTaking)
            throw ValidationError(QStringLiteral("Barang %1 sudah di Stock Opname setelah dicari.\n"
                                                 "Cari ulang barangnya dan hitung lagi !")
                                      .arg(kode));
        // On a gain the inventory account takes the debit and the chosen account the credit; on a
        // loss the sides swap. The add order below puts the debit line first either way.
        const JournalLine inventory{item[3].toString(), item[4].toString(), gain ? doc.total : 0, gain ? 0 : doc.total};
        const JournalLine chosen{account.perkiraan, account.deskripsi, gain ? 0 : doc.total, gain ? doc.total : 0};

        JournalHeader header;
        header.nomor = doc.shownJournal;
        header.tanggal = doc.tanggal;
        header.noRef = QStringLiteral("Re-Stock");
        header.keterangan = doc.keterangan;
        header.jumlah = doc.total;
        header.kode = journal_kind::General;
        header.userId = userId;
        // Lines worth nothing (an item at cost 0) are not written: the
        // journal is then its header alone.
        JournalWriter journal(d, header, LineMerge::ByAccountSide);
        journal.add(gain ? inventory : chosen);
        journal.add(gain ? chosen : inventory);

        // The place moves by the difference from what is stored now; the
        // count becomes the new quantity and the difference 0.
        StockMovement m;
        m.kode = kode;
        m.tanggal = doc.tanggal;
        // The card row refers to the journal's number as the writer holds it, taken before
        // finish().
        m.noRef = journal.nomor();
        m.party = (gain ? QStringLiteral("Re-Stock (+) by: ") : QStringLiteral("Re-Stock (-) by: ")) + userName;
        m.quantity = doc.jumlah;
        m.price = doc.harga;
        m.total = doc.total;
        m.direction = gain ? StockDirection::In : StockDirection::Out;
        // Etalase maps to the shop window and Gudang to the warehouse.
        posted.card =
            moveStock(d, m, doc.place == CountPlace::Etalase ? StockPlace::ShopWindow : StockPlace::Warehouse);
        // In one statement the count column takes the stock column's value, the difference becomes
        // 0, and jumlah is added to masuk on a gain or keluar on a loss.
        d.run(QStringLiteral("UPDATE barang SET %1 = %2, %3 = 0, %4 = coalesce(%4, 0) + ? WHERE kode = ?")
                  .arg(c.manual, c.stock, c.beda, gain ? QStringLiteral("masuk") : QStringLiteral("keluar")),
              {doc.jumlah, kode});

        // The RS number is formed inside the save, so a failed posting uses no number.
        const DocumentNumber number = numberDocument(d, QStringLiteral("RS"), QStringLiteral("hstock"),
                                                     QStringLiteral("nomor"), doc.shownRestock, userId);
        d.run(QStringLiteral("INSERT INTO hstock (nomor, tanggal, perkiraan_no, perkiraan_desc, keterangan, posisi, "
                             "lokasi) VALUES (?, ?, ?, ?, ?, ?, ?)"),
              {number.nomor, isoDate(doc.tanggal), account.perkiraan, account.deskripsi, doc.keterangan,
               gain ? QStringLiteral("Laba") : QStringLiteral("Rugi"), restockPlaceText(doc.place)});
        // laba holds the total on a gain and rugi on a loss; the other column is 0.
        d.run(QStringLiteral("INSERT INTO dstock (nomor, kode, nama, jumlah, satuan, harga, total, laba, rugi) "
                             "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
              {number.nomor, kode, item[1].toString(), doc.jumlah, item[2].toString(), doc.harga, doc.total,
               gain ? doc.total : 0.0, gain ? 0.0 : doc.total});
        // The journal is finished last, after every other write has succeeded; renumbered is true
        // when either number differs from its proposal.
        const PostedJournal p = journal.finish();
        posted.journal = p.nomor;
        posted.restock = number.nomor;
        posted.renumbered = p.renumbered || number.renumbered;
    });
    return posted;
}

}  // namespace bx
