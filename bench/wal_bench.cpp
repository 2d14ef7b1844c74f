// The write-ahead log under a long run: four workstations (threads, each on
// its own connection opened as the program opens one) save documents of
// five lines one after the other, while a report reads the whole table in a
// loop; after BX_WAL_RUN_S seconds (default 600) the report pauses and the
// saves go on. Reports the largest -wal seen while the report ran, the -wal
// when the report paused, how long the saves then took to bring it under
// its limit (64 MB) and its size then, and the saves and the database's size.
//
//   build-bench/bin/wal_bench
//   BX_WAL_RUN_S=900 build-bench/bin/wal_bench
//   BX_BENCH_DIR=/some/disk  picks the folder for the database file (default:
//   the current folder).
#include "bench_tiny.h"
#include "core/database.h"
#include "core/unit_of_work.h"

#include <benchmark/benchmark.h>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

using namespace bx;

using bx::bench::tinyOr;

namespace {

qint64 sizeOf(const QString& path) { return QFileInfo(path).size(); }

void BM_WalUnderLoad(benchmark::State& state) {
    const int runS =
        qEnvironmentVariableIsSet("BX_WAL_RUN_S") ? qEnvironmentVariableIntValue("BX_WAL_RUN_S") : tinyOr(600, 1);
    const QString folder =
        qEnvironmentVariableIsSet("BX_BENCH_DIR") ? qEnvironmentVariable("BX_BENCH_DIR") : QDir::currentPath();
    for (auto _ : state) {
        QTemporaryDir dir(QDir(folder).filePath(QStringLiteral("wal-bench-XXXXXX")));
        const QString path = dir.filePath(QStringLiteral("toko.db"));
        auto main = Database::open(path, true);
        main->chooseJournalMode();
        main->exec(QStringLiteral("CREATE TABLE baris (id INTEGER PRIMARY KEY, dokumen INTEGER, isi TEXT)"));
        main->exec(QStringLiteral("CREATE TABLE nomor (n INTEGER)"));
        main->exec(QStringLiteral("INSERT INTO nomor VALUES (0)"));
        const QString wal = path + QStringLiteral("-wal");

        std::atomic<bool> stop{false}, reading{true};
        std::atomic<qint64> saves{0}, largest{0};
        std::vector<std::thread> threads;
        for (int w = 0; w < 4; ++w)
            threads.emplace_back([&, w] {
                auto db = Database::open(path);
                while (!stop) {
                    try {
                        UnitOfWork work(*db);
                        db->run(QStringLiteral("UPDATE nomor SET n = n + 1"));
                        const qint64 doc = db->scalar(QStringLiteral("SELECT n FROM nomor")).toLongLong();
                        for (int line = 0; line < 5; ++line)
                            db->run(QStringLiteral("INSERT INTO baris (dokumen, isi) VALUES (?, ?)"),
                                    {doc, QString(300, QLatin1Char('a' + (w + line) % 26))});
                        work.commit();
                        ++saves;
                    } catch (const BusyError&) {
                    }
                }
            });
        threads.emplace_back([&] {
            auto db = Database::open(path);
            while (!stop) {
                if (!reading) {
                    std::this_thread::yield();
                    continue;
                }
                db->scalar(QStringLiteral(
                    "SELECT sum(t) FROM (SELECT dokumen, sum(length(isi)) AS t FROM baris GROUP BY dokumen)"));
            }
        });
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < qint64(runS) * 1000) {
            largest = std::max<qint64>(largest, sizeOf(wal));
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        const qint64 atPause = sizeOf(wal);
        reading = false;
        QElapsedTimer paused;
        paused.start();
        while (sizeOf(wal) > writeAheadLogLimit() && paused.elapsed() < 120000)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        const double underAfterS = double(paused.elapsed()) / 1000.0;
        const qint64 after = sizeOf(wal);
        stop = true;
        for (std::thread& t : threads) t.join();
        state.counters["wal_largest_MB"] = double(largest) / 1e6;
        state.counters["wal_at_pause_MB"] = double(atPause) / 1e6;
        state.counters["under_limit_after_s"] = underAfterS;
        state.counters["wal_after_MB"] = double(after) / 1e6;
        state.counters["saves"] = double(saves);
        state.counters["db_MB"] = double(sizeOf(path)) / 1e6;
    }
}

BENCHMARK(BM_WalUnderLoad)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
