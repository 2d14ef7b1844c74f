#include "platform/clock.h"
#include "platform/report_pages.h"
#include "support/golden_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>

using namespace bx;
using namespace bx::report;

QT_BEGIN_NAMESPACE
inline void PrintTo(const QStringList& list, std::ostream* os) { *os << list.join(" | ").toStdString(); }
QT_END_NAMESPACE

namespace {

RowSet rowsOf(const QStringList& columns, const std::vector<QVariantList>& rows) {
    RowSet out(columns);
    for (const QVariantList& r : rows) out.addRow(r);
    return out;
}

// Texts of one page, top to bottom, left to right.
QStringList texts(const Page& page) {
    std::vector<const PageItem*> items;
    for (const PageItem& it : page.items)
        if (it.kind == PageItem::Kind::Text) items.push_back(&it);
    std::stable_sort(items.begin(), items.end(),
                     [](const PageItem* a, const PageItem* b) { return a->y < b->y || (a->y == b->y && a->x < b->x); });
    QStringList out;
    for (const PageItem* it : items) out << it->text;
    return out;
}

// A long report of small pages: "Halaman %p dari %P" on every page, groups
// of "grup" with their sums, names that wrap, the sums carried over every
// break ("Pindahan"); with `reportTotal` the sum over every row at its end.
Layout longGroupedLayout(const QString& name, bool reportTotal) {
    LayoutBuilder b(name);
    b.paper({120, 90})
        .pageHeader()
        .row()
        .text("Halaman %p dari %P", {0, 60})
        .groupHeader(1, {"grup"})
        .row()
        .field("grup", {0, 20})
        .bold()
        .detail()
        .row()
        .field("nama", {0, 40})
        .wrap()
        .money("jumlah", amountCol(60))
        .groupFooter(1)
        .row()
        .line({0, 100})
        .sum("jumlah", amountCol(60));
    if (reportTotal) b.reportFooter().row().text("Jumlah semua", {0, 40}).sum("jumlah", amountCol(60));
    return b.carriedTotals({.columns = {"jumlah"}, .caption = {0, 40}}).build();
}

// Item by item, `made` is `expected`: place, size, kind, alignment, font and
// text; `textOf` gives the text expected for an item's text of `expected`
// (the same when not given).
void expectSameItems(const Page& made, const PageModel& madeModel, const Page& expected, const PageModel& expectedModel,
                     const std::function<QString(const QString&)>& textOf = {}) {
    ASSERT_EQ(made.items.size(), expected.items.size());
    for (size_t i = 0; i < expected.items.size(); ++i) {
        const PageItem& a = made.items[i];
        const PageItem& b = expected.items[i];
        EXPECT_EQ(a.x, b.x);
        EXPECT_EQ(a.y, b.y);
        EXPECT_EQ(a.w, b.w);
        EXPECT_EQ(double(a.h), double(b.h));
        EXPECT_EQ(a.kind, b.kind);
        EXPECT_EQ(a.align, b.align);
        EXPECT_EQ(madeModel.fontOf(a), expectedModel.fontOf(b));
        EXPECT_EQ(a.text, textOf ? textOf(b.text) : b.text);
        EXPECT_EQ(a.text.isNull(), b.text.isNull());
    }
}

}  // namespace

TEST(ReportGrouping, ParentsAscendCaseInsensitiveNullFirstChildrenKeepQueryOrder) {
    RowSet rows = rowsOf({"kode", "tanggal", "urut"}, {
                                                          {"b-02", "2025-01-05", 1},
                                                          {"A-01", "2025-01-09", 2},
                                                          {"B-02", "2025-01-05", 3},  // same group as "b-02"
                                                          {QVariant(), "2025-01-01", 4},
                                                          {"a-01", "2025-01-02", 5},
                                                          {"A-01", "2025-01-09", 6},
                                                          {"b-02", "2025-01-05", 7},
                                                      });
    std::vector<GroupNode> groups = groupRows(rows, {{"kode"}, {"tanggal"}});
    ASSERT_EQ(groups.size(), 3u);  // null, A-01, B-02
    EXPECT_TRUE(rows.row(groups[0].begin).value(0).isNull());
    ASSERT_EQ(groups[1].children.size(), 2u);  // 2025-01-02 before 2025-01-09
    EXPECT_EQ(rows.value(groups[1].children[0].begin, "urut").toInt(), 5);
    EXPECT_EQ(rows.value(groups[1].children[1].begin, "urut").toInt(), 2);
    EXPECT_EQ(rows.value(groups[1].children[1].begin + 1, "urut").toInt(), 6);
    ASSERT_EQ(groups[2].children.size(), 1u);
    QList<int> order;
    for (int r = groups[2].begin; r < groups[2].end; ++r) order << rows.value(r, "urut").toInt();
    EXPECT_EQ(order, QList<int>({1, 3, 7}));
}

// The row set's storage over many blocks: values kept through a sort, added
// columns and a copy; rows given back in order read null while the rest
// keep theirs; a row longer than the columns is refused.
TEST(ReportRows, ValuesSurviveSortingWideningCopyingAndGivingBack) {
    constexpr int kRows = 3000;  // past the growing blocks into the large ones
    RowSet rows({"kode", "nama", "jumlah"});
    for (int i = 0; i < kRows; ++i)
        rows.addRow({QString("K%1").arg(kRows - i, 5, 10, QChar('0')),
                     i % 3 ? QVariant(QString("Nama %1").arg(i)) : QVariant(), double(i) / 4});
    rows.addRow({QString("K00000")});  // short: the rest null
    ASSERT_EQ(rows.size(), kRows + 1);
    EXPECT_TRUE(rows.row(kRows).at(1).isNull());
    EXPECT_FALSE(rows.row(kRows).at(2).isValid());
    EXPECT_THROW(rows.addRow({1, 2, 3, 4}), std::logic_error);

    rows.sortBy({0});  // ascending codes: the rows reversed, the short one first
    EXPECT_EQ(rows.value(0, "kode").toString(), "K00000");
    const std::vector<int> added = rows.ensureColumns({"tanda", "JUMLAH", "sisa"});
    EXPECT_EQ(added, (std::vector<int>{3, 2, 4}));
    EXPECT_EQ(rows.columns(), (QStringList{"kode", "nama", "jumlah", "tanda", "sisa"}));
    for (int r = 1; r <= kRows; ++r) {
        const int i = kRows - r;  // the row as added
        const RowValues row = rows.row(r);
        ASSERT_EQ(row.size(), 5);
        EXPECT_EQ(row[0].toString(), QString("K%1").arg(r, 5, 10, QChar('0')));
        EXPECT_EQ(row[1].toString(), i % 3 ? QString("Nama %1").arg(i) : QString()) << r;
        EXPECT_DOUBLE_EQ(row[2].toDouble(), double(i) / 4);
        EXPECT_FALSE(row[3].isValid());
        EXPECT_FALSE(cell(row, 9).isValid());  // past the row: null
    }

    RowSet copy = rows.copy();
    copy.setValue(5, 2, 99.0);
    EXPECT_DOUBLE_EQ(rows.row(5)[2].toDouble(), double(kRows - 5) / 4);
    RowSet moved = std::move(copy);
    EXPECT_EQ(copy.size(), 0);  // NOLINT(bugprone-use-after-move): what a moved set reads
    EXPECT_DOUBLE_EQ(moved.row(5)[2].toDouble(), 99.0);

    for (int r = 0; r < 2000; ++r) rows.releaseRow(r);
    EXPECT_FALSE(rows.row(10)[0].isValid());
    EXPECT_FALSE(rows.value(1999, "kode").isValid());
    EXPECT_EQ(rows.value(2000, "kode").toString(), QString("K%1").arg(2000, 5, 10, QChar('0')));
    rows.releaseRow(2500);  // out of order: that row alone
    EXPECT_FALSE(rows.value(2500, "kode").isValid());
    EXPECT_EQ(rows.value(2501, "kode").toString(), QString("K%1").arg(2501, 5, 10, QChar('0')));
    EXPECT_EQ(rows.value(kRows, "kode").toString(), QString("K%1").arg(kRows, 5, 10, QChar('0')));
}

