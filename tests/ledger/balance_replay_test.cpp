// The replay and the totals-only recomputation of the running totals: they
// agree with posting, they write in one go under the save lock, and a run
// they refuse or that is cancelled changes nothing.
#include "ledger/balance_replay.h"
#include "core/save_lock.h"
#include "ledger/journal.h"
#include "ledger_fixture.h"
#include "platform/errors.h"

#include <map>
#include <random>

using namespace bx;
using namespace bx::test;

namespace {

// Posts one general journal with status "e" and the given lines on the given date.
void post(Database& db, const QDate& date, const std::vector<JournalLine>& lines) {
    JournalHeader h;
    h.tanggal = date;
    h.kode = journal_kind::General;
    h.status = QStringLiteral("e");
    post_journal(db, h, lines);
}

// Reads every account's running debit, credit and balance totals from the chart.
std::map<QString, Totals> allTotals(Database& db) {
    std::map<QString, Totals> all;
    QSqlQuery q = db.exec(QStringLiteral("SELECT perkiraan, debet1, kredit1, saldo1 FROM coa"));
    while (q.next()) all[q.value(0).toString()] = {q.value(1).toDouble(), q.value(2).toDouble(), q.value(3).toDouble()};
    return all;
}

// Every number of the chart and every line, as text: equal snapshots mean
// nothing was written.
QString snapshot(Database& db) {
    QString s;
    QSqlQuery q =
        db.exec(QStringLiteral("SELECT perkiraan, debet1, kredit1, saldo1, saldo FROM coa ORDER BY perkiraan"));
    while (q.next())
        for (int i = 0; i < 5; ++i) s += q.value(i).toString() + QLatin1Char('|');
    QSqlQuery l = db.exec(QStringLiteral("SELECT id, nomor, perkiraan, debet, kredit, saldo FROM djurnal ORDER BY id"));
    while (l.next())
        for (int i = 0; i < 6; ++i) s += l.value(i).toString() + QLatin1Char('|');
    return s;
}

double lineSaldo(Database& db, const QString& nomor, const QString& perkiraan) {
    return db.scalar(QStringLiteral("SELECT saldo FROM djurnal WHERE nomor = ? AND perkiraan = ?"), {nomor, perkiraan})
        .toDouble();
}

QString lastJournal(Database& db) {
    // The number of the journal just posted, since its lines hold the highest ids.
    return db.scalar(QStringLiteral("SELECT nomor FROM djurnal ORDER BY id DESC LIMIT 1")).toString();
}

}  // namespace

using BalanceReplay = LedgerTest;

