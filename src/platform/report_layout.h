#pragma once
// The report layout model: a printable page design made of bands (report
// header, page header, group headers and footers on several levels, detail,
// page footer, report footer) holding labels, fields, sums, lines and boxes.
// All measures are millimetres and every band has a fixed height, so that
// pagination needs no font metrics and stays in the services layer.
//
// A layout is a value. The function that declares it returns a fresh copy on
// every call, so each run starts from the design captions and visibility; a
// run changes its own copy with setCaption()/setVisible().
//
//   Layout l = LayoutBuilder("rjurnal")
//       .pageHeader().row().text("No. Perkiraan", {10, 30}).text("Debet", {120, 30, Align::Right})
//       .groupHeader(1, {"nomor"}).row().text("No. Jurnal", {10, 20}).field("nomor", {30, 40})
//       .detail().row().field("perkiraan", {10, 30}).money("debet", {120, 30})
//       .groupFooter(1).row().text("Total", {90, 20}).sum("debet", {120, 30})
//       .build();
#include "platform/errors.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>
#include <vector>

namespace bx::report {

// A layout, a field or the data behind a report is wrong: the report stops and
// says why, rather than printing something that looks like "no data".
class ReportError : public AppError {
public:
    explicit ReportError(const QString& reason);
    const QString& reason() const { return m_reason; }

private:
    QString m_reason;
};

enum class Align : std::uint8_t { Left, Center, Right };

// How a field or sum prints its value. Null values print as an empty text.
enum class Format {
    Text,       // as stored
    Standard,   // "1,234,567.89"
    Whole,      // "1,234,568"
    Date,       // ISO date text or date value shown "dd/MM/yyyy"
    Bracketed,  // "1,234,567.89", a negative amount in parentheses: "(1,234.50)"
};

struct Font {
    double points = 9;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    QString family;  // empty: the renderer's default face
    bool operator==(const Font&) const = default;
};

// Horizontal place of an item within its row, in mm from the left margin;
// a width of 0 reaches the right margin. Set the paper before adding items.
struct Col {
    double x = 0;
    double w = 0;
    Align align = Align::Left;
};

enum class ItemKind { Label, Field, Sum, Count, Line, Box, Chart };

// What a chart item draws: per label (along the bottom axis) one bar or point
// of every series, with the title above and the series' names in a legend.
struct ChartSeries {
    QString name;
    std::vector<double> values;  // one per label
};
struct ChartData {
    enum class Kind { Bar, Line };
    Kind kind = Kind::Bar;
    QString title;
    QStringList labels;
    std::vector<ChartSeries> series;
};

// One element of a band. Label captions may hold the codes "%p" (page number),
// "%P" (page count), "%d" (today's date) and "%T" (the time now).
struct Item {
    ItemKind kind = ItemKind::Label;
    QString name;     // unique within the layout; addressed at run time
    QString caption;  // labels
    QString column;   // fields, sums, counts
    Format format = Format::Text;
    Align align = Align::Left;
    Font font;
    bool visible = true;
    // Labels and text fields: a text wider than the item goes on over as many
    // lines of the item's height as it needs, broken between words; the band
    // grows by the added lines and what lies below the item moves down.
    bool wrap = false;
    double x = 0, y = 0, w = 0, h = 0;  // mm, y from the top of the band
    ChartData chart;                    // charts: what a run gives it (empty draws the axes only)
};

enum class BandKind { ReportHeader, PageHeader, GroupHeader, Detail, GroupFooter, PageFooter, ReportFooter };

// Rows of a band that print on one page (LayoutBuilder::beginBlock): a band
// going on over pages moves such a block whole to the next page rather than
// cut it (a block taller than a page is still cut between its rows). A run
// may leave a block out (Layout::leaveOut): it then takes no room at all.
// `top` and `height` in mm from the top of the band.
struct RowBlock {
    QString name;
    double top = 0;
    double height = 0;
    bool leftOut = false;
};

struct Band {
    Band() = default;
    explicit Band(BandKind k, int lvl = 0) : kind(k), level(lvl) {}
    BandKind kind = BandKind::Detail;
    int level = 0;  // group bands: 1 is the outermost group
    double height = 0;
    bool visible = true;
    std::vector<Item> items;
    std::vector<RowBlock> blocks;
};

// One grouping level: a parent row per distinct combination of `keys`.
struct Group {
    QStringList keys;
    Band header;
    Band footer;
    bool newPageBefore = false;  // every group of this level starts on a fresh page
};

// Sums carried from page to page: at the foot of every page that is not the
// last, `footCaption` and the sums of `columns` over the detail rows printed
// so far; at the head of the next page, under the page header, `headCaption`
// and the same sums. Each sum prints where the detail band prints its column
// (a column the detail band does not print is a ReportError when the pages
// are made), as money or whole. Every page keeps `height` mm free for the
// foot row.
struct CarriedTotals {
    QStringList columns;
    Col caption;
    QString footCaption = QStringLiteral("Jumlah dipindahkan");
    QString headCaption = QStringLiteral("Pindahan");
    double height = 5;
};

// A column the layout computes before it prints: on each row (in printed
// order, after grouping) `opening` plus the `add` columns less the `subtract`
// columns of that row and of every row printed before it. Fields and sums
// use it like a column of the rows.
struct RunningColumn {
    QString column;
    QStringList add;
    QStringList subtract;
    double opening = 0;
};

// Width in mm of `text` printed in `font` by the renderer's default face
// (DejaVu Sans, what "Sans Serif" is here), from the face's own advance widths;
// a character outside plain ASCII counts as the widest letter.
double textWidth(const QString& text, const Font& font = {});

// The widest amount a document holds, with its sign: every document save
// refuses amounts beyond it.
inline constexpr const char* kWidestAmount = "-999,999,999,999.99";

// The width of an amount column: the widest amount in `font` (9 pt plain by
// default), rounded up to whole mm with 1 mm to spare, so that a print never
// cuts the digits of an amount the books can hold.
double amountWidth(const Font& font = {});

// A right-aligned amount column at `x` (amountWidth() wide); `bold` for totals.
Col amountCol(double x = 0, bool bold = false);
// The same, ending at `right` mm from the left margin.
Col amountColEndingAt(double right, bool bold = false);

// Places columns side by side from the left margin, `gap` mm apart. Each entry
// gives its width and alignment (x is ignored); the one entry of width 0 takes
// what the others leave of `printWidth`.
std::vector<Col> columnsAcross(double printWidth, std::vector<Col> columns, double gap = 1);

// Paper sizes in mm (portrait). Folio is the Indonesian F4 sheet.
struct Paper {
    double width = 210;
    double height = 297;
    static Paper a4() { return {210, 297}; }
    static Paper letter() { return {215.9, 279.4}; }
    static Paper folio() { return {215, 330}; }
    static Paper custom(double w, double h) { return {w, h}; }
};
enum class Orientation { Portrait, Landscape };

struct Margins {
    double left = 10, top = 10, right = 10, bottom = 10;
};

class Layout {
public:
    QString name;
    // The column naming the printed document (a slip's journal number): its
    // value on the first row goes with the pages, for the saved file's name.
    QString documentField;
    Paper paper;
    Orientation orientation = Orientation::Portrait;
    Margins margins;
    Band reportHeader{BandKind::ReportHeader};
    Band pageHeader{BandKind::PageHeader};
    std::vector<Group> groups;  // outermost first
    Band detail{BandKind::Detail};
    Band pageFooter{BandKind::PageFooter};
    Band reportFooter{BandKind::ReportFooter};
    std::optional<CarriedTotals> carried;
    std::vector<RunningColumn> running;

