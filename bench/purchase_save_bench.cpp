// Complete purchases of five lines (checks, lock, journal with freight, VAT,
// cash and payable, the payable, the document, five stock-card rows, five
// items' quantities and average cost: one transaction, one commit) against
// the same rows written as raw prepared inserts and updates in one
// transaction; on an empty database and on one with 1,000,000 journal lines.
// Every case saves the same fixed number of purchases, so runs of different
// versions compare, and reports the statements one purchase runs.
//
//   build-rel/bin/purchase_save_bench [--benchmark_filter=...]
//   BX_BENCH_DIR=/some/disk  picks the folder for the database file (the
//   current folder by default: never a temporary folder held in memory).
#include "bench_ledger.h"
#include "core/doc_number.h"
#include "core/login_state.h"
#include "core/save_lock.h"
#include "platform/clock.h"
#include "platform/format.h"
#include "purchases/purchase_save.h"

#include <benchmark/benchmark.h>
#include <QCoreApplication>

using namespace bx;
using namespace bx::bench;

namespace {

// A user's numbers run out at 9,999 a month: the purchases go round many users.
// Made once: the raw baselines time the rows, not the making of user codes.
const QStringList& benchUsers() {
    static const QStringList u = [] {
        QStringList list;
        for (int i = 0; i < 100; ++i) list << QStringLiteral("U%1").arg(i, 2, 10, QLatin1Char('0'));
        return list;
    }();
    return u;
}

void fillPurchases(Database& db) {
    const char* accounts[][3] = {{"01.1401", "Persediaan", "AKTIVA"},
                                 {"01.1501", "PPN Masukan", "AKTIVA"},
                                 {"06.1301", "Biaya Kirim Pembelian", "BIAYA"}};
    for (const auto& a : accounts)
        db.exec(QStringLiteral("INSERT INTO coa (perkiraan, deskripsi, grup, tingkat) VALUES (?, ?, ?, 'D')"),
                {QString::fromLatin1(a[0]), QString::fromLatin1(a[1]), QString::fromLatin1(a[2])});
    db.exec(
        QStringLiteral("INSERT INTO penghubung (kode, perkiraan) VALUES ('kas', '01.1101'), "
                       "('bkb', '06.1301'), ('pb', '01.1501')"));
    db.exec(QStringLiteral("INSERT INTO pemasok (kode, nama, perkiraan) VALUES ('S01', 'PT Sumber', '02.1101')"));
    for (int i = 1; i <= 5; ++i)
        db.exec(QStringLiteral("INSERT INTO barang (kode, nama, nunit, bunit, konversi, perkiraan_barang) "
                               "VALUES (?, ?, 'PCS', 'DUS', 12, '01.1401')"),
                {QStringLiteral("B%1").arg(i), QStringLiteral("Barang %1").arg(i)});
}

PurchaseDocument purchase(const QString& userId) {
    PurchaseDocument doc;
    doc.tanggal = QDate(2024, 3, 15);
    doc.jatuhTempo = QDate(2024, 4, 15);
    doc.kodePemasok = QStringLiteral("S01");
    doc.namaPemasok = QStringLiteral("PT Sumber");
    doc.keterangan = QStringLiteral("Belanja");
    doc.referensi = QStringLiteral("-");
    doc.payment = PurchasePayment::Kas;
    doc.userId = userId;
    double subtotal = 0;
    for (int i = 1; i <= 5; ++i) {
        const double jumlah = i, harga = 1000.0 * i + 0.25;
        doc.lines.push_back({QStringLiteral("B%1").arg(i), QStringLiteral("Barang %1").arg(i), QString::number(jumlah),
                             i == 3 ? QStringLiteral("DUS") : QStringLiteral("PCS"), formatStandard(harga),
                             formatStandard(jumlah * harga), QString(), QString()});
        subtotal += jumlah * harga;
    }
    doc.subtotal = formatStandard(subtotal);
    doc.biayaKirim = QStringLiteral("5,000.00");
    doc.ppn = formatStandard(subtotal / 10);
    doc.jumlahBayar = QStringLiteral("10,000.00");
    return doc;
}

constexpr int kPurchases = 2000;  // per case
enum History { Empty = 0, Large = 1 };

const char* historyName(int history) { return history == Large ? "1,000,000 lines" : "empty"; }

struct Store {
    explicit Store(History history) : dir(benchFolderTemplate()) {
        db = Database::open(dir.filePath(QStringLiteral("bench.db")), true);
        fillLedger(*db, benchUsers());
        fillPurchases(*db);
        if (history == Large) fillHistory(*db, 200000, QStringLiteral("C000"), 1000);
        db->chooseJournalMode();
        for (int n = 0; n < kPurchases; ++n) {
            docs.push_back(purchase(benchUsers()[n % 100]));
            // The numbers purchase n receives: its user's k-th purchase,
            // journal and payable, so the raw rows land where the save's do.
            const QString& user = benchUsers()[n % 100];
            const int k = n / 100 + 1;
            numbers.push_back({formatDocNumber(QStringLiteral("PT"), clock::today(), user, k),
                               formatDocNumber(QStringLiteral("GL"), clock::today(), user, k),
                               formatDocNumber(QStringLiteral("PN"), clock::today(), user, k)});
        }
    }
    struct Numbers {
        QString nomor, gl, pn;
    };
    QTemporaryDir dir;
    std::unique_ptr<Database> db;
    std::vector<PurchaseDocument> docs;
    std::vector<Numbers> numbers;
};

// The rows purchase n writes, raw, under the numbers the save gives it: the
// counters, the supplier's mark, the journal with its lines and running
// totals, the payable and its line, the document and its lines, the items
// (quantity, purchase figures, average cost) and their card rows.
void writeRawPurchase(RawStatements& raw, const Store& store, int n) {
    const QString& user = benchUsers()[n % 100];
    const Store::Numbers& numbers = store.numbers[size_t(n) % store.numbers.size()];
    const QString& nomor = numbers.nomor;
    const QString& gl = numbers.gl;
    const QString& pn = numbers.pn;
    const QString day = QStringLiteral("2024-03-15");
    double subtotal = 0;
    for (int i = 1; i <= 5; ++i) subtotal += i * (1000.0 * i + 0.25);
    const double freight = 5000, vat = subtotal / 10, paid = 10000;
    const double totals = subtotal + freight + vat, rest = totals - paid;
    raw.run("UPDATE hitung SET PT = PT + 1 WHERE user_id = ?", {user});
    raw.run("UPDATE pemasok SET Status = 'p' WHERE kode = ?", {QStringLiteral("S01")});
    raw.run("UPDATE hitung SET GL = GL + 1 WHERE user_id = ?", {user});
    raw.run(
        "INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) "
        "VALUES (?, ?, ?, 'Belanja', ?, 'pb', NULL)",
        {gl, day, nomor, totals});
    raw.run("UPDATE hitung SET PN = PN + 1 WHERE user_id = ?", {user});
    raw.run(
        "INSERT INTO hutang (nomor, tanggal, kode_pemasok, nama_pemasok, no_ref, keterangan, kredit, debet, sisa, "
        "jatuh_tempo, Status) VALUES (?, ?, 'S01', 'PT Sumber', ?, 'Belanja', ?, 0, ?, '2024-04-15', 'b')",
        {pn, day, nomor, rest, rest});
    raw.run(
        "INSERT INTO dtrhutang (nomor, kode_pemasok, nama_pemasok, no_ref, keterangan, kredit, tanggal) "
        "VALUES (?, 'S01', 'PT Sumber', '-', ?, ?, ?)",
        {pn, nomor, rest, day});
    const struct {
        const char* perkiraan;
        double debet, kredit;
        bool creditSide, result;
    } lines[] = {{"01.1401", subtotal, 0, false, false},
                 {"06.1301", freight, 0, false, true},
                 {"01.1501", vat, 0, false, false},
                 {"01.1101", 0, paid, false, false},
                 {"02.1101", 0, rest, true, false}};
    for (const auto& j : lines) {
        const QString perkiraan = QString::fromLatin1(j.perkiraan);
        raw.run(
            "INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) "
            "VALUES (?, ?, ?, '', ?, ?, 'Belum')",
            {gl, day, perkiraan, j.debet, j.kredit});
        raw.run("UPDATE coa SET debet1 = debet1 + ?, kredit1 = kredit1 + ?, saldo1 = saldo1 + ? WHERE perkiraan = ?",
                {j.debet, j.kredit, j.creditSide ? j.kredit - j.debet : j.debet - j.kredit, perkiraan});
        if (j.result)
            raw.run("UPDATE coa SET saldo1 = saldo1 + ?, kredit1 = saldo1 + ? WHERE perkiraan = '03.1202'",
                    {j.kredit - j.debet, j.kredit - j.debet});
    }
    raw.run(
        "INSERT INTO hpembelian (nomor, tanggal, keterangan, kode_pemasok, pemasok, total, biaya_kirim, ppn, "
        "totals, uang_muka, uang_muka2, hutang, tipe, no_ref, no_po, cara_bayar, Status) "
        "VALUES (?, ?, 'Belanja', 'S01', 'PT Sumber', ?, ?, ?, ?, ?, 0, ?, 'bl', '-', NULL, 'Kas', 'g')",
        {nomor, day, subtotal, freight, vat, totals, paid, rest});
    for (int i = 1; i <= 5; ++i) {
        const QString kode = QStringLiteral("B%1").arg(i);
        const bool big = i == 3;
        const double harga = 1000.0 * i + 0.25, factor = big ? 12 : 1, q = i * factor;
        const QString satuan = big ? QStringLiteral("DUS") : QStringLiteral("PCS");
        raw.run(
            "INSERT INTO dpembelian (nomor, kode, nama, jumlah, satuan, harga, total, jml_kembali, sisa, satuan2, "
            "satuan3) VALUES (?, ?, ?, ?, ?, ?, ?, 0, ?, ?, ?)",
            {nomor, kode, kode, double(i), satuan, harga, i * harga, double(i), satuan, satuan});
        raw.run(
            "UPDATE barang SET jumlah_akhir = jumlah_akhir + ?, masuk = masuk + ?, jumlah_beli = jumlah_beli + ?, "
            "total_beli = total_beli + ?, harga_beli = ?, tgl_beli = ?, hpp = ? WHERE kode = ?",
            {q, q, q, i * harga, harga / factor, day, harga / factor, kode});
        raw.run(
            "INSERT INTO keluar_masuk2 (inv_code, tanggal, waktu, no_ref, nama, namaP, satuan, masuk, keluar, "
            "harga, sisa, total, nomor) VALUES (?, ?, '10:00:00', ?, ?, 'PT Sumber', ?, ?, 0, ?, ?, 0, NULL)",
            {kode, day, nomor, kode, satuan, q, harga / factor, q * (n + 1)});
    }
}

void BM_SavePurchase(benchmark::State& state) {
    Store store(History(state.range(0)));
    state.SetLabel(historyName(int(state.range(0))));
    size_t next = 0;
    const quint64 before = store.db->statementsRun();
    for (auto _ : state) benchmark::DoNotOptimize(savePurchase(*store.db, store.docs[next++ % store.docs.size()]));
    state.counters["purchases/s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["statements/purchase"] = double(store.db->statementsRun() - before) / double(state.iterations());
}
BENCHMARK(BM_SavePurchase)
    ->Arg(Empty)
    ->Arg(Large)
    ->Iterations(kPurchases)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void BM_PurchaseRawBaseline(benchmark::State& state) {
    Store store(History(state.range(0)));
    state.SetLabel(historyName(int(state.range(0))));
    RawStatements raw(*store.db);
    int n = 0;
    for (auto _ : state) {
        store.db->begin();
        writeRawPurchase(raw, store, n++);
        store.db->commit();
    }
    state.counters["purchases/s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_PurchaseRawBaseline)
    ->Arg(Empty)
    ->Arg(Large)
    ->Iterations(kPurchases)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    loginState().userId = QStringLiteral("U00");
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
