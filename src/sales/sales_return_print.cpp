/*
 * Builds the printable sales return ("Retur Penjualan") from a stored `hrjual` row and its
 * `drjual` lines. rjualreport lays out a fixed A4 form whose fields are named labels.
 * salesReturnPrint reads the header, fills the row set with the lines and then sets each label
 * from the header, the company record, the customer's contact and the settings. The totals printed
 * are the ones the save stored, not recomputed here. The "cetakharga" setting can hide prices and
 * line totals.
 */
#include "sales/sales_return_print.h"

#include "core/company.h"
#include "core/database.h"
#include "core/settings.h"
#include "masterdata/party_contact.h"
#include "platform/format.h"
#include "platform/report_blocks.h"
#include "sales/sales_print_style.h"

namespace bx {

// The label names given here are the keys salesReturnPrint sets captions and visibility on, so a
// rename must be made in both places.
report::Layout rjualreport() {
    using namespace sales_print;
    report::LayoutBuilder b(QStringLiteral("rjualreport"));
    b.documentField(QStringLiteral("nomor")).paper(report::Paper::a4()).pageHeader();
    report::companyHeader(b, {.nameLabel = QStringLiteral("Label26"),
                              .addressLabel = QStringLiteral("Label27"),
                              .title = QStringLiteral("Retur Penjualan"),
                              .titleLabel = QStringLiteral("Label1")});
    report::cellRows(
        b, {report::headRow(kHead, QStringLiteral("Nomor Trans."), QStringLiteral("Label2"), QStringLiteral("Tanggal"),
                            QStringLiteral("Label4")),
            report::headRow(kHead, QStringLiteral("Nomor Ref."), QStringLiteral("Label6"), QStringLiteral("Keterangan"),
                            QStringLiteral("Label34")),
            report::headRow(kHead, QStringLiteral("Nama Pelanggan"), QStringLiteral("Label8")),
            wideRow(QStringLiteral("Alamat"), QStringLiteral("Label31")),
            pairOfValues(QStringLiteral("Telepon / Fax"), QStringLiteral("Label10"), QStringLiteral("Label25"))});
    b.row(3).line();
    report::lineTable(b, report::goodsColumns({.width = 190,
                                               .kodeWidth = 22,
                                               .satuanWidth = 18,
                                               .kodeHeading = QStringLiteral("Kode"),
                                               .priceHeading = QStringLiteral("Harga"),
                                               .priceLabel = QStringLiteral("Label22"),
                                               .totalLabel = QStringLiteral("Label23")}));
    // In each footer row the first label holds the amount and the optional second one holds text
    // beside it: Label13 and Label12 for freight, Label32 and Label16 for VAT.
    report::totalsFooter(b, {110, 40}, report::amountColEndingAt(190, true),
                         {{QStringLiteral("Total"), QStringLiteral("Label17")},
                          {QStringLiteral("Biaya Kirim"), QStringLiteral("Label13"), QStringLiteral("Label12")},
                          {QStringLiteral("PPN"), QStringLiteral("Label32"), QStringLiteral("Label16")},
                          {QStringLiteral("Total Seluruhnya"), QStringLiteral("Label14"), {}, true}});
    report::signatureRow(
        b, {.signatures = {
                {QStringLiteral("Disiapkan,")}, {QStringLiteral("Disetujui,")}, {QStringLiteral("Diperiksa,")}}});
    return b.build();
}

SalesReturnPrint salesReturnPrint(Database& db, const QString& nomor) {
    // Trimmed so that a number with stray spaces still finds its row; the error message names the
    // trimmed form.
    const QString wanted = nomor.trimmed();
    const QVariantList h = db.firstRow(
        QStringLiteral("SELECT h.nomor, h.tanggal, h.no_trans, h.pelanggan, h.keterangan, h.total, h.biaya_kirim, "
                       "h.totals, h.ppn, h.kode_pelanggan FROM hrjual h WHERE h.nomor = ?"),
        {wanted});
    // An unknown or unsaved number gives no print at all, only this error.
    if (h.isEmpty()) throw report::ReportError(QStringLiteral("Retur %1 belum disimpan").arg(wanted));
    SalesReturnPrint out;
    out.layout = rjualreport();
    out.rows = report::RowSet({QStringLiteral("nomor"), QStringLiteral("kode"), QStringLiteral("nama"),
                               QStringLiteral("jumlah"), QStringLiteral("satuan"), QStringLiteral("harga"),
                               QStringLiteral("total")});
    // Lines are read in ID order. Each row repeats the header's stored number as its `nomor`, the
    // layout's document field.
    db.eachRow(QStringLiteral("SELECT kode, nama, jumlah, satuan, harga, total FROM drjual WHERE nomor = ? "
                              "ORDER BY ID"),
               {h[0]}, [&out, &h](const QSqlQuery& q) {
                   out.rows.addRow({h[0], q.value(0), q.value(1), q.value(2), q.value(3), q.value(4), q.value(5)});
               });
    report::Layout& l = out.layout;
    // Without a company record, the name and address come from a default-constructed
    // CompanyRecord.
    const CompanyRecord company = loadCompany(db).value_or(CompanyRecord{});
    l.setCaption(QStringLiteral("Label26"), company.nama);
    l.setCaption(QStringLiteral("Label27"), company.alamat);
    l.setCaption(QStringLiteral("Label2"), report::captionOf(h[0]));
    l.setCaption(QStringLiteral("Label4"), report::dateCaption(h[1]));
    l.setCaption(QStringLiteral("Label6"), report::captionOf(h[2]));
    l.setCaption(QStringLiteral("Label8"), report::captionOf(h[3]));
    l.setCaption(QStringLiteral("Label34"), report::captionOf(h[4]));
    // The customer's address, phone and fax are read now by the stored customer code; they are not
    // copied from the return.
    const PartyContact customer = partyContact(db, PartyKind::Customer, report::captionOf(h[9]));
    l.setCaption(QStringLiteral("Label31"), customer.alamat);
    l.setCaption(QStringLiteral("Label10"), customer.telepon);
    l.setCaption(QStringLiteral("Label25"), customer.fax);
    // Mind the SELECT order here: h[7] is the grand total `totals` and h[8] is the VAT.
    l.setCaption(QStringLiteral("Label17"), report::amountCaption(h[5]));
    // The text of setting p3 is printed beside the freight amount, and that of p7 beside the VAT.
    l.setCaption(QStringLiteral("Label12"), settingValue(db, QStringLiteral("p3")));
    l.setCaption(QStringLiteral("Label13"), report::amountCaption(h[6]));
    l.setCaption(QStringLiteral("Label14"), report::amountCaption(h[7]));
    l.setCaption(QStringLiteral("Label16"), settingValue(db, QStringLiteral("p7")));
    l.setCaption(QStringLiteral("Label32"), report::amountCaption(h[8]));
    // Only "n" (in any case, with spaces trimmed) hides prices; an empty value or any other value
    // shows them. The two price labels and Text5 and Text6 are hidden or shown together.
    const bool prices =
        settingValue(db, QStringLiteral("cetakharga")).trimmed().compare(QLatin1String("n"), Qt::CaseInsensitive) != 0;
    for (const char* name : {"Label22", "Label23", "Text5", "Text6"}) l.setVisible(QString::fromLatin1(name), prices);
    return out;
}

}  // namespace bx
