/*
 * Pins down how the program writes and reads amounts, quantities and dates. Money is written with
 * thousands separators and two decimals, rounded half away from zero. Quantities are written bare,
 * with ties going to even. Typed text is read only where it has a single meaning, sums are kept in
 * whole sen, and dates are stored as ISO text and shown day first. Each test walks a table of
 * cases and tags every check with its input, so a failure names the case that broke.
 */
#include "platform/format.h"

#include <limits>
#include <optional>

#include <gtest/gtest.h>

using namespace bx;

// Rounding goes half away from zero on the decimal value as typed. 1.005 prints 1.01 although its
// double is below the tie, -0.001 rounds to zero and loses its sign, and 999.995 carries into a
// new thousands group.
TEST(StandardFormat, WritesThousandsTwoDecimalsHalfAwayFromZero) {
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {0, "0.00"},
        {-0.001, "0.00"},  // never "-0.00"
        {0.005, "0.01"},
        {-0.005, "-0.01"},
        {1.005, "1.01"},  // 1.005 * 100 is a hair below 100.5 in binary
        {2.675, "2.68"},
        {999.995, "1,000.00"},
        {1234567.891, "1,234,567.89"},
        {-1234567.5, "-1,234,567.50"},
        {16777217, "16,777,217.00"},  // beyond single precision
        {123456789012.34, "123,456,789,012.34"},
        // Sums beyond the largest amount a line holds print to the sen too.
        {5999999999999.99, "5,999,999,999,999.99"},
        {-8888888888888.88, "-8,888,888,888,888.88"},
        {9999999999999.99, "9,999,999,999,999.99"},
    };
    for (const auto& c : cases) EXPECT_EQ(formatStandard(c.value), QString::fromLatin1(c.text)) << c.value;
}

// Quantities round to the even hundredth at an exact binary tie: 0.125 and -0.125 go to 0.12,
// while 0.375 goes to 0.38. Trailing zeros and a bare point are then dropped, so 3 prints "3", and
// large values carry no separators.
TEST(QuantityFormat, TwoDecimalsTiesToEvenNoSeparatorsNoTrailingZeros) {
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {12.5, "12.5"},
        {3, "3"},
        {1.0 / 3.0, "0.33"},
        {2.0 / 3.0, "0.67"},
        {0.125, "0.12"},  // a tie goes to the even hundredth
        {0.375, "0.38"},
        {2.675, "2.68"},  // typed as a tie, stored a hair below it
        {-0.125, "-0.12"},
        {-0.001, "0"},  // never "-0"
        {0, "0"},
        {1234567.5, "1234567.5"},
        {24, "24"},
        {-7.1, "-7.1"},
    };
    for (const auto& c : cases) EXPECT_EQ(formatQuantity(c.value), QString::fromLatin1(c.text)) << c.value;
}

// formatStandard rounds to the sen, so reading its text back gives roundMoney(v), not v itself.
// Surrounding spaces are accepted, while empty text and trailing letters are refused.
TEST(StandardFormat, ParsesWhatItWritesAndRefusesText) {
    for (double v : {0.0, 1.5, -2500000.25, 16777217.0, 98765432.1})
        EXPECT_DOUBLE_EQ(*parseStandard(formatStandard(v)), roundMoney(v));
    EXPECT_DOUBLE_EQ(*parseStandard(QStringLiteral("  1250 ")), 1250.0);
    EXPECT_FALSE(parseStandard(QString()).has_value());
    EXPECT_FALSE(parseStandard(QStringLiteral("12a")).has_value());
    // parseStandardOr returns the given default when the text is refused.
    EXPECT_DOUBLE_EQ(parseStandardOr(QStringLiteral("x"), 0), 0.0);
    // formatWhole drops the decimals, rounding 1234567.5 up to 1,234,568.
    EXPECT_EQ(formatWhole(1234567.5), QStringLiteral("1,234,568"));
}

