// Files made to take the machine down, refused by name by the one reader of
// lists (readSheetFile: a workbook or a .csv file), each read in a run of
// its own so that its memory is its own: elements nested 100,000 deep in a
// cell and in a shared text, one cell of 190 MB of text or of digits, a
// stretch of 150 MB without a row end, entities that would expand to
// gigabytes, a .csv field or line without end. Each is refused in under
// 100 MB (the reader's bound is 300 MB); a stretch of blanks between rows is
// read, in as little.
#include "child_reading.h"
#include "platform/csv_import.h"
#include "platform/errors.h"
#include "platform/format.h"
#include "platform/sheet_rows.h"
#include "platform/xlsx_import.h"
#include "support/xlsx_parts.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <QFile>
#include <QFileInfo>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <functional>

using namespace bx;
using namespace bx::test;

namespace {

// The most a hostile file may make the program hold, the test binary's own
// start (some 15 MB) included: each file inflates to 150 MB or more, so a
// reader holding one whole passes it.
constexpr long kMostKb = 100 * 1024;

const char* const kFileVariable = "BX_READER_CHILD_FILE";
const char* const kOutcomeVariable = "BX_READER_CHILD_OUTCOME";

}  // namespace

// The file read in a new run of this binary (the case below, which runs only
// when asked), which tells its own peak memory.
ChildReading bx::test::readInChild(const QString& file) {
    const QString outcomeFile = file + QStringLiteral(".outcome");
    QFile::remove(outcomeFile);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QLatin1String(kFileVariable), file);
    env.insert(QLatin1String(kOutcomeVariable), outcomeFile);
    std::vector<QByteArray> envText;
    for (const QString& entry : env.toStringList()) envText.push_back(entry.toLocal8Bit());
    std::vector<char*> envp;
    for (QByteArray& e : envText) envp.push_back(e.data());
    envp.push_back(nullptr);
    QByteArray self("/proc/self/exe"), filter("--gtest_filter=ReaderInChild.*"),
        disabled("--gtest_also_run_disabled_tests");
    char* argv[] = {self.data(), filter.data(), disabled.data(), nullptr};
    // Its report on its output is left out; its errors show.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    ChildReading out;
    const int spawned = posix_spawn(&pid, "/proc/self/exe", &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return out;
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid) return out;
    out.exited = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    QFile f(outcomeFile);
    if (!f.open(QIODevice::ReadOnly)) return out;
    // The run's peak on the first line, then what it read.
    out.peakKb = f.readLine().trimmed().toLong();
    out.outcome = QString::fromUtf8(f.readAll());
    if (qEnvironmentVariableIsSet("BX_READER_PEAKS"))
        fprintf(stderr, "%s: %ld KB, %.2f s\n", qPrintable(QFileInfo(file).fileName()), out.peakKb,
                double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                    double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6);
    return out;
}

namespace {

// The reading of one file, run by readInChild.
TEST(ReaderInChild, DISABLED_ReadsTheFileItIsGiven) {
    const QString file = qEnvironmentVariable(kFileVariable);
    const QString outcomeFile = qEnvironmentVariable(kOutcomeVariable);
    ASSERT_FALSE(file.isEmpty());
    QString outcome;
    try {
        const std::vector<WorkbookSheet> sheets = readSheetFile(file);
        qint64 cells = 0;
        for (const WorkbookSheet& s : sheets)
            for (const auto& [row, columns] : s.cells) cells += qint64(columns.size());
        outcome = QStringLiteral("read: %1 sheets, %2 cells").arg(sheets.size()).arg(cells);
    } catch (const StorageError& e) {
        outcome = e.text();
    }
    // The peak of this run's own memory: the kernel's account of the
    // process (ru_maxrss) also counts what the run that started it held when
    // it did; VmHWM is this program's alone.
    long peakKb = 0;
    QFile status(QStringLiteral("/proc/self/status"));
    if (status.open(QIODevice::ReadOnly))
        for (QByteArray line = status.readLine(); !line.isEmpty(); line = status.readLine())
            if (line.startsWith("VmHWM:")) peakKb = line.mid(6).trimmed().split(' ').value(0).toLong();
    ASSERT_GT(peakKb, 0);
    QFile f(outcomeFile);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray::number(qint64(peakKb)) + '\n' + outcome.toUtf8());
}

