#pragma once
// "PPN Masukan": a month's input VAT, every purchase and purchase return with
// VAT with its supplier's NPWP and the supplier's tax invoice, against the
// PPN Masukan account of the ledger (the account of the link role "pb", the
// one every purchase and purchase return posts its VAT to; debits less
// credits), with every difference named:
//
//   ledger = with invoice number + without invoice number - returns
//            + not booked + hand journals - settlements + unexplained
//
// - a purchase with VAT and no tax invoice number is listed apart (it cannot
//   be credited in Coretax until the supplier's invoice is known);
// - a purchase or return whose journal put other than its VAT on the account
//   (its VAT booked elsewhere, or changed by hand) is named with what is
//   missing (signed as it moves the ledger's figure);
// - a journal line on the account whose journal is no purchase's and no
//   purchase return's is a hand journal, named by number, date and remark;
// - except a credit on the account (the set-off against output VAT of the
//   monthly settlement) as far as the account's debit balance at the end of
//   the previous month reaches: it settles earlier months and is listed
//   apart, in date order (tax/vat_account, as "Rekonsiliasi PPN Keluaran");
// - what is left is the unexplained difference (a journal of a purchase of
//   another month dated in this one).
// Reads only. docs/ppn-masukan.md.
#include <QDate>
#include <QString>
#include <vector>

namespace bx {

class Database;

enum class InputVatKind {
    WithNumber,   // a purchase with VAT and its tax invoice number
    Return,       // a purchase return with VAT (its VAT taken off)
    NoNumber,     // a purchase with VAT without a tax invoice number
    NotBooked,    // a document whose VAT is not (all) on the account
    HandJournal,  // a journal line on the account without a purchase behind it
    Settlement,   // a credit settling the input VAT of an earlier month
};

struct InputVatLine {
    InputVatKind kind = InputVatKind::WithNumber;
    QString nomor;  // the purchase, the return or the journal
    QDate tanggal;
    QString pemasok;   // the supplier, or the journal's remark
    QString npwp;      // the supplier's NPWP as 16 digits (as typed when not 15/16 digits); empty: none
    QString noFaktur;  // the supplier's tax invoice
    QDate tglFaktur;
    double dpp = 0;  // returns negative
    double ppn = 0;  // as it moves the ledger's figure: returns and credits negative
};

struct InputVat {
    QDate from, to;
    QString perkiraan, deskripsi;  // the PPN Masukan account
    double balanceBefore = 0;      // the account's debit balance at the end of the previous month
    double ledger = 0;             // the month's debits less credits on the account
    double withNumber = 0;
    double noNumber = 0;
    double returns = 0;       // positive: what the returns took off
    double notBooked = 0;     // signed, as it moves the ledger's figure
    double handJournals = 0;  // signed
    double settlements = 0;   // positive: what the month settled of earlier months
    double unexplained = 0;
    std::vector<InputVatLine> lines;  // by kind in the order above, each by date and number

    // withNumber + noNumber - returns + notBooked + handJournals - settlements
    double explained() const;
    // The VAT of the purchases less the returns, as the documents carry it.
    double documents() const;
};

// The purchases with VAT dated `from` to `to` (both included), each
// WithNumber or NoNumber, then the purchase returns with VAT (Return, DPP and
// VAT negative), each by date and number: the documents as they stand.
std::vector<InputVatLine> inputVatDocuments(Database& db, const QDate& from, const QDate& to);

// The input VAT of `month` (1-12) of `year`. RuleError when the link role
// "pb" names no account.
InputVat inputVat(Database& db, int year, int month);

}  // namespace bx
