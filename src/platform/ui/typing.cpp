#include "platform/ui/typing.h"

#include "platform/messages.h"
#include "platform/messages_shown.h"
#include "platform/ui/message_box.h"
#include "platform/ui/typed_code.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPointer>
#include <QRadioButton>
#include <QShortcutEvent>
#include <QTimer>
#include <utility>
#include <vector>

namespace bx {
namespace {

const char* const kFinisherName = "bxFinishesTyping";

class Finisher : public QObject {
public:
    Finisher(QWidget* box, std::function<bool()> finish) : QObject(box), m_finish(std::move(finish)) {
        setObjectName(QLatin1String(kFinisherName));
    }
    bool finish() const { return m_finish(); }
    std::function<bool()> m_finish;
};

Finisher* finisherOf(const QWidget* box) {
    return box ? box->findChild<Finisher*>(QLatin1String(kFinisherName), Qt::FindDirectChildrenOnly) : nullptr;
}

// A widget whose typing a screen reads: a box with a rule of its own, a line
// (a code, a name, a line grid's editor) or a spin box.
bool typedIn(const QWidget* w) {
    return finisherOf(w) || qobject_cast<const QLineEdit*>(w) || qobject_cast<const QAbstractSpinBox*>(w);
}

// Whether the window is being closed: a code box is then not looked up.
bool g_closing = false;

// The box's own rule only: a click that moves the keys leaves the box itself.
// Closing (`closing`) judges a date or a number as typed; a code box keeps
// its code as typed for the question of what would be lost.
bool ownRule(QWidget* box, bool closing = false) {
    if (!box->isEnabled()) return true;
    const Finisher* f = finisherOf(box);
    if (!f) return true;
    const bool was = std::exchange(g_closing, closing);
    const bool taken = f->finish();
    g_closing = was;
    return taken;
}

// The widget a press on `w` gives the keys to, as Qt chooses it: `w` or the
// nearest parent taking the keys by a click, within its window.
QWidget* clickTaker(QWidget* w) {
    for (; w; w = w->parentWidget()) {
        if (w->isEnabled() && (w->focusPolicy() & Qt::ClickFocus)) return w;
        if (w->isWindow()) break;
    }
    return nullptr;
}

// The window or child window `w` stands in.
QWidget* frameOf(QWidget* w) {
    for (; w; w = w->parentWidget())
        if (w->isWindow() || qobject_cast<QMdiSubWindow*>(w)) return w;
    return nullptr;
}

// The press on its way to a widget whose taking of the keys was refused (a
// code box left by the click finished with a refusal or a question): the
// press and its release go nowhere. Set only between the keys moving and the
// press reaching the application's filter, which happen in one delivery.
bool g_keepPress = false;

void keepThisPress() {
    g_keepPress = true;
    QTimer::singleShot(0, [] { g_keepPress = false; });
}

bool finishPending(const QWidget* frame, const QWidget* except);

// The box holding the keys finishes its typing: its own rule, then, when
// `leave`, it is left for a moment: what the screen does when the box is left
// runs before the action reads the screen (a screen moving the keys on
// meanwhile, a message of its own, a picker, keeps them where it put them).
// Closing asks only the box's own rule: a code box left would be looked up
// and put right by its screen, and the question before closing must see the
// code as typed.
//
// A question, a message or another window taking the keys while the box
// finished (a code typed over payments asks before they go, a look-up opens
// its list) is the user's to answer first: the action that was about to run
// does not, whatever the answer was.
bool finishFocused(bool leave) {
    QPointer<QWidget> box = QApplication::focusWidget();
    if (!box || !typedIn(box) || !box->isVisible()) return !leave || finishPending(frameOf(box), nullptr);
    const int shownBefore = messagesShown();
    QPointer<QWidget> frame = frameOf(box);
    const auto undisturbed = [&] {
        if (messagesShown() != shownBefore) return false;
        QWidget* focus = QApplication::focusWidget();
        return !focus || !frame || frameOf(focus) == frame;
    };
    if (!ownRule(box, !leave)) return false;
    // Closing asks its own question of what would be lost.
    if (!leave) return true;
    if (!undisturbed()) return false;
    if (box && QApplication::focusWidget() == box) {
        box->clearFocus();
        if (box && !QApplication::focusWidget()) box->setFocus(Qt::OtherFocusReason);
        if (!undisturbed()) return false;
    }
    return finishPending(frame, nullptr) && undisturbed();
}

// The look-up of a code box (fillsWhenFinished), run once its text was typed.
class CodeFill : public QObject {
public:
    CodeFill(QLineEdit* code, QString caption, std::function<bool(const QString&)> fill)
        : QObject(code), m_code(code), m_caption(std::move(caption)), m_fill(std::move(fill)) {}

