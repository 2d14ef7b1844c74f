// The layout and its pages: design faults named, page codes, group headers
// and footers, wrapped texts, amount widths, carried totals and running
// balances, charts.
#include "platform/clock.h"
#include "platform/report_pages.h"
#include "report_test_rows.h"
#include "support/golden_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>

using namespace bx;
using namespace bx::report;

using bx::test::rowsOf;
using bx::test::texts;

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

// A report footer longer than a page (a summary with its checks below it)
// goes on over the next page, cut between its rows: nothing of it lies
// below the body. 40 mm of paper with 5 mm margins: 30 mm of body, six rows
// of 5 mm; the detail row takes the first page's first row, the footer (ten
// rows, one of two texts) does not fit under it and starts the second page.
TEST(ReportPages, AFooterLongerThanAPageGoesOnOverTheNextPage) {
    LayoutBuilder b("panjang");
    b.paper(Paper::custom(100, 40)).margins({5, 5, 5, 5}).detail().row().field("n", {0, 20}).reportFooter();
    for (int r = 1; r <= 10; ++r) {
        b.row().text(QStringLiteral("R%1").arg(r), {0, 20});
        if (r == 7) b.text(QStringLiteral("R7 kanan"), {30, 20});
    }
    const Layout l = b.build();
    const PageModel pages = paginate(l, rowsOf({"n"}, {{"1"}}));
    ASSERT_EQ(pages.pageCount(), 3);
    EXPECT_EQ(texts(pages.pages[0]), QStringList({"1"}));
    EXPECT_EQ(texts(pages.pages[1]), QStringList({"R1", "R2", "R3", "R4", "R5", "R6"}));
    EXPECT_EQ(texts(pages.pages[2]), QStringList({"R7", "R7 kanan", "R8", "R9", "R10"}));
    for (const Page& page : pages.pages)
        for (const PageItem& it : page.items) EXPECT_LE(it.y + it.h, 35.001) << it.text.toStdString();
    EXPECT_DOUBLE_EQ(pages.pages[2].items.front().y, 5);

    // Laid out dry (as the preview lays out a long report), each page is made
    // again as the whole run made it.
    PageStream stream(l, rowsOf({"n"}, {{"1"}}));
    ASSERT_TRUE(stream.layOutDry());
    stream.layOutTo(3);
    ASSERT_TRUE(stream.done());
    for (int p = 0; p < 3; ++p) {
        const Page made = stream.pageShowing(p, QStringLiteral("3"));
        EXPECT_EQ(texts(made), texts(pages.pages[size_t(p)])) << p;
        ASSERT_EQ(made.items.size(), pages.pages[size_t(p)].items.size());
        for (size_t i = 0; i < made.items.size(); ++i) EXPECT_EQ(made.items[i].y, pages.pages[size_t(p)].items[i].y);
    }
}