    // Paper size as printed (landscape swaps the sides).
    double pageWidth() const;
    double pageHeight() const;
    // Width between the side margins.
    double printWidth() const { return pageWidth() - margins.left - margins.right; }

    // Run-time changes of this copy. An unknown name is a ReportError.
    void setCaption(const QString& itemName, const QString& caption);
    void setVisible(const QString& itemName, bool visible);
    // The data of chart item `itemName`: a series with as many values as
    // there are labels, else a ReportError.
    void setChart(const QString& itemName, ChartData data);
    // The opening value of running column `column`.
    void setOpening(const QString& column, double opening);
    // Leaves out block `blockName` (RowBlock): its items are hidden and what
    // lies below it in its band moves up by its height. An unknown name is a
    // ReportError; leaving it out again changes nothing.
    void leaveOut(const QString& blockName);
    bool hasBlock(const QString& blockName) const;
    const Item& item(const QString& itemName) const;
    bool hasItem(const QString& itemName) const;

    // Every band, in a fixed order (report header first).
    std::vector<const Band*> bands() const;
    std::vector<Band*> bands();

private:
    Item* find(const QString& itemName);
};

// The field of the detail band that prints `column`, nullptr when none.
const Item* detailItemOf(const Layout& layout, const QString& column);

// Builds a layout band by band. Rows stack downwards inside the current band;
// each row() grows the band by its height and later items sit on that row.
// Modifiers (named, hidden, bold, font, align) change the item added last.
class LayoutBuilder {
public:
    explicit LayoutBuilder(QString layoutName);

