// Complete sales of five lines saved one by one, as "Simpan" saves them: the
// checks, the save lock, the sales journal, the receivable of the rest, the
// invoice, five stock-card rows and items, the cost-of-sales journal, one
// transaction and one commit each, into one SQLite file.
//
//   build/bin/sale_save_bench [--benchmark_filter=...]
//   BX_BENCH_DIR=/some/disk  picks the folder for the database file.
#include "bench_ledger.h"
#include "core/login_state.h"
#include "platform/clock.h"
#include "sales/sale_save.h"

#include <benchmark/benchmark.h>
#include <QCoreApplication>

using namespace bx;
using namespace bx::bench;

namespace {

// A user's numbers run out at 9,999 a month: the sales go round many users.
QStringList users() {
    QStringList u;
    for (int i = 0; i < 100; ++i) u << QStringLiteral("S%1").arg(i, 2, 10, QLatin1Char('0'));
    return u;
}

struct Shop {
    Shop() : dir(benchFolderTemplate()) {
        db = Database::open(dir.filePath(QStringLiteral("bench.db")), true);
        fillLedger(*db, users());
        db->exec(
            QStringLiteral("INSERT INTO coa (perkiraan, deskripsi, grup, tingkat) VALUES "
                           "('01.1201', 'Piutang Dagang', 'AKTIVA', 'D'), "
                           "('01.1401', 'Persediaan', 'AKTIVA', 'D')"));
        db->exec(QStringLiteral("INSERT INTO penghubung (kode, perkiraan) VALUES ('kas', '01.1101')"));
        for (int c = 0; c < 50; ++c)
            db->exec(QStringLiteral("INSERT INTO pelanggan (kode, nama, perkiraan, status2) VALUES (?, ?, '01.1201', "
                                    "'a')"),
                     {QStringLiteral("C%1").arg(c, 3, 10, QLatin1Char('0')), QStringLiteral("Pelanggan %1").arg(c)});
        for (int i = 0; i < 5; ++i)
            db->exec(QStringLiteral("INSERT INTO barang (kode, nama, Status, nunit, bunit, konversi, hpp, "
                                    "jumlah_akhir, perkiraan_pendapatan, perkiraan_hpp, perkiraan_barang) VALUES "
                                    "(?, ?, 'Aktif', 'PCS', 'DUS', 12, 1500, 1e12, '04.1101', '05.1101', '01.1401')"),
                     {QStringLiteral("B%1").arg(i), QStringLiteral("Barang %1").arg(i)});
        db->chooseJournalMode();
    }
    QTemporaryDir dir;
    std::unique_ptr<Database> db;
};

SaleDocument saleOf(int n) {
    SaleDocument d;
    d.type = SaleType::Direct;
    d.tanggal = QDate(2024, 3, 15);
    d.jatuhTempo = QDate(2024, 4, 14);
    d.kodePelanggan = QStringLiteral("C%1").arg(n % 50, 3, 10, QLatin1Char('0'));
    d.namaPelanggan = QStringLiteral("Pelanggan %1").arg(n % 50);
    d.keterangan = QStringLiteral("Penjualan");
    d.noRef = QStringLiteral("-");
    for (int i = 0; i < 5; ++i) {
        SaleLine l;
        l.kode = QStringLiteral("B%1").arg(i);
        l.nama = QStringLiteral("Barang %1").arg(i);
        l.jumlah = 1 + i;
        l.satuan = i == 4 ? QStringLiteral("DUS") : QStringLiteral("PCS");
        l.harga = i == 4 ? 24000 : 2000;
        l.hargaasli = l.harga;
        l.total = l.jumlah * l.harga;
        d.total += l.total;
        d.lines.push_back(l);
    }
    d.totals = d.total;
    d.payment = SalePayment::Cash;
    d.tjumlah = 20000;  // part paid: the rest becomes a receivable
    d.sisa = d.totals - d.tjumlah;
    d.userId = users()[n % 100];
    return d;
}

void BM_SaleSave(benchmark::State& state) {
    Shop shop;
    clock::FixedClock day(QDate(2024, 3, 15));
    std::vector<SaleDocument> docs;
    for (int n = 0; n < 1000; ++n) docs.push_back(saleOf(n));
    size_t next = 0;
    for (auto _ : state) benchmark::DoNotOptimize(saveSale(*shop.db, docs[next++ % docs.size()]));
    state.counters["sales/s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SaleSave)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
