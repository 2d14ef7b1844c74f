#include "receivables/receipt_print.h"

#include "core/company.h"
#include "core/database.h"
#include "platform/format.h"

namespace bx {

namespace {

using report::Col;
using report::Format;

// The head rows of the slip: caption and value at the left.
const report::HeadColumns kReceiptHead{{0, 30}, {31, 120}, {}, {}};

}  // namespace

report::Layout dataReport9() {
    report::LayoutBuilder b(QStringLiteral("DataReport9"));
    b.documentField(QStringLiteral("nomor")).paper(report::Paper::a4()).pageHeader();
    report::companyHeader(b, {.nameLabel = QStringLiteral("Label20"),
                              .addressLabel = QStringLiteral("Label21"),
                              .title = QStringLiteral("Pembayaran Piutang")});
    report::cellRows(
        b, {report::headRow(kReceiptHead, QStringLiteral("Nomor Trans.      :"), QStringLiteral("Label2")),
            report::headRow(kReceiptHead, QStringLiteral("Tanggal                 :"), QStringLiteral("Label4")),
            report::headRow(kReceiptHead, QStringLiteral("Nama Pelanggan  :"), QStringLiteral("Label6")),
            report::headRow(kReceiptHead, QStringLiteral("Keterangan         :"), QStringLiteral("Label19")),
            report::headRow(kReceiptHead, QStringLiteral("Cara Bayar           :"), QStringLiteral("Label23"))});
    b.row(3).line();
    const Col sisa = report::amountColEndingAt(190);
    const Col bayar{sisa.x - 33, 30, report::Align::Right};
    const Col piutang{bayar.x - 33, 30, report::Align::Right};
    report::lineTable(b, {{QStringLiteral("Tanggal"), QStringLiteral("dtanggal_st"), {0, 20}, Format::Date},
                          {QStringLiteral("Nomor"), QStringLiteral("dno_ref"), {21, 26}},
                          {QStringLiteral("Keterangan"), QStringLiteral("dketerangan"), {48, piutang.x - 49}},
                          {QStringLiteral("Piutang"), QStringLiteral("dsebelumnya"), piutang, Format::Standard},
                          {QStringLiteral("Jumlah Bayar"), QStringLiteral("djumlah"), bayar, Format::Standard},
                          {QStringLiteral("Sisa"), QStringLiteral("dsisa"), sisa, Format::Standard}});
    report::totalsFooter(b, {bayar.x - 25, 24}, bayar, {{QStringLiteral("Total    :"), QStringLiteral("Label17")}});
    report::signatureRow(
        b, {.signatures = {
                {QStringLiteral("Disiapkan,")}, {QStringLiteral("Disetujui,")}, {QStringLiteral("Diperiksa,")}}});
    return b.build();
}

report::DocumentPrint receiptSlip(Database& db, const QString& nomor) {
    const QString wanted = nomor.trimmed();
    const QVariantList h =
        db.firstRow(QStringLiteral("SELECT nomor, tanggal, keterangan, pelanggan, cara_bayar, jumlah "
                                   "FROM bpiutang WHERE nomor = ?"),
                    {wanted});
    if (h.isEmpty()) throw report::ReportError(QStringLiteral("Penerimaan %1 belum disimpan").arg(wanted));
    report::DocumentPrint out{
        dataReport9(),
        report::RowSet({QStringLiteral("nomor"), QStringLiteral("dtanggal_st"), QStringLiteral("dno_ref"),
                        QStringLiteral("dketerangan"), QStringLiteral("dsebelumnya"), QStringLiteral("djumlah"),
                        QStringLiteral("dsisa")}),
        QStringLiteral("Slip Pembayaran Piutang")};
    db.eachRow(QStringLiteral("SELECT tanggal_st, no_ref, keterangan, sebelumnya, jumlah, sisa FROM dbpiutang "
                              "WHERE nomor = ? ORDER BY id"),
               {h[0]}, [&out, &h](const QSqlQuery& q) {
                   out.rows.addRow({h[0], q.value(0), q.value(1), q.value(2), q.value(3), q.value(4), q.value(5)});
               });
    report::Layout& l = out.layout;
    const CompanyRecord company = loadCompany(db).value_or(CompanyRecord{});
    l.setCaption(QStringLiteral("Label20"), company.nama);
    l.setCaption(QStringLiteral("Label21"), company.alamat);
    l.setCaption(QStringLiteral("Label2"), report::captionOf(h[0]));
    l.setCaption(QStringLiteral("Label4"), report::dateCaption(h[1]));
    l.setCaption(QStringLiteral("Label6"), report::captionOf(h[3]));
    l.setCaption(QStringLiteral("Label19"), report::captionOf(h[2]));
    l.setCaption(QStringLiteral("Label23"), report::captionOf(h[4]));
    l.setCaption(QStringLiteral("Label17"), report::amountCaption(h[5]));
    return out;
}

report::Layout tPiutangR3() {
    report::LayoutBuilder b(QStringLiteral("tPiutangR3"));
    b.paper(report::Paper::a4()).pageHeader();
    report::companyHeader(b, {.nameLabel = QStringLiteral("Label2"),
                              .addressLabel = QStringLiteral("Label3"),
                              .title = QStringLiteral("Buku Bantu Piutang ")});
    const Col sisa = report::amountColEndingAt(190);
    const Col kredit{sisa.x - 26, 24, report::Align::Right};
    const Col debet{kredit.x - 26, 24, report::Align::Right};
    const Col nomor{0, 23}, tanggal{24, 18}, noRef{43, 22}, ket{66, debet.x - 67};
    b.groupHeader(1, {QStringLiteral("kode_pelanggan"), QStringLiteral("nama_pelanggan")})
        .row(6)
        .text(QStringLiteral("Pelanggan :"), {0, 20})
        .bold()
        .label(QStringLiteral("Label6"), QString(), {21, 120})
        .bold()
        .row()
        .text(QStringLiteral("Nomor"), nomor)
        .text(QStringLiteral("Tanggal      :"), tanggal)
        .text(QStringLiteral("No. Ref."), noRef)
        .text(QStringLiteral("Keterangan"), ket)
        .text(QStringLiteral("Jumlah"), debet)
        .align(report::Align::Right)
        .text(QStringLiteral("Terbayar"), kredit)
        .align(report::Align::Right)
        .text(QStringLiteral("Sisa"), sisa)
        .align(report::Align::Right)
        .row(2)
        .line()
        .detail()
        .row()
        .field(QStringLiteral("nomor"), nomor)
        .date(QStringLiteral("tanggal"), tanggal)
        .field(QStringLiteral("No_ref"), noRef)
        .field(QStringLiteral("keterangan"), ket)
        .money(QStringLiteral("debet"), debet)
        .money(QStringLiteral("kredit"), kredit)
        .money(QStringLiteral("sisa"), sisa)
        .groupFooter(1)
        .row(2)
        .line({debet.x, 0})
        .row()
        .text(QStringLiteral("Total"), ket)
        .bold()
        .sum(QStringLiteral("debet"), debet)
        .bold()
        .sum(QStringLiteral("kredit"), kredit)
        .bold()
        .sum(QStringLiteral("sisa"), sisa)
        .bold()
        .reportFooter();
    report::signatureRow(
        b, {.signatures = {
                {QStringLiteral("Disiapkan,")}, {QStringLiteral("Disetujui,")}, {QStringLiteral("Diperiksa,")}}});
    return b.build();
}

report::DocumentPrint openReceivablesLedger(Database& db, const QString& kodePelanggan) {
    report::DocumentPrint out{
        tPiutangR3(),
        report::RowSet({QStringLiteral("kode_pelanggan"), QStringLiteral("nama_pelanggan"), QStringLiteral("nomor"),
                        QStringLiteral("tanggal"), QStringLiteral("No_ref"), QStringLiteral("keterangan"),
                        QStringLiteral("debet"), QStringLiteral("kredit"), QStringLiteral("sisa")}),
        QStringLiteral("Buku Bantu Piutang ")};
    QString name;
    db.eachRow(QStringLiteral("SELECT kode_pelanggan, nama_pelanggan, nomor, tanggal, no_ref, keterangan, debet, "
                              "kredit, sisa FROM piutang WHERE kode_pelanggan = ? AND Status = 'b' "
                              "ORDER BY tanggal, nomor"),
               {kodePelanggan.trimmed()}, [&out, &name](const QSqlQuery& q) {
                   if (name.isEmpty()) name = q.value(1).toString();
                   out.rows.addRow({q.value(0), q.value(1), q.value(2), q.value(3), q.value(4), q.value(5), q.value(6),
                                    q.value(7), q.value(8)});
               });
    const CompanyRecord company = loadCompany(db).value_or(CompanyRecord{});
    out.layout.setCaption(QStringLiteral("Label2"), company.nama);
    out.layout.setCaption(QStringLiteral("Label6"), name);
    return out;
}

}  // namespace bx
