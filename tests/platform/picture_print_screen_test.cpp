/*
 * Tests the picture printing helpers. fittedRect scales a picture to fill the page along its
 * limiting side and centres it along the other. orientationFor turns the page landscape only for
 * pictures wider than tall, and printImageFitted applies it when writing a PDF. grabFormImage
 * captures a screen, or only the sub-window frame of a screen inside an MDI area.
 */
#include "platform/ui/picture_print.h"

#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPrinter>
#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>

using namespace bx;

TEST(PicturePrint, PictureFillsTheLimitingSideAndIsCentredInTheOther) {
    struct Case {
        const char* what;
        QSizeF picture, page;
        QRectF expected;
    };
    // Wide: the scale is 2970/3000 = 0.99, so the height is 1980 and y = (2100 - 1980)/2 = 60.
    // Square: the width limits at scale 4, giving 2000 x 2000 with y = 400. Tall: the height
    // limits at 2800/3000, so the width is 2800/3 and it is centred in x.
    const Case cases[] = {
        // 3000 x 2000 on a page turned landscape: the width limits.
        {"wide", {3000, 2000}, {2970, 2100}, {0, 60, 2970, 1980}},
        {"square", {500, 500}, {2000, 2800}, {0, 400, 2000, 2000}},
        {"tall", {1000, 3000}, {2000, 2800}, {(2000 - 2800.0 / 3) / 2, 0, 2800.0 / 3, 2800}},
        {"same shape", {1000, 1400}, {2000, 2800}, {0, 0, 2000, 2800}},
    };
    for (const Case& c : cases) {
        const QRectF r = fittedRect(c.picture, c.page);
        EXPECT_NEAR(r.x(), c.expected.x(), 1e-6) << c.what;
        EXPECT_NEAR(r.y(), c.expected.y(), 1e-6) << c.what;
        EXPECT_NEAR(r.width(), c.expected.width(), 1e-6) << c.what;
        EXPECT_NEAR(r.height(), c.expected.height(), 1e-6) << c.what;
        // Whatever side limits, the fitted rectangle keeps the picture's aspect ratio.
        EXPECT_NEAR(r.width() / r.height(), c.picture.width() / c.picture.height(), 1e-9) << c.what;
    }
    // A picture with zero width gives a null rectangle instead of a division by zero.
    EXPECT_TRUE(fittedRect({0, 10}, {100, 100}).isNull());
}

TEST(PicturePrint, WidePicturesPrintLandscapeOthersPortrait) {
    EXPECT_EQ(orientationFor({3000, 2000}), QPageLayout::Landscape);
    EXPECT_EQ(orientationFor({2000, 2000}), QPageLayout::Portrait);
    EXPECT_EQ(orientationFor({2000, 3000}), QPageLayout::Portrait);

    QTemporaryDir dir;
    for (const auto& [size, orientation] : {std::pair{QSize(300, 200), QPageLayout::Landscape},
                                            std::pair{QSize(200, 200), QPageLayout::Portrait}}) {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        const QString file = dir.filePath(QStringLiteral("gambar%1.pdf").arg(size.width()));
        printer.setOutputFileName(file);
        QImage picture(size, QImage::Format_RGB32);
        picture.fill(Qt::darkCyan);
        printImageFitted(printer, picture);
        EXPECT_EQ(printer.pageLayout().orientation(), orientation);
        // A non-empty PDF shows that a page was actually written, beyond the orientation being
        // set.
        EXPECT_GT(QFileInfo(file).size(), 0);
    }
}

TEST(PicturePrint, GrabsTheWholeScreen) {
    QWidget screen;
    screen.resize(320, 180);
    screen.show();
    const QImage picture = grabFormImage(&screen);
    // Dividing by devicePixelRatio compares logical pixels, so the check holds on high-DPI
    // screens.
    EXPECT_EQ(picture.size() / picture.devicePixelRatio(), QSize(320, 180));
}

TEST(PicturePrint, GrabsAChildWindowNotTheMainWindowAroundIt) {
    QWidget main;
    main.resize(900, 700);
    auto* area = new QMdiArea(&main);
    area->resize(900, 700);
    auto* screen = new QWidget;
    screen->resize(320, 180);
    QMdiSubWindow* frame = area->addSubWindow(screen);
    main.show();
    frame->show();
    const QImage picture = grabFormImage(screen);
    // The grab matches the sub-window's frame, not the 900-wide main window around it.
    EXPECT_EQ(picture.size() / picture.devicePixelRatio(), frame->size());
    EXPECT_LT(picture.width() / picture.devicePixelRatio(), 900);
}
