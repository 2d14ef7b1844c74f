#pragma once
// Books of some years for the benchmarks of the ledger's views and the
// financial statements: a chart of 60 detail accounts (ten per group, with
// their statement kinds and captions, "03.1102" linked as "rl") and
// `journals` journals of `linesPerJournal` lines spread evenly over
// 2021-2025. Half of the journals debit the cash account "01.1101", the rest
// a random account; the credit is split over the other lines (random
// accounts). Written straight into the tables (no posting rule, running
// totals left at 0), built once and reused while the file stays; the peak
// memory of a case is measured by `PeakMemory`.
#include "core/database.h"
#include "core/migrations.h"
#include "platform/format.h"

#include <benchmark/benchmark.h>
#include <QDir>
#include <QFile>
#include <cmath>
#include <functional>
#include <random>

namespace bx::bench {

inline QString booksAccountNumber(int i) {
    const char* prefixes[] = {"01", "02", "03", "04", "05", "06"};
    return QStringLiteral("%1.%2").arg(QLatin1String(prefixes[i % 6]), QString::number(1101 + i / 6));
}

inline void buildBooks(const QString& path, int journals, int linesPerJournal) {
    QFile::remove(path);
    std::unique_ptr<Database> db = Database::open(path, true);
    migrate(*db);
    const char* groups[][3] = {{"AKTIVA", "n", "1"},     {"HUTANG", "n", "1"}, {"MODAL", "n", "1"},
                               {"PENDAPATAN", "r", "a"}, {"HPP", "r", "b"},    {"BIAYA", "r", "c"}};
    db->begin();
    for (int i = 0; i < 60; ++i) {
        const auto& g = groups[i % 6];
        db->run(QStringLiteral("INSERT INTO coa (perkiraan, deskripsi, grup, kode, kode2, sak, tingkat) "
                               "VALUES (?, ?, ?, ?, ?, ?, 'D')"),
                {booksAccountNumber(i), QStringLiteral("Perkiraan %1").arg(i), QLatin1String(g[0]), QLatin1String(g[1]),
                 QLatin1String(g[2]), QLatin1String(g[0])});
    }
    db->run(QStringLiteral("INSERT INTO penghubung (kode, perkiraan) VALUES ('rl', ?)"), {booksAccountNumber(2)});
    std::mt19937 random(5);
    std::uniform_int_distribution<int> account(1, 59);
    std::uniform_int_distribution<long long> sen(100, 2'000'000'000LL);
    const QDate first(2021, 1, 1);
    const int days = static_cast<int>(first.daysTo(QDate(2025, 12, 31))) + 1;
    const int credits = linesPerJournal - 1;
    for (int j = 0; j < journals; ++j) {
        const QString nomor = QStringLiteral("GL%1").arg(j, 10, 10, QLatin1Char('0'));
        const QString date = isoDate(first.addDays(static_cast<qint64>(j) * days / journals));
        const long long amountSen = sen(random);
        const double amount = static_cast<double>(amountSen) / 100.0;
        db->run(QStringLiteral("INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) "
                               "VALUES (?, ?, 'REF', 'Jurnal bench', ?, 'um', 'e')"),
                {nomor, date, amount});
        const QString insertLine = QStringLiteral(
            "INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit) VALUES (?, ?, ?, 'x', ?, ?)");
        // Half of the journals touch the cash account.
        db->run(insertLine, {nomor, date, booksAccountNumber(j % 2 == 0 ? 0 : account(random)), amount, 0.0});
        long long rest = amountSen;
        for (int c = 0; c < credits; ++c) {
            const long long part = c + 1 == credits ? rest : amountSen / credits;
            rest -= part;
            db->run(insertLine,
                    {nomor, date, booksAccountNumber(account(random)), 0.0, static_cast<double>(part) / 100.0});
        }
        if (j % 50'000 == 49'999) {
            db->commit();
            db->begin();
        }
    }
    db->commit();
    db->exec(QStringLiteral("ANALYZE"));
}

// A book kept in the benchmark folder by an earlier run, brought to the
// schema of this build first (a run of an older build may have made it), so
// that a kept book is read as the program reads a shop's older file.
inline std::unique_ptr<Database> openKeptBook(const QString& path) {
    std::unique_ptr<Database> db = Database::open(path);
    migrate(*db);
    return db;
}

// The books in file `name` of the benchmark folder (BX_BENCH_DIR, else the
// current folder), built when missing or of another size.
inline std::unique_ptr<Database> openBooks(const QString& name, int journals, int linesPerJournal) {
    const QString base = qEnvironmentVariable("BX_BENCH_DIR", QDir::currentPath());
    const QString path = QDir(base).filePath(name);
    bool ready = false;
    if (QFile::exists(path)) {
        std::unique_ptr<Database> existing = openKeptBook(path);
        ready = existing->scalar(QStringLiteral("SELECT count(*) FROM djurnal")).toInt() == journals * linesPerJournal;
    }
    if (!ready) buildBooks(path, journals, linesPerJournal);
    return Database::open(path);
}

// The sale numbered `i` of buildVatSales: SJ00000000, SJ00000001, ...
inline QString vatSaleNumber(int i) { return QStringLiteral("SJ%1").arg(i, 8, 10, QLatin1Char('0')); }

// A distributor's sales with VAT written straight into the tables in batches,
// as the Coretax benchmarks read them: the company with its NPWP, 500 items,
// 300 customers with an NPWP, and `sales` cash sales of one to three lines
// (the mix drawn from `seed`), sale i dated saleDay(i), VAT 11%.
inline void buildVatSales(Database& db, int sales, const std::function<QDate(int)>& saleDay, unsigned seed) {
    constexpr int kItems = 500;
    constexpr int kCustomers = 300;
    db.begin();
    db.exec(
        QStringLiteral("INSERT INTO perusahaan (kode, nama, alamat, npwp, nitku) VALUES "
                       "('DST', 'PT Distribusi Nusantara', 'Jl. Raya Darmo 118', '01.745.892.3-614.000', "
                       "'0017458923614000000000')"));
    std::vector<QVariantList> items, customers;
    for (int i = 0; i < kItems; ++i)
        items.push_back({QStringLiteral("BRG%1").arg(i, 5, 10, QLatin1Char('0')),
                         QStringLiteral("Barang dagangan no. %1").arg(i), QStringLiteral("PCS"), QStringLiteral("DUS"),
                         12});
    db.insertRows(QStringLiteral("barang"), QStringLiteral("kode, nama, nunit, bunit, konversi"), items);
    for (int i = 0; i < kCustomers; ++i)
        customers.push_back({QStringLiteral("P%1").arg(i, 4, 10, QLatin1Char('0')), QStringLiteral("Toko %1").arg(i),
                             QStringLiteral("Jl. Pasar Baru %1, Surabaya").arg(i + 1),
                             QStringLiteral("01.234.567.8-%1.000").arg(100 + i % 900)});
    db.insertRows(QStringLiteral("pelanggan"), QStringLiteral("kode, nama, alamat, npwp"), customers);
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> lineCount(1, 3), item(0, kItems - 1), qty(1, 12), price(2, 400);
    std::vector<QVariantList> heads, lines;
    for (int i = 0; i < sales; ++i) {
        const QString nomor = vatSaleNumber(i);
        double total = 0;
        for (int l = lineCount(random); l > 0; --l) {
            const int k = item(random);
            const double q = qty(random);
            const double p = price(random) * 500.0;
            total += q * p;
            lines.push_back({nomor, QStringLiteral("BRG%1").arg(k, 5, 10, QLatin1Char('0')),
                             QStringLiteral("Barang dagangan no. %1").arg(k), q, QStringLiteral("PCS"), p, p,
                             QStringLiteral("0"), q * p, q});
        }
        const double ppn = std::round(total * 11.0) / 100.0;
        const int customer = i % kCustomers;
        heads.push_back({nomor, isoDate(saleDay(i)), QStringLiteral("Penjualan"),
                         QStringLiteral("P%1").arg(customer, 4, 10, QLatin1Char('0')),
                         QStringLiteral("Toko %1").arg(customer), total, ppn, total + ppn, QStringLiteral("Kas")});
        if (heads.size() == 5000 || i + 1 == sales) {
            db.insertRows(QStringLiteral("hpenjualan"),
                          QStringLiteral("nomor, tanggal, keterangan, kode_pelanggan, pelanggan, total, ppn, totals, "
                                         "cara_bayar"),
                          heads);
            db.insertRows(QStringLiteral("dpenjualan"),
                          QStringLiteral("nomor, kode, nama, jumlah, satuan, harga, hargaasli, Disc, total, sisa"),
                          lines);
            heads.clear();
            lines.clear();
        }
    }
    db.commit();
}

// A value of /proc/self/status in MB ("VmHWM", "VmRSS"); 0 where there is none.
inline double procStatusMb(const char* key) {
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly)) return 0;
    const QByteArray prefix = QByteArray(key) + ':';
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith(prefix)) return line.mid(prefix.size()).trimmed().split(' ').value(0).toDouble() / 1024.0;
    return 0;
}

// Measures the peak memory of one case: the high-water mark is reset when it
// starts (writing 5 to clear_refs) and read when it ends (`peak_MB`, and
// `peak_rise_MB` above the memory held when the case began).
class PeakMemory {
public:
    explicit PeakMemory(benchmark::State& state) : m_state(state) {
        QFile f(QStringLiteral("/proc/self/clear_refs"));
        if (f.open(QIODevice::WriteOnly)) f.write("5");
        m_start = procStatusMb("VmRSS");
    }
    ~PeakMemory() {
        const double peak = procStatusMb("VmHWM");
        m_state.counters["peak_MB"] = peak;
        m_state.counters["peak_rise_MB"] = peak - m_start;
    }

private:
    benchmark::State& m_state;
    double m_start = 0;
};

}  // namespace bx::bench
