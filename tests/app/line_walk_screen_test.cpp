// Every line grid of the program, on every registered screen and each of its
// views as the main window opens them, walked by keys alone: a line walks
// the same whichever way it came. Enter from the first cell of a line picked
// from the picker, or typed and entered, or standing there already (a line a
// screen wrote: taken from an order, a template or a stored document, whose
// code the screen wrote, as it writes a picked one) goes where Enter goes on
// a line just typed, and digits typed next are the line's, in that cell,
// as the save reads it: never in a name.
#include "platform/clock.h"
#include "platform/format.h"
#include "platform/messages.h"
#include "platform/ui/line_grid.h"
#include "sample_main_window.h"

#include <QApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <optional>

using namespace bx;
using namespace bx::test;

namespace {

class LineWalk : public SampleMainWindowTest {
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
    static void settle() {
        QApplication::processEvents();
        QApplication::processEvents();
    }
    // Enter where the keys are, as the clerk presses it.
    static void enter() {
        if (QWidget* f = QApplication::focusWidget()) QTest::keyClick(f, Qt::Key_Return);
        settle();
    }
    // The picker Enter on an empty code opened answered by Enter on what it
    // offers first; back on the screen when it has gone.
    // `down`: rows passed by the arrows before Enter.
    void pickFirst(QWidget* screen, int down = 0) {
        for (int press = 0; press < 4; ++press) {
            QWidget* f = QApplication::focusWidget();
            if (!f || screen->isAncestorOf(f)) return;
            for (int i = 0; i < down && press == 0; ++i) QTest::keyClick(f, Qt::Key_Down);
            enter();
        }
        closeOtherWindows(screen, messages);
    }
    // The line the editors stand on walked to its end by Enter, a quantity
    // given where the keys meet an empty or zero cell.
    void finishLine(QWidget* screen, LineGrid* grid) {
        const int line = grid->row();
        for (int press = 0; press < 10 && grid->row() == line; ++press) {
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
        for (int press = 0; press < 10 && grid->row() != line; ++press) {
            QTest::keyClick(QApplication::focusWidget(), grid->row() > line ? Qt::Key_Up : Qt::Key_Down);
            settle();
        }
    }

    clock::FixedClock fixed{QDate(2026, 3, 16)};
};

TEST_F(LineWalk, EnterFromTheCodeGoesWhereItGoesOnAFreshLineWhicheverWayTheLineCame) {
    QStringList faults;
    int grids = 0;
    eachScreenView(messages, [&](const QString& name, int view, QWidget* screen) {
        settle();
        LineGrid* grid = nullptr;
        for (LineGrid* g : screen->findChildren<LineGrid*>()) {
            const int first = firstColumn(g);
            if (g->isVisibleTo(screen) && first >= 0 && g->editor(first)->isVisibleTo(screen) &&
                g->editor(first)->isEnabled() && !g->editor(first)->isReadOnly() && g->lastLine() == 0)
                grid = g;
        }
        if (!grid) return;
        const QString where = QStringLiteral("%1 view %2").arg(name).arg(view);
        // A screen whose lines follow a choice above them: the choice
        // made first, by its button and the picker it opens.
        if (name == QLatin1String("Produksi")) {
            auto* choose = screen->findChild<QPushButton*>(QStringLiteral("Command1"));
            if (!choose) return;
            choose->setFocus(Qt::TabFocusReason);
            QTest::keyClick(choose, Qt::Key_Space);
            settle();
            pickFirst(screen);
        }
        ++grids;
        const int codeColumn = firstColumn(grid);
        QLineEdit* code = grid->editor(codeColumn);

        // Line 1 picked (Enter on the empty code), or typed where the
        // first cell is no code.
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

        // Line 2 typed: where Enter from its code goes is the walk.
        grid->focusEditor(codeColumn);
        settle();
        if (grid->row() != 2) {
            faults << where + QStringLiteral(": line 1 was not entered (%1)").arg(messages.lastText());
            return;
        }
        QTest::keyClicks(code, codeText);
        enter();
        const int fresh = columnOf(grid, QApplication::focusWidget());
        if (fresh < 0 || grid->row() != 2) {
            faults << where + QStringLiteral(": Enter from a typed code left the line");
            return;
        }
        finishLine(screen, grid);

        // Each line reopened by the arrows: Enter from its code, "7" typed.
        for (int line : {1, 2}) {
            upTo(grid, line);
            enter();
            const int at = columnOf(grid, QApplication::focusWidget());
            if (at != fresh || grid->row() != line) {
                faults << QStringLiteral("%1 line %2: Enter from the code went to %3, on a fresh line to %4")
                              .arg(where)
                              .arg(line)
                              .arg(at >= 0 ? grid->horizontalHeaderItem(at)->text() : QStringLiteral("-"),
                                   grid->horizontalHeaderItem(fresh)->text());
                continue;
            }
            QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("7"));
            if (!grid->commitPending()) {
                faults << QStringLiteral("%1 line %2: the line was refused").arg(where).arg(line);
                continue;
            }
            if (parseTypedOr(grid->cell(line, fresh), -1) != 7)
                faults << QStringLiteral("%1 line %2: \"7\" typed reads \"%3\"")
                              .arg(where)
                              .arg(line)
                              .arg(grid->cell(line, fresh));
            for (int c = 0; c < grid->columnCount(); ++c)
                if (c != fresh && grid->cell(line, c) == QLatin1String("7"))
                    faults << QStringLiteral("%1 line %2: \"7\" landed in %3")
                                  .arg(where)
                                  .arg(line)
                                  .arg(grid->horizontalHeaderItem(c)->text());
            if (grid->cell(line, codeColumn).trimmed() != codeText)
                faults << QStringLiteral("%1 line %2: the code reads \"%3\"")
                              .arg(where)
                              .arg(line)
                              .arg(grid->cell(line, codeColumn));
        }
    });
    // Journal, cash and bank, sale and its frames, purchase and its frames,
    // transfer, assembling, costing, estimates, manual receivables and payables, jobs.
    EXPECT_GE(grids, 12);
    EXPECT_TRUE(faults.isEmpty()) << grids << " grids\n" << faults.join(QLatin1Char('\n')).toStdString();
}

}  // namespace
