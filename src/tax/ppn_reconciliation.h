#pragma once
// The month's output VAT in the ledger against the tax invoices sent: the
// PPN Keluaran account's movement of a month (credits less debits on the
// account of the link role "pj", the one every sale and sales return posts
// its VAT to) set against the VAT of the month's sales exported to Coretax,
// less the VAT of its sales returns, with every difference named:
//
//   ledger = exported - returns + not exported + without identity
//            + hand journals - settlements + without faktur + unexplained
//
// - a sale with VAT no Coretax export has marked, whose buyer has an NPWP or
//   an NIK, is named (it still has to be sent), with the number of its
//   invoice Coretax cancelled when that is why it is not marked;
// - a sale with VAT to a buyer without NPWP (none, "-" or only zeros) and
//   without NIK is named with its base and VAT: the VAT return declares their
//   total without invoices;
// - a sale whose faktur was cancelled in Coretax and whose goods came back
//   (all, or in part before the faktur was issued again for what was kept):
//   the VAT no faktur carries, in the sale's month, and its returns, in
//   theirs, are named apart as without faktur (tax/ppn_faktur_state.h);
// - a journal line on the account whose journal is no sale's and no sales
//   return's is a hand journal, named by its number, date, remark and amount;
// - except a debit on the account (a set-off against input VAT, a payment of
//   VAT) as far as the VAT owed at the end of the previous month reaches: it
//   settles an earlier month's VAT and is listed apart, taken in date order
//   (a debit beyond what was owed is a hand journal);
// - what is left, when the lines above do not add up to the ledger's figure
//   (a sale's VAT posted elsewhere or changed in the journal by hand), is the
//   unexplained difference.
// Reads only. docs/ppn-export.md, "Rekonsiliasi PPN Keluaran".
#include <QDate>
#include <QMap>
#include <QString>
#include <vector>

namespace bx {

class Database;

enum class PpnReconKind {
    Exported,     // a sale with VAT an export marked
    Return,       // a sales return with VAT (its VAT taken off)
    NotExported,  // a sale with VAT not exported, its buyer identified
    NoIdentity,   // a sale with VAT to a buyer without NPWP or NIK
    HandJournal,  // a journal line on the account without a sale behind it
    Settlement,   // a debit settling the VAT of an earlier month
    // A sale's VAT its returns took back while its faktur stood cancelled in
    // Coretax: in the sale's month (positive) the part no faktur carries (its
    // goods all came back, or the faktur issued again covers what was kept),
    // in the return's month (negative) the return, which there is no faktur
    // to take off. Explained, not output VAT.
    WithoutFaktur,
};

struct PpnReconLine {
    PpnReconKind kind = PpnReconKind::Exported;
    QString nomor;  // the sale, the return or the journal
    QDate tanggal;
    QString keterangan;  // the buyer (and the sale of a return), or the journal's remark
    QString npwp;        // the buyer's NPWP as 16 digits, else its NIK (core/tax_numbers: partyTaxNumber)
    QString noFaktur;    // the sale's tax invoice number (a return: its sale's), empty while unknown
    QDate tglFaktur;     // that invoice's date, the sale's (invalid without a number)
    double dpp = 0;      // the base (sales and returns)
    double ppn = 0;      // as it moves the ledger's figure: returns and debits negative
};

struct PpnReconciliation {
    QDate from, to;
    QString perkiraan, deskripsi;  // the PPN Keluaran account
    double ledger = 0;             // the month's credits less debits on the account
    double exported = 0;
    double returns = 0;  // positive: what the returns took off
    double notExported = 0;
    double noIdentity = 0;
    double noIdentityDpp = 0;
    double handJournals = 0;          // signed
    double settlements = 0;           // positive: what the month settled of earlier months
    double withoutFaktur = 0;         // signed: the WithoutFaktur lines
    double unexplained = 0;           // ledger less what the lines explain
    std::vector<PpnReconLine> lines;  // by kind in the order above, each by date and number
    // The month's sales whose faktur issued again is not known while a return
    // line waits for the clerk's answer (SaleFaktur::unanswered): listed as
    // not exported whatever their buyer's numbers.
    QStringList unanswered;

    // exported - returns + notExported + noIdentity + handJournals - settlements + withoutFaktur
    double explained() const;
    // Whether anything stands between the ledger and the invoices sent: a sale
    // not exported, a sale without identity, a hand journal or an unexplained rest.
    bool differencesLeft() const;
};

// The reconciliation of `month` (1-12) of `year`. RuleError when the link
// role "pj" names no account.
PpnReconciliation reconcileOutputVat(Database& db, int year, int month);

// The output VAT of each month of `from`..`to` (first days, both included) as
// reconcileOutputVat gives it (exported - returns + without identity), in
// whole sen, by the month's first day, in one pass over the months' sales
// and returns with VAT; a month without any is not in it.
QMap<QDate, qint64> outputVatSenByMonth(Database& db, const QDate& from, const QDate& to);

}  // namespace bx
