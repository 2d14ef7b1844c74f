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

void dressWindow(QWidget* window) {
    // The host's frame (an MDI child's title bar) takes the icon from the window.
    if (!window->testAttribute(Qt::WA_SetWindowIcon)) window->setWindowIcon(programIcon());
    escapeCloses(window);
    giveAccessKeys(window);
}

void showChildWindow(QWidget* window) {
    dressWindow(window);
    if (g_host) {
        g_host(window);
    } else {
        window->show();
        window->raise();
    }
}

void showOwnWindow(QWidget* window) {
    dressWindow(window);
    window->show();
    window->raise();
    window->activateWindow();
}

}  // namespace bx