// Only a whole number in the program's format is read: a misread separator
// would store an amount a thousand times too small or too large.
TEST(StandardFormat, ReadsOnlyWholeNumbersInTheProgramsFormat) {
    // An empty value marks a text that parseStandard must refuse.
    struct Case {
        const char* text;
        std::optional<double> value;
    };
    // Commas are accepted only between groups of exactly three digits after a first group of one
    // to three. One point at most, with at least one digit after it, and a leading sign are
    // allowed. Exponents, inf, inner spaces and non-ASCII digits are refused.
    const Case cases[] = {
        {"1,234,567.50", 1234567.5},
        {"1234567.5", 1234567.5},
        {"-1,000", -1000.0},
        {"+7", 7.0},
        {"0.5", 0.5},
        {".5", 0.5},
        {"999,999,999,999.99", 999999999999.99},
        {"1.234,50", std::nullopt},
        {"1,23", std::nullopt},
        {"1234,567", std::nullopt},
        {"1,2345", std::nullopt},
        {",123", std::nullopt},
        {"1,,234", std::nullopt},
        {"5 000", std::nullopt},
        {"5000x", std::nullopt},
        {"1e5", std::nullopt},
        {"1.", std::nullopt},
        {"-", std::nullopt},
        {".", std::nullopt},
        {"1.2.3", std::nullopt},
        {"١٢٣", std::nullopt},
        {"inf", std::nullopt},
    };
    for (const Case& c : cases) {
        const auto got = parseStandard(QString::fromUtf8(c.text));
        // ASSERT ends the test at the first mismatch in acceptance, so the line below never
        // dereferences an empty result.
        ASSERT_EQ(got.has_value(), c.value.has_value()) << c.text;
        if (c.value) {
            EXPECT_DOUBLE_EQ(*got, *c.value) << c.text;
        }
    }
    // parseAmount reads the same grouped form, but refuses "1.005", with three decimals, where
    // "1,234.56" reads.
    EXPECT_DOUBLE_EQ(*parseAmount(QStringLiteral("1,234.56")), 1234.56);
    EXPECT_FALSE(parseAmount(QStringLiteral("1.005")).has_value());
    EXPECT_FALSE(parseAmount(QStringLiteral("1.234,50")).has_value());
}

// A typed text is read one way: one point followed by exactly three digits,
// without a comma and with a whole part other than zero, is thousands to
// some and decimals to others, and is read as neither; so is a zero group
// followed by one comma group.
TEST(TypedNumbers, ATextThatReadsTwoWaysIsReadAsNeither) {
    // twoWays decides which fields count. For a text with two readings, thousands and decimal are
    // what twoReadings must return. Otherwise value is what parseTyped must read, and the two
    // strings stay null.
    struct Case {
        const char* text;
        bool twoWays;
        const char* thousands;  // the two readings where it reads two ways
        const char* decimal;
        double value;  // otherwise what it reads
    };
    const Case cases[] = {
        {"1.500", true, "1,500", "1.5", 0},
        {"2.850", true, "2,850", "2.85", 0},
        {"12.000", true, "12,000", "12", 0},
        {"-1.920", true, "-1,920", "-1.92", 0},
        {" 999.999 ", true, "999,999", "999.999", 0},
        {"0.500", false, nullptr, nullptr, 0.5},
        {"-0.125", false, nullptr, nullptr, -0.125},
        {"1.5", false, nullptr, nullptr, 1.5},
        {"1.50", false, nullptr, nullptr, 1.5},
        {"1.5000", false, nullptr, nullptr, 1.5},
        {"1500", false, nullptr, nullptr, 1500},
        {"1,500", false, nullptr, nullptr, 1500},
        {"1,500.000", false, nullptr, nullptr, 1500},
        {"65,602.11", false, nullptr, nullptr, 65602.11},
        // A zero group before one comma group: decimals to a clerk who
        // writes them with a comma.
        {"0,500", true, "500", "0.5", 0},
        {"00,750", true, "750", "0.75", 0},
        {"-0,250", true, "-250", "-0.25", 0},
        {"0,000", false, nullptr, nullptr, 0},
        {"10,500", false, nullptr, nullptr, 10500},
    };
    // Example: "1.500" has one point, three digits after it and a whole part of 1, so it reads as
    // 1,500 or 1.5. "0.500" has a zero whole part and "1.5000" has four digits after the point, so
    // each has one reading.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const QString text = QString::fromLatin1(c.text);
        EXPECT_EQ(readsTwoWays(text), c.twoWays);
        if (c.twoWays) {
            // parseTyped refuses a text with two readings outright. twoReadings gives both in the
            // program's format, with trailing zeros dropped from the decimal one, so "12.000"
            // gives "12".
            EXPECT_EQ(parseTyped(text), std::nullopt);
            const auto [thousands, decimal] = twoReadings(text);
            EXPECT_EQ(thousands, QString::fromLatin1(c.thousands));
            EXPECT_EQ(decimal, QString::fromLatin1(c.decimal));
        } else {
            ASSERT_TRUE(parseTyped(text).has_value());
            EXPECT_DOUBLE_EQ(*parseTyped(text), c.value);
        }
    }
    // Texts that are no number stay refused, as by parseStandard.
    for (const char* bad : {"1.500.000", "14.700,50", "12a", "", "1e5"}) {
        EXPECT_FALSE(readsTwoWays(QString::fromLatin1(bad))) << bad;
        EXPECT_EQ(parseTyped(QString::fromLatin1(bad)), std::nullopt) << bad;
    }
}

