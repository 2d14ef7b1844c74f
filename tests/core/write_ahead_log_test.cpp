// The write-ahead log beside an SQLite company file stays bounded: a report
// reading all the while lets it grow, and once the reads pause the saves
// bring it back under its limit within seconds.
#include "core/database.h"
#include "core/unit_of_work.h"
#include "support/test_db.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <atomic>
#include <thread>
#include <vector>

using namespace bx;

namespace {

constexpr qint64 kLimit = 1 << 20;

struct SmallLogLimit {
    SmallLogLimit() { setWriteAheadLogLimit(kLimit); }
    ~SmallLogLimit() { setWriteAheadLogLimit(kWriteAheadLogLimit); }
};

class WriteAheadLog : public ::testing::Test {
protected:
    SmallLogLimit m_limit;  // before the database: read as connections open
    test::TestDb m_db;
};

}  // namespace

TEST_F(WriteAheadLog, BackUnderItsLimitSoonAfterTheReportsPause) {
    if (m_db.engine() != Engine::Sqlite) GTEST_SKIP() << "SQLite's own log";
    ASSERT_TRUE(m_db.db().writeAheadLog());
    const QString path = m_db.db().location();
    const auto walSize = [&] { return QFileInfo(path + QStringLiteral("-wal")).size(); };

    std::atomic<bool> stop{false}, reading{true};
    std::atomic<int> commits{0}, failures{0};
    std::vector<std::thread> threads;
    // Four workstations saving, each on its own connection.
    for (int w = 0; w < 4; ++w)
        threads.emplace_back([&, w] {
            try {
                auto db = Database::open(path);
                while (!stop) {
                    try {
                        UnitOfWork work(*db);
                        db->run(QStringLiteral("INSERT INTO tambahan (aplikasi, Status) VALUES (?, 'x')"),
                                {QString(4000, QLatin1Char('a' + w))});
                        work.commit();
                        ++commits;
                    } catch (const BusyError&) {
                        // the others kept it busy beyond the wait: the next save
                    }
                }
            } catch (const std::exception&) {
                ++failures;
            }
        });
    // Reports reading in a loop, two at a time so that a read is always
    // under way: each holds its view of the books while the saves go on.
    for (int r = 0; r < 2; ++r)
        threads.emplace_back([&, r] {
            try {
                auto db = Database::open(path);
                int turn = r;
                while (!stop) {
                    if (!reading) {
                        std::this_thread::yield();
                        continue;
                    }
                    db->exec(QStringLiteral("BEGIN"));
                    db->scalar(QStringLiteral("SELECT count(*) FROM tambahan"));
                    const int until = commits + 40 + 20 * (turn++ % 2);
                    while (!stop && reading && commits < until) std::this_thread::yield();
                    db->exec(QStringLiteral("COMMIT"));
                }
            } catch (const std::exception&) {
                ++failures;
            }
        });
    const auto waitFor = [&](const std::function<bool()>& done, int capMs) {
        QElapsedTimer waited;
        waited.start();
        while (!done() && failures == 0 && waited.elapsed() < capMs) std::this_thread::yield();
        return done();
    };
    const bool grew = waitFor([&] { return walSize() > 3 * kLimit; }, 60000);
    reading = false;
    const bool shrank = waitFor([&] { return walSize() <= kLimit; }, 30000);
    stop = true;
    for (std::thread& t : threads) t.join();
    EXPECT_EQ(failures, 0);
    EXPECT_TRUE(grew) << "the reads should let the log grow";
    EXPECT_TRUE(shrank) << "the log stayed at " << walSize() << " bytes";
}
