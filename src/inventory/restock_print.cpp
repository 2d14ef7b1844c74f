/*
 * Builds the "Nota Re-Stock" print. CtkReStock lays out an A4 page with the company header, four
 * head rows, a goods table and one signature. restockNotePrint loads a saved hstock header and its
 * dstock lines and then fills the head labels by name. The label names tie the two functions
 * together, so renaming one in the layout means renaming it in the filling as well.
 */
#include "inventory/restock_print.h"

#include "core/company.h"
#include "core/database.h"
#include "platform/report_blocks.h"

#include <QSqlQuery>

namespace bx {
namespace {

// Captions and values of the note's head rows: left pair, right pair.
const report::HeadColumns kRestockHead{{0, 30}, {30, 70}, {105, 28}, {133, 57}};

}  // namespace

report::Layout CtkReStock() {
    report::LayoutBuilder b(QStringLiteral("CtkReStock"));
    b.documentField(QStringLiteral("nomor")).paper(report::Paper::a4()).pageHeader();
    report::companyHeader(b, {.nameLabel = QStringLiteral("Label20"),
                              .addressLabel = QStringLiteral("Label21"),
                              .title = QStringLiteral("Nota Re-Stock"),
                              .phoneLabel = QStringLiteral("Label56")});
    // Each head row pairs a caption with the label that later takes its value; Label5, Label6,
    // Label22 and Label23 are filled explicitly in restockNotePrint.
    report::cellRows(b, {report::headRow(kRestockHead, QStringLiteral("Nomor Trans."), QStringLiteral("Label2"),
                                         QStringLiteral("No Jurnal"), QStringLiteral("Label36")),
                         report::headRow(kRestockHead, QStringLiteral("Tanggal "), QStringLiteral("Label4"),
                                         QStringLiteral("Keterangan"), QStringLiteral("Label48")),
                         report::headRow(kRestockHead, QStringLiteral("No Perkiraan"), QStringLiteral("Label5"),
                                         QStringLiteral("Posisi"), QStringLiteral("Label22")),
                         report::headRow(kRestockHead, QStringLiteral("Nama Perkiraan"), QStringLiteral("Label6"),
                                         QStringLiteral("Lokasi"), QStringLiteral("Label23"))});
    b.row(3);
    report::lineTable(b, report::goodsColumns({.width = 190, .kodeWidth = 24, .satuanWidth = 18}));
    report::signatureRow(b, {.signatures = {{QStringLiteral("Penanggung Jawab")}}});
    return b.build();
}

report::DocumentPrint restockNotePrint(Database& db, const QString& nomor, const QString& journal) {
    // The trimmed number is used both for the lookup and for the error text.
    const QString wanted = nomor.trimmed();
    const QVariantList h = db.firstRow(QStringLiteral("SELECT nomor, tanggal, perkiraan_no, perkiraan_desc, "
                                                      "keterangan, posisi, lokasi FROM hstock WHERE nomor = ?"),
                                       {wanted});
    // A number with no saved hstock header gives a ReportError instead of an empty note.
    if (h.isEmpty()) throw report::ReportError(QStringLiteral("Re-Stock %1 belum disimpan").arg(wanted));
    report::DocumentPrint print;
    print.layout = CtkReStock();
    print.caption = QStringLiteral("Nota Re-Stock");
    // Every row repeats the header's number in its nomor column, next to the line's own fields.
    print.rows = report::RowSet({QStringLiteral("nomor"), QStringLiteral("kode"), QStringLiteral("nama"),
                                 QStringLiteral("jumlah"), QStringLiteral("satuan"), QStringLiteral("harga"),
                                 QStringLiteral("total")});
    // Lines come in id order, the order the posting inserted them.
    db.eachRow(QStringLiteral("SELECT kode, nama, jumlah, satuan, harga, total FROM dstock WHERE nomor = ? "
                              "ORDER BY id"),
               {h[0]}, [&](const QSqlQuery& q) {
                   print.rows.addRow({h[0], q.value(0), q.value(1), q.value(2), q.value(3), q.value(4), q.value(5)});
               });
    report::Layout& l = print.layout;
    // With no company record the header's name, address and phone are left empty.
    const CompanyRecord company = loadCompany(db).value_or(CompanyRecord{});
    // The journal number is the caller's argument; hstock holds none.
    report::noteHeadCaptions(l, {company.nama, company.alamat, company.telepon, h[0], h[1], journal, h[4]});
    l.setCaption(QStringLiteral("Label5"), report::captionOf(h[2]));
    l.setCaption(QStringLiteral("Label6"), report::captionOf(h[3]));
    l.setCaption(QStringLiteral("Label22"), report::captionOf(h[5]));
    l.setCaption(QStringLiteral("Label23"), report::captionOf(h[6]));
    return print;
}

}  // namespace bx
