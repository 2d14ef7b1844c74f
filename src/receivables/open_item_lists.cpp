/*
 * Builds each side's statements once from the column names in OpenItemTables, keeps them in two
 * function-local statics, and runs them through Database with bound values. The readers turn rows
 * into ListedItem, ItemLine and DueItem by column position, so each SELECT's column order must
 * follow the struct's field order. The delete and the reschedule first check the user's right,
 * then do their reads and writes inside one UnitOfWork whose commit is reached only after every
 * step passed.
 */
#include "receivables/open_item_lists.h"

#include "core/action_rights.h"
#include "core/database.h"
#include "core/document_checks.h"
#include "core/rights.h"
#include "core/unit_of_work.h"
#include "core/user_checks.h"
#include "platform/errors.h"
#include "platform/format.h"

#include <QSqlQuery>

namespace bx {

namespace {

// The statements of one side, formed once from the side's fixed names (no
// typed text is ever part of them; values are bound).
struct OpenItemListSql {
    QString list;      // state, first and last day
    QString lines;     // nomor
    QString allLines;  // after id, limit
    QString any;
    QString deleteItem;  // nomor, settled only
    QString deleteLines;
    QString due;         // day
    QString reschedule;  // new due date, nomor
    QString itemDate;    // nomor
};

// The arg placeholders are filled in order, and %1 is always the items or lines table. The owed
// and paid names come from the side: debet is owed and kredit is paid for receivables, and the two
// swap for payables. Either way, the list's column 5 is the amount owed and column 6 is the amount
// paid.
OpenItemListSql openItemListSql(const OpenItemTables& t) {
    const QString items = QString::fromLatin1(t.items), lines = QString::fromLatin1(t.lines);
    OpenItemListSql s;
    s.list = QStringLiteral(
                 "SELECT nomor, tanggal, %2, %3, keterangan, %4, %5, sisa, jatuh_tempo FROM %1 "
                 "WHERE Status = ? AND tanggal >= ? AND tanggal <= ? ORDER BY id")
                 .arg(items, QString::fromLatin1(t.partyCode), QString::fromLatin1(t.partyName),
                      QString::fromLatin1(t.owed), QString::fromLatin1(t.paid));
    s.lines = QStringLiteral("SELECT id, no_ref, keterangan, %2 FROM %1 WHERE nomor = ? ORDER BY id")
                  .arg(lines, QString::fromLatin1(t.owed));
    // Pages by id rather than by offset. The caller passes the last id it got, and the next page
    // starts just after it.
    s.allLines = QStringLiteral("SELECT id, no_ref, keterangan, %2 FROM %1 WHERE id > ? ORDER BY id LIMIT ?")
                     .arg(lines, QString::fromLatin1(t.owed));
    s.any = QStringLiteral("SELECT count(*) FROM %1").arg(items);
    // The Status = 'l' condition makes the delete itself refuse an item that is open again, so the
    // check and the delete are one statement.
    s.deleteItem = QStringLiteral("DELETE FROM %1 WHERE nomor = ? AND Status = 'l'").arg(items);
    s.deleteLines = QStringLiteral("DELETE FROM %1 WHERE nomor = ?").arg(lines);
    // Only open ("b") items whose stored due date equals the bound ISO day.
    s.due = QStringLiteral(
                "SELECT tanggal, nomor, %2, keterangan, sisa, %3, jatuh_tempo FROM %1 "
                "WHERE Status = 'b' AND jatuh_tempo = ? ORDER BY id")
                .arg(items, QString::fromLatin1(t.partyName), QString::fromLatin1(t.paid));
    s.reschedule = QStringLiteral("UPDATE %1 SET jatuh_tempo = ? WHERE nomor = ?").arg(items);
    s.itemDate = QStringLiteral("SELECT tanggal FROM %1 WHERE nomor = ?").arg(items);
    return s;
}

// Each side's statements are built on first use and kept for the life of the program. A
// function-local static is initialised once, even when two threads reach it first.
const OpenItemListSql& listSqlOf(OpenItemSide side) {
    static const OpenItemListSql receivable = openItemListSql(openItemTables(OpenItemSide::Receivable));
    static const OpenItemListSql payable = openItemListSql(openItemTables(OpenItemSide::Payable));
    return side == OpenItemSide::Receivable ? receivable : payable;
}

// Shared by itemLines and allItemLinesPage. Both statements select id, no_ref, keterangan and the
// owed column, in this order.
std::vector<ItemLine> readItemLines(Database& db, const QString& sql, const QVariantList& params) {
    std::vector<ItemLine> out;
    db.eachRow(sql, params, [&out](const QSqlQuery& q) {
        out.push_back({q.value(0).toLongLong(), q.value(1).toString(), q.value(2).toString(), q.value(3).toDouble()});
    });
    return out;
}

}  // namespace

const OpenItemTables& openItemTables(OpenItemSide side) {
    static const OpenItemTables receivable{"piutang",        "dtrpiutang", "kode_pelanggan",
                                           "nama_pelanggan", "debet",      "kredit"};
    static const OpenItemTables payable{"hutang", "dtrhutang", "kode_pemasok", "nama_pemasok", "kredit", "debet"};
    return side == OpenItemSide::Receivable ? receivable : payable;
}

std::vector<ListedItem> listItemsByDate(Database& db, OpenItemSide side, bool settled, const QDate& from,
                                        const QDate& to) {
    std::vector<ListedItem> out;
    // The settled flag picks the Status letter, "l" or "b". The days are bound as ISO text, and
    // ISO text compares in date order.
    db.eachRow(listSqlOf(side).list, {settled ? QStringLiteral("l") : QStringLiteral("b"), isoDate(from), isoDate(to)},
               [&out](const QSqlQuery& q) {
                   out.push_back({q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                                  q.value(3).toString(), q.value(4).toString(), q.value(5).toDouble(),
                                  q.value(6).toDouble(), q.value(7).toDouble(), q.value(8).toString()});
               });
    return out;
}

double listTotal(const std::vector<ListedItem>& items, bool settled) {
    double total = 0;
    // The settled list sums the amounts owed and the open list sums the rests. For example, open
    // rests of 300 and 200 give 500.
    for (const ListedItem& i : items) total += settled ? i.owed : i.sisa;
    return total;
}

bool isDue(const ListedItem& item, const QDate& today) {
    // Only the first ten characters, the ISO date, are parsed, so a stored time part is ignored.
    // An empty or unreadable text gives an invalid date, and the item is not due.
    const QDate due = fromIsoDate(item.jatuhTempo.left(10));
    return due.isValid() && due <= today;
}

std::vector<ItemLine> itemLines(Database& db, OpenItemSide side, const QString& nomor) {
    // Trimmed before binding, so stray spaces around the number still find the item.
    return readItemLines(db, listSqlOf(side).lines, {nomor.trimmed()});
}

std::vector<ItemLine> allItemLinesPage(Database& db, OpenItemSide side, qint64 afterId, int limit) {
    return readItemLines(db, listSqlOf(side).allLines, {afterId, limit});
}

double linesTotal(const std::vector<ItemLine>& lines) {
    double total = 0;
    for (const ItemLine& l : lines) total += l.jumlah;
    return total;
}

// Counts every row of the side's table, open or settled.
bool anyItemLeft(Database& db, OpenItemSide side) { return db.scalar(listSqlOf(side).any).toLongLong() > 0; }

int deleteSettledItem(Database& db, OpenItemSide side, const QString& nomor) {
    // The right is checked before the unit of work opens, so a refusal touches nothing.
    requireRight(db, side == OpenItemSide::Receivable ? Action::DeleteSettledReceivable : Action::DeleteSettledPayable);
    const QString wanted = nomor.trimmed();
    const OpenItemListSql& sql = listSqlOf(side);
    UnitOfWork work(db);
    // An empty number is refused without running the delete. Exactly one item row must go; zero
    // means it is gone or still open. The lines are deleted only after the item's delete
    // succeeded.
    if (wanted.isEmpty() || db.execAffected(sql.deleteItem, {wanted}) != 1)
        throw RuleError(
            QStringLiteral("Transaksi %1 sudah tidak ada atau belum lunas, tidak ada yang dihapus !").arg(wanted));
    // Any count of lines is accepted, including none, and that count is returned.
    const int lines = db.execAffected(sql.deleteLines, {wanted});
    work.commit();
    return lines;
}

std::vector<DueItem> dueItemsOn(Database& db, OpenItemSide side, const QDate& day) {
    std::vector<DueItem> out;
    db.eachRow(listSqlOf(side).due, {isoDate(day)}, [&out](const QSqlQuery& q) {
        out.push_back({q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString(),
                       q.value(4).toDouble(), q.value(5).toDouble(), q.value(6).toString()});
    });
    return out;
}

double dueTotal(const std::vector<DueItem>& items) {
    double total = 0;
    for (const DueItem& i : items) total += i.sisa;
    return total;
}

void rescheduleItem(Database& db, OpenItemSide side, const QString& nomor, const QDate& newDue) {
    requireRight(db, side == OpenItemSide::Receivable ? Action::RescheduleReceivable : Action::ReschedulePayable);
    const QString wanted = nomor.trimmed();
    // Checked before the unit of work opens.
    if (!newDue.isValid() || wanted.isEmpty()) throw ValidationError(QStringLiteral("Data Salah"), QString());
    UnitOfWork work(db);
    const QVariantList item = db.firstRow(listSqlOf(side).itemDate, {wanted});
    // The item's date is read inside the same unit of work as the update.
    if (item.isEmpty()) throw RuleError(QStringLiteral("Data Salah"), QString());
    // A due date never comes before the item's own date.
    if (const QDate date = fromIsoDate(item.value(0).toString().left(10)); date.isValid())
        checkDocumentDates(date, newDue, true);
    // Exactly one row must change; any other count refuses the move before the commit.
    if (db.execAffected(listSqlOf(side).reschedule, {isoDate(newDue), wanted}) != 1)
        throw RuleError(QStringLiteral("Data Salah"), QString());
    work.commit();
}

}  // namespace bx
