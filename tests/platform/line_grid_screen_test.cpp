// The shared line grid: its cursor and Enter flow, following the current
// line, hiding the editors on a scroll by the user, whole amounts and
// widening columns, removal with line keys, and the Tab chain.
#include "platform/ui/line_grid.h"

#include "platform/messages.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <memory>

using namespace bx;

namespace {

enum { ColNo, ColCode, ColName, ColDebit, ColCredit };

// A screen with a box before the grid and a button after it.
struct GridScreen {
    std::unique_ptr<QWidget> window = std::make_unique<QWidget>();
    QLineEdit* before = nullptr;
    LineGrid* grid = nullptr;
    QPushButton* remove = nullptr;
    QPushButton* after = nullptr;
    int changes = 0;
    std::vector<int> picks;

    GridScreen() {
        auto* layout = new QVBoxLayout(window.get());
        before = new QLineEdit(window.get());
        before->setObjectName(QStringLiteral("before"));
        layout->addWidget(before);
        using Col = LineGrid::Column;
        grid = new LineGrid(
            QStringLiteral("grid"),
            {Col::shown(QStringLiteral("No."), 33), Col::picker(QStringLiteral("Kode"), QStringLiteral("code"), 80),
             Col::shown(QStringLiteral("Nama"), 200, 2),
             Col::amount(QStringLiteral("Debet"), QStringLiteral("debit"), 60, 1),
             Col::amount(QStringLiteral("Kredit"), QStringLiteral("credit"), 60, 1)},
            window.get());
        layout->addWidget(grid, 1);
        remove = grid->addRemoveButton(QStringLiteral("remove"), QStringLiteral("X"), ColNo);
        after = new QPushButton(QStringLiteral("Simpan"), window.get());
        layout->addWidget(after);
        grid->chainTabOrder(before, after);
        grid->setLinesChanged([this] { ++changes; });
        grid->setPickHandler([this](int line) { picks.push_back(line); });
        window->show();
        QApplication::setActiveWindow(window.get());
    }
    QLineEdit* editor(int column) const { return grid->editor(column); }
    void type(int column, const QString& text) {
        QLineEdit* e = editor(column);
        e->selectAll();
        QTest::keyClicks(e, text);
        QTest::keyClick(e, Qt::Key_Return);
    }
    // One line through the default flow: Enter on each editor, the last commits.
    void enterLine(const QString& code, const QString& debit, const QString& credit) {
        type(ColCode, code);
        type(ColDebit, debit);
        type(ColCredit, credit);
    }
    // The current line's row lies wholly inside the viewport, editors on it.
    bool currentLineInView() const {
        const QRect row = grid->visualRect(grid->model()->index(grid->row() - 1, ColCode));
        return row.top() >= 0 && row.bottom() < grid->viewport()->height() && editor(ColCode)->geometry() == row &&
               editor(ColCode)->isVisible();
    }
};

}  // namespace

TEST(LineGrid, EnterWalksTheEditorsAndCommitsTheLineWithWholeAmounts) {
    GridScreen s;
    EXPECT_EQ(s.grid->row(), 1);
    EXPECT_EQ(s.grid->count(), 0);
    EXPECT_FALSE(s.remove->isEnabled());

    s.type(ColCode, QStringLiteral("A-1"));
    EXPECT_EQ(QApplication::focusWidget(), s.editor(ColDebit));
    EXPECT_EQ(s.grid->cell(1, ColCode), QStringLiteral("A-1"));  // typing writes the cell at once
    s.type(ColDebit, QStringLiteral("1250000000"));
    EXPECT_EQ(QApplication::focusWidget(), s.editor(ColCredit));
    EXPECT_EQ(s.changes, 0);
    s.type(ColCredit, QString());
    EXPECT_EQ(s.grid->cell(1, ColDebit), QStringLiteral("1,250,000,000.00"));
    EXPECT_EQ(s.grid->cell(1, ColCredit), QStringLiteral("0"));
    EXPECT_EQ(s.grid->count(), 1);
    EXPECT_EQ(s.grid->row(), 2);
    EXPECT_EQ(s.changes, 1);
    EXPECT_EQ(QApplication::focusWidget(), s.editor(ColCode));
    EXPECT_EQ(s.editor(ColCode)->text(), QString());  // the line after the last is empty

    // Letters never reach an amount box, nor does what was typed with one:
    // the second 9 starts the box anew.
    QTest::keyClicks(s.editor(ColDebit), QStringLiteral("9x9"));
    EXPECT_EQ(s.editor(ColDebit)->text(), QStringLiteral("9"));

    // Enter in the empty code asks the screen's picker for that line.
    s.editor(ColCode)->clear();
    QTest::keyClick(s.editor(ColCode), Qt::Key_Return);
    EXPECT_EQ(s.picks, std::vector<int>{2});
    EXPECT_EQ(s.grid->count(), 1);

    // No fixed limit of lines.
    for (int i = 2; i <= 250; ++i) s.enterLine(QStringLiteral("A-%1").arg(i), QStringLiteral("1"), QStringLiteral("0"));
    EXPECT_EQ(s.grid->count(), 250);
    EXPECT_EQ(s.grid->cell(250, ColCode), QStringLiteral("A-250"));
    EXPECT_GT(s.grid->rowCount(), 250);
}

