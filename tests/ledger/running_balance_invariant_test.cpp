// Many random balanced journals, then the running totals of every account are
// checked against what its lines imply.
#include "ledger/accounts.h"
#include "ledger/journal.h"
#include "ledger_fixture.h"

#include <map>
#include <random>

using namespace bx;
using namespace bx::test;

namespace {

struct Sums {
    double debet = 0;
    double kredit = 0;
};

}  // namespace

TEST_F(LedgerTest, RunningTotalsEqualTheLinesAndTheProfitAccountCarriesTheResult) {
    // Posting straight onto the profit account is left out so that its
    // figures are the result alone.
    const std::vector<QString> accounts = {kKas, kHutang, kModal, kPenjualan, kHpp, kListrik, kTanpaGrup};
    std::mt19937 random(20240315);
    std::uniform_int_distribution<int> lineCount(1, 5);
    std::uniform_int_distribution<size_t> pick(0, accounts.size() - 1);
    std::uniform_int_distribution<long long> sen(1, 5'000'000'000LL);  // up to 50 million rupiah
    std::bernoulli_distribution mergeIt(0.3);

    for (int batch = 0; batch < 6; ++batch) {
        UnitOfWork work(db());
        for (int j = 0; j < 40; ++j) {
            // n lines on one side, one balancing line on the other.
            std::vector<JournalLine> lines;
            const bool debitFirst = random() % 2 == 0;
            double total = 0;
            for (int i = lineCount(random); i > 0; --i) {
                const double amount = static_cast<double>(sen(random)) / 100.0;
                total += amount;
                lines.push_back({accounts[pick(random)], {}, debitFirst ? amount : 0, debitFirst ? 0 : amount});
            }
            lines.push_back({accounts[pick(random)], {}, debitFirst ? 0 : total, debitFirst ? total : 0});
            JournalHeader h;
            h.tanggal = QDate(2024, 3, 1 + j % 28);
            h.kode = journal_kind::General;
            post_journal(db(), h, lines, mergeIt(random) ? LineMerge::ByAccount : LineMerge::Never);
        }
        work.commit();
    }
    ASSERT_EQ(rowCount(db(), QStringLiteral("hjurnal")), 240);

    // Every journal balances.
    QSqlQuery unbalanced = db().exec(QStringLiteral("SELECT nomor, sum(debet), sum(kredit) FROM djurnal GROUP BY nomor"));
    while (unbalanced.next())
        EXPECT_NEAR(unbalanced.value(1).toDouble(), unbalanced.value(2).toDouble(), 1e-4)
            << unbalanced.value(0).toString().toStdString();

    std::map<QString, Sums> lines;
    QSqlQuery q = db().exec(QStringLiteral("SELECT perkiraan, sum(debet), sum(kredit) FROM djurnal GROUP BY perkiraan"));
    while (q.next()) lines[q.value(0).toString()] = {q.value(1).toDouble(), q.value(2).toDouble()};

    double result = 0;
    double balanceSheet = 0;  // AKTIVA minus HUTANG and MODAL
    QSqlQuery coa = db().exec(QStringLiteral("SELECT perkiraan, grup, debet1, kredit1, saldo1 FROM coa WHERE tingkat = 'D'"));
    while (coa.next()) {
        const QString perkiraan = coa.value(0).toString();
        const AccountGroup* group = findAccountGroup(coa.value(1).toString());
        const Totals t{coa.value(2).toDouble(), coa.value(3).toDouble(), coa.value(4).toDouble()};
        const Sums s = lines[perkiraan];
        if (perkiraan == kLaba) continue;
        EXPECT_NEAR(t.debet1, s.debet, 1e-4) << perkiraan.toStdString();
        EXPECT_NEAR(t.kredit1, s.kredit, 1e-4) << perkiraan.toStdString();
        double expected = 0;
        if (group && group->side == NormalSide::Debit) expected = s.debet - s.kredit;
        if (group && group->side == NormalSide::Credit) expected = s.kredit - s.debet;
        EXPECT_NEAR(t.saldo1, expected, 1e-4) << perkiraan.toStdString();
        if (group && group->result) result += s.kredit - s.debet;
        if (group && !group->result) balanceSheet += group->side == NormalSide::Debit ? t.saldo1 : -t.saldo1;
    }
    const Totals rl = totalsOf(db(), kLaba);
    EXPECT_NEAR(rl.saldo1, result, 1e-4);
    EXPECT_NEAR(rl.kredit1, result, 1e-4);
    EXPECT_DOUBLE_EQ(rl.debet1, 0);
    // With the result on the profit account the balance sheet balances (apart
    // from the lines on the account without a group, which move no balance).
    const Sums noGroup = lines[kTanpaGrup];
    EXPECT_NEAR(balanceSheet - rl.saldo1 + (noGroup.debet - noGroup.kredit), 0, 1e-3);
}
