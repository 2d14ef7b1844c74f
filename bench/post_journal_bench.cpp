// Journals of five lines posted into an SQLite file, each its own locked save,
// as the journal entry screen saves them. Reports journals per second.
#include "core/database.h"
#include "core/login_state.h"
#include "core/migrations.h"
#include "core/save_lock.h"
#include "ledger/journal.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace bx;

namespace {

// Builds a migrated ledger file inside `dir`, with a counter row for user BM, six detail accounts
// and the 'rl' link to 03.1202; the returned database's file lives in `dir`, so the folder has to
// outlive it.
std::unique_ptr<Database> makeLedger(const QTemporaryDir& dir) {
    auto db = Database::open(dir.filePath(QStringLiteral("bench.db")), true);
    migrate(*db);
    // The same user id the benchmark puts in loginState before posting.
    db->exec(QStringLiteral("INSERT INTO hitung (user_id) VALUES ('BM')"));
    const char* accounts[][3] = {
        {"01.1101", "Kas", "AKTIVA"},         {"02.1101", "Hutang Dagang", "HUTANG"},
        {"03.1202", "Laba Tahun Berjalan", "MODAL"}, {"04.1101", "Penjualan", "PENDAPATAN"},
        {"05.1101", "HPP", "HPP"},            {"06.1101", "Biaya Gaji", "BIAYA"},
    };
    for (const auto& a : accounts)
        db->exec(QStringLiteral("INSERT INTO coa (perkiraan, deskripsi, grup, tingkat) VALUES (?, ?, ?, 'D')"),
                 {QString::fromLatin1(a[0]), QString::fromLatin1(a[1]), QString::fromLatin1(a[2])});
    db->exec(QStringLiteral("INSERT INTO penghubung (kode, perkiraan) VALUES ('rl', '03.1202')"));
    return db;
}

void BM_PostJournalOfFiveLines(benchmark::State& state) {
    QTemporaryDir dir;
    auto db = makeLedger(dir);
    loginState().userId = QStringLiteral("BM");
    JournalHeader h;
    h.tanggal = QDate(2024, 3, 15);
    h.kode = journal_kind::General;
    h.status = QStringLiteral("e");
    // The lines balance: debits 1,100,000 + 650,000 = 1,750,000, and credits 1,000,000 + 650,000 +
    // 100,000 = 1,750,000.
    const std::vector<JournalLine> lines = {
        {QStringLiteral("01.1101"), {}, 1100000, 0},     {QStringLiteral("05.1101"), {}, 650000, 0},
        {QStringLiteral("04.1101"), {}, 0, 1000000},     {QStringLiteral("02.1101"), {}, 0, 650000},
        {QStringLiteral("06.1101"), {}, 0, 100000},
    };
    // Each iteration takes and commits its own LockedSave, so every journal is a separate locked
    // save, while the header and lines are reused unchanged.
    for (auto _ : state) {
        LockedSave save(*db);
        benchmark::DoNotOptimize(post_journal(*db, h, lines));
        save.commit();
    }
    // kIsRate divides the iteration count by the measured time, which is wall-clock time because
    // of UseRealTime, so commit costs are counted.
    state.counters["journals/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_PostJournalOfFiveLines)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
