/*
 * Drives the main window of the accounting program through gtest fixtures over a test database,
 * and compares what a logged-in user is offered against tables written out by hand. A user logs in
 * either through the FrmUser form or directly through checkLogin, startSession and
 * MDIForm1::applyLogin. The resulting menu tree, seven icons, dashboard shortcuts and reminder
 * buttons are then checked. A rights flag from flagDenying marks denied positions with '0', and
 * kExpectedRights says what each position must withdraw. Screens must be registered by name before
 * login, because availability follows the registry. TearDown deletes the window, unregisters the
 * screens and resets login state, so each test starts from nothing.
 */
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
#include "platform/launch.h"
#include "platform/ui/close_guard.h"
#include "platform/ui/window_host.h"
#include "support/checked.h"
#include "support/test_db.h"

#include <QAction>
#include <QApplication>
#include <QHash>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QSet>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QTest>
#include <QToolButton>
#include <functional>
#include <memory>

using namespace bx;

namespace {

// The fixture's FixedClock reports this date as today. Reminder and expiry tests write their order
// dates relative to it with addDays, so the cases hold whatever the real date is.
const QDate kToday(2026, 3, 16);

// Starts from kAccountingRights characters of '1' and turns each denied 1-based position into '0'.
// For example, denied {2, 5} clears indices 1 and 4 and gives "10110111…". Each position must lie
// in 1..kAccountingRights, because flag[p - 1] is written without a bounds check.
QString flagDenying(const QList<int>& denied) {
    QString flag(kAccountingRights, QLatin1Char('1'));
    for (int p : denied) flag[p - 1] = QLatin1Char('0');
    return flag;
}

// Every screen the menu, the icon bar and the dashboard name.
QSet<QString> namedScreens() {
    // A set, so a screen named by several sources (menu, icon, shortcut) is registered and
    // unregistered only once.
    QSet<QString> names;
    for (const MenuItemDef& item : mainMenuItems())
        if (item.screen) names.insert(QString::fromLatin1(item.screen));
    for (const DashboardShortcut& s : Dashboard::shortcuts()) names.insert(QString::fromLatin1(s.screen));
    // The icons are numbered 1 to 7; iconScreen(n) gives the screen each one opens.
    for (int n = 1; n <= 7; ++n) names.insert(QString::fromLatin1(iconScreen(n)));
    // These two names are added explicitly so that they are registered and unregistered along with
    // the rest. The arrival reminder opens Hopembelian (see the reminder tests).
    names.insert(QStringLiteral("Hopembelian"));
    names.insert(QStringLiteral("Hopenjualan"));
    return names;
}

// A stand-in for a screen another subsystem builds: its buttons start hidden.
QWidget* standIn(const QString& name) {
    auto* w = new QWidget;
    // subWindowOf and openInstance find a screen by object name, so the object name must equal the
    // name the screen was registered under.
    w->setObjectName(name);
    w->setWindowTitle(name);
    // These are buttons that screen preparation shows or enables. The tests expect Command4
    // visible, cmd_cek disabled and cmdEtalase visible but disabled. Because they start hidden,
    // any visible one was made visible by preparation.
    for (const char* button : {"Command3", "Command4", "cmd_cek", "cmdEtalase", "CmdSimpan3"}) {
        auto* b = new QPushButton(QString::fromLatin1(button), w);
        b->setObjectName(QString::fromLatin1(button));
        b->hide();
    }
    return w;
}

// The menu as the user meets it, written out by hand: objectName, caption with
// its access key, "  " per level of nesting, " >" on a submenu, "-" for a
// separator. The transaction menus stand under "&Operasional"; "&Lain-Lain",
// "User / Pass&word" and the commands after them stand on "&Menu" beside it.
const char* const kExpectedMenu[] = {
    "mfile &File Data >",
    "  m Membuat &Data Baru",
    "  m101 Ubah &Lokasi Database",
    "  MnBD B&ackUp Database",
    "  m99 &Compress Database",
    "oper &Operasional >",
    "  mjurnal &Jurnal >",
    "    m11 Daftar J&urnal",
    "    m12 I&si Jurnal Baru",
    "    m16 Saldo &Awal",
    "    m15 I&mport Jurnal dari kasir",
    "    m83 Daftar Sa&ldo",
    "    m82 Re&konsiliasi Perkiraan",
    "    mrpb Ringkasan PPN &Bulanan",
    "    mpph PPh &Final UMKM",
    "    mks Konsolidasi &Neraca",
    "    -",
    "    m13 &Daftar Perkiraan",
    "    mGr &Group Perkiraan",
    "    m14 &Perkiraan Penghubung",
    "  m2 &Penjualan >",
    "    m21 &Transaksi Penjualan",
    "    m22 &Daftar Order Penjualan",
    "    m25 D&aftar Trans. Penjualan",
    "    mppn &Export PPN Keluaran",
    "    mrppn &Retur PPN Keluaran",
    "    mkppn Re&konsiliasi PPN Keluaran",
    "    -",
    "    m23 Daftar &Pelanggan",
    "    m24 Daftar &Salesman",
    "  m3 Pi&utang >",
    "    m31 &Transaksi Piutang",
    "    m32 &Daftar Piutang",
    "    m33 Pe&lunasan Piutang",
    "  m4 Pem&belian >",
    "    m41 &Transaksi Pembelian",
    "    m42 &Daftar Order Pembelian",
    "    m44 D&aftar Trans. Pembelian",
    "    -",
    "    mppnm PPN &Masukan",
    "    mcctx &Cocokkan dengan Coretax",
    "    -",
    "    m43 Daftar &Pemasok",
    "  m5 &Hutang >",
    "    m51 &Transaksi Hutang",
    "    m52 &Daftar Hutang",
    "  m6 &Kas-Bank-BG >",
    "    m61 &Transaksi Kas-Bank",
    "    m64 &Isi Data BG",
    "    -",
    "    m62 &Daftar Bank",
    "    m63 Daftar &BG",
    "  m7 Per&sediaan >",
    "    m71 Persediaan &Barang",
    "    mdm &Daftar Mutasi Barang",
    "    mdk Daftar Pe&kerjaan (Job)",
    "    -",
    "    m73 &Costing",
    "    m75 &Mutasi",
    "    mGroupA &Group Assembling",
    "    m991 &Assembling",
    "    -",
    "    m72 Stock O&pname",
    "    MnP Pe&nyesuaian Per Barang",
    "m8 &Lain-Lain >",
    "  m86 Konfirmasi &Harga",
    "  m81 &Reminder",
    "  -",
    "  m89 Setting &Aplikasi",
    "  m84 Data &Perusahaan",
    "  mnRs &Cek Regional Setting",
    "  -",
    "  m810 &Jurnal Tidak Balance",
    "  m87 Re&set (unlock saving)",
    "  rol Remote Online",
    "  m87a Info &Versi",
    "mpass User / Pass&word >",
    "  m9 &Tambah User",
    "  m91 &Edit Password",
    "  m92 Edit &Hak Akses",
    "  -",
    "  mpr Password &Kasir >",
    "    mpr1 &Tambah User",
    "    mpr2 &Edit Password ",
    "    mpr3 Edit &Hak Akses",
    "-",
    "m85 &Daftar Laporan",
    "mcal &Calculator",
    "mrst &Reset",
    "-",
    "mkel &Keluar",
};

// The menu tree of a running main window in the form above.
void walkMenu(const QMenu* menu, const QString& indent, QStringList& out) {
    // Separators become indent + "-". Every other action becomes indent, object name, space and
    // caption, plus " >" when it has a submenu, which is then walked two spaces deeper. For
    // example, m2 one level down yields "  m2 &Penjualan >" and its items follow at four spaces.
    for (QAction* a : menu->actions()) {
        if (a->isSeparator()) {
            out << indent + QLatin1Char('-');
            continue;
        }
        out << indent + a->objectName() + QLatin1Char(' ') + a->text() + (a->menu() ? QStringLiteral(" >") : QString());
        if (a->menu()) walkMenu(a->menu(), indent + QStringLiteral("  "), out);
    }
}

QStringList menuTree(QMainWindow* main) {
    QStringList out;
    const QList<QAction*> top = main->menuBar()->actions();
    // If the bar does not hold exactly one top menu, the tree is replaced by one readable line.
    // The first test's string comparison then fails with a clear message instead of dereferencing
    // a missing menu.
    if (top.size() != 1 || !top.first()->menu()) return {QStringLiteral("no single top menu")};
    // The top action ("&Menu") is not written itself; its children start with no indent, matching
    // kExpectedMenu.
    walkMenu(top.first()->menu(), QString(), out);
    return out;
}

// Captions of the menu items the user is not offered.
void collectHidden(const QMenu* menu, QSet<QString>& out) {
    // Captions are collected, not object names, because kExpectedRights lists captions. Each
    // action's own visibility flag is tested, and submenus are walked even when their heading is
    // hidden. A child that is merely under a hidden heading therefore does not count as hidden.
    for (QAction* a : menu->actions()) {
        if (a->isSeparator()) continue;
        if (!a->isVisible()) out.insert(a->text());
        if (a->menu()) collectHidden(a->menu(), out);
    }
}

// What a denied position withdraws at login, written out by hand: the menu
// items (by caption), the icon greyed, the dashboard shortcut hidden and the
// right box unticked. Position 40 also withdraws the top-level "&Reset", which
// opens the same unlock screen.
struct ExpectedRight {
    // The 1-based position, which must equal the entry's index plus one; the denied-positions test
    // asserts this before using the entry.
    int pos;
    QStringList menus;
    // 0 means no icon is greyed; otherwise it is the icon number 1..7.
    int icon;
    // The object name of the dashboard shortcut label that is hidden, or null.
    const char* label;
    // The right name passed to loginState().allowed, which must come out false, or null.
    const char* box;
};
// One entry per position, in order. The denied-positions test asserts that the table has exactly
// kAccountingRights entries, so any position indexes inside it.
const ExpectedRight kExpectedRights[] = {
    {1, {"&Jurnal"}, 0, nullptr, nullptr},
    {2, {"Daftar J&urnal"}, 1, "Label5", nullptr},
    {3, {"I&si Jurnal Baru", "Saldo &Awal"}, 0, "Label23", nullptr},
    {4, {"&Penjualan"}, 0, nullptr, nullptr},
    {5, {"&Transaksi Penjualan"}, 2, "Label6", nullptr},
    {6, {"&Daftar Order Penjualan"}, 0, nullptr, nullptr},
    {7, {"D&aftar Trans. Penjualan"}, 0, nullptr, nullptr},
    {8, {"Pem&belian"}, 0, nullptr, nullptr},
    {9, {"&Transaksi Pembelian"}, 3, "Label7", nullptr},
    {10, {"&Daftar Order Pembelian"}, 0, nullptr, nullptr},
    {11, {"D&aftar Trans. Pembelian"}, 0, nullptr, nullptr},
    {12, {}, 0, nullptr, "CEditHpp"},
    {13, {"&Hutang"}, 0, nullptr, nullptr},
    {14, {"&Transaksi Hutang"}, 6, "Label17", nullptr},
    {15, {"&Daftar Hutang"}, 0, nullptr, nullptr},
    {16, {"Pi&utang"}, 0, nullptr, nullptr},
    {17, {"&Transaksi Piutang"}, 7, "Label21", nullptr},
    {18, {"&Daftar Piutang"}, 0, nullptr, nullptr},
    {19, {"&Kas-Bank-BG"}, 0, nullptr, nullptr},
    {20, {"&Transaksi Kas-Bank"}, 4, "Label8", nullptr},
    {21, {"&Isi Data BG"}, 0, nullptr, nullptr},
    {22, {"&Daftar Bank"}, 0, "Label13", nullptr},
    {23, {"Daftar &BG"}, 0, "Label18", nullptr},
    {24, {"Per&sediaan"}, 0, nullptr, nullptr},
    {25, {"Persediaan &Barang"}, 5, "Label9", nullptr},
    {26, {"Stock O&pname", "Pe&nyesuaian Per Barang"}, 0, nullptr, nullptr},
    {27, {"&Lain-Lain"}, 0, nullptr, nullptr},
    {28, {"Re&konsiliasi Perkiraan", "Konsolidasi &Neraca"}, 0, "Label20", nullptr},
    {29, {"Daftar Sa&ldo"}, 0, "Label15", "CDsaldo"},
    {30, {"&Daftar Laporan"}, 0, nullptr, nullptr},
    {31, {"Konfirmasi &Harga"}, 0, nullptr, nullptr},
    {32, {"User / Pass&word"}, 0, nullptr, nullptr},
    {33, {"Ubah &Lokasi Database"}, 0, nullptr, nullptr},
    {34, {}, 0, nullptr, "CBbantu"},
    {35, {"&File Data"}, 0, nullptr, nullptr},
    {36, {"Membuat &Data Baru", "Setting &Aplikasi"}, 0, nullptr, nullptr},
    {37, {"I&mport Jurnal dari kasir"}, 0, "Label10", nullptr},
    {38, {"&Costing"}, 0, "Label14", nullptr},
    {39, {"&Mutasi"}, 0, "Label19", "CEtalase"},
    {40, {"Re&set (unlock saving)", "&Reset"}, 0, nullptr, nullptr},
    {41, {"&Compress Database"}, 0, nullptr, nullptr},
    {42, {"&Assembling"}, 0, "Label22", nullptr},
    {43, {"Password &Kasir"}, 0, nullptr, nullptr},
    {44, {}, 0, nullptr, "CCommand1"},
    {45, {}, 0, nullptr, "CCommand2"},
    {46, {}, 0, nullptr, "CCommand3"},
    {47, {}, 0, nullptr, "CCommand4"},
    {48, {}, 0, nullptr, "CCommand5"},
    {49, {}, 0, nullptr, "CCommand6"},
    {50, {}, 0, nullptr, "CCommand7"},
    {51, {}, 0, nullptr, "CTrJual"},
    {52, {}, 0, nullptr, "COrJual"},
    {53, {}, 0, nullptr, "CRtJual"},
    {54, {}, 0, nullptr, "CTrBeli"},
    {55, {}, 0, nullptr, "COrBeli"},
    {56, {}, 0, nullptr, "CRtBeli"},
    {57, {}, 0, nullptr, nullptr},  // the arrival reminder
    {58, {}, 0, nullptr, nullptr},  // the delivery reminder
    {59, {}, 0, nullptr, "EditJual"},
};
// Every right box the denied-positions test inspects. Each must be allowed unless a denied
// position in the current case names it.
const char* const kRightBoxes[] = {"CEditHpp",  "CEtalase",  "CTrJual",   "COrJual",   "CRtJual",   "CTrBeli",
                                   "COrBeli",   "CRtBeli",   "EditJual",  "CCommand1", "CCommand2", "CCommand3",
                                   "CCommand4", "CCommand5", "CCommand6", "CCommand7", "CDsaldo",   "CBbantu"};

// Each test gets its own database from DbTest. `main` is owned here and deleted in TearDown, or
// earlier by tests that log in more than once.
class MainWindowScreen : public test::DbTest {
protected:
    void SetUp() override {
        // The lambda captures `this`, so TearDown must clear it before the fixture is destroyed.
        // Tests read the count to see whether Keluar ended the program.
        Dashboard::setProgramEnd([this] { ++programEnds; });
        // The company name in this row becomes the main window's title, which the first test
        // checks.
        db().exec(QStringLiteral("INSERT INTO perusahaan (kode, nama) VALUES ('SMS', 'PT Sinar Maju Sentosa')"));
    }
    void TearDown() override {
        // The window goes first, then the registrations. frmSplash is not among namedScreens and
        // is unregistered on its own. resetLoginState leaves no session behind for the next test.
        delete main;
        for (const QString& name : namedScreens()) unregisterScreen(name);
        unregisterScreen(QStringLiteral("frmSplash"));
        resetLoginState();
        Dashboard::setProgramEnd({});
    }
    // The core screens, and stand-ins for every other screen unless `onlyCore`.
    void registerScreens(bool onlyCore = false) {
        // Core screens are registered first and so keep their real implementations. The loop only
        // fills in names still unregistered, using standIn.
        registerCoreScreens(db());
        if (onlyCore) return;
        for (const QString& name : namedScreens())
            if (!screenRegistered(name)) registerScreen(name, [name] { return standIn(name); });
    }
    // Adds the 'retail' row of tambahan. With "y", "&Mutasi" and "Password &Kasir" are offered
    // unless denied; with "n", both are withheld regardless of rights.
    void setRetail(const char* value) {
        db().exec(QStringLiteral("INSERT INTO tambahan (aplikasi, Status) VALUES ('retail', ?)"),
                  {QString::fromLatin1(value)});
    }
    // What a successful login does: the session, the main window, the login's effects.
    MDIForm1* logIn(const QString& flag = flagDenying({})) {
        // Adds user AD every time. A test that logs in again must first delete main and empty
        // user1 and hitung, as the loops below do.
        m_db.addUser(QStringLiteral("AD"), QStringLiteral("Admin"), QStringLiteral("Rahasia1"), flag);
        LoginAttempt attempt = checkLogin(db(), QStringLiteral("Admin"), QStringLiteral("Rahasia1"));
        // The session must exist before the window is built, because applyLogin reads it through
        // loginState().
        startSession(db(), attempt, QStringLiteral("Admin"));
        // Passing false leaves out the sample-data notice; the status-bar test passes true.
        main = new MDIForm1(db(), QStringLiteral("Admin"), false);
        main->applyLogin(loginState());
        main->show();
        return main;
    }
    // Tests visibility, not enablement. The item must exist, since the returned action is
    // dereferenced without a check.
    bool offered(const char* item) { return main->menuItem(QString::fromLatin1(item))->isVisible(); }
    QMdiSubWindow* subWindowOf(const QString& screen) {
        // Returns the first child window whose widget has this object name, or null. Sub-windows
        // without a widget are skipped.
        for (QMdiSubWindow* sub : main->mdiArea()->subWindowList())
            if (sub->widget() && sub->widget()->objectName() == screen) return sub;
        return nullptr;
    }

