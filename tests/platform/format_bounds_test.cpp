// The "standard" format of numbers no shop reaches: from 2^53 on a double is
// whole and from 2^64 on it no longer fits an integer; each is written with
// all its digits, never through a conversion out of range. The sanitizer
// build (tests/platform/sanitizers) runs these too, where such a conversion
// stops the run.
#include "platform/format.h"

#include <gtest/gtest.h>

#include <limits>

using namespace bx;

TEST(StandardFormatBound, NumbersBeyondEveryAmountAreWrittenWithAllTheirDigits) {
    const struct {
        double value;
        const char* standard;
        const char* whole;
    } cases[] = {
        // 1.7e19 = 17 * 2^18 * 5^18 needs 47 bits: held exactly
        {1.7e19, "17,000,000,000,000,000,000.00", "17,000,000,000,000,000,000"},
        {-1.7e19, "-17,000,000,000,000,000,000.00", "-17,000,000,000,000,000,000"},
        // 2^53, the first double written this way
        {9007199254740992.0, "9,007,199,254,740,992.00", "9,007,199,254,740,992"},
        // 2^64 = 18,446,744,073,709,551,616: one past the largest unsigned 64-bit integer
        {18446744073709551616.0, "18,446,744,073,709,551,616.00", "18,446,744,073,709,551,616"},
        {1e16, "10,000,000,000,000,000.00", "10,000,000,000,000,000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.standard);
        EXPECT_EQ(formatStandard(c.value).toStdString(), c.standard);
        EXPECT_EQ(formatWhole(c.value).toStdString(), c.whole);
    }
}

TEST(StandardFormatBound, TheLargestDoubleIsWrittenWholeAndItsTextIsBounded) {
    // DBL_MAX = (2^53 - 1) * 2^971, 309 digits:
    // 179769313486231570814527423731704356798070567525844996598917476803157260780028538760589558632766878171540458953514382464234321326889464182768467546703537516986049910576551282076245490090389328944075868508455133942304583236903222948165808559332123348274797826204144723168738177180919299881250404026184124858368
    const QString text = formatStandard(std::numeric_limits<double>::max());
    EXPECT_TRUE(text.startsWith(QStringLiteral("179,769,313,486,231,570,814,527,"))) << text.toStdString();
    EXPECT_TRUE(text.endsWith(QStringLiteral(",250,404,026,184,124,858,368.00"))) << text.toStdString();
    EXPECT_EQ(text.size(), 309 + 102 + 3);  // digits, a comma before each group of three but the first, ".00"
    EXPECT_EQ(formatWhole(-std::numeric_limits<double>::max()).size(), 1 + 309 + 102);
}
