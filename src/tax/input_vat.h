#pragma once
// "PPN Masukan": a month's input VAT, every purchase and purchase return with
// VAT with its supplier's NPWP and the supplier's tax invoice, against the
// PPN Masukan account of the ledger (the account of the link role "pb", the
// one every purchase and purchase return posts its VAT to; debits less
// credits), with every difference named.
//
// A purchase's VAT is credited in its crediting month ("Masa Kredit",
// purchases/supplier_tax_invoice.h: the invoice's month or one of the three
// after it; an adjustment's own month), whatever month it was booked in. A
// purchase return's VAT is taken off in the month the return is made, as far
// as its purchase was credited by then:
//
// - its purchase credited in that month or an earlier one, or a purchase the
//   books do not know (a return typed freely whose number no purchase of its
//   supplier carries, or without a number): off the credited input VAT;
// - its purchase not credited yet (no number, or credited in a later month):
//   off that purchase's uncredited VAT, never off the credited; the purchase
//   is then credited for its VAT less the VAT of those returns, in its
//   crediting month (they are listed there, made in an earlier month).
//
//   credited   = with invoice number (by crediting month)
//              - returns made before the crediting month - returns
//   uncredited = without invoice number - returns of uncredited purchases
//   ledger     = credited + uncredited
//              - credited here, booked in another month (a purchase's VAT,
//                less the returns made before its crediting month)
//              + booked here, credited in another month
//              + not booked + hand journals - settlements + unexplained
//
// - a purchase with VAT and no tax invoice number is listed apart in the
//   month it is dated (it cannot be credited in Coretax until the supplier's
//   invoice is known);
// - a purchase credited in the month but booked in another, and one booked
//   in the month but credited in another, are named with the other month:
//   the ledger holds their VAT in the month they are booked;
// - a purchase or return whose journal put other than its VAT on the account
//   (its VAT booked elsewhere, or changed by hand) is named with what is
//   missing (signed as it moves the ledger's figure);
// - a journal line on the account whose journal is no purchase's and no
//   purchase return's is a hand journal, named by number, date and remark;
// - except a credit of a journal that settles a month ("Setor PPN"'s, or one
//   a month's record keeps as settling it: a hand closing or payment the
//   clerk said was one at its save): it is listed apart, in date order
//   (ledger/vat_account, as "Rekonsiliasi PPN Keluaran"); a correction
//   against any other account stays a hand journal;
// - what is left is the unexplained difference (a journal of a purchase of
//   another month dated in this one);
// - last, apart from every sum, the purchases of the month whose crediting
//   month the clerk is asked to confirm (creditingMonthsToConfirm).
// Reads only. docs/ppn-masukan.md.
#include "purchases/supplier_tax_invoice.h"

#include <QDate>
#include <QMap>
#include <QString>
#include <vector>

namespace bx {

class Database;

enum class InputVatKind {
    WithNumber,             // a purchase with VAT and its tax invoice number, credited in the month
    Return,                 // a purchase return with VAT made in the month (its VAT taken off)
    NoNumber,               // a purchase with VAT of the month without a tax invoice number
    NotBooked,              // a document whose VAT is not (all) on the account
    HandJournal,            // a journal line on the account without a purchase behind it
    Settlement,             // a credit settling the input VAT of an earlier month
    CreditedElsewhere,      // a purchase of the month whose VAT is credited in another month
    BookedElsewhere,        // a purchase credited in the month, booked in another (its VAT negative),
                            // or a return made before that month (its VAT positive)
    ReturnUncredited,       // a purchase return of the month whose purchase is not credited yet
                            // (taken off the uncredited VAT)
    ReturnBeforeCrediting,  // a return made before the month its purchase is credited in (taken
                            // off that purchase's credit here)
    MonthToConfirm,         // a purchase whose crediting month migration 0072 listed for the clerk
                            // (not summed)
};

struct InputVatLine {
    InputVatKind kind = InputVatKind::WithNumber;
    QString nomor;  // the purchase, the return or the journal
    QDate tanggal;
    QString pemasok;   // the supplier, or the journal's remark
    QString npwp;      // the supplier's NPWP as 16 digits (as typed when not 15/16 digits); empty: none
    QString noFaktur;  // the supplier's tax invoice
    QDate tglFaktur;
    QDate masaKredit;            // a purchase's crediting month (its first day), a return's purchase's; invalid: none
    double dpp = 0;              // returns negative
    double ppn = 0;              // as it moves the ledger's figure: returns and credits negative
    bool otherDocument = false;  // input VAT of another document (an import's PIB) kept from its journal
                                 // (`ppn_masukan_lain`): `nomor` the journal, `noFaktur` the document
};

struct InputVat {
    QDate from, to;
    QString perkiraan, deskripsi;  // the PPN Masukan account
    double ledger = 0;             // the month's debits less credits on the account
    double withNumber = 0;
    double noNumber = 0;
    double returns = 0;                 // positive: what the returns took off the credited VAT
    double returnsUncredited = 0;       // positive: what returns took off the uncredited VAT
    double returnsBeforeCrediting = 0;  // positive: returns of earlier months taken off this month's credit
    double creditedElsewhere = 0;       // positive: booked in the month, credited in another
    double bookedElsewhere = 0;         // positive: credited in the month, booked in another (returns made before
                                        // their purchase's crediting month taken off)
    double notBooked = 0;               // signed, as it moves the ledger's figure
    double handJournals = 0;            // signed
    double settlements = 0;             // positive: what the month settled of earlier months
    double unexplained = 0;
    std::vector<InputVatLine> lines;  // by kind in the order above, each by date and number

