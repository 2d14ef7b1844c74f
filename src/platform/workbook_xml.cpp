/*
 * Reads one XML part of an .xlsx workbook as a stream of pieces and refuses it with a StorageError
 * at the first fault. Each piece pulled from the Pieces source first passes XmlGate. XmlGate is a
 * byte-level state machine that keeps its state in members, so a tag, comment or reference split
 * across pieces is judged as a whole. It refuses DTDs, unknown entities, starts that are not UTF-8
 * and over-long pieces, and it drops runs of blanks past the bound. WorkbookXml then gives what
 * passed to QXmlStreamReader on demand and counts element depth for nextChild, appendText and
 * skip.
 */
#include "platform/workbook_xml.h"

#include "platform/format.h"
#include "platform/xlsx_import.h"

namespace bx {

// Every refusal of a workbook ends here: the message names the file, and `why` goes with it.
void refuseWorkbook(const QString& path, const QString& why) {
    throw StorageError(QStringLiteral("File %1 tidak dapat dibaca sebagai file excel (.xlsx).").arg(path), why);
}

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// A byte an entity's name may hold (letters of other scripts included).
bool isNameByte(char c) {
    // Bytes from 0x80 up count as name bytes, so the UTF-8 bytes of a non-ASCII name are read as
    // part of that name.
    const uchar u = uchar(c);
    return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || u == '#' || u == '_' ||
           u == '-' || u == '.' || u == ':' || u >= 0x80;
}

// The longest entity name looked at: every one the gate lets through is
// shorter ("quot", "#x10FFFF" with a few leading zeros).
constexpr qsizetype kLongestReference = 32;

constexpr quint32 tail3(char a, char b, char c) {
    return quint32(uchar(a)) << 16 | quint32(uchar(b)) << 8 | quint32(uchar(c));
}

}  // namespace

// Judges one byte inside an '&' reference, with the name so far in m_word. For "&nbsp;", "nbsp" is
// not a predefined name, so m_word becomes "&nbsp;" for why() and the result is Fault::Entity.
XmlGate::Fault XmlGate::reference(char c) {
    if (c == ';') {
        m_inReference = false;
        if (m_word.startsWith('#')) return Fault::None;  // a character reference: the reader checks it
        static const char* const kPredefined[] = {"amp", "lt", "gt", "quot", "apos"};
        for (const char* name : kPredefined)
            if (m_word == name) return Fault::None;
        m_word = '&' + m_word + ';';
        return Fault::Entity;
    }
    // A byte that cannot be part of a name, such as a blank, '<' or a quote, ends the reference
    // without a fault.
    if (!isNameByte(c)) {
        m_inReference = false;  // no reference: the XML reader refuses the '&'
        return Fault::None;
    }
    m_word += c;
    // The name is refused without waiting for ';', so m_word grows to at most 33 bytes. why()
    // shows its first 32 bytes followed by "...".
    if (m_word.size() > kLongestReference) {
        m_word = '&' + m_word.left(kLongestReference) + "...";
        return Fault::Entity;
    }
    return Fault::None;
}

