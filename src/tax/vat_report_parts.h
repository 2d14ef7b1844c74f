#pragma once
// What the month's VAT reports ("Rekonsiliasi PPN Keluaran", "Ringkasan PPN
// Bulanan", "PPN Masukan") are made of alike: the month and year asked for,
// the head naming the tax month and the accounts, one row set of lines
// grouped by kind with their sums (each tax number and tax invoice number in
// a column of its own, printed whole), and the sheet's lines under its
// summary.
#include "platform/xlsx_export.h"
#include "reports/report_definition.h"
#include "reports/report_frame.h"

#include <QDate>
#include <QString>
#include <span>
#include <vector>

namespace bx {
class Database;
}

namespace bx::reportdefs {

// "Bulan" and "Tahun", bound as :bulan and :tahun.
std::vector<reports::ReportParam> monthYearParams();

// The month and year a run asks for; a ReportError "Bulan atau tahun tidak
// benar !" when either is out of its range.
struct VatMonthArgs {
    int month = 0;
    int year = 0;
};
VatMonthArgs vatMonthArgs(const reports::ReportArgs& args);
// The run's "masa" figure: "MM/yyyy".
QString vatMasa(const VatMonthArgs& m);

// A line of a VAT report's summary: the run's figure under its caption, bold
// or not, with a rule drawn above its amount (a sum of the lines above) or
// a blank row above it (a new part of the summary). The lines `beside` a part
// (from a line with a gap above to the next) print in the right half of the
// page beside its other lines, which then take the left half (no rules). A
// line with `shownWith` (not beside others) prints, and stands in the
// sheet's head, only where the run's figure of that name is true; otherwise
// it takes no room (vatSummaryLineBlock).
struct VatSummaryLine {
    const char* figure;
    const char* caption;
    bool bold = false;
    bool ruleAbove = false;
    bool gapAbove = false;
    bool beside = false;
    const char* shownWith = nullptr;
};

// The print's block of a summary line shown only with its figure: "Blok_<figure>".
QString vatSummaryLineBlock(const VatSummaryLine& line);

// The captions a VAT report's run fills: LabelMasa, LabelPerkiraan,
// LabelTanpaDpp (when `noIdentityDpp`), LabelPemeriksaan, and Label_<figure>
// for each summary line.
std::vector<reports::Caption> vatCaptions(std::span<const VatSummaryLine> summary, bool noIdentityDpp);

// The sheet's head, the summary above the lines (label in A, value in B):
// "Masa Pajak", "Perkiraan", each summary line, "DPP penjualan tanpa
// NPWP/NIK" (when `noIdentityDpp`) and "Pemeriksaan".
SheetExport vatSheetHead(const reports::ReportRun& run, const QString& title, bool autoFormat,
                         std::span<const VatSummaryLine> summary, bool noIdentityDpp);

// A line of a VAT report: its kind (`section`, the order of the kinds, and
// its heading `title`), the document or journal, the party or the journal's
// remark, the party's NPWP (or the buyer's NIK), the tax invoice and its date
// where the document has one, DPP and PPN as the report signs them.
struct VatReportLine {
    int section = 0;
    QString title;
    QString nomor;
    QDate tanggal;
    QString keterangan;
    QString npwp;
    QString noFaktur;
    QDate tglFaktur;
    double dpp = 0;
    double ppn = 0;
};

// The rows of every VAT report: bagian, judul, nomor, tanggal, keterangan,
// npwp, no_faktur, tgl_faktur, dpp, ppn.
report::RowSet vatRowSet(const std::vector<VatReportLine>& lines);

// The columns of a grouped VAT listing: Nomor, Tanggal, the party or remark
// (the rest of the width), NPWP / NIK, the tax invoice's number and date,
// DPP and PPN.
struct VatListingCols {
    reports::Col nomor, tanggal, ket, npwp, faktur, tglFaktur, dpp, ppn;
};

// The head ("Masa Pajak" and "Perkiraan" from LabelMasa and LabelPerkiraan,
// the value `valueWidth` mm wide), the column headings with `partyHeading`,
// each kind's heading (the rows' "judul", grouped by "bagian"), its lines
// and its sums under "Jumlah". The layout is landscape, so the tax numbers
// print whole beside the party's name; the caller goes on with the report
// footer.
VatListingCols vatListing(reports::LayoutBuilder& b, const QString& partyHeading, double valueWidth);

// The report footer under the listing `c`: "Ringkasan", each summary line
// (its caption, and its figure as Label_<figure> under the PPN column; the
// line "tanpa_identitas" with LabelTanpaDpp under DPP when
// `noIdentityDpp`), then "Pemeriksaan" (a blank row above it when
// `gapBeforeCheck`; "Status" from LabelStatus above it when `status`) and
// the signatures.
void vatSummaryFooter(reports::LayoutBuilder& b, const VatListingCols& c, std::span<const VatSummaryLine> summary,
                      bool noIdentityDpp, bool gapBeforeCheck, bool status = false, bool amendment = false);

// The amendment block of a month's VAT ("Pembetulan SPT Masa PPN"): a row
// per figure (`name`, its caption) with its amount as filed, now and the
// difference, from the figures "pb_<name>_lapor", "_kini" and "_selisih";
// then the figure "pembetulan", the amendment's result in words. Its heads
// and rows are one block of the print (kVatAmendmentBlock, printed on one
// page), printed and put in the sheet's head only when the run's figure
// kVatAmendmentShown is true.
struct VatAmendmentRow {
    const char* name;
    const char* caption;
};
extern const VatAmendmentRow kVatAmendmentRows[4];
extern const QString kVatAmendmentBlock;
extern const QString kVatAmendmentShown;

// What sets one month's VAT report apart from the others: its id, title,
// menu and right (empty: the menu's), the heading of its party column, its
// summary with how it prints, its rows with their figures, the title and
// file name of its sheet, and the month the sample company shows it for.
struct VatReportSpec {
    const char* id;
    const char* title;
    const char* menu;
    const char* right;
    const char* partyHeading;
    std::span<const VatSummaryLine> summary;
    bool noIdentityDpp = false;
    bool gapBeforeCheck = false;
    // The run's figure "status" printed as "Status :" above "Pemeriksaan"
    // and in the sheet's head.
    bool status = false;
    // The amendment block (kVatAmendmentRows) above "Status", in the print
    // and the sheet's head, where the run's figure kVatAmendmentShown says so.
    bool amendment = false;
    // Boxes the report's screen asks besides "Bulan" and "Tahun".
    std::vector<reports::ReportParam> (*moreParams)() = nullptr;
    report::RowSet (*rows)(Database&, const reports::ReportArgs&, QVariantMap& figures) = nullptr;
    const char* sheetTitle;
    const char* sheetFile;
    int sampleMonth = 0, sampleYear = 0;
};

// The definition: "Bulan" and "Tahun", the rows, the print (vatReportLayout),
// the captions and the sheet (the summary above the lines).
reports::ReportDefinition vatReportDefinition(const VatReportSpec& spec);
// The print: the head and the grouped listing, landscape, then the summary.
report::Layout vatReportLayout(const VatReportSpec& spec);

// The sheet's columns and rows for those lines: Bagian, Nomor, Tanggal,
// `partyHeading`, NPWP / NIK, Nomor Faktur Pajak, Tanggal Faktur Pajak, DPP,
// PPN.
void vatListingSheet(SheetExport& s, const reports::ReportRun& run, const QString& partyHeading);

}  // namespace bx::reportdefs
