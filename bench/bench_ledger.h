#pragma once
// A small ledger for the save benchmarks: six detail accounts, the profit
// link, counter rows for the workstations' users, and the five-line journal
// every benchmark posts (1,750,000 on each side; three lines on result
// accounts, so the current-year profit moves too). For the saves timed on the
// sample company's book: a copy of that book, the large history, plain
// statements through SQLite's own calls, and the figures of the two sides.
#include "core/database.h"
#include "core/migrations.h"
#include "ledger/journal.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSqlDriver>
#include <QSqlQuery>
#include <QString>
#include <QTemporaryDir>
#include <algorithm>
#include <map>
#include <memory>
#include <vector>

namespace bx::bench {

// A folder on the disk the benchmark is run from (not a memory file
// system): commits cost what they cost on a workstation.
inline QString benchFolderTemplate() {
    const QString base = qEnvironmentVariable("BX_BENCH_DIR", QDir::currentPath());
    return QDir(base).filePath(QStringLiteral("bx-bench-XXXXXX"));
}

// A copy of the sample company's database (BX_SAMPLE_DB, else brantolex.db
// beside the benchmark, which the build makes) in `dir`, opened with the
// journal mode the program chooses for its folder.
inline std::unique_ptr<Database> openSampleCopy(const QTemporaryDir& dir) {
    const QString sample =
        qEnvironmentVariable("BX_SAMPLE_DB", QCoreApplication::applicationDirPath() + QStringLiteral("/brantolex.db"));
    const QString path = dir.filePath(QStringLiteral("bench.db"));
    if (!QFile::copy(sample, path)) qFatal("the sample database %s is missing", qPrintable(sample));
    QFile(path).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    std::unique_ptr<Database> db = Database::open(path);
    db->chooseJournalMode();
    return db;
}

inline void fillLedger(Database& db, const QStringList& users) {
    migrate(db);
    for (const QString& u : users) db.exec(QStringLiteral("INSERT INTO hitung (user_id) VALUES (?)"), {u});
    const char* accounts[][3] = {
        {"01.1101", "Kas", "AKTIVA"},
        {"02.1101", "Hutang Dagang", "HUTANG"},
        {"03.1202", "Laba Tahun Berjalan", "MODAL"},
        {"04.1101", "Penjualan", "PENDAPATAN"},
        {"05.1101", "HPP", "HPP"},
        {"06.1101", "Biaya Gaji", "BIAYA"},
    };
    for (const auto& a : accounts)
        db.exec(QStringLiteral("INSERT INTO coa (perkiraan, deskripsi, grup, "
                               "tingkat) VALUES (?, ?, ?, 'D')"),
                {QString::fromLatin1(a[0]), QString::fromLatin1(a[1]), QString::fromLatin1(a[2])});
    db.exec(QStringLiteral("INSERT INTO penghubung (kode, perkiraan) VALUES ('rl', '03.1202')"));
}

inline JournalHeader header(const QString& userId) {
    JournalHeader h;
    h.tanggal = QDate(2024, 3, 15);
    h.kode = journal_kind::General;
    h.status = QStringLiteral("e");
    h.userId = userId;
    return h;
}

inline const std::vector<JournalLine>& fiveLines() {
    static const std::vector<JournalLine> lines = {
        {QStringLiteral("01.1101"), {}, 1100000, 0}, {QStringLiteral("05.1101"), {}, 650000, 0},
        {QStringLiteral("04.1101"), {}, 0, 1000000}, {QStringLiteral("02.1101"), {}, 0, 650000},
        {QStringLiteral("06.1101"), {}, 0, 100000},
    };
    return lines;
}

// The history of a company some years old, on the ledger's accounts:
// `journals` journals of five lines (200,000 make 1,000,000 lines) over the
// two years before the benchmarks' day, and `receivables` open receivables
// of `customer` due after that day (so they are open but not overdue). The
// rows are written by SQLite's own loop, not through the saves; the running
// totals are left alone, as no benchmark reads them.
inline void fillHistory(Database& db, int journals, const QString& customer, int receivables) {
    db.begin();
    db.exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
                           "INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, jumlah, kode, status) "
                           "SELECT 'H' || i, date('2022-03-15', '+' || (i % 730) || ' days'), '', '', 1750000, "
                           "'um', 'e' FROM n"),
            {journals});
    db.exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
                           "INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) "
                           "SELECT 'H' || (i / 5 + 1), date('2022-03-15', '+' || ((i / 5 + 1) % 730) || ' days'), "
                           "CASE i % 5 WHEN 0 THEN '01.1101' WHEN 1 THEN '05.1101' WHEN 2 THEN '04.1101' "
                           "WHEN 3 THEN '02.1101' ELSE '06.1101' END, '', "
                           "CASE i % 5 WHEN 0 THEN 1100000 WHEN 1 THEN 650000 ELSE 0 END, "
                           "CASE i % 5 WHEN 2 THEN 1000000 WHEN 3 THEN 650000 WHEN 4 THEN 100000 ELSE 0 END, "
                           "'Belum' FROM n"),
            {journals * 5 - 1});
    db.exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
                           "INSERT INTO piutang (nomor, tanggal, kode_pelanggan, nama_pelanggan, no_ref, keterangan, "
                           "debet, kredit, sisa, jatuh_tempo, Status) "
                           "SELECT 'RNOLD' || i, '2024-03-01', ?, 'Pelanggan lama', 'OLD' || i, '-', 1000, 0, 1000, "
                           "'2024-06-30', 'b' FROM n"),
            {receivables, customer});
    db.commit();
}

