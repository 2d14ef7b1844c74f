// What one document carries to several is billed or taken off once: an
// order's freight and down payment over its deliveries, delivered in two and
// in three parts; a freight typed above what is left asks first; and a charge
// typed by hand that the goods moved away from its rate is asked about once.
#include "core/save_lock.h"
#include "core/settings.h"
#include "sale_delivery_fixture.h"
#include "sales/sales_order.h"
#include "support/agreements.h"
#include "support/checked.h"

using namespace bx;
using namespace bx::test;

namespace {

const QString kPieces = QStringLiteral("PCS");

class OrderChargesOnce : public DeliveryTest {
protected:
    // Credit less debit of an account over every journal line.
    double creditOf(const QString& perkiraan) {
        return db()
            .scalar(QStringLiteral("SELECT COALESCE(SUM(kredit), 0) - COALESCE(SUM(debet), 0) FROM djurnal "
                                   "WHERE perkiraan = ?"),
                    {perkiraan})
            .toDouble();
    }
    // A delivery as the pick fills the frame: the freight it proposes.
    SaleDocument picked(const QString& noSo, double pieces) {
        const std::optional<OrderForDelivery> o = orderForDelivery(db(), noSo);
        EXPECT_TRUE(o);
        SaleDocument d = delivery(noSo, {row(noSo, 0, pieces, kPieces, 50000)});
        d.biayaKirim = o ? o->biayaKirim : 0;
        d.totals = d.total + d.biayaKirim;
        d.sisa = std::max(0.0, d.totals - d.uangMuka);
        return d;
    }
};

// An order of 6 pieces at 50,000.00 (goods 300,000.00) with freight
// 40,000.00 (total 340,000.00) and a down payment of 100,000.00, delivered in
// parts; each part takes the freight the pick proposes.
TEST_F(OrderChargesOnce, FreightAndDownPaymentAreBilledOnceOverTwoAndThreeDeliveries) {
    struct Part {
        double pieces;
        double freight;     // proposed: the whole on the first, what is left after
        double applied;     // of the down payment
        double receivable;  // what the down payment does not cover
    };
    struct Case {
        const char* name;
        std::vector<Part> parts;
    };
    // Two parts: 2 pieces (100,000 + 40,000 = 140,000; the down payment takes
    // 100,000, 40,000 owed), then 4 pieces (200,000 owed).
    // Three parts: 1 piece (50,000 + 40,000 = 90,000, all from the down
    // payment, 10,000 of it left), 2 pieces (100,000: 10,000 from the down
    // payment, 90,000 owed), 3 pieces (150,000 owed).
    const Case cases[] = {
        {"two parts", {{2, 40000, 100000, 40000}, {4, 0, 0, 200000}}},
        {"three parts", {{1, 40000, 90000, 0}, {2, 0, 10000, 90000}, {3, 0, 0, 150000}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString so = addOrder({{QStringLiteral("B01"), 6, kPieces, 50000}}, 100000, 40000);
        const double freightBefore = creditOf(kBiayaKirim);
        const double receivablesBefore = openReceivables();
        const double umjBefore = umjBalance() - 100000;
        for (size_t i = 0; i < c.parts.size(); ++i) {
            SCOPED_TRACE(i + 1);
            const Part& p = c.parts[i];
            const SaleDocument d = picked(so, p.pieces);
            EXPECT_DOUBLE_EQ(d.biayaKirim, p.freight);
            const SavedSale saved = saveSale(db(), d);
            const QVariantList h = headerOf(saved.nomor);
            EXPECT_DOUBLE_EQ(h[10].toDouble(), p.freight);  // biaya_kirim
            EXPECT_DOUBLE_EQ(h[9].toDouble(), p.applied);   // uang_muka2
            EXPECT_DOUBLE_EQ(saved.sisa, p.receivable);
        }
        // 40,000 of freight income once, 340,000 - 100,000 owed, the down
        // payment account back where it stood before the order.
        EXPECT_DOUBLE_EQ(creditOf(kBiayaKirim) - freightBefore, 40000);
        EXPECT_DOUBLE_EQ(openReceivables() - receivablesBefore, 240000);
        EXPECT_NEAR(umjBalance(), umjBefore, 1e-9);
        // The order's record and its list show what was billed.
        const std::optional<SalesOrderHeader> record = readSalesOrder(db(), so);
        ASSERT_TRUE(record);
        EXPECT_DOUBLE_EQ(record->biayaKirimDitagih, 40000);
        EXPECT_EQ(record->status, QStringLiteral("s"));
        expectRunningTotalsMatchLines(db(), kLaba);
    }
}

TEST_F(OrderChargesOnce, FreightAboveWhatIsLeftAsksFirstAndTidakWritesNothing) {
    const QString so = addOrder({{QStringLiteral("B01"), 6, kPieces, 50000}}, 0, 40000);
    saveSale(db(), picked(so, 2));
    const std::optional<OrderForDelivery> second = orderForDelivery(db(), so);
    ASSERT_TRUE(second);
    EXPECT_DOUBLE_EQ(second->biayaKirimOrder, 40000);
    EXPECT_DOUBLE_EQ(second->biayaKirimDitagih, 40000);
    EXPECT_DOUBLE_EQ(second->biayaKirim, 0);

    // The clerk types the whole freight again: the save asks, naming the
    // order's freight, what was billed and the figure typed.
    SaleDocument again = picked(so, 4);
    again.biayaKirim = 40000;
    again.totals = again.total + 40000;
    again.sisa = again.totals;
    const std::vector<QString> before = databaseContents(db());
    try {
        saveSale(db(), again);
        ADD_FAILURE() << "no question";
    } catch (const AgreementNeeded& e) {
        EXPECT_TRUE(e.question().contains(QStringLiteral("Biaya kirim 40,000.00 melebihi sisa biaya kirim order %1 "
                                                         "(0.00)")
                                              .arg(so)))
            << e.question().toStdString();
        EXPECT_TRUE(e.question().contains(QStringLiteral("sudah ditagih pengiriman sebelumnya 40,000.00")));
        EXPECT_TRUE(e.text().contains(QStringLiteral("Tidak disimpan.")));
    }
    EXPECT_EQ(databaseContents(db()), before);

    // Agreed, the extra freight is billed as typed: 80,000.00 in all.
    const double freightBefore = creditOf(kBiayaKirim);
    SavedSale saved;
    const QStringList asked = agreeingTo([&] { saved = saveSale(db(), again); });
    EXPECT_EQ(asked.size(), 1);
    EXPECT_DOUBLE_EQ(creditOf(kBiayaKirim) - freightBefore, 40000);
    EXPECT_DOUBLE_EQ(readSalesOrder(db(), so)->biayaKirimDitagih, 80000);

    // A figure at or below what is left asks nothing.
    const QString other = addOrder({{QStringLiteral("B01"), 2, kPieces, 50000}}, 0, 40000);
    SaleDocument part = picked(other, 1);
    part.biayaKirim = 25000;
    part.totals = part.total + 25000;
    EXPECT_TRUE(agreeingTo([&] { saveSale(db(), part); }).isEmpty());
    EXPECT_DOUBLE_EQ(valueOf(orderForDelivery(db(), other)).biayaKirim, 15000);
}

// Two clerks pick the same order at once: both are proposed the whole
// freight. The second's check passed before the first saved; its save checks
// again under the lock, asks, and "Tidak" writes nothing.
TEST_F(OrderChargesOnce, TwoClerksDeliveringAtOnceTheSecondIsAskedUnderTheLock) {
    const QString so = addOrder({{QStringLiteral("B01"), 6, kPieces, 50000}}, 0, 40000);
    const SaleDocument first = picked(so, 2);
    const SaleDocument second = picked(so, 4);
    ASSERT_DOUBLE_EQ(second.biayaKirim, 40000);
    const SaleCheck checkedSecond = checkSale(db(), second);
    saveSale(db(), first);
    const std::vector<QString> before = databaseContents(db());
    EXPECT_THROW(saveSale(db(), checkedSecond), AgreementNeeded);
    EXPECT_EQ(databaseContents(db()), before);
    EXPECT_TRUE(saveLockFree(db()));
    EXPECT_DOUBLE_EQ(readSalesOrder(db(), so)->biayaKirimDitagih, 40000);
}

// A charge typed by hand whose goods changed since: the rate's figure is
// known, and the save asks once naming both.
TEST(ChargeOffRate, OnlyATypedChargeTheGoodsMovedAwayFromItsRate) {
    struct Case {
        const char* name;
        double charge;
        std::optional<double> typedOn;
        double goods;
        std::optional<double> percent;
        std::optional<double> byRate;
    };
    const Case cases[] = {
        {"typed on other goods, off the rate", 30000, 300000, 471000, 11, 51810},
        {"typed on these goods", 30000, 471000, 471000, 11, std::nullopt},
        {"proposed by the rate", 51810, std::nullopt, 471000, 11, std::nullopt},
        {"no rate", 30000, 300000, 471000, std::nullopt, std::nullopt},
        {"a rate of 0", 30000, 300000, 471000, 0, std::nullopt},
        {"typed, matching the rate of the new goods", 51810, 300000, 471000, 11, std::nullopt},
        {"typed 0 before any line", 0, 0, 100000, 11, 11000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<double> got = chargeOffRate(c.charge, c.typedOn, c.goods, c.percent);
        ASSERT_EQ(got.has_value(), c.byRate.has_value());
        if (got) EXPECT_DOUBLE_EQ(*got, *c.byRate);
    }
    // The totals remember the goods a charge was typed against; an emptied
    // box gives it back to the rate.
    SaleTotals t;
    setGoodsTotal(t, 300000, 11, std::nullopt);
    EXPECT_FALSE(t.ppnTypedOn);
    setVat(t, 30000);
    EXPECT_DOUBLE_EQ(valueOf(t.ppnTypedOn), 300000);
    setGoodsTotal(t, 471000, 11, std::nullopt);
    EXPECT_DOUBLE_EQ(t.ppn, 30000);
    proposeVat(t, 11);
    EXPECT_FALSE(t.ppnTypedOn);
    EXPECT_DOUBLE_EQ(t.ppn, 51810);
}

TEST_F(OrderChargesOnce, TypedVatThenALineChangedAsksOnceNamingBoth) {
    writeSetting(db(), QStringLiteral("p8"), QStringLiteral("11"));
    // 30,000.00 typed on goods of 300,000.00 (6 at 50,000); the lines then
    // changed to 9 at 50,000 and 1 at 21,000: goods of 471,000.00, whose
    // VAT at 11 % is 51,810.00.
    SaleDocument d =
        sale({line(QStringLiteral("B01"), 9, kPieces, 50000), line(QStringLiteral("B01"), 1, kPieces, 21000)});
    d.ppn = 30000;
    d.ppnTypedOn = 300000;
    d.totals = d.total + d.ppn;
    d.sisa = d.totals;
    ASSERT_DOUBLE_EQ(d.total, 471000);
    const std::vector<QString> before = databaseContents(db());
    QString question;
    try {
        saveSale(db(), d);
        ADD_FAILURE() << "no question";
    } catch (const AgreementNeeded& e) {
        question = e.question();
    }
    EXPECT_TRUE(question.contains(QStringLiteral("PPN 30,000.00 diketik untuk total barang 300,000.00")))
        << question.toStdString();
    EXPECT_TRUE(question.contains(QStringLiteral("PPN adalah 51,810.00"))) << question.toStdString();
    EXPECT_EQ(databaseContents(db()), before);

    // "Ya" keeps what was typed; the screen's two steps (check, then save)
    // ask once.
    SavedSale saved;
    const QStringList asked = agreeingTo([&] {
        const SaleCheck checked = checkSale(db(), d);
        saved = saveSale(db(), checked);
    });
    EXPECT_EQ(asked.size(), 1);
    EXPECT_DOUBLE_EQ(headerOf(saved.nomor)[11].toDouble(), 30000);

    // Typed on these goods, or proposed by the rate: nothing is asked.
    SaleDocument same = d;
    same.ppnTypedOn = 471000;
    EXPECT_TRUE(agreeingTo([&] { saveSale(db(), same); }).isEmpty());
}

}  // namespace
