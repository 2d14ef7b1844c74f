// A credit sale falls due by its customer's credit terms when no due date is
// typed: the sale's date plus the terms' days; a typed due date is kept. Two
// credit sales to one customer on one day are both saved.
#include "platform/clock.h"
#include "platform/errors.h"
#include "sale_save_fixture.h"

using namespace bx;
using namespace bx::test;

namespace {

class CreditTerms : public SaleTest {
protected:
    void setTerms(int days) {
        db().exec(QStringLiteral("UPDATE pelanggan SET termin = ? WHERE kode = 'C001'"), {days});
    }
    QString dueOf(const QString& piutang) {
        return db()
            .scalar(QStringLiteral("SELECT jatuh_tempo FROM piutang WHERE nomor = ?"), {piutang})
            .toString()
            .left(10);
    }
};

TEST_F(CreditTerms, ACreditSaleFallsDueByTheCustomersTermsUnlessADueDateIsTyped) {
    // The sale of 14 March 2024 leaves 2,000.00 owing.
    const struct {
        const char* what;
        int termin;
        QDate typed;
        const char* due;
    } cases[] = {
        {"30 days, none typed: 14 March + 30 days", 30, {}, "2024-04-13"},
        {"45 days, none typed: 14 March + 45 days", 45, {}, "2024-04-28"},
        {"a typed due date is kept over the terms", 30, QDate(2024, 3, 20), "2024-03-20"},
        {"0 days, none typed: the sale's own day", 0, {}, "2024-03-14"},
    };
    writeSetting(db(), QStringLiteral("jatuhtempo"), QStringLiteral("n"));
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        setTerms(c.termin);
        SaleDocument d = sale({line(QStringLiteral("B01"), 1, QStringLiteral("PCS"), 2000)});
        d.nomor = QStringLiteral("ST0324A1%1").arg(++n, 4, 10, QLatin1Char('0'));
        d.jatuhTempo = c.typed;
        SavedSale saved;
        ASSERT_NO_THROW(saved = saveSale(db(), d));
        EXPECT_EQ(dueOf(saved.piutangNomor), QLatin1String(c.due));
    }
}

TEST_F(CreditTerms, TwoCreditSalesToOneCustomerOnOneDayAreBothSaved) {
    // Today is 15 March 2024; the customer buys twice on credit with 30 days'
    // terms, and overdue customers are refused: the first sale, due on 14
    // April, is not overdue when the second is saved.
    setTerms(30);
    writeSetting(db(), QStringLiteral("jatuhtempo"), QStringLiteral("y"));
    QStringList due;
    for (int i = 0; i < 2; ++i) {
        SaleDocument d = sale({line(QStringLiteral("B01"), 2, QStringLiteral("PCS"), 2000)});
        d.tanggal = clock::today();
        d.jatuhTempo = QDate();
        SavedSale saved;
        ASSERT_NO_THROW(saved = saveSale(db(), d)) << i;
        due << dueOf(saved.piutangNomor);
    }
    EXPECT_EQ(due, (QStringList{"2024-04-14", "2024-04-14"}));
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT count(*) FROM piutang WHERE kode_pelanggan = 'C001' AND Status = 'b'"))
                  .toInt(),
              2);
    expectRunningTotalsMatchLines(db(), kLaba);
}

TEST_F(CreditTerms, TermsThatReachBeyondTheShopsYearsAreRefusedAndWriteNothing) {
    setTerms(999);
    writeSetting(db(), QStringLiteral("jatuhtempo"), QStringLiteral("n"));
    SaleDocument d = sale({line(QStringLiteral("B01"), 1, QStringLiteral("PCS"), 2000)});
    d.tanggal = QDate(2099, 6, 1);
    d.jatuhTempo = QDate();
    // 1 June 2099 + 999 days: 25 February 2102.
    try {
        saveSale(db(), d);
        ADD_FAILURE() << "saved";
    } catch (const ValidationError& e) {
        EXPECT_TRUE(e.text().startsWith(QStringLiteral("Tanggal jatuh tempo 25/02/2102 tidak bisa dipakai")))
            << e.text().toStdString();
    }
    EXPECT_EQ(rowCount(db(), QStringLiteral("piutang")), 0);
    EXPECT_EQ(rowCount(db(), QStringLiteral("hpenjualan")), 0);
}

}  // namespace
