/*
 * Builds the seven Kas-Bank daily books from two constant tables: four voucher books (cash and
 * bank, receipts and payments) in kMembers and three BG books in kBgMembers. Each definition pairs
 * an SQL text, filtered on an inclusive date range and, for the bank books, a bank name, with a
 * layout function that owns a copy of its member, plus sheet columns and sample arguments.
 * definitions() builds them all once into a static map keyed by id. cashBankReport looks a book up
 * there, and registerCashBankReports adds each book through that lookup. cashBankArgs supplies the
 * named values ":dari", ":sampai" and ":nama_bank" that the queries bind.
 */
#include "reportdefs/cashbank_reports.h"

#include "platform/errors.h"
#include "reports/report_frame.h"

#include <map>

namespace bx::reportdefs {

using reports::Col;
using reports::LayoutBuilder;
using reports::ReportDefinition;

namespace cashbank_reports {

// Used three ways: as the bound parameter `:nama_bank` in the bank query, as the name of the extra
// bank parameter, and as the argument key that cashBankArgs fills and d.captions maps to the bank
// label.
const QString kNamaBank = QStringLiteral("nama_bank");

// The sample company's December 2026.
const QDate kSampleFrom(2026, 12, 1), kSampleTo(2026, 12, 31);

// Picks the query and layout in voucherDefinition: Cash reads hkasbank; Bank reads hbank joined to
// bank for the account number.
enum class Book { Cash, Bank };

// One voucher book. `amount` is the dkasbank column selected AS jumlah, so layouts and sheets read
// a single name whichever side is printed. `tipe` is put into the query text as h.tipe.
struct Member {
    const char* id;
    const char* title;
    Book book;
    const char* tipe;       // "i" receipts, "o" payments
    const char* amount;     // the contra line's column printed
    const char* bankLabel;  // the page header's bank name label (bank books)
    // The bank name used in the sample arguments. Like bankLabel, it is null for the cash books
    // and is read only on the bank branch.
    const char* sampleBank;
};

// Registration follows this order, then kBgMembers. The cash rows leave both bank fields null.
const Member kMembers[] = {
    {"kmasukr", "Laporan Harian Transaksi Kas Masuk", Book::Cash, "i", "kredit", nullptr, nullptr},
    {"kkeluarr", "Laporan Harian Transaksi Kas Keluar", Book::Cash, "o", "debet", nullptr, nullptr},
    {"bmasukr", "Laporan Harian Transaksi Bank Masuk", Book::Bank, "i", "kredit", "Label17", "Bank BCA"},
    {"bkeluarr", "Laporan Harian Transaksi Bank Keluar", Book::Bank, "o", "debet", "Label19", "Bank Mandiri"},
};

// `status` is matched against the bg table's Status column. `dateColumn` both bounds the range and
// leads the sort order.
struct BgMember {
    const char* id;
    const char* title;
    const char* status;
    const char* dateColumn;
};

// Only bgcairr filters and sorts on tgl_cair; the other two use tgl_terima.
const BgMember kBgMembers[] = {
    {"bgmasukr", "Laporan Harian Transaksi BG Masuk", "mb", "tgl_terima"},
    {"bgkeluarr", "Laporan Harian Transaksi BG Keluar", "kb", "tgl_terima"},
    {"bgcairr", "Laporan Harian Pencairan BG Masuk", "ms", "tgl_cair"},
};

// The columns of the voucher books: account, name, amount.
struct VoucherCols {
    // Places across the print width shared by the headings and the detail row, so each heading
    // sits over its field.
    Col akun, nama, jumlah;
};

// Three widths: a fixed 30 for the account, an empty Col for the name, which takes what the other
// two leave, and the standard amount width. They come back in that order.
VoucherCols voucherCols(LayoutBuilder& b) {
    const std::vector<Col> cols = report::columnsAcross(b.layout().printWidth(), {{0, 30}, {}, report::amountCol()});
    return {cols[0], cols[1], cols[2]};
}

// A voucher's group and its first line: number, date and a third caption.
void voucherHead(LayoutBuilder& b, const QStringList& keys, const QString& caption, const QString& column) {
    // Group level 1 breaks whenever any of `keys` changes, so each voucher (number, date,
    // reference, remark and, for banks, the bank and account) starts its own group. The third
    // caption and its field sit from x 95 and 120.
    b.groupHeader(1, keys)
        .row()
        .text(QStringLiteral("No. Trans.    :"), {0, 25})
        .field(QStringLiteral("nomor"), {25, 32})
        .bold()
        .text(QStringLiteral("Tgl :"), {60, 9})
        .date(QStringLiteral("tanggal"), {69, 22})
        .text(caption, {95, 25})
        .field(column, {120, 0});
}

// Column headings and the detail row of the voucher books.
void voucherLines(LayoutBuilder& b, const VoucherCols& c) {
    // Printed in the band that is current when called, so the callers invoke it before opening the
    // group header. The name heading is centred while the name field keeps the column's own
    // alignment.
    b.row()
        .text(QStringLiteral("No. Perkiraan"), c.akun)
        .text(QStringLiteral("Nama Perkiraan"), {c.nama.x, c.nama.w, report::Align::Center})
        .text(QStringLiteral("Jumlah"), c.jumlah)
        .row(2)
        .line();
}

// One detail row per dkasbank line, in the query's `ORDER BY d.id`.
void voucherDetail(LayoutBuilder& b, const VoucherCols& c) {
    b.detail()
        .row()
        .field(QStringLiteral("perkiraan"), c.akun)
        .field(QStringLiteral("deskripsi"), c.nama)
        .money(QStringLiteral("jumlah"), c.jumlah);
}

// The order of steps matters: headings first into the frame's band, then the voucher's group
// header (two rows), the detail, a per-voucher total in the group footer, and a grand total and
// signatures in the report footer.
report::Layout cashLayout(const Member& m) {
    LayoutBuilder b = reports::reportLayout(QString::fromLatin1(m.id), {QString::fromLatin1(m.title)});
    const VoucherCols c = voucherCols(b);
    voucherLines(b, c);
    voucherHead(
        b, {QStringLiteral("nomor"), QStringLiteral("tanggal"), QStringLiteral("no_ref"), QStringLiteral("keterangan")},
        QStringLiteral("No. Ref        :"), QStringLiteral("no_ref"));
    // Second group header row: the remark runs from x 25 with width 0.
    b.row().text(QStringLiteral("Keterangan  :"), {0, 25}).field(QStringLiteral("keterangan"), {25, 0});
    voucherDetail(b, c);
    // Both totals sum jumlah. Their caption is 30 wide and ends where the name column ends; for a
    // name column spanning 30..150 the caption takes 120..150, right beside the amount.
    b.groupFooter(1)
        .row(1)
        .line(c.jumlah)
        .row()
        .text(QStringLiteral("Total         :"), {c.nama.x + c.nama.w - 30, 30})
        .sum(QStringLiteral("jumlah"), c.jumlah)
        .row(2)
        .reportFooter()
        .row(2)
        .line()
        .row()
        .text(QStringLiteral("Total         :"), {c.nama.x + c.nama.w - 30, 30})
        .sum(QStringLiteral("jumlah"), c.jumlah)
        .apply(reports::signatures);
    return b.build();
}

// The frame's own period row is turned off and the range is printed by hand under the bank's name,
// through the labels reports::kFromLabel and kToLabel. The bank's name goes into the label named
// m.bankLabel, which d.captions fills from the nama_bank argument.
report::Layout bankLayout(const Member& m) {
    reports::FrameOptions frame{QString::fromLatin1(m.title)};
    frame.period = false;  // under the bank's name
    LayoutBuilder b = reports::reportLayout(QString::fromLatin1(m.id), frame);
    const Col caption{0, 35};
    b.row()
        .text(QStringLiteral("Nama Bank            :"), caption)
        .label(QString::fromLatin1(m.bankLabel), QString(), {36, 100})
        .bold()
        .row()
        .label(QStringLiteral("Label5"), QStringLiteral("Periode                  :"), caption)
        .label(reports::kFromLabel, QString(), {36, 24})
        .label(QStringLiteral("Label7"), QStringLiteral("Sampai"), {62, 14})
        .label(reports::kToLabel, QString(), {78, 24})
        .gap(2);
    // Computed after the bank and period rows, so the headings follow the two-mm gap.
    const VoucherCols c = voucherCols(b);
    voucherLines(b, c);
    voucherHead(b,
                {QStringLiteral("nomor"), QStringLiteral("tanggal"), QStringLiteral("nama_bank"),
                 QStringLiteral("no_ref"), QStringLiteral("no_rek"), QStringLiteral("keterangan")},
                QStringLiteral("No. Rek.      :"), QStringLiteral("no_rek"));
    // The reference moves to the second header row because the first one shows the account number
    // instead.
    b.row()
        .text(QStringLiteral("Keterangan  :"), {0, 25})
        .field(QStringLiteral("keterangan"), {25, 68})
        .text(QStringLiteral("No. Ref        :"), {95, 25})
        .field(QStringLiteral("no_ref"), {120, 0});
    voucherDetail(b, c);
    b.groupFooter(1)  // a drawn line only: no total per voucher
        .row(2)
        .line()
        .reportFooter()
        .row()
        .text(QStringLiteral("Total      :"), {c.nama.x + c.nama.w - 30, 30})
        .sum(QStringLiteral("jumlah"), c.jumlah)
        .apply(reports::signatures);
    return b.build();
}

// No grouping: one detail row per bg row. The Bank column is the empty Col that takes the rest of
// the width. The total's caption sits in the Tgl. Cair column, right before the amount.
report::Layout bgLayout(const BgMember& m) {
    LayoutBuilder b = reports::reportLayout(QString::fromLatin1(m.id), {QString::fromLatin1(m.title)});
    const std::vector<Col> cols = report::columnsAcross(
        b.layout().printWidth(), {{0, 28}, {0, 26}, {0, 28}, {}, {0, 20}, {0, 20}, report::amountCol()});
    const char* const headings[] = {"No. Trans.", "No. BG", "No. Ref.", "Bank", "Tgl. Terima", "Tgl. Cair", "Jumlah"};
    b.row();
    // Relies on `headings` having exactly as many entries as `cols`; both have seven.
    for (size_t i = 0; i < cols.size(); ++i) b.text(QString::fromLatin1(headings[i]), cols[i]);
    b.row(2)
        .line()
        .detail()
        .row()
        .field(QStringLiteral("nomor"), cols[0])
        .field(QStringLiteral("no_bg"), cols[1])
        .field(QStringLiteral("no_ref"), cols[2])
        .field(QStringLiteral("bank"), cols[3])
        .date(QStringLiteral("tgl_terima"), cols[4])
        .date(QStringLiteral("tgl_cair"), cols[5])
        .money(QStringLiteral("jumlah"), cols[6])
        .reportFooter()
        .row(2)
        .line()
        .row()
        .text(QStringLiteral("Total    :"), {cols[5].x, cols[5].w})
        .sum(QStringLiteral("jumlah"), cols[6])
        .apply(reports::signatures);
    return b.build();
}

// Fields every book shares. The sample is December 2026 with an empty bank name, which the bank
// branch replaces with m.sampleBank.
ReportDefinition baseDefinition(const char* id, const char* title) {
    ReportDefinition d;
    d.id = QString::fromLatin1(id);
    d.title = QString::fromLatin1(title);
    d.menu = QStringLiteral("Kas-Bank");
    d.params = {reports::dateRangeParam()};
    d.sample = cashBankArgs(kSampleFrom, kSampleTo);
    return d;
}

// `%1` and `%2` are filled from kMembers as text. The range and the bank name stay bound
// parameters. For kkeluarr the select ends "d.debet AS jumlah" and the filter reads "h.tipe =
// 'o'".
ReportDefinition voucherDefinition(const Member& m) {
    ReportDefinition d = baseDefinition(m.id, m.title);
    const QString amount = QStringLiteral("d.%1 AS jumlah").arg(QString::fromLatin1(m.amount));
    const QString tipe = QString::fromLatin1(m.tipe);
    if (m.book == Book::Cash) {
        d.sql = QStringLiteral(
                    "SELECT h.nomor, h.tanggal, h.no_ref, h.keterangan, d.perkiraan, d.deskripsi, %1 "
                    "FROM hkasbank h JOIN dkasbank d ON d.nomor = h.nomor "
                    "WHERE h.tipe = '%2' AND h.tanggal >= :dari AND h.tanggal <= :sampai ORDER BY d.id")
                    .arg(amount, tipe);
        // The lambda captures a copy of the member, so the layout can be built any time later
        // without depending on the lifetime of `m`.
        const Member copy = m;
        d.layout = [copy] { return cashLayout(copy); };
    } else {
        // Appended after the date range, so bank books ask for the range first and then the bank.
        reports::ReportParam bank;
        bank.name = kNamaBank;
        bank.caption = QStringLiteral("Nama Bank");
        bank.kind = reports::ParamKind::Bank;
        d.params.push_back(bank);
        // The bank by its name as stored on the voucher; an empty name finds none.
        d.sql = QStringLiteral(
                    "SELECT h.nomor, h.tanggal, h.nama_bank, b.no_rek, h.keterangan, h.no_ref, d.perkiraan, "
                    "d.deskripsi, %1 FROM hbank h JOIN bank b ON b.kode = h.kode_bank "
                    "JOIN dkasbank d ON d.nomor = h.nomor "
                    "WHERE h.nama_bank = :nama_bank AND h.nama_bank <> '' AND h.tipe = '%2' "
                    "AND h.tanggal >= :dari AND h.tanggal <= :sampai ORDER BY d.id")
                    .arg(amount, tipe);
        const Member copy = m;
        d.layout = [copy] { return bankLayout(copy); };
        // For bmasukr this maps "Label17" to the nama_bank argument, so the page header shows the
        // bank that was chosen.
        d.captions = {{QString::fromLatin1(m.bankLabel), kNamaBank}};
        d.sample = cashBankArgs(kSampleFrom, kSampleTo, QString::fromLatin1(m.sampleBank));
    }
    // Both branches export the same seven columns; the bank books' nama_bank and no_rek are not
    // exported.
    d.sheetColumns = {{QStringLiteral("No. Trans."), QStringLiteral("nomor")},
                      {QStringLiteral("Tgl"), QStringLiteral("tanggal"), CellType::Date},
                      {QStringLiteral("No. Ref"), QStringLiteral("no_ref")},
                      {QStringLiteral("Keterangan"), QStringLiteral("keterangan")},
                      {QStringLiteral("No. Perkiraan"), QStringLiteral("perkiraan")},
                      {QStringLiteral("Nama Perkiraan"), QStringLiteral("deskripsi")},
                      {QStringLiteral("Jumlah"), QStringLiteral("jumlah"), CellType::Standard}};
    d.sheetFile = d.id;
    return d;
}

// `%2` occurs three times and all three take the date column. For bgcairr this gives "Status =
// 'ms' AND tgl_cair >= :dari AND tgl_cair <= :sampai ORDER BY tgl_cair, nomor".
ReportDefinition bgDefinition(const BgMember& m) {
    ReportDefinition d = baseDefinition(m.id, m.title);
    const QString date = QString::fromLatin1(m.dateColumn);
    d.sql = QStringLiteral(
                "SELECT nomor, no_bg, no_ref, bank, tgl_terima, tgl_cair, jumlah FROM bg "
                "WHERE Status = '%1' AND %2 >= :dari AND %2 <= :sampai ORDER BY %2, nomor")
                .arg(QString::fromLatin1(m.status), date);
    const BgMember copy = m;
    d.layout = [copy] { return bgLayout(copy); };
    d.sheetColumns = {{QStringLiteral("No. Trans."), QStringLiteral("nomor")},
                      {QStringLiteral("No. BG"), QStringLiteral("no_bg")},
                      {QStringLiteral("No. Ref."), QStringLiteral("no_ref")},
                      {QStringLiteral("Bank"), QStringLiteral("bank")},
                      {QStringLiteral("Tgl. Terima"), QStringLiteral("tgl_terima"), CellType::Date},
                      {QStringLiteral("Tgl. Cair"), QStringLiteral("tgl_cair"), CellType::Date},
                      {QStringLiteral("Jumlah"), QStringLiteral("jumlah"), CellType::Standard}};
    d.sheetFile = d.id;
    return d;
}

// Built on the first call and kept for the program's life. emplace keeps the first entry for a
// repeated key; the seven ids are distinct.
const std::map<QString, ReportDefinition>& definitions() {
    static const std::map<QString, ReportDefinition> all = [] {
        std::map<QString, ReportDefinition> m;
        for (const Member& member : kMembers) m.emplace(QString::fromLatin1(member.id), voucherDefinition(member));
        for (const BgMember& member : kBgMembers) m.emplace(QString::fromLatin1(member.id), bgDefinition(member));
        return m;
    }();
    return all;
}

}  // namespace cashbank_reports

// namaBank defaults to empty. The bank queries then find nothing because of `h.nama_bank <> ''`,
// and the cash and BG queries never read it.
reports::ReportArgs cashBankArgs(const QDate& from, const QDate& to, const QString& namaBank) {
    return {{QStringLiteral("dari"), from}, {QStringLiteral("sampai"), to}, {cashbank_reports::kNamaBank, namaBank}};
}

// Returns a reference into the static map, so it stays valid after the call.
const reports::ReportDefinition& cashBankReport(const QString& id) {
    const auto& all = cashbank_reports::definitions();
    const auto found = all.find(id);
    if (found == all.end()) throw ValidationError(QStringLiteral("Laporan %1 tidak ada.").arg(id));
    return found->second;
}

// Goes through cashBankReport, so the registry receives exactly the definitions held in the map.
void registerCashBankReports(reports::ReportRegistry& registry) {
    for (const auto& member : cashbank_reports::kMembers) registry.add(cashBankReport(QString::fromLatin1(member.id)));
    for (const auto& member : cashbank_reports::kBgMembers)
        registry.add(cashBankReport(QString::fromLatin1(member.id)));
}

}  // namespace bx::reportdefs
