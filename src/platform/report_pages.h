#pragma once
// Pagination of a layout over its rows into pages of positioned texts, lines
// and boxes; the renderer (platform/ui/report_render.h) paints those pages and
// dumpText() writes them as plain text for tests and golden files.
#include "platform/report_data.h"
#include "platform/report_layout.h"

#include <cmath>
#include <deque>
#include <memory>
#include <memory_resource>
#include <vector>

namespace bx::report {

// An item's height: millimetres to the hundredth, 0 to 655.35 (taller than
// any paper; a negative height is none). Reads as a double.
class ItemHeight {
public:
    ItemHeight() = default;
    ItemHeight(double mm)  // NOLINT(google-explicit-constructor): set as a double
        : m_hundredths(mm <= 0        ? 0
                       : mm >= 655.35 ? 65535
                                      : static_cast<std::uint16_t>(std::lround(mm * 100))) {}
    operator double() const { return m_hundredths / 100.0; }  // NOLINT(google-explicit-constructor)

private:
    std::uint16_t m_hundredths = 0;
};

// One thing printed on a page. A long report holds a million of these, so an
// item keeps only what differs from item to item, in 40 bytes: its place and
// width in single precision (a millionth of a millimetre on an A4 sheet is
// far below a printer's dot), its height to the hundredth of a millimetre
// (it only sizes what is drawn), its text, its kind and alignment, and a
// small index into its model's fonts or, for a chart, its charts.
struct PageItem {
    enum class Kind : std::uint8_t { Text, Line, Box, Chart };
    static constexpr std::uint16_t kMostIndexes = 4096;  // fonts, or charts, a model holds
    float x = 0, y = 0;                                  // mm from the paper's top left corner
    float w = 0;
    ItemHeight h;
    // PageModel::fonts (0 is the default font); for a chart, PageModel::charts.
    std::uint16_t font : 12 = 0;
    Kind kind : 2 = Kind::Text;
    Align align : 2 = Align::Left;
    QString text;
};

// Where the items of a model's pages live: large slabs handed out in turn,
// given back only with the model (pages only grow until they are dropped
// whole). An item costs no allocation of its own, nor does a page's block
// of items: a year's listing of a million items asks the heap a few hundred
// times.
class ItemPool final : public std::pmr::memory_resource {
public:
    ItemPool() = default;
    ItemPool(const ItemPool&) = delete;
    ItemPool& operator=(const ItemPool&) = delete;
    ~ItemPool() override;

private:
    void* do_allocate(std::size_t bytes, std::size_t alignment) override;
    // Kept for the next request of the same size: a page moved as the list
    // of pages grows leaves an empty block and map behind.
    void do_deallocate(void* p, std::size_t bytes, std::size_t alignment) override;
    bool do_is_equal(const std::pmr::memory_resource& other) const noexcept override { return this == &other; }

    std::vector<std::unique_ptr<std::byte[]>> m_slabs;
    std::size_t m_used = 0;  // bytes handed out of the last slab
    struct FreeList {
        std::size_t bytes;
        std::vector<void*> blocks;
    };
    std::vector<FreeList> m_free;  // by size: a page's deque asks for two or three
};

// A page's items, in blocks of a few items each (never moved as the page
// grows), the blocks taken from the model's pool. A page copied (the
// preview's page with its page count filled in) holds its items on the
// heap, apart from the model's.
struct Page {
    std::shared_ptr<ItemPool> pool;  // kept while the items live in it
    std::pmr::deque<PageItem> items;
    // A page packed (PageModel::unpack): its items one after another in a
    // few bytes each, a text as its characters, `items` empty meanwhile;
    // the texts that are still to change (the page count's) kept aside.
    std::vector<std::byte> packed;
    std::vector<QString> aside;
    // Laid out dry (PageStream::layOutDry): its breaks, carried sums and
    // place in the count are known, its items are made from the report's
    // rows when asked for (PageModel::unpack) and dropped again out of view
    // (PageModel::putAway).
    bool dry = false;

