#pragma once
// The open-item lists and the due-date reminders, one piece for both sides:
// the receivables (`piutang` with its lines `dtrpiutang`) and the payables
// (`hutang`, `dtrhutang`). A side's table, party columns and which amount is
// owed and which paid are data (`OpenItemTables`), never a second copy of the
// queries.
//
//   for (const ListedItem& i : listItemsByDate(db, OpenItemSide::Receivable, false, dari, sampai)) ...
//   deleteSettledItem(db, OpenItemSide::Payable, "PN1226AD0003");   // lines and item, one unit of work
//   for (const DueItem& d : dueItemsOn(db, OpenItemSide::Receivable, day)) ...
//   rescheduleItem(db, OpenItemSide::Receivable, "RN1226AD0001", day.addDays(7));
#include "receivables/open_items.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <vector>

namespace bx {

class Database;

// What differs between the two sides, as the lists and the reminder read it.
struct OpenItemTables {
    const char* items;      // piutang / hutang
    const char* lines;      // dtrpiutang / dtrhutang
    const char* partyCode;  // kode_pelanggan / kode_pemasok
    const char* partyName;  // nama_pelanggan / nama_pemasok
    const char* owed;       // debet / kredit: the amount owed, and the line amount
    const char* paid;       // kredit / debet: paid so far
};
const OpenItemTables& openItemTables(OpenItemSide side);

// One item of a list: open ("b") or settled ("l").
struct ListedItem {
    QString nomor;
    QString tanggal;  // as stored (ISO text), empty when NULL
    QString kode, nama, keterangan;
    double owed = 0;     // amount owed
    double paid = 0;     // paid so far
    double sisa = 0;     // rest
    QString jatuhTempo;  // as stored, empty when NULL
};

// The items of one state dated from `from` to `to`, both days included, in
// the order they were entered.
std::vector<ListedItem> listItemsByDate(Database& db, OpenItemSide side, bool settled, const QDate& from,
                                        const QDate& to);
// The list's total: the rests of the open list, the amounts owed of the
// settled list, summed in double.
double listTotal(const std::vector<ListedItem>& items, bool settled);
// An open item due on `today` or earlier (dates compared, not texts); an
// item without a readable due date is not.
bool isDue(const ListedItem& item, const QDate& today);

// A line of an item, and of the list of every item's lines.
struct ItemLine {
    qint64 id = 0;
    QString noRef, keterangan;
    double jumlah = 0;
};
// The lines of the item `nomor`, in the order they were written.
std::vector<ItemLine> itemLines(Database& db, OpenItemSide side, const QString& nomor);
// Up to `limit` lines of every item, in the order they were written, after
// the line `afterId` (0: from the first): the list of all lines read page by page.
std::vector<ItemLine> allItemLinesPage(Database& db, OpenItemSide side, qint64 afterId, int limit);
double linesTotal(const std::vector<ItemLine>& lines);
// Whether the side's table still holds any item.
bool anyItemLeft(Database& db, OpenItemSide side);

// Deletes the settled item `nomor` and its lines in one unit of work,
// without the save lock. An item gone meanwhile, or open again, is refused
// (RuleError) and nothing is deleted. Receipts, payments, journals, BG
// records and vouchers that name the item stay as they are. Returns the
// number of lines deleted.
int deleteSettledItem(Database& db, OpenItemSide side, const QString& nomor);

// An open item due on the reminder's day.
struct DueItem {
    QString tanggal;  // as stored
    QString nomor, nama, keterangan;
    double sisa = 0;
    double paid = 0;  // paid so far (the print's "Bayar")
    QString jatuhTempo;
};
// The open items due exactly on `day`, in the order they were entered.
std::vector<DueItem> dueItemsOn(Database& db, OpenItemSide side, const QDate& day);
double dueTotal(const std::vector<DueItem>& items);

// Moves the due date of the item `nomor` to `newDue`, in one unit of work
// without the save lock; no journal is written. An item that is gone, or a
// date that is no date, is refused with "Data Salah".
void rescheduleItem(Database& db, OpenItemSide side, const QString& nomor, const QDate& newDue);

}  // namespace bx
