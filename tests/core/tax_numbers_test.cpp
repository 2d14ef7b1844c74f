// The tax office's numbers as the records keep them: an NPWP of only zeros,
// however it is punctuated, is no NPWP; every other form gives its 16 digits.
#include "core/tax_numbers.h"

#include <gtest/gtest.h>

using namespace bx;

TEST(TaxNumbers, AnNpwpOfOnlyZerosIsNone) {
    const std::pair<const char*, std::optional<QString>> forms[] = {
        {"00.000.000.0-000.000", std::nullopt},
        {"000000000000000", std::nullopt},
        {"0000000000000000", std::nullopt},
        {" 0000 0000 0000 0000 ", std::nullopt},
        {"00/000/000/0/000/000", std::nullopt},
        {"", std::nullopt},
        {"-", std::nullopt},
        {"01.234.567.8-901.000", QStringLiteral("0012345678901000")},
        {"0023456789617000", QStringLiteral("0023456789617000")},
        {"00.000.000.0-000.001", QStringLiteral("0000000000000001")},
    };
    for (const auto& [typed, expected] : forms) {
        SCOPED_TRACE(typed);
        EXPECT_EQ(npwp16(QString::fromUtf8(typed)), expected);
        EXPECT_EQ(npwpProblem(QString::fromUtf8(typed)), QString());  // none is never refused
        // Without an NPWP there is no head office's NITKU either.
        EXPECT_EQ(nitkuOf(QString::fromUtf8(typed), QString()).has_value(), expected.has_value());
    }
}
