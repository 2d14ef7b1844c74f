/*
 * Defines the yearly "PPh Final UMKM" report and registers it. pphFinalRows reads the year
 * parameter, takes the monthly figures from pphFinalYear, and returns one row per month plus a
 * "Jumlah" total row. It also fills a figures map whose keys the definition's captions bind to
 * labels in the layout. definition() joins the year parameter, the row function, the rpphfinal
 * layout and the spreadsheet columns under the id "rpphfinal". The column names given to the
 * RowSet are the names the layout fields and sheet columns look up, so all three must stay in
 * step.
 */
#include "tax/pph_final_report.h"

#include "platform/format.h"
#include "reports/report_frame.h"
#include "tax/pph_final.h"

namespace bx::reportdefs {

using reports::Col;
using reports::LayoutBuilder;
using reports::ReportArgs;

namespace {

// Returns the rows and fills `figures` with the header and footer texts. Both are needed, which is
// why the definition stores it as a row function with figures.
report::RowSet pphFinalRows(Database& db, const ReportArgs& args, QVariantMap& figures) {
    // The key must equal the parameter name set in definition(). A missing or non-numeric value
    // gives 0 and is refused on the next line.
    const int year = args.value(QStringLiteral("tahun")).toInt();
    // Only four-digit years pass. For example, 1899 or 0 throws ReportError before the database is
    // read.
    if (year < 1900 || year > 9999) throw report::ReportError(QStringLiteral("Tahun tidak benar !"));
    const PphFinalYear y = pphFinalYear(db, year);
    figures[QStringLiteral("tahun_pajak")] = QString::number(year);
    figures[QStringLiteral("kode_pajak")] = y.taxCode;
    // All warnings become one space-joined text for the footer label, which wraps across the full
    // print width.
    figures[QStringLiteral("peringatan")] = y.warnings.join(QLatin1Char(' '));
    // The status text reads either "Di luar PPh Final UMKM: " followed by the reason, or the fixed
    // "berlaku" text.
    figures[QStringLiteral("status")] = y.outside ? QStringLiteral("Di luar PPh Final UMKM: ") + y.outsideReason
                                                  : QStringLiteral("PPh Final UMKM berlaku");
    std::vector<QVariantList> rows;
    const QString joined = QStringLiteral(", ");
    for (const PphFinalMonth& m : y.months)
        rows.push_back({indonesianMonthName(m.month), m.turnover, m.yearToDate,
                        y.person ? QVariant(m.bandUsed) : QVariant(), m.taxed, m.tax, m.paid, m.remaining, m.overpaid,
                        isoDate(m.dueDate), m.billingCodes.join(joined), m.ntpns.join(joined),
                        m.journals.join(joined)});
    // The total row keeps the same 13 positions. Year-to-date turnover, band, base and due date
    // are null, and the three reference columns are empty strings.
    rows.push_back({QStringLiteral("Jumlah"), y.turnover, QVariant(), QVariant(), QVariant(), y.tax, y.paid,
                    y.remaining, y.overpaid, QVariant(), QString(), QString(), QString()});
    // These names are the keys that the layout's field, money and date calls and the sheet columns
    // use to find each value.
    return report::RowSet(
        {QStringLiteral("bulan"), QStringLiteral("omzet"), QStringLiteral("omzet_sd"), QStringLiteral("bebas"),
         QStringLiteral("dasar"), QStringLiteral("pph"), QStringLiteral("dibayar"), QStringLiteral("kurang_bayar"),
         QStringLiteral("lebih_bayar"), QStringLiteral("jatuh_tempo"), QStringLiteral("kode_billing"),
         QStringLiteral("ntpn"), QStringLiteral("jurnal")},
        rows);
}

reports::ReportDefinition definition() {
    reports::ReportDefinition d;
    d.id = QStringLiteral("rpphfinal");
    d.title = QStringLiteral("PPh Final UMKM");
    d.menu = QStringLiteral("Buku besar");
    reports::ReportParam year;
    year.name = QStringLiteral("tahun");
    year.caption = QStringLiteral("Tahun");
    year.kind = reports::ParamKind::Year;
    d.params = {year};
    // Stored as the variant that also receives the figures map, so the caption labels get their
    // texts.
    d.rowFunctionWithFigures = pphFinalRows;
    d.layout = rpphfinal;
    // Each pair maps a label name in the layout to a key that pphFinalRows writes into the figures
    // map.
    d.captions = {{QStringLiteral("LabelTahun"), QStringLiteral("tahun_pajak")},
                  {QStringLiteral("LabelKode"), QStringLiteral("kode_pajak")},
                  {QStringLiteral("LabelStatus"), QStringLiteral("status")},
                  {QStringLiteral("LabelPeringatan"), QStringLiteral("peringatan")}};
    d.sheetTitle = QStringLiteral("PPH FINAL UMKM");
    d.sheetFile = QStringLiteral("pph_final_umkm");
    // Amount columns are exported as Standard cells and the due date as a Date cell. The text
    // columns (month, billing codes, NTPNs, journals) use the default type.
    d.sheetColumns = {{QStringLiteral("Bulan"), QStringLiteral("bulan")},
                      {QStringLiteral("Omzet Bruto"), QStringLiteral("omzet"), CellType::Standard},
                      {QStringLiteral("Omzet s.d. Bulan Ini"), QStringLiteral("omzet_sd"), CellType::Standard},
                      {QStringLiteral("Bebas Pajak Terpakai"), QStringLiteral("bebas"), CellType::Standard},
                      {QStringLiteral("Dasar Pajak"), QStringLiteral("dasar"), CellType::Standard},
                      {QStringLiteral("PPh Final"), QStringLiteral("pph"), CellType::Standard},
                      {QStringLiteral("Dibayar"), QStringLiteral("dibayar"), CellType::Standard},
                      {QStringLiteral("Kurang Bayar"), QStringLiteral("kurang_bayar"), CellType::Standard},
                      {QStringLiteral("Lebih Bayar"), QStringLiteral("lebih_bayar"), CellType::Standard},
                      {QStringLiteral("Jatuh Tempo"), QStringLiteral("jatuh_tempo"), CellType::Date},
                      {QStringLiteral("Kode Billing"), QStringLiteral("kode_billing")},
                      {QStringLiteral("NTPN"), QStringLiteral("ntpn")},
                      {QStringLiteral("Jurnal Bayar"), QStringLiteral("jurnal")}};
    // The sample company's 2026: a PT in its third year.
    d.sample = {{QStringLiteral("tahun"), 2026}};
    return d;
}

}  // namespace

// Builds a fresh definition on each call and hands it to the registry.
void registerPphFinalReport(reports::ReportRegistry& registry) { registry.add(definition()); }

// A month prints on two lines: its tax (turnover, band, base, tax, due date)
// and under it its payments (paid, "Kurang Bayar", "Lebih Bayar", billing
// codes, NTPNs, journals), so that every amount column holds the largest
// amount whole on A4 landscape.
report::Layout rpphfinal() {
    LayoutBuilder b = reports::reportLayout(
        QStringLiteral("rpphfinal"), {.title = QStringLiteral("PPh Final UMKM"), .period = false, .landscape = true});
    const double width = b.layout().printWidth();
    // The tax line: month, five amounts, the due date; the payment line under
    // it: three amounts under the first three, the references under the
    // next two, the journals from the due date to the margin.
    const std::vector<Col> c = report::columnsAcross(width,
                                                     {{0, 22},
                                                      report::amountCol(),
                                                      report::amountCol(),
                                                      report::amountCol(),
                                                      report::amountCol(),
                                                      report::amountCol(),
                                                      {0, 22},
                                                      {}},
                                                     3);
    // The payment line reuses the x positions and widths of the turnover, year-to-date and band
    // columns, so paid, "Kurang Bayar" and "Lebih Bayar" sit under them.
    const Col paid = c[1], remaining = c[2], overpaid = c[3];
    // The journals column is not a computed column. Its width runs from the due-date column's left
    // edge to the print width.
    const Col billing{c[4].x, c[4].w}, ntpn{c[5].x, c[5].w}, journals{c[6].x, width - c[6].x};
    // Positions for the captions and values of the header block above the column headings.
    const Col caption{0, 30}, value{31, 120};
    // The headings come as two rows that mirror the detail's two lines, so each heading stands
    // over its field. Billing codes, NTPNs and journals wrap inside their columns, because they
    // are comma-joined lists of any length.
    b.row()
        .text(QStringLiteral("Tahun Pajak         :"), caption)
        .label(QStringLiteral("LabelTahun"), QString(), {value.x, 20})
        .text(QStringLiteral("Kode Pajak :"), {c[2].x, 22})
        .label(QStringLiteral("LabelKode"), QString(), {c[2].x + 23, 40})
        .row()
        .text(QStringLiteral("Status                 :"), caption)
        .label(QStringLiteral("LabelStatus"), QString(), {value.x, width - value.x})
        .row(2)
        .line()
        .row()
        .text(QStringLiteral("Bulan"), c[0])
        .text(QStringLiteral("Omzet Bruto"), c[1])
        .text(QStringLiteral("Omzet s.d. Bln Ini"), c[2])
        .text(QStringLiteral("Bebas Terpakai"), c[3])
        .text(QStringLiteral("Dasar Pajak"), c[4])
        .text(QStringLiteral("PPh Final"), c[5])
        .text(QStringLiteral("Jatuh Tempo"), c[6])
        .row()
        .text(QStringLiteral("Dibayar"), paid)
        .text(QStringLiteral("Kurang Bayar"), remaining)
        .text(QStringLiteral("Lebih Bayar"), overpaid)
        .text(QStringLiteral("Kode Billing"), billing)
        .text(QStringLiteral("NTPN"), ntpn)
        .text(QStringLiteral("Jurnal Bayar"), journals)
        .row(2)
        .line()
        .detail()
        .row(4)
        .field(QStringLiteral("bulan"), c[0])
        .money(QStringLiteral("omzet"), c[1])
        .money(QStringLiteral("omzet_sd"), c[2])
        .money(QStringLiteral("bebas"), c[3])
        .money(QStringLiteral("dasar"), c[4])
        .money(QStringLiteral("pph"), c[5])
        .date(QStringLiteral("jatuh_tempo"), c[6])
        .row(4)
        .money(QStringLiteral("dibayar"), paid)
        .money(QStringLiteral("kurang_bayar"), remaining)
        .money(QStringLiteral("lebih_bayar"), overpaid)
        .field(QStringLiteral("kode_billing"), billing)
        .wrap()
        .field(QStringLiteral("ntpn"), ntpn)
        .wrap()
        .field(QStringLiteral("jurnal"), journals)
        .wrap()
        .reportFooter()
        .row(2)
        .line()
        .row()
        .label(QStringLiteral("LabelPeringatan"), QString(), {0, width})
        .wrap()
        .apply(reports::signatures);
    // The finished layout is what definition() stores and what the registry prints from.
    return b.build();
}

}  // namespace bx::reportdefs
