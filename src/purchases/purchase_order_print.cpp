#include "purchases/purchase_order_print.h"

#include "core/company.h"
#include "core/database.h"
#include "platform/format.h"
#include "purchases/purchase_order.h"

namespace bx {
namespace {

using report::Align;
using report::Col;

}  // namespace

report::Layout obelireport() {
    // Kode Barang, Nama Barang (the rest of the width), Jumlah, Satuan, Hrg Satuan, Total.
    const std::vector<Col> cols = report::columnsAcross(
        185, {{0, 28}, {}, {0, 18, Align::Right}, {0, 18}, report::amountCol(), report::amountCol()});
    const Col kode = cols[0], nama = cols[1], jumlah = cols[2], satuan = cols[3], harga = cols[4], total = cols[5];
    const Col leftCaption{0, 34}, leftValue{34, 56}, rightCaption{95, 34}, rightValue{129, 0};
    const Col footCaption{105, 40}, footValue = report::amountColEndingAt(185, true);
    const double third = 185.0 / 3;
    report::LayoutBuilder b(QStringLiteral("obelireport"));
    b.documentField(QStringLiteral("no_po"))
        .paper(report::Paper::a4())
        .pageHeader()
        .row(6)
        .label(QStringLiteral("Label20"), QString(), {0, 0})
        .bold()
        .row()
        .label(QStringLiteral("Label21"), QString(), {0, 0})
        .row(7)
        .text(QStringLiteral("Order Pembelian"), {0, 0, Align::Center})
        .bold()
        .row()
        .text(QStringLiteral("Nomor Trans.      :"), leftCaption)
        .label(QStringLiteral("Label2"), QString(), leftValue)
        .text(QStringLiteral("Nama Pemasok     :"), rightCaption)
        .label(QStringLiteral("Label6"), QString(), rightValue)
        .row()
        .text(QStringLiteral("Tanggal               :"), leftCaption)
        .label(QStringLiteral("Label4"), QString(), leftValue)
        .text(QStringLiteral("Telepon / Fax        :"), rightCaption)
        .label(QStringLiteral("Label7"), QString(), {129, 26})
        .text(QStringLiteral("/"), {155, 3})
        .label(QStringLiteral("Label19"), QString(), {158, 0})
        .row()
        .text(QStringLiteral("Tanggal Kirim                 :"), leftCaption)
        .label(QStringLiteral("Label10"), QString(), leftValue)
        .text(QStringLiteral("Alamat                   :"), rightCaption)
        .label(QStringLiteral("Label24"), QString(), rightValue)
        .row()
        .text(QStringLiteral("Keterangan           :"), leftCaption)
        .label(QStringLiteral("Label36"), QString(), {34, 60})
        .text(QStringLiteral("/"), {95, 3})
        .label(QStringLiteral("Label38"), QString(), {98, 0})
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
        .label(QStringLiteral("Label25"), QString(), footValue)
        .row()
        .label(QStringLiteral("Label27"), QStringLiteral("Biaya Kirim"), footCaption)
        .label(QStringLiteral("Label28"), QString(), footValue)
        .row()
        .text(QStringLiteral("Total Seluruhnya"), footCaption)
        .label(QStringLiteral("Label29"), QString(), footValue)
        .bold()
        .row()
        .text(QStringLiteral("Uang Muka"), footCaption)
        .label(QStringLiteral("Label32"), QString(), footValue)
        .row()
        .text(QStringLiteral("Sisa"), footCaption)
        .label(QStringLiteral("Label34"), QString(), footValue)
        .gap(6)
        .row()
        .text(QStringLiteral("Diterima Oleh,"), {0, third, Align::Center})
        .text(QStringLiteral("Diperiksa Oleh,"), {third, third, Align::Center})
        .text(QStringLiteral("Mengetahui,"), {2 * third, third, Align::Center})
        .gap(15)
        .row()
        .text(QStringLiteral("(                              )"), {0, third, Align::Center})
        .text(QStringLiteral("(                              )"), {third, third, Align::Center})
        .text(QStringLiteral("(                              )"), {2 * third, third, Align::Center});
    return b.build();
}

PurchaseOrderPrint purchaseOrderPrint(Database& db, const QString& noPo, const QString& biayaKirimCaption) {
    const std::optional<StoredPurchaseOrder> order = readPurchaseOrder(db, noPo);
    if (!order)
        throw report::ReportError(
            QStringLiteral("Order pembelian %1 tidak ditemukan, mungkin sudah dihapus dari komputer lain.")
                .arg(noPo.trimmed()));
    // The supplier's address, telephone and fax; an order whose supplier was
    // removed since still prints, without them.
    QString alamat, telepon, fax;
    const QVariantList supplier =
        db.firstRow(QStringLiteral("SELECT alamat, telepon, fax FROM pemasok WHERE kode = ?"), {order->kodePemasok});
    if (!supplier.isEmpty()) {
        alamat = supplier[0].toString();
        telepon = supplier[1].toString();
        fax = supplier[2].toString();
    }
    const CompanyRecord company = loadCompany(db).value_or(CompanyRecord{});

    PurchaseOrderPrint print;
    print.layout = obelireport();
    report::Layout& l = print.layout;
    l.setCaption(QStringLiteral("Label20"), company.nama);
    l.setCaption(QStringLiteral("Label21"), company.alamat);
    l.setCaption(QStringLiteral("Label2"), order->noPo);
    l.setCaption(QStringLiteral("Label4"), showDate(order->tanggal));
    l.setCaption(QStringLiteral("Label6"), order->namaPemasok);
    l.setCaption(QStringLiteral("Label10"), showDate(order->tglKirim));
    l.setCaption(QStringLiteral("Label36"), order->keterangan);
    l.setCaption(QStringLiteral("Label38"), order->noRef);
    l.setCaption(QStringLiteral("Label24"), alamat);
    l.setCaption(QStringLiteral("Label7"), telepon);
    l.setCaption(QStringLiteral("Label19"), fax);
    l.setCaption(QStringLiteral("Label25"), formatStandard(order->total));
    l.setCaption(QStringLiteral("Label27"), biayaKirimCaption);
    l.setCaption(QStringLiteral("Label28"), formatStandard(order->biayaKirim));
    l.setCaption(QStringLiteral("Label29"), formatStandard(order->totals));
    l.setCaption(QStringLiteral("Label32"), formatStandard(order->uangMuka2));
    l.setCaption(QStringLiteral("Label34"), formatStandard(order->sisa2));

    print.rows = report::RowSet({QStringLiteral("no_po"), QStringLiteral("kode"), QStringLiteral("nama"),
                                 QStringLiteral("jumlah"), QStringLiteral("satuan"), QStringLiteral("harga"),
                                 QStringLiteral("total")});
    for (const StoredPurchaseOrderLine& line : order->lines)
        print.rows.addRow({order->noPo, line.kodeBarang, line.namaBarang, formatQuantity(line.jumlahOrder),
                           line.satuan1, line.harga, line.total});
    return print;
}

}  // namespace bx
