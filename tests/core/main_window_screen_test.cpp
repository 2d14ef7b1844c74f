#include "core/login.h"
#include "core/login_state.h"
#include "core/rights.h"
#include "core/ui/core_screens.h"
#include "core/ui/dashboard.h"
#include "core/ui/frmuser.h"
#include "core/ui/main_menu.h"
#include "core/ui/mdiform1.h"
#include "core/ui/screen_registry.h"
#include "platform/clock.h"
#include "platform/format.h"
#include "support/test_db.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSet>
#include <QTest>
#include <QToolButton>

using namespace bx;

namespace {

const QDate kToday(2026, 3, 16);

QString flagDenying(const QList<int>& denied) {
    QString flag(kAccountingRights, QLatin1Char('1'));
    for (int p : denied) flag[p - 1] = QLatin1Char('0');
    return flag;
}

// Every screen the menu, the icon bar and the dashboard name.
QSet<QString> namedScreens() {
    QSet<QString> names;
    for (const MenuItemDef& item : mainMenuItems())
        if (item.screen) names.insert(QString::fromLatin1(item.screen));
    for (const DashboardShortcut& s : Dashboard::shortcuts()) names.insert(QString::fromLatin1(s.screen));
    for (int n = 1; n <= 7; ++n) names.insert(QString::fromLatin1(iconScreen(n)));
    names.insert(QStringLiteral("Hopembelian"));
    names.insert(QStringLiteral("Hopenjualan"));
    return names;
}

// A stand-in for a screen another subsystem builds: its buttons start hidden.
QWidget* standIn(const QString& name) {
    auto* w = new QWidget;
    w->setObjectName(name);
    w->setWindowTitle(name);
    for (const char* button : {"Command3", "Command4", "cmd_cek", "cmdEtalase", "CmdSimpan3"}) {
        auto* b = new QPushButton(QString::fromLatin1(button), w);
        b->setObjectName(QString::fromLatin1(button));
        b->hide();
    }
    return w;
}

class MainWindowScreen : public test::DbTest {
protected:
    void SetUp() override {
        Dashboard::setProgramEnd([this] { ++programEnds; });
        db().exec(QStringLiteral("INSERT INTO perusahaan (kode, nama) VALUES ('SMS', 'PT Sinar Maju Sentosa')"));
    }
    void TearDown() override {
        delete main;
        for (const QString& name : namedScreens()) unregisterScreen(name);
        unregisterScreen(QStringLiteral("frmSplash"));
        resetLoginState();
        Dashboard::setProgramEnd({});
    }
    // The core screens, and stand-ins for every other screen unless `onlyCore`.
    void registerScreens(bool onlyCore = false) {
        registerCoreScreens(db());
        if (onlyCore) return;
        for (const QString& name : namedScreens())
            if (!screenRegistered(name)) registerScreen(name, [name] { return standIn(name); });
    }
    void setRetail(const char* value) {
        db().exec(QStringLiteral("INSERT INTO tambahan (aplikasi, Status) VALUES ('retail', ?)"),
                  {QString::fromLatin1(value)});
    }
    // What a successful login does: the session, the main window, the login's effects.
    MDIForm1* logIn(const QString& flag = flagDenying({})) {
        m_db.addUser(QStringLiteral("AD"), QStringLiteral("Admin"), QStringLiteral("Rahasia1"), flag);
        LoginAttempt attempt = checkLogin(db(), QStringLiteral("Admin"), QStringLiteral("Rahasia1"));
        startSession(db(), attempt, QStringLiteral("Admin"));
        main = new MDIForm1(db(), QStringLiteral("Admin"), false);
        main->applyLogin(loginState());
        main->show();
        return main;
    }
    bool offered(const char* item) { return main->menuItem(QString::fromLatin1(item))->isVisible(); }
    QMdiSubWindow* subWindowOf(const QString& screen) {
        for (QMdiSubWindow* sub : main->mdiArea()->subWindowList())
            if (sub->widget() && sub->widget()->objectName() == screen) return sub;
        return nullptr;
    }

    clock::FixedClock fixed{kToday};
    MDIForm1* main = nullptr;
    int programEnds = 0;
};

}  // namespace

