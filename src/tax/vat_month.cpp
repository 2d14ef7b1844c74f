#include "tax/vat_month.h"

#include "core/database.h"
#include "ledger/linking.h"
#include "ledger/vat_account.h"
#include "ledger/vat_hand_payment.h"
#include "ledger/vat_periods.h"
#include "platform/clock.h"
#include "platform/format.h"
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

// A month's output VAT: exported less returns plus the buyers without
// identity, in sen.
qint64 outputSenOf(const PpnReconciliation& r) { return vatSen(r.exported) - vatSen(r.returns) + vatSen(r.noIdentity); }

int monthIndex(const QDate& d) { return d.year() * 12 + d.month() - 1; }

// A month's result from its figures: the payable, what was paid above it,
// the surplus carried on, the sen left (vatMonthResult).
void settleFigures(VatCarriedMonth& f, bool inSen) {
    const VatMonthResult r = vatMonthResult(f.output, f.credited, f.carriedIn, f.paid, inSen);
    f.payable = r.payable;
    f.overpaid = r.overpaid;
    f.carriedOut = r.carriedOut;
    f.fraction = r.fraction;
}

// Whether the month's last settlement "Setor PPN" recorded carries sen
// (vatRecordedInSen).
bool recordedInSen(Database& db, const QDate& month) {
    bool inSen = false;
    db.eachRow(QStringLiteral("SELECT kurang_bayar, lebih_bayar, kelebihan FROM ppn_setor WHERE tahun = ? AND "
                              "bulan = ? AND coalesce(trim(jurnal_manual), '') = '' ORDER BY ke DESC LIMIT 1"),
               {month.year(), month.month()}, [&](const QSqlQuery& q) {
                   inSen = vatRecordedInSen(q.value(0).toDouble(), q.value(1).toDouble(), q.value(2).toDouble());
               });
    return inSen;
}

// The surplus carried into the month starting `first`.
qint64 surplusCarriedInto(Database& db, const QDate& first, bool& settledBefore) {
    const VatCarriedMonths carried = vatCarriedMonths(db, first.addMonths(-1));
    settledBefore = carried.settledBefore;
    if (carried.months.empty()) {
        const VatCarryStart start = vatCarryStart(db);
        return start.month.isValid() && first == start.month ? start.surplusSen : 0;
    }
    return carried.months.back().carriedOn;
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
    v.output = vatRupiah(outputSenOf(r));
    v.ledgerKeluaran = r.ledger;
    v.notExported = r.notExported;
    v.outputJournals = r.handJournals;
    v.outputSettlements = r.settlements;
    v.outputUnexplained = r.unexplained;
    v.unanswered = r.unanswered;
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

// In the month the shop stated its starting surplus for, what PPN Masukan
// holds of it.
void takeStartingSurplus(Database& db, VatMonth& v) {
    const VatCarryStart start = vatCarryStart(db);
    // Nothing declared carried in: nothing that must stand there.
    if (!start.stated || start.month != v.from || start.surplusSen == 0) return;
    v.startingMonth = true;
    v.startingSurplus = vatRupiah(start.surplusSen);
    v.startingHeld = vatSurplusInBooks(db, v.from).held;
}

}  // namespace

VatSurplusInBooks vatSurplusInBooks(Database& db, const QDate& day) {
    const QDate first(day.year(), day.month(), 1);
    const LinkedAccount masukan = linkedAccount(db, QStringLiteral("pb"), QStringLiteral("PPN Pembelian"));
    const qint64 balance = std::llround(
        db.scalar(QStringLiteral("SELECT coalesce(sum(round(debet * 100) - round(kredit * 100)), 0) FROM djurnal "
                                 "WHERE perkiraan = ? AND tanggal < ?"),
                  {masukan.perkiraan, isoDate(first)})
            .toDouble());
    const qint64 creditedLater = inputVatCreditedFromSen(db, first);
    // The month before is settled in this one (a hand set-off, "Setor PPN"
    // dated after its month ends): what those settlements take off PPN
    // Masukan was that month's input, not the surplus carried on.
    const QDate last = first.addMonths(1).addDays(-1);
    qint64 settledHere = 0;
    for (const VatAccountLine& a :
         readVatAccountMonth(db, masukan.perkiraan, first, last, VatSide::Debit, inputVatDocumentOf()).settlements)
        settledHere += a.sen;
    return {masukan.perkiraan, masukan.deskripsi, vatRupiah(balance + settledHere - creditedLater)};
}

