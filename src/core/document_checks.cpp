/*
 * Implements the checks a save runs on amounts, quantities, line totals, header sums and dates,
 * each throwing ValidationError at the first rule broken. Amount and quantity checks share
 * hasAtMostDecimals and their size limits; checkQuantity and checkCount differ only in the sign
 * they refuse. checkDocumentDates and checkOrderTerms pass each date through checkShopDate, which
 * throws with the text shopDateRefusal gives.
 */
#include "core/document_checks.h"

#include "platform/errors.h"
#include "platform/format.h"
#include "platform/shop_dates.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace bx {

bool hasAtMostDecimals(double value, int decimals) {
    if (!std::isfinite(value)) return false;
    // Example with two decimals: 12.34 scales to about 1234, within the slack of a whole number,
    // so it passes; 12.345 scales to 1234.5 and fails.
    const double scaled = value * std::pow(10.0, decimals);
    // A figure other than 0 that those decimals round to 0 (a quantity of
    // 1e-12) has more of them, however small the rest is.
    if (value != 0 && std::round(scaled) == 0) return false;
    // The product of a typed decimal lands within a few ulps of a whole number.
    const double slack = std::max(1e-6, std::fabs(scaled) * 8 * DBL_EPSILON);
    return std::fabs(scaled - std::round(scaled)) <= slack;
}

QString lineLabel(int line) { return QStringLiteral("baris %1").arg(line); }

double checkAmountSize(double value, const QString& what) {
    // The size is judged after rounding to the sen; NaN and infinity are refused here, so later
    // checks see only finite values.
    if (!std::isfinite(value) || std::fabs(roundMoney(value)) > kMaxAmount + 0.001)
        throw ValidationError(QStringLiteral("%1 terlalu besar, paling banyak 999,999,999,999.99 !").arg(what));
    return roundMoney(value);
}

void checkAmount(double value, const QString& what, bool mayBeNegative) {
    checkAmountSize(value, what);
    // Size is checked first, so a huge negative gets the size message; a negative that moneyIsZero
    // counts as zero passes.
    if (!mayBeNegative && value < 0 && !moneyIsZero(value))
        throw ValidationError(QStringLiteral("%1 tidak boleh negatif !").arg(what));
    if (!hasAtMostDecimals(value, kAmountDecimals))
        throw ValidationError(QStringLiteral("%1 paling banyak dua angka di belakang titik !").arg(what));
}

namespace {

// The size and the decimals every quantity keeps to, its sign aside.
void checkQuantitySize(double value, const QString& what) {
    // Only the upper bound is checked here; negative infinity fails isfinite, and callers refuse
    // their own signs.
    if (!std::isfinite(value) || value > kMaxQuantity + 1e-6)
        throw ValidationError(QStringLiteral("%1 terlalu besar, paling banyak 999,999,999 !").arg(what));
}

void checkQuantityDecimals(double value, const QString& what) {
    if (!hasAtMostDecimals(value, kQuantityDecimals))
        throw ValidationError(QStringLiteral("%1 paling banyak empat angka di belakang titik !").arg(what));
}

}  // namespace

void checkQuantity(double value, const QString& what) {
    checkQuantitySize(value, what);
    // Order is size, sign, decimals: -5 passes the size check and is refused here as not above 0.
    if (value <= 0) throw ValidationError(QStringLiteral("%1 harus lebih dari 0 !").arg(what));
    checkQuantityDecimals(value, what);
}

void checkCount(double value, const QString& what) {
    checkQuantitySize(value, what);
    if (value < 0) throw ValidationError(QStringLiteral("%1 tidak boleh negatif !").arg(what));
    checkQuantityDecimals(value, what);
}

void checkLineTotal(double quantity, double price, double total, int line) {
    // The total must equal the product rounded to the sen; the message shows the product
    // unrounded.
    if (!moneyEquals(total, roundMoney(quantity * price)))
        throw ValidationError(QStringLiteral("Total pada baris %1 (%2) tidak sama dengan jumlah x harga (%3) !")
                                  .arg(line)
                                  .arg(formatStandard(total), formatStandard(quantity * price)));
}

void checkSum(double shown, double computed, const QString& what) {
    if (!moneyEquals(shown, computed))
        throw ValidationError(QStringLiteral("%1 (%2) tidak sama dengan jumlah baris-barisnya (%3) !")
                                  .arg(what, formatStandard(shown), formatStandard(computed)));
}

void checkDocumentDates(const QDate& date, const QDate& due, bool dueNeeded) {
    // The document's date box, captioned "Tanggal", takes the keys.
    if (!date.isValid())
        throw ValidationError(QStringLiteral("Tanggal transaksi tidak valid !"), QStringLiteral("Pesan"),
                              RefusedBox{QStringLiteral("Tanggal")});
    // A due date is only required when dueNeeded; otherwise an invalid one goes on to
    // checkShopDate.
    if (dueNeeded && !due.isValid()) throw ValidationError(QStringLiteral("Tanggal jatuh tempo tidak valid !"));
    checkShopDate(QStringLiteral("Tanggal transaksi"), date);
    checkShopDate(QStringLiteral("Tanggal jatuh tempo"), due);
    // An invalid due date skips the ordering check.
    if (due.isValid() && due < date)
        throw ValidationError(QStringLiteral("Tanggal jatuh tempo tidak boleh sebelum tanggal transaksi !"));
}

void checkShopDate(const QString& what, const QDate& date) {
    if (const QString why = shopDateRefusal(what, date); !why.isEmpty()) throw ValidationError(why);
}

void checkOrderTerms(const QDate& date, const QDate& delivery, int validityDays) {
    checkShopDate(QStringLiteral("Tanggal kirim"), delivery);
    // The order is judged only when both dates are valid.
    if (delivery.isValid() && date.isValid() && delivery < date)
        throw ValidationError(QStringLiteral("Tanggal kirim tidak boleh sebelum tanggal order !"));
    if (validityDays < 0) throw ValidationError(QStringLiteral("Masa berlaku tidak boleh negatif !"));
    // Validity must lie from 0 to kLongestOrderValidity days inclusive.
    if (validityDays > kLongestOrderValidity)
        throw ValidationError(QStringLiteral("Masa berlaku paling lama %1 hari !").arg(kLongestOrderValidity));
}

}  // namespace bx
