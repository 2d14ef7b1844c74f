// "Import Jurnal" of a cashier day of 5,000 sales of 4 lines each (cash,
// debit card, credit sales with shortfalls, VAT and vouchers) on an SQLite
// file in write-ahead mode: the sales copied, both journals, the cash
// voucher, the move to history and the import date, in one save. Each
// repetition starts from the same waiting day.
//
//   build-bench/bin/cashier_import_bench
//   BX_BENCH_DIR=/some/disk  picks the folder for the database file.
#include "../tests/support/agreements.h"
#include "bench_ledger.h"
#include "bench_tiny.h"
#include "core/unit_of_work.h"
#include "imports/cashier_import.h"
#include "platform/format.h"

#include <benchmark/benchmark.h>

using namespace bx;

using bx::bench::tinyOr;

namespace {

// Times the import of one cashier day into the ledger on an SQLite file. CashierDay builds the
// ledger once, with the links the import reads, 50 customers and 200 items. Its reset() empties
// every table the import writes and lays out a fresh day of kSales till sales of kLines lines
// each. Each repetition resets the day with the timer paused, then times one importCashierDay call
// and checks that every sale was taken.
const int kSales = tinyOr(5000, 5);
constexpr int kLines = 4;
const QString kUser = QStringLiteral("A1");

struct CashierDay {
    // The folder comes from BX_BENCH_DIR or the current directory, so the database sits on a real
    // disk and commits cost what they cost there.
    CashierDay() : dir(bench::benchFolderTemplate()) {
        db = Database::open(dir.filePath(QStringLiteral("kasir.db")), true);
        bench::fillLedger(*db, {kUser});
        db->chooseJournalMode();
        UnitOfWork work(*db);
        const char* accounts[][3] = {{"01.1102", "Bank Kartu Debit", "AKTIVA"},
                                     {"01.1201", "Piutang", "AKTIVA"},
                                     {"01.1401", "Persediaan", "AKTIVA"},
                                     {"02.1301", "Voucher", "HUTANG"},
                                     {"02.2101", "PPN Keluaran", "HUTANG"}};
        for (const auto& a : accounts)
            db->run(QStringLiteral("INSERT INTO coa (perkiraan, deskripsi, grup, tingkat) VALUES (?, ?, ?, 'D')"),
                    {QString::fromLatin1(a[0]), QString::fromLatin1(a[1]), QString::fromLatin1(a[2])});
        // The four links point the import at its cash, debit-card bank, voucher and output-VAT
        // accounts, each added just above or by fillLedger.
        db->run(
            QStringLiteral("INSERT INTO penghubung1 (kode, nomor, deskripsi) VALUES ('kas', '01.1101', 'Kas'), "
                           "('dbt', '01.1102', 'Bank'), ('vch', '02.1301', 'Voucher'), "
                           "('ppn', '02.2101', 'PPN')"));
        for (int c = 0; c < 50; ++c)
            db->run(QStringLiteral("INSERT INTO pelanggan (kode, nama, perkiraan, deskripsi) VALUES (?, ?, '01.1201', "
                                   "'Piutang')"),
                    {QStringLiteral("P%1").arg(c), QStringLiteral("Pelanggan %1").arg(c)});
        // Every item carries the ledger's revenue, cost-of-sales and inventory accounts, so any
        // till line can be posted.
        for (int i = 0; i < 200; ++i)
            db->run(QStringLiteral("INSERT INTO barang (kode, nama, nunit, bunit, konversi, Status, "
                                   "perkiraan_pendapatan, deskripsi_pendapatan, perkiraan_hpp, deskripsi_hpp, "
                                   "perkiraan_barang, deskripsi_barang) VALUES (?, ?, 'PCS', 'DUS', 12, 'Aktif', "
                                   "'04.1101', 'Penjualan', '05.1101', 'HPP', '01.1401', 'Persediaan')"),
                    {QStringLiteral("B%1").arg(i), QStringLiteral("Barang %1").arg(i)});
        work.commit();
        // Statistics are gathered only after the tables are filled, so the query planner sees
        // their real sizes.
        db->exec(QStringLiteral("ANALYZE"));
    }
    // The day waiting again, the import's writes gone.
    void reset() {
        UnitOfWork work(*db);
        // Both the ledger tables the import fills and the till's live and history tables are
        // emptied, so the move to history never meets a sale left by the previous repetition.
        for (const char* table : {"hpenjualan", "dpenjualan", "hjurnal", "djurnal", "hkasbank", "dkasbank",
                                  "TBL_TRANSAKSIHIS", "TDL_DETAILTRANSAKSIHIS", "TBL_TRANSAKSI", "TDL_DETAILTRANSAKSI"})
            db->run(QStringLiteral("DELETE FROM %1").arg(QString::fromLatin1(table)));
        // Running totals and the journal and voucher counters go back to zero, so each repetition
        // posts from the same start.
        db->run(QStringLiteral("UPDATE coa SET debet1 = 0, kredit1 = 0, saldo1 = 0"));
        db->run(QStringLiteral("UPDATE hitung SET GL = 0, KM = 0"));
        std::vector<QVariantList> sales, lines;
        for (int s = 0; s < kSales; ++s) {
            const QString kode = QStringLiteral("KS%1").arg(s, 8, 10, QLatin1Char('0'));
            double value = 0, vat = 0;
            for (int l = 0; l < kLines; ++l) {
                // The price cycles over 97 steps of 250.5. Sale 0 has lines of 1000, 1250.5, 1501
                // and 1751.5, a value of 5503.
                const double harga = 1000 + ((s * kLines + l) % 97) * 250.5;
                const double ppn = roundMoney(harga * 0.1);
                value += harga;
                vat += ppn;
                lines.push_back({kode, QStringLiteral("B%1").arg((s * 7 + l) % 200), QStringLiteral("Barang"), 1.0,
                                 QStringLiteral("PCS"), harga, ppn, roundMoney(harga * 0.6), QStringLiteral("s")});
            }
            // VAT inside the prices: the till's total is the lines' value less the voucher.
            const double voucher = s % 10 == 0 ? 500.0 : 0.0;
            // Sale 0 takes the 500 voucher, giving a till total of 5003.
            const double total = value - voucher;
            const int kind = s % 4;  // cash, cash with a shortfall, debit card, on credit
            const QString cara = kind <= 1   ? QStringLiteral("Kas")
                                 : kind == 2 ? QStringLiteral("Debit")
                                             : QStringLiteral("Hutang");
            // KEMBALI is paid less total: zero for full cash or card, -1000 for the shortfall, and
            // minus the whole total on credit.
            const double paid = kind == 3 ? 0 : kind == 1 ? total - 1000 : total;
            sales.push_back({kode, QStringLiteral("2026-12-10"), QStringLiteral("P%1").arg(s % 50),
                             QStringLiteral("Pelanggan"), total, cara, paid, paid, paid - total, voucher, vat});
        }
        db->insertRows(QStringLiteral("TBL_TRANSAKSI"),
                       QStringLiteral("KD_TRANSAKSI, TGL_TRANSAKSI, kd_pelanggan, pelanggan, total, cara_bayar, "
                                      "pembayaran, Dibayar, KEMBALI, voucher, ppn"),
                       sales);
        // The status flags are set on every row at once, as the column list above leaves them out.
        db->run(QStringLiteral("UPDATE TBL_TRANSAKSI SET status = 'b', status2 = 'a', closing = 's'"));
        db->insertRows(
            QStringLiteral("TDL_DETAILTRANSAKSI"),
            QStringLiteral("KD_TRANSAKSI, kode, nama, jumlah_barang, satuan, harga_barang, ppn, hpp, status"), lines);
        work.commit();
    }
    QTemporaryDir dir;
    std::unique_ptr<Database> db;
};

void BM_ImportCashierDay(benchmark::State& state) {
    // Static, so the base ledger is built once for all repetitions; reset() brings back the same
    // waiting day each time.
    static CashierDay day;
    for (auto _ : state) {
        state.PauseTiming();
        day.reset();
        state.ResumeTiming();
        const CashierImport done = test::whenAgreed([&] {
            return importCashierDay(
                *day.db, {QDate(2026, 12, 10), QDate(2026, 12, 11), QStringLiteral("Penjualan kasir"), false, kUser});
        });
        // A short count fails the run instead of reporting a faster, partial import.
        if (done.sales != kSales) state.SkipWithError("not every sale was imported");
        state.counters["sales"] = done.sales;
    }
}
// Only one iteration runs per repetition, because an import uses up the day. The repetitions
// (three, or one in the test run's pass) are reported as aggregates only.
BENCHMARK(BM_ImportCashierDay)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(tinyOr(3, 1))
    ->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
