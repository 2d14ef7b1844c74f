#include "platform/format.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <string>

namespace bx {
namespace {

// Scaled value rounded half away from zero. A product such as 1.005 * 100
// lands a hair below the half; a nudge of a few ulps puts it back. The nudge
// stays well below the half: on a sum of trillions four ulps are more than
// half a sen, and a whole number of sen would round up to the next.
double roundScaled(double scaled) {
    double nudge = std::min(std::fabs(scaled) * 4 * DBL_EPSILON, 0.25);
    return std::round(scaled + std::copysign(nudge, scaled));
}

// Writes `whole` with a comma between every three digits backwards from
// `end`; returns where the text begins. Reports print amounts by the ten
// thousand, so this builds the text in place rather than piece by piece.
char* groupedDigits(std::uint64_t whole, char* end) {
    char* at = end;
    int digits = 0;
    do {
        if (digits > 0 && digits % 3 == 0) *--at = ',';
        *--at = static_cast<char>('0' + whole % 10);
        whole /= 10;
        ++digits;
    } while (whole > 0);
    return at;
}

// From 2^53 on every double is a whole number, and from 2^64 on it no
// longer fits the integer the digits above are written from (converting it
// would be undefined). No shop's amount comes near: a number read from a
// damaged file or a sum gone astray may. Such a number is written whole, all
// its digits exact and grouped, worked out from its binary parts in decimal.
constexpr double kWholeFrom = 9007199254740992.0;  // 2^53

QString groupedWholeDigits(double whole) {
    int exponent = 0;
    const double fraction = std::frexp(std::fabs(whole), &exponent);  // |whole| = fraction * 2^exponent
    auto mantissa = static_cast<std::uint64_t>(std::ldexp(fraction, 53));
    exponent -= 53;      // |whole| = mantissa * 2^exponent, exponent >= 0 here
    std::string digits;  // least significant first
    while (mantissa > 0) {
        digits.push_back(static_cast<char>(mantissa % 10));
        mantissa /= 10;
    }
    for (int i = 0; i < exponent; ++i) {
        int carry = 0;
        for (char& d : digits) {
            const int twice = d * 2 + carry;
            d = static_cast<char>(twice % 10);
            carry = twice / 10;
        }
        if (carry > 0) digits.push_back(static_cast<char>(carry));
    }
    QString text;
    text.reserve(static_cast<qsizetype>(digits.size() + digits.size() / 3 + 1));
    if (whole < 0) text += QLatin1Char('-');
    for (size_t i = digits.size(); i-- > 0;) {
        text += QLatin1Char(static_cast<char>('0' + digits[i]));
        if (i > 0 && i % 3 == 0) text += QLatin1Char(',');
    }
    return text;
}

}  // namespace

Money Money::of(double amount) {
    if (!std::isfinite(amount)) return {};
    // Far beyond anything the books hold (they refuse a line above
    // kMaxAmount): held at the bound rather than overflowing.
    constexpr double kBound = 9.0e18;
    const double sen = std::clamp(roundScaled(amount * 100.0), -kBound, kBound);
    return fromSen(static_cast<std::int64_t>(sen));
}

QString formatStandard(Money value) {
    if (value.sen() == 0) return QStringLiteral("0.00");
    const std::uint64_t abs =
        value.sen() < 0 ? 0 - static_cast<std::uint64_t>(value.sen()) : static_cast<std::uint64_t>(value.sen());
    char buffer[40];
    char* const end = buffer + sizeof buffer;
    char* at = end;
    *--at = static_cast<char>('0' + abs % 10);
    *--at = static_cast<char>('0' + abs / 10 % 10);
    *--at = '.';
    at = groupedDigits(abs / 100, at);
    if (value.sen() < 0) *--at = '-';
    return QString::fromLatin1(at, end - at);
}

QString formatWhole(Money value) {
    // Whole rupiah, half away from zero.
    const std::int64_t sen = value.sen();
    const std::int64_t whole = sen < 0 ? -((-sen + 50) / 100) : (sen + 50) / 100;
    if (whole == 0) return QStringLiteral("0");
    const std::uint64_t abs = whole < 0 ? 0 - static_cast<std::uint64_t>(whole) : static_cast<std::uint64_t>(whole);
    char buffer[40];
    char* const end = buffer + sizeof buffer;
    char* at = groupedDigits(abs, end);
    if (whole < 0) *--at = '-';
    return QString::fromLatin1(at, end - at);
}

double roundMoney(double value) { return roundScaled(value * 100.0) / 100.0; }

bool moneyEquals(double a, double b) { return std::fabs(a - b) < 0.005; }

QString formatStandard(double value) {
    if (!std::isfinite(value)) return QStringLiteral("0.00");
    if (std::fabs(value) >= kWholeFrom) return groupedWholeDigits(value) + QStringLiteral(".00");
    double cents = roundScaled(value * 100.0);
    if (cents == 0.0) return QStringLiteral("0.00");
    auto abs = static_cast<std::uint64_t>(std::fabs(cents));
    char buffer[40];
    char* const end = buffer + sizeof buffer;
    char* at = end;
    *--at = static_cast<char>('0' + abs % 10);
    *--at = static_cast<char>('0' + abs / 10 % 10);
    *--at = '.';
    at = groupedDigits(abs / 100, at);
    if (cents < 0) *--at = '-';
    return QString::fromLatin1(at, end - at);
}

QString formatWhole(double value) {
    if (!std::isfinite(value)) return QStringLiteral("0");
    if (std::fabs(value) >= kWholeFrom) return groupedWholeDigits(value);
    double whole = roundScaled(value);
    if (whole == 0.0) return QStringLiteral("0");
    char buffer[40];
    char* const end = buffer + sizeof buffer;
    char* at = groupedDigits(static_cast<std::uint64_t>(std::fabs(whole)), end);
    if (whole < 0) *--at = '-';
    return QString::fromLatin1(at, end - at);
}

QString formatQuantity(double value) {
    if (!std::isfinite(value)) return QStringLiteral("0");
    const double scaled = value * 100.0;
    const double below = std::floor(scaled);
    const double fraction = scaled - below;
    // A product such as 0.125 * 100 is exactly a half; one such as 2.675 * 100
    // lands a few ulps off it and counts as the half it was typed as.
    const double slack = std::fabs(scaled) * 4 * DBL_EPSILON;
    double hundredths;
    if (std::fabs(fraction - 0.5) <= slack)
        hundredths = std::fmod(below, 2.0) == 0.0 ? below : below + 1.0;
    else
        hundredths = std::round(scaled);
    if (hundredths == 0.0) return QStringLiteral("0");
    QString text = QString::number(hundredths / 100.0, 'f', 2);
    while (text.endsWith(QLatin1Char('0'))) text.chop(1);
    if (text.endsWith(QLatin1Char('.'))) text.chop(1);
    return text;
}

namespace {

// The shape of a number: sign, whole part grouped by threes or not at all,
// decimals. Written out by hand so that nothing but ASCII digits counts.
bool wellFormed(const QString& t, int* decimals) {
    int i = 0;
    const int n = t.size();
    auto digit = [&](int at) { return at < n && t[at] >= QLatin1Char('0') && t[at] <= QLatin1Char('9'); };
    if (i < n && (t[i] == QLatin1Char('-') || t[i] == QLatin1Char('+'))) ++i;
    int whole = 0;
    int group = 0;  // digits since the last ","
    bool grouped = false;
    for (; i < n; ++i) {
        if (digit(i)) {
            ++whole;
            ++group;
        } else if (t[i] == QLatin1Char(',')) {
            if (group == 0 || (grouped && group != 3) || (!grouped && group > 3)) return false;
            grouped = true;
            group = 0;
        } else {
            break;
        }
    }
    if (grouped && group != 3) return false;
    int frac = 0;
    if (i < n && t[i] == QLatin1Char('.')) {
        ++i;
        for (; digit(i); ++i) ++frac;
        if (frac == 0) return false;
    }
    if (i != n || whole + frac == 0) return false;
    *decimals = frac;
    return true;
}

}  // namespace

std::optional<double> parseStandard(const QString& text) {
    QString t = text.trimmed();
    int decimals = 0;
    if (!wellFormed(t, &decimals)) return std::nullopt;
    t.remove(QLatin1Char(','));
    bool ok = false;
    double v = t.toDouble(&ok);
    if (!ok || !std::isfinite(v)) return std::nullopt;
    return v;
}

std::optional<double> parseAmount(const QString& text) {
    QString t = text.trimmed();
    int decimals = 0;
    if (!wellFormed(t, &decimals) || decimals > 2) return std::nullopt;
    return parseStandard(t);
}

namespace {

// "0,500", "00,750", "-0,250": a first group of zeros and one comma group of
// three digits, not all zero. The program never writes a leading zero group;
// a clerk writing decimals with a comma does.
bool zeroGroupThenComma(const QString& t) {
    const qsizetype comma = t.indexOf(QLatin1Char(','));
    if (comma <= 0 || t.size() - comma - 1 != 3) return false;
    bool nonZero = false;
    for (qsizetype i = 0; i < t.size(); ++i) {
        if (i == comma) continue;
        if (t[i] < QLatin1Char('0') || t[i] > QLatin1Char('9')) return false;
        if (i < comma && t[i] != QLatin1Char('0')) return false;
        if (i > comma && t[i] != QLatin1Char('0')) nonZero = true;
    }
    return nonZero;
}

}  // namespace

bool readsTwoWays(const QString& text) {
    QString t = text.trimmed();
    if (t.startsWith(QLatin1Char('-')) || t.startsWith(QLatin1Char('+'))) t.remove(0, 1);
    if (zeroGroupThenComma(t)) return true;
    const qsizetype point = t.indexOf(QLatin1Char('.'));
    if (point <= 0 || t.size() - point - 1 != 3 || t.contains(QLatin1Char(','))) return false;
    bool nonZero = false;
    for (qsizetype i = 0; i < t.size(); ++i) {
        if (i == point) continue;
        if (t[i] < QLatin1Char('0') || t[i] > QLatin1Char('9')) return false;
        if (i < point && t[i] != QLatin1Char('0')) nonZero = true;
    }
    return nonZero;
}

std::pair<QString, QString> twoReadings(const QString& text) {
    QString t = text.trimmed();
    // "0,500" is read as "0.500" is: 500 or 0.5.
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    const bool negative = t.startsWith(QLatin1Char('-'));
    QString digits = t;
    digits.remove(QLatin1Char('.'));
    const QString thousands = formatWhole(digits.toDouble());
    QString decimal = t;
    if (decimal.startsWith(QLatin1Char('+'))) decimal.remove(0, 1);
    while (decimal.endsWith(QLatin1Char('0'))) decimal.chop(1);
    if (decimal.endsWith(QLatin1Char('.'))) decimal.chop(1);
    const qsizetype point = decimal.indexOf(QLatin1Char('.'));
    const QString whole = formatWhole(std::fabs(decimal.left(point < 0 ? decimal.size() : point).toDouble()));
    decimal = (negative ? QStringLiteral("-") : QString()) + whole + (point < 0 ? QString() : decimal.mid(point));
    return {thousands, decimal};
}

std::optional<double> parseTyped(const QString& text) {
    if (readsTwoWays(text)) return std::nullopt;
    return parseStandard(text);
}

double parseTypedOr(const QString& text, double fallback) { return parseTyped(text).value_or(fallback); }

QString twoReadingsRefusal(const QString& typed) {
    const auto [thousands, decimal] = twoReadings(typed.trimmed());
    return QStringLiteral(
               "Angka \"%1\" bisa dibaca dua cara: %2 atau %3 ?\r\n"
               "Tulis %2 bila maksudnya ribuan (koma pemisah ribuan), atau %3 bila maksudnya desimal.")
        .arg(typed, thousands, decimal);
}

double parseStandardOr(const QString& text, double fallback) { return parseStandard(text).value_or(fallback); }

QString isoDate(const QDate& date) {
    // Written out by hand for the years a book holds: every save binds
    // several dates, and Qt's date formatting costs more than the statement.
    int y = 0, m = 0, d = 0;
    if (date.isValid()) date.getDate(&y, &m, &d);
    if (y < 1 || y > 9999) return date.toString(QStringLiteral("yyyy-MM-dd"));
    const char16_t text[] = {char16_t(u'0' + y / 1000),
                             char16_t(u'0' + y / 100 % 10),
                             char16_t(u'0' + y / 10 % 10),
                             char16_t(u'0' + y % 10),
                             u'-',
                             char16_t(u'0' + m / 10),
                             char16_t(u'0' + m % 10),
                             u'-',
                             char16_t(u'0' + d / 10),
                             char16_t(u'0' + d % 10)};
    return QString(reinterpret_cast<const QChar*>(text), 10);
}

QDate fromIsoDate(const QString& text) {
    // A stored date ("2026-12-01") read by hand: a year's listing reads one
    // per line, and Qt's parser costs more than reading the line itself.
    // Anything else goes to the parser.
    const auto digit = [&text](qsizetype i) { return int(text.at(i).unicode()) - '0'; };
    const auto isDigit = [&digit](qsizetype i) { return digit(i) >= 0 && digit(i) <= 9; };
    if (text.size() >= 10 && text.at(4) == QLatin1Char('-') && text.at(7) == QLatin1Char('-') && isDigit(0) &&
        isDigit(1) && isDigit(2) && isDigit(3) && isDigit(5) && isDigit(6) && isDigit(8) && isDigit(9))
        return QDate(digit(0) * 1000 + digit(1) * 100 + digit(2) * 10 + digit(3), digit(5) * 10 + digit(6),
                     digit(8) * 10 + digit(9));
    return QDate::fromString(text.left(10), QStringLiteral("yyyy-MM-dd"));
}

QDateTime fromIsoDateTime(const QString& text) {
    // By hand, as fromIsoDate(): a list shows a sale's export time on every
    // line, and Qt's parser of a format costs tens of microseconds.
    if (text.size() != 19 || text.at(10) != QLatin1Char(' ') || text.at(13) != QLatin1Char(':') ||
        text.at(16) != QLatin1Char(':'))
        return {};
    const QDate day = fromIsoDate(text.left(10));
    int part[3] = {0, 0, 0};
    for (int i = 0; i < 3; ++i) {
        const int tens = int(text.at(11 + 3 * i).unicode()) - '0';
        const int ones = int(text.at(12 + 3 * i).unicode()) - '0';
        if (tens < 0 || tens > 9 || ones < 0 || ones > 9) return {};
        part[i] = tens * 10 + ones;
    }
    const QTime time(part[0], part[1], part[2]);
    if (!day.isValid() || !time.isValid()) return {};
    return QDateTime(day, time);
}

QString showDate(const QDate& date) {
    // By hand, as isoDate(): a listing shows a date on every line.
    int y = 0, m = 0, d = 0;
    if (date.isValid()) date.getDate(&y, &m, &d);
    if (y < 1 || y > 9999) return date.toString(QStringLiteral("dd/MM/yyyy"));
    const char16_t text[] = {char16_t(u'0' + d / 10),   char16_t(u'0' + d % 10),       u'/',
                             char16_t(u'0' + m / 10),   char16_t(u'0' + m % 10),       u'/',
                             char16_t(u'0' + y / 1000), char16_t(u'0' + y / 100 % 10), char16_t(u'0' + y / 10 % 10),
                             char16_t(u'0' + y % 10)};
    return QString(reinterpret_cast<const QChar*>(text), 10);
}

}  // namespace bx