TEST_F(MainWindowScreen, LoginShowsTheFullMenuTheIconBarAndTheDashboard) {
    registerScreens();
    m_db.addUser(QStringLiteral("AD"), QStringLiteral("Admin"), QStringLiteral("Rahasia1"));
    setRetail("y");
    FrmUser login(db(), false);
    login.show();
    login.findChild<QLineEdit*>(QStringLiteral("txtuser"))->setText(QStringLiteral("Admin "));
    login.findChild<QLineEdit*>(QStringLiteral("txtPassword"))->setText(QStringLiteral("Rahasia1"));
    login.findChild<QPushButton*>(QStringLiteral("Command1"))->click();
    main = login.mainWindow();
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(MDIForm1::current(), main);
    EXPECT_EQ(main->windowTitle(), QStringLiteral("PT Sinar Maju Sentosa"));
    EXPECT_EQ(main->findChild<QLabel*>(QStringLiteral("Text2"))->text(), QStringLiteral("Admin "));

    const QList<QAction*> top = main->menuBar()->actions();
    ASSERT_EQ(top.size(), 1);
    EXPECT_EQ(top.first()->text(), QStringLiteral("&Menu"));
    for (const MenuItemDef& item : mainMenuItems()) {
        QAction* action = main->menuItem(QString::fromLatin1(item.name));
        ASSERT_NE(action, nullptr) << item.name;
        EXPECT_EQ(action->text(), QString::fromUtf8(item.caption)) << item.name;
        EXPECT_TRUE(action->isVisible()) << item.name;
        EXPECT_TRUE(action->isEnabled()) << item.name;
    }
    for (int n = 1; n <= 7; ++n) {
        QToolButton* icon = main->icon(n);
        ASSERT_NE(icon, nullptr);
        EXPECT_EQ(icon->objectName(), QStringLiteral("ikon%1").arg(n));
        EXPECT_TRUE(icon->isEnabled()) << n;
        for (QChar edge : {u'a', u'b', u'c', u'd'})
            EXPECT_TRUE(main->findChild<QWidget*>(QStringLiteral("grs%1%2").arg(n).arg(edge))->isHidden());
    }
    Dashboard* dash = main->dashboard();
    EXPECT_EQ(dash->objectName(), QStringLiteral("Menu"));
    EXPECT_TRUE(dash->isVisible());
    for (const DashboardShortcut& s : Dashboard::shortcuts()) {
        EXPECT_TRUE(dash->shortcut(s.label)->isVisible()) << s.label;
        EXPECT_TRUE(dash->shortcut(s.label)->isEnabled()) << s.label;
    }
    EXPECT_TRUE(dash->arrivalButton()->isHidden());
    EXPECT_TRUE(dash->deliveryButton()->isHidden());
}

TEST_F(MainWindowScreen, EveryMenuCaptionOfTheRightsTableNamesExactlyOneItem) {
    registerScreens();
    logIn();
    for (const RightPosition& r : accountingRights())
        for (const QString& caption : r.menus) {
            int found = 0;
            for (const MenuItemDef& item : mainMenuItems()) found += caption == QString::fromUtf8(item.caption);
            EXPECT_EQ(found, 1) << r.pos << " " << caption.toStdString();
        }
}

TEST_F(MainWindowScreen, DeniedPositionsWithdrawExactlyWhatTheRightsTableSays) {
    const QList<QList<int>> cases = {{2, 5, 39}, {26, 28, 36, 40}, {1, 4, 8, 13, 16, 19, 24, 27, 32, 35}};
    registerScreens();
    setRetail("y");
    for (const QList<int>& denied : cases) {
        SCOPED_TRACE(QStringLiteral("denied %1").arg(denied.size()).toStdString());
        delete main;
        main = nullptr;
        db().exec(QStringLiteral("DELETE FROM user1"));
        db().exec(QStringLiteral("DELETE FROM hitung"));
        logIn(flagDenying(denied));

        QSet<QString> hiddenCaptions, hiddenLabels;
        QSet<int> greyedIcons;
        for (int p : denied) {
            const RightPosition& r = accountingRight(p);
            for (const QString& c : r.menus) hiddenCaptions.insert(c);
            if (r.icon) greyedIcons.insert(r.icon);
            if (r.dashboardLabel) hiddenLabels.insert(QString::fromLatin1(r.dashboardLabel));
        }
        for (const MenuItemDef& item : mainMenuItems()) {
            QAction* action = main->menuItem(QString::fromLatin1(item.name));
            EXPECT_EQ(action->isVisible(), !hiddenCaptions.contains(action->text())) << item.name;
            if (action->isVisible()) {
                EXPECT_TRUE(action->isEnabled()) << item.name;
            }
        }
        for (int n = 1; n <= 7; ++n) {
            EXPECT_TRUE(main->icon(n)->isVisible()) << n;
            EXPECT_EQ(main->icon(n)->isEnabled(), !greyedIcons.contains(n)) << n;
        }
        for (const DashboardShortcut& s : Dashboard::shortcuts()) {
            QLabel* label = main->dashboard()->shortcut(s.label);
            EXPECT_EQ(label->isVisible(), !hiddenLabels.contains(label->objectName())) << s.label;
        }
    }
    // The right box of position 39 is unticked as well.
    EXPECT_TRUE(loginState().allowed(QStringLiteral("CEtalase")));
}

