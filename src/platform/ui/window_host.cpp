#include "platform/ui/window_host.h"

#include <QWidget>

namespace bx {
namespace {
WindowHost g_host;
}

void setWindowHost(WindowHost host) { g_host = std::move(host); }

void showChildWindow(QWidget* window) {
    if (g_host) {
        g_host(window);
    } else {
        window->show();
        window->raise();
    }
}

}  // namespace bx
