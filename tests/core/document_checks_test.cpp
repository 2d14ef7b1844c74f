/*
 * Checks the input checks a document passes before saving. Each check throws ValidationError whose
 * text names the field and gives the rule broken: amounts, quantities, stock counts, line totals
 * against quantity times price, summed totals, and dates limited to the years 1900 to 2099.
 * refusal turns each check into its message, or empty when it passes, so each case compares one
 * string.
 */
#include "core/document_checks.h"

#include "platform/errors.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace bx {
namespace {

// The message a check refuses with, or empty when it passes.
QString refusal(const std::function<void()>& check) {
    try {
        check();
    } catch (const ValidationError& e) {
        return e.text();
    }
    return {};
}

TEST(DocumentChecks, AmountsTheBooksHoldExactly) {
    const QString what = QStringLiteral("Harga pada baris 2");
    struct Case {
        double value;
        bool mayBeNegative;
        const char* message;  // empty: accepted
    };
    // 0.1 + 0.2 is 0.30000000000000004 in doubles yet is accepted, whereas 1.005 is refused as
    // having more than two decimals. NaN is refused with the "too large" message. A negative value
    // passes only when the third argument is true, down to -999,999,999,999.99.
    const Case cases[] = {
        {0, false, ""},
        {3000, false, ""},
        {0.1 + 0.2, false, ""},
        {999999999999.99, false, ""},
        {-999999999999.99, true, ""},
        {-100, false, "Harga pada baris 2 tidak boleh negatif !"},
        {1000 * 999999999999.99, false, "Harga pada baris 2 terlalu besar, paling banyak 999,999,999,999.99 !"},
        {1.005, false, "Harga pada baris 2 paling banyak dua angka di belakang titik !"},
        {12809.5238095, false, "Harga pada baris 2 paling banyak dua angka di belakang titik !"},
        {std::nan(""), false, "Harga pada baris 2 terlalu besar, paling banyak 999,999,999,999.99 !"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(refusal([&] { checkAmount(c.value, what, c.mayBeNegative); }), QString::fromUtf8(c.message))
            << c.value;
}

// The lower bound is strict, so 0 and -5 fail with the same message. 1e9 is one past 999,999,999.
// 0.0001 is the smallest step and passes, while 1.00001 has five decimals and is refused.
TEST(DocumentChecks, QuantitiesArePositiveBoundedAndFourDecimals) {
    const QString what = QStringLiteral("Jumlah pada baris 1");
    EXPECT_EQ(refusal([&] { checkQuantity(2.5, what); }), QString());
    EXPECT_EQ(refusal([&] { checkQuantity(0.0001, what); }), QString());
    EXPECT_EQ(refusal([&] { checkQuantity(999999999, what); }), QString());
    EXPECT_EQ(refusal([&] { checkQuantity(0, what); }), QStringLiteral("Jumlah pada baris 1 harus lebih dari 0 !"));
    EXPECT_EQ(refusal([&] { checkQuantity(-5, what); }), QStringLiteral("Jumlah pada baris 1 harus lebih dari 0 !"));
    EXPECT_EQ(refusal([&] { checkQuantity(1e9, what); }),
              QStringLiteral("Jumlah pada baris 1 terlalu besar, paling banyak 999,999,999 !"));
    EXPECT_EQ(refusal([&] { checkQuantity(1.00001, what); }),
              QStringLiteral("Jumlah pada baris 1 paling banyak empat angka di belakang titik !"));
}

// A stock count: an empty shelf counts, below 0 does not; size and decimals
// as every quantity.
TEST(DocumentChecks, CountsAreNotNegativeBoundedAndFourDecimals) {
    const QString what = QStringLiteral("Jumlah hitung");
    // 999999998.9999 passes, but 999999999.5 is refused as too large, so the bound is applied to
    // the value as given rather than after rounding. 0.00001 is refused for its decimals, not
    // taken as 0.
    const struct {
        double value;
        const char* message;  // empty: accepted
    } cases[] = {
        {0, ""},
        {0.0001, ""},
        {12.5, ""},
        {999999999, ""},
        {999999998.9999, ""},
        {999999999.5, "Jumlah hitung terlalu besar, paling banyak 999,999,999 !"},
        {-0.5, "Jumlah hitung tidak boleh negatif !"},
        {1e9, "Jumlah hitung terlalu besar, paling banyak 999,999,999 !"},
        {std::nan(""), "Jumlah hitung terlalu besar, paling banyak 999,999,999 !"},
        {0.00001, "Jumlah hitung paling banyak empat angka di belakang titik !"},
        {10.12345, "Jumlah hitung paling banyak empat angka di belakang titik !"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(refusal([&] { checkCount(c.value, what); }), QString::fromUtf8(c.message)) << c.value;
}

// 3 × 1234.57 = 3703.71 matches exactly, and 1.5 × 0.33 = 0.495 becomes 0.50 at two decimals. The
// last argument is the line number shown in the message, with amounts printed with thousands
// commas. checkSum passes 100 against 100.004 because both are 100.00, but refuses 101.
TEST(DocumentChecks, LineTotalIsQuantityTimesPriceToTheSen) {
    EXPECT_EQ(refusal([] { checkLineTotal(2, 3000, 6000, 1); }), QString());
    EXPECT_EQ(refusal([] { checkLineTotal(3, 1234.57, 3703.71, 1); }), QString());
    EXPECT_EQ(refusal([] { checkLineTotal(1.5, 0.33, 0.5, 1); }), QString());  // 0.495 rounds up
    EXPECT_EQ(refusal([] { checkLineTotal(2, 3000, 1, 4); }),
              QStringLiteral("Total pada baris 4 (1.00) tidak sama dengan jumlah x harga (6,000.00) !"));
    EXPECT_EQ(refusal([] { checkSum(100, 100.004, QStringLiteral("Total")); }), QString());
    EXPECT_EQ(refusal([] { checkSum(100, 101, QStringLiteral("Total")); }),
              QStringLiteral("Total (100.00) tidak sama dengan jumlah baris-barisnya (101.00) !"));
}

// 31 February makes an invalid QDate and is refused. When the third argument is false, a null due
// date passes. A due date equal to the document date passes, and one day earlier does not.
TEST(DocumentChecks, DatesAreRealAndDueDatesNotBeforeTheDocument) {
    const QDate day(2026, 3, 10);
    EXPECT_EQ(refusal([&] { checkDocumentDates(day, QDate(), false); }), QString());
    EXPECT_EQ(refusal([&] { checkDocumentDates(day, day, true); }), QString());
    EXPECT_EQ(refusal([&] { checkDocumentDates(QDate(2026, 2, 31), QDate(), false); }),
              QStringLiteral("Tanggal transaksi tidak valid !"));
    EXPECT_EQ(refusal([&] { checkDocumentDates(day, QDate(2026, 2, 31), true); }),
              QStringLiteral("Tanggal jatuh tempo tidak valid !"));
    EXPECT_EQ(refusal([&] { checkDocumentDates(day, day.addDays(-1), true); }),
              QStringLiteral("Tanggal jatuh tempo tidak boleh sebelum tanggal transaksi !"));
}

// The years a shop can mean, 1900 to 2099, for every date a document holds.
TEST(DocumentChecks, DatesOutsideTheYearsAShopMeansAreRefused) {
    // The message joins the field name, the date as dd/MM/yyyy and this suffix. Both ends, 1
    // January 1900 and 31 December 2099, are accepted.
    const QString years = QStringLiteral(" tidak bisa dipakai : tahun harus dari 1900 sampai 2099 !");
    const QDate first(1900, 1, 1), last(2099, 12, 31);
    EXPECT_EQ(refusal([&] { checkDocumentDates(first, last, true); }), QString());
    EXPECT_EQ(refusal([&] { checkDocumentDates(last, QDate(), false); }), QString());
    EXPECT_EQ(refusal([&] { checkDocumentDates(QDate(6120, 2, 1), QDate(), false); }),
              QStringLiteral("Tanggal transaksi 01/02/6120") + years);
    EXPECT_EQ(refusal([&] { checkDocumentDates(QDate(1899, 12, 31), QDate(), false); }),
              QStringLiteral("Tanggal transaksi 31/12/1899") + years);
    EXPECT_EQ(refusal([&] { checkDocumentDates(last, QDate(2100, 1, 1), true); }),
              QStringLiteral("Tanggal jatuh tempo 01/01/2100") + years);
    // checkOrderTerms applies the same year range to its delivery date.
    EXPECT_EQ(refusal([&] { checkOrderTerms(last, QDate(9999, 9, 9), 0); }),
              QStringLiteral("Tanggal kirim 09/09/9999") + years);
    EXPECT_EQ(refusal([&] { checkShopDate(QStringLiteral("Tgl. Cair"), QDate(2100, 1, 1)); }),
              QStringLiteral("Tgl. Cair 01/01/2100") + years);
    // A null date passes checkShopDate, so leaving that date empty is not refused.
    EXPECT_EQ(refusal([&] { checkShopDate(QStringLiteral("Tgl. Cair"), QDate()); }), QString());
}

}  // namespace
}  // namespace bx
