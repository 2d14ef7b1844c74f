// A year's direct-sales listing (d1, layout juallr) of a shop: 60,000 lines
// in about 30,000 cash and credit sales of one to three lines, spread over
// 2026, taken in turn at two workstations numbering their own (so the lines
// do not come in the documents' order), on an SQLite file in write-ahead mode, its statistics never gathered
// (no ANALYZE, as in a shop's own file). Side by side in one run:
//   PlainQuery the listing's query stepped through SQLite's own calls, each
//              value read as it is stored (the floor for any report)
//   Query      the listing's rows read into the report's row set
//   Listing    the listing as the report button reads it (query and the
//              per-document marks of its footers)
//   Layout     the pages laid out from rows already read
//   EveryPage  from OK to every page laid out (Listing and Layout together)
//   EveryPageShown  from OK to every page made as the clerk has them: the
//              button "juall" clicked, then every page of its preview with its
//              items (the rest read and laid out, each page's items made
//              from the rows), as a print or a PDF takes them
//   FirstPage  from OK to the first page shown: the button "juall" clicked
//              on the report screen (Flaporan2) with the year typed, as the
//              clerk clicks it (its checks, the lines of the first documents
//              read, the preview window given them: page 1 laid out and
//              drawn; the rest of the rows is read in the window's next turn)
//   PageVsItsRows/n  from OK to page n shown (0: the last), the page asked
//              for at once (the rest read, laid out up to it), beside the
//              query of that page's rows (the listing's documents up to it;
//              for the last page the whole query) stepped through SQLite's
//              own calls: `rows_query_ms` and `ratio`
//   FirstPageCold  the same as FirstPage on the first press in a fresh
//              process (each repetition starts this program again, which
//              opens the file and the screen, clicks the button once, then
//              pages to the end and lays out every page); `peak_MB` is that
//              whole process's peak, `resident_MB` what it holds at the end. Just before each press, another fresh
//              process steps the plain query once (the file open, the clock started at the statement):
//              `plain_beside_ms` and the press's ratio to it, `ratio_beside`, taken side by side in time, since this
//              (virtual) machine's speed moves by half for seconds at a time
//   Profit     the sales with their cost and profit (d12, DataReport81) of
//              the same year, read and laid out whole
// Each case reports the pages made and its peak memory; 15 repetitions a case.
//
//   build-rel/bin/report_layout_bench --benchmark_enable_random_interleaving=true
//   (the cases' repetitions interleaved, so a busy moment hits them alike)
//   BX_BENCH_DIR=/some/disk  picks the folder for the database file (default:
//   the current folder; never a temporary folder that may be in memory).
//   report_layout_bench --add-year FILE  writes the same year into a copy of
//   a company file (the sample database), to try the listing in the program.
//   GLIBC_TUNABLES=glibc.malloc.hugetlb=1 in the environment measures the
//   benchmark and its fresh processes with their heap in huge pages.
//   BX_BENCH_LOAD=n  keeps n processors busy for the whole run (the cases
//   under load); BX_BENCH_LINES=n  writes n lines instead of 60,000.
#include "bench_books.h"
#include "bench_tiny.h"
#include "core/database.h"
#include "core/migrations.h"
#include "core/unit_of_work.h"
#include "platform/format.h"
#include "platform/heap.h"
#include "platform/report_pages.h"
#include "platform/ui/report_preview.h"
#include "reportdefs/sales_reports.h"
#include "reportdefs/ui/report_param_screens.h"
#include "reportdefs/ui/sales_report_actions.h"
#include "reports/report_query.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFontMetrics>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <cstdio>
#include <ctime>
#include <memory>

using namespace bx;

using bx::bench::tinyOr;

