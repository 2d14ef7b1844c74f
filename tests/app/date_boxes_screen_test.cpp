// Every date box of every registered screen, as the main window opens it and
// in every view of a screen that has several: typed with real keys, the day
// and Tab leave the box for the next one of the tab chain with the month and
// the year as they were, and a date that does not exist is refused where it
// is typed, the box keeping its date; no box beside it shows its date again
// without taking a typed one. The clock stands on 2 January: 31/12 of the
// year before, typed day first, is taken by every box (those that take no
// day after today included), though "31" alone reads 31/01 on its way.
#include "platform/clock.h"
#include "platform/format.h"
#include "platform/messages.h"
#include "platform/ui/date_box.h"
#include "sample_main_window.h"
#include "support/checked.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QSet>
#include <QStyleHints>
#include <QTest>
#include <vector>

using namespace bx;
using namespace bx::test;

namespace {

class DateBoxSweep : public SampleMainWindowTest {
protected:
    void SetUp() override { openMainWindow(QSize(1366, 708)); }
    void TearDown() override {
        closeAll();
        closeMainWindow();
    }
    void closeAll() { closeEveryWindow(messages); }
    void closeOthers(QWidget* screen) { closeOtherWindows(screen, messages); }
    // Where Tab from `from` goes by the screen's tab chain, as Qt walks it:
    // the next widget after it that takes focus by Tab (by its focus proxy
    // when it has one, a compound widget's inner parts passed over), shown
    // and enabled, inside the same window or child window (the child window
    // itself passed over: from its last stop Tab wraps to its first).
    static QWidget* nextTabStop(QWidget* from) {
        QWidget* scope = from;
        while (!scope->isWindow() && scope->windowType() != Qt::SubWindow && scope->parentWidget())
            scope = scope->parentWidget();
        const Qt::FocusPolicy flag = QGuiApplication::styleHints()->tabFocusBehavior() == Qt::TabFocusAllControls
                                         ? Qt::TabFocus
                                         : Qt::StrongFocus;
        for (QWidget* w = from->nextInFocusChain(); w && w != from; w = w->nextInFocusChain()) {
            QWidget* proxy = w->focusProxy();
            while (proxy && proxy->focusProxy()) proxy = proxy->focusProxy();
            QWidget* taker = proxy ? proxy : w;
            const bool takes = taker->isEnabled() && (taker->focusPolicy() & flag) == flag;
            const bool innerPart = proxy && proxy->isAncestorOf(w);
            if (takes && !innerPart && w->isVisibleTo(scope) && w->isEnabled() && scope->isAncestorOf(w) &&
                w != scope && taker != from)
                return taker;
        }
        return nullptr;
    }
    static QString named(const QWidget* w) {
        if (!w) return QStringLiteral("(none)");
        return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
    }
    // The keys of one box, as a clerk types them; faults are added.
    void sweep(const QString& at, QPointer<QWidget> screen, DateBox* box, QStringList& faults) {
        const QString where = at + QLatin1Char(' ') + box->objectName();
        const QDate shown = box->date();
        QWidget* next = nextTabStop(box);
        // The day typed, then Tab: one digit (the keys stay in the day) and two
        // (the day is full, the keys stand in the month). Days up to the one
        // shown (today on most boxes), so that a box taking no day after
        // today takes them too, the second never the day the first left.
        for (const QString& typedDay :
             {QString::number(shown.day() == 1 ? 2 : 1), QStringLiteral("0%1").arg(shown.day() == 1 ? 1 : 2)}) {
            const int day = typedDay.toInt();
            box->setFocus(Qt::TabFocusReason);
            if (QApplication::focusWidget() != box) {
                faults << where + QStringLiteral(": takes no keys");
                return;
            }
            messages.clear();
            QTest::keyClicks(box, typedDay);
            QTest::keyClick(box, Qt::Key_Tab);
            if (!screen) return;
            const QDate expected(shown.year(), shown.month(), day);
            if (box->date() != expected)
                faults << QStringLiteral("%1: \"%2\" and Tab gave %3").arg(where, typedDay, showDate(box->date()));
            if (QApplication::focusWidget() != next)
                faults << QStringLiteral("%1: \"%2\" and Tab put the keys in %3, not in %4")
                              .arg(where, typedDay, named(QApplication::focusWidget()), named(next));
            if (!messages.messages().empty()) faults << where + QStringLiteral(": said ") + messages.lastText();
            closeOthers(screen);
        }
        // A click into each part in turn, then its digits: the day, the
        // month and the year typed so make one date, whatever was typed in
        // the part before. The text reads dd/MM/yyyy: the day at 0, the
        // month at 3, the year at 6.
        {
            QLineEdit* text = box->findChild<QLineEdit*>();
            const QDate typed(2025, shown.month() == 10 ? 11 : 10, 5);
            messages.clear();
            // Where the text shows the character at `position`: measured with
            // the cursor there, the click then puts it there itself.
            const auto clickAt = [&](int position) {
                text->setCursorPosition(position);
                const QPoint at = text->inputMethodQuery(Qt::ImCursorRectangle).toRect().center() + QPoint(2, 0);
                text->setCursorPosition(0);
                QTest::mouseClick(text, Qt::LeftButton, Qt::NoModifier, at);
            };
            clickAt(1);
            QTest::keyClicks(box, QStringLiteral("05"));
            clickAt(4);
            QTest::keyClicks(box, typed.toString(QStringLiteral("MM")));
            clickAt(8);
            QTest::keyClicks(box, QStringLiteral("2025"));
            if (!screen) return;
            if (box->date() != typed || text->text() != showDate(typed))
                faults << QStringLiteral("%1: day, month and year typed after a click into each gave %2 (shows %3)")
                              .arg(where, showDate(box->date()), text->text());
            if (!messages.messages().empty())
                faults << where + QStringLiteral(": a click into each part said ") + messages.lastText();
            closeOthers(screen);
            if (QApplication::focusWidget() == box) QTest::keyClick(box, Qt::Key_Tab);
            if (!screen) return;
            closeOthers(screen);
            box->setDate(shown);
        }
        // The last day of the year before, typed day first on 2 January:
        // "31" shows 31/01/2027 on its way, a day after today; the whole
        // date is what is judged, and the screen hears only it.
        {
            box->setFocus(Qt::TabFocusReason);
            messages.clear();
            std::vector<QDate> heard;
            const QMetaObject::Connection listening =
                QObject::connect(box, &QDateEdit::dateChanged, box, [&heard](QDate d) { heard.push_back(d); });
            QTest::keyClicks(box, QStringLiteral("31122026"));
            if (screen && QApplication::focusWidget() == box) QTest::keyClick(box, Qt::Key_Tab);
            if (!screen) return;
            QObject::disconnect(listening);
            const QDate yearEnd(2026, 12, 31);
            if (box->date() != yearEnd)
                faults << where + QStringLiteral(": \"31122026\" typed on 02/01/2027 gave ") + showDate(box->date());
            if (!messages.messages().empty())
                faults << where + QStringLiteral(": \"31122026\" typed on 02/01/2027 said ") + messages.lastText();
            for (const QDate& d : heard)
                if (d != yearEnd)
                    faults << where + QStringLiteral(": the screen heard %1 on the way to 31/12/2026").arg(showDate(d));
            closeOthers(screen);
            box->setDate(shown);
        }
        // A date that does not exist.
        const QDate before = box->date();
        box->setFocus(Qt::TabFocusReason);
        messages.clear();
        QTest::keyClicks(box, QStringLiteral("31/04/2026"));
        if (!screen) return;
        const std::vector<Message>& said = messages.messages();
        if (said.size() != 1 || said.front().text != QLatin1String("Tanggal 31/04/2026 tidak ada !"))
            faults << where + QStringLiteral(": \"31/04/2026\" not refused as typed (%1 messages, last \"%2\")")
                                  .arg(said.size())
                                  .arg(messages.lastText());
        if (box->date() != before)
            faults << where + QStringLiteral(": \"31/04/2026\" changed the date to ") + showDate(box->date());
        if (QApplication::focusWidget() != box) faults << where + QStringLiteral(": the keys left after the refusal");
        closeOthers(screen);
    }