// The exact money type: an amount taken to the sen as formatStandard rounds
// it, sums added in whole sen, and printed from them.
TEST(Money, AmountsAddInWholeSenAndPrintFromThem) {
    // Money::of rounds as formatStandard does, half away from zero on both signs, so 1.005 and
    // -1.005 give 101 and -101 sen.
    EXPECT_EQ(Money::of(1.005).sen(), 101);
    EXPECT_EQ(Money::of(-1.005).sen(), -101);
    EXPECT_EQ(Money::of(999999999999.99).sen(), 99999999999999);
    // 0.1 + 0.2 is slightly above 0.3 as a double and still gives 30 sen, and NaN gives 0 sen.
    EXPECT_EQ(Money::of(0.1 + 0.2).sen(), 30);
    EXPECT_EQ(Money::of(std::numeric_limits<double>::quiet_NaN()).sen(), 0);
    Money sum;
    // Ten additions of 0.1 land on exactly 100 sen.
    for (int i = 0; i < 10; ++i) sum += 0.1;
    EXPECT_EQ(sum, Money::fromSen(100));
    const struct {
        long long sen;
        const char* standard;
        const char* whole;
    } cases[] = {
        {0, "0.00", "0"},
        {1, "0.01", "0"},
        {-1, "-0.01", "0"},
        {50, "0.50", "1"},
        {-50, "-0.50", "-1"},
        {392263539927723, "3,922,635,399,277.23", "3,922,635,399,277"},
        {-99999999999999, "-999,999,999,999.99", "-1,000,000,000,000"},
        {999999999999999999, "9,999,999,999,999,999.99", "10,000,000,000,000,000"},
    };
    // Printing works from whole sen. formatWhole rounds half a unit away from zero, so -50 sen
    // gives "-1" and -1 sen gives "0" with no minus sign. The last case, near 10^18 sen, is beyond
    // what a double holds exactly and still prints every digit.
    for (const auto& c : cases) {
        EXPECT_EQ(formatStandard(Money::fromSen(c.sen)), QString::fromLatin1(c.standard)) << c.sen;
        EXPECT_EQ(formatWhole(Money::fromSen(c.sen)), QString::fromLatin1(c.whole)) << c.sen;
    }
}

TEST(Money, DifferencesBelowHalfASenCountAsEqual) {
    EXPECT_TRUE(moneyEquals(0.1 + 0.2, 0.3));
    EXPECT_TRUE(moneyEquals(1000000.004, 1000000.0));
    EXPECT_FALSE(moneyEquals(1000000.006, 1000000.0));
    EXPECT_TRUE(moneyIsZero(-0.0049));
    EXPECT_FALSE(moneyIsZero(0.01));
}