namespace {

// The lines of the year: 60,000 (60 in the tests' tiny run), or BX_BENCH_LINES.
int yearLines() {
    static const int n = [] {
        bool ok = false;
        const int set = qEnvironmentVariableIntValue("BX_BENCH_LINES", &ok);
        return ok && set > 0 ? set : tinyOr(60000, 60);
    }();
    return n;
}

reportdefs::SalesListingInput listingInput() {
    reportdefs::SalesListingInput in;
    in.period = {QDate(2026, 1, 1), QDate(2026, 12, 31), QStringLiteral("01/01/2026"), QStringLiteral("31/12/2026")};
    return in;
}

// The year's sales written into `db` (its schema migrated).
void writeSalesYear(Database& db) {
    {
        std::vector<QVariantList> heads;
        std::vector<QVariantList> lines;
        heads.reserve(size_t(yearLines()) / 2 + 1);
        lines.reserve(size_t(yearLines()));
        for (int s = 0; int(lines.size()) < yearLines(); ++s) {
            const QDate day = QDate(2026, 1, 1).addDays(qint64(lines.size()) * 365 / yearLines());
            // Two workstations taking sales in turn, each numbering its own:
            // the lines come in the order entered, not in the numbers' order,
            // so the listing orders its documents as a shop's file makes it.
            const QString nomor = QStringLiteral("ST%1%2%3")
                                      .arg(day.toString(QStringLiteral("MMyy")))
                                      .arg(s % 2 ? QStringLiteral("DW") : QStringLiteral("AD"))
                                      .arg(s / 2 + 1, 5, 10, QLatin1Char('0'));
            const int count = std::min(1 + (s * 5 + s / 7) % 3, yearLines() - int(lines.size()));
            double total = 0;
            for (int l = 0; l < count; ++l) {
                const int item = (s * 7 + l * 13) % 2000;
                const double qty = 1 + (s + l) % 12;
                const double price = 2500 + (item % 400) * 1250.0;
                total += qty * price;
                lines.push_back({nomor, QStringLiteral("BRG%1").arg(item, 5, 10, QLatin1Char('0')),
                                 QStringLiteral("Barang dagangan nomor %1").arg(item), qty, QStringLiteral("PCS"),
                                 price, qty * price});
            }
            const bool credit = s % 3 == 0;
            heads.push_back({nomor, isoDate(day), QStringLiteral("-"), QStringLiteral("Penjualan"),
                             QStringLiteral("P%1").arg(s % 500, 4, 10, QLatin1Char('0')),
                             QStringLiteral("Pelanggan nomor %1").arg(s % 500), total, 0.0, 0.0, total,
                             credit ? 0.0 : total, credit ? total : 0.0, QStringLiteral("jl"),
                             credit ? QStringLiteral("Kredit") : QStringLiteral("Tunai")});
        }
        UnitOfWork work(db);
        db.insertRows(QStringLiteral("hpenjualan"),
                      QStringLiteral("nomor, tanggal, no_ref, keterangan, kode_pelanggan, pelanggan, total, "
                                     "biaya_kirim, ppn, totals, uang_muka, piutang, tipe, cara_bayar"),
                      heads);
        db.insertRows(QStringLiteral("dpenjualan"), QStringLiteral("nomor, kode, nama, jumlah, satuan, harga, total"),
                      lines);
        work.commit();
    }
}

struct SalesBook {
    SalesBook()
        : dir(qEnvironmentVariable("BX_BENCH_DIR", QDir::currentPath()) + QStringLiteral("/bx-layout-bench-XXXXXX")) {
        db = Database::open(dir.filePath(QStringLiteral("sales.db")), true);
        migrate(*db);
        db->chooseJournalMode();
        writeSalesYear(*db);
    }

    reportdefs::SalesListingInput input() const { return listingInput(); }
    QString path() const { return dir.filePath(QStringLiteral("sales.db")); }