TEST(LineGrid, TheScreensHandBackDecidesWhereEnterGoes) {
    GridScreen s;
    std::vector<int> asked;
    s.grid->setEnterHandler([&](int column) {
        asked.push_back(column);
        if (column == ColCode) return LineGrid::Next::Stay;  // e.g. "not found"
        return LineGrid::Next::NextLine;                     // an amount commits at once
    });
    ASSERT_TRUE(QTest::qWaitForWindowActive(s.window.get()));
    s.editor(ColCode)->setFocus();
    s.type(ColCode, QStringLiteral("zz"));
    EXPECT_EQ(QApplication::focusWidget(), s.editor(ColCode));
    EXPECT_EQ(s.grid->count(), 0);
    s.editor(ColDebit)->setFocus();
    s.type(ColDebit, QStringLiteral("-500"));
    EXPECT_EQ(asked, (std::vector<int>{ColCode, ColDebit}));
    EXPECT_EQ(s.grid->count(), 1);
    EXPECT_EQ(s.grid->cell(1, ColDebit), QStringLiteral("-500.00"));
    EXPECT_EQ(s.grid->cell(1, ColCredit), QStringLiteral("0"));
}

TEST(LineGrid, TheGridFollowsTheCurrentLineFromTheTopLinePlusSeven) {
    GridScreen s;
    s.window->resize(700, 100);  // the grid keeps room for five lines at the least
    QApplication::processEvents();
    EXPECT_GE(s.grid->viewport()->height(), LineGrid::kLeastRows * s.grid->rowHeight(0));
    s.window->resize(700, 400);  // and here shows eight
    QApplication::processEvents();
    ASSERT_GE(s.grid->viewport()->height(), 8 * s.grid->rowHeight(0));
    // Committing line k moves the editors to line k + 1; the grid scrolls one
    // line once the line left is the top line + 7: top = max(1, k - 6).
    for (int k = 1; k <= 12; ++k) {
        s.enterLine(QStringLiteral("K%1").arg(k), QStringLiteral("%1000000000").arg(k), QStringLiteral("0"));
        SCOPED_TRACE(k);
        EXPECT_EQ(s.grid->row(), k + 1);
        EXPECT_EQ(s.grid->topLine(), std::max(1, k - 6));
        EXPECT_TRUE(s.currentLineInView());
    }
    // The programme's own scrolling never hid the editors, nor does a window
    // grown much taller (the scroll range shrinks under the top line).
    EXPECT_TRUE(s.grid->editorsShown());
    s.window->resize(700, 1400);
    QApplication::processEvents();
    EXPECT_TRUE(s.grid->editorsShown());
    EXPECT_TRUE(s.currentLineInView());

    // In a taller window the rule is the same.
    GridScreen tall;
    tall.window->resize(700, 900);
    QApplication::processEvents();
    for (int k = 1; k <= 9; ++k) tall.enterLine(QStringLiteral("K"), QStringLiteral("1"), QStringLiteral("0"));
    EXPECT_EQ(tall.grid->topLine(), 3);
    EXPECT_TRUE(tall.currentLineInView());

    // A grid squeezed below eight lines still keeps the current line in view.
    GridScreen low;
    low.grid->setMinimumHeight(0);
    low.grid->setFixedHeight(4 * low.grid->rowHeight(0) + low.grid->horizontalHeader()->height());
    QApplication::processEvents();
    ASSERT_LT(low.grid->viewport()->height(), 6 * low.grid->rowHeight(0));
    for (int k = 1; k <= 10; ++k) {
        low.enterLine(QStringLiteral("K"), QStringLiteral("1"), QStringLiteral("0"));
        SCOPED_TRACE(k);
        EXPECT_TRUE(low.currentLineInView());
    }
}

