/*
 * Checks the two payment references a clerk types and posts a tax payment's journal.
 * checkedTaxPaymentRefs strips whitespace, capitalises NTPN and refuses any box that breaks its
 * rule with a ValidationError naming that box. postTaxPayment builds a header dated today and a
 * balanced debit and credit pair, and hands them to post_journal.
 */
#include "tax/tax_payment.h"

#include "platform/clock.h"
#include "platform/errors.h"
#include "platform/format.h"

namespace bx {
namespace {

// Drops every whitespace character, inner ones too: "1234 5678" becomes "12345678".
QString taxRefWithoutSpaces(const QString& text) {
    QString out;
    for (const QChar c : text)
        if (!c.isSpace()) out += c;
    return out;
}

// ASCII ranges only: other scripts' digits and accented letters fail.
bool taxRefDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }
bool taxRefLetter(QChar c) { return c >= QLatin1Char('A') && c <= QLatin1Char('Z'); }

// The box name goes into RefusedBox, so the refusal names the field that broke the rule.
[[noreturn]] void refuseTaxRef(const QString& text, const char* box) {
    throw ValidationError(text, QStringLiteral("Pesan"), RefusedBox{QString::fromLatin1(box)});
}

}  // namespace

TaxPaymentRefs checkedTaxPaymentRefs(const TaxPaymentRefs& typed) {
    // NTPN is upper-cased before the check, so letters typed in lower case pass.
    TaxPaymentRefs refs{taxRefWithoutSpaces(typed.billingCode), taxRefWithoutSpaces(typed.ntpn).toUpper()};
    if (refs.billingCode.isEmpty()) refuseTaxRef(QStringLiteral("Kode Billing belum diisi !"), "Kode Billing");
    // Emptiness is checked first, so a blank box gets its own message rather than the length one.
    if (refs.billingCode.size() != 15 || !std::all_of(refs.billingCode.begin(), refs.billingCode.end(), taxRefDigit))
        refuseTaxRef(QStringLiteral("Kode Billing harus 15 angka !"), "Kode Billing");
    if (refs.ntpn.isEmpty()) refuseTaxRef(QStringLiteral("NTPN belum diisi !"), "NTPN");
    if (refs.ntpn.size() != 16 ||
        !std::all_of(refs.ntpn.begin(), refs.ntpn.end(), [](QChar c) { return taxRefDigit(c) || taxRefLetter(c); }))
        refuseTaxRef(QStringLiteral("NTPN harus 16 huruf atau angka !"), "NTPN");
    return refs;
}

PostedJournal postTaxPayment(Database& db, const TaxPaymentJournal& p) {
    // The negated test also refuses NaN. Amounts of half a sen or less are refused.
    if (!(p.amount > 0.005)) throw ValidationError(QStringLiteral("Tidak ada yang harus dibayar."));
    JournalHeader header;
    header.tanggal = clock::today();
    header.noRef = p.noRef;
    header.keterangan = p.remark;
    header.kode = p.kind;
    // One amount on both sides, so the journal balances.
    const std::vector<JournalLine> lines = {{p.debit.perkiraan, p.remark, p.amount, 0},
                                            {p.cash.perkiraan, p.remark, 0, p.amount}};
    return post_journal(db, header, lines);
}

}  // namespace bx
