#pragma once
// A child window always fits the main window: the most common screen in the
// shops is 1366x768, and the document screens are taller than that. A screen
// that can shrink is shrunk to the room there is; a screen that cannot (its
// boxes and buttons need more) keeps its size inside a scroll area, so that
// every part of it can still be reached, by mouse and by Tab.
class QMdiSubWindow;
class QSize;
class QWidget;

namespace bx {

// Fits the child window `frame` holding `screen` into `room` (the size of the
// main window's area for child windows): no larger than the room and wholly
// inside it, with a scroll area inside the screen where its contents need
// more than the room gives.
void fitChildWindow(QMdiSubWindow* frame, QWidget* screen, const QSize& room);

// Moves the contents of `screen` into a scroll area that fills it (once).
// The screen stays the window, so its own close and key handling keep working.
void makeScrollable(QWidget* screen);

// Scrolls a scrollable screen back to its top left (a new document), once
// the focus has been followed.
void scrollScreenToTop(QWidget* screen);

}  // namespace bx
