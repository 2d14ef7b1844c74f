#include "core/settings.h"

#include "core/database.h"

namespace bx {

std::optional<QString> settingFlag(Database& db, const QString& key) {
    QSqlQuery q = db.exec(QStringLiteral("SELECT Status FROM tambahan WHERE aplikasi = ? ORDER BY id"), {key});
    if (!q.next()) return std::nullopt;
    return q.value(0).toString();
}

std::optional<QString> settingText(Database& db, const QString& code) {
    QSqlQuery q = db.exec(QStringLiteral("SELECT aplikasi FROM tambahan WHERE Status = ? ORDER BY id"), {code});
    if (!q.next()) return std::nullopt;
    return q.value(0).toString();
}

QString companyName(Database& db) {
    QSqlQuery q = db.exec(QStringLiteral("SELECT nama FROM perusahaan ORDER BY kode"));
    return q.next() ? q.value(0).toString() : QString();
}

}  // namespace bx
