/*
 * Builds the monthly output VAT reconciliation report. reconciliationRows takes the month from the
 * report's arguments and runs reconcileOutputVat. It fills the named figures that the summary
 * captions and the check line read, then turns each reconciliation line into a report line grouped
 * under its section. kReconciliationSpec ties the summary, the row builder and the sheet's names
 * together, and both the registration and the layout are built from it.
 */
#include "tax/ppn_reconciliation_report.h"

#include "platform/format.h"
#include "reports/report_frame.h"
#include "tax/ppn_reconciliation.h"
#include "tax/vat_report_parts.h"

namespace bx::reportdefs {

using reports::Col;
using reports::LayoutBuilder;
using reports::ReportArgs;
using reports::ReportRun;

namespace {

// The figures a run gives its captions and sheet, in the summary's order:
// name, caption, how it moves the ledger's figure.
const VatSummaryLine kSummary[] = {
    {"buku_besar", "PPN Keluaran menurut buku besar", true},
    {"diekspor", "PPN faktur yang diekspor ke Coretax"},
    {"retur", "Dikurangi PPN retur penjualan"},
    {"belum_diekspor", "Penjualan ber-PPN belum diekspor"},
    {"tanpa_identitas", "Penjualan ke pembeli tanpa NPWP/NIK"},
    {"jurnal", "Jurnal tanpa penjualan"},
    {"penyelesaian", "Penyelesaian PPN masa sebelumnya"},
    {"tanpa_faktur", "Penjualan dan retur tanpa faktur"},
    {"rincian", "Jumlah rincian", false, true},
    {"selisih", "Buku besar dikurangi jumlah rincian", true, true},
};

// The number in each title is the group number that reconciliationRows gives a line, int(kind) +
// 1. Titles therefore run in the enum's order, so reordering PpnReconKind renumbers the sections.
QString sectionTitle(PpnReconKind kind) {
    switch (kind) {
        case PpnReconKind::Exported: return QStringLiteral("1. Faktur pajak yang diekspor ke Coretax");
        case PpnReconKind::Return: return QStringLiteral("2. Retur penjualan ber-PPN (dikurangkan)");
        case PpnReconKind::NotExported: return QStringLiteral("3. Penjualan ber-PPN belum diekspor");
        case PpnReconKind::NoIdentity:
            return QStringLiteral("4. Penjualan ke pembeli tanpa NPWP/NIK (dilaporkan tanpa faktur)");
        case PpnReconKind::HandJournal: return QStringLiteral("5. Jurnal tanpa penjualan");
        case PpnReconKind::Settlement: return QStringLiteral("6. Penyelesaian PPN masa sebelumnya");
        case PpnReconKind::WithoutFaktur:
            return QStringLiteral("7. Penjualan dan retur tanpa faktur (faktur dibatalkan di Coretax)");
    }
    // Reached only for a value outside the enum, which gives an empty title.
    return {};
}

// The keys written here have to match the names in kSummary, because the captions read the figures
// by name. Returns and settlements are held as positive amounts in the reconciliation, and they go
// through takenOff because their captions describe them as taken off.
report::RowSet reconciliationRows(Database& db, const ReportArgs& args, QVariantMap& figures) {
    const VatMonthArgs m = vatMonthArgs(args);
    const PpnReconciliation r = reconcileOutputVat(db, m.year, m.month);
    figures[QStringLiteral("masa")] = vatMasa(m);
    figures[QStringLiteral("perkiraan")] = QStringLiteral("%1  %2").arg(r.perkiraan, r.deskripsi);
    figures[QStringLiteral("buku_besar")] = r.ledger;
    figures[QStringLiteral("diekspor")] = r.exported;
    figures[QStringLiteral("retur")] = takenOff(r.returns);
    figures[QStringLiteral("belum_diekspor")] = r.notExported;
    figures[QStringLiteral("tanpa_identitas")] = r.noIdentity;
    figures[QStringLiteral("tanpa_identitas_dpp")] = r.noIdentityDpp;
    figures[QStringLiteral("jurnal")] = r.handJournals;
    figures[QStringLiteral("penyelesaian")] = takenOff(r.settlements);
    figures[QStringLiteral("tanpa_faktur")] = r.withoutFaktur;
    figures[QStringLiteral("rincian")] = r.explained();
    figures[QStringLiteral("selisih")] = r.unexplained;
    // The check line reads "Cocok" only when moneyIsZero holds for the unexplained rest. For
    // example, a ledger of 1,100,000 against 1,000,000 explained leaves 100,000, and the line
    // reads "TIDAK COCOK: selisih 100.000…" with the amount in the standard format.
    figures[QStringLiteral("pemeriksaan")] =
        moneyIsZero(r.unexplained)
            ? QStringLiteral("Cocok: buku besar = diekspor - retur + selisih yang disebut")
            : QStringLiteral("TIDAK COCOK: selisih %1 tidak terjelaskan").arg(formatStandard(r.unexplained));

    std::vector<VatReportLine> lines;
    lines.reserve(r.lines.size());
    // Lines arrive already ordered by kind, then date and number. Exported (0) becomes group 1 and
    // WithoutFaktur (6) becomes group 7, in step with the titles above.
    for (const PpnReconLine& l : r.lines)
        lines.push_back({int(l.kind) + 1, sectionTitle(l.kind), l.nomor, l.tanggal, l.keterangan, l.npwp, l.noFaktur,
                         l.tglFaktur, l.dpp, l.ppn});
    return vatRowSet(lines);
}

// The sample company's December 2026: sales not yet exported, returns,
// November's VAT settled on the tenth.
const VatReportSpec kReconciliationSpec{.id = "rppnrekon",
                                        .title = "Rekonsiliasi PPN Keluaran",
                                        .menu = "Penjualan",
                                        .right = nullptr,
                                        .partyHeading = "Pembeli / Keterangan",
                                        .summary = kSummary,
                                        .noIdentityDpp = true,
                                        .rows = reconciliationRows,
                                        .sheetTitle = "REKONSILIASI PPN KELUARAN",
                                        .sheetFile = "rekonsiliasi_ppn_keluaran",
                                        .sampleMonth = 12,
                                        .sampleYear = 2026};

}  // namespace

// The registry entry comes from the same spec as rppnrekon's layout, so the two cannot drift
// apart.
void registerPpnReconciliationReport(reports::ReportRegistry& registry) {
    registry.add(vatReportDefinition(kReconciliationSpec));
}

report::Layout rppnrekon() { return vatReportLayout(kReconciliationSpec); }

}  // namespace bx::reportdefs
