// The first-run wizard, the salesman, customer and supplier screens driven
// as a bookkeeper drives them: the wizard's paths, the credit-limit box, the
// save and its clearing, pickers serving their own caller, deletion and
// reactivation through the lists, and the hidden duplicate check's right.
#include "core/login_state.h"
#include "core/settings.h"
#include "core/setup_steps.h"
#include "core/ui/core_screens.h"
#include "core/ui/screen_registry.h"
#include "core/ui/setup_wizard.h"
#include "masterdata/ui/masterdata_screens.h"
#include "masterdata/ui/party_entry.h"
#include "masterdata/ui/party_lists.h"
#include "masterdata/ui/salesmen_screens.h"
#include "masterdata_fixture.h"
#include "platform/clock.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include "platform/ui/window_host.h"
#include "support/checked.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>
#include <QTreeWidget>

using namespace bx;
using namespace bx::test;

namespace {

// Every screen name TearDown unregisters, so no registration carries into the next test. A screen
// a test registers itself is only removed if its name is in this list.
const char* const kScreens[] = {"perusahaan", "Retail",       "multiuser",  "frmSplash",    "SETUP",    "SETUP1",
                                "SETUP2",     "Dsales",       "Isisales",   "Dpelanggan",   "DPemasok", "PLGTA",
                                "PMSTA",      "Isipelanggan", "IsiPemasok", "Dbarang",      "DBTA",     "Isibarang",
                                "Isibarang2", "Kbarang",      "Kbarang2",   "ubahhargajual"};

// The template argument must be the child's real type, or at least one of its bases. A QLabel
// looked up as the default QLineEdit is not found.
template <typename W = QLineEdit>
W* partiesChild(QWidget* w, const char* name) {
    W* found = w->findChild<W*>(QLatin1String(name));
    return bx::test::found(found, QLatin1String(name));
}

void settle() {
    // Deferred deletes go first, so widgets closed with deleteLater are really gone. After that,
    // QPointer checks and openInstance no longer see them.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

// Closing the supplier entry opens the supplier list: close until none is left.
void closeAll() {
    // Three rounds allow a closing window to open one more window, and that one to open another. A
    // longer chain than that would be left open.
    for (int round = 0; round < 3; ++round) {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible()) w->close();
        settle();
    }
}

// The salesman the entries name, S01 Budi, in the list.
void addListedSalesman(Database& db) {
    // The NOT EXISTS guard lets this run any number of times. filledCustomerEntry calls it on
    // every use, even after a test has already saved S01.
    db.exec(
        QStringLiteral("INSERT INTO salesman (kodes, namas) SELECT 'S01', 'Budi' "
                       "WHERE NOT EXISTS (SELECT 1 FROM salesman WHERE kodes = 'S01')"));
}

// The main window's area the screens open in, active as on a desktop; the
// screens still in it are closed at its end.
struct ScreenArea {
    // Keyboard and focus tests need a real active window, so the area is shown and made active
    // before any screen opens.
    QMdiArea area;
    ScreenArea() {
        area.resize(1200, 900);
        area.show();
        QApplication::setActiveWindow(&area);
        // While the object lives, every screen opened through the window host becomes a sub-window
        // of this area.
        setWindowHost([this](QWidget* w) { area.addSubWindow(w)->show(); });
    }
    // Waits until the window system reports the area active. Key clicks sent before that may reach
    // no widget.
    bool active() { return QTest::qWaitForWindowActive(&area); }
    ~ScreenArea() {
        // The host is reset before the sub-windows close. A screen opened while another closes,
        // such as the supplier list, is then not placed into this area, and the lambda that
        // captures this is dropped first.
        setWindowHost(nullptr);
        for (QMdiSubWindow* sub : area.subWindowList()) sub->close();
        settle();
    }
};

// Counts the wizard steps whose ceksetup row is still 'b', that is, not yet taken.
int pendingSteps(Database& db) {
    return db.scalar(QStringLiteral("SELECT COUNT(*) FROM ceksetup WHERE Status = 'b'")).toInt();
}

class PartyScreens : public DbTest {
protected:
    void SetUp() override {
        resetLoginState();
        // Fifty-nine '1' characters grant every right; a right is read by its position in the
        // string. The duplicate-check test turns a single position to '0'.
        loginState().flag = QString(59, QLatin1Char('1'));
        // The fixed clock makes the entry screens' date boxes show a known day, which the save
        // test compares as text.
        clock::setFixed(QDateTime(QDate(2026, 3, 14), QTime(9, 0)));
        registerCoreScreens(db());
        registerMasterdataScreens(db());
        // The accounts the entries pick: detail accounts of the chart, a
        // customer's receivables and a supplier's payables.
        db().exec(
            QStringLiteral("INSERT INTO coa (perkiraan, deskripsi, grup, tingkat) "
                           "VALUES ('1-1300', 'Piutang Dagang', 'AKTIVA', 'D'), "
                           "('2-1100', 'Hutang Dagang', 'HUTANG', 'D')"));
    }
    void TearDown() override {
        // Screens are closed while they are still registered, so a screen that opens another as it
        // closes can still find it. Only after that are the names removed.
        closeAll();
        for (const char* s : kScreens) unregisterScreen(QString::fromLatin1(s));
        clock::clearFixed();
        resetLoginState();
    }
    // Returns null when the SETUP1 screen is missing or is not a Setup1.
    Setup1* checklist() { return qobject_cast<Setup1*>(openScreen(QStringLiteral("SETUP1"))); }

    // The customer entry with every box a bookkeeper fills, account and
    // salesman as the pickers write them.
    PartyEntryScreen* filledCustomerEntry(const QString& code) {
        // The salesman goes into the list first, so the S01/Budi written into the two boxes
        // matches a real row when the entry checks or saves it.
        addListedSalesman(db());
        auto* entry = qobject_cast<PartyEntryScreen*>(openScreen(QStringLiteral("Isipelanggan")));
        // EXPECT rather than ASSERT, because ASSERT_* can only be used in functions returning
        // void, and this one returns a pointer.
        EXPECT_NE(entry, nullptr);
        partiesChild(entry, "txtkode")->setText(code);
        partiesChild(entry, "txtnama")->setText(QStringLiteral("Toko ") + code);
        partiesChild(entry, "txtperkiraan")->setText(QStringLiteral("1-1300"));
        partiesChild(entry, "deskripsi")->setText(QStringLiteral("Piutang Dagang"));
        partiesChild(entry, "kodes")->setText(QStringLiteral("S01"));
        partiesChild(entry, "namas")->setText(QStringLiteral("Budi"));
        return entry;
    }
};

}  // namespace

