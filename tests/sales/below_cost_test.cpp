// The below-cost approval between a clerk and a supervisor on two
// workstations (two connections to one database).
#include "sales/below_cost.h"
#include "platform/errors.h"
#include "platform/format.h"
#include "sales_fixture.h"

using namespace bx;
using namespace bx::test;

namespace {

class BelowCost : public DbTest {
protected:
    void SetUp() override {
        addSaleItem(db(), soap());
        supervisor = m_db.openSecond();
    }
    BelowCostRequest request(const char* unit, double price, double qty) {
        return belowCostRequestFor(*readSaleItem(db(), QStringLiteral("SBN01")), QString::fromLatin1(unit), price, qty,
                                   QStringLiteral("C01"), QStringLiteral("Toko Maju"));
    }
    int logRows() { return rowCount(db(), QStringLiteral("jualrugi")); }
    std::unique_ptr<Database> supervisor;
};

TEST_F(BelowCost, AllowedRequestIsLoggedWithTheStoredValuesAndTheApprover) {
    const auto id = submitBelowCostRequest(db(), request("DUS", 28000, 2), QStringLiteral("A1"));
    ASSERT_TRUE(id.has_value());

    // The supervisor sees the waiting request on his own connection.
    const auto seen = waitingBelowCostRequest(*supervisor);
    ASSERT_TRUE(seen.has_value());
    EXPECT_EQ(seen->id, *id);
    EXPECT_EQ(seen->userId, QStringLiteral("A1"));
    EXPECT_DOUBLE_EQ(seen->hpp, 30000);  // cost of a box: 12 x 2,500
    EXPECT_DOUBLE_EQ(seen->jumlahGudang, 100);
    EXPECT_EQ(seen->satuanGudang, QStringLiteral("PCS"));

    ASSERT_TRUE(answerBelowCostRequest(*supervisor, seen->id, true, QDate(2024, 3, 15), QStringLiteral("Budi")));
    EXPECT_EQ(readBelowCostRequest(db(), *id)->status, QStringLiteral("y"));
    EXPECT_EQ(readBelowCostRequest(db(), *id)->penyetuju, QStringLiteral("Budi"));
    // Answered requests are no longer offered to a supervisor.
    EXPECT_FALSE(waitingBelowCostRequest(*supervisor).has_value());

    const QVariantList log = db().firstRow(
        QStringLiteral("SELECT tanggal, kode, jumlah, harga, stock, hpp, hargabeli, rugibarang, rugisemua, kodep, "
                       "namaP, penyetuju FROM jualrugi"));
    ASSERT_FALSE(log.isEmpty());
    EXPECT_EQ(log[0].toString(), QStringLiteral("2024-03-15"));
    EXPECT_EQ(log[1].toString(), QStringLiteral("SBN01"));
    EXPECT_DOUBLE_EQ(log[2].toDouble(), 2);
    EXPECT_DOUBLE_EQ(log[3].toDouble(), 28000);
    EXPECT_DOUBLE_EQ(log[4].toDouble(), 100);
    EXPECT_DOUBLE_EQ(log[5].toDouble(), 30000);
    EXPECT_DOUBLE_EQ(log[6].toDouble(), 2400);
    EXPECT_DOUBLE_EQ(log[7].toDouble(), -2000);
    EXPECT_DOUBLE_EQ(log[8].toDouble(), -4000);
    EXPECT_EQ(log[9].toString(), QStringLiteral("C01"));
    EXPECT_EQ(log[10].toString(), QStringLiteral("Toko Maju"));
    EXPECT_EQ(log[11].toString(), QStringLiteral("Budi"));

    // The clerk reads his answer, then frees the slot.
    EXPECT_TRUE(withdrawBelowCostRequest(db(), *id));
    EXPECT_FALSE(belowCostSlotTaken(*supervisor));
}

TEST_F(BelowCost, RefusalLogsNothingAndTheSlotHoldsOneRequest) {
    const auto first = submitBelowCostRequest(db(), request("PCS", 2000, 1), QStringLiteral("A1"));
    ASSERT_TRUE(first.has_value());
    // A second clerk finds the slot busy and nothing of his is written.
    EXPECT_FALSE(submitBelowCostRequest(*supervisor, request("PCS", 1000, 5), QStringLiteral("B2")).has_value());
    EXPECT_EQ(rowCount(db(), QStringLiteral("cekhpp")), 1);

    ASSERT_TRUE(answerBelowCostRequest(*supervisor, *first, false, QDate(2024, 3, 15), QStringLiteral("Budi")));
    EXPECT_EQ(readBelowCostRequest(db(), *first)->status, QStringLiteral("n"));
    EXPECT_EQ(logRows(), 0);
    // An answered request still holds the slot until its clerk has read it.
    EXPECT_FALSE(submitBelowCostRequest(*supervisor, request("PCS", 1000, 5), QStringLiteral("B2")).has_value());
    withdrawBelowCostRequest(db(), *first);
    const auto second = submitBelowCostRequest(*supervisor, request("PCS", 1000, 5), QStringLiteral("B2"));
    ASSERT_TRUE(second.has_value());
    EXPECT_NE(*second, *first);
    // The first clerk's id no longer names a request: he can never read the
    // second clerk's answer as his own.
    EXPECT_FALSE(readBelowCostRequest(db(), *first).has_value());
}

TEST_F(BelowCost, AnswerToAWithdrawnRequestWritesNothing) {
    const auto id = submitBelowCostRequest(db(), request("PCS", 2000, 3), QStringLiteral("A1"));
    ASSERT_TRUE(id.has_value());
    const auto seen = waitingBelowCostRequest(*supervisor);
    ASSERT_TRUE(seen.has_value());
    // The clerk closes his waiting window before the supervisor answers.
    EXPECT_TRUE(withdrawBelowCostRequest(db(), *id));
    EXPECT_FALSE(answerBelowCostRequest(*supervisor, seen->id, true, QDate(2024, 3, 15), QStringLiteral("Budi")));
    EXPECT_EQ(logRows(), 0);
    EXPECT_EQ(rowCount(db(), QStringLiteral("cekhpp")), 0);
    EXPECT_FALSE(withdrawBelowCostRequest(db(), *id));

    // A request answered once cannot be answered again (no second log row).
    const auto next = submitBelowCostRequest(db(), request("PCS", 2000, 3), QStringLiteral("A1"));
    ASSERT_TRUE(answerBelowCostRequest(*supervisor, *next, true, QDate(2024, 3, 15), QStringLiteral("Budi")));
    EXPECT_FALSE(answerBelowCostRequest(*supervisor, *next, false, QDate(2024, 3, 15), QStringLiteral("Budi")));
    EXPECT_EQ(logRows(), 1);
    EXPECT_EQ(readBelowCostRequest(db(), *next)->status, QStringLiteral("y"));
}

// The right is read as stored now, not from what the caller hands in: a
// supervisor whose approval right was taken away after he logged in clears
// nothing.
TEST_F(BelowCost, ClearingAnotherClerksRequestNeedsTheApprovalRightAsStored) {
    ASSERT_TRUE(submitBelowCostRequest(db(), request("PCS", 2000, 1), QStringLiteral("A1")).has_value());
    QString noApproval(59, QLatin1Char('1'));
    noApproval[30] = QLatin1Char('0');  // position 31
    m_db.addUser(QStringLiteral("SP"), QStringLiteral("Budi"), QStringLiteral("budi1"), noApproval);
    try {
        clearBelowCostRequests(*supervisor, QStringLiteral("SP"));
        ADD_FAILURE() << "cleared";
    } catch (const ValidationError& e) {
        EXPECT_EQ(e.text(), QStringLiteral(" Maaf keterbatasan Hak Akses... "));
    }
    EXPECT_EQ(rowCount(db(), QStringLiteral("cekhpp")), 1);
    db().exec(QStringLiteral("UPDATE user1 SET Flag = ? WHERE user_id = 'SP'"), {QString(59, QLatin1Char('1'))});
    EXPECT_EQ(clearBelowCostRequests(*supervisor, QStringLiteral("SP")), 1);
    EXPECT_FALSE(belowCostSlotTaken(db()));
}

TEST(BelowCostApproval, CoversOnlyTheApprovedItemUnitPriceAndQuantity) {
    const LineApproval a{7, QStringLiteral("SBN01"), QStringLiteral("DUS"), 28000, QStringLiteral("Budi"), 2};
    EXPECT_TRUE(a.covers(QStringLiteral("sbn01"), QStringLiteral("DUS"), 28000, 2));
    EXPECT_FALSE(a.covers(QStringLiteral("SBN01"), QStringLiteral("DUS"), 27000, 2));
    EXPECT_FALSE(a.covers(QStringLiteral("SBN01"), QStringLiteral("PCS"), 28000, 2));
    EXPECT_FALSE(a.covers(QStringLiteral("SBN02"), QStringLiteral("DUS"), 28000, 2));
    EXPECT_FALSE(a.covers(QStringLiteral("SBN01"), QStringLiteral("DUS"), 28000, 3));  // another quantity
    EXPECT_FALSE(LineApproval{}.covers({}, {}, 0, 0));
}

TEST(BelowCostApproval, LossIsExactForLargeAmounts) {
    // Single precision would give 123,456,792 for the price.
    const BelowCostLoss loss = belowCostLoss(123456789, 123456790, 3);
    EXPECT_DOUBLE_EQ(loss.perUnit, -1);
    EXPECT_DOUBLE_EQ(loss.all, -3);
}

}  // namespace