    // Kept alive for every test. The reminder and expiry tests date their orders from kToday.
    clock::FixedClock fixed{kToday};
    MDIForm1* main = nullptr;
    // Counts calls to the program-end hook; Keluar is expected to raise it to exactly 1.
    int programEnds = 0;
};

}  // namespace

TEST_F(MainWindowScreen, LoginShowsTheFullMenuTheIconBarAndTheDashboard) {
    registerScreens();
    m_db.addUser(QStringLiteral("AD"), QStringLiteral("Admin"), QStringLiteral("Rahasia1"));
    setRetail("y");
    FrmUser login(db(), false);
    login.show();
    // The trailing space is typed on purpose; the label check below expects "Admin " kept as
    // entered.
    bx::test::childOf<QLineEdit>(&login, QStringLiteral("txtuser"))->setText(QStringLiteral("Admin "));
    bx::test::childOf<QLineEdit>(&login, QStringLiteral("txtPassword"))->setText(QStringLiteral("Rahasia1"));
    bx::test::childOf<QPushButton>(&login, QStringLiteral("Command1"))->click();
    // The window created by the login form is stored in `main`, so TearDown deletes it.
    main = login.mainWindow();
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(MDIForm1::current(), main);
    EXPECT_EQ(main->windowTitle(), QStringLiteral("PT Sinar Maju Sentosa"));
    EXPECT_EQ(bx::test::childOf<QLabel>(main, QStringLiteral("Text2"))->text(), QStringLiteral("Admin "));

    const QList<QAction*> top = main->menuBar()->actions();
    ASSERT_EQ(top.size(), 1);
    EXPECT_EQ(top.first()->text(), QStringLiteral("&Menu"));
    QStringList expected;
    for (const char* line : kExpectedMenu) expected << QString::fromUtf8(line);
    // Both trees are joined into one std::string, so gtest prints them in full and a mismatch
    // shows line by line.
    EXPECT_EQ(menuTree(main).join(QLatin1Char('\n')).toStdString(), expected.join(QLatin1Char('\n')).toStdString());
    // With nothing denied, every screen registered and the retail flag "y", every defined item
    // must exist, be visible and be enabled.
    for (const MenuItemDef& item : mainMenuItems()) {
        QAction* action = main->menuItem(QString::fromLatin1(item.name));
        ASSERT_NE(action, nullptr) << item.name;
        EXPECT_TRUE(action->isVisible()) << item.name;
        EXPECT_TRUE(action->isEnabled()) << item.name;
    }
    for (int n = 1; n <= 7; ++n) {
        QToolButton* icon = main->icon(n);
        ASSERT_NE(icon, nullptr);
        EXPECT_EQ(icon->objectName(), QStringLiteral("ikon%1").arg(n));
        EXPECT_TRUE(icon->isEnabled()) << n;
        // The four frame edges grsNa..grsNd of each icon stay hidden until the pointer enters that
        // icon.
        for (QChar edge : {u'a', u'b', u'c', u'd'})
            EXPECT_TRUE(bx::test::childOf<QWidget>(main, QStringLiteral("grs%1%2").arg(n).arg(edge))->isHidden());
    }
    Dashboard* dash = main->dashboard();
    EXPECT_EQ(dash->objectName(), QStringLiteral("Menu"));
    EXPECT_TRUE(dash->isVisible());
    for (const DashboardShortcut& s : Dashboard::shortcuts()) {
        EXPECT_TRUE(dash->shortcut(s.label)->isVisible()) << s.label;
        EXPECT_TRUE(dash->shortcut(s.label)->isEnabled()) << s.label;
    }
    // No orders exist in this test, so neither reminder appears.
    EXPECT_TRUE(dash->arrivalButton()->isHidden());
    EXPECT_TRUE(dash->deliveryButton()->isHidden());
}

