/*
 * Loads a module lib<name>.so the first time it is asked for and resolves one entry from it,
 * keeping loaded libraries in a mutex-guarded cache by file name. It looks in the application's
 * folder, when an application object exists, then in the build's module folder.
 */
#include "platform/modules.h"

#include "platform/errors.h"
#include "platform/module_folder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QLibrary>
#include <QMutex>
#include <QStringList>

namespace bx {

QFunctionPointer moduleEntry(const char* name, const char* entry, const QString& purpose) {
    static QMutex guard;
    static QHash<QString, QLibrary*> loaded;
    const QMutexLocker locked(&guard);
    const QString file = QStringLiteral("lib%1.so").arg(QLatin1String(name));
    // A reference into the cache: success stores the library here, while failure leaves an empty
    // slot that is removed below so a later call searches again.
    QLibrary*& library = loaded[file];
    QString failure;
    if (!library) {
        QStringList folders;
        if (QCoreApplication::instance()) folders << QCoreApplication::applicationDirPath();
        folders << QStringLiteral(BX_MODULE_FOLDER);
        for (const QString& folder : folders) {
            const QString path = QDir(folder).filePath(file);
            if (!QFileInfo::exists(path)) continue;
            auto* candidate = new QLibrary(path);
            if (candidate->load()) {
                library = candidate;
                break;
            }
            // Only the last load error is kept for the message, and a later folder may still
            // succeed.
            failure = candidate->errorString();
            delete candidate;
        }
    }
    if (!library) {
        loaded.remove(file);
        throw AppError(QStringLiteral("Bagian program untuk %1 (%2) tidak ditemukan di samping program%3.\n"
                                      "Pasang ulang program ini.")
                           .arg(purpose, file, failure.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(failure)),
                       QStringLiteral("Pesan"), MessageIcon::Critical);
    }
    const QFunctionPointer found = library->resolve(entry);
    if (!found)
        throw AppError(
            QStringLiteral("Bagian program untuk %1 (%2) tidak lengkap.\nPasang ulang program ini.").arg(purpose, file),
            QStringLiteral("Pesan"), MessageIcon::Critical);
    return found;
}

}  // namespace bx
