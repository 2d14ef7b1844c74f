#include "platform/xlsx_import.h"

#include "platform/errors.h"

#include <minizip/unzip.h>

#include <QDir>
#include <QHash>
#include <QXmlStreamReader>
#include <cmath>

namespace bx {

namespace {

[[noreturn]] void unreadable(const QString& path, const QString& why) {
    throw StorageError(QStringLiteral("File %1 tidak dapat dibaca sebagai file excel (.xlsx).").arg(path), why);
}

// The workbook's archive, read with minizip (the library the spreadsheet
// writer itself packs with).
class Archive {
public:
    explicit Archive(const QString& path) : m_path(path) {
        const QByteArray file = QDir::toNativeSeparators(path).toLocal8Bit();
        m_zip = unzOpen64(file.constData());
        if (!m_zip) unreadable(path, QStringLiteral("bukan arsip zip"));
    }
    ~Archive() {
        if (m_zip) unzClose(m_zip);
    }
    Archive(const Archive&) = delete;
    Archive& operator=(const Archive&) = delete;

    // The part `name`; empty when it is missing and not `needed`.
    QByteArray entry(const QString& name, bool needed) {
        const QByteArray n = name.toUtf8();
        if (unzLocateFile(m_zip, n.constData(), 0) != UNZ_OK) {
            if (needed) unreadable(m_path, QStringLiteral("tidak ada %1").arg(name));
            return {};
        }
        if (unzOpenCurrentFile(m_zip) != UNZ_OK) unreadable(m_path, QStringLiteral("%1 tidak terbaca").arg(name));
        QByteArray data;
        char buffer[65536];
        int got = 0;
        while ((got = unzReadCurrentFile(m_zip, buffer, sizeof buffer)) > 0) data.append(buffer, got);
        const int closed = unzCloseCurrentFile(m_zip);
        if (got < 0 || closed != UNZ_OK) unreadable(m_path, QStringLiteral("%1 rusak").arg(name));
        return data;
    }

private:
    QString m_path;
    unzFile m_zip = nullptr;
};

// "BC12" -> column 55 (from 1) and row 12; 0 for either when it is missing.
std::pair<int, int> cellPlace(QStringView reference) {
    int column = 0;
    int i = 0;
    for (; i < reference.size() && reference[i].isLetter(); ++i)
        column = column * 26 + (reference[i].toUpper().unicode() - u'A' + 1);
    return {reference.mid(i).toInt(), column};
}

std::vector<QString> sharedStrings(const QByteArray& xml) {
    std::vector<QString> out;
    QXmlStreamReader r(xml);
    QString current;
    bool inItem = false;
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement() && r.name() == QLatin1String("si")) {
            inItem = true;
            current.clear();
        } else if (r.isStartElement() && r.name() == QLatin1String("t") && inItem) {
            current += r.readElementText(QXmlStreamReader::IncludeChildElements);
        } else if (r.isStartElement() && r.name() == QLatin1String("rPh")) {
            r.skipCurrentElement();  // phonetic runs are no part of the text
        } else if (r.isEndElement() && r.name() == QLatin1String("si")) {
            out.push_back(current);
            inItem = false;
        }
    }
    return out;
}

void readSheet(const QByteArray& xml, const std::vector<QString>& strings, WorkbookSheet& sheet) {
    QXmlStreamReader r(xml);
    while (!r.atEnd()) {
        r.readNext();
        if (!r.isStartElement() || r.name() != QLatin1String("c")) continue;
        const auto [row, column] = cellPlace(r.attributes().value(QLatin1String("r")));
        const QString type = r.attributes().value(QLatin1String("t")).toString();
        QString value;
        QString inline_;
        while (!(r.isEndElement() && r.name() == QLatin1String("c")) && !r.atEnd()) {
            r.readNext();
            if (r.isStartElement() && r.name() == QLatin1String("v"))
                value = r.readElementText();
            else if (r.isStartElement() && r.name() == QLatin1String("t"))
                inline_ += r.readElementText(QXmlStreamReader::IncludeChildElements);
        }
        if (row <= 0 || column <= 0) continue;
        QVariant cell;
        if (type == QLatin1String("s")) {
            bool ok = false;
            const int index = value.toInt(&ok);
            if (ok && index >= 0 && index < int(strings.size())) cell = strings[size_t(index)];
        } else if (type == QLatin1String("inlineStr")) {
            cell = inline_;
        } else if (type == QLatin1String("str") || type == QLatin1String("e")) {
            cell = value;
        } else if (!value.isEmpty()) {
            bool ok = false;
            const double number = value.toDouble(&ok);
            cell = ok ? QVariant(number) : QVariant(value);
        }
        if (cell.isValid() && !(cell.typeId() == QMetaType::QString && cell.toString().isEmpty()))
            sheet.cells[row][column] = cell;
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

QDate spreadsheetDate(double serial) {
    if (!std::isfinite(serial) || serial < 1 || serial > 2958465) return {};
    return QDate(1899, 12, 30).addDays(static_cast<qint64>(std::floor(serial)));
}

std::vector<WorkbookSheet> readXlsx(const QString& path) {
    Archive zip(path);
    const std::vector<QString> strings = sharedStrings(zip.entry(QStringLiteral("xl/sharedStrings.xml"), false));

    // The relations: a sheet's id to its part.
    QHash<QString, QString> targets;
    {
        QXmlStreamReader r(zip.entry(QStringLiteral("xl/_rels/workbook.xml.rels"), true));
        while (!r.atEnd()) {
            r.readNext();
            if (r.isStartElement() && r.name() == QLatin1String("Relationship")) {
                QString target = r.attributes().value(QLatin1String("Target")).toString();
                if (target.startsWith(QLatin1Char('/')))
                    target = target.mid(1);
                else
                    target = QStringLiteral("xl/") + target;
                targets.insert(r.attributes().value(QLatin1String("Id")).toString(), target);
            }
        }
    }
    std::vector<WorkbookSheet> sheets;
    QXmlStreamReader r(zip.entry(QStringLiteral("xl/workbook.xml"), true));
    std::vector<std::pair<QString, QString>> order;  // name, part
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement() && r.name() == QLatin1String("sheet")) {
            QString id;
            for (const QXmlStreamAttribute& a : r.attributes())
                if (a.name() == QLatin1String("id")) id = a.value().toString();
            order.emplace_back(r.attributes().value(QLatin1String("name")).toString(), targets.value(id));
        }
    }
    if (r.hasError()) unreadable(path, r.errorString());
    for (const auto& [name, part] : order) {
        WorkbookSheet sheet;
        sheet.name = name;
        readSheet(zip.entry(part, true), strings, sheet);
        sheets.push_back(std::move(sheet));
    }
    return sheets;
}

}  // namespace bx