// Rows of documents entered by two workstations in turn (their numbers
// interleaved) come out grouped by number, each document's lines in their
// order, every value with its row: the rows move in long cycles, in place.
TEST(ReportRows, InterleavedDocumentsSortIntoTheirGroupsWithEveryValueKept) {
    constexpr int kDocs = 1500;  // two lines each: past the growing blocks
    RowSet rows({"nomor", "baris", "nama"});
    for (int d = 0; d < kDocs; ++d)
        for (int line = 1; line <= 2; ++line) {
            const QString nomor = QString("%1%2").arg(d % 2 ? "DW" : "AD").arg(d / 2, 5, 10, QChar('0'));
            rows.addRow({nomor, line, QString("%1 baris %2").arg(nomor).arg(line)});
        }
    rows.sortBy({0});
    ASSERT_EQ(rows.size(), 2 * kDocs);
    for (int r = 0; r < rows.size(); ++r) {
        const int d = r / 2 < kDocs / 2 ? 2 * (r / 2) : 2 * (r / 2 - kDocs / 2) + 1;  // AD first, then DW
        const QString nomor = QString("%1%2").arg(d % 2 ? "DW" : "AD").arg(d / 2, 5, 10, QChar('0'));
        const int line = r % 2 + 1;
        ASSERT_EQ(rows.value(r, "nomor").toString(), nomor) << r;
        ASSERT_EQ(rows.value(r, "baris").toInt(), line) << r;
        ASSERT_EQ(rows.value(r, "nama").toString(), QString("%1 baris %2").arg(nomor).arg(line)) << r;
    }
}

// Every kind of value a report's rows hold reads back as it was put, its
// kind and nullness too, through a sort, added columns, a copy and a value
// copied between columns; as an amount and as a key it reads as the value
// itself does.
TEST(ReportRows, EveryKindOfValueReadsBackAsPutThroughEveryOperation) {
    const struct {
        QVariant value;
        double amount;
    } cases[] = {
        {QVariant(), 0},
        {QVariant(QMetaType::fromType<QString>()), 0},  // NULL as the drivers read it
        {QString(""), 0},                               // empty, not NULL
        {QString("Kopi Bubuk 250 gr"), 0},
        {QString("1,234.50"), 1234.5},  // an amount in the standard format
        {qlonglong(-9007199254740993LL), -9007199254740993.0},
        {3500000000.75, 3500000000.75},
        {-0.0, 0},
        {42, 42},
        {true, 1},
        {QDate(2026, 2, 28), 0},
        {QVariant(QMetaType::fromType<double>()), 0},  // a null number
        {QByteArray("\x00\x01", 2), 0},
    };
    const int n = int(std::size(cases));
    RowSet rows({"urut", "nilai"});
    for (int i = 0; i < n; ++i) {
        if (i % 2) {
            rows.addRow({n - i, cases[i].value});
        } else {
            const int r = rows.appendRow();
            rows.setValue(r, 0, n - i);
            rows.setValue(r, 1, cases[i].value);
        }
    }
    const auto expectAsPut = [&](const RowSet& set, int row, int column, int i) {
        const QVariant got = set.valueAt(row, column);
        const QVariant& put = cases[i].value;
        EXPECT_EQ(got.isValid(), put.isValid()) << i;
        EXPECT_EQ(got.typeId(), put.typeId()) << i;
        EXPECT_EQ(got.isNull(), put.isNull()) << i;
        EXPECT_EQ(got, put) << i;
        EXPECT_EQ(set.amountAt(row, column), cases[i].amount) << i;
        EXPECT_EQ(set.amountAt(row, column), amountValue(put)) << i;
    };
    for (int i = 0; i < n; ++i) expectAsPut(rows, i, 1, i);

    rows.sortBy({0});  // by "urut": the rows reversed
    const std::vector<int> added = rows.ensureColumns({"salin"});
    for (int r = 0; r < n; ++r) rows.copyValue(r, 1, added[0]);
    const RowSet copy = rows.copy();
    for (int r = 0; r < n; ++r) {
        const int i = n - 1 - r;
        expectAsPut(rows, r, 1, i);
        expectAsPut(rows, r, 2, i);
        expectAsPut(copy, r, 1, i);
        EXPECT_EQ(rows.row(r).toList(), (QVariantList{n - i, cases[i].value, cases[i].value})) << i;
        for (int other = 0; other < n; ++other)
            EXPECT_EQ(rows.compareAt(r, n - 1 - other, 1), keyCompare(cases[i].value, cases[other].value))
                << i << " vs " << other;
    }
    EXPECT_FALSE(rows.valueAt(n, 1).isValid());  // past the rows
    EXPECT_FALSE(rows.valueAt(0, 3).isValid());  // past the columns
    EXPECT_EQ(rows.amountAt(-1, 1), 0);
    EXPECT_THROW(rows.setValue(0, 3, 1.0), std::logic_error);
    EXPECT_THROW(rows.copyValue(0, 3, 1), std::logic_error);
}

