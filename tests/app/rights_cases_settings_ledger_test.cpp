// Users, settings, maintenance, journals and accounts: a call of each by the
// name the table of rights per action gives it.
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

std::vector<ServiceCase> settingsAndLedgerCases() {
    return {
        // Users and settings ("User / Password", "Password Kasir", "File", "Lain-Lain")
        {"addUser",
         [](Database& db) {
             addUser(db, NewUser{"Baru", "BR", "rahasia", "rahasia", allRights()});
         },
         "SELECT COUNT(*) FROM user1 WHERE user_id = 'BR' AND kelompok = 'a'"},
        {"addUser (cashier)",
         [](Database& db) {
             addUser(db, NewUser{"Kasir Dua", "KS", "rahasia", "rahasia", "1", UserGroup::Cashier});
         },
         "SELECT COUNT(*) FROM user1 WHERE user_id = 'KS' AND kelompok = 'r'"},
        {"changePassword", [](Database& db) { changePassword(db, "Dewi", "dewi1", "baru", "baru"); }},
        {"saveRights", [](Database& db) { saveRights(db, UserGroup::Accounting, "Dewi", allRights()); },
         "SELECT COUNT(*) FROM user1 WHERE user_id = 'XX' AND Flag NOT LIKE '%0%'"},
        {"saveRights (cashier)",
         [](Database& db) { saveRights(db, UserGroup::Cashier, "Kasir", QString(23, QLatin1Char('1'))); }},
        {"setCashierPassword", [](Database& db) { setCashierPassword(db, "C01", "baru"); },
         "SELECT COUNT(*) FROM pelanggan WHERE kode = 'C01' AND pass = 'baru'"},
        {"saveRetailSettings", [](Database& db) { saveRetailSettings(db, RetailSettings{}); }},
        {"saveCompany", [](Database& db) { saveCompany(db, CompanyRecord{}); }},
        {"resetSaveLock", [](Database& db) { resetSaveLock(db, kUser, "uji"); },
         "SELECT COUNT(*) FROM reset_log WHERE alasan = 'uji'"},
        {"purgeStep", [](Database& db) { purgeStep(db, PurgeStep::Sales, QDate(2020, 1, 1)); }},
        {"buildFromTemplate", [](Database& db) { buildFromTemplate(db, db, "Dagang", kUser); }},
        // Journals ("Isi Jurnal Baru", "Perkiraan", "Daftar Saldo", "Rekonsiliasi", "Compress Database", "File")
        {"saveManualJournal", [](Database& db) { saveManualJournal(db, ManualJournal{}); }},
        {"saveJournalCorrection", [](Database& db) { saveJournalCorrection(db, JournalCorrection{}); }},
        {"saveJournalReentry", [](Database& db) { saveJournalReentry(db, ManualJournal{}); }},
        {"saveMvtImport", [](Database& db) { saveMvtImport(db, MvtImport{}); }},
        {"deleteAllJournals", [](Database& db) { deleteAllJournals(db); }},
        {"compactJournal", [](Database& db) { compactJournal(db, QDate(2020, 1, 1)); }},
        {"repairBankVoucherDates", [](Database& db) { repairBankVoucherDates(db); }},
        {"repairBankLineDates", [](Database& db) { repairBankLineDates(db); }},
        {"repairJournalLineDates", [](Database& db) { repairJournalLineDates(db); }},
        {"replay_journal", [](Database& db) { replay_journal(db); }},
        {"recompute_totals", [](Database& db) { recompute_totals(db); }},
        {"saveLinkTab", [](Database& db) { saveLinkTab(db, LinkTab::Kas, LinkTabValues{}); }},
        {"saveNewAccount", [](Database& db) { saveNewAccount(db, AccountEntry{}); }},
        {"updateAccount", [](Database& db) { updateAccount(db, AccountEntry{}); }},
        {"deleteAccount", [](Database& db) { deleteAccount(db, "1-100"); }},
        {"saveGroupCaptions",
         [](Database& db) {
             saveGroupCaptions(db, {"A", "B", "C", "D", "E", "F"});
         }},
        {"saveBudget", [](Database& db) { saveBudget(db, "1-100", "2024", {}); }},
        {"reconcileLines", [](Database& db) { reconcileLines(db, {1}); }},
        {"consolidate", [](Database& db) { consolidate(db, db, ConsolidationRequest{}); }},
        // Maintenance and start-up
        {"backupDatabase",
         [](Database& db) {
             BackupOptions overwrite;
             overwrite.overwrite = true;
             backupDatabase(db, QDir::temp().filePath(QStringLiteral("bx-rights-backup.db")), overwrite);
         },
         nullptr},
        {"markExpiredOrders", [](Database& db) { markExpiredOrders(db, QDate(2024, 3, 15)); },
         "SELECT COUNT(*) FROM horjual WHERE no_so = 'SO9' AND Status = 'k'"},
        {"finishSetupWizard", [](Database& db) { finishSetupWizard(db); },
         "SELECT COUNT(*) FROM ceksetup WHERE nama = 'setup' AND Status = 's'"},
    };
}

}  // namespace bx::rights_cases
