#pragma once
// The small business's final income tax (PPh Final UMKM, PP 55/2022 and PMK
// 164/2023): each month's gross turnover as this tax counts it, the untaxed
// band of a person, the tax, its due date, the warnings of the regime's limits,
// and the booking of a month's payment. Every rule of it lives here; the
// screen "PPh Final UMKM" reads and shows.
//
// The month's gross turnover: the `total` of every sale dated in the month
// (`hpenjualan`: direct sales, deliveries of orders, adjustments and the
// till's sales; `total` is before VAT and freight), less the `total` of every
// sales return dated in it (`hrjual`). VAT and freight are not turnover.
#include "ledger/journal.h"
#include "tax/tax_payment.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <array>

namespace bx {

class Database;

// The settings (text rows of `tambahan`, core/settings.h) with their defaults.
struct PphFinalSettings {
    double rate = 0.5;                               // "pphtarif": percent of the taxed turnover
    double band = 500000000;                         // "pphbebas": a person's untaxed turnover a year
    double limit = 4800000000;                       // "pphbatas": the year's turnover the regime allows
    int yearsPerson = 7;                             // "pphthop"
    int yearsEntity = 4;                             // "pphthbadan": CV, firma, koperasi, BUMDes, PT perorangan
    int yearsPt = 3;                                 // "pphthpt"
    QString taxCode = QStringLiteral("411128-420");  // "pphkap"
    QString expenseAccount;                          // "pphbiaya": the expense or payable "Bayar" debits
    QString cashAccount;                             // "pphkas": Kas or Bank, credited
};

PphFinalSettings readPphFinalSettings(Database& db);
// Checks the values (a rate above 0 and at most 100, a band and a limit not
// below 0, years from 1 to 99, a tax code, accounts that exist and post) and
// writes them in one transaction; a refusal names the box and writes nothing.
void savePphFinalSettings(Database& db, const PphFinalSettings& settings);

struct PphFinalMonth {
    int month = 0;          // 1..12
    double turnover = 0;    // the month's gross turnover
    double yearToDate = 0;  // the year's turnover up to and including this month
    double bandUsed = 0;    // the untaxed band used up to this month (a person only)
    double taxed = 0;       // the turnover the tax is taken from
    double tax = 0;         // rate x taxed, rounded down to the rupiah
    QDate dueDate;          // the 15th of the next month
    bool ended = false;     // the month is over (today is past its last day)
    double paid = 0;        // what its payments paid
    double remaining = 0;   // "Kurang Bayar": tax - paid, above 0; 0 outside the regime
    // "Lebih Bayar": paid - tax, above 0 (a sales return dated in the month
    // after it was paid lowered its tax); outside the regime all it paid,
    // as nothing is owed under it. The program books no refund.
    double overpaid = 0;
    QStringList journals;      // the payments' journals in order
    QStringList billingCodes;  // the payments' billing codes in order (a payment kept without one adds none)
    QStringList ntpns;         // the payments' NTPNs in order (the same)
    QString journal;           // the last payment's journal, empty while unpaid
};

struct PphFinalYear {
    int year = 0;
    bool person = false;  // an "orang pribadi": the untaxed band applies
    std::array<PphFinalMonth, 12> months{};
    double turnover = 0;
    double tax = 0;
    int limitPassedIn = 0;  // the month whose turnover takes the year past the limit, 0 none
    int lastYear = 0;       // the regime's last year (first year + years per kind - 1), 0 unknown
    QString taxCode;
    QStringList warnings;  // what the clerk must know, in the program's words
    // The year is outside the regime (a year after one whose turnover passed
    // the limit, a year past or before the regime's years, a company without
    // its kind or first year): nothing is owed under it and "Bayar" refuses
    // with `outsideReason`. The months' figures still show what the rate
    // would give.
    bool outside = false;
    QString outsideReason;
    double paid = 0;       // the year's payments
    double remaining = 0;  // the year's "Kurang Bayar"
    double overpaid = 0;   // the year's "Lebih Bayar" (tax - paid = remaining - overpaid)
};

// The year's figures from each month's turnover (index 0 January), for a
// person or not; the warnings of the limit. No database: the rule itself.
PphFinalYear pphFinalOf(int year, const std::array<double, 12>& turnover, bool person,
                        const PphFinalSettings& settings);

// The year of the company: its turnover read from the books, its kind and
// first year from `perusahaan`, each month's payments; the warnings of the
// limit, of the regime's years run out, of a company without a kind and of
// each month paid above its tax (the refund is the bookkeeper's); and
// whether the year is outside the regime (an earlier year from the first one
// whose turnover passed the limit ends it from the next year on).
PphFinalYear pphFinalYear(Database& db, int year);

// "Bayar": books what the month still owes ("Kurang Bayar": its tax less its
// payments) through the tax payment piece (tax/tax_payment.h): a journal
// of kind "pph" dated today, debit the expense or payable, credit Kas or
// Bank, both from the settings, its remark naming the month (a further
// payment says "kurang bayar"), and records it with the billing code and
// NTPN typed, under the save lock. Refused: a month that has not ended, a
// year outside the regime (saying why), a month that owes nothing (a month
// paid whole names its journals). Two workstations paying at once book once.
PostedJournal payPphFinal(Database& db, int year, int month, const TaxPaymentRefs& refs);
// The checks of "Bayar" without booking (for the question before it): what
// it would pay now, or the refusal it would give.
double pphFinalDue(Database& db, int year, int month);

// The account the payment is made from (the setting "pphkas"): refused by
// name when none is chosen or it is no money, saying why (ledger/linking.h,
// isMoneyAccount).
LinkedAccount pphFinalPaymentAccount(Database& db);

// "Januari".."Desember".
QString indonesianMonthName(int month);

}  // namespace bx
