#include "tax/vat_settlement.h"

#include "core/action_rights.h"
#include "core/database.h"
#include "core/save_lock.h"
#include "core/settings.h"
#include "core/unit_of_work.h"
#include "core/user_checks.h"
#include "ledger/accounts.h"
#include "ledger/linking.h"
#include "ledger/vat_account.h"
#include "ledger/vat_periods.h"
#include "platform/agreement.h"
#include "platform/clock.h"
#include "platform/errors.h"
#include "platform/format.h"
#include "tax/vat_month_check.h"

#include <QSqlQuery>
#include <algorithm>
#include <cmath>

namespace bx {
namespace {

qint64 settleSen(double v) { return std::llround(v * 100.0); }
double settleRupiah(qint64 s) { return double(s) / 100.0; }

const QString kPayableSetting = QStringLiteral("ppnutang");
const QString kCashSetting = QStringLiteral("ppnkas");
const QString kRoundingSetting = QStringLiteral("ppnbulat");

QString settleJournalRef(int year, int month) {
    return QStringLiteral("PPN-%1%2").arg(month, 2, 10, QLatin1Char('0')).arg(year % 100, 2, 10, QLatin1Char('0'));
}

void checkSettlePeriod(int year, int month) {
    if (month < 1 || month > 12 || year < 1900 || year > 9999)
        throw ValidationError(QStringLiteral("Bulan atau tahun tidak benar !"));
}

int nextSettleNumber(Database& db, const char* table, int year, int month) {
    return db
        .scalar(QStringLiteral("SELECT coalesce(max(ke), 0) + 1 FROM %1 WHERE tahun = ? AND bulan = ?")
                    .arg(QString::fromLatin1(table)),
                {year, month})
        .toInt();
}

}  // namespace

QString vatPeriodText(int year, int month) {
    return QStringLiteral("%1/%2").arg(month, 2, 10, QLatin1Char('0')).arg(year);
}

QString vatRoundingText(double fraction) {
    return settleSen(fraction) == 0 ? QString() : QStringLiteral(", pembulatan %1").arg(formatStandard(fraction));
}

VatSettlementAccounts readVatSettlementAccounts(Database& db) {
    return {settingValue(db, kPayableSetting).trimmed(), settingValue(db, kCashSetting).trimmed(),
            settingValue(db, kRoundingSetting).trimmed()};
}

QString VatPayment::text() const {
    return byHand ? QStringLiteral("%1: dibayar manual dari %2").arg(nomor, perkiraan)
                  : QStringLiteral("%1: kode billing %2, NTPN %3").arg(nomor, kodeBilling, ntpn);
}

VatHeldTo VatSettlement::heldTo() const {
    const VatHeldTo filed = month.filed.heldTo();
    // The surplus the shop carried into a month it settled by hand is not
    // known to the program: held to its output VAT alone.
    if ((filed == VatHeldTo::Result || filed == VatHeldTo::Every) && !handJournals.isEmpty() && !carryKnown)
        return VatHeldTo::Output;
    return filed;
}

bool VatSettlement::changedSinceSettled() const {
    // Until every sale of it is exported again its figures are not known.
    if (!month.exportedWhole()) return false;
    const bool outputMoved = settleSen(month.output) != settleSen(bookedOutput);
    const bool resultMoved = outputMoved || settleSen(setOff) != settleSen(bookedSetOff) ||
                             settleSen(payable) != settleSen(bookedPayable) ||
                             settleSen(overpaid) != settleSen(bookedOverpaid);
    switch (heldTo()) {
        case VatHeldTo::Nothing:
        case VatHeldTo::Filed: return false;
        case VatHeldTo::Output: return outputMoved;
        case VatHeldTo::Result: return resultMoved;
        case VatHeldTo::Every:
            return resultMoved || settleSen(month.credited) != settleSen(bookedCredited) ||
                   settleSen(month.carriedIn) != settleSen(bookedCarriedIn) ||
                   settleSen(month.carriedOut) != settleSen(bookedCarriedOut);
    }
    return false;
}

// A month held to its output VAT alone moves by its output: set off where it
// now leaves no payable, else payable; nothing else of it is known.
double VatSettlement::setOffDifference() const {
    if (heldTo() != VatHeldTo::Output) return settleRupiah(settleSen(setOff) - settleSen(bookedSetOff));
    return settleSen(payable) > 0 ? 0.0 : outputDifference();
}

double VatSettlement::payableDifference() const {
    if (heldTo() != VatHeldTo::Output) return settleRupiah(settleSen(payable) - settleSen(bookedPayable));
    return settleSen(payable) > 0 ? outputDifference() : 0.0;
}

double VatSettlement::overpaidDifference() const {
    if (heldTo() == VatHeldTo::Output) return 0.0;
    return settleRupiah(settleSen(overpaid) - settleSen(bookedOverpaid));
}

double VatSettlement::fractionDifference() const {
    if (heldTo() == VatHeldTo::Output) return 0.0;
    return settleRupiah(settleSen(fraction) - settleSen(bookedFraction));
}

double VatSettlement::toPay() const {
    return settleRupiah(
        vatWholeRupiah(std::max<qint64>(0, settleSen(bookedPayable) + settleSen(bookedOverpaid) - settleSen(paid))));
}

VatStanding VatSettlement::standing() const {
    switch (month.filed.standing()) {
        case VatStanding::FiledOutside: return VatStanding::FiledOutside;
        case VatStanding::Open: return VatStanding::Open;
        default: break;
    }
    if (changedSinceSettled()) return VatStanding::Amended;
    return settleSen(toPay()) > 0 ? VatStanding::Settled : VatStanding::Paid;
}

QString VatSettlement::settleRefusal() const {
    const QString period = vatPeriodText(month.from.year(), month.from.month());
    if (!month.ended)
        return QStringLiteral("Masa %1 belum berakhir: PPN-nya baru dapat disetor mulai %2 !")
            .arg(period, showDate(month.to.addDays(1)));
    if (!month.exportedWhole())
        return QStringLiteral(
                   "Masa %1 belum final: %2 penjualan ber-PPN (PPN %3) belum diekspor ke Coretax%4. "
                   "Ekspor dulu lewat \"Export Faktur Pajak Keluaran\" !")
            .arg(period)
            .arg(month.notExportedCount)
            .arg(formatStandard(month.notExported), vatMonthUnansweredText(month));
    switch (standing()) {
        // A month filed outside the program is the shop's: its amendment too.
        case VatStanding::FiledOutside: return vatFiledOutsideRefusal(month.filed);
        case VatStanding::Settled:
        case VatStanding::Paid:
            return QStringLiteral("PPN masa %1 sudah disetor dengan jurnal %2 !")
                .arg(period, allJournals().join(QStringLiteral(", ")));
        case VatStanding::Open:
            if (settleSen(setOff) == 0 && settleSen(payable) == 0 && settleSen(month.carriedOut) == 0 &&
                settleSen(fraction) == 0)
                return QStringLiteral("Tidak ada PPN yang harus disetor masa %1.").arg(period);
            return {};
        case VatStanding::Amended: return {};
    }
    return {};
}

VatAmendmentFigures VatAmendment::difference() const {
    return {settleRupiah(settleSen(now.output) - settleSen(filed.output)),
            settleRupiah(settleSen(now.credited) - settleSen(filed.credited)),
            settleRupiah(settleSen(now.carriedIn) - settleSen(filed.carriedIn)),
            settleRupiah(settleSen(now.result) - settleSen(filed.result))};
}

namespace {

// A settlement's figures as filed. One "Setor PPN" recorded: its output,
// input credited and carry, and their result. A hand settlement (stored or
// not) is known by what its journals did: its output, what it set off
// against input and carry together (the carry as recorded), and the payable
// it left; the input it credited is not known apart from the carry, so its
// record's input (the month's when it was stored) is not what was filed.
// The result is in whole rupiah as the return carries it (vatMonthResult),
// in sen for a month that counts so (`inSen`).
VatAmendmentFigures filedFigures(double output, double credited, double carriedIn, double setOff, double payable,
                                 bool byHand, bool inSen) {
    if (byHand)
        return {output, settleRupiah(settleSen(setOff) - settleSen(carriedIn)), carriedIn,
                settleRupiah(settleSen(payable))};
    const qint64 due = settleSen(output) - settleSen(credited) - settleSen(carriedIn);
    return {output, credited, carriedIn, settleRupiah(inSen ? due : vatWholeRupiah(due))};
}

}  // namespace

VatAmendment vatAmendmentOf(const VatSettlement& s) {
    VatAmendment a;
    // Settled (by "Setor PPN": Amended; by hand, filed outside the program)
    // and a figure it is held to moved since.
    a.amended = s.changedSinceSettled();
    // As filed: what the last settlement recorded; a hand settlement not
    // stored, with the carry taken as it is now.
    a.filed = s.figuresRecorded() ? filedFigures(s.bookedOutput, s.bookedCredited, s.bookedCarriedIn, s.bookedSetOff,
                                                 s.bookedPayable, s.bookedByHand, s.month.inSen)
                                  : filedFigures(s.bookedOutput, 0, s.month.carriedIn, s.bookedSetOff, s.bookedPayable,
                                                 true, s.month.inSen);
    a.now = filedFigures(s.month.output, s.month.credited, s.month.carriedIn, 0, 0, false, s.month.inSen);
    // Not booked yet: the last settlement is the return being amended, and
    // every payment so far was made while it stood.
    a.paid = s.paid;
    a.toPay = settleRupiah(vatWholeRupiah(std::max<qint64>(0, settleSen(s.payable) - settleSen(s.paid))));
    a.payable = a.toPay;
    a.surplus = s.month.carriedOut;
    a.carriedInto = s.month.from.addMonths(1);
    if (!a.amended && s.standing() != VatStanding::Open && s.hasPrevious && s.month.exportedWhole()) {
        // Booked: the last settlement against the one before it, what had
        // been paid then, and what of it is paid since.
        a.booked = true;
        a.bookedWith = s.lastJournal;
        a.filed = filedFigures(s.previousOutput, s.previousCredited, s.previousCarriedIn, s.previousSetOff,
                               s.previousPayable, s.previousByHand, s.previousInSen);
        // Paid on the return it amends: what had been paid when it was
        // booked; what was paid after it pays the amendment.
        a.paid = s.bookedPaid;
        a.payable =
            settleRupiah(vatWholeRupiah(std::max<qint64>(0, settleSen(s.bookedPayable) - settleSen(s.bookedPaid))));
        a.toPay = s.toPay();
    }
    return a;
}

VatSettlement vatSettlementOf(Database& db, int year, int month) {
    checkSettlePeriod(year, month);
    VatSettlement s;
    s.month = vatMonth(db, year, month);
    // What is set off is the output VAT less what stays payable: when the
    // input VAT credited and the surplus carried in cover it, all of it.
    s.payable = s.month.payable;
    s.fraction = s.month.fraction;
    s.setOff = settleRupiah(settleSen(s.month.output) - settleSen(s.payable) - settleSen(s.fraction));
    s.overpaid = s.month.overpaid;
    const VatMonthSettlement& filed = s.month.filed;
    s.recorded = filed.recorded;
    s.handStored = filed.handStored;
    s.journals = filed.journals;
    s.handJournals = filed.handJournals;
    s.carryKnown = s.month.carryKnown;
    if (!filed.handJournals.isEmpty() && !filed.handStored) {
        // A hand settlement set PPN Keluaran off against PPN Masukan and paid
        // the rest: what it took off PPN Keluaran beyond the set-off was its
        // payable. It says nothing of the input credited nor of the surplus.
        s.bookedOutput = settleRupiah(filed.handOutputSen);
        s.bookedSetOff = settleRupiah(filed.handSetOffSen);
        s.bookedPayable = settleRupiah(std::max<qint64>(0, filed.handOutputSen - filed.handSetOffSen));
        s.bookedCredited = s.month.credited;
        s.bookedCarriedIn = s.month.carriedIn;
        // A month that paid a payable carried no surplus on; one whose output
        // was set off whole says nothing of what it carried.
        s.bookedCarriedOut = settleSen(s.bookedPayable) > 0 ? 0.0 : s.month.carriedOut;
        s.payableAccount = s.month.keluaran;
    }
    int rows = 0;
    bool bookedInSen = false;
    db.eachRow(QStringLiteral("SELECT keluaran, dikompensasikan, kurang_bayar, perkiraan_utang, dikreditkan, "
                              "kompensasi, lebih_bayar, kelebihan, dibayar, nomor_jurnal, jurnal_manual FROM ppn_setor "
                              "WHERE tahun = ? AND bulan = ? ORDER BY ke"),
               {year, month}, [&](const QSqlQuery& q) {
                   if (rows++ > 0) {
                       // The one read before is the settlement before this.
                       s.hasPrevious = true;
                       s.previousOutput = s.bookedOutput;
                       s.previousCredited = s.bookedCredited;
                       s.previousCarriedIn = s.bookedCarriedIn;
                       s.previousSetOff = s.bookedSetOff;
                       s.previousPayable = s.bookedPayable;
                       s.previousByHand = s.bookedByHand;
                       s.previousInSen = bookedInSen;
                   }
                   s.bookedByHand = !q.value(10).toString().trimmed().isEmpty();
                   s.lastJournal = q.value(9).toString();
                   s.bookedOutput = q.value(0).toDouble();
                   s.bookedSetOff = q.value(1).toDouble();
                   s.bookedPayable = q.value(2).toDouble();
                   if (s.payableAccount.isEmpty() || !filed.handJournals.isEmpty())
                       s.payableAccount = q.value(3).toString();
                   s.bookedCredited = q.value(4).toDouble();
                   s.bookedCarriedIn = q.value(5).toDouble();
                   s.bookedCarriedOut = q.value(6).toDouble();
                   s.bookedOverpaid = q.value(7).toDouble();
                   s.bookedPaid = q.value(8).toDouble();
                   // Booked with sen by an earlier version: read so.
                   bookedInSen = vatRecordedInSen(s.bookedPayable, s.bookedCarriedOut, s.bookedOverpaid);
               });
    db.eachRow(QStringLiteral("SELECT nomor_jurnal, tanggal, jumlah, perkiraan, kode_billing, ntpn FROM ppn_bayar "
                              "WHERE tahun = ? AND bulan = ? ORDER BY ke"),
               {year, month}, [&](const QSqlQuery& q) {
                   VatPayment p;
                   p.nomor = q.value(0).toString();
                   p.tanggal = fromIsoDate(q.value(1).toString().left(10));
                   p.jumlah = q.value(2).toDouble();
                   p.perkiraan = q.value(3).toString();
                   p.kodeBilling = q.value(4).toString();
                   p.ntpn = q.value(5).toString();
                   p.byHand = p.kodeBilling.isEmpty() && p.ntpn.isEmpty();
                   s.paymentList.push_back(p);
               });
    for (const VatPayment& p : s.paymentList) {
        s.payments << p.nomor;
        s.paymentRefs << p.text();
    }
    // What the last settlement booked to the rounding account: the record's
    // output less its set-off less its payable (nil for one an earlier
    // version booked with sen, and for a hand settlement).
    if (s.recorded && !s.bookedByHand && filed.handJournals.isEmpty())
        s.bookedFraction =
            settleRupiah(settleSen(s.bookedOutput) - settleSen(s.bookedSetOff) - settleSen(s.bookedPayable));
    s.paid = s.month.paid;
    if (!s.figuresRecorded() && s.bookedPaid == 0) s.bookedPaid = s.paid;
    return s;
}

namespace {

// An account read from the screen's box `box` (typed there, or the setting
// that box writes): its refusal names the box, so the keys go back there.
template <class Read>
LinkedAccount accountOfBox(const char* box, Read read) {
    try {
        return read();
    } catch (const ValidationError& e) {
        throw ValidationError(e.text(), e.title(), RefusedBox{QString::fromLatin1(box)}, e.icon());
    }
}

// The payable account of a settlement: the month's own once booked, else
// the one typed, else the setting, else PPN Keluaran.
LinkedAccount settlementPayable(Database& db, const VatSettlement& s, const QString& typed) {
    QString account = s.payableAccount;
    if (!account.isEmpty()) return requireDetailAccount(db, account, QStringLiteral("Utang PPN"));
    account = typed.trimmed();
    if (account.isEmpty()) account = readVatSettlementAccounts(db).payable;
    if (account.isEmpty()) account = s.month.keluaran;
    return accountOfBox("Perkiraan Utang PPN", [&] {
        const LinkedAccount a = requireDetailAccount(db, account, QStringLiteral("Utang PPN"));
        // The rule of "Perkiraan Utang PPN Manual"; PPN Keluaran itself
        // stays the default.
        if (const QString refusal = vatPayableRefusal(db, a.perkiraan, a.deskripsi, true); !refusal.isEmpty())
            throw ValidationError(refusal, QStringLiteral("Pesan"));
        return a;
    });
}

// The account the sen below whole rupiah are booked to: the one typed, else
// the setting. Asked for only where there are sen to book (`sen`), named by
// the shop: none named, not in the chart, a heading, or outside the
// profit-and-loss groups (the sen are neither owed nor held: a gain or a
// loss of rounding) is refused naming the box.
LinkedAccount roundingAccountOf(Database& db, const VatSettlement& s, const QString& typed, qint64 sen) {
    QString account = typed.trimmed();
    if (account.isEmpty()) account = readVatSettlementAccounts(db).rounding;
    return accountOfBox("Perkiraan Pembulatan PPN", [&] {
        if (account.isEmpty())
            throw ValidationError(
                QStringLiteral("Perkiraan Pembulatan PPN belum diisi: PPN masa %1 disetor dalam rupiah penuh, sen "
                               "%2 di bawahnya dibukukan ke perkiraan itu (mis. Pendapatan Lain-lain) !")
                    .arg(vatPeriodText(s.month.from.year(), s.month.from.month()),
                         formatStandard(settleRupiah(std::abs(sen)))),
                QStringLiteral("Pesan"));
        const LinkedAccount a = requireDetailAccount(db, account, QStringLiteral("Pembulatan PPN"));
        const AccountGroup* group = findAccountGroup(
            db.scalar(QStringLiteral("SELECT grup FROM coa WHERE perkiraan = ?"), {a.perkiraan}).toString());
        if (!group || !group->result)
            throw ValidationError(QStringLiteral("Perkiraan Pembulatan PPN (%1 %2) bukan perkiraan pendapatan atau "
                                                 "biaya !")
                                      .arg(a.perkiraan, a.deskripsi),
                                  QStringLiteral("Pesan"));
        return a;
    });
}

// Whether two readings of a month give the same figures to book.
bool sameFigures(const VatSettlement& a, const VatSettlement& b) {
    return settleSen(a.month.output) == settleSen(b.month.output) &&
           settleSen(a.month.credited) == settleSen(b.month.credited) &&
           settleSen(a.month.carriedIn) == settleSen(b.month.carriedIn) && settleSen(a.setOff) == settleSen(b.setOff) &&
           settleSen(a.payable) == settleSen(b.payable) && settleSen(a.overpaid) == settleSen(b.overpaid) &&
           settleSen(a.month.carriedOut) == settleSen(b.month.carriedOut) && a.allJournals() == b.allJournals() &&
           a.payments == b.payments && a.month.notExportedCount == b.month.notExportedCount;
}

void requireUnchangedSince(const VatSettlement& before, const VatSettlement& now, const QString& period) {
    if (!sameFigures(before, now))
        throw RuleError(QStringLiteral("Angka PPN masa %1 berubah sementara diproses (penyimpanan di komputer "
                                       "lain). Tampilkan lagi, lalu ulangi !")
                            .arg(period),
                        QStringLiteral("Pesan"));
}

// The lines a settlement books, its payable account resolved, the rounding
// account typed (or its setting; read only where there are sen to book).
std::vector<VatSettlementMove> settlementMovesTo(Database& db, const VatSettlement& s, const LinkedAccount& payable,
                                                 const QString& rounding) {
    const LinkedAccount keluaran = requireDetailAccount(db, s.month.keluaran, s.month.keluaranNama);
    const LinkedAccount masukan = requireDetailAccount(db, s.month.masukan, s.month.masukanNama);
    // Each line moves by what the month asks less what is booked already
    // (debit positive): PPN Keluaran by the output VAT, PPN Masukan by what
    // is set off, the payable by the rest. What was paid above the payable
    // moves from the payable (debited by the payment) to PPN Masukan, where
    // a surplus stands for the next month's set-off. Each stays its own
    // line, also where the payable is PPN Keluaran itself, so that the
    // journal reads as the month's figures. The sen below the whole-rupiah
    // result go to the rounding account: output = set off + payable +
    // fraction, so the journal balances to the sen.
    const qint64 overpaid = settleSen(s.overpaidDifference());
    const qint64 fraction = settleSen(s.fractionDifference());
    const std::pair<LinkedAccount, qint64> moves[] = {{keluaran, settleSen(s.outputDifference())},
                                                      {masukan, -settleSen(s.setOffDifference()) + overpaid},
                                                      {payable, -settleSen(s.payableDifference()) - overpaid}};
    std::vector<VatSettlementMove> out;
    for (const auto& [account, amount] : moves)
        if (amount != 0) out.push_back({account.perkiraan, account.deskripsi, settleRupiah(amount)});
    if (fraction != 0) {
        const LinkedAccount a = roundingAccountOf(db, s, rounding, fraction);
        out.push_back({a.perkiraan, a.deskripsi, settleRupiah(-fraction)});
    }
    return out;
}

}  // namespace

std::vector<VatSettlementMove> vatSettlementMoves(Database& db, const VatSettlement& s, const QString& typed,
                                                  const QString& typedRounding) {
    return settlementMovesTo(db, s, settlementPayable(db, s, typed), typedRounding);
}

LinkedAccount vatPaymentAccount(Database& db, const QString& typedCash) {
    QString cashAccount = typedCash.trimmed();
    if (cashAccount.isEmpty()) cashAccount = readVatSettlementAccounts(db).cash;
    if (cashAccount.isEmpty()) cashAccount = linkedAccount(db, QStringLiteral("kas"), QStringLiteral("Kas")).perkiraan;
    return accountOfBox("Perkiraan Kas/Bank",
                        [&] { return requireCashOrBankAccount(db, cashAccount, QStringLiteral("Kas/Bank")); });
}

namespace {

// A payment kept in the month's record.
void keepPayment(Database& db, int year, int month, const VatPayment& p) {
    db.exec(QStringLiteral("INSERT INTO ppn_bayar (tahun, bulan, ke, nomor_jurnal, tanggal, jumlah, kode_billing, "
                           "ntpn, perkiraan) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            {year, month, nextSettleNumber(db, "ppn_bayar", year, month), p.nomor, isoDate(p.tanggal), p.jumlah,
             p.kodeBilling.isNull() ? QStringLiteral("") : p.kodeBilling, p.ntpn.isNull() ? QStringLiteral("") : p.ntpn,
             p.perkiraan.isNull() ? QStringLiteral("") : p.perkiraan});
}

}  // namespace

void setVatStartingSurplus(Database& db, double surplus, const QDate& month,
                           const std::optional<QStringList>& payables) {
    const Database::SaveStarting saving(db);
    requireRight(db, Action::SetVatStartingSurplus);
    if (!std::isfinite(surplus) || settleSen(surplus) < 0)
        throw ValidationError(QStringLiteral("Lebih bayar awal tidak boleh negatif !"), QStringLiteral("Pesan"),
                              RefusedBox{QStringLiteral("Lebih Bayar Awal")});
    if (surplus > kMaxAmount)
        throw ValidationError(QStringLiteral("Lebih bayar awal %1 melebihi batas %2 !")
                                  .arg(formatStandard(surplus), formatStandard(kMaxAmount)),
                              QStringLiteral("Pesan"), RefusedBox{QStringLiteral("Lebih Bayar Awal")});
    if (!month.isValid() && settleSen(surplus) != 0)
        throw ValidationError(QStringLiteral("Masa lebih bayar awal harus diisi (bulan/tahun) !"),
                              QStringLiteral("Pesan"), RefusedBox{QStringLiteral("Masa Lebih Bayar Awal")});
    if (month.isValid() && (month.year() < 2000 || month > clock::today()))
        throw ValidationError(
            QStringLiteral("Masa lebih bayar awal %1 tidak benar !").arg(vatPeriodText(month.year(), month.month())),
            QStringLiteral("Pesan"), RefusedBox{QStringLiteral("Masa Lebih Bayar Awal")});
    LockedSave work(db);
    // The payables the shop kept by hand: as "Setor PPN"'s payable
    // (vatPayableRefusal).
    QStringList payableAccounts;
    if (payables) {
        for (const QString& typed : vatPayablesOfSetting(payables->join(QLatin1Char(',')))) {
            const LinkedAccount a = accountOfBox("Perkiraan Utang PPN Manual", [&] {
                return requireDetailAccount(work.db(), typed, QStringLiteral("Utang PPN Manual"));
            });
            if (const QString refusal = vatPayableRefusal(work.db(), a.perkiraan, a.deskripsi); !refusal.isEmpty())
                throw ValidationError(refusal, QStringLiteral("Pesan"),
                                      RefusedBox{QStringLiteral("Perkiraan Utang PPN Manual")});
            payableAccounts << a.perkiraan.trimmed();
        }
    }
    // The first month the program settles comes after every month the shop
    // settled by hand (its payables as declared now) and not after one the
    // program settled; refused, the transaction writes nothing.
    if (payables) writeSetting(work.db(), QStringLiteral("ppnutanglain"), payableAccounts.join(QStringLiteral(", ")));
    if (const QString refusal = firstVatMonthRefusal(work.db(), month); !refusal.isEmpty())
        throw ValidationError(refusal, QStringLiteral("Pesan"), RefusedBox{QStringLiteral("Masa Lebih Bayar Awal")});
    // The months it moves: from the earlier of the start stated before and
    // the one stated now.
    const VatCarryStart before = vatCarryStart(work.db());
    std::vector<QDate> moved;
    const QDate first = !before.month.isValid() ? month
                        : !month.isValid()      ? before.month
                                                : std::min(before.month, QDate(month.year(), month.month(), 1));
    const QDate lastEnded = clock::today().addMonths(-1);
    // A month "Setor PPN" recorded carries on the surplus it stored: the
    // months after it do not move.
    if (first.isValid())
        for (QDate m(first.year(), first.month(), 1); m <= lastEnded; m = m.addMonths(1)) {
            moved.push_back(m);
            if (vatMonthSettlement(work.db(), m).standing() == VatStanding::Settled) break;
        }
    SettledVatMonthsCheck vat(work.db(), moved, QStringLiteral("Lebih bayar awal"));
    writeSetting(work.db(), QStringLiteral("ppnlbawal"),
                 month.isValid() ? QString::number(settleRupiah(settleSen(surplus)), 'f', 2) : QString());
    writeSetting(work.db(), QStringLiteral("ppnlbmasa"),
                 month.isValid() ? isoDate(QDate(month.year(), month.month(), 1)) : QString());
    vat.requireAgreed();
    work.commit();
}

QString vatSettleRefusal(Database& db, const VatSettlement& s) {
    QString refusal = s.settleRefusal();
    // Not refused: open, or amended since "Setor PPN" recorded it. An open
    // month's past is read from the books too.
    if (refusal.isEmpty() && s.standing() == VatStanding::Open) refusal = vatSettlementPastRefusal(db, s.month.filed);
    return refusal;
}

PostedJournal settleVatMonth(Database& db, int year, int month, const QString& typedPayable,
                             const QString& typedRounding) {
    const Database::SaveStarting saving(db);
    requireRight(db, Action::SettleVatMonth);
    checkSettlePeriod(year, month);
    const QString period = vatPeriodText(year, month);

    // Worked out before the lock; under it only checked unchanged, so that
    // other workstations' saves wait no longer than that.
    // What the books hold of the month's past: filed outside the program,
    // not declared, or set off already by another journal.
    auto refusalOf = [&](Database& work, const VatSettlement& s) {
        if (const QString refusal = vatSettleRefusal(work, s); !refusal.isEmpty())
            throw RuleError(refusal, QStringLiteral("Pesan"));
    };
    const VatSettlement before = vatSettlementOf(db, year, month);
    refusalOf(db, before);

    LockedSave save(db);
    // Read under the lock: another workstation's settlement is seen here.
    const VatSettlement s = vatSettlementOf(save.db(), year, month);
    refusalOf(save.db(), s);
    requireUnchangedSince(before, s, period);

    const LinkedAccount payable = settlementPayable(save.db(), s, typedPayable);
    const std::vector<VatSettlementMove> moves = settlementMovesTo(save.db(), s, payable, typedRounding);
    PostedJournal posted;
    QDate today = clock::today();
    if (!moves.empty()) {
        std::vector<JournalLine> lines;
        for (const VatSettlementMove& m : moves)
            lines.push_back({m.perkiraan, QString(), m.amount > 0 ? m.amount : 0, m.amount < 0 ? -m.amount : 0});
        JournalHeader header;
        header.tanggal = today;
        header.noRef = settleJournalRef(year, month);
        header.keterangan = s.standing() == VatStanding::Amended
                                ? QStringLiteral("Selisih setor PPN masa %1").arg(period)
                                : QStringLiteral("Setor PPN masa %1").arg(period);
        header.kode = journal_kind::VatSettlement;
        for (JournalLine& l : lines) l.deskripsi = header.keterangan;
        posted = post_journal(save.db(), header, lines);
    }
    // The key (year, month, number) books a settlement once even where the
    // lock was reset under a running one. A surplus alone that moved is
    // recorded without a journal.
    save.db().exec(
        QStringLiteral("INSERT INTO ppn_setor (tahun, bulan, ke, nomor_jurnal, tanggal, keluaran, "
                       "dikreditkan, kompensasi, dikompensasikan, kurang_bayar, lebih_bayar, "
                       "perkiraan_utang, dibayar, kelebihan) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        {year, month, nextSettleNumber(save.db(), "ppn_setor", year, month),
         posted.nomor.isEmpty() ? QStringLiteral("") : posted.nomor, isoDate(today), s.month.output, s.month.credited,
         s.month.carriedIn, settleRupiah(settleSen(s.bookedSetOff) + settleSen(s.setOffDifference())),
         settleRupiah(settleSen(s.bookedPayable) + settleSen(s.payableDifference())), s.month.carriedOut,
         payable.perkiraan, s.paid, settleRupiah(settleSen(s.bookedOverpaid) + settleSen(s.overpaidDifference()))});
    if (s.standing() == VatStanding::Open && !typedPayable.trimmed().isEmpty())
        writeSetting(save.db(), kPayableSetting, payable.perkiraan);
    // The rounding account typed is kept once it booked sen (the last line).
    if (settleSen(s.fractionDifference()) != 0 && !typedRounding.trimmed().isEmpty())
        writeSetting(save.db(), kRoundingSetting, moves.back().perkiraan);
    save.commit();
    return posted;
}

PostedJournal payVatMonth(Database& db, int year, int month, const TaxPaymentRefs& typed, const QString& typedCash) {
    const Database::SaveStarting saving(db);
    requireRight(db, Action::PayVatMonth);
    checkSettlePeriod(year, month);
    const QString period = vatPeriodText(year, month);
    const TaxPaymentRefs refs = checkedTaxPaymentRefs(typed);

    auto refuse = [&](const VatSettlement& s) {
        // The program pays only what it settled and is left to pay.
        switch (s.standing()) {
            case VatStanding::FiledOutside:
                throw RuleError(vatFiledOutsideRefusal(s.month.filed), QStringLiteral("Pesan"));
            case VatStanding::Open:
                throw RuleError(QStringLiteral("PPN masa %1 belum disetor: \"Setor PPN\" dulu !").arg(period),
                                QStringLiteral("Pesan"));
            case VatStanding::Amended:
                throw RuleError(
                    QStringLiteral("Angka PPN masa %1 berubah sejak disetor: \"Setor PPN\" dulu untuk selisihnya !")
                        .arg(period),
                    QStringLiteral("Pesan"));
            case VatStanding::Paid:
                if (!s.payments.isEmpty())
                    throw RuleError(QStringLiteral("PPN masa %1 sudah dibayar dengan jurnal %2 !")
                                        .arg(period, s.payments.join(QStringLiteral(", "))),
                                    QStringLiteral("Pesan"));
                throw RuleError(QStringLiteral("Tidak ada PPN yang harus dibayar masa %1.").arg(period),
                                QStringLiteral("Pesan"));
            case VatStanding::Settled: break;
        }
    };
    const VatSettlement before = vatSettlementOf(db, year, month);
    refuse(before);
    (void)vatPaymentAccount(db, typedCash);  // refused by name before the lock
    // The ledger shows paid what the month does not count: asked first.
    if (const QStringList uncounted = vatMonthUncountedPayments(db, before.month); !uncounted.isEmpty()) {
        const QString key = QStringLiteral("ppn-bayar-lagi|%1|%2").arg(period, uncounted.join(QLatin1Char(',')));
        if (!agreed(key))
            throw AgreementNeeded(
                key,
                QStringLiteral("Buku besar menunjukkan PPN masa %1 mungkin sudah dibayar: jurnal %2 mengurangi PPN "
                               "Keluaran atau utang PPN dengan uang setelah masa itu berakhir, tetapi tidak dihitung "
                               "sebagai pembayaran masa mana pun.\n%4\n\nTetap bayar %3 ?")
                    .arg(period, uncounted.join(QStringLiteral(", ")), formatStandard(before.toPay()),
                         vatUncountedRoadsText(db, uncounted)),
                QStringLiteral("PPN masa %1 tidak dibayar: jurnal %2 mungkin sudah membayarnya.")
                    .arg(period, uncounted.join(QStringLiteral(", "))));
    }

    LockedSave save(db);
    const VatSettlement s = vatSettlementOf(save.db(), year, month);
    refuse(s);
    requireUnchangedSince(before, s, period);
    const LinkedAccount cash = vatPaymentAccount(save.db(), typedCash);
    TaxPaymentJournal payment;
    payment.kind = journal_kind::VatPayment;
    payment.noRef = settleJournalRef(year, month);
    payment.remark = QStringLiteral("Bayar PPN masa %1").arg(period);
    payment.debit = requireDetailAccount(save.db(), s.payableAccount, QStringLiteral("Utang PPN"));
    payment.cash = cash;
    payment.amount = s.toPay();
    PostedJournal posted = postTaxPayment(save.db(), payment);
    keepPayment(save.db(), year, month,
                {posted.nomor, clock::today(), payment.amount, cash.perkiraan, refs.billingCode, refs.ntpn, false});
    if (!typedCash.trimmed().isEmpty()) writeSetting(save.db(), kCashSetting, cash.perkiraan);
    save.commit();
    return posted;
}

}  // namespace bx
