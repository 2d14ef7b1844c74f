// The purge on the sample by keys: its sales step would move the VAT months
// the shop settled (their output VAT is read from the sales it deletes), so
// after the purge's own question it asks naming them, "Tidak" by default;
// "Tidak" deletes nothing and leaves the step's button for another run.
#include "platform/messages.h"
#include "sample_main_window.h"
#include "support/checked.h"

#include <QApplication>
#include <QDateEdit>
#include <QPushButton>
#include <QTest>

using namespace bx;
using namespace bx::test;

namespace {

class PurgeSettledKeys : public SampleMainWindowTest {
protected:
    void SetUp() override { openMainWindow(QSize(1366, 708)); }
    void TearDown() override {
        closeEveryWindow(messages);
        closeMainWindow();
    }
    int sales() { return db().scalar(QStringLiteral("SELECT count(*) FROM hpenjualan")).toInt(); }
};

TEST_F(PurgeSettledKeys, TheSalesStepAsksBeforeItMovesASettledMonth) {
    QWidget* screen = openNamed("Optimasi3");
    ASSERT_NE(screen, nullptr);
    auto* cutOff = child<QDateEdit>(screen, "DTPicker1");
    cutOff->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(cutOff, QStringLiteral("31012025"));
    QTest::keyClick(cutOff, Qt::Key_Tab);
    ASSERT_EQ(cutOff->date(), QDate(2025, 1, 31));
    const int before = sales();
    auto* step = child<QPushButton>(screen, "Command4");

    messages.clear();
    messages.answerNext(Answer::Yes);  // the purge's question
    messages.answerNext(Answer::No);   // the settled month's
    QTest::mouseClick(step, Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return messages.questions().size() >= 2; }));
    const QString asked = elementAt(messages.questions(), 1).text;
    EXPECT_TRUE(asked.contains(QStringLiteral("Data transaksi penjualan sampai dengan 31/01/2025")))
        << asked.toStdString();
    EXPECT_TRUE(asked.contains(QStringLiteral("01/2025"))) << asked.toStdString();
    EXPECT_EQ(elementAt(messages.questionButtons(), 1), AskButtons::YesNoDefaultNo);
    EXPECT_EQ(sales(), before);
    EXPECT_TRUE(step->isEnabled());

    messages.clear();
    messages.answerNext(Answer::Yes);
    messages.answerNext(Answer::Yes);
    // By keys this time: the button has the keys since its click.
    ASSERT_EQ(QApplication::focusWidget(), step);
    QTest::keyClick(step, Qt::Key_Space);
    ASSERT_TRUE(QTest::qWaitFor([&] { return sales() < before; })) << [&] {
        std::string all;
        for (const Message& m : messages.messages()) all += m.text.toStdString() + "\n";
        for (const Message& m : messages.questions()) all += "? " + m.text.toStdString() + "\n";
        return all;
    }();
    EXPECT_EQ(messages.questions().size(), 2u);
    EXPECT_FALSE(step->isEnabled());
}

}  // namespace
