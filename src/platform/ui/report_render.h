#pragma once
// Paints the pages of a paginated report: on screen (the preview), on a
// printer and into a PDF file. Positions are millimetres on the paper.
#include "platform/report_pages.h"

#include <QImage>

class QPainter;
class QPagedPaintDevice;

namespace bx::report {

// Paints one page of `model` (whose fonts and charts its items name) with the
// painter's origin at the paper's top left corner; `dotsPerMm` converts the
// model's millimetres to the device.
void paintPage(QPainter& painter, const PageModel& model, const Page& page, double dotsPerMm);

// Paints a chart inside `rect` (device dots): the title, the value axis, the
// labels, bars or lines and a legend of the named series.
void paintChart(QPainter& painter, const QRectF& rect, const ChartData& chart, double dotsPerMm);

// The page as a picture, `dotsPerMm` dots per millimetre (white paper).
// This, printPages and writePdf paint a packed page (Page::pack) or one laid
// out dry (Page::dry) from a copy with its items, one page at a time.
QImage pageImage(const PageModel& model, int pageIndex, double dotsPerMm);

// Prints every page on `printer` (paper size and orientation from the model;
// a QPrinter, platform/ui/printing.h).
// A printer that cannot start or fails the job is an AppError saying so. A
// printer that prints to a file has its file written as writePdf writes one:
// whole or not at all, refused with FileNotWritten.
void printPages(QPagedPaintDevice& printer, const PageModel& model);

// Writes every page to a PDF file whose metadata carry `title` (the layout's
// name when empty), whole or not at all; throws FileNotWritten
// (platform/durable_files.h) when it cannot.
void writePdf(const QString& path, const PageModel& model, const QString& title = {});

}  // namespace bx::report
