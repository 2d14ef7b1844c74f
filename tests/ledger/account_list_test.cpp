// The account picker's lists: its filters and its two searches.
#include "ledger/account_list.h"
#include "ledger_fixture.h"

using namespace bx;
using namespace bx::test;

namespace {

// Adds three detail accounts with awkward names and one heading to the ledger fixture's chart.
class AccountList : public LedgerTest {
protected:
    void SetUp() override {
        LedgerTest::SetUp();
        // Names with the characters LIKE treats specially, and one heading
        // that a search must never list.
        addAccount(db(), QStringLiteral("01.1102"), QStringLiteral("Kas 50% Cabang"), QStringLiteral("AKTIVA"),
                   QStringLiteral("D"));
        addAccount(db(), QStringLiteral("01.1103"), QStringLiteral("Kas_Toko"), QStringLiteral("AKTIVA"),
                   QStringLiteral("D"));
        addAccount(db(), QStringLiteral("02.1102"), QStringLiteral("Hutang Pak O'Neil \\ Bon"),
                   QStringLiteral("HUTANG"), QStringLiteral("D"));
        // A heading level "G" whose name matches a search word, used to show that headings stay
        // out of search results.
        addAccount(db(), QStringLiteral("04.1000"), QStringLiteral("PENDAPATAN USAHA"), QStringLiteral("PENDAPATAN"),
                   QStringLiteral("G"));
    }
    // Keeps the account numbers in the order returned, so the cases check the order as well as the
    // contents.
    static QStringList numbers(const std::vector<PickAccount>& accounts) {
        QStringList out;
        for (const PickAccount& a : accounts) out << a.perkiraan;
        return out;
    }
};

}  // namespace

TEST_F(AccountList, EachFilterListsItsDetailAccountsInNumberOrder) {
    struct Case {
        const char* operation;
        AccountFilter filter;
        QStringList expected;
    };
    const QStringList aktiva{kKas, QStringLiteral("01.1102"), QStringLiteral("01.1103")};
    // AllButProfit is expected to leave out kLaba but keep kTanpaGrup, while Modal is expected to
    // list kLaba; AktivaJob is expected to give the same list as Aktiva.
    const Case cases[] = {
        {"isi_data",
         AccountFilter::AllButProfit,
         {kKas, QStringLiteral("01.1102"), QStringLiteral("01.1103"), kHutang, QStringLiteral("02.1102"), kModal,
          kPenjualan, kHpp, kListrik, kTanpaGrup}},
        {"isi_data1", AccountFilter::Aktiva, aktiva},
        {"isi_data2", AccountFilter::Hutang, {kHutang, QStringLiteral("02.1102")}},
        {"isi_data3", AccountFilter::Modal, {kModal, kLaba}},
        {"isi_data4", AccountFilter::Pendapatan, {kPenjualan}},
        {"isi_data5", AccountFilter::Hpp, {kHpp}},
        {"isi_data7", AccountFilter::BiayaOrHpp, {kHpp, kListrik}},
        {"isi_data9", AccountFilter::AktivaJob, aktiva},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.operation);
        EXPECT_EQ(numbers(filterAccounts(db(), c.filter)), c.expected);
    }
    const std::vector<PickAccount> all = filterAccounts(db(), AccountFilter::AllButProfit);
    ASSERT_FALSE(all.empty());
    // The first row must also carry its name and group, not only its number.
    EXPECT_EQ(all.front().deskripsi, QStringLiteral("Kas"));
    EXPECT_EQ(all.front().grup, QStringLiteral("AKTIVA"));
}

TEST_F(AccountList, SearchesMatchTheTextLiterallyAnywhereWithoutRegardToCase) {
    struct Case {
        const char* text;
        AccountSearch by;
        QStringList expected;
    };
    // "  kas " must be trimmed and matched regardless of case. "%" and "_" must match only the
    // names that contain those characters. "s_5" finds nothing, though it would hit "Kas 50%" if
    // "_" still stood for any one character.
    const Case cases[] = {
        {"  kas ", AccountSearch::ByName, {kKas, QStringLiteral("01.1102"), QStringLiteral("01.1103")}},
        // The search keeps no filter: the profit account is found too.
        {"LABA", AccountSearch::ByName, {kLaba}},
        {"%", AccountSearch::ByName, {QStringLiteral("01.1102")}},
        {"_", AccountSearch::ByName, {QStringLiteral("01.1103")}},
        {"s_5", AccountSearch::ByName, {}},
        {"\\", AccountSearch::ByName, {QStringLiteral("02.1102")}},
        {"o'neil", AccountSearch::ByName, {QStringLiteral("02.1102")}},
        {"usaha", AccountSearch::ByName, {}},  // headings are never listed
        {"3.3", AccountSearch::ByNumber, {kLaba}},
        {".11",
         AccountSearch::ByNumber,
         {kKas, QStringLiteral("01.1102"), QStringLiteral("01.1103"), kHutang, QStringLiteral("02.1102"), kModal,
          kPenjualan, kHpp, kListrik}},
        {"",
         AccountSearch::ByNumber,
         {kKas, QStringLiteral("01.1102"), QStringLiteral("01.1103"), kHutang, QStringLiteral("02.1102"), kModal, kLaba,
          kPenjualan, kHpp, kListrik, kTanpaGrup}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(numbers(searchAccounts(db(), QString::fromUtf8(c.text), c.by)), c.expected);
    }
}

TEST(EscapeLike, EscapesTheWildcardsAndTheEscapeCharacter) {
    EXPECT_EQ(escapeLike(QStringLiteral("a%b_c\\d")), QStringLiteral("a\\%b\\_c\\\\d"));
    EXPECT_EQ(escapeLike(QStringLiteral("plain")), QStringLiteral("plain"));
}
