/*
 * Builds the "Retur PPN Keluaran" report: for a date range, each sales return that carries VAT,
 * laid out for a clerk to enter in Coretax. returnRows sums the lines of the sales the returns
 * name in sen, reads the returns, looks up every named sale's faktur state in one call and turns
 * each return into a row of kColumns with its notes. returnLayout prints those columns two lines a
 * return, and returnSheet exports them with a totals row summed in sen. definition ties rows,
 * layout, sheet and sheet columns together, and outputVatReturnsReport builds it once for
 * registerPpnReports.
 */
#include "tax/ppn_reports.h"

#include "core/database.h"
#include "core/tax_numbers.h"
#include "platform/format.h"
#include "reports/report_frame.h"
#include "reports/report_query.h"
#include "tax/ppn_export.h"
#include "tax/ppn_export_coretax.h"
#include "tax/ppn_faktur_state.h"

#include <QHash>

namespace bx::reportdefs {

using reports::Col;
using reports::LayoutBuilder;
using reports::ReportArgs;
using reports::ReportDefinition;

namespace ppn_reports {

// Used both as the report's id and as the id of its print layout.
const QString kId = QStringLiteral("returppnkeluaran");
const QString kTitle = QStringLiteral("Retur PPN Keluaran");
// The argument keys that outputVatReturnsArgs writes, spelled the same as the :dari and :sampai
// placeholders of both queries below.
const QString kDari = QStringLiteral("dari");
const QString kSampai = QStringLiteral("sampai");

// The notes of a return's row.
const QString kNoSale = QStringLiteral("retur tanpa penjualan");
// Used when no_trans names a sale but the LEFT JOIN found none, so jual is null; kNoSale is for a
// no_trans that is empty or "-".
const QString kSaleMissing = QStringLiteral("penjualan tidak ditemukan");
// Used when the sale's faktur does not stand or stands without a number, unless it was replaced.
const QString kNoInvoiceNumber = QStringLiteral("belum ada No. Faktur Pajak");
const QString kNoBuyerId = QStringLiteral("pelanggan tanpa NPWP maupun NIK");
// Used for a faktur in the Replaced state; its number is never printed.
const QString kReplacementUnknown = QStringLiteral("faktur penjualannya diganti, nomor penggantinya belum diketahui");

// The returns with VAT (a VAT of less than half a sen is none) of the range,
// each with its sale when it names one, and its customer's numbers.
const char* const kReturnsSql =
    "SELECT r.nomor, r.tanggal, r.no_trans, r.kode_pelanggan, r.pelanggan, r.total, r.ppn, s.nomor AS jual, "
    "s.tanggal AS tgl_jual, s.no_faktur_pajak, s.total AS total_jual, p.npwp, p.nik "
    "FROM hrjual r LEFT JOIN hpenjualan s ON s.nomor = r.no_trans "
    "LEFT JOIN pelanggan p ON p.kode = r.kode_pelanggan "
    "WHERE (r.ppn >= 0.005 OR r.ppn <= -0.005) AND r.tanggal >= :dari AND r.tanggal <= :sampai "
    "ORDER BY r.tanggal, r.id";

// The lines of the sales those returns name, to add up in sen as the export does.
const char* const kSaleLinesSql =
    "SELECT d.nomor, d.total FROM dpenjualan d WHERE d.nomor IN (SELECT r.no_trans FROM hrjual r "
    "WHERE (r.ppn >= 0.005 OR r.ppn <= -0.005) AND r.tanggal >= :dari AND r.tanggal <= :sampai)";

// The order of the twelve values in each addRow in returnRows. The layout's fields and the sheet
// columns refer to these names.
const QStringList kColumns = {QStringLiteral("nomor"),
                              QStringLiteral("tanggal"),
                              QStringLiteral("no_trans"),
                              QStringLiteral("tgl_jual"),
                              QStringLiteral("no_faktur_pajak"),
                              QStringLiteral("kode_pelanggan"),
                              QStringLiteral("pelanggan"),
                              QStringLiteral("id_pembeli"),
                              QStringLiteral("dpp"),
                              QStringLiteral("dpp_lain"),
                              QStringLiteral("ppn"),
                              QStringLiteral("keterangan")};

// A null, such as a LEFT JOIN without a match, reads as an empty string.
QString textOf(const QVariant& v) { return v.isNull() ? QString() : v.toString(); }

// The buyer as Coretax knows him: "NPWP" and its 16 digits, else "NIK" and
// its digits; empty without either (an NPWP of only zeros is none).
QString buyerId(const QString& npwp, const QString& nik) {
    // An NPWP is preferred over a NIK. When no 16-digit form can be made, the trimmed text is
    // shown as typed.
    if (!noNpwp(npwp)) return QStringLiteral("NPWP ") + npwp16(npwp).value_or(npwp.trimmed());
    if (!noTaxNumber(nik)) return QStringLiteral("NIK ") + taxDigits(nik).value_or(nik.trimmed());
    return {};
}

// Both queries filter the same range and the same VAT threshold, so saleLines holds exactly the
// sales the returns name.
report::RowSet returnRows(Database& db, const ReportArgs& args) {
    // Keys are in capitals so the lookup by sale.toUpper() below matches whatever the case.
    QHash<QString, qint64> saleLines;  // per sale (its number in capitals), its lines in sen
    {
        const reports::BoundSql bound = reports::bindNamed(QString::fromLatin1(kSaleLinesSql), args);
        const report::RowSet lines = reports::queryRows(db, bound.sql, bound.values);
        // Each line is turned into sen before it is added, so the sum is made of per-line sen
        // values.
        for (int r = 0; r < lines.size(); ++r)
            saleLines[lines.value(r, QStringLiteral("nomor")).toString().toUpper()] +=
                ppnCents(lines.value(r, QStringLiteral("total")).toDouble());
    }
    const reports::BoundSql bound = reports::bindNamed(QString::fromLatin1(kReturnsSql), args);
    const report::RowSet found = reports::queryRows(db, bound.sql, bound.values);
    // Each sale's faktur as it stands: what a return is entered against.
    QStringList sales;
    // Distinct sale numbers, so saleFakturStates is queried once for all returns. Its result is
    // looked up below by the number in capitals.
    for (int r = 0; r < found.size(); ++r)
        if (const QString sale = textOf(found.value(r, QStringLiteral("jual"))); !sale.isEmpty()) sales << sale;
    sales.removeDuplicates();
    const QHash<QString, SaleFaktur> states = saleFakturStates(db, sales);
    report::RowSet rows(kColumns);
    for (int r = 0; r < found.size(); ++r) {
        const auto value = [&](const char* column) { return found.value(r, QString::fromLatin1(column)); };
        const QString noTrans = textOf(value("no_trans")).trimmed();
        const QString sale = textOf(value("jual"));
        // A "free" return has no sale to enter against and prints "-" as its sale.
        const bool free = noTrans.isEmpty() || noTrans == QLatin1String("-");
        QStringList notes;
        // The price returned: the goods at the sale's prices, as much of the
        // sale's base as the export gave them.
        qint64 base = ppnCents(value("total").toDouble());
        QString invoiceNumber;
        if (free) {
            notes << kNoSale;
        } else if (sale.isEmpty()) {
            notes << kSaleMissing;
        } else {
            // A sale with no lines gives 0 from saleLines.value.
            base = coretaxShareOfBase(base, saleLines.value(sale.toUpper()), ppnCents(value("total_jual").toDouble()));
            const SaleFaktur f = states.value(sale.toUpper());
            // netted holds return numbers in capitals. Such a return gets zero amounts and a
            // reason, and skips the buyer and VAT checks through the continue below.
            if (f.netted.contains(textOf(value("nomor")).toUpper())) {
                // The books do not take it off output VAT: nothing to enter.
                const QString vat = formatStandard(value("ppn").toDouble());
                // Three cases: the faktur still stands, so its replacement left the goods out
                // (with a placeholder when its number is unknown); it is NotNeeded, cancelled with
                // everything returned; or it was cancelled and sent again without these goods.
                const QString why =
                    f.live() ? QStringLiteral("faktur pengganti %1 sudah tanpa barang ini")
                                   .arg(f.number.isEmpty() ? QStringLiteral("(nomornya belum diketahui)") : f.number)
                    : f.state == FakturState::NotNeeded
                        ? QStringLiteral("faktur %1 dibatalkan, barangnya diretur seluruhnya").arg(f.number)
                        : QStringLiteral("faktur %1 dibatalkan, faktur yang dikirim lagi tanpa barang ini")
                              .arg(f.number);
                notes << QStringLiteral("tidak dientri di Coretax (PPN %1): %2").arg(vat, why);
                rows.addRow(QVariantList{value("nomor"), value("tanggal"), noTrans, value("tgl_jual"), QString(),
                                         value("kode_pelanggan"), value("pelanggan"),
                                         buyerId(textOf(value("npwp")), textOf(value("nik"))), 0.0, 0.0, 0.0,
                                         notes.join(QStringLiteral("; "))});
                continue;
            }
            // Entered against the faktur that stands.
            if (f.live() && f.state != FakturState::Replaced) invoiceNumber = f.number;
            if (f.state == FakturState::Replaced)
                notes << kReplacementUnknown;
            else if (invoiceNumber.isEmpty())
                notes << kNoInvoiceNumber;
        }
        // This check also applies to returns without a sale.
        const QString buyer = buyerId(textOf(value("npwp")), textOf(value("nik")));
        if (buyer.isEmpty()) notes << kNoBuyerId;
        const qint64 otherBase = coretaxOtherBase(base);
        const qint64 vat = ppnCents(value("ppn").toDouble());
        // Coretax works the VAT out of the other base itself.
        if (const qint64 computed = coretaxVat(otherBase); !coretaxVatAgrees(computed, vat))
            notes << QStringLiteral("PPN menurut Coretax %1").arg(formatStandard(double(computed) / 100.0));
        // tgl_jual is left empty when no sale row was joined.
        rows.addRow(QVariantList{value("nomor"), value("tanggal"), free ? QStringLiteral("-") : noTrans,
                                 sale.isEmpty() ? QVariant() : value("tgl_jual"), invoiceNumber,
                                 value("kode_pelanggan"), value("pelanggan"), buyer, double(base) / 100.0,
                                 double(otherBase) / 100.0, double(vat) / 100.0, notes.join(QStringLiteral("; "))});
    }
    return rows;
}

// The columns of the print, two rows a return: the return, its sale, the
// invoice number and the amounts; under them the customer's code and name,
// the buyer's NPWP or NIK under the invoice number and the notes under the
// amounts.
struct Cols {
    Col nomor, tanggal, jual, tglJual, faktur, dpp, dppLain, ppn;
    Col kode() const { return nomor; }
    // Spans from the left edge of tanggal to the right edge of tglJual, so the customer name runs
    // under three header columns.
    Col nama() const { return {tanggal.x, tglJual.x + tglJual.w - tanggal.x}; }
    Col pembeli() const { return faktur; }
    // The notes span the three amount columns.
    Col keterangan() const { return {dpp.x, ppn.x + ppn.w - dpp.x}; }
};

Cols colsOf(LayoutBuilder& b) {
    // Yields eight columns in this order, matching the indices taken just below.
    const std::vector<Col> c = report::columnsAcross(
        b.layout().printWidth(),
        {{0, 26}, {0, 19}, {0, 26}, {0, 19}, {}, report::amountCol(), report::amountCol(), report::amountCol()});
    return {c[0], c[1], c[2], c[3], c[4], c[5], c[6], c[7]};
}

report::Layout returnLayout() {
    // Landscape, because each detail line carries eight columns.
    LayoutBuilder b = reports::reportLayout(kId, {.title = kTitle, .landscape = true});
    const Cols c = colsOf(b);
    b.row(2)
        .line()
        .row()
        .text(QStringLiteral("No. Retur"), c.nomor)
        .text(QStringLiteral("Tgl. Retur"), c.tanggal)
        .text(QStringLiteral("No. Penjualan"), c.jual)
        .text(QStringLiteral("Tgl. Jual"), c.tglJual)
        .text(QStringLiteral("No. Faktur Pajak"), c.faktur)
        .text(QStringLiteral("Harga Jual / DPP"), c.dpp)
        .text(QStringLiteral("DPP Nilai Lain"), c.dppLain)
        .text(QStringLiteral("PPN"), c.ppn)
        .row()
        .text(QStringLiteral("Kode Pelanggan"), c.kode())
        .text(QStringLiteral("Nama Pelanggan"), c.nama())
        .text(QStringLiteral("NPWP / NIK"), c.pembeli())
        .text(QStringLiteral("Keterangan"), c.keterangan())
        .row(2)
        .line()
        .detail()
        .row()
        .field(QStringLiteral("nomor"), c.nomor)
        .date(QStringLiteral("tanggal"), c.tanggal)
        .field(QStringLiteral("no_trans"), c.jual)
        .date(QStringLiteral("tgl_jual"), c.tglJual)
        .field(QStringLiteral("no_faktur_pajak"), c.faktur)
        .money(QStringLiteral("dpp"), c.dpp)
        .money(QStringLiteral("dpp_lain"), c.dppLain)
        .money(QStringLiteral("ppn"), c.ppn)
        .row()
        .field(QStringLiteral("kode_pelanggan"), c.kode())
        .field(QStringLiteral("pelanggan"), c.nama())
        .field(QStringLiteral("id_pembeli"), c.pembeli())
        .field(QStringLiteral("keterangan"), c.keterangan())
        .wrap()
        .row(1)
        .reportFooter()
        .row(2)
        .line()
        .row()
        .text(QStringLiteral("Total :"), c.nomor)
        .count({c.tanggal.x, 12, report::Align::Right})
        .text(QStringLiteral("retur"), {c.tanggal.x + 13, 20})
        .sum(QStringLiteral("dpp"), c.dpp)
        .sum(QStringLiteral("dpp_lain"), c.dppLain)
        .sum(QStringLiteral("ppn"), c.ppn)
        .apply(reports::signatures);
    return b.build();
}

// The sheet: a row per return as the columns say, then the totals as the
// print ends: "Total : n retur" and the sums of the three amounts.
SheetExport returnSheet(const reports::ReportRun& run, bool autoFormat) {
    // On this copy the sheet function is cleared, so the copy is exported by its sheetColumns
    // alone, not through returnSheet again.
    ReportDefinition byColumns = *run.definition;
    byColumns.sheet = nullptr;
    // The rows are copied because run.rows is read again below for the totals.
    SheetExport s = reports::reportSheet({&byColumns, run.args, run.rows.copy(), run.figures}, autoFormat);
    // One cell per sheet column. Only the first cell and the amount cells are filled; the rest
    // stay null.
    QVariantList total(QVariantList::size_type(byColumns.sheetColumns.size()));
    total[0] = QStringLiteral("Total : %1 retur").arg(run.rows.size());
    for (size_t i = 0; i < byColumns.sheetColumns.size(); ++i) {
        // Only the Standard columns (dpp, dpp_lain, ppn) are summed. Each cell is taken to sen
        // first, so 0.10 and 0.20 add as 10 + 20 = 30 sen, exported as 0.30.
        if (byColumns.sheetColumns[i].type != CellType::Standard) continue;
        qint64 sum = 0;
        for (int r = 0; r < run.rows.size(); ++r)
            sum += ppnCents(run.rows.value(r, byColumns.sheetColumns[i].column).toDouble());
        total[qsizetype(i)] = double(sum) / 100.0;
    }
    s.rows.push_back(total);
    return s;
}

ReportDefinition definition() {
    ReportDefinition d;
    d.id = kId;
    d.title = kTitle;
    // Beside the sales reports: the right of the catalogue's "Penjualan" group.
    d.menu = QStringLiteral("Penjualan");
    // The report's only parameter is one date range.
    d.params = {reports::dateRangeParam()};
    d.rowFunction = returnRows;
    d.layout = returnLayout;
    d.sheetTitle = kTitle;
    d.sheetFile = QStringLiteral("retur_ppn_keluaran");
    d.sheet = returnSheet;
    d.sheetColumns = {{QStringLiteral("No. Retur"), QStringLiteral("nomor")},
                      {QStringLiteral("Tgl. Retur"), QStringLiteral("tanggal"), CellType::Date},
                      {QStringLiteral("No. Penjualan"), QStringLiteral("no_trans")},
                      {QStringLiteral("Tgl. Jual"), QStringLiteral("tgl_jual"), CellType::Date},
                      {QStringLiteral("No. Faktur Pajak"), QStringLiteral("no_faktur_pajak")},
                      {QStringLiteral("Kode Pelanggan"), QStringLiteral("kode_pelanggan")},
                      {QStringLiteral("Nama Pelanggan"), QStringLiteral("pelanggan")},
                      {QStringLiteral("NPWP / NIK"), QStringLiteral("id_pembeli")},
                      {QStringLiteral("Harga Jual / DPP"), QStringLiteral("dpp"), CellType::Standard},
                      {QStringLiteral("DPP Nilai Lain"), QStringLiteral("dpp_lain"), CellType::Standard},
                      {QStringLiteral("PPN"), QStringLiteral("ppn"), CellType::Standard},
                      {QStringLiteral("Keterangan"), QStringLiteral("keterangan")}};
    // The sample company's July 2026: four returns, two of them of one sale
    // (ST0726KT1214).
    d.sample = outputVatReturnsArgs(QDate(2026, 7, 1), QDate(2026, 7, 31));
    return d;
}

}  // namespace ppn_reports

// Both ends are included, because both queries compare with >= and <=.
ReportArgs outputVatReturnsArgs(const QDate& from, const QDate& to) {
    return {{ppn_reports::kDari, from}, {ppn_reports::kSampai, to}};
}

const ReportDefinition& outputVatReturnsReport() {
    // Built on the first call and shared from then on.
    static const ReportDefinition d = ppn_reports::definition();
    return d;
}

void registerPpnReports(reports::ReportRegistry& registry) { registry.add(outputVatReturnsReport()); }

}  // namespace bx::reportdefs
