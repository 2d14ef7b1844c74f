// The company file keeps its locks whatever the program shows that lists files.
//
// SQLite keeps POSIX locks on the company file and its -shm, and closing any
// descriptor of those files drops every lock this process holds on them. A
// dialog or a completer that read the files it lists (for their icons and
// types) left the program without its locks: the next program that opened
// and closed the file took itself for the last user and deleted the -wal the
// program went on writing into, and a save confirmed after that was gone once
// the program ended.
//
// The program's side runs in a child process (this binary again), with the
// books in its home folder, where the dialogs start: it opens the company
// file as the program does, then presses every button of every registered
// screen, and of every window a button opens, so that each dialog the
// program can show comes up; each dialog that lists files is left open until
// it has listed its folder, and the child checks in /proc/locks that it still
// holds its locks on the file and its -shm. Then a second child opens and
// closes the file, a journal is saved and the program is killed. The journal
// must be in the file.
#include "core/database.h"
#include "core/doc_number.h"
#include "core/login.h"
#include "core/login_state.h"
#include "core/lokasi.h"
#include "core/migrations.h"
#include "core/ui/mdiform1.h"
#include "ledger/journal_entry.h"
#include "platform/launch.h"
#include "platform/messages.h"
#include "platform/ui/message_box.h"
#include "sample_main_window.h"
#include "support/child_run.h"
#include "support/file_locks.h"
#include "support/test_db.h"

#include <gtest/gtest.h>
#include <QAbstractItemView>
#include <QApplication>
#include <QCompleter>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileSystemModel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <unistd.h>
#include <algorithm>
#include <csignal>
#include <cstdio>
#include <functional>

using namespace bx;
using bx::test::holdsLock;

namespace {

const char* const kProgramDirVar = "BX_LOCKS_PROGRAM_DIR";
const char* const kTouchVar = "BX_LOCKS_TOUCH";

// Runs this test binary again with one test of it and `environment` added.
QProcess* startSelf(const QString& test, const QStringList& environment, const QString& folder = {}) {
    auto* child = new QProcess;
    if (!folder.isEmpty()) child->setWorkingDirectory(folder);
    // The child runs its one test whatever shard of the cases this run is.
    QProcessEnvironment env = test::childRunEnvironment();
    for (const QString& entry : environment)
        env.insert(entry.section(QLatin1Char('='), 0, 0), entry.section(QLatin1Char('='), 1));
    child->setProcessEnvironment(env);
    child->setProcessChannelMode(QProcess::SeparateChannels);
    child->start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=") + test});
    return child;
}

// The file-system models a window lists files through: its own, and those
// its boxes complete over.
QList<QFileSystemModel*> listingModels(QWidget* window) {
    QList<QFileSystemModel*> models = window->findChildren<QFileSystemModel*>();
    for (auto* completer : window->findChildren<QCompleter*>())
        if (auto* model = qobject_cast<QFileSystemModel*>(completer->model()); model && !models.contains(model))
            models << model;
    return models;
}

// Every dialog shown while it is alive is closed again: at once when it lists
// no files, else once each of its models has listed its folder and its views
// were drawn (their icons and types asked for); then whether the process
// still holds its locks on the company file and its -shm is noted. A dialog
// that lists files elsewhere than the books' folder is noted too.
class DialogSweeper : public QObject {
public:
    explicit DialogSweeper(QString company) : m_company(std::move(company)) { qApp->installEventFilter(this); }
    ~DialogSweeper() override { qApp->removeEventFilter(this); }

