// Choices worked by keys as the main window opens the screens: the kind of
// payment moves by the arrows and opens nothing until Enter, whose window
// then takes the keys, gives them back on Escape and goes with its screen;
// stock taking's selection and place are two choices the arrows never cross.
#include "platform/clock.h"
#include "platform/messages.h"
#include "sample_main_window.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>

using namespace bx;
using namespace bx::test;

namespace {

class ChoicesByKeys : public SampleMainWindowTest {
protected:
    void SetUp() override { openMainWindow(QSize(1366, 708)); }
    void TearDown() override {
        closeAll();
        closeMainWindow();
    }
    void closeAll() {
        if (main)  // (none when the set-up failed before it)
            for (QMdiSubWindow* w : main->mdiArea()->subWindowList()) {
                messages.answerNext(Answer::Yes);
                w->close();
            }
        settle();
        messages.clear();
    }
    static void settle() {
        QApplication::processEvents();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();
    }
    // The child windows open now, by their screens' names.
    QStringList windows() const {
        QStringList out;
        for (QMdiSubWindow* w : main->mdiArea()->subWindowList())
            if (w->widget() && w->isVisible()) out << w->widget()->objectName();
        return out;
    }
    static void press(Qt::Key key) {
        QTest::keyClick(QApplication::focusWidget(), key);
        settle();
    }
    static QRadioButton* shownOption(QWidget* screen, const char* caption) {
        for (QRadioButton* r : screen->findChildren<QRadioButton*>())
            if (r->isVisibleTo(screen) && r->text().remove(QLatin1Char('&')) == QLatin1String(caption)) return r;
        return nullptr;
    }

