#include "platform/report_pages.h"
#include "platform/ui/report_render.h"

#include <gtest/gtest.h>
#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <algorithm>
#include <memory>

using namespace bx::report;

namespace {

// What the renderer's face measures for `text` at 9 pt on a 300 dpi sheet, in mm.
double printedWidth(const QString& text, bool bold) {
    const double dotsPerMm = 300 / 25.4;
    QImage sheet(8, 8, QImage::Format_RGB32);
    QFont font(QStringLiteral("Sans Serif"));
    font.setPixelSize(qRound(9 * 25.4 / 72.0 * dotsPerMm));
    font.setBold(bold);
    return QFontMetricsF(font, &sheet).horizontalAdvance(text) / dotsPerMm;
}

// A page `width` x `height` mm holding `item` alone.
PageModel pageWith(double width, double height, const PageItem& item) {
    PageModel model;
    model.width = width;
    model.height = height;
    model.pages.emplace_back();
    model.pages[0].items.push_back(item);
    return model;
}

}  // namespace

// The layouts are sized by textWidth(); the face that really prints must
// agree with it, or an amount column sized for 999,999,999,999.99 would cut it.
TEST(ReportRender, TheMeasuredWidthsAreWhatThePrintedFaceTakes) {
    const QString texts[] = {QString::fromLatin1(kWidestAmount),
                             QStringLiteral("# SEMBILAN RATUS SEMBILAN PULUH SEMBILAN MILYAR RUPIAH #"),
                             QStringLiteral("Kode Barang"), QStringLiteral("Total Seluruhnya")};
    for (const bool bold : {false, true}) {
        Font font;
        font.bold = bold;
        for (const QString& text : texts) {
            const double estimate = textWidth(text, font);
            // The pixel size is rounded (37.5 dots to 38): up to 2 % wider.
            EXPECT_NEAR(printedWidth(text, bold), estimate, estimate * 0.03) << text.toStdString() << bold;
        }
        EXPECT_LT(printedWidth(QString::fromLatin1(kWidestAmount), bold), amountWidth(font)) << bold;
    }
}

namespace {

// The left- and rightmost inked columns of a page with `item` alone, -1 when blank.
std::pair<int, int> inkedSpan(const PageItem& item, double dotsPerMm) {
    const QImage image = pageImage(pageWith(60, 20, item), 0, dotsPerMm);
    int left = image.width(), right = -1;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 128) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
    return {left, right};
}

PageItem textAt(const QString& text, double width, Align align) {
    PageItem it;
    it.x = 30 - width;  // every box ends at 30 mm (300 dots)
    it.y = 5;
    it.w = width;
    it.h = 5;
    it.align = align;
    it.text = text;
    return it;
}

}  // namespace

// A text a little wider than its place is set smaller and stays inside it; at
// 7.5 pt the shrinking stops: an amount is then drawn whole beyond its
// place's left edge, a name is cut with "…" inside it.
TEST(ReportRender, ATextWiderThanItsPlaceShrinksDownToAFloorThenAnAmountOverrunsAndANameIsCut) {
    const double dotsPerMm = 10;
    const QString amount = QStringLiteral("999,999,999,999.99");  // 32.3 mm at 9 pt
    // 30 mm: 8.4 pt, inside the box (left edge at 0 mm).
    const auto [left1, right1] = inkedSpan(textAt(amount, 30, Align::Right), dotsPerMm);
    ASSERT_GE(right1, 0) << "nothing printed";
    EXPECT_GE(left1, 0);
    EXPECT_LE(right1, 300);
    EXPECT_GT(right1 - left1, 270);  // not smaller than it needs to be
    // 20 mm: whole at 7.5 pt (about 26.9 mm), beyond the box's left edge at 100.
    const auto [left2, right2] = inkedSpan(textAt(amount, 20, Align::Right), dotsPerMm);
    EXPECT_LT(left2, 100);
    EXPECT_GT(right2 - left2, 250);
    EXPECT_LE(right2, 300);
    EXPECT_EQ(fitText(textAt(amount, 20, Align::Right), Font{}).text, amount);
    EXPECT_DOUBLE_EQ(fitText(textAt(amount, 20, Align::Right), Font{}).points, kSmallestPoints);
    // A name in 20 mm is cut inside the box.
    const QString name = QStringLiteral("Toko Sumber Rejeki Abadi Jaya Makmur");
    const auto [left3, right3] = inkedSpan(textAt(name, 20, Align::Left), dotsPerMm);
    EXPECT_GE(left3, 100);
    EXPECT_LE(right3, 300);
    EXPECT_TRUE(fitText(textAt(name, 20, Align::Left), Font{}).text.endsWith(QChar(0x2026)));
    // Measured, the amount is flagged; in 33 mm it is not.
    PageModel pages = pageWith(60, 20, textAt(amount, 20, Align::Right));
    pages.pages[0].items.push_back(textAt(name, 20, Align::Left));
    EXPECT_EQ(amountsBelowSmallest(pages), std::vector<QString>{amount});
    EXPECT_TRUE(amountsBelowSmallest(pageWith(60, 20, textAt(amount, 30, Align::Right))).empty());
}

// A bar chart draws each value's bar from the zero line up, in proportion:
// 100 fills the plot's height, 50 half of it, to the right of the first.
TEST(ReportRender, BarsStandInProportionToTheirValues) {
    ChartData data;
    data.labels = QStringList{QStringLiteral("A"), QStringLiteral("B")};
    data.series = {{QString(), {100, 50}}};
    PageModel model = pageWith(100, 60, PageItem{});
    PageItem& chart = model.pages[0].items[0];
    chart = model.chartItem(data);
    chart.w = 100;
    chart.h = 60;
    const QImage image = pageImage(model, 0, 10);

    // The longest run of dark dots down each column of the picture.
    std::vector<int> runs;
    for (int x = 0; x < image.width(); ++x) {
        int run = 0, longest = 0;
        for (int y = 0; y < image.height(); ++y) {
            run = qGray(image.pixel(x, y)) < 128 ? run + 1 : 0;
            longest = std::max(longest, run);
        }
        runs.push_back(longest);
    }
    const int top = *std::max_element(runs.begin(), runs.end());
    int tall = 0, half = 0, lastTall = -1, firstHalf = -1;
    double halfRuns = 0;
    for (int x = 0; x < static_cast<int>(runs.size()); ++x) {
        if (runs[x] >= top * 0.97) {
            ++tall;
            lastTall = x;
        } else if (runs[x] >= top * 0.45 && runs[x] <= top * 0.55) {
            ++half;
            halfRuns += runs[x];
            if (firstHalf < 0) firstHalf = x;
        }
    }
    // Each bar is 0.7 of its label's share of the plot, over 30 mm here.
    EXPECT_GT(top, 400);  // the plot is 60 mm less the labels' row: 550 dots
    EXPECT_GT(tall, 250);
    EXPECT_GT(half, 250);
    EXPECT_GT(firstHalf, lastTall);
    EXPECT_NEAR(halfRuns / half / top, 0.5, 0.02);
}
