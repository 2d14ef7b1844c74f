#include "platform/csv_import.h"

#include "platform/errors.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

namespace bx {

namespace {

[[noreturn]] void unreadableCsv(const QString& path, const QString& why) {
    throw StorageError(QStringLiteral("File %1 tidak dapat dibaca sebagai file CSV.").arg(path), why);
}

QString decodeText(const QByteArray& bytes) {
    QByteArrayView view(bytes);
    if (view.startsWith("\xEF\xBB\xBF")) view = view.sliced(3);
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(view);
    if (!utf8.hasError()) return text;
    return QString::fromLatin1(view);
}

// The separator the first line holds more of outside quotes: ";" or ",".
QChar separatorOf(const QString& text) {
    int commas = 0, semicolons = 0;
    bool quoted = false;
    for (QChar c : text) {
        if (c == u'"')
            quoted = !quoted;
        else if (!quoted && (c == u'\n' || c == u'\r'))
            break;
        else if (!quoted && c == u',')
            ++commas;
        else if (!quoted && c == u';')
            ++semicolons;
    }
    return semicolons > commas ? QLatin1Char(';') : QLatin1Char(',');
}

}  // namespace

WorkbookSheet readCsvBytes(const QByteArray& bytes, const QString& path) {
    if (bytes.contains('\0')) unreadableCsv(path, QStringLiteral("bukan file teks"));
    const QString text = decodeText(bytes);
    const QChar separator = separatorOf(text);
    WorkbookSheet sheet;
    sheet.name = QFileInfo(path).completeBaseName();
    int row = 1, column = 1;
    qint64 cells = 0;
    QString field;
    bool quoted = false;     // inside a quoted field
    bool wasQuoted = false;  // the field began with a quote
    auto endField = [&] {
        if (column > kSheetMaxColumns)
            unreadableCsv(path, QStringLiteral("baris %1 lebih dari %2 kolom").arg(row).arg(kSheetMaxColumns));
        if (!field.isEmpty()) {
            if (++cells > kMaxCsvCells) unreadableCsv(path, QStringLiteral("lebih dari %1 isian").arg(kMaxCsvCells));
            sheet.cells[row][column] = field;
        }
        field.clear();
        wasQuoted = false;
        ++column;
    };
    auto endRow = [&] {
        endField();
        ++row;
        column = 1;
        if (row > kSheetMaxRows) unreadableCsv(path, QStringLiteral("lebih dari %1 baris").arg(kSheetMaxRows));
    };
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text[i];
        if (quoted) {
            if (c == u'"') {
                if (i + 1 < n && text[i + 1] == u'"') {
                    field += c;
                    ++i;
                } else {
                    quoted = false;
                }
            } else {
                field += c;
            }
        } else if (c == u'"' && field.isEmpty() && !wasQuoted) {
            quoted = wasQuoted = true;
        } else if (c == separator) {
            endField();
        } else if (c == u'\r' && i + 1 < n && text[i + 1] == u'\n') {
            continue;  // the LF ends the row
        } else if (c == u'\n' || c == u'\r') {
            endRow();
        } else {
            field += c;
        }
    }
    if (quoted) unreadableCsv(path, QStringLiteral("tanda kutip di baris %1 tidak ditutup").arg(row));
    if (!field.isEmpty() || column > 1) endField();
    return sheet;
}

WorkbookSheet readCsv(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) unreadableCsv(path, file.errorString());
    if (file.size() > kMaxCsvFile)
        throw StorageError(QStringLiteral("File %1 tidak dibaca: lebih dari 32 MB.").arg(path), {});
    const QByteArray bytes = file.read(kMaxCsvFile + 1);
    if (bytes.size() > kMaxCsvFile)
        throw StorageError(QStringLiteral("File %1 tidak dibaca: lebih dari 32 MB.").arg(path), {});
    return readCsvBytes(bytes, path);
}

std::vector<WorkbookSheet> readSheetFile(const QString& path, const WorkSteps& steps) {
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("xlsx")) return readXlsx(path, steps);
    if (suffix == QLatin1String("csv")) return {readCsv(path)};
    throw StorageError(
        QStringLiteral("File %1 tidak dibaca: hanya file excel (.xlsx) atau CSV (.csv) yang dapat dibaca.").arg(path),
        {});
}

}  // namespace bx
