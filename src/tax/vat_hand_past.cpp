#include "tax/vat_hand_past.h"

#include "core/database.h"
#include "core/migrations.h"
#include "ledger/vat_periods.h"
#include "platform/clock.h"
#include "platform/format.h"
#include "tax/vat_settlement.h"

#include <QStringList>
#include <vector>

namespace bx {
namespace {

// The migration whose step this is.
constexpr int kHandPastMigration = 80;

struct HandSettlementRow {
    QDate month;
    QDate tanggal;  // the last hand journal's day
    QStringList journals;
    VatSettlement read;  // the month as it read from the journals
};

struct HandPaymentRow {
    QDate month;
    VatHandPayment payment;
};

QDate journalDay(Database& db, const QString& nomor) {
    return fromIsoDate(
        db.scalar(QStringLiteral("SELECT tanggal FROM hjurnal WHERE nomor = ?"), {nomor}).toString().left(10));
}

}  // namespace

void keepVatHandPast(Database& db) {
    const QDate firstJournal =
        fromIsoDate(db.scalar(QStringLiteral("SELECT min(tanggal) FROM hjurnal")).toString().left(10));
    if (!firstJournal.isValid()) return;
    // A hand settlement lies in the month after the month it settles.
    const QDate from = QDate(firstJournal.year(), firstJournal.month(), 1).addMonths(-1);
    const QDate today = clock::today();
    std::vector<HandSettlementRow> settlements;
    std::vector<HandPaymentRow> payments;
    for (const auto& [month, hand] : vatHandSettlements(db, from, QDate(today.year(), today.month(), 1))) {
        if (!hand.journals.isEmpty()) {
            HandSettlementRow row;
            row.month = month;
            row.journals = hand.journals;
            row.read = vatSettlementOf(db, month.year(), month.month());
            for (const QString& j : hand.journals)
                if (const QDate day = journalDay(db, j); day.isValid() && day > row.tanggal) row.tanggal = day;
            settlements.push_back(std::move(row));
        }
        for (const VatHandPayment& p : hand.payments) payments.push_back({month, p});
    }
    // Written as the versions before stored a hand settlement: its figures
    // as the month read them, what had been paid on it, the journals named.
    for (const HandSettlementRow& r : settlements) {
        const VatSettlement& s = r.read;
        const int ke = db.scalar(QStringLiteral("SELECT coalesce(max(ke), 0) + 1 FROM ppn_setor WHERE tahun = ? AND "
                                                "bulan = ?"),
                                 {r.month.year(), r.month.month()})
                           .toInt();
        db.exec(QStringLiteral("INSERT INTO ppn_setor (tahun, bulan, ke, nomor_jurnal, tanggal, keluaran, dikreditkan, "
                               "kompensasi, dikompensasikan, kurang_bayar, lebih_bayar, perkiraan_utang, dibayar, "
                               "kelebihan, jurnal_manual) VALUES (?, ?, ?, '', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                {r.month.year(), r.month.month(), ke, isoDate(r.tanggal), s.bookedOutput, s.bookedCredited,
                 s.bookedCarriedIn, s.bookedSetOff, s.bookedPayable, s.bookedCarriedOut, s.payableAccount, s.bookedPaid,
                 s.bookedOverpaid, r.journals.join(QLatin1Char(','))});
    }
    for (const HandPaymentRow& r : payments) {
        const int ke = db.scalar(QStringLiteral("SELECT coalesce(max(ke), 0) + 1 FROM ppn_bayar WHERE tahun = ? AND "
                                                "bulan = ?"),
                                 {r.month.year(), r.month.month()})
                           .toInt();
        db.exec(QStringLiteral("INSERT INTO ppn_bayar (tahun, bulan, ke, nomor_jurnal, tanggal, jumlah, kode_billing, "
                               "ntpn, perkiraan) VALUES (?, ?, ?, ?, ?, ?, '', '', ?)"),
                {r.month.year(), r.month.month(), ke, r.payment.nomor, isoDate(r.payment.tanggal),
                 double(r.payment.sen) / 100.0, r.payment.perkiraan});
    }
}

void registerVatHandPastStep() { registerMigrationStep(kHandPastMigration, &keepVatHandPast); }

}  // namespace bx
