// The one runner of the part of a save under the lock: whatever fails inside
// leaves nothing written and the lock free, and reaches the screen as the
// document family's policy says.
#include "core/save_runner.h"

#include "platform/errors.h"
#include "support/test_db.h"

#include <functional>

using namespace bx;

namespace {

class SaveRunnerTest : public test::DbTest {
protected:
    QString lockState() {
        return db().scalar(QStringLiteral("SELECT Status FROM status WHERE transaksi = 'simpan'")).toString();
    }
    int notes() { return test::rowCount(db(), QStringLiteral("tambahan")); }
};

enum class Kind { Validation, Rule, Storage };

TEST_F(SaveRunnerTest, AFailureUnderTheLockWritesNothingAndReachesTheScreenAsThePolicySays) {
    const int before = notes();
    const SaveFailure sales = refusalsPassFailure(QStringLiteral("Periksa"), QString());
    const SaveFailure salesReturn = refusalsPassFailure(QStringLiteral("Pesan"), QStringLiteral("Gagal."));
    const SaveFailure purchase = leadBeforeEveryCause(QStringLiteral("Ada masalah"));
    const SaveFailure purchaseOrder = leadBeforeEveryCause(QStringLiteral("Ada masalah"), true);
    const std::function<void()> refusal = [] { throw ValidationError(QStringLiteral("Jumlah salah")); };
    const std::function<void()> rule = [] { throw RuleError(QStringLiteral("Akun hilang")); };
    const std::function<void()> storage = [] { throw StorageError(QStringLiteral("Gagal"), QStringLiteral("disk")); };
    const struct {
        const char* name;
        const SaveFailure& how;
        const std::function<void()>& cause;
        Kind kind;
        QString text;
        QString title;
    } cases[] = {
        {"sale, refusal", sales, refusal, Kind::Validation, QStringLiteral("Jumlah salah"), QStringLiteral("Pesan")},
        {"sale, rule", sales, rule, Kind::Rule, QStringLiteral("Akun hilang"), QStringLiteral("Periksa")},
        {"sales return, rule", salesReturn, rule, Kind::Rule, QStringLiteral("Gagal.\nAkun hilang"),
         QStringLiteral("Pesan")},
        // A refusal says what happened itself: no lead asking for a restart.
        {"purchase, refusal", purchase, refusal, Kind::Validation, QStringLiteral("Jumlah salah"),
         QStringLiteral("Pesan")},
        // StorageError's own text carries its SQL error on a line of its own.
        {"purchase, storage", purchase, storage, Kind::Storage, QStringLiteral("Ada masalah\ndisk"),
         QStringLiteral("Pesan")},
        {"purchase order, rule", purchaseOrder, rule, Kind::Rule, QStringLiteral("Akun hilang"),
         QStringLiteral("Pesan")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            runLockedSave(db(), c.how, [&](Database& work) {
                work.exec(QStringLiteral("INSERT INTO tambahan (aplikasi, Status) VALUES ('dibatalkan', 'x')"));
                c.cause();
            });
            ADD_FAILURE() << "no failure";
        } catch (const AppError& e) {
            const Kind kind = dynamic_cast<const ValidationError*>(&e) ? Kind::Validation
                              : dynamic_cast<const RuleError*>(&e)     ? Kind::Rule
                              : dynamic_cast<const StorageError*>(&e)  ? Kind::Storage
                                                                       : Kind::Validation;
            EXPECT_EQ(kind, c.kind);
            EXPECT_EQ(e.text(), c.text);
            EXPECT_EQ(e.title(), c.title);
        }
        EXPECT_EQ(notes(), before);
        EXPECT_EQ(lockState(), QStringLiteral("y"));
    }

    // A save that runs through commits and frees the lock.
    runLockedSave(db(), purchase, [](Database& work) {
        work.exec(QStringLiteral("INSERT INTO tambahan (aplikasi, Status) VALUES ('disimpan', 'x')"));
    });
    EXPECT_EQ(notes(), before + 1);
    EXPECT_EQ(lockState(), QStringLiteral("y"));
}

}  // namespace
