/*
 * Reaches libpq's connection behind a Qt PostgreSQL handle and forwards five calls to libpq
 * functions looked up through BX_LAZY rather than linked. connectionOf returns null unless the
 * driver's handle carries a libpq connection, and the forwarders add no checks of their own, so
 * callers test its result before passing it on.
 */
#include "core/libpq.h"

#include "platform/lazy_library.h"
#include "platform/lazy_names.h"

#include <QSqlDatabase>
#include <QSqlDriver>
#include <QVariant>

namespace bx::libpq {

PGconn* connectionOf(const QSqlDatabase& h) {
    if (!h.isValid() || !h.driver()) return nullptr;
    const QVariant native = h.driver()->handle();
    // (Qt names the type by libpq's struct: "pg_conn*".)
    if (!native.isValid() ||
        (qstrcmp(native.typeName(), "PGconn*") != 0 && qstrcmp(native.typeName(), "pg_conn*") != 0))
        return nullptr;
    // The variant holds the connection pointer itself; constData points at that pointer, so the
    // cast reads it out.
    return *static_cast<PGconn* const*>(native.constData());
}

ConnStatusType status(const PGconn* connection) { return BX_LAZY(BX_LIBPQ_SONAME, PQstatus)(connection); }

int socket(const PGconn* connection) { return BX_LAZY(BX_LIBPQ_SONAME, PQsocket)(connection); }

int consumeInput(PGconn* connection) { return BX_LAZY(BX_LIBPQ_SONAME, PQconsumeInput)(connection); }

const char* errorMessage(const PGconn* connection) { return BX_LAZY(BX_LIBPQ_SONAME, PQerrorMessage)(connection); }

PGTransactionStatusType transactionStatus(const PGconn* connection) {
    return BX_LAZY(BX_LIBPQ_SONAME, PQtransactionStatus)(connection);
}

}  // namespace bx::libpq
