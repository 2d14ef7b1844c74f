#pragma once
// The sales chart's figures: the sales of one month per day (31 categories
// "1".."31", whatever the month's length) or of one year per month (12
// categories), of every kind, for all customers, one customer or one user,
// each category in millions of rupiah, with the period's total. Computed in
// memory for each drawing: nothing is written, so two users drawing at once
// never meet.
#include <QString>
#include <functional>
#include <vector>

namespace bx {
class Database;
}

namespace bx::reports {

enum class SalesChartPeriod { Month, Year };
enum class SalesChartScope { All, Customer, User };

struct SalesChartRequest {
    SalesChartPeriod period = SalesChartPeriod::Month;
    int month = 1;  // 1..12, read for a month only
    int year = 2000;
    SalesChartScope scope = SalesChartScope::All;
    QString customerCode;  // SalesChartScope::Customer
    QString userId;        // SalesChartScope::User: sales whose number carries it (docNumberUser)
};

struct SalesChartCategory {
    QString label;     // the day or month number without a leading zero
    double value = 0;  // millions of rupiah
};

struct SalesChart {
    std::vector<SalesChartCategory> categories;
    double total = 0;  // rupiah
    int salesRead = 0;
};

// Told (done, total) after each sale read.
using SalesChartProgress = std::function<void(int done, int total)>;

// The figures of one drawing. A month outside 1..12 or a year that is not
// four digits, or a failing query, is a ReportError.
SalesChart salesChart(Database& db, const SalesChartRequest& request, const SalesChartProgress& progress = {});

// What the chart says when a drawing fails.
QString salesChartFailure();

}  // namespace bx::reports
