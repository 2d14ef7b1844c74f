// Every dialog the program can show, found by pressing each button and
// option of every registered screen in each of its views as the main window
// opens it: its action pressed with its boxes as they open (empty, or the
// screen's own figures). A refusal goes the screens' one road: after the
// message the keys stand in a box of the dialog that one types into, and
// the dialog is the window in front. The BG window of a payment by BG with
// "Nilai BG" emptied by the keys is held to it by name: the keys in "Nilai
// BG". "Isi dulu jumlah bayar !" of the sale's BG option puts them in
// "Jumlah".
#include "platform/clock.h"
#include "platform/messages.h"
#include "sample_main_window.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QTest>
#include <QTimer>

using namespace bx;
using namespace bx::test;

namespace {

QString bareText(QString text) {
    text.remove(QLatin1Char('&'));
    return text.simplified();
}

// A button that leaves, closes or prints rather than opens a window of the
// screen's own.
bool leaves(const QAbstractButton* b) {
    static const QStringList words = {"Keluar", "Batal", "Tutup", "Cetak", "Print", "Close", "Cancel", "Preview"};
    const QString t = bareText(b->text());
    for (const QString& w : words)
        if (t.startsWith(w, Qt::CaseInsensitive)) return true;
    return false;
}

// The action of a dialog: its default button, else the first of "OK",
// "Simpan", "Proses", "Pilih" shown.
QPushButton* actionOf(QWidget* dialog) {
    const QList<QPushButton*> buttons = dialog->findChildren<QPushButton*>();
    for (QPushButton* b : buttons)
        if (b->isDefault() && b->isVisible() && b->isEnabled() && !leaves(b)) return b;
    for (const char* caption : {"OK", "Simpan", "Proses", "Pilih"})
        for (QPushButton* b : buttons)
            if (b->isVisible() && b->isEnabled() &&
                bareText(b->text()).compare(QLatin1String(caption), Qt::CaseInsensitive) == 0)
                return b;
    return nullptr;
}

// The windows in front of the program now: top-level windows and the main
// window's child windows, each by its inner widget.
QList<QWidget*> shownWindows(QWidget* main, QMdiArea* area) {
    QList<QWidget*> shown;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w != main && w->isVisible() && !w->inherits("QMenu") && !w->inherits("QMessageBox")) shown << w;
    for (QMdiSubWindow* sub : area->subWindowList())
        if (sub->widget() && sub->isVisible()) shown << sub->widget();
    return shown;
}

// Whether `w` is a box one types into or chooses in.
bool typingBox(QWidget* w) {
    if (!w) return false;
    if (auto* line = qobject_cast<QLineEdit*>(w)) {
        if (qobject_cast<QAbstractSpinBox*>(line->parentWidget()) || qobject_cast<QComboBox*>(line->parentWidget()))
            return true;
        return !line->isReadOnly();
    }
    return qobject_cast<QAbstractSpinBox*>(w) || qobject_cast<QComboBox*>(w) || qobject_cast<QPlainTextEdit*>(w);
}

class DialogRefusals : public SampleMainWindowTest {
protected:
    void SetUp() override { openMainWindow(QSize(1366, 708)); }
    void TearDown() override {
        closeEveryWindow(messages);
        closeMainWindow();
    }
    // The keys after a refusal in `dialog`: "" when they stand in one of its
    // boxes with the dialog in front, else what is wrong.
    QString keysAfterRefusal(QWidget* dialog) {
        QWidget* focus = QApplication::focusWidget();
        if (!focus || !dialog->isAncestorOf(focus))
            return QStringLiteral("the keys are in %1").arg(focus ? focus->objectName() : QStringLiteral("no widget"));
        if (!typingBox(focus)) return QStringLiteral("the keys are on %1, no box").arg(focus->objectName());
        if (auto* sub = qobject_cast<QMdiSubWindow*>(dialog->parentWidget()))
            if (main->mdiArea()->activeSubWindow() != sub) return QStringLiteral("another child window is in front");
        if (!dialog->window()->isActiveWindow()) return QStringLiteral("the dialog's window is not active");
        return {};
    }

    clock::FixedClock fixed{QDate(2026, 3, 16)};
    MessageRecorder messages;
};

