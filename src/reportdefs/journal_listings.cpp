/*
 * Builds the definitions of the journal and ledger listings and the rows of the account flow. Each
 * definition starts from `rangeDefinition`, then gets a layout function, sheet columns and either
 * an SQL text with named placeholders or a `rowFunction` that fills rows in memory. The argument
 * keys below connect `journalRangeArgs`/`journalAccountArgs`, those placeholders, the caption
 * bindings and the flow's lookups, so they must stay in step. Each definition is built once into a
 * function-local static and then added to a registry. `accountCardPrint` reuses the account card's
 * run to give a layout and rows for the preview.
 */
#include "reportdefs/journal_listings.h"

#include "core/database.h"
#include "ledger/balance_replay.h"
#include "reportdefs/account_card.h"
#include "reports/report_frame.h"
#include "reports/report_period.h"
#include "reports/report_query.h"

namespace bx::reportdefs {

using reports::Col;
using reports::Format;
using reports::LayoutBuilder;
using reports::ReportArgs;
using reports::ReportDefinition;

namespace journal_listings {

// Key of the account argument. It is also the name the SQL binds as `:perkiraan`, the key
// `accountFlowRows` is read from, and the source of caption `Label16`.
const QString kPerkiraan = QStringLiteral("perkiraan");
// Holds the account's name as chosen. No SQL reads it; only the `Label19` caption binding uses it.
const QString kNama = QStringLiteral("perkiraan_nama");
// `kDari` and `kSampai` are the period bounds, bound as `:dari`/`:sampai`. Both are inclusive,
// because every query here compares with `>=` and `<=`.
const QString kDari = QStringLiteral("dari");
const QString kSampai = QStringLiteral("sampai");

// The account chosen on Flaporan5: picked only; the flow and the general
// ledger print nothing without one.
reports::ReportParam accountParam() {
    // Only name, caption and kind are set. Unlike the card's account parameter, no `missing`
    // message is given here.
    reports::ReportParam p;
    p.name = kPerkiraan;
    p.caption = QStringLiteral("Nomor Perkiraan");
    p.kind = reports::ParamKind::Account;
    return p;
}

// Common base for all five listings: the "Buku besar" menu group, a single date-range parameter
// and a March 2026 sample. Callers then set `sql` or `rowFunction`, the layout and the sheet.
// `accountDefinition` and `subLedger` overwrite `params`/`sample`.
ReportDefinition rangeDefinition(const QString& id, const QString& title) {
    ReportDefinition d;
    d.id = id;
    d.title = title;
    d.menu = QStringLiteral("Buku besar");
    d.params = {reports::dateRangeParam()};
    // March 2026 of the sample company.
    d.sample = journalRangeArgs(QDate(2026, 3, 1), QDate(2026, 3, 31));
    return d;
}

ReportDefinition accountDefinition(const QString& id, const QString& title, const QString& samplePerkiraan,
                                   const QString& sampleNama) {
    // Built on `rangeDefinition`, so the menu and title are kept, but the parameters become
    // account first, then the period.
    ReportDefinition d = rangeDefinition(id, title);
    d.params = {accountParam(), reports::dateRangeParam()};
    // Binds the layout labels `Label16`/`Label19`, placed by `accountRows`, to the `perkiraan` and
    // `perkiraan_nama` arguments. Their text therefore comes from the arguments and not from the
    // query.
    d.captions = {{QStringLiteral("Label16"), kPerkiraan}, {QStringLiteral("Label19"), kNama}};
    // The sample goes through `journalAccountArgs`, so the sample account number is trimmed the
    // same way a chosen one is.
    d.sample = journalAccountArgs(samplePerkiraan, sampleNama, QDate(2026, 3, 1), QDate(2026, 3, 31));
    return d;
}

// The account's number and name under the period (a12, a15).
void accountRows(LayoutBuilder& b, const QString& numberCaption, const QString& nameCaption) {
    // `Col` is `{x, w}`: captions sit at x 0 with width 35 and values at x 36 with width 120. The
    // value labels start empty and are filled from the definition's captions.
    const Col caption{0, 35}, value{36, 120};
    b.row()
        .text(numberCaption, caption)
        .label(QStringLiteral("Label16"), QString(), value)
        .row()
        .text(nameCaption, caption)
        .label(QStringLiteral("Label19"), QString(), value)
        .gap(2);
}

// ---------------------------------------------------------------- layouts

report::Layout rjurnal() {
    LayoutBuilder b = reports::reportLayout(QStringLiteral("rjurnal"), {QStringLiteral("Laporan Jurnal Harian")});
    const double width = b.layout().printWidth();
    // The widths are laid out across the print width. Following the `(the rest)` note on
    // `rbbantu`, the empty `{}` column takes whatever width is left.
    const std::vector<Col> cols = report::columnsAcross(width, {{0, 28}, {}, report::amountCol(), report::amountCol()});
    const Col akun = cols[0], nama = cols[1], debet = cols[2], kredit = cols[3];
    // One group per run of consecutive rows that share journal number, date, description and
    // reference. The header prints those fields, each detail row prints one line, and the footer
    // prints the journal's debit and credit totals under a rule that spans only the two amount
    // columns. For example, with debet.x = 150, kredit.x = 190 and kredit.w = 40, the rule starts
    // at 150 and is 80 wide.
    b.row()
        .text(QStringLiteral("No. Perkiraan"), akun)
        .text(QStringLiteral("Nama Perkiraan"), nama)
        .text(QStringLiteral("Debet"), debet)
        .text(QStringLiteral("Kredit"), kredit)
        .row(2)
        .line()
        .groupHeader(1, {QStringLiteral("nomor"), QStringLiteral("tanggal"), QStringLiteral("keterangan"),
                         QStringLiteral("no_ref")})
        .row()
        .text(QStringLiteral("No. Jurnal"), {0, 20})
        .field(QStringLiteral("nomor"), {20, 34})
        .bold()
        .text(QStringLiteral("Tanggal"), {56, 16})
        .date(QStringLiteral("tanggal"), {72, 22})
        .text(QStringLiteral("No. Ref"), {96, 14})
        .field(QStringLiteral("no_ref"), {110, 0})
        .row()
        .text(QStringLiteral("Ket:"), {0, 10})
        .field(QStringLiteral("keterangan"), {10, 0})
        .detail()
        .row()
        .field(QStringLiteral("perkiraan"), akun)
        .field(QStringLiteral("deskripsi"), nama)
        .money(QStringLiteral("debet"), debet)
        .money(QStringLiteral("kredit"), kredit)
        .groupFooter(1)
        .row(1)
        .line({debet.x, kredit.x + kredit.w - debet.x})
        .row()
        .text(QStringLiteral("Total"), {nama.x, 20})
        .sum(QStringLiteral("debet"), debet)
        .sum(QStringLiteral("kredit"), kredit)
        .row(3)
        .reportFooter()
        .apply(reports::signatures);
    // The frame and the signature block from `reports::signatures` are already part of the builder
    // at this point.
    return b.build();
}

report::Layout rekapjurnal() {
    reports::FrameOptions frame{QStringLiteral("Laporan Rekap Jurnal")};
    frame.companyCaption = QStringLiteral("Nama Koperasi :");
    // Same frame as the other listings, with the company caption text replaced.
    LayoutBuilder b = reports::reportLayout(QStringLiteral("rekapjurnal"), frame);
    const double width = b.layout().printWidth();
    const std::vector<Col> cols =
        report::columnsAcross(width, {{0, 24}, {}, report::amountCol(), report::amountCol(), report::amountCol()});
    const Col akun = cols[0], nama = cols[1], debet = cols[2], kredit = cols[3], mutasi = cols[4];
    // The detail band is left empty, so no line is printed per row. The group footer prints one
    // summed line for each run of consecutive rows with the same account, and the report footer
    // totals debit and credit only, without `mutasi`.
    b.row()
        .text(QStringLiteral("No"), akun)
        .text(QStringLiteral("Perkiraan"), nama)
        .text(QStringLiteral("Debet"), debet)
        .text(QStringLiteral("Kredit"), kredit)
        .text(QStringLiteral("Mutasi"), mutasi)
        .row(2)
        .line()
        .groupHeader(1, {QStringLiteral("perkiraan"), QStringLiteral("deskripsi")})
        .detail()
        .groupFooter(1)
        .row()
        .field(QStringLiteral("perkiraan"), akun)
        .field(QStringLiteral("deskripsi"), nama)
        .sum(QStringLiteral("debet"), debet)
        .sum(QStringLiteral("kredit"), kredit)
        .sum(QStringLiteral("mutasi"), mutasi)
        .reportFooter()
        .row(2)
        .line()
        .row()
        .text(QStringLiteral("Total"), {nama.x, 20})
        .sum(QStringLiteral("debet"), debet)
        .sum(QStringLiteral("kredit"), kredit)
        .apply(reports::signatures);
    return b.build();
}

report::Layout rbbantu() {
    reports::FrameOptions frame{QStringLiteral("Laporan Buku Bantu")};
    frame.landscape = true;
    // Landscape, because this listing has eight columns.
    LayoutBuilder b = reports::reportLayout(QStringLiteral("rbbantu"), frame);
    const double width = b.layout().printWidth();
    // Tanggal, Nomor Jurnal, kode, Keterangan (the rest), No. Referensi, Debet, Kredit, Saldo.
    const std::vector<Col> cols = report::columnsAcross(
        width, {{0, 20}, {0, 30}, {0, 10}, {}, {0, 30}, report::amountCol(), report::amountCol(), report::amountCol()});
    const Col tanggal = cols[0], nomor = cols[1], kode = cols[2], ket = cols[3], ref = cols[4], debet = cols[5],
              kredit = cols[6], saldo = cols[7];
    // The heading row has no caption over the `kode` column. The group header names the account in
    // bold, and the detail prints each line with the `saldo` read from storage, not recomputed
    // here. The footer's "Mutasi" row sums the `mutasi` field (debit minus credit from the SQL)
    // and places it in the debit column.
    b.row()
        .text(QStringLiteral("Tanggal"), tanggal)
        .text(QStringLiteral("Nomor Jurnal"), nomor)
        .text(QStringLiteral("Keterangan"), ket)
        .text(QStringLiteral("No. Referensi"), ref)
        .text(QStringLiteral("Debet"), debet)
        .text(QStringLiteral("Kredit"), kredit)
        .text(QStringLiteral("Saldo"), saldo)
        .row(2)
        .line()
        .groupHeader(1, {QStringLiteral("perkiraan"), QStringLiteral("deskripsi")})
        .row()
        .text(QStringLiteral("No. Perkiraan"), {0, 28})
        .field(QStringLiteral("perkiraan"), {28, 30})
        .bold()
        .text(QStringLiteral("Nama Perkiraan"), {60, 30})
        .field(QStringLiteral("deskripsi"), {90, 120})
        .bold()
        .detail()
        .row()
        .date(QStringLiteral("tanggal"), tanggal)
        .field(QStringLiteral("nomor"), nomor)
        .field(QStringLiteral("kode"), kode)
        .field(QStringLiteral("keterangan"), ket)
        .field(QStringLiteral("no_ref"), ref)
        .money(QStringLiteral("debet"), debet)
        .money(QStringLiteral("kredit"), kredit)
        .money(QStringLiteral("saldo"), saldo)
        .groupFooter(1)
        .row(1)
        .line({debet.x, kredit.x + kredit.w - debet.x})
        .row()
        .text(QStringLiteral("Total"), {ref.x, 20})
        .sum(QStringLiteral("debet"), debet)
        .sum(QStringLiteral("kredit"), kredit)
        .row()
        .text(QStringLiteral("Mutasi :"), {ref.x, 20})
        .sum(QStringLiteral("mutasi"), debet)
        .row(3)
        .reportFooter()
        .apply(reports::signatures);
    return b.build();
}

report::Layout rdbesar() {
    LayoutBuilder b = reports::reportLayout(QStringLiteral("rdbesar"), {QStringLiteral("Laporan Buku Besar")});
    // Called before the column heading, so the account number and name labels print above the
    // table.
    accountRows(b, QStringLiteral("Nomor Perkiraan"), QStringLiteral("Nama Perkiraan"));
    const double width = b.layout().printWidth();
    const std::vector<Col> cols =
        report::columnsAcross(width, {{0, 24}, {}, report::amountCol(), report::amountCol(), report::amountCol()});
    // `cols[1]` is not given a heading; it only supplies the x position of the "Total" caption.
    const Col tanggal = cols[0], debet = cols[2], kredit = cols[3], mutasi = cols[4];
    // Grouped on `tanggal` with an empty detail band, so each date prints a single line of summed
    // debit, credit and `mutasi`. The report footer sums all three over the whole period.
    b.row()
        .text(QStringLiteral("Tanggal"), tanggal)
        .text(QStringLiteral("Debet"), debet)
        .text(QStringLiteral("Kredit"), kredit)
        .text(QStringLiteral("Mutasi"), mutasi)
        .row(2)
        .line()
        .groupHeader(1, {QStringLiteral("tanggal")})
        .detail()
        .groupFooter(1)
        .row()
        .date(QStringLiteral("tanggal"), tanggal)
        .sum(QStringLiteral("debet"), debet)
        .sum(QStringLiteral("kredit"), kredit)
        .sum(QStringLiteral("mutasi"), mutasi)
        .reportFooter()
        .row(2)
        .line()
        .row()
        .text(QStringLiteral("Total"), {cols[1].x, 20})
        .sum(QStringLiteral("debet"), debet)
        .sum(QStringLiteral("kredit"), kredit)
        .sum(QStringLiteral("mutasi"), mutasi)
        .apply(reports::signatures);
    return b.build();
}

report::Layout arusKas() {
    LayoutBuilder b = reports::reportLayout(QStringLiteral("ArusKas"), {QStringLiteral("Laporan Arus Perkiraan")});
    // The captions carry their own colons, unlike `rdbesar`'s.
    accountRows(b, QStringLiteral("Nomor Perkiraan :"), QStringLiteral("Nama Perkiraan   :"));
    const double width = b.layout().printWidth();
    const std::vector<Col> cols =
        report::columnsAcross(width, {{0, 24}, {}, report::amountCol(), report::amountCol(), report::amountCol()});
    const Col akun = cols[0], nama = cols[1], masuk = cols[2], keluar = cols[3], mutasi = cols[4];
    // The columns follow `accountFlowRows`: `t3`/`t4` hold the contra account, `n1` the debit,
    // `n2` the credit and `n3` credit minus debit. Each run of rows with the same contra account
    // collapses into one summed line. The footer splits the totals (`n1`, `n2`) from the movement
    // (`n3`) onto separate rows.
    b.row()
        .text(QStringLiteral("Nomor "), akun)
        .text(QStringLiteral("Perkiraan"), nama)
        .text(QStringLiteral("Masuk"), masuk)
        .text(QStringLiteral("Keluar"), keluar)
        .text(QStringLiteral("Mutasi"), mutasi)
        .row(2)
        .line()
        .groupHeader(1, {QStringLiteral("t3"), QStringLiteral("t4")})
        .detail()  // single contra lines are not printed
        .groupFooter(1)
        .row()
        .field(QStringLiteral("t3"), akun)
        .field(QStringLiteral("t4"), nama)
        .sum(QStringLiteral("n1"), masuk)
        .sum(QStringLiteral("n2"), keluar)
        .sum(QStringLiteral("n3"), mutasi)
        .reportFooter()
        .row(2)
        .line()
        .row()
        .text(QStringLiteral("Total     :"), {nama.x, 25})
        .sum(QStringLiteral("n1"), masuk)
        .sum(QStringLiteral("n2"), keluar)
        .row()
        .text(QStringLiteral("Mutasi  :"), {nama.x, 25})
        .sum(QStringLiteral("n3"), mutasi)
        .apply(reports::signatures);
    return b.build();
}

// ---------------------------------------------------------------- definitions

ReportDefinition dailyJournal() {
    // The inner join on `hjurnal` drops journal lines that have no header. Rows are ordered by
    // line id, and `rjurnal` starts a new group whenever the number, date, description or
    // reference changes from the row before.
    ReportDefinition d = rangeDefinition(QStringLiteral("rjurnal"), QStringLiteral("Laporan Jurnal Harian"));
    d.sql = QStringLiteral(
        "SELECT d.nomor, d.tanggal, h.keterangan, h.no_ref, d.perkiraan, d.deskripsi, d.debet, d.kredit "
        "FROM djurnal d JOIN hjurnal h ON h.nomor = d.nomor "
        "WHERE d.tanggal >= :dari AND d.tanggal <= :sampai ORDER BY d.id");
    d.layout = rjurnal;
    // The sheet exports the flat line rows with the header fields repeated on each line. Amounts
    // use `CellType::Standard` and the date uses `CellType::Date`.
    d.sheetColumns = {{QStringLiteral("No. Jurnal"), QStringLiteral("nomor")},
                      {QStringLiteral("Tanggal"), QStringLiteral("tanggal"), CellType::Date},
                      {QStringLiteral("No. Ref"), QStringLiteral("no_ref")},
                      {QStringLiteral("Keterangan"), QStringLiteral("keterangan")},
                      {QStringLiteral("No. Perkiraan"), QStringLiteral("perkiraan")},
                      {QStringLiteral("Nama Perkiraan"), QStringLiteral("deskripsi")},
                      {QStringLiteral("Debet"), QStringLiteral("debet"), CellType::Standard},
                      {QStringLiteral("Kredit"), QStringLiteral("kredit"), CellType::Standard}};
    d.sheetFile = QStringLiteral("jurnal_harian");
    return d;
}

ReportDefinition journalRecap() {
    // `mutasi` is computed per line as debit minus credit. For example, debet 500000 and kredit 0
    // give 500000, and the layout sums it per account.
    ReportDefinition d = rangeDefinition(QStringLiteral("rekapjurnal"), QStringLiteral("Laporan Rekap Jurnal"));
    // The lines alone: a line whose header is missing still counts.
    d.sql = QStringLiteral(
        "SELECT d.perkiraan, d.deskripsi, d.debet, d.kredit, d.debet - d.kredit AS mutasi, d.tanggal "
        "FROM djurnal d WHERE d.tanggal >= :dari AND d.tanggal <= :sampai ORDER BY d.tanggal, d.perkiraan, d.id");
    d.layout = rekapjurnal;
    d.sheetColumns = {{QStringLiteral("Tanggal"), QStringLiteral("tanggal"), CellType::Date},
                      {QStringLiteral("No. Perkiraan"), QStringLiteral("perkiraan")},
                      {QStringLiteral("Nama Perkiraan"), QStringLiteral("deskripsi")},
                      {QStringLiteral("Debet"), QStringLiteral("debet"), CellType::Standard},
                      {QStringLiteral("Kredit"), QStringLiteral("kredit"), CellType::Standard},
                      {QStringLiteral("Mutasi"), QStringLiteral("mutasi"), CellType::Standard}};
    d.sheetFile = QStringLiteral("rekap_jurnal");
    return d;
}

ReportDefinition subLedger() {
    // Joins `hjurnal` for `kode`, description and reference, so lines without a header are left
    // out here, unlike the recap.
    ReportDefinition d = rangeDefinition(QStringLiteral("rbbantu"), QStringLiteral("Laporan Buku Bantu"));
    // `saldo` as the last recomputation of the account left it.
    d.sql = QStringLiteral(
        "SELECT d.perkiraan, d.deskripsi, d.tanggal, d.nomor, h.kode, h.keterangan, h.no_ref, d.debet, d.kredit, "
        "d.saldo, d.debet - d.kredit AS mutasi FROM djurnal d JOIN hjurnal h ON h.nomor = d.nomor "
        "WHERE d.tanggal >= :dari AND d.tanggal <= :sampai ORDER BY d.tanggal, d.nomor, d.id");
    d.layout = rbbantu;
    d.sheetColumns = {{QStringLiteral("No. Perkiraan"), QStringLiteral("perkiraan")},
                      {QStringLiteral("Tanggal"), QStringLiteral("tanggal"), CellType::Date},
                      {QStringLiteral("Nomor Jurnal"), QStringLiteral("nomor")},
                      {QStringLiteral("Keterangan"), QStringLiteral("keterangan")},
                      {QStringLiteral("No. Referensi"), QStringLiteral("no_ref")},
                      {QStringLiteral("Debet"), QStringLiteral("debet"), CellType::Standard},
                      {QStringLiteral("Kredit"), QStringLiteral("kredit"), CellType::Standard},
                      {QStringLiteral("Saldo"), QStringLiteral("saldo"), CellType::Standard}};
    // The sample below replaces the March range set by `rangeDefinition` with 1 to 10 March.
    d.sheetFile = QStringLiteral("buku_bantu_semua");
    // One week of the sample, all accounts.
    d.sample = journalRangeArgs(QDate(2026, 3, 1), QDate(2026, 3, 10));
    return d;
}

ReportDefinition generalLedger() {
    // The account variant, with the sample account and name passed through `journalAccountArgs`.
    ReportDefinition d = accountDefinition(QStringLiteral("rdbesar"), QStringLiteral("Laporan Buku Besar"),
                                           QStringLiteral("01.1101"), QStringLiteral("Kas"));
    // `nomor`, `keterangan` and `no_ref` are selected but not printed by `rdbesar`, which groups
    // by date; of these, only `nomor` reaches the sheet.
    d.sql = QStringLiteral(
        "SELECT d.tanggal, d.nomor, h.keterangan, h.no_ref, d.debet, d.kredit, d.debet - d.kredit AS mutasi "
        "FROM djurnal d JOIN hjurnal h ON h.nomor = d.nomor WHERE d.perkiraan = :perkiraan "
        "AND d.tanggal >= :dari AND d.tanggal <= :sampai ORDER BY d.tanggal, d.id");
    d.layout = rdbesar;
    d.sheetColumns = {{QStringLiteral("Tanggal"), QStringLiteral("tanggal"), CellType::Date},
                      {QStringLiteral("Nomor Jurnal"), QStringLiteral("nomor")},
                      {QStringLiteral("Debet"), QStringLiteral("debet"), CellType::Standard},
                      {QStringLiteral("Kredit"), QStringLiteral("kredit"), CellType::Standard},
                      {QStringLiteral("Mutasi"), QStringLiteral("mutasi"), CellType::Standard}};
    d.sheetFile = QStringLiteral("buku_besar");
    return d;
}

ReportDefinition accountFlow() {
    ReportDefinition d = accountDefinition(QStringLiteral("ArusKas"), QStringLiteral("Laporan Arus Perkiraan"),
                                           QStringLiteral("01.1104"), QStringLiteral("Bank BCA"));
    // This definition has no SQL; rows come from this callback instead. Missing arguments turn
    // into an empty string and invalid dates through `QVariant` conversion, and `accountFlowRows`
    // handles both (an empty account gives no rows).
    d.rowFunction = [](Database& db, const ReportArgs& args) {
        return accountFlowRows(db, args.value(kPerkiraan).toString(), args.value(kDari).toDate(),
                               args.value(kSampai).toDate());
    };
    d.layout = arusKas;
    // The sheet keeps the per-line detail (`t1` date, `t2` journal) that the printed layout folds
    // away by contra account.
    d.sheetColumns = {{QStringLiteral("Tanggal"), QStringLiteral("t1"), CellType::Date},
                      {QStringLiteral("Nomor Jurnal"), QStringLiteral("t2")},
                      {QStringLiteral("Nomor"), QStringLiteral("t3")},
                      {QStringLiteral("Perkiraan"), QStringLiteral("t4")},
                      {QStringLiteral("Masuk"), QStringLiteral("n1"), CellType::Standard},
                      {QStringLiteral("Keluar"), QStringLiteral("n2"), CellType::Standard},
                      {QStringLiteral("Mutasi"), QStringLiteral("n3"), CellType::Standard}};
    d.sheetFile = QStringLiteral("arus_perkiraan");
    return d;
}

}  // namespace journal_listings

// The keys must match the `:dari`/`:sampai` placeholders. Dates are stored as `QDate` values.
ReportArgs journalRangeArgs(const QDate& from, const QDate& to) {
    return {{journal_listings::kDari, from}, {journal_listings::kSampai, to}};
}

ReportArgs journalAccountArgs(const QString& perkiraan, const QString& nama, const QDate& from, const QDate& to) {
    ReportArgs args = journalRangeArgs(from, to);
    // Trimmed because every query compares the account with `=`, so " 01.1101 " becomes "01.1101".
    // The name is stored exactly as given.
    args[journal_listings::kPerkiraan] = perkiraan.trimmed();
    args[journal_listings::kNama] = nama;
    return args;
}

// Function-local static: built on first call, with initialisation that C++ makes thread-safe.
// Later calls return the same object.
const ReportDefinition& dailyJournalReport() {
    static const ReportDefinition d = journal_listings::dailyJournal();
    return d;
}

const ReportDefinition& journalRecapReport() {
    static const ReportDefinition d = journal_listings::journalRecap();
    return d;
}

const ReportDefinition& subLedgerReport() {
    static const ReportDefinition d = journal_listings::subLedger();
    return d;
}

const ReportDefinition& generalLedgerReport() {
    static const ReportDefinition d = journal_listings::generalLedger();
    return d;
}

const ReportDefinition& accountFlowReport() {
    static const ReportDefinition d = journal_listings::accountFlow();
    return d;
}

// Each call hands the registry one definition.
void registerJournalListings(reports::ReportRegistry& registry) {
    registry.add(dailyJournalReport());
    registry.add(journalRecapReport());
    registry.add(subLedgerReport());
    registry.add(generalLedgerReport());
    registry.add(accountFlowReport());
}

report::RowSet accountFlowRows(Database& db, const QString& perkiraan, const QDate& from, const QDate& to) {
    // The period is checked before the account, so a bad range is handled by `checkPeriod` even
    // when the account is empty.
    reports::checkPeriod(from, to);
    const QString account = perkiraan.trimmed();
    // The seven columns exist even when no rows follow, so an empty result still has the names the
    // layout and sheet refer to.
    report::RowSet rows({QStringLiteral("t1"), QStringLiteral("t2"), QStringLiteral("t3"), QStringLiteral("t4"),
                         QStringLiteral("n1"), QStringLiteral("n2"), QStringLiteral("n3")});
    // An empty or blank account returns the empty row set without querying.
    if (account.isEmpty()) return rows;
    // Each journal once, however many of its lines are on the account.
    const report::RowSet found = reports::queryRows(
        db,
        QStringLiteral("SELECT c.tanggal, c.nomor, c.perkiraan, c.deskripsi, c.debet, c.kredit FROM djurnal c "
                       "WHERE c.perkiraan <> ? AND c.nomor IN (SELECT d.nomor FROM djurnal d "
                       "JOIN hjurnal h ON h.nomor = d.nomor WHERE d.perkiraan = ? AND d.tanggal >= ? "
                       "AND d.tanggal <= ?) ORDER BY c.perkiraan, c.id"),
        {account, account, reports::dateParam(from), reports::dateParam(to)});
    // `n1`/`n2` are the contra line's debit and credit, and `n3` is credit minus debit. For
    // example, debet 0 and kredit 250000 give n3 = 250000, and debet 100000 with kredit 0 gives
    // -100000.
    for (int i = 0; i < found.size(); ++i) {
        const report::RowValues r = found.row(i);
        const double debet = r.value(4).toDouble(), kredit = r.value(5).toDouble();
        rows.addRow({r.value(0), r.value(1), r.value(2), r.value(3), debet, kredit, kredit - debet});
    }
    return rows;
}

JournalListingPrint accountCardPrint(Database& db, const QString& perkiraan, const QDate& from, const QDate& to,
                                     bool withBalances) {
    // The period is checked here as well as inside the card call, before any database work.
    reports::checkPeriod(from, to);
    const AccountCard card = accountCard(db, perkiraan, from, to);
    // The flag is written into `run.args` so that `reportLayoutFor` builds the layout with it. It
    // matches the parameter the card definition uses as `onlyWith` for the per-line balance.
    reports::ReportRun run = card.run.copy();
    run.args[QStringLiteral("saldo_per_baris")] = withBalances;
    // The layout is built before the rows are adjusted below; only the rows are changed
    // afterwards.
    JournalListingPrint print{reports::reportLayoutFor(db, run), accountCardRows(card, withBalances)};
    // The movement of each line in the account's own direction.
    if (!debitNormalByPrefix(card.perkiraan)) {
        const int mutasi = print.rows.require(QStringLiteral("mutasi"));
        for (int i = 0; i < print.rows.size(); ++i)
            print.rows.setValue(i, mutasi, -print.rows.row(i).value(mutasi).toDouble());
    }
    return print;
}

}  // namespace bx::reportdefs
