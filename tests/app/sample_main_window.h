#pragma once
// The program as a clerk starts it: the sample company, Admin logged in,
// every subsystem's screens registered and the main window shown at a size
// of the shops' screens. The screen tests of tests/app start from here.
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
#include "opening/ui/opening_screens.h"
#include "platform/ui/date_box.h"
#include "platform/ui/line_grid.h"
#include "production/ui/production_screens.h"
#include "purchases/ui/purchases_screens.h"
#include "receivables/ui/receivables_screens.h"
#include "reportdefs/ui/report_screens.h"
#include "sales/ui/sales_screens.h"
#include "support/checked.h"
#include "support/test_db.h"
#include "tax/ui/tax_screens.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPair>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSize>
#include <QTest>
#include <functional>

namespace bx::test {

// Every subsystem's screens registered on `db`, as main() registers them.
inline void registerEveryScreen(Database& db) {
    registerCoreScreens(db);
    registerLedgerScreens(db);
    registerMasterdataScreens(db);
    registerCashbankScreens(db);
    registerSalesScreens(db);
    registerPurchasesScreens(db);
    registerTaxScreens(db);
    registerReceivablesScreens(db);
    registerProductionScreens(db);
    registerInventoryScreens(db);
    registerImportsScreens(db);
    registerOpeningScreens(db);
    registerReportScreens(db);
}

// Buttons of `window` and everything in it, shown or waiting in a hidden
// panel, that carry a word but no access key.
inline QStringList keylessButtons(QWidget* window, const QString& where) {
    QStringList faults;
    for (QPushButton* b : window->findChildren<QPushButton*>()) {
        if (b->objectName().startsWith(QLatin1String("qt_"))) continue;
        QString letters = b->text();
        letters.remove(QRegularExpression(QStringLiteral("[^A-Za-z]")));
        if (letters.size() >= 2 && !b->text().contains(QLatin1Char('&')))
            faults << QStringLiteral("%1: %2 \"%3\" has no access key").arg(where, b->objectName(), b->text());
    }
    return faults;
}

// The buttons of `screen` an access key starts (fields such as tick boxes
// excepted), with their keys.
inline QList<QPair<QAbstractButton*, int>> accessKeyActions(QWidget* screen) {
    QList<QPair<QAbstractButton*, int>> found;
    for (QAbstractButton* b : screen->findChildren<QAbstractButton*>()) {
        if (qobject_cast<QCheckBox*>(b) || qobject_cast<QRadioButton*>(b) || b->isCheckable()) continue;
        if (!b->isVisible() || !b->isEnabled()) continue;
        const QKeySequence key = QKeySequence::mnemonic(b->text());
        if (key.isEmpty()) continue;
        found.append({b, key[0].key()});
    }
    return found;
}

// The boxes of `screen` a clerk types text or a code into: shown, open to
// typing, neither a date, a number, a choice nor a line grid's editor.
inline QList<QLineEdit*> typedBoxes(QWidget* screen) {
    QList<QLineEdit*> found;
    for (QLineEdit* box : screen->findChildren<QLineEdit*>()) {
        if (!box->isVisible() || !box->isEnabled() || box->isReadOnly() || !(box->focusPolicy() & Qt::TabFocus) ||
            box->echoMode() != QLineEdit::Normal || box->property("bxNumberKind").isValid())
            continue;
        bool inside = false;
        for (QWidget* p = box->parentWidget(); p && p != screen; p = p->parentWidget())
            if (dynamic_cast<DateBox*>(p) || qobject_cast<LineGrid*>(p) || qobject_cast<QComboBox*>(p) ||
                qobject_cast<QAbstractSpinBox*>(p))
                inside = true;
        if (!inside) found << box;
    }
    return found;
}

// Catches the access key's event, or a click's press, on its way to a
// button: what the screen holds then is what the button's action would read.
class ActionWatch : public QObject {
public:
    std::function<void()> reached;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        switch (event->type()) {
            case QEvent::Shortcut:
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonDblClick:
                if (reached) reached();
                return true;  // the action itself does not run
            case QEvent::MouseButtonRelease: return true;
            default: return false;
        }
    }
};

// A fixture's set-up may fail anywhere (a refusal thrown, a failed
// assertion); its teardown then runs on what was made so far: the helpers a
// teardown calls take a main window that was never shown.
class SampleMainWindowTest : public DbTest {
protected:
    SampleMainWindowTest() = default;
    // A new shop's fixture makes its company itself, in a database that holds none.
    explicit SampleMainWindowTest(TestDb::ForNewCompany empty) : DbTest(empty) {}

    // `onSample`: started on the sample because Lokasi.txt named no usable database.
    // `fill`: the sample company is loaded first (a test may have loaded it itself).
    void openMainWindow(QSize size, bool onSample = false, bool fill = true) {
        // The sample company's own administrator, his password stored as the
        // sample builder stores it.
        if (fill) {
            runEverySampleScript(db());
            scrambleSamplePasswords(db());
        }
        LoginAttempt attempt = checkLogin(db(), QStringLiteral("Admin"), QStringLiteral("admin123"));
        if (fill) {
            EXPECT_EQ(attempt.outcome, LoginOutcome::Ok);
        }
        startSession(db(), attempt, QStringLiteral("Admin"));
        showMainWindow(QStringLiteral("Admin"), size, onSample);
    }

    // The main window of the user signed in, every screen registered, shown
    // and active at `size`.
    void showMainWindow(const QString& user, QSize size, bool onSample = false) {
        registerEveryScreen(db());
        main = new MDIForm1(db(), user, onSample);
        main->applyLogin(loginState());
        main->resize(size);
        main->show();
        QApplication::setActiveWindow(main);
        QApplication::processEvents();
    }

