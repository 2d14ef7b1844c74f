// Journals of five lines as the journal entry screen's "Simpan" saves them:
// the lines as its grid holds them, given to `saveManualJournal` (the checks
// of the typed lines and the right, the save lock, the header, the counter,
// the lines and their running totals: one transaction and one commit each).
// Beside each journal, interleaved with it, the same rows written as raw
// statements through SQLite's own calls in one transaction and one commit.
// On a copy of the sample company's book (built beside the program) in the
// two journal modes the program chooses: the write-ahead log on a local disk,
// the rollback journal on a shared folder. Every case saves the same fixed
// number of journals, so runs of different versions compare; it reports the
// statements one journal runs through the screen's call, the milliseconds per
// journal of each side (min, median, max), their ratio and the peak memory.
//
//   build-rel/bin/save_bench [--benchmark_filter=...]
//   BX_BENCH_DIR=/some/disk  picks the folder for the database file (the
//   current folder by default: never a temporary folder held in memory).
//   BX_SAMPLE_DB=path        the sample database (default: brantolex.db
//   beside the benchmark, which the build makes).
#include "bench_books.h"
#include "bench_ledger.h"
#include "core/login_state.h"
#include "ledger/accounts.h"
#include "ledger/journal_entry.h"
#include "platform/clock.h"
#include "platform/format.h"

#include <benchmark/benchmark.h>
#include <QCoreApplication>
#include <QElapsedTimer>

using namespace bx;
using namespace bx::bench;

namespace {

constexpr int kJournals = 2000;  // per case
enum Mode { Wal = 0, Rollback = 1 };

const QString kUser = QStringLiteral("AD");  // Admin of the sample, logged in
const QDate kDay(2026, 12, 14);

const char* modeName(int mode) { return mode == Wal ? "wal (local disk)" : "rollback (shared folder)"; }

// A line of the journal on one of the sample's detail accounts, with the side
// its running total grows on and whether it moves the current-year profit.
struct Line {
    QString perkiraan, deskripsi;
    double debet = 0, kredit = 0;
    bool credit = false, result = false;
};

struct Ledger {
    explicit Ledger(Mode mode) : dir(benchFolderTemplate()) {
        // The mode the program takes for a file on a shared folder, chosen by
        // the program itself: the folder is taken for one.
        if (mode == Rollback) setNetworkShareProbe([](const QString&) { return true; });
        db = openSampleCopy(dir);
        setNetworkShareProbe(nullptr);
        if (db->writeAheadLog() != (mode == Wal)) qFatal("the journal mode is not %s", modeName(mode));
        // Debits on an asset and a cost of goods, credits on a revenue, a
        // liability and an expense: 1,750,000 on each side, three lines on
        // result accounts.
        const struct {
            const char* grup;
            double debet, kredit;
        } wanted[] = {{"AKTIVA", 1100000, 0},
                      {"HPP", 650000, 0},
                      {"PENDAPATAN", 0, 1000000},
                      {"HUTANG", 0, 650000},
                      {"BIAYA", 0, 100000}};
        for (const auto& w : wanted) {
            const QVariantList a = db->firstRow(QStringLiteral("SELECT perkiraan, deskripsi, grup FROM coa WHERE "
                                                               "grup = ? AND tingkat = 'D' ORDER BY perkiraan"),
                                                {QString::fromLatin1(w.grup)});
            if (a.isEmpty()) qFatal("the sample has no detail account of %s", w.grup);
            const AccountGroup* group = findAccountGroup(a[2].toString());
            lines.push_back({a[0].toString(), a[1].toString(), w.debet, w.kredit, group->side == NormalSide::Credit,
                             group->result});
        }
        profitAccount = db->scalar(QStringLiteral("SELECT perkiraan FROM penghubung WHERE kode = 'rl'")).toString();
        db->exec(QStringLiteral("ANALYZE"));
    }

    // The journal as the screen reads it: the day, a reference, a
    // description and the grid's lines (account, its name, the amounts in
    // the standard format, the other side empty). The number is left for the
    // save to give and the user is the one logged in.
    ManualJournal journal() const {
        ManualJournal j;
        j.tanggal = kDay;
        j.noRef = QStringLiteral("JU-1214");
        j.keterangan = QStringLiteral("Jurnal umum");
        for (const Line& l : lines)
            j.lines.push_back({l.perkiraan, l.deskripsi, l.debet != 0 ? formatStandard(l.debet) : QString(),
                               l.kredit != 0 ? formatStandard(l.kredit) : QString()});
        return j;
    }

    QTemporaryDir dir;
    std::unique_ptr<Database> db;
    std::vector<Line> lines;
    QString profitAccount;
};

// The rows journal `j` writes, raw, under a number of its own (RWGL...): the
// counter, the header, the lines with their running totals and the moves of
// the current-year profit.
void writeRawJournal(RawStatements& raw, const Ledger& ledger, const ManualJournal& j, int n) {
    const QString nomor = QStringLiteral("RWGL%1").arg(n, 6, 10, QLatin1Char('0'));
    const QString day = isoDate(kDay);
    raw.run("UPDATE hitung SET GL = GL + 1 WHERE user_id = ?", {kUser});
    raw.run(
        "INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) VALUES (?, ?, ?, ?, ?, 'um', "
        "'e')",
        {nomor, day, j.noRef, j.keterangan, 1750000.0});
    for (const Line& l : ledger.lines) {
        raw.run(
            "INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) VALUES (?, ?, ?, ?, ?, "
            "?, 'Belum')",
            {nomor, day, l.perkiraan, l.deskripsi, l.debet, l.kredit});
        raw.run("UPDATE coa SET debet1 = debet1 + ?, kredit1 = kredit1 + ?, saldo1 = saldo1 + ? WHERE perkiraan = ?",
                {l.debet, l.kredit, l.credit ? l.kredit - l.debet : l.debet - l.kredit, l.perkiraan});
        if (l.result)
            raw.run("UPDATE coa SET saldo1 = saldo1 + ?, kredit1 = saldo1 + ? WHERE perkiraan = ?",
                    {l.kredit - l.debet, l.kredit - l.debet, ledger.profitAccount});
    }
}

// One iteration: one journal through the screen's call, then the same rows
// raw; the case's time is the screen side's.
void BM_ManualJournalSave(benchmark::State& state) {
    Ledger ledger(Mode(state.range(0)));
    state.SetLabel(modeName(int(state.range(0))));
    clock::FixedClock day(kDay);
    const ManualJournal journal = ledger.journal();
    RawStatements raw(*ledger.db);
    ScreenAndRaw times;
    quint64 statements = 0;
    int n = 0;
    PeakMemory peak(state);
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        const quint64 before = ledger.db->statementsRun();
        benchmark::DoNotOptimize(saveManualJournal(*ledger.db, journal));
        statements += ledger.db->statementsRun() - before;
        const double screen = double(t.nsecsElapsed()) / 1e6;
        t.restart();
        ledger.db->begin();
        writeRawJournal(raw, ledger, journal, n++);
        ledger.db->commit();
        times.add(screen, double(t.nsecsElapsed()) / 1e6);
        state.SetIterationTime(screen / 1000);
    }
    state.counters["statements/journal"] = double(statements) / double(state.iterations());
    times.report(state);
}
BENCHMARK(BM_ManualJournalSave)
    ->Arg(Wal)
    ->Arg(Rollback)
    ->Iterations(kJournals)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime();

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    loginState().userId = kUser;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
