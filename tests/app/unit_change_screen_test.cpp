// Every line grid with units, on every registered screen and each of its
// views as the main window opens them: an item of two units typed on line 1
// in its big unit, then the unit of that line changed (reached by a click on
// it, and again by the arrows and Shift+Tab) and left by a click on another
// box. The line's price is then the one its grid's rule gives the new unit,
// worked out here from the item as stored, and "Harga Awal", where the grid
// has it, goes with it: no price of the other unit stays on the line.
#include "line_sweep.h"
#include "masterdata/ui/item_line_grid.h"
#include "platform/ui/line_grid_units.h"
#include "purchases/ui/tpembelian.h"
#include "sales/ui/tpenjualan.h"

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>

using namespace bx;
using namespace bx::test;

namespace {

// The sample's sugar: sold and bought by the piece and by the box of 20.
const QString kItem = QStringLiteral("GLA-001");

class UnitChange : public LineSweep {
protected:
    struct Item {
        QString small, big;
        double konversi = 0, hpp = 0, hargaBeli = 0, hargaJual = 0, hargaJualBig = 0;
    };
    Item stored() {
        const QVariantList r = db().firstRow(
            QStringLiteral(
                "SELECT nunit, bunit, konversi, hpp, harga_beli, harga_jual, harga_jualBig FROM barang WHERE kode = ?"),
            {kItem});
        EXPECT_FALSE(r.isEmpty());
        if (r.isEmpty()) return {};
        return {r[0].toString().trimmed(), r[1].toString().trimmed(), r[2].toDouble(), r[3].toDouble(),
                r[4].toDouble(),           r[5].toDouble(),           r[6].toDouble()};
    }

    // What a grid prices a unit at: a sale, its order and its return at the
    // item's list price of that unit; a purchase, its order and return at
    // the purchase price (the box: the pieces it holds); the item lines
    // (transfer, assembling, costing, estimates) at cost.
    enum class Rule { ListPrice, PurchasePrice, Cost, Unknown };
    static Rule ruleOf(QWidget* screen, LineGrid* grid) {
        for (QWidget* p = grid->parentWidget(); p; p = p->parentWidget()) {
            if (qobject_cast<Tpenjualan*>(p)) return Rule::ListPrice;
            if (qobject_cast<TPembelian*>(p)) return Rule::PurchasePrice;
        }
        for (QObject* o : screen->findChildren<QObject*>())
            if (auto* lines = dynamic_cast<ItemLineGrid*>(o); lines && lines->grid() == grid) return Rule::Cost;
        return Rule::Unknown;
    }
    static double priceOf(Rule rule, const Item& item, bool big) {
        switch (rule) {
            case Rule::ListPrice: return big ? item.hargaJualBig : item.hargaJual;
            case Rule::PurchasePrice: return roundMoney((big ? item.konversi : 1) * item.hargaBeli);
            case Rule::Cost: return roundMoney((big ? item.konversi : 1) * item.hpp);
            case Rule::Unknown: break;
        }
        return -1;
    }

    static UnitChooser* unitsOf(LineGrid* grid) {
        for (QObject* o : grid->children())
            if (auto* u = dynamic_cast<UnitChooser*>(o)) return u;
        return nullptr;
    }
    static int headingColumn(LineGrid* grid, const QString& text) {
        for (int c = 0; c < grid->columnCount(); ++c)
            if (grid->horizontalHeaderItem(c) && grid->horizontalHeaderItem(c)->text().trimmed() == text) return c;
        return -1;
    }

