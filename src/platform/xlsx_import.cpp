#include "platform/xlsx_import.h"

#include "platform/errors.h"
#include "platform/format.h"
#include "platform/lazy_library.h"
#include "platform/lazy_names.h"
#include "platform/workbook_xml.h"

#include <minizip/unzip.h>

#include <QDir>
#include <QHash>
#include <QSet>
#include <QXmlStreamReader>
#include <algorithm>
#include <cmath>

// A function of minizip, loaded with the first call (platform/lazy_library.h).
#define BX_UNZIP(function) BX_LAZY(BX_MINIZIP_SONAME, function)

namespace bx {

namespace {

[[noreturn]] void unreadable(const QString& path, const QString& why) { refuseWorkbook(path, why); }

// The workbook's archive, read with minizip (the library the spreadsheet
// writer itself packs with).
class Archive {
public:
    explicit Archive(const QString& path) : m_path(path) {
        const QByteArray file = QDir::toNativeSeparators(path).toLocal8Bit();
        m_zip = BX_UNZIP(unzOpen64)(file.constData());
        if (!m_zip) unreadable(path, QStringLiteral("bukan arsip zip"));
    }
    ~Archive() {
        close();
        if (m_zip) BX_UNZIP(unzClose)(m_zip);
    }
    Archive(const Archive&) = delete;
    Archive& operator=(const Archive&) = delete;