    bool finish() {
        if (!m_code || !m_code->isModified() || m_busy || g_closing) return true;
        const QString typed = m_code->text().trimmed();
        bool found = false;
        m_busy = true;
        const int shownBefore = messagesShown();
        const bool ran = guarded([&] { found = m_fill(typed); });
        m_busy = false;
        if (ran && found) {
            if (m_code) m_code->setModified(false);
            return true;
        }
        // The screen's look-up said why itself (a question answered "Tidak").
        if (ran && messagesShown() == shownBefore)
            showMessage(QStringLiteral("%1 %2 tidak ditemukan !").arg(m_caption, typed), pesan(), MessageIcon::Warning);
        if (m_code && m_code->isVisible()) {
            m_code->setFocus(Qt::OtherFocusReason);
            m_code->selectAll();
        }
        return false;
    }

    // A code typed and not looked up yet while the keys are elsewhere.
    bool pending() const {
        return m_code && m_code->isModified() && m_code->isVisible() && m_code->isEnabled() && !m_code->isReadOnly() &&
               !m_busy && QApplication::focusWidget() != m_code;
    }
    QLineEdit* code() const { return m_code; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != m_code || event->type() != QEvent::FocusOut || !m_code->isVisible()) return false;
        switch (static_cast<QFocusEvent*>(event)->reason()) {
            case Qt::TabFocusReason:
            case Qt::BacktabFocusReason:
            case Qt::ShortcutFocusReason:
            case Qt::MenuBarFocusReason: finish(); break;
            case Qt::MouseFocusReason: {
                // A click on another box, a button or a grid's line: the
                // window system has moved the keys before the widget clicked
                // sees the press. The code is looked up now; a refusal, or a
                // question asked meanwhile, keeps the press from the widget.
                const int shownBefore = messagesShown();
                if (!finish() || messagesShown() != shownBefore) refusedAsLeft(Qt::MouseFocusReason);
                break;
            }
            default:
                // A list or picker the screen opened, another window: the
                // code waits, looked up before anything reads the screen
                // (finishPending).
                break;
        }
        return false;
    }

private:
    QPointer<QLineEdit> m_code;
    QString m_caption;
    std::function<bool(const QString&)> m_fill;
    bool m_busy = false;
};

std::vector<QPointer<CodeFill>>& codeFills() {
    static std::vector<QPointer<CodeFill>> fills;
    return fills;
}

// Every code box of `frame` (but `except` and the boxes inside it) typed into
// and left without its look-up (the keys moved by the program, a picker or
// another window) looks its code up before anything reads the frame.
bool finishPending(const QWidget* frame, const QWidget* except) {
    if (!frame || g_closing) return true;
    auto& fills = codeFills();
    std::erase_if(fills, [](const QPointer<CodeFill>& f) { return !f || !f->code(); });
    const std::vector<QPointer<CodeFill>> now = fills;
    for (const QPointer<CodeFill>& f : now) {
        if (!f || !f->pending() || frameOf(f->code()) != frame) continue;
        if (except && (except == f->code() || f->code()->isAncestorOf(except))) continue;
        const int shownBefore = messagesShown();
        if (!f->finish() || messagesShown() != shownBefore) return false;
    }
    return true;
}

class FinishFirst : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
            case QEvent::Shortcut: {
                // An access key, a menu's shortcut; Escape or Ctrl+F4 closing.
                const auto* shortcut = static_cast<QShortcutEvent*>(event);
                const QKeySequence key = shortcut->key();
                const bool closing = key == QKeySequence(Qt::Key_Escape) || key == QKeySequence(Qt::CTRL | Qt::Key_F4);
                if (!finishFocused(!closing)) return true;
                // The access key of a radio button or a check box chooses at
                // once (Qt animates its click for a tenth of a second): the
                // keys that follow, and a box the choice enables, meet the
                // choice made, as after a click.
                auto* choice = qobject_cast<QAbstractButton*>(watched);
                if (choice && !shortcut->isAmbiguous() && choice->isEnabled() && choice->isCheckable() &&
                    (qobject_cast<QRadioButton*>(choice) || qobject_cast<QCheckBox*>(choice))) {
                    choice->setFocus(Qt::ShortcutFocusReason);
                    choice->click();
                    return true;
                }
                return false;
            }
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonDblClick:
                // A new press starts a new click: the release of a press kept
                // earlier may never have come (a message shown meanwhile took it).
                m_pressKept.clear();
                if (std::exchange(g_keepPress, false)) {
                    m_pressKept = watched;
                    return true;
                }
                return !pressAllowed(watched);
            case QEvent::MouseButtonRelease:
                // The release of a press kept from its widget goes nowhere either.
                if (m_pressKept && m_pressKept == watched) {
                    m_pressKept.clear();
                    return true;
                }
                return false;
            case QEvent::KeyPress: {
                // Enter the box left unused, come up to a dialog: its default
                // button reads what the box shows, or nothing runs.
                const auto* key = static_cast<QKeyEvent*>(event);
                if ((key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) || !qobject_cast<QDialog*>(watched))
                    return false;
                QWidget* focus = QApplication::focusWidget();
                if (!focus || focus == watched || !static_cast<QWidget*>(watched)->isAncestorOf(focus)) return false;
                return !finishTyping();
            }
            default: return false;
        }
    }