TEST_F(MainWindowScreen, PositionFortyAlsoWithdrawsTheTopLevelReset) {
    registerScreens();
    logIn(flagDenying({40}));
    EXPECT_FALSE(offered("m87"));
    EXPECT_FALSE(offered("mrst"));
}

TEST_F(MainWindowScreen, GreyedIconOpensNothingAndAnAllowedOneOpensItsScreen) {
    registerScreens();
    logIn(flagDenying({2}));
    main->icon(1)->click();
    EXPECT_EQ(openInstance(QStringLiteral("Hjurnal")), nullptr);
    main->icon(2)->click();
    EXPECT_NE(subWindowOf(QStringLiteral("Tpenjualan")), nullptr);
}

TEST_F(MainWindowScreen, CashierFlagDecidesMutasiAndPasswordKasir) {
    struct Case { const char* retail; QList<int> denied; bool mutasi; bool kasir; };
    const Case cases[] = {
        {"n", {}, false, false},    // unavailable even with rights 39 and 43
        {"y", {}, true, true},
        {"y", {39}, false, true},
        {"y", {43}, true, false},
    };
    registerScreens();
    for (const Case& c : cases) {
        delete main;
        main = nullptr;
        db().exec(QStringLiteral("DELETE FROM user1"));
        db().exec(QStringLiteral("DELETE FROM hitung"));
        db().exec(QStringLiteral("DELETE FROM tambahan"));
        setRetail(c.retail);
        logIn(flagDenying(c.denied));
        EXPECT_EQ(offered("m75"), c.mutasi) << c.retail << c.denied.size();
        EXPECT_EQ(offered("mpr"), c.kasir) << c.retail << c.denied.size();
    }
}

TEST_F(MainWindowScreen, UnregisteredScreensLeaveTheirEntriesPresentButDisabled) {
    registerScreens(true);
    logIn();
    QAction* journal = main->menuItem(QStringLiteral("m12"));
    EXPECT_TRUE(journal->isVisible());
    EXPECT_FALSE(journal->isEnabled());
    EXPECT_FALSE(main->icon(1)->isEnabled());
    EXPECT_FALSE(main->dashboard()->shortcut(5)->isEnabled());
    EXPECT_TRUE(main->menuItem(QStringLiteral("m84"))->isEnabled());
    EXPECT_TRUE(main->menuItem(QStringLiteral("m89"))->isEnabled());
    EXPECT_TRUE(main->menuItem(QStringLiteral("mrst"))->isEnabled());
    EXPECT_TRUE(main->menuItem(QStringLiteral("mkel"))->isEnabled());

    registerScreen(QStringLiteral("Isijurnal"), [] { return standIn(QStringLiteral("Isijurnal")); });
    registerScreen(QStringLiteral("Hjurnal"), [] { return standIn(QStringLiteral("Hjurnal")); });
    main->refreshAvailability();
    EXPECT_TRUE(journal->isEnabled());
    EXPECT_TRUE(main->icon(1)->isEnabled());
    EXPECT_TRUE(main->dashboard()->shortcut(5)->isEnabled());
}

TEST_F(MainWindowScreen, MenuItemsOpenOneChildWindowPerScreenAndPrepareIt) {
    registerScreens();
    setRetail("y");
    logIn(flagDenying({12}));
    main->menuItem(QStringLiteral("m25"))->trigger();
    main->menuItem(QStringLiteral("m25"))->trigger();
    int lists = 0;
    for (QMdiSubWindow* sub : main->mdiArea()->subWindowList())
        lists += sub->widget()->objectName() == QLatin1String("Htpenjualan");
    EXPECT_EQ(lists, 1);
    EXPECT_TRUE(openInstance(QStringLiteral("Htpenjualan"))->findChild<QWidget*>(QStringLiteral("Command4"))->isVisible());

    // Purchase list: "Cek Hrg Jual" follows CEditHpp (denied here); the shop-window
    // button is shown but disabled with the cashier flag and CEtalase.
    main->menuItem(QStringLiteral("m44"))->trigger();
    QWidget* purchases = openInstance(QStringLiteral("Htpembelian"));
    ASSERT_NE(purchases, nullptr);
    EXPECT_FALSE(purchases->findChild<QWidget*>(QStringLiteral("cmd_cek"))->isEnabled());
    QWidget* etalase = purchases->findChild<QWidget*>(QStringLiteral("cmdEtalase"));
    EXPECT_TRUE(etalase->isVisible());
    EXPECT_FALSE(etalase->isEnabled());
    // Switching the cashier flag off hides it on the open list.
    main->applyCashierMode(false);
    EXPECT_FALSE(etalase->isVisible());

    main->menuItem(QStringLiteral("m87a"))->trigger();
    QWidget* version = openInstance(QStringLiteral("frmSplash"));
    ASSERT_NE(version, nullptr);
    EXPECT_EQ(version->findChild<QLabel*>(QStringLiteral("Label3"))->text(), QStringLiteral("1"));
    version->close();
}