    QTemporaryDir dir;
    std::unique_ptr<Database> db;
};

SalesBook& book() {
    static SalesBook b;
    return b;
}

const char* const kListingSql =
    "SELECT h.nomor, h.tanggal, h.no_ref, h.keterangan, h.cara_bayar, h.total AS totalh, h.biaya_kirim, h.ppn, "
    "h.totals, h.uang_muka, h.piutang, h.pelanggan, d.kode, d.nama, d.jumlah, d.satuan, d.harga, "
    "d.total AS totald, h.tipe FROM dpenjualan d INNER JOIN hpenjualan h ON d.nomor = h.nomor WHERE "
    "h.tipe = 'jl' AND h.tanggal BETWEEN ? AND ? ORDER BY d.ID";

// The year's listing stepped once through SQLite's own calls, each value
// read as it is stored; the rows.
int stepPlainQuery(sqlite3_stmt* statement) {
    sqlite3_bind_text(statement, 1, "2026-01-01", -1, SQLITE_STATIC);
    sqlite3_bind_text(statement, 2, "2026-12-31", -1, SQLITE_STATIC);
    int rows = 0;
    size_t bytes = 0;
    const int columns = sqlite3_column_count(statement);
    while (sqlite3_step(statement) == SQLITE_ROW) {
        ++rows;
        for (int c = 0; c < columns; ++c) {
            if (sqlite3_column_type(statement, c) == SQLITE_TEXT)
                bytes += size_t(sqlite3_column_bytes(statement, c));
            else
                benchmark::DoNotOptimize(sqlite3_column_double(statement, c));
        }
    }
    sqlite3_reset(statement);
    benchmark::DoNotOptimize(bytes);
    return rows;
}

sqlite3* openPlain(const QString& path) {
    sqlite3* handle = nullptr;
    sqlite3_open_v2(path.toUtf8().constData(), &handle, SQLITE_OPEN_READONLY, nullptr);
    return handle;
}

void BM_PlainQuery(benchmark::State& state) {
    SalesBook& b = book();
    sqlite3* handle = openPlain(b.path());
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(handle, kListingSql, -1, &statement, nullptr);
    bench::PeakMemory peak(state);
    int rows = 0;
    for (auto _ : state) rows = stepPlainQuery(statement);
    sqlite3_finalize(statement);
    sqlite3_close(handle);
    state.counters["rows"] = rows;
}

void BM_Query(benchmark::State& state) {
    SalesBook& b = book();
    const QString sql = QString::fromLatin1(kListingSql);
    bench::PeakMemory peak(state);
    int rows = 0;
    for (auto _ : state) {
        report::RowSet set =
            reports::queryRows(*b.db, sql, {QStringLiteral("2026-01-01"), QStringLiteral("2026-12-31")});
        rows = set.size();
        benchmark::DoNotOptimize(set);
    }
    state.counters["rows"] = rows;
}

void BM_Listing(benchmark::State& state) {
    SalesBook& b = book();
    bench::PeakMemory peak(state);
    int rows = 0;
    for (auto _ : state) {
        reportdefs::SalesPrint print = reportdefs::salesListing(*b.db, reportdefs::SalesListing::Direct, b.input());
        rows = print.rows.size();
        benchmark::DoNotOptimize(print);
    }
    state.counters["rows"] = rows;
}

void BM_Layout(benchmark::State& state) {
    SalesBook& b = book();
    const reportdefs::SalesPrint print = reportdefs::salesListing(*b.db, reportdefs::SalesListing::Direct, b.input());
    bench::PeakMemory peak(state);
    int pages = 0;
    for (auto _ : state) {
        state.PauseTiming();
        report::RowSet rows = print.rows.copy();
        state.ResumeTiming();
        report::PageModel model = report::paginate(print.layout, std::move(rows));
        pages = model.pageCount();
        benchmark::DoNotOptimize(model);
    }
    state.counters["pages"] = pages;
}

void BM_EveryPage(benchmark::State& state) {
    SalesBook& b = book();
    bench::PeakMemory peak(state);
    int pages = 0;
    for (auto _ : state) {
        reportdefs::SalesPrint print = reportdefs::salesListing(*b.db, reportdefs::SalesListing::Direct, b.input());
        report::PageModel model = report::paginate(print.layout, std::move(print.rows));
        pages = model.pageCount();
        benchmark::DoNotOptimize(model);
    }
    state.counters["pages"] = pages;
}

// The report screen as the clerk has it before pressing its button: the
// direct-sales listing chosen (its button "juall" shown) and the year typed.
std::unique_ptr<Flaporan2> listingScreen(Database& db) {
    static bool registered = false;
    if (!registered) registerSalesReportActions(db);
    registered = true;
    auto screen = std::make_unique<Flaporan2>(db);
    screen->resetToDesign();
    screen->showReportButton(QStringLiteral("juall"));
    screen->setDateOf(QStringLiteral("Text1"), QDate(2026, 1, 1));
    screen->setDateOf(QStringLiteral("Text2"), QDate(2026, 12, 31));
    return screen;
}

// OK to the first page shown: the screen's button clicked (its checks, the
// listing read, its preview window shown with the rows handed over: the first
// page laid out and drawn, the rest waiting for the window's turns, which
// never come here).
report::ReportPreview* pressListingButton(Flaporan2& screen) {
    screen.reportButton(QStringLiteral("juall"))->click();
    return report::ReportPreview::find(QStringLiteral("juallr"));
}

void BM_FirstPage(benchmark::State& state) {
    SalesBook& b = book();
    const std::unique_ptr<Flaporan2> screen = listingScreen(*b.db);
    bench::PeakMemory peak(state);
    for (auto _ : state) {
        report::ReportPreview* preview = pressListingButton(*screen);
        if (!preview) {
            state.SkipWithError("the button showed no preview");
            break;
        }
        state.PauseTiming();
        delete preview;
        state.ResumeTiming();
    }
}

// The documents printed on the pages up to `page` (0 first) of the whole
// listing: each starts with its heading "No. Trans.".
int documentsThrough(const report::PageModel& model, int page) {
    int documents = 0;
    for (int p = 0; p <= page && p < model.pageCount(); ++p)
        for (const report::PageItem& item : model.pages[size_t(p)].items)
            documents += item.text.startsWith(QLatin1String("No. Trans.")) ? 1 : 0;
    return documents;
}

// The listing's query limited to its first `documents` documents by
// number (the rows of the pages that print them), stepped through SQLite's
// own calls; all of it for 0.
QString pageRowsSql(int documents) {
    if (documents <= 0) return QString::fromLatin1(kListingSql);
    return QStringLiteral(
               "SELECT h.nomor, h.tanggal, h.no_ref, h.keterangan, h.cara_bayar, h.total AS totalh, h.biaya_kirim, "
               "h.ppn, h.totals, h.uang_muka, h.piutang, h.pelanggan, d.kode, d.nama, d.jumlah, d.satuan, d.harga, "
               "d.total AS totald, h.tipe FROM dpenjualan d INNER JOIN hpenjualan h ON d.nomor = h.nomor WHERE "
               "h.nomor IN (SELECT h.nomor FROM hpenjualan h WHERE h.tipe = 'jl' AND h.tanggal BETWEEN ? AND ? "
               "ORDER BY h.nomor LIMIT %1) ORDER BY d.ID")
        .arg(documents);
}

// Page `state.range(0)` of the listing (1 the first, 0 the last) from OK,
// as the clerk turns to it (the button clicked, then the page asked for:
// the rest read and laid out up to it), beside its own rows' query stepped
// through SQLite's own calls just after it (`rows_query_ms`, the ratio of
// the two `ratio`). A page the listing does not reach is its last.
void BM_PageVsItsRows(benchmark::State& state) {
    SalesBook& b = book();
    const std::unique_ptr<Flaporan2> screen = listingScreen(*b.db);
    int page = 0;
    int documents = 0;
    {
        reportdefs::SalesPrint print = reportdefs::salesListing(*b.db, reportdefs::SalesListing::Direct, b.input());
        const report::PageModel whole = report::paginate(print.layout, std::move(print.rows));
        page = state.range(0) <= 0 ? whole.pageCount() - 1 : std::min(int(state.range(0)), whole.pageCount()) - 1;
        documents = page == whole.pageCount() - 1 ? 0 : documentsThrough(whole, page);
    }
    sqlite3* handle = openPlain(b.path());
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(handle, pageRowsSql(documents).toUtf8().constData(), -1, &statement, nullptr);
    double queryMs = 0;
    double pageMs = 0;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        report::ReportPreview* preview = pressListingButton(*screen);
        if (!preview) {
            state.SkipWithError("the button showed no preview");
            break;
        }
        if (page > 0) preview->goToPage(page);
        pageMs = double(clock.nsecsElapsed()) / 1e6;
        state.SetIterationTime(pageMs / 1000.0);
        if (preview->currentPage() != page) {
            state.SkipWithError("the page asked for is not shown");
            break;
        }
        delete preview;
        clock.restart();
        stepPlainQuery(statement);
        queryMs = double(clock.nsecsElapsed()) / 1e6;
    }
    sqlite3_finalize(statement);
    sqlite3_close(handle);
    state.counters["page"] = page + 1;
    state.counters["documents"] = documents;
    state.counters["rows_query_ms"] = queryMs;
    state.counters["ratio"] = queryMs > 0 ? pageMs / queryMs : 0;
}

