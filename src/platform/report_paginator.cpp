// The paginator: a layout's bands placed over the grouped rows page by page,
// with group headers and footers, carried sums, wrapped texts, page breaks
// and the page count; pages laid out dry are made again from its steps.
// PageStream and paginate() run it.
#include "platform/report_pages.h"

#include "platform/clock.h"
#include "platform/format.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <map>
#include <unordered_map>
#include <unordered_set>

namespace bx::report {

// The paginator is named (not file-local) because PageStream holds one.
namespace pagination {

constexpr double kEpsilon = 0.001;

// What a band's items read: a row for fields, a row range for sums.
struct Scope {
    int row = -1;
    int begin = 0;
    int end = 0;
};

class Paginator {
public:
    // Reads the layout and the rows, orders them into their groups and
    // starts the first page; the bands are then placed by layOutTo().
    Paginator(const Layout& layout, RowSet rows) : m_layout(layout), m_rows(std::move(rows)) {
        m_model.layoutName = m_layout.name;
        std::vector<QStringList> levels;
        for (const Group& g : m_layout.groups) levels.push_back(g.keys);
        const std::vector<GroupNode> nodes = groupRows(m_rows, levels);
        // Running columns follow the rows in the order they print.
        for (const RunningColumn& rc : m_layout.running)
            addRunningSum(m_rows, rc.column, rc.add, rc.subtract, rc.opening);
        checkColumns();
        if (m_layout.carried) {
            for (const QString& column : m_layout.carried->columns) {
                const Item* item = detailItemOf(m_layout, column);
                if (!item)
                    throw ReportError(QStringLiteral("Layout %1: jumlah pindahan %2 tidak dicetak pada baris rincian.")
                                          .arg(m_layout.name, column));
                m_carriedColumns.push_back({m_rows.require(column), item, m_model.fontIndex(item->font)});
            }
            m_carriedSums.assign(m_carriedColumns.size(), Money());
        }

        if (!m_layout.documentField.isEmpty() && !m_rows.empty())
            m_model.document = m_rows.value(0, m_layout.documentField).toString().trimmed();
        m_model.width = m_layout.pageWidth();
        m_model.height = m_layout.pageHeight();
        m_bodyBottom = m_layout.pageHeight() - m_layout.margins.bottom - bandHeight(m_layout.pageFooter) -
                       (m_layout.carried ? m_layout.carried->height : 0);

        // What prints, in order: one step per band, one per group's rows.
        if (m_layout.groups.empty()) {
            // Each row keeps only itself.
            if (!m_rows.empty()) addStep({nullptr, {0, 0, m_rows.size()}, -1, Step::Details});
        } else {
            m_steps.reserve(stepsOf(nodes) + 1);
            walk(nodes, 0);
        }
        addStep({&m_layout.reportFooter,
                 {m_rows.empty() ? -1 : m_rows.size() - 1, 0, m_rows.size()},
                 m_rows.size(),
                 Step::Band});
        // A sum over every row (the report footer's) is made now, so that the
        // rows can be given back as their groups are laid out.
        for (const Band* band : m_layout.bands())
            for (const Item& it : band->items)
                if (it.kind == ItemKind::Sum && !m_totals.contains(columnOf(it)))
                    m_totals.emplace(columnOf(it), sum(columnOf(it), {-1, 0, m_rows.size()}));

        m_stepStart.opening = true;
        startPage(firstScope());
    }

    // Places bands until `pages` pages are complete or every band is placed;
    // the last page then gets its footer and "%P" the page count. True when
    // the report is complete.
    bool layOutTo(int pages) {
        while (m_next < m_steps.size() && completePages() < pages) {
            // A page started by this step is made again from here.
            m_stepStart = {m_next, m_detailRow, m_y, m_bodyUsed, m_lastRow, false, m_model.pageCount() - 1};
            advance();
        }
        if (m_next == m_steps.size() && !m_done) {
            endPage();
            resolvePageCount();
            m_done = true;
            m_pageTotal = m_model.pageCount();
            // Pages laid out dry are made again from the steps and the rows.
            if (!m_dry) {
                m_steps = {};
                m_rows = RowSet();
            }
        }
        return m_done;
    }

