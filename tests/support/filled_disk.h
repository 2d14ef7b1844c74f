#pragma once
// A folder on a real disk with no room left, for the tests of the files a
// clerk asks for (a PDF, a workbook, the tax office's files, a backup): a
// 64 KiB tmpfs filled to its last byte. It is mounted in a mount namespace
// of the calling thread's own, so no other process (nor another thread of
// the test) sees it, and the system takes it away with the run whatever
// becomes of the test. Mounting needs root's CAP_SYS_ADMIN: where the
// machine does not grant it, ready() is false and why() says so.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QList>
#include <QPair>
#include <QRandomGenerator>
#include <QString>
#include <QStringList>

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>
#include <cerrno>
#include <cstring>

namespace bx::test {

class FilledDisk {
public:
    // `before`: files (name, bytes) put on the disk before it is filled.
    explicit FilledDisk(const QList<QPair<QString, QByteArray>>& before = {})
        : m_folder(QDir::temp().filePath(QStringLiteral("bx-disk-penuh-%1")
                                             .arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0')))) {
        if (!QDir().mkpath(m_folder)) {
            m_why = QStringLiteral("folder cannot be made");
            return;
        }
        const QByteArray path = QFile::encodeName(m_folder);
        if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            ::mount("tmpfs", path.constData(), "tmpfs", MS_NOSUID | MS_NODEV, "size=64k,mode=0755") != 0) {
            m_why =
                QStringLiteral("no tmpfs can be mounted here (%1)").arg(QString::fromLocal8Bit(std::strerror(errno)));
            return;
        }
        m_mounted = true;
        for (const auto& [name, bytes] : before) {
            QFile file(filePath(name));
            if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
                m_why = QStringLiteral("%1 cannot be put there").arg(name);
                return;
            }
        }
        const int fd = ::open(QFile::encodeName(fillerPath()).constData(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
        if (fd < 0) {
            m_why = QStringLiteral("the filler cannot be made");
            return;
        }
        char block[4096] = {};
        while (::write(fd, block, sizeof block) > 0) {
        }
        while (::write(fd, block, 1) > 0) {
        }
        const bool full = errno == ENOSPC;
        ::close(fd);
        if (!full) m_why = QStringLiteral("the tmpfs did not fill");
    }
    ~FilledDisk() {
        if (m_mounted) ::umount2(QFile::encodeName(m_folder).constData(), MNT_DETACH);
        QDir().rmdir(m_folder);
    }
    FilledDisk(const FilledDisk&) = delete;
    FilledDisk& operator=(const FilledDisk&) = delete;

    bool ready() const { return m_mounted && m_why.isEmpty(); }
    const QString& why() const { return m_why; }
    // The root of the full disk (its mount point).
    const QString& folder() const { return m_folder; }
    QString filePath(const QString& name) const { return QDir(m_folder).filePath(name); }
    // What lies on the disk beside the filler, hidden files included.
    QStringList leftOver() const {
        QStringList names = QDir(m_folder).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
        names.removeAll(QStringLiteral(".isi"));
        return names;
    }

private:
    QString fillerPath() const { return filePath(QStringLiteral(".isi")); }

    QString m_folder;
    QString m_why;
    bool m_mounted = false;
};

}  // namespace bx::test
