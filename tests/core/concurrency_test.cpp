#include "core/doc_number.h"
#include "core/save_lock.h"
#include "platform/clock.h"
#include "support/test_db.h"

#include <QSet>
#include <QThread>
#include <thread>

using namespace bx;

// Two workstations save at the same time through the program's own save lock
// and number allocation: a save refused with the lock warning is tried again,
// as the user would. Every save counts once, every number is given once, and
// the lock is free at the end, on either engine.
TEST(Concurrency, TwoWorkstationsSavingAtOnceGetEveryNumberOnceAndLeaveTheLockFree) {
    test::TestDb t;
    t.addUser(QStringLiteral("AD"), QStringLiteral("Admin"), QStringLiteral("x"));
    clock::FixedClock day(QDate(2024, 3, 15));
    constexpr int kSaves = 40;
    std::atomic<int> failures{0};
    std::atomic<int> refusals{0};
    auto workstation = [&] {
        try {
            auto db = t.openSecond();
            for (int i = 0; i < kSaves;) {
                try {
                    LockedSave save(*db);
                    const QString nomor = allocateDocNumber(
                        *db, QStringLiteral("GL"),
                        [&db](const QString& n) {
                            return db->scalar(QStringLiteral("SELECT count(*) FROM "
                                                             "reset_log WHERE alasan = ?"),
                                              {n})
                                       .toInt() > 0;
                        },
                        QStringLiteral("AD"));
                    db->exec(QStringLiteral("INSERT INTO reset_log (alasan, modul) VALUES (?, 'ACC')"), {nomor});
                    save.commit();
                    ++i;
                } catch (const RuleError&) {
                    ++refusals;
                    QThread::usleep(500);
                }
            }
        } catch (const std::exception& e) {
            ADD_FAILURE() << e.what();
            ++failures;
        }
    };
    std::thread a(workstation);
    std::thread b(workstation);
    a.join();
    b.join();
    ASSERT_EQ(failures.load(), 0);
    Database& db = t.db();
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT GL FROM hitung WHERE user_id = 'AD'")).toInt(), 2 * kSaves);
    QSet<QString> numbers;
    QSqlQuery q = db.exec(QStringLiteral("SELECT alasan FROM reset_log"));
    while (q.next()) numbers.insert(q.value(0).toString());
    EXPECT_EQ(numbers.size(), 2 * kSaves) << "a number was given twice";
    // The numbers are the counter's 1 .. 80, nothing skipped.
    for (int n = 1; n <= 2 * kSaves; ++n)
        EXPECT_TRUE(numbers.contains(QStringLiteral("GL0324AD%1").arg(n, 4, 10, QLatin1Char('0')))) << n;
    EXPECT_TRUE(saveLockFree(db));
}
