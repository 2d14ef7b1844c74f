#include "platform/durable_files.h"

#include <QFile>
#include <QFileDevice>

#include <fcntl.h>
#include <unistd.h>
#include <cerrno>
#include <cstdio>

namespace bx {
namespace {

std::function<void(const QString&)>& diskWatch() {
    static std::function<void(const QString&)> watch;
    return watch;
}

void heard(const QString& event) {
    if (diskWatch()) diskWatch()(event);
}

}  // namespace

void setDiskWatch(std::function<void(const QString& event)> watch) { diskWatch() = std::move(watch); }

bool syncFile(QFileDevice& file) {
    if (!file.flush()) return false;
    const int fd = file.handle();
    if (fd < 0 || ::fsync(fd) != 0) return false;
    heard(QStringLiteral("sync ") + file.fileName());
    return true;
}

bool syncFolder(const QString& folder) {
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    if (ok) heard(QStringLiteral("syncdir ") + folder);
    return ok;
}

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

bool renameReplacing(const QString& from, const QString& to) {
    if (std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) != 0) return false;
    heard(QStringLiteral("rename %1 > %2").arg(from, to));
    return true;
}

}  // namespace bx
