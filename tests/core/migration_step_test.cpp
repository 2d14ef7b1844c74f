// A migration's step the program writes (what no SQL can) runs once, inside
// the migrations' transaction, after the scripts: a step cut short (a full
// disk, a crash) leaves the book exactly as it was, its script undone and its
// version where it stood, and the next opening runs it again; an opening
// after it runs nothing.
#include "core/database.h"
#include "core/migrations.h"
#include "platform/errors.h"
#include "support/test_db.h"

using namespace bx;
using bx::test::TestDb;

TEST(MigrationStep, AStepCutShortLeavesTheBookAsItWasAndRunsAgainNextTime) {
    TestDb older(79);
    Database& db = older.db();
    int runs = 0;
    bool cut = true;
    registerMigrationStep(80, [&](Database& d) {
        ++runs;
        d.exec(
            QStringLiteral("INSERT INTO ppn_tutup_manual (nomor_jurnal, masa) VALUES ('GL1126A0001', "
                           "'2026-10-01')"));
        if (cut) throw StorageError(QStringLiteral("Disk penuh."), {});
    });
    EXPECT_THROW(migrate(db), StorageError);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(schemaVersion(db), 79);
    // 0080's table is undone with the step.
    EXPECT_ANY_THROW(db.scalar(QStringLiteral("SELECT count(*) FROM ppn_tutup_manual")));

    cut = false;
    migrate(db);
    EXPECT_EQ(runs, 2);
    EXPECT_GE(schemaVersion(db), 80);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT count(*) FROM ppn_tutup_manual")).toInt(), 1);
    migrate(db);
    EXPECT_EQ(runs, 2);
    registerMigrationStep(80, [](Database&) {});
}
