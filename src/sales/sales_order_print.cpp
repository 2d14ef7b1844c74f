#include "sales/sales_order_print.h"

#include "core/company.h"
#include "core/database.h"
#include "core/settings.h"
#include "platform/format.h"

namespace bx {

namespace {

using report::Align;
using report::Col;

// Kode Barang, Nama Barang (the rest of the width), Jumlah, Satuan, Hrg Satuan, Total.
const std::vector<Col> kOrderLine =
    report::columnsAcross(190, {{0, 22}, {}, {0, 18, Align::Right}, {0, 18}, report::amountCol(), report::amountCol()});
const Col kKode = kOrderLine[0], kNama = kOrderLine[1], kJumlah = kOrderLine[2], kSatuan = kOrderLine[3],
          kHarga = kOrderLine[4], kTotal = kOrderLine[5];
const Col kCaption{0, 30}, kValue{32, 70}, kCaption2{110, 30}, kValue2{140, 50};
const Col kFootCaption{110, 40}, kFootValue = report::amountColEndingAt(190, true);

QString text(const QVariant& v) { return v.isNull() ? QString() : v.toString(); }

double number(const QVariant& v) { return v.isNull() ? 0.0 : v.toDouble(); }

QString dateText(const QVariant& v) {
    const QDate d = fromIsoDate(text(v));
    return d.isValid() ? showDate(d) : text(v);
}

}  // namespace

report::Layout ojualreport() {
    const double half = 95;
    report::LayoutBuilder b(QStringLiteral("ojualreport"));
    b.documentField(QStringLiteral("no_so"))
        .paper(report::Paper::a4())
        .pageHeader()
        .row(6)
        .label(QStringLiteral("Label35"), QString(), {0, 120})
        .bold()
        .label(QStringLiteral("Label38"), QStringLiteral("Order Penjualan"), {120, 70, Align::Right})
        .bold()
        .row()
        .label(QStringLiteral("Label36"), QString(), {0, 120})
        .text(QStringLiteral("Halaman : %p dari %P"), {120, 70, Align::Right})
        .row(3)
        .line()
        .row()
        .text(QStringLiteral("Nomor Trans."), kCaption)
        .label(QStringLiteral("Label26"), QString(), kValue)
        .text(QStringLiteral("Tanggal"), kCaption2)
        .label(QStringLiteral("Label28"), QString(), kValue2)
        .row()
        .text(QStringLiteral("Nama Pelanggan"), kCaption)
        .label(QStringLiteral("Label30"), QString(), kValue)
        .text(QStringLiteral("Tanggal Kirim"), kCaption2)
        .label(QStringLiteral("Label10"), QString(), kValue2)
        .row()
        .text(QStringLiteral("Alamat"), kCaption)
        .label(QStringLiteral("Label40"), QString(), {32, 158})
        .row()
        .text(QStringLiteral("Telepon / Fax"), kCaption)
        .label(QStringLiteral("Label32"), QString(), {32, 40})
        .label(QStringLiteral("Label34"), QString(), {74, 40})
        .row()
        .text(QStringLiteral("Keterangan"), kCaption)
        .label(QStringLiteral("Label2"), QString(), {32, 158})
        .row(3)
        .line()
        .row()
        .text(QStringLiteral("Kode Barang"), kKode)
        .text(QStringLiteral("Nama Barang"), kNama)
        .text(QStringLiteral("Jumlah"), kJumlah)
        .text(QStringLiteral("Satuan"), kSatuan)
        .label(QStringLiteral("Label15"), QStringLiteral("Hrg Satuan"), kHarga)
        .label(QStringLiteral("Label16"), QStringLiteral("Total"), kTotal)
        .row(3)
        .line()
        .detail()
        .row()
        .field(QStringLiteral("kode"), kKode)
        .named(QStringLiteral("Text1"))
        .field(QStringLiteral("nama"), kNama)
        .named(QStringLiteral("Text2"))
        .field(QStringLiteral("jumlah"), kJumlah)
        .named(QStringLiteral("Text3"))
        .field(QStringLiteral("satuan"), kSatuan)
        .named(QStringLiteral("Text4"))
        .money(QStringLiteral("harga"), kHarga)
        .named(QStringLiteral("Text5"))
        .money(QStringLiteral("total"), kTotal)
        .named(QStringLiteral("Text6"))
        .reportFooter()
        .row(3)
        .line()
        .row()
        .text(QStringLiteral("Total"), kFootCaption)
        .label(QStringLiteral("Label5"), QString(), kFootValue)
        .row()
        .label(QStringLiteral("Label17"), QStringLiteral("Biaya Kirim"), kFootCaption)
        .label(QStringLiteral("Label19"), QString(), kFootValue)
        .row()
        .text(QStringLiteral("Total Seluruhnya"), kFootCaption)
        .label(QStringLiteral("Label20"), QString(), kFootValue)
        .bold()
        .row()
        .text(QStringLiteral("Bayar Uang Muka"), kFootCaption)
        .label(QStringLiteral("Label23"), QString(), kFootValue)
        .row()
        .text(QStringLiteral("Uang Muka Terbayar"), kFootCaption)
        .label(QStringLiteral("Label44"), QString(), kFootValue)
        .row()
        .text(QStringLiteral("Sisa"), kFootCaption)
        .label(QStringLiteral("Label25"), QString(), kFootValue)
        .gap(4)
        .row()
        .text(QStringLiteral("Hormat Kami,"), {0, half, Align::Center})
        .text(QStringLiteral("Penerima,"), {half, half, Align::Center})
        .gap(12)
        .row()
        .text(QStringLiteral("(                              )"), {0, half, Align::Center})
        .text(QStringLiteral("(                              )"), {half, half, Align::Center});
    return b.build();
}

OrderPrint salesOrderPrint(Database& db, const QString& noSo, const OrderPrintOptions& options) {
    const QVariantList h = db.firstRow(
        QStringLiteral("SELECT h.no_so, h.tanggal, h.nama_pelanggan, h.tgl_kirim, h.keterangan, h.total, "
                       "h.biaya_kirim, h.totals, h.uang_muka2, h.sisa2, p.alamat, p.telepon, p.fax "
                       "FROM horjual h LEFT JOIN pelanggan p ON p.kode = h.kode_pelanggan WHERE h.no_so = ?"),
        {noSo.trimmed()});
    if (h.isEmpty())
        throw report::ReportError(
            QStringLiteral("Order %1 tidak ditemukan, simpan dulu ordernya !").arg(noSo.trimmed()));
    OrderPrint print;
    print.layout = ojualreport();
    print.rows = report::RowSet({QStringLiteral("no_so"), QStringLiteral("kode"), QStringLiteral("nama"),
                                 QStringLiteral("jumlah"), QStringLiteral("satuan"), QStringLiteral("harga"),
                                 QStringLiteral("total")});
    db.eachRow(QStringLiteral("SELECT kode_barang, nama_barang, jumlah_order, satuan1, harga, total FROM dorjual "
                              "WHERE no_so = ? ORDER BY ID"),
               {h[0]}, [&print, &h](const QSqlQuery& q) {
                   print.rows.addRow({h[0], q.value(0), q.value(1), formatQuantity(q.value(2).toDouble()), q.value(3),
                                      q.value(4), q.value(5)});
               });

    report::Layout& l = print.layout;
    const CompanyRecord company = loadCompany(db).value_or(CompanyRecord{});
    const double totals = number(h[7]);
    const double sisa2 = number(h[9]);
    l.setCaption(QStringLiteral("Label35"), company.nama);
    l.setCaption(QStringLiteral("Label36"), company.alamat);
    l.setCaption(QStringLiteral("Label26"), text(h[0]));
    l.setCaption(QStringLiteral("Label28"), dateText(h[1]));
    l.setCaption(QStringLiteral("Label30"), text(h[2]));
    l.setCaption(QStringLiteral("Label10"), dateText(h[3]));
    l.setCaption(QStringLiteral("Label2"), text(h[4]));
    l.setCaption(QStringLiteral("Label40"), text(h[10]));
    l.setCaption(QStringLiteral("Label32"), text(h[11]));
    l.setCaption(QStringLiteral("Label34"), text(h[12]));
    l.setCaption(QStringLiteral("Label17"), settingValue(db, QStringLiteral("p3")));
    l.setCaption(QStringLiteral("Label5"), formatStandard(number(h[5])));
    l.setCaption(QStringLiteral("Label19"), formatStandard(number(h[6])));
    l.setCaption(QStringLiteral("Label20"), formatStandard(totals));
    l.setCaption(QStringLiteral("Label23"), formatStandard(options.reprint ? 0.0 : number(h[8])));
    l.setCaption(QStringLiteral("Label25"), formatStandard(sisa2));
    // What the customer has paid on the order so far.
    l.setCaption(QStringLiteral("Label44"), formatStandard(options.downPayment ? options.paidTotal : totals - sisa2));
    if (options.downPayment) l.setCaption(QStringLiteral("Label38"), QStringLiteral("Pembayaran Uang Muka"));
    const bool prices =
        settingValue(db, QStringLiteral("cetakharga")).trimmed().compare(QLatin1String("n"), Qt::CaseInsensitive) != 0;
    for (const char* name : {"Label15", "Label16", "Text5", "Text6"}) l.setVisible(QString::fromLatin1(name), prices);
    return print;
}

report::Layout orderHistoryReport() {
    // Nomor, Tanggal, Keterangan (the rest), Dibayar, Sisa (its total in bold).
    const std::vector<Col> cols =
        report::columnsAcross(190, {{0, 35}, {0, 25}, {}, report::amountCol(), report::amountCol(0, true)}, 2);
    const Col nomor = cols[0], tanggal = cols[1], ket = cols[2], debet = cols[3], sisa = cols[4];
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
    db.eachRow(QStringLiteral("SELECT no_so, tanggal, keterangan, uang_muka2, sisa2 FROM horjual "
                              "WHERE kode_pelanggan = ? AND kd_order = ? ORDER BY tanggal, no_so"),
               {kodePelanggan.trimmed(), kdOrder.trimmed()}, [&history](const QSqlQuery& q) {
                   history.rows.addRow({q.value(0), q.value(1), q.value(2), q.value(3), q.value(4)});
               });
    const CompanyRecord company = loadCompany(db).value_or(CompanyRecord{});
    history.layout.setCaption(QStringLiteral("Label2"), company.nama);
    history.layout.setCaption(QStringLiteral("Label6"), kodePelanggan.trimmed());
    history.layout.setCaption(QStringLiteral("Label8"), namaPelanggan);
    history.layout.setCaption(QStringLiteral("Label15"), formatStandard(totals));
    return history;
}

}  // namespace bx
