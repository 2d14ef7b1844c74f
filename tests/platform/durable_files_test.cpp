// Why a file was not written, as the clerk reads it: each system refusal in
// its own Indonesian words, a full disk as a full disk, never "Unknown error".
#include "platform/durable_files.h"

#include <gtest/gtest.h>

#include <QFile>

#include <cerrno>

using namespace bx;

namespace {

TEST(FileWriteFailure, EachRefusalOfTheSystemIsToldInItsOwnWords) {
    const QFile never(QStringLiteral("/tidak/ada"));
    const struct {
        int error;
        const char* text;
    } cases[] = {
        {ENOSPC, "disk penuh, tidak ada ruang tersisa di disk tujuan"},
        {EDQUOT, "jatah ruang disk pengguna ini sudah habis"},
        {EFBIG, "file melebihi ukuran terbesar yang diizinkan sistem"},
        {EROFS, "disk tujuan hanya dapat dibaca"},
        {EACCES, "tidak ada izin menulis di folder tujuan"},
        {ENOENT, "folder tujuan tidak ada"},
        {EIO, "disk gagal menulis"},
        {0, "gagal menulis ke disk"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.error);
        EXPECT_EQ(fileWriteFailure(never, c.error).toStdString(), c.text);
    }
}

// A device that answers every write as a full disk does (Linux's /dev/full):
// the bytes wait in the file's buffer and the flush before the sync meets
// the full disk, which is what the clerk reads.
TEST(FileWriteFailure, AFullDiskMetAtTheSyncIsToldAsAFullDisk) {
    if (!QFile::exists(QStringLiteral("/dev/full"))) GTEST_SKIP() << "no /dev/full";
    QFile file(QStringLiteral("/dev/full"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    const QByteArray text(4096, 'x');
    ASSERT_EQ(file.write(text), text.size());  // buffered
    errno = 0;
    ASSERT_FALSE(syncFile(file));
    const QString why = fileWriteFailure(file, errno);
    EXPECT_EQ(why.toStdString(), "disk penuh, tidak ada ruang tersisa di disk tujuan");
    EXPECT_NE(file.errorString().toStdString(), why.toStdString());
}

}  // namespace
