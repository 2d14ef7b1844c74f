/*
 * Widens the columns of a table or tree view so that a sample of the widest value fits in the
 * view's font and the heading fits in the header's font, and sums the shown columns to size a
 * window. fitColumn takes the larger of those two widths and hands it to widen, which only ever
 * grows a column. columnHeader picks the header; for any other view the fitting does nothing and
 * columnsWidth returns just the frame and scroll bar.
 */
#include "platform/ui/column_fit.h"

#include <QAbstractItemModel>
#include <QFontMetrics>
#include <QHeaderView>
#include <QScrollBar>
#include <QTableView>
#include <QTreeView>
#include <algorithm>

namespace bx {

namespace columns {

// These strings are only measured, through cellWidth in fitColumn; no cell shows them.
QString amount() { return QStringLiteral("-999,999,999,999.99"); }
QString quantity() { return QStringLiteral("-999,999,999.99"); }
QString date() { return QStringLiteral("00/00/0000"); }
QString documentNumber() { return QStringLiteral("WW0000WW0000"); }
QString barcode() { return QStringLiteral("0000000000000"); }

}  // namespace columns

// 16 pixels cover the margins: text 100 pixels wide asks for 116.
int cellWidth(const QFontMetrics& metrics, const QString& text) { return metrics.horizontalAdvance(text) + 16; }

QHeaderView* columnHeader(const QAbstractItemView* view) {
    if (const auto* table = qobject_cast<const QTableView*>(view)) return table->horizontalHeader();
    if (const auto* tree = qobject_cast<const QTreeView*>(view)) return tree->header();
    return nullptr;
}

namespace {

int headingWidth(const QAbstractItemView* view, int column) {
    const QHeaderView* header = columnHeader(view);
    // With no header, no model or a blank heading, the heading asks for 0 pixels, so only the
    // cell's width counts.
    if (!header || !view->model()) return 0;
    const QString heading = view->model()->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
    if (heading.trimmed().isEmpty()) return 0;
    // The heading's text, its margins and room for a sort mark.
    return QFontMetrics(header->font()).horizontalAdvance(heading) + 20;
}

void widen(QAbstractItemView* view, int column, int width) {
    QHeaderView* header = columnHeader(view);
    if (!header || column < 0 || column >= header->count()) return;
    // A column is only grown: a 120-pixel section asked for 100 stays 120. An out-of-range column
    // is ignored.
    if (header->sectionSize(column) < width) header->resizeSection(column, width);
}

}  // namespace

void fitColumn(QAbstractItemView* view, int column, const QString& widest) {
    // Example: a 116-pixel cell and a 90-pixel heading widen the column to 116.
    widen(view, column, std::max(cellWidth(view->fontMetrics(), widest), headingWidth(view, column)));
}

void fitColumns(QAbstractItemView* view, std::initializer_list<std::pair<int, QString>> columns) {
    for (const auto& [column, widest] : columns) fitColumn(view, column, widest);
}

void fitHeadings(QAbstractItemView* view) {
    const QHeaderView* header = columnHeader(view);
    if (!header) return;
    for (int c = 0; c < header->count(); ++c)
        if (!header->isSectionHidden(c)) widen(view, c, headingWidth(view, c));
}

int columnsWidth(const QAbstractItemView* view) {
    const QHeaderView* header = columnHeader(view);
    // Both sides of the frame, plus the scroll bar's hinted width whether or not the bar is shown.
    int width = 2 * view->frameWidth() + view->verticalScrollBar()->sizeHint().width();
    if (!header) return width;
    for (int c = 0; c < header->count(); ++c)
        if (!header->isSectionHidden(c)) width += header->sectionSize(c);
    // A table's row header counts only while it is visible.
    if (const auto* table = qobject_cast<const QTableView*>(view); table && table->verticalHeader()->isVisible())
        width += table->verticalHeader()->sizeHint().width();
    return width;
}

}  // namespace bx
