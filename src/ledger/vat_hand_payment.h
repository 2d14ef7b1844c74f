#pragma once
// What a journal no document made does to the VAT accounts, one rule read
// by every road that writes journal lines (the hand journal, its
// correction and re-entry, the Kas-Bank voucher, the Marivolta import).
//
// The journal is read by the net of its lines per account on PPN Keluaran,
// PPN Masukan and each VAT payable (a minus amount is the other side: a
// debit of -X is a credit of X), never by its date or its signs
// (readVatJournal). From the first month the program settles
// (vatProgramStart), a journal dated in it or later is:
//
// - a payment: VAT taken off PPN Keluaran or a payable against money alone
//   (a cash or bank account). The save asks which month it pays, in a
//   chooser (platform/agreement.h) listing each month that owes with what
//   it owes, has paid and still owes (an amended month's shortfall
//   included), the month before the journal's and its own, and "a month
//   before the first month of the program" (filed outside: kept as the
//   payment of the month before the first, moving no program month's
//   figure). Nothing typed in No. Ref. or Keterangan picks the month. The
//   billing code and NTPN are taken in the chooser where the clerk has
//   them. The chooser's key holds the figures it showed, so an answer given
//   while another workstation paid the month is asked again. Kept in
//   `ppn_bayar`, whichever month it was dated in.
// - a set-off or closing entry: PPN Keluaran (or a payable) against PPN
//   Masukan or a payable, money aside. Asked which month it closes,
//   proposing none: a month before the program's first is the shop's own
//   past, kept as closing the month before the first (`ppn_tutup_manual`);
//   a month of the program is refused naming "Setor PPN", however dated.
// - a payment with another line beside it (a bank fee): refused, naming how
//   to split it; a payment from an account that is no money: refused
//   naming the account.
// - input VAT put on PPN Masukan against money or a payable alone, with no
//   purchase behind it (the VAT of an import paid at customs on its PIB,
//   or another document the tax office credits): asked what it is in the
//   same chooser, the months it may be credited in (the journal's and the
//   three after it, as a purchase's "Masa Kredit") with the document's
//   number typed (required). Kept in `ppn_masukan_lain`: it counts in that
//   month's credited input VAT (tax/input_vat.h), its journal explained by
//   it. Not answered: refused naming what to do.
// - anything else that moves VAT on these accounts (input VAT taken off by
//   hand included): refused, naming the road that works (a correction
//   through its document).
//
// A journal dated before the program's first month (or in a book the
// program settles no month of yet) is the shop's own past. One that closes
// a month by hand (PPN Keluaran set off against PPN Masukan, moved to a
// payable or paid straight from money) is asked which month it closes and
// kept so (`ppn_tutup_manual`, what it paid straight from money a payment of
// that month too); one that pays a month is asked which and kept as its
// payment; in both the month before the journal's is proposed. Nothing else
// of the past is asked or kept. A correction or re-entry of a journal drops
// what was kept for it and is judged again (its month proposed first); one
// without lines keeps none.
#include "ledger/journal.h"

#include <QDate>
#include <QString>
#include <optional>
#include <vector>

