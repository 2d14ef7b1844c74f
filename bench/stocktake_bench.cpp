// Stock taking on 100,000 items in one group: the group listed (what the
// count grid reads), "= Jumlah" over the group, the stock closing over every
// item, and the recap and posting of 100,000 differences (half of them gains,
// half losses), on an SQLite file in write-ahead mode.
//
//   build-rel/bin/stocktake_bench [--benchmark_filter=...]
//   BX_BENCH_DIR=/some/disk  picks the folder for the database file (default:
//   the current folder; never a temporary folder that may be in memory).
#include "bench_ledger.h"
#include "bench_tiny.h"
#include "core/database.h"
#include "core/migrations.h"
#include "core/unit_of_work.h"
#include "inventory/stocktake.h"
#include "inventory/stocktake_posting.h"

#include <benchmark/benchmark.h>
#include <QDir>
#include <QTemporaryDir>
#include <memory>

using namespace bx;

using bx::bench::tinyOr;

namespace {

// The first value for a full run, the second for the tests' tiny run.
const int kItems = tinyOr(100000, 100);
const QString kGroup = QStringLiteral("Persediaan Barang Dagang");

// The items' database, built once on the first call of items() and shared by the listing, reset
// and closing cases; `dir` is declared first so it exists before the body opens the file in it,
// and it is removed after `db` closes.
struct StockItems {
    StockItems()
        : dir(qEnvironmentVariable("BX_BENCH_DIR", QDir::currentPath()) +
              QStringLiteral("/bx-stocktake-bench-XXXXXX")) {
        db = Database::open(dir.filePath(QStringLiteral("items.db")), true);
        migrate(*db);
        db->chooseJournalMode();
        std::vector<QVariantList> rows;
        rows.reserve(kItems);
        // Codes BRG000000 to BRG099999, all in one group; the stock fields cycle with different
        // periods (jumlah_akhir 0..499, jumlah_etalase 0..6, masuk 0..89, keluar 0..39,
        // jumlah_beli 0..29) so the rows are not uniform.
        for (int i = 0; i < kItems; ++i)
            rows.push_back({QStringLiteral("BRG%1").arg(i, 6, 10, QLatin1Char('0')),
                            QStringLiteral("Barang no. %1").arg(i), QStringLiteral("Aktif"), QStringLiteral("PCS"),
                            kGroup, i % 500, i % 7, i % 90, i % 40, i % 30});
        // The transaction is opened only after the rows are built, so it spans the batch insert
        // alone.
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
BENCHMARK(BM_ListGroup)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(tinyOr(5, 1))
    ->ReportAggregatesOnly(true);

// The reset writes over the shared items and is not undone, so repetitions after the first run
// over rows already reset; the number it returns is reported as rows.
void BM_ResetJumlah(benchmark::State& state) {
    Database& db = *items().db;
    for (auto _ : state)
        state.counters["rows"] = resetCounts(db, {0, kGroup}, CountPlace::Gudang, CountReset::Quantity);
}
BENCHMARK(BM_ResetJumlah)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(tinyOr(5, 1))
    ->ReportAggregatesOnly(true);

// Also writes to the shared items without restoring them; it runs over every item, not just the
// group.
void BM_CloseStock(benchmark::State& state) {
    Database& db = *items().db;
    for (auto _ : state) state.counters["rows"] = closeStock(db, QDate(2026, 12, 14));
}
BENCHMARK(BM_CloseStock)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(tinyOr(5, 1))
    ->ReportAggregatesOnly(true);

// Its own database: the items with an average cost on an inventory account,
// and the ledger the posting writes to.
struct CountedItems {
    // A separate file keeps the reset and closing cases above from changing the items the posting
    // reads.
    CountedItems() : dir(bench::benchFolderTemplate()) {
        db = Database::open(dir.filePath(QStringLiteral("posting.db")), true);
        bench::fillLedger(*db, {QStringLiteral("AD")});
        db->chooseJournalMode();
        db->exec(
            QStringLiteral("INSERT INTO coa (perkiraan, deskripsi, grup, tingkat) "
                           "VALUES ('01.1401', 'Persediaan Barang Dagang', 'AKTIVA', 'D')"));
        std::vector<QVariantList> rows;
        rows.reserve(kItems);
        // Each item points at the inventory account inserted above; for i = 9: jumlah_akhir 1009,
        // jumlah_etalase 2, hpp 1509.
        for (int i = 0; i < kItems; ++i)
            rows.push_back({QStringLiteral("BRG%1").arg(i, 6, 10, QLatin1Char('0')),
                            QStringLiteral("Barang no. %1").arg(i), QStringLiteral("Aktif"), QStringLiteral("PCS"),
                            QStringLiteral("01.1401"), kGroup, 1000 + i % 500, i % 7, 1500 + i % 300});
        UnitOfWork work(*db);
        db->insertRows(QStringLiteral("barang"),
                       QStringLiteral("kode, nama, Status, nunit, perkiraan_barang, deskripsi_barang, jumlah_akhir, "
                                      "jumlah_etalase, hpp"),
                       rows);
        work.commit();
        db->exec(QStringLiteral("ANALYZE"));
    }
    // Every item counted: even codes 2 over, odd codes 3 short (in chunks
    // of 5,000 codes, as the screen writes them).
    void count() {
        UnitOfWork work(*db);
        // Chunks of 5,000 codes compared as text, which orders correctly because every code has
        // six padded digits; the last chunk's bound BRG100000 still sorts after BRG099999.
        for (int from = 0; from < kItems; from += 5000) {
            const QVariantList range{QStringLiteral("BRG%1").arg(from, 6, 10, QLatin1Char('0')),
                                     QStringLiteral("BRG%1").arg(from + 5000, 6, 10, QLatin1Char('0'))};
            // Which side an item falls on is chosen by jumlah_etalase (i % 7): 0, 2, 4, 6 counted
            // 2 over, 1, 3, 5 counted 3 short; for i = 9, 9 % 7 = 2, so manual = 1009 + 2 = 1011
            // and beda = 2.
            db->run(QStringLiteral("UPDATE barang SET manual = jumlah_akhir + 2, beda = 2 "
                                   "WHERE kode >= ? AND kode < ? AND jumlah_etalase IN (0, 2, 4, 6)"),
                    range);
            db->run(QStringLiteral("UPDATE barang SET manual = jumlah_akhir - 3, beda = -3 "
                                   "WHERE kode >= ? AND kode < ? AND jumlah_etalase IN (1, 3, 5)"),
                    range);
        }
        // All chunks share one transaction, so the counts land together.
        work.commit();
    }
    QTemporaryDir dir;
    std::unique_ptr<Database> db;
};

// Built on first use, so only the posting case pays for this second database.
CountedItems& counted() {
    static CountedItems all;
    return all;
}

void BM_RecapAndPost(benchmark::State& state) {
    Database& db = *counted().db;
    const PickAccount gain{QStringLiteral("04.1101"), QStringLiteral("Penjualan"), QStringLiteral("PENDAPATAN")};
    const PickAccount loss{QStringLiteral("06.1101"), QStringLiteral("Biaya Gaji"), QStringLiteral("BIAYA")};
    for (auto _ : state) {
        // The counting is repeated untimed before every iteration, so each timed recap and posting
        // starts from the same counted figures.
        state.PauseTiming();
        counted().count();
        state.ResumeTiming();
        const StockRecap recap =
            recapStockTaking(db, {0, kGroup}, CountPlace::Gudang, QStringLiteral("AD"), QStringLiteral("bench"));
        // The posting works from the recap just made, with the gain and loss accounts given above;
        // its count of items is reported as rows.
        const PostedStockTaking posted = postStockTaking(db, recap, gain, loss);
        state.counters["rows"] = posted.items;
    }
}
BENCHMARK(BM_RecapAndPost)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(tinyOr(3, 1))
    ->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
