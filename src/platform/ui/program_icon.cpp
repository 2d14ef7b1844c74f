#include "platform/ui/program_icon.h"

#include <QFont>
#include <QHash>
#include <QIconEngine>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace bx {
namespace {

// A ledger page on a deep teal tile: ruled lines and a bold "B".
QPixmap drawIcon(int size) {
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const double s = size;

    QLinearGradient tile(0, 0, 0, s);
    tile.setColorAt(0, QColor(22, 120, 138));
    tile.setColorAt(1, QColor(10, 72, 86));
    QPainterPath frame;
    frame.addRoundedRect(QRectF(0.5, 0.5, s - 1, s - 1), s * 0.18, s * 0.18);
    p.fillPath(frame, tile);

    const QRectF page(s * 0.2, s * 0.14, s * 0.6, s * 0.72);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(250, 248, 240));
    p.drawRoundedRect(page, s * 0.05, s * 0.05);
    if (size >= 24) {
        QPen rule(QColor(150, 185, 195));
        rule.setWidthF(std::max(1.0, s / 48));
        p.setPen(rule);
        for (int i = 1; i <= 4; ++i) {
            const double y = page.top() + page.height() * i / 5.0;
            p.drawLine(QPointF(page.left() + s * 0.06, y), QPointF(page.right() - s * 0.06, y));
        }
    }
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setBold(true);
    font.setPixelSize(std::max(8, qRound(s * 0.5)));
    p.setFont(font);
    p.setPen(QColor(10, 72, 86));
    p.drawText(page, Qt::AlignCenter, QStringLiteral("B"));

    // A gold bar at the foot of the page: the balanced total.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(224, 168, 46));
    p.drawRect(
        QRectF(page.left() + s * 0.08, page.bottom() - s * 0.1, page.width() - s * 0.16, std::max(1.0, s * 0.04)));
    return pixmap;
}

// Each size is drawn when first asked for (a window manager asks for a few;
// drawing all of them up front cost the start a few dozen milliseconds).
class ProgramIconEngine : public QIconEngine {
public:
    QPixmap pixmap(const QSize& size, QIcon::Mode, QIcon::State) override {
        const int side = std::max(1, std::min(size.width(), size.height()));
        auto found = m_drawn.constFind(side);
        if (found == m_drawn.constEnd()) found = m_drawn.insert(side, drawIcon(side));
        return *found;
    }
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
        painter->drawPixmap(rect, pixmap(rect.size(), mode, state));
    }
    QIconEngine* clone() const override { return new ProgramIconEngine(*this); }

private:
    QHash<int, QPixmap> m_drawn;
};

}  // namespace

QIcon programIcon() {
    static const QIcon icon(new ProgramIconEngine);
    return icon;
}

}  // namespace bx