class ReaderBounds : public ::testing::Test {
protected:
    QString path(const QString& name) const { return m_dir.filePath(name); }
    QString refusal(const QString& file, const QString& why) const {
        return QStringLiteral("File %1 tidak dapat dibaca sebagai file excel (.xlsx).\n%2").arg(file, why);
    }
    QTemporaryDir m_dir;
};

const qint64 k150MB = qint64(150) * 1024 * 1024;
const qint64 k190MB = qint64(190) * 1024 * 1024;

QByteArray repeated(const QByteArray& unit, int times) {
    QByteArray out;
    out.reserve(unit.size() * times);
    for (int i = 0; i < times; ++i) out += unit;
    return out;
}

TEST_F(ReaderBounds, HostileWorkbooksAreRefusedByNameInBoundedMemory) {
    const QByteArray deep = repeated("<a>", 100000) + "1" + repeated("</a>", 100000);
    const QString tooLong = QStringLiteral("teks lebih dari 32,767 karakter");
    const QString declaration = QStringLiteral("memuat deklarasi DTD atau entitas, yang tidak dibaca program");
    // A billion of "lol" from a few hundred bytes.
    QByteArray laughs = R"(<?xml version="1.0"?><!DOCTYPE sst [<!ENTITY lol "lol">)";
    laughs += R"(<!ENTITY lol1 "&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;">)";
    for (int i = 2; i <= 9; ++i)
        laughs += "<!ENTITY lol" + QByteArray::number(i) + " \"" +
                  repeated("&lol" + QByteArray::number(i - 1) + ";", 10) + "\">";
    laughs +=
        R"(]><sst xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><si><t>&lol9;</t></si></sst>)";
    const QString bagian = QStringLiteral("xl/worksheets/sheet1.xml");
    struct Case {
        const char* name;
        std::function<void(const QString&)> write;
        QString why;  // the second line of the refusal
    };
    const std::vector<Case> cases = {
        {"dalam-sel.xlsx",
         [&](const QString& p) {
             writeWorkbookParts(p,
                                {{QStringLiteral("Barang"), R"(<row r="1"><c r="A1"><v>)" + deep + "</v></c></row>"}});
         },
         QStringLiteral("sheet Barang sel A1 rusak: elemen bersarang lebih dari 32 tingkat")},
        {"dalam-teks.xlsx",
         [&](const QString& p) {
             writeWorkbookParts(p, {{QStringLiteral("Barang"), R"(<row r="1"><c r="A1" t="s"><v>0</v></c></row>)"}},
                                sharedStringsXml("<si><t>" + deep + "</t></si>"));
         },
         QStringLiteral("teks bersama ke-1 (bagian xl/sharedStrings.xml) rusak: elemen bersarang lebih dari 32 "
                        "tingkat")},
        {"sel-teks.xlsx",
         [&](const QString& p) {
             writeWorkbookWithLargeSheet(p, R"(<row r="1"><c r="A1" t="inlineStr"><is><t>)", k190MB,
                                         "</t></is></c></row>", -1, "Beras Pandan ");
         },
         QStringLiteral("sheet Besar sel A1 rusak: ") + tooLong},
        {"sel-angka.xlsx",
         [&](const QString& p) {
             writeWorkbookWithLargeSheet(p, R"(<row r="1"><c r="A1"><v>)", k190MB, "</v></c></row>", -1, "1234567890");
         },
         QStringLiteral("sheet Besar sel A1 rusak: ") + tooLong},
        {"teks-bersama.xlsx",
         [&](const QString& p) { writeWorkbookWithLargeTexts(p, "<si><t>", k190MB, "</t></si>", "Gula Pasir "); },
         QStringLiteral("teks bersama ke-1 (bagian xl/sharedStrings.xml) rusak: ") + tooLong},
        // 150 MB without a row end: text between the cells, a row's tag.
        {"tanpa-baris.xlsx",
         [&](const QString& p) {
             writeWorkbookWithLargeSheet(p, R"(<row r="1"><c r="A1"><v>1</v></c>)", k150MB, "</row>", -1, "x");
         },
         QStringLiteral("sheet Besar (bagian %1) rusak: ").arg(bagian) + tooLong},
        {"tag.xlsx",
         [&](const QString& p) {
             writeWorkbookWithLargeSheet(p, R"(<row r="1" spans=")", k150MB, R"("></row>)", -1, "1");
         },
         QStringLiteral("sheet Besar (bagian %1) rusak: tag lebih dari 2 MB").arg(bagian)},
        {"tawa.xlsx",
         [&](const QString& p) {
             writeWorkbookParts(p, {{QStringLiteral("Barang"), R"(<row r="1"><c r="A1" t="s"><v>0</v></c></row>)"}},
                                laughs);
         },
         QStringLiteral("teks bersama (bagian xl/sharedStrings.xml) rusak: ") + declaration},
    };
    for (const Case& c : cases) {
        const QString file = path(QString::fromLatin1(c.name));
        c.write(file);
        EXPECT_LT(QFileInfo(file).size(), 1024 * 1024) << c.name;
        const ChildReading read = readInChild(file);
        EXPECT_TRUE(read.exited) << c.name;
        EXPECT_EQ(read.outcome, refusal(file, c.why)) << c.name;
        EXPECT_LT(read.peakKb, kMostKb) << c.name;
        QFile::remove(file);
    }
}