// A block of rows (the amendment of "Ringkasan PPN Bulanan" with its heads)
// in a footer longer than a page prints on one page. 40 mm of paper with
// 5 mm margins: 30 mm of body, six rows of 5 mm. The footer (R1 to R10, R5
// to R8 a block) starts the second page; R1 to R4 fill four of its rows,
// the block's four rows do not fit in the two left and start the third page
// whole with R9 and R10 after them (cut between rows, R5 and R6 would have
// stayed on the second). Left out by a run, the block takes no room: R9 and
// R10 follow R4 on the second page, and the report has two pages.
TEST(ReportPages, ABlockOfRowsPrintsOnOnePageOrIsLeftOut) {
    LayoutBuilder b("blok");
    b.paper(Paper::custom(100, 40)).margins({5, 5, 5, 5}).detail().row().field("n", {0, 20}).reportFooter();
    for (int r = 1; r <= 10; ++r) {
        if (r == 5) b.beginBlock(QStringLiteral("Blok"));
        b.row().text(QStringLiteral("R%1").arg(r), {0, 20});
        if (r == 8) b.endBlock();
    }
    const Layout l = b.build();
    ASSERT_TRUE(l.hasBlock(QStringLiteral("blok")));
    const PageModel pages = paginate(l, rowsOf({"n"}, {{"1"}}));
    ASSERT_EQ(pages.pageCount(), 3);
    EXPECT_EQ(texts(pages.pages[1]), QStringList({"R1", "R2", "R3", "R4"}));
    EXPECT_EQ(texts(pages.pages[2]), QStringList({"R5", "R6", "R7", "R8", "R9", "R10"}));
    EXPECT_DOUBLE_EQ(pages.pages[2].items.front().y, 5);
    for (const Page& page : pages.pages)
        for (const PageItem& it : page.items) EXPECT_LE(it.y + it.h, 35.001) << it.text.toStdString();

    // Laid out dry, each page is made again as the whole run made it.
    PageStream stream(l, rowsOf({"n"}, {{"1"}}));
    ASSERT_TRUE(stream.layOutDry());
    stream.layOutTo(3);
    ASSERT_TRUE(stream.done());
    for (int p = 0; p < 3; ++p)
        EXPECT_EQ(texts(stream.pageShowing(p, QStringLiteral("3"))), texts(pages.pages[size_t(p)]));

    Layout without = l;
    without.leaveOut(QStringLiteral("Blok"));
    without.leaveOut(QStringLiteral("Blok"));                                             // once is enough
    without.setCaption(without.reportFooter.items[5].name, QStringLiteral("R6 hidden"));  // its items are still there
    const PageModel shorter = paginate(without, rowsOf({"n"}, {{"1"}}));
    ASSERT_EQ(shorter.pageCount(), 2);
    EXPECT_EQ(texts(shorter.pages[1]), QStringList({"R1", "R2", "R3", "R4", "R9", "R10"}));
    EXPECT_DOUBLE_EQ(shorter.pages[1].items.back().y, 5 + 5 * 5);
    EXPECT_DOUBLE_EQ(without.reportFooter.height, 30);
}

// A block that fits where it stands prints there; a block left open, two of
// one name, its end without a beginning and an unknown block left out are
// design faults, each refused.
TEST(ReportPages, ABlockThatFitsStaysAndABadBlockIsRefused) {
    LayoutBuilder b("muat");
    b.paper(Paper::custom(100, 40)).margins({5, 5, 5, 5}).reportFooter();
    b.row()
        .text(QStringLiteral("A"), {0, 20})
        .beginBlock(QStringLiteral("B"))
        .row()
        .text(QStringLiteral("B1"), {0, 20});
    b.row().text(QStringLiteral("B2"), {0, 20}).endBlock();
    const Layout l = b.build();
    const PageModel pages = paginate(l, rowsOf({"n"}, {{"1"}}));
    ASSERT_EQ(pages.pageCount(), 1);
    EXPECT_EQ(texts(pages.pages[0]), QStringList({"A", "B1", "B2"}));

    LayoutBuilder open("terbuka");
    open.reportFooter().beginBlock(QStringLiteral("X")).row().text(QStringLiteral("X"), {0, 20});
    EXPECT_THROW(open.build(), ReportError);
    EXPECT_THROW(open.beginBlock(QStringLiteral("Y")), ReportError);
    EXPECT_THROW(open.pageHeader(), ReportError);
    LayoutBuilder twice("dua");
    twice.reportFooter()
        .beginBlock(QStringLiteral("X"))
        .row()
        .endBlock()
        .beginBlock(QStringLiteral("x"))
        .row()
        .endBlock();
    EXPECT_THROW(twice.build(), ReportError);
    LayoutBuilder endOnly("akhir");
    EXPECT_THROW(endOnly.reportFooter().endBlock(), ReportError);
    Layout copy = l;
    EXPECT_THROW(copy.leaveOut(QStringLiteral("Tidak Ada")), ReportError);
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