// Alt and a letter, or the letter in an open menu, reaches one item: no two
// items of one menu share an access key (Qt would only move between them).
TEST_F(MainWindowScreen, NoTwoItemsOfAMenuShareAnAccessKey) {
    registerScreens();
    setRetail("y");
    logIn();
    QStringList faults;
    // A std::function, because the lambda calls itself on submenus. Each call starts a fresh
    // `taken` map, so keys conflict only within one menu.
    const std::function<void(const QMenu*)> check = [&](const QMenu* menu) {
        QHash<int, QString> taken;
        for (QAction* a : menu->actions()) {
            if (a->isSeparator()) continue;
            // QKeySequence::mnemonic gives Alt plus the letter after '&', or an empty sequence
            // when there is none; its first key is then 0 and the item is skipped. For example,
            // "Pe&lunasan Piutang" yields Alt+L.
            const int key = QKeySequence::mnemonic(a->text())[0].toCombined();
            if (key != 0 && taken.contains(key))
                faults << QStringLiteral("%1: \"%2\" and \"%3\"").arg(menu->title(), a->text(), taken.value(key));
            // The first caption to take a key keeps it, so each later clash is reported against
            // that first caption.
            if (key != 0) taken.insert(key, a->text());
            if (a->menu()) check(a->menu());
        }
    };
    for (QAction* top : main->menuBar()->actions())
        if (top->menu()) check(top->menu());
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
}

