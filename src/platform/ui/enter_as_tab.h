#pragma once
// Enter moves to the next field on entry screens, as Tab does.
class QWidget;

namespace bx {

// Installs the one shared filter on `screen` and every child it has now.
// A push button, a multi-line editor and a grid keep their own Enter.
void installEnterAsTab(QWidget* screen);

}  // namespace bx