// OK to every page made as the clerk has them: the button clicked, then
// every page of its preview with its items (the rest read, laid out and each
// page's items made from the rows, as a print or a PDF takes them).
void BM_EveryPageShown(benchmark::State& state) {
    SalesBook& b = book();
    const std::unique_ptr<Flaporan2> screen = listingScreen(*b.db);
    bench::PeakMemory peak(state);
    int pages = 0;
    for (auto _ : state) {
        report::ReportPreview* preview = pressListingButton(*screen);
        if (!preview) {
            state.SkipWithError("the button showed no preview");
            break;
        }
        const report::PageModel& every = preview->model();
        pages = every.pageCount();
        benchmark::DoNotOptimize(every);
        state.PauseTiming();
        delete preview;
        state.ResumeTiming();
    }
    state.counters["pages"] = pages;
}

// The first press in a fresh process: this program started again with
// --fresh-run on the book's file; it answers the first page's time (wall and
// processor), its own peak memory with every page laid out and the pages.
void BM_FirstPageCold(benchmark::State& state) {
    SalesBook& b = book();
    double peakMb = 0;
    double residentMb = 0;
    double cpuMs = 0;
    double plainMs = 0;
    double ratio = 0;
    int pages = 0;
    for (auto _ : state) {
        QProcess plain;
        plain.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--fresh-plain"), b.path()});
        if (!plain.waitForFinished(600000) || plain.exitCode() != 0) {
            state.SkipWithError("the fresh plain query failed");
            break;
        }
        plainMs = QString::fromLatin1(plain.readAllStandardOutput()).trimmed().toDouble();
        QProcess run;
        run.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--fresh-run"), b.path()});
        if (!run.waitForFinished(600000) || run.exitCode() != 0) {
            state.SkipWithError("the fresh process failed");
            break;
        }
        const QStringList out = QString::fromLatin1(run.readAllStandardOutput()).simplified().split(QLatin1Char(' '));
        if (out.size() != 5) {
            state.SkipWithError("the fresh process answered nothing");
            break;
        }
        state.SetIterationTime(out[0].toDouble() / 1000.0);
        ratio = plainMs > 0 ? out[0].toDouble() / plainMs : 0;
        cpuMs = out[1].toDouble();
        peakMb = out[2].toDouble();
        pages = out[3].toInt();
        residentMb = out[4].toDouble();
    }
    state.counters["first_page_cpu_ms"] = cpuMs;
    state.counters["plain_beside_ms"] = plainMs;
    state.counters["ratio_beside"] = ratio;
    state.counters["peak_MB"] = peakMb;
    state.counters["resident_MB"] = residentMb;
    state.counters["pages"] = pages;
}

