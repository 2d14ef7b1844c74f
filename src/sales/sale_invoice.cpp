#include "sales/sale_invoice.h"

#include "core/company.h"
#include "core/database.h"
#include "core/login_state.h"
#include "core/settings.h"
#include "platform/format.h"
#include "sales/sale_preview.h"

namespace bx {

namespace {

using report::Align;
using report::Col;

// Kode Barang, Nama Barang (the rest of the width), Jumlah, Satuan, Hrg Satuan, Disc, Total.
const std::vector<Col> kInvoiceLine = report::columnsAcross(
    190, {{0, 22}, {}, {0, 18, Align::Right}, {0, 15}, report::amountCol(), {0, 13}, report::amountCol()});
const Col kKode = kInvoiceLine[0], kNama = kInvoiceLine[1], kJumlah = kInvoiceLine[2], kSatuan = kInvoiceLine[3],
          kHarga = kInvoiceLine[4], kDisc = kInvoiceLine[5], kTotal = kInvoiceLine[6];
const Col kCaption{0, 30}, kValue{32, 70}, kCaption2{110, 30}, kValue2{140, 50};
const Col kFootCaption{110, 40}, kFootValue = report::amountColEndingAt(190, true);

QString text(const QVariant& v) { return v.isNull() ? QString() : v.toString(); }

double number(const QVariant& v) { return v.isNull() ? 0.0 : v.toDouble(); }

QString dateText(const QVariant& v) {
    const QDate d = fromIsoDate(text(v));
    return d.isValid() ? showDate(d) : text(v);
}

// The header columns both prints read, in this order.
enum HeaderColumn {
    HNomor,
    HTanggal,
    HKeterangan,
    HNoSo,
    HTotal,
    HBiaya,
    HPpn,
    HTotals,
    HUangMuka,
    HUangMuka2,
    HPiutang,
    HPelanggan,
    HAlamat,
    HTelepon,
    HKota,
    HFax
};

report::RowSet lineRows(Database& db, const QString& nomor, const QString& sql, const QVariantList& params) {
    report::RowSet rows({QStringLiteral("nomor"), QStringLiteral("kode"), QStringLiteral("nama"),
                         QStringLiteral("jumlah"), QStringLiteral("satuan"), QStringLiteral("harga"),
                         QStringLiteral("disc"), QStringLiteral("hargaasli"), QStringLiteral("total")});
    db.eachRow(sql, params, [&rows, &nomor](const QSqlQuery& q) {
        rows.addRow(
            {nomor, q.value(0), q.value(1), q.value(2), q.value(3), q.value(4), q.value(5), q.value(6), q.value(7)});
    });
    return rows;
}

// Fills the labels from the header row, the company and the settings.
void fill(report::Layout& l, Database& db, const QVariantList& h, int lineCount, const QString& dueDate,
          const QString& vatText, const SaleInvoiceOptions& options) {
    const CompanyRecord company = loadCompany(db).value_or(CompanyRecord{});
    if (options.notaMutasi) l.setCaption(QStringLiteral("Label7"), QStringLiteral("Nota Mutasi"));
    l.setCaption(QStringLiteral("Label20"), company.nama);
    l.setCaption(QStringLiteral("Label21"), company.alamat);
    l.setCaption(QStringLiteral("Label56"), company.telepon);
    l.setCaption(QStringLiteral("Label2"), text(h[HNomor]));
    l.setCaption(QStringLiteral("Label4"), dateText(h[HTanggal]));
    l.setCaption(QStringLiteral("Label6"), text(h[HPelanggan]));
    l.setCaption(QStringLiteral("Label23"), text(h[HAlamat]));
    l.setCaption(QStringLiteral("Label36"), text(h[HKota]));
    l.setCaption(QStringLiteral("Label10"), text(h[HTelepon]));
    l.setCaption(QStringLiteral("Label19"), text(h[HFax]));
    l.setCaption(QStringLiteral("Label48"), text(h[HKeterangan]));
    l.setCaption(QStringLiteral("Label17"), formatStandard(number(h[HTotal])));
    l.setCaption(QStringLiteral("Label25"), settingValue(db, QStringLiteral("p3")));
    l.setCaption(QStringLiteral("Label26"), formatStandard(number(h[HBiaya])));
    l.setCaption(QStringLiteral("Label63"), settingValue(db, QStringLiteral("p7")));
    l.setCaption(QStringLiteral("Label65"), vatText);
    l.setCaption(QStringLiteral("Label27"), formatStandard(number(h[HTotals])));
    // Paid: the order's down payment carried into the sale plus the amount paid
    // now; a down payment not written counts as 0.
    l.setCaption(QStringLiteral("Label30"), formatStandard(number(h[HUangMuka2]) + number(h[HUangMuka])));
    l.setCaption(QStringLiteral("Label32"), formatStandard(number(h[HPiutang])));
    l.setCaption(QStringLiteral("Label62"), dueDate);
    l.setCaption(QStringLiteral("Label69"), options.userName);
    l.setCaption(QStringLiteral("Label71"), QString::number(lineCount));
    const bool prices =
        settingValue(db, QStringLiteral("cetakharga")).trimmed().compare(QLatin1String("n"), Qt::CaseInsensitive) != 0;
    for (const char* name : {"Label15", "Label16", "Text5", "Text6"}) l.setVisible(QString::fromLatin1(name), prices);
}

}  // namespace

report::Layout DataReport1() {
    const double third = 190.0 / 3;
    report::LayoutBuilder b(QStringLiteral("DataReport1"));
    b.documentField(QStringLiteral("nomor"))
        .paper(report::Paper::a4())
        .pageHeader()
        .row(6)
        .label(QStringLiteral("Label20"), QString(), {0, 120})
        .bold()
        .label(QStringLiteral("Label7"), QStringLiteral("Faktur Penjualan"), {120, 70, Align::Right})
        .bold()
        .row()
        .label(QStringLiteral("Label21"), QString(), {0, 120})
        .text(QStringLiteral("Halaman : %p dari %P"), {120, 70, Align::Right})
        .row()
        .label(QStringLiteral("Label56"), QString(), {0, 120})
        .row(3)
        .line()
        .row()
        .text(QStringLiteral("Nomor Trans."), kCaption)
        .label(QStringLiteral("Label2"), QString(), kValue)
        .text(QStringLiteral("Tanggal "), kCaption2)
        .label(QStringLiteral("Label4"), QString(), kValue2)
        .row()
        .text(QStringLiteral("Nama Pelanggan"), kCaption)
        .label(QStringLiteral("Label6"), QString(), kValue)
        .text(QStringLiteral("Keterangan"), kCaption2)
        .label(QStringLiteral("Label48"), QString(), kValue2)
        .row()
        .text(QStringLiteral("Alamat    "), kCaption)
        .label(QStringLiteral("Label23"), QString(), {32, 158})
        .row()
        .text(QStringLiteral("Kota / Telp"), kCaption)
        .label(QStringLiteral("Label36"), QString(), {32, 40})
        .label(QStringLiteral("Label10"), QString(), {74, 40})
        .label(QStringLiteral("Label19"), QString(), {116, 40})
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
        .money(QStringLiteral("hargaasli"), kHarga)
        .named(QStringLiteral("Text5"))
        .field(QStringLiteral("disc"), kDisc)
        .named(QStringLiteral("Text7"))
        .money(QStringLiteral("total"), kTotal)
        .named(QStringLiteral("Text6"))
        .reportFooter()
        .row(3)
        .line()
        .row()
        .text(QStringLiteral("Total :"), {0, 14})
        .label(QStringLiteral("Label71"), QString(), {14, 10, Align::Right})
        .text(QStringLiteral("baris"), {26, 12})
        .text(QStringLiteral("Total"), kFootCaption)
        .named(QStringLiteral("Label24"))
        .label(QStringLiteral("Label17"), QString(), kFootValue)
        .row()
        .text(QStringLiteral("Jatuh Tempo"), {0, 24})
        .named(QStringLiteral("Label60"))
        .label(QStringLiteral("Label62"), QString(), {24, 40})
        .label(QStringLiteral("Label25"), QString(), kFootCaption)
        .label(QStringLiteral("Label26"), QString(), kFootValue)
        .row()
        .label(QStringLiteral("Label63"), QString(), kFootCaption)
        .label(QStringLiteral("Label65"), QString(), kFootValue)
        .row()
        .text(QStringLiteral("Total Seluruhnya"), kFootCaption)
        .named(QStringLiteral("Label28"))
        .label(QStringLiteral("Label27"), QString(), kFootValue)
        .bold()
        .row()
        .text(QStringLiteral("Jumlah Bayar"), kFootCaption)
        .named(QStringLiteral("Label29"))
        .label(QStringLiteral("Label30"), QString(), kFootValue)
        .row()
        .text(QStringLiteral("Sisa"), kFootCaption)
        .named(QStringLiteral("Label31"))
        .label(QStringLiteral("Label32"), QString(), kFootValue)
        .gap(4)
        .row()
        .text(QStringLiteral("Penerima,"), {0, third, Align::Center})
        .text(QStringLiteral("Hormat kami,"), {third, third, Align::Center})
        .text(QStringLiteral("Disiapkan oleh"), {2 * third, third, Align::Center})
        .gap(12)
        .row()
        .text(QStringLiteral("(                              )"), {0, third, Align::Center})
        .text(QStringLiteral("(                              )"), {third, third, Align::Center})
        .text(QStringLiteral("Oleh : "), {2 * third, 12})
        .label(QStringLiteral("Label69"), QString(), {2 * third + 12, third - 12})
        .row()
        .text(QStringLiteral("di cetak jam : %T"), {0, 60});
    return b.build();
}

SaleInvoicePrint saleInvoicePrint(Database& db, const QString& nomor, const SaleInvoiceOptions& options) {
    const QString wanted = nomor.trimmed();
    const QVariantList h = db.firstRow(
        QStringLiteral("SELECT h.nomor, h.tanggal, h.keterangan, h.no_so, h.total, h.biaya_kirim, h.ppn, h.totals, "
                       "h.uang_muka, h.uang_muka2, h.piutang, h.pelanggan, p.alamat, p.telepon, p.kota, p.fax "
                       "FROM hpenjualan h LEFT JOIN pelanggan p ON p.kode = h.kode_pelanggan WHERE h.nomor = ?"),
        {wanted});
    if (h.isEmpty()) throw report::ReportError(QStringLiteral("Transaksi %1 belum disimpan").arg(wanted));
    SaleInvoicePrint out;
    out.layout = DataReport1();
    out.rows =
        lineRows(db, text(h[HNomor]),
                 QStringLiteral("SELECT kode, nama, jumlah, satuan, harga, Disc, hargaasli, total FROM dpenjualan "
                                "WHERE nomor = ? ORDER BY ID"),
                 {h[HNomor]});
    // The due date is the receivable's: a sale paid in full has none.
    const QVariant due =
        db.scalar(QStringLiteral("SELECT jatuh_tempo FROM piutang WHERE no_ref = ? ORDER BY id LIMIT 1"), {h[HNomor]});
    fill(out.layout, db, h, out.rows.size(), due.isValid() ? dateText(due) : QString(), formatStandard(number(h[HPpn])),
         options);
    return out;
}

SaleInvoicePrint salePreviewPrint(Database& db, const SaleInvoiceOptions& options, const QString& userId) {
    const QString user = userId.isEmpty() ? loginState().userId : userId;
    const QVariantList h = db.firstRow(
        QStringLiteral("SELECT h.nomor, h.tanggal, h.keterangan, h.no_so, h.total, h.biaya_kirim, h.ppn, h.totals, "
                       "h.uang_muka, h.uang_muka2, h.piutang, h.pelanggan, p.alamat, p.telepon, p.kota, p.fax "
                       "FROM hpenjualan1 h LEFT JOIN pelanggan p ON p.kode = h.kode_pelanggan WHERE h.user_id = ? "
                       "ORDER BY h.id DESC LIMIT 1"),
        {user});
    if (h.isEmpty()) throw report::ReportError(sale_preview_message::NothingStored.trimmed());
    SaleInvoicePrint out;
    out.layout = DataReport1();
    out.rows =
        lineRows(db, text(h[HNomor]),
                 QStringLiteral("SELECT kode, nama, jumlah, satuan, harga, Disc, hargaasli, total FROM dpenjualan1 "
                                "WHERE user_id = ? ORDER BY ID"),
                 {user});
    fill(out.layout, db, h, out.rows.size(), options.dueDateText,
         options.vatText.isEmpty() ? formatStandard(number(h[HPpn])) : options.vatText, options);
    out.layout.setCaption(QStringLiteral("Label2"), QStringLiteral("XXXXXXX"));
    out.layout.setCaption(QStringLiteral("Label20"), QStringLiteral("PREVIEW"));
    return out;
}

}  // namespace bx
