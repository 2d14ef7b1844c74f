// Every registered screen, in every view, as the main window opens it: a
// value typed into each date box, number box and line grid editor and, with
// the keys still in it, each action of the screen started by its access key.
// What the action reads is what the box shows (the typing finished as Tab
// finishes it), or the action does not run and the box says why. A number
// left by Enter or by a click on another box leaves the screen as Tab leaves
// it: the box and every box the screen fills from it (the totals).
//
// The actions are watched where their access key reaches them and kept from
// running: what they would read is what the screen holds at that moment, and
// nothing is saved, printed or opened on the way.
#include "platform/clock.h"
#include "platform/format.h"
#include "platform/messages.h"
#include "platform/ui/date_box.h"
#include "platform/ui/line_grid.h"
#include "platform/ui/number_box.h"
#include "sample_main_window.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeySequence>
#include <QLineEdit>
#include <QPointer>
#include <QRadioButton>
#include <QSet>
#include <QTest>
#include <functional>
#include <iostream>
#include <optional>

using namespace bx;
using namespace bx::test;

namespace {

class TypedThenActed : public SampleMainWindowTest {
protected:
    void SetUp() override { openMainWindow(QSize(1366, 708)); }
    void TearDown() override {
        closeEveryWindow(messages);
        closeMainWindow();
    }

    // Each action started from `box` after `type` typed into it; `check`
    // tells what is wrong when an action was reached (empty: right), `refused`
    // the message expected instead of any action (empty: none).
    void actFrom(const QString& where, QPointer<QWidget> screen, QWidget* box, const std::function<void()>& type,
                 const std::function<QString()>& check, const QString& refused, QStringList& faults) {
        for (const auto& [button, key] : accessKeyActions(screen)) {
            if (!screen || !button->isVisible() || !button->isEnabled()) continue;
            QApplication::setActiveWindow(screen->window());
            type();
            if (!button->isVisible() || !button->isEnabled()) continue;  // the typing itself put it out of use
            if (QApplication::focusWidget() != box) {
                faults << where + QStringLiteral(": the keys are not in the box");
                return;
            }
            messages.clear();
            ActionWatch watch;
            bool reached = false;
            QString wrong;
            watch.reached = [&] {
                reached = true;
                wrong = check();
            };
            QPointer<QAbstractButton> watched(button);
            watched->installEventFilter(&watch);
            QTest::keyClick(box, Qt::Key(key), Qt::AltModifier);
            if (watched) watched->removeEventFilter(&watch);
            if (!screen || !watched) {
                faults << where + QStringLiteral(": the screen closed");
                return;
            }
            const QString action = where + QStringLiteral(", then \"") + button->text() + QStringLiteral("\": ");
            if (QWidget* popup = QApplication::activePopupWidget(); popup && !reached) {
                // The key is another control's too (the main window's menu):
                // no action of the screen was started, nothing was read.
                elsewhere << action + popup->metaObject()->className();
                popup->close();
                QApplication::processEvents();
                continue;
            }
            if (refused.isEmpty()) {
                if (!reached) {
                    const QWidget* focus = QApplication::focusWidget();
                    faults << action + QStringLiteral("did not run (said \"%1\", the keys in %2)")
                                           .arg(messages.lastText(), focus ? focus->objectName() : QStringLiteral("-"));
                }
                if (!wrong.isEmpty()) faults << action + wrong;
            } else {
                if (reached) faults << action + QStringLiteral("ran over the refused typing");
                if (messages.lastText() != refused)
                    faults << action + QStringLiteral("said \"%1\", not \"%2\"").arg(messages.lastText(), refused);
            }
            closeOtherWindows(screen, messages);
        }
    }

    void sweepDate(const QString& at, QPointer<QWidget> screen, DateBox* box, QStringList& faults) {
        const QString where = at + QLatin1Char(' ') + box->objectName();
        const QDate shown = box->date();
        const int day = shown.day() == 3 ? 4 : 3;
        const QDate expected(shown.year(), shown.month(), day);
        const auto typeIn = [&](const QString& text) {
            return [box, shown, text] {
                box->setDate(shown);
                box->setFocus(Qt::TabFocusReason);
                QTest::keyClicks(box, text);
            };
        };
        // "3" over the date shown: the action reads the 3rd, as the box shows it.
        actFrom(
            where + QStringLiteral(" \"%1\"").arg(day), screen, box, typeIn(QString::number(day)),
            [box, expected] {
                const QString text = bx::test::childOf<QLineEdit>(box, QString())->text();
                if (box->date() == expected && text == showDate(expected)) return QString();
                return QStringLiteral("read %1 while the box showed %2").arg(showDate(box->date()), text);
            },
            {}, faults);
        // A date that does not exist: refused by the box, the action not run.
        actFrom(
            where + QStringLiteral(" \"31/04\""), screen, box, typeIn(QStringLiteral("31/04")),
            [] { return QString(); }, QStringLiteral("Tanggal 31/04/%1 tidak ada !").arg(shown.year()), faults);
        if (screen) box->setDate(shown);
    }

