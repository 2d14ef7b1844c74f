/*
 * Builds the layouts of the supplier and customer listings, the payables and receivables
 * day-books, the payment and receipt histories, the salesman receipts and the voucher card, and
 * pairs each layout with its rows into a DocumentPrint. The day-books share bookLayout, driven by
 * one BookWording per report, and the histories share historyLayout, driven by a HistoryWording;
 * each wording is a function-local static returned by reference. Every print goes through
 * framedPrint, which checks the period, runs the bound query and fills the company and period
 * captions; callers may then set more captions on the returned layout. Layouts whose footer shows
 * each document's own total carry a kDocumentTotalLabel placeholder, and setDocumentTotal must
 * fill it after the rows are read, or it keeps its formatStandard(0) text.
 */
#include "reportdefs/receivables_reports.h"

#include "core/company.h"
#include "platform/errors.h"
#include "platform/format.h"
#include "receivables/voucher_print.h"
#include "reportdefs/arap_blocks.h"
#include "reports/report_frame.h"
#include "reports/report_period.h"
#include "reports/report_query.h"

#include <QSet>

namespace bx::reportdefs {

namespace arap_listing {

using report::Align;
using report::Col;
using report::Format;
using report::Layout;
using report::LayoutBuilder;

// The caption and value columns of a day-book's group head rows. The value column starts one unit
// after the 25-wide caption ends.
const Col kLabelCol{0, 25};
const Col kValueCol{26, 80};

// The label of a report footer that shows the sum of each document's own
// total once (a payment of three lines counts its total once, not thrice).
const QString kDocumentTotalLabel = QStringLiteral("TotalDokumen");

// The total of `amount` over the distinct documents `key` of the rows: each
// line repeats its document's total, which counts once.
double documentTotal(const report::RowSet& rows, const QString& key, const QString& amount) {
    // Keys are upper-cased before the check, so "b-01" and "B-01" count as one document. Only the
    // first row seen of each document adds its amount: rows (B1, 100), (b1, 100), (B2, 50) give
    // 150. The sum is kept in Money and turned back into a double at the end.
    QSet<QString> seen;
    Money total;
    for (int i = 0; i < rows.size(); ++i) {
        const QString doc = rows.value(i, key).toString().toUpper();
        if (seen.contains(doc)) continue;
        seen.insert(doc);
        total += report::amountValue(rows.value(i, amount));
    }
    return total.amount();
}

// A code of only spaces counts as missing. The thrown ValidationError carries the message together
// with "Pesan", and nothing after the call runs.
void requireCode(const QString& code, const QString& message) {
    if (code.trimmed().isEmpty()) throw ValidationError(message, QStringLiteral("Pesan"));
}

// A day-book: one group per document (its number, date and a third head
// row), its lines (a first column, the remark, the amount) and the totals.
// The day-books of open items sum their lines; those of payments and
// receipts print each document's own total and add it once in the footer.
struct BookWording {
    QString name;
    QString title;
    QString firstHeading;  // over the line's first column
    QString firstColumn;
    // The width of the first column. The remark column starts one unit after it and stops one unit
    // short of the amount column, so a wider first column leaves less room for remarks.
    double firstWidth;
    QString remarkColumn;
    QString amountColumn;  // the line's amount
    QString thirdCaption;  // the third head row: caption and column
    QString thirdColumn;
    QString totalCaption;
    QString documentAmount;  // the document's own total; empty: the lines are summed
    QStringList keys;        // the group's keys
};

Layout bookLayout(const BookWording& w) {
    // The amount column ends at 190 whatever its width, and the other columns are placed from it.
    // With firstWidth 60, the remark column is {61, amount.x - 62} and ends at amount.x - 1. The
    // 26-wide total caption, starting at amount.x - 27, also ends one unit before the amount.
    const Col amount = report::amountColEndingAt(190);
    const Col first{0, w.firstWidth}, ket{w.firstWidth + 1, amount.x - w.firstWidth - 2};
    const Col totalCaption{amount.x - 27, 26};
    LayoutBuilder b = reports::reportLayout(w.name, {w.title});
    b.row()
        .text(w.firstHeading, first)
        .text(QStringLiteral("Keterangan"), ket)
        .text(QStringLiteral("Jumlah"), amount)
        .align(Align::Right)
        .row(2)
        .line()
        .groupHeader(1, w.keys)
        .row()
        .text(QStringLiteral("No. Trans.  :"), kLabelCol)
        .field(QStringLiteral("nomor"), kValueCol)
        .bold()
        .row()
        .text(QStringLiteral("Tanggal      :"), kLabelCol)
        .date(QStringLiteral("tanggal"), kValueCol)
        .row()
        .text(w.thirdCaption, kLabelCol)
        .field(w.thirdColumn, kValueCol)
        .detail()
        .row()
        .field(w.firstColumn, first)
        .field(w.remarkColumn, ket)
        .money(w.amountColumn, amount)
        .groupFooter(1)
        .row(2)
        .line({amount.x, amount.w})
        .row()
        .text(w.totalCaption, totalCaption);
    // Open-item books sum their lines in each document's footer. Settlement books print the
    // document's own total field instead, because every line repeats it, and a sum would multiply
    // it by the number of lines.
    if (w.documentAmount.isEmpty())
        b.sum(w.amountColumn, amount);
    else
        b.money(w.documentAmount, amount);
    b.row(3).reportFooter().row(2).line().row().text(w.totalCaption, totalCaption).bold();
    const Col grandTotal = report::amountColEndingAt(190, true);
    // The grand total follows the same choice. It is either a sum of all lines, or a placeholder
    // label that setDocumentTotal later fills with the once-per-document total.
    if (w.documentAmount.isEmpty())
        b.sum(w.amountColumn, grandTotal).bold();
    else
        b.label(kDocumentTotalLabel, formatStandard(0), grandTotal).bold();
    return b.apply(reports::signatures).build();
}

const BookWording& payablesDaybookWording() {
    // The group keys read the header's remark and credit under the aliases that payablesDaybook's
    // query gives them (keteranganh, kredith). The lines print supplier names and are summed from
    // kredit, because documentAmount is empty.
    static const BookWording w{QStringLiteral("rhutang"),
                               QStringLiteral("Laporan Harian Transaksi Hutang "),
                               QStringLiteral("Nama Pemasok"),
                               QStringLiteral("nama_pemasok"),
                               60,
                               QStringLiteral("keterangan"),
                               QStringLiteral("kredit"),
                               QStringLiteral("No. Ref.      :"),
                               QStringLiteral("no_refh"),
                               QStringLiteral("Total         :"),
                               QString(),
                               {QStringLiteral("nomor"), QStringLiteral("tanggal"), QStringLiteral("no_refh"),
                                QStringLiteral("keteranganh"), QStringLiteral("kredith")}};
    return w;
}

const BookWording& receivablesDaybookWording() {
    // Same shape as the payables wording, but with debet lines and customer names. Its keys read
    // the aliases no_ref and keteranganp of receivablesDaybook's query.
    static const BookWording w{
        QStringLiteral("rpiutang"),
        QStringLiteral("Laporan Harian Transaksi Piutang "),
        QStringLiteral("Nama Pelanggan"),
        QStringLiteral("nama_pelanggan"),
        60,
        QStringLiteral("keterangan"),
        QStringLiteral("debet"),
        QStringLiteral("No. Ref.      :"),
        QStringLiteral("no_ref"),
        QStringLiteral("Total         :"),
        QString(),
        {QStringLiteral("nomor"), QStringLiteral("tanggal"), QStringLiteral("no_ref"), QStringLiteral("keteranganp")}};
    return w;
}

const BookWording& paymentsBookWording() {
    // A settlement book. The 40-wide first column shows the settled item's reference, leaving more
    // room for remarks. The non-empty documentAmount "jumlah" makes bookLayout print each
    // payment's own total instead of summing djumlah.
    static const BookWording w{
        QStringLiteral("rbhutang"),
        QStringLiteral("Laporan Harian Transaksi Pembayaran Hutang "),
        QStringLiteral("No. Referensi"),
        QStringLiteral("no_ref"),
        40,
        QStringLiteral("dketerangan"),
        QStringLiteral("djumlah"),
        QStringLiteral("Pemasok    :"),
        QStringLiteral("pemasok"),
        QStringLiteral("Total     :"),
        QStringLiteral("jumlah"),
        {QStringLiteral("nomor"), QStringLiteral("tanggal"), QStringLiteral("pemasok"), QStringLiteral("jumlah")}};
    return w;
}

const BookWording& receiptsBookWording() {
    // Like the payments wording, but its keys list tanggal before nomor, so the groups are keyed
    // by date first.
    static const BookWording w{
        QStringLiteral("rbpiutang"),
        QStringLiteral("Laporan Harian Transaksi Pembayaran Piutang "),
        QStringLiteral("No. Referensi"),
        QStringLiteral("no_ref"),
        40,
        QStringLiteral("dketerangan"),
        QStringLiteral("djumlah"),
        QStringLiteral("Pelanggan   :"),
        QStringLiteral("pelanggan"),
        QStringLiteral("Total     :"),
        QStringLiteral("jumlah"),
        {QStringLiteral("tanggal"), QStringLiteral("nomor"), QStringLiteral("pelanggan"), QStringLiteral("jumlah")}};
    return w;
}

// One party's payments or receipts with the items each settled.
struct HistoryWording {
    QString name;
    QString title;
    QString restHeading;  // over the item's rest before the payment
    QString dateColumn;   // the settled item's date
};

Layout historyLayout(const HistoryWording& w) {
    // The paper sets the print width, so it must be set before printWidth is read; every column
    // below is derived from that width.
    LayoutBuilder b(w.name);
    b.paper(report::Paper::a4());
    const double width = b.layout().printWidth();
    // The party name's value column stops 55 units short of the right edge.
    const Col caption{0, 35}, value{36, width - 36 - 55};
    // The amount columns are laid right to left, each ending one unit before the next one starts.
    // Sisa ends at the print width, bayar just before sisa, and piutang just before bayar. The
    // remark column takes what is left, from 49 to one unit before piutang.
    const Col sisa = report::amountColEndingAt(width);
    const Col bayar = report::amountColEndingAt(sisa.x - 1);
    const Col piutang = report::amountColEndingAt(bayar.x - 1);
    const Col tanggal{0, 20}, nomor{21, 27}, ket{49, piutang.x - 50};
    const Col totalCaption{bayar.x - 20, 19};
    // Label10 stays empty here until historyPrint fills it with the party's name. Label9 is worded
    // for customers, and supplierPaymentHistory rewords it. The report footer's
    // kDocumentTotalLabel ends where the Bayar column ends, and setDocumentTotal fills it.
    arap_blocks::reportHeaderFrame(b, w.title)
        .row()
        .label(QStringLiteral("Label5"), QStringLiteral("Periode                  :"), caption)
        .label(reports::kFromLabel, QString(), {36, 24})
        .label(QStringLiteral("Label7"), QStringLiteral("Sampai"), {62, 14})
        .label(reports::kToLabel, QString(), {78, 24})
        .row()
        .label(QStringLiteral("Label9"), QStringLiteral("Pelanggan             :"), caption)
        .label(QStringLiteral("Label10"), QString(), value)
        .bold()
        .gap(2)
        .groupHeader(
            1, {QStringLiteral("tanggal"), QStringLiteral("kode"), QStringLiteral("nama"), QStringLiteral("nomor"),
                QStringLiteral("keterangan"), QStringLiteral("jumlah"), QStringLiteral("cara")})
        .row(2)
        .row()
        .text(QStringLiteral("Tgl Bayar :"), {0, 18})
        .date(QStringLiteral("tanggal"), {18, 20})
        .text(QStringLiteral("No :"), {40, 7})
        .field(QStringLiteral("nomor"), {47, 28})
        .bold()
        .text(QStringLiteral("Cara Bayar :"), {width - 50, 22})
        .field(QStringLiteral("cara"), {width - 27, 27})
        .row()
        .text(QStringLiteral("Ket :"), {0, 18})
        .field(QStringLiteral("keterangan"), {18, width - 18})
        .row(2)
        .line()
        .row()
        .text(QStringLiteral("Tanggal"), tanggal)
        .text(QStringLiteral("Nomor "), nomor)
        .text(QStringLiteral("Keterangan"), ket)
        .text(w.restHeading, piutang)
        .align(Align::Right)
        .text(QStringLiteral("Bayar"), bayar)
        .align(Align::Right)
        .text(QStringLiteral("Sisa"), sisa)
        .align(Align::Right)
        .row(2)
        .line()
        .detail()
        .row()
        .date(w.dateColumn, tanggal)
        .field(QStringLiteral("no_ref"), nomor)
        .field(QStringLiteral("ket"), ket)
        .wrap()
        .money(QStringLiteral("belum"), piutang)
        .money(QStringLiteral("jum"), bayar)
        .money(QStringLiteral("sisa"), sisa)
        .groupFooter(1)
        .row(2)
        .line({bayar.x, bayar.w})
        .row()
        .text(QStringLiteral("Total :"), totalCaption)
        .money(QStringLiteral("jumlah"), bayar)  // the document's own total
        .reportFooter()
        .row(2)
        .line()
        .row()
        .text(QStringLiteral("Total :"), totalCaption)
        .bold()
        .label(kDocumentTotalLabel, formatStandard(0), report::amountColEndingAt(sisa.x - 1, true))
        .bold()
        .apply(reports::signatures);
    return b.build();
}

// The supplier history takes the settled item's date from tanggal_pt, which its query selects from
// dbhutang.
const HistoryWording& paymentHistoryWording() {
    // The design's own title; the run puts "(per Pemasok)" in its place.
    static const HistoryWording w{QStringLiteral("tHutangR4"),
                                  QStringLiteral("Buku Bantu Pembayaran Hutang (per pemasok)"),
                                  QStringLiteral("Hutang"), QStringLiteral("tanggal_pt")};
    return w;
}

const HistoryWording& receiptHistoryWording() {
    // The customer history takes the settled item's date from tanggal_st, and its print keeps this
    // title unchanged.
    static const HistoryWording w{QStringLiteral("tPiutangR4"),
                                  QStringLiteral("Buku Bantu Pembayaran Piutang  (Per Pelanggan)"),
                                  QStringLiteral("Piutang"), QStringLiteral("tanggal_st")};
    return w;
}

// The rows of `sql` on `layout` with the frame's company and period set.
report::DocumentPrint framedPrint(Database& db, Layout layout, const QString& sql, const QVariantList& params,
                                  const ArapPeriod* period, const QString& caption) {
    // The period is checked before any query runs. With a null period (the directories), nothing
    // is checked and both period captions are set empty.
    if (period) reports::checkPeriod(period->from, period->to);
    // The layout is moved into the print, so callers set any further captions on out.layout. Those
    // captions are applied after the frame captions set below.
    report::DocumentPrint out{std::move(layout), reports::queryRows(db, sql, params), caption};
    reports::setFrameCaptions(out.layout, db, period ? period->fromText : QString(),
                              period ? period->toText : QString());
    return out;
}

QVariantList rangeParams(const ArapPeriod& period) {
    // Bound in this order to the two placeholders of "tanggal >= ? AND tanggal <= ?", so both ends
    // of the range are included.
    return {reports::dateParam(period.from), reports::dateParam(period.to)};
}

// A day-book of settlements or a party's history: the footer's total counts
// each document's own total once.
void setDocumentTotal(report::DocumentPrint& print) {
    // Keyed on nomor and jumlah, so it only suits prints whose rows carry both columns: the
    // settlement day-books and the histories.
    print.layout.setCaption(kDocumentTotalLabel, formatStandard(documentTotal(print.rows, QStringLiteral("nomor"),
                                                                              QStringLiteral("jumlah"))));
}

report::DocumentPrint historyPrint(Database& db, const HistoryWording& w, const QString& sql, const ArapParty& party,
                                   const ArapPeriod& period) {
    // The parameters follow the placeholders of both history queries: party code first, then the
    // two dates.
    report::DocumentPrint out =
        framedPrint(db, historyLayout(w), sql,
                    {party.code, reports::dateParam(period.from), reports::dateParam(period.to)}, &period, w.title);
    out.layout.setCaption(QStringLiteral("Label10"), party.name);
    setDocumentTotal(out);
    return out;
}

}  // namespace arap_listing

using namespace arap_listing;

// The texts are the two dates formatted by showDate; framedPrint prints them in the period
// captions.
ArapPeriod arapPeriod(const QDate& from, const QDate& to) { return {from, to, showDate(from), showDate(to)}; }

void requireSupplierForHistory(const QString& code) { requireCode(code, QStringLiteral("Pilih pemasok dulu !")); }
void requireCustomerForHistory(const QString& code) { requireCode(code, QStringLiteral("Pilih pelanggan dulu !")); }
void requireVoucherCustomer(const QString& code) { requireCode(code, QStringLiteral("Pilih nama pelanggan dulu !")); }

// A portrait listing whose fixed columns end at 190: name 0–62, code 63–88, address 89–155, phone
// 156–190.
report::Layout rpemasok() {
    const Col nama{0, 62}, kode{63, 25}, alamat{89, 66}, telepon{156, 34};
    return reports::reportLayout(QStringLiteral("rpemasok"), {QStringLiteral("Daftar Pemasok"), false})
        .row()
        .text(QStringLiteral("Nama Pemasok"), nama)
        .text(QStringLiteral("Kode "), kode)
        .text(QStringLiteral("Alamat"), alamat)
        .text(QStringLiteral("Telepon"), telepon)
        .row(2)
        .line()
        .detail()
        .row()
        .field(QStringLiteral("nama"), nama)
        .field(QStringLiteral("kode"), kode)
        .field(QStringLiteral("alamat"), alamat)
        .field(QStringLiteral("telepon"), telepon)
        .reportFooter()
        .row(2)
        .line()
        .apply(reports::signatures)
        .build();
}

// Set to landscape before printWidth is read, so columnsAcross spreads the six columns over the
// wider page. The address entry is left as a default Col.
report::Layout rpelanggan() {
    reports::FrameOptions frame{QStringLiteral("Daftar Pelanggan"), false};
    frame.landscape = true;
    LayoutBuilder b = reports::reportLayout(QStringLiteral("rpelanggan"), frame);
    const std::vector<Col> cols =
        report::columnsAcross(b.layout().printWidth(), {{0, 62}, {0, 25}, {}, {0, 34}, {0, 30}, {0, 40}});
    // The headings and columns must stay in the order of the six widths, because both loops index
    // them by the count that columnsAcross returns.
    const QString headings[] = {QStringLiteral("Nama Pelanggan"), QStringLiteral("Kode "),
                                QStringLiteral("Alamat"),         QStringLiteral("Telepon"),
                                QStringLiteral("Kota"),           QStringLiteral("Nama Sales")};
    const QString columns[] = {QStringLiteral("nama"),    QStringLiteral("kode"), QStringLiteral("alamat"),
                               QStringLiteral("telepon"), QStringLiteral("kota"), QStringLiteral("nama_sales")};
    b.row();
    for (size_t i = 0; i < cols.size(); ++i) b.text(headings[i], cols[i]);
    b.row(2).line().detail().row();
    for (size_t i = 0; i < cols.size(); ++i) b.field(columns[i], cols[i]);
    b.reportFooter().row(2).line().apply(reports::signatures);
    return b.build();
}

report::Layout rhutang() { return bookLayout(payablesDaybookWording()); }
report::Layout rpiutang() { return bookLayout(receivablesDaybookWording()); }
report::Layout rbhutang() { return bookLayout(paymentsBookWording()); }
report::Layout rbpiutang() { return bookLayout(receiptsBookWording()); }
report::Layout tHutangR4() { return historyLayout(paymentHistoryWording()); }
report::Layout tPiutangR4() { return historyLayout(receiptHistoryWording()); }

// A flat listing with no groups. The amount ends at 140, the salesman name starts at 141, and the
// salesman code runs from 172 to the print width.
report::Layout tPiutangR5() {
    LayoutBuilder b(QStringLiteral("tPiutangR5"));
    b.paper(report::Paper::a4());
    const double width = b.layout().printWidth();
    const Col caption{0, 35}, value{36, width - 36};
    const Col jumlah = report::amountColEndingAt(140);
    const Col nomor{0, 28}, pelanggan{29, jumlah.x - 30}, nsales{141, 30}, kode{172, width - 172};
    // Label3 has no value label beside it, and Label10 stays empty until salesmanReceipts sets it
    // to the salesman.
    b.pageHeader()
        .row()
        .label(QStringLiteral("Label1"), QStringLiteral("Nama Perusahaan :"), caption)
        .label(reports::kCompanyLabel, QString(), value)
        .bold()
        .row()
        .label(QStringLiteral("Label3"), QStringLiteral("Nama Laporan       :"), caption)
        .row()
        .label(QStringLiteral("Label9"), QStringLiteral("Nama Salesman    :"), caption)
        .label(QStringLiteral("Label10"), QString(), value)
        .row()
        .label(QStringLiteral("Label5"), QStringLiteral("Periode                  :"), caption)
        .label(reports::kFromLabel, QString(), {36, 24})
        .label(QStringLiteral("Label7"), QStringLiteral("Sampai"), {62, 14})
        .label(reports::kToLabel, QString(), {78, 24})
        .row(2)
        .line()
        .detail()
        .row()
        .field(QStringLiteral("nomor"), nomor)
        .field(QStringLiteral("pelanggan"), pelanggan)
        .field(QStringLiteral("jumlah"), jumlah, Format::Whole)
        .field(QStringLiteral("nsales"), nsales)
        .field(QStringLiteral("kode"), kode)
        .reportFooter()
        .row(2)
        .line()
        .apply(reports::signatures);
    return b.build();
}

report::DocumentPrint supplierDirectory(Database& db) {
    // There is no period, so the period captions stay empty and every supplier is listed, sorted
    // by name then code.
    return framedPrint(db, rpemasok(),
                       QStringLiteral("SELECT nama, kode, alamat, telepon FROM pemasok ORDER BY nama, kode"), {},
                       nullptr, QStringLiteral("Daftar Pemasok"));
}

report::DocumentPrint customerDirectory(Database& db) {
    // Only customers whose status2 is 'a' are listed, sorted by name then code.
    return framedPrint(db, rpelanggan(),
                       QStringLiteral("SELECT nama, kode, alamat, telepon, kota, nama_sales FROM pelanggan "
                                      "WHERE status2 = 'a' ORDER BY nama, kode"),
                       {}, nullptr, QStringLiteral("Daftar Pelanggan"));
}

// Only the items still open when the report is printed (an item of the range
// settled since is left out).
report::DocumentPrint payablesDaybook(Database& db, const ArapPeriod& period) {
    // Each row is one line joined to its document's head, and rows follow the line id. A document
    // without lines does not appear, because the join is an inner join.
    return framedPrint(db, rhutang(),
                       QStringLiteral("SELECT h.nomor AS nomor, h.tanggal AS tanggal, h.keterangan AS keteranganh, "
                                      "h.no_ref AS no_refh, d.nama_pemasok, d.keterangan, d.kredit, "
                                      "h.kredit AS kredith, h.Status AS status "
                                      "FROM hutang h JOIN dtrhutang d ON d.nomor = h.nomor "
                                      "WHERE h.Status = 'b' AND h.tanggal >= ? AND h.tanggal <= ? ORDER BY d.id"),
                       rangeParams(period), &period, payablesDaybookWording().title);
}

report::DocumentPrint receivablesDaybook(Database& db, const ArapPeriod& period) {
    // Unlike the payables query, no head total is selected, because the receivables book sums the
    // debet of its lines.
    return framedPrint(db, rpiutang(),
                       QStringLiteral("SELECT p.nomor AS nomor, p.tanggal AS tanggal, p.keterangan AS keteranganp, "
                                      "p.no_ref AS no_ref, d.nama_pelanggan, d.keterangan, d.debet, "
                                      "p.Status AS status "
                                      "FROM piutang p JOIN dtrpiutang d ON d.nomor = p.nomor "
                                      "WHERE p.Status = 'b' AND p.tanggal >= ? AND p.tanggal <= ? ORDER BY d.id"),
                       rangeParams(period), &period, receivablesDaybookWording().title);
}

// Every payment of the range, whatever its status.
report::DocumentPrint paymentsDaybook(Database& db, const ArapPeriod& period) {
    // Every line repeats its payment's jumlah, so the footer total is set from the distinct
    // payment numbers after the rows are read.
    report::DocumentPrint out =
        framedPrint(db, rbhutang(),
                    QStringLiteral("SELECT b.nomor, b.tanggal, b.kode_pemasok, b.jumlah, b.keterangan, b.pemasok, "
                                   "b.status, b.cara_bayar, d.no_ref, d.jumlah AS djumlah, "
                                   "d.keterangan AS dketerangan "
                                   "FROM bhutang b JOIN dbhutang d ON d.nomor = b.nomor "
                                   "WHERE b.tanggal >= ? AND b.tanggal <= ? ORDER BY d.id"),
                    rangeParams(period), &period, paymentsBookWording().title);
    setDocumentTotal(out);
    return out;
}

report::DocumentPrint receiptsDaybook(Database& db, const ArapPeriod& period) {
    // Same query shape as the payments over bpiutang and dbpiutang. The rows still come in line id
    // order, while this book's groups are keyed by date first.
    report::DocumentPrint out =
        framedPrint(db, rbpiutang(),
                    QStringLiteral("SELECT b.nomor, b.tanggal, b.kode_pelanggan, b.jumlah, b.keterangan, b.pelanggan, "
                                   "b.status, b.cara_bayar, d.no_ref, d.jumlah AS djumlah, "
                                   "d.keterangan AS dketerangan "
                                   "FROM bpiutang b JOIN dbpiutang d ON d.nomor = b.nomor "
                                   "WHERE b.tanggal >= ? AND b.tanggal <= ? ORDER BY d.id"),
                    rangeParams(period), &period, receiptsBookWording().title);
    setDocumentTotal(out);
    return out;
}

report::DocumentPrint supplierPaymentHistory(Database& db, const ArapParty& supplier, const ArapPeriod& period) {
    // The supplier code is checked first, so a missing supplier is refused before the period check
    // or any query.
    requireSupplierForHistory(supplier.code);
    report::DocumentPrint out = historyPrint(
        db, paymentHistoryWording(),
        QStringLiteral("SELECT b.tanggal, b.kode_pemasok AS kode, b.pemasok AS nama, b.nomor, b.keterangan, b.jumlah, "
                       "b.cara_bayar AS cara, d.no_ref, d.keterangan AS ket, d.jumlah AS jum, "
                       "d.sebelumnya AS belum, d.sisa, d.tanggal_pt "
                       "FROM bhutang b JOIN dbhutang d ON d.nomor = b.nomor "
                       "WHERE b.kode_pemasok = ? AND b.tanggal >= ? AND b.tanggal <= ? ORDER BY d.id"),
        supplier, period);
    // After historyPrint, the preview caption and the printed title are replaced with this
    // wording, and Label9 is reworded for a supplier.
    out.caption = QStringLiteral("Buku Bantu Pembayaran Hutang (per Pemasok)");
    out.layout.setCaption(reports::kTitleLabel, out.caption);
    out.layout.setCaption(QStringLiteral("Label9"), QStringLiteral("Pemasok"));
    return out;
}

report::DocumentPrint customerReceiptHistory(Database& db, const ArapParty& customer, const ArapPeriod& period) {
    requireCustomerForHistory(customer.code);
    return historyPrint(
        db, receiptHistoryWording(),
        QStringLiteral("SELECT b.tanggal, b.kode_pelanggan AS kode, b.pelanggan AS nama, b.nomor, b.keterangan, "
                       "b.jumlah, b.cara_bayar AS cara, d.no_ref, d.keterangan AS ket, d.jumlah AS jum, "
                       "d.sebelumnya AS belum, d.sisa, d.tanggal_st "
                       "FROM bpiutang b JOIN dbpiutang d ON d.nomor = b.nomor "
                       "WHERE b.kode_pelanggan = ? AND b.tanggal >= ? AND b.tanggal <= ? ORDER BY d.id"),
        customer, period);
}

// The receipts of the customers whose salesman is now `salesman`, whoever
// served them when they paid.
report::DocumentPrint salesmanReceipts(Database& db, const QString& salesman, const ArapPeriod& period) {
    // The join uses the customer's current nama_sales, not anything stored on the receipt. A
    // receipt whose customer code has no pelanggan row is left out. Rows are ordered by salesman
    // code, then number, then date.
    report::DocumentPrint out =
        framedPrint(db, tPiutangR5(),
                    QStringLiteral("SELECT c.kode_sales AS kode, b.nomor, b.tanggal, b.jumlah, b.pelanggan, "
                                   "c.nama_sales AS nsales "
                                   "FROM bpiutang b JOIN pelanggan c ON c.kode = b.kode_pelanggan "
                                   "WHERE c.nama_sales = ? AND b.tanggal >= ? AND b.tanggal <= ? "
                                   "ORDER BY c.kode_sales, b.nomor, b.tanggal"),
                    {salesman, reports::dateParam(period.from), reports::dateParam(period.to)}, &period,
                    QStringLiteral("Buku Bantu Pembayaran Piutang per salesman"));
    out.layout.setCaption(QStringLiteral("Label10"), salesman);
    return out;
}

// The balance before the first movement shown and after the last one, "-"
// without movements; a zero balance prints as "0".
report::DocumentPrint customerVoucherCard(Database& db, const ArapParty& customer, const ArapPeriod& period) {
    // The customer code is checked before anything is read. The rows are ordered by id, so the
    // first row is the earliest recorded movement of the range.
    requireVoucherCustomer(customer.code);
    report::DocumentPrint out =
        framedPrint(db, kartuvoucherLayout(),
                    QStringLiteral("SELECT tanggal, nomor, ket, mutasi AS mutasiK, sisa FROM voucher "
                                   "WHERE kode_pelanggan = ? AND tanggal >= ? AND tanggal <= ? ORDER BY id, tanggal"),
                    {customer.code, reports::dateParam(period.from), reports::dateParam(period.to)}, &period,
                    QStringLiteral("Laporan Kartu Voucher"));
    Layout& l = out.layout;
    // Without a stored company record, a default record sets the name and address captions.
    const CompanyRecord company = loadCompany(db).value_or(CompanyRecord{});
    l.setCaption(QStringLiteral("LabelNama"), company.nama);
    l.setCaption(QStringLiteral("LabelAlamat"), company.alamat);
    l.setCaption(QStringLiteral("Label16"), customer.code);
    l.setCaption(QStringLiteral("Label19"), customer.name);
    // Both balances start as "-" and keep it when the customer has no movements in the range.
    l.setCaption(QStringLiteral("Label28"), QStringLiteral("-"));
    l.setCaption(QStringLiteral("Label29"), QStringLiteral("-"));
    if (!out.rows.empty()) {
        const report::RowSet& rows = out.rows;
        // The opening balance is the first row's balance less that row's own movement: sisa 500
        // after a movement of 200 gives 300 before it.
        const double opening = report::amountValue(rows.value(0, QStringLiteral("sisa"))) -
                               report::amountValue(rows.value(0, QStringLiteral("mutasiK")));
        l.setCaption(QStringLiteral("Label28"), formatWhole(opening));
        // The closing balance is the last row's stored sisa, printed as a whole number, not a sum
        // of the movements shown.
        l.setCaption(QStringLiteral("Label29"),
                     formatWhole(report::amountValue(rows.value(rows.size() - 1, QStringLiteral("sisa")))));
    }
    return out;
}

}  // namespace bx::reportdefs
