/*
 * Builds the sales invoice print. DataReport1 lays out a page of named labels and cells.
 * saleInvoicePrint and salePreviewPrint each read one header row and the line rows, and fill then
 * sets the labels from that header, the company and the settings. Both header queries must list
 * their columns in HeaderColumn order, because fill indexes the row by it. The stored print reads
 * hpenjualan and dpenjualan and can show the tax invoice number. The preview reads the user's
 * latest hpenjualan1 row and dpenjualan1 lines, then overwrites the number and the company name.
 */
#include "sales/sale_invoice.h"

#include "core/company.h"
#include "core/database.h"
#include "core/login_state.h"
#include "core/settings.h"
#include "masterdata/party_contact.h"
#include "platform/format.h"
#include "platform/report_blocks.h"
#include "sales/sale_export_mark.h"
#include "sales/sale_lines.h"
#include "sales/sale_preview.h"
#include "sales/sales_print_style.h"

#include <cmath>

namespace bx {

namespace {

using report::Align;
using report::Col;

// The header columns both prints read, in this order.
enum HeaderColumn {
    // The values are positions in the SELECT lists of both header queries; reordering either the
    // enum or a query shifts every label.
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
    HKodePelanggan,
    // Only the stored sale's query has this fourteenth column, and fill never reads it.
    HNoFakturPajak  // the stored sale's only
};

// A line's discount chain as printed: each rate with its "%" ("10" prints
// "10%", "10:5" prints "10%:5%"), so it is never read as part of the price
// beside it.
QVariant printedDiscount(const QVariant& chain) {
    // For example, "10:0:5%" splits into "10", "0" and "5%" and prints "10%:5%". An empty chain
    // prints as empty text.
    QStringList rates;
    for (const QString& part : chain.toString().split(QLatin1Char(':'))) {
        const QString rate = part.trimmed();
        // Only the exact text "0" is dropped, so "0.0" would print as "0.0%".
        if (rate.isEmpty() || rate == QLatin1String("0")) continue;
        rates << (rate.endsWith(QLatin1Char('%')) ? rate : rate + QLatin1Char('%'));
    }
    return rates.join(QLatin1Char(':'));
}

// sql must select kode, nama, jumlah, satuan, harga, Disc, hargaasli and total in that order. Each
// output row puts nomor in front, to match the column names here.
report::RowSet invoiceLineRows(Database& db, const QString& nomor, const QString& sql, const QVariantList& params) {
    report::RowSet rows({QStringLiteral("nomor"), QStringLiteral("kode"), QStringLiteral("nama"),
                         QStringLiteral("jumlah"), QStringLiteral("satuan"), QStringLiteral("harga"),
                         QStringLiteral("disc"), QStringLiteral("hargaasli"), QStringLiteral("total")});
    db.eachRow(sql, params, [&rows, &nomor](const QSqlQuery& q) {
        // The line's own figures: the price before discounts is its price
        // unless it has discounts.
        const double before = priceBeforeDiscounts(q.value(5).toString(), q.value(4).toDouble(), q.value(6).toDouble());
        rows.addRow({nomor, q.value(0), q.value(1), q.value(2), q.value(3), q.value(4), printedDiscount(q.value(5)),
                     before, q.value(7)});
    });
    return rows;
}

// Fills the labels from the header row, the company and the settings.
void fill(report::Layout& l, Database& db, const QVariantList& h, int lineCount, const QString& dueDate,
          const QString& vatText, const SaleInvoiceOptions& options) {
    // Without a stored company record, the name, address and phone print empty.
    const CompanyRecord company = loadCompany(db).value_or(CompanyRecord{});
    // Only a ticked option changes the title. Otherwise the title set in DataReport1 stays.
    if (options.notaMutasi) l.setCaption(QStringLiteral("Label7"), QStringLiteral("Nota Mutasi"));
    l.setCaption(QStringLiteral("Label20"), company.nama);
    l.setCaption(QStringLiteral("Label21"), company.alamat);
    l.setCaption(QStringLiteral("Label56"), company.telepon);
    l.setCaption(QStringLiteral("Label2"), report::captionOf(h[HNomor]));
    l.setCaption(QStringLiteral("Label4"), report::dateCaption(h[HTanggal]));
    l.setCaption(QStringLiteral("Label6"), report::captionOf(h[HPelanggan]));
    // The customer's address, city, phone and fax are looked up by the customer code, not by the
    // printed name.
    const PartyContact customer = partyContact(db, PartyKind::Customer, report::captionOf(h[HKodePelanggan]));
    l.setCaption(QStringLiteral("Label23"), customer.alamat);
    l.setCaption(QStringLiteral("Label36"), customer.kota);
    l.setCaption(QStringLiteral("Label10"), customer.telepon);
    l.setCaption(QStringLiteral("Label19"), customer.fax);
    l.setCaption(QStringLiteral("Label48"), report::captionOf(h[HKeterangan]));
    l.setCaption(QStringLiteral("Label17"), report::amountCaption(h[HTotal]));
    // The freight row's caption text comes from setting p3, just as the VAT row's caption comes
    // from p7.
    l.setCaption(QStringLiteral("Label25"), settingValue(db, QStringLiteral("p3")));
    l.setCaption(QStringLiteral("Label26"), report::amountCaption(h[HBiaya]));
    l.setCaption(QStringLiteral("Label63"), settingValue(db, QStringLiteral("p7")));
    l.setCaption(QStringLiteral("Label65"), vatText);
    l.setCaption(QStringLiteral("Label27"), report::amountCaption(h[HTotals]));
    // Paid: the order's down payment carried into the sale plus the amount paid
    // now; a down payment not written counts as 0.
    l.setCaption(QStringLiteral("Label30"), formatStandard(h[HUangMuka2].toDouble() + h[HUangMuka].toDouble()));
    l.setCaption(QStringLiteral("Label32"), report::amountCaption(h[HPiutang]));
    l.setCaption(QStringLiteral("Label62"), dueDate);
    l.setCaption(QStringLiteral("Label69"), options.userName);
    // Fills the count in the "Total : … baris" row of the footer.
    l.setCaption(QStringLiteral("Label71"), QString::number(lineCount));
    // Prices print unless the setting, trimmed, is "n" in either case, so an empty or missing
    // setting prints them.
    const bool prices =
        settingValue(db, QStringLiteral("cetakharga")).trimmed().compare(QLatin1String("n"), Qt::CaseInsensitive) != 0;
    // These four elements are shown or hidden together. Label15 and Label16 are the price and
    // total column headers of the lines table.
    for (const char* name : {"Label15", "Label16", "Text5", "Text6"}) l.setVisible(QString::fromLatin1(name), prices);
}

}  // namespace

// Builds the layout that both prints share, with the label names that fill and the callers set.
report::Layout DataReport1() {
    // Footer captions sit at x 110, width 40. The amounts sit in an amount column ending at 190,
    // which is the width of the lines table.
    const Col kFootCaption{110, 40}, kFootValue = report::amountColEndingAt(190, true);
    report::LayoutBuilder b(QStringLiteral("DataReport1"));
    b.documentField(QStringLiteral("nomor")).paper(report::Paper::a4()).pageHeader();
    report::companyHeader(b, {.nameLabel = QStringLiteral("Label20"),
                              .addressLabel = QStringLiteral("Label21"),
                              .title = QStringLiteral("Faktur Penjualan"),
                              .titleLabel = QStringLiteral("Label7"),
                              .phoneLabel = QStringLiteral("Label56")});
    using namespace sales_print;
    std::vector<report::Cell> cityAndPhone =
        pairOfValues(QStringLiteral("Kota / Telp"), QStringLiteral("Label36"), QStringLiteral("Label10"));
    // The fax label follows the city and phone pair on the same row, at x 116.
    cityAndPhone.push_back({{}, {116, 40}, QStringLiteral("Label19")});
    report::cellRows(b, {report::headRow(kHead, QStringLiteral("Nomor Trans."), QStringLiteral("Label2"),
                                         QStringLiteral("Tanggal "), QStringLiteral("Label4")),
                         report::headRow(kHead, QStringLiteral("Nama Pelanggan"), QStringLiteral("Label6"),
                                         QStringLiteral("Keterangan"), QStringLiteral("Label48")),
                         wideRow(QStringLiteral("Alamat    "), QStringLiteral("Label23")), cityAndPhone});
    b.row(3).line();
    // The price column reads hargaasli, so it shows the before-discount price that invoiceLineRows
    // puts there, next to the printed discount chain.
    report::lineTable(b, report::goodsColumns({.width = 190,
                                               .kodeWidth = 22,
                                               .satuanWidth = 15,
                                               .priceLabel = QStringLiteral("Label15"),
                                               .totalLabel = QStringLiteral("Label16"),
                                               .priceColumn = QStringLiteral("hargaasli"),
                                               .discountWidth = 13}));
    // The footer rows print in this order. The third row's tax invoice cells start hidden and only
    // saleInvoicePrint reveals them.
    report::totalsFooter(
        b, kFootCaption, kFootValue,
        {{.caption = QStringLiteral("Total"),
          .value = QStringLiteral("Label17"),
          .captionLabel = QStringLiteral("Label24"),
          .before = {{QStringLiteral("Total :"), {0, 14}},
                     {{}, {14, 10, Align::Right}, QStringLiteral("Label71")},
                     {QStringLiteral("baris"), {26, 12}}}},
         {.caption = {},
          .value = QStringLiteral("Label26"),
          .captionLabel = QStringLiteral("Label25"),
          .before = {{QStringLiteral("Jatuh Tempo"), {0, 24}, QStringLiteral("Label60")},
                     {{}, {24, 40}, QStringLiteral("Label62")}}},
         // The tax office's number of the sale's tax invoice beside its VAT,
         // shown only when the sale carries one.
         {.caption = {},
          .value = QStringLiteral("Label65"),
          .captionLabel = QStringLiteral("Label63"),
          .before = {{.caption = QStringLiteral("No. Faktur Pajak :"),
                      .col = {0, 30},
                      .label = QStringLiteral("lblNoFakturPajak"),
                      .hidden = true},
                     {.caption = {}, .col = {30, 50}, .label = QStringLiteral("txtNoFakturPajak"), .hidden = true}}},
         {QStringLiteral("Total Seluruhnya"), QStringLiteral("Label27"), QStringLiteral("Label28"), true},
         {QStringLiteral("Jumlah Bayar"), QStringLiteral("Label30"), QStringLiteral("Label29")},
         {QStringLiteral("Sisa"), QStringLiteral("Label32"), QStringLiteral("Label31")}});
    // The third signature is the user who prints the invoice.
    const auto printedBy = [](report::LayoutBuilder& builder, Col col) {
        // "Oleh : " takes 12 units, and the user name label takes the rest of the column width.
        builder.text(QStringLiteral("Oleh : "), {col.x, 12})
            .label(QStringLiteral("Label69"), QString(), {col.x + 12, col.w - 12});
    };
    report::signatureRow(b, {.signatures = {{QStringLiteral("Penerima,")},
                                            {QStringLiteral("Hormat kami,")},
                                            {.caption = QStringLiteral("Disiapkan oleh"), .under = printedBy}}});
    b.row().text(QStringLiteral("di cetak jam : %T"), {0, 60});
    return b.build();
}

SaleInvoicePrint saleInvoicePrint(Database& db, const QString& nomor, const SaleInvoiceOptions& options) {
    // Trimmed, so a padded number still matches the stored one.
    const QString wanted = nomor.trimmed();
    const QVariantList h = db.firstRow(
        QStringLiteral("SELECT h.nomor, h.tanggal, h.keterangan, h.no_so, h.total, h.biaya_kirim, h.ppn, h.totals, "
                       "h.uang_muka, h.uang_muka2, h.piutang, h.pelanggan, h.kode_pelanggan, h.no_faktur_pajak "
                       "FROM hpenjualan h WHERE h.nomor = ?"),
        {wanted});
    if (h.isEmpty()) throw report::ReportError(QStringLiteral("Transaksi %1 belum disimpan").arg(wanted));
    SaleInvoicePrint out;
    out.layout = DataReport1();
    // Lines are bound by the number as stored, not as typed, so they belong to the header just
    // read.
    out.rows = invoiceLineRows(
        db, report::captionOf(h[HNomor]),
        QStringLiteral("SELECT kode, nama, jumlah, satuan, harga, Disc, hargaasli, total FROM dpenjualan "
                       "WHERE nomor = ? ORDER BY ID"),
        {h[HNomor]});
    // The due date is the receivable's: a sale paid in full has none.
    const QVariant due =
        db.scalar(QStringLiteral("SELECT jatuh_tempo FROM piutang WHERE no_ref = ? ORDER BY id LIMIT 1"), {h[HNomor]});
    fill(out.layout, db, h, out.rows.size(), due.isValid() ? report::dateCaption(due) : QString(),
         report::amountCaption(h[HPpn]), options);
    // With no tax invoice number, both cells stay hidden as the layout left them.
    if (const QString number = report::captionOf(h[HNoFakturPajak]); !number.isEmpty()) {
        // A faktur sent again after a cancellation carries only what was
        // kept: its own VAT is shown beside its number.
        QString shown = number;
        // The sale's VAT is compared in sen. Take a sale VAT of 110,000.00 (11000000 sen) and a
        // faktur with the same number booked at 9900000 sen: the text becomes the number followed
        // by "(PPN faktur" and 99,000 formatted. If several fakturs match, the last one in send
        // order sets the text.
        for (const FakturSent& f : faktursSent(db, {h[HNomor].toString()}).value(h[HNomor].toString().toUpper()))
            if (f.number == number && f.bookedPpnSen != std::llround(h[HPpn].toDouble() * 100.0))
                shown =
                    QStringLiteral("%1 (PPN faktur %2)").arg(number, formatStandard(double(f.bookedPpnSen) / 100.0));
        out.layout.setCaption(QStringLiteral("txtNoFakturPajak"), shown);
        // The label and the number are revealed together.
        out.layout.setVisible(QStringLiteral("lblNoFakturPajak"), true);
        out.layout.setVisible(QStringLiteral("txtNoFakturPajak"), true);
    }
    return out;
}

SaleInvoicePrint salePreviewPrint(Database& db, const SaleInvoiceOptions& options, const QString& userId) {
    // An empty userId falls back to the logged-in user.
    const QString user = userId.isEmpty() ? loginState().userId : userId;
    // Only the user's newest preview header, by id, is printed. The lines, however, are all of the
    // user's dpenjualan1 rows.
    const QVariantList h = db.firstRow(
        QStringLiteral("SELECT h.nomor, h.tanggal, h.keterangan, h.no_so, h.total, h.biaya_kirim, h.ppn, h.totals, "
                       "h.uang_muka, h.uang_muka2, h.piutang, h.pelanggan, h.kode_pelanggan FROM hpenjualan1 h "
                       "WHERE h.user_id = ? "
                       "ORDER BY h.id DESC LIMIT 1"),
        {user});
    // Throws the shared "nothing stored" message, trimmed.
    if (h.isEmpty()) throw report::ReportError(sale_preview_message::NothingStored.trimmed());
    SaleInvoicePrint out;
    out.layout = DataReport1();
    out.rows = invoiceLineRows(
        db, report::captionOf(h[HNomor]),
        QStringLiteral("SELECT kode, nama, jumlah, satuan, harga, Disc, hargaasli, total FROM dpenjualan1 "
                       "WHERE user_id = ? ORDER BY ID"),
        {user});
    // The due date comes only from the screen's text. The VAT box text is used as shown, unless it
    // is empty.
    fill(out.layout, db, h, out.rows.size(), options.dueDateText,
         options.vatText.isEmpty() ? report::amountCaption(h[HPpn]) : options.vatText, options);
    // Set after fill, because fill writes the real number and company name into these labels.
    out.layout.setCaption(QStringLiteral("Label2"), QStringLiteral("XXXXXXX"));
    out.layout.setCaption(QStringLiteral("Label20"), QStringLiteral("PREVIEW"));
    return out;
}

}  // namespace bx