TEST_F(MainWindowScreen, RemindersFollowTheOrdersDueTodayAndPositions57And58) {
    registerScreens();
    db().exec(QStringLiteral("INSERT INTO horbeli (no_po, tgl_kirim, kadaluwarsa, Status) VALUES ('PO0326AD0001', ?, ?, 'b')"),
              {isoDate(kToday), isoDate(kToday.addDays(5))});
    db().exec(QStringLiteral("INSERT INTO horjual (no_so, tgl_kirim, kadaluwarsa, Status) VALUES ('SO0326AD0001', ?, ?, 'b')"),
              {isoDate(kToday), isoDate(kToday.addDays(5))});
    logIn(flagDenying({58}));
    Dashboard* dash = main->dashboard();
    EXPECT_TRUE(dash->arrivalButton()->isVisible());
    EXPECT_EQ(dash->arrivalButton()->text(), QStringLiteral("Hari ini ada barang datang..."));
    EXPECT_FALSE(dash->deliveryButton()->isVisible());

    dash->arrivalButton()->click();
    EXPECT_FALSE(dash->arrivalButton()->isVisible());
    EXPECT_NE(subWindowOf(QStringLiteral("Hopembelian")), nullptr);
}

TEST_F(MainWindowScreen, StartUpMarksExpiredOrders) {
    registerScreens();
    db().exec(QStringLiteral("INSERT INTO horbeli (no_po, kadaluwarsa, Status) VALUES ('PO1', ?, 'b'), ('PO2', ?, 'b')"),
              {isoDate(kToday), isoDate(kToday.addDays(1))});
    db().exec(QStringLiteral("INSERT INTO horjual (no_so, kadaluwarsa, Status) VALUES ('SO1', ?, 'b')"),
              {isoDate(kToday.addDays(-1))});
    logIn();
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT Status FROM horbeli WHERE no_po = 'PO1'")).toString(), QStringLiteral("k"));
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT Status FROM horbeli WHERE no_po = 'PO2'")).toString(), QStringLiteral("b"));
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT Status FROM horjual WHERE no_so = 'SO1'")).toString(), QStringLiteral("k"));
}

TEST_F(MainWindowScreen, ClosingTheMainWindowEndsTheProgram) {
    registerScreens();
    logIn();
    main->menuItem(QStringLiteral("mkel"))->trigger();
    EXPECT_EQ(programEnds, 1);
}

// Renders the main window to a picture for a person to look at:
// BX_SCREENSHOT=/path/file.png ctest -R Screenshot
TEST_F(MainWindowScreen, Screenshot) {
    const QString path = qEnvironmentVariable("BX_SCREENSHOT");
    if (path.isEmpty()) GTEST_SKIP() << "BX_SCREENSHOT not set";
    registerScreens(true);
    db().exec(QStringLiteral("INSERT INTO horbeli (no_po, tgl_kirim, kadaluwarsa, Status) VALUES ('PO0326AD0001', ?, ?, 'b')"),
              {isoDate(kToday), isoDate(kToday.addDays(5))});
    for (const char* s : {"Hjurnal", "Tpenjualan", "TPembelian", "Dbarang", "Tkas", "DSaldo", "Dpelanggan"})
        registerScreen(QString::fromLatin1(s), [s] { return standIn(QString::fromLatin1(s)); });
    logIn(flagDenying({14}));
    main->resize(1150, 720);
    QTest::qWait(50);
    EXPECT_TRUE(main->grab().save(path));
    if (qEnvironmentVariableIsSet("BX_SCREENSHOT_MENU")) {
        auto* menu = main->findChild<QMenu*>(QStringLiteral("m2"));
        main->findChild<QMenu*>(QString::fromLatin1(kTopMenu))->popup(main->mapToGlobal(QPoint(10, 30)));
        menu->popup(main->mapToGlobal(QPoint(200, 60)));
        QTest::qWait(50);
        EXPECT_TRUE(menu->grab().save(qEnvironmentVariable("BX_SCREENSHOT_MENU")));
    }
    // BX_SCREENSHOT_SCREENS=/folder: the settings and company screens as well.
    const QString folder = qEnvironmentVariable("BX_SCREENSHOT_SCREENS");
    for (const auto& [item, screen] : {std::pair{"m89", "Retail"}, std::pair{"m84", "perusahaan"}}) {
        if (folder.isEmpty()) break;
        main->menuItem(QString::fromLatin1(item))->trigger();
        QTest::qWait(50);
        EXPECT_TRUE(openInstance(QString::fromLatin1(screen))->window()->grab().save(
            folder + QLatin1Char('/') + QString::fromLatin1(screen) + QStringLiteral(".png")));
        openInstance(QString::fromLatin1(screen))->close();
    }
    for (const char* s : {"Hjurnal", "Tpenjualan", "TPembelian", "Dbarang", "Tkas", "DSaldo", "Dpelanggan"})
        unregisterScreen(QString::fromLatin1(s));
}

