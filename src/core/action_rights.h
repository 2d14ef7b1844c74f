#pragma once
// Which right guards what: one table for every service that changes data and
// one for every screen the registry opens. `requireRight` (core/user_checks.h)
// reads the first, the screen check (core/ui/screen_rights.h) the second; a
// service or a screen that is not in its table is refused, never let through.
#include <QString>
#include <span>
#include <vector>

namespace bx {

// Every service that changes data, by what it does.
enum class Action {
    // Users, settings, company, maintenance
    AddUser,
    AddCashierUser,
    ChangePassword,
    SaveRights,
    SaveCashierRights,
    SetCashierPassword,
    SaveRetailSettings,
    SaveCompany,
    ResetSaveLock,
    PurgeStep,
    BuildFromTemplate,
    FinishSetupWizard,
    BackupDatabase,
    MarkExpiredOrders,
    // Journals and accounts
    SaveManualJournal,
    SaveOpeningBalance,
    SaveJournalCorrection,
    SaveJournalReentry,
    SaveMvtImport,
    DeleteAllJournals,
    CompactJournal,
    RepairBankVoucherDates,
    RepairBankLineDates,
    RepairJournalLineDates,
    ReplayJournal,
    RecomputeTotals,
    RecomputeAccountCard,
    SaveLinkTab,
    SaveNewAccount,
    UpdateAccount,
    DeleteAccount,
    SaveGroupCaptions,
    SaveBudget,
    ReconcileLines,
    Consolidate,
    PayPphFinal,
    SavePphFinalSettings,
    SettleVatMonth,
    PayVatMonth,
    SetVatStartingSurplus,
    // Items
    SaveNewItem,
    CorrectItem,
    DeleteItem,
    ReactivateItem,
    SaveShopWindowNew,
    UpdateShopWindow,
    OverrideCost,
    SaveSellingPrices,
    UpdateSellingPrices,
    // Customers, suppliers, salesmen
    ChangeCustomerAccount,
    ChangeSupplierAccount,
    ChangeSalesman,
    // Cash, bank, BG
    SaveVoucher,
    SaveManualBg,
    ClearIncomingBg,
    ClearOutgoingBg,
    SetIssuedBgBank,
    AddBank,
    UpdateBank,
    DeleteBank,
    // Sales
    SaveSale,
    SaveSalesOrder,
    DeleteSalesOrder,
    SaveSalesReturn,
    SavePpnSerials,
    AdvancePpnSerials,
    IssuePpnExport,
    SubmitBelowCostRequest,
    WithdrawBelowCostRequest,
    AnswerBelowCostRequest,
    ClearBelowCostRequests,
    TransferSale,
    FetchTransfers,
    SyncSellingPrices,
    TakeOverTransfer,
    RestampSalesmen,
    // Purchases
    SavePurchase,
    SavePurchaseOrder,
    DeletePurchaseOrder,
    SavePurchaseReturn,
    MoveToShopWindow,
    StoreInputTaxNumbers,
    // Receivables, payables, vouchers
    SaveReceipt,
    SavePayment,
    SaveManualReceivable,
    SaveManualPayable,
    SettleReceivables,
    RefreshReceivableSalesmen,
    DeleteSettledReceivable,
    DeleteSettledPayable,
    RescheduleReceivable,
    ReschedulePayable,
    TopUpVoucher,
    PostVouchers,
    ResetVouchers,
    // Stock
    StoreCount,
    ResetCounts,
    CloseStock,
    PostStockTaking,
    PostRestock,
    SaveTransfer,
    CardCashierLines,
    CheckCashierBalance,
    MoveToHistory,
    ImportCashierDay,
    // Production
    SaveJob,
    UpdateJob,
    SaveEstimate,
    CompleteJob,
    AddAssemblingGroup,
    UpdateAssemblingGroup,
    ActivateAssemblingGroup,
    SaveAssembling,
    StoreAssemblingTemplate,
    DeleteAssemblingTemplate,
    SaveCosting,
};

// A set of positions (core/rights.h) a user must all hold.
using RightSet = std::vector<int>;

// One row of the service table: the service (its name in the code, with the
// case in brackets where one service does two things), the sets of rights of
// which one opens it (none: free for everyone, said so in `freeBecause`), and
// the refusal the service's own screens show (empty: the common one).
struct ActionRight {
    Action action;
    const char* service;
    std::vector<RightSet> anyOf;
    const char* freeBecause = nullptr;
    const char* refusal = nullptr;
    const char* refusalTitle = nullptr;
};

// Every action, in the order of the enumeration.
std::span<const ActionRight> actionRights();
const ActionRight& actionRight(Action action);

// Whether a user with the rights string `flag` may do it.
bool actionAllowed(Action action, const QString& flag);

// An action that changes many records at once (every item of a purchase,
// every journal up to a day, every waiting till line) asks first, "Tidak"
// by default, naming what it changes. Where it asks:
enum class AsksFirst {
    // The service: AgreementNeeded (platform/agreement.h) until the clerk
    // agreed, so every road to it asks (guarded() asks it).
    Service,
    // Its one screen, through askDestructive before it calls the service.
    Screen,
};
struct ManyRecords {
    Action action;
    const char* changes;  // what it changes, in the words of its question
    AsksFirst asks;
};
// Every action that changes many records at once, in the order of the
// enumeration; an action not here changes the records its caller names.
std::span<const ManyRecords> manyRecordActions();
const ManyRecords* manyRecords(Action action);

// How a screen row opens a screen.
enum class ScreenEntry {
    Entrances,     // the rights of the menu items and dashboard shortcuts that open it
    Needs,         // all of `rights`
    ReportGroups,  // the report-group rights of the reports it prints (any of them)
    Free,          // everyone
};

// One row of the screen table; a screen with several rows opens by any of them.
struct ScreenRight {
    // The registry's name; a name ending in "*" covers every name it begins;
    // "screen:tool" a tool inside that screen.
    const char* screen;
    ScreenEntry entry;
    RightSet rights;
};

std::span<const ScreenRight> screenRights();

}  // namespace bx
