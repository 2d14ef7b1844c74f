// Four workstations saving at once: four processes each post 2,500 journals
// of five lines into one SQLite file (write-ahead log), each save under the
// save lock. A save refused with the lock warning is tried again a moment
// later, as the user would. Reports the journals per second of all four,
// the longest single attempt (done or refused), the longest time one journal
// took from its first attempt to its save, the saves refused and the saves
// that failed with a storage error (there must be none), and per workstation
// when it finished (seconds from the start) and how many of its saves were
// refused with the warning.
//
// The "one killed" cases kill the first workstation (SIGKILL) a second into
// its saves, as a crash or a power cut would; about half of the time it dies
// holding the lock. The others must go on: `locks_freed` counts the locks of
// the dead workstation that the next taker freed (its reset-log rows), and a
// workstation whose journal stays refused for 30 s gives up and is counted
// in `stuck`.
//
// The "paced" cases are a busy shop: four workstations (processes) each save
// a five-line journal every 1-3 s (a random pause) for BX_BENCH_PACED_S
// seconds (600). No save may be refused for the lock: each reports its saves,
// the saves refused with the busy answer or the warning, and the longest and
// the 99th-percentile wait for the lock (the bound is SaveLock::kWaitMs).
//
//   build/bin/concurrent_save_bench
//   BX_BENCH_PG=postgresql://...  runs the same on PostgreSQL as well.
//   BX_BENCH_JOURNALS=N           journals per workstation (default 2500).
//   --benchmark_filter=Paced      only the busy shop.
#include "bench_ledger.h"
#include "bench_tiny.h"
#include "core/save_lock.h"

#include <benchmark/benchmark.h>
#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QProcess>
#include <QRandomGenerator>
#include <QThread>
#include <QUuid>
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

using namespace bx;
using namespace bx::bench;

