// Starting afresh by keys, as the main window opens the screens: every
// window of the first-run wizard (its pages, and every window their buttons
// open) is left by Escape, has a "Keluar" that works and an access key on
// every button; a new item's name is not lost to one Enter too many; and
// "Transaksi Baru" on every frame that has it starts a document empty of
// the last one's numbers and dates, the keys in its first box.
#include "core/login_state.h"
#include "platform/clock.h"
#include "platform/format.h"
#include "platform/messages.h"
#include "platform/ui/close_guard.h"
#include "platform/ui/date_box.h"
#include "sample_main_window.h"

#include <QAbstractButton>
#include <QApplication>
#include <QHash>
#include <QKeySequence>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QTest>
#include <optional>

using namespace bx;
using namespace bx::test;

namespace {

class FreshStartKeys : public SampleMainWindowTest {
protected:
    void SetUp() override { openMainWindow(QSize(1366, 708)); }
    void TearDown() override {
        closeEveryWindow(messages);
        closeMainWindow();
    }
    // The windows shown now: the main window's children and windows of their own.
    QList<QPointer<QWidget>> shownWindows() const {
        QList<QPointer<QWidget>> out;
        for (QMdiSubWindow* w : main->mdiArea()->subWindowList())
            if (w->isVisible() && w->widget()) out << QPointer<QWidget>(w->widget());
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w != main && w->isVisible() && !w->inherits("QMenu")) out << QPointer<QWidget>(w);
        return out;
    }
    static void settle() {
        QApplication::processEvents();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();
    }
    static bool gone(const QPointer<QWidget>& w) { return !w || !w->isVisible(); }
    static QString nameOf(const QWidget* w) {
        if (!w) return QStringLiteral("(none)");
        return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
    }
    // Escape pressed where the keys are: `window` must close.
    void escapeLeaves(const QPointer<QWidget>& window, const QString& where, QStringList& faults) {
        QWidget* keys = QApplication::focusWidget();
        if (!keys || !(keys == window || window->isAncestorOf(keys))) {
            faults << where + QStringLiteral(": the keys are not in the window but in ") + nameOf(keys);
            if (window) window->setFocus();
            keys = window;
        }
        messages.answerNext(Answer::Yes);
        QTest::keyClick(keys, Qt::Key_Escape);
        settle();
        if (!gone(window)) faults << where + QStringLiteral(": Escape does not leave it");
    }
    static QList<QPushButton*> actions(QWidget* window) {
        QList<QPushButton*> out;
        for (QPushButton* b : window->findChildren<QPushButton*>())
            if (b->isVisible() && b->isEnabled() && !QKeySequence::mnemonic(b->text()).isEmpty()) out << b;
        return out;
    }

    clock::FixedClock fixed{QDate(2026, 12, 14)};
};

// The wizard's pages are the screens the program registers as "SETUP...";
// its other windows are whatever their buttons open, found by pressing each.
TEST_F(FreshStartKeys, EveryWindowOfTheWizardLeavesOnEscapeAndKeysEveryButton) {
    QStringList faults;
    QStringList pages;
    for (const QString& name : registeredScreens())
        if (name.startsWith(QLatin1String("SETUP"))) pages << name;
    ASSERT_GE(pages.size(), 3);
    int stepsSeen = 0;
    for (const QString& page : pages) {
        // The page itself.
        loginState().setupWizard = true;
        keysInMainWindow();
        QPointer<QWidget> shown = openScreen(page);
        settle();
        ASSERT_TRUE(shown) << page.toStdString();
        faults << keylessButtons(shown, page);
        escapeLeaves(shown, page, faults);
        closeEveryWindow(messages);
        // Each of its buttons, by its access key, on the page opened afresh.
        for (int i = 0;; ++i) {
            loginState().setupWizard = true;
            keysInMainWindow();
            QPointer<QWidget> from = openScreen(page);
            settle();
            const QList<QPushButton*> buttons = actions(from);
            if (i >= buttons.size()) {
                closeEveryWindow(messages);
                break;
            }
            QPushButton* b = buttons[i];
            const QString where = page + QStringLiteral(" \"") + b->text() + QLatin1Char('"');
            QList<QPointer<QWidget>> before = shownWindows();
            pressAccessKey(QKeySequence::mnemonic(b->text())[0].key());
            for (const QPointer<QWidget>& w : shownWindows()) {
                if (!w || before.contains(w) || w->objectName().startsWith(QLatin1String("SETUP"))) continue;
                ++stepsSeen;
                const QString at = where + QStringLiteral(" -> ") + nameOf(w);
                faults << keylessButtons(w, at);
                for (QPushButton* quit : w->findChildren<QPushButton*>())
                    if (quit->isVisible() && quit->text().remove(QLatin1Char('&')) == QLatin1String("Keluar") &&
                        !quit->isEnabled())
                        faults << at + QStringLiteral(": \"Keluar\" is grey");
                QApplication::setActiveWindow(w->window());
                if (auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget()))
                    main->mdiArea()->setActiveSubWindow(sub);
                settle();
                escapeLeaves(w, at, faults);
            }
            closeEveryWindow(messages);
        }
    }
    EXPECT_GE(stepsSeen, 5);  // the five steps at least
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
}

