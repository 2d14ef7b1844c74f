/*
 * Reads and writes the assembling groups in `gassembling`: a listing by status, then add, edit and
 * reactivate, each checked against its action right before anything else. Each write runs in its
 * own UnitOfWork that is committed only after the statement succeeded, so a refusal or a storage
 * failure leaves nothing written. Failures are turned into the caption the group screen shows,
 * with the cause added for add and edit.
 */
#include "production/assembling_groups.h"

#include "core/action_rights.h"
#include "core/database.h"
#include "core/rights.h"
#include "core/save_runner.h"
#include "core/unit_of_work.h"
#include "core/user_checks.h"
#include "platform/values.h"

#include <QSqlQuery>

namespace bx {

std::vector<AssemblingGroup> assemblingGroups(Database& db, bool active) {
    std::vector<AssemblingGroup> groups;
    db.eachRow(QStringLiteral("SELECT id, nama FROM gassembling WHERE status = ? ORDER BY id"),
               {active ? QStringLiteral("a") : QStringLiteral("t")}, [&](const QSqlQuery& q) {
                   // Columns are read by position: 0 is the id, 1 the name, in the order of
                   // AssemblingGroup's fields.
                   groups.push_back({q.value(0).toInt(), q.value(1).toString()});
               });
    return groups;
}

int addAssemblingGroup(Database& db, const QString& nama) {
    requireRight(db, Action::AddAssemblingGroup);
    if (nama.trimmed().isEmpty()) refuse(QStringLiteral("Data masih kosong, silahkan dilengkapi terlebih dahulu !"));
    try {
        UnitOfWork work(db);
        // Written active: the lists and the assembling screen show "a" only.
        db.run(QStringLiteral("INSERT INTO gassembling (nama, status) VALUES (?, 'a')"), {nama.trimmed()});
        // The new id is taken as the highest id, read inside the same unit of work as the insert.
        const int id = db.scalar(QStringLiteral("SELECT MAX(id) FROM gassembling")).toInt();
        work.commit();
        return id;
    } catch (...) {
        rethrowSaveFailure(leadBeforeEveryCause(QStringLiteral("Proses penyimpanan gagal!")));
    }
}

void updateAssemblingGroup(Database& db, int id, const QString& nama, bool inactive) {
    requireRight(db, Action::UpdateAssemblingGroup);
    if (nama.trimmed().isEmpty()) refuse(QStringLiteral("Data masih kosong, silahkan dilengkapi terlebih dahulu !"));
    const QString failed = QStringLiteral("Proses update data tidak berhasil!");
    try {
        UnitOfWork work(db);
        const int changed = db.execAffected(QStringLiteral("UPDATE gassembling SET nama = ?, status = ? WHERE id = ?"),
                                            {nama.trimmed(), inactive ? QStringLiteral("t") : QStringLiteral("a"), id});
        // A count other than one means the id is no longer on file; the refusal rolls the unit of
        // work back and the ValidationError handler below passes it on unwrapped.
        if (changed != 1) refuse(failed);
        work.commit();
    } catch (const ValidationError&) {
        throw;
    } catch (...) {
        rethrowSaveFailure(leadBeforeEveryCause(failed));
    }
}

void activateAssemblingGroup(Database& db, int id) {
    requireRight(db, Action::ActivateAssemblingGroup);
    const QString none = QStringLiteral("Tidak ada data !");
    try {
        UnitOfWork work(db);
        // The status condition makes a group that is already active count as not found as well.
        if (db.execAffected(QStringLiteral("UPDATE gassembling SET status = 'a' WHERE id = ? AND status = 't'"),
                            {id}) != 1)
            refuse(none, {});
        work.commit();
    } catch (...) {
        // Every failure, the refusal above included, reaches the screen as the same warning.
        throw RuleError(none, {}, MessageIcon::Warning);
    }
}

}  // namespace bx
