// "Import Data Master" on a shop's whole item list: 10,000 items read from
// the workbook, checked and saved in one transaction. Cold: the first import
// of the run, on a connection opened for it (nothing prepared, nothing read
// yet); warm: the same import again on a connection that has done it before
// (the items removed between runs, outside the time). The counters give the
// three steps apart: read (the workbook), check (every row), save. book:0
// imports into an empty company a file in code order naming one inventory
// account; book:1 into a shop's book of 30,000 items a file whose codes fall
// among the book's in no order, naming three inventory accounts in turn (the
// save then goes into every index of the items all over, not at its end).
// The same on a PostgreSQL server (BX_BENCH_PG): each cold import into a
// schema of its own, migrated for it.
//
//   build-rel/bin/master_import_bench [--benchmark_filter=...]
//   BX_BENCH_DIR=/some/disk  picks the folder for the files (default: the
//   current folder; never a temporary folder that may be in memory).
//   BX_BENCH_PG=postgresql://...  runs the cases on PostgreSQL as well.
#include "bench_tiny.h"
#include "core/database.h"
#include "core/migrations.h"
#include "masterdata/master_import.h"
#include "platform/xlsx_export.h"
#include "platform/xlsx_import.h"

#include <benchmark/benchmark.h>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QUuid>
#include <memory>

using namespace bx;

using bx::bench::benchPostgres;
using bx::bench::tinyOr;

