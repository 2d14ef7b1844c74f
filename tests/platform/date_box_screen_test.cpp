// The shared date box by keyboard: typing a date, Tab leaving it from any
// part, a date that does not exist refused where it is typed, the calendar
// from F4 or Alt+Down, the arrows in it, Enter taking the day, Escape
// leaving it.
#include "platform/messages.h"
#include "platform/ui/date_box.h"
#include "platform/ui/enter_as_tab.h"
#include "platform/ui/number_box.h"
#include "platform/ui/typing.h"
#include "support/checked.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>
#include <functional>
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
        if (c.allSelected) bx::test::childOf<QLineEdit>(box, QString())->selectAll();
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
        EXPECT_EQ(bx::test::childOf<QLineEdit>(box, QString())->text(), QStringLiteral("13/12/2026"));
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

// A click inside a part puts the cursor there with nothing selected: the
// digits typed then type that part and go on from it (they went nowhere, the
// box keeping its date, and the clerk saw his date lost). Clicked at each
// place of each part of 13/12/2026.
TEST_F(DateBoxKeys, DigitsTypedAfterAClickInsideAPartTypeThatPart) {
    const struct {
        int position;  // where the click leaves the cursor in "13/12/2026"
        const char* typed;
        QDate expected;
    } cases[] = {
        {0, "15122026", QDate(2026, 12, 15)}, {1, "15122026", QDate(2026, 12, 15)}, {2, "05", QDate(2026, 12, 5)},
        {1, "7", QDate(2026, 12, 7)},         {4, "03", QDate(2026, 3, 13)},        {3, "032025", QDate(2025, 3, 13)},
        {8, "2025", QDate(2025, 12, 13)},     {6, "2027", QDate(2027, 12, 13)},
    };
    QLineEdit* edit = box->findChild<QLineEdit*>();
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.position) + " " + c.typed);
        box->setDate(QDate(2026, 12, 13));
        after->setFocus();
        // The click's place: between the characters at `position`.
        const QFontMetrics fm(edit->font());
        const int x = edit->contentsRect().left() + edit->textMargins().left() + 3 +
                      fm.horizontalAdvance(edit->text().left(c.position));
        QTest::mouseClick(edit, Qt::LeftButton, Qt::NoModifier, QPoint(x, edit->height() / 2));
        ASSERT_EQ(QApplication::focusWidget(), box);
        ASSERT_FALSE(edit->hasSelectedText());
        ASSERT_EQ(edit->cursorPosition(), c.position);
        QTest::keyClicks(box, QLatin1String(c.typed));
        QTest::keyClick(box, Qt::Key_Tab);
        EXPECT_EQ(box->date(), c.expected);
        EXPECT_EQ(QApplication::focusWidget(), after);
    }
}

// Tab and Shift+Tab leave the box from whatever part the keys are in; the
// parts not typed keep what the box showed.
// A click in the empty room after the year puts the keys in the year: the
// digits typed there are the year, not a day ("20/02/5" before).
TEST_F(DateBoxKeys, AClickInTheEmptyRightEndTypesTheYear) {
    QLineEdit* edit = box->findChild<QLineEdit*>();
    box->setDate(QDate(2026, 12, 13));
    after->setFocus();
    QTest::mouseClick(edit, Qt::LeftButton, Qt::NoModifier, QPoint(edit->width() - 3, edit->height() / 2));
    ASSERT_EQ(QApplication::focusWidget(), box);
    QTest::keyClicks(box, QStringLiteral("2025"));
    QTest::keyClick(box, Qt::Key_Tab);
    EXPECT_EQ(box->date(), QDate(2025, 12, 13));
    EXPECT_EQ(QApplication::focusWidget(), after);
}

