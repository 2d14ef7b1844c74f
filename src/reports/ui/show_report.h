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

namespace bx::report {
class ReportPreview;
}

namespace bx::reports {

report::ReportPreview* showReport(const report::Layout& layout, report::RowSet rows);
// The same under the window caption `caption` (a layout whose Label4 is not its title).
report::ReportPreview* showReport(const report::Layout& layout, report::RowSet rows, const QString& caption);

}  // namespace bx::reports