TEST_F(PartyScreens, WelcomeLeadsToTheChecklistWithTheItemStepGreyedWhileItsListIsMissing) {
    unregisterScreen(QStringLiteral("Dbarang"));  // a program without the item list
    QWidget* welcome = openScreen(QStringLiteral("SETUP"));
    ASSERT_NE(welcome, nullptr);
    // Command1 on the welcome page opens the checklist and closes the welcome page. openInstance
    // then finds SETUP1 but no SETUP.
    partiesChild<QPushButton>(welcome, "Command1")->click();
    settle();
    QWidget* list = openInstance(QStringLiteral("SETUP1"));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(openInstance(QStringLiteral("SETUP")), nullptr);
    for (const char* label : {"Label9", "Label12", "Label13", "Label15", "Label14"})
        EXPECT_EQ(partiesChild<QLabel>(list, label)->text(), QStringLiteral("belum")) << label;
    // A step whose list screen is not registered is greyed out. The other buttons stay usable
    // because their screens are registered.
    EXPECT_FALSE(partiesChild<QPushButton>(list, "Command2")->isEnabled());  // Dbarang
    for (const char* button : {"Command1", "Command3", "Command4", "Command6"})
        EXPECT_TRUE(partiesChild<QPushButton>(list, button)->isEnabled()) << button;

    // Once the item list is in the program its step can be taken.
    registerScreen(QStringLiteral("Dbarang"), [] { return new QWidget; });
    // The checklist decides which buttons are enabled when it opens. That is why it is closed,
    // cleared out and opened again after Dbarang is registered.
    list->close();
    settle();
    Setup1* again = checklist();
    EXPECT_TRUE(partiesChild<QPushButton>(again, "Command2")->isEnabled());
    unregisterScreen(QStringLiteral("Dbarang"));
}

TEST_F(PartyScreens, ReopenedChecklistShowsDoneStepsInBlue) {
    // Steps are marked straight in the database. The checklist reads their state only when it
    // opens, since it is opened afterwards.
    markSetupStep(db(), QStringLiteral("salesman"));
    markSetupStep(db(), QStringLiteral("pemasok"));
    Setup1* list = checklist();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->statusLabel(QStringLiteral("salesman"))->text(), QStringLiteral("sudah"));
    EXPECT_TRUE(list->statusLabel(QStringLiteral("salesman"))->styleSheet().contains(QStringLiteral("blue")));
    EXPECT_EQ(list->statusLabel(QStringLiteral("pemasok"))->text(), QStringLiteral("sudah"));
    EXPECT_EQ(list->statusLabel(QStringLiteral("pelanggan"))->text(), QStringLiteral("belum"));
}