TEST_F(MainWindowScreen, EveryMenuCaptionOfTheRightsTableNamesExactlyOneItem) {
    registerScreens();
    logIn();
    for (const RightPosition& r : accountingRights())
        for (const QString& caption : r.menus) {
            int found = 0;
            // collectHidden matches by caption, so a caption shared by two items would make the
            // rights test ambiguous. "&Tambah User", for instance, stands on both m9 and mpr1, so
            // a right naming it would count 2 here and fail.
            for (const MenuItemDef& item : mainMenuItems()) found += caption == QString::fromUtf8(item.caption);
            EXPECT_EQ(found, 1) << r.pos << " " << caption.toStdString();
        }
}

TEST_F(MainWindowScreen, DeniedPositionsWithdrawExactlyWhatEachRightSays) {
    // Every position on its own, then a few together.
    QList<QList<int>> cases;
    // First each position alone, from 1 to kAccountingRights.
    for (int p = 1; p <= kAccountingRights; ++p) cases.append(QList<int>{p});
    // Three positions that each grey an icon, hide a label, or untick a box, so their effects must
    // combine without interfering.
    cases.append(QList<int>{2, 5, 39});
    // Positions that each withdraw two captions, so together eight captions must be hidden.
    cases.append(QList<int>{26, 28, 36, 40});
    // Positions whose caption is a submenu heading. Only the headings may turn up hidden; their
    // children keep their own visibility.
    cases.append(QList<int>{1, 4, 8, 13, 16, 19, 24, 27, 32, 35});
    registerScreens();
    setRetail("y");  // "&Mutasi" and "Password &Kasir" are offered unless denied
    // Orders due today: both reminders are shown unless 57 / 58 hide them.
    db().exec(QStringLiteral("INSERT INTO horbeli (no_po, tgl_kirim, kadaluwarsa, Status) VALUES ('PO1', ?, ?, 'b')"),
              {isoDate(kToday), isoDate(kToday.addDays(5))});
    db().exec(QStringLiteral("INSERT INTO horjual (no_so, tgl_kirim, kadaluwarsa, Status) VALUES ('SO1', ?, ?, 'b')"),
              {isoDate(kToday), isoDate(kToday.addDays(5))});
    // Guards kExpectedRights[p - 1] below against running past the table.
    ASSERT_EQ(std::size(kExpectedRights), std::size_t(kAccountingRights));
    for (const QList<int>& denied : cases) {
        QStringList numbers;
        for (int p : denied) numbers << QString::number(p);
        // Failures are labelled with the case, for example "denied 2,5,39".
        SCOPED_TRACE(("denied " + numbers.join(QLatin1Char(','))).toStdString());
        // Each case builds a fresh window and user with the new flag. The tables are emptied so
        // that addUser in logIn starts from nothing.
        delete main;
        main = nullptr;
        db().exec(QStringLiteral("DELETE FROM user1"));
        db().exec(QStringLiteral("DELETE FROM hitung"));
        logIn(flagDenying(denied));

        // The union of expectations over the denied positions. A caption or label named twice
        // counts once.
        QSet<QString> menus, labels, boxes;
        QSet<int> icons;
        for (int p : denied) {
            const ExpectedRight& r = kExpectedRights[p - 1];
            ASSERT_EQ(r.pos, p);
            for (const QString& m : r.menus) menus.insert(m);
            if (r.icon) icons.insert(r.icon);
            if (r.label) labels.insert(QString::fromLatin1(r.label));
            if (r.box) boxes.insert(QString::fromLatin1(r.box));
        }
        QSet<QString> hidden;
        collectHidden(main->findChild<QMenu*>(QString::fromLatin1(kTopMenu)), hidden);
        // Set order is unspecified, so both sides are sorted and joined with '|' before comparing.
        // A mismatch then prints both lists.
        QStringList hiddenSorted = hidden.values(), menusSorted = menus.values();
        hiddenSorted.sort();
        menusSorted.sort();
        EXPECT_EQ(hiddenSorted.join(QLatin1Char('|')).toStdString(), menusSorted.join(QLatin1Char('|')).toStdString());
        for (int n = 1; n <= 7; ++n) {
            // A denied icon stays on the bar; only its enablement changes.
            EXPECT_TRUE(main->icon(n)->isVisible()) << n;
            EXPECT_EQ(main->icon(n)->isEnabled(), !icons.contains(n)) << "icon " << n;
        }
        for (const DashboardShortcut& s : Dashboard::shortcuts()) {
            QLabel* label = main->dashboard()->shortcut(s.label);
            // Denied shortcuts are hidden, not disabled, and they are matched by the label's
            // object name from the table.
            EXPECT_EQ(label->isVisible(), !labels.contains(label->objectName())) << s.label;
        }
        // Position 39 unticks CEtalase, and each right box follows its own position.
        for (const char* box : kRightBoxes)
            EXPECT_EQ(loginState().allowed(QString::fromLatin1(box)), !boxes.contains(QString::fromLatin1(box))) << box;
        // Both orders are due today, so each reminder shows unless its own position, 57 or 58, is
        // denied.
        EXPECT_EQ(main->dashboard()->arrivalButton()->isVisible(), !denied.contains(57));
        EXPECT_EQ(main->dashboard()->deliveryButton()->isVisible(), !denied.contains(58));
    }
}