namespace bx {

class Database;

// What a journal does to the VAT accounts, by the net of its lines.
enum class VatJournalEffect {
    None,              // nothing on the VAT accounts (or lines that net to nothing)
    Payment,           // VAT off PPN Keluaran or a payable against money alone
    PaymentWithOther,  // such a payment with another line beside it (a bank fee)
    PaidFromNotMoney,  // VAT off against an account that is no money
    InputVatOn,        // input VAT put on PPN Masukan against money or a payable alone
    SetOff,            // PPN Keluaran or a payable against PPN Masukan or a payable (a closing entry)
    Other              // any other move of VAT on these accounts
};
struct VatJournalReading {
    VatJournalEffect effect = VatJournalEffect::None;
    qint64 offSen = 0;      // VAT taken off PPN Keluaran and the payables (their net debits)
    qint64 outputSen = 0;   // of which off PPN Keluaran
    qint64 setOffSen = 0;   // PPN Masukan's net credit
    qint64 inputOnSen = 0;  // PPN Masukan's net debit
    qint64 movedSen = 0;    // the payables' net credits (PPN Keluaran moved to them)
    qint64 paidSen = 0;     // the money accounts' net credits
    QStringList money;      // the money accounts credited
    QStringList others;     // the other accounts with a net (neither VAT nor money)
    QStringList vat;        // the VAT accounts with a net
};
struct VatLedgerAccounts;
VatJournalReading readVatJournal(Database& db, const VatLedgerAccounts& vat, const std::vector<JournalLine>& lines);

// A journal kept as the payment of a month's VAT, or (`closing`) as the
// hand settlement of a month filed outside the program, or (`inputVat`) as
// the input VAT of another document credited in `month`.
struct VatHandPaymentAnswer {
    QDate month;                // the month it pays (first day)
    qint64 sen = 0;             // what it pays: its net debits on PPN Keluaran and the VAT payables (a
                                // closing entry: what it paid straight from money)
    QString perkiraan;          // the account paid from (its first money credit)
    QString kodeBilling, ntpn;  // as typed in the chooser
    bool closing = false;       // a closing entry of a month the program does not settle
    bool inputVat = false;      // input VAT of another document (`sen` its VAT, `month` its crediting month)
    QString noDokumen;          // that document's number (the PIB's), as typed
    VatJournalReading reading;
};

// The first month the program settles: the declared one, else the first
// month "Setor PPN" recorded; invalid for neither.
QDate vatProgramStart(Database& db);

// The check of a journal `nomor` (as the screen shows it) dated `day` with
// `lines`, inside its save's transaction under the lock, before it is
// posted: nullopt where nothing is kept for it (it may be saved as it is);
// what to keep where the clerk chose (platform/agreement.h: the chooser, or
// the refusal for a caller that cannot ask); RuleError where it may not be
// saved. `previous`: the month a correction's journal was kept for. `vat`:
// the VAT accounts (vatLedgerAccounts without cash), read once by the save.
// Nothing typed (No. Ref., Keterangan) is read: free text never picks the
// month.
std::optional<VatHandPaymentAnswer> checkHandVatJournal(Database& work, const VatLedgerAccounts& vat,
                                                        const QString& nomor, const QDate& day,
                                                        const std::vector<JournalLine>& lines,
                                                        const QDate& previous = {});

// Keeps the answer as the payment of its month (`ppn_bayar`, with its
// billing code and NTPN), a closing entry as closing its month
// (`ppn_tutup_manual`, and what it paid straight from money as a payment of
// it), or input VAT of another document with its
// number and crediting month (`ppn_masukan_lain`), in the save's
// transaction.
void keepHandVatPayment(Database& work, const QString& nomor, const QDate& day, const VatHandPaymentAnswer& paid);

// The month the journal `nomor` is kept for (a hand payment, its billing
// code and NTPN too, a closing entry of a month filed outside, or the
// crediting month of input VAT of another document), dropping
// that record (a correction or re-entry asks again); invalid for none.
// "Bayar PPN"'s own payments stay: its callers refuse such a journal first
// (vatRecordJournalCorrectionRefusal).
QDate dropHandVatPayment(Database& work, const QString& nomor);

// The journals that moved money off PPN Keluaran or a VAT payable after
// `month` (any day of it) ended and that no month counts: no document's nor
// the program's, kept as no month's payment nor hand closing, stored as no
// hand settlement (ledger/vat_account.h, vatSettlingJournals), crediting
// money (ledger/linking.h, isMoneyAccount: an advance or another asset the
// documents post to is no money). By date. What a month owes and has not paid is compared with
// them: the ledger shows it paid where the month does not.
QStringList vatUncountedPayments(Database& db, const QDate& month);

// The journals shaped as such a payment that credit no money (an advance,
// say: vat_periods.h, vatNotMoneyPaymentReasons), after `month` ended and
// counted by no month: they paid nothing, and "Setor PPN" stops at them.
// By date.
QStringList vatNotMoneyPayments(Database& db, const QDate& month);

}  // namespace bx
