/*
 * Builds the printable order slip. obelireport lays out the captions, named labels, goods and
 * totals block and signatures; purchaseOrderPrint re-reads the stored order, fills those labels by
 * name and adds one goods row per stored line. Each label it fills must be one the layout created.
 */
#include "purchases/purchase_order_print.h"

#include "core/database.h"
#include "platform/format.h"
#include "platform/report_blocks.h"
#include "purchases/purchase_order.h"
#include "purchases/purchase_print_style.h"

namespace bx {
// The labels named here are the ones purchaseOrderPrint fills; Label20, Label21, Label24, Label7
// and Label19 are filled through setCompanyAndSupplier.
report::Layout obelireport() {
    using namespace purchase_print;
    report::LayoutBuilder b =
        layoutWithHeader(QStringLiteral("obelireport"), QStringLiteral("no_po"), QStringLiteral("Label20"),
                         QStringLiteral("Label21"), QStringLiteral("Order Pembelian"));
    // The last row puts the description and the reference on one line, separated by "/".
    report::cellRows(b, {entryRow(QStringLiteral("Nomor Trans.      :"), QStringLiteral("Label2"),
                                  QStringLiteral("Nama Pemasok     :"), QStringLiteral("Label6")),
                         withPhoneAndFax(entryRow(QStringLiteral("Tanggal               :"), QStringLiteral("Label4")),
                                         QStringLiteral("Label7"), QStringLiteral("Label19")),
                         entryRow(QStringLiteral("Tanggal Kirim                 :"), QStringLiteral("Label10"),
                                  QStringLiteral("Alamat                   :"), QStringLiteral("Label24")),
                         {{QStringLiteral("Keterangan           :"), kCaption},
                          {{}, {34, 60}, QStringLiteral("Label36")},
                          {QStringLiteral("/"), {95, 3}},
                          {{}, {98, 0}, QStringLiteral("Label38")}}});
    // Freight carries a second label for a caption the caller supplies; Uang Muka and Sisa are
    // filled from uangMuka2 and sisa2.
    goodsAndTotals(b, {{QStringLiteral("Total"), QStringLiteral("Label25")},
                       {QStringLiteral("Biaya Kirim"), QStringLiteral("Label28"), QStringLiteral("Label27")},
                       {QStringLiteral("Total Seluruhnya"), QStringLiteral("Label29"), {}, true},
                       {QStringLiteral("Uang Muka"), QStringLiteral("Label32")},
                       {QStringLiteral("Sisa"), QStringLiteral("Label34")}});
    signatures(b, QStringLiteral("Diterima Oleh,"), QStringLiteral("Diperiksa Oleh,"), QStringLiteral("Mengetahui,"));
    return b.build();
}

PurchaseOrderPrint purchaseOrderPrint(Database& db, const QString& noPo, const QString& biayaKirimCaption) {
    // The order is read from storage, so the slip shows what is stored, not what the screen holds.
    const std::optional<StoredPurchaseOrder> order = readPurchaseOrder(db, noPo);
    if (!order)
        throw report::ReportError(
            QStringLiteral("Order pembelian %1 tidak ditemukan, mungkin sudah dihapus dari komputer lain.")
                .arg(noPo.trimmed()));
    PurchaseOrderPrint print;
    print.caption = QStringLiteral("Slip Order Pembelian");
    print.layout = obelireport();
    report::Layout& l = print.layout;
    purchase_print::setCompanyAndSupplier(
        l, db, order->kodePemasok,
        {QStringLiteral("Label20"), QStringLiteral("Label21"), QStringLiteral("Label24"), QStringLiteral("Label7"),
         QStringLiteral("Label19")});
    l.setCaption(QStringLiteral("Label2"), order->noPo);
    l.setCaption(QStringLiteral("Label4"), showDate(order->tanggal));
    l.setCaption(QStringLiteral("Label6"), order->namaPemasok);
    l.setCaption(QStringLiteral("Label10"), showDate(order->tglKirim));
    l.setCaption(QStringLiteral("Label36"), order->keterangan);
    l.setCaption(QStringLiteral("Label38"), order->noRef);
    l.setCaption(QStringLiteral("Label25"), formatStandard(order->total));
    // The freight caption is printed exactly as the caller passes it.
    l.setCaption(QStringLiteral("Label27"), biayaKirimCaption);
    l.setCaption(QStringLiteral("Label28"), formatStandard(order->biayaKirim));
    l.setCaption(QStringLiteral("Label29"), formatStandard(order->totals));
    // The amount paid with the order, not what is still to be offset against purchases.
    l.setCaption(QStringLiteral("Label32"), formatStandard(order->uangMuka2));
    l.setCaption(QStringLiteral("Label34"), formatStandard(order->sisa2));

    print.rows = purchase_print::goodsRows(QStringLiteral("no_po"));
    // Each stored line gives the order number as the key column, then code, name, formatted
    // quantity, the order unit satuan1, and price and total as stored numbers.
    for (const StoredPurchaseOrderLine& line : order->lines)
        print.rows.addRow({order->noPo, line.kodeBarang, line.namaBarang, formatQuantity(line.jumlahOrder),
                           line.satuan1, line.harga, line.total});
    return print;
}

}  // namespace bx