TEST_F(MainWindowScreen, PositionFortyAlsoWithdrawsTheTopLevelReset) {
    registerScreens();
    logIn(flagDenying({40}));
    // Checked by object name: m87 is "Re&set (unlock saving)" and mrst is the top-level "&Reset".
    EXPECT_FALSE(offered("m87"));
    EXPECT_FALSE(offered("mrst"));
}

TEST_F(MainWindowScreen, GreyedIconOpensNothingAndAnAllowedOneOpensItsScreen) {
    registerScreens();
    // Position 2 greys icon 1. Clicking a disabled QToolButton emits nothing, so no Hjurnal
    // instance may exist.
    logIn(flagDenying({2}));
    main->icon(1)->click();
    EXPECT_EQ(openInstance(QStringLiteral("Hjurnal")), nullptr);
    main->icon(2)->click();
    // Icon 2 is allowed and must open Tpenjualan as a child window of the MDI area.
    EXPECT_NE(subWindowOf(QStringLiteral("Tpenjualan")), nullptr);
}

TEST_F(MainWindowScreen, CashierFlagDecidesMutasiAndPasswordKasir) {
    struct Case {
        const char* retail;
        QList<int> denied;
        bool mutasi;
        bool kasir;
    };
    // The first case shows that "n" withholds both items even with no position denied. The others
    // show that 39 withdraws only "&Mutasi" and 43 only "Password &Kasir".
    const Case cases[] = {
        {"n", {}, false, false},  // unavailable even with rights 39 and 43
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
        // tambahan is emptied as well, so setRetail leaves exactly one retail row per case.
        db().exec(QStringLiteral("DELETE FROM tambahan"));
        setRetail(c.retail);
        logIn(flagDenying(c.denied));
        EXPECT_EQ(offered("m75"), c.mutasi) << c.retail << c.denied.size();
        EXPECT_EQ(offered("mpr"), c.kasir) << c.retail << c.denied.size();
    }
}

TEST_F(MainWindowScreen, UnregisteredScreensLeaveTheirEntriesPresentButDisabled) {
    // Only core screens are registered. Entries whose screen has no registration must stay visible
    // but disabled.
    registerScreens(true);
    logIn();
    QAction* journal = main->menuItem(QStringLiteral("m12"));
    EXPECT_TRUE(journal->isVisible());
    EXPECT_FALSE(journal->isEnabled());
    EXPECT_FALSE(main->icon(1)->isEnabled());
    EXPECT_FALSE(main->dashboard()->shortcut(5)->isEnabled());
    // These four entries stay enabled with only the core screens registered.
    EXPECT_TRUE(main->menuItem(QStringLiteral("m84"))->isEnabled());
    EXPECT_TRUE(main->menuItem(QStringLiteral("m89"))->isEnabled());
    EXPECT_TRUE(main->menuItem(QStringLiteral("mrst"))->isEnabled());
    EXPECT_TRUE(main->menuItem(QStringLiteral("mkel"))->isEnabled());

    registerScreen(QStringLiteral("Isijurnal"), [] { return standIn(QStringLiteral("Isijurnal")); });
    registerScreen(QStringLiteral("Hjurnal"), [] { return standIn(QStringLiteral("Hjurnal")); });
    // Re-checks the registry after the two registrations. The checks that follow expect the
    // journal item, icon 1 and shortcut 5 enabled.
    main->refreshAvailability();
    EXPECT_TRUE(journal->isEnabled());
    EXPECT_TRUE(main->icon(1)->isEnabled());
    EXPECT_TRUE(main->dashboard()->shortcut(5)->isEnabled());
}

