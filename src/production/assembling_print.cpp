/*
 * Builds the printed assembling note. CtkProduksi lays out an A4 page with the note head, a block
 * for the finished good, the material line table, a total footer and two signature boxes.
 * assemblingNotePrint reads one stored assembling and fills that layout. It sets captions on the
 * named labels the layout placed (Label5, Label6, Label22, Label23, Label26, Label17), so the two
 * functions must keep the same label names.
 */
#include "production/assembling_print.h"

#include "core/company.h"
#include "core/database.h"
#include "platform/format.h"

#include <QSqlQuery>

namespace bx {
namespace {

// Captions and values of the head rows: left pair, right pair.
const report::HeadColumns kNoteHead{{0, 28}, {28, 70}, {105, 28}, {133, 57}};

}  // namespace

report::Layout CtkProduksi() {
    report::LayoutBuilder b(QStringLiteral("CtkProduksi"));
    b.documentField(QStringLiteral("nomor")).paper(report::Paper::a4()).pageHeader();
    report::noteHead(b, kNoteHead, QStringLiteral("Nota Assembling"), QStringLiteral("No Refferensi"));
    b.row(3).row(6).text(QStringLiteral("Hasil Produksi"), {0, 0}).bold();
    // The first two rows pair a left caption and value with a right one; the cost row is built by
    // hand so its caption can span a wider left cell.
    report::cellRows(b, {report::headRow(kNoteHead, QStringLiteral("Kode Barang"), QStringLiteral("Label5"),
                                         QStringLiteral("Jumlah"), QStringLiteral("Label22")),
                         report::headRow(kNoteHead, QStringLiteral("Nama Barang"), QStringLiteral("Label6"),
                                         QStringLiteral("Satuan"), QStringLiteral("Label23")),
                         {{QStringLiteral("Harga Perolehan per satuan"), {0, 98}},
                          {QStringLiteral("Hrg Satuan"), kNoteHead.caption2},
                          {{}, kNoteHead.value2, QStringLiteral("Label26")}}});
    b.row(3).row(6).text(QStringLiteral("Bahan Baku"), {0, 0}).bold();
    // The material table takes the full 190 width, with narrow code and unit columns.
    report::lineTable(b, report::goodsColumns({.width = 190, .kodeWidth = 24, .satuanWidth = 18}));
    report::totalsFooter(b, {110, 40}, report::amountColEndingAt(190, true),
                         {{QStringLiteral("Total"), QStringLiteral("Label17")}});
    report::signatureRow(
        b, {.signatures = {{QStringLiteral("Penanggung Jawab ,")}, {QStringLiteral("Diproduksi Oleh,")}}});
    return b.build();
}

report::DocumentPrint assemblingNotePrint(Database& db, const QString& nomor) {
    const QString wanted = nomor.trimmed();
    const QVariantList h =
        db.firstRow(QStringLiteral("SELECT nomor, tanggal, no_ref, ket, kode, nama, jumlah, satuan, hpp FROM hproduksi "
                                   "WHERE nomor = ?"),
                    {wanted});
    // Only the trimmed number is looked up; an unknown number stops the print rather than
    // producing an empty note.
    if (h.isEmpty()) throw report::ReportError(QStringLiteral("Assembling %1 belum disimpan").arg(wanted));
    report::DocumentPrint print;
    print.layout = CtkProduksi();
    print.caption = QStringLiteral("Cetak Assembling");
    print.rows = report::RowSet({QStringLiteral("nomor"), QStringLiteral("kode"), QStringLiteral("nama"),
                                 QStringLiteral("jumlah"), QStringLiteral("satuan"), QStringLiteral("harga"),
                                 QStringLiteral("total")});
    Money total;  // the lines' totals, added exactly
    db.eachRow(QStringLiteral("SELECT kode, nama, jumlah, satuan, harga, total FROM dproduksi WHERE nomor = ? "
                              "ORDER BY id"),
               {h[0]}, [&](const QSqlQuery& q) {
                   // Each printed row repeats the note's number first, in the column order
                   // declared for the row set above.
                   print.rows.addRow({h[0], q.value(0), q.value(1), q.value(2), q.value(3), q.value(4), q.value(5)});
                   total += q.value(5).toDouble();
               });
    report::Layout& l = print.layout;
    // With no company on file, the head prints an empty name, address and phone.
    const CompanyRecord company = loadCompany(db).value_or(CompanyRecord{});
    report::noteHeadCaptions(l, {company.nama, company.alamat, company.telepon, h[0], h[1], h[2], h[3]});
    l.setCaption(QStringLiteral("Label5"), report::captionOf(h[4]));
    l.setCaption(QStringLiteral("Label6"), report::captionOf(h[5]));
    // The quantity is formatted as a quantity and the stored unit cost (hpp) as an amount.
    l.setCaption(QStringLiteral("Label22"), formatQuantity(h[6].toDouble()));
    l.setCaption(QStringLiteral("Label23"), report::captionOf(h[7]));
    l.setCaption(QStringLiteral("Label26"), report::amountCaption(h[8]));
    // The footer total is the sum of the printed lines, not a value stored with the head.
    l.setCaption(QStringLiteral("Label17"), formatStandard(total));
    return print;
}

}  // namespace bx
