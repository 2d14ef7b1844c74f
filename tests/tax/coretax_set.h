// The Coretax export tests' shared pieces: invoices made up by number, a
// folder of its own for each test, the marks counted.
#pragma once

#include "core/login_state.h"
#include "platform/clock.h"
#include "support/test_db.h"
#include "tax/ppn_export.h"
#include "tax/ppn_export_coretax.h"
#include "tax/ppn_export_files.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <map>
#include <utility>
#include <vector>

namespace bx::test {

// An export of `count` one-line invoices numbered prefix0001, prefix0002, ...
// (or of the sales `numbers`), dated `day`.
inline CoretaxExport invoices(const QStringList& numbers, const QDate& day = QDate(2026, 3, 2)) {
    PpnSale sale;
    sale.tanggal = day;
    sale.kodePelanggan = "C01";
    sale.pelanggan = "Toko Maju, CV";
    sale.npwp = "01.234.567.8-901.000";
    sale.total = 1000;
    sale.ppn = 110;
    sale.lines.push_back({"B01", "Sabun", 1000, 1, 1000, "PCS", 1000});
    std::vector<PpnListEntry> list;
    for (const QString& n : numbers) {
        sale.nomor = n;
        list.push_back({n, true, sale});
    }
    return buildCoretaxExport({"0017458923614000", "0017458923614000000000"}, list, {}, {});
}

// Made once for each prefix and count (a test exports the same set round
// after round).
inline CoretaxExport numbered(const QString& prefix, int count) {
    static std::map<std::pair<QString, int>, CoretaxExport> made;
    const auto key = std::make_pair(prefix, count);
    if (const auto it = made.find(key); it != made.end()) return it->second;
    QStringList numbers;
    for (int i = 1; i <= count; ++i) numbers << prefix + QStringLiteral("%1").arg(i, 4, 10, QLatin1Char('0'));
    return made.emplace(key, invoices(numbers)).first->second;
}

inline QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline QStringList numbersOf(const std::vector<PpnListRow>& rows) {
    QStringList out;
    for (const PpnListRow& r : rows) out << r.nomor;
    return out;
}

class CoretaxSet : public DbTest {
protected:
    void SetUp() override { loginState().userId = "AD"; }
    void TearDown() override {
        setCoretaxFileFault({});
        resetLoginState();
    }
    int marks() { return rowCount(db(), "ekspor_coretax_penjualan"); }
    QStringList files() { return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name); }
    QString at(const QString& name) { return dir.filePath(name); }

    clock::FixedClock now{QDateTime(QDate(2026, 4, 3), QTime(9, 30, 0))};
    QTemporaryDir dir;
};

}  // namespace bx::test