    QStringList listed;    // the dialogs that listed files, "class: title"
    QStringList failures;  // what went wrong, one line each
    int shown = 0;         // the dialogs shown that list files (each must be listed)

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Show) return false;
        auto* dialog = qobject_cast<QDialog*>(watched);
        if (!dialog || !dialog->isWindow() || dialog->property("bxSwept").toBool()) return false;
        dialog->setProperty("bxSwept", true);
        const QList<QFileSystemModel*> models = listingModels(dialog);
        if (models.isEmpty()) {
            QTimer::singleShot(0, dialog, [d = QPointer<QDialog>(dialog)] {
                if (d) d->reject();
            });
            return false;
        }
        ++shown;
        auto* loaded = new QSet<QFileSystemModel*>;
        for (auto* model : models)
            connect(model, &QFileSystemModel::directoryLoaded, dialog, [model, loaded](const QString& path) {
                if (QFileInfo(path).canonicalFilePath() == QFileInfo(model->rootPath()).canonicalFilePath())
                    loaded->insert(model);
            });
        auto* poll = new QTimer(dialog);
        auto* waited = new QElapsedTimer;
        waited->start();
        connect(poll, &QTimer::timeout, dialog, [this, dialog, models, loaded, poll, waited] {
            const bool all = loaded->size() == models.size();
            if (!all && waited->elapsed() < 20000) return;
            poll->stop();
            const QString name =
                QString::fromLatin1(dialog->metaObject()->className()) + QStringLiteral(": ") + dialog->windowTitle();
            if (!all) failures << name + QStringLiteral(": its folder was never listed");
            for (auto* view : dialog->findChildren<QAbstractItemView*>()) view->viewport()->grab();
            const QString folder = QFileInfo(m_company).absolutePath();
            for (auto* model : models) {
                if (QFileInfo(model->rootPath()).canonicalFilePath() != QFileInfo(folder).canonicalFilePath())
                    failures << name + QStringLiteral(": lists ") + model->rootPath() + QStringLiteral(", not ") +
                                    folder;
                const QModelIndex root = model->index(model->rootPath());
                for (int row = 0; row < model->rowCount(root); ++row) {
                    model->data(model->index(row, 0, root), Qt::DecorationRole);
                    model->data(model->index(row, 2, root), Qt::DisplayRole);
                }
            }
            QCoreApplication::processEvents();
            for (const QString& file : {m_company, m_company + QStringLiteral("-shm")})
                if (!holdsLock(file)) failures << name + QStringLiteral(": no lock held on ") + file;
            listed << name;
            delete loaded;
            delete waited;
            dialog->reject();
        });
        poll->start(20);
        return false;
    }

private:
    QString m_company;
};

// The messages of the sweep: recorded, questions answered "Tidak", but the
// save question shows the program's own save dialog.
class SweepMessages : public MessageRecorder {
public:
    QString askSaveFile(const SaveFileRequest& request) override {
        MessageRecorder::askSaveFile(request);
        return bx::QtMessageHandler().askSaveFile(request);
    }
};

// The windows open now: the main window's child windows and the top-level ones.
QList<QPointer<QWidget>> openWindows(MDIForm1* main) {
    QList<QPointer<QWidget>> out;
    for (QMdiSubWindow* sub : main->mdiArea()->subWindowList())
        if (sub->widget()) out << QPointer<QWidget>(sub->widget());
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w != main && w->isVisible()) out << QPointer<QWidget>(w);
    return out;
}

