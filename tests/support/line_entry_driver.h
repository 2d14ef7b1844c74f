#pragma once
// Drives the line entry of a document screen as a user does: boxes and
// buttons found by name, text typed and left by a key, a line entered by
// Enter from its code to its price, a click on a line of the grid. `Frame`
// names the frame's controls: code, itemName ("" where the name is only
// shown), qty, unit, price, subtotal.
#include "platform/format.h"
#include "platform/ui/line_grid.h"
#include "support/checked.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace bx::test {

template <class Frame>
class LineEntryDriver {
protected:
    virtual ~LineEntryDriver() = default;
    virtual const Frame& frame() const = 0;

    // Shows `screen` active.
    void showScreen(QWidget* screen) {
        m_view = screen;
        screen->setAttribute(Qt::WA_DeleteOnClose, false);
        screen->show();
        QApplication::setActiveWindow(screen);
        ASSERT_TRUE(QTest::qWaitForWindowActive(screen));
    }
    // The grid of the frame chosen.
    void takeGrid() {
        m_grid = m_view->findChild<LineGrid*>(QLatin1String(frame().grid));
        ASSERT_NE(m_grid, nullptr);
    }

    QLineEdit* box(const char* name) {
        auto* w = m_view->findChild<QLineEdit*>(QLatin1String(name));
        return bx::test::found(w, QLatin1String(name));
    }
    QPushButton* button(const char* name) {
        auto* w = m_view->findChild<QPushButton*>(QLatin1String(name));
        return bx::test::found(w, QLatin1String(name));
    }
    void typeInto(const char* name, const QString& text, Qt::Key leave) {
        QLineEdit* e = box(name);
        e->setFocus();
        e->selectAll();
        QTest::keyClicks(e, text);
        QTest::keyClick(e, leave);
    }
    void enter(const char* name) { QTest::keyClick(box(name), Qt::Key_Return); }
    // A line through Enter from its code to its price.
    void enterLine(const QString& code, const QString& qty) {
        typeInto(frame().code, code, Qt::Key_Return);
        if (*frame().itemName) enter(frame().itemName);
        typeInto(frame().qty, qty, Qt::Key_Return);
        enter(frame().unit);
        enter(frame().price);
    }
    // A click on line `line` of the grid (on its total, which has no editor).
    void clickLine(int line) {
        const QRect cell = m_grid->visualRect(m_grid->model()->index(line - 1, 6));
        QTest::mouseClick(m_grid->viewport(), Qt::LeftButton, {}, cell.center());
    }
    QString subtotal() { return box(frame().subtotal)->text(); }
    // The quantity of a line (shown as typed, or as an amount on some frames).
    double qty(int line) { return parseStandardOr(m_grid->cell(line, 3), -1); }

    QWidget* m_view = nullptr;
    LineGrid* m_grid = nullptr;
};

}  // namespace bx::test