TEST(LineGrid, AScrollByTheUserHidesTheEditorsButNotTheRemoveButtonUntilAClick) {
    GridScreen s;
    for (int k = 1; k <= 12; ++k) s.enterLine(QStringLiteral("K%1").arg(k), QStringLiteral("1"), QStringLiteral("0"));
    s.grid->setRow(10);  // a filled line: "X" enabled
    ASSERT_TRUE(s.remove->isEnabled());
    const int top = s.grid->topLine();
    const QPoint removeAt = s.remove->pos();

    // The wheel, one notch up.
    const QPointF at(s.grid->viewport()->rect().center());
    QWheelEvent wheel(at, s.grid->viewport()->mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(s.grid->viewport(), &wheel);
    ASSERT_LT(s.grid->topLine(), top);
    EXPECT_FALSE(s.grid->editorsShown());
    for (int c : {ColCode, ColDebit, ColCredit}) EXPECT_TRUE(s.editor(c)->isHidden()) << c;
    EXPECT_FALSE(s.remove->isHidden());
    // "X" moved with its line.
    EXPECT_EQ(s.remove->pos().y() - removeAt.y(), (top - s.grid->topLine()) * s.grid->rowHeight(0));
    EXPECT_EQ(s.grid->row(), 10);

    // Enter cannot commit through hidden editors; a click shows them again.
    s.grid->cellClicked(3, ColName);
    EXPECT_TRUE(s.grid->editorsShown());
    EXPECT_EQ(s.grid->row(), 4);
    EXPECT_FALSE(s.editor(ColCode)->isHidden());
    EXPECT_EQ(s.editor(ColCode)->text(), QStringLiteral("K4"));

    // The scroll bar worked by the user hides them too.
    s.grid->verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_FALSE(s.grid->editorsShown());
    // A click below the lines goes to the line after the last one.
    s.grid->cellClicked(40, ColCode);
    EXPECT_EQ(s.grid->row(), 13);
    EXPECT_FALSE(s.remove->isEnabled());
    EXPECT_TRUE(s.currentLineInView());
}

TEST(LineGrid, AmountColumnsShowTheWidestAmountAndGrowWithTheWindow) {
    GridScreen s;
    const QFontMetrics fm(s.grid->font());
    const int widest = fm.horizontalAdvance(QStringLiteral("-999,999,999,999.99"));
    s.window->resize(s.window->minimumSizeHint());
    QApplication::processEvents();
    for (int c : {ColDebit, ColCredit}) {
        EXPECT_GE(s.grid->columnWidth(c), widest + 12) << c;
        // The editor over the column shows it too.
        s.editor(c)->setText(QStringLiteral("-999,999,999,999.99"));
        const QRect text = s.editor(c)->contentsRect();
        EXPECT_GE(text.width() - 6, widest) << c;
    }
    // Nothing scrolls sideways at the smallest size.
    EXPECT_FALSE(s.grid->horizontalScrollBar()->isVisible());

    const int no = s.grid->columnWidth(ColNo);
    const int code = s.grid->columnWidth(ColCode);
    const int name = s.grid->columnWidth(ColName);
    const int debit = s.grid->columnWidth(ColDebit);
    const int credit = s.grid->columnWidth(ColCredit);
    s.window->resize(s.window->width() + 400, s.window->height());
    QApplication::processEvents();
    // 400 more pixels shared 2 : 1 : 1 by name, debit and credit (to the
    // pixel the shares of the room there was already).
    EXPECT_EQ(s.grid->columnWidth(ColNo), no);
    EXPECT_EQ(s.grid->columnWidth(ColCode), code);
    EXPECT_NEAR(s.grid->columnWidth(ColName), name + 200, 1);
    EXPECT_NEAR(s.grid->columnWidth(ColDebit), debit + 100, 1);
    EXPECT_NEAR(s.grid->columnWidth(ColCredit), credit + 100, 1);
    EXPECT_EQ(s.grid->columnWidth(ColName) + s.grid->columnWidth(ColDebit) + s.grid->columnWidth(ColCredit),
              name + debit + credit + 400);
    // The editors stand on their widened columns.
    EXPECT_EQ(s.editor(ColDebit)->geometry(), s.grid->visualRect(s.grid->model()->index(0, ColDebit)));

    // A total box fits the widest amount as well.
    QLineEdit total;
    fitAmountBox(&total);
    total.setText(QStringLiteral("-999,999,999,999.99"));
    total.resize(total.minimumWidth(), total.sizeHint().height());
    EXPECT_GE(total.contentsRect().width() - 6, total.fontMetrics().horizontalAdvance(total.text()));
}

TEST(LineGrid, RemovingALineMovesTheOthersUpAndLineKeysFollowThem) {
    GridScreen s;
    s.enterLine(QStringLiteral("A"), QStringLiteral("1"), QStringLiteral("0"));
    s.enterLine(QStringLiteral("B"), QStringLiteral("2"), QStringLiteral("0"));
    s.enterLine(QStringLiteral("C"), QStringLiteral("3"), QStringLiteral("0"));
    const quint64 a = s.grid->lineKey(1);
    const quint64 c = s.grid->lineKey(3);
    const quint64 blank = s.grid->lineKey(4);
    s.changes = 0;

    s.grid->setRow(1);
    s.remove->click();
    EXPECT_EQ(s.grid->count(), 2);
    EXPECT_EQ(s.grid->cell(1, ColCode), QStringLiteral("B"));
    EXPECT_EQ(s.grid->cell(2, ColCode), QStringLiteral("C"));
    EXPECT_EQ(s.grid->cell(3, ColCode), QString());
    EXPECT_EQ(s.grid->row(), 1);
    EXPECT_EQ(s.editor(ColCode)->text(), QStringLiteral("B"));
    EXPECT_EQ(s.changes, 1);
    EXPECT_EQ(s.grid->lineOf(a), 0);
    EXPECT_EQ(s.grid->lineOf(c), 2);
    EXPECT_EQ(s.grid->lineOf(blank), 3);

    // Removing the last line leaves the editors on the empty line, "X" off.
    s.grid->setRow(2);
    s.remove->click();
    EXPECT_EQ(s.grid->count(), 1);
    EXPECT_EQ(s.grid->row(), 2);
    EXPECT_EQ(s.editor(ColCode)->text(), QString());
    EXPECT_FALSE(s.remove->isEnabled());

    s.grid->clearLines();
    EXPECT_EQ(s.grid->count(), 0);
    EXPECT_EQ(s.grid->row(), 1);
    EXPECT_EQ(s.grid->lineOf(blank), 0);
    EXPECT_EQ(s.grid->cell(1, ColCode), QString());
}

// The "No." column numbers the grid's lines: after "X" it still reads 1, 2, 3
// down the grid, whether the screen numbers every row beforehand or only the
// lines typed (the line after them then carries no number).
TEST(LineGrid, RemovingALineKeepsTheLineNumbersInPlace) {
    for (const bool everyRow : {true, false}) {
        SCOPED_TRACE(everyRow ? "every row numbered" : "the lines typed numbered");
        GridScreen s;
        s.enterLine(QStringLiteral("A"), QStringLiteral("1"), QStringLiteral("0"));
        s.enterLine(QStringLiteral("B"), QStringLiteral("2"), QStringLiteral("0"));
        s.enterLine(QStringLiteral("C"), QStringLiteral("3"), QStringLiteral("0"));
        s.enterLine(QStringLiteral("D"), QStringLiteral("4"), QStringLiteral("0"));
        const int numbered = everyRow ? s.grid->rowCount() : 4;
        for (int line = 1; line <= numbered; ++line) s.grid->setCell(line, ColNo, QString::number(line));
        for (const int removed : {1, 3}) {
            s.grid->setRow(removed);
            s.remove->click();
        }
        // A, B, C, D less the first, then less the third of B, C, D: B, C.
        EXPECT_EQ(s.grid->count(), 2);
        EXPECT_EQ(s.grid->cell(1, ColCode), QStringLiteral("B"));
        EXPECT_EQ(s.grid->cell(2, ColCode), QStringLiteral("C"));
        const QStringList expected =
            everyRow ? QStringList{"1", "2", "3", "4", "5"} : QStringList{"1", "2", "", "", ""};
        for (int line = 1; line <= 5; ++line)
            EXPECT_EQ(s.grid->cell(line, ColNo), expected[line - 1]) << "line " << line;
    }
}

TEST(LineGrid, TabLeavesTheEditorsForTheScreensNextControl) {
    GridScreen s;
    ASSERT_TRUE(QTest::qWaitForWindowActive(s.window.get()));
    s.editor(ColCode)->setFocus();
    // On the empty line "X" is off and Tab skips it.
    const std::vector<QWidget*> forward = {s.editor(ColDebit), s.editor(ColCredit), s.after};
    for (QWidget* expected : forward) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), expected) << expected->objectName().toStdString();
    }
    s.editor(ColCode)->setFocus();
    QTest::keyClick(s.editor(ColCode), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), s.before);

    // On a filled line too: "X" is for a click, never a Tab stop, so Enter
    // or Space after Tab cannot take the line away.
    s.enterLine(QStringLiteral("A"), QStringLiteral("1"), QStringLiteral("0"));
    s.grid->setRow(1);
    ASSERT_TRUE(s.remove->isEnabled());
    s.editor(ColCredit)->setFocus();
    QTest::keyClick(s.editor(ColCredit), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), s.after);
    QTest::keyClick(s.after, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), s.editor(ColCredit));
    EXPECT_EQ(s.remove->focusPolicy(), Qt::NoFocus);
    EXPECT_EQ(s.grid->count(), 1);
}