// "Isi Data Barang": the code, then Enter twice (once too many), then the
// name: the name is the item's, nothing typed goes elsewhere.
TEST_F(FreshStartKeys, OneEnterTooManyAfterTheItemCodeLosesNoName) {
    keysInMainWindow();
    QPointer<QWidget> s = openScreen(QStringLiteral("Isibarang"));
    settle();
    ASSERT_TRUE(s);
    auto* kode = s->findChild<QLineEdit*>(QStringLiteral("txtkode"));
    ASSERT_EQ(QApplication::focusWidget(), kode);
    QTest::keyClicks(kode, QStringLiteral("ZZ-001"));
    QTest::keyClick(kode, Qt::Key_Return);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    messages.clear();
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Teh Celup Baru"));
    EXPECT_EQ(bx::test::childOf<QLineEdit>(s, QStringLiteral("txtnama"))->text(), QStringLiteral("Teh Celup Baru"))
        << "typed into " << nameOf(QApplication::focusWidget()).toStdString() << ", said "
        << messages.lastText().toStdString();
    closeEveryWindow(messages);

    // The correction of an item, opened by "(E)dit" on the list: the name
    // emptied, Enter, then the new name.
    keysInMainWindow();
    QPointer<QWidget> list = openScreen(QStringLiteral("Dbarang"));
    settle();
    ASSERT_TRUE(list);
    auto* edit = list->findChild<QPushButton*>(QStringLiteral("cmdkoreksi"));
    ASSERT_TRUE(edit && edit->isEnabled());
    pressAccessKey(QKeySequence::mnemonic(edit->text())[0].key());
    auto* nama = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_TRUE(nama && nama->objectName() == QLatin1String("txtnama"))
        << nameOf(QApplication::focusWidget()).toStdString();
    QTest::keyClick(nama, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(nama, Qt::Key_Backspace);
    QTest::keyClick(nama, Qt::Key_Return);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Teh Celup Lama"));
    EXPECT_EQ(nama->text(), QStringLiteral("Teh Celup Lama"))
        << "typed into " << nameOf(QApplication::focusWidget()).toStdString();
}

// Every frame with "Transaksi Baru", in every view of every registered
// screen: each box and date typed over, then "Transaksi Baru" by its key.
// Every box is back as the frame opened, and the keys where they were then.
TEST_F(FreshStartKeys, TransaksiBaruStartsEmptyWithTheKeysInTheFirstBox) {
    QStringList faults;
    int frames = 0;
    // Every code the books know, of every kind a code box may look up.
    QStringList codes;
    for (const char* sql : {"SELECT kode FROM pelanggan ORDER BY kode", "SELECT kode FROM pemasok ORDER BY kode",
                            "SELECT kode FROM bank ORDER BY kode", "SELECT kodes FROM salesman ORDER BY kodes",
                            "SELECT perkiraan FROM coa WHERE tingkat = 'D' ORDER BY perkiraan",
                            "SELECT kode FROM barang ORDER BY kode", "SELECT nomor FROM hpembelian ORDER BY nomor"})
        for (const QString& code : queryLines(db(), QString::fromLatin1(sql))) codes << code;
    eachScreenView(messages, [&](const QString& name, int view, QWidget* screen) {
        QPointer<QWidget> guard(screen);
        QPushButton* fresh = nullptr;
        for (QPushButton* b : screen->findChildren<QPushButton*>())
            if (b->isVisible() && b->isEnabled() &&
                b->text().remove(QLatin1Char('&')) == QLatin1String("Transaksi Baru"))
                fresh = b;
        if (!fresh) return;
        ++frames;
        const QString where = QStringLiteral("%1 view %2").arg(name).arg(view);
        const QKeySequence key = QKeySequence::mnemonic(fresh->text());
        if (key.isEmpty()) {
            faults << where + QStringLiteral(": \"Transaksi Baru\" has no access key");
            return;
        }
        // Where the keys are as the frame opens: its first box (not when the
        // view was chosen by keys, which leaves them in the chooser), or the
        // box after it when that is a date the clerk seldom changes.
        QList<QWidget*> firstBoxes;
        if (QWidget* at = QApplication::focusWidget(); at && !at->property("bxNotTypedData").toBool()) {
            firstBoxes << at;
            if (dynamic_cast<DateBox*>(at))
                for (QWidget* w = at->nextInFocusChain(); w && w != at; w = w->nextInFocusChain())
                    if (!at->isAncestorOf(w) && w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus)) {
                        firstBoxes << w;
                        break;
                    }
        }
        // What the frame holds as it opens. The document's date stays for
        // the next one (a series is typed on one day), and so does what
        // the screen keeps on purpose; a search box is no document's.
        QHash<QWidget*, QString> opened;
        QList<QLineEdit*> boxes;
        for (QLineEdit* e : screen->findChildren<QLineEdit*>())
            if (e->isVisible() && e->isEnabled() && !e->isReadOnly() && !dynamic_cast<DateBox*>(e->parentWidget()) &&
                !e->objectName().startsWith(QLatin1String("qt_")) && !e->property("bxNotTypedData").toBool() &&
                !isKeptForNextDocument(e)) {
                boxes << e;
                opened.insert(e, e->text());
            }
        // The last document's: a number in each box; a code box refuses a
        // code that names nothing (and would refuse "Transaksi Baru" too,
        // as every action that reads the screen), so it takes the first
        // code of the books it accepts.
        for (QLineEdit* e : boxes) {
            if (!guard || !e->isVisible() || !e->isEnabled()) continue;
            const auto typeIn = [&](const QString& text) {
                const size_t shown = messages.messages().size();
                e->setFocus(Qt::TabFocusReason);
                e->selectAll();
                QTest::keyClicks(e, text);
                QTest::keyClick(e, Qt::Key_Tab);
                // A look-up that found nothing says so or opens its list.
                int windows = 0;
                for (QWidget* w : QApplication::topLevelWidgets())
                    if (guard && w != main && w->isVisible() && !w->isAncestorOf(screen) && !w->inherits("QMenu"))
                        ++windows;
                for (QMdiSubWindow* w : main->mdiArea()->subWindowList())
                    if (w->isVisible() && w->widget() != screen) ++windows;
                closeOtherWindows(screen, messages);
                return !guard ||
                       (windows == 0 && (messages.messages().size() == shown || QApplication::focusWidget() != e));
            };
            if (typeIn(QStringLiteral("7"))) continue;
            bool taken = false;
            for (const QString& code : codes)
                if (guard && e->isVisible() && (taken = typeIn(code))) break;
            if (!taken) faults << QStringLiteral("%1: %2 takes no code of the books").arg(where, nameOf(e));
        }
        if (!guard) return;
        for (int i = 0; i < 20; ++i) messages.answerNext(Answer::Yes);
        QApplication::setActiveWindow(screen->window());
        pressAccessKey(key[0].key());
        closeOtherWindows(screen, messages);
        if (!guard) return;
        for (auto it = opened.cbegin(); it != opened.cend(); ++it) {
            auto* w = static_cast<QLineEdit*>(it.key());
            const std::optional<double> now = parseTyped(w->text()), then = parseTyped(it.value());
            const bool sameNumber = now && then && *now == *then;  // "0.00" is the "0" it opened with
            if (w->isVisible() && w->text() != it.value() && !sameNumber)
                faults << QStringLiteral("%1: %2 holds \"%3\", opened with \"%4\"")
                              .arg(where, nameOf(w), w->text(), it.value());
        }
        if (!firstBoxes.isEmpty() && !firstBoxes.contains(QApplication::focusWidget()))
            faults << QStringLiteral("%1: the keys in %2, not %3")
                          .arg(where, nameOf(QApplication::focusWidget()), nameOf(firstBoxes.first()));
    });
    EXPECT_GE(frames, 6);
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
}