// Plain prepared statements, each prepared once, bound and stepped through
// SQLite's own calls (as the saves' statements run on SQLite): the raw
// baselines write the rows a save writes with these, without a check, a read
// or a lock.
class RawStatements {
public:
    explicit RawStatements(Database& db) {
        const QVariant handle = db.handle().driver()->handle();
        m_sqlite = *static_cast<sqlite3* const*>(handle.constData());
    }
    ~RawStatements() {
        for (auto& [sql, statement] : m_statements) sqlite3_finalize(statement);
    }
    RawStatements(const RawStatements&) = delete;
    RawStatements& operator=(const RawStatements&) = delete;

    void run(const char* sql, const QVariantList& values) {
        sqlite3_stmt*& statement = m_statements[sql];
        if (!statement &&
            sqlite3_prepare_v3(m_sqlite, sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr) != SQLITE_OK)
            qFatal("prepare failed: %s", sql);
        for (int i = 0; i < int(values.size()); ++i) {
            const QVariant& v = values[i];
            if (v.isNull()) {
                sqlite3_bind_null(statement, i + 1);
            } else if (v.typeId() == QMetaType::Double) {
                sqlite3_bind_double(statement, i + 1, v.toDouble());
            } else if (v.typeId() == QMetaType::Int || v.typeId() == QMetaType::LongLong ||
                       v.typeId() == QMetaType::Bool) {
                sqlite3_bind_int64(statement, i + 1, v.toLongLong());
            } else {
                const QByteArray text = v.toString().toUtf8();
                sqlite3_bind_text(statement, i + 1, text.constData(), int(text.size()), SQLITE_TRANSIENT);
            }
        }
        if (sqlite3_step(statement) != SQLITE_DONE) qFatal("raw statement failed: %s", sql);
        sqlite3_reset(statement);
    }

private:
    sqlite3* m_sqlite = nullptr;
    std::map<const char*, sqlite3_stmt*> m_statements;
};

// The milliseconds of a save through the screen's calls and of the same rows
// raw, one pair per iteration; reported as min / median / max of each side
// and the ratio of the medians.
class ScreenAndRaw {
public:
    void add(double screenMs, double rawMs) {
        m_screen.push_back(screenMs);
        m_raw.push_back(rawMs);
    }
    void report(benchmark::State& state) const {
        const auto figures = [&state](std::vector<double> v, const std::string& side) {
            if (v.empty()) return 0.0;
            std::sort(v.begin(), v.end());
            state.counters[side + "_min_ms"] = v.front();
            state.counters[side + "_med_ms"] = v[v.size() / 2];
            state.counters[side + "_max_ms"] = v.back();
            return v[v.size() / 2];
        };
        const double screen = figures(m_screen, "screen");
        const double raw = figures(m_raw, "raw");
        if (raw > 0) state.counters["x_raw"] = screen / raw;
    }

private:
    std::vector<double> m_screen, m_raw;
};

}  // namespace bx::bench
