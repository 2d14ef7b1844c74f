#include "core/scramble.h"

namespace bx {
namespace {

// Windows-1252 bytes 0x80-0x9F; 0 marks the five unassigned bytes,
// which map to the control characters of the same number.
const char16_t kCp1252High[32] = {
    0x20AC, 0, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0, 0x017D, 0, 0, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0, 0x017E, 0x0178};

int toByte(QChar c) {
    char16_t u = c.unicode();
    for (int i = 0; i < 32; ++i)
        if (kCp1252High[i] == u && u != 0) return 0x80 + i;
    return u <= 0xFF ? u : '?';
}

QChar fromByte(int b) {
    if (b >= 0x80 && b < 0xA0 && kCp1252High[b - 0x80] != 0) return QChar(kCp1252High[b - 0x80]);
    return QChar(b);
}

QString shift(const QString& text, int oddShift) {
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        int delta = (i % 2 == 0) ? oddShift : -oddShift;  // i == 0 is the 1st position
        out += fromByte((toByte(text[i]) + delta + 256) % 256);
    }
    return out;
}

}  // namespace

QString MixChars(const QString& text) { return shift(text, kScrambleShift); }

QString UnmixChars(const QString& text) { return shift(text, -kScrambleShift); }

bool inScrambleCodePage(const QString& text) {
    for (QChar c : text)
        if (c != QLatin1Char('?') && toByte(c) == '?') return false;
    return true;
}

}  // namespace bx
