#pragma once
// The few libpq calls the program makes itself, on the connection under Qt's
// PostgreSQL driver. The program is not linked to libpq: a shop on SQLite never
// loads it (nor the Kerberos, LDAP and TLS libraries under it). Qt's driver
// plugin loads libpq when a server connection opens; the calls are found in
// that same library the first time one is made.
#include <libpq-fe.h>

class QSqlDatabase;

namespace bx::libpq {

// libpq's connection under Qt's PostgreSQL driver (null for any other
// connection, a closed one included).
PGconn* connectionOf(const QSqlDatabase& h);

ConnStatusType status(const PGconn* connection);
int socket(const PGconn* connection);
int consumeInput(PGconn* connection);
const char* errorMessage(const PGconn* connection);
PGTransactionStatusType transactionStatus(const PGconn* connection);

}  // namespace bx::libpq
