#pragma once
// Which run of the program wrote a record, told again after a restart. A
// process number alone cannot tell it: after the program ends (or the
// computer restarts) another process may be given the same number. A run is
// known by its machine, the boot of that machine, its process number with
// the moment the system started that process, and a token made at random
// for the run, which no later process can hold.
//
// Where the system does not tell the boot or a process's start (outside
// Linux), those fields stay empty and a running process of the number counts
// as the run (the safe side: a run taken for alive is only waited for).
#include <QDateTime>
#include <QString>
#include <optional>

namespace bx {

struct RunIdentity {
    QString machine;  // the machine's own id (/etc/machine-id); empty where unknown
    QString boot;     // the boot's id (/proc/sys/kernel/random/boot_id); empty where unknown
    qint64 pid = 0;
    QString started;  // the process's start in the system's ticks since boot; empty where unknown
    QString token;    // made at random once per run
};

// This run of the program.
const RunIdentity& thisRun();

// As stored: "machine/boot/pid/started/token" (no ':' or ';', so it may sit
// inside other records' fields); nullopt for a text that is none.
QString runIdentityText(const RunIdentity& run);
std::optional<RunIdentity> parseRunIdentity(const QString& text);

enum class RunState {
    ThisRun,  // the identity is this run's own
    Running,  // another run of this machine, still going on
    Ended,    // a run that cannot be going on any more
    Unknown,  // another machine's, or one this machine cannot tell
};

// What is known of the run `recorded`.
RunState runState(const RunIdentity& recorded);

// What is known of a run recorded before run identities were kept: only its
// process number and the moment its record was written (`writtenAt`, the
// program's clock). A process of that number still running counts as the run
// unless the system says it started after the record was written (then it is
// another process given the number later, also after a restart); this run's
// own number is never an earlier run's.
RunState legacyRunState(qint64 pid, const QDateTime& writtenAt);

// Whether a process of this machine still runs. Where that cannot be told,
// it counts as running.
bool processRunning(qint64 pid);

// The start of the process `pid` in the system's clock ticks after the boot
// (Linux: field 22 of /proc/<pid>/stat); empty where it cannot be told.
QString processStartTicks(qint64 pid);

// The moment the process `pid` was started (Linux: /proc); nullopt where it
// cannot be told.
std::optional<QDateTime> processStartTime(qint64 pid);

}  // namespace bx
