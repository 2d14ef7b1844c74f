/*
 * Measures text in millimetres from fixed per-character advances, places amount columns, and
 * builds and edits report layouts. A Layout's bands are visited in print order, and its items and
 * blocks are found by name without regard to case; a block can later be left out, closing up the
 * space its rows took. LayoutBuilder keeps a current band (its kind and group level), a current
 * row (its top and height) and an optional open block. Each added item goes into the current row,
 * and a row is started when none is open; the modifiers such as named or bold then act on the
 * band's last item. A block must be closed before another band is selected or build is called,
 * group levels are made in order from 1, and build checks names, totals and group keys before
 * returning a copy.
 */
#include "platform/report_layout.h"

#include <QSet>
#include <algorithm>
#include <cmath>

namespace bx::report {

namespace {

// Advance widths of the printable ASCII characters (blank to '~') in
// DejaVu Sans, in 1/2048 of the em, plain and bold; a row per 32 characters
// (blank to '?', '@' to '_', '`' to '~').
// clang-format off
constexpr int kPlainAdvance[95] = {
    651, 821, 942, 1716, 1303, 1946, 1597, 563, 799, 799, 1024, 1716, 651, 739, 651, 690, 1303, 1303, 1303, 1303, 1303, 1303, 1303, 1303, 1303, 1303, 690, 690, 1716, 1716, 1716, 1087,
    2048, 1401, 1405, 1430, 1577, 1294, 1178, 1587, 1540, 604, 604, 1343, 1141, 1767, 1532, 1612, 1235, 1612, 1423, 1300, 1251, 1499, 1401, 2025, 1403, 1251, 1403, 799, 690, 799, 1716, 1024,
    1024, 1255, 1300, 1126, 1300, 1260, 721, 1300, 1298, 569, 569, 1186, 569, 1995, 1298, 1253, 1300, 1300, 842, 1067, 803, 1298, 1212, 1675, 1212, 1212, 1075, 1303, 690, 1303, 1716,
};
constexpr int kBoldAdvance[95] = {
    713, 934, 1067, 1716, 1425, 2052, 1786, 627, 936, 936, 1071, 1716, 778, 850, 778, 748, 1425, 1425, 1425, 1425, 1425, 1425, 1425, 1425, 1425, 1425, 819, 819, 1716, 1716, 1716, 1188,
    2048, 1585, 1561, 1503, 1700, 1399, 1399, 1681, 1714, 762, 762, 1587, 1305, 2038, 1714, 1741, 1501, 1741, 1577, 1475, 1397, 1663, 1585, 2259, 1579, 1483, 1485, 936, 748, 936, 1716, 1024,
    1024, 1382, 1466, 1214, 1466, 1389, 891, 1466, 1458, 702, 702, 1362, 702, 2134, 1458, 1407, 1466, 1466, 1010, 1219, 979, 1458, 1335, 1892, 1321, 1335, 1192, 1458, 748, 1458, 1716,
};
// clang-format on
constexpr int kWidestAdvance = 2259;  // bold 'W', for anything else

}  // namespace

// Looks only in the detail band and returns the first Field item whose column matches without
// regard to case, or null when there is none.
const Item* detailItemOf(const Layout& layout, const QString& column) {
    for (const Item& it : layout.detail.items)
        if (it.kind == ItemKind::Field && it.column.compare(column, Qt::CaseInsensitive) == 0) return &it;
    return nullptr;
}

// Sums the advance of each character from the table, with no font metrics. Any character outside
// blank to '~' counts as the widest advance: at 10 pt, one such character is 2259 / 2048 * 10 *
// 25.4 / 72 ≈ 3.89 mm.
double textWidth(const QString& text, const Font& font) {
    const int* advance = font.bold ? kBoldAdvance : kPlainAdvance;
    double units = 0;
    for (const QChar c : text) {
        const ushort u = c.unicode();
        units += (u >= 32 && u < 127) ? advance[u - 32] : kWidestAdvance;
    }
    // Italic and underline keep the advances; points to mm: 1 pt = 25.4 / 72 mm.
    return units / 2048.0 * font.points * 25.4 / 72.0;
}

// The width of the widest amount text in this font, rounded up to whole millimetres, plus 1 mm;
// for example, 23.2 mm becomes 25 mm.
double amountWidth(const Font& font) { return std::ceil(textWidth(QString::fromLatin1(kWidestAmount), font)) + 1; }

// A right-aligned column at x, wide enough for the widest amount in a default font that is plain
// or bold as asked.
Col amountCol(double x, bool bold) {
    Font font;
    font.bold = bold;
    return {x, amountWidth(font), Align::Right};
}

// The same column shifted so that its right edge lands on `right`: with right 190 and a width of
// 25, x becomes 165.
Col amountColEndingAt(double right, bool bold) {
    Col c = amountCol(0, bold);
    c.x = right - c.w;
    return c;
}

// Columns with a width of 0 or less take the width left over after the fixed columns and the gaps
// between them, each taking all of that rest, which is never less than 0. With printWidth 180,
// widths 30, 0 and 40 and gap 5, the rest is 180 - 70 - 10 = 100, and the columns are placed at x
// 0, 35 and 140.
std::vector<Col> columnsAcross(double printWidth, std::vector<Col> columns, double gap) {
    double fixed = 0;
    for (const Col& c : columns) fixed += c.w;
    const double rest = printWidth - fixed - gap * (columns.empty() ? 0 : columns.size() - 1);
    double x = 0;
    for (Col& c : columns) {
        if (c.w <= 0) c.w = std::max(0.0, rest);
        c.x = x;
        x += c.w + gap;
    }
    return columns;
}

// The message shown is a fixed heading, followed by the reason on a line of its own when the
// reason is not empty; the reason is also kept alone in m_reason.
ReportError::ReportError(const QString& reason)
    : AppError(QStringLiteral("Laporan tidak bisa ditampilkan") +
                   (reason.isEmpty() ? QString() : QStringLiteral("\n") + reason),
               QStringLiteral("Pesan"), MessageIcon::Critical),
      m_reason(reason) {}

// ---- Layout ----

double Layout::pageWidth() const { return orientation == Orientation::Portrait ? paper.width : paper.height; }

// Landscape swaps the paper's height and width, just as pageWidth does.
double Layout::pageHeight() const { return orientation == Orientation::Portrait ? paper.height : paper.width; }

// Print order: report header, page header, group headers outermost first, detail, group footers
// innermost first, page footer, report footer. The pointers are into this Layout and stop being
// valid once the groups vector reallocates.
std::vector<const Band*> Layout::bands() const {
    std::vector<const Band*> out{&reportHeader, &pageHeader};
    for (const Group& g : groups) out.push_back(&g.header);
    out.push_back(&detail);
    for (auto it = groups.rbegin(); it != groups.rend(); ++it) out.push_back(&it->footer);
    out.push_back(&pageFooter);
    out.push_back(&reportFooter);
    return out;
}

// Takes its order from the const version, so both lists always match.
std::vector<Band*> Layout::bands() {
    std::vector<Band*> out;
    for (const Band* b : std::as_const(*this).bands()) out.push_back(const_cast<Band*>(b));
    return out;
}

// Returns the first item in band order whose name matches without regard to case, or null when
// none does.
Item* Layout::find(const QString& itemName) {
    for (Band* band : bands())
        for (Item& it : band->items)
            if (it.name.compare(itemName, Qt::CaseInsensitive) == 0) return &it;
    return nullptr;
}

// Reuses find, which reads the layout and does not change it.
bool Layout::hasItem(const QString& itemName) const { return const_cast<Layout*>(this)->find(itemName) != nullptr; }

// Throws a ReportError naming the item and the layout when no item has that name, as setCaption
// and setVisible also do.
const Item& Layout::item(const QString& itemName) const {
    const Item* it = const_cast<Layout*>(this)->find(itemName);
    if (!it) throw ReportError(QStringLiteral("Isian %1 tidak ada pada layout %2.").arg(itemName, name));
    return *it;
}

void Layout::setCaption(const QString& itemName, const QString& caption) {
    Item* it = find(itemName);
    if (!it) throw ReportError(QStringLiteral("Isian %1 tidak ada pada layout %2.").arg(itemName, name));
    it->caption = caption;
}

void Layout::setVisible(const QString& itemName, bool visible) {
    Item* it = find(itemName);
    if (!it) throw ReportError(QStringLiteral("Isian %1 tidak ada pada layout %2.").arg(itemName, name));
    it->visible = visible;
}

// Removes the rows of the first block with this name from its band. Items at or below the block's
// bottom move up by its height, items starting inside it are hidden but stay in place, later
// blocks move up, and the band shrinks. With top 10 and height 6, an item at y 16 moves to 10, one
// at 12 is hidden and one at 4 is untouched.
void Layout::leaveOut(const QString& blockName) {
    // Absorbs the rounding left by summing row heights as doubles, so an item that sits exactly on
    // an edge counts as on it.
    constexpr double kEpsilon = 0.001;
    for (Band* band : bands())
        for (RowBlock& block : band->blocks) {
            if (block.name.compare(blockName, Qt::CaseInsensitive) != 0) continue;
            // A block already left out changes nothing on a second call.
            if (block.leftOut) return;
            const double bottom = block.top + block.height;
            for (Item& it : band->items) {
                if (it.y >= bottom - kEpsilon)
                    it.y -= block.height;
                else if (it.y >= block.top - kEpsilon)
                    it.visible = false;
            }
            for (RowBlock& other : band->blocks)
                if (&other != &block && other.top >= bottom - kEpsilon) other.top -= block.height;
            band->height -= block.height;
            block.leftOut = true;
            return;
        }
    // This is reached only when no band has a block with this name.
    throw ReportError(QStringLiteral("Blok %1 tidak ada pada layout %2.").arg(blockName, name));
}

// A block that has been left out still counts as present.
bool Layout::hasBlock(const QString& blockName) const {
    for (const Band* band : bands())
        for (const RowBlock& block : band->blocks)
            if (block.name.compare(blockName, Qt::CaseInsensitive) == 0) return true;
    return false;
}

namespace {

// Each series must hold exactly one value per label; otherwise it throws, giving both counts and
// the series name.
void checkChart(const QString& layout, const QString& item, const ChartData& data) {
    for (const ChartSeries& series : data.series)
        if (series.values.size() != static_cast<size_t>(data.labels.size()))
            throw ReportError(QStringLiteral("Layout %1: grafik %2 punya %3 label, seri %4 punya %5 nilai.")
                                  .arg(layout, item)
                                  .arg(data.labels.size())
                                  .arg(series.name)
                                  .arg(series.values.size()));
}

}  // namespace

// The data is checked before the item's chart is replaced, so a throw leaves the old chart in
// place.
void Layout::setChart(const QString& itemName, ChartData data) {
    Item* it = find(itemName);
    if (!it || it->kind != ItemKind::Chart)
        throw ReportError(QStringLiteral("Grafik %1 tidak ada pada layout %2.").arg(itemName, name));
    checkChart(name, itemName, data);
    it->chart = std::move(data);
}

// Only the first running column whose name matches, without regard to case, gets the opening
// balance.
void Layout::setOpening(const QString& column, double opening) {
    for (RunningColumn& r : running)
        if (r.column.compare(column, Qt::CaseInsensitive) == 0) {
            r.opening = opening;
            return;
        }
    throw ReportError(QStringLiteral("Kolom saldo %1 tidak ada pada layout %2.").arg(column, name));
}

// ---- LayoutBuilder ----

LayoutBuilder::LayoutBuilder(QString layoutName) { m_layout.name = std::move(layoutName); }

LayoutBuilder& LayoutBuilder::documentField(const QString& column) {
    m_layout.documentField = column;
    return *this;
}

LayoutBuilder& LayoutBuilder::paper(Paper p) {
    m_layout.paper = p;
    return *this;
}

LayoutBuilder& LayoutBuilder::landscape() {
    m_layout.orientation = Orientation::Landscape;
    return *this;
}

LayoutBuilder& LayoutBuilder::margins(Margins m) {
    m_layout.margins = m;
    return *this;
}

// Group bands are indexed by m_level - 1, so level 1 is the outermost group. The last return is
// reached only for a value outside the enum.
Band& LayoutBuilder::current() {
    switch (m_kind) {
        case BandKind::ReportHeader: return m_layout.reportHeader;
        case BandKind::PageHeader: return m_layout.pageHeader;
        case BandKind::GroupHeader: return m_layout.groups[static_cast<size_t>(m_level - 1)].header;
        case BandKind::GroupFooter: return m_layout.groups[static_cast<size_t>(m_level - 1)].footer;
        case BandKind::Detail: return m_layout.detail;
        case BandKind::PageFooter: return m_layout.pageFooter;
        case BandKind::ReportFooter: return m_layout.reportFooter;
    }
    return m_layout.detail;
}

// Refused while a block is open, because the block records its band and its top. Clearing m_hasRow
// makes the next item start a fresh row in the newly selected band.
LayoutBuilder& LayoutBuilder::select(BandKind kind, int level) {
    if (m_block)
        throw ReportError(QStringLiteral("Layout %1: blok %2 belum ditutup.").arg(m_layout.name, m_block->name));
    m_kind = kind;
    m_level = level;
    m_hasRow = false;
    return *this;
}

LayoutBuilder& LayoutBuilder::reportHeader() { return select(BandKind::ReportHeader, 0); }
LayoutBuilder& LayoutBuilder::pageHeader() { return select(BandKind::PageHeader, 0); }
LayoutBuilder& LayoutBuilder::detail() { return select(BandKind::Detail, 0); }
LayoutBuilder& LayoutBuilder::pageFooter() { return select(BandKind::PageFooter, 0); }
LayoutBuilder& LayoutBuilder::reportFooter() { return select(BandKind::ReportFooter, 0); }

// Level count + 1 appends a new group with these keys, which may be empty until build checks them.
// An existing level is selected again, with its keys replaced only when new ones are given. Any
// other level throws, so levels must be made as 1, 2, 3 and so on.
LayoutBuilder& LayoutBuilder::groupHeader(int level, const QStringList& keys) {
    auto count = static_cast<int>(m_layout.groups.size());
    if (level == count + 1) {
        Group g;
        g.keys = keys;
        g.header = Band{BandKind::GroupHeader, level};
        g.footer = Band{BandKind::GroupFooter, level};
        m_layout.groups.push_back(std::move(g));
    } else if (level < 1 || level > count) {
        throw ReportError(
            QStringLiteral("Layout %1: grup tingkat %2 belum dibuat.").arg(m_layout.name, QString::number(level)));
    } else if (!keys.isEmpty()) {
        m_layout.groups[static_cast<size_t>(level - 1)].keys = keys;
    }
    return select(BandKind::GroupHeader, level);
}

LayoutBuilder& LayoutBuilder::groupFooter(int level) {
    if (level < 1 || level > static_cast<int>(m_layout.groups.size()))
        throw ReportError(
            QStringLiteral("Layout %1: grup tingkat %2 belum dibuat.").arg(m_layout.name, QString::number(level)));
    return select(BandKind::GroupFooter, level);
}

// This has an effect only while a group header or footer is selected; in any other band it does
// nothing.
LayoutBuilder& LayoutBuilder::newPagePerGroup() {
    if (m_kind == BandKind::GroupHeader || m_kind == BandKind::GroupFooter)
        m_layout.groups[static_cast<size_t>(m_level - 1)].newPageBefore = true;
    return *this;
}

// The new row starts at the band's current bottom, and the band grows by its height. Items share
// this top and height until the next call to row or gap.
LayoutBuilder& LayoutBuilder::row(double height) {
    Band& band = current();
    m_rowTop = band.height;
    m_rowHeight = height;
    band.height += height;
    m_hasRow = true;
    return *this;
}

// Grows the band with no items in the space, so the next item starts a new row below the gap.
LayoutBuilder& LayoutBuilder::gap(double height) {
    current().height += height;
    m_hasRow = false;
    return *this;
}

// Unnamed items are named _item1, _item2 and so on. A column width of 0 or less stretches the item
// to the right edge of the print width. The reference returned points into band.items and is valid
// only until the band's next item is added.
Item& LayoutBuilder::add(Item item, Col col) {
    if (!m_hasRow) row();
    if (item.name.isEmpty()) item.name = QStringLiteral("_item%1").arg(++m_autoName);
    item.x = col.x;
    item.w = col.w > 0 ? col.w : m_layout.printWidth() - col.x;
    item.align = col.align;
    item.y = m_rowTop;
    item.h = m_rowHeight;
    Band& band = current();
    band.items.push_back(std::move(item));
    return band.items.back();
}

// The modifiers act on this item: the last one in the currently selected band, which after a band
// switch may not be the item added last overall.
Item& LayoutBuilder::last() {
    Band& band = current();
    if (band.items.empty()) throw ReportError(QStringLiteral("Layout %1: pengubah tanpa isian.").arg(m_layout.name));
    return band.items.back();
}

LayoutBuilder& LayoutBuilder::label(const QString& name, const QString& caption, Col col) {
    Item it;
    it.kind = ItemKind::Label;
    it.name = name;
    it.caption = caption;
    add(std::move(it), col);
    return *this;
}

LayoutBuilder& LayoutBuilder::text(const QString& caption, Col col) { return label({}, caption, col); }

LayoutBuilder& LayoutBuilder::field(const QString& column, Col col, Format format) {
    Item it;
    it.kind = ItemKind::Field;
    it.column = column;
    it.format = format;
    add(std::move(it), col);
    return *this;
}

LayoutBuilder& LayoutBuilder::money(const QString& column, Col col) {
    col.align = Align::Right;
    return field(column, col, Format::Standard);
}

LayoutBuilder& LayoutBuilder::date(const QString& column, Col col) { return field(column, col, Format::Date); }

// A total that would be left-aligned is made right-aligned, and any other alignment is kept.
LayoutBuilder& LayoutBuilder::sum(const QString& column, Col col, Format format) {
    Item it;
    it.kind = ItemKind::Sum;
    it.column = column;
    it.format = format;
    if (col.align == Align::Left) col.align = Align::Right;
    add(std::move(it), col);
    return *this;
}

LayoutBuilder& LayoutBuilder::count(Col col) {
    Item it;
    it.kind = ItemKind::Count;
    it.format = Format::Whole;
    add(std::move(it), col);
    return *this;
}

// The line is drawn across the middle of the row, with a height of 0.
LayoutBuilder& LayoutBuilder::line(Col col) {
    Item it;
    it.kind = ItemKind::Line;
    Item& added = add(std::move(it), col);
    added.y = m_rowTop + m_rowHeight / 2;
    added.h = 0;
    return *this;
}

// Only the band grows to hold the taller item; the row keeps its height. With a row top of 20 and
// height 5, a chart 40 high makes the band 60 high.
Item& LayoutBuilder::addTall(Item item, Col col, double height) {
    Item& added = add(std::move(item), col);
    added.h = height;
    Band& band = current();
    band.height = std::max(band.height, added.y + height);
    return added;
}

LayoutBuilder& LayoutBuilder::box(Col col, double height) {
    Item it;
    it.kind = ItemKind::Box;
    addTall(std::move(it), col, height);
    return *this;
}

LayoutBuilder& LayoutBuilder::chart(const QString& name, Col col, double height, ChartData::Kind kind) {
    Item it;
    it.kind = ItemKind::Chart;
    it.name = name;
    it.chart.kind = kind;
    addTall(std::move(it), col, height);
    return *this;
}

LayoutBuilder& LayoutBuilder::carriedTotals(CarriedTotals totals) {
    m_layout.carried = std::move(totals);
    return *this;
}

LayoutBuilder& LayoutBuilder::runningColumn(RunningColumn column) {
    m_layout.running.push_back(std::move(column));
    return *this;
}

LayoutBuilder& LayoutBuilder::named(const QString& name) {
    last().name = name;
    return *this;
}

LayoutBuilder& LayoutBuilder::hidden() {
    last().visible = false;
    return *this;
}

LayoutBuilder& LayoutBuilder::bold() {
    Item& it = last();
    it.font.bold = true;
    // A bold amount (a total under a column of plain ones) takes the width
    // of the widest bold amount, reaching further left than its column.
    const bool amount = it.kind == ItemKind::Sum ||
                        (it.kind == ItemKind::Field && it.format != Format::Text && it.format != Format::Date);
    // Only a right-aligned amount of positive width grows, and it never reaches left of x 0. At x
    // 150 with width 20 and a bold amount width of 24, the item becomes x 146 with width 24.
    if (amount && it.align == Align::Right && it.w > 0) {
        const double right = it.x + it.w;
        it.w = std::min(right, std::max(it.w, amountWidth(it.font)));
        it.x = right - it.w;
    }
    return *this;
}

LayoutBuilder& LayoutBuilder::font(Font f) {
    last().font = std::move(f);
    return *this;
}

LayoutBuilder& LayoutBuilder::wrap() {
    last().wrap = true;
    return *this;
}

LayoutBuilder& LayoutBuilder::align(Align a) {
    last().align = a;
    return *this;
}

// Blocks do not nest. The block's top is the band's height at this point, and its first item
// starts a new row.
LayoutBuilder& LayoutBuilder::beginBlock(const QString& name) {
    if (m_block)
        throw ReportError(QStringLiteral("Layout %1: blok %2 belum ditutup.").arg(m_layout.name, m_block->name));
    m_blockBand = &current();
    m_block = RowBlock{name, m_blockBand->height};
    m_hasRow = false;  // the block's first item starts a row of its own
    return *this;
}

LayoutBuilder& LayoutBuilder::endBlock() {
    // The block must end in the band where it began.
    if (!m_block || m_blockBand != &current())
        throw ReportError(QStringLiteral("Layout %1: akhir blok tanpa awalnya.").arg(m_layout.name));
    // The block's height is whatever the band grew by between beginBlock and endBlock.
    m_block->height = m_blockBand->height - m_block->top;
    m_blockBand->blocks.push_back(*m_block);
    m_block.reset();
    m_blockBand = nullptr;
    m_hasRow = false;
    return *this;
}

// Returns a copy, so the builder stays usable afterwards.
Layout LayoutBuilder::build() const {
    if (m_block)
        throw ReportError(QStringLiteral("Layout %1: blok %2 belum ditutup.").arg(m_layout.name, m_block->name));
    QSet<QString> names;
    for (const Band* band : m_layout.bands()) {
        for (const Item& it : band->items) {
            // Every item has a name, since add names the ones left unnamed; names are compared
            // lowercased, across every band.
            QString key = it.name.toLower();
            if (names.contains(key))
                throw ReportError(QStringLiteral("Layout %1: nama %2 dipakai dua kali.").arg(m_layout.name, it.name));
            names.insert(key);
            bool aggregate = it.kind == ItemKind::Sum || it.kind == ItemKind::Count;
            bool pageBand = band->kind == BandKind::PageHeader || band->kind == BandKind::PageFooter ||
                            band->kind == BandKind::Detail;
            // Sum and Count items are rejected in the page header, page footer and detail bands.
            if (aggregate && pageBand)
                throw ReportError(QStringLiteral("Layout %1: jumlah %2 hanya boleh di bagian grup atau "
                                                 "laporan.")
                                      .arg(m_layout.name, it.name));
        }
    }
    // Block names must also be unique across the whole layout, not just within one band.
    QSet<QString> blocks;
    for (const Band* band : m_layout.bands())
        for (const RowBlock& block : band->blocks) {
            if (blocks.contains(block.name.toLower()))
                throw ReportError(
                    QStringLiteral("Layout %1: nama blok %2 dipakai dua kali.").arg(m_layout.name, block.name));
            blocks.insert(block.name.toLower());
        }
    // Each group needs at least one key column, including a group whose header was made with an
    // empty key list.
    for (const Group& g : m_layout.groups)
        if (g.keys.isEmpty())
            throw ReportError(QStringLiteral("Layout %1: grup tanpa kolom pengelompokan.").arg(m_layout.name));
    return m_layout;
}

}  // namespace bx::report