    // `unit` put in the unit editor that has the keys, as the clerk puts it:
    // typed over, or, where the cell takes no typing, taken from its list by
    // Down and Enter. False: it could not be.
    static bool putUnit(UnitChooser* units, QLineEdit* box, const QString& unit) {
        if (!box->isReadOnly()) {
            QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(box, unit);
            settle();
            return box->text().trimmed() == unit;
        }
        QTest::keyClick(box, Qt::Key_Down);
        settle();
        QListWidget* list = units->list();
        if (!list->isVisible()) return false;
        int wanted = -1;
        for (int i = 0; i < list->count(); ++i)
            if (list->item(i)->text().trimmed() == unit) wanted = i;
        if (wanted < 0) return false;
        for (int i = 0; i < 4 && list->currentRow() != wanted; ++i) {
            QTest::keyClick(QApplication::focusWidget(), list->currentRow() > wanted ? Qt::Key_Up : Qt::Key_Down);
            settle();
        }
        if (!list->currentItem() || list->currentItem()->text().trimmed() != unit) return false;
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        settle();
        return true;
    }

    // Line `line` (the one after the last) typed by keys: the code, Enter,
    // a quantity of 1, Enter, the unit, Enter, and Enter on to the next
    // line. Empty: it was entered.
    QString typeLine(QWidget* screen, LineGrid* grid, UnitChooser* units, int line, const QString& unit) {
        const int codeColumn = firstColumn(grid);
        grid->focusEditor(codeColumn);
        settle();
        if (grid->row() != line) return QStringLiteral("the keys are not on line %1").arg(line);
        QTest::keyClicks(grid->editor(codeColumn), kItem);
        enter();
        bool unitPut = false;
        for (int pressed = 0; pressed < 12 && grid->row() == line; ++pressed) {
            auto* box = qobject_cast<QLineEdit*>(QApplication::focusWidget());
            const int at = columnOf(grid, box);
            if (at < 0) {
                closeOtherWindows(screen, messages);
                return QStringLiteral("the keys left the line (%1)").arg(messages.lastText());
            }
            if (at == units->column() && !unitPut) {
                unitPut = true;
                if (!putUnit(units, box, unit)) return QStringLiteral("%1 could not be put in the unit").arg(unit);
                if (box->isReadOnly()) continue;  // taken from the list: the line went on
            } else if (at == codeColumn && pressed > 0) {
                return QStringLiteral("the code was refused (%1)").arg(messages.lastText());
            } else if (!unitPut && at != grid->priceColumn()) {
                const std::optional<double> number = parseTyped(box->text().trimmed());
                if (!number || *number == 0) {
                    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
                    QTest::keyClicks(box, QStringLiteral("1"));
                }
            }
            enter();
        }
        if (grid->row() == line)
            return QStringLiteral("line %1 was not entered (%2)").arg(line).arg(messages.lastText());
        return {};
    }

    // The keys on line `line`'s unit cell by a click on it.
    static QLineEdit* unitByClick(LineGrid* grid, int line, int unitColumn) {
        clickInto(grid, line, unitColumn);
        return qobject_cast<QLineEdit*>(QApplication::focusWidget());
    }
    // The keys on line `line`'s unit cell by keys: the arrows to the line,
    // Tab past the unit, Shift+Tab back to it.
    static QLineEdit* unitByKeys(LineGrid* grid, int line, int unitColumn) {
        upTo(grid, line);
        if (grid->row() != line) return nullptr;
        for (int pressed = 0; pressed < 10 && columnOf(grid, QApplication::focusWidget()) <= unitColumn; ++pressed)
            press(Qt::Key_Tab);
        for (int pressed = 0; pressed < 4 && columnOf(grid, QApplication::focusWidget()) > unitColumn; ++pressed)
            press(Qt::Key_Backtab, Qt::ShiftModifier);
        if (grid->row() != line || columnOf(grid, QApplication::focusWidget()) != unitColumn) return nullptr;
        return qobject_cast<QLineEdit*>(QApplication::focusWidget());
    }

