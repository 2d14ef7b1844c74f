#pragma once
// The rights a screen needs before it opens, whichever way it is reached (the
// menu, the icon bar, the dashboard, another screen's button, the report
// catalogue): the rows of the screen in the table of rights per action
// (core/action_rights.h). A screen the menu or the dashboard opens needs the
// rights of one of its menu items (the item and every submenu above it, as the
// rights table switches them off) or of its dashboard shortcut; a report
// screen the report-group rights of the reports it prints. The screen registry
// asks this before it builds or shows a screen.
#include <QString>
#include <QStringList>
#include <functional>

namespace bx {

// Whether a user with the rights string `flag` may open the screen `name`.
// A screen the table does not name is refused.
bool screenAllowed(const QString& name, const QString& flag);

// Whether the table names the screen (a test holds every registered screen to it).
bool screenInRightsTable(const QString& name);

// The report layer tells which report groups' right boxes (`CCommand1`..7)
// open a report screen: any one of them is enough; none, the screen is refused.
using ReportGroupBoxes = std::function<QStringList(const QString& screen)>;
void setReportGroupBoxes(ReportGroupBoxes boxes);

}  // namespace bx
