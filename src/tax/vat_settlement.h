#pragma once
// "Setor PPN": a month's VAT settled from "Ringkasan PPN Bulanan"
// (tax/vat_month.h) and the payable paid.
//
// The settlement, for a month that has ended and whose sales with VAT are all
// exported to Coretax (VatMonth::isFinal), is one balanced journal of kind
// "ppn" (journal_kind::VatSettlement) dated today:
//   debit  PPN Keluaran  the month's output VAT
//   credit PPN Masukan   what is set off: the output VAT, at most the input
//                        VAT credited plus the surplus carried in
//   credit the payable   the rest, the month's "kurang bayar", in whole rupiah
//   the rounding account the sen below whole rupiah the result leaves
//                        (VatMonth::fraction: credited off a payable,
//                        debited off a surplus, which PPN Masukan then
//                        holds in whole rupiah)
// Each is its own line, also where the payable is PPN Keluaran itself (the
// default), so that the journal reads as the month's figures. A surplus stays
// on PPN Masukan, where the next month's settlement sets it off. Booked once
// per month: a month settled whose figures have not changed is refused with
// its journal named; a month whose figures changed since (a late return, an
// invoice credited) shows the difference, which "Setor PPN" books as a
// further journal of the same kind (the differences of each line).
//
// The payment: what the settlements left payable less what was paid, from
// Kas or Bank, through the tax payment piece (tax/tax_payment.h) with its
// billing code and NTPN, a journal of kind "ppnbyr".
//
// The payable and the Kas/Bank account are the settings "ppnutang" (empty:
// PPN Keluaran, link role "pj") and "ppnkas" (empty: link role "kas"),
// written when a settlement or a payment is booked with another account;
// the rounding account is the setting "ppnbulat" (no default: the shop
// names it, asked for where a month leaves sen to book), written when a
// settlement books sen to the account typed.
#include "ledger/journal.h"
#include "ledger/linking.h"
#include "tax/tax_payment.h"
#include "tax/vat_month.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace bx {

class Database;

struct VatSettlementAccounts {
    QString payable;   // "ppnutang"
    QString cash;      // "ppnkas"
    QString rounding;  // "ppnbulat"
};
// The settings, each empty when never chosen.
VatSettlementAccounts readVatSettlementAccounts(Database& db);

// One payment of a month: "Bayar PPN"'s with its billing code and NTPN, or
// one the shop journalled by hand (no references).
struct VatPayment {
    QString nomor;  // the journal
    QDate tanggal;
    double jumlah = 0;
    QString perkiraan;  // the cash or bank account paid from
    QString kodeBilling, ntpn;
    bool byHand = false;
    // "GL...: kode billing ..., NTPN ..." or "GL...: dibayar manual".
    QString text() const;
};

struct VatSettlement {
    VatMonth month;  // the month's figures now
    // What the month's figures ask the books to hold now.
    double setOff = 0;    // PPN Keluaran set off against PPN Masukan: output - payable - fraction
    double payable = 0;   // the month's payable ("kurang bayar"), whole rupiah
    double overpaid = 0;  // paid above the payable: moved to PPN Masukan as the month's surplus
    double fraction = 0;  // the sen below whole rupiah, to the rounding account (VatMonth::fraction)
    // What the settlements booked so far brought the books to: the figures
    // "Setor PPN" recorded last (a month settled by hand: its stored record,
    // else what its hand journals took off PPN Keluaran and PPN Masukan and
    // paid).
    QStringList journals;      // "Setor PPN"'s, in order; empty while it booked none
    QStringList handJournals;  // the hand journals that settled the month, by date
    bool recorded = false;     // "Setor PPN" recorded the month
    bool handStored = false;   // the hand settlement is stored
    double bookedOutput = 0, bookedSetOff = 0, bookedPayable = 0, bookedOverpaid = 0;
    double bookedCredited = 0, bookedCarriedIn = 0, bookedCarriedOut = 0;
    double bookedPaid = 0;  // what had been paid when it was booked last
    // The sen "Setor PPN" booked to the rounding account: output less set off
    // less payable as recorded (none by an earlier version, nor by hand).
    double bookedFraction = 0;
    bool bookedByHand = false;  // the last record is a hand settlement stored
    // The settlement before the last one recorded, where there is one (the
    // amendment booked last is shown against it).
    bool hasPrevious = false;
    double previousOutput = 0, previousCredited = 0, previousCarriedIn = 0;
    double previousSetOff = 0, previousPayable = 0;
    bool previousByHand = false;
    bool previousInSen = false;  // booked with sen by an earlier version
    QString lastJournal;         // the journal the last settlement booked ("" for none)
    // Whether the surplus carried in is known for the month (the starting
    // surplus stated, or an earlier month settled): a month settled by hand
    // is held to its figures then; before, to its output VAT alone (the
    // surplus the shop carried into it is not known to the program).
    bool carryKnown = false;
    // Figures recorded by "Setor PPN" or stored for a hand settlement.
    bool figuresRecorded() const { return recorded || handStored; }
    QString payableAccount;  // the account the settlement booked the payable to
    // The payments, kept whatever changes later.
    std::vector<VatPayment> paymentList;
    QStringList payments;     // their journals
    QStringList paymentRefs;  // each as VatPayment::text gives it
    double paid = 0;

