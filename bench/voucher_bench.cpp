// The collective voucher posting to 20,000 customers in one run (one
// transaction under the save lock: each balance moved and read back, one
// movement each, one journal), and the reset of the same 20,000 balances, on
// an SQLite file in write-ahead mode.
//
//   build-rel/bin/voucher_bench [--benchmark_filter=...]
//   BX_BENCH_DIR=/some/disk  picks the folder for the database file.
#include "bench_ledger.h"
#include "bench_tiny.h"
#include "core/unit_of_work.h"
#include "receivables/vouchers.h"

#include <benchmark/benchmark.h>

using namespace bx;

using bx::bench::tinyOr;

namespace {

// Either 20,000 or 20 customers, as tinyOr picks; the same count sizes the rows, the posting and
// the reset.
const int kCustomers = tinyOr(20000, 20);

// Built once: a database in a fresh folder with a ledger for location A1, the voucher payable and
// expense accounts with their links 'vch' and 'bvc', and kCustomers customers.
struct VoucherCustomers {
    VoucherCustomers() : dir(bench::benchFolderTemplate()) {
        db = Database::open(dir.filePath(QStringLiteral("vouchers.db")), true);
        bench::fillLedger(*db, {QStringLiteral("A1")});
        db->chooseJournalMode();
        db->exec(
            QStringLiteral("INSERT INTO coa (perkiraan, deskripsi, grup, tingkat) VALUES "
                           "('02.1302', 'Hutang Voucher Pelanggan', 'HUTANG', 'D'), "
                           "('06.1108', 'Biaya Voucher Pelanggan', 'BIAYA', 'D')"));
        db->exec(
            QStringLiteral("INSERT INTO penghubung1 (kode, nomor, deskripsi) VALUES "
                           "('vch', '02.1302', 'Hutang Voucher Pelanggan'), "
                           "('bvc', '06.1108', 'Biaya Voucher Pelanggan')"));
        std::vector<QVariantList> rows;
        rows.reserve(kCustomers);
        for (int i = 0; i < kCustomers; ++i) {
            // Zero-padded to six digits, so customer 42 becomes PL000042 and the codes sort in the
            // order of i.
            const QString kode = QStringLiteral("PL%1").arg(i, 6, 10, QLatin1Char('0'));
            const QString nama = QStringLiteral("Pelanggan no. %1").arg(i);
            rows.push_back(
                {kode, nama, QStringLiteral("Sales %1").arg(i % 20), double(i % 50) * 1000, QStringLiteral("a")});
            customers.push_back({kode, nama});
        }
        // All customer rows go in under one unit of work, committed once.
        UnitOfWork work(*db);
        db->insertRows(QStringLiteral("pelanggan"), QStringLiteral("kode, nama, nama_sales, voucher, status2"), rows);
        work.commit();
        // Gives SQLite's planner statistics for the loaded tables before anything is timed.
        db->exec(QStringLiteral("ANALYZE"));
    }
    QTemporaryDir dir;
    std::unique_ptr<Database> db;
    std::vector<VoucherCustomer> customers;
};

// A function-local static: the fixture is built on the first call, and both benchmarks then share
// the same database and customer list.
VoucherCustomers& all() {
    static VoucherCustomers c;
    return c;
}

void BM_PostVouchers(benchmark::State& state) {
    VoucherCustomers& c = all();
    for (auto _ : state) {
        const VoucherRun run = postVouchers(*c.db, c.customers, 10000, QDate(2026, 12, 14), QStringLiteral("A1"));
        // The count of balances the run returned, reported alongside the time.
        state.counters["customers"] = double(run.balances.size());
    }
}
// One iteration per repetition, since each run moves every balance; only the aggregates of the
// repetitions are reported.
BENCHMARK(BM_PostVouchers)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(tinyOr(5, 1))
    ->ReportAggregatesOnly(true);

void BM_ResetVouchers(benchmark::State& state) {
    VoucherCustomers& c = all();
    for (auto _ : state) {
        const VoucherRun run = resetVouchers(*c.db, c.customers, QDate(2026, 12, 14), QStringLiteral("A1"));
        state.counters["customers"] = double(run.balances.size());
    }
}
BENCHMARK(BM_ResetVouchers)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(tinyOr(5, 1))
    ->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
