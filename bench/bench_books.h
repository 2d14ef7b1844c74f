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
