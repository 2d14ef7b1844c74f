/*
 * Keeps recurring assembling templates. storeAssemblingTemplate copies a stored assembling's head
 * from hproduksi and its lines into hrassembling and drassembling. The listing and lookup
 * functions read them back, and loadAssemblingTemplate reprices the lines for a new assembling.
 * deleteAssemblingTemplate removes one. Storing and deleting each run in one UnitOfWork, so a
 * failure leaves neither table half written. A template carries the assembling's own number, which
 * is how a second store of the same assembling is recognised.
 */
#include "production/assembling_templates.h"

#include "core/database.h"
#include "core/rights.h"
#include "core/save_runner.h"
#include "core/unit_of_work.h"
#include "core/user_checks.h"
#include "masterdata/contains_filter.h"
#include "masterdata/item_lines.h"
#include "platform/values.h"

#include <QSqlQuery>

namespace bx {
namespace {

// One column list shared by the listing and the single lookup, so templateOfRow can read both by
// position.
const QString kTemplateColumns =
    QStringLiteral("SELECT nomor, keterangan, kode, nama, jumlah, satuan, total FROM hrassembling");

// Positions must follow kTemplateColumns and the field order of AssemblingTemplate.
AssemblingTemplate templateOfRow(const QSqlQuery& q) {
    return {q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString(),
            q.value(4).toDouble(), q.value(5).toString(), q.value(6).toDouble()};
}

}  // namespace

void storeAssemblingTemplate(Database& db, const QString& nomor) {
    requireRight(db, RightAssembling);
    // Used both by the check before the insert and by the key clash caught below, so both give the
    // same message.
    const auto storedAlready = [](const QVariant& key) {
        refuse(QStringLiteral("Assembling %1 sudah disimpan sebagai recurring !").arg(key.toString()));
    };
    try {
        UnitOfWork work(db);
        const QVariantList head =
            db.firstRow(QStringLiteral("SELECT nomor, ket, kode, nama, jumlah, satuan FROM hproduksi WHERE nomor = ?"),
                        {nomor.trimmed()});
        // The trimmed number finds the head; head[0], the number as stored, is used from here on.
        if (head.isEmpty()) refuse(QStringLiteral("Assembling %1 tidak ditemukan !").arg(nomor.trimmed()), {});
        // One template per assembling (the number is its key).
        if (db.scalar(QStringLiteral("SELECT count(*) FROM hrassembling WHERE nomor = ?"), {head[0]}).toInt() > 0)
            storedAlready(head[0]);
        const std::vector<AssemblingLine> lines = assemblingLines(db, nomor);
        // The template's total is summed from the stored line totals and rounded to money once.
        double total = 0;
        for (const AssemblingLine& l : lines) total += l.total;
        db.run(QStringLiteral("INSERT INTO hrassembling (nomor, keterangan, kode, nama, jumlah, satuan, total) "
                              "VALUES (?, ?, ?, ?, ?, ?, ?)"),
               {head[0], head[1], head[2], head[3], head[4], head[5], roundMoney(total)});
        std::vector<QVariantList> rows;
        for (const AssemblingLine& l : lines)
            rows.push_back({head[0], l.kode, l.nama, l.jumlah, l.satuan, l.harga, l.total, l.barcode});
        // An assembling without lines still gets a template head; the line insert is skipped for
        // an empty set.
        if (!rows.empty())
            db.insertRows(QStringLiteral("drassembling"),
                          QStringLiteral("nomor, kode, nama, jumlah, satuan, harga, total, barcode"), rows);
        work.commit();
    } catch (const StorageError& e) {
        // Another workstation stored the same template between the check and
        // the insert (the key refused the second): the same refusal as when
        // it was stored before, not the database's text.
        if (!e.ownCause() && !db.inTransaction()) {
            // The key is read again only for a database failure once the transaction is closed;
            // finding the number turns the error into the usual refusal.
            const QVariant stored =
                db.scalar(QStringLiteral("SELECT nomor FROM hrassembling WHERE nomor = ?"), {nomor.trimmed()});
            if (stored.isValid()) storedAlready(stored);
        }
        // Any other failure: refusals pass as they are, other errors appear under this caption
        // with their cause.
        rethrowSaveFailure(refusalsPassFailure(QStringLiteral("Tulis pesan dibawah ini !!"), {}));
    } catch (...) {
        rethrowSaveFailure(refusalsPassFailure(QStringLiteral("Tulis pesan dibawah ini !!"), {}));
    }
}

std::vector<AssemblingTemplate> assemblingTemplates(Database& db, const QString& search) {
    // The always-true condition gives the optional contains filter a WHERE clause to extend.
    QString sql = kTemplateColumns + QStringLiteral(" WHERE 1 = 1");
    QVariantList params;
    if (!search.trimmed().isEmpty()) addContainsFilter(sql, params, QStringLiteral("keterangan"), search);
    sql += QStringLiteral(" ORDER BY nomor");
    std::vector<AssemblingTemplate> out;
    db.eachRow(sql, params, [&](const QSqlQuery& q) { out.push_back(templateOfRow(q)); });
    return out;
}

std::optional<AssemblingTemplate> assemblingTemplate(Database& db, const QString& nomor) {
    std::optional<AssemblingTemplate> found;
    // The number is the template's key, so at most one row matches and found stays nullopt when
    // none does.
    db.eachRow(kTemplateColumns + QStringLiteral(" WHERE nomor = ?"), {nomor.trimmed()},
               [&](const QSqlQuery& q) { found = templateOfRow(q); });
    return found;
}

std::vector<AssemblingLine> assemblingTemplateLines(Database& db, const QString& nomor) {
    return assemblingLinesIn(db, QStringLiteral("drassembling"), nomor);
}

LoadedTemplate loadAssemblingTemplate(Database& db, const QString& nomor) {
    LoadedTemplate loaded;
    const std::optional<AssemblingTemplate> header = assemblingTemplate(db, nomor);
    // A template deleted since it was listed stops the load with a critical message.
    if (!header) throw RuleError(QStringLiteral(" Ada Kesalahan Proses Silahkan di ulangi"), {}, MessageIcon::Critical);
    loaded.header = *header;
    for (AssemblingLine line : assemblingTemplateLines(db, nomor)) {
        const QString kode = line.kode.trimmed();
        // By its code alone: a code as long as a barcode is still a code here.
        const std::optional<LineItem> item = lookUpLineItem(db, kode, int(kode.size()) + 1);
        if (!item)
            refuse(QStringLiteral(" Barang dengan kode :") + kode +
                       QStringLiteral(" TIDAK ADA, ulangi proses dari awal.."),
                   {});
        // The stored price is replaced by today's cost for the line's unit, or the item's plain
        // hpp when the item lacks that unit. Example: hpp 1000 and a big unit with konversi 12
        // give 12000; 2 of them total 24000.
        line.harga = roundMoney(lineItemPrice(*item, line.satuan, LinePrice::Hpp).value_or(item->hpp));
        line.total = roundMoney(line.jumlah * line.harga);
        line.barcode = item->barcode;
        // Each line total is rounded before being added, and the sum is rounded once more after
        // the loop.
        loaded.total += line.total;
        loaded.lines.push_back(line);
    }
    loaded.total = roundMoney(loaded.total);
    // A template quantity of 0 gives a unit cost of 0 instead of a division by zero. Example:
    // total 24000 for 4 made gives 6000.
    loaded.unitCost = header->jumlah != 0 ? loaded.total / header->jumlah : 0;
    return loaded;
}

void deleteAssemblingTemplate(Database& db, const QString& nomor) {
    requireRight(db, RightAssembling);
    try {
        UnitOfWork work(db);
        // Lines are deleted before the head, both inside the same unit of work.
        db.run(QStringLiteral("DELETE FROM drassembling WHERE nomor = ?"), {nomor.trimmed()});
        db.run(QStringLiteral("DELETE FROM hrassembling WHERE nomor = ?"), {nomor.trimmed()});
        work.commit();
    } catch (...) {
        rethrowSaveFailure(refusalsPassFailure(QStringLiteral("Pesan"), {}));
    }
}

}  // namespace bx
