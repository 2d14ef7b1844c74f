// A workbook read as the spreadsheet program shows it: written part by part
// as such a program writes one (shared and inline strings, rich text, date
// styles, formulas with their last values, rows and cells without their
// references), and files that would make the reading take the memory or the
// time of the machine refused by name.
#include "platform/xlsx_import.h"
#include "child_reading.h"
#include "platform/errors.h"
#include "platform/sheet_rows.h"
#include "support/xlsx_parts.h"

#include <gtest/gtest.h>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>

using namespace bx;
using namespace bx::test;

namespace {

class XlsxImport : public ::testing::Test {
protected:
    QString path(const char* name) const { return m_dir.filePath(QString::fromLatin1(name)); }
    QTemporaryDir m_dir;
};

// The most a reading of a file that inflates beyond 200 MB may hold, the
// test binary's own start (some 15 MB) included: the file never held whole.
constexpr long kNeverWholeKb = 64 * 1024;

// Shared strings: plain, with its spaces kept, rich text in runs with a
// phonetic guide, and an escaped carriage return.
const QByteArray kStrings = sharedStringsXml(
    R"(<si><t>Kode</t></si>)"
    R"(<si><t xml:space="preserve">  Beras Pandan  </t></si>)"
    R"(<si><r><rPr><b/><sz val="11"/><rFont val="Calibri"/></rPr><t>Gula </t></r><r><rPr><i/></rPr><t xml:space="preserve">Pasir</t></r><rPh sb="0" eb="4"><t>GURA</t></rPh><phoneticPr fontId="1"/></si>)"
    R"(<si><t>Baris satu_x000D_
baris dua_x005F_x000D_</t></si>)");

// Cell styles: 0 general, 1 built-in date (14), 2 own date "dd/mm/yyyy",
// 3 own number "#,##0.00", 4 own date in Indonesian "[$-421]d mmmm yyyy;@",
// 5 time only "h:mm" (no day).
const QByteArray kStyles = stylesXml(R"(<numFmt numFmtId="164" formatCode="dd/mm/yyyy"/>)"
                                     R"(<numFmt numFmtId="165" formatCode="#,##0.00"/>)"
                                     R"(<numFmt numFmtId="166" formatCode="[$-421]d mmmm yyyy;@"/>)"
                                     R"(<numFmt numFmtId="167" formatCode="h:mm"/>)",
                                     {0, 14, 164, 165, 166, 167});

TEST_F(XlsxImport, AWorkbookIsReadAsTheSpreadsheetShowsIt) {
    const QByteArray rows =
        R"(<row r="1" spans="1:6"><c r="A1" t="s"><v>0</v></c><c r="B1" t="s"><v>1</v></c><c r="C1" t="s"><v>2</v></c><c r="D1" t="s"><v>3</v></c></row>)"
        // Rich inline text with a phonetic guide; a date in each date style;
        // a number in a number style; a time alone.
        R"(<row r="2"><c r="A2" t="inlineStr"><is><r><t>Minyak </t></r><r><rPr><b/></rPr><t>Goreng</t></r><rPh sb="0" eb="1"><t>MI</t></rPh></is></c>)"
        R"(<c r="B2" s="1"><v>46082</v></c><c r="C2" s="2"><v>46073.75</v></c><c r="D2" s="3"><v>46082</v></c>)"
        R"(<c r="E2" s="4"><v>46101</v></c><c r="F2" s="5"><v>0.5</v></c></row>)"
        // Formulas with their last values: a number, a text, a truth value, an error.
        R"(<row r="3"><c r="A3"><f>B3*C3</f><v>150</v></c><c r="B3" t="str"><f>"Nota "&amp;D3</f><v>Nota 118</v></c>)"
        R"(<c r="C3" t="b"><f>A3&gt;100</f><v>1</v></c><c r="D3" t="e"><f>#REF!+1</f><v>#REF!</v></c>)"
        R"(<c r="E3" s="2"><f>TODAY()</f><v>46082</v></c><c r="F3" t="d"><v>2026-02-20T00:00:00</v></c></row>)"
        // An empty row, a row skipped, then cells and rows without references.
        R"(<row r="4" spans="1:1" ht="15"/><row r="6"><c t="s"><v>0</v></c><c><v>7</v></c><c r="E6"><v>9</v></c><c><v>10</v></c></row>)"
        R"(<row><c t="inlineStr"><is><t>tanpa nomor</t></is></c></row>)"
        // A stray cell far below.
        R"(<row r="1000000"><c r="B1000000"><v>1</v></c></row>)";
    writeWorkbookParts(path("buku.xlsx"), {{QStringLiteral("Data"), rows}}, kStrings, kStyles);
    const std::vector<WorkbookSheet> sheets = readXlsx(path("buku.xlsx"));
    ASSERT_EQ(sheets.size(), 1u);
    const WorkbookSheet& s = sheets[0];
    EXPECT_EQ(s.name, QStringLiteral("Data"));

    EXPECT_EQ(s.cell(1, 1), QVariant(QStringLiteral("Kode")));
    EXPECT_EQ(s.cell(1, 2), QVariant(QStringLiteral("  Beras Pandan  ")));
    EXPECT_EQ(s.cell(1, 3), QVariant(QStringLiteral("Gula Pasir")));
    EXPECT_EQ(s.cell(1, 4), QVariant(QStringLiteral("Baris satu\r\nbaris dua_x000D_")));

    EXPECT_EQ(s.cell(2, 1), QVariant(QStringLiteral("Minyak Goreng")));
    EXPECT_EQ(s.cell(2, 2), QVariant(QDate(2026, 3, 1)));
    EXPECT_EQ(s.cell(2, 3), QVariant(QDate(2026, 2, 20)));  // the day, its hour aside
    EXPECT_EQ(s.cell(2, 4), QVariant(46082.0));
    EXPECT_EQ(s.cell(2, 5), QVariant(QDate(2026, 3, 20)));
    EXPECT_EQ(s.cell(2, 6), QVariant(0.5));

    EXPECT_EQ(s.cell(3, 1), QVariant(150.0));
    EXPECT_EQ(s.cell(3, 2), QVariant(QStringLiteral("Nota 118")));
    EXPECT_EQ(s.cell(3, 3), QVariant(true));
    EXPECT_EQ(s.cell(3, 4), QVariant(QStringLiteral("#REF!")));
    EXPECT_EQ(s.cell(3, 5), QVariant(QDate(2026, 3, 1)));
    EXPECT_EQ(s.cell(3, 6), QVariant(QDate(2026, 2, 20)));

    EXPECT_EQ(s.cell(6, 1), QVariant(QStringLiteral("Kode")));
    EXPECT_EQ(s.cell(6, 2), QVariant(7.0));
    EXPECT_EQ(s.cell(6, 5), QVariant(9.0));
    EXPECT_EQ(s.cell(6, 6), QVariant(10.0));
    EXPECT_EQ(s.cell(7, 1), QVariant(QStringLiteral("tanpa nomor")));
    EXPECT_EQ(s.cell(1000000, 2), QVariant(1.0));

    // Walked only where cells are.
    EXPECT_EQ(sheetRows(s, 2), (std::vector<int>{2, 3, 6, 7, 1000000}));

    // Read through a row: the date as the spreadsheet shows it, the error
    // value refused as a number, the truth value as shown.
    QStringList faults;
    SheetRow row2(s, 2, faults);
    EXPECT_EQ(row2.date(2, QStringLiteral("Tanggal")), QDate(2026, 3, 1));
    EXPECT_EQ(row2.text(3), QStringLiteral("20/02/2026"));
    SheetRow row3(s, 3, faults);
    EXPECT_EQ(row3.text(3), QStringLiteral("TRUE"));
    row3.number(4, QStringLiteral("Jumlah"));
    EXPECT_EQ(faults, QStringList{QStringLiteral("Sheet Data baris 3 kolom D (Jumlah): \"#REF!\" bukan angka")});
}

TEST_F(XlsxImport, ADateOfA1904WorkbookIsTheDayItShows) {
    writeWorkbookParts(
        path("mac.xlsx"),
        {{QStringLiteral("Data"),
          R"(<row r="1"><c r="A1" s="1"><v>44620</v></c><c r="B1" s="2"><v>44611</v></c><c r="C1"><v>44620</v></c></row>)"}},
        {}, kStyles, true);
    const WorkbookSheet s = readXlsx(path("mac.xlsx")).at(0);
    EXPECT_EQ(s.cell(1, 1), QVariant(QDate(2026, 3, 1)));
    EXPECT_EQ(s.cell(1, 2), QVariant(QDate(2026, 2, 20)));
    EXPECT_EQ(s.cell(1, 3), QVariant(44620.0));  // not styled as a date: a number
}

TEST(SpreadsheetDates, TheDayOfASerialInEitherSystem) {
    struct Case {
        double serial;
        bool from1904;
        QDate day;
    };
    const Case cases[] = {
        {1, false, QDate(1900, 1, 1)},
        {59, false, QDate(1900, 2, 28)},
        {60, false, QDate()},
        {61, false, QDate(1900, 3, 1)},
        {46082, false, QDate(2026, 3, 1)},
        {46082.99, false, QDate(2026, 3, 1)},
        {0, false, QDate()},
        {-3, false, QDate()},
        {0, true, QDate(1904, 1, 1)},
        {44620, true, QDate(2026, 3, 1)},
        {-1, true, QDate()},
        {2958465, false, QDate(9999, 12, 31)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(spreadsheetDate(c.serial, c.from1904), c.day) << c.serial << (c.from1904 ? " 1904" : " 1900");
}

TEST(SpreadsheetDates, AFormatShowsADayWhenItWritesDayMonthOrYear) {
    const std::pair<const char*, bool> cases[] = {
        {"dd/mm/yyyy", true},  {"[$-421]d mmmm yyyy;@", true},
        {"mmm-yy", true},      {"m/d/yyyy h:mm", true},
        {"yyyy", true},        {"General", false},
        {"#,##0.00", false},   {"h:mm", false},
        {"mm:ss", false},      {"[h]:mm:ss", false},
        {"h:mm AM/PM", false}, {"\"dd\" 0", false},
        {"0 \\d", false},      {"[Red]#,##0", false},
        {"0_m", false},        {"#,##0 \"hari\"", false},
    };
    for (const auto& [code, day] : cases) EXPECT_EQ(isDateFormatCode(QString::fromLatin1(code)), day) << code;
}

TEST_F(XlsxImport, ACellBeyondTheLargestSheetIsRefusedByName) {
    struct Case {
        const char* rows;
        const char* cell;
    };
    const Case cases[] = {
        {R"(<row r="2147483647"><c r="A2147483647"><v>1</v></c></row>)", "A2147483647"},
        {R"(<row r="1"><c r="XFE1"><v>1</v></c></row>)", "XFE1"},
        {R"(<row r="1048577"><c r="B1048577" t="inlineStr"><is><t>x</t></is></c></row>)", "B1048577"},
        {R"(<row r="99999999999999999999"><c><v>1</v></c></row>)", "A99999999999999999999"},
        {R"(<row r="1"><c r="A1"><v>1</v></c><c r="ZZZZZZZZZZZZZ1"><v>1</v></c></row>)", "ZZZZZZZZZZZZZ1"},
    };
    for (const Case& c : cases) {
        writeWorkbookParts(path("jauh.xlsx"), {{QStringLiteral("Barang"), c.rows}});
        try {
            readXlsx(path("jauh.xlsx"));
            ADD_FAILURE() << c.cell << " read";
        } catch (const StorageError& e) {
            EXPECT_EQ(e.text(), QStringLiteral("Sheet Barang sel %1 di luar lembar kerja (paling banyak 1,048,576 "
                                               "baris dan kolom XFD): file tidak dibaca.")
                                    .arg(QString::fromLatin1(c.cell)));
        }
    }
    // A cell written without its reference after the last column.
    QByteArray full = R"(<row r="3"><c r="XFD3"><v>1</v></c><c><v>2</v></c></row>)";
    writeWorkbookParts(path("lebar.xlsx"), {{QStringLiteral("Barang"), full}});
    EXPECT_THROW(readXlsx(path("lebar.xlsx")), StorageError);

    // The last cell of the largest sheet is read.
    writeWorkbookParts(path("tepi.xlsx"),
                       {{QStringLiteral("Barang"), R"(<row r="1048576"><c r="XFD1048576"><v>5</v></c></row>)"}});
    const WorkbookSheet s = readXlsx(path("tepi.xlsx")).at(0);
    EXPECT_EQ(s.cell(1048576, 16384), QVariant(5.0));
    EXPECT_EQ(sheetRows(s, 1), std::vector<int>{1048576});
}

// A file of a few hundred KB whose sheet inflates to 201 MB: refused by its
// sheet's name from the size the archive states, before it is inflated.
TEST_F(XlsxImport, ASheetInflatingBeyond200MBIsRefusedBeforeItIsRead) {
    const qint64 fill = kMaxWorkbookPart + 1024 * 1024;
    writeWorkbookWithLargeSheet(path("bom.xlsx"), R"(<row r="1"><c r="A1"><v>1</v></c></row>)", fill, {});
    EXPECT_LT(QFileInfo(path("bom.xlsx")).size(), 2 * 1024 * 1024);
    int furthest = 0;  // a step past 0 means the sheet was being inflated
    try {
        readXlsx(path("bom.xlsx"), [&furthest](int done, int) {
            furthest = std::max(furthest, done);
            return true;
        });
        ADD_FAILURE() << "read whole";
    } catch (const StorageError& e) {
        EXPECT_EQ(e.text(), QStringLiteral("File %1 tidak dibaca: sheet Besar (bagian xl/worksheets/sheet1.xml) lebih "
                                           "dari 200 MB setelah dibuka.")
                                .arg(path("bom.xlsx")));
    }
    EXPECT_EQ(furthest, 0);
    EXPECT_LT(readInChild(path("bom.xlsx")).peakKb, kNeverWholeKb);
}

// The same part stating a size of a few KB: the archive's word is not taken;
// the reading stops at the first byte beyond what it states, refusing the
// sheet as damaged, before the 200 MB are inflated.
TEST_F(XlsxImport, ASheetThatLiesAboutItsSizeIsStillRefused) {
    const qint64 fill = kMaxWorkbookPart + 1024 * 1024;
    writeWorkbookWithLargeSheet(path("bohong.xlsx"), R"(<row r="1"><c r="A1"><v>1</v></c></row>)", fill, {}, 4096);
    try {
        readXlsx(path("bohong.xlsx"));
        ADD_FAILURE() << "read whole";
    } catch (const StorageError& e) {
        EXPECT_EQ(e.text(), QStringLiteral("File %1 tidak dapat dibaca sebagai file excel (.xlsx).\n"
                                           "xl/worksheets/sheet1.xml rusak")
                                .arg(path("bohong.xlsx")));
    }
    EXPECT_LT(readInChild(path("bohong.xlsx")).peakKb, kNeverWholeKb);
}

// Two MB of spaces between two rows, the size stated truly: a stretch
// without a row end spans many of the pieces the sheet is read in (only the
// new text of each is searched for a row end), and the rows on either side
// of it are read.
TEST_F(XlsxImport, ALongStretchWithoutARowIsReadAcrossItsPieces) {
    writeWorkbookWithLargeSheet(path("spasi.xlsx"), R"(<row r="1"><c r="A1"><v>1</v></c></row>)",
                                qint64(2) * 1024 * 1024, R"(<row r="2"><c r="A2"><v>2</v></c></row>)");
    const std::vector<WorkbookSheet> sheets = readXlsx(path("spasi.xlsx"));
    ASSERT_EQ(sheets.size(), 1u);
    EXPECT_EQ(sheets[0].cell(1, 1), QVariant(1.0));
    EXPECT_EQ(sheets[0].cell(2, 1), QVariant(2.0));
}

}  // namespace

namespace {

// A file of a few hundred KB of 12,500,000 cells (1,250,000 rows of ten):
// refused by name once the reading passes 2,000,000 cells, long before its end and
// without holding the cells; a file of more shared texts than that, too.
TEST_F(XlsxImport, AWorkbookOfMillionsOfCellsIsRefusedAtTheBound) {
    writeWorkbookOfRepeatedRows(path("sel.xlsx"), "<row><c/><c/><c/><c/><c/><c/><c/><c/><c/><c/></row>", 1250000);
    EXPECT_LT(QFileInfo(path("sel.xlsx")).size(), 1024 * 1024);
    // How far the reading had come when it was refused: 2,000,000 of the
    // sheet's 12,500,000 cells is 160 thousandths, so a reader that goes on
    // to the end (or refuses only then) reports past 200.
    int furthest = 0;
    try {
        readXlsx(path("sel.xlsx"), [&](int done, int) {
            furthest = std::max(furthest, done);
            return true;
        });
        ADD_FAILURE() << "read whole";
    } catch (const StorageError& e) {
        EXPECT_EQ(e.text(),
                  QStringLiteral("File %1 tidak dibaca: lebih dari 2,000,000 sel (batas yang dibaca program).")
                      .arg(path("sel.xlsx")));
    }
    EXPECT_LT(furthest, 200);
    // Read alone, so that its memory is its own.
    const ChildReading alone = readInChild(path("sel.xlsx"));
    EXPECT_EQ(alone.outcome,
              QStringLiteral("File %1 tidak dibaca: lebih dari 2,000,000 sel (batas yang dibaca program).")
                  .arg(path("sel.xlsx")));
    EXPECT_LT(alone.peakKb, 300 * 1024);

    // As many shared texts, each a cell's worth: refused the same way.
    QByteArray texts;
    texts.reserve(qsizetype(kMaxWorkbookCells + 1) * 5);
    for (qint64 i = 0; i <= kMaxWorkbookCells; ++i) texts += "<si/>";
    writeWorkbookParts(path("teks.xlsx"), {{QStringLiteral("Barang"), {}}}, sharedStringsXml(texts));
    try {
        readXlsx(path("teks.xlsx"));
        ADD_FAILURE() << "read whole";
    } catch (const StorageError& e) {
        EXPECT_EQ(e.text(),
                  QStringLiteral("File %1 tidak dibaca: lebih dari 2,000,000 teks (batas yang dibaca program).")
                      .arg(path("teks.xlsx")));
    }
}

// One sheet part named eight times by the workbook is read once, under its
// first name; the names are listed without reading a sheet. More sheets than
// the bound are refused.
TEST_F(XlsxImport, ASheetNamedEightTimesIsReadOnce) {
    QByteArray workbook = R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships"><sheets>)";
    QByteArray relations = R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)";
    for (int i = 1; i <= 8; ++i) {
        const QByteArray n = QByteArray::number(i);
        workbook += "<sheet name=\"Barang" + n + "\" sheetId=\"" + n + "\" r:id=\"rId" + n + "\"/>";
        relations += "<Relationship Id=\"rId" + n +
                     "\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet\" "
                     "Target=\"worksheets/" +
                     (i % 2 ? "" : "../worksheets/") + "sheet1.xml\"/>";
    }
    workbook += "</sheets></workbook>";
    relations += "</Relationships>";
    writeZipParts(
        path("nama.xlsx"),
        {{QStringLiteral("xl/workbook.xml"), workbook},
         {QStringLiteral("xl/_rels/workbook.xml.rels"), relations},
         {QStringLiteral("xl/worksheets/sheet1.xml"),
          R"(<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetData><row r="1"><c r="A1"><v>7</v></c></row></sheetData></worksheet>)"}});
    const std::vector<WorkbookSheet> sheets = readXlsx(path("nama.xlsx"));
    ASSERT_EQ(sheets.size(), 1u);
    EXPECT_EQ(sheets[0].name, QStringLiteral("Barang1"));
    EXPECT_EQ(sheets[0].cell(1, 1), QVariant(7.0));
    EXPECT_EQ(xlsxSheetNames(path("nama.xlsx")), std::vector<QString>{QStringLiteral("Barang1")});

    // 256 sheets of their own parts: refused by name before any is read.
    QByteArray many =
        R"(<workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships"><sheets>)";
    QByteArray manyRelations =
        R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)";
    for (int i = 1; i <= 256; ++i) {
        const QByteArray n = QByteArray::number(i);
        many += "<sheet name=\"S" + n + "\" sheetId=\"" + n + "\" r:id=\"rId" + n + "\"/>";
        manyRelations += "<Relationship Id=\"rId" + n + "\" Target=\"worksheets/sheet" + n + ".xml\"/>";
    }
    writeZipParts(path("banyak.xlsx"),
                  {{QStringLiteral("xl/workbook.xml"), many + "</sheets></workbook>"},
                   {QStringLiteral("xl/_rels/workbook.xml.rels"), manyRelations + "</Relationships>"}});
    try {
        readXlsx(path("banyak.xlsx"));
        ADD_FAILURE() << "read";
    } catch (const StorageError& e) {
        EXPECT_EQ(e.text(), QStringLiteral("File %1 tidak dibaca: lebih dari 255 sheet (batas yang dibaca program).")
                                .arg(path("banyak.xlsx")));
    }
}