    // Whether the layout can be laid out dry (a chart's item is made as it is placed).
    bool canLayOutDry() const {
        for (const Band* band : m_layout.bands())
            for (const Item& it : band->items)
                if (it.kind == ItemKind::Chart && it.visible) return false;
        return true;
    }

    // Pages started from now on are laid out dry (every row kept); the
    // first page too while nothing but its headers is placed.
    void layOutDry() {
        m_dry = true;
        if (m_next > 0 || m_model.pageCount() != 1 || m_released > 0) return;
        Page& first = m_model.pages.front();
        first.items = std::pmr::deque<PageItem>(first.items.get_allocator());
        first.dry = true;
        m_pageCountItems.clear();
    }
    bool laidOutDry() const { return m_dry; }

    // The items of page `index` (laid out dry, complete), made again: the
    // steps run once more from the step that started the page, with the
    // state it had then, until the next page starts or the report ends;
    // the state of the run under way is kept. "%P" prints `count` until
    // the report is complete, then the page count.
    Page remade(int index, const QString& count) {
        const PageStart live = {m_next, m_detailRow, m_y, m_bodyUsed, m_lastRow, false};
        const PageStart liveStepStart = m_stepStart;
        const size_t liveBandsLeft = m_bandsLeft;
        const std::vector<Money> liveCarried = m_carriedSums;
        const PageStart& from = m_pageStarts[size_t(index)];
        m_next = from.next;
        m_detailRow = from.detailRow;
        m_y = from.y;
        m_bodyUsed = from.bodyUsed;
        m_lastRow = from.lastRow;
        const size_t carried = m_carriedSums.size();
        std::copy_n(m_startCarried.begin() + std::ptrdiff_t(size_t(index) * carried), carried, m_carriedSums.begin());
        Page out;
        m_replay = {&out, index, from.opening ? index - 1 : from.page, false, {}};
        // The first page starts before any step.
        if (from.opening) startPage(firstScope());
        while (m_next < m_steps.size() && !m_replay.over) advance();
        // The report ends on this page: its footer.
        if (!m_replay.over) endPage();
        const QString total = m_done ? QString::number(m_pageTotal) : count;
        for (int item : m_replay.notes) out.items[size_t(item)].text.replace(QLatin1String("%P"), total);
        m_replay = {};
        m_next = live.next;
        m_detailRow = live.detailRow;
        m_y = live.y;
        m_bodyUsed = live.bodyUsed;
        m_lastRow = live.lastRow;
        m_stepStart = liveStepStart;
        m_bandsLeft = liveBandsLeft;
        m_carriedSums = liveCarried;
        return out;
    }

    bool done() const { return m_done; }
    // Bands still to place (0 once done).
    size_t bandsLeft() const { return m_done ? 0 : m_bandsLeft; }
    // Pages no band will be added to any more.
    int completePages() const { return m_done ? m_model.pageCount() : m_model.pageCount() - 1; }
    const PageModel& model() const { return m_model; }
    PageModel take() {
        layOutTo(std::numeric_limits<int>::max());
        return std::move(m_model);
    }

    // A copy of page `index` showing `count` for the page count.
    Page pageShowing(int index, const QString& count) {
        if (m_model.pages[size_t(index)].isUnmade()) return remade(index, count);
        Page page = m_model.pages[size_t(index)];
        page.unpack();
        for (const auto& [p, item] : m_pageCountItems)
            if (p == index) page.items[size_t(item)].text.replace(QLatin1String("%P"), count);
        return page;
    }

