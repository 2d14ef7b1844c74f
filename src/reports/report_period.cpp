/*
 * Builds the single refusal text for a reversed period and throws it. A missing (invalid) date on
 * either side passes, and equal dates pass too, since only to < from is refused.
 */
#include "reports/report_period.h"

#include "platform/errors.h"
#include "platform/format.h"

namespace bx::reports {

QString reversedPeriodMessage(const QDate& from, const QDate& to) {
    return QStringLiteral("Periode salah : tanggal \"Sampai\" (%1) sebelum tanggal \"Dari\" (%2) !")
        .arg(showDate(to), showDate(from));
}

void checkPeriod(const QDate& from, const QDate& to) {
    if (from.isValid() && to.isValid() && to < from) throw ValidationError(reversedPeriodMessage(from, to));
}

}  // namespace bx::reports
