// Journals of five lines as the journal entry screen's "Simpan" saves them:
// the lines as its grid holds them, given to `saveManualJournal` (the checks
// of the typed lines and the right, the save lock, the header, the counter,
// the lines and their running totals: one transaction and one commit each),
// the control account its liability line moves agreed to as the screen asks.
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
#include "bench_tiny.h"
#include "cashbank/voucher.h"
#include "core/login_state.h"
#include "core/migrations.h"
#include "ledger/accounts.h"
#include "ledger/control_accounts.h"
#include "ledger/journal_entry.h"
#include "platform/clock.h"
#include "platform/format.h"

#include <benchmark/benchmark.h>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QUuid>
#include <algorithm>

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

// Debits on an asset and a cost of goods, credits on a revenue, a liability
// and an expense: 1,750,000 on each side, three lines on result accounts; the
// first detail account of each group in the chart of `db`.
std::vector<Line> journalLines(Database& db) {
    const struct {
        const char* grup;
        double debet, kredit;
    } wanted[] = {{"AKTIVA", 1100000, 0},
                  {"HPP", 650000, 0},
                  {"PENDAPATAN", 0, 1000000},
                  {"HUTANG", 0, 650000},
                  {"BIAYA", 0, 100000}};
    std::vector<Line> lines;
    for (const auto& w : wanted) {
        const QVariantList a = db.firstRow(QStringLiteral("SELECT perkiraan, deskripsi, grup FROM coa WHERE "
                                                          "grup = ? AND tingkat = 'D' ORDER BY perkiraan"),
                                           {QString::fromLatin1(w.grup)});
        if (a.isEmpty()) qFatal("the sample has no detail account of %s", w.grup);
        const AccountGroup* group = findAccountGroup(a[2].toString());
        lines.push_back(
            {a[0].toString(), a[1].toString(), w.debet, w.kredit, group->side == NormalSide::Credit, group->result});
    }
    return lines;
}

// The journal as the screen reads it: the day, a reference, a description
// and the grid's lines (account, its name, the amounts in the standard
// format, the other side empty). The number is left for the save to give and
// the user is the one logged in.
ManualJournal journalOf(const std::vector<Line>& lines) {
    ManualJournal j;
    j.tanggal = kDay;
    j.noRef = QStringLiteral("JU-1214");
    j.keterangan = QStringLiteral("Jurnal umum");
    for (const Line& l : lines)
        j.lines.push_back({l.perkiraan, l.deskripsi, l.debet != 0 ? formatStandard(l.debet) : QString(),
                           l.kredit != 0 ? formatStandard(l.kredit) : QString()});
    return j;
}

struct Ledger {
    explicit Ledger(Mode mode) : dir(benchFolderTemplate()) {
        // The mode the program takes for a file on a shared folder, chosen by
        // the program itself: the folder is taken for one.
        if (mode == Rollback) setNetworkShareProbe([](const QString&) { return true; });
        db = openSampleCopy(dir);
        setNetworkShareProbe(nullptr);
        if (db->writeAheadLog() != (mode == Wal)) qFatal("the journal mode is not %s", modeName(mode));
        lines = journalLines(*db);
        profitAccount = db->scalar(QStringLiteral("SELECT perkiraan FROM penghubung WHERE kode = 'rl'")).toString();
        db->exec(QStringLiteral("ANALYZE"));
    }

