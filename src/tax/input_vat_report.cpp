/*
 * Builds the "PPN Masukan" report on the shared VAT report scaffold. It supplies a table of
 * summary lines, a rows function and a spec, and the registration and the print layout are both
 * made from that one spec. inputVatRows reads the month from the report's arguments and gets the
 * month's input VAT from inputVat. It then fills the named figures that the summary lines look up
 * by key, and turns each detail line into a VatReportLine under the heading of its kind.
 */
#include "tax/input_vat_report.h"

#include "platform/format.h"
#include "reports/report_frame.h"
#include "tax/input_vat.h"
#include "tax/vat_report_parts.h"

namespace bx::reportdefs {

using reports::Col;
using reports::LayoutBuilder;
using reports::ReportArgs;
using reports::ReportRun;

namespace {

// The summary's figures in order: name, caption.
const VatSummaryLine kInputVatSummary[] = {
    {"dikreditkan", "PPN Masukan dikreditkan masa ini (dengan Faktur Pajak, dikurangi retur)", true},
    {"buku_besar", "PPN Masukan menurut buku besar", true, false, true},
    {"dengan_nomor", "PPN pembelian dengan Nomor Faktur Pajak"},
    {"tanpa_nomor", "PPN pembelian tanpa Nomor Faktur Pajak"},
    {"retur", "Dikurangi PPN retur pembelian"},
    {"retur_sebelum", "Dikurangi PPN retur sebelum Masa Kredit pembeliannya"},
    {"retur_belum", "Dikurangi PPN retur pembelian yang belum dikreditkan"},
    {"dibukukan_lain", "Dikreditkan masa ini, dibukukan bulan lain"},
    {"dikreditkan_lain", "Dibukukan bulan ini, dikreditkan masa lain"},
    {"tidak_dibukukan", "PPN pembelian/retur tidak di perkiraan"},
    {"jurnal", "Jurnal tanpa pembelian"},
    {"penyelesaian", "Penyelesaian PPN masa sebelumnya"},
    {"rincian", "Jumlah rincian", false, true},
    {"selisih", "Buku besar dikurangi jumlah rincian", true, true},
};

// Maps each kind to the numbered section heading its lines are printed under. A value that matches
// no case falls out of the switch and gets an empty heading.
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
        case InputVatKind::ReturnUncredited:
            return QStringLiteral(
                "9. Retur pembelian yang belum dikreditkan (dikurangkan dari PPN belum dapat "
                "dikreditkan)");
        case InputVatKind::ReturnBeforeCrediting:
            return QStringLiteral("10. Retur sebelum Masa Kredit pembeliannya (dikurangkan)");
        case InputVatKind::MonthToConfirm:
            return QStringLiteral("11. Masa Kredit yang perlu diperiksa (pembaruan program; tidak dijumlahkan)");
    }
    return {};
}

// Everything comes from one inputVat call for the month. Each figure is stored under the key that
// kInputVatSummary uses for its line, so a renamed key there must be renamed here too. "masa",
// "perkiraan" and "pemeriksaan" have no summary line and are extra figures for the frame. The
// return, booked-elsewhere and settlement amounts go through takenOff before they are stored.
report::RowSet inputVatRows(Database& db, const ReportArgs& args, QVariantMap& figures) {
    const VatMonthArgs m = vatMonthArgs(args);
    const InputVat r = inputVat(db, m.year, m.month);
    figures[QStringLiteral("masa")] = vatMasa(m);
    // Joins the account number and its description with two spaces into one header figure.
    figures[QStringLiteral("perkiraan")] = QStringLiteral("%1  %2").arg(r.perkiraan, r.deskripsi);
    figures[QStringLiteral("buku_besar")] = r.ledger;
    figures[QStringLiteral("dengan_nomor")] = r.withNumber;
    figures[QStringLiteral("tanpa_nomor")] = r.noNumber;
    figures[QStringLiteral("retur")] = takenOff(r.returns);
    figures[QStringLiteral("retur_sebelum")] = takenOff(r.returnsBeforeCrediting);
    figures[QStringLiteral("retur_belum")] = takenOff(r.returnsUncredited);
    figures[QStringLiteral("dikreditkan")] = r.credited();
    figures[QStringLiteral("dibukukan_lain")] = takenOff(r.bookedElsewhere);
    figures[QStringLiteral("dikreditkan_lain")] = r.creditedElsewhere;
    figures[QStringLiteral("tidak_dibukukan")] = r.notBooked;
    figures[QStringLiteral("jurnal")] = r.handJournals;
    figures[QStringLiteral("penyelesaian")] = takenOff(r.settlements);
    figures[QStringLiteral("rincian")] = r.explained();
    figures[QStringLiteral("selisih")] = r.unexplained;
    // The closing check depends only on whether the unexplained remainder counts as zero under
    // moneyIsZero. Any other amount is named in the mismatch text.
    figures[QStringLiteral("pemeriksaan")] =
        moneyIsZero(r.unexplained)
            ? QStringLiteral("Cocok: buku besar = PPN pembelian - retur + selisih yang disebut")
            : QStringLiteral("TIDAK COCOK: selisih %1 tidak terjelaskan").arg(formatStandard(r.unexplained));

    // One report line is made per source line, in the order inputVat gives them.
    std::vector<VatReportLine> lines;
    lines.reserve(r.lines.size());
    for (const InputVatLine& l : r.lines)
        lines.push_back(
            {int(l.kind) + 1, inputVatSection(l.kind), l.nomor, l.tanggal, l.pemasok,
             l.npwp.isEmpty() && (l.kind <= InputVatKind::NotBooked || l.kind >= InputVatKind::CreditedElsewhere)
                 ? QStringLiteral("-")
                 : l.npwp,
             l.noFaktur, l.tglFaktur, l.dpp, l.ppn});
    return vatRowSet(lines);
}

// The purchase reports' right ("Laporan" > "Pembelian"); the sample
// company's November 2026: purchases and a return with VAT, October's VAT
// set off on the tenth.
const VatReportSpec kInputVatSpec{.id = "rppnmasukan",
                                  .title = "PPN Masukan",
                                  .menu = "Pembelian",
                                  .right = "CCommand3",
                                  .partyHeading = "Pemasok / Keterangan",
                                  .summary = kInputVatSummary,
                                  .rows = inputVatRows,
                                  .sheetTitle = "PPN MASUKAN",
                                  .sheetFile = "ppn_masukan",
                                  .sampleMonth = 11,
                                  .sampleYear = 2026};

}  // namespace

// The registered definition and the layout below are both built from kInputVatSpec, so the menu,
// right, titles and summary cannot differ between them.
void registerInputVatReport(reports::ReportRegistry& registry) { registry.add(vatReportDefinition(kInputVatSpec)); }

// The print layout, from the same spec as the registration.
report::Layout rppnmasukan() { return vatReportLayout(kInputVatSpec); }

}  // namespace bx::reportdefs
