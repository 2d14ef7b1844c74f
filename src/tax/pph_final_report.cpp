#include "tax/pph_final_report.h"

#include "platform/format.h"
#include "reports/report_frame.h"
#include "tax/pph_final.h"

namespace bx::reportdefs {

using reports::Col;
using reports::LayoutBuilder;
using reports::ReportArgs;

namespace {

report::RowSet pphFinalRows(Database& db, const ReportArgs& args, QVariantMap& figures) {
    const int year = args.value(QStringLiteral("tahun")).toInt();
    if (year < 1900 || year > 9999) throw report::ReportError(QStringLiteral("Tahun tidak benar !"));
    const PphFinalYear y = pphFinalYear(db, year);
    figures[QStringLiteral("tahun_pajak")] = QString::number(year);
    figures[QStringLiteral("kode_pajak")] = y.taxCode;
    figures[QStringLiteral("peringatan")] = y.warnings.join(QLatin1Char(' '));
    figures[QStringLiteral("status")] = y.outside ? QStringLiteral("Di luar PPh Final UMKM: ") + y.outsideReason
                                                  : QStringLiteral("PPh Final UMKM berlaku");
    std::vector<QVariantList> rows;
    for (const PphFinalMonth& m : y.months)
        rows.push_back({indonesianMonthName(m.month), m.turnover, m.yearToDate,
                        y.person ? QVariant(m.bandUsed) : QVariant(), m.taxed, m.tax, m.paid, m.remaining,
                        isoDate(m.dueDate), m.journals.join(QStringLiteral(", "))});
    rows.push_back({QStringLiteral("Jumlah"), y.turnover, QVariant(), QVariant(), QVariant(), y.tax, y.paid,
                    y.remaining, QVariant(), QString()});
    return report::RowSet(
        {QStringLiteral("bulan"), QStringLiteral("omzet"), QStringLiteral("omzet_sd"), QStringLiteral("bebas"),
         QStringLiteral("dasar"), QStringLiteral("pph"), QStringLiteral("dibayar"), QStringLiteral("kurang_bayar"),
         QStringLiteral("jatuh_tempo"), QStringLiteral("jurnal")},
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
    d.rowFunctionWithFigures = pphFinalRows;
    d.layout = rpphfinal;
    d.captions = {{QStringLiteral("LabelTahun"), QStringLiteral("tahun_pajak")},
                  {QStringLiteral("LabelKode"), QStringLiteral("kode_pajak")},
                  {QStringLiteral("LabelStatus"), QStringLiteral("status")},
                  {QStringLiteral("LabelPeringatan"), QStringLiteral("peringatan")}};
    d.sheetTitle = QStringLiteral("PPH FINAL UMKM");
    d.sheetFile = QStringLiteral("pph_final_umkm");
    d.sheetColumns = {{QStringLiteral("Bulan"), QStringLiteral("bulan")},
                      {QStringLiteral("Omzet Bruto"), QStringLiteral("omzet"), CellType::Standard},
                      {QStringLiteral("Omzet s.d. Bulan Ini"), QStringLiteral("omzet_sd"), CellType::Standard},
                      {QStringLiteral("Bebas Pajak Terpakai"), QStringLiteral("bebas"), CellType::Standard},
                      {QStringLiteral("Dasar Pajak"), QStringLiteral("dasar"), CellType::Standard},
                      {QStringLiteral("PPh Final"), QStringLiteral("pph"), CellType::Standard},
                      {QStringLiteral("Dibayar"), QStringLiteral("dibayar"), CellType::Standard},
                      {QStringLiteral("Kurang Bayar"), QStringLiteral("kurang_bayar"), CellType::Standard},
                      {QStringLiteral("Jatuh Tempo"), QStringLiteral("jatuh_tempo"), CellType::Date},
                      {QStringLiteral("Jurnal Bayar"), QStringLiteral("jurnal")}};
    // The sample company's 2026: a PT in its third year.
    d.sample = {{QStringLiteral("tahun"), 2026}};
    return d;
}

}  // namespace

void registerPphFinalReport(reports::ReportRegistry& registry) { registry.add(definition()); }

report::Layout rpphfinal() {
    LayoutBuilder b = reports::reportLayout(
        QStringLiteral("rpphfinal"), {.title = QStringLiteral("PPh Final UMKM"), .period = false, .landscape = true});
    const std::vector<Col> c = report::columnsAcross(b.layout().printWidth(), {{0, 22},
                                                                               report::amountCol(),
                                                                               report::amountCol(),
                                                                               report::amountCol(),
                                                                               report::amountCol(),
                                                                               report::amountCol(),
                                                                               report::amountCol(),
                                                                               report::amountCol(),
                                                                               {0, 19},
                                                                               {}});
    const Col caption{0, 30}, value{31, 120};
    b.row()
        .text(QStringLiteral("Tahun Pajak         :"), caption)
        .label(QStringLiteral("LabelTahun"), QString(), value)
        .row()
        .text(QStringLiteral("Kode Pajak           :"), caption)
        .label(QStringLiteral("LabelKode"), QString(), value)
        .row()
        .text(QStringLiteral("Status                 :"), caption)
        .label(QStringLiteral("LabelStatus"), QString(), {value.x, c[9].x + c[9].w - value.x})
        .row(2)
        .line()
        .row()
        .text(QStringLiteral("Bulan"), c[0])
        .text(QStringLiteral("Omzet Bruto"), c[1])
        .text(QStringLiteral("Omzet s.d. Bln Ini"), c[2])
        .text(QStringLiteral("Bebas Terpakai"), c[3])
        .text(QStringLiteral("Dasar Pajak"), c[4])
        .text(QStringLiteral("PPh Final"), c[5])
        .text(QStringLiteral("Dibayar"), c[6])
        .text(QStringLiteral("Kurang Bayar"), c[7])
        .text(QStringLiteral("Jatuh Tempo"), c[8])
        .text(QStringLiteral("Jurnal Bayar"), c[9])
        .row(2)
        .line()
        .detail()
        .row()
        .field(QStringLiteral("bulan"), c[0])
        .money(QStringLiteral("omzet"), c[1])
        .money(QStringLiteral("omzet_sd"), c[2])
        .money(QStringLiteral("bebas"), c[3])
        .money(QStringLiteral("dasar"), c[4])
        .money(QStringLiteral("pph"), c[5])
        .money(QStringLiteral("dibayar"), c[6])
        .money(QStringLiteral("kurang_bayar"), c[7])
        .date(QStringLiteral("jatuh_tempo"), c[8])
        .field(QStringLiteral("jurnal"), c[9])
        .wrap()
        .reportFooter()
        .row(2)
        .line()
        .row()
        .label(QStringLiteral("LabelPeringatan"), QString(), {0, c[9].x + c[9].w})
        .wrap()
        .apply(reports::signatures);
    return b.build();
}

}  // namespace bx::reportdefs
