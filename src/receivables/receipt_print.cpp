/*
 * Builds the print layouts and filled row sets for the settlement and manual-item slips and for
 * the per-party ledgers of open items. Each slip layout comes from a SlipWording passed through
 * slipLayout. Each slip print pairs that layout with a SlipSource, whose header query fills the
 * head captions and whose lines query fills the row set through slipPrint. Ledgers follow the same
 * split: one static LedgerWording per side drives both ledgerLayout and ledgerPrint, so the
 * layout's group, field and sum names match the row set's columns. Captions are set on a layout
 * only after it is built, by the label names the builders placed.
 */
#include "receivables/receipt_print.h"

#include "core/company.h"
#include "core/database.h"
#include "platform/format.h"

namespace bx {

namespace {

using report::Col;
using report::Format;

// The head rows of the slips: caption and value at the left.
const report::HeadColumns kSettlementHead{{0, 30}, {31, 120}, {}, {}};

// What one slip prints: its head rows, the line table and which of its
// columns the total stands under.
struct SlipWording {
    QString name;
    QString title;
    std::vector<std::vector<report::Cell>> head;
    std::vector<report::LineColumn> columns;
    Col total;
    QString detailCaption = {};  // a caption over the line table; empty: none
};

// Stacks the parts in print order: company header, head rows, a rule three rows down, the optional
// caption, the line table, the total and the signatures. The total's caption starts 25 before the
// total column and is 24 wide, so a total at x 150 puts it at 125. Label17, under the total
// column, later receives the amount that slipPrint reads.
report::Layout slipLayout(const SlipWording& w) {
    report::LayoutBuilder b(w.name);
    b.documentField(QStringLiteral("nomor")).paper(report::Paper::a4()).pageHeader();
    report::companyHeader(
        b, {.nameLabel = QStringLiteral("Label20"), .addressLabel = QStringLiteral("Label21"), .title = w.title});
    report::cellRows(b, w.head);
    b.row(3).line();
    // Only DataReport4's wording sets this caption. Every other slip leaves it empty and gets no
    // extra row.
    if (!w.detailCaption.isEmpty()) b.row().text(w.detailCaption, {0, 60}).bold();
    report::lineTable(b, w.columns);
    report::totalsFooter(b, {w.total.x - 25, 24}, w.total, {{QStringLiteral("Total    :"), QStringLiteral("Label17")}});
    report::signatureRow(
        b, {.signatures = {
                {QStringLiteral("Disiapkan,")}, {QStringLiteral("Disetujui,")}, {QStringLiteral("Diperiksa,")}}});
    return b.build();
}

// Puts the caption in the left column of kSettlementHead and the named label in its value column,
// where slipPrint later sets the text.
std::vector<report::Cell> head(const QString& caption, const QString& label) {
    return report::headRow(kSettlementHead, caption, label);
}

// Where a slip reads its document: the header's table and party column, the
// lines' table and the columns it prints (in the order of `columns`).
struct SlipSource {
    // Bound to the trimmed typed number. The six columns are read by position, so their order must
    // stay as listed.
    const char* header;  // nomor, tanggal, keterangan, party name, cara_bayar, jumlah
    // Bound to the number the header query returned. Its selected columns are copied in order into
    // `columns`, so both lists must have the same length and order.
    const char* lines;
    QStringList columns;   // the row set's columns after "nomor"
    QString notStored;     // %1 the number
    // Set only on the two manual sources. The receipt and payment sources leave it false, so their
    // means prints as text.
    bool dueDate = false;  // the fifth header column is a date (the due date), not the means
};

report::DocumentPrint slipPrint(Database& db, const QString& nomor, report::Layout layout, const SlipSource& src,
                                const QString& caption) {
    // Trimmed so that spaces around the typed number reach neither the query nor the refusal.
    const QString wanted = nomor.trimmed();
    const QVariantList h = db.firstRow(QString::fromLatin1(src.header), {wanted});
    // A number with no header row is refused before any row set is built.
    if (h.isEmpty()) throw report::ReportError(src.notStored.arg(wanted));
    // Every row starts with the document number, so "nomor" (the document field the layout
    // declared) is the first column, followed by the columns the line table names.
    report::DocumentPrint out{std::move(layout), report::RowSet(QStringList{QStringLiteral("nomor")} + src.columns),
                              caption};
    const int width = int(src.columns.size());
    // The lines are read by the stored number h[0], not the typed text. Exactly `width` values are
    // copied from each query row, one per listed column.
    db.eachRow(QString::fromLatin1(src.lines), {h[0]}, [&out, &h, width](const QSqlQuery& q) {
        QVariantList row{h[0]};
        for (int i = 0; i < width; ++i) row.push_back(q.value(i));
        out.rows.addRow(row);
    });
    report::Layout& l = out.layout;
    // Without a company record, the name and address captions print empty.
    const CompanyRecord company = loadCompany(db).value_or(CompanyRecord{});
    l.setCaption(QStringLiteral("Label20"), company.nama);
    l.setCaption(QStringLiteral("Label21"), company.alamat);
    // h holds nomor, tanggal, keterangan, party, means or due date, and amount in that order. So
    // Label6 (the party row) takes index 3 and Label19 (Keterangan) takes index 2.
    l.setCaption(QStringLiteral("Label2"), report::captionOf(h[0]));
    l.setCaption(QStringLiteral("Label4"), report::dateCaption(h[1]));
    l.setCaption(QStringLiteral("Label6"), report::captionOf(h[3]));
    l.setCaption(QStringLiteral("Label19"), report::captionOf(h[2]));
    // The manual items store a due date in the fifth place and print it as a date. Receipts and
    // payments store the means there and print it as text.
    l.setCaption(QStringLiteral("Label23"), src.dueDate ? report::dateCaption(h[4]) : report::captionOf(h[4]));
    // The total under the line table comes from the header's stored amount, not from a sum of the
    // lines.
    l.setCaption(QStringLiteral("Label17"), report::amountCaption(h[5]));
    return out;
}

// What one sub-ledger prints: the party's columns, the caption before its
// name, and which stored column is the amount owed and which the amount paid.
struct LedgerWording {
    QString name;
    QString title;
    QString kode, nama;        // the party's columns
    QString partyCaption;      // before the party's name
    QString codeLabel;         // a label for the party's code; empty: none
    QString tanggal;           // the date's heading
    QString owed, paid;        // the headings over the amount owed and paid
    QString owedCol, paidCol;  // their stored columns
};

// Lays out one group per party, keyed on the wording's code and name columns. The group header
// holds the party head, the column headings and a rule, each item gets one detail row with a
// wrapping remark, and the group footer holds the per-party sums. The owed and paid amounts print
// from the columns the wording names, so one layout serves both sides even though they swap debet
// and kredit.
report::Layout ledgerLayout(const LedgerWording& w) {
    report::LayoutBuilder b(w.name);
    b.paper(report::Paper::a4()).pageHeader();
    report::companyHeader(
        b, {.nameLabel = QStringLiteral("Label2"), .addressLabel = QStringLiteral("Label3"), .title = w.title});
    // Three amount columns wide enough for 999,999,999,999.99; the remark
    // goes on over further lines where it is longer than its column.
    const Col sisa = report::amountColEndingAt(190);
    // Each amount column ends one before the next one begins, so the three sit flush against
    // position 190.
    const Col second = report::amountColEndingAt(sisa.x - 1);
    const Col first = report::amountColEndingAt(second.x - 1);
    // The remark fills the gap after No. Ref.: it starts at 64 and ends one before the first
    // amount column.
    const Col nomor{0, 23}, tanggal{24, 18}, noRef{43, 20}, ket{64, first.x - 65};
    b.groupHeader(1, {w.kode, w.nama}).row(6).text(w.partyCaption, {0, 20}).bold();
    // Only the payables wording has a code label. It prints the code at 21 and pushes the name to
    // 47; without it, the name starts at 21.
    if (!w.codeLabel.isEmpty()) b.label(w.codeLabel, QString(), {21, 25}).bold();
    b.label(QStringLiteral("Label6"), QString(), w.codeLabel.isEmpty() ? Col{21, 120} : Col{47, 120})
        .bold()
        .row()
        .text(QStringLiteral("Nomor"), nomor)
        .text(w.tanggal, tanggal)
        .text(QStringLiteral("No. Ref."), noRef)
        .text(QStringLiteral("Keterangan"), ket)
        .text(w.owed, first)
        .align(report::Align::Right)
        .text(w.paid, second)
        .align(report::Align::Right)
        .text(QStringLiteral("Sisa"), sisa)
        .align(report::Align::Right)
        .row(2)
        .line()
        .detail()
        .row()
        .field(QStringLiteral("nomor"), nomor)
        .date(QStringLiteral("tanggal"), tanggal)
        .field(QStringLiteral("No_ref"), noRef)
        .field(QStringLiteral("keterangan"), ket)
        .wrap()
        .money(w.owedCol, first)
        .money(w.paidCol, second)
        .money(QStringLiteral("sisa"), sisa)
        .groupFooter(1)
        .row(2)
        .line({first.x, 0})
        .row()
        .text(QStringLiteral("Total"), ket)
        .bold()
        .sum(w.owedCol, first)
        .bold()
        .sum(w.paidCol, second)
        .bold()
        .sum(QStringLiteral("sisa"), sisa)
        .bold()
        .reportFooter();
    report::signatureRow(
        b, {.signatures = {
                {QStringLiteral("Disiapkan,")}, {QStringLiteral("Disetujui,")}, {QStringLiteral("Diperiksa,")}}});
    return b.build();
}

// The party's open items by date, on the wording's columns; `table` and the
// party column come from the caller's fixed text, never from typed text.
report::DocumentPrint ledgerPrint(Database& db, const LedgerWording& w, report::Layout layout, const char* query,
                                  const QString& kode) {
    // The row set and the query both put debet and kredit in the same fixed places, so the
    // wording's owedCol and paidCol pick the right amount by name on either side. The first two
    // columns take the wording's party column names, which the group header is keyed on.
    report::DocumentPrint out{
        std::move(layout),
        report::RowSet({w.kode, w.nama, QStringLiteral("nomor"), QStringLiteral("tanggal"), QStringLiteral("No_ref"),
                        QStringLiteral("keterangan"), QStringLiteral("debet"), QStringLiteral("kredit"),
                        QStringLiteral("sisa")}),
        w.title};
    QString code, name;
    // Code and name are taken from the first row whose name is not empty. With no open item they
    // stay empty, and the party captions print blank.
    db.eachRow(QString::fromLatin1(query), {kode.trimmed()}, [&out, &code, &name](const QSqlQuery& q) {
        if (name.isEmpty()) {
            code = q.value(0).toString();
            name = q.value(1).toString();
        }
        // Values are copied by position, so the query's column order must match the row set's.
        out.rows.addRow({q.value(0), q.value(1), q.value(2), q.value(3), q.value(4), q.value(5), q.value(6), q.value(7),
                         q.value(8)});
    });
    const CompanyRecord company = loadCompany(db).value_or(CompanyRecord{});
    out.layout.setCaption(QStringLiteral("Label2"), company.nama);
    // Only the payables wording names a code label, so only its ledger prints the code.
    if (!w.codeLabel.isEmpty()) out.layout.setCaption(w.codeLabel, code);
    out.layout.setCaption(QStringLiteral("Label6"), name);
    return out;
}

// Built once, on the first call. The initialiser follows LedgerWording's member order: no code
// label, debet printed as the amount owed and kredit as the amount paid, matching the receipt save
// that raises kredit on the item.
const LedgerWording& receivablesLedger() {
    static const LedgerWording w{QStringLiteral("tPiutangR3"),     QStringLiteral("Buku Bantu Piutang "),
                                 QStringLiteral("kode_pelanggan"), QStringLiteral("nama_pelanggan"),
                                 QStringLiteral("Pelanggan :"),    QString(),
                                 QStringLiteral("Tanggal      :"), QStringLiteral("Jumlah"),
                                 QStringLiteral("Terbayar"),       QStringLiteral("debet"),
                                 QStringLiteral("kredit")};
    return w;
}

// The amounts are swapped against the receivables wording: kredit is owed and debet is paid,
// matching the payment save that raises debet on the item. The code prints through Label1.
const LedgerWording& payablesLedger() {
    static const LedgerWording w{QStringLiteral("tHutangR3"),    QStringLiteral("Buku Bantu Hutang "),
                                 QStringLiteral("kode_pemasok"), QStringLiteral("nama_pemasok"),
                                 QStringLiteral("Pemasok :"),    QStringLiteral("Label1"),
                                 QStringLiteral("Tanggal"),      QStringLiteral("Jumlah"),
                                 QStringLiteral("Bayar"),        QStringLiteral("kredit"),
                                 QStringLiteral("debet")};
    return w;
}

}  // namespace

// Uses three amount columns, as the ledger does, with the remark ending one before the Piutang
// column and the total printed under Jumlah Bayar. The line keys match the receipt source's
// columns, which is how each printed field finds its value.
report::Layout dataReport9() {
    const Col sisa = report::amountColEndingAt(190);
    const Col bayar = report::amountColEndingAt(sisa.x - 1);
    const Col piutang = report::amountColEndingAt(bayar.x - 1);
    return slipLayout({QStringLiteral("DataReport9"),
                       QStringLiteral("Pembayaran Piutang"),
                       {head(QStringLiteral("Nomor Trans.      :"), QStringLiteral("Label2")),
                        head(QStringLiteral("Tanggal                 :"), QStringLiteral("Label4")),
                        head(QStringLiteral("Nama Pelanggan  :"), QStringLiteral("Label6")),
                        head(QStringLiteral("Keterangan         :"), QStringLiteral("Label19")),
                        head(QStringLiteral("Cara Bayar           :"), QStringLiteral("Label23"))},
                       {{QStringLiteral("Tanggal"), QStringLiteral("dtanggal_st"), {0, 20}, Format::Date},
                        {QStringLiteral("Nomor"), QStringLiteral("dno_ref"), {21, 26}},
                        {QStringLiteral("Keterangan"), QStringLiteral("dketerangan"), {48, piutang.x - 49}},
                        {QStringLiteral("Piutang"), QStringLiteral("dsebelumnya"), piutang, Format::Standard},
                        {QStringLiteral("Jumlah Bayar"), QStringLiteral("djumlah"), bayar, Format::Standard},
                        {QStringLiteral("Sisa"), QStringLiteral("dsisa"), sisa, Format::Standard}},
                       bayar});
}

// Has one amount column; the Nomor Transaksi column prints the line's remark and ends two before
// it. The Jenis Transaksi row has no label to fill, so its fixed wording is added as a second cell
// in the value column.
report::Layout dataReport5() {
    const Col bayar = report::amountColEndingAt(190);
    std::vector<report::Cell> jenis = head(QStringLiteral("Jenis Transaksi   :"), QString());
    jenis.push_back({QStringLiteral("Pembayaran Hutang"), kSettlementHead.value});
    return slipLayout({QStringLiteral("DataReport5"),
                       QStringLiteral("Slip Transaksi Pembayaran Hutang"),
                       {head(QStringLiteral("Nomor Trans.      :"), QStringLiteral("Label2")),
                        head(QStringLiteral("Tanggal                 :"), QStringLiteral("Label4")),
                        head(QStringLiteral("Nama Pemasok     :"), QStringLiteral("Label6")),
                        head(QStringLiteral("Keterangan         :"), QStringLiteral("Label19")), jenis,
                        head(QStringLiteral("Cara Bayar           :"), QStringLiteral("Label23"))},
                       {{QStringLiteral("Nomor Transaksi"), QStringLiteral("dketerangan"), {0, bayar.x - 2}},
                        {QStringLiteral("Jumlah Bayar"), QStringLiteral("djumlah"), bayar, Format::Standard}},
                       bayar});
}

// The slips of the manual items: "Jenis Transaksi" names the mode, the due
// date stands where the means stood.
static report::Layout manualSlipLayout(const QString& name, const QString& title, const QString& partyCaption,
                                       const QString& jenis, const QString& ketHeading, const QString& detailCaption) {
    const Col jumlah = report::amountColEndingAt(190);
    std::vector<report::Cell> kind = head(QStringLiteral("Jenis Transaksi   :"), QString());
    // The kind's wording is a fixed cell, so slipPrint sets nothing on this row.
    kind.push_back({jenis, kSettlementHead.value});
    // The line keys keterangan and jumlah match the manual sources' columns. The due date takes
    // Label23, the label the means uses on the other slips.
    SlipWording w{name,
                  title,
                  {head(QStringLiteral("Nomor Trans.      :"), QStringLiteral("Label2")),
                   head(QStringLiteral("Tanggal                 :"), QStringLiteral("Label4")),
                   head(partyCaption, QStringLiteral("Label6")),
                   head(QStringLiteral("Keterangan         :"), QStringLiteral("Label19")), kind,
                   head(QStringLiteral("Jatuh Tempo         :"), QStringLiteral("Label23"))},
                  {{ketHeading, QStringLiteral("keterangan"), {0, jumlah.x - 2}},
                   {QStringLiteral("Jumlah"), QStringLiteral("jumlah"), jumlah, Format::Standard}},
                  jumlah,
                  detailCaption};
    return slipLayout(w);
}

// Heads the remark column "Keterangan" and adds a "Detail Transaksi" caption above the table.
report::Layout dataReport4() {
    return manualSlipLayout(QStringLiteral("DataReport4"), QStringLiteral("Transaksi Piutang"),
                            QStringLiteral("Nama Pelanggan   :"), QStringLiteral("Transaksi Piutang"),
                            QStringLiteral("Keterangan"), QStringLiteral("Detail Transaksi"));
}

// Uses "Detail Transaksi" as the remark column's heading instead and passes no caption, so no
// caption row is added.
report::Layout datareport2() {
    return manualSlipLayout(QStringLiteral("Datareport2"), QStringLiteral("Slip Transaksi Hutang"),
                            QStringLiteral("Nama Pemasok     :"), QStringLiteral("Transaksi Hutang"),
                            QStringLiteral("Detail Transaksi"), QString());
}

report::DocumentPrint manualReceivableSlip(Database& db, const QString& nomor) {
    // The item's debet is its amount, and jatuh_tempo fills the fifth place, hence dueDate true.
    static const SlipSource src{
        "SELECT nomor, tanggal, keterangan, nama_pelanggan, jatuh_tempo, debet FROM piutang WHERE nomor = ?",
        "SELECT keterangan, debet FROM dtrpiutang WHERE nomor = ? ORDER BY id",
        {QStringLiteral("keterangan"), QStringLiteral("jumlah")},
        QStringLiteral("Piutang %1 belum disimpan"),
        true};
    // The window's title is spelled as the program always spelled it.
    return slipPrint(db, nomor, dataReport4(), src, QStringLiteral("Slip Transaski Piutang"));
}

report::DocumentPrint manualPayableSlip(Database& db, const QString& nomor) {
    // kredit is the payable item's amount, the counterpart of debet on receivables.
    static const SlipSource src{
        "SELECT nomor, tanggal, keterangan, nama_pemasok, jatuh_tempo, kredit FROM hutang WHERE nomor = ?",
        "SELECT keterangan, kredit FROM dtrhutang WHERE nomor = ? ORDER BY id",
        {QStringLiteral("keterangan"), QStringLiteral("jumlah")},
        QStringLiteral("Hutang %1 belum disimpan"),
        true};
    return slipPrint(db, nomor, datareport2(), src, QStringLiteral("Slip Transaksi Hutang"));
}

report::DocumentPrint receiptSlip(Database& db, const QString& nomor) {
    // Here cara_bayar fills the fifth place and prints as text. The six line columns map in order
    // onto the d-prefixed keys that dataReport9 prints.
    static const SlipSource src{
        "SELECT nomor, tanggal, keterangan, pelanggan, cara_bayar, jumlah FROM bpiutang WHERE nomor = ?",
        "SELECT tanggal_st, no_ref, keterangan, sebelumnya, jumlah, sisa FROM dbpiutang WHERE nomor = ? ORDER BY id",
        {QStringLiteral("dtanggal_st"), QStringLiteral("dno_ref"), QStringLiteral("dketerangan"),
         QStringLiteral("dsebelumnya"), QStringLiteral("djumlah"), QStringLiteral("dsisa")},
        QStringLiteral("Penerimaan %1 belum disimpan")};
    return slipPrint(db, nomor, dataReport9(), src, QStringLiteral("Slip Pembayaran Piutang"));
}

report::DocumentPrint paymentSlip(Database& db, const QString& nomor) {
    // The payment's lines carry only the remark and the amount, matching DataReport5's two
    // columns.
    static const SlipSource src{
        "SELECT nomor, tanggal, keterangan, pemasok, cara_bayar, jumlah FROM bhutang WHERE nomor = ?",
        "SELECT keterangan, jumlah FROM dbhutang WHERE nomor = ? ORDER BY id",
        {QStringLiteral("dketerangan"), QStringLiteral("djumlah")},
        QStringLiteral("Pembayaran %1 belum disimpan")};
    return slipPrint(db, nomor, dataReport5(), src, QStringLiteral("Slip Transaksi Pembayaran Hutang"));
}

// Each ledger layout is built from the same static wording its print uses, which keeps the column
// and label names in step.
report::Layout tPiutangR3() { return ledgerLayout(receivablesLedger()); }
report::Layout tHutangR3() { return ledgerLayout(payablesLedger()); }

report::DocumentPrint openReceivablesLedger(Database& db, const QString& kodePelanggan) {
    // Status 'b' is the state the settlement save writes while an item still has a rest; it writes
    // 'l' once the rest reaches 0, so settled items drop out. Rows come by date, then by number.
    return ledgerPrint(db, receivablesLedger(), tPiutangR3(),
                       "SELECT kode_pelanggan, nama_pelanggan, nomor, tanggal, no_ref, keterangan, debet, kredit, sisa "
                       "FROM piutang WHERE kode_pelanggan = ? AND Status = 'b' ORDER BY tanggal, nomor",
                       kodePelanggan);
}

report::DocumentPrint openPayablesLedger(Database& db, const QString& kodePemasok) {
    report::DocumentPrint out =
        ledgerPrint(db, payablesLedger(), tHutangR3(),
                    "SELECT kode_pemasok, nama_pemasok, nomor, tanggal, no_ref, keterangan, debet, kredit, sisa "
                    "FROM hutang WHERE kode_pemasok = ? AND Status = 'b' ORDER BY tanggal, nomor",
                    kodePemasok);
    // Replaces the wording's title with this window's caption; the receivables print keeps the
    // title.
    out.caption = QStringLiteral("Laporan Buku Bantu Hutang");
    return out;
}

}  // namespace bx