// Digits typed while the calendar is open (a click on the arrow, F4) type
// the box's date: the calendar closes on the day it opened with.
TEST_F(DateBoxKeys, DigitsTypedInTheOpenCalendarTypeTheBox) {
    for (const bool byClick : {true, false}) {
        SCOPED_TRACE(byClick ? "the arrow clicked" : "F4");
        box->setDate(QDate(2026, 12, 13));
        tabIn();
        if (byClick)
            box->openCalendar();
        else
            QTest::keyClick(box, Qt::Key_F4);
        ASSERT_TRUE(box->calendarShown());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);  // the calendar on the 14th
        // Each key to where the keys are, as the window system sends them.
        for (const QChar c : QStringLiteral("05112025")) QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
        EXPECT_FALSE(box->calendarShown());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(box->date(), QDate(2025, 11, 5));
        EXPECT_EQ(QApplication::focusWidget(), after);
    }
}

// A box with a range (here: not after 2 January 2027) judges the whole date
// as it is taken, never a part on the way: 31/12/2026 typed day first passes
// 31/01/2027 unjudged and unheard. The screen hears each date taken once; a
// date refused is never heard, the keys stay in the box and Tab leaves it.
TEST_F(DateBoxKeys, ARangeIsJudgedOnTheWholeDateAndOnlyTakenDatesAreHeard) {
    MessageRecorder messages;
    const QDate today(2027, 1, 2);
    box->setDateRule([today](QDate d) {
        return d > today ? QStringLiteral("Tanggal %1 sesudah hari ini !").arg(d.toString(QStringLiteral("dd/MM/yyyy")))
                         : QString();
    });
    std::vector<QDate> heard;
    QObject::connect(box, &QDateEdit::dateChanged, box, [&heard](QDate d) { heard.push_back(d); });
    const struct {
        const char* name;
        std::function<void()> keys;
        QDate expected;
        QString refusal;  // empty: taken
    } cases[] = {
        {"31122026 day first", [&] { QTest::keyClicks(box, QStringLiteral("31122026")); }, QDate(2026, 12, 31), {}},
        {"31/12/2026 day first", [&] { QTest::keyClicks(box, QStringLiteral("31/12/2026")); }, QDate(2026, 12, 31), {}},
        {"31 and Tab: 31/01/2027, after today",
         [&] {
             QTest::keyClicks(box, QStringLiteral("31"));
             QTest::keyClick(box, Qt::Key_Tab);
         },
         today, QStringLiteral("Tanggal 31/01/2027 sesudah hari ini !")},
        {"03012027", [&] { QTest::keyClicks(box, QStringLiteral("03012027")); }, today,
         QStringLiteral("Tanggal 03/01/2027 sesudah hari ini !")},
        {"Up on the day", [&] { QTest::keyClick(box, Qt::Key_Up); }, today,
         QStringLiteral("Tanggal 03/01/2027 sesudah hari ini !")},
        {"Down on the day", [&] { QTest::keyClick(box, Qt::Key_Down); }, QDate(2027, 1, 1), {}},
        {"the calendar: left twice, Enter",
         [&] {
             QTest::keyClick(box, Qt::Key_F4);
             for (int i = 0; i < 2; ++i) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Left);
             QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
         },
         QDate(2026, 12, 31),
         {}},
        {"the calendar: right, Enter",
         [&] {
             QTest::keyClick(box, Qt::Key_F4);
             QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
             QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
         },
         today, QStringLiteral("Tanggal 03/01/2027 sesudah hari ini !")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        box->setDate(today);
        tabIn();
        messages.clear();
        heard.clear();
        c.keys();
        if (!c.refusal.isEmpty()) {
            ASSERT_EQ(messages.messages().size(), 1u) << messages.lastText().toStdString();
            EXPECT_EQ(messages.lastText(), c.refusal);
            EXPECT_TRUE(heard.empty()) << "a refused date was heard";
            EXPECT_EQ(box->date(), today);
            EXPECT_EQ(QApplication::focusWidget(), box);  // the keys in the refused box
        }
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        if (c.refusal.isEmpty()) EXPECT_TRUE(messages.messages().empty()) << messages.lastText().toStdString();
        EXPECT_EQ(box->date(), c.expected);
        EXPECT_EQ(QApplication::focusWidget(), after) << "the keys cannot leave the box";
        const std::vector<QDate> once = c.expected == today ? std::vector<QDate>{} : std::vector<QDate>{c.expected};
        EXPECT_EQ(heard, once);
    }
}

