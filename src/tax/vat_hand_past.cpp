#include "tax/vat_hand_past.h"

#include "core/database.h"
#include "core/migrations.h"
#include "core/settings.h"
#include "ledger/journal.h"
#include "ledger/linking.h"
#include "ledger/vat_account.h"
#include "ledger/vat_hand_payment.h"
#include "ledger/vat_periods.h"
#include "platform/clock.h"
#include "platform/format.h"

#include <QHash>
#include <QMap>
#include <QSet>
#include <QSqlQuery>
#include <cmath>
#include <vector>

namespace bx {
namespace {

// The migration whose step this is.
constexpr int kHandPastMigration = 80;

QDate firstDayOf(const QDate& day) { return QDate(day.year(), day.month(), 1); }

// What a journal no document explains did to the VAT by its shape, as
// earlier versions read it: it settles when every line is on PPN Keluaran
// (debits only), PPN Masukan (credits only), a VAT payable or a cash or bank
// account (credits only), and it sets PPN Keluaran off, moves it to a
// payable or pays a payable.
struct JournalShape {
    bool settles = false;
    qint64 outputSen = 0;  // the debits on PPN Keluaran
    qint64 setOffSen = 0;  // the credits on PPN Masukan
    qint64 movedSen = 0;   // PPN Keluaran moved to a payable (the payables' credits)
    qint64 paidSen = 0;    // paid from cash or bank (their credits)
};

struct ShapeLine {
    QString perkiraan;
    qint64 debetSen = 0, kreditSen = 0;
};

JournalShape journalShape(const VatLedgerAccounts& accounts, const std::vector<ShapeLine>& lines) {
    JournalShape shape;
    qint64 payableDebits = 0;
    for (const ShapeLine& l : lines) {
        const QString account = l.perkiraan.trimmed().toUpper();
        if (l.debetSen == 0 && l.kreditSen == 0) continue;
        if (!accounts.keluaran.isEmpty() && account == accounts.keluaran) {
            if (l.kreditSen != 0) return {};
            shape.outputSen += l.debetSen;
        } else if (!accounts.masukan.isEmpty() && account == accounts.masukan) {
            if (l.debetSen != 0) return {};
            shape.setOffSen += l.kreditSen;
        } else if (accounts.payables.contains(account)) {
            shape.movedSen += l.kreditSen;
            payableDebits += l.debetSen;
        } else if (accounts.cash.contains(account)) {
            if (l.debetSen != 0) return {};
            shape.paidSen += l.kreditSen;
        } else {
            return {};  // a correction against another account
        }
    }
    const bool setOff = shape.outputSen > 0 && (shape.setOffSen > 0 || shape.movedSen > 0 || shape.paidSen > 0);
    const bool paid = payableDebits > 0 && shape.paidSen > 0;
    if (!setOff && !paid) return {};
    shape.settles = true;
    return shape;
}

// A journal that debits PPN Keluaran or a VAT payable, no document's nor
// the program's own (nor a PPh payment's): what earlier versions looked at.
struct Candidate {
    QString nomor;
    QDate tanggal;
    JournalShape shape;
    QString paidFrom;  // the first money account it credits
};

std::vector<Candidate> candidates(Database& db, const VatLedgerAccounts& accounts) {
    std::vector<Candidate> out;
    if (accounts.keluaran.isEmpty()) return out;
    QStringList debited{accounts.keluaran};
    for (const QString& a : accounts.payables) debited << a;
    QSet<QString> seen;
    inListBatches(debited, [&](const QString& marks, QVariantList values) {
        values << journal_kind::VatSettlement << journal_kind::VatPayment << journal_kind::FinalIncomeTax;
        db.eachRow(QStringLiteral("SELECT d.nomor, h.tanggal FROM djurnal d JOIN hjurnal h ON h.nomor = d.nomor "
                                  "WHERE d.perkiraan IN (%1) AND d.debet > 0 AND coalesce(h.kode, '') NOT IN (?, ?, ?) "
                                  "AND %2 IS NULL ORDER BY h.tanggal, d.nomor")
                       .arg(marks, outputVatDocumentOf()),
                   values, [&](const QSqlQuery& q) {
                       const QString nomor = q.value(0).toString();
                       if (seen.contains(nomor)) return;
                       seen.insert(nomor);
                       out.push_back({nomor, fromIsoDate(q.value(1).toString().left(10)), {}, {}});
                   });
    });
    for (Candidate& c : out) {
        std::vector<ShapeLine> lines;
        db.eachRow(
            QStringLiteral("SELECT perkiraan, round(debet * 100), round(kredit * 100) FROM djurnal WHERE "
                           "nomor = ? ORDER BY id"),
            {c.nomor}, [&](const QSqlQuery& q) {
                const ShapeLine l{q.value(0).toString(), std::llround(q.value(1).toDouble()),
                                  std::llround(q.value(2).toDouble())};
                if (l.kreditSen > 0 && c.paidFrom.isEmpty() && accounts.cash.contains(l.perkiraan.trimmed().toUpper()))
                    c.paidFrom = l.perkiraan.trimmed();
                lines.push_back(l);
            });
        c.shape = journalShape(accounts, lines);
    }
    return out;
}

struct Closing {
    QString nomor;
    QDate tanggal;
    QDate month;
};

struct Payment {
    QDate month;
    QString nomor;
    QDate tanggal;
    QString perkiraan;
    qint64 sen = 0;
};

}  // namespace

void keepVatHandPast(Database& db) {
    VatLedgerAccounts accounts = vatLedgerAccounts(db, false);
    accounts.cash = moneyAccounts(db);
    const std::vector<Candidate> all = candidates(db, accounts);
    if (all.empty()) return;
    const QDate stated = fromIsoDate(settingValue(db, QStringLiteral("ppnlbmasa")).trimmed());
    const QDate firstProgramMonth = stated.isValid() ? firstDayOf(stated) : QDate();
    // What the months' records say: the months "Setor PPN" recorded, the
    // months whose hand settlement an earlier version stored (with its
    // journals), the payments and closings kept.
    QSet<QDate> recorded, stored;
    QSet<QString> keptPayments, keptClosings;
    db.eachRow(QStringLiteral("SELECT tahun, bulan FROM ppn_setor WHERE coalesce(trim(jurnal_manual), '') = ''"), {},
               [&](const QSqlQuery& q) { recorded.insert(QDate(q.value(0).toInt(), q.value(1).toInt(), 1)); });
    const QMap<QString, QDate> storedJournals = vatStoredHandJournals(db);
    for (const QDate& m : storedJournals) stored.insert(m);
    db.eachRow(QStringLiteral("SELECT nomor_jurnal FROM ppn_bayar"), {},
               [&](const QSqlQuery& q) { keptPayments.insert(q.value(0).toString()); });
    db.eachRow(QStringLiteral("SELECT nomor_jurnal FROM ppn_tutup_manual"), {},
               [&](const QSqlQuery& q) { keptClosings.insert(q.value(0).toString()); });
    // A journal of a month closed the month before it. A month the program
    // settles (from the declared first month on, or one "Setor PPN"
    // recorded) was never closed by hand: a journal paying its PPN Keluaran
    // or payable from cash or bank, and nothing else, paid it.
    const QDate until = firstDayOf(clock::today()).addMonths(1);
    std::vector<Closing> closings;
    std::vector<Payment> payments;
    for (const Candidate& c : all) {
        if (!c.shape.settles || storedJournals.contains(c.nomor)) continue;
        if (!c.tanggal.isValid() || firstDayOf(c.tanggal) >= until) continue;
        const QDate month = firstDayOf(c.tanggal).addMonths(-1);
        const bool programMonth =
            recorded.contains(month) || (firstProgramMonth.isValid() && month >= firstProgramMonth);
        const bool payment = c.shape.setOffSen == 0 && c.shape.movedSen == 0 && c.shape.paidSen > 0;
        if (programMonth && !payment) continue;
        const bool closes =
            c.shape.setOffSen > 0 || c.shape.movedSen > 0 || (c.shape.outputSen > 0 && c.shape.paidSen > 0);
        if (closes && !programMonth && !stored.contains(month) && !keptClosings.contains(c.nomor))
            closings.push_back({c.nomor, c.tanggal, month});
        if (c.shape.paidSen > 0 && !keptPayments.contains(c.nomor))
            payments.push_back({month, c.nomor, c.tanggal, c.paidFrom, c.shape.paidSen});
    }
    // Kept by the writer the save keeps the clerk's answer with.
    for (const Closing& c : closings) {
        VatHandPaymentAnswer closed;
        closed.month = c.month;
        closed.closing = true;
        keepHandVatPayment(db, c.nomor, c.tanggal, closed);
    }
    for (const Payment& p : payments) {
        VatHandPaymentAnswer paid;
        paid.month = p.month;
        paid.sen = p.sen;
        paid.perkiraan = p.perkiraan;
        keepHandVatPayment(db, p.nomor, p.tanggal, paid);
    }
}

void registerVatHandPastStep() { registerMigrationStep(kHandPastMigration, &keepVatHandPast); }

}  // namespace bx
