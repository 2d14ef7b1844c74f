#include "tax/vat_month.h"

#include "core/database.h"
#include "ledger/linking.h"
#include "ledger/vat_account.h"
#include "ledger/vat_periods.h"
#include "platform/clock.h"
#include "platform/format.h"
#include "purchases/supplier_tax_invoice.h"
#include "tax/input_vat.h"
#include "tax/ppn_reconciliation.h"

#include <QMap>
#include <QSqlQuery>
#include <algorithm>
#include <cmath>
#include <optional>

namespace bx {
namespace {

// Amounts are added in whole sen, so that the check lines are exact.
qint64 vatSen(double v) { return std::llround(v * 100.0); }
double vatRupiah(qint64 s) { return double(s) / 100.0; }

// What a month gives the next: its output VAT and its input VAT credited.
struct MonthTotals {
    qint64 output = 0;
    qint64 credited = 0;
};

MonthTotals outputOf(const PpnReconciliation& r) {
    MonthTotals t;
    t.output = vatSen(r.exported) - vatSen(r.returns) + vatSen(r.noIdentity);
    return t;
}

// The surplus carried after a month: what input credited and the surplus
// carried in leave over the output VAT.
qint64 surplusAfter(qint64 carriedIn, const MonthTotals& t) {
    return std::max<qint64>(0, carriedIn + t.credited - t.output);
}

// The input VAT credited in each month of the documents `docs` (as
// inputVatDocuments gives them for several months; the figure
// creditedInputVatSen gives one month): a purchase in its crediting month, a
// return in the month it is made, or, made before its purchase was
// credited, in that purchase's crediting month; by the month's first day.
QMap<QDate, qint64> creditedByMonth(const std::vector<InputVatLine>& docs) {
    QMap<QDate, qint64> out;
    for (const InputVatLine& d : docs) {
        QDate month;
        switch (d.kind) {
            case InputVatKind::WithNumber:
            case InputVatKind::ReturnBeforeCrediting: month = d.masaKredit; break;
            case InputVatKind::Return: month = d.tanggal; break;
            default: continue;
        }
        out[QDate(month.year(), month.month(), 1)] += vatSen(d.ppn);
    }
    return out;
}

// The surplus carried into the month starting `first`. The months the
// program computes begin at the starting surplus's month (the shop stated
// it), else at the month of the first sale exported (nothing carried in:
// before it the program does not know what the shop declared). A month
// "Setor PPN" recorded carries on the surplus its settlement stored; from
// the last such month (else from the start) the months up to `first` are
// worked out from their figures, read for all of them at once.
qint64 surplusCarriedInto(Database& db, const QDate& first) {
    const VatCarryStart start = vatCarryStart(db);
    if (!start.month.isValid() || first < start.month) return 0;
    if (first == start.month) return start.surplusSen;
    QDate from = start.month;
    qint64 carried = start.surplusSen;
    const int firstIndex = first.year() * 12 + first.month() - 1;
    const int startIndex = start.month.year() * 12 + start.month.month() - 1;
    db.eachRow(QStringLiteral("SELECT tahun, bulan, lebih_bayar FROM ppn_setor WHERE tahun * 12 + bulan - 1 < ? "
                              "AND tahun * 12 + bulan - 1 >= ? ORDER BY tahun DESC, bulan DESC, ke DESC LIMIT 1"),
               {firstIndex, startIndex}, [&](const QSqlQuery& q) {
                   from = QDate(q.value(0).toInt(), q.value(1).toInt(), 1).addMonths(1);
                   carried = vatSen(q.value(2).toDouble());
               });
    if (from >= first) return carried;
    const QDate last = first.addMonths(-1);
    const QMap<QDate, qint64> output = outputVatSenByMonth(db, from, last);
    const QMap<QDate, qint64> credited = creditedByMonth(inputVatDocuments(db, from, last.addMonths(1).addDays(-1)));
    for (QDate m = from; m < first; m = m.addMonths(1))
        carried = surplusAfter(carried, {output.value(m), credited.value(m)});
    return carried;
}

VatMonthKind kindOf(PpnReconKind k) {
    switch (k) {
        case PpnReconKind::Exported: return VatMonthKind::Exported;
        case PpnReconKind::Return: return VatMonthKind::SalesReturn;
        case PpnReconKind::NotExported: return VatMonthKind::NotExported;
        case PpnReconKind::NoIdentity: return VatMonthKind::NoIdentity;
        case PpnReconKind::HandJournal: return VatMonthKind::OutputJournal;
        case PpnReconKind::Settlement: return VatMonthKind::Settlement;
        case PpnReconKind::WithoutFaktur: return VatMonthKind::WithoutFaktur;
    }
    return VatMonthKind::Exported;
}

// The month's lines by kind, in the order the summary lists them.
struct VatMonthLines {
    std::vector<VatMonthLine> byKind[int(VatMonthKind::WithoutFaktur) + 1];
    std::vector<VatMonthLine>& operator[](VatMonthKind k) { return byKind[int(k)]; }
};

// What the input side's documents add up to, in sen.
struct InputVatSums {
    qint64 credited = 0, notCreditable = 0, bookedElsewhere = 0, creditedElsewhere = 0;
};

// Output VAT and PPN Keluaran, as the reconciliation of the month names them.
void takeOutputVat(const PpnReconciliation& r, VatMonth& v, VatMonthLines& lines) {
    v.keluaran = r.perkiraan;
    v.keluaranNama = r.deskripsi;
    v.exported = r.exported;
    v.returns = r.returns;
    v.noIdentity = r.noIdentity;
    v.noIdentityDpp = r.noIdentityDpp;
    v.output = vatRupiah(outputOf(r).output);
    v.ledgerKeluaran = r.ledger;
    v.notExported = r.notExported;
    v.outputJournals = r.handJournals;
    v.outputSettlements = r.settlements;
    v.outputUnexplained = r.unexplained;
    for (const PpnReconLine& l : r.lines) {
        const VatMonthKind k = kindOf(l.kind);
        const QString ket =
            k == VatMonthKind::Settlement ? QStringLiteral("%1: %2").arg(v.keluaranNama, l.keterangan) : l.keterangan;
        lines[k].push_back({k, l.nomor, l.tanggal, ket, l.dpp, l.ppn, l.npwp, l.noFaktur, l.tglFaktur});
        if (k == VatMonthKind::NotExported) ++v.notExportedCount;
    }
}

// Input VAT: credited by the crediting month, returns taken off where they
// are made; what lies in the ledger of another month named apart.
InputVatSums takeInputVat(const std::vector<InputVatLine>& inputDocs, VatMonth& v, VatMonthLines& lines) {
    InputVatSums sums;
    std::vector<VatMonthLine> inputOther[2];  // booked in another month, credited in another
    sums.credited = creditedInputVatSen(inputDocs);
    for (const InputVatLine& d : inputDocs) {
        QString who = d.pemasok;
        switch (d.kind) {
            case InputVatKind::NoNumber:
                sums.notCreditable += vatSen(d.ppn);
                lines[VatMonthKind::NotCreditable].push_back({VatMonthKind::NotCreditable, d.nomor, d.tanggal, who,
                                                              d.dpp, d.ppn, d.npwp, d.noFaktur, d.tglFaktur});
                break;
            case InputVatKind::ReturnUncredited:
                // Off the uncredited VAT of its purchase.
                sums.notCreditable += vatSen(d.ppn);
                lines[VatMonthKind::NotCreditable].push_back({VatMonthKind::NotCreditable, d.nomor, d.tanggal,
                                                              QStringLiteral("Retur: ") + who, d.dpp, d.ppn, d.npwp,
                                                              d.noFaktur, d.tglFaktur});
                break;
            case InputVatKind::ReturnBeforeCrediting:
                // Off its purchase's credit here, booked in the month it was made.
                lines[VatMonthKind::Credited].push_back(
                    {VatMonthKind::Credited, d.nomor, d.tanggal,
                     QStringLiteral("Retur sebelum Masa Kredit %1: %2").arg(showCreditingMonth(d.masaKredit), who),
                     d.dpp, d.ppn, d.npwp, d.noFaktur, d.tglFaktur});
                sums.bookedElsewhere += vatSen(d.ppn);
                inputOther[0].push_back({VatMonthKind::InputBookedElsewhere, d.nomor, d.tanggal,
                                         QStringLiteral("Retur: %1: dibukukan %2").arg(who, showDate(d.tanggal)),
                                         -d.dpp, -d.ppn, d.npwp, d.noFaktur, d.tglFaktur});
                break;
            case InputVatKind::CreditedElsewhere:
                sums.creditedElsewhere += vatSen(d.ppn);
                inputOther[1].push_back(
                    {VatMonthKind::InputCreditedElsewhere, d.nomor, d.tanggal,
                     QStringLiteral("%1: dikreditkan pada Masa %2").arg(who, showCreditingMonth(d.masaKredit)), d.dpp,
                     d.ppn, d.npwp, d.noFaktur, d.tglFaktur});
                break;
            default:
                if (d.kind == InputVatKind::Return) who = QStringLiteral("Retur: ") + who;
                lines[VatMonthKind::Credited].push_back(
                    {VatMonthKind::Credited, d.nomor, d.tanggal, who, d.dpp, d.ppn, d.npwp, d.noFaktur, d.tglFaktur});
                if (d.kind == InputVatKind::WithNumber && (d.tanggal < v.from || d.tanggal > v.to)) {
                    sums.bookedElsewhere += vatSen(d.ppn);
                    inputOther[0].push_back({VatMonthKind::InputBookedElsewhere, d.nomor, d.tanggal,
                                             QStringLiteral("%1: dibukukan %2").arg(who, showDate(d.tanggal)), -d.dpp,
                                             -d.ppn, d.npwp, d.noFaktur, d.tglFaktur});
                }
        }
    }
    lines[VatMonthKind::InputBookedElsewhere] = std::move(inputOther[0]);
    lines[VatMonthKind::InputCreditedElsewhere] = std::move(inputOther[1]);
    v.inputBookedElsewhere = vatRupiah(sums.bookedElsewhere);
    v.inputCreditedElsewhere = vatRupiah(sums.creditedElsewhere);
    v.credited = vatRupiah(sums.credited);
    v.notCreditable = vatRupiah(sums.notCreditable);
    return sums;
}

// PPN Masukan in the ledger: a line of a purchase's or a purchase return's
// journal (its reference is the document) is explained by the documents;
// any other is a hand journal or, for a credit within what the account held
// at the end of the previous month, a settlement (ledger/vat_account.h, as
// "PPN Masukan" reads it).
void takeInputLedger(const VatAccountMonth& books, const InputVatSums& sums, VatMonth& v, VatMonthLines& lines) {
    const qint64 ledger = books.movement;
    qint64 journals = 0, settled = 0;
    for (const VatAccountLine& a : books.hand) {
        journals += a.sen;
        lines[VatMonthKind::InputJournal].push_back(
            {VatMonthKind::InputJournal, a.nomor, a.tanggal, a.keterangan, 0, vatRupiah(a.sen), {}, {}, {}});
    }
    for (const VatAccountLine& a : books.settlements) {
        settled += -a.sen;
        lines[VatMonthKind::Settlement].push_back({VatMonthKind::Settlement,
                                                   a.nomor,
                                                   a.tanggal,
                                                   QStringLiteral("%1: %2").arg(v.masukanNama, a.keterangan),
                                                   0,
                                                   vatRupiah(a.sen),
                                                   {},
                                                   {},
                                                   {}});
    }
    v.ledgerMasukan = vatRupiah(ledger);
    v.inputJournals = vatRupiah(journals);
    v.inputSettlements = vatRupiah(settled);
    v.inputUnexplained = vatRupiah(ledger - (sums.credited + sums.notCreditable - sums.bookedElsewhere +
                                             sums.creditedElsewhere + journals - settled));
}

}  // namespace

bool VatMonth::ledgerAgrees() const { return moneyIsZero(outputUnexplained) && moneyIsZero(inputUnexplained); }

VatMonth vatMonth(Database& db, int year, int month) {
    VatMonth v;
    v.from = QDate(year, month, 1);
    v.to = v.from.addMonths(1).addDays(-1);
    const LinkedAccount masukan = linkedAccount(db, QStringLiteral("pb"), QStringLiteral("PPN Pembelian"));
    v.masukan = masukan.perkiraan;
    v.masukanNama = masukan.deskripsi;
    VatMonthLines lines;

    const PpnReconciliation r = reconcileOutputVat(db, year, month);
    takeOutputVat(r, v, lines);
    v.ended = v.to < clock::today();
    const InputVatSums input = takeInputVat(inputVatDocuments(db, v.from, v.to), v, lines);

    // The month's result.
    const qint64 carriedIn = surplusCarriedInto(db, v.from);
    const qint64 net = outputOf(r).output - input.credited - carriedIn;
    v.carriedIn = vatRupiah(carriedIn);
    v.payable = vatRupiah(std::max<qint64>(0, net));
    v.carriedOut = vatRupiah(std::max<qint64>(0, -net));

    takeInputLedger(readVatAccountMonth(db, v.masukan, v.from, v.to, VatSide::Debit, inputVatDocumentOf()), input, v,
                    lines);

    // Settlements of both accounts by date.
    std::vector<VatMonthLine>& settlements = lines[VatMonthKind::Settlement];
    std::stable_sort(settlements.begin(), settlements.end(), [](const VatMonthLine& a, const VatMonthLine& b) {
        return a.tanggal != b.tanggal ? a.tanggal < b.tanggal : a.nomor < b.nomor;
    });
    for (auto& part : lines.byKind) v.lines.insert(v.lines.end(), part.begin(), part.end());
    return v;
}

}  // namespace bx
