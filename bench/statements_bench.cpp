// The financial statements over books of 1,000,000 journal lines: 200,000
// journals of five lines over five years (2021-2025), 60 detail accounts
// (bench_books.h). The balance sheet a1 of a past month (June 2024: the
// lines up to its end, every earlier year included, summed per account and
// checked), with its rows and its printed pages; the profit and loss a3 of
// the same month; the trial balance a2 of that month (January to June 2024
// gross, the balance at its end from every earlier line), and of December;
// the yearly mutations a22 of 2024. Each case reports
// its peak memory (`peak_MB`, `peak_rise_MB`). Goal for a1 and a2 (Release,
// file on disk): 300 ms, 100 MB; the trial balance and the yearly mutations
// at most 1.5 times the balance sheet (run with --benchmark_repetitions=5 for
// min/median/max). Each reads the journal in one pass of the covering index.
//
//   build-release/bin/statements_bench
//   BX_BENCH_DIR=/some/disk  picks the folder of the database file (built
//   once and reused while the folder stays).
#include "bench_books.h"
#include "bench_tiny.h"
#include "platform/report_pages.h"
#include "reportdefs/statement_reports.h"
#include "reports/statements.h"

#include <benchmark/benchmark.h>
#include <QCoreApplication>

using namespace bx;

using bx::bench::tinyOr;

namespace {

const int kJournals = tinyOr(200'000, 100);  // five lines each

Database& books() {
    static std::unique_ptr<Database> db = bench::openBooks(QStringLiteral("bx-statements-1m.db"), kJournals, 5);
    return *db;
}

void BM_BalanceSheetPastMonth(benchmark::State& state) {
    Database& db = books();
    bench::PeakMemory peak(state);
    for (auto _ : state) {
        reports::Statement s = reports::balanceSheetAtMonthEnd(db, 6, 2024);
        benchmark::DoNotOptimize(s.accounts.data());
    }
}
BENCHMARK(BM_BalanceSheetPastMonth)->Unit(benchmark::kMillisecond);

// The same with the layout's rows grouped and laid out on pages.
void BM_BalanceSheetPastMonthPrinted(benchmark::State& state) {
    Database& db = books();
    bench::PeakMemory peak(state);
    for (auto _ : state) {
        reportdefs::StatementPrint print =
            reportdefs::monthlyBalanceSheet(db, {QStringLiteral(" 6"), QStringLiteral("2024"), 6, 2024});
        report::PageModel pages = report::paginate(print.layout, std::move(print.rows));
        benchmark::DoNotOptimize(pages.pages.data());
    }
}
BENCHMARK(BM_BalanceSheetPastMonthPrinted)->Unit(benchmark::kMillisecond);

void BM_ProfitAndLossPastMonth(benchmark::State& state) {
    Database& db = books();
    bench::PeakMemory peak(state);
    for (auto _ : state) {
        reports::Statement s = reports::profitAndLoss(db, reports::oneMonth(6, 2024));
        benchmark::DoNotOptimize(s.accounts.data());
    }
}
BENCHMARK(BM_ProfitAndLossPastMonth)->Unit(benchmark::kMillisecond);

void BM_TrialBalancePastMonth(benchmark::State& state) {
    Database& db = books();
    bench::PeakMemory peak(state);
    for (auto _ : state) {
        reports::Statement s = reports::trialBalance(db, 6, 2024);
        benchmark::DoNotOptimize(s.accounts.data());
    }
}
BENCHMARK(BM_TrialBalancePastMonth)->Unit(benchmark::kMillisecond);

// The balance sheet at the end of 2024, beside which the year's statements
// are measured.
void BM_BalanceSheetPastYearEnd(benchmark::State& state) {
    Database& db = books();
    bench::PeakMemory peak(state);
    for (auto _ : state) {
        reports::Statement s = reports::balanceSheetAtMonthEnd(db, 12, 2024);
        benchmark::DoNotOptimize(s.accounts.data());
    }
}
BENCHMARK(BM_BalanceSheetPastYearEnd)->Unit(benchmark::kMillisecond);

// The trial balance of December: January to December gross beside the
// balance at the year's end.
void BM_TrialBalancePastYearEnd(benchmark::State& state) {
    Database& db = books();
    bench::PeakMemory peak(state);
    for (auto _ : state) {
        reports::Statement s = reports::trialBalance(db, 12, 2024);
        benchmark::DoNotOptimize(s.accounts.data());
    }
}
BENCHMARK(BM_TrialBalancePastYearEnd)->Unit(benchmark::kMillisecond);

// The yearly mutations a22 of 2024: the closing at 31 December (every
// earlier year included) and the year's gross movement.
void BM_YearlyMutationsPastYear(benchmark::State& state) {
    Database& db = books();
    bench::PeakMemory peak(state);
    for (auto _ : state) {
        reports::Statement s = reports::yearlyMutations(db, 2024);
        benchmark::DoNotOptimize(s.accounts.data());
    }
}
BENCHMARK(BM_YearlyMutationsPastYear)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
