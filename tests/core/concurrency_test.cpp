#include "core/unit_of_work.h"
#include "support/test_db.h"

#include <thread>

using namespace bx;

// Two workstations raise the same counter row at the same time: every raise
// must count, on either engine (relative updates inside one transaction each).
TEST(Concurrency, TwoWorkstationsRaisingOneCounterLoseNoUpdate) {
    test::TestDb t;
    t.addUser(QStringLiteral("AD"), QStringLiteral("Admin"), QStringLiteral("x"));
    constexpr int kRaises = 40;
    auto workstation = [&](std::atomic<int>* failures) {
        try {
            auto db = t.openSecond();
            for (int i = 0; i < kRaises; ++i) {
                UnitOfWork work(*db);
                db->exec(QStringLiteral("UPDATE hitung SET GL = GL + 1 WHERE user_id = ?"), {QStringLiteral("AD")});
                db->exec(QStringLiteral("INSERT INTO reset_log (oleh, modul) VALUES (?, 'ACC')"),
                         {QString::number(i)});
                work.commit();
            }
        } catch (const std::exception& e) {
            ADD_FAILURE() << e.what();
            ++*failures;
        }
    };
    std::atomic<int> failures{0};
    std::thread a(workstation, &failures);
    std::thread b(workstation, &failures);
    a.join();
    b.join();
    ASSERT_EQ(failures.load(), 0);
    EXPECT_EQ(t.db().scalar(QStringLiteral("SELECT GL FROM hitung WHERE user_id = 'AD'")).toInt(), 2 * kRaises);
    EXPECT_EQ(test::rowCount(t.db(), QStringLiteral("reset_log")), 2 * kRaises);
}