    // credited() + uncredited() - bookedElsewhere + creditedElsewhere
    // + notBooked + handJournals - settlements
    double explained() const;
    // The input VAT credited in the month: withNumber - returnsBeforeCrediting - returns.
    double credited() const;
    // The input VAT not creditable yet: noNumber - returnsUncredited.
    double uncredited() const;
    // The VAT of the purchases less the returns, as the documents carry it:
    // credited() + uncredited().
    double documents() const;
};

// The documents of the input VAT of the months `from` to `to` (both
// included; whole months), each kind by date and number: the purchases with
// VAT and a tax invoice number credited in them (WithNumber, whatever their
// date), the purchase returns with VAT dated in them taken off the credited
// VAT (Return), those dated in them taken off the uncredited VAT
// (ReturnUncredited), those dated before and taken off the credit of their
// purchase credited in them (ReturnBeforeCrediting), the purchases dated in
// them without a number (NoNumber), and the purchases with a number dated in
// them but credited in another month (CreditedElsewhere; not credited here).
// Returns carry DPP and VAT negative and their purchase's crediting month. A
// WithNumber dated outside the months was booked in another; a
// ReturnBeforeCrediting always was.
// The input VAT credited in each month of `from`..`to` (any days of the
// first and last), in sen, by the month's first day: what
// creditedInputVatSen gives of each month's documents, summed by the
// database (the purchases by their crediting month; the returns one by one).
QMap<QDate, qint64> creditedInputVatSenByMonth(Database& db, const QDate& from, const QDate& to);

std::vector<InputVatLine> inputVatDocuments(Database& db, const QDate& from, const QDate& to);

// The input VAT on PPN Masukan before `day`'s month that is credited in it or
// later, in sen: the purchases with a number booked before it, and the input
// VAT of other documents kept from their journals (an import's PIB) dated
// before it, whose crediting month is that month or a later one. What PPN
// Masukan holds then less this is what was credited already.
qint64 inputVatCreditedFromSen(Database& db, const QDate& day);

// The input VAT credited in the months of the documents `docs` (as
// inputVatDocuments gives them): WithNumber less the returns taken off it
// (Return, ReturnBeforeCrediting), in whole sen.
qint64 creditedInputVatSen(const std::vector<InputVatLine>& docs);
// The input VAT not creditable yet of the documents `docs`: NoNumber less
// ReturnUncredited, in whole sen.
qint64 uncreditedInputVatSen(const std::vector<InputVatLine>& docs);

// The purchases whose crediting month migration 0072 listed for the clerk to
// confirm (the first text of migration 0057 may have moved it off its
// invoice's month), those whose month found or invoice's month is one of
// `from`..`to` (any days of the first and last), by date and number, as
// MonthToConfirm lines: `masaKredit` the month they are credited in now,
// `pemasok` saying what happened and what to do.
std::vector<InputVatLine> creditingMonthsToConfirm(Database& db, const QDate& from, const QDate& to);

// The input VAT of `month` (1-12) of `year`. RuleError when the link role
// "pb" names no account.
InputVat inputVat(Database& db, int year, int month);

}  // namespace bx
