#pragma once
// The job list's two reports of the selected job: the cost detail
// CtkDetailJob "Costing dan Pembiayaan" (its cost entries, all or those of a
// period) and the materials used CtkTerpakaiJob "Laporan Daftar Barang
// Terpakai " (the items of its material entries "CT", summed per item in
// small units). Both read `jobcosting` for an active job and `jobcostinghis`
// for a finished one, and are built in memory: two workstations printing at
// once never touch each other's rows.
#include "platform/report_blocks.h"
#include "production/jobs.h"

#include <functional>

namespace bx {

report::Layout CtkDetailJob();
report::Layout CtkTerpakaiJob();

// "Semua " (no dates) or "Tanggal" (`from` to `to`, both included).
struct JobReportPeriod {
    bool all = true;
    QDate from, to;
};

// One cost entry of a job.
struct JobCostEntry {
    QDate tanggal;
    QString nomor, jenis, kode, grup, noreff, keterangan;
    double total = 0;
};
// The entries of the job `kode` of `status` in the period, by date; only
// the material entries with `materialOnly`.
std::vector<JobCostEntry> jobCostEntries(Database& db, JobStatus status, const QString& kode,
                                         const JobReportPeriod& period, bool materialOnly = false);

// The cost detail of `job` (as the list shows it).
report::DocumentPrint jobCostDetailPrint(Database& db, JobStatus status, const Job& job, const JobReportPeriod& period);

// The materials used by `job`. A job without material entries is refused
// ("nomor : " + code + " Belum ada data", no title). `notice` is told of
// each costing without lines (" Nomor : " + number + " Belum ada data !"),
// `progress` of the lines of each costing as they are read.
struct MaterialsUsedHooks {
    std::function<void(const QString& message)> notice;
    std::function<void(int done, int total)> progress;
};
report::DocumentPrint materialsUsedPrint(Database& db, JobStatus status, const Job& job, const JobReportPeriod& period,
                                         const MaterialsUsedHooks& hooks = {});

}  // namespace bx
