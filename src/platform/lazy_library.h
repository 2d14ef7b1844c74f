#pragma once
// A C library the program calls only now and then (the spreadsheet writer,
// the zip reader, libpq under Qt's PostgreSQL driver) is not linked to the
// program: it is loaded the first time one of its functions is called, so a
// run that never uses it never loads it (nor what lies under it: libcrypto
// under the spreadsheet writer). Only its header is built against; its
// soname comes from the build (platform/lazy_names.h, generated).
#include <QtGlobal>

namespace bx {

// `symbol` of the library `soname`, the library loaded on the first call
// (the one already loaded by that name when there is one). An AppError naming
// the library when it cannot be loaded or lacks the symbol.
void* lazySymbol(const char* soname, const char* symbol);

}  // namespace bx

// The function `function` of the library `soname` as a pointer of its own
// type, found once per place it is called from:
//   BX_LAZY(BX_LIBPQ_SONAME, PQstatus)(connection)
#define BX_LAZY(soname, function)                                                                                \
    (*[] {                                                                                                       \
        static auto* const found = reinterpret_cast<decltype(&::function)>(::bx::lazySymbol(soname, #function)); \
        return found;                                                                                            \
    }())
