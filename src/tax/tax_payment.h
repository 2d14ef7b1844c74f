#pragma once
// A tax paid to the state, the one piece every tax payment of the program
// books through (the VAT of a month, tax/vat_settlement.h; the small
// business's final income tax, tax/pph_final.h):
//
// - the references the tax office gives, typed with the payment and checked
//   by one rule: "Kode Billing" is the billing code the payment was made
//   under, 15 digits; "NTPN" is the state receipt number the bank or post
//   office printed for it, 16 characters, letters and digits. Spaces typed
//   inside either are dropped; NTPN is kept in capitals.
// - the payment's journal: debit the tax's account (a payable or an
//   expense), credit Kas or Bank, dated today, of the tax's own journal kind.
#include "ledger/journal.h"
#include "ledger/linking.h"

#include <QString>

namespace bx {

class Database;

struct TaxPaymentRefs {
    QString billingCode;  // "Kode Billing"
    QString ntpn;         // "NTPN"
};

// The references as they are stored: ValidationError naming the box
// ("Kode Billing" or "NTPN") for one that breaks the rule.
TaxPaymentRefs checkedTaxPaymentRefs(const TaxPaymentRefs& typed);

struct TaxPaymentJournal {
    QString kind;         // journal_kind
    QString noRef;        // the journal's reference
    QString remark;       // the journal's and the lines' remark
    LinkedAccount debit;  // the payable or expense paid
    LinkedAccount cash;   // Kas or Bank
    double amount = 0;
};

// Posts the payment's journal inside the caller's save (dated today). The
// amount must be above zero, whole sen.
PostedJournal postTaxPayment(Database& db, const TaxPaymentJournal& payment);

}  // namespace bx
