/*
 * Defines the account card report (`rdbbantu`): its account, period and per-line-balance
 * parameters, figure queries for the account name and the debit and credit before the period, and
 * the SQL for the lines in the period. A running balance starts from those two opening figures,
 * takes the account's side from its number prefix, and is shown per line only when the flag is
 * set. The printed layout, the sheet export with its fixed cells and the line chart all read the
 * same run: rows, figures and the opening and closing amounts. The definition is built once into a
 * static and registered from there.
 */
#include "reportdefs/ledger_reports.h"

#include "ledger/balance_replay.h"
#include "platform/format.h"
#include "platform/report_blocks.h"

namespace bx::reportdefs {

using reports::ReportArgs;
using reports::ReportParam;
using reports::ReportRun;

namespace {

// The sheet "BUKU BANTU PERKIRAAN": the account and period above, the lines
// from row 6, the opening balance over them and the totals and closing
// balance under them, each at its fixed cell.
SheetExport accountCardCells(const ReportRun& run, bool autoFormat) {
    SheetExport s;
    s.title = QStringLiteral("BUKU BANTU PERKIRAAN");
    s.titleFont = QStringLiteral("Verdana");
    s.titleColumn = 4;  // E1
    s.headingRow = 4;   // row 5
    s.autoFormat = autoFormat;
    // The order of these eight headings must match the order of values pushed for each row below.
    s.columns = {{QStringLiteral("kode")},
                 {QStringLiteral("NOMOR")},
                 {QStringLiteral("TANGGAL"), CellType::Date},
                 {QStringLiteral("NO REFF")},
                 {QStringLiteral("KETERANGAN")},
                 {QStringLiteral("DEBET"), CellType::Standard},
                 {QStringLiteral("KREDIT"), CellType::Standard},
                 {QStringLiteral("SALDO"), CellType::Standard}};
    // Trimmed again here, so the sheet shows the same account text the SQL matched, in the first
    // column of every line and beside the caption.
    const QString perkiraan = run.args.value(QStringLiteral("perkiraan")).toString().trimmed();
    const report::RowSet& rows = run.rows;
    for (int i = 0; i < rows.size(); ++i) {
        s.rows.push_back(
            {perkiraan, rows.value(i, QStringLiteral("nomor")),
             fromIsoDate(rows.value(i, QStringLiteral("tanggal")).toString()), rows.value(i, QStringLiteral("no_ref")),
             rows.value(i, QStringLiteral("keterangan")), rows.value(i, QStringLiteral("debet")).toDouble(),
             rows.value(i, QStringLiteral("kredit")).toDouble(), rows.value(i, QStringLiteral("saldo")).toDouble()});
    }
    // For example, with 3 lines they fill rows 6 to 8, so `last` is 8. Cell rows count from 0, so
    // index 8 is row 9, right under the last line, and the closing balance goes one row lower.
    // With no lines, the totals land at row 6, directly under the heading.
    const int last = 5 + rows.size();  // row r (from 1) of the last line, 5 when none
    // Positions count from 0, as `titleColumn` and `headingRow` do above. The type defaults to
    // plain text.
    auto cell = [](int row, int col, const QVariant& value, CellType type = CellType::Text) {
        SheetCell c;
        c.row = row;
        c.col = col;
        c.value = value;
        c.type = type;
        return c;
    };
    // Only this caption gets the bold Verdana style; the other cells keep the defaults.
    SheetCell perkiraanCaption = cell(1, 0, QStringLiteral("PERKIRAAN"));
    perkiraanCaption.bold = true;
    perkiraanCaption.font = QStringLiteral("Verdana");
    // The opening balance sits at index 3 (row 4), above the heading, in the SALDO column (index
    // 7). Debit and credit totals go under their own columns at `last`, and the closing balance
    // goes under SALDO one row lower.
    s.cells = {
        perkiraanCaption,
        cell(1, 1, perkiraan),
        cell(1, 2, run.figures.value(QStringLiteral("deskripsi")).toString()),
        cell(2, 0, QStringLiteral("Mulai :")),
        cell(2, 1, run.args.value(QStringLiteral("dari")).toDate(), CellType::Date),
        cell(2, 2, QStringLiteral("Sampai :")),
        cell(2, 3, run.args.value(QStringLiteral("sampai")).toDate(), CellType::Date),
        cell(3, 6, QStringLiteral("SALDO AWAL :")),
        cell(3, 7, run.amount(reports::kOpening), CellType::Standard),
        cell(last, 5, run.amount(reports::kDebitSum), CellType::Standard),
        cell(last, 6, run.amount(reports::kCreditSum), CellType::Standard),
        cell(last + 1, 6, QStringLiteral("Saldo Akhir :")),
        cell(last + 1, 7, run.amount(reports::kClosing), CellType::Standard),
    };
    return s;
}

reports::ReportDefinition accountCardDefinition() {
    using reports::ParamKind;
    // Unlike the listings, this definition is built from scratch and sets a `right`.
    reports::ReportDefinition d;
    d.id = QStringLiteral("rdbbantu");
    d.title = QStringLiteral("Laporan Detail Buku Bantu");
    d.menu = QStringLiteral("Buku besar");
    d.right = QStringLiteral("CBbantu");
    ReportParam account;
    account.name = QStringLiteral("perkiraan");
    account.caption = QStringLiteral("Pilih Perkiraan");
    account.kind = ParamKind::Account;
    account.missing = QStringLiteral("Pilih perkiraan dulu !");
    ReportParam balances;
    balances.name = QStringLiteral("saldo_per_baris");
    balances.caption = QStringLiteral("Tampilkan saldo per baris");
    balances.kind = ParamKind::Flag;
    // The parameter order is account, then period, then the per-line balance flag.
    d.params = {account, reports::dateRangeParam(), balances};

    // Each amount is rounded to cents before summing, so 10.005 becomes round(1000.5)/100.0 =
    // 10.01. The sums cover only dates before `:dari`. With no earlier lines, SQL `sum` gives
    // NULL.
    d.figures = {
        {QStringLiteral("deskripsi"), QStringLiteral("SELECT deskripsi FROM coa WHERE perkiraan = :perkiraan")},
        {QStringLiteral("awal_debet"),
         QStringLiteral(
             "SELECT sum(round(debet * 100)) / 100.0 FROM djurnal WHERE perkiraan = :perkiraan AND tanggal < :dari")},
        {QStringLiteral("awal_kredit"),
         QStringLiteral(
             "SELECT sum(round(kredit * 100)) / 100.0 FROM djurnal WHERE perkiraan = :perkiraan AND tanggal < :dari")},
    };
    // The join leaves out lines without a header. Ordering by date, then line id, sets the order
    // in which the running balance accumulates.
    d.sql = QStringLiteral(
        "SELECT d.nomor, d.tanggal, d.perkiraan, d.deskripsi, d.debet, d.kredit, d.debet - d.kredit AS mutasi, "
        "h.keterangan, h.no_ref, h.kode FROM djurnal d JOIN hjurnal h ON h.nomor = d.nomor "
        "WHERE d.perkiraan = :perkiraan AND d.tanggal >= :dari AND d.tanggal <= :sampai ORDER BY d.tanggal, d.id");
    // The opening balance comes from the two figures above. `debitNormal` picks the account's
    // side, `onlyWith` ties the per-line balance to the flag, and `hideItem` names the `saldo`
    // field tagged `Text2` in the layout's detail row.
    reports::RunningBalance balance;
    balance.openingDebit = QStringLiteral("awal_debet");
    balance.openingCredit = QStringLiteral("awal_kredit");
    // The side of the account by its number's prefix.
    balance.debitNormal = [](const ReportArgs& args) {
        return debitNormalByPrefix(args.value(QStringLiteral("perkiraan")).toString().trimmed());
    };
    balance.onlyWith = QStringLiteral("saldo_per_baris");
    balance.hideItem = QStringLiteral("Text2");
    d.balance = balance;

    d.layout = rdbbantu;
    // The labels are filled from the argument, the name figure and the opening and closing
    // amounts. The last two use the Standard number format.
    d.captions = {{QStringLiteral("Label16"), QStringLiteral("perkiraan")},
                  {QStringLiteral("Label19"), QStringLiteral("deskripsi")},
                  {QStringLiteral("Label32"), reports::kOpening, report::Format::Standard},
                  {QStringLiteral("Label9"), reports::kClosing, report::Format::Standard}};
    d.sheetFile = QStringLiteral("buku_bantu");
    // The sheet is built by `accountCardCells` from the finished run, not from `sheetColumns`.
    d.sheet = accountCardCells;

    // A single line series of the per-line `saldo`, labelled by date.
    reports::ChartSpec chart;
    chart.kind = reports::ChartSpec::Kind::Line;
    chart.title = QStringLiteral("Saldo Perkiraan");
    chart.labelColumn = QStringLiteral("tanggal");
    chart.labelFormat = report::Format::Date;
    chart.valueColumns = {QStringLiteral("saldo")};
    chart.valueCaptions = {QStringLiteral("Saldo")};
    d.chart = chart;

    // The sample company's cash from 10 January to the end of March 2026.
    d.sample = {{QStringLiteral("perkiraan"), QStringLiteral("01.1101")},
                {QStringLiteral("dari"), QDate(2026, 1, 10)},
                {QStringLiteral("sampai"), QDate(2026, 3, 31)},
                {QStringLiteral("saldo_per_baris"), true}};
    return d;
}

}  // namespace

// Built on first use; C++ makes this static's initialisation thread-safe.
const reports::ReportDefinition& accountCardReport() {
    static const reports::ReportDefinition definition = accountCardDefinition();
    return definition;
}

void registerLedgerReports(reports::ReportRegistry& registry) { registry.add(accountCardReport()); }

report::Layout rdbbantu() {
    using report::Align;
    using report::Col;
    // The header captions use the same caption/value split as the journal listings, with a
    // narrower caption column. The table columns are laid out across a fixed 277 rather than a
    // measured print width.
    const Col caption{0, 32}, value{33, 120};
    // Tanggal, Nomor Jurnal, No. Referensi, Keterangan (the rest of the width), Kode, Debet, Kredit, Saldo.
    const std::vector<Col> cols = report::columnsAcross(
        277, {{0, 20}, {0, 28}, {0, 28}, {}, {0, 12}, report::amountCol(), report::amountCol(), report::amountCol()});
    const Col tanggal = cols[0], nomor = cols[1], ref = cols[2], ket = cols[3], kode = cols[4], debet = cols[5],
              kredit = cols[6], saldo = cols[7];
    // Builds its own page header on A4 landscape instead of using the shared report frame.
    // `Label16`, `Label19`, `Label32` and `Label9` match the definition's captions by name.
    report::LayoutBuilder b(QStringLiteral("rdbbantu"));
    b.paper(report::Paper::a4())
        .landscape()
        .pageHeader()
        .row()
        .text(QStringLiteral("Nama Perusahaan :"), caption)
        .label(QStringLiteral("Label2"), QString(), value)
        .bold()
        .label(QStringLiteral("Halaman"), QStringLiteral("Halaman : %p dari %P"), {220, 57, Align::Right})
        .row()
        .text(QStringLiteral("Nama Laporan       :"), caption)
        .label(QStringLiteral("Label4"), QStringLiteral("Laporan Detail Buku Bantu"), value)
        .row()
        .text(QStringLiteral("Periode                  :"), caption)
        .label(QStringLiteral("Label6"), QString(), {33, 22})
        .text(QStringLiteral("Sampai"), {56, 14})
        .label(QStringLiteral("Label8"), QString(), {70, 22})
        .row()
        .text(QStringLiteral("Nomor Perkiraan :"), caption)
        .label(QStringLiteral("Label16"), QString(), value)
        .row()
        .text(QStringLiteral("Nama Perkiraan   :"), caption)
        .label(QStringLiteral("Label19"), QString(), value)
        .row(3)
        .line()
        .row()
        .text(QStringLiteral("Tanggal"), tanggal)
        .text(QStringLiteral("Nomor Jurnal"), nomor)
        .text(QStringLiteral("No. Referensi"), ref)
        .text(QStringLiteral("Keterangan"), ket)
        .text(QStringLiteral("Kode"), kode)
        .text(QStringLiteral("Debet"), debet)
        .text(QStringLiteral("Kredit"), kredit)
        .text(QStringLiteral("Saldo"), saldo)
        .row(3)
        .line()
        .row()
        .text(QStringLiteral("Saldo Awal :"), debet)
        .label(QStringLiteral("Label32"), QString(), saldo)
        .detail()
        .row()
        .date(QStringLiteral("tanggal"), tanggal)
        .field(QStringLiteral("nomor"), nomor)
        .field(QStringLiteral("no_ref"), ref)
        .field(QStringLiteral("keterangan"), ket)
        .field(QStringLiteral("kode"), kode)
        .money(QStringLiteral("debet"), debet)
        .money(QStringLiteral("kredit"), kredit)
        .money(QStringLiteral("saldo"), saldo)
        .named(QStringLiteral("Text2"))
        .reportFooter()
        .row(3)
        .line()
        .row()
        .text(QStringLiteral("Total     :"), {130, 30})
        .sum(QStringLiteral("debet"), debet)
        .sum(QStringLiteral("kredit"), kredit)
        .row()
        .text(QStringLiteral("Mutasi  :"), {130, 30})
        .sum(QStringLiteral("mutasi"), debet)
        .row()
        .text(QStringLiteral("Saldo Akhir :"), debet)
        .label(QStringLiteral("Label9"), QString(), saldo);
    // Adds the card's three labelled signature blocks after the report footer.
    report::threeSignatures(b, QStringLiteral("Disiapkan,"), QStringLiteral("Disetujui,"),
                            QStringLiteral("Diperiksa,"));
    return b.build();
}

}  // namespace bx::reportdefs