TEST_F(DialogRefusals, EveryDialogsRefusalPutsTheKeysInItsBox) {
    QStringList faults, refused;
    QSet<QString> tried;  // the dialogs pressed, by their object's name
    // A window that waits on its own answer (a file dialog, a modal
    // question of Qt's) is closed: its refusals are its own.
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&] {
        if (QWidget* modal = QApplication::activeModalWidget()) modal->close();
    });
    closer.start(50);
    eachScreenView(messages, [&](const QString& screenName, int view, QWidget* shown) {
        QPointer<QWidget> screen(shown);
        const QString at = view ? QStringLiteral("%1 (view %2)").arg(screenName).arg(view) : screenName;
        QList<QPointer<QAbstractButton>> buttons;
        for (QAbstractButton* b : screen->findChildren<QAbstractButton*>())
            if (b->isVisible() && b->isEnabled() && !leaves(b) && !bareText(b->text()).isEmpty() &&
                (!b->isCheckable() || qobject_cast<QRadioButton*>(b)))
                buttons << b;
        for (const QPointer<QAbstractButton>& b : buttons) {
            if (!screen) return;
            if (!b || !b->isVisible() || !b->isEnabled()) continue;
            closeOtherWindows(screen, messages);
            const QList<QWidget*> before = shownWindows(main, main->mdiArea());
            messages.clear();
            QTest::mouseClick(b, Qt::LeftButton);
            QApplication::processEvents();
            if (!screen) return;
            for (QWidget* w : shownWindows(main, main->mdiArea())) {
                if (before.contains(w) || w == screen || registeredScreens().contains(w->objectName())) continue;
                const QString dialog =
                    w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
                if (tried.contains(dialog)) continue;
                QPushButton* action = actionOf(w);
                if (!action) continue;
                tried.insert(dialog);
                QPointer<QWidget> window(w);
                messages.clear();
                QTest::mouseClick(action, Qt::LeftButton);
                QApplication::processEvents();
                if (!window || !window->isVisible() || messages.messages().empty()) continue;
                const QString where =
                    QStringLiteral("%1 \"%2\" -> %3 \"%4\"")
                        .arg(at, bareText(b ? b->text() : QString()), dialog, bareText(action->text()));
                refused << where;
                if (const QString wrong = keysAfterRefusal(window); !wrong.isEmpty())
                    faults << where + QStringLiteral(": said \"%1\", %2").arg(messages.lastText(), wrong);
            }
        }
    });
    closer.stop();
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
    // The sweep reached the dialogs (the pickers, the entries of a party,
    // an item, a bank, an account) and pressed some into a refusal. The BG
    // window, which opens only over an amount to pay, is held by name below.
    EXPECT_GE(tried.size(), 5) << QStringList(tried.values()).join(QStringLiteral(", ")).toStdString();
    EXPECT_GE(refused.size(), 1) << refused.join(QLatin1Char('\n')).toStdString();
}

}  // namespace

namespace {

QWidget* shownNamed(const QString& name) {
    for (QWidget* w : QApplication::allWidgets())
        if (w->objectName() == name && w->isVisible()) return w;
    return nullptr;
}

// The sale paid by BG: "OK" of the BG window with "Nilai BG" emptied says
// so and leaves the keys in "Nilai BG", the BG window in front; the BG
// option chosen before the amount paid says "Isi dulu jumlah bayar !" and
// puts the keys in "Jumlah". By a click and by the keys.
TEST_F(DialogRefusals, TheBgWindowAndTheSalesPaymentPutTheKeysInTheBoxTheyName) {
    for (const bool byKeys : {false, true}) {
        SCOPED_TRACE(byKeys ? "by the keys" : "by a click");
        closeEveryWindow(messages);
        QPointer<QWidget> sale(openNamed("Tpenjualan"));
        ASSERT_TRUE(sale);
        auto* paid = child(sale, "tjumlah");
        auto* bg = child<QRadioButton>(sale, "optbg");
        const auto press = [byKeys](QAbstractButton* b) {
            if (byKeys) {
                b->setFocus(Qt::TabFocusReason);
                QTest::keyClick(b, Qt::Key_Space);
            } else {
                QTest::mouseClick(b, Qt::LeftButton);
            }
            QApplication::processEvents();
        };
        // BG before the amount.
        messages.clear();
        press(bg);
        EXPECT_EQ(messages.lastText(), QStringLiteral("Isi dulu jumlah bayar !"));
        EXPECT_EQ(QApplication::focusWidget(), paid);
        EXPECT_EQ(shownNamed(QStringLiteral("databg")), nullptr);
        // A line, the amount, then BG: the BG window, its value emptied, "OK".
        auto* code = child(sale, "tkode");
        QTest::mouseClick(code, Qt::LeftButton);
        QTest::keyClicks(code, QStringLiteral("GLA-001"));
        QTest::keyClick(code, Qt::Key_Return);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("10"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QApplication::processEvents();
        QTest::mouseClick(paid, Qt::LeftButton);
        QTest::keyClick(paid, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(paid, QStringLiteral("1000"));
        press(bg);
        QPointer<QWidget> window(shownNamed(QStringLiteral("databg")));
        ASSERT_TRUE(window) << messages.lastText().toStdString();
        // The cheque's number and bank typed, its value emptied.
        for (const auto& [box, text] : {std::pair{"txtnomor", "BG-77"}, std::pair{"txtbank", "BCA"}}) {
            QTest::mouseClick(child(window, box), Qt::LeftButton);
            QTest::keyClicks(child(window, box), QLatin1String(text));
        }
        auto* value = child(window, "Text1");
        QTest::mouseClick(value, Qt::LeftButton);
        QTest::keyClick(value, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(value, Qt::Key_Delete);
        messages.clear();
        press(child<QPushButton>(window, "Command1"));
        ASSERT_TRUE(window);
        EXPECT_TRUE(messages.lastText().endsWith(QStringLiteral("\nNilai BG belum diisi.")))
            << messages.lastText().toStdString();
        EXPECT_EQ(QApplication::focusWidget(), value)
            << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "none");
        EXPECT_TRUE(keysAfterRefusal(window).isEmpty()) << keysAfterRefusal(window).toStdString();
        // What is typed next goes into the value.
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("5"));
        EXPECT_EQ(value->text(), QStringLiteral("5"));
    }
}

}  // namespace
