// Random trees, random damage to their texts and random bytes: every text is
// either read (and then writes and reads back to the same tree) or refused with
// one of the reader's messages under a well-formed description; never a crash.
// Fixed seeds: a failure shows again on every run.
#include "imports/jnode.h"
#include "imports/json_converter.h"
#include "json_print.h"

#include <cstdint>
#include <limits>
#include <random>
#include <string>

#include <gtest/gtest.h>

using namespace bx;

namespace {

// std::mt19937's sequence is fixed by the standard; picking by remainder keeps
// the cases the same on every library.
class Dice {
public:
    // The Mersenne Twister engine is seeded once; every draw that follows comes from it in order,
    // so the same seed repeats each case.
    explicit Dice(unsigned seed) : m_engine(seed) {}
    // Gives 0 to n - 1 as the remainder of the engine's 32-bit draw; n must be positive, and the
    // largest call, 2000000001, still fits in unsigned.
    int below(int n) { return int(m_engine() % unsigned(n)); }

private:
    std::mt19937 m_engine;
};

// Builds 0 to 7 characters from a pool of quote, backslash, control characters, non-ASCII letters
// and one character beyond U+FFFF, which QString holds as a surrogate pair; each of these must be
// escaped or kept correctly when written.
QString randomText(Dice& dice) {
    static const char32_t pool[] = {U'a',  U'Z', U'0', U' ', U'"', U'\\', U'/', U'\t',  U'\n',  U'\r',  U'\b',
                                    U'\f', 0x01, 0x1F, 0x7F, 0x85, 0xA0,  0xE9, 0x20AC, 0xFFFD, 0x1F600};
    std::u32string text;
    for (int n = dice.below(8); n > 0; --n) text += pool[dice.below(int(std::size(pool)))];
    return QString::fromStdU32String(text);
}

// Half the time one of the hand-checked texts paired with its value; otherwise a whole number in
// [-1,000,000,000, 1,000,000,000], since below(2000000001) gives 0 to 2,000,000,000 before the
// shift.
JsonValue randomNumber(Dice& dice) {
    // Texts with their values worked out by hand: 2^53 + 1 = 9007199254740993 rounds
    // to the even 9007199254740992; -12.25E+3 = -12250.
    static const struct {
        const char* text;
        double value;
    } fixed[] = {{"0", 0},
                 {"-0", -0.0},
                 {"1.5", 1.5},
                 {"-12.25E+3", -12250},
                 {"1e-7", 1e-7},
                 {"9007199254740993", 9007199254740992.0},
                 {"1e400", std::numeric_limits<double>::infinity()}};
    if (dice.below(2) == 0) {
        const auto& f = fixed[dice.below(int(std::size(fixed)))];
        return JsonValue::number(f.value, QString::fromLatin1(f.text));
    }
    const int whole = dice.below(2000000001) - 1000000000;
    return JsonValue::number(double(whole), QString::number(whole));
}

JsonValue randomTree(Dice& dice, int depth) {
    // Past depth 4 only kinds 0 to 3 are drawn, all scalars, so containers stop at depth 4 and a
    // tree nests at most five containers deep.
    const int kind = dice.below(depth > 4 ? 4 : 6);
    switch (kind) {
        case 0: return JsonValue();
        case 1: return JsonValue::boolean(dice.below(2) == 1);
        case 2: return randomNumber(dice);
        case 3: return JsonValue::string(randomText(dice));
        case 4: {
            JsonValue array = JsonValue::array();
            for (int n = dice.below(5); n > 0; --n) array.append(randomTree(dice, depth + 1));
            return array;
        }
        default: {
            JsonValue object = JsonValue::object();
            // Random keys can repeat; the object then holds whatever insert made of the repeat,
            // and the round trip has to reproduce exactly that.
            for (int n = dice.below(5); n > 0; --n) object.insert(randomText(dice), randomTree(dice, depth + 1));
            return object;
        }
    }
}

// Writes the tree through a JNode with the given indent unit; an empty unit gives the one-line
// form, and the result is UTF-8 like a file the reader would see.
QByteArray written(const JsonValue& tree, const QString& unit) {
    JNode node;
    node.value() = tree;
    return node.json(unit).toUtf8();
}

// Every message the reader may give; a refusal carrying any other text fails the random tests.
const QStringList kMessages = {
    QStringLiteral("Expecting 'STRING', 'NUMBER', null, true, false, '{', or '['"),
    QStringLiteral("Expecting '\"' or '''"),
    QStringLiteral("Expecting ':'"),
    QStringLiteral("Expecting ',' or '}'"),
    QStringLiteral("Expecting ',' or ']'"),
    QStringLiteral("Expecting end of text"),
    QStringLiteral("Invalid escape"),
    QStringLiteral("Invalid \\u escape"),
    QStringLiteral("Invalid number"),
    QStringLiteral("Number too large"),
    QStringLiteral("Control character in string"),
    QStringLiteral("Invalid UTF-8"),
    QStringLiteral("Unexpected end of text"),
    QStringLiteral("Nesting too deep"),
};

// Reads `text`; a tree read must write and read back to itself, a refusal must
// carry a known message under a four-line description with the caret in place.
void readOrRefuse(const QByteArray& text) {
    JsonValue tree;
    try {
        tree = JsonConverter::readJsonText(text);
    } catch (const JsonError& e) {
        // The input as spaced hex, since damaged or random texts may hold NUL and invalid UTF-8
        // bytes that do not print.
        const QString where = QString::fromLatin1(text.toHex(' '));
        EXPECT_TRUE(kMessages.contains(e.message())) << e.what() << "\n" << where.toStdString();
        // The description is four CRLF-separated lines: the header, an excerpt of the text, the
        // caret line and the message.
        const QStringList lines = e.text().split(QStringLiteral("\r\n"));
        ASSERT_EQ(lines.size(), 4) << where.toStdString();
        EXPECT_EQ(lines[0], QStringLiteral("Error parsing JSON:"));
        // The caret line is spaces and one caret, so its length minus one is the caret's column;
        // it is at most 10, the excerpt's reach before the place, and may equal the excerpt's
        // length when the caret stands behind the end.
        const qsizetype spaces = lines[2].size() - 1;
        EXPECT_EQ(lines[2], QString(spaces, QLatin1Char(' ')) + QLatin1Char('^')) << where.toStdString();
        EXPECT_LE(spaces, 10);
        EXPECT_LE(spaces, lines[1].size());
        // The excerpt holds no control characters; tabs show as spaces.
        for (const QChar c : lines[1]) EXPECT_GE(c.unicode(), 0x20) << where.toStdString();
        EXPECT_EQ(lines[3], e.message());
        EXPECT_GE(e.position(), 1);
        // Positions count characters from 1, so an error at the end of the text reports size + 1;
        // for multi-byte characters the count stays below this byte bound.
        EXPECT_LE(e.position(), text.size() + 1);
        return;
    }
    // A text that was read must survive both the compact and the two-space written forms.
    for (const QString& unit : {QString(), QStringLiteral("  ")}) {
        try {
            EXPECT_EQ(JsonConverter::readJsonText(written(tree, unit)), tree) << text.toStdString();
        } catch (const JsonError& e) {
            ADD_FAILURE() << "written text refused: " << e.what() << "\n" << text.toStdString();
        }
    }
}

// Applies 1 to 3 random edits: delete a byte, insert one, overwrite one, cut the text short, or
// repeat a run of 1 to 6 bytes in place; the byte pool mixes JSON punctuation, parts of literals,
// NUL and bytes that break UTF-8.
QByteArray damaged(QByteArray text, Dice& dice) {
    static const char bytes[] = {'{', '}',  '[',  ']', ',', ':', '"', '\\', '0',  '1',    '-',    '+',    '.',   'e',
                                 ' ', '\t', '\n', 't', 'n', 'u', 'x', '\'', '\0', '\x80', '\xC3', '\xED', '\xFF'};
    for (int edits = 1 + dice.below(3); edits > 0; --edits) {
        // On empty text the place is 0: removing and truncating there change nothing, inserting
        // adds the first byte, and overwriting is skipped by its own check.
        const int at = text.isEmpty() ? 0 : dice.below(int(text.size()));
        const char byte = bytes[dice.below(int(std::size(bytes)))];
        switch (dice.below(5)) {
            case 0: text.remove(at, 1); break;
            case 1: text.insert(at, byte); break;
            case 2:
                if (!text.isEmpty()) text[at] = byte;
                break;
            case 3: text.truncate(at); break;
            // mid clamps at the end of the text, so a run that starts near the end repeats fewer
            // bytes.
            default: text.insert(at, text.mid(at, 1 + dice.below(6))); break;
        }
    }
    return text;
}

TEST(JsonRandom, TreesWriteAndReadBack) {
    Dice dice(20261214);
    for (int i = 0; i < 1500; ++i) {
        const JsonValue tree = randomTree(dice, 0);
        // Each tree is written both on one line and with four-space indenting, and both texts must
        // read back to the same tree.
        for (const QString& unit : {QString(), QStringLiteral("    ")}) {
            const QByteArray text = written(tree, unit);
            try {
                EXPECT_EQ(JsonConverter::readJsonText(text), tree) << text.toStdString();
            } catch (const JsonError& e) {
                ADD_FAILURE() << e.what() << "\n" << text.toStdString();
            }
        }
    }
}

TEST(JsonRandom, DamagedTextsAreReadOrRefused) {
    Dice dice(74);
    // Trees are written with a one-space unit, so the damage also hits line breaks and indentation
    // before the result is read or refused.
    for (int i = 0; i < 3000; ++i) readOrRefuse(damaged(written(randomTree(dice, 0), QStringLiteral(" ")), dice));
}

TEST(JsonRandom, RandomBytesAreReadOrRefused) {
    Dice dice(1107);
    for (int i = 0; i < 2000; ++i) {
        QByteArray text;
        // Half the texts take any of the 256 byte values; the other half draw from a 25-character
        // alphabet of JSON punctuation, digits and the letters of true, false and null, so
        // near-valid texts turn up often.
        const bool anyByte = dice.below(2) == 0;
        // Lengths run from 0 to 23, so the empty text is among the inputs.
        for (int n = dice.below(24); n > 0; --n)
            text += anyByte ? char(dice.below(256)) : "{}[],:\"\\0-.eE+ \ttrufalsn1"[dice.below(25)];
        readOrRefuse(text);
    }
}

}  // namespace
