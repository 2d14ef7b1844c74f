// The one number box: each text either read exactly (an amount shown as it
// will be used) or refused where it is typed, with the form expected, the
// focus kept and the screen's own Enter never reached; the line grid's
// amount editors refuse the same way, and a save does not read a refused one.
#include "platform/ui/number_box.h"

#include "platform/format.h"
#include "platform/messages.h"
#include "platform/ui/close_guard.h"
#include "platform/ui/line_grid.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QClipboard>
#include <QFormLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <functional>
#include <memory>

using namespace bx;

namespace {

// A screen with a number box (its own Enter counted, as a screen's filter
// would read the box) and a box after it.
struct BoxScreen : QObject {
    std::unique_ptr<QWidget> window = std::make_unique<QWidget>();
    QLineEdit* box = nullptr;
    QLineEdit* next = nullptr;
    std::vector<QString> enters;  // the texts the screen's Enter read

    explicit BoxScreen(NumberKind kind) {
        auto* layout = new QVBoxLayout(window.get());
        box = new QLineEdit(window.get());
        next = new QLineEdit(window.get());
        layout->addWidget(box);
        layout->addWidget(next);
        box->installEventFilter(this);
        makeNumberBox(box, kind);
        window->show();
        QApplication::setActiveWindow(window.get());
    }
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Return)
            enters.push_back(box->text());
        return false;
    }
    void type(const QString& text) {
        box->setFocus();
        box->selectAll();
        QTest::keyClicks(box, text);
    }
};

struct Case {
    const char* typed;
    const char* shown;    // the text after leaving the box; null: refused
    const char* message;  // a part of the refusal's message
};

// Amounts: the program's form is "1,234,567.50".
const Case kAmounts[] = {
    {"1,234,567.50", "1,234,567.50", nullptr},
    {"1234567.5", "1,234,567.50", nullptr},
    {"5000", "5,000.00", nullptr},
    {"-250", "-250.00", nullptr},
    {"", "", nullptr},
    {"999,999,999,999.99", "999,999,999,999.99", nullptr},
    // Indonesian-style: 14,700.50 typed with "." for thousands and "," for decimals.
    {"14.700,50", nullptr, "1,234,567.50"},
    // What a key rule without "," leaves of it: five decimals, not 14.70.
    {"14.70050", nullptr, "1,234,567.50"},
    {"1.234.567.890,50", nullptr, "1,234,567.50"},
    {"1.500.000", nullptr, "1,234,567.50"},  // two points
    {"0.500", "0.50", nullptr},              // decimals beyond two only as zeros: shown as it is used
    {"65,602.11", "65,602.11", nullptr},     // the program's own form, typed whole
    {"1.5", "1.50", nullptr},
    {"1.50", "1.50", nullptr},
    {"1500", "1,500.00", nullptr},
    {"1,500", "1,500.00", nullptr},
    {"1,500.000", "1,500.00", nullptr},  // three zeros after a grouped number read one way
    // One point and three digits, no comma: thousands to some, decimals to
    // the program. Refused with both readings, never guessed.
    {"1.500", nullptr, "1,500 atau 1.5 ?"},
    {"2.850", nullptr, "2,850 atau 2.85 ?"},
    {"12.000", nullptr, "12,000 atau 12 ?"},
    {"5.000", nullptr, "5,000 atau 5 ?"},
    {"-1.500", nullptr, "-1,500 atau -1.5 ?"},
    // A first zero group before one comma group: decimals written with a comma.
    {"0,500", nullptr, "500 atau 0.5 ?"},
    {"00,750", nullptr, "750 atau 0.75 ?"},
    {"7.5", "7.50", nullptr},
    {"1500.50", "1,500.50", nullptr},
    {"1,000,000,000,000.00", nullptr, "terlalu besar"},
    // 1234567890123.50 typed into a box that takes digits only.
    {"123456789012350", nullptr, "terlalu besar"},
};