namespace {

constexpr int kWorkstations = 4;
constexpr int kKillAfterMs = 1000;
constexpr qint64 kStuckMs = 30000;

int pacedSeconds() {
    return qEnvironmentVariableIntValue("BX_BENCH_PACED_S") > 0 ? qEnvironmentVariableIntValue("BX_BENCH_PACED_S")
                                                                : tinyOr(600, 1);
}

int journalsPerWorkstation() {
    return qEnvironmentVariableIntValue("BX_BENCH_JOURNALS") > 0 ? qEnvironmentVariableIntValue("BX_BENCH_JOURNALS")
                                                                 : tinyOr(2500, 2);
}

std::unique_ptr<Database> connect(const QString& location, const QString& schema) {
    auto db = Database::open(location);
    if (!schema.isEmpty()) db->exec(QStringLiteral("SET search_path TO %1, public").arg(schema));
    return db;
}

// One workstation: prints "attemptMaxUs journalMaxUs refused errors
// finishedAtMs stuck" (finishedAtMs: milliseconds since the epoch).
int worker(const QString& location, const QString& schema, const QString& user, int count) {
    auto db = connect(location, schema);
    const JournalHeader h = header(user);
    qint64 attemptMax = 0, journalMax = 0;
    int refused = 0, errors = 0, stuck = 0;
    QElapsedTimer attempt, journal;
    for (int i = 0; i < count && stuck == 0; ++i) {
        journal.start();
        for (;;) {
            if (journal.elapsed() > kStuckMs) {
                stuck = 1;
                break;
            }
            attempt.start();
            try {
                LockedSave save(*db);
                post_journal(*db, h, fiveLines());
                save.commit();
                attemptMax = std::max(attemptMax, attempt.nsecsElapsed() / 1000);
                break;
            } catch (const RuleError&) {
                attemptMax = std::max(attemptMax, attempt.nsecsElapsed() / 1000);
                ++refused;
                QThread::usleep(200 + QRandomGenerator::global()->bounded(800));
            } catch (const StorageError& e) {
                ++errors;
                std::fprintf(stderr, "%s\n", e.what());
                break;
            }
        }
        journalMax = std::max(journalMax, journal.nsecsElapsed() / 1000);
    }
    std::printf("%lld %lld %d %d %lld %d\n", static_cast<long long>(attemptMax), static_cast<long long>(journalMax),
                refused, errors, static_cast<long long>(QDateTime::currentMSecsSinceEpoch()), stuck);
    return 0;
}

// One workstation of the busy shop: a journal every 1-3 s for `seconds`;
// prints "saves busy reset errors longestWaitUs p99WaitUs".
int pacedWorker(const QString& location, const QString& schema, const QString& user, int seconds) {
    auto db = connect(location, schema);
    const JournalHeader h = header(user);
    int saves = 0, busy = 0, reset = 0, errors = 0;
    std::vector<qint64> waits;
    QElapsedTimer run, take;
    run.start();
    while (run.elapsed() < qint64(seconds) * 1000) {
        QThread::msleep(tinyOr(1000, 10) + QRandomGenerator::global()->bounded(tinyOr(2000, 20)));
        take.start();
        try {
            LockedSave save(*db);
            waits.push_back(take.nsecsElapsed() / 1000);
            post_journal(*db, h, fiveLines());
            save.commit();
            ++saves;
        } catch (const RuleError& e) {
            waits.push_back(take.nsecsElapsed() / 1000);
            (e.text() == saveLockBusyText() ? busy : reset)++;
        } catch (const StorageError& e) {
            ++errors;
            std::fprintf(stderr, "%s\n", e.what());
        }
    }
    std::sort(waits.begin(), waits.end());
    const qint64 longest = waits.empty() ? 0 : waits.back();
    const qint64 p99 = waits.empty() ? 0 : waits[std::min(waits.size() - 1, waits.size() * 99 / 100)];
    std::printf("%d %d %d %d %lld %lld\n", saves, busy, reset, errors, static_cast<long long>(longest),
                static_cast<long long>(p99));
    return 0;
}

// The four workstations of a run, each this program again: `mode` is
// "--worker" (`amount` journals) or "--paced" (`amount` seconds).
std::vector<std::unique_ptr<QProcess>> startWorkstations(const QString& mode, const QString& location,
                                                         const QString& schema, int amount) {
    std::vector<std::unique_ptr<QProcess>> procs;
    for (int w = 0; w < kWorkstations; ++w) {
        auto p = std::make_unique<QProcess>();
        p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p->start(QCoreApplication::applicationFilePath(),
                 {mode, location, schema, QStringLiteral("W%1").arg(w + 1), QString::number(amount)});
        procs.push_back(std::move(p));
    }
    return procs;
}

void runPaced(benchmark::State& state, const QString& location, const QString& schema) {
    const int seconds = pacedSeconds();
    for (auto _ : state) {
        const auto procs = startWorkstations(QStringLiteral("--paced"), location, schema, seconds);
        int saves = 0, busy = 0, reset = 0, errors = 0;
        qint64 longest = 0, p99 = 0;
        for (auto& p : procs) {
            p->waitForFinished(-1);
            const QStringList f = QString::fromLatin1(p->readAllStandardOutput()).trimmed().split(QLatin1Char(' '));
            if (f.size() != 6) {
                state.SkipWithError("a workstation did not report");
                return;
            }
            saves += f[0].toInt();
            busy += f[1].toInt();
            reset += f[2].toInt();
            errors += f[3].toInt();
            longest = std::max(longest, f[4].toLongLong());
            p99 = std::max(p99, f[5].toLongLong());
        }
        auto db = connect(location, schema);
        state.counters["seconds"] = seconds;
        state.counters["saves"] = saves;
        state.counters["refused_busy"] = busy;
        state.counters["refused_reset"] = reset;
        state.counters["storage_errors"] = errors;
        state.counters["longest_wait_ms"] = longest / 1000.0;
        state.counters["p99_wait_ms_worst_station"] = p99 / 1000.0;
        state.counters["wait_bound_ms"] = SaveLock::kWaitMs;
        state.counters["journals"] = db->scalar(QStringLiteral("SELECT count(*) FROM hjurnal")).toInt();
        state.counters["lock_free_at_end"] = saveLockFree(*db) ? 1 : 0;
    }
}

// `killFirstAfterMs` > 0: the first workstation is killed that long after the start.
void runWorkstations(benchmark::State& state, const QString& location, const QString& schema,
                     int killFirstAfterMs = 0) {
    const int count = journalsPerWorkstation();
    for (auto _ : state) {
        QElapsedTimer all;
        all.start();
        const qint64 startedAt = QDateTime::currentMSecsSinceEpoch();
        const auto procs = startWorkstations(QStringLiteral("--worker"), location, schema, count);
        if (killFirstAfterMs > 0) {
            procs[0]->waitForFinished(killFirstAfterMs);
            procs[0]->kill();
        }
        qint64 attemptMax = 0, journalMax = 0;
        int refused = 0, errors = 0, stuck = 0;
        for (size_t w = 0; w < procs.size(); ++w) {
            auto& p = procs[w];
            p->waitForFinished(-1);
            const std::string name = QStringLiteral("W%1").arg(w + 1).toStdString();
            if (killFirstAfterMs > 0 && w == 0) {
                state.counters[name + "_killed_at_s"] = killFirstAfterMs / 1000.0;
                continue;
            }
            const QStringList f = QString::fromLatin1(p->readAllStandardOutput()).split(QLatin1Char(' '));
            if (f.size() != 6) {
                state.SkipWithError("a workstation did not report");
                return;
            }
            attemptMax = std::max(attemptMax, f[0].toLongLong());
            journalMax = std::max(journalMax, f[1].toLongLong());
            refused += f[2].toInt();
            errors += f[3].toInt();
            stuck += f[5].trimmed().toInt();
            state.counters[name + "_finished_s"] = (f[4].toLongLong() - startedAt) / 1000.0;
            state.counters[name + "_refused"] = f[2].toInt();
        }
        const double seconds = all.nsecsElapsed() / 1e9;
        auto db = connect(location, schema);
        const int saved = db->scalar(QStringLiteral("SELECT count(*) FROM hjurnal")).toInt();
        state.counters["journals"] = saved;
        state.counters["journals/s"] = saved / seconds;
        state.counters["longest_attempt_ms"] = attemptMax / 1000.0;
        state.counters["longest_journal_ms"] = journalMax / 1000.0;
        state.counters["refused"] = refused;
        state.counters["storage_errors"] = errors;
        state.counters["stuck"] = stuck;
        state.counters["locks_freed"] = db->scalar(QStringLiteral("SELECT count(*) FROM reset_log")).toInt();
        state.counters["lock_free_at_end"] = saveLockFree(*db) ? 1 : 0;
    }
}

void BM_FourWorkstationsSqlite(benchmark::State& state) {
    QTemporaryDir dir(benchFolderTemplate());
    const QString path = dir.filePath(QStringLiteral("bench.db"));
    {
        auto db = Database::open(path, true);
        fillLedger(*db, {QStringLiteral("W1"), QStringLiteral("W2"), QStringLiteral("W3"), QStringLiteral("W4")});
        db->chooseJournalMode();
    }
    if (state.range(0) < 0)
        runPaced(state, path, {});
    else
        runWorkstations(state, path, {}, int(state.range(0)));
}
BENCHMARK(BM_FourWorkstationsSqlite)->Arg(0)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
BENCHMARK(BM_FourWorkstationsSqlite)
    ->Name("BM_FourWorkstationsPacedSqlite")
    ->Arg(-1)
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();
BENCHMARK(BM_FourWorkstationsSqlite)
    ->Name("BM_FourWorkstationsSqlite_OneKilled")
    ->Arg(kKillAfterMs)
    ->Repetitions(tinyOr(5, 1))
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();

void BM_FourWorkstationsPostgres(benchmark::State& state) {
    const QString uri = QString::fromLocal8Bit(benchPostgres());
    if (uri.isEmpty()) {
        state.SkipWithError("BX_BENCH_PG is not set");
        for (auto _ : state) {
        }
        return;
    }
    const QString schema = QStringLiteral("bench_") + QUuid::createUuid().toString(QUuid::Id128).left(16);
    {
        auto db = Database::open(uri);
        db->exec(QStringLiteral("CREATE SCHEMA %1").arg(schema));
        db->exec(QStringLiteral("SET search_path TO %1, public").arg(schema));
        fillLedger(*db, {QStringLiteral("W1"), QStringLiteral("W2"), QStringLiteral("W3"), QStringLiteral("W4")});
    }
    if (state.range(0) < 0)
        runPaced(state, uri, schema);
    else
        runWorkstations(state, uri, schema, int(state.range(0)));
    auto db = Database::open(uri);
    db->exec(QStringLiteral("DROP SCHEMA %1 CASCADE").arg(schema));
}
BENCHMARK(BM_FourWorkstationsPostgres)->Arg(0)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
BENCHMARK(BM_FourWorkstationsPostgres)
    ->Name("BM_FourWorkstationsPacedPostgres")
    ->Arg(-1)
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();
BENCHMARK(BM_FourWorkstationsPostgres)
    ->Name("BM_FourWorkstationsPostgres_OneKilled")
    ->Arg(kKillAfterMs)
    ->Repetitions(tinyOr(5, 1))
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() == 6 && args[1] == QLatin1String("--worker"))
        return worker(args[2], args[3], args[4], args[5].toInt());
    if (args.size() == 6 && args[1] == QLatin1String("--paced"))
        return pacedWorker(args[2], args[3], args[4], args[5].toInt());
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
