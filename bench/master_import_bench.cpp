// "Import Data Master" on a shop's whole item list: 10,000 items read from
// the workbook, checked and saved in one transaction. Cold: the first import
// of the run, on a connection opened for it (nothing prepared, nothing read
// yet); warm: the same import again on a connection that has done it before
// (the items removed between runs, outside the time). The counters give the
// three steps apart: read (the workbook), check (every row), save.
//
//   build-rel/bin/master_import_bench [--benchmark_filter=...]
//   BX_BENCH_DIR=/some/disk  picks the folder for the files (default: the
//   current folder; never a temporary folder that may be in memory).
#include "bench_tiny.h"
#include "core/database.h"
#include "core/migrations.h"
#include "masterdata/master_import.h"
#include "platform/xlsx_export.h"
#include "platform/xlsx_import.h"

#include <benchmark/benchmark.h>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <memory>

using namespace bx;

using bx::bench::tinyOr;

namespace {

const int kItems = tinyOr(10000, 20);

struct Files {
    Files()
        : dir(qEnvironmentVariable("BX_BENCH_DIR", QDir::currentPath()) + QStringLiteral("/bx-import-bench-XXXXXX")) {
        base = dir.filePath(QStringLiteral("base.db"));
        {
            auto db = Database::open(base, true);
            migrate(*db);
            for (const auto& [number, name, group] :
                 {std::tuple{"1140", "Persediaan Barang", "AKTIVA"}, std::tuple{"4100", "Penjualan", "PENDAPATAN"},
                  std::tuple{"5100", "Harga Pokok Penjualan", "HPP"}})
                db->exec(QStringLiteral("INSERT INTO coa (perkiraan, deskripsi, grup, tingkat) VALUES (?, ?, ?, 'D')"),
                         {QString::fromLatin1(number), QString::fromLatin1(name), QString::fromLatin1(group)});
            db->exec(QStringLiteral("INSERT INTO TBL_GROUP (KD_GROUP, NM_GROUP) VALUES ('G1', 'Minuman')"));
            std::vector<SheetExport> sheets = masterTemplate(*db);
            sheets.resize(1);  // items only
            const char* kinds[] = {"Beras", "Gula Pasir", "Minyak Goreng", "Teh", "Kopi", "Sabun Mandi", "Deterjen"};
            sheets[0].rows.clear();
            for (int i = 1; i <= kItems; ++i)
                sheets[0].rows.push_back({QStringLiteral("BRG%1").arg(i, 5, 10, QLatin1Char('0')),
                                          QStringLiteral("%1 no. %2").arg(QLatin1String(kinds[i % 7])).arg(i),
                                          QStringLiteral("899%1").arg(i, 10, 10, QLatin1Char('0')),
                                          QStringLiteral("PCS"),
                                          QStringLiteral("DUS"),
                                          12,
                                          1000 + i % 9000,
                                          1250 + i % 9000,
                                          14000 + i % 9000,
                                          0,
                                          0,
                                          0,
                                          0,
                                          5,
                                          QStringLiteral("G1"),
                                          QString(),
                                          QStringLiteral("1140"),
                                          QStringLiteral("4100"),
                                          QStringLiteral("5100"),
                                          QStringLiteral("BKP"),
                                          QStringLiteral("A"),
                                          QStringLiteral("000000")});
            workbook = dir.filePath(QStringLiteral("barang.xlsx"));
            writeXlsx(workbook, sheets);
        }
    }
    // A fresh copy of the empty company.
    QString freshCopy() {
        const QString path = dir.filePath(QStringLiteral("run%1.db").arg(++copies));
        QFile::copy(base, path);
        return path;
    }
    QTemporaryDir dir;
    QString base, workbook;
    int copies = 0;
};

Files& files() {
    static Files all;
    return all;
}

// Reads, checks and saves the workbook; the steps' times in the counters.
void importOnce(Database& db, benchmark::State& state) {
    QElapsedTimer t;
    t.start();
    const std::vector<WorkbookSheet> sheets = readXlsx(files().workbook);
    const qint64 read = t.restart();
    const MasterImport checked = checkMasterWorkbook(db, sheets);
    const qint64 check = t.restart();
    if (!checked.faults.isEmpty() || checked.items.size() != size_t(kItems)) {
        state.SkipWithError("the workbook did not check clean");
        return;
    }
    saveMasterImport(db, checked);
    state.counters["read_ms"] = double(read);
    state.counters["check_ms"] = double(check);
    state.counters["save_ms"] = double(t.elapsed());
}

void BM_ImportCold(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto db = Database::open(files().freshCopy());
        db->chooseJournalMode();
        state.ResumeTiming();
        importOnce(*db, state);
    }
}
BENCHMARK(BM_ImportCold)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(1);

void BM_ImportWarm(benchmark::State& state) {
    auto db = Database::open(files().freshCopy());
    db->chooseJournalMode();
    importOnce(*db, state);  // the first import of this connection, not timed
    for (auto _ : state) {
        state.PauseTiming();
        db->exec(QStringLiteral("DELETE FROM barang"));
        state.ResumeTiming();
        importOnce(*db, state);
    }
}
BENCHMARK(BM_ImportWarm)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(tinyOr(5, 1))
    ->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    files();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
