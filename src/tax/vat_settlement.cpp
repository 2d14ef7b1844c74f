#include "tax/vat_settlement.h"

#include "core/action_rights.h"
#include "core/database.h"
#include "core/save_lock.h"
#include "core/settings.h"
#include "core/user_checks.h"
#include "ledger/linking.h"
#include "platform/clock.h"
#include "platform/errors.h"
#include "platform/format.h"

#include <QSqlQuery>
#include <algorithm>
#include <cmath>

namespace bx {
namespace {

qint64 settleSen(double v) { return std::llround(v * 100.0); }
double settleRupiah(qint64 s) { return double(s) / 100.0; }

const QString kPayableSetting = QStringLiteral("ppnutang");
const QString kCashSetting = QStringLiteral("ppnkas");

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

VatSettlementAccounts readVatSettlementAccounts(Database& db) {
    return {settingValue(db, kPayableSetting).trimmed(), settingValue(db, kCashSetting).trimmed()};
}

bool VatSettlement::changedSinceSettled() const {
    return settled() &&
           (settleSen(month.output) != settleSen(bookedOutput) || settleSen(setOff) != settleSen(bookedSetOff) ||
            settleSen(payable) != settleSen(bookedPayable));
}

double VatSettlement::toPay() const {
    return settleRupiah(std::max<qint64>(0, settleSen(bookedPayable) - settleSen(paid)));
}

QString VatSettlement::settleRefusal() const {
    const QString period = vatPeriodText(month.from.year(), month.from.month());
    if (!month.ended)
        return QStringLiteral("Masa %1 belum berakhir: PPN-nya baru dapat disetor mulai %2 !")
            .arg(period, showDate(month.to.addDays(1)));
    if (!month.exportedWhole())
        return QStringLiteral(
                   "Masa %1 belum final: %2 penjualan ber-PPN (PPN %3) belum diekspor ke Coretax. "
                   "Ekspor dulu lewat \"Export Faktur Pajak Keluaran\" !")
            .arg(period)
            .arg(month.notExportedCount)
            .arg(formatStandard(month.notExported));
    if (settled() && !changedSinceSettled())
        return QStringLiteral("PPN masa %1 sudah disetor dengan jurnal %2 !")
            .arg(period, journals.join(QStringLiteral(", ")));
    if (!settled() && settleSen(setOff) == 0 && settleSen(payable) == 0)
        return QStringLiteral("Tidak ada PPN yang harus disetor masa %1.").arg(period);
    return {};
}

VatSettlement vatSettlementOf(Database& db, int year, int month) {
    checkSettlePeriod(year, month);
    VatSettlement s;
    s.month = vatMonth(db, year, month);
    // What is set off is the output VAT less what stays payable: when the
    // input VAT credited and the surplus carried in cover it, all of it.
    s.payable = s.month.payable;
    s.setOff = settleRupiah(settleSen(s.month.output) - settleSen(s.payable));
    db.eachRow(QStringLiteral("SELECT nomor_jurnal, keluaran, dikompensasikan, kurang_bayar, perkiraan_utang "
                              "FROM ppn_setor WHERE tahun = ? AND bulan = ? ORDER BY ke"),
               {year, month}, [&](const QSqlQuery& q) {
                   s.journals << q.value(0).toString();
                   s.bookedOutput = q.value(1).toDouble();
                   s.bookedSetOff = q.value(2).toDouble();
                   s.bookedPayable = q.value(3).toDouble();
                   if (s.payableAccount.isEmpty()) s.payableAccount = q.value(4).toString();
               });
    db.eachRow(QStringLiteral("SELECT nomor_jurnal, jumlah FROM ppn_bayar WHERE tahun = ? AND bulan = ? ORDER BY ke"),
               {year, month}, [&](const QSqlQuery& q) {
                   s.payments << q.value(0).toString();
                   s.paid = settleRupiah(settleSen(s.paid) + settleSen(q.value(1).toDouble()));
               });
    return s;
}

PostedJournal settleVatMonth(Database& db, int year, int month, const QString& typedPayable) {
    const Database::SaveStarting saving(db);
    requireRight(db, Action::SettleVatMonth);
    checkSettlePeriod(year, month);
    const QString period = vatPeriodText(year, month);

    LockedSave save(db);
    // Read under the lock: another workstation's settlement is seen here.
    const VatSettlement s = vatSettlementOf(save.db(), year, month);
    const QString refusal = s.settleRefusal();
    if (!refusal.isEmpty()) throw RuleError(refusal, QStringLiteral("Pesan"));

    QString payableAccount = s.payableAccount;
    if (payableAccount.isEmpty()) payableAccount = typedPayable.trimmed();
    if (payableAccount.isEmpty()) payableAccount = readVatSettlementAccounts(save.db()).payable;
    if (payableAccount.isEmpty()) payableAccount = s.month.keluaran;
    const LinkedAccount payable = requireDetailAccount(save.db(), payableAccount, QStringLiteral("Utang PPN"));
    requireDetailAccount(save.db(), s.month.keluaran, s.month.keluaranNama);
    requireDetailAccount(save.db(), s.month.masukan, s.month.masukanNama);

    // Each line moves by what the month asks less what is booked already
    // (debit positive): PPN Keluaran by the output VAT, PPN Masukan by what
    // is set off, the payable by the rest. Each stays its own line, also
    // where the payable is PPN Keluaran itself, so that the journal reads as
    // the month's figures.
    const std::pair<QString, qint64> moves[] = {
        {s.month.keluaran, settleSen(s.month.output) - settleSen(s.bookedOutput)},
        {s.month.masukan, -(settleSen(s.setOff) - settleSen(s.bookedSetOff))},
        {payable.perkiraan, -(settleSen(s.payable) - settleSen(s.bookedPayable))}};
    std::vector<JournalLine> lines;
    for (const auto& [account, amount] : moves)
        if (amount != 0)
            lines.push_back(
                {account, QString(), amount > 0 ? settleRupiah(amount) : 0, amount < 0 ? settleRupiah(-amount) : 0});
    if (lines.empty())
        throw RuleError(QStringLiteral("Tidak ada PPN yang harus disetor masa %1.").arg(period),
                        QStringLiteral("Pesan"));

    JournalHeader header;
    header.tanggal = clock::today();
    header.noRef = settleJournalRef(year, month);
    header.keterangan = s.settled() ? QStringLiteral("Selisih setor PPN masa %1").arg(period)
                                    : QStringLiteral("Setor PPN masa %1").arg(period);
    header.kode = journal_kind::VatSettlement;
    for (JournalLine& l : lines) l.deskripsi = header.keterangan;
    PostedJournal posted = post_journal(save.db(), header, lines);
    // The key (year, month, number) books a settlement once even where the
    // lock was reset under a running one.
    save.db().exec(QStringLiteral("INSERT INTO ppn_setor (tahun, bulan, ke, nomor_jurnal, tanggal, keluaran, "
                                  "dikreditkan, kompensasi, dikompensasikan, kurang_bayar, lebih_bayar, "
                                  "perkiraan_utang) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                   {year, month, nextSettleNumber(save.db(), "ppn_setor", year, month), posted.nomor,
                    isoDate(header.tanggal), s.month.output, s.month.credited, s.month.carriedIn, s.setOff, s.payable,
                    s.month.carriedOut, payable.perkiraan});
    if (!s.settled() && !typedPayable.trimmed().isEmpty()) writeSetting(save.db(), kPayableSetting, payable.perkiraan);
    save.commit();
    return posted;
}

PostedJournal payVatMonth(Database& db, int year, int month, const TaxPaymentRefs& typed, const QString& typedCash) {
    const Database::SaveStarting saving(db);
    requireRight(db, Action::PayVatMonth);
    checkSettlePeriod(year, month);
    const QString period = vatPeriodText(year, month);
    const TaxPaymentRefs refs = checkedTaxPaymentRefs(typed);

    LockedSave save(db);
    const VatSettlement s = vatSettlementOf(save.db(), year, month);
    if (!s.settled())
        throw RuleError(QStringLiteral("PPN masa %1 belum disetor: \"Setor PPN\" dulu !").arg(period),
                        QStringLiteral("Pesan"));
    if (s.changedSinceSettled())
        throw RuleError(QStringLiteral("Angka PPN masa %1 berubah sejak disetor: \"Setor PPN\" dulu untuk selisihnya !")
                            .arg(period),
                        QStringLiteral("Pesan"));
    if (settleSen(s.toPay()) <= 0) {
        if (!s.payments.isEmpty())
            throw RuleError(QStringLiteral("PPN masa %1 sudah dibayar dengan jurnal %2 !")
                                .arg(period, s.payments.join(QStringLiteral(", "))),
                            QStringLiteral("Pesan"));
        throw RuleError(QStringLiteral("Tidak ada PPN yang harus dibayar masa %1.").arg(period),
                        QStringLiteral("Pesan"));
    }
    QString cashAccount = typedCash.trimmed();
    if (cashAccount.isEmpty()) cashAccount = readVatSettlementAccounts(save.db()).cash;
    const LinkedAccount cash = cashAccount.isEmpty()
                                   ? linkedAccount(save.db(), QStringLiteral("kas"), QStringLiteral("Kas"))
                                   : requireDetailAccount(save.db(), cashAccount, QStringLiteral("Kas/Bank"));
    TaxPaymentJournal payment;
    payment.kind = journal_kind::VatPayment;
    payment.noRef = settleJournalRef(year, month);
    payment.remark = QStringLiteral("Bayar PPN masa %1").arg(period);
    payment.debit = requireDetailAccount(save.db(), s.payableAccount, QStringLiteral("Utang PPN"));
    payment.cash = cash;
    payment.amount = s.toPay();
    PostedJournal posted = postTaxPayment(save.db(), payment);
    save.db().exec(QStringLiteral("INSERT INTO ppn_bayar (tahun, bulan, ke, nomor_jurnal, tanggal, jumlah, "
                                  "kode_billing, ntpn) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                   {year, month, nextSettleNumber(save.db(), "ppn_bayar", year, month), posted.nomor,
                    isoDate(clock::today()), payment.amount, refs.billingCode, refs.ntpn});
    if (!typedCash.trimmed().isEmpty()) writeSetting(save.db(), kCashSetting, cash.perkiraan);
    save.commit();
    return posted;
}

}  // namespace bx
