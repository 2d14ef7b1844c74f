/*
 * Writes xlsx workbooks for tests as zip archives through minizip. bookParts makes the package's
 * content types, relations and workbook listing for the named sheets. The write functions wrap
 * each sheet's given sheetData in a fixed sheet head and tail, and add shared strings and styles
 * when given. ZipWriter either lets minizip deflate a part or deflates it here and stores it raw.
 * The raw path streams a large filler without holding it in memory, and lets a test state an
 * uncompressed size other than the real one.
 */
#include "support/xlsx_parts.h"

#include <minizip/zip.h>
#include <zlib.h>

#include <QDir>
#include <stdexcept>

namespace bx::test {

namespace {

// Owns one archive's minizip handle: every failure throws std::runtime_error, and the archive is
// only closed, and so complete, when the writer is destroyed.
class ZipWriter {
public:
    explicit ZipWriter(const QString& path) {
        const QByteArray file = QDir::toNativeSeparators(path).toLocal8Bit();
        // APPEND_STATUS_CREATE makes the file anew; the path goes to minizip as native-separated,
        // locally encoded bytes.
        m_zip = zipOpen64(file.constData(), APPEND_STATUS_CREATE);
        if (!m_zip) throw std::runtime_error("zip tidak dapat dibuat");
    }
    ~ZipWriter() {
        if (m_zip) zipClose(m_zip, nullptr);
    }
    ZipWriter(const ZipWriter&) = delete;
    ZipWriter& operator=(const ZipWriter&) = delete;

