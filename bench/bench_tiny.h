#pragma once
// The test run's pass over every benchmark: with BX_BENCH_TINY=1 in the
// environment each benchmark builds its books at a tiny size and runs each
// case once, so a benchmark that no longer builds or runs fails the tests
// (ctest runs them so, one entry per benchmark). Its figures then mean
// nothing; the sizes and repetitions of a real run are the first argument.
//
//   constexpr int kItems = 100000;        // becomes
//   const int kItems = tinyOr(100000, 50);
//   BENCHMARK(BM_X)->Iterations(tinyOr(2000, 1))->Repetitions(tinyOr(15, 1));
#include <cstdlib>
#include <cstring>

namespace bx::bench {

inline bool benchTiny() {
    static const bool tiny = [] {
        const char* v = std::getenv("BX_BENCH_TINY");
        return v && *v && std::strcmp(v, "0") != 0;
    }();
    return tiny;
}

// `full` in a real run, `tiny` in the test run's pass.
template <typename T>
T tinyOr(T full, T tiny) {
    return benchTiny() ? tiny : full;
}

// The PostgreSQL server a benchmark's cases on PostgreSQL use: BX_BENCH_PG,
// else in the test run's pass the tests' own (BX_TEST_PG); empty for none.
inline const char* benchPostgres() {
    const char* uri = std::getenv("BX_BENCH_PG");
    if ((!uri || !*uri) && benchTiny()) uri = std::getenv("BX_TEST_PG");
    return uri && *uri ? uri : "";
}

}  // namespace bx::bench
