// The balance list of a past month and one account's card over a month, on
// books of 1,000,000 journal lines over five years (2021-2025): a chart of
// 60 detail accounts, 500,000 two-line journals, the cash account on a
// quarter of the lines. Both views are one grouped sum (and, for the card,
// one indexed range read) on the `djurnal` indexes.
//
// Each case also reports the peak memory of the process while it ran
// (`peak_MB`, Linux: the high-water mark of resident memory, reset before
// the case) and how far that peak rose above the memory held when the case
// began (`peak_rise_MB`).
//
//   build-release/bin/ledger_views_bench
//   BX_BENCH_DIR=/some/disk  picks the folder of the database file (built
//   once, about a minute, and reused while the folder stays).
#include "core/database.h"
#include "core/migrations.h"
#include "reportdefs/account_card.h"
#include "ledger/balances.h"
#include "ledger/journal_list.h"
#include "platform/format.h"

#include <benchmark/benchmark.h>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <random>

using namespace bx;

namespace {

constexpr int kJournals = 500'000;  // two lines each

QString benchFile() {
    const QString base = qEnvironmentVariable("BX_BENCH_DIR", QDir::currentPath());
    return QDir(base).filePath(QStringLiteral("bx-ledger-views-1m.db"));
}

QString accountNumber(int i) {
    const char* prefixes[] = {"01", "02", "03", "04", "05", "06"};
    return QStringLiteral("%1.%2").arg(QLatin1String(prefixes[i % 6]), QString::number(1101 + i / 6));
}

void build(const QString& path) {
    QFile::remove(path);
    std::unique_ptr<Database> db = Database::open(path, true);
    migrate(*db);
    const char* groups[] = {"AKTIVA", "HUTANG", "MODAL", "PENDAPATAN", "HPP", "BIAYA"};
    db->begin();
    for (int i = 0; i < 60; ++i)
        db->run(QStringLiteral("INSERT INTO coa (perkiraan, deskripsi, grup, tingkat) VALUES (?, ?, ?, 'D')"),
                {accountNumber(i), QStringLiteral("Perkiraan %1").arg(i), QLatin1String(groups[i % 6])});
    db->run(QStringLiteral("INSERT INTO penghubung (kode, perkiraan) VALUES ('rl', ?)"), {accountNumber(2)});
    std::mt19937 random(5);
    std::uniform_int_distribution<int> account(1, 59);
    std::uniform_int_distribution<long long> sen(100, 2'000'000'000LL);
    const QDate first(2021, 1, 1);
    const int days = static_cast<int>(first.daysTo(QDate(2025, 12, 31))) + 1;
    for (int j = 0; j < kJournals; ++j) {
        const QString nomor = QStringLiteral("GL%1").arg(j, 10, 10, QLatin1Char('0'));
        const QString date = isoDate(first.addDays(static_cast<qint64>(j) * days / kJournals));
        const double amount = static_cast<double>(sen(random)) / 100.0;
        // Half of the journals touch the cash account (a quarter of the lines).
        const QString debit = accountNumber(j % 2 == 0 ? 0 : account(random));
        const QString credit = accountNumber(account(random));
        db->run(QStringLiteral("INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) "
                               "VALUES (?, ?, 'REF', 'Jurnal bench', ?, 'um', 'e')"),
                {nomor, date, amount});
        for (const auto& [perkiraan, d, k] : {std::tuple{debit, amount, 0.0}, std::tuple{credit, 0.0, amount}})
            db->run(QStringLiteral("INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit) "
                                   "VALUES (?, ?, ?, 'x', ?, ?)"),
                    {nomor, date, perkiraan, d, k});
        if (j % 50'000 == 49'999) {
            db->commit();
            db->begin();
        }
    }
    db->commit();
    db->exec(QStringLiteral("ANALYZE"));
}

// A value of /proc/self/status in MB ("VmHWM", "VmRSS"); 0 where there is none.
double procStatusMb(const char* key) {
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly)) return 0;
    const QByteArray prefix = QByteArray(key) + ':';
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith(prefix)) return line.mid(prefix.size()).trimmed().split(' ').value(0).toDouble() / 1024.0;
    return 0;
}

// Measures the peak memory of one case: the high-water mark is reset when it
// starts (writing 5 to clear_refs) and read when it ends.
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

Database& books() {
    static std::unique_ptr<Database> db = [] {
        const QString path = benchFile();
        bool ready = false;
        if (QFile::exists(path)) {
            std::unique_ptr<Database> existing = Database::open(path);
            ready = existing->scalar(QStringLiteral("SELECT count(*) FROM djurnal")).toInt() == 2 * kJournals;
        }
        if (!ready) build(path);
        return Database::open(path);
    }();
    return *db;
}

void BM_BalanceListPastMonth(benchmark::State& state) {
    Database& db = books();
    PeakMemory peak(state);
    for (auto _ : state) {
        std::vector<BalanceRow> rows = balancesAtMonthEnd(db, 6, 2024);
        benchmark::DoNotOptimize(rows.data());
    }
}
BENCHMARK(BM_BalanceListPastMonth)->Unit(benchmark::kMillisecond);

void BM_BalanceListCurrentMonth(benchmark::State& state) {
    Database& db = books();
    PeakMemory peak(state);
    for (auto _ : state) {
        std::vector<BalanceRow> rows = currentBalances(db);
        benchmark::DoNotOptimize(rows.data());
    }
}
BENCHMARK(BM_BalanceListCurrentMonth)->Unit(benchmark::kMillisecond);

// One account's card for June 2024. Argument 0: the cash account, on about
// 258,000 lines (about 4,200 lines listed, the opening summed over about
// 177,000 lines before); argument 37: a quieter account (about 12,700 lines
// in all).
void BM_AccountCardMonth(benchmark::State& state) {
    Database& db = books();
    PeakMemory peak(state);
    const QString account = accountNumber(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        AccountCard card = accountCard(db, account, QDate(2024, 6, 1), QDate(2024, 6, 30));
        benchmark::DoNotOptimize(card.closing);
    }
}
BENCHMARK(BM_AccountCardMonth)->Arg(0)->Arg(37)->Unit(benchmark::kMillisecond);

void BM_JournalListMonth(benchmark::State& state) {
    Database& db = books();
    PeakMemory peak(state);
    for (auto _ : state) {
        std::vector<JournalListRow> rows = journalsOfMonth(db, 6, 2024);
        benchmark::DoNotOptimize(rows.data());
    }
}
BENCHMARK(BM_JournalListMonth)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
