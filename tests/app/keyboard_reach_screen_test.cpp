// The screens of receivables, stock, assembling, jobs and imports by keyboard
// alone, as the main window opens them: every button is reached by Alt and a
// letter of its own, a grid that is only read is one Tab stop, a placeholder
// is replaced by what is typed, and assembling's Enter chain and group list.
#include "cashbank/ui/cashbank_screens.h"
#include "core/login.h"
#include "core/login_state.h"
#include "core/ui/core_screens.h"
#include "core/ui/mdiform1.h"
#include "core/ui/screen_registry.h"
#include "imports/ui/imports_screens.h"
#include "inventory/ui/inventory_screens.h"
#include "inventory/ui/penyesuaianb.h"
#include "ledger/ui/ledger_screens.h"
#include "masterdata/ui/masterdata_screens.h"
#include "platform/clock.h"
#include "platform/messages.h"
#include "platform/ui/line_grid.h"
#include "production/ui/dassembling.h"
#include "production/ui/production_screens.h"
#include "purchases/ui/purchases_screens.h"
#include "receivables/ui/receivables_screens.h"
#include "reportdefs/ui/report_screens.h"
#include "sales/ui/sales_screens.h"
#include "sample_main_window.h"
#include "support/test_db.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QHash>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSet>
#include <QStackedWidget>
#include <QTest>
#include <functional>
#include <memory>

using namespace bx;
using namespace bx::test;

namespace {

class KeyboardReach : public SampleMainWindowTest {
protected:
    void SetUp() override { openMainWindow(QSize(1366, 708)); }
    void TearDown() override { closeMainWindow(); }
    static void closeScreen(QWidget* screen) {
        screen->close();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    clock::FixedClock fixed{QDate(2026, 3, 16)};
};

// A registered screen, readied as a clerk would have it (a mode chosen, a
// job opened); `ready` may be empty.
struct ScreenCase {
    const char* screen;
    const char* state;
    std::function<void(QWidget*)> ready;
};

void chooseMode(QWidget* screen, int index) {
    auto* kind = screen->findChild<QComboBox*>(QStringLiteral("Combo1"));
    ASSERT_NE(kind, nullptr);
    kind->setCurrentIndex(index);
    emit kind->activated(index);
}

void openJob(QWidget* screen, const char* how) {
    QMetaObject::invokeMethod(screen, how, Qt::DirectConnection, Q_ARG(QString, QStringLiteral("JOB-003")));
}

const std::vector<ScreenCase>& namedScreens() {
    static const std::vector<ScreenCase> cases = {
        {"bpiutang", "receipt", nullptr},
        {"bpiutang", "manual receivable", [](QWidget* s) { chooseMode(s, 0); }},
        {"bhutang", "payment", nullptr},
        {"bhutang", "manual payable", [](QWidget* s) { chooseMode(s, 0); }},
        {"postingpiutang", "", nullptr},
        {"tambahvoucher", "", nullptr},
        {"postingvoucher", "", nullptr},
        {"KartuV", "", nullptr},
        {"Penyesuaian", "", nullptr},
        {"Penyesuaian2", "", nullptr},
        {"Mutasi", "", nullptr},
        {"DMutasi", "", nullptr},
        {"Produksi", "", nullptr},
        {"dassembling", "", nullptr},
        {"RAssembling", "", nullptr},
        {"job", "", nullptr},
        {"isiJob1", "new", [](QWidget* s) { QMetaObject::invokeMethod(s, "startNew", Qt::DirectConnection); }},
        {"isiJob1", "edit", [](QWidget* s) { openJob(s, "edit"); }},
        {"isiJob1", "completion", [](QWidget* s) { openJob(s, "complete"); }},
        {"Costing", "", nullptr},
        {"HCosting", "", nullptr},
        {"Estimasi", "", nullptr},
        {"JRetail", "", nullptr},
        {"SimpleClientMain", "", nullptr},
        {"Dbarang", "", nullptr},
        {"Kartubarang", "", nullptr},
    };
    return cases;
}

// Every shown push button captioned with a word has an access key, and no
// two shown buttons (or captions of boxes) of `window` share one: Qt would
// then only move the focus between them. Nor does one take a key of the
// main window's menu bar: Alt and that letter opens the menu instead.
QStringList accessKeyFaults(QWidget* window, const QString& where) {
    QStringList faults;
    QHash<int, QString> taken;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* main = qobject_cast<QMainWindow*>(top); main && main->menuWidget())
            for (QAction* menu : main->menuWidget()->actions())
                taken.insert(QKeySequence::mnemonic(menu->text())[0].toCombined(),
                             QStringLiteral("the main window's \"%1\"").arg(menu->text()));
    taken.remove(0);
    const auto take = [&](const QString& text, const QString& owner) {
        const int key = QKeySequence::mnemonic(text)[0].toCombined();
        if (key == 0) return;
        if (taken.contains(key))
            faults << QStringLiteral("%1: %2 and %3 share a key").arg(where, owner, taken.value(key));
        taken.insert(key, owner);
    };
    for (QAbstractButton* b : window->findChildren<QAbstractButton*>()) {
        if (!b->isVisibleTo(window) || b->objectName().startsWith(QLatin1String("qt_"))) continue;
        QString letters = b->text();
        letters.remove(QRegularExpression(QStringLiteral("[^A-Za-z]")));
        const QString owner = QStringLiteral("%1 \"%2\"").arg(b->objectName(), b->text());
        if (qobject_cast<QPushButton*>(b) && letters.size() >= 2 && !b->text().contains(QLatin1Char('&')))
            faults << QStringLiteral("%1: %2 has no access key").arg(where, owner);
        take(b->text(), owner);
    }
    for (QLabel* l : window->findChildren<QLabel*>())
        if (l->isVisibleTo(window) && l->buddy()) take(l->text(), QStringLiteral("\"%1\"").arg(l->text()));
    return faults;
}

}  // namespace

