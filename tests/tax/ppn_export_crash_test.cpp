// An interrupted Coretax export: a set put in place by steps, each recorded
// before the next, killed after any of them, found by the next export or
// the recovery whatever process holds its old number now, and mended
// without touching a later set or marking a sale twice.
#include "core/database.h"
#include "core/login_state.h"
#include "platform/clock.h"
#include "platform/durable_files.h"
#include "platform/errors.h"
#include "platform/run_identity.h"
#include "support/test_db.h"
#include "tax/coretax_set.h"
#include "tax/ppn_export.h"
#include "tax/ppn_export_coretax.h"
#include "tax/ppn_export_files.h"
#include "tax/ppn_fixture.h"

#include <unistd.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSysInfo>
#include <QTemporaryDir>
#include <csignal>
#include <utility>

using namespace bx;
using namespace bx::test;

namespace {

// A set put in place by steps, each recorded before the next: killed after
// any of them (the program dies, nothing undone), the next export and the
// recovery find the export, say what it is, and either answer leaves one
// whole set on disk that agrees with the marks, and no hidden file.
class CoretaxCrash : public CoretaxSet {
protected:
    void TearDown() override {
        setCoretaxExportKill({});
        setDiskWatch({});
        CoretaxSet::TearDown();
    }
    // The folder's earlier set: 2,001 invoices in maret_1.xml, maret_2.xml
    // and maret_3.xml (one invoice), its marks written. The export writes it
    // the first time; a later round of the test puts the same files and
    // records back into its own folder (the record naming that folder).
    void earlierSet(QTemporaryDir& own) {
        if (earlier.empty()) {
            writeCoretaxExport(db(), numbered("SA", 2001), own.filePath("maret.xml"));
            for (const QString& n : earlierNames) earlier.push_back(readAll(own.filePath(n)));
            for (const char* t :
                 {"ekspor_coretax", "ekspor_coretax_penjualan", "faktur_coretax", "faktur_coretax_barang"}) {
                db().exec(QStringLiteral("DROP TABLE IF EXISTS awal_%1").arg(QString::fromLatin1(t)));
                db().exec(
                    QStringLiteral("CREATE TEMPORARY TABLE awal_%1 AS SELECT * FROM %1").arg(QString::fromLatin1(t)));
            }
            return;
        }
        for (int i = 0; i < 3; ++i) {
            QFile f(own.filePath(earlierNames[i]));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(earlier[size_t(i)]);
        }
        for (const char* t : {"ekspor_coretax", "ekspor_coretax_penjualan", "faktur_coretax", "faktur_coretax_barang"})
            db().exec(QStringLiteral("INSERT INTO %1 SELECT * FROM awal_%1").arg(QString::fromLatin1(t)));
        db().exec(QStringLiteral("UPDATE ekspor_coretax SET file = ?"), {own.filePath("maret.xml")});
    }
    QStringList inFolder(QTemporaryDir& own) {
        return QDir(own.path()).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    }
    void expectEarlierSet(QTemporaryDir& own, const std::string& where) {
        EXPECT_EQ(inFolder(own), earlierNames) << where;
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(readAll(own.filePath(earlierNames[i])), earlier[size_t(i)]) << where << " " << i;
        EXPECT_EQ(marks(), 2001) << where;
        EXPECT_EQ(rowCount(db(), "ekspor_coretax"), 1) << where;
        // What each faktur carried: the earlier set's, none of an export taken back.
        EXPECT_EQ(rowCount(db(), "faktur_coretax"), 2001) << where;
    }
    void expectNewSet(QTemporaryDir& own, const std::string& where) {
        EXPECT_EQ(inFolder(own), (QStringList{"maret_1.xml", "maret_2.xml"})) << where;
        EXPECT_EQ(readAll(own.filePath("maret_1.xml")).count("<RefDesc>SB"), 1000) << where;
        EXPECT_EQ(readAll(own.filePath("maret_2.xml")).count("<RefDesc>SB"), 1) << where;
        EXPECT_EQ(readAll(own.filePath("maret_2.xml")).count("<TaxInvoice>"), 1) << where;
        EXPECT_EQ(marks(), 2001 + 1001) << where;
        EXPECT_EQ(rowCount(db(), "ekspor_coretax"), 2) << where;
        EXPECT_EQ(rowCount(db(), "faktur_coretax"), 2001 + 1001) << where;
    }
    void reset() {
        for (const char* t : {"ekspor_coretax", "ekspor_coretax_penjualan", "ekspor_coretax_berjalan", "faktur_coretax",
                              "faktur_coretax_barang"})
            db().exec(QStringLiteral("DELETE FROM %1").arg(QString::fromLatin1(t)));
    }
    const QStringList earlierNames{"maret_1.xml", "maret_2.xml", "maret_3.xml"};
    std::vector<QByteArray> earlier;
};

TEST_F(CoretaxCrash, AnExportKilledAtAnyStepIsFoundAndEitherAnswerLeavesOneWholeSet) {
    // The new set: 1,001 invoices in maret_1.xml and maret_2.xml over the
    // earlier three. Its steps: 1 the record; 2-3 the two files under their
    // temporary names; 4 the stage "pasang"; 5-7 the three earlier files set
    // aside; 8-9 the new files given their names; 10 the marks; 11-13 the
    // set-aside files removed; 14 the record dropped.
    enum Outcome { Earlier, Asks, New, Done };
    const Outcome byStep[] = {Earlier, Earlier, Earlier, Asks, Asks, Asks, Asks, Asks, Asks, New, New, New, New, Done};
    CoretaxWriteOptions yes;
    yes.replaceConfirmed = true;
    for (int killed = 1; killed <= 14; ++killed) {
        for (const CoretaxRecovery answer : {CoretaxRecovery::PutBack, CoretaxRecovery::MarkNew}) {
            const std::string where = "killed after step " + std::to_string(killed) +
                                      (answer == CoretaxRecovery::MarkNew ? ", Ya" : ", Tidak");
            reset();
            QTemporaryDir own;
            earlierSet(own);
            setCoretaxExportKill([&](int step) { return step == killed; });
            EXPECT_THROW(writeCoretaxExport(db(), numbered("SB", 1001), own.filePath("maret.xml"), yes),
                         CoretaxExportKilled)
                << where;
            setCoretaxExportKill({});
            const Outcome outcome = byStep[killed - 1];
            const std::vector<CoretaxInterrupted> found = interruptedCoretaxExports(db());
            if (outcome == Done) {
                EXPECT_TRUE(found.empty()) << where;
                expectNewSet(own, where);
                continue;
            }
            ASSERT_EQ(found.size(), 1u) << where;
            const CoretaxInterrupted& e = found.front();
            EXPECT_EQ(e.asks(), outcome == Asks) << where;
            EXPECT_EQ(e.invoices, 1001) << where;
            EXPECT_EQ(e.setAside.size(), 3) << where;
            EXPECT_EQ(e.earlierSetWhole, outcome != New) << where;
            const QString said = coretaxInterruptedText(e);
            EXPECT_TRUE(said.contains("maret.xml") && said.contains("terhenti")) << where << said.toStdString();
            EXPECT_EQ(said.contains("Ya: pasang semua file baru"), outcome == Asks) << where;
            // The next export finds it first and writes nothing.
            try {
                writeCoretaxExport(db(), numbered("SC", 1), own.filePath("april.xml"));
                ADD_FAILURE() << where << ": an export went on beside an interrupted one";
            } catch (const ValidationError& refused) {
                EXPECT_TRUE(refused.text().contains("terhenti sebelum selesai")) << refused.text().toStdString();
            }
            EXPECT_FALSE(QFile::exists(own.filePath("april.xml"))) << where;

            const QString done = recoverCoretaxExport(db(), e, answer);
            EXPECT_FALSE(done.isEmpty()) << where;
            EXPECT_TRUE(interruptedCoretaxExports(db()).empty()) << where;
            EXPECT_EQ(rowCount(db(), "ekspor_coretax_berjalan"), 0) << where;
            const bool markedNew = outcome == New || (outcome == Asks && answer == CoretaxRecovery::MarkNew);
            if (markedNew)
                expectNewSet(own, where);
            else
                expectEarlierSet(own, where);
        }
    }
}

// Killed while its files were written, no new file had its name yet: a file
// the clerk saved under one of the set's names meanwhile is not the
// export's, and putting back leaves it.
TEST_F(CoretaxCrash, PuttingBackAnExportKilledWhileWritingLeavesAFileSavedMeanwhile) {
    QTemporaryDir own;
    setCoretaxExportKill([](int step) { return step == 2; });
    EXPECT_THROW(writeCoretaxExport(db(), numbered("SB", 1001), own.filePath("april.xml")), CoretaxExportKilled);
    setCoretaxExportKill({});
    QFile meanwhile(own.filePath("april_2.xml"));
    ASSERT_TRUE(meanwhile.open(QIODevice::WriteOnly));
    meanwhile.write("milik pengguna");
    meanwhile.close();
    const std::vector<CoretaxInterrupted> found = interruptedCoretaxExports(db());
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].stage, CoretaxExportStage::Writing);
    recoverCoretaxExport(db(), found[0], CoretaxRecovery::MarkNew);  // only putting back is possible
    EXPECT_EQ(inFolder(own), QStringList{"april_2.xml"});
    EXPECT_EQ(readAll(own.filePath("april_2.xml")), "milik pengguna");
    EXPECT_EQ(marks(), 0);
}

