/*
 * Runs a report query and turns a storage failure into a ReportError. It prefers the database's
 * own SQL error text and falls back to the error's general text when that is empty.
 */
#include "reports/report_query.h"

#include "core/database.h"
#include "platform/format.h"
#include "platform/report_layout.h"

namespace bx::reports {

report::RowSet queryRows(Database& db, const QString& sql, const QVariantList& params, const QStringList& added) {
    try {
        return db.allRows(sql, params, added);
    } catch (const StorageError& e) {
        throw report::ReportError(e.sqlError().isEmpty() ? e.text() : e.sqlError());
    }
}

QVariant dateParam(const QDate& date) { return isoDate(date); }

}  // namespace bx::reports