TEST_F(PartyScreens, WizardPathsEndAsTheStepScreenThatClosesFirstDecides) {
    struct Path {
        const char* what;
        const char* step;          // its ceksetup row
        const char* button;        // the checklist's button of the step
        const char* screen;        // the step screen
        const char* continueName;  // its continue button
        bool saveFirst;            // a record saved on the step before it closes
        bool closingPage;          // SETUP2 shown
    };
    // Every path has a step screen's continue button close the wizard. Only the saved supplier
    // shows the closing page SETUP2. The expected pending counts, 4 with SETUP2 and 0 without,
    // come only from this table's closingPage flag.
    const Path paths[] = {
        {"company saved", "perusahaan", "Command1", "perusahaan", "Command4", true, false},
        {"item saved", "barang", "Command2", "Dbarang", "Command5", true, false},
        {"salesman saved", "salesman", "Command3", "Dsales", "Command5", true, false},
        {"customer saved", "pelanggan", "Command4", "Dpelanggan", "Command5", true, false},
        {"supplier saved", "pemasok", "Command6", "DPemasok", "Command6", true, true},
        {"supplier not saved", "pemasok", "Command6", "DPemasok", "Command6", false, false},
    };
    for (const Path& p : paths) {
        // Each path gets a database of its own, so records and setup steps from one path cannot
        // let another pass.
        TestDb fresh;
        Database& d = fresh.db();
        // This chart of accounts also has the stock, revenue and cost accounts that the item entry
        // on the Dbarang path picks.
        d.exec(
            QStringLiteral("INSERT INTO coa (perkiraan, deskripsi, grup, tingkat) "
                           "VALUES ('1-1300', 'Piutang Dagang', 'AKTIVA', 'D'), "
                           "('2-1100', 'Hutang Dagang', 'HUTANG', 'D'), ('1-1400', 'Persediaan', 'AKTIVA', 'D'), "
                           "('4-1100', 'Penjualan', 'PENDAPATAN', 'D'), ('5-1100', 'HPP', 'HPP', 'D')"));
        // Registering against the fresh database replaces the fixture's registrations for the same
        // names. TearDown still removes them by name.
        registerCoreScreens(d);
        registerMasterdataScreens(d);
        loginState().setupWizard = true;
        QPointer<Setup1> list = checklist();
        ASSERT_NE(list, nullptr) << p.what;
        // The company and salesman steps are open beside the step taken.
        if (QLatin1String(p.screen) == QLatin1String("DPemasok")) {
            partiesChild<QPushButton>(list, "Command1")->click();
            partiesChild<QPushButton>(list, "Command3")->click();
        }
        partiesChild<QPushButton>(list, p.button)->click();
        QWidget* step = openInstance(QString::fromLatin1(p.screen));
        ASSERT_NE(step, nullptr) << p.what;
        // The continue button is expected to be visible as soon as the step opens in wizard mode.
        // Several of the branches below then expect it to be disabled until a record is saved.
        QPushButton* next = partiesChild<QPushButton>(step, p.continueName);
        EXPECT_TRUE(next->isVisible()) << p.what;
        if (p.saveFirst) {
            const QString screen = QString::fromLatin1(p.screen);
            if (screen == QLatin1String("perusahaan")) {
                for (const char* box : {"txtkode", "txtnama", "txtalamat", "txttelepon", "txtfax"})
                    partiesChild(step, box)->setText(QStringLiteral("x"));
                partiesChild<QPushButton>(step, "Command1")->click();
            } else if (screen == QLatin1String("Dbarang")) {
                // In the wizard the item list allows only leaving and filling in an item. Every
                // other command is expected to be disabled.
                EXPECT_FALSE(next->isEnabled()) << p.what;
                for (const char* away :
                     {"Command1", "Command2", "Command3", "Command4", "cmdhapus", "cmdkoreksi", "cmdkartu"})
                    EXPECT_FALSE(partiesChild<QPushButton>(step, away)->isEnabled()) << away;
                // "Keluar" leaves the step (and the wizard), as Escape does.
                EXPECT_TRUE(partiesChild<QPushButton>(step, "cmdkeluar")->isEnabled());
                EXPECT_TRUE(partiesChild<QPushButton>(step, "cmdisi")->isEnabled());
                QWidget* entry = openScreen(QStringLiteral("Isibarang"));
                ASSERT_NE(entry, nullptr);
                partiesChild(entry, "txtkode")->setText(QStringLiteral("BR-1"));
                partiesChild(entry, "txtnama")->setText(QStringLiteral("Beras"));
                partiesChild(entry, "pbarang")->setText(QStringLiteral("1-1400"));
                partiesChild(entry, "ppendapatan")->setText(QStringLiteral("4-1100"));
                partiesChild(entry, "phpp")->setText(QStringLiteral("5-1100"));
                // The account boxes take numbers present in this path's chart, 1-1400, 4-1100 and
                // 5-1100.
                partiesChild<QPushButton>(entry, "cmdsimpan")->click();
                entry->close();
            } else if (screen == QLatin1String("Dsales")) {
                EXPECT_FALSE(next->isEnabled()) << p.what;
                EXPECT_FALSE(partiesChild<QPushButton>(step, "cmdhapus")->isEnabled());
                EXPECT_TRUE(partiesChild<QPushButton>(step, "Command2")->isEnabled());  // "Keluar"
                // One salesman is written directly and a second one through the entry's save.
                // Either way the list screen must end up with its continue button enabled.
                saveSalesman(d, {QStringLiteral("S01"), QStringLiteral("Budi"), {}, {}, {}});
                auto* entry = qobject_cast<Isisales*>(openScreen(QStringLiteral("Isisales")));
                partiesChild(entry, "txtkode")->setText(QStringLiteral("S02"));
                partiesChild(entry, "txtnama")->setText(QStringLiteral("Ani"));
                entry->save();
            } else {
                const PartyKind kind =
                    screen == QLatin1String("Dpelanggan") ? PartyKind::Customer : PartyKind::Supplier;
                if (kind == PartyKind::Customer) {
                    // Only the customer step is checked for a disabled continue button before its
                    // save. The supplier step's state before saving is not checked.
                    EXPECT_FALSE(next->isEnabled()) << p.what;
                }
                auto* entry = qobject_cast<PartyEntryScreen*>(openScreen(
                    kind == PartyKind::Customer ? QStringLiteral("Isipelanggan") : QStringLiteral("IsiPemasok")));
                partiesChild(entry, "txtkode")->setText(QStringLiteral("K1"));
                partiesChild(entry, "txtnama")->setText(QStringLiteral("Satu"));
                partiesChild(entry, "txtperkiraan")
                    ->setText(kind == PartyKind::Customer ? QStringLiteral("1-1300") : QStringLiteral("2-1100"));
                if (kind == PartyKind::Customer) {
                    addListedSalesman(d);
                    partiesChild(entry, "kodes")->setText(QStringLiteral("S01"));
                    partiesChild(entry, "namas")->setText(QStringLiteral("Budi"));
                }
                entry->save();
            }
            // A save made through an entry must enable the step screen's continue button while the
            // step is still open.
            EXPECT_TRUE(next->isEnabled()) << p.what;
        }
        next->click();
        settle();
        // Continuing from any step ends wizard mode, marks that step "sudah" on the still-open
        // checklist, and marks the overall "setup" step done.
        EXPECT_FALSE(loginState().setupWizard) << p.what;
        EXPECT_EQ(list->statusLabel(QString::fromLatin1(p.step))->text(), QStringLiteral("sudah")) << p.what;
        EXPECT_TRUE(setupStepDone(d, QStringLiteral("setup"))) << p.what;
        EXPECT_EQ(openInstance(QStringLiteral("SETUP2")) != nullptr, p.closingPage) << p.what;
        if (p.closingPage) {
            // The other step screens were closed; the steps not taken stay "b".
            EXPECT_EQ(openInstance(QStringLiteral("perusahaan")), nullptr);
            EXPECT_EQ(openInstance(QStringLiteral("Dsales")), nullptr);
            EXPECT_EQ(pendingSteps(d), 4) << p.what;
        } else {
            EXPECT_EQ(pendingSteps(d), 0) << p.what;
        }
        // The fixture's TearDown runs only once, after the last path, so each path closes its
        // screens and restores full rights itself. This happens before its TestDb goes out of
        // scope.
        closeAll();
        resetLoginState();
        loginState().flag = QString(59, QLatin1Char('1'));
    }
}

TEST_F(PartyScreens, CreditLimitTakesAnAmountAndShowsTheStandardFormatWhenLeft) {
    auto* entry = qobject_cast<PartyEntryScreen*>(openScreen(QStringLiteral("Isipelanggan")));
    ASSERT_NE(entry, nullptr);
    QApplication::setActiveWindow(entry);
    QLineEdit* limit = partiesChild(entry, "txtbataskredit");
    // The box is cleared first, so the keys typed below are the only text in it.
    limit->clear();
    limit->setFocus();
    // Digits, the comma and the point are typed; a letter is not, nor is
    // what was typed with it kept (the box says "Harus angka!" naming
    // itself).
    QTest::keyClicks(limit, QStringLiteral("12a"));
    // Typing "12a" empties the box: the letter is refused and the digits typed before it are
    // dropped too. The message names the box.
    EXPECT_EQ(limit->text(), QString());
    EXPECT_EQ(messages.lastText(), QStringLiteral("Batas Kredit: Harus angka!"));
    QTest::keyClicks(limit, QStringLiteral("12,500.5"));
    EXPECT_EQ(limit->text(), QStringLiteral("12,500.5"));
    // Backspace removes the final 5 and the next key puts it back, giving 12,500.5 again. On
    // leaving, the amount is reformatted to two decimals, 12,500.50.
    QTest::keyClick(limit, Qt::Key_Backspace);
    QTest::keyClick(limit, Qt::Key_5);
    partiesChild(entry, "txtketerangan")->setFocus();
    EXPECT_EQ(limit->text(), QStringLiteral("12,500.50"));

    // Tab and Shift+Tab leave the box as from any other: Tab to the terms.
    limit->setFocus();
    QTest::keyClick(limit, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), partiesChild(entry, "txttermin"));
    // Shift+Tab is only checked for leaving the box, not for where the focus lands. The text must
    // keep its formatted value either way.
    limit->setFocus();
    QTest::keyClick(limit, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_NE(QApplication::focusWidget(), limit);
    EXPECT_EQ(limit->text(), QStringLiteral("12,500.50"));
}

