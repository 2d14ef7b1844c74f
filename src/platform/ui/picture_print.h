#pragma once
// A copy of a window's pixels into a picture, and the printing of a picture
// scaled to fit the page: landscape for a wide picture, portrait otherwise
// (a square one too), as large as the printable area allows, proportions kept,
// centred in the other direction.
#include <QImage>
#include <QPageLayout>
#include <QRectF>
#include <QSizeF>
#include <vector>

class QPagedPaintDevice;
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
// picture fitted on one page; the painting ends the print job. False when
// there is no picture or the printer does not start. `printer` is a QPrinter
// (platform/ui/printing.h).
bool printImageFitted(QPagedPaintDevice& printer, const QImage& picture);

// One picture printed: its size, the page's orientation and where on the
// printable area (of size `area`) it was drawn.
struct PicturePrintJob {
    QSize picture;
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    QSizeF area;
    QRectF target;
};

// Test seam: while alive, printImageFitted records each job (orientation and
// place worked out as for paper) instead of painting it, and succeeds.
class PicturePrintRecorder {
public:
    PicturePrintRecorder();
    ~PicturePrintRecorder();
    PicturePrintRecorder(const PicturePrintRecorder&) = delete;
    PicturePrintRecorder& operator=(const PicturePrintRecorder&) = delete;
    const std::vector<PicturePrintJob>& jobs() const { return m_jobs; }
    void record(PicturePrintJob job) { m_jobs.push_back(std::move(job)); }

private:
    PicturePrintRecorder* m_previous;
    std::vector<PicturePrintJob> m_jobs;
};

}  // namespace bx
