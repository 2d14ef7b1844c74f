// Every service that changes data checks the right of the menu item or button
// that leads to it, whichever way it is called: a user without that right is
// refused before anything is written; with it the service goes on to its own
// checks. Rights are given out only by a user who holds them.
#include "core/rights.h"
#include "cashbank/banks.h"
#include "cashbank/bg_clearing.h"
#include "cashbank/bg_register.h"
#include "cashbank/voucher.h"
#include "core/company.h"
#include "core/login_state.h"
#include "core/new_database.h"
#include "core/purge.h"
#include "core/save_lock.h"
#include "core/settings.h"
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
#include "sales/below_cost.h"
#include "sales/ppn_export.h"
#include "sales/sales_order.h"
#include "sales/warehouse_transfer.h"
#include "support/test_db.h"

#include <QDir>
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

struct ServiceCase {
    const char* service;
    std::vector<int> rights;  // the positions that open it (one of them is enough)
    std::function<void(Database&)> call;
    // Where the call above is a whole, valid one: what it wrote, read back
    // after the call with the right (hand-written, not the service's own).
    const char* effect = nullptr;
};

// The services that change data, with the right each needs. The menu item
// (or button) each right belongs to is named beside it.
//
// Not here, because their own tests hold them to their rights with the
// screens' own texts (the check is one of their numbered steps): saveSale 51,
// saveSalesOrder / saveOrderDownPayment / updateSalesOrder 52,
// saveSalesReturn 53, savePurchase 54, savePurchaseOrder / updatePurchaseOrder
// 55, savePurchaseReturn 56, clearBelowCostRequests 31, restampSalesmen (its
// report's right), moveToShopWindow 39 (CEtalase).
// Open to everyone, as their lists are from the dashboard's shortcuts that no
// right hides: the customers, suppliers and salesmen (saveNewParty,
// updateParty, deleteParty, reactivateParty, saveSalesman, deleteSalesman)
// and the customer vouchers (topUpVoucher, postVouchers, resetVouchers).
const std::vector<ServiceCase>& serviceCases() {
    static const std::vector<ServiceCase> cases = {
        // Users and settings ("User / Password", "Password Kasir", "File", "Lain-Lain")
        {"addUser",
         {RightUsers},
         [](Database& db) {
             addUser(db, NewUser{"Baru", "BR", "rahasia", "rahasia", allRights()});
         },
         "SELECT COUNT(*) FROM user1 WHERE user_id = 'BR' AND kelompok = 'a'"},
        {"addUser (cashier)",
         {RightCashierPasswords},
         [](Database& db) {
             addUser(db, NewUser{"Kasir Dua", "KS", "rahasia", "rahasia", "1", UserGroup::Cashier});
         },
         "SELECT COUNT(*) FROM user1 WHERE user_id = 'KS' AND kelompok = 'r'"},
        {"changePassword", {RightUsers}, [](Database& db) { changePassword(db, "Dewi", "dewi1", "baru", "baru"); }},
        {"saveRights",
         {RightUsers},
         [](Database& db) { saveRights(db, UserGroup::Accounting, "Dewi", allRights()); },
         "SELECT COUNT(*) FROM user1 WHERE user_id = 'XX' AND Flag NOT LIKE '%0%'"},
        {"saveRights (cashier)",
         {RightCashierPasswords},
         [](Database& db) { saveRights(db, UserGroup::Cashier, "Kasir", QString(23, QLatin1Char('1'))); }},
        {"setCashierPassword",
         {RightCashierPasswords},
         [](Database& db) { setCashierPassword(db, "C01", "baru"); },
         "SELECT COUNT(*) FROM pelanggan WHERE kode = 'C01' AND pass = 'baru'"},
        {"saveRetailSettings",
         {RightNewDataAndSettings},
         [](Database& db) { saveRetailSettings(db, RetailSettings{}); }},
        {"saveCompany", {RightOther}, [](Database& db) { saveCompany(db, CompanyRecord{}); }},
        {"resetSaveLock",
         {RightLockReset},
         [](Database& db) { resetSaveLock(db, kUser, "uji"); },
         "SELECT COUNT(*) FROM reset_log WHERE alasan = 'uji'"},
        {"purgeStep", {RightBackupCompact}, [](Database& db) { purgeStep(db, PurgeStep::Sales, QDate(2020, 1, 1)); }},
        {"buildFromTemplate",
         {RightNewDataAndSettings},
         [](Database& db) { buildFromTemplate(db, db, "Dagang", kUser); }},
        // Journals ("Isi Jurnal Baru", "Perkiraan", "Daftar Saldo", "Rekonsiliasi", "Compress Database", "File")
        {"saveManualJournal", {RightJournalEntry}, [](Database& db) { saveManualJournal(db, ManualJournal{}); }},
        {"saveJournalCorrection",
         {RightJournalEntry},
         [](Database& db) { saveJournalCorrection(db, JournalCorrection{}); }},
        {"saveJournalReentry", {RightJournalEntry}, [](Database& db) { saveJournalReentry(db, ManualJournal{}); }},
        {"saveMvtImport", {RightJournalEntry}, [](Database& db) { saveMvtImport(db, MvtImport{}); }},
        {"deleteAllJournals", {RightFile}, [](Database& db) { deleteAllJournals(db); }},
        {"compactJournal", {RightBackupCompact}, [](Database& db) { compactJournal(db, QDate(2020, 1, 1)); }},
        {"repairBankVoucherDates", {RightBackupCompact}, [](Database& db) { repairBankVoucherDates(db); }},
        {"repairBankLineDates", {RightBackupCompact}, [](Database& db) { repairBankLineDates(db); }},
        {"repairJournalLineDates", {RightBackupCompact}, [](Database& db) { repairJournalLineDates(db); }},
        {"replay_journal", {RightBalanceList, RightBackupCompact}, [](Database& db) { replay_journal(db); }},
        {"recompute_totals", {RightBalanceList, RightBackupCompact}, [](Database& db) { recompute_totals(db); }},
        {"saveLinkTab", {RightJournal}, [](Database& db) { saveLinkTab(db, LinkTab::Kas, LinkTabValues{}); }},
        {"saveNewAccount", {RightJournal}, [](Database& db) { saveNewAccount(db, AccountEntry{}); }},
        {"updateAccount", {RightJournal}, [](Database& db) { updateAccount(db, AccountEntry{}); }},
        {"deleteAccount", {RightJournal}, [](Database& db) { deleteAccount(db, "1-100"); }},
        {"saveGroupCaptions",
         {RightJournal},
         [](Database& db) {
             saveGroupCaptions(db, {"A", "B", "C", "D", "E", "F"});
         }},
        {"saveBudget", {RightBalanceList}, [](Database& db) { saveBudget(db, "1-100", "2024", {}); }},
        {"reconcileLines", {RightReconciliation}, [](Database& db) { reconcileLines(db, {1}); }},
        {"consolidate", {RightReconciliation}, [](Database& db) { consolidate(db, db, ConsolidationRequest{}); }},
        // Items ("Persediaan Barang"; cost and prices also "Melihat/Edit Harga Beli/HPP")
        {"saveNewItem", {RightItemList}, [](Database& db) { saveNewItem(db, NewItem{}); }},
        {"correctItem", {RightItemList}, [](Database& db) { correctItem(db, ItemCorrection{}, "Dewi"); }},
        {"deleteItem", {RightItemList}, [](Database& db) { deleteItem(db, "B01"); }},
        {"reactivateItem", {RightItemList}, [](Database& db) { reactivateItem(db, "B01"); }},
        {"saveShopWindowNew", {RightItemList}, [](Database& db) { saveShopWindowNew(db, ShopWindowData{}); }},
        {"updateShopWindow", {RightItemList}, [](Database& db) { updateShopWindow(db, ShopWindowData{}, 0, "Dewi"); }},
        {"overrideCost",
         {RightPurchaseCost},
         [](Database& db) { overrideCost(db, "B01", "Barang", TypedBox{}, TypedBox{}, "Dewi"); }},
        {"saveSellingPrices", {RightPurchaseCost}, [](Database& db) { saveSellingPrices(db, "B01", SellingPrices{}); }},
        {"updateSellingPrices", {RightPurchaseCost}, [](Database& db) { updateSellingPrices(db, "PT0001"); }},
        // Cash, bank and BG
        {"saveVoucher", {RightCashBankEntry}, [](Database& db) { saveVoucher(db, Voucher{}); }},
        {"saveManualBg", {RightBgEntry}, [](Database& db) { saveManualBg(db, ManualBg{}); }},
        {"clearIncomingBg", {RightBgList}, [](Database& db) { clearIncomingBg(db, IncomingBgClearing{}); }},
        {"clearOutgoingBg", {RightBgList}, [](Database& db) { clearOutgoingBg(db, "GK0001", QDate(2024, 1, 1)); }},
        {"setIssuedBgBank", {RightBgList}, [](Database& db) { setIssuedBgBank(db, "GK0001", "BCA"); }},
        {"addBank", {RightBankList}, [](Database& db) { addBank(db, BankRecord{}); }},
        {"updateBank", {RightBankList}, [](Database& db) { updateBank(db, BankRecord{}); }},
        {"deleteBank", {RightBankList}, [](Database& db) { deleteBank(db, "BCA"); }},
        // Sales: orders, the output-VAT export, the below-cost approval, transfers
        {"deleteSalesOrder", {RightSalesOrders}, [](Database& db) { deleteSalesOrder(db, "SO0001"); }},
        {"savePpnSerials", {RightSalesMenu}, [](Database& db) { savePpnSerials(db, "010.000-24.00000001", "10"); }},
        {"advancePpnSerials",
         {RightSalesMenu},
         [](Database& db) { advancePpnSerials(db, "010.000-24.00000001", 10, 1); }},
        {"issuePpnExport",
         {RightSalesMenu},
         [](Database& db) { issuePpnExport(db, PpnExport{}, "010.000-24.00000001", 10, QDir::tempPath() + "/x.csv"); }},
        {"submitBelowCostRequest",
         {RightSales},
         [](Database& db) { submitBelowCostRequest(db, BelowCostRequest{}, kUser); }},
        {"withdrawBelowCostRequest", {RightSales}, [](Database& db) { withdrawBelowCostRequest(db, 1); }},
        {"answerBelowCostRequest",
         {RightBelowCostApproval},
         [](Database& db) { answerBelowCostRequest(db, 1, true, QDate(2024, 1, 1), "Dewi"); }},
        {"transferSale", {RightSales}, [](Database& db) { transferSale(db, db, "ST0001"); }},
        {"fetchTransfers", {RightSalesList}, [](Database& db) { fetchTransfers(db, db); }},
        {"syncSellingPrices", {RightSalesList}, [](Database& db) { syncSellingPrices(db, db); }},
        {"takeOverTransfer", {RightSalesList}, [](Database& db) { takeOverTransfer(db, TransferKey{}); }},
        // Purchases
        {"deletePurchaseOrder", {RightPurchaseOrders}, [](Database& db) { deletePurchaseOrder(db, "PO0001"); }},
        // Receivables and payables
        {"saveSettlement (receipt)",
         {RightReceivableEntry},
         [](Database& db) { saveSettlement(db, SettlementKind::Receipt, SettlementDocument{}); }},
        {"saveSettlement (payment)",
         {RightPayableEntry},
         [](Database& db) { saveSettlement(db, SettlementKind::Payment, SettlementDocument{}); }},
        {"saveManualItem (receivable)",
         {RightReceivableEntry},
         [](Database& db) { saveManualItem(db, ManualKind::Receivable, ManualItemDocument{}); }},
        {"saveManualItem (payable)",
         {RightPayableEntry},
         [](Database& db) { saveManualItem(db, ManualKind::Payable, ManualItemDocument{}); }},
        {"settleReceivables",
         {RightReceivablesMenu},
         [](Database& db) { settleReceivables(db, SettlementSelection{}, PickAccount{}); }},
        {"refreshReceivableSalesmen", {RightReceivablesMenu}, [](Database& db) { refreshReceivableSalesmen(db); }},
        {"deleteSettledItem (receivable)",
         {RightReceivableList},
         [](Database& db) { deleteSettledItem(db, OpenItemSide::Receivable, "RN0001"); }},
        {"deleteSettledItem (payable)",
         {RightPayableList},
         [](Database& db) { deleteSettledItem(db, OpenItemSide::Payable, "PN0001"); }},
        {"rescheduleItem (receivable)",
         {RightReceivablesMenu},
         [](Database& db) { rescheduleItem(db, OpenItemSide::Receivable, "RN0001", QDate(2024, 2, 1)); }},
        {"rescheduleItem (payable)",
         {RightPayablesMenu},
         [](Database& db) { rescheduleItem(db, OpenItemSide::Payable, "PN0001", QDate(2024, 2, 1)); }},
        // Stock ("Stock Opname", "Penyesuaian Per Barang", "Mutasi", the cashier import)
        {"storeCount", {RightStockTaking}, [](Database& db) { storeCount(db, "B01", CountPlace::Gudang, "5"); }},
        {"resetCounts",
         {RightStockTaking},
         [](Database& db) { resetCounts(db, CountGroup{}, CountPlace::Gudang, CountReset::Zero); }},
        {"closeStock", {RightStockTaking}, [](Database& db) { closeStock(db, QDate(2024, 1, 1)); }},
        {"postStockTaking",
         {RightStockTaking},
         [](Database& db) { postStockTaking(db, StockRecap{}, PickAccount{}, PickAccount{}); }},
        {"postRestock", {RightStockTaking}, [](Database& db) { postRestock(db, RestockDocument{}); }},
        {"saveTransfer", {RightTransfer}, [](Database& db) { saveTransfer(db, ShopTransfer{}); }},
        {"cardCashierLines", {RightCashierImport, RightItemList}, [](Database& db) { cardCashierLines(db); }},
        {"checkCashierBalance", {RightCashierImport}, [](Database& db) { checkCashierBalance(db, QDate(2024, 1, 1)); }},
        {"moveToHistory", {RightCashierImport}, [](Database& db) { moveToHistory(db, QDate(2024, 1, 1), "JR0001"); }},
        {"importCashierDay", {RightCashierImport}, [](Database& db) { importCashierDay(db, CashierImportRequest{}); }},
        // Production ("Daftar Pekerjaan (Job)", "Group Assembling", "Assembling", "Costing")
        {"saveJob", {RightInventoryMenu}, [](Database& db) { saveJob(db, Job{}); }},
        {"updateJob", {RightInventoryMenu}, [](Database& db) { updateJob(db, Job{}); }},
        {"saveEstimate", {RightInventoryMenu}, [](Database& db) { saveEstimate(db, "JB0001", {}); }},
        {"completeJob", {RightInventoryMenu}, [](Database& db) { completeJob(db, JobCompletion{}); }},
        {"addAssemblingGroup",
         {RightInventoryMenu},
         [](Database& db) { addAssemblingGroup(db, "Kue"); },
         "SELECT COUNT(*) FROM gassembling WHERE nama = 'Kue'"},
        {"updateAssemblingGroup",
         {RightInventoryMenu},
         [](Database& db) { updateAssemblingGroup(db, 1, "Kue", false); }},
        {"activateAssemblingGroup", {RightInventoryMenu}, [](Database& db) { activateAssemblingGroup(db, 1); }},
        {"saveAssembling", {RightAssembling}, [](Database& db) { saveAssembling(db, Assembling{}); }},
        {"storeAssemblingTemplate", {RightAssembling}, [](Database& db) { storeAssemblingTemplate(db, "AS0001"); }},
        {"deleteAssemblingTemplate", {RightAssembling}, [](Database& db) { deleteAssemblingTemplate(db, "AS0001"); }},
        {"saveCosting", {RightCosting}, [](Database& db) { saveCosting(db, Costing{}); }},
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

class ServiceRights : public DbTest, public ::testing::WithParamInterface<size_t> {
protected:
    void SetUp() override {
        m_db.addUser(kUser, QStringLiteral("Dewi"), QStringLiteral("dewi1"));
        m_db.addUser(QStringLiteral("K1"), QStringLiteral("Kasir"), QStringLiteral("kasir1"),
                     QString(23, QLatin1Char('1')), QStringLiteral("r"));
        db().exec(QStringLiteral("INSERT INTO pelanggan (kode, nama) VALUES ('C01', 'Toko A')"));
    }
    void TearDown() override { resetLoginState(); }

    // The user works with this rights string, as stored and as the login read it.
    void logIn(const QString& flag) {
        db().exec(QStringLiteral("UPDATE user1 SET Flag = ? WHERE user_id = ?"), {flag, kUser});
        resetLoginState();
        loginState().userId = kUser;
        loginState().userName = QStringLiteral("Dewi");
        loginState().flag = flag;
    }
};

TEST_P(ServiceRights, RefusedWithoutItsRightAndNothingWrittenThenGoesOnWithIt) {
    const ServiceCase& c = serviceCases()[GetParam()];
    SCOPED_TRACE(c.service);

    // Without the right (every other right held): refused, nothing written.
    QString flag = allRights();
    for (int pos : c.rights) flag[pos - 1] = QLatin1Char('0');
    logIn(flag);
    const std::vector<QString> before = everyRow(db());
    try {
        c.call(db());
        ADD_FAILURE() << "not refused";
    } catch (const ValidationError& e) {
        EXPECT_EQ(e.text(), missingRightText());
    }
    expectSameRows(before, everyRow(db()));

    // One of its rights alone (with the rest of the string): the service goes
    // on to its own checks of what it was given.
    for (int pos : c.rights) {
        QString one = flag;
        one[pos - 1] = QLatin1Char('1');
        logIn(one);
        if (c.effect) {
            EXPECT_NO_THROW(c.call(db())) << pos;
            EXPECT_GT(db().scalar(QString::fromLatin1(c.effect)).toInt(), 0) << pos;
            continue;
        }
        try {
            c.call(db());
        } catch (const AppError& e) {
            EXPECT_NE(e.text(), missingRightText()) << pos;
        } catch (...) {
        }
    }
}

std::string caseName(const ::testing::TestParamInfo<size_t>& info) {
    std::string name;
    for (const char* p = serviceCases()[info.param].service; *p; ++p)
        if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
    return name;
}

INSTANTIATE_TEST_SUITE_P(EveryService, ServiceRights, ::testing::Range<size_t>(0, serviceCases().size()), caseName);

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
