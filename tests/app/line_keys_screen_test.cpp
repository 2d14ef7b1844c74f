// Every line grid of the program, on every registered screen and each of its
// views as the main window opens them, by keys alone:
// - a price typed on a line is the clerk's: going back to the quantity,
//   typing another one and saving by the access key keeps the typed price,
//   on the screen and in what the save stores;
// - only a deliberate key takes a line away: every stop of a line's Tab
//   chain inside the grid, answered by Enter or Space, leaves the line.
#include "line_sweep.h"
#include "platform/ui/date_box.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>
#include <algorithm>
#include <iostream>
#include <iterator>
#include <memory>

using namespace bx;
using namespace bx::test;

namespace {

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

// A stored row of the database: its table and its columns by name.
struct StoredRow {
    QString table;
    QVariantMap values;
};

class LineKeys : public LineSweep {
protected:
    // The party a save needs: a code of the sample's customers, then of its
    // suppliers, typed into each code box of the screen and taken by Enter.
    // The party's box is the one whose code shows the record's name in
    // another box (as a clerk sees it taken). The box's name, or empty when
    // no box of the screen takes a party.
    QString fillParty(QPointer<QWidget> screen) {
        // A customer with no invoice due by today, read once: a credit sale
        // to one with such an invoice is refused, as it should be (the sale
        // the sweep's first way saves is one, due today: the later ways'
        // sales are listed as not saved).
        if (customer.isEmpty())
            customer = db().firstRow(
                QStringLiteral("SELECT kode, nama FROM pelanggan p WHERE status2 = 'a' AND NOT EXISTS (SELECT 1 FROM "
                               "piutang u WHERE u.kode_pelanggan = p.kode AND u.Status = 'b' AND u.jatuh_tempo IS NOT "
                               "NULL AND u.jatuh_tempo <> '' AND u.jatuh_tempo <= ?) ORDER BY kode"),
                {isoDate(clock::today())});
        if (supplier.isEmpty())
            supplier =
                db().firstRow(QStringLiteral("SELECT kode, nama FROM pemasok WHERE status2 = 'a' ORDER BY kode"));
        for (QLineEdit* candidate : typedBoxes(screen)) {
            const QPointer<QLineEdit> box(candidate);
            const QString before = box->text();
            for (const QVariantList& party : {customer, supplier}) {
                if (party.size() < 2 || !screen || !box) continue;
                const QString code = party[0].toString().trimmed();
                const QString name = party[1].toString().trimmed();
                box->setFocus(Qt::TabFocusReason);
                box->selectAll();
                QTest::keyClicks(box, code);
                QTest::keyClick(box, Qt::Key_Return);
                settle();
                if (!screen) return {};
                closeOtherWindows(screen, messages);
                messages.clear();
                if (!box) break;
                if (box->text().trimmed().compare(code, Qt::CaseInsensitive) != 0) continue;
                for (QLineEdit* other : screen->findChildren<QLineEdit*>())
                    if (other != box && other->isVisible() && other->text().trimmed() == name) return box->objectName();
            }
            if (!screen || !box) return {};
            // No party's box: what it held typed back.
            box->setFocus(Qt::TabFocusReason);
            box->selectAll();
            if (before.isEmpty())
                QTest::keyClick(box, Qt::Key_Backspace);
            else
                QTest::keyClicks(box, before);
            closeOtherWindows(screen, messages);
            messages.clear();
        }
        return {};
    }

    // The parties typed, read once from the sample as it was opened.
    QVariantList customer, supplier;

    // The screen's own boxes a save needs that hold nothing yet (a note, a
    // reference): a word typed into each, as a clerk fills them. A box that
    // looks up a code (another document's number) is left as it is.
    void fillEmptyBoxes(QWidget* screen, const QString& partyBox) {
        for (QLineEdit* box : typedBoxes(screen)) {
            if (box->objectName() == partyBox || !box->text().trimmed().isEmpty() ||
                box->property("bxLooksUpCode").toBool())
                continue;
            box->setFocus(Qt::TabFocusReason);
            QTest::keyClicks(box, QStringLiteral("Uji"));
        }
        settle();
    }

