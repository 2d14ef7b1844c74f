// Every service that changes data checks the right of the menu item or button
// that leads to it, whichever way it is called: a user without that right is
// refused before anything is written; with it the service goes on to its own
// checks. Rights are given out only by a user who holds them.
#include "core/rights.h"
#include "core/action_rights.h"
#include "core/login_state.h"
#include "core/user_checks.h"
#include "core/users.h"
#include "ledger/journal.h"
#include "ledger/journal_entry.h"
#include "ledger/ledger_fixture.h"
#include "platform/agreement.h"
#include "platform/errors.h"
#include "rights_cases.h"
#include "support/test_db.h"

#include <QDir>
#include <QFile>
#include <algorithm>
#include <functional>
#include <iterator>

namespace bx {
namespace {

using test::DbTest;

using namespace rights_cases;

// Every call of the table, family by family.
const std::vector<ServiceCase>& serviceCases() {
    static const std::vector<ServiceCase> cases = [] {
        std::vector<ServiceCase> all;
        for (auto family : {settingsAndLedgerCases, itemsCashSalesPurchasesCases, receivablesStockProductionCases}) {
            std::vector<ServiceCase> some = family();
            std::move(some.begin(), some.end(), std::back_inserter(all));
        }
        return all;
    }();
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

const ServiceCase* caseOf(const ActionRight& action) {
    for (const ServiceCase& c : serviceCases())
        if (qstrcmp(c.service, action.service) == 0) return &c;
    return nullptr;
}

// The rights each action needs, written from the rights table of the users'
// menu (each menu item's or button's own position, not the submenus above
// it) and, where that leaves it open, from the choices made with the table:
// the sets of rights of which any one opens it; empty: free. Kept apart from
// the table of rights per action, which is held to it.
struct Needs {
    Action action;
    std::vector<RightSet> anyOf;
};

// clang-format off
const Needs kNeeds[] = {
    // "User / Password" (32) and its "Password Kasir" (43)
    {Action::AddUser, {{32}}},
    {Action::AddCashierUser, {{32, 43}}},
    {Action::ChangePassword, {{32}}},
    {Action::SaveRights, {{32}}},
    {Action::SaveCashierRights, {{32, 43}}},
    {Action::SetCashierPassword, {{43}}},               // the customers' cashier passwords
    {Action::SaveRetailSettings, {{36}}},               // "Setting Aplikasi"
    {Action::SaveCompany, {{27}}},                      // "Data Perusahaan", under "Lain-Lain"
    {Action::ResetSaveLock, {{40}}},                    // "Reset (unlock saving)", "&Reset" too
    {Action::PurgeStep, {{41}}},                        // "Compress Database"
    {Action::BuildFromTemplate, {{36}}},                // "Membuat Data Baru"
    {Action::FinishSetupWizard, {{36}}},
    {Action::BackupDatabase, {{41}, {37}}},             // "BackUp/Compact"; the cashier import's copy
    {Action::MarkExpiredOrders, {{52}, {55}}},          // at the login of a user who makes orders
    // "Jurnal" (1): "Isi Jurnal Baru" (3), "Daftar Saldo" (29), "Rekonsiliasi" (28)
    {Action::SaveManualJournal, {{3}}},
    {Action::SaveOpeningBalance, {{3}}},
    {Action::SaveJournalCorrection, {{3}}},
    {Action::SaveJournalReentry, {{3}}},
    {Action::SaveMvtImport, {{3}}},
    {Action::DeleteAllJournals, {{35}}},                // "File"
    {Action::CompactJournal, {{41}}},
    {Action::RepairBankVoucherDates, {{41}}},
    {Action::RepairBankLineDates, {{41}}},
    {Action::RepairJournalLineDates, {{41}}},
    {Action::ReplayJournal, {{29}, {41}}},              // "Hitung Ulang" of the balance list, or maintenance
    {Action::RecomputeTotals, {{29}, {41}}},
    {Action::RecomputeAccountCard, {{34}}},             // "Melihat Buku Bantu"
    {Action::SaveLinkTab, {{1}}},                       // "Perkiraan Penghubung"
    {Action::SaveNewAccount, {{1}}},                    // "Daftar Perkiraan"
    {Action::UpdateAccount, {{1}}},
    {Action::DeleteAccount, {{1}}},
    {Action::SaveGroupCaptions, {{1}}},                 // "Group Perkiraan"
    {Action::SaveBudget, {{29}}},                       // from the balance list
    {Action::ReconcileLines, {{28}}},
    {Action::Consolidate, {{28}}},
    {Action::PayPphFinal, {{3}}},                        // "Bayar" of "PPh Final UMKM": a journal
    {Action::SavePphFinalSettings, {{36}}},              // its settings, as "Setting Aplikasi"
    {Action::SettleVatMonth, {{3}}},                     // "Setor PPN" of "Ringkasan PPN Bulanan": a journal
    {Action::PayVatMonth, {{3}}},                        // "Bayar PPN": a journal
    {Action::SetVatStartingSurplus, {{36}}},             // its "Lebih Bayar Awal", a setting as "Setting Aplikasi"
    // "Persediaan Barang" (25); cost and selling prices "Melihat/Edit Harga Beli/HPP" (12)
    {Action::SaveNewItem, {{25}}},
    {Action::CorrectItem, {{25}}},
    {Action::DeleteItem, {{25}}},
    {Action::ReactivateItem, {{25}}},
    {Action::SaveShopWindowNew, {{25}}},
    {Action::UpdateShopWindow, {{25}}},
    {Action::OverrideCost, {{12}}},
    {Action::SaveSellingPrices, {{12}}},
    {Action::UpdateSellingPrices, {{12}}},
    // A party's account, limit and state; salesmen: new receivables (17) or payables (14)
    {Action::ChangeCustomerAccount, {{17}}},
    {Action::ChangeSupplierAccount, {{14}}},
    {Action::ChangeSalesman, {{17}}},
    // "Kas-Bank-BG": "Transaksi Kas-Bank" (20), "Isi Data BG" (21), "Daftar Bank" (22), "Daftar BG" (23)
    {Action::SaveVoucher, {{20}}},
    {Action::SaveManualBg, {{21}}},
    {Action::ClearIncomingBg, {{23}}},
    {Action::ClearOutgoingBg, {{23}}},
    {Action::SetIssuedBgBank, {{23}}},
    {Action::AddBank, {{22}}},
    {Action::UpdateBank, {{22}}},
    {Action::DeleteBank, {{22}}},
    // "Penjualan" (4): sales (51), orders (52), returns (53), the sales list (7), price approvals (31)
    {Action::SaveSale, {{51}}},
    {Action::SaveSalesOrder, {{52}}},
    {Action::DeleteSalesOrder, {{52}}},
    {Action::SaveSalesReturn, {{53}}},
    {Action::SavePpnSerials, {{4}}},                    // "Export PPN Keluaran"
    {Action::AdvancePpnSerials, {{4}}},
    {Action::IssuePpnExport, {{4}}},
    {Action::SubmitBelowCostRequest, {{51}}},
    {Action::WithdrawBelowCostRequest, {{51}}},
    {Action::AnswerBelowCostRequest, {{31}}},           // "Konfirmasi Harga"
    {Action::ClearBelowCostRequests, {{31}}},
    {Action::TransferSale, {{51}}},                     // after a sale
    {Action::FetchTransfers, {{7}}},                    // from the sales list
    {Action::SyncSellingPrices, {{7}}},
    {Action::TakeOverTransfer, {{7}}},
    {Action::RestampSalesmen, {{36}}},
    // "Pembelian" (8): purchases (54), orders (55), returns (56); "Transf ke  Etalase" as "Mutasi" (39)
    {Action::SavePurchase, {{54}}},
    {Action::SavePurchaseOrder, {{55}}},
    {Action::DeletePurchaseOrder, {{55}}},
    {Action::SavePurchaseReturn, {{56}}},
    {Action::MoveToShopWindow, {{39}}},
    // "Cocokkan dengan Coretax": the numbers found written under the purchase reports' right (46)
    {Action::StoreInputTaxNumbers, {{46}}},
    // "Piutang" (16), "Hutang" (13): new items (17, 14), the lists (18, 15), the vouchers (17)
    {Action::SaveReceipt, {{17}}},
    {Action::SavePayment, {{14}}},
    {Action::SaveManualReceivable, {{17}}},
    {Action::SaveManualPayable, {{14}}},
    {Action::SettleReceivables, {{16}}},                // "Pelunasan Piutang"
    {Action::RefreshReceivableSalesmen, {{16}}},
    {Action::DeleteSettledReceivable, {{18}}},
    {Action::DeleteSettledPayable, {{15}}},
    {Action::RescheduleReceivable, {{16}}},             // the due-date reminder's lists
    {Action::ReschedulePayable, {{13}}},
    {Action::TopUpVoucher, {{17}}},
    {Action::PostVouchers, {{17}}},
    {Action::ResetVouchers, {{17}}},
    // "Persediaan" (24): "Stock Opname" (26), "Mutasi" (39), the cashier import (37)
    {Action::StoreCount, {{26}}},
    {Action::ResetCounts, {{26}}},
    {Action::CloseStock, {{26}}},
    {Action::PostStockTaking, {{26}}},
    {Action::PostRestock, {{26}}},
    {Action::SaveTransfer, {{39}}},
    {Action::CardCashierLines, {{37}, {25}}},           // the import, or the item list's stock card
    {Action::CheckCashierBalance, {{37}}},
    {Action::MoveToHistory, {{37}}},
    {Action::ImportCashierDay, {{37}}},
    // Jobs and assembling groups (no own right: 24), "Assembling" (42), "Costing" (38)
    {Action::SaveJob, {{24}}},
    {Action::UpdateJob, {{24}}},
    {Action::SaveEstimate, {{24}}},
    {Action::CompleteJob, {{24}}},
    {Action::AddAssemblingGroup, {{24}}},
    {Action::UpdateAssemblingGroup, {{24}}},
    {Action::ActivateAssemblingGroup, {{24}}},
    {Action::SaveAssembling, {{42}}},
    {Action::StoreAssemblingTemplate, {{42}}},
    {Action::DeleteAssemblingTemplate, {{42}}},
    {Action::SaveCosting, {{38}}},
};
// clang-format on

const Needs* needsOf(Action action) {
    for (const Needs& n : kNeeds)
        if (n.action == action) return &n;
    return nullptr;
}

// The sets as a comparable text: "{12,43} or {37}".
std::string setsText(std::vector<RightSet> sets) {
    for (RightSet& set : sets) std::sort(set.begin(), set.end());
    std::sort(sets.begin(), sets.end());
    QStringList out;
    for (const RightSet& set : sets) {
        QStringList one;
        for (int pos : set) one << QString::number(pos);
        out << QLatin1Char('{') + one.join(QLatin1Char(',')) + QLatin1Char('}');
    }
    return out.join(QStringLiteral(" or ")).toStdString();
}

// Every way of missing one right of each set: the rights strings (all held
// but those) with which the action must be refused.
std::vector<QString> stringsMissingOneOfEach(const std::vector<RightSet>& sets) {
    std::vector<QString> out{allRights()};
    for (const RightSet& set : sets) {
        std::vector<QString> next;
        for (const QString& flag : out)
            for (int pos : set) {
                QString less = flag;
                less[pos - 1] = QLatin1Char('0');
                if (std::find(next.begin(), next.end(), less) == next.end()) next.push_back(less);
            }
        out = next;
    }
    return out;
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

// The actions that change many records at once: each once, in the order
// of the enumeration, each naming what it changes.
TEST(RightsTable, TheActionsOfManyRecordsOnceEachInOrderNamingWhatTheyChange) {
    int last = -1;
    for (const ManyRecords& m : manyRecordActions()) {
        EXPECT_GT(int(m.action), last) << actionRight(m.action).service;
        last = int(m.action);
        EXPECT_TRUE(m.changes && *m.changes) << actionRight(m.action).service;
        EXPECT_EQ(manyRecords(m.action), &m);
    }
    EXPECT_GE(manyRecordActions().size(), 7u);
}

TEST(RightsTable, EachActionNeedsTheRightsItsMenuItemOrButtonGives) {
    EXPECT_EQ(std::size(kNeeds), actionRights().size());
    for (const ActionRight& r : actionRights()) {
        const Needs* needs = needsOf(r.action);
        ASSERT_NE(needs, nullptr) << "not in the list: " << r.service;
        EXPECT_EQ(setsText(r.anyOf), setsText(needs->anyOf)) << r.service;
    }
}

TEST_P(ServiceRights, RefusedWithoutEachOfItsRightsAndNothingWrittenThenGoesOnWithThem) {
    const ActionRight& action = actionRights()[GetParam()];
    SCOPED_TRACE(action.service);
    const ServiceCase* c = caseOf(action);
    ASSERT_NE(c, nullptr) << "no case for " << action.service;
    // The rights come from the list written apart, not from the table tested.
    const Needs* needs = needsOf(action.action);
    ASSERT_NE(needs, nullptr) << "not in the list: " << action.service;
    if (needs->anyOf.empty()) GTEST_SKIP() << "free";
    // Done with the right is shown by what it wrote, not by the refusal missing.
    EXPECT_TRUE(c->effect && c->expected) << "no check of what " << action.service << " writes";
    const QString refusal = action.refusal ? QString::fromUtf8(action.refusal) : missingRightText();
    if (c->prepare) c->prepare(db());

    // Missing one right of each set (every other right held): refused,
    // nothing written. A rule of two rights is tried with each one missing.
    for (const QString& flag : stringsMissingOneOfEach(needs->anyOf)) {
        logIn(flag);
        const std::vector<QString> before = everyRow(db());
        try {
            c->call(db());
            ADD_FAILURE() << "not refused with " << flag.toStdString();
        } catch (const ValidationError& e) {
            EXPECT_EQ(e.text(), refusal) << flag.toStdString();
        }
        expectSameRows(before, everyRow(db()));
    }

    // One set of its rights whole (with every right outside all its sets):
    // the first set's call is done, its rows checked by what they hold; a
    // further set's call (which may meet the first one's document) is at
    // least not refused.
    QString without = allRights();
    for (const RightSet& set : needs->anyOf)
        for (int pos : set) without[pos - 1] = QLatin1Char('0');
    bool first = true;
    for (const RightSet& set : needs->anyOf) {
        QString one = without;
        for (int pos : set) one[pos - 1] = QLatin1Char('1');
        logIn(one);
        if (first && c->effect && c->expected) {
            first = false;
            if (const ManyRecords* many = manyRecords(action.action); many && many->asks == AsksFirst::Service) {
                // Many records at once: asked first, nothing written until
                // the clerk agreed; then done.
                const std::vector<QString> before = everyRow(db());
                QString key;
                try {
                    c->call(db());
                    ADD_FAILURE() << "changed many records unasked";
                } catch (const AgreementNeeded& e) {
                    key = e.key();
                    EXPECT_FALSE(e.question().isEmpty());
                }
                expectSameRows(before, everyRow(db()));
                const AgreementScope agreement({key});
                EXPECT_NO_THROW(c->call(db())) << set.front();
            } else {
                EXPECT_NO_THROW(c->call(db())) << set.front();
            }
            const std::vector<QString> rows = test::queryLines(db(), QString::fromLatin1(c->effect));
            EXPECT_EQ(QStringList(rows.begin(), rows.end()).join(QLatin1Char('\n')).toStdString(), c->expected)
                << set.front();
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

// No right is lost for good: a save that takes a right from the last user
// who holds it is refused, naming it, and his rights stay as they were; only
// the two reminder switches (57, 58) may go. Once another user holds the
// right it may leave.
TEST_F(RightsOfUsers, NoRightLeavesItsLastHolderButTheReminders) {
    logIn(QStringLiteral("AD"));
    const QString why = QStringLiteral(
        " tidak bisa dicabut dari Admin: tidak ada user lain yang memilikinya, sehingga tidak ada lagi yang bisa "
        "memakainya. Berikan dulu kepada user lain !");
    for (int pos = 1; pos <= kAccountingRights; ++pos) {
        SCOPED_TRACE(pos);
        const bool reminder = pos == 57 || pos == 58;
        try {
            EXPECT_TRUE(saveRights(db(), UserGroup::Accounting, QStringLiteral("Admin"), allBut(pos)));
            EXPECT_TRUE(reminder) << "taken from its last holder";
        } catch (const ValidationError& e) {
            EXPECT_FALSE(reminder);
            EXPECT_TRUE(e.text().startsWith(QStringLiteral("Hak akses \""))) << e.text().toStdString();
            EXPECT_TRUE(e.text().contains(QStringLiteral("\" tidak bisa dicabut dari Admin: tidak ada user lain")))
                << e.text().toStdString();
        }
        EXPECT_EQ(flagOf(QStringLiteral("AD")), reminder ? allBut(pos) : allRights());
        if (reminder) {
            EXPECT_TRUE(saveRights(db(), UserGroup::Accounting, QStringLiteral("Admin"), allRights()));
        }
    }
    // The right is named by the rights editor's caption.
    const std::pair<int, const char*> named[] = {
        {1, "Jurnal"}, {41, "Melakukan BackUp/Compact"}, {59, "Boleh Merubah Harga Jual"}};
    for (const auto& [pos, caption] : named) {
        try {
            saveRights(db(), UserGroup::Accounting, QStringLiteral("Admin"), allBut(pos));
            ADD_FAILURE() << pos;
        } catch (const ValidationError& e) {
            EXPECT_EQ(e.text(), QStringLiteral("Hak akses \"%1\"").arg(QLatin1String(caption)) + why);
        }
    }
    // Stripped of everything at once: the rights editor named first, and
    // how many more (59 less the two reminders, less the one named).
    try {
        saveRights(db(), UserGroup::Accounting, QStringLiteral("Admin"), QString(kAccountingRights, QLatin1Char('0')));
        ADD_FAILURE() << "every right taken";
    } catch (const ValidationError& e) {
        EXPECT_EQ(e.text(), QStringLiteral("Hak akses \"Bisa melakukan Pengaturan Password dan membuat user baru\" "
                                           "dan 56 hak akses lain tidak bisa dicabut dari Admin: tidak ada user lain "
                                           "yang memilikinya, sehingga tidak ada lagi yang bisa mengatur hak akses !"));
    }
    EXPECT_EQ(flagOf(QStringLiteral("AD")), allRights());
    // The name as the save finds it, in any letter case.
    EXPECT_THROW(saveRights(db(), UserGroup::Accounting, QStringLiteral(" ADMIN "), allBut(41)), ValidationError);
    EXPECT_EQ(flagOf(QStringLiteral("AD")), allRights());

    // Dewi is given backup; then it may leave Admin, and she keeps it.
    QString backup(kAccountingRights, QLatin1Char('0'));
    backup[41 - 1] = QLatin1Char('1');
    EXPECT_TRUE(saveRights(db(), UserGroup::Accounting, QStringLiteral("Dewi"), backup));
    EXPECT_TRUE(saveRights(db(), UserGroup::Accounting, QStringLiteral("Admin"), allBut(41)));
    EXPECT_EQ(flagOf(QStringLiteral("AD")), allBut(41));
    EXPECT_THROW(
        saveRights(db(), UserGroup::Accounting, QStringLiteral("Dewi"), QString(kAccountingRights, QLatin1Char('0'))),
        ValidationError);
    EXPECT_EQ(flagOf(kUser), backup);
}

// A right nobody holds (an older database) comes back: a holder of the
// rights editor gives it, to another, to a new user or to himself, though he
// does not hold it. One somebody holds stays with its holders' giving.
TEST_F(RightsOfUsers, ARightNobodyHoldsIsGivenByAHolderOfTheRightsEditor) {
    db().exec(QStringLiteral("UPDATE user1 SET Flag = ? WHERE user_id = 'AD'"), {allBut(41)});
    logIn(QStringLiteral("AD"));
    QString backup(kAccountingRights, QLatin1Char('0'));
    backup[41 - 1] = QLatin1Char('1');
    EXPECT_TRUE(saveRights(db(), UserGroup::Accounting, QStringLiteral("Dewi"), backup));
    EXPECT_EQ(flagOf(kUser), backup);

    // Now Dewi holds it: Admin, without it, gives it no further.
    EXPECT_THROW(addUser(db(), NewUser{"Rudi", "RU", "rudi1", "rudi1", backup}), ValidationError);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM user1 WHERE user_id = 'RU'")).toInt(), 0);
    EXPECT_THROW(saveRights(db(), UserGroup::Accounting, QStringLiteral("Admin"), allRights()), ValidationError);
    EXPECT_EQ(flagOf(QStringLiteral("AD")), allBut(41));

    // Held by nobody again (as an older database left it): a new user gets
    // it, and so does Admin himself.
    db().exec(QStringLiteral("UPDATE user1 SET Flag = ? WHERE user_id = ?"),
              {QString(kAccountingRights, QLatin1Char('0')), kUser});
    EXPECT_EQ(addUser(db(), NewUser{"Rudi", "RU", "rudi1", "rudi1", backup}), NewUserOutcome::Ok);
    EXPECT_EQ(flagOf(QStringLiteral("RU")), backup);
    db().exec(QStringLiteral("UPDATE user1 SET Flag = ? WHERE user_id = 'RU'"),
              {QString(kAccountingRights, QLatin1Char('0'))});
    EXPECT_TRUE(saveRights(db(), UserGroup::Accounting, QStringLiteral("Admin"), allRights()));
    EXPECT_EQ(flagOf(QStringLiteral("AD")), allRights());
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
