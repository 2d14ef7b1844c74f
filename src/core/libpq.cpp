#include "core/libpq.h"

#include "core/libpq_name.h"

#include "platform/errors.h"

#include <QSqlDatabase>
#include <QSqlDriver>
#include <QVariant>

#include <dlfcn.h>

namespace bx::libpq {

namespace {

// The library Qt's driver uses (BX_LIBPQ_SONAME, from the build): found
// loaded when a connection exists, loaded otherwise.
void* library() {
    static void* const handle = [] {
        void* h = ::dlopen(BX_LIBPQ_SONAME, RTLD_LAZY | RTLD_NOLOAD);
        return h ? h : ::dlopen(BX_LIBPQ_SONAME, RTLD_LAZY);
    }();
    if (!handle)
        throw AppError(QStringLiteral("Pustaka PostgreSQL (%1) tidak bisa dimuat.").arg(QLatin1String(BX_LIBPQ_SONAME)),
                       QStringLiteral("Pesan"), MessageIcon::Critical);
    return handle;
}

template <typename Function>
Function* resolved(const char* name) {
    void* found = ::dlsym(library(), name);
    if (!found)
        throw AppError(QStringLiteral("Pustaka PostgreSQL (%1) tidak punya %2.")
                           .arg(QLatin1String(BX_LIBPQ_SONAME), QLatin1String(name)),
                       QStringLiteral("Pesan"), MessageIcon::Critical);
    return reinterpret_cast<Function*>(found);
}

#define BX_LIBPQ_CALL(function) static auto* const call = resolved<decltype(::function)>(#function)

}  // namespace

PGconn* connectionOf(const QSqlDatabase& h) {
    if (!h.isValid() || !h.driver()) return nullptr;
    const QVariant native = h.driver()->handle();
    // (Qt names the type by libpq's struct: "pg_conn*".)
    if (!native.isValid() ||
        (qstrcmp(native.typeName(), "PGconn*") != 0 && qstrcmp(native.typeName(), "pg_conn*") != 0))
        return nullptr;
    return *static_cast<PGconn* const*>(native.constData());
}

ConnStatusType status(const PGconn* connection) {
    BX_LIBPQ_CALL(PQstatus);
    return call(connection);
}

int socket(const PGconn* connection) {
    BX_LIBPQ_CALL(PQsocket);
    return call(connection);
}

int consumeInput(PGconn* connection) {
    BX_LIBPQ_CALL(PQconsumeInput);
    return call(connection);
}

const char* errorMessage(const PGconn* connection) {
    BX_LIBPQ_CALL(PQerrorMessage);
    return call(connection);
}

PGTransactionStatusType transactionStatus(const PGconn* connection) {
    BX_LIBPQ_CALL(PQtransactionStatus);
    return call(connection);
}

}  // namespace bx::libpq
