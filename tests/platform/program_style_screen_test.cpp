// The focus frame of the program's style: the control with the keys is
// ringed in the focus colour, the same control without them is not.
#include "platform/ui/program_style.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QCheckBox>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

using namespace bx;

namespace {

int framePixels(QWidget* w) {
    const QImage image = w->grab().toImage();
    const QRgb frame = focusFrameColor().rgb();
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if ((image.pixel(x, y) & 0xffffff) == (frame & 0xffffff)) ++n;
    return n;
}

TEST(ProgramStyle, TheControlWithTheKeysShowsTheFocusFrame) {
    installProgramStyle();  // as the program starts (again, harmless, in the tests)
    QWidget screen;
    auto* layout = new QVBoxLayout(&screen);
    auto* elsewhere = new QLineEdit(&screen);
    auto* button = new QPushButton(QStringLiteral("Simpan"), &screen);
    auto* option = new QRadioButton(QStringLiteral("Kas"), &screen);
    auto* check = new QCheckBox(QStringLiteral("Transfer"), &screen);
    auto* bar = new QToolBar(&screen);
    QAction* action = bar->addAction(QStringLiteral("Penjualan"));
    auto* tool = qobject_cast<QToolButton*>(bar->widgetForAction(action));
    ASSERT_NE(tool, nullptr);
    tool->setFocusPolicy(Qt::TabFocus);
    for (QWidget* w : {static_cast<QWidget*>(elsewhere), static_cast<QWidget*>(button), static_cast<QWidget*>(option),
                       static_cast<QWidget*>(check), static_cast<QWidget*>(bar)})
        layout->addWidget(w);
    screen.show();
    QApplication::setActiveWindow(&screen);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&screen));

    const struct {
        const char* name;
        QWidget* control;
    } cases[] = {{"push button", button}, {"option", option}, {"check box", check}, {"toolbar button", tool}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        elsewhere->setFocus(Qt::TabFocusReason);
        EXPECT_EQ(framePixels(c.control), 0);
        c.control->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(c.control->hasFocus());
        // A ring of at least a few pixels on each side, not a stray dot.
        EXPECT_GT(framePixels(c.control), 20);
    }
}

}  // namespace
