#include "platform/report_pages.h"
#include "platform/ui/report_render.h"

#include <gtest/gtest.h>
#include <QFont>
#include <QFontMetricsF>
#include <QImage>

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

// A text wider than its place (a face wider than measured, say) is printed
// smaller and whole, never cut at the box's edge.
TEST(ReportRender, ATextWiderThanItsPlaceIsSetSmallerNotCut) {
    const double dotsPerMm = 10;
    PageModel model;
    model.width = 60;
    model.height = 20;
    model.pages.emplace_back();
    PageItem amount;
    amount.x = 10;
    amount.y = 5;
    amount.w = 20;  // 999,999,999,999.99 needs 32.3 mm at 9 pt
    amount.h = 5;
    amount.align = Align::Right;
    amount.text = QStringLiteral("999,999,999,999.99");
    model.pages[0].items.push_back(amount);
    const QImage image = pageImage(model, 0, dotsPerMm);
    int left = image.width(), right = -1;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 128) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
    ASSERT_GE(right, 0) << "nothing printed";
    // Cut, the first digit's strokes would touch the box's left edge (100).
    EXPECT_GT(left, 100);
    EXPECT_LT(right, 300);
}
