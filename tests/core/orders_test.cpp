/*
 * Checks two routines run against a fixed day: one marks open purchase and sales orders whose
 * expiry date is today or earlier, and one tells whether any open order on either side is due for
 * delivery or arrival today. The fixture writes order headers into horbeli and horjual with every
 * date counted in days from kToday, and reads one order's Status back by its number. Each test
 * first builds its rows and then passes kToday to the routine, so no result depends on the day the
 * tests run.
 */
#include "core/orders.h"
#include "platform/format.h"
#include "support/test_db.h"

using namespace bx;

namespace {

// Every date below is an offset from this day, so expiry and due dates land exactly on, before or
// after it.
const QDate kToday(2026, 3, 16);

class Orders : public test::DbTest {
protected:
    void addPurchaseOrder(const QString& no, int expiresIn, const QString& status, int arrivesIn = 5) {
        db().exec(QStringLiteral("INSERT INTO horbeli (no_po, tanggal, kadaluwarsa, tgl_kirim, Status) "
                                 "VALUES (?, ?, ?, ?, ?)"),
                  {no, isoDate(kToday.addDays(-10)), isoDate(kToday.addDays(expiresIn)),
                   isoDate(kToday.addDays(arrivesIn)), status});
    }
    // Each sales order names itself in kd_order, so it is the only version of its own chain.
    void addSalesOrder(const QString& no, int expiresIn, const QString& status, int deliversIn = 5) {
        db().exec(QStringLiteral("INSERT INTO horjual (no_so, tanggal, kadaluwarsa, tgl_kirim, kd_order, Status) "
                                 "VALUES (?, ?, ?, ?, ?, ?)"),
                  {no, isoDate(kToday.addDays(-10)), isoDate(kToday.addDays(expiresIn)),
                   isoDate(kToday.addDays(deliversIn)), no, status});
    }
    QString purchaseStatus(const QString& no) {
        return db().scalar(QStringLiteral("SELECT Status FROM horbeli WHERE no_po = ?"), {no}).toString();
    }
    QString salesStatus(const QString& no) {
        return db().scalar(QStringLiteral("SELECT Status FROM horjual WHERE no_so = ?"), {no}).toString();
    }
};

}  // namespace

// Status "b" is the open order that expiry turns into "k"; "s" and "p" are left alone even when
// long expired.
TEST_F(Orders, OpenOrdersExpiredTodayOrEarlierAreMarkedOthersStay) {
    struct Case { const char* no; int expiresIn; const char* status; const char* expected; };
    const Case cases[] = {
        {"0326AD0001", -30, "b", "k"},  // expired on a day the program was not started
        {"0326AD0002", -1, "b", "k"},
        {"0326AD0003", 0, "b", "k"},    // expires today
        {"0326AD0004", 1, "b", "b"},    // still valid
        {"0326AD0005", -3, "s", "s"},   // delivered or received in full stays so
        {"0326AD0006", -3, "p", "p"},   // a replaced version stays so
    };
    // Every case is written on both sides, so each side gets the same six orders.
    for (const Case& c : cases) {
        addPurchaseOrder(QStringLiteral("PO") + QLatin1String(c.no), c.expiresIn, QString::fromLatin1(c.status));
        addSalesOrder(QStringLiteral("SO") + QLatin1String(c.no), c.expiresIn, QString::fromLatin1(c.status));
    }
    // Three per side: the open orders expiring 30 days ago, yesterday and today (offset 0,
    // kadaluwarsa 2026-03-16). The one expiring tomorrow and the two not open are not counted.
    const ExpiredOrders marked = markExpiredOrders(db(), kToday);
    EXPECT_EQ(marked.purchase, 3);
    EXPECT_EQ(marked.sales, 3);
    for (const Case& c : cases) {
        EXPECT_EQ(purchaseStatus(QStringLiteral("PO") + QLatin1String(c.no)), QString::fromLatin1(c.expected)) << c.no;
        EXPECT_EQ(salesStatus(QStringLiteral("SO") + QLatin1String(c.no)), QString::fromLatin1(c.expected)) << c.no;
    }
    // A second start the same day finds nothing more to mark.
    EXPECT_EQ(markExpiredOrders(db(), kToday).purchase, 0);
}

TEST_F(Orders, OnlyOpenOrdersDueTodayCountForTheReminders) {
    // With no orders at all, nothing is due.
    EXPECT_FALSE(ordersDueToday(db(), kToday).purchase);
    // Due today but already received ("s"), so it does not count.
    addPurchaseOrder(QStringLiteral("PO0326AD0001"), 10, QStringLiteral("s"), 0);  // received already
    addSalesOrder(QStringLiteral("SO0326AD0001"), 10, QStringLiteral("b"), 1);     // tomorrow
    OrdersDueToday due = ordersDueToday(db(), kToday);
    EXPECT_FALSE(due.purchase);
    EXPECT_FALSE(due.sales);
    // The first open order due today sets only its own side; the sales order is still due
    // tomorrow.
    addPurchaseOrder(QStringLiteral("PO0326AD0002"), 10, QStringLiteral("b"), 0);
    due = ordersDueToday(db(), kToday);
    EXPECT_TRUE(due.purchase);
    EXPECT_FALSE(due.sales);
    addSalesOrder(QStringLiteral("SO0326AD0002"), 10, QStringLiteral("b"), 0);
    EXPECT_TRUE(ordersDueToday(db(), kToday).sales);
}
