#include "platform/ui/program_application.h"

#include "platform/work_gate.h"

#include <QEvent>
#include <QWidget>

namespace bx {

namespace {

const char* const kTakesInput = "bxTakesInputDuringWork";

ProgramApplication::HoldingProbe g_probe;
quint64 g_probedStretch = 0;
bool g_probing = false;

// Whether `receiver` may take the clerk's input while work holds the
// program: inside a widget the work named, or inside the question (a modal
// window) or the popup open just now, which only the work itself can have
// opened meanwhile.
bool takesInput(QObject* receiver) {
    QWidget* modal = QApplication::activeModalWidget();
    QWidget* popup = QApplication::activePopupWidget();
    for (QObject* o = receiver; o; o = o->parent()) {
        auto* w = qobject_cast<QWidget*>(o);
        if (!w) continue;
        if (w->property(kTakesInput).toBool()) return true;
        if (w->isWindow() && (w == modal || w == popup)) return true;
    }
    return false;
}

}  // namespace

ProgramApplication::ProgramApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool isClerkInput(int type) {
    switch (type) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::Shortcut:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::NonClientAreaMouseButtonPress:
        case QEvent::NonClientAreaMouseButtonRelease:
        case QEvent::NonClientAreaMouseButtonDblClick:
        case QEvent::Wheel:
        case QEvent::ContextMenu:
        case QEvent::InputMethod:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
        case QEvent::TabletPress:
        case QEvent::TabletRelease:
        case QEvent::DragEnter:
        case QEvent::DragMove:
        case QEvent::Drop: return true;
        default: return false;
    }
}

bool ProgramApplication::notify(QObject* receiver, QEvent* event) {
    if (workHoldsProgram() && receiver && event) {
        // A window the clerk closes (the title bar's button, Alt+F4) is a
        // window closed by the clerk: kept open as well.
        // A window of the platform hands its input on to its widgets, where
        // it is held back.
        const bool clerkInput = !receiver->isWindowType() && (isClerkInput(event->type()) ||
                                                              (event->type() == QEvent::Close && event->spontaneous()));
        if (clerkInput && !takesInput(receiver)) {
            event->ignore();
            return true;
        }
        if (g_probe && !g_probing && g_probedStretch != holdingStretch()) {
            g_probedStretch = holdingStretch();
            g_probing = true;
            g_probe(QStringLiteral("event %1 to %2 \"%3\"")
                        .arg(int(event->type()))
                        .arg(QString::fromLatin1(receiver->metaObject()->className()), receiver->objectName()));
            g_probing = false;
        }
    }
    const EventDispatch dispatch;
    return QApplication::notify(receiver, event);
}

void ProgramApplication::setHoldingProbe(HoldingProbe probe) { g_probe = std::move(probe); }

void takeInputDuringWork(QWidget* widget) {
    if (widget) widget->setProperty(kTakesInput, true);
}

}  // namespace bx
