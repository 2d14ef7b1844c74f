/*
 * Builds the printed "Saldo Awal" report from the stored opening. saldoawalreport lays out the
 * page: the company header, the date and capital rows, then a group per part keyed on its order
 * and name with its own headings, lines and total, and finally a footer with both grand sums, the
 * capital line and two balanced totals. openingPrint reads storedOpening and turns each line into
 * a row of kColumns through addLine. It tallies debit and credit in Money as it goes, then fills
 * the layout's labels with the company, the date, the capital account and the capital set on the
 * side that balances.
 */
#include "opening/opening_print.h"

#include "core/company.h"
#include "core/database.h"
#include "ledger/linking.h"
#include "masterdata/posting_items.h"
#include "opening/opening_balance.h"
#include "platform/format.h"
#include "platform/values.h"

#include <QHash>
#include <QSqlQuery>

namespace bx {
namespace {

using report::Align;
using report::Col;

// The columns across an A4 sheet on its side (277 mm between the margins).
const Col kKode{0, 24}, kNama{25, 70}, kKet1{96, 30}, kKet2{127, 26, Align::Right}, kKet3{154, 40, Align::Right};
// Spans from kKet1's left edge to kKet3's right edge (96 + 98 = 194 mm), so a caption right-aligns
// just before the amounts.
const Col kTotalCaption{96, 98, Align::Right};
// The credit column ends at the right margin (277 mm), and the debit column ends 40 mm before it.
Col debitCol() { return report::amountColEndingAt(237, true); }
Col creditCol() { return report::amountColEndingAt(277, true); }

// The rows' columns: the part (its order and name), the headings its lines
// print under, a line's texts, its figure on one side, and the part's total
// caption.
const QStringList kColumns = {QStringLiteral("urut"),  QStringLiteral("bagian"), QStringLiteral("hkode"),
                              QStringLiteral("hnama"), QStringLiteral("hket1"),  QStringLiteral("hket2"),
                              QStringLiteral("hket3"), QStringLiteral("kode"),   QStringLiteral("nama"),
                              QStringLiteral("ket1"),  QStringLiteral("ket2"),   QStringLiteral("ket3"),
                              QStringLiteral("debet"), QStringLiteral("kredit"), QStringLiteral("total")};

// `order` is the first group key, so the parts print in the order 1 to 4 whatever order their rows
// are added in.
struct Part {
    int order;
    QString name;
    QStringList headings;  // kode, nama, ket1, ket2, ket3
};
const Part kStock{1,
                  QStringLiteral("Persediaan"),
                  {QStringLiteral("Kode"), QStringLiteral("Nama Barang"), QStringLiteral("Tempat"),
                   QStringLiteral("Jumlah"), QStringLiteral("Harga Pokok")}};
const Part kReceivables{2,
                        QStringLiteral("Piutang"),
                        {QStringLiteral("Kode"), QStringLiteral("Nama Pelanggan"), QStringLiteral("No. Faktur"),
                         QStringLiteral("Tanggal"), QStringLiteral("Jatuh Tempo")}};
const Part kPayables{3,
                     QStringLiteral("Hutang"),
                     {QStringLiteral("Kode"), QStringLiteral("Nama Pemasok"), QStringLiteral("No. Faktur"),
                      QStringLiteral("Tanggal"), QStringLiteral("Jatuh Tempo")}};
// Account lines have no further texts, so their last three headings print blank.
const Part kAccounts{
    4,
    QStringLiteral("Kas, Bank dan lainnya"),
    {QStringLiteral("No. Perkiraan"), QStringLiteral("Nama Perkiraan"), QString(), QString(), QString()}};

// The row must follow kColumns exactly: order, name, five headings, five texts, debit, credit and
// the total caption, which makes 15 values. A caller passing other than five texts shifts every
// later column.
void addLine(report::RowSet& rows, const Part& part, const QStringList& texts, double debit, double credit) {
    QVariantList row{part.order, part.name};
    for (const QString& h : part.headings) row << h;
    for (const QString& t : texts) row << t;
    // A line's figure on its side only; the other side stays blank.
    const auto side = [](double amount) { return moneyIsZero(amount) ? QVariant() : QVariant(amount); };
    row << side(debit) << side(credit) << QStringLiteral("Total %1").arg(part.name);
    rows.addRow(row);
}

// The names of the parties of one kind, read once.
QHash<QString, QString> partyNames(Database& db, const QString& table) {
    QHash<QString, QString> names;
    db.eachRow(QStringLiteral("SELECT kode, nama FROM %1").arg(table), {},
               [&names](const QSqlQuery& q) { names.insert(textKey(q.value(0).toString()), q.value(1).toString()); });
    return names;
}

}  // namespace

report::Layout saldoawalreport() {
    report::LayoutBuilder b(QStringLiteral("saldoawalreport"));
    b.paper(report::Paper::a4()).landscape().pageHeader();
    report::companyHeader(b, {.nameLabel = QStringLiteral("lblperusahaan"),
                              .addressLabel = QStringLiteral("lblalamat"),
                              .title = QStringLiteral("Saldo Awal"),
                              .titleLabel = QStringLiteral("lbljudul")});
    // The caption takes 32 mm and its value starts 2 mm further on.
    const Col caption{0, 32}, value{34, 160};
    report::cellRows(b, {{{QStringLiteral("Tanggal Saldo Awal"), caption}, {{}, value, QStringLiteral("lbltanggal")}},
                         {{QStringLiteral("Perkiraan Modal"), caption}, {{}, value, QStringLiteral("lblmodal")}}});
    b.row(2);

    // Each part under its name and its own headings, with its total.
    b.groupHeader(1, {QStringLiteral("urut"), QStringLiteral("bagian")})
        .row(7)
        .field(QStringLiteral("bagian"), {0, 120})
        .bold()
        .row()
        .field(QStringLiteral("hkode"), kKode)
        .field(QStringLiteral("hnama"), kNama)
        .field(QStringLiteral("hket1"), kKet1)
        .field(QStringLiteral("hket2"), kKet2)
        .field(QStringLiteral("hket3"), kKet3)
        .text(QStringLiteral("Debet"), {debitCol().x, debitCol().w, Align::Right})
        .text(QStringLiteral("Kredit"), {creditCol().x, creditCol().w, Align::Right})
        .row(2)
        .line();
    b.detail()
        .row()
        .field(QStringLiteral("kode"), kKode)
        .field(QStringLiteral("nama"), kNama)
        .field(QStringLiteral("ket1"), kKet1)
        .field(QStringLiteral("ket2"), kKet2)
        .field(QStringLiteral("ket3"), kKet3)
        .money(QStringLiteral("debet"), debitCol())
        .money(QStringLiteral("kredit"), creditCol());
    // Each part's total sums only that group's debit and credit.
    b.groupFooter(1)
        .row(2)
        .line({kTotalCaption.x, 0})
        .row()
        .field(QStringLiteral("total"), kTotalCaption)
        .sum(QStringLiteral("debet"), debitCol())
        .bold()
        .sum(QStringLiteral("kredit"), creditCol())
        .bold();

    // Both sides, the capital as the rest, and the two equal totals.
    b.reportFooter()
        .row(4)
        .line()
        .row()
        .text(QStringLiteral("Jumlah"), kTotalCaption)
        .sum(QStringLiteral("debet"), debitCol())
        .bold()
        .sum(QStringLiteral("kredit"), creditCol())
        .bold()
        .row()
        .label(QStringLiteral("lblnamamodal"), QString(), kTotalCaption)
        .label(QStringLiteral("lblmodaldebet"), QString(), debitCol())
        .bold()
        .label(QStringLiteral("lblmodalkredit"), QString(), creditCol())
        .bold()
        .row(2)
        .line({kTotalCaption.x, 0})
        .row()
        .text(QStringLiteral("Total"), kTotalCaption)
        .label(QStringLiteral("lbltotaldebet"), QString(), debitCol())
        .bold()
        .label(QStringLiteral("lbltotalkredit"), QString(), creditCol())
        .bold();
    // The footer's capital and total labels are left empty here; openingPrint fills them for each
    // print.
    report::signatureRow(b, {.signatures = {{QStringLiteral("Dibuat oleh,")},
                                            {QStringLiteral("Diperiksa oleh,")},
                                            {QStringLiteral("Disetujui (Pemilik),")}},
                             .gapBefore = 8,
                             .gapBetween = 18});
    return b.build();
}

report::DocumentPrint openingPrint(Database& db) {
    const std::optional<OpeningBalance> stored = storedOpening(db);
    // With no stored opening there is nothing to print, so the request fails with ReportError.
    if (!stored) throw report::ReportError(QStringLiteral("Saldo awal belum disimpan"));
    const OpeningBalance& o = *stored;

    report::DocumentPrint out{saldoawalreport(), report::RowSet(kColumns), QStringLiteral("Saldo Awal")};
    // Debit gathers the stock, the receivables and the account debits; credit gathers the payables
    // and the account credits.
    Money debit, credit;
    QStringList codes;
    for (const OpeningStockLine& s : o.stock) codes << s.kode;
    const PostingItems items(db, codes, false);
    for (const OpeningStockLine& s : o.stock) {
        // An item no longer found still prints, with an empty name.
        const PostingItem* item = items.find(s.kode);
        // Each value is rounded before it is added, so the printed lines add up to the printed
        // total, e.g. 3 × 1,234.567 = 3,703.701, which becomes 3,703.70.
        const double value = roundMoney(s.jumlah * s.harga);
        addLine(out.rows, kStock,
                {s.kode, item ? item->nama : QString(),
                 s.place == OpeningPlace::ShopWindow ? QStringLiteral("Etalase") : QStringLiteral("Gudang"),
                 formatQuantity(s.jumlah), formatStandard(s.harga)},
                value, 0);
        debit += value;
    }
    // `owed` sends a line to the credit side (payables); otherwise it goes to the debit side
    // (receivables).
    const auto invoices = [&](const Part& part, const std::vector<OpeningInvoice>& lines, const QString& table,
                              bool owed) {
        const QHash<QString, QString> names = partyNames(db, table);
        for (const OpeningInvoice& inv : lines) {
            addLine(out.rows, part,
                    {inv.kode, names.value(textKey(inv.kode)), inv.noFaktur, showDate(inv.tanggal),
                     showDate(inv.jatuhTempo)},
                    owed ? 0 : inv.jumlah, owed ? inv.jumlah : 0);
            (owed ? credit : debit) += inv.jumlah;
        }
    };
    invoices(kReceivables, o.receivables, QStringLiteral("pelanggan"), false);
    invoices(kPayables, o.payables, QStringLiteral("pemasok"), true);
    for (const OpeningAccountLine& a : o.accounts) {
        // An account that is no longer a detail account prints with an empty name.
        const std::optional<LinkedAccount> account = detailAccountOf(db, a.perkiraan);
        addLine(out.rows, kAccounts, {a.perkiraan, account ? account->deskripsi : QString(), {}, {}, {}}, a.debet,
                a.kredit);
        debit += a.debet;
        credit += a.kredit;
    }

    // The capital takes the rest, on the credit side while the shop owns
    // more than it owes.
    const Money capital = debit - credit;
    const std::optional<LinkedAccount> capitalAccount = detailAccountOf(db, o.perkiraanModal);
    const QString capitalName = capitalAccount ? capitalAccount->deskripsi : QString();
    report::Layout& l = out.layout;
    // Without a stored company record the name and address print empty.
    const CompanyRecord company = loadCompany(db).value_or(CompanyRecord{});
    l.setCaption(QStringLiteral("lblperusahaan"), company.nama);
    l.setCaption(QStringLiteral("lblalamat"), company.alamat);
    l.setCaption(QStringLiteral("lbltanggal"), showDate(o.tanggal));
    l.setCaption(QStringLiteral("lblmodal"), QStringLiteral("%1 %2").arg(o.perkiraanModal, capitalName));
    l.setCaption(QStringLiteral("lblnamamodal"), QStringLiteral("Modal (sisanya) %1").arg(capitalName));
    // Example: debit 10,000,000 and credit 4,000,000 give a capital of 6,000,000 on the credit
    // side, and both totals come to 10,000,000. Debit 3,000,000 and credit 5,000,000 give
    // −2,000,000, so 2,000,000 prints on the debit side and both totals come to 5,000,000.
    const bool creditSide = capital.sen() >= 0;
    // Subtracting from a zero Money gives the capital's size as a positive figure for the debit
    // side.
    const Money size = creditSide ? capital : Money() - capital;
    l.setCaption(QStringLiteral("lblmodaldebet"), creditSide ? QString() : formatStandard(size));
    l.setCaption(QStringLiteral("lblmodalkredit"), creditSide ? formatStandard(size) : QString());
    l.setCaption(QStringLiteral("lbltotaldebet"), formatStandard(creditSide ? debit : debit + size));
    l.setCaption(QStringLiteral("lbltotalkredit"), formatStandard(creditSide ? credit + size : credit));
    return out;
}

}  // namespace bx
