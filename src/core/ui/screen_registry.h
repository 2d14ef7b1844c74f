#pragma once
// The one map from a screen's name (`Isijurnal`, `Dperkiraan`, `Hubung`, ...) to
// the code that builds it. The menu, the icon bar and the dashboard open screens
// only through it: an entry whose screen is not registered is shown disabled, so
// a subsystem makes its screens reachable by registering them, never by editing
// the menu.
#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

namespace bx {

enum class ScreenKind {
    Child,      // a child window of the main window
    OwnWindow,  // a window of its own (the version window, modal dialogs)
};

using ScreenFactory = std::function<QWidget*()>;

// Registers (or replaces) the screen `name`. The factory builds the screen
// without showing it; the registry shows it.
void registerScreen(const QString& name, ScreenFactory factory, ScreenKind kind = ScreenKind::Child);
void unregisterScreen(const QString& name);
// Registers a name that opens another screen for its caller (a report button
// other screens press, looked up by name): `factory` runs on every opening and
// returns the screen it found or built and made ready, or nullptr when nothing
// opens (a right refused); the caller's `prepare` then runs on that screen.
void registerOpener(const QString& name, ScreenFactory factory);
bool screenRegistered(const QString& name);
// The names of every registered screen, sorted, and how each one opens.
QStringList registeredScreens();
ScreenKind screenKind(const QString& name);

// Opens the screen: a screen of that name already open is brought to the front
// (one instance per screen, as each screen keeps its own working state);
// otherwise it is built. `prepare` runs before it is shown (a caller making a
// button visible, say). Returns the screen, nullptr when it is not registered.
QWidget* openScreen(const QString& name, const std::function<void(QWidget*)>& prepare = {});

// Whether the logged-in user may open the screen (core/ui/screen_rights.h);
// when not, says so (" Maaf keterbatasan Hak Akses... "). openScreen asks it
// first; a button that does something before it opens a screen asks it
// before that.
bool mayOpenScreen(const QString& name);

// The open instance of a screen, nullptr when none is open (or it was closed).
QWidget* openInstance(const QString& name);

}  // namespace bx
