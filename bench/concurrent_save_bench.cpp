// Four workstations saving at once: four processes each post 2,500 journals
// of five lines into one SQLite file (write-ahead log), each save under the
// save lock. A save refused with the lock warning is tried again a moment
// later, as the user would. Reports the journals per second of all four,
// the longest single attempt (done or refused), the longest time one journal
// took from its first attempt to its save, the saves refused and the saves
// that failed with a storage error (there must be none).
//
//   build/bin/concurrent_save_bench
//   BX_BENCH_PG=postgresql://...  runs the same on PostgreSQL as well.
//   BX_BENCH_JOURNALS=N           journals per workstation (default 2500).
#include "bench_ledger.h"
#include "core/save_lock.h"

#include <benchmark/benchmark.h>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QRandomGenerator>
#include <QThread>
#include <QUuid>
#include <cstdio>

using namespace bx;
using namespace bx::bench;

namespace {

constexpr int kWorkstations = 4;

int journalsPerWorkstation() {
    return qEnvironmentVariableIntValue("BX_BENCH_JOURNALS") > 0 ? qEnvironmentVariableIntValue("BX_BENCH_JOURNALS")
                                                                 : 2500;
}

std::unique_ptr<Database> connect(const QString& location, const QString& schema) {
    auto db = Database::open(location);
    if (!schema.isEmpty()) db->exec(QStringLiteral("SET search_path TO %1, public").arg(schema));
    return db;
}

// One workstation: prints "attemptMaxUs journalMaxUs refused errors".
int worker(const QString& location, const QString& schema, const QString& user, int count) {
    auto db = connect(location, schema);
    const JournalHeader h = header(user);
    qint64 attemptMax = 0, journalMax = 0;
    int refused = 0, errors = 0;
    QElapsedTimer attempt, journal;
    for (int i = 0; i < count; ++i) {
        journal.start();
        for (;;) {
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
    std::printf("%lld %lld %d %d\n", static_cast<long long>(attemptMax), static_cast<long long>(journalMax), refused,
                errors);
    return 0;
}

void runWorkstations(benchmark::State& state, const QString& location, const QString& schema) {
    const int count = journalsPerWorkstation();
    for (auto _ : state) {
        QElapsedTimer all;
        all.start();
        std::vector<std::unique_ptr<QProcess>> procs;
        for (int w = 0; w < kWorkstations; ++w) {
            auto p = std::make_unique<QProcess>();
            p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
            p->start(QCoreApplication::applicationFilePath(),
                     {QStringLiteral("--worker"), location, schema, QStringLiteral("W%1").arg(w + 1),
                      QString::number(count)});
            procs.push_back(std::move(p));
        }
        qint64 attemptMax = 0, journalMax = 0;
        int refused = 0, errors = 0;
        for (auto& p : procs) {
            p->waitForFinished(-1);
            const QStringList f = QString::fromLatin1(p->readAllStandardOutput()).split(QLatin1Char(' '));
            if (f.size() != 4) {
                state.SkipWithError("a workstation did not report");
                return;
            }
            attemptMax = std::max(attemptMax, f[0].toLongLong());
            journalMax = std::max(journalMax, f[1].toLongLong());
            refused += f[2].toInt();
            errors += f[3].trimmed().toInt();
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
    runWorkstations(state, path, {});
}
BENCHMARK(BM_FourWorkstationsSqlite)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

void BM_FourWorkstationsPostgres(benchmark::State& state) {
    const QString uri = qEnvironmentVariable("BX_BENCH_PG");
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
    runWorkstations(state, uri, schema);
    auto db = Database::open(uri);
    db->exec(QStringLiteral("DROP SCHEMA %1 CASCADE").arg(schema));
}
BENCHMARK(BM_FourWorkstationsPostgres)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() == 6 && args[1] == QLatin1String("--worker"))
        return worker(args[2], args[3], args[4], args[5].toInt());
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
