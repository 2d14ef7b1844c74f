#pragma once
// Running a report's query: one plain SELECT with bound values whose rows feed
// a layout. A failing query stops the report with "Laporan tidak bisa
// ditampilkan" and the database's reason; an empty result is an empty report.
#include "platform/report_data.h"

#include <QDate>
#include <QVariant>

namespace bx {
class Database;
}

namespace bx::reports {

// Runs `sql` with `params` bound in order; throws report::ReportError on failure.
// The `added` columns follow the query's, null on every row, for the values
// the report fills in afterwards: each row is read once, at its final width.
report::RowSet queryRows(Database& db, const QString& sql, const QVariantList& params = {},
                         const QStringList& added = {});

// A date as the value a query compares stored dates (ISO text) with.
QVariant dateParam(const QDate& date);

}  // namespace bx::reports
