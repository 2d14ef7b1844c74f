// Complete sales of five lines as the sale screen's "Simpan" saves them: its
// check, then the save of what it checked (the save lock, the sales journal,
// the receivable of the rest, the invoice, five stock-card rows and items,
// the cost-of-sales journal: one transaction and one commit each). Beside
// each sale, interleaved with it, the same rows written as raw statements
// through SQLite's own calls in one transaction and one commit. On the
// sample company's book (built beside the program) and on that book with
// 1,000,000 more journal lines and 1,000 open receivables of the customer.
// Every case saves the same fixed number of sales, so runs of different
// versions compare; it reports the statements one sale runs through the
// screen's calls, the milliseconds per sale of each side (min, median, max),
// their ratio and the peak memory.
//
//   build-rel/bin/sale_save_bench [--benchmark_filter=...]
//   BX_BENCH_DIR=/some/disk  picks the folder for the database file (the
//   current folder by default: never a temporary folder held in memory).
//   BX_SAMPLE_DB=path        the sample database (default: brantolex.db
//   beside the benchmark, which the build makes).
#include "bench_books.h"
#include "bench_ledger.h"
#include "bench_tiny.h"
#include "core/settings.h"
#include "platform/clock.h"
#include "platform/format.h"
#include "sales/sale_save.h"

#include <benchmark/benchmark.h>
#include <QCoreApplication>
#include <QElapsedTimer>

using namespace bx;
using namespace bx::bench;

namespace {

const int kSales = tinyOr(2000, 1);  // per case
enum History { Sample = 0, Large = 1 };

const QString kUser = QStringLiteral("AD");  // Admin of the sample
const QDate kDay(2026, 12, 14);

struct Item {
    QString kode, nama, small, big;
    double factor = 1, hpp = 0;
    QString revenue, cost, inventory;
};

struct Shop {
    explicit Shop(History history) : dir(benchFolderTemplate()), db(openSampleCopy(dir)) {
        // A customer owing nothing overdue, so that every sale goes through.
        const QVariantList c = db->firstRow(
            QStringLiteral("SELECT kode, nama, perkiraan FROM pelanggan p WHERE perkiraan <> '' AND NOT EXISTS "
                           "(SELECT 1 FROM piutang r WHERE r.kode_pelanggan = p.kode AND r.Status = 'b' AND "
                           "r.jatuh_tempo <= ?) ORDER BY kode"),
            {isoDate(kDay)});
        if (c.isEmpty()) qFatal("the sample has no customer without overdue receivables");
        customer = c[0].toString();
        customerName = c[1].toString();
        receivableAccount = c[2].toString();
        cashAccount = db->scalar(QStringLiteral("SELECT perkiraan FROM penghubung WHERE kode = 'kas'")).toString();
        profitAccount = db->scalar(QStringLiteral("SELECT perkiraan FROM penghubung WHERE kode = 'rl'")).toString();
        db->eachRow(QStringLiteral("SELECT kode, nama, nunit, bunit, konversi, hpp, perkiraan_pendapatan, "
                                   "perkiraan_hpp, perkiraan_barang FROM barang WHERE Status = 'Aktif' AND "
                                   "konversi > 1 ORDER BY kode LIMIT 5"),
                    {}, [this](const QSqlQuery& q) {
                        items.push_back({q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                                         q.value(3).toString(), q.value(4).toDouble(), q.value(5).toDouble(),
                                         q.value(6).toString(), q.value(7).toString(), q.value(8).toString()});
                    });
        if (items.size() < 5) qFatal("the sample has fewer than five items with two units");
        // Enough stock for every sale of the run, whatever the stock setting.
        for (const Item& item : items)
            db->run(QStringLiteral("UPDATE barang SET jumlah_akhir = 1e12 WHERE kode = ?"), {item.kode});
        // The overdue check runs on every sale.
        writeSetting(*db, QStringLiteral("jatuhtempo"), QStringLiteral("y"));
        if (history == Large) {
            fillHistory(*db, tinyOr(200000, 20), customer, tinyOr(1000, 5));
            // Open, and not yet due on the day of the sales.
            db->run(QStringLiteral("UPDATE piutang SET jatuh_tempo = ? WHERE nomor LIKE 'RNOLD%'"),
                    {isoDate(kDay.addYears(1))});
        }
        db->exec(QStringLiteral("ANALYZE"));
    }