TEST(NumberBox, EachAmountIsReadExactlyOrRefusedWhereItIsTypedWithTheFormExpected) {
    for (const Case& c : kAmounts) {
        SCOPED_TRACE(c.typed);
        MessageRecorder messages;
        BoxScreen screen(NumberKind::Amount);
        const QString typed = QString::fromLatin1(c.typed);

        // Left by Tab.
        screen.type(typed);
        QTest::keyClick(screen.box, Qt::Key_Tab);
        QApplication::processEvents();
        if (c.shown) {
            EXPECT_TRUE(messages.messages().empty());
            EXPECT_EQ(screen.box->text(), QString::fromLatin1(c.shown));
            EXPECT_EQ(QApplication::focusWidget(), screen.next);
        } else {
            ASSERT_EQ(messages.messages().size(), 1U);
            EXPECT_TRUE(messages.lastText().contains(QString::fromLatin1(c.message)))
                << messages.lastText().toStdString();
            EXPECT_TRUE(messages.lastText().contains(typed));
            // The text stays as typed, to be put right, and the focus with it.
            EXPECT_EQ(screen.box->text(), typed);
            EXPECT_EQ(QApplication::focusWidget(), screen.box);
            EXPECT_EQ(numberRefusal(typed, NumberKind::Amount), messages.lastText());
        }

        // Enter: the screen reads the amount formatted, or nothing at all.
        messages.clear();
        screen.type(typed);
        QTest::keyClick(screen.box, Qt::Key_Return);
        QApplication::processEvents();
        if (c.shown) {
            EXPECT_EQ(screen.enters, std::vector<QString>{QString::fromLatin1(c.shown)});
            EXPECT_TRUE(messages.messages().empty());
        } else {
            EXPECT_TRUE(screen.enters.empty());
            EXPECT_EQ(messages.messages().size(), 1U);
        }
    }
}

TEST(NumberBox, AQuantityOrRateKeepsItsDecimalsAndRefusesTheSameForms) {
    const Case kNumbers[] = {
        {"1.5", "1.5", nullptr},
        {"0.1234", "0.1234", nullptr},
        {"2,500", "2,500", nullptr},
        {"0.500", "0.500", nullptr},
        {"1,500.000", "1,500.000", nullptr},
        {"-5", "-5", nullptr},
        {"1.500.000", nullptr, "1,234.5"},
        {"14.700,50", nullptr, "1,234.5"},
        {"0,250", nullptr, "250 atau 0.25 ?"},
        {"1.500", nullptr, "1,500 atau 1.5 ?"},
        {"12.000", nullptr, "12,000 atau 12 ?"},
    };
    for (const Case& c : kNumbers) {
        SCOPED_TRACE(c.typed);
        MessageRecorder messages;
        BoxScreen screen(NumberKind::Number);
        screen.type(QString::fromLatin1(c.typed));
        QTest::keyClick(screen.box, Qt::Key_Tab);
        QApplication::processEvents();
        if (c.shown) {
            EXPECT_TRUE(messages.messages().empty());
            EXPECT_EQ(screen.box->text(), QString::fromLatin1(c.shown));
        } else {
            EXPECT_TRUE(messages.lastText().contains(QString::fromLatin1(c.message)));
            EXPECT_EQ(QApplication::focusWidget(), screen.box);
        }
    }
}

// A count box takes what a quantity box takes, but nothing below zero.
TEST(NumberBox, ACountIsNeverNegativeNorReadTwoWays) {
    const Case kCounts[] = {
        {"1920", "1920", nullptr},
        {"0", "0", nullptr},
        {"1,920", "1,920", nullptr},
        {"2.5", "2.5", nullptr},
        {"-5", nullptr, "tidak boleh kurang dari 0"},
        {"1.920", nullptr, "1,920 atau 1.92 ?"},
        {"0,500", nullptr, "500 atau 0.5 ?"},
    };
    for (const Case& c : kCounts) {
        SCOPED_TRACE(c.typed);
        MessageRecorder messages;
        BoxScreen screen(NumberKind::Count);
        screen.type(QString::fromLatin1(c.typed));
        QTest::keyClick(screen.box, Qt::Key_Return);
        QApplication::processEvents();
        if (c.shown) {
            EXPECT_TRUE(messages.messages().empty());
            EXPECT_EQ(screen.enters, std::vector<QString>{QString::fromLatin1(c.shown)});
        } else {
            EXPECT_TRUE(screen.enters.empty());
            ASSERT_EQ(messages.messages().size(), 1U);
            EXPECT_TRUE(messages.lastText().contains(QString::fromLatin1(c.message)))
                << messages.lastText().toStdString();
            EXPECT_TRUE(
                messages.lastText().contains(QLatin1Char('"') + QString::fromLatin1(c.typed) + QLatin1Char('"')));
        }
    }
}