    clock::FixedClock fixed{QDate(2027, 1, 2)};
    MessageRecorder messages;
};

TEST_F(DateBoxSweep, EveryDateBoxIsOneTabStopAndRefusesADateThatDoesNotExist) {
    QStringList faults;
    QStringList unreached;
    int swept = 0;
    for (const QString& name : registeredScreens()) {
        QSet<QString> done;  // the boxes of this screen swept, in any view
        QStringList all;
        // The boxes shown, enabled and typable now and not swept yet.
        const auto sweepShown = [&](const QString& at, QPointer<QWidget> screen) {
            for (DateBox* box : screen->findChildren<DateBox*>()) {
                if (!all.contains(box->objectName())) all << box->objectName();
                if (done.contains(box->objectName()) || !box->isVisible() || !box->isEnabled() || box->isReadOnly())
                    continue;
                done.insert(box->objectName());
                // The date shown again beside its box, in a box that takes no
                // key: the clerk types there and nothing happens (a box that
                // shows also that there is no date is the screen's choice).
                for (QLineEdit* shadow : box->parentWidget()->findChildren<QLineEdit*>(Qt::FindDirectChildrenOnly))
                    if (shadow->isVisible() && shadow->isReadOnly() && shadow->text() == box->text() &&
                        !shadow->property("bxDateOrNone").toBool())
                        faults << QStringLiteral("%1 %2: its date shown again in %3, which takes no typing")
                                      .arg(at, box->objectName(), shadow->objectName());
                ++swept;
                sweep(at, screen, box, faults);
                if (!screen) {
                    faults << at + QStringLiteral(" closed while its dates were typed");
                    return;
                }
            }
        };
        const auto missing = [&] {
            for (const QString& box : all)
                if (!done.contains(box)) return true;
            return false;
        };
        for (int view = 0;; ++view) {
            QPointer<QWidget> screen = openScreen(name);
            QApplication::processEvents();
            if (!screen) break;
            closeOthers(screen);
            if (!showView(screen, view, messages)) {
                closeAll();
                break;
            }
            QComboBox* views = viewChooser(screen);
            const QString at = views ? QStringLiteral("%1 (%2)").arg(name, views->currentText()) : name;
            sweepShown(at, screen);
            // Boxes an option or a choice of the screen shows or enables: each
            // option and each choice in turn, by keys, until none is left.
            for (QAbstractButton* option :
                 screen ? screen->findChildren<QAbstractButton*>() : QList<QAbstractButton*>()) {
                if (!screen || !missing()) break;
                if (!option->isCheckable() || !option->isVisible() || !option->isEnabled()) continue;
                option->setFocus();
                QTest::keyClick(option, Qt::Key_Space);
                if (!screen) break;
                closeOthers(screen);
                sweepShown(at + QStringLiteral(" \"") + option->text() + QLatin1Char('"'), screen);
            }
            for (QComboBox* choice : screen ? screen->findChildren<QComboBox*>() : QList<QComboBox*>()) {
                if (!screen || !missing()) break;
                if (choice == views || !choice->isVisible() || !choice->isEnabled() || choice->isEditable()) continue;
                const int first = choice->currentIndex();
                for (int i = 0; i < choice->count() && screen && missing(); ++i) {
                    if (i == first) continue;
                    choice->setFocus();
                    QTest::keyClick(choice, Qt::Key_Home);
                    for (int down = 0; down < i; ++down) QTest::keyClick(choice, Qt::Key_Down);
                    if (!screen) break;
                    closeOthers(screen);
                    sweepShown(at + QStringLiteral(" (%1)").arg(choice->currentText()), screen);
                }
            }
            closeAll();
            if (!views) break;
        }
        // A box shown only after an action of the screen's own (a job's
        // detail asked for, a period report chosen in the catalogue): shown
        // and enabled here, and swept in its tab chain as the others.
        if (missing()) {
            QPointer<QWidget> screen = openScreen(name);
            QApplication::processEvents();
            if (screen) {
                closeOthers(screen);
                for (DateBox* box : screen->findChildren<DateBox*>()) {
                    if (done.contains(box->objectName())) continue;
                    for (QWidget* w = box; w && w != screen; w = w->parentWidget()) {
                        if (!w->isVisibleTo(w->parentWidget())) w->show();
                        w->setEnabled(true);
                    }
                }
                QApplication::processEvents();
                sweepShown(name + QStringLiteral(" (shown by the test)"), screen);
                closeAll();
            }
        }
        for (const QString& box : all)
            if (!done.contains(box)) unreached << name + QLatin1Char(' ') + box;
    }
    EXPECT_GE(swept, 60);
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(unreached.isEmpty()) << unreached.join(QLatin1Char('\n')).toStdString();
}

// The delivery date of a purchase order is one date box: "20/04" and Tab
// over the 2 January it shows is what the order stores.
TEST_F(DateBoxSweep, APurchaseOrderStoresTheDeliveryDateAsTyped) {
    QPointer<QWidget> screen = openScreen(QStringLiteral("TPembelian"));
    ASSERT_NE(screen, nullptr);
    QApplication::processEvents();
    QComboBox* views = viewChooser(screen);
    ASSERT_NE(views, nullptr);
    views->setFocus();
    QTest::keyClick(views, Qt::Key_Down);
    closeOthers(screen);
    ASSERT_EQ(views->currentText(), QStringLiteral("Order Pembelian"));
    const auto box = [&](const char* name) {
        auto* b = screen->findChild<QLineEdit*>(QLatin1String(name));
        return bx::test::found(b, QLatin1String(name));
    };
    const auto typeIn = [&](const char* name, const QString& text) {
        QLineEdit* b = box(name);
        b->setFocus();
        b->selectAll();
        QTest::keyClicks(b, text);
        QTest::keyClick(b, Qt::Key_Return);
    };
    typeIn("txtkode0", QStringLiteral("S001"));
    ASSERT_EQ(box("txtnama0")->text(), QStringLiteral("PT Indo Sukses Makmur"));
    auto* kirim = screen->findChild<DateBox*>(QStringLiteral("DTPicker20"));
    ASSERT_NE(kirim, nullptr);
    // From the reference, Tab reaches the delivery date, and Tab leaves it for the validity.
    box("txtref0")->setFocus();
    QTest::keyClick(box("txtref0"), Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), kirim);
    QTest::keyClicks(kirim, QStringLiteral("20/04"));
    QTest::keyClick(kirim, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), box("Text60"));
    typeIn("Text60", QStringLiteral("14"));
    typeIn("tkode0", QStringLiteral("GLA-001"));
    typeIn("txtjumlah0", QStringLiteral("10"));
    QTest::keyClick(box("Text10"), Qt::Key_Return);
    typeIn("beli0", QStringLiteral("16500"));
    ASSERT_EQ(box("txttotal0")->text(), QStringLiteral("165,000.00"));
    auto* save = screen->findChild<QPushButton*>(QStringLiteral("cmdsimpan0"));
    save->setFocus();
    QTest::keyClick(save, Qt::Key_Return);
    EXPECT_EQ(messages.lastText(), QStringLiteral("Data sudah disimpan !"));
    const QVariantList h =
        db().firstRow(QStringLiteral("SELECT tanggal, tgl_kirim, masa, kadaluwarsa FROM horbeli WHERE no_po = ?"),
                      {box("txtnomor0")->text()});
    ASSERT_FALSE(h.isEmpty());
    EXPECT_EQ(h[0].toString(), QStringLiteral("2027-01-02"));
    EXPECT_EQ(h[1].toString(), QStringLiteral("2027-04-20"));
    EXPECT_EQ(h[2].toInt(), 14);
    EXPECT_EQ(h[3].toString(), QStringLiteral("2027-01-16"));  // 2 January + 14 days
}

}  // namespace
