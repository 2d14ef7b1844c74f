#pragma once
// The program's log: what the program notes for whoever looks into a fault
// (the database's own English texts among it, category bx.database) goes to
// a file in the user's data folder as well as to standard error, which a
// program started from the desktop throws away. The file stays under a
// bound: a note that would take it beyond `limit` first moves it to
// NAME.1 (replacing the older part) and starts it anew, so at most twice the
// bound is kept. Several copies of the program may write to the same file.
#include <QString>
#include <QtGlobal>

namespace bx {

constexpr qint64 kProgramLogLimit = 1 << 20;

// The file the log is kept in when nothing else is chosen: brantolex.log in
// the folder brantolex of the user's data folder (~/.local/share, or
// $XDG_DATA_HOME), made when missing; empty when there is none.
QString defaultProgramLogPath();

// Writes the log to `path` (as well as to where it went before) from now on;
// the seam of tests chooses the file and the bound. Notes of Qt's debug level
// stay out of the file.
void startProgramLog(const QString& path, qint64 limit = kProgramLogLimit);
void stopProgramLog();

// The file the log is written to now; empty when it goes to standard error only.
QString programLogPath();

// The sentence a message ends with where its full cause is in the log: it
// names the file.
QString seeProgramLog();

}  // namespace bx
