// The purchase's discount box by keys on the screen the menu opens: a step
// above 100 % (which would make the price negative, refused only later by
// "Simpan") is refused where it is typed, by Enter and by Tab alike, the
// price unchanged and the keys back in the box; a step the price can take
// goes on as before.
#include "platform/clock.h"
#include "platform/messages.h"
#include "sample_main_window.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

using namespace bx;
using namespace bx::test;

namespace {

class PurchaseDiscountLimit : public SampleMainWindowTest {
protected:
    void SetUp() override { openMainWindow(QSize(1366, 708)); }
    void TearDown() override {
        closeEveryWindow(messages);
        closeMainWindow();
    }
    static QString keysAt() {
        QWidget* w = QApplication::focusWidget();
        return w ? w->objectName() : QStringLiteral("(none)");
    }
    clock::FixedClock fixed{QDate(2026, 12, 17)};
};

TEST_F(PurchaseDiscountLimit, AStepAbove100PercentIsRefusedWhereItIsTyped) {
    QWidget* screen = openNamed("TPembelian");
    ASSERT_NE(screen, nullptr);
    QLineEdit* code = child(screen, "tkode");
    code->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(code, QStringLiteral("BRS-001"));
    QTest::keyClick(code, Qt::Key_Return);
    ASSERT_EQ(keysAt(), QStringLiteral("txtjumlah"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);  // over the 1 proposed
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("10"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    ASSERT_EQ(keysAt(), QStringLiteral("Text1"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    ASSERT_EQ(keysAt(), QStringLiteral("beli"));
    QLineEdit* price = child(screen, "beli");
    const QString before = price->text();
    ASSERT_EQ(before, QStringLiteral("13,000.00"));  // the sample's last price of BRS-001

    QTest::keyClick(price, Qt::Key_D);
    QLineEdit* discount = child(screen, "diskon");
    ASSERT_EQ(QApplication::focusWidget(), discount);
    auto* chain = child<QLabel>(screen, "Label47");
    const struct {
        const char* way;
        Qt::Key key;
    } ways[] = {{"Enter", Qt::Key_Return}, {"Tab", Qt::Key_Tab}};
    for (const auto& w : ways) {
        SCOPED_TRACE(w.way);
        messages.clear();
        discount->selectAll();
        QTest::keyClicks(discount, QStringLiteral("150"));
        QTest::keyClick(discount, w.key);
        ASSERT_EQ(messages.messages().size(), 1u) << messages.lastText().toStdString();
        EXPECT_TRUE(messages.lastText().contains(QStringLiteral("Diskon tidak boleh lebih dari 100 % !")))
            << messages.lastText().toStdString();
        EXPECT_EQ(price->text(), before);
        EXPECT_EQ(discount->text(), QStringLiteral("0"));
        EXPECT_EQ(chain->text(), QString());
        // The keys come back to the box once the message is gone.
        EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == discount; }, 2000))
            << keysAt().toStdString();
    }

    // 10 % is taken: 13,000.00 - 1,300.00 = 11,700.00; the line at 10 KG is
    // 10 x 11,700.00 = 117,000.00.
    messages.clear();
    discount->selectAll();
    QTest::keyClicks(discount, QStringLiteral("10"));
    QTest::keyClick(discount, Qt::Key_Return);
    EXPECT_TRUE(messages.messages().empty()) << messages.lastText().toStdString();
    EXPECT_EQ(price->text(), QStringLiteral("11,700.00"));
    EXPECT_EQ(chain->text(), QStringLiteral(":10"));
    QTest::keyClick(discount, Qt::Key_Return);  // 0: back to the price
    ASSERT_EQ(QApplication::focusWidget(), price) << keysAt().toStdString();
    QTest::keyClick(price, Qt::Key_Return);
    LineGrid* grid = child<LineGrid>(screen, "flexgrid");
    EXPECT_EQ(grid->cell(1, 5), QStringLiteral("11,700.00"));
    EXPECT_EQ(grid->cell(1, 6), QStringLiteral("117,000.00"));
}

}  // namespace