    // The month's standing, one value (ledger/vat_periods.h): filed outside
    // the program (or settled by hand in a book that declared nothing), open,
    // amended since it was settled, settled with something left to pay, or
    // paid whole. "Setor PPN" and "Bayar PPN" read it.
    VatStanding standing() const;
    // What its settlement holds the month to (ledger/vat_periods.h): the
    // ledger's reading, a month settled by hand whose carry in is not known
    // held to its output VAT alone. What changedSinceSettled compares and
    // the differences below follow.
    VatHeldTo heldTo() const;
    // Every journal that settled the month, the hand ones first.
    QStringList allJournals() const { return handJournals + journals; }
    // A settled month whose figures changed since: the difference of each
    // (a month held to its output VAT alone: the output's, set off where
    // the month now leaves no payable, else payable).
    double outputDifference() const { return month.output - bookedOutput; }
    double setOffDifference() const;
    double payableDifference() const;
    double overpaidDifference() const;
    double fractionDifference() const;
    double carriedOutDifference() const { return month.carriedOut - bookedCarriedOut; }
    // Whether a figure the settlement holds the month to (heldTo) moved
    // since it was settled, once every sale of it is exported: recorded,
    // any that defines its result (output VAT, what was set off, the
    // payable, what was paid above it, the input VAT credited and the
    // surplus carried in and out); hand journals not stored, what they set
    // off and paid; a month settled by hand whose carry in is not known, its
    // output VAT; open or filed outside before the program's first month,
    // none. A month "Setor PPN" recorded reads Amended by it; one a book
    // that declared nothing settled by hand stays filed outside the program
    // and shows the change.
    bool changedSinceSettled() const;
    // What is still to pay: the payable booked less what was paid, in whole
    // rupiah (a rest below one rupiah, left by a month an earlier version
    // settled with sen, is no payment a billing code carries).
    double toPay() const;
    // Why "Setor PPN" would be refused now; empty when it would book.
    QString settleRefusal() const;
};

// A month changed after it was filed, as the accountant files the amendment
// ("pembetulan" of SPT Masa PPN): the figures as filed (as settled last; a
// hand settlement: its output, what it set off against input and carry
// together, and its payable), the figures now, the difference, what was paid
// on the return being amended, and the amendment's result: a payable to
// pay, or a surplus carried into the next month. What was paid on a return
// is what was paid while it stood: every payment until the settlement that
// amends it was booked (that settlement's `ppn_setor.dibayar`), every
// payment so far while the amendment is not booked; a payment made after
// the amendment was booked pays the amendment, not the return it amends.
// One place works it out; the summary and its sheet read it.
struct VatAmendmentFigures {
    double output = 0, credited = 0, carriedIn = 0;
    double result = 0;  // output - credited - carriedIn: above zero payable, below a surplus
};
struct VatAmendment {
    bool amended = false;  // settled, and a figure moved since
    // Settled again after a change ("Setor PPN" booked the difference): the
    // amendment booked last, kept for the accountant who files it after
    // paying. `filed` is the settlement before it, `now` the one it booked,
    // `paid` what had been paid when it was booked.
    bool booked = false;
    QString bookedWith;  // the journal that booked it ("" where it moved the surplus only)
    VatAmendmentFigures filed, now;
    double paid = 0;     // paid on the return being amended
    double payable = 0;  // the amendment's "kurang bayar": its payable less what was paid on it
    double toPay = 0;    // "kurang bayar" of the amendment: still to pay
    double surplus = 0;  // the month's "lebih bayar" after the amendment, carried on
    QDate carriedInto;   // the month it is carried into
    VatAmendmentFigures difference() const;
    // Whether there is an amendment to show: a month filed and moved since,
    // or one whose amendment is booked. A month never filed or not moved
    // shows none.
    bool shown() const { return amended || booked; }
};
VatAmendment vatAmendmentOf(const VatSettlement& s);

