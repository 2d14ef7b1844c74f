/*
 * Computes the chart figures for one request by reading the period's sales once and summing them
 * into fixed day or month buckets. The SQL filters by date and, for a customer, by code. The user
 * scope is filtered in memory from each sale's number, and nothing is written.
 */
#include "reports/sales_chart.h"

#include "core/doc_number.h"
#include "platform/format.h"
#include "platform/report_layout.h"
#include "reports/report_query.h"

#include <QDate>

namespace bx::reports {

SalesChart salesChart(Database& db, const SalesChartRequest& r, const SalesChartProgress& progress) {
    const bool perDay = r.period == SalesChartPeriod::Month;
    if (r.year < 1000 || r.year > 9999 || (perDay && (r.month < 1 || r.month > 12)))
        throw report::ReportError(salesChartFailure());
    const QDate from = perDay ? QDate(r.year, r.month, 1) : QDate(r.year, 1, 1);
    // A month runs from its first day to its last: February of a non-leap year gives 1 to 28. Even
    // so, all 31 day buckets are made.
    const QDate to = perDay ? from.addMonths(1).addDays(-1) : QDate(r.year, 12, 31);

    SalesChart chart;
    const int categories = perDay ? 31 : 12;
    for (int i = 1; i <= categories; ++i) chart.categories.push_back({QString::number(i), 0});

    QString sql = QStringLiteral("SELECT nomor, tanggal, total FROM hpenjualan WHERE tanggal BETWEEN ? AND ?");
    QVariantList params{dateParam(from), dateParam(to)};
    if (r.scope == SalesChartScope::Customer) {
        sql += QStringLiteral(" AND kode_pelanggan = ?");
        params << r.customerCode.trimmed();
    }
    const report::RowSet rows = queryRows(db, sql + QStringLiteral(" ORDER BY tanggal, id"), params);
    const int nomorCol = rows.require(QStringLiteral("nomor"));
    const int tanggalCol = rows.require(QStringLiteral("tanggal"));
    const int totalCol = rows.require(QStringLiteral("total"));
    const QString user = r.userId.trimmed();
    chart.salesRead = rows.size();
    Money total;  // the total shown under the chart, added exactly
    for (int i = 0; i < rows.size(); ++i) {
        const report::RowValues row = rows.row(i);
        // A user's sales are those whose number carries the user's id; a
        // cashier sale's code carries none.
        const bool counted =
            r.scope != SalesChartScope::User ||
            (!user.isEmpty() && docNumberUser(row.value(nomorCol).toString()).compare(user, Qt::CaseInsensitive) == 0);
        // The first ten characters keep the date part of the stored text, so a value that also
        // carries a time still parses. A row whose date does not parse is skipped.
        const QDate day = fromIsoDate(row.value(tanggalCol).toString().left(10));
        const double amount = row.value(totalCol).toDouble();
        if (counted && day.isValid() && amount != 0) {
            // The bucket index is the day or month less one. Buckets hold millions, so 2,500,000
            // rupiah adds 2.5 to its bucket, while the Money total keeps exact rupiah.
            SalesChartCategory& c = chart.categories[static_cast<size_t>((perDay ? day.day() : day.month()) - 1)];
            c.value += amount / 1000000.0;
            total += amount;
        }
        // Progress counts every row read, counted or not, so the last call is (n, n).
        if (progress) progress(i + 1, rows.size());
    }
    chart.total = total.amount();
    return chart;
}

QString salesChartFailure() { return QStringLiteral(" sementara tidak bisa di tampilkan, restrat program Anda"); }

}  // namespace bx::reports
