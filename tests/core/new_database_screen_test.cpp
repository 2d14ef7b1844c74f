// Making a new database as a bookkeeper does: the question, the business
// type picked from the list, the file name and folder; then the new database
// is the one in use and the first-run wizard starts on it. A failure keeps
// Lokasi.txt and the database in use as they were.
#include "core/login_state.h"
#include "core/lokasi.h"
#include "core/ui/new_database_screens.h"
#include "core/ui/screen_registry.h"
#include "support/test_db.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

using namespace bx;

namespace {

// Looks up a button by object name; returns null if the screen has no such child.
QPushButton* newDatabaseButtonOf(QWidget* screen, const char* name) {
    return screen->findChild<QPushButton*>(QLatin1String(name));
}

QString textOf(QWidget* screen, const char* name) {
    return bx::test::childOf<QLineEdit>(screen, QLatin1String(name))->text();
}

// Screens close with a deferred delete, and the `QPointer` turns null only once those posted
// deletions are handled. Without this flush the check would see every closed screen as still
// alive, because no event loop runs between the steps of a test.
bool newDatabaseGone(const QPointer<QWidget>& screen) {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return screen.isNull();
}

// The business-type picker is found by object name among the visible top-level widgets rather than
// through `openInstance`, so a hidden leftover of the same name does not count.
QWidget* topLevelNamed(const char* name) {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String(name) && w->isVisible()) return w;
    return nullptr;
}

// Reads the whole file, or returns an empty array if it cannot be opened, so a missing
// `Lokasi.txt` compares as empty instead of failing the test.
QByteArray newDatabaseReadAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class NewDatabaseScreens : public test::DbTest {
protected:
    // The screens build SQLite files, so other engines skip before any setup. `Lokasi.txt` starts
    // with a quoted old path and CRLF, and the failure test compares those exact bytes afterwards.
    // The SETUP screen is replaced by a stub that only counts, so starting the wizard is
    // observable without a real wizard.
    void SetUp() override {
        if (db().engine() != Engine::Sqlite) GTEST_SKIP() << "the screens make SQLite files";
        m_db.addUser(QStringLiteral("A1"), QStringLiteral("Andi"), QStringLiteral("rahasia"));
        resetLoginState();
        loginState().userId = QStringLiteral("A1");
        QFile lokasi(lokasiPath(program.path()));
        ASSERT_TRUE(lokasi.open(QIODevice::WriteOnly));
        lokasi.write("\"/data/lama/toko.db\"\r\n");
        lokasi.close();
        registerNewDatabaseScreens(db());
        registerScreen(QStringLiteral("SETUP"), [this] {
            ++setupShown;
            return new QWidget;
        });
    }
    // Deletes any screen these tests may have opened and unregisters their names, so the next test
    // registers them afresh. The picker is deleted separately because it is found only as a
    // visible top-level window.
    void TearDown() override {
        delete screen;
        for (const char* name : {"Form1", "databasebaru", "SETUP"}) {
            if (QWidget* w = openInstance(QLatin1String(name))) delete w;
            unregisterScreen(QLatin1String(name));
        }
        if (QWidget* w = topLevelNamed("jenisusaha")) delete w;
        resetLoginState();
    }
    // Checks that Dir1 starts at the folder of the database in use, then points it at the
    // temporary data folder so every file made lands there. The callback counts how many times the
    // screen asks for the other screens to be closed.
    void open() {
        screen = new DatabaseBaru(db(), program.path(), [this] { ++othersClosed; });
        screen->show();
        EXPECT_EQ(QDir(bx::test::childOf<QLineEdit>(screen, QStringLiteral("Dir1"))->text()).absolutePath(),
                  QFileInfo(db().location()).absolutePath())
            << "the folder of the database in use to start with";
        bx::test::childOf<QLineEdit>(screen, QStringLiteral("Dir1"))->setText(data.path());
    }
    QTemporaryDir program;
    QTemporaryDir data;
    QPointer<DatabaseBaru> screen;
    int setupShown = 0;
    int othersClosed = 0;
};

}  // namespace

