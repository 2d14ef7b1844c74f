#include "core/doc_number.h"
#include "core/save_lock.h"
#include "platform/clock.h"
#include "support/child_run.h"
#include "support/lock_checks.h"
#include "support/test_db.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QRandomGenerator>
#include <QSet>
#include <QThread>
#include <algorithm>
#include <cstdio>
#include <mutex>
#include <thread>
#include <vector>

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

namespace {

// A workstation's run: `count` saves a few milliseconds apart (a refused one
// is tried again), each checked.
test::CheckedSaves runWorkstation(Database& db, const QString& mark, int count) {
    test::CheckedSaves out;
    while (out.saved < count) {
        test::saveChecked(db, mark, out);
        QThread::msleep(2 + QRandomGenerator::global()->bounded(8));
    }
    return out;
}

std::unique_ptr<Database> openAs(const QString& location, const QString& schema) {
    auto db = Database::open(location);
    if (!schema.isEmpty()) db->exec(QStringLiteral("SET search_path TO %1, public").arg(schema));
    return db;
}

const char* const kWorkerVariable = "BX_LOCK_WORKER";

int savesMarked(Database& db, const QString& mark) {
    return db.scalar(QStringLiteral("SELECT count(*) FROM reset_log WHERE modul = 'CHK' AND alasan = ?"), {mark})
        .toInt();
}

}  // namespace

// The other processes of the next test: a workstation of its own, started
// by it with the database named in BX_LOCK_WORKER ("location|schema|mark|count").
TEST(LockWorker, Saves) {
    const QStringList job = qEnvironmentVariable(kWorkerVariable).split(QLatin1Char('|'));
    if (job.size() != 4) GTEST_SKIP() << "started by the test of several processes";
    SaveLock::setWaitMs(SaveLock::kWaitMs);
    auto db = openAs(job[0], job[1]);
    const test::CheckedSaves out = runWorkstation(*db, job[2], job[3].toInt());
    std::printf("%s\n", qPrintable(out.line()));
    std::fflush(stdout);
}

// Saving connections in this process and in other processes at once, one of
// the processes killed mid-run (it may die holding the lock): every save
// finds only its own take holding the lock, from its take to its commit; the
// killed one's lock is freed by the next taker; nobody is refused; the lock
// is free at the end.
TEST(Concurrency, SavesInThreadsAndProcessesHoldTheLockOneTakeAtATime) {
    test::TestDb t;
    const test::LockWait programsWait;
    constexpr int kThreads = 3, kProcesses = 3, kEach = 40;
    // Where the other processes find the database: its location and, where
    // the tests share one server database, the schema openSecond() sets.
    QString schema;
    if (t.engine() == Engine::Postgres)
        schema = t.openSecond()->scalar(QStringLiteral("SELECT current_schema()")).toString();
    if (schema == QLatin1String("public")) schema.clear();
    std::vector<std::unique_ptr<QProcess>> procs;
    for (int p = 0; p < kProcesses; ++p) {
        auto proc = std::make_unique<QProcess>();
        QProcessEnvironment env = test::childRunEnvironment();
        // The first process is killed after its first saves: it is given more than it will make.
        env.insert(QLatin1String(kWorkerVariable), QStringList{t.db().location(), schema, QStringLiteral("P%1").arg(p),
                                                               QString::number(p == 0 ? 100000 : kEach)}
                                                       .join(QLatin1Char('|')));
        proc->setProcessEnvironment(env);
        proc->start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=LockWorker.Saves")});
        ASSERT_TRUE(proc->waitForStarted());
        procs.push_back(std::move(proc));
    }
    std::mutex totalsMutex;
    test::CheckedSaves totals;
    std::vector<std::thread> threads;
    for (int w = 0; w < kThreads; ++w)
        threads.emplace_back([&, w] {
            try {
                auto db = t.openSecond();
                const test::CheckedSaves out = runWorkstation(*db, QStringLiteral("T%1").arg(w), kEach);
                const std::lock_guard lock(totalsMutex);
                totals.add(out);
            } catch (const std::exception& e) {
                ADD_FAILURE() << e.what();
            }
        });
    // The first process dies once it has saved a few times, whatever it holds.
    {
        auto watch = t.openSecond();
        QElapsedTimer waited;
        waited.start();
        while (savesMarked(*watch, QStringLiteral("P0")) < 10 && waited.elapsed() < 60000) QThread::msleep(5);
        procs[0]->kill();
        procs[0]->waitForFinished();
    }
    for (std::thread& th : threads) th.join();
    for (int p = 1; p < kProcesses; ++p) {
        ASSERT_TRUE(procs[p]->waitForFinished(120000));
        const QStringList lines = QString::fromLocal8Bit(procs[p]->readAllStandardOutput()).split(QLatin1Char('\n'));
        const auto found = std::find_if(lines.cbegin(), lines.cend(),
                                        [](const QString& l) { return l.startsWith(QLatin1String("SAVES ")); });
        ASSERT_NE(found, lines.cend()) << "process " << p << " did not report";
        const QStringList f = found->split(QLatin1Char(' '));
        ASSERT_EQ(f.size(), 6);
        totals.add({f[1].toInt(), f[2].toInt(), f[3].toInt(), f[4].toInt(), f[5].toLongLong()});
    }
    Database& db = t.db();
    EXPECT_EQ(totals.violations, 0) << "a save found another take holding the lock";
    EXPECT_EQ(totals.saved, (kThreads + kProcesses - 1) * kEach);
    EXPECT_EQ(totals.busy + totals.reset, 0) << "a save was refused";
    EXPECT_LT(totals.longestWaitMs, SaveLock::kWaitMs);
    for (int w = 0; w < kThreads; ++w) EXPECT_EQ(savesMarked(db, QStringLiteral("T%1").arg(w)), kEach);
    for (int p = 1; p < kProcesses; ++p) EXPECT_EQ(savesMarked(db, QStringLiteral("P%1").arg(p)), kEach);
    EXPECT_LE(db.scalar(QStringLiteral("SELECT count(*) FROM reset_log WHERE modul = 'ACC'")).toInt(), 1)
        << "only the killed process's lock may have been freed for it";
    EXPECT_TRUE(saveLockFree(db));
    std::printf("%d saves checked, longest wait for the lock %lld ms\n", totals.saved,
                static_cast<long long>(totals.longestWaitMs));
}