    void add(const QString& name, const QByteArray& content) {
        // Zero-filled info: the entry carries no timestamp or attributes.
        zip_fileinfo info{};
        const QByteArray n = name.toUtf8();
        check(zipOpenNewFileInZip(m_zip, n.constData(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                                  Z_DEFAULT_COMPRESSION));
        // The whole content goes in one write.
        check(zipWriteInFileInZip(m_zip, content.constData(), unsigned(content.size())));
        check(zipCloseFileInZip(m_zip));
    }

    // A part deflated here, piece by piece, and stored raw: the archive then
    // states whatever size it is told.
    void addLarge(const QString& name, const QByteArray& head, qint64 fill, const QByteArray& tail, qint64 statedSize,
                  const QByteArray& unit = " ") {
        zip_fileinfo info{};
        const QByteArray n = name.toUtf8();
        // The last argument (raw) tells minizip the bytes written are already deflated, so they
        // are stored as given under the Z_DEFLATED method.
        check(zipOpenNewFileInZip2(m_zip, n.constData(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                                   Z_BEST_COMPRESSION, 1));
        z_stream stream{};
        // Negative window bits give raw deflate with no zlib header or trailer, which is what a
        // zip entry holds.
        if (deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK)
            throw std::runtime_error("deflate");
        // The checksum and size cover the uncompressed bytes as they are fed, to be recorded at
        // close.
        uLong crc = crc32(0, nullptr, 0);
        qint64 size = 0;
        std::vector<unsigned char> out(1 << 16);
        // Each piece is deflated and whatever output comes is written at once; the loop repeats
        // while deflate filled the whole buffer, since it may hold more.
        const auto feed = [&](const char* data, qint64 length, int flush) {
            crc = crc32(crc, reinterpret_cast<const Bytef*>(data), uInt(length));
            size += length;
            stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data));
            stream.avail_in = uInt(length);
            do {
                stream.next_out = out.data();
                stream.avail_out = uInt(out.size());
                deflate(&stream, flush);
                const unsigned produced = unsigned(out.size() - stream.avail_out);
                if (produced > 0) check(zipWriteInFileInZip(m_zip, out.data(), produced));
            } while (stream.avail_out == 0);
        };
        feed(head.constData(), head.size(), Z_NO_FLUSH);
        // A block of about 1 MiB of repeated `unit`, cut to whole units: a 3-byte unit gives
        // 349525 units, 1048575 bytes.
        QByteArray spaces;
        spaces.reserve((1 << 20) + unit.size());
        while (spaces.size() < (1 << 20)) spaces += unit;
        spaces.truncate((1 << 20) / unit.size() * unit.size());
        // The fill goes in whole blocks, then a shorter last piece; a fill that is not a multiple
        // of the unit cuts its last unit short.
        for (qint64 left = fill; left > 0; left -= spaces.size())
            feed(spaces.constData(), std::min<qint64>(left, spaces.size()), Z_NO_FLUSH);
        // Z_FINISH with the tail ends the deflate stream.
        feed(tail.constData(), tail.size(), Z_FINISH);
        deflateEnd(&stream);
        // A negative statedSize records the real size; any other is written as the uncompressed
        // size, beside the checksum of the real data.
        check(zipCloseFileInZipRaw(m_zip, uLong(statedSize >= 0 ? statedSize : size), crc));
    }

private:
    // Any minizip result other than ZIP_OK throws.
    static void check(int result) {
        if (result != ZIP_OK) throw std::runtime_error("zip tidak dapat ditulis");
    }
    zipFile m_zip = nullptr;
};

// Only the workbook has its own content type; every other .xml part takes the xml default.
const QByteArray kContentTypes =
    R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types"><Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/><Default Extension="xml" ContentType="application/xml"/><Override PartName="/xl/workbook.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml"/></Types>)";
const QByteArray kRootRelations =
    R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships"><Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="xl/workbook.xml"/></Relationships>)";

// Sheet i (from 1) gets sheetId i and relation rIdi to worksheets/sheeti.xml: names {"A","B"} give
// sheet2.xml under rId2. Names are escaped for XML.
std::vector<std::pair<QString, QByteArray>> bookParts(const std::vector<QString>& names, bool date1904) {
    QByteArray workbook = R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships"><workbookPr)";
    // With date1904 the workbook declares the 1904 date system; otherwise only the theme version
    // is written.
    workbook += date1904 ? R"( date1904="1"/>)" : R"( defaultThemeVersion="164011"/>)";
    workbook += "<sheets>";
    QByteArray relations = R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)";
    for (size_t i = 0; i < names.size(); ++i) {
        const QByteArray n = QByteArray::number(qulonglong(i + 1));
        workbook +=
            "<sheet name=\"" + names[i].toHtmlEscaped().toUtf8() + "\" sheetId=\"" + n + "\" r:id=\"rId" + n + "\"/>";
        relations += "<Relationship Id=\"rId" + n +
                     "\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet\" "
                     "Target=\"worksheets/sheet" +
                     n + ".xml\"/>";
    }
    workbook += "</sheets><calcPr calcId=\"191029\"/></workbook>";
    relations += "</Relationships>";
    // The four package parts; the worksheets themselves are left to the callers.
    return {{QStringLiteral("[Content_Types].xml"), kContentTypes},
            {QStringLiteral("_rels/.rels"), kRootRelations},
            {QStringLiteral("xl/workbook.xml"), workbook},
            {QStringLiteral("xl/_rels/workbook.xml.rels"), relations}};
}

const QByteArray kSheetHead = R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships"><sheetViews><sheetView workbookViewId="0"/></sheetViews><sheetFormatPr defaultRowHeight="15"/><sheetData>)";
const QByteArray kSheetTail =
    R"(</sheetData><pageMargins left="0.7" right="0.7" top="0.75" bottom="0.75" header="0.3" footer="0.3"/></worksheet>)";

}  // namespace

void writeZipParts(const QString& path, const std::vector<std::pair<QString, QByteArray>>& parts) {
    // Parts go into the archive in the given order; it is finished when `zip` is destroyed at the
    // function's end.
    ZipWriter zip(path);
    for (const auto& [name, content] : parts) zip.add(name, content);
}

QByteArray sharedStringsXml(const QByteArray& items) {
    return R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<sst xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">)" +
           items + "</sst>";
}

