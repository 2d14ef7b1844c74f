#pragma once
// The one clock of the program. Document numbers ("MMYY"), due dates and
// time texts read it; tests fix it so their results do not depend on the day.
#include <QDate>
#include <QDateTime>

namespace bx::clock {

QDate today();
QDateTime now();

// Test seam: from now on today()/now() answer this moment (an invalid one restores the real clock).
void setFixed(const QDateTime& moment);
void clearFixed();

// Keeps the clock fixed for one scope.
class FixedClock {
public:
    explicit FixedClock(const QDateTime& moment) { setFixed(moment); }
    explicit FixedClock(const QDate& day) { setFixed(QDateTime(day, QTime(10, 0))); }
    ~FixedClock() { clearFixed(); }
    FixedClock(const FixedClock&) = delete;
    FixedClock& operator=(const FixedClock&) = delete;
};

}  // namespace bx::clock
