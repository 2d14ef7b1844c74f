#pragma once
// The "standard" number format of screens and prints: thousands separators,
// two decimals, half away from zero, never "-0.00"; and the money comparison
// every balance check goes through.
#include <QDate>
#include <QDateTime>
#include <QString>
#include <compare>
#include <cstdint>
#include <optional>
#include <utility>

namespace bx {

// An amount of money held exactly, in whole sen. Every sum a report prints
// (a footer, a group's subtotal, a carried or running total, a statement's
// figure) adds in this, never in floating point: a column of amounts near the
// largest the books hold totals to the sen on either engine.
class Money {
public:
    constexpr Money() = default;
    // The amount to the nearest sen, half away from zero (0 for no number).
    static Money of(double amount);
    static constexpr Money fromSen(std::int64_t sen) {
        Money m;
        m.m_sen = sen;
        return m;
    }
    constexpr std::int64_t sen() const { return m_sen; }
    // The nearest double, for a row or a column that holds doubles.
    double amount() const { return static_cast<double>(m_sen) / 100.0; }
    constexpr Money& operator+=(Money other) {
        m_sen += other.m_sen;
        return *this;
    }
    constexpr Money& operator-=(Money other) {
        m_sen -= other.m_sen;
        return *this;
    }
    // An amount as read from a row or the database, taken to the sen.
    Money& operator+=(double amount) { return *this += of(amount); }
    Money& operator-=(double amount) { return *this -= of(amount); }
    friend constexpr Money operator+(Money a, Money b) { return a += b; }
    friend constexpr Money operator-(Money a, Money b) { return a -= b; }
    friend constexpr Money operator-(Money a) { return fromSen(-a.m_sen); }
    friend constexpr bool operator==(Money, Money) = default;
    friend constexpr auto operator<=>(Money, Money) = default;

private:
    std::int64_t m_sen = 0;
};

// 1234567.005 -> "1,234,567.01"; -0.001 -> "0.00". A number far beyond
// any amount (2^53 and more: every such double is whole) is written with
// all its digits, 1.7e19 -> "17,000,000,000,000,000,000.00"; not a number
// or an infinity -> "0.00".
QString formatStandard(double value);
QString formatStandard(Money value);
// Whole number with thousands separators: 1234567 -> "1,234,567"; beyond
// 2^53 all the digits, as formatStandard.
QString formatWhole(double value);
QString formatWhole(Money value);
// A quantity as lists show it: at most two decimals, a tie rounded to the even
// neighbour, no thousands separators, no trailing zeros: 12.5, 3, 0.33, 1234.5.
QString formatQuantity(double value);
// Reads what formatStandard writes, and plain numbers ("1234.5", "-7", " 12 ").
// The whole text must be one number in the program's format: "," groups
// thousands (groups of three, or none at all), "." marks the decimals. Empty,
// "1.234,50", "1,23", "12a", "1e5", "5 000": nullopt; a prefix is never read.
std::optional<double> parseStandard(const QString& text);
// The largest amount the books hold to the sen: the number boxes and every
// document save refuse more.
inline constexpr double kMaxAmount = 999999999999.99;
// An amount of money: parseStandard with at most two decimals ("1.005": nullopt).
std::optional<double> parseAmount(const QString& text);
double parseStandardOr(const QString& text, double fallback);

// A typed number that two ways of writing read differently: no ",", one "."
// followed by exactly three digits, and a whole part other than zero
// ("1.500", "2.850", "12.000": thousands to a clerk used to "1.500", a
// decimal point to the program); and a first group of zeros followed by one
// comma group ("0,500", "00,750": 0.5 to a clerk writing decimals with a
// comma, 500 to the program). "0.500", "1.5", "1,500", "0,000" and
// "1,500.000" read one way only.
bool readsTwoWays(const QString& text);
// The two readings of such a text, as the program writes them:
// "1.500" -> {"1,500", "1.5"}; "12.000" -> {"12,000", "12"}; "0,500" -> {"500", "0.5"}.
std::pair<QString, QString> twoReadings(const QString& text);
// A number a user typed: parseStandard, but nothing for a text that reads
// two ways. Every box of every screen reads typed text through this.
std::optional<double> parseTyped(const QString& text);
double parseTypedOr(const QString& text, double fallback);
// The refusal of such a text, quoting it as typed with both readings.
QString twoReadingsRefusal(const QString& typed);

// Rounds to whole sen (two decimals), half away from zero.
double roundMoney(double value);
// Amounts closer than half a sen count as equal.
bool moneyEquals(double a, double b);
inline bool moneyIsZero(double value) { return moneyEquals(value, 0.0); }
// The charges a document proposes from its goods (freight, VAT: the sale,
// the purchase, the return of a picked sale) are proposed anew when the
// goods total differs from the one they were last proposed for; a charge
// typed by hand stays while the goods stand. Every screen asks this.
inline bool chargesProposedAnew(double goods, double proposedFor) { return !moneyEquals(goods, proposedFor); }
// An amount as it is taken off: its negative, and 0 (never -0, which a
// sheet would show) for an amount that is zero to the sen.
inline double takenOff(double amount) { return moneyIsZero(amount) ? 0.0 : -amount; }

// Dates: stored as ISO text "yyyy-MM-dd"; shown as "dd/MM/yyyy".
QString isoDate(const QDate& date);
QDate fromIsoDate(const QString& text);
QString showDate(const QDate& date);
// A moment as stored, "yyyy-MM-dd HH:mm:ss" (local time); invalid for any other text.
QDateTime fromIsoDateTime(const QString& text);

}  // namespace bx