// The formats in `cellFormats` become the cellXfs entries in that order, so a cell's style index i
// takes the format cellFormats[i]; `numFmts` is raw XML, added only when not empty.
QByteArray stylesXml(const QByteArray& numFmts, const std::vector<int>& cellFormats) {
    QByteArray xml = R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<styleSheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">)";
    if (!numFmts.isEmpty()) xml += "<numFmts>" + numFmts + "</numFmts>";
    xml +=
        R"(<fonts count="1"><font><sz val="11"/><name val="Calibri"/></font></fonts><fills count="1"><fill><patternFill patternType="none"/></fill></fills><borders count="1"><border/></borders>)";
    // The named styles' formats come first, as a spreadsheet program writes
    // them; only the cells' own (cellXfs) count.
    xml += R"(<cellStyleXfs count="1"><xf numFmtId="14" fontId="0" fillId="0" borderId="0"/></cellStyleXfs>)";
    // The count attribute is the number of formats given.
    xml += "<cellXfs count=\"" + QByteArray::number(qulonglong(cellFormats.size())) + "\">";
    for (int id : cellFormats)
        xml += "<xf numFmtId=\"" + QByteArray::number(id) +
               "\" fontId=\"0\" fillId=\"0\" borderId=\"0\" xfId=\"0\" applyNumberFormat=\"1\"/>";
    xml +=
        R"(</cellXfs><cellStyles count="1"><cellStyle name="Normal" xfId="0" builtinId="0"/></cellStyles></styleSheet>)";
    return xml;
}

void writeWorkbookParts(const QString& path, const std::vector<RawSheet>& sheets, const QByteArray& sharedStrings,
                        const QByteArray& styles, bool date1904) {
    std::vector<QString> names;
    for (const RawSheet& s : sheets) names.push_back(s.name);
    std::vector<std::pair<QString, QByteArray>> parts = bookParts(names, date1904);
    // Sheets are written in the order given, matching the numbering bookParts used.
    for (size_t i = 0; i < sheets.size(); ++i)
        parts.emplace_back(QStringLiteral("xl/worksheets/sheet%1.xml").arg(i + 1),
                           kSheetHead + sheets[i].sheetData + kSheetTail);
    // Shared strings and styles become parts only when not empty.
    if (!sharedStrings.isEmpty()) parts.emplace_back(QStringLiteral("xl/sharedStrings.xml"), sharedStrings);
    if (!styles.isEmpty()) parts.emplace_back(QStringLiteral("xl/styles.xml"), styles);
    writeZipParts(path, parts);
}

void writeWorkbookWithLargeSheet(const QString& path, const QByteArray& head, qint64 fill, const QByteArray& tail,
                                 qint64 statedSize, const QByteArray& unit) {
    ZipWriter zip(path);
    // One sheet named "Besar", whose data is the head, the fill and the tail; statedSize passes
    // through to the raw write.
    for (const auto& [name, content] : bookParts({QStringLiteral("Besar")}, false)) zip.add(name, content);
    zip.addLarge(QStringLiteral("xl/worksheets/sheet1.xml"), kSheetHead + head, fill, tail + kSheetTail, statedSize,
                 unit);
}

void writeWorkbookWithLargeTexts(const QString& path, const QByteArray& head, qint64 fill, const QByteArray& tail,
                                 const QByteArray& unit) {
    ZipWriter zip(path);
    for (const auto& [name, content] : bookParts({QStringLiteral("Besar")}, false)) zip.add(name, content);
    // Cell A1 names shared string 0, the large item or items the tail and head make.
    zip.add(QStringLiteral("xl/worksheets/sheet1.xml"),
            kSheetHead + R"(<row r="1"><c r="A1" t="s"><v>0</v></c></row>)" + kSheetTail);
    // chopped(6) takes the closing "</sst>" off, so the large content goes inside the sst element,
    // which the tail then closes; its real size is recorded.
    zip.addLarge(QStringLiteral("xl/sharedStrings.xml"), sharedStringsXml({}).chopped(6) + head, fill, tail + "</sst>",
                 -1, unit);
}

void writeWorkbookOfRepeatedRows(const QString& path, const QByteArray& row, qint64 count) {
    ZipWriter zip(path);
    for (const auto& [name, content] : bookParts({QStringLiteral("Besar")}, false)) zip.add(name, content);
    // `row` itself is the unit and the fill a whole number of rows, so every piece ends on a row:
    // a 40-byte row 100000 times gives three blocks of 26214 rows and a last piece of 21358.
    zip.addLarge(QStringLiteral("xl/worksheets/sheet1.xml"), kSheetHead, count * row.size(), kSheetTail, -1, row);
}

}  // namespace bx::test
