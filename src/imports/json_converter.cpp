#include "imports/json_converter.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <limits>
#include <map>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace bx {

namespace {

// The library reads floating-point numbers in long double, so that a number
// beyond a double (1e400) is still read rather than refused as an overflow.
using WideJson =
    nlohmann::basic_json<std::map, std::vector, std::string, bool, std::int64_t, std::uint64_t, long double>;

const QString kValueMessage = QStringLiteral("Expecting 'STRING', 'NUMBER', null, true, false, '{', or '['");
const QString kKeyMessage = QStringLiteral("Expecting '\"' or '''");

bool isNumberByte(char c) { return (c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.' || c == 'e' || c == 'E'; }

bool isSeparatorByte(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == ',' || c == ':'; }

// Length of the UTF-8 character starting at p, or 0 when the bytes there are
// not valid UTF-8 (overlong forms, surrogates and values above U+10FFFF included).
int utf8Length(const unsigned char* p, const unsigned char* end) {
    const unsigned c = p[0];
    if (c < 0x80) return 1;
    int n = 0;
    unsigned lo = 0x80, hi = 0xBF;
    if (c >= 0xC2 && c <= 0xDF) {
        n = 2;
    } else if (c >= 0xE0 && c <= 0xEF) {
        n = 3;
        if (c == 0xE0) lo = 0xA0;
        if (c == 0xED) hi = 0x9F;
    } else if (c >= 0xF0 && c <= 0xF4) {
        n = 4;
        if (c == 0xF0) lo = 0x90;
        if (c == 0xF4) hi = 0x8F;
    } else {
        return 0;
    }
    if (end - p < n || p[1] < lo || p[1] > hi) return 0;
    for (int i = 2; i < n; ++i)
        if (p[i] < 0x80 || p[i] > 0xBF) return 0;
    return n;
}

}  // namespace

// Builds the tree from the library's events. Alongside the library it keeps its
// own cursor on the text, one token behind or level with the library, so that a
// number's exact text and the place of a too deep bracket are known.
class JsonTreeBuilder {
public:
    using number_integer_t = WideJson::number_integer_t;
    using number_unsigned_t = WideJson::number_unsigned_t;
    using number_float_t = WideJson::number_float_t;
    using string_t = WideJson::string_t;
    using binary_t = WideJson::binary_t;

    JsonTreeBuilder(const char* data, size_t size, size_t start)
        : m_data(data), m_size(size), m_cursor(start), m_textStart(start) {}

    bool null() {
        skipTo(4);
        return add(JsonValue());
    }
    bool boolean(bool value) {
        skipTo(value ? 4 : 5);
        return add(JsonValue::boolean(value));
    }
    bool number_integer(number_integer_t) { return addNumber(0); }
    bool number_unsigned(number_unsigned_t) { return addNumber(0); }
    bool number_float(number_float_t value, const string_t&) { return addNumber(value); }
    bool string(string_t& value) {
        skipString();
        return add(JsonValue::string(QString::fromUtf8(value.data(), qsizetype(value.size()))));
    }
    bool binary(binary_t&) { return false; }  // never produced by a JSON text
    bool start_object(std::size_t) { return open(JsonValue::object()); }
    bool start_array(std::size_t) { return open(JsonValue::array()); }
    bool end_object() { return close(); }
    bool end_array() { return close(); }
    bool key(string_t& value) {
        skipString();
        m_key = keyText(value);
        return true;
    }
    template <typename Exception>
    bool parse_error(std::size_t position, const std::string&, const Exception& error) {
        m_libraryPosition = position;
        m_libraryError = error.id;
        m_libraryText = error.what();
        return false;
    }

    JsonValue takeRoot() { return std::move(m_root); }
    // After the library accepted a value: anything but blanks behind it is
    // refused. The library takes a NUL byte outside a string for the end of
    // the text, so "123\0xyz" would otherwise be read as 123.
    void requireEndOfText() {
        size_t i = m_cursor;
        while (i < m_size && (m_data[i] == ' ' || m_data[i] == '\t' || m_data[i] == '\n' || m_data[i] == '\r')) ++i;
        if (i < m_size) {
            m_trailingAt = i;
            fail();
        }
    }
    [[noreturn]] void fail() const;

private:
    void skipSeparators() {
        while (m_cursor < m_size && isSeparatorByte(m_data[m_cursor])) ++m_cursor;
    }
    void skipTo(size_t length) {
        skipSeparators();
        m_lastNumberEnd = npos;
        m_cursor += length;
    }
    void skipString() {
        skipSeparators();
        m_lastNumberEnd = npos;
        size_t i = m_cursor + 1;  // behind the opening quotation mark
        while (i < m_size && m_data[i] != '"') i += m_data[i] == '\\' ? 2 : 1;
        m_cursor = i + 1;
    }
    // Keys repeat on every row of an answer: one shared text per distinct key
    // keeps a large answer's memory to its values.
    QString keyText(const std::string& key) {
        auto found = m_keys.find(key);
        if (found != m_keys.end()) return found->second;
        QString text = QString::fromUtf8(key.data(), qsizetype(key.size()));
        if (m_keys.size() < 4096) m_keys.emplace(key, text);
        return text;
    }
    bool addNumber(long double wide) {
        skipSeparators();
        const size_t start = m_cursor;
        m_cursor = numberEnd(start);
        m_lastNumberEnd = m_cursor;
        const char* first = m_data + start;
        const char* last = m_data + m_cursor;
        double value = 0;
        auto [end, error] = std::from_chars(first, last, value);
        if (error == std::errc::result_out_of_range) {  // beyond a double: infinite; below its least: as small
            const long double largest = std::numeric_limits<double>::max();
            value = wide > largest    ? std::numeric_limits<double>::infinity()
                    : wide < -largest ? -std::numeric_limits<double>::infinity()
                                      : static_cast<double>(wide);
        }
        (void)end;
        return add(JsonValue::number(value, QString::fromLatin1(first, last - first)));
    }
    // The end of the number at `i`, as the library reads it: -? (0 | [1-9][0-9]*) (. [0-9]+)? ([eE] [+-]? [0-9]+)?
    size_t numberEnd(size_t i) const {
        auto digit = [&](size_t at) { return at < m_size && m_data[at] >= '0' && m_data[at] <= '9'; };
        if (i < m_size && m_data[i] == '-') ++i;
        if (i < m_size && m_data[i] == '0') {
            ++i;
        } else {
            while (digit(i)) ++i;
        }
        if (i < m_size && m_data[i] == '.' && digit(i + 1)) {
            ++i;
            while (digit(i)) ++i;
        }
        if (i < m_size && (m_data[i] == 'e' || m_data[i] == 'E')) {
            ++i;
            if (i < m_size && (m_data[i] == '+' || m_data[i] == '-')) ++i;
            while (digit(i)) ++i;
        }
        return i;
    }
    bool add(JsonValue value) {
        if (m_stack.empty()) {
            m_root = std::move(value);
            m_rootDone = true;
            return true;
        }
        JsonValue& parent = *m_stack.back();
        if (parent.isArray()) {
            parent.appendSlot(std::move(value));
        } else {
            parent.insert(m_key, std::move(value));
        }
        return true;
    }
    bool open(JsonValue container) {
        skipSeparators();
        m_lastNumberEnd = npos;
        if (m_stack.size() >= size_t(kMaxJsonDepth)) {
            m_tooDeepAt = m_cursor;
            return false;
        }
        ++m_cursor;
        JsonValue* slot = nullptr;
        if (m_stack.empty()) {
            m_root = std::move(container);
            slot = &m_root;
        } else if (JsonValue& parent = *m_stack.back(); parent.isArray()) {
            slot = &parent.appendSlot(std::move(container));
        } else {
            slot = &parent.insert(m_key, std::move(container));
        }
        m_stack.push_back(slot);
        return true;
    }
    bool close() {
        skipSeparators();
        m_lastNumberEnd = npos;
        ++m_cursor;
        m_stack.pop_back();
        if (m_stack.empty()) m_rootDone = true;
        return true;
    }

    size_t caretOfToken(size_t end, std::string_view detail) const;

    static constexpr size_t npos = size_t(-1);
    const char* m_data;
    size_t m_size;
    size_t m_cursor;
    size_t m_textStart;
    size_t m_lastNumberEnd = npos;
    JsonValue m_root;
    bool m_rootDone = false;
    std::vector<JsonValue*> m_stack;
    QString m_key;
    std::map<std::string, QString, std::less<>> m_keys;

    size_t m_tooDeepAt = npos;
    size_t m_trailingAt = npos;
    size_t m_libraryPosition = 0;
    int m_libraryError = 0;
    std::string m_libraryText;
};

// Where a token the library found out of place begins; `end` is just behind it.
size_t JsonTreeBuilder::caretOfToken(size_t end, std::string_view detail) const {
    auto unexpected = [&](std::string_view what) { return detail.starts_with(what); };
    if (unexpected("unexpected true literal") || unexpected("unexpected null literal")) return end - 4;
    if (unexpected("unexpected false literal")) return end - 5;
    if (unexpected("unexpected number literal")) {
        // A number straight behind the one before it ("01") starts where that one ends.
        const size_t stop = m_lastNumberEnd != npos && m_lastNumberEnd < end ? m_lastNumberEnd : m_textStart;
        size_t i = end;
        while (i > stop && isNumberByte(m_data[i - 1])) --i;
        return i;
    }
    if (unexpected("unexpected string literal")) {
        // Back from the closing quotation mark to the opening one: the first
        // quotation mark behind an even run of backslashes.
        size_t i = end - 1;
        while (i > m_textStart) {
            --i;
            if (m_data[i] != '"') continue;
            size_t slashes = 0;
            while (i - slashes > m_textStart && m_data[i - slashes - 1] == '\\') ++slashes;
            if (slashes % 2 == 0) return i;
        }
        return i;
    }
    return end - 1;  // one character: a bracket, a brace, ':' or ','
}

void JsonTreeBuilder::fail() const {
    const auto* bytes = reinterpret_cast<const unsigned char*>(m_data);
    const auto* bytesEnd = bytes + m_size;
    QString message;
    size_t caret = 0;

    if (m_tooDeepAt != npos) {
        message = QStringLiteral("Nesting too deep");
        caret = m_tooDeepAt;
    } else if (m_trailingAt != npos) {
        message = QStringLiteral("Expecting end of text");
        caret = m_trailingAt;
    } else if (m_libraryPosition > m_size) {
        // The library read past the last byte: the text stops too early.
        message = QStringLiteral("Unexpected end of text");
        caret = m_size;
    } else {
        // The library's text: "... syntax error while parsing CONTEXT - DETAIL".
        const std::string_view text = m_libraryText;
        const size_t at = text.find("while parsing ");
        const size_t dash = at == std::string_view::npos ? at : text.find(" - ", at);
        const std::string_view context =
            dash == std::string_view::npos ? std::string_view() : text.substr(at + 14, dash - at - 14);
        const std::string_view detail = dash == std::string_view::npos ? std::string_view() : text.substr(dash + 3);
        const bool scanError = detail.starts_with("invalid");  // the token itself is malformed
        const size_t end = std::max(m_libraryPosition, m_textStart + 1);
        caret = scanError ? end - 1 : caretOfToken(end, detail);

        auto detailIs = [&](std::string_view start) { return detail.starts_with(start); };
        const bool tokenExpected = context == "value" || context == "object key";
        if (m_libraryError == 406) {  // a number beyond even a long double
            message = QStringLiteral("Number too large");
            caret = caretOfToken(end, "unexpected number literal");
        } else if (detailIs("invalid string: ill-formed UTF-8") || detailIs("invalid BOM") ||
                   (caret < m_size && !utf8Length(bytes + caret, bytesEnd))) {
            message = QStringLiteral("Invalid UTF-8");
            // The library stops on the byte that breaks a sequence: show its start.
            for (size_t back = 1; back <= 3 && caret >= m_textStart + back; ++back) {
                if (bytes[caret - back] < 0x80) break;
                if (bytes[caret - back] >= 0xC0) {
                    if (!utf8Length(bytes + caret - back, bytesEnd)) caret -= back;
                    break;
                }
            }
        } else if (m_lastNumberEnd == caret && caret < m_size && isNumberByte(m_data[caret])) {
            message = QStringLiteral("Invalid number");  // "01", "0.5.3": a number that goes on
        } else if (tokenExpected && detailIs("invalid string: control character")) {
            message = QStringLiteral("Control character in string");
        } else if (tokenExpected && detailIs("invalid string: forbidden character after backslash")) {
            message = QStringLiteral("Invalid escape");
        } else if (tokenExpected && (detailIs("invalid string: '\\u'") || detailIs("invalid string: surrogate"))) {
            message = QStringLiteral("Invalid \\u escape");
        } else if (tokenExpected && detailIs("invalid number")) {
            message = QStringLiteral("Invalid number");
        } else if (context == "object key") {
            message = kKeyMessage;
        } else if (context == "object separator") {
            message = QStringLiteral("Expecting ':'");
        } else if (context == "array") {
            message = QStringLiteral("Expecting ',' or ']'");
        } else if (context == "object") {
            message = QStringLiteral("Expecting ',' or '}'");
        } else if (m_rootDone) {
            message = QStringLiteral("Expecting end of text");
        } else {
            message = kValueMessage;
        }
    }
    caret = std::clamp(caret, m_textStart, m_size);

    // Characters counted from the start of the text (behind a byte-order mark);
    // a byte that is not UTF-8 counts as one character. The excerpt shows ten
    // characters either side, control characters as spaces.
    auto show = [&](size_t i, int length) {
        if (length == 0) return QString(QChar(0xFFFD));
        QString c = QString::fromUtf8(m_data + i, length);
        const char32_t code = c.toUcs4().value(0);
        if (code < 0x20 || (code >= 0x7F && code <= 0x9F)) return QStringLiteral(" ");
        return c;
    };
    qsizetype position = 1;
    size_t before[10];
    int kept = 0;
    size_t i = m_textStart;
    while (i < caret) {
        const int length = utf8Length(bytes + i, bytesEnd);
        const size_t next = i + size_t(std::max(length, 1));
        if (next > caret) {  // the caret falls inside a character: take its start
            caret = i;
            break;
        }
        before[position % 10] = i;
        ++position;
        kept = std::min(kept + 1, 10);
        i = next;
    }
    QString excerpt;
    size_t from = kept == 0 ? caret : before[(position - kept) % 10];
    for (size_t j = from; j < caret;) {
        const int length = utf8Length(bytes + j, bytesEnd);
        excerpt += show(j, length);
        j += size_t(std::max(length, 1));
    }
    size_t j = caret;
    for (int n = 0; n <= 10 && j < m_size; ++n) {
        const int length = utf8Length(bytes + j, bytesEnd);
        excerpt += show(j, length);
        j += size_t(std::max(length, 1));
    }
    const QString description = QStringLiteral("Error parsing JSON:\r\n") + excerpt + QStringLiteral("\r\n") +
                                QString(kept, QLatin1Char(' ')) + QStringLiteral("^\r\n") + message;
    throw JsonError(description, message, position);
}

namespace JsonConverter {

JsonValue readJsonText(QByteArrayView utf8) {
    const char* data = utf8.data();
    const size_t size = size_t(utf8.size());
    const size_t start = size >= 3 && std::string_view(data, 3) == "\xEF\xBB\xBF" ? 3 : 0;
    JsonTreeBuilder builder(data, size, start);
    const bool read = WideJson::sax_parse(data, data + size, &builder, nlohmann::json::input_format_t::json,
                                          /*strict=*/true, /*ignore_comments=*/false);
    if (!read) builder.fail();
    builder.requireEndOfText();
    return builder.takeRoot();
}

}  // namespace JsonConverter
}  // namespace bx
