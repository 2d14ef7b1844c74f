// Every screen the program registers stands in the table of rights per
// action, and opens only with the rights its row names, whichever way it is
// reached: the menu, the dashboard, another screen's button or the report
// catalogue all go through the registry. A clerk with no right at all keeps
// the three lists the dashboard shows to everyone and their entries, and no
// other registered screen.
#include "core/action_rights.h"
#include "core/login_state.h"
#include "core/rights.h"
#include "core/ui/screen_rights.h"
#include "core/user_checks.h"
#include "reports/report_registry.h"
#include "reports/ui/report_params.h"
#include "sample_main_window.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QTest>

using namespace bx;
using namespace bx::test;

namespace {

QString rightsOnly(std::initializer_list<int> positions) {
    QString flag(kAccountingRights, QLatin1Char('0'));
    for (int pos : positions) flag[pos - 1] = QLatin1Char('1');
    return flag;
}

class ScreenRights : public SampleMainWindowTest {
protected:
    void SetUp() override { openMainWindow(QSize(1366, 768)); }
    void TearDown() override { closeMainWindow(); }
    void logInWith(const QString& flag) {
        loginState().deniedBoxes.clear();
        applyRightBoxes(loginState(), flag);
    }
    // Opens the screen as the menu or a button would: whether it opened, and
    // the refusal said when not.
    bool opens(const QString& name) {
        messages.clear();
        QWidget* screen = openScreen(name);
        if (!screen) {
            EXPECT_EQ(messages.lastText(), missingRightText()) << name.toStdString();
            return false;
        }
        screen->close();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return true;
    }
    static QString aReportScreen() { return reports::paramScreenName(reports::reportRegistry().all().front()->id); }
};

}  // namespace

TEST_F(ScreenRights, EveryRegisteredScreenIsInTheTableAndOpensWithEveryRight) {
    const QString everything(kAccountingRights, QLatin1Char('1'));
    const QStringList names = registeredScreens();
    ASSERT_TRUE(names.contains(QStringLiteral("postingvoucher")));
    for (const QString& name : names) {
        EXPECT_TRUE(screenInRightsTable(name)) << name.toStdString();
        EXPECT_TRUE(screenAllowed(name, everything)) << name.toStdString();
    }
    // A screen the table does not name is refused, not opened.
    EXPECT_FALSE(screenAllowed(QStringLiteral("LayarBaru"), everything));
    // And the table names nothing else: every row is a registered screen,
    // screens by a name's beginning, or a tool of a registered screen.
    for (const ScreenRight& row : screenRights()) {
        const QString name = QString::fromLatin1(row.screen);
        if (name.endsWith(QLatin1Char('*'))) continue;
        EXPECT_TRUE(names.contains(name.section(QLatin1Char(':'), 0, 0))) << row.screen;
    }
}

TEST_F(ScreenRights, AClerkWithNoRightsKeepsOnlyTheListsEveryoneSees) {
    logInWith(QString(kAccountingRights, QLatin1Char('0')));
    // The dashboard shows the customer, supplier and salesman lists to
    // everyone, and their entries open from there; every other screen the
    // program registers needs a right.
    const QStringList everyone = {QStringLiteral("Dpelanggan"), QStringLiteral("DPemasok"),
                                  QStringLiteral("Dsales"),     QStringLiteral("Isipelanggan"),
                                  QStringLiteral("IsiPemasok"), QStringLiteral("Isisales")};
    const QStringList names = registeredScreens();
    for (const QString& name : everyone) EXPECT_TRUE(names.contains(name)) << name.toStdString();
    ASSERT_TRUE(names.contains(aReportScreen()));
    for (const QString& name : names) EXPECT_EQ(opens(name), everyone.contains(name)) << name.toStdString();

    // The customer list's "Voucher Kolektif" (shown with the cashier
    // program) opens no voucher posting.
    loginState().cashierMode = true;
    QWidget* list = openScreen(QStringLiteral("Dpelanggan"));
    ASSERT_NE(list, nullptr);
    auto* collective = list->findChild<QAbstractButton*>(QStringLiteral("Command9"));
    ASSERT_NE(collective, nullptr);
    ASSERT_TRUE(collective->isEnabled());
    messages.clear();
    QTest::mouseClick(collective, Qt::LeftButton);
    EXPECT_EQ(openInstance(QStringLiteral("postingvoucher")), nullptr);
    EXPECT_EQ(messages.lastText(), missingRightText());
}