TEST_F(PartyScreens, ACreditLimitAboveTheLargestAmountIsRefusedWhereItIsTyped) {
    auto* entry = qobject_cast<PartyEntryScreen*>(openScreen(QStringLiteral("Isipelanggan")));
    ASSERT_NE(entry, nullptr);
    QApplication::setActiveWindow(entry);
    QLineEdit* limit = partiesChild(entry, "txtbataskredit");
    // 1234567890123.50 typed, above 999,999,999,999.99: refused as typed,
    // the focus stays.
    limit->clear();
    limit->setFocus();
    // Thirteen digits before the point, one more than the largest allowed amount of
    // 999,999,999,999.99.
    QTest::keyClicks(limit, QStringLiteral("1234567890123.50"));
    ASSERT_EQ(limit->text(), QStringLiteral("1234567890123.50"));
    // Messages are cleared so that lastText shows only what leaving the box produced.
    messages.clear();
    QTest::keyClick(limit, Qt::Key_Tab);
    // Events are processed because the refusal is checked after any posted work has run. The focus
    // must still be on the box and the text unchanged.
    QApplication::processEvents();
    EXPECT_TRUE(messages.lastText().contains(QStringLiteral("terlalu besar"))) << messages.lastText().toStdString();
    EXPECT_EQ(QApplication::focusWidget(), limit);
    EXPECT_EQ(limit->text(), QStringLiteral("1234567890123.50"));

    // The largest whole amount, left again and again, stays what it is.
    limit->selectAll();
    QTest::keyClicks(limit, QStringLiteral("999999999999"));
    messages.clear();
    // The box is left three times because each leave re-reads the formatted "999,999,999,999.00"
    // with its commas. A bad re-read would change the amount or raise a message.
    for (int leave = 0; leave < 3; ++leave) {
        limit->setFocus();
        QTest::keyClick(limit, Qt::Key_Tab);
        QApplication::processEvents();
        EXPECT_EQ(limit->text(), QStringLiteral("999,999,999,999.00"));
    }
    EXPECT_TRUE(messages.messages().empty());
}

TEST_F(PartyScreens, SavedCustomerClearsTheScreenForTheNextAndListsIt) {
    // The list is opened before the save so that the test can show the save refreshes a list that
    // is already open.
    auto* list = qobject_cast<PartyList*>(openScreen(QStringLiteral("Dpelanggan")));
    ASSERT_NE(list, nullptr);
    PartyEntryScreen* entry = filledCustomerEntry(QStringLiteral("C007"));
    partiesChild(entry, "txtbarcode")->setText(QStringLiteral("8991234"));
    partiesChild(entry, "txtbataskredit")->setText(QStringLiteral("1,500,000.00"));
    entry->save();
    EXPECT_EQ(messages.lastText(), QStringLiteral("Data sudah di simpan"));
    // "1,500,000.00" is stored as the number 1500000, with the thousands separators dropped.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT batas_kredit FROM pelanggan WHERE kode = 'C007'")).toDouble(),
              1500000.0);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT BARCODE FROM pelanggan WHERE kode = 'C007'")).toString(),
              QStringLiteral("8991234"));
    // Cleared: the last code shown, the card number back to "-", the date kept.
    EXPECT_EQ(partiesChild(entry, "txtkode")->text(), QString());
    // Text1 keeps the code just saved. Every entry box goes back to its default: empty, "-" or
    // "0.00" depending on the box. The date stays on the fixed clock's day.
    EXPECT_EQ(partiesChild(entry, "Text1")->text(), QStringLiteral("C007"));
    EXPECT_EQ(partiesChild(entry, "txtbarcode")->text(), QStringLiteral("-"));
    EXPECT_EQ(partiesChild(entry, "txtNPWP")->text(), QStringLiteral("-"));
    EXPECT_EQ(partiesChild(entry, "kodes")->text(), QString());
    EXPECT_EQ(partiesChild(entry, "txtperkiraan")->text(), QString());
    EXPECT_EQ(partiesChild(entry, "txtbataskredit")->text(), QStringLiteral("0.00"));
    EXPECT_EQ(partiesChild<QPlainTextEdit>(entry, "txtalamat")->toPlainText(), QStringLiteral("-"));
    EXPECT_EQ(partiesChild(entry, "txttanggal")->text(), QStringLiteral("14/03/2026"));
    ASSERT_EQ(list->grid()->rowCount(), 1);
    EXPECT_EQ(list->grid()->item(0, 1)->text(), QStringLiteral("C007"));
    // Column 1 holds the code and column 4 the credit limit, in the same two-decimal format as the
    // entry box.
    EXPECT_EQ(list->grid()->item(0, 4)->text(), QStringLiteral("1,500,000.00"));

    // The same code again, in another case: refused at the save, nothing written.
    entry = filledCustomerEntry(QStringLiteral("c007"));
    messages.clear();
    entry->save();
    EXPECT_EQ(messages.lastText(), QStringLiteral("Kode tersebut sudah dipakai,\r\n     Cari kode yang lain! "));
    EXPECT_EQ(rowCount(db(), QStringLiteral("pelanggan")), 1);
    EXPECT_EQ(partiesChild(entry, "txtkode")->text(), QStringLiteral("c007"));
}

// The customer entry's salesman pick writes both boxes and gives the keyboard
// back to the entry, on the button that asked.
TEST_F(PartyScreens, SalesmanPickedByKeyboardReturnsToTheCustomerEntry) {
    saveSalesman(db(), {QStringLiteral("S01"), QStringLiteral("Budi"), {}, {}, {}});
    saveSalesman(db(), {QStringLiteral("S02"), QStringLiteral("Citra"), {}, {}, {}});
    // Inside the main window's area, with another screen opened before the entry.
    ScreenArea screens;
    ASSERT_TRUE(screens.active());
    QMdiArea& area = screens.area;
    // A salesman list opened earlier means two Dsales screens exist. The search below must pick
    // the one that is not `before`.
    QWidget* before = openScreen(QStringLiteral("Dsales"));
    ASSERT_NE(before, nullptr);
    auto* entry = qobject_cast<PartyEntryScreen*>(openScreen(QStringLiteral("Isipelanggan")));
    ASSERT_NE(entry, nullptr);
    settle();
    auto* asked = partiesChild<QPushButton>(entry, "Command2");
    asked->setFocus();
    // Pressing Return on the focused button opens the picker, just as a click would. The pick is
    // bound to this button, Command2.
    QTest::keyClick(asked, Qt::Key_Return);
    settle();
    Dsales* picker = nullptr;
    for (QMdiSubWindow* sub : area.subWindowList())
        if (auto* d = qobject_cast<Dsales*>(sub->widget()); d && d != before) picker = d;
    ASSERT_NE(picker, nullptr);
    picker->list()->setFocus();
    // Row 1 is the second salesman saved, S02 Citra. The test expects its code and name in the
    // entry.
    picker->list()->setCurrentItem(picker->list()->topLevelItem(1));
    QTest::keyClick(picker->list(), Qt::Key_Return);
    settle();
    EXPECT_EQ(partiesChild(entry, "kodes")->text(), QStringLiteral("S02"));
    EXPECT_EQ(partiesChild(entry, "namas")->text(), QStringLiteral("Citra"));
    // After the pick the keyboard must be back on the very button that asked, not merely somewhere
    // in the entry.
    EXPECT_EQ(QApplication::focusWidget(), asked);
}

