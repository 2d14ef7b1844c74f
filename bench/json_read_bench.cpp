// Reading a 10 MB answer of 100,000 rows, as the online import gets it for a
// long ledger list, and writing it indented for the result panel.
//
//   build-rel/bin/json_read_bench [--benchmark_filter=...]
#include "bench_tiny.h"
#include "imports/jnode.h"
#include "imports/json_converter.h"

#include <benchmark/benchmark.h>

using namespace bx;

using bx::bench::tinyOr;

namespace {

const int kRows = tinyOr(100000, 100);

// About 100 bytes a row: an identifier of 16 digits, a date, an account, a text and two amounts.
const QByteArray& answer() {
    static const QByteArray text = [] {
        QByteArray t = "{\"status\":200,\"data\":[";
        for (int i = 0; i < kRows; ++i) {
            if (i) t += ',';
            t += "{\"Id\":\"" + QByteArray::number(1000000000000000LL + i) + "\",\"tgl\":\"2026-12-14\",";
            t += "\"akun\":\"1101\",\"ket\":\"Jual " + QByteArray::number(i) + "\",";
            t += "\"debet\":" + QByteArray::number(125000.5 + i, 'f', 2) + ",\"kredit\":0}";
        }
        t += "]}";
        return t;
    }();
    return text;
}

void readAnswer(benchmark::State& state) {
    const QByteArray& text = answer();
    for (auto _ : state) {
        JsonValue root = JsonConverter::readJsonText(text);
        benchmark::DoNotOptimize(root);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * text.size());
    state.counters["MB"] = double(text.size()) / 1e6;
}
BENCHMARK(readAnswer)->Unit(benchmark::kMillisecond);

void writeIndented(benchmark::State& state) {
    JNode node;
    node.setJson(answer());
    for (auto _ : state) {
        QString text = node.json(QStringLiteral("    "), 0);
        benchmark::DoNotOptimize(text);
    }
}
BENCHMARK(writeIndented)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