// 150 MB of blanks between two rows, a stretch without a row end that
// spreadsheet files may carry: read, the rows on both sides of it kept, the
// stretch never held whole.
TEST_F(ReaderBounds, AStretchOfBlanksBetweenRowsIsReadInPieces) {
    const QString file = path(QStringLiteral("spasi.xlsx"));
    writeWorkbookWithLargeSheet(file, R"(<row r="1"><c r="A1"><v>1</v></c></row>)", k150MB,
                                R"(<row r="2"><c r="A2"><v>2</v></c></row>)", -1, " \r\n\t");
    const ChildReading read = readInChild(file);
    EXPECT_TRUE(read.exited);
    EXPECT_EQ(read.outcome, QStringLiteral("read: 1 sheets, 2 cells"));
    EXPECT_LT(read.peakKb, kMostKb);
}

// A list saved as text: a field or a line without end, a quote never
// closed: refused by row and column in bounded memory.
TEST_F(ReaderBounds, HostileCsvFilesAreRefusedByNameInBoundedMemory) {
    const int size = 30 * 1024 * 1024;
    struct Case {
        const char* name;
        QByteArray head;
        QByteArray unit;
        QString why;
    };
    const Case cases[] = {
        {"isian.csv", "Kode,Nama\nB01,", "Beras ", QStringLiteral("baris 2 kolom 2: isian lebih dari 32,767 karakter")},
        {"kutip.csv", "Kode,Nama\n\"B01", "Beras,\n",
         QStringLiteral("baris 2 kolom 1: isian lebih dari 32,767 karakter")},
        {"kolom.csv", "Kode,Nama\n", "1,", QStringLiteral("baris 2 lebih dari 16384 kolom")},
    };
    for (const Case& c : cases) {
        const QString file = path(QString::fromLatin1(c.name));
        QByteArray bytes = c.head;
        bytes.reserve(size);
        while (bytes.size() + c.unit.size() <= size) bytes += c.unit;
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        f.close();
        const ChildReading read = readInChild(file);
        EXPECT_TRUE(read.exited) << c.name;
        EXPECT_EQ(read.outcome, QStringLiteral("File %1 tidak dapat dibaca sebagai file CSV.\n%2").arg(file, c.why))
            << c.name;
        EXPECT_LT(read.peakKb, kMostKb) << c.name;
    }
}

