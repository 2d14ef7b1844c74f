/*
 * Reads a written workbook back by piping single zip entries through the `unzip` tool and walking
 * the XML with a stream reader. readSheet first lists the shared texts, then scans the first
 * sheet, where each <c> sets the current reference that later <f> and <v> elements fill in.
 */
#include "support/xlsx_readback.h"

#include <QProcess>
#include <QStringList>
#include <QXmlStreamReader>

namespace bx::test {

QByteArray unzipEntry(const QString& zip, const QString& entry) {
    QProcess p;
    p.start(QStringLiteral("unzip"), {QStringLiteral("-p"), zip, entry});
    // Waits at most ten seconds, then takes whatever reached stdout, so an entry or tool that
    // cannot be found gives empty bytes.
    p.waitForFinished(10000);
    return p.readAllStandardOutput();
}

QMap<QString, ReadCell> readSheet(const QString& path) {
    QStringList shared;
    QXmlStreamReader strings(unzipEntry(path, QStringLiteral("xl/sharedStrings.xml")));
    while (!strings.atEnd())
        if (strings.readNext() == QXmlStreamReader::StartElement && strings.name() == QLatin1String("t"))
            shared << strings.readElementText();
    QMap<QString, ReadCell> cells;
    QXmlStreamReader sheet(unzipEntry(path, QStringLiteral("xl/worksheets/sheet1.xml")));
    QString ref;
    while (!sheet.atEnd()) {
        if (sheet.readNext() != QXmlStreamReader::StartElement) continue;
        if (sheet.name() == QLatin1String("c")) {
            ref = sheet.attributes().value(QStringLiteral("r")).toString();
            const QString type = sheet.attributes().value(QStringLiteral("t")).toString();
            // A cell without a t attribute counts as a number; value and formula start empty, so a
            // styled blank cell stays in the map.
            cells[ref] = ReadCell{type.isEmpty() ? QStringLiteral("n") : type,
                                  {},
                                  {},
                                  sheet.attributes().hasAttribute(QStringLiteral("s"))};
        } else if (sheet.name() == QLatin1String("f")) {
            cells[ref].formula = sheet.readElementText();
        } else if (sheet.name() == QLatin1String("v")) {
            const QString v = sheet.readElementText();
            // For a shared cell the value is an index: <v>0</v> gives the first <t> text, and an
            // index out of range gives an empty string.
            cells[ref].value = cells[ref].type == QLatin1String("s") ? shared.value(v.toInt()) : v;
        }
    }
    return cells;
}

}  // namespace bx::test
