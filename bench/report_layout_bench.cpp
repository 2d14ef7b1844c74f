// A year's direct-sales listing (d1, layout juallr) of 60,000 lines: 15,000
// cash and credit sales of four lines each, spread over 2026, on an SQLite
// file in write-ahead mode. Side by side in one run:
//   PlainQuery the listing's query stepped through SQLite's own calls, each
//              value read as it is stored (the floor for any report)
//   Query      the listing's rows read into the report's row set
//   Listing    the listing as the report button reads it (query and the
//              per-document marks of its footers)
//   Layout     the pages laid out from rows already read
//   FirstPage  from OK to the first page drawn as the preview shows it:
//              read, ordered into its groups, page 1 laid out and painted
//              (the preview lays out the rest while it shows the first)
//   Profit     the sales with their cost and profit (d12, DataReport81) of
//              the same year, read and laid out whole
// Each case reports the pages made and its peak memory.
//
//   build-rel/bin/report_layout_bench --benchmark_enable_random_interleaving=true
//   (the cases' repetitions interleaved, so a busy moment hits them alike)
//   BX_BENCH_DIR=/some/disk  picks the folder for the database file (default:
//   the current folder; never a temporary folder that may be in memory).
#include "bench_books.h"
#include "core/database.h"
#include "core/migrations.h"
#include "core/unit_of_work.h"
#include "platform/format.h"
#include "platform/report_pages.h"
#include "platform/ui/report_render.h"
#include "reportdefs/sales_reports.h"
#include "reports/report_query.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <memory>

using namespace bx;

namespace {

constexpr int kSales = 15000;
constexpr int kLinesPerSale = 4;
// The preview draws a page at about 96 dots per inch at 100 %.
constexpr double kPreviewDotsPerMm = 96.0 / 25.4;

struct SalesBook {
    SalesBook()
        : dir(qEnvironmentVariable("BX_BENCH_DIR", QDir::currentPath()) + QStringLiteral("/bx-layout-bench-XXXXXX")) {
        db = Database::open(dir.filePath(QStringLiteral("sales.db")), true);
        migrate(*db);
        db->chooseJournalMode();
        std::vector<QVariantList> heads;
        std::vector<QVariantList> lines;
        heads.reserve(kSales);
        lines.reserve(size_t(kSales) * kLinesPerSale);
        for (int s = 0; s < kSales; ++s) {
            const QDate day = QDate(2026, 1, 1).addDays(s * 365 / kSales);
            const QString nomor = QStringLiteral("ST%1AD%2")
                                      .arg(day.toString(QStringLiteral("MMyy")))
                                      .arg(s + 1, 5, 10, QLatin1Char('0'));
            double total = 0;
            for (int l = 0; l < kLinesPerSale; ++l) {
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
        UnitOfWork work(*db);
        db->insertRows(QStringLiteral("hpenjualan"),
                       QStringLiteral("nomor, tanggal, no_ref, keterangan, kode_pelanggan, pelanggan, total, "
                                      "biaya_kirim, ppn, totals, uang_muka, piutang, tipe, cara_bayar"),
                       heads);
        db->insertRows(QStringLiteral("dpenjualan"), QStringLiteral("nomor, kode, nama, jumlah, satuan, harga, total"),
                       lines);
        work.commit();
        db->exec(QStringLiteral("ANALYZE"));
    }

    reportdefs::SalesListingInput input() const {
        reportdefs::SalesListingInput in;
        in.period = {QDate(2026, 1, 1), QDate(2026, 12, 31), QStringLiteral("01/01/2026"),
                     QStringLiteral("31/12/2026")};
        return in;
    }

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

void BM_PlainQuery(benchmark::State& state) {
    SalesBook& b = book();
    sqlite3* handle = nullptr;
    sqlite3_open_v2(b.dir.filePath(QStringLiteral("sales.db")).toUtf8().constData(), &handle, SQLITE_OPEN_READONLY,
                    nullptr);
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(handle, kListingSql, -1, &statement, nullptr);
    bench::PeakMemory peak(state);
    int rows = 0;
    for (auto _ : state) {
        sqlite3_bind_text(statement, 1, "2026-01-01", -1, SQLITE_STATIC);
        sqlite3_bind_text(statement, 2, "2026-12-31", -1, SQLITE_STATIC);
        rows = 0;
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
    }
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
        report::PageModel model = report::paginate(print.layout, print.rows);
        pages = model.pageCount();
        benchmark::DoNotOptimize(model);
    }
    state.counters["pages"] = pages;
}

void BM_FirstPage(benchmark::State& state) {
    SalesBook& b = book();
    bench::PeakMemory peak(state);
    int pages = 0;
    for (auto _ : state) {
        reportdefs::SalesPrint print = reportdefs::salesListing(*b.db, reportdefs::SalesListing::Direct, b.input());
        report::PageStream stream(print.layout, std::move(print.rows));
        stream.layOutTo(1);
        QImage first = report::pageImage(stream.model(), 0, kPreviewDotsPerMm);
        pages = stream.completePages();
        benchmark::DoNotOptimize(first);
    }
    state.counters["pages"] = pages;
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

BENCHMARK(BM_PlainQuery)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5);
BENCHMARK(BM_Query)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5);
BENCHMARK(BM_Listing)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5);
BENCHMARK(BM_Layout)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5);
BENCHMARK(BM_FirstPage)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5);
BENCHMARK(BM_Profit)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
