/*
 * Resolves a function from a shared library by soname and keeps each opened handle in a
 * mutex-guarded cache. A library that cannot be opened, or lacks the symbol, throws an AppError.
 */
#include "platform/lazy_library.h"

#include "platform/errors.h"

#include <QHash>
#include <QMutex>
#include <QString>

#include <dlfcn.h>

namespace bx {

void* lazySymbol(const char* soname, const char* symbol) {
    static QMutex guard;
    static QHash<QByteArray, void*> loaded;
    void* library = nullptr;
    {
        const QMutexLocker locked(&guard);
        void*& handle = loaded[QByteArray(soname)];
        // A failed open leaves a null entry, so the next call tries to open the library again.
        if (!handle) {
            // RTLD_NOLOAD first picks up a library already in the process under that name; only
            // when none is there is it opened afresh.
            handle = ::dlopen(soname, RTLD_LAZY | RTLD_NOLOAD);
            if (!handle) handle = ::dlopen(soname, RTLD_LAZY);
        }
        library = handle;
    }
    if (!library)
        throw AppError(QStringLiteral("Pustaka %1 tidak bisa dimuat.\nPasang ulang program ini.")
                           .arg(QString::fromLocal8Bit(soname)),
                       QStringLiteral("Pesan"), MessageIcon::Critical);
    void* found = ::dlsym(library, symbol);
    if (!found)
        throw AppError(QStringLiteral("Pustaka %1 tidak punya %2.\nPasang ulang program ini.")
                           .arg(QString::fromLocal8Bit(soname), QString::fromLatin1(symbol)),
                       QStringLiteral("Pesan"), MessageIcon::Critical);
    return found;
}

}  // namespace bx
