#pragma once
// The one check of a report's period: a period whose end lies before its
// start is refused with one message, by every report service that takes a
// date range and by every parameter screen before it runs one, so that no
// report prints "Periode : 14/12/2026 Sampai 01/12/2026" with empty totals,
// and none that writes its own working data (the slow movers' marks) starts.
#include <QDate>
#include <QString>

namespace bx::reports {

// The refusal's text for `from` .. `to`.
QString reversedPeriodMessage(const QDate& from, const QDate& to);

// Throws ValidationError (title "Pesan") when both dates are given and `to`
// is before `from`; a missing date is left to the report's own check.
void checkPeriod(const QDate& from, const QDate& to);

}  // namespace bx::reports
