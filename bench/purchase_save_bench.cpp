// Complete purchases of five lines (checks, lock, journal with freight, VAT,
// cash and payable, the payable, the document, five stock-card rows, five
// items' quantities and average cost: one transaction, one commit) saved into
// an SQLite file on disk.
//
//   build/bin/purchase_save_bench
//   BX_BENCH_DIR=/some/disk  picks the folder for the database file.
#include "bench_ledger.h"
#include "core/login_state.h"
#include "platform/format.h"
#include "purchases/purchase_save.h"

#include <benchmark/benchmark.h>
#include <QCoreApplication>

using namespace bx;
using namespace bx::bench;

namespace {

// A user's numbers run out at 9,999 a month: the purchases go round many users.
QStringList benchUsers() {
    QStringList u;
    for (int i = 0; i < 100; ++i) u << QStringLiteral("U%1").arg(i, 2, 10, QLatin1Char('0'));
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

void BM_SavePurchase(benchmark::State& state) {
    QTemporaryDir dir(benchFolderTemplate());
    auto db = Database::open(dir.filePath(QStringLiteral("bench.db")), true);
    const QStringList users = benchUsers();
    fillLedger(*db, users);
    fillPurchases(*db);
    db->chooseJournalMode();
    std::vector<PurchaseDocument> docs;
    for (const QString& u : users) docs.push_back(purchase(u));
    size_t next = 0;
    for (auto _ : state) benchmark::DoNotOptimize(savePurchase(*db, docs[next++ % docs.size()]));
    state.counters["purchases/s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SavePurchase)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    loginState().userId = QStringLiteral("U00");
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
