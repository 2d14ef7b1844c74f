// Every service that changes data checks the right of the menu item or button
// that leads to it, whichever way it is called: a user without that right is
// refused before anything is written; with it the service goes on to its own
// checks. Rights are given out only by a user who holds them.
#include "core/rights.h"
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
#include "support/test_db.h"

#include <QDir>
#include <QFile>
#include <algorithm>
#include <functional>
#include <iterator>

namespace bx {
namespace {

using test::DbTest;

const QString kUser = QStringLiteral("XX");

QString allRights() { return QString(kAccountingRights, QLatin1Char('1')); }
QString allBut(int pos) {
    QString flag = allRights();
    flag[pos - 1] = QLatin1Char('0');
    return flag;
}

// The stored record of a party with its account and active state set.
PartyEntry partyWith(Database& db, PartyKind kind, const char* kode, const QString& perkiraan, bool active) {
    PartyEntry e;
    e.record = loadParty(db, kind, QString::fromLatin1(kode)).value_or(PartyRecord{});
    e.record.perkiraan = perkiraan;
    e.record.active = active;
    e.batasKreditText = QStringLiteral("0");
    return e;
}

struct ServiceCase {
    const char* service;  // as the table of rights per action names it
    std::function<void(Database&)> call;
    // Where the call above is a whole, valid one: what it wrote, read back
    // after the call with the right (hand-written, not the service's own).
    const char* effect = nullptr;
};

// A call of each service of the table of rights per action, by the name the
// table gives it.
const std::vector<ServiceCase>& serviceCases() {
    static const std::vector<ServiceCase> cases = {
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
        {"saveRights",
         [](Database& db) { saveRights(db, UserGroup::Accounting, "Dewi", allRights()); },
         "SELECT COUNT(*) FROM user1 WHERE user_id = 'XX' AND Flag NOT LIKE '%0%'"},
        {"saveRights (cashier)",
         [](Database& db) { saveRights(db, UserGroup::Cashier, "Kasir", QString(23, QLatin1Char('1'))); }},
        {"setCashierPassword",
         [](Database& db) { setCashierPassword(db, "C01", "baru"); },
         "SELECT COUNT(*) FROM pelanggan WHERE kode = 'C01' AND pass = 'baru'"},
        {"saveRetailSettings",
         [](Database& db) { saveRetailSettings(db, RetailSettings{}); }},
        {"saveCompany", [](Database& db) { saveCompany(db, CompanyRecord{}); }},
        {"resetSaveLock",
         [](Database& db) { resetSaveLock(db, kUser, "uji"); },
         "SELECT COUNT(*) FROM reset_log WHERE alasan = 'uji'"},
        {"purgeStep", [](Database& db) { purgeStep(db, PurgeStep::Sales, QDate(2020, 1, 1)); }},
        {"buildFromTemplate",
         [](Database& db) { buildFromTemplate(db, db, "Dagang", kUser); }},
        // Journals ("Isi Jurnal Baru", "Perkiraan", "Daftar Saldo", "Rekonsiliasi", "Compress Database", "File")
        {"saveManualJournal", [](Database& db) { saveManualJournal(db, ManualJournal{}); }},
        {"saveJournalCorrection",
         [](Database& db) { saveJournalCorrection(db, JournalCorrection{}); }},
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
        // Items ("Persediaan Barang"; cost and prices also "Melihat/Edit Harga Beli/HPP")
        {"saveNewItem", [](Database& db) { saveNewItem(db, NewItem{}); }},
        {"correctItem", [](Database& db) { correctItem(db, ItemCorrection{}, "Dewi"); }},
        {"deleteItem", [](Database& db) { deleteItem(db, "B01"); }},
        {"reactivateItem", [](Database& db) { reactivateItem(db, "B01"); }},
        {"saveShopWindowNew", [](Database& db) { saveShopWindowNew(db, ShopWindowData{}); }},
        {"updateShopWindow", [](Database& db) { updateShopWindow(db, ShopWindowData{}, 0, "Dewi"); }},
        {"overrideCost",
         [](Database& db) { overrideCost(db, "B01", "Barang", TypedBox{}, TypedBox{}, "Dewi"); }},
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
        {"advancePpnSerials",
         [](Database& db) { advancePpnSerials(db, "010.000-24.00000001", 10, 1); }},
        {"issuePpnExport",
         [](Database& db) { issuePpnExport(db, PpnExport{}, "010.000-24.00000001", 10, QDir::tempPath() + "/x.csv"); }},
        {"submitBelowCostRequest",
         [](Database& db) { submitBelowCostRequest(db, BelowCostRequest{}, kUser); }},
        {"withdrawBelowCostRequest", [](Database& db) { withdrawBelowCostRequest(db, 1); }},
        {"answerBelowCostRequest",
         [](Database& db) { answerBelowCostRequest(db, 1, true, QDate(2024, 1, 1), "Dewi"); }},
        {"transferSale", [](Database& db) { transferSale(db, db, "ST0001"); }},
        {"fetchTransfers", [](Database& db) { fetchTransfers(db, db); }},
        {"syncSellingPrices", [](Database& db) { syncSellingPrices(db, db); }},
        {"takeOverTransfer", [](Database& db) { takeOverTransfer(db, TransferKey{}); }},
        // Purchases
        {"deletePurchaseOrder", [](Database& db) { deletePurchaseOrder(db, "PO0001"); }},
        // Receivables and payables
        {"saveSettlement (receipt)",
         [](Database& db) { saveSettlement(db, SettlementKind::Receipt, SettlementDocument{}); }},
        {"saveSettlement (payment)",
         [](Database& db) { saveSettlement(db, SettlementKind::Payment, SettlementDocument{}); }},
        {"saveManualItem (receivable)",
         [](Database& db) { saveManualItem(db, ManualKind::Receivable, ManualItemDocument{}); }},
        {"saveManualItem (payable)",
         [](Database& db) { saveManualItem(db, ManualKind::Payable, ManualItemDocument{}); }},
        {"settleReceivables",
         [](Database& db) { settleReceivables(db, SettlementSelection{}, PickAccount{}); }},
        {"refreshReceivableSalesmen", [](Database& db) { refreshReceivableSalesmen(db); }},
        {"deleteSettledItem (receivable)",
         [](Database& db) { deleteSettledItem(db, OpenItemSide::Receivable, "RN0001"); }},
        {"deleteSettledItem (payable)",
         [](Database& db) { deleteSettledItem(db, OpenItemSide::Payable, "PN0001"); }},
        {"rescheduleItem (receivable)",
         [](Database& db) { rescheduleItem(db, OpenItemSide::Receivable, "RN0001", QDate(2024, 2, 1)); }},
        {"rescheduleItem (payable)",
         [](Database& db) { rescheduleItem(db, OpenItemSide::Payable, "PN0001", QDate(2024, 2, 1)); }},
        // Stock ("Stock Opname", "Penyesuaian Per Barang", "Mutasi", the cashier import)
        {"storeCount", [](Database& db) { storeCount(db, "B01", CountPlace::Gudang, "5"); }},
        {"resetCounts",
         [](Database& db) { resetCounts(db, CountGroup{}, CountPlace::Gudang, CountReset::Zero); }},
        {"closeStock", [](Database& db) { closeStock(db, QDate(2024, 1, 1)); }},
        {"postStockTaking",
         [](Database& db) { postStockTaking(db, StockRecap{}, PickAccount{}, PickAccount{}); }},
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
        {"addAssemblingGroup",
         [](Database& db) { addAssemblingGroup(db, "Kue"); },
         "SELECT COUNT(*) FROM gassembling WHERE nama = 'Kue'"},
        {"updateAssemblingGroup",
         [](Database& db) { updateAssemblingGroup(db, 1, "Kue", false); }},
        {"activateAssemblingGroup", [](Database& db) { activateAssemblingGroup(db, 1); }},
        {"saveAssembling", [](Database& db) { saveAssembling(db, Assembling{}); }},
        {"storeAssemblingTemplate", [](Database& db) { storeAssemblingTemplate(db, "AS0001"); }},
        {"deleteAssemblingTemplate", [](Database& db) { deleteAssemblingTemplate(db, "AS0001"); }},
        {"saveCosting", [](Database& db) { saveCosting(db, Costing{}); }},
        // Customers, suppliers, salesmen: the account of P01 moved to an
        // expense account, a supplier made inactive, a new salesman.
        {"changePartyAccount (customer)",
         [](Database& db) { updateParty(db, PartyKind::Customer, partyWith(db, PartyKind::Customer, "C01", test::kListrik, true)); },
         "SELECT COUNT(*) FROM pelanggan WHERE kode = 'C01' AND perkiraan = '06.1101'"},
        {"changePartyAccount (supplier)",
         [](Database& db) { updateParty(db, PartyKind::Supplier, partyWith(db, PartyKind::Supplier, "S01", test::kHutang, false)); },
         "SELECT COUNT(*) FROM pemasok WHERE kode = 'S01' AND status2 = 'ta'"},
        {"saveSalesman",
         [](Database& db) { saveSalesman(db, Salesman{"SL9", "Sales Baru", "", "", ""}); },
         "SELECT COUNT(*) FROM salesman WHERE kodes = 'SL9' AND namas = 'Sales Baru'"},
        // Vouchers: their content is held by the voucher tests.
        {"topUpVoucher",
         [](Database& db) { topUpVoucher(db, VoucherCustomer{"C01", "Toko A"}, 5000, QDate(2024, 1, 2), {}); }},
        {"postVouchers",
         [](Database& db) { postVouchers(db, {VoucherCustomer{"C01", "Toko A"}}, 5000, QDate(2024, 1, 2), {}); }},
        {"resetVouchers",
         [](Database& db) { resetVouchers(db, {VoucherCustomer{"C01", "Toko A"}}, QDate(2024, 1, 2), {}); }},
        // Maintenance and start-up
        {"backupDatabase",
         [](Database& db) {
             BackupOptions overwrite;
             overwrite.overwrite = true;
             backupDatabase(db, QDir::temp().filePath(QStringLiteral("bx-rights-backup.db")), overwrite);
         },
         nullptr},
        {"markExpiredOrders",
         [](Database& db) { markExpiredOrders(db, QDate(2024, 3, 15)); },
         "SELECT COUNT(*) FROM horjual WHERE no_so = 'SO9' AND Status = 'k'"},
        {"finishSetupWizard",
         [](Database& db) { finishSetupWizard(db); },
         "SELECT COUNT(*) FROM ceksetup WHERE nama = 'setup' AND Status = 's'"},
    };
    return cases;
}

// Every row of every table of the program, as text: what "nothing written"
// is compared on.
std::vector<QString> everyRow(Database& db) {
    const QString tables = db.engine() == Engine::Sqlite
                               ? QStringLiteral(
                                     "SELECT name FROM sqlite_master WHERE type = 'table' "
                                     "AND name NOT LIKE 'sqlite_%' ORDER BY name")
                               : QStringLiteral(
                                     "SELECT table_name FROM information_schema.tables WHERE table_schema = "
                                     "current_schema() AND table_type = 'BASE TABLE' ORDER BY table_name");
    std::vector<QString> rows;
    for (const QString& table : test::queryLines(db, tables)) {
        std::vector<QString> lines = test::queryLines(db, QStringLiteral("SELECT * FROM %1").arg(quotedName(table)));
        std::sort(lines.begin(), lines.end());
        for (const QString& line : lines) rows.push_back(table + QLatin1Char(':') + line);
    }
    std::sort(rows.begin(), rows.end());
    return rows;
}

// The rows one list holds and the other does not, named in the failure.
void expectSameRows(const std::vector<QString>& before, const std::vector<QString>& after) {
    std::vector<QString> gone, added;
    std::set_difference(before.begin(), before.end(), after.begin(), after.end(), std::back_inserter(gone));
    std::set_difference(after.begin(), after.end(), before.begin(), before.end(), std::back_inserter(added));
    EXPECT_TRUE(gone.empty() && added.empty())
        << "gone: " << QStringList(gone.begin(), gone.end()).join(QLatin1Char('\n')).toStdString()
        << "\nadded: " << QStringList(added.begin(), added.end()).join(QLatin1Char('\n')).toStdString();
}

// The actions whose right is held by their own tests, with the screens' own
// texts (the check is one of their numbered steps).
const char* const kHeldByTheirOwnTests[] = {
    "saveSale",           "saveSalesOrder",  "saveSalesReturn",        "savePurchase",           "savePurchaseOrder",
    "savePurchaseReturn", "restampSalesmen", "recompute_account_card", "clearBelowCostRequests",
};

const ServiceCase* caseOf(const ActionRight& action) {
    for (const ServiceCase& c : serviceCases())
        if (qstrcmp(c.service, action.service) == 0) return &c;
    return nullptr;
}

class ServiceRights : public DbTest, public ::testing::WithParamInterface<size_t> {
protected:
    void SetUp() override {
        m_db.addUser(kUser, QStringLiteral("Dewi"), QStringLiteral("dewi1"));
        m_db.addUser(QStringLiteral("K1"), QStringLiteral("Kasir"), QStringLiteral("kasir1"),
                     QString(23, QLatin1Char('1')), QStringLiteral("r"));
        test::addSmallChart(db());
        db().exec(QStringLiteral("INSERT INTO pelanggan (kode, nama, perkiraan, batas_kredit, status2) VALUES "
                                 "('C01', 'Toko A', ?, 0, 'a')"),
                  {test::kKas});
        db().exec(QStringLiteral("INSERT INTO pemasok (kode, nama, perkiraan, batas_kredit, status2) VALUES "
                                 "('S01', 'CV Sumber', ?, 0, 'a')"),
                  {test::kHutang});
        db().exec(QStringLiteral("INSERT INTO horjual (no_so, Status, kadaluwarsa) VALUES ('SO9', 'b', '2024-03-14')"));
        db().exec(QStringLiteral("UPDATE ceksetup SET Status = 'b' WHERE nama = 'setup'"));
    }
    void TearDown() override {
        resetLoginState();
        QFile::remove(QDir::temp().filePath(QStringLiteral("bx-rights-backup.db")));
    }

