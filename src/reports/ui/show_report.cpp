#include "reports/ui/show_report.h"

#include "platform/report_pages.h"
#include "platform/ui/report_preview.h"
#include "reports/report_frame.h"

namespace bx::reports {

report::ReportPreview* showReport(const report::Layout& layout, report::RowSet rows) {
    return showReport(layout, std::move(rows),
                      layout.hasItem(kTitleLabel) ? layout.item(kTitleLabel).caption : QString());
}

report::ReportPreview* showReport(const report::Layout& layout, report::RowSet rows, const QString& caption) {
    // A long report shows its first page while the rest is laid out.
    auto pages = std::make_unique<report::PageStream>(layout, std::move(rows));
    return report::ReportPreview::present(std::move(pages), caption.isEmpty() ? layout.name : caption);
}

namespace {

// Whether the first page prints a sum or count over every row: the report header's,
// or the page header's or footer's.
bool firstPageSumsEveryRow(const report::Layout& layout) {
    for (const report::Band* band : {&layout.reportHeader, &layout.pageHeader, &layout.pageFooter})
        for (const report::Item& it : band->items)
            if (it.kind == report::ItemKind::Sum || it.kind == report::ItemKind::Count) return true;
    return false;
}

}  // namespace

report::ReportPreview* showReport(const report::Layout& layout, RowsInSteps rows, const QString& caption) {
    if (rows.firstIsEvery || !rows.every) return showReport(layout, std::move(rows.first), caption);
    // A first page that sums every row waits for every row.
    if (firstPageSumsEveryRow(layout)) return showReport(layout, rows.every(), caption);
    const QString title = caption.isEmpty() ? layout.name : caption;
    auto first = std::make_unique<report::PageStream>(layout, std::move(rows.first));
    report::ReportPreview::RestOfReport rest = [layout, every = std::move(rows.every)] {
        return std::make_unique<report::PageStream>(layout, every());
    };
    report::ReportPreview::FirstOfReport firstOf;
    if (rows.firstOf && rows.firstGroups > 0)
        firstOf = [layout, read = std::move(rows.firstOf)](int groups, bool& all) {
            return std::make_unique<report::PageStream>(layout, read(groups, all));
        };
    return report::ReportPreview::present(std::move(first), std::move(rest), title, std::move(firstOf),
                                          rows.firstGroups);
}

}  // namespace bx::reports
