#pragma once
// The environment of a test that runs its own binary again for one test of
// it (a second process taking the lock, a program ending, a failed set-up):
// this run's own, less what shapes which cases a run holds. A child started
// from a shard of the cases would otherwise run only the cases of that shard
// and, where its test falls in another, run none and report nothing.
#include <QProcessEnvironment>

namespace bx::test {

inline QProcessEnvironment childRunEnvironment() {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name :
         {"GTEST_TOTAL_SHARDS", "GTEST_SHARD_INDEX", "GTEST_FILTER", "GTEST_SHUFFLE", "GTEST_OUTPUT"})
        env.remove(QString::fromLatin1(name));
    return env;
}

}  // namespace bx::test
