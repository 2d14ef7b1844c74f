/*
 * Builds the monthly output-VAT reconciliation report: its row function, print layout, sheet
 * export and registry definition. reconciliationRows checks the month and year, runs
 * reconcileOutputVat, stores the summary in `figures` and returns one row per reconciliation line
 * with its section number and title. kSummary drives the summary in three places in the same
 * order: the definition's captions, the sheet's notes and the layout's labels. A label named
 * "Label_" plus a figure name must therefore match between rppnrekon and the definition's captions
 * for the value to print.
 */
#include "reportdefs/ppn_reconciliation_report.h"

#include "platform/format.h"
#include "reports/report_frame.h"
#include "sales/ppn_reconciliation.h"

namespace bx::reportdefs {

using reports::Col;
using reports::LayoutBuilder;
using reports::ReportArgs;
using reports::ReportRun;

namespace {

// The figures a run gives its captions and sheet, in the summary's order:
// name, caption, how it moves the ledger's figure.
struct SummaryLine {
    const char* figure;
    const char* caption;
};
// The order here is the order in which the summary prints and exports. `rincian` and `selisih` are
// the last two because the layout draws a rule above each of them.
const SummaryLine kSummary[] = {
    {"buku_besar", "PPN Keluaran menurut buku besar"},
    {"diekspor", "PPN faktur yang diekspor ke Coretax"},
    {"retur", "Dikurangi PPN retur penjualan"},
    {"belum_diekspor", "Penjualan ber-PPN belum diekspor"},
    {"tanpa_identitas", "Penjualan ke pembeli tanpa NPWP/NIK"},
    {"jurnal", "Jurnal tanpa penjualan"},
    {"penyelesaian", "Penyelesaian PPN masa sebelumnya"},
    {"rincian", "Jumlah rincian"},
    {"selisih", "Buku besar dikurangi jumlah rincian"},
};

// Each section title carries its own number, and the same title is stored in each row's `judul`.
// That column groups the print and fills the sheet's Bagian column.
QString sectionTitle(PpnReconKind kind) {
    switch (kind) {
        case PpnReconKind::Exported: return QStringLiteral("1. Faktur pajak yang diekspor ke Coretax");
        case PpnReconKind::Return: return QStringLiteral("2. Retur penjualan ber-PPN (dikurangkan)");
        case PpnReconKind::NotExported: return QStringLiteral("3. Penjualan ber-PPN belum diekspor");
        case PpnReconKind::NoIdentity:
            return QStringLiteral("4. Penjualan ke pembeli tanpa NPWP/NIK (dilaporkan tanpa faktur)");
        case PpnReconKind::HandJournal: return QStringLiteral("5. Jurnal tanpa penjualan");
        case PpnReconKind::Settlement: return QStringLiteral("6. Penyelesaian PPN masa sebelumnya");
    }
    return {};
}


report::RowSet reconciliationRows(Database& db, const ReportArgs& args, QVariantMap& figures) {
    // A missing or non-numeric argument reads as 0 and is therefore refused by the range check
    // below.
    const int month = args.value(QStringLiteral("bulan")).toInt();
    const int year = args.value(QStringLiteral("tahun")).toInt();
    if (month < 1 || month > 12 || year < 1900)
        throw report::ReportError(QStringLiteral("Bulan atau tahun tidak benar !"));
    const PpnReconciliation r = reconcileOutputVat(db, year, month);
    // The month is zero-padded to two digits, so month 3 prints as "03", followed by a slash and
    // the year.
    figures[QStringLiteral("masa")] = QStringLiteral("%1/%2").arg(month, 2, 10, QLatin1Char('0')).arg(year);
    figures[QStringLiteral("perkiraan")] = QStringLiteral("%1  %2").arg(r.perkiraan, r.deskripsi);
    figures[QStringLiteral("buku_besar")] = r.ledger;
    figures[QStringLiteral("diekspor")] = r.exported;
    figures[QStringLiteral("retur")] = takenOff(r.returns);
    figures[QStringLiteral("belum_diekspor")] = r.notExported;
    figures[QStringLiteral("tanpa_identitas")] = r.noIdentity;
    figures[QStringLiteral("tanpa_identitas_dpp")] = r.noIdentityDpp;
    figures[QStringLiteral("jurnal")] = r.handJournals;
    figures[QStringLiteral("penyelesaian")] = takenOff(r.settlements);
    // Both `rincian` and `selisih` come from the reconciliation itself, not from adding up the
    // figures above. The check text tests only whether `unexplained` counts as zero money.
    figures[QStringLiteral("rincian")] = r.explained();
    figures[QStringLiteral("selisih")] = r.unexplained;
    figures[QStringLiteral("pemeriksaan")] =
        moneyIsZero(r.unexplained)
            ? QStringLiteral("Cocok: buku besar = diekspor - retur + selisih yang disebut")
            : QStringLiteral("TIDAK COCOK: selisih %1 tidak terjelaskan").arg(formatStandard(r.unexplained));

    // Row order is the order of `r.lines`. `bagian` is the kind's value plus 1, and the date is
    // stored as ISO text, which the sheet turns back into a date.
    std::vector<QVariantList> rows;
    for (const PpnReconLine& l : r.lines)
        rows.push_back(
            {int(l.kind) + 1, sectionTitle(l.kind), l.nomor, isoDate(l.tanggal), l.keterangan, l.dpp, l.ppn});
    return report::RowSet(
        {QStringLiteral("bagian"), QStringLiteral("judul"), QStringLiteral("nomor"), QStringLiteral("tanggal"),
         QStringLiteral("keterangan"), QStringLiteral("dpp"), QStringLiteral("ppn")},
        rows);
}

// The sheet: the summary above (label in A, value in B), the lines under it.
SheetExport reconciliationSheet(const ReportRun& run, bool autoFormat) {
    SheetExport s;
    s.title = QStringLiteral("REKONSILIASI PPN KELUARAN");
    s.autoFormat = autoFormat;
    // The notes come in a fixed order: the tax period, the account, the nine summary figures, the
    // DPP of sales without identity, and the check text.
    s.notes.push_back({QStringLiteral("Masa Pajak"), run.figures.value(QStringLiteral("masa"))});
    s.notes.push_back({QStringLiteral("Perkiraan"), run.figures.value(QStringLiteral("perkiraan"))});
    for (const SummaryLine& line : kSummary)
        s.notes.push_back({QString::fromUtf8(line.caption), run.amount(QString::fromLatin1(line.figure))});
    s.notes.push_back(
        {QStringLiteral("DPP penjualan tanpa NPWP/NIK"), run.amount(QStringLiteral("tanpa_identitas_dpp"))});
    s.notes.push_back({QStringLiteral("Pemeriksaan"), run.figures.value(QStringLiteral("pemeriksaan"))});
    s.columns = {{QStringLiteral("Bagian")},
                 {QStringLiteral("Nomor")},
                 {QStringLiteral("Tanggal"), CellType::Date},
                 {QStringLiteral("Keterangan")},
                 {QStringLiteral("DPP"), CellType::Standard},
                 {QStringLiteral("PPN"), CellType::Standard}};
    const report::RowSet& rows = run.rows;
    // The Bagian cell takes the section title, not its number. DPP and PPN are converted to
    // numbers so the Standard cell type can format them.
    for (int i = 0; i < rows.size(); ++i)
        s.rows.push_back({rows.value(i, QStringLiteral("judul")), rows.value(i, QStringLiteral("nomor")),
                          fromIsoDate(rows.value(i, QStringLiteral("tanggal")).toString()),
                          rows.value(i, QStringLiteral("keterangan")), rows.value(i, QStringLiteral("dpp")).toDouble(),
                          rows.value(i, QStringLiteral("ppn")).toDouble()});
    return s;
}

reports::ReportDefinition reconciliationDefinition() {
    using reports::ParamKind;
    reports::ReportDefinition d;
    d.id = QStringLiteral("rppnrekon");
    d.title = QStringLiteral("Rekonsiliasi PPN Keluaran");
    d.menu = QStringLiteral("Penjualan");
    reports::ReportParam month;
    month.name = QStringLiteral("bulan");
    month.caption = QStringLiteral("Bulan");
    month.kind = ParamKind::Month;
    reports::ReportParam year;
    year.name = QStringLiteral("tahun");
    year.caption = QStringLiteral("Tahun");
    year.kind = ParamKind::Year;
    d.params = {month, year};
    d.rowFunctionWithFigures = reconciliationRows;
    d.layout = rppnrekon;
    // Each caption maps a layout label to a figure name. The summary labels are added in the loop
    // below with Standard number formatting, while masa, perkiraan and the check stay as text.
    d.captions = {{QStringLiteral("LabelMasa"), QStringLiteral("masa")},
                  {QStringLiteral("LabelPerkiraan"), QStringLiteral("perkiraan")},
                  {QStringLiteral("LabelTanpaDpp"), QStringLiteral("tanpa_identitas_dpp"), report::Format::Standard},
                  {QStringLiteral("LabelPemeriksaan"), QStringLiteral("pemeriksaan")}};
    for (const SummaryLine& line : kSummary)
        d.captions.push_back({QStringLiteral("Label_") + QString::fromLatin1(line.figure),
                              QString::fromLatin1(line.figure), report::Format::Standard});
    d.sheetFile = QStringLiteral("rekonsiliasi_ppn_keluaran");
    d.sheet = reconciliationSheet;
    // The sample company's December 2026: sales not yet exported, returns,
    // November's VAT settled on the tenth.
    d.sample = {{QStringLiteral("bulan"), 12}, {QStringLiteral("tahun"), 2026}};
    return d;
}

}  // namespace

void registerPpnReconciliationReport(reports::ReportRegistry& registry) { registry.add(reconciliationDefinition()); }

report::Layout rppnrekon() {
    using report::Align;
    LayoutBuilder b = reports::reportLayout(QStringLiteral("rppnrekon"),
                                            {.title = QStringLiteral("Rekonsiliasi PPN Keluaran"), .period = false});
    // Nomor, Tanggal, Keterangan (the rest of the width), DPP, PPN.
    const std::vector<Col> cols = report::columnsAcross(
        b.layout().printWidth(), {{0, 30}, {0, 20}, {}, report::amountCol(), report::amountCol()});
    const Col nomor = cols[0], tanggal = cols[1], ket = cols[2], dpp = cols[3], ppn = cols[4];
    const Col caption{0, 35}, value{36, 120};
    b.row()
        .text(QStringLiteral("Masa Pajak              :"), caption)
        .label(QStringLiteral("LabelMasa"), QString(), value)
        .row()
        .text(QStringLiteral("Perkiraan                 :"), caption)
        .label(QStringLiteral("LabelPerkiraan"), QString(), value)
        .row(3)
        .line()
        .row()
        .text(QStringLiteral("Nomor"), nomor)
        .text(QStringLiteral("Tanggal"), tanggal)
        .text(QStringLiteral("Pembeli / Keterangan"), ket)
        .text(QStringLiteral("DPP"), {dpp.x, dpp.w, Align::Right})
        .text(QStringLiteral("PPN"), {ppn.x, ppn.w, Align::Right})
        .row(3)
        .line();
    // The group breaks on section number and title together, and its header prints the title in
    // bold above that section's lines.
    b.groupHeader(1, {QStringLiteral("bagian"), QStringLiteral("judul")})
        .row()
        .field(QStringLiteral("judul"), {0, 0})
        .bold();
    b.detail()
        .row()
        .field(QStringLiteral("nomor"), nomor)
        .date(QStringLiteral("tanggal"), tanggal)
        .field(QStringLiteral("keterangan"), ket)
        .money(QStringLiteral("dpp"), dpp)
        .money(QStringLiteral("ppn"), ppn);
    // Each section's footer draws a rule from DPP through PPN, then right-aligns "Jumlah" to end
    // at the description column's right edge, beside the two sums.
    b.groupFooter(1)
        .row(1)
        .line({dpp.x, ppn.x + ppn.w - dpp.x})
        .row()
        .text(QStringLiteral("Jumlah"), {ket.x + ket.w - 30, 30, Align::Right})
        .sum(QStringLiteral("dpp"), dpp)
        .sum(QStringLiteral("ppn"), ppn)
        .row(2);
    b.reportFooter().row(3).line().row().text(QStringLiteral("Ringkasan"), {0, 60}).bold();
    const Col summaryCaption{0, ppn.x - 2};
    for (const SummaryLine& line : kSummary) {
        const QString figure = QString::fromLatin1(line.figure);
        // A short rule over the PPN column comes before `rincian` and `selisih`, marking each as a
        // result of the lines above it.
        if (figure == QLatin1String("rincian") || figure == QLatin1String("selisih")) b.row(1).line(ppn);
        b.row()
            .text(QString::fromUtf8(line.caption), summaryCaption)
            .label(QStringLiteral("Label_") + figure, QString(), {ppn.x, ppn.w, Align::Right});
        if (figure == QLatin1String("buku_besar") || figure == QLatin1String("selisih")) b.bold();
        // The row for sales without identity also shows their DPP, filled from
        // `tanpa_identitas_dpp` through LabelTanpaDpp, left of the PPN value.
        if (figure == QLatin1String("tanpa_identitas"))
            b.text(QStringLiteral("DPP"), {dpp.x - 12, 12})
                .label(QStringLiteral("LabelTanpaDpp"), QString(), {dpp.x, dpp.w, Align::Right});
    }
    b.row()
        .text(QStringLiteral("Pemeriksaan :"), {0, 25})
        .label(QStringLiteral("LabelPemeriksaan"), QString(), {25, ppn.x + ppn.w - 25})
        .bold();
    b.apply(reports::signatures);
    return b.build();
}

}  // namespace bx::reportdefs