    Page() = default;
    explicit Page(std::shared_ptr<ItemPool> from) : pool(std::move(from)), items(pool.get()) {}
    Page(const Page& other)
        : items(other.items.begin(), other.items.end()), packed(other.packed), aside(other.aside), dry(other.dry) {}
    Page& operator=(const Page& other) {
        if (this != &other) *this = Page(other);
        return *this;
    }
    // Moved, never copied, as the model's list of pages grows.
    Page(Page&&) noexcept = default;
    // The items move into the memory this page already has (its own pool).
    Page& operator=(Page&& other) {
        items = std::move(other.items);
        packed = std::move(other.packed);
        aside = std::move(other.aside);
        dry = other.dry;
        return *this;
    }
    bool isPacked() const { return !packed.empty(); }
    // Laid out dry and its items not made (now).
    bool isUnmade() const { return dry && items.empty(); }
    // Its items are at hand: neither packed nor unmade (else PageModel::withItems).
    bool holdsItems() const { return !isPacked() && !isUnmade(); }
    // Packs the items (nothing for a page without items); the texts of the
    // items at `keepAside` (indexes, ascending) are kept aside, in that order.
    void pack(const std::vector<int>& keepAside = {});
    // The items back as they were packed (nothing for a page not packed).
    void unpack();
};

static_assert(sizeof(PageItem) <= 40, "a page item stays small: a year's listing holds a million");

// Makes again the items of a report's pages laid out dry (Page::dry), from
// the report's rows and the state each page started in: the very items the
// pages would have had made at once, the page count filled in.
class PageMaker {
public:
    virtual ~PageMaker() = default;
    virtual Page made(int page) = 0;
};

struct PageModel {
    QString layoutName;
    QString document;    // the printed document's number or code, when the layout names one
    double width = 210;  // mm, as printed
    double height = 297;
    std::vector<Page> pages;
    // Every font the items print in, each once; the first is the default Font.
    std::vector<Font> fonts{Font{}};
    std::vector<std::shared_ptr<const ChartData>> charts;
    std::shared_ptr<ItemPool> itemPool = std::make_shared<ItemPool>();
    // Makes the items of the pages laid out dry (none when no page is).
    std::shared_ptr<PageMaker> maker;

    // A new last page, its items in the model's pool (a model moved from
    // gets a pool of its own again).
    Page& addPage() {
        if (!itemPool) itemPool = std::make_shared<ItemPool>();
        return pages.emplace_back(itemPool);
    }

    int pageCount() const { return static_cast<int>(pages.size()); }
    // A long report's preview keeps the pages out of view packed (Page::pack)
    // or laid out dry (Page::dry): whoever reads a page's items unpacks it
    // first, which makes a dry page's items.
    void unpack(int page);
    void unpackAll() {
        for (int page = 0; page < pageCount(); ++page) unpack(page);
    }
    // A page out of view again: a dry page's items dropped, another page packed.
    void putAway(int page);
    // A copy of page `page` with its items (unpacked, or made for a dry page).
    Page withItems(int page) const;
    const Font& fontOf(const PageItem& item) const;
    // The chart an item draws, null when it draws none.
    const ChartData* chartOf(const PageItem& item) const;
    // The index of `font` in fonts, added when new.
    std::uint16_t fontIndex(const Font& font);
    // An item drawing `chart` (placed by the caller).
    PageItem chartItem(ChartData chart);
};

// Lays `rows` out on pages: the report header once at the top of the first
// page, the page header and footer on every page, group headers and footers
// around their rows, the report footer after the last row. A band that does
// not fit in the rest of a page moves to the next one; a group header keeps
// at least its first following band on its page. Every field, sum and group
// key must name a column of `rows` or a running column of the layout
// (ReportError otherwise). No rows give one page with the headers, the
// footers and sums of 0. Carried totals print at every page break.
PageModel paginate(const Layout& layout, RowSet rows);

// The same pages made a few at a time, so that a long report's first page
// shows while the rest are laid out: page by page exactly what paginate()
// makes, except that "%P" (the page count) stays in the texts until the
// last page is made. Reading the layout and the rows (grouping, running
// columns, the check of every column) happens when the stream is made and
// throws ReportError as paginate() does.
class PageStream {
public:
    PageStream(const Layout& layout, RowSet rows);
    ~PageStream();
    PageStream(const PageStream&) = delete;
    PageStream& operator=(const PageStream&) = delete;

