#pragma once
// The small widgets every screen builds, each named by the objectName tests
// and maintainers find it by. Include it in .cpp files only.
#include <QString>

class QDateEdit;
class QKeyEvent;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QWidget;

namespace bx {

// A push button with its caption (and the tip shown over it, if any).
QPushButton* button(QWidget* parent, const char* name, const QString& caption, const QString& tip = {});
QPushButton* button(QWidget* parent, const QString& name, const QString& caption, const QString& tip = {});

// A text box. A read-only box is shown, not a stop of Tab or Enter: it takes
// the focus only by a click (to copy from it).
QLineEdit* box(QWidget* parent, const char* name);
QLineEdit* box(QWidget* parent, const char* name, bool readOnly);
QLineEdit* box(QWidget* parent, const char* name, const QString& text);
QLineEdit* box(QWidget* parent, const QString& name, const QString& text = {});
// A literal text would silently pick the read-only overload.
QLineEdit* box(QWidget* parent, const char* name, const char* text) = delete;

// An amount box of an entry frame, starting at "0": right-aligned, wide
// enough for -999,999,999,999.99; a read-only one is not a stop of Tab.
QLineEdit* amountBox(QWidget* parent, const char* name, bool readOnly);

// An option (radio button) with its caption.
QRadioButton* option(QWidget* parent, const char* name, const QString& caption);

// A read-only amount the screen fills: right-aligned, wide enough for
// -999,999,999,999.99, never in the Tab order.
QLineEdit* shownAmountBox(QWidget* parent, const char* name);

// The program's date box (DateBox) with its calendar, showing dd/MM/yyyy,
// on today's date.
QDateEdit* datePicker(QWidget* parent, const char* name);

// Enter or the keypad's Enter.
bool isEnterKey(const QKeyEvent* key);

// For a box's key filter: a typed character other than a digit or one of
// `extra` is swallowed (true); keys without text and shortcuts pass.
bool refusedKey(const QKeyEvent* key, const QString& extra);

// A window opened for a screen comes in front of it (activated in its
// window area), with `focus` taking the keys.
void bringToFront(QWidget* window, QWidget* focus);

}  // namespace bx
