#pragma once
// A copy of a window's pixels into a picture, and the printing of a picture
// scaled to fit the page: landscape for a wide picture, portrait otherwise
// (a square one too), as large as the printable area allows, proportions kept,
// centred in the other direction.
#include <QImage>
#include <QPageLayout>
#include <QRectF>
#include <QSizeF>

class QPrinter;
class QWidget;

namespace bx {

// The whole screen as it is drawn now: a child window of the main window with
// its frame and caption; a window of its own without the desktop's frame.
QImage grabFormImage(QWidget* screen);

// Landscape when the picture is wider than high, otherwise portrait.
QPageLayout::Orientation orientationFor(const QSizeF& picture);

// Where a picture of size `picture` is drawn on a printable area of size `page`
// (both in the same units): full width when the picture is relatively wider
// than the page, else full height; centred in the other direction.
QRectF fittedRect(const QSizeF& picture, const QSizeF& page);

// Sets the printer's orientation from the picture's shape and paints the
// picture fitted on one page; the painting ends the print job.
void printImageFitted(QPrinter& printer, const QImage& picture);

}  // namespace bx
