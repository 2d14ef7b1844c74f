// The open-item list and the due-date reminder on a year of 100,000
// receivables (four in five open, one line each, due 30 days after their
// date): the open list of the whole year read, the list screen refilled for
// the year (both tabs, as a change of the first date does), the all-lines
// grid's first page, and one day of the reminder read and shown, on an SQLite
// file in write-ahead mode.
//
//   build-rel/bin/open_items_bench [--benchmark_filter=...]
//   BX_BENCH_DIR=/some/disk  picks the folder for the database file.
#include "bench_ledger.h"
#include "bench_tiny.h"
#include "core/unit_of_work.h"
#include "platform/format.h"
#include "receivables/open_item_lists.h"
#include "receivables/ui/due_reminder.h"
#include "receivables/ui/open_item_list.h"

#include <benchmark/benchmark.h>
#include <QApplication>
#include <QDateEdit>
#include <QTableWidget>

using namespace bx;

using bx::bench::tinyOr;

namespace {

const int kReceivables = tinyOr(100000, 100);
const QDate kFirst(2026, 1, 1);
const QDate kLast(2026, 12, 31);
const QDate kDay(2026, 6, 15);

struct YearOfReceivables {
    YearOfReceivables() : dir(bench::benchFolderTemplate()) {
        db = Database::open(dir.filePath(QStringLiteral("open.db")), true);
        migrate(*db);
        db->chooseJournalMode();
        UnitOfWork work(*db);
        std::vector<QVariantList> items, lines;
        for (int i = 0; i < kReceivables; ++i) {
            const QDate day = kFirst.addDays(i % 365);
            const double amount = 10000 + (i % 97) * 125.25;
            const bool open = (i / 365) % 5 != 0;  // every day: four in five open
            const QString nomor = QStringLiteral("RN0126A1%1").arg(i, 6, 10, QLatin1Char('0'));
            const QString kode = QStringLiteral("C%1").arg(i % 500, 4, 10, QLatin1Char('0'));
            items.push_back({nomor, isoDate(day), kode, QStringLiteral("Pelanggan %1").arg(i % 500),
                             QStringLiteral("JL%1").arg(i), QStringLiteral("Penjualan"), amount, open ? 0.0 : amount,
                             open ? amount : 0.0, isoDate(day.addDays(30)),
                             open ? QStringLiteral("b") : QStringLiteral("l")});
            lines.push_back(
                {nomor, kode, QStringLiteral("JL%1").arg(i), QStringLiteral("Penjualan"), amount, isoDate(day)});
        }
        db->insertRows(QStringLiteral("piutang"),
                       QStringLiteral("nomor, tanggal, kode_pelanggan, nama_pelanggan, no_ref, keterangan, debet, "
                                      "kredit, sisa, jatuh_tempo, Status"),
                       items);
        db->insertRows(QStringLiteral("dtrpiutang"),
                       QStringLiteral("nomor, kode_pelanggan, no_ref, keterangan, debet, tanggal"), lines);
        work.commit();
        db->exec(QStringLiteral("ANALYZE"));
    }
    QTemporaryDir dir;
    std::unique_ptr<Database> db;
};

Database& year() {
    static YearOfReceivables all;
    return *all.db;
}

void BM_OpenListRead(benchmark::State& state) {
    for (auto _ : state) {
        const std::vector<ListedItem> open = listItemsByDate(year(), OpenItemSide::Receivable, false, kFirst, kLast);
        benchmark::DoNotOptimize(listTotal(open, false));
        state.counters["rows"] = double(open.size());
    }
}
BENCHMARK(BM_OpenListRead)->Unit(benchmark::kMillisecond);

void BM_OpenListScreenForTheYear(benchmark::State& state) {
    OpenItemList list(year(), OpenItemSide::Receivable);
    auto* from = list.findChild<QDateEdit*>(QStringLiteral("DTPicker1"));
    auto* to = list.findChild<QDateEdit*>(QStringLiteral("DTPicker2"));
    to->setDate(kLast);
    for (auto _ : state) {
        from->setDate(kFirst.addDays(1));
        from->setDate(kFirst);  // both lists refilled for the year
        state.counters["open"] = list.rows(0)->rowCount();
    }
}
BENCHMARK(BM_OpenListScreenForTheYear)->Unit(benchmark::kMillisecond);

void BM_AllLinesFirstPage(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(allItemLinesPage(year(), OpenItemSide::Receivable, 0, 200).size());
}
BENCHMARK(BM_AllLinesFirstPage)->Unit(benchmark::kMicrosecond);

void BM_ReminderDayRead(benchmark::State& state) {
    for (auto _ : state) {
        const std::vector<DueItem> due = dueItemsOn(year(), OpenItemSide::Receivable, kDay);
        benchmark::DoNotOptimize(dueTotal(due));
        state.counters["rows"] = double(due.size());
    }
}
BENCHMARK(BM_ReminderDayRead)->Unit(benchmark::kMicrosecond);

void BM_ReminderScreenOpens(benchmark::State& state) {
    for (auto _ : state) {
        DueReminder r(year(), OpenItemSide::Receivable);
        r.findChild<QDateEdit*>(QStringLiteral("DTPicker1"))->setDate(kDay);
        r.isi_data();
        state.counters["rows"] = r.grid()->rowCount();
    }
}
BENCHMARK(BM_ReminderScreenOpens)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
