#include "platform/run_identity.h"

#include <QCoreApplication>
#include <QFile>
#include <QStringList>
#include <QSysInfo>
#include <QUuid>

#ifdef Q_OS_UNIX
#include <signal.h>
#include <unistd.h>
#include <cerrno>
#endif

namespace bx {
namespace {

constexpr QChar kRunFieldSeparator = u'/';

// A field of the identity: nothing that separates its fields or a record's.
QString runField(QString text) {
    text.remove(kRunFieldSeparator);
    text.remove(QLatin1Char(':'));
    text.remove(QLatin1Char(';'));
    return text.trimmed();
}

// The fields of /proc/<pid>/stat after the command's name (which may hold
// blanks and parentheses itself): the state is the first, field 3 of the file.
std::optional<QList<QByteArray>> procStatFields(qint64 pid) {
    QFile f(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!f.open(QIODevice::ReadOnly)) return std::nullopt;
    const QByteArray all = f.readAll();
    const qsizetype close = all.lastIndexOf(')');
    if (close < 0) return std::nullopt;
    return all.mid(close + 1).trimmed().split(' ');
}

}  // namespace

QString processStartTicks(qint64 pid) {
    const auto fields = procStatFields(pid);
    constexpr int kStartField = 22 - 3;
    if (!fields || fields->size() <= kStartField) return {};
    bool ok = false;
    const qulonglong ticks = fields->at(kStartField).toULongLong(&ok);
    return ok ? QString::number(ticks) : QString();
}

namespace {

// When this machine last started, in seconds since 1970 (/proc/stat "btime").
std::optional<qint64> bootTime() {
    QFile f(QStringLiteral("/proc/stat"));
    if (!f.open(QIODevice::ReadOnly)) return std::nullopt;
    for (const QByteArray& line : f.readAll().split('\n')) {
        if (!line.startsWith("btime ")) continue;
        bool ok = false;
        const qint64 seconds = line.mid(6).trimmed().toLongLong(&ok);
        if (ok) return seconds;
    }
    return std::nullopt;
}

RunIdentity makeThisRun() {
    RunIdentity run;
    run.machine = runField(QString::fromLatin1(QSysInfo::machineUniqueId()));
    run.boot = runField(QString::fromLatin1(QSysInfo::bootUniqueId()));
    run.pid = QCoreApplication::applicationPid();
    run.started = processStartTicks(run.pid);
    run.token = QUuid::createUuid().toString(QUuid::Id128);
    return run;
}

// Whether two known fields differ (an unknown one tells nothing).
bool knownAndDiffer(const QString& a, const QString& b) { return !a.isEmpty() && !b.isEmpty() && a != b; }

}  // namespace

const RunIdentity& thisRun() {
    static const RunIdentity run = makeThisRun();
    return run;
}

QString runIdentityText(const RunIdentity& run) {
    return QStringList{runField(run.machine), runField(run.boot), QString::number(run.pid), runField(run.started),
                       runField(run.token)}
        .join(kRunFieldSeparator);
}

std::optional<RunIdentity> parseRunIdentity(const QString& text) {
    const QStringList parts = text.trimmed().split(kRunFieldSeparator);
    if (parts.size() != 5) return std::nullopt;
    RunIdentity run;
    bool ok = false;
    run.pid = parts[2].toLongLong(&ok);
    if (!ok || run.pid <= 0 || parts[4].isEmpty()) return std::nullopt;
    run.machine = parts[0];
    run.boot = parts[1];
    run.started = parts[3];
    run.token = parts[4];
    return run;
}

RunState runState(const RunIdentity& recorded) {
    const RunIdentity& here = thisRun();
    if (recorded.token == here.token) return RunState::ThisRun;
    if (knownAndDiffer(recorded.machine, here.machine)) return RunState::Unknown;
    // Since another boot of this machine no process of that run is left.
    if (knownAndDiffer(recorded.boot, here.boot)) return RunState::Ended;
    if (recorded.pid <= 0) return RunState::Unknown;
    // This run holds the number now: the run recorded under it has ended.
    if (recorded.pid == here.pid) return RunState::Ended;
    if (!processRunning(recorded.pid)) return RunState::Ended;
    // A process of that number runs: the run only if it started when the run did.
    const QString now = processStartTicks(recorded.pid);
    if (knownAndDiffer(recorded.started, now)) return RunState::Ended;
    return RunState::Running;
}

RunState legacyRunState(qint64 pid, const QDateTime& writtenAt) {
    if (pid <= 0 || pid == thisRun().pid || !processRunning(pid)) return RunState::Ended;
    // The record is stored to the second: a start within the second it
    // names may have come before it.
    const std::optional<QDateTime> started = processStartTime(pid);
    if (started && writtenAt.isValid() && *started > writtenAt.addSecs(1)) return RunState::Ended;
    return RunState::Running;
}

bool processRunning(qint64 pid) {
#ifdef Q_OS_UNIX
    return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH;
#else
    Q_UNUSED(pid);
    return true;
#endif
}

std::optional<QDateTime> processStartTime(qint64 pid) {
#ifdef Q_OS_UNIX
    const QString ticks = processStartTicks(pid);
    const std::optional<qint64> boot = bootTime();
    const long perSecond = ::sysconf(_SC_CLK_TCK);
    if (ticks.isEmpty() || !boot || perSecond <= 0) return std::nullopt;
    const qint64 ms = *boot * 1000 + qint64(ticks.toULongLong() * 1000 / qulonglong(perSecond));
    return QDateTime::fromMSecsSinceEpoch(ms);
#else
    Q_UNUSED(pid);
    return std::nullopt;
#endif
}

}  // namespace bx
