#pragma once
// The reversible scramble of stored user passwords. The companion cashier
// program reads the same stored passwords, so the shift and the character
// codes (the Windows-1252 code page) must stay exactly as they are. It hides
// a password from a glance at the table, nothing more.
#include <QString>

namespace bx {

inline constexpr int kScrambleShift = 7;

// Odd positions (1st, 3rd, ...) move up by the shift, even positions down.
QString MixChars(const QString& text);
QString UnmixChars(const QString& text);

// Whether every character of `text` has a code in the code page, so that it
// is stored as typed and not as "?".
bool inScrambleCodePage(const QString& text);

}  // namespace bx
