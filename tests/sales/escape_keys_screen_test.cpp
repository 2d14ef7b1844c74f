// Escape on the pickers and the lists: it does what their "Keluar" does,
// wherever the focus stands in them; an open calendar takes its own Escape.
#include "cashbank/ui/dbank.h"
#include "ledger/ui/dperkiraan_sok.h"
#include "ledger/ui/hjurnal.h"
#include "masterdata/ui/dbarang3.h"
#include "masterdata/ui/party_pickers.h"
#include "masterdata/ui/salesmen_screens.h"
#include "platform/ui/date_box.h"
#include "platform/ui/window_host.h"
#include "receivables/ui/open_item_picker.h"
#include "sales/ui/hopenjualan.h"
#include "sales/ui/htpenjualan.h"
#include "support/test_db.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <functional>

using namespace bx;
using namespace bx::test;

namespace {

class EscapeKeys : public DbTest {
protected:
    void TearDown() override {
        // Flushing the queued deletions here destroys any window a test closed with deleteLater
        // before the base fixture's teardown runs.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        DbTest::TearDown();
    }
    // Shows `window` as the active window with the keys in it.
    static QWidget* activate(QWidget* window) {
        // Show, activate and wait. EXPECT is used rather than ASSERT because this helper returns a
        // value, so a failure still reaches the focus fallback below.
        window->show();
        window->activateWindow();
        QApplication::setActiveWindow(window);
        EXPECT_TRUE(QTest::qWaitForWindowActive(window));
        // The window may not have placed focus on a child of its own, so a child is chosen below.
        QWidget* focus = QApplication::focusWidget();
        if (!focus || !window->isAncestorOf(focus)) {
            // The first child that takes the keys by Tab.
            for (QWidget* child : window->findChildren<QWidget*>())
                if (child->isVisible() && child->isEnabled() && (child->focusPolicy() & Qt::TabFocus)) {
                    // Tab focus reason, as if the user had tabbed in; the first match in
                    // findChildren order wins.
                    child->setFocus(Qt::TabFocusReason);
                    break;
                }
            focus = QApplication::focusWidget();
        }
        // On failure the message names the window by objectName.
        EXPECT_TRUE(focus && window->isAncestorOf(focus)) << qPrintable(window->objectName());
        // This can be null when nothing in the window accepts focus; each caller asserts on it
        // before sending keys.
        return focus;
    }
};

TEST_F(EscapeKeys, EscapeClosesEachPickerAndList) {
    Database& d = db();
    const struct {
        const char* name;
        // Each opener returns the new top-level window; pickers get empty callbacks because no
        // pick is made here.
        std::function<QWidget*()> open;
    } cases[] = {
        {"Dbarang3", [&] { return showItemPicker(d, QStringLiteral("tjual"), {}); }},
        {"Dpelanggan2", [&] { return showCustomerPicker(d, QStringLiteral("Command1"), {}); }},
        {"DPemasok2", [&] { return showSupplierPicker(d, QStringLiteral("cmdpilih"), {}); }},
        {"Dsales", [&] { return showSalesmanPicker(d, QStringLiteral("Command1"), {}); }},
        {"Dperkiraan_sok",
         [&] { return showAccountPicker(d, AccountFilter::AllButProfit, QStringLiteral("Command1"), {}); }},
        {"Dbank", [&] { return showBankPicker(d, QStringLiteral("Command1"), {}); }},
        {"Dpiutang", [&] { return showReceivablePicker(d, QStringLiteral("C001"), [] { return 0.0; }, {}); }},
        {"Dhutang", [&] { return showPayablePicker(d, QStringLiteral("S001"), [] { return 0.0; }, {}); }},
        {"Htpenjualan", [&] { return new Htpenjualan(d); }},
        {"Hopenjualan", [&] { return new Hopenjualan(d); }},
        {"Hjurnal", [&] { return new Hjurnal(d); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The QPointer goes null if the window deletes itself on Escape, so the check below
        // accepts either deleted or hidden.
        QPointer<QWidget> window = c.open();
        ASSERT_TRUE(window);
        QWidget* focus = activate(window);
        ASSERT_NE(focus, nullptr);
        QTest::keyClick(focus, Qt::Key_Escape);
        EXPECT_TRUE(window.isNull() || !window->isVisible());
        // A window that was only hidden is deleted here; the flush ensures the next case starts
        // with no leftover window.
        if (window) window->deleteLater();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// In the main window's area: a picker left by Escape gives the keys back to
// the box that asked for it, not to the button its frame last held.
TEST_F(EscapeKeys, APickerLeftByEscapeGivesTheKeysBackToTheBoxThatAsked) {
    QMdiArea area;
    area.resize(1366, 768);
    area.show();
    QApplication::setActiveWindow(&area);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&area));
    // Screens shown through the window host become sub-windows of this area, as the main window
    // does.
    setWindowHost([&area](QWidget* w) { area.addSubWindow(w)->show(); });
    // Each round flushes deferred deletes and then runs pending events. Three rounds let events
    // posted by one round be handled by the next.
    const auto settle = [] {
        for (int round = 0; round < 3; ++round) {
            QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QApplication::processEvents();
        }
    };
    // The caller: a button it used before and the box that asks now.
    auto* caller = new QWidget;
    auto* layout = new QVBoxLayout(caller);
    auto* before = new QPushButton(QStringLiteral("q"), caller);
    auto* box = new QLineEdit(caller);
    layout->addWidget(before);
    layout->addWidget(box);
    QMdiSubWindow* frame = area.addSubWindow(caller);
    frame->show();
    // The caller's frame is the active sub-window, so its last focused child is what a frame would
    // restore by default.
    area.setActiveSubWindow(frame);
    Database& d = db();
    const struct {
        const char* name;
        std::function<QWidget*()> open;
    } cases[] = {
        {"Dbarang3", [&] { return showItemPicker(d, QStringLiteral("tjual"), {}); }},
        {"Dperkiraan_sok",
         [&] { return showAccountPicker(d, AccountFilter::AllButProfit, QStringLiteral("Command1"), {}); }},
    };
    // First the button asks for a customer; the pick moves the keys on to the box.
    db().exec(
        QStringLiteral("INSERT INTO pelanggan (kode, nama, Status, status2) VALUES ('C001', 'Toko A', 'b', 'a')"));
    // `before` holds the focus when the customer picker opens, so the frame's remembered focus is
    // the button, not the box.
    before->setFocus();
    QPointer<QWidget> customers = showCustomerPicker(d, QStringLiteral("Command1"), [box](const PickedParty&) {
        // The pick callback moves the keys to the box and reports the pick as done.
        box->setFocus();
        return Pick::Done;
    });
    ASSERT_TRUE(customers);
    settle();
    auto* list = customers->findChild<QAbstractItemView*>();
    ASSERT_NE(list, nullptr);
    list->setFocus();
    // Row 0 is the customer inserted above; Return on it makes the pick.
    list->setCurrentIndex(list->model()->index(0, 0));
    QTest::keyClick(list, Qt::Key_Return);
    settle();
    // Precondition for the cases: the box holds the keys, while the frame last held the button.
    ASSERT_EQ(QApplication::focusWidget(), box);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The box asks before each picker opens, so it is the widget that should get the keys
        // back.
        box->setFocus();
        QPointer<QWidget> picker = c.open();
        ASSERT_TRUE(picker);
        settle();
        QWidget* focus = QApplication::focusWidget();
        // Falls back to the picker itself when it did not focus one of its own children.
        if (!focus || !picker->isAncestorOf(focus)) {
            picker->setFocus();
            focus = QApplication::focusWidget();
        }
        ASSERT_TRUE(focus && picker->isAncestorOf(focus));
        QTest::keyClick(focus, Qt::Key_Escape);
        settle();
        EXPECT_TRUE(picker.isNull() || !picker->isVisible());
        EXPECT_EQ(QApplication::focusWidget(), box);
    }
    // The host is cleared so that later tests do not add windows to this stack-local area.
    setWindowHost(nullptr);
    // Sub-windows are closed and flushed while the area still exists.
    for (QMdiSubWindow* sub : area.subWindowList()) sub->close();
    settle();
}

TEST_F(EscapeKeys, AnOpenCalendarTakesItsOwnEscapeAndTheListStays) {
    auto* list = new Htpenjualan(db());
    QPointer<QWidget> window(list);
    activate(list);
    auto* from = list->findChild<DateBox*>(QStringLiteral("DTPicker1"));
    ASSERT_NE(from, nullptr);
    from->setFocus();
    const QDate before = from->date();
    // F4 opens the date box's calendar.
    QTest::keyClick(from, Qt::Key_F4);
    ASSERT_TRUE(from->calendarShown());
    // The Right key moves the calendar's day, so the date would change if Escape took that day.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
    // The key goes to the calendar, which holds the focus while it is shown.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_FALSE(from->calendarShown());
    EXPECT_EQ(from->date(), before);  // left without taking a day
    ASSERT_TRUE(window);
    EXPECT_TRUE(list->isVisible());
    // The next Escape, back in the list, closes it.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_TRUE(window.isNull() || !window->isVisible());
    // data() is null if Escape already deleted the list, and deleting null does nothing.
    delete window.data();
}

}  // namespace