TEST_F(MainWindowScreen, MenuItemsOpenOneChildWindowPerScreenAndPrepareIt) {
    registerScreens();
    setRetail("y");
    // Denying 12 unticks CEditHpp, which the purchase list's cmd_cek follows below.
    logIn(flagDenying({12}));
    main->menuItem(QStringLiteral("m25"))->trigger();
    // A second trigger must reuse the open list, so exactly one Htpenjualan child may be counted.
    main->menuItem(QStringLiteral("m25"))->trigger();
    int lists = 0;
    for (QMdiSubWindow* sub : main->mdiArea()->subWindowList())
        lists += sub->widget()->objectName() == QLatin1String("Htpenjualan");
    EXPECT_EQ(lists, 1);
    // standIn starts Command4 hidden, so it is visible only if opening the list prepared it.
    EXPECT_TRUE(
        openInstance(QStringLiteral("Htpenjualan"))->findChild<QWidget*>(QStringLiteral("Command4"))->isVisible());

    // Purchase list: "Cek Hrg Jual" follows CEditHpp (denied here); the shop-window
    // button is shown but disabled with the cashier flag and CEtalase.
    main->menuItem(QStringLiteral("m44"))->trigger();
    QWidget* purchases = openInstance(QStringLiteral("Htpembelian"));
    ASSERT_NE(purchases, nullptr);
    EXPECT_FALSE(bx::test::childOf<QWidget>(purchases, QStringLiteral("cmd_cek"))->isEnabled());
    QWidget* etalase = purchases->findChild<QWidget*>(QStringLiteral("cmdEtalase"));
    EXPECT_TRUE(etalase->isVisible());
    EXPECT_FALSE(etalase->isEnabled());
    // Switching the cashier flag off hides it on the open list.
    main->applyCashierMode(false);
    EXPECT_FALSE(etalase->isVisible());

    main->menuItem(QStringLiteral("m87a"))->trigger();
    QWidget* version = openInstance(QStringLiteral("frmSplash"));
    ASSERT_NE(version, nullptr);
    // The version screen's Label3 is expected to read "1".
    EXPECT_EQ(bx::test::childOf<QLabel>(version, QStringLiteral("Label3"))->text(), QStringLiteral("1"));
    // Closed so that the version screen is not left open when TearDown runs.
    version->close();
}

TEST_F(MainWindowScreen, RemindersFollowTheOrdersDueTodayAndPositions57And58) {
    registerScreens();
    db().exec(QStringLiteral(
                  "INSERT INTO horbeli (no_po, tgl_kirim, kadaluwarsa, Status) VALUES ('PO0326AD0001', ?, ?, 'b')"),
              {isoDate(kToday), isoDate(kToday.addDays(5))});
    db().exec(QStringLiteral(
                  "INSERT INTO horjual (no_so, tgl_kirim, kadaluwarsa, Status) VALUES ('SO0326AD0001', ?, ?, 'b')"),
              {isoDate(kToday), isoDate(kToday.addDays(5))});
    // Both orders are due today, but 58 is denied, so only the arrival reminder shows.
    logIn(flagDenying({58}));
    Dashboard* dash = main->dashboard();
    EXPECT_TRUE(dash->arrivalButton()->isVisible());
    EXPECT_EQ(dash->arrivalButton()->text(), QStringLiteral("Hari ini ada barang datang..."));
    EXPECT_FALSE(dash->deliveryButton()->isVisible());

    // Clicking the reminder hides it and opens Hopembelian as a child window.
    dash->arrivalButton()->click();
    EXPECT_FALSE(dash->arrivalButton()->isVisible());
    EXPECT_NE(subWindowOf(QStringLiteral("Hopembelian")), nullptr);
}

TEST_F(MainWindowScreen, StartUpMarksExpiredOrders) {
    registerScreens();
    db().exec(
        QStringLiteral("INSERT INTO horbeli (no_po, kadaluwarsa, Status) VALUES ('PO1', ?, 'b'), ('PO2', ?, 'b')"),
        {isoDate(kToday), isoDate(kToday.addDays(1))});
    db().exec(QStringLiteral("INSERT INTO horjual (no_so, kadaluwarsa, Status) VALUES ('SO1', ?, 'b')"),
              {isoDate(kToday.addDays(-1))});
    // Expiry is applied at login. PO1 expires today and SO1 yesterday, so both become 'k'. PO2
    // expires tomorrow and stays 'b': the cutoff includes today.
    logIn();
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT Status FROM horbeli WHERE no_po = 'PO1'")).toString(),
              QStringLiteral("k"));
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT Status FROM horbeli WHERE no_po = 'PO2'")).toString(),
              QStringLiteral("b"));
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT Status FROM horjual WHERE no_so = 'SO1'")).toString(),
              QStringLiteral("k"));
}

TEST_F(MainWindowScreen, ClosingTheMainWindowEndsTheProgram) {
    registerScreens();
    logIn();
    // Keluar with no unsaved work must call the program-end hook exactly once.
    main->menuItem(QStringLiteral("mkel"))->trigger();
    EXPECT_EQ(programEnds, 1);
}

