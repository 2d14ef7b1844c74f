// Every service that changes data checks the right of the menu item or button
// that leads to it, whichever way it is called: a user without that right is
// refused before anything is written; with it the service goes on to its own
// checks. Rights are given out only by a user who holds them.
#include "core/rights.h"
#include "core/action_rights.h"
#include "core/login_state.h"
#include "core/user_checks.h"
#include "core/users.h"
#include "ledger/ledger_fixture.h"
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

TEST_P(ServiceRights, RefusedWithoutItsRightAndNothingWrittenThenGoesOnWithIt) {
    const ActionRight& action = actionRights()[GetParam()];
    SCOPED_TRACE(action.service);
    const ServiceCase* c = caseOf(action);
    ASSERT_NE(c, nullptr) << "no case for " << action.service;
    if (action.anyOf.empty()) GTEST_SKIP() << "free: " << action.freeBecause;
    // Done with the right is shown by what it wrote, not by the refusal missing.
    EXPECT_TRUE(c->effect && c->expected) << "no check of what " << action.service << " writes";
    const QString refusal = action.refusal ? QString::fromUtf8(action.refusal) : missingRightText();
    if (c->prepare) c->prepare(db());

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

    // One set of its rights (with the rest of the string): the first set's
    // call is done, its rows checked by what they hold; a further set's call
    // (which may meet the first one's document) is at least not refused.
    bool first = true;
    for (const RightSet& set : action.anyOf) {
        QString one = flag;
        for (int pos : set) one[pos - 1] = QLatin1Char('1');
        logIn(one);
        if (first && c->effect && c->expected) {
            first = false;
            EXPECT_NO_THROW(c->call(db())) << set.front();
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
