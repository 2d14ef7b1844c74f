#pragma once
// The first windows of a run, on the database start-up opened: the login
// screen with its splash, or, on a database that holds no company yet, the
// new-company screen first and the login with the first user's name after it.
#include <functional>

class QWidget;

namespace bx {

class Database;
struct ResolvedDatabase;

// Shows them; returns the window that takes the keys first. The splash
// follows once the login has painted itself.
QWidget* showStartScreens(Database& db, const ResolvedDatabase& resolved);

// Runs `work` once, in the turn after `window` first paints itself (or after
// the window goes, should it go unpainted): what a clerk does not wait for
// stays off the way to the first window.
void afterFirstPaint(QWidget* window, std::function<void()> work);

}  // namespace bx
