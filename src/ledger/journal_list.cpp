/*
 * Reads journal headers and lines for the journal list and decides what the list may do with a
 * shown journal. Every header query shares one column list and goes through readRows, so each row
 * is built the same way. journalLines sums the lines while it reads them, and showJournal joins a
 * header with those lines and totals. journalPermission reads nothing and works only from the
 * totals and status it is given.
 */
#include "ledger/journal_list.h"

#include "core/database.h"
#include "ledger/account_list.h"
#include "ledger/balances.h"
#include "platform/format.h"

namespace bx {
namespace {

// The trailing space lets each caller append its WHERE clause directly, and the column order here
// is the index order readRows reads by.
const QString kJournalColumns = QStringLiteral("SELECT nomor, tanggal, no_ref, keterangan, status, kode FROM hjurnal ");

std::vector<JournalListRow> readRows(Database& db, const QString& sql, const QVariantList& params) {
    std::vector<JournalListRow> rows;
    db.eachRow(sql, params, [&](const QSqlQuery& q) {
        // The date column is read as text and turned into a QDate by fromIsoDate.
        rows.push_back({q.value(0).toString(), fromIsoDate(q.value(1).toString()), q.value(2).toString(),
                        q.value(3).toString(), q.value(4).toString(), q.value(5).toString()});
    });
    return rows;
}

}  // namespace

std::vector<JournalListRow> journalsOfMonth(Database& db, int month, int year, const QString& kode) {
    const QDate first(year, month, 1);
    // The upper bound is exclusive (tanggal < ?), so every day of the month up to its last is
    // inside and nothing of the next month is.
    const QVariantList range{isoDate(first), isoDate(dayAfterMonth(month, year))};
    if (kode.isEmpty())
        return readRows(db, kJournalColumns + QStringLiteral("WHERE tanggal >= ? AND tanggal < ? ORDER BY nomor"),
                        range);
    return readRows(db,
                    kJournalColumns + QStringLiteral("WHERE tanggal >= ? AND tanggal < ? AND kode = ? ORDER BY nomor"),
                    {range[0], range[1], kode});
}

std::vector<JournalListRow> searchJournals(Database& db, const QString& text) {
    // Lower case on both sides, so the remark (plain text on PostgreSQL) is
    // found without regard to case as the number is.
    const QString pattern = containsPattern(text.trimmed().toLower());
    return readRows(
        db,
        kJournalColumns + QStringLiteral("WHERE lower(nomor) LIKE ? ESCAPE '\\' OR lower(keterangan) LIKE ? "
                                         "ESCAPE '\\' ORDER BY tanggal, nomor"),
        {pattern, pattern});
}

JournalLinesView journalLines(Database& db, const QString& nomor) {
    JournalLinesView view;
    db.eachRow(QStringLiteral("SELECT perkiraan, deskripsi, debet, kredit FROM djurnal WHERE nomor = ? ORDER BY id"),
               {nomor}, [&](const QSqlQuery& q) {
                   JournalLinesView::Line line{q.value(0).toString(), q.value(1).toString(), q.value(2).toDouble(),
                                               q.value(3).toDouble()};
                   view.debit += line.debet;
                   view.credit += line.kredit;
                   view.lines.push_back(line);
               });
    return view;
}

std::optional<JournalShown> showJournal(Database& db, const QString& nomor) {
    std::vector<JournalListRow> header = readRows(db, kJournalColumns + QStringLiteral("WHERE nomor = ?"), {nomor});
    if (header.empty()) return std::nullopt;
    JournalShown shown;
    // The lines are looked up by the number as the header stores it, not as passed in; assigning
    // to the base part fills the lines and both totals.
    static_cast<JournalLinesView&>(shown) = journalLines(db, header.front().nomor);
    shown.header = header.front();
    return shown;
}

JournalPermission journalPermission(double debit, double credit, const QString& status) {
    JournalPermission p;
    // Comparing the formatted text rather than the doubles means sums that differ only by
    // floating-point noise below the shown precision count as balanced.
    if (formatStandard(debit) != formatStandard(credit)) {
        p.canDelete = true;
        p.difference = credit - debit;
        return p;
    }
    const QString s = status.trimmed().toLower();
    // The status is trimmed and lower-cased first, so "E " or "KO" qualify as well.
    p.canEdit = p.canDelete = s == QLatin1String("e") || s == QLatin1String("ko");
    return p;
}

}  // namespace bx
