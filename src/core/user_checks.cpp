#include "core/user_checks.h"

#include "core/database.h"
#include "core/login_state.h"
#include "core/rights.h"
#include "platform/errors.h"

namespace bx {

QString effectiveUser(const QString& userId) {
    const QString given = userId.trimmed();
    return given.isEmpty() ? loginState().userId : given;
}

QString storedRights(Database& db, const QString& userId) {
    const QVariantList row = db.firstRow(QStringLiteral("SELECT Flag FROM user1 WHERE user_id = ?"), {userId});
    return row.isEmpty() ? loginState().flag : row[0].toString();
}

void requireRight(Database& db, const QString& userId, int pos, const QString& refusal) {
    if (rightDenied(storedRights(db, userId), pos)) throw ValidationError(refusal, QStringLiteral("Pesan"));
}

QString missingRightText() { return QStringLiteral(" Maaf keterbatasan Hak Akses... "); }

bool hasRight(Database& db, int pos, const QString& userId) {
    return !rightDenied(storedRights(db, effectiveUser(userId)), pos);
}

void requireRight(Database& db, int pos, const QString& userId) {
    if (!hasRight(db, pos, userId)) throw ValidationError(missingRightText());
}

void requireAnyRight(Database& db, std::initializer_list<int> positions, const QString& userId) {
    const QString flag = storedRights(db, effectiveUser(userId));
    for (int pos : positions)
        if (!rightDenied(flag, pos)) return;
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

}  // namespace bx
