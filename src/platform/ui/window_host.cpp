#include "platform/ui/window_host.h"

#include "platform/ui/close_guard.h"

#include "platform/ui/program_icon.h"
#include "platform/ui/widgets.h"

#include <QWidget>

namespace bx {
namespace {
WindowHost g_host;
}

void setWindowHost(WindowHost host) { g_host = std::move(host); }

void showChildWindow(QWidget* window) {
    // A child window carries the program's icon unless it has one of its own;
    // the host's frame (an MDI child's title bar) takes it from the window.
    if (!window->testAttribute(Qt::WA_SetWindowIcon)) window->setWindowIcon(programIcon());
    // Escape leaves every child window (asking first where something typed
    // would be lost).
    escapeCloses(window);
    // Every button is reached by Alt and a letter of its own.
    giveAccessKeys(window);
    if (g_host) {
        g_host(window);
    } else {
        window->show();
        window->raise();
    }
}

}  // namespace bx
