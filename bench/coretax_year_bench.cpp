// A year's Coretax export at once: a book of 100,000 sales with VAT over
// 2025 (about 274 a day), each of one to three lines (500 items, 300
// customers with an NPWP), none exported yet, written as the export screen
// writes them when the clerk ticks the whole year:
//
// - ExportYear: the year listed (listPpnSales), read (buildCoretaxExport),
//   the question's marks (coretaxExportedBefore) and the set of 100 files
//   written and marked (writeCoretaxExport; the marks it wrote are taken off
//   again, untimed, for the next run). Counters: the invoices, the time of
//   each of the four steps (list_s, read_s, marks_s, write_s), the time and
//   the memory per invoice (ms_per_invoice, KB_per_invoice: the peak's rise
//   over what the book's connection held before) and the process's peak.
// "Cold" is the first run on a connection just opened (run it alone for a
// fresh process: --benchmark_filter=Cold), "Warm" the steady one.
//
//   build-bench/bin/coretax_year_bench [--benchmark_filter=Cold ...]
//   BX_BENCH_DIR=/some/disk  the folder of the book and the files (the book kept and reused)
//   BX_BENCH_TINY=1          the tests' tiny run: 300 sales, each case once
#include "bench_books.h"
#include "bench_tiny.h"
#include "core/database.h"
#include "core/login_state.h"
#include "core/migrations.h"
#include "platform/format.h"
#include "tax/ppn_export.h"
#include "tax/ppn_export_coretax.h"
#include "tax/ppn_export_files.h"

#include <benchmark/benchmark.h>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <random>

using namespace bx;

namespace {

int salesCount() { return bench::tinyOr(100000, 300); }

const QDate kFirstDay(2025, 1, 1);
const QDate kLastDay(2025, 12, 31);
// The sales spread evenly over the year's days.
QDate saleDay(int i) { return kFirstDay.addDays(qint64(i) * 365 / salesCount()); }

void buildSales(Database& db) { bx::bench::buildVatSales(db, salesCount(), saleDay, 11); }

QString benchDir() { return qEnvironmentVariable("BX_BENCH_DIR", QDir::currentPath()); }

// The book, built when missing or of another size.
QString bookPath() {
    const QString path = QDir(benchDir()).filePath(QStringLiteral("coretax-year-%1.db").arg(salesCount()));
    if (QFile::exists(path)) {
        std::unique_ptr<Database> db = bx::bench::openKeptBook(path);
        if (db->scalar(QStringLiteral("SELECT count(*) FROM hpenjualan")).toInt() == salesCount() &&
            db->scalar(QStringLiteral("SELECT count(*) FROM ekspor_coretax_penjualan")).toInt() == 0 &&
            db->scalar(QStringLiteral("SELECT count(*) FROM ekspor_coretax_berjalan")).toInt() == 0)
            return path;
    }
    for (const QString& suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")})
        QFile::remove(path + suffix);
    std::unique_ptr<Database> db = Database::open(path, true);
    db->chooseJournalMode();
    migrate(*db);
    buildSales(*db);
    db->exec(QStringLiteral("ANALYZE"));
    db->exec(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
    return path;
}

// The marks an export wrote taken off again.
void undoMarks(Database& db) {
    db.begin();
    db.exec(QStringLiteral("DELETE FROM ekspor_coretax_penjualan"));
    db.exec(QStringLiteral("UPDATE hpenjualan SET diekspor = 0"));
    db.exec(QStringLiteral("DELETE FROM ekspor_coretax"));
    db.commit();
}

struct Steps {
    double list = 0, read = 0, marks = 0, write = 0;
};

// The whole year ticked and written as the screen does it.
size_t exportYear(Database& db, const QString& path, Steps& took) {
    QElapsedTimer t;
    t.start();
    const std::vector<PpnListRow> rows = listPpnSales(db, kFirstDay, kLastDay);
    std::vector<PpnListEntry> list;
    list.reserve(rows.size());
    for (const PpnListRow& r : rows) list.push_back({r.nomor, true, std::nullopt});
    took.list = double(t.restart()) / 1000.0;
    CoretaxExport out = buildCoretaxExport(db, std::move(list));
    took.read = double(t.restart()) / 1000.0;
    if (!coretaxExportedBefore(db, out).empty()) std::abort();
    took.marks = double(t.restart()) / 1000.0;
    CoretaxWriteOptions options;
    options.replaceConfirmed = true;
    writeCoretaxExport(db, out, path, options);
    took.write = double(t.restart()) / 1000.0;
    return out.invoices.size();
}

void exportYearCase(benchmark::State& state, bool warm) {
    std::unique_ptr<Database> db = Database::open(bookPath());
    db->chooseJournalMode();
    QTemporaryDir dir(QDir(benchDir()).filePath(QStringLiteral("bx-coretax-year-XXXXXX")));
    const QString path = dir.filePath(QStringLiteral("faktur_pajak_2025.xml"));
    Steps took;
    if (warm) {
        exportYear(*db, path, took);
        undoMarks(*db);
    }
    size_t invoices = 0;
    double rise = 0;
    {
        bench::PeakMemory peak(state);
        for (auto _ : state) {
            invoices = exportYear(*db, path, took);
            state.PauseTiming();
            undoMarks(*db);
            state.ResumeTiming();
        }
    }
    rise = state.counters["peak_rise_MB"];
    const double seconds = took.list + took.read + took.marks + took.write;
    state.counters["invoices"] = double(invoices);
    state.counters["list_s"] = took.list;
    state.counters["read_s"] = took.read;
    state.counters["marks_s"] = took.marks;
    state.counters["write_s"] = took.write;
    state.counters["ms_per_invoice"] = invoices ? seconds * 1000.0 / double(invoices) : 0;
    state.counters["KB_per_invoice"] = invoices ? rise * 1024.0 / double(invoices) : 0;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    loginState().userId = QStringLiteral("AD");
    bookPath();  // built first, so that no case's time holds its building
    for (const bool warm : {false, true}) {
        const std::string name = warm ? "Warm/ExportYear" : "Cold/ExportYear";
        benchmark::RegisterBenchmark(name.c_str(), [warm](benchmark::State& st) { exportYearCase(st, warm); })
            ->Unit(benchmark::kMillisecond)
            ->Iterations(1);
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
