#pragma once
// Jobs: a piece of work done for a customer whose costs are collected while
// it runs. Active jobs live in `job`, finished ones in `jobhis` (the same
// columns), their material estimate lines in `jobbahan` and the costs charged
// to them in `jobcosting` / `jobcostinghis`.
//
// The entry save and update write without the save lock, each in one unit of
// work. Amounts are numbers and dates ISO dates as stored; the screens format
// them for display only. A job code names one job for good: a code used by an
// active or by a finished job is refused, so two jobs never share estimate
// lines or cost entries.
#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace bx {

class Database;

enum class JobStatus { Active, Finished };

struct Job {
    long long id = 0;
    QString kode, nama, grup;
    QString kdpelanggan, nmpelanggan;
    QString tjawab, kdjawab;  // person in charge; kdjawab the supplier code when picked
    QDate tanggalmulai, tanggalsampai, tgltrans;
    double estbahan = 0, estbiaya = 0;
    double realbahan = 0, realbiaya = 0;  // collected by the cost writers, never by the entry screen
    QString kdperkiraan, nmperkiraan;     // work-in-progress account
    QString catatan = QStringLiteral("-");
};

// Box limits of the entry screen, checked again by the saves.
inline constexpr int kJobCodeMax = 12;
inline constexpr int kJobNameMax = 100;
inline constexpr int kJobGroupMax = 20;
inline constexpr int kJobPersonMax = 100;

// True when an active or a finished job has `kode` (trimmed, case aside).
bool jobCodeTaken(Database& db, const QString& kode);

// "Simpan": refuses a job without code, name, group or customer with
// " Data belum lengkap ... ", a code in use with "Kode tersebut sudah
// dipakai," / "     Cari kode yang lain! " ("PESAN"), a text longer than its
// box and an amount the books cannot hold; adds the job with no collected
// cost. A failing write: "Proses penyimpanan gagal!", nothing written.
void saveJob(Database& db, const Job& job);

// "Update": the same checks but the code's; writes every field of the active
// job `job.kode` but the code and the collected costs (so costs charged while
// the screen was open stay). No such active job, or a failing write:
// "Proses update data tidak berhasil!", nothing written.
void updateJob(Database& db, const Job& job);

// The job of `status` with `kode`; nullopt when there is none.
std::optional<Job> readJob(Database& db, JobStatus status, const QString& kode);

// The job list's views, ordered by code.
struct JobFilter {
    enum class By { All, Customer, Group };
    JobStatus status = JobStatus::Active;
    By by = By::All;
    QString value;  // the customer code or the group
};
std::vector<Job> listJobs(Database& db, const JobFilter& filter);

// The customer codes and the groups the jobs of `status` carry, sorted.
QStringList jobCustomers(Database& db, JobStatus status);
QStringList jobGroups(Database& db, JobStatus status);

// The job picker's rows: active jobs in code order after `afterKode` (none:
// from the first), at most `limit`, those whose code (`byCode`) or name
// contains `text` when it is not empty.
std::vector<Job> pickerJobs(Database& db, bool byCode, const QString& text, const std::optional<QString>& afterKode,
                            int limit);

// One material estimate line.
struct JobMaterial {
    QString kode, nama;
    double jumlah = 0;
    QString satuan;
    double harga = 0;
};
// The estimate lines of the job `kode`, in the order they were entered.
std::vector<JobMaterial> jobMaterials(Database& db, const QString& kode);

}  // namespace bx
