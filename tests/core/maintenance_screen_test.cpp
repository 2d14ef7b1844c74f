// The location screen and the backup screens as a bookkeeper uses them: the
// typed location is stored trimmed only after Yes, and a copy unlocks what
// follows it only when it was made and checked.
#include "core/lokasi.h"
#include "core/save_lock.h"
#include "core/ui/backup_screens.h"
#include "core/ui/database_location.h"
#include "core/ui/screen_registry.h"
#include "support/checked.h"
#include "support/test_db.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using namespace bx;

namespace {

QPushButton* buttonOf(QWidget* screen, const char* name) {
    return screen->findChild<QPushButton*>(QLatin1String(name));
}

// A screen closed with WA_DeleteOnClose is gone once its deferred delete ran.
bool gone(const QPointer<QWidget>& screen) {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return screen.isNull();
}

QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class LocationScreen : public test::DbTest {
protected:
    void TearDown() override { delete screen; }
    void open() {
        screen = new DatabaseLocation(folder.path(), [this] { ++ended; });
        screen->show();
        text = screen->findChild<QLineEdit*>(QStringLiteral("Text1"));
    }
    void writeOld() {
        QFile f(lokasiPath(folder.path()));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("\"/data/lama/toko.db\"\r\n");
    }
    QTemporaryDir folder;
    QPointer<DatabaseLocation> screen;
    QLineEdit* text = nullptr;
    int ended = 0;
};

class BackupScreens : public test::DbTest {
protected:
    void SetUp() override {
        registerBackupScreens(db());
        // The purge screen stands in for the one the ledger registers.
        registerScreen(QStringLiteral("Optimasi3"), [] {
            auto* w = new QWidget;
            w->setObjectName(QStringLiteral("Optimasi3"));
            w->setAttribute(Qt::WA_DeleteOnClose);
            return w;
        });
    }
    void TearDown() override {
        for (const char* name : {"Optimasi", "Optimasi2", "Optimasi3"})
            if (QWidget* w = openInstance(QLatin1String(name))) delete w;
        for (const char* name : {"Optimasi", "Optimasi2", "Optimasi3"}) unregisterScreen(QLatin1String(name));
    }
    Optimasi2* copyScreen() { return qobject_cast<Optimasi2*>(openInstance(QStringLiteral("Optimasi2"))); }
    void fill(Optimasi2* screen, const QString& folderPath, const QString& name) {
        bx::test::childOf<QLineEdit>(screen, QStringLiteral("Dir1"))->setText(folderPath);
        bx::test::childOf<QLineEdit>(screen, QStringLiteral("Text1"))->setText(name);
    }
    QTemporaryDir out;
};

}  // namespace

TEST_F(LocationScreen, StartsWithTheLocationInUseAndStoresATypedPathTrimmedAfterYes) {
    writeOld();
    open();
    EXPECT_EQ(screen->windowTitle(), QStringLiteral("Lokasi Database"));
    EXPECT_EQ(text->text(), QStringLiteral("/data/lama/toko.db"));

    text->setText(QStringLiteral("   /data/arsip/Januari_2024.db  "));
    messages.answerNext(Answer::No);
    buttonOf(screen, "Command1")->click();
    EXPECT_EQ(readAll(lokasiPath(folder.path())), QByteArray("\"/data/lama/toko.db\"\r\n"));
    EXPECT_EQ(ended, 0);
    ASSERT_EQ(messages.questions().size(), 1u);
    EXPECT_EQ(
        bx::test::elementAt(messages.questions(), 0).text,
        QStringLiteral("Anda yakin ingin memakai database ini?, Pastikan Anda mengetahui password untuk Login nya"));
    EXPECT_EQ(bx::test::elementAt(messages.questions(), 0).title, QStringLiteral("KONFIRMASI"));

    messages.answerNext(Answer::Yes);
    buttonOf(screen, "Command1")->click();
    EXPECT_EQ(readAll(lokasiPath(folder.path())), QByteArray("\"/data/arsip/Januari_2024.db\"\r\n"));
    EXPECT_EQ(messages.lastText(), QStringLiteral("Lokasi baru sudah disimpan ! "));
    EXPECT_EQ(ended, 1);
}

