/*
 * Keeps the salesman list: reading it in code order, looking up one code, checking a customer's
 * salesman code and name against it, and adding or deleting rows. Additions and deletions first
 * require the right to change salesmen and run in a unit of work; the addition also marks the
 * setup step "salesman" inside the same unit.
 */
#include "masterdata/salesmen.h"

#include "core/action_rights.h"
#include "core/database.h"
#include "core/setup_steps.h"
#include "core/unit_of_work.h"
#include "core/user_checks.h"
#include "masterdata/party_records.h"
#include "platform/errors.h"
#include "platform/values.h"

namespace bx {

std::vector<Salesman> listSalesmen(Database& db) {
    std::vector<Salesman> rows;
    db.eachRow(QStringLiteral("SELECT kodes, namas, alamats, telepons, faxs FROM salesman ORDER BY kodes"), {},
               [&rows](const QSqlQuery& q) {
                   rows.push_back({q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                                   q.value(3).toString(), q.value(4).toString()});
               });
    return rows;
}

bool salesmanCodeTaken(Database& db, const QString& code) {
    // Blanks around the code are removed before the lookup; any returned row counts as taken.
    return db.scalar(QStringLiteral("SELECT 1 FROM salesman WHERE kodes = ?"), {code.trimmed()}).isValid();
}

std::optional<Salesman> findSalesman(Database& db, const QString& code) {
    const QVariantList row = db.firstRow(
        QStringLiteral("SELECT kodes, namas, alamats, telepons, faxs FROM salesman WHERE kodes = ?"), {code.trimmed()});
    if (row.isEmpty()) return std::nullopt;
    return Salesman{row[0].toString(), row[1].toString(), row[2].toString(), row[3].toString(), row[4].toString()};
}

// The order of the checks fixes the message: an unknown code is named before an empty name, and an
// empty name before a mismatch.
void requireSalesman(Database& db, const QString& code, const QString& name) {
    const std::optional<Salesman> listed = findSalesman(db, code);
    if (!listed)
        throw ValidationError(QStringLiteral("Salesman %1 tidak ada dalam daftar salesman !").arg(code.trimmed()),
                              QStringLiteral("Pesan"), RefusedBox{kSalesmanBox});
    if (name.trimmed().isEmpty())
        throw ValidationError(
            QStringLiteral("Nama salesman %1 (%2) belum diisi !").arg(listed->kodes.trimmed(), listed->namas.trimmed()),
            QStringLiteral("Pesan"), RefusedBox{kSalesmanBox});
    // Compared after trimming but case for case: a listed "Budi" against a typed "budi" is refused
    // naming both.
    if (listed->namas.trimmed() != name.trimmed())
        throw ValidationError(QStringLiteral("Nama salesman %1 adalah %2, bukan %3 !")
                                  .arg(listed->kodes.trimmed(), listed->namas.trimmed(), name.trimmed()),
                              QStringLiteral("Pesan"), RefusedBox{kSalesmanBox});
}

void saveSalesman(Database& db, const Salesman& typed) {
    requireRight(db, Action::ChangeSalesman);
    const QString code = typed.kodes.trimmed();
    // When both boxes are empty only "Kode" is named.
    if (code.isEmpty() || typed.namas.trimmed().isEmpty())
        refuseEmptyBox(code.isEmpty() ? QStringLiteral("Kode") : QStringLiteral("Nama"));
    UnitOfWork work(db);
    // Checked inside the unit of work, so a code saved by another user after the code box was left
    // is still refused.
    if (salesmanCodeTaken(db, code))
        throw ValidationError(duplicateCodeMessage(), QStringLiteral("PESAN"), RefusedBox{QStringLiteral("Kode")});
    db.exec(QStringLiteral("INSERT INTO salesman (kodes, namas, alamats, telepons, faxs) VALUES (?, ?, ?, ?, ?)"),
            {code, typed.namas.trimmed(), typed.alamats, typed.telepons, typed.faxs});
    // Written before the commit, so the row and the setup step are kept together or not at all.
    markSetupStep(db, QStringLiteral("salesman"));
    work.commit();
}

void deleteSalesman(Database& db, const QString& code) {
    requireRight(db, Action::ChangeSalesman);
    UnitOfWork work(db);
    // The code is bound as given, with no trimming, and customers holding this code are left
    // untouched.
    db.exec(QStringLiteral("DELETE FROM salesman WHERE kodes = ?"), {code});
    work.commit();
}

}  // namespace bx
