/*
 * Exercises the spreadsheet export from end to end: writeXlsx turns a SheetExport into a workbook,
 * and readSheet and unzipEntry read its cells and XML parts back. exportToSpreadsheet adds the
 * rest: a private per-run folder, a request to the desktop to open the file (seen through
 * LaunchRecorder), and the clean-up of workbooks from runs that have ended. askSpreadsheetExport
 * asks the two questions that come before an export. Each fixture test gets a fresh temporary
 * folder, and the fixture skips its tests when no unzip program can be found.
 */
#include "platform/xlsx_export.h"
#include "platform/durable_files.h"
#include "platform/errors.h"
#include "platform/launch.h"
#include "platform/messages.h"
#include "support/checked.h"
#include "support/xlsx_readback.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QStandardPaths>
#include <QTemporaryDir>

using namespace bx;

using test::readSheet;
using test::unzipEntry;

namespace {

// One sheet that covers each kind of cell. The title takes row 1, the two notes take rows 2 and 3,
// the column names take row 4, and the three data rows land in rows 5 to 7.
SheetExport accountCard() {
    SheetExport s;
    s.title = QStringLiteral("BUKU BANTU PERKIRAAN");
    // A note keeps its value's own type: the text code "01.100" stays text even though it looks
    // numeric, while 1000.0 is written as a number.
    s.notes = {{QStringLiteral("No. Perkiraan"), QStringLiteral("01.100")}, {QStringLiteral("Saldo Awal"), 1000.0}};
    // The column type decides the conversion. A Date column turns ISO text or a QDate into a date
    // serial, and a Standard column parses grouped text such as "1,250.50" into a number.
    s.columns = {{QStringLiteral("Nomor Jurnal")},
                 {QStringLiteral("Tanggal"), CellType::Date},
                 {QStringLiteral("Keterangan")},
                 {QStringLiteral("Debet"), CellType::Standard},
                 {QStringLiteral("Qty"), CellType::Whole}};
    // 16777217.25 is above 2^24, so it reads back unchanged only if it is stored at double
    // precision. The third row holds values its column types cannot parse, and they must stay as
    // plain text.
    s.rows = {
        {QStringLiteral("GL0125AD0001"), QStringLiteral("2025-01-31"), QStringLiteral("Setoran Ma'ruf"), 16777217.25,
         3},
        {QStringLiteral("007"), QDate(2024, 2, 29), QVariant(), QStringLiteral("1,250.50"), QVariant()},
        {QStringLiteral("GL0125AD0003"), QStringLiteral("bukan tanggal"), QStringLiteral("teks"), QStringLiteral("abc"),
         2},
    };
    return s;
}

}  // namespace

class XlsxExport : public ::testing::Test {
protected:
    void SetUp() override {
        // Reading the workbook back goes through the external unzip program, so without it no test
        // here can check anything.
        if (QStandardPaths::findExecutable(QStringLiteral("unzip")).isEmpty())
            GTEST_SKIP() << "unzip is needed to read the workbook back";
        path = dir.filePath(QStringLiteral("kartu.xlsx"));
    }
    QTemporaryDir dir;
    QString path;
};

