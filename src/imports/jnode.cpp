/*
 * Reads JSON text into a JNode through JsonConverter and writes a JsonValue tree back as text.
 * JNodeWriter walks the tree recursively and appends every token to one QString owned by the
 * caller. Its indentation unit decides whether containers break lines: with an empty unit the
 * whole text stays on one line. Numbers keep the text they were read with; numbers made in code go
 * through jsonGeneralNumber.
 */
#include "imports/jnode.h"

#include "imports/json_converter.h"

#include <cmath>

namespace bx {

namespace {

// Writes into one growing buffer: the text of a large answer is built without
// copying what is already written.
class JNodeWriter {
public:
    JNodeWriter(const QString& whitespace, QString& out) : m_unit(whitespace), m_out(out) {}

    void write(const JsonValue& value, int level) {
        switch (value.type()) {
            case JsonValue::Type::Null: m_out += QLatin1String("null"); break;
            case JsonValue::Type::Boolean:
                m_out += value.toBool() ? QLatin1String("true") : QLatin1String("false");
                break;
            case JsonValue::Type::Number:
                // A number read from text keeps its exact spelling, so "1.50" comes back as
                // "1.50". A number set in code has no text and is written in the general form.
                m_out += value.text().isEmpty() ? jsonGeneralNumber(value.toDouble()) : value.text();
                break;
            case JsonValue::Type::String: writeString(value.text()); break;
            case JsonValue::Type::Array:
            case JsonValue::Type::Object: writeContainer(value, level); break;
        }
    }

private:
    // With unit "  " and level 2 this writes CR LF followed by four spaces.
    void newLine(int level) {
        if (m_unit.isEmpty()) return;
        m_out += QLatin1String("\r\n");
        for (int i = 0; i < level; ++i) m_out += m_unit;
    }

    void writeContainer(const JsonValue& value, int level) {
        const bool object = value.isObject();
        m_out += object ? QLatin1Char('{') : QLatin1Char('[');
        newLine(level + 1);
        const qsizetype count = value.size();
        for (qsizetype i = 0; i < count; ++i) {
            if (object) {
                writeString(value.keyAt(i));
                m_out += QLatin1Char(':');
                if (!m_unit.isEmpty()) m_out += QLatin1Char(' ');
                write(value.valueAt(i), level + 1);
            } else {
                write(value.items()[size_t(i)], level + 1);
            }
            // After the last item the break uses the container's own level, so the closing bracket
            // lines up with the line that opened it.
            if (i + 1 < count) {
                m_out += QLatin1Char(',');
                newLine(level + 1);
            } else {
                newLine(level);
            }
        }
        m_out += object ? QLatin1Char('}') : QLatin1Char(']');
    }

    void writeString(const QString& text) {
        static const char hex[] = "0123456789ABCDEF";
        m_out += QLatin1Char('"');
        const QChar* data = text.constData();
        const qsizetype size = text.size();
        qsizetype plain = 0;  // start of the run of characters written as they are
        for (qsizetype i = 0; i < size; ++i) {
            const char16_t u = data[i].unicode();
            if (u >= 0x20 && u != '"' && u != '\\' && (u < 0x7F || u > 0x9F)) continue;
            // Flushes the plain run before the escaped character; the next run starts just after
            // it.
            m_out += QStringView(data + plain, i - plain);
            plain = i + 1;
            switch (u) {
                case '\\': m_out += QLatin1String("\\\\"); break;
                case '"': m_out += QLatin1String("\\\""); break;
                case '\n': m_out += QLatin1String("\\n"); break;
                case '\r': m_out += QLatin1String("\\r"); break;
                case '\t': m_out += QLatin1String("\\t"); break;
                case '\b': m_out += QLatin1String("\\b"); break;
                case '\f': m_out += QLatin1String("\\f"); break;
                default: {
                    const char escaped[] = {'\\', 'u', '0', '0', hex[(u >> 4) & 0xF], hex[u & 0xF]};
                    m_out += QLatin1String(escaped, 6);
                }
            }
        }
        // Writes the run left after the last escape, which is the whole text when nothing needed
        // escaping.
        m_out += QStringView(data + plain, size - plain);
        m_out += QLatin1Char('"');
    }

    // Both members are references, so the writer must not outlive the strings passed to it; json()
    // uses it only as a temporary.
    const QString& m_unit;
    QString& m_out;
};

}  // namespace

QString jsonGeneralNumber(double value) {
    // JSON has no number for infinity or NaN.
    if (!std::isfinite(value)) return QStringLiteral("null");
    // The sign is written on its own and the digits come from the magnitude, so -0.25 becomes "-"
    // followed by "0.25".
    if (value < 0) return QLatin1Char('-') + QString::number(-value, 'G', 15);
    return QString::number(value == 0 ? 0.0 : value, 'G', 15);  // -0 is written as 0
}

// If the reader throws, the assignment never runs, so the node keeps its previous value.
void JNode::setJson(QByteArrayView utf8) { m_value = JsonConverter::readJsonText(utf8); }

// `level` is the starting depth for the indentation of nested lines; the first token itself gets
// no leading indent.
QString JNode::json(const QString& whitespace, int level) const {
    QString out;
    JNodeWriter(whitespace, out).write(m_value, level);
    return out;
}

}  // namespace bx