void closeWindow(QWidget* window, MessageRecorder& messages) {
    messages.answerNext(Answer::Yes);  // "close without saving?"
    QWidget* frame = window;
    for (QWidget* w = window->parentWidget(); w; w = w->parentWidget())
        if (auto* sub = qobject_cast<QMdiSubWindow*>(w)) frame = sub;
    frame->close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Presses every shown and enabled button of `window` by keyboard, one after
// the other; a window a button opens is swept the same way (once per kind of
// window), then closed. `reopen` gives the window again when a button closed it.
class ButtonSweep {
public:
    ButtonSweep(MDIForm1* main, MessageRecorder& messages, QString company)
        : m_main(main), m_messages(messages), m_company(std::move(company)) {}

    QStringList failures;  // the buttons after whose press the locks were gone

    void sweep(QPointer<QWidget> window, const std::function<QWidget*()>& reopen, int depth) {
        if (!window) return;
        m_swept.insert(kindOf(window));
        for (int i = 0;; ++i) {
            if (!window && reopen) window = reopen();
            if (!window) return;
            const QList<QAbstractButton*> buttons = pressable(window);
            if (i >= buttons.size()) return;
            QAbstractButton* button = buttons.at(i);
            if (!button->isVisible() || !button->isEnabled()) continue;
            const QList<QPointer<QWidget>> before = openWindows(m_main);
            button->setFocus();
            const QString pressed =
                kindOf(window) + QLatin1Char(' ') + button->objectName() + QLatin1Char(' ') + button->text();
            QTest::keyClick(button, Qt::Key_Space);
            QApplication::processEvents();
            // "Membuat Data Baru" made another company the one in use: the
            // books are taken up again, as "Lokasi Database" would.
            if (sharedDatabase().location() != m_company) switchSharedDatabase(Database::open(m_company));
            carryOnAfterProgramEnd();
            if (failures.isEmpty() && !(holdsLock(m_company) && holdsLock(m_company + QStringLiteral("-shm"))))
                failures << QStringLiteral("the locks were gone after ") + pressed;
            for (const QPointer<QWidget>& opened : openWindows(m_main)) {
                if (!opened || before.contains(opened) || opened == window) continue;
                if (depth < 2 && !m_swept.contains(kindOf(opened))) sweep(opened, {}, depth + 1);
                if (opened) closeWindow(opened, m_messages);
            }
        }
    }

private:
    // A button that ends the program ("Lokasi Database"'s "Simpan") ends
    // every event loop from then on, each dialog's included, so that no
    // later dialog would list anything: the sweep goes on as after a new
    // start (the application's own loop, run once, clears the end).
    static void carryOnAfterProgramEnd() {
        QEventLoop probe;
        QTimer::singleShot(0, &probe, [&probe] { probe.exit(1); });
        if (probe.exec() == 1) return;
        QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
        QCoreApplication::exec();
    }

    static QString kindOf(QWidget* window) {
        return QString::fromLatin1(window->metaObject()->className()) + QLatin1Char('/') + window->objectName();
    }
    static QList<QAbstractButton*> pressable(QWidget* window) {
        QList<QAbstractButton*> out;
        for (QAbstractButton* b : window->findChildren<QAbstractButton*>())
            if (qobject_cast<QPushButton*>(b) || qobject_cast<QToolButton*>(b)) out << b;
        return out;
    }

    MDIForm1* m_main;
    MessageRecorder& m_messages;
    QString m_company;
    QSet<QString> m_swept;
};

}  // namespace