TEST_F(XlsxExport, CellsReadBackWithTheirValuesAndTypes) {
    writeXlsx(path, accountCard());
    // readSheet maps each written cell reference to its xlsx type letter ("s" for text, "n" for
    // number), its value and whether it carries a style.
    QMap<QString, test::ReadCell> c = readSheet(path);
    const struct {
        const char* ref;
        const char* type;
        const char* value;
    } expected[] = {
        {"A1", "s", "BUKU BANTU PERKIRAAN"},
        {"A2", "s", "No. Perkiraan"},
        {"B2", "s", "01.100"},  // a code stays text
        {"B3", "n", "1000"},
        {"A4", "s", "Nomor Jurnal"},
        {"E4", "s", "Qty"},
        {"A5", "s", "GL0125AD0001"},
        {"B5", "n", "45688"},  // 31 Jan 2025 as a real date
        {"C5", "s", "Setoran Ma'ruf"},
        {"D5", "n", "16777217.25"},
        {"E5", "n", "3"},
        {"A6", "s", "007"},
        {"B6", "n", "45351"},   // 29 Feb 2024
        {"D6", "n", "1250.5"},  // "standard" text becomes a number
        {"B7", "s", "bukan tanggal"},
        {"D7", "s", "abc"},
    };
    for (const auto& e : expected) {
        ASSERT_TRUE(c.contains(QString::fromLatin1(e.ref))) << e.ref;
        EXPECT_EQ(c[QString::fromLatin1(e.ref)].type, QString::fromLatin1(e.type)) << e.ref;
        EXPECT_EQ(c[QString::fromLatin1(e.ref)].value, QString::fromUtf8(e.value)) << e.ref;
    }
    // A null value writes no cell element at all. The autoFormat test below shows that the same
    // cell does appear once borders are asked for.
    EXPECT_FALSE(c.contains(QStringLiteral("C6")));  // null: no cell
    EXPECT_TRUE(c[QStringLiteral("D5")].styled);
    // The Standard column gets a two-decimal number format with thousands grouping, and D5 points
    // to it.
    EXPECT_TRUE(unzipEntry(path, QStringLiteral("xl/styles.xml")).contains("formatCode=\"#,##0.00\""));
}

TEST_F(XlsxExport, AutoFormatBordersTheBlock) {
    SheetExport s = accountCard();
    s.autoFormat = true;
    writeXlsx(path, s);
    QMap<QString, test::ReadCell> c = readSheet(path);
    // With autoFormat, every cell of the header-and-data block gets a bordered style, so even the
    // blank C6 is written.
    EXPECT_TRUE(c.contains(QStringLiteral("C6")));  // blank cells of the block keep their border
    EXPECT_TRUE(c[QStringLiteral("A5")].styled);
    EXPECT_TRUE(unzipEntry(path, QStringLiteral("xl/styles.xml")).contains("<left style=\"thin\""));
    // autoFormat also writes column definitions into the sheet part.
    EXPECT_TRUE(unzipEntry(path, QStringLiteral("xl/worksheets/sheet1.xml")).contains("<cols>"));
}

TEST_F(XlsxExport, ExportWritesATemporaryFileAndAsksTheDesktopToOpenIt) {
    LaunchRecorder launches;
    // The name becomes the prefix of the file name, which the privacy test relies on when it
    // searches the shared temp folder for "bukubantu-*".
    QString written = exportToSpreadsheet(accountCard(), QStringLiteral("bukubantu"));
    // Exactly one open request is expected, and it must be for the very path that was returned.
    ASSERT_EQ(launches.opened(), QStringList({written}));
    EXPECT_TRUE(written.endsWith(QStringLiteral(".xlsx")));
    EXPECT_EQ(readSheet(written)[QStringLiteral("A1")].value, QStringLiteral("BUKU BANTU PERKIRAAN"));
    // The file lives outside the fixture's temporary folder, so it is removed by hand.
    QFile::remove(written);
}

