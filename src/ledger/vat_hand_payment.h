#pragma once
// A hand journal on the VAT accounts says what it is at its save.
//
// From the first month the program settles on (the declared first month,
// else the first month "Setor PPN" recorded), a journal no document made
// that debits PPN Keluaran or a VAT payable after a month of the program
// ended is one of two things, and the save asks which:
//
// - the payment of a month's VAT from an account of the chart money is paid
//   from (every debit on PPN Keluaran or a VAT payable, every credit on
//   another account that is no account the program's documents post to,
//   the cash and the own banks aside): asked once, "Tidak" by default,
//   proposing the month (one "MM/YYYY" named in its reference or remark
//   that the program settles, else the oldest such month not paid whole,
//   else the month before its own). "Ya" keeps it as that month's payment
//   (`ppn_bayar`, without billing code or NTPN): whichever month it was
//   dated in, it pays the month chosen. "Tidak" refuses it naming the
//   roads that work.
// - anything else, which is refused where it would take VAT off after a
//   month ended: off PPN Keluaran while a month of the program that ended
//   before it is not settled yet (its output is "Setor PPN"'s to set off),
//   off a VAT payable (which holds only settled months' VAT) at any time.
//
// A correction or re-entry of such a journal drops its kept payment and is
// asked again (its month proposed first); one without lines is a deleted
// journal and keeps none.
#include "ledger/journal.h"

#include <QDate>
#include <QString>
#include <optional>
#include <vector>

namespace bx {

class Database;

// A journal kept as the payment of a month's VAT.
struct VatHandPaymentAnswer {
    QDate month;        // the month it pays (first day)
    qint64 sen = 0;     // what it pays: its debits on PPN Keluaran and the VAT payables
    QString perkiraan;  // the account paid from (its first credit)
};

// The first month the program settles: the declared one, else the first
// month "Setor PPN" recorded; invalid for neither.
QDate vatProgramStart(Database& db);

// The check of a hand journal `nomor` (as the screen shows it) dated `day`
// with `lines`, inside its save's transaction under the lock, before it is
// posted: nullopt where it is no VAT payment (and may be saved as it is);
// the month it pays where the clerk agreed (platform/agreement.h: the
// question, or the refusal for a caller that cannot ask); RuleError where
// it may not be saved. `previous`: the month a correction's journal paid.
// `vat`: the VAT accounts (vatLedgerAccounts without cash), read once by
// the save.
struct VatLedgerAccounts;
std::optional<VatHandPaymentAnswer> checkHandVatJournal(Database& work, const VatLedgerAccounts& vat,
                                                        const QString& nomor, const QDate& day, const QString& noRef,
                                                        const QString& keterangan,
                                                        const std::vector<JournalLine>& lines,
                                                        const QDate& previous = {});

// Keeps the answer as the payment of its month (`ppn_bayar`), in the save's
// transaction.
void keepHandVatPayment(Database& work, const QString& nomor, const QDate& day, const VatHandPaymentAnswer& paid);

// The month the journal `nomor` is kept as a hand payment of, dropping that
// record with whatever references it holds (a correction or re-entry asks
// again); invalid for none. Its callers refuse a journal "Bayar PPN" booked
// first (vatRecordJournalCorrectionRefusal).
QDate dropHandVatPayment(Database& work, const QString& nomor);

// The journals that moved money off PPN Keluaran or a VAT payable after
// `month` (any day of it) ended and that no month counts: no document's nor
// the program's, kept as no month's payment, read as no hand settlement or
// payment by their shape, crediting money (ledger/linking.h,
// isMoneyAccount: an advance or another asset the documents post to is no
// money). By date. What a month owes and has not paid is compared with
// them: the ledger shows it paid where the month does not.
QStringList vatUncountedPayments(Database& db, const QDate& month);

}  // namespace bx