    // Every complete page but the first is packed from now on.
    void packCompletePages() {
        m_pack = true;
        for (int p = 1; p < completePages(); ++p) packPage(p);
    }

private:
    // Places the next step's band, or the next row of its rows.
    void advance() {
        const Step& step = m_steps[m_next];
        --m_bandsLeft;
        if (step.kind == Step::Details) {
            // The rows one by one, each a detail band of its own.
            const int r = m_detailRow >= 0 ? m_detailRow : step.scope.begin;
            releaseRowsBefore(step.keepFrom < 0 ? r : step.keepFrom);
            put(m_layout.detail, {r, r, r + 1});
            for (size_t i = 0; i < m_carriedColumns.size(); ++i)
                m_carriedSums[i] += Money::of(m_rows.amountAt(r, m_carriedColumns[i].index));
            if (r + 1 < step.scope.end) {
                m_detailRow = r + 1;
            } else {
                m_detailRow = -1;
                ++m_next;
            }
            return;
        }
        ++m_next;
        releaseRowsBefore(step.keepFrom);
        if (step.kind == Step::NewPage) {
            if (m_bodyUsed) breakPage(step.scope);
        } else {
            put(*step.band, step.scope, step.keepWithLevel < 0 ? 0 : firstBandHeight(size_t(step.keepWithLevel)));
        }
    }

    // What the first page's headers read.
    Scope firstScope() const { return {m_rows.empty() ? -1 : 0, 0, m_rows.size()}; }

    // The page being laid out (0 first), in a run or in a page made again.
    int pageIndex() const { return m_replay.page ? m_replay.at : m_model.pageCount() - 1; }

    // Where the items placed now go: the page under way, none while it is
    // laid out dry; the page being made again while its steps run.
    Page* itemsTo() {
        if (m_replay.page) return m_replay.at == m_replay.index ? m_replay.page : nullptr;
        Page& page = m_model.pages.back();
        return page.dry ? nullptr : &page;
    }

    // Every field and sum names a column of the rows; its index is looked up
    // once here rather than by name on every row.
    void checkColumns() {
        for (const Band* band : m_layout.bands()) {
            bool wrapping = false;
            for (const Item& it : band->items) {
                ItemInfo& info = m_info[&it];
                if (it.kind == ItemKind::Field || it.kind == ItemKind::Sum) info.column = m_rows.require(it.column);
                info.font = m_model.fontIndex(it.font);
                info.codes = it.kind == ItemKind::Label && it.caption.contains(QLatin1Char('%'));
                wrapping = wrapping || wraps(it);
            }
            if (wrapping) m_wrappingBands.insert(band);
        }
        if (!m_layout.documentField.isEmpty()) m_rows.require(m_layout.documentField);
    }

    int columnOf(const Item& it) const {
        const auto found = m_info.find(&it);
        return found == m_info.end() || found->second.column < 0 ? m_rows.require(it.column) : found->second.column;
    }

    static double bandHeight(const Band& band) { return band.visible ? band.height : 0; }

    double firstBandHeight(size_t level) const {
        if (level < m_layout.groups.size()) return bandHeight(m_layout.groups[level].header);
        return bandHeight(m_layout.detail);
    }

    // How many steps walk() makes of `nodes` (at most: a fresh page each).
    static size_t stepsOf(const std::vector<GroupNode>& nodes) {
        size_t steps = 0;
        for (const GroupNode& node : nodes) steps += 3 + (node.children.empty() ? 1 : stepsOf(node.children));
        return steps;
    }

    void walk(const std::vector<GroupNode>& nodes, size_t level, int keepFrom = -1) {
        const Group& group = m_layout.groups[level];
        for (const GroupNode& node : nodes) {
            const int keep = level == 0 ? node.begin : keepFrom;
            const Scope scope{node.begin, node.begin, node.end};
            if (group.newPageBefore) addStep({nullptr, scope, keep, Step::NewPage});
            addStep({&group.header, scope, keep, Step::Band, std::int16_t(level + 1)});
            if (level + 1 < m_layout.groups.size())
                walk(node.children, level + 1, keep);
            else
                addStep({nullptr, {node.begin, node.begin, node.end}, keep, Step::Details});
            addStep({&group.footer, {node.end - 1, node.begin, node.end}, keep, Step::Band});
        }
    }

    // Gives back the rows that neither the next step (whose outermost group
    // starts at `keepFrom`) nor any after it reads, except the last row
    // placed (the page footer reads it).
    void releaseRowsBefore(int keepFrom) {
        if (m_dry) return;  // pages laid out dry are made again from them
        const int below = m_lastRow < 0 ? keepFrom : std::min(keepFrom, m_lastRow);
        for (; m_released < below; ++m_released) m_rows.releaseRow(m_released);
    }