// The customer entry opens for everyone, but its account, credit limit and
// active state (and a new customer, which sets them) are the receivables
// side's: out of reach without right 17, there with it.
TEST_F(ScreenRights, TheCustomerEntryLeavesTheAccountToTheReceivablesRight) {
    for (const bool holds : {false, true}) {
        logInWith(holds ? rightsOnly({RightReceivableEntry}) : rightsOnly({}));
        QWidget* entry = openScreen(QStringLiteral("Isipelanggan"));
        ASSERT_NE(entry, nullptr);
        for (const char* name : {"Command1", "Option1", "Option2", "cmdsimpan"})
            EXPECT_EQ(bx::test::childOf<QWidget>(entry, QLatin1String(name))->isEnabled(), holds) << name;
        auto* limit = entry->findChild<QLineEdit*>(QStringLiteral("txtbataskredit"));
        EXPECT_EQ(limit->isReadOnly(), !holds);
        EXPECT_EQ(limit->focusPolicy() == Qt::NoFocus, !holds);
        entry->close();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// A report screen opens with the report-group right of one report it prints:
// the receipts of one customer's history (a receivables report) with the
// receivables reports, not with the ledger's.
TEST_F(ScreenRights, AReportScreenOpensWithTheRightOfItsFamily) {
    logInWith(rightsOnly({RightReceivableReports}));
    EXPECT_TRUE(opens(QStringLiteral("byrpiutang1")));
    EXPECT_FALSE(opens(QStringLiteral("byrhutang")));
    EXPECT_TRUE(opens(QStringLiteral("Flaporan2")));
    logInWith(rightsOnly({RightLedgerReports}));
    EXPECT_FALSE(opens(QStringLiteral("byrpiutang1")));
    EXPECT_FALSE(opens(QStringLiteral("byrhutang")));
    logInWith(rightsOnly({RightPayableReports}));
    EXPECT_TRUE(opens(QStringLiteral("byrhutang")));
    EXPECT_FALSE(opens(QStringLiteral("GrafikJual")));
    logInWith(rightsOnly({RightSalesReports}));
    EXPECT_TRUE(opens(QStringLiteral("GrafikJual")));
}

// A screen's hidden tools show only to the users of the menu that leads to
// the screen, though the screen itself opens from more places; the
// purchase's "Dari Order" lists the orders only with the order list's right.
TEST_F(ScreenRights, AScreensHiddenToolsFollowTheRightOfItsMenu) {
    struct Tool {
        const char* screen;
        const char* heading;  // double-clicked to show the tool
        const char* tool;
        int right;
    };
    const Tool tools[] = {
        {"JurnalSalah", "Label3", "Command2", RightOther},
        {"Dbarang", "Label1", "cmdcekdouble", RightItemList},
        {"Dpelanggan", "Label1", "Command7", RightSalesMenu},
        {"DPemasok", "Label1", "Command5", RightPurchasesMenu},
    };
    const QString everything(kAccountingRights, QLatin1Char('1'));
    for (const Tool& t : tools) {
        for (const bool holds : {false, true}) {
            QString flag = everything;
            if (!holds) flag[t.right - 1] = QLatin1Char('0');
            logInWith(flag);
            QWidget* screen = openScreen(QString::fromLatin1(t.screen));
            if (!screen && !holds) continue;  // the screen itself needs the right, its tool with it
            ASSERT_NE(screen, nullptr) << t.screen;
            auto* heading = screen->findChild<QWidget*>(QLatin1String(t.heading));
            auto* tool = screen->findChild<QWidget*>(QLatin1String(t.tool));
            ASSERT_TRUE(heading && tool) << t.screen;
            QTest::mouseDClick(heading, Qt::LeftButton);
            EXPECT_EQ(tool->isVisibleTo(screen), holds) << t.screen << " " << holds;
            screen->close();
            QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }

    QString noOrderList = everything;
    noOrderList[RightPurchaseOrderList - 1] = QLatin1Char('0');
    logInWith(noOrderList);
    QWidget* purchase = openScreen(QStringLiteral("TPembelian"));
    ASSERT_NE(purchase, nullptr);
    auto* fromOrder = purchase->findChild<QAbstractButton*>(QStringLiteral("Optorder"));
    auto* direct = purchase->findChild<QAbstractButton*>(QStringLiteral("Optbeli"));
    ASSERT_TRUE(fromOrder && direct);
    messages.clear();
    fromOrder->click();
    EXPECT_EQ(messages.lastText(), QStringLiteral(" Maaf keterbatasan Hak Akses... "));
    EXPECT_TRUE(direct->isChecked());
    EXPECT_EQ(openInstance(QStringLiteral("Hopembelian")), nullptr);
    purchase->close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // The sale reads the sales order list's right afresh from the user's row.
    QString noSalesOrderList = everything;
    noSalesOrderList[RightSalesOrderList - 1] = QLatin1Char('0');
    logInWith(everything);
    db().exec(QStringLiteral("UPDATE user1 SET Flag = ? WHERE \"User\" = 'Admin'"), {noSalesOrderList});
    QWidget* sale = openScreen(QStringLiteral("Tpenjualan"));
    ASSERT_NE(sale, nullptr);
    messages.clear();
    bx::test::childOf<QAbstractButton>(sale, QStringLiteral("Optorder"))->click();
    EXPECT_EQ(messages.lastText(), QStringLiteral(" Maaf keterbatasan Hak Akses... "));
    EXPECT_EQ(openInstance(QStringLiteral("Hopenjualan")), nullptr);
    sale->close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
