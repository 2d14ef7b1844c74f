#pragma once
// Enter moves to the next field on entry screens, as Tab does.
class QKeyEvent;
class QWidget;

namespace bx {

// Installs the one shared filter on `screen` and every child it has now
// (and, once, the application's filter below). Enter on a push or tool
// button clicks it; on a box, a check box or a list it moves to the next
// field. A multi-line editor and a grid keep their own
// Enter, and so does a field with the property "bxOwnEnter" set. The scroll
// arrows of a tab bar are taken out of the Tab order.
void installEnterAsTab(QWidget* screen);

// Enter on a focused push or tool button clicks it, in every window of the
// program, also on screens without the filter above (a push button outside a
// dialog ignores Enter by itself). A held Enter clicks once. Installed once on
// the application at start-up.
void installEnterOnButtons();

}  // namespace bx