// Killed again while it is mended, the export is found again and mended whole.
TEST_F(CoretaxCrash, ARecoveryKilledInItsOwnMiddleIsMendedTheNextTime) {
    CoretaxWriteOptions yes;
    yes.replaceConfirmed = true;
    for (const CoretaxRecovery answer : {CoretaxRecovery::PutBack, CoretaxRecovery::MarkNew}) {
        for (int recoveryKilled = 1; recoveryKilled <= 3; ++recoveryKilled) {
            const std::string where = "recovery killed after step " + std::to_string(recoveryKilled) +
                                      (answer == CoretaxRecovery::MarkNew ? ", Ya" : ", Tidak");
            reset();
            QTemporaryDir own;
            earlierSet(own);
            // Between the first new file given its name and the second.
            setCoretaxExportKill([](int step) { return step == 8; });
            EXPECT_THROW(writeCoretaxExport(db(), numbered("SB", 1001), own.filePath("maret.xml"), yes),
                         CoretaxExportKilled);
            setCoretaxExportKill([&](int step) { return step == recoveryKilled; });
            ASSERT_EQ(interruptedCoretaxExports(db()).size(), 1u) << where;
            EXPECT_THROW(recoverCoretaxExport(db(), interruptedCoretaxExports(db()).front(), answer),
                         CoretaxExportKilled)
                << where;
            setCoretaxExportKill({});
            const std::vector<CoretaxInterrupted> again = interruptedCoretaxExports(db());
            ASSERT_EQ(again.size(), 1u) << where;
            recoverCoretaxExport(db(), again.front(), answer);
            if (answer == CoretaxRecovery::MarkNew)
                expectNewSet(own, where);
            else
                expectEarlierSet(own, where);
        }
    }
}

