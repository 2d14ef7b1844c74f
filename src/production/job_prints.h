#pragma once
// The job prints: the work order CtkSPKJob "Surat Perintah Kerja" of one job
// and its estimate lines, and the job list ctkJobList "Daftar Pekerjaan" of
// the rows a job list shows, written as this user's report scratch rows.
#include "platform/report_blocks.h"
#include "production/jobs.h"

#include <functional>

namespace bx {

report::Layout CtkSPKJob();
report::Layout ctkJobList();

// The work order of `job` as stored (the job's boxes on the screen are the
// stored job once saved), with the estimate lines under its code.
report::DocumentPrint workOrderPrint(Database& db, const Job& job);

// The job list's print: one scratch row of `userId` per job in the order
// given, the filter's caption and value ("Semua" / "Data", "Pelanggan" and the
// code, "Group" and the group) and the totals of the collected costs.
// `progress` (may be empty) is told the rows written so far of `total`.
struct JobListFilterCaption {
    QString caption;
    QString value;
};
JobListFilterCaption jobListFilterCaption(const JobFilter& filter);
report::DocumentPrint jobListPrint(Database& db, const QString& userId, const std::vector<Job>& jobs,
                                   const JobListFilterCaption& filter,
                                   const std::function<void(int done, int total)>& progress = {});

// The signatures at the end of the job reports ("Disiapkan,", "Disetujui,",
// "Diperiksa,"), numbered pages.
void jobReportSignatures(report::LayoutBuilder& b);

// A job date as the screens and prints show it ("dd/MM/yyyy"; empty for none).
QString jobDateText(const QDate& date);

}  // namespace bx
