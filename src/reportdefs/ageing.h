#pragma once
// How far open items are past due, and the ageing of every party:
//
//   e11  direct   payables of every active supplier in five buckets    CetakAPAge
//   f12  direct   receivables of every active customer in five buckets CetakARAge
//
// Days past due are counted here, in one place, from the stored due date and
// the reference date (calendar days, whole days, the same on every engine);
// the open-position reports use the same count.
#include "platform/report_blocks.h"

#include <QDate>
#include <QVariant>
#include <functional>
#include <optional>

namespace bx {
class Database;
}

namespace bx::reportdefs {

// Calendar days from the due date `dueDate` (as stored: ISO text or a date)
// to `reference`: 0 on the due date, positive once it has passed, negative
// before it. None when the item has no due date (empty, NULL or no date).
std::optional<qint64> daysPastDue(const QVariant& dueDate, const QDate& reference);

enum class AgeingSide { Payables, Receivables };

// The bucket column (n1..n5) an item falls in: "Belum Tempo" d < 1, "0-30"
// 1..29, "30-60" 30..59, "60-90" 60..89, ">90" from 90 days and without a
// due date.
QString ageingBucket(std::optional<qint64> days);

report::Layout CetakAPAge();
report::Layout CetakARAge();

// Progress of a run: `value` steps done of `maximum`.
using AgeingProgress = std::function<void(int value, int maximum)>;

// One row per active party by name (c1 its number, t1 code, t2 name, c2 the
// open total, n1..n5 the buckets on `today`); a party with nothing open keeps
// a row of zeros. The rows are the run's own (nothing is written), so two
// users printing at once each print theirs. Without an active party a
// ValidationError " Tidak ada data". The open items are read in one query.
report::DocumentPrint ageingReport(Database& db, AgeingSide side, const QDate& today,
                                   const AgeingProgress& progress = {});

}  // namespace bx::reportdefs