// The box owns its keys: digits, ".", "," and "-" are typed into every kind
// (a kind judges the text, quoting it); any other character is not typed,
// what was typed before it is not kept ("1e" leaves nothing to be read as
// 1), and the box says so. A key the screen gives a meaning of its own
// still reaches the screen.
TEST(NumberBox, KeysThatAreNoPartOfANumberAreNotTypedAndTheBoxSaysSo) {
    struct KeyCase {
        NumberKind kind;
        const char* typed;
        const char* held;  // what the box holds
        int refusedKeys;   // "Harus angka!" shown this often
    };
    const KeyCase cases[] = {
        {NumberKind::Amount, "1500.50", "1500.50", 0},
        {NumberKind::Amount, "-1,500.5", "-1,500.5", 0},
        {NumberKind::Amount, "1e", "", 1},
        {NumberKind::Amount, "abc", "", 3},
        {NumberKind::Number, "7.5x", "", 1},
        {NumberKind::Count, "-5", "-5", 0},
        {NumberKind::Count, "12a", "", 1},
        {NumberKind::Whole, "1500.50", "1500.50", 0},
        {NumberKind::LineAmount, "Rp5", "5", 2},
    };
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.typed);
        MessageRecorder messages;
        BoxScreen screen(c.kind);
        screen.type(QString::fromLatin1(c.typed));
        EXPECT_EQ(screen.box->text(), QString::fromLatin1(c.held));
        int said = 0;
        for (const Message& m : messages.messages())
            if (m.text == QLatin1String("Harus angka!") && m.title == QLatin1String("pesan")) ++said;
        EXPECT_EQ(said, c.refusedKeys);
        EXPECT_EQ(static_cast<int>(messages.messages().size()), c.refusedKeys);
    }
    // Pasted text with a letter is not taken either.
    MessageRecorder messages;
    BoxScreen screen(NumberKind::Amount);
    screen.box->setFocus();
    QApplication::clipboard()->setText(QStringLiteral("12a"));
    QTest::keyClick(screen.box, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(screen.box->text(), QString());
    EXPECT_EQ(messages.lastText(), QStringLiteral("Harus angka!"));
    // A screen's own key still reaches it: "D" is not refused by the box.
    struct OwnKey : QObject {
        int seen = 0;
        bool eventFilter(QObject*, QEvent* e) override {
            if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_D) {
                ++seen;
                return true;
            }
            return false;
        }
    } own;
    QLineEdit* box = new QLineEdit(screen.window.get());
    box->installEventFilter(&own);
    makeNumberBox(box, NumberKind::Number);
    box->show();
    box->setFocus();
    messages.clear();
    QTest::keyClick(box, Qt::Key_D);
    EXPECT_EQ(own.seen, 1);
    EXPECT_TRUE(messages.messages().empty());
}

