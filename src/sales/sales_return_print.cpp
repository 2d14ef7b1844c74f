#include "sales/sales_return_print.h"

#include "core/company.h"
#include "core/database.h"
#include "core/settings.h"
#include "platform/format.h"

namespace bx {

namespace {

using report::Align;
using report::Col;

// Kode Barang, Nama Barang (the rest of the width), Jumlah, Satuan, Hrg Satuan, Total.
const std::vector<Col> kReturnLine =
    report::columnsAcross(190, {{0, 22}, {}, {0, 18, Align::Right}, {0, 18}, report::amountCol(), report::amountCol()});
const Col kKode = kReturnLine[0], kNama = kReturnLine[1], kJumlah = kReturnLine[2], kSatuan = kReturnLine[3],
          kHarga = kReturnLine[4], kTotal = kReturnLine[5];
const Col kCaption{0, 30}, kValue{32, 70}, kCaption2{110, 30}, kValue2{140, 50};
const Col kFootCaption{110, 40}, kFootValue = report::amountColEndingAt(190, true);

QString text(const QVariant& v) { return v.isNull() ? QString() : v.toString(); }

}  // namespace

report::Layout rjualreport() {
    const double third = 190.0 / 3;
    report::LayoutBuilder b(QStringLiteral("rjualreport"));
    b.documentField(QStringLiteral("nomor"))
        .paper(report::Paper::a4())
        .pageHeader()
        .row(6)
        .label(QStringLiteral("Label26"), QString(), {0, 120})
        .bold()
        .label(QStringLiteral("Label1"), QStringLiteral("Retur Penjualan"), {120, 70, Align::Right})
        .bold()
        .row()
        .label(QStringLiteral("Label27"), QString(), {0, 120})
        .text(QStringLiteral("Halaman : %p dari %P"), {120, 70, Align::Right})
        .row(3)
        .line()
        .row()
        .text(QStringLiteral("Nomor Trans."), kCaption)
        .label(QStringLiteral("Label2"), QString(), kValue)
        .text(QStringLiteral("Tanggal"), kCaption2)
        .label(QStringLiteral("Label4"), QString(), kValue2)
        .row()
        .text(QStringLiteral("Nomor Ref."), kCaption)
        .label(QStringLiteral("Label6"), QString(), kValue)
        .text(QStringLiteral("Keterangan"), kCaption2)
        .label(QStringLiteral("Label34"), QString(), kValue2)
        .row()
        .text(QStringLiteral("Nama Pelanggan"), kCaption)
        .label(QStringLiteral("Label8"), QString(), kValue)
        .row()
        .text(QStringLiteral("Alamat"), kCaption)
        .label(QStringLiteral("Label31"), QString(), {32, 158})
        .row()
        .text(QStringLiteral("Telepon / Fax"), kCaption)
        .label(QStringLiteral("Label10"), QString(), {32, 40})
        .label(QStringLiteral("Label25"), QString(), {74, 40})
        .row(3)
        .line()
        .row()
        .text(QStringLiteral("Kode"), kKode)
        .text(QStringLiteral("Nama Barang"), kNama)
        .text(QStringLiteral("Jumlah"), kJumlah)
        .text(QStringLiteral("Satuan"), kSatuan)
        .label(QStringLiteral("Label22"), QStringLiteral("Harga"), kHarga)
        .label(QStringLiteral("Label23"), QStringLiteral("Total"), kTotal)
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
        .label(QStringLiteral("Label17"), QString(), kFootValue)
        .row()
        .label(QStringLiteral("Label12"), QStringLiteral("Biaya Kirim"), kFootCaption)
        .label(QStringLiteral("Label13"), QString(), kFootValue)
        .row()
        .label(QStringLiteral("Label16"), QStringLiteral("PPN"), kFootCaption)
        .label(QStringLiteral("Label32"), QString(), kFootValue)
        .row()
        .text(QStringLiteral("Total Seluruhnya"), kFootCaption)
        .label(QStringLiteral("Label14"), QString(), kFootValue)
        .bold()
        .gap(4)
        .row()
        .text(QStringLiteral("Disiapkan,"), {0, third, Align::Center})
        .text(QStringLiteral("Disetujui,"), {third, third, Align::Center})
        .text(QStringLiteral("Diperiksa,"), {2 * third, third, Align::Center})
        .gap(12)
        .row()
        .text(QStringLiteral("(                              )"), {0, third, Align::Center})
        .text(QStringLiteral("(                              )"), {third, third, Align::Center})
        .text(QStringLiteral("(                              )"), {2 * third, third, Align::Center});
    return b.build();
}

SalesReturnPrint salesReturnPrint(Database& db, const QString& nomor) {
    const QString wanted = nomor.trimmed();
    const QVariantList h = db.firstRow(
        QStringLiteral("SELECT h.nomor, h.tanggal, h.no_trans, h.pelanggan, h.keterangan, h.total, h.biaya_kirim, "
                       "h.totals, h.ppn, p.alamat, p.telepon, p.fax FROM hrjual h "
                       "LEFT JOIN pelanggan p ON p.kode = h.kode_pelanggan WHERE h.nomor = ?"),
        {wanted});
    if (h.isEmpty()) throw report::ReportError(QStringLiteral("Retur %1 belum disimpan").arg(wanted));
    SalesReturnPrint out;
    out.layout = rjualreport();
    out.rows = report::RowSet({QStringLiteral("nomor"), QStringLiteral("kode"), QStringLiteral("nama"),
                               QStringLiteral("jumlah"), QStringLiteral("satuan"), QStringLiteral("harga"),
                               QStringLiteral("total")});
    db.eachRow(QStringLiteral("SELECT kode, nama, jumlah, satuan, harga, total FROM drjual WHERE nomor = ? "
                              "ORDER BY ID"),
               {h[0]}, [&out, &h](const QSqlQuery& q) {
                   out.rows.addRow({h[0], q.value(0), q.value(1), q.value(2), q.value(3), q.value(4), q.value(5)});
               });
    report::Layout& l = out.layout;
    const CompanyRecord company = loadCompany(db).value_or(CompanyRecord{});
    const QDate tanggal = fromIsoDate(text(h[1]));
    l.setCaption(QStringLiteral("Label26"), company.nama);
    l.setCaption(QStringLiteral("Label27"), company.alamat);
    l.setCaption(QStringLiteral("Label2"), text(h[0]));
    l.setCaption(QStringLiteral("Label4"), tanggal.isValid() ? showDate(tanggal) : text(h[1]));
    l.setCaption(QStringLiteral("Label6"), text(h[2]));
    l.setCaption(QStringLiteral("Label8"), text(h[3]));
    l.setCaption(QStringLiteral("Label34"), text(h[4]));
    l.setCaption(QStringLiteral("Label31"), text(h[9]));
    l.setCaption(QStringLiteral("Label10"), text(h[10]));
    l.setCaption(QStringLiteral("Label25"), text(h[11]));
    l.setCaption(QStringLiteral("Label17"), formatStandard(h[5].toDouble()));
    l.setCaption(QStringLiteral("Label12"), settingValue(db, QStringLiteral("p3")));
    l.setCaption(QStringLiteral("Label13"), formatStandard(h[6].toDouble()));
    l.setCaption(QStringLiteral("Label14"), formatStandard(h[7].toDouble()));
    l.setCaption(QStringLiteral("Label16"), settingValue(db, QStringLiteral("p7")));
    l.setCaption(QStringLiteral("Label32"), formatStandard(h[8].toDouble()));
    const bool prices =
        settingValue(db, QStringLiteral("cetakharga")).trimmed().compare(QLatin1String("n"), Qt::CaseInsensitive) != 0;
    for (const char* name : {"Label22", "Label23", "Text5", "Text6"}) l.setVisible(QString::fromLatin1(name), prices);
    return out;
}

}  // namespace bx
