// A screen reached by another screen's button checks the same rights as the
// menu item that opens it, before it opens: the journal list's "Isi" and
// "Edit" open no journal entry without its right, the customer list's
// "Password" opens no cashier-password screen without right 43.
#include "core/login_state.h"
#include "core/rights.h"
#include "core/settings.h"
#include "core/ui/core_screens.h"
#include "core/ui/screen_registry.h"
#include "core/user_checks.h"
#include "ledger/journal_entry.h"
#include "ledger/ledger_fixture.h"
#include "ledger/ui/hjurnal.h"
#include "ledger/ui/ledger_screens.h"
#include "ledger/ui/perkiraan.h"
#include "masterdata/ui/masterdata_screens.h"
#include "support/checked.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>

using namespace bx;
using namespace bx::test;

namespace {

// The rights string with exactly these positions allowed.
QString only(std::initializer_list<int> positions) {
    QString flag(kAccountingRights, QLatin1Char('0'));
    for (int pos : positions) flag[pos - 1] = QLatin1Char('1');
    return flag;
}
QString allBut(int pos) {
    QString flag(kAccountingRights, QLatin1Char('1'));
    flag[pos - 1] = QLatin1Char('0');
    return flag;
}

class RightsScreens : public LedgerTest {
protected:
    void SetUp() override {
        LedgerTest::SetUp();
        registerCoreScreens(db());
        registerLedgerScreens(db());
        registerMasterdataScreens(db());
    }
    void TearDown() override {
        for (const QString& name : registeredScreens())
            if (QWidget* w = openInstance(name)) w->close();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        for (const QString& name : registeredScreens()) unregisterScreen(name);
        setAccountEntryOpener({});
        LedgerTest::TearDown();
    }
    void logInWith(const QString& flag) {
        loginState().flag = flag;
        applyRightBoxes(loginState(), flag);
    }
    QString postJournal() {
        ManualJournal j;
        j.tanggal = QDate(2024, 3, 15);
        j.noRef = QStringLiteral("JV-1");
        j.keterangan = QStringLiteral("Setoran");
        j.lines = {{kKas, {}, QStringLiteral("500"), QStringLiteral("0")},
                   {kModal, {}, QStringLiteral("0"), QStringLiteral("500")}};
        return saveManualJournal(db(), j).nomor;
    }
    static QPushButton* button(QWidget* screen, const char* name) {
        auto* b = screen->findChild<QPushButton*>(QLatin1String(name));
        return bx::test::found(b, QLatin1String(name));
    }
};

}  // namespace

TEST_F(RightsScreens, TheJournalListOpensNoJournalEntryWithoutItsRight) {
    const QString nomor = postJournal();
    // A clerk with the journal menu and its list only.
    logInWith(only({RightJournal, RightJournalList}));
    auto* list = qobject_cast<Hjurnal*>(openScreen(QStringLiteral("Hjurnal")));
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(list->showJournal(nomor));

    messages.clear();
    QTest::mouseClick(button(list, "Command1"), Qt::LeftButton);  // "Isi"
    EXPECT_EQ(openInstance(QStringLiteral("Isijurnal")), nullptr);
    EXPECT_EQ(messages.lastText(), missingRightText());

    messages.clear();
    QTest::mouseClick(button(list, "cmdedit"), Qt::LeftButton);  // "Edit"
    EXPECT_EQ(openInstance(QStringLiteral("Isijurnal")), nullptr);
    EXPECT_EQ(messages.lastText(), missingRightText());

    // "Hapus" re-enters the journal on the entry screen: refused before it
    // asks anything.
    messages.clear();
    QTest::mouseClick(button(list, "Command2"), Qt::LeftButton);
    EXPECT_EQ(openInstance(QStringLiteral("Isijurnal")), nullptr);
    EXPECT_TRUE(messages.questions().empty());
    EXPECT_EQ(messages.lastText(), missingRightText());

    // With the right to make journals both open the entry screen.
    logInWith(only({RightJournal, RightJournalList, RightJournalEntry}));
    QTest::mouseClick(button(list, "cmdedit"), Qt::LeftButton);
    QWidget* entry = openInstance(QStringLiteral("Isijurnal"));
    ASSERT_NE(entry, nullptr);
    entry->close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QTest::mouseClick(button(list, "Command1"), Qt::LeftButton);
    EXPECT_NE(openInstance(QStringLiteral("Isijurnal")), nullptr);
}

TEST_F(RightsScreens, TheCustomerListOpensNoCashierPasswordWithoutRight43) {
    db().exec(QStringLiteral("INSERT INTO pelanggan (kode, nama, Status, status2) VALUES ('C01', 'Toko A', 'b', 'a')"));
    writeSetting(db(), QStringLiteral("retail"), QStringLiteral("y"));
    writeSetting(db(), QStringLiteral("pascas"), QStringLiteral("y"));
    // Everything but the cashier passwords; the customer list opens (its
    // dashboard shortcut is open to everyone).
    logInWith(allBut(RightCashierPasswords));
    QWidget* list = openScreen(QStringLiteral("Dpelanggan"));
    ASSERT_NE(list, nullptr);
    QPushButton* password = button(list, "Command8");
    ASSERT_TRUE(password->isVisible());

    messages.clear();
    QTest::mouseClick(password, Qt::LeftButton);
    EXPECT_EQ(openInstance(QStringLiteral("PasKasir")), nullptr);
    EXPECT_EQ(messages.lastText(), missingRightText());

    logInWith(allBut(RightSalesMenu));
    QTest::mouseClick(password, Qt::LeftButton);
    EXPECT_NE(openInstance(QStringLiteral("PasKasir")), nullptr);
}

TEST_F(RightsScreens, AScreenOpensOnlyWithTheRightsOfAWayTheMenuOrTheDashboardLeadsToIt) {
    struct Case {
        const char* screen;
        int denied;
        bool opens;
    };
    const Case cases[] = {
        {"Isijurnal", RightJournalEntry, false},  // "Isi Jurnal Baru"
        {"Isijurnal", RightJournal, false},       // the "Jurnal" submenu above it
        {"Isijurnal", RightSalesMenu, true},
        {"Userlist", RightUsers, false},  // "User / Password" / "Edit Hak Akses"
        {"UserList2", RightCashierPasswords, false},
        {"UserList2", RightUsers, false},        // "Password Kasir" sits under "User / Password"
        {"ganti", RightCashierPasswords, true},  // also under "User / Password" itself
        {"multiuser", RightLockReset, false},    // both "Reset" items
        {"Dpelanggan", RightSalesMenu, true},    // the dashboard's "Pelanggan"
        {"IsiPerkiraan", RightJournal, false},   // the chart of accounts' "Isi baru"
    };
    for (const Case& c : cases) {
        logInWith(allBut(c.denied));
        messages.clear();
        QWidget* screen = openScreen(QString::fromLatin1(c.screen));
        EXPECT_EQ(screen != nullptr, c.opens) << c.screen << " without " << c.denied;
        if (!c.opens) {
            EXPECT_EQ(messages.lastText(), missingRightText()) << c.screen;
        }
        if (screen) screen->close();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}