// A whole number (days, copies): no decimals, nothing below zero, each
// refusal quoting what was typed.
// "1e9" typed at a clerk's pace: "1" goes in, "e" is no part of a number,
// and what was typed with it is refused whole: the box takes back what it
// held before those keys, selected (the "9" typed next goes to the message,
// or, once it is read, replaces the text), and the message names the box by
// its caption. Each way the box came to hold its text before the keys:
// nothing, a text the screen put in, a text typed and left before.
TEST(NumberBox, AKeyThatIsNoPartOfANumberRefusesWhatWasTypedWithItWholeNamingTheBox) {
    struct BeforeKeys {
        const char* name;
        std::function<void(QLineEdit*, QLineEdit*)> before;  // (box, the next box)
        const char* held;
    };
    const BeforeKeys cases[] = {
        {"an empty box", [](QLineEdit*, QLineEdit*) {}, ""},
        {"a text the screen put in", [](QLineEdit* box, QLineEdit*) { box->setText(QStringLiteral("250")); }, "250"},
        {"a text typed and left before",
         [](QLineEdit* box, QLineEdit* next) {
             box->setFocus();
             QTest::keyClicks(box, QStringLiteral("75"));
             QTest::keyClick(box, Qt::Key_Tab);
             next->setFocus();
         },
         "75"},
    };
    for (const BeforeKeys& c : cases) {
        SCOPED_TRACE(c.name);
        MessageRecorder messages;
        QWidget window;
        auto* form = new QFormLayout(&window);
        auto* box = new QLineEdit(&window);
        auto* next = new QLineEdit(&window);
        form->addRow(QStringLiteral("&Jumlah :"), box);
        form->addRow(QStringLiteral("Catatan"), next);
        makeNumberBox(box, NumberKind::Count);
        window.show();
        QApplication::setActiveWindow(&window);
        c.before(box, next);
        messages.clear();
        box->setFocus();
        box->end(false);
        QTest::keyClicks(box, QStringLiteral("1e"));
        EXPECT_EQ(box->text(), QString::fromLatin1(c.held));
        EXPECT_EQ(box->selectedText(), QString::fromLatin1(c.held));
        ASSERT_EQ(messages.messages().size(), 1U);
        EXPECT_EQ(messages.lastText(), QStringLiteral("Jumlah: Harus angka!"));
        EXPECT_EQ(numberKeyRefusal(box), QStringLiteral("Jumlah: Harus angka!"));
        // The next key starts the box anew.
        QTest::keyClicks(box, QStringLiteral("9"));
        EXPECT_EQ(box->text(), QStringLiteral("9"));
    }
}

TEST(NumberBox, AWholeNumberRefusesDecimalsAndAMinusAsTyped) {
    const Case kWhole[] = {
        {"30", "30", nullptr},
        {"1,000", "1,000", nullptr},
        {"1500.50", nullptr, "bilangan bulat"},
        {"7.5", nullptr, "bilangan bulat"},
        {"-5", nullptr, "bilangan bulat"},
        {"1.500", nullptr, "1,500 atau 1.5 ?"},
        {"0,500", nullptr, "500 atau 0.5 ?"},
    };
    for (const Case& c : kWhole) {
        SCOPED_TRACE(c.typed);
        MessageRecorder messages;
        BoxScreen screen(NumberKind::Whole);
        screen.type(QString::fromLatin1(c.typed));
        QTest::keyClick(screen.box, Qt::Key_Tab);
        QApplication::processEvents();
        if (c.shown) {
            EXPECT_TRUE(messages.messages().empty());
            EXPECT_EQ(screen.box->text(), QString::fromLatin1(c.shown));
        } else {
            ASSERT_EQ(messages.messages().size(), 1U);
            EXPECT_TRUE(messages.lastText().contains(QString::fromLatin1(c.message)))
                << messages.lastText().toStdString();
            EXPECT_TRUE(
                messages.lastText().contains(QLatin1Char('"') + QString::fromLatin1(c.typed) + QLatin1Char('"')));
            EXPECT_EQ(QApplication::focusWidget(), screen.box);
        }
    }
}

