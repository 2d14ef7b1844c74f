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

// A NITKU of only zeros, kept beside an NPWP of zeros by the same old habit,
// is no NITKU: the record saves (its NIK known) and, with a real NPWP, the
// head office's is meant.
TEST(TaxNumbers, ANitkuOfOnlyZerosIsNone) {
    for (const char* zeros : {"0000000000000000000000", "000000.0000000000-000000"}) {
        SCOPED_TRACE(zeros);
        EXPECT_EQ(nitkuProblem(QString::fromUtf8(zeros), QStringLiteral("00.000.000.0-000.000")), QString());
        EXPECT_EQ(nitkuOf(QStringLiteral("01.234.567.8-901.000"), QString::fromUtf8(zeros)),
                  QStringLiteral("0012345678901000000000"));
    }
    // Any other NITKU beside an NPWP of zeros is still refused.
    EXPECT_FALSE(
        nitkuProblem(QStringLiteral("0012345678901000000000"), QStringLiteral("00.000.000.0-000.000")).isEmpty());
}
