/*
 * Replaces a file's whole content so that the target holds either the old bytes or the new ones.
 * writeFileWhole writes a hidden temporary beside the target, copies the target's permissions,
 * syncs it, renames it over the target and syncs the folder. Any failure throws FileNotWritten
 * with an Indonesian reason, the folder and the disk. A watch set with setDiskWatch hears each
 * sync and rename.
 */
#include "platform/durable_files.h"

#include <QDir>
#include <QFile>
#include <QFileDevice>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QStorageInfo>

#include <fcntl.h>
#include <unistd.h>
#include <cerrno>
#include <cstdio>

namespace bx {
namespace {

// Function-local static, so the watch exists before any write uses it; empty means nothing is
// told.
std::function<void(const QString&)>& diskWatch() {
    static std::function<void(const QString&)> watch;
    return watch;
}

void heard(const QString& event) {
    if (diskWatch()) diskWatch()(event);
}

}  // namespace

void setDiskWatch(std::function<void(const QString& event)> watch) { diskWatch() = std::move(watch); }

// Flushes Qt's buffer first, then fsyncs the descriptor; a file without one (handle -1) counts as
// failed.
bool syncFile(QFileDevice& file) {
    if (!file.flush()) return false;
    const int fd = file.handle();
    if (fd < 0 || ::fsync(fd) != 0) return false;
    heard(QStringLiteral("sync ") + file.fileName());
    return true;
}

// Syncing the folder makes a finished rename last on disk; the descriptor is closed whatever fsync
// answers.
bool syncFolder(const QString& folder) {
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    if (ok) heard(QStringLiteral("syncdir ") + folder);
    return ok;
}

// The system error is tried first because it names the cause. Qt's error is used only when errno
// is not one of these, and then the bare code.
QString fileWriteFailure(const QFileDevice& file, int systemError) {
    switch (systemError) {
        case ENOSPC: return QStringLiteral("disk penuh, tidak ada ruang tersisa di disk tujuan");
        case EDQUOT: return QStringLiteral("jatah ruang disk pengguna ini sudah habis");
        case EFBIG: return QStringLiteral("file melebihi ukuran terbesar yang diizinkan sistem");
        case EROFS: return QStringLiteral("disk tujuan hanya dapat dibaca");
        case EACCES:
        case EPERM: return QStringLiteral("tidak ada izin menulis di folder tujuan");
        case ENOENT:
        case ENOTDIR: return QStringLiteral("folder tujuan tidak ada");
        case EIO: return QStringLiteral("disk gagal menulis");
        default: break;
    }
    switch (file.error()) {
        case QFileDevice::OpenError: return QStringLiteral("file tidak dapat dibuat di folder tujuan");
        case QFileDevice::PermissionsError: return QStringLiteral("izin file tidak dapat diatur");
        default: break;
    }
    return systemError != 0 ? QStringLiteral("gagal menulis ke disk (kode sistem %1)").arg(systemError)
                            : QStringLiteral("gagal menulis ke disk");
}

QString fileNotWrittenText(const QString& path, const QString& why) {
    QString text = QStringLiteral("File \"%1\" tidak dapat ditulis: %2").arg(QDir::toNativeSeparators(path), why);
    const QString folder = QFileInfo(path).absolutePath();
    if (QFileInfo(folder).isDir()) {
        const QStorageInfo disk(folder);
        text += QStringLiteral("\nFolder tujuan: %1").arg(QDir::toNativeSeparators(folder));
        if (disk.isValid()) text += QStringLiteral(" (disk %1)").arg(QDir::toNativeSeparators(disk.rootPath()));
        text += QLatin1Char('.');
    }
    return text;
}

FileNotWritten::FileNotWritten(const QString& path, const QString& why)
    : RuleError(fileNotWrittenText(path, why), QStringLiteral("Pesan"), MessageIcon::Critical) {}

void writeFileWhole(const QString& path, const QByteArray& bytes) {
    const QFileInfo target(path);
    // The temporary sits in the target's folder, so the rename stays within one disk. The random
    // part is 8 hex digits, e.g. 0x1a2b gives ".data.db.00001a2b.tmp".
    const QString temporary =
        target.dir().filePath(QStringLiteral(".%1.%2.tmp")
                                  .arg(target.fileName())
                                  .arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0')));
    QFile file(temporary);
    // Each step's system error read at once: the next call may change it.
    int systemError = 0;
    // Keeps only the first failing step's errno, so later calls cannot hide the cause.
    const auto step = [&systemError](bool done) {
        if (!done && systemError == 0) systemError = errno;
        return done;
    };
    errno = 0;
    // NewOnly refuses an existing file at that name, so another file is never overwritten.
    const bool opened = step(file.open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered));
    errno = 0;
    // An existing target's permissions are copied so that the replacement keeps them.
    const bool written = opened && step(file.write(bytes) == bytes.size()) &&
                         (!target.exists() || step(file.setPermissions(QFile::permissions(path)))) &&
                         step(syncFile(file));
    if (!written) {
        const QString why = fileWriteFailure(file, systemError);
        file.close();
        // Removed only when this call created it.
        if (opened) QFile::remove(temporary);
        throw FileNotWritten(path, why);
    }
    file.close();
    errno = 0;
    if (!renameReplacing(temporary, path)) {
        const int renameError = errno;
        QFile::remove(temporary);
        // QFile(path) is never opened here, so the reason comes from the rename's errno.
        throw FileNotWritten(path, fileWriteFailure(QFile(path), renameError));
    }
    syncFolder(target.absolutePath());
}

bool renameReplacing(const QString& from, const QString& to) {
    if (std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) != 0) return false;
    heard(QStringLiteral("rename %1 > %2").arg(from, to));
    return true;
}

}  // namespace bx
