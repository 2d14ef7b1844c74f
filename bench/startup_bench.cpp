// The program's start, from the command to the login window painted: the
// program beside this benchmark (build-bench/bin/brantolex), linked into a
// folder of its own whose Lokasi.txt names a copy of the sample database
// beside it, started again for every repetition, with
// BX_QUIT_AT_LOGIN set (it ends as soon as the login window has painted
// itself) on the offscreen platform. Side by side in one run:
//   AsStarted    the environment as given (GLIBC_TUNABLES removed)
//   SmallPages   GLIBC_TUNABLES=glibc.malloc.hugetlb=0: the heap in 4 KB pages
//   HugePages    GLIBC_TUNABLES=glibc.malloc.hugetlb=1: the heap in huge pages
//                from the start
//   EmptyQtWindow an empty Qt window of the same build (bx-empty-window beside
//                this benchmark), started the same way and ended as soon as
//                it has painted itself: the yardstick
// Each reports min, median and max of its repetitions (wall ms); at the end
// the median start to the login window (AsStarted) over the median empty Qt
// window is printed as a ratio. Every repetition is a fresh process (the
// libraries stay in the system's file cache: cold-ish, not a cold boot).
// 15 repetitions unless --benchmark_repetitions says otherwise (1 for a
// quick run).
//
//   build-bench/bin/startup_bench --benchmark_enable_random_interleaving=true
//   BX_BENCH_PROGRAM=/path/to/brantolex measures another build.
#include "bench_tiny.h"

#include <benchmark/benchmark.h>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include <unistd.h>

using bx::bench::tinyOr;

namespace {

QString chosenProgram() {
    const QString chosen = qEnvironmentVariable("BX_BENCH_PROGRAM");
    return chosen.isEmpty() ? QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("brantolex"))
                            : chosen;
}

// The program in a folder of its own (a hard link: the program finds its
// Lokasi.txt beside the path it was started by), its Lokasi.txt naming a
// copy of the sample database that lies beside the chosen program.
QString program() {
    static QTemporaryDir dir(QFileInfo(chosenProgram()).absolutePath() + QStringLiteral("/startup-bench-XXXXXX"));
    static const QString linked = [] {
        const QString from = chosenProgram();
        const QString to = dir.filePath(QStringLiteral("brantolex"));
        const QString books = dir.filePath(QStringLiteral("toko.db"));
        QFile lokasi(dir.filePath(QStringLiteral("Lokasi.txt")));
        if (!dir.isValid() || ::link(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) != 0 ||
            !QFile::copy(QFileInfo(from).absolutePath() + QStringLiteral("/brantolex.db"), books) ||
            !lokasi.open(QIODevice::WriteOnly)) {
            std::fprintf(stderr, "the program and its sample database could not be laid out beside %s\n",
                         qPrintable(from));
            std::exit(1);
        }
        lokasi.write(QFile::encodeName(books) + '\n');
        return to;
    }();
    return linked;
}

// Every repetition's time (ms) per case, for the ratio printed at the end.
std::map<std::string, std::vector<double>>& timesOf() {
    static std::map<std::string, std::vector<double>> times;
    return times;
}

QString emptyWindow() {
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("bx-empty-window"));
}

void startToFirstWindow(benchmark::State& state, const char* key, const QString& started, const char* tunables) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("GLIBC_TUNABLES"));
    if (*tunables) env.insert(QStringLiteral("GLIBC_TUNABLES"), QLatin1String(tunables));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("BX_QUIT_AT_LOGIN"), QStringLiteral("1"));
    for (auto _ : state) {
        QProcess run;
        run.setProcessEnvironment(env);
        run.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        QElapsedTimer clock;
        clock.start();
        run.start(started, {});
        if (!run.waitForFinished(60000) || run.exitStatus() != QProcess::NormalExit || run.exitCode() != 0) {
            state.SkipWithError("the program did not reach its first window");
            break;
        }
        const double seconds = double(clock.nsecsElapsed()) / 1e9;
        state.SetIterationTime(seconds);
        timesOf()[key].push_back(seconds * 1000);
    }
}

void startToLogin(benchmark::State& state, const char* key, const char* tunables) {
    startToFirstWindow(state, key, program(), tunables);
}

double nth(std::vector<double> v, double at) {
    std::sort(v.begin(), v.end());
    return v[size_t(double(v.size() - 1) * at)];
}

void BM_AsStarted(benchmark::State& state) { startToLogin(state, "AsStarted", ""); }
void BM_SmallPages(benchmark::State& state) { startToLogin(state, "SmallPages", "glibc.malloc.hugetlb=0"); }
void BM_HugePages(benchmark::State& state) { startToLogin(state, "HugePages", "glibc.malloc.hugetlb=1"); }
void BM_EmptyQtWindow(benchmark::State& state) { startToFirstWindow(state, "EmptyQtWindow", emptyWindow(), ""); }

#define BX_START_CASE(name)                                                                  \
    BENCHMARK(name)                                                                          \
        ->Unit(benchmark::kMillisecond)                                                      \
        ->UseManualTime()                                                                    \
        ->Iterations(1)                                                                      \
        ->ComputeStatistics("min", [](const std::vector<double>& v) { return nth(v, 0.0); }) \
        ->ComputeStatistics("max", [](const std::vector<double>& v) { return nth(v, 1.0); }) \
        ->ReportAggregatesOnly(true)

BX_START_CASE(BM_AsStarted);
BX_START_CASE(BM_SmallPages);
BX_START_CASE(BM_HugePages);
BX_START_CASE(BM_EmptyQtWindow);

// The median of a case's repetitions (0 when it did not run).
double medianOf(const char* name) {
    const auto found = timesOf().find(name);
    if (found == timesOf().end() || found->second.empty()) return 0;
    std::vector<double> v = found->second;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    // 15 repetitions (1 in the tests' tiny run) unless the command line gives a number.
    std::vector<char*> args(argv, argv + argc);
    static std::string repetitions = "--benchmark_repetitions=" + std::to_string(tinyOr(15, 1));
    if (std::none_of(args.begin(), args.end(),
                     [](const char* a) { return std::strncmp(a, "--benchmark_repetitions", 23) == 0; }))
        args.insert(args.begin() + 1, repetitions.data());
    int count = int(args.size());
    args.push_back(nullptr);
    benchmark::Initialize(&count, args.data());
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    const double login = medianOf("AsStarted");
    const double empty = medianOf("EmptyQtWindow");
    if (login > 0 && empty > 0)
        std::printf("Start to the login window / an empty Qt window (medians): %.1f ms / %.1f ms = %.2fx\n", login,
                    empty, login / empty);
    return 0;
}
