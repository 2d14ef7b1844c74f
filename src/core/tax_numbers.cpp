/*
 * Turns tax numbers typed with punctuation into their bare digits and checks them. taxDigits
 * underlies every path: the tests for "no number", the 16-digit NPWP, the NITKU that is built from
 * or checked against that NPWP, and the invoice numbers whose wanted length depends on the invoice
 * date. Each check has a Problem form that returns a refusal text, empty when the number is
 * accepted, and a require form that throws that text tied to the box's name.
 */
#include "core/tax_numbers.h"

#include "platform/errors.h"

namespace bx {
namespace {

// `wanted` is text, so a caller can pass "15 atau 16" as well as a single count; for example
// "12.345" typed as an NPWP is reported as holding 5 digits.
QString taxDigitCount(const QString& box, const QString& digits, const QString& wanted) {
    return QStringLiteral("%1 harus berisi %2 angka; yang diisi berisi %3 angka.")
        .arg(box, wanted, QString::number(digits.size()));
}

QString taxNotDigits(const QString& box) {
    return QStringLiteral("%1 hanya boleh berisi angka (titik, strip, garis miring dan spasi boleh).").arg(box);
}

// An empty problem means the number is accepted; only a nonempty one throws.
void requireTaxNumber(const QString& problem, const QString& box) {
    if (!problem.isEmpty()) throw ValidationError(problem, QStringLiteral("Pesan"), RefusedBox{box});
}

}  // namespace

bool noTaxNumber(const QString& typed) {
    const QString t = typed.trimmed();
    return t.isEmpty() || t == QLatin1String("-");
}

namespace {

// None given, or digits that are all zeros.
bool noneOrZeros(const QString& typed) {
    // Empty, blank or "-" counts as no number before any digit is looked at.
    if (noTaxNumber(typed)) return true;
    const auto digits = taxDigits(typed);
    // A text with other characters, or one of punctuation only such as "..", is not taken as none,
    // so the Problem checks still see it and refuse it.
    if (!digits || digits->isEmpty()) return false;
    for (QChar c : *digits)
        if (c != u'0') return false;
    return true;
}

}  // namespace

bool noNpwp(const QString& typed) { return noneOrZeros(typed); }
bool noNitku(const QString& typed) { return noneOrZeros(typed); }

std::optional<QString> taxDigits(const QString& typed) {
    QString digits;
    // The first character that is not a digit, '.', '-', '/' or whitespace rejects the whole text;
    // an empty text gives an empty string, not nullopt.
    for (QChar c : typed) {
        if (c >= u'0' && c <= u'9')
            digits += c;
        else if (c != u'.' && c != u'-' && c != u'/' && !c.isSpace())
            return std::nullopt;
    }
    return digits;
}

std::optional<QString> npwp16(const QString& typed) {
    if (noNpwp(typed)) return std::nullopt;
    const auto digits = taxDigits(typed);
    if (!digits) return std::nullopt;
    if (digits->size() == 15) return QLatin1Char('0') + *digits;
    if (digits->size() == 16) return *digits;
    return std::nullopt;
}

QString partyTaxNumber(const QString& typedNpwp, const QString& typedNik) {
    // An NPWP that is present but not 15 or 16 digits falls back to its trimmed text; the NIK is
    // read only when there is no NPWP.
    if (!noNpwp(typedNpwp)) return npwp16(typedNpwp).value_or(typedNpwp.trimmed());
    if (!noTaxNumber(typedNik)) return taxDigits(typedNik).value_or(typedNik.trimmed());
    return {};
}

std::optional<QString> nitkuOf(const QString& typedNpwp, const QString& typedNitku) {
    const auto npwp = npwp16(typedNpwp);
    if (!npwp) return std::nullopt;
    // With a valid NPWP and no NITKU, the head office's NITKU is built: the 16 digits plus
    // "000000", 22 in all.
    if (noNitku(typedNitku)) return *npwp + kHeadOfficePlace;
    // Passing nitkuProblem here means taxDigits succeeded with 22 digits, so the dereference below
    // holds.
    if (!nitkuProblem(typedNitku, typedNpwp).isEmpty()) return std::nullopt;
    return *taxDigits(typedNitku);
}

QString npwpProblem(const QString& typed, const QString& box) {
    if (noNpwp(typed)) return {};
    const auto digits = taxDigits(typed);
    if (!digits) return taxNotDigits(box);
    if (digits->size() != 15 && digits->size() != 16) return taxDigitCount(box, *digits, QStringLiteral("15 atau 16"));
    return {};
}

QString nikProblem(const QString& typed, const QString& box) {
    if (noTaxNumber(typed)) return {};
    const auto digits = taxDigits(typed);
    if (!digits) return taxNotDigits(box);
    if (digits->size() != kNikDigits) return taxDigitCount(box, *digits, QString::number(kNikDigits));
    return {};
}

QString nitkuProblem(const QString& typed, const QString& typedNpwp, const QString& box) {
    if (noNitku(typed)) return {};
    const auto digits = taxDigits(typed);
    if (!digits) return taxNotDigits(box);
    if (digits->size() != kNitkuDigits) return taxDigitCount(box, *digits, QString::number(kNitkuDigits));
    const auto npwp = npwp16(typedNpwp);
    // The prefix test needs the 16-digit NPWP, so a NITKU next to a missing or malformed NPWP is
    // refused even when its digit count is right.
    if (!npwp) return QStringLiteral("%1 hanya diisi bila NPWP diisi dengan benar.").arg(box);
    if (!digits->startsWith(*npwp))
        return QStringLiteral("%1 harus diawali 16 angka NPWP (%2), lalu 6 angka tempat usaha (%3 untuk kantor pusat).")
            .arg(box, *npwp, kHeadOfficePlace);
    return {};
}

std::optional<QString> taxInvoiceNumber(const QString& typed) {
    // Unlike the Problem form, a blank text here gives zero digits and so nullopt.
    const auto digits = taxDigits(typed.trimmed());
    if (!digits || digits->size() != kTaxInvoiceDigits) return std::nullopt;
    return digits;
}

QString taxInvoiceNumberProblem(const QString& typed, const QString& what) {
    // Only a blank text is accepted as no number; "-" gives zero digits and gets the count
    // refusal.
    if (typed.trimmed().isEmpty()) return {};
    const auto digits = taxDigits(typed);
    if (!digits) return taxNotDigits(what);
    if (digits->size() != kTaxInvoiceDigits) return taxDigitCount(what, *digits, QString::number(kTaxInvoiceDigits));
    return {};
}

QDate coretaxStart() { return QDate(2025, 1, 1); }

namespace {

// The digits a supplier's tax invoice of that date has.
int supplierTaxInvoiceDigits(const QDate& dated) {
    // An invalid date falls to the 17-digit length, so the Problem form judges an undated number
    // by it while supplierTaxInvoiceNumber refuses any number without a date.
    return dated.isValid() && dated < coretaxStart() ? kOldTaxInvoiceDigits : kTaxInvoiceDigits;
}

}  // namespace

std::optional<QString> supplierTaxInvoiceNumber(const QString& typed, const QDate& dated) {
    if (!dated.isValid()) return std::nullopt;
    const auto digits = taxDigits(typed.trimmed());
    if (!digits || digits->size() != supplierTaxInvoiceDigits(dated)) return std::nullopt;
    return digits;
}

QString supplierTaxInvoiceNumberProblem(const QString& typed, const QDate& dated, const QString& box) {
    if (typed.trimmed().isEmpty()) return {};
    const auto digits = taxDigits(typed);
    if (!digits) return taxNotDigits(box);
    const int wanted = supplierTaxInvoiceDigits(dated);
    if (digits->size() == wanted) return {};
    // The two texts tell the user which form the date called for.
    if (wanted == kOldTaxInvoiceDigits)
        return QStringLiteral(
                   "%1 bertanggal sebelum 1 Januari 2025 harus berisi %2 angka (bentuk lama); "
                   "yang diisi berisi %3 angka.")
            .arg(box, QString::number(wanted), QString::number(digits->size()));
    return QStringLiteral(
               "%1 harus berisi %2 angka (bentuk Coretax, sejak 1 Januari 2025); yang diisi berisi %3 angka.")
        .arg(box, QString::number(wanted), QString::number(digits->size()));
}

// These only turn a nonempty Problem text into a thrown refusal naming the box.
void requireNpwp(const QString& typed, const QString& box) { requireTaxNumber(npwpProblem(typed, box), box); }
void requireNik(const QString& typed, const QString& box) { requireTaxNumber(nikProblem(typed, box), box); }
void requireNitku(const QString& typed, const QString& typedNpwp, const QString& box) {
    requireTaxNumber(nitkuProblem(typed, typedNpwp, box), box);
}

}  // namespace bx