TEST_F(DateBoxKeys, TabAndShiftTabLeaveTheBoxWithThePartsTyped) {
    const struct {
        const char* typed;
        Qt::Key leave;
        QDate expected;
        bool forward;
    } cases[] = {
        {"3", Qt::Key_Tab, QDate(2026, 12, 3), true},
        {"12", Qt::Key_Tab, QDate(2026, 12, 12), true},  // the day full: the keys stand in the month
        {"3", Qt::Key_Backtab, QDate(2026, 12, 3), false},
        {"3/1", Qt::Key_Tab, QDate(2026, 1, 3), true},
        {"0302", Qt::Key_Tab, QDate(2026, 2, 3), true},  // the keys in the year
        {"", Qt::Key_Tab, QDate(2026, 12, 13), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        box->setDate(QDate(2026, 12, 13));
        tabIn();
        QTest::keyClicks(box, QLatin1String(c.typed));
        QTest::keyClick(box, c.leave, c.leave == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
        EXPECT_EQ(QApplication::focusWidget(), c.forward ? static_cast<QWidget*>(after) : before);
        EXPECT_EQ(box->date(), c.expected);
        EXPECT_EQ(bx::test::childOf<QLineEdit>(box, QString())->text(),
                  c.expected.toString(QStringLiteral("dd/MM/yyyy")));
    }
}

// A typed date that does not exist is refused where it is typed (when its
// year is whole or the box is left), quoting it; the box keeps the date it
// had and takes typing again at once. A day the month typed next lacks is
// not moved to the month's last day on the way to a year that has it.
TEST_F(DateBoxKeys, ADateThatDoesNotExistIsRefusedAsTyped) {
    MessageRecorder messages;
    const struct {
        const char* typed;
        QDate shown;
        bool tab;             // Tab after the keys
        const char* refusal;  // empty: taken
        QDate expected;
    } cases[] = {
        {"31/04/2026", QDate(2026, 12, 13), false, "Tanggal 31/04/2026 tidak ada !", QDate(2026, 12, 13)},
        {"31042026", QDate(2026, 12, 13), false, "Tanggal 31/04/2026 tidak ada !", QDate(2026, 12, 13)},
        {"29022025", QDate(2026, 12, 13), false, "Tanggal 29/02/2025 tidak ada !", QDate(2026, 12, 13)},
        // A part that cannot be is kept as typed and judged with the rest:
        // the refusal quotes the parts typed, not the ones shown.
        {"00", QDate(2026, 12, 13), true, "Tanggal 00/12/2026 tidak ada !", QDate(2026, 12, 13)},
        {"3113", QDate(2026, 12, 13), true, "Tanggal 31/13/2026 tidak ada !", QDate(2026, 12, 13)},
        {"00/05/2026", QDate(2026, 10, 13), false, "Tanggal 00/05/2026 tidak ada !", QDate(2026, 10, 13)},
        // The day alone, left by Tab: the month shown lacks it.
        {"31", QDate(2026, 4, 15), true, "Tanggal 31/04/2026 tidak ada !", QDate(2026, 4, 15)},
        {"3102", QDate(2026, 12, 13), true, "Tanggal 31/02/2026 tidak ada !", QDate(2026, 12, 13)},
        {"1/2/26", QDate(2026, 12, 13), true, "Tanggal 01/02/26 : tulis tahun dengan 4 angka, seperti 01/02/2026 !",
         QDate(2026, 12, 13)},
        // Qt would show 28/02/2025 after "02" and keep the 28th into 2024.
        {"29022024", QDate(2025, 3, 15), false, "", QDate(2024, 2, 29)},
        {"31/12/2026", QDate(2026, 4, 15), false, "", QDate(2026, 12, 31)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        messages.clear();
        box->setDate(c.shown);
        tabIn();
        QTest::keyClicks(box, QLatin1String(c.typed));
        if (c.tab) QTest::keyClick(box, Qt::Key_Tab);
        EXPECT_EQ(box->date(), c.expected);
        EXPECT_EQ(bx::test::childOf<QLineEdit>(box, QString())->text(),
                  c.expected.toString(QStringLiteral("dd/MM/yyyy")));
        if (*c.refusal == 0) {
            EXPECT_TRUE(messages.messages().empty()) << messages.lastText().toStdString();
            continue;
        }
        ASSERT_EQ(int(messages.messages().size()), 1);
        EXPECT_EQ(messages.lastText(), QLatin1String(c.refusal));
        // The keys stay in the box, and typing starts again at the day.
        ASSERT_EQ(QApplication::focusWidget(), box);
        QTest::keyClicks(box, QStringLiteral("05"));
        QTest::keyClick(box, Qt::Key_Tab);
        EXPECT_EQ(box->date(), QDate(c.expected.year(), c.expected.month(), 5));
        EXPECT_EQ(QApplication::focusWidget(), after);
    }
}

// The keys back in the box after a date typed whole, or after another
// window had them (a screen's own refusal in a message box): digits start at
// the day at once.
TEST_F(DateBoxKeys, TypingStartsAgainAtTheDayAfterADateOrAMessage) {
    box->setDate(QDate(2026, 12, 13));
    tabIn();
    QTest::keyClicks(box, QStringLiteral("01022025"));
    EXPECT_EQ(box->date(), QDate(2025, 2, 1));
    QTest::keyClicks(box, QStringLiteral("05032025"));
    EXPECT_EQ(box->date(), QDate(2025, 3, 5));

    // Another window takes the keys and gives them back: the cursor stood after the year.
    QWidget other;
    other.show();
    QApplication::setActiveWindow(&other);
    QApplication::processEvents();
    bx::test::childOf<QLineEdit>(box, QString())->setCursorPosition(10);
    QApplication::setActiveWindow(&screen);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&screen));
    ASSERT_EQ(QApplication::focusWidget(), box);
    QTest::keyClicks(box, QStringLiteral("07"));
    QTest::keyClick(box, Qt::Key_Tab);
    EXPECT_EQ(box->date(), QDate(2025, 3, 7));
}

// Dates a shop can mean, typed into the shared box over 13/12/2026: a date
// typed year first is read so; a year outside 1900-2099, a year of fewer
// than four digits and a date that does not exist are refused quoting what
// was typed, the box keeping its date.
TEST_F(DateBoxKeys, DatesAShopCanMeanAreTakenAndOthersRefusedQuotingTheText) {
    MessageRecorder messages;
    const QDate shown(2026, 12, 13);
    const struct {
        const char* typed;
        bool tab;             // Tab after the keys
        QDate expected;       // invalid: refused
        const char* refusal;  // the message of a refusal
    } cases[] = {
        {"2026-12-01", false, QDate(2026, 12, 1), ""},
        {"20261201", false, QDate(2026, 12, 1), ""},
        {"2026/1/5", true, QDate(2026, 1, 5), ""},
        {"1999.07.31", false, QDate(1999, 7, 31), ""},
        {"20122026", false, QDate(2026, 12, 20), ""},  // eight digits read day first when that is a date
        {"29/02/2028", false, QDate(2028, 2, 29), ""},
        {"31/12/2099", false, QDate(2099, 12, 31), ""},
        {"1/1/1900", false, QDate(1900, 1, 1), ""},
        {"2026-02-30", false, QDate(), "Tanggal \"2026-02-30\" (30/02/2026) tidak ada !"},
        {"99999999", false, QDate(),
         "Tanggal \"99999999\" (09/09/9999) tidak bisa dipakai : tahun harus dari 1900 sampai 2099 !"},
        {"1/1/2100", false, QDate(), "Tanggal 01/01/2100 tidak bisa dipakai : tahun harus dari 1900 sampai 2099 !"},
        {"31/12/1899", false, QDate(), "Tanggal 31/12/1899 tidak bisa dipakai : tahun harus dari 1900 sampai 2099 !"},
        {"00/05/2026", false, QDate(), "Tanggal 00/05/2026 tidak ada !"},
        {"29/02/2027", false, QDate(), "Tanggal 29/02/2027 tidak ada !"},
        {"5/6/27", true, QDate(), "Tanggal 05/06/27 : tulis tahun dengan 4 angka, seperti 05/06/2026 !"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        messages.clear();
        box->setDate(shown);
        tabIn();
        QTest::keyClicks(box, QLatin1String(c.typed));
        if (c.tab) QTest::keyClick(box, Qt::Key_Tab);
        const QDate expected = c.expected.isValid() ? c.expected : shown;
        EXPECT_EQ(box->date(), expected);
        EXPECT_EQ(bx::test::childOf<QLineEdit>(box, QString())->text(),
                  expected.toString(QStringLiteral("dd/MM/yyyy")));
        if (c.expected.isValid()) {
            EXPECT_TRUE(messages.messages().empty()) << messages.lastText().toStdString();
        } else {
            ASSERT_EQ(int(messages.messages().size()), 1) << messages.lastText().toStdString();
            EXPECT_EQ(messages.lastText(), QString::fromUtf8(c.refusal));
            EXPECT_EQ(QApplication::focusWidget(), box);
        }
    }
}

// Whatever starts an action without leaving the box reads the date the box
// shows, or the action does not run and the box says why: an access key, a
// click on a button that takes no keys, Enter come up to a dialog's default
// button. A number box in the same place is judged and applied the same way.
class ActionsAfterTyping : public ::testing::Test {
protected:
    void SetUp() override {
        installFinishTypingFirst();
        auto* layout = new QVBoxLayout(&screen);
        box = new DateBox(QDate(2026, 12, 13), &screen);
        amount = new QLineEdit(&screen);
        amount->setObjectName(QStringLiteral("amount"));
        makeNumberBox(amount);
        whenApplied(amount, [this] { ++applied; });
        save = new QPushButton(QStringLiteral("&Simpan"), &screen);
        tool = new QToolButton(&screen);  // a tool bar's button: takes no keys
        tool->setFocusPolicy(Qt::NoFocus);
        for (QWidget* w : {static_cast<QWidget*>(box), static_cast<QWidget*>(amount), static_cast<QWidget*>(save),
                           static_cast<QWidget*>(tool)})
            layout->addWidget(w);
        const auto read = [this] {
            readDates << box->date();
            readAmounts << amount->text();
        };
        QObject::connect(save, &QPushButton::clicked, &screen, read);
        QObject::connect(tool, &QToolButton::clicked, &screen, read);
        screen.show();
        QApplication::setActiveWindow(&screen);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&screen));
    }
    void typeDate(const QString& text) {
        box->setDate(QDate(2026, 12, 13));
        box->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(box, text);
    }
    void waitForClicks() {
        // An access key presses the button and clicks it a moment later; a
        // refused one never pressed it.
        EXPECT_TRUE(QTest::qWaitFor([this] { return !save->isDown(); }, 5000));
    }
    MessageRecorder messages;
    QWidget screen;
    DateBox* box = nullptr;
    QLineEdit* amount = nullptr;
    QPushButton* save = nullptr;
    QToolButton* tool = nullptr;
    QList<QDate> readDates;
    QStringList readAmounts;
    int applied = 0;
};