VatCarriedMonths vatCarriedMonths(Database& db, const QDate& lastDay, bool whole) {
    VatCarriedMonths out;
    const VatCarryStart start = vatCarryStart(db);
    const QDate last(lastDay.year(), lastDay.month(), 1);
    if (!start.month.isValid() || last < start.month) return out;
    // The last month with a record carries on what it keeps.
    QDate from = start.month;
    qint64 carried = start.surplusSen;
    db.eachRow(QStringLiteral("SELECT tahun, bulan, lebih_bayar FROM ppn_setor WHERE tahun * 12 + bulan - 1 <= ? "
                              "AND tahun * 12 + bulan - 1 >= ? ORDER BY tahun DESC, bulan DESC, ke DESC LIMIT 1"),
               {monthIndex(last), monthIndex(start.month)}, [&](const QSqlQuery& q) {
                   VatCarriedMonth f;
                   f.month = QDate(q.value(0).toInt(), q.value(1).toInt(), 1);
                   f.stored = true;
                   f.carriedOut = f.carriedOn = vatSen(q.value(2).toDouble());
                   out.months.push_back(f);
                   out.settledBefore = true;
                   from = f.month.addMonths(1);
                   carried = f.carriedOn;
               });
    if (from > last) return out;
    const QMap<QDate, qint64> paidByMonth = vatPaidSenByMonth(db, from, last);
    QMap<QDate, VatHandSettlement> hand;
    for (auto& [month, h] : vatHandSettlements(db, from, last)) {
        if (!h.journals.isEmpty()) out.settledBefore = true;
        hand.insert(month, std::move(h));
    }
    // A month settled by hand that left a payable (paid or moved to the VAT
    // payable) filed no surplus: the next month carries in nothing from it,
    // whatever came before. The months are worked out from the last such
    // month on (all of them: `whole`).
    if (!whole)
        for (auto it = hand.cend(); it != hand.cbegin();) {
            --it;
            if (!it.value().journals.isEmpty() && it.value().outputSen > it.value().setOffSen) {
                VatCarriedMonth f;
                f.month = it.key();
                f.anchor = true;
                f.hand = it.value();
                f.paid = paidByMonth.value(f.month);
                out.months.push_back(f);
                from = f.month.addMonths(1);
                carried = 0;
                break;
            }
        }
    if (from > last) return out;
    const QMap<QDate, qint64> output = outputVatSenByMonth(db, from, last);
    const QMap<QDate, qint64> credited = creditedInputVatSenByMonth(db, from, last);
    for (QDate m = from; m <= last; m = m.addMonths(1)) {
        VatCarriedMonth f;
        f.month = m;
        f.output = output.value(m);
        f.credited = credited.value(m);
        f.carriedIn = carried;
        f.hand = hand.value(m);
        f.paid = paidByMonth.value(m);
        // A month settled by hand counts in sen as its journals booked it.
        settleFigures(f, !f.hand.journals.isEmpty());
        f.carriedOn = !f.hand.journals.isEmpty() && f.hand.outputSen > f.hand.setOffSen ? 0 : f.carriedOut;
        carried = f.carriedOn;
        out.months.push_back(std::move(f));
    }
    return out;
}

