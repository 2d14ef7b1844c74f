// The JSON reader and JNode: what is read, what is refused and how the refusal
// reads, what JNode writes, and that what it writes reads back to the same tree.
#include "imports/jnode.h"
#include "imports/json_converter.h"
#include "json_print.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include <gtest/gtest.h>

using namespace bx;

namespace {

// The view carries the string's full length, so embedded NUL bytes reach the reader instead of
// ending the text.
JsonValue readText(const std::string& text) {
    return JsonConverter::readJsonText(QByteArrayView(text.data(), qsizetype(text.size())));
}

// Builds a number with both its value and its text; the expected trees carry the text too, as in
// "-0" and "1E+2".
JsonValue num(double value, const char* text) { return JsonValue::number(value, QString::fromLatin1(text)); }

JsonValue arrayOf(std::initializer_list<JsonValue> items) {
    JsonValue a = JsonValue::array();
    for (const JsonValue& v : items) a.append(v);
    return a;
}

// nested(3) gives "[[[]]]": depth arrays, each the only item of the one around it.
std::string nested(int depth) { return std::string(size_t(depth), '[') + std::string(size_t(depth), ']'); }

// Every text here is read; the round-trip test below writes and re-reads each.
struct Accepted {
    const char* name;
    std::string text;
    JsonValue tree;
};

// The two objects are built first because inserting members needs statements; "repeated" puts a =
// 3 before b = 2, matching how the reader handles the repeated key.
std::vector<Accepted> acceptedTexts() {
    JsonValue dataObject = JsonValue::object();
    dataObject.insert(QStringLiteral("data"), JsonValue::array());
    JsonValue repeated = JsonValue::object();
    repeated.insert(QStringLiteral("a"), num(3, "3"));
    repeated.insert(QStringLiteral("b"), num(2, "2"));
    return {
        {"empty object", "{}", JsonValue::object()},
        {"empty array", "[]", JsonValue::array()},
        {"zero", "0", num(0, "0")},
        {"minus zero keeps its sign in the text", "-0", num(-0.0, "-0")},
        {"string root", "\"x\"", JsonValue::string(QStringLiteral("x"))},
        {"true root", "true", JsonValue::boolean(true)},
        {"null with blanks around", " null ", JsonValue()},
        {"exponents", "[1e-7, 1E+2, -0.5e0]", arrayOf({num(1e-7, "1e-7"), num(100, "1E+2"), num(-0.5, "-0.5e0")})},
        // "a" read again takes the new value in its first place, before "b".
        {"repeated key", "{\"a\":1,\"b\":2,\"a\":3}", repeated},
        // U+00E9, then the pair D83D DE00 = U+1F600.
        {"escaped characters and a surrogate pair", "\"\\u00e9\\ud83d\\ude00\"",
         JsonValue::string(QString::fromUcs4(U"\u00e9\U0001F600"))},
        {"escaped slash", "\"a\\/b\"", JsonValue::string(QStringLiteral("a/b"))},
        {"every escape", "\"\\\"\\\\\\b\\f\\n\\r\\t\\u0000\"",
         JsonValue::string(QString::fromUtf16(u"\"\\\b\f\n\r\t\0", 8))},
        {"empty data array", "{\"data\":[]}", dataObject},
        // 2^53 = 9007199254740992, so 16 digits below it are exact in a double too.
        {"16-digit identifier", "1234567890123456", num(1234567890123456.0, "1234567890123456")},
        {"30-digit number", "123456789012345678901234567890",
         num(123456789012345678901234567890.0, "123456789012345678901234567890")},
        {"15 digits", "[123456789012345]", arrayOf({num(123456789012345.0, "123456789012345")})},
        {"beyond a double", "[1e400, -1e400]",
         arrayOf({num(std::numeric_limits<double>::infinity(), "1e400"),
                  num(-std::numeric_limits<double>::infinity(), "-1e400")})},
        {"byte-order mark", "\xEF\xBB\xBF{}", JsonValue::object()},
        {"UTF-8 text", "[\"Rp \xE2\x82\xAC\"]", arrayOf({JsonValue::string(QString::fromUcs4(U"Rp \u20AC"))})},
        {"all four blanks", " \t\r\n[ 1 ,\t2\r\n]\n", arrayOf({num(1, "1"), num(2, "2")})},
    };
}

// A case that throws becomes a named failure and the loop goes on, so one refusal does not hide
// the others.
TEST(JsonReader, ReadsEveryJsonTextToItsTree) {
    for (const Accepted& c : acceptedTexts()) {
        try {
            EXPECT_EQ(readText(c.text), c.tree) << c.name;
        } catch (const JsonError& e) {
            ADD_FAILURE() << c.name << ": " << e.what();
        }
    }
}

// Items count from 1, so item(1) is the first; find matches keys with case and gives nullptr for
// "id" when only "Id" and "A" exist.
TEST(JsonReader, KeepsMembersInReadingOrderAndItemsFromOne) {
    const JsonValue root = readText(R"({"status":200,"data":[{"Id":"7","b":true},{"Id":"8","b":null}],"A":1,"a":2})");
    EXPECT_EQ(root.keys(), (QStringList{"status", "data", "A", "a"}));  // keys differ by case
    const JsonValue& data = *root.find(QStringLiteral("data"));
    ASSERT_EQ(data.size(), 2);
    EXPECT_EQ(data.item(1).find(QStringLiteral("Id"))->text(), QStringLiteral("7"));
    EXPECT_EQ(data.item(2).find(QStringLiteral("Id"))->text(), QStringLiteral("8"));
    EXPECT_TRUE(data.item(2).find(QStringLiteral("b"))->isNull());
    EXPECT_EQ(root.find(QStringLiteral("id")), nullptr);
    EXPECT_EQ(root.find(QStringLiteral("A"))->toDouble(), 1);
}

// keyAt and valueAt count from 0, so index 5 is k5's first place; with 40 members the repeat still
// replaces in place and the count stays 40.
TEST(JsonReader, ObjectsOfManyMembersStillReplaceRepeatedKeys) {
    // 40 members k0..k39, then k5 and k39 again: still 40 members, k5 = 100 at place 6.
    std::string text = "{";
    for (int i = 0; i < 40; ++i) text += "\"k" + std::to_string(i) + "\":" + std::to_string(i) + ",";
    text += "\"k5\":100,\"k39\":139}";
    const JsonValue root = readText(text);
    ASSERT_EQ(root.size(), 40);
    EXPECT_EQ(root.keyAt(5), QStringLiteral("k5"));
    EXPECT_EQ(root.valueAt(5).text(), QStringLiteral("100"));
    EXPECT_EQ(root.find(QStringLiteral("k39"))->toDouble(), 139);
    EXPECT_EQ(root.find(QStringLiteral("k20"))->toDouble(), 20);
}

TEST(JsonReader, ReadsAThousandLevelsAndRefusesDeeper) {
    const JsonValue root = readText(nested(1000));
    int depth = 0;
    // Follows the first item of each array down, counting levels; the innermost empty array ends
    // the loop with the break, before the step to nullptr.
    for (const JsonValue* v = &root; v->isArray(); v = v->size() ? &v->item(1) : nullptr) {
        ++depth;
        if (v->size() == 0) break;
    }
    EXPECT_EQ(depth, 1000);
    try {
        readText(nested(1001));
        ADD_FAILURE() << "1001 levels read";
    } catch (const JsonError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Nesting too deep"));
        // The reader stops at the bracket that opens level 1001, not at the end of the text.
        EXPECT_EQ(e.position(), 1001);  // the 1001st bracket
    }
}

const QString kValueMessage = QStringLiteral("Expecting 'STRING', 'NUMBER', null, true, false, '{', or '['");
const QString kKeyMessage = QStringLiteral("Expecting '\"' or '''");

// Each text is refused with exactly this message and caret place; at the end of the text the place
// is the length plus one, so "" gives 1 and "   " gives 4.
TEST(JsonReader, RefusesEveryOtherTextWithMessageAndPlace) {
    const struct {
        std::string text;
        QString message;
        qsizetype position;  // of the character the caret stands under, from 1
    } cases[] = {
        {"", QStringLiteral("Unexpected end of text"), 1},
        {"   ", QStringLiteral("Unexpected end of text"), 4},
        {"[1,]", kValueMessage, 4},
        {"{\"a\":1,}", kKeyMessage, 8},
        {"{a:1}", kKeyMessage, 2},
        {"[01]", QStringLiteral("Invalid number"), 3},
        {"[-01]", QStringLiteral("Invalid number"), 4},
        {"[0.5.3]", QStringLiteral("Invalid number"), 5},
        {"[1.]", QStringLiteral("Invalid number"), 4},
        {"[1e]", QStringLiteral("Invalid number"), 4},
        {"[-]", QStringLiteral("Invalid number"), 3},
        {"[.5]", kValueMessage, 2},
        {"[+1]", kValueMessage, 2},
        {"['x']", kValueMessage, 2},
        {"[True]", kValueMessage, 2},
        {"[NaN]", kValueMessage, 2},
        {"/*c*/[]", kValueMessage, 1},
        {"x", kValueMessage, 1},
        {"{\"a\" 1}", QStringLiteral("Expecting ':'"), 6},
        {"{\"a\":1 \"b\":2}", QStringLiteral("Expecting ',' or '}'"), 8},
        {"[1 2]", QStringLiteral("Expecting ',' or ']'"), 4},
        {"[1 23]", QStringLiteral("Expecting ',' or ']'"), 4},
        {"[\"a\" \"bc\"]", QStringLiteral("Expecting ',' or ']'"), 6},
        {"[\"a\tb\"]", QStringLiteral("Control character in string"), 4},
        {"[\"a\nb\"]", QStringLiteral("Control character in string"), 4},
        {"\"\\x\"", QStringLiteral("Invalid escape"), 3},
        {"\"\\u12\"", QStringLiteral("Invalid \\u escape"), 6},
        {"\"\\ud800\"", QStringLiteral("Invalid \\u escape"), 8},  // unpaired surrogate
        {"[] x", QStringLiteral("Expecting end of text"), 4},
        {"{} {}", QStringLiteral("Expecting end of text"), 4},
        {"\"abc", QStringLiteral("Unexpected end of text"), 5},
        {"[1,2", QStringLiteral("Unexpected end of text"), 5},
        {"{\"a\":1", QStringLiteral("Unexpected end of text"), 7},
        {"tru", QStringLiteral("Unexpected end of text"), 4},
        {"\xFF", QStringLiteral("Invalid UTF-8"), 1},
        {"[1 \xFF]", QStringLiteral("Invalid UTF-8"), 4},
        {"\"a\xC3(\"", QStringLiteral("Invalid UTF-8"), 3},        // a lead byte without its follower
        {"\"\xED\xA0\x80\"", QStringLiteral("Invalid UTF-8"), 2},  // an encoded surrogate
        {"\xEF\xBB\xBF\xEF\xBB\xBF{}", kValueMessage, 1},          // a second mark is a character
        {"[1e5000]", QStringLiteral("Number too large"), 2},
        // A NUL byte anywhere: behind a value, between two, inside a
        // container, inside a string, in place of a value.
        {std::string("123\0xyz", 7), QStringLiteral("Expecting end of text"), 4},
        {std::string("{\"a\":1}\0\0{\"b\"", 13), QStringLiteral("Expecting end of text"), 8},
        {std::string("[] \0", 4), QStringLiteral("Expecting end of text"), 4},
        {std::string("\"x\"\0", 4), QStringLiteral("Expecting end of text"), 4},
        {std::string("true\0", 5), QStringLiteral("Expecting end of text"), 5},
        {std::string("[1\0]", 4), QStringLiteral("Expecting ',' or ']'"), 3},
        {std::string("{\"a\":\0}", 7), kValueMessage, 6},
        {std::string("[\"a\0b\"]", 7), QStringLiteral("Control character in string"), 4},
        {std::string("\0{}", 3), kValueMessage, 1},
        {std::string(100000, '['), QStringLiteral("Nesting too deep"), 1001},
    };
    // substr keeps the 100,000-bracket case to 40 characters in failure output.
    for (const auto& c : cases) {
        try {
            readText(c.text);
            ADD_FAILURE() << "read: " << c.text.substr(0, 40);
        } catch (const JsonError& e) {
            EXPECT_EQ(e.message(), c.message) << c.text.substr(0, 40);
            EXPECT_EQ(e.position(), c.position) << c.text.substr(0, 40);
            // The description's last line is the bare message after a CRLF.
            EXPECT_TRUE(e.text().endsWith(QStringLiteral("\r\n") + c.message)) << c.text.substr(0, 40);
        }
    }
}

// Gives the refusal's description, or an empty string when the text was read, which then fails the
// comparison.
QString description(const std::string& text) {
    try {
        readText(text);
    } catch (const JsonError& e) {
        return e.text();
    }
    return {};
}

TEST(JsonReader, ShowsTenCharactersEitherSideWithTheCaretUnderThePlace) {
    const QString head = QStringLiteral("Error parsing JSON:\r\n");
    // The second string starts at character 17; 10 before it are characters 7..16
    // (8 a's, the quotation mark, the space), 10 after it 18..27.
    EXPECT_EQ(description(R"(["aaaaaaaaaaaa" "bbbbbbbbbbbb"])"),
              head + QStringLiteral("aaaaaaaa\" \"bbbbbbbbbb\r\n          ^\r\nExpecting ',' or ']'"));
    // A multi-byte character counts once; a tab shows as a space.
    EXPECT_EQ(description("[\"\xC3\xA9\tx\"]"),
              head + QString::fromUtf8("[\"\xC3\xA9 x\"]\r\n   ^\r\nControl character in string"));
    // A root that is no value: the caret under its first character.
    EXPECT_EQ(description("Rp 5"), head + QStringLiteral("Rp 5\r\n^\r\n") + kValueMessage);
    // At the end of the text the caret stands behind the last character.
    EXPECT_EQ(description("[1,"), head + QStringLiteral("[1,\r\n   ^\r\nUnexpected end of text"));
    // An invalid byte shows in the excerpt as U+FFFD, with the caret under it at column 0.
    EXPECT_EQ(description("\xFF"), head + QString(QChar(0xFFFD)) + QStringLiteral("\r\n^\r\nInvalid UTF-8"));
}

TEST(JNode, WritesTheSevenLineExampleWithFourSpaces) {
    JNode node;
    node.setJson(R"({"a":1,"b":[1,2]})");
    EXPECT_TRUE(node.isObject());
    EXPECT_FALSE(node.isArray());
    EXPECT_EQ(node.keys(), (QStringList{"a", "b"}));
    // json(unit, level): with a unit, every member goes on its own CRLF line, one unit further in
    // per level, with a space after each colon.
    EXPECT_EQ(node.json(QStringLiteral("    "), 0), QStringLiteral("{\r\n"
                                                                   "    \"a\": 1,\r\n"
                                                                   "    \"b\": [\r\n"
                                                                   "        1,\r\n"
                                                                   "        2\r\n"
                                                                   "    ]\r\n"
                                                                   "}"));
    // Without whitespace: one line, no space after the colons.
    EXPECT_EQ(node.json(QString(), 0), QStringLiteral("{\"a\":1,\"b\":[1,2]}"));
    // One level down: every line one unit further in, the closer at that level.
    EXPECT_EQ(node.json(QStringLiteral("\t"), 1),
              QStringLiteral("{\r\n\t\t\"a\": 1,\r\n\t\t\"b\": [\r\n\t\t\t1,\r\n\t\t\t2\r\n\t\t]\r\n\t}"));
}

TEST(JNode, WritesEmptyContainersScalarsAndMadeValues) {
    JNode node;
    // A fresh node holds null.
    EXPECT_EQ(node.json(QStringLiteral("  ")), QStringLiteral("null"));  // a new node is empty
    node.makeObject();
    EXPECT_TRUE(node.isObject());
    // An empty object written with a unit still puts its closer on a new line; written without
    // one, an empty container stays "[]".
    EXPECT_EQ(node.json(QStringLiteral("  ")), QStringLiteral("{\r\n  }"));
    node.makeArray();
    EXPECT_TRUE(node.isArray());
    EXPECT_EQ(node.json(QString()), QStringLiteral("[]"));
    node.setJson(" 12.50 ");
    EXPECT_FALSE(node.isArray());
    // A number that was read keeps its text, so the trailing zero written back shows it was not
    // re-formatted from the double.
    EXPECT_EQ(node.json(QStringLiteral("  ")), QStringLiteral("12.50"));  // as read, not 12.5

    // Made in code: at most 15 significant digits, "0." before a fraction, E+20 style.
    const struct {
        double value;
        const char* text;
    } numbers[] = {
        {0.5, "0.5"},
        {-0.25, "-0.25"},
        {-0.0, "0"},
        {0.1 + 0.2, "0.3"},  // 0.30000000000000004 to 15 digits
        {1e20, "1E+20"},
        {1e-5, "1E-05"},
        {123456789012345.0, "123456789012345"},
        {1234567890123456.0, "1.23456789012346E+15"},
        {std::numeric_limits<double>::infinity(), "null"},
    };
    // makeArray replaces the number read above with an empty array, so the written text holds only
    // the appended numbers.
    node.makeArray();
    QString expected = QStringLiteral("[");
    for (const auto& n : numbers) {
        // The one-argument number has no text, so the writer formats the value by the rules above;
        // -0.0 comes out as "0" and infinity as "null".
        node.value().append(JsonValue::number(n.value));
        expected += QString::fromLatin1(n.text) + QLatin1Char(',');
    }
    // The trailing comma after the last number becomes the closing bracket.
    expected.back() = QLatin1Char(']');
    EXPECT_EQ(node.json(QString()), expected);
}

TEST(JNode, EscapesQuotesBackslashesAndControlCharacters) {
    JNode node;
    node.makeArray();
    // Tab, U+0085, quote, backslash, slash, the control escapes, U+0001, U+001F, U+007F, U+009F,
    // then U+00A0, U+00E9 and an emoji: the first group is escaped and the last three pass
    // through.
    node.value().append(
        JsonValue::string(QString::fromUtf16(u"\t\u0085|\"\\/\n\r\b\f\u0001\u001F\u007F\u009F\u00A0\u00E9\U0001F600")));
    node.value().append(JsonValue::boolean(false));
    EXPECT_EQ(node.json(QString()), QString::fromUtf16(u"[\"\\t\\u0085|\\\"\\\\/\\n\\r\\b\\f\\u0001\\u001F\\u007F"
                                                       u"\\u009F\u00A0\u00E9\U0001F600\",false]"));
}

// Each accepted text is read, written compact and with four spaces, then read again into a fresh
// node, which must equal the expected tree.
TEST(JNode, WhatItWritesReadsBackToTheSameTree) {
    for (const Accepted& c : acceptedTexts()) {
        JNode node;
        node.setJson(QByteArrayView(c.text.data(), qsizetype(c.text.size())));
        for (const QString& unit : {QString(), QStringLiteral("    ")}) {
            JNode again;
            again.setJson(node.json(unit).toUtf8());
            EXPECT_EQ(again.value(), c.tree) << c.name;
        }
    }
    JNode deep;
    deep.setJson(QByteArray::fromStdString(nested(1000)));
    JNode again;
    // Written with a one-space unit, the 1000-level tree must still read back inside the reader's
    // depth limit.
    again.setJson(deep.json(QStringLiteral(" ")).toUtf8());
    EXPECT_EQ(again.value(), deep.value());
}

// setJson throws JsonError on a refused text and leaves the node holding the tree it had before.
TEST(JNode, ARefusedTextKeepsTheNodeAndSaysWhere) {
    JNode node;
    node.setJson("[1]");
    try {
        node.setJson("[1] x");
        ADD_FAILURE() << "read";
    } catch (const JsonError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Expecting end of text"));
    }
    EXPECT_EQ(node.json(QString()), QStringLiteral("[1]"));
}

}  // namespace
