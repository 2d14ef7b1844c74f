// The balance list of a past month and one account's card over a month, on
// books of 1,000,000 journal lines over five years (2021-2025): a chart of
// 60 detail accounts, 500,000 two-line journals, the cash account on a
// quarter of the lines. Both views are one grouped sum (and, for the card,
// one indexed range read) on the `djurnal` indexes.
//
// Each case also reports the peak memory of the process while it ran
// (`peak_MB`, Linux: the high-water mark of resident memory, reset before
// the case) and how far that peak rose above the memory held when the case
// began (`peak_rise_MB`).
//
//   build-release/bin/ledger_views_bench
//   BX_BENCH_DIR=/some/disk  picks the folder of the database file (built
//   once, about a minute, and reused while the folder stays).
#include "bench_books.h"
#include "bench_tiny.h"
#include "core/database.h"
#include "ledger/balances.h"
#include "ledger/journal_list.h"
#include "platform/format.h"
#include "reportdefs/account_card.h"

#include <benchmark/benchmark.h>
#include <QCoreApplication>

using namespace bx;

using bx::bench::tinyOr;

namespace {

const int kJournals = tinyOr(500'000, 100);  // two lines each

Database& books() {
    static std::unique_ptr<Database> db = bench::openBooks(QStringLiteral("bx-ledger-views-1m.db"), kJournals, 2);
    return *db;
}

using bench::PeakMemory;

void BM_BalanceListPastMonth(benchmark::State& state) {
    Database& db = books();
    PeakMemory peak(state);
    for (auto _ : state) {
        std::vector<BalanceRow> rows = balancesAtMonthEnd(db, 6, 2024);
        benchmark::DoNotOptimize(rows.data());
    }
}
BENCHMARK(BM_BalanceListPastMonth)->Unit(benchmark::kMillisecond);

void BM_BalanceListCurrentMonth(benchmark::State& state) {
    Database& db = books();
    PeakMemory peak(state);
    for (auto _ : state) {
        std::vector<BalanceRow> rows = currentBalances(db);
        benchmark::DoNotOptimize(rows.data());
    }
}
BENCHMARK(BM_BalanceListCurrentMonth)->Unit(benchmark::kMillisecond);

// One account's card for June 2024. Argument 0: the cash account, on about
// 258,000 lines (about 4,200 lines listed, the opening summed over about
// 177,000 lines before); argument 37: a quieter account (about 12,700 lines
// in all).
void BM_AccountCardMonth(benchmark::State& state) {
    Database& db = books();
    PeakMemory peak(state);
    const QString account = bench::booksAccountNumber(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        AccountCard card = accountCard(db, account, QDate(2024, 6, 1), QDate(2024, 6, 30));
        benchmark::DoNotOptimize(card.closing);
    }
}
BENCHMARK(BM_AccountCardMonth)->Arg(0)->Arg(37)->Unit(benchmark::kMillisecond);

void BM_JournalListMonth(benchmark::State& state) {
    Database& db = books();
    PeakMemory peak(state);
    for (auto _ : state) {
        std::vector<JournalListRow> rows = journalsOfMonth(db, 6, 2024);
        benchmark::DoNotOptimize(rows.data());
    }
}
BENCHMARK(BM_JournalListMonth)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
