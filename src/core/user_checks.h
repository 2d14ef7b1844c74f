#pragma once
// Who a save runs for and whether that user may: the same two steps at the
// head of every document save.
#include <QString>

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

}  // namespace bx
