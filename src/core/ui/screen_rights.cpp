/*
 * Decides whether a user's rights string lets a screen open by walking every row of screenRights()
 * that names the screen and asking that row's entry rule. A row is free, needs a fixed list of
 * right positions, takes the rights of any menu item or dashboard shortcut that opens the screen,
 * or defers to the report-group boxes the report layer hands over through setReportGroupBoxes. The
 * entrance sets are built only once, on first use, from the accounting rights, the main menu and
 * the dashboard shortcuts.
 */
#include "core/ui/screen_rights.h"

#include "core/action_rights.h"
#include "core/rights.h"
#include "core/ui/dashboard.h"
#include "core/ui/main_menu.h"

#include <QHash>
#include <QList>

namespace bx {
namespace {

using RightSets = QList<QList<int>>;

// The sets of rights of the menu items and dashboard shortcuts that open each
// screen they open.
const QHash<QString, RightSets>& entranceRightSets() {
    // A function-local static, so the menu and shortcut tables are read on the first call only and
    // the result is reused afterwards.
    static const QHash<QString, RightSets> sets = [] {
        QHash<QString, QList<int>> byCaption;  // menu caption -> positions that switch it off
        for (const RightPosition& r : accountingRights())
            for (const QString& caption : r.menus) byCaption[caption].append(r.pos);
        QHash<QString, const MenuItemDef*> byName;
        for (const MenuItemDef& item : mainMenuItems()) byName.insert(QString::fromLatin1(item.name), &item);

        QHash<QString, RightSets> result;
        for (const MenuItemDef& item : mainMenuItems()) {
            if (!item.screen) continue;
            QList<int> needed;
            // Climbs from the item through its parents by name, so the set holds the rights of
            // every submenu above it. The climb stops where a parent name is not a menu item,
            // because value() then gives nullptr.
            for (const MenuItemDef* at = &item; at; at = byName.value(QString::fromLatin1(at->parent), nullptr))
                needed += byCaption.value(QString::fromUtf8(at->caption));
            // Each menu item that opens the screen adds its own set, so a screen reached from two
            // items has two sets. Holding either one is enough in rowOpens, and an empty set opens
            // for everyone.
            result[QString::fromLatin1(item.screen)].append(needed);
        }
        // A shortcut no right hides (the customer, supplier and salesman
        // lists) opens for everyone.
        for (const DashboardShortcut& shortcut : Dashboard::shortcuts()) {
            // The shortcut's label number is turned into the name compared with a right's
            // dashboardLabel; for example, label 3 gives "Label3".
            const QString label = QStringLiteral("Label%1").arg(shortcut.label);
            QList<int> needed;
            for (const RightPosition& r : accountingRights())
                if (r.dashboardLabel && label == QLatin1String(r.dashboardLabel)) needed.append(r.pos);
            result[QString::fromLatin1(shortcut.screen)].append(needed);
        }
        return result;
    }();
    return sets;
}

ReportGroupBoxes& reportGroupBoxes() {
    static ReportGroupBoxes boxes;
    return boxes;
}

bool rowNames(const ScreenRight& row, const QString& name) {
    const QLatin1String screen(row.screen);
    // A row ending in '*' names every screen whose name starts with what comes before the star, so
    // "Lap*" names "LapJual".
    if (screen.endsWith(QLatin1Char('*'))) return name.startsWith(screen.chopped(1));
    return name == screen;
}

// Returns true for an empty list, because no position in it can be denied.
bool holdsAll(const QString& flag, const QList<int>& needed) {
    for (int pos : needed)
        if (rightDenied(flag, pos)) return false;
    return true;
}

bool rowOpens(const ScreenRight& row, const QString& name, const QString& flag) {
    switch (row.entry) {
        case ScreenEntry::Free: return true;
        case ScreenEntry::Needs: return holdsAll(flag, QList<int>(row.rights.begin(), row.rights.end()));
        case ScreenEntry::Entrances:
            for (const QList<int>& needed : entranceRightSets().value(name))
                if (holdsAll(flag, needed)) return true;
            return false;
        case ScreenEntry::ReportGroups:
            // While the report layer has set no lookup, every report-group row refuses.
            if (!reportGroupBoxes()) return false;
            for (const QString& box : reportGroupBoxes()(name))
                for (const RightPosition& r : accountingRights())
                    if (r.rightBox && box == QLatin1String(r.rightBox) && !rightDenied(flag, r.pos)) return true;
            return false;
    }
    return false;
}

}  // namespace

bool screenAllowed(const QString& name, const QString& flag) {
    // Rows are tried in table order, and the first row that both names the screen and opens it is
    // enough.
    for (const ScreenRight& row : screenRights())
        if (rowNames(row, name) && rowOpens(row, name, flag)) return true;
    return false;
}

bool screenInRightsTable(const QString& name) {
    for (const ScreenRight& row : screenRights())
        if (rowNames(row, name)) return true;
    return false;
}

void setReportGroupBoxes(ReportGroupBoxes boxes) { reportGroupBoxes() = std::move(boxes); }

}  // namespace bx
