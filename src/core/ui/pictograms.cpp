/*
 * Paints each Pictogram as a square pixmap: a rounded tile with a vertical gradient in the kind's
 * colour, then the kind's glyph. Everything is drawn in a 100 x 100 space that is scaled to the
 * requested size. The glyph cases share three helpers (a person, a lined document and an arrow),
 * and tileColor provides both the tile colour and, for Assembling, the hub fill, so the two match.
 * When dimmed, the finished picture is greyed and made half transparent, one pixel at a time.
 */
#include "core/ui/pictograms.h"

#include <QPainter>
#include <QPainterPath>
#include <QtMath>

namespace bx {
namespace {

// Glyphs are drawn on a 100 x 100 canvas on a rounded coloured tile.
void person(QPainter& p, QColor shirt) {
    // A skin-tone head centred at (50, 36) with radius 14.
    p.setBrush(QColor(255, 224, 189));
    p.drawEllipse(QPointF(50, 36), 14, 14);
    p.setBrush(shirt);
    QPainterPath body;
    body.moveTo(24, 82);
    // One cubic curve forms the shoulders; closeSubpath adds the straight base at y 82.
    body.cubicTo(24, 52, 76, 52, 76, 82);
    body.closeSubpath();
    p.drawPath(body);
}

void document(QPainter& p) {
    p.setBrush(Qt::white);
    p.drawRect(QRectF(26, 20, 40, 58));
    p.setPen(QPen(QColor(120, 120, 120), 3));
    // Draws text lines at y 32, 42, 52 and 62; 72 would pass the limit of 64.
    for (int y = 32; y <= 64; y += 10) p.drawLine(QPointF(32, y), QPointF(60, y));
}

void arrow(QPainter& p, QPointF from, QPointF to, QColor color) {
    p.setPen(QPen(color, 7, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawLine(from, to);
    // The shaft's direction is needed so the barbs point back along it whatever way the arrow
    // faces.
    const double angle = qAtan2(to.y() - from.y(), to.x() - from.x());
    for (double side : {-0.6, 0.6}) {
        // Each barb runs 12 units back from the tip, 0.6 rad off the shaft. For a rightward arrow
        // (angle 0) the barb ends are about 9.9 left of the tip and 6.8 above and below it.
        QPointF tip(to.x() - 12 * qCos(angle + side), to.y() - 12 * qSin(angle + side));
        p.drawLine(to, tip);
    }
}

QColor tileColor(Pictogram kind) {
    switch (kind) {
    case Pictogram::Journal: return QColor(52, 101, 164);
    case Pictogram::Sales: return QColor(46, 139, 87);
    case Pictogram::Purchase: return QColor(204, 121, 30);
    case Pictogram::CashBank: return QColor(0, 128, 128);
    case Pictogram::Items: return QColor(139, 90, 43);
    case Pictogram::Payable: return QColor(178, 34, 52);
    case Pictogram::Receivable: return QColor(34, 120, 60);
    case Pictogram::Import: return QColor(90, 90, 160);
    case Pictogram::Customer: return QColor(70, 130, 180);
    case Pictogram::Supplier: return QColor(160, 100, 60);
    case Pictogram::Bank: return QColor(60, 80, 120);
    case Pictogram::Costing: return QColor(120, 80, 150);
    case Pictogram::Balance: return QColor(40, 110, 150);
    case Pictogram::Salesman: return QColor(80, 140, 100);
    case Pictogram::Cheque: return QColor(150, 120, 40);
    case Pictogram::Transfer: return QColor(100, 120, 130);
    case Pictogram::Consolidation: return QColor(80, 60, 120);
    case Pictogram::Assembling: return QColor(110, 110, 110);
    }
    // Reached only by a value outside the listed kinds, which then gets a grey tile.
    return Qt::gray;
}

void glyph(QPainter& p, Pictogram kind) {
    // A dark 2-unit outline is the default for every glyph; some cases replace the pen.
    const QPen outline(QColor(40, 40, 40), 2);
    p.setPen(outline);
    switch (kind) {
    case Pictogram::Journal: {
        p.setBrush(Qt::white);
        p.drawRect(QRectF(16, 24, 34, 52));
        p.drawRect(QRectF(50, 24, 34, 52));
        p.setPen(QPen(QColor(120, 120, 120), 3));
        // Four text lines on each page, at y 36, 46, 56 and 66.
        for (int y = 36; y <= 66; y += 10) {
            p.drawLine(QPointF(22, y), QPointF(44, y));
            p.drawLine(QPointF(56, y), QPointF(78, y));
        }
        break;
    }
    case Pictogram::Sales: {
        // The cart is a thick white outline with no fill; the brush is set to white only
        // afterwards, for the wheels.
        p.setPen(QPen(Qt::white, 6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        QPainterPath cart;
        cart.moveTo(14, 26);
        cart.lineTo(26, 26);
        cart.lineTo(34, 62);
        cart.lineTo(78, 62);
        cart.lineTo(84, 36);
        cart.lineTo(30, 36);
        p.drawPath(cart);
        p.setBrush(Qt::white);
        p.drawEllipse(QPointF(40, 76), 5, 5);
        p.drawEllipse(QPointF(72, 76), 5, 5);
        break;
    }
    case Pictogram::Purchase: {
        p.setBrush(Qt::white);
        p.drawRect(QRectF(12, 32, 46, 34));
        p.setBrush(QColor(255, 230, 150));
        QPainterPath cab;
        cab.moveTo(58, 42);
        cab.lineTo(76, 42);
        cab.lineTo(88, 54);
        cab.lineTo(88, 66);
        cab.lineTo(58, 66);
        cab.closeSubpath();
        p.drawPath(cab);
        p.setBrush(QColor(50, 50, 50));
        p.drawEllipse(QPointF(28, 70), 8, 8);
        p.drawEllipse(QPointF(74, 70), 8, 8);
        break;
    }
    case Pictogram::CashBank: {
        p.setBrush(QColor(200, 240, 200));
        p.drawRect(QRectF(12, 30, 76, 40));
        p.setBrush(QColor(120, 190, 120));
        p.drawEllipse(QPointF(50, 50), 12, 12);
        p.setPen(QPen(Qt::white, 3));
        // The label uses the 11-pixel bold font set in pictogram, centred in the coin.
        p.drawText(QRectF(38, 38, 24, 24), Qt::AlignCenter, QStringLiteral("Rp"));
        break;
    }
    case Pictogram::Items: {
        p.setBrush(QColor(222, 184, 135));
        p.drawRect(QRectF(16, 50, 32, 30));
        p.drawRect(QRectF(52, 50, 32, 30));
        p.drawRect(QRectF(34, 20, 32, 30));
        break;
    }
    case Pictogram::Payable:
        document(p);
        arrow(p, QPointF(52, 58), QPointF(86, 58), QColor(255, 210, 210));
        break;
    case Pictogram::Receivable:
        document(p);
        arrow(p, QPointF(90, 58), QPointF(56, 58), QColor(210, 255, 210));
        break;
    case Pictogram::Import:
        p.setBrush(Qt::white);
        p.drawRect(QRectF(18, 62, 64, 18));
        arrow(p, QPointF(50, 16), QPointF(50, 58), Qt::white);
        break;
    case Pictogram::Customer: person(p, QColor(255, 255, 255)); break;
    case Pictogram::Supplier: person(p, QColor(255, 210, 140)); break;
    case Pictogram::Salesman:
        person(p, QColor(200, 230, 255));
        p.setBrush(QColor(200, 40, 40));
        p.drawRect(QRectF(47, 56, 6, 20));
        break;
    case Pictogram::Bank: {
        p.setBrush(Qt::white);
        QPainterPath roof;
        roof.moveTo(14, 38);
        roof.lineTo(50, 16);
        roof.lineTo(86, 38);
        roof.closeSubpath();
        p.drawPath(roof);
        // Four columns, at x 22, 38, 54 and 70, stand between the roof and the base.
        for (int x = 22; x <= 70; x += 16) p.drawRect(QRectF(x, 42, 8, 30));
        p.drawRect(QRectF(14, 74, 72, 8));
        break;
    }
    case Pictogram::Costing: {
        p.setBrush(Qt::white);
        p.drawRect(QRectF(26, 14, 48, 72));
        p.setBrush(QColor(200, 230, 200));
        p.drawRect(QRectF(32, 20, 36, 14));
        p.setBrush(QColor(220, 220, 220));
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c) p.drawRect(QRectF(32 + c * 13, 40 + r * 14, 10, 10));
        break;
    }
    case Pictogram::Balance: {
        p.setBrush(Qt::white);
        p.drawRect(QRectF(18, 54, 14, 26));
        p.drawRect(QRectF(40, 36, 14, 44));
        p.drawRect(QRectF(62, 22, 14, 58));
        break;
    }
    case Pictogram::Cheque: {
        p.setBrush(QColor(255, 250, 220));
        p.drawRect(QRectF(10, 30, 80, 42));
        p.setPen(QPen(QColor(60, 60, 160), 3));
        QPainterPath sign;
        sign.moveTo(48, 62);
        sign.cubicTo(56, 50, 62, 70, 70, 56);
        sign.cubicTo(74, 50, 78, 64, 82, 58);
        p.setBrush(Qt::NoBrush);
        p.drawPath(sign);
        p.drawLine(QPointF(18, 42), QPointF(50, 42));
        break;
    }
    case Pictogram::Transfer:
        arrow(p, QPointF(16, 36), QPointF(84, 36), Qt::white);
        arrow(p, QPointF(84, 64), QPointF(16, 64), QColor(255, 230, 150));
        break;
    case Pictogram::Consolidation: {
        p.setBrush(Qt::white);
        p.drawRect(QRectF(14, 18, 28, 28));
        p.drawRect(QRectF(58, 18, 28, 28));
        p.drawRect(QRectF(32, 56, 36, 28));
        p.setPen(QPen(Qt::white, 4));
        p.drawLine(QPointF(28, 46), QPointF(44, 56));
        p.drawLine(QPointF(72, 46), QPointF(56, 56));
        break;
    }
    case Pictogram::Assembling: {
        p.setBrush(QColor(230, 230, 230));
        // save/restore keeps the translation and rotations from reaching the hub ellipses drawn
        // after the teeth.
        p.save();
        p.translate(50, 50);
        // Eight teeth, 45 degrees apart, make one full turn around the centre.
        for (int i = 0; i < 8; ++i) {
            p.drawRect(QRectF(-6, -38, 12, 14));
            p.rotate(45);
        }
        p.restore();
        p.drawEllipse(QPointF(50, 50), 26, 26);
        // The hub is filled with the tile colour so it reads as a hole through the gear.
        p.setBrush(tileColor(kind));
        p.drawEllipse(QPointF(50, 50), 10, 10);
        break;
    }
    }
}

}  // namespace

QPixmap pictogram(Pictogram kind, int size, bool dimmed) {
    QPixmap pixmap(size, size);
    // Starts transparent so the corners outside the rounded tile stay see-through.
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // Maps the 100-unit canvas onto the pixmap; for example, size 32 gives a scale of 0.32.
    p.scale(size / 100.0, size / 100.0);
    QLinearGradient shade(0, 0, 0, 100);
    const QColor base = tileColor(kind);
    // The top of the tile is 30% lighter and fades to the base colour at the bottom.
    shade.setColorAt(0, base.lighter(130));
    shade.setColorAt(1, base);
    p.setPen(Qt::NoPen);
    p.setBrush(shade);
    p.drawRoundedRect(QRectF(2, 2, 96, 96), 16, 16);
    QFont font = p.font();
    // The 11-pixel size is in canvas units, so text scales with the pictogram.
    font.setPixelSize(11);
    font.setBold(true);
    p.setFont(font);
    glyph(p, kind);
    // The painter must end before toImage reads the pixmap.
    p.end();
    if (!dimmed) return pixmap;
    QImage grey = pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < grey.height(); ++y)
        for (int x = 0; x < grey.width(); ++x) {
            const QRgb c = grey.pixel(x, y);
            // Each pixel's grey is moved halfway to white and its alpha halved; for example, grey
            // 100 becomes 177 and alpha 255 becomes 127.
            const int g = (qGray(c) + 255) / 2;
            grey.setPixel(x, y, qRgba(g, g, g, qAlpha(c) / 2));
        }
    return QPixmap::fromImage(grey);
}

}  // namespace bx
