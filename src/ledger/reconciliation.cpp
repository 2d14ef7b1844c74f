/*
 * Lists an account's unreconciled journal lines for a date range and marks the chosen ones
 * reconciled. Both functions go by the same mark on djurnal.valid, where reconcile_mark::Open,
 * NULL or an empty text all count as open, so any line openLinesOf lists is one reconcileLines can
 * mark.
 */
#include "ledger/reconciliation.h"

#include "core/action_rights.h"
#include "core/database.h"
#include "core/rights.h"
#include "core/save_lock.h"
#include "core/user_checks.h"
#include "ledger/journal.h"
#include "platform/format.h"

namespace bx {

std::vector<OpenLine> openLinesOf(Database& db, const QString& perkiraan, const QDate& from, const QDate& to) {
    std::vector<OpenLine> out;
    const QString account = perkiraan.trimmed();
    // An empty account or an invalid date lists nothing, without running a query.
    if (account.isEmpty() || !from.isValid() || !to.isValid()) return out;
    // The inner join leaves out lines whose hjurnal header is missing.
    db.eachRow(
        QStringLiteral("SELECT d.id, d.tanggal, d.nomor, h.no_ref, h.keterangan, d.debet, d.kredit "
                       "FROM djurnal d JOIN hjurnal h ON h.nomor = d.nomor "
                       "WHERE d.perkiraan = ? AND d.tanggal >= ? AND d.tanggal <= ? "
                       "AND (d.valid = ? OR d.valid IS NULL OR d.valid = '') ORDER BY d.id"),
        {account, isoDate(from), isoDate(to), reconcile_mark::Open}, [&out](const QSqlQuery& q) {
            out.push_back({q.value(0).toLongLong(), fromIsoDate(q.value(1).toString()), q.value(2).toString(),
                           q.value(3).toString(), q.value(4).toString(), q.value(5).toDouble(), q.value(6).toDouble()});
        });
    return out;
}

int reconcileLines(Database& db, const std::vector<qint64>& ids) {
    // The right is checked before the empty test, so a user without it is refused even for no ids.
    requireRight(db, Action::ReconcileLines);
    if (ids.empty()) return 0;
    LockedSave save(db);
    int marked = 0;
    // Each update also requires the open mark, so a line already reconciled or deleted adds 0 to
    // the count.
    for (const qint64 id : ids)
        marked += save.db().execAffected(QStringLiteral("UPDATE djurnal SET valid = ? WHERE id = ? AND "
                                                        "(valid = ? OR valid IS NULL OR valid = '')"),
                                         {reconcile_mark::Reconciled, id, reconcile_mark::Open});
    save.commit();
    return marked;
}

}  // namespace bx