// Command2 only closes the question. Command1 closes it and opens databasebaru filled with the
// default name, business type and code.
TEST_F(NewDatabaseScreens, TheQuestionLeadsToTheNewDatabaseScreenOnlyOnYes) {
    QPointer<QWidget> form = openScreen(QStringLiteral("Form1"));
    ASSERT_TRUE(form);
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Pesan"));
    newDatabaseButtonOf(form, "Command2")->click();
    EXPECT_TRUE(newDatabaseGone(form));
    EXPECT_EQ(openInstance(QStringLiteral("databasebaru")), nullptr);

    form = openScreen(QStringLiteral("Form1"));
    newDatabaseButtonOf(form, "Command1")->click();
    EXPECT_TRUE(newDatabaseGone(form));
    QWidget* baru = openInstance(QStringLiteral("databasebaru"));
    ASSERT_TRUE(baru);
    EXPECT_EQ(baru->windowTitle(), QStringLiteral("Database Baru"));
    EXPECT_EQ(textOf(baru, "Text1"), QStringLiteral("Brantolex"));
    EXPECT_EQ(textOf(baru, "Text3"), QStringLiteral("DAGANG-UMUM"));
    EXPECT_EQ(textOf(baru, "Text2"), QStringLiteral("0000"));
}

// Moving through the list updates only the picker's own fields. Command1 copies the current row
// back to the screen and closes the picker, while Command2 closes it and copies nothing.
TEST_F(NewDatabaseScreens, ThePickerHandsBackTheRowItShows) {
    open();
    newDatabaseButtonOf(screen, "Command1")->click();
    QWidget* picker = topLevelNamed("jenisusaha");
    ASSERT_TRUE(picker);
    auto* list = picker->findChild<QTreeWidget*>(QStringLiteral("ListView1"));
    ASSERT_GE(list->topLevelItemCount(), 2);
    EXPECT_EQ(list->currentItem()->text(0), QStringLiteral("0000"));
    EXPECT_EQ(textOf(picker, "Text1"), QStringLiteral("DAGANG-UMUM"));

    list->setFocus();
    QTest::keyClick(list, Qt::Key_Down);
    EXPECT_EQ(textOf(picker, "Text2"), QStringLiteral("0001"));
    EXPECT_EQ(textOf(picker, "Text1"), QStringLiteral("JASA"));
    EXPECT_EQ(textOf(screen, "Text2"), QStringLiteral("0000")) << "nothing handed back before Pilih";

    QPointer<QWidget> alive(picker);
    newDatabaseButtonOf(picker, "Command1")->click();
    EXPECT_TRUE(newDatabaseGone(alive));
    EXPECT_EQ(textOf(screen, "Text2"), QStringLiteral("0001"));
    EXPECT_EQ(textOf(screen, "Text3"), QStringLiteral("JASA"));
    // The name is ready to be typed over.
    EXPECT_EQ(bx::test::childOf<QLineEdit>(screen, QStringLiteral("Text1"))->selectedText(),
              QStringLiteral("Brantolex"));

    // Keluar hands back nothing.
    newDatabaseButtonOf(screen, "Command1")->click();
    picker = topLevelNamed("jenisusaha");
    ASSERT_TRUE(picker);
    // Moving up to another row before Command2 proves that this button hands nothing back: Text2
    // keeps "0001".
    QTest::keyClick(picker->findChild<QTreeWidget*>(QStringLiteral("ListView1")), Qt::Key_Up);
    newDatabaseButtonOf(picker, "Command2")->click();
    EXPECT_EQ(textOf(screen, "Text2"), QStringLiteral("0001"));
}

