#include "platform/program_log.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <mutex>

namespace bx {

namespace {

struct ProgramLog {
    std::recursive_mutex mutex;
    QString path;
    qint64 limit = kProgramLogLimit;
    QtMessageHandler before = nullptr;
};

ProgramLog& programLog() {
    static ProgramLog log;
    return log;
}

const char* levelWord(QtMsgType type) {
    switch (type) {
        case QtDebugMsg: return "debug";
        case QtInfoMsg: return "info";
        case QtWarningMsg: return "warning";
        case QtCriticalMsg: return "critical";
        case QtFatalMsg: return "fatal";
    }
    return "";
}

// Opened, appended and closed for each note: another copy of the program
// may have moved the file meanwhile, and the bound counts what both wrote.
void writeNote(ProgramLog& log, const QByteArray& line) {
    const QFileInfo info(log.path);
    if (info.exists() && info.size() + line.size() > log.limit) {
        const QString older = log.path + QStringLiteral(".1");
        QFile::remove(older);
        QFile::rename(log.path, older);
    }
    QFile file(log.path);
    const bool fresh = !file.exists();
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append)) return;
    // Server addresses and user names are noted: for the user's eyes alone.
    if (fresh) file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    // The note alone would pass the bound: its end is dropped.
    file.write(line.size() > log.limit ? line.left(log.limit - 1) + '\n' : line);
}

void handleNote(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    ProgramLog& log = programLog();
    // A note Qt makes while one is written (a file that cannot be moved)
    // goes to standard error only.
    thread_local bool writing = false;
    QtMessageHandler before = nullptr;
    {
        std::lock_guard lock(log.mutex);
        before = log.before;
        if (!log.path.isEmpty() && type != QtDebugMsg && !writing) {
            writing = true;
            // A note is one line of the log, whatever line breaks the text
            // it quotes holds (a server's message runs over several).
            QString oneLine = text;
            oneLine.replace(QLatin1String("\r\n"), QLatin1String(" "));
            oneLine.replace(QLatin1Char('\n'), QLatin1Char(' '));
            oneLine.replace(QLatin1Char('\r'), QLatin1Char(' '));
            oneLine.replace(QLatin1Char('\t'), QLatin1Char(' '));
            const QByteArray line =
                QStringLiteral("%1 [%2] %3 %4: %5\n")
                    .arg(QDateTime::currentDateTime().toString(Qt::ISODateWithMs),
                         QString::number(QCoreApplication::applicationPid()), QString::fromLatin1(levelWord(type)),
                         QString::fromLatin1(context.category ? context.category : "default"), oneLine)
                    .toUtf8();
            writeNote(log, line);
            writing = false;
        }
    }
    if (before) before(type, context, text);
}

}  // namespace

QString defaultProgramLogPath() {
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (data.isEmpty()) return {};
    const QString folder = QDir(data).filePath(QStringLiteral("brantolex"));
    if (!QDir().mkpath(folder)) return {};
    return QDir(folder).filePath(QStringLiteral("brantolex.log"));
}

void startProgramLog(const QString& path, qint64 limit) {
    ProgramLog& log = programLog();
    std::lock_guard lock(log.mutex);
    log.path = path;
    log.limit = std::max<qint64>(limit, 2);
    if (!log.before) log.before = qInstallMessageHandler(handleNote);
}

void stopProgramLog() {
    ProgramLog& log = programLog();
    std::lock_guard lock(log.mutex);
    if (log.before) qInstallMessageHandler(log.before);
    log.before = nullptr;
    log.path.clear();
}

QString programLogPath() {
    ProgramLog& log = programLog();
    std::lock_guard lock(log.mutex);
    return log.path;
}

QString seeProgramLog() {
    const QString path = programLogPath();
    return path.isEmpty() ? QStringLiteral("Keterangan lengkap dicatat di log program.")
                          : QStringLiteral("Keterangan lengkap dicatat di log program: %1").arg(path);
}

}  // namespace bx
