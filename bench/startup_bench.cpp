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
// Each reports min, median and max of its repetitions (wall ms).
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

void startToLogin(benchmark::State& state, const char* tunables) {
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
        run.start(program(), {});
        if (!run.waitForFinished(60000) || run.exitStatus() != QProcess::NormalExit || run.exitCode() != 0) {
            state.SkipWithError("the program did not reach its login window");
            break;
        }
        state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
    }
}

double nth(std::vector<double> v, double at) {
    std::sort(v.begin(), v.end());
    return v[size_t(double(v.size() - 1) * at)];
}

void BM_AsStarted(benchmark::State& state) { startToLogin(state, ""); }
void BM_SmallPages(benchmark::State& state) { startToLogin(state, "glibc.malloc.hugetlb=0"); }
void BM_HugePages(benchmark::State& state) { startToLogin(state, "glibc.malloc.hugetlb=1"); }

#define BX_START_CASE(name)                                                                  \
    BENCHMARK(name)                                                                          \
        ->Unit(benchmark::kMillisecond)                                                      \
        ->UseManualTime()                                                                    \
        ->Iterations(1)                                                                      \
        ->Repetitions(tinyOr(15, 1))                                                         \
        ->ComputeStatistics("min", [](const std::vector<double>& v) { return nth(v, 0.0); }) \
        ->ComputeStatistics("max", [](const std::vector<double>& v) { return nth(v, 1.0); }) \
        ->ReportAggregatesOnly(true)

BX_START_CASE(BM_AsStarted);
BX_START_CASE(BM_SmallPages);
BX_START_CASE(BM_HugePages);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
