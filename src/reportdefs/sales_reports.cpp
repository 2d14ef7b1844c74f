#include "reportdefs/sales_reports.h"

#include "core/action_rights.h"
#include "core/database.h"
#include "core/doc_number.h"
#include "core/unit_of_work.h"
#include "core/user_checks.h"
#include "platform/errors.h"
#include "platform/report_blocks.h"
#include "reports/report_frame.h"
#include "reports/report_period.h"
#include "reports/report_query.h"

#include <QSet>
#include <QSqlQuery>

namespace bx::reportdefs {

// File-local pieces of the sales family, in a namespace of their own (the
// report families share one unity build).
namespace sales_family {

using report::Align;
using report::Col;
using report::Format;
using report::Layout;
using report::LayoutBuilder;

constexpr double kSalesWidth = 190;

// The heading of a document: caption and value pairs, two per row.
const Col kHeadCaption{0, 24}, kHeadValue{24, 58}, kHeadCaption2{86, 24}, kHeadValue2{110, 80};

// The stacked totals at the right of a document's footer and of the report
// footer: caption, ":" (report footer only) and the amount.
const Col kTotalCaption{104, 46}, kTotalColon{150, 3};
Col totalValue() { return report::amountColEndingAt(kSalesWidth); }

// The goods table of a listing: Kode Barang, Nama Barang, Jumlah, Satuan,
// Harga Satuan and the line's total under `totalColumn`; the headings in the
// page header between two rules, the detail row, the report footer selected.
void salesGoodsTable(LayoutBuilder& b, const QString& totalColumn, const QString& kodeColumn = QStringLiteral("kode"),
                     const QString& namaColumn = QStringLiteral("nama"),
                     const QString& jumlahColumn = QStringLiteral("jumlah"),
                     const QString& satuanColumn = QStringLiteral("satuan")) {
    std::vector<report::LineColumn> cols = report::goodsColumns(
        {.width = kSalesWidth, .kodeWidth = 24, .satuanWidth = 16, .priceHeading = QStringLiteral("Harga Satuan")});
    cols[0].column = kodeColumn;
    cols[1].column = namaColumn;
    cols[2].column = jumlahColumn;
    cols[3].column = satuanColumn;
    cols.back().column = totalColumn;
    for (report::LineColumn& c : cols) c.name.clear();  // Text4 is juallR2's customer field
    b.row(2).line();
    report::lineTable(b, cols);
}

// A caption and its value in a document heading; `date` prints it as a date.
void headPair(LayoutBuilder& b, const QString& caption, const QString& column, Col captionCol, Col valueCol,
              bool date = false) {
    b.text(caption, captionCol);
    if (date)
        b.date(column, valueCol);
    else
        b.field(column, valueCol);
}

// The heading of a sales document: its number and date, the reference
// (`refColumn`) and, when captioned, the customer, as a group per document
// on `keys`.
struct SalesHeading {
    QString dateCaption;
    QString refCaption;
    QString refColumn;
    QString partyCaption;  // empty: no customer in this row
};

void documentHeading(LayoutBuilder& b, const QStringList& keys, const SalesHeading& h) {
    b.groupHeader(1, keys).row();
    headPair(b, QStringLiteral("No. Trans.  :"), QStringLiteral("nomor"), kHeadCaption, kHeadValue);
    headPair(b, h.dateCaption, QStringLiteral("tanggal"), kHeadCaption2, {110, 24}, true);
    b.row();
    headPair(b, h.refCaption, h.refColumn, kHeadCaption, kHeadValue);
    if (!h.partyCaption.isEmpty()) headPair(b, h.partyCaption, QStringLiteral("pelanggan"), kHeadCaption2, kHeadValue2);
}

// One row of the stacked totals: the caption (a label when named) and the
// amount, a field of the document or, in the report footer, a sum.
struct SalesTotal {
    QString caption;
    QString column;
    QString captionLabel = {};
};

// A document footer: the left cells (caption, then the field under it when
// the caption is empty) beside the stacked totals, one row each.
struct SalesLeftCell {
    QString caption;
    QString column;
};

void documentFooter(LayoutBuilder& b, const std::vector<SalesTotal>& totals,
                    const std::vector<SalesLeftCell>& left = {}) {
    b.groupFooter(1);
    const size_t rows = std::max(totals.size(), left.size());
    for (size_t i = 0; i < rows; ++i) {
        b.row();
        if (i < left.size()) {
            const SalesLeftCell& l = left[i];
            if (!l.caption.isEmpty()) b.text(l.caption, {0, 26});
            if (!l.column.isEmpty()) b.field(l.column, l.caption.isEmpty() ? Col{0, 100} : Col{26, 74});
        }
        if (i < totals.size()) {
            const SalesTotal& t = totals[i];
            if (t.captionLabel.isEmpty())
                b.text(t.caption, kTotalCaption);
            else
                b.label(t.captionLabel, t.caption, kTotalCaption);
            b.money(t.column, totalValue());
        }
    }
    b.row(2).line();
}

// The report footer's sums of document amounts: each caption followed by
// ":" and the sum over the documents (the `<column>_doc` columns that
// markDocumentAmounts fills).
void reportSums(LayoutBuilder& b, const std::vector<SalesTotal>& totals) {
    b.reportFooter();
    for (const SalesTotal& t : totals) {
        b.row();
        if (t.captionLabel.isEmpty())
            b.text(t.caption, kTotalCaption);
        else
            b.label(t.captionLabel, t.caption, kTotalCaption);
        b.text(QStringLiteral(":"), kTotalColon).sum(t.column + QStringLiteral("_doc"), totalValue());
    }
}

// The end of every listing: the three signatures, after a rule closing the
// report footer's sums when there are any.
Layout finish(LayoutBuilder& b, bool afterSums = false) {
    b.reportFooter();
    if (afterSums) b.row(2).line();
    reports::signatures(b);
    return b.build();
}

// The columns markDocumentAmounts fills for `columns`: `<column>_doc`.
QStringList documentMarks(const QStringList& columns) {
    QStringList marks;
    for (const QString& c : columns) marks << c + QStringLiteral("_doc");
    return marks;
}

// The report footer sums add every document once, not once per line: each
// `column` is copied into `<column>_doc` on the first row of its document
// (by `key`) and is 0 on the document's other rows. Rows read with those
// columns already (documentMarks) keep their width.
void markDocumentAmounts(report::RowSet& rows, const QString& key, const QStringList& columns) {
    const int keyCol = rows.require(key);
    std::vector<int> from;
    for (const QString& c : columns) from.push_back(rows.require(c));
    const std::vector<int> to = rows.ensureColumns(documentMarks(columns));
    QSet<QString> seen;
    // Room for a document a row: the set never grows again as a year's are put in.
    seen.reserve(rows.size());
    const QString* above = nullptr;  // the key of the row above, when a text
    for (int r = 0; r < rows.size(); ++r) {
        // A document's lines mostly follow each other: the row above's key
        // is the one seen last.
        const QString* doc = rows.textAt(r, keyCol);
        bool first = false;
        if (!doc || !above || (doc != above && *doc != *above)) {
            // Looked up once: new when the set grows.
            const qsizetype before = seen.size();
            seen.insert(doc ? *doc : rows.valueAt(r, keyCol).toString());
            first = seen.size() > before;
        }
        above = doc;
        for (size_t i = 0; i < from.size(); ++i) {
            if (first)
                rows.copyValue(r, from[i], to[i]);
            else
                rows.setNumber(r, to[i], 0.0);
        }
    }
}

const QStringList kDocumentSums = {QStringLiteral("totalh"), QStringLiteral("biaya_kirim"), QStringLiteral("ppn"),
                                   QStringLiteral("totals"), QStringLiteral("uang_muka"),   QStringLiteral("piutang")};

// The footer of juallr and juallR2: the document's totals with "Keterangan"
// at the left, and the report's sums; the freight and VAT captions are
// labels a run may replace.
struct SalesCaptionLabels {
    QString freight, vat, freightSum, vatSum;
};

void directSalesFooters(LayoutBuilder& b, const SalesCaptionLabels& labels) {
    documentFooter(b,
                   {{QStringLiteral("Total Penjualan     :"), QStringLiteral("totalh")},
                    {QStringLiteral("Biaya Kirim           :"), QStringLiteral("biaya_kirim"), labels.freight},
                    {QStringLiteral("PPN                      :"), QStringLiteral("ppn"), labels.vat},
                    {QStringLiteral("Total Seluruhnya  :"), QStringLiteral("totals")},
                    {QStringLiteral("Jumlah Bayar       :"), QStringLiteral("uang_muka")},
                    {QStringLiteral("Sisa                      :"), QStringLiteral("piutang")}},
                   {{QStringLiteral("Keterangan :"), {}}, {{}, QStringLiteral("keterangan")}});
    reportSums(b, {{QStringLiteral("Total Penjualan "), QStringLiteral("totalh")},
                   {QStringLiteral("Biaya Kirim "), QStringLiteral("biaya_kirim"), labels.freightSum},
                   {QStringLiteral("PPN"), QStringLiteral("ppn"), labels.vatSum},
                   {QStringLiteral("Total Seluruhnya "), QStringLiteral("totals")},
                   {QStringLiteral("Jumlah Bayar "), QStringLiteral("uang_muka")},
                   {QStringLiteral("Sisa  "), QStringLiteral("piutang")}});
}

// The open-order headings of ojualr and ojualr2: number, date, validity in
// days and the customer.
void openOrderHeading(LayoutBuilder& b, const QString& dateCaption) {
    b.row();
    headPair(b, QStringLiteral("No. Trans.  :"), QStringLiteral("no_so"), kHeadCaption, kHeadValue);
    headPair(b, dateCaption, QStringLiteral("tanggal"), kHeadCaption2, {110, 24}, true);
    b.row()
        .text(QStringLiteral("Masa Berlaku   :"), kHeadCaption)
        .field(QStringLiteral("masa"), {24, 12})
        .text(QStringLiteral("hari"), {37, 10})
        .field(QStringLiteral("pelanggan"), kHeadValue2);
}

// The layouts of the delivered and the expired orders, without a period.
Layout closedOrders(const QString& name, const QString& title) {
    LayoutBuilder b = reports::reportLayout(name, {.title = title, .period = false});
    salesGoodsTable(b, QStringLiteral("total"), QStringLiteral("kode_barang"), QStringLiteral("nama_barang"),
                    QStringLiteral("jumlah_order"), QStringLiteral("satuan1"));
    b.groupHeader(1, {QStringLiteral("tanggal"), QStringLiteral("no_so"), QStringLiteral("pelanggan"),
                      QStringLiteral("totalh"), QStringLiteral("biaya_kirim"), QStringLiteral("totals")})
        .row();
    headPair(b, QStringLiteral("No. Trans.  :"), QStringLiteral("no_so"), kHeadCaption, kHeadValue);
    headPair(b, QStringLiteral("Tanggal      :"), QStringLiteral("tanggal"), kHeadCaption2, {110, 24}, true);
    b.row();
    headPair(b, QStringLiteral("Pelanggan        :"), QStringLiteral("pelanggan"), kHeadCaption, {24, 100});
    documentFooter(b, {{QStringLiteral("Total Penjualan      :"), QStringLiteral("totalh")},
                       {QStringLiteral("Biaya Kirim            :"), QStringLiteral("biaya_kirim")},
                       {QStringLiteral("Total Seluruhnya   :"), QStringLiteral("totals")}});
    return finish(b);
}

// Source A: the sales with their lines (every header field any member prints).
const char* const kSalesSelect =
    "SELECT h.nomor, h.tanggal, h.no_ref, h.keterangan, h.cara_bayar, h.total AS totalh, h.biaya_kirim, h.ppn, "
    "h.totals, h.uang_muka, h.piutang, h.pelanggan, d.kode, d.nama, d.jumlah, d.satuan, d.harga, "
    "d.total AS totald, h.tipe FROM dpenjualan d INNER JOIN hpenjualan h ON d.nomor = h.nomor WHERE ";

// Source D: the orders with their lines.
const char* const kOrderSelect =
    "SELECT o.no_so, o.tanggal, o.nama_pelanggan AS pelanggan, o.masa, o.total AS totalh, o.biaya_kirim, o.totals, "
    "o.uang_muka2 AS uang_muka, o.sisa2 AS sisa, o.status, d.kode_barang, d.nama_barang, d.jumlah_order, d.satuan1, "
    "d.harga, d.total FROM dorjual d INNER JOIN horjual o ON d.no_so = o.no_so WHERE ";

report::RowSet rowsOf(Database& db, const QString& sql, const QVariantList& params, const QStringList& added = {}) {
    return reports::queryRows(db, sql, params, added);
}

// The range's two bound dates; every period of a sales listing passes here
// before its query, so a reversed one is refused first.
QVariantList rangeParams(const SalesPeriod& p) {
    reports::checkPeriod(p.from, p.to);
    return {reports::dateParam(p.from), reports::dateParam(p.to)};
}

// The names of the cost and profit parts of DataReport81 and DataReport8,
// hidden together by "Tidak".
const QStringList kCostParts = {QStringLiteral("LineHpp1"), QStringLiteral("LabelHpp"), QStringLiteral("LabelLaba"),
                                QStringLiteral("LineHpp2"), QStringLiteral("TextHpp"),  QStringLiteral("TextLaba"),
                                QStringLiteral("LineHpp3"), QStringLiteral("SumHpp"),   QStringLiteral("SumLaba")};
const QStringList kGroupCostParts = {QStringLiteral("LineHpp4"), QStringLiteral("GroupHpp"),
                                     QStringLiteral("GroupLaba")};

// The columns of DataReport81 and DataReport8.
struct ProfitCols {
    Col nomor, tanggal, pelanggan, total, hpp, laba;
};
ProfitCols profitCols() {
    const auto c = report::columnsAcross(
        kSalesWidth, {{0, 28}, {0, 20}, {}, report::amountCol(), report::amountCol(), report::amountCol()});
    return {c[0], c[1], c[2], c[3], c[4], c[5]};
}
Col spanOf(Col first, Col last) { return {first.x, last.x + last.w - first.x}; }

// The page header's headings of the profit listings: a rule over and under
// the plain headings and, named, over and under "HPP" and "Laba".
void profitHeadings(LayoutBuilder& b) {
    const ProfitCols c = profitCols();
    b.row(2)
        .line(spanOf(c.nomor, c.total))
        .line(spanOf(c.hpp, c.laba))
        .named(QStringLiteral("LineHpp1"))
        .row()
        .text(QStringLiteral("No. Transaksi"), c.nomor)
        .text(QStringLiteral("Tanggal"), c.tanggal)
        .text(QStringLiteral("Pelanggan"), c.pelanggan)
        .text(QStringLiteral("Total"), c.total)
        .label(QStringLiteral("LabelHpp"), QStringLiteral("HPP"), c.hpp)
        .label(QStringLiteral("LabelLaba"), QStringLiteral("Laba"), c.laba)
        .row(2)
        .line(spanOf(c.nomor, c.total))
        .line(spanOf(c.hpp, c.laba))
        .named(QStringLiteral("LineHpp2"));
}

void profitDetail(LayoutBuilder& b) {
    const ProfitCols c = profitCols();
    b.detail()
        .row()
        .field(QStringLiteral("nomor"), c.nomor)
        .date(QStringLiteral("tanggal"), c.tanggal)
        .field(QStringLiteral("pelanggan"), c.pelanggan)
        .money(QStringLiteral("total"), c.total)
        .money(QStringLiteral("hpp"), c.hpp)
        .named(QStringLiteral("TextHpp"))
        .money(QStringLiteral("laba"), c.laba)
        .named(QStringLiteral("TextLaba"));
}

// "Total :" with the sums of total, cost and profit, a rule (named
// `lineName`) over the cost and profit sums.
void profitSums(LayoutBuilder& b, const QString& lineName, const QString& hppName, const QString& labaName) {
    const ProfitCols c = profitCols();
    b.row(2)
        .line(spanOf(c.total, c.total))
        .line(spanOf(c.hpp, c.laba))
        .named(lineName)
        .row()
        .text(QStringLiteral("Total :"), {c.pelanggan.x, c.pelanggan.w})
        .bold()
        .sum(QStringLiteral("total"), c.total)
        .sum(QStringLiteral("hpp"), c.hpp)
        .named(hppName)
        .sum(QStringLiteral("laba"), c.laba)
        .named(labaName);
}

const char* const kProfitSelect =
    "SELECT pelanggan.kode_sales AS kode, h.nomor, h.tanggal, h.pelanggan, h.total, h.hpp, h.total - h.hpp AS laba, "
    "pelanggan.nama_sales AS nsales, h.sales FROM hpenjualan h INNER JOIN pelanggan ON h.kode_pelanggan = "
    "pelanggan.kode WHERE ";

void hideCost(Layout& layout, bool withCost, bool grouped) {
    if (withCost) return;
    for (const QString& name : kCostParts) layout.setVisible(name, false);
    if (grouped)
        for (const QString& name : kGroupCostParts) layout.setVisible(name, false);
}

SalesPrint printOf(Database& db, Layout layout, report::RowSet rows, const SalesPeriod* period) {
    if (period)
        reports::setFrameCaptions(layout, db, period->fromText, period->toText);
    else
        reports::setFrameCaptions(layout, db);
    const QString caption = layout.item(reports::kTitleLabel).caption;
    return {std::move(layout), std::move(rows), caption};
}

// The freight or VAT caption of the settings in place of the layout's own;
// a settings row left empty keeps the layout's caption, so the amount is
// never printed without one.
void setSettingCaptions(Layout& layout, std::initializer_list<const char*> labels, const QString& caption) {
    if (caption.trimmed().isEmpty()) return;
    for (const char* name : labels) layout.setCaption(QLatin1String(name), caption);
}

void requireParty(const SalesListingInput& input, const QString& refusal) {
    if (input.partyCode.trimmed().isEmpty()) throw ValidationError(refusal);
}

}  // namespace sales_family

using namespace sales_family;

// ---------------------------------------------------------------- layouts

Layout juallr() {
    LayoutBuilder b = reports::reportLayout(QStringLiteral("juallr"),
                                            {.title = QStringLiteral("Laporan Harian Transaksi Penjualan Langsung")});
    b.row()
        .label(QStringLiteral("Label38"), QStringLiteral("Pelanggan  :"), {0, 35})
        .hidden()
        .label(QStringLiteral("Label39"), QString(), {36, 120})
        .hidden();
    salesGoodsTable(b, QStringLiteral("totald"));
    documentHeading(
        b,
        {QStringLiteral("nomor"), QStringLiteral("tanggal"), QStringLiteral("no_ref"), QStringLiteral("keterangan"),
         QStringLiteral("pelanggan"), QStringLiteral("totalh"), QStringLiteral("biaya_kirim"), QStringLiteral("ppn"),
         QStringLiteral("totals"), QStringLiteral("uang_muka"), QStringLiteral("piutang")},
        {QStringLiteral("Tanggal :"), QStringLiteral("No. Ref.         :"), QStringLiteral("no_ref"),
         QStringLiteral("Custmr :")});
    directSalesFooters(b, {QStringLiteral("Label20"), QStringLiteral("Label40"), QStringLiteral("Label29"),
                           QStringLiteral("Label41")});
    return finish(b, true);
}

Layout juallR2() {
    LayoutBuilder b = reports::reportLayout(
        QStringLiteral("juallR2"), {.title = QStringLiteral("Laporan Harian Transaksi Penjualan  (Per Pelanggan)")});
    b.row()
        .label(QStringLiteral("Label18"), QStringLiteral("Pelanggan             :"), {0, 35})
        .label(QStringLiteral("Label24"), QString(), {36, 120});
    salesGoodsTable(b, QStringLiteral("totald"));
    documentHeading(
        b,
        {QStringLiteral("nomor"), QStringLiteral("tanggal"), QStringLiteral("no_ref"), QStringLiteral("keterangan"),
         QStringLiteral("pelanggan"), QStringLiteral("totalh"), QStringLiteral("biaya_kirim"), QStringLiteral("ppn"),
         QStringLiteral("totals"), QStringLiteral("uang_muka"), QStringLiteral("piutang")},
        {QStringLiteral("Tanggal      :"), QStringLiteral("No. Ref.         :"), QStringLiteral("no_ref"), QString()});
    b.field(QStringLiteral("pelanggan"), kHeadValue2).named(QStringLiteral("Text4")).hidden();
    directSalesFooters(b, {QStringLiteral("Label20"), QStringLiteral("Label45"), QStringLiteral("Label30"),
                           QStringLiteral("Label46")});
    return finish(b, true);
}

Layout jualor() {
    LayoutBuilder b = reports::reportLayout(
        QStringLiteral("jualor"), {.title = QStringLiteral("Laporan Harian Transaksi Penjualan (Dari Order)")});
    salesGoodsTable(b, QStringLiteral("total"));
    documentHeading(
        b,
        {QStringLiteral("nomor"), QStringLiteral("tanggal"), QStringLiteral("no_so"), QStringLiteral("pelanggan"),
         QStringLiteral("totalh"), QStringLiteral("biaya_kirim"), QStringLiteral("totals"), QStringLiteral("bayar"),
         QStringLiteral("uang_muka"), QStringLiteral("piutang")},
        {QStringLiteral("Tanggal      :"), QStringLiteral("No. Ref.          :"), QStringLiteral("no_so"),
         QStringLiteral("Pelanggan      :")});
    documentFooter(b, {{QStringLiteral("Total Penjualan     :"), QStringLiteral("totalh")},
                       {QStringLiteral("Biaya Kirim           :"), QStringLiteral("biaya_kirim")},
                       {QStringLiteral("Total Seluruhnya  :"), QStringLiteral("totals")},
                       {QStringLiteral("Uang Muka           :"), QStringLiteral("uang_muka")},
                       {QStringLiteral("Jumlah Bayar       :"), QStringLiteral("bayar")},
                       {QStringLiteral("Sisa                      :"), QStringLiteral("piutang")}});
    return finish(b);
}

Layout jualpr() {
    LayoutBuilder b = reports::reportLayout(QStringLiteral("jualpr"),
                                            {.title = QStringLiteral("Laporan Penyesuaian Transaksi Penjualan ")});
    salesGoodsTable(b, QStringLiteral("totald"));
    documentHeading(b,
                    {QStringLiteral("nomor"), QStringLiteral("tanggal"), QStringLiteral("no_ref"),
                     QStringLiteral("pelanggan"), QStringLiteral("totalh"), QStringLiteral("biaya_kirim"),
                     QStringLiteral("totals"), QStringLiteral("uang_muka"), QStringLiteral("piutang")},
                    {QStringLiteral("Tanggal      :"), QStringLiteral("No. Ref.        :"), QStringLiteral("no_ref"),
                     QStringLiteral("Pelanggan    :")});
    documentFooter(b, {{QStringLiteral("Total Penjualan   :"), QStringLiteral("totalh")},
                       {QStringLiteral("Biaya Kirim          :"), QStringLiteral("biaya_kirim")},
                       {QStringLiteral("Total Seluruhnya :"), QStringLiteral("totals")},
                       {QStringLiteral("Jumlah Bayar      :"), QStringLiteral("uang_muka")},
                       {QStringLiteral("Sisa                     :"), QStringLiteral("piutang")}});
    return finish(b);
}

Layout rjualr() {
    LayoutBuilder b =
        reports::reportLayout(QStringLiteral("rjualr"), {.title = QStringLiteral("Laporan Harian Retur Penjualan")});
    salesGoodsTable(b, QStringLiteral("total"));
    documentHeading(
        b,
        {QStringLiteral("nomor"), QStringLiteral("ppn"), QStringLiteral("cara_bayar"), QStringLiteral("keterangan"),
         QStringLiteral("tanggal"), QStringLiteral("no_trans"), QStringLiteral("pelanggan"), QStringLiteral("totalh"),
         QStringLiteral("biaya_kirim"), QStringLiteral("totals")},
        {QStringLiteral("Tanggal      :"), QStringLiteral("No. Ref.        :"), QStringLiteral("no_trans"),
         QStringLiteral("Pelanggan    :")});
    documentFooter(b,
                   {{QStringLiteral("Total Penjualan   :"), QStringLiteral("totalh")},
                    {QStringLiteral("Biaya Kirim          :"), QStringLiteral("biaya_kirim")},
                    {QStringLiteral("PPN                     :"), QStringLiteral("ppn")},
                    {QStringLiteral("Total Seluruhnya :"), QStringLiteral("totals")}},
                   {{QStringLiteral("Cara Bayar   :"), QStringLiteral("cara_bayar")},
                    {QStringLiteral("Keterangan   :"), QStringLiteral("keterangan")}});
    reportSums(b, {{QStringLiteral("Total Penjualan "), QStringLiteral("totalh")},
                   {QStringLiteral("Biaya Kirim "), QStringLiteral("biaya_kirim")},
                   {QStringLiteral("PPN"), QStringLiteral("ppn")},
                   {QStringLiteral("Total Seluruhnya "), QStringLiteral("totals")}});
    return finish(b, true);
}

Layout ojualr() {
    LayoutBuilder b =
        reports::reportLayout(QStringLiteral("ojualr"), {.title = QStringLiteral("Laporan Harian Order Penjualan ")});
    salesGoodsTable(b, QStringLiteral("total"), QStringLiteral("kode_barang"), QStringLiteral("nama_barang"),
                    QStringLiteral("jumlah_order"), QStringLiteral("satuan1"));
    b.groupHeader(1, {QStringLiteral("tanggal"), QStringLiteral("no_so"), QStringLiteral("pelanggan"),
                      QStringLiteral("totalh"), QStringLiteral("biaya_kirim"), QStringLiteral("totals"),
                      QStringLiteral("uang_muka"), QStringLiteral("sisa"), QStringLiteral("masa")});
    openOrderHeading(b, QStringLiteral("Tgl:"));
    documentFooter(b, {{QStringLiteral("Total Penjualan      :"), QStringLiteral("totalh")},
                       {QStringLiteral("Biaya Kirim            :"), QStringLiteral("biaya_kirim")},
                       {QStringLiteral("Total Seluruhnya   :"), QStringLiteral("totals")},
                       {QStringLiteral("Uang Muka            :"), QStringLiteral("uang_muka")},
                       {QStringLiteral("Sisa                      :"), QStringLiteral("sisa")}});
    return finish(b);
}

Layout ojualr2() {
    LayoutBuilder b = reports::reportLayout(QStringLiteral("ojualr2"),
                                            {.title = QStringLiteral("Laporan Harian Detail Order Penjualan ")});
    // Kode Barang, Nama Barang, then three quantities, each with its unit.
    const std::vector<Col> c = report::columnsAcross(
        kSalesWidth,
        {{0, 24}, {}, {0, 22, Align::Right}, {0, 14}, {0, 22, Align::Right}, {0, 14}, {0, 22, Align::Right}, {0, 14}});
    const char* headings[] = {"Kode Barang",  "Nama Barang", "Jumlah Order", "Satuan",
                              "Jumlah Kirim", "Satuan",      "Sisa",         "Satuan"};
    const char* columns[] = {"kode_barang",  "nama_barang", "jumlah_order", "satuan1",
                             "jumlah_kirim", "satuan2",     "sisa",         "satuan3"};
    std::vector<report::LineColumn> cols;
    for (size_t i = 0; i < c.size(); ++i)
        cols.push_back({QString::fromLatin1(headings[i]), QString::fromLatin1(columns[i]), c[i]});
    b.row(2).line();
    report::lineTable(b, cols);
    b.groupHeader(
        1, {QStringLiteral("tanggal"), QStringLiteral("no_so"), QStringLiteral("pelanggan"), QStringLiteral("masa")});
    openOrderHeading(b, QStringLiteral("Tgl :"));
    b.groupFooter(1).row(2).line();
    return finish(b);
}

Layout ojualrs() {
    return closedOrders(QStringLiteral("ojualrs"),
                        QStringLiteral("Laporan Harian Order Penjualan ( Status : Sudah Dikirim )"));
}

Layout ojualrk() {
    return closedOrders(QStringLiteral("ojualrk"),
                        QStringLiteral("Laporan Harian Order Penjualan ( Status : Kadaluwarsa )"));
}

Layout DataReport81() {
    LayoutBuilder b =
        reports::reportLayout(QStringLiteral("DataReport81"), {.title = QStringLiteral("Laporan Penjualan")});
    profitHeadings(b);
    profitDetail(b);
    b.reportFooter();
    profitSums(b, QStringLiteral("LineHpp3"), QStringLiteral("SumHpp"), QStringLiteral("SumLaba"));
    return finish(b, true);
}

Layout DataReport8() {
    LayoutBuilder b = reports::reportLayout(QStringLiteral("DataReport8"),
                                            {.title = QStringLiteral("Laporan penjualan per salesman")});
    b.row()
        .label(QStringLiteral("Label16"), QStringLiteral("Nama Salesman       :"), {0, 35})
        .label(QStringLiteral("Label17"), QString(), {36, 120});
    profitHeadings(b);
    b.groupHeader(1, {QStringLiteral("nsales"), QStringLiteral("kode")});
    profitDetail(b);
    b.groupFooter(1);
    profitSums(b, QStringLiteral("LineHpp4"), QStringLiteral("GroupHpp"), QStringLiteral("GroupLaba"));
    b.row(3).reportFooter();
    profitSums(b, QStringLiteral("LineHpp3"), QStringLiteral("SumHpp"), QStringLiteral("SumLaba"));
    return finish(b, true);
}

Layout dbarangrg() {
    LayoutBuilder b = reports::reportLayout(
        QStringLiteral("dbarangrg"), {.title = QStringLiteral("Laporan Penjualan di Bawah HPP"), .period = false});
    const std::vector<Col> c = report::columnsAcross(
        kSalesWidth,
        {{0, 20}, {}, {0, 20}, {0, 14, Align::Right}, report::amountCol(), report::amountCol(), report::amountCol()});
    const std::vector<report::LineColumn> cols = {
        {QStringLiteral("Tanggal"), QStringLiteral("tanggal"), c[0], Format::Date},
        {QStringLiteral("Nama"), QStringLiteral("nama"), c[1]},
        {QStringLiteral("Kode"), QStringLiteral("kode"), c[2]},
        {QStringLiteral("Jumlah"), QStringLiteral("jumlah"), c[3]},
        {QStringLiteral("Harga jual"), QStringLiteral("harga"), c[4], Format::Standard},
        {QStringLiteral("Hpp"), QStringLiteral("hpp"), c[5], Format::Standard},
        {QStringLiteral("Total Rugi"), QStringLiteral("rugisemua"), c[6], Format::Standard}};
    b.row(2).line();
    report::lineTable(b, cols);
    return finish(b);
}

// ---------------------------------------------------------------- runs

namespace {

// The documents of `rows` (by their number), counted up to `most`.
int documentsIn(const report::RowSet& rows, int most) {
    const int key = rows.require(QStringLiteral("nomor"));
    QSet<QString> seen;
    for (int r = 0; r < rows.size() && int(seen.size()) < most; ++r) seen.insert(rows.valueAt(r, key).toString());
    return int(seen.size());
}

// Beyond this many documents asked for, a listing counts the period's
// documents before reading the first of them (a few milliseconds).
constexpr int kManyDocuments = 16 * kFirstDocuments;

// A listing; with `firstDocuments` above 0, the listings of sales (grouped by
// their number first) read only the lines of their first documents by
// number, and `every` tells whether those were all of them. The others read
// every row (`every` set).
SalesPrint listingOf(Database& db, SalesListing listing, const SalesListingInput& in, int firstDocuments, bool* every) {
    if (every) *every = true;
    const SalesPeriod& p = in.period;
    const QString party = in.partyCode.trimmed();
    auto sales = [&](const QString& filter, const QVariantList& params) {
        const auto read = [&](const QString& where) {
            return rowsOf(db, QString::fromLatin1(kSalesSelect) + where + QStringLiteral(" ORDER BY d.ID"), params,
                          documentMarks(kDocumentSums));
        };
        report::RowSet rows;
        // Many documents asked for (a page far into the listing, its last):
        // when the period holds no more than that, they are every one, read
        // as the whole listing reads them (the walk and the documents'
        // numbers looked up one by one cost more than the plain query).
        const bool fewerThanAsked =
            firstDocuments > kManyDocuments &&
            db.scalar(QStringLiteral("SELECT COUNT(*) FROM hpenjualan h WHERE ") + filter, params).toLongLong() <=
                firstDocuments;
        if (firstDocuments > 0 && !fewerThanAsked) {
            // The first documents by number, as the listing's groups order them
            // (the number compares without regard to case in the table and in
            // the report), each with every line; the lines in their own order.
            // Where the period's documents come first by number (a file of
            // one year, or the year whose numbers sort first), they are found
            // among the first numbers of the whole table, walked in the
            // order of its number index: when as many as are asked for are
            // among the first numbers walked (twice as many and
            // kWalkedBeyond more), they are the first. Else (a day, a
            // customer, a later year of a file of several years: a number
            // carries its month before its year) the period's own documents
            // are sorted by number. The walk sits in a sub-select with its own limit, which
            // no planner may filter first, so that it stays a short walk of
            // the index whatever the period.
            constexpr qint64 kWalkedBeyond = 1024;
            const qint64 walked = 2 * qint64(firstDocuments) + kWalkedBeyond;
            rows = read(QStringLiteral("h.nomor IN (SELECT h.nomor FROM (SELECT nomor, tipe, tanggal, "
                                       "kode_pelanggan, sales FROM hpenjualan ORDER BY nomor LIMIT %3) h WHERE "
                                       "%1 ORDER BY h.nomor LIMIT %2)")
                            .arg(filter)
                            .arg(firstDocuments)
                            .arg(walked));
            // Fewer found: sorted as said, unless the walk went through every
            // number of the table (then they are every one of the period's).
            if (documentsIn(rows, firstDocuments) < firstDocuments &&
                db.scalar(QStringLiteral("SELECT COUNT(*) FROM (SELECT nomor FROM hpenjualan ORDER BY nomor "
                                         "LIMIT %1) w")
                              .arg(walked))
                        .toLongLong() >= walked)
                rows = read(QStringLiteral("h.nomor IN (SELECT h.nomor FROM hpenjualan h WHERE "
                                           "%1 ORDER BY h.nomor LIMIT %2)")
                                .arg(filter)
                                .arg(firstDocuments));
            if (every) *every = documentsIn(rows, firstDocuments) < firstDocuments;
        } else {
            rows = read(filter);
        }
        markDocumentAmounts(rows, QStringLiteral("nomor"), kDocumentSums);
        return rows;
    };
    auto orders = [&](const QString& select, const QString& filter, const QVariantList& params,
                      const QStringList& added = {}) {
        return rowsOf(db, select + filter + QStringLiteral(" ORDER BY d.ID"), params, added);
    };
    const QString range = QStringLiteral("h.tanggal BETWEEN ? AND ?");
    switch (listing) {
        case SalesListing::Direct: {
            Layout layout = juallr();
            setSettingCaptions(layout, {"Label20", "Label29"}, in.freightCaption);
            setSettingCaptions(layout, {"Label40", "Label41"}, in.vatCaption);
            return printOf(db, std::move(layout), sales(QStringLiteral("h.tipe = 'jl' AND ") + range, rangeParams(p)),
                           &p);
        }
        case SalesListing::DirectOfCustomer: {
            requireParty(in, QStringLiteral("Pilih pelanggan dulu !"));
            Layout layout = juallr();
            layout.setVisible(QStringLiteral("Label38"), true);
            layout.setCaption(QStringLiteral("Label39"), in.partyName);
            layout.setVisible(QStringLiteral("Label39"), true);
            return printOf(db, std::move(layout),
                           sales(QStringLiteral("h.kode_pelanggan = ? AND h.tipe = 'jl' AND ") + range,
                                 QVariantList{party} + rangeParams(p)),
                           &p);
        }
        case SalesListing::OfCustomer: {
            requireParty(in, QStringLiteral("Pilih pelanggan dulu !"));
            Layout layout = juallR2();
            layout.setCaption(QStringLiteral("Label24"), in.partyName);
            setSettingCaptions(layout, {"Label20", "Label30"}, in.freightCaption);
            setSettingCaptions(layout, {"Label45", "Label46"}, in.vatCaption);
            return printOf(
                db, std::move(layout),
                sales(range + QStringLiteral(" AND h.kode_pelanggan = ?"), rangeParams(p) + QVariantList{party}), &p);
        }
        case SalesListing::OfSalesman: {
            requireParty(in, QStringLiteral("Pilih salesman dulu !"));
            Layout layout = juallR2();
            layout.setCaption(QStringLiteral("Label24"), in.partyName);
            layout.setCaption(QStringLiteral("Label18"), QStringLiteral("Salesman"));
            layout.setVisible(QStringLiteral("Text4"), true);
            return printOf(
                db, std::move(layout),
                sales(range + QStringLiteral(" AND h.sales = ?"), rangeParams(p) + QVariantList{in.partyName}), &p);
        }
        case SalesListing::Adjustments:
            return printOf(db, jualpr(), sales(QStringLiteral("h.tipe = 'p' AND ") + range, rangeParams(p)), &p);
        case SalesListing::FromOrders: {
            // The order is joined on the left: a sale whose order row was
            // deleted is still listed.
            const QString select = QStringLiteral(
                "SELECT h.nomor, h.tanggal, h.no_so, h.pelanggan, h.tipe, h.cara_bayar, h.total AS totalh, "
                "h.biaya_kirim, h.totals, h.uang_muka AS bayar, h.uang_muka2 AS uang_muka, h.piutang, "
                "o.uang_muka AS uang_muka_order, o.biaya_kirim AS biaya_kirim_order, d.kode, d.nama, d.jumlah, "
                "d.satuan, d.harga, d.total FROM dpenjualan d INNER JOIN hpenjualan h ON d.nomor = h.nomor "
                "LEFT JOIN horjual o ON o.no_so = h.no_so WHERE h.tipe = 'do' AND ");
            return printOf(db, jualor(), orders(select, range, rangeParams(p)), &p);
        }
        case SalesListing::Returns: {
            const QString select = QStringLiteral(
                "SELECT h.nomor, h.ppn, h.cara_bayar, h.keterangan, h.tanggal, h.pelanggan, h.no_trans, "
                "h.total AS totalh, h.biaya_kirim, h.totals, d.kode, d.nama, d.jumlah, d.satuan, d.harga, d.total "
                "FROM drjual d INNER JOIN hrjual h ON d.nomor = h.nomor WHERE ");
            const QStringList sums = {QStringLiteral("totalh"), QStringLiteral("biaya_kirim"), QStringLiteral("ppn"),
                                      QStringLiteral("totals")};
            report::RowSet rows = orders(select, range, rangeParams(p), documentMarks(sums));
            markDocumentAmounts(rows, QStringLiteral("nomor"), sums);
            return printOf(db, rjualr(), std::move(rows), &p);
        }
        case SalesListing::OpenOrders:
            return printOf(db, ojualr(),
                           orders(QString::fromLatin1(kOrderSelect),
                                  QStringLiteral("o.status = 'b' AND o.tanggal BETWEEN ? AND ?"), rangeParams(p)),
                           &p);
        case SalesListing::OpenOrderQuantities: {
            const QString select = QStringLiteral(
                "SELECT o.no_so, o.tanggal, o.nama_pelanggan AS pelanggan, o.masa, o.status, d.kode_barang, "
                "d.nama_barang, d.jumlah_order, d.satuan1, d.jumlah_kirim, d.satuan2, d.sisa, d.satuan3 "
                "FROM dorjual d INNER JOIN horjual o ON d.no_so = o.no_so WHERE ");
            return printOf(
                db, ojualr2(),
                orders(select, QStringLiteral("o.status = 'b' AND o.tanggal BETWEEN ? AND ?"), rangeParams(p)), &p);
        }
        case SalesListing::DeliveredOrders:
        case SalesListing::ExpiredOrders: {
            const bool delivered = listing == SalesListing::DeliveredOrders;
            const QString select = QStringLiteral(
                "SELECT o.no_so, o.tanggal, o.nama_pelanggan AS pelanggan, o.total AS totalh, o.biaya_kirim, "
                "o.totals, o.status, d.kode_barang, d.nama_barang, d.jumlah_order, d.satuan1, d.harga, d.total "
                "FROM dorjual d INNER JOIN horjual o ON d.no_so = o.no_so WHERE ");
            return printOf(
                db, delivered ? ojualrs() : ojualrk(),
                orders(select, QStringLiteral("o.status = ?"), {delivered ? QStringLiteral("s") : QStringLiteral("k")}),
                nullptr);
        }
    }
    return {};
}

}  // namespace

SalesPrint salesListing(Database& db, SalesListing listing, const SalesListingInput& in) {
    return listingOf(db, listing, in, 0, nullptr);
}

SalesListingStart salesListingStart(Database& db, SalesListing listing, const SalesListingInput& in,
                                    int firstDocuments) {
    SalesListingStart start;
    start.print = listingOf(db, listing, in, std::max(firstDocuments, 1), &start.every);
    return start;
}

SalesPrint salesWithCost(Database& db, const SalesPeriod& period, bool withCost) {
    Layout layout = DataReport81();
    hideCost(layout, withCost, false);
    report::RowSet rows = rowsOf(db,
                                 QStringLiteral("SELECT h.nomor, h.tanggal, h.pelanggan, h.total, h.hpp, "
                                                "h.total - h.hpp AS laba FROM hpenjualan h WHERE h.tanggal "
                                                "BETWEEN ? AND ? ORDER BY h.tanggal, h.id"),
                                 rangeParams(period));
    return printOf(db, std::move(layout), std::move(rows), &period);
}

SalesPrint salesOfSalesman(Database& db, const SalesPeriod& period, const QString& salesman, bool withCost) {
    Layout layout = DataReport8();
    hideCost(layout, withCost, true);
    layout.setCaption(QStringLiteral("Label17"), salesman);
    report::RowSet rows =
        rowsOf(db,
               QString::fromLatin1(kProfitSelect) +
                   QStringLiteral("h.sales = ? AND h.tanggal BETWEEN ? AND ? ORDER BY h.tanggal, h.id"),
               QVariantList{salesman} + rangeParams(period));
    return printOf(db, std::move(layout), std::move(rows), &period);
}

SalesPrint salesOfUser(Database& db, const SalesPeriod& period, const QString& userName, bool withCost) {
    Layout layout = DataReport8();
    hideCost(layout, withCost, true);
    layout.setCaption(QStringLiteral("Label17"), userName);
    layout.setCaption(QStringLiteral("Label16"), QStringLiteral("Nama User            :"));
    layout.setCaption(reports::kTitleLabel, QStringLiteral("Laporan Penjualan per User"));
    // One group: the user's sales, not the customers' salesmen.
    layout.groups.front().keys = QStringList{QStringLiteral("kduser")};
    const QString userId =
        db.scalar(QStringLiteral("SELECT user_id FROM user1 WHERE \"User\" = ?"), {userName}).toString().trimmed();
    const report::RowSet all = rowsOf(
        db, QString::fromLatin1(kProfitSelect) + QStringLiteral("h.tanggal BETWEEN ? AND ? ORDER BY h.tanggal, h.id"),
        rangeParams(period));
    // The user of a sale is read from its number; a cashier sale's code
    // carries none, so it is never a user's.
    report::RowSet rows(all.columns());
    const int nomor = all.require(QStringLiteral("nomor"));
    for (int r = 0; r < all.size(); ++r) {
        const QString owner = docNumberUser(all.row(r).value(nomor).toString());
        if (!userId.isEmpty() && owner.compare(userId, Qt::CaseInsensitive) == 0) rows.addRow(all.row(r));
    }
    const int kduser = rows.ensureColumn(QStringLiteral("kduser"));
    for (int r = 0; r < rows.size(); ++r) rows.setValue(r, kduser, true);
    return printOf(db, std::move(layout), std::move(rows), &period);
}

SalesPrint belowCostSales(Database& db, const SalesPeriod& period) {
    report::RowSet rows = rowsOf(db,
                                 QStringLiteral("SELECT id, tanggal, kode, nama, jumlah, harga, hpp, rugisemua "
                                                "FROM jualrugi WHERE tanggal BETWEEN ? AND ? ORDER BY id"),
                                 rangeParams(period));
    return printOf(db, dbarangrg(), std::move(rows), nullptr);
}

QString restampRefusal() {
    return QStringLiteral("Anda tidak mempunyai hak akses untuk meng-update nama salesman penjualan !");
}

int restampSalesmen(Database& db, const QString& userId, const RestampProgress& progress) {
    requireRight(db, Action::RestampSalesmen, userId);
    UnitOfWork work(db);
    std::vector<qlonglong> ids;
    db.eachRow(QStringLiteral("SELECT id FROM hpenjualan ORDER BY id"), {},
               [&](const QSqlQuery& q) { ids.push_back(q.value(0).toLongLong()); });
    const int total = static_cast<int>(ids.size());
    int done = 0;
    for (qlonglong id : ids) {
        // A sale whose customer is no longer on file keeps its name.
        db.run(QStringLiteral("UPDATE hpenjualan SET sales = (SELECT p.nama_sales FROM pelanggan p WHERE p.kode = "
                              "hpenjualan.kode_pelanggan) WHERE id = ? AND EXISTS (SELECT 1 FROM pelanggan p "
                              "WHERE p.kode = hpenjualan.kode_pelanggan)"),
               {id});
        ++done;
        if (progress) progress(done, total);
    }
    work.commit();
    return total;
}

}  // namespace bx::reportdefs
