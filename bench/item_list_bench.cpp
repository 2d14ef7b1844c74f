// The item list on 100,000 items: the list opened (its combo boxes, its count
// and its first page; the median of repeated opens is the figure to watch),
// the first page and count alone, every active item read at once (what print
// and export read), a department filter, and the searches by code, barcode
// and name: once unpaged (every row found at once) and once as the list's
// "Cari" runs them (the count box, then the first page shown), on an SQLite
// file in write-ahead mode.
//
//   build-rel/bin/item_list_bench [--benchmark_filter=...]
//   BX_BENCH_DIR=/some/disk  picks the folder for the database file (default:
//   the current folder; never a temporary folder that may be in memory).
#include "bench_tiny.h"
#include "core/database.h"
#include "core/migrations.h"
#include "core/unit_of_work.h"
#include "masterdata/item_upkeep.h"
#include "masterdata/ui/dbarang.h"

#include <benchmark/benchmark.h>
#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <memory>

using namespace bx;

using bx::bench::tinyOr;

namespace {

const int kItems = tinyOr(100000, 200);

struct Items {
    Items() : dir(qEnvironmentVariable("BX_BENCH_DIR", QDir::currentPath()) + QStringLiteral("/bx-list-bench-XXXXXX")) {
        db = Database::open(dir.filePath(QStringLiteral("items.db")), true);
        migrate(*db);
        db->chooseJournalMode();
        const char* kinds[] = {"Beras", "Gula Pasir", "Minyak Goreng", "Teh", "Kopi", "Sabun Mandi", "Deterjen"};
        UnitOfWork work(*db);
        for (int g = 0; g < 10; ++g) {
            db->run(QStringLiteral("INSERT INTO TBL_GROUP (KD_GROUP, NM_GROUP) VALUES (?, ?)"),
                    {QStringLiteral("G%1").arg(g), QStringLiteral("Grup %1").arg(g)});
            for (int d = 0; d < 10; ++d)
                db->run(QStringLiteral("INSERT INTO TBL_DEPT (CODE_DEPT, CODE_GROUP, NAMA_DEPT) VALUES (?, ?, ?)"),
                        {QStringLiteral("D%1%2").arg(QString::number(g), QString::number(d)),
                         QStringLiteral("G%1").arg(g), QStringLiteral("Dept %1").arg(d)});
        }
        for (int i = 0; i < kItems; ++i)
            db->run(QStringLiteral("INSERT INTO barang (kode, nama, BARCODE, Status, KD_GROUP, kd_dept, jumlah_akhir, "
                                   "harga_jual, deskripsi_barang, keterangan1) "
                                   "VALUES (?, ?, ?, 'Aktif', ?, ?, ?, ?, ?, ?)"),
                    {QStringLiteral("BRG%1").arg(i, 6, 10, QLatin1Char('0')),
                     QStringLiteral("%1 no. %2").arg(QLatin1String(kinds[i % 7]), QString::number(i)),
                     QStringLiteral("899%1").arg(i, 10, 10, QLatin1Char('0')), QStringLiteral("G%1").arg(i % 10),
                     QStringLiteral("D%1%2").arg(QString::number(i % 10), QString::number((i / 10) % 10)), i % 500,
                     1200 + i % 8000, QStringLiteral("Persediaan %1").arg(i % 5),
                     QStringLiteral("Pemasok %1").arg(i % 40)});
        work.commit();
        db->exec(QStringLiteral("ANALYZE"));
    }
    QTemporaryDir dir;
    std::unique_ptr<Database> db;
};

Items& items() {
    static Items all;
    return all;
}

// One open per repetition, so the median is that of single opens.
void BM_ListOpensFilled(benchmark::State& state) {
    Database& db = *items().db;
    for (auto _ : state) {
        Dbarang list(db);
        benchmark::DoNotOptimize(list.model()->data(list.model()->index(0, 1), Qt::DisplayRole));
        state.counters["rows"] = list.model()->rowCount();
    }
}
BENCHMARK(BM_ListOpensFilled)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(tinyOr(21, 1))
    ->ReportAggregatesOnly(true);

void BM_FirstPageAndCount(benchmark::State& state) {
    Database& db = *items().db;
    for (auto _ : state) {
        benchmark::DoNotOptimize(countItems(db, {}));
        benchmark::DoNotOptimize(itemListPage(db, {}, std::nullopt, 0, ItemListModel::kPage).size());
    }
}
BENCHMARK(BM_FirstPageAndCount)->Unit(benchmark::kMillisecond);

// The boxes the list fills when it opens: account names and the first remark's values.
void BM_FilterBoxes(benchmark::State& state) {
    Database& db = *items().db;
    for (auto _ : state) {
        benchmark::DoNotOptimize(itemAccountNames(db).size());
        benchmark::DoNotOptimize(itemRemarkValues(db, 1).size());
    }
}
BENCHMARK(BM_FilterBoxes)->Unit(benchmark::kMillisecond);

void BM_FillAll(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(listItems(*items().db, {}).size());
}
BENCHMARK(BM_FillAll)->Unit(benchmark::kMillisecond);

void BM_FilterDepartment(benchmark::State& state) {
    ItemFilter f;
    f.kind = ItemFilter::Kind::Department;
    f.deptCode = QStringLiteral("D37");
    for (auto _ : state) benchmark::DoNotOptimize(listItems(*items().db, f).size());
}
BENCHMARK(BM_FilterDepartment)->Unit(benchmark::kMillisecond);

void BM_Search(benchmark::State& state, ItemSearchBy by, const char* text) {
    for (auto _ : state) benchmark::DoNotOptimize(searchItems(*items().db, by, QString::fromLatin1(text)).size());
}
BENCHMARK_CAPTURE(BM_Search, code_rare, ItemSearchBy::Code, "BRG09999")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Search, barcode, ItemSearchBy::Code, "8990000054321")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Search, name_common, ItemSearchBy::Name, "kopi")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Search, name_rare, ItemSearchBy::Name, "no. 77777")->Unit(benchmark::kMillisecond);

// "Cari" on the list: the count of the rows found, then their first page.
void BM_ScreenSearch(benchmark::State& state, ItemSearchBy by, const char* text) {
    Database& db = *items().db;
    const ItemListing search{{}, by, QString::fromLatin1(text)};
    int found = 0;
    for (auto _ : state) {
        found = countItems(db, search);
        benchmark::DoNotOptimize(itemListPage(db, search, std::nullopt, 0, ItemListModel::kPage).size());
    }
    state.counters["found"] = found;
}
BENCHMARK_CAPTURE(BM_ScreenSearch, code_rare, ItemSearchBy::Code, "BRG09999")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ScreenSearch, barcode, ItemSearchBy::Code, "8990000054321")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ScreenSearch, name_common, ItemSearchBy::Name, "kopi")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ScreenSearch, name_rare, ItemSearchBy::Name, "no. 77777")->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    items();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
