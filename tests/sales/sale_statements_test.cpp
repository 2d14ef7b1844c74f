// What one sale costs in statements.
#include "core/settings.h"
#include "sale_save_fixture.h"

#include <gtest/gtest.h>

namespace bx::test {
namespace {

using SaleStatements = SaleTest;

// The sale of the sales screen with its receivable, the overdue check on and
// five lines of two items: every check, the lock, both journals, the invoice
// and the stock, in at most 57 statements (each counted once, whatever it
// is: a read, a write, the transaction's begin and commit).
TEST_F(SaleStatements, APlainSaleRunsAtMostFiftySevenStatements) {
    writeSetting(db(), QStringLiteral("jatuhtempo"), QStringLiteral("y"));
    const std::map<QString, double> opening = stockOf(db());
    SaleDocument d = sale({line(QStringLiteral("B01"), 3, QStringLiteral("PCS"), 2000),
                           line(QStringLiteral("B01"), 1, QStringLiteral("DUS"), 24000),
                           line(QStringLiteral("B02"), 4, QStringLiteral("BKS"), 6000),
                           line(QStringLiteral("B02"), 1, QStringLiteral("KTN"), 144000),
                           line(QStringLiteral("B01"), 2, QStringLiteral("PCS"), 2000)});
    pay(d, 50000);
    const quint64 before = db().statementsRun();
    const SavedSale saved = saveSale(db(), d);
    EXPECT_LE(db().statementsRun() - before, 57u);

    // 6,000 + 24,000 + 24,000 + 144,000 + 4,000 = 202,000; 152,000 owed.
    EXPECT_NEAR(saved.sisa, 152000, 1e-6);
    // B01: 3 + 12 + 2 = 17 PCS out; B02: 4 + 24 = 28 BKS out.
    EXPECT_DOUBLE_EQ(itemValue(QStringLiteral("B01"), QStringLiteral("jumlah_akhir")), 983);
    EXPECT_DOUBLE_EQ(itemValue(QStringLiteral("B02"), QStringLiteral("jumlah_akhir")), 472);
    // Cost: 17 x 1,500 + 28 x 5,000 = 25,500 + 140,000 = 165,500.
    EXPECT_NEAR(saved.hpp, 165500, 1e-6);
    // The card runs line by line: B01 997, 985, 983; B02 496, 472.
    std::vector<double> rests;
    db().eachRow(QStringLiteral("SELECT sisa FROM keluar_masuk2 ORDER BY id"), {},
                 [&rests](const QSqlQuery& q) { rests.push_back(q.value(0).toDouble()); });
    EXPECT_EQ(rests, (std::vector<double>{997, 985, 496, 472, 983}));
    expectSalesBooksAgree(db(), opening);
}

}  // namespace
}  // namespace bx::test