// The customer's salesman is one choice of the list: a code typed brings its
// salesman's name, the name is never typed, a code typed over drops the name
// it had, and a code the list does not have opens the salesman picker.
TEST_F(PartyScreens, ASalesmanCodeTypedBringsItsNameAndAnUnknownCodeOpensThePicker) {
    saveSalesman(db(), {QStringLiteral("S01"), QStringLiteral("Budi"), {}, {}, {}});
    saveSalesman(db(), {QStringLiteral("S02"), QStringLiteral("Citra"), {}, {}, {}});
    ScreenArea screens;
    ASSERT_TRUE(screens.active());
    QMdiArea& area = screens.area;
    auto* entry = qobject_cast<PartyEntryScreen*>(openScreen(QStringLiteral("Isipelanggan")));
    ASSERT_NE(entry, nullptr);
    settle();
    QLineEdit* kodes = partiesChild(entry, "kodes");
    QLineEdit* namas = partiesChild(entry, "namas");
    // The name box can be neither typed in nor tabbed to, so it only ever shows what the code
    // brings.
    EXPECT_TRUE(namas->isReadOnly());
    EXPECT_EQ(namas->focusPolicy(), Qt::NoFocus);

    kodes->setFocus();
    // The lower-case "s02" is found, and the box is rewritten as "S02", the way the list holds it.
    QTest::keyClicks(kodes, QStringLiteral("s02"));
    QTest::keyClick(kodes, Qt::Key_Tab);
    settle();
    EXPECT_EQ(kodes->text(), QStringLiteral("S02"));  // as the list holds it
    EXPECT_EQ(namas->text(), QStringLiteral("Citra"));
    EXPECT_NE(QApplication::focusWidget(), kodes);

    kodes->setFocus();
    QTest::keyClick(kodes, Qt::Key_Backspace);
    // Removing one character, leaving "S0", clears the name at once, before the code is left or
    // any event is processed.
    EXPECT_EQ(namas->text(), QString());
    QTest::keyClick(kodes, Qt::Key_9);
    // "S09" matches no salesman. Pressing Return opens the picker and leaves the name empty until
    // a pick is made.
    QTest::keyClick(kodes, Qt::Key_Return);
    settle();
    EXPECT_EQ(namas->text(), QString());
    Dsales* picker = nullptr;
    for (QMdiSubWindow* sub : area.subWindowList())
        if (auto* d = qobject_cast<Dsales*>(sub->widget())) picker = d;
    ASSERT_NE(picker, nullptr) << "an unknown code opens the salesman picker";
    picker->list()->setFocus();
    // Row 0 is S01 Budi. Picking it replaces the unknown code in the box as well as filling the
    // name.
    picker->list()->setCurrentItem(picker->list()->topLevelItem(0));
    QTest::keyClick(picker->list(), Qt::Key_Return);
    settle();
    EXPECT_EQ(kodes->text(), QStringLiteral("S01"));
    EXPECT_EQ(namas->text(), QStringLiteral("Budi"));
}

TEST_F(PartyScreens, EachSalesmanPickerHandsItsPickToTheCallerThatAskedForIt) {
    saveSalesman(db(), {QStringLiteral("S01"), QStringLiteral("Budi"), QStringLiteral("Jl. Mawar"), {}, {}});
    saveSalesman(db(), {QStringLiteral("S02"), QStringLiteral("Citra"), {}, {}, {}});
    QString toCustomer, toSale;
    QPointer<Dsales> forCustomer =
        showSalesmanPicker(db(), QStringLiteral("Command1"), [&](const Salesman& s) { toCustomer = s.kodes; });
    QPointer<Dsales> forSale =
        showSalesmanPicker(db(), QStringLiteral("Command4"), [&](const Salesman& s) { toSale = s.namas; });
    // A picker already bound refuses a second binding, so a pick cannot be redirected to another
    // caller.
    EXPECT_FALSE(forSale->bind(QStringLiteral("Command1"), [](const Salesman&) {}));
    // Only the button the picker was bound to is shown. The other command buttons are hidden.
    EXPECT_TRUE(partiesChild<QPushButton>(forSale, "Command4")->isVisible());
    EXPECT_FALSE(partiesChild<QPushButton>(forSale, "Command1")->isVisible());
    EXPECT_FALSE(partiesChild<QPushButton>(forSale, "Command3")->isVisible());

    // Enter in the sale's list hands the second salesman's name to the sale only.
    forSale->list()->setCurrentItem(forSale->list()->topLevelItem(1));
    QTest::keyClick(forSale->list(), Qt::Key_Return);
    settle();
    EXPECT_EQ(toSale, QStringLiteral("Citra"));
    EXPECT_EQ(toCustomer, QString());
    // A picker deletes itself after handing over its pick. The QPointer becomes null once settle
    // has run the deferred delete.
    EXPECT_TRUE(forSale.isNull());

    // No row was chosen in this picker before Enter, and S01, the first salesman, is what the
    // customer side receives.
    QTest::keyClick(forCustomer->list(), Qt::Key_Return);
    settle();
    EXPECT_EQ(toCustomer, QStringLiteral("S01"));
    EXPECT_TRUE(forCustomer.isNull());
}

