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
//   credit the payable   the rest, the month's "kurang bayar"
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
// written when a settlement or a payment is booked with another account.
#include "ledger/journal.h"
#include "tax/tax_payment.h"
#include "tax/vat_month.h"

#include <QString>
#include <QStringList>

namespace bx {

class Database;

struct VatSettlementAccounts {
    QString payable;  // "ppnutang"
    QString cash;     // "ppnkas"
};
// The settings, each empty when never chosen.
VatSettlementAccounts readVatSettlementAccounts(Database& db);

struct VatSettlement {
    VatMonth month;  // the month's figures now
    // What the month's figures ask the books to hold now.
    double setOff = 0;   // PPN Keluaran set off against PPN Masukan
    double payable = 0;  // the month's payable ("kurang bayar")
    // What the settlements booked so far brought the books to.
    QStringList journals;  // in order; empty while not settled
    double bookedOutput = 0, bookedSetOff = 0, bookedPayable = 0;
    QString payableAccount;  // the account the settlement booked the payable to
    // The payments.
    QStringList payments;
    double paid = 0;

    bool settled() const { return !journals.isEmpty(); }
    // A settled month whose figures changed since: the difference to book.
    double outputDifference() const { return month.output - bookedOutput; }
    double payableDifference() const { return payable - bookedPayable; }
    bool changedSinceSettled() const;
    // What is still to pay: the payable booked less what was paid.
    double toPay() const;
    // Why "Setor PPN" would be refused now; empty when it would book.
    QString settleRefusal() const;
};

// The month's settlement state. RuleError as vatMonth.
VatSettlement vatSettlementOf(Database& db, int year, int month);

// "Setor PPN": books the month's settlement, or the difference when its
// figures changed after it, under the save lock. `payableAccount` empty:
// the setting (or PPN Keluaran). Refusals: a month not ended, not exported
// whole (how many sales and their VAT), nothing to book, settled already
// without change. Two workstations book once.
PostedJournal settleVatMonth(Database& db, int year, int month, const QString& payableAccount = {});

// "Bayar PPN": pays what the month's settlements left payable and is not paid
// yet, from `cashAccount` (empty: the setting, or link role "kas"), with the
// billing code and NTPN, under the save lock. Refused: not settled, a
// difference not booked yet, nothing to pay (naming the payments).
PostedJournal payVatMonth(Database& db, int year, int month, const TaxPaymentRefs& refs,
                          const QString& cashAccount = {});

// "MM/YYYY".
QString vatPeriodText(int year, int month);

}  // namespace bx