TEST(ReportGrouping, KeyOrderOfMixedValues) {
    const struct {
        QVariant a, b;
        int expected;
    } cases[] = {
        {QVariant(), QVariant(), 0},
        {QVariant(), 0, -1},
        {9, 10, -1},  // numbers by value, not as text
        {2.5, 2.5, 0},
        {"abc", "ABC", 0},
        {"Abc", "abd", -1},
        {QDate(2025, 1, 31), QDate(2025, 2, 1), -1},
        {"2025-01-31", "2025-02-01", -1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(keyCompare(c.a, c.b), c.expected)
            << c.a.toString().toStdString() << " vs " << c.b.toString().toStdString();
        EXPECT_EQ(keyCompare(c.b, c.a), -c.expected);
    }
}

TEST(ReportFormat, ValuesPrintInTheirFormat) {
    const struct {
        QVariant value;
        Format format;
        const char* text;
    } cases[] = {
        {QVariant(), Format::Standard, ""},
        {1234567.005, Format::Standard, "1,234,567.01"},
        {"1,250.5", Format::Standard, "1,250.50"},  // text written as "standard" reads back
        {-0.001, Format::Standard, "0.00"},
        {1234.5, Format::Whole, "1,235"},
        {"2025-02-28", Format::Date, "28/02/2025"},
        {QDate(2024, 2, 29), Format::Date, "29/02/2024"},
        {"bukan tanggal", Format::Date, "bukan tanggal"},
        {"01.100", Format::Text, "01.100"},
    };
    for (const auto& c : cases) EXPECT_EQ(formatValue(c.value, c.format), QString::fromUtf8(c.text)) << c.text;
}

TEST(ReportLayout, DesignFaultsAreReportedByName) {
    EXPECT_THROW(
        LayoutBuilder("dobel").pageHeader().label("Label1", "a", {0, 10}).label("label1", "b", {20, 10}).build(),
        ReportError);
    EXPECT_THROW(LayoutBuilder("jumlah").detail().sum("n1", {0, 10}).build(), ReportError);
    EXPECT_THROW(LayoutBuilder("grup").groupFooter(1), ReportError);
    EXPECT_THROW(LayoutBuilder("grup").groupHeader(2, {"a"}), ReportError);

    Layout l = LayoutBuilder("x").pageHeader().label("Label2", "", {0, 10}).build();
    EXPECT_THROW(l.setCaption("Label3", "x"), ReportError);
    EXPECT_THROW(l.setVisible("Label3", true), ReportError);
}

TEST(ReportPages, MissingFieldStopsTheReportNamingTheColumn) {
    Layout l = LayoutBuilder("x").detail().field("kode", {0, 20}).field("harga", {20, 20}).build();
    try {
        paginate(l, rowsOf({"kode"}, {{"A"}}));
        FAIL();
    } catch (const ReportError& e) {
        EXPECT_TRUE(e.text().startsWith("Laporan tidak bisa ditampilkan"));
        EXPECT_TRUE(e.text().contains("harga"));
    }
    Layout g = LayoutBuilder("g").groupHeader(1, {"gudang"}).field("kode", {0, 20}).build();
    EXPECT_THROW(paginate(g, rowsOf({"kode"}, {{"A"}})), ReportError);
}

TEST(ReportPages, PageCodesAndHiddenItems) {
    clock::FixedClock fixed(QDateTime(QDate(2025, 3, 4), QTime(14, 5, 6)));
    Layout l = LayoutBuilder("kode")
                   .paper(Paper::custom(100, 50))
                   .margins({5, 5, 5, 5})
                   .pageHeader()
                   .text("Hal %p/%P %d %T", {0, 90})
                   .detail()
                   .row(10)
                   .field("kode", {0, 20})
                   .field("rahasia", {30, 20})
                   .named("rahasia")
                   .hidden()
                   .build();
    RowSet rows = rowsOf({"kode", "rahasia"}, {{"A", "x"}, {"B", "y"}, {"C", "z"}, {"D", "w"}, {"E", "v"}});
    PageModel pages = paginate(l, rows.copy());  // 35 mm body below a 5 mm header: three rows a page
    ASSERT_EQ(pages.pageCount(), 2);
    EXPECT_EQ(texts(pages.pages[0]), QStringList({"Hal 1/2 04/03/2025 14:05:06", "A", "B", "C"}));
    EXPECT_EQ(texts(pages.pages[1]), QStringList({"Hal 2/2 04/03/2025 14:05:06", "D", "E"}));

    l.setVisible("rahasia", true);
    EXPECT_EQ(texts(paginate(l, rows.copy()).pages[0]).mid(1, 2), QStringList({"A", "x"}));
}

// The codes are the layout's: a value from the rows that happens to hold
// "%P" (a name such as "Diskon 50%Promo") prints as it stands, in the
// finished pages and in the pages the preview shows before the count is known.
TEST(ReportPages, CodesInTheRowsPrintAsStored) {
    const Layout l = LayoutBuilder("kode")
                         .paper(Paper::custom(100, 50))
                         .margins({5, 5, 5, 5})
                         .pageHeader()
                         .text("Hal %p/%P", {0, 90})
                         .detail()
                         .row(10)
                         .field("nama", {0, 90})
                         .build();
    const RowSet rows = rowsOf({"nama"}, {{"Diskon 50%Promo"}, {"%p %d %T"}, {"C"}, {"D"}});
    const PageModel pages = paginate(l, rows.copy());
    ASSERT_EQ(pages.pageCount(), 2);
    EXPECT_EQ(texts(pages.pages[0]), QStringList({"Hal 1/2", "Diskon 50%Promo", "%p %d %T", "C"}));

    PageStream stream(l, rows.copy());
    stream.layOutTo(1);
    EXPECT_EQ(texts(stream.pageShowing(0, QStringLiteral("\u2026"))),
              QStringList({"Hal 1/\u2026", "Diskon 50%Promo", "%p %d %T", "C"}));
    EXPECT_EQ(dumpText(stream.finished()), dumpText(pages));
}

TEST(ReportPages, GroupHeaderNeverEndsAPageAndFootersSumTheirGroup) {
    Layout l = LayoutBuilder("jaga")
                   .paper(Paper::custom(100, 40))
                   .margins({5, 5, 5, 5})
                   .groupHeader(1, {"g"})
                   .field("g", {0, 20})
                   .detail()
                   .field("n", {0, 20})
                   .groupFooter(1)
                   .text("Sub", {0, 20})
                   .sum("n", {20, 20}, Format::Whole)
                   .reportFooter()
                   .text("Semua", {0, 20})
                   .sum("n", {20, 20}, Format::Whole)
                   .count({40, 10})
                   .build();
    // 30 mm body: six bands a page. Group "B" starts on the sixth line: it must move.
    RowSet rows = rowsOf({"g", "n"}, {{"A", 1}, {"A", 2}, {"A", 3}, {"B", 10}, {"B", 20}, {"C", 100}});
    PageModel pages = paginate(l, rows.copy());
    ASSERT_EQ(pages.pageCount(), 3);
    EXPECT_EQ(texts(pages.pages[0]), QStringList({"A", "1", "2", "3", "Sub", "6"}));
    EXPECT_EQ(texts(pages.pages[1]), QStringList({"B", "10", "20", "Sub", "30", "C", "100"}));
    EXPECT_EQ(texts(pages.pages[2]), QStringList({"Sub", "100", "Semua", "136", "6"}));
}

// The rows of a group laid out are given back; what prints later still reads
// right: the page footer the last row placed, the report footer its sums over
// every row.
TEST(ReportPages, FootersAfterEarlierGroupsReadTheirRowsAndTheReportsSums) {
    Layout l = LayoutBuilder("lepas")
                   .paper(Paper::custom(100, 40))
                   .margins({5, 5, 5, 5})
                   .groupHeader(1, {"g"})
                   .field("g", {0, 20})
                   .detail()
                   .field("n", {0, 20})
                   .groupFooter(1)
                   .text("Sub", {0, 20})
                   .sum("n", {20, 20}, Format::Whole)
                   .reportFooter()
                   .text("Semua", {0, 20})
                   .sum("n", {20, 20}, Format::Whole)
                   .pageFooter()
                   .field("n", {60, 20})
                   .build();
    // 25 mm body above a 5 mm footer: five bands a page.
    RowSet rows = rowsOf({"g", "n"}, {{"A", 1}, {"A", 2}, {"A", 3}, {"B", 10}, {"B", 20}, {"C", 100}});
    PageModel pages = paginate(l, rows.copy());
    ASSERT_EQ(pages.pageCount(), 3);
    EXPECT_EQ(texts(pages.pages[0]), QStringList({"A", "1", "2", "3", "Sub", "6", "3"}));
    EXPECT_EQ(texts(pages.pages[1]), QStringList({"B", "10", "20", "Sub", "30", "20"}));
    EXPECT_EQ(texts(pages.pages[2]), QStringList({"C", "100", "Sub", "100", "Semua", "136", "100"}));
}

// Each item prints in its own font, kept once per model; a number printed
// again is the same text, shared rather than made anew.
TEST(ReportPages, ItemsKeepTheirFontsAndRepeatedNumbersShareTheirText) {
    Font heading;
    heading.points = 12;
    heading.bold = true;
    Font typed;
    typed.italic = true;
    typed.family = QStringLiteral("Courier");
    Layout l = LayoutBuilder("huruf")
                   .paper(Paper::custom(100, 40))
                   .margins({5, 5, 5, 5})
                   .pageHeader()
                   .text("Daftar", {0, 40})
                   .font(heading)
                   .detail()
                   .field("kode", {0, 20})
                   .font(typed)
                   .money("harga", {20, 30})
                   .reportFooter()
                   .sum("harga", {20, 30})
                   .bold()
                   .build();
    // 25 mm body under a 5 mm header: five rows a page.
    RowSet rows =
        rowsOf({"kode", "harga"},
               {{"A", 1250.0}, {"B", 1250.0}, {"C", 99.5}, {"D", 1250.0}, {"E", 0.0}, {"F", 1250.0}, {"G", 0.0}});
    const PageModel pages = paginate(l, rows.copy());
    ASSERT_EQ(pages.pageCount(), 2);
    Font bold;
    bold.bold = true;
    std::map<QString, Font> fontOf;
    std::map<QString, std::vector<const QChar*>> storage;
    for (const Page& page : pages.pages)
        for (const PageItem& it : page.items) {
            fontOf[it.text] = pages.fontOf(it);
            storage[it.text].push_back(it.text.constData());
        }
    EXPECT_EQ(fontOf["Daftar"], heading);
    EXPECT_EQ(fontOf["E"], typed);
    EXPECT_EQ(fontOf["1,250.00"], Font{});
    EXPECT_EQ(fontOf["5,099.50"], bold);  // 4 x 1,250 + 99.50
    // Four fonts, each once (the default first).
    ASSERT_EQ(pages.fonts.size(), 4u);
    EXPECT_EQ(pages.fonts[0], Font{});
    for (size_t i = 0; i < pages.fonts.size(); ++i)
        for (size_t j = i + 1; j < pages.fonts.size(); ++j) EXPECT_FALSE(pages.fonts[i] == pages.fonts[j]);
    // 1,250.00 on both pages and 0.00 twice: one text each.
    ASSERT_EQ(storage["1,250.00"].size(), 4u);
    ASSERT_EQ(storage["0.00"].size(), 2u);
    for (const char* number : {"1,250.00", "0.00"})
        for (const QChar* data : storage[number]) EXPECT_EQ(data, storage[number].front()) << number;
}

TEST(ReportPages, EmptyRowsGiveOnePageWithZeroSums) {
    Layout l = LayoutBuilder("kosong")
                   .pageHeader()
                   .text("Judul", {0, 50})
                   .groupHeader(1, {"g"})
                   .field("g", {0, 20})
                   .detail()
                   .field("n", {0, 20})
                   .reportFooter()
                   .sum("n", {20, 20})
                   .build();
    PageModel pages = paginate(l, RowSet({"g", "n"}));
    ASSERT_EQ(pages.pageCount(), 1);
    EXPECT_EQ(texts(pages.pages[0]), QStringList({"Judul", "0.00"}));
}

TEST(ReportPages, BandTallerThanThePageStillEnds) {
    Layout l = LayoutBuilder("tinggi")
                   .paper(Paper::custom(100, 40))
                   .margins({5, 5, 5, 5})
                   .detail()
                   .row(80)
                   .field("n", {0, 20})
                   .build();
    PageModel pages = paginate(l, rowsOf({"n"}, {{1}, {2}, {3}}));
    EXPECT_EQ(pages.pageCount(), 3);
}

TEST(ReportPages, NewPagePerGroupAndLandscapePaper) {
    Layout l = LayoutBuilder("perhal")
                   .paper(Paper::a4())
                   .landscape()
                   .groupHeader(1, {"g"})
                   .newPagePerGroup()
                   .field("g", {0, 20})
                   .detail()
                   .field("n", {0, 20})
                   .build();
    PageModel pages = paginate(l, rowsOf({"g", "n"}, {{"A", 1}, {"B", 2}, {"C", 3}}));
    EXPECT_EQ(pages.pageCount(), 3);
    EXPECT_DOUBLE_EQ(pages.width, 297);
    EXPECT_DOUBLE_EQ(pages.height, 210);
}

// A wrapped text takes as many lines as it needs and pushes what lies below
// it down; a band that then no longer fits moves to the next page whole.
// "WWWW" is 4 x 2025 = 8100 units of 2048 per em; at 9 pt (3.175 mm per em)
// two words and a blank (2 x 8100 + 651 = 16851 units) are 26.1 mm, three
// (3 x 8100 + 2 x 651 = 25602 units) 39.7 mm: 30 mm holds two per line.
TEST(ReportPages, WrappedTextGoesOnOverLinesAndPushesTheRestDown) {
    const auto layout = [](double paperHeight) {
        return LayoutBuilder("bungkus")
            .paper(Paper::custom(100, paperHeight))
            .margins({5, 5, 5, 5})
            .reportHeader()
            .row(10)
            .text("Awal", {0, 20})
            .detail()
            .row()
            .field("n", {0, 20})
            .reportFooter()
            .row()
            .text("Terbilang", {0, 20})
            .label("Kata", "WWWW WWWW WWWW WWWW WWWW", {20, 30})
            .wrap()
            .text("Kanan", {60, 20})
            .row()
            .text("Bawah", {0, 20})
            .build();
    };
    const PageModel pages = paginate(layout(100), rowsOf({"n"}, {{"1"}}));
    ASSERT_EQ(pages.pageCount(), 1);
    EXPECT_EQ(texts(pages.pages[0]),
              QStringList({"Awal", "1", "Terbilang", "WWWW WWWW", "Kanan", "WWWW WWWW", "WWWW", "Bawah"}));
    std::map<QString, double> y;
    for (const PageItem& it : pages.pages[0].items) y[it.text] = it.y;
    // Header 5..15, detail 15..20, footer from 20: the words' lines 5 mm
    // apart, "Bawah" below the third (20 + 5 + 2 x 5), "Kanan" on the first row.
    EXPECT_DOUBLE_EQ(y["Terbilang"], 20);
    EXPECT_DOUBLE_EQ(y["WWWW"], 30);
    EXPECT_DOUBLE_EQ(y["Kanan"], 20);
    EXPECT_DOUBLE_EQ(y["Bawah"], 35);
    EXPECT_TRUE(overflowingTexts(pages).empty());

    // 40 mm of paper leaves 15 mm under the detail: the footer, 10 mm as
    // designed but 20 mm with its words, starts the second page.
    const PageModel two = paginate(layout(40), rowsOf({"n"}, {{"1"}}));
    ASSERT_EQ(two.pageCount(), 2);
    EXPECT_EQ(texts(two.pages[1]), QStringList({"Terbilang", "WWWW WWWW", "Kanan", "WWWW WWWW", "WWWW", "Bawah"}));
}

TEST(ReportPages, WrapKeepsAWordWiderThanTheLineWholeAndOverflowIsFound) {
    EXPECT_EQ(wrapText("WWWWWWWWWW A", 10, {}), QStringList({"WWWWWWWWWW", "A"}));
    EXPECT_EQ(wrapText(QString(), 10, {}), QStringList({""}));
    Layout l = LayoutBuilder("sempit").detail().row().money("n", {0, 10, Align::Right}).build();
    const PageModel pages = paginate(l, rowsOf({"n"}, {{1.5}, {999999999999.99}}));
    EXPECT_EQ(overflowingTexts(pages), std::vector<QString>{"999,999,999,999.99"});
}

// Advances of DejaVu Sans (units of 2048 per em; 9 pt is 3.175 mm per em):
// plain '-' 739, digit 1303, ',' and '.' 651: 739 + 14 x 1303 + 4 x 651 =
// 21585 units = 33.46 mm, so 34 + 1 mm to spare. Bold '-' 850, digit 1425,
// ',' '.' 778: 23912 units = 37.07 mm, so 38 + 1.
TEST(ReportLayout, AmountColumnsHoldTheLargestAmountAndShareTheRow) {
    EXPECT_DOUBLE_EQ(amountWidth(), 35);
    Font bold;
    bold.bold = true;
    EXPECT_DOUBLE_EQ(amountWidth(bold), 39);
    EXPECT_NEAR(textWidth(QString::fromLatin1(kWidestAmount)), 33.46, 0.01);
    EXPECT_DOUBLE_EQ(amountColEndingAt(190, true).x, 151);

    // 190 mm: 22 + 18 + 15 + 35 + 13 + 35 = 138 fixed, six 1 mm gaps, 46 left.
    const std::vector<Col> cols =
        columnsAcross(190, {{0, 22}, {}, {0, 18, Align::Right}, {0, 15}, amountCol(), {0, 13}, amountCol()});
    const double x[] = {0, 23, 70, 89, 105, 141, 155};
    const double w[] = {22, 46, 18, 15, 35, 13, 35};
    ASSERT_EQ(cols.size(), 7u);
    for (size_t i = 0; i < cols.size(); ++i) {
        EXPECT_DOUBLE_EQ(cols[i].x, x[i]) << i;
        EXPECT_DOUBLE_EQ(cols[i].w, w[i]) << i;
    }
    EXPECT_EQ(cols[6].align, Align::Right);
}

namespace {

// A cash book on a short page: the headings, one line per row with the
// balance the layout runs, the totals at the end, and the debit and credit
// sums carried from page to page.
Layout cashBook() {
    const std::vector<Col> cols = columnsAcross(190, {{}, amountCol(), amountCol(), amountCol()});
    return LayoutBuilder("kas_pindahan")
        .paper(Paper::custom(200, 60))
        .margins({5, 5, 5, 5})
        .pageHeader()
        .row()
        .text("Buku Kas", cols[0])
        .text("Halaman %p dari %P", {119, 71, Align::Right})
        .row()
        .text("Keterangan", cols[0])
        .text("Debet", {cols[1].x, cols[1].w, Align::Right})
        .text("Kredit", {cols[2].x, cols[2].w, Align::Right})
        .text("Saldo", {cols[3].x, cols[3].w, Align::Right})
        .detail()
        .field("keterangan", cols[0])
        .money("debet", cols[1])
        .money("kredit", cols[2])
        .money("saldo", cols[3])
        .reportFooter()
        .text("Total", cols[0])
        .sum("debet", cols[1])
        .sum("kredit", cols[2])
        .runningColumn({"saldo", {"debet"}, {"kredit"}})
        .carriedTotals({{"debet", "kredit"}, cols[0]})
        .build();
}

}  // namespace

// The widest amounts a book holds, over three pages. The body is 60 - 5 - 5
// - 5 (kept for the carried row) = 45 mm from the top margin at 5: page 1 has
// the 10 mm header and seven 5 mm lines (15..50); pages 2 and 3 also the
// carried row, so six lines (20..50): lines 1-7, 8-13, 14 and the total.
// Opening -999,999,999,999.99, then by hand:
//   1 +999,999,998,999.99 = -1,000.00     8 -999,999,999,000.00 = -999,999,999,000.01
//   2 +400.00 = -600.00                   9 -500.00 = -999,999,999,500.01
//   3 +300.00 = -300.00                  10 -250.00 = -999,999,999,750.01
//   4 -0.01 = -300.01                    11 -125.50 = -999,999,999,875.51
//   5 +200.00 = -100.01                  12 -124.48 = -999,999,999,999.99
//   6 +99.99 = -0.02                     13 (no amounts) = -999,999,999,999.99
//   7 +0.01 = -0.01                      14 0.00 / 0.00 = -999,999,999,999.99
// Carried after page 1: debits 999,999,998,999.99 + 400 + 300 + 200 + 99.99
// + 0.01 = 999,999,999,999.99, credits 0.01; after page 2 the same debits and
// credits 0.01 + 999,999,999,000 + 500 + 250 + 125.50 + 124.48 =
// 999,999,999,999.99. Closing: -999,999,999,999.99 + 999,999,999,999.99 -
// 999,999,999,999.99 = the last line's balance.
TEST(ReportPages, CarriedTotalsAndRunningBalanceOverPages) {
    Layout l = cashBook();
    l.setOpening("saldo", -999999999999.99);
    const QVariant none;
    const RowSet rows = rowsOf({"keterangan", "debet", "kredit"}, {{"Setoran modal", 999999998999.99, 0.0},
                                                                   {"Penjualan tunai", 400.0, 0.0},
                                                                   {"Penjualan tunai", 300.0, 0.0},
                                                                   {"Biaya bank", 0.0, 0.01},
                                                                   {"Penjualan tunai", 200.0, 0.0},
                                                                   {"Penjualan tunai", 99.99, 0.0},
                                                                   {"Bunga bank", 0.01, 0.0},
                                                                   {"Pembelian", 0.0, 999999999000.0},
                                                                   {"Gaji", 0.0, 500.0},
                                                                   {"Listrik", 0.0, 250.0},
                                                                   {"Air", 0.0, 125.5},
                                                                   {"Telepon", 0.0, 124.48},
                                                                   {"Catatan", none, none},
                                                                   {"Penutup", 0.0, 0.0}});
    const PageModel pages = paginate(l, rows.copy());
    ASSERT_EQ(pages.pageCount(), 3);
    EXPECT_TRUE(overflowingTexts(pages).empty());
    bx::test::expectGoldenText("tests/platform/golden/kas_pindahan.txt", dumpText(pages));

    // A carried sum must print under a column of the detail band.
    Layout unplaced = cashBook();
    unplaced.carried->columns << "keterangan2";
    EXPECT_THROW(paginate(unplaced, rows.copy()), ReportError);
}

// Six amounts near the largest a line holds, whose total is near 3.9
// trillion. Added by hand, to the sen:
//   733,141,803,170.43 + 885,025,613,803.33 + 934,934,695,848.31
//     = 2,553,102,112,822.07 (group A)
//   160,248,755,980.49 + 952,325,187,132.99 + 256,959,343,341.68
//     = 1,369,533,286,455.16 (group B)
//   together 3,922,635,399,277.23, the last line's balance as well; in whole
//   rupiah 3,922,635,399,277. Added in binary floating point the six come to
//   a tenth of a sen more, which printed "...277.24".
TEST(ReportPages, TotalsSubtotalsAndBalancesOfTheLargestAmountsAreExactToTheSen) {
    const std::vector<Col> cols = columnsAcross(190, {{}, amountCol(), amountCol(), amountCol(), amountCol()});
    const Layout l = LayoutBuilder("tepat")
                         .paper(Paper::custom(200, 45))
                         .margins({5, 5, 5, 5})
                         .groupHeader(1, {"g"})
                         .field("g", cols[0])
                         .detail()
                         .money("jumlah", cols[1])
                         .money("saldo", cols[2])
                         .groupFooter(1)
                         .text("Sub", cols[0])
                         .sum("jumlah", cols[1])
                         .sum("jumlah", cols[3], Format::Bracketed)
                         .reportFooter()
                         .text("Total", cols[0])
                         .sum("jumlah", cols[1])
                         .sum("jumlah", cols[3], Format::Whole)
                         .sum("minus", cols[4], Format::Bracketed)
                         .runningColumn({"saldo", {"jumlah"}, {}})
                         .carriedTotals({{"jumlah"}, cols[0]})
                         .build();
    const double amounts[] = {733141803170.43, 885025613803.33, 934934695848.31,
                              160248755980.49, 952325187132.99, 256959343341.68};
    RowSet rows({"g", "jumlah", "minus"});
    for (int i = 0; i < 6; ++i) rows.addRow({i < 3 ? "A" : "B", amounts[i], -amounts[i]});
    const PageModel pages = paginate(l, rows.copy());
    ASSERT_GT(pages.pageCount(), 1);  // the sums are carried as well
    // What each column printed, top to bottom, page by page.
    const auto column = [&](const Col& col) {
        QStringList out;
        for (const Page& page : pages.pages)
            for (const PageItem& it : page.items)
                if (it.kind == PageItem::Kind::Text && std::abs(it.x - (5 + col.x)) < 0.01) out << it.text;
        return out;
    };
    EXPECT_EQ(column(cols[3]), QStringList({"2,553,102,112,822.07", "1,369,533,286,455.16", "3,922,635,399,277"}));
    EXPECT_EQ(column(cols[4]), QStringList({"(3,922,635,399,277.23)"}));
    const QStringList sums = column(cols[1]);
    ASSERT_FALSE(sums.isEmpty());
    EXPECT_EQ(sums.back(), "3,922,635,399,277.23") << sums.join(" | ").toStdString();
    EXPECT_TRUE(sums.contains("2,553,102,112,822.07") && sums.contains("1,369,533,286,455.16"))
        << sums.join(" | ").toStdString();
    const QStringList balances = column(cols[2]);
    ASSERT_EQ(balances.size(), 6);
    EXPECT_EQ(balances.back(), "3,922,635,399,277.23");
}

// A chart given as data prints its series in the text dump and is refused
// when a series does not give one value per label.
TEST(ReportPages, ChartItemPrintsItsSeries) {
    Layout l = LayoutBuilder("grafik")
                   .reportHeader()
                   .label("Judul", "Penjualan", {0, 50})
                   .row(40)
                   .chart("Grafik1", {10, 120}, 40)
                   .build();
    ChartData data;
    data.title = "Penjualan per Bulan";
    data.labels = QStringList{"Jan", "Feb", "Mar"};
    data.series = {{"Tunai", {1500.5, 0, 999999999999.99}}, {"Kredit", {-250, 2000, 0}}};
    l.setChart("Grafik1", data);
    EXPECT_EQ(dumpText(paginate(l, RowSet({"x"}))),
              "==== Halaman 1 ====\n"
              "     Penjualan\n"
              "          Grafik batang: Penjualan per Bulan\n"
              "          |Jan|Feb|Mar\n"
              "          Tunai|1,500.50|0.00|999,999,999,999.99\n"
              "          Kredit|-250.00|2,000.00|0.00\n");

    data.series[1].values.pop_back();
    EXPECT_THROW(l.setChart("Grafik1", data), ReportError);
    EXPECT_THROW(l.setChart("Judul", ChartData{}), ReportError);  // a label, not a chart
}

// A long report laid out a few pages at a time (as the preview shows it)
// gives page by page what one run gives: group breaks, wrapped lines, carried
// sums and page numbers alike; only the page count waits for the last page.
TEST(ReportPages, PagesMadeAFewAtATimeAreThePagesMadeAtOnce) {
    const Layout l = longGroupedLayout("aliran", false);
    RowSet rows({"grup", "nama", "jumlah"});
    for (int i = 0; i < 150; ++i)
        rows.addRow({QString(QChar('E' - i % 5)),
                     i % 7 == 0 ? QString("Barang dengan nama panjang %1").arg(i) : QString("Barang %1").arg(i),
                     1000.5 * i});
    const PageModel whole = paginate(l, rows.copy());
    ASSERT_GT(whole.pageCount(), 10);

    PageStream stream(l, rows.copy());
    EXPECT_FALSE(stream.layOutTo(1));
    EXPECT_EQ(stream.completePages(), 1);
    QStringList first = texts(stream.model().pages[0]);
    first.replaceInStrings("%P", QString::number(whole.pageCount()));
    EXPECT_EQ(first, texts(whole.pages[0]));

    EXPECT_FALSE(stream.layOutTo(7));
    EXPECT_EQ(stream.completePages(), 7);
    EXPECT_EQ(dumpText(stream.finished()), dumpText(whole));
    EXPECT_TRUE(stream.done());
    EXPECT_EQ(stream.completePages(), whole.pageCount());

    // Rows the layout cannot print are refused when the stream is made.
    EXPECT_THROW(PageStream(l, RowSet({"grup", "jumlah"})), ReportError);
}

// Pages hold their items in their model's pool: a model handed on keeps
// them after the stream that made it is gone, and a page copied (as the
// preview copies one to fill in its page count) is its own.
TEST(ReportPages, PagesKeepTheirItemsWhenHandedOnAndACopiedPageIsItsOwn) {
    const Layout l = LayoutBuilder("pool").paper({80, 60}).detail().row().field("nama", {0, 40}).build();
    RowSet rows({"nama"});
    for (int i = 0; i < 2000; ++i) rows.addRow({QString("Barang %1").arg(i)});
    PageModel kept;
    {
        PageStream stream(l, std::move(rows));
        kept = stream.take();
    }
    ASSERT_GT(kept.pageCount(), 50);
    const QString before = dumpText(kept);
    EXPECT_TRUE(before.contains("Barang 1999"));
    Page copy = kept.pages[3];
    for (PageItem& it : copy.items) it.text = "diubah";
    kept.pages.push_back(copy);
    kept.pages.pop_back();
    EXPECT_EQ(dumpText(kept), before);
    PageModel moved = std::move(kept);
    EXPECT_EQ(dumpText(moved), before);
    // The model moved from is empty but whole: a page added to it holds items.
    kept.pages.clear();
    Page& again = kept.addPage();
    again.items.push_back(PageItem{});
    EXPECT_EQ(kept.pageCount(), 1);
    EXPECT_EQ(dumpText(moved), before);
}

// A long report's pages kept packed (as a preview keeps the pages out of
// view) are, unpacked, the pages made at once: every item's place, size,
// kind, font and text, texts outside Latin-1 and the page count among them;
// a page copied from a packed one is unpacked with its count filled in.
TEST(ReportPages, PackedPagesUnpackToThePagesMadeAtOnce) {
    const Layout l = longGroupedLayout("berkemas", false);
    RowSet rows({"grup", "nama", "jumlah"});
    for (int i = 0; i < 300; ++i)
        rows.addRow({QString(QChar('E' - i % 5)),
                     i % 7 == 0    ? QString("Barang dengan nama panjang %1 Rp\u2026 \u00e9").arg(i)
                     : i % 11 == 0 ? QString()
                                   : QString("Barang %1").arg(i),
                     1000.5 * i});
    const PageModel whole = paginate(l, rows.copy());
    ASSERT_GT(whole.pageCount(), 10);

    PageStream stream(l, rows.copy());
    stream.layOutTo(1);
    stream.packCompletePages();
    stream.layOutTo(5);
    // Pages 2 to 4 are packed as they are made; the first is not.
    EXPECT_FALSE(stream.model().pages[0].isPacked());
    EXPECT_TRUE(stream.model().pages[2].isPacked());
    EXPECT_TRUE(stream.model().pages[2].items.empty());
    Page shown = stream.pageShowing(2, QStringLiteral("\u2026"));
    QStringList expected = texts(whole.pages[2]);
    expected.replaceInStrings(QString::number(whole.pageCount()), QStringLiteral("\u2026"));
    EXPECT_EQ(texts(shown), expected);

    PageModel made = stream.take();
    ASSERT_EQ(made.pageCount(), whole.pageCount());
    int packed = 0;
    for (const Page& page : made.pages) packed += page.isPacked() ? 1 : 0;
    EXPECT_EQ(packed, whole.pageCount() - 2);  // all but the first and the last
    made.unpackAll();
    EXPECT_EQ(dumpText(made), dumpText(whole));
    for (int p = 0; p < whole.pageCount(); ++p) {
        SCOPED_TRACE(p);
        expectSameItems(made.pages[size_t(p)], made, whole.pages[size_t(p)], whole);
    }
    // Packed again and unpacked: the same.
    for (Page& page : made.pages) page.pack();
    made.unpackAll();
    EXPECT_EQ(dumpText(made), dumpText(whole));
}

// A long report's pages laid out dry (as a preview lays out the pages out of
// view) are made from the rows when asked for: the first, a middle and the
// last page each the very page of the run that makes every page at once
// (items, texts, group sums, the carried "Pindahan" lines, the page count),
// whether asked for while the rest is still being laid out or once the
// model is taken; a page put away again is made again the same.
TEST(ReportPages, PagesLaidOutDryAreMadeAsTheWholeRunMakesThem) {
    const Layout l = longGroupedLayout("kering", true);
    // Five groups of 60 rows; every seventh name wraps onto a second line.
    RowSet rows({"grup", "nama", "jumlah"});
    for (int i = 0; i < 300; ++i)
        rows.addRow({QString(QChar('A' + i / 60)),
                     i % 7 == 0 ? QString("Barang dengan nama yang panjang sekali nomor %1").arg(i)
                                : QString("Barang %1").arg(i),
                     1000.5 * i});
    const PageModel whole = paginate(l, rows.copy());
    const int last = whole.pageCount() - 1;
    ASSERT_GT(last, 10);
    const int middle = last / 2;
    const QString count = QString::number(whole.pageCount());
    // The whole run's own pages hold what is checked below: the count on
    // every page, the carried sums, the report's total (1000.5 x (0 + 1 +
    // ... + 299) = 1000.5 x 44,850).
    ASSERT_TRUE(texts(whole.pages[size_t(middle)]).contains(QString("Halaman %1 dari %2").arg(middle + 1).arg(count)));
    ASSERT_TRUE(texts(whole.pages[size_t(middle)]).contains("Pindahan"));
    ASSERT_TRUE(texts(whole.pages[size_t(last)]).contains("44,872,425.00"));

    const auto expectSame = [&](const Page& made, int p, const QString& shownCount) {
        SCOPED_TRACE(p);
        const QString counted = QString("Halaman %1 dari %2").arg(p + 1).arg(count);
        expectSameItems(made, whole, whole.pages[size_t(p)], whole, [&](const QString& text) {
            return text == counted ? QString("Halaman %1 dari %2").arg(p + 1).arg(shownCount) : text;
        });
    };

    PageStream stream(l, rows.copy());
    ASSERT_TRUE(stream.layOutDry());
    stream.layOutTo(middle + 2);
    ASSERT_FALSE(stream.done());
    // Laid out dry: no items kept.
    for (int p = 0; p < stream.completePages(); ++p) EXPECT_TRUE(stream.model().pages[size_t(p)].isUnmade());
    // Asked for while the rest is to come: the count not known yet.
    expectSame(stream.pageShowing(0, QStringLiteral("\u2026")), 0, QStringLiteral("\u2026"));
    expectSame(stream.pageShowing(middle, QStringLiteral("\u2026")), middle, QStringLiteral("\u2026"));
    // Making a page leaves the run under way as it was.
    stream.layOutTo(last + 1);
    ASSERT_TRUE(stream.done());
    expectSame(stream.pageShowing(last, QStringLiteral("\u2026")), last, count);
    expectSame(stream.pageShowing(middle, QStringLiteral("\u2026")), middle, count);

    PageModel made = stream.take();
    ASSERT_EQ(made.pageCount(), whole.pageCount());
    for (int p : {0, middle, last}) expectSame(made.withItems(p), p, count);
    // Shown, put away, shown again.
    made.unpack(middle);
    expectSame(made.pages[size_t(middle)], middle, count);
    made.putAway(middle);
    EXPECT_TRUE(made.pages[size_t(middle)].isUnmade());
    made.unpack(middle);
    expectSame(made.pages[size_t(middle)], middle, count);
    // Every page, as printed and dumped.
    EXPECT_EQ(dumpText(made), dumpText(whole));
    made.unpackAll();
    for (int p = 0; p <= last; ++p) expectSame(made.pages[size_t(p)], p, count);
}

// Laid out dry once the first page is made (as the preview does): that page
// keeps its items, the rest are made from the rows, and the whole equals
// the run that makes every page at once.
TEST(ReportPages, PagesLaidOutDryAfterTheFirstDumpAsTheWholeRun) {
    const CarriedTotals carried{.columns = {"jumlah"}, .caption = {0, 40}};
    const Layout l = LayoutBuilder("kering2")
                         .paper({120, 90})
                         .pageHeader()
                         .row()
                         .text("Halaman %p dari %P", {0, 60})
                         .groupHeader(1, {"grup"})
                         .row()
                         .field("grup", {0, 20})
                         .detail()
                         .row()
                         .field("nama", {0, 40})
                         .money("jumlah", amountCol(60))
                         .groupFooter(1)
                         .row()
                         .sum("jumlah", amountCol(60))
                         .carriedTotals(carried)
                         .build();
    RowSet rows({"grup", "nama", "jumlah"});
    for (int i = 0; i < 200; ++i) rows.addRow({QString::number(i / 3), QString("Barang %1").arg(i), 250.25 * i});
    const PageModel whole = paginate(l, rows.copy());
    PageStream stream(l, rows.copy());
    stream.layOutTo(1);
    ASSERT_TRUE(stream.layOutDry());
    PageModel made = stream.take();
    ASSERT_EQ(made.pageCount(), whole.pageCount());
    EXPECT_FALSE(made.pages[0].dry);
    EXPECT_TRUE(made.pages[size_t(made.pageCount() - 1)].isUnmade());
    EXPECT_EQ(dumpText(made), dumpText(whole));
}

// A listing's page packs its rows into little more than their characters:
// an item whose x, width, height and font repeat those of an item a few
// before it (the same column a row up) keeps only a tag, and its y only where
// it changes (each row's first item); a text its length in a byte and its
// Latin-1 characters. Unpacked, every item is as it was.
TEST(ReportPages, APackedListingPageKeepsLittleMoreThanItsCharacters) {
    Page page(std::make_shared<ItemPool>());
    const float columns[3][2] = {{10, 30}, {40, 25.5f}, {70, 30}};
    int characters = 0;
    for (int row = 0; row < 10; ++row)
        for (int c = 0; c < 3; ++c) {
            PageItem& item = page.items.emplace_back();
            item.x = columns[c][0];
            item.y = 20 + 4.5f * float(row);
            item.w = columns[c][1];
            item.h = 4.5;
            item.font = std::uint16_t(c == 2 ? 1 : 0);
            item.align = c == 2 ? Align::Right : Align::Left;
            item.text = c == 0   ? QString("B-%1").arg(row)
                        : c == 1 ? QString("Barang nomor %1").arg(row)
                                 : QString("1,250.00");
            characters += int(item.text.size());
        }
    // A line, a null text and a text beyond Latin-1 after the rows.
    PageItem& line = page.items.emplace_back();
    line.kind = PageItem::Kind::Line;
    line.x = 10;
    line.y = 70;
    line.w = 90;
    PageItem& wide = page.items.emplace_back();
    wide.x = 10;
    wide.y = 75;
    wide.w = 90;
    wide.text = QString("Rp\u2026 \u20ac");
    const Page before = page;

    page.pack();
    ASSERT_TRUE(page.isPacked());
    // By hand: the count (4 bytes); 30 tags; each row's y (10 x 4); the first
    // row's three heads without y (3 x 12); 30 lengths and the characters. The
    // line: tag, y, head. The wide text: tag, y, head, length, 5 x 2 bytes.
    const size_t rows = 4 + 30 + 10 * 4 + 3 * 12 + 30 + size_t(characters);
    EXPECT_EQ(page.packed.size(), rows + (1 + 4 + 12) + (1 + 4 + 12 + 1 + 10));

    page.unpack();
    ASSERT_EQ(page.items.size(), before.items.size());
    for (size_t i = 0; i < before.items.size(); ++i) {
        const PageItem& a = page.items[i];
        const PageItem& b = before.items[i];
        EXPECT_EQ(a.x, b.x);
        EXPECT_EQ(a.y, b.y);
        EXPECT_EQ(a.w, b.w);
        EXPECT_EQ(double(a.h), double(b.h));
        EXPECT_EQ(a.font, b.font);
        EXPECT_EQ(a.kind, b.kind);
        EXPECT_EQ(a.align, b.align);
        EXPECT_EQ(a.text, b.text);
        EXPECT_EQ(a.text.isNull(), b.text.isNull());
    }
}
