// The bulk settlement of 10,000 open receivables of 500 customers: the list
// filled into the working rows ("Tampilkan", every item), the recap, and the
// posting (a receipt with its allocation line per item, the items settled,
// one journal), on an SQLite file in write-ahead mode. A user's receipt
// numbers hold four digits a month, so one run settles at most 9,999 items:
// the recap keeps all rows but the last one ticked. Each repetition starts
// from the same open items and the same counter.
//
//   build-rel/bin/settlement_bench
//   BX_BENCH_DIR=/some/disk  picks the folder for the database file.
#include "bench_ledger.h"
#include "bench_tiny.h"
#include "core/unit_of_work.h"
#include "receivables/bulk_settlement.h"

#include <benchmark/benchmark.h>

using namespace bx;

using bx::bench::tinyOr;

namespace {

const int kReceivables = tinyOr(10000, 20);
const int kCustomers = tinyOr(500, 5);
const int kSettled = tinyOr(9999, 19);
const QString kUser = QStringLiteral("A1");
const QString kReceivable = QStringLiteral("01.1201");

struct OpenReceivables {
    OpenReceivables() : dir(bench::benchFolderTemplate()) {
        db = Database::open(dir.filePath(QStringLiteral("settle.db")), true);
        bench::fillLedger(*db, {kUser});
        db->chooseJournalMode();
        db->exec(QStringLiteral("INSERT INTO coa (perkiraan, deskripsi, grup, tingkat) VALUES "
                                "(?, 'Piutang Dagang', 'AKTIVA', 'D')"),
                 {kReceivable});
        UnitOfWork work(*db);
        std::vector<QVariantList> customers;
        for (int c = 0; c < kCustomers; ++c)
            customers.push_back({QStringLiteral("C%1").arg(c, 4, 10, QLatin1Char('0')),
                                 QStringLiteral("Pelanggan %1").arg(c), kReceivable, QStringLiteral("Piutang Dagang")});
        db->insertRows(QStringLiteral("pelanggan"), QStringLiteral("kode, nama, perkiraan, deskripsi"), customers);
        std::vector<QVariantList> items;
        for (int i = 0; i < kReceivables; ++i) {
            const double amount = 10000 + (i % 97) * 125.25;
            items.push_back({QStringLiteral("RN0324A1%1").arg(i, 5, 10, QLatin1Char('0')),
                             QStringLiteral("2024-03-%1").arg(1 + i % 28, 2, 10, QLatin1Char('0')),
                             QStringLiteral("C%1").arg(i % kCustomers, 4, 10, QLatin1Char('0')),
                             QStringLiteral("Pelanggan %1").arg(i % kCustomers), QStringLiteral("JL%1").arg(i),
                             QStringLiteral("Penjualan"), amount, 0.0, amount, QStringLiteral("b")});
        }
        db->insertRows(QStringLiteral("piutang"),
                       QStringLiteral("nomor, tanggal, kode_pelanggan, nama_pelanggan, no_ref, keterangan, debet, "
                                      "kredit, sisa, Status"),
                       items);
        work.commit();
        db->exec(QStringLiteral("ANALYZE"));
    }
    // Every item open again, the receipts and journals gone.
    void reopen() {
        UnitOfWork work(*db);
        db->exec(QStringLiteral("UPDATE piutang SET kredit = 0, sisa = debet, Status = 'b'"));
        for (const char* table : {"bpiutang", "dbpiutang", "hjurnal", "djurnal"})
            db->exec(QStringLiteral("DELETE FROM %1").arg(QString::fromLatin1(table)));
        db->exec(QStringLiteral("UPDATE coa SET debet1 = 0, kredit1 = 0, saldo1 = 0"));
        db->exec(QStringLiteral("UPDATE hitung SET RY = 0"));
        work.commit();
    }
    QTemporaryDir dir;
    std::unique_ptr<Database> db;
};

void BM_FillRecapPost(benchmark::State& state) {
    static OpenReceivables open;
    for (auto _ : state) {
        state.PauseTiming();
        open.reopen();
        state.ResumeTiming();
        QSet<QString> ticked;
        for (const SettlementRow& r : fillSettlementList(*open.db, kUser, {}))
            if (ticked.size() < kSettled) ticked.insert(r.nomor);
        const SettlementSelection s =
            recapSettlement(*open.db, kUser, ticked, QDate(2024, 3, 31), QStringLiteral("Semua"));
        const SettledReceivables done =
            settleReceivables(*open.db, s, {QStringLiteral("01.1101"), QStringLiteral("Kas"), QString()});
        benchmark::DoNotOptimize(done.total);
        if (done.receipts.size() != kSettled) state.SkipWithError("not every item was settled");
    }
}
BENCHMARK(BM_FillRecapPost)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(tinyOr(3, 1))
    ->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
