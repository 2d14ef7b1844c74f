// A run of the program known again after a restart: by its machine, its
// boot, its process with the moment that process started and a token of its
// own, never by a process number alone.
#include "platform/run_identity.h"

#include <unistd.h>
#include <QCoreApplication>
#include <QDateTime>
#include <QProcess>

#include <gtest/gtest.h>

using namespace bx;

TEST(RunIdentity, IsStoredAndReadBackAndRefusesWhatIsNone) {
    const RunIdentity here = thisRun();
    EXPECT_EQ(here.pid, QCoreApplication::applicationPid());
    EXPECT_FALSE(here.token.isEmpty());
    const std::optional<RunIdentity> back = parseRunIdentity(runIdentityText(here));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->machine, here.machine);
    EXPECT_EQ(back->boot, here.boot);
    EXPECT_EQ(back->pid, here.pid);
    EXPECT_EQ(back->started, here.started);
    EXPECT_EQ(back->token, here.token);
    // Fields holding the separators of the records it sits in lose them.
    EXPECT_EQ(runIdentityText({"m:1", "b;2", 42, "7/7", "t"}), "m1/b2/42/77/t");
    for (const char* none : {"", "1234", "m/b/42/s", "m/b/0/s/t", "m/b/x/s/t", "m/b/42/s/", "m/b/42/s/t/u"})
        EXPECT_FALSE(parseRunIdentity(QString::fromLatin1(none))) << none;
}

TEST(RunIdentity, ARunIsGoneWhenAnotherProcessHoldsItsNumber) {
    const RunIdentity here = thisRun();
    ASSERT_FALSE(here.boot.isEmpty()) << "a system that names its boot";
    QProcess other;
    other.start(QStringLiteral("sleep"), {QStringLiteral("30")});
    ASSERT_TRUE(other.waitForStarted());
    const qint64 pid = other.processId();
    const QString started = processStartTicks(pid);
    ASSERT_FALSE(started.isEmpty());
    qint64 gone = 4194000;
    while (gone > 1000 && processRunning(gone)) --gone;
    const struct {
        const char* what;
        RunIdentity run;
        RunState state;
    } cases[] = {
        {"this run", here, RunState::ThisRun},
        {"the process that started with it", {here.machine, here.boot, pid, started, "lain"}, RunState::Running},
        {"its number held by a process started since", {here.machine, here.boot, pid, "1", "lain"}, RunState::Ended},
        {"an earlier boot", {here.machine, "boot-lama", pid, started, "lain"}, RunState::Ended},
        {"no process of its number", {here.machine, here.boot, gone, "1", "lain"}, RunState::Ended},
        {"its number held by this run", {here.machine, here.boot, here.pid, here.started, "lain"}, RunState::Ended},
        {"another machine", {"mesin-lain", "boot-lain", gone, "1", "lain"}, RunState::Unknown},
    };
    for (const auto& c : cases) EXPECT_EQ(runState(c.run), c.state) << c.what;

    // A record of an earlier version: a process number and when it was written.
    const QDateTime now = QDateTime::currentDateTime();
    EXPECT_EQ(legacyRunState(pid, now.addSecs(60)), RunState::Running) << "a process older than the record";
    EXPECT_EQ(legacyRunState(pid, now.addSecs(-3600)), RunState::Ended) << "a process started after the record";
    EXPECT_EQ(legacyRunState(gone, now), RunState::Ended) << "no process of the number";
    EXPECT_EQ(legacyRunState(here.pid, now.addSecs(60)), RunState::Ended) << "this run's own number";
    const std::optional<QDateTime> began = processStartTime(pid);
    ASSERT_TRUE(began);
    EXPECT_LE(*began, now.addSecs(1));
    EXPECT_GE(*began, now.addSecs(-60));
    other.kill();
    other.waitForFinished();
}
