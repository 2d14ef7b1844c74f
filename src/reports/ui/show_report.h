#pragma once
// The last step of every report: lay the rows out on the layout and show the
// pages in the layout's preview window (refreshing it when it is open).
// Call it inside guarded(): a ReportError ("Laporan tidak bisa ditampilkan"
// with its reason) is then shown as one message and nothing is previewed.
//
//   guarded([&] {
//       Layout layout = rjurnal();
//       setFrameCaptions(layout, db, showDate(from), showDate(to));
//       showReport(layout, queryRows(db, sql, {dateParam(from), dateParam(to)}));
//   });
#include "platform/report_data.h"
#include "platform/report_layout.h"

#include <functional>

namespace bx::report {
class ReportPreview;
}

namespace bx::reports {

report::ReportPreview* showReport(const report::Layout& layout, report::RowSet rows);
// The same under the window caption `caption` (a layout whose Label4 is not its title).
report::ReportPreview* showReport(const report::Layout& layout, report::RowSet rows, const QString& caption);

// A report read in two steps, so that a long one shows its first page before
// its whole query has run: `first` holds the rows of the report's first
// outermost groups, each group whole, the groups the first ones in the
// layout's order (a query limited to them); `every` reads every row, in the
// preview's next turn (see ReportPreview::present). `firstIsEvery` when the
// first rows are already every row (fewer groups than were asked for):
// nothing more is read. Totals over every row, "%P" and the later pages come
// from every row, exactly as showReport() makes them.
// `firstOf`, when given, reads the rows of the report's first `groups`
// groups as `first` holds them (`first` holds `firstGroups` of them) and
// sets `all` when those were every group: a page turned to beyond the first
// rows before every row is read is laid out from the groups that reach it.
struct RowsInSteps {
    report::RowSet first;
    bool firstIsEvery = false;
    std::function<report::RowSet()> every;
    std::function<report::RowSet(int groups, bool& all)> firstOf = {};
    int firstGroups = 0;
};
report::ReportPreview* showReport(const report::Layout& layout, RowsInSteps rows, const QString& caption);

}  // namespace bx::reports