    // What Tab leaves in `box` after `type`: the reference an action
    // started from the box must meet. Null when Tab refused it.
    std::optional<QString> afterTab(QPointer<QWidget> screen, QWidget* box, const std::function<void()>& type,
                                    const std::function<QString()>& shown) {
        return afterLeaving(screen, type, shown, [box] { QTest::keyClick(box, Qt::Key_Tab); });
    }
    // What `leave` (a key, a click elsewhere) leaves after `type`; null when
    // it was refused.
    std::optional<QString> afterLeaving(QPointer<QWidget> screen, const std::function<void()>& type,
                                        const std::function<QString()>& shown, const std::function<void()>& leave) {
        QApplication::setActiveWindow(screen->window());
        type();
        QWidget* box = QApplication::focusWidget();
        messages.clear();
        leave();
        if (!screen) return std::nullopt;
        // A box that keeps the keys (a count's box walking down its grid on
        // Enter) was not left.
        if (QApplication::focusWidget() == box && box) {
            closeOtherWindows(screen, messages);
            return std::nullopt;
        }
        const QString left = shown();
        const bool refused = !messages.messages().empty();
        closeOtherWindows(screen, messages);
        if (refused) return std::nullopt;
        return left;
    }
    // Another box of the screen a click can move the keys to: the first
    // shown, enabled one that takes typing and is no number box.
    static QLineEdit* clickTarget(QWidget* screen, QWidget* box) {
        for (QLineEdit* other : screen->findChildren<QLineEdit*>())
            if (other != box && other->isVisible() && other->isEnabled() && !other->isReadOnly() &&
                !other->property("bxNumberKind").isValid() && other->focusPolicy() != Qt::NoFocus &&
                !qobject_cast<LineGrid*>(other->parentWidget() ? other->parentWidget()->parentWidget() : nullptr))
                return other;
        return nullptr;
    }

    void sweepNumber(const QString& at, QPointer<QWidget> screen, QLineEdit* box, QStringList& faults) {
        const QString where = at + QLatin1Char(' ') + box->objectName();
        const QString before = box->text();
        const auto typeIn = [box, before](const QString& text) {
            return [box, before, text] {
                box->setText(before);
                box->setFocus(Qt::TabFocusReason);
                box->selectAll();
                QTest::keyClicks(box, text);
            };
        };
        // "1500": judged and applied as Tab does it (an amount shown
        // formatted, or put right by the screen, and what follows from it:
        // the totals and every other box the screen fills) before the action
        // reads it.
        const auto shown = [box, screen] {
            QStringList filled{box->text()};
            if (screen)
                for (const QLineEdit* other : screen->findChildren<QLineEdit*>())
                    if (other != box && other->isReadOnly() && other->isVisible())
                        filled << other->objectName() + QLatin1Char('=') + other->text();
            return filled.join(QLatin1Char('|'));
        };
        const std::optional<QString> tab = afterTab(screen, box, typeIn(QStringLiteral("1500")), shown);
        if (!screen) return;
        // Left by Enter and by a click on another box, the screen shows what
        // Tab leaves: the box finishes its typing however the keys leave it.
        if (tab) {
            const std::pair<const char*, std::function<void()>> leaves[] = {
                {"Enter", [box] { QTest::keyClick(box, Qt::Key_Return); }},
                {"a click elsewhere", [screen, box] {
                     if (QLineEdit* other = screen ? clickTarget(screen, box) : nullptr)
                         QTest::mouseClick(other, Qt::LeftButton);
                     else
                         QTest::keyClick(box, Qt::Key_Tab);
                 }}};
            for (const auto& [how, leave] : leaves) {
                const std::optional<QString> left = afterLeaving(screen, typeIn(QStringLiteral("1500")), shown, leave);
                if (!screen) return;
                if (left && *left != *tab)
                    faults << where + QStringLiteral(
                                          " \"1500\" left by %1: the screen shows \"%2\" where Tab leaves \"%3\"")
                                          .arg(QString::fromLatin1(how), *left, *tab);
            }
        }
        if (tab)
            actFrom(
                where + QStringLiteral(" \"1500\""), screen, box, typeIn(QStringLiteral("1500")),
                [shown, tab] {
                    if (shown() == *tab) return QString();
                    return QStringLiteral("the screen shows \"%1\" where Tab leaves \"%2\"").arg(shown(), *tab);
                },
                {}, faults);
        // A text that reads two ways is refused, quoting it.
        actFrom(
            where + QStringLiteral(" \"1.500\""), screen, box, typeIn(QStringLiteral("1.500")),
            [] { return QString(); }, numberBoxRefusal(box, QStringLiteral("1.500")), faults);
        if (screen) {
            QApplication::processEvents();
            box->setText(before);
        }
    }

