#pragma once
// Reading a written workbook back in tests: the entries of the .xlsx (a zip)
// through `unzip`, the first sheet's cells with their types and values.
#include <QByteArray>
#include <QMap>
#include <QString>

namespace bx::test {

struct ReadCell {
    QString type;     // "s" shared text, "n" number, "str" formula text
    QString value;    // the text, or the number as written
    QString formula;  // the formula, when the cell has one
    bool styled = false;
};

// One entry of the zip file, empty when it is missing.
QByteArray unzipEntry(const QString& zip, const QString& entry);

// The first sheet: cell reference ("A1") -> cell. Blank cells written with
// only a style are there with an empty value.
QMap<QString, ReadCell> readSheet(const QString& path);

}  // namespace bx::test
