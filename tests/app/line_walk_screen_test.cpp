// Every line grid of the program, on every registered screen and each of its
// views as the main window opens them, walked by keys alone: a line walks
// the same whichever way it came. Enter from the first cell of a line picked
// from the picker, or typed and entered, or standing there already (a line a
// screen wrote: taken from an order, a template or a stored document, whose
// code the screen wrote, as it writes a picked one) goes where Enter goes on
// a line just typed, and digits typed next are the line's, in that cell,
// as the save reads it: never in a name.
#include "line_sweep.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

using namespace bx;
using namespace bx::test;

namespace {

using LineWalk = LineSweep;

TEST_F(LineWalk, EnterFromTheCodeGoesWhereItGoesOnAFreshLineWhicheverWayTheLineCame) {
    QStringList faults;
    int grids = 0;
    eachScreenView(messages, [&](const QString& name, int view, QWidget* screen) {
        settle();
        LineGrid* grid = typedGrid(screen);
        if (!grid) return;
        const QString where = QStringLiteral("%1 view %2").arg(name).arg(view);
        if (!readyForLines(name, screen)) return;
        ++grids;
        const int codeColumn = firstColumn(grid);
        QLineEdit* code = grid->editor(codeColumn);
        const QString codeText = enterFirstLine(screen, grid);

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

        // Each line reopened by the arrows, or by a click on its code
        // cell: Enter from its code, "7" typed.
        for (const bool byClick : {false, true})
            for (int line : {1, 2}) {
                if (byClick) {
                    if (grid->row() == line) upTo(grid, line == 1 ? 2 : 1);
                    clickCell(grid, line, codeColumn);
                } else {
                    upTo(grid, line);
                }
                enter();
                const int at = columnOf(grid, QApplication::focusWidget());
                if (at != fresh || grid->row() != line) {
                    faults << QStringLiteral("%1 line %2%5: Enter from the code went to %3, on a fresh line to %4")
                                  .arg(where)
                                  .arg(line)
                                  .arg(at >= 0 ? grid->horizontalHeaderItem(at)->text() : QStringLiteral("-"),
                                       grid->horizontalHeaderItem(fresh)->text())
                                  .arg(byClick ? QStringLiteral(" (clicked)") : QString());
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
