#pragma once
// A VAT account's month in the ledger, as the VAT reconciliations read it
// (PPN Keluaran against the sales, PPN Masukan against the purchases): its
// movement, the lines each document's journal put on it, and every other
// line, split into settlements of months and hand journals.
//
// Amounts are whole sen, signed toward the account's own side (credits less
// debits for an account that owes, PPN Keluaran; debits less credits for one
// that is owed, PPN Masukan). A line of a journal of the kinds "Setor PPN"
// books (the month's set-off and the payment, journal_kind::VatSettlement and
// VatPayment) is a settlement on either side, whatever the balance, and so is
// a journal a month's record keeps as settling it (vatSettlingJournals: a
// payment or a hand closing the clerk said was one at its save). Any other
// line (a correction against income, expense, stock or a party) is a hand
// journal of the month it falls in.
#include <QDate>
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <vector>

namespace bx {

class Database;

struct VatAccountLine {
    QString nomor;  // the journal
    QDate tanggal;
    QString keterangan;  // the journal's remark
    qint64 sen = 0;      // signed toward the account's side
    QString kode;        // the journal's kind
};

// How many periods after its document's own input VAT may still be credited:
// the VAT law credits it in the document's period or at the latest the third
// after it (a purchase's "Masa Kredit", the input VAT of an import kept from
// its journal).
inline constexpr int kVatCreditingMonthsLate = 3;

struct VatAccountMonth {
    qint64 movement = 0;                // the month's lines, toward the account's side
    QHash<QString, qint64> byDocument;  // the lines each explained document's journal put on it, by its number
    std::vector<VatAccountLine> hand, settlements;
};

// The accounts a VAT settlement moves: PPN Keluaran (link role "pj"), PPN
// Masukan ("pb"), the VAT payables (the settings "ppnutang" and "ppnutanglain", every account
// "Setor PPN" booked a payable to, every HUTANG account a journal kept as a
// hand closing moved VAT to; PPN Keluaran itself left out) and the
// accounts paid from, money (ledger/linking.h, moneyAccounts). Upper case.
struct VatLedgerAccounts {
    QString keluaran, masukan;
    QSet<QString> payables, cash;
};
// `withCash` false leaves `cash` empty (one query fewer, where no journal is
// looked at yet).
VatLedgerAccounts vatLedgerAccounts(Database& db, bool withCash = true);

// Why the chart's detail account `perkiraan` (its name `deskripsi`) may not
// hold a VAT payable (empty: it may). One rule for "Perkiraan Utang PPN
// Manual" and "Setor PPN"'s "Perkiraan Utang PPN": a detail account of the
// group HUTANG that no document of the program posts to (no linking role,
// no supplier's, customer's or item's account, no own bank), neither VAT
// account nor cash or bank. `outputVatAccepted`: PPN Keluaran itself may
// stand (where "Setor PPN" leaves the payable on it, its default).
QString vatPayableRefusal(Database& db, const QString& perkiraan, const QString& deskripsi,
                          bool outputVatAccepted = false);

// The same rule from the other side, for the saves that give a document its
// account (a supplier's payable, a linking role): why `perkiraan` (its name
// `deskripsi`) may not be one, being a VAT payable the shop declared or
// "Setor PPN" books to (empty: it may). In a new book Hutang Dagang is
// nobody's account until its first supplier, so the payable boxes cannot
// know it; the supplier's save can.
QString declaredVatPayableRefusal(Database& db, const QString& perkiraan, const QString& deskripsi);

// The journals among `nomors` kept as a month's VAT payment (`ppn_bayar`:
// "Bayar PPN"'s, and the hand journals whose save kept them so).
QSet<QString> keptVatPayments(Database& db, const QStringList& nomors);
// The journals among `nomors` a VAT month's record keeps as settling it: a
// payment kept (keptVatPayments), a hand closing kept (`ppn_tutup_manual`),
// or a hand settlement an earlier version stored (`ppn_setor.jurnal_manual`).
QSet<QString> vatSettlingJournals(Database& db, const QStringList& nomors);

// Whether a journal of kind `kode` is one "Setor PPN" booked.
bool isVatSettlementKind(const QString& kode);

// The side an account's balance stands on.
enum class VatSide { Credit, Debit };

// The lines of `perkiraan` dated `from`..`to`. `documentOf` is an SQL
// expression over the journal header `h` giving the number of the document
// that explains a journal (NULL for none), e.g.
// "CASE WHEN EXISTS (SELECT 1 FROM hrbeli r WHERE r.nomor = h.no_ref) THEN h.no_ref END".
VatAccountMonth readVatAccountMonth(Database& db, const QString& perkiraan, const QDate& from, const QDate& to,
                                    VatSide side, const QString& documentOf);

// The `documentOf` of PPN Keluaran: a sale's or a sales return's journal (its
// reference is the document), or the till's day journal (referenced "Import").
QString outputVatDocumentOf();
// The `documentOf` of PPN Masukan: a purchase's or a purchase return's journal.
QString inputVatDocumentOf();

}  // namespace bx
