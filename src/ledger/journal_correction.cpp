#include "ledger/journal_correction.h"

#include "core/action_rights.h"
#include "core/database.h"
#include "core/document_checks.h"
#include "core/rights.h"
#include "core/save_lock.h"
#include "core/user_checks.h"
#include "ledger/journal.h"
#include "ledger/journal_list.h"
#include "ledger/vat_account.h"
#include "ledger/vat_hand_payment.h"
#include "ledger/vat_periods.h"
#include "ledger/vat_records.h"
#include "platform/agreement.h"
#include "platform/errors.h"
#include "platform/format.h"
#include "platform/values.h"

namespace bx {
namespace {

[[noreturn]] void journalCorrectionRefuse(const QString& text) { throw ValidationError(text, QStringLiteral("Pesan")); }

QString journalGoneText(const QString& nomor) {
    return QStringLiteral("Jurnal %1 tidak ditemukan, mungkin sudah dihapus di komputer lain !").arg(nomor);
}

void rewriteHeader(Database& db, const QString& nomor, const QDate& tanggal, const QString& noRef,
                   const QString& keterangan, double jumlah) {
    const int changed = db.execAffected(QStringLiteral("UPDATE hjurnal SET tanggal = ?, no_ref = ?, keterangan = ?, "
                                                       "jumlah = ? WHERE nomor = ?"),
                                        {isoDate(tanggal), noRef, keterangan, jumlah, nomor});
    if (changed != 1) journalCorrectionRefuse(journalGoneText(nomor));
}

// The stored lines of journal `nomor` as moves, keyed by line id.
std::vector<std::pair<qint64, AccountMove>> storedMoves(Database& db, const QString& nomor) {
    std::vector<std::pair<qint64, AccountMove>> out;
    db.eachRow(QStringLiteral("SELECT id, perkiraan, debet, kredit FROM djurnal WHERE nomor = ? ORDER BY id"),
               {nomor.trimmed()}, [&out](const QSqlQuery& q) {
                   out.push_back({q.value(0).toLongLong(),
                                  {q.value(1).toString(), q.value(2).toDouble(), q.value(3).toDouble()}});
               });
    return out;
}

std::vector<AccountMove> movesOf(const std::vector<std::pair<qint64, AccountMove>>& stored) {
    std::vector<AccountMove> out;
    for (const auto& s : stored) out.push_back(s.second);
    return out;
}

// A change of control accounts the clerk did not agree to is refused.
void requireControlAgreement(const std::vector<ControlAccount>& control, const QStringList& accepted) {
    if (!controlAccountsAccepted(control, accepted))
        journalCorrectionRefuse(controlAccountRefusal(control, ControlDocument::Journal));
}

// Runs a locked save; a refusal by the posting rule or a storage failure
// carries the entry screen's own failure text.
template <typename Body>
void lockedJournalSave(Database& db, Body body) {
    try {
        LockedSave save(db);
        body(save.db());
        save.commit();
    } catch (const StorageError& e) {
        if (e.ownCause()) throw;  // a lost connection stands alone
        throw StorageError(manualJournalFailureText(), e.sqlError());
    }
}

// A journal a VAT month's settlement or "Bayar PPN" payment record names
// is neither corrected nor deleted: read under the lock.
void refuseVatRecordJournal(Database& w, const QString& nomor) {
    if (const QString refusal = vatRecordJournalCorrectionRefusal(w, nomor); !refusal.isEmpty())
        journalCorrectionRefuse(refusal);
}

// The settled VAT months a stored journal `nomor` corrected to `day` may
// move: those of its date as stored and of `day`, by its lines as stored and
// `newAccounts`. Read under the lock, before the rewrite.
SettledVatMonthsCheck correctedJournalVat(Database& w, const QString& nomor, const QDate& day,
                                          QStringList newAccounts) {
    const QDate was = fromIsoDate(
        w.scalar(QStringLiteral("SELECT tanggal FROM hjurnal WHERE nomor = ?"), {nomor}).toString().left(10));
    w.eachRow(QStringLiteral("SELECT perkiraan FROM djurnal WHERE nomor = ?"), {nomor},
              [&](const QSqlQuery& q) { newAccounts << q.value(0).toString(); });
    std::vector<QDate> days = vatDaysOfJournal(w, day, newAccounts);
    if (was.isValid())
        for (const QDate& d : vatDaysOfJournal(w, was, newAccounts)) days.push_back(d);
    return SettledVatMonthsCheck(w, days, QStringLiteral("Jurnal %1").arg(nomor));
}

}  // namespace

namespace {

// A hand journal on the VAT accounts says again what it is, by its lines
// as corrected (ledger/vat_hand_payment.h): its kept payment is dropped and
// asked for again, its month proposed first; without lines it keeps none.
void judgeHandVatJournalAgain(Database& w, const QString& nomor, const QDate& day,
                              const std::vector<JournalLine>& lines, const QDate& creditedMonth);

void recheckHandVatJournal(Database& w, const QString& nomor, const QDate& day, const std::vector<JournalLine>& lines) {
    // Input VAT of another document kept for the journal counts in its
    // crediting month: a settled one it leaves, or the month it is kept for
    // again with another figure, is asked about as any writer into it is.
    const QString what = QStringLiteral("Jurnal %1").arg(nomor);
    const QVariant creditedWas =
        w.scalar(QStringLiteral("SELECT masa_kredit FROM ppn_masukan_lain WHERE nomor_jurnal = ?"), {nomor});
    const QDate creditedMonth = creditedWas.isNull() ? QDate() : fromIsoDate(creditedWas.toString().left(10));
    std::optional<SettledVatMonthsCheck> leaving;
    if (creditedMonth.isValid()) leaving.emplace(w, std::vector<QDate>{creditedMonth}, what);
    judgeHandVatJournalAgain(w, nomor, day, lines, creditedMonth);
    if (leaving) leaving->requireAgreed();
}

void judgeHandVatJournalAgain(Database& w, const QString& nomor, const QDate& day,
                              const std::vector<JournalLine>& lines, const QDate& creditedMonth) {
    // A payment kept for the journal goes with its lines as they were,
    // whatever wrote it (a hand journal, a Kas-Bank voucher, an import).
    const QDate was = dropHandVatPayment(w, nomor);
    const QString kind = w.scalar(QStringLiteral("SELECT kode FROM hjurnal WHERE nomor = ?"), {nomor}).toString();
    // A hand journal's or a Kas-Bank voucher's (the roads the rule judges at
    // their save); a document's journal is its document's.
    const bool hand = kind.trimmed().isEmpty() ||
                      kind.trimmed().compare(journal_kind::General, Qt::CaseInsensitive) == 0 ||
                      kind.trimmed().compare(journal_kind::CashBank, Qt::CaseInsensitive) == 0;
    if (!hand && !was.isValid()) return;
    if (lines.empty()) return;
    QStringList accounts;
    for (const JournalLine& l : lines) accounts << l.perkiraan;
    const VatLedgerAccounts vat = vatLedgerAccounts(w, false);
    if (!was.isValid() && vatDaysOfJournal(vat, day, accounts).empty()) return;  // no line on a VAT account
    if (const auto paying = checkHandVatJournal(w, vat, nomor, day, lines, was)) {
        // Credited in another month than before: that month asked about too.
        std::optional<SettledVatMonthsCheck> credited;
        if (paying->inputVat && paying->month != creditedMonth)
            credited.emplace(w, std::vector<QDate>{paying->month}, QStringLiteral("Jurnal %1").arg(nomor));
        keepHandVatPayment(w, nomor, day, *paying);
        if (credited) credited->requireAgreed();
    }
}

}  // namespace

UncountedVatJournalRoad uncountedVatJournalRoad(Database& db, const QString& nomor) {
    const std::optional<JournalToCorrect> j = journalToCorrect(db, nomor);
    if (!j) return UncountedVatJournalRoad::None;
    double debit = 0, credit = 0;
    std::vector<JournalLine> lines;
    for (const JournalToCorrect::Line& l : j->lines) {
        debit += l.debet;
        credit += l.kredit;
        lines.push_back({l.perkiraan, l.deskripsi, l.debet, l.kredit});
    }
    const JournalPermission permission = journalPermission(debit, credit, j->status);
    if (!permission.canEdit)
        return permission.canDelete ? UncountedVatJournalRoad::DeleteOnly : UncountedVatJournalRoad::None;
    // As the correction reads it again (recheckHandVatJournal): a journal of
    // another kind is never asked.
    const QString kind = db.scalar(QStringLiteral("SELECT kode FROM hjurnal WHERE nomor = ?"), {j->nomor}).toString();
    if (!kind.trimmed().isEmpty() && kind.trimmed().compare(journal_kind::General, Qt::CaseInsensitive) != 0)
        return UncountedVatJournalRoad::DeleteOnly;
    const VatLedgerAccounts vat = vatLedgerAccounts(db, false);
    // Refused: a payment beside another line is entered again split, any
    // other journal only deleted.
    const auto refused = [&] {
        return readVatJournal(db, vat, lines).effect == VatJournalEffect::PaymentWithOther
                   ? UncountedVatJournalRoad::SplitPayment
                   : UncountedVatJournalRoad::DeleteOnly;
    };
    try {
        // Asked (or kept): the correction takes it as a month's payment.
        return checkHandVatJournal(db, vat, j->nomor, j->tanggal, lines) ? UncountedVatJournalRoad::EditAsPayment
                                                                         : UncountedVatJournalRoad::DeleteOnly;
    } catch (const AgreementNeeded&) {
        return UncountedVatJournalRoad::EditAsPayment;
    } catch (const ValidationError&) {
        return refused();
    } catch (const RuleError&) {
        return refused();
    }
}

std::optional<JournalToCorrect> journalToCorrect(Database& db, const QString& nomor) {
    const QVariantList h = db.firstRow(QStringLiteral("SELECT nomor, tanggal, no_ref, keterangan, status FROM hjurnal "
                                                      "WHERE nomor = ?"),
                                       {nomor.trimmed()});
    if (h.isEmpty()) return std::nullopt;
    JournalToCorrect j;
    j.nomor = h[0].toString();
    j.tanggal = fromIsoDate(h[1].toString());
    j.noRef = h[2].toString();
    j.keterangan = h[3].toString();
    j.status = h[4].toString();
    db.eachRow(QStringLiteral("SELECT id, perkiraan, deskripsi, debet, kredit FROM djurnal WHERE nomor = ? "
                              "ORDER BY id"),
               {j.nomor}, [&j](const QSqlQuery& q) {
                   j.lines.push_back({q.value(0).toLongLong(), q.value(1).toString(), q.value(2).toString(),
                                      q.value(3).toDouble(), q.value(4).toDouble()});
               });
    return j;
}

std::vector<ControlAccount> journalCorrectionControlAccounts(Database& db, const JournalCorrection& correction) {
    const auto stored = storedMoves(db, correction.nomor);
    std::vector<AccountMove> after;
    int row = 0;
    for (const CorrectedLine& line : correction.lines) {
        ++row;
        for (const auto& s : stored)
            if (s.first == line.id)
                after.push_back({s.second.perkiraan, manualJournalAmount(line.debet, EntrySide::Debet, row),
                                 manualJournalAmount(line.kredit, EntrySide::Kredit, row)});
    }
    // Only the lines shown change; a line no longer stored is refused by the save.
    std::vector<AccountMove> before;
    for (const CorrectedLine& line : correction.lines)
        for (const auto& s : stored)
            if (s.first == line.id) before.push_back(s.second);
    return controlAccountsMoved(db, before, after);
}

std::vector<ControlAccount> journalReentryControlAccounts(Database& db, const ManualJournal& journal) {
    std::vector<AccountMove> after;
    int row = 0;
    for (const EntryLine& line : journal.lines) {
        ++row;
        after.push_back({line.perkiraan, manualJournalAmount(line.debet, EntrySide::Debet, row),
                         manualJournalAmount(line.kredit, EntrySide::Kredit, row)});
    }
    return controlAccountsMoved(db, movesOf(storedMoves(db, journal.nomor)), after);
}

void saveJournalCorrection(Database& db, const JournalCorrection& correction, const QStringList& controlAccepted) {
    requireRight(db, Action::SaveJournalCorrection);
    const QString nomor = correction.nomor.trimmed();
    checkDocumentDates(correction.tanggal, QDate(), false);
    struct Amounts {
        qint64 id;
        double debet;
        double kredit;
    };
    std::vector<Amounts> amounts;
    double debit = 0;
    double credit = 0;
    int row = 0;
    for (const CorrectedLine& line : correction.lines) {
        ++row;
        const double d = manualJournalAmount(line.debet, EntrySide::Debet, row);
        const double k = manualJournalAmount(line.kredit, EntrySide::Kredit, row);
        if (moneyIsZero(d) && moneyIsZero(k))
            journalCorrectionRefuse(
                QStringLiteral("Debet dan kredit pada baris %1 tidak boleh sama-sama 0 !").arg(row));
        if (!moneyIsZero(d) && !moneyIsZero(k))
            journalCorrectionRefuse(
                QStringLiteral("Baris %1 tidak boleh berisi debet dan kredit sekaligus !").arg(row));
        amounts.push_back({line.id, d, k});
        debit += d;
        credit += k;
    }
    checkManualJournalTotals(debit, credit);

    lockedJournalSave(db, [&](Database& w) {
        refuseVatRecordJournal(w, nomor);
        SettledVatMonthsCheck vat = correctedJournalVat(w, nomor, correction.tanggal, {});
        rewriteHeader(w, nomor, correction.tanggal, correction.noRef, correction.keterangan, debit);
        // The journal must still consist of exactly the lines shown.
        const int stored = w.scalar(QStringLiteral("SELECT count(*) FROM djurnal WHERE nomor = ?"), {nomor}).toInt();
        if (stored != static_cast<int>(amounts.size()))
            journalCorrectionRefuse(
                QStringLiteral("Baris jurnal %1 sudah diubah di komputer lain. Tampilkan jurnal itu lagi "
                               "sebelum mengedit !")
                    .arg(nomor));
        row = 0;
        std::vector<AccountMove> before;
        std::vector<AccountMove> after;
        for (const Amounts& a : amounts) {
            ++row;
            const QVariantList old = w.firstRow(QStringLiteral("SELECT perkiraan, debet, kredit FROM djurnal "
                                                               "WHERE id = ? AND nomor = ?"),
                                                {a.id, nomor});
            if (old.isEmpty())
                journalCorrectionRefuse(
                    QStringLiteral("Baris %1 sudah tidak ada di jurnal %2. Tampilkan jurnal itu lagi sebelum "
                                   "mengedit !")
                        .arg(QString::number(row), nomor));
            before.push_back({old[0].toString(), old[1].toDouble(), old[2].toDouble()});
            after.push_back({old[0].toString(), a.debet, a.kredit});
            apply_running_balance(w, old[0].toString(), a.debet - old[1].toDouble(), a.kredit - old[2].toDouble());
            w.run(QStringLiteral("UPDATE djurnal SET debet = ?, kredit = ?, valid = ?, tanggal = ? WHERE id = ?"),
                  {a.debet, a.kredit, reconcile_mark::Open, isoDate(correction.tanggal), a.id});
        }
        // Judged on the lines as stored under the lock: the refusal undoes it all.
        requireControlAgreement(controlAccountsMoved(w, before, after), controlAccepted);
        std::vector<JournalLine> corrected;
        for (const AccountMove& m : after) corrected.push_back({m.perkiraan, QString(), m.debet, m.kredit});
        recheckHandVatJournal(w, nomor, correction.tanggal, corrected);
        vat.requireAgreed();
    });
}

void saveJournalReentry(Database& db, const ManualJournal& journal, const QStringList& controlAccepted) {
    requireRight(db, Action::SaveJournalReentry);
    const QString nomor = journal.nomor.trimmed();
    // The date and every new line are checked before anything is written.
    const std::vector<JournalLine> lines = checkManualJournal(db, journal);
    double debit = 0;
    for (const JournalLine& line : lines) debit += line.debet;

    lockedJournalSave(db, [&](Database& w) {
        QStringList accounts;
        for (const JournalLine& line : lines) accounts << line.perkiraan;
        refuseVatRecordJournal(w, nomor);
        SettledVatMonthsCheck vat = correctedJournalVat(w, nomor, journal.tanggal, accounts);
        rewriteHeader(w, nomor, journal.tanggal, journal.noRef, journal.keterangan, debit);
        struct Old {
            QString perkiraan;
            double debet;
            double kredit;
        };
        std::vector<Old> old;
        w.eachRow(QStringLiteral("SELECT perkiraan, debet, kredit FROM djurnal WHERE nomor = ? ORDER BY id"), {nomor},
                  [&old](const QSqlQuery& q) {
                      old.push_back({q.value(0).toString(), q.value(1).toDouble(), q.value(2).toDouble()});
                  });
        {
            std::vector<AccountMove> before;
            std::vector<AccountMove> after;
            for (const Old& line : old) before.push_back({line.perkiraan, line.debet, line.kredit});
            for (const JournalLine& line : lines) after.push_back({line.perkiraan, line.debet, line.kredit});
            requireControlAgreement(controlAccountsMoved(w, before, after), controlAccepted);
        }
        try {
            // The exact opposite moves of the posting rule, then the lines go.
            for (const Old& line : old)
                if (!moneyIsZero(line.debet) || !moneyIsZero(line.kredit))
                    apply_running_balance(w, line.perkiraan, -line.debet, -line.kredit);
            w.run(QStringLiteral("DELETE FROM djurnal WHERE nomor = ?"), {nomor});
            for (const JournalLine& line : lines) {
                QString name = line.deskripsi;
                if (name.isEmpty())
                    name = w.scalar(QStringLiteral("SELECT deskripsi FROM coa WHERE perkiraan = ?"), {line.perkiraan})
                               .toString();
                apply_running_balance(w, line.perkiraan, line.debet, line.kredit);
                w.run(QStringLiteral("INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, "
                                     "valid) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                      {nomor, isoDate(journal.tanggal), line.perkiraan, name, line.debet, line.kredit,
                       reconcile_mark::Open});
            }
        } catch (const StorageError&) {
            throw;
        } catch (const ValidationError&) {
            throw;  // a refusal says what happened itself (the month's numbers used up)
        } catch (const AppError& e) {
            throw RuleError(manualJournalFailureText() + QLatin1Char('\n') + e.text(), QStringLiteral("Pesan"));
        }
        recheckHandVatJournal(w, nomor, journal.tanggal, lines);
        vat.requireAgreed();
    });
}

}  // namespace bx
