#pragma once
// The one JSON reader of the program: the online import reads its answers with
// it, and JNode reads through it too.
//
// It reads exactly the JSON texts of RFC 8259 and refuses every other one with a
// JsonError: any value as the root; whitespace only space, tab, line feed and
// carriage return; strings in quotation marks with the standard escapes (a \u
// surrogate pair becomes one character; an unpaired surrogate is refused); no
// comments, no apostrophes, no "+" or leading zeros, nothing after the root. A
// leading UTF-8 byte-order mark is skipped; invalid UTF-8 is refused. Numbers keep
// their text beside their double (a number beyond a double reads as infinite and
// keeps its text; one beyond 1e4932 is refused). Nesting deeper than
// kMaxJsonDepth is refused. Time and memory grow linearly with the text.
#include "imports/json_value.h"

#include <QByteArrayView>

namespace bx {

inline constexpr int kMaxJsonDepth = 1000;

namespace JsonConverter {

// Reads a UTF-8 text. Throws JsonError.
JsonValue readJsonText(QByteArrayView utf8);

}  // namespace JsonConverter
}  // namespace bx