    LayoutBuilder& paper(Paper p);
    LayoutBuilder& landscape();
    LayoutBuilder& margins(Margins m);
    // The column whose first value names the printed document.
    LayoutBuilder& documentField(const QString& column);

    LayoutBuilder& reportHeader();
    LayoutBuilder& pageHeader();
    // Declares grouping level `level` (1, 2, ... in order) on first use.
    LayoutBuilder& groupHeader(int level, const QStringList& keys);
    LayoutBuilder& groupFooter(int level);
    LayoutBuilder& newPagePerGroup();
    LayoutBuilder& detail();
    LayoutBuilder& pageFooter();
    LayoutBuilder& reportFooter();

    // A new row of the current band (height in mm).
    LayoutBuilder& row(double height = 5);
    // Empty space in the current band.
    LayoutBuilder& gap(double height);

    LayoutBuilder& label(const QString& name, const QString& caption, Col col);
    LayoutBuilder& text(const QString& caption, Col col);  // a label nobody renames
    LayoutBuilder& field(const QString& column, Col col, Format format = Format::Text);
    LayoutBuilder& money(const QString& column, Col col);  // Standard, right-aligned
    LayoutBuilder& date(const QString& column, Col col);
    // Sum of a column over the rows of the band's scope: its group in a group
    // band, every row in the report header or footer. Standard unless told.
    LayoutBuilder& sum(const QString& column, Col col, Format format = Format::Standard);
    LayoutBuilder& count(Col col);
    // A horizontal line across the row (whole print width when w is 0).
    LayoutBuilder& line(Col col = {});
    // A rectangle starting on the current row, `height` mm tall.
    LayoutBuilder& box(Col col, double height);
    // A chart starting on the current row, `height` mm tall; a run gives it
    // its data with Layout::setChart.
    LayoutBuilder& chart(const QString& name, Col col, double height, ChartData::Kind kind = ChartData::Kind::Bar);
    // Sums of detail columns carried from page to page (see CarriedTotals).
    LayoutBuilder& carriedTotals(CarriedTotals totals);
    // A running balance the layout computes (see RunningColumn).
    LayoutBuilder& runningColumn(RunningColumn column);

    LayoutBuilder& named(const QString& name);
    LayoutBuilder& hidden();
    // Bold; a right-aligned amount (a sum, a money field) narrower than the
    // widest bold amount grows to its width to the left, its right edge kept.
    LayoutBuilder& bold();
    LayoutBuilder& font(Font f);
    LayoutBuilder& align(Align a);
    // The text goes on over further lines when it is wider than the item.
    LayoutBuilder& wrap();

    // The rows added from here to endBlock(), in the current band, are a
    // block named `name` (RowBlock): printed on one page, or left out by a
    // run. Blocks do not nest; a block left open is a ReportError at build().
    LayoutBuilder& beginBlock(const QString& name);
    LayoutBuilder& endBlock();

    // Hands the builder to a shared piece (the reports' common frame, say).
    template <typename Piece>
    LayoutBuilder& apply(Piece&& piece) {
        piece(*this);
        return *this;
    }

    // Checks names and sum places; throws ReportError on a design fault.
    Layout build() const;

    // Lets shared pieces (the common frame of the reports) add their bands.
    Layout& layout() { return m_layout; }
    Band& current();

private:
    Item& add(Item item, Col col);
    // An item `height` mm tall from the current row down; the band grows to hold it.
    Item& addTall(Item item, Col col, double height);
    Item& last();
    LayoutBuilder& select(BandKind kind, int level);

    Layout m_layout;
    BandKind m_kind = BandKind::Detail;
    int m_level = 0;
    bool m_hasRow = false;
    std::optional<RowBlock> m_block;  // the block begun and not ended yet
    Band* m_blockBand = nullptr;
    double m_rowTop = 0;
    double m_rowHeight = 5;
    int m_autoName = 0;
};

}  // namespace bx::report
