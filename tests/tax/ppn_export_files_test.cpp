// The Coretax export's set of files and its marks: each sale exported once
// (a sale exported before named, the list of sales not yet exported), a set
// written whole (an earlier, longer set under the same name named and
// removed only at the clerk's word; a failure at any file leaves every
// earlier file as it was and marks nothing) and 1,000 invoices to a file.
#include "tax/ppn_export_files.h"
#include "core/database.h"
#include "core/login_state.h"
#include "platform/clock.h"
#include "platform/durable_files.h"
#include "platform/errors.h"
#include "support/test_db.h"
#include "tax/ppn_export.h"
#include "tax/ppn_export_coretax.h"
#include "tax/ppn_fixture.h"

#include <unistd.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSysInfo>
#include <QTemporaryDir>
#include <csignal>
#include <utility>

using namespace bx;
using namespace bx::test;

namespace {

// An export of `count` one-line invoices numbered prefix0001, prefix0002, ...
// (or of the sales `numbers`), dated `day`.
CoretaxExport invoices(const QStringList& numbers, const QDate& day = QDate(2026, 3, 2)) {
    PpnSale sale;
    sale.tanggal = day;
    sale.kodePelanggan = "C01";
    sale.pelanggan = "Toko Maju, CV";
    sale.npwp = "01.234.567.8-901.000";
    sale.total = 1000;
    sale.ppn = 110;
    sale.lines.push_back({"B01", "Sabun", 1000, 1, 1000, "PCS", 1000});
    std::vector<PpnListEntry> list;
    for (const QString& n : numbers) {
        sale.nomor = n;
        list.push_back({n, true, sale});
    }
    return buildCoretaxExport({"0017458923614000", "0017458923614000000000"}, list, {}, {});
}

CoretaxExport numbered(const QString& prefix, int count) {
    QStringList numbers;
    for (int i = 1; i <= count; ++i) numbers << prefix + QStringLiteral("%1").arg(i, 4, 10, QLatin1Char('0'));
    return invoices(numbers);
}

QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QStringList numbersOf(const std::vector<PpnListRow>& rows) {
    QStringList out;
    for (const PpnListRow& r : rows) out << r.nomor;
    return out;
}

class CoretaxSet : public DbTest {
protected:
    void SetUp() override { loginState().userId = "AD"; }
    void TearDown() override {
        setCoretaxFileFault({});
        resetLoginState();
    }
    int marks() { return rowCount(db(), "ekspor_coretax_penjualan"); }
    QStringList files() { return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name); }
    QString at(const QString& name) { return dir.filePath(name); }

    clock::FixedClock now{QDateTime(QDate(2026, 4, 3), QTime(9, 30, 0))};
    QTemporaryDir dir;
};

TEST_F(CoretaxSet, ASecondExportLeavesTheFirstsSalesOutAndNamesOneTickedAgain) {
    addPpnSales(db());
    writeCoretaxExport(db(), invoices({"ST0223A0001", "ST0323A0001"}), at("faktur_pajak_2023-02.xml"));

    // The list of sales not yet exported no longer holds them; the whole
    // list shows each one's mark.
    EXPECT_EQ(numbersOf(listPpnSales(db(), std::nullopt, std::nullopt, true)),
              (QStringList{"ST0323A0002", "ST0323A0004", "ST0323A0003"}));
    const std::vector<PpnListRow> all = listPpnSales(db());
    ASSERT_EQ(all.size(), 5u);
    EXPECT_EQ(all[1].nomor, "ST0323A0001");
    EXPECT_EQ(all[1].diekspor, QDateTime(QDate(2026, 4, 3), QTime(9, 30, 0)));
    EXPECT_EQ(all[1].eksporFile, at("faktur_pajak_2023-02.xml"));
    EXPECT_EQ(all[1].eksporUser, "AD");
    EXPECT_FALSE(all[2].diekspor.isValid());

    // Ticked again, ST0323A0001 is named and stops the file until the clerk
    // says which: left out, the rest is written and marked.
    CoretaxExport second = invoices({"ST0323A0002", "ST0323A0001"});
    const std::vector<CoretaxMark> before = coretaxExportedBefore(db(), second);
    ASSERT_EQ(before.size(), 1u);
    EXPECT_EQ(before[0].nomor, "ST0323A0001");
    EXPECT_EQ(coretaxMarkText(before[0]), "ST0323A0001 (03/04/2026 09:30, faktur_pajak_2023-02.xml, AD)");
    try {
        writeCoretaxExport(db(), second, at("faktur_pajak_2023-03.xml"));
        ADD_FAILURE() << "a sale exported before went again unasked";
    } catch (const ValidationError& e) {
        EXPECT_TRUE(e.text().contains("ST0323A0001")) << e.text().toStdString();
    }
    EXPECT_FALSE(QFile::exists(at("faktur_pajak_2023-03.xml")));
    EXPECT_EQ(marks(), 2);

    leaveOutSales(second, {"ST0323A0001"});
    writeCoretaxExport(db(), second, at("faktur_pajak_2023-03.xml"));
    const QByteArray file = readAll(at("faktur_pajak_2023-03.xml"));
    EXPECT_TRUE(file.contains("<RefDesc>ST0323A0002</RefDesc>"));
    EXPECT_FALSE(file.contains("<RefDesc>ST0323A0001</RefDesc>"));
    EXPECT_EQ(marks(), 3);
    EXPECT_EQ(numbersOf(listPpnSales(db(), std::nullopt, std::nullopt, true)),
              (QStringList{"ST0323A0004", "ST0323A0003"}));
}