// Renders the main window to a picture for a person to look at:
// BX_SCREENSHOT=/path/file.png ctest -R Screenshot
TEST_F(MainWindowScreen, Screenshot) {
    const QString path = qEnvironmentVariable("BX_SCREENSHOT");
    // Runs only when a person asks for the picture; otherwise the test is skipped.
    if (path.isEmpty()) GTEST_SKIP() << "BX_SCREENSHOT not set";
    registerScreens(true);
    db().exec(QStringLiteral(
                  "INSERT INTO horbeli (no_po, tgl_kirim, kadaluwarsa, Status) VALUES ('PO0326AD0001', ?, ?, 'b')"),
              {isoDate(kToday), isoDate(kToday.addDays(5))});
    // Only these screens are registered besides the core ones, so every other entry appears
    // disabled in the picture.
    for (const char* s : {"Hjurnal", "Tpenjualan", "TPembelian", "Dbarang", "Tkas", "DSaldo", "Dpelanggan"})
        registerScreen(QString::fromLatin1(s), [s] { return standIn(QString::fromLatin1(s)); });
    // Denying 14 greys icon 6, so a greyed icon shows in the picture.
    logIn(flagDenying({14}));
    main->resize(1150, 720);
    // The short wait lets layout and painting finish before the window is grabbed.
    QTest::qWait(50);
    EXPECT_TRUE(main->grab().save(path));
    if (qEnvironmentVariableIsSet("BX_SCREENSHOT_MENU")) {
        auto* menu = main->findChild<QMenu*>(QStringLiteral("m2"));
        // The top menu is popped up first so that the m2 submenu opens beside it, as a user would
        // see it.
        bx::test::childOf<QMenu>(main, QString::fromLatin1(kTopMenu))->popup(main->mapToGlobal(QPoint(10, 30)));
        menu->popup(main->mapToGlobal(QPoint(200, 60)));
        QTest::qWait(50);
        EXPECT_TRUE(menu->grab().save(qEnvironmentVariable("BX_SCREENSHOT_MENU")));
    }
    // BX_SCREENSHOT_SCREENS=/folder: the settings and company screens as well.
    const QString folder = qEnvironmentVariable("BX_SCREENSHOT_SCREENS");
    for (const auto& [item, screen] : {std::pair{"m89", "Retail"}, std::pair{"m84", "perusahaan"}}) {
        // With no folder given, the loop ends before opening anything.
        if (folder.isEmpty()) break;
        main->menuItem(QString::fromLatin1(item))->trigger();
        QTest::qWait(50);
        EXPECT_TRUE(openInstance(QString::fromLatin1(screen))
                        ->window()
                        ->grab()
                        .save(folder + QLatin1Char('/') + QString::fromLatin1(screen) + QStringLiteral(".png")));
        // Each screen is closed before the next one is opened.
        openInstance(QString::fromLatin1(screen))->close();
    }
    // Removed here because this test registered them itself.
    for (const char* s : {"Hjurnal", "Tpenjualan", "TPembelian", "Dbarang", "Tkas", "DSaldo", "Dpelanggan"})
        unregisterScreen(QString::fromLatin1(s));
}

TEST_F(MainWindowScreen, PointerOverAnIconFramesItAndSembunyiHidesEveryFrame) {
    registerScreens();
    logIn();
    auto frame = [this](int icon, char edge) {
        return main->findChild<QWidget*>(QStringLiteral("grs%1%2").arg(icon).arg(QLatin1Char(edge)));
    };
    // Sending Enter straight to the icon stands in for the pointer arriving, without moving the
    // real mouse.
    QEvent enter(QEvent::Enter);
    QCoreApplication::sendEvent(main->icon(3), &enter);
    for (char edge : {'a', 'b', 'c', 'd'}) {
        EXPECT_TRUE(frame(3, edge)->isVisible()) << edge;
        EXPECT_FALSE(frame(2, edge)->isVisible()) << edge;
    }
    // Entering another icon moves the frame: icon 3 loses it and icon 5 gains it.
    QCoreApplication::sendEvent(main->icon(5), &enter);
    EXPECT_FALSE(frame(3, 'a')->isVisible());
    EXPECT_TRUE(frame(5, 'a')->isVisible());
    // Sembunyi must hide the frame edges of all seven icons.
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
    // Minimised, the list is still the open instance, and openInstance returns the same widget.
    sub->showMinimized();
    EXPECT_EQ(openInstance(QStringLiteral("Htpenjualan")), first);

    // Triggering again restores the minimised window instead of creating a second Htpenjualan
    // child.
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
        // Status "b" means setup is still pending and the wizard must open; "s" means it must not.
        db().exec(QStringLiteral("UPDATE ceksetup SET Status = ? WHERE nama = 'setup'"), {QString::fromLatin1(status)});
        // A fresh login form each time; it is destroyed at the end of the iteration, while `main`
        // outlives it.
        FrmUser login(db(), false);
        login.show();
        bx::test::childOf<QLineEdit>(&login, QStringLiteral("txtuser"))->setText(QStringLiteral("Admin"));
        bx::test::childOf<QLineEdit>(&login, QStringLiteral("txtPassword"))->setText(QStringLiteral("Rahasia1"));
        bx::test::childOf<QPushButton>(&login, QStringLiteral("Command1"))->click();
        main = login.mainWindow();
        ASSERT_NE(main, nullptr);
        const bool pending = QLatin1String(status) == QLatin1String("b");
        EXPECT_EQ(loginState().setupWizard, pending);
        EXPECT_EQ(subWindowOf(QStringLiteral("SETUP")) != nullptr, pending);
    }
    // SETUP is not among namedScreens, so TearDown would not remove it.
    unregisterScreen(QStringLiteral("SETUP"));
}

TEST_F(MainWindowScreen, TheSampleNoticeStaysInTheStatusBarWhileMenusAreUsed) {
    registerScreens();
    m_db.addUser(QStringLiteral("AD"), QStringLiteral("Admin"), QStringLiteral("Rahasia1"));
    startSession(db(), checkLogin(db(), QStringLiteral("Admin"), QStringLiteral("Rahasia1")), QStringLiteral("Admin"));
    // Passing true asks for the sample-data notice in the status bar.
    main = new MDIForm1(db(), QStringLiteral("Admin"), true);
    main->applyLogin(loginState());
    main->show();
    auto* notice = main->statusBar()->findChild<QLabel*>(QStringLiteral("sampleNotice"));
    ASSERT_NE(notice, nullptr);
    const QString text = QStringLiteral("Anda memakai data contoh: ") + db().location();
    EXPECT_EQ(notice->text(), text);
    EXPECT_TRUE(notice->isVisible());

    // A menu opened and its items passed over: their hints come and go.
    auto* top = main->findChild<QMenu*>(QString::fromLatin1(kTopMenu));
    auto* other = main->findChild<QMenu*>(QStringLiteral("m8"));
    // The top menu is opened first so that m8 opens as its submenu.
    top->popup(main->mapToGlobal(QPoint(10, 30)));
    other->popup(main->mapToGlobal(QPoint(200, 60)));
    for (QAction* item : other->actions()) {
        item->setStatusTip(item->text());
        other->setActiveAction(item);
        // showStatusText sends a status-tip event to the main window, which QMainWindow shows as a
        // temporary status-bar message. A temporary message hides non-permanent status-bar widgets
        // while it lasts.
        item->showStatusText(main);
    }
    QStatusTipEvent cleared{QString()};
    // An empty status tip clears the temporary message. The notice must then be visible again,
    // with its text unchanged.
    QCoreApplication::sendEvent(main, &cleared);
    other->close();
    top->close();
    EXPECT_TRUE(notice->isVisible());
    EXPECT_EQ(notice->text(), text);
}

