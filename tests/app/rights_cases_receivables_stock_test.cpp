// Receivables and payables, stock, production, parties and vouchers: a call
// of each by the name the table of rights per action gives it.
#include "rights_cases.h"

#include <QDir>
#include <QFile>
#include <algorithm>
#include <functional>
#include <iterator>
#include "cashbank/banks.h"
#include "cashbank/bg_clearing.h"
#include "cashbank/bg_register.h"
#include "cashbank/voucher.h"
#include "core/action_rights.h"
#include "core/backup.h"
#include "core/company.h"
#include "core/login_state.h"
#include "core/new_database.h"
#include "core/orders.h"
#include "core/purge.h"
#include "core/rights.h"
#include "core/save_lock.h"
#include "core/settings.h"
#include "core/setup_steps.h"
#include "core/user_checks.h"
#include "core/users.h"
#include "imports/cashier_day.h"
#include "imports/cashier_import.h"
#include "imports/mvt_import.h"
#include "inventory/cashier_card.h"
#include "inventory/restock.h"
#include "inventory/stocktake.h"
#include "inventory/stocktake_posting.h"
#include "inventory/transfer.h"
#include "ledger/account_entry.h"
#include "ledger/accounts.h"
#include "ledger/balance_replay.h"
#include "ledger/consolidation.h"
#include "ledger/journal_correction.h"
#include "ledger/journal_entry.h"
#include "ledger/journal_maintenance.h"
#include "ledger/ledger_fixture.h"
#include "ledger/linking.h"
#include "ledger/reconciliation.h"
#include "masterdata/item_upkeep.h"
#include "masterdata/party_records.h"
#include "masterdata/salesmen.h"
#include "platform/errors.h"
#include "production/assembling.h"
#include "production/assembling_groups.h"
#include "production/assembling_templates.h"
#include "production/costing.h"
#include "production/job_completion.h"
#include "production/job_estimate.h"
#include "production/jobs.h"
#include "purchases/purchase_list.h"
#include "purchases/purchase_order.h"
#include "receivables/bulk_settlement.h"
#include "receivables/manual_item.h"
#include "receivables/open_item_lists.h"
#include "receivables/settlement.h"
#include "receivables/vouchers.h"
#include "sales/below_cost.h"
#include "sales/ppn_export.h"
#include "sales/sales_order.h"
#include "sales/warehouse_transfer.h"

#include <QDir>