TEST_F(BalanceReplay, ReplayGivesWhatPostingGaveAndEveryLineItsBalanceAfterIt) {
    // Random balanced journals on every kind of account, the profit account
    // and the account without a group included, dated out of insertion order.
    const std::vector<QString> accounts = {kKas, kHutang, kModal, kLaba, kPenjualan, kHpp, kListrik, kTanpaGrup};
    // A balance of 77 on the account without a group shows whether the replay leaves that account
    // alone.
    db().exec(QStringLiteral("UPDATE coa SET saldo1 = 77 WHERE perkiraan = ?"), {kTanpaGrup});
    std::mt19937 random(20261213);
    std::uniform_int_distribution<size_t> pick(0, accounts.size() - 1);
    // Amounts are drawn in cents, from 0.01 to 20,000,000.00, and dates spread over 401 days from
    // 1 June 2023, so posting order is not date order.
    std::uniform_int_distribution<long long> sen(1, 2'000'000'000LL);
    std::uniform_int_distribution<int> day(0, 400);
    for (int j = 0; j < 150; ++j) {
        const double a = static_cast<double>(sen(random)) / 100.0, b = static_cast<double>(sen(random)) / 100.0;
        // Two debits a and b against one credit of a + b keep each journal balanced; the same
        // account may be drawn more than once.
        post(db(), QDate(2023, 6, 1).addDays(day(random)),
             {{accounts[pick(random)], {}, a, 0},
              {accounts[pick(random)], {}, b, 0},
              {accounts[pick(random)], {}, 0, a + b}});
    }
    const std::map<QString, Totals> posted = allTotals(db());

    ASSERT_EQ(replay_journal(db()), ReplayOutcome::Done);

    const std::map<QString, Totals> replayed = allTotals(db());
    // The profit account's own lines and the year's result, summed by hand.
    double ownDebit = 0, ownCredit = 0, result = 0;
    QSqlQuery q =
        db().exec(QStringLiteral("SELECT d.perkiraan, c.grup, d.debet, d.kredit FROM djurnal d "
                                 "JOIN coa c ON c.perkiraan = d.perkiraan"));
    while (q.next()) {
        const QString grup = q.value(1).toString();
        if (q.value(0).toString() == kLaba) {
            ownDebit += q.value(2).toDouble();
            ownCredit += q.value(3).toDouble();
        }
        if (grup == QLatin1String("PENDAPATAN")) result += q.value(3).toDouble() - q.value(2).toDouble();
        if (grup == QLatin1String("HPP") || grup == QLatin1String("BIAYA"))
            result -= q.value(2).toDouble() - q.value(3).toDouble();
    }
    for (const auto& [perkiraan, before] : posted) {
        const Totals after = replayed.at(perkiraan);
        const std::string label = perkiraan.toStdString();
        if (perkiraan == kLaba) {
            // The profit account's balance after the replay must match what posting left, even
            // though its debit and credit totals are rebuilt.
            EXPECT_NEAR(after.saldo1, before.saldo1, 1e-3) << label;
            EXPECT_NEAR(after.debet1, ownDebit, 1e-3) << label;
            EXPECT_NEAR(after.kredit1, ownCredit + result, 1e-3) << label;
            continue;
        }
        EXPECT_NEAR(after.debet1, before.debet1, 1e-3) << label;
        EXPECT_NEAR(after.kredit1, before.kredit1, 1e-3) << label;
        EXPECT_NEAR(after.saldo1, before.saldo1, 1e-3) << label;
    }
    EXPECT_DOUBLE_EQ(replayed.at(kTanpaGrup).saldo1, 77);  // no group: its balance is left as it was

    // Each line holds its account's balance after it, by the number's prefix,
    // in date order and on one date by line order.
    std::map<QString, std::pair<double, double>> running;
    QSqlQuery lines =
        db().exec(QStringLiteral("SELECT perkiraan, debet, kredit, saldo FROM djurnal ORDER BY tanggal, id"));
    int checked = 0;
    while (lines.next()) {
        const QString perkiraan = lines.value(0).toString();
        auto& [d, k] = running[perkiraan];
        d += lines.value(1).toDouble();
        k += lines.value(2).toDouble();
        // Accounts under 01, 05 and 06 keep debit minus credit and the rest credit minus debit.
        // E.g. a HUTANG credit of 250 then a debit of 100 leaves 150.
        const bool debitSide = perkiraan.startsWith(QLatin1String("01")) || perkiraan.startsWith(QLatin1String("05")) ||
                               perkiraan.startsWith(QLatin1String("06"));
        EXPECT_NEAR(lines.value(3).toDouble(), debitSide ? d - k : k - d, 1e-3) << perkiraan.toStdString();
        ++checked;
    }
    // 150 journals of three lines each give 450 lines.
    EXPECT_EQ(checked, 450);
    EXPECT_TRUE(saveLockFree(db()));
}

TEST_F(BalanceReplay, ThePartsWorkedCasesOfBothRuns) {
    // A HUTANG debit of 100 after a credit of 250 holds 150; on one date the
    // smaller id comes first.
    post(db(), QDate(2024, 3, 2), {{kKas, {}, 250, 0}, {kHutang, {}, 0, 250}});
    const QString first = lastJournal(db());
    post(db(), QDate(2024, 3, 2), {{kHutang, {}, 100, 0}, {kKas, {}, 0, 100}});
    const QString second = lastJournal(db());
    // The profit account with a credit of 1,000 of its own, revenue 5,000 and costs 3,000.
    post(db(), QDate(2024, 3, 3), {{kKas, {}, 1000, 0}, {kLaba, {}, 0, 1000}});
    post(db(), QDate(2024, 3, 4), {{kKas, {}, 5000, 0}, {kPenjualan, {}, 0, 5000}});
    post(db(), QDate(2024, 3, 5), {{kHpp, {}, 3000, 0}, {kKas, {}, 0, 3000}});

    ASSERT_EQ(replay_journal(db()), ReplayOutcome::Done);
    // Both journals fall on 2 March, so their order comes from the lines' ids: the first holds 250
    // and the second 250 - 100 = 150.
    EXPECT_DOUBLE_EQ(lineSaldo(db(), first, kHutang), 250);
    EXPECT_DOUBLE_EQ(lineSaldo(db(), second, kHutang), 150);
    EXPECT_DOUBLE_EQ(lineSaldo(db(), second, kKas), 150);  // 250 in, 100 out, by the same date's order
    Totals rl = totalsOf(db(), kLaba);
    EXPECT_DOUBLE_EQ(rl.debet1, 0);
    // After the replay: own credit 1,000 plus the result 5,000 - 3,000 = 2,000 gives 3,000, with
    // no debit.
    EXPECT_DOUBLE_EQ(rl.kredit1, 3000);
    EXPECT_DOUBLE_EQ(rl.saldo1, 3000);

    // The totals-only run gives the profit account other figures than the replay: debit 3,000 and
    // credit 5,000, so its balance is 5,000 - 3,000 = 2,000.
    ASSERT_EQ(recompute_totals(db()), ReplayOutcome::Done);
    rl = totalsOf(db(), kLaba);
    EXPECT_DOUBLE_EQ(rl.debet1, 3000);
    EXPECT_DOUBLE_EQ(rl.kredit1, 5000);
    EXPECT_DOUBLE_EQ(rl.saldo1, 2000);
    const Totals kas = totalsOf(db(), kKas);
    // Kas debits 250 + 1,000 + 5,000 = 6,250 and credits 100 + 3,000 = 3,100, a balance of 3,150.
    EXPECT_DOUBLE_EQ(kas.debet1, 6250);
    EXPECT_DOUBLE_EQ(kas.kredit1, 3100);
    EXPECT_DOUBLE_EQ(kas.saldo1, 3150);
    EXPECT_TRUE(messages.messages().empty());
}

TEST_F(BalanceReplay, RecomputationTakesTwoDecimalsAndLeavesAccountsWithoutLines) {
    // 1,234.567 is kept as posted in the debit total, but the balance is expected at two decimals,
    // 1,234.57.
    post(db(), QDate(2024, 3, 1), {{kKas, {}, 1234.567, 0}, {kModal, {}, 0, 1234.567}});
    // kListrik has no lines, so its 5/6/7 must survive; every line's balance is set to 42 to show
    // that the totals-only run never rewrites lines.
    db().exec(QStringLiteral("UPDATE coa SET debet1 = 5, kredit1 = 6, saldo1 = 7 WHERE perkiraan = ?"), {kListrik});
    db().exec(QStringLiteral("UPDATE djurnal SET saldo = 42"));

    ASSERT_EQ(recompute_totals(db()), ReplayOutcome::Done);
    const Totals kas = totalsOf(db(), kKas);
    EXPECT_DOUBLE_EQ(kas.debet1, 1234.567);
    EXPECT_DOUBLE_EQ(kas.saldo1, 1234.57);
    EXPECT_DOUBLE_EQ(totalsOf(db(), kModal).saldo1, 1234.57);
    const Totals listrik = totalsOf(db(), kListrik);
    EXPECT_DOUBLE_EQ(listrik.debet1, 5);
    EXPECT_DOUBLE_EQ(listrik.kredit1, 6);
    EXPECT_DOUBLE_EQ(listrik.saldo1, 7);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT count(*) FROM djurnal WHERE saldo <> 42")).toInt(), 0);
}

TEST_F(BalanceReplay, AnEmptyJournal) {
    // Nonzero totals everywhere, so any write by the totals-only run would change the snapshot.
    db().exec(QStringLiteral("UPDATE coa SET debet1 = 5, kredit1 = 6, saldo1 = 7"));
    const QString before = snapshot(db());
    // Totals only: nothing at all, and no message.
    EXPECT_EQ(recompute_totals(db()), ReplayOutcome::NoLines);
    EXPECT_EQ(snapshot(db()), before);
    EXPECT_TRUE(messages.messages().empty());
    EXPECT_TRUE(saveLockFree(db()));

    // The full replay: every detail account of a group back to 0, the one of
    // no group keeps its balance, the profit over headings carrying nothing is 0.
    EXPECT_EQ(replay_journal(db()), ReplayOutcome::Done);
    for (const QString& a : {kKas, kHutang, kModal, kLaba, kPenjualan, kHpp, kListrik}) {
        const Totals t = totalsOf(db(), a);
        EXPECT_DOUBLE_EQ(t.debet1, 0) << a.toStdString();
        EXPECT_DOUBLE_EQ(t.kredit1, 0) << a.toStdString();
        EXPECT_DOUBLE_EQ(t.saldo1, 0) << a.toStdString();
    }
    EXPECT_DOUBLE_EQ(totalsOf(db(), kTanpaGrup).saldo1, 7);
}

TEST_F(BalanceReplay, ARefusedOrCancelledRunChangesNothingAndFreesTheLock) {
    // This journal and the drift of 9 on kKas serve the cancel part at the end: a run that wrote
    // anything would change the snapshot.
    post(db(), QDate(2024, 3, 1), {{kKas, {}, 500, 0}, {kPenjualan, {}, 0, 500}});
    post(db(), QDate(2024, 3, 2), {{kListrik, {}, 120, 0}, {kKas, {}, 0, 120}});
    db().exec(QStringLiteral("UPDATE coa SET debet1 = debet1 + 9 WHERE perkiraan = ?"), {kKas});  // drifted

    struct Case {
        const char* name;
        std::function<void(Database&)> breakIt;
        const char* expectedText;  // part of the message
    };
    const std::vector<Case> cases = {
        {"line on a heading",
         [](Database& d) {
             d.exec(QStringLiteral("INSERT INTO hjurnal (nomor, tanggal) VALUES ('GL0324A10099', '2024-03-09')"));
             d.exec(QStringLiteral("INSERT INTO djurnal (nomor, tanggal, perkiraan, debet, kredit) "
                                   "VALUES ('GL0324A10099', '2024-03-09', ?, 10, 0)"),
                    {kHeading});
         },
         "Jurnal GL0324A10099 memakai perkiraan 01.1000"},
        {"line on an account missing from the chart",
         [](Database& d) {
             d.exec(QStringLiteral("INSERT INTO hjurnal (nomor, tanggal) VALUES ('GL0324A10098', '2024-03-08')"));
             d.exec(
                 QStringLiteral("INSERT INTO djurnal (nomor, tanggal, perkiraan, debet, kredit) "
                                "VALUES ('GL0324A10098', '2024-03-08', '07.9999', 10, 0)"));
         },
         "Jurnal GL0324A10098 memakai perkiraan 07.9999"},
        {"no rl row", [](Database& d) { d.exec(QStringLiteral("DELETE FROM penghubung WHERE kode = 'rl'")); },
         "(rl) belum diisi"},
        {"rl names a heading",
         [](Database& d) {
             d.exec(QStringLiteral("UPDATE penghubung SET perkiraan = ? WHERE kode = 'rl'"), {kHeading});
         },
         "(rl) belum diisi"},
    };
    using RunFn = ReplayOutcome (*)(Database&, const ReplayProgress&);
    const std::vector<std::pair<const char*, RunFn>> runs = {{"replay", replay_journal}, {"totals", recompute_totals}};
    for (const Case& c : cases) {
        // Each broken case gets its own database with the small chart and one posted journal, so
        // one case's damage cannot reach the next.
        TestDb fresh;
        Database& d = fresh.db();
        fresh.addUser(QStringLiteral("A1"), QStringLiteral("Andi"), QStringLiteral("x"));
        addSmallChart(d);
        post(d, QDate(2024, 3, 1), {{kKas, {}, 500, 0}, {kPenjualan, {}, 0, 500}});
        c.breakIt(d);
        const QString before = snapshot(d);
        for (const auto& [runName, run] : runs) {
            SCOPED_TRACE(std::string(c.name) + " / " + runName);
            try {
                // An empty progress callback; a refusal must come before any progress would be
                // reported.
                run(d, {});
                ADD_FAILURE() << "not refused";
            } catch (const RuleError& e) {
                EXPECT_TRUE(e.text().contains(QString::fromUtf8(c.expectedText))) << e.text().toStdString();
            }
            EXPECT_EQ(snapshot(d), before);
            EXPECT_TRUE(saveLockFree(d));
        }
    }

    // Cancelled half-way through the lines: nothing written.
    for (const auto& [runName, run] : runs) {
        SCOPED_TRACE(runName);
        const QString before = snapshot(db());
        int calls = 0;
        // The first call always continues. After that the run continues only while value is below
        // half of maximum, so it must stop part-way, return Cancelled and write nothing.
        EXPECT_EQ(run(db(), [&](const ReplayStep& s) { return ++calls < 2 || s.value < s.maximum / 2; }),
                  ReplayOutcome::Cancelled);
        // More than one call shows the run had started working through the lines before it was
        // cancelled.
        EXPECT_GT(calls, 1);
        EXPECT_EQ(snapshot(db()), before);
        EXPECT_TRUE(saveLockFree(db()));
    }
}

TEST_F(BalanceReplay, ARunWaitsForNobodyButRefusesWhileAnotherSaveHoldsTheLock) {
    post(db(), QDate(2024, 3, 1), {{kKas, {}, 500, 0}, {kPenjualan, {}, 0, 500}});
    auto other = m_db.openSecond();
    const QString before = snapshot(db());
    {
        // The other connection holds the save lock until the end of this block; both runs must
        // throw at once instead of waiting.
        SaveLock held(*other);
        EXPECT_THROW(replay_journal(db()), RuleError);
        EXPECT_THROW(recompute_totals(db()), RuleError);
    }
    // Once the lock is released, nothing was written by either refused run and the lock is free
    // again.
    EXPECT_EQ(snapshot(db()), before);
    EXPECT_TRUE(saveLockFree(db()));
}
