#pragma once
// The rights string of an accounting user: one "1"/"0" per position, 59 in all.
// This table is the one mapping from a position to what the login switches off;
// the main window, icon bar and dashboard apply it, the rights editors show it.
#include <QString>
#include <QStringList>
#include <span>

namespace bx {

inline constexpr int kAccountingRights = 59;
inline constexpr int kCashierRights = 23;

enum class Reminder { None, PurchaseOrders, SalesOrders };

// The positions the services and screens check by name (the rights table
// below holds every position with its caption).
enum Right : int {
    RightJournal = 1,
    RightJournalList = 2,
    RightJournalEntry = 3,
    RightSalesMenu = 4,
    RightSalesOrderList = 6,
    RightSalesList = 7,
    RightPurchasesMenu = 8,
    RightPurchaseOrderList = 10,
    RightPurchaseList = 11,
    RightPurchaseCost = 12,
    RightPayablesMenu = 13,
    RightPayableEntry = 14,
    RightPayableList = 15,
    RightReceivablesMenu = 16,
    RightReceivableEntry = 17,
    RightReceivableList = 18,
    RightCashBankEntry = 20,
    RightBgEntry = 21,
    RightBankList = 22,
    RightBgList = 23,
    RightInventoryMenu = 24,
    RightItemList = 25,
    RightStockTaking = 26,
    RightOther = 27,
    RightReconciliation = 28,
    RightBalanceList = 29,
    RightReports = 30,
    RightBelowCostApproval = 31,
    RightUsers = 32,
    RightDatabaseLocation = 33,
    RightSubLedger = 34,
    RightFile = 35,
    RightNewDataAndSettings = 36,
    RightCashierImport = 37,
    RightCosting = 38,
    RightTransfer = 39,
    RightLockReset = 40,
    RightBackupCompact = 41,
    RightAssembling = 42,
    RightCashierPasswords = 43,
    RightLedgerReports = 44,
    RightCashBankReports = 45,
    RightPurchaseReports = 46,
    RightSalesReports = 47,
    RightPayableReports = 48,
    RightReceivableReports = 49,
    RightInventoryReports = 50,
    RightSales = 51,
    RightSalesOrders = 52,
    RightSalesReturns = 53,
    RightPurchases = 54,
    RightPurchaseOrders = 55,
    RightPurchaseReturns = 56,
    RightPurchaseOrderReminder = 57,
    RightSalesOrderReminder = 58,
};

struct RightPosition {
    int pos;
    const char* caption;         // the rights editor's caption
    const char* newUserCaption;  // the new-user screen's caption (same when nullptr)
    const char* tab;             // the editor's tab holding the box
    QStringList menus;           // menu items switched off
    int icon;                    // icon of the icon bar greyed (1-7), 0 none
    const char* dashboardLabel;  // dashboard shortcut hidden, nullptr none
    const char* rightBox;        // right box of the login state unticked, nullptr none
    Reminder reminder;           // dashboard reminder button (positions 57, 58)
};

// The 59 positions in order; entry i is position i + 1.
std::span<const RightPosition> accountingRights();
const RightPosition& accountingRight(int pos);

// Captions of the 23 positions of a cashier user (editor and new-user screen).
struct CashierRightCaption {
    int pos;
    const char* newUserCaption;
    const char* editorCaption;
};
std::span<const CashierRightCaption> cashierRights();

// Whether the login switches position `pos` off for this rights string:
// positions 1-56 and 59 only on an exact "0" (59 is the last character,
// whatever the length); the reminders 57 and 58 unless exactly "1".
bool rightDenied(const QString& flag, int pos);

}  // namespace bx