// Copies `in` to `out`, except for blanks dropped past the bound, and returns the first fault it
// finds without reading the rest of the piece.
XmlGate::Fault XmlGate::pass(QByteArrayView in, QByteArray& out) {
    out.clear();
    out.reserve(in.size());
    const char* const data = in.data();
    const qsizetype n = in.size();
    qsizetype kept = 0;  // the bytes from here on pass as they are
    if (m_state == State::First && n > 0) {
        // UTF-16 and UTF-32 begin with a byte-order mark or a zero byte
        // beside the first '<'.
        const uchar a = uchar(data[0]);
        // A piece of a single byte has no second byte, so b is set to 1, which is never zero, and
        // only the first byte decides.
        const uchar b = n > 1 ? uchar(data[1]) : 1;
        if ((a == 0xFF && b == 0xFE) || (a == 0xFE && b == 0xFF) || a == 0 || b == 0) return Fault::NotUtf8;
        // Only the first nonempty piece is checked this way; later pieces go on in whatever state
        // the previous piece left.
        m_state = State::Text;
    }
    for (qsizetype i = 0; i < n; ++i) {
        const char c = data[i];
        switch (m_state) {
            case State::First:
            case State::Text:
                if (c == '<') {
                    m_state = State::Open;
                    m_length = 1;
                    m_inReference = false;
                    break;
                }
                // m_length counts the bytes since the last '>'. A text longer than kMaxXmlPiece is
                // refused unless it was all blanks up to the bound and this byte is a blank too.
                if (++m_length > kMaxXmlPiece) {
                    if (!m_blank || !isBlank(c)) return Fault::LongText;
                    // Blanks beyond the bound are left out.
                    out.append(data + kept, i - kept);
                    kept = i + 1;
                    break;
                }
                if (m_inReference) {
                    if (const Fault f = reference(c); f != Fault::None) return f;
                } else if (c == '&') {
                    m_inReference = true;
                    m_word.clear();
                }
                if (!isBlank(c)) m_blank = false;
                break;
            case State::Open:
                ++m_length;
                if (c == '!') {
                    m_state = State::Bang;
                    m_word.clear();
                } else if (c == '?') {
                    m_state = State::Instruction;
                    m_tail = 0;
                } else if (c == '>') {
                    m_state = State::Text;  // "<>": the XML reader refuses it
                    m_length = 0;
                    m_blank = true;
                } else {
                    m_state = State::Tag;
                }
                break;
            // Collects the bytes after "<!" while they still begin "--" or "[CDATA[". For
            // "<!DOCTYPE", the word "D" fits neither, so the fault comes at that first letter.
            case State::Bang: {
                ++m_length;
                m_word += c;
                static const QByteArray kComment("--"), kCData("[CDATA[");
                if (m_word == kComment) {
                    // m_tail starts empty, so the "--" that opened the comment cannot also close
                    // it, and "<!-->" stays open.
                    m_state = State::Comment;
                    m_tail = 0;
                } else if (m_word == kCData) {
                    m_state = State::CData;
                    m_tail = 0;
                } else if (!kComment.startsWith(m_word) && !kCData.startsWith(m_word)) {
                    return Fault::Declaration;  // <!DOCTYPE, <!ENTITY and the like
                }
                break;
            }
            case State::Tag:
                if (++m_length > kMaxXmlPiece) return Fault::LongTag;
                if (c == '"' || c == '\'') {
                    m_state = State::Quoted;
                    m_quote = c;
                } else if (c == '>') {
                    m_state = State::Text;
                    m_length = 0;
                    m_blank = true;
                }
                break;
            case State::Quoted:
                if (++m_length > kMaxXmlPiece) return Fault::LongTag;
                if (m_inReference) {
                    if (const Fault f = reference(c); f != Fault::None) return f;
                } else if (c == '&') {
                    m_inReference = true;
                    m_word.clear();
                }
                // Tested after the reference, so the closing quote first ends any open reference
                // and then ends the value.
                if (c == m_quote) {
                    m_state = State::Tag;
                    m_inReference = false;
                }
                break;
            case State::Comment:
            case State::Instruction:
            case State::CData: {
                // A long CDATA section counts as a long text, while a long comment or instruction
                // counts as a long tag.
                if (++m_length > kMaxXmlPiece) return m_state == State::CData ? Fault::LongText : Fault::LongTag;
                // m_tail holds the last three bytes with the newest lowest. "?>" is only two
                // bytes, so the instruction test masks off the oldest byte.
                m_tail = (m_tail << 8 | uchar(c)) & 0xFFFFFF;
                const bool end = m_state == State::Comment       ? m_tail == tail3('-', '-', '>')
                                 : m_state == State::Instruction ? (m_tail & 0xFFFF) == tail3(0, '?', '>')
                                                                 : m_tail == tail3(']', ']', '>');
                if (end) {
                    m_state = State::Text;
                    m_length = 0;
                    m_blank = true;
                }
                break;
            }
        }
    }
    out.append(data + kept, n - kept);
    return Fault::None;
}

QString XmlGate::why(Fault fault) const {
    switch (fault) {
        case Fault::None: break;
        case Fault::LongText: return QStringLiteral("teks lebih dari %1 karakter").arg(formatWhole(kMaxCellText));
        case Fault::LongTag: return QStringLiteral("tag lebih dari %1 MB").arg(kMaxXmlPiece / (1024 * 1024));
        case Fault::Declaration: return QStringLiteral("memuat deklarasi DTD atau entitas, yang tidak dibaca program");
        case Fault::Entity:
            return QStringLiteral("memuat entitas %1, yang tidak dibaca program").arg(QString::fromUtf8(m_word));
        case Fault::NotUtf8: return QStringLiteral("bukan teks UTF-8");
    }
    return {};
}