    // The caption and the sums carried so far, on a row of their own at the
    // current place.
    void placeCarried(const QString& caption) {
        const CarriedTotals& c = *m_layout.carried;
        Page* to = itemsTo();
        if (!to) {
            m_y += c.height;
            return;
        }
        Page& page = *to;
        const double left = m_layout.margins.left;
        PageItem text;
        text.x = left + c.caption.x;
        text.y = m_y;
        text.w = c.caption.w > 0 ? c.caption.w : m_layout.printWidth() - c.caption.x;
        text.h = c.height;
        text.align = c.caption.align;
        text.text = caption;
        if (caption.contains(QLatin1String("%P"))) notePageCount(page);
        page.items.push_back(text);
        for (size_t i = 0; i < m_carriedColumns.size(); ++i) {
            const Item& item = *m_carriedColumns[i].item;
            const Format format = item.format == Format::Whole ? Format::Whole : Format::Standard;
            PageItem sum;
            sum.x = left + item.x;
            sum.y = m_y;
            sum.w = item.w;
            sum.h = c.height;
            sum.align = Align::Right;
            sum.font = m_carriedColumns[i].font;
            sum.text = format == Format::Whole ? formatWhole(m_carriedSums[i]) : formatStandard(m_carriedSums[i]);
            page.items.push_back(std::move(sum));
        }
        m_y += c.height;
    }

    void startPage(const Scope& scope) {
        if (m_replay.page) {
            // Made again: the page after it ends it.
            if (++m_replay.at > m_replay.index) m_replay.over = true;
        } else {
            // Where it starts, to be made again (the step under way, the
            // sums carried to it).
            m_pageStarts.push_back(m_stepStart);
            m_startCarried.insert(m_startCarried.end(), m_carriedSums.begin(), m_carriedSums.end());
            m_model.addPage().dry = m_dry;
            if (m_pack && m_model.pages.size() >= 3) packPage(m_model.pageCount() - 2);
        }
        m_y = m_layout.margins.top;
        m_bodyUsed = false;
        m_lastRow = scope.row;
        if (pageIndex() == 0) place(m_layout.reportHeader, scope);
        place(m_layout.pageHeader, scope);
    }

    void endPage() {
        double keep = m_y;
        m_y = m_bodyBottom;
        place(m_layout.pageFooter, {m_lastRow, 0, 0});
        m_y = keep;
    }

    void breakPage(const Scope& next) {
        if (m_layout.carried) placeCarried(m_layout.carried->footCaption);
        endPage();
        startPage(next);
        if (m_layout.carried) placeCarried(m_layout.carried->headCaption);
    }

    // Places a body band, first moving to a new page when it (and `keepWith`
    // mm of what must follow it) does not fit.
    void put(const Band& band, const Scope& scope, double keepWith = 0) {
        if (!band.visible || band.height <= 0) return;
        const Growth g = growth(band, scope);
        const double height = band.height + g.total;
        if (m_bodyUsed && m_y + height + keepWith > m_bodyBottom + kEpsilon) breakPage(scope);
        place(band, scope, g);
        m_bodyUsed = true;
        if (scope.row >= 0) m_lastRow = scope.row;
    }

    // The text an item prints for `scope`.
    QString textOf(const Item& it, const Scope& scope) const {
        switch (it.kind) {
            case ItemKind::Label: {
                const auto found = m_info.find(&it);
                return found == m_info.end() || found->second.codes ? expandCodes(it.caption) : it.caption;
            }
            case ItemKind::Field:
                return scope.row >= 0 ? formatted(m_rows.valueAt(scope.row, columnOf(it)), it.format) : QString();
            case ItemKind::Sum: {
                const int column = columnOf(it);
                const auto total = m_totals.find(column);
                if (scope.begin == 0 && scope.end == m_rows.size() && total != m_totals.end())
                    return formatted(total->second, it.format);
                return formatted(sum(column, scope), it.format);
            }
            case ItemKind::Count: return formatValue(scope.end - scope.begin, it.format);
            case ItemKind::Line:
            case ItemKind::Box:
            case ItemKind::Chart: break;
        }
        return {};
    }

