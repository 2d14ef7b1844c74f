#include "platform/report_pages.h"
#include "platform/ui/program_icon.h"
#include "platform/ui/report_preview.h"
#include "platform/ui/window_host.h"

#include <QApplication>
#include <QComboBox>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPixmap>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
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

// A preview asked for by a screen's button gives the focus back to that
// button when it closes, not to the screen's first field: the next key goes
// where the user left off.
TEST(WindowHost, AClosedPreviewReturnsTheFocusToTheButtonThatOpenedIt) {
    QMdiArea area;
    area.resize(900, 700);
    area.show();
    area.activateWindow();
    QApplication::setActiveWindow(&area);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&area));
    setWindowHost([&area](QWidget* w) {
        if (auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget())) {
            area.setActiveSubWindow(sub);
            return;
        }
        w->setAttribute(Qt::WA_DeleteOnClose);
        QMdiSubWindow* sub = area.addSubWindow(w);
        sub->setAttribute(Qt::WA_DeleteOnClose);
        w->show();
        sub->show();
        area.setActiveSubWindow(sub);
    });
    auto* screen = new QWidget;
    auto* jenis = new QComboBox(screen);  // the screen's first field
    jenis->addItems({QStringLiteral("Jual Langsung"), QStringLiteral("Dari Order")});
    auto* cetak = new QPushButton(QStringLiteral("Cetak"), screen);
    auto* layout = new QVBoxLayout(screen);
    layout->addWidget(jenis);
    layout->addWidget(cetak);
    QObject::connect(cetak, &QPushButton::clicked, [] {
        report::PageModel model;
        model.layoutName = QStringLiteral("FocusBackReport");
        model.pages.resize(1);
        report::ReportPreview::present(std::move(model), QStringLiteral("Faktur"));
    });
    showChildWindow(screen);
    cetak->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), cetak);

    QTest::keyClick(cetak, Qt::Key_Space);
    report::ReportPreview* preview = report::ReportPreview::find(QStringLiteral("FocusBackReport"));
    ASSERT_NE(preview, nullptr);
    ASSERT_NE(QApplication::focusWidget(), cetak);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(report::ReportPreview::find(QStringLiteral("FocusBackReport")), nullptr);
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), cetak);
    setWindowHost({});
}