VatMonthResult vatMonthResult(qint64 output, qint64 credited, qint64 carriedIn, qint64 paid, bool inSen) {
    const qint64 due = output - credited - carriedIn;
    // The result in whole rupiah, the sen below it dropped towards zero: a
    // payable of 35,090.33 is 35,090, a surplus of 14,983.58 is 14,983.
    const qint64 whole = inSen ? due : vatWholeRupiah(due);
    VatMonthResult r;
    r.fraction = due - whole;
    r.payable = std::max<qint64>(0, whole);
    const qint64 above = std::max<qint64>(0, paid - r.payable);
    r.overpaid = inSen ? above : vatWholeRupiah(above);
    r.carriedOut = std::max<qint64>(0, -whole) + r.overpaid;
    return r;
}

bool vatRecordedInSen(double payable, double carriedOut, double overpaid) {
    for (const double booked : {payable, carriedOut, overpaid})
        if (vatSen(booked) % 100 != 0) return true;
    return false;
}

namespace {

// A month of the program that ended owing and not paid whole: compared with
// what the ledger moved off the VAT accounts since. A rest below one rupiah
// is no debt (no billing code carries it).
bool vatMonthOwesSinceEnded(Database& db, const VatMonth& v) {
    if (!v.ended || v.filed.heldTo() == VatHeldTo::Filed || vatWholeRupiah(vatSen(v.payable) - vatSen(v.paid)) <= 0)
        return false;
    const QDate start = vatProgramStart(db);
    return start.isValid() && v.from >= start;
}

}  // namespace

QStringList vatMonthUncountedPayments(Database& db, const VatMonth& v) {
    return vatMonthOwesSinceEnded(db, v) ? vatUncountedPayments(db, v.from) : QStringList();
}

QStringList vatMonthNotMoneyPayments(Database& db, const VatMonth& v) {
    return vatMonthOwesSinceEnded(db, v) ? vatNotMoneyPayments(db, v.from) : QStringList();
}

bool VatMonth::startingSurplusHeld() const { return !startingMonth || moneyEquals(startingSurplus, startingHeld); }

bool VatMonth::ledgerAgrees() const {
    return moneyIsZero(outputUnexplained) && moneyIsZero(inputUnexplained) && startingSurplusHeld() &&
           uncountedPayments.isEmpty() && notMoneyPayments.isEmpty();
}

QString vatMonthUnansweredText(const VatMonth& v) {
    if (v.unanswered.isEmpty()) return {};
    return QStringLiteral(
               "; baris retur penjualan %1 belum dijawab (baris penjualan mana yang diambil kembali): jawab lewat "
               "\"Proses\" atau \"No. Faktur Pajak...\" di \"Export Faktur Pajak Keluaran\"")
        .arg(v.unanswered.join(QStringLiteral(", ")));
}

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

    // The month's result, what was paid on it counted.
    v.filed = vatMonthSettlement(db, v.from);
    VatCarriedMonth f;
    f.output = outputSenOf(r);
    f.credited = input.credited;
    bool settledBefore = false;
    f.carriedIn = surplusCarriedInto(db, v.from, settledBefore);
    // The surplus carried in is known where the shop stated it for this
    // month or one before, or a month from the start up to this one's is
    // settled (by "Setor PPN" or by hand).
    if (const VatCarryStart start = vatCarryStart(db); start.month.isValid() && v.from >= start.month)
        v.carryKnown = start.stated || settledBefore;
    f.paid = vatPaidSenByMonth(db, v.from, v.from).value(v.from);
    // Settled by hand, or recorded with sen by an earlier version: the month
    // reads as it was booked, in sen.
    v.inSen = !v.filed.handJournals.isEmpty() || v.filed.handStored || (v.filed.recorded && recordedInSen(db, v.from));
    settleFigures(f, v.inSen);
    v.carriedIn = vatRupiah(f.carriedIn);
    v.payable = vatRupiah(f.payable);
    v.paid = vatRupiah(f.paid);
    v.overpaid = vatRupiah(f.overpaid);
    v.carriedOut = vatRupiah(f.carriedOut);
    v.fraction = vatRupiah(f.fraction);
    takeStartingSurplus(db, v);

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
