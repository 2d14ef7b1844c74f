/*
 * Tells whether two paths name one file: by canonical paths, which resolve links, when both exist,
 * and otherwise by cleaned absolute paths, since a missing file has no canonical path.
 */
#include "platform/file_paths.h"

#include <QDir>
#include <QFileInfo>

namespace bx {

bool sameFile(const QString& a, const QString& b) {
    const QFileInfo fa(a), fb(b);
    if (fa.exists() && fb.exists()) return fa.canonicalFilePath() == fb.canonicalFilePath();
    return QDir::cleanPath(fa.absoluteFilePath()) == QDir::cleanPath(fb.absoluteFilePath());
}

}  // namespace bx
