#pragma once
// A sale's faktur state: one fact the export, the lists read from Coretax,
// the reconciliation, the VAT month and the reports read, worked out from
// the records that hold it (the number the sale carries, the export marks
// and the faktur each sent, the numbers Coretax cancelled or replaced, the
// sale's returns and those a faktur issued after a cancellation took off).
//
// - not yet sent: no export wrote it and it carries no number;
// - sent: an export's faktur or a number that stands;
// - replaced: its faktur was replaced in Coretax and the replacement's
//   number is not known yet (still sent);
// - cancelled in Coretax: to be sent again, for what its buyer kept;
// - no faktur needed: cancelled and every good came back.
//
// After a cancellation, the faktur issued again covers what was kept: the
// sale less every return saved by then (recorded with its mark,
// `ekspor_coretax_retur`). Such returns, and every return of a sale that is
// cancelled and not sent again, are not taken off output VAT: there is no
// faktur they return against, or the faktur already left them out.
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

namespace bx {

class Database;
struct PpnSale;

enum class FakturState {
    NotSent,
    Sent,
    Replaced,
    Cancelled,
    NotNeeded,
};

struct SaleFaktur {
    QString nomor;
    FakturState state = FakturState::NotSent;
    QString number;                  // the number that stands; else the one cancelled or replaced last
    bool afterCancellation = false;  // a faktur of it was cancelled: one issued since covers what was kept
    QSet<QString> netted;            // the returns (upper case) not taken off output VAT
    qint64 nettedPpnSen = 0;         // their VAT
    qint64 nettedTotalSen = 0;       // their goods at the sale's prices

    bool live() const { return state == FakturState::Sent || state == FakturState::Replaced; }
    bool offered() const { return state == FakturState::NotSent || state == FakturState::Cancelled; }
};

// The state of each of the sales `nomors`, by the sale's number in upper
// case; a sale not on file is not in it. Read by the sales' numbers, a part
// at a time.
QHash<QString, SaleFaktur> saleFakturStates(Database& db, const QStringList& nomors);

// Whether every good of the sale `nomor` came back: its returns reach the
// goods sold (its lines at the sale's prices; a sale without lines, its base).
bool saleReturnedWhole(Database& db, const QString& nomor);

// The sales `sales` (by their numbers in upper case) as a faktur issued now
// covers them: a sale whose faktur was cancelled once loses what every
// return of it took back, line by line by the value returned of each item
// (a line returned whole goes), its base and VAT by the returns'.
void takeReturnsOffCancelledSales(Database& db, QHash<QString, PpnSale>& sales);

// The returns each export's faktur took off its sale, recorded when the
// export marks the sales `nomors` (ekspor_coretax_retur): every return of a
// sale whose faktur was cancelled once. Inside the marks' transaction.
void recordReturnsTaken(Database& db, const QString& ekspor, const QStringList& nomors);

// The state as the export grid and its questions show it: "belum diekspor",
// "diekspor", "diganti", "dibatalkan di Coretax", "diretur seluruhnya".
QString fakturStateText(const SaleFaktur& faktur);
// With its number: "diekspor, No. Faktur Pajak 04002600000001300", "diganti
// (04002600000001204 tidak berlaku, nomor penggantinya belum diketahui)";
// "; faktur sebelumnya dibatalkan di Coretax" after a cancellation.
QString fakturStateLine(const SaleFaktur& faktur);

// A number void in Coretax (`batal_coretax`): cancelled or replaced.
inline const QString kVoidCancelled = QStringLiteral("batal");
inline const QString kVoidReplaced = QStringLiteral("ganti");

}  // namespace bx