// One line "Setor PPN" books: the account, its name and the amount (debit
// positive, credit negative).
struct VatSettlementMove {
    QString perkiraan, deskripsi;
    double amount = 0;
};
// What "Setor PPN" books for the month now (`payableAccount` and
// `roundingAccount` typed or empty, as settleVatMonth takes them): the lines
// that move, PPN Keluaran, PPN Masukan, the payable and the rounding
// account, each by what the month asks less what is booked; none where only
// a surplus moved (recorded without a journal). Refused as settleVatMonth
// refuses an account. The question before it names them.
std::vector<VatSettlementMove> vatSettlementMoves(Database& db, const VatSettlement& s,
                                                  const QString& payableAccount = {},
                                                  const QString& roundingAccount = {});

// The account "Bayar PPN" pays from for `cashAccount` typed (empty: the
// setting "ppnkas", else link role "kas"); refused by name when it is no
// detail account of the chart or no money, saying why (ledger/linking.h,
// isMoneyAccount: any cash or bank account of the chart, listed in "Daftar
// Bank" or not).
LinkedAccount vatPaymentAccount(Database& db, const QString& cashAccount = {});

// The month's settlement state. RuleError as vatMonth.
VatSettlement vatSettlementOf(Database& db, int year, int month);

// The starting surplus: the surplus ("lebih bayar") of the last VAT return
// filed before the months the program computes, carried into `month` (any
// day of it). Both empty (`month` invalid): none, the months begin at the
// first Coretax export carrying nothing in. Under the right of "Setting
// Aplikasi"; refused for a negative amount or one without its month; a
// settled month it moves (the month itself or after) asks first
// (ledger/vat_periods.h). Written in one transaction.
// Grown into the declaration of the VAT past: `month` is the first month the
// program settles (every month before it filed outside the program, never
// settled, set off or paid here), refused unless it comes after every month
// hand journals set off and not after one "Setor PPN" recorded; `payables`
// (where given) the VAT payable accounts the shop kept by hand ("Perkiraan
// Utang PPN Manual": detail accounts of the group HUTANG, neither VAT account
// nor cash or bank),
// none given: kept as they stand.
void setVatStartingSurplus(Database& db, double surplus, const QDate& month,
                           const std::optional<QStringList>& payables = std::nullopt);

// "Setor PPN": books the month's settlement, or the difference when its
// figures changed after it (a surplus alone that moved is recorded without a
// journal: the ledger holds it on PPN Masukan), under the save lock; the
// figures are worked out before the lock and checked unchanged under it.
// `payableAccount` empty: the setting (or PPN Keluaran). `roundingAccount`
// (empty: the setting "ppnbulat") takes the sen below whole rupiah; asked
// for only where there are sen to book: refused while none is named, and
// for an account outside the profit-and-loss groups (PENDAPATAN, HPP,
// BIAYA: the sen are neither owed nor held), each naming the box
// "Perkiraan Pembulatan PPN". Refusals: a month
// not ended, not exported whole (how many sales and their VAT), filed
// outside the program or settled by hand (vatFiledOutsideRefusal), its past
// not declared or its output already taken off PPN Keluaran by another
// journal (vatSettlementPastRefusal, again under the lock), nothing to book,
// settled already without change. Two workstations book once.
PostedJournal settleVatMonth(Database& db, int year, int month, const QString& payableAccount = {},
                             const QString& roundingAccount = {});

// Why "Setor PPN" may not settle `s` (empty: it may): its own refusal, else
// what the books hold of its past (vatSettlementPastRefusal). The one check
// settleVatMonth makes before and under the lock, and the screen before it
// asks.
QString vatSettleRefusal(Database& db, const VatSettlement& s);

// "Bayar PPN": pays what the month's settlements left payable and is not paid
// yet, from `cashAccount` (empty: the setting, or link role "kas"; a cash or
// bank account only, ledger/linking.h), with the billing code and NTPN,
// under the save lock. Refused: filed outside the program or settled by
// hand (vatFiledOutsideRefusal), not settled, a difference not booked yet,
// nothing to pay (naming the payments).
PostedJournal payVatMonth(Database& db, int year, int month, const TaxPaymentRefs& refs,
                          const QString& cashAccount = {});

// ", pembulatan 0.33": the sen below whole rupiah a settlement books (or a
// difference of them) as the question and the status name them; empty for
// none.
QString vatRoundingText(double fraction);

// "MM/YYYY".
QString vatPeriodText(int year, int month);

}  // namespace bx
