// Many random balanced journals, then the running totals of every account are
// checked against what its lines imply.
#include "ledger/journal.h"
#include "ledger_fixture.h"

#include <random>

using namespace bx;
using namespace bx::test;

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

    expectRunningTotalsMatchLines(db(), kLaba);
}
