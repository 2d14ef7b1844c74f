#pragma once
// The stock card screen's services: one item's movements over a period in
// card order (date, time text, entry order) or in entry order, their totals,
// and the print "Laporan Keluar Masuk Barang" (`kmbarang`) of either.
//
// Totals are summed in double precision. Both views keep their rows in
// memory: no scratch table is written, so two workstations using the entry
// order at once never empty each other's rows.
#include "masterdata/stock_card.h"
#include "platform/report_blocks.h"

#include <QDate>
#include <QString>
#include <optional>
#include <vector>

namespace bx {

class Database;

enum class CardOrder { ByDate, ByEntry };

// What the card shows of its item when the item list opens it.
struct CardItemHead {
    QString kode;
    QString nama;
    QString nunit;
    double jumlahAwal = 0;  // at the last stock closing
    double stockNow = 0;    // warehouse plus shop window
    QString closedOn;       // the last stock closing as "DD-MMM-YYYY", empty when none
};
// Refuses an item that is gone.
CardItemHead cardItemHead(Database& db, const QString& kode);

struct CardDisplay {
    CardOrder order = CardOrder::ByDate;
    std::vector<StockCardRow> rows;
    std::optional<double> before;  // "Jml awal": none without rows
    double masuk = 0;
    double keluar = 0;
    qint64 firstId = 0;  // the smallest and largest entry number of the rows by date
    qint64 lastId = 0;
    double mutasi() const { return masuk - keluar; }
    // "Jml akhir": the last row's `sisa`.
    std::optional<double> after() const;
};

// The item's rows dated from `from` to `to`, both days included, in card order.
CardDisplay cardByDate(Database& db, const QString& kode, const QDate& from, const QDate& to);

// Every row of the item entered from `firstId` to `lastId`, in entry order,
// whatever its date.
CardDisplay cardByEntry(Database& db, const QString& kode, qint64 firstId, qint64 lastId);

// The item's rows dated from `from` to `to`, in entry order: the running
// `sisa` reads downwards as entered, also below a row entered with an
// earlier date.
CardDisplay cardByEntryInRange(Database& db, const QString& kode, const QDate& from, const QDate& to);

// "Jml awal" / "Jml akhir" as the screen shows them: "standard", or "-" for none.
QString cardQuantityText(const std::optional<double>& quantity);

// What the print names besides the rows.
struct CardPrintHead {
    QString kode;
    QString nama;
    QString nunit;
    QDate from;
    QDate to;
};

report::Layout kmbarang();
// The print of `shown` (the view in force) with the item's head.
report::DocumentPrint stockCardPrint(Database& db, const CardPrintHead& head, const CardDisplay& shown);

}  // namespace bx
