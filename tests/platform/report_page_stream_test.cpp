// Pages made a few at a time, packed or laid out dry, against the pages one
// run makes at once: item by item, the page count, the carried sums.
#include "platform/report_pages.h"
#include "report_test_rows.h"

#include <gtest/gtest.h>

#include <functional>

using namespace bx;
using namespace bx::report;
using bx::test::texts;

namespace {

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
