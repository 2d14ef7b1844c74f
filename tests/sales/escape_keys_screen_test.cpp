// Escape on the pickers and the lists: it does what their "Keluar" does,
// wherever the focus stands in them; an open calendar takes its own Escape.
#include "cashbank/ui/dbank.h"
#include "ledger/ui/dperkiraan_sok.h"
#include "ledger/ui/hjurnal.h"
#include "masterdata/ui/dbarang3.h"
#include "masterdata/ui/party_pickers.h"
#include "masterdata/ui/salesmen_screens.h"
#include "platform/ui/date_box.h"
#include "receivables/ui/open_item_picker.h"
#include "sales/ui/hopenjualan.h"
#include "sales/ui/htpenjualan.h"
#include "support/test_db.h"

#include <QApplication>
#include <QPointer>
#include <QTest>
#include <functional>

using namespace bx;
using namespace bx::test;

namespace {

class EscapeKeys : public DbTest {
protected:
    void TearDown() override {
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        DbTest::TearDown();
    }
    // Shows `window` as the active window with the keys in it.
    static QWidget* activate(QWidget* window) {
        window->show();
        window->activateWindow();
        QApplication::setActiveWindow(window);
        EXPECT_TRUE(QTest::qWaitForWindowActive(window));
        QWidget* focus = QApplication::focusWidget();
        if (!focus || !window->isAncestorOf(focus)) {
            // The first child that takes the keys by Tab.
            for (QWidget* child : window->findChildren<QWidget*>())
                if (child->isVisible() && child->isEnabled() && (child->focusPolicy() & Qt::TabFocus)) {
                    child->setFocus(Qt::TabFocusReason);
                    break;
                }
            focus = QApplication::focusWidget();
        }
        EXPECT_TRUE(focus && window->isAncestorOf(focus)) << qPrintable(window->objectName());
        return focus;
    }
};

TEST_F(EscapeKeys, EscapeClosesEachPickerAndList) {
    Database& d = db();
    const struct {
        const char* name;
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
        QPointer<QWidget> window = c.open();
        ASSERT_TRUE(window);
        QWidget* focus = activate(window);
        ASSERT_NE(focus, nullptr);
        QTest::keyClick(focus, Qt::Key_Escape);
        EXPECT_TRUE(window.isNull() || !window->isVisible());
        if (window) window->deleteLater();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(EscapeKeys, AnOpenCalendarTakesItsOwnEscapeAndTheListStays) {
    auto* list = new Htpenjualan(db());
    QPointer<QWidget> window(list);
    activate(list);
    auto* from = list->findChild<DateBox*>(QStringLiteral("DTPicker1"));
    ASSERT_NE(from, nullptr);
    from->setFocus();
    const QDate before = from->date();
    QTest::keyClick(from, Qt::Key_F4);
    ASSERT_TRUE(from->calendarShown());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_FALSE(from->calendarShown());
    EXPECT_EQ(from->date(), before);  // left without taking a day
    ASSERT_TRUE(window);
    EXPECT_TRUE(list->isVisible());
    // The next Escape, back in the list, closes it.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_TRUE(window.isNull() || !window->isVisible());
    delete window.data();
}

}  // namespace