    clock::FixedClock fixed{QDate(2026, 3, 16)};
    MessageRecorder messages;
};

void chooseSettlementMode(QWidget* screen, int index) {
    auto* kind = screen->findChild<QComboBox*>(QStringLiteral("Combo1"));
    ASSERT_NE(kind, nullptr);
    kind->setCurrentIndex(index);
    emit kind->activated(index);
}

struct PaymentCase {
    const char* screen;
    const char* state;
    int mode;  // Combo1's mode to choose first, -1 for none
};
const PaymentCase kPaymentCases[] = {
    {"bpiutang", "receipt", -1},      {"bpiutang", "manual receivable", 0}, {"bhutang", "payment", -1},
    {"bhutang", "manual payable", 0}, {"Tpenjualan", "sale", -1},           {"TPembelian", "purchase", -1},
};

// The options Kas, Bank and BG (where shown) and the "Cara Bayar" list: the
// arrows go from Kas to BG and back to Bank with no window opened and no
// message; Enter on Bank opens "Pilih Bank" with its list taking the keys;
// Escape closes it and the keys are back on the choice; opened again, the
// picker goes when its screen closes.
TEST_F(ChoicesByKeys, ThePaymentKindMovesByArrowsAndOpensItsWindowOnEnter) {
    QStringList faults;
    for (const PaymentCase& c : kPaymentCases) {
        const QString at = QStringLiteral("%1 %2").arg(QLatin1String(c.screen), QLatin1String(c.state));
        QPointer<QWidget> screen = openScreen(QLatin1String(c.screen));
        if (!screen) {
            faults << at + QStringLiteral(": does not open");
            continue;
        }
        if (c.mode >= 0) chooseSettlementMode(screen, c.mode);
        settle();
        std::vector<QWidget*> choices;
        if (QRadioButton* kas = shownOption(screen, "Kas")) choices.push_back(kas);
        for (QComboBox* combo : screen->findChildren<QComboBox*>())
            if (combo->isVisibleTo(screen) && combo->findText(QStringLiteral("BG")) >= 0 &&
                combo->findText(QStringLiteral("Bank")) >= 0)
                choices.push_back(combo);
        if (choices.empty()) faults << at + QStringLiteral(": no payment kind shown");
        QWidget* last = nullptr;
        for (QWidget* choice : choices) {
            const QString where = at + QLatin1Char(' ') + choice->objectName();
            auto* combo = qobject_cast<QComboBox*>(choice);
            const auto shown = [&] {
                if (combo) return combo->currentText();
                for (const char* caption : {"Kas", "Bank", "BG"})
                    if (QRadioButton* r = shownOption(screen, caption); r && r->isChecked())
                        return QString::fromLatin1(caption);
                return QString();
            };
            if (combo) combo->setCurrentIndex(combo->findText(QStringLiteral("Kas")));
            choice->setFocus();
            settle();
            const QStringList before = windows();
            messages.clear();
            for (Qt::Key key : {Qt::Key_Down, Qt::Key_Down, Qt::Key_Up}) press(key);
            if (windows() != before) faults << where + QStringLiteral(": the arrows opened ") + windows().join(',');
            if (!messages.messages().empty() || !messages.questions().empty())
                faults << where + QStringLiteral(": the arrows brought a message");
            if (shown() != QLatin1String("Bank")) faults << where + QStringLiteral(": Bank not chosen but ") + shown();
            QWidget* onChoice = QApplication::focusWidget();
            press(Qt::Key_Return);
            if (!windows().contains(QStringLiteral("Dbank"))) {
                faults << where + QStringLiteral(": Enter opened no bank picker");
                continue;
            }
            const auto inPicker = [](QWidget* w) {
                for (; w; w = w->parentWidget())
                    if (w->objectName() == QLatin1String("Dbank")) return true;
                return false;
            };
            if (!inPicker(QApplication::focusWidget()))
                faults << where + QStringLiteral(": the picker has not the keys");
            press(Qt::Key_Escape);
            if (windows().contains(QStringLiteral("Dbank")))
                faults << where + QStringLiteral(": Escape kept the picker");
            if (QApplication::focusWidget() != onChoice)
                faults << where + QStringLiteral(": the keys are not back on the choice");
            last = onChoice;
        }
        if (last) {
            last->setFocus();
            press(Qt::Key_Return);
        }
        closeAll();
        if (windows().contains(QStringLiteral("Dbank")))
            faults << at + QStringLiteral(": the bank picker stayed after its screen closed");
        closeAll();
    }
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
}

// Stock taking: the selection (group, or supplier and rack by the remark)
// and the place (warehouse or shop window) are chosen by keys alone; the
// arrows stay within each, Tab goes from the one to the other, one place is
// always shown chosen and the grid counts at that place.
TEST_F(ChoicesByKeys, StockTakingsSelectionAndPlaceAreTwoChoices) {
    QPointer<QWidget> screen = openScreen(QStringLiteral("Penyesuaian"));
    ASSERT_NE(screen, nullptr);
    settle();
    auto* byGroup = screen->findChild<QRadioButton*>(QStringLiteral("Option1"));
    auto* byRemark = screen->findChild<QRadioButton*>(QStringLiteral("Option2"));
    auto* gudang = screen->findChild<QRadioButton*>(QStringLiteral("Option3"));
    auto* etalase = screen->findChild<QRadioButton*>(QStringLiteral("Option4"));
    auto* grid = screen->findChild<QTableWidget*>(QStringLiteral("flexgrid"));
    ASSERT_TRUE(byGroup && byRemark && gudang && etalase && grid);
    const auto placeShown = [&] { return gudang->isChecked() != etalase->isChecked(); };
    // The count column of the shop window ("Stock Et") shows, the warehouse's ("Stock Gd") not.
    const auto countsAtShopWindow = [&] { return grid->columnWidth(10) > 0 && grid->columnWidth(7) == 0; };

    byGroup->setFocus();
    settle();
    press(Qt::Key_Down);
    EXPECT_TRUE(byRemark->isChecked());
    press(Qt::Key_Down);
    press(Qt::Key_Right);
    EXPECT_TRUE(byRemark->isChecked()) << "the arrows left the selection";
    EXPECT_TRUE(gudang->isChecked()) << "the arrows reached the place";
    EXPECT_EQ(QApplication::focusWidget(), byRemark);

    // Tab goes on to the place, which is one stop.
    for (int i = 0; i < 8 && QApplication::focusWidget() != gudang; ++i) press(Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), gudang) << "Tab does not reach the place";
    press(Qt::Key_Right);
    EXPECT_TRUE(etalase->isChecked());
    EXPECT_TRUE(byRemark->isChecked());
    EXPECT_TRUE(countsAtShopWindow());
    for (Qt::Key key : {Qt::Key_Up, Qt::Key_Up, Qt::Key_Left}) {
        press(key);
        EXPECT_TRUE(placeShown());
        EXPECT_TRUE(byRemark->isChecked()) << "the arrows left the place";
    }
    EXPECT_TRUE(gudang->isChecked());
    EXPECT_FALSE(countsAtShopWindow());
    press(Qt::Key_Down);
    EXPECT_TRUE(etalase->isChecked());
    EXPECT_TRUE(countsAtShopWindow());
    // Shift+Tab goes back to the selection, still as it was chosen.
    for (int i = 0; i < 8 && QApplication::focusWidget() != byRemark; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        settle();
    }
    EXPECT_EQ(QApplication::focusWidget(), byRemark);
    EXPECT_TRUE(etalase->isChecked());
}

}  // namespace
