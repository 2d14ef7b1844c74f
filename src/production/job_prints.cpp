/*
 * Builds the two job prints, each as a layout plus its rows: the work order of one job with its
 * estimate lines, and the job list with each job's collected costs and their totals. Each layout
 * function only places named labels and table fields. The matching print function then fills those
 * labels by name with setCaption and supplies rows whose field names must equal the table's field
 * names, so the two sides have to change together. The work order reads its rows straight from
 * `jobbahan`. The job list first writes its rows to the user's report scratch table and reads them
 * back, ordered by a running number.
 */
#include "production/job_prints.h"

#include "core/company.h"
#include "core/report_scratch.h"
#include "core/user_checks.h"
#include "platform/format.h"
#include "reports/report_frame.h"

namespace bx {
namespace {

using report::Align;
using report::Col;
using report::Format;

}  // namespace

// An invalid date gives an empty string instead of going through showDate; every job date on both
// prints passes through here.
QString jobDateText(const QDate& date) { return date.isValid() ? showDate(date) : QString(); }

// Lays out the work order: the company header, six caption-colon-value rows, the materials table
// and two closing rows. The `entry` helper makes one such row whose third cell carries only a
// label name; workOrderPrint fills that label later. The label names used here (Label12, Label8
// and so on) are the keys workOrderPrint sets, so renaming one means changing both functions.
report::Layout CtkSPKJob() {
    const Col caption{0, 38}, colon{38, 3}, value{41, 0};
    const auto entry = [&](const QString& text, const QString& label) -> std::vector<report::Cell> {
        return {{text, caption}, {QStringLiteral(":"), colon}, {{}, value, label}};
    };
    report::LayoutBuilder b(QStringLiteral("CtkSPKJob"));
    b.paper(report::Paper::a4()).pageHeader();
    report::companyHeader(b, {.nameLabel = QStringLiteral("Label2"),
                              .addressLabel = QStringLiteral("lblAlamat"),
                              .title = QStringLiteral("Surat Perintah Kerja"),
                              .phoneLabel = QStringLiteral("lblTlpn")});
    report::cellRows(b, {entry(QStringLiteral("Nomor"), QStringLiteral("Label12")),
                         entry(QStringLiteral("Nama Produksi"), QStringLiteral("Label8")),
                         entry(QStringLiteral("Mulai Pekerjaan"), QStringLiteral("Label41")),
                         entry(QStringLiteral("Waktu Penyelesaian"), QStringLiteral("Label42")),
                         entry(QStringLiteral("Pelanggan"), QStringLiteral("Label45")),
                         entry(QStringLiteral("Tanggal"), QStringLiteral("lblTglTrans"))});
    b.row(3).row(6).text(QStringLiteral("Komposisi Bahan"), {0, 0}).bold();
    // The field names kode, nama, jumlah and satuan must match the columns of the RowSet built in
    // workOrderPrint; quantity is the only right-aligned column.
    report::lineTable(b, {{QStringLiteral("Kode Barang"), QStringLiteral("kode"), {0, 30}},
                          {QStringLiteral("Nama Barang"), QStringLiteral("nama"), {32, 100}},
                          {QStringLiteral("Jumlah"), QStringLiteral("jumlah"), {134, 25, Align::Right}},
                          {QStringLiteral("Satuan"), QStringLiteral("satuan"), {162, 28}}});
    b.row(4);
    report::cellRows(b, {entry(QStringLiteral("Penanggung Jawab"), QStringLiteral("Label15")),
                         entry(QStringLiteral("Catatan"), QStringLiteral("lblCatatan"))});
    b.wrap();
    return b.build();
}

// Fills the work order from `job` as passed and from the stored company record. If no company
// record loads, the header captions take the fields of a default-constructed CompanyRecord
// instead.
report::DocumentPrint workOrderPrint(Database& db, const Job& job) {
    report::DocumentPrint print;
    print.layout = CtkSPKJob();
    print.caption = QStringLiteral("Surat Perintah Kerja");
    const CompanyRecord company = loadCompany(db).value_or(CompanyRecord{});
    report::Layout& l = print.layout;
    l.setCaption(QStringLiteral("Label2"), company.nama);
    l.setCaption(QStringLiteral("lblAlamat"), company.alamat);
    l.setCaption(QStringLiteral("lblTlpn"), company.telepon);
    l.setCaption(QStringLiteral("Label12"), job.kode);
    l.setCaption(QStringLiteral("Label8"), job.nama);
    l.setCaption(QStringLiteral("Label41"), jobDateText(job.tanggalmulai));
    l.setCaption(QStringLiteral("Label42"), jobDateText(job.tanggalsampai));
    l.setCaption(QStringLiteral("Label45"), job.nmpelanggan);
    l.setCaption(QStringLiteral("lblTglTrans"), jobDateText(job.tgltrans));
    l.setCaption(QStringLiteral("Label15"), job.tjawab);
    l.setCaption(QStringLiteral("lblCatatan"), job.catatan);
    // Adds one row per estimate line stored under the job's code, in stored order. Only the code,
    // name, formatted quantity and unit are printed; the line's price is not.
    print.rows = report::RowSet(
        {QStringLiteral("kode"), QStringLiteral("nama"), QStringLiteral("jumlah"), QStringLiteral("satuan")});
    for (const JobMaterial& m : jobMaterials(db, job.kode))
        print.rows.addRow({m.kode, m.nama, formatQuantity(m.jumlah), m.satuan});
    return print;
}

// Lays out the job list. Table fields t1..t6 hold text, and T7/T8 hold the formatted material and
// direct-cost amounts. The Pelanggan column reads t4 and the Group column reads t3, matching how
// jobListPrint fills them. Label11/Label12 show the filter caption and value, and Label24/Label25
// show the totals; jobListPrint sets all four.
report::Layout ctkJobList() {
    reports::LayoutBuilder b = reports::reportLayout(QStringLiteral("ctkJobList"),
                                                     {.title = QStringLiteral("Daftar Pekerjaan"),
                                                      .period = false,
                                                      .companyCaption = QStringLiteral("Nama                     :")});
    const Col kode{0, 18}, nama{19, 40}, pelanggan{60, 16}, grup{77, 19}, mulai{97, 17}, selesai{115, 17};
    // Both amount columns are positioned by where they end. The totals row below reuses bahan and
    // biaya, so each total lines up under its column.
    const Col bahan = report::amountColEndingAt(161), biaya = report::amountColEndingAt(190);
    b.row()
        .label(QStringLiteral("Label11"), QString(), {0, 35})
        .text(QStringLiteral(":"), {35, 2})
        .label(QStringLiteral("Label12"), QString(), {38, 80})
        .gap(2);
    report::lineTable(b, {{QStringLiteral("Kode"), QStringLiteral("t1"), kode},
                          {QStringLiteral("Pekerjaan"), QStringLiteral("t2"), nama},
                          {QStringLiteral("Pelanggan"), QStringLiteral("t4"), pelanggan},
                          {QStringLiteral("Group"), QStringLiteral("t3"), grup},
                          {QStringLiteral("Mulai"), QStringLiteral("t5"), mulai},
                          {QStringLiteral("Selesai"), QStringLiteral("t6"), selesai},
                          {QStringLiteral("Bahan"), QStringLiteral("T7"), {bahan.x, bahan.w, Align::Right}},
                          {QStringLiteral("Biaya Langsung"), QStringLiteral("T8"), {biaya.x, biaya.w, Align::Right}}});
    b.row()
        .text(QStringLiteral("Total"), selesai)
        .bold()
        .label(QStringLiteral("Label24"), QString(), {bahan.x, bahan.w, Align::Right})
        .bold()
        .label(QStringLiteral("Label25"), QString(), {biaya.x, biaya.w, Align::Right})
        .bold();
    jobReportSignatures(b);
    return b.build();
}

void jobReportSignatures(report::LayoutBuilder& b) {
    report::signatureRow(
        b,
        {.signatures = {{QStringLiteral("Disiapkan,")}, {QStringLiteral("Disetujui,")}, {QStringLiteral("Diperiksa,")}},
         .gapBefore = 8,
         .gapBetween = 15,
         .blank = QStringLiteral("(                                      )"),
         .numbered = true});
}

// Customer and Group filters show their name and the filter value. All, and any other value of
// `by`, falls through to the fixed pair Semua / Data.
JobListFilterCaption jobListFilterCaption(const JobFilter& filter) {
    switch (filter.by) {
        case JobFilter::By::Customer: return {QStringLiteral("Pelanggan"), filter.value};
        case JobFilter::By::Group: return {QStringLiteral("Group"), filter.value};
        case JobFilter::By::All: break;
    }
    return {QStringLiteral("Semua"), QStringLiteral("Data")};
}

// Builds each row as a map keyed by the ctkJobList field names plus n1, a 1-based running number.
// Example: three jobs give n1 = 1, 2, 3 and progress calls of (1,3), (2,3), (3,3). The totals are
// summed from the raw doubles and formatted only once.
report::DocumentPrint jobListPrint(Database& db, const QString& userId, const std::vector<Job>& jobs,
                                   const JobListFilterCaption& filter, const std::function<void(int, int)>& progress) {
    std::vector<QVariantMap> rows;
    rows.reserve(jobs.size());
    double bahan = 0, biaya = 0;
    const int total = int(jobs.size());
    for (const Job& j : jobs) {
        QVariantMap r;
        r[QStringLiteral("t1")] = j.kode;
        r[QStringLiteral("t2")] = j.nama;
        r[QStringLiteral("t3")] = j.grup;
        r[QStringLiteral("t4")] = j.kdpelanggan;
        r[QStringLiteral("t5")] = jobDateText(j.tanggalmulai);
        r[QStringLiteral("t6")] = jobDateText(j.tanggalsampai);
        r[QStringLiteral("T7")] = formatStandard(j.realbahan);
        r[QStringLiteral("T8")] = formatStandard(j.realbiaya);
        r[QStringLiteral("n1")] = int(rows.size()) + 1;
        rows.push_back(r);
        bahan += j.realbahan;
        biaya += j.realbiaya;
        if (progress) progress(int(rows.size()), total);
    }
    // Rows go through the report scratch table of effectiveUser(userId) rather than straight into
    // the print. Selecting them back ordered by n1 restores the order of `jobs`.
    reports::ScratchTable scratch = reports::ScratchTable::tempReport(db, effectiveUser(userId));
    scratch.replace(rows);
    report::DocumentPrint print;
    print.layout = ctkJobList();
    print.caption = QStringLiteral("Daftar Pekerjaan");
    // setFrameCaptions fills the frame's shared captions first; the filter and total labels are
    // then set on top.
    reports::setFrameCaptions(print.layout, db);
    print.layout.setCaption(QStringLiteral("Label11"), filter.caption);
    print.layout.setCaption(QStringLiteral("Label12"), filter.value);
    print.layout.setCaption(QStringLiteral("Label24"), formatStandard(bahan));
    print.layout.setCaption(QStringLiteral("Label25"), formatStandard(biaya));
    print.rows = scratch.select({QStringLiteral("n1")});
    return print;
}

}  // namespace bx
