#pragma once
// The first windows of a run, on the database start-up opened: the login
// screen with its splash, or, on a database that holds no company yet, the
// new-company screen first and the login with the first user's name after it.
class QWidget;

namespace bx {

class Database;
struct ResolvedDatabase;

// Shows them; returns the window that takes the keys first.
QWidget* showStartScreens(Database& db, const ResolvedDatabase& resolved);

}  // namespace bx
