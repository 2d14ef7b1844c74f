#include "platform/ui/report_render.h"

#include "platform/durable_files.h"
#include "platform/errors.h"
#include "platform/format.h"
#include "platform/ui/printing.h"

#include <QBuffer>
#include <QFont>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <algorithm>
#include <cmath>

namespace bx::report {
namespace {

Qt::Alignment toQt(Align a) {
    switch (a) {
        case Align::Left: return Qt::AlignLeft | Qt::AlignVCenter;
        case Align::Center: return Qt::AlignHCenter | Qt::AlignVCenter;
        case Align::Right: return Qt::AlignRight | Qt::AlignVCenter;
    }
    return Qt::AlignLeft | Qt::AlignVCenter;
}

QPageLayout pageLayoutOf(const PageModel& model) {
    const bool landscape = model.width > model.height;
    QSizeF portrait = landscape ? QSizeF(model.height, model.width) : QSizeF(model.width, model.height);
    return QPageLayout(QPageSize(portrait, QPageSize::Millimeter),
                       landscape ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF(0, 0, 0, 0),
                       QPageLayout::Millimeter);
}

// A page packed or laid out dry (a long report's page out of view) is
// painted from a copy with its items, one page at a time.
void paintUnpacked(QPainter& painter, const PageModel& model, int index, double dotsPerMm) {
    const Page& page = model.pages[size_t(index)];
    if (page.holdsItems()) {
        paintPage(painter, model, page, dotsPerMm);
        return;
    }
    paintPage(painter, model, model.withItems(index), dotsPerMm);
}

// Paints all pages on a device already set to the model's paper; `newPage`
// moves the device to the next sheet.
template <typename NewPage>
void paintAll(QPainter& painter, const PageModel& model, double dotsPerMm, NewPage newPage) {
    for (size_t i = 0; i < model.pages.size(); ++i) {
        if (i > 0) newPage();
        paintUnpacked(painter, model, int(i), dotsPerMm);
    }
}

QString printerFailed(const QPagedPaintDevice& printer) {
    const QString name = printing::module().shownName(printer);
    const QString text = name.isEmpty() ? QStringLiteral("Printer tidak bisa mulai mencetak.")
                                        : QStringLiteral("Printer %1 tidak bisa mulai mencetak.").arg(name);
    return text + QStringLiteral("\nPeriksa printernya (menyala, tersambung, ada kertas), lalu cetak lagi.");
}

QFont reportFont(const Font& f, double dotsPerMm) {
    QFont font(f.family.isEmpty() ? QStringLiteral("Sans Serif") : f.family);
    // Point size in device dots, so the text has the same size on any device.
    font.setPixelSize(std::max(1, qRound(f.points * 25.4 / 72.0 * dotsPerMm)));
    font.setBold(f.bold);
    font.setItalic(f.italic);
    font.setUnderline(f.underline);
    return font;
}

// The fills and strokes of the series, told apart on a black-and-white printer.
QColor seriesShade(size_t i) {
    static const int greys[] = {40, 140, 200, 90, 170};
    const int g = greys[i % 5];
    return QColor(g, g, g);
}

Qt::PenStyle seriesStroke(size_t i) {
    static const Qt::PenStyle styles[] = {Qt::SolidLine, Qt::DashLine, Qt::DotLine, Qt::DashDotLine};
    return styles[i % 4];
}

}  // namespace

// The title on top, the value axis in about four round steps at the left, the labels
// under the plot, a legend at the foot when a series has a name, and per label
// a bar of each series side by side (bars) or a point of each series joined
// to the next label's (lines). Values below zero reach under the zero line.
void paintChart(QPainter& painter, const QRectF& rect, const ChartData& chart, double dotsPerMm) {
    Font plain;
    plain.points = 7;
    Font title = plain;
    title.points = 9;
    title.bold = true;
    const QFont small = reportFont(plain, dotsPerMm);
    const QFontMetricsF metrics(small, painter.device());
    const double row = 5 * dotsPerMm;
    QRectF plot = rect;
    if (!chart.title.isEmpty()) {
        painter.setFont(reportFont(title, dotsPerMm));
        painter.drawText(QRectF(rect.left(), rect.top(), rect.width(), row), Qt::AlignCenter | Qt::TextSingleLine,
                         chart.title);
        plot.setTop(plot.top() + row);
    }
    const bool legend =
        std::any_of(chart.series.begin(), chart.series.end(), [](const ChartSeries& s) { return !s.name.isEmpty(); });
    plot.setBottom(plot.bottom() - row * (legend ? 2 : 1));

    double lo = 0, hi = 0;
    for (const ChartSeries& s : chart.series)
        for (double v : s.values)
            if (std::isfinite(v)) {
                lo = std::min(lo, v);
                hi = std::max(hi, v);
            }
    if (hi - lo < 0.005) hi = lo + 1;
    // Steps of 1, 2, 2.5 or 5 times a power of ten, about four of them, from
    // a whole step at or below the lowest value to one at or above the highest.
    const double raw = (hi - lo) / 4;
    const double power = std::pow(10.0, std::floor(std::log10(raw)));
    double step = 10 * power;
    for (const double m : {1.0, 2.0, 2.5, 5.0})
        if (m * power >= raw * (1 - 1e-9)) {
            step = m * power;
            break;
        }
    lo = std::floor(lo / step + 1e-9) * step;
    hi = std::ceil(hi / step - 1e-9) * step;
    const int steps = std::max(1, static_cast<int>(std::lround((hi - lo) / step)));
    QStringList ticks;
    double gutter = 0;
    for (int i = 0; i <= steps; ++i) {
        const double v = lo + step * i;
        ticks << (step >= 1 ? formatWhole(v) : formatStandard(v));
        gutter = std::max(gutter, metrics.horizontalAdvance(ticks.back()));
    }
    plot.setLeft(plot.left() + gutter + dotsPerMm);
    if (plot.width() <= 0 || plot.height() <= 0) return;
    const auto yOf = [&](double v) { return plot.bottom() - (v - lo) / (hi - lo) * plot.height(); };

    painter.setFont(small);
    for (int i = 0; i <= steps; ++i) {
        const double y = yOf(lo + step * i);
        painter.drawText(QRectF(rect.left(), y - row / 2, gutter, row), Qt::AlignRight | Qt::AlignVCenter, ticks[i]);
        painter.drawLine(QPointF(plot.left() - dotsPerMm / 2, y), QPointF(plot.left(), y));
    }
    painter.drawLine(plot.topLeft(), plot.bottomLeft());
    const double zero = yOf(0);
    painter.drawLine(QPointF(plot.left(), zero), QPointF(plot.right(), zero));

    const qsizetype count = chart.labels.size();
    if (count > 0) {
        const double slot = plot.width() / static_cast<double>(count);
        for (qsizetype i = 0; i < count; ++i) {
            const QRectF place(plot.left() + slot * static_cast<double>(i), plot.bottom(), slot, row);
            painter.drawText(place, Qt::AlignHCenter | Qt::AlignTop | Qt::TextSingleLine,
                             metrics.elidedText(chart.labels[i], Qt::ElideRight, slot));
        }
        const double band = slot * 0.7 / static_cast<double>(std::max<size_t>(1, chart.series.size()));
        for (size_t s = 0; s < chart.series.size(); ++s) {
            const ChartSeries& series = chart.series[s];
            QPen pen(Qt::black);
            pen.setWidthF(std::max(1.0, 0.3 * dotsPerMm));
            if (chart.kind == ChartData::Kind::Bar) {
                painter.setPen(pen);
                painter.setBrush(seriesShade(s));
                for (qsizetype i = 0; i < count && i < static_cast<qsizetype>(series.values.size()); ++i) {
                    const double v = series.values[static_cast<size_t>(i)];
                    if (!std::isfinite(v)) continue;
                    const double x =
                        plot.left() + slot * (static_cast<double>(i) + 0.15) + band * static_cast<double>(s);
                    painter.drawRect(
                        QRectF(QPointF(x, std::min(yOf(v), zero)), QPointF(x + band, std::max(yOf(v), zero))));
                }
            } else {
                pen.setStyle(seriesStroke(s));
                painter.setPen(pen);
                painter.setBrush(Qt::black);
                QPolygonF points;
                for (qsizetype i = 0; i < count && i < static_cast<qsizetype>(series.values.size()); ++i) {
                    const double v = series.values[static_cast<size_t>(i)];
                    if (std::isfinite(v))
                        points << QPointF(plot.left() + slot * (static_cast<double>(i) + 0.5), yOf(v));
                }
                painter.drawPolyline(points);
                const double mark = 0.6 * dotsPerMm;
                for (const QPointF& p : points)
                    painter.drawRect(QRectF(p.x() - mark, p.y() - mark, 2 * mark, 2 * mark));
            }
        }
    }
    if (legend) {
        QPen pen(Qt::black);
        pen.setWidthF(std::max(1.0, 0.2 * dotsPerMm));
        double x = plot.left();
        const double y = rect.bottom() - row;
        for (size_t s = 0; s < chart.series.size(); ++s) {
            pen.setStyle(chart.kind == ChartData::Kind::Line ? seriesStroke(s) : Qt::SolidLine);
            painter.setPen(pen);
            painter.setBrush(chart.kind == ChartData::Kind::Bar ? QBrush(seriesShade(s)) : QBrush(Qt::NoBrush));
            const QRectF swatch(x, y + row * 0.3, 4 * dotsPerMm, row * 0.4);
            if (chart.kind == ChartData::Kind::Bar)
                painter.drawRect(swatch);
            else
                painter.drawLine(QPointF(swatch.left(), swatch.center().y()),
                                 QPointF(swatch.right(), swatch.center().y()));
            x += 5 * dotsPerMm;
            const QString name = chart.series[s].name;
            painter.setPen(Qt::black);
            painter.drawText(QRectF(x, y, metrics.horizontalAdvance(name) + dotsPerMm, row),
                             Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, name);
            x += metrics.horizontalAdvance(name) + 4 * dotsPerMm;
        }
    }
}

void paintPage(QPainter& painter, const PageModel& model, const Page& page, double dotsPerMm) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    QPen pen(Qt::black);
    pen.setWidthF(std::max(1.0, 0.2 * dotsPerMm));
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    for (const PageItem& it : page.items) {
        const QRectF rect(it.x * dotsPerMm, it.y * dotsPerMm, it.w * dotsPerMm, it.h * dotsPerMm);
        switch (it.kind) {
            case PageItem::Kind::Line: painter.drawLine(rect.topLeft(), rect.topRight()); break;
            case PageItem::Kind::Box: painter.drawRect(rect); break;
            case PageItem::Kind::Chart:
                if (const ChartData* chart = model.chartOf(it)) {
                    painter.save();
                    paintChart(painter, rect, *chart, dotsPerMm);
                    painter.restore();
                }
                break;
            case PageItem::Kind::Text: {
                if (it.text.isEmpty()) break;
                const Font& itsFont = model.fontOf(it);
                QFont font = reportFont(itsFont, dotsPerMm);
                // The layouts size their columns for what they print; should a face
                // here still run wider, the text is set smaller, down to a size
                // still read with ease. Below it a name is cut with "…", and an
                // amount is drawn whole beyond its place: no digit is ever lost.
                QString text = it.text;
                int flags = static_cast<int>(toQt(it.align)) | Qt::TextSingleLine;
                const double wide = QFontMetricsF(font, painter.device()).horizontalAdvance(text);
                if (wide > rect.width() && rect.width() > 0) {
                    Font smallest = itsFont;
                    smallest.points = std::min(itsFont.points, kSmallestPoints);
                    const int floorPixels = reportFont(smallest, dotsPerMm).pixelSize();
                    font.setPixelSize(std::max(floorPixels, static_cast<int>(font.pixelSize() * rect.width() / wide)));
                    const QFontMetricsF metrics(font, painter.device());
                    if (metrics.horizontalAdvance(text) > rect.width()) {
                        if (looksLikeAmount(text))
                            flags |= Qt::TextDontClip;
                        else
                            text = metrics.elidedText(text, Qt::ElideRight, rect.width());
                    }
                }
                painter.setFont(font);
                painter.drawText(rect, flags, text);
                break;
            }
        }
    }
    painter.restore();
}

