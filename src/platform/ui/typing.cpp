#include "platform/ui/typing.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QShortcutEvent>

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

// The box's own rule only: a click that moves the keys leaves the box itself.
bool ownRule(QWidget* box) {
    if (!box->isEnabled()) return true;
    const Finisher* f = finisherOf(box);
    return !f || f->finish();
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

// The box holding the keys finishes its typing: its own rule, then, when
// `leave`, it is left for a moment: what the screen does when the box is left
// runs before the action reads the screen (a screen moving the keys on
// meanwhile, a message of its own, a picker, keeps them where it put them).
// Closing asks only the box's own rule: a code box left would be looked up
// and put right by its screen, and the question before closing must see the
// code as typed.
bool finishFocused(bool leave) {
    QPointer<QWidget> box = QApplication::focusWidget();
    if (!box || !typedIn(box) || !box->isVisible()) return true;
    if (!ownRule(box)) return false;
    if (!leave || !box || QApplication::focusWidget() != box) return true;
    box->clearFocus();
    if (box && !QApplication::focusWidget()) box->setFocus(Qt::OtherFocusReason);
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
                const QKeySequence key = static_cast<QShortcutEvent*>(event)->key();
                const bool closing = key == QKeySequence(Qt::Key_Escape) || key == QKeySequence(Qt::CTRL | Qt::Key_F4);
                return !finishFocused(!closing);
            }
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonDblClick: return !pressAllowed(watched);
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
        QWidget* focus = QApplication::focusWidget();
        if (!target || !focus || !typedIn(focus) || target == focus || focus->isAncestorOf(target) ||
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
        const bool taken = leaves || frame ? ownRule(focus) : finishTyping();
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

void installFinishTypingFirst() {
    static FinishFirst* filter = nullptr;
    if (filter || !QCoreApplication::instance()) return;
    filter = new FinishFirst(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(filter);
}

}  // namespace bx
