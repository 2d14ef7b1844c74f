// The journal entry screen's own save (saveManualJournal: the checks of the
// typed lines, the lock, the journal of five lines, the free), one
// interactive save of the same journal without the screen's checks, and the
// same rows written raw in one transaction, on an SQLite file in both journal
// modes.
//
//   build/bin/save_bench [--benchmark_filter=...]
//   BX_BENCH_DIR=/some/disk  picks the folder for the database files.
#include "bench_ledger.h"
#include "core/doc_number.h"
#include "core/login_state.h"
#include "core/save_lock.h"
#include "ledger/journal_entry.h"
#include "platform/clock.h"
#include "platform/format.h"

#include <benchmark/benchmark.h>
#include <QCoreApplication>

using namespace bx;
using namespace bx::bench;

namespace {

enum Mode { Wal = 0, Rollback = 1 };

// A user's numbers run out at 9,999 a month: the journals go round many users.
const QStringList& users() {
    static const QStringList all = [] {
        QStringList u;
        for (int i = 0; i < 200; ++i) u << QStringLiteral("U%1").arg(i, 3, 10, QLatin1Char('0'));
        return u;
    }();
    return all;
}
struct Headers {
    std::vector<JournalHeader> all;
    size_t next = 0;
    Headers() {
        for (const QString& u : users()) all.push_back(header(u));
    }
    const JournalHeader& operator()() { return all[next++ % all.size()]; }
};

// The numbers the saves form, in the same order, for the raw writes.
struct Numbers {
    std::vector<int> counters = std::vector<int>(size_t(users().size()), 0);
    size_t next = 0;
    std::pair<QString, QString> operator()() {
        const size_t u = next++ % counters.size();
        return {users()[qsizetype(u)],
                formatDocNumber(QStringLiteral("GL"), clock::today(), users()[qsizetype(u)], ++counters[u])};
    }
};

struct Ledger {
    explicit Ledger(Mode mode) : dir(benchFolderTemplate()) {
        db = Database::open(dir.filePath(QStringLiteral("bench.db")), true);
        fillLedger(*db, users());
        if (mode == Wal)
            db->chooseJournalMode();
        else
            db->exec(QStringLiteral("PRAGMA journal_mode = DELETE"));
    }
    QTemporaryDir dir;
    std::unique_ptr<Database> db;
};

const char* modeName(int mode) { return mode == Wal ? "wal" : "rollback"; }

// The five lines as the entry grid holds them (texts in the standard format).
ManualJournal manualJournal() {
    ManualJournal j;
    j.tanggal = QDate(2024, 3, 15);
    j.keterangan = QStringLiteral("Jurnal umum");
    for (const JournalLine& l : fiveLines())
        j.lines.push_back({l.perkiraan, QString(), l.debet != 0 ? formatStandard(l.debet) : QString(),
                           l.kredit != 0 ? formatStandard(l.kredit) : QString()});
    return j;
}

void BM_ManualJournalSave(benchmark::State& state) {
    Ledger l(Mode(state.range(0)));
    state.SetLabel(modeName(int(state.range(0))));
    const ManualJournal journal = manualJournal();
    const quint64 before = l.db->statementsRun();
    int n = 0;
    for (auto _ : state) {
        // A user's numbers run out at 9,999 a month: go round the users.
        loginState().userId = users()[n++ % users().size()];
        benchmark::DoNotOptimize(saveManualJournal(*l.db, journal));
    }
    state.counters["journals/s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["statements/journal"] = double(l.db->statementsRun() - before) / double(state.iterations());
}
BENCHMARK(BM_ManualJournalSave)->Arg(Wal)->Arg(Rollback)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_InteractiveSave(benchmark::State& state) {
    Ledger l(Mode(state.range(0)));
    state.SetLabel(modeName(int(state.range(0))));
    Headers h;
    for (auto _ : state) {
        LockedSave save(*l.db);
        benchmark::DoNotOptimize(post_journal(*l.db, h(), fiveLines()));
        save.commit();
    }
    state.counters["journals/s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_InteractiveSave)->Arg(Wal)->Arg(Rollback)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_InteractiveRawBaseline(benchmark::State& state) {
    Ledger l(Mode(state.range(0)));
    state.SetLabel(modeName(int(state.range(0))));
    RawJournalWriter raw(*l.db);
    Numbers n;
    for (auto _ : state) {
        l.db->begin();
        const auto [user, nomor] = n();
        raw.write(user, nomor);
        l.db->commit();
    }
    state.counters["journals/s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_InteractiveRawBaseline)->Arg(Wal)->Arg(Rollback)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
