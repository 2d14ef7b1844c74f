// The open-item lists by date and the due-date reminders of both sides: which
// items each lists, their totals, the lines of an item, the deletion of a
// settled item, the move of a due date and the reminder's print.
#include "open_item_lists_fixture.h"
#include "platform/errors.h"
#include "platform/format.h"
#include "platform/report_pages.h"
#include "receivables/reminder_print.h"
#include "support/golden_text.h"

namespace bx::test {
namespace {

const OpenItemSide kSides[] = {OpenItemSide::Receivable, OpenItemSide::Payable};

QStringList numbers(const std::vector<ListedItem>& items) {
    QStringList out;
    for (const ListedItem& i : items) out << i.nomor;
    return out;
}

QStringList numbers(const std::vector<DueItem>& items) {
    QStringList out;
    for (const DueItem& i : items) out << i.nomor;
    return out;
}

// --- The lists by date -------------------------------------------------------------------------

TEST_F(OpenItemListTest, OpenListEdgeCasesOnBothSides) {
    for (OpenItemSide side : kSides) {
        SCOPED_TRACE(openItemTables(side).items);
        const std::vector<ListedItem> open =
            listItemsByDate(db(), side, false, QDate(2026, 12, 1), QDate(2026, 12, 14));
        ASSERT_GE(open.size(), 4u);
        // x01 on the first day and x02 on the last day of the range are listed;
        // x04 (30/11) and x05 (15/12) are not, nor the settled x06 and x08.
        ASSERT_EQ(numbers(open), QStringList({number(side, 1), number(side, 2), number(side, 3), number(side, 7)}));
        const struct {
            int row;
            bool due;
            const char* why;
        } cases[] = {
            {0, true, "due today"}, {1, true, "due yesterday"}, {2, false, "due tomorrow"}, {3, false, "no due date"}};
        for (const auto& c : cases) EXPECT_EQ(isDue(open[size_t(c.row)], kListToday), c.due) << c.why;
        EXPECT_DOUBLE_EQ(open[0].owed, 100000.0);
        EXPECT_DOUBLE_EQ(open[0].paid, 40000.0);
        EXPECT_EQ(open[3].jatuhTempo, QString());
        // 60,000.00 + 250,000.50 + 21.00 - 50,000.00 = 260,021.50
        EXPECT_EQ(formatStandard(listTotal(open, false)), QStringLiteral("260,021.50"));
        // After a new first date only x02, x03 and x07 stay:
        // 250,000.50 + 21.00 - 50,000.00 = 200,021.50
        const std::vector<ListedItem> later =
            listItemsByDate(db(), side, false, QDate(2026, 12, 5), QDate(2026, 12, 14));
        EXPECT_EQ(formatStandard(listTotal(later, false)), QStringLiteral("200,021.50"));
        // The settled list sums what was owed: 75,000.00 + 12,500.00 = 87,500.00
        const std::vector<ListedItem> settled =
            listItemsByDate(db(), side, true, QDate(2026, 12, 1), QDate(2026, 12, 14));
        EXPECT_EQ(numbers(settled), QStringList({number(side, 6), number(side, 8)}));
        EXPECT_EQ(formatStandard(listTotal(settled, true)), QStringLiteral("87,500.00"));
    }
}

TEST_F(OpenItemListTest, LinesOfAnItemAndTheirTotal) {
    for (OpenItemSide side : kSides) {
        SCOPED_TRACE(openItemTables(side).items);
        // 10.50 + 10.50 = 21.00
        const std::vector<ItemLine> materai = itemLines(db(), side, number(side, 3));
        ASSERT_EQ(materai.size(), 2U);
        EXPECT_EQ(formatStandard(linesTotal(materai)), QStringLiteral("21.00"));
        // A return's negative item has no lines: an empty grid and 0.00.
        const std::vector<ItemLine> credit = itemLines(db(), side, number(side, 7));
        EXPECT_TRUE(credit.empty());
        EXPECT_EQ(formatStandard(linesTotal(credit)), QStringLiteral("0.00"));
        const std::vector<ItemLine> first = itemLines(db(), side, number(side, 1));
        ASSERT_EQ(first.size(), 2U);
        EXPECT_EQ(first[0].noRef, QStringLiteral("SO-01"));
        EXPECT_EQ(first[1].keterangan, QStringLiteral("Ongkos kirim"));
    }
}

// --- Deleting a settled item -------------------------------------------------------------------

TEST_F(OpenItemListTest, DeleteRemovesExactlyTheItemAndItsLines) {
    for (OpenItemSide side : kSides) {
        SCOPED_TRACE(openItemTables(side).items);
        const OpenItemTables& t = openItemTables(side);
        // 7 lines of the side before: 2 + 2 + 1 + 2.
        ASSERT_EQ(rowCount(db(), QString::fromLatin1(t.lines)), 7);
        EXPECT_EQ(deleteSettledItem(db(), side, number(side, 8)), 2);
        EXPECT_EQ(count(t.items, number(side, 8)), 0);
        EXPECT_EQ(count(t.lines, number(side, 8)), 0);
        EXPECT_EQ(rowCount(db(), QString::fromLatin1(t.items)), 7);
        // One of several deleted: the list of all lines shows the 5 left, in writing order.
        const std::vector<ItemLine> all = allItemLinesPage(db(), side, 0, 200);
        ASSERT_EQ(all.size(), 5U);
        EXPECT_EQ(all.back().keterangan, QStringLiteral("Penjualan benang"));
        // Read page by page: 2 lines, then the 3 after the second.
        const std::vector<ItemLine> page1 = allItemLinesPage(db(), side, 0, 2);
        ASSERT_FALSE(page1.empty());
        const std::vector<ItemLine> page2 = allItemLinesPage(db(), side, page1.back().id, 200);
        EXPECT_EQ(page1.size() + page2.size(), 5U);
        EXPECT_EQ(page2.front().noRef, QStringLiteral("-"));
        EXPECT_TRUE(anyItemLeft(db(), side));
    }
}

TEST_F(OpenItemListTest, DeleteIsRefusedForAnOpenItemOrOneAnotherWorkstationDeleted) {
    std::unique_ptr<Database> other = m_db.openSecond();
    for (OpenItemSide side : kSides) {
        SCOPED_TRACE(openItemTables(side).items);
        const OpenItemTables& t = openItemTables(side);
        const int items = rowCount(db(), QString::fromLatin1(t.items));
        const int lines = rowCount(db(), QString::fromLatin1(t.lines));
        // Open: nothing deleted.
        EXPECT_THROW(deleteSettledItem(db(), side, number(side, 1)), RuleError);
        // Another workstation deleted x06 after the list was filled (its line stays in this test
        // to show that nothing at all is written when the item is gone).
        other->run(QStringLiteral("DELETE FROM %1 WHERE nomor = ?").arg(QString::fromLatin1(t.items)),
                   {number(side, 6)});
        try {
            deleteSettledItem(db(), side, number(side, 6));
            ADD_FAILURE() << "a gone item was deleted";
        } catch (const RuleError& e) {
            EXPECT_EQ(e.text(),
                      QStringLiteral("Transaksi %1 sudah tidak ada atau belum lunas, tidak ada yang dihapus !")
                          .arg(number(side, 6)));
        }
        EXPECT_EQ(rowCount(db(), QString::fromLatin1(t.items)), items - 1);
        EXPECT_EQ(rowCount(db(), QString::fromLatin1(t.lines)), lines);
        EXPECT_EQ(count(t.items, number(side, 1)), 1);
    }
}

TEST_F(OpenItemListTest, DeletingTheLastItemLeavesNoneAndNoLines) {
    for (OpenItemSide side : kSides) {
        SCOPED_TRACE(openItemTables(side).items);
        const OpenItemTables& t = openItemTables(side);
        db().run(QStringLiteral("DELETE FROM %1 WHERE nomor <> ?").arg(QString::fromLatin1(t.items)),
                 {number(side, 6)});
        db().run(QStringLiteral("DELETE FROM %1 WHERE nomor <> ?").arg(QString::fromLatin1(t.lines)),
                 {number(side, 6)});
        EXPECT_EQ(deleteSettledItem(db(), side, number(side, 6)), 1);
        EXPECT_FALSE(anyItemLeft(db(), side));
        EXPECT_TRUE(allItemLinesPage(db(), side, 0, 200).empty());
    }
    // Receipts, journals and vouchers are not this delete's business: nothing else is touched.
    EXPECT_EQ(rowCount(db(), QStringLiteral("hjurnal")), 0);
}

// --- The reminder -------------------------------------------------------------------------------

TEST_F(OpenItemListTest, ReminderListsTheOpenItemsDueOnTheDayOnly) {
    for (OpenItemSide side : kSides) {
        SCOPED_TRACE(openItemTables(side).items);
        // 14/12: x01 and x04 open and due; x06 is due that day too but settled,
        // x02 was due yesterday.
        const std::vector<DueItem> today = dueItemsOn(db(), side, kListToday);
        ASSERT_GE(today.size(), 1u);
        EXPECT_EQ(numbers(today), QStringList({number(side, 1), number(side, 4)}));
        // 60,000.00 + 5,000.00 = 65,000.00
        EXPECT_EQ(formatStandard(dueTotal(today)), QStringLiteral("65,000.00"));
        EXPECT_EQ(today[0].nama, QStringLiteral("Toko 1"));
        EXPECT_DOUBLE_EQ(today[0].paid, 40000.0);
        // A day with nothing due.
        const std::vector<DueItem> none = dueItemsOn(db(), side, QDate(2026, 12, 16));
        EXPECT_TRUE(none.empty());
        EXPECT_EQ(dueTotal(none), 0.0);
    }
}

TEST_F(OpenItemListTest, ReschedulingTheOnlyItemEmptiesTheDay) {
    for (OpenItemSide side : kSides) {
        SCOPED_TRACE(openItemTables(side).items);
        const QDate tomorrow(2026, 12, 15);
        ASSERT_EQ(numbers(dueItemsOn(db(), side, tomorrow)), QStringList({number(side, 3)}));
        rescheduleItem(db(), side, number(side, 3), QDate(2026, 12, 22));
        EXPECT_TRUE(dueItemsOn(db(), side, tomorrow).empty());
        EXPECT_EQ(numbers(dueItemsOn(db(), side, QDate(2026, 12, 22))), QStringList({number(side, 3)}));
        EXPECT_EQ(db().scalar(QStringLiteral("SELECT jatuh_tempo FROM %1 WHERE nomor = ?")
                                  .arg(QString::fromLatin1(openItemTables(side).items)),
                              {number(side, 3)})
                      .toString(),
                  QStringLiteral("2026-12-22"));
        // Only that item moved: x05 keeps its due date.
        EXPECT_EQ(numbers(dueItemsOn(db(), side, QDate(2026, 12, 21))), QStringList({number(side, 5)}));
        // A due date before the item's own date (5 December) is refused and
        // the item keeps 22 December.
        try {
            rescheduleItem(db(), side, number(side, 3), QDate(2026, 12, 4));
            ADD_FAILURE() << "a due date before the item's date was taken";
        } catch (const AppError& e) {
            EXPECT_EQ(e.text(), QStringLiteral("Tanggal jatuh tempo tidak boleh sebelum tanggal transaksi !"));
        }
        EXPECT_EQ(numbers(dueItemsOn(db(), side, QDate(2026, 12, 22))), QStringList({number(side, 3)}));
        // An item gone meanwhile: "Data Salah", nothing written.
        try {
            rescheduleItem(db(), side, QStringLiteral("XX9999"), tomorrow);
            ADD_FAILURE() << "a missing item was rescheduled";
        } catch (const AppError& e) {
            EXPECT_EQ(e.text(), QStringLiteral("Data Salah"));
            EXPECT_EQ(e.title(), QString());
        }
    }
    EXPECT_EQ(rowCount(db(), QStringLiteral("hjurnal")), 0);
}

TEST_F(OpenItemListTest, ReminderSumsARestBeyondSinglePrecisionExactly) {
    // 16,777,217.25 is not a single-precision number; with 0.50 more
    // the day's total is 16,777,217.75.
    addItem(OpenItemSide::Receivable, 20, "2026-12-12", "2026-12-18", 16777217.25, 0, "b");
    addItem(OpenItemSide::Receivable, 21, "2026-12-12", "2026-12-18", 0.50, 0, "b");
    const std::vector<DueItem> due = dueItemsOn(db(), OpenItemSide::Receivable, QDate(2026, 12, 18));
    ASSERT_GE(due.size(), 1u);
    EXPECT_EQ(formatStandard(due[0].sisa), QStringLiteral("16,777,217.25"));
    EXPECT_EQ(formatStandard(dueTotal(due)), QStringLiteral("16,777,217.75"));
}

TEST_F(OpenItemListTest, ReminderPrintsShowThePaidAmountsAsTheirGoldens) {
    // Today's print: x01 paid 40,000.00 of 100,000.00, x04 nothing; rests 60,000.00 + 5,000.00.
    for (OpenItemSide side : kSides) {
        const report::DocumentPrint p = reminderPrint(db(), side, kListToday);
        EXPECT_EQ(p.caption, QStringLiteral("Reminder Tagihan"));
        expectGoldenText(side == OpenItemSide::Receivable
                             ? QStringLiteral("tests/receivables/golden/ctkreminder.txt")
                             : QStringLiteral("tests/receivables/golden/ctkreminder_hutang.txt"),
                         report::dumpText(report::paginate(p.layout, p.rows.copy())));
    }
    // The widest amounts print whole: 999,999,999,999.99 owed, 123,456,789,012.34 paid,
    // 876,543,210,987.65 left.
    addItem(OpenItemSide::Payable, 30, "2026-12-20", "2026-12-28", 999999999999.99, 123456789012.34, "b");
    const report::DocumentPrint big = reminderPrint(db(), OpenItemSide::Payable, QDate(2026, 12, 28));
    expectGoldenText(QStringLiteral("tests/receivables/golden/ctkreminder_besar.txt"),
                     report::dumpText(report::paginate(big.layout, big.rows.copy())));
}

}  // namespace
}  // namespace bx::test
