#include "core/company.h"

#include "core/database.h"
#include "core/unit_of_work.h"
#include "platform/errors.h"

namespace bx {
namespace {

const QString kTooLong = QStringLiteral("isian terlalu panjang!");

}  // namespace

std::optional<CompanyRecord> loadCompany(Database& db) {
    QSqlQuery q = db.exec(QStringLiteral("SELECT kode, nama, alamat, telepon, fax FROM perusahaan ORDER BY kode"));
    if (!q.next()) return std::nullopt;
    return CompanyRecord{q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                         q.value(3).toString(), q.value(4).toString()};
}

CompanyRecord saveCompany(Database& db, const CompanyRecord& typed) {
    CompanyRecord r{typed.kode.trimmed(), typed.nama.trimmed(), typed.alamat.trimmed(), typed.telepon.trimmed(),
                    typed.fax.trimmed()};
    if (r.kode.isEmpty() || r.nama.isEmpty() || r.alamat.isEmpty() || r.telepon.isEmpty() || r.fax.isEmpty())
        throw ValidationError(QStringLiteral("Data harus dilengkapi !"));
    if (r.kode.size() > kCompanyCodeMax || r.nama.size() > kCompanyNameMax || r.alamat.size() > kCompanyAddressMax ||
        r.telepon.size() > kCompanyPhoneMax || r.fax.size() > kCompanyPhoneMax)
        throw ValidationError(kTooLong);

    UnitOfWork work(db);
    auto current = loadCompany(db);
    if (current) {
        // The code is typed once, when the row is created; it names the row to change.
        if (db.execAffected(QStringLiteral("UPDATE perusahaan SET nama = ?, alamat = ?, telepon = ?, fax = ? "
                                           "WHERE kode = ?"),
                            {r.nama, r.alamat, r.telepon, r.fax, current->kode}) != 1)
            throw ValidationError(kTooLong);
        r.kode = current->kode;
    } else {
        db.exec(QStringLiteral("INSERT INTO perusahaan (kode, nama, alamat, telepon, fax) VALUES (?, ?, ?, ?, ?)"),
                {r.kode, r.nama, r.alamat, r.telepon, r.fax});
    }
    db.exec(QStringLiteral("UPDATE ceksetup SET Status = 's' WHERE nama = 'perusahaan'"));
    work.commit();
    return r;
}

void finishSetupWizard(Database& db) {
    UnitOfWork work(db);
    db.exec(QStringLiteral("UPDATE ceksetup SET Status = 's' WHERE Status = 'b'"));
    work.commit();
}

}  // namespace bx
