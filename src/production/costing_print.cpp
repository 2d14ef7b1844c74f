/*
 * Builds the two costing prints and fills them from the stored costing tables. CtkCosting lays out
 * the note, and costingNotePrint reads one `hcosting` header and its `dcosting` lines into a row
 * set, then writes the company, head values, total and reprint captions into the layout's named
 * labels. pCosting lays out the daily list grouped by costing number, and costingListPrint joins
 * headers to lines over a date range, one row per line carrying its header's fields, while adding
 * each costing's total once for the footer. In both prints the price items are hidden by name from
 * a fixed list, so the names given to items in the layouts must match those lists.
 */
#include "production/costing_print.h"

#include "core/company.h"
#include "core/database.h"
#include "core/settings.h"
#include "platform/format.h"
#include "platform/report_blocks.h"
#include "reports/report_frame.h"
#include "reports/report_period.h"

#include <QSqlQuery>

namespace bx {
namespace {

// Captions and values of the note's head rows: left pair, right pair.
const report::HeadColumns kCostingHead{{0, 28}, {28, 70}, {105, 28}, {133, 57}};

// The items the note hides with the prices.
const char* const kNotePriceItems[] = {"Label30", "Label31", "Text5", "Text6", "Label16", "Label17", "Line1"};
// The items the daily list hides with the prices.
const char* const kListPriceItems[] = {"Label30", "Label31", "Text5", "Text6", "Label18", "Text8", "Label19", "Sum1"};

}  // namespace

// costingNotePrint reaches Label5, Label6, Label17, Label50 and Label51 by name and hides the
// price items by name, so renaming any item here without changing the matching name there leaves
// that caption unset or that item showing.
report::Layout CtkCosting() {
    report::LayoutBuilder b(QStringLiteral("CtkCosting"));
    b.documentField(QStringLiteral("nomor")).paper(report::Paper::a4()).pageHeader();
    report::companyHeader(b, {.nameLabel = QStringLiteral("Label20"),
                              .addressLabel = QStringLiteral("Label21"),
                              .title = QStringLiteral("Nota Costing"),
                              .phoneLabel = QStringLiteral("Label56")});
    // Three head rows each pair a left caption and value with a right pair; the fourth row holds
    // the responsible-person caption and the "Cetak Ulang Oleh" caption Label50 with its value
    // Label51, both shown only on a reprint.
    report::cellRows(
        b, {report::headRow(kCostingHead, QStringLiteral("Nomor Trans."), QStringLiteral("Label2"),
                            QStringLiteral("Tanggal "), QStringLiteral("Label4")),
            report::headRow(kCostingHead, QStringLiteral("No Perkiraan"), QStringLiteral("Label5"),
                            QStringLiteral("Nama Perkiraan"), QStringLiteral("Label6")),
            report::headRow(kCostingHead, QStringLiteral("No Refferensi"), QStringLiteral("Label36"),
                            QStringLiteral("Keterangan"), QStringLiteral("Label48")),
            {{QStringLiteral("Pengg.Jawab"), kCostingHead.caption},
             {QStringLiteral("Cetak Ulang Oleh"), kCostingHead.caption2, QStringLiteral("Label50"), false, true},
             {{}, kCostingHead.value2, QStringLiteral("Label51"), false, true}}});
    // Label30 and Label31 name the price and total column headings so that kNotePriceItems can
    // hide them.
    report::lineTable(b, report::goodsColumns({.width = 190,
                                               .kodeWidth = 24,
                                               .satuanWidth = 18,
                                               .priceLabel = QStringLiteral("Label30"),
                                               .totalLabel = QStringLiteral("Label31")}));
    // Line1 is in kNotePriceItems, so it disappears together with the prices.
    b.named(QStringLiteral("Line1"));
    // Label17 holds the total amount and Label16 its caption; both are in the hide list.
    report::totalsFooter(b, {110, 40}, report::amountColEndingAt(190, true),
                         {{QStringLiteral("Total"), QStringLiteral("Label17"), QStringLiteral("Label16")}});
    report::signatureRow(
        b, {.signatures = {{QStringLiteral("Penanggung Jawab ,")}, {QStringLiteral("Dikeluarkan Oleh,")}}});
    return b.build();
}

// The result is meant for CostingNoteOptions::hidePrices; costingNotePrint itself never reads the
// setting.
bool costingPricesHidden(Database& db) { return settingOn(db, QStringLiteral("hidehpp")); }

report::DocumentPrint costingNotePrint(Database& db, const QString& nomor, const CostingNoteOptions& options) {
    // The number is trimmed before the lookup, and the error message shows the trimmed form.
    const QString wanted = nomor.trimmed();
    const QVariantList h = db.firstRow(
        QStringLiteral("SELECT nomor, tanggal, KodePerkiraan, perkiraan, no_ref, keterangan, totals FROM hcosting "
                       "WHERE nomor = ?"),
        {wanted});
    // A missing header stops the print before the layout is built or any line is read.
    if (h.isEmpty()) throw report::ReportError(QStringLiteral("Costing %1 belum disimpan").arg(wanted));
    report::DocumentPrint print;
    print.layout = CtkCosting();
    print.caption = QStringLiteral("Nota Costing");
    print.rows = report::RowSet({QStringLiteral("nomor"), QStringLiteral("kode"), QStringLiteral("nama"),
                                 QStringLiteral("jumlah"), QStringLiteral("satuan"), QStringLiteral("harga"),
                                 QStringLiteral("total")});
    // Lines are read by the stored number h[0] and ordered by ID, giving entry order; each row
    // repeats the number in the "nomor" column, which is the layout's document field.
    db.eachRow(QStringLiteral("SELECT kode, nama, jumlah, satuan, harga, total FROM dcosting WHERE nomor = ? "
                              "ORDER BY ID"),
               {h[0]}, [&](const QSqlQuery& q) {
                   print.rows.addRow({h[0], q.value(0), q.value(1), q.value(2), q.value(3), q.value(4), q.value(5)});
               });
    report::Layout& l = print.layout;
    // With no company on file the head prints empty name, address and phone instead of failing.
    const CompanyRecord company = loadCompany(db).value_or(CompanyRecord{});
    // Passes the number h[0], date h[1], reference h[4] and remark h[5] for the head rows.
    report::noteHeadCaptions(l, {company.nama, company.alamat, company.telepon, h[0], h[1], h[4], h[5]});
    l.setCaption(QStringLiteral("Label5"), report::captionOf(h[2]));
    l.setCaption(QStringLiteral("Label6"), report::captionOf(h[3]));
    // The note's total is the header's stored `totals`, not a sum of the printed lines.
    l.setCaption(QStringLiteral("Label17"), report::amountCaption(h[6]));
    for (const char* name : kNotePriceItems) l.setVisible(QString::fromLatin1(name), !options.hidePrices);
    // Label51's caption is always set; it stays hidden when reprintedBy is empty.
    const bool reprint = !options.reprintedBy.isEmpty();
    l.setVisible(QStringLiteral("Label50"), reprint);
    l.setVisible(QStringLiteral("Label51"), reprint);
    l.setCaption(QStringLiteral("Label51"), options.reprintedBy);
    return print;
}

report::Layout pCosting() {
    using reports::Col;
    reports::LayoutBuilder b =
        reports::reportLayout(QStringLiteral("pCosting"), {.title = QStringLiteral("Laporan Harian Costing")});
    // The price and the total hold 999,999,999,999.99.
    const Col kode{0, 24}, nama{25, 40}, harga = report::amountCol(66), jumlah{102, 14, report::Align::Right},
                                         satuan{117, 13}, total = report::amountCol(131), barcode{167, 23};
    // The column headings sit between two rules; Label30 and Label31 are the price headings that
    // costingListPrint hides.
    b.row()
        .line()
        .row()
        .text(QStringLiteral("Kode Barang"), kode)
        .text(QStringLiteral("Nama Barang"), nama)
        .label(QStringLiteral("Label30"), QStringLiteral("Harga Satuan"), harga)
        .text(QStringLiteral("Jumlah"), jumlah)
        .text(QStringLiteral("Satuan"), satuan)
        .label(QStringLiteral("Label31"), QStringLiteral("Total"), total)
        .text(QStringLiteral("Barcode"), barcode)
        .row()
        .line();
    // Grouping on "nomor" prints each costing's head once; this works because the query orders by
    // date and then number, so all lines of a costing arrive together.
    b.groupHeader(1, {QStringLiteral("nomor")})
        .row()
        .text(QStringLiteral("Nomor :"), {0, 24})
        .field(QStringLiteral("nomor"), {25, 40})
        .text(QStringLiteral("No reff :"), {81, 26})
        .field(QStringLiteral("no_ref"), {108, 82})
        .row()
        .text(QStringLiteral("Keterangan :"), {0, 24})
        .field(QStringLiteral("keterangan"), {25, 165})
        .row()
        .text(QStringLiteral("Perkiraan Biaya :"), {0, 24})
        .field(QStringLiteral("kodeperkiraan"), {25, 30})
        .field(QStringLiteral("perkiraan"), {56, 134});
    // Text5 and Text6 name the unit price and line total fields for the hide list; jumlah is
    // printed as text because costingListPrint stores it already formatted.
    b.detail()
        .row()
        .field(QStringLiteral("kode"), kode)
        .field(QStringLiteral("nama"), nama)
        .money(QStringLiteral("harga"), harga)
        .named(QStringLiteral("Text5"))
        .field(QStringLiteral("jumlah"), jumlah, report::Format::Text)
        .field(QStringLiteral("satuan"), satuan)
        .money(QStringLiteral("total"), total)
        .named(QStringLiteral("Text6"))
        .field(QStringLiteral("barcode"), barcode);
    // Each group footer prints the header's stored `totals` (Text8), not a sum of its lines.
    b.groupFooter(1)
        .row()
        .label(QStringLiteral("Label18"), QStringLiteral("Total :"), {82, 30})
        .field(QStringLiteral("totals"), total, report::Format::Standard)
        .named(QStringLiteral("Text8"))
        .bold()
        .row(3);
    // Sum1 has an empty caption here; costingListPrint fills it with the summed total.
    b.reportFooter()
        .row()
        .line()
        .row()
        .label(QStringLiteral("Label19"), QStringLiteral("Total :"), {82, 30})
        .label(QStringLiteral("Sum1"), QString(), report::amountColEndingAt(total.x + total.w, true))
        .bold();
    reports::signatures(b);
    return b.build();
}

report::DocumentPrint costingListPrint(Database& db, const QDate& from, const QDate& to, bool hidePrices) {
    // The period is checked before any query runs.
    reports::checkPeriod(from, to);
    report::DocumentPrint print;
    print.layout = pCosting();
    print.caption = QStringLiteral("Laporan Harian Costing");
    print.rows = report::RowSet({QStringLiteral("nomor"), QStringLiteral("tanggal"), QStringLiteral("no_ref"),
                                 QStringLiteral("keterangan"), QStringLiteral("totals"),
                                 QStringLiteral("kodeperkiraan"), QStringLiteral("perkiraan"), QStringLiteral("kode"),
                                 QStringLiteral("nama"), QStringLiteral("jumlah"), QStringLiteral("satuan"),
                                 QStringLiteral("harga"), QStringLiteral("total"), QStringLiteral("barcode")});
    // The report total is the sum of the costings' totals, each counted once.
    Money sum;  // each costing's total once, added exactly
    // Holds the number of the costing last seen, so that each costing's total is added only at its
    // first line. For example, costing A with 3 lines and a total of 100 and costing B with 1 line
    // and a total of 50 give 150, not 350.
    QString last;
    // The inner join leaves out a costing with no stored lines, so it neither prints nor adds to
    // Sum1.
    db.eachRow(QStringLiteral("SELECT h.nomor, h.tanggal, h.no_ref, h.keterangan, h.totals, h.KodePerkiraan, "
                              "h.perkiraan, d.kode, d.nama, d.jumlah, d.satuan, d.harga, d.total, d.BARCODE "
                              "FROM dcosting d JOIN hcosting h ON d.nomor = h.nomor WHERE h.tanggal BETWEEN ? AND ? "
                              "ORDER BY h.tanggal, h.nomor, d.ID"),
               {isoDate(from), isoDate(to)}, [&](const QSqlQuery& q) {
                   QVariantList row;
                   // Copies the 14 columns in query order, which matches the RowSet column names
                   // one for one.
                   for (int i = 0; i < 14; ++i) row << q.value(i);
                   // Replaces the quantity with its formatted text, which is why the detail field
                   // uses Format::Text.
                   row[9] = formatQuantity(q.value(9).toDouble());
                   if (q.value(0).toString() != last) {
                       last = q.value(0).toString();
                       sum += q.value(4).toDouble();
                   }
                   print.rows.addRow(row);
               });
    report::Layout& l = print.layout;
    reports::setFrameCaptions(l, db, showDate(from), showDate(to));
    l.setCaption(QStringLiteral("Sum1"), formatStandard(sum));
    // The hide list also covers the footer's Label18, Text8, Label19 and Sum1, so no total remains
    // when prices are hidden.
    for (const char* name : kListPriceItems) l.setVisible(QString::fromLatin1(name), !hidePrices);
    return print;
}

}  // namespace bx
