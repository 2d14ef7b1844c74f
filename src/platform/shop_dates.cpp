/*
 * Checks dates against the years kFirstShopYear to kLastShopYear and words the refusal for a date
 * outside them.
 */
#include "platform/shop_dates.h"

#include "platform/format.h"

namespace bx {

bool isShopDate(const QDate& date) {
    return date.isValid() && date.year() >= kFirstShopYear && date.year() <= kLastShopYear;
}

QString shopDateRefusal(const QString& what, const QDate& date) {
    // An invalid date gives no refusal here, so callers deal with it separately.
    if (!date.isValid() || isShopDate(date)) return {};
    return outsideShopYears(what + QLatin1Char(' ') + showDate(date));
}

QString outsideShopYears(const QString& named) {
    return QStringLiteral("%1 tidak bisa dipakai : tahun harus dari %2 sampai %3 !")
        .arg(named)
        .arg(kFirstShopYear)
        .arg(kLastShopYear);
}

}  // namespace bx
