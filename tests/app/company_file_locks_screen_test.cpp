// The company file keeps its locks whatever the program's file dialogs list.
//
// SQLite keeps POSIX locks on the company file and its -shm, and closing any
// descriptor of those files drops every lock this process holds on them. A
// dialog that read the files it lists (for their icons) left the program
// without its locks: the next program that opened and closed the file took
// itself for the last user and deleted the -wal the program went on writing
// into, and a save confirmed after that was gone once the program ended.
//
// Each case runs the program's side in a child process (this binary again):
// it opens the company file as the program does, shows one of the program's
// file dialogs over the file's folder until the folder is listed, lets a
// second child open and close the file, saves a journal and is then killed.
// The journal must be in the file.
#include "core/database.h"
#include "core/doc_number.h"
#include "core/login.h"
#include "core/login_state.h"
#include "core/lokasi.h"
#include "core/migrations.h"
#include "core/ui/database_location.h"
#include "core/ui/new_database_screens.h"
#include "ledger/journal_entry.h"
#include "ledger/ui/konsolidasi.h"
#include "platform/messages.h"
#include "platform/ui/message_box.h"
#include "sales/ui/pilihdata.h"
#include "support/test_db.h"

#include <gtest/gtest.h>
#include <QAbstractItemView>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <unistd.h>
#include <csignal>
#include <cstdio>

using namespace bx;

namespace {

const char* const kProgramDirVar = "BX_LOCKS_PROGRAM_DIR";
const char* const kDialogVar = "BX_LOCKS_DIALOG";
const char* const kTouchVar = "BX_LOCKS_TOUCH";

// Runs this test binary again with one test of it and `environment` added.
QProcess* startSelf(const QString& test, const QStringList& environment) {
    auto* child = new QProcess;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const QString& entry : environment)
        env.insert(entry.section(QLatin1Char('='), 0, 0), entry.section(QLatin1Char('='), 1));
    child->setProcessEnvironment(env);
    child->setProcessChannelMode(QProcess::SeparateChannels);
    child->start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=") + test});
    return child;
}

// Closes the file dialog that is open once its model has loaded the folder of
// `file` and its lists were drawn (their icons asked for), with each row's
// icon and type read as the views read them. The folder's loading is caught
// from the moment the dialog is first shown (the model reports it in the
// dialog's own event loop). Gives up after a minute (the listing never came).
class ListedFolderCloser : public QObject {
public:
    explicit ListedFolderCloser(const QString& file) : m_folder(QFileInfo(file).absolutePath()) {
        qApp->installEventFilter(this);
        m_waited.start();
        connect(&m_timer, &QTimer::timeout, this, &ListedFolderCloser::poll);
        m_timer.start(20);
    }
    bool listed() const { return m_listed; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Polish)
            if (auto* dialog = qobject_cast<QFileDialog*>(watched))
                if (auto* model = dialog->findChild<QFileSystemModel*>())
                    connect(model, &QFileSystemModel::directoryLoaded, this, [this](const QString& path) {
                        if (QFileInfo(path).canonicalFilePath() == QFileInfo(m_folder).canonicalFilePath())
                            m_loaded = true;
                    });
        return false;
    }

private:
    void poll() {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog || (!m_loaded && m_waited.elapsed() < 60000)) return;
        if (m_loaded) {
            auto* model = dialog->findChild<QFileSystemModel*>();
            for (auto* view : dialog->findChildren<QAbstractItemView*>()) view->viewport()->grab();
            const QModelIndex folder = model->index(m_folder);
            for (int row = 0; row < model->rowCount(folder); ++row) {
                model->data(model->index(row, 0, folder), Qt::DecorationRole);
                model->data(model->index(row, 2, folder), Qt::DisplayRole);
            }
            QCoreApplication::processEvents();
        }
        m_listed = m_loaded;
        m_timer.stop();
        dialog->reject();
    }

    QString m_folder;
    QTimer m_timer;
    QElapsedTimer m_waited;
    bool m_loaded = false;
    bool m_listed = false;
};

// Shows the dialog named `which` over the folder of `company` as a
// bookkeeper opens it; true once the folder was listed.
bool showDialog(const QString& which, const QString& company, const QString& programDir) {
    ListedFolderCloser closer(company);
    const QString folder = QFileInfo(company).absolutePath();
    // A box of the screen that names a file of the folder, typed, then its button.
    const auto typeThenClick = [&](QWidget* screen, const char* box, const char* button) {
        screen->show();
        auto* edit = screen->findChild<QLineEdit*>(QLatin1String(box));
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, company);
        screen->findChild<QPushButton*>(QLatin1String(button))->click();
    };
    Database& db = sharedDatabase();
    if (which == QLatin1String("lokasi")) {
        DatabaseLocation screen(programDir, [] {});
        screen.show();
        screen.findChild<QPushButton*>(QStringLiteral("cmdcari"))->click();
    } else if (which == QLatin1String("gudang")) {
        Pilihdata screen(db);
        typeThenClick(&screen, "Textdata", "File1");
    } else if (which == QLatin1String("konsolidasi")) {
        Konsolidasi screen(db);
        typeThenClick(&screen, "Text3", "Command4");
    } else if (which == QLatin1String("folder")) {
        DatabaseBaru screen(db, programDir, [] {});
        screen.show();
        screen.findChild<QPushButton*>(QStringLiteral("cmdfolder"))->click();
    } else if (which == QLatin1String("pdf")) {
        // The save dialog of "Simpan PDF" (and of every export), in the folder.
        bx::QtMessageHandler().askSaveFile(
            {QStringLiteral("Simpan PDF"), QStringLiteral("Neraca.pdf"), QStringLiteral("PDF (*.pdf)"), folder});
    }
    return closer.listed();
}

}  // namespace