QImage pageImage(const PageModel& model, int pageIndex, double dotsPerMm) {
    QImage image(qRound(model.width * dotsPerMm), qRound(model.height * dotsPerMm), QImage::Format_RGB32);
    image.fill(Qt::white);
    if (pageIndex >= 0 && pageIndex < model.pageCount()) {
        QPainter painter(&image);
        paintUnpacked(painter, model, pageIndex, dotsPerMm);
    }
    return image;
}

namespace {

// Every page as the PDF file at `path`, `dotsPerInch` dots an inch, its
// metadata carrying `title`: painted in memory, then written whole
// (writeFileWhole), so a full disk refuses the file by name and leaves
// neither an empty nor a cut file, and a file of that name stays as it was.
void writePdfWhole(const QString& path, const PageModel& model, const QString& title, int dotsPerInch) {
    QBuffer pdf;
    pdf.open(QIODevice::WriteOnly);
    QPdfWriter writer(&pdf);
    writer.setResolution(dotsPerInch);
    writer.setTitle(title);
    writer.setCreator(QStringLiteral("Brantolex Accounting"));
    writer.setPageLayout(pageLayoutOf(model));
    QPainter painter;
    if (!painter.begin(&writer)) throw FileNotWritten(path, QStringLiteral("halaman PDF tidak dapat dibuat"));
    const double dotsPerMm = writer.resolution() / 25.4;
    paintAll(painter, model, dotsPerMm, [&] { writer.newPage(); });
    painter.end();
    pdf.close();
    writeFileWhole(path, pdf.data());
}

}  // namespace

