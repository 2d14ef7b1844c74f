#include "core/lokasi.h"
#include "core/save_lock.h"
#include "platform/ui/enter_as_tab.h"
#include "platform/ui/file_dialog.h"
#include "platform/ui/indonesian.h"
#include "platform/ui/program_application.h"
#include "platform/ui/program_style.h"
#include "platform/ui/typing.h"
#include "platform/ui/wait_cursor.h"
#include "platform/work_gate.h"
#include "support/shard_by_time.h"
#include "support/test_db.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <QWidget>

namespace {

// A window of its own that no test uses: any key that reaches it while work
// holds the program came through the gate.
class HoldingProbeWindow : public QWidget {
public:
    bool reached = false;

protected:
    bool event(QEvent* e) override {
        if (e->type() == QEvent::KeyPress) reached = true;
        return QWidget::event(e);
    }
};

}  // namespace

int main(int argc, char** argv) {
    // Tests find their golden files through BX_SOURCE_DIR (also a compile definition).
    if (qEnvironmentVariableIsEmpty("BX_SOURCE_DIR")) qputenv("BX_SOURCE_DIR", BX_SOURCE_DIR);
    // The user's cache folder (exported workbooks among it) is the run's own.
    QTemporaryDir cache;
    qputenv("XDG_CACHE_HOME", cache.path().toLocal8Bit());
    // So is the home folder, where the screens propose to keep what they
    // write (a new company file, a server book's backup): a click of a
    // screens test never writes into the user's, and never meets a file an
    // earlier run left there. The server's passwords stay where they were.
    // A test that runs this binary again hands it the home folder it chose
    // (BX_TEST_HOME).
    if (qEnvironmentVariableIsEmpty("PGPASSFILE"))
        qputenv("PGPASSFILE", QDir::home().filePath(QStringLiteral(".pgpass")).toLocal8Bit());
    QTemporaryDir home;
    qputenv("HOME", qEnvironmentVariableIsEmpty("BX_TEST_HOME") ? home.path().toLocal8Bit() : qgetenv("BX_TEST_HOME"));
    qputenv("QT_QPA_PLATFORM", "offscreen");
    bx::ProgramApplication app(argc, argv);
    // The program's folder, where the screens keep Lokasi.txt, is the run's
    // own too: "Simpan" on "Membuat Data Baru" or "Lokasi Database" never
    // writes beside the test programs, where the next run would read it.
    QTemporaryDir programFolder;
    bx::setProgramFolder(programFolder.path());
    // Every place that lets events through while work holds the save lock or
    // a transaction is tried as the tests reach it: a key is sent to a
    // window of its own there, and must not arrive. A fault of the program
    // (a save inside another's transaction) fails the running test.
    HoldingProbeWindow probe;
    bx::ProgramApplication::setHoldingProbe([&probe](const QString& where) {
        probe.reached = false;
        QKeyEvent key(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
        QApplication::sendEvent(&probe, &key);
        if (probe.reached)
            ADD_FAILURE() << "A key reached another window while work held the program (at its " << where.toStdString()
                          << ").";
    });
    bx::setProgrammingFaultHook([](const QString& what) { ADD_FAILURE() << what.toStdString(); });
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
    bx::test::shardCasesByTime();
    const int failed = RUN_ALL_TESTS();
    bx::test::dropTemplateDatabases();
    return failed;
}