// The reading reports its steps (thousandths, reaching 1000) and stops when
// they ask: "Batal" on the progress.
TEST_F(XlsxImport, TheReadingReportsItsStepsAndStopsWhenAsked) {
    writeWorkbookOfRepeatedRows(path("batal.xlsx"), "<row><c><v>1</v></c><c><v>2</v></c></row>", 30000);
    std::vector<int> seen;
    const std::vector<WorkbookSheet> whole = readXlsx(path("batal.xlsx"), [&seen](int done, int total) {
        EXPECT_EQ(total, 1000);
        seen.push_back(done);
        return true;
    });
    ASSERT_EQ(whole.size(), 1u);
    EXPECT_EQ(whole[0].lastRow(), 30000);
    ASSERT_GT(seen.size(), 3u);
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
    EXPECT_EQ(seen.back(), 1000);

    int asked = 0;
    EXPECT_THROW(readXlsx(path("batal.xlsx"),
                          [&asked](int done, int) {
                              ++asked;
                              return done < 100;
                          }),
                 ReadingStopped);
    EXPECT_LT(asked, int(seen.size()));
}

// A list of long texts keeps most of its bytes in the shared texts: the
// reading reports its steps while they are read, from the moment the file is
// open, and "Batal" stops it there, before the sheet is read.
TEST_F(XlsxImport, TheSharedTextsAreReadUnderTheProgressToo) {
    const int rows = 20000;
    QByteArray texts, cells;
    const QByteArray padding(200, 'x');
    for (int i = 0; i < rows; ++i) {
        texts += "<si><t>Barang " + QByteArray::number(i) + ' ' + padding + "</t></si>";
        cells += "<row r=\"" + QByteArray::number(i + 1) + "\"><c r=\"A" + QByteArray::number(i + 1) +
                 "\" t=\"s\"><v>" + QByteArray::number(i) + "</v></c></row>";
    }
    // About 4.3 MB of texts against 0.9 MB of sheet.
    writeWorkbookParts(path("teks.xlsx"), {{QStringLiteral("Barang"), cells}}, sharedStringsXml(texts));

    std::vector<int> seen;
    const std::vector<WorkbookSheet> whole = readXlsx(path("teks.xlsx"), [&seen](int done, int) {
        seen.push_back(done);
        return true;
    });
    ASSERT_EQ(whole.size(), 1u);
    EXPECT_EQ(whole[0].cell(rows, 1).toString(), QStringLiteral("Barang %1 ").arg(rows - 1) + QString(padding));
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.front(), 0);  // the first step comes with the file open
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
    EXPECT_EQ(seen.back(), 1000);
    // Steps while the texts are read: the texts are 4.3 of the 5.2 MB, so
    // more than one step falls below 700 thousandths besides the first.
    const auto duringTexts = std::count_if(seen.begin(), seen.end(), [](int d) { return d > 0 && d < 700; });
    EXPECT_GE(duringTexts, 3) << "steps seen: " << seen.size();

    // "Batal" at the first step: nothing further is read.
    int asked = 0;
    EXPECT_THROW(readXlsx(path("teks.xlsx"),
                          [&asked](int, int) {
                              ++asked;
                              return false;
                          }),
                 ReadingStopped);
    EXPECT_EQ(asked, 1);
    // "Batal" while the texts are read.
    asked = 0;
    EXPECT_THROW(readXlsx(path("teks.xlsx"),
                          [&asked](int done, int) {
                              ++asked;
                              return done < 200;
                          }),
                 ReadingStopped);
    EXPECT_LT(asked, int(seen.size()));
}

}  // namespace