    // Line `line`'s price and "Harga Awal" checked for `unit`; faults added.
    void expectPriced(LineGrid* grid, int line, const QString& where, const QString& unit, double price, int origin,
                      QStringList& faults) {
        const QString shown = grid->cell(line, grid->priceColumn());
        if (!moneyEquals(parseTypedOr(shown, -1), price))
            faults << QStringLiteral("%1: the price reads \"%2\", a %3 costs %4")
                          .arg(where, shown, unit, formatStandard(price));
        if (origin < 0) return;
        const QString before = grid->cell(line, origin);
        if (!moneyEquals(parseTypedOr(before, -1), price))
            faults << QStringLiteral("%1: \"Harga Awal\" reads \"%2\", a %3 costs %4")
                          .arg(where, before, unit, formatStandard(price));
    }
};

TEST_F(UnitChange, AUnitChangedOnALineAndLeftByAClickTakesThatUnitsPriceOnEveryGrid) {
    const Item item = stored();
    ASSERT_FALSE(item.small.isEmpty());
    ASSERT_NE(item.small, item.big);
    QStringList faults, reached, unreached;
    eachScreenView(messages, [&](const QString& name, int view, QWidget* screen) {
        settle();
        LineGrid* grid = typedGrid(screen);
        if (!grid) return;
        UnitChooser* units = unitsOf(grid);
        if (!units) return;
        const QString where = QStringLiteral("%1 view %2").arg(name).arg(view);
        const Rule rule = ruleOf(screen, grid);
        if (rule == Rule::Unknown) {
            faults << where + QStringLiteral(": a grid with units whose price rule this test does not know");
            return;
        }
        if (!readyForLines(name, screen)) {
            unreached << where + QStringLiteral(": its lines wait for a choice that could not be made");
            return;
        }
        const int unitColumn = units->column();
        const int origin = headingColumn(grid, QStringLiteral("Harga Awal"));
        // Line 1 in the big unit, line 2 in the small one.
        for (const int line : {1, 2}) {
            const bool big = line == 1;
            const QString unit = big ? item.big : item.small;
            if (const QString why = typeLine(screen, grid, units, line, unit); !why.isEmpty()) {
                unreached << where + QStringLiteral(": ") + why;
                return;
            }
            expectPriced(grid, line, where + QStringLiteral(" line %1 typed").arg(line), unit, priceOf(rule, item, big),
                         origin, faults);
        }
        reached << where + (origin >= 0 ? QStringLiteral(" (with Harga Awal)") : QString());

        // Line 1 by a click to the small unit, line 2 by the keys to the big
        // one; each left by a click on another box.
        for (const int line : {1, 2}) {
            const bool byClick = line == 1;
            const QString unit = byClick ? item.small : item.big;
            const QString how = where + QStringLiteral(" line %1 ").arg(line) +
                                (byClick ? QStringLiteral("clicked") : QStringLiteral("by keys"));
            QLineEdit* box = byClick ? unitByClick(grid, line, unitColumn) : unitByKeys(grid, line, unitColumn);
            if (!box || columnOf(grid, box) != unitColumn || grid->row() != line) {
                faults << how + QStringLiteral(": the keys did not reach the line's unit");
                continue;
            }
            if (!putUnit(units, box, unit)) {
                faults << how + QStringLiteral(": %1 could not be put in the unit").arg(unit);
                continue;
            }
            // A screen with no box beside its grid: the click lands on
            // the line after the last instead.
            if (QWidget* other = otherBox(screen))
                click(other);
            else
                clickCell(grid, 3, firstColumn(grid));
            closeOtherWindows(screen, messages);
            if (grid->cell(line, unitColumn).trimmed() != unit) {
                faults << how + QStringLiteral(": the unit reads \"%1\"").arg(grid->cell(line, unitColumn));
                continue;
            }
            expectPriced(grid, line, how, unit, priceOf(rule, item, !byClick), origin, faults);
        }
        // Line 1 kept its change when line 2 was changed.
        expectPriced(grid, 1, where + QStringLiteral(" line 1 at the end"), item.small, priceOf(rule, item, false),
                     origin, faults);
    });
    // The sale, its order and return, the purchase, its order and return,
    // the transfer, assembling, costing and estimates: ten grids with units.
    EXPECT_GE(reached.size(), 10) << reached.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(unreached.isEmpty()) << unreached.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
}

}  // namespace
