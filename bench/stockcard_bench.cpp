// The stock card on a busy item: a year of 100,000 card rows shown by date
// (the whole year and one month) and in entry order, and the carding of
// 10,000 cashier sale lines, and the balance check of a cashier day of 2,500
// sales (10,000 lines), on an SQLite file in write-ahead mode.
//
//   build-rel/bin/stockcard_bench [--benchmark_filter=...]
//   BX_BENCH_DIR=/some/disk  picks the folder for the database file (default:
//   the current folder; never a temporary folder that may be in memory).
#include "../tests/support/agreements.h"
#include "bench_tiny.h"
#include "core/database.h"
#include "core/migrations.h"
#include "core/unit_of_work.h"
#include "imports/cashier_day.h"
#include "inventory/cashier_card.h"
#include "inventory/stock_card_view.h"

#include <benchmark/benchmark.h>
#include <QDir>
#include <QTemporaryDir>
#include <memory>

using namespace bx;

using bx::bench::tinyOr;

namespace {

const int kCardRows = tinyOr(100000, 100);
const int kCashierLines = tinyOr(10000, 10);
const int kDaySales = tinyOr(2500, 5);
const QString kItem = QStringLiteral("BRG000001");

// The card's database, built once by the constructor and shared by every case below; members are
// destroyed in reverse order, so the connection in `db` closes before `dir` removes its folder and
// the file in it.
struct BusyCard {
    BusyCard()
        : dir(qEnvironmentVariable("BX_BENCH_DIR", QDir::currentPath()) +
              QStringLiteral("/bx-stockcard-bench-XXXXXX")) {
        db = Database::open(dir.filePath(QStringLiteral("card.db")), true);
        migrate(*db);
        db->chooseJournalMode();
        // One transaction covers the item and all card rows, committed after the batch insert;
        // ANALYZE runs after the commit so the query planner has statistics for the full table.
        UnitOfWork work(*db);
        db->run(QStringLiteral("INSERT INTO barang (kode, nama, Status, nunit, bunit, konversi, jumlah_akhir) "
                               "VALUES (?, 'Barang sibuk', 'Aktif', 'PCS', 'DUS', 12, 1000000)"),
                {kItem});
        // A year of rows, about 274 a day, each the stock after the one before.
        std::vector<QVariantList> rows;
        rows.reserve(kCardRows);
        double sisa = 0;
        const QDate start(2026, 1, 1);
        // Every third row is an incoming row, the rest outgoing, with quantities 1 to 5 in turn: i
        // = 0 in 1 (sisa 1), i = 1 out 2 (-1), i = 2 out 3 (-4), i = 3 in 4 (0), so the running
        // stock may go below zero.
        for (int i = 0; i < kCardRows; ++i) {
            const bool in = i % 3 == 0;
            const double qty = 1 + i % 5;
            sisa += in ? qty : -qty;
            // Integer division spreads the rows over the year: with 100,000 rows, i = 0..273 fall
            // on 1 January, i = 274 on the 2nd, and i = 99,999 on day 364, 31 December; hours
            // cycle from 08 to 19 and minutes from 00 to 59.
            const QDate day = start.addDays(i * 365 / kCardRows);
            rows.push_back({kItem, day.toString(Qt::ISODate),
                            QStringLiteral("%1:%2:00")
                                .arg(8 + i % 12, 2, 10, QLatin1Char('0'))
                                .arg(i % 60, 2, 10, QLatin1Char('0')),
                            QStringLiteral("NO%1").arg(i), QStringLiteral("Barang sibuk"), QStringLiteral("Umum"),
                            QStringLiteral("PCS"), in ? qty : 0.0, in ? 0.0 : qty, 1000.0, sisa});
        }
        db->insertRows(QStringLiteral("keluar_masuk2"),
                       QStringLiteral("inv_code, tanggal, waktu, no_ref, nama, namaP, satuan, masuk, keluar, harga, "
                                      "sisa"),
                       rows);
        work.commit();
        db->exec(QStringLiteral("ANALYZE"));
    }
    QTemporaryDir dir;
    std::unique_ptr<Database> db;
};

// A function-local static, so the database is built on the first case that asks for it (and never
// when a filter skips every case) and lives until the program ends.
BusyCard& card() {
    static BusyCard busy;
    return busy;
}

void BM_CardYearByDate(benchmark::State& state) {
    Database& db = *card().db;
    for (auto _ : state) {
        const CardDisplay shown = cardByDate(db, kItem, QDate(2026, 1, 1), QDate(2026, 12, 31));
        state.counters["rows"] = double(shown.rows.size());
    }
}
// With one iteration per repetition, each repetition times a single query, and only the aggregates
// over the repetitions are reported.
BENCHMARK(BM_CardYearByDate)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(tinyOr(5, 1))
    ->ReportAggregatesOnly(true);

void BM_CardMonthByDate(benchmark::State& state) {
    Database& db = *card().db;
    for (auto _ : state) {
        const CardDisplay shown = cardByDate(db, kItem, QDate(2026, 6, 1), QDate(2026, 6, 30));
        state.counters["rows"] = double(shown.rows.size());
    }
}
BENCHMARK(BM_CardMonthByDate)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(tinyOr(5, 1))
    ->ReportAggregatesOnly(true);

void BM_CardYearByEntry(benchmark::State& state) {
    Database& db = *card().db;
    // Untimed: the year is read by date first to get its first and last entry ids, so the timed
    // read by entry covers the same rows.
    const CardDisplay year = cardByDate(db, kItem, QDate(2026, 1, 1), QDate(2026, 12, 31));
    for (auto _ : state) {
        const CardDisplay shown = cardByEntry(db, kItem, year.firstId, year.lastId);
        state.counters["rows"] = double(shown.rows.size());
    }
}
BENCHMARK(BM_CardYearByEntry)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(tinyOr(5, 1))
    ->ReportAggregatesOnly(true);

void BM_CardCashierLines(benchmark::State& state) {
    Database& db = *card().db;
    for (auto _ : state) {
        // The cashier tables are emptied and refilled untimed on every iteration, so each timed
        // run cards the same freshly inserted lines whatever an earlier run left behind; the card
        // rows built above stay.
        state.PauseTiming();
        {
            UnitOfWork work(db);
            db.run(QStringLiteral("DELETE FROM TDL_DETAILTRANSAKSI"));
            db.run(QStringLiteral("DELETE FROM TBL_TRANSAKSI"));
            db.run(
                QStringLiteral("INSERT INTO TBL_TRANSAKSI (KD_TRANSAKSI, TGL_TRANSAKSI, pelanggan, status) "
                               "VALUES ('K-1', '2026-12-14', 'Umum', 'b')"));
            std::vector<QVariantList> lines;
            lines.reserve(kCashierLines);
            // Quantities cycle 1, 2, 3 and every fourth line (i = 0, 4, 8, ...) is in DUS, the
            // rest in PCS, all under the one transaction K-1.
            for (int i = 0; i < kCashierLines; ++i)
                lines.push_back({QStringLiteral("K-1"), kItem, QStringLiteral("Barang sibuk"), 1.0 + i % 3,
                                 i % 4 == 0 ? QStringLiteral("DUS") : QStringLiteral("PCS"), 12000.0, 500.0,
                                 QStringLiteral("10:00:00"), QStringLiteral("b")});
            db.insertRows(QStringLiteral("TDL_DETAILTRANSAKSI"),
                          QStringLiteral("KD_TRANSAKSI, kode, nama, jumlah_barang, satuan, harga_barang, sisa, waktu, "
                                         "status"),
                          lines);
            work.commit();
        }
        state.ResumeTiming();
        // Only this call is timed; its count of carded lines is reported per repetition.
        const CashierCardRun run = test::whenAgreed([&] { return cardCashierLines(db); });
        state.counters["carded"] = run.carded;
    }
}
BENCHMARK(BM_CardCashierLines)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(tinyOr(3, 1))
    ->ReportAggregatesOnly(true);

// A day of 2,500 sales of four lines each; every fifth sale a sen off its lines.
void BM_CashierDayBalance(benchmark::State& state) {
    // The day is laid down once per repetition, before the timed loop; it replaces whatever the
    // cashier-lines case left in the same tables.
    Database& db = *card().db;
    {
        UnitOfWork work(db);
        db.run(QStringLiteral("DELETE FROM TDL_DETAILTRANSAKSI"));
        db.run(QStringLiteral("DELETE FROM TBL_TRANSAKSI"));
        std::vector<QVariantList> sales, lines;
        for (int i = 0; i < kDaySales; ++i) {
            // Codes are KS followed by eight zero-padded digits, for example KS00000042.
            const QString kode = QStringLiteral("KS%1").arg(i, 8, 10, QLatin1Char('0'));
            // Lines 1 x 1,000 + 2 x 1,500 + 3 x 500 + 1 x 250 = 5,750, discount 50.
            const double total = 5700 + (i % 5 == 0 ? 0.01 : 0);
            sales.push_back({kode, QStringLiteral("2026-12-14"), QStringLiteral("Umum"), total, QStringLiteral("b")});
            const double qty[4] = {1, 2, 3, 1}, price[4] = {1000, 1500, 500, 250};
            for (int l = 0; l < 4; ++l)
                lines.push_back({kode, kItem, QStringLiteral("Barang sibuk"), qty[l], QStringLiteral("PCS"), price[l],
                                 l == 0 ? 50.0 : 0.0, QStringLiteral("s")});
        }
        db.insertRows(QStringLiteral("TBL_TRANSAKSI"),
                      QStringLiteral("KD_TRANSAKSI, TGL_TRANSAKSI, pelanggan, total, status"), sales);
        db.insertRows(QStringLiteral("TDL_DETAILTRANSAKSI"),
                      QStringLiteral("KD_TRANSAKSI, kode, nama, jumlah_barang, satuan, harga_barang, discount, status"),
                      lines);
        work.commit();
    }
    for (auto _ : state) {
        // Read-only over the day's sales, so repetitions need no reset between them.
        const CashierBalanceRun run = checkCashierBalance(db, QDate(2026, 12, 14));
        state.counters["unbalanced"] = run.unbalanced;
    }
}
BENCHMARK(BM_CashierDayBalance)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(tinyOr(5, 1))
    ->ReportAggregatesOnly(true);

}  // namespace

// The library's own main, which parses --benchmark_filter and the other benchmark flags.
BENCHMARK_MAIN();