namespace bx::rights_cases {

std::vector<ServiceCase> receivablesStockProductionCases() {
    return {
        // Receivables and payables
        {"saveSettlement (receipt)",
         [](Database& db) { saveSettlement(db, SettlementKind::Receipt, SettlementDocument{}); }},
        {"saveSettlement (payment)",
         [](Database& db) { saveSettlement(db, SettlementKind::Payment, SettlementDocument{}); }},
        {"saveManualItem (receivable)",
         [](Database& db) { saveManualItem(db, ManualKind::Receivable, ManualItemDocument{}); }},
        {"saveManualItem (payable)",
         [](Database& db) { saveManualItem(db, ManualKind::Payable, ManualItemDocument{}); }},
        {"settleReceivables", [](Database& db) { settleReceivables(db, SettlementSelection{}, PickAccount{}); }},
        {"refreshReceivableSalesmen", [](Database& db) { refreshReceivableSalesmen(db); }},
        {"deleteSettledItem (receivable)",
         [](Database& db) { deleteSettledItem(db, OpenItemSide::Receivable, "RN0001"); }},
        {"deleteSettledItem (payable)", [](Database& db) { deleteSettledItem(db, OpenItemSide::Payable, "PN0001"); }},
        {"rescheduleItem (receivable)",
         [](Database& db) { rescheduleItem(db, OpenItemSide::Receivable, "RN0001", QDate(2024, 2, 1)); }},
        {"rescheduleItem (payable)",
         [](Database& db) { rescheduleItem(db, OpenItemSide::Payable, "PN0001", QDate(2024, 2, 1)); }},
        // Stock ("Stock Opname", "Penyesuaian Per Barang", "Mutasi", the cashier import)
        {"storeCount", [](Database& db) { storeCount(db, "B01", CountPlace::Gudang, "5"); }},
        {"resetCounts", [](Database& db) { resetCounts(db, CountGroup{}, CountPlace::Gudang, CountReset::Zero); }},
        {"closeStock", [](Database& db) { closeStock(db, QDate(2024, 1, 1)); }},
        {"postStockTaking", [](Database& db) { postStockTaking(db, StockRecap{}, PickAccount{}, PickAccount{}); }},
        {"postRestock", [](Database& db) { postRestock(db, RestockDocument{}); }},
        {"saveTransfer", [](Database& db) { saveTransfer(db, ShopTransfer{}); }},
        {"cardCashierLines", [](Database& db) { cardCashierLines(db); }},
        {"checkCashierBalance", [](Database& db) { checkCashierBalance(db, QDate(2024, 1, 1)); }},
        {"moveToHistory", [](Database& db) { moveToHistory(db, QDate(2024, 1, 1), "JR0001"); }},
        {"importCashierDay", [](Database& db) { importCashierDay(db, CashierImportRequest{}); }},
        // Production ("Daftar Pekerjaan (Job)", "Group Assembling", "Assembling", "Costing")
        {"saveJob", [](Database& db) { saveJob(db, Job{}); }},
        {"updateJob", [](Database& db) { updateJob(db, Job{}); }},
        {"saveEstimate", [](Database& db) { saveEstimate(db, "JB0001", {}); }},
        {"completeJob", [](Database& db) { completeJob(db, JobCompletion{}); }},
        {"addAssemblingGroup", [](Database& db) { addAssemblingGroup(db, "Kue"); },
         "SELECT COUNT(*) FROM gassembling WHERE nama = 'Kue'"},
        {"updateAssemblingGroup", [](Database& db) { updateAssemblingGroup(db, 1, "Kue", false); }},
        {"activateAssemblingGroup", [](Database& db) { activateAssemblingGroup(db, 1); }},
        {"saveAssembling", [](Database& db) { saveAssembling(db, Assembling{}); }},
        {"storeAssemblingTemplate", [](Database& db) { storeAssemblingTemplate(db, "AS0001"); }},
        {"deleteAssemblingTemplate", [](Database& db) { deleteAssemblingTemplate(db, "AS0001"); }},
        {"saveCosting", [](Database& db) { saveCosting(db, Costing{}); }},
        // Customers, suppliers, salesmen: the account of P01 moved to an
        // expense account, a supplier made inactive, a new salesman.
        {"changePartyAccount (customer)",
         [](Database& db) {
             updateParty(db, PartyKind::Customer, partyWith(db, PartyKind::Customer, "C01", test::kListrik, true));
         },
         "SELECT COUNT(*) FROM pelanggan WHERE kode = 'C01' AND perkiraan = '06.1101'"},
        {"changePartyAccount (supplier)",
         [](Database& db) {
             updateParty(db, PartyKind::Supplier, partyWith(db, PartyKind::Supplier, "S01", test::kHutang, false));
         },
         "SELECT COUNT(*) FROM pemasok WHERE kode = 'S01' AND status2 = 'ta'"},
        {"saveSalesman",
         [](Database& db) {
             saveSalesman(db, Salesman{"SL9", "Sales Baru", "", "", ""});
         },
         "SELECT COUNT(*) FROM salesman WHERE kodes = 'SL9' AND namas = 'Sales Baru'"},
        // Vouchers: their content is held by the voucher tests.
        {"topUpVoucher",
         [](Database& db) {
             topUpVoucher(db, VoucherCustomer{"C01", "Toko A"}, 5000, QDate(2024, 1, 2), {});
         }},
        {"postVouchers",
         [](Database& db) {
             postVouchers(db, {VoucherCustomer{"C01", "Toko A"}}, 5000, QDate(2024, 1, 2), {});
         }},
        {"resetVouchers",
         [](Database& db) {
             resetVouchers(db, {VoucherCustomer{"C01", "Toko A"}}, QDate(2024, 1, 2), {});
         }},
    };
}

}  // namespace bx::rights_cases
