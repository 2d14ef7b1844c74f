#pragma once
// Workbooks built part by part in tests, as a spreadsheet program writes
// them (shared and inline strings, styles, rows and cells with or without
// their references), and archives whose parts lie about their size.
//
//   writeWorkbookParts(path, {{"Barang", R"(<row r="1"><c r="A1" t="s"><v>0</v></c></row>)"}},
//                      sharedStringsXml("<si><t>Kode</t></si>"));
#include <QByteArray>
#include <QString>
#include <utility>
#include <vector>

namespace bx::test {

// A zip archive of `parts` (name, content), each deflated.
void writeZipParts(const QString& path, const std::vector<std::pair<QString, QByteArray>>& parts);

struct RawSheet {
    QString name;
    QByteArray sheetData;  // what goes inside <sheetData>
};

// The <sst> part holding `items` (a run of <si> elements).
QByteArray sharedStringsXml(const QByteArray& items);
// A styles part: `numFmts` (a run of <numFmt> elements, may be empty) and one
// cell style per number format id in `cellFormats` (style 0 is the first).
QByteArray stylesXml(const QByteArray& numFmts, const std::vector<int>& cellFormats);

// A workbook of `sheets` with the given shared strings and styles parts
// (each left out when empty), in the 1904 date system when `date1904`.
void writeWorkbookParts(const QString& path, const std::vector<RawSheet>& sheets, const QByteArray& sharedStrings = {},
                        const QByteArray& styles = {}, bool date1904 = false);

// A workbook whose first sheet "Besar" inflates to `head`, `fill` bytes of
// `unit` repeated (spaces unless told), then `tail`; built in steps, never
// held whole. The archive states the part's true size, or `statedSize` when
// it is not negative.
void writeWorkbookWithLargeSheet(const QString& path, const QByteArray& head, qint64 fill, const QByteArray& tail,
                                 qint64 statedSize = -1, const QByteArray& unit = " ");

// A workbook whose sheet "Besar" holds the first shared text in A1, and whose
// shared texts part inflates to `head`, `fill` bytes of `unit`, then `tail`.
void writeWorkbookWithLargeTexts(const QString& path, const QByteArray& head, qint64 fill, const QByteArray& tail,
                                 const QByteArray& unit);

// A workbook whose sheet "Besar" holds `count` times `row` (a <row> element
// without its number); built in steps, never held whole.
void writeWorkbookOfRepeatedRows(const QString& path, const QByteArray& row, qint64 count);

}  // namespace bx::test