TEST_F(KeyboardReach, EveryButtonOfTheScreensHasAnAccessKeyOfItsOwn) {
    QStringList faults;
    for (const ScreenCase& c : namedScreens()) {
        const QString where = QStringLiteral("%1 %2").arg(QLatin1String(c.screen), QLatin1String(c.state)).trimmed();
        QWidget* screen = openScreen(QLatin1String(c.screen));
        if (!screen) {
            faults << where + QStringLiteral(": not registered");
            continue;
        }
        if (c.ready) c.ready(screen);
        QApplication::processEvents();
        faults << accessKeyFaults(screen, where);
        closeScreen(screen);
    }
    // The windows the screens open for themselves.
    {
        Isigroupassembling groupEntry(db(), nullptr);
        groupEntry.show();
        faults << accessKeyFaults(&groupEntry, QStringLiteral("Isigroupassembling"));
    }
    {
        PenyesuaianB restockPosting(db());
        restockPosting.show();
        faults << accessKeyFaults(&restockPosting, QStringLiteral("PenyesuaianB"));
    }
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
}

// The same over every registered screen as the main window opens it.
TEST_F(KeyboardReach, EveryButtonOfEveryRegisteredScreenHasAnAccessKeyOfItsOwn) {
    QStringList faults;
    for (const QString& name : registeredScreens()) {
        if (screenKind(name) != ScreenKind::Child) continue;
        QPointer<QWidget> screen = openScreen(name);
        if (!screen) continue;
        QApplication::processEvents();
        faults << accessKeyFaults(screen, name);
        // Windows the screen opened for itself (a picker) go with it.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w != main && w->isVisible() && !w->inherits("QMenu")) w->close();
        for (QMdiSubWindow* w : main->mdiArea()->subWindowList()) w->close();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
}

// On the receipt, as the main window opens it: Alt+J reaches "Jenis
// Transaksi", and the key "Mulai cari" is given searches instead of opening
// the main window's menu (whose Alt+M it had).
TEST_F(KeyboardReach, TheReceiptsKindAndSearchAnswerTheirOwnKeys) {
    QWidget* screen = openScreen(QStringLiteral("bpiutang"));
    ASSERT_NE(screen, nullptr);
    QApplication::processEvents();
    auto* kind = screen->findChild<QComboBox*>(QStringLiteral("Combo1"));
    ASSERT_NE(kind, nullptr);
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_J, Qt::AltModifier);
    EXPECT_EQ(QApplication::focusWidget(), kind);
    auto* search = screen->findChild<QPushButton*>(QStringLiteral("Command7"));
    ASSERT_NE(search, nullptr);
    const int key = QKeySequence::mnemonic(search->text())[0].toCombined();
    ASSERT_NE(key, 0) << search->text().toStdString();
    EXPECT_NE(key, QKeyCombination(Qt::ALT, Qt::Key_M).toCombined()) << search->text().toStdString();
    closeScreen(screen);
}