// Every file's bytes are on the disk before it takes its name, and the
// folder's names after the renames; no hidden file outlives an export that
// succeeds, fails or is stopped.
TEST_F(CoretaxCrash, FilesAreSyncedBeforeTheyTakeTheirNamesAndNoTemporaryFileOutlivesTheExport) {
    QTemporaryDir own;
    earlierSet(own);
    QStringList heard;
    setDiskWatch([&](const QString& event) { heard << event; });
    CoretaxWriteOptions yes;
    yes.replaceConfirmed = true;
    writeCoretaxExport(db(), numbered("SB", 1001), own.filePath("maret.xml"), yes);
    setDiskWatch({});
    for (const char* name : {"maret_1.xml", "maret_2.xml"}) {
        const QString target = own.filePath(QString::fromLatin1(name));
        qsizetype renamed = -1;
        for (qsizetype i = 0; i < heard.size(); ++i)
            if (heard[i].startsWith("rename ") && heard[i].endsWith(" > " + target)) renamed = i;
        ASSERT_GE(renamed, 0) << name;
        const QString temporary = heard[renamed].mid(7).section(" > ", 0, 0);
        EXPECT_TRUE(QFileInfo(temporary).fileName().startsWith('.')) << temporary.toStdString();
        const qsizetype synced = heard.indexOf("sync " + temporary);
        EXPECT_GE(synced, 0) << name;
        EXPECT_LT(synced, renamed) << name;
        // The folder is synced after the rename, before the marks count.
        qsizetype folderSynced = -1;
        for (qsizetype i = renamed; i < heard.size() && folderSynced < 0; ++i)
            if (heard[i] == "syncdir " + own.path()) folderSynced = i;
        EXPECT_GT(folderSynced, renamed) << name;
    }
    expectNewSet(own, "written");

    // A failure at the second file and a "Batal" after the first leave no hidden file either.
    setCoretaxFileFault([](int file) { return file != 2; });
    EXPECT_THROW(writeCoretaxExport(db(), numbered("SC", 1001), own.filePath("maret.xml"), yes), RuleError);
    setCoretaxFileFault({});
    EXPECT_TRUE(writeCoretaxExport(db(), numbered("SC", 1001), own.filePath("maret.xml"), yes, [](int done, int) {
                    return done < 1;
                }).isEmpty());
    EXPECT_EQ(inFolder(own), (QStringList{"maret_1.xml", "maret_2.xml"}));
    EXPECT_EQ(rowCount(db(), "ekspor_coretax_berjalan"), 0);
    EXPECT_TRUE(interruptedCoretaxExports(db()).empty());
}

