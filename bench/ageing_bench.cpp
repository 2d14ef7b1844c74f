// The receivables ageing (f12) of 10,000 active customers holding 100,000
// open receivables (ten each, due dates spread over the past and next
// 200 days, a tenth without due date), on an SQLite file in write-ahead
// mode: the rows computed (one query of every open item), and the same with
// the pages laid out. Each case reports its peak memory.
//
//   build-rel/bin/ageing_bench [--benchmark_filter=...]
//   BX_BENCH_DIR=/some/disk  picks the folder for the database file.
#include "bench_books.h"
#include "bench_ledger.h"
#include "bench_tiny.h"
#include "core/unit_of_work.h"
#include "platform/report_pages.h"
#include "reportdefs/ageing.h"

#include <benchmark/benchmark.h>
#include <QCoreApplication>

using namespace bx;

using bx::bench::tinyOr;

namespace {

const int kCustomers = tinyOr(10'000, 20);
constexpr int kItemsEach = 10;
const QDate kToday(2026, 12, 14);

struct AgeingBook {
    AgeingBook() : dir(bench::benchFolderTemplate()) {
        db = Database::open(dir.filePath(QStringLiteral("ageing.db")), true);
        migrate(*db);
        db->chooseJournalMode();
        std::vector<QVariantList> customers;
        std::vector<QVariantList> items;
        customers.reserve(kCustomers);
        items.reserve(static_cast<size_t>(kCustomers) * kItemsEach);
        for (int i = 0; i < kCustomers; ++i) {
            const QString kode = QStringLiteral("PL%1").arg(i, 6, 10, QLatin1Char('0'));
            const QString nama = QStringLiteral("Pelanggan no. %1").arg((i * 7919) % kCustomers);
            customers.push_back({kode, nama, QStringLiteral("a")});
            for (int k = 0; k < kItemsEach; ++k) {
                const int n = i * kItemsEach + k;
                const QVariant due = n % 10 == 9 ? QVariant() : QVariant(isoDate(kToday.addDays(n % 400 - 200)));
                const double sisa = 1000.0 + (n % 997) * 12345.67;
                items.push_back({QStringLiteral("RN%1").arg(n, 10, 10, QLatin1Char('0')), isoDate(kToday.addDays(-300)),
                                 kode, nama, sisa, sisa, due, QStringLiteral("b")});
            }
        }
        UnitOfWork work(*db);
        db->insertRows(QStringLiteral("pelanggan"), QStringLiteral("kode, nama, status2"), customers);
        db->insertRows(
            QStringLiteral("piutang"),
            QStringLiteral("nomor, tanggal, kode_pelanggan, nama_pelanggan, debet, sisa, jatuh_tempo, Status"), items);
        work.commit();
        db->exec(QStringLiteral("ANALYZE"));
    }
    QTemporaryDir dir;
    std::unique_ptr<Database> db;
};

AgeingBook& book() {
    static AgeingBook b;
    return b;
}

void BM_ReceivablesAgeing(benchmark::State& state) {
    Database& db = *book().db;
    bench::PeakMemory peak(state);
    for (auto _ : state) {
        report::DocumentPrint print = reportdefs::ageingReport(db, reportdefs::AgeingSide::Receivables, kToday);
        benchmark::DoNotOptimize(print.rows.size());
    }
}
BENCHMARK(BM_ReceivablesAgeing)->Unit(benchmark::kMillisecond);

void BM_ReceivablesAgeingPrinted(benchmark::State& state) {
    Database& db = *book().db;
    bench::PeakMemory peak(state);
    for (auto _ : state) {
        report::DocumentPrint print = reportdefs::ageingReport(db, reportdefs::AgeingSide::Receivables, kToday);
        report::PageModel pages = report::paginate(print.layout, std::move(print.rows));
        benchmark::DoNotOptimize(pages.pages.data());
    }
}
BENCHMARK(BM_ReceivablesAgeingPrinted)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
