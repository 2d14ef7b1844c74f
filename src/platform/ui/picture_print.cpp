/*
 * Grabs a screen as a picture and prints a picture fitted to one page. orientationFor picks the
 * page's direction and fittedRect places the picture on the printable area, measured in pixels at
 * the print module's resolution. A file-scope pointer, set while a PicturePrintRecorder is alive,
 * makes printImageFitted record the job instead of painting it. Recorders nest: each one restores
 * the pointer it found when it is destroyed.
 */
#include "platform/ui/picture_print.h"

#include "platform/ui/printing.h"

#include <QMdiSubWindow>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QWidget>

namespace bx {

QImage grabFormImage(QWidget* screen) {
    if (!screen) return {};
    // A screen hosted in the main window is its child window with its frame and
    // caption, not the main window around it.
    QWidget* frame = screen;
    while (!frame->isWindow() && !qobject_cast<QMdiSubWindow*>(frame)) frame = frame->parentWidget();
    return frame->grab().toImage();
}

QPageLayout::Orientation orientationFor(const QSizeF& picture) {
    // A square picture is not wider than high, so it prints portrait.
    return picture.height() < picture.width() ? QPageLayout::Landscape : QPageLayout::Portrait;
}

// A picture of 400x200 (aspect 2) on a page of 800x1000 (0.8) takes the full width of 800 at a
// height of 400, placed at y = (1000 - 400) / 2 = 300. An empty size on either side gives an empty
// rect.
QRectF fittedRect(const QSizeF& picture, const QSizeF& page) {
    if (picture.isEmpty() || page.isEmpty()) return {};
    const double aspect = picture.width() / picture.height();
    if (aspect >= page.width() / page.height()) {
        const double h = page.width() / aspect;
        return QRectF(0, (page.height() - h) / 2, page.width(), h);
    }
    const double w = page.height() * aspect;
    return QRectF((page.width() - w) / 2, 0, w, page.height());
}

namespace {
PicturePrintRecorder* g_picturePrintRecorder = nullptr;
}  // namespace

PicturePrintRecorder::PicturePrintRecorder() : m_previous(g_picturePrintRecorder) { g_picturePrintRecorder = this; }

PicturePrintRecorder::~PicturePrintRecorder() { g_picturePrintRecorder = m_previous; }

bool printImageFitted(QPagedPaintDevice& printer, const QImage& picture) {
    if (picture.isNull()) return false;
    // The orientation is set first, so that the paint rect read next is the turned page's.
    printer.setPageOrientation(orientationFor(QSizeF(picture.size())));
    const QRectF area = printer.pageLayout().paintRectPixels(printing::module().resolution(printer));
    const QRectF target = fittedRect(QSizeF(picture.size()), area.size());
    if (g_picturePrintRecorder) {
        // While a recorder is alive nothing is painted, and the job counts as printed.
        g_picturePrintRecorder->record({picture.size(), printer.pageLayout().orientation(), area.size(), target});
        return true;
    }
    QPainter painter;
    // A printer that will not start is reported as false; end() finishes the job.
    if (!painter.begin(&printer)) return false;
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(target, picture);
    painter.end();
    return true;
}

}  // namespace bx