    // Sale n: five lines (the last in the big unit) at half again the
    // average cost, 20,000 paid in cash, the rest a receivable.
    SaleDocument saleOf() const {
        SaleDocument d;
        d.type = SaleType::Direct;
        d.tanggal = kDay;
        d.jatuhTempo = kDay.addDays(30);
        d.kodePelanggan = customer;
        d.namaPelanggan = customerName;
        d.keterangan = QStringLiteral("Penjualan");
        d.noRef = QStringLiteral("-");
        for (int i = 0; i < 5; ++i) {
            const Item& item = items[size_t(i)];
            SaleLine l;
            l.kode = item.kode;
            l.nama = item.nama;
            l.jumlah = 1 + i;
            l.satuan = i == 4 ? item.big : item.small;
            l.harga = roundMoney(item.hpp * (i == 4 ? item.factor : 1) * 1.5);
            l.hargaasli = l.harga;
            l.total = roundMoney(l.jumlah * l.harga);
            d.total += l.total;
            d.lines.push_back(l);
        }
        d.totals = d.total;
        d.payment = SalePayment::Cash;
        d.tjumlah = 20000;
        d.sisa = d.totals - d.tjumlah;
        d.userId = kUser;
        return d;
    }

    QTemporaryDir dir;
    std::unique_ptr<Database> db;
    QString customer, customerName, receivableAccount, cashAccount, profitAccount;
    std::vector<Item> items;
};

// The rows sale `d` writes, raw, under numbers of its own (RW...): the
// counters, the customer's mark, the two journal headers with their lines
// and running totals, the receivable and its line, the invoice and its
// lines, the items and their card rows.
void writeRawSale(RawStatements& raw, const Shop& shop, const SaleDocument& d, int n) {
    const QString nomor = QStringLiteral("RWST%1").arg(n, 6, 10, QLatin1Char('0'));
    const QString gl1 = QStringLiteral("RWGL%1").arg(2 * n, 6, 10, QLatin1Char('0'));
    const QString gl2 = QStringLiteral("RWGL%1").arg(2 * n + 1, 6, 10, QLatin1Char('0'));
    const QString rn = QStringLiteral("RWRN%1").arg(n, 6, 10, QLatin1Char('0'));
    const QString day = isoDate(kDay);
    double cost = 0;
    for (size_t i = 0; i < d.lines.size(); ++i)
        cost += d.lines[i].jumlah * (i == 4 ? shop.items[i].factor : 1) * shop.items[i].hpp;
    raw.run("UPDATE pelanggan SET Status = 'p' WHERE kode = ?", {d.kodePelanggan});
    raw.run("UPDATE hitung SET ST = ST + 1 WHERE user_id = ?", {d.userId});
    raw.run("UPDATE hitung SET GL = GL + 1 WHERE user_id = ?", {d.userId});
    raw.run("UPDATE hitung SET RN = RN + 1 WHERE user_id = ?", {d.userId});
    raw.run("UPDATE hitung SET GL = GL + 1 WHERE user_id = ?", {d.userId});
    const char* header =
        "INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES (?, ?, ?, ?, ?, ?, "
        "NULL)";
    raw.run(header, {gl1, day, nomor, d.keterangan, d.totals, QStringLiteral("pj")});
    raw.run(header, {gl2, day, nomor, d.keterangan, cost, QStringLiteral("hpp")});
    raw.run(
        "INSERT INTO piutang (nomor, tanggal, kode_pelanggan, nama_pelanggan, no_ref, keterangan, debet, kredit, "
        "sisa, jatuh_tempo, Status, sales) VALUES (?, ?, ?, ?, ?, ?, ?, 0, ?, ?, 'b', ?)",
        {rn, day, d.kodePelanggan, d.namaPelanggan, nomor, d.keterangan, d.sisa, d.sisa, isoDate(d.jatuhTempo),
         QString()});
    raw.run(
        "INSERT INTO dtrpiutang (nomor, kode_pelanggan, nama_pelanggan, no_ref, keterangan, debet, tanggal) "
        "VALUES (?, ?, ?, ?, ?, ?, ?)",
        {rn, d.kodePelanggan, d.namaPelanggan, d.noRef, nomor, d.sisa, day});
    raw.run(
        "INSERT INTO hpenjualan (nomor, tanggal, keterangan, kode_pelanggan, pelanggan, sales, total, "
        "biaya_kirim, ppn, totals, uang_muka, uang_muka2, piutang, tipe, no_ref, no_so, cara_bayar, hpp) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, 0, 0, ?, ?, 0, ?, 'jl', ?, NULL, 'Kas', ?)",
        {nomor, day, d.keterangan, d.kodePelanggan, d.namaPelanggan, QString(), d.total, d.totals, d.tjumlah, d.sisa,
         d.noRef, cost});
    for (size_t i = 0; i < d.lines.size(); ++i) {
        const SaleLine& l = d.lines[i];
        const double factor = i == 4 ? shop.items[i].factor : 1;
        raw.run(
            "INSERT INTO dpenjualan (nomor, kode, nama, jumlah, satuan, satuan2, satuan3, harga, hargaasli, Disc, "
            "total, jml_kembali, sisa) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, NULL, ?, 0, ?)",
            {nomor, l.kode, l.nama, l.jumlah, l.satuan, l.satuan, l.satuan, l.harga, l.hargaasli, l.total, l.jumlah});
        raw.run("UPDATE barang SET jumlah_akhir = jumlah_akhir - ?, keluar = keluar + ? WHERE kode = ?",
                {l.jumlah * factor, l.jumlah * factor, l.kode});
        raw.run(
            "INSERT INTO keluar_masuk2 (inv_code, tanggal, waktu, no_ref, nama, namaP, satuan, masuk, keluar, "
            "harga, sisa, total, nomor) VALUES (?, ?, '10:00:00', ?, ?, ?, ?, 0, ?, ?, ?, 0, NULL)",
            {l.kode, day, nomor, l.nama, d.namaPelanggan, l.satuan, l.jumlah * factor, l.harga / factor, 1e12});
    }
    const char* line =
        "INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES (?, ?, ?, ?, ?, ?, "
        "'Belum')";
    const char* total =
        "UPDATE coa SET debet1 = debet1 + ?, kredit1 = kredit1 + ?, saldo1 = saldo1 + ? WHERE perkiraan = ?";
    const char* profit = "UPDATE coa SET saldo1 = saldo1 + ?, kredit1 = saldo1 + ? WHERE perkiraan = ?";
    const Item& item = shop.items.front();  // the sample's items share their accounts
    const struct {
        const QString* nomor;
        QString perkiraan;
        double debet, kredit;
        bool credit, result;
    } lines[] = {{&gl1, shop.cashAccount, d.tjumlah, 0, false, false},
                 {&gl1, shop.receivableAccount, d.sisa, 0, false, false},
                 {&gl1, item.revenue, 0, d.total, true, true},
                 {&gl2, item.cost, cost, 0, false, true},
                 {&gl2, item.inventory, 0, cost, false, false}};
    for (const auto& j : lines) {
        raw.run(line, {*j.nomor, day, j.perkiraan, QString(), j.debet, j.kredit});
        raw.run(total, {j.debet, j.kredit, j.credit ? j.kredit - j.debet : j.debet - j.kredit, j.perkiraan});
        if (j.result) raw.run(profit, {j.kredit - j.debet, j.kredit - j.debet, shop.profitAccount});
    }
}

const char* historyName(int history) {
    return history == Large ? "sample + 1,000,000 lines, 1,000 receivables" : "sample";
}

// One iteration: one sale through the screen's calls, then the same rows
// raw; the case's time is the screen side's.
void BM_SaleSave(benchmark::State& state) {
    Shop shop(History(state.range(0)));
    state.SetLabel(historyName(int(state.range(0))));
    clock::FixedClock day(kDay);
    const SaleDocument doc = shop.saleOf();
    RawStatements raw(*shop.db);
    ScreenAndRaw times;
    quint64 statements = 0;
    int n = 0;
    PeakMemory peak(state);
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        const quint64 before = shop.db->statementsRun();
        const SaleCheck checked = checkSale(*shop.db, doc);
        benchmark::DoNotOptimize(saveSale(*shop.db, checked));
        statements += shop.db->statementsRun() - before;
        const double screen = double(t.nsecsElapsed()) / 1e6;
        t.restart();
        shop.db->begin();
        writeRawSale(raw, shop, doc, n++);
        shop.db->commit();
        times.add(screen, double(t.nsecsElapsed()) / 1e6);
        state.SetIterationTime(screen / 1000);
    }
    state.counters["statements/sale"] = double(statements) / double(state.iterations());
    times.report(state);
}
BENCHMARK(BM_SaleSave)
    ->Arg(Sample)
    ->Arg(Large)
    ->Iterations(tinyOr<benchmark::IterationCount>(kSales, 1))
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime();

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
