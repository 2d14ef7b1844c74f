// A few hundred workbooks and .csv files grown from a small good one by a
// seeded generator of damage (elements nested deep, cells of huge text,
// long stretches without a row or line end, document types and entities,
// parts and files cut short, bytes flipped, several at once): each file is
// read or refused with a StorageError, never a crash, a hang or another
// error, and what is read keeps within the reader's bounds. The seed is
// fixed: a failure names its case, which reads the same every run.
#include "platform/csv_import.h"
#include "platform/errors.h"
#include "platform/xlsx_import.h"
#include "support/xlsx_parts.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QTemporaryDir>
#include <random>

using namespace bx;
using namespace bx::test;

namespace {

using Parts = std::vector<std::pair<QString, QByteArray>>;

// The good workbook: shared and inline texts, rich text, a date style, a
// formula, two sheets.
Parts goodWorkbook() {
    const QByteArray workbook = R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships"><workbookPr/><sheets><sheet name="Barang" sheetId="1" r:id="rId1"/><sheet name="Pelanggan" sheetId="2" r:id="rId2"/></sheets></workbook>)";
    const QByteArray relations = R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships"><Relationship Id="rId1" Target="worksheets/sheet1.xml"/><Relationship Id="rId2" Target="worksheets/sheet2.xml"/></Relationships>)";
    const QByteArray sheetHead = R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetData>)";
    const QByteArray sheet1 =
        sheetHead +
        R"(<row r="1"><c r="A1" t="s"><v>0</v></c><c r="B1" t="s"><v>1</v></c><c r="C1" t="s"><v>2</v></c></row>)"
        R"(<row r="2"><c r="A2" t="inlineStr"><is><r><t>Beras </t></r><r><rPr><b/></rPr><t>Pandan</t></r></is></c>)"
        R"(<c r="B2" s="1"><v>46082</v></c><c r="C2"><f>1+1</f><v>2</v></c></row>)"
        R"(<row><c t="b"><v>1</v></c><c t="e"><v>#REF!</v></c><c t="str"><v>a_x000D_b &amp; c</v></c></row>)"
        "</sheetData></worksheet>";
    const QByteArray sheet2 = sheetHead + R"(<row r="1"><c r="A1"><v>3.5</v></c><c r="B1" t="s"><v>3</v></c></row>)"
                                          "</sheetData></worksheet>";
    return {{QStringLiteral("xl/workbook.xml"), workbook},
            {QStringLiteral("xl/_rels/workbook.xml.rels"), relations},
            {QStringLiteral("xl/worksheets/sheet1.xml"), sheet1},
            {QStringLiteral("xl/worksheets/sheet2.xml"), sheet2},
            {QStringLiteral("xl/sharedStrings.xml"),
             sharedStringsXml(R"(<si><t>Kode</t></si><si><t>Tanggal</t></si><si><r><t>Harga </t></r><r><t>Jual</t></r>)"
                              R"(<rPh sb="0" eb="1"><t>H</t></rPh></si><si><t xml:space="preserve"> Toko </t></si>)")},
            {QStringLiteral("xl/styles.xml"), stylesXml({}, {0, 14})}};
}

const QByteArray kGoodCsv =
    "Kode;Nama;Harga\r\nB01;\"Beras; Pandan\";12.500\r\nB02;\"Gula \"\"Pasir\"\"\nKilo\";9.000\r\n";

class Damage {
public:
    explicit Damage(unsigned seed) : m_random(seed) {}

