// Entry by keyboard on a shop's first day, as the main window opens the
// screens: every account box of every screen takes a number of its group
// typed and Enter, and opens the account picker at what was typed for any
// other number; the customer entry's Tab reaches the salesman; after a
// refusal of the customer, supplier, salesman and item entries the keys are
// in the box the refusal names.
#include "ledger/account_list.h"
#include "ledger/ui/dperkiraan_sok.h"
#include "platform/clock.h"
#include "sample_main_window.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QSet>
#include <QTest>
#include <QTreeWidget>

using namespace bx;
using namespace bx::test;

namespace {

class FirstDayKeys : public SampleMainWindowTest {
protected:
    void SetUp() override { openMainWindow(QSize(1366, 708)); }
    void TearDown() override {
        closeEveryWindow(messages);
        closeMainWindow();
    }

    // The open account pickers.
    static QList<Dperkiraan_sok*> pickers() {
        QList<Dperkiraan_sok*> open;
        for (QWidget* w : QApplication::allWidgets())
            if (auto* p = qobject_cast<Dperkiraan_sok*>(w); p && p->isVisible()) open << p;
        return open;
    }

    // One account box as a clerk types into it; faults are added.
    void sweep(const QString& at, QPointer<QWidget> screen, QLineEdit* box, QStringList& faults) {
        const auto filter = static_cast<AccountFilter>(box->property("bxAccountFilter").toInt());
        auto* name = qobject_cast<QLineEdit*>(box->property("bxAccountName").value<QObject*>());
        const std::vector<PickAccount> group = filterAccounts(db(), filter);
        if (!name || group.size() < 2) {
            faults << at + QStringLiteral(": no name box or a group of fewer than two accounts");
            return;
        }
        // A number of the group and Enter: taken, its name shown, the keys on.
        const PickAccount& wanted = group[1];
        box->setFocus(Qt::TabFocusReason);
        box->selectAll();
        QTest::keyClicks(box, wanted.perkiraan);
        QTest::keyClick(box, Qt::Key_Return);
        if (!screen) return;
        if (box->text() != wanted.perkiraan || name->text() != wanted.deskripsi)
            faults << QStringLiteral("%1: %2 and Enter gave \"%3\" \"%4\"")
                          .arg(at, wanted.perkiraan, box->text(), name->text());
        if (!pickers().isEmpty()) faults << at + QStringLiteral(": a number of its group opened the picker");
        if (QApplication::focusWidget() == box) faults << at + QStringLiteral(": the keys stayed after the account");
        closeOtherWindows(screen, messages);
        // A number of no account of the group: the picker, at what was typed
        // (the group's first number cut short points at that account).
        const QString typed = group.front().perkiraan.left(group.front().perkiraan.size() - 1);
        box->setFocus(Qt::TabFocusReason);
        box->selectAll();
        QTest::keyClicks(box, typed);
        QTest::keyClick(box, Qt::Key_Return);
        if (!screen) return;
        const QList<Dperkiraan_sok*> open = pickers();
        if (open.size() != 1)
            faults << QStringLiteral("%1: \"%2\" and Enter opened %3 pickers").arg(at, typed).arg(open.size());
        else if (open.front()->current().perkiraan != group.front().perkiraan)
            faults << QStringLiteral("%1: the picker stood at %2, not at %3")
                          .arg(at, open.front()->current().perkiraan, group.front().perkiraan);
        else {
            // Enter in the list takes the account it stands at into the box.
            QTest::keyClick(open.front()->list(), Qt::Key_Return);
            if (!screen) return;
            if (box->text() != group.front().perkiraan || name->text() != group.front().deskripsi)
                faults << at + QStringLiteral(": the picked account is not in the box");
        }
        closeOtherWindows(screen, messages);
    }

    // Alt+S from where the keys are; the shortcut presses "Simpan" and clicks
    // it a moment later.
    void altS() {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::AltModifier);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !messages.messages().empty(); }));
    }

    clock::FixedClock fixed{QDate(2026, 3, 16)};
    MessageRecorder messages;
};

}  // namespace

