// An invoice of the opening typed without a due date falls due by its
// customer's or supplier's credit terms: the invoice's date plus the terms'
// days; a typed due date is kept.
#include "core/login_state.h"
#include "opening/opening_balance.h"
#include "opening_shop.h"
#include "platform/clock.h"
#include "support/test_db.h"

using namespace bx;
using namespace bx::test;

namespace {

const QDate kTermsDay = kShopOpeningDay;

class OpeningTerms : public OpeningShopTest {};

TEST_F(OpeningTerms, AnInvoiceWithoutADueDateFallsDueByItsPartysTerms) {
    // Warung Bu Ani pays in 30 days, CV Pangan Jaya is paid in 45.
    db().exec(QStringLiteral("UPDATE pelanggan SET termin = 30 WHERE kode = 'P001'"));
    db().exec(QStringLiteral("UPDATE pemasok SET termin = 45 WHERE kode = 'S001'"));
    OpeningBalance o;
    o.tanggal = kTermsDay;
    o.perkiraanModal = kShopModal;
    o.receivables = {
        // 20 February + 30 days (February 2026 has 28): 22 March.
        {QStringLiteral("P001"), QStringLiteral("Nota 118"), QDate(2026, 2, 20), QDate(), 500000, {}},
        // Typed: kept.
        {QStringLiteral("P001"), QStringLiteral("Nota 121"), QDate(2026, 2, 25), QDate(2026, 3, 5), 350000, {}}};
    // 15 February + 45 days: 1 April.
    o.payables = {{QStringLiteral("S001"), QStringLiteral("PJ-0457"), QDate(2026, 2, 15), QDate(), 1200000, {}}};
    o.accounts = {{kShopKas, 3000000, 0}};
    saveOpeningBalance(db(), o);

    EXPECT_EQ(
        queryLines(db(), QStringLiteral("SELECT no_ref, tanggal, jatuh_tempo, sisa FROM piutang ORDER BY no_ref")),
        (std::vector<QString>{"Nota 118|2026-02-20|2026-03-22|500000.000000",
                              "Nota 121|2026-02-25|2026-03-05|350000.000000"}));
    EXPECT_EQ(queryLines(db(), QStringLiteral("SELECT no_ref, tanggal, jatuh_tempo, sisa FROM hutang")),
              (std::vector<QString>{"PJ-0457|2026-02-15|2026-04-01|1200000.000000"}));
    // The stored opening shows the due dates the open items took.
    const std::optional<OpeningBalance> stored = storedOpening(db());
    ASSERT_TRUE(stored);
    ASSERT_EQ(stored->receivables.size(), 2u);
    EXPECT_EQ(stored->receivables[0].jatuhTempo, QDate(2026, 3, 22));
    EXPECT_EQ(stored->payables[0].jatuhTempo, QDate(2026, 4, 1));
}

}  // namespace