// The settings and the company record, reached from the menu, are worked
// by keys as the entry screens are: "Simpan" and "Keluar" have their keys.
TEST_F(KeyboardReach, TheSettingsAndTheCompanyRecordHaveAccessKeys) {
    QStringList faults;
    for (const char* name : {"Retail", "perusahaan"}) {
        QWidget* screen = openScreen(QLatin1String(name));
        ASSERT_NE(screen, nullptr) << name;
        QApplication::processEvents();
        faults << accessKeyFaults(screen, QLatin1String(name));
        closeScreen(screen);
    }
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
}

// A grid that is only read takes one Tab: the next Tab leaves it. Checked on
// every such grid of the screens, and by keys on the cashier import's two.
TEST_F(KeyboardReach, TabLeavesAGridThatIsOnlyRead) {
    QStringList faults;
    for (const ScreenCase& c : namedScreens()) {
        QWidget* screen = openScreen(QLatin1String(c.screen));
        ASSERT_NE(screen, nullptr) << c.screen;
        if (c.ready) c.ready(screen);
        for (QAbstractItemView* view : screen->findChildren<QAbstractItemView*>())
            if (view->editTriggers() == QAbstractItemView::NoEditTriggers && view->tabKeyNavigation())
                faults << QStringLiteral("%1: %2 keeps Tab").arg(QLatin1String(c.screen), view->objectName());
        closeScreen(screen);
    }
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();

    QWidget* screen = openScreen(QStringLiteral("JRetail"));
    ASSERT_NE(screen, nullptr);
    QApplication::processEvents();
    for (const char* name : {"flexgrid", "FlexGrid1"}) {
        auto* grid = screen->findChild<QAbstractItemView*>(QLatin1String(name));
        ASSERT_NE(grid, nullptr) << name;
        // Rows to pass, as a day of sales would have.
        if (auto* table = qobject_cast<QTableWidget*>(grid); table && table->rowCount() == 0) {
            table->setColumnCount(std::max(table->columnCount(), 6));
            table->setRowCount(5);
        }
        grid->setFocus();
        QApplication::processEvents();
        ASSERT_EQ(QApplication::focusWidget(), grid) << name;
        QTest::keyClick(grid, Qt::Key_Tab);
        EXPECT_NE(QApplication::focusWidget(), grid) << name;
    }
    closeScreen(screen);
}

// A box holding its placeholder selects it when Tab or the screen puts the
// focus there: "ETL-01" typed replaces the "-" of the transfer's and the
// assembling's "No. Ref.".
TEST_F(KeyboardReach, TypingReplacesAPlaceholder) {
    for (const char* name : {"Mutasi", "Produksi"}) {
        QWidget* screen = openScreen(QLatin1String(name));
        ASSERT_NE(screen, nullptr) << name;
        QApplication::processEvents();
        auto* ref = screen->findChild<QLineEdit*>(QStringLiteral("txtref"));
        ASSERT_NE(ref, nullptr) << name;
        ASSERT_EQ(ref->text(), QStringLiteral("-")) << name;
        for (Qt::FocusReason how : {Qt::OtherFocusReason, Qt::MouseFocusReason}) {
            ref->setText(QStringLiteral("-"));
            bx::test::childOf<QWidget>(screen, QStringLiteral("txtket"))->setFocus();
            QApplication::processEvents();
            ref->setFocus(how);
            QApplication::processEvents();
            QTest::keyClicks(ref, QStringLiteral("ETL-01"));
            EXPECT_EQ(ref->text(), QStringLiteral("ETL-01")) << name << " focus " << how;
        }
        // A text of the user's own is not selected: typing adds to it.
        ref->setText(QStringLiteral("ETL"));
        bx::test::childOf<QWidget>(screen, QStringLiteral("txtket"))->setFocus();
        QApplication::processEvents();
        ref->setFocus(Qt::OtherFocusReason);
        QApplication::processEvents();
        ref->end(false);
        QTest::keyClicks(ref, QStringLiteral("-01"));
        EXPECT_EQ(ref->text(), QStringLiteral("ETL-01")) << name;
        closeScreen(screen);
    }
}

