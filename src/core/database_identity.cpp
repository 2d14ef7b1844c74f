#include "core/database_identity.h"

#include "core/database.h"
#include "core/settings.h"
#include "core/unit_of_work.h"

#include <QUuid>

namespace bx {

QString storedDatabaseIdentity(Database& db) {
    return settingText(db, QLatin1String(kDatabaseIdentityCode)).value_or(QString()).trimmed();
}

QString databaseIdentity(Database& db) {
    const auto stored = [&] { return storedDatabaseIdentity(db); };
    const QString code = QLatin1String(kDatabaseIdentityCode);
    QString id = stored();
    if (!id.isEmpty()) return id;
    UnitOfWork work(db);
    // Read again under the write lock: another workstation may have written
    // it meanwhile. Should two have written one each, every reader takes the
    // first row.
    if (stored().isEmpty()) {
        db.exec(QStringLiteral("DELETE FROM tambahan WHERE Status = ?"), {code});
        db.exec(QStringLiteral("INSERT INTO tambahan (aplikasi, Status) VALUES (?, ?)"),
                {QUuid::createUuid().toString(QUuid::Id128), code});
    }
    id = stored();
    work.commit();
    return id;
}

}  // namespace bx
