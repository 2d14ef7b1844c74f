/*
 * Builds the printed sales order and the down-payment history of an order chain, each returned as
 * a report layout together with a row set. The two layout builders only define positions and named
 * labels; salesOrderPrint and orderPaymentHistory each build a fresh layout, fill its row set from
 * the database, and then set captions by label name. Every label name used there must therefore
 * exist in the matching builder. The row set's column list must follow the same order as the
 * values each addRow passes.
 */
#include "sales/sales_order_print.h"

#include "core/company.h"
#include "core/database.h"
#include "core/settings.h"
#include "masterdata/party_contact.h"
#include "platform/format.h"
#include "platform/report_blocks.h"
#include "sales/sales_print_style.h"

namespace bx {

namespace {

using report::Align;
using report::Col;

}  // namespace

// The label names declared here (Label35, Label26, Label15 and the rest) are the keys
// salesOrderPrint fills, so a rename here must be made there too.
report::Layout ojualreport() {
    using namespace sales_print;
    report::LayoutBuilder b(QStringLiteral("ojualreport"));
    b.documentField(QStringLiteral("no_so")).paper(report::Paper::a4()).pageHeader();
    report::companyHeader(b, {.nameLabel = QStringLiteral("Label35"),
                              .addressLabel = QStringLiteral("Label36"),
                              .title = QStringLiteral("Order Penjualan"),
                              .titleLabel = QStringLiteral("Label38")});
    report::cellRows(
        b, {report::headRow(kHead, QStringLiteral("Nomor Trans."), QStringLiteral("Label26"), QStringLiteral("Tanggal"),
                            QStringLiteral("Label28")),
            report::headRow(kHead, QStringLiteral("Nama Pelanggan"), QStringLiteral("Label30"),
                            QStringLiteral("Tanggal Kirim"), QStringLiteral("Label10")),
            wideRow(QStringLiteral("Alamat"), QStringLiteral("Label40")),
            pairOfValues(QStringLiteral("Telepon / Fax"), QStringLiteral("Label32"), QStringLiteral("Label34")),
            wideRow(QStringLiteral("Keterangan"), QStringLiteral("Label2"))});
    b.row(3).line();
    report::lineTable(b, report::goodsColumns({.width = 190,
                                               .kodeWidth = 22,
                                               .satuanWidth = 18,
                                               .priceLabel = QStringLiteral("Label15"),
                                               .totalLabel = QStringLiteral("Label16")}));
    // The "Biaya Kirim" row has a second label, Label17, which salesOrderPrint fills from the
    // stored setting p3.
    report::totalsFooter(b, {110, 40}, report::amountColEndingAt(190, true),
                         {{QStringLiteral("Total"), QStringLiteral("Label5")},
                          {QStringLiteral("Biaya Kirim"), QStringLiteral("Label19"), QStringLiteral("Label17")},
                          {QStringLiteral("Total Seluruhnya"), QStringLiteral("Label20"), {}, true},
                          {QStringLiteral("Bayar Uang Muka"), QStringLiteral("Label23")},
                          {QStringLiteral("Uang Muka Terbayar"), QStringLiteral("Label44")},
                          {QStringLiteral("Sisa"), QStringLiteral("Label25")}});
    report::signatureRow(b, {.signatures = {{QStringLiteral("Hormat Kami,")}, {QStringLiteral("Penerima,")}}});
    return b.build();
}

OrderPrint salesOrderPrint(Database& db, const QString& noSo, const OrderPrintOptions& options) {
    // The header's columns are read by position further down, h[0] no_so through h[10]
    // kode_pelanggan, so reordering this SELECT shifts every h[n] use.
    const QVariantList h = db.firstRow(
        QStringLiteral(
            "SELECT h.no_so, h.tanggal, h.nama_pelanggan, h.tgl_kirim, h.keterangan, h.total, "
            "h.biaya_kirim, h.totals, h.uang_muka2, h.sisa2, h.kode_pelanggan FROM horjual h WHERE h.no_so = ?"),
        {noSo.trimmed()});
    // An order not yet saved produces no print at all; the message asks the user to save it first.
    if (h.isEmpty())
        throw report::ReportError(
            QStringLiteral("Order %1 tidak ditemukan, simpan dulu ordernya !").arg(noSo.trimmed()));
    OrderPrint print;
    print.layout = ojualreport();
    print.rows = report::RowSet({QStringLiteral("no_so"), QStringLiteral("kode"), QStringLiteral("nama"),
                                 QStringLiteral("jumlah"), QStringLiteral("satuan"), QStringLiteral("harga"),
                                 QStringLiteral("total")});
    // Lines are bound to h[0], the order number as stored rather than the text passed in, and are
    // taken in ID order.
    db.eachRow(QStringLiteral("SELECT kode_barang, nama_barang, jumlah_order, satuan1, harga, total FROM dorjual "
                              "WHERE no_so = ? ORDER BY ID"),
               {h[0]}, [&print, &h](const QSqlQuery& q) {
                   // Each row repeats the order number to fill the row set's first column, no_so.
                   // The quantity goes in already formatted as text, while price and total pass
                   // through as raw values.
                   print.rows.addRow({h[0], q.value(0), q.value(1), formatQuantity(q.value(2).toDouble()), q.value(3),
                                      q.value(4), q.value(5)});
               });

    report::Layout& l = print.layout;
    // With no company record, a default-constructed record is used, so the name and address
    // captions come from its defaults instead of the call failing.
    const CompanyRecord company = loadCompany(db).value_or(CompanyRecord{});
    const double totals = h[7].toDouble();
    const double sisa2 = h[9].toDouble();
    l.setCaption(QStringLiteral("Label35"), company.nama);
    l.setCaption(QStringLiteral("Label36"), company.alamat);
    l.setCaption(QStringLiteral("Label26"), report::captionOf(h[0]));
    l.setCaption(QStringLiteral("Label28"), report::dateCaption(h[1]));
    l.setCaption(QStringLiteral("Label30"), report::captionOf(h[2]));
    l.setCaption(QStringLiteral("Label10"), report::dateCaption(h[3]));
    l.setCaption(QStringLiteral("Label2"), report::captionOf(h[4]));
    // Address, telephone and fax are looked up by the order's stored customer code, so they
    // reflect the customer record as it stands now.
    const PartyContact customer = partyContact(db, PartyKind::Customer, report::captionOf(h[10]));
    l.setCaption(QStringLiteral("Label40"), customer.alamat);
    l.setCaption(QStringLiteral("Label32"), customer.telepon);
    l.setCaption(QStringLiteral("Label34"), customer.fax);
    l.setCaption(QStringLiteral("Label17"), settingValue(db, QStringLiteral("p3")));
    l.setCaption(QStringLiteral("Label5"), report::amountCaption(h[5]));
    l.setCaption(QStringLiteral("Label19"), report::amountCaption(h[6]));
    l.setCaption(QStringLiteral("Label20"), formatStandard(totals));
    // On a reprint this version's own down payment prints as 0.
    l.setCaption(QStringLiteral("Label23"), formatStandard(options.reprint ? 0.0 : h[8].toDouble()));
    l.setCaption(QStringLiteral("Label25"), formatStandard(sisa2));
    // What the customer has paid on the order so far.
    l.setCaption(QStringLiteral("Label44"), formatStandard(options.downPayment ? options.paidTotal : totals - sisa2));
    if (options.downPayment) l.setCaption(QStringLiteral("Label38"), QStringLiteral("Pembayaran Uang Muka"));
    // Prices are hidden only when the setting is "n" in either case, ignoring surrounding spaces;
    // an empty or any other value keeps them printed.
    const bool prices =
        settingValue(db, QStringLiteral("cetakharga")).trimmed().compare(QLatin1String("n"), Qt::CaseInsensitive) != 0;
    // The price and total labels and the Text5/Text6 items are shown or hidden together, so the
    // goods table never shows prices without their totals.
    for (const char* name : {"Label15", "Label16", "Text5", "Text6"}) l.setVisible(QString::fromLatin1(name), prices);
    return print;
}

report::Layout orderHistoryReport() {
    // Nomor, Tanggal, Keterangan (the rest), Dibayar, Sisa (its total in bold).
    const std::vector<Col> cols =
        report::columnsAcross(190, {{0, 35}, {0, 25}, {}, report::amountCol(), report::amountCol(0, true)}, 2);
    // The index order here matches the order of the column specs above.
    const Col nomor = cols[0], tanggal = cols[1], ket = cols[2], debet = cols[3], sisa = cols[4];
    // The group header fields and the detail field names must match the row set columns that
    // orderPaymentHistory builds.
    report::LayoutBuilder b(QStringLiteral("ohistory"));
    b.paper(report::Paper::a4())
        .pageHeader()
        .row(6)
        .label(QStringLiteral("Label2"), QString(), {0, 120})
        .bold()
        .text(QStringLiteral("History Pembayaran Uang Muka"), {120, 70, Align::Right})
        .bold()
        .row()
        .text(QStringLiteral("Kode Pelanggan"), {0, 30})
        .label(QStringLiteral("Label6"), QString(), {32, 40})
        .text(QStringLiteral("Halaman : %p dari %P"), {120, 70, Align::Right})
        .row()
        .text(QStringLiteral("Nama Pelanggan"), {0, 30})
        .label(QStringLiteral("Label8"), QString(), {32, 100})
        .row(3)
        .line()
        .row()
        .text(QStringLiteral("No. Order"), nomor)
        .text(QStringLiteral("Tanggal"), tanggal)
        .text(QStringLiteral("Keterangan"), ket)
        .text(QStringLiteral("Dibayar"), debet)
        .text(QStringLiteral("Sisa"), sisa)
        .row(3)
        .line()
        // One group per version, in the order they were made.
        .groupHeader(1, {QStringLiteral("tanggal"), QStringLiteral("nomor"), QStringLiteral("keterangan")})
        .row()
        .field(QStringLiteral("nomor"), nomor)
        .date(QStringLiteral("tanggal"), tanggal)
        .field(QStringLiteral("keterangan"), ket)
        .detail()
        .row()
        .money(QStringLiteral("debet"), debet)
        .money(QStringLiteral("sisa"), sisa)
        .groupFooter(1)
        .row(2)
        .reportFooter()
        .row(3)
        .line()
        .row()
        .text(QStringLiteral("Total Order"), {100, 30})
        .label(QStringLiteral("Label15"), QString(), sisa)
        .bold();
    return b.build();
}

OrderHistory orderPaymentHistory(Database& db, const QString& kodePelanggan, const QString& namaPelanggan,
                                 const QString& kdOrder, double totals) {
    OrderHistory history;
    history.layout = orderHistoryReport();
    history.rows = report::RowSet({QStringLiteral("nomor"), QStringLiteral("tanggal"), QStringLiteral("keterangan"),
                                   QStringLiteral("debet"), QStringLiteral("sisa")});
    // Both keys are trimmed before binding, and versions made on the same date keep the order of
    // their numbers.
    db.eachRow(QStringLiteral("SELECT no_so, tanggal, keterangan, uang_muka2, sisa2 FROM horjual "
                              "WHERE kode_pelanggan = ? AND kd_order = ? ORDER BY tanggal, no_so"),
               {kodePelanggan.trimmed(), kdOrder.trimmed()}, [&history](const QSqlQuery& q) {
                   history.rows.addRow({q.value(0), q.value(1), q.value(2), q.value(3), q.value(4)});
               });
    const CompanyRecord company = loadCompany(db).value_or(CompanyRecord{});
    history.layout.setCaption(QStringLiteral("Label2"), company.nama);
    // The customer code is shown trimmed, while the name is shown exactly as passed.
    history.layout.setCaption(QStringLiteral("Label6"), kodePelanggan.trimmed());
    history.layout.setCaption(QStringLiteral("Label8"), namaPelanggan);
    // The footer shows the caller's totals value, so it matches the rows only if the caller passes
    // the chain's grand total.
    history.layout.setCaption(QStringLiteral("Label15"), formatStandard(totals));
    return history;
}

}  // namespace bx