    ManualJournal journal() const { return journalOf(lines); }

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
    // Its liability line credits the suppliers' account: agreed to once, as
    // the screen's question is answered "Ya" before its save.
    const QStringList agreed = controlAccountNumbers(manualJournalControlAccounts(*ledger.db, journal));
    RawStatements raw(*ledger.db);
    ScreenAndRaw times;
    quint64 statements = 0;
    int n = 0;
    PeakMemory peak(state);
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        const quint64 before = ledger.db->statementsRun();
        benchmark::DoNotOptimize(saveManualJournal(*ledger.db, journal, agreed));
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
    ->Iterations(tinyOr<benchmark::IterationCount>(kJournals, 1))
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime();

// A journal or a cash voucher saved as its screen's "Simpan" saves it: the
// reading of the control accounts its lines move (the screen's question,
// answered "Ya"), then `saveManualJournal` or `saveVoucher`, which reads them
// again before it writes. On the sample company's book and on that book with
// 30,000 more items (their inventory accounts those of the sample's items,
// none the cash account nor an expense), on SQLite and, with BX_BENCH_PG, on
// PostgreSQL; cold: the first save on a connection opened just before it,
// warm: the saves after the first.
enum BookSize { SampleBook = 0, ManyItems = 1 };
enum Start { Cold = 0, Warm = 1 };
enum Engine { OnSqlite = 0, OnPostgres = 1 };
enum Document { HandJournal, CashVoucher };

// A cash payment as the voucher screen reads it, from the cash account the
// "kas" link names: the liability and the expense of the journal's lines, as
// much as the journal credits them (the suppliers' account agreed to as the
// screen asks).
Voucher voucherOf(const std::vector<Line>& lines) {
    Voucher v;
    v.kind = VoucherKind::CashOut;
    v.tanggal = kDay;
    v.noRef = QStringLiteral("KK-1214");
    v.keterangan = QStringLiteral("Bayar hutang dan biaya");
    for (const Line& l : {lines[3], lines[4]}) v.lines.push_back({l.perkiraan, l.deskripsi, formatStandard(l.kredit)});
    return v;
}

// The sample's scripts in the order the build runs them: data/sample of the
// checkout (BX_SAMPLE_SQL, else data/sample under the current folder) and the
// history the build writes beside the program (../data/05_history.sql).
// The figures on PostgreSQL and on SQLite are then taken on the same book.
QStringList sampleScripts() {
    const QDir dir(qEnvironmentVariable("BX_SAMPLE_SQL", QDir::current().filePath(QStringLiteral("data/sample"))));
    QStringList scripts;
    for (const QString& name : dir.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name))
        scripts << dir.filePath(name);
    if (scripts.isEmpty()) qFatal("no sample scripts in %s (BX_SAMPLE_SQL)", qPrintable(dir.path()));
    // The test run's pass leaves out the long history (3.7 MB of statements).
    if (!benchTiny())
        scripts << QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("../data/05_history.sql"));
    std::sort(scripts.begin(), scripts.end(),
              [](const QString& a, const QString& b) { return QFileInfo(a).fileName() < QFileInfo(b).fileName(); });
    return scripts;
}

// The book of one engine and size, built by its first case (cold) and kept
// for the other (warm): both sizes see the same saves before theirs.
struct ItemsBook {
    ItemsBook(Engine engine, BookSize size) : postgres(engine == OnPostgres) {
        if (postgres) {
            uri = QString::fromLocal8Bit(benchPostgres());
            schema = QStringLiteral("bench_") + QUuid::createUuid().toString(QUuid::Id128).left(16);
            Database::open(uri)->exec(QStringLiteral("CREATE SCHEMA %1").arg(schema));
            db = connect();
            migrate(*db);
            for (const QString& path : sampleScripts()) {
                QFile f(path);
                if (!f.open(QIODevice::ReadOnly)) qFatal("cannot read %s", qPrintable(path));
                db->execScript(QString::fromUtf8(f.readAll()));
            }
        } else {
            dir = std::make_unique<QTemporaryDir>(benchFolderTemplate());
            db = openSampleCopy(*dir);
        }
        if (size == ManyItems) addItems(tinyOr(30000, 30));
        db->exec(QStringLiteral("ANALYZE"));
        // Every case sees the book as its statistics were gathered: the
        // server's own upkeep (autovacuum) would vacuum and count the new
        // items again between the cases, and the plans and figures would
        // change with it from one run to the next.
        QStringList tables;
        if (postgres)
            db->eachRow(QStringLiteral("SELECT table_name FROM information_schema.tables WHERE table_schema = ? AND "
                                       "table_type = 'BASE TABLE'"),
                        {schema}, [&](const QSqlQuery& q) { tables << q.value(0).toString(); });
        for (const QString& table : tables)
            db->exec(QStringLiteral("ALTER TABLE %1 SET (autovacuum_enabled = off)").arg(quotedName(table)));
        const std::vector<Line> lines = journalLines(*db);
        journal = journalOf(lines);
        voucher = voucherOf(lines);
    }
    ~ItemsBook() {
        db.reset();
        if (postgres) Database::open(uri)->exec(QStringLiteral("DROP SCHEMA %1 CASCADE").arg(schema));
    }

    std::unique_ptr<Database> connect() const {
        if (!postgres) {
            auto d = Database::open(dir->filePath(QStringLiteral("bench.db")));
            d->chooseJournalMode();
            return d;
        }
        auto d = Database::open(uri);
        d->exec(QStringLiteral("SET search_path TO %1, public").arg(schema));
        return d;
    }

