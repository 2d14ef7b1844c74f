#pragma once
// Walking the line grids of the program by keys: every registered screen and
// each of its views as the main window opens it, the grid a clerk types into
// found on it, its lines picked and entered by Enter as a clerk does.
#include "platform/clock.h"
#include "platform/format.h"
#include "platform/messages.h"
#include "platform/ui/line_grid.h"
#include "sample_main_window.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <optional>

namespace bx::test {

class LineSweep : public SampleMainWindowTest {
protected:
    void SetUp() override { openMainWindow(QSize(1366, 768 - 60)); }
    void TearDown() override {
        closeEveryWindow(messages);
        closeMainWindow();
    }

    static int columnOf(LineGrid* grid, QWidget* w) {
        for (int c = 0; c < grid->columnCount(); ++c)
            if (w && grid->editor(c) == w) return c;
        return -1;
    }
    static int firstColumn(LineGrid* grid) {
        for (int c = 0; c < grid->columnCount(); ++c)
            if (grid->editor(c)) return c;
        return -1;
    }
    static QString heading(LineGrid* grid, int column) {
        return column >= 0 ? grid->horizontalHeaderItem(column)->text().trimmed() : QStringLiteral("-");
    }
    static void settle() {
        QApplication::processEvents();
        QApplication::processEvents();
    }
    // A key pressed where the keys are, as the clerk presses it.
    static void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        if (QWidget* f = QApplication::focusWidget()) QTest::keyClick(f, key, modifiers);
        settle();
    }
    static void enter() { press(Qt::Key_Return); }
    // The picker Enter on an empty code opened answered by Enter on what it
    // offers first; back on the screen when it has gone.
    // `down`: rows passed by the arrows before Enter.
    void pickFirst(QWidget* screen, int down = 0) {
        for (int pressed = 0; pressed < 4; ++pressed) {
            QWidget* f = QApplication::focusWidget();
            if (!f || screen->isAncestorOf(f)) return;
            for (int i = 0; i < down && pressed == 0; ++i) QTest::keyClick(f, Qt::Key_Down);
            enter();
        }
        closeOtherWindows(screen, messages);
    }
    // The line the editors stand on walked to its end by Enter, a quantity
    // given where the keys meet an empty or zero cell.
    void finishLine(QWidget* screen, LineGrid* grid) {
        const int line = grid->row();
        for (int pressed = 0; pressed < 10 && grid->row() == line; ++pressed) {
            auto* box = qobject_cast<QLineEdit*>(QApplication::focusWidget());
            if (!box || columnOf(grid, box) < 0) {
                closeOtherWindows(screen, messages);
                grid->focusEditor(firstColumn(grid));
                settle();
                box = qobject_cast<QLineEdit*>(QApplication::focusWidget());
                if (!box) return;
            }
            const QString text = box->text().trimmed();
            const std::optional<double> number = parseTyped(text);
            if (text.isEmpty() || (number && *number == 0)) {
                box->selectAll();
                QTest::keyClicks(box, QStringLiteral("1"));
            }
            enter();
        }
    }
    // The keys moved to line `line`'s first cell by the arrows.
    static void upTo(LineGrid* grid, int line) {
        grid->focusEditor(firstColumn(grid));
        settle();
        for (int pressed = 0; pressed < 10 && grid->row() != line; ++pressed) {
            QTest::keyClick(QApplication::focusWidget(), grid->row() > line ? Qt::Key_Up : Qt::Key_Down);
            settle();
        }
    }

