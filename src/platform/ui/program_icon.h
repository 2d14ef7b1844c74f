#pragma once
// The program's icon, drawn by the program itself: the main window, the
// login and every child window carry it.
#include <QIcon>

namespace bx {

QIcon programIcon();

}  // namespace bx
