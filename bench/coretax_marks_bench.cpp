// The Coretax export at a distributor's scale: a book of 110,000 sales with
// VAT, about a hundred a day from 2 January 2023, each of one to three lines
// (500 items, 300 customers with an NPWP), beside the same book with its
// first 100,000 sales marked as exported (in sets of 1,000, as the export
// writes them).
//
// - ListDay: "Export Faktur Pajak Keluaran" listing one day (the first day
//   without marks, as a clerk lists today's sales): listPpnSales.
// - ExportDay: that day's sales written as the screen writes them: read
//   (buildCoretaxExport), the question's marks (coretaxExportedBefore) and
//   the set written and marked (writeCoretaxExport; the marks it wrote are
//   taken off again, untimed, for the next run).
// - The question for 10,000 and for 20,000 sales exported before (the first
//   ones, which the marked book holds as exported, each with the record of
//   what its faktur carried, as the export that marked it wrote):
//   FirstWrite is the same sales written on the book without marks;
//   AnswerYes reads their marks, puts the question and writes them again
//   (their records again with them); AnswerNo reads their marks, puts the
//   question and leaves them out (nothing left to write).
// Each case runs on the book without marks (/0) and the marked one
// (/100000), "Cold" the first run on a connection just opened (run one
// alone for a fresh process: --benchmark_filter='Cold.*ListDay/100000'),
// "Warm" the steady one.
//
//   build-bench/bin/coretax_marks_bench [--benchmark_repetitions=5 ...]
//   BX_BENCH_DIR=/some/disk  the folder of the two books (kept and reused)
//   BX_BENCH_TINY=1          the tests' tiny run: 220 sales, 200 marked, 40 named, each case once
#include "bench_books.h"
#include "bench_tiny.h"
#include "core/database.h"
#include "core/login_state.h"
#include "core/migrations.h"
#include "platform/format.h"
#include "tax/ppn_export.h"
#include "tax/ppn_export_coretax.h"
#include "tax/ppn_export_files.h"
#include "tax/ppn_faktur_state.h"

#include <benchmark/benchmark.h>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <random>

using namespace bx;