// The processor time this process has taken (a busy machine stretches the
// wall time, not this).
double cpuMsNow() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1000.0 + double(t.tv_nsec) / 1e6;
}

// What BM_FirstPageCold's fresh process runs: the file opened as the program
// opens it, the first page from OK as the preview shows it, then every page.
int freshRun(const QString& path) {
    std::unique_ptr<Database> db = Database::open(path);
    // The main window has drawn its own texts, and the screen is open with
    // the year typed, before its button is pressed.
    benchmark::DoNotOptimize(QFontMetrics(QApplication::font()).horizontalAdvance(QStringLiteral("Brantolex")));
    const std::unique_ptr<Flaporan2> screen = listingScreen(*db);
    QElapsedTimer clock;
    const double cpuBefore = cpuMsNow();
    clock.start();
    report::ReportPreview* preview = pressListingButton(*screen);
    const double firstMs = double(clock.nsecsElapsed()) / 1e6;
    const double cpuMs = cpuMsNow() - cpuBefore;
    if (!preview) return 1;
    // Paged to its end as the clerk does it (the rest read, every page laid
    // out, the last shown).
    preview->goToLastPage();
    const int pages = preview->pageCount();
    std::printf("%.3f %.3f %.1f %d %.1f\n", firstMs, cpuMs, bench::procStatusMb("VmHWM"), pages,
                bench::procStatusMb("VmRSS"));
    return 0;
}