// An address with a password is shown masked; saved untouched it keeps its
// password, retyped it is stored as typed.
TEST_F(LocationScreen, AnAddressWithAPasswordIsShownMasked) {
    {
        QFile f(lokasiPath(folder.path()));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("\"postgresql://toko:Rahasia-Toko-77@localhost:5432/buku\"\r\n");
    }
    open();
    EXPECT_EQ(text->text(), QStringLiteral("postgresql://toko:****@localhost:5432/buku"));
    messages.answerNext(Answer::Yes);
    buttonOf(screen, "Command1")->click();
    EXPECT_EQ(readAll(lokasiPath(folder.path())),
              QByteArray("\"postgresql://toko:Rahasia-Toko-77@localhost:5432/buku\"\r\n"));
    messages.answerNext(Answer::Yes);
    text->setText(QStringLiteral("postgresql://toko:****@server:5432/buku"));
    buttonOf(screen, "Command1")->click();
    EXPECT_EQ(readAll(lokasiPath(folder.path())), QByteArray("\"postgresql://toko:****@server:5432/buku\"\r\n"));
}

// A password typed as it is, holding "/", "#", "?", "@" and "%": the screen
// shows none of it.
TEST_F(LocationScreen, APasswordOfAnyCharactersIsShownMasked) {
    {
        QFile f(lokasiPath(folder.path()));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("\"postgresql://toko:Ra/ha#si?a@77%25@localhost:5432/buku\"\r\n");
    }
    open();
    EXPECT_EQ(text->text(), QStringLiteral("postgresql://toko:****@localhost:5432/buku"));
}

TEST_F(LocationScreen, AServerAddressIsStoredAsTypedAndAnUnwritableFileIsSaid) {
    open();  // no Lokasi.txt yet: the box starts empty
    EXPECT_TRUE(text->text().isEmpty());
    messages.answerNext(Answer::Yes);
    text->setText(QStringLiteral("postgresql://kasir@server:5432/toko"));
    buttonOf(screen, "Command1")->click();
    EXPECT_EQ(readAll(lokasiPath(folder.path())), QByteArray("\"postgresql://kasir@server:5432/toko\"\r\n"));
    EXPECT_EQ(ended, 1);

    // Lokasi.txt cannot be written (a folder stands in its place).
    QFile::remove(lokasiPath(folder.path()));
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("Lokasi.txt")));
    messages.answerNext(Answer::Yes);
    buttonOf(screen, "Command1")->click();
    EXPECT_TRUE(messages.lastText().startsWith(QStringLiteral("Lokasi baru tidak bisa disimpan !")))
        << messages.lastText().toStdString();
    EXPECT_EQ(ended, 1);

    // An empty box is refused before the question.
    const size_t asked = messages.questions().size();
    text->setText(QStringLiteral("   "));
    buttonOf(screen, "Command1")->click();
    EXPECT_EQ(messages.lastText(), QStringLiteral("Lokasi database belum diisi !"));
    EXPECT_EQ(messages.questions().size(), asked);
}

TEST_F(BackupScreens, BatalOnlyClosesAlsoByTheSpaceBar) {
    QPointer<QWidget> intro = openScreen(QStringLiteral("Optimasi"));
    ASSERT_TRUE(intro);
    QPushButton* cancel = buttonOf(intro, "Command1");
    EXPECT_EQ(cancel->text().remove(QLatin1Char('&')), QStringLiteral("Batal"));
    cancel->setFocus();
    QTest::keyClick(cancel, Qt::Key_Space);
    EXPECT_TRUE(gone(intro));
    EXPECT_EQ(openInstance(QStringLiteral("Optimasi3")), nullptr);
    EXPECT_EQ(openInstance(QStringLiteral("Optimasi2")), nullptr);
}