TEST_F(CoretaxSet, TwoWorkstationsExportingOneSaleAtOnceMarkItOnce) {
    addPpnSales(db());
    std::unique_ptr<Database> other = m_db.openSecond();
    // The other workstation exports ST0323A0002 while this one writes its
    // files, after this one found the sale not yet exported.
    bool otherDone = false;
    setCoretaxFileFault([&](int) {
        if (!std::exchange(otherDone, true)) writeCoretaxExport(*other, invoices({"ST0323A0002"}), at("lain.xml"));
        return true;
    });
    try {
        writeCoretaxExport(db(), invoices({"ST0323A0001", "ST0323A0002"}), at("faktur_pajak_2023-03.xml"));
        ADD_FAILURE() << "a sale exported on the other workstation was marked again unasked";
    } catch (const ValidationError& e) {
        EXPECT_TRUE(e.text().contains("ST0323A0002")) << e.text().toStdString();
    }
    EXPECT_TRUE(otherDone);
    EXPECT_FALSE(QFile::exists(at("faktur_pajak_2023-03.xml")));
    EXPECT_EQ(files(), QStringList{"lain.xml"});
    EXPECT_EQ(marks(), 1);
}

// The clerk agreed to export ST0323A0001 again; the other workstation
// exports ST0323A0002 while the files are written: only the sale agreed to
// may go again, so the export is refused naming the other and marks nothing.
TEST_F(CoretaxSet, AgreeingToExportOneSaleAgainDoesNotLetAnotherWorkstationsMarkPass) {
    addPpnSales(db());
    writeCoretaxExport(db(), invoices({"ST0323A0001"}), at("lama.xml"));
    std::unique_ptr<Database> other = m_db.openSecond();
    bool otherDone = false;
    setCoretaxFileFault([&](int) {
        if (!std::exchange(otherDone, true)) writeCoretaxExport(*other, invoices({"ST0323A0002"}), at("lain.xml"));
        return true;
    });
    CoretaxWriteOptions again;
    again.exportAgain = {"st0323a0001"};
    try {
        writeCoretaxExport(db(), invoices({"ST0323A0001", "ST0323A0002"}), at("baru.xml"), again);
        ADD_FAILURE() << "a sale the other workstation marked went again unasked";
    } catch (const ValidationError& e) {
        EXPECT_TRUE(e.text().contains("ST0323A0002")) << e.text().toStdString();
        EXPECT_FALSE(e.text().contains("ST0323A0001")) << e.text().toStdString();
    }
    EXPECT_FALSE(QFile::exists(at("baru.xml")));
    EXPECT_EQ(marks(), 2);

    // Agreed to alone, ST0323A0001 goes again.
    writeCoretaxExport(db(), invoices({"ST0323A0001"}), at("baru.xml"), again);
    EXPECT_EQ(marks(), 3);
}

