// A credit purchase falls due by its supplier's credit terms when no due date
// is typed: the purchase's date plus the terms' days; a typed due date is kept.
#include "platform/errors.h"
#include "purchase_receipt_fixture.h"
#include "purchase_save_fixture.h"

using namespace bx;
using namespace bx::test;

namespace {

class PurchaseTerms : public PurchaseSaveTest {};

TEST_F(PurchaseTerms, ACreditPurchaseFallsDueByTheSuppliersTermsUnlessADueDateIsTyped) {
    // The purchase of 14 March 2024: 5 PCS at 2,000.00, 4,000.00 paid, 6,000.00 owed.
    const struct {
        const char* what;
        int termin;
        QDate typed;
        const char* due;
    } cases[] = {
        {"30 days, none typed: 14 March + 30 days", 30, {}, "2024-04-13"},
        {"60 days, none typed: 14 March + 60 days", 60, {}, "2024-05-13"},
        {"a typed due date is kept over the terms", 60, QDate(2024, 3, 31), "2024-03-31"},
        {"0 days, none typed: the purchase's own day", 0, {}, "2024-03-14"},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        db().exec(QStringLiteral("UPDATE pemasok SET termin = ? WHERE kode = 'S01'"), {c.termin});
        PurchaseDocument doc = purchaseOf({purchaseLine("B02", "Teh Celup", 5, "PCS", 2000)}, 0, 0, 4000);
        doc.nomor = QStringLiteral("PT0324A1%1").arg(++n, 4, 10, QLatin1Char('0'));
        doc.jatuhTempo = c.typed;
        SavedPurchase saved;
        ASSERT_NO_THROW(saved = savePurchase(db(), doc));
        const QVariantList p =
            db().firstRow(QStringLiteral("SELECT jatuh_tempo, sisa FROM hutang WHERE nomor = ?"), {saved.hutang});
        ASSERT_FALSE(p.isEmpty());
        EXPECT_EQ(p[0].toString().left(10), QLatin1String(c.due));
        EXPECT_DOUBLE_EQ(p[1].toDouble(), 6000);
    }
    expectRunningTotalsMatchLines(db(), kLaba);
}

class PurchaseFromOrderTerms : public PurchaseReceiptTest {};

TEST_F(PurchaseFromOrderTerms, APurchaseFromAnOrderFallsDueByTheSuppliersTerms) {
    // S01 is paid in 21 days; 10 PCS at 10,000 against 40,000 held leave
    // 60,000 uncovered, owed from 14 March: due 4 April.
    db().exec(QStringLiteral("UPDATE pemasok SET termin = 21 WHERE kode = 'S01'"));
    const qint64 id =
        addOrder(db(), QStringLiteral("PO0324A10001"), {{"B02", "Teh Celup", 30, "PCS", 10000}}, 0, 40000).front();
    PurchaseDocument doc = orderPurchase(QStringLiteral("PO0324A10001"), {{id, "B02", 10, "PCS", 10000}}, 40000);
    doc.jatuhTempo = QDate();
    ASSERT_NO_THROW(savePurchase(db(), doc));
    EXPECT_EQ(queryLines(db(), QStringLiteral("SELECT kredit, jatuh_tempo FROM hutang WHERE kode_pemasok = 'S01'")),
              std::vector<QString>{"60000.000000|2024-04-04"});
    expectOrderInvariants(db());
}

}  // namespace
