// The stock card's display by date and by entry order, its totals, the
// entry-order rows kept per user, and the print in both orders.
#include "inventory/stock_card_view.h"
#include "platform/format.h"
#include "platform/report_pages.h"
#include "stock_card_fixture.h"
#include "support/golden_text.h"

#include <gtest/gtest.h>

namespace bx::test {
namespace {

using StockCardViewTest = DbTest;

QStringList refs(const CardDisplay& card) {
    QStringList out;
    for (const StockCardRow& r : card.rows) out << r.no_ref;
    return out;
}

// The cases of the card's display, each on its own item.
TEST_F(StockCardViewTest, DisplayByDateAndByEntry) {
    const QDate may1(2026, 5, 1), may2(2026, 5, 2), may3(2026, 5, 3);

    {
        SCOPED_TRACE("a first row selling 2 and leaving 8");
        addCardItem(db(), QStringLiteral("K1"), QStringLiteral("Lem"));
        addCardRow(db(), QStringLiteral("K1"), {"2026-05-02", "09:00:00", "S1", 0, 2, 8});
        addCardRow(db(), QStringLiteral("K1"), {"2026-05-02", "11:00:00", "B1", 5, 0, 13});
        const CardDisplay card = cardByDate(db(), QStringLiteral("K1"), may2, may2);
        ASSERT_TRUE(card.before);
        EXPECT_DOUBLE_EQ(*card.before, 10);  // 8 + 2 - 0
        EXPECT_DOUBLE_EQ(card.masuk, 5);
        EXPECT_DOUBLE_EQ(card.keluar, 2);
        EXPECT_DOUBLE_EQ(card.mutasi(), 3);
        EXPECT_DOUBLE_EQ(*card.after(), 13);
        // No row: "-" for both, no totals.
        const CardDisplay none = cardByDate(db(), QStringLiteral("K1"), may3, may3);
        EXPECT_TRUE(none.rows.empty());
        EXPECT_EQ(cardQuantityText(none.before), QStringLiteral("-"));
        EXPECT_EQ(cardQuantityText(none.after()), QStringLiteral("-"));
    }
    {
        SCOPED_TRACE("rows of one date by time text, then by entry");
        addCardItem(db(), QStringLiteral("K2"), QStringLiteral("Paku"));
        addCardRow(db(), QStringLiteral("K2"), {"2026-05-02", "10:00:00", "C", 1, 0, 3});
        addCardRow(db(), QStringLiteral("K2"), {"2026-05-02", "09:00:00", "A", 1, 0, 1});
        addCardRow(db(), QStringLiteral("K2"), {"2026-05-02", "09:00:00", "B", 1, 0, 2});
        addCardRow(db(), QStringLiteral("K2"), {"2026-05-01", "23:00:00", "Z", 1, 0, 0});
        EXPECT_EQ(refs(cardByDate(db(), QStringLiteral("K2"), may2, may2)), (QStringList{"A", "B", "C"}));
    }
    {
        SCOPED_TRACE("a back-dated row of 1 May entered between rows of 2 and 3 May");
        addCardItem(db(), QStringLiteral("K3"), QStringLiteral("Cat"));
        const qint64 first = addCardRow(db(), QStringLiteral("K3"), {"2026-05-02", "08:00:00", "P1", 10, 0, 10});
        const qint64 back = addCardRow(db(), QStringLiteral("K3"), {"2026-05-01", "09:00:00", "R1", 0, 3, 7});
        const qint64 last = addCardRow(db(), QStringLiteral("K3"), {"2026-05-03", "08:00:00", "P2", 4, 0, 11});
        addCardRow(db(), QStringLiteral("K3"), {"2026-05-04", "08:00:00", "P3", 1, 0, 12});
        const CardDisplay byDate = cardByDate(db(), QStringLiteral("K3"), may2, may3);
        EXPECT_EQ(refs(byDate), (QStringList{"P1", "P2"}));
        EXPECT_EQ(byDate.firstId, first);
        EXPECT_EQ(byDate.lastId, last);
        const CardDisplay byEntry = cardByEntry(db(), QStringLiteral("K3"), byDate.firstId, byDate.lastId);
        EXPECT_EQ(byEntry.order, CardOrder::ByEntry);
        EXPECT_EQ(refs(byEntry), (QStringList{"P1", "R1", "P2"}));
        EXPECT_EQ(byEntry.rows[1].id, back);
        EXPECT_EQ(byEntry.rows[1].tanggal, may1);  // outside the period: the screen paints it red
        EXPECT_DOUBLE_EQ(*byEntry.before, 0);      // 10 + 0 - 10
        EXPECT_DOUBLE_EQ(byEntry.masuk, 14);       // 10 + 4
        EXPECT_DOUBLE_EQ(byEntry.keluar, 3);
        EXPECT_DOUBLE_EQ(*byEntry.after(), 11);
    }
    {
        SCOPED_TRACE("a later period, then an earlier one: the earlier one's entry span");
        addCardItem(db(), QStringLiteral("K4"), QStringLiteral("Kuas"));
        const qint64 mayA = addCardRow(db(), QStringLiteral("K4"), {"2026-05-10", "08:00:00", "M1", 5, 0, 5});
        addCardRow(db(), QStringLiteral("K4"), {"2026-06-10", "08:00:00", "J1", 5, 0, 10});
        const qint64 mayB = addCardRow(db(), QStringLiteral("K4"), {"2026-05-20", "08:00:00", "M2", 5, 0, 15});
        addCardRow(db(), QStringLiteral("K4"), {"2026-06-20", "08:00:00", "J2", 5, 0, 20});
        const CardDisplay june = cardByDate(db(), QStringLiteral("K4"), QDate(2026, 6, 1), QDate(2026, 6, 30));
        EXPECT_EQ(refs(june), (QStringList{"J1", "J2"}));
        const CardDisplay may = cardByDate(db(), QStringLiteral("K4"), QDate(2026, 5, 1), QDate(2026, 5, 31));
        EXPECT_EQ(may.firstId, mayA);
        EXPECT_EQ(may.lastId, mayB);
        EXPECT_EQ(refs(cardByEntry(db(), QStringLiteral("K4"), may.firstId, may.lastId)),
                  (QStringList{"M1", "J1", "M2"}));
    }
    {
        SCOPED_TRACE("in and out totals of 16,777,217.25 exact");
        addCardItem(db(), QStringLiteral("K5"), QStringLiteral("Semen"));
        // in: 16,777,216 + 1.25 = 16,777,217.25; out the same. Single precision
        // would give 16,777,216 for the first sum (no 2^24 + 1 in a float).
        addCardRow(db(), QStringLiteral("K5"), {"2026-05-02", "08:00:00", "I1", 16777216, 0, 16777216});
        addCardRow(db(), QStringLiteral("K5"), {"2026-05-02", "08:01:00", "I2", 1.25, 0, 16777217.25});
        addCardRow(db(), QStringLiteral("K5"), {"2026-05-02", "08:02:00", "O1", 0, 16777216, 1.25});
        addCardRow(db(), QStringLiteral("K5"), {"2026-05-02", "08:03:00", "O2", 0, 1.25, 0});
        const CardDisplay card = cardByDate(db(), QStringLiteral("K5"), may2, may2);
        EXPECT_EQ(card.masuk, 16777217.25);
        EXPECT_EQ(card.keluar, 16777217.25);
        EXPECT_EQ(formatStandard(card.masuk), QStringLiteral("16,777,217.25"));
        EXPECT_EQ(card.mutasi(), 0);
    }
}

// Two workstations use the entry order at once: each sees its own item's
// rows, and neither empties the report scratch rows another user is printing.
TEST_F(StockCardViewTest, TwoUsersUsingEntryOrderAtOnceKeepTheirOwnRows) {
    addCardItem(db(), QStringLiteral("K1"), QStringLiteral("Lem"));
    addCardItem(db(), QStringLiteral("K2"), QStringLiteral("Paku"));
    const qint64 a1 = addCardRow(db(), QStringLiteral("K1"), {"2026-05-02", "08:00:00", "A1", 1, 0, 1});
    const qint64 b1 = addCardRow(db(), QStringLiteral("K2"), {"2026-05-02", "08:00:00", "B1", 2, 0, 2});
    const qint64 a2 = addCardRow(db(), QStringLiteral("K1"), {"2026-05-01", "08:00:00", "A2", 1, 0, 2});
    std::unique_ptr<Database> other = m_db.openSecond();
    // Another user's report rows, as a print in progress leaves them.
    other->run(QStringLiteral("INSERT INTO temp_report (user_id, sesi, t1, n1) VALUES ('U2', 'x', 'rekap', 7)"));

    const CardDisplay mine = cardByEntry(db(), QStringLiteral("K1"), a1, a2);
    const CardDisplay theirs = cardByEntry(*other, QStringLiteral("K2"), b1, b1);
    EXPECT_EQ(refs(mine), (QStringList{"A1", "A2"}));  // B1 lies between but is another item's
    EXPECT_EQ(refs(theirs), (QStringList{"B1"}));
    EXPECT_EQ(queryLines(db(), QStringLiteral("SELECT user_id, t1, n1 FROM temp_report")),
              (std::vector<QString>{"U2|rekap|7.000000"}));
}

// "Laporan Keluar Masuk Barang" in date order and in entry order.
TEST_F(StockCardViewTest, PrintsBothOrders) {
    db().run(QStringLiteral("INSERT INTO perusahaan (kode, nama) VALUES ('01', 'Toko Sinar')"));
    addCardItem(db(), QStringLiteral("K3"), QStringLiteral("Cat Tembok"));
    const qint64 first = addCardRow(db(), QStringLiteral("K3"), {"2026-05-02", "08:00:00", "PB-01", 10, 0, 10, 2000});
    addCardRow(db(), QStringLiteral("K3"), {"2026-05-01", "09:00:00", "SR-01", 0, 3, 7, 2500});
    const qint64 last = addCardRow(db(), QStringLiteral("K3"), {"2026-05-03", "08:00:00", "PB-02", 4.5, 0, 11.5, 2000});
    const CardPrintHead head{QStringLiteral("K3"), QStringLiteral("Cat Tembok"), QStringLiteral("PCS"),
                             QDate(2026, 5, 2), QDate(2026, 5, 3)};

    const report::DocumentPrint byDate = stockCardPrint(db(), head, cardByDate(db(), head.kode, head.from, head.to));
    ASSERT_EQ(byDate.rows.size(), 2);
    // Jumlah Awal 10 + 0 - 10 = 0; in 10 + 4.5 = 14.5; Jumlah Akhir 11.5
    expectGoldenText(QStringLiteral("tests/inventory/golden/kmbarang_tanggal.txt"),
                     report::dumpText(report::paginate(byDate.layout, byDate.rows.copy())));

    const report::DocumentPrint byEntry = stockCardPrint(db(), head, cardByEntry(db(), head.kode, first, last));
    ASSERT_EQ(byEntry.rows.size(), 3);
    // the back-dated SR-01 between: in 14.5, out 3
    expectGoldenText(QStringLiteral("tests/inventory/golden/kmbarang_masuk.txt"),
                     report::dumpText(report::paginate(byEntry.layout, byEntry.rows.copy())));
}

}  // namespace
}  // namespace bx::test
