/*
 * Tests the voucher (store credit) runs: top-up of one customer, collective posting of a nominal
 * to ticked customers, reset of stored balances, and the card, recap and spreadsheet export built
 * from them. Each run returns a VoucherRun whose number ties together the customer's movement rows
 * in the voucher table, the journal header and lines, and the balances of the three linked
 * accounts read through saldo. The tests snapshot balances, row counts or whole database contents
 * before a run and compare the differences afterwards. The refusal tests check that a refused run
 * writes nothing, raises no document counter and leaves the save lock free.
 */
#include "core/doc_number.h"
#include "core/login_state.h"
#include "core/report_scratch.h"
#include "core/rights.h"
#include "core/save_lock.h"
#include "core/user_checks.h"
#include "platform/errors.h"
#include "platform/report_pages.h"
#include "receivables/voucher_print.h"
#include "support/golden_text.h"
#include "support/test_db.h"
#include "support/xlsx_readback.h"
#include "voucher_fixture.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <cmath>
#include <random>

namespace bx::test {
namespace {

// The one booking day every run here uses, except the random series, which moves it forward by
// zero to two days.
const QDate kDay(2024, 3, 15);

// --- Top-up ------------------------------------------------------------------------------------

TEST_F(VoucherTest, TopUpMovesBalanceMovementJournalAndProfitAlike) {
    // Each row gives the stored balance set first, the top-up amount and the balance expected
    // after it. The zero row shows a movement but no journal, the negative row shows the sides
    // swapping, and the last row shows no rounding at twenty million.
    const struct {
        double start, amount, after;
    } cases[] = {
        {25000, 50000, 75000},    // 25,000 + 50,000
        {25000, 0, 25000},        // nothing moves, a movement of 0 and no journal
        {25000, -10000, 15000},   // a negative top-up lowers the balance
        {20000000, 1, 20000001},  // 20,000,000 + 1, exact in double
    };
    // All cases run against the same database, so movements, journals and the counter pile up. The
    // checks therefore read the last movement and the change in each account, not absolute totals.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.amount);
        // Overwrites the stored balance so each case starts from its own start value. For example,
        // the zero case starts again at 25,000 although the first case left 75,000.
        setBalance(QStringLiteral("V01"), c.start);
        // Account balances are taken before the run, so only this case's change is compared below.
        const double bvc = saldo(kBiayaVoucher), vch = saldo(kHutangVoucher), rl = saldo(kLaba);
        // Kept for the zero case, which must add no journal header.
        const int journals = rowCount(db(), QStringLiteral("hjurnal"));
        const VoucherRun run =
            topUpVoucher(db(), customer(QStringLiteral("V01")), c.amount, kDay, QStringLiteral("A1"));
        EXPECT_EQ(balance(QStringLiteral("V01")), c.after);
        // Movements come back in booking order, so back() is the row this run just wrote.
        const std::vector<QVariantList> moves = movements(QStringLiteral("V01"));
        ASSERT_FALSE(moves.empty());
        // Movement columns as read here: 0 the run's number, 1 its text, 2 the signed amount, 3
        // the balance left after it.
        EXPECT_EQ(moves.back()[0].toString(), run.nomor);
        EXPECT_EQ(moves.back()[1].toString(), QStringLiteral("Topup Voucher"));
        EXPECT_EQ(moves.back()[2].toDouble(), c.amount);
        EXPECT_EQ(moves.back()[3].toDouble(), c.after);
        // The number comes from the GL counter of user A1, checked after the loop.
        EXPECT_TRUE(run.nomor.startsWith(QStringLiteral("GL0324A1")));
        // bvc (BIAYA) moves by debit - credit, vch (HUTANG) by credit - debit,
        // rl by the expense's credit - debit: each by +/- the amount.
        EXPECT_NEAR(saldo(kBiayaVoucher) - bvc, c.amount, 0.001);
        EXPECT_NEAR(saldo(kHutangVoucher) - vch, c.amount, 0.001);
        EXPECT_NEAR(saldo(kLaba) - rl, -c.amount, 0.001);
        // A zero top-up still writes a movement and takes a number, but books no journal, so the
        // journal checks below would find nothing.
        if (c.amount == 0) {
            EXPECT_FALSE(run.journal);
            EXPECT_EQ(rowCount(db(), QStringLiteral("hjurnal")), journals);
            continue;
        }
        // Header columns as read: 0 and 1 fixed codes, 2 a text naming the customer, 3 the booked
        // size.
        const QVariantList head = journalHead(run.nomor);
        ASSERT_FALSE(head.isEmpty());
        EXPECT_EQ(head[0].toString(), QStringLiteral("um"));
        EXPECT_EQ(head[1].toString(), QStringLiteral("VC"));
        EXPECT_EQ(head[2].toString(), QStringLiteral("Tambah Voucher: V01"));
        EXPECT_EQ(head[3].toDouble(), std::abs(c.amount));  // the size the journal books
        // Giving: debit bvc, credit vch; a negative amount its size on the other sides.
        const QVariantList expense = journalLine(run.nomor, kBiayaVoucher),
                           holding = journalLine(run.nomor, kHutangVoucher);
        ASSERT_FALSE(expense.isEmpty());
        ASSERT_FALSE(holding.isEmpty());
        // The signed difference recovers the amount on both sides. For -10,000 the expense line
        // has debit 0 and credit 10,000, so 0 - 10,000 = -10,000, while the holding line gives
        // 10,000 - 0 read as credit - debit = -10,000.
        EXPECT_EQ(expense[0].toDouble() - expense[1].toDouble(), c.amount);
        EXPECT_EQ(holding[1].toDouble() - holding[0].toDouble(), c.amount);
        EXPECT_EQ(expense[2].toString(), QStringLiteral("Belum"));
        EXPECT_EQ(expense[3].toString(), QStringLiteral("Biaya Voucher"));
        EXPECT_EQ(holding[3].toString(), QStringLiteral("Simpanan Voucher"));
    }
    // Every run took its own number, the zero one included: four raises.
    EXPECT_EQ(readCounter(db(), Counter::GL, QStringLiteral("A1")), 4);
}

// --- Collective posting and reset ----------------------------------------------------------------

TEST_F(VoucherTest, PostingGivesTheNominalToTheTickedCustomersOnly) {
    // Lists the active customers of one salesman for user A1, with akhir being the stored balance
    // plus the nominal passed in.
    const std::vector<VoucherListRow> list = fillVoucherList(db(), QStringLiteral("A1"), QStringLiteral("Andi"), 10000);
    // Active customers of Andi by code: V01, V02, V03 (V05 is inactive).
    ASSERT_EQ(list.size(), 3U);
    EXPECT_EQ(list[2].akhir, 30000.0);  // 20,000 + 10,000
    const double bvc = saldo(kBiayaVoucher), rl = saldo(kLaba);
    // A single run adds the same nominal to every customer in the vector and books one journal for
    // the sum.
    const VoucherRun run = postVouchers(
        db(), {customer(QStringLiteral("V01")), customer(QStringLiteral("V02")), customer(QStringLiteral("V03"))},
        10000, kDay, QStringLiteral("A1"));
    // Balances 0, 5,000, 20,000 + 10,000 each; journal 3 x 10,000.
    EXPECT_EQ(run.balances, (std::vector<double>{10000, 15000, 30000}));
    // The total is 3 × 10,000, the same figure the journal books on each side.
    EXPECT_EQ(run.total, 30000.0);
    EXPECT_EQ(journalHead(run.nomor)[2].toString(), QStringLiteral("Posting Voucher"));
    EXPECT_EQ(journalLine(run.nomor, kBiayaVoucher)[0].toDouble(), 30000.0);
    EXPECT_EQ(journalLine(run.nomor, kHutangVoucher)[1].toDouble(), 30000.0);
    EXPECT_NEAR(saldo(kBiayaVoucher) - bvc, 30000, 0.001);
    EXPECT_NEAR(saldo(kLaba) - rl, -30000, 0.001);
    // Each ticked customer gets exactly one movement, carrying the run's shared number.
    const char* const codes[] = {"V01", "V02", "V03"};
    const double after[] = {10000, 15000, 30000};
    for (int i = 0; i < 3; ++i) {
        const auto moves = movements(QString::fromLatin1(codes[i]));
        ASSERT_EQ(moves.size(), 1U);
        EXPECT_EQ(moves[0][0].toString(), run.nomor);
        EXPECT_EQ(moves[0][1].toString(), QStringLiteral("Posting Voucher"));
        EXPECT_EQ(moves[0][2].toDouble(), 10000.0);
        EXPECT_EQ(moves[0][3].toDouble(), after[i]);
    }
    // Not ticked, not posted.
    EXPECT_EQ(balance(QStringLiteral("V04")), 15000.0);
    // V05 is inactive and was not ticked, so it keeps its fixture balance.
    EXPECT_EQ(balance(QStringLiteral("V05")), 30000.0);
    EXPECT_TRUE(movements(QStringLiteral("V04")).empty());
}

// A reset books each customer's stored balance back out in one journal, leaving every listed
// customer at zero.
TEST_F(VoucherTest, ResetTakesBackEachStoredBalance) {
    // The balances are set first so the expected total is known: 15,000 + 30,000.
    setBalance(QStringLiteral("V02"), 15000);
    setBalance(QStringLiteral("V03"), 30000);
    const double bvc = saldo(kBiayaVoucher), vch = saldo(kHutangVoucher), rl = saldo(kLaba);
    const VoucherRun run = resetVouchers(db(), {customer(QStringLiteral("V02")), customer(QStringLiteral("V03"))}, kDay,
                                         QStringLiteral("A1"));
    // 15,000 + 30,000 = 45,000: debit vch, credit bvc.
    EXPECT_EQ(run.total, 45000.0);
    const QVariantList head = journalHead(run.nomor);
    EXPECT_EQ(head[2].toString(), QStringLiteral("Reset Saldo Voucher"));
    EXPECT_EQ(journalLine(run.nomor, kHutangVoucher)[0].toDouble(), 45000.0);
    EXPECT_EQ(journalLine(run.nomor, kBiayaVoucher)[1].toDouble(), 45000.0);
    EXPECT_NEAR(saldo(kBiayaVoucher) - bvc, -45000, 0.001);
    EXPECT_NEAR(saldo(kHutangVoucher) - vch, -45000, 0.001);
    EXPECT_NEAR(saldo(kLaba) - rl, 45000, 0.001);
    EXPECT_EQ(balance(QStringLiteral("V02")), 0.0);
    EXPECT_EQ(balance(QStringLiteral("V03")), 0.0);
    // The movement is the negative of the balance taken, and its remaining balance is 0.
    EXPECT_EQ(movements(QStringLiteral("V02"))[0][2].toDouble(), -15000.0);
    EXPECT_EQ(movements(QStringLiteral("V03"))[0][2].toDouble(), -30000.0);
    EXPECT_EQ(movements(QStringLiteral("V03"))[0][3].toDouble(), 0.0);
    // V04 was not in the reset list and keeps its fixture balance.
    EXPECT_EQ(balance(QStringLiteral("V04")), 15000.0);
}

// The recap, the posting and the reset each work from the values they are given or that are stored
// at that moment, not from the earlier list.
TEST_F(VoucherTest, ChangesAfterTheListAreKept) {
    // The nominal changed between "Tampilkan" (5,000) and the recap (10,000):
    // the recap, the movements, the balances and the journal all say 10,000.
    std::vector<VoucherListRow> list = fillVoucherList(db(), QStringLiteral("A1"), QStringLiteral("Budi"), 5000);
    ASSERT_EQ(list.size(), 1U);
    // The recap receives the list built at 5,000 but the nominal 10,000 with its display text, and
    // recomputes each row from that nominal.
    const report::DocumentPrint recap =
        voucherRecap(db(), QStringLiteral("A1"), list, 10000, QStringLiteral("10,000.00"), kDay);
    ASSERT_EQ(recap.rows.size(), 1);
    EXPECT_EQ(recap.rows.value(0, QStringLiteral("n2")).toDouble(), 10000.0);
    EXPECT_EQ(recap.rows.value(0, QStringLiteral("n3")).toDouble(), 25000.0);  // 15,000 + 10,000
    // Meanwhile the cashier side spends 4,000 of V04's 15,000: kept.
    setBalance(QStringLiteral("V04"), 11000);
    // The posting reads V04's stored 11,000, not the 15,000 the list saw, and adds the nominal to
    // it.
    const VoucherRun run = postVouchers(db(), {customer(QStringLiteral("V04"))}, 10000, kDay, QStringLiteral("A1"));
    EXPECT_EQ(balance(QStringLiteral("V04")), 21000.0);  // 11,000 + 10,000
    EXPECT_EQ(movements(QStringLiteral("V04"))[0][2].toDouble(), 10000.0);
    EXPECT_EQ(movements(QStringLiteral("V04"))[0][3].toDouble(), 21000.0);
    EXPECT_EQ(journalHead(run.nomor)[3].toDouble(), 10000.0);
    // A reset takes back what is stored now (21,000), not what was listed.
    setBalance(QStringLiteral("V04"), 20000);
    // The reset takes the currently stored 20,000, not the 21,000 just posted.
    const VoucherRun reset = resetVouchers(db(), {customer(QStringLiteral("V04"))}, kDay, QStringLiteral("A1"));
    EXPECT_EQ(reset.total, 20000.0);
    EXPECT_EQ(movements(QStringLiteral("V04"))[1][2].toDouble(), -20000.0);
    // Each run draws its own number.
    EXPECT_NE(reset.nomor, run.nomor);
}

// Breaks one account link at a time: a missing bvc row, a vch pointing outside the chart, or a
// missing rl row. It expects all three run kinds to refuse with the same text, then restores the
// link before the next case.
TEST_F(VoucherTest, EveryRunIsRefusedWithoutItsLinksAndWritesNothing) {
    const struct {
        const char* what;
        const char* sql;
        const char* restore;
    } breaks[] = {{"no bvc", "DELETE FROM penghubung1 WHERE kode = 'bvc'",
                   "INSERT INTO penghubung1 (kode, nomor, deskripsi) VALUES ('bvc', '06.1108', 'Biaya Voucher')"},
                  {"vch not in the chart", "UPDATE penghubung1 SET nomor = '09.9999' WHERE kode = 'vch'",
                   "UPDATE penghubung1 SET nomor = '02.1302' WHERE kode = 'vch'"},
                  {"no rl", "DELETE FROM penghubung WHERE kode = 'rl'",
                   "INSERT INTO penghubung (kode, perkiraan, deskripsi) VALUES ('rl', '03.3101', 'Laba')"}};
    for (const auto& b : breaks) {
        SCOPED_TRACE(b.what);
        // The break is applied before the runs, and its restore runs at the end of this iteration,
        // so each case starts with the other two links intact.
        db().exec(QString::fromLatin1(b.sql));
        const std::function<void()> runs[] = {
            [&] { topUpVoucher(db(), customer(QStringLiteral("V01")), 50000, kDay, QStringLiteral("A1")); },
            [&] { postVouchers(db(), {customer(QStringLiteral("V01"))}, 10000, kDay, QStringLiteral("A1")); },
            [&] { resetVouchers(db(), {customer(QStringLiteral("V02"))}, kDay, QStringLiteral("A1")); }};
        // Only ValidationError is caught. A run that returns is reported, and any other exception
        // escapes and fails the test.
        for (const auto& r : runs) {
            try {
                r();
                ADD_FAILURE() << "not refused";
            } catch (const ValidationError& e) {
                EXPECT_EQ(e.text(), kVoucherFailure);
            }
        }
        // These counts are compared with zero, so the fixture starts with empty voucher and
        // journal tables, and no refused run added rows.
        EXPECT_EQ(rowCount(db(), QStringLiteral("voucher")), 0);
        EXPECT_EQ(rowCount(db(), QStringLiteral("hjurnal")), 0);
        EXPECT_EQ(balance(QStringLiteral("V02")), 5000.0);
        // The counter stays at 0, so no number is taken when the links are missing.
        EXPECT_EQ(readCounter(db(), Counter::GL, QStringLiteral("A1")), 0);
        // A refused run must not leave the save lock held.
        EXPECT_TRUE(saveLockFree(db()));
        db().exec(QString::fromLatin1(b.restore));
    }
    // With the links back, the same run goes through.
    EXPECT_EQ(topUpVoucher(db(), customer(QStringLiteral("V01")), 50000, kDay, QStringLiteral("A1")).balances[0],
              50000.0);
}

// Store credit is a receivable the customer spends at the cashier: a clerk
// without the right to make new receivables tops up, posts and resets
// nothing, and nothing is written; the right alone lets the same runs through.
TEST_F(VoucherTest, EveryRunNeedsTheRightOfNewReceivables) {
    // Sets the rights string both in the user table and in the in-memory login state, so either
    // place a check reads sees the same rights.
    auto logIn = [&](const QString& flag) {
        db().exec(QStringLiteral("UPDATE user1 SET Flag = ? WHERE user_id = 'A1'"), {flag});
        loginState().flag = flag;
    };
    // Every right is set, then the receivable entry right is cleared; RightReceivableEntry counts
    // from 1, hence the - 1.
    QString clerk(kAccountingRights, QLatin1Char('1'));
    clerk[RightReceivableEntry - 1] = QLatin1Char('0');
    logIn(clerk);
    // The large amounts show that the refusal does not depend on the size of the run.
    const std::function<void()> runs[] = {
        [&] { topUpVoucher(db(), customer(QStringLiteral("V01")), 999999999, kDay, QStringLiteral("A1")); },
        [&] {
            postVouchers(db(), {customer(QStringLiteral("V01")), customer(QStringLiteral("V02"))}, 5000000, kDay,
                         QStringLiteral("A1"));
        },
        [&] { resetVouchers(db(), {customer(QStringLiteral("V02"))}, kDay, QStringLiteral("A1")); }};
    for (const auto& r : runs) {
        try {
            r();
            ADD_FAILURE() << "not refused";
        } catch (const ValidationError& e) {
            EXPECT_EQ(e.text(), missingRightText());
        }
    }
    EXPECT_EQ(rowCount(db(), QStringLiteral("voucher")), 0);
    EXPECT_EQ(rowCount(db(), QStringLiteral("hjurnal")), 0);
    EXPECT_EQ(rowCount(db(), QStringLiteral("djurnal")), 0);
    EXPECT_EQ(balance(QStringLiteral("V01")), 0.0);
    EXPECT_EQ(balance(QStringLiteral("V02")), 5000.0);
    EXPECT_EQ(readCounter(db(), Counter::GL, QStringLiteral("A1")), 0);
    EXPECT_TRUE(saveLockFree(db()));

    // The reverse case: every right is cleared except the receivable entry right.
    QString only(kAccountingRights, QLatin1Char('0'));
    only[RightReceivableEntry - 1] = QLatin1Char('1');
    logIn(only);
    EXPECT_EQ(postVouchers(db(), {customer(QStringLiteral("V01")), customer(QStringLiteral("V02"))}, 5000, kDay,
                           QStringLiteral("A1"))
                  .balances,
              (std::vector<double>{5000.0, 10000.0}));  // 0 + 5,000 and 5,000 + 5,000
    // Puts back the login state that logIn changed.
    resetLoginState();
}

// A run on a customer not on file (or with no code) names the customer, not
// the account links, and writes nothing: not for the customers on file
// ticked with it either.
TEST_F(VoucherTest, ARunOnAnUnknownCustomerNamesItAndWritesNothing) {
    // Runs once with a code that is not on file and once with an empty code; each expects its own
    // message.
    for (const char* kode : {"ZZ9", ""}) {
        SCOPED_TRACE(kode);
        const VoucherCustomer unknown = customer(QString::fromLatin1(kode));
        // *kode is false only for the empty code.
        const QString expected =
            *kode ? QStringLiteral("Pelanggan ZZ9 tidak ditemukan !") : QStringLiteral("Kode pelanggan belum diisi !");
        const std::function<void()> runs[] = {
            [&] { topUpVoucher(db(), unknown, 50000, kDay, QStringLiteral("A1")); },
            [&] {
                // The unknown customer is ticked after a known one, and nothing may be written for
                // the known one either.
                postVouchers(db(), {customer(QStringLiteral("V01")), unknown}, 10000, kDay, QStringLiteral("A1"));
            },
            [&] {
                resetVouchers(db(), {customer(QStringLiteral("V02")), unknown}, kDay, QStringLiteral("A1"));
            }};
        for (const auto& r : runs) {
            // The whole database is snapshotted before each run and must be identical after the
            // refusal.
            const std::vector<QString> before = databaseContents(db());
            try {
                r();
                ADD_FAILURE() << "not refused";
            } catch (const ValidationError& e) {
                EXPECT_EQ(e.text(), expected);
            }
            EXPECT_EQ(databaseContents(db()), before);
            EXPECT_TRUE(saveLockFree(db()));
        }
    }
    EXPECT_EQ(balance(QStringLiteral("V02")), 5000.0);
}

TEST_F(VoucherTest, ZeroNominalIsRefused) {
    // A zero nominal is refused for posting, unlike a zero top-up, which is accepted.
    EXPECT_THROW(postVouchers(db(), {customer(QStringLiteral("V01"))}, 0, kDay, QStringLiteral("A1")), ValidationError);
    EXPECT_EQ(rowCount(db(), QStringLiteral("voucher")), 0);
}

// --- Card --------------------------------------------------------------------------------------

TEST_F(VoucherTest, CardOpensFromTheFirstMovementOfThePeriod) {
    setBalance(QStringLiteral("V01"), 25000);
    topUpVoucher(db(), customer(QStringLiteral("V01")), 50000, kDay, QStringLiteral("A1"));  // 75,000
    resetVouchers(db(), {customer(QStringLiteral("V01"))}, kDay, QStringLiteral("A1"));      // -75,000, 0
    // The card covers one day holding both runs, one row each.
    const VoucherCard card = voucherCard(db(), QStringLiteral("V01"), kDay, kDay);
    ASSERT_EQ(card.rows.size(), 2U);
    // The opening balance is the first movement's remaining balance minus its amount.
    EXPECT_EQ(card.awal, 25000.0);     // 75,000 - 50,000
    EXPECT_EQ(card.mutasi, -25000.0);  // 50,000 - 75,000
    EXPECT_EQ(card.akhir, 0.0);
    // A period with no movements gives no rows.
    EXPECT_TRUE(voucherCard(db(), QStringLiteral("V01"), kDay.addDays(1), kDay.addDays(2)).rows.empty());
}

// --- Invariants --------------------------------------------------------------------------------

TEST_F(VoucherTest, RandomSeriesKeepsBalancesMovementsAndBooksAgreeing) {
    // The stock snapshot is kept for the sales-books check at the end.
    const std::map<QString, double> stock = stockOf(db());
    std::map<QString, double> startBalance;
    for (const char* k : {"V01", "V02", "V03", "V04", "V05", "C001"})
        startBalance[QString::fromLatin1(k)] = balance(QString::fromLatin1(k));
    const double vchStart = saldo(kHutangVoucher);
    // A fixed seed makes the series repeat exactly.
    std::mt19937 random(20240315);
    // pick(n) returns a uniform value from 0 to n - 1.
    auto pick = [&random](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };
    const QStringList codes{QStringLiteral("V01"), QStringLiteral("V02"), QStringLiteral("V03"),
                            QStringLiteral("V04"), QStringLiteral("V05"), QStringLiteral("C001")};
    for (int round = 0; round < 40; ++round) {
        // Sales, top-ups, postings and resets are drawn with equal odds over 40 rounds.
        switch (pick(4)) {
            case 0: {
                // Sales are mixed in so that the final check shows the voucher runs leave the
                // sales books agreeing.
                SaleDocument d = sale({line(QStringLiteral("B01"), 1 + pick(3), QStringLiteral("PCS"), 2500)});
                saveSale(db(), d);
                break;
            }
            case 1:
                // The amount is (0..6 - 2) × 1,250.5, so it ranges from -2,501 to 7,503 and
                // includes zero and fractions.
                topUpVoucher(db(), customer(codes[pick(6)]), (pick(7) - 2) * 1250.5, kDay.addDays(pick(3)),
                             QStringLiteral("A1"));
                break;
            case 2: {
                std::vector<VoucherCustomer> some;
                for (const QString& k : codes)
                    if (pick(2)) some.push_back(customer(k));
                // The nominal is 1,000 + 0..9 × 500.25, so it is never zero and the run is never
                // refused.
                postVouchers(db(), some, 1000 + pick(10) * 500.25, kDay.addDays(pick(3)), QStringLiteral("A1"));
                break;
            }
            default: resetVouchers(db(), {customer(codes[pick(6)])}, kDay.addDays(pick(3)), QStringLiteral("A1"));
        }
    }
    double changes = 0;
    for (const QString& k : codes) {
        SCOPED_TRACE(k.toStdString());
        // Sums every movement ever written for this customer; COALESCE gives 0 when there are
        // none.
        const double moved = db().scalar(QStringLiteral("SELECT COALESCE(sum(mutasi), 0) FROM voucher WHERE "
                                                        "kode_pelanggan = ?"),
                                         {k})
                                 .toDouble();
        // Each stored balance must equal its start plus the sum of its movements.
        EXPECT_NEAR(balance(k), startBalance[k] + moved, 0.001);
        // The newest movement by id; it is invalid when the customer has no movement, and then the
        // check is skipped.
        const QVariant last =
            db().scalar(QStringLiteral("SELECT sisa FROM voucher WHERE kode_pelanggan = ? ORDER BY id DESC"), {k});
        if (last.isValid()) {
            EXPECT_NEAR(balance(k), last.toDouble(), 0.001);
        }
        // Sums every customer's net change, which the holding account must mirror.
        changes += balance(k) - startBalance[k];
    }
    // The tolerance is wider because many fractional amounts are summed in double.
    EXPECT_NEAR(saldo(kHutangVoucher) - vchStart, changes, 0.01);
    // Every movement carries the number of a journal, or of a run that summed to 0.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT count(*) FROM voucher v WHERE v.mutasi <> 0 AND NOT EXISTS "
                                         "(SELECT 1 FROM hjurnal h WHERE h.nomor = v.nomor)"))
                  .toInt(),
              0);
    // Compares the sales books with the stock snapshot taken before the series.
    expectSalesBooksAgree(db(), stock);
}