    // `count` more active items, their inventory accounts taken in turn from
    // those the sample's items name.
    void addItems(int count) {
        QStringList accounts;
        db->eachRow(QStringLiteral("SELECT DISTINCT perkiraan_barang FROM barang WHERE perkiraan_barang IS NOT NULL "
                                   "ORDER BY perkiraan_barang"),
                    {}, [&](const QSqlQuery& q) { accounts << q.value(0).toString(); });
        if (accounts.isEmpty()) qFatal("the sample's items name no inventory account");
        db->begin();
        for (int i = 0; i < count; ++i)
            db->run(
                QStringLiteral("INSERT INTO barang (kode, nama, Status, perkiraan_barang) VALUES (?, ?, 'Aktif', ?)"),
                {QStringLiteral("ZB%1").arg(i, 6, 10, QLatin1Char('0')), QStringLiteral("Barang bench %1").arg(i),
                 accounts[i % accounts.size()]});
        db->commit();
    }

    // One save as the screen makes it; its milliseconds.
    double save(Database& d, Document document) const {
        QElapsedTimer t;
        t.start();
        if (document == HandJournal) {
            const QStringList agreed = controlAccountNumbers(manualJournalControlAccounts(d, journal));
            benchmark::DoNotOptimize(saveManualJournal(d, journal, agreed));
        } else {
            Voucher v = voucher;
            v.controlAccepted = controlAccountNumbers(voucherControlAccounts(d, v));
            benchmark::DoNotOptimize(saveVoucher(d, v));
        }
        return double(t.nsecsElapsed()) / 1e6;
    }

    bool postgres;
    QString uri, schema;
    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<Database> db;
    ManualJournal journal;
    Voucher voucher;
};

std::unique_ptr<ItemsBook> books[2][2];  // by engine and size; dropped before the program ends

void saveOnBook(benchmark::State& state, Document document) {
    const auto engine = Engine(state.range(0));
    const auto size = BookSize(state.range(1));
    const auto start = Start(state.range(2));
    state.SetLabel(QStringLiteral("%1, %2, %3")
                       .arg(QLatin1String(engine == OnSqlite ? "SQLite" : "PostgreSQL"),
                            QLatin1String(size == SampleBook ? "sample" : "sample + 30,000 items"),
                            QLatin1String(start == Cold ? "cold" : "warm"))
                       .toStdString());
    if (engine == OnPostgres && !*benchPostgres()) {
        state.SkipWithError("BX_BENCH_PG is not set");
        for (auto _ : state) {
        }
        return;
    }
    clock::FixedClock day(kDay);
    std::unique_ptr<ItemsBook>& kept = books[engine][size];
    if (!kept) kept = std::make_unique<ItemsBook>(engine, size);
    ItemsBook& book = *kept;
    std::unique_ptr<Database> connection;
    if (start == Warm) {
        connection = book.connect();
        book.save(*connection, document);  // the first save of the connection is the cold one
    }
    for (auto _ : state) {
        if (start == Cold) {
            state.PauseTiming();
            connection = book.connect();
            state.ResumeTiming();
        }
        state.SetIterationTime(book.save(*connection, document) / 1000);
    }
}
void BM_JournalSaveOnBook(benchmark::State& state) { saveOnBook(state, HandJournal); }
void BM_VoucherSaveOnBook(benchmark::State& state) { saveOnBook(state, CashVoucher); }
// Engine, book, start.
BENCHMARK(BM_JournalSaveOnBook)
    ->ArgsProduct({{OnSqlite, OnPostgres}, {SampleBook, ManyItems}, {Cold, Warm}})
    ->Iterations(tinyOr<benchmark::IterationCount>(100, 1))
    ->Repetitions(tinyOr(5, 1))
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime();
BENCHMARK(BM_VoucherSaveOnBook)
    ->ArgsProduct({{OnSqlite, OnPostgres}, {SampleBook, ManyItems}, {Cold, Warm}})
    ->Iterations(tinyOr<benchmark::IterationCount>(100, 1))
    ->Repetitions(tinyOr(5, 1))
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime();

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    loginState().userId = kUser;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    for (auto& engine : books)
        for (auto& book : engine) book.reset();
    benchmark::Shutdown();
    return 0;
}