TEST_F(MainWindowScreen, RemoteOnlineWithoutABrowserSaysSo) {
    registerScreens();
    logIn();
    {
        // A recorder that reports failure to open the browser. The program must still try exactly
        // one https address, then show one message titled "Pesan".
        LaunchRecorder browser(false);
        main->menuItem(QStringLiteral("rol"))->trigger();
        ASSERT_EQ(browser.opened().size(), 1);
        EXPECT_TRUE(browser.opened().first().startsWith(QStringLiteral("https://")));
        ASSERT_EQ(messages.messages().size(), 1u);
        EXPECT_EQ(messages.lastText(), QStringLiteral("Program Browser tidak ada"));
        EXPECT_EQ(bx::test::lastOf(messages.messages()).title, QStringLiteral("Pesan"));
    }
    LaunchRecorder browser(true);
    main->menuItem(QStringLiteral("rol"))->trigger();
    EXPECT_EQ(browser.opened().size(), 1);
    // A successful launch adds no message, so the count stays at the one from before.
    EXPECT_EQ(messages.messages().size(), 1u);  // nothing more to say
}

TEST_F(MainWindowScreen, AReminderStaysWhileTheListItOpensIsNotBuilt) {
    registerScreens(true);
    db().exec(QStringLiteral("INSERT INTO horbeli (no_po, tgl_kirim, kadaluwarsa, Status) VALUES ('PO1', ?, ?, 'b')"),
              {isoDate(kToday), isoDate(kToday.addDays(5))});
    logIn();
    QPushButton* arrival = main->dashboard()->arrivalButton();
    ASSERT_TRUE(arrival->isVisible());
    // The list the reminder opens is not registered, so the reminder shows but is disabled.
    EXPECT_FALSE(arrival->isEnabled());
    QTest::mouseClick(arrival, Qt::LeftButton);
    // Neither a mouse click nor click() does anything on the disabled button, so the reminder must
    // remain.
    arrival->click();
    EXPECT_TRUE(arrival->isVisible());

    registerScreen(QStringLiteral("Hopembelian"), [] { return standIn(QStringLiteral("Hopembelian")); });
    // After registering Hopembelian and refreshing, the reminder becomes enabled, and a click
    // hides it and opens the list.
    main->refreshAvailability();
    ASSERT_TRUE(arrival->isEnabled());
    arrival->click();
    EXPECT_FALSE(arrival->isVisible());
    EXPECT_NE(subWindowOf(QStringLiteral("Hopembelian")), nullptr);
}

TEST_F(MainWindowScreen, CtrlF4ClosesTheActiveChildWindow) {
    registerScreens(true);
    logIn();
    // The main window must be active for the Ctrl+F4 key press to reach its MDI area.
    QApplication::setActiveWindow(main);
    ASSERT_TRUE(QTest::qWaitForWindowActive(main));
    // The reminder has no "Keluar"; the reset screen's buttons are greyed
    // while nobody holds the save lock.
    for (const char* screen : {"Reminder", "multiuser"}) {
        QPointer<QWidget> window = openScreen(QString::fromLatin1(screen));
        ASSERT_NE(window, nullptr) << screen;
        ASSERT_NE(subWindowOf(QString::fromLatin1(screen)), nullptr) << screen;
        // The key goes to the focus widget, as a real keyboard press would, falling back to the
        // main window.
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : main;
        QTest::keyClick(target, Qt::Key_F4, Qt::ControlModifier);
        // Processes deferred deletes, so a closed window may already be gone; the QPointer then
        // reads null.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Passes whether the window was deleted or only hidden.
        EXPECT_TRUE(!window || !window->isVisible()) << screen;
    }
}

TEST_F(MainWindowScreen, UnsavedLinesAskBeforeCtrlF4OrKeluarOfTheMenuDropsThem) {
    registerScreens(true);
    logIn();
    QApplication::setActiveWindow(main);
    ASSERT_TRUE(QTest::qWaitForWindowActive(main));
    // A document screen holding lines not saved yet.
    auto unsaved = std::make_shared<bool>(true);
    QPointer<QWidget> document = new QWidget;
    document->setObjectName(QStringLiteral("document"));
    auto* box = new QLineEdit(document);
    // While the predicate returns true, closing the document asks unsavedLinesQuestion first.
    guardUnsavedLines(document, [unsaved] { return *unsaved; });
    showChildWindow(document);
    ASSERT_NE(subWindowOf(QStringLiteral("document")), nullptr);
    box->setFocus();

    // "Tidak" (the recorder's answer) keeps everything open: Ctrl+F4, then
    // "Keluar" of the menu, each asking once.
    QTest::keyClick(box, Qt::Key_F4, Qt::ControlModifier);
    main->menuItem(QStringLiteral("mkel"))->trigger();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // One question from Ctrl+F4 and one from Keluar. Both were answered "Tidak", so the document,
    // the window and the program all stay.
    ASSERT_EQ(messages.questions().size(), 2U);
    EXPECT_EQ(bx::test::elementAt(messages.questions(), 0).text, unsavedLinesQuestion());
    EXPECT_EQ(bx::test::elementAt(messages.questions(), 1).text, unsavedLinesQuestion());
    EXPECT_TRUE(document && document->isVisible());
    EXPECT_TRUE(main->isVisible());
    EXPECT_EQ(programEnds, 0);

    // "Ya" on "Keluar": the program ends, asking once.
    messages.clear();
    // Only the next question gets "Ya". Keluar then asks once and ends the program.
    messages.answerNext(Answer::Yes);
    main->menuItem(QStringLiteral("mkel"))->trigger();
    EXPECT_EQ(messages.questions().size(), 1U);
    EXPECT_EQ(programEnds, 1);
}
