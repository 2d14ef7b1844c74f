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

}  // namespace bx::reports
