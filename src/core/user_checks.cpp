#include "core/user_checks.h"

#include "core/action_rights.h"
#include "core/database.h"
#include "core/login_state.h"
#include "core/rights.h"
#include "platform/errors.h"

#include <QSqlQuery>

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

void requireGrantable(Database& db, const QString& before, const QString& after) {
    const QString own = storedRights(db, loginState().userId);
    for (int pos = 1; pos <= kAccountingRights; ++pos) {
        // 57 and 58 switch on a reminder on the dashboard, not a permission.
        if (accountingRight(pos).reminder != Reminder::None) continue;
        if (rightDenied(before, pos) && !rightDenied(after, pos) && rightDenied(own, pos))
            throw ValidationError(
                QStringLiteral(
                    "Hak akses \"%1\" tidak bisa diberikan: Anda sendiri tidak memiliki hak akses tersebut !")
                    .arg(QString::fromLatin1(accountingRight(pos).caption)));
    }
}

void requireRightsEditorKept(Database& db, const QString& name, const QString& before, const QString& after) {
    if (rightDenied(before, RightUsers) || !rightDenied(after, RightUsers)) return;
    bool another = false;
    db.eachRow(QStringLiteral("SELECT Flag FROM user1 WHERE kelompok = 'a' AND \"User\" <> ?"), {name.trimmed()},
               [&](const QSqlQuery& q) { another = another || !rightDenied(q.value(0).toString(), RightUsers); });
    if (!another)
        throw ValidationError(
            QStringLiteral("Hak akses \"%1\" tidak bisa dicabut dari %2: tidak ada user lain yang memilikinya, "
                           "sehingga tidak ada lagi yang bisa mengatur hak akses !")
                .arg(QString::fromLatin1(accountingRight(RightUsers).caption), name.trimmed()));
}

}  // namespace bx
