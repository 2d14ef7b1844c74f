// Complete sales of five lines, as "Simpan" saves them (the checks, the save
// lock, the sales journal, the receivable of the rest, the invoice, five
// stock-card rows and items, the cost-of-sales journal: one transaction and
// one commit each), against the same rows written as raw prepared inserts
// and updates in one transaction; on an empty database and on one with
// 1,000,000 journal lines whose customer holds 1,000 open receivables.
// Every case saves the same fixed number of sales, so runs of different
// versions compare, and reports the statements one sale runs.
//
//   build-rel/bin/sale_save_bench [--benchmark_filter=...]
//   BX_BENCH_DIR=/some/disk  picks the folder for the database file (the
//   current folder by default: never a temporary folder held in memory).
#include "bench_ledger.h"
#include "core/doc_number.h"
#include "core/save_lock.h"
#include "core/settings.h"
#include "platform/clock.h"
#include "sales/sale_save.h"

#include <benchmark/benchmark.h>
#include <QCoreApplication>

using namespace bx;
using namespace bx::bench;

namespace {

constexpr int kSales = 2000;  // per case
enum History { Empty = 0, Large = 1 };

// A user's numbers run out at 9,999 a month: the sales go round many users.
// Made once: the raw baselines time the rows, not the making of documents.
const QStringList& users() {
    static const QStringList u = [] {
        QStringList list;
        for (int i = 0; i < 100; ++i) list << QStringLiteral("S%1").arg(i, 2, 10, QLatin1Char('0'));
        return list;
    }();
    return u;
}

const QString kCustomer = QStringLiteral("C000");

struct Shop {
    explicit Shop(History history) : dir(benchFolderTemplate()) {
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
        // The overdue check runs on every sale.
        writeSetting(*db, QStringLiteral("jatuhtempo"), QStringLiteral("y"));
        if (history == Large) fillHistory(*db, 200000, kCustomer, 1000);
        db->chooseJournalMode();
    }
    QTemporaryDir dir;
    std::unique_ptr<Database> db;
};

// Sale n: five lines (the last in the big unit), 20,000 paid in cash, the
// rest a receivable of the customer holding the history's receivables.
SaleDocument saleOf(int n) {
    SaleDocument d;
    d.type = SaleType::Direct;
    d.tanggal = QDate(2024, 3, 15);
    d.jatuhTempo = QDate(2024, 4, 14);
    d.kodePelanggan = kCustomer;
    d.namaPelanggan = QStringLiteral("Pelanggan 0");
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
    d.tjumlah = 20000;
    d.sisa = d.totals - d.tjumlah;
    d.userId = users()[n % 100];
    return d;
}

std::vector<SaleDocument> sales() {
    std::vector<SaleDocument> docs;
    for (int n = 0; n < kSales; ++n) docs.push_back(saleOf(n));
    return docs;
}

// The numbers sale n receives on a fresh database: its user's k-th sale and
// receivable, and journals 2k - 1 and 2k (so the raw rows land where the
// save's do in every index).
struct SaleNumbers {
    QString nomor, gl1, gl2, rn;
};
std::vector<SaleNumbers> saleNumbers() {
    std::vector<SaleNumbers> numbers;
    const QDate day(2024, 3, 15);
    for (int n = 0; n < kSales; ++n) {
        const QString& user = users()[n % 100];
        const int k = n / 100 + 1;
        numbers.push_back({formatDocNumber(QStringLiteral("ST"), day, user, k),
                           formatDocNumber(QStringLiteral("GL"), day, user, 2 * k - 1),
                           formatDocNumber(QStringLiteral("GL"), day, user, 2 * k),
                           formatDocNumber(QStringLiteral("RN"), day, user, k)});
    }
    return numbers;
}

// The rows sale `d` writes, raw, under the numbers the save gives it: the
// counters, the customer's mark, the two journal headers with their lines
// and running totals, the receivable and its line, the invoice and its
// lines, the items and their card rows.
void writeRawSale(RawStatements& raw, const SaleDocument& d, const SaleNumbers& numbers) {
    const QString& nomor = numbers.nomor;
    const QString& gl1 = numbers.gl1;
    const QString& gl2 = numbers.gl2;
    const QString& rn = numbers.rn;
    const QString day = QStringLiteral("2024-03-15");
    const double cost = (1 + 2 + 3 + 4 + 5 * 12) * 1500.0;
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
        {rn, day, d.kodePelanggan, d.namaPelanggan, nomor, d.keterangan, d.sisa, d.sisa, QStringLiteral("2024-04-14"),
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
    double rest = 1e12;
    for (const SaleLine& l : d.lines) {
        const double factor = l.satuan == QLatin1String("DUS") ? 12 : 1;
        raw.run(
            "INSERT INTO dpenjualan (nomor, kode, nama, jumlah, satuan, satuan2, satuan3, harga, hargaasli, Disc, "
            "total, jml_kembali, sisa) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, NULL, ?, 0, ?)",
            {nomor, l.kode, l.nama, l.jumlah, l.satuan, l.satuan, l.satuan, l.harga, l.hargaasli, l.total, l.jumlah});
        raw.run("UPDATE barang SET jumlah_akhir = jumlah_akhir - ?, keluar = keluar + ? WHERE kode = ?",
                {l.jumlah * factor, l.jumlah * factor, l.kode});
        rest -= l.jumlah * factor;
        raw.run(
            "INSERT INTO keluar_masuk2 (inv_code, tanggal, waktu, no_ref, nama, namaP, satuan, masuk, keluar, "
            "harga, sisa, total, nomor) VALUES (?, ?, '10:00:00', ?, ?, ?, ?, 0, ?, ?, ?, 0, NULL)",
            {l.kode, day, nomor, l.nama, d.namaPelanggan, l.satuan, l.jumlah * factor, l.harga / factor, rest});
    }
    const char* line =
        "INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES (?, ?, ?, ?, ?, ?, "
        "'Belum')";
    const char* total =
        "UPDATE coa SET debet1 = debet1 + ?, kredit1 = kredit1 + ?, saldo1 = saldo1 + ? WHERE perkiraan = ?";
    const char* profit = "UPDATE coa SET saldo1 = saldo1 + ?, kredit1 = saldo1 + ? WHERE perkiraan = ?";
    const QString rl = QStringLiteral("03.1202");
    const struct {
        const QString* nomor;
        const char* perkiraan;
        double debet, kredit;
    } lines[] = {{&gl1, "01.1101", d.tjumlah, 0},
                 {&gl1, "01.1201", d.sisa, 0},
                 {&gl1, "04.1101", 0, d.total},
                 {&gl2, "05.1101", cost, 0},
                 {&gl2, "01.1401", 0, cost}};
    for (const auto& j : lines) {
        const QString perkiraan = QString::fromLatin1(j.perkiraan);
        raw.run(line, {*j.nomor, day, perkiraan, QString(), j.debet, j.kredit});
        const bool credit = perkiraan.startsWith(QLatin1String("04"));
        raw.run(total, {j.debet, j.kredit, credit ? j.kredit - j.debet : j.debet - j.kredit, perkiraan});
        if (perkiraan.startsWith(QLatin1String("04")) || perkiraan.startsWith(QLatin1String("05")))
            raw.run(profit, {j.kredit - j.debet, j.kredit - j.debet, rl});
    }
}

const char* historyName(int history) { return history == Large ? "1,000,000 lines, 1,000 receivables" : "empty"; }

void BM_SaleSave(benchmark::State& state) {
    Shop shop(History(state.range(0)));
    state.SetLabel(historyName(int(state.range(0))));
    clock::FixedClock day(QDate(2024, 3, 15));
    const std::vector<SaleDocument> docs = sales();
    size_t next = 0;
    const quint64 before = shop.db->statementsRun();
    for (auto _ : state) benchmark::DoNotOptimize(saveSale(*shop.db, docs[next++ % docs.size()]));
    state.counters["sales/s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["statements/sale"] = double(shop.db->statementsRun() - before) / double(state.iterations());
}
BENCHMARK(BM_SaleSave)->Arg(Empty)->Arg(Large)->Iterations(kSales)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_SaleRawBaseline(benchmark::State& state) {
    Shop shop(History(state.range(0)));
    state.SetLabel(historyName(int(state.range(0))));
    RawStatements raw(*shop.db);
    const std::vector<SaleDocument> docs = sales();
    const std::vector<SaleNumbers> numbers = saleNumbers();
    size_t n = 0;
    for (auto _ : state) {
        shop.db->begin();
        writeRawSale(raw, docs[n % docs.size()], numbers[n % numbers.size()]);
        ++n;
        shop.db->commit();
    }
    state.counters["sales/s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SaleRawBaseline)->Arg(Empty)->Arg(Large)->Iterations(kSales)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
