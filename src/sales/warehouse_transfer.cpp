/*
 * Moves sales between two databases of this program, each transfer keyed by asal (the sender's
 * database identity) plus nomor. transferSale writes a sale of this database, with the sender's
 * item records and its active price list, into the other database's hpenjualan2, dpenjualan2,
 * barangmulti and barangsync. fetchTransfers copies waiting transfers from the other database and
 * commits them here before deleting them there. takeOverTransfer checks a waiting transfer line by
 * line and creates the items it lacks from the sender's records. markTransferTaken sets cek to
 * 'Y', and syncSellingPrices applies barangsync prices to barang.
 */
#include "sales/warehouse_transfer.h"

#include "core/action_rights.h"
#include "core/database.h"
#include "core/database_identity.h"
#include "core/migrations.h"
#include "core/rights.h"
#include "core/unit_of_work.h"
#include "core/user_checks.h"
#include "masterdata/item_units.h"
#include "masterdata/item_upkeep.h"
#include "platform/agreement.h"
#include "platform/errors.h"
#include "platform/file_paths.h"

#include <QFileInfo>
#include <QSet>
#include <QSqlRecord>

namespace bx {
namespace {

// One list serves both the SELECT from hpenjualan and the INSERT into hpenjualan2, so values line
// up by position; transferSale overwrites the "tipe" slot by its index, and fetchTransfers drops
// tipe and supplies it as a literal.
const QStringList& headerColumns() {
    // `totals` too: the receiving side shows the sale's "Total" and "Sisa".
    static const QStringList c{"nomor",       "tanggal", "keterangan", "kode_pelanggan", "pelanggan",
                               "biaya_kirim", "ppn",     "total",      "totals",         "uang_muka",
                               "tipe",        "no_ref",  "cara_bayar", "piutang"};
    return c;
}

// "nomor" comes first so transferSale can drop it from the SELECT on dpenjualan and put the sale's
// nomor back in front when inserting, leaving a line's kode at index 0.
const QStringList& lineColumns() {
    static const QStringList c{"nomor", "kode",  "nama", "jumlah",  "satuan",
                               "harga", "total", "sisa", "satuan2", "satuan3"};
    return c;
}

// The item columns the sender's item record keeps, as named in `barang`.
const QStringList& itemColumns() {
    // Records read with this list are addressed by indexOf into it (requireSenderAccounts,
    // takeOverTransfer), so reordering it moves every such position together.
    static const QStringList c{"kode",
                               "nama",
                               "BARCODE",
                               "nunit",
                               "bunit",
                               "konversi",
                               "harga_beli",
                               "harga_jual",
                               "harga_jual1",
                               "harga_jual2",
                               "hpp",
                               "stok_min",
                               "jumlah_awal",
                               "jumlah_akhir",
                               "jumlah_beli",
                               "total_beli",
                               "tgl_beli",
                               "Status",
                               "KD_GROUP",
                               "kd_dept",
                               "perkiraan_barang",
                               "deskripsi_barang",
                               "perkiraan_pendapatan",
                               "deskripsi_pendapatan",
                               "perkiraan_hpp",
                               "deskripsi_hpp",
                               "keterangan1",
                               "keterangan2",
                               "keterangan3"};
    return c;
}

// n placeholders joined by commas: 3 gives "?, ?, ?", 0 gives an empty string.
QString placeholders(int n) {
    QStringList q;
    for (int i = 0; i < n; ++i) q << QStringLiteral("?");
    return q.join(QStringLiteral(", "));
}

// Every row of a statement, read to the end so the statement is closed.
std::vector<QVariantList> allRows(Database& db, const QString& sql, const QVariantList& params = {}) {
    std::vector<QVariantList> rows;
    QSqlQuery q = db.exec(sql, params);
    // (A query builds its record afresh each time it is asked.)
    const int n = q.record().count();
    while (q.next()) {
        QVariantList row;
        for (int i = 0; i < n; ++i) row << q.value(i);
        rows.push_back(row);
    }
    return rows;
}

QString sameDatabaseText() {
    return QStringLiteral("Database pilihan tidak boleh sama dengan database yang sedang dipakai !");
}

QString notTransferDatabaseText(const QString& where) {
    return QStringLiteral("Database '%1' tidak dapat dibuka atau bukan database transfer program ini !")
        .arg(shownLocation(where));
}

QString takenText() { return QStringLiteral(" Transaksi ini sudah pernah di proses..."); }

QString ownTransferText(const QString& nomor) {
    return QStringLiteral("Transfer nomor '%1' dikirim dari database ini sendiri, tidak dapat diambil !").arg(nomor);
}

// A transfer this database sent lies in the other database's inbox; it is
// never fetched back, nor taken over here.
void refuseOwnTransfer(Database& db, const TransferKey& key) {
    // An empty asal never matches, so a transfer with no known sender passes this check; the
    // identity comparison ignores case.
    if (!key.asal.isEmpty() && key.asal.compare(databaseIdentity(db), Qt::CaseInsensitive) == 0)
        throw RuleError(ownTransferText(key.nomor), QString());
}

// The order matches "asal = ? AND nomor = ?" in every statement that takes these parameters.
QVariantList keyParams(const TransferKey& key) { return {key.asal, key.nomor}; }

// Copies the rows of one transfer from `from` into `to`, with `extraColumns`
// set to `extraValues` (SQL literals) in every copied row.
void copyRows(Database& from, Database& to, const char* table, const QStringList& columns, const TransferKey& key,
              const QString& extraColumns = {}, const QString& extraValues = {}) {
    // Table and column names go into the SQL text, row values are bound; extraColumns and
    // extraValues are appended as written, so each must start with a comma, as in ", tipe, cek"
    // with ", 'jl', 'N'".
    const QString list = columns.join(QStringLiteral(", "));
    const auto rows =
        allRows(from, QStringLiteral("SELECT %1 FROM %2 WHERE asal = ? AND nomor = ?").arg(list, QLatin1String(table)),
                keyParams(key));
    const QString insert =
        QStringLiteral("INSERT INTO %1 (%2%3) VALUES (%4%5)")
            .arg(QLatin1String(table), list, extraColumns, placeholders(int(columns.size())), extraValues);
    // One INSERT per row, inside whatever unit of work the caller holds on `to`.
    for (const QVariantList& row : rows) to.exec(insert, row);
}

// True for any header row of the key, whatever its cek, so a taken transfer still counts as held.
bool holds(Database& db, const TransferKey& key) {
    return !allRows(db, QStringLiteral("SELECT cek FROM hpenjualan2 WHERE asal = ? AND nomor = ?"), keyParams(key))
                .empty();
}

}  // namespace

// Opens the other database for transfers, refusing an empty location, a missing file and this
// database itself before any open is tried.
std::unique_ptr<Database> openTransferDatabase(Database& here, const QString& location) {
    const QString where = location.trimmed();
    if (where.isEmpty()) throw ValidationError(QStringLiteral("Database harus di pilih!"), QStringLiteral("Pesan"));
    const bool server = Database::isPostgresUri(where);
    if (!server) {
        const QFileInfo file(where);
        if (!file.isFile()) throw RuleError(notTransferDatabaseText(where));
        // The same-file test applies only when this database is SQLite; a Postgres database here
        // cannot be the chosen file.
        if (here.engine() == Engine::Sqlite && sameFile(where, here.location()))
            throw ValidationError(sameDatabaseText());
    } else if (here.engine() == Engine::Postgres && where == here.location()) {
        throw ValidationError(sameDatabaseText());
    }
    std::unique_ptr<Database> there;
    try {
        there = Database::open(where);
        // A database of this program only: an empty one (or another
        // program's) is never filled with this program's tables.
        if (!whyNotCompanyDatabase(*there).isEmpty() || schemaVersion(*there) == 0) throw RuleError(QString());
        // An older database of this program is brought up to date, as
        // opening it as the company's database would.
        migrate(*there);
    } catch (const AppError&) {
        throw RuleError(notTransferDatabaseText(where));
    }
    return there;
}

void transferSale(Database& here, Database& there, const QString& nomor,
                  const std::function<void(int, int)>& progress) {
    // The right is checked before anything is read or written.
    requireRight(here, Action::TransferSale);
    // Compares object addresses: the same Database passed twice is refused, and a second
    // connection to the same store is left to the identity test at 514.
    if (&here == &there) throw ValidationError(sameDatabaseText());
    const QVariantList header = here.firstRow(
        QStringLiteral("SELECT %1 FROM hpenjualan WHERE nomor = ?").arg(headerColumns().join(QStringLiteral(", "))),
        {nomor});
    // An empty row means no sale of this nomor here; nothing has been written yet.
    if (header.isEmpty())
        throw RuleError(QStringLiteral("Penjualan nomor '%1' tidak ditemukan, transfer dibatalkan !").arg(nomor));

    QStringList saleLineColumns = lineColumns();
    saleLineColumns.removeFirst();  // the number is the sale's
    const auto lines = allRows(here,
                               QStringLiteral("SELECT %1 FROM dpenjualan WHERE nomor = ? ORDER BY ID")
                                   .arg(saleLineColumns.join(QStringLiteral(", "))),
                               {nomor});
    // Every line's item must be here (active or not) before anything is written.
    const QString items = itemColumns().join(QStringLiteral(", "));
    std::vector<QVariantList> records;
    // records[i] belongs to lines[i]; an item on two lines is read, and later inserted into
    // barangmulti, twice.
    for (const QVariantList& line : lines) {
        const QString kode = line.at(0).toString();
        QVariantList record = here.firstRow(QStringLiteral("SELECT %1 FROM barang WHERE kode = ?").arg(items), {kode});
        if (record.isEmpty())
            throw RuleError(
                QStringLiteral("Kode barang '%1' pada penjualan '%2' tidak ditemukan, transfer dibatalkan !")
                    .arg(kode, nomor));
        records.push_back(record);
    }
    // Read before the other database's unit of work opens, so every read of this database ends
    // before the first write there.
    const auto prices = allRows(here, QStringLiteral("SELECT kode, nama, BARCODE, harga_jual, harga_jual1, harga_jual2 "
                                                     "FROM barang WHERE Status = 'Aktif' ORDER BY kode"));
    const TransferKey key{databaseIdentity(here), nomor};
    // A copy of this database's file carries its identity: there, the
    // transfer would read as one this database sent, and never be fetched.
    if (databaseIdentity(there).compare(key.asal, Qt::CaseInsensitive) == 0)
        throw RuleError(
            QStringLiteral("Database pilihan adalah salinan database ini (identitas database sama), "
                           "transfer dibatalkan !"));

    // Every write there below is committed together at 551.
    UnitOfWork work(there);
    // Checked inside the unit of work, for any cek value: a sale already sent, taken or not, is
    // refused.
    if (holds(there, key))
        throw RuleError(
            QStringLiteral("Penjualan nomor '%1' sudah pernah ditransfer ke database pilihan, transfer dibatalkan !")
                .arg(nomor));
    QVariantList headerValues = header;
    // The header row is copied except for tipe, which is always written as "jl".
    headerValues[headerColumns().indexOf(QStringLiteral("tipe"))] = QStringLiteral("jl");  // whatever the sale's kind
    there.exec(QStringLiteral("INSERT INTO hpenjualan2 (asal, %1) VALUES (?, %2)")
                   .arg(headerColumns().join(QStringLiteral(", ")), placeholders(int(headerColumns().size()))),
               QVariantList{key.asal} + headerValues);
    // Each line arrives with jml_kembali at 0; asal and nomor are bound in front of the line's
    // values.
    const QString lineInsert =
        QStringLiteral("INSERT INTO dpenjualan2 (asal, %1, jml_kembali) VALUES (?, %2, 0)")
            .arg(lineColumns().join(QStringLiteral(", ")), placeholders(int(lineColumns().size())));
    const QString recordInsert = QStringLiteral("INSERT INTO barangmulti (asal, nomor, %1) VALUES (?, ?, %2)")
                                     .arg(items, placeholders(int(itemColumns().size())));
    for (size_t i = 0; i < lines.size(); ++i) {
        there.exec(lineInsert, QVariantList{key.asal, nomor} + lines[i]);
        there.exec(recordInsert, QVariantList{key.asal, nomor} + records[i]);
    }
    // barangsync is emptied and refilled on every transfer, so the other database holds this
    // database's current active prices for syncSellingPrices to apply there.
    there.exec(QStringLiteral("DELETE FROM barangsync"));
    const int total = int(prices.size());
    // Reports (0, total) first, then once per row; 250 active items give (0, 250), (1, 250), …
    // (250, 250). A null callback is skipped.
    if (progress) progress(0, total);
    int done = 0;
    for (const QVariantList& p : prices) {
        there.exec(QStringLiteral("INSERT INTO barangsync (kode, nama, BARCODE, harga_jual, harga_jual1, harga_jual2) "
                                  "VALUES (?, ?, ?, ?, ?, ?)"),
                   p);
        if (progress) progress(++done, total);
    }
    work.commit();
}

int waitingTransfers(Database& here, Database& there) {
    // Counts header rows not yet taken, leaving out those this database sent.
    return there
        .scalar(QStringLiteral("SELECT count(*) FROM hpenjualan2 WHERE cek <> 'Y' AND asal <> ?"),
                {databaseIdentity(here)})
        .toInt();
}

FetchResult fetchTransfers(Database& here, Database& there, const std::function<void(FetchStep)>& step) {
    // Right and same-object checks come before anything is read.
    requireRight(here, Action::FetchTransfers);
    if (&here == &there) throw ValidationError(sameDatabaseText());
    FetchResult result;
    // Taken over there: that warehouse's own record, never fetched. Sent
    // from here: there's inbox, never fetched back (a database without an
    // identity yet has sent nothing). Nothing is written before the clerk
    // agreed, so the identities are read, never made, here.
    const QString own = storedDatabaseIdentity(here);
    std::vector<TransferKey> waiting;
    // DISTINCT, because one asal and nomor can have several header rows; sorting by nomor then
    // asal fixes the order in which transfers are copied.
    for (const QVariantList& row :
         allRows(there,
                 QStringLiteral("SELECT DISTINCT asal, nomor FROM hpenjualan2 WHERE cek <> 'Y'%1 "
                                "ORDER BY nomor, asal")
                     .arg(own.isEmpty() ? QString() : QStringLiteral(" AND asal <> ?")),
                 own.isEmpty() ? QVariantList() : QVariantList{own}))
        waiting.push_back({row.at(0).toString(), row.at(1).toString()});
    // Every waiting transfer comes here and leaves there at once: the clerk
    // agrees first to these transfers of that database.
    if (!waiting.empty()) {
        // The agreement key carries the other database's identity and the count, so a different
        // number of waiting transfers asks again; without agreement AgreementNeeded is thrown
        // before any write.
        const QString key =
            QStringLiteral("fetchTransfers:%1:%2").arg(storedDatabaseIdentity(there)).arg(waiting.size());
        if (!agreed(key))
            throw AgreementNeeded(key,
                                  QStringLiteral("%1 transaksi transfer akan diambil dari database pilihan ke "
                                                 "database ini dan dihapus dari database pilihan.\r\n"
                                                 "Lanjutkan ambil data ?")
                                      .arg(waiting.size()),
                                  QStringLiteral("Data transfer tidak diambil."));
    }

    // 1. Copy and commit here.
    std::vector<TransferKey> arrived;  // here now, so to go there
    {
        UnitOfWork work(here);
        // Header columns without tipe, with asal in front; tipe and cek are added as the literals
        // "jl" and "N", so every fetched transfer waits here untaken.
        QStringList header = headerColumns();
        header.removeAll(QStringLiteral("tipe"));
        header.prepend(QStringLiteral("asal"));
        QStringList lines = lineColumns();
        lines.prepend(QStringLiteral("asal"));
        const QStringList records = QStringList{QStringLiteral("asal"), QStringLiteral("nomor")} + itemColumns();
        for (const TransferKey& key : waiting) {
            // A key already here is not copied again; only one with a sender is deleted there
            // below.
            if (holds(here, key)) {
                if (key.asal.isEmpty()) {
                    // No sender known: the same number may be another
                    // warehouse's transfer, so it stays there.
                    result.skipped << key.nomor;
                } else {
                    // Copied by a run that stopped before its delete.
                    result.alreadyHere << key.nomor;
                    // A run that committed here and stopped before deleting leaves such keys; this
                    // run reports them and deletes them there.
                    arrived.push_back(key);
                }
                continue;
            }
            copyRows(there, here, "hpenjualan2", header, key, QStringLiteral(", tipe, cek"),
                     QStringLiteral(", 'jl', 'N'"));
            copyRows(there, here, "dpenjualan2", lines, key, QStringLiteral(", jml_kembali"), QStringLiteral(", 0"));
            copyRows(there, here, "barangmulti", records, key);
            result.copied << key.nomor;
            arrived.push_back(key);
        }
        // Copied is reported before the commit here, Committed only after it.
        if (step) step(FetchStep::Copied);
        work.commit();
    }
    if (step) step(FetchStep::Committed);

    // 2. Delete there exactly what has arrived here, where it still waits.
    UnitOfWork work(there);
    // Only keys committed here are deleted there, so a failure between the two commits leaves a
    // transfer in both databases, never in neither.
    for (const TransferKey& key : arrived) {
        if (there.execAffected(QStringLiteral("DELETE FROM hpenjualan2 WHERE asal = ? AND nomor = ? AND cek <> 'Y'"),
                               keyParams(key)) == 0)
            continue;  // taken over there meanwhile: its record stays
        there.exec(QStringLiteral("DELETE FROM dpenjualan2 WHERE asal = ? AND nomor = ?"), keyParams(key));
        there.exec(QStringLiteral("DELETE FROM barangmulti WHERE asal = ? AND nomor = ?"), keyParams(key));
    }
    work.commit();
    return result;
}

PriceSyncResult syncSellingPrices(Database& here, Database& there) {
    // Each price row runs in its own unit of work, so one failed update is counted and the rest
    // still apply.
    requireRight(here, Action::SyncSellingPrices);
    PriceSyncResult result;
    const auto prices = allRows(
        there, QStringLiteral("SELECT kode, nama, BARCODE, harga_jual, harga_jual1, harga_jual2 FROM barangsync "
                              "ORDER BY kode"));
    for (const QVariantList& p : prices) {
        try {
            UnitOfWork work(here);
            const int changed = here.execAffected(
                QStringLiteral("UPDATE barang SET nama = ?, BARCODE = ?, harga_jual = ?, harga_jual1 = ?, "
                               "harga_jual2 = ? WHERE kode = ?"),
                {p.at(1).isNull() ? QVariant(QString()) : p.at(1), p.at(2), p.at(3), p.at(4), p.at(5), p.at(0)});
            work.commit();
            // A kode with no item here changes nothing and counts as neither updated nor failed.
            if (changed > 0) ++result.updated;
        } catch (const AppError&) {
            ++result.failed;
        }
    }
    return result;
}

std::vector<TransferListRow> listTransfers(Database& db, const QString& from, const QString& to) {
    std::vector<TransferListRow> rows;
    // The bounds are bound as given and compared with BETWEEN, so both ends are included.
    for (const QVariantList& r :
         allRows(db,
                 QStringLiteral("SELECT asal, nomor, tanggal, no_so, kode_pelanggan, pelanggan, keterangan, "
                                "cara_bayar, total, cek FROM hpenjualan2 WHERE tanggal BETWEEN ? AND ? "
                                "ORDER BY tanggal, nomor, asal"),
                 {from, to}))
        rows.push_back({r.at(0).toString(), r.at(1).toString(), r.at(2).toString(), r.at(3).toString(),
                        r.at(4).toString(), r.at(5).toString(), r.at(6).toString(), r.at(7).toString(),
                        r.at(8).toDouble(), r.at(9).toString().compare(QLatin1String("Y"), Qt::CaseInsensitive) == 0});
    return rows;
}

std::optional<SaleDetail> transferDetail(Database& db, const TransferKey& key) {
    const QVariantList h = db.firstRow(QStringLiteral("SELECT nomor, total, biaya_kirim, ppn, totals, uang_muka FROM "
                                                      "hpenjualan2 WHERE asal = ? AND nomor = ?"),
                                       keyParams(key));
    if (h.isEmpty()) return std::nullopt;
    SaleDetail d;
    d.nomor = h.at(0).toString();
    d.total = h.at(1).toDouble();
    d.biayaKirim = h.at(2).toDouble();
    d.ppn = h.at(3).toDouble();
    d.totals = h.at(4).toDouble();
    d.uangMuka = h.at(5).toDouble();
    // sisa is derived, not read: totals 1,100,000 with uang_muka 300,000 give 800,000.
    d.sisa = d.totals - d.uangMuka;
    // The lines come from a second query on the same key.
    d.lines = transferLines(db, key);
    return d;
}

std::vector<TransferLine> transferLines(Database& db, const TransferKey& key) {
    std::vector<TransferLine> lines;
    for (const QVariantList& r : allRows(db,
                                         QStringLiteral("SELECT kode, nama, jumlah, satuan, harga, total FROM "
                                                        "dpenjualan2 WHERE asal = ? AND nomor = ?"),
                                         keyParams(key)))
        lines.push_back({r.at(0).toString(), r.at(1).toString(), r.at(2).toDouble(), r.at(3).toString(),
                         r.at(4).toDouble(), r.at(5).toDouble()});
    return lines;
}

namespace {
// The sender's item record checked as a new item of this company is: its
// three accounts present in this company's chart, the chart's names put
// beside them. Refused naming the item, before anything is written.
void requireSenderAccounts(Database& db, QVariantList& record, const TransferLine& line) {
    // Positions of the six account columns within itemColumns, so `record` can be read and written
    // in place.
    const auto at = [](const char* column) { return int(itemColumns().indexOf(QLatin1String(column))); };
    const int columns[] = {at("perkiraan_barang"),     at("deskripsi_barang"), at("perkiraan_pendapatan"),
                           at("deskripsi_pendapatan"), at("perkiraan_hpp"),    at("deskripsi_hpp")};
    ItemAccounts accounts;
    QString* fields[] = {&accounts.perkiraan_barang,     &accounts.deskripsi_barang, &accounts.perkiraan_pendapatan,
                         &accounts.deskripsi_pendapatan, &accounts.perkiraan_hpp,    &accounts.deskripsi_hpp};
    // The six values are trimmed into ItemAccounts, then checked against this company's chart by
    // requireItemAccounts.
    for (int i = 0; i < 6; ++i) *fields[i] = record.at(columns[i]).toString().trimmed();
    try {
        requireItemAccounts(db, accounts);
    } catch (const ValidationError& e) {
        // A failed check is rethrown naming the item code and name, with the check's line breaks
        // turned into spaces so the message stays one sentence.
        throw RuleError(QStringLiteral("Kode Barang '%1' : '%2' dari pengirim tidak dapat dibuat di data barang: %3 "
                                       "Transaksi tidak dapat diproses.")
                            .arg(line.kode, line.nama, QString(e.text()).replace(QLatin1Char('\n'), QLatin1Char(' '))),
                        QString());
    }
    // The six fields are written back, so the record keeps the values as the check left them,
    // trimmed at least.
    for (int i = 0; i < 6; ++i) record[columns[i]] = *fields[i];
}
}  // namespace

// Checks every line of a waiting transfer, then creates the items this database lacks from the
// sender's records in one unit of work, and returns the lines, the created codes and the summed
// total.
TakeOverResult takeOverTransfer(Database& db, const TransferKey& key,
                                const std::function<void(const QString&, const QString&)>& newItem) {
    requireRight(db, Action::TakeOverTransfer);
    // Refuses a transfer this database sent, one not found, and one any of whose header rows is
    // already taken.
    checkTransferWaiting(db, key);

    TakeOverResult result;
    result.key = key;
    result.lines = transferLines(db, key);
    // An empty barang table is refused before any line is looked at.
    if (db.scalar(QStringLiteral("SELECT count(*) FROM barang")).toInt() == 0)
        throw RuleError(QStringLiteral(" daftar barang Anda kosong, isi data Anda, minimal 1 jenis barang.. "),
                        QString());

    // Every line checked before anything is written.
    const QString items = itemColumns().join(QStringLiteral(", "));
    std::vector<QVariantList> toCreate;
    QSet<QString> creating;
    for (const TransferLine& line : result.lines) {
        const QVariantList units =
            db.firstRow(QStringLiteral("SELECT nunit, bunit FROM barang WHERE kode = ?"), {line.kode});
        QString nunit, bunit;
        if (!units.isEmpty()) {
            nunit = units.at(0).toString();
            bunit = units.at(1).toString();
        } else {
            // The sender's item record of this transfer first, then of any
            // waiting transfer.
            QVariantList record =
                db.firstRow(QStringLiteral("SELECT %1 FROM barangmulti WHERE kode = ? "
                                           "ORDER BY CASE WHEN asal = ? AND nomor = ? THEN 0 ELSE 1 END")
                                .arg(items),
                            {line.kode, key.asal, key.nomor});
            if (record.isEmpty())
                throw RuleError(QStringLiteral("Kode Barang '%1' : '%2' tidak ada di data barang dan tidak ada data "
                                               "barang pengirimnya, transaksi tidak dapat diproses.")
                                    .arg(line.kode, line.nama),
                                QString());
            nunit = record.at(itemColumns().indexOf(QStringLiteral("nunit"))).toString();
            bunit = record.at(itemColumns().indexOf(QStringLiteral("bunit"))).toString();
            // Keyed by the lowercased code, so an item on two lines, or written in two cases, is
            // checked and created once.
            const QString code = line.kode.toLower();
            if (!creating.contains(code)) {
                creating.insert(code);
                requireSenderAccounts(db, record, line);
                toCreate.push_back(record);
            }
        }
        // The line's unit must be the item's small or big unit, whether the item exists here or is
        // about to be created.
        if (!isSmallUnit(line.satuan, nunit) && !isBigUnit(line.satuan, nunit, bunit))
            throw RuleError(QStringLiteral("Satuan Salah, Kode : '%1'").arg(line.kode), QString());
    }

    // Writing starts only after every line passed its checks.
    UnitOfWork work(db);
    QStringList columns = itemColumns();
    // These five stock and cost columns are never copied from the sender; the INSERT sets them to
    // 0.
    for (const char* zero : {"hpp", "jumlah_awal", "jumlah_akhir", "jumlah_beli", "total_beli"})
        columns.removeAll(QLatin1String(zero));
    for (const QVariantList& record : toCreate) {
        QVariantList values;
        for (const QString& c : columns) {
            QVariant v = record.at(itemColumns().indexOf(c));
            // A null nama becomes an empty string; null konversi, stok_min and every harga column
            // become 0.0; other nulls are written as null.
            if (v.isNull() && (c == QLatin1String("nama") || c == QLatin1String("konversi") ||
                               c == QLatin1String("stok_min") || c.startsWith(QLatin1String("harga"))))
                v = c == QLatin1String("nama") ? QVariant(QString()) : QVariant(0.0);
            values << v;
        }
        const QString kode = values.at(columns.indexOf(QStringLiteral("kode"))).toString();
        const QString nama = values.at(columns.indexOf(QStringLiteral("nama"))).toString();
        // Called before each item's INSERT, with its kode and nama.
        if (newItem) newItem(kode, nama);
        db.exec(QStringLiteral("INSERT INTO barang (%1, hpp, jumlah_awal, jumlah_akhir, jumlah_beli, total_beli) "
                               "VALUES (%2, 0, 0, 0, 0, 0)")
                    .arg(columns.join(QStringLiteral(", ")), placeholders(int(columns.size()))),
                values);
        result.createdItems << kode;
    }
    work.commit();
    // Summed from the lines read at the start, after the commit.
    for (const TransferLine& line : result.lines) result.total += line.total;
    return result;
}

void checkTransferWaiting(Database& db, const TransferKey& key) {
    refuseOwnTransfer(db, key);
    // Every header row of the key is read; any one with cek "Y", in either case, refuses the whole
    // key.
    const auto headers =
        allRows(db, QStringLiteral("SELECT cek FROM hpenjualan2 WHERE asal = ? AND nomor = ?"), keyParams(key));
    if (headers.empty())
        throw RuleError(QStringLiteral("Transfer nomor '%1' tidak ditemukan !").arg(key.nomor), QString());
    for (const QVariantList& h : headers)
        if (h.at(0).toString().compare(QLatin1String("Y"), Qt::CaseInsensitive) == 0)
            throw RuleError(takenText(), QString());
}

// Opens no unit of work of its own: the update and the delete run in whatever the caller holds
// open.
void markTransferTaken(Database& db, const TransferKey& key) {
    refuseOwnTransfer(db, key);
    // Only where it is not yet "Y": of two purchases of one transfer, the
    // second finds it taken and rolls back.
    if (db.execAffected(QStringLiteral("UPDATE hpenjualan2 SET cek = 'Y' WHERE asal = ? AND nomor = ? AND cek <> 'Y'"),
                        keyParams(key)) < 1)
        throw RuleError(takenText(), QString());
    // The sender's item records of this transfer are removed once it is marked taken.
    db.exec(QStringLiteral("DELETE FROM barangmulti WHERE asal = ? AND nomor = ?"), keyParams(key));
}

}  // namespace bx
