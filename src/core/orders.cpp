/*
 * Marks open orders whose expiry day has passed as expired, and reports whether any open purchase
 * or sales orders fall due on a given day.
 */
#include "core/orders.h"

#include "core/action_rights.h"
#include "core/database.h"
#include "core/unit_of_work.h"
#include "core/user_checks.h"
#include "platform/format.h"

namespace bx {

ExpiredOrders markExpiredOrders(Database& db, const QDate& today) {
    requireRight(db, Action::MarkExpiredOrders);
    // The ISO text compares in day order, so `<=` also catches orders that expired on earlier
    // days.
    const QString day = isoDate(today);
    UnitOfWork work(db);
    ExpiredOrders marked;
    marked.purchase = db.execAffected(
        QStringLiteral("UPDATE horbeli SET Status = 'k' WHERE Status = 'b' AND kadaluwarsa <= ?"), {day});
    marked.sales = db.execAffected(
        QStringLiteral("UPDATE horjual SET Status = 'k' WHERE Status = 'b' AND kadaluwarsa <= ?"), {day});
    // Both updates are committed together here, after the two counts are taken.
    work.commit();
    return marked;
}

// Read-only, so no right is checked, unlike markExpiredOrders.
OrdersDueToday ordersDueToday(Database& db, const QDate& today) {
    const QString day = isoDate(today);
    OrdersDueToday due;
    // Only open ('b') orders count, and any count above zero becomes true.
    due.purchase =
        db.scalar(QStringLiteral("SELECT count(*) FROM horbeli WHERE tgl_kirim = ? AND Status = 'b'"), {day}).toInt() > 0;
    due.sales =
        db.scalar(QStringLiteral("SELECT count(*) FROM horjual WHERE tgl_kirim = ? AND Status = 'b'"), {day}).toInt() > 0;
    return due;
}

}  // namespace bx