    // formatValue(), a number's text shared with every earlier item that
    // printed the same number in the same format: a long listing repeats its
    // prices, quantities and zero sums thousands of times, and each shared
    // text is one allocation less.
    QString formatted(const QVariant& value, Format format) const {
        const int type = value.typeId();
        if (format == Format::Date && type == QMetaType::QString && !value.isNull()) {
            const QString& stored = *static_cast<const QString*>(value.constData());
            if (stored.isEmpty() || stored != m_lastDateValue) {
                m_lastDateText = formatValue(value, format);
                m_lastDateValue = stored;
            }
            return m_lastDateText;
        }
        if (format == Format::Date || type != QMetaType::Double) return formatValue(value, format);
        return formatted(*static_cast<const double*>(value.constData()), format);
    }
    QString formatted(double value, Format format) const {
        NumberKey key{0, format};
        std::memcpy(&key.bits, &value, sizeof value);
        if (const auto found = m_numbers.find(key); found != m_numbers.end()) return found->second;
        // Kept bounded: a report of all different amounts gains nothing from it.
        if (m_numbers.size() >= 1 << 16) m_numbers.clear();
        return m_numbers.emplace(key, formatValue(value, format)).first->second;
    }

    // A sum as its item prints it: from the whole sen, never through a double.
    static QString formatted(Money value, Format format) {
        switch (format) {
            case Format::Whole: return formatWhole(value);
            case Format::Bracketed:
                return value.sen() < 0 ? QStringLiteral("(%1)").arg(formatStandard(-value)) : formatStandard(value);
            case Format::Standard: return formatStandard(value);
            case Format::Text:
            case Format::Date: break;
        }
        return formatValue(value.amount(), format);
    }

    static bool wraps(const Item& it) {
        return it.visible && it.wrap && (it.kind == ItemKind::Label || it.kind == ItemKind::Field);
    }

    // How far a band grows for its wrapped texts: the lines each wrapped item
    // adds, and below which top edge (the item's bottom) they push the rest.
    struct Growth {
        std::map<long, double> below;  // bottom edge in 1/1000 mm -> mm added there
        double total = 0;
        double shiftAt(double y) const {
            double shift = 0;
            for (const auto& [bottom, added] : below)
                if (std::lround(y * 1000) >= bottom) shift += added;
            return shift;
        }
    };

    Growth growth(const Band& band, const Scope& scope) const {
        Growth g;
        if (!m_wrappingBands.contains(&band)) return g;
        for (const Item& it : band.items) {
            if (!wraps(it)) continue;
            const auto lines = wrapText(textOf(it, scope), it.w, it.font);
            const double added = static_cast<double>(lines.size() - 1) * it.h;
            double& at = g.below[std::lround((it.y + it.h) * 1000)];
            at = std::max(at, added);
        }
        for (const auto& [bottom, added] : g.below) g.total += added;
        return g;
    }

    void place(const Band& band, const Scope& scope) {
        if (band.visible) place(band, scope, growth(band, scope));
    }

    void place(const Band& band, const Scope& scope, const Growth& g) {
        if (!band.visible) return;
        // A body band taller than what is left of the page (a report footer
        // longer than a page) goes on over the next pages, cut between its
        // rows: an item that would reach below the body starts a page with
        // the items on its row and below.
        const bool body =
            &band != &m_layout.pageHeader && &band != &m_layout.pageFooter && &band != &m_layout.reportHeader;
        if (body && m_y + band.height + g.total > m_bodyBottom + kEpsilon) {
            placeAcrossPages(band, scope, g);
            return;
        }
        Page* to = itemsTo();
        if (!to) {
            m_y += band.height + g.total;
            return;
        }
        for (const Item& it : band.items)
            if (it.visible) placeItem(*to, it, scope, g, m_y);
        m_y += band.height + g.total;
    }

