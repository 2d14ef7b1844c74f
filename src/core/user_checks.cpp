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

}  // namespace bx
