#pragma once
// The identity of a company database: a random text kept in its settings
// (`tambahan` text row "iddb"), written when the database is first opened
// and never changed after. Another warehouse's database knows the transfers
// it received by (identity of the sending database, sale number), as every
// warehouse database numbers its sales the same way.
#include <QString>

namespace bx {

class Database;

// The settings code under which the identity is kept.
inline constexpr const char* kDatabaseIdentityCode = "iddb";

// The identity of `db`; a database without one gets a new random one first
// (in a transaction of its own, or of the caller's when one is open).
QString databaseIdentity(Database& db);
// The identity `db` holds, empty when it has none yet; writes nothing.
QString storedDatabaseIdentity(Database& db);

}  // namespace bx