private:
    bool pressAllowed(QObject* watched) {
        auto* target = qobject_cast<QWidget*>(watched);
        if (!target) return true;
        QWidget* focus = QApplication::focusWidget();
        // A press within a screen on anything but a frame leaves the code
        // boxes of that screen typed into and not yet looked up.
        const bool onFrame = target->isWindow() || target->inherits("QMdiSubWindow");
        if (!onFrame && !finishPending(frameOf(target), target)) {
            m_pressKept = target;
            return false;
        }
        if (!focus || !typedIn(focus) || target == focus || focus->isAncestorOf(target) ||
            target->window() != focus->window())
            return true;
        // A press that gives the keys to another widget leaves the box by
        // itself; one on a widget taking no keys (a tool bar's button, a
        // frame's close button, the menu bar) leaves it for a moment.
        QWidget* taker = clickTaker(target);
        if (taker == focus) return true;
        // A frame or window taking the press hands the keys back to the box.
        const bool leaves = taker && !taker->isAncestorOf(focus);
        // A press on a frame or a window (its title bar, its close button)
        // is no action that reads the screen but the closing: the box's
        // rule alone, as closing asks it.
        const bool frame = target->isWindow() || target->inherits("QMdiSubWindow");
        const bool taken = leaves || frame ? ownRule(focus, frame) : finishTyping();
        if (!taken) m_pressKept = target;
        return taken;
    }

    QPointer<QObject> m_pressKept;
};

}  // namespace

void finishesTyping(QWidget* box, std::function<bool()> finish) {
    if (Finisher* f = finisherOf(box)) {
        f->m_finish = std::move(finish);
        return;
    }
    new Finisher(box, std::move(finish));
    installFinishTypingFirst();
}

bool finishTyping() { return finishFocused(true); }

void refusedAsLeft(int why) {
    if (why == Qt::MouseFocusReason) keepThisPress();
}

void fillsWhenFinished(QLineEdit* code, const QString& caption, std::function<bool(const QString& code)> fill) {
    code->setProperty("bxLooksUpCode", true);
    auto* look = new CodeFill(code, caption, std::move(fill));
    code->installEventFilter(look);
    codeFills().emplace_back(look);
    finishesTyping(code, [look] { return look->finish(); });
}

void installFinishTypingFirst() {
    static FinishFirst* filter = nullptr;
    if (filter || !QCoreApplication::instance()) return;
    filter = new FinishFirst(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(filter);
}

}  // namespace bx
