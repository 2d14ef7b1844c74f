#pragma once
// The VAT months ("masa PPN") as filed: a month once settled is filed with the
// tax office, and nothing moves its figures without a word.
//
// A month is settled when "Setor PPN" recorded it (`ppn_setor`), or, before
// the program settled the VAT, when hand journals of the month after it set
// PPN Keluaran off against PPN Masukan or paid the VAT (the journals the VAT
// reconciliations take as settlements of the month before: a debit on PPN
// Keluaran, a credit on PPN Masukan, within what the account held at the
// month's end, ledger/vat_account.h) before any "Setor PPN" of it. One
// fact, whoever booked it.
//
// Every write that moves a month's VAT (a document with VAT dated or
// credited in it, an export mark, a cancellation, the starting surplus) asks
// requireVatMonthsAgreed first: a settled month among those it moves, or one
// whose surplus carried in it may move, stops the write until the clerk
// agrees (platform/agreement.h: the screens ask, "Tidak" by default).
//
// The months the program computes begin at the starting surplus's month
// (the settings "ppnlbmasa" and "ppnlbawal": the surplus, "lebih bayar", of
// the last return filed before them), or, without it, at the month of the
// first sale exported to Coretax, carrying nothing in.
#include <QDate>
#include <QString>
#include <QStringList>
#include <vector>

namespace bx {

class Database;

struct VatMonthSettlement {
    QDate month;               // its first day
    bool recorded = false;     // "Setor PPN" recorded it (`ppn_setor`)
    QStringList journals;      // the journals "Setor PPN" booked for it, in order
    QStringList handJournals;  // hand journals of the month after that settled it, by date
    // What the hand journals took off PPN Keluaran (its debits) and off PPN
    // Masukan (its credits), in sen.
    qint64 handOutputSen = 0;
    qint64 handSetOffSen = 0;
    bool settled() const { return recorded || !handJournals.isEmpty(); }
    bool byHand() const { return !recorded && !handJournals.isEmpty(); }
    // Its journals as a refusal names them: "Setor PPN"'s, else the hand ones.
    QStringList named() const { return recorded ? journals : handJournals; }
};

// Whether the month of `day` is settled, and by which journals.
VatMonthSettlement vatMonthSettlement(Database& db, const QDate& day);

// The first month of `from`..`last` (any day of each) not settled; invalid
// when every one is.
QDate firstUnsettledVatMonth(Database& db, const QDate& from, const QDate& last);

// Where the months the program computes begin, and what is carried into it.
struct VatCarryStart {
    QDate month;            // its first day; invalid: nothing exported yet and no starting surplus
    qint64 surplusSen = 0;  // the starting surplus carried into it
    bool stated = false;    // the shop stated it (the settings), not the first export
};
VatCarryStart vatCarryStart(Database& db);

// "MM/YYYY".
QString vatMonthText(const QDate& day);

// Stops a write that moves the VAT of the months of `days` (any day of each;
// duplicates and invalid dates passed over) unless the clerk agreed
// (AgreementNeeded, its question naming each month and its journals): a
// settled month among them, or, for one not settled, the first settled month
// after it from the months the program computes on (its surplus carried in
// follows). `what` names the write as the question's subject ("Pembelian
// PT1226KT0001", "Faktur Pajak pembelian ..."). `reads`, when given, says
// what the months will read instead of the general "BERUBAH" sentence.
// Reads only.
void requireVatMonthsAgreed(Database& db, const std::vector<QDate>& days, const QString& what,
                            const QString& reads = {});

}  // namespace bx
