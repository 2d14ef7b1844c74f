// The stock card's display by date and by entry order, its totals, the
// entry-order rows kept per user, and the print in both orders.
#include "inventory/stock_card_view.h"
#include "platform/clock.h"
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

// MYK-001 opens with 250 in the warehouse and moves 30 to the shop window (a
// transfer: no card row). Entered one after the other: a sale of 20 from the
// shop window dated 10 December (leaving 230), the purchase return
// PR1226SR0002 of 10 dated 15 December (220), then the purchase PT1226PB0001
// of 60 dated 14 December (280, the stock). Each row stores the stock as it
// was entered; by date the card runs 250 -> 230 (10 Dec) -> 290 (14 Dec) ->
// 280 (15 Dec), and "Jml akhir" is the stock at the end of the period: 290 at
// the end of 14 December (280 less the return's 10 still to come), 280 = the
// item's stock at the end of December.
TEST_F(StockCardViewTest, ByDateTheQuantityRunsInDateOrderWhateverTheOrderOfEntry) {
    addCardItem(db(), QStringLiteral("MYK-001"), QStringLiteral("Minyak Goreng 1 L"), 250);
    db().run(
        QStringLiteral("UPDATE barang SET jumlah_akhir = jumlah_akhir - 30, jumlah_etalase = jumlah_etalase + 30 "
                       "WHERE kode = 'MYK-001'"));
    const auto enter = [this](const QDateTime& enteredAt, const QDate& dated, const char* noRef, double qty,
                              StockDirection direction, StockPlace place) {
        clock::FixedClock at(enteredAt);
        StockMovement m;
        m.kode = QStringLiteral("MYK-001");
        m.tanggal = dated;
        m.noRef = QLatin1String(noRef);
        m.party = QStringLiteral("Toko Makmur");
        m.quantity = qty;
        m.price = 15000;
        m.direction = direction;
        return moveStock(db(), m, place).id;
    };
    const QDate dec10(2026, 12, 10), dec14(2026, 12, 14), dec15(2026, 12, 15);
    const qint64 sale =
        enter(QDateTime(dec10, QTime(9, 0)), dec10, "ST1226AD0001", 20, StockDirection::Out, StockPlace::ShopWindow);
    enter(QDateTime(dec15, QTime(10, 0)), dec15, "PR1226SR0002", 10, StockDirection::Out, StockPlace::Warehouse);
    const qint64 purchase = enter(QDateTime(QDate(2026, 12, 16), QTime(11, 0)), dec14, "PT1226PB0001", 60,
                                  StockDirection::In, StockPlace::Warehouse);
    const double stock = db().scalar(QStringLiteral("SELECT jumlah_akhir + jumlah_etalase FROM barang WHERE kode = "
                                                    "'MYK-001'"))
                             .toDouble();
    ASSERT_DOUBLE_EQ(stock, 280);
    const auto sisa = [](const CardDisplay& card) {
        std::vector<double> out;
        for (const StockCardRow& r : card.rows) out.push_back(r.sisa);
        return out;
    };

    const CardDisplay december = cardByDate(db(), QStringLiteral("MYK-001"), QDate(2026, 12, 1), QDate(2026, 12, 31));
    EXPECT_EQ(refs(december), (QStringList{"ST1226AD0001", "PT1226PB0001", "PR1226SR0002"}));
    EXPECT_EQ(sisa(december), (std::vector<double>{230, 290, 280}));
    EXPECT_DOUBLE_EQ(*december.before, 250);
    EXPECT_DOUBLE_EQ(*december.after(), stock);  // the stock equals the stock card
    EXPECT_DOUBLE_EQ(*december.before + december.mutasi(), *december.after());

    const CardDisplay to14 = cardByDate(db(), QStringLiteral("MYK-001"), QDate(2026, 12, 1), dec14);
    EXPECT_EQ(sisa(to14), (std::vector<double>{230, 290}));
    EXPECT_DOUBLE_EQ(*to14.after(), 290);
    const CardDisplay from11 = cardByDate(db(), QStringLiteral("MYK-001"), QDate(2026, 12, 11), dec15);
    EXPECT_DOUBLE_EQ(*from11.before, 230);
    EXPECT_EQ(sisa(from11), (std::vector<double>{290, 280}));

    // The print of the card by date shows the same figures.
    const CardPrintHead head{QStringLiteral("MYK-001"), QStringLiteral("Minyak Goreng 1 L"), QStringLiteral("PCS"),
                             QDate(2026, 12, 1), QDate(2026, 12, 31)};
    const report::DocumentPrint print = stockCardPrint(db(), head, december);
    ASSERT_EQ(print.rows.size(), 3);
    EXPECT_DOUBLE_EQ(print.rows.value(2, QStringLiteral("sisa")).toDouble(), 280);
    EXPECT_DOUBLE_EQ(print.rows.value(1, QStringLiteral("sisa")).toDouble(), 290);

    // In entry order each row keeps the stock as it was entered.
    const CardDisplay byEntry = cardByEntry(db(), QStringLiteral("MYK-001"), sale, purchase);
    EXPECT_EQ(sisa(byEntry), (std::vector<double>{230, 220, 280}));
    EXPECT_EQ(sisa(cardByEntryInRange(db(), QStringLiteral("MYK-001"), QDate(2026, 12, 1), QDate(2026, 12, 31))),
              (std::vector<double>{230, 220, 280}));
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
    // By date the sale SR-01 of 1 May (entered after PB-01) comes first: the
    // card opens at 10 + 0 - 10 = 0 before PB-01, so Jumlah Awal 0 - 3 = -3,
    // PB-01 leaves 7, PB-02 11.5 (= Jumlah Akhir); in 10 + 4.5 = 14.5.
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
