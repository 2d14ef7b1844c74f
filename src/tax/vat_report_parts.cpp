/*
 * Builds the parts shared by the month's VAT reports: the month and year parameters and their
 * check, the captions a run fills, the printed layout, the row set and the spreadsheet export.
 * vatReportDefinition turns a VatReportSpec into a ReportDefinition. Its layout callback runs
 * vatReportLayout, which feeds one LayoutBuilder first through vatListing and then through
 * vatSummaryFooter. Label, block and row-column names tie the pieces together: each
 * "Label_<figure>" caption must match a label the footer places, and the row names from vatRowSet
 * are the ones that vatListing and vatListingSheet read back.
 */
#include "tax/vat_report_parts.h"

#include "platform/format.h"

#include <algorithm>
#include <cmath>

namespace bx::reportdefs {

// The names "bulan" and "tahun" are the keys vatMonthArgs reads and the sample values use, so
// renaming one means renaming all of them.
std::vector<reports::ReportParam> monthYearParams() {
    reports::ReportParam month;
    month.name = QStringLiteral("bulan");
    month.caption = QStringLiteral("Bulan");
    month.kind = reports::ParamKind::Month;
    reports::ReportParam year;
    year.name = QStringLiteral("tahun");
    year.caption = QStringLiteral("Tahun");
    year.kind = reports::ParamKind::Year;
    return {month, year};
}

VatMonthArgs vatMonthArgs(const reports::ReportArgs& args) {
    // QVariant::toInt gives 0 for a missing or non-numeric value, so an absent month fails the
    // range check below; the year has no upper bound here.
    const VatMonthArgs m{args.value(QStringLiteral("bulan")).toInt(), args.value(QStringLiteral("tahun")).toInt()};
    if (m.month < 1 || m.month > 12 || m.year < 1900)
        throw report::ReportError(QStringLiteral("Bulan atau tahun tidak benar !"));
    return m;
}

QString vatMasa(const VatMonthArgs& m) {
    // The month is zero-padded to two digits, so month 3 prints as "03" before the slash and the
    // four-digit year.
    return QStringLiteral("%1/%2").arg(m.month, 2, 10, QLatin1Char('0')).arg(m.year);
}

// The figure name of each summary line is both the run's figure key and the suffix of its "Label_"
// caption, which vatSummaryFooter places under the same name.
std::vector<reports::Caption> vatCaptions(std::span<const VatSummaryLine> summary, bool noIdentityDpp) {
    std::vector<reports::Caption> out = {{QStringLiteral("LabelMasa"), QStringLiteral("masa")},
                                         {QStringLiteral("LabelPerkiraan"), QStringLiteral("perkiraan")}};
    if (noIdentityDpp)
        out.push_back(
            {QStringLiteral("LabelTanpaDpp"), QStringLiteral("tanpa_identitas_dpp"), report::Format::Standard});
    out.push_back({QStringLiteral("LabelPemeriksaan"), QStringLiteral("pemeriksaan")});
    for (const VatSummaryLine& line : summary)
        out.push_back({QStringLiteral("Label_") + QString::fromLatin1(line.figure), QString::fromLatin1(line.figure),
                       report::Format::Standard});
    return out;
}

// vatSummaryFooter opens a block under this name and vatReportDefinition registers it against the
// line's shownWith figure, so both must build it the same way.
QString vatSummaryLineBlock(const VatSummaryLine& line) {
    return QStringLiteral("Blok_") + QString::fromLatin1(line.figure);
}

// Masa, perkiraan and pemeriksaan are copied as raw figures, while summary amounts go through
// run.amount. A line with shownWith is skipped unless that run value is true, the same rule the
// printed block follows.
SheetExport vatSheetHead(const reports::ReportRun& run, const QString& title, bool autoFormat,
                         std::span<const VatSummaryLine> summary, bool noIdentityDpp) {
    SheetExport s;
    s.title = title;
    s.autoFormat = autoFormat;
    s.notes.push_back({QStringLiteral("Masa Pajak"), run.figures.value(QStringLiteral("masa"))});
    s.notes.push_back({QStringLiteral("Perkiraan"), run.figures.value(QStringLiteral("perkiraan"))});
    for (const VatSummaryLine& line : summary)
        if (!line.shownWith || run.value(QString::fromLatin1(line.shownWith)).toBool())
            s.notes.push_back(
                {QString::fromUtf8(line.caption).trimmed(), run.amount(QString::fromLatin1(line.figure))});
    if (noIdentityDpp)
        s.notes.push_back(
            {QStringLiteral("DPP penjualan tanpa NPWP/NIK"), run.amount(QStringLiteral("tanpa_identitas_dpp"))});
    s.notes.push_back({QStringLiteral("Pemeriksaan"), run.figures.value(QStringLiteral("pemeriksaan"))});
    return s;
}

// Each row's ten values follow the order of the ten column names below. An invalid tglFaktur
// becomes an empty string, which vatListingSheet turns back into an empty cell.
report::RowSet vatRowSet(const std::vector<VatReportLine>& lines) {
    std::vector<QVariantList> rows;
    rows.reserve(lines.size());
    for (const VatReportLine& l : lines)
        rows.push_back({l.section, l.title, l.nomor, isoDate(l.tanggal), l.keterangan, l.npwp, l.noFaktur,
                        l.tglFaktur.isValid() ? isoDate(l.tglFaktur) : QString(), l.dpp, l.ppn});
    return report::RowSet(
        {QStringLiteral("bagian"), QStringLiteral("judul"), QStringLiteral("nomor"), QStringLiteral("tanggal"),
         QStringLiteral("keterangan"), QStringLiteral("npwp"), QStringLiteral("no_faktur"),
         QStringLiteral("tgl_faktur"), QStringLiteral("dpp"), QStringLiteral("ppn")},
        rows);
}

VatListingCols vatListing(reports::LayoutBuilder& b, const QString& partyHeading, double valueWidth) {
    using report::Align;
    using reports::Col;
    // Nomor, Tanggal, the party (the rest), NPWP / NIK (16 digits), No.
    // Faktur Pajak (17 digits), Tgl. Faktur, DPP, PPN: the numbers' columns
    // as wide as their digits print.
    const auto digitsCol = [](int digits) {
        // The width of a run of `digits` zeros in the print font, rounded up, plus 1 of slack, so
        // a 16-digit NPWP or a 17-digit invoice number never wraps.
        return Col{0, std::ceil(report::textWidth(QString(digits, QLatin1Char('0')))) + 1};
    };
    // The empty Col for the party column takes whatever width the fixed and measured columns leave
    // across the print width.
    const std::vector<Col> cols = report::columnsAcross(
        b.layout().printWidth(),
        {{0, 28}, {0, 18}, {}, digitsCol(16), digitsCol(17), {0, 18}, report::amountCol(), report::amountCol()});
    // The indexes follow the order of the list above, so reordering the columns there means
    // reordering them here too.
    const VatListingCols c{cols[0], cols[1], cols[2], cols[3], cols[4], cols[5], cols[6], cols[7]};
    // The value starts one unit past the 35-wide caption; `valueWidth` sets only how far it
    // reaches.
    const Col caption{0, 35}, value{36, valueWidth};
    b.row()
        .text(QStringLiteral("Masa Pajak              :"), caption)
        .label(QStringLiteral("LabelMasa"), QString(), value)
        .row()
        .text(QStringLiteral("Perkiraan                 :"), caption)
        .label(QStringLiteral("LabelPerkiraan"), QString(), value)
        .row(3)
        .line()
        .row()
        .text(QStringLiteral("Nomor"), c.nomor)
        .text(QStringLiteral("Tanggal"), c.tanggal)
        .text(partyHeading, c.ket)
        .text(QStringLiteral("NPWP / NIK"), c.npwp)
        .text(QStringLiteral("No. Faktur Pajak"), c.faktur)
        .text(QStringLiteral("Tgl. Faktur"), c.tglFaktur)
        .text(QStringLiteral("DPP"), {c.dpp.x, c.dpp.w, Align::Right})
        .text(QStringLiteral("PPN"), {c.ppn.x, c.ppn.w, Align::Right})
        .row(3)
        .line();
    // Rows are grouped by "bagian" (the order of the kinds) with "judul", and the heading prints
    // in bold.
    b.groupHeader(1, {QStringLiteral("bagian"), QStringLiteral("judul")})
        .row()
        .field(QStringLiteral("judul"), {0, 0})
        .bold();
    b.detail()
        .row()
        .field(QStringLiteral("nomor"), c.nomor)
        .date(QStringLiteral("tanggal"), c.tanggal)
        .field(QStringLiteral("keterangan"), c.ket)
        .field(QStringLiteral("npwp"), c.npwp)
        .field(QStringLiteral("no_faktur"), c.faktur)
        .date(QStringLiteral("tgl_faktur"), c.tglFaktur)
        .money(QStringLiteral("dpp"), c.dpp)
        .money(QStringLiteral("ppn"), c.ppn);
    // The rule runs from the left edge of DPP to the right edge of PPN, and "Jumlah" is
    // right-aligned in the Tgl. Faktur column, just left of both sums.
    b.groupFooter(1)
        .row(1)
        .line({c.dpp.x, c.ppn.x + c.ppn.w - c.dpp.x})
        .row()
        .text(QStringLiteral("Jumlah"), {c.tglFaktur.x, c.tglFaktur.w, Align::Right})
        .sum(QStringLiteral("dpp"), c.dpp)
        .sum(QStringLiteral("ppn"), c.ppn)
        .row(2);
    return c;
}

// The block name, used by vatSummaryFooter, and the run figure that shows it, used by
// vatReportDefinition and the sheet callback.
const QString kVatAmendmentBlock = QStringLiteral("BlokPembetulan");
const QString kVatAmendmentShown = QStringLiteral("pembetulan_ada");

// The order here is the row order of both the printed amendment block and the sheet's notes.
const VatAmendmentRow kVatAmendmentRows[4] = {{"keluaran", "PPN Keluaran"},
                                              {"dikreditkan", "PPN Masukan yang dapat dikreditkan"},
                                              {"kompensasi", "Lebih bayar masa sebelumnya dikompensasikan"},
                                              {"hasil", "PPN kurang / (lebih) bayar"}};

namespace {

// Parallel to kVatAmendmentHeadings: index i names the figure's column suffix there and its sheet
// heading here.
const char* const kVatAmendmentColumns[3] = {"lapor", "kini", "selisih"};
const char* const kVatAmendmentHeadings[3] = {"dilaporkan", "sekarang", "selisih"};

// Row "hasil" with column "selisih" gives "pb_hasil_selisih".
QString vatAmendmentFigure(const VatAmendmentRow& row, const char* column) {
    return QStringLiteral("pb_%1_%2").arg(QString::fromLatin1(row.name), QString::fromLatin1(column));
}

}  // namespace

void vatSummaryFooter(reports::LayoutBuilder& b, const VatListingCols& c, std::span<const VatSummaryLine> summary,
                      bool noIdentityDpp, bool gapBeforeCheck, bool status, bool amendment) {
    using report::Align;
    using reports::Col;
    b.reportFooter().row(3).line().row().text(QStringLiteral("Ringkasan"), {0, 60}).bold();
    // With noIdentityDpp, captions stop 14 short of DPP to leave room for the "DPP" text at
    // c.dpp.x - 12; otherwise they run to 2 short of the PPN column.
    const Col summaryCaption{0, (noIdentityDpp ? c.dpp.x - 14 : c.ppn.x - 2)};
    // A line's caption and amount in the columns given.
    const auto summaryLine = [&](const VatSummaryLine& line, Col caption, Col amount) {
        const QString figure = QString::fromLatin1(line.figure);
        b.text(QString::fromUtf8(line.caption), caption).label(QStringLiteral("Label_") + figure, QString(), amount);
        if (line.bold) b.bold();
    };
    // Two halves for a part with lines beside it: the left one's amounts end
    // short of the middle, the right one's are the PPN column.
    const double width = c.ppn.x + c.ppn.w;
    const Col leftAmount = report::amountColEndingAt(width / 2 - 2);
    const Col leftCaption{0, leftAmount.x - 2};
    const Col rightCaption{width / 2 + 2, c.ppn.x - 2 - (width / 2 + 2)};
    // A part runs from `part` up to the next line with gapAbove. Flags F,F,T,F give the parts
    // [0,1] and [2,3]. The first line always opens a part, whatever its flag.
    for (size_t part = 0; part < summary.size();) {
        size_t end = part + 1;
        while (end < summary.size() && !summary[end].gapAbove) ++end;
        std::vector<const VatSummaryLine*> left, right;
        for (size_t i = part; i < end; ++i) (summary[i].beside ? right : left).push_back(&summary[i]);
        if (summary[part].gapAbove) b.row(2);
        // Side-by-side printing pairs the lines row by row up to the longer half. On this path
        // shownWith blocks and ruleAbove rules are not applied.
        if (!right.empty()) {
            for (size_t r = 0; r < std::max(left.size(), right.size()); ++r) {
                b.row();
                if (r < left.size()) summaryLine(*left[r], leftCaption, leftAmount);
                if (r < right.size()) summaryLine(*right[r], rightCaption, {c.ppn.x, c.ppn.w, Align::Right});
            }
            // Jumps past the whole part, because the single-column loop below advances `part` only
            // for itself.
            part = end;
            continue;
        }
        for (; part < end; ++part) {
            const VatSummaryLine& line = summary[part];
            if (line.shownWith) b.beginBlock(vatSummaryLineBlock(line));
            if (line.ruleAbove) b.row(1).line(c.ppn);
            b.row();
            summaryLine(line, summaryCaption, {c.ppn.x, c.ppn.w, Align::Right});
            // Only the line with figure "tanpa_identitas" also shows the DPP of sales made without
            // an identity number.
            if (noIdentityDpp && QLatin1String(line.figure) == QLatin1String("tanpa_identitas"))
                b.text(QStringLiteral("DPP"), {c.dpp.x - 12, 12})
                    .label(QStringLiteral("LabelTanpaDpp"), QString(), {c.dpp.x, c.dpp.w, Align::Right});
            if (line.shownWith) b.endBlock();
        }
    }
    if (amendment) {
        // Three amounts side by side: as filed, now, the difference.
        const Col cols[3] = {{c.dpp.x - c.dpp.w - 2, c.dpp.w, Align::Right},
                             {c.dpp.x, c.dpp.w, Align::Right},
                             {c.ppn.x, c.ppn.w, Align::Right}};
        const Col caption{0, cols[0].x - 2};
        // One block with its heads, printed on one page, left out of a month
        // with nothing to amend.
        b.beginBlock(kVatAmendmentBlock);
        b.row(2).row().text(QStringLiteral("Pembetulan SPT Masa PPN"), caption).bold();
        b.text(QStringLiteral("Dilaporkan"), cols[0]).text(QStringLiteral("Sekarang"), cols[1]);
        b.text(QStringLiteral("Selisih"), cols[2]);
        for (const VatAmendmentRow& row : kVatAmendmentRows) {
            b.row().text(QString::fromUtf8(row.caption), caption);
            for (int i = 0; i < 3; ++i)
                b.label(QStringLiteral("Label_") + vatAmendmentFigure(row, kVatAmendmentColumns[i]), QString(),
                        cols[i]);
        }
        // The amendment result in words spans the full width and wraps.
        b.row().label(QStringLiteral("LabelPembetulan"), QString(), {0, c.ppn.x + c.ppn.w}).wrap();
        b.endBlock();
    }
    if (gapBeforeCheck) b.row(2);
    if (status)
        b.row()
            .text(QStringLiteral("Status :"), {0, 25})
            .label(QStringLiteral("LabelStatus"), QString(), {25, c.ppn.x + c.ppn.w - 25})
            .bold()
            .wrap();
    b.row()
        .text(QStringLiteral("Pemeriksaan :"), {0, 25})
        .label(QStringLiteral("LabelPemeriksaan"), QString(), {25, c.ppn.x + c.ppn.w - 25})
        .bold()
        .wrap();
    // The signatures come last, after the status and check lines.
    b.apply(reports::signatures);
}

reports::ReportDefinition vatReportDefinition(const VatReportSpec& spec) {
    reports::ReportDefinition d;
    d.id = QString::fromLatin1(spec.id);
    d.title = QString::fromUtf8(spec.title);
    d.menu = QString::fromUtf8(spec.menu);
    // When no right is given the definition's right stays empty.
    if (spec.right) d.right = QString::fromLatin1(spec.right);
    d.params = monthYearParams();
    // Extra parameters always follow "Bulan" and "Tahun".
    if (spec.moreParams)
        for (reports::ReportParam& p : spec.moreParams()) d.params.push_back(std::move(p));
    d.rowFunctionWithFigures = spec.rows;
    // The layout and sheet callbacks capture `spec` by reference, so the spec must live at least
    // as long as the definition.
    d.layout = [&spec] { return vatReportLayout(spec); };
    d.captions = vatCaptions(spec.summary, spec.noIdentityDpp);
    // LabelStatus is registered only when the footer prints the status label.
    if (spec.status) d.captions.push_back({QStringLiteral("LabelStatus"), QStringLiteral("status")});
    for (const VatSummaryLine& line : spec.summary)
        if (line.shownWith) d.shownBlocks.push_back({vatSummaryLineBlock(line), QString::fromLatin1(line.shownWith)});
    // The captions cover 4 rows × 3 columns, plus "pembetulan". The whole block is tied to
    // kVatAmendmentShown, so a month with nothing to amend prints no block.
    if (spec.amendment) {
        for (const VatAmendmentRow& row : kVatAmendmentRows)
            for (const char* column : kVatAmendmentColumns)
                d.captions.push_back(
                    {QStringLiteral("Label_") + vatAmendmentFigure(row, column), vatAmendmentFigure(row, column)});
        d.captions.push_back({QStringLiteral("LabelPembetulan"), QStringLiteral("pembetulan")});
        d.shownBlocks.push_back({kVatAmendmentBlock, kVatAmendmentShown});
    }
    d.sheetFile = QString::fromLatin1(spec.sheetFile);
    d.sheet = [&spec](const reports::ReportRun& run, bool autoFormat) {
        SheetExport s =
            vatSheetHead(run, QString::fromUtf8(spec.sheetTitle), autoFormat, spec.summary, spec.noIdentityDpp);
        // The same test as the printed block: the amendment notes appear only when the run's
        // figure kVatAmendmentShown is true.
        if (spec.amendment && run.figures.value(kVatAmendmentShown).toBool()) {
            for (const VatAmendmentRow& row : kVatAmendmentRows)
                for (int i = 0; i < 3; ++i)
                    s.notes.push_back(
                        {QStringLiteral("Pembetulan: %1 (%2)")
                             .arg(QString::fromUtf8(row.caption), QString::fromLatin1(kVatAmendmentHeadings[i])),
                         run.figures.value(vatAmendmentFigure(row, kVatAmendmentColumns[i]))});
            s.notes.push_back({QStringLiteral("Pembetulan"), run.figures.value(QStringLiteral("pembetulan"))});
        }
        if (spec.status) s.notes.push_back({QStringLiteral("Status"), run.figures.value(QStringLiteral("status"))});
        // The listing's columns and rows come after all the head notes.
        vatListingSheet(s, run, QString::fromUtf8(spec.partyHeading));
        return s;
    };
    d.sample = {{QStringLiteral("bulan"), spec.sampleMonth}, {QStringLiteral("tahun"), spec.sampleYear}};
    return d;
}

report::Layout vatReportLayout(const VatReportSpec& spec) {
    // Built without a period line, in landscape, so the tax numbers fit beside the party column.
    reports::LayoutBuilder b = reports::reportLayout(
        QString::fromLatin1(spec.id), {.title = QString::fromUtf8(spec.title), .period = false, .landscape = true});
    const VatListingCols c = vatListing(b, QString::fromUtf8(spec.partyHeading), 160);
    vatSummaryFooter(b, c, spec.summary, spec.noIdentityDpp, spec.gapBeforeCheck, spec.status, spec.amendment);
    return b.build();
}

void vatListingSheet(SheetExport& s, const reports::ReportRun& run, const QString& partyHeading) {
    // The "Bagian" column is filled from "judul" (the kind's heading text), not from the numeric
    // "bagian".
    s.columns = {{QStringLiteral("Bagian")},
                 {QStringLiteral("Nomor")},
                 {QStringLiteral("Tanggal"), CellType::Date},
                 {partyHeading},
                 {QStringLiteral("NPWP / NIK")},
                 {QStringLiteral("Nomor Faktur Pajak")},
                 {QStringLiteral("Tanggal Faktur Pajak"), CellType::Date},
                 {QStringLiteral("DPP"), CellType::Standard},
                 {QStringLiteral("PPN"), CellType::Standard}};
    const report::RowSet& rows = run.rows;
    for (int i = 0; i < rows.size(); ++i) {
        // An empty tgl_faktur, written by vatRowSet for a line without a tax invoice, becomes a
        // null cell instead of a bad date.
        const QString tglFaktur = rows.value(i, QStringLiteral("tgl_faktur")).toString();
        s.rows.push_back({rows.value(i, QStringLiteral("judul")), rows.value(i, QStringLiteral("nomor")),
                          fromIsoDate(rows.value(i, QStringLiteral("tanggal")).toString()),
                          rows.value(i, QStringLiteral("keterangan")), rows.value(i, QStringLiteral("npwp")),
                          rows.value(i, QStringLiteral("no_faktur")),
                          tglFaktur.isEmpty() ? QVariant() : QVariant(fromIsoDate(tglFaktur)),
                          rows.value(i, QStringLiteral("dpp")).toDouble(),
                          rows.value(i, QStringLiteral("ppn")).toDouble()});
    }
}

}  // namespace bx::reportdefs
