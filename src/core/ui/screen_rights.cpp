#include "core/ui/screen_rights.h"

#include "core/rights.h"
#include "core/ui/dashboard.h"
#include "core/ui/main_menu.h"

#include <QHash>
#include <QList>
#include <initializer_list>

namespace bx {
namespace {

// Screens neither the menu nor the dashboard's shortcuts open, with the
// rights of the work they do, and the order lists the dashboard's reminders
// open; a screen listed twice opens with either set. The customer
// and supplier entries are not here: their lists open for everyone from the
// dashboard.
struct OtherScreen {
    const char* screen;
    std::initializer_list<int> rights;  // all of them
};

// clang-format off
const OtherScreen kOtherScreens[] = {
    {"PasKasir", {RightCashierPasswords}},
    {"Hopembelian", {RightPurchaseOrderReminder}},  // the dashboard's reminder of orders due today
    {"Hopenjualan", {RightSalesOrderReminder}},
    {"IsiPerkiraan", {RightJournal}},
    {"Anggaran", {RightBalanceList}},
    {"Isibarang", {RightItemList}},
    {"Isibarang2", {RightItemList}},
    {"Kbarang", {RightItemList}},
    {"Kbarang2", {RightItemList, RightPurchaseCost}},  // the item list's "Cek HPP"
    {"DBTA", {RightItemList}},
    {"ubahhargajual", {RightPurchaseCost}},  // from the item list and the purchase list
    {"isiJob1", {RightInventoryMenu}},
    {"Estimasi", {RightInventoryMenu}},
    {"RAssembling", {RightAssembling}},
    {"pilihdata", {RightSales}},             // after a sale
    {"pilihdata", {RightSalesList}},         // from the sales list
    {"SimpleClientMain", {RightJournalEntry}},  // the journal list's online import
    {"HapusJurnal", {RightFile}},
    {"Optimasi3", {RightBackupCompact}},
    {"Pembetulan", {RightFile, RightBackupCompact}},
    {"Optimasi2", {RightCashierImport}},     // the cashier import's copy before it moves the day
};
// clang-format on

using RightSets = QList<QList<int>>;

// Every screen with the sets of rights that open it.
const QHash<QString, RightSets>& screenRightSets() {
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
            for (const MenuItemDef* at = &item; at; at = byName.value(QString::fromLatin1(at->parent), nullptr))
                needed += byCaption.value(QString::fromUtf8(at->caption));
            result[QString::fromLatin1(item.screen)].append(needed);
        }
        // The dashboard's shortcuts are entrances too: a shortcut no right
        // hides (the customer, supplier and salesman lists) opens for everyone.
        for (const DashboardShortcut& shortcut : Dashboard::shortcuts()) {
            const QString label = QStringLiteral("Label%1").arg(shortcut.label);
            QList<int> needed;
            for (const RightPosition& r : accountingRights())
                if (r.dashboardLabel && label == QLatin1String(r.dashboardLabel)) needed.append(r.pos);
            result[QString::fromLatin1(shortcut.screen)].append(needed);
        }
        for (const OtherScreen& s : kOtherScreens) result[QString::fromLatin1(s.screen)].append(QList<int>(s.rights));
        return result;
    }();
    return sets;
}

}  // namespace

bool screenAllowed(const QString& name, const QString& flag) {
    const auto it = screenRightSets().constFind(name);
    if (it == screenRightSets().constEnd()) return true;
    for (const QList<int>& needed : *it) {
        bool all = true;
        for (int pos : needed) all = all && !rightDenied(flag, pos);
        if (all) return true;
    }
    return false;
}

}  // namespace bx
