/*
 * Builds the account card of one detail account and turns it into a print and a spreadsheet.
 * accountCard reads the account's name, sums its journal lines dated before the range into the
 * opening balance, lists the lines inside the range and derives the totals, the movement and the
 * closing balance. runningBalances replays the listed lines from that opening balance. The print's
 * row set, its captions and the spreadsheet export all read one finished card, so accountCard runs
 * first. The captions and the detail field are found by name, so the names used in rdbbantu and in
 * setAccountCardCaptions must stay the same.
 */
#include "ledger/account_card.h"

#include "core/database.h"
#include "ledger/balance_replay.h"
#include "platform/format.h"

namespace bx {
namespace {

// A null string becomes a null value, so an empty reference, note or code is passed on as empty
// rather than as text. A string that is empty but not null is passed on as it is.
QVariant orNull(const QString& text) { return text.isNull() ? QVariant() : QVariant(text); }

}  // namespace

AccountCard accountCard(Database& db, const QString& perkiraan, const QDate& from, const QDate& to) {
    AccountCard card;
    card.perkiraan = perkiraan.trimmed();
    card.from = from;
    card.to = to;
    // A blank number returns before any query runs, so the name stays empty and every figure stays
    // 0.
    if (card.perkiraan.isEmpty()) return card;
    card.deskripsi =
        db.scalar(QStringLiteral("SELECT deskripsi FROM coa WHERE perkiraan = ?"), {card.perkiraan}).toString();
    // The account's side decides every sign below: a debit-normal account counts debit minus
    // credit, any other account counts credit minus debit.
    const bool debitNormal = debitNormalByPrefix(card.perkiraan);

    // Opening balance: one sum over the account's lines dated before `from`.
    const QVariantList before =
        db.firstRow(QStringLiteral("SELECT sum(debet), sum(kredit) FROM djurnal WHERE perkiraan = ? AND tanggal < ?"),
                    {card.perkiraan, isoDate(from)});
    // An aggregate without GROUP BY gives one row even when no line is dated before `from`. Its
    // NULL sums read as 0, so the opening balance is then 0.
    if (!before.isEmpty()) {
        const double d = before[0].toDouble(), k = before[1].toDouble();
        // Example: earlier debits of 1500 and credits of 400 give an opening balance of 1100 on a
        // debit-normal account and -1100 on a credit-normal one.
        card.opening = roundMoney(debitNormal ? d - k : k - d);
    }

    // The LEFT JOIN keeps a line that has no journal header; its reference, note and code then
    // come back empty. Sorting by line id after the date fixes the order of lines on the same day,
    // and the running balances depend on that order.
    db.eachRow(QStringLiteral("SELECT d.nomor, d.tanggal, h.no_ref, h.keterangan, h.kode, d.deskripsi, d.debet, "
                              "d.kredit FROM djurnal d LEFT JOIN hjurnal h ON h.nomor = d.nomor "
                              "WHERE d.perkiraan = ? AND d.tanggal >= ? AND d.tanggal <= ? ORDER BY d.tanggal, d.id"),
               {card.perkiraan, isoDate(from), isoDate(to)}, [&](const QSqlQuery& q) {
                   CardLine line;
                   line.nomor = q.value(0).toString();
                   line.tanggal = fromIsoDate(q.value(1).toString());
                   line.noRef = q.value(2).toString();
                   line.keterangan = q.value(3).toString();
                   line.kode = q.value(4).toString();
                   line.deskripsi = q.value(5).toString();
                   line.debet = q.value(6).toDouble();
                   line.kredit = q.value(7).toDouble();
                   card.debit += line.debet;
                   card.credit += line.kredit;
                   card.lines.push_back(line);
               });
    // The movement and the closing balance are not rounded; only the opening balance is. Example:
    // opening 1100, debits 300 and credits 50 on a debit-normal account give a movement of 250 and
    // a closing balance of 1350.
    card.movement = debitNormal ? card.debit - card.credit : card.credit - card.debit;
    card.closing = card.opening + card.movement;
    return card;
}

// The balances are at the same positions as card.lines. The last one equals card.closing apart
// from floating-point summing order. An empty card gives an empty vector.
std::vector<double> runningBalances(const AccountCard& card) {
    std::vector<double> balances;
    balances.reserve(card.lines.size());
    const bool debitNormal = debitNormalByPrefix(card.perkiraan);
    double saldo = card.opening;
    for (const CardLine& line : card.lines) {
        // Example: from an opening of 1100 on a debit-normal account, a line of debit 200 gives
        // 1300, then a line of credit 50 gives 1250.
        saldo += debitNormal ? line.debet - line.kredit : line.kredit - line.debet;
        balances.push_back(saldo);
    }
    return balances;
}

report::Layout rdbbantu() {
    using report::Align;
    using report::Col;
    // Both widths are in the layout's units across the 277-wide landscape page: captions take 0 to
    // 32 and values start at 33.
    const Col caption{0, 32}, value{33, 120};
    // Tanggal, Nomor Jurnal, No. Referensi, Keterangan (the rest of the width), Kode, Debet, Kredit, Saldo.
    const std::vector<Col> cols = report::columnsAcross(
        277, {{0, 20}, {0, 28}, {0, 28}, {}, {0, 12}, report::amountCol(), report::amountCol(), report::amountCol()});
    const Col tanggal = cols[0], nomor = cols[1], ref = cols[2], ket = cols[3], kode = cols[4], debet = cols[5],
              kredit = cols[6], saldo = cols[7];
    // The three signature blocks at the foot each take one third of the page width and are centred
    // in it.
    const double third = 277.0 / 3;
    report::LayoutBuilder b(QStringLiteral("rdbbantu"));
    // setAccountCardCaptions fills the empty labels (Label2, Label6, Label8, Label16, Label19,
    // Label32, Label9) by name. The saldo field is named Text2 so that it can be hidden when the
    // print has no running balances.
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
        .label(QStringLiteral("Label9"), QString(), saldo)
        .gap(8)
        .row();
    // The captions are placed in order across the three thirds of the page: Ttd1 on the left, Ttd3
    // on the right.
    const QString signs[] = {QStringLiteral("Disiapkan,"), QStringLiteral("Disetujui,"), QStringLiteral("Diperiksa,")};
    for (int i = 0; i < 3; ++i)
        b.label(QStringLiteral("Ttd%1").arg(i + 1), signs[i], {third * i, third, Align::Center});
    b.gap(15).row();
    for (int i = 0; i < 3; ++i)
        b.label(QStringLiteral("Kurung%1").arg(i + 1), QStringLiteral("(                                      )"),
                {third * i, third, Align::Center});
    return b.build();
}

// The order of the values in each row must match this list of column names. The saldo value is
// left empty unless `withBalances`, although the balances are computed either way.
report::RowSet accountCardRows(const AccountCard& card, bool withBalances) {
    report::RowSet rows({QStringLiteral("nomor"), QStringLiteral("tanggal"), QStringLiteral("perkiraan"),
                         QStringLiteral("deskripsi"), QStringLiteral("debet"), QStringLiteral("kredit"),
                         QStringLiteral("saldo"), QStringLiteral("mutasi"), QStringLiteral("keterangan"),
                         QStringLiteral("no_ref"), QStringLiteral("kode")});
    const std::vector<double> balances = runningBalances(card);
    for (size_t i = 0; i < card.lines.size(); ++i) {
        const CardLine& l = card.lines[i];
        // mutasi is debit minus credit whatever the account's side, so the footer's Mutasi sum is
        // the raw debit less credit. For a credit-normal account that has the opposite sign to
        // card.movement.
        rows.addRow({l.nomor, isoDate(l.tanggal), card.perkiraan, orNull(l.deskripsi), l.debet, l.kredit,
                     withBalances ? QVariant(balances[i]) : QVariant(), l.debet - l.kredit, orNull(l.keterangan),
                     orNull(l.noRef), orNull(l.kode)});
    }
    return rows;
}

// The opening and closing balances are printed as text through formatStandard, not as summed
// fields. Showing or hiding Text2 is what turns the balance column on or off.
void setAccountCardCaptions(report::Layout& layout, const AccountCard& card, const QString& company,
                            bool withBalances) {
    layout.setCaption(QStringLiteral("Label2"), company);
    layout.setCaption(QStringLiteral("Label6"), showDate(card.from));
    layout.setCaption(QStringLiteral("Label8"), showDate(card.to));
    layout.setCaption(QStringLiteral("Label16"), card.perkiraan);
    layout.setCaption(QStringLiteral("Label19"), card.deskripsi);
    layout.setCaption(QStringLiteral("Label32"), formatStandard(card.opening));
    layout.setCaption(QStringLiteral("Label9"), formatStandard(card.closing));
    layout.setVisible(QStringLiteral("Text2"), withBalances);
}

// Unlike the print, the sheet always carries the running balance in its SALDO column.
SheetExport accountCardSheet(const AccountCard& card, bool autoFormat) {
    SheetExport s;
    s.title = QStringLiteral("BUKU BANTU PERKIRAAN");
    s.titleFont = QStringLiteral("Verdana");
    s.titleColumn = 4;  // E1
    s.headingRow = 4;   // row 5
    s.autoFormat = autoFormat;
    s.columns = {{QStringLiteral("kode")},
                 {QStringLiteral("NOMOR")},
                 {QStringLiteral("TANGGAL"), CellType::Date},
                 {QStringLiteral("NO REFF")},
                 {QStringLiteral("KETERANGAN")},
                 {QStringLiteral("DEBET"), CellType::Standard},
                 {QStringLiteral("KREDIT"), CellType::Standard},
                 {QStringLiteral("SALDO"), CellType::Standard}};
    const std::vector<double> balances = runningBalances(card);
    for (size_t i = 0; i < card.lines.size(); ++i) {
        const CardLine& l = card.lines[i];
        // The first column, headed "kode", holds the card's account number on every row, not the
        // journal code.
        s.rows.push_back({card.perkiraan, l.nomor, l.tanggal, orNull(l.noRef), orNull(l.keterangan), l.debet, l.kredit,
                          balances[i]});
    }
    const int last = 5 + static_cast<int>(card.lines.size());  // row r (from 1) of the last line, 5 when none
    auto cell = [](int row, int col, const QVariant& value, CellType type = CellType::Text) {
        SheetCell c;
        c.row = row;
        c.col = col;
        c.value = value;
        c.type = type;
        return c;
    };
    SheetCell perkiraanCaption = cell(1, 0, QStringLiteral("PERKIRAAN"));
    perkiraanCaption.bold = true;
    perkiraanCaption.font = QStringLiteral("Verdana");
    // The opening balance sits in the KREDIT and SALDO columns (6 and 7) at row index 3. The debit
    // and credit totals go in the DEBET and KREDIT columns (5 and 6) at `last`, and the closing
    // balance one row below in KREDIT and SALDO.
    s.cells = {
        perkiraanCaption,
        cell(1, 1, card.perkiraan),
        cell(1, 2, card.deskripsi),
        cell(2, 0, QStringLiteral("Mulai :")),
        cell(2, 1, card.from, CellType::Date),
        cell(2, 2, QStringLiteral("Sampai :")),
        cell(2, 3, card.to, CellType::Date),
        cell(3, 6, QStringLiteral("SALDO AWAL :")),
        cell(3, 7, card.opening, CellType::Standard),
        cell(last, 5, card.debit, CellType::Standard),
        cell(last, 6, card.credit, CellType::Standard),
        cell(last + 1, 6, QStringLiteral("Saldo Akhir :")),
        cell(last + 1, 7, card.closing, CellType::Standard),
    };
    return s;
}

}  // namespace bx
