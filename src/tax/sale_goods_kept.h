#pragma once
// What a buyer kept of a sale after its returns: each sale line less what its
// own returns took back (the sale line each return line names), in that
// line's unit, at its price and discount. A faktur issued after a
// cancellation carries these goods; its VAT is the VAT of the goods it
// carries (the sale's in proportion to the base kept).
//
// A return line names its sale line (`drjual.id_dpenjualan`). One stored
// before the program kept that is read as the sale line it can only be: the
// sale's one line of the item, or the one line of the item at the return's
// price in the return's unit (of several at that price, the one sold in the
// return's unit). What a sale line records as returned is not read: it
// does not say which return line took it back. Where more than one
// could be meant, the clerk is asked (unlinkedReturnLines, linkReturnLine)
// and the answer kept; until then no faktur is issued on it.
//
// Quantities are counted in small units while the returns are taken off; a
// line kept is written in its own unit, never as a fraction of it: a line of
// 2 DUS of which 6 PCS came back is kept as 1 DUS and, beside it, 6 PCS at
// the line's price per PCS.
#include <QHash>
#include <QString>
#include <QStringList>
#include <vector>

namespace bx {

class Database;

// A line of the sale as the kept goods are worked out from it.
struct SoldLine {
    qint64 id = 0;        // dpenjualan.ID
    QString item;         // upper case
    double jumlah = 0;    // in its unit
    double factor = 1;    // small units per unit of the line
    qint64 totalSen = 0;  // at the sale's prices
    double harga = 0;     // per unit of the line, after discounts
};

// One line of a return: the item, the small units it took back, its price
// per the unit it came back in and that unit's small units; the sale line
// it names (0: not known).
struct ReturnedLine {
    qint64 id = 0;  // drjual.ID
    QString item;   // upper case
    double small = 0;
    double harga = 0;
    double factor = 1;
    qint64 saleLineId = 0;
};

// A return of the sale: its figures and its lines.
struct ReturnedGoods {
    QString nomor;
    qint64 totalSen = 0, ppnSen = 0;
    std::vector<ReturnedLine> lines;
};

// A piece of a sale line kept: the whole units of the line's own unit, or
// what is left below one of them in the item's small unit.
struct KeptPiece {
    size_t line = 0;      // index into the sale's lines
    double jumlah = 0;    // in the line's unit, or in the small unit (`small`)
    bool small = false;   // the item's small unit, at the line's price per small unit
    qint64 totalSen = 0;  // the goods kept at the sale's prices
};

// What a faktur issued now carries of the sale.
struct KeptGoods {
    std::vector<KeptPiece> pieces;  // in the order of the sale's lines
    qint64 baseSen = 0, ppnSen = 0;
    bool nothing = false;  // every good came back
    QStringList unlinked;  // the returns (upper case) with a line whose sale line is not known
    // Those of them whose lines not known could each be one of lines of
    // different figures (unit, or price after discount): the goods kept, and
    // so the base and VAT, wait for the clerk's answer.
    QStringList unsure;
};

// Links each return line that names no sale line to the one it can only be
// (above); the others stay 0.
void linkReturnedLines(const std::vector<SoldLine>& lines, std::vector<ReturnedGoods>& returns);

// The goods kept of a sale of `lines` (base `baseSen`, VAT `ppnSen`) after
// `returns` (each line linked). A return line whose sale line is not known
// is taken from the item's first lines and its return named in `unlinked`
// (and in `unsure` where the item's lines differ in unit or price: the
// figures then rest on that line, not only the faktur's lines).
KeptGoods keptGoods(const std::vector<SoldLine>& lines, qint64 baseSen, qint64 ppnSen,
                    const std::vector<ReturnedGoods>& returns);

// The lines of the sales `nomors` (by the sale's number in upper case), in entry order.
QHash<QString, std::vector<SoldLine>> readSoldLines(Database& db, const QStringList& nomors);
// Every return of the sales `nomors` (by the sale's number in upper case),
// in the order made, with its lines.
QHash<QString, std::vector<ReturnedGoods>> readReturnedGoods(Database& db, const QStringList& nomors);
// The same, each return line linked to its sale line where it can only be one.
QHash<QString, std::vector<ReturnedGoods>> readLinkedReturns(Database& db, const QStringList& nomors,
                                                             const QHash<QString, std::vector<SoldLine>>& sold);

// The item's small unit and the small units per unit `satuan` of each item:
// its big unit counts `konversi`, any other 1.
class UnitFactors {
public:
    UnitFactors(Database& db, const QStringList& codes);
    double of(const QString& item, const QString& satuan) const;
    QString smallUnit(const QString& item) const;

private:
    struct Units {
        QString nunit, bunit;
        double konversi = 1;
    };
    QHash<QString, Units> m_units;
};

// A return line of a sale whose sale line cannot be told from the records:
// the clerk names it.
struct UnlinkedReturnLine {
    qint64 id = 0;  // drjual.ID
    QString retur;  // the return's number
    QString sale;
    QString kode, nama, satuan;
    double jumlah = 0, harga = 0;
    struct Candidate {
        qint64 id = 0;  // dpenjualan.ID
        int baris = 0;  // its line number on the sale, from 1
        double jumlah = 0, harga = 0;
        QString satuan;
    };
    std::vector<Candidate> candidates;
};
// Those of the sales among `sales` whose faktur Coretax cancelled, in the
// order the return lines were stored.
std::vector<UnlinkedReturnLine> unlinkedReturnLines(Database& db, const QStringList& sales);
// "SR1226A0001 baris 1 (SUS-001 5 PCS x 11.600,00)".
QString unlinkedReturnLineText(const UnlinkedReturnLine& l);
// "baris 2 (24 PCS x 11.600,00)".
QString saleLineCandidateText(const UnlinkedReturnLine::Candidate& c);
// Keeps the clerk's answer: the return line `returnLineId` took back the
// sale line `saleLineId` (a line of the return's sale, of the same item).
// Refused (ValidationError, nothing written) otherwise, where the line
// named already another, and where the sale line cannot hold what every
// return line tied to it (stored, or read as the one it can be) takes back
// with this one.
void linkReturnLine(Database& db, qint64 returnLineId, qint64 saleLineId);

}  // namespace bx