    // The first editor of each shown line grid: the cell typed is entered
    // as leaving it by Tab enters it before the action reads the lines.
    void sweepGrid(const QString& at, QPointer<QWidget> screen, LineGrid* grid, QStringList& faults) {
        for (int column = 0; column < grid->columnCount(); ++column) {
            QLineEdit* editor = grid->editor(column);
            if (!editor || !editor->isVisible() || !editor->isEnabled() || editor->isReadOnly()) continue;
            const bool number = editor->property("bxNumberKind").isValid();
            const QString text = number ? QStringLiteral("1500") : QStringLiteral("ZZ9");
            const QString where = at + QLatin1Char(' ') + grid->objectName() + QLatin1Char(' ') + editor->objectName();
            const int line = grid->row();
            const QString before = grid->cell(line, column);
            const auto type = [grid, editor, text, line, column, before] {
                grid->setCell(line, column, before);
                grid->setRow(line);
                editor->setFocus(Qt::TabFocusReason);
                editor->selectAll();
                QTest::keyClicks(editor, text);
            };
            const auto state = [grid, column, line] {
                return QStringLiteral("%1|%2").arg(grid->edited(column)).arg(grid->cell(line, column));
            };
            const std::optional<QString> tab = afterTab(screen, editor, type, state);
            if (!screen || !tab) return;
            actFrom(
                where + QStringLiteral(" \"") + text + QLatin1Char('"'), screen, editor, type,
                [state, tab] {
                    if (state() == *tab) return QString();
                    return QStringLiteral("the cell stands \"%1\" where Tab leaves \"%2\"").arg(state(), *tab);
                },
                {}, faults);
            return;
        }
    }

    QStringList elsewhere;  // access keys another control answered
    clock::FixedClock fixed{QDate(2026, 3, 16)};
    MessageRecorder messages;
};

TEST_F(TypedThenActed, EveryActionReadsWhatTheBoxHoldingTheKeysShows) {
    QStringList faults;
    int dates = 0, numbers = 0, grids = 0;
    for (const QString& name : registeredScreens()) {
        QSet<QString> done;  // the boxes of this screen swept, in any view
        for (int view = 0;; ++view) {
            QPointer<QWidget> screen = openScreen(name);
            QApplication::processEvents();
            if (!screen) break;
            closeOtherWindows(screen, messages);
            if (!showView(screen, view, messages)) {
                closeEveryWindow(messages);
                break;
            }
            QComboBox* views = viewChooser(screen);
            const QString at = views ? QStringLiteral("%1 (%2)").arg(name, views->currentText()) : name;
            const auto fresh = [&](QWidget* w) {
                if (!w->isVisible() || !w->isEnabled() || done.contains(w->objectName())) return false;
                done.insert(w->objectName());
                return true;
            };
            for (DateBox* box : screen->findChildren<DateBox*>()) {
                if (!screen) break;
                if (box->isReadOnly() || !fresh(box)) continue;
                ++dates;
                sweepDate(at, screen, box, faults);
            }
            for (QLineEdit* box : screen ? screen->findChildren<QLineEdit*>() : QList<QLineEdit*>()) {
                if (!screen) break;
                if (!box->property("bxNumberKind").isValid() || box->isReadOnly() ||
                    qobject_cast<LineGrid*>(box->parentWidget() ? box->parentWidget()->parentWidget() : nullptr) ||
                    !fresh(box))
                    continue;
                ++numbers;
                sweepNumber(at, screen, box, faults);
            }
            for (LineGrid* grid : screen ? screen->findChildren<LineGrid*>() : QList<LineGrid*>()) {
                if (!screen) break;
                if (!fresh(grid)) continue;
                ++grids;
                sweepGrid(at, screen, grid, faults);
            }
            if (!screen) faults << at + QStringLiteral(" closed while it was typed into");
            closeEveryWindow(messages);
            if (!views) break;
        }
    }
    std::cout << dates << " date boxes, " << numbers << " number boxes, " << grids << " line grids\n";
    if (!elsewhere.isEmpty())
        std::cout << "Keys answered elsewhere:\n" << elsewhere.join(QLatin1Char('\n')).toStdString() << "\n";
    EXPECT_GE(dates, 90);
    EXPECT_GE(numbers, 50);
    EXPECT_GE(grids, 12);
    EXPECT_TRUE(faults.isEmpty()) << faults.size() << " faults:\n" << faults.join(QLatin1Char('\n')).toStdString();
}

}  // namespace