TEST_F(BackupScreens, TheCompressPathCopiesThenOpensThePurgeScreen) {
    QPointer<QWidget> intro = openScreen(QStringLiteral("Optimasi"));
    buttonOf(intro, "Command2")->click();  // "Lanjutkan"
    EXPECT_TRUE(gone(intro));
    Optimasi2* copy = copyScreen();
    ASSERT_TRUE(copy);
    EXPECT_TRUE(buttonOf(copy, "cmdsimpan")->isVisible());
    EXPECT_FALSE(buttonOf(copy, "CmdSimpan2")->isVisible());
    EXPECT_FALSE(buttonOf(copy, "CmdSimpan3")->isVisible());
    EXPECT_EQ(bx::test::childOf<QLineEdit>(copy, QStringLiteral("Text1"))->text(), QStringLiteral("Brantolex"));

    fill(copy, out.path(), QStringLiteral("Jan24-Mar24"));
    buttonOf(copy, "cmdsimpan")->click();
    EXPECT_EQ(messages.lastText(), QStringLiteral("Database sudah dicopy !"));
    EXPECT_TRUE(QFileInfo::exists(QDir(out.path()).filePath(QStringLiteral("Jan24-Mar24.db"))));
    EXPECT_EQ(copyScreen(), nullptr);
    EXPECT_NE(openInstance(QStringLiteral("Optimasi3")), nullptr);
}

TEST_F(BackupScreens, TheMenuBackupClosesAfterACheckedCopyAndSaysWhyAFailedOneFailed) {
    ASSERT_TRUE(openScreen(QStringLiteral("Optimasi2")));
    Optimasi2* copy = copyScreen();
    EXPECT_TRUE(buttonOf(copy, "CmdSimpan3")->isVisible());
    EXPECT_FALSE(buttonOf(copy, "cmdsimpan")->isVisible());

    // A folder that does not exist: the reason, the screen stays, nothing follows.
    fill(copy, QDir(out.path()).filePath(QStringLiteral("tidak-ada")), QStringLiteral("Januari_2024"));
    buttonOf(copy, "CmdSimpan3")->click();
    EXPECT_TRUE(messages.lastText().startsWith(QStringLiteral("Database tidak berhasil dicopy !")))
        << messages.lastText().toStdString();
    ASSERT_EQ(copyScreen(), copy);
    EXPECT_TRUE(saveLockFree(db()));

    // The database in use is refused before any question.
    const QFileInfo live(db().location());
    fill(copy, live.absolutePath(), live.fileName());
    buttonOf(copy, "CmdSimpan3")->click();
    EXPECT_EQ(messages.lastText(),
              QStringLiteral("Database hasil BackUp tidak boleh sama dengan database yang sedang dipakai !"));
    EXPECT_TRUE(messages.questions().empty());
    ASSERT_EQ(copyScreen(), copy);

    // An existing file: No keeps it and the screen open; Yes replaces it.
    QFile existing(QDir(out.path()).filePath(QStringLiteral("Januari_2024.db")));
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.write("lama");
    existing.close();
    fill(copy, out.path(), QStringLiteral("Januari_2024.db"));
    messages.answerNext(Answer::No);
    buttonOf(copy, "CmdSimpan3")->click();
    EXPECT_EQ(QFileInfo(existing.fileName()).size(), 4);
    ASSERT_EQ(copyScreen(), copy);
    messages.answerNext(Answer::Yes);
    buttonOf(copy, "CmdSimpan3")->click();
    EXPECT_EQ(messages.lastText(), QStringLiteral("Database sudah dicopy !"));
    EXPECT_GT(QFileInfo(existing.fileName()).size(), 4);
    EXPECT_EQ(copyScreen(), nullptr);
    EXPECT_EQ(openInstance(QStringLiteral("Optimasi3")), nullptr);
}
