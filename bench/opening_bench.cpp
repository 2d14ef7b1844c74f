// "Saldo Awal" at a shop's real size. A general store's books: the default
// chart, 25,000 items in ten kinds ("Sembako", "Minuman", ...), 300 customers
// and 100 suppliers. An opening holds, of its lines, four in five stock
// lines (an item at the warehouse, every third one at the shop window too),
// one in seven a customer's invoice and the rest suppliers' invoices and a
// few other accounts (cash, the bank, equipment).
//
// - Fill: the screen fills its four grids with N lines, from a filled
//   template ("Isi dari File", the workbook written as the template is) or
//   from the stored opening as the screen shows it when opened. "Cold" is
//   the first fill in the process (run each cold case alone to see it in a
//   fresh process: --benchmark_filter=Cold/10000), "Warm" the steady one.
// - Save: the opening of N lines saved over an opening of the same size
//   (the stored one replaced), 10,000, 20,000 and 40,000 lines: the time
//   per line stays the same (the fitted complexity is O(N)).
//
//   build-bench/bin/opening_bench [--benchmark_filter=...]
//   BX_BENCH_DIR=/some/disk  picks the folder for the database file.
#include "bench_ledger.h"
#include "bench_tiny.h"
#include "core/login.h"
#include "core/login_state.h"
#include "core/new_database.h"
#include "core/unit_of_work.h"
#include "opening/opening_balance.h"
#include "opening/opening_file.h"
#include "opening/ui/saldo_awal.h"
#include "platform/format.h"
#include "platform/messages.h"
#include "platform/xlsx_export.h"

#include <benchmark/benchmark.h>
#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

using namespace bx;

using bx::bench::tinyOr;