// A purchase's due date was its supplier's: the next purchase starts on
// today's, as the screen opened, and with no supplier invoice number.
TEST_F(FreshStartKeys, TransaksiBaruOnAPurchaseForgetsTheInvoiceNumberAndTheDueDate) {
    keysInMainWindow();
    QPointer<QWidget> s = openScreen(QStringLiteral("TPembelian"));
    settle();
    ASSERT_TRUE(s);
    auto* due = s->findChild<DateBox*>(QStringLiteral("DTPicker2"));
    auto* ref = s->findChild<QLineEdit*>(QStringLiteral("txtref"));
    ASSERT_TRUE(due && ref);
    const QDate opened = due->date();
    ref->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(ref, QStringLiteral("INV-0815"));
    due->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(due, QStringLiteral("28"));
    QTest::keyClick(due, Qt::Key_Tab);
    ASSERT_NE(due->date(), opened);
    auto* fresh = s->findChild<QPushButton*>(QStringLiteral("cmdbaru"));
    for (int i = 0; i < 5; ++i) messages.answerNext(Answer::Yes);
    pressAccessKey(QKeySequence::mnemonic(fresh->text())[0].key());
    EXPECT_EQ(due->date(), opened);
    EXPECT_EQ(ref->text(), QStringLiteral("-"));
    EXPECT_EQ(nameOf(QApplication::focusWidget()), QStringLiteral("txtkode"));
}

}  // namespace
