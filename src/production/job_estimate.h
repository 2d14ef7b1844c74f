#pragma once
// The material estimate of a job: the lines of `jobbahan` under the job's
// code, entered on the estimate screen and written as a whole. An estimate
// moves no stock, posts no journal and takes no document number.
#include "production/jobs.h"

#include <vector>

namespace bx {

class Database;

// "Simpan" and "Update" alike: the job's stored lines are replaced by
// `lines`, in the order given, in one unit of work under the save lock.
// Refused before anything is touched (ValidationError): no line, a zero
// total or one beyond a number, each named by its line's cell
// (refuseZeroTotal, refuseUnreadableTotal), a quantity of 0 or below, a
// price the books cannot hold, an item not on file, a unit that is not the
// item's. A refused or failing save leaves the stored lines as they were.
// Returns the estimate's total (the sum of quantity x price, to the sen).
double saveEstimate(Database& db, const QString& job, const std::vector<JobMaterial>& lines);

// The total of estimate lines as the screen shows it.
double estimateTotal(const std::vector<JobMaterial>& lines);

}  // namespace bx