// The bounds themselves, on files small enough to build in memory: a cell
// of 32,767 characters is read (also written with escapes, each of seven
// characters standing for one), one more is refused; so in a .csv field.
// Elements 32 deep are read, 33 refused; a document type, an entity other
// than the five XML knows, a part in UTF-16 refused by name.
TEST_F(ReaderBounds, EachBoundIsReadUpToItAndRefusedBeyond) {
    const QByteArray full(kMaxCellText, 'x');
    const QByteArray escapes = repeated("_x000D_", kMaxCellText);
    // Depth: worksheet, sheetData, row, c, is (5), then <t> and 26 more.
    const auto nested = [](int levels) { return repeated("<b>", levels) + "isi" + repeated("</b>", levels); };
    const QString file = path(QStringLiteral("batas.xlsx"));
    const QString cell = QStringLiteral("sheet Barang sel A1 rusak: ");
    struct Case {
        const char* what;
        QByteArray rows;
        QByteArray strings;
        QString why;  // empty: read, A1 holding `text`
        QString text;
    };
    const Case cases[] = {
        {"32,767",
         R"(<row r="1"><c r="A1" t="inlineStr"><is><t>)" + full + "</t></is></c></row>",
         {},
         {},
         QString::fromLatin1(full)},
        {"32,768",
         R"(<row r="1"><c r="A1" t="inlineStr"><is><t>)" + full + "y</t></is></c></row>",
         {},
         cell + QStringLiteral("teks lebih dari 32,767 karakter"),
         {}},
        {"escapes",
         R"(<row r="1"><c r="A1" t="s"><v>0</v></c></row>)",
         "<si><t>" + escapes + "</t></si>",
         {},
         QString(kMaxCellText, QLatin1Char('\r'))},
        {"escapes+1",
         R"(<row r="1"><c r="A1" t="s"><v>0</v></c></row>)",
         "<si><t>" + escapes + "x</t></si>",
         QStringLiteral("teks bersama ke-1 (bagian xl/sharedStrings.xml) rusak: teks lebih dari 32,767 karakter"),
         {}},
        {"runs",
         R"(<row r="1"><c r="A1" t="inlineStr"><is><r><t>)" + full + "</t></r><r><t>y</t></r></is></c></row>",
         {},
         cell + QStringLiteral("teks lebih dari 32,767 karakter"),
         {}},
        {"number",
         R"(<row r="1"><c r="A1"><v>)" + QByteArray(kMaxCellText + 1, '9') + "</v></c></row>",
         {},
         cell + QStringLiteral("teks lebih dari 32,767 karakter"),
         {}},
        {"32 deep",
         R"(<row r="1"><c r="A1" t="inlineStr"><is><t>)" + nested(26) + "</t></is></c></row>",
         {},
         {},
         QStringLiteral("isi")},
        {"33 deep",
         R"(<row r="1"><c r="A1" t="inlineStr"><is><t>)" + nested(27) + "</t></is></c></row>",
         {},
         cell + QStringLiteral("elemen bersarang lebih dari 32 tingkat"),
         {}},
        {"entity",
         R"(<row r="1"><c r="A1" t="inlineStr"><is><t>a &amp; b &#65;&#x42; &tawa;</t></is></c></row>)",
         {},
         QStringLiteral("sheet Barang (bagian xl/worksheets/sheet1.xml) rusak: memuat entitas &tawa;, yang tidak "
                        "dibaca program"),
         {}},
        {"entity in a tag",
         R"(<row r="1"><c r="A1" s="&x;"><v>1</v></c></row>)",
         {},
         QStringLiteral("sheet Barang (bagian xl/worksheets/sheet1.xml) rusak: memuat entitas &x;, yang tidak dibaca "
                        "program"),
         {}},
        {"predefined",
         R"(<row r="1"><c r="A1" t="inlineStr"><is><t>a &amp; b &lt;&gt;&quot;&apos; &#65;&#x42;</t></is></c></row>)",
         {},
         {},
         QStringLiteral("a & b <>\"' AB")},
    };
    for (const Case& c : cases) {
        writeWorkbookParts(file, {{QStringLiteral("Barang"), c.rows}},
                           c.strings.isEmpty() ? QByteArray() : sharedStringsXml(c.strings));
        try {
            const std::vector<WorkbookSheet> sheets = readXlsx(file);
            EXPECT_TRUE(c.why.isEmpty()) << c.what << " read";
            ASSERT_EQ(sheets.size(), 1u);
            EXPECT_EQ(sheets[0].cell(1, 1).toString(), c.text) << c.what;
        } catch (const StorageError& e) {
            EXPECT_EQ(e.text(), refusal(file, c.why)) << c.what;
        }
    }

    // A document type in the workbook's own part; a styles part in UTF-16.
    writeWorkbookParts(file, {{QStringLiteral("Barang"), {}}});
    const auto withPart = [&](const QString& name, const QByteArray& content) {
        std::vector<std::pair<QString, QByteArray>> parts = {
            {QStringLiteral("xl/_rels/workbook.xml.rels"),
             R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships"><Relationship Id="rId1" Target="worksheets/sheet1.xml"/></Relationships>)"},
            {QStringLiteral("xl/workbook.xml"),
             R"(<workbook xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships"><sheets><sheet name="Barang" sheetId="1" r:id="rId1"/></sheets></workbook>)"},
            {QStringLiteral("xl/worksheets/sheet1.xml"),
             R"(<worksheet><sheetData><row r="1"><c r="A1"><v>1</v></c></row></sheetData></worksheet>)"}};
        for (auto& [n, c] : parts)
            if (n == name) c = content;
        if (name == QStringLiteral("xl/styles.xml")) parts.emplace_back(name, content);
        writeZipParts(file, parts);
    };
    withPart(QStringLiteral("xl/workbook.xml"),
             R"(<!DOCTYPE workbook SYSTEM "http://contoh.test/w.dtd"><workbook><sheets/></workbook>)");
    try {
        xlsxSheetNames(file);
        ADD_FAILURE() << "a document type read";
    } catch (const StorageError& e) {
        EXPECT_EQ(e.text(), refusal(file, QStringLiteral("bagian xl/workbook.xml rusak: memuat deklarasi DTD atau "
                                                         "entitas, yang tidak dibaca program")));
    }
    const QString styles =
        QStringLiteral(R"(<styleSheet><cellXfs count="1"><xf numFmtId="14"/></cellXfs></styleSheet>)");
    QByteArray utf16("\xFF\xFE", 2);
    utf16.append(reinterpret_cast<const char*>(styles.utf16()), styles.size() * 2);
    withPart(QStringLiteral("xl/styles.xml"), utf16);
    try {
        readXlsx(file);
        ADD_FAILURE() << "a part in UTF-16 read";
    } catch (const StorageError& e) {
        EXPECT_EQ(e.text(), refusal(file, QStringLiteral("bagian xl/styles.xml rusak: bukan teks UTF-8")));
    }

    // A .csv field of 32,767 characters is read, one more refused.
    const WorkbookSheet sheet = readCsvBytes("a," + full + "\n", QStringLiteral("isi.csv"));
    EXPECT_EQ(sheet.cell(1, 2).toString().size(), kMaxCellText);
    try {
        readCsvBytes("a,\"" + full + "\"\"\"\n", QStringLiteral("/tmp/isi.csv"));
        ADD_FAILURE() << "a field of 32,768 characters read";
    } catch (const StorageError& e) {
        EXPECT_EQ(e.text(), QStringLiteral("File /tmp/isi.csv tidak dapat dibaca sebagai file CSV.\nbaris 1 kolom 2: "
                                           "isian lebih dari 32,767 karakter"));
    }
}

// A fault quotes a long cell's text in part: the first 60 characters.
TEST_F(ReaderBounds, AFaultQuotesALongCellInPart) {
    WorkbookSheet sheet;
    sheet.name = QStringLiteral("Barang");
    sheet.cells[2][3] = QString(200, QLatin1Char('z'));
    QStringList faults;
    SheetRow row(sheet, 2, faults);
    row.number(3, QStringLiteral("Harga"));
    EXPECT_EQ(faults, QStringList{QStringLiteral("Sheet Barang baris 2 kolom C (Harga): \"%1...\" bukan angka")
                                      .arg(QString(60, QLatin1Char('z')))});
}

}  // namespace