TEST_F(MainWindowScreen, PointerOverAnIconFramesItAndSembunyiHidesEveryFrame) {
    registerScreens();
    logIn();
    auto frame = [this](int icon, char edge) {
        return main->findChild<QWidget*>(QStringLiteral("grs%1%2").arg(icon).arg(QLatin1Char(edge)));
    };
    QEvent enter(QEvent::Enter);
    QCoreApplication::sendEvent(main->icon(3), &enter);
    for (char edge : {'a', 'b', 'c', 'd'}) {
        EXPECT_TRUE(frame(3, edge)->isVisible()) << edge;
        EXPECT_FALSE(frame(2, edge)->isVisible()) << edge;
    }
    QCoreApplication::sendEvent(main->icon(5), &enter);
    EXPECT_FALSE(frame(3, 'a')->isVisible());
    EXPECT_TRUE(frame(5, 'a')->isVisible());
    main->Sembunyi();
    for (int n = 1; n <= 7; ++n)
        for (char edge : {'a', 'b', 'c', 'd'}) EXPECT_FALSE(frame(n, edge)->isVisible()) << n << edge;
}

TEST_F(MainWindowScreen, AMinimisedScreenIsRestoredNotOpenedTwice) {
    registerScreens();
    logIn();
    main->menuItem(QStringLiteral("m25"))->trigger();
    QMdiSubWindow* sub = subWindowOf(QStringLiteral("Htpenjualan"));
    ASSERT_NE(sub, nullptr);
    QWidget* first = sub->widget();
    sub->showMinimized();
    EXPECT_EQ(openInstance(QStringLiteral("Htpenjualan")), first);

    main->menuItem(QStringLiteral("m25"))->trigger();
    int lists = 0;
    for (QMdiSubWindow* s : main->mdiArea()->subWindowList())
        lists += s->widget() && s->widget()->objectName() == QLatin1String("Htpenjualan");
    EXPECT_EQ(lists, 1);
    EXPECT_FALSE(sub->isMinimized());
    EXPECT_TRUE(first->isVisible());
}

TEST_F(MainWindowScreen, LoginOpensTheFirstRunWizardOnlyWhileTheSetupRowIsPending) {
    registerScreens();
    registerScreen(QStringLiteral("SETUP"), [] { return standIn(QStringLiteral("SETUP")); });
    m_db.addUser(QStringLiteral("AD"), QStringLiteral("Admin"), QStringLiteral("Rahasia1"));
    for (const char* status : {"b", "s"}) {
        SCOPED_TRACE(status);
        delete main;
        main = nullptr;
        db().exec(QStringLiteral("UPDATE ceksetup SET Status = ? WHERE nama = 'setup'"), {QString::fromLatin1(status)});
        FrmUser login(db(), false);
        login.show();
        login.findChild<QLineEdit*>(QStringLiteral("txtuser"))->setText(QStringLiteral("Admin"));
        login.findChild<QLineEdit*>(QStringLiteral("txtPassword"))->setText(QStringLiteral("Rahasia1"));
        login.findChild<QPushButton*>(QStringLiteral("Command1"))->click();
        main = login.mainWindow();
        ASSERT_NE(main, nullptr);
        const bool pending = QLatin1String(status) == QLatin1String("b");
        EXPECT_EQ(loginState().setupWizard, pending);
        EXPECT_EQ(subWindowOf(QStringLiteral("SETUP")) != nullptr, pending);
    }
    unregisterScreen(QStringLiteral("SETUP"));
}
