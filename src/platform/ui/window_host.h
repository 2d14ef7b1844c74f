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
// dressed as every window of the program is (dressWindow).
void showChildWindow(QWidget* window);
// Shows `window` on its own, never inside the main window (the start screens
// before there is one, a window that stays on top), dressed as a child
// window is, and gives it the keys.
void showOwnWindow(QWidget* window);
// What every window the program shows has: the program's icon unless it has
// one of its own, Escape that leaves it (asking first where something typed
// would be lost), and an access key (Alt and a letter) on every button.
void dressWindow(QWidget* window);

}  // namespace bx