namespace {

const int kItems = tinyOr(25000, 50);
const int kCustomers = tinyOr(300, 5);
const int kSuppliers = tinyOr(100, 5);
const QDate kOpeningDay(2026, 2, 28);
const char* const kKinds[] = {"Sembako",    "Minuman",    "Makanan Ringan", "Sabun dan Deterjen", "Perlengkapan Mandi",
                              "Obat Bebas", "Alat Tulis", "Rokok",          "Bumbu Dapur",        "Perabot"};

QString itemCode(int i) { return QStringLiteral("BRG%1").arg(i, 5, 10, QLatin1Char('0')); }
QString customerCode(int i) { return QStringLiteral("P%1").arg(i, 4, 10, QLatin1Char('0')); }
QString supplierCode(int i) { return QStringLiteral("S%1").arg(i, 4, 10, QLatin1Char('0')); }

// The shop's books: the company made as a new database makes it, its first
// user signed in, the items and parties written in one go.
struct ShopBooks {
    ShopBooks() : dir(bench::benchFolderTemplate()) {
        db = Database::open(dir.filePath(QStringLiteral("opening.db")), true);
        db->chooseJournalMode();
        NewUser first;
        first.name = QStringLiteral("Pemilik");
        first.id = QStringLiteral("PM");
        first.password = first.repeat = QStringLiteral("toko2026");
        if (makeCompanyHere(*db, kDefaultBusinessType, first) != NewUserOutcome::Ok) std::abort();
        const LoginAttempt attempt = checkLogin(*db, QStringLiteral("Pemilik"), QStringLiteral("toko2026"));
        startSession(*db, attempt, QStringLiteral("Pemilik"));
        UnitOfWork work(*db);
        std::vector<QVariantList> items;
        for (int i = 0; i < kItems; ++i)
            items.push_back({itemCode(i), QStringLiteral("%1 no. %2").arg(QLatin1String(kKinds[i % 10])).arg(i),
                             QStringLiteral("PCS"), 1500.0 + (i % 400) * 250.0, QStringLiteral("01.1301"),
                             QLatin1String(kKinds[i % 10]), QStringLiteral("04.1101"), QStringLiteral("05.1101"),
                             QStringLiteral("Aktif")});
        db->insertRows(QStringLiteral("barang"),
                       QStringLiteral("kode, nama, nunit, harga_beli, perkiraan_barang, deskripsi_barang, "
                                      "perkiraan_pendapatan, perkiraan_hpp, Status"),
                       items);
        std::vector<QVariantList> customers, suppliers;
        for (int i = 0; i < kCustomers; ++i)
            customers.push_back({customerCode(i), QStringLiteral("Warung %1").arg(i), QStringLiteral("01.1201"),
                                 QStringLiteral("Piutang Dagang"), QStringLiteral("a")});
        for (int i = 0; i < kSuppliers; ++i)
            suppliers.push_back({supplierCode(i), QStringLiteral("CV Pemasok %1").arg(i), QStringLiteral("02.1101"),
                                 QStringLiteral("Hutang Dagang"), QStringLiteral("a")});
        db->insertRows(QStringLiteral("pelanggan"), QStringLiteral("kode, nama, perkiraan, deskripsi, status2"),
                       customers);
        db->insertRows(QStringLiteral("pemasok"), QStringLiteral("kode, nama, perkiraan, deskripsi, status2"),
                       suppliers);
        work.commit();
        db->exec(QStringLiteral("ANALYZE"));
    }
    QTemporaryDir dir;
    std::unique_ptr<Database> db;
};

Database& books() {
    static ShopBooks shop;
    return *shop.db;
}

// An opening of `lines` lines shaped as the header says.
OpeningBalance openingOf(int lines) {
    OpeningBalance o;
    o.tanggal = kOpeningDay;
    o.perkiraanModal = QStringLiteral("03.1101");
    const int stock = lines * 4 / 5;
    const int receivables = lines / 7;
    const int accounts = 3;
    const int payables = lines - stock - receivables - accounts;
    for (int i = 0, item = 0; static_cast<int>(o.stock.size()) < stock; ++i, ++item) {
        const double cost = 1500.0 + (item % 400) * 250.0;
        o.stock.push_back({itemCode(item), OpeningPlace::Warehouse, double(12 + item % 90), cost});
        if (item % 3 == 0 && static_cast<int>(o.stock.size()) < stock)
            o.stock.push_back({itemCode(item), OpeningPlace::ShopWindow, double(1 + item % 6), cost});
    }
    for (int i = 0; i < receivables; ++i)
        o.receivables.push_back({customerCode(i % kCustomers),
                                 QStringLiteral("NJ-%1").arg(i, 6, 10, QLatin1Char('0')),
                                 kOpeningDay.addDays(-(i % 60)),
                                 kOpeningDay.addDays(30 - (i % 60)),
                                 50000.0 + (i % 37) * 12500.0,
                                 {}});
    for (int i = 0; i < payables; ++i)
        o.payables.push_back({supplierCode(i % kSuppliers),
                              QStringLiteral("FB-%1").arg(i, 6, 10, QLatin1Char('0')),
                              kOpeningDay.addDays(-(i % 45)),
                              kOpeningDay.addDays(45 - (i % 45)),
                              250000.0 + (i % 29) * 50000.0,
                              {}});
    o.accounts = {{QStringLiteral("01.1101"), 12500000, 0},
                  {QStringLiteral("01.1104"), 85000000, 0},
                  {QStringLiteral("01.2101"), 45000000, 0}};
    return o;
}

// The filled template of an opening, as the shop writes it back.
QString filledTemplate(const QTemporaryDir& dir, int lines) {
    const QString path = dir.filePath(QStringLiteral("saldo-awal-%1.xlsx").arg(lines));
    if (QFile::exists(path)) return path;
    const OpeningBalance o = openingOf(lines);
    const auto sheet = [](const QString& name, std::vector<SheetColumn> columns) {
        SheetExport s;
        s.sheetName = name;
        s.title = QStringLiteral("Saldo Awal - %1").arg(name);
        s.columns = std::move(columns);
        s.headingRow = 1;
        s.autoFormat = true;
        return s;
    };
    SheetExport stock = sheet(opening_sheet::Stock, {{QStringLiteral("Kode"), CellType::Text, 14},
                                                     {QStringLiteral("Nama Barang"), CellType::Text, 34},
                                                     {QStringLiteral("Tempat"), CellType::Text, 10},
                                                     {QStringLiteral("Jumlah"), CellType::Standard, 14},
                                                     {QStringLiteral("Harga Pokok"), CellType::Standard, 18}});
    for (const OpeningStockLine& s : o.stock)
        stock.rows.push_back(
            {s.kode, QString(),
             s.place == OpeningPlace::ShopWindow ? QStringLiteral("Etalase") : QStringLiteral("Gudang"), s.jumlah,
             s.harga});
    const auto invoices = [&](const QString& name, const QString& party, const std::vector<OpeningInvoice>& from) {
        SheetExport s = sheet(name, {{QStringLiteral("Kode ") + party, CellType::Text, 14},
                                     {QStringLiteral("Nama"), CellType::Text, 30},
                                     {QStringLiteral("No. Faktur"), CellType::Text, 16},
                                     {QStringLiteral("Tanggal"), CellType::Text, 12},
                                     {QStringLiteral("Jatuh Tempo"), CellType::Text, 12},
                                     {QStringLiteral("Jumlah"), CellType::Standard, 18}});
        for (const OpeningInvoice& i : from)
            s.rows.push_back({i.kode, QString(), i.noFaktur, showDate(i.tanggal), showDate(i.jatuhTempo), i.jumlah});
        return s;
    };
    SheetExport accounts = sheet(opening_sheet::Accounts, {{QStringLiteral("No. Perkiraan"), CellType::Text, 14},
                                                           {QStringLiteral("Nama Perkiraan"), CellType::Text, 34},
                                                           {QStringLiteral("Debet"), CellType::Standard, 18},
                                                           {QStringLiteral("Kredit"), CellType::Standard, 18}});
    for (const OpeningAccountLine& a : o.accounts) accounts.rows.push_back({a.perkiraan, QString(), a.debet, a.kredit});
    writeXlsx(path, std::vector<SheetExport>{
                        stock, invoices(opening_sheet::Receivables, QStringLiteral("Pelanggan"), o.receivables),
                        invoices(opening_sheet::Payables, QStringLiteral("Pemasok"), o.payables), accounts});
    return path;
}

QTemporaryDir& files() {
    static QTemporaryDir dir(bench::benchFolderTemplate());
    return dir;
}

int filledLines(const SaldoAwal& s) {
    return s.stockGrid()->count() + s.receivableGrid()->count() + s.payableGrid()->count() + s.accountGrid()->count();
}

// The screen open, then its grids filled from the file: the fill timed.
void fillFromFile(benchmark::State& state) {
    const int lines = static_cast<int>(state.range(0));
    const QString path = filledTemplate(files(), lines);
    MessageRecorder messages(Answer::Yes);
    for (auto _ : state) {
        state.PauseTiming();
        auto screen = std::make_unique<SaldoAwal>(books());
        screen->resize(1300, 640);
        screen->show();
        QApplication::processEvents();
        state.ResumeTiming();
        const bool filled = screen->fillFromFile(path);
        QApplication::processEvents();  // the screen painted with its lines
        state.PauseTiming();
        if (!filled) {
            state.SkipWithError(messages.lastText().left(300).toStdString().c_str());
            break;
        }
        state.counters["lines"] = filledLines(*screen);
        screen.reset();
        state.ResumeTiming();
    }
}

// Saves `o` over the opening stored before, as a screen that loaded it does.
SavedOpening saveOver(OpeningBalance o) {
    static qint64 stored = 0;
    o.loadedId = stored;
    const SavedOpening saved = saveOpeningBalance(books(), o);
    stored = saved.id;
    return saved;
}

// The stored opening of `lines` lines: the screen opened, which shows it.
void reopen(benchmark::State& state) {
    const int lines = static_cast<int>(state.range(0));
    static int stored = 0;
    if (stored != lines) {
        saveOver(openingOf(lines));
        stored = lines;
    }
    MessageRecorder messages(Answer::Yes);
    for (auto _ : state) {
        auto screen = std::make_unique<SaldoAwal>(books());
        screen->resize(1300, 640);
        screen->show();
        QApplication::processEvents();
        state.PauseTiming();
        state.counters["lines"] = filledLines(*screen);
        screen.reset();
        state.ResumeTiming();
    }
}

void BM_FillFromFileCold(benchmark::State& state) { fillFromFile(state); }
void BM_FillFromFileWarm(benchmark::State& state) { fillFromFile(state); }
void BM_ReopenCold(benchmark::State& state) { reopen(state); }
void BM_ReopenWarm(benchmark::State& state) { reopen(state); }

// Each cold case, one fill, before its warm ones; the file is taken while
// no opening is stored (the reopening cases store theirs).
BENCHMARK(BM_FillFromFileCold)
    ->Arg(tinyOr(1000, 10))
    ->Arg(tinyOr(10000, 20))
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FillFromFileWarm)
    ->Arg(tinyOr(1000, 10))
    ->Arg(tinyOr(10000, 20))
    ->Iterations(tinyOr<benchmark::IterationCount>(5, 1))
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReopenCold)->Arg(tinyOr(1000, 10))->Arg(tinyOr(10000, 20))->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReopenWarm)
    ->Arg(tinyOr(1000, 10))
    ->Arg(tinyOr(10000, 20))
    ->Iterations(tinyOr<benchmark::IterationCount>(5, 1))
    ->Unit(benchmark::kMillisecond);

// The save over a stored opening of the same size.
void BM_Save(benchmark::State& state) {
    const int lines = static_cast<int>(state.range(0));
    const OpeningBalance o = openingOf(lines);
    saveOver(o);
    for (auto _ : state) benchmark::DoNotOptimize(saveOver(o).capital);
    state.SetComplexityN(lines);
    state.counters["lines/s"] = benchmark::Counter(double(lines), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_Save)
    ->Arg(tinyOr(10000, 10))
    ->Arg(tinyOr(20000, 20))
    ->Arg(tinyOr(40000, 40))
    ->Iterations(tinyOr<benchmark::IterationCount>(3, 1))
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