TEST_F(PartyScreens, SalesmanEntryRefusesEmptyBoxesAndTakenCodes) {
    saveSalesman(db(), {QStringLiteral("S01"), QStringLiteral("Budi"), {}, {}, {}});
    auto* entry = qobject_cast<Isisales*>(openScreen(QStringLiteral("Isisales")));
    ASSERT_NE(entry, nullptr);
    QApplication::setActiveWindow(entry);
    // A new salesman entry starts with "-" in the address box.
    EXPECT_EQ(partiesChild(entry, "txtalamat")->text(), QStringLiteral("-"));
    partiesChild(entry, "txtnama")->setText(QStringLiteral("Ani"));
    entry->save();
    // The missing-data message names the empty box, here the code, and nothing is written.
    EXPECT_EQ(messages.lastText(), QStringLiteral("Masih ada data yang belum diisi: Kode !"));
    EXPECT_EQ(rowCount(db(), QStringLiteral("salesman")), 1);

    // Leaving the code box with a taken code says so and comes back to it.
    QLineEdit* code = partiesChild(entry, "txtkode");
    code->setFocus();
    // The lower-case "s01" is still reported as taken when the box is left, so the check ignores
    // case. The focus is put back on the code box.
    QTest::keyClicks(code, QStringLiteral("s01"));
    messages.clear();
    partiesChild(entry, "txtnama")->setFocus();
    EXPECT_EQ(messages.lastText(), QStringLiteral("Kode tersebut sudah dipakai,\r\n     Cari kode yang lain! "));
    EXPECT_EQ(lastOf(messages.messages()).title, QStringLiteral("PESAN"));
    EXPECT_EQ(QApplication::focusWidget(), code);

    code->setText(QStringLiteral("S03"));
    entry->save();
    EXPECT_EQ(rowCount(db(), QStringLiteral("salesman")), 2);
    // After a save all five boxes are empty, including the address that started as "-".
    for (const char* box : {"txtkode", "txtnama", "txtalamat", "txttelepon", "txtfax"})
        EXPECT_EQ(partiesChild(entry, box)->text(), QString()) << box;
}

// The address boxes beside the list show the start of a long address of
// the row the arrows choose, not its end.
TEST_F(PartyScreens, TheListsAddressBoxesShowTheStartOfALongAddress) {
    addCustomer(db(), QStringLiteral("A"), QStringLiteral("Ani"));
    addCustomer(db(), QStringLiteral("B"), QStringLiteral("Budi"));
    db().exec(
        QStringLiteral("UPDATE pelanggan SET alamat = 'Jl. Pasar Kembang No. 21, Blok C, Kelurahan Sawahan, "
                       "Kecamatan Sawahan' WHERE kode = 'B'"));
    auto* list = qobject_cast<PartyList*>(openScreen(QStringLiteral("Dpelanggan")));
    ASSERT_NE(list, nullptr);
    // Starting on row 0, A, the Down key moves to B with its long address. This goes through the
    // keyboard rather than setCurrentCell.
    list->grid()->setCurrentCell(0, 1);
    QTest::keyClick(list->grid(), Qt::Key_Down);
    QLineEdit* address = partiesChild(list, "txtalamat");
    ASSERT_TRUE(address->text().startsWith(QStringLiteral("Jl. Pasar Kembang")));
    // Cursor position 0 makes the box show the start of the address rather than its end.
    EXPECT_EQ(address->cursorPosition(), 0);
}

TEST_F(PartyScreens, DeleteThroughTheListRefusesUsedRecordsAndListsActiveOnes) {
    addCustomer(db(), QStringLiteral("A"), QStringLiteral("Ani"));
    addCustomer(db(), QStringLiteral("B"), QStringLiteral("Budi"));
    // C's status2 "ta" keeps it off the active list, so only A and B are listed. A's Status 'p'
    // marks it as a record that is in use.
    addCustomer(db(), QStringLiteral("C"), QStringLiteral("Citra"), {}, 0, QStringLiteral("ta"));
    db().exec(QStringLiteral("UPDATE pelanggan SET Status = 'p', alamat = 'Jl. Anggrek' WHERE kode = 'A'"));
    db().exec(QStringLiteral("UPDATE pelanggan SET perkiraan = '1-1300'"));
    auto* list = qobject_cast<PartyList*>(openScreen(QStringLiteral("Dpelanggan")));
    ASSERT_NE(list, nullptr);
    // The list opens on its first row, so the box shows A's address without any move.
    EXPECT_EQ(partiesChild(list, "txtalamat")->text(), QStringLiteral("Jl. Anggrek"));

    // Even when the confirmation is answered Yes, A is refused because its Status is 'p'. Note the
    // leading space in the message text.
    messages.answerNext(Answer::Yes);
    list->remove();
    EXPECT_EQ(messages.lastText(), QStringLiteral(" Tidak boleh dihapus"));
    EXPECT_EQ(rowCount(db(), QStringLiteral("pelanggan")), 3);

    list->grid()->setCurrentCell(1, 1);
    // Answering No to the confirmation leaves B in place. The following Yes deletes it and the
    // grid drops to A alone.
    messages.answerNext(Answer::No);
    list->remove();
    EXPECT_EQ(rowCount(db(), QStringLiteral("pelanggan")), 3);
    messages.answerNext(Answer::Yes);
    list->remove();
    EXPECT_EQ(rowCount(db(), QStringLiteral("pelanggan")), 2);
    ASSERT_EQ(list->grid()->rowCount(), 1);
    EXPECT_EQ(list->grid()->item(0, 1)->text(), QStringLiteral("A"));

    // The inactive customer comes back through PLGTA and is listed at once.
    auto* inactive = qobject_cast<InactiveList*>(openScreen(QStringLiteral("PLGTA")));
    ASSERT_NE(inactive, nullptr);
    ASSERT_EQ(inactive->grid()->rowCount(), 1);
    // Reactivating C empties the inactive list and adds C to the still-open active list without
    // reopening it. After that the active list holds A and C.
    inactive->reactivate();
    EXPECT_EQ(inactive->grid()->rowCount(), 0);
    EXPECT_EQ(list->grid()->rowCount(), 2);
    messages.clear();
    // Reactivating with nothing listed only says there is no data.
    inactive->reactivate();
    EXPECT_EQ(messages.lastText(), QStringLiteral("Tidak ada data !"));
}

TEST_F(PartyScreens, DuplicateCheckIsRevealedOnlyWithTheRightOfTheListsMenuEntry) {
    struct Case {
        const char* screen;
        const char* button;
        int right;
        bool allowed;
    };
    const Case cases[] = {{"Dpelanggan", "Command7", 4, true},
                          {"Dpelanggan", "Command7", 4, false},
                          {"DPemasok", "Command5", 8, true},
                          {"DPemasok", "Command5", 8, false}};
    for (const Case& c : cases) {
        QString flag(59, QLatin1Char('1'));
        // A right is the character at position right - 1. A '0' there denies it, so right 4 is
        // index 3.
        if (!c.allowed) flag[c.right - 1] = QLatin1Char('0');
        loginState().flag = flag;
        auto* list = qobject_cast<PartyList*>(openScreen(QString::fromLatin1(c.screen)));
        ASSERT_NE(list, nullptr);
        QLabel* heading = partiesChild<QLabel>(list, "Label1");
        // Double-clicking the heading is what reveals the duplicate check. Without the right, the
        // button and Label10 both stay hidden.
        QTest::mouseDClick(heading, Qt::LeftButton);
        EXPECT_EQ(partiesChild<QPushButton>(list, c.button)->isVisible(), c.allowed) << c.screen << c.allowed;
        EXPECT_EQ(partiesChild<QLabel>(list, "Label10")->isVisible(), c.allowed) << c.screen;
        if (c.allowed) {
            // Clicking the revealed button hides it again.
            partiesChild<QPushButton>(list, c.button)->click();
            EXPECT_FALSE(partiesChild<QPushButton>(list, c.button)->isVisible());
        }
        // Each case closes its list so the next case opens a fresh one under its own rights.
        list->close();
        settle();
    }
}

