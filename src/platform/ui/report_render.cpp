#include "platform/ui/report_render.h"

#include "platform/errors.h"

#include <QFile>
#include <QFont>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>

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
    return QPageLayout(QPageSize(portrait, QPageSize::Millimeter), landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                       QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}

// Paints all pages on a device already set to the model's paper; `newPage`
// moves the device to the next sheet.
template <typename NewPage>
void paintAll(QPainter& painter, const PageModel& model, double dotsPerMm, NewPage newPage) {
    for (size_t i = 0; i < model.pages.size(); ++i) {
        if (i > 0) newPage();
        paintPage(painter, model.pages[i], dotsPerMm);
    }
}

QString printerFailed(const QPrinter& printer) {
    QString name = printer.printerName();
    if (printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty())
        name = printer.outputFileName();
    const QString text = name.isEmpty() ? QStringLiteral("Printer tidak bisa mulai mencetak.")
                                        : QStringLiteral("Printer %1 tidak bisa mulai mencetak.").arg(name);
    return text + QStringLiteral("\nPeriksa printernya (menyala, tersambung, ada kertas), lalu cetak lagi.");
}

}  // namespace

void paintPage(QPainter& painter, const Page& page, double dotsPerMm) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    QPen pen(Qt::black);
    pen.setWidthF(std::max(1.0, 0.2 * dotsPerMm));
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    for (const PageItem& it : page.items) {
        const QRectF rect(it.x * dotsPerMm, it.y * dotsPerMm, it.w * dotsPerMm, it.h * dotsPerMm);
        switch (it.kind) {
        case PageItem::Kind::Line:
            painter.drawLine(rect.topLeft(), rect.topRight());
            break;
        case PageItem::Kind::Box:
            painter.drawRect(rect);
            break;
        case PageItem::Kind::Text: {
            if (it.text.isEmpty()) break;
            QFont font(it.font.family.isEmpty() ? QStringLiteral("Sans Serif") : it.font.family);
            // Point size in device dots, so the text has the same size on any device.
            font.setPixelSize(std::max(1, qRound(it.font.points * 25.4 / 72.0 * dotsPerMm)));
            font.setBold(it.font.bold);
            font.setItalic(it.font.italic);
            font.setUnderline(it.font.underline);
            // The layouts size their columns for what they print; should a face
            // here still run wider, the text is set smaller rather than cut, so
            // that no digit of an amount is lost.
            const double wide = QFontMetricsF(font, painter.device()).horizontalAdvance(it.text);
            if (wide > rect.width() && rect.width() > 0)
                font.setPixelSize(std::max(1, static_cast<int>(font.pixelSize() * rect.width() / wide)));
            painter.setFont(font);
            painter.drawText(rect, static_cast<int>(toQt(it.align)) | Qt::TextSingleLine, it.text);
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
        paintPage(painter, model.pages[static_cast<size_t>(pageIndex)], dotsPerMm);
    }
    return image;
}

void printPages(QPrinter& printer, const PageModel& model) {
    printer.setFullPage(true);
    printer.setPageLayout(pageLayoutOf(model));
    QPainter painter;
    if (!painter.begin(&printer)) throw AppError(printerFailed(printer), QStringLiteral("Pesan"), MessageIcon::Warning);
    const double dotsPerMm = printer.resolution() / 25.4;
    paintAll(painter, model, dotsPerMm, [&] { printer.newPage(); });
    painter.end();
    if (printer.printerState() == QPrinter::Error)
        throw AppError(printerFailed(printer), QStringLiteral("Pesan"), MessageIcon::Warning);
}

void writePdf(const QString& path, const PageModel& model, const QString& title) {
    QPdfWriter writer(path);
    writer.setResolution(300);
    writer.setTitle(title.isEmpty() ? model.layoutName : title);
    writer.setCreator(QStringLiteral("Brantolex Accounting"));
    writer.setPageLayout(pageLayoutOf(model));
    QPainter painter;
    if (!painter.begin(&writer))
        throw StorageError(QStringLiteral("File PDF tidak bisa dibuat : ") + path, {});
    const double dotsPerMm = writer.resolution() / 25.4;
    paintAll(painter, model, dotsPerMm, [&] { writer.newPage(); });
    painter.end();
    if (!QFile::exists(path)) throw StorageError(QStringLiteral("File PDF tidak bisa dibuat : ") + path, {});
}

}  // namespace bx::report
