#pragma once
// The small value steps every document save takes: comparing codes and units
// as a user types them, the values a column stores as NULL when empty, the
// reading of an amount box, and the refusal of a check.
#include "platform/errors.h"
#include "platform/format.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <cmath>
#include <optional>

namespace bx {

// Two codes or units as the same one: blanks around them and case aside.
inline bool sameText(const QString& a, const QString& b) {
    return a.trimmed().compare(b.trimmed(), Qt::CaseInsensitive) == 0;
}

// A box left empty or holding only blanks.
inline bool isBlank(const QString& text) { return text.trimmed().isEmpty(); }

// The key of a code in a lookup: trimmed, lower case (sameText as equality).
inline QString textKey(const QString& text) { return text.trimmed().toLower(); }

// A text column: NULL for an empty text.
inline QVariant textOrNull(const QString& text) {
    return text.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(text);
}

// A date column: the ISO date, NULL for no date.
inline QVariant dateOrNull(const QDate& date) {
    return date.isValid() ? QVariant(isoDate(date)) : QVariant(QMetaType(QMetaType::QString));
}

// A number a user typed, read by the service it reaches as its box reads it:
// a text that two ways of writing read differently ("1.500") is refused
// with both readings, nothing written; anything else as parseStandard.
inline std::optional<double> typedNumber(const QString& text) {
    if (readsTwoWays(text)) throw ValidationError(twoReadingsRefusal(text.trimmed()), QStringLiteral("Pesan"));
    return parseStandard(text);
}

// An amount box: empty counts as 0 (a box the frame cleared), anything else
// must read as a number; nullopt when it does not.
inline std::optional<double> amountOf(const QString& text) {
    if (text.trimmed().isEmpty()) return 0.0;
    const std::optional<double> value = typedNumber(text);
    if (!value || !std::isfinite(*value)) return std::nullopt;
    return value;
}

// A sum within half a sen of 0 is 0.
inline double cleanMoney(double value) { return moneyIsZero(value) ? 0.0 : value; }

// A check's refusal: the message as the screen shows it, nothing written.
[[noreturn]] inline void refuse(const QString& text, const QString& title = QStringLiteral("Pesan")) {
    throw ValidationError(text, title);
}

// A save's refusal of a box it needs and was given empty: "Masih ada data
// yang belum diisi: <caption> !", naming the box by the caption the screen
// shows beside it; the screen puts the keys there (guarded()).
inline QString emptyBoxText(const QString& caption) {
    return QStringLiteral("Masih ada data yang belum diisi: %1 !").arg(caption);
}
[[noreturn]] inline void refuseEmptyBox(const QString& caption, const QString& title = QStringLiteral("Pesan")) {
    throw ValidationError(emptyBoxText(caption), title, RefusedBox{caption});
}

// A document given no line: its lines' grid named by its code column, "Kode".
[[noreturn]] inline void refuseNoLines() { refuseEmptyBox(QStringLiteral("Kode")); }

// "Data harus dilengkapi !" (in the wording `text` of the screen that says
// it) naming the boxes left empty by their captions: the message every save
// and screen gives for boxes it still needs.
inline QString namingEmptyBoxes(const QString& text, const QStringList& boxes) {
    if (boxes.isEmpty()) return text;
    return text + QLatin1Char('\n') + boxes.join(QStringLiteral(", ")) + QStringLiteral(" belum diisi.");
}
inline QString incompleteDataText(const QStringList& boxes) {
    return namingEmptyBoxes(QStringLiteral("Data harus dilengkapi !"), boxes);
}

}  // namespace bx
