#pragma once
// Where screens open: the main window installs itself as the host, so that a
// lower layer (a report preview, a picker) can open a child window without
// knowing the main window. Without a host a window opens on its own.
#include <functional>

class QWidget;

namespace bx {

using WindowHost = std::function<void(QWidget*)>;

void setWindowHost(WindowHost host);
// Shows `window` as a child of the main window (or on its own without a host),
// with the program's icon unless it has an icon of its own.
void showChildWindow(QWidget* window);

}  // namespace bx
