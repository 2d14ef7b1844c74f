// Several workstations posting journals at once through the save lock.
#include "core/save_lock.h"
#include "ledger/journal.h"
#include "ledger_fixture.h"

#include <QThread>
#include <random>
#include <thread>

using namespace bx;
using namespace bx::test;

namespace {

// Every journal gets the same date and kind, and each workstation posts as user A1, so all 75
// postings draw on one GL counter for March 2024 and must really contend for numbers.
JournalHeader header() {
    JournalHeader h;
    h.tanggal = QDate(2024, 3, 15);
    h.kode = journal_kind::General;
    return h;
}

int journals(Database& db) { return rowCount(db, QStringLiteral("hjurnal")); }

}  // namespace

// Three workstations post at once through the save lock, retrying when told
// to wait: afterwards every journal balances, every running total equals its
// lines, no number was given twice and the lock is free, on either engine.
TEST_F(LedgerTest, ConcurrentSavesKeepTheLedgerInvariants) {
    constexpr int kWorkstations = 3;
    constexpr int kJournals = 25;
    const std::vector<QString> accounts = {kKas, kHutang, kModal, kPenjualan, kHpp, kListrik};
    std::atomic<int> failures{0};
    // Each thread opens its own connection through openSecond, as a separate workstation would.
    // The seed makes each thread's sequence of accounts and amounts repeatable.
    auto workstation = [&](int seed) {
        try {
            auto db = m_db.openSecond();
            std::mt19937 random(seed);
            std::uniform_int_distribution<size_t> pick(0, accounts.size() - 1);
            // Amounts run from 1 sen to 100,000,000,000 sen and are divided by 100 to get two
            // decimals. The third line credits a + b, so every journal balances even when the
            // picked accounts repeat.
            std::uniform_int_distribution<long long> sen(1, 100'000'000'000LL);
            for (int i = 0; i < kJournals;) {
                const double a = double(sen(random)) / 100.0;
                const double b = double(sen(random)) / 100.0;
                const std::vector<JournalLine> lines = {{accounts[pick(random)], {}, a, 0},
                                                        {accounts[pick(random)], {}, b, 0},
                                                        {accounts[pick(random)], {}, 0, a + b}};
                // A RuleError means the save could not go ahead now. i is not advanced, so the
                // same slot is retried after 300 µs, and each thread ends only after 25 commits.
                try {
                    LockedSave save(*db);
                    JournalHeader h = header();
                    h.userId = QStringLiteral("A1");
                    // Odd slots merge lines by account and even slots keep them apart, so both
                    // ways of posting meet under contention.
                    post_journal(*db, h, lines, i % 2 ? LineMerge::ByAccount : LineMerge::Never);
                    save.commit();
                    ++i;
                } catch (const RuleError&) {
                    QThread::usleep(300);
                }
            }
        } catch (const std::exception& e) {
            // Any other exception ends this workstation. The counted failure stops the checks
            // below from running on a half-filled ledger.
            ADD_FAILURE() << e.what();
            ++failures;
        }
    };
    std::vector<std::thread> threads;
    for (int w = 0; w < kWorkstations; ++w) threads.emplace_back(workstation, 1000 + w);
    for (auto& t : threads) t.join();
    ASSERT_EQ(failures.load(), 0);

    EXPECT_EQ(journals(db()), kWorkstations * kJournals);
    // A distinct count equal to the row count means no number was given twice.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT count(DISTINCT nomor) FROM hjurnal")).toInt(),
              kWorkstations * kJournals);
    // A1's GL counter equals the number of commits, so it moved once for each journal that was
    // saved.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT GL FROM hitung WHERE user_id = 'A1'")).toInt(),
              kWorkstations * kJournals);
    // Every header's total is the sum of its lines' debits.
    QSqlQuery q =
        db().exec(QStringLiteral("SELECT h.nomor, h.jumlah, sum(d.debet) FROM "
                                 "hjurnal h JOIN djurnal d ON d.nomor = h.nomor "
                                 "GROUP BY h.nomor, h.jumlah"));
    // The join drops a header that has no lines, so reaching 75 also shows every journal got its
    // lines.
    int checked = 0;
    while (q.next()) {
        EXPECT_NEAR(q.value(1).toDouble(), q.value(2).toDouble(), 1e-4) << q.value(0).toString().toStdString();
        ++checked;
    }
    EXPECT_EQ(checked, kWorkstations * kJournals);
    expectRunningTotalsMatchLines(db(), kLaba);
    EXPECT_TRUE(saveLockFree(db()));
}