    // The user works with this rights string, as stored and as the login read it.
    void logIn(const QString& flag) {
        db().exec(QStringLiteral("UPDATE user1 SET Flag = ? WHERE user_id = ?"), {flag, kUser});
        resetLoginState();
        loginState().userId = kUser;
        loginState().userName = QStringLiteral("Dewi");
        loginState().flag = flag;
    }
};

TEST(RightsTable, EveryActionOnceInItsOrderWithRightsOrAReasonToBeFree) {
    ASSERT_EQ(actionRights().size(), std::size_t(Action::SaveCosting) + 1);
    QStringList names;
    for (std::size_t i = 0; i < actionRights().size(); ++i) {
        const ActionRight& r = actionRights()[i];
        EXPECT_EQ(std::size_t(r.action), i) << r.service;
        EXPECT_FALSE(names.contains(QString::fromLatin1(r.service))) << r.service;
        names << QString::fromLatin1(r.service);
        EXPECT_TRUE(!r.anyOf.empty() || r.freeBecause) << r.service;
        for (const RightSet& set : r.anyOf)
            for (int pos : set) EXPECT_TRUE(pos >= 1 && pos <= kAccountingRights) << r.service;
    }
}

TEST_P(ServiceRights, RefusedWithoutItsRightAndNothingWrittenThenGoesOnWithIt) {
    const ActionRight& action = actionRights()[GetParam()];
    SCOPED_TRACE(action.service);
    if (std::find_if(std::begin(kHeldByTheirOwnTests), std::end(kHeldByTheirOwnTests), [&](const char* name) {
            return qstrcmp(name, action.service) == 0;
        }) != std::end(kHeldByTheirOwnTests))
        GTEST_SKIP() << "held by its own tests";
    const ServiceCase* c = caseOf(action);
    ASSERT_NE(c, nullptr) << "no case for " << action.service;
    if (action.anyOf.empty()) GTEST_SKIP() << "free: " << action.freeBecause;
    const QString refusal = action.refusal ? QString::fromUtf8(action.refusal) : missingRightText();

    // Without the right (every other right held): refused, nothing written.
    QString flag = allRights();
    for (const RightSet& set : action.anyOf)
        for (int pos : set) flag[pos - 1] = QLatin1Char('0');
    logIn(flag);
    const std::vector<QString> before = everyRow(db());
    try {
        c->call(db());
        ADD_FAILURE() << "not refused";
    } catch (const ValidationError& e) {
        EXPECT_EQ(e.text(), refusal);
    }
    expectSameRows(before, everyRow(db()));

    // One set of its rights (with the rest of the string): the service goes
    // on to its own checks of what it was given; where the call is a whole
    // one, its rows are there.
    for (const RightSet& set : action.anyOf) {
        QString one = flag;
        for (int pos : set) one[pos - 1] = QLatin1Char('1');
        logIn(one);
        if (c->effect) {
            EXPECT_NO_THROW(c->call(db())) << set.front();
            EXPECT_GT(db().scalar(QString::fromLatin1(c->effect)).toInt(), 0) << set.front();
            continue;
        }
        try {
            c->call(db());
        } catch (const AppError& e) {
            EXPECT_NE(e.text(), refusal) << set.front();
        } catch (...) {
        }
    }
}

std::string caseName(const ::testing::TestParamInfo<size_t>& info) {
    std::string name;
    for (const char* p = actionRights()[info.param].service; *p; ++p)
        if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
    return name;
}

INSTANTIATE_TEST_SUITE_P(EveryAction, ServiceRights, ::testing::Range<size_t>(0, actionRights().size()), caseName);

// A user whose rights are all "0" posts no journal and changes no rights, his
// own included; with the rights the same calls work.
class RightsOfUsers : public DbTest {
protected:
    void SetUp() override {
        m_db.addUser(QStringLiteral("AD"), QStringLiteral("Admin"), QStringLiteral("admin123"));
        m_db.addUser(kUser, QStringLiteral("Dewi"), QStringLiteral("dewi1"),
                     QString(kAccountingRights, QLatin1Char('0')));
        test::addSmallChart(db());
    }
    void TearDown() override { resetLoginState(); }
    clock::FixedClock m_day{QDate(2024, 3, 15)};
    void logIn(const QString& id) {
        resetLoginState();
        loginState().userId = id;
        loginState().flag = flagOf(id);
    }
    QString flagOf(const QString& id) {
        return db().scalar(QStringLiteral("SELECT Flag FROM user1 WHERE user_id = ?"), {id}).toString();
    }
    ManualJournal journal() {
        ManualJournal j;
        j.tanggal = QDate(2024, 3, 15);
        j.noRef = QStringLiteral("JV-1");
        j.keterangan = QStringLiteral("Penjualan tunai");
        j.lines = {{test::kKas, QStringLiteral("Kas"), QStringLiteral("150,000.00"), QStringLiteral("0")},
                   {test::kPenjualan, QStringLiteral("Penjualan"), QStringLiteral("0"), QStringLiteral("150,000.00")}};
        return j;
    }
};

TEST_F(RightsOfUsers, AUserWithNoRightsPostsNoJournalAndGivesHimselfNothing) {
    logIn(kUser);
    try {
        saveManualJournal(db(), journal());
        ADD_FAILURE() << "journal posted";
    } catch (const ValidationError& e) {
        EXPECT_EQ(e.text(), missingRightText());
    }
    EXPECT_EQ(test::rowCount(db(), QStringLiteral("hjurnal")), 0);
    EXPECT_EQ(test::rowCount(db(), QStringLiteral("djurnal")), 0);

    EXPECT_THROW(saveRights(db(), UserGroup::Accounting, QStringLiteral("Dewi"), allRights()), ValidationError);
    EXPECT_THROW(saveRights(db(), UserGroup::Accounting, QStringLiteral("Admin"), allBut(32)), ValidationError);
    EXPECT_EQ(flagOf(kUser), QString(kAccountingRights, QLatin1Char('0')));
    EXPECT_EQ(flagOf(QStringLiteral("AD")), allRights());

    // The administrator gives her the journal entry and the user menu.
    logIn(QStringLiteral("AD"));
    QString given(kAccountingRights, QLatin1Char('0'));
    given[RightJournal - 1] = given[RightJournalEntry - 1] = given[RightUsers - 1] = QLatin1Char('1');
    EXPECT_TRUE(saveRights(db(), UserGroup::Accounting, QStringLiteral("Dewi"), given));

    logIn(kUser);
    const PostedJournal posted = saveManualJournal(db(), journal());
    EXPECT_EQ(test::amountsOf(db(), posted.nomor),
              (std::vector<std::pair<double, double>>{{150000.0, 0.0}, {0.0, 150000.0}}));
    EXPECT_EQ(test::totalsOf(db(), test::kKas).debet1, 150000.0);
}

// Rights are given only by a holder of the rights editor (32): the last user
// who holds it keeps it, whoever takes it away, himself included, and the
// message says why. Once another holds it, it may go.
TEST_F(RightsOfUsers, TheLastHolderOfTheRightsEditorKeepsIt) {
    logIn(QStringLiteral("AD"));
    try {
        saveRights(db(), UserGroup::Accounting, QStringLiteral("Admin"), allBut(RightUsers));
        ADD_FAILURE() << "the rights editor taken from its last holder";
    } catch (const ValidationError& e) {
        EXPECT_EQ(e.text(), QStringLiteral("Hak akses \"Bisa melakukan Pengaturan Password dan membuat user baru\" "
                                           "tidak bisa dicabut dari Admin: tidak ada user lain yang memilikinya, "
                                           "sehingga tidak ada lagi yang bisa mengatur hak akses !"));
    }
    EXPECT_EQ(flagOf(QStringLiteral("AD")), allRights());

    // Dewi is given the rights editor alone; then it may leave Admin.
    QString editorOnly(kAccountingRights, QLatin1Char('0'));
    editorOnly[RightUsers - 1] = QLatin1Char('1');
    EXPECT_TRUE(saveRights(db(), UserGroup::Accounting, QStringLiteral("Dewi"), editorOnly));
    EXPECT_TRUE(saveRights(db(), UserGroup::Accounting, QStringLiteral("Admin"), allBut(RightUsers)));
    EXPECT_EQ(flagOf(QStringLiteral("AD")), allBut(RightUsers));

    // Now Dewi is the last holder: she cannot strip herself, nor does a
    // cashier user's string count as a holder.
    m_db.addUser(QStringLiteral("K1"), QStringLiteral("Kasir"), QStringLiteral("kasir1"), QString(23, QLatin1Char('1')),
                 QStringLiteral("r"));
    logIn(kUser);
    EXPECT_THROW(
        saveRights(db(), UserGroup::Accounting, QStringLiteral("Dewi"), QString(kAccountingRights, QLatin1Char('0'))),
        ValidationError);
    EXPECT_EQ(flagOf(kUser), editorOnly);
}

TEST_F(RightsOfUsers, NobodyRaisesHisOwnRightsOrHandsOutOnesHeLacks) {
    // Dewi may edit rights but not make sales orders.
    QString dewi = allBut(RightSalesOrders);
    db().exec(QStringLiteral("UPDATE user1 SET Flag = ? WHERE user_id = ?"), {dewi, kUser});
    logIn(kUser);

    // Her own missing right: refused, her string unchanged.
    try {
        saveRights(db(), UserGroup::Accounting, QStringLiteral("Dewi"), allRights());
        ADD_FAILURE() << "own right raised";
    } catch (const ValidationError& e) {
        EXPECT_TRUE(e.text().contains(QStringLiteral("Membuat Order Penjualan"))) << e.text().toStdString();
    }
    EXPECT_EQ(flagOf(kUser), dewi);

    // To a new user: refused, no user added.
    EXPECT_THROW(addUser(db(), NewUser{"Rudi", "RU", "rudi1", "rudi1", allRights()}), ValidationError);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM user1 WHERE user_id = 'RU'")).toInt(), 0);
    // What she holds herself she may give, and she may take away.
    EXPECT_EQ(addUser(db(), NewUser{"Rudi", "RU", "rudi1", "rudi1", dewi}), NewUserOutcome::Ok);
    QString less = dewi;
    less[RightSales - 1] = QLatin1Char('0');
    EXPECT_TRUE(saveRights(db(), UserGroup::Accounting, QStringLiteral("Dewi"), less));
    EXPECT_EQ(flagOf(kUser), less);
    // Admin's rights she lacks are left as they are when she changes others.
    EXPECT_TRUE(saveRights(db(), UserGroup::Accounting, QStringLiteral("Admin"), allRights()));

    // Without the rights editor's own right nothing is changed at all.
    db().exec(QStringLiteral("UPDATE user1 SET Flag = ? WHERE user_id = ?"), {allBut(RightUsers), kUser});
    try {
        saveRights(db(), UserGroup::Accounting, QStringLiteral("Rudi"), QString(kAccountingRights, QLatin1Char('0')));
        ADD_FAILURE() << "rights changed";
    } catch (const ValidationError& e) {
        EXPECT_EQ(e.text(), missingRightText());
    }
    EXPECT_EQ(flagOf(QStringLiteral("RU")), dewi);
}

}  // namespace
}  // namespace bx