    // The part `name`, which the user knows as `what` ("sheet Barang"), read
    // piece by piece: open() it (false when it is missing and not `needed`),
    // then next() until it gives nothing. A part that inflates beyond
    // kMaxWorkbookPart is refused: by the size the archive states, before a
    // byte is inflated; one inflating beyond the size it states is refused
    // as damaged at the first byte beyond it.
    bool open(const QString& name, bool needed, const QString& what = {}) {
        const QByteArray n = name.toUtf8();
        if (BX_UNZIP(unzLocateFile)(m_zip, n.constData(), 0) != UNZ_OK) {
            if (needed) unreadable(m_path, QStringLiteral("tidak ada %1").arg(name));
            return false;
        }
        unz_file_info64 info{};
        if (BX_UNZIP(unzGetCurrentFileInfo64)(m_zip, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK)
            unreadable(m_path, QStringLiteral("%1 tidak terbaca").arg(name));
        if (info.uncompressed_size > quint64(kMaxWorkbookPart)) tooLarge(name, what);
        if (BX_UNZIP(unzOpenCurrentFile)(m_zip) != UNZ_OK)
            unreadable(m_path, QStringLiteral("%1 tidak terbaca").arg(name));
        m_name = name;
        m_what = what;
        m_stated = qint64(info.uncompressed_size);
        m_read = 0;
        m_open = true;
        return true;
    }
    QByteArray next() {
        if (!m_open) return {};
        QByteArray chunk(65536, Qt::Uninitialized);
        const int got = BX_UNZIP(unzReadCurrentFile)(m_zip, chunk.data(), int(chunk.size()));
        if (got > 0) {
            m_read += got;
            if (m_read > kMaxWorkbookPart) {
                close();
                tooLarge(m_name, m_what);
            }
            // A part inflating beyond the size the archive states for it is
            // damaged (or made to mislead): nothing more of it is read.
            if (m_read > m_stated) {
                close();
                unreadable(m_path, QStringLiteral("%1 rusak").arg(m_name));
            }
            chunk.truncate(got);
            return chunk;
        }
        const int closed = close();
        if (got < 0 || closed != UNZ_OK) unreadable(m_path, QStringLiteral("%1 rusak").arg(m_name));
        return {};
    }
    int close() {
        if (!m_open) return UNZ_OK;
        m_open = false;
        return BX_UNZIP(unzCloseCurrentFile)(m_zip);
    }

    // The size the archive states for the part `name` (0 when it is missing).
    qint64 size(const QString& name) {
        const QByteArray n = name.toUtf8();
        unz_file_info64 info{};
        if (BX_UNZIP(unzLocateFile)(m_zip, n.constData(), 0) != UNZ_OK ||
            BX_UNZIP(unzGetCurrentFileInfo64)(m_zip, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK)
            return 0;
        return qint64(std::min<quint64>(info.uncompressed_size, quint64(kMaxWorkbookPart)));
    }

private:
    [[noreturn]] void tooLarge(const QString& name, const QString& what) const {
        const QString part =
            what.isEmpty() ? QStringLiteral("bagian %1").arg(name) : QStringLiteral("%1 (bagian %2)").arg(what, name);
        throw StorageError(
            QStringLiteral("File %1 tidak dibaca: %2 lebih dari 200 MB setelah dibuka.").arg(m_path, part), {});
    }

    QString m_path;
    unzFile m_zip = nullptr;
    bool m_open = false;
    QString m_name, m_what;
    qint64 m_stated = 0, m_read = 0;
};

// "_x000D_" stands for a carriage return, "_x005F_" for an underscore.
QString decodeEscapes(const QString& text) {
    qsizetype at = text.indexOf(QLatin1String("_x"));
    if (at < 0) return text;
    QString out;
    out.reserve(text.size());
    qsizetype copied = 0;
    for (; at >= 0 && at + 7 <= text.size(); at = text.indexOf(QLatin1String("_x"), at + 1)) {
        bool ok = text[at + 6] == QLatin1Char('_');
        const ushort code = ok ? QStringView(text).mid(at + 2, 4).toUShort(&ok, 16) : 0;
        if (!ok) continue;
        out += QStringView(text).mid(copied, at - copied);
        out += QChar(code);
        copied = at + 7;
        at += 6;  // the next escape starts after this one
    }
    out += QStringView(text).mid(copied);
    return out;
}

// The most characters a cell's text is read in before its escapes are
// decoded: "_x000D_", seven characters, stands for one.
constexpr qsizetype kMaxRawCellText = qsizetype(kMaxCellText) * 7;

// A cell's text of more than kMaxCellText characters is refused.
void checkCellText(WorkbookXml& xml, qsizetype length) {
    if (length > kMaxCellText) xml.refuse(QStringLiteral("teks lebih dari %1 karakter").arg(formatWhole(kMaxCellText)));
}

// The text of an <si> or <is> element, the reader on its start: its <t>, or
// the <t> of each run <r>; phonetic guides (<rPh>) are no part of it. Read
// without recursion, and refused beyond a cell's text.
QString richText(WorkbookXml& xml) {
    QString text;
    const int depth = xml.depth();
    while (xml.nextChild(depth)) {
        const QStringView name = xml.reader().name();
        if (name == QLatin1String("t")) {
            xml.appendText(text, kMaxRawCellText);
        } else if (name == QLatin1String("r")) {
            while (xml.nextChild(depth + 1)) {
                if (xml.reader().name() == QLatin1String("t"))
                    xml.appendText(text, kMaxRawCellText);
                else
                    xml.skip();
            }
        } else {
            xml.skip();
        }
    }
    text = decodeEscapes(text);
    checkCellText(xml, text.size());
    return text;
}

// How far the reading of the workbook is: the cells read of all sheets
// (against kMaxWorkbookCells) and the bytes read of the shared texts and the
// sheet parts (against the sum of their sizes), reported from the moment the
// file is open: with every piece of the shared texts and the sheets as it
// inflates, and every kStepCells cells of the sheets.
constexpr qint64 kStepCells = 20000;

struct ReadingPace {
    const QString& path;
    const WorkSteps& steps;
    qint64 cells = 0;
    qint64 characters = 0;  // of the texts kept
    qint64 fed = 0;         // bytes of the shared texts and the sheets read
    qint64 bytesTotal = 0;
    void cell() {
        if (++cells > kMaxWorkbookCells)
            throw StorageError(QStringLiteral("File %1 tidak dibaca: lebih dari %2 sel (batas yang dibaca program).")
                                   .arg(path, formatWhole(kMaxWorkbookCells)),
                               {});
        if (cells % kStepCells == 0) report();
    }
    void text(qsizetype length) {
        characters += length;
        if (characters > kMaxWorkbookText)
            throw StorageError(
                QStringLiteral("File %1 tidak dibaca: teks lebih dari %2 karakter (batas yang dibaca program).")
                    .arg(path, formatWhole(double(kMaxWorkbookText))),
                {});
    }
    // The part open in `zip`, piece by piece, each piece counted and reported.
    WorkbookXml::Pieces pieces(Archive& zip) {
        return [this, &zip] {
            QByteArray piece = zip.next();
            fed += piece.size();
            report();
            return piece;
        };
    }
    void report(bool last = false) const {
        if (!steps) return;
        const qint64 total = std::max<qint64>(1, bytesTotal);
        const qint64 done = last ? total : std::clamp<qint64>(fed, 0, total);
        // Shown in thousandths so that the count fits an int.
        if (!steps(int(done * 1000 / total), 1000)) throw ReadingStopped();
    }
};

// The shared texts, no more of them than the cells a workbook may have,
// read under `pace` as the part inflates: "Batal" is heard with every piece.
std::vector<QString> sharedStrings(Archive& zip, const QString& path, ReadingPace& pace) {
    std::vector<QString> out;
    const QString part = QStringLiteral("xl/sharedStrings.xml");
    if (!zip.open(part, false)) return out;
    WorkbookXml xml(path, QStringLiteral("teks bersama (bagian %1)").arg(part), pace.pieces(zip));
    for (auto t = xml.next(); !WorkbookXml::over(t); t = xml.next()) {
        if (t != QXmlStreamReader::StartElement || xml.reader().name() != QLatin1String("si")) continue;
        if (qint64(out.size()) >= kMaxWorkbookCells)
            throw StorageError(QStringLiteral("File %1 tidak dibaca: lebih dari %2 teks (batas yang dibaca program).")
                                   .arg(path, formatWhole(kMaxWorkbookCells)),
                               {});
        xml.setPlace(QStringLiteral("teks bersama ke-%1 (bagian %2)").arg(out.size() + 1).arg(part));
        out.push_back(richText(xml));
        xml.setPlace({});
        pace.text(out.back().size());
    }
    xml.refuseIfBroken();
    zip.close();
    return out;
}

// The number formats the spreadsheet program builds in that show a day.
bool isBuiltInDateFormat(int id) {
    return (id >= 14 && id <= 22) || (id >= 27 && id <= 36) || (id >= 45 && id <= 47) || (id >= 50 && id <= 58);
}

// For each cell style (the cells' "s"), whether it shows its number as a date.
std::vector<bool> dateStyles(Archive& zip, const QString& path) {
    std::vector<bool> out;
    const QString part = QStringLiteral("xl/styles.xml");
    if (!zip.open(part, false)) return out;
    WorkbookXml xml(path, QStringLiteral("bagian %1").arg(part), [&zip] { return zip.next(); });
    QXmlStreamReader& r = xml.reader();
    QHash<int, bool> ownFormats;
    bool cellStyles = false;
    for (auto t = xml.next(); !WorkbookXml::over(t); t = xml.next()) {
        if (r.isStartElement()) {
            if (r.name() == QLatin1String("numFmt")) {
                ownFormats.insert(r.attributes().value(QLatin1String("numFmtId")).toInt(),
                                  isDateFormatCode(r.attributes().value(QLatin1String("formatCode")).toString()));
            } else if (r.name() == QLatin1String("cellXfs")) {
                cellStyles = true;
            } else if (cellStyles && r.name() == QLatin1String("xf")) {
                const int id = r.attributes().value(QLatin1String("numFmtId")).toInt();
                out.push_back(ownFormats.contains(id) ? ownFormats.value(id) : isBuiltInDateFormat(id));
            }
        } else if (r.isEndElement() && r.name() == QLatin1String("cellXfs")) {
            cellStyles = false;
        }
    }
    xml.refuseIfBroken();
    zip.close();
    return out;
}

// A place beyond the largest sheet counts as one past it: no number read
// from a file overflows.
constexpr qint64 kBeyond = qint64(kSheetMaxRows) + 1;

qint64 digitsValue(QStringView digits) {
    qint64 value = 0;
    for (const QChar c : digits) value = std::min(kBeyond, value * 10 + (c.unicode() - u'0'));
    return value;
}

bool allDigits(QStringView text) {
    return !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// "BC12" -> row 12, column 55; false when it is no cell reference.
bool cellPlace(QStringView reference, qint64& row, qint64& column) {
    qsizetype i = 0;
    column = 0;
    for (; i < reference.size(); ++i) {
        const char16_t c = QChar(reference[i]).toUpper().unicode();
        if (c < u'A' || c > u'Z') break;
        column = std::min(kBeyond, column * 26 + (c - u'A' + 1));
    }
    if (i == 0 || !allDigits(reference.mid(i))) return false;
    row = digitsValue(reference.mid(i));
    return row >= 1;
}

struct SheetStyle {
    const std::vector<QString>& strings;
    const std::vector<bool>& dateStyles;
    bool from1904 = false;
};

QVariant cellValue(const QString& type, const QString& value, const QString& inlineText, int style,
                   const SheetStyle& book) {
    if (type == QLatin1String("s")) {
        bool ok = false;
        const int index = value.toInt(&ok);
        return ok && index >= 0 && index < int(book.strings.size()) ? QVariant(book.strings[size_t(index)])
                                                                    : QVariant();
    }
    if (type == QLatin1String("inlineStr")) return inlineText;
    if (type == QLatin1String("str")) return decodeEscapes(value);
    if (type == QLatin1String("e")) return value.trimmed();
    if (type == QLatin1String("b"))
        return value.isEmpty() ? QVariant() : QVariant(value.trimmed() == QLatin1String("1"));
    if (type == QLatin1String("d")) {
        const QDate day = QDate::fromString(value.trimmed().left(10), Qt::ISODate);
        return day.isValid() ? QVariant(day) : QVariant(value);
    }
    if (value.isEmpty()) return {};
    bool ok = false;
    const double number = value.trimmed().toDouble(&ok);
    if (!ok) return value;
    if (style >= 0 && style < int(book.dateStyles.size()) && book.dateStyles[size_t(style)]) {
        const QDate day = spreadsheetDate(number, book.from1904);
        if (day.isValid()) return day;
    }
    return number;
}

[[noreturn]] void outsideSheet(const WorkbookSheet& sheet, const QString& cell) {
    throw StorageError(QStringLiteral("Sheet %1 sel %2 di luar lembar kerja (paling banyak %3 baris dan kolom XFD): "
                                      "file tidak dibaca.")
                           .arg(sheet.name, cell, formatWhole(kSheetMaxRows)),
                       {});
}

// "A" for column 1, "XFE" for 16,385 (a column beyond the sheet, named as written).
QString letters(qint64 column) {
    QString out;
    for (; column > 0; column = (column - 1) / 26) out.prepend(QChar(char16_t(u'A' + (column - 1) % 26)));
    return out;
}

// The sheet from its part, open in `zip`, read as it inflates: a sheet
// beyond the bounds is refused before the rest is inflated.
void readSheet(Archive& zip, const QString& path, const QString& part, const SheetStyle& book, WorkbookSheet& sheet,
               ReadingPace& pace) {
    WorkbookXml xml(path, QStringLiteral("sheet %1 (bagian %2)").arg(sheet.name, part), pace.pieces(zip));
    QXmlStreamReader& r = xml.reader();
    qint64 row = 0;
    QString rowName;  // the row's number as written, to name a cell beyond the sheet
    qint64 column = 0;
    for (auto t = xml.next(); !WorkbookXml::over(t); t = xml.next()) {
        if (t != QXmlStreamReader::StartElement) continue;
        if (r.name() == QLatin1String("row")) {
            // A row without its number follows the row before it.
            const QXmlStreamAttributes attributes = r.attributes();
            const QStringView number = attributes.value(QLatin1String("r"));
            if (number.isEmpty()) {
                row = std::min(kBeyond, row + 1);
                rowName = QString::number(row);
            } else if (allDigits(number)) {
                row = digitsValue(number);
                rowName = number.toString();
            } else {
                throw StorageError(QStringLiteral("Sheet %1 baris \"%2\" tidak dikenal: file tidak dibaca.")
                                       .arg(sheet.name, number.toString()),
                                   {});
            }
            column = 0;
            continue;
        }
        if (r.name() != QLatin1String("c")) continue;
        pace.cell();
        const QXmlStreamAttributes attributes = r.attributes();
        // A cell without its reference takes the next column of its row.
        const QString reference = attributes.value(QLatin1String("r")).toString();
        qint64 at = row;
        qint64 col = std::min(kBeyond, column + 1);
        if (!reference.isEmpty() && !cellPlace(reference, at, col))
            throw StorageError(
                QStringLiteral("Sheet %1 sel \"%2\" tidak dikenal: file tidak dibaca.").arg(sheet.name, reference), {});
        if (at < 1)
            throw StorageError(QStringLiteral("Sheet %1 memuat sel di luar baris: file tidak dibaca.").arg(sheet.name),
                               {});
        const QString cellName = reference.isEmpty() ? letters(col) + rowName : reference;
        if (at > kSheetMaxRows || col > kSheetMaxColumns) outsideSheet(sheet, cellName);
        column = col;
        const QString type = attributes.value(QLatin1String("t")).toString();
        const QStringView s = attributes.value(QLatin1String("s"));
        const int style = s.isEmpty() ? 0 : s.toInt();
        xml.setPlace(QStringLiteral("sheet %1 sel %2").arg(sheet.name, cellName));
        QString value;
        QString inlineText;
        const int depth = xml.depth();
        while (xml.nextChild(depth)) {
            if (r.name() == QLatin1String("v")) {
                value.clear();
                xml.appendText(value, kMaxRawCellText);
            } else if (r.name() == QLatin1String("is")) {
                inlineText = richText(xml);
            } else {
                xml.skip();  // the formula, whose computed value is <v>
            }
        }
        const QVariant cell = cellValue(type, value, inlineText, style, book);
        // A text as read; a number or a truth value as written.
        const bool text = cell.typeId() == QMetaType::QString;
        checkCellText(xml, text ? cell.toString().size() : value.size());
        xml.setPlace({});
        if (cell.isValid() && !(text && cell.toString().isEmpty())) {
            if (text && type != QLatin1String("s")) pace.text(cell.toString().size());
            sheet.cells[int(at)][int(col)] = cell;
        }
    }
    if (r.hasError()) throw StorageError(QStringLiteral("Sheet %1 tidak terbaca.").arg(sheet.name), r.errorString());
}

}  // namespace

QVariant WorkbookSheet::cell(int row, int column) const {
    const auto r = cells.find(row);
    if (r == cells.end()) return {};
    const auto c = r->second.find(column);
    return c == r->second.end() ? QVariant() : c->second;
}

QDate spreadsheetDate(double serial, bool from1904) {
    if (!std::isfinite(serial)) return {};
    const qint64 day = static_cast<qint64>(std::floor(serial));
    if (from1904) return day < 0 || day > 2957003 ? QDate() : QDate(1904, 1, 1).addDays(day);
    // The 1900 system counts 29 February 1900 (day 60), so the days before it
    // start one day later.
    if (day < 1 || day == 60 || day > 2958465) return {};
    return day < 60 ? QDate(1899, 12, 31).addDays(day) : QDate(1899, 12, 30).addDays(day);
}

bool isDateFormatCode(const QString& code) {
    bool day = false;
    bool month = false;  // or minutes
    bool time = false;
    for (qsizetype i = 0; i < code.size(); ++i) {
        const QChar c = code[i].toLower();
        if (c == u'"') {
            const qsizetype end = code.indexOf(QLatin1Char('"'), i + 1);
            i = end < 0 ? code.size() : end;
        } else if (c == u'[') {
            const qsizetype end = code.indexOf(QLatin1Char(']'), i + 1);
            i = end < 0 ? code.size() : end;
        } else if (c == u'\\' || c == u'_' || c == u'*') {
            ++i;  // the next character is shown as it is (or as its width)
        } else if (code.mid(i, 5).compare(QLatin1String("am/pm"), Qt::CaseInsensitive) == 0) {
            i += 4;
            time = true;
        } else if (code.mid(i, 3).compare(QLatin1String("a/p"), Qt::CaseInsensitive) == 0) {
            i += 2;
            time = true;
        } else if (c == u'd' || c == u'y') {
            day = true;
        } else if (c == u'm') {
            month = true;
        } else if (c == u'h' || c == u's') {
            time = true;
        }
    }
    return day || (month && !time);
}

ReadingStopped::ReadingStopped()
    : ValidationError(QStringLiteral("Pembacaan file dibatalkan, tidak ada yang diambil.")) {}

namespace {

// The most relations the workbook's part may name: its sheets, styles,
// texts, themes and the like.
constexpr qsizetype kMostRelations = 4096;

// The sheets the workbook names, in its order: name and part. A part named
// again under another name is left out: it is read once. More sheets than
// kMaxWorkbookSheets are refused as soon as the list passes the bound.
std::vector<std::pair<QString, QString>> sheetParts(const QString& path, Archive& zip, bool& from1904) {
    // The relations: a sheet's id to its part.
    QHash<QString, QString> targets;
    {
        const QString part = QStringLiteral("xl/_rels/workbook.xml.rels");
        zip.open(part, true);
        WorkbookXml xml(path, QStringLiteral("bagian %1").arg(part), [&zip] { return zip.next(); });
        QXmlStreamReader& r = xml.reader();
        for (auto t = xml.next(); !WorkbookXml::over(t); t = xml.next()) {
            if (t == QXmlStreamReader::StartElement && r.name() == QLatin1String("Relationship")) {
                if (targets.size() >= kMostRelations)
                    xml.refuse(QStringLiteral("lebih dari %1 hubungan").arg(formatWhole(kMostRelations)));
                QString target = r.attributes().value(QLatin1String("Target")).toString();
                if (target.startsWith(QLatin1Char('/')))
                    target = target.mid(1);
                else
                    target = QStringLiteral("xl/") + target;
                targets.insert(r.attributes().value(QLatin1String("Id")).toString(), target);
            }
        }
        xml.refuseIfBroken();
        zip.close();
    }
    zip.open(QStringLiteral("xl/workbook.xml"), true);
    WorkbookXml xml(path, QStringLiteral("bagian xl/workbook.xml"), [&zip] { return zip.next(); });
    QXmlStreamReader& r = xml.reader();
    std::vector<std::pair<QString, QString>> order;  // name, part
    QSet<QString> parts;
    from1904 = false;
    for (auto t = xml.next(); !WorkbookXml::over(t); t = xml.next()) {
        if (r.isStartElement() && r.name() == QLatin1String("workbookPr")) {
            const QString system = r.attributes().value(QLatin1String("date1904")).toString();
            from1904 = system == QLatin1String("1") || system == QLatin1String("true");
        } else if (r.isStartElement() && r.name() == QLatin1String("sheet")) {
            QString id;
            for (const QXmlStreamAttribute& a : r.attributes())
                if (a.name() == QLatin1String("id")) id = a.value().toString();
            const QString part = QDir::cleanPath(targets.value(id));
            if (parts.contains(part)) continue;
            parts.insert(part);
            order.emplace_back(r.attributes().value(QLatin1String("name")).toString(), part);
            if (order.size() > size_t(kMaxWorkbookSheets))
                throw StorageError(
                    QStringLiteral("File %1 tidak dibaca: lebih dari %2 sheet (batas yang dibaca program).")
                        .arg(path)
                        .arg(kMaxWorkbookSheets),
                    {});
        }
    }
    if (r.hasError()) unreadable(path, r.errorString());
    zip.close();
    return order;
}

}  // namespace

std::vector<QString> xlsxSheetNames(const QString& path) {
    Archive zip(path);
    bool from1904 = false;
    std::vector<QString> names;
    for (const auto& [name, part] : sheetParts(path, zip, from1904)) names.push_back(name);
    return names;
}

std::vector<WorkbookSheet> readXlsx(const QString& path, const WorkSteps& steps) {
    Archive zip(path);
    bool from1904 = false;
    const std::vector<std::pair<QString, QString>> order = sheetParts(path, zip, from1904);
    // The progress starts with the file open: the shared texts, often the
    // most of a list's bytes, are read under it too.
    ReadingPace pace{path, steps};
    pace.bytesTotal = zip.size(QStringLiteral("xl/sharedStrings.xml"));
    for (const auto& [name, part] : order) pace.bytesTotal += zip.size(part);
    pace.report();
    const std::vector<QString> strings = sharedStrings(zip, path, pace);
    const std::vector<bool> dates = dateStyles(zip, path);
    const SheetStyle book{strings, dates, from1904};
    std::vector<WorkbookSheet> sheets;
    for (const auto& [name, part] : order) {
        WorkbookSheet sheet;
        sheet.name = name;
        zip.open(part, true, QStringLiteral("sheet %1").arg(name));
        readSheet(zip, path, part, book, sheet, pace);
        zip.close();
        pace.report();
        sheets.push_back(std::move(sheet));
    }
    pace.report(true);
    return sheets;
}

}  // namespace bx

#undef BX_UNZIP
