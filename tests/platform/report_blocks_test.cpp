#include "platform/report_blocks.h"

#include <gtest/gtest.h>

using namespace bx;
using namespace bx::report;

namespace {

// Stored values as a print shows them; NULL comes from a column an older file
// never wrote.
TEST(ReportBlocks, CaptionsOfStoredValues) {
    const QVariant nullText{QMetaType(QMetaType::QString)};
    const QVariant nullAmount{QMetaType(QMetaType::Double)};
    EXPECT_EQ(captionOf(nullText), QString());
    EXPECT_EQ(captionOf(QVariant(QStringLiteral("Toko Makmur"))), QStringLiteral("Toko Makmur"));
    EXPECT_EQ(amountCaption(nullAmount), QStringLiteral("0.00"));
    EXPECT_EQ(amountCaption(QVariant(-1234567.891)), QStringLiteral("-1,234,567.89"));
    EXPECT_EQ(dateCaption(QVariant(QStringLiteral("2024-03-14"))), QStringLiteral("14/03/2024"));
    EXPECT_EQ(dateCaption(QVariant(QStringLiteral("14-03-24"))), QStringLiteral("14-03-24"));  // not ISO: as stored
    EXPECT_EQ(dateCaption(nullText), QString());
}

// The goods table on both paper widths in use: no column starts before the
// one at its left ends, the last ends at the width, and the amount columns
// hold the widest amount a document can carry.
TEST(ReportBlocks, GoodsColumnsFitTheirWidth) {
    const GoodsTable tables[] = {{.width = 190, .kodeWidth = 22, .satuanWidth = 15, .discountWidth = 13},
                                 {.width = 190, .kodeWidth = 22, .satuanWidth = 18},
                                 {.width = 185, .kodeWidth = 28, .satuanWidth = 18}};
    for (const GoodsTable& t : tables) {
        const std::vector<LineColumn> cols = goodsColumns(t);
        ASSERT_EQ(cols.size(), t.discountWidth > 0 ? 7u : 6u);
        for (size_t i = 1; i < cols.size(); ++i)
            EXPECT_LE(cols[i - 1].col.x + cols[i - 1].col.w, cols[i].col.x) << t.width << " column " << i;
        EXPECT_DOUBLE_EQ(cols.back().col.x + cols.back().col.w, t.width);
        EXPECT_GE(cols[4].col.w, textWidth(QString::fromLatin1(kWidestAmount)));
        EXPECT_GE(cols.back().col.w, textWidth(QString::fromLatin1(kWidestAmount)));
        EXPECT_EQ(cols.back().name, QStringLiteral("Text6"));
    }
}

}  // namespace
