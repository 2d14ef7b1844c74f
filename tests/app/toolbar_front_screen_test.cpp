// A screen opened from the main window's icon bar comes to the front with the
// keys in it: every icon the bar shows, clicked by the mouse over another
// open screen, and again while its screen stands behind that other one.
#include "platform/messages.h"
#include "sample_main_window.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

using namespace bx;
using namespace bx::test;

namespace {

class ToolbarFront : public SampleMainWindowTest {
protected:
    void SetUp() override { openMainWindow(QSize(1366, 708)); }
    void TearDown() override {
        closeEveryWindow(messages);
        closeMainWindow();
    }
    // The icons the bar shows, as the clerk sees them.
    QList<QToolButton*> icons() {
        QList<QToolButton*> found;
        for (QToolBar* bar : main->findChildren<QToolBar*>())
            for (QToolButton* b : bar->findChildren<QToolButton*>())
                if (b->isVisible() && b->isEnabled() && !b->icon().isNull()) found << b;
        return found;
    }
    // The child window an icon's click left in front: "" when it is the
    // active one, the top of the stack, and holds the keys.
    QString inFront(QMdiSubWindow*& front) {
        QApplication::processEvents();
        front = main->mdiArea()->activeSubWindow();
        if (!front) return QStringLiteral("no child window is active");
        const QList<QMdiSubWindow*> stack = main->mdiArea()->subWindowList(QMdiArea::StackingOrder);
        if (stack.isEmpty() || stack.last() != front) return QStringLiteral("the active window is behind another");
        QWidget* keys = QApplication::focusWidget();
        if (!keys || !front->isAncestorOf(keys))
            return QStringLiteral("the keys are in %1").arg(keys ? keys->objectName() : QStringLiteral("nothing"));
        return {};
    }
    MessageRecorder messages;
};

TEST_F(ToolbarFront, EveryIconsScreenComesToTheFrontWithTheKeysOverAnotherAndWhenReopened) {
    const QList<QToolButton*> bar = icons();
    ASSERT_GE(bar.size(), 5);
    QStringList faults;
    for (int i = 0; i < bar.size(); ++i) {
        QToolButton* icon = bar[i];
        QToolButton* other = bar[(i + 1) % bar.size()];
        const QString name = icon->objectName();
        closeEveryWindow(messages);
        keysInMainWindow();
        // Another screen open first, its box holding the keys.
        QTest::mouseClick(other, Qt::LeftButton);
        QMdiSubWindow* first = nullptr;
        if (const QString wrong = inFront(first); !wrong.isEmpty()) {
            faults << QStringLiteral("%1 first: %2").arg(other->objectName(), wrong);
            continue;
        }
        // The icon's screen over it, then the other brought back over it,
        // then the icon's screen again (open, behind).
        for (const char* when : {"over another screen", "reopened from behind another"}) {
            QTest::mouseClick(icon, Qt::LeftButton);
            QMdiSubWindow* shown = nullptr;
            if (const QString wrong = inFront(shown); !wrong.isEmpty())
                faults << QStringLiteral("%1 %2: %3").arg(name, QLatin1String(when), wrong);
            else if (shown == first)
                faults << QStringLiteral("%1 %2: the other screen stayed in front").arg(name, QLatin1String(when));
            QTest::mouseClick(other, Qt::LeftButton);
            QMdiSubWindow* back = nullptr;
            if (const QString wrong = inFront(back); !wrong.isEmpty() || back != first)
                faults << QStringLiteral("%1 brought back: %2").arg(other->objectName(), wrong);
        }
    }
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
}

}  // namespace