// An export running now in another window of this run, or in another run
// of this machine still alive, is no crash's leftover: it is not offered
// for mending; one whose run has ended is.
TEST_F(CoretaxCrash, OnlyAnExportWhoseRunHasEndedCountsAsInterrupted) {
    QTemporaryDir own;
    std::vector<size_t> seen;
    setCoretaxFileFault([&](int) {
        seen.push_back(interruptedCoretaxExports(db()).size());
        return true;
    });
    writeCoretaxExport(db(), numbered("SA", 1), own.filePath("a.xml"));
    setCoretaxFileFault({});
    EXPECT_EQ(seen, std::vector<size_t>{0});

    // Records as a version before run identities wrote them: a process
    // number, and the time written (now: the parent ran by then).
    const QString written = QDateTime::currentDateTime().toString("yyyy-MM-dd HH:mm:ss");
    auto record = [&](const QString& kode, const QString& host, qint64 pid) {
        db().exec(QStringLiteral("INSERT INTO ekspor_coretax_berjalan (kode, waktu, file, jumlah_file, "
                                 "jumlah_faktur, user_id, komputer, proses, tahap, disisihkan, nomor) "
                                 "VALUES (?, ?, ?, 1, 1, 'AD', ?, ?, 'tulis', '', 'SX0001')"),
                  {kode, written, own.filePath("x.xml"), host, QString::number(pid)});
    };
    record("alive", QSysInfo::machineHostName(), qint64(::getppid()));  // the test's parent runs on
    record("other-machine", "komputer-lain", 999999);
    EXPECT_TRUE(interruptedCoretaxExports(db()).empty());
    // A run that has ended: a process number no process holds.
    qint64 gone = 4194000;
    while (gone > 1000 && ::kill(pid_t(gone), 0) == 0) --gone;
    record("gone", QSysInfo::machineHostName(), gone);
    const std::vector<CoretaxInterrupted> found = interruptedCoretaxExports(db());
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].kode, "gone");
    EXPECT_EQ(found[0].stage, CoretaxExportStage::Writing);
    EXPECT_FALSE(found[0].asks());
}

