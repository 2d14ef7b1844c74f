#include "core/save_lock.h"
#include "platform/ui/enter_as_tab.h"
#include "platform/ui/file_dialog.h"
#include "platform/ui/indonesian.h"
#include "platform/ui/program_style.h"
#include "platform/ui/typing.h"
#include "platform/ui/wait_cursor.h"
#include "support/test_db.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QTemporaryDir>

int main(int argc, char** argv) {
    // Tests find their golden files through BX_SOURCE_DIR (also a compile definition).
    if (qEnvironmentVariableIsEmpty("BX_SOURCE_DIR")) qputenv("BX_SOURCE_DIR", BX_SOURCE_DIR);
    // The user's cache folder (exported workbooks among it) is the run's own.
    QTemporaryDir cache;
    qputenv("XDG_CACHE_HOME", cache.path().toLocal8Bit());
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Screens are tested as the program shows them: Qt's own texts in Indonesian.
    bx::installIndonesianQt();
    bx::installFileDialogGuard();
    bx::installProgramStyle();
    bx::installEnterOnButtons();
    bx::installFinishTypingFirst();
    bx::installWaitCursor();
    // A save meeting a lock a test holds says so after a moment, not after
    // the program's wait; the tests of the wait itself set the real one.
    bx::SaveLock::setWaitMs(100);
    ::testing::InitGoogleTest(&argc, argv);
    const int failed = RUN_ALL_TESTS();
    bx::test::dropTemplateDatabases();
    return failed;
}
