#include "core/save_lock.h"
#include "platform/work_gate.h"
#include "support/shard_by_time.h"
#include "support/test_db.h"

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QTemporaryDir>

int main(int argc, char** argv) {
    // Tests find their golden files through BX_SOURCE_DIR (also a compile definition).
    if (qEnvironmentVariableIsEmpty("BX_SOURCE_DIR")) qputenv("BX_SOURCE_DIR", BX_SOURCE_DIR);
    // The user's cache folder (exported workbooks among it) is the run's own.
    QTemporaryDir cache;
    qputenv("XDG_CACHE_HOME", cache.path().toLocal8Bit());
    QCoreApplication app(argc, argv);
    // A save meeting a lock a test holds says so after a moment, not after
    // the program's wait; the tests of the wait itself set the real one.
    bx::SaveLock::setWaitMs(100);
    // A fault of the program (a save inside another's transaction) fails the running test.
    bx::setProgrammingFaultHook([](const QString& what) { ADD_FAILURE() << what.toStdString(); });
    ::testing::InitGoogleTest(&argc, argv);
    bx::test::shardCasesByTime();
    const int failed = RUN_ALL_TESTS();
    bx::test::dropTemplateDatabases();
    return failed;
}