TEST_F(PartyScreens, SupplierEntryOpensTheSupplierListHoweverItCloses) {
    auto* entry = qobject_cast<PartyEntryScreen*>(openScreen(QStringLiteral("IsiPemasok")));
    ASSERT_NE(entry, nullptr);
    // The supplier list is not open while the entry is, which proves that closing the entry is
    // what opens the list.
    EXPECT_EQ(openInstance(QStringLiteral("DPemasok")), nullptr);
    entry->close();
    settle();
    EXPECT_NE(openInstance(QStringLiteral("DPemasok")), nullptr);
}

TEST_F(PartyScreens, EnterWalksTheCustomerEntryAndOpensThePickerOnAnEmptyAccount) {
    auto* entry = qobject_cast<PartyEntryScreen*>(openScreen(QStringLiteral("Isipelanggan")));
    ASSERT_NE(entry, nullptr);
    QApplication::setActiveWindow(entry);
    partiesChild(entry, "txtkode")->setFocus();
    // The account's number is typed or picked; its name is shown only.
    const char* const order[] = {"txtnama",   "DTPicker1",     "txtbataskredit",
                                 "txttermin", "txtketerangan", "txtperkiraan"};
    for (const char* next : order) {
        // Return moves the focus on through the entry in this fixed order. It skips the
        // account-name box, which is shown only.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        ASSERT_NE(QApplication::focusWidget(), nullptr);
        // A date edit hands the focus to its inner line edit.
        QWidget* focus = QApplication::focusWidget();
        // The date picker hands the focus to its inner line edit, so the parent's name is compared
        // instead.
        if (focus->parentWidget() && focus->parentWidget()->objectName() == QLatin1String("DTPicker1"))
            focus = focus->parentWidget();
        EXPECT_EQ(focus->objectName(), QString::fromLatin1(next));
    }
    // Enter on an empty account number opens a picker of its own.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    settle();
    bool pickerShown = false;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("Dperkiraan_sok") && w->isVisible()) pickerShown = true;
    EXPECT_TRUE(pickerShown);

    // The supplier's address box moves on with Enter; the customer's keeps its lines.
    auto* address = partiesChild<QPlainTextEdit>(entry, "txtalamat");
    QApplication::setActiveWindow(entry);
    address->setFocus();
    // In the customer's address box Return keeps the focus there, as a new line. In the supplier's
    // box it moves on and leaves the "-" unchanged.
    QTest::keyClick(address, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), address);
    auto* supplier = qobject_cast<PartyEntryScreen*>(openScreen(QStringLiteral("IsiPemasok")));
    QApplication::setActiveWindow(supplier);
    auto* supplierAddress = partiesChild<QPlainTextEdit>(supplier, "txtalamat");
    supplierAddress->setFocus();
    QTest::keyClick(supplierAddress, Qt::Key_Return);
    EXPECT_NE(QApplication::focusWidget(), supplierAddress);
    EXPECT_EQ(supplierAddress->toPlainText(), QStringLiteral("-"));
}

TEST_F(PartyScreens, CorrectionFromTheListRefusesAnInactivationWhileAReceivableIsOpen) {
    addCustomer(db(), QStringLiteral("A"), QStringLiteral("Ani"));
    addCustomer(db(), QStringLiteral("B"), QStringLiteral("Budi"));
    // Fields the entry does not show are set here so the test can check that an update keeps them.
    // The registration date set here is the one the entry shows.
    db().exec(
        QStringLiteral("UPDATE pelanggan SET voucher = 12500, pass = 'x', tgl_registrasi = '2026-01-02', "
                       "perkiraan = '1-1300'"));
    // B gets an open receivable of 1000, which blocks its inactivation below.
    addReceivable(db(), QStringLiteral("PI1"), QStringLiteral("B"), QStringLiteral("2026-01-05"), 1000,
                  QStringLiteral("2026-02-05"));
    auto* list = qobject_cast<PartyList*>(openScreen(QStringLiteral("Dpelanggan")));
    ASSERT_NE(list, nullptr);
    list->grid()->setCurrentCell(1, 1);
    // Editing row 1 opens B in correcting mode: the code cannot be changed, update replaces save,
    // and Frame3 is shown. The date box shows the registration date as dd/MM/yyyy.
    list->edit();
    QPointer<PartyEntryScreen> entry = qobject_cast<PartyEntryScreen*>(openInstance(QStringLiteral("Isipelanggan")));
    ASSERT_NE(entry, nullptr);
    EXPECT_TRUE(entry->correcting());
    EXPECT_TRUE(partiesChild(entry, "txtkode")->isReadOnly());
    EXPECT_EQ(partiesChild(entry, "txtkode")->text(), QStringLiteral("B"));
    EXPECT_TRUE(partiesChild<QPushButton>(entry, "cmdupdate")->isVisible());
    EXPECT_FALSE(partiesChild<QPushButton>(entry, "cmdsimpan")->isVisible());
    EXPECT_TRUE(partiesChild<QWidget>(entry, "Frame3")->isVisible());
    EXPECT_EQ(partiesChild(entry, "txttanggal")->text(), QStringLiteral("02/01/2026"));

    // Option2 asks for inactivation. While a receivable is open the update is refused, the entry
    // stays open and B stays listed.
    partiesChild<QRadioButton>(entry, "Option2")->setChecked(true);
    entry->update();
    EXPECT_EQ(messages.lastText(),
              QStringLiteral(" Maaf Pelanggan ini masih memiliki Piutang, Tidak bisa di Non Aktifkan... "));
    EXPECT_TRUE(entry->isVisible());
    EXPECT_EQ(list->grid()->rowCount(), 2);

    // Settling the receivable removes the obstacle, so the same inactivation now goes through
    // along with the new name.
    db().exec(QStringLiteral("UPDATE piutang SET Status = 'l', sisa = 0"));
    partiesChild(entry, "txtnama")->setText(QStringLiteral("Budi Baru"));
    entry->update();
    settle();
    // The entry may be deleted or only hidden once the update succeeds. Either way counts as
    // closed.
    EXPECT_TRUE(entry.isNull() || !entry->isVisible());
    ASSERT_EQ(list->grid()->rowCount(), 1);
    EXPECT_EQ(list->grid()->item(0, 1)->text(), QStringLiteral("A"));
    const QVariantList row =
        rowOf(db(), QStringLiteral("SELECT nama, status2, voucher, pass, Status FROM pelanggan WHERE kode = 'B'"));
    EXPECT_EQ(row[0].toString(), QStringLiteral("Budi Baru"));
    // Option2 writes status2 "ta", which drops B from the active list. voucher, pass and Status
    // keep their earlier values.
    EXPECT_EQ(row[1].toString(), QStringLiteral("ta"));
    EXPECT_EQ(row[2].toDouble(), 12500.0);
    EXPECT_EQ(row[3].toString(), QStringLiteral("x"));
    EXPECT_EQ(row[4].toString(), QStringLiteral("b"));
}

