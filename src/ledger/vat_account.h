#pragma once
// A VAT account's month in the ledger, as the VAT reconciliations read it
// (PPN Keluaran against the sales, PPN Masukan against the purchases): its
// movement, the lines each document's journal put on it, and every other
// line, split into settlements of earlier months and hand journals.
//
// Amounts are whole sen, signed toward the account's own side (credits less
// debits for an account that owes, PPN Keluaran; debits less credits for one
// that is owed, PPN Masukan). A line of a journal of the kinds "Setor PPN"
// books (the month's set-off and the payment, journal_kind::VatSettlement and
// VatPayment) is a settlement on either side, whatever the balance. A line against that side (a set-off, a payment,
// a refund) whose journal no document explains settles an earlier month as
// far as the balance at the end of the previous month reaches, taken in date
// order; beyond it, and any line on the account's own side, it is a hand
// journal.
#include <QDate>
#include <QHash>
#include <QString>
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

struct VatAccountMonth {
    // At the end of the previous month, toward the account's side; read only
    // where a line of the month needed it (one against the account's side
    // that no document explains), else 0.
    qint64 balanceBefore = 0;
    qint64 movement = 0;                // the month's lines, toward the account's side
    QHash<QString, qint64> byDocument;  // the lines each explained document's journal put on it, by its number
    std::vector<VatAccountLine> hand, settlements;
};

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
