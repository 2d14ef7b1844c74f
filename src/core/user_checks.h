#pragma once
// Who a save runs for and whether that user may: the same steps at the head
// of every service that changes data. The menu only hides what a user may
// not use; these checks hold however the service is reached.
#include <QString>

namespace bx {

class Database;
enum class Action;

// The user a save runs for: the given id (trimmed), or the logged-in user
// when none is given.
QString effectiveUser(const QString& userId);

// The rights string of `userId` as `user1` holds it now; the login's own
// when the user is not on file.
QString storedRights(Database& db, const QString& userId);

// The text the screens show where a right is missing.
QString missingRightText();

// Whether `userId` (the logged-in user when empty) may use position `pos`
// (core/rights.h), by his rights as `user1` holds them now.
bool hasRight(Database& db, int pos, const QString& userId = {});

// The check at the head of every service that changes data: refuses
// (ValidationError, nothing written) when `userId` (the logged-in user when
// empty) may not do `action` by the table of rights per action
// (core/action_rights.h), with the refusal that table gives (the
// missing-right text when it gives none). It runs before the save takes its
// lock.
void requireRight(Database& db, Action action, const QString& userId = {});
// Whether `userId` (the logged-in user when empty) may do `action`: for a
// service that leaves out, unasked, what its user may not do.
bool mayDo(Database& db, Action action, const QString& userId = {});

// A rights string given to a user of this program (a new user, the rights
// editor): refuses (nothing written) when it switches on a position that was
// off in `before` and that the logged-in user himself may not use, so nobody
// hands out, to himself or to another, a right he does not hold. A position
// no accounting user holds (an older database) may be given by a holder of
// the rights editor (32). The two reminder positions (57, 58) switch on no
// permission and stay free.
void requireGrantable(Database& db, const QString& before, const QString& after);

// The rights string `after` about to be stored for the accounting user
// `name`: refuses (nothing written), naming the right, when it takes a
// position from the last accounting user who holds it, himself included
// (nobody could use it, nor give it again: a user hands out only what he
// holds). The reminders 57 and 58 may go. Run inside the save's unit of work:
// it reads every accounting user's row there and holds them (PostgreSQL)
// until the save ends. A name no accounting user has passes (nothing is saved).
void requireNoRightLost(Database& db, const QString& name, const QString& after);

}  // namespace bx
