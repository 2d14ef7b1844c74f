#include "platform/csv_import.h"

#include "platform/errors.h"
#include "platform/format.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

namespace bx {

namespace {

[[noreturn]] void unreadableCsv(const QString& path, const QString& why) {
    throw StorageError(QStringLiteral("File %1 tidak dapat dibaca sebagai file CSV.").arg(path), why);
}

// The pieces the file is read in: a line without an end is never held
// whole, only the field being read.
constexpr qint64 kCsvPiece = 64 * 1024;

// What the first reading of the file finds: whether it is UTF-8 (else it is
// read as Latin-1), its byte-order mark, and its separator.
struct CsvLook {
    bool utf8 = true;
    bool byteOrderMark = false;
    char separator = ',';
};

// Whether bytes read piece by piece are UTF-8: no byte out of place, no
// character written longer than it needs, no surrogate, nothing beyond
// U+10FFFF, no character cut short by the end.
class Utf8Check {
public:
    void read(QByteArrayView bytes) {
        for (const char c : bytes) {
            if (!m_valid) return;
            take(uchar(c));
        }
    }
    bool valid() const { return m_valid && m_need == 0; }

private:
    void take(uchar b) {
        if (m_need > 0) {
            if (b < m_low || b > m_high) {
                m_valid = false;
                return;
            }
            --m_need;
            m_low = 0x80;
            m_high = 0xBF;
            return;
        }
        if (b < 0x80) return;
        if (b >= 0xC2 && b <= 0xDF) {
            m_need = 1;
        } else if (b >= 0xE0 && b <= 0xEF) {
            m_need = 2;
            if (b == 0xE0) m_low = 0xA0;   // written longer than it needs
            if (b == 0xED) m_high = 0x9F;  // a surrogate
        } else if (b >= 0xF0 && b <= 0xF4) {
            m_need = 3;
            if (b == 0xF0) m_low = 0x90;
            if (b == 0xF4) m_high = 0x8F;  // beyond U+10FFFF
        } else {
            m_valid = false;
        }
    }

    bool m_valid = true;
    int m_need = 0;
    uchar m_low = 0x80, m_high = 0xBF;
};

// The first reading: the bytes piece by piece, refused when one is NUL
// (no text) or the file grows beyond kMaxCsvFile. The separator is the one
// the first line holds more of outside quotes: ";" or ",".
CsvLook lookAtCsv(QIODevice& in, const QString& path) {
    CsvLook look;
    Utf8Check utf8;
    int commas = 0, semicolons = 0;
    bool quoted = false, firstLine = true, first = true;
    qint64 total = 0;
    for (QByteArray piece = in.read(kCsvPiece); !piece.isEmpty(); piece = in.read(kCsvPiece)) {
        total += piece.size();
        if (total > kMaxCsvFile)
            throw StorageError(QStringLiteral("File %1 tidak dibaca: lebih dari 32 MB.").arg(path), {});
        if (piece.contains('\0')) unreadableCsv(path, QStringLiteral("bukan file teks"));
        QByteArrayView view(piece);
        if (first && view.startsWith("\xEF\xBB\xBF")) {
            look.byteOrderMark = true;
            view = view.sliced(3);
        }
        first = false;
        utf8.read(view);
        for (qsizetype i = 0; firstLine && i < view.size(); ++i) {
            const char c = view[i];
            if (c == '"')
                quoted = !quoted;
            else if (!quoted && (c == '\n' || c == '\r'))
                firstLine = false;
            else if (!quoted && c == ',')
                ++commas;
            else if (!quoted && c == ';')
                ++semicolons;
        }
    }
    look.utf8 = utf8.valid();
    look.separator = semicolons > commas ? ';' : ',';
    return look;
}

// The fields of the text, character by character as its pieces come, into
// a sheet.
class CsvFields {
public:
    CsvFields(const QString& path, QChar separator, WorkbookSheet& sheet)
        : m_path(path), m_separator(separator), m_sheet(sheet) {}

    void read(QStringView text) {
        for (const QChar c : text) take(c);
    }
    void finish() {
        if (m_state == State::Quoted)
            unreadableCsv(m_path, QStringLiteral("tanda kutip di baris %1 tidak ditutup").arg(m_row));
        if (!m_field.isEmpty() || m_column > 1) endField();
    }

private:
    enum class State { Plain, Quoted, QuoteInQuoted };

