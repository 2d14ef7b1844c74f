#include "core/ui/screen_fit.h"

#include <QApplication>
#include <QGroupBox>
#include <QLayout>
#include <QMdiSubWindow>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

namespace bx {
namespace {

const char* const kScrollName = "bxScreenScroll";

// What the screen needs at the least: its layout's minimum, or the size it
// was fixed at.
QSize leastSize(const QWidget* screen) {
    QSize least = screen->minimumSizeHint();
    if (!least.isValid()) least = QSize(0, 0);
    return least.expandedTo(screen->minimumSize());
}

// Scrolls `area` until the whole of `w` is in view (ensureWidgetVisible is
// content with a box's text cursor, and leaves its edge cut off).
void showWhole(QScrollArea* area, QWidget* w) {
    auto ensure = [area](const QWidget* x) {
        const QRect r(x->mapTo(area->widget(), QPoint(0, 0)), x->size());
        area->ensureVisible(r.center().x(), r.center().y(), r.width() / 2 + 8, r.height() / 2 + 8);
    };
    // The group a box stands in comes into view with it where the group fits,
    // so the boxes read beside it (a rest, a total) are not left past the edge.
    for (QWidget* p = w->parentWidget(); p && p != area->widget(); p = p->parentWidget()) {
        if (!qobject_cast<QGroupBox*>(p)) continue;
        if (p->height() + 16 <= area->viewport()->height() && p->width() + 16 <= area->viewport()->width()) ensure(p);
        break;
    }
    ensure(w);
}

}  // namespace

void scrollScreenToTop(QWidget* screen) {
    auto* area = screen->findChild<QScrollArea*>(QString::fromLatin1(kScrollName), Qt::FindDirectChildrenOnly);
    if (!area) return;
    const auto toTop = [a = QPointer<QScrollArea>(area)] {
        if (!a) return;
        a->verticalScrollBar()->setValue(0);
        a->horizontalScrollBar()->setValue(0);
    };
    toTop();
    QTimer::singleShot(0, area, toTop);
}

void makeScrollable(QWidget* screen) {
    if (screen->findChild<QScrollArea*>(QString::fromLatin1(kScrollName), Qt::FindDirectChildrenOnly)) return;
    const QSize least = leastSize(screen);
    const QRect childArea = screen->childrenRect();
    // Moving a widget to another parent takes its focus away: the box the
    // screen starts in gets it back once everything has moved.
    const QPointer<QWidget> startsIn = screen->focusWidget();
    auto* body = new QWidget;
    body->setObjectName(QStringLiteral("bxScreenBody"));
    // The screen's layout moves over with every widget in it; children placed
    // by hand (lists over a grid, frames shown in turn) follow at the same spot.
    if (QLayout* layout = screen->layout()) {
        body->setLayout(layout);
    } else {
        body->setMinimumSize(least.expandedTo(QSize(childArea.right() + 1, childArea.bottom() + 1)));
    }
    const QList<QWidget*> children = screen->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    for (QWidget* child : children) {
        if (child->isWindow() || child == body) continue;
        const bool hidden = child->isHidden();
        const QRect at = child->geometry();
        child->setParent(body);
        child->setGeometry(at);
        if (!hidden) child->show();
    }
    // A screen fixed at one size now takes any size; its contents keep theirs.
    if (screen->minimumSize() == screen->maximumSize()) body->setMinimumSize(body->minimumSize().expandedTo(least));
    screen->setMinimumSize(0, 0);
    screen->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);

    auto* area = new QScrollArea(screen);
    area->setObjectName(QString::fromLatin1(kScrollName));
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(true);
    area->setFocusPolicy(Qt::NoFocus);
    area->setWidget(body);
    auto* outer = new QVBoxLayout(screen);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(area);
    // Whatever takes the focus (Tab, Enter, an access key, the screen itself)
    // is scrolled into view.
    // Once more after the events in the queue: leaving a box may change the
    // layout (a line committed, a box shown) after the focus has moved.
    QObject::connect(qApp, &QApplication::focusChanged, area, [area](QWidget*, QWidget* now) {
        if (!now || !area->widget() || !area->widget()->isAncestorOf(now)) return;
        showWhole(area, now);
        QTimer::singleShot(0, area, [area, target = QPointer<QWidget>(now)] {
            if (!target || QApplication::focusWidget() != target) return;
            // The scroll range follows the contents' new size first.
            if (QLayout* layout = area->widget()->layout()) layout->activate();
            area->setWidgetResizable(true);
            showWhole(area, target);
        });
    });
    area->show();
    if (startsIn && body->isAncestorOf(startsIn)) startsIn->setFocus();
}

void fitChildWindow(QMdiSubWindow* frame, QWidget* screen, const QSize& room) {
    if (room.width() <= 0 || room.height() <= 0) return;
    const QSize border = frame->size() - screen->size();
    const QSize inner = room - border;
    const QSize least = leastSize(screen);
    if (least.width() > inner.width() || least.height() > inner.height()) makeScrollable(screen);
    QSize wanted = frame->sizeHint().expandedTo(frame->size());
    wanted = wanted.boundedTo(room);
    frame->resize(wanted);
    // Wholly inside the room: a window cascaded past its edge moves back.
    QPoint at = frame->pos();
    at.setX(qBound(0, at.x(), room.width() - frame->width()));
    at.setY(qBound(0, at.y(), room.height() - frame->height()));
    frame->move(at);
}

}  // namespace bx
