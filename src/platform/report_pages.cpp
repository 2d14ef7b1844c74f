// A page model's texts: values formatted and wrapped, texts fitted to their
// width, the model's fonts, charts and pages made again, and the text dump
// the golden files compare. The paginator is report_paginator.cpp, the
// packed pages report_page_packing.cpp.
#include "platform/report_pages.h"

#include "platform/format.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <deque>
#include <map>

namespace bx::report {

// Null or invalid values print empty. Text keeps a stored string as it is, and dates go through
// showDate. The three numeric formats read the value as a double, or else through parseStandard.
// Date accepts a date, a date-time or the leading ISO date of a text.
QString formatValue(const QVariant& value, Format format) {
    if (value.isNull() || !value.isValid()) return {};
    switch (format) {
        case Format::Text:
            if (value.typeId() == QMetaType::QString) return *static_cast<const QString*>(value.constData());
            if (value.typeId() == QMetaType::QDate) return showDate(value.toDate());
            return value.toString();
        case Format::Standard:
        case Format::Bracketed:
        case Format::Whole: {
            bool ok = false;
            double v = value.toDouble(&ok);
            // A value that is not a number is read as a formatted amount text; when even that
            // fails, it prints as it stands.
            if (!ok) {
                auto parsed = parseStandard(value.toString());
                if (!parsed) return value.toString();
                v = *parsed;
            }
            if (format == Format::Bracketed)
                return v <= -0.005 ? QStringLiteral("(%1)").arg(formatStandard(-v)) : formatStandard(v);
            return format == Format::Standard ? formatStandard(v) : formatWhole(v);
        }
        case Format::Date: {
            if (value.typeId() == QMetaType::QDate || value.typeId() == QMetaType::QDateTime)
                return showDate(value.toDate());
            QString t = value.toString();
            // Only the first ten characters are read as an ISO date, so a text with a time after
            // the day shows just the day; an unreadable text prints unchanged.
            QDate d = fromIsoDate(t.left(10));
            return d.isValid() ? showDate(d) : t;
        }
    }
    return value.toString();
}

// Greedy wrapping: each word joins the current line while the joined text still fits. Because the
// width test runs only when the line already holds a word, an overwide word stands alone.
// Splitting skips empty parts, so runs of blanks collapse. An empty text yields one empty line.
// Example: if "ab cd" fits but "ab cd ef" does not, the lines are "ab cd" and "ef".
QStringList wrapText(const QString& text, double width, const Font& font) {
    QStringList lines;
    QString line;
    for (const QString& word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QString longer = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
        if (!line.isEmpty() && textWidth(longer, font) > width) {
            lines << line;
            line = word;
        } else {
            line = longer;
        }
    }
    lines << line;
    return lines;
}

namespace {

// Blanks at the end of a caption print nothing.
QString trailingBlanksCut(QString text) {
    while (text.endsWith(QLatin1Char(' '))) text.chop(1);
    return text;
}

}  // namespace

// A dry page whose items are not made is rebuilt by the maker; any other page is unpacked.
void PageModel::unpack(int page) {
    Page& p = pages[size_t(page)];
    if (p.isUnmade() && maker) {
        Page made = maker->made(page);
        // assign fills the page's own deque, so the made items sit in the memory of the page's
        // allocator rather than in the made page's.
        p.items.assign(std::make_move_iterator(made.items.begin()), std::make_move_iterator(made.items.end()));
        return;
    }
    p.unpack();
}

void PageModel::putAway(int page) {
    Page& p = pages[size_t(page)];
    // A dry page drops its items by taking an empty deque on the same allocator. isUnmade() is
    // then true again, and the next unpack makes the items once more.
    if (p.dry && maker) {
        p.items = std::pmr::deque<PageItem>(p.items.get_allocator());
        return;
    }
    p.pack();
}

// The copy holds its items apart from the model's pool. An unmade dry page comes straight from the
// maker instead.
Page PageModel::withItems(int page) const {
    const Page& p = pages[size_t(page)];
    if (p.isUnmade() && maker) return maker->made(page);
    Page copy = p;
    copy.unpack();
    return copy;
}

const Font& PageModel::fontOf(const PageItem& item) const {
    // A chart's index field names a chart, not a font, so a chart gets the default font, as does
    // an index past the end of fonts.
    return item.kind != PageItem::Kind::Chart && item.font < fonts.size() ? fonts[item.font] : fonts.front();
}

const ChartData* PageModel::chartOf(const PageItem& item) const {
    return item.kind == PageItem::Kind::Chart && item.font < charts.size() ? charts[item.font].get() : nullptr;
}

// The search is linear and uses Font's equality. The bound of 4096 matches the 12-bit index field
// of PageItem. Past it, ReportError names the layout.
std::uint16_t PageModel::fontIndex(const Font& font) {
    const auto found = std::find(fonts.begin(), fonts.end(), font);
    if (found != fonts.end()) return static_cast<std::uint16_t>(found - fonts.begin());
    if (fonts.size() >= PageItem::kMostIndexes)
        throw ReportError(QStringLiteral("Layout %1: terlalu banyak jenis huruf.").arg(layoutName));
    fonts.push_back(font);
    return static_cast<std::uint16_t>(fonts.size() - 1);
}

// Charts are not shared: every call appends a new one, and its position becomes the item's index,
// within the same 4096 bound as fonts.
PageItem PageModel::chartItem(ChartData chart) {
    PageItem item;
    item.kind = PageItem::Kind::Chart;
    if (charts.size() >= PageItem::kMostIndexes)
        throw ReportError(QStringLiteral("Layout %1: terlalu banyak grafik.").arg(layoutName));
    item.font = static_cast<std::uint16_t>(charts.size());
    charts.push_back(std::make_shared<const ChartData>(std::move(chart)));
    return item;
}

// Only items at hand are measured: a packed or unmade page has an empty items list and adds
// nothing. The 0.01 mm allowance absorbs rounding.
std::vector<QString> overflowingTexts(const PageModel& model) {
    std::vector<QString> out;
    for (const Page& page : model.pages)
        for (const PageItem& it : page.items)
            if (it.kind == PageItem::Kind::Text &&
                textWidth(trailingBlanksCut(it.text), model.fontOf(it)) > it.w + 0.01)
                out.push_back(it.text);
    return out;
}

bool looksLikeAmount(const QString& text) {
    static const QRegularExpression amount(QStringLiteral("^\\(?-?[0-9][0-9,]*(\\.[0-9]+)?\\)?$"));
    // The text is trimmed first. "1,234.50" and "(12)" match; "12." does not, because decimals
    // need a digit.
    return amount.match(text.trimmed()).hasMatch();
}

// The text's size is scaled down by the ratio of its place to its width. A name that still does
// not fit is then cut. Example: a 9 pt text measuring 60 mm in a 40 mm item gives 9*40/60 = 6,
// raised to the 7.5 floor.
FittedText fitText(const PageItem& item, const Font& font) {
    FittedText out{font.points, item.text};
    const QString shown = trailingBlanksCut(item.text);
    const double wide = textWidth(shown, font);
    // With no width (zero or negative), or a text that fits, the original text is kept, trailing
    // blanks included.
    if (item.w <= 0 || wide <= item.w + 0.01) return out;
    // A font already below 7.5 pt keeps its own size as the floor, so fitting never enlarges a
    // text.
    const double smallest = std::min(font.points, kSmallestPoints);
    out.points = std::max(smallest, font.points * item.w / wide);
    Font at = font;
    at.points = out.points;
    if (textWidth(shown, at) <= item.w + 0.01 || looksLikeAmount(shown)) return out;
    const QString ellipsis(QChar(0x2026));
    QString cut = shown;
    while (!cut.isEmpty() && textWidth(cut + ellipsis, at) > item.w + 0.01) cut.chop(1);
    out.text = cut + ellipsis;
    return out;
}

std::vector<QString> amountsBelowSmallest(const PageModel& model) {
    std::vector<QString> out;
    for (const Page& page : model.pages)
        for (const PageItem& it : page.items) {
            if (it.kind != PageItem::Kind::Text || !looksLikeAmount(it.text)) continue;
            // fitText keeps amounts whole, so any amount still wider than its place at the fitted
            // size is reported.
            const FittedText fit = fitText(it, model.fontOf(it));
            Font at = model.fontOf(it);
            at.points = fit.points;
            if (textWidth(trailingBlanksCut(fit.text), at) > it.w + 0.01) out.push_back(it.text);
        }
    return out;
}

namespace {

// The lines a chart prints in a text dump.
QStringList chartLines(const ChartData& chart) {
    // The labels line starts with "|", leaving the name column empty above the series rows; values
    // use formatStandard.
    QStringList out{
        QStringLiteral("Grafik %1: %2")
            .arg(chart.kind == ChartData::Kind::Bar ? QStringLiteral("batang") : QStringLiteral("garis"), chart.title)};
    out << QLatin1Char('|') + chart.labels.join(QLatin1Char('|'));
    for (const ChartSeries& series : chart.series) {
        QStringList cells{series.name};
        for (double v : series.values) cells << formatStandard(v);
        out << cells.join(QLatin1Char('|'));
    }
    return out;
}

}  // namespace

// Items are grouped by top edge rounded to 0.1 mm. The ordered map puts rows top to bottom, and
// each row is sorted by x. Example: a right-aligned "1,234.50" at x=100, w=30 ends at column
// lround(65) and starts at 57.
QString dumpText(const PageModel& model) {
    constexpr double kMmPerChar = 2.0;
    QString out;
    for (size_t p = 0; p < model.pages.size(); ++p) {
        out += QStringLiteral("==== Halaman %1 ====\n").arg(p + 1);
        std::map<long, std::vector<const PageItem*>> lines;
        // A deque keeps the addresses stored in lines valid while more chart texts are appended.
        std::deque<PageItem> chartTexts;  // a chart's lines, 0.1 mm apart from its top
        // A page laid out dry or packed is dumped from its items made.
        const Page& kept = model.pages[p];
        // A made page is built only when the kept page does not hold its items, and it lives
        // through the loop that points into it.
        const Page made = kept.holdsItems() ? Page() : model.withItems(int(p));
        for (const PageItem& it : (kept.holdsItems() ? kept : made).items) {
            if (const ChartData* chart = it.kind == PageItem::Kind::Chart ? model.chartOf(it) : nullptr) {
                const QStringList texts = chartLines(*chart);
                for (qsizetype i = 0; i < texts.size(); ++i) {
                    PageItem& text = chartTexts.emplace_back();
                    text.x = it.x;
                    text.y = it.y + 0.1 * static_cast<double>(i);
                    text.text = texts[i];
                    lines[std::lround(text.y * 10)].push_back(&text);
                }
                continue;
            }
            if (it.kind == PageItem::Kind::Box || it.kind == PageItem::Kind::Chart) continue;
            if (it.kind == PageItem::Kind::Text && it.text.isEmpty()) continue;
            lines[std::lround(it.y * 10)].push_back(&it);
        }
        for (auto& [y, items] : lines) {
            std::sort(items.begin(), items.end(), [](const PageItem* a, const PageItem* b) { return a->x < b->x; });
            QString line;
            for (const PageItem* it : items) {
                QString text = it->kind == PageItem::Kind::Line
                                   ? QString(std::max(1L, std::lround(it->w / kMmPerChar)), QLatin1Char('-'))
                                   : it->text;
                long start = std::lround(it->x / kMmPerChar);
                if (it->kind == PageItem::Kind::Text && it->align == Align::Right)
                    start = std::lround((it->x + it->w) / kMmPerChar) - text.size();
                else if (it->kind == PageItem::Kind::Text && it->align == Align::Center)
                    start = std::lround((it->x + it->w / 2) / kMmPerChar) - text.size() / 2;
                // Each item after the first starts at least one blank past the row so far, so
                // overlapping items shift right rather than overwrite. Example: a row 12 long and
                // a start of 10 give a start of 13.
                long minStart = line.isEmpty() ? 0 : line.size() + 1;
                start = std::max(start, minStart);
                if (line.size() < start) line += QString(start - line.size(), QLatin1Char(' '));
                line += text;
            }
            while (line.endsWith(QLatin1Char(' '))) line.chop(1);
            out += line + QLatin1Char('\n');
        }
    }
    return out;
}

}  // namespace bx::report