TEST(LineGrid, ACellLeftWithoutEnterIsCommittedOnceAndAnUnknownCodeRefusesTheSave) {
    MessageRecorder messages;
    GridScreen s;
    std::vector<std::pair<int, int>> commits;
    s.grid->setCellCommit([&](int line, int column) {
        commits.emplace_back(line, column);
        if (column != ColCode) return true;
        if (s.editor(ColCode)->text() == QLatin1String("??")) return false;
        s.grid->setCell(line, ColName, QStringLiteral("Barang ") + s.editor(ColCode)->text());
        return true;
    });
    int enters = 0;
    s.grid->setEnterHandler([&](int) {
        ++enters;
        return LineGrid::Next::NextEditor;
    });
    ASSERT_TRUE(QTest::qWaitForWindowActive(s.window.get()));
    auto typeAndTab = [&](int column, const QString& text) {
        s.editor(column)->setFocus();
        s.editor(column)->selectAll();
        QTest::keyClicks(s.editor(column), text);
        QTest::keyClick(s.editor(column), Qt::Key_Tab);
    };

    // A code left by Tab is committed once; Tab through a cell left as it
    // was commits nothing; an amount left stands formatted.
    typeAndTab(ColCode, QStringLiteral("A-1"));
    EXPECT_EQ(commits, (std::vector<std::pair<int, int>>{{1, ColCode}}));
    EXPECT_EQ(s.grid->cell(1, ColName), QStringLiteral("Barang A-1"));
    EXPECT_EQ(QApplication::focusWidget(), s.editor(ColDebit));
    QTest::keyClick(s.editor(ColDebit), Qt::Key_Tab);
    EXPECT_EQ(commits.size(), 1u);
    typeAndTab(ColDebit, QStringLiteral("1500"));
    EXPECT_EQ(commits.back(), std::make_pair(1, static_cast<int>(ColDebit)));
    EXPECT_EQ(s.grid->cell(1, ColDebit), QStringLiteral("1,500.00"));
    EXPECT_EQ(commits.size(), 2u);

    // The typed line after the last one is not counted yet, but "X" can
    // remove it; the save counts it.
    EXPECT_EQ(s.grid->count(), 0);
    EXPECT_EQ(s.grid->lastLine(), 1);
    EXPECT_TRUE(s.remove->isEnabled());
    s.changes = 0;
    EXPECT_TRUE(s.grid->commitPending());
    EXPECT_EQ(s.grid->count(), 1);
    EXPECT_EQ(s.changes, 1);

    // Enter on the unchanged code goes on without the screen's look-up.
    s.editor(ColCode)->setFocus();
    QTest::keyClick(s.editor(ColCode), Qt::Key_Return);
    EXPECT_EQ(enters, 0);
    EXPECT_EQ(commits.size(), 2u);
    EXPECT_EQ(QApplication::focusWidget(), s.editor(ColDebit));

    // A code the screen does not know marks its line, and the save is
    // refused naming it, until the screen writes a code it knows.
    s.grid->setRow(2);
    typeAndTab(ColCode, QStringLiteral("??"));
    EXPECT_EQ(s.grid->markedLine(), 2);
    EXPECT_FALSE(s.grid->commitPending());
    EXPECT_EQ(messages.lastText(), QStringLiteral("Kode pada baris 2 salah !"));
    EXPECT_EQ(s.grid->count(), 2);
    s.editor(ColCode)->setText(QStringLiteral("B-2"));  // as a picker writes it
    EXPECT_EQ(s.grid->markedLine(), 0);
    EXPECT_TRUE(s.grid->commitPending());

    // Ctrl+Delete removes the current line; a typed line after the last one
    // moves up with the others and counts as a line.
    s.grid->setRow(3);
    typeAndTab(ColCode, QStringLiteral("C-3"));
    EXPECT_EQ(s.grid->lastLine(), 3);
    s.grid->setRow(1);
    QTest::keyClick(s.editor(ColCode), Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(s.grid->count(), 2);
    EXPECT_EQ(s.grid->cell(1, ColCode), QStringLiteral("B-2"));
    EXPECT_EQ(s.grid->cell(2, ColCode), QStringLiteral("C-3"));
    EXPECT_EQ(s.grid->cell(3, ColCode), QString());
}

// The one road from the lines to the totals: however a cell of a line is
// finished (Enter that moves on, Tab, a click on another box, the save's
// commitPending) the totals hand-back runs after the screen's own Enter or
// cell commit, so it reads the line as they left it; the lines-changed
// hand-back is kept for a line committed or removed.
TEST(LineGrid, TheTotalsFollowACellHoweverItIsFinished) {
    enum class Way { Enter, Tab, Click, Save };
    for (Way way : {Way::Enter, Way::Tab, Way::Click, Way::Save}) {
        SCOPED_TRACE(static_cast<int>(way));
        GridScreen s;
        ASSERT_TRUE(QTest::qWaitForWindowActive(s.window.get()));
        // The screen's Enter and its cell commit work the line out alike.
        const auto workOut = [&s](int line) {
            s.grid->setCell(line, ColName, QStringLiteral("Debet ") + s.grid->cell(line, ColDebit));
        };
        s.grid->setEnterHandler([&](int column) {
            if (column == ColDebit) workOut(s.grid->row());
            return LineGrid::Next::NextEditor;
        });
        s.grid->setCellCommit([&](int line, int column) {
            if (column == ColDebit) workOut(line);
            return true;
        });
        std::vector<QString> totals;  // what the totals hand-back read each time
        s.grid->setTotalsFollow([&] { totals.push_back(s.grid->cell(1, ColName)); });

        s.editor(ColCode)->setFocus();
        QTest::keyClicks(s.editor(ColCode), QStringLiteral("A-1"));
        QTest::keyClick(s.editor(ColCode), Qt::Key_Return);
        ASSERT_EQ(QApplication::focusWidget(), s.editor(ColDebit));
        totals.clear();
        QTest::keyClicks(s.editor(ColDebit), QStringLiteral("1500"));
        switch (way) {
            case Way::Enter: QTest::keyClick(s.editor(ColDebit), Qt::Key_Return); break;
            case Way::Tab: QTest::keyClick(s.editor(ColDebit), Qt::Key_Tab); break;
            case Way::Click: QTest::mouseClick(s.before, Qt::LeftButton); break;
            case Way::Save: EXPECT_TRUE(s.grid->commitPending()); break;
        }
        QApplication::processEvents();
        ASSERT_FALSE(totals.empty());
        EXPECT_EQ(totals.front(), QStringLiteral("Debet 1500"));  // after the line was worked out
        if (way != Way::Save) {
            EXPECT_EQ(s.changes, 0);  // no line committed: only the totals follow
            EXPECT_EQ(totals.size(), 1u);
        }
        // A save makes the totals follow once more, whatever was finished before.
        totals.clear();
        EXPECT_TRUE(s.grid->commitPending());
        EXPECT_EQ(totals.size(), 1u);
    }
}

TEST(LineGrid, RowShadingFollowsTheLinesWhenOneIsRemoved) {
    GridScreen s;
    const QColor settled(220, 255, 220);
    // Lines whose code starts with "S" (a settled item) are shaded.
    s.grid->setRowShading(
        [&](int line) { return s.grid->cell(line, ColCode).startsWith(QLatin1Char('S')) ? settled : QColor(); });
    s.enterLine(QStringLiteral("A"), QStringLiteral("1"), QStringLiteral("0"));
    s.enterLine(QStringLiteral("S1"), QStringLiteral("2"), QStringLiteral("0"));
    s.enterLine(QStringLiteral("B"), QStringLiteral("3"), QStringLiteral("0"));
    s.grid->shadeLines();  // the codes the shading reads were written after the cells
    auto shadedLines = [&] {
        std::vector<bool> shaded;
        for (int line = 1; line <= s.grid->count(); ++line) {
            bool all = true;
            for (int c : {ColCode, ColDebit, ColCredit})
                all = all && s.grid->item(line - 1, c)->background().color() == settled &&
                      s.grid->item(line - 1, c)->background().style() != Qt::NoBrush;
            shaded.push_back(all);
        }
        return shaded;
    };
    EXPECT_EQ(shadedLines(), (std::vector<bool>{false, true, false}));

    // "A" goes: "S1" is line 1 now and keeps its shade; "B" loses none.
    s.grid->setRow(1);
    s.remove->click();
    EXPECT_EQ(shadedLines(), (std::vector<bool>{true, false}));
}

// An earlier line is reopened by keyboard: Up moves the editors to the line
// above in the same column (the line left committed as a click would), Down
// back again, never past the line after the last one; Enter then walks the
// reopened line and keeps what it holds.
TEST(LineGrid, UpAndDownReopenTheLinesAroundTheCurrentOne) {
    GridScreen s;
    ASSERT_TRUE(QTest::qWaitForWindowActive(s.window.get()));
    s.editor(ColCode)->setFocus();
    s.enterLine(QStringLiteral("A"), QStringLiteral("100"), QStringLiteral("0"));
    s.enterLine(QStringLiteral("B"), QStringLiteral("0"), QStringLiteral("100"));
    ASSERT_EQ(s.grid->row(), 3);
    QTest::keyClick(s.editor(ColCode), Qt::Key_Up);
    EXPECT_EQ(s.grid->row(), 2);
    EXPECT_EQ(QApplication::focusWidget(), s.editor(ColCode));
    EXPECT_EQ(s.editor(ColCode)->text(), QStringLiteral("B"));
    s.editor(ColDebit)->setFocus();
    QTest::keyClick(s.editor(ColDebit), Qt::Key_Up);
    EXPECT_EQ(s.grid->row(), 1);
    EXPECT_EQ(QApplication::focusWidget(), s.editor(ColDebit));
    EXPECT_EQ(s.editor(ColDebit)->text(), QStringLiteral("100.00"));
    QTest::keyClick(s.editor(ColDebit), Qt::Key_Up);  // the first line: stays
    EXPECT_EQ(s.grid->row(), 1);

    // A change typed on the reopened line is kept when Down leaves it.
    s.editor(ColDebit)->selectAll();
    QTest::keyClicks(s.editor(ColDebit), QStringLiteral("250"));
    QTest::keyClick(s.editor(ColDebit), Qt::Key_Down);
    EXPECT_EQ(s.grid->row(), 2);
    EXPECT_EQ(s.grid->cell(1, ColDebit), QStringLiteral("250"));
    QTest::keyClick(s.editor(ColDebit), Qt::Key_Down);
    QTest::keyClick(s.editor(ColDebit), Qt::Key_Down);  // past the line after the last: stays
    EXPECT_EQ(s.grid->row(), 3);
    EXPECT_EQ(s.grid->count(), 2);

    // Up, then Enter through the line: it keeps its code and amounts.
    s.editor(ColCode)->setFocus();
    QTest::keyClick(s.editor(ColCode), Qt::Key_Up);
    for (int column : {ColCode, ColDebit, ColCredit}) QTest::keyClick(s.editor(column), Qt::Key_Return);
    EXPECT_EQ(s.grid->row(), 3);
    EXPECT_EQ(s.grid->count(), 2);
    EXPECT_EQ(s.grid->cell(2, ColCode), QStringLiteral("B"));
    EXPECT_EQ(s.grid->cell(2, ColCredit), QStringLiteral("100.00"));

    // The remove button says which key does the same.
    EXPECT_TRUE(s.remove->toolTip().contains(QStringLiteral("Ctrl+Delete")));
}

// A click on a cell of a filled line puts the keys in that cell, as on a
// line being typed: the clerk types where he clicked, never over the code.
// A click on a cell that takes nothing typed, or below the lines, starts at
// the first cell.
TEST(LineGrid, AClickOnACellOfAFilledLinePutsTheKeysInThatCell) {
    GridScreen s;
    ASSERT_TRUE(QTest::qWaitForWindowActive(s.window.get()));
    s.editor(ColCode)->setFocus();
    s.enterLine(QStringLiteral("A"), QStringLiteral("100"), QStringLiteral("0"));
    s.enterLine(QStringLiteral("B"), QStringLiteral("0"), QStringLiteral("100"));
    ASSERT_EQ(s.grid->row(), 3);
    const auto clickCell = [&](int line, int column) {
        const QRect cell = s.grid->visualRect(s.grid->model()->index(line - 1, column));
        QTest::mouseClick(s.grid->viewport(), Qt::LeftButton, {}, cell.center());
    };
    clickCell(1, ColCredit);
    EXPECT_EQ(s.grid->row(), 1);
    EXPECT_EQ(QApplication::focusWidget(), s.editor(ColCredit));
    QTest::keyClick(s.editor(ColCredit), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(s.editor(ColCredit), QStringLiteral("25"));
    clickCell(2, ColName);  // shown only: the line's first cell
    EXPECT_EQ(s.grid->row(), 2);
    EXPECT_EQ(QApplication::focusWidget(), s.editor(ColCode));
    EXPECT_EQ(s.grid->cell(1, ColCode), QStringLiteral("A"));
    EXPECT_EQ(s.grid->cell(1, ColCredit), QStringLiteral("25"));
    clickCell(6, ColDebit);  // below the lines: a new line starts at its code
    EXPECT_EQ(s.grid->row(), 3);
    EXPECT_EQ(QApplication::focusWidget(), s.editor(ColCode));
}

// A price typed on a line is held there: a rule run for another cell may
// write it only while the line has none, or once the line's item (or unit)
// changed since it was typed. A price the screen wrote stays open to it.
TEST(LineGrid, APriceTypedIsHeldUntilTheLinesItemChanges) {
    GridScreen s;
    ASSERT_TRUE(QTest::qWaitForWindowActive(s.window.get()));
    s.grid->setPriceColumn(ColCredit, {ColCode});
    s.enterLine(QStringLiteral("A"), QStringLiteral("1"), QString());
    s.enterLine(QStringLiteral("B"), QStringLiteral("1"), QStringLiteral("0"));
    EXPECT_TRUE(s.grid->priceOpen(1));                        // no price typed
    EXPECT_FALSE(s.grid->priceOpen(2));                       // a zero typed is a price: the line is given away
    s.grid->setCell(1, ColCredit, QStringLiteral("500.00"));  // written by the rule that found it open
    EXPECT_TRUE(s.grid->priceOpen(1));

    s.grid->setRow(1);
    s.type(ColCredit, QStringLiteral("750"));  // typed by the clerk
    EXPECT_FALSE(s.grid->priceOpen(1));
    EXPECT_FALSE(s.grid->priceOpen(2));  // its 0 stays
    s.grid->setRow(1);
    s.type(ColDebit, QStringLiteral("3"));  // another cell typed: the price stays held
    EXPECT_FALSE(s.grid->priceOpen(1));

    // Another item on the line: the price is open, and stays open when the
    // item typed before comes back.
    s.grid->setRow(1);
    s.type(ColCode, QStringLiteral("C"));
    EXPECT_TRUE(s.grid->priceOpen(1));
    s.grid->setRow(1);
    s.type(ColCode, QStringLiteral("A"));
    EXPECT_TRUE(s.grid->priceOpen(1));

    // A price emptied is open; a held line removed takes its hold with it.
    s.grid->setRow(2);
    s.type(ColCredit, QStringLiteral("40"));
    EXPECT_FALSE(s.grid->priceOpen(2));
    s.grid->setRow(1);
    s.grid->removeLine();
    EXPECT_FALSE(s.grid->priceOpen(1));  // line 2 moved up with its hold
    s.grid->setRow(1);
    s.editor(ColCredit)->selectAll();
    QTest::keyClick(s.editor(ColCredit), Qt::Key_Backspace);
    QTest::keyClick(s.editor(ColCredit), Qt::Key_Return);
    EXPECT_TRUE(s.grid->priceOpen(1));
    // A price set by the clerk otherwise (a discount) is held as a typed one.
    s.grid->setCell(1, ColCredit, QStringLiteral("36.00"));
    s.grid->holdPrice(1);
    EXPECT_FALSE(s.grid->priceOpen(1));
    s.grid->clearLines();
    s.enterLine(QStringLiteral("B"), QStringLiteral("1"), QStringLiteral("36"));
    EXPECT_FALSE(s.grid->priceOpen(1));  // typed again on the fresh line
}

// A line the screen fills by commitLine() (a stored document loaded, an
// order or a return's sale taken, a template) keeps its price as a typed
// one: another cell finished asks no new price, until the line's item
// changes. A line typed and entered by Enter stays open to its rules.
TEST(LineGrid, ALineFilledByTheScreenIsHeldAsTyped) {
    GridScreen s;
    ASSERT_TRUE(QTest::qWaitForWindowActive(s.window.get()));
    s.grid->setPriceColumn(ColCredit, {ColCode});
    s.enterLine(QStringLiteral("A"), QStringLiteral("1"), QStringLiteral("1500"));
    s.grid->clearLines();
    // Filled with the keys in another box of the screen, as a load does.
    s.before->setFocus();
    for (const char* code : {"A", "B"}) {
        s.editor(ColCode)->setText(QString::fromLatin1(code));
        s.editor(ColDebit)->setText(QStringLiteral("10"));
        s.editor(ColCredit)->setText(QStringLiteral("1,500.00"));
        s.grid->commitLine();
    }
    s.editor(ColCode)->setText(QStringLiteral("C"));
    s.grid->commitLine();  // a line filled without a price is open
    EXPECT_FALSE(s.grid->priceOpen(1));
    EXPECT_FALSE(s.grid->priceOpen(2));
    EXPECT_TRUE(s.grid->priceOpen(3));
    s.grid->setRow(1);
    s.type(ColDebit, QStringLiteral("4"));  // another quantity: the stored price stays
    EXPECT_FALSE(s.grid->priceOpen(1));
    s.grid->setRow(2);
    s.type(ColCode, QStringLiteral("D"));  // another item: priced afresh
    EXPECT_TRUE(s.grid->priceOpen(2));

    // A line typed and entered is its rules' to price.
    s.grid->clearLines();
    s.grid->setRow(1);
    s.editor(ColCode)->setFocus();
    QTest::keyClicks(s.editor(ColCode), QStringLiteral("A"));
    for (int column : {ColCode, ColDebit, ColCredit}) QTest::keyClick(s.editor(column), Qt::Key_Return);
    ASSERT_EQ(s.grid->count(), 1);
    s.grid->setCell(1, ColCredit, QStringLiteral("500.00"));  // written by its rule
    EXPECT_TRUE(s.grid->priceOpen(1));
}

// A rule's price for a line's item and unit comes with its price before
// discounts, and no discount of an earlier price stays.
TEST(LineGrid, APriceARuleSetsIsTheLinesPriceBeforeDiscountsToo) {
    GridScreen s;
    ASSERT_TRUE(QTest::qWaitForWindowActive(s.window.get()));
    s.grid->setPriceColumn(ColCredit, {ColCode});
    s.grid->setPriceOrigin(ColName, ColDebit);
    s.enterLine(QStringLiteral("A"), QStringLiteral("5"), QStringLiteral("372400"));
    s.grid->setCell(1, ColName, QStringLiteral("372,400.00"));
    s.grid->priceLine(1, 19000);  // line 1 is not the current one
    EXPECT_EQ(s.grid->cell(1, ColCredit), QStringLiteral("19,000.00"));
    EXPECT_EQ(s.grid->cell(1, ColName), QStringLiteral("19,000.00"));
    EXPECT_EQ(s.grid->cell(1, ColDebit), QString());
    s.grid->setRow(1);
    s.grid->priceLine(1, 372400);  // the current line: its editor shows it
    EXPECT_EQ(s.editor(ColCredit)->text(), QStringLiteral("372,400.00"));
    EXPECT_EQ(s.grid->cell(1, ColCredit), QStringLiteral("372,400.00"));
    EXPECT_EQ(s.grid->cell(1, ColName), QStringLiteral("372,400.00"));
}
