// The shared date box by keyboard: typing a date, the calendar from F4 or
// Alt+Down, the arrows in it, Enter taking the day, Escape leaving it.
#include "platform/messages.h"
#include "platform/ui/date_box.h"
#include "platform/ui/enter_as_tab.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <vector>

using namespace bx;

namespace {

class DateBoxKeys : public ::testing::Test {
protected:
    void SetUp() override {
        auto* layout = new QVBoxLayout(&screen);
        before = new QLineEdit(&screen);
        box = new DateBox(QDate(2026, 12, 13), &screen);
        after = new QLineEdit(&screen);
        for (QWidget* w : {static_cast<QWidget*>(before), static_cast<QWidget*>(box), static_cast<QWidget*>(after)})
            layout->addWidget(w);
        installEnterAsTab(&screen);
        screen.show();
        QApplication::setActiveWindow(&screen);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&screen));
    }
    // Into the box as a bookkeeper gets there: Tab from the box before it.
    void tabIn() {
        before->setFocus();
        QTest::keyClick(before, Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), box);
    }
    QWidget screen;
    QLineEdit* before = nullptr;
    DateBox* box = nullptr;
    QLineEdit* after = nullptr;
};

TEST_F(DateBoxKeys, TypedDatesAreTakenAsTyped) {
    const QDate december(2026, 12, 13);
    const QDate february(2025, 2, 1);
    const struct {
        const char* typed;
        QDate shown;       // the date in the box before
        bool allSelected;  // the whole text selected first (a click, a select-all)
        QDate expected;
    } cases[] = {
        {"01022025", december, false, QDate(2025, 2, 1)},
        {"1/2/2025", december, false, QDate(2025, 2, 1)},
        {"01/02/2025", december, false, QDate(2025, 2, 1)},  // the "/" after a filled part is passed over
        {"31-12-2024", december, false, QDate(2024, 12, 31)},
        {"15.08.2026", december, false, QDate(2026, 8, 15)},
        {"01022025", december, true, QDate(2025, 2, 1)},
        {"05/11/2027", december, true, QDate(2027, 11, 5)},
        // Days the month shown does not have: 31 and 30 while February shows.
        {"31122024", february, false, QDate(2024, 12, 31)},
        {"30/4/2025", february, false, QDate(2025, 4, 30)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        box->setDate(c.shown);
        tabIn();
        if (c.allSelected) box->findChild<QLineEdit*>()->selectAll();
        QTest::keyClicks(box, QLatin1String(c.typed));
        QTest::keyClick(box, Qt::Key_Return);  // Enter takes it and moves on
        EXPECT_EQ(box->date(), c.expected);
        EXPECT_EQ(QApplication::focusWidget(), after);
    }
}

// Only digits and separators make a date: a letter is refused where it is
// typed, with a message, and the date stays as it was.
TEST_F(DateBoxKeys, LettersAreRefusedAndLeaveTheDateAsItWas) {
    MessageRecorder messages;
    const struct {
        const char* typed;
        int refusals;
    } cases[] = {
        {"G", 1},
        {"GLA", 3},
        {"x", 1},
        {"+", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        messages.clear();
        box->setDate(QDate(2026, 12, 13));
        tabIn();
        QTest::keyClicks(box, QLatin1String(c.typed));
        EXPECT_EQ(box->date(), QDate(2026, 12, 13));
        EXPECT_EQ(box->findChild<QLineEdit*>()->text(), QStringLiteral("13/12/2026"));
        ASSERT_EQ(int(messages.messages().size()), c.refusals);
        EXPECT_TRUE(messages.lastText().startsWith(QStringLiteral("Tanggal tidak boleh berisi")))
            << messages.lastText().toStdString();
    }
}

TEST_F(DateBoxKeys, TheCalendarOpensMovesAndTakesTheDayByKeys) {
    const struct {
        const char* name;
        Qt::Key open;
        Qt::KeyboardModifiers modifiers;
        std::vector<Qt::Key> moves;
        Qt::Key end;
        QDate expected;
    } cases[] = {
        // 13 December 2026: right is the 14th, down a week later the 21st.
        {"F4, right, down, Enter",
         Qt::Key_F4,
         Qt::NoModifier,
         {Qt::Key_Right, Qt::Key_Down},
         Qt::Key_Return,
         QDate(2026, 12, 21)},
        // Up a week from the 13th is the 6th, left the 5th.
        {"Alt+Down, up, left, Enter",
         Qt::Key_Down,
         Qt::AltModifier,
         {Qt::Key_Up, Qt::Key_Left},
         Qt::Key_Enter,
         QDate(2026, 12, 5)},
        {"F4, right, Escape", Qt::Key_F4, Qt::NoModifier, {Qt::Key_Right}, Qt::Key_Escape, QDate(2026, 12, 13)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        box->setDate(QDate(2026, 12, 13));
        tabIn();
        QTest::keyClick(box, c.open, c.modifiers);
        ASSERT_TRUE(box->calendarShown());
        for (Qt::Key k : c.moves) QTest::keyClick(QApplication::focusWidget(), k);
        QTest::keyClick(QApplication::focusWidget(), c.end);
        EXPECT_FALSE(box->calendarShown());
        EXPECT_EQ(box->date(), c.expected);
        EXPECT_EQ(QApplication::focusWidget(), box);  // the keys are back in the box
    }
}

TEST_F(DateBoxKeys, PlainDownStillStepsThePartAndOpensNothing) {
    box->setDate(QDate(2026, 12, 13));
    tabIn();  // on the day
    QTest::keyClick(box, Qt::Key_Down);
    EXPECT_FALSE(box->calendarShown());
    EXPECT_EQ(box->date(), QDate(2026, 12, 12));
}

TEST_F(DateBoxKeys, ShiftTabIntoTheBoxAlsoLandsOnTheDay) {
    // Back from the box after it: Down steps the day, not the year.
    box->setDate(QDate(2026, 12, 13));
    after->setFocus();
    QTest::keyClick(after, Qt::Key_Backtab, Qt::ShiftModifier);
    ASSERT_EQ(QApplication::focusWidget(), box);
    EXPECT_EQ(box->currentSection(), QDateTimeEdit::DaySection);
    QTest::keyClick(box, Qt::Key_Down);
    EXPECT_EQ(box->date(), QDate(2026, 12, 12));
}

}  // namespace