namespace {

const int kItems = tinyOr(10000, 20);
// The items a shop's book already holds in the cases on a book.
const int kBookItems = tinyOr(30000, 40);

// The item codes of a shop whose list grew over the years: code n of the
// shop (from 0) is one of a spread of numbers, so that neither the book's
// codes nor a file's follow one another; the first kBookItems are the
// book's, the file's come after them.
QString shopCode(int n) {
    constexpr int kSpread = 100003;  // a prime above every code's number
    return QStringLiteral("B%1").arg((qint64(n) * 7919) % kSpread, 6, 10, QLatin1Char('0'));
}

enum Shape { Ordered, ShopOrder };

// The item sheet of kItems items: in code order and naming one inventory
// account, or (ShopOrder) with the codes the shop's list gives them after
// its book's, naming three inventory accounts in turn.
std::vector<SheetExport> itemSheet(Database& db, Shape shape) {
    std::vector<SheetExport> sheets = masterTemplate(db);
    sheets.resize(1);  // items only
    const char* kinds[] = {"Beras", "Gula Pasir", "Minyak Goreng", "Teh", "Kopi", "Sabun Mandi", "Deterjen"};
    sheets[0].rows.clear();
    for (int i = 1; i <= kItems; ++i)
        sheets[0].rows.push_back(
            {shape == Ordered ? QStringLiteral("BRG%1").arg(i, 5, 10, QLatin1Char('0')) : shopCode(kBookItems + i),
             QStringLiteral("%1 no. %2").arg(QLatin1String(kinds[i % 7])).arg(i),
             QStringLiteral("899%1").arg(i, 10, 10, QLatin1Char('0')),
             QStringLiteral("PCS"),
             QStringLiteral("DUS"),
             12,
             1000 + i % 9000,
             1250 + i % 9000,
             14000 + i % 9000,
             0,
             0,
             0,
             0,
             5,
             QStringLiteral("G1"),
             QString(),
             shape == Ordered ? QStringLiteral("1140") : QStringLiteral("114%1").arg(i % 3),
             QStringLiteral("4100"),
             QStringLiteral("5100"),
             QStringLiteral("BKP"),
             QStringLiteral("A"),
             QStringLiteral("000000")});
    return sheets;
}

struct Files {
    Files()
        : dir(qEnvironmentVariable("BX_BENCH_DIR", QDir::currentPath()) + QStringLiteral("/bx-import-bench-XXXXXX")) {
        base = dir.filePath(QStringLiteral("base.db"));
        book = dir.filePath(QStringLiteral("book.db"));
        {
            auto db = Database::open(base, true);
            fillCompany(*db);
            workbook = dir.filePath(QStringLiteral("barang.xlsx"));
            writeXlsx(workbook, itemSheet(*db, Ordered));
            shopWorkbook = dir.filePath(QStringLiteral("barang-toko.xlsx"));
            writeXlsx(shopWorkbook, itemSheet(*db, ShopOrder));
        }
        QFile::copy(base, book);
        auto db = Database::open(book);
        fillBook(*db);
    }
    // The empty company: its migrations, the accounts the items name and
    // their group.
    static void fillCompany(Database& db) {
        migrate(db);
        for (const auto& [number, name, group] :
             {std::tuple{"1140", "Persediaan Barang", "AKTIVA"}, std::tuple{"1141", "Persediaan Minuman", "AKTIVA"},
              std::tuple{"1142", "Persediaan Sabun", "AKTIVA"}, std::tuple{"4100", "Penjualan", "PENDAPATAN"},
              std::tuple{"5100", "Harga Pokok Penjualan", "HPP"}})
            db.exec(QStringLiteral("INSERT INTO coa (perkiraan, deskripsi, grup, tingkat) VALUES (?, ?, ?, 'D')"),
                    {QString::fromLatin1(number), QString::fromLatin1(name), QString::fromLatin1(group)});
        db.exec(QStringLiteral("INSERT INTO TBL_GROUP (KD_GROUP, NM_GROUP) VALUES ('G1', 'Minuman')"));
    }
    // The shop's book of kBookItems items ("Lama no. n"), in no order of
    // code, naming the three inventory accounts in turn.
    static void fillBook(Database& db) {
        std::vector<QVariantList> rows;
        for (int n = 0; n < kBookItems; ++n)
            rows.push_back({shopCode(n), QStringLiteral("Lama no. %1").arg(n), QStringLiteral("PCS"),
                            QStringLiteral("DUS"), 12, QStringLiteral("Aktif"), QStringLiteral("114%1").arg(n % 3),
                            QStringLiteral("4100"), QStringLiteral("5100"), QStringLiteral("G1"), QStringLiteral("-"),
                            QStringLiteral("999%1").arg(n, 10, 10, QLatin1Char('0'))});
        db.begin();
        db.insertRows(QStringLiteral("barang"),
                      QStringLiteral("kode, nama, nunit, bunit, konversi, Status, perkiraan_barang, "
                                     "perkiraan_pendapatan, perkiraan_hpp, KD_GROUP, kd_dept, BARCODE"),
                      rows);
        db.commit();
    }
    // A fresh copy of the empty company, or of the shop's book.
    QString freshCopy(bool ofBook = false) {
        const QString path = dir.filePath(QStringLiteral("run%1.db").arg(++copies));
        QFile::copy(ofBook ? book : base, path);
        return path;
    }
    QTemporaryDir dir;
    QString base, book, workbook, shopWorkbook;
    int copies = 0;
};

Files& files() {
    static Files all;
    return all;
}

enum Engine { OnSqlite, OnPostgres };

// The empty company on one engine, for one or more imports: on SQLite a
// fresh copy of the file, on PostgreSQL a schema of its own, migrated for it
// and dropped after.
struct Company {
    Company(int engine, bool ofBook) : postgres(engine == OnPostgres), book(ofBook) {
        if (!postgres) {
            db = Database::open(files().freshCopy(book));
            db->chooseJournalMode();
            return;
        }
        uri = QString::fromLocal8Bit(benchPostgres());
        schema = QStringLiteral("bench_") + QUuid::createUuid().toString(QUuid::Id128).left(16);
        Database::open(uri)->exec(QStringLiteral("CREATE SCHEMA %1").arg(schema));
        {
            auto setup = connect();
            Files::fillCompany(*setup);
            if (book) Files::fillBook(*setup);
            setup->exec(QStringLiteral("VACUUM ANALYZE barang"));
        }
        db = connect();
    }
    ~Company() {
        db.reset();
        if (postgres) Database::open(uri)->exec(QStringLiteral("DROP SCHEMA %1 CASCADE").arg(schema));
    }
    std::unique_ptr<Database> connect() const {
        auto d = Database::open(uri);
        d->exec(QStringLiteral("SET search_path TO %1, public").arg(schema));
        return d;
    }
    // The imported items taken out again, for the next import on the same
    // connection (on the server its dead rows cleared as well).
    void empty() {
        db->exec(QStringLiteral("DELETE FROM barang WHERE nama NOT LIKE 'Lama no. %'"));
        if (postgres) db->exec(QStringLiteral("VACUUM barang"));
    }
    bool postgres, book;
    QString uri, schema;
    std::unique_ptr<Database> db;
};

bool skippedWithoutServer(benchmark::State& state) {
    if (state.range(0) != OnPostgres || *benchPostgres()) return false;
    state.SkipWithError("BX_BENCH_PG is not set");
    for (auto _ : state) {
    }
    return true;
}

// Reads, checks and saves the workbook; the steps' times in the counters.
void importOnce(Database& db, bool onBook, benchmark::State& state) {
    QElapsedTimer t;
    t.start();
    const std::vector<WorkbookSheet> sheets = readXlsx(onBook ? files().shopWorkbook : files().workbook);
    const qint64 read = t.restart();
    const MasterImport checked = checkMasterWorkbook(db, sheets);
    const qint64 check = t.restart();
    if (!checked.faults.isEmpty() || checked.items.size() != size_t(kItems)) {
        state.SkipWithError("the workbook did not check clean");
        return;
    }
    saveMasterImport(db, checked);
    state.counters["read_ms"] = double(read);
    state.counters["check_ms"] = double(check);
    state.counters["save_ms"] = double(t.elapsed());
}

void BM_ImportCold(benchmark::State& state) {
    if (skippedWithoutServer(state)) return;
    std::unique_ptr<Company> company;
    for (auto _ : state) {
        state.PauseTiming();
        company.reset();
        company = std::make_unique<Company>(int(state.range(0)), state.range(1) != 0);
        state.ResumeTiming();
        importOnce(*company->db, company->book, state);
    }
}
BENCHMARK(BM_ImportCold)
    ->ArgNames({"postgres", "book"})
    ->ArgsProduct({{OnSqlite, OnPostgres}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(1);

void BM_ImportWarm(benchmark::State& state) {
    if (skippedWithoutServer(state)) return;
    Company company(int(state.range(0)), state.range(1) != 0);
    importOnce(*company.db, company.book, state);  // the first import of this connection, not timed
    for (auto _ : state) {
        state.PauseTiming();
        company.empty();
        state.ResumeTiming();
        importOnce(*company.db, company.book, state);
    }
}
BENCHMARK(BM_ImportWarm)
    ->ArgNames({"postgres", "book"})
    ->ArgsProduct({{OnSqlite, OnPostgres}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(tinyOr(5, 1))
    ->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    files();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
