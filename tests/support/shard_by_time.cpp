// The split of a sharded test binary's cases by their measured times.
#include "support/shard_by_time.h"

#include <gtest/gtest.h>
#include <QByteArray>
#include <QFile>
#include <QHash>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace bx::test {

namespace {

struct Case {
    std::string name;  // Suite.Case
    long long ms = 0;
    bool known = false;
};

// The times the file gives, by case.
QHash<QString, long long> readCaseTimes(const QString& path) {
    QHash<QString, long long> times;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return times;
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#'))) continue;
        const int space = line.indexOf(QLatin1Char(' '));
        bool ok = false;
        const long long ms = space > 0 ? line.left(space).toLongLong(&ok) : 0;
        if (ok) times.insert(line.mid(space + 1).trimmed(), std::max(ms, 1LL));
    }
    return times;
}

// GoogleTest's filter syntax: "positive:patterns-negative:patterns", each
// pattern with '*' (any text) and '?' (one character).
bool globMatches(const char* pattern, const char* name) {
    for (;; ++pattern, ++name) {
        if (*pattern == '*') {
            for (const char* rest = name;; ++rest) {
                if (globMatches(pattern + 1, rest)) return true;
                if (*rest == '\0') return false;
            }
        }
        if (*pattern == '\0') return *name == '\0';
        if (*name == '\0' || (*pattern != '?' && *pattern != *name)) return false;
    }
}
bool anyMatches(const std::string& patterns, const std::string& name) {
    size_t start = 0;
    while (start <= patterns.size()) {
        const size_t end = std::min(patterns.find(':', start), patterns.size());
        if (globMatches(patterns.substr(start, end - start).c_str(), name.c_str())) return true;
        start = end + 1;
    }
    return false;
}
bool filterKeeps(const std::string& filter, const std::string& name) {
    const size_t dash = filter.find('-');
    std::string positive = filter.substr(0, dash);
    if (positive.empty()) positive = "*";
    return anyMatches(positive, name) && (dash == std::string::npos || !anyMatches(filter.substr(dash + 1), name));
}

// Which shard each case runs in: the known cases longest first (by name
// among equals), each to the lightest shard (the first among equals); then
// the unknown ones in the binary's order, at the middle known time.
std::vector<int> splitByTime(const std::vector<Case>& cases, int shards) {
    std::vector<size_t> order(cases.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::vector<long long> knownTimes;
    for (const Case& c : cases)
        if (c.known) knownTimes.push_back(c.ms);
    std::sort(knownTimes.begin(), knownTimes.end());
    const long long middle = knownTimes.empty() ? 1 : knownTimes[knownTimes.size() / 2];
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        if (cases[a].known != cases[b].known) return cases[a].known;
        if (!cases[a].known) return a < b;
        if (cases[a].ms != cases[b].ms) return cases[a].ms > cases[b].ms;
        return cases[a].name < cases[b].name;
    });
    std::vector<long long> load(size_t(shards), 0);
    std::vector<int> shardOf(cases.size(), 0);
    for (const size_t i : order) {
        const int lightest = int(std::min_element(load.begin(), load.end()) - load.begin());
        shardOf[i] = lightest;
        load[size_t(lightest)] += cases[i].known ? cases[i].ms : middle;
    }
    return shardOf;
}

}  // namespace

void shardCasesByTime() {
    const QString path = qEnvironmentVariable("BX_TEST_CASE_TIMES");
    const int shards = qEnvironmentVariableIntValue("GTEST_TOTAL_SHARDS");
    bool indexOk = false;
    const int index = qEnvironmentVariable("GTEST_SHARD_INDEX").toInt(&indexOk);
    if (path.isEmpty() || shards < 2 || !indexOk || index < 0 || index >= shards) return;
    const QHash<QString, long long> times = readCaseTimes(path);
    if (times.isEmpty()) {
        std::fprintf(stderr, "The cases' times %s cannot be read: the shards split the cases by count.\n",
                     qPrintable(path));
        return;
    }
    // Every case the filter keeps (each shard is given the same filter, so
    // each works out the same split of the same cases).
    std::string filter = GTEST_FLAG_GET(filter);
    if (filter.empty()) filter = "*";
    std::vector<Case> cases;
    const testing::UnitTest& unit = *testing::UnitTest::GetInstance();
    for (int s = 0; s < unit.total_test_suite_count(); ++s) {
        const testing::TestSuite& suite = *unit.GetTestSuite(s);
        for (int t = 0; t < suite.total_test_count(); ++t) {
            const testing::TestInfo& info = *suite.GetTestInfo(t);
            Case c;
            c.name = std::string(suite.name()) + "." + info.name();
            if (!filterKeeps(filter, c.name)) continue;
            const bool disabled = std::string(suite.name()).rfind("DISABLED_", 0) == 0 ||
                                  std::string(info.name()).rfind("DISABLED_", 0) == 0;
            if (disabled && !GTEST_FLAG_GET(also_run_disabled_tests)) continue;
            const auto found = times.constFind(QString::fromStdString(c.name));
            c.known = found != times.cend();
            if (c.known) c.ms = found.value();
            cases.push_back(std::move(c));
        }
    }
    const std::vector<int> shardOf = splitByTime(cases, shards);
    // The other shards' cases taken off the filter.
    std::string others;
    for (size_t i = 0; i < cases.size(); ++i)
        if (shardOf[i] != index) others += (others.empty() ? "" : ":") + cases[i].name;
    if (!others.empty()) filter += (filter.find('-') == std::string::npos ? "-" : ":") + others;
    GTEST_FLAG_SET(filter, filter);
    // GoogleTest's own split by count would cut this shard's cases again.
    unsetenv("GTEST_TOTAL_SHARDS");
    unsetenv("GTEST_SHARD_INDEX");
}

}  // namespace bx::test
