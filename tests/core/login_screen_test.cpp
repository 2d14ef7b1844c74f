#include "core/login_state.h"
#include "core/lokasi.h"
#include "core/ui/frmsplash.h"
#include "core/ui/frmuser.h"
#include "core/ui/mdiform1.h"
#include "core/ui/start_screens.h"
#include "support/checked.h"
#include "support/test_db.h"

#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

using namespace bx;

class LoginScreen : public test::DbTest {
protected:
    void SetUp() override {
        m_db.addUser(QStringLiteral("AD"), QStringLiteral("Admin"), QStringLiteral("Rahasia1"));
        db().exec(QStringLiteral("INSERT INTO perusahaan (kode, nama) VALUES ('SMS', 'PT Sinar Maju Sentosa')"));
        screen = std::make_unique<FrmUser>(db(), false);
        screen->show();
        QApplication::setActiveWindow(screen.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(screen.get()));
        user = screen->findChild<QLineEdit*>(QStringLiteral("txtuser"));
        password = screen->findChild<QLineEdit*>(QStringLiteral("txtPassword"));
        ok = screen->findChild<QPushButton*>(QStringLiteral("Command1"));
        ASSERT_TRUE(user && password && ok);
    }
    void TearDown() override {
        if (screen && screen->mainWindow()) delete screen->mainWindow();
    }
    std::unique_ptr<FrmUser> screen;
    QLineEdit* user = nullptr;
    QLineEdit* password = nullptr;
    QPushButton* ok = nullptr;
};

TEST_F(LoginScreen, EnterMovesFromNameToPasswordAndEnterThereLogsIn) {
    EXPECT_EQ(password->maxLength(), 12);
    EXPECT_EQ(user->maxLength(), 20);
    user->setFocus();
    QTest::keyClicks(user, QStringLiteral(" Admin"));
    QTest::keyClick(user, Qt::Key_Return);
    EXPECT_EQ(screen->focusWidget(), password) << screen->focusWidget()->objectName().toStdString();
    QTest::keyClicks(password, QStringLiteral("Rahasia1"));
    QTest::keyClick(password, Qt::Key_Return);
    ASSERT_NE(screen->mainWindow(), nullptr);
    EXPECT_EQ(screen->mainWindow()->windowTitle(), QStringLiteral("PT Sinar Maju Sentosa"));
    EXPECT_EQ(screen->mainWindow()->userName(), QStringLiteral(" Admin"));
    EXPECT_EQ(loginState().userId, QStringLiteral("AD"));
    EXPECT_TRUE(messages.messages().empty());
}

TEST_F(LoginScreen, WrongPasswordKeepsTheScreenAndSelectsThePassword) {
    user->setText(QStringLiteral("Admin"));
    password->setText(QStringLiteral("salah"));
    ok->click();
    EXPECT_EQ(screen->mainWindow(), nullptr);
    EXPECT_EQ(messages.lastText(), QStringLiteral("Password salah ! "));
    EXPECT_EQ(bx::test::lastOf(messages.messages()).title, QStringLiteral("Pesan"));
    EXPECT_EQ(password->selectedText(), QStringLiteral("salah"));
}

TEST_F(LoginScreen, EmptyBoxesAreRefused) {
    ok->click();
    EXPECT_EQ(messages.lastText(), QStringLiteral("User dan Password harus diisi !"));
    EXPECT_EQ(screen->mainWindow(), nullptr);
}

TEST(Splash, ClosesItselfOnTheSixteenthTickUnlessInVersionMode) {
    auto* splash = new FrmSplash(false);
    QPointer<FrmSplash> alive(splash);
    splash->show();
    for (int i = 0; i < 15; ++i) splash->onTick();
    ASSERT_TRUE(alive);
    EXPECT_TRUE(splash->isVisible());
    splash->onTick();
    EXPECT_FALSE(alive && alive->isVisible());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    FrmSplash version(true);
    version.setAttribute(Qt::WA_DeleteOnClose, false);
    version.show();
    for (int i = 0; i < 40; ++i) version.onTick();
    EXPECT_TRUE(version.isVisible());
}

namespace {

QWidget* shownSplash() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("frmSplash") && w->isVisible()) return w;
    return nullptr;
}

}  // namespace

// The login is the first thing on the screen: its splash comes once the
// login has painted itself, and the keys stay in the login's name box.
TEST_F(LoginScreen, TheSplashComesOverTheLoginOnceTheLoginIsOnTheScreen) {
    screen.reset();
    QPointer<QWidget> login = showStartScreens(db(), ResolvedDatabase{db().location()});
    ASSERT_TRUE(login);
    EXPECT_EQ(login->objectName(), QStringLiteral("frmuser"));
    EXPECT_EQ(shownSplash(), nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(login));
    QTRY_VERIFY(shownSplash() != nullptr);
    QApplication::setActiveWindow(login);
    QTRY_VERIFY(login->isActiveWindow());
    EXPECT_EQ(QApplication::focusWidget(), login->findChild<QLineEdit*>(QStringLiteral("txtuser")));
    shownSplash()->close();
    login->close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST(FirstPaint, TheWorkRunsOnceAfterTheFirstPaintOrAsTheWindowGoes) {
    int runs = 0;
    auto* painted = new QWidget;
    afterFirstPaint(painted, [&runs] { ++runs; });
    EXPECT_EQ(runs, 0);
    painted->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(painted));
    QTRY_COMPARE(runs, 1);
    painted->update();
    QApplication::processEvents();
    delete painted;
    QApplication::processEvents();
    EXPECT_EQ(runs, 1);

    int early = 0;
    auto* never = new QWidget;
    afterFirstPaint(never, [&early] { ++early; });
    delete never;
    QTRY_COMPARE(early, 1);
}