// The program's side, run only as the child of the test below.
TEST(CompanyFileLocksChild, Program) {
    const QString programDir = qEnvironmentVariable(kProgramDirVar);
    if (programDir.isEmpty()) GTEST_SKIP() << "run by CompanyFileLocks";
    MessageRecorder messages;
    ASSERT_TRUE(openStartupDatabase(programDir).has_value());
    Database& db = sharedDatabase();
    ASSERT_EQ(db.scalar(QStringLiteral("PRAGMA journal_mode")).toString(), QStringLiteral("wal"));
    const LoginAttempt login = checkLogin(db, QStringLiteral("Admin"), QStringLiteral("admin123"));
    ASSERT_EQ(login.outcome, LoginOutcome::Ok);
    startSession(db, login, QStringLiteral("Admin"));

    ASSERT_TRUE(showDialog(qEnvironmentVariable(kDialogVar), db.location(), programDir)) << "the folder was not listed";

    // Another program opens and closes the company file.
    std::unique_ptr<QProcess> touch(startSelf(QStringLiteral("CompanyFileLocksChild.OtherProgram"),
                                              {QString::fromLatin1(kTouchVar) + QLatin1Char('=') + db.location()}));
    ASSERT_TRUE(touch->waitForFinished(120000));
    ASSERT_EQ(touch->exitCode(), 0) << touch->readAllStandardOutput().toStdString();

    ManualJournal journal;
    journal.nomor = docNumber(db, QStringLiteral("GL"));
    journal.tanggal = QDate(2026, 6, 15);
    journal.keterangan = QStringLiteral("Kas ke kas kecil");
    journal.lines = {
        {QStringLiteral("01.1102"), QStringLiteral("Kas Kecil"), QStringLiteral("250,000.00"), QStringLiteral("0")},
        {QStringLiteral("01.1101"), QStringLiteral("Kas"), QStringLiteral("0"), QStringLiteral("250,000.00")}};
    const PostedJournal posted = saveManualJournal(db, journal);
    std::printf("SAVED %s\n", posted.nomor.toUtf8().constData());
    std::fflush(stdout);
    // Killed: nothing is closed the way a clean end closes it.
    ::kill(::getpid(), SIGKILL);
}

// The other program: opens the company file, reads it and closes it.
TEST(CompanyFileLocksChild, OtherProgram) {
    const QString file = qEnvironmentVariable(kTouchVar);
    if (file.isEmpty()) GTEST_SKIP() << "run by CompanyFileLocksChild.Program";
    auto other = Database::open(file);
    EXPECT_GT(other->scalar(QStringLiteral("SELECT count(*) FROM coa")).toInt(), 0);
}

TEST(CompanyFileLocks, ASaveAfterAnyFileDialogOverTheFolderIsInTheFileForEveryProgram) {
    if (!qEnvironmentVariableIsEmpty(kProgramDirVar) || !qEnvironmentVariableIsEmpty(kTouchVar))
        GTEST_SKIP() << "a child run";
    QTemporaryDir data;
    QTemporaryDir program;
    const QString company = QDir(data.path()).filePath(QStringLiteral("toko.db"));
    {
        auto db = Database::open(company, true);
        migrate(*db);
        test::runEverySampleScript(*db);
        test::scrambleSamplePasswords(*db);
    }
    ASSERT_TRUE(writeLokasi(program.path(), company));

    for (const char* dialog : {"lokasi", "gudang", "konsolidasi", "folder", "pdf"}) {
        SCOPED_TRACE(dialog);
        std::unique_ptr<QProcess> child(
            startSelf(QStringLiteral("CompanyFileLocksChild.Program"),
                      {QString::fromLatin1(kProgramDirVar) + QLatin1Char('=') + program.path(),
                       QString::fromLatin1(kDialogVar) + QLatin1Char('=') + QLatin1String(dialog)}));
        ASSERT_TRUE(child->waitForFinished(300000));
        const QString said = QString::fromUtf8(child->readAllStandardOutput());
        const int at = said.indexOf(QStringLiteral("SAVED "));
        ASSERT_GE(at, 0) << said.toStdString() << child->readAllStandardError().toStdString();
        const QString nomor = said.mid(at + 6).section(QLatin1Char('\n'), 0, 0).trimmed();
        EXPECT_EQ(child->exitStatus(), QProcess::CrashExit) << "the program was killed after the save";

        auto after = Database::open(company);
        EXPECT_EQ(after->scalar(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
        EXPECT_EQ(after->scalar(QStringLiteral("SELECT jumlah FROM hjurnal WHERE nomor = ?"), {nomor}).toDouble(),
                  250000.0)
            << nomor.toStdString();
        EXPECT_EQ(after->scalar(QStringLiteral("SELECT count(*) FROM djurnal WHERE nomor = ?"), {nomor}).toInt(), 2);
    }
}
