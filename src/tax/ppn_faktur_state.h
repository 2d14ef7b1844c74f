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
// After a cancellation, the faktur issued again covers what was kept: each
// line less what its own returns saved by then took back (recorded with its
// mark, `ekspor_coretax_retur`; tax/sale_goods_kept.h), in the line's unit,
// at its price, whatever price a return credited. A number given to the
// sale that no faktur sent from here carries is recorded the same way
// (`faktur_nomor`, `faktur_nomor_retur`: recordNumberGiven). Such returns, and every return of a sale
// that is cancelled and not sent again, are not taken off output VAT: there
// is no faktur they return against, or the faktur already left them out.
//
// Each faktur an export sent is a record of what it carried
// (`faktur_coretax`, `faktur_coretax_barang`): Coretax's lists are compared
// with the faktur they name, never with the sale as first booked.
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

#include "sales/sale_export_mark.h"

namespace bx {

class Database;
struct PpnSale;
struct CoretaxInvoice;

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
    // What the faktur that carries the sale holds in the books' terms (its
    // base and VAT, in sen): the sale's own until a cancellation; after one,
    // the faktur sent since as its record holds it, or while none is sent,
    // what one issued now would carry (the goods kept; nothing when every
    // good came back).
    qint64 carriedDppSen = 0;
    qint64 carriedPpnSen = 0;
    // Cancelled, not sent again, with a return line stored before the
    // program kept its sale line that could be one of lines of different
    // figures (tax/sale_goods_kept.h, KeptGoods::unsure): what a faktur
    // issued now would carry is not known until the clerk answers ("Proses"
    // or "No. Faktur Pajak..." in "Export Faktur Pajak Keluaran"). The
    // returns (upper case) waiting; meanwhile the sale is carried at its own
    // figures less its returns' as booked, and its month is not final.
    QStringList unanswered;

    bool live() const { return state == FakturState::Sent || state == FakturState::Replaced; }
    bool offered() const { return state == FakturState::NotSent || state == FakturState::Cancelled; }
    bool known() const { return unanswered.isEmpty(); }
};

// The state of each of the sales `nomors`, by the sale's number in upper
// case; a sale not on file is not in it. Read by the sales' numbers, a part
// at a time.
QHash<QString, SaleFaktur> saleFakturStates(Database& db, const QStringList& nomors);
// What a list read from Coretax cancels of a sale while it gives the sale
// the number of its replacement: the numbers cancelled, and for a number no
// faktur sent from here is known to carry, the export whose faktur (its
// number not known) it was.
struct ListCancelling {
    QStringList numbers;
    QHash<QString, QString> exportOf;  // number -> ekspor
};
// The state of each sale `cancelling` names (by the sale's number in upper
// case) as the list leaves it once that is written, before anything is:
// what the replacement is judged against (after a cancellation, the goods
// kept).
QHash<QString, SaleFaktur> saleFakturStatesCancelling(Database& db, const QHash<QString, ListCancelling>& cancelling);

// Whether every good of the sale `nomor` came back: its returns took back
// every line's quantity (a sale without lines: their value reaches its base).
bool saleReturnedWhole(Database& db, const QString& nomor);

// The sales `sales` (by their numbers in upper case) as a faktur issued now
// covers them: a sale whose faktur was cancelled once keeps of each line what
// its own returns did not take back, in the line's unit (below one unit: the
// item's small unit at the line's price per small unit; a line returned whole
// goes), at its price and discount; its base in proportion, and its VAT the
// sale's in proportion to the base kept. A sale with a return line whose sale
// line is not known is named in `returnsUnlinked`.
void takeReturnsOffCancelledSales(Database& db, QHash<QString, PpnSale>& sales);

// What each of `invoices` (an export's, `ekspor` its kode) carried, recorded
// as written: inside the transaction that records the export in progress.
void recordFakturs(Database& db, const QString& ekspor, const std::vector<CoretaxInvoice>& invoices);
// The records of the export `ekspor`, taken back before it marked a sale
// (its marks and its stage "tandai" are one transaction): none is kept.
void dropExportFakturs(Database& db, const QString& ekspor);

// The returns each export's faktur took off its sale, recorded when the
// export marks the sales `nomors` (ekspor_coretax_retur): every return of a
// sale whose faktur was cancelled once. Inside the marks' transaction.
void recordReturnsTaken(Database& db, const QString& ekspor, const QStringList& nomors);

// A number given to the sale `nomor` after its faktur was cancelled in
// Coretax (typed, or read from a list with the VAT readings `listVatSen`),
// when no faktur sent from here carries it: a faktur made in Coretax's own
// form, recorded (`faktur_nomor`) as the goods kept at that moment, so the
// returns saved by then are covered as by the program's own re-issue
// (`faktur_nomor_retur`); a list whose VAT is the whole sale's and not the
// goods kept records the whole sale, its returns going against it; one
// whose VAT fits neither (agreed to, otherGoodsAgreed) records that VAT,
// the returns saved by then left out. A number recorded so keeps its first
// record. Refused (ValidationError)
// while a return's sale line is not known. Inside the caller's transaction.
void recordNumberGiven(Database& db, const QString& nomor, const QString& number,
                       const std::vector<qint64>& listVatSen = {});

// A list row giving a cancelled sale a number no faktur sent from here
// carries, whose VAT fits neither the whole sale nor the goods kept: a
// faktur made in Coretax's own form of other goods. It is asked about
// before the list writes anything ("sale,number,VAT sen" names the row);
// agreed, the number is recorded with the list's VAT (recordNumberGiven).
QString otherGoodsToken(const QString& nomor, const QString& number, qint64 vatSen);
bool otherGoodsAgreed(const QString& token);
// AgreementNeeded naming the rows (token, line shown) not agreed to yet.
void requireOtherGoodsAgreed(const std::vector<std::pair<QString, QString>>& rows);

// The state as the export grid and its questions show it: "belum diekspor",
// "diekspor", "diganti", "dibatalkan di Coretax", "diretur seluruhnya";
// "dibatalkan di Coretax, baris retur belum dijawab" while not known.
QString fakturStateText(const SaleFaktur& faktur);
// With its number: "diekspor, No. Faktur Pajak 04002600000001300", "diganti
// (04002600000001204 tidak berlaku, nomor penggantinya belum diketahui)";
// "; faktur sebelumnya dibatalkan di Coretax" after a cancellation.
QString fakturStateLine(const SaleFaktur& faktur);

// A number void in Coretax (`batal_coretax`): cancelled or replaced.
inline const QString kVoidCancelled = QStringLiteral("batal");
inline const QString kVoidReplaced = QStringLiteral("ganti");

}  // namespace bx