namespace {

struct Sizes {
    int sales;
    int marked;
    int named;  // the larger set asked about; the smaller is half of it
    int perDay;
};

Sizes sizes() { return bench::tinyOr(Sizes{110000, 100000, 20000, 100}, Sizes{220, 200, 40, 20}); }

const QDate kFirstDay(2023, 1, 2);
QDate saleDay(int i) { return kFirstDay.addDays(i / sizes().perDay); }
// The day of the first sale not marked (the marked end with a whole day).
QDate listedDay() { return saleDay(sizes().marked); }

void buildSales(Database& db) { bx::bench::buildVatSales(db, sizes().sales, saleDay, 7); }

// The first `marked` sales marked in exports of 1,000, an hour apart, each
// with the record of what its faktur carried (recordFakturs, as the export
// writes it).
void markSales(Database& db, int marked) {
    db.begin();
    std::vector<QVariantList> exports, marks;
    for (int first = 0, set = 0; first < marked; first += kCoretaxInvoicesPerFile, ++set) {
        const QString kode = QStringLiteral("bench-%1").arg(set, 6, 10, QLatin1Char('0'));
        const int count = std::min(kCoretaxInvoicesPerFile, marked - first);
        std::vector<PpnListEntry> list;
        for (int i = first; i < first + count; ++i) list.push_back({bx::bench::vatSaleNumber(i), true, std::nullopt});
        recordFakturs(db, kode, buildCoretaxExport(db, list).invoices);
        exports.push_back({kode,
                           QDateTime(saleDay(first + count - 1).addDays(1), QTime(17, 0))
                               .toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")),
                           QStringLiteral("/home/toko/faktur_pajak_%1.xml").arg(set), 1, count, QStringLiteral("AD")});
        for (int i = first; i < first + count; ++i) marks.push_back({kode, bx::bench::vatSaleNumber(i)});
    }
    db.insertRows(QStringLiteral("ekspor_coretax"),
                  QStringLiteral("kode, waktu, file, jumlah_file, jumlah_faktur, user_id"), exports);
    db.insertRows(QStringLiteral("ekspor_coretax_penjualan"), QStringLiteral("ekspor, nomor"), marks);
    db.commit();
}

// The book with `marked` sales marked, built when missing or of another size.
QString bookPath(int marked) {
    const Sizes s = sizes();
    const QString base = qEnvironmentVariable("BX_BENCH_DIR", QDir::currentPath());
    const QString plain = QDir(base).filePath(QStringLiteral("coretax-marks-%1.db").arg(s.sales));
    const QString path =
        marked == 0 ? plain : QDir(base).filePath(QStringLiteral("coretax-marks-%1-%2.db").arg(s.sales).arg(marked));
    auto ready = [&](const QString& p, int marks) {
        if (!QFile::exists(p)) return false;
        std::unique_ptr<Database> db = bx::bench::openKeptBook(p);
        return db->scalar(QStringLiteral("SELECT count(*) FROM hpenjualan")).toInt() == s.sales &&
               db->scalar(QStringLiteral("SELECT count(*) FROM ekspor_coretax_penjualan")).toInt() == marks &&
               db->scalar(QStringLiteral("SELECT count(*) FROM faktur_coretax")).toInt() == marks &&
               db->scalar(QStringLiteral("SELECT count(*) FROM ekspor_coretax_berjalan")).toInt() == 0;
    };
    if (!ready(plain, 0)) {
        for (const QString& suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")})
            QFile::remove(plain + suffix);
        std::unique_ptr<Database> db = Database::open(plain, true);
        db->chooseJournalMode();
        migrate(*db);
        buildSales(*db);
        db->exec(QStringLiteral("ANALYZE"));
        db->exec(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
    }
    if (marked > 0 && !ready(path, marked)) {
        for (const QString& suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")})
            QFile::remove(path + suffix);
        if (!QFile::copy(plain, path)) std::abort();
        std::unique_ptr<Database> db = Database::open(path);
        db->chooseJournalMode();
        markSales(*db, marked);
        db->exec(QStringLiteral("ANALYZE"));
        db->exec(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
    }
    return path;
}

std::unique_ptr<Database> openBook(int marked) {
    std::unique_ptr<Database> db = Database::open(bookPath(marked));
    db->chooseJournalMode();
    return db;
}

// The marks an export of the case wrote taken off again, and its files.
struct Undo {
    Database& db;
    qint64 lastExport;
    explicit Undo(Database& d)
        : db(d), lastExport(d.scalar(QStringLiteral("SELECT COALESCE(max(id), 0) FROM ekspor_coretax")).toLongLong()) {}
    void operator()() const {
        db.begin();
        db.exec(QStringLiteral("UPDATE hpenjualan SET diekspor = 0 WHERE nomor IN (SELECT nomor FROM "
                               "ekspor_coretax_penjualan WHERE ekspor IN (SELECT kode FROM ekspor_coretax WHERE id > "
                               "?))"),
                {lastExport});
        db.exec(QStringLiteral("DELETE FROM ekspor_coretax_penjualan WHERE ekspor IN "
                               "(SELECT kode FROM ekspor_coretax WHERE id > ?)"),
                {lastExport});
        // What the export recorded of each faktur it sent goes with its marks.
        for (const char* records : {"faktur_coretax_barang", "faktur_coretax"})
            db.exec(QStringLiteral("DELETE FROM %1 WHERE ekspor IN (SELECT kode FROM ekspor_coretax WHERE id > ?)")
                        .arg(QLatin1String(records)),
                    {lastExport});
        db.exec(QStringLiteral("DELETE FROM ekspor_coretax WHERE id > ?"), {lastExport});
        db.commit();
    }
};

// Times `run` (once beforehand when `warm`), each run's marks taken off
// again untimed.
template <typename Run>
void timeUndone(benchmark::State& state, bool warm, const Run& run, const Undo& undo) {
    if (warm) {
        run();
        undo();
    }
    for (auto _ : state) {
        run();
        state.PauseTiming();
        undo();
        state.ResumeTiming();
    }
}

std::vector<PpnListEntry> entriesOf(const std::vector<PpnListRow>& rows) {
    std::vector<PpnListEntry> out;
    for (const PpnListRow& r : rows) out.push_back({r.nomor, true, std::nullopt});
    return out;
}

// A warm case runs once untimed first; a cold one's one run is the first on
// its connection.
void listDay(benchmark::State& state, bool warm) {
    const int marked = int(state.range(0));
    std::unique_ptr<Database> db = openBook(marked);
    if (warm) listPpnSales(*db, listedDay(), listedDay());
    size_t rows = 0;
    for (auto _ : state) {
        const std::vector<PpnListRow> list = listPpnSales(*db, listedDay(), listedDay());
        rows = list.size();
        benchmark::DoNotOptimize(rows);
    }
    state.counters["sales"] = double(rows);
}

void exportDay(benchmark::State& state, bool warm) {
    const int marked = int(state.range(0));
    std::unique_ptr<Database> db = openBook(marked);
    QTemporaryDir dir(QDir(qEnvironmentVariable("BX_BENCH_DIR", QDir::currentPath()))
                          .filePath(QStringLiteral("bx-coretax-bench-XXXXXX")));
    const Undo undo(*db);
    CoretaxWriteOptions options;
    options.replaceConfirmed = true;
    size_t invoices = 0;
    const auto run = [&] {
        CoretaxExport out = buildCoretaxExport(*db, entriesOf(listPpnSales(*db, listedDay(), listedDay())));
        if (!coretaxExportedBefore(*db, out).empty()) std::abort();
        writeCoretaxExport(*db, out, dir.filePath(QStringLiteral("hari_ini.xml")), options);
        invoices = out.invoices.size();
    };
    timeUndone(state, warm, run, undo);
    state.counters["invoices"] = double(invoices);
}

// The first `named` sales as one export, read once (untimed).
CoretaxExport namedSet(Database& db, int named) {
    std::vector<PpnListEntry> list;
    for (int i = 0; i < named; ++i) list.push_back({bx::bench::vatSaleNumber(i), true, std::nullopt});
    return buildCoretaxExport(db, list);
}

enum class Reply { FirstWrite, Yes, No };

void question(benchmark::State& state, Reply answer, bool warm) {
    std::unique_ptr<Database> db = openBook(answer == Reply::FirstWrite ? 0 : sizes().marked);
    QTemporaryDir dir(QDir(qEnvironmentVariable("BX_BENCH_DIR", QDir::currentPath()))
                          .filePath(QStringLiteral("bx-coretax-bench-XXXXXX")));
    const CoretaxExport set = namedSet(*db, int(state.range(0)));
    const Undo undo(*db);
    size_t asked = 0, written = 0;
    const auto run = [&] {
        CoretaxExport out = set;
        CoretaxWriteOptions options;
        options.replaceConfirmed = true;
        const std::vector<CoretaxMark> before = coretaxExportedBefore(*db, out);
        asked = before.size();
        if (!before.empty()) {
            const QString text = coretaxExportAgainQuestion(before);
            benchmark::DoNotOptimize(text);
            QStringList nomors;
            for (const CoretaxMark& m : before) nomors << m.nomor;
            if (answer == Reply::Yes)
                options.exportAgain = nomors;
            else
                leaveOutSales(out, nomors);
        }
        written = out.invoices.size();
        if (!out.invoices.empty()) writeCoretaxExport(*db, out, dir.filePath(QStringLiteral("faktur.xml")), options);
    };
    timeUndone(state, warm, run, undo);
    state.counters["asked"] = double(asked);
    state.counters["written"] = double(written);
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    loginState().userId = QStringLiteral("AD");
    const Sizes s = sizes();
    // The books first, so that no case's time holds their building.
    bookPath(0);
    bookPath(s.marked);
    // Each cold case, the first run on its own connection, before the warm ones.
    for (const bool warm : {false, true}) {
        const auto add = [&](const QString& name, std::function<void(benchmark::State&)> run, int warmRuns) {
            const std::string full = QStringLiteral("%1/%2").arg(warm ? "Warm" : "Cold", name).toStdString();
            auto* b = benchmark::RegisterBenchmark(full.c_str(), std::move(run));
            b->Unit(benchmark::kMillisecond)->Iterations(warm ? bench::tinyOr(warmRuns, 1) : 1);
            return b;
        };
        add(
            QStringLiteral("ListDay"), [warm](benchmark::State& st) { listDay(st, warm); }, 20)
            ->Arg(0)
            ->Arg(s.marked);
        add(
            QStringLiteral("ExportDay"), [warm](benchmark::State& st) { exportDay(st, warm); }, 10)
            ->Arg(0)
            ->Arg(s.marked);
        add(
            QStringLiteral("FirstWrite"), [warm](benchmark::State& st) { question(st, Reply::FirstWrite, warm); }, 3)
            ->Arg(s.named / 2)
            ->Arg(s.named);
        add(
            QStringLiteral("AnswerYes"), [warm](benchmark::State& st) { question(st, Reply::Yes, warm); }, 3)
            ->Arg(s.named / 2)
            ->Arg(s.named);
        add(
            QStringLiteral("AnswerNo"), [warm](benchmark::State& st) { question(st, Reply::No, warm); }, 3)
            ->Arg(s.named / 2)
            ->Arg(s.named);
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
