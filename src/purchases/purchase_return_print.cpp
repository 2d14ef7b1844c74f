#include "purchases/purchase_return_print.h"

#include "core/company.h"
#include "core/database.h"
#include "platform/format.h"

#include <QSqlQuery>

namespace bx {
namespace {

using report::Align;
using report::Col;

}  // namespace

report::Layout rbelireport() {
    // Kode Barang, Nama Barang (the rest of the width), Jumlah, Satuan, Hrg Satuan, Total.
    const std::vector<Col> cols = report::columnsAcross(
        185, {{0, 28}, {}, {0, 18, Align::Right}, {0, 18}, report::amountCol(), report::amountCol()});
    const Col kode = cols[0], nama = cols[1], jumlah = cols[2], satuan = cols[3], harga = cols[4], total = cols[5];
    const Col leftCaption{0, 34}, leftValue{34, 56}, rightCaption{95, 34}, rightValue{129, 0};
    const Col footCaption{105, 40}, footValue = report::amountColEndingAt(185, true);
    const double third = 185.0 / 3;
    report::LayoutBuilder b(QStringLiteral("rbelireport"));
    b.documentField(QStringLiteral("nomor"))
        .paper(report::Paper::a4())
        .pageHeader()
        .row(6)
        .label(QStringLiteral("Label26"), QString(), {0, 0})
        .bold()
        .row()
        .label(QStringLiteral("Label27"), QString(), {0, 0})
        .row(7)
        .text(QStringLiteral("Retur Pembelian"), {0, 0, Align::Center})
        .bold()
        .row()
        .text(QStringLiteral("Nomor Ref.            :     "), leftCaption)
        .label(QStringLiteral("Label6"), QString(), leftValue)
        .text(QStringLiteral("Nama Pemasok     :"), rightCaption)
        .label(QStringLiteral("Label8"), QString(), rightValue)
        .row()
        .text(QStringLiteral("Nomor Trans.      :"), leftCaption)
        .label(QStringLiteral("Label2"), QString(), leftValue)
        .text(QStringLiteral("Telepon / Fax        :"), rightCaption)
        .label(QStringLiteral("Label10"), QString(), {129, 26})
        .text(QStringLiteral("/"), {155, 3})
        .label(QStringLiteral("Label25"), QString(), {158, 0})
        .row()
        .text(QStringLiteral("Tanggal               :"), leftCaption)
        .label(QStringLiteral("Label4"), QString(), leftValue)
        .text(QStringLiteral("Alamat                   :"), rightCaption)
        .label(QStringLiteral("Label31"), QString(), rightValue)
        .row()
        .text(QStringLiteral("Keterangan           :"), leftCaption)
        .label(QStringLiteral("Label34"), QString(), {34, 0})
        .row(3)
        .line()
        .row()
        .text(QStringLiteral("Kode Barang"), kode)
        .text(QStringLiteral("Nama Barang"), nama)
        .text(QStringLiteral("Jumlah"), jumlah)
        .text(QStringLiteral("Satuan"), satuan)
        .text(QStringLiteral("Hrg Satuan"), harga)
        .text(QStringLiteral("Total"), total)
        .row(3)
        .line()
        .detail()
        .row()
        .field(QStringLiteral("kode"), kode)
        .named(QStringLiteral("Text1"))
        .field(QStringLiteral("nama"), nama)
        .named(QStringLiteral("Text2"))
        .field(QStringLiteral("jumlah"), jumlah)
        .named(QStringLiteral("Text3"))
        .field(QStringLiteral("satuan"), satuan)
        .named(QStringLiteral("Text4"))
        .money(QStringLiteral("harga"), harga)
        .named(QStringLiteral("Text5"))
        .money(QStringLiteral("total"), total)
        .named(QStringLiteral("Text6"))
        .reportFooter()
        .row(3)
        .line()
        .row()
        .text(QStringLiteral("Total"), footCaption)
        .label(QStringLiteral("Label17"), QString(), footValue)
        .row()
        .label(QStringLiteral("Label12"), QStringLiteral("Biaya Kirim"), footCaption)
        .label(QStringLiteral("Label13"), QString(), footValue)
        .row()
        .label(QStringLiteral("Label16"), QStringLiteral("PPN"), footCaption)
        .label(QStringLiteral("Label32"), QString(), footValue)
        .row()
        .text(QStringLiteral("Total Seluruhnya"), footCaption)
        .label(QStringLiteral("Label14"), QString(), footValue)
        .bold()
        .gap(6)
        .row()
        .text(QStringLiteral("Disiapkan,"), {0, third, Align::Center})
        .text(QStringLiteral("Disetujui,"), {third, third, Align::Center})
        .text(QStringLiteral("Diperiksa,"), {2 * third, third, Align::Center})
        .gap(15)
        .row()
        .text(QStringLiteral("(                              )"), {0, third, Align::Center})
        .text(QStringLiteral("(                              )"), {third, third, Align::Center})
        .text(QStringLiteral("(                              )"), {2 * third, third, Align::Center});
    return b.build();
}

PurchaseReturnPrint purchaseReturnPrint(Database& db, const QString& nomor, const QString& biayaKirimCaption,
                                        const QString& ppnCaption) {
    const QVariantList head = db.firstRow(
        QStringLiteral("SELECT nomor, tanggal, no_trans, keterangan, kode_pemasok, pemasok, total, biaya_kirim, ppn, "
                       "totals FROM hrbeli WHERE nomor = ?"),
        {nomor.trimmed()});
    if (head.isEmpty())
        throw report::ReportError(
            QStringLiteral("Retur pembelian %1 tidak ditemukan, mungkin sudah dihapus dari komputer lain.")
                .arg(nomor.trimmed()));
    // A return whose supplier was removed since still prints, without the
    // supplier's address, telephone and fax.
    QString alamat, telepon, fax;
    const QVariantList supplier =
        db.firstRow(QStringLiteral("SELECT alamat, telepon, fax FROM pemasok WHERE kode = ?"), {head[4]});
    if (!supplier.isEmpty()) {
        alamat = supplier[0].toString();
        telepon = supplier[1].toString();
        fax = supplier[2].toString();
    }
    const CompanyRecord company = loadCompany(db).value_or(CompanyRecord{});
    const QString stored = head[0].toString();

    PurchaseReturnPrint print;
    print.layout = rbelireport();
    report::Layout& l = print.layout;
    l.setCaption(QStringLiteral("Label26"), company.nama);
    l.setCaption(QStringLiteral("Label27"), company.alamat);
    l.setCaption(QStringLiteral("Label2"), stored);
    l.setCaption(QStringLiteral("Label4"), showDate(QDate::fromString(head[1].toString(), Qt::ISODate)));
    l.setCaption(QStringLiteral("Label6"), head[2].toString());
    l.setCaption(QStringLiteral("Label8"), head[5].toString());
    l.setCaption(QStringLiteral("Label31"), alamat);
    l.setCaption(QStringLiteral("Label10"), telepon);
    l.setCaption(QStringLiteral("Label25"), fax);
    l.setCaption(QStringLiteral("Label34"), head[3].toString());
    l.setCaption(QStringLiteral("Label17"), formatStandard(head[6].toDouble()));
    l.setCaption(QStringLiteral("Label12"), biayaKirimCaption);
    l.setCaption(QStringLiteral("Label13"), formatStandard(head[7].toDouble()));
    l.setCaption(QStringLiteral("Label16"), ppnCaption);
    l.setCaption(QStringLiteral("Label32"), formatStandard(head[8].toDouble()));
    l.setCaption(QStringLiteral("Label14"), formatStandard(head[9].toDouble()));

    print.rows = report::RowSet({QStringLiteral("nomor"), QStringLiteral("kode"), QStringLiteral("nama"),
                                 QStringLiteral("jumlah"), QStringLiteral("satuan"), QStringLiteral("harga"),
                                 QStringLiteral("total")});
    db.eachRow(
        QStringLiteral("SELECT kode, nama, jumlah, satuan, harga, total FROM drbeli WHERE nomor = ? ORDER BY ID"),
        {stored}, [&](const QSqlQuery& q) {
            print.rows.addRow({stored, q.value(0).toString(), q.value(1).toString(),
                               formatQuantity(q.value(2).toDouble()), q.value(3).toString(), q.value(4).toDouble(),
                               q.value(5).toDouble()});
        });
    return print;
}

}  // namespace bx
