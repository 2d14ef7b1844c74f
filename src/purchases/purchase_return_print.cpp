/*
 * Builds the printable purchase-return slip. rbelireport lays out the fixed captions, the label
 * slots, the goods grid, the totals block and the signature boxes. purchaseReturnPrint fills those
 * slots from one hrbeli header row and the matching drbeli lines. The label names tie the two
 * together: a slot placed in the layout only gets its text through setCaption, so renaming one
 * means changing both places. A missing header stops the print with a ReportError.
 */
#include "purchases/purchase_return_print.h"

#include "core/database.h"
#include "platform/format.h"
#include "platform/report_blocks.h"
#include "purchases/purchase_print_style.h"

#include <QSqlQuery>

namespace bx {
report::Layout rbelireport() {
    using namespace purchase_print;
    // The header slots Label26 and Label27 are the ones setCompanyAndSupplier fills later with the
    // company's details.
    report::LayoutBuilder b =
        layoutWithHeader(QStringLiteral("rbelireport"), QStringLiteral("nomor"), QStringLiteral("Label26"),
                         QStringLiteral("Label27"), QStringLiteral("Retur Pembelian"));
    // Four entry rows; the last pairs the "Keterangan" caption with the free slot Label34, which
    // receives the return's remark.
    report::cellRows(
        b, {entryRow(QStringLiteral("Nomor Ref.            :     "), QStringLiteral("Label6"),
                     QStringLiteral("Nama Pemasok     :"), QStringLiteral("Label8")),
            withPhoneAndFax(entryRow(QStringLiteral("Nomor Trans.      :"), QStringLiteral("Label2")),
                            QStringLiteral("Label10"), QStringLiteral("Label25")),
            entryRow(QStringLiteral("Tanggal               :"), QStringLiteral("Label4"),
                     QStringLiteral("Alamat                   :"), QStringLiteral("Label31")),
            {{QStringLiteral("Keterangan           :"), kCaption}, {{}, {34, 0}, QStringLiteral("Label34")}}});
    // Each totals row names its amount slot; freight and VAT also name a second slot, whose text
    // is the caption the caller passes in.
    goodsAndTotals(b, {{QStringLiteral("Total"), QStringLiteral("Label17")},
                       {QStringLiteral("Biaya Kirim"), QStringLiteral("Label13"), QStringLiteral("Label12")},
                       {QStringLiteral("PPN"), QStringLiteral("Label32"), QStringLiteral("Label16")},
                       {QStringLiteral("Total Seluruhnya"), QStringLiteral("Label14"), {}, true}});
    signatures(b, QStringLiteral("Disiapkan,"), QStringLiteral("Disetujui,"), QStringLiteral("Diperiksa,"));
    return b.build();
}

PurchaseReturnPrint purchaseReturnPrint(Database& db, const QString& nomor, const QString& biayaKirimCaption,
                                        const QString& ppnCaption) {
    // The columns are read by position below (0 nomor through 9 totals), so their order in this
    // SELECT must stay as it is.
    const QVariantList head = db.firstRow(
        QStringLiteral("SELECT nomor, tanggal, no_trans, keterangan, kode_pemasok, pemasok, total, biaya_kirim, ppn, "
                       "totals FROM hrbeli WHERE nomor = ?"),
        {nomor.trimmed()});
    if (head.isEmpty())
        throw report::ReportError(
            QStringLiteral("Retur pembelian %1 tidak ditemukan, mungkin sudah dihapus dari komputer lain.")
                .arg(nomor.trimmed()));
    // The number as stored, not as typed, goes on the slip and keys the line query, so lines match
    // the header exactly.
    const QString stored = head[0].toString();

    PurchaseReturnPrint print;
    print.caption = QStringLiteral("Slip Retur Pembelian");
    print.layout = rbelireport();
    report::Layout& l = print.layout;
    purchase_print::setCompanyAndSupplier(
        l, db, head[4].toString(),
        {QStringLiteral("Label26"), QStringLiteral("Label27"), QStringLiteral("Label31"), QStringLiteral("Label10"),
         QStringLiteral("Label25")});
    l.setCaption(QStringLiteral("Label2"), stored);
    // tanggal is read as an ISO date; text in any other format yields an invalid QDate.
    l.setCaption(QStringLiteral("Label4"), showDate(QDate::fromString(head[1].toString(), Qt::ISODate)));
    l.setCaption(QStringLiteral("Label6"), head[2].toString());
    l.setCaption(QStringLiteral("Label8"), head[5].toString());
    l.setCaption(QStringLiteral("Label34"), head[3].toString());
    l.setCaption(QStringLiteral("Label17"), formatStandard(head[6].toDouble()));
    l.setCaption(QStringLiteral("Label12"), biayaKirimCaption);
    l.setCaption(QStringLiteral("Label13"), formatStandard(head[7].toDouble()));
    l.setCaption(QStringLiteral("Label16"), ppnCaption);
    l.setCaption(QStringLiteral("Label32"), formatStandard(head[8].toDouble()));
    l.setCaption(QStringLiteral("Label14"), formatStandard(head[9].toDouble()));

    print.rows = purchase_print::goodsRows(QStringLiteral("nomor"));
    // Lines come in ID order, which is entry order. Each row starts with the stored number to fill
    // the grid's "nomor" column. jumlah is formatted text, while harga and total stay numbers.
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