    // The rows a save added, each read back with its columns' names (the
    // text of a row as databaseContents writes it).
    // The rows the save added, each with its values by column name.
    static std::vector<StoredRow> addedRows(ContentsSnapshot& before) {
        std::vector<StoredRow> kept;
        before.eachAddedRow([&](const QString& table, const QSqlQuery& q) {
            const QSqlRecord r = q.record();
            StoredRow row{table, {}};
            for (int i = 0; i < r.count(); ++i) row.values.insert(r.fieldName(i).toLower(), q.value(i));
            kept.push_back(row);
        });
        return kept;
    }
};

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

// Each way a case of its own, so that the sweep's four rounds over every
// grid spread over the test run's entries.
class LineKeysByWay : public LineKeys, public ::testing::WithParamInterface<size_t> {};

TEST_P(LineKeysByWay, APriceTypedOnALineStaysWhenTheQuantityIsTypedAfterItAndSaved) {
    QStringList faults, found, stored, refused, noButton, noBox, noPrice;
    std::unique_ptr<ContentsSnapshot> before;
    const Way& way = kWays[GetParam()];
    {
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
            // The party the save needs taken first, as a clerk starts a document.
            const QString partyBox = fillParty(screen);
            if (!screen) {
                faults << where + QStringLiteral(": the party typed closed the screen");
                return;
            }
            fillEmptyBoxes(screen, partyBox);
            const int codeColumn = firstColumn(grid);
            QString codeText = enterFirstLine(screen, grid);
            if (grid->count() < 1 && price >= 0 && QApplication::focusWidget() == grid->editor(price)) {
                // The list price below the item's cost for this party: the
                // clerk types a price above it.
                grid->editor(price)->selectAll();
                QTest::keyClicks(grid->editor(price), QStringLiteral("987654"));
                finishLine(screen, grid);
            }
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
            // What the save adds, told apart from what the book held before it.
            if (!before)
                before = std::make_unique<ContentsSnapshot>(db());
            else
                before->retake();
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
            const std::vector<QString> added = before->addedRows();

            const QString typed = formatStandard(kTypedPrice);
            if (grid->count() >= 1 && grid->cell(1, codeColumn).trimmed() == codeText &&
                parseTypedOr(grid->cell(1, price), -1) != kTypedPrice)
                faults << where + QStringLiteral(": the screen shows %1 %2 where %3 was typed")
                                      .arg(heading(grid, price), grid->cell(1, price), typed);
            if (added.empty())
                refused << where +
                               QStringLiteral(" (party box %1): ")
                                   .arg(partyBox.isEmpty() ? QStringLiteral("-") : partyBox) +
                               messages.lastText().simplified();
            if (!added.empty()) {
                // The document's stored line: a row the save added that holds
                // the line's item and a price.
                QStringList lines, wrong, tables, unpriced;
                for (const StoredRow& row : addedRows(*before)) {
                    tables << row.table;
                    bool ofItem = false;
                    for (const QVariant& v : row.values)
                        ofItem = ofItem || v.toString().trimmed().compare(codeText, Qt::CaseInsensitive) == 0;
                    if (!ofItem) continue;
                    if (!row.values.contains(QStringLiteral("harga"))) {
                        unpriced << row.table;
                        continue;
                    }
                    const double harga = row.values.value(QStringLiteral("harga")).toDouble();
                    lines << row.table;
                    if (harga != kTypedPrice)
                        wrong << QStringLiteral("%1 harga %2").arg(row.table, formatStandard(harga));
                }
                tables.removeDuplicates();
                if (lines.isEmpty() && !unpriced.isEmpty())
                    noPrice << where + QStringLiteral(" (%1)").arg(unpriced.join(QStringLiteral(", ")));
                else if (lines.isEmpty())
                    faults << where + QStringLiteral(": the save stored no line of %1 with a price (added to %2)")
                                          .arg(codeText, tables.join(QStringLiteral(", ")));
                else if (!wrong.isEmpty())
                    faults << where +
                                  QStringLiteral(": %1 typed, stored %2").arg(typed, wrong.join(QStringLiteral(", ")));
                else
                    stored << where + QStringLiteral(" (%1)").arg(lines.join(QStringLiteral(", ")));
            }
            messages.clear();
        });
    }
    // Purchases, their orders and returns; sales, their orders and returns;
    // transfers, assembling, costing and estimates.
    EXPECT_GE(found.size(), 9) << found.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(faults.isEmpty()) << "grids:\n"
                                  << found.join(QLatin1Char('\n')).toStdString() << "\nfaults:\n"
                                  << faults.join(QLatin1Char('\n')).toStdString();
    // The stored price read back at least on the sale, the sales order, the
    // purchase and the purchase order, this way.
    QStringList savedViews;
    for (const QString& s : stored) savedViews << s.section(QLatin1String(" ("), 0, 0);
    savedViews.removeDuplicates();
    EXPECT_GE(savedViews.size(), 4) << "not saved:\n" << refused.join(QLatin1Char('\n')).toStdString();
    std::cout << "[ line grids with a price ] " << found.join(QStringLiteral("; ")).toStdString() << "\n"
              << "[ saved at the typed price ] " << stored.join(QStringLiteral("; ")).toStdString() << "\n"
              << "[ saved, its line keeps no price ] " << noPrice.join(QStringLiteral("; ")).toStdString() << "\n"
              << "[ not saved ] " << refused.join(QStringLiteral("; ")).toStdString() << "\n"
              << "[ no save button shown ] " << noButton.join(QStringLiteral("; ")).toStdString() << "\n"
              << "[ no box outside the grid ] " << noBox.join(QStringLiteral("; ")).toStdString() << std::endl;
}

// The cases' names, way by way.
std::string wayName(const ::testing::TestParamInfo<size_t>& info) {
    static const char* const kNames[] = {"TabAltS", "ClicksSaveButton", "TabOtherBoxAltS", "ClicksOtherBoxAltS"};
    static_assert(std::size(kNames) == std::size(kWays), "a name for every way");
    return kNames[info.param];
}

INSTANTIATE_TEST_SUITE_P(EachWay, LineKeysByWay, ::testing::Range<size_t>(0, std::size(kWays)), wayName);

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