// A crash record names the run that wrote it, not a process number: once
// the program died (or the computer restarted) another process may hold
// that number. Killed while its set was put in place (two earlier files set
// aside), the export is found whoever holds the number now; the next export
// refuses until it is mended, and either answer leaves one whole set with
// each sale marked once.
TEST_F(CoretaxCrash, AnExportWhoseProcessNumberAnotherProcessHoldsNowIsFoundFirst) {
    const RunIdentity here = thisRun();
    ASSERT_FALSE(here.boot.isEmpty()) << "a system that names its boot";
    QProcess other;  // a process started after the export died
    other.start(QStringLiteral("sleep"), {QStringLiteral("60")});
    ASSERT_TRUE(other.waitForStarted());
    const qint64 otherPid = other.processId();
    auto run = [&](const QString& boot, qint64 pid, const QString& started) {
        return runIdentityText({here.machine, boot, pid, started, QStringLiteral("run-yang-mati")});
    };
    struct Case {
        const char* what;
        QString jalan;  // empty: a record from before runs were kept
        qint64 pid;
        QString waktu;  // empty: as written
    };
    const Case cases[] = {
        {"its number held by a process started since", run(here.boot, otherPid, "1"), otherPid, {}},
        {"an earlier boot of this machine",
         run("boot-sebelumnya", otherPid, processStartTicks(otherPid)),
         otherPid,
         {}},
        {"its number held by this very process", run(here.boot, here.pid, here.started), here.pid, {}},
        {"a record of an earlier version, its number held by a process started since",
         {},
         otherPid,
         QDateTime::currentDateTime().addSecs(-3600).toString("yyyy-MM-dd HH:mm:ss")},
    };
    CoretaxWriteOptions yes;
    yes.replaceConfirmed = true;
    for (const Case& c : cases) {
        for (const CoretaxRecovery answer : {CoretaxRecovery::PutBack, CoretaxRecovery::MarkNew}) {
            const std::string where = std::string(c.what) + (answer == CoretaxRecovery::MarkNew ? ", Ya" : ", Tidak");
            reset();
            QTemporaryDir own;
            earlierSet(own);
            setCoretaxExportKill([](int step) { return step == 6; });
            EXPECT_THROW(writeCoretaxExport(db(), numbered("SB", 1001), own.filePath("maret.xml"), yes),
                         CoretaxExportKilled);
            setCoretaxExportKill({});
            db().exec(QStringLiteral("UPDATE ekspor_coretax_berjalan SET proses = ?, jalan = ?"),
                      {QString::number(c.pid), c.jalan.isEmpty() ? QVariant() : QVariant(c.jalan)});
            if (!c.waktu.isEmpty()) {
                db().exec(QStringLiteral("UPDATE ekspor_coretax_berjalan SET waktu = ?, ekspor_terakhir = NULL"),
                          {c.waktu});
            }
            const QStringList left = inFolder(own);

            const std::vector<CoretaxInterrupted> found = interruptedCoretaxExports(db());
            ASSERT_EQ(found.size(), 1u) << where;
            EXPECT_TRUE(found[0].asks()) << where;
            try {
                writeCoretaxExport(db(), numbered("SC", 1), own.filePath("maret.xml"), yes);
                ADD_FAILURE() << where << ": an export went on beside an interrupted one";
            } catch (const ValidationError& refused) {
                EXPECT_TRUE(refused.text().contains("terhenti sebelum selesai")) << refused.text().toStdString();
            }
            EXPECT_EQ(inFolder(own), left) << where;
            recoverCoretaxExport(db(), found[0], answer);
            if (answer == CoretaxRecovery::MarkNew)
                expectNewSet(own, where);
            else
                expectEarlierSet(own, where);
            EXPECT_EQ(db().scalar("SELECT count(*) - count(DISTINCT nomor) FROM ekspor_coretax_penjualan").toInt(), 0)
                << where << ": a sale marked twice";
        }
    }
    other.kill();
    other.waitForFinished();
}

// A run still going on (its process number held by the process that started
// with it, or, recorded before runs were kept, by a process older than the
// record) is not a crash's leftover: it is not offered for mending, and
// another export under the names it writes is refused until it ends.
TEST_F(CoretaxCrash, AnExportOfARunStillGoingOnIsWaitedFor) {
    const RunIdentity here = thisRun();
    QProcess other;
    other.start(QStringLiteral("sleep"), {QStringLiteral("60")});
    ASSERT_TRUE(other.waitForStarted());
    const qint64 otherPid = other.processId();
    struct Case {
        const char* what;
        QString jalan;
        QString waktu;
    };
    const Case cases[] = {
        {"the run's own process",
         runIdentityText({here.machine, here.boot, otherPid, processStartTicks(otherPid), QStringLiteral("run-lain")}),
         {}},
        {"a record of an earlier version, written after its process started",
         {},
         QDateTime::currentDateTime().addSecs(60).toString("yyyy-MM-dd HH:mm:ss")},
    };
    CoretaxWriteOptions yes;
    yes.replaceConfirmed = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        reset();
        QTemporaryDir own;
        setCoretaxExportKill([](int step) { return step == 2; });
        EXPECT_THROW(writeCoretaxExport(db(), numbered("SB", 1001), own.filePath("maret.xml")), CoretaxExportKilled);
        setCoretaxExportKill({});
        db().exec(QStringLiteral("UPDATE ekspor_coretax_berjalan SET proses = ?, jalan = ?"),
                  {QString::number(otherPid), c.jalan.isEmpty() ? QVariant() : QVariant(c.jalan)});
        if (!c.waktu.isEmpty()) db().exec(QStringLiteral("UPDATE ekspor_coretax_berjalan SET waktu = ?"), {c.waktu});
        EXPECT_TRUE(interruptedCoretaxExports(db()).empty());
        for (const char* name : {"maret.xml", "maret_2.xml"}) {
            try {
                writeCoretaxExport(db(), numbered("SC", 1), own.filePath(QString::fromLatin1(name)), yes);
                ADD_FAILURE() << name << ": an export went on under the names of one going on";
            } catch (const ValidationError& refused) {
                EXPECT_TRUE(refused.text().contains("masih berjalan")) << refused.text().toStdString();
            }
        }
        // Under another name it goes on.
        EXPECT_EQ(writeCoretaxExport(db(), numbered("SC", 1), own.filePath("april.xml")).size(), 1);
        EXPECT_EQ(rowCount(db(), "ekspor_coretax_berjalan"), 1);
    }
    other.kill();
    other.waitForFinished();
}

