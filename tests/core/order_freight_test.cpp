// An order's freight billed once over the documents taken from it, the one
// rule of the sales and the purchase side: what is left, the share a part
// proposes, and the question before more than is left is billed.
#include "core/order_freight.h"
#include "core/database.h"
#include "platform/agreement.h"
#include "platform/format.h"
#include "support/test_db.h"

#include <optional>
#include <vector>

using namespace bx;

namespace {

struct OrderRow {
    const char* no;
    const char* chain;  // `kd_order` of a sales order version; nullptr: none
    double freight;
};
struct BilledRow {
    const char* nomor;
    const char* tipe;
    const char* order;
    double freight;
};

class OrderFreightRule : public test::DbTest {
protected:
    void addOrder(OrderSide side, const OrderRow& o) {
        if (side == OrderSide::Sales)
            db().exec(
                QStringLiteral("INSERT INTO horjual (no_so, kd_order, biaya_kirim, Status) VALUES (?, ?, ?, 'b')"),
                {QLatin1String(o.no), o.chain ? QVariant(QLatin1String(o.chain)) : QVariant(), o.freight});
        else
            db().exec(QStringLiteral("INSERT INTO horbeli (no_po, biaya_kirim, Status) VALUES (?, ?, 'b')"),
                      {QLatin1String(o.no), o.freight});
    }
    void addBilled(OrderSide side, const BilledRow& b) {
        if (side == OrderSide::Sales)
            db().exec(QStringLiteral("INSERT INTO hpenjualan (nomor, tipe, no_so, biaya_kirim) VALUES (?, ?, ?, ?)"),
                      {QLatin1String(b.nomor), QLatin1String(b.tipe), QLatin1String(b.order), b.freight});
        else
            db().exec(QStringLiteral("INSERT INTO hpembelian (nomor, tipe, no_po, biaya_kirim) VALUES (?, ?, ?, ?)"),
                      {QLatin1String(b.nomor), QLatin1String(b.tipe), QLatin1String(b.order), b.freight});
    }
    // The question checkOrderFreight raises for `typed`; none when it lets it through.
    static std::optional<AgreementNeeded> questionFor(const OrderFreight& f, OrderSide side, double typed) {
        try {
            checkOrderFreight(f, side, typed);
        } catch (const AgreementNeeded& e) {
            return e;
        }
        return std::nullopt;
    }
};

}  // namespace

