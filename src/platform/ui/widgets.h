#pragma once
// The small widgets every screen builds, each named by the objectName tests
// and maintainers find it by. Include it in .cpp files only.
#include <QString>
#include <QStringList>
#include <functional>
#include <initializer_list>

class QBoxLayout;
class QDateEdit;
class QGroupBox;
class QLabel;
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

// A read-only amount the screen fills: right-aligned, wide enough for
// -999,999,999,999.99, never in the Tab order.
QLineEdit* shownAmountBox(QWidget* parent, const char* name);

// Every push button of `window` captioned with a word gets an access key
// that no other button or captioned box of the window has: the first letter
// of a word where it can ("Keluar" keeps its K), else another letter of the
// caption. A button that has one keeps it; the shown buttons choose first,
// and a hidden button captioned like one already keyed (a pick button
// standing for another) shares its key. Every child window gets it.
void giveAccessKeys(QWidget* window);

// An amount box the screen or the user fills: "0", wide enough for
// -999,999,999,999.99, and a number box (number_box.h): what is typed is
// judged when the box is left. A read-only one takes the focus only by a click.
QLineEdit* amountBox(QWidget* parent, const char* name, bool readOnly);

// An option button (one of a set) with its caption.
QRadioButton* option(QWidget* parent, const char* name, const QString& caption);

// A group box with its caption (empty for a frame without one).
QGroupBox* group(QWidget* parent, const char* name, const QString& caption);

// A caption; `name` may be null for a caption nothing looks up.
QLabel* label(QWidget* parent, const char* name, const QString& caption);

// A label showing the time of day ("HH:mm:ss" of the program's clock),
// refreshed every 1000 ms.
QLabel* clockLabel(QWidget* parent, const char* name);

// The program's date box (DateBox) with its calendar, showing dd/MM/yyyy,
// on today's date.
QDateEdit* datePicker(QWidget* parent, const char* name);

// A picker's pick buttons and "Keluar": a hidden button captioned "Pilih"
// for each of `names` (the picker shows the one its caller is bound to), each
// running `choose`, then "Keluar" (cmdkeluar), which closes `window`, and so
// does Escape. All go on `row`; returns "Keluar".
QPushButton* addPickButtons(QWidget* window, QBoxLayout* row, const QStringList& names,
                            const std::function<void()>& choose);

// The screen `w` belongs to: the widget an MDI frame holds, or its window
// (null for null).
QWidget* screenOf(QWidget* w);

// Object names written as a list of literals.
QStringList objectNames(std::initializer_list<const char*> names);

// A chain of button names followed by those of `all` it leaves out (the
// pickers' Enter and double-click orders reach every pick button).
QStringList completedChain(QStringList chain, const QStringList& all);

}  // namespace bx