TEST_F(CoretaxSet, ALongerEarlierSetUnderTheNameIsNamedAndRemovedOnlyAtTheClerksWord) {
    writeCoretaxExport(db(), numbered("SA", 2500), at("maret.xml"));
    EXPECT_EQ(files(), (QStringList{"maret_1.xml", "maret_2.xml", "maret_3.xml"}));
    const QByteArray oldThird = readAll(at("maret_3.xml"));
    EXPECT_EQ(oldThird.count("<TaxInvoice>"), 500);

    const CoretaxExport next = numbered("SB", 1500);
    const CoretaxFilePlan plan = planCoretaxFiles(at("maret.xml"), 1500);
    EXPECT_EQ(plan.names, (QStringList{at("maret_1.xml"), at("maret_2.xml")}));
    EXPECT_EQ(plan.replaced, (QStringList{at("maret_1.xml"), at("maret_2.xml")}));
    EXPECT_EQ(plan.leftBeside, QStringList{at("maret_3.xml")});

    // "Tidak": nothing written, nothing marked.
    try {
        writeCoretaxExport(db(), next, at("maret.xml"));
        ADD_FAILURE() << "files replaced unasked";
    } catch (const ValidationError& e) {
        EXPECT_TRUE(e.text().contains("maret_3.xml")) << e.text().toStdString();
    }
    EXPECT_EQ(readAll(at("maret_3.xml")), oldThird);
    EXPECT_EQ(readAll(at("maret_1.xml")).count("<RefDesc>SA"), 1000);
    EXPECT_EQ(marks(), 2500);

    // "Ya": the set is the new one alone.
    CoretaxWriteOptions yes;
    yes.replaceConfirmed = true;
    EXPECT_EQ(writeCoretaxExport(db(), next, at("maret.xml"), yes), plan.names);
    EXPECT_EQ(files(), (QStringList{"maret_1.xml", "maret_2.xml"}));
    EXPECT_EQ(readAll(at("maret_1.xml")).count("<RefDesc>SB"), 1000);
    EXPECT_EQ(readAll(at("maret_2.xml")).count("<RefDesc>SB"), 500);
    EXPECT_EQ(marks(), 4000);
}