    // The block of `band` (RowBlock) holding an item whose top is at `y`, if any.
    static const RowBlock* blockAt(const Band& band, double y) {
        for (const RowBlock& block : band.blocks)
            if (!block.leftOut && y >= block.top - kEpsilon && y < block.top + block.height - kEpsilon) return &block;
        return nullptr;
    }

    // The rows of a band too tall for the page, each on the page it fits; a
    // block of rows (RowBlock) that does not fit in what is left of the page
    // starts the next one whole.
    void placeAcrossPages(const Band& band, const Scope& scope, const Growth& g) {
        std::vector<const Item*> items;
        for (const Item& it : band.items)
            if (it.visible) items.push_back(&it);
        std::stable_sort(items.begin(), items.end(), [](const Item* a, const Item* b) { return a->y < b->y; });
        double origin = m_y;            // where the band's top is, on the page under way
        double rowTop = -1;             // the band's row placed last on this page
        bool pageHasRows = m_bodyUsed;  // something of the body already on it
        const RowBlock* entered = nullptr;
        const auto heightOf = [&](const Item& it) {
            return wraps(it) ? double(wrapText(textOf(it, scope), it.w, it.font).size()) * it.h : double(it.h);
        };
        for (size_t i = 0; i < items.size(); ++i) {
            const Item* it = items[i];
            const double top = it->y + g.shiftAt(it->y);
            // A row is as tall as its tallest item (a text wrapped over lines
            // beside a caption of one).
            double height = heightOf(*it);
            if (top > rowTop + kEpsilon)
                for (size_t k = i + 1; k < items.size() && items[k]->y < it->y + kEpsilon; ++k)
                    height = std::max(height, heightOf(*items[k]));
            if (const RowBlock* block = blockAt(band, it->y); block && block != entered) {
                entered = block;
                const double blockTop = block->top + g.shiftAt(block->top);
                const double blockBottom = block->top + block->height + g.shiftAt(block->top + block->height);
                if (origin + blockBottom > m_bodyBottom + kEpsilon && (pageHasRows || rowTop >= 0)) {
                    breakPage(scope);
                    origin = m_y - blockTop;
                    pageHasRows = false;
                    rowTop = -1;
                }
            }
            if (top > rowTop + kEpsilon && origin + top + height > m_bodyBottom + kEpsilon &&
                (pageHasRows || rowTop >= 0)) {
                breakPage(scope);
                origin = m_y - top;
                pageHasRows = false;
            }
            rowTop = std::max(rowTop, top);
            if (Page* to = itemsTo()) placeItem(*to, *it, scope, g, origin);
        }
        m_y = origin + band.height + g.total;
    }

    // One item of a band whose top is at `top` on `page`.
    void placeItem(Page& page, const Item& it, const Scope& scope, const Growth& g, double top) {
        PageItem out;
        if (it.kind == ItemKind::Chart) out = m_model.chartItem(it.chart);
        out.x = m_layout.margins.left + it.x;
        out.y = top + it.y + g.shiftAt(it.y);
        out.w = it.w;
        out.h = it.h;
        out.align = it.align;
        const ItemInfo& info = m_info.at(&it);
        if (it.kind != ItemKind::Chart) out.font = info.font;
        if (it.kind == ItemKind::Line) out.kind = PageItem::Kind::Line;
        if (it.kind == ItemKind::Box) out.kind = PageItem::Kind::Box;
        out.text = textOf(it, scope);
        const bool pageCount = info.codes && out.text.contains(QLatin1String("%P"));
        if (wraps(it)) {
            const QStringList lines = wrapText(out.text, it.w, it.font);
            for (qsizetype i = 0; i < lines.size(); ++i) {
                PageItem line = out;
                line.y = out.y + static_cast<double>(i) * it.h;
                line.text = lines[i];
                if (pageCount && line.text.contains(QLatin1String("%P"))) notePageCount(page);
                page.items.push_back(std::move(line));
            }
            return;
        }
        if (pageCount) notePageCount(page);
        page.items.push_back(std::move(out));
    }