WorkbookXml::WorkbookXml(QString path, QString where, Pieces pieces)
    : m_path(std::move(path)), m_where(std::move(where)), m_pieces(std::move(pieces)) {
    // The gate refuses every entity beyond the predefined ones before the
    // reader sees it; the reader expands none either.
    m_reader.setEntityExpansionLimit(0);
}

// Pulls pieces until one leaves bytes after the gate, hands them to the reader and returns true.
// An empty piece marks the end of the source, and from then on it returns false.
bool WorkbookXml::feed() {
    while (!m_ended) {
        const QByteArray piece = m_pieces();
        if (piece.isEmpty()) {
            m_ended = true;
            break;
        }
        if (const XmlGate::Fault fault = m_gate.pass(piece, m_passed); fault != XmlGate::Fault::None)
            refuse(m_gate.why(fault));
        if (m_passed.isEmpty()) continue;  // blanks left out
        m_reader.addData(m_passed);
        return true;
    }
    return false;
}

QXmlStreamReader::TokenType WorkbookXml::next() {
    for (;;) {
        const QXmlStreamReader::TokenType t = m_reader.readNext();
        switch (t) {
            case QXmlStreamReader::Invalid:
                // The reader reports running out of data as this error. Any other error, or
                // running out after the source has ended, is returned to the caller.
                if (m_reader.error() == QXmlStreamReader::PrematureEndOfDocumentError && feed()) continue;
                return t;
            case QXmlStreamReader::StartElement:
                if (++m_depth > kMaxXmlDepth)
                    refuse(QStringLiteral("elemen bersarang lebih dari %1 tingkat").arg(kMaxXmlDepth));
                return t;
            case QXmlStreamReader::EndElement: --m_depth; return t;
            // The gate has already refused these. refuse always throws, so these cases never
            // return.
            case QXmlStreamReader::DTD: refuse(m_gate.why(XmlGate::Fault::Declaration));
            case QXmlStreamReader::EntityReference:
                refuse(QStringLiteral("memuat entitas &%1;, yang tidak dibaca program").arg(m_reader.name()));
            default: return t;
        }
    }
}

// Returns true at the start tag of the next element directly inside the element at parentDepth.
// Returns false when that parent's end tag brings m_depth below parentDepth, or when over(t)
// holds.
bool WorkbookXml::nextChild(int parentDepth) {
    for (;;) {
        const QXmlStreamReader::TokenType t = next();
        if (over(t)) return false;
        if (t == QXmlStreamReader::StartElement) {
            if (m_depth == parentDepth + 1) return true;
            skip();  // deeper: only when the caller left a child unread
        } else if (t == QXmlStreamReader::EndElement && m_depth < parentDepth) {
            return false;
        }
    }
}

// Gathers the character data up to the end of the element just started, including the text of
// nested elements. The total is checked against `limit` before each append.
void WorkbookXml::appendText(QString& text, qsizetype limit) {
    const int depth = m_depth;
    for (;;) {
        const QXmlStreamReader::TokenType t = next();
        if (over(t)) return;
        if (t == QXmlStreamReader::Characters) {
            const QStringView piece = m_reader.text();
            if (text.size() + piece.size() > limit) refuse(m_gate.why(XmlGate::Fault::LongText));
            text += piece;
        } else if (t == QXmlStreamReader::EndElement && m_depth < depth) {
            return;
        }
    }
}

// Reads on to the end tag of the element just started; that end tag drops m_depth below its value
// at entry.
void WorkbookXml::skip() {
    const int depth = m_depth;
    for (;;) {
        const QXmlStreamReader::TokenType t = next();
        if (over(t) || (t == QXmlStreamReader::EndElement && m_depth < depth)) return;
    }
}

// Names m_place when it is set, and otherwise m_where.
void WorkbookXml::refuse(const QString& why) const {
    refuseWorkbook(m_path, QStringLiteral("%1 rusak: %2").arg(m_place.isEmpty() ? m_where : m_place, why));
}

void WorkbookXml::refuseIfBroken() const {
    if (!m_reader.hasError()) return;
    refuseWorkbook(m_path, QStringLiteral("%1 rusak: %2").arg(m_where, m_reader.errorString()));
}

}  // namespace bx
