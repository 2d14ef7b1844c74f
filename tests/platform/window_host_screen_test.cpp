#include "platform/ui/program_icon.h"
#include "platform/ui/window_host.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPixmap>
#include <QWidget>
#include <gtest/gtest.h>

using namespace bx;

namespace {

QImage look(const QIcon& icon) { return icon.pixmap(16, 16).toImage().convertToFormat(QImage::Format_ARGB32); }

}  // namespace

TEST(WindowHost, ChildWindowsCarryTheProgramsIcon) {
    ASSERT_FALSE(programIcon().isNull());
    ASSERT_TRUE(QApplication::windowIcon().isNull());  // nothing to fall back on in this test

    // Hosted as the main window does it: a frame in the MDI area.
    QMdiArea area;
    area.resize(600, 400);
    area.show();
    setWindowHost([&area](QWidget* w) {
        QMdiSubWindow* frame = area.addSubWindow(w);
        w->show();
        frame->show();
    });
    auto* screen = new QWidget;
    screen->setWindowTitle(QStringLiteral("Data Perusahaan"));
    showChildWindow(screen);
    auto* frame = qobject_cast<QMdiSubWindow*>(screen->parentWidget());
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(look(frame->windowIcon()), look(programIcon()));

    // A window with an icon of its own keeps it.
    auto* own = new QWidget;
    QPixmap red(16, 16);
    red.fill(Qt::red);
    own->setWindowIcon(QIcon(red));
    showChildWindow(own);
    EXPECT_EQ(look(own->windowIcon()), look(QIcon(red)));
    setWindowHost({});

    // Without a host the window opens on its own, with the icon too.
    QWidget alone;
    showChildWindow(&alone);
    EXPECT_EQ(look(alone.windowIcon()), look(programIcon()));
}