    // The item about to be added to `page` prints the page count.
    void notePageCount(const Page& page) {
        if (m_replay.page)
            m_replay.notes.push_back(int(page.items.size()));
        else
            m_pageCountItems.emplace_back(m_model.pageCount() - 1, int(page.items.size()));
    }

    // A column's sum over the scope's rows, each row to the sen, added exactly.
    Money sum(int column, const Scope& scope) const {
        Money total;
        for (int r = scope.begin; r < scope.end; ++r) total += Money::of(m_rows.amountAt(r, column));
        return total;
    }

    QString expandCodes(QString caption) const {
        if (!caption.contains(QLatin1Char('%'))) return caption;
        caption.replace(QLatin1String("%p"), QString::number(pageIndex() + 1));
        // The day and the time the report was made, read once: every page
        // shows the same, and the clock is not read again on each page.
        if (caption.contains(QLatin1String("%d")) || caption.contains(QLatin1String("%T"))) {
            if (m_madeAt.isNull()) {
                const QDateTime now = clock::now();
                m_madeAt = showDate(now.date());
                m_madeAtTime = now.time().toString(QStringLiteral("HH:mm:ss"));
            }
            caption.replace(QLatin1String("%d"), m_madeAt);
            caption.replace(QLatin1String("%T"), m_madeAtTime);
        }
        // "%P" stays until the page count is known.
        return caption;
    }

    // Only a caption's "%P" is the page count: a value printed from the rows
    // (a name such as "Diskon 50%Promo") prints as it stands.
    void resolvePageCount() {
        const QString count = QString::number(m_model.pages.size());
        // A packed page keeps the texts of its noted items aside, in order.
        int asidePage = -1;
        size_t aside = 0;
        for (const auto& [page, item] : m_pageCountItems) {
            Page& p = m_model.pages[size_t(page)];
            if (!p.isPacked()) {
                p.items[size_t(item)].text.replace(QLatin1String("%P"), count);
                continue;
            }
            if (page != asidePage) {
                asidePage = page;
                aside = 0;
            }
            p.aside[aside++].replace(QLatin1String("%P"), count);
        }
        m_pageCountItems = {};
    }

    // Packs page `index`, the texts still to get the page count kept aside.
    void packPage(int index) {
        std::vector<int> noted;
        for (auto it = m_pageCountItems.rbegin(); it != m_pageCountItems.rend() && it->first >= index; ++it)
            if (it->first == index) noted.push_back(it->second);
        std::reverse(noted.begin(), noted.end());
        m_model.pages[size_t(index)].pack(noted);
    }

    const Layout& m_layout;
    RowSet m_rows;
    PageModel m_model;
    double m_y = 0;
    double m_bodyBottom = 0;
    bool m_bodyUsed = false;
    int m_lastRow = -1;
    struct CarriedColumn {
        int index;
        const Item* item;
        std::uint16_t font;  // the item's, in the model's fonts
    };
    std::vector<CarriedColumn> m_carriedColumns;
    std::vector<Money> m_carriedSums;
    // What the layout's items read, looked up once: the column a field or
    // sum prints, the font, and whether a caption holds codes ("%p").
    struct ItemInfo {
        int column = -1;
        std::uint16_t font = 0;
        bool codes = false;
    };
    std::unordered_map<const Item*, ItemInfo> m_info;
    std::unordered_map<int, Money> m_totals;  // per column, over every row
    int m_released = 0;                       // rows [0, m_released) are given back
    struct NumberKey {
        std::uint64_t bits;
        Format format;
        bool operator==(const NumberKey&) const = default;
    };
    struct NumberHash {
        size_t operator()(const NumberKey& k) const {
            return std::hash<std::uint64_t>()(k.bits * 31 + static_cast<std::uint64_t>(k.format));
        }
    };
    mutable std::unordered_map<NumberKey, QString, NumberHash> m_numbers;
    // The last date read and shown (a listing's lines come a day at a time).
    mutable QString m_lastDateValue;
    mutable QString m_lastDateText;
    mutable QString m_madeAt;  // "%d" and "%T" of this report, once read
    mutable QString m_madeAtTime;
    std::vector<std::pair<int, int>> m_pageCountItems;  // page, item: texts holding "%P"
    // What prints, in order: a group's header or footer or the report
    // footer (Band), a group's rows, each a detail band with its carried sums
    // (Details), or a group's fresh page (NewPage).
    struct Step {
        enum Kind : std::uint8_t { Band, Details, NewPage };
        const report::Band* band;  // a Band's
        // The rows a band reads; the rows [begin, end) of Details.
        Scope scope;
        // The first row this step or any after it reads: the first of the
        // outermost group it belongs to (-1: each detail row its own).
        int keepFrom;
        Kind kind;
        // A group header is kept with the first band of this level (its
        // firstBandHeight); -1: with nothing.
        std::int16_t keepWithLevel = -1;
    };

