#include "tax/vat_month_report.h"

#include "platform/format.h"
#include "reports/report_frame.h"
#include "tax/vat_month.h"
#include "tax/vat_month_check.h"
#include "tax/vat_report_parts.h"
#include "tax/vat_settlement.h"

#include <tuple>

namespace bx::reportdefs {

using reports::Col;
using reports::LayoutBuilder;
using reports::ReportArgs;
using reports::ReportRun;

namespace {

const char* const kVatRoundingShown = "pembulatan_ada";

// The summary in its order: figure, caption, bold.
const VatSummaryLine kVatMonthSummary[] = {
    {"diekspor", "PPN faktur keluaran yang diekspor ke Coretax", false},
    {"retur", "Dikurangi PPN retur penjualan", false},
    {"tanpa_identitas", "PPN penjualan ke pembeli tanpa NPWP/NIK", false},
    {"keluaran", "Jumlah PPN Keluaran", true, true},
    {"dikreditkan", "Dikurangi PPN Masukan yang dapat dikreditkan", false},
    {"lebih_bayar_lalu", "Dikurangi lebih bayar masa sebelumnya", false},
    // The sen below whole rupiah the result leaves, where it leaves any.
    {"pembulatan", "Pembulatan ke bawah ke rupiah penuh (ke Perkiraan Pembulatan PPN)", false, false, false, false,
     kVatRoundingShown},
    {"kurang_bayar", "PPN kurang bayar (harus disetor)", true, true},
    {"dibayar", "Sudah dibayar untuk masa ini", false},
    {"kelebihan_bayar", "Dibayar melebihi kurang bayar (lebih bayar karena pembetulan)", false},
    {"lebih_bayar", "Lebih bayar dikompensasikan ke masa berikutnya", true},
    {"belum_dikreditkan", "PPN Masukan belum dapat dikreditkan (tanpa No. Faktur Pajak)", false},
    {"bb_keluaran", "PPN Keluaran menurut buku besar", true, false, true},
    {"keluaran_dokumen", "   Jumlah PPN Keluaran di atas", false},
    {"belum_diekspor", "   Penjualan ber-PPN belum diekspor", false},
    {"jurnal_keluaran", "   Jurnal tanpa penjualan", false},
    {"penyelesaian_keluaran", "   Penyelesaian PPN masa sebelumnya", false},
    {"selisih_keluaran", "   Selisih tidak terjelaskan", false},
    // Beside PPN Keluaran's lines, so that the summary takes one page less.
    {"bb_masukan", "PPN Masukan menurut buku besar", true, false, false, true},
    {"masukan_dokumen", "   PPN Masukan dikreditkan dan belum dapat dikreditkan", false, false, false, true},
    {"dibukukan_lain", "   Dikreditkan masa ini, dibukukan bulan lain", false, false, false, true},
    {"dikreditkan_lain", "   Dibukukan bulan ini, dikreditkan masa lain", false, false, false, true},
    {"jurnal_masukan", "   Jurnal tanpa pembelian", false, false, false, true},
    {"penyelesaian_masukan", "   Penyelesaian PPN masa sebelumnya", false, false, false, true},
    {"selisih_masukan", "   Selisih tidak terjelaskan", false, false, false, true},
};

QString vatMonthSection(VatMonthKind kind) {
    switch (kind) {
        case VatMonthKind::Exported: return QStringLiteral("1. Faktur pajak keluaran yang diekspor ke Coretax");
        case VatMonthKind::SalesReturn: return QStringLiteral("2. Retur penjualan ber-PPN (dikurangkan)");
        case VatMonthKind::NoIdentity: return QStringLiteral("3. Penjualan ke pembeli tanpa NPWP/NIK");
        case VatMonthKind::Credited: return QStringLiteral("4. PPN Masukan yang dapat dikreditkan");
        case VatMonthKind::NotCreditable:
            return QStringLiteral("5. PPN Masukan belum dapat dikreditkan (tanpa No. Faktur Pajak)");
        case VatMonthKind::NotExported: return QStringLiteral("6. Penjualan ber-PPN belum diekspor");
        case VatMonthKind::WithoutFaktur:
            return QStringLiteral("6a. Penjualan dan retur tanpa faktur (faktur dibatalkan di Coretax)");
        case VatMonthKind::OutputJournal: return QStringLiteral("7. Jurnal PPN Keluaran tanpa penjualan");
        case VatMonthKind::InputJournal: return QStringLiteral("8. Jurnal PPN Masukan tanpa pembelian");
        case VatMonthKind::Settlement: return QStringLiteral("9. Penyelesaian PPN masa sebelumnya");
        case VatMonthKind::InputBookedElsewhere:
            return QStringLiteral("10. PPN Masukan dikreditkan masa ini, dibukukan bulan lain");
        case VatMonthKind::InputCreditedElsewhere:
            return QStringLiteral("11. PPN pembelian bulan ini yang dikreditkan pada masa lain");
    }
    return {};
}

// The road that books a settled month's amendment: "Setor PPN" for a month
// the program settled; a month filed outside the program (settled by hand
// in a book that declared nothing) is amended outside it, as "Setor PPN"
// refuses it.
QString vatAmendmentRoad(VatStanding standing) {
    return standing == VatStanding::FiledOutside
               ? QStringLiteral(
                     "dibetulkan di luar program dengan pembetulan SPT Masa PPN; program tidak "
                     "membukukannya")
               : QStringLiteral("Setor PPN");
}

// The month's standing: not final (why), final and not settled, settled
// (its journals, what was paid and what remains), or changed since settled
// (the difference "Setor PPN" books).
QString vatMonthStatus(const VatSettlement& s) {
    const VatMonth& v = s.month;
    const VatStanding standing = s.standing();
    const QString manual =
        s.handJournals.isEmpty()
            ? QString()
            : QStringLiteral("manual dengan jurnal %1").arg(s.handJournals.join(QStringLiteral(", ")));
    // Every payment stays named, whatever changed after it.
    QString payments;
    if (!s.paymentList.empty())
        payments =
            QStringLiteral("; dibayar %1 (%2)").arg(formatStandard(s.paid), s.paymentRefs.join(QStringLiteral("; ")));
    // Filed outside the program before the first month it settles: shown as
    // the shop filed it, never booked here. One a book that declared no past
    // settled by hand journals is shown as settled by them, and changed
    // since as a settled month is.
    if (s.heldTo() == VatHeldTo::Filed) {
        QString text = QStringLiteral("Dilaporkan di luar program (program menyetor mulai masa %1)")
                           .arg(vatMonthText(v.filed.firstProgramMonth));
        if (!manual.isEmpty()) text += QStringLiteral("; disetor %1").arg(manual);
        if (v.filed.handOutputSen > 0)
            text += QStringLiteral(" (PPN Keluaran didebet %1, PPN Masukan dikredit %2)")
                        .arg(formatStandard(double(v.filed.handOutputSen) / 100.0),
                             formatStandard(double(v.filed.handSetOffSen) / 100.0));
        text += payments;
        if (!v.carryKnown)
            text += QStringLiteral(
                "; lebih bayar masa sebelumnya tidak diketahui program, kurang bayar dan lebih bayar masa ini "
                "tidak dihitung (lihat SPT yang dilaporkan)");
        return text;
    }
    // Changed since settled: Amended, or settled by hand (filed outside the
    // program) and a figure its settlement is held to moved.
    if (s.changedSinceSettled())
        return QStringLiteral(
                   "BERUBAH sejak disetor (%1): selisih PPN Keluaran %2, dikompensasikan %3, kurang bayar %4, "
                   "lebih bayar %5%6 belum dibukukan (%7)%8")
            .arg(s.allJournals().join(QStringLiteral(", ")), formatStandard(s.outputDifference()),
                 formatStandard(s.setOffDifference()), formatStandard(s.payableDifference()),
                 formatStandard(s.carriedOutDifference()), vatRoundingText(s.fractionDifference()),
                 vatAmendmentRoad(standing), payments);
    if (!v.exportedWhole()) {
        QString text = QStringLiteral("BELUM FINAL: %1 penjualan ber-PPN (PPN %2) belum diekspor ke Coretax%3")
                           .arg(v.notExportedCount)
                           .arg(formatStandard(v.notExported), vatMonthUnansweredText(v));
        if (standing != VatStanding::Open)
            text +=
                QStringLiteral(" (masa sudah disetor %1%2)")
                    .arg(manual.isEmpty() ? QStringLiteral("dengan jurnal %1").arg(s.allJournals().join(", ")) : manual,
                         payments);
        return text;
    }
    if (!v.ended) return QStringLiteral("BELUM FINAL: masa belum berakhir, angka sementara");
    if (standing == VatStanding::Open) {
        QString text = v.payable > 0 ? QStringLiteral("Final, belum disetor (Setor PPN)")
                                     : QStringLiteral("Final, lebih bayar dikompensasikan ke masa berikutnya");
        // The result above is whole rupiah: the sen it leaves named.
        if (const QString rounding = vatRoundingText(s.fraction); !rounding.isEmpty())
            text += QStringLiteral("; dibulatkan ke bawah ke rupiah penuh (%1)").arg(rounding.mid(2));
        return text;
    }
    QString text = manual.isEmpty()
                       ? QStringLiteral("Disetor dengan jurnal %1").arg(s.journals.join(QStringLiteral(", ")))
                       : QStringLiteral("Disetor %1").arg(manual);
    if (!manual.isEmpty() && !s.journals.isEmpty())
        text += QStringLiteral(", selisih dengan jurnal %1").arg(s.journals.join(QStringLiteral(", ")));
    if (s.journals.isEmpty() && (standing == VatStanding::Settled || standing == VatStanding::Paid) && manual.isEmpty())
        text = QStringLiteral("Dicatat (lebih bayar %1)").arg(formatStandard(s.bookedCarriedOut));
    // The sen below whole rupiah "Setor PPN" booked to the rounding account.
    if (const QString rounding = vatRoundingText(s.bookedFraction); !rounding.isEmpty())
        text += QStringLiteral(" (%1 ke perkiraan pembulatan)").arg(rounding.mid(2));
    if (s.bookedPayable > 0 || !s.paymentList.empty()) {
        text += payments.isEmpty() ? QStringLiteral("; dibayar %1").arg(formatStandard(s.paid)) : payments;
        text += QStringLiteral("; sisa %1").arg(formatStandard(s.toPay()));
    }
    if (s.bookedOverpaid > 0)
        text += QStringLiteral("; lebih bayar karena pembetulan %1 dikompensasikan ke masa %2")
                    .arg(formatStandard(s.bookedOverpaid), vatMonthText(v.from.addMonths(1)));
    return text;
}

// The amendment ("pembetulan SPT Masa PPN") of a month changed after it was
// filed: as filed, now, the difference, what was paid on the return being
// amended and the result. None (kVatAmendmentShown false: the block is left
// out of the print and the sheet) for a month never filed or not moved.
void vatAmendmentFiguresTo(const VatSettlement& s, QVariantMap& figures) {
    const VatAmendment a = vatAmendmentOf(s);
    figures[kVatAmendmentShown] = a.shown();
    const VatAmendmentFigures d = a.difference();
    const std::tuple<const char*, double VatAmendmentFigures::*> rows[] = {
        {"keluaran", &VatAmendmentFigures::output},
        {"dikreditkan", &VatAmendmentFigures::credited},
        {"kompensasi", &VatAmendmentFigures::carriedIn},
        {"hasil", &VatAmendmentFigures::result}};
    for (const auto& [name, field] : rows) {
        const QString key = QStringLiteral("pb_%1_").arg(QString::fromLatin1(name));
        figures[key + QStringLiteral("lapor")] = a.shown() ? formatStandard(a.filed.*field) : QString();
        figures[key + QStringLiteral("kini")] = a.shown() ? formatStandard(a.now.*field) : QString();
        figures[key + QStringLiteral("selisih")] = a.shown() ? formatStandard(d.*field) : QString();
    }
    QString text;
    if (a.booked) {
        const QString with = a.bookedWith.isEmpty() ? QString() : QStringLiteral(" dengan jurnal %1").arg(a.bookedWith);
        text = a.payable > 0
                   ? QStringLiteral(
                         "Pembetulan dibukukan%1: dibayar %2 atas SPT yang dibetulkan; kurang "
                         "bayar %3, sisa %4 (Bayar PPN)")
                         .arg(with, formatStandard(a.paid), formatStandard(a.payable), formatStandard(a.toPay))
                   : QStringLiteral(
                         "Pembetulan dibukukan%1: dibayar %2 atas SPT yang dibetulkan; lebih "
                         "bayar %3 dikompensasikan ke masa %4")
                         .arg(with, formatStandard(a.paid), formatStandard(a.surplus), vatMonthText(a.carriedInto));
    } else if (a.amended && a.toPay > 0)
        text = QStringLiteral("Pembetulan: dibayar %1 atas SPT yang dibetulkan; kurang bayar %2 harus disetor (%3)")
                   .arg(formatStandard(a.paid), formatStandard(a.toPay),
                        s.standing() == VatStanding::FiledOutside ? vatAmendmentRoad(VatStanding::FiledOutside)
                                                                  : QStringLiteral("Setor PPN, lalu Bayar PPN"));
    else if (a.amended)
        text = QStringLiteral(
                   "Pembetulan: dibayar %1 atas SPT yang dibetulkan; lebih bayar %2 dikompensasikan ke "
                   "masa %3 (%4)")
                   .arg(formatStandard(a.paid), formatStandard(a.surplus), vatMonthText(a.carriedInto),
                        s.standing() == VatStanding::FiledOutside ? vatAmendmentRoad(VatStanding::FiledOutside)
                                                                  : QStringLiteral("Setor PPN membukukannya"));
    figures[QStringLiteral("pembetulan")] = text;
}

report::RowSet vatMonthRows(Database& db, const ReportArgs& args, QVariantMap& figures) {
    const VatMonthArgs m = vatMonthArgs(args);
    VatSettlement settlement = vatSettlementOf(db, m.year, m.month);
    settlement.month.uncountedPayments = vatMonthUncountedPayments(db, settlement.month);
    settlement.month.notMoneyPayments = vatMonthNotMoneyPayments(db, settlement.month);
    const VatMonth& v = settlement.month;
    figures[QStringLiteral("masa")] = vatMasa(m);
    figures[QStringLiteral("perkiraan")] =
        QStringLiteral("%1  %2;  %3  %4").arg(v.keluaran, v.keluaranNama, v.masukan, v.masukanNama);
    figures[QStringLiteral("diekspor")] = v.exported;
    figures[QStringLiteral("retur")] = takenOff(v.returns);
    figures[QStringLiteral("tanpa_identitas")] = v.noIdentity;
    figures[QStringLiteral("tanpa_identitas_dpp")] = v.noIdentityDpp;
    figures[QStringLiteral("keluaran")] = v.output;
    figures[QStringLiteral("dikreditkan")] = takenOff(v.credited);
    figures[QStringLiteral("lebih_bayar_lalu")] = takenOff(v.carriedIn);
    // Before every sale with VAT of the month is exported, neither figure is
    // what the month gives: none is shown, and the status says why.
    figures[QStringLiteral("kurang_bayar")] = v.exportedWhole() ? v.payable : 0.0;
    figures[QStringLiteral("lebih_bayar")] = v.exportedWhole() ? v.carriedOut : 0.0;
    figures[QStringLiteral("dibayar")] = v.paid;
    figures[QStringLiteral("kelebihan_bayar")] = v.exportedWhole() ? v.overpaid : 0.0;
    // Output less credited less carried in, less the sen rounded off, is the
    // payable (or the surplus, negative): the sen printed as a line of its
    // own where the payable or the surplus is shown and the month has any.
    figures[QStringLiteral("pembulatan")] = takenOff(v.fraction);
    figures[QString::fromLatin1(kVatRoundingShown)] = v.exportedWhole() && !moneyIsZero(v.fraction);
    // Filed outside the program with a carry in the program does not know:
    // no payable nor surplus is worked out of it; the status says what the
    // shop's journals did.
    if (v.filed.heldTo() == VatHeldTo::Filed && !v.carryKnown) {
        const QString unknown = QStringLiteral("tidak diketahui");
        const QString notWorked = QStringLiteral("tidak dihitung");
        figures[QStringLiteral("lebih_bayar_lalu")] = unknown;
        for (const char* f : {"kurang_bayar", "lebih_bayar", "kelebihan_bayar"})
            figures[QString::fromLatin1(f)] = notWorked;
        figures[QString::fromLatin1(kVatRoundingShown)] = false;
    }
    figures[QStringLiteral("status")] = vatMonthStatus(settlement);
    vatAmendmentFiguresTo(settlement, figures);
    figures[QStringLiteral("belum_dikreditkan")] = v.notCreditable;
    figures[QStringLiteral("bb_keluaran")] = v.ledgerKeluaran;
    figures[QStringLiteral("keluaran_dokumen")] = v.output;
    figures[QStringLiteral("belum_diekspor")] = v.notExported;
    figures[QStringLiteral("jurnal_keluaran")] = v.outputJournals;
    figures[QStringLiteral("penyelesaian_keluaran")] = takenOff(v.outputSettlements);
    figures[QStringLiteral("selisih_keluaran")] = v.outputUnexplained;
    figures[QStringLiteral("bb_masukan")] = v.ledgerMasukan;
    figures[QStringLiteral("masukan_dokumen")] = v.credited + v.notCreditable;
    figures[QStringLiteral("dibukukan_lain")] = takenOff(v.inputBookedElsewhere);
    figures[QStringLiteral("dikreditkan_lain")] = v.inputCreditedElsewhere;
    figures[QStringLiteral("jurnal_masukan")] = v.inputJournals;
    figures[QStringLiteral("penyelesaian_masukan")] = takenOff(v.inputSettlements);
    figures[QStringLiteral("selisih_masukan")] = v.inputUnexplained;
    figures[QStringLiteral("pemeriksaan")] =
        v.ledgerAgrees() ? QStringLiteral("Cocok: buku besar = dokumen + selisih yang disebut")
        : !v.uncountedPayments.isEmpty() || !v.notMoneyPayments.isEmpty()
            ? vatUncountedCheckText(db, settlement, v.uncountedPayments, v.notMoneyPayments)
        : !v.startingSurplusHeld()
            ? QStringLiteral(
                  "TIDAK COCOK: lebih bayar awal %1 tidak ada di saldo PPN Masukan %2 awal masa %3 "
                  "(yang ada %4; catat selisihnya dengan jurnal bertanggal sebelum masa %3 pada PPN Masukan %2)%5")
                  .arg(formatStandard(v.startingSurplus), v.masukan, vatMonthText(v.from),
                       formatStandard(v.startingHeld),
                       moneyIsZero(v.outputUnexplained) && moneyIsZero(v.inputUnexplained)
                           ? QString()
                           : QStringLiteral("; selisih PPN Keluaran %1, PPN Masukan %2 tidak terjelaskan")
                                 .arg(formatStandard(v.outputUnexplained), formatStandard(v.inputUnexplained)))
            : QStringLiteral("TIDAK COCOK: selisih PPN Keluaran %1, PPN Masukan %2 tidak terjelaskan")
                  .arg(formatStandard(v.outputUnexplained), formatStandard(v.inputUnexplained));

    std::vector<VatReportLine> lines;
    lines.reserve(v.lines.size());
    for (const VatMonthLine& l : v.lines)
        lines.push_back({int(l.kind) + 1, vatMonthSection(l.kind), l.nomor, l.tanggal, l.keterangan, l.npwp, l.noFaktur,
                         l.tglFaktur, l.dpp, l.ppn});
    return vatRowSet(lines);
}

// What "Setor PPN" and "Bayar PPN" take besides the month; the report itself
// reads none of them. The accounts, when chosen here, become the settings
// "ppnutang", "ppnkas" and "ppnbulat" (left empty: the settings, else PPN
// Keluaran and Kas; the rounding account has no default).
std::vector<reports::ReportParam> settlementParams() {
    const std::tuple<const char*, const char*, reports::ParamKind> settlementBoxes[] = {
        {"utang", "Perkiraan Utang PPN", reports::ParamKind::Account},
        {"kas", "Perkiraan Kas/Bank", reports::ParamKind::Account},
        {"kode_billing", "Kode Billing", reports::ParamKind::Text},
        {"ntpn", "NTPN", reports::ParamKind::Text},
        {"bulat", "Perkiraan Pembulatan PPN", reports::ParamKind::Account}};
    std::vector<reports::ReportParam> out;
    for (const auto& [name, caption, kind] : settlementBoxes) {
        reports::ReportParam p;
        p.name = QString::fromLatin1(name);
        p.caption = QString::fromLatin1(caption);
        p.kind = kind;
        out.push_back(p);
    }
    return out;
}

// The sample company's November 2026: purchases with VAT, sales exported and
// not; the month's status above the check.
const VatReportSpec kVatMonthSpec{.id = "rppnbulan",
                                  .title = "Ringkasan PPN Bulanan",
                                  .menu = "Buku besar",
                                  .right = nullptr,
                                  .partyHeading = "Pihak / Keterangan",
                                  .summary = kVatMonthSummary,
                                  .noIdentityDpp = true,
                                  .gapBeforeCheck = true,
                                  .status = true,
                                  .amendment = true,
                                  .moreParams = settlementParams,
                                  .rows = vatMonthRows,
                                  .sheetTitle = "RINGKASAN PPN BULANAN",
                                  .sheetFile = "ringkasan_ppn_bulanan",
                                  .sampleMonth = 11,
                                  .sampleYear = 2026};

}  // namespace

void registerVatMonthReport(reports::ReportRegistry& registry) { registry.add(vatReportDefinition(kVatMonthSpec)); }

report::Layout rppnbulan() { return vatReportLayout(kVatMonthSpec); }

}  // namespace bx::reportdefs
