#pragma once
// What is being typed is finished before anything reads the screen.
//
// A date box takes its typed parts only when it is left, a number box judges
// its text when it is left, a line grid's editor enters its cell when it is
// left. An action started without leaving the box (an access key such as
// Alt+S, a menu's shortcut, Escape or Ctrl+F4 closing, Enter taken by a
// dialog's default button, a click on a button that takes no keys or on a
// frame's close button) would read the box's old value. One filter on the
// application stops every such action until the box holding the keys has
// finished its typing exactly as Tab would: its own rule first (a date box
// takes the parts typed or refuses them with its message, a number box takes
// or refuses its text), then the box is left for a moment, so that what the
// screen does when it is left (a line's cell entered, a payment's rest, a
// total, a code looked up) is done before the action reads the screen. A
// refusal keeps the action from running.
//
//   finishesTyping(box, [box] { return box->finish(); });  // a box with a rule of its own
//   if (!finishTyping()) return;                           // an action started some other way
#include <functional>

class QWidget;

namespace bx {

// How `box` finishes what is typed in it: true when taken; false when
// refused, its message shown and the keys back in the box.
void finishesTyping(QWidget* box, std::function<bool()> finish);

// A box left by the keys moving (`why`) refused what was typed in it: when a
// click moved them, the widget clicked never sees that press nor its release
// (its button does not click, its line does not open).
void refusedAsLeft(int why);

// The box holding the keys finishes its typing as Tab would (above). False:
// refused, and whatever was about to read the screen must not run.
bool finishTyping();

// The application's filter (installed once; every date box, number box and
// line grid installs it, and so does main()): shortcuts, clicks on another
// widget of the window and Enter passed up to a dialog run only after
// finishTyping().
void installFinishTypingFirst();

}  // namespace bx
