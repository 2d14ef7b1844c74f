#pragma once
// The VAT months ("masa PPN") as filed: a month once settled is filed with the
// tax office, and nothing moves its figures without a word.
//
// A month is settled when "Setor PPN" recorded it (`ppn_setor`), or, before
// the program settled the VAT, when hand journals of the month after it set
// PPN Keluaran off against PPN Masukan, moved it to the VAT payable or paid
// it from cash or bank, by their shape (ledger/vat_account.h,
// vatJournalShape), before any "Setor PPN" of it. One fact, whoever booked
// it. A correction of either VAT account against any other account is a
// hand journal of its own month, never a settlement or a payment. Once the
// program recognised a hand settlement (at a "Setor PPN" or "Bayar PPN"), it
// stores it in `ppn_setor` (`jurnal_manual`) with its payments in
// `ppn_bayar`, and reads it from there.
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

// A payment of a month's VAT journalled by hand (a journal of the month after
// it paying PPN Keluaran or the VAT payable from cash or bank), not stored
// in `ppn_bayar`.
struct VatHandPayment {
    QString nomor;
    QDate tanggal;
    QString perkiraan;  // the cash or bank account paid from (the first)
    qint64 sen = 0;
};

// What the hand journals of the month after a month did to its VAT.
struct VatHandSettlement {
    QStringList journals;  // the journals that set off, moved or paid before "Setor PPN" recorded the month
    qint64 outputSen = 0;  // what they took off PPN Keluaran
    qint64 setOffSen = 0;  // what they took off PPN Masukan
    std::vector<VatHandPayment> payments;  // every hand payment of the month, by date
    qint64 paidSen() const;
};

// The hand settlements of the months `first`..`last` (first days) not
// stored yet, read at once from the journals of the months after them, by
// the month settled; a month without any is left out. A set-off journalled
// after "Setor PPN" first recorded the month is no hand settlement of it; a
// payment still is, unless `ppn_bayar` holds it.
std::vector<std::pair<QDate, VatHandSettlement>> vatHandSettlements(Database& db, const QDate& first,
                                                                    const QDate& last);

struct VatMonthSettlement {
    QDate month;               // its first day
    bool recorded = false;     // "Setor PPN" recorded it (`ppn_setor`, a journal or figures of its own)
    bool handStored = false;   // its hand settlement is stored (`ppn_setor.jurnal_manual`)
    QStringList journals;      // the journals "Setor PPN" booked for it, in order
    QStringList handJournals;  // the hand journals of the month after that settled it, by date
    // What the hand journals took off PPN Keluaran (its debits) and off PPN
    // Masukan (its credits), in sen; read from the journals while the hand
    // settlement is not stored.
    qint64 handOutputSen = 0;
    qint64 handSetOffSen = 0;
    // Payments journalled by hand, not in `ppn_bayar`.
    std::vector<VatHandPayment> handPayments;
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
// PT1226KT0001", "Faktur Pajak pembelian ..."). Reads only.
void requireVatMonthsAgreed(Database& db, const std::vector<QDate>& days, const QString& what);

}  // namespace bx
