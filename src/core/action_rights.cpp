#include "core/action_rights.h"

#include "core/rights.h"

#include <initializer_list>

namespace bx {
namespace {

using Sets = std::vector<RightSet>;
Sets one(int pos) { return {{pos}}; }
Sets anyOf(std::initializer_list<int> positions) {
    Sets sets;
    for (int pos : positions) sets.push_back({pos});
    return sets;
}
Sets allOf(std::initializer_list<int> positions) { return {RightSet(positions)}; }

constexpr const char* kOrderRefusal = "Pembatasan hak akses";

// The menu item or button each right belongs to is named beside it.
std::vector<ActionRight> buildActions() {
    using A = Action;
    std::vector<ActionRight> t = {
        // Users ("User / Password", "Password Kasir" under it), settings, company, maintenance
        {A::AddUser, "addUser", one(RightUsers)},
        {A::AddCashierUser, "addUser (cashier)", allOf({RightUsers, RightCashierPasswords})},
        {A::ChangePassword, "changePassword", one(RightUsers)},
        {A::SaveRights, "saveRights", one(RightUsers)},
        {A::SaveCashierRights, "saveRights (cashier)", allOf({RightUsers, RightCashierPasswords})},
        {A::SetCashierPassword, "setCashierPassword", one(RightCashierPasswords)},
        {A::SaveRetailSettings, "saveRetailSettings", one(RightNewDataAndSettings)},  // "Setting Aplikasi"
        {A::SaveCompany, "saveCompany", one(RightOther)},                             // "Data Perusahaan"
        {A::ResetSaveLock, "resetSaveLock", one(RightLockReset)},
        {A::PurgeStep, "purgeStep", one(RightBackupCompact)},
        {A::BuildFromTemplate, "buildFromTemplate", one(RightNewDataAndSettings)},  // "Membuat Data Baru"
        // The first-run wizard: a new database and its settings.
        {A::FinishSetupWizard, "finishSetupWizard", one(RightNewDataAndSettings)},
        // "BackUp Database"; the cashier import's copy before it moves the day.
        {A::BackupDatabase, "backupDatabase", anyOf({RightBackupCompact, RightCashierImport})},
        // Orders past their expiry date, marked at login by a user who makes orders.
        {A::MarkExpiredOrders, "markExpiredOrders", anyOf({RightSalesOrders, RightPurchaseOrders})},
        // Journals and accounts
        {A::SaveManualJournal, "saveManualJournal", one(RightJournalEntry)},
        // "Saldo Awal": the opening journal with its stock and open items.
        {A::SaveOpeningBalance, "saveOpeningBalance", one(RightJournalEntry)},
        {A::SaveJournalCorrection, "saveJournalCorrection", one(RightJournalEntry)},
        {A::SaveJournalReentry, "saveJournalReentry", one(RightJournalEntry)},
        {A::SaveMvtImport, "saveMvtImport", one(RightJournalEntry)},
        {A::DeleteAllJournals, "deleteAllJournals", one(RightFile)},
        {A::CompactJournal, "compactJournal", one(RightBackupCompact)},
        {A::RepairBankVoucherDates, "repairBankVoucherDates", one(RightBackupCompact)},
        {A::RepairBankLineDates, "repairBankLineDates", one(RightBackupCompact)},
        {A::RepairJournalLineDates, "repairJournalLineDates", one(RightBackupCompact)},
        {A::ReplayJournal, "replay_journal", anyOf({RightBalanceList, RightBackupCompact})},
        {A::RecomputeTotals, "recompute_totals", anyOf({RightBalanceList, RightBackupCompact})},
        {A::RecomputeAccountCard, "recompute_account_card", one(RightSubLedger)},  // the account card's own
        {A::SaveLinkTab, "saveLinkTab", one(RightJournal)},
        {A::SaveNewAccount, "saveNewAccount", one(RightJournal)},
        {A::UpdateAccount, "updateAccount", one(RightJournal)},
        {A::DeleteAccount, "deleteAccount", one(RightJournal)},
        {A::SaveGroupCaptions, "saveGroupCaptions", one(RightJournal)},
        {A::SaveBudget, "saveBudget", one(RightBalanceList)},
        {A::ReconcileLines, "reconcileLines", one(RightReconciliation)},
        {A::Consolidate, "consolidate", one(RightReconciliation)},
        // "PPh Final UMKM": "Bayar" books the month's payment; its settings
        // are the application's settings.
        {A::PayPphFinal, "payPphFinal", one(RightJournalEntry)},
        {A::SavePphFinalSettings, "savePphFinalSettings", one(RightNewDataAndSettings)},
        {A::SettleVatMonth, "settleVatMonth", one(RightJournalEntry)},
        {A::PayVatMonth, "payVatMonth", one(RightJournalEntry)},
        {A::SetVatStartingSurplus, "setVatStartingSurplus", one(RightNewDataAndSettings)},
        // Items ("Persediaan Barang"; cost and prices "Melihat/Edit Harga Beli/HPP")
        {A::SaveNewItem, "saveNewItem", one(RightItemList)},
        {A::CorrectItem, "correctItem", one(RightItemList)},
        {A::DeleteItem, "deleteItem", one(RightItemList)},
        {A::ReactivateItem, "reactivateItem", one(RightItemList)},
        {A::SaveShopWindowNew, "saveShopWindowNew", one(RightItemList)},
        {A::UpdateShopWindow, "updateShopWindow", one(RightItemList)},
        {A::OverrideCost, "overrideCost", one(RightPurchaseCost)},
        {A::SaveSellingPrices, "saveSellingPrices", one(RightPurchaseCost)},
        {A::UpdateSellingPrices, "updateSellingPrices", one(RightPurchaseCost)},
        // A party's account, credit limit and active state: what its side's
        // new transactions take ("Transaksi Piutang", "Transaksi Hutang").
        // The rest of its record is free, as its list is.
        {A::ChangeCustomerAccount, "changePartyAccount (customer)", one(RightReceivableEntry)},
        {A::ChangeSupplierAccount, "changePartyAccount (supplier)", one(RightPayableEntry)},
        // Salesmen: whose customers' receivables are collected by whom.
        {A::ChangeSalesman, "saveSalesman", one(RightReceivableEntry)},
        // Cash, bank and BG
        {A::SaveVoucher, "saveVoucher", one(RightCashBankEntry)},
        {A::SaveManualBg, "saveManualBg", one(RightBgEntry)},
        {A::ClearIncomingBg, "clearIncomingBg", one(RightBgList)},
        {A::ClearOutgoingBg, "clearOutgoingBg", one(RightBgList)},
        {A::SetIssuedBgBank, "setIssuedBgBank", one(RightBgList)},
        {A::AddBank, "addBank", one(RightBankList)},
        {A::UpdateBank, "updateBank", one(RightBankList)},
        {A::DeleteBank, "deleteBank", one(RightBankList)},
        // Sales
        {A::SaveSale, "saveSale", one(RightSales), nullptr,
         "Anda tidak mempunyai hak akses untuk membuat transaksi penjualan !", "Pesan"},
        {A::SaveSalesOrder, "saveSalesOrder", one(RightSalesOrders), nullptr,
         "Anda tidak mempunyai hak akses untuk membuat order penjualan !", "Pesan"},
        {A::DeleteSalesOrder, "deleteSalesOrder", one(RightSalesOrders)},
        {A::SaveSalesReturn, "saveSalesReturn", one(RightSalesReturns), nullptr,
         "Anda tidak mempunyai hak akses untuk membuat retur penjualan !", "Pesan"},
        {A::SavePpnSerials, "savePpnSerials", one(RightSalesMenu)},
        {A::AdvancePpnSerials, "advancePpnSerials", one(RightSalesMenu)},
        {A::IssuePpnExport, "issuePpnExport", one(RightSalesMenu)},
        {A::SubmitBelowCostRequest, "submitBelowCostRequest", one(RightSales)},
        {A::WithdrawBelowCostRequest, "withdrawBelowCostRequest", one(RightSales)},
        {A::AnswerBelowCostRequest, "answerBelowCostRequest", one(RightBelowCostApproval)},
        {A::ClearBelowCostRequests, "clearBelowCostRequests", one(RightBelowCostApproval)},
        {A::TransferSale, "transferSale", one(RightSales)},
        {A::FetchTransfers, "fetchTransfers", one(RightSalesList)},
        {A::SyncSellingPrices, "syncSellingPrices", one(RightSalesList)},
        {A::TakeOverTransfer, "takeOverTransfer", one(RightSalesList)},
        {A::RestampSalesmen, "restampSalesmen", one(RightNewDataAndSettings), nullptr,
         "Anda tidak mempunyai hak akses untuk meng-update nama salesman penjualan !", "Pesan"},
        // Purchases
        {A::SavePurchase, "savePurchase", one(RightPurchases), nullptr, kOrderRefusal, "Pesan"},
        {A::SavePurchaseOrder, "savePurchaseOrder", one(RightPurchaseOrders), nullptr, kOrderRefusal, "Pesan"},
        {A::DeletePurchaseOrder, "deletePurchaseOrder", one(RightPurchaseOrders)},
        {A::SavePurchaseReturn, "savePurchaseReturn", one(RightPurchaseReturns), nullptr, kOrderRefusal, "Pesan"},
        // The purchase list's "Transf ke  Etalase": a transfer, as "Mutasi".
        {A::MoveToShopWindow, "moveToShopWindow", one(RightTransfer)},
        // "Cocokkan dengan Coretax": the supplier's tax invoice numbers found in the
        // tax office's list, written onto purchases under the purchase reports' right.
        {A::StoreInputTaxNumbers, "storeInputTaxNumbers", one(RightPurchaseReports)},
        // Receivables, payables and the customers' vouchers (store credit:
        // "Transaksi Piutang")
        {A::SaveReceipt, "saveSettlement (receipt)", one(RightReceivableEntry)},
        {A::SavePayment, "saveSettlement (payment)", one(RightPayableEntry)},
        {A::SaveManualReceivable, "saveManualItem (receivable)", one(RightReceivableEntry)},
        {A::SaveManualPayable, "saveManualItem (payable)", one(RightPayableEntry)},
        {A::SettleReceivables, "settleReceivables", one(RightReceivablesMenu)},
        {A::RefreshReceivableSalesmen, "refreshReceivableSalesmen", one(RightReceivablesMenu)},
        {A::DeleteSettledReceivable, "deleteSettledItem (receivable)", one(RightReceivableList)},
        {A::DeleteSettledPayable, "deleteSettledItem (payable)", one(RightPayableList)},
        {A::RescheduleReceivable, "rescheduleItem (receivable)", one(RightReceivablesMenu)},
        {A::ReschedulePayable, "rescheduleItem (payable)", one(RightPayablesMenu)},
        {A::TopUpVoucher, "topUpVoucher", one(RightReceivableEntry)},
        {A::PostVouchers, "postVouchers", one(RightReceivableEntry)},
        {A::ResetVouchers, "resetVouchers", one(RightReceivableEntry)},
        // Stock ("Stock Opname", "Penyesuaian Per Barang", "Mutasi", the cashier import)
        {A::StoreCount, "storeCount", one(RightStockTaking)},
        {A::ResetCounts, "resetCounts", one(RightStockTaking)},
        {A::CloseStock, "closeStock", one(RightStockTaking)},
        {A::PostStockTaking, "postStockTaking", one(RightStockTaking)},
        {A::PostRestock, "postRestock", one(RightStockTaking)},
        {A::SaveTransfer, "saveTransfer", one(RightTransfer)},
        {A::CardCashierLines, "cardCashierLines", anyOf({RightCashierImport, RightItemList})},
        {A::CheckCashierBalance, "checkCashierBalance", one(RightCashierImport)},
        {A::MoveToHistory, "moveToHistory", one(RightCashierImport)},
        {A::ImportCashierDay, "importCashierDay", one(RightCashierImport)},
        // Production ("Daftar Pekerjaan (Job)", "Group Assembling", "Assembling", "Costing")
        {A::SaveJob, "saveJob", one(RightInventoryMenu)},
        {A::UpdateJob, "updateJob", one(RightInventoryMenu)},
        {A::SaveEstimate, "saveEstimate", one(RightInventoryMenu)},
        {A::CompleteJob, "completeJob", one(RightInventoryMenu)},
        {A::AddAssemblingGroup, "addAssemblingGroup", one(RightInventoryMenu)},
        {A::UpdateAssemblingGroup, "updateAssemblingGroup", one(RightInventoryMenu)},
        {A::ActivateAssemblingGroup, "activateAssemblingGroup", one(RightInventoryMenu)},
        {A::SaveAssembling, "saveAssembling", one(RightAssembling)},
        {A::StoreAssemblingTemplate, "storeAssemblingTemplate", one(RightAssembling)},
        {A::DeleteAssemblingTemplate, "deleteAssemblingTemplate", one(RightAssembling)},
        {A::SaveCosting, "saveCosting", one(RightCosting)},
    };
    return t;
}

// clang-format off
const ManyRecords kManyRecords[] = {
    {Action::PurgeStep, "every document of a kind up to a day, deleted", AsksFirst::Service},
    {Action::DeleteAllJournals, "every journal deleted, every balance 0", AsksFirst::Screen},
    {Action::CompactJournal, "every journal up to a day summed into one", AsksFirst::Screen},
    {Action::RepairBankVoucherDates, "every bank record dated by a time, given its journal's date", AsksFirst::Service},
    {Action::RepairBankLineDates, "every cash and bank line dated by a time, given its record's", AsksFirst::Service},
    {Action::RepairJournalLineDates, "every undated journal line, given its journal's date", AsksFirst::Service},
    {Action::ReplayJournal, "every account's running balance recomputed", AsksFirst::Screen},
    {Action::RecomputeTotals, "every account's running balance recomputed", AsksFirst::Screen},
    {Action::RecomputeAccountCard, "the running balance of every line of one account", AsksFirst::Service},
    {Action::UpdateSellingPrices, "the selling price of every item of a purchase", AsksFirst::Service},
    {Action::ClearBelowCostRequests, "every waiting below-cost request deleted", AsksFirst::Screen},
    {Action::FetchTransfers, "every waiting transfer of another database, moved here", AsksFirst::Service},
    {Action::SyncSellingPrices, "every item's selling price taken from another database", AsksFirst::Screen},
    {Action::RestampSalesmen, "the salesman of every sale", AsksFirst::Screen},
    {Action::StoreInputTaxNumbers, "the tax invoice numbers of every matched purchase", AsksFirst::Screen},
    {Action::SettleReceivables, "every open receivable chosen, settled", AsksFirst::Screen},
    {Action::RefreshReceivableSalesmen, "the salesman of every receivable, from its customer", AsksFirst::Service},
    {Action::PostVouchers, "every customer's voucher top-up posted", AsksFirst::Screen},
    {Action::ResetVouchers, "the voucher balance of every customer chosen, reset", AsksFirst::Screen},
    {Action::ResetCounts, "every stored count reset", AsksFirst::Screen},
    {Action::CloseStock, "every item's stock closed for the day", AsksFirst::Screen},
    {Action::PostStockTaking, "every counted item's difference posted", AsksFirst::Screen},
    {Action::CardCashierLines, "every waiting till line written to the stock card", AsksFirst::Service},
    {Action::ImportCashierDay, "every till sale of a day imported and moved to history", AsksFirst::Service},
};
// clang-format on

// clang-format off
// Every screen the registry opens. "Entrances": the rights of the menu items
// (with every submenu above) and dashboard shortcuts that open it;
// "ReportGroups": the report-group rights of the reports it prints (its
// family's rights, as the report catalogue lists them).
const ScreenRight kScreens[] = {
    // The menu and the dashboard
    {"BG", ScreenEntry::Entrances, {}},
    {"Bank", ScreenEntry::Entrances, {}},
    {"Costing", ScreenEntry::Entrances, {}},
    {"DMutasi", ScreenEntry::Entrances, {}},
    {"DPemasok", ScreenEntry::Entrances, {}},  // the dashboard shows it to everyone
    {"DSaldo", ScreenEntry::Entrances, {}},
    {"Dbarang", ScreenEntry::Entrances, {}},
    {"Dpelanggan", ScreenEntry::Entrances, {}},  // the dashboard shows it to everyone
    {"Dsales", ScreenEntry::Entrances, {}},      // the dashboard shows it to everyone
    {"Form1", ScreenEntry::Entrances, {}},
    {"HCosting", ScreenEntry::Entrances, {}},
    {"Hjurnal", ScreenEntry::Entrances, {}},
    {"Hopembelian", ScreenEntry::Entrances, {}},
    {"Hopenjualan", ScreenEntry::Entrances, {}},
    {"Hthutang", ScreenEntry::Entrances, {}},
    {"Htpembelian", ScreenEntry::Entrances, {}},
    {"Htpenjualan", ScreenEntry::Entrances, {}},
    {"Htpiutang", ScreenEntry::Entrances, {}},
    {"Hubung", ScreenEntry::Entrances, {}},
    {"Isibg", ScreenEntry::Entrances, {}},
    {"Isijurnal", ScreenEntry::Entrances, {}},
    {"JRetail", ScreenEntry::Entrances, {}},
    {"PPhFinal", ScreenEntry::Entrances, {}},
    {"JurnalSalah", ScreenEntry::Entrances, {}},
    {"Konsolidasi", ScreenEntry::Entrances, {}},
    {"Laporan", ScreenEntry::Entrances, {}},
    {"Mutasi", ScreenEntry::Entrances, {}},
    {"Optimasi", ScreenEntry::Entrances, {}},
    {"Penyesuaian", ScreenEntry::Entrances, {}},
    {"Penyesuaian2", ScreenEntry::Entrances, {}},
    {"Produksi", ScreenEntry::Entrances, {}},
    {"Reminder", ScreenEntry::Entrances, {}},
    {"Retail", ScreenEntry::Entrances, {}},
    {"SaldoAwal", ScreenEntry::Entrances, {}},
    {"TPembelian", ScreenEntry::Entrances, {}},
    {"Tkas", ScreenEntry::Entrances, {}},
    {"Tpenjualan", ScreenEntry::Entrances, {}},
    {"UserList2", ScreenEntry::Entrances, {}},
    {"Userlist", ScreenEntry::Entrances, {}},
    {"bhutang", ScreenEntry::Entrances, {}},
    {"bpiutang", ScreenEntry::Entrances, {}},
    {"cekhpp", ScreenEntry::Entrances, {}},
    {"dassembling", ScreenEntry::Entrances, {}},
    {"database", ScreenEntry::Entrances, {}},
    {"frmSplash", ScreenEntry::Entrances, {}},
    {"frmtambah", ScreenEntry::Entrances, {}},
    {"frmtambah2", ScreenEntry::Entrances, {}},
    {"ganti", ScreenEntry::Entrances, {}},
    {"job", ScreenEntry::Entrances, {}},
    {"multiuser", ScreenEntry::Entrances, {}},
    {"perkiraan", ScreenEntry::Entrances, {}},
    {"perusahaan", ScreenEntry::Entrances, {}},
    {"postingpiutang", ScreenEntry::Entrances, {}},
    {"cocokppnmasukan", ScreenEntry::Entrances, {}},
    {"postingppnkeluaran", ScreenEntry::Entrances, {}},
    {"sak", ScreenEntry::Entrances, {}},
    {"valid", ScreenEntry::Entrances, {}},
    // The dashboard's order reminders
    {"Hopembelian", ScreenEntry::Needs, {RightPurchaseOrderReminder}},
    {"Hopenjualan", ScreenEntry::Needs, {RightSalesOrderReminder}},
    // Reached by other screens' buttons: the right of the work they do
    {"Optimasi2", ScreenEntry::Needs, {RightFile, RightBackupCompact}},  // "BackUp Database"
    {"Optimasi2", ScreenEntry::Needs, {RightCashierImport}},  // the cashier import's copy before it moves the day
    {"Optimasi3", ScreenEntry::Needs, {RightBackupCompact}},
    {"Pembetulan", ScreenEntry::Needs, {RightFile, RightBackupCompact}},
    {"HapusJurnal", ScreenEntry::Needs, {RightFile}},
    {"databasebaru", ScreenEntry::Needs, {RightFile, RightNewDataAndSettings}},  // after "Membuat Data Baru"
    {"SETUP", ScreenEntry::Needs, {RightNewDataAndSettings}},  // the first-run wizard
    {"SETUP1", ScreenEntry::Needs, {RightNewDataAndSettings}},
    {"SETUP2", ScreenEntry::Needs, {RightNewDataAndSettings}},
    {"PasKasir", ScreenEntry::Needs, {RightCashierPasswords}},
    {"IsiPerkiraan", ScreenEntry::Needs, {RightJournal}},
    {"Anggaran", ScreenEntry::Needs, {RightBalanceList}},
    {"Bbantu", ScreenEntry::Needs, {RightSubLedger}},  // "Melihat Buku Bantu"
    {"SimpleClientMain", ScreenEntry::Needs, {RightJournalEntry}},  // the journal list's online import
    {"Isibarang", ScreenEntry::Needs, {RightItemList}},
    {"Isibarang2", ScreenEntry::Needs, {RightItemList}},
    {"Kbarang", ScreenEntry::Needs, {RightItemList}},
    {"Kbarang2", ScreenEntry::Needs, {RightItemList, RightPurchaseCost}},  // the item list's "Cek HPP"
    {"DBTA", ScreenEntry::Needs, {RightItemList}},
    {"Kartubarang", ScreenEntry::Needs, {RightItemList}},  // the item list's stock card
    {"ubahhargajual", ScreenEntry::Needs, {RightPurchaseCost}},  // from the item list and the purchase list
    {"coretaxbarang", ScreenEntry::Needs, {RightItemList}},      // the item list's "Coretax Barang"
    // "Import Data Master": from the item list, the customer and supplier lists and the wizard
    {"ImportMaster", ScreenEntry::Needs, {RightItemList}},
    {"ImportMaster", ScreenEntry::Needs, {RightNewDataAndSettings}},
    {"ImportMaster", ScreenEntry::Needs, {RightSalesMenu}},
    {"ImportMaster", ScreenEntry::Needs, {RightPurchasesMenu}},
    {"isiJob1", ScreenEntry::Needs, {RightInventoryMenu}},
    {"DJob", ScreenEntry::Needs, {RightInventoryMenu}},
    {"Estimasi", ScreenEntry::Needs, {RightInventoryMenu}},
    {"RAssembling", ScreenEntry::Needs, {RightAssembling}},
    {"pilihdata", ScreenEntry::Needs, {RightSales}},      // after a sale
    {"pilihdata", ScreenEntry::Needs, {RightSalesList}},  // from the sales list
    // The due-date reminders' reschedule lists, as their lists
    {"Bpiutang2", ScreenEntry::Needs, {RightReceivablesMenu}},
    {"Bhutang2", ScreenEntry::Needs, {RightPayablesMenu}},
    // The customers' vouchers: store credit, as new receivables
    {"postingvoucher", ScreenEntry::Needs, {RightReceivableEntry}},
    {"tambahvoucher", ScreenEntry::Needs, {RightReceivableEntry}},
    {"KartuV", ScreenEntry::Needs, {RightReceivableEntry}},
    // Inactive customers and suppliers: made active again there
    {"PLGTA", ScreenEntry::Needs, {RightReceivableEntry}},
    {"PMSTA", ScreenEntry::Needs, {RightPayableEntry}},
    // The entries of the lists everyone sees: an account, a credit limit and
    // the active state change only with their side's right (the services).
    {"Isipelanggan", ScreenEntry::Free, {}},
    {"IsiPemasok", ScreenEntry::Free, {}},
    {"Isisales", ScreenEntry::Free, {}},
    // Tools inside a screen, "screen:tool": its hidden checks, shown to the
    // users of the menu that leads there (the screens themselves open from
    // more places), and the purchase's "from an order", which lists the orders
    {"JurnalSalah:Command2", ScreenEntry::Needs, {RightOther}},  // journal lines without a heading
    {"Dbarang:cmdcekdouble", ScreenEntry::Needs, {RightItemList}},
    {"Dpelanggan:CekDouble", ScreenEntry::Needs, {RightSalesMenu}},
    {"DPemasok:CekDouble", ScreenEntry::Needs, {RightPurchasesMenu}},
    {"TPembelian:DariOrder", ScreenEntry::Needs, {RightPurchaseOrderList}},
    {"Tpenjualan:DariOrder", ScreenEntry::Needs, {RightSalesOrderList}},  // read afresh, not at login
    // Report screens: the rights of the report groups whose reports they print
    {"GrafikJual", ScreenEntry::Needs, {RightSalesReports}},  // the customer list's sales chart
    {"Flaporan", ScreenEntry::ReportGroups, {}},
    {"Flaporan2", ScreenEntry::ReportGroups, {}},
    {"Flaporan4", ScreenEntry::ReportGroups, {}},
    {"Flaporan5", ScreenEntry::ReportGroups, {}},
    {"Flaporan6", ScreenEntry::ReportGroups, {}},
    {"Flaporan7", ScreenEntry::ReportGroups, {}},
    {"Flaporan8", ScreenEntry::ReportGroups, {}},
    {"FLaporan9", ScreenEntry::ReportGroups, {}},
    {"FLaporan10", ScreenEntry::ReportGroups, {}},
    {"flaporan_ket", ScreenEntry::ReportGroups, {}},
    {"pilihurut", ScreenEntry::ReportGroups, {}},
    {"byrpiutang1", ScreenEntry::ReportGroups, {}},
    {"BantuPiutang", ScreenEntry::ReportGroups, {}},
    {"byrhutang", ScreenEntry::ReportGroups, {}},
    {"Laporan:*", ScreenEntry::ReportGroups, {}},
};
// clang-format on

}  // namespace

std::span<const ActionRight> actionRights() {
    static const std::vector<ActionRight> table = buildActions();
    return table;
}

const ActionRight& actionRight(Action action) {
    for (const ActionRight& r : actionRights())
        if (r.action == action) return r;
    // Unreachable: a test holds the table to the enumeration.
    static const ActionRight refused{action, "?", {}, nullptr};
    return refused;
}

bool actionAllowed(Action action, const QString& flag) {
    const ActionRight& r = actionRight(action);
    if (r.anyOf.empty()) return r.freeBecause != nullptr;  // neither rights nor a reason: refused
    for (const RightSet& set : r.anyOf) {
        bool all = true;
        for (int pos : set) all = all && !rightDenied(flag, pos);
        if (all) return true;
    }
    return false;
}

std::span<const ScreenRight> screenRights() { return kScreens; }

std::span<const ManyRecords> manyRecordActions() { return kManyRecords; }

const ManyRecords* manyRecords(Action action) {
    for (const ManyRecords& m : kManyRecords)
        if (m.action == action) return &m;
    return nullptr;
}

}  // namespace bx