// Assembling: Enter from the reference goes through the remark to the
// finished good, never into the group, and the group takes only its listed
// values (typing a letter cannot replace it).
TEST_F(KeyboardReach, AssemblingsEnterChainPassesTheGroupWhichTakesOnlyItsList) {
    QWidget* screen = openScreen(QStringLiteral("Produksi"));
    ASSERT_NE(screen, nullptr);
    QApplication::processEvents();
    auto* group = screen->findChild<QComboBox*>(QStringLiteral("Combo2"));
    ASSERT_NE(group, nullptr);
    EXPECT_FALSE(group->isEditable());
    ASSERT_GT(group->count(), 0);
    const QStringList listed = [&] {
        QStringList out;
        for (int i = 0; i < group->count(); ++i) out << group->itemText(i);
        return out;
    }();
    auto* ref = screen->findChild<QLineEdit*>(QStringLiteral("txtref"));
    ref->setFocus();
    QApplication::processEvents();
    QStringList visited;
    for (int press = 0; press < 3; ++press) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QApplication::processEvents();
        visited << QApplication::focusWidget()->objectName();
        if (QApplication::focusWidget() == group) break;
        if (QApplication::focusWidget()->objectName() == QLatin1String("Command1")) break;
    }
    EXPECT_EQ(visited, (QStringList{QStringLiteral("txtket"), QStringLiteral("Command1")}));
    group->setFocus();
    QTest::keyClicks(group, QStringLiteral("Parcel Lebaran baru"));
    EXPECT_TRUE(listed.contains(group->currentText())) << group->currentText().toStdString();
    closeScreen(screen);
}

// Tab goes round each screen and reaches every control that takes the focus
// by Tab and can be used now (shown and enabled), buttons included; the
// options of one parent are one stop, the arrows moving among them.
TEST_F(KeyboardReach, TabReachesEveryControlOfTheScreens) {
    // Each screen in a window of its own, at the size it asks for: a screen
    // moved into a scroll area by the main window gets a Tab order of its own.
    delete main;
    main = nullptr;
    QStringList faults;
    for (const ScreenCase& c : namedScreens()) {
        const QString where = QStringLiteral("%1 %2").arg(QLatin1String(c.screen), QLatin1String(c.state)).trimmed();
        QWidget* screen = openScreen(QLatin1String(c.screen));
        ASSERT_NE(screen, nullptr) << c.screen;
        if (c.ready) c.ready(screen);
        QApplication::processEvents();
        QList<QWidget*> wanted;
        for (QWidget* w : screen->findChildren<QWidget*>()) {
            if (!w->isVisibleTo(screen) || !w->isEnabled() || !(w->focusPolicy() & Qt::TabFocus)) continue;
            if (w->focusProxy() || qobject_cast<QAbstractScrollArea*>(w->parentWidget())) continue;
            if (w->objectName().startsWith(QLatin1String("qt_")) || w->inherits("QScrollBar")) continue;
            // Of a set of options Tab stops on the chosen one; the arrows reach the others.
            if (auto* o = qobject_cast<QRadioButton*>(w); o && o->autoExclusive() && !o->isChecked()) continue;
            wanted << w;
        }
        QWidget* start = nullptr;
        for (QWidget* w : wanted)
            if (qobject_cast<QLineEdit*>(w)) {
                start = w;
                break;
            }
        if (!start && !wanted.isEmpty()) start = wanted.first();
        if (!start) {
            closeScreen(screen);
            continue;
        }
        start->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        QSet<QWidget*> reached;
        for (int press = 0; press < 400; ++press) {
            QWidget* f = QApplication::focusWidget();
            if (!f || !screen->isAncestorOf(f)) break;
            reached.insert(f);
            QTest::keyClick(f, Qt::Key_Tab);
            QApplication::processEvents();
        }
        // The options of one parent are one stop: the arrows move among them.
        for (QWidget* w : QList<QWidget*>(reached.begin(), reached.end()))
            if (qobject_cast<QRadioButton*>(w))
                for (QRadioButton* o : w->parentWidget()->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly))
                    reached.insert(o);
        for (QWidget* w : wanted)
            if (!reached.contains(w))
                faults << QStringLiteral("%1: %2 (%3) is not reached by Tab")
                              .arg(where, w->objectName(), QString::fromLatin1(w->metaObject()->className()));
        closeScreen(screen);
    }
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
}

