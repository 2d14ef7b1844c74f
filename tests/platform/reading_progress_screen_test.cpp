// A file read under its own small window: the window shows once the reading
// has run a while, holds the program (modal), and its "Batal" stops the
// reader, which then takes nothing of the file.
#include "platform/ui/reading_progress.h"
#include "platform/ui/step_progress.h"
#include "platform/xlsx_import.h"

#include <gtest/gtest.h>
#include <QDialog>
#include <QPushButton>
#include <QTest>
#include <QWidget>

using namespace bx;

namespace {

struct ShowAtOnce {
    ShowAtOnce() { StepProgress::setShowAfter(0); }
    ~ShowAtOnce() { StepProgress::setShowAfter(1000); }
};

}  // namespace

TEST(ReadingProgress, ItsBatalStopsTheReading) {
    const ShowAtOnce atOnce;
    QWidget screen;
    screen.show();
    ReadingProgress progress(&screen);
    const WorkSteps steps = progress.steps();
    EXPECT_FALSE(progress.window()->isVisible());
    // A reader's steps: the window shows, modal, and the reading goes on.
    EXPECT_TRUE(steps(1, 10));
    ASSERT_TRUE(progress.window()->isVisible());
    EXPECT_TRUE(progress.window()->isModal());
    auto* batal = progress.window()->findChild<QPushButton*>(QStringLiteral("cmdBatal"));
    ASSERT_NE(batal, nullptr);
    EXPECT_EQ(batal->text(), QStringLiteral("&Batal"));
    QTest::mouseClick(batal, Qt::LeftButton);
    // The next step tells the reader to stop; the reader throws ReadingStopped.
    EXPECT_FALSE(steps(2, 10));
    EXPECT_THROW(
        {
            if (!steps(3, 10)) throw ReadingStopped();
        },
        ReadingStopped);
}

TEST(ReadingProgress, AQuickReadingShowsNoWindow) {
    QWidget screen;
    ReadingProgress progress(&screen);
    const WorkSteps steps = progress.steps();
    EXPECT_TRUE(steps(1, 2));
    EXPECT_TRUE(steps(2, 2));
    EXPECT_FALSE(progress.window()->isVisible());
}
