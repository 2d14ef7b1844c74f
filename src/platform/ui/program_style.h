#pragma once
// The program's look, set once on the application: the widget style of the
// desktop with a focus frame that can be seen. The control that takes the
// keys (a button, an option, a check box, a toolbar button) is ringed in a
// strong colour, so a bookkeeper working by keyboard always sees where the
// next key goes.
#include <QColor>

namespace bx {

// The colour of the focus frame.
QColor focusFrameColor();

// Installs the style on the running application (after QApplication exists).
void installProgramStyle();

// Starts reading the desktop's font configuration (fontconfig's files) on a
// thread of its own: the first thing the program does, before its own static
// set-up and Qt's, which then finds it read. Safe to call before main().
void startReadingFonts();
// Reads the desktop's fonts (waiting for startReadingFonts' thread) and
// loads the application's font now: the first text any window draws waits
// for both otherwise.
void prepareFonts();

}  // namespace bx