// Where an export went ahead while an interrupted one was taken for alive (a
// version before run identities, or another workstation on a shared folder),
// the mend leaves that later export's files and marks alone: under the same
// names its set stays and only the interrupted export's own hidden files go;
// under another name the earlier files come back. Either answer marks no
// sale a second time.
TEST_F(CoretaxCrash, AMendLeavesALaterExportsSetAloneAndMarksNoSaleTwice) {
    CoretaxWriteOptions yes;
    yes.replaceConfirmed = true;
    for (const bool sameName : {true, false}) {
        for (const CoretaxRecovery answer : {CoretaxRecovery::PutBack, CoretaxRecovery::MarkNew}) {
            const std::string where = std::string(sameName ? "same name" : "another name") +
                                      (answer == CoretaxRecovery::MarkNew ? ", Ya" : ", Tidak");
            reset();
            QTemporaryDir own;
            earlierSet(own);
            // Killed with maret_1.xml and maret_2.xml set aside, no new file in place.
            setCoretaxExportKill([](int step) { return step == 6; });
            EXPECT_THROW(writeCoretaxExport(db(), numbered("SB", 1001), own.filePath("maret.xml"), yes),
                         CoretaxExportKilled);
            setCoretaxExportKill({});
            // The later export, of the same sales and one more, where the
            // interrupted one was not seen.
            db().exec("UPDATE ekspor_coretax_berjalan SET komputer = 'tak-terlihat'");
            const QString later = own.filePath(sameName ? "maret.xml" : "april.xml");
            writeCoretaxExport(db(), numbered("SB", 1002), later, yes);
            db().exec("UPDATE ekspor_coretax_berjalan SET komputer = ?", {QSysInfo::machineHostName()});
            const QByteArray laterFirst = readAll(sameName ? own.filePath("maret_1.xml") : own.filePath("april_1.xml"));

            const std::vector<CoretaxInterrupted> found = interruptedCoretaxExports(db());
            ASSERT_EQ(found.size(), 1u) << where;
            EXPECT_FALSE(found[0].asks()) << where;
            EXPECT_EQ(found[0].laterSet.isEmpty(), !sameName) << where;
            EXPECT_EQ(found[0].markedLater, 1001) << where;
            EXPECT_FALSE(coretaxInterruptedText(found[0]).contains("Ya:")) << where;
            recoverCoretaxExport(db(), found[0], answer);

            EXPECT_EQ(rowCount(db(), "ekspor_coretax_berjalan"), 0) << where;
            EXPECT_EQ(marks(), 2001 + 1002) << where;
            EXPECT_EQ(rowCount(db(), "ekspor_coretax"), 2) << where;
            if (sameName) {
                EXPECT_EQ(inFolder(own), (QStringList{"maret_1.xml", "maret_2.xml"})) << where;
                EXPECT_EQ(readAll(own.filePath("maret_1.xml")), laterFirst) << where;
                EXPECT_EQ(readAll(own.filePath("maret_2.xml")).count("<TaxInvoice>"), 2) << where;
            } else {
                EXPECT_EQ(inFolder(own), (QStringList{"april_1.xml", "april_2.xml"} + earlierNames)) << where;
                EXPECT_EQ(readAll(own.filePath("april_1.xml")), laterFirst) << where;
                for (int i = 0; i < 3; ++i)
                    EXPECT_EQ(readAll(own.filePath(earlierNames[i])), earlier[size_t(i)]) << where << " " << i;
            }
        }
    }
}

}  // namespace
