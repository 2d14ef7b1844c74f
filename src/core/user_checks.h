#pragma once
// Who a save runs for and whether that user may: the same steps at the head
// of every service that changes data. The menu only hides what a user may
// not use; these checks hold however the service is reached.
#include <QString>
#include <initializer_list>

namespace bx {

class Database;

// The user a save runs for: the given id (trimmed), or the logged-in user
// when none is given.
QString effectiveUser(const QString& userId);

// The rights string of `userId` as `user1` holds it now; the login's own
// when the user is not on file.
QString storedRights(Database& db, const QString& userId);

// Refuses (ValidationError, title "Pesan", nothing written) with `refusal`
// when the stored rights of `userId` switch position `pos` off.
void requireRight(Database& db, const QString& userId, int pos, const QString& refusal);

// The text the screens show where a right is missing.
QString missingRightText();

// Whether `userId` (the logged-in user when empty) may use position `pos`
// (core/rights.h), by his rights as `user1` holds them now.
bool hasRight(Database& db, int pos, const QString& userId = {});

// The check at the head of every service that changes data: refuses with the
// missing-right text (ValidationError, nothing written) when `userId` (the
// logged-in user when empty) may not use position `pos`. It runs before the
// save takes its lock.
void requireRight(Database& db, int pos, const QString& userId = {});
// The same for a service two screens reach under different rights: one of
// `positions` is enough.
void requireAnyRight(Database& db, std::initializer_list<int> positions, const QString& userId = {});

// A rights string given to a user of this program (a new user, the rights
// editor): refuses (nothing written) when it switches on a position that was
// off in `before` and that the logged-in user himself may not use, so nobody
// hands out, to himself or to another, a right he does not hold. The two
// reminder positions (57, 58) switch on no permission and stay free.
void requireGrantable(Database& db, const QString& before, const QString& after);

}  // namespace bx
