#include "core/user_checks.h"

#include "core/action_rights.h"
#include "core/database.h"
#include "core/login_state.h"
#include "core/rights.h"
#include "platform/errors.h"

#include <QSqlQuery>
#include <QStringList>
#include <optional>

namespace bx {

QString effectiveUser(const QString& userId) {
    const QString given = userId.trimmed();
    return given.isEmpty() ? loginState().userId : given;
}

QString storedRights(Database& db, const QString& userId) {
    const QVariantList row = db.firstRow(QStringLiteral("SELECT Flag FROM user1 WHERE user_id = ?"), {userId});
    return row.isEmpty() ? loginState().flag : row[0].toString();
}

QString missingRightText() { return QStringLiteral(" Maaf keterbatasan Hak Akses... "); }

bool hasRight(Database& db, int pos, const QString& userId) {
    return !rightDenied(storedRights(db, effectiveUser(userId)), pos);
}

bool mayDo(Database& db, Action action, const QString& userId) {
    return actionAllowed(action, storedRights(db, effectiveUser(userId)));
}

void requireRight(Database& db, Action action, const QString& userId) {
    if (mayDo(db, action, userId)) return;
    const ActionRight& r = actionRight(action);
    if (r.refusal)
        throw ValidationError(QString::fromUtf8(r.refusal),
                              r.refusalTitle ? QString::fromUtf8(r.refusalTitle) : QStringLiteral("Pesan"));
    throw ValidationError(missingRightText());
}

namespace {

// Whether any accounting user holds position `pos` as `user1` holds it now.
bool heldByAnyone(Database& db, int pos) {
    bool held = false;
    db.eachRow(QStringLiteral("SELECT Flag FROM user1 WHERE kelompok = 'a'"), {},
               [&](const QSqlQuery& q) { held = held || !rightDenied(q.value(0).toString(), pos); });
    return held;
}

QString captionOf(int pos) { return QString::fromLatin1(accountingRight(pos).caption); }

}  // namespace

void requireGrantable(Database& db, const QString& before, const QString& after) {
    const QString own = storedRights(db, loginState().userId);
    for (int pos = 1; pos <= kAccountingRights; ++pos) {
        // 57 and 58 switch on a reminder on the dashboard, not a permission.
        if (accountingRight(pos).reminder != Reminder::None) continue;
        if (!rightDenied(before, pos) || rightDenied(after, pos) || !rightDenied(own, pos)) continue;
        // A right nobody holds (an older database) is given by whoever
        // administers the rights, or it could never come back.
        if (!rightDenied(own, RightUsers) && !heldByAnyone(db, pos)) continue;
        throw ValidationError(
            QStringLiteral("Hak akses \"%1\" tidak bisa diberikan: Anda sendiri tidak memiliki hak akses tersebut !")
                .arg(captionOf(pos)));
    }
}

void requireNoRightLost(Database& db, const QString& name, const QString& after) {
    // Every accounting user's row is read, and on PostgreSQL held until the
    // save ends, in one order: two rights saves at once run one after the
    // other, and the second sees what the first took.
    const QString target = name.trimmed();
    std::optional<QString> before;
    QStringList others;
    // The name is compared as the save's own update compares it (letter case aside).
    db.eachRow(QStringLiteral("SELECT CASE WHEN \"User\" = ? THEN 1 ELSE 0 END, Flag FROM user1 "
                              "WHERE kelompok = 'a' ORDER BY user_id") +
                   db.lockRowsClause(),
               {target}, [&](const QSqlQuery& q) {
                   if (q.value(0).toInt() == 1)
                       before = q.value(1).toString();
                   else
                       others << q.value(1).toString();
               });
    if (!before) return;  // no such user: the save writes nothing
    QList<int> lost;
    for (int pos = 1; pos <= kAccountingRights; ++pos) {
        // The reminders 57 and 58 only show a button: nobody needs to hold them.
        if (accountingRight(pos).reminder != Reminder::None) continue;
        if (rightDenied(*before, pos) || !rightDenied(after, pos)) continue;
        bool another = false;
        for (const QString& flag : others) another = another || !rightDenied(flag, pos);
        if (!another) lost << pos;
    }
    if (lost.isEmpty()) return;
    // The rights editor first: without it nobody gives any right again.
    const int named = lost.contains(int(RightUsers)) ? int(RightUsers) : lost.front();
    const QString more = lost.size() > 1 ? QStringLiteral(" dan %1 hak akses lain").arg(lost.size() - 1) : QString();
    const QString why = named == RightUsers ? QStringLiteral("sehingga tidak ada lagi yang bisa mengatur hak akses !")
                                            : QStringLiteral(
                                                  "sehingga tidak ada lagi yang bisa memakainya. "
                                                  "Berikan dulu kepada user lain !");
    throw ValidationError(
        QStringLiteral("Hak akses \"%1\"%2 tidak bisa dicabut dari %3: tidak ada user lain yang memilikinya, %4")
            .arg(captionOf(named), more, target, why));
}

}  // namespace bx
