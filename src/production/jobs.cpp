/*
 * Reads and writes job records and their lists. Active jobs live in `job` and finished ones in
 * `jobhis`. Reads pick the table from JobStatus, while save and update touch only `job`, and a
 * code counts as taken if it is in either table. Every read goes through kJobColumns and jobOfRow,
 * which must list the columns in the same order. Save and update first check the user's right and
 * the boxes, then write inside a unit of work. Refusals pass through unchanged; any other failure
 * becomes a save failure with a fixed lead message.
 */
#include "production/jobs.h"

#include "core/action_rights.h"
#include "core/database.h"
#include "core/document_checks.h"
#include "core/rights.h"
#include "core/save_runner.h"
#include "core/unit_of_work.h"
#include "core/user_checks.h"
#include "masterdata/contains_filter.h"
#include "platform/values.h"

#include <QSqlQuery>

namespace bx {
namespace {

// This column order is the index order jobOfRow reads by; adding or moving a column means changing
// both.
const QString kJobColumns = QStringLiteral(
    "id, kode, nama, grup, kdpelanggan, nmpelanggan, tjawab, kdjawab, tanggalmulai, tanggalsampai, tgltrans, "
    "estbahan, estbiaya, realbahan, realbiaya, kdperkiraan, nmperkiraan, catatan");

QString jobTable(JobStatus status) {
    return status == JobStatus::Active ? QStringLiteral("job") : QStringLiteral("jobhis");
}

Job jobOfRow(const QSqlQuery& q) {
    Job j;
    j.id = q.value(0).toLongLong();
    j.kode = q.value(1).toString();
    j.nama = q.value(2).toString();
    j.grup = q.value(3).toString();
    j.kdpelanggan = q.value(4).toString();
    j.nmpelanggan = q.value(5).toString();
    j.tjawab = q.value(6).toString();
    j.kdjawab = q.value(7).toString();
    j.tanggalmulai = fromIsoDate(q.value(8).toString());
    j.tanggalsampai = fromIsoDate(q.value(9).toString());
    j.tgltrans = fromIsoDate(q.value(10).toString());
    j.estbahan = q.value(11).toDouble();
    j.estbiaya = q.value(12).toDouble();
    j.realbahan = q.value(13).toDouble();
    j.realbiaya = q.value(14).toDouble();
    j.kdperkiraan = q.value(15).toString();
    j.nmperkiraan = q.value(16).toString();
    j.catatan = q.value(17).toString();
    return j;
}

std::vector<Job> readJobs(Database& db, const QString& sql, const QVariantList& params) {
    std::vector<Job> jobs;
    db.eachRow(sql, params, [&](const QSqlQuery& q) { jobs.push_back(jobOfRow(q)); });
    return jobs;
}

// Refuses with "<what> paling banyak <max> karakter !" when the text is longer than max; text of
// exactly max characters passes.
void checkJobText(const QString& text, int max, const QString& what) {
    if (text.size() > max) refuse(QStringLiteral("%1 paling banyak %2 karakter !").arg(what, QString::number(max)));
}

// What "Simpan" and "Update" both require of the boxes.
void checkJob(const Job& job) {
    // Code, name, group and customer code must be non-blank after trimming. Only the code's length
    // is checked trimmed; the other lengths count spaces as entered.
    if (job.kode.trimmed().isEmpty() || job.nama.trimmed().isEmpty() || job.grup.trimmed().isEmpty() ||
        job.kdpelanggan.trimmed().isEmpty())
        refuse(QStringLiteral(" Data belum lengkap ... "), QString());
    checkJobText(job.kode.trimmed(), kJobCodeMax, QStringLiteral("Kode"));
    checkJobText(job.nama, kJobNameMax, QStringLiteral("Nama"));
    checkJobText(job.grup, kJobGroupMax, QStringLiteral("Group"));
    checkJobText(job.tjawab, kJobPersonMax, QStringLiteral("Penanggung Jawab"));
    // The estimates and the three dates go through the shared amount and shop-date checks, each
    // named by its box.
    checkAmount(job.estbahan, QStringLiteral("Estimasi biaya bahan"));
    checkAmount(job.estbiaya, QStringLiteral("Estimasi biaya lain"));
    checkShopDate(QStringLiteral("Tanggal mulai"), job.tanggalmulai);
    checkShopDate(QStringLiteral("Tanggal sampai"), job.tanggalsampai);
    checkShopDate(QStringLiteral("Tanggal transaksi"), job.tgltrans);
}

[[noreturn]] void refuseTakenCode() {
    refuse(QStringLiteral("Kode tersebut sudah dipakai,\n     Cari kode yang lain! "), QStringLiteral("PESAN"));
}

// The values every field but the code and the collected costs takes, in
// the order of the update's columns.
QVariantList fieldValues(const Job& job) {
    // Returns fourteen values, nama through catatan, trimmed for code-like columns and rounded for
    // money. The INSERT puts them after the code and the UPDATE before it, so both depend on this
    // order.
    return {job.nama.trimmed(),
            job.grup.trimmed(),
            job.kdpelanggan.trimmed(),
            job.nmpelanggan,
            job.tjawab,
            job.kdjawab.trimmed(),
            dateOrNull(job.tanggalmulai),
            dateOrNull(job.tanggalsampai),
            dateOrNull(job.tgltrans),
            roundMoney(job.estbahan),
            roundMoney(job.estbiaya),
            job.kdperkiraan.trimmed(),
            job.nmperkiraan,
            job.catatan};
}

}  // namespace

// A code counts as taken if it is in `job` or `jobhis`, so a finished job's code cannot be given
// to a new job. The comparison uses the trimmed code.
bool jobCodeTaken(Database& db, const QString& kode) {
    const QVariantList code{kode.trimmed()};
    return db.scalar(QStringLiteral("SELECT COUNT(*) FROM job WHERE kode = ?"), code).toInt() > 0 ||
           db.scalar(QStringLiteral("SELECT COUNT(*) FROM jobhis WHERE kode = ?"), code).toInt() > 0;
}

void saveJob(Database& db, const Job& job) {
    requireRight(db, Action::SaveJob);
    checkJob(job);
    // This first check, outside the transaction, refuses early with the PESAN message.
    if (jobCodeTaken(db, job.kode)) refuseTakenCode();
    try {
        UnitOfWork work(db);
        // Again inside the transaction: another workstation may have taken
        // the code since the box was left.
        if (jobCodeTaken(db, job.kode)) refuseTakenCode();
        QVariantList values{job.kode.trimmed()};
        values << fieldValues(job);
        // The 15 placeholders take the code followed by fieldValues; realbahan and realbiaya start
        // at 0 for a new job.
        db.run(
            QStringLiteral("INSERT INTO job (kode, nama, grup, kdpelanggan, nmpelanggan, tjawab, kdjawab, "
                           "tanggalmulai, tanggalsampai, tgltrans, estbahan, estbiaya, kdperkiraan, nmperkiraan, "
                           "catatan, realbahan, realbiaya) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, 0)"),
            values);
        work.commit();
    } catch (const ValidationError&) {
        throw;
    } catch (...) {
        rethrowSaveFailure(leadBeforeEveryCause(QStringLiteral("Proses penyimpanan gagal!")));
    }
}

void updateJob(Database& db, const Job& job) {
    requireRight(db, Action::UpdateJob);
    checkJob(job);
    // The failure is built before the transaction so the catch-all below can rethrow it.
    const SaveFailure failure = leadBeforeEveryCause(QStringLiteral("Proses update data tidak berhasil!"));
    try {
        UnitOfWork work(db);
        QVariantList values = fieldValues(job);
        values << job.kode.trimmed();
        const int changed = db.execAffected(
            QStringLiteral(
                "UPDATE job SET nama = ?, grup = ?, kdpelanggan = ?, nmpelanggan = ?, tjawab = ?, kdjawab = ?, "
                "tanggalmulai = ?, tanggalsampai = ?, tgltrans = ?, estbahan = ?, estbiaya = ?, "
                "kdperkiraan = ?, nmperkiraan = ?, catatan = ? WHERE kode = ?"),
            values);
        // Any affected count other than one is refused before commit. For example, a finished
        // job's code exists only in `jobhis` and gives 0 here; the RuleError is then rethrown
        // unwrapped.
        if (changed != 1) throw RuleError(QStringLiteral("Proses update data tidak berhasil!"));
        work.commit();
    } catch (const ValidationError&) {
        throw;
    } catch (const RuleError&) {
        throw;
    } catch (...) {
        rethrowSaveFailure(failure);
    }
}

// With several rows under one code, the one with the lowest id is returned; no row gives nullopt.
std::optional<Job> readJob(Database& db, JobStatus status, const QString& kode) {
    const std::vector<Job> jobs =
        readJobs(db, QStringLiteral("SELECT %1 FROM %2 WHERE kode = ? ORDER BY id").arg(kJobColumns, jobTable(status)),
                 {kode.trimmed()});
    if (jobs.empty()) return std::nullopt;
    return jobs.front();
}

// By::All adds no WHERE clause; the other two match the trimmed filter value exactly. Rows come
// ordered by code, then id.
std::vector<Job> listJobs(Database& db, const JobFilter& filter) {
    QString sql = QStringLiteral("SELECT %1 FROM %2").arg(kJobColumns, jobTable(filter.status));
    QVariantList params;
    if (filter.by == JobFilter::By::Customer) {
        sql += QStringLiteral(" WHERE kdpelanggan = ?");
        params << filter.value.trimmed();
    } else if (filter.by == JobFilter::By::Group) {
        sql += QStringLiteral(" WHERE grup = ?");
        params << filter.value.trimmed();
    }
    sql += QStringLiteral(" ORDER BY kode, id");
    return readJobs(db, sql, params);
}

namespace {

// `column` is spliced into the SQL, and the two callers below pass only fixed column names. NULL
// values are left out, and the rest come sorted.
QStringList distinctJobValues(Database& db, const QString& column, JobStatus status) {
    QStringList values;
    db.eachRow(
        QStringLiteral("SELECT DISTINCT %1 FROM %2 WHERE %1 IS NOT NULL ORDER BY %1").arg(column, jobTable(status)), {},
        [&](const QSqlQuery& q) { values << q.value(0).toString(); });
    return values;
}

}  // namespace

QStringList jobCustomers(Database& db, JobStatus status) {
    return distinctJobValues(db, QStringLiteral("kdpelanggan"), status);
}

QStringList jobGroups(Database& db, JobStatus status) { return distinctJobValues(db, QStringLiteral("grup"), status); }

// Pages through active jobs by code: passing the last code of a page as afterKode returns up to
// `limit` jobs after it. "WHERE 1 = 1" lets each optional condition be appended with AND. A blank
// search text applies no filter; otherwise addContainsFilter matches on kode or nama, as chosen by
// byCode.
std::vector<Job> pickerJobs(Database& db, bool byCode, const QString& text, const std::optional<QString>& afterKode,
                            int limit) {
    QString sql = QStringLiteral("SELECT %1 FROM job WHERE 1 = 1").arg(kJobColumns);
    QVariantList params;
    if (afterKode) {
        sql += QStringLiteral(" AND kode > ?");
        params << *afterKode;
    }
    if (!text.trimmed().isEmpty())
        addContainsFilter(sql, params, byCode ? QStringLiteral("kode") : QStringLiteral("nama"), text);
    sql += QStringLiteral(" ORDER BY kode LIMIT ?");
    params << limit;
    return readJobs(db, sql, params);
}

// Estimate lines are stored in `jobbahan` with the job's code in nomor, and are returned in id
// order.
std::vector<JobMaterial> jobMaterials(Database& db, const QString& kode) {
    std::vector<JobMaterial> lines;
    db.eachRow(QStringLiteral("SELECT kode, nama, jumlah, satuan, harga FROM jobbahan WHERE nomor = ? ORDER BY id"),
               {kode.trimmed()}, [&](const QSqlQuery& q) {
                   lines.push_back({q.value(0).toString(), q.value(1).toString(), q.value(2).toDouble(),
                                    q.value(3).toString(), q.value(4).toDouble()});
               });
    return lines;
}

}  // namespace bx