TEST_F(CoretaxSet, AFailureAtTheThirdFileLeavesTheEarlierFilesAndMarksNothing) {
    writeCoretaxExport(db(), numbered("SA", 2500), at("maret.xml"));
    const QStringList names = {"maret_1.xml", "maret_2.xml", "maret_3.xml"};
    std::vector<QByteArray> earlier;
    for (const QString& n : names) earlier.push_back(readAll(at(n)));

    std::vector<int> asked;
    setCoretaxFileFault([&](int file) {
        asked.push_back(file);
        return file != 3;
    });
    CoretaxWriteOptions yes;
    yes.replaceConfirmed = true;
    EXPECT_THROW(writeCoretaxExport(db(), numbered("SB", 2100), at("maret.xml"), yes), RuleError);
    EXPECT_EQ(asked, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(files(), names);  // no temporary file left, none of the earlier gone
    for (int i = 0; i < 3; ++i) EXPECT_EQ(readAll(at(names[i])), earlier[size_t(i)]) << names[i].toStdString();
    EXPECT_EQ(marks(), 2500);
    EXPECT_EQ(rowCount(db(), "ekspor_coretax"), 1);
}

TEST_F(CoretaxSet, BatalWhileTheSetIsWrittenLeavesTheEarlierFilesAndMarksNothing) {
    writeCoretaxExport(db(), numbered("SA", 2500), at("maret.xml"));
    const QStringList names = {"maret_1.xml", "maret_2.xml", "maret_3.xml"};
    std::vector<QByteArray> earlier;
    for (const QString& n : names) earlier.push_back(readAll(at(n)));

    CoretaxWriteOptions yes;
    yes.replaceConfirmed = true;
    std::vector<int> heard;
    const QStringList written =
        writeCoretaxExport(db(), numbered("SB", 2100), at("maret.xml"), yes, [&](int done, int total) {
            heard.push_back(done * 10 + total);
            return done < 2;  // "Batal" after the second file
        });
    EXPECT_TRUE(written.isEmpty());
    EXPECT_EQ(heard, (std::vector<int>{13, 23}));
    EXPECT_EQ(files(), names);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(readAll(at(names[i])), earlier[size_t(i)]) << names[i].toStdString();
    EXPECT_EQ(marks(), 2500);
}

TEST_F(CoretaxSet, AThousandInvoicesMakeOneFile) {
    struct Case {
        int invoices;
        QStringList files;
    };
    const Case cases[] = {
        {1, {"faktur.xml"}},
        {1000, {"faktur.xml"}},
        {1001, {"faktur_1.xml", "faktur_2.xml"}},
        {2000, {"faktur_1.xml", "faktur_2.xml"}},
        {2001, {"faktur_1.xml", "faktur_2.xml", "faktur_3.xml"}},
    };
    for (const Case& c : cases) {
        QTemporaryDir own;
        QStringList expected;
        for (const QString& f : c.files) expected << own.filePath(f);
        EXPECT_EQ(coretaxFileNames(own.filePath("faktur.xml"), coretaxFileCount(c.invoices)), expected) << c.invoices;
    }
    for (int count : {1000, 1001}) {
        QTemporaryDir own;
        const QStringList written =
            writeCoretaxExport(db(), numbered(QStringLiteral("S%1").arg(count), count), own.filePath("faktur.xml"));
        EXPECT_EQ(int(written.size()), count == 1000 ? 1 : 2);
        EXPECT_EQ(readAll(written.first()).count("<TaxInvoice>"), 1000);
        // Read by whoever uploads it, as a file the folder holds otherwise.
        EXPECT_TRUE(QFile::permissions(written.first()) & QFile::ReadOther);
        EXPECT_EQ(QDir(own.path()).entryList(QDir::Files | QDir::Hidden).size(), written.size());
    }
}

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
    // and maret_3.xml (one invoice), its marks written.
    void earlierSet(QTemporaryDir& own) {
        writeCoretaxExport(db(), numbered("SA", 2001), own.filePath("maret.xml"));
        for (const QString& n : earlierNames) earlier.push_back(readAll(own.filePath(n)));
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
    }
    void expectNewSet(QTemporaryDir& own, const std::string& where) {
        EXPECT_EQ(inFolder(own), (QStringList{"maret_1.xml", "maret_2.xml"})) << where;
        EXPECT_EQ(readAll(own.filePath("maret_1.xml")).count("<RefDesc>SB"), 1000) << where;
        EXPECT_EQ(readAll(own.filePath("maret_2.xml")).count("<RefDesc>SB"), 1) << where;
        EXPECT_EQ(readAll(own.filePath("maret_2.xml")).count("<TaxInvoice>"), 1) << where;
        EXPECT_EQ(marks(), 2001 + 1001) << where;
        EXPECT_EQ(rowCount(db(), "ekspor_coretax"), 2) << where;
    }
    void reset() {
        for (const char* t : {"ekspor_coretax", "ekspor_coretax_penjualan", "ekspor_coretax_berjalan"})
            db().exec(QStringLiteral("DELETE FROM %1").arg(QString::fromLatin1(t)));
        earlier.clear();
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

    auto record = [&](const QString& kode, const QString& host, qint64 pid) {
        db().exec(QStringLiteral("INSERT INTO ekspor_coretax_berjalan (kode, waktu, file, jumlah_file, "
                                 "jumlah_faktur, user_id, komputer, proses, tahap, disisihkan, nomor) "
                                 "VALUES (?, '2026-04-03 09:00:00', ?, 1, 1, 'AD', ?, ?, 'tulis', '', 'SX0001')"),
                  {kode, own.filePath("x.xml"), host, QString::number(pid)});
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

TEST(CoretaxName, TheNameOfferedCarriesThePeriod) {
    EXPECT_EQ(coretaxSuggestedName(invoices({"ST1"}, QDate(2026, 3, 31))), "faktur_pajak_2026-03.xml");
    CoretaxExport months = invoices({"ST1"}, QDate(2026, 1, 5));
    months.invoices.push_back(invoices({"ST2"}, QDate(2026, 3, 1)).invoices.front());
    EXPECT_EQ(coretaxSuggestedName(months), "faktur_pajak_2026-01_2026-03.xml");
}

}  // namespace