TEST_F(ActionsAfterTyping, AnAccessKeyOrAClickReadsTheDateAsShownOrIsRefused) {
    const struct {
        const char* typed;
        QDate read;  // invalid: refused, nothing read
        const char* refusal;
    } cases[] = {
        {"3", QDate(2026, 12, 3), ""},
        {"3/1", QDate(2026, 1, 3), ""},
        {"31/04", QDate(), "Tanggal 31/04/2026 tidak ada !"},
        {"2026-11-05", QDate(2026, 11, 5), ""},
    };
    // Alt+S; a click on a button that takes no keys; a click on "Simpan",
    // which takes them before it sees the press.
    for (const int way : {0, 1, 2}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.typed) + (way == 0 ? " Alt+S" : way == 1 ? " tool clicked" : " Simpan clicked"));
            readDates.clear();
            messages.clear();
            typeDate(QLatin1String(c.typed));
            if (way == 0)
                QTest::keyClick(box, Qt::Key_S, Qt::AltModifier);
            else
                QTest::mouseClick(way == 1 ? static_cast<QWidget*>(tool) : save, Qt::LeftButton);
            waitForClicks();
            QApplication::processEvents();  // a refusal on leaving by a click is shown a moment after it
            if (c.read.isValid()) {
                ASSERT_EQ(readDates.size(), 1);
                EXPECT_EQ(readDates.front(), c.read);
                EXPECT_EQ(bx::test::childOf<QLineEdit>(box, QString())->text(),
                          c.read.toString(QStringLiteral("dd/MM/yyyy")));
                EXPECT_TRUE(messages.messages().empty()) << messages.lastText().toStdString();
            } else {
                EXPECT_TRUE(readDates.isEmpty());
                EXPECT_EQ(messages.messages().size(), 1u);
                EXPECT_EQ(messages.lastText(), QLatin1String(c.refusal));
                EXPECT_EQ(box->date(), QDate(2026, 12, 13));
                EXPECT_EQ(QApplication::focusWidget(), box);
            }
        }
    }
}

