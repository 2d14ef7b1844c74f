/*
 * Lays out and fills the two customer-voucher reports and builds the spreadsheet of the voucher
 * list. Each layout names its columns by keys: t1-t3 and n1-n3 for the recap, and tanggal, nomor,
 * ket, mutasiK and sisa for the card. The matching filler must hand over rows under exactly those
 * keys, then set the header captions by label name on the built layout. The recap goes through the
 * user's rows of the scratch report table, while the card is filled straight from the stored
 * movements.
 */
#include "receivables/voucher_print.h"

#include "core/company.h"
#include "core/database.h"
#include "core/report_scratch.h"
#include "platform/format.h"
#include "receivables/vouchers.h"
#include "reports/report_period.h"

#include <QLocale>

namespace bx {

namespace {

using report::Col;

// "#,###": a zero prints as nothing.
QString voucherHashFormat(double value) { return moneyIsZero(value) ? QString() : formatWhole(value); }

// An English locale fixes the month abbreviation whatever the system language: a two-digit day, a
// three-letter month and a four-digit year, joined by hyphens.
QString voucherDate(const QDate& day) { return QLocale(QLocale::English).toString(day, QStringLiteral("dd-MMM-yyyy")); }

}  // namespace

report::Layout postVoucherLayout() {
    report::LayoutBuilder b(QStringLiteral("PostVoucher"));
    b.paper(report::Paper::a4()).pageHeader();
    report::companyHeader(b, {.nameLabel = QStringLiteral("Label2"),
                              .addressLabel = QStringLiteral("Label3"),
                              .title = QStringLiteral("Pembagian Voucher")});
    // Amount columns are placed from the right edge inward, each ending one unit before the next
    // one starts.
    const Col akhir = report::amountColEndingAt(190);
    const Col tambah = report::amountColEndingAt(akhir.x - 1);
    const Col awal = report::amountColEndingAt(tambah.x - 1);
    // Sales takes whatever is left between 62 and Saldo Awal, e.g. if Saldo Awal starts at 120,
    // Sales is 57 wide.
    const Col kode{0, 20}, nama{21, 40}, sales{62, awal.x - 63};
    b.row()
        .text(QStringLiteral("Tanggal   :"), {0, 26})
        .label(QStringLiteral("Label9"), QString(), {27, 40})
        .row()
        .text(QStringLiteral("Nilai Voucher :"), {0, 26})
        .label(QStringLiteral("Label14"), QString(), {27, 40})
        .row(3);
    // These field keys must be the ones voucherRecap writes into each scratch row.
    report::lineTable(b, {{QStringLiteral("Kode"), QStringLiteral("t1"), kode},
                          {QStringLiteral("Nama"), QStringLiteral("t2"), nama},
                          {QStringLiteral("Sales"), QStringLiteral("t3"), sales},
                          {QStringLiteral("Saldo Awal"), QStringLiteral("n1"), awal, report::Format::Standard},
                          {QStringLiteral("Tambah Voucher"), QStringLiteral("n2"), tambah, report::Format::Standard},
                          {QStringLiteral("Saldo Akhir"), QStringLiteral("n3"), akhir, report::Format::Standard}});
    // Each total reuses the column of the figures it sums, so it sits under them; the caption
    // fills the sales column.
    b.row()
        .text(QStringLiteral("Total :"), {sales.x, sales.w})
        .bold()
        .sum(QStringLiteral("n1"), awal)
        .bold()
        .sum(QStringLiteral("n2"), tambah)
        .bold()
        .sum(QStringLiteral("n3"), akhir)
        .bold();
    report::threeSignatures(b, QStringLiteral("Disiapkan,"), QStringLiteral("Diperiksa,"),
                            QStringLiteral("Disetujui,"));
    return b.build();
}

report::Layout kartuvoucherLayout() {
    report::LayoutBuilder b(QStringLiteral("kartuvoucher"));
    b.paper(report::Paper::a4()).pageHeader();
    report::companyHeader(b, {.nameLabel = QStringLiteral("LabelNama"),
                              .addressLabel = QStringLiteral("LabelAlamat"),
                              .title = QStringLiteral("Laporan Kartu Voucher")});
    const Col caption{0, 34}, value{35, 90};
    // Jumlah Awal and Jumlah Akhir start as "-", which stays printed when the card has no
    // movements.
    b.row()
        .text(QStringLiteral("Nama Perusahaan :"), caption)
        .label(QStringLiteral("Label2"), QString(), value)
        .row()
        .text(QStringLiteral("Kode Pelanggan :"), caption)
        .label(QStringLiteral("Label16"), QString(), value)
        .row()
        .text(QStringLiteral("Nama Pelanggan:"), caption)
        .label(QStringLiteral("Label19"), QString(), value)
        .row()
        .text(QStringLiteral("Periode                  :"), caption)
        .label(QStringLiteral("Label6"), QString(), {35, 22})
        .text(QStringLiteral("Sampai"), {58, 12})
        .label(QStringLiteral("Label8"), QString(), {71, 22})
        .row()
        .text(QStringLiteral("Jumlah Awal : "), caption)
        .label(QStringLiteral("Label28"), QStringLiteral("-"), value)
        .row(3);
    // Sisa ends at 190 with Mutasi right before it, and Keterangan stretches from 50 to one unit
    // before Mutasi.
    const Col sisa = report::amountColEndingAt(190);
    const Col mutasi = report::amountColEndingAt(sisa.x - 1);
    const Col tanggal{0, 20}, nomor{21, 28}, ket{50, mutasi.x - 51};
    report::lineTable(b, {{QStringLiteral("Tanggal"), QStringLiteral("tanggal"), tanggal, report::Format::Date},
                          {QStringLiteral("Nomor Transaksi"), QStringLiteral("nomor"), nomor},
                          {QStringLiteral("Keterangan"), QStringLiteral("ket"), ket},
                          {QStringLiteral("Mutasi"), QStringLiteral("mutasiK"), mutasi, report::Format::Whole},
                          {QStringLiteral("Sisa"), QStringLiteral("sisa"), sisa, report::Format::Whole}});
    // Only the movements are totalled; the closing balance is shown through Label29 rather than as
    // a sum of running balances.
    b.row()
        .text(QStringLiteral("Total :"), ket)
        .bold()
        .sum(QStringLiteral("mutasiK"), mutasi, report::Format::Whole)
        .bold()
        .row()
        .text(QStringLiteral("Jumlah Akhir : "), caption)
        .label(QStringLiteral("Label29"), QStringLiteral("-"), value);
    report::threeSignatures(b, QStringLiteral("Disiapkan,"), QStringLiteral("Diperiksa,"),
                            QStringLiteral("Disetujui,"));
    return b.build();
}

report::DocumentPrint voucherRecap(Database& db, const QString& userId, const std::vector<VoucherListRow>& ticked,
                                   double nominal, const QString& nominalText, const QDate& today) {
    // Rows follow the ticked order. Tambah and the closing balance come from nominal as passed,
    // not from the row's own tambah and akhir. For example, a balance of 50,000 with a nominal of
    // 10,000 prints 10,000 and 60,000.
    std::vector<QVariantMap> rows;
    rows.reserve(ticked.size());
    for (const VoucherListRow& r : ticked) {
        QVariantMap row;
        row.insert(QStringLiteral("t1"), r.kode);
        row.insert(QStringLiteral("t2"), r.nama);
        row.insert(QStringLiteral("t3"), r.sales);
        row.insert(QStringLiteral("n1"), r.saldo);
        row.insert(QStringLiteral("n2"), nominal);
        row.insert(QStringLiteral("n3"), r.saldo + nominal);
        rows.push_back(std::move(row));
    }
    // The user's scratch rows are replaced in full, and the print reads them back from that table.
    reports::ScratchTable scratch = reports::ScratchTable::tempReport(db, userId);
    scratch.replace(rows);
    report::DocumentPrint out{postVoucherLayout(), scratch.select(), QStringLiteral("Pembagian Voucher")};
    // With no company on file, the header names print empty.
    const CompanyRecord company = loadCompany(db).value_or(CompanyRecord{});
    out.layout.setCaption(QStringLiteral("Label2"), company.nama);
    out.layout.setCaption(QStringLiteral("Label3"), company.alamat);
    out.layout.setCaption(QStringLiteral("Label9"), voucherDate(today));
    out.layout.setCaption(QStringLiteral("Label14"), nominalText);
    return out;
}

report::DocumentPrint voucherCardPrint(Database& db, const QString& kode, const QString& nama, const QDate& dari,
                                       const QDate& sampai) {
    // The period is checked before anything is read, so a bad range is refused ahead of the card
    // query.
    reports::checkPeriod(dari, sampai);
    const VoucherCard card = voucherCard(db, kode, dari, sampai);
    report::DocumentPrint out{kartuvoucherLayout(),
                              report::RowSet({QStringLiteral("tanggal"), QStringLiteral("nomor"), QStringLiteral("ket"),
                                              QStringLiteral("mutasiK"), QStringLiteral("sisa")}),
                              QStringLiteral("Laporan Kartu Voucher")};
    // Dates go in as ISO text for the layout's Date format, and rows keep the card's order by
    // date, then id.
    for (const VoucherMovement& m : card.rows) out.rows.addRow({isoDate(m.tanggal), m.nomor, m.ket, m.mutasi, m.sisa});
    const CompanyRecord company = loadCompany(db).value_or(CompanyRecord{});
    out.layout.setCaption(QStringLiteral("LabelNama"), company.nama);
    out.layout.setCaption(QStringLiteral("LabelAlamat"), company.alamat);
    out.layout.setCaption(QStringLiteral("Label2"), company.nama);
    out.layout.setCaption(QStringLiteral("Label16"), kode);
    out.layout.setCaption(QStringLiteral("Label19"), nama);
    out.layout.setCaption(QStringLiteral("Label6"), showDate(dari));
    out.layout.setCaption(QStringLiteral("Label8"), showDate(sampai));
    // With no movements in the period, Label28 and Label29 keep their "-". Otherwise the opening
    // balance and the last row's running balance print, with a zero showing blank.
    if (!card.rows.empty()) {
        out.layout.setCaption(QStringLiteral("Label28"), voucherHashFormat(card.awal));
        out.layout.setCaption(QStringLiteral("Label29"), voucherHashFormat(card.rows.back().sisa));
    }
    return out;
}

SheetExport voucherExportSheet(const std::vector<VoucherListRow>& ticked) {
    SheetExport sheet;
    // Row 0 holds the headings, so data rows run from 1 to the count.
    sheet.headingRow = 0;
    sheet.columns = {{QStringLiteral("No"), CellType::Whole, 7},
                     {QStringLiteral("Kode"), CellType::Text, 15},
                     {QStringLiteral("Nama"), CellType::Text, 30},
                     {QStringLiteral("Salesman"), CellType::Text, 25},
                     {QStringLiteral("Saldo Voucher"), CellType::Standard, 15},
                     {QStringLiteral("Tambah Voucher"), CellType::Standard, 15},
                     {QStringLiteral("Saldo Setelah Posting"), CellType::Standard, 15}};
    double saldo = 0, tambah = 0, akhir = 0;
    int no = 0;
    for (const VoucherListRow& r : ticked) {
        // Unlike the recap, the export takes each row's own tambah and akhir as listed.
        sheet.rows.push_back({++no, r.kode, r.nama, r.sales, r.saldo, r.tambah, r.akhir});
        saldo += r.saldo;
        tambah += r.tambah;
        akhir += r.akhir;
    }
    // For example, three ticked rows fill rows 1 to 3 and the totals go to row 4; with none
    // ticked, a row of zero totals lands at row 1.
    const int totalsRow = int(ticked.size()) + 1;
    const double totals[] = {saldo, tambah, akhir};
    for (int i = 0; i < 3; ++i) {
        SheetCell cell;
        cell.row = totalsRow;
        // Columns 4 to 6 are Saldo Voucher, Tambah Voucher and Saldo Setelah Posting, counting No
        // as column 0.
        cell.col = 4 + i;
        cell.value = totals[i];
        cell.type = CellType::Standard;
        sheet.cells.push_back(cell);
    }
    return sheet;
}

}  // namespace bx