TEST_F(FirstDayKeys, EveryAccountBoxTakesANumberOfItsGroupAndOpensThePickerAtAnyOther) {
    QStringList faults;
    QSet<QString> swept;
    for (const QString& name : registeredScreens()) {
        for (int view = 0;; ++view) {
            keysInMainWindow();
            QPointer<QWidget> screen = openScreen(name);
            QApplication::processEvents();
            if (!screen) break;
            closeOtherWindows(screen, messages);
            if (!showView(screen, view, messages)) break;
            QComboBox* views = viewChooser(screen);
            const QString at = views ? QStringLiteral("%1 (%2)").arg(name, views->currentText()) : name;
            for (QLineEdit* box : screen->findChildren<QLineEdit*>()) {
                if (!screen) break;
                if (!box->property("bxAccountName").isValid() || !box->isVisible() || box->isReadOnly()) continue;
                swept << name;
                sweep(at + QLatin1Char(' ') + box->objectName(), screen, box, faults);
            }
            closeEveryWindow(messages);
            if (!views) break;
        }
    }
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
    // The first day's entries are among them.
    for (const char* entry : {"Isipelanggan", "IsiPemasok", "Isibarang"})
        EXPECT_TRUE(swept.contains(QString::fromLatin1(entry))) << entry << " has no account box that takes keys";
}

TEST_F(FirstDayKeys, TheCustomerEntrysTabReachesTheSalesmanAndARefusalPutsTheKeysInItsBox) {
    QWidget* entry = openNamed("Isipelanggan");
    ASSERT_NE(entry, nullptr);
    auto* account = child(entry, "txtperkiraan");
    auto* kodes = child(entry, "kodes");
    auto* accountButton = child<QPushButton>(entry, "Command1");
    // Tab from the account's button goes to the salesman's code.
    accountButton->setFocus(Qt::TabFocusReason);
    QTest::keyClick(accountButton, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), kodes);

    // Every box typed but the salesman: "Simpan" is refused and the keys are
    // in the salesman's code.
    QTest::keyClicks(child(entry, "txtkode"), QStringLiteral("P900"));
    QTest::keyClicks(child(entry, "txtnama"), QStringLiteral("Warung Baru"));
    const QString receivable =
        db().scalar(QStringLiteral("SELECT perkiraan FROM pelanggan ORDER BY kode LIMIT 1")).toString();
    account->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(account, receivable);
    QTest::keyClick(account, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), kodes) << "the keys go on from the account to the salesman";
    messages.clear();
    altS();
    EXPECT_EQ(messages.lastText(), QStringLiteral("Data Salesman harus diisi / di pilih ! "));
    EXPECT_EQ(QApplication::focusWidget(), kodes);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT count(*) FROM pelanggan WHERE kode = 'P900'")).toInt(), 0);

    // The salesman typed: saved.
    const QString salesman =
        db().scalar(QStringLiteral("SELECT kodes FROM salesman ORDER BY kodes LIMIT 1")).toString();
    QTest::keyClicks(kodes, salesman);
    QTest::keyClick(kodes, Qt::Key_Return);
    messages.clear();
    altS();
    EXPECT_EQ(messages.lastText(), QStringLiteral("Data sudah di simpan"));
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT perkiraan FROM pelanggan WHERE kode = 'P900'")).toString(),
              receivable);
}

// A refusal of the supplier, salesman and item entries: the keys in its box.
TEST_F(FirstDayKeys, AfterARefusalTheKeysAreInTheBoxItNames) {
    struct Case {
        const char* screen;
        const char* typed;  // the one box typed
        const char* text;   // what is typed there
        const char* blank;  // the first box the save finds empty
        const char* save;   // the save button
    };
    const Case cases[] = {{"IsiPemasok", "txtkode", "S900", "txtnama", "cmdsimpan"},
                          {"IsiPemasok", "txtnama", "CV Baru", "txtkode", "cmdsimpan"},
                          {"Isisales", "txtkode", "S90", "txtnama", "Command1"},
                          {"Isisales", "txtnama", "Rudi", "txtkode", "Command1"},
                          {"Isibarang", "txtkode", "B900", "txtnama", "cmdsimpan"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.screen) + " " + c.blank);
        QWidget* entry = openNamed(c.screen);
        ASSERT_NE(entry, nullptr);
        QLineEdit* blank = child(entry, c.blank);
        blank->setFocus(Qt::TabFocusReason);
        blank->selectAll();
        QTest::keyClick(blank, Qt::Key_Delete);
        QLineEdit* typed = child(entry, c.typed);
        typed->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(typed, QString::fromLatin1(c.text));
        messages.clear();
        auto* save = child<QPushButton>(entry, c.save);
        save->setFocus(Qt::TabFocusReason);
        QTest::keyClick(save, Qt::Key_Return);
        EXPECT_FALSE(messages.messages().empty()) << "no refusal";
        EXPECT_EQ(QApplication::focusWidget(), blank) << messages.lastText().toStdString();
        closeEveryWindow(messages);
    }
}
