// The item list on 100,000 items: the list opened and filled with every
// active item, a department filter, and the searches by code, barcode and
// name, on an SQLite file in write-ahead mode.
//
//   build/bin/item_list_bench [--benchmark_filter=...]
//   BX_BENCH_DIR=/some/disk  picks the folder for the database file.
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

namespace {

constexpr int kItems = 100000;

struct Items {
    Items() : dir(qEnvironmentVariable("BX_BENCH_DIR", QDir::tempPath()) + QStringLiteral("/bx-list-bench-XXXXXX")) {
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
                                   "harga_jual) VALUES (?, ?, ?, 'Aktif', ?, ?, ?, ?)"),
                    {QStringLiteral("BRG%1").arg(i, 6, 10, QLatin1Char('0')),
                     QStringLiteral("%1 no. %2").arg(QLatin1String(kinds[i % 7]), QString::number(i)),
                     QStringLiteral("899%1").arg(i, 10, 10, QLatin1Char('0')), QStringLiteral("G%1").arg(i % 10),
                     QStringLiteral("D%1%2").arg(QString::number(i % 10), QString::number((i / 10) % 10)), i % 500,
                     1200 + i % 8000});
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

void BM_ListOpensFilled(benchmark::State& state) {
    Database& db = *items().db;
    for (auto _ : state) {
        Dbarang list(db);
        benchmark::DoNotOptimize(list.model()->rowCount());
    }
}
BENCHMARK(BM_ListOpensFilled)->Unit(benchmark::kMillisecond);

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
