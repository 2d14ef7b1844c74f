/*
 * Keeps one program-wide table from catalogue code to action. Registering replaces any earlier
 * action, an empty action removes the entry, and a lookup returns a pointer into the table or
 * nullptr.
 */
#include "reports/ui/report_actions.h"

#include <QHash>

namespace bx::reports {
namespace {

QHash<QString, ReportAction>& reportActions() {
    static QHash<QString, ReportAction> actions;
    return actions;
}

}  // namespace

void registerReportAction(const QString& code, ReportAction action) {
    if (action)
        reportActions()[code] = std::move(action);
    else
        reportActions().remove(code);
}

const ReportAction* reportAction(const QString& code) {
    const auto it = reportActions().constFind(code);
    // The pointer refers into the hash, so it is meant to be used before the table is changed
    // again.
    return it == reportActions().constEnd() ? nullptr : &it.value();
}

bool reportRegistered(const QString& code) { return reportAction(code) != nullptr; }

}  // namespace bx::reports
