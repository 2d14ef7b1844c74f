#include "report_fixture.h"
#include "support/test_db.h"

using namespace bx;
using namespace bx::reports;

using Scratch = test::DbTest;

TEST_F(Scratch, TwoUsersRowsNeverMix) {
    auto second = m_db.openSecond();
    ScratchTable mine = ScratchTable::tempReport(db(), QStringLiteral("AD"));
    ScratchTable theirs = ScratchTable::tempReport(*second, QStringLiteral("B1"));
    mine.replace({{{QStringLiteral("t1"), QStringLiteral("punya AD")}, {QStringLiteral("n1"), 1.5}}});
    theirs.replace({{{QStringLiteral("t1"), QStringLiteral("punya B1 (1)")}},
                    {{QStringLiteral("T7"), QStringLiteral("punya B1 (2)")}}});
    // AD prints again: only AD's rows are replaced.
    mine.replace({{{QStringLiteral("t1"), QStringLiteral("punya AD lagi")}, {QStringLiteral("c5"), 0.25}}});

    report::RowSet a = mine.select();
    ASSERT_EQ(a.size(), 1);
    EXPECT_EQ(a.value(0, QStringLiteral("t1")).toString(), QStringLiteral("punya AD lagi"));
    EXPECT_DOUBLE_EQ(a.value(0, QStringLiteral("c5")).toDouble(), 0.25);
    report::RowSet b = theirs.select();
    ASSERT_EQ(b.size(), 2);
    EXPECT_EQ(b.value(0, QStringLiteral("t1")).toString(), QStringLiteral("punya B1 (1)"));
    EXPECT_EQ(b.value(1, QStringLiteral("t7")).toString(), QStringLiteral("punya B1 (2)"));
    EXPECT_EQ(test::rowCount(db(), QStringLiteral("temp_report")), 3);

    theirs.clear();
    EXPECT_EQ(theirs.count(), 0);
    EXPECT_EQ(mine.count(), 1);
}

TEST_F(Scratch, TwoReportsOneAfterTheOtherEachShowOnlyTheirOwnRows) {
    ScratchTable table = ScratchTable::penjualan(db(), QStringLiteral("AD"));
    table.replace({{{QStringLiteral("kode"), QStringLiteral("BRG-1")}, {QStringLiteral("jual"), 5}},
                   {{QStringLiteral("kode"), QStringLiteral("BRG-2")}, {QStringLiteral("jual"), 7}}});
    table.replace({{{QStringLiteral("kode"), QStringLiteral("BRG-9")}, {QStringLiteral("Nilai"), 1250000.75},
                    {QStringLiteral("barcode"), 3}}});
    report::RowSet rows = table.select({QStringLiteral("kode")});
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows.value(0, QStringLiteral("kode")).toString(), QStringLiteral("BRG-9"));
    EXPECT_DOUBLE_EQ(rows.value(0, QStringLiteral("nilai")).toDouble(), 1250000.75);
    EXPECT_DOUBLE_EQ(rows.value(0, QStringLiteral("BARCODE")).toDouble(), 3);
}

TEST_F(Scratch, UnknownColumnIsRefusedAndTheEarlierRowsStay) {
    ScratchTable table = ScratchTable::tempReport(db(), QStringLiteral("AD"));
    table.replace({{{QStringLiteral("t1"), QStringLiteral("tetap")}}});
    // A failing refill leaves the rows of the last good run, not half a run.
    EXPECT_THROW(table.replace({{{QStringLiteral("t1"), QStringLiteral("baru")}},
                                {{QStringLiteral("user_id; DROP TABLE coa"), 1}}}),
                 report::ReportError);
    report::RowSet rows = table.select();
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows.value(0, QStringLiteral("t1")).toString(), QStringLiteral("tetap"));
    EXPECT_THROW(table.select({QStringLiteral("t1 DESC; --")}), report::ReportError);
}

TEST_F(Scratch, TextWithApostropheIsDataNotSql) {
    ScratchTable table = ScratchTable::tempReport(db(), QStringLiteral("AD"));
    table.add({{QStringLiteral("t2"), QStringLiteral("Toko Pak Ma'ruf")}});
    EXPECT_EQ(table.select().value(0, QStringLiteral("t2")).toString(), QStringLiteral("Toko Pak Ma'ruf"));
}

TEST_F(Scratch, OneLoginOnTwoWorkstationsKeepsTwoSetsOfRows) {
    auto second = m_db.openSecond();
    ScratchTable here = ScratchTable::tempReport(db(), QStringLiteral("AD"), QStringLiteral("run-1"));
    ScratchTable there = ScratchTable::tempReport(*second, QStringLiteral("AD"), QStringLiteral("run-2"));
    here.replace({{{QStringLiteral("t1"), QStringLiteral("kasir depan")}}});
    there.replace({{{QStringLiteral("t1"), QStringLiteral("gudang")}}, {{QStringLiteral("t1"), QStringLiteral("gudang 2")}}});
    here.replace({{{QStringLiteral("t1"), QStringLiteral("kasir depan lagi")}}});
    EXPECT_EQ(here.count(), 1);
    EXPECT_EQ(there.count(), 2);
    EXPECT_EQ(there.select().value(0, QStringLiteral("t1")).toString(), QStringLiteral("gudang"));
}

TEST_F(Scratch, TheEndOfARunRemovesOnlyItsOwnRows) {
    ScratchTable::tempReport(db(), QStringLiteral("AD")).add({{QStringLiteral("t1"), QStringLiteral("run ini")}});
    ScratchTable::penjualan(db(), QStringLiteral("AD")).add({{QStringLiteral("kode"), QStringLiteral("B-01")}});
    ScratchTable other = ScratchTable::tempReport(db(), QStringLiteral("AD"), QStringLiteral("run lain"));
    other.add({{QStringLiteral("t1"), QStringLiteral("run lain")}});
    clearRunScratch(db());
    EXPECT_EQ(test::rowCount(db(), QStringLiteral("penjualan")), 0);
    EXPECT_EQ(test::rowCount(db(), QStringLiteral("temp_report")), 1);
    EXPECT_EQ(other.count(), 1);
}