void printPages(QPagedPaintDevice& printer, const PageModel& model) {
    printing::Module& printing = printing::module();
    printing.setFullPage(printer);
    printer.setPageLayout(pageLayoutOf(model));
    // Printed to a file (a PDF named in the print dialog): the file is the
    // clerk's as a saved PDF is, written whole or refused, at the printer's
    // resolution and under the print's name; the printer itself writes nothing.
    const QString file = printing.outputFileName(printer);
    if (!file.isEmpty()) {
        const QString name = printing.docName(printer);
        writePdfWhole(file, model, name.isEmpty() ? model.layoutName : name, printing.resolution(printer));
        return;
    }
    QPainter painter;
    if (!painter.begin(&printer)) throw AppError(printerFailed(printer), QStringLiteral("Pesan"), MessageIcon::Warning);
    const double dotsPerMm = printing.resolution(printer) / 25.4;
    paintAll(painter, model, dotsPerMm, [&] { printer.newPage(); });
    painter.end();
    if (printing.failed(printer)) throw AppError(printerFailed(printer), QStringLiteral("Pesan"), MessageIcon::Warning);
}

void writePdf(const QString& path, const PageModel& model, const QString& title) {
    writePdfWhole(path, model, title.isEmpty() ? model.layoutName : title, 300);
}

}  // namespace bx::report
