/*
 * Builds the print layouts and runs for open payables and receivables, meaning items whose status
 * is 'b'. It covers three due-date bands, per-party totals with and without detail, a party's
 * card, a customer's items over a date range, and a salesman's open receivables. Layout helpers
 * share one set of columns from openColumns, so headings, detail rows and footers line up. Each
 * run queries rows, filters them in memory when a band is asked for, then passes rows and layout
 * through openPrint or cardPrint to fill the frame captions and date label. Nothing is written
 * back to the database.
 */
#include "reportdefs/open_positions.h"

#include "core/company.h"
#include "core/database.h"
#include "platform/errors.h"
#include "platform/format.h"
#include "receivables/receipt_print.h"
#include "reportdefs/ageing.h"
#include "reportdefs/arap_blocks.h"
#include "reports/report_frame.h"
#include "reports/report_period.h"
#include "reports/report_query.h"

#include <cmath>

namespace bx::reportdefs {

namespace arap_open {

using report::Align;
using report::Col;
using report::Format;
using report::Layout;
using report::LayoutBuilder;

const QString kPayableParty = QStringLiteral("Nama Pemasok");
const QString kReceivableParty = QStringLiteral("Nama Pelanggan");

// The open items of one side with the columns the layouts bind; the rows of
// a party by date.
const char* openItemsSql(OpenSide side) {
    // Both branches alias the party's name and code to `nama` and `kode`, so every layout here
    // binds the same field names whichever table the rows come from.
    return side == OpenSide::Payables
               ? "SELECT nomor, tanggal, nama_pemasok AS nama, kode_pemasok AS kode, keterangan, sisa, jatuh_tempo, "
                 "Status AS status, debet, kredit, no_ref FROM hutang WHERE Status = 'b' ORDER BY tanggal, nomor"
               : "SELECT nomor, tanggal, nama_pelanggan AS nama, kode_pelanggan AS kode, keterangan, sisa, "
                 "jatuh_tempo, Status AS status, debet, kredit, no_ref FROM piutang WHERE Status = 'b' "
                 "ORDER BY tanggal, nomor";
}

// The columns of the open-item tables: nomor, tanggal, keterangan, jatuh
// tempo, the amount; kode and nama over the first two in the headings.
struct OpenColumns {
    // `nomor` shares `kode`'s cell and `tanggal` starts where `nama` does, because the headings
    // stack the party's code and name on one row over the item's columns on the next.
    Col kode, nama, nomor, tanggal, ket, tempo, jumlah;
};

// Columns are laid out from the right edge at 190 leftwards. If `jumlah` began at 160, `tempo`
// would be {139, 20}, ending one unit before the amount, and `ket` would be {50, 88}, ending at
// 138 just before `tempo`.
OpenColumns openColumns() {
    const Col jumlah = report::amountColEndingAt(190);
    const Col tempo{jumlah.x - 21, 20};
    return {{0, 28}, {29, 60}, {0, 28}, {29, 20}, {50, tempo.x - 51}, tempo, jumlah};
}

// Headings of the band and total reports: the party's code and name, then
// the item's columns.
void openHeadings(LayoutBuilder& b, const QString& kodeHeading, const QString& namaHeading) {
    const OpenColumns c = openColumns();
    b.row()
        .text(kodeHeading, c.kode)
        .text(namaHeading, c.nama)
        .row()
        .text(QStringLiteral("Nomor"), c.nomor)
        .text(QStringLiteral("Tanggal      :"), c.tanggal)
        .text(QStringLiteral("Keterangan"), c.ket)
        .text(QStringLiteral("Jatuh Tempo"), c.tempo)
        .text(QStringLiteral("Jumlah"), c.jumlah)
        .align(Align::Right)
        .row(2)
        .line();
}

// The date row under the title: its caption and the label a run fills.
void dateRow(LayoutBuilder& b, const QString& caption) {
    // The label is placed just after the caption's measured width. A caption measuring 34.2 gives
    // w = 36, so the label starts at 37, whatever padding the caption text holds.
    const double w = std::ceil(report::textWidth(caption)) + 1;
    b.row().text(caption, {0, w}).label(QStringLiteral("LabelTanggal"), QString(), {w + 1, 30}).gap(2);
}

// The sum of `sisa` under the amounts: a party's footer (and the rule over
// it), or the report's grand total.
void sisaFooter(LayoutBuilder& b, const QString& caption) {
    // The rule spans only the amount column. The caption starts at tempo.x - 25 and is 45 wide, so
    // it ends at tempo.x + 20, one unit before `jumlah`, right beside the sum.
    const OpenColumns c = openColumns();
    b.row(2)
        .line({c.jumlah.x, c.jumlah.w})
        .row()
        .text(caption, {c.tempo.x - 25, 45})
        .sum(QStringLiteral("sisa"), c.jumlah)
        .row(2);
}
void sisaGrandTotal(LayoutBuilder& b, const QString& caption) {
    // Opens the report footer itself, so it can follow any group band. The full-width rule and
    // bold caption and sum set the grand total apart from the party subtotals.
    const OpenColumns c = openColumns();
    b.reportFooter()
        .row(2)
        .line()
        .row()
        .text(caption, {c.tempo.x - 25, 45})
        .bold()
        .sum(QStringLiteral("sisa"), report::amountColEndingAt(190, true))
        .bold();
}

// The frame of the totals per party: title and today's date.
LayoutBuilder totalsFrame(OpenSide side, bool withDetail) {
    const bool payables = side == OpenSide::Payables;
    // The name gains a "2" only without detail, giving the same names as the layout functions
    // thutangr/thutangr2 and tpiutangr/tpiutangr2.
    const QString name =
        QString::fromLatin1(payables ? "thutangr" : "tpiutangr") + (withDetail ? QString() : QStringLiteral("2"));
    const QString title = payables ? (withDetail ? QStringLiteral("Laporan Total Hutang (Dengan detail )   ")
                                                 : QStringLiteral("Laporan Total Hutang ( Tanpa detail )   "))
                                   : (withDetail ? QStringLiteral("Laporan Total Piutang ( Dengan detail )   ")
                                                 : QStringLiteral("Laporan Total Piutang ( Tanpa detail )   "));
    LayoutBuilder b = reports::reportLayout(name, {title, false});
    dateRow(b, payables ? QStringLiteral("Sampai Tanggal     :               :")
                        : QStringLiteral("Periode                  :"));
    return b;
}

struct BandWording {
    QString name;
    QString title;
};

// Names and titles are in the order of the band's enum values. From30To60 is 2, so i = 1, which
// selects "uhutangb" or "datareport71".
const BandWording& bandWording(OpenSide side, DueBand band) {
    static const BandWording payables[] = {
        {QStringLiteral("uhutang"), QStringLiteral("Laporan Umur Hutang  (Jatuh tempo < 30 hari) ")},
        {QStringLiteral("uhutangb"), QStringLiteral("Laporan Umur Hutang  (Jatuh tempo antara 30 sampai 60 hari) ")},
        {QStringLiteral("uhutangc"), QStringLiteral("Laporan Umur Hutang  (Jatuh tempo > 60 hari) ")}};
    static const BandWording receivables[] = {
        {QStringLiteral("datareport7"), QStringLiteral("Laporan Umur Piutang  (Jatuh tempo < 30 hari) ")},
        {QStringLiteral("datareport71"),
         QStringLiteral("Laporan Umur Piutang  (Jatuh tempo antara 30 sampai 60 hari) ")},
        {QStringLiteral("datareport72"), QStringLiteral("Laporan Umur Piutang  (Jatuh tempo > 60 hari) ")}};
    // DueBand starts at 1, so subtracting 1 turns the three bands into array indexes 0..2.
    const int i = static_cast<int>(band) - 1;
    return side == OpenSide::Payables ? payables[i] : receivables[i];
}

// A party's group: its code and name, its items, a footer with its sum.
void partyGroups(LayoutBuilder& b, const QStringList& keys, const QString& footerCaption) {
    // Group level 1 breaks whenever `keys` changes. The party header prints code and name in bold,
    // each detail row is one open item, and sisaFooter runs after groupFooter(1) so its rule and
    // sum fall in each party's footer.
    const OpenColumns c = openColumns();
    b.groupHeader(1, keys)
        .row()
        .field(QStringLiteral("kode"), c.kode)
        .bold()
        .field(QStringLiteral("nama"), c.nama)
        .bold()
        .detail()
        .row()
        .field(QStringLiteral("nomor"), c.nomor)
        .date(QStringLiteral("tanggal"), c.tanggal)
        .field(QStringLiteral("keterangan"), c.ket)
        .date(QStringLiteral("jatuh_tempo"), c.tempo)
        .money(QStringLiteral("sisa"), c.jumlah)
        .groupFooter(1);
    sisaFooter(b, footerCaption);
}

Layout bandLayout(OpenSide side, DueBand band) {
    const BandWording& w = bandWording(side, band);
    const bool payables = side == OpenSide::Payables;
    // `false` in the frame settings leaves the period out of the frame. The report's date reaches
    // the print only through the LabelTanggal label that dateRow adds.
    LayoutBuilder b = reports::reportLayout(w.name, {w.title, false});
    dateRow(b, payables ? QStringLiteral("Sampai Tanggal     :               :")
                        : QStringLiteral("Periode                  :"));
    openHeadings(b, payables ? QStringLiteral("Kode   Pemasok") : QStringLiteral("Kode"),
                 payables ? kPayableParty : kReceivableParty);
    partyGroups(b, {QStringLiteral("kode"), QStringLiteral("nama")}, QStringLiteral("Total :"));
    // Only the receivable bands get a grand total; the payable bands end with each supplier's
    // subtotal.
    if (!payables) sisaGrandTotal(b, QStringLiteral("Total :"));
    // The signatures go into the report footer, after the last party's footer and any grand total.
    b.reportFooter().apply(reports::signatures);
    return b.build();
}

// The key order decides the grouping and the order of groups: by code then name, or by name then
// code.
QStringList partyKeys(bool byCode) {
    return byCode ? QStringList{QStringLiteral("kode"), QStringLiteral("nama")}
                  : QStringList{QStringLiteral("nama"), QStringLiteral("kode")};
}

Layout detailTotalsLayout(OpenSide side, const QStringList& keys) {
    const bool payables = side == OpenSide::Payables;
    LayoutBuilder b = totalsFrame(side, true);
    const OpenColumns c = openColumns();
    if (payables) {
        openHeadings(b, QStringLiteral("Kode   Pemasok"), kPayableParty);
        // Payables reuse the band reports' headings and party groups, differing only in the footer
        // caption.
        partyGroups(b, keys, QStringLiteral("SubTotal    :"));
    } else {
        // The customer's name, then its code; the item's reference beside its number.
        const Col nomor{0, 26}, ref{27, 22}, tanggal{50, 20}, ket{71, c.tempo.x - 72};
        // Receivables put the customer's name first and spread the item columns to fit `no_ref`.
        // The group row prints the name in bold, then a fixed "Kode :" and the code.
        b.row()
            .text(kReceivableParty, {0, 60})
            .row()
            .text(QStringLiteral("Nomor"), nomor)
            .text(QStringLiteral("Tanggal      :"), tanggal)
            .text(QStringLiteral("Keterangan"), ket)
            .text(QStringLiteral("Jatuh Tempo"), c.tempo)
            .text(QStringLiteral("Jumlah"), c.jumlah)
            .align(Align::Right)
            .row(2)
            .line()
            .groupHeader(1, keys)
            .row()
            .field(QStringLiteral("nama"), {0, 80})
            .bold()
            .text(QStringLiteral("Kode :"), {82, 12})
            .field(QStringLiteral("kode"), {94, 30})
            .bold()
            .detail()
            .row()
            .field(QStringLiteral("nomor"), nomor)
            .field(QStringLiteral("no_ref"), ref)
            .date(QStringLiteral("tanggal"), tanggal)
            .field(QStringLiteral("keterangan"), ket)
            .date(QStringLiteral("jatuh_tempo"), c.tempo)
            .money(QStringLiteral("sisa"), c.jumlah)
            .groupFooter(1);
        sisaFooter(b, QStringLiteral("SubTotal    :"));
    }
    // Both sides end with the same grand total. Its report footer is still open when the
    // signatures are added on the next line, so they follow it.
    sisaGrandTotal(b, QStringLiteral("Total Seluruhnya :"));
    b.apply(reports::signatures);
    return b.build();
}

Layout plainTotalsLayout(OpenSide side, const QStringList& keys) {
    const bool payables = side == OpenSide::Payables;
    LayoutBuilder b = totalsFrame(side, false);
    using arap_blocks::PartyLineColumn;
    if (payables) {
        // Code, name, then what is owed, paid and still open per supplier.
        const Col sisa = report::amountColEndingAt(190);
        const Col paid = report::amountColEndingAt(sisa.x - 1);
        const Col owed = report::amountColEndingAt(paid.x - 1);
        const Col nama{29, owed.x - 30};
        // The sums run over each party's items: kredit as the amount owed, debet as the amount
        // paid, and sisa as what is still open. The name column is passed again with the total's
        // caption.
        arap_blocks::partyLines(b, keys,
                                {{QStringLiteral("Kode Pemasok"), QStringLiteral("kode"), {0, 28}},
                                 {kPayableParty, QStringLiteral("nama"), nama},
                                 {QStringLiteral("Total Hutang"), QStringLiteral("kredit"), owed, PartyLineColumn::Sum},
                                 {QStringLiteral("Dibayar"), QStringLiteral("debet"), paid, PartyLineColumn::Sum},
                                 {QStringLiteral("Sisa Hutang"), QStringLiteral("sisa"), sisa, PartyLineColumn::Sum}},
                                QStringLiteral("Total Seluruhnya :"), nama);
    } else {
        // Receivables without detail print a fixed "Kode :" text, the code, the name and the sum
        // of sisa per customer.
        const Col jumlah = report::amountColEndingAt(190);
        const Col nama{51, jumlah.x - 52};
        arap_blocks::partyLines(b, keys,
                                {{QStringLiteral("Kode"), QStringLiteral("Kode :"), {0, 12}, PartyLineColumn::Fixed},
                                 {QString(), QStringLiteral("kode"), {12, 38}},
                                 {kReceivableParty, QStringLiteral("nama"), nama},
                                 {QStringLiteral("Jumlah"), QStringLiteral("sisa"), jumlah, PartyLineColumn::Sum}},
                                QStringLiteral("Total Seluruhnya :"), nama);
    }
    b.apply(reports::signatures);
    return b.build();
}

// The open items of a side.
report::RowSet openItems(Database& db, OpenSide side) {
    return reports::queryRows(db, QString::fromLatin1(openItemsSql(side)));
}

report::DocumentPrint openPrint(Database& db, Layout layout, report::RowSet rows, const QString& dateText) {
    // The print caption starts empty and is then taken from the title label, after
    // setFrameCaptions has filled the frame for this database.
    report::DocumentPrint out{std::move(layout), std::move(rows), QString()};
    reports::setFrameCaptions(out.layout, db);
    out.caption = out.layout.item(reports::kTitleLabel).caption;
    // Guarded so a layout without the date label is left as it is. Every layout built in this file
    // has one.
    if (out.layout.hasItem(QStringLiteral("LabelTanggal")))
        out.layout.setCaption(QStringLiteral("LabelTanggal"), dateText);
    return out;
}

// Today as the totals print it: "DD/MM/YY".
QString shortDate(const QDate& day) { return day.toString(QStringLiteral("dd/MM/yy")); }

// A customer's card: the company, and the customer's name from its first row.
report::DocumentPrint cardPrint(Database& db, Layout layout, report::RowSet rows, const QString& caption) {
    report::DocumentPrint out{std::move(layout), std::move(rows), caption};
    // A database with no company record gives an empty record, so the company labels print blank
    // instead of failing.
    const CompanyRecord company = loadCompany(db).value_or(CompanyRecord{});
    out.layout.setCaption(QStringLiteral("Label2"), company.nama);
    out.layout.setCaption(QStringLiteral("Label3"), company.alamat);
    // The customer's name is read from the first row only; with no rows, Label6 keeps the text it
    // was laid out with.
    if (!out.rows.empty())
        out.layout.setCaption(QStringLiteral("Label6"), out.rows.value(0, QStringLiteral("nama_pelanggan")).toString());
    return out;
}

}  // namespace arap_open

using namespace arap_open;

bool inDueBand(DueBand band, qint64 d) {
    switch (band) {
        // Negative days, meaning items not yet due, fall in no band. For example, 29 is in the
        // first band, 30 and 60 are in the second, and 61 is in the third.
        case DueBand::UpTo29: return d >= 0 && d < 30;
        case DueBand::From30To60: return d >= 30 && d <= 60;
        case DueBand::Over60: return d > 60;
    }
    // Reached only for a value outside the three named bands; such a value matches no band.
    return false;
}

report::Layout uhutang() { return bandLayout(OpenSide::Payables, DueBand::UpTo29); }
report::Layout uhutangb() { return bandLayout(OpenSide::Payables, DueBand::From30To60); }
report::Layout uhutangc() { return bandLayout(OpenSide::Payables, DueBand::Over60); }
report::Layout datareport7() { return bandLayout(OpenSide::Receivables, DueBand::UpTo29); }
report::Layout datareport71() { return bandLayout(OpenSide::Receivables, DueBand::From30To60); }
report::Layout datareport72() { return bandLayout(OpenSide::Receivables, DueBand::Over60); }
report::Layout thutangr() { return detailTotalsLayout(OpenSide::Payables, partyKeys(true)); }
report::Layout thutangr2() { return plainTotalsLayout(OpenSide::Payables, partyKeys(true)); }
report::Layout tpiutangr() { return detailTotalsLayout(OpenSide::Receivables, partyKeys(true)); }
report::Layout tpiutangr2() { return plainTotalsLayout(OpenSide::Receivables, partyKeys(true)); }

// Built on A4 with its own builder instead of reportLayout. The amount column ends at the paper's
// print width, not at 190.
report::Layout tpiutangR6() {
    using arap_blocks::PartyLineColumn;
    LayoutBuilder b(QStringLiteral("tpiutangR6"));
    b.paper(report::Paper::a4());
    const double width = b.layout().printWidth();
    const Col jumlah = report::amountColEndingAt(width);
    arap_blocks::reportHeaderFrame(b, QStringLiteral("Laporan Total Piutang "))
        .row()
        .label(QStringLiteral("Label5"), QStringLiteral("Periode                  :"), {0, 35})
        .label(QStringLiteral("LabelTanggal"), QString(), {36, 30})
        .gap(2)
        .pageHeader();
    // Grouped by salesman, then customer code, then name, with one line per customer carrying the
    // sum of sisa. The total's caption sits in the 24 units just before the amount.
    arap_blocks::partyLines(b, {QStringLiteral("sales"), QStringLiteral("kode"), QStringLiteral("nama")},
                            {{QStringLiteral("Sales"), QStringLiteral("sales"), {0, 38}},
                             {QStringLiteral("Kode   Pelanggan"), QStringLiteral("kode"), {39, 30}},
                             {kReceivableParty, QStringLiteral("nama"), {70, jumlah.x - 71}},
                             {QStringLiteral("Jumlah"), QStringLiteral("sisa"), jumlah, PartyLineColumn::Sum}},
                            QStringLiteral("Total :"), {jumlah.x - 25, 24});
    b.apply(reports::signatures);
    return b.build();
}

report::DocumentPrint openItemsInBand(Database& db, OpenSide side, DueBand band, const QDate& reference,
                                      const QString& referenceText) {
    // Filters every open item of the side in memory against the reference date, not in SQL. The
    // kept set takes the same columns so the band layout binds the same fields.
    const report::RowSet all = openItems(db, side);
    report::RowSet kept(all.columns());
    const int due = all.require(QStringLiteral("jatuh_tempo"));
    for (int i = 0; i < all.size(); ++i) {
        // daysPastDue gives no value for an item without a due date, and such an item is skipped.
        // For example, an item 45 days past due on the reference date is kept only for From30To60.
        const std::optional<qint64> d = daysPastDue(all.row(i).at(due), reference);
        if (d && inDueBand(band, *d)) kept.addRow(all.row(i));
    }
    return openPrint(db, bandLayout(side, band), std::move(kept), referenceText);
}

report::DocumentPrint openTotals(Database& db, OpenSide side, bool withDetail, bool byCode, const QDate& today) {
    const QStringList keys = partyKeys(byCode);
    // No filtering is done here: every open item is printed, and only the layout and the group key
    // order differ.
    Layout layout = withDetail ? detailTotalsLayout(side, keys) : plainTotalsLayout(side, keys);
    report::RowSet rows = openItems(db, side);
    return openPrint(db, std::move(layout), std::move(rows), shortDate(today));
}

report::DocumentPrint partyCard(Database& db, OpenSide side, const QString& code) {
    const bool payables = side == OpenSide::Payables;
    // The code is checked trimmed before the database is touched, so a blank or all-space code is
    // refused with the side's message.
    if (code.trimmed().isEmpty())
        throw ValidationError(payables ? QStringLiteral("Pilih pemasok dulu !")
                                       : QStringLiteral("Pilih pelanggan dulu !"));
    return payables ? openPayablesLedger(db, code) : openReceivablesLedger(db, code);
}

report::DocumentPrint customerCardOfRange(Database& db, const QString& code, const QDate& from, const QDate& to) {
    // The period is checked before the code, so a bad range is reported first.
    reports::checkPeriod(from, to);
    if (code.trimmed().isEmpty()) throw ValidationError(QStringLiteral(" Nama Pelanggan Belum dipilih..."));
    // There is no status filter, so settled items appear too. The range is inclusive at both ends
    // and the code is matched trimmed.
    report::RowSet rows = reports::queryRows(
        db,
        QStringLiteral("SELECT kode_pelanggan, nama_pelanggan, nomor, tanggal, no_ref, keterangan, debet, kredit, sisa "
                       "FROM piutang WHERE kode_pelanggan = ? AND tanggal >= ? AND tanggal <= ? "
                       "ORDER BY tanggal, nomor"),
        {code.trimmed(), reports::dateParam(from), reports::dateParam(to)});
    return cardPrint(db, tPiutangR3(), std::move(rows), QStringLiteral("Buku Bantu Piutang "));
}

report::DocumentPrint salesmanOpenReceivables(Database& db, const QString& salesman, const QDate& today) {
    // The inner join drops any receivable whose customer code has no pelanggan row. `sales` comes
    // from the customer's current record, while the filter uses the salesman stored on the
    // receivable.
    report::RowSet rows = reports::queryRows(
        db,
        QStringLiteral("SELECT p.nomor, p.tanggal, p.nama_pelanggan AS nama, p.kode_pelanggan AS kode, p.keterangan, "
                       "p.sisa, p.jatuh_tempo, p.Status AS status, c.nama_sales AS sales "
                       "FROM piutang p JOIN pelanggan c ON c.kode = p.kode_pelanggan "
                       "WHERE p.sales = ? AND p.Status = 'b' ORDER BY p.tanggal, p.nomor"),
        {salesman});
    return openPrint(db, tpiutangR6(), std::move(rows), shortDate(today));
}

}  // namespace bx::reportdefs
