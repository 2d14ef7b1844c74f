// The program started on a database that holds no company yet, as a shop
// starts its own books: the start-up says so and asks, the new-company
// screen takes the business type and the first user by keys, the login
// follows with his name filled in, and his login opens the main window with
// the first-run wizard.
#include "core/lokasi.h"
#include "core/migrations.h"
#include "core/ui/start_screens.h"
#include "sample_main_window.h"
#include "support/checked.h"

#include <QAbstractButton>
#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>

using namespace bx;
using namespace bx::test;

namespace {

QWidget* shownTopLevel(const char* name) {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String(name) && w->isVisible()) return w;
    return nullptr;
}

class FirstStart : public DbTest {
protected:
    void SetUp() override {
        migrate(*Database::open(samplePath(program.path()), true));
        QFile empty(QDir(program.path()).filePath(QStringLiteral("toko.db")));
        ASSERT_TRUE(empty.open(QIODevice::WriteOnly));
        empty.close();
        ASSERT_TRUE(writeLokasi(program.path(), empty.fileName()));
    }
    void TearDown() override {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible()) w->close();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        for (const QString& name : registeredScreens()) unregisterScreen(name);
        resetLoginState();
        setSharedDatabase(nullptr);
    }
    // Types `text` into the box holding the keys, then Enter.
    static void typeAndEnter(QWidget* window, const QString& text) {
        QWidget* box = window->focusWidget();
        ASSERT_NE(box, nullptr);
        QTest::keyClicks(box, text);
        QTest::keyClick(box, Qt::Key_Return);
    }

    QTemporaryDir program;
};

}  // namespace

TEST_F(FirstStart, AnEmptyDatabaseLeadsToItsCompanyAndItsFirstUsersLogin) {
    messages.answerNext(Answer::Yes);
    const auto resolved = openStartupDatabase(program.path());
    ASSERT_TRUE(resolved.has_value());
    ASSERT_EQ(messages.questions().size(), 1u);
    const QString told = elementAt(messages.questions(), 0).text;
    EXPECT_TRUE(told.contains(QStringLiteral("belum berisi data perusahaan"))) << told.toStdString();
    EXPECT_TRUE(told.contains(QStringLiteral("Buat data perusahaan baru di database ini?"))) << told.toStdString();
    registerEveryScreen(sharedDatabase());

    QWidget* screen = showStartScreens(sharedDatabase(), *resolved);
    ASSERT_EQ(screen->objectName(), QStringLiteral("databasebaru"));
    QApplication::setActiveWindow(screen);
    ASSERT_TRUE(QTest::qWaitForWindowActive(screen));
    EXPECT_EQ(bx::test::childOf<QLineEdit>(screen, QStringLiteral("txtlokasi"))->text(), resolved->location);
    EXPECT_EQ(bx::test::childOf<QLineEdit>(screen, QStringLiteral("Text2"))->text(), QStringLiteral("0000"));
    ASSERT_EQ(screen->focusWidget()->objectName(), QStringLiteral("txtnama"));

    // A repeat that differs is refused, the keys go back to it.
    typeAndEnter(screen, QStringLiteral("Pemilik"));
    typeAndEnter(screen, QStringLiteral("PM"));
    typeAndEnter(screen, QStringLiteral("toko2026"));
    typeAndEnter(screen, QStringLiteral("toko2025"));
    ASSERT_EQ(screen->focusWidget()->objectName(), QStringLiteral("cmdsimpan"));
    QTest::keyClick(screen->focusWidget(), Qt::Key_Return);
    EXPECT_EQ(messages.lastText(), QStringLiteral("Ulangi pengisian password !"));
    EXPECT_EQ(rowCount(sharedDatabase(), QStringLiteral("user1")), 0);
    ASSERT_EQ(screen->focusWidget()->objectName(), QStringLiteral("txtulang"));
    // Escape with a first user typed asks first; "Tidak" keeps the screen and what it holds.
    const std::size_t asked = messages.questions().size();
    messages.answerNext(Answer::No);
    QTest::keyClick(screen->focusWidget(), Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_EQ(messages.questions().size(), asked + 1);
    ASSERT_TRUE(screen->isVisible());
    EXPECT_EQ(bx::test::childOf<QLineEdit>(screen, QStringLiteral("txtnama"))->text(), QStringLiteral("Pemilik"));
    bx::test::childOf<QLineEdit>(screen, QStringLiteral("txtulang"))->setFocus();
    QTest::keyClick(screen->focusWidget(), Qt::Key_A, Qt::ControlModifier);
    // Saved by Alt+S from the repeat box, as from any box: the access key
    // saves and types no "s" into the password.
    QTest::keyClicks(screen->focusWidget(), QStringLiteral("toko2026"));
    QPointer<QAbstractButton> simpan = screen->findChild<QAbstractButton*>(QStringLiteral("cmdsimpan"));
    ASSERT_TRUE(simpan);
    QTest::keyClick(screen->focusWidget(), Qt::Key_S, Qt::AltModifier);
    QTRY_VERIFY(!simpan || !simpan->isDown());  // the access key's click comes as the button goes up
    EXPECT_TRUE(messages.lastText().startsWith(QStringLiteral("Data perusahaan sudah dibuat !\nLogin sebagai Pemilik")))
        << messages.lastText().toStdString();

    // The login, the name filled in, the keys in the password box.
    QWidget* login = shownTopLevel("frmuser");
    ASSERT_NE(login, nullptr);
    QApplication::setActiveWindow(login);
    ASSERT_TRUE(QTest::qWaitForWindowActive(login));
    EXPECT_EQ(bx::test::childOf<QLineEdit>(login, QStringLiteral("txtuser"))->text(), QStringLiteral("Pemilik"));
    ASSERT_EQ(login->focusWidget()->objectName(), QStringLiteral("txtPassword"));
    typeAndEnter(login, QStringLiteral("toko2026"));
    MDIForm1* main = MDIForm1::current();
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(loginState().userId, QStringLiteral("PM"));
    EXPECT_NE(openInstance(QStringLiteral("SETUP")), nullptr) << "the first-run wizard";
}