    int below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(m_random); }
    qsizetype at(const QByteArray& bytes) { return bytes.isEmpty() ? 0 : below(int(bytes.size()) + 1); }

    // One kind of damage done to `bytes` (a part's XML or a .csv file).
    void damage(QByteArray& bytes, bool xml) {
        switch (below(9)) {
            case 0: {  // elements nested deep
                const int levels = std::array{20, 40, 5000, 100000}[size_t(below(4))];
                QByteArray open, close;
                for (int i = 0; i < levels; ++i) {
                    open += xml ? "<a>" : "\"";
                    close += xml ? "</a>" : "\"";
                }
                bytes.insert(at(bytes), open + close);
                break;
            }
            case 1: {  // a huge text where a text is
                const qsizetype length =
                    std::array<qsizetype, 4>{32767, 32768, 300000, 3 * 1024 * 1024}[size_t(below(4))];
                const qsizetype t = bytes.indexOf(xml ? "<t>" : ";");
                bytes.insert(t < 0 ? at(bytes) : t + (xml ? 3 : 1), QByteArray(length, below(2) ? 'x' : '7'));
                break;
            }
            case 2: {  // a long stretch without an end
                const char fill = std::array{' ', '\n', 'x', '"'}[size_t(below(4))];
                bytes.insert(at(bytes), QByteArray(qsizetype(below(3 * 1024 * 1024)), fill));
                break;
            }
            case 3:  // a document type with entities, at the start or anywhere
                bytes.insert(below(2) ? 0 : at(bytes),
                             R"(<!DOCTYPE x [<!ENTITY a "aaaaaaaaaa"><!ENTITY b "&a;&a;&a;&a;&a;&a;&a;&a;">]>)");
                break;
            case 4:  // a reference to an entity
                bytes.insert(at(bytes),
                             std::array<QByteArray, 4>{"&a;", "&amp;", "&#0;", "&#x110000;"}[size_t(below(4))]);
                break;
            case 5:  // cut short
                bytes.truncate(at(bytes));
                break;
            case 6:  // bytes flipped
                for (int i = below(20); i >= 0 && !bytes.isEmpty(); --i)
                    bytes[below(int(bytes.size()))] = char(below(256));
                break;
            case 7:  // bytes the text may not hold: a NUL, a stray UTF-8 byte, a UTF-16 start
                bytes.insert(at(bytes),
                             std::array<QByteArray, 3>{QByteArray(1, '\0'), "\xC3", "\xFF\xFE"}[size_t(below(3))]);
                break;
            default: {  // a piece of it repeated
                const qsizetype from = at(bytes);
                const QByteArray piece = bytes.mid(from, below(200));
                for (int i = below(1000); i >= 0; --i) bytes.insert(from, piece);
                break;
            }
        }
    }

private:
    std::mt19937 m_random;
};

// What was read keeps within the reader's bounds.
void expectWithinBounds(const std::vector<WorkbookSheet>& sheets, int run) {
    for (const WorkbookSheet& sheet : sheets)
        for (const auto& [row, cells] : sheet.cells) {
            EXPECT_TRUE(row >= 1 && row <= kSheetMaxRows) << "run " << run;
            for (const auto& [column, value] : cells) {
                EXPECT_TRUE(column >= 1 && column <= kSheetMaxColumns) << "run " << run;
                EXPECT_LE(value.toString().size(), kMaxCellText) << "run " << run;
            }
        }
}

TEST(ReaderMutations, EveryDamagedWorkbookIsReadOrRefused) {
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("rusak.xlsx"));
    Damage damage(20260114);
    int refused = 0;
    const int runs = 300;
    for (int run = 0; run < runs; ++run) {
        Parts parts = goodWorkbook();
        for (int n = 1 + damage.below(3); n > 0; --n) {
            auto& [name, content] = parts[size_t(damage.below(int(parts.size())))];
            damage.damage(content, true);
        }
        writeZipParts(file, parts);
        // Now and then the archive itself damaged: cut short or bytes flipped.
        if (damage.below(5) == 0) {
            QFile f(file);
            ASSERT_TRUE(f.open(QIODevice::ReadWrite));
            QByteArray bytes = f.readAll();
            if (damage.below(2))
                bytes.truncate(damage.at(bytes));
            else
                for (int i = damage.below(8); i >= 0; --i)
                    bytes[damage.below(int(bytes.size()))] ^= char(1 << damage.below(8));
            f.resize(0);
            f.seek(0);
            f.write(bytes);
        }
        try {
            expectWithinBounds(readXlsx(file), run);
        } catch (const StorageError&) {
            ++refused;
        } catch (const std::exception& e) {
            ADD_FAILURE() << "run " << run << ": " << e.what();
        }
    }
    // Most damage is refused; some (blanks, a flipped letter in a text) is read.
    EXPECT_GT(refused, runs / 3);
    EXPECT_LT(refused, runs);
}

TEST(ReaderMutations, EveryDamagedCsvFileIsReadOrRefused) {
    Damage damage(71);
    int refused = 0;
    const int runs = 200;
    for (int run = 0; run < runs; ++run) {
        QByteArray bytes = kGoodCsv;
        for (int n = 1 + damage.below(3); n > 0; --n) damage.damage(bytes, false);
        try {
            expectWithinBounds({readCsvBytes(bytes, QStringLiteral("rusak.csv"))}, run);
        } catch (const StorageError&) {
            ++refused;
        } catch (const std::exception& e) {
            ADD_FAILURE() << "run " << run << ": " << e.what();
        }
    }
    EXPECT_GT(refused, runs / 5);
    EXPECT_LT(refused, runs);
}

}  // namespace
