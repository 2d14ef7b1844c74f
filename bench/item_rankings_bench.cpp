// The best sellers by frequency (d14) and by value (b81) of a month over a
// stock card of 1,000,000 rows for 20,000 items (50 rows each: sales
// invoices, cashier sales, purchases and returns spread over a year), on an
// SQLite file in write-ahead mode. Each run tallies the card per item in one
// grouped query, writes the user's `penjualan` rows and reads them back in
// the report's order.
//
//   build-rel/bin/item_rankings_bench [--benchmark_filter=...]
//   BX_BENCH_DIR=/some/disk  picks the folder for the database file (default:
//   the current folder; never a temporary folder that may be in memory).
#include "bench_tiny.h"
#include "core/database.h"
#include "core/migrations.h"
#include "core/unit_of_work.h"
#include "platform/format.h"
#include "reportdefs/item_rankings.h"

#include <benchmark/benchmark.h>
#include <QDir>
#include <QTemporaryDir>
#include <memory>

using namespace bx;

using bx::bench::tinyOr;

namespace {

const int kItems = tinyOr(20000, 20);
const int kRowsPerItem = 50;

struct StockCard {
    StockCard()
        : dir(qEnvironmentVariable("BX_BENCH_DIR", QDir::currentPath()) + QStringLiteral("/bx-rankings-bench-XXXXXX")) {
        db = Database::open(dir.filePath(QStringLiteral("card.db")), true);
        migrate(*db);
        db->chooseJournalMode();
        std::vector<QVariantList> items;
        items.reserve(kItems);
        for (int i = 0; i < kItems; ++i)
            items.push_back({code(i), QStringLiteral("Barang no. %1").arg(i), QStringLiteral("Aktif"),
                             QStringLiteral("PCS"), i % 300, i % 11});
        UnitOfWork work(*db);
        db->insertRows(QStringLiteral("barang"),
                       QStringLiteral("kode, nama, Status, nunit, jumlah_akhir, jumlah_etalase"), items);
        // Row r of item i: a day of 2026 and a kind by r (invoices, cashier
        // sales, purchases, returns), entered day by day as saves write them.
        std::vector<QVariantList> card;
        card.reserve(size_t(kItems) * kRowsPerItem);
        for (int r = 0; r < kRowsPerItem; ++r)
            for (int i = 0; i < kItems; ++i) {
                const QDate day = QDate(2026, 1, 1).addDays((r * 7 + i) % 365);
                const int kind = (r + i) % 10;
                const QString ref = kind < 6 ? QStringLiteral("ST%1AD%2")
                                                   .arg(day.toString(QStringLiteral("MMyy")))
                                                   .arg(r * kItems + i, 4, 10, QLatin1Char('0'))
                                    : kind < 8 ? QStringLiteral("K%1").arg(r * kItems + i, 9, 10, QLatin1Char('0'))
                                    : kind < 9 ? QStringLiteral("PT%1AD0001").arg(day.toString(QStringLiteral("MMyy")))
                                               : QStringLiteral("SR%1AD0001").arg(day.toString(QStringLiteral("MMyy")));
                const bool in = kind >= 8;
                card.push_back({code(i), isoDate(day), QStringLiteral("10:00:00"), ref,
                                QStringLiteral("Barang no. %1").arg(i), QStringLiteral("PCS"), in ? 3 : 0,
                                in ? 0 : 1 + (r % 3), 1000 + i % 97, 100});
            }
        db->insertRows(QStringLiteral("keluar_masuk2"),
                       QStringLiteral("inv_code, tanggal, waktu, no_ref, nama, satuan, masuk, keluar, harga, sisa"),
                       card);
        work.commit();
        db->exec(QStringLiteral("ANALYZE"));
    }
    static QString code(int i) { return QStringLiteral("BRG%1").arg(i, 5, 10, QLatin1Char('0')); }
    QTemporaryDir dir;
    std::unique_ptr<Database> db;
};

StockCard& stockCard() {
    static StockCard all;
    return all;
}

const QDate kFrom(2026, 6, 1);
const QDate kTo(2026, 6, 30);

void BM_FrequencyBestSellers(benchmark::State& state) {
    Database& db = *stockCard().db;
    for (auto _ : state) {
        const reportdefs::RankingPrint p = reportdefs::frequencyBestSellersPrint(db, QStringLiteral("AD"), kFrom, kTo);
        state.counters["items"] = double(p.rows.size());
    }
}
BENCHMARK(BM_FrequencyBestSellers)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(tinyOr(5, 1))
    ->ReportAggregatesOnly(true);

void BM_ValueBestSellers(benchmark::State& state) {
    Database& db = *stockCard().db;
    for (auto _ : state) {
        const reportdefs::RankingPrint p = reportdefs::valueBestSellersPrint(db, QStringLiteral("AD"), kFrom, kTo);
        state.counters["items"] = double(p.rows.size());
    }
}
BENCHMARK(BM_ValueBestSellers)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(tinyOr(5, 1))
    ->ReportAggregatesOnly(true);

// The tally alone (the grouped query), without the scratch rows.
void BM_TallyOnly(benchmark::State& state) {
    Database& db = *stockCard().db;
    reports::ItemMovementFilter filter;
    filter.from = kFrom;
    filter.to = kTo;
    for (auto _ : state) state.counters["items"] = double(reports::tally_item_movements(db, filter).size());
}
BENCHMARK(BM_TallyOnly)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(tinyOr(5, 1))
    ->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