TEST_F(PartyScreens, SearchByTheKeyboardAndRefresh) {
    addSupplier(db(), QStringLiteral("S1"), QStringLiteral("PT Sumber Air"));
    addSupplier(db(), QStringLiteral("S2"), QStringLiteral("CV 50% Diskon"));
    addSupplier(db(), QStringLiteral("S3"), QStringLiteral("UD Sumber Batu"), 0, QStringLiteral("ta"));
    auto* list = qobject_cast<PartyList*>(openScreen(QStringLiteral("DPemasok")));
    ASSERT_NE(list, nullptr);
    QApplication::setActiveWindow(list);
    QLineEdit* box = partiesChild(list, "Text1");
    auto* start = partiesChild<QPushButton>(list, "Command2");
    // The search button stays disabled until the box holds text.
    EXPECT_FALSE(start->isEnabled());
    partiesChild<QRadioButton>(list, "Option2")->setChecked(true);
    box->setFocus();
    // The spaces around " sumber " and the lower case still match "PT Sumber Air". S3 also matches
    // but is inactive, so one row remains.
    QTest::keyClicks(box, QStringLiteral(" sumber "));
    EXPECT_TRUE(start->isEnabled());
    QTest::keyClick(box, Qt::Key_Return);
    ASSERT_EQ(list->grid()->rowCount(), 1);  // the inactive one is not listed
    EXPECT_EQ(list->grid()->item(0, 1)->text(), QStringLiteral("S1"));

    // A "%" is a character like any other; no match keeps the list as it was.
    box->setText(QStringLiteral("0%"));
    QTest::keyClick(box, Qt::Key_Return);
    ASSERT_EQ(list->grid()->rowCount(), 1);
    EXPECT_EQ(list->grid()->item(0, 1)->text(), QStringLiteral("S2"));
    box->setText(QStringLiteral("zz"));
    QTest::keyClick(box, Qt::Key_Return);
    // A search with no match only reports it and leaves the grid showing the previous result, S2.
    EXPECT_EQ(messages.lastText(), QStringLiteral("Data Tidak Ditemukan!"));
    EXPECT_EQ(list->grid()->item(0, 1)->text(), QStringLiteral("S2"));

    // Command3 clears the box, disables the search button again and lists every active supplier,
    // S1 and S2.
    partiesChild<QPushButton>(list, "Command3")->click();
    EXPECT_EQ(box->text(), QString());
    EXPECT_FALSE(start->isEnabled());
    EXPECT_EQ(list->grid()->rowCount(), 2);

    // Tab leaves the list for the commands; the arrows walk it.
    list->grid()->setFocus();
    list->grid()->setCurrentCell(0, 1);
    // Tab leaves the grid for the commands instead of moving between cells, and the current row
    // stays where it was.
    QTest::keyClick(list->grid(), Qt::Key_Tab);
    EXPECT_NE(QApplication::focusWidget(), list->grid());
    EXPECT_EQ(list->grid()->currentRow(), 0);
}

// A list opened from the menu takes the keyboard at once, inside the main
// window as well: its keys work without a click first.
TEST_F(PartyScreens, ListsOpenWithTheFocusInside) {
    QMdiArea area;
    area.resize(900, 700);
    area.show();
    QApplication::setActiveWindow(&area);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&area));
    // The lambda captures the local area by reference, so the host is reset at the end, before the
    // area is destroyed.
    setWindowHost([&area](QWidget* w) { area.addSubWindow(w)->show(); });
    for (const char* name : {"Dbarang", "Dsales", "Dpelanggan", "DPemasok"}) {
        SCOPED_TRACE(name);
        QWidget* screen = openScreen(QString::fromLatin1(name));
        ASSERT_NE(screen, nullptr);
        settle();
        QWidget* focus = QApplication::focusWidget();
        // The focus must be on the screen or inside it right after it opens, with no click first.
        EXPECT_TRUE(focus && (focus == screen || screen->isAncestorOf(focus)))
            << (focus ? focus->objectName().toStdString() : "no focus");
        screen->close();
        settle();
    }
    setWindowHost(nullptr);
}

// The lists open wide enough for every shown column: a credit limit in the
// billions shows whole without scrolling sideways.
TEST_F(PartyScreens, ListsShowABillionCreditLimitWhole) {
    // 2,500,000,000.00 is the widest amount shown. The long supplier name also tests that the name
    // column does not push the last column out of view.
    addSupplier(db(), QStringLiteral("S1"), QStringLiteral("PT Sumber Air Nusantara Makmur Sejahtera"), 2500000000.0);
    addCustomer(db(), QStringLiteral("C1"), QStringLiteral("Toko Besar"), QStringLiteral("Budi"), 2500000000.0);
    for (const char* name : {"DPemasok", "Dpelanggan"}) {
        SCOPED_TRACE(name);
        auto* list = qobject_cast<PartyList*>(openScreen(QString::fromLatin1(name)));
        ASSERT_NE(list, nullptr);
        list->show();
        settle();
        QTableWidget* grid = list->grid();
        ASSERT_EQ(grid->item(0, 4)->text(), QStringLiteral("2,500,000,000.00"));
        int last = 0;
        for (int c = 0; c < grid->columnCount(); ++c)
            if (!grid->isColumnHidden(c)) last = c;
        // The right edge of the last visible column must lie within the viewport, so no sideways
        // scrolling is needed to read it.
        EXPECT_LE(grid->columnViewportPosition(last) + grid->columnWidth(last), grid->viewport()->width());
        list->close();
        settle();
    }
}
