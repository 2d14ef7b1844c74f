// The blocks document frames are built of: the totals block puts every
// caption, rate and amount where the frame's layout expects it, the amount
// boxes the user types take the Tab stops and the shown ones do not, a rate of
// "0" is hidden; the key rules of amount boxes; the head rows; the event hooks
// a screen takes down before its members.
#include "platform/ui/frame_blocks.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <memory>

using namespace bx;

namespace {

struct Place {
    const char* name;  // objectName of a caption, rate, "%" or amount
    int row;
    int column;
};

struct TotalsCase {
    const char* what;
    std::vector<std::vector<TotalsRow>> columns;
    RatePlace place;
    std::vector<Place> expected;
};

TEST(FrameBlocks, TotalsBlockPlacesEveryCaptionRateAndAmount) {
    const TotalsRow freight{
        QStringLiteral("Biaya"), "txtbiaya", nullptr, false, "Label8", nullptr, "tBiaya", "Label13"};
    const std::vector<TotalsCase> cases = {
        // A column with a rate is four grid columns wide (caption, rate, "%",
        // amount), so the next column starts at grid column 4.
        {"rates before the amount",
         {{{QStringLiteral("Sub Total"), "txttotal", nullptr, true, "LabelSub"}, freight},
          {{QStringLiteral("Sisa"), "txtsisa", nullptr, true, "LabelSisa"}}},
         RatePlace::BeforeAmount,
         {{"LabelSub", 0, 0},
          {"txttotal", 0, 3},
          {"Label8", 1, 0},
          {"tBiaya", 1, 1},
          {"Label13", 1, 2},
          {"txtbiaya", 1, 3},
          {"LabelSisa", 0, 4},
          {"txtsisa", 0, 5}}},
        // One column: caption, amount, then the rate and its "%".
        {"rates after the amount",
         {{{QStringLiteral("Total"), "txttotal", nullptr, true, "LabelSub"}, freight}},
         RatePlace::AfterAmount,
         {{"LabelSub", 0, 0},
          {"txttotal", 0, 1},
          {"Label8", 1, 0},
          {"txtbiaya", 1, 1},
          {"tBiaya", 1, 2},
          {"Label13", 1, 3}}},
        // Without rates a column is two grid columns wide.
        {"no rates",
         {{{QStringLiteral("Sub Total"), "txttotal", nullptr, true, "LabelSub"}},
          {{QStringLiteral("Total Seluruhnya"), "totals"},
           {QStringLiteral("Sisa"), "txtsisa", nullptr, true, "LabelSisa"}}},
         RatePlace::BeforeAmount,
         {{"LabelSub", 0, 0}, {"txttotal", 0, 1}, {"totals", 0, 3}, {"LabelSisa", 1, 2}, {"txtsisa", 1, 3}}},
    };
    for (const TotalsCase& c : cases) {
        SCOPED_TRACE(c.what);
        QWidget frame;
        const TotalsBlock block = totalsGroup(&frame, "Frame3", QStringLiteral("Pembayaran"), c.columns, c.place);
        ASSERT_NE(block.group, nullptr);
        EXPECT_EQ(block.group->objectName(), QStringLiteral("Frame3"));
        for (const Place& p : c.expected) {
            SCOPED_TRACE(p.name);
            auto* w = block.group->findChild<QWidget*>(QLatin1String(p.name));
            ASSERT_NE(w, nullptr);
            int row = -1, column = -1, rows = 0, columns = 0;
            block.grid->getItemPosition(block.grid->indexOf(w), &row, &column, &rows, &columns);
            EXPECT_EQ(row, p.row);
            EXPECT_EQ(column, p.column);
        }
    }
}

TEST(FrameBlocks, TypedAmountsAreTabStopsAndShownOnesAreNot) {
    QWidget frame;
    QLineEdit* subtotal = nullptr;
    QLineEdit* paid = nullptr;
    QLineEdit* rate = nullptr;
    QLabel* percent = nullptr;
    QLabel* caption = nullptr;
    const TotalsBlock block = addTotalsBlock(
        &frame, nullptr,
        {{{QStringLiteral("Sub Total"), "txttotal", &subtotal},
          {QStringLiteral("PPN"), "txtppn", &paid, false, "Label9", &caption, "tPPn", "Label14", &rate, &percent}}});
    ASSERT_EQ(block.amounts.size(), 2u);
    EXPECT_EQ(block.amounts[0], subtotal);
    EXPECT_EQ(block.amounts[1], paid);
    EXPECT_EQ(block.group, nullptr);
    EXPECT_EQ(caption->text(), QStringLiteral("PPN"));
    EXPECT_EQ(subtotal->text(), QStringLiteral("0"));
    EXPECT_TRUE(subtotal->isReadOnly());
    EXPECT_EQ(subtotal->focusPolicy(), Qt::ClickFocus);
    EXPECT_FALSE(paid->isReadOnly());
    EXPECT_EQ(paid->focusPolicy(), Qt::StrongFocus);
    EXPECT_TRUE(rate->isReadOnly());
    EXPECT_EQ(rate->focusPolicy(), Qt::ClickFocus);

    // A rate of "0" is no rate: its box and "%" are hidden; another shows.
    showRate(rate, percent, QStringLiteral("0"));
    EXPECT_TRUE(rate->isHidden());
    EXPECT_TRUE(percent->isHidden());
    showRate(rate, percent, QStringLiteral("11"));
    EXPECT_EQ(rate->text(), QStringLiteral("11"));
    EXPECT_FALSE(rate->isHidden());
    EXPECT_FALSE(percent->isHidden());
}

TEST(FrameBlocks, EnterKeys) {
    const QKeyEvent enter(QEvent::KeyPress, Qt::Key_Enter, Qt::KeypadModifier);
    const QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
    EXPECT_TRUE(isEnterKey(&enter));
    EXPECT_FALSE(isEnterKey(&tab));
}

TEST(FrameBlocks, HeadRowsAndCover) {
    QWidget frame;
    const CoveredBody covered = coverFrame(&frame, "Frame16");
    EXPECT_EQ(covered.cover->objectName(), QStringLiteral("Frame16"));
    EXPECT_EQ(covered.body->parentWidget(), &frame);
    const HeadRows head = addHeadRows(covered.body, {"txtnomor", "DTPicker1", "Text2", "txtkode", "Command4", "txtnama",
                                                     "txtket", QStringLiteral("Pemasok"), QStringLiteral("-")});
    EXPECT_EQ(covered.body->findChild<QDateEdit*>(QStringLiteral("DTPicker1")), head.date);
    EXPECT_EQ(head.pick->text(), QStringLiteral("..."));
    EXPECT_EQ(head.ket->text(), QStringLiteral("-"));
    // The name follows the code; it is shown, never typed.
    EXPECT_TRUE(head.nama->isReadOnly());
    EXPECT_EQ(head.nama->focusPolicy(), Qt::ClickFocus);
    EXPECT_FALSE(head.kode->isReadOnly());
    // The remark takes the whole third row by default.
    int row = -1, column = -1, rows = 0, columns = 0;
    head.grid->getItemPosition(head.grid->indexOf(head.ket), &row, &column, &rows, &columns);
    EXPECT_EQ(row, 2);
    EXPECT_EQ(column, 1);
    EXPECT_EQ(columns, 3);
}

TEST(FrameBlocks, DroppedHooksNoLongerRun) {
    auto window = std::make_unique<QWidget>();
    auto* edit = new QLineEdit(window.get());
    int seen = 0;
    new EventHook(edit, [&seen](QEvent* e) {
        if (e->type() == QEvent::KeyPress) ++seen;
        return true;  // swallowed
    });
    QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    QCoreApplication::sendEvent(edit, &press);
    EXPECT_EQ(seen, 1);
    EXPECT_TRUE(edit->text().isEmpty());
    dropEventHooks(window.get());
    QCoreApplication::sendEvent(edit, &press);
    EXPECT_EQ(seen, 1);
    EXPECT_EQ(edit->text(), QStringLiteral("a"));
}

}  // namespace