    void addStep(const Step& step) {
        m_steps.push_back(step);
        m_bandsLeft += step.kind == Step::Details ? size_t(step.scope.end - step.scope.begin) : 1;
    }

    std::vector<Step> m_steps;
    size_t m_next = 0;
    int m_detailRow = -1;  // the next row of the Details step under way
    size_t m_bandsLeft = 0;
    bool m_done = false;
    bool m_pack = false;  // complete pages are packed as they are made
    bool m_dry = false;   // pages started are laid out dry, every row kept
    int m_pageTotal = 0;  // the page count, once done
    // Where a page starts: the step that started it and the state before it.
    struct PageStart {
        size_t next = 0;
        int detailRow = -1;
        double y = 0;
        bool bodyUsed = false;
        int lastRow = -1;
        bool opening = false;  // the first page, started before any step
        int page = -1;         // the page the step began on (a band may go on over pages)
    };
    PageStart m_stepStart;                // the step under way's
    std::vector<PageStart> m_pageStarts;  // per page
    std::vector<Money> m_startCarried;    // per page, the sums carried to it
    // A page being made again (remade()): where its items go, which page it
    // is, the page the steps are on, whether the next one has started, and
    // its items that print "%P".
    struct Replay {
        Page* page = nullptr;
        int index = -1;
        int at = -1;
        bool over = false;
        std::vector<int> notes;
    };
    Replay m_replay;
    std::unordered_set<const Band*> m_wrappingBands;
};

}  // namespace pagination

using pagination::Paginator;

PageModel paginate(const Layout& layout, RowSet rows) { return Paginator(layout, std::move(rows)).take(); }

struct PageStream::Work final : PageMaker {
    Work(const Layout& l, RowSet rows) : layout(l), paginator(layout, std::move(rows)) {}
    Page made(int page) override { return paginator.remade(page, {}); }
    const Layout layout;  // the paginator points into it
    Paginator paginator;
};

PageStream::PageStream(const Layout& layout, RowSet rows) : m_work(std::make_shared<Work>(layout, std::move(rows))) {}
PageStream::~PageStream() = default;
bool PageStream::layOutTo(int pages) { return m_work->paginator.layOutTo(pages); }
bool PageStream::done() const { return m_work->paginator.done(); }
std::size_t PageStream::bandsLeft() const { return m_work->paginator.bandsLeft(); }
int PageStream::completePages() const { return m_work->paginator.completePages(); }
const PageModel& PageStream::model() const { return m_work->paginator.model(); }
const PageModel& PageStream::finished() {
    layOutTo(std::numeric_limits<int>::max());
    return model();
}
PageModel PageStream::take() {
    PageModel model = m_work->paginator.take();
    // Its dry pages are made from the paginator's rows, kept with them.
    if (m_work->paginator.laidOutDry()) model.maker = m_work;
    return model;
}
Page PageStream::pageShowing(int page, const QString& count) const {
    // Made again from the rows, the run under way left as it was.
    return m_work->paginator.pageShowing(page, count);
}
void PageStream::packCompletePages() { m_work->paginator.packCompletePages(); }
bool PageStream::layOutDry() {
    if (!m_work->paginator.canLayOutDry()) return false;
    m_work->paginator.layOutDry();
    return true;
}

}  // namespace bx::report