// A successful Simpan makes `Bengkel.db` in the data folder. It rewrites `Lokasi.txt` to that path
// in native separators inside quotes, asks once for the other screens to close and starts SETUP
// once with `setupWizard` set. The screen deletes itself.
TEST_F(NewDatabaseScreens, SimpanMakesTheNewDatabaseTheOneInUseAndStartsTheWizard) {
    const QString before = db().location();
    open();
    screen->setBusinessType(QStringLiteral("0001"), QStringLiteral("JASA"));
    bx::test::childOf<QLineEdit>(screen, QStringLiteral("Text1"))->setText(QStringLiteral("Bengkel"));
    newDatabaseButtonOf(screen, "cmdsimpan")->click();

    const QString made = QDir(data.path()).filePath(QStringLiteral("Bengkel.db"));
    EXPECT_EQ(messages.lastText(), QStringLiteral("Lokasi database baru sudah disimpan !"));
    EXPECT_TRUE(QFileInfo::exists(made));
    EXPECT_EQ(newDatabaseReadAll(lokasiPath(program.path())).trimmed(),
              (QStringLiteral("\"") + QDir::toNativeSeparators(made) + QStringLiteral("\"")).toUtf8());
    EXPECT_EQ(othersClosed, 1);
    EXPECT_EQ(setupShown, 1);
    EXPECT_TRUE(loginState().setupWizard);
    EXPECT_TRUE(newDatabaseGone(QPointer<QWidget>(screen.data())));
    // The connection every screen holds now reaches the new database.
    EXPECT_NE(db().location(), before);
    EXPECT_EQ(QFileInfo(db().location()).canonicalFilePath(), QFileInfo(made).canonicalFilePath());
    // The service template's income account proves the file was built from type 0001 and not the
    // default.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT deskripsi FROM coa WHERE perkiraan = '04.1101'")).toString(),
              QStringLiteral("Pendapatan Jasa"));
    // The new database holds only the user who made it.
    EXPECT_EQ(test::rowCount(db(), QStringLiteral("user1")), 1);
}

// Three refusals in a row: an unknown creator, a declined replacement and a missing folder. After
// all of them, `Lokasi.txt`, the database in use, the wizard flag and the screen must all be
// unchanged.
TEST_F(NewDatabaseScreens, AFailureKeepsLokasiAndTheDatabaseInUse) {
    const QString before = db().location();
    const QByteArray lokasi = newDatabaseReadAll(lokasiPath(program.path()));
    open();

    // A creator missing from the database in use: the build fails.
    loginState().userId = QStringLiteral("ZZ");
    newDatabaseButtonOf(screen, "cmdsimpan")->click();
    EXPECT_TRUE(messages.lastText().startsWith(QStringLiteral("Database baru tidak berhasil dibuat !")))
        << messages.lastText().toStdString();
    // Hidden files are listed too, so not even a leftover temporary or journal file is allowed.
    EXPECT_TRUE(QDir(data.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());

    // An existing file is replaced only after Yes.
    loginState().userId = QStringLiteral("A1");
    QFile existing(QDir(data.path()).filePath(QStringLiteral("Brantolex.db")));
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.write("lama");
    existing.close();
    // Answering No to the replace question leaves the old file at its 4 bytes ("lama").
    messages.answerNext(Answer::No);
    newDatabaseButtonOf(screen, "cmdsimpan")->click();
    EXPECT_EQ(QFileInfo(existing.fileName()).size(), 4);

    // A folder that does not exist.
    screen->findChild<QLineEdit*>(QStringLiteral("Dir1"))
        ->setText(QDir(data.path()).filePath(QStringLiteral("tidak/ada")));
    newDatabaseButtonOf(screen, "cmdsimpan")->click();
    EXPECT_EQ(messages.lastText(), QStringLiteral("Folder penyimpanan data baru tidak ditemukan !"));

    EXPECT_EQ(newDatabaseReadAll(lokasiPath(program.path())), lokasi);
    EXPECT_EQ(db().location(), before);
    EXPECT_EQ(setupShown, 0);
    EXPECT_FALSE(loginState().setupWizard);
    // After a failure the screen stays open, so the user can correct the entry and try again.
    EXPECT_FALSE(newDatabaseGone(QPointer<QWidget>(screen.data())));
}
