#include "platform/program_log.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QLoggingCategory>
#include <QTemporaryDir>

using namespace bx;

namespace {

Q_LOGGING_CATEGORY(lcTest, "bx.test")

QByteArray contentOf(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace

// The log never grows past its bound: a note that would take it beyond moves
// it to NAME.1 (the part before that is dropped) and the file starts anew.
// Each note is whole in one of the two files; the newest are kept.
TEST(ProgramLog, KeepsTheNewestNotesWithinItsBoundAndOneOlderPart) {
    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath(QStringLiteral("brantolex.log"));
    constexpr qint64 kBound = 1000;
    startProgramLog(path, kBound);
    EXPECT_EQ(programLogPath(), path);
    // Each note is some 70 bytes: 100 of them are seven times the bound.
    for (int i = 1; i <= 100; ++i)
        qCWarning(lcTest).noquote() << QStringLiteral("catatan nomor %1").arg(i, 3, 10, QLatin1Char('0'));
    qCDebug(lcTest) << "debug notes stay out of the file";
    stopProgramLog();
    EXPECT_TRUE(programLogPath().isEmpty());
    qCWarning(lcTest) << "after the log stopped";

    const QByteArray now = contentOf(path);
    const QByteArray older = contentOf(path + QStringLiteral(".1"));
    EXPECT_LE(now.size(), kBound);
    EXPECT_LE(older.size(), kBound);
    EXPECT_GT(older.size(), kBound / 2) << "the older part was moved aside only when full";
    EXPECT_FALSE(QFile::exists(path + QStringLiteral(".2")));
    EXPECT_EQ(QFile::permissions(path) & (QFileDevice::ReadOther | QFileDevice::ReadGroup), QFileDevice::Permissions())
        << "readable by the user alone";
    EXPECT_TRUE(now.endsWith("bx.test: catatan nomor 100\n")) << now.toStdString();
    EXPECT_TRUE(older.endsWith('\n'));
    EXPECT_FALSE((now + older).contains("catatan nomor 001")) << "the oldest notes are dropped";
    // Together the two parts hold the newest notes, each whole, in order.
    const QList<QByteArray> lines = (older + now).split('\n');
    int expected = 100 - int(lines.size() - 1) + 1;
    for (const QByteArray& line : lines) {
        if (line.isEmpty()) continue;
        EXPECT_TRUE(line.contains(" [") && line.contains("] warning bx.test: ")) << line.toStdString();
        EXPECT_TRUE(line.endsWith(QStringLiteral("catatan nomor %1").arg(expected++, 3, 10, QLatin1Char('0')).toUtf8()))
            << line.toStdString();
    }
    EXPECT_FALSE((now + older).contains("debug notes"));
    EXPECT_FALSE((now + older).contains("after the log stopped"));
}

// Without a file the messages say where they always did.
TEST(ProgramLog, TheSentenceNamesTheFileWhenThereIsOne) {
    EXPECT_EQ(seeProgramLog(), QStringLiteral("Keterangan lengkap dicatat di log program."));
    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath(QStringLiteral("brantolex.log"));
    startProgramLog(path);
    EXPECT_EQ(seeProgramLog(), QStringLiteral("Keterangan lengkap dicatat di log program: ") + path);
    stopProgramLog();
}

// A note quoting a text over several lines (a server's message) is one line
// of the log.
TEST(ProgramLog, ANoteIsOneLine) {
    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath(QStringLiteral("brantolex.log"));
    startProgramLog(path);
    qCWarning(lcTest).noquote() << "connection lost: server closed the connection unexpectedly\n\tThis probably "
                                   "means the server terminated abnormally\r\nbefore or while processing the request.";
    stopProgramLog();
    const QByteArray written = contentOf(path);
    EXPECT_EQ(written.count('\n'), 1) << written.toStdString();
    EXPECT_TRUE(
        written.endsWith("unexpectedly  This probably means the server terminated abnormally before or while "
                         "processing the request.\n"))
        << written.toStdString();
}