    // The keys in the main window, as on a desktop when a screen is opened
    // from its menu: the main window active and a widget of it holding them
    // (a screen is built while they are still there).
    void keysInMainWindow() {
        QApplication::setActiveWindow(main);
        QWidget* holder = main->mdiArea();
        holder->setFocus(Qt::OtherFocusReason);
        QApplication::processEvents();
        ASSERT_EQ(QApplication::focusWidget(), holder) << "the main window does not hold the keys";
    }

    // Every window but the main window closed, each question on the way
    // answered "Ya" through `recorder` (the test's own), and the recorder cleared.
    void closeEveryWindow(MessageRecorder& recorder) {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w != main && w->isVisible() && !w->inherits("QMenu")) {
                recorder.answerNext(Answer::Yes);
                w->close();
            }
        if (main)
            for (QMdiSubWindow* w : main->mdiArea()->subWindowList()) {
                recorder.answerNext(Answer::Yes);
                w->close();
            }
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        recorder.clear();
    }

    // Windows `screen` opened meanwhile (a picker, a preview) closed, and
    // the screen the active one again.
    void closeOtherWindows(QWidget* screen, MessageRecorder& recorder) {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w != main && w->isVisible() && !w->isAncestorOf(screen) && !w->inherits("QMenu")) w->close();
        for (QMdiSubWindow* w : main->mdiArea()->subWindowList())
            if (w->widget() != screen) {
                recorder.answerNext(Answer::Yes);
                w->close();
            }
        QApplication::processEvents();
        QApplication::setActiveWindow(screen->window());
        if (auto* own = qobject_cast<QMdiSubWindow*>(screen->parentWidget())) main->mdiArea()->setActiveSubWindow(own);
    }

    // A screen opened from the menu's place, the keys in the main window first.
    QWidget* openNamed(const char* name) {
        keysInMainWindow();
        QWidget* screen = openScreen(QString::fromLatin1(name));
        QApplication::processEvents();
        return screen;
    }

    // The child `name` of `screen`, a failure when it has none.
    template <typename W = QLineEdit>
    static W* child(QWidget* screen, const char* name) {
        W* w = screen->findChild<W*>(QString::fromLatin1(name));
        return bx::test::found(w, QString::fromLatin1(name));
    }

    // The keys as the desktop delivers them: to the widget that has the
    // focus, else to the active window, once the window system has handed
    // a window back (a window that closed gives the keys back in its turn,
    // before any key typed next arrives).
    static QWidget* keys() {
        const auto target = [] {
            return QApplication::focusWidget() ? QApplication::focusWidget() : QApplication::activeWindow();
        };
        if (!target()) (void)QTest::qWaitFor([&] { return target() != nullptr; }, 2000);
        QWidget* w = target();
        EXPECT_NE(w, nullptr);
        return w;
    }

    // An access key pressed where the keys are. It presses its button,
    // which clicks as it comes up a moment later: this waits for that, not
    // for the clock.
    static void pressAccessKey(int key) {
        QWidget* w = keys();
        if (!w) return;
        QTest::keyClick(w, Qt::Key(key), Qt::AltModifier);
        (void)QTest::qWaitFor([] {
            for (QWidget* each : QApplication::allWidgets())
                if (auto* b = qobject_cast<QAbstractButton*>(each); b && b->isDown()) return false;
            return true;
        });
        QApplication::processEvents();
        QApplication::processEvents();
    }
    // Alt and a letter.
    static void alt(char letter) { pressAccessKey(Qt::Key_A + (letter - 'a')); }

    // The combo box that chooses a screen's view (its frames), if it has one.
    static QComboBox* viewChooser(QWidget* screen) {
        for (QComboBox* c : screen->findChildren<QComboBox*>())
            if (c->property("bxNotTypedData").toBool() && c->isVisibleTo(screen)) return c;
        return nullptr;
    }

    // `screen` at its view `view` (the first one is 0), chosen by keys as a
    // clerk does; false when the screen has no such view.
    bool showView(QWidget* screen, int view, MessageRecorder& recorder) {
        QComboBox* views = viewChooser(screen);
        if (view > 0 && (!views || view >= views->count())) return false;
        if (views && view > 0) {
            views->setFocus();
            for (int i = 0; i < view; ++i) QTest::keyClick(views, Qt::Key_Down);
            closeOtherWindows(screen, recorder);
        }
        return true;
    }

    // Every registered child screen at each of its views in turn, opened as
    // the menu opens it with the keys in the main window; `check` runs on
    // the screen, and every window is closed afterwards (questions "Ya").
    void eachScreenView(MessageRecorder& recorder,
                        const std::function<void(const QString& name, int view, QWidget* screen)>& check) {
        for (const QString& name : registeredScreens()) {
            if (screenKind(name) != ScreenKind::Child) continue;
            for (int view = 0;; ++view) {
                keysInMainWindow();
                QPointer<QWidget> screen = openScreen(name);
                QApplication::processEvents();
                if (!screen) break;
                const bool shown = showView(screen, view, recorder);
                const bool views = viewChooser(screen) != nullptr;
                if (shown) check(name, view, screen);
                closeEveryWindow(recorder);
                if (!shown || !views) break;
            }
        }
    }

    void closeMainWindow() {
        delete main;
        main = nullptr;
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        for (const QString& name : registeredScreens()) unregisterScreen(name);
        resetLoginState();
    }

    MDIForm1* main = nullptr;
};

}  // namespace bx::test