    // A click where the clerk clicks: the keys go to the widget first, as
    // the window system moves them, then it sees the press.
    static void click(QWidget* w, QPoint at = QPoint()) {
        if (!w) return;
        QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, at.isNull() ? w->rect().center() : at);
        settle();
    }
    // A click on line `line`'s cell in `column` (the editors go to that line).
    static void clickCell(LineGrid* grid, int line, int column) {
        click(grid->viewport(), grid->visualRect(grid->model()->index(line - 1, column)).center());
    }
    // Line `line` reopened by a click on its cell in `column`; the keys
    // where the click left them, then on that column's editor by a click.
    static void clickInto(LineGrid* grid, int line, int column) {
        if (grid->row() != line) clickCell(grid, line, column);
        if (grid->row() == line && grid->editor(column)) click(grid->editor(column));
    }
    // The screen's save button: the one its access key S presses.
    static QAbstractButton* saveButton(QWidget* screen) {
        for (const auto& [button, key] : accessKeyActions(screen))
            if (key == Qt::Key_S) return button;
        return nullptr;
    }
    // A box of the screen above or below the grid a click takes the keys
    // to: shown, open to typing, no editor of a grid; a date or a choice
    // when the screen has no such box.
    static QWidget* otherBox(QWidget* screen) {
        QWidget* choice = nullptr;
        for (QWidget* w : screen->findChildren<QWidget*>()) {
            auto* box = qobject_cast<QLineEdit*>(w);
            const bool spin = qobject_cast<QAbstractSpinBox*>(w) || qobject_cast<QComboBox*>(w);
            if ((!box && !spin) || !w->isVisible() || !w->isEnabled() || !(w->focusPolicy() & Qt::ClickFocus)) continue;
            if (box && box->isReadOnly()) continue;
            bool inside = false;
            for (QWidget* p = w->parentWidget(); p && p != screen; p = p->parentWidget())
                if (qobject_cast<QAbstractItemView*>(p) || qobject_cast<QAbstractSpinBox*>(p) ||
                    qobject_cast<QComboBox*>(p))
                    inside = true;
            if (inside) continue;
            if (box) return box;
            if (!choice) choice = w;
        }
        return choice;
    }

    // The grid of `screen` a clerk types lines into: shown, its first
    // editor open to typing, no line on it yet.
    static LineGrid* typedGrid(QWidget* screen) {
        LineGrid* grid = nullptr;
        for (LineGrid* g : screen->findChildren<LineGrid*>()) {
            const int first = firstColumn(g);
            if (g->isVisibleTo(screen) && first >= 0 && g->editor(first)->isVisibleTo(screen) &&
                g->editor(first)->isEnabled() && !g->editor(first)->isReadOnly() && g->lastLine() == 0)
                grid = g;
        }
        return grid;
    }

    // A screen whose lines follow a choice above them: the choice made
    // first, by its button and the picker it opens. False: it could not be.
    bool readyForLines(const QString& name, QWidget* screen) {
        if (name != QLatin1String("Produksi")) return true;
        auto* choose = screen->findChild<QPushButton*>(QStringLiteral("Command1"));
        if (!choose) return false;
        choose->setFocus(Qt::TabFocusReason);
        QTest::keyClick(choose, Qt::Key_Space);
        settle();
        pickFirst(screen);
        return true;
    }

    // Line 1 picked (Enter on the empty code) and walked to its end by
    // Enter, or typed where the first cell is no code; the code it holds.
    QString enterFirstLine(QWidget* screen, LineGrid* grid) {
        const int codeColumn = firstColumn(grid);
        QLineEdit* code = grid->editor(codeColumn);
        code->setFocus(Qt::OtherFocusReason);
        settle();
        enter();
        pickFirst(screen, 1);
        QString codeText = grid->cell(1, codeColumn).trimmed();
        if (codeText.isEmpty()) codeText = code->text().trimmed();
        if (codeText.isEmpty()) {
            grid->focusEditor(codeColumn);
            QTest::keyClicks(code, QStringLiteral("Uji"));
            codeText = QStringLiteral("Uji");
            enter();
        }
        finishLine(screen, grid);
        return codeText;
    }

    clock::FixedClock fixed{QDate(2026, 3, 16)};
};

}  // namespace bx::test