    void take(QChar c) {
        if (m_state == State::QuoteInQuoted) {
            if (c == u'"') {  // a doubled quote stands for one
                add(c);
                m_state = State::Quoted;
                return;
            }
            m_state = State::Plain;  // the field's closing quote
        }
        if (m_state == State::Quoted) {
            if (c == u'"')
                m_state = State::QuoteInQuoted;
            else
                add(c);
            return;
        }
        const bool afterReturn = m_afterReturn;
        m_afterReturn = false;
        if (c == u'\n' && afterReturn) return;  // CR LF ends one row
        if (c == u'"' && m_field.isEmpty() && !m_wasQuoted) {
            m_state = State::Quoted;
            m_wasQuoted = true;
        } else if (c == m_separator) {
            endField();
        } else if (c == u'\n' || c == u'\r') {
            endRow();
            m_afterReturn = c == u'\r';
        } else {
            add(c);
        }
    }
    void add(QChar c) {
        if (m_field.size() >= kMaxCellText)
            unreadableCsv(m_path, QStringLiteral("baris %1 kolom %2: isian lebih dari %3 karakter")
                                      .arg(m_row)
                                      .arg(m_column)
                                      .arg(formatWhole(kMaxCellText)));
        m_field += c;
    }
    void endField() {
        if (m_column > kSheetMaxColumns)
            unreadableCsv(m_path, QStringLiteral("baris %1 lebih dari %2 kolom").arg(m_row).arg(kSheetMaxColumns));
        if (!m_field.isEmpty()) {
            if (++m_cells > kMaxCsvCells)
                unreadableCsv(m_path, QStringLiteral("lebih dari %1 isian").arg(kMaxCsvCells));
            m_sheet.cells[m_row][m_column] = m_field;
        }
        m_field.clear();
        m_wasQuoted = false;
        ++m_column;
    }
    void endRow() {
        endField();
        ++m_row;
        m_column = 1;
        if (m_row > kSheetMaxRows) unreadableCsv(m_path, QStringLiteral("lebih dari %1 baris").arg(kSheetMaxRows));
    }

    const QString& m_path;
    const QChar m_separator;
    WorkbookSheet& m_sheet;
    State m_state = State::Plain;
    int m_row = 1, m_column = 1;
    qint64 m_cells = 0;
    QString m_field;
    bool m_wasQuoted = false;  // the field began with a quote
    bool m_afterReturn = false;
};

// The file read twice in pieces: once to look at it (lookAtCsv), once for
// its fields.
WorkbookSheet readCsvFrom(QIODevice& in, const QString& path) {
    const CsvLook look = lookAtCsv(in, path);
    if (!in.seek(0)) unreadableCsv(path, in.errorString());
    WorkbookSheet sheet;
    sheet.name = QFileInfo(path).completeBaseName();
    CsvFields fields(path, QLatin1Char(look.separator), sheet);
    QStringDecoder utf8(QStringDecoder::Utf8);
    qint64 total = 0;
    bool first = true;
    for (QByteArray piece = in.read(kCsvPiece); !piece.isEmpty() && total < kMaxCsvFile; piece = in.read(kCsvPiece)) {
        total += piece.size();
        QByteArrayView view(piece);
        if (first && look.byteOrderMark) view = view.sliced(std::min<qsizetype>(3, view.size()));
        first = false;
        fields.read(look.utf8 ? QString(utf8.decode(view)) : QString::fromLatin1(view));
    }
    fields.finish();
    return sheet;
}

}  // namespace

WorkbookSheet readCsvBytes(const QByteArray& bytes, const QString& path) {
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    return readCsvFrom(buffer, path);
}

WorkbookSheet readCsv(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) unreadableCsv(path, file.errorString());
    if (file.size() > kMaxCsvFile)
        throw StorageError(QStringLiteral("File %1 tidak dibaca: lebih dari 32 MB.").arg(path), {});
    return readCsvFrom(file, path);
}

std::vector<WorkbookSheet> readSheetFile(const QString& path, const WorkSteps& steps) {
    // A file that is not there is named so, not with the system's English.
    if (!QFileInfo(path).isFile())
        throw StorageError(
            QStringLiteral("File %1 tidak ditemukan: pilih lagi filenya.").arg(QDir::toNativeSeparators(path)),
            QString());
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("xlsx")) return readXlsx(path, steps);
    if (suffix == QLatin1String("csv")) return {readCsv(path)};
    throw StorageError(
        QStringLiteral("File %1 tidak dibaca: hanya file excel (.xlsx) atau CSV (.csv) yang dapat dibaca.").arg(path),
        {});
}

}  // namespace bx
