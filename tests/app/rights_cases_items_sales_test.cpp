// Items, cash, bank and BG, sales and purchases: a call of each by the name
// the table of rights per action gives it.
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

std::vector<ServiceCase> itemsCashSalesPurchasesCases() {
    return {
        // Items ("Persediaan Barang"; cost and prices also "Melihat/Edit Harga Beli/HPP")
        {"saveNewItem", [](Database& db) { saveNewItem(db, NewItem{}); }},
        {"correctItem", [](Database& db) { correctItem(db, ItemCorrection{}, "Dewi"); }},
        {"deleteItem", [](Database& db) { deleteItem(db, "B01"); }},
        {"reactivateItem", [](Database& db) { reactivateItem(db, "B01"); }},
        {"saveShopWindowNew", [](Database& db) { saveShopWindowNew(db, ShopWindowData{}); }},
        {"updateShopWindow", [](Database& db) { updateShopWindow(db, ShopWindowData{}, 0, "Dewi"); }},
        {"overrideCost", [](Database& db) { overrideCost(db, "B01", "Barang", TypedBox{}, TypedBox{}, "Dewi"); }},
        {"saveSellingPrices", [](Database& db) { saveSellingPrices(db, "B01", SellingPrices{}); }},
        {"updateSellingPrices", [](Database& db) { updateSellingPrices(db, "PT0001"); }},
        // Cash, bank and BG
        {"saveVoucher", [](Database& db) { saveVoucher(db, Voucher{}); }},
        {"saveManualBg", [](Database& db) { saveManualBg(db, ManualBg{}); }},
        {"clearIncomingBg", [](Database& db) { clearIncomingBg(db, IncomingBgClearing{}); }},
        {"clearOutgoingBg", [](Database& db) { clearOutgoingBg(db, "GK0001", QDate(2024, 1, 1)); }},
        {"setIssuedBgBank", [](Database& db) { setIssuedBgBank(db, "GK0001", "BCA"); }},
        {"addBank", [](Database& db) { addBank(db, BankRecord{}); }},
        {"updateBank", [](Database& db) { updateBank(db, BankRecord{}); }},
        {"deleteBank", [](Database& db) { deleteBank(db, "BCA"); }},
        // Sales: orders, the output-VAT export, the below-cost approval, transfers
        {"deleteSalesOrder", [](Database& db) { deleteSalesOrder(db, "SO0001"); }},
        {"savePpnSerials", [](Database& db) { savePpnSerials(db, "010.000-24.00000001", "10"); }},
        {"advancePpnSerials", [](Database& db) { advancePpnSerials(db, "010.000-24.00000001", 10, 1); }},
        {"issuePpnExport",
         [](Database& db) { issuePpnExport(db, PpnExport{}, "010.000-24.00000001", 10, QDir::tempPath() + "/x.csv"); }},
        {"submitBelowCostRequest", [](Database& db) { submitBelowCostRequest(db, BelowCostRequest{}, kUser); }},
        {"withdrawBelowCostRequest", [](Database& db) { withdrawBelowCostRequest(db, 1); }},
        {"answerBelowCostRequest",
         [](Database& db) { answerBelowCostRequest(db, 1, true, QDate(2024, 1, 1), "Dewi"); }},
        {"transferSale", [](Database& db) { transferSale(db, db, "ST0001"); }},
        {"fetchTransfers", [](Database& db) { fetchTransfers(db, db); }},
        {"syncSellingPrices", [](Database& db) { syncSellingPrices(db, db); }},
        {"takeOverTransfer", [](Database& db) { takeOverTransfer(db, TransferKey{}); }},
        // Purchases
        {"deletePurchaseOrder", [](Database& db) { deletePurchaseOrder(db, "PO0001"); }},
    };
}

}  // namespace bx::rights_cases
