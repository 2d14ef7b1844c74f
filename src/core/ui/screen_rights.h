#pragma once
// The rights a screen needs before it opens, whichever way it is reached: a
// screen the menu opens needs the rights of one of its menu items (the item
// and every submenu above it, as the rights table switches them off) or of
// its dashboard shortcut; a screen reached only by a button of another screen (a list's "Isi" or
// "Edit", a picker's "Isi baru") needs the right of the work it does. The
// screen registry asks this before it builds or shows a screen.
#include <QString>

namespace bx {

// Whether a user with the rights string `flag` may open the screen `name`.
// A screen named nowhere in the menu or the table of other screens is open
// to everyone.
bool screenAllowed(const QString& name, const QString& flag);

}  // namespace bx