namespace {

// The frame a control is read within: the nearest group box, framed panel
// or page of tabs around it, else the screen.
QWidget* readingFrame(QWidget* w, QWidget* screen) {
    for (QWidget* p = w->parentWidget(); p && p != screen; p = p->parentWidget()) {
        if (qobject_cast<QGroupBox*>(p) || qobject_cast<QStackedWidget*>(p->parentWidget())) return p;
        if (auto* f = qobject_cast<QFrame*>(p);
            f && f->frameShape() != QFrame::NoFrame && !qobject_cast<QAbstractScrollArea*>(f))
            return p;
    }
    return screen;
}

// Where Tab may go against the reading order ("screen control"), each with
// its reason: the order the screen's own description gives. None so far.
const QSet<QString>& tabOrderExceptions() {
    static const QSet<QString> exceptions;
    return exceptions;
}

}  // namespace

// Tab follows the reading order on every registered screen and each of its
// views, as the main window opens them: within a frame the next stop never
// stands above the one left in the same column, nor left of it on the same
// row. A line grid is one stop (its editors and "X" go along the line).
TEST_F(KeyboardReach, TabFollowsTheReadingOrderOfEveryScreen) {
    QStringList faults;
    int screens = 0;
    eachScreenView(messages, [&](const QString& name, int view, QWidget* screen) {
        ++screens;
        const QString where = QStringLiteral("%1 view %2").arg(name).arg(view);
        // The stop a control counts as: its line grid, else itself.
        const auto stopOf = [&](QWidget* w) -> QWidget* {
            for (QWidget* p = w; p && p != screen; p = p->parentWidget())
                if (qobject_cast<LineGrid*>(p)) return p;
            return w;
        };
        QWidget* start = nullptr;
        for (QWidget* w : screen->findChildren<QWidget*>())
            if (w->isVisibleTo(screen) && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus) && !w->focusProxy() &&
                !w->objectName().startsWith(QLatin1String("qt_"))) {
                start = w;
                break;
            }
        if (start) {
            start->setFocus(Qt::TabFocusReason);
            QApplication::processEvents();
        }
        QList<QWidget*> chain;
        for (int press = 0; start && press < 200; ++press) {
            QWidget* f = QApplication::focusWidget();
            if (!f || !screen->isAncestorOf(f)) break;
            QWidget* stop = stopOf(f);
            if (!chain.isEmpty() && stop == chain.first() && chain.size() > 1) break;
            if (chain.isEmpty() || chain.last() != stop) chain << stop;
            QTest::keyClick(f, Qt::Key_Tab);
            QApplication::processEvents();
            closeOtherWindows(screen, messages);
        }
        // Tab from the last stop goes round to the top of the screen.
        int top = INT_MAX;
        for (QWidget* w : chain) top = std::min(top, w->mapTo(screen, QPoint(0, 0)).y() + w->height());
        for (int i = 1; i < chain.size(); ++i) {
            QWidget* a = chain[i - 1];
            QWidget* b = chain[i];
            if (b->mapTo(screen, QPoint(0, 0)).y() < top) continue;
            if (readingFrame(a, screen) != readingFrame(b, screen)) continue;
            if (tabOrderExceptions().contains(name + QLatin1Char(' ') + b->objectName())) continue;
            const QRect ra(a->mapTo(screen, QPoint(0, 0)), a->size());
            const QRect rb(b->mapTo(screen, QPoint(0, 0)), b->size());
            const bool sameColumn = ra.left() < rb.right() && rb.left() < ra.right();
            const bool sameRow = ra.top() < rb.bottom() && rb.top() < ra.bottom();
            if ((sameColumn && rb.bottom() <= ra.top()) || (sameRow && !sameColumn && rb.right() <= ra.left()))
                faults
                    << QStringLiteral("%1: Tab from %2 goes back to %3").arg(where, a->objectName(), b->objectName());
        }
    });
    EXPECT_GE(screens, 100);
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
}
