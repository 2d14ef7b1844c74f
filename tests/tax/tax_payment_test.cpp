// The one rule of the references a tax payment is typed with: "Kode
// Billing" 15 digits, "NTPN" 16 letters and digits; spaces inside dropped,
// NTPN in capitals; a refusal names its box.
#include "tax/tax_payment.h"
#include "platform/errors.h"

#include <gtest/gtest.h>

using namespace bx;

// Each case runs checkedTaxPaymentRefs once: accepted cases compare the stored pair, refused ones
// catch the ValidationError and compare its text and box.
TEST(TaxPaymentRefs, BillingCodeFifteenDigitsAndNtpnSixteenLettersOrDigits) {
    struct Case {
        const char* billing;
        const char* ntpn;
        // A null storedBilling selects the refusal branch, where storedNtpn goes unread and
        // refusal and box must be set.
        const char* storedBilling;  // nullptr: refused
        const char* storedNtpn;
        const char* refusal;
        const char* box;
    };
    // Traced: " 1234 5678 9012 345 " keeps 15 digits once spaces go, so it stores as
    // 123456789012345. Fourteen or sixteen digits, a letter, a hyphen or non-ASCII digits all get
    // the same "15 angka" refusal.
    const Case cases[] = {
        {"123456789012345", "ABCD1234EFGH5678", "123456789012345", "ABCD1234EFGH5678", nullptr, nullptr},
        {" 1234 5678 9012 345 ", "abcd 1234 efgh 5678", "123456789012345", "ABCD1234EFGH5678", nullptr, nullptr},
        {"123456789012345", "0000111122223333", "123456789012345", "0000111122223333", nullptr, nullptr},
        {"", "ABCD1234EFGH5678", nullptr, nullptr, "Kode Billing belum diisi !", "Kode Billing"},
        {"12345678901234", "ABCD1234EFGH5678", nullptr, nullptr, "Kode Billing harus 15 angka !", "Kode Billing"},
        {"1234567890123456", "ABCD1234EFGH5678", nullptr, nullptr, "Kode Billing harus 15 angka !", "Kode Billing"},
        {"12345678901234A", "ABCD1234EFGH5678", nullptr, nullptr, "Kode Billing harus 15 angka !", "Kode Billing"},
        {"1234567890-2345", "ABCD1234EFGH5678", nullptr, nullptr, "Kode Billing harus 15 angka !", "Kode Billing"},
        {"١٢٣٤٥٦٧٨٩٠١٢٣٤٥", "ABCD1234EFGH5678", nullptr, nullptr, "Kode Billing harus 15 angka !", "Kode Billing"},
        {"123456789012345", "", nullptr, nullptr, "NTPN belum diisi !", "NTPN"},
        {"123456789012345", "ABCD1234EFGH567", nullptr, nullptr, "NTPN harus 16 huruf atau angka !", "NTPN"},
        {"123456789012345", "ABCD1234EFGH56789", nullptr, nullptr, "NTPN harus 16 huruf atau angka !", "NTPN"},
        {"123456789012345", "ABCD-1234EFGH567", nullptr, nullptr, "NTPN harus 16 huruf atau angka !", "NTPN"},
        {"123456789012345", "ÀBCD1234EFGH5678", nullptr, nullptr, "NTPN harus 16 huruf atau angka !", "NTPN"},
        {"123456789012345", "ABCD1234EFGH567'", nullptr, nullptr, "NTPN harus 16 huruf atau angka !", "NTPN"},
    };
    for (const Case& c : cases) {
        // fromUtf8 keeps the non-ASCII inputs as single characters, so the check sees those
        // characters and not their encoded bytes.
        const TaxPaymentRefs typed{QString::fromUtf8(c.billing), QString::fromUtf8(c.ntpn)};
        // All cases share one test, so the trace names the failing inputs.
        SCOPED_TRACE(std::string(c.billing) + " / " + c.ntpn);
        if (c.storedBilling) {
            const TaxPaymentRefs stored = checkedTaxPaymentRefs(typed);
            EXPECT_EQ(stored.billingCode, QString::fromLatin1(c.storedBilling));
            EXPECT_EQ(stored.ntpn, QString::fromLatin1(c.storedNtpn));
            // An accepted case must not fall into the refusal check below.
            continue;
        }
        try {
            checkedTaxPaymentRefs(typed);
            // Reached only when nothing was thrown. An exception other than ValidationError is not
            // caught and fails the test.
            ADD_FAILURE() << "not refused";
        } catch (const ValidationError& e) {
            EXPECT_EQ(e.text(), QString::fromUtf8(c.refusal));
            // Every refused case has only one field wrong, so the box names that field.
            EXPECT_EQ(e.box(), QString::fromLatin1(c.box));
        }
    }
}
