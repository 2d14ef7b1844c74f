// Every line grid of the program, on every registered screen and each of its
// views as the main window opens them, by keys alone:
// - a price typed on a line is the clerk's: going back to the quantity,
//   typing another one and saving by the access key keeps the typed price,
//   on the screen and in what the save stores;
// - only a deliberate key takes a line away: every stop of a line's Tab
//   chain inside the grid, answered by Enter or Space, leaves the line.
#include "line_sweep.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <algorithm>
#include <iostream>
#include <iterator>

using namespace bx;
using namespace bx::test;

namespace {

using LineKeys = LineSweep;

// The price column: an editor open to typing under a "Harga" heading (-1: none).
int priceColumn(LineGrid* grid, QWidget* screen) {
    for (int c = 0; c < grid->columnCount(); ++c) {
        QLineEdit* e = grid->editor(c);
        if (e && !grid->isColumnHidden(c) && e->isVisibleTo(screen) && e->isEnabled() && !e->isReadOnly() &&
            grid->horizontalHeaderItem(c)->text().trimmed().startsWith(QLatin1String("Harga")))
            return c;
    }
    return -1;
}

// The quantity column: the editor under "Jumlah" (-1: none).
int quantityColumn(LineGrid* grid) {
    for (int c = 0; c < grid->columnCount(); ++c)
        if (grid->editor(c) && grid->horizontalHeaderItem(c)->text().trimmed() == QLatin1String("Jumlah")) return c;
    return -1;
}

// A price no list of the sample holds.
constexpr double kTypedPrice = 987654;

// How the clerk goes about it: to the price and back to the quantity by Tab
// and Shift+Tab or by clicks on the cells, and saves by the access key with
// the keys in the quantity, by a click on the save button, or by the access
// key after a click on another box of the screen.
struct Way {
    const char* name;
    bool byClicks;
    enum Save { AccessKey, SaveButton, OtherBoxThenAccessKey } save;
};
constexpr Way kWays[] = {
    {"Tab, Alt+S", false, Way::AccessKey},
    {"clicks, a click on the save button", true, Way::SaveButton},
    {"Tab, a click on another box, Alt+S", false, Way::OtherBoxThenAccessKey},
    {"clicks, a click on another box, Alt+S", true, Way::OtherBoxThenAccessKey},
};

TEST_F(LineKeys, APriceTypedOnALineStaysWhenTheQuantityIsTypedAfterItAndSaved) {
    QStringList faults, found, stored, refused, noButton, noBox;
    for (const Way& way : kWays)
        eachScreenView(messages, [&](const QString& name, int view, QWidget* screen) {
            settle();
            LineGrid* grid = typedGrid(screen);
            if (!grid) return;
            const int price = priceColumn(grid, screen);
            const int quantity = quantityColumn(grid);
            if (price < 0 || quantity < 0) return;
            const QString where = QStringLiteral("%1 view %2 (%3)").arg(name).arg(view).arg(QLatin1String(way.name));
            if (!readyForLines(name, screen)) return;
            found << where;
            const int codeColumn = firstColumn(grid);
            const QString codeText = enterFirstLine(screen, grid);
            if (grid->count() < 1) {
                faults << where + QStringLiteral(": line 1 was not entered (%1)").arg(messages.lastText());
                return;
            }

            // Line 1 reopened; Tab along it to the price, or a click on its
            // price cell and on the price; the price typed.
            if (way.byClicks) {
                clickInto(grid, 1, price);
            } else {
                upTo(grid, 1);
                for (int pressed = 0; pressed < 8 && QApplication::focusWidget() != grid->editor(price); ++pressed)
                    press(Qt::Key_Tab);
            }
            if (QApplication::focusWidget() != grid->editor(price) || grid->row() != 1) {
                faults << where + QStringLiteral(": the way along line 1 never reached %1").arg(heading(grid, price));
                return;
            }
            grid->editor(price)->selectAll();
            QTest::keyClicks(grid->editor(price), QStringLiteral("987654"));
            // Back to the quantity by Shift+Tab or a click, another quantity typed.
            if (way.byClicks) {
                click(grid->editor(quantity));
            } else {
                for (int pressed = 0; pressed < 6 && QApplication::focusWidget() != grid->editor(quantity); ++pressed)
                    press(Qt::Key_Backtab, Qt::ShiftModifier);
            }
            if (QApplication::focusWidget() != grid->editor(quantity) || grid->row() != 1) {
                faults << where + QStringLiteral(": the way back from the price never reached the quantity");
                return;
            }
            grid->editor(quantity)->selectAll();
            QTest::keyClicks(grid->editor(quantity), QStringLiteral("2"));

            // Saved, the keys still in the quantity or in the box clicked; any
            // question on the way answered "Ya".
            const QPointer<QWidget> open(screen);
            const std::vector<QString> before = databaseContents(db());
            for (int i = 0; i < 4; ++i) messages.answerNext(Answer::Yes);
            if (way.save == Way::OtherBoxThenAccessKey) {
                QWidget* box = otherBox(screen);
                if (!box) {
                    // Every box of the screen filled by a picker or read only (Estimasi).
                    noBox << where;
                    return;
                }
                click(box);
                if (!open) {
                    faults << where + QStringLiteral(": a click on %1 closed the screen").arg(box->objectName());
                    return;
                }
                closeOtherWindows(screen, messages);
                if (QApplication::focusWidget() != box && !box->isAncestorOf(QApplication::focusWidget()))
                    faults << where + QStringLiteral(": a click on %1 left the keys elsewhere").arg(box->objectName());
            }
            if (way.save == Way::SaveButton) {
                QAbstractButton* save = saveButton(screen);
                if (!save) {
                    // A screen that saves no document of its own lines by a button.
                    noButton << where;
                    return;
                }
                click(save);
            } else {
                alt('s');
            }
            settle();
            if (!open) {
                faults << where + QStringLiteral(": the save closed the screen");
                return;
            }
            closeOtherWindows(screen, messages);
            const std::vector<QString> after = databaseContents(db());
            std::vector<QString> added;
            std::set_difference(after.begin(), after.end(), before.begin(), before.end(), std::back_inserter(added));

            const QString typed = formatStandard(kTypedPrice);
            if (grid->count() >= 1 && grid->cell(1, codeColumn).trimmed() == codeText &&
                parseTypedOr(grid->cell(1, price), -1) != kTypedPrice)
                faults << where + QStringLiteral(": the screen shows %1 %2 where %3 was typed")
                                      .arg(heading(grid, price), grid->cell(1, price), typed);
            if (added.empty()) refused << where + QStringLiteral(": ") + messages.lastText().simplified();
            if (!added.empty()) {
                const bool kept = std::any_of(added.begin(), added.end(),
                                              [](const QString& row) { return row.contains(QLatin1String("987654")); });
                if (kept)
                    stored << where;
                else
                    faults << where + QStringLiteral(": the save stored no line at the typed price %1").arg(typed);
            }
            messages.clear();
        });
    // Purchases, their orders and returns; sales, their orders and returns;
    // transfers, assembling, costing and estimates; each way.
    EXPECT_GE(found.size(), 9 * static_cast<int>(std::size(kWays))) << found.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(faults.isEmpty()) << "grids:\n"
                                  << found.join(QLatin1Char('\n')).toStdString() << "\nfaults:\n"
                                  << faults.join(QLatin1Char('\n')).toStdString();
    std::cout << "[ line grids with a price ] " << found.join(QStringLiteral("; ")).toStdString() << "\n"
              << "[ saved at the typed price ] " << stored.join(QStringLiteral("; ")).toStdString() << "\n"
              << "[ not saved ] " << refused.join(QStringLiteral("; ")).toStdString() << "\n"
              << "[ no save button shown ] " << noButton.join(QStringLiteral("; ")).toStdString() << "\n"
              << "[ no box outside the grid ] " << noBox.join(QStringLiteral("; ")).toStdString() << std::endl;
}

TEST_F(LineKeys, EnterOrSpaceOnEveryTabStopOfALineKeepsTheLine) {
    QStringList faults, found;
    eachScreenView(messages, [&](const QString& name, int view, QWidget* screen) {
        settle();
        LineGrid* grid = typedGrid(screen);
        if (!grid) return;
        const QString where = QStringLiteral("%1 view %2").arg(name).arg(view);
        if (!readyForLines(name, screen)) return;
        found << where;
        const int codeColumn = firstColumn(grid);
        const QString codeText = enterFirstLine(screen, grid);
        if (grid->count() < 1) {
            faults << where + QStringLiteral(": line 1 was not entered (%1)").arg(messages.lastText());
            return;
        }
        const auto inGrid = [grid](QWidget* w) { return w && (w == grid || grid->isAncestorOf(w)); };
        // From line 1's first cell, Tab pressed `stops` times and the key
        // pressed where it lands, while that is still inside the grid.
        for (int stops = 1; stops <= 10; ++stops) {
            bool left = false;
            for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Space}) {
                upTo(grid, 1);
                for (int i = 0; i < stops; ++i) press(Qt::Key_Tab);
                QWidget* at = QApplication::focusWidget();
                if (!inGrid(at)) {
                    left = true;
                    break;
                }
                // Space in a cell is a character typed: only a stop that is no cell takes it.
                if (key == Qt::Key_Space && columnOf(grid, at) >= 0) continue;
                const QString stop = columnOf(grid, at) >= 0 ? heading(grid, columnOf(grid, at))
                                                             : QStringLiteral("\"%1\"").arg(at->objectName());
                press(key);
                closeOtherWindows(screen, messages);
                if (grid->count() < 1 || grid->cell(1, codeColumn).trimmed() != codeText) {
                    faults << QStringLiteral(
                                  "%1: Tab %2 times from line 1's first cell lands on %3, and %4 "
                                  "there took line 1 away")
                                  .arg(where)
                                  .arg(stops)
                                  .arg(stop, key == Qt::Key_Space ? QStringLiteral("Space") : QStringLiteral("Enter"));
                    return;
                }
            }
            if (left) break;
        }
        messages.clear();
    });
    // Journal, cash and bank, sale and its frames, purchase and its frames,
    // transfer, assembling, costing, estimates, manual receivables and payables.
    EXPECT_GE(found.size(), 12) << found.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(faults.isEmpty()) << "grids:\n"
                                  << found.join(QLatin1Char('\n')).toStdString() << "\nfaults:\n"
                                  << faults.join(QLatin1Char('\n')).toStdString();
    std::cout << "[ line grids walked ] " << found.join(QStringLiteral("; ")).toStdString() << std::endl;
}

}  // namespace