// What BM_FirstPageCold runs just before each press: the plain query in a
// fresh process, the file open and its schema read before the clock starts
// (as the program has it open before the press).
int freshPlain(const QString& path) {
    sqlite3* handle = openPlain(path);
    sqlite3_exec(handle, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
    QElapsedTimer clock;
    clock.start();
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(handle, kListingSql, -1, &statement, nullptr);
    const int rows = stepPlainQuery(statement);
    const double ms = double(clock.nsecsElapsed()) / 1e6;
    sqlite3_finalize(statement);
    sqlite3_close(handle);
    if (rows != yearLines()) return 1;
    std::printf("%.3f\n", ms);
    return 0;
}

void BM_Profit(benchmark::State& state) {
    SalesBook& b = book();
    bench::PeakMemory peak(state);
    int pages = 0;
    for (auto _ : state) {
        reportdefs::SalesPrint print = reportdefs::salesWithCost(*b.db, b.input().period, true);
        report::PageModel model = report::paginate(print.layout, std::move(print.rows));
        pages = model.pageCount();
        benchmark::DoNotOptimize(model);
    }
    state.counters["pages"] = pages;
}

BENCHMARK(BM_PlainQuery)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(tinyOr(15, 1));
BENCHMARK(BM_Query)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(tinyOr(15, 1));
BENCHMARK(BM_Listing)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(tinyOr(15, 1));
BENCHMARK(BM_Layout)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(tinyOr(15, 1));
BENCHMARK(BM_EveryPage)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(tinyOr(15, 1));
BENCHMARK(BM_FirstPage)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(tinyOr(15, 1));
BENCHMARK(BM_EveryPageShown)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(tinyOr(15, 1));
BENCHMARK(BM_PageVsItsRows)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(tinyOr(15, 1))
    ->Arg(1)
    ->Arg(2)
    ->Arg(100)
    ->Arg(0);
BENCHMARK(BM_FirstPageCold)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1)->Repetitions(tinyOr(15, 1));
BENCHMARK(BM_Profit)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(tinyOr(15, 1));

}  // namespace

// BX_BENCH_LOAD=n: n processes that keep a processor each busy for the
// whole run (started by their ids and ended with it).
class Load {
public:
    Load() {
        bool ok = false;
        const int n = qEnvironmentVariableIntValue("BX_BENCH_LOAD", &ok);
        for (int i = 0; ok && i < n; ++i) {
            auto* spin = new QProcess;
            spin->start(QCoreApplication::applicationFilePath(), {QStringLiteral("--spin")});
            m_spinners.push_back(spin);
        }
    }
    ~Load() {
        for (QProcess* spin : m_spinners) {
            spin->kill();
            spin->waitForFinished(5000);
            delete spin;
        }
    }
    Load(const Load&) = delete;
    Load& operator=(const Load&) = delete;

private:
    std::vector<QProcess*> m_spinners;
};

int main(int argc, char** argv) {
    // The heap as the program sets it at its start.
    keepHeapBetweenReports();
    if (argc == 2 && qstrcmp(argv[1], "--spin") == 0) {
        volatile unsigned long spin = 0;
        for (;;) spin = spin + 1;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc == 3 && qstrcmp(argv[1], "--fresh-run") == 0) return freshRun(QString::fromLocal8Bit(argv[2]));
    if (argc == 3 && qstrcmp(argv[1], "--fresh-plain") == 0) return freshPlain(QString::fromLocal8Bit(argv[2]));
    if (argc == 3 && qstrcmp(argv[1], "--add-year") == 0) {
        // The year's sales added to a company file (a copy of the sample
        // database), to page through the listing in the program itself.
        std::unique_ptr<Database> db = Database::open(QString::fromLocal8Bit(argv[2]));
        writeSalesYear(*db);
        return 0;
    }
    benchmark::Initialize(&argc, argv);
    const Load load;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