TEST_F(ActionsAfterTyping, ANumberBoxIsJudgedAndAppliedBeforeTheAction) {
    for (const int way : {0, 1, 2}) {
        SCOPED_TRACE(way == 0 ? "Alt+S" : way == 1 ? "tool clicked" : "Simpan clicked");
        const auto act = [&] {
            if (way == 0)
                QTest::keyClick(amount, Qt::Key_S, Qt::AltModifier);
            else
                QTest::mouseClick(way == 1 ? static_cast<QWidget*>(tool) : save, Qt::LeftButton);
        };
        readAmounts.clear();
        amount->clear();  // the keys come in afresh, as from the box before
        save->setFocus(Qt::TabFocusReason);
        amount->setFocus(Qt::TabFocusReason);
        applied = 0;
        QTest::keyClicks(amount, QStringLiteral("1500"));
        act();
        waitForClicks();
        EXPECT_EQ(readAmounts, QStringList{QStringLiteral("1,500.00")});
        EXPECT_EQ(applied, 1);
        // Read two ways: refused quoting it, nothing read.
        readAmounts.clear();
        messages.clear();
        amount->setFocus(Qt::TabFocusReason);
        amount->selectAll();
        QTest::keyClicks(amount, QStringLiteral("1.500"));
        act();
        waitForClicks();
        EXPECT_TRUE(readAmounts.isEmpty());
        EXPECT_EQ(messages.messages().size(), 1u);
        EXPECT_EQ(messages.lastText(), numberRefusal(QStringLiteral("1.500"), NumberKind::Amount));
        QApplication::processEvents();
        EXPECT_EQ(QApplication::focusWidget(), amount);
    }
}

TEST_F(ActionsAfterTyping, EnterOnADialogsDefaultButtonReadsTheDateAsShown) {
    QDialog dialog;
    auto* layout = new QVBoxLayout(&dialog);
    auto* date = new DateBox(QDate(2026, 12, 13), &dialog);
    auto* ok = new QPushButton(QStringLiteral("OK"), &dialog);
    layout->addWidget(date);
    layout->addWidget(ok);
    ok->setDefault(true);
    QList<QDate> read;
    QObject::connect(ok, &QPushButton::clicked, &dialog, [&] { read << date->date(); });
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    date->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(date, QStringLiteral("3"));
    QTest::keyClick(date, Qt::Key_Return);
    EXPECT_EQ(read, QList<QDate>{QDate(2026, 12, 3)});
    read.clear();
    date->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(date, QStringLiteral("31/04"));
    QTest::keyClick(date, Qt::Key_Return);
    EXPECT_TRUE(read.isEmpty());
    EXPECT_EQ(messages.lastText(), QStringLiteral("Tanggal 31/04/2026 tidak ada !"));
    EXPECT_EQ(date->date(), QDate(2026, 12, 3));
}

}  // namespace
