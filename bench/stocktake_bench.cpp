// Stock taking on 100,000 items in one group: the group listed (what the
// count grid reads), "= Jumlah" over the group and the stock closing over
// every item, on an SQLite file in write-ahead mode.
//
//   build-rel/bin/stocktake_bench [--benchmark_filter=...]
//   BX_BENCH_DIR=/some/disk  picks the folder for the database file (default:
//   the current folder; never a temporary folder that may be in memory).
#include "core/database.h"
#include "core/migrations.h"
#include "core/unit_of_work.h"
#include "inventory/stocktake.h"

#include <benchmark/benchmark.h>
#include <QDir>
#include <QTemporaryDir>
#include <memory>

using namespace bx;

namespace {

constexpr int kItems = 100000;
const QString kGroup = QStringLiteral("Persediaan Barang Dagang");

struct StockItems {
    StockItems()
        : dir(qEnvironmentVariable("BX_BENCH_DIR", QDir::currentPath()) +
              QStringLiteral("/bx-stocktake-bench-XXXXXX")) {
        db = Database::open(dir.filePath(QStringLiteral("items.db")), true);
        migrate(*db);
        db->chooseJournalMode();
        std::vector<QVariantList> rows;
        rows.reserve(kItems);
        for (int i = 0; i < kItems; ++i)
            rows.push_back({QStringLiteral("BRG%1").arg(i, 6, 10, QLatin1Char('0')),
                            QStringLiteral("Barang no. %1").arg(i), QStringLiteral("Aktif"), QStringLiteral("PCS"),
                            kGroup, i % 500, i % 7, i % 90, i % 40, i % 30});
        UnitOfWork work(*db);
        db->insertRows(QStringLiteral("barang"),
                       QStringLiteral("kode, nama, Status, nunit, deskripsi_barang, jumlah_akhir, jumlah_etalase, "
                                      "masuk, keluar, jumlah_beli"),
                       rows);
        work.commit();
        db->exec(QStringLiteral("ANALYZE"));
    }
    QTemporaryDir dir;
    std::unique_ptr<Database> db;
};

StockItems& items() {
    static StockItems all;
    return all;
}

void BM_ListGroup(benchmark::State& state) {
    Database& db = *items().db;
    for (auto _ : state) {
        const std::vector<CountRow> rows = countRows(db, {0, kGroup});
        state.counters["rows"] = double(rows.size());
    }
}
BENCHMARK(BM_ListGroup)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_ResetJumlah(benchmark::State& state) {
    Database& db = *items().db;
    for (auto _ : state)
        state.counters["rows"] = resetCounts(db, {0, kGroup}, CountPlace::Gudang, CountReset::Quantity);
}
BENCHMARK(BM_ResetJumlah)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_CloseStock(benchmark::State& state) {
    Database& db = *items().db;
    for (auto _ : state) state.counters["rows"] = closeStock(db, QDate(2026, 12, 14));
}
BENCHMARK(BM_CloseStock)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
