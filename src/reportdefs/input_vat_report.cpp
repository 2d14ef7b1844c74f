/*
 * Builds the "PPN Masukan" report for one tax month. inputVatRows checks bulan and tahun, calls
 * inputVat, writes the summary figures into `figures`, and turns each InputVatLine into a row
 * tagged with its section number and heading. rppnmasukan groups those rows by section with DPP
 * and PPN sums, followed by a summary whose labels are named "Label_" plus each figure.
 * inputVatSheet exports the same rows to a sheet. inputVatDefinition ties these together, and
 * registerInputVatReport adds the definition.
 */
#include "reportdefs/input_vat_report.h"

#include "platform/format.h"
#include "purchases/input_vat.h"
#include "reportdefs/vat_report_parts.h"
#include "reports/report_frame.h"

namespace bx::reportdefs {

using reports::Col;
using reports::LayoutBuilder;
using reports::ReportArgs;
using reports::ReportRun;

namespace {

// The summary's figures in order: name, caption.
const VatSummaryLine kInputVatSummary[] = {
    {"dikreditkan", "PPN Masukan dikreditkan masa ini (dengan Faktur Pajak, dikurangi retur)"},
    {"buku_besar", "PPN Masukan menurut buku besar"},
    {"dengan_nomor", "PPN pembelian dengan Nomor Faktur Pajak"},
    {"tanpa_nomor", "PPN pembelian tanpa Nomor Faktur Pajak"},
    {"retur", "Dikurangi PPN retur pembelian"},
    {"dibukukan_lain", "Dikreditkan masa ini, dibukukan bulan lain"},
    {"dikreditkan_lain", "Dibukukan bulan ini, dikreditkan masa lain"},
    {"tidak_dibukukan", "PPN pembelian/retur tidak di perkiraan"},
    {"jurnal", "Jurnal tanpa pembelian"},
    {"penyelesaian", "Penyelesaian PPN masa sebelumnya"},
    {"rincian", "Jumlah rincian"},
    {"selisih", "Buku besar dikurangi jumlah rincian"},
};

// Each kind's section heading, with its number written into the text. A value outside the switch
// gets an empty heading.
QString inputVatSection(InputVatKind kind) {
    switch (kind) {
        case InputVatKind::WithNumber: return QStringLiteral("1. Pembelian ber-PPN dengan Faktur Pajak");
        case InputVatKind::Return: return QStringLiteral("2. Retur pembelian ber-PPN (dikurangkan)");
        case InputVatKind::NoNumber: return QStringLiteral("3. Pembelian ber-PPN tanpa Nomor Faktur Pajak");
        case InputVatKind::NotBooked: return QStringLiteral("4. PPN pembelian/retur yang tidak di perkiraan");
        case InputVatKind::HandJournal: return QStringLiteral("5. Jurnal tanpa pembelian");
        case InputVatKind::Settlement: return QStringLiteral("6. Penyelesaian PPN masa sebelumnya");
        case InputVatKind::CreditedElsewhere:
            return QStringLiteral("7. Pembelian bulan ini yang dikreditkan pada masa lain");
        case InputVatKind::BookedElsewhere: return QStringLiteral("8. Dikreditkan masa ini, dibukukan bulan lain");
    }
    return {};
}

// An invalid month or year raises ReportError before anything is read. The tax period is written
// with a two-digit month, so month 3 of 2026 gives "03/2026".
report::RowSet inputVatRows(Database& db, const ReportArgs& args, QVariantMap& figures) {
    const int month = args.value(QStringLiteral("bulan")).toInt();
    const int year = args.value(QStringLiteral("tahun")).toInt();
    if (month < 1 || month > 12 || year < 1900)
        throw report::ReportError(QStringLiteral("Bulan atau tahun tidak benar !"));
    const InputVat r = inputVat(db, year, month);
    figures[QStringLiteral("masa")] = QStringLiteral("%1/%2").arg(month, 2, 10, QLatin1Char('0')).arg(year);
    figures[QStringLiteral("perkiraan")] = QStringLiteral("%1  %2").arg(r.perkiraan, r.deskripsi);
    figures[QStringLiteral("buku_besar")] = r.ledger;
    figures[QStringLiteral("dengan_nomor")] = r.withNumber;
    figures[QStringLiteral("tanpa_nomor")] = r.noNumber;
    figures[QStringLiteral("retur")] = takenOff(r.returns);
    figures[QStringLiteral("dikreditkan")] = r.credited();
    figures[QStringLiteral("dibukukan_lain")] = takenOff(r.bookedElsewhere);
    figures[QStringLiteral("dikreditkan_lain")] = r.creditedElsewhere;
    figures[QStringLiteral("tidak_dibukukan")] = r.notBooked;
    figures[QStringLiteral("jurnal")] = r.handJournals;
    figures[QStringLiteral("penyelesaian")] = takenOff(r.settlements);
    figures[QStringLiteral("rincian")] = r.explained();
    figures[QStringLiteral("selisih")] = r.unexplained;
    // The check text depends only on whether the unexplained difference is zero as money.
    // Otherwise it quotes that difference formatted as a standard amount.
    figures[QStringLiteral("pemeriksaan")] =
        moneyIsZero(r.unexplained)
            ? QStringLiteral("Cocok: buku besar = PPN pembelian - retur + selisih yang disebut")
            : QStringLiteral("TIDAK COCOK: selisih %1 tidak terjelaskan").arg(formatStandard(r.unexplained));

    // An empty NPWP shows as "-" only for kinds ordered at or before NotBooked, or at or after
    // CreditedElsewhere, in the enum; other kinds keep it empty. Dates become ISO text, and an
    // invalid faktur date becomes an empty string.
    std::vector<QVariantList> rows;
    for (const InputVatLine& l : r.lines)
        rows.push_back(
            {int(l.kind) + 1, inputVatSection(l.kind), l.nomor, isoDate(l.tanggal), l.pemasok,
             l.npwp.isEmpty() && (l.kind <= InputVatKind::NotBooked || l.kind >= InputVatKind::CreditedElsewhere)
                 ? QStringLiteral("-")
                 : l.npwp,
             l.noFaktur, l.tglFaktur.isValid() ? isoDate(l.tglFaktur) : QString(), l.dpp, l.ppn});
    // The column names must match the order of the values pushed into each row above.
    return report::RowSet(
        {QStringLiteral("bagian"), QStringLiteral("judul"), QStringLiteral("nomor"), QStringLiteral("tanggal"),
         QStringLiteral("keterangan"), QStringLiteral("npwp"), QStringLiteral("no_faktur"),
         QStringLiteral("tgl_faktur"), QStringLiteral("dpp"), QStringLiteral("ppn")},
        rows);
}

// Reads the rows back from the run by column name. ISO dates are turned back into dates, and an
// empty tgl_faktur becomes a null cell. The sheet carries the section heading but not its number.
SheetExport inputVatSheet(const ReportRun& run, bool autoFormat) {
    SheetExport s = vatSheetHead(run, QStringLiteral("PPN MASUKAN"), autoFormat, kInputVatSummary, false);
    s.columns = {{QStringLiteral("Bagian")},
                 {QStringLiteral("Nomor")},
                 {QStringLiteral("Tanggal"), CellType::Date},
                 {QStringLiteral("Pemasok / Keterangan")},
                 {QStringLiteral("NPWP")},
                 {QStringLiteral("Nomor Faktur Pajak")},
                 {QStringLiteral("Tanggal Faktur Pajak"), CellType::Date},
                 {QStringLiteral("DPP"), CellType::Standard},
                 {QStringLiteral("PPN"), CellType::Standard}};
    const report::RowSet& rows = run.rows;
    for (int i = 0; i < rows.size(); ++i) {
        const QString tglFaktur = rows.value(i, QStringLiteral("tgl_faktur")).toString();
        s.rows.push_back({rows.value(i, QStringLiteral("judul")), rows.value(i, QStringLiteral("nomor")),
                          fromIsoDate(rows.value(i, QStringLiteral("tanggal")).toString()),
                          rows.value(i, QStringLiteral("keterangan")), rows.value(i, QStringLiteral("npwp")),
                          rows.value(i, QStringLiteral("no_faktur")),
                          tglFaktur.isEmpty() ? QVariant() : QVariant(fromIsoDate(tglFaktur)),
                          rows.value(i, QStringLiteral("dpp")).toDouble(),
                          rows.value(i, QStringLiteral("ppn")).toDouble()});
    }
    return s;
}

reports::ReportDefinition inputVatDefinition() {
    reports::ReportDefinition d;
    d.id = QStringLiteral("rppnmasukan");
    d.title = QStringLiteral("PPN Masukan");
    d.menu = QStringLiteral("Pembelian");
    // The purchase reports' right ("Laporan" > "Pembelian").
    d.right = QStringLiteral("CCommand3");
    d.params = monthYearParams();
    // This row function also fills the figures that the summary and header labels show.
    d.rowFunctionWithFigures = inputVatRows;
    d.layout = rppnmasukan;
    d.captions = vatCaptions(kInputVatSummary, false);
    d.sheetFile = QStringLiteral("ppn_masukan");
    d.sheet = inputVatSheet;
    // The sample company's November 2026: purchases and a return with VAT,
    // October's VAT set off on the tenth.
    d.sample = {{QStringLiteral("bulan"), 11}, {QStringLiteral("tahun"), 2026}};
    return d;
}

}  // namespace

void registerInputVatReport(reports::ReportRegistry& registry) { registry.add(inputVatDefinition()); }

// Landscape, with no frame period row, since the "Masa Pajak" row prints the month instead. The
// empty Col for Pemasok takes the width the seven fixed columns leave.
report::Layout rppnmasukan() {
    using report::Align;
    LayoutBuilder b = reports::reportLayout(
        QStringLiteral("rppnmasukan"), {.title = QStringLiteral("PPN Masukan"), .period = false, .landscape = true});
    // Nomor, Tanggal, Pemasok (the rest), NPWP, Nomor Faktur, Tanggal Faktur, DPP, PPN.
    const std::vector<Col> cols = report::columnsAcross(
        b.layout().printWidth(),
        {{0, 28}, {0, 18}, {}, {0, 30}, {0, 32}, {0, 18}, report::amountCol(), report::amountCol()});
    const Col nomor = cols[0], tanggal = cols[1], ket = cols[2], npwp = cols[3], faktur = cols[4], tglFaktur = cols[5],
              dpp = cols[6], ppn = cols[7];
    const Col caption{0, 35}, value{36, 160};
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
        .text(QStringLiteral("Pemasok / Keterangan"), ket)
        .text(QStringLiteral("NPWP"), npwp)
        .text(QStringLiteral("No. Faktur Pajak"), faktur)
        .text(QStringLiteral("Tgl. Faktur"), tglFaktur)
        .text(QStringLiteral("DPP"), {dpp.x, dpp.w, Align::Right})
        .text(QStringLiteral("PPN"), {ppn.x, ppn.w, Align::Right})
        .row(3)
        .line();
    // Groups on the section number and heading together; the header prints the heading bold across
    // the whole line.
    b.groupHeader(1, {QStringLiteral("bagian"), QStringLiteral("judul")})
        .row()
        .field(QStringLiteral("judul"), {0, 0})
        .bold();
    b.detail()
        .row()
        .field(QStringLiteral("nomor"), nomor)
        .date(QStringLiteral("tanggal"), tanggal)
        .field(QStringLiteral("keterangan"), ket)
        .field(QStringLiteral("npwp"), npwp)
        .field(QStringLiteral("no_faktur"), faktur)
        .date(QStringLiteral("tgl_faktur"), tglFaktur)
        .money(QStringLiteral("dpp"), dpp)
        .money(QStringLiteral("ppn"), ppn);
    // The rule spans from the start of DPP to the end of PPN. The "Jumlah" caption sits
    // right-aligned in the Tgl. Faktur column.
    b.groupFooter(1)
        .row(1)
        .line({dpp.x, ppn.x + ppn.w - dpp.x})
        .row()
        .text(QStringLiteral("Jumlah"), {tglFaktur.x, tglFaktur.w, Align::Right})
        .sum(QStringLiteral("dpp"), dpp)
        .sum(QStringLiteral("ppn"), ppn)
        .row(2);
    b.reportFooter().row(3).line().row().text(QStringLiteral("Ringkasan"), {0, 60}).bold();
    // Captions run from the left margin to two mm before the PPN column, where every figure is
    // printed.
    const Col summaryCaption{0, ppn.x - 2};
    for (const VatSummaryLine& line : kInputVatSummary) {
        const QString figure = QString::fromLatin1(line.figure);
        // A rule over the PPN column comes before the "rincian" and "selisih" rows, marking them
        // as results of the lines above.
        if (figure == QLatin1String("rincian") || figure == QLatin1String("selisih")) b.row(1).line(ppn);
        b.row()
            .text(QString::fromUtf8(line.caption), summaryCaption)
            .label(QStringLiteral("Label_") + figure, QString(), {ppn.x, ppn.w, Align::Right});
        // The credited amount, the ledger and the difference are bold. The credited amount, first
        // in the table, is followed by a gap row.
        if (figure == QLatin1String("dikreditkan") || figure == QLatin1String("buku_besar") ||
            figure == QLatin1String("selisih"))
            b.bold();
        if (figure == QLatin1String("dikreditkan")) b.row(1);
    }
    // The check text spans from x 25 to the right edge of the PPN column.
    b.row()
        .text(QStringLiteral("Pemeriksaan :"), {0, 25})
        .label(QStringLiteral("LabelPemeriksaan"), QString(), {25, ppn.x + ppn.w - 25})
        .bold();
    b.apply(reports::signatures);
    return b.build();
}

}  // namespace bx::reportdefs