// --- Prints and export -------------------------------------------------------------------------

TEST_F(VoucherTest, RecapCardAndExportAsTheirGoldens) {
    // An empty salesman lists every active customer, ordered by code.
    const std::vector<VoucherListRow> list = fillVoucherList(db(), QStringLiteral("A1"), QString(), 10000);
    ASSERT_EQ(list.size(), 5U);  // C001 and V01-V04
    // Another user's working rows stay as they are.
    reports::ScratchTable other = reports::ScratchTable::tempReport(db(), QStringLiteral("B2"));
    other.add({{QStringLiteral("t1"), QStringLiteral("X")}});
    // With the list ordered C001, V01 … V04, indexes 2 and 4 are V02 and V04.
    const std::vector<VoucherListRow> ticked{list[2], list[4]};  // V02, V04
    const report::DocumentPrint recap =
        voucherRecap(db(), QStringLiteral("A1"), ticked, 10000, QStringLiteral("10,000.00"), kDay);
    EXPECT_EQ(other.count(), 1);
    // Compares the paginated text dump with a stored golden file.
    expectGoldenText(QStringLiteral("tests/receivables/golden/PostVoucher.txt"),
                     report::dumpText(report::paginate(recap.layout, recap.rows.copy())));

    // Repeats the card test's runs, so the card print has the same two rows.
    setBalance(QStringLiteral("V01"), 25000);
    topUpVoucher(db(), customer(QStringLiteral("V01")), 50000, kDay, QStringLiteral("A1"));
    resetVouchers(db(), {customer(QStringLiteral("V01"))}, kDay, QStringLiteral("A1"));
    const report::DocumentPrint card =
        voucherCardPrint(db(), QStringLiteral("V01"), QStringLiteral("Toko Satu"), kDay, kDay);
    expectGoldenText(QStringLiteral("tests/receivables/golden/kartuvoucher.txt"),
                     report::dumpText(report::paginate(card.layout, card.rows.copy())));

    // The temporary directory and the file in it are removed when dir goes out of scope.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("voucher.xlsx"));
    std::vector<VoucherListRow> exported = ticked;
    // The sheet holds a header in row 1, one row per ticked customer in rows 2 and 3, and totals
    // in row 4.
    writeXlsx(path, voucherExportSheet(exported));
    const QMap<QString, ReadCell> cells = readSheet(path);
    EXPECT_EQ(cells.value(QStringLiteral("A1")).value, QStringLiteral("No"));
    EXPECT_EQ(cells.value(QStringLiteral("G1")).value, QStringLiteral("Saldo Setelah Posting"));
    // Customer codes are written as strings ("s") and amounts as numbers ("n").
    EXPECT_EQ(cells.value(QStringLiteral("B2")).type, QStringLiteral("s"));
    EXPECT_EQ(cells.value(QStringLiteral("B2")).value, QStringLiteral("V02"));
    EXPECT_EQ(cells.value(QStringLiteral("E2")).type, QStringLiteral("n"));
    EXPECT_EQ(cells.value(QStringLiteral("G3")).value.toDouble(), 25000.0);  // 15,000 + 10,000
    // Totals: 5,000 + 15,000; 2 x 10,000; 15,000 + 25,000.
    EXPECT_EQ(cells.value(QStringLiteral("E4")).value.toDouble(), 20000.0);
    EXPECT_EQ(cells.value(QStringLiteral("F4")).value.toDouble(), 20000.0);
    EXPECT_EQ(cells.value(QStringLiteral("G4")).value.toDouble(), 40000.0);
}

}  // namespace
}  // namespace bx::test