// The workbook lies in a folder of the user's own and is readable by him
// alone, whatever the process's umask; nothing of it goes to the shared
// temporary folder.
TEST_F(XlsxExport, TheExportIsPrivateToItsUser) {
    LaunchRecorder launches;
    const QStringList sharedBefore = QDir(QDir::tempPath()).entryList({QStringLiteral("bukubantu-*")});
    // A umask of 0 means the permissions checked below can only come from modes the export sets
    // itself. The old umask is restored before any assertion can leave the test.
    const mode_t previous = ::umask(0);
    const QString written = exportToSpreadsheet(accountCard(), QStringLiteral("bukubantu"));
    ::umask(previous);
    const QFileInfo file(written);
    EXPECT_EQ(file.absolutePath(), spreadsheetFolder());
    // The export root is taken from XDG_CACHE_HOME. The workbook's folder is spreadsheetFolder(),
    // a per-run folder one level below that root.
    const QString exports = QDir(qEnvironmentVariable("XDG_CACHE_HOME")).filePath("brantolex/ekspor");
    EXPECT_EQ(QFileInfo(spreadsheetFolder()).absolutePath(), exports);
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(exports).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    ASSERT_EQ(::stat(QFile::encodeName(written).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_EQ(st.st_uid, ::getuid());
    ASSERT_EQ(::stat(QFile::encodeName(file.absolutePath()).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    EXPECT_EQ(QDir(QDir::tempPath()).entryList({QStringLiteral("bukubantu-*")}), sharedBefore);
    // A folder another program left open to everyone is closed again.
    ASSERT_TRUE(QFile::setPermissions(file.absolutePath(), QFileDevice::Permissions(0x7777)));
    // A second export must narrow the run folder back to 0700.
    exportToSpreadsheet(accountCard(), QStringLiteral("bukubantu"));
    ASSERT_EQ(::stat(QFile::encodeName(file.absolutePath()).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
}

// At the next export (and at start) the workbooks of runs that have ended
// go, unless a spreadsheet program still holds one open; those of a run that
// goes on (a second copy of the program, or this one) stay.
TEST_F(XlsxExport, OnlyTheExportsOfEndedRunsAreRemoved) {
    LaunchRecorder launches;
    const QDir exports(QFileInfo(spreadsheetFolder()).absolutePath());
    // put writes a one-byte file and can backdate its modification time. The file is reopened
    // because setFileTime works only on an open file.
    const auto put = [&](const QString& name, int daysAgo) {
        QFile f(exports.filePath(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("x");
        f.close();
        if (daysAgo > 0) {
            EXPECT_TRUE(f.open(QIODevice::ReadWrite));
            EXPECT_TRUE(
                f.setFileTime(QDateTime::currentDateTime().addDays(-daysAgo), QFileDevice::FileModificationTime));
        }
        return exports.filePath(name);
    };
    // A copy of the program still running: its run lock held (here by a lock
    // of the test's own on the file), its export a second old.
    ASSERT_TRUE(exports.mkdir(QStringLiteral("run-1-running")));
    put(QStringLiteral("run-1-running.lock"), 0);
    const int running = ::open(QFile::encodeName(exports.filePath(QStringLiteral("run-1-running.lock"))), O_RDWR);
    ASSERT_GE(running, 0);
    // An exclusive flock held on "<run>.lock" is what marks a run as still going. The lock is held
    // until the descriptor is closed below.
    ASSERT_EQ(::flock(running, LOCK_EX | LOCK_NB), 0);
    const QString fresh = put(QStringLiteral("run-1-running/daftar_saldo-20261201-080000.xlsx"), 0);
    // Three days old, yet it stays: a run that is still going keeps all of its workbooks, whatever
    // their age.
    const QString itsOld = put(QStringLiteral("run-1-running/daftar_saldo-20261201-070000.xlsx"), 3);
    // A run that has ended: its lock file free.
    ASSERT_TRUE(exports.mkdir(QStringLiteral("run-2-ended")));
    // This lock file has no holder, so run-2 counts as ended.
    put(QStringLiteral("run-2-ended.lock"), 3);
    const QString ended = put(QStringLiteral("run-2-ended/daftar_saldo-20261201-080000.xlsx"), 0);
    const QString endedOpen = put(QStringLiteral("run-2-ended/daftar_barang-20261201-090000.xlsx"), 3);
    // A lock file that a spreadsheet program leaves beside an open file keeps that workbook from
    // being removed, even in an ended run.
    put(QStringLiteral("run-2-ended/.~lock.daftar_barang-20261201-090000.xlsx#"), 0);
    const QString endedInExcel = put(QStringLiteral("run-2-ended/DaftarPiutang-20261201-090000.xlsx"), 3);
    put(QStringLiteral("run-2-ended/~$DaftarPiutang-20261201-090000.xlsx"), 0);
    // Written straight into the export folder by an earlier version.
    const QString flatOld = put(QStringLiteral("daftar_saldo-20261130-080000.xlsx"), 3);
    const QString notAWorkbook = put(QStringLiteral("catatan.txt"), 3);
    const QString thisRun = exportToSpreadsheet(accountCard(), QStringLiteral("bukubantu"));

    EXPECT_TRUE(QFile::exists(fresh));
    EXPECT_TRUE(QFile::exists(itsOld));
    EXPECT_FALSE(QFile::exists(ended));
    EXPECT_TRUE(QFile::exists(endedOpen));
    EXPECT_TRUE(QFile::exists(endedInExcel));
    EXPECT_FALSE(QFile::exists(flatOld));
    EXPECT_TRUE(QFile::exists(notAWorkbook));
    EXPECT_TRUE(QFile::exists(thisRun));
    // A second copy's clean-up at its start.
    EXPECT_EQ(removeOldSpreadsheets(), 0);
    EXPECT_TRUE(QFile::exists(fresh));
    EXPECT_TRUE(QFile::exists(thisRun));

    // The running copy ends; the spreadsheets are closed.
    ::close(running);
    // With the owner files gone, the two guarded workbooks of run-2 are no longer protected.
    QFile::remove(exports.filePath(QStringLiteral("run-2-ended/.~lock.daftar_barang-20261201-090000.xlsx#")));
    QFile::remove(exports.filePath(QStringLiteral("run-2-ended/~$DaftarPiutang-20261201-090000.xlsx")));
    // The count returned, 4, matches the four entries checked just below.
    EXPECT_EQ(removeOldSpreadsheets(), 4);
    for (const char* gone : {"run-1-running", "run-1-running.lock", "run-2-ended", "run-2-ended.lock"})
        EXPECT_FALSE(QFileInfo::exists(exports.filePath(QLatin1String(gone)))) << gone;
    // This process's own run folder survives, since its run is still going.
    EXPECT_TRUE(QFile::exists(thisRun));
}

TEST_F(XlsxExport, WorkbookThatCannotBeOpenedIsReportedWithItsPlace) {
    // Constructed with false, the recorder makes the open request fail. The export must then throw
    // instead of returning, name the path in its message and leave the file in place.
    LaunchRecorder launches(false);
    try {
        exportToSpreadsheet(accountCard(), QStringLiteral("bukubantu"));
        FAIL() << "an export nobody sees must not pass for a success";
    } catch (const RuleError& e) {
        ASSERT_EQ(launches.opened().size(), 1);
        EXPECT_TRUE(e.text().endsWith(launches.opened().front()));
        EXPECT_TRUE(QFile::exists(launches.opened().front()));
        QFile::remove(launches.opened().front());
    }
}

TEST_F(XlsxExport, UnwritableFileIsReported) {
    const QString path = dir.filePath(QStringLiteral("tidak/ada/folder.xlsx"));
    try {
        writeXlsx(path, accountCard());
        FAIL() << "a workbook in a folder that is not there passed for written";
    } catch (const FileNotWritten& e) {
        // The error names the path and says that the target folder is missing, and no file is left
        // behind.
        EXPECT_EQ(e.text(), QStringLiteral("File \"%1\" tidak dapat ditulis: folder tujuan tidak ada").arg(path));
    }
    EXPECT_FALSE(QFileInfo::exists(path));
}

TEST(SpreadsheetQuestions, AskCountThenAutoFormat) {
    MessageRecorder answers;
    answers.answerNext(Answer::Yes);
    answers.answerNext(Answer::No);
    // Yes to the row count and No to auto format gives false, meaning export without formatting.
    // The trailing spaces in the question texts are part of the expected text.
    EXPECT_EQ(askSpreadsheetExport(12), std::optional<bool>(false));
    ASSERT_EQ(answers.questions().size(), 2u);
    EXPECT_EQ(bx::test::elementAt(answers.questions(), 0).text,
              QStringLiteral("Anda yakin ingin mengekspor 12 baris data ke excel? "));
    EXPECT_EQ(bx::test::elementAt(answers.questions(), 0).title, QStringLiteral("Konfirmasi"));
    EXPECT_EQ(bx::test::elementAt(answers.questions(), 1).text,
              QStringLiteral("Apakah ingin menggunakan auto format cell? "));

    answers.answerNext(Answer::No);
    // No to the first question gives nullopt and skips the second question.
    EXPECT_EQ(askSpreadsheetExport(3), std::nullopt);
    EXPECT_EQ(answers.questions().size(), 3u);  // No to the first: no second question
}
