/*
 * Builds the two reports of one job in memory. The cost detail lists the job's cost entries. The
 * materials-used report opens the costing behind each material entry and sums its lines per item.
 * jobCostEntries is the shared read of `jobcosting` or `jobcostinghis`, filtered by period and, if
 * asked, to entries of jenis 'CT'. Both print functions call it and then fill their layout's
 * labels and a RowSet whose field names must match that layout's table fields.
 */
#include "production/job_reports.h"

#include "core/database.h"
#include "masterdata/posting_items.h"
#include "platform/format.h"
#include "platform/values.h"
#include "production/job_prints.h"
#include "reports/report_frame.h"
#include "reports/report_period.h"

#include <QHash>
#include <QSqlQuery>
#include <algorithm>

namespace bx {
namespace {

using report::Align;
using report::Col;
using report::Format;

// Refusal text for a job with no material entries; %1 is the trimmed job code.
const QString kNoMaterialEntries = QStringLiteral("nomor : %1 Belum ada data");

// One item's line of the materials used: quantities in small units.
struct MaterialUsed {
    QString kode, nama, satuan;
    double quantity = 0;  // in small units
    // Starts at 1 for the item's first line whatever its quantity; each later line adds one only
    // when its jumlah is not zero. The print shows this count as Costing, and the rows are sorted
    // by it.
    int lines = 0;        // the costing lines of the item with a quantity
    // Sum of each line's rounded harga x jumlah, where jumlah is in the line's own unit, not the
    // small unit.
    double value = 0;
};

}  // namespace

// Lays out the cost detail: six caption rows, the realised and estimated material and direct-cost
// totals, a period row, the entries table and a total row. The period row's four labels start
// hidden; jobCostDetailPrint shows them only for a dated period.
report::Layout CtkDetailJob() {
    reports::LayoutBuilder b = reports::reportLayout(
        QStringLiteral("CtkDetailJob"), {.title = QStringLiteral("Costing dan Pembiayaan"), .period = false});
    const Col caption{0, 30}, colon{30, 3}, value{33, 60};
    const auto entry = [&](const QString& text, const QString& label) {
        b.row().text(text, caption).text(QStringLiteral(":"), colon).label(label, QString(), value);
    };
    entry(QStringLiteral("Kode"), QStringLiteral("Label12"));
    entry(QStringLiteral("Nama"), QStringLiteral("Label8"));
    entry(QStringLiteral("Penanggung Jawab"), QStringLiteral("Label15"));
    entry(QStringLiteral("Mulai"), QStringLiteral("Label41"));
    entry(QStringLiteral("Sampai"), QStringLiteral("Label42"));
    entry(QStringLiteral("Pelanggan"), QStringLiteral("Label45"));
    const Col head{0, 40}, bahan = report::amountColEndingAt(95), biaya = report::amountColEndingAt(130);
    b.row().gap(2).text(QStringLiteral("Bahan Terpakai "), {bahan.x, bahan.w, Align::Right}).bold();
    b.text(QStringLiteral("Biaya Langsung"), {biaya.x, biaya.w, Align::Right}).bold();
    b.row()
        .text(QStringLiteral("Total Realisasi"), head)
        .label(QStringLiteral("Label38"), QString(), {bahan.x, bahan.w, Align::Right})
        .label(QStringLiteral("Label39"), QString(), {biaya.x, biaya.w, Align::Right});
    b.row()
        .text(QStringLiteral("Estimasi"), head)
        .label(QStringLiteral("Label46"), QString(), {bahan.x, bahan.w, Align::Right})
        .label(QStringLiteral("Label47"), QString(), {biaya.x, biaya.w, Align::Right});
    b.row()
        .label(QStringLiteral("Label58"), QStringLiteral("Periode"), caption)
        .hidden()
        .label(QStringLiteral("Label59"), QString(), {33, 25})
        .hidden()
        .label(QStringLiteral("Label60"), QStringLiteral("s/d"), {59, 8})
        .hidden()
        .label(QStringLiteral("Label61"), QString(), {68, 25})
        .hidden()
        .gap(2);
    const Col total = report::amountColEndingAt(190);
    // The Keterangan column fills the space up to the total column. The footer below sums the
    // total field over the printed rows.
    report::lineTable(b, {{QStringLiteral("Tanggal"), QStringLiteral("tanggal"), {0, 20}, Format::Date},
                          {QStringLiteral("Nomor"), QStringLiteral("nomor"), {21, 28}},
                          {QStringLiteral("Jenis"), QStringLiteral("jenis"), {50, 10}},
                          {QStringLiteral("Group"), QStringLiteral("grup"), {61, 20}},
                          {QStringLiteral("No reff"), QStringLiteral("noreff"), {82, 28}},
                          {QStringLiteral("Keterangan"), QStringLiteral("keterangan"), {111, total.x - 112}},
                          {QStringLiteral("Total"), QStringLiteral("total"), total, Format::Standard}});
    b.row().text(QStringLiteral("Total"), {111, 30}).bold().sum(QStringLiteral("total"), total).bold();
    jobReportSignatures(b);
    return b.build();
}

// Lays out the materials used. The fields are jual for the quantity used, sisa for the line count
// and total1 for the average cost, matching how materialsUsedPrint fills them; the footer sums
// nilai.
report::Layout CtkTerpakaiJob() {
    reports::LayoutBuilder b =
        reports::reportLayout(QStringLiteral("CtkTerpakaiJob"),
                              {.title = QStringLiteral("Laporan Daftar Barang Terpakai "), .period = false});
    b.row()
        .text(QStringLiteral("Nama Pekerjaan     :"), {0, 38})
        .label(QStringLiteral("Label11"), QString(), {38, 100})
        .gap(2);
    const Col nilai = report::amountColEndingAt(190), rata = report::amountColEndingAt(160);
    report::lineTable(b, {{QStringLiteral("Kode Barang"), QStringLiteral("kode"), {0, 24}},
                          {QStringLiteral("Nama Barang"), QStringLiteral("nama"), {25, 55}},
                          {QStringLiteral("Terpakai"), QStringLiteral("jual"), {81, 20, Align::Right}},
                          {QStringLiteral("Satuan"), QStringLiteral("satuan"), {103, 15}},
                          {QStringLiteral("Costing"), QStringLiteral("sisa"), {119, 12, Align::Right}},
                          {QStringLiteral("HPP Rata-rata"), QStringLiteral("total1"), rata, Format::Standard},
                          {QStringLiteral("Nilai"), QStringLiteral("nilai"), nilai, Format::Standard}});
    b.row().text(QStringLiteral("Total"), {rata.x, rata.w}).bold().sum(QStringLiteral("nilai"), nilai).bold();
    jobReportSignatures(b);
    return b.build();
}

// Active jobs read `jobcosting` and others `jobcostinghis`. Only the table name is chosen from the
// enum; the code and dates go in as bound parameters. Entries come ordered by date, then number.
std::vector<JobCostEntry> jobCostEntries(Database& db, JobStatus status, const QString& kode,
                                         const JobReportPeriod& period, bool materialOnly) {
    // A dated period is checked before any query runs; when `all` is set, the dates are ignored
    // entirely.
    if (!period.all) reports::checkPeriod(period.from, period.to);
    QString sql =
        QStringLiteral(
            "SELECT tanggal, nomor, jenis, kode, grup, noreff, keterangan, total FROM %1 "
            "WHERE kode = ?")
            .arg(status == JobStatus::Active ? QStringLiteral("jobcosting") : QStringLiteral("jobcostinghis"));
    QVariantList params{kode.trimmed()};
    // Material entries are those of jenis 'CT'; materialsUsedPrint relies on this to find costing
    // numbers in noreff.
    if (materialOnly) sql += QStringLiteral(" AND jenis = 'CT'");
    if (!period.all) {
        sql += QStringLiteral(" AND tanggal BETWEEN ? AND ?");
        params << isoDate(period.from) << isoDate(period.to);
    }
    sql += QStringLiteral(" ORDER BY tanggal, nomor");
    std::vector<JobCostEntry> entries;
    db.eachRow(sql, params, [&](const QSqlQuery& q) {
        // Only the first ten characters of the stored date are parsed as an ISO date, so anything
        // stored after them is dropped.
        entries.push_back({fromIsoDate(q.value(0).toString().left(10)), q.value(1).toString(), q.value(2).toString(),
                           q.value(3).toString(), q.value(4).toString(), q.value(5).toString(), q.value(6).toString(),
                           q.value(7).toDouble()});
    });
    return entries;
}

// The header captions come from `job` as passed. The realised and estimated totals are printed as
// stored on the job, not recomputed from the entries listed below, so with a period they can
// differ from the footer sum.
report::DocumentPrint jobCostDetailPrint(Database& db, JobStatus status, const Job& job,
                                         const JobReportPeriod& period) {
    if (!period.all) reports::checkPeriod(period.from, period.to);
    report::DocumentPrint print;
    print.layout = CtkDetailJob();
    print.caption = QStringLiteral("Detail Costing dan pembiayaan Pekerjaan");
    report::Layout& l = print.layout;
    reports::setFrameCaptions(l, db);
    l.setCaption(QStringLiteral("Label12"), job.kode);
    l.setCaption(QStringLiteral("Label8"), job.nama);
    l.setCaption(QStringLiteral("Label15"), job.tjawab);
    l.setCaption(QStringLiteral("Label41"), jobDateText(job.tanggalmulai));
    l.setCaption(QStringLiteral("Label42"), jobDateText(job.tanggalsampai));
    // This report shows the customer code, whereas the work order shows the customer name.
    l.setCaption(QStringLiteral("Label45"), job.kdpelanggan);
    l.setCaption(QStringLiteral("Label38"), formatStandard(job.realbahan));
    l.setCaption(QStringLiteral("Label39"), formatStandard(job.realbiaya));
    l.setCaption(QStringLiteral("Label46"), formatStandard(job.estbahan));
    l.setCaption(QStringLiteral("Label47"), formatStandard(job.estbiaya));
    // The four period labels are shown together only for a dated period, and only then do they get
    // the two dates.
    for (const char* name : {"Label58", "Label59", "Label60", "Label61"})
        l.setVisible(QString::fromLatin1(name), !period.all);
    if (!period.all) {
        l.setCaption(QStringLiteral("Label59"), showDate(period.from));
        l.setCaption(QStringLiteral("Label61"), showDate(period.to));
    }
    print.rows = report::RowSet({QStringLiteral("tanggal"), QStringLiteral("nomor"), QStringLiteral("jenis"),
                                 QStringLiteral("grup"), QStringLiteral("noreff"), QStringLiteral("keterangan"),
                                 QStringLiteral("total")});
    for (const JobCostEntry& e : jobCostEntries(db, status, job.kode, period))
        print.rows.addRow({isoDate(e.tanggal), e.nomor, e.jenis, e.grup, e.noreff, e.keterangan, e.total});
    return print;
}

// Reads the job's material entries, then for each one the lines of the costing whose nomor is the
// entry's noreff, merging lines of the same item into one row. Example: a line of jumlah 2 at unit
// factor 12 and harga 5000 adds 24 to quantity and 10000 to value. A second line of jumlah 6 at
// factor 1 and harga 450 brings them to 30 and 12700. The average is then 12700 / 30 ≈ 423.33.
report::DocumentPrint materialsUsedPrint(Database& db, JobStatus status, const Job& job, const JobReportPeriod& period,
                                         const MaterialsUsedHooks& hooks) {
    if (!period.all) reports::checkPeriod(period.from, period.to);
    const std::vector<JobCostEntry> entries = jobCostEntries(db, status, job.kode, period, true);
    // A job with no material entry at all is refused before any costing is read. A costing with no
    // lines is only reported through notice and then skipped.
    if (entries.empty()) refuse(kNoMaterialEntries.arg(job.kode.trimmed()), QString());

    std::vector<MaterialUsed> used;
    // Keyed on the trimmed, lower-cased code, so codes that differ only in case or surrounding
    // spaces merge into one row, shown under the first code seen.
    QHash<QString, std::size_t> byCode;  // lower-case code -> index in `used`
    for (const JobCostEntry& entry : entries) {
        struct Line {
            QString kode, nama, satuan;
            double jumlah, harga;
        };
        std::vector<Line> lines;
        db.eachRow(QStringLiteral("SELECT kode, nama, satuan, jumlah, harga FROM dcosting WHERE nomor = ? "
                                  "ORDER BY kode, ID"),
                   {entry.noreff.trimmed()}, [&](const QSqlQuery& q) {
                       lines.push_back({q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                                        q.value(3).toDouble(), q.value(4).toDouble()});
                   });
        if (lines.empty()) {
            if (hooks.notice) hooks.notice(QStringLiteral(" Nomor : %1 Belum ada data !").arg(entry.noreff.trimmed()));
            continue;
        }
        QStringList codes;
        for (const Line& line : lines) codes << line.kode;
        // The items of this costing are loaded together from their codes; find gives null for a
        // code not loaded.
        const PostingItems items(db, codes, false);
        int done = 0;
        for (const Line& line : lines) {
            // Quantities of one item are added in its small unit; an item no
            // longer on file counts as given.
            const PostingItem* item = items.find(line.kode);
            // Without the item on file, or without a unit match, factor 1 is used, so the quantity
            // counts as entered in the line's own unit.
            const std::optional<LineUnit> unit = item ? lineUnit(*item, line.satuan) : std::nullopt;
            const double factor = unit ? unit->factor : 1;
            const double quantity = line.jumlah * factor;
            const double value = roundMoney(line.harga * line.jumlah);
            const QString key = line.kode.trimmed().toLower();
            auto at = byCode.find(key);
            if (at == byCode.end()) {
                byCode.insert(key, used.size());
                // The first line of an item fixes the row's code, name and unit: the item's nunit
                // when the item is found, otherwise the line's own unit.
                used.push_back({line.kode.trimmed(), line.nama, item ? item->nunit : line.satuan, quantity, 1, value});
            } else {
                MaterialUsed& m = used[*at];
                m.quantity += quantity;
                m.value += value;
                if (line.jumlah != 0) ++m.lines;
            }
            // done restarts at 0 for each costing, so progress reports lines of the current
            // costing, not of the whole report.
            if (hooks.progress) hooks.progress(++done, int(lines.size()));
        }
    }
    // Items with more counted lines come first. stable_sort keeps ties in first-seen order, which
    // follows the entries' date and number and then each costing's kode, ID.
    std::stable_sort(used.begin(), used.end(),
                     [](const MaterialUsed& a, const MaterialUsed& b) { return a.lines > b.lines; });

    report::DocumentPrint print;
    print.layout = CtkTerpakaiJob();
    print.caption = QStringLiteral("Laporan Daftar Barang Terpakai ");
    reports::setFrameCaptions(print.layout, db);
    print.layout.setCaption(QStringLiteral("Label11"), job.nama);
    print.rows = report::RowSet({QStringLiteral("kode"), QStringLiteral("nama"), QStringLiteral("jual"),
                                 QStringLiteral("satuan"), QStringLiteral("sisa"), QStringLiteral("total1"),
                                 QStringLiteral("nilai")});
    for (const MaterialUsed& m : used) {
        // The average divides the rounded value by the summed small-unit quantity. It is 0 when
        // moneyIsZero treats the quantity as zero, so no division by zero reaches the row.
        const double value = roundMoney(m.value);
        const double average = moneyIsZero(m.quantity) ? 0.0 : value / m.quantity;
        print.rows.addRow({m.kode, m.nama, formatQuantity(m.quantity), m.satuan, m.lines, average, value});
    }
    return print;
}

}  // namespace bx
