#include "core/setup_steps.h"

#include "core/company.h"
#include "core/database.h"
#include "core/unit_of_work.h"

namespace bx {

const QStringList& setupStepNames() {
    static const QStringList names{QStringLiteral("perusahaan"), QStringLiteral("barang"), QStringLiteral("salesman"),
                                   QStringLiteral("pelanggan"), QStringLiteral("pemasok")};
    return names;
}

void markSetupStep(Database& db, const QString& step) {
    db.exec(QStringLiteral("UPDATE ceksetup SET Status = 's' WHERE nama = ?"), {step});
}

bool setupStepDone(Database& db, const QString& step) {
    return db.scalar(QStringLiteral("SELECT Status FROM ceksetup WHERE nama = ?"), {step}).toString() ==
           QLatin1String("s");
}

bool finishSetupWizardFromSuppliers(Database& db) {
    UnitOfWork work(db);
    if (!setupStepDone(db, QStringLiteral("pemasok"))) {
        db.exec(QStringLiteral("UPDATE ceksetup SET Status = 's' WHERE Status = 'b'"));
        work.commit();
        return false;
    }
    markSetupStep(db, QStringLiteral("setup"));
    work.commit();
    return true;
}

}  // namespace bx