// However the box is left, what it holds is judged and applied before
// anything else reads it: the next box, the click, the shortcut's button.
TEST(NumberBox, AValueIsAppliedBeforeTheSaveReadsItHoweverTheBoxIsLeft) {
    enum class Leave { Tab, ShiftTab, Click, AltS };
    for (Leave way : {Leave::Tab, Leave::ShiftTab, Leave::Click, Leave::AltS}) {
        SCOPED_TRACE(static_cast<int>(way));
        MessageRecorder messages;
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        auto* before = new QLineEdit(&window);
        auto* box = new QLineEdit(&window);
        auto* simpan = new QPushButton(QStringLiteral("&Simpan"), &window);
        layout->addWidget(before);
        layout->addWidget(box);
        layout->addWidget(simpan);
        makeNumberBox(box);
        double applied = 0;  // what the screen computed from the box
        std::vector<double> saved;
        whenApplied(box, [&] { applied = parseTyped(box->text()).value_or(-1); });
        QObject::connect(simpan, &QPushButton::clicked, [&] { saved.push_back(applied); });
        window.show();
        QApplication::setActiveWindow(&window);

        auto typeAndLeave = [&](const QString& text) {
            box->setFocus();
            box->selectAll();
            QTest::keyClicks(box, text);
            switch (way) {
                case Leave::Tab: QTest::keyClick(box, Qt::Key_Tab); break;
                case Leave::ShiftTab: QTest::keyClick(box, Qt::Key_Backtab, Qt::ShiftModifier); break;
                case Leave::Click: QTest::mouseClick(simpan, Qt::LeftButton); break;
                case Leave::AltS: QTest::keyClick(box, Qt::Key_S, Qt::AltModifier); break;
            }
            QApplication::processEvents();
            // A shortcut's click comes after its animation: the button is up again once it came.
            QTRY_VERIFY(!simpan->isDown());
        };

        // Refused on the first leaving, with the typed text quoted; nothing applied or saved.
        typeAndLeave(QStringLiteral("1.500.000"));
        ASSERT_EQ(messages.messages().size(), 1U);
        EXPECT_TRUE(messages.lastText().contains(QStringLiteral("\"1.500.000\"")));
        EXPECT_EQ(applied, 0.0);
        EXPECT_TRUE(saved.empty());
        EXPECT_EQ(QApplication::focusWidget(), box);

        typeAndLeave(QStringLiteral("65602.11"));
        EXPECT_EQ(messages.messages().size(), 1U);
        EXPECT_EQ(applied, 65602.11);
        EXPECT_EQ(box->text(), QStringLiteral("65,602.11"));
        if (way == Leave::Click || way == Leave::AltS) {
            EXPECT_EQ(saved, std::vector<double>{65602.11});
        }
    }
}

TEST(NumberBox, TheGridsAmountEditorRefusesAndASaveReadsNoRefusedAmount) {
    MessageRecorder messages;
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    using Col = LineGrid::Column;
    auto* grid = new LineGrid(QStringLiteral("grid"),
                              {Col::picker(QStringLiteral("Kode"), QStringLiteral("code"), 80),
                               Col::amount(QStringLiteral("Debet"), QStringLiteral("debit"), 60, 1)},
                              &window);
    layout->addWidget(grid);
    auto* after = new QPushButton(QStringLiteral("Simpan"), &window);
    layout->addWidget(after);
    grid->chainTabOrder(nullptr, after);
    window.show();
    QApplication::setActiveWindow(&window);

    // Line 1: 1,500,000.00.
    grid->editor(0)->setText(QStringLiteral("A1"));
    QTest::keyClicks(grid->editor(1), QStringLiteral("1500000"));
    QTest::keyClick(grid->editor(1), Qt::Key_Return);
    ASSERT_EQ(grid->count(), 1);
    EXPECT_EQ(grid->cell(1, 1), QStringLiteral("1,500,000.00"));
    EXPECT_TRUE(grid->hasUnsavedLines());

    // Line 2: "1.500.000" refused by Enter and by Tab; not a line.
    grid->editor(0)->setText(QStringLiteral("A2"));
    grid->focusEditor(1);
    QTest::keyClicks(grid->editor(1), QStringLiteral("1.500.000"));
    QTest::keyClick(grid->editor(1), Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(grid->count(), 1);
    EXPECT_EQ(messages.messages().size(), 1U);
    QTest::keyClick(grid->editor(1), Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_EQ(messages.messages().size(), 2U);
    EXPECT_EQ(QApplication::focusWidget(), grid->editor(1));
    // The save's commit refuses it too, and counts no line of it.
    EXPECT_FALSE(grid->commitPending());
    QApplication::processEvents();
    EXPECT_EQ(grid->count(), 1);
    EXPECT_TRUE(messages.lastText().contains(QStringLiteral("1,234")));

    // Put right: the line counts. Saved: nothing unsaved.
    grid->editor(1)->setText(QStringLiteral("250"));
    EXPECT_TRUE(grid->commitPending());
    EXPECT_EQ(grid->count(), 2);
    grid->markSaved();
    EXPECT_FALSE(grid->hasUnsavedLines());
    EXPECT_TRUE(mayDropUnsaved(&window));  // not guarded: never asks
    EXPECT_TRUE(messages.questions().empty());
}

}  // namespace