// fromIsoDate also takes a stored moment and keeps only its date part.
TEST(Dates, IsoForStorageDayMonthYearForScreens) {
    QDate d(2026, 3, 7);
    EXPECT_EQ(isoDate(d), QStringLiteral("2026-03-07"));
    EXPECT_EQ(fromIsoDate(QStringLiteral("2026-03-07 10:11:12")), d);
    EXPECT_EQ(showDate(d), QStringLiteral("07/03/2026"));
}

TEST(Dates, IsoDatesKeepFourYearDigitsAndTwoForMonthAndDay) {
    const struct {
        QDate date;
        const char* iso;
    } cases[] = {{QDate(1, 1, 1), "0001-01-01"},      {QDate(999, 12, 31), "0999-12-31"},
                 {QDate(2024, 2, 29), "2024-02-29"},  {QDate(2026, 10, 5), "2026-10-05"},
                 {QDate(9999, 12, 31), "9999-12-31"}, {QDate(), ""}};
    // isoDate pads the year to four digits and the month and day to two, and an invalid QDate
    // gives empty text.
    for (const auto& c : cases) EXPECT_EQ(isoDate(c.date), QString::fromLatin1(c.iso)) << c.iso;
}

TEST(Dates, StoredDatesReadBackAndShowDayFirstAndOtherTextsAreNoDate) {
    const struct {
        const char* stored;
        QDate date;
        const char* shown;
    } cases[] = {{"2026-03-07", QDate(2026, 3, 7), "07/03/2026"},
                 {"2024-02-29 23:59:59", QDate(2024, 2, 29), "29/02/2024"},
                 {"0999-12-31", QDate(999, 12, 31), "31/12/0999"},
                 {"9999-01-01", QDate(9999, 1, 1), "01/01/9999"},
                 {"2026-02-30", QDate(), ""},
                 {"2026-13-01", QDate(), ""},
                 {"2026-00-10", QDate(), ""},
                 {"2026/03/07", QDate(), ""},
                 {"26-03-07", QDate(), ""},
                 {"2026-3-7", QDate(), ""},
                 {"", QDate(), ""}};
    // Each stored text is read and then shown. Impossible days or months, other separators,
    // two-digit years and unpadded parts give an invalid date, and showDate of that is empty.
    for (const auto& c : cases) {
        const QDate read = fromIsoDate(QString::fromLatin1(c.stored));
        EXPECT_EQ(read, c.date) << c.stored;
        EXPECT_EQ(showDate(read), QString::fromLatin1(c.shown)) << c.stored;
    }
}

// A stored moment read by hand, as Qt's parser of "yyyy-MM-dd HH:mm:ss" reads it.
TEST(Dates, AStoredMomentIsReadWholeOrNotAtAll) {
    const struct {
        const char* stored;
        QDateTime moment;
    } cases[] = {{"2026-04-03 09:30:00", QDateTime(QDate(2026, 4, 3), QTime(9, 30, 0))},
                 {"2024-02-29 23:59:59", QDateTime(QDate(2024, 2, 29), QTime(23, 59, 59))},
                 {"2026-01-01 00:00:00", QDateTime(QDate(2026, 1, 1), QTime(0, 0, 0))},
                 {"2026-02-30 10:00:00", QDateTime()},
                 {"2026-04-03 24:00:00", QDateTime()},
                 {"2026-04-03 09:60:00", QDateTime()},
                 {"2026-04-03T09:30:00", QDateTime()},
                 {"2026-04-03 09:30", QDateTime()},
                 {"2026-04-03 9:30:00", QDateTime()},
                 {"2026-04-03 09:3a:00", QDateTime()},
                 {"", QDateTime()}};
    // Every text is checked against the expected moment and against QDateTime::fromString with the
    // same pattern. The hand reader must therefore agree with Qt on refusals too, such as hour 24,
    // a T separator or missing seconds.
    for (const auto& c : cases) {
        const QString stored = QString::fromLatin1(c.stored);
        EXPECT_EQ(fromIsoDateTime(stored), c.moment) << c.stored;
        EXPECT_EQ(fromIsoDateTime(stored), QDateTime::fromString(stored, QStringLiteral("yyyy-MM-dd HH:mm:ss")))
            << c.stored;
    }
}