// Each case on a fresh book: the orders, the documents billed, the order read
// and what it gives; then a figure at what is left passes and one a sen
// above asks.
TEST_F(OrderFreightRule, WhatIsLeftOfAnOrdersFreightOnBothSides) {
    struct Case {
        const char* name;
        OrderSide side;
        std::vector<OrderRow> orders;
        std::vector<BilledRow> billed;
        const char* read;  // the order read
        double order;
        double billedSum;
        double left;
    };
    const Case cases[] = {
        // One sales order, nothing delivered: all of its 40,000.00 is left.
        {"sales: one order",
         OrderSide::Sales,
         {{"SO1226AD0001", "SO1226AD0001", 40000}},
         {},
         "SO1226AD0001",
         40000,
         0,
         40000},
        // Two deliveries billed 25,000.00 + 10,000.00 = 35,000.00: 5,000.00 left.
        {"sales: billed by earlier deliveries",
         OrderSide::Sales,
         {{"SO1226AD0001", "SO1226AD0001", 40000}},
         {{"ST1226AD0001", "do", "SO1226AD0001", 25000}, {"ST1226AD0002", "do", "SO1226AD0001", 10000}},
         "SO1226AD0001",
         40000,
         35000,
         5000},
        // A chain: version 2 of the order (freight 45,000.00) after version 1
        // was delivered in part with 12,500.00 of freight, and version 2 with
        // 7,500.00; the order read by either version: 12,500 + 7,500 =
        // 20,000.00 billed, 45,000 - 20,000 = 25,000.00 left. A direct sale
        // and another order's delivery count for nothing.
        {"sales: a chain of versions",
         OrderSide::Sales,
         {{"SO1226AD0001", "SO1226AD0001", 40000},
          {"SO1226AD0002", "SO1226AD0001", 45000},
          {"SO1226AD0003", "SO1226AD0003", 10000}},
         {{"ST1226AD0001", "do", "SO1226AD0001", 12500},
          {"ST1226AD0002", "do", "SO1226AD0002", 7500},
          {"ST1226AD0003", "jl", "SO1226AD0002", 3000},
          {"ST1226AD0004", "do", "SO1226AD0003", 10000}},
         "SO1226AD0002",
         45000,
         20000,
         25000},
        // A version that names no chain stands for itself.
        {"sales: a version without a chain",
         OrderSide::Sales,
         {{"SO1226AD0001", nullptr, 40000}},
         {{"ST1226AD0001", "do", "SO1226AD0001", 15000}},
         "SO1226AD0001",
         40000,
         15000,
         25000},
        // A second trip billed on purpose: 40,000 + 40,000 billed, nothing
        // left (never below 0).
        {"sales: billed beyond the order",
         OrderSide::Sales,
         {{"SO1226AD0001", "SO1226AD0001", 40000}},
         {{"ST1226AD0001", "do", "SO1226AD0001", 40000}, {"ST1226AD0002", "do", "SO1226AD0001", 40000}},
         "SO1226AD0001",
         40000,
         80000,
         0},
        // One purchase order, nothing received: its 30,000.00 left.
        {"purchases: one order",
         OrderSide::Purchase,
         {{"PO1226AD0003", nullptr, 30000}},
         {},
         "PO1226AD0003",
         30000,
         0,
         30000},
        // Purchases carried 12,000.00 + 6,000.00: 30,000 - 18,000 = 12,000.00
        // left. Another order's purchase counts for nothing, nor does an
        // adjustment naming the order.
        {"purchases: billed by earlier purchases",
         OrderSide::Purchase,
         {{"PO1226AD0003", nullptr, 30000}, {"PO1226AD0004", nullptr, 50000}},
         {{"PT1226AD0001", "do", "PO1226AD0003", 12000},
          {"PT1226AD0002", "do", "PO1226AD0003", 6000},
          {"PT1226AD0003", "do", "PO1226AD0004", 50000},
          {"PA1226AD0001", "p", "PO1226AD0003", 4000}},
         "PO1226AD0003",
         30000,
         18000,
         12000},
        // The first purchase carried all of it: nothing left.
        {"purchases: all carried by an earlier purchase",
         OrderSide::Purchase,
         {{"PO1226AD0003", nullptr, 30000}},
         {{"PT1226AD0001", "do", "PO1226AD0003", 30000}},
         "PO1226AD0003",
         30000,
         30000,
         0},
        // An order that is not there: nothing of either.
        {"purchases: no such order", OrderSide::Purchase, {}, {}, "PO1226AD0099", 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        db().exec(QStringLiteral("DELETE FROM horjual"));
        db().exec(QStringLiteral("DELETE FROM hpenjualan"));
        db().exec(QStringLiteral("DELETE FROM horbeli"));
        db().exec(QStringLiteral("DELETE FROM hpembelian"));
        for (const OrderRow& o : c.orders) addOrder(c.side, o);
        for (const BilledRow& b : c.billed) addBilled(c.side, b);

        const OrderFreight f = readOrderFreight(db(), c.side, QLatin1String(c.read));
        EXPECT_EQ(f.noOrder, QLatin1String(c.read));
        EXPECT_DOUBLE_EQ(f.order, c.order);
        EXPECT_DOUBLE_EQ(f.billed, c.billedSum);
        EXPECT_DOUBLE_EQ(f.left(), c.left);
        EXPECT_DOUBLE_EQ(orderFreightBilled(db(), c.side, QLatin1String(c.read)), c.billedSum);

        EXPECT_FALSE(questionFor(f, c.side, c.left).has_value());
        EXPECT_FALSE(questionFor(f, c.side, 0).has_value());
        EXPECT_TRUE(questionFor(f, c.side, c.left + 0.01).has_value());
        // The check that reads the order itself says the same.
        EXPECT_NO_THROW(checkOrderFreight(db(), c.side, QLatin1String(c.read), c.left));
        EXPECT_THROW(checkOrderFreight(db(), c.side, QLatin1String(c.read), c.left + 0.01), AgreementNeeded);
    }
}

// The question names the figure typed, the order, what is left, its freight
// and what was billed, in each side's words; agreed to for these figures it
// lets the figure through, and only it.
TEST_F(OrderFreightRule, TheQuestionNamesTheFiguresInEachSidesWords) {
    struct Case {
        const char* name;
        OrderSide side;
        double billed;
        double typed;
        const char* question;
    };
    // 30,000.00 freight, 10,000.00 billed: 20,000.00 left, 45,000.00 typed.
    const Case cases[] = {
        {"sales", OrderSide::Sales, 10000, 45000,
         "Biaya kirim 45,000.00 melebihi sisa biaya kirim order X0001 (20,000.00):\n"
         "biaya kirim order 30,000.00, sudah ditagih pengiriman sebelumnya 10,000.00.\n"
         "Tetap tagih biaya kirim 45,000.00 ?"},
        {"purchases", OrderSide::Purchase, 10000, 45000,
         "Biaya kirim 45,000.00 melebihi sisa biaya kirim order X0001 (20,000.00):\n"
         "biaya kirim order 30,000.00, sudah ditagih pembelian sebelumnya 10,000.00.\n"
         "Tetap catat biaya kirim 45,000.00 ?"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const OrderFreight f{QStringLiteral("X0001"), 30000, c.billed};
        const std::optional<AgreementNeeded> asked = questionFor(f, c.side, c.typed);
        ASSERT_TRUE(asked.has_value());
        EXPECT_EQ(asked->question(), QLatin1String(c.question));
        EXPECT_TRUE(asked->text().endsWith(QStringLiteral("Tidak disimpan."))) << asked->text().toStdString();
        {
            AgreementScope yes({asked->key()});
            EXPECT_FALSE(questionFor(f, c.side, c.typed).has_value());
            // Another figure is another question.
            EXPECT_TRUE(questionFor(f, c.side, c.typed + 1000).has_value());
        }
    }
}

// The share a part proposes: all that is left for the part that leaves
// nothing on the order, else the freight x value / goods, never above what
// is left.
TEST_F(OrderFreightRule, TheShareOfAPartNeverAboveWhatIsLeft) {
    struct Case {
        const char* name;
        double order;
        double billed;
        double value;
        double goods;
        bool completes;
        double share;
    };
    const Case cases[] = {
        // 50,000 x 96,000 / 240,000 = 20,000.00
        {"a part", 50000, 0, 96000, 240000, false, 20000},
        // 50,000 x 792,000 / 2,832,000 = 13,983.0508 -> 13,983.05
        {"a part to the sen", 50000, 0, 792000, 2832000, false, 13983.05},
        // 20,000.00 by share, but 50,000 - 40,000 = 10,000.00 left
        {"never above what is left", 50000, 40000, 96000, 240000, false, 10000},
        // the last part takes the rest: 50,000 - 20,000 = 30,000.00
        {"the last part", 50000, 20000, 144000, 240000, true, 30000},
        {"an order without goods", 50000, 0, 96000, 0, false, 0},
        {"nothing taken", 50000, 0, 0, 240000, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const OrderFreight f{QStringLiteral("PO1226AD0003"), c.order, c.billed};
        EXPECT_DOUBLE_EQ(orderFreightShare(f, c.value, c.goods, c.completes), c.share);
    }
}
