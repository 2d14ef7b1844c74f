#include "support/test_db.h"

#include <QCoreApplication>
#include <gtest/gtest.h>
#include <QTemporaryDir>

int main(int argc, char** argv) {
    // Tests find their golden files through BX_SOURCE_DIR (also a compile definition).
    if (qEnvironmentVariableIsEmpty("BX_SOURCE_DIR")) qputenv("BX_SOURCE_DIR", BX_SOURCE_DIR);
    // The user's cache folder (exported workbooks among it) is the run's own.
    QTemporaryDir cache;
    qputenv("XDG_CACHE_HOME", cache.path().toLocal8Bit());
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    const int failed = RUN_ALL_TESTS();
    bx::test::dropTemplateDatabases();
    return failed;
}
