/*
 * Builds the printed layouts for the inventory reports and the functions that fill them. Each
 * layout function lays out a titled frame, column headings, detail fields and, for some, group and
 * report footers with sums. Each print function checks the period where it has one, builds its
 * layout and fills the frame captions through setFrameCaptions. It then fills or shows any labels
 * the layout keeps hidden, queries the rows from barang or the transfer and restock tables, and
 * bundles everything with printOf. The stock quantity filters and the totals they use go through
 * the kTotalStock expression.
 */
#include "reportdefs/inventory_reports.h"

#include "core/database.h"
#include "core/report_scratch.h"
#include "inventory/stock_card_view.h"
#include "inventory/stocktake.h"
#include "platform/errors.h"
#include "platform/format.h"
#include "reports/report_catalogue.h"
#include "reports/report_frame.h"
#include "reports/report_period.h"
#include "reports/report_query.h"

namespace bx::reportdefs {

using report::Align;
using report::Col;
using report::Format;
using report::Layout;
using report::LayoutBuilder;

namespace invrep {

// The total stock of an item: both locations.
const QString kTotalStock = QStringLiteral("(jumlah_akhir + jumlah_etalase)");

// The frame of a list printed without a period.
LayoutBuilder listFrame(const QString& name, const QString& title, bool period = false) {
    // Passes the title, and whether the frame shows a period, to reports::reportLayout. Only
    // KMBarang2, pMutasi and laprestock pass true, and their prints fill that period by handing
    // the from and to dates to setFrameCaptions.
    return reports::reportLayout(name, {.title = title, .period = period});
}

// "Cetak Per Tanggal :" and the date and time of printing.
void printedAt(LayoutBuilder& b, const QString& caption) {
    // The caption runs from x 0 for 35 units and Label10 starts at 36, with "%d %T" as its text.
    // pbarangr and pbarangr2 both call this, passing captions that differ only in spacing.
    b.row().text(caption, {0, 35}).label(QStringLiteral("Label10"), QStringLiteral("%d %T"), {36, 60});
}

// Headings over a line, then a line under them.
void headings(LayoutBuilder& b, const std::vector<std::pair<QString, Col>>& columns) {
    // The first row(2).line() draws the rule above, and the following row() carries every caption
    // at its column. The closing row(2).line() draws the rule below. Callers list captions in the
    // same order as their detail fields.
    b.row(2).line().row();
    for (const auto& [caption, col] : columns) b.text(caption, col);
    b.row(2).line();
}

// The stock value columns shared by pbarangr and pbarangr2: Kode Barang,
// Nama Barang (the rest), Jumlah, Satuan, HPP, Total.
std::vector<Col> stockValueCols(double width) {
    // Six specs: code 26 wide, the name in the empty spec, and the quantity 24 wide and
    // right-aligned. Then come the unit at 14 and two amount columns for HPP and total. Callers
    // index them c[0] to c[5], and their footers align sums on c[5].
    return report::columnsAcross(
        width, {{0, 26}, {}, {0, 24, Align::Right}, {0, 14}, report::amountCol(), report::amountCol()});
}

// A remark's settings code as its column, one of keterangan1..3 only.
QString remarkColumn(const InventoryRemark& remark) { return reports::remarkField(remark.code); }

// A stock value's report footer: "Total Seluruhnya" and the sum of `total`
// over every item, then the signatures.
Layout grandTotalFooter(LayoutBuilder& b, Col caption, double amountEnd) {
    // The caption sits in the caller's column and the bold sum of total is right-aligned to end at
    // amountEnd. row(3) leaves room before reports::signatures, and build() comes last so the
    // signatures are part of the built layout.
    b.reportFooter()
        .row(2)
        .line()
        .row()
        .text(QStringLiteral("Total Seluruhnya                 :"), caption)
        .bold()
        .sum(QStringLiteral("total"), report::amountColEndingAt(amountEnd, true))
        .bold()
        .row(3);
    reports::signatures(b);
    return b.build();
}

// Takes the layout and rows by value and moves them into the result; the caption is copied.
InventoryPrint printOf(Layout layout, report::RowSet rows, const QString& caption) {
    InventoryPrint p;
    p.layout = std::move(layout);
    p.rows = std::move(rows);
    p.caption = caption;
    return p;
}

}  // namespace invrep

// ------------------------------------------------------------------ layouts

Layout dbarangr() {
    // Here the name comes first, unlike the other item lists. It uses the empty spec, so it fills
    // what the five fixed columns leave.
    LayoutBuilder b = invrep::listFrame(QStringLiteral("dbarangr"), QStringLiteral("Laporan Daftar Barang "));
    const std::vector<Col> c = report::columnsAcross(
        b.layout().printWidth(), {{}, {0, 28}, {0, 20}, {0, 20}, {0, 18, Align::Right}, {0, 30, Align::Right}});
    invrep::headings(b, {{QStringLiteral("Nama Barang"), c[0]},
                         {QStringLiteral("Kode Barang"), c[1]},
                         {QStringLiteral("Normal Unit"), c[2]},
                         {QStringLiteral("Big Unit"), c[3]},
                         {QStringLiteral("Konversi"), c[4]},
                         {QStringLiteral("Harga Jual"), c[5]}});
    // Fields follow the heading order. konversi prints with Format::Standard and harga_jual with
    // Format::Whole, and these are exactly the columns itemListPrint selects.
    b.detail()
        .row()
        .field(QStringLiteral("nama"), c[0])
        .field(QStringLiteral("kode"), c[1])
        .field(QStringLiteral("nunit"), c[2])
        .field(QStringLiteral("bunit"), c[3])
        .field(QStringLiteral("konversi"), c[4], Format::Standard)
        .field(QStringLiteral("harga_jual"), c[5], Format::Whole);
    // No sums: the footer only closes the list with a rule.
    b.reportFooter().row(2).line();
    return b.build();
}

Layout pbarangr() {
    LayoutBuilder b = invrep::listFrame(QStringLiteral("pbarangr"), QStringLiteral("Laporan Persediaan Barang"));
    invrep::printedAt(b, QStringLiteral("Cetak Per Tanggal :"));
    const std::vector<Col> c = invrep::stockValueCols(b.layout().printWidth());
    invrep::headings(b, {{QStringLiteral("Kode Barang"), c[0]},
                         {QStringLiteral("Nama Barang"), c[1]},
                         {QStringLiteral("Jumlah"), c[2]},
                         {QStringLiteral("Satuan"), c[3]},
                         {QStringLiteral("HPP"), c[4]},
                         {QStringLiteral("Total"), c[5]}});
    // jumlah_total and total are computed by stockValueRows from kTotalStock. For example,
    // jumlah_akhir 5 and jumlah_etalase 3 with hpp 1000 give jumlah_total 8 and total 8000.
    b.detail()
        .row()
        .field(QStringLiteral("kode"), c[0])
        .field(QStringLiteral("nama"), c[1])
        .field(QStringLiteral("jumlah_total"), c[2], Format::Whole)
        .field(QStringLiteral("nunit"), c[3])
        .money(QStringLiteral("hpp"), c[4])
        .money(QStringLiteral("total"), c[5]);
    // The caption spans the HPP column, and the sum ends at c[5].x + c[5].w, the right edge of the
    // Total column, so the grand total lines up under the detail totals.
    b.reportFooter()
        .row(2)
        .line()
        .row()
        .text(QStringLiteral("Total :"), {c[4].x, c[4].w})
        .sum(QStringLiteral("total"), report::amountColEndingAt(c[5].x + c[5].w, true))
        .bold()
        .row(3);
    reports::signatures(b);
    return b.build();
}

Layout pbarangr2() {
    LayoutBuilder b = invrep::listFrame(QStringLiteral("pbarangr2"), QStringLiteral("Laporan Persediaan Barang"));
    // Same printing caption as pbarangr, with one extra space before the colon.
    invrep::printedAt(b, QStringLiteral("Cetak Per Tanggal  :"));
    // A period a report may show (the slow movers); hidden in the design.
    b.row()
        .label(QStringLiteral("Label18"), QStringLiteral("Periode :"), {0, 35})
        .hidden()
        .label(QStringLiteral("Label24"), QStringLiteral("Tanggal"), {36, 24})
        .hidden()
        .label(QStringLiteral("Label19"), QStringLiteral("sampai"), {62, 14})
        .hidden()
        .label(QStringLiteral("Label25"), QStringLiteral("Tanggal"), {78, 24})
        .hidden();
    const double w = b.layout().printWidth();
    const std::vector<Col> c = invrep::stockValueCols(w);
    invrep::headings(b, {{QStringLiteral("Kode Barang"), c[0]},
                         {QStringLiteral("Nama Barang"), c[1]},
                         {QStringLiteral("Jumlah"), c[2]},
                         {QStringLiteral("Satuan"), c[3]},
                         {QStringLiteral("HPP"), c[4]},
                         {QStringLiteral("Total"), c[5]}});
    // itemGroupHeader opens group level 1, and groupFooter(1) below closes it. So the footer's sum
    // of total is a subtotal per group, while grandTotalFooter sums every row.
    reports::itemGroupHeader(b);
    b.detail()
        .row()
        .field(QStringLiteral("kode"), c[0])
        .field(QStringLiteral("nama"), c[1])
        .field(QStringLiteral("jumlah_total"), c[2], Format::Standard)
        .field(QStringLiteral("nunit"), c[3])
        .money(QStringLiteral("hpp"), c[4])
        .money(QStringLiteral("total"), c[5]);
    // The group description is right-aligned in a column from c[1].x, as wide as name, quantity
    // and unit together less 12. "Total" takes 12 units at c[4].x, and the colon sits at c[4].x +
    // 13, one unit after it.
    b.groupFooter(1)
        .row(2)
        .line({c[5].x, c[5].w})
        .row()
        .field(QStringLiteral("deskripsi_barang"), {c[1].x, c[1].w + c[2].w + c[3].w - 12, Align::Right})
        .text(QStringLiteral("Total"), {c[4].x, 12})
        .text(QStringLiteral(":"), {c[4].x + 13, 3})
        .sum(QStringLiteral("total"), c[5])
        .row(2);
    // The caption starts 30 units before the unit column and is 30 + c[3].w + c[4].w wide. With
    // c[3].x 150, c[3].w 14 and c[4].w 40, it runs from 120 to 204.
    return invrep::grandTotalFooter(b, {c[3].x - 30, 30 + c[3].w + c[4].w}, c[5].x + c[5].w);
}

Layout pBarangSM() {
    LayoutBuilder b = invrep::listFrame(QStringLiteral("pBarangSM"), QStringLiteral("Laporan Stock Minimum"));
    // minimumStockPrint sets Label16 to today's date. Label8 and Label11 stay hidden unless the
    // remark overload of minimumStockPrint shows them with the remark's caption and value.
    b.row()
        .text(QStringLiteral("Tanggal Cetak        :"), {0, 35})
        .label(QStringLiteral("Label16"), QString(), {36, 60})
        .row()
        .label(QStringLiteral("Label8"), QString(), {0, 35})
        .hidden()
        .label(QStringLiteral("Label11"), QString(), {36, 100})
        .hidden();
    // Code, then the name in the empty spec, then three right-aligned 28-wide numbers for the
    // jumlah, stok_min and selisih computed by belowMinimumRows.
    const std::vector<Col> c = report::columnsAcross(
        b.layout().printWidth(), {{0, 28}, {}, {0, 28, Align::Right}, {0, 28, Align::Right}, {0, 28, Align::Right}});
    invrep::headings(b, {{QStringLiteral("Kode Barang"), c[0]},
                         {QStringLiteral("Nama Barang"), c[1]},
                         {QStringLiteral("Jumlah Akhir"), c[2]},
                         {QStringLiteral("Stock Min."), c[3]},
                         {QStringLiteral("Kekurangan"), c[4]}});
    // selisih is stok_min minus the stock, and only rows with stock below stok_min are selected,
    // so it is positive. With stok_min 10 and stock 4, it prints 6.
    b.detail()
        .row()
        .field(QStringLiteral("kode"), c[0])
        .field(QStringLiteral("nama"), c[1])
        .field(QStringLiteral("jumlah"), c[2], Format::Standard)
        .field(QStringLiteral("stok_min"), c[3], Format::Standard)
        .field(QStringLiteral("selisih"), c[4], Format::Standard);
    // No sums; row(3) only leaves space before the signatures.
    b.reportFooter().row(2).line().row(3);
    reports::signatures(b);
    return b.build();
}

Layout KMBarang2() {
    LayoutBuilder b =
        invrep::listFrame(QStringLiteral("KMBarang2"), QStringLiteral("Laporan Penjualan Terbanyak  (Quantity)"), true);
    // The remark's caption and the chosen value, shown by the report.
    b.row()
        .label(QStringLiteral("Label26"), QString(), {0, 35})
        .hidden()
        .label(QStringLiteral("Label27"), QString(), {36, 100})
        .hidden();
    // The last column, 18 wide and left-aligned, prints satuan from the rows that
    // remarkBestSellersPrint stores in its scratch table.
    const std::vector<Col> c = report::columnsAcross(
        b.layout().printWidth(), {{0, 28}, {}, {0, 28, Align::Right}, {0, 28, Align::Right}, {0, 18}});
    invrep::headings(b, {{QStringLiteral("Kode Barang"), c[0]},
                         {QStringLiteral("Nama Barang"), c[1]},
                         {QStringLiteral("Jumlah Beli"), c[2]},
                         {QStringLiteral("Jumlah Jual"), c[3]},
                         {QStringLiteral("Satuan"), c[4]}});
    // beli and jual are the tallied quantities per item. The rows arrive sorted by jual, highest
    // first, from the scratch table.
    b.detail()
        .row()
        .field(QStringLiteral("kode"), c[0])
        .field(QStringLiteral("nama"), c[1])
        .field(QStringLiteral("beli"), c[2], Format::Standard)
        .field(QStringLiteral("jual"), c[3], Format::Standard)
        .field(QStringLiteral("satuan"), c[4]);
    b.reportFooter().row(2).line();
    return b.build();
}

namespace invrep {

// pbarangr3 and pbarangr4: the group beside "Grup Persediaan", the items of
// the group with their warehouse quantity and one price.
Layout priceList(const QString& name, const QString& title, bool codeFirst, const QString& priceCaption,
                 const QString& priceColumn) {
    LayoutBuilder b = listFrame(name, title);
    // priceListPrint replaces Label12's design text with the chosen group.
    b.row()
        .text(QStringLiteral("Grup Persediaan"), {0, 35})
        .label(QStringLiteral("Label12"), QStringLiteral("Laporan Persediaan Barang"), {36, 120});
    // With codeFirst, c[0] is the 28-wide code column and c[1] is given width 0. Otherwise the two
    // widths swap, so the name comes first and the code is 28 wide.
    const std::vector<Col> c = report::columnsAcross(b.layout().printWidth(), {{0, codeFirst ? 28.0 : 0.0},
                                                                               {0, codeFirst ? 0.0 : 28.0},
                                                                               {0, 26, Align::Right},
                                                                               {0, 14},
                                                                               report::amountCol()});
    // kode and nama pick the matching columns, so the detail fields land under the right headings
    // in either order.
    const Col kode = codeFirst ? c[0] : c[1], nama = codeFirst ? c[1] : c[0];
    const QString kodeCaption = codeFirst ? QStringLiteral("Kode Barang") : QStringLiteral("Kode");
    std::vector<std::pair<QString, Col>> heads{{kodeCaption, kode}, {QStringLiteral("Nama Barang"), nama}};
    // The swap keeps the heading list in left-to-right order, so pbarangr4 lists Nama Barang
    // before Kode.
    if (!codeFirst) std::swap(heads[0], heads[1]);
    heads.push_back({QStringLiteral("Jumlah"), c[2]});
    heads.push_back({QStringLiteral("Satuan"), c[3]});
    heads.push_back({priceCaption, c[4]});
    headings(b, heads);
    // The group sections print nothing; they keep the rows of one account together.
    b.groupHeader(1, {QStringLiteral("perkiraan_barang"), QStringLiteral("deskripsi_barang")});
    b.detail()
        .row()
        .field(QStringLiteral("kode"), kode)
        .field(QStringLiteral("nama"), nama)
        .field(QStringLiteral("jumlah_akhir"), c[2], Format::Standard)
        .field(QStringLiteral("nunit"), c[3])
        .money(priceColumn, c[4]);
    b.groupFooter(1);
    b.reportFooter().row(2).line();
    return b.build();
}

}  // namespace invrep

// Purchase prices, with the code column first and captioned "Kode Barang".
Layout pbarangr3() {
    return invrep::priceList(QStringLiteral("pbarangr3"), QStringLiteral("Laporan Harga Beli Persediaan Barang"), true,
                             QStringLiteral("Harga Beli"), QStringLiteral("harga_beli"));
}

// Selling prices, with the name first and the shorter "Kode" caption.
Layout pbarangr4() {
    return invrep::priceList(QStringLiteral("pbarangr4"), QStringLiteral("Laporan Harga Jual Persediaan Barang"), false,
                             QStringLiteral("Harga Jual"), QStringLiteral("harga_jual"));
}

Layout pMutasi() {
    LayoutBuilder b =
        invrep::listFrame(QStringLiteral("pMutasi"), QStringLiteral("Laporan Harian Mutasi Barang"), true);
    const std::vector<Col> c =
        report::columnsAcross(b.layout().printWidth(), {{0, 28}, {}, {0, 24, Align::Right}, {0, 18}, {0, 36}});
    invrep::headings(b, {{QStringLiteral("Kode Barang"), c[0]},
                         {QStringLiteral("Nama Barang"), c[1]},
                         {QStringLiteral("Jumlah"), c[2]},
                         {QStringLiteral("Satuan"), c[3]},
                         {QStringLiteral("Barcode"), c[4]}});
    // The header is keyed on the transfer's own fields. transfersPrint orders rows by h.tanggal,
    // h.nomor, d.id, so each transfer's lines follow directly after its header.
    b.groupHeader(1,
                  {QStringLiteral("tanggal"), QStringLiteral("nomor"), QStringLiteral("no_ref"), QStringLiteral("ket")})
        .row()
        .text(QStringLiteral("Tanggal :"), {0, 16})
        .date(QStringLiteral("tanggal"), {17, 22})
        .text(QStringLiteral("Nomor :"), {41, 14})
        .field(QStringLiteral("nomor"), {55, 30})
        .text(QStringLiteral("No reff :"), {87, 16})
        .field(QStringLiteral("no_ref"), {103, 30})
        .row()
        .text(QStringLiteral("Keterangan :"), {0, 22})
        .field(QStringLiteral("ket"), {23, 0});
    // The quantity prints with Format::Whole here, while laprestock uses Format::Standard for its
    // jumlah.
    b.detail()
        .row()
        .field(QStringLiteral("kode"), c[0])
        .field(QStringLiteral("nama"), c[1])
        .field(QStringLiteral("jumlah"), c[2], Format::Whole)
        .field(QStringLiteral("satuan"), c[3])
        .field(QStringLiteral("barcode"), c[4]);
    // The group footer only adds space between transfers.
    b.groupFooter(1).row(2);
    b.reportFooter().row(2).line();
    return b.build();
}

Layout laprestock() {
    LayoutBuilder b = invrep::listFrame(QStringLiteral("laprestock"),
                                        QStringLiteral("Laporan Harian Re-Stock (Penyesuaian Barang)"), true);
    const double w = b.layout().printWidth();
    const std::vector<Col> c = report::columnsAcross(
        w, {{0, 24}, {}, {0, 18, Align::Right}, {0, 14}, report::amountCol(), report::amountCol()});
    invrep::headings(b, {{QStringLiteral("Kode Barang"), c[0]},
                         {QStringLiteral("Nama Barang"), c[1]},
                         {QStringLiteral("Jumlah"), c[2]},
                         {QStringLiteral("Satuan"), c[3]},
                         {QStringLiteral("Harga Satuan"), c[4]},
                         {QStringLiteral("Total"), c[5]}});
    // Each header row holds two caption, colon and value triplets. On the left, captions start at
    // 0 and values at 27; on the right, captions start at 92 and values at 121.
    const Col cap1{0, 24}, colon1{24, 3}, val1{27, 60}, cap2{92, 26}, colon2{118, 3}, val2{121, 0};
    // restocksPrint orders rows by h.nomor, d.id, so the lines of one restock transaction follow
    // under its header block.
    b.groupHeader(1,
                  {QStringLiteral("nomor"), QStringLiteral("tanggal"), QStringLiteral("perkiraan_no"),
                   QStringLiteral("perkiraan_desc"), QStringLiteral("keterangan"), QStringLiteral("posisi"),
                   QStringLiteral("lokasi"), QStringLiteral("laba"), QStringLiteral("rugi"), QStringLiteral("selisih")})
        .row()
        .text(QStringLiteral("Nomor Trans."), cap1)
        .text(QStringLiteral(":"), colon1)
        .field(QStringLiteral("nomor"), val1)
        .text(QStringLiteral("No Perkiraan"), cap2)
        .text(QStringLiteral(":"), colon2)
        .field(QStringLiteral("perkiraan_no"), val2)
        .row()
        .text(QStringLiteral("Tanggal "), cap1)
        .text(QStringLiteral(":"), colon1)
        .date(QStringLiteral("tanggal"), val1)
        .text(QStringLiteral("Nama Perkiraan"), cap2)
        .text(QStringLiteral(":"), colon2)
        .field(QStringLiteral("perkiraan_desc"), val2)
        .row()
        .text(QStringLiteral("Lokasi"), cap1)
        .text(QStringLiteral(":"), colon1)
        .field(QStringLiteral("lokasi"), val1)
        .text(QStringLiteral("Posisi"), cap2)
        .text(QStringLiteral(":"), colon2)
        .field(QStringLiteral("posisi"), val2)
        .row()
        .text(QStringLiteral("Keterangan"), cap1)
        .text(QStringLiteral(":"), colon1)
        .field(QStringLiteral("keterangan"), {27, 0});
    // harga and total are each detail line's own price and amount from dstock, printed as money.
    b.detail()
        .row()
        .field(QStringLiteral("kode"), c[0])
        .field(QStringLiteral("nama"), c[1])
        .field(QStringLiteral("jumlah"), c[2], Format::Standard)
        .field(QStringLiteral("satuan"), c[3])
        .money(QStringLiteral("harga"), c[4])
        .money(QStringLiteral("total"), c[5]);
    b.groupFooter(1).row(2);
    // The caption is right-aligned in 40 units that end at c[5].x - 6. Each sum ends at the Total
    // column's right edge, c[5].x + c[5].w.
    const Col caption{c[5].x - 46, 40, Align::Right}, amount = report::amountColEndingAt(c[5].x + c[5].w, true);
    // Selisih sums each row's laba - rugi, so it equals Total Laba minus Total Rugi. Two rows with
    // laba 500, rugi 0 and laba 0, rugi 200 print 500, 200 and 300.
    b.reportFooter()
        .row(2)
        .line()
        .row()
        .text(QStringLiteral("Total Laba : "), caption)
        .sum(QStringLiteral("laba"), amount)
        .row()
        .text(QStringLiteral("Total Rugi : "), caption)
        .sum(QStringLiteral("rugi"), amount)
        .row()
        .text(QStringLiteral("Selisih : "), caption)
        .sum(QStringLiteral("selisih"), amount)
        .bold()
        .row(3);
    reports::signatures(b);
    return b.build();
}

Layout pBarangOpt() {
    LayoutBuilder b =
        invrep::listFrame(QStringLiteral("pBarangOpt"), QStringLiteral("Laporan Persediaan Barang Per option"));
    // remarkStockValuePrint fills Label16 and Label18 with the remark's caption and value, on
    // either side of the fixed colon at 36.
    b.row()
        .label(QStringLiteral("Label16"), QString(), {0, 35})
        .text(QStringLiteral(":"), {36, 3})
        .label(QStringLiteral("Label18"), QString(), {40, 100});
    const double w = b.layout().printWidth();
    // Seven columns. Gudang shows jumlah_akhir and Etalase shows jumlah_etalase separately, while
    // total is computed from their sum in kTotalStock.
    const std::vector<Col> c = report::columnsAcross(w, {{0, 22},
                                                         {},
                                                         {0, 20, Align::Right},
                                                         {0, 20, Align::Right},
                                                         {0, 12, Align::Center},
                                                         report::amountCol(),
                                                         report::amountCol()});
    invrep::headings(b, {{QStringLiteral("Kode Barang"), c[0]},
                         {QStringLiteral("Nama Barang"), c[1]},
                         {QStringLiteral("Gudang"), c[2]},
                         {QStringLiteral("Etalase"), c[3]},
                         {QStringLiteral("Satuan"), c[4]},
                         {QStringLiteral("HPP"), c[5]},
                         {QStringLiteral("Total"), c[6]}});
    reports::itemGroupHeader(b);
    b.detail()
        .row()
        .field(QStringLiteral("kode"), c[0])
        .field(QStringLiteral("nama"), c[1])
        .field(QStringLiteral("jumlah_akhir"), c[2], Format::Standard)
        .field(QStringLiteral("jumlah_etalase"), c[3], Format::Standard)
        .field(QStringLiteral("nunit"), c[4])
        .money(QStringLiteral("hpp"), c[5])
        .money(QStringLiteral("total"), c[6]);
    // The description starts 11 units past "Total" and is c[5].x - c[1].x - 16 wide, so it ends at
    // c[5].x - 5. The colon then fills c[5].x - 4 to c[5].x - 1, just before the HPP column.
    b.groupFooter(1)
        .row(2)
        .line({c[6].x, c[6].w})
        .row()
        .text(QStringLiteral("Total"), {c[1].x, 10})
        .field(QStringLiteral("deskripsi_barang"), {c[1].x + 11, c[5].x - c[1].x - 16})
        .text(QStringLiteral(":"), {c[5].x - 4, 3})
        .sum(QStringLiteral("total"), c[6])
        .row(2);
    // The caption's x plus its width comes to c[5].x + c[5].w, so it ends at the right edge of HPP
    // and the grand total follows in the Total column.
    return invrep::grandTotalFooter(b, {c[3].x - 20, c[5].x + c[5].w - c[3].x + 20}, c[6].x + c[6].w);
}

// ------------------------------------------------------------------ prints

InventoryPrint itemListPrint(Database& db) {
    Layout layout = dbarangr();
    // Without dates, setFrameCaptions only fills the frame; the prints that have a period also
    // pass showDate(from) and showDate(to).
    reports::setFrameCaptions(layout, db);
    // Every row of barang, whatever its status or stock, sorted by name and then code.
    return invrep::printOf(
        std::move(layout),
        reports::queryRows(
            db,
            QStringLiteral("SELECT nama, kode, nunit, bunit, konversi, harga_jual FROM barang ORDER BY nama, kode")),
        QStringLiteral("Laporan Daftar Barang"));
}

namespace invrep {

// b3 and b5: every item whose total stock is not 0, whatever its status.
report::RowSet stockValueRows(Database& db) {
    // Every %1 becomes kTotalStock, so the quantity, the filter and the total all use the same
    // sum. A negative total stock passes the <> 0 filter and gives a negative total.
    // perkiraan_barang and deskripsi_barang feed pbarangr2's grouping.
    return reports::queryRows(
        db, QStringLiteral("SELECT kode, nama, %1 AS jumlah_total, nunit, hpp, perkiraan_barang, deskripsi_barang, "
                           "%1 * hpp AS total FROM barang WHERE %1 <> 0 ORDER BY nama, kode")
                .arg(kTotalStock));
}

// b7 and b17: the active items whose `stock` is below their minimum, with
// `condition` and its values added.
report::RowSet belowMinimumRows(Database& db, const QString& stock, const QString& condition,
                                const QVariantList& values) {
    // The condition is pasted straight before ORDER BY, so it must start with AND and end with a
    // space; an empty condition leaves "'Aktif' ORDER BY". values bind the ? placeholders in the
    // condition, in order.
    return reports::queryRows(db,
                              QStringLiteral("SELECT kode, nama, %1 AS jumlah, stok_min, stok_min - %1 AS selisih "
                                             "FROM barang WHERE %1 < stok_min AND status = 'Aktif' %2"
                                             "ORDER BY nama, kode")
                                  .arg(stock, condition),
                              values);
}

// Shared by both public minimumStockPrint overloads. Label16 shows today in the Qt pattern
// dd/MMMM/yyyy, which gives the day, the full month name and the year.
InventoryPrint minimumStockPrint(Database& db, const QDate& today, report::RowSet rows) {
    Layout layout = pBarangSM();
    reports::setFrameCaptions(layout, db);
    layout.setCaption(QStringLiteral("Label16"), today.toString(QStringLiteral("dd/MMMM/yyyy")));
    return printOf(std::move(layout), std::move(rows), QStringLiteral("Laporan Stock Minimum"));
}

}  // namespace invrep

InventoryPrint stockValuePrint(Database& db) {
    Layout layout = pbarangr();
    reports::setFrameCaptions(layout, db);
    return invrep::printOf(std::move(layout), invrep::stockValueRows(db), QStringLiteral("Laporan Persediaan Barang"));
}

// Reads the same rows as stockValuePrint; only the layout differs, adding the group subtotals.
InventoryPrint stockValueByGroupPrint(Database& db) {
    Layout layout = pbarangr2();
    reports::setFrameCaptions(layout, db);
    return invrep::printOf(std::move(layout), invrep::stockValueRows(db), QStringLiteral("Laporan Persediaan Barang"));
}

InventoryPrint minimumStockPrint(Database& db, const QDate& today) {
    // No extra condition and no bound values: every active item whose total stock is below its
    // minimum.
    return invrep::minimumStockPrint(db, today, invrep::belowMinimumRows(db, invrep::kTotalStock, QString(), {}));
}

InventoryPrint minimumStockPrint(Database& db, const QDate& today, const InventoryRemark& remark, StockPlace place) {
    // ShopWindow compares jumlah_etalase and Warehouse compares jumlah_akhir; any other place
    // falls back to the sum of both.
    const QString stock = place == StockPlace::ShopWindow  ? QStringLiteral("jumlah_etalase")
                          : place == StockPlace::Warehouse ? QStringLiteral("jumlah_akhir")
                                                           : invrep::kTotalStock;
    // The remark's column is compared with remark.value through a bound ? parameter. Only the
    // column name, taken from remarkColumn, is written into the SQL.
    InventoryPrint print = invrep::minimumStockPrint(
        db, today,
        invrep::belowMinimumRows(db, stock, QStringLiteral("AND %1 = ? ").arg(invrep::remarkColumn(remark)),
                                 {remark.value}));
    // pBarangSM hides both labels, so they are shown here as well as given the remark's caption
    // and value.
    print.layout.setVisible(QStringLiteral("Label8"), true);
    print.layout.setVisible(QStringLiteral("Label11"), true);
    print.layout.setCaption(QStringLiteral("Label8"), remark.caption);
    print.layout.setCaption(QStringLiteral("Label11"), remark.value);
    return print;
}

InventoryPrint itemCardPrint(Database& db, const QString& kode, const QString& nama, const QDate& from,
                             const QDate& to) {
    // The period is checked before the item, so a bad range is reported first. The code is trimmed
    // before it is tested and used, while nama goes into the head as passed.
    reports::checkPeriod(from, to);
    if (kode.trimmed().isEmpty()) throw ValidationError(QStringLiteral("Pilih nama barang dulu !"));
    CardPrintHead head;
    head.kode = kode.trimmed();
    head.nama = nama;
    // nunit is looked up by the trimmed code and stored in the card head as a string.
    head.nunit = db.scalar(QStringLiteral("SELECT nunit FROM barang WHERE kode = ?"), {head.kode}).toString();
    head.from = from;
    head.to = to;
    // cardByEntryInRange reads the card rows for the same code and dates, and stockCardPrint
    // builds the print from the head and those rows.
    return stockCardPrint(db, head, cardByEntryInRange(db, head.kode, from, to));
}

InventoryPrint remarkBestSellersPrint(Database& db, const QString& userId, const InventoryRemark& remark,
                                      const QDate& from, const QDate& to, const reports::TallyProgress& progress) {
    reports::checkPeriod(from, to);
    reports::ItemMovementFilter filter;
    filter.from = from;
    filter.to = to;
    filter.itemsOnFile = true;
    // Items are limited to those whose remark column in b equals remark.value, bound as the
    // filter's one value.
    filter.condition = QStringLiteral("b.%1 = ?").arg(invrep::remarkColumn(remark));
    filter.values = {remark.value};
    const std::vector<reports::ItemMovement> items = reports::tally_item_movements(db, filter, progress);
    // An empty tally stops here with a ValidationError, before the scratch table is written.
    if (items.empty()) throw ValidationError(QStringLiteral("Belum ada data !"), QString());

    // Every movement counts: all quantities in and out of the card.
    std::vector<QVariantMap> rows;
    rows.reserve(items.size());
    for (const reports::ItemMovement& m : items)
        rows.push_back({{QStringLiteral("kode"), m.kode},
                        {QStringLiteral("nama"), m.nama},
                        {QStringLiteral("satuan"), m.satuan},
                        {QStringLiteral("beli"), m.beli},
                        {QStringLiteral("jual"), m.jual}});
    // The rows pass through the per-user scratch table: replace() stores them and select() reads
    // them back by jual descending, then kode, then id. This puts the best sellers first.
    reports::ScratchTable scratch = reports::ScratchTable::penjualan(db, userId);
    scratch.replace(rows);

    Layout layout = KMBarang2();
    reports::setFrameCaptions(layout, db, showDate(from), showDate(to));
    // KMBarang2 hides Label26 and Label27, so they are shown here with the remark's caption and
    // value.
    layout.setVisible(QStringLiteral("Label26"), true);
    layout.setVisible(QStringLiteral("Label27"), true);
    layout.setCaption(QStringLiteral("Label26"), remark.caption);
    layout.setCaption(QStringLiteral("Label27"), remark.value);
    return invrep::printOf(std::move(layout),
                           scratch.select({QStringLiteral("jual desc"), QStringLiteral("kode"), QStringLiteral("id")}),
                           QStringLiteral("Laporan Penjualan Terbanyak"));
}

InventoryPrint priceListPrint(Database& db, const QString& group, bool purchasePrices) {
    Layout layout = purchasePrices ? pbarangr3() : pbarangr4();
    reports::setFrameCaptions(layout, db);
    layout.setCaption(QStringLiteral("Label12"), group);
    // Only active items of the one group are listed. Purchase prices sort by code and selling
    // prices by name then code, matching the column order of pbarangr3 and pbarangr4.
    const QString sql = QStringLiteral(
                            "SELECT kode, nama, jumlah_akhir, nunit, %1, perkiraan_barang, deskripsi_barang "
                            "FROM barang WHERE status = 'Aktif' AND deskripsi_barang = ? ORDER BY %2")
                            .arg(purchasePrices ? QStringLiteral("harga_beli") : QStringLiteral("harga_jual"),
                                 purchasePrices ? QStringLiteral("kode") : QStringLiteral("nama, kode"));
    // The group is bound as the single ? parameter and is also the caption of Label12.
    return invrep::printOf(std::move(layout), reports::queryRows(db, sql, {group}),
                           purchasePrices ? QStringLiteral("Laporan Harga Beli Persediaan Barang")
                                          : QStringLiteral("Laporan Harga Jual Persediaan Barang"));
}

InventoryPrint transfersPrint(Database& db, const QDate& from, const QDate& to, TransferDirection direction) {
    reports::checkPeriod(from, to);
    Layout layout = pMutasi();
    reports::setFrameCaptions(layout, db, showDate(from), showDate(to));
    // The dates are bound as the first two parameters. When a direction filter is added, its
    // prefix is the third bound value.
    QVariantList params{reports::dateParam(from), reports::dateParam(to)};
    QString where;
    // Both keeps every transfer. Otherwise only transfers whose nomor begins with GE
    // (FromWarehouse) or EG (any other direction) are kept.
    if (direction != TransferDirection::Both) {
        where = QStringLiteral("AND substr(h.nomor, 1, 2) = ? ");
        params << (direction == TransferDirection::FromWarehouse ? QStringLiteral("GE") : QStringLiteral("EG"));
    }
    return invrep::printOf(
        std::move(layout),
        reports::queryRows(db,
                           QStringLiteral("SELECT d.kode, d.nama, d.jumlah, d.satuan, d.barcode, h.nomor, h.tanggal, "
                                          "h.no_ref, h.ket FROM dmutasi d JOIN hmutasi h ON h.nomor = d.nomor "
                                          "WHERE h.tanggal >= ? AND h.tanggal <= ? ") +
                               where + QStringLiteral("ORDER BY h.tanggal, h.nomor, d.id"),
                           params),
        QStringLiteral("Laporan Harian Mutasi Barang"));
}

InventoryPrint restocksPrint(Database& db, const QDate& from, const QDate& to) {
    reports::checkPeriod(from, to);
    Layout layout = laprestock();
    reports::setFrameCaptions(layout, db, showDate(from), showDate(to));
    // selisih is computed per line as d.laba - d.rugi, so laprestock's footer can sum it alongside
    // laba and rugi.
    return invrep::printOf(
        std::move(layout),
        reports::queryRows(
            db,
            QStringLiteral("SELECT h.nomor, h.tanggal, h.perkiraan_no, h.perkiraan_desc, h.keterangan, h.lokasi, "
                           "h.posisi, d.kode, d.nama, d.jumlah, d.satuan, d.harga, d.total, d.laba, d.rugi, "
                           "d.laba - d.rugi AS selisih FROM dstock d JOIN hstock h ON h.nomor = d.nomor "
                           "WHERE h.tanggal >= ? AND h.tanggal <= ? ORDER BY h.nomor, d.id"),
            {reports::dateParam(from), reports::dateParam(to)}),
        QStringLiteral("Laporan Harian Re-Stock"));
}

InventoryPrint stockTakingSheetPrint(Database& db, const QDate& today) { return stockReportPrint(db, today); }

InventoryPrint stockTakingSheetPrint(Database& db, const QDate& today, const InventoryRemark& remark) {
    // The remark's column and value are passed as the filter. Label31 and Label32 are then shown
    // with the remark's caption and its trimmed value.
    InventoryPrint print = stockReportPrint(db, today, invrep::remarkColumn(remark), remark.value);
    print.layout.setVisible(QStringLiteral("Label31"), true);
    print.layout.setVisible(QStringLiteral("Label32"), true);
    print.layout.setCaption(QStringLiteral("Label31"), remark.caption);
    print.layout.setCaption(QStringLiteral("Label32"), remark.value.trimmed());
    return print;
}

InventoryPrint remarkStockValuePrint(Database& db, const InventoryRemark& remark) {
    // One message serves both a failed query and an empty result, so the caller sees the same
    // refusal either way.
    const QString refused = QStringLiteral("Tidak bisa ditampilkan atau tidak ada data");
    report::RowSet rows;
    try {
        // The value is trimmed before it is bound, but Label18 below shows it as passed.
        rows = reports::queryRows(
            db,
            QStringLiteral("SELECT kode, nama, jumlah_akhir, jumlah_etalase, nunit, hpp, perkiraan_barang, "
                           "deskripsi_barang, %1 * hpp AS total, keterangan1, keterangan2, keterangan3 FROM barang "
                           "WHERE %1 <> 0 AND %2 = ? ORDER BY nama, kode")
                .arg(invrep::kTotalStock, invrep::remarkColumn(remark)),
            {remark.value.trimmed()});
    } catch (const report::ReportError&) {
        // A report::ReportError from the query becomes a ValidationError; other exceptions pass
        // through unchanged.
        throw ValidationError(refused, QString());
    }
    if (rows.empty()) throw ValidationError(refused, QString());
    // The layout is built only after rows were found.
    Layout layout = pBarangOpt();
    reports::setFrameCaptions(layout, db);
    layout.setCaption(QStringLiteral("Label16"), remark.caption);
    layout.setCaption(QStringLiteral("Label18"), remark.value);
    return invrep::printOf(std::move(layout), std::move(rows), QStringLiteral("Laporan Persediaan Barang Per option"));
}

}  // namespace bx::reportdefs
