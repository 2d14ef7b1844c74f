/*
 * Checks terbilang, which spells an amount in upper-case words ending in "RUPIAH", and
 * terbilang_ratusan, which spells one three-digit group. Cents are rounded to whole rupiah, a half
 * up, before spelling. Amounts that still fall below a thousand billion after rounding are
 * spelled. Larger amounts give "Melebihi batas maksimum !" directly before "RUPIAH", and negative
 * amounts are prefixed "MINUS".
 */
#include "cashbank/terbilang.h"

#include <gtest/gtest.h>

using namespace bx;

// Worked cases: 1500.50 rounds to 1501 and gains "SATU"; 99999999999.99 rounds up to
// 100,000,000,000, spelled "SERATUS MILYAR"; -0.2 rounds to zero, so only "RUPIAH" is left, with
// no "MINUS".
TEST(Terbilang, SpellsWholeRupiahInGroups) {
    const struct {
        double amount;
        const char* words;
    } cases[] = {
        {0, "RUPIAH"},
        {1, "SATU RUPIAH"},
        {10, "SEPULUH RUPIAH"},
        {11, "SEBELAS RUPIAH"},
        {15, "LIMA BELAS RUPIAH"},
        {21, "DUA PULUH SATU RUPIAH"},
        {100, "SERATUS RUPIAH"},
        {1000, "SERIBU RUPIAH"},
        {1500, "SERIBU LIMA RATUS RUPIAH"},
        {2001, "DUA RIBU SATU RUPIAH"},
        {11000, "SEBELAS RIBU RUPIAH"},
        {100000, "SERATUS RIBU RUPIAH"},
        {1000000, "SATU JUTA RUPIAH"},
        {1001000, "SATU JUTA SERIBU RUPIAH"},
        {1250000, "SATU JUTA DUA RATUS LIMA PULUH RIBU RUPIAH"},
        {1000000000, "SATU MILYAR RUPIAH"},
        {999999999999.0,
         "SEMBILAN RATUS SEMBILAN PULUH SEMBILAN MILYAR SEMBILAN RATUS SEMBILAN PULUH SEMBILAN JUTA SEMBILAN RATUS "
         "SEMBILAN PULUH SEMBILAN RIBU SEMBILAN RATUS SEMBILAN PULUH SEMBILAN RUPIAH"},
        // Cents are not spelled; the whole rupiah is rounded, a half up.
        {1500.49, "SERIBU LIMA RATUS RUPIAH"},
        {1500.50, "SERIBU LIMA RATUS SATU RUPIAH"},
        // Below a thousand billion once rounded: spelled.
        {99999999999.99, "SERATUS MILYAR RUPIAH"},
        {1000000000000.0, "Melebihi batas maksimum !RUPIAH"},
        // Amounts the books hold (up to 999,999,999,999.99) are always spelled;
        // from .50 they round up to a thousand billion.
        {999999999999.5, "SATU TRILIUN RUPIAH"},
        {999999999999.99, "SATU TRILIUN RUPIAH"},
        {-999999999999.99, "MINUS SATU TRILIUN RUPIAH"},
        {999999999999.49,
         "SEMBILAN RATUS SEMBILAN PULUH SEMBILAN MILYAR SEMBILAN RATUS SEMBILAN PULUH SEMBILAN JUTA SEMBILAN RATUS "
         "SEMBILAN PULUH SEMBILAN RIBU SEMBILAN RATUS SEMBILAN PULUH SEMBILAN RUPIAH"},
        {1000000000000.01, "Melebihi batas maksimum !RUPIAH"},
        // Hundreds of millions and of billions: 800|000|000, 100|000|000|000,
        // 123|456|789|012 and 711|010|000|001 read group by group.
        {800000000, "DELAPAN RATUS JUTA RUPIAH"},
        {888888888.88,
         "DELAPAN RATUS DELAPAN PULUH DELAPAN JUTA DELAPAN RATUS DELAPAN PULUH DELAPAN RIBU DELAPAN RATUS DELAPAN "
         "PULUH SEMBILAN RUPIAH"},
        {100000000000, "SERATUS MILYAR RUPIAH"},
        {123456789012.34,
         "SERATUS DUA PULUH TIGA MILYAR EMPAT RATUS LIMA PULUH ENAM JUTA TUJUH RATUS DELAPAN PULUH SEMBILAN RIBU "
         "DUA BELAS RUPIAH"},
        {711010000001, "TUJUH RATUS SEBELAS MILYAR SEPULUH JUTA SATU RUPIAH"},
        {-2001, "MINUS DUA RIBU SATU RUPIAH"},
        {-0.2, "RUPIAH"},
        {117, "SERATUS TUJUH BELAS RUPIAH"},
        {1001001, "SATU JUTA SERIBU SATU RUPIAH"},
        {1001001001, "SATU MILYAR SATU JUTA SERIBU SATU RUPIAH"},
        {210012, "DUA RATUS SEPULUH RIBU DUA BELAS RUPIAH"},
    };
    // The amount is streamed with each failure so a wrong case is easy to identify.
    for (const auto& c : cases) EXPECT_EQ(terbilang(c.amount).toStdString(), c.words) << c.amount;
}

// The same group "001" gives "SE" at position 3 but "SATU " at position 2. A group of zeros, or
// one holding a non-digit such as "1a3", gives an empty string. Non-empty results end in a space.
TEST(Terbilang, HundredsGroupByPosition) {
    EXPECT_EQ(terbilang_ratusan(QStringLiteral("001"), 3), QStringLiteral("SE"));
    EXPECT_EQ(terbilang_ratusan(QStringLiteral("001"), 2), QStringLiteral("SATU "));
    EXPECT_EQ(terbilang_ratusan(QStringLiteral("101"), 3), QStringLiteral("SERATUS SATU "));
    EXPECT_EQ(terbilang_ratusan(QStringLiteral("919"), 4), QStringLiteral("SEMBILAN RATUS SEMBILAN BELAS "));
    EXPECT_EQ(terbilang_ratusan(QStringLiteral("000"), 4), QString());
    EXPECT_EQ(terbilang_ratusan(QStringLiteral("1a3"), 4), QString());
}
