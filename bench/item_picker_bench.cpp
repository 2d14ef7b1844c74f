// The item picker on 100,000 items: opening it (the first page of the list in
// name order), a search by name and by code (common and rare texts), and the
// next page read deep in the list, on an SQLite file in write-ahead mode.
//
//   build/bin/item_picker_bench [--benchmark_filter=...]
//   BX_BENCH_DIR=/some/disk  picks the folder for the database file.
#include "bench_tiny.h"
#include "core/database.h"
#include "core/migrations.h"
#include "core/unit_of_work.h"
#include "masterdata/items.h"
#include "masterdata/ui/dbarang3.h"

#include <benchmark/benchmark.h>
#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QRadioButton>
#include <QTemporaryDir>
#include <memory>

using namespace bx;

using bx::bench::tinyOr;

namespace {

// The size of the list every case works on; the count is passed through tinyOr from bench_tiny.h.
const int kItems = tinyOr(100000, 200);

// QTemporaryDir replaces the trailing XXXXXX with random characters to make a folder of its own,
// placed under BX_BENCH_DIR or, when that is unset, under Qt's temporary path.
QString benchFolder() {
    const QString base = qEnvironmentVariable("BX_BENCH_DIR", QDir::tempPath());
    return base + QStringLiteral("/bx-item-bench-XXXXXX");
}

// Each item's name joins a kind, a brand, a weight and its number: item 15 is "Gula Pasir Makmur
// 400 g no. 15" (kind 15 % 14 = 1, brand 15 / 14 % 8 = 1, weight 100 + 6 * 50), with code
// BRG000015.
struct Items {
    Items() : dir(benchFolder()) {
        db = Database::open(dir.filePath(QStringLiteral("items.db")), true);
        migrate(*db);
        db->chooseJournalMode();
        const char* kinds[] = {"Beras",       "Gula Pasir",  "Minyak Goreng", "Teh",    "Kopi",
                               "Sabun Mandi", "Deterjen",    "Air Mineral",   "Susu",   "Mie Instan",
                               "Kecap",       "Saus Sambal", "Tepung",        "Biskuit"};
        const char* brands[] = {"Sentosa", "Makmur", "Sejahtera", "Abadi", "Jaya", "Lestari", "Nusantara", "Prima"};
        // Every insert runs inside this one unit of work and is committed once, after the loop.
        UnitOfWork work(*db);
        for (int i = 0; i < kItems; ++i) {
            const QString name = QStringLiteral("%1 %2 %3 g no. %4")
                                     .arg(QLatin1String(kinds[i % 14]), QLatin1String(brands[(i / 14) % 8]),
                                          QString::number(100 + (i % 9) * 50), QString::number(i));
            db->run(QStringLiteral("INSERT INTO barang (kode, nama, Status, nunit, bunit, konversi, jumlah_akhir, "
                                   "hpp, harga_jual) VALUES (?, ?, 'Aktif', 'PCS', 'DUS', 24, ?, ?, ?)"),
                    {QStringLiteral("BRG%1").arg(i, 6, 10, QLatin1Char('0')), name, i % 500, 1000 + i % 7000,
                     1200 + i % 8000});
        }
        work.commit();
        // ANALYZE gathers SQLite's table and index statistics on the filled table, so the planner
        // sees 100,000 rows when choosing indexes.
        db->exec(QStringLiteral("ANALYZE"));
    }
    QTemporaryDir dir;
    std::unique_ptr<Database> db;
};

// The database is built on the first call and then shared by every case.
Items& items() {
    static Items all;
    return all;
}

// Each iteration builds and destroys a whole picker, so the time includes the first page it reads
// when it opens.
void BM_PickerOpens(benchmark::State& state) {
    Database& db = *items().db;
    for (auto _ : state) {
        Dbarang3 picker(db);
        benchmark::DoNotOptimize(picker.model()->rowCount());
    }
}
BENCHMARK(BM_PickerOpens)->Unit(benchmark::kMillisecond);

// The picker is built and its radio button and text box are set before the loop, so only search()
// is timed; the label reports the rows of the last search's first page.
void search(benchmark::State& state, bool byCode, const char* text) {
    Database& db = *items().db;
    Dbarang3 picker(db);
    picker.findChild<QRadioButton*>(byCode ? QStringLiteral("Option1") : QStringLiteral("Option2"))->setChecked(true);
    picker.findChild<QLineEdit*>(QStringLiteral("Text2"))->setText(QLatin1String(text));
    for (auto _ : state) {
        picker.search();
        benchmark::DoNotOptimize(picker.model()->rowCount());
    }
    state.SetLabel(QStringLiteral("%1 rows on the first page").arg(picker.model()->rowCount()).toStdString());
}

// "Kopi" is kind 4 of 14, so 7,143 of the 100,000 names carry it; "no. 99999" occurs in the last
// item's name.
void BM_SearchByNameCommon(benchmark::State& state) { search(state, false, "kopi"); }
void BM_SearchByNameRare(benchmark::State& state) { search(state, false, "no. 99999"); }
// "099999" occurs in BRG099999, the last item's code.
void BM_SearchByCodeCommon(benchmark::State& state) { search(state, true, "brg05"); }
void BM_SearchByCodeRare(benchmark::State& state) { search(state, true, "099999"); }
BENCHMARK(BM_SearchByNameCommon)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SearchByNameRare)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SearchByCodeCommon)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SearchByCodeRare)->Unit(benchmark::kMillisecond);

// The page that scrolling reads near the end of the list.
void BM_NextPageDeepInTheList(benchmark::State& state) {
    Database& db = *items().db;
    // Tepung sorts last among the kinds, so the key lies near the end of the name order; the
    // single row read after it gives the name and code the timed read of 200 rows continues from.
    const std::vector<ItemRow> near = itemPage(db, {}, ItemKey{QStringLiteral("Tepung"), QString()}, 1);
    const ItemKey after{near.front().nama, near.front().kode};
    for (auto _ : state) benchmark::DoNotOptimize(itemPage(db, {}, after, 200));
}
BENCHMARK(BM_NextPageDeepInTheList)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // The offscreen platform must be set before QApplication exists, so widgets are built without
    // a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    // Building the database here keeps its time out of every case.
    items();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