    // Lays out until `pages` pages are complete or the report is; true when
    // the report is complete.
    bool layOutTo(int pages);
    bool done() const;
    // The bands (headers, footers, detail rows) still to place.
    std::size_t bandsLeft() const;
    // Pages nothing more will be added to (every page once done()).
    int completePages() const;
    // The pages so far; the last one may still grow until done().
    const PageModel& model() const;
    // A copy of page `page` (0 first) with `count` where the page count
    // will print (a page already complete shows its own count once done()),
    // its items unpacked.
    Page pageShowing(int page, const QString& count) const;
    // From now on every complete page but the first is kept packed as it is
    // made (Page::pack), so that a long report's pages hold a fraction of
    // the memory: model() then holds them packed (PageModel::unpack).
    void packCompletePages();
    // From now on every page started is laid out dry (Page::dry): its bands
    // placed and measured, its sums carried and its breaks made, but no
    // items; every row is then kept, and a page's items are made from them
    // and the state the page started in when it is asked for (pageShowing,
    // and PageModel::unpack of the model taken), the same items as a run
    // that makes them at once. False (nothing changes) for a layout that
    // prints a chart.
    bool layOutDry();
    // Every page, laying out the rest first.
    const PageModel& finished();
    // The same, handed over: the stream is spent.
    PageModel take();

private:
    struct Work;
    // Shared with the model taken when its pages are laid out dry (its maker).
    std::shared_ptr<Work> m_work;
};

// How a value prints in `format` (empty for null).
QString formatValue(const QVariant& value, Format format);

// `text` broken between words into lines no wider than `width` mm in `font`
// (textWidth); a word wider than that stands alone on its line. At least one
// line, empty for an empty text.
QStringList wrapText(const QString& text, double width, const Font& font);

// The texts of the pages wider than the place they print in (textWidth; blanks
// at the end do not count), so that a test can tell a print that would cut an
// amount or a word.
std::vector<QString> overflowingTexts(const PageModel& model);

// A text wider than its place is set smaller, down to this size (or the
// text's own size when that is smaller already); what still does not fit at
// it is a name, cut with "…", or an amount, drawn whole beyond its place.
inline constexpr double kSmallestPoints = 7.5;

// Whether `text` reads as an amount: digits with thousands separators and
// decimals, a sign or parentheses ("-1,234.50", "(1,234.50)", "12").
bool looksLikeAmount(const QString& text);

// How a text item in `font` prints: the size its text fits its width in (its own size
// when it fits, else smaller but never below kSmallestPoints), and the text
// itself, a name that does not fit at that size cut with "…" (widths by
// textWidth; blanks at the end do not count).
struct FittedText {
    double points = 9;
    QString text;
};
FittedText fitText(const PageItem& item, const Font& font);

// The amounts of the pages that do not fit their place even at
// kSmallestPoints (they print whole, over their neighbour): with the
// layouts' amount columns wide enough, none.
std::vector<QString> amountsBelowSmallest(const PageModel& model);

// Page by page, one text line per printed row: texts placed on a grid of 2 mm
// per character (right-aligned texts end at their right edge), lines drawn
// with "-". Trailing blanks are cut. A chart prints at its top left corner as
// "Grafik batang: <title>" (or "Grafik garis"), the labels, and one line per
// series: its name and its values, "|" between the cells.
QString dumpText(const PageModel& model);

}  // namespace bx::report
