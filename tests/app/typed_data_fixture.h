#pragma once
// Every registered screen as the main window opens it in a window of
// 1366x708, the sample open on 16 March 2026 and its messages recorded: what
// the tests of what is typed share.
#include "cashbank/ui/cashbank_screens.h"
#include "core/login.h"
#include "core/login_state.h"
#include "core/ui/core_screens.h"
#include "core/ui/mdiform1.h"
#include "core/ui/screen_registry.h"
#include "imports/ui/imports_screens.h"
#include "inventory/ui/inventory_screens.h"
#include "ledger/ui/ledger_screens.h"
#include "masterdata/ui/masterdata_screens.h"
#include "platform/clock.h"
#include "platform/format.h"
#include "platform/messages.h"
#include "platform/ui/close_guard.h"
#include "platform/ui/line_grid.h"
#include "platform/ui/number_box.h"
#include "production/ui/production_screens.h"
#include "purchases/ui/purchases_screens.h"
#include "receivables/ui/receivables_screens.h"
#include "reportdefs/ui/report_screens.h"
#include "sales/ui/sales_screens.h"
#include "sample_main_window.h"
#include "support/test_db.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTest>
#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>
#include <vector>

namespace bx::test {

inline const QSize kTypedDataWindow(1366, 768 - 60);

class TypedData : public SampleMainWindowTest {
protected:
    void SetUp() override { openMainWindow(kTypedDataWindow); }
    void TearDown() override {
        if (main)  // (none when the set-up failed before it)
            for (QMdiSubWindow* w : main->mdiArea()->subWindowList()) {
                messages.answerNext(Answer::Yes);
                w->close();
            }
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w != main && w->isVisible()) {
                messages.answerNext(Answer::Yes);
                w->close();
            }
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        closeMainWindow();
    }

    // The child screens, each opened in turn; `check` runs on the open
    // screen, which is closed afterwards whatever it asks.
    void eachChildScreen(const std::function<void(const QString&, QWidget*)>& check) {
        for (const QString& name : registeredScreens()) {
            if (screenKind(name) != ScreenKind::Child) continue;
            keysInMainWindow();
            QPointer<QWidget> screen = openScreen(name);
            if (!screen) continue;
            QApplication::processEvents();
            check(name, screen);
            closeAll();
        }
    }
    // Every registered child screen in every view of its view chooser, opened
    // as the menu opens it; `check` gets its name ("name (view)") and the
    // screen, and every window is closed after it.
    void eachScreenView(const std::function<void(const QString&, const QPointer<QWidget>&)>& check) {
        for (const QString& name : registeredScreens()) {
            if (screenKind(name) != ScreenKind::Child) continue;
            for (int view = 0;; ++view) {
                QPointer<QWidget> screen = openScreen(name);
                QApplication::processEvents();
                if (!screen) break;
                if (!showView(screen, view, messages)) {
                    closeAll();
                    break;
                }
                QComboBox* views = viewChooser(screen);
                const bool more = views != nullptr;
                check(views ? QStringLiteral("%1 (%2)").arg(name, views->currentText()) : name, screen);
                const bool gone = !screen;
                closeAll();
                if (!more || gone) break;
            }
        }
    }
    void closeAll() { closeEveryWindow(messages); }
    void closeOthers(QWidget* screen) { closeOtherWindows(screen, messages); }
    // The boxes of `screen` one can type into now.
    static std::vector<QLineEdit*> typableBoxes(QWidget* screen) {
        std::vector<QLineEdit*> out;
        for (QLineEdit* b : screen->findChildren<QLineEdit*>())
            if (b->isVisibleTo(screen) && b->isEnabled() && !b->isReadOnly() && b->focusPolicy() != Qt::NoFocus &&
                !b->parentWidget()->inherits("QAbstractSpinBox") && !b->parentWidget()->inherits("QComboBox"))
                out.push_back(b);
        return out;
    }
    static bool isNumberBox(QLineEdit* b) { return b->property("bxNumberKind").isValid(); }
    // A text as the program writes a number ("0.00", "0", "20", "2026"), not
    // a code that happens to read as one ("05.1102").
    static bool holdsANumber(const QString& text) {
        const std::optional<double> v = parseStandard(text);
        return v && (text == formatStandard(*v) || text == formatWhole(*v) || text == formatQuantity(*v));
    }
    // What `control` holds is still `before`: a number box judged and shown
    // in the program's form as Tab leaves it ("7" as 7.00) holds it too.
    static bool stillHolds(QWidget* control, const QString& before, const QString& now) {
        if (now == before) return true;
        auto* box = qobject_cast<QLineEdit*>(control);
        if (!box || !isNumberBox(box)) return false;
        const std::optional<double> was = parseTyped(before);
        const std::optional<double> is = parseTyped(now);
        return was && is && *was == *is;
    }
    static QString where(const QString& name, QLineEdit* b) {
        return QStringLiteral("%1 %2").arg(name, b->objectName());
    }
    // Typed into `box` from empty, with its own key rules.
    static void typeInto(QLineEdit* box, const QString& text) {
        box->setFocus();
        QApplication::processEvents();
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Backspace);
        QTest::keyClicks(box, text);
    }
    // Whether a message quoting `text` refused it (or, not `quoted`, a
    // message that is `text`).
    bool refused(const QString& text, bool quoted = true) const {
        const QString quote = QLatin1Char('"') + text + QLatin1Char('"');
        for (const Message& m : messages.messages())
            if (quoted ? m.text.contains(quote) : m.text == text) return true;
        return false;
    }
    // The editors of every line grid on `screen` shown on its first line, so
    // that the grid's cells are swept as the boxes are.
    static void showGridEditors(QWidget* screen) {
        for (QTableWidget* t : screen->findChildren<QTableWidget*>())
            if (auto* grid = dynamic_cast<LineGrid*>(t); grid && grid->isVisibleTo(screen)) grid->showEditors();
        QApplication::processEvents();
    }

    clock::FixedClock fixed{QDate(2026, 3, 16)};
    MessageRecorder messages;
};

}  // namespace bx::test