// The program's side, run only as the child of the test below.
TEST(CompanyFileLocksChild, Program) {
    const QString programDir = qEnvironmentVariable(kProgramDirVar);
    if (programDir.isEmpty()) GTEST_SKIP() << "run by CompanyFileLocks";
    SweepMessages messages;
    LaunchRecorder launched;
    ASSERT_TRUE(openStartupDatabase(programDir).has_value());
    Database& db = sharedDatabase();
    ASSERT_EQ(db.scalar(QStringLiteral("PRAGMA journal_mode")).toString(), QStringLiteral("wal"));
    const QString company = db.location();
    ASSERT_EQ(QFileInfo(company).absolutePath(), QFileInfo(QDir::homePath()).absoluteFilePath());
    const LoginAttempt login = checkLogin(db, QStringLiteral("Admin"), QStringLiteral("admin123"));
    ASSERT_EQ(login.outcome, LoginOutcome::Ok);
    startSession(db, login, QStringLiteral("Admin"));
    test::registerEveryScreen(db);
    auto* main = new MDIForm1(db, QStringLiteral("Admin"), false);
    main->applyLogin(loginState());
    main->resize(1366, 708);
    main->show();
    QApplication::setActiveWindow(main);
    ASSERT_TRUE(holdsLock(company) && holdsLock(company + QStringLiteral("-shm"))) << "the locks to keep";

    {
        DialogSweeper dialogs(company);
        ButtonSweep buttons(main, messages, company);
        for (const QString& name : registeredScreens()) {
            const auto open = [name] { return openScreen(name); };
            QPointer<QWidget> screen = open();
            buttons.sweep(screen, open, 0);
            if (screen) closeWindow(screen, messages);
        }
        if (dialogs.listed.size() != dialogs.shown)
            dialogs.failures << QStringLiteral("%1 dialogs listing files were shown, %2 of them listed their folder")
                                    .arg(dialogs.shown)
                                    .arg(dialogs.listed.size());
        for (const QString& listed : dialogs.listed) std::printf("LISTED %s\n", listed.toUtf8().constData());
        for (const QString& failure : dialogs.failures + buttons.failures)
            std::printf("FAILURE %s\n", failure.toUtf8().constData());
        std::fflush(stdout);
        ASSERT_TRUE(dialogs.failures.isEmpty() && buttons.failures.isEmpty());
        ASSERT_TRUE(std::any_of(dialogs.listed.cbegin(), dialogs.listed.cend(), [](const QString& d) {
            return d.startsWith(QLatin1String("QPrintDialog"));
        })) << "the print dialog was not reached";
    }

    // Another program opens and closes the company file.
    std::unique_ptr<QProcess> touch(startSelf(QStringLiteral("CompanyFileLocksChild.OtherProgram"),
                                              {QString::fromLatin1(kTouchVar) + QLatin1Char('=') + company}));
    ASSERT_TRUE(touch->waitForFinished(120000));
    ASSERT_EQ(touch->exitCode(), 0) << touch->readAllStandardOutput().toStdString();

    Database& books = sharedDatabase();
    ASSERT_EQ(books.location(), company);
    ManualJournal journal;
    journal.nomor = docNumber(books, QStringLiteral("GL"));
    journal.tanggal = QDate(2026, 6, 15);
    journal.keterangan = QStringLiteral("Kas ke kas kecil");
    journal.lines = {
        {QStringLiteral("01.1102"), QStringLiteral("Kas Kecil"), QStringLiteral("250,000.00"), QStringLiteral("0")},
        {QStringLiteral("01.1101"), QStringLiteral("Kas"), QStringLiteral("0"), QStringLiteral("250,000.00")}};
    const PostedJournal posted = saveManualJournal(books, journal);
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

TEST(CompanyFileLocks, ASaveAfterEveryDialogThatListsFilesIsInTheFileForEveryProgram) {
    if (!qEnvironmentVariableIsEmpty(kProgramDirVar) || !qEnvironmentVariableIsEmpty(kTouchVar))
        GTEST_SKIP() << "a child run";
    // The books in the user's home folder, where the dialogs start.
    QTemporaryDir home;
    QTemporaryDir program;
    const QString company = QDir(home.path()).filePath(QStringLiteral("toko.db"));
    {
        auto db = Database::open(company, true);
        migrate(*db);
        test::runEverySampleScript(*db);
        test::scrambleSamplePasswords(*db);
    }
    ASSERT_TRUE(writeLokasi(program.path(), company));

    std::unique_ptr<QProcess> child(startSelf(QStringLiteral("CompanyFileLocksChild.Program"),
                                              {QString::fromLatin1(kProgramDirVar) + QLatin1Char('=') + program.path(),
                                               QStringLiteral("BX_TEST_HOME=") + home.path()},
                                              home.path()));
    ASSERT_TRUE(child->waitForFinished(600000));
    const QString said = QString::fromUtf8(child->readAllStandardOutput());
    const int at = said.indexOf(QStringLiteral("SAVED "));
    ASSERT_GE(at, 0) << said.toStdString() << child->readAllStandardError().toStdString();
    const QString nomor = said.mid(at + 6).section(QLatin1Char('\n'), 0, 0).trimmed();
    QStringList listed;
    for (const QString& line : said.split(QLatin1Char('\n')))
        if (line.startsWith(QLatin1String("LISTED ")) && !listed.contains(line.mid(7))) listed << line.mid(7);
    std::printf("The dialogs that listed the books' folder: %s\n",
                listed.join(QStringLiteral("; ")).toUtf8().constData());
    EXPECT_EQ(child->exitStatus(), QProcess::CrashExit) << "the program was killed after the save";

    auto after = Database::open(company);
    EXPECT_EQ(after->scalar(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
    EXPECT_EQ(after->scalar(QStringLiteral("SELECT jumlah FROM hjurnal WHERE nomor = ?"), {nomor}).toDouble(), 250000.0)
        << nomor.toStdString();
    EXPECT_EQ(after->scalar(QStringLiteral("SELECT count(*) FROM djurnal WHERE nomor = ?"), {nomor}).toInt(), 2);
}
