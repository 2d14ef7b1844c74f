/*
 * Builds the prints of a stored voucher. loadVoucher reads the header from the bank book `hbank`,
 * falling back to the cash book `hkasbank`, and reads its `dkasbank` lines. voucherPrint then
 * picks one of the six layouts by print kind and voucher kind. It fills the layout's labels from
 * the stored voucher and the company record, and hands over the lines as a row set whose amount
 * column matches the layout's. The layout builders only shape the page: voucher text reaches them
 * through setCaption on named labels, so label names in the builders and in voucherPrint must stay
 * in step.
 */
#include "cashbank/voucher_print.h"

#include "cashbank/terbilang.h"
#include "core/company.h"
#include "core/database.h"
#include "platform/format.h"
#include "platform/report_blocks.h"

namespace bx {
namespace {

using report::Align;
using report::Col;

// The validation strip: the voucher in one line, its lines, the total.
report::Layout validationLayout(const QString& name, const QString& headerLabel, const QString& amountColumn) {
    // Account, name and amount columns; the amount column ends at 185, the same right edge the
    // receipt uses.
    const Col akun{0, 30}, nama{32, 110}, jumlah = report::amountColEndingAt(185, true);
    report::LayoutBuilder b(name);
    // Each detail row binds the data fields perkiraan and deskripsi plus `amountColumn`, which
    // must equal the name voucherPrint gives the amount column of its row set.
    b.documentField(QStringLiteral("nomor"))
        .paper(report::Paper::a4())
        .pageHeader()
        .row()
        .label(headerLabel, QString(), {0, 0})
        .row(3)
        .line()
        .detail()
        .row()
        .field(QStringLiteral("perkiraan"), akun)
        .field(QStringLiteral("deskripsi"), nama)
        .money(amountColumn, jumlah)
        .reportFooter()
        .row(3)
        .line()
        .row()
        .text(QStringLiteral("Total    :"), {110, 30})
        .label(QStringLiteral("Label17"), QString(), jumlah)
        .bold();
    return b.build();
}

// The receipt: company, the voucher's data, its lines, total and words, signatures.
report::Layout receiptLayout(const QString& name, bool bank) {
    // Caption, colon and value columns of the receipt's header block; each value starts right
    // after the colon at 33.
    const Col caption{0, 30}, colon{30, 3}, value{33, 100};
    // `rp` takes the 6 units directly left of the amount column, so "Rp." prints against each line
    // amount and against the total.
    const Col nilai = report::amountColEndingAt(185, true), rp{nilai.x - 6, 6};
    // One header row: a fixed caption, a colon, and an empty cell bound to `label`, which
    // voucherPrint later fills through setCaption.
    const auto entry = [&](const QString& text, const QString& label, Col col) -> std::vector<report::Cell> {
        return {{text, caption}, {QStringLiteral(":"), colon}, {{}, col, label}};
    };
    report::LayoutBuilder b(name);
    b.documentField(QStringLiteral("nomor")).paper(report::Paper::a4()).pageHeader();
    report::companyHeader(b, {.nameLabel = QStringLiteral("Label2"),
                              .addressLabel = QStringLiteral("Label3"),
                              .titleAt = report::TitleAt::None});
    report::cellRows(b, {{{QStringLiteral("Phone / Fax :"), {0, 26}}, {{}, {26, 0}, QStringLiteral("Label4")}}});
    b.row(4);
    std::vector<std::vector<report::Cell>> rows{
        entry(QStringLiteral("Jenis Transaksi"), QStringLiteral("Label17"), value)};
    // Only the transaction kind's value (Label17) is bold.
    rows.back().back().bold = true;
    // The bank-name row exists only on the bank receipt, and voucherPrint sets Label37 only for
    // bank vouchers, so the two conditions must agree.
    if (bank) rows.push_back(entry(QStringLiteral("Nama Bank"), QStringLiteral("Label37"), value));
    rows.push_back(entry(QStringLiteral("Tanggal"), QStringLiteral("Label16"), value));
    rows.push_back(entry(QStringLiteral("No.Transaksi"), QStringLiteral("Label15"), value));
    rows.push_back(entry(QStringLiteral("No Reff"), QStringLiteral("Label25"), value));
    rows.push_back(entry(QStringLiteral("Keterangan"), QStringLiteral("Label18"), {33, 0}));
    report::cellRows(b, rows);
    b.row(3).line();
    // The third column has no heading and no data field; it prints the fixed "Rp." in `rp` beside
    // each line amount.
    report::lineTable(b, {{QStringLiteral("No. Perkiraan"), QStringLiteral("perkiraan"), {0, 30}},
                          {QStringLiteral("Nama Perkiraan"), QStringLiteral("deskripsi"), {32, 100}},
                          {.heading = {}, .column = {}, .col = rp, .fixed = QStringLiteral("Rp.")},
                          {QStringLiteral("Jumlah"), QStringLiteral("nilai"), nilai, report::Format::Standard}});
    b.row()
        .text(QStringLiteral("Total"), {110, 20})
        .text(QStringLiteral("Rp."), rp)
        .label(QStringLiteral("Label22"), QString(), nilai)
        .bold()
        .row()
        .text(QStringLiteral("Terbilang "), {0, 20})
        .label(QStringLiteral("Label29"), QString(), {20, 0})
        .wrap();
    // Label32 under "Penerima," is renamed by voucherPrint for cash vouchers, and Label34 receives
    // the printing user's name as the cashier.
    report::signatureRow(
        b, {.signatures = {{QStringLiteral("Mengetahui,")},
                           {.caption = QStringLiteral("Penerima,"), .captionLabel = QStringLiteral("Label32")},
                           {.caption = QStringLiteral("Kasir,"), .blankLabel = QStringLiteral("Label34")}},
            .gapBefore = 6,
            .gapBetween = 15,
            .width = 185});
    return b.build();
}

// Any tipe other than "o" (trimmed, any case) counts as money in, an empty one included: " O "
// gives an out voucher, while "i" or "" gives an in voucher.
VoucherKind kindOf(bool bank, const QString& tipe) {
    const bool out = tipe.trimmed().compare(QLatin1String("o"), Qt::CaseInsensitive) == 0;
    if (bank) return out ? VoucherKind::BankOut : VoucherKind::BankIn;
    return out ? VoucherKind::CashOut : VoucherKind::CashIn;
}

}  // namespace

// DataReport10 and 11 are the cash slips (header on Label3) and 12 and 13 the bank slips (Label2).
// The in slips read "kredit" and the out slips "debet", the side on which each kind stores its
// line amounts.
report::Layout DataReport10() {
    return validationLayout(QStringLiteral("DataReport10"), QStringLiteral("Label3"), QStringLiteral("kredit"));
}
report::Layout DataReport11() {
    return validationLayout(QStringLiteral("DataReport11"), QStringLiteral("Label3"), QStringLiteral("debet"));
}
report::Layout DataReport12() {
    return validationLayout(QStringLiteral("DataReport12"), QStringLiteral("Label2"), QStringLiteral("kredit"));
}
report::Layout DataReport13() {
    return validationLayout(QStringLiteral("DataReport13"), QStringLiteral("Label2"), QStringLiteral("debet"));
}
report::Layout SlipTransKas() { return receiptLayout(QStringLiteral("SlipTransKas"), false); }
report::Layout SlipTransBank() { return receiptLayout(QStringLiteral("SlipTransBank"), true); }

// The bank book is searched first, so a number stored in both books loads as the bank voucher.
std::optional<StoredVoucher> loadVoucher(Database& db, const QString& nomor) {
    const QString number = nomor.trimmed();
    StoredVoucher v;
    QVariantList head = db.firstRow(QStringLiteral("SELECT nomor, tanggal, no_ref, keterangan, debet, kredit, tipe, "
                                                   "kode_bank, nama_bank FROM hbank WHERE nomor = ?"),
                                    {number});
    const bool bank = !head.isEmpty();
    if (!bank) {
        // The two empty columns keep the bank fields at indexes 7 and 8, so a cash voucher gets an
        // empty bank code and name.
        head = db.firstRow(QStringLiteral("SELECT nomor, tanggal, no_ref, keterangan, debet, kredit, tipe, '', '' "
                                          "FROM hkasbank WHERE nomor = ?"),
                           {number});
        if (head.isEmpty()) return std::nullopt;
    }
    v.kind = kindOf(bank, head[6].toString());
    v.nomor = head[0].toString();
    v.tanggal = fromIsoDate(head[1].toString());
    v.noRef = head[2].toString();
    v.keterangan = head[3].toString();
    const bool payment = isPayment(v.kind);
    // The header amount sits on the side opposite the lines: money out keeps it in `kredit`, money
    // in keeps it in `debet`.
    v.total = payment ? head[5].toDouble() : head[4].toDouble();
    v.kodeBank = head[7].toString();
    v.namaBank = head[8].toString();
    // Lines are read by the stored number rather than the typed one, in id order. Each amount
    // comes from `debet` for payments and from `kredit` otherwise.
    db.eachRow(QStringLiteral("SELECT perkiraan, deskripsi, debet, kredit FROM dkasbank WHERE nomor = ? ORDER BY id"),
               {v.nomor}, [&v, payment](const QSqlQuery& q) {
                   v.lines.push_back({q.value(0).toString(), q.value(1).toString(),
                                      payment ? q.value(2).toDouble() : q.value(3).toDouble()});
               });
    return v;
}

VoucherPrint voucherPrint(Database& db, const QString& nomor, VoucherPrintKind which, const QString& userName) {
    const std::optional<StoredVoucher> found = loadVoucher(db, nomor);
    // The message shows the number trimmed, the same form loadVoucher searched for.
    if (!found) throw report::ReportError(QStringLiteral("Transaksi %1 belum disimpan").arg(nomor.trimmed()));
    const StoredVoucher& v = *found;
    const bool bank = isBankVoucher(v.kind);
    const bool payment = isPayment(v.kind);
    VoucherPrint out;
    QString amountColumn;
    if (which == VoucherPrintKind::Validation) {
        switch (v.kind) {
            case VoucherKind::CashIn:
                out.layout = DataReport10();
                out.caption = QStringLiteral("Slip Transaksi Kas Masuk");
                break;
            case VoucherKind::CashOut:
                out.layout = DataReport11();
                out.caption = QStringLiteral("Slip Transaksi Kas Keluar");
                break;
            case VoucherKind::BankIn:
                out.layout = DataReport12();
                out.caption = QStringLiteral("Slip Transaksi Bank Masuk");
                break;
            case VoucherKind::BankOut:
                out.layout = DataReport13();
                out.caption = QStringLiteral("Slip Transaksi Bank Keluar");
                break;
        }
        // The same side loadVoucher read the line amounts from, so this column name matches the
        // slip's amount field.
        amountColumn = payment ? QStringLiteral("debet") : QStringLiteral("kredit");
        // The slip header joins its parts with " / ". A cash voucher KM0001 with reference R1 and
        // description "sewa" prints its date, then "KM0001 / R1 / sewa"; a bank voucher adds the
        // bank name after the number.
        QStringList head{showDate(v.tanggal), v.nomor};
        if (bank) head << v.namaBank;
        head << v.noRef << v.keterangan;
        // Label2 on bank slips and Label3 on cash slips, matching the header labels
        // DataReport12/13 and 10/11 were built with.
        out.layout.setCaption(bank ? QStringLiteral("Label2") : QStringLiteral("Label3"),
                              head.join(QStringLiteral(" / ")));
        out.layout.setCaption(QStringLiteral("Label17"), formatStandard(v.total));
    } else {
        out.layout = bank ? SlipTransBank() : SlipTransKas();
        out.caption = bank ? QStringLiteral("Bukti Transaksi Bank") : QStringLiteral("Bukti Transaksi Kas");
        amountColumn = QStringLiteral("nilai");
        // With no company record, the receipt prints a blank name and address, and just " / " as
        // the phone line.
        const CompanyRecord company = loadCompany(db).value_or(CompanyRecord{});
        QString kindText;
        switch (v.kind) {
            case VoucherKind::CashIn: kindText = QStringLiteral("KAS MASUK"); break;
            case VoucherKind::CashOut: kindText = QStringLiteral("KAS KELUAR"); break;
            case VoucherKind::BankIn: kindText = QStringLiteral("BANK MASUK"); break;
            case VoucherKind::BankOut: kindText = QStringLiteral("BANK KELUAR"); break;
        }
        report::Layout& l = out.layout;
        l.setCaption(QStringLiteral("Label17"), kindText);
        l.setCaption(QStringLiteral("Label2"), company.nama);
        l.setCaption(QStringLiteral("Label3"), company.alamat);
        l.setCaption(QStringLiteral("Label4"), company.telepon + QStringLiteral(" / ") + company.fax);
        if (bank) l.setCaption(QStringLiteral("Label37"), v.kodeBank + QStringLiteral(" / ") + v.namaBank);
        l.setCaption(QStringLiteral("Label16"), showDate(v.tanggal));
        l.setCaption(QStringLiteral("Label15"), v.nomor);
        l.setCaption(QStringLiteral("Label25"), v.noRef);
        l.setCaption(QStringLiteral("Label18"), v.keterangan);
        l.setCaption(QStringLiteral("Label22"), formatStandard(v.total));
        // The total also appears in words, between "#" marks.
        l.setCaption(QStringLiteral("Label29"), QStringLiteral("# ") + terbilang(v.total) + QStringLiteral(" #"));
        // Only cash receipts rename the receiver's signature: "Penerima" when money goes out,
        // "Penyetor" when it comes in. Bank receipts keep the layout's own caption.
        if (!bank)
            l.setCaption(QStringLiteral("Label32"), payment ? QStringLiteral("Penerima") : QStringLiteral("Penyetor"));
        l.setCaption(QStringLiteral("Label34"), userName);
    }
    // Every row repeats the voucher number under "nomor", the layouts' document field, followed by
    // the line's account, name and amount.
    out.rows = report::RowSet(
        {QStringLiteral("nomor"), QStringLiteral("perkiraan"), QStringLiteral("deskripsi"), amountColumn});
    for (const StoredVoucher::Line& line : v.lines)
        out.rows.addRow({v.nomor, line.perkiraan, line.deskripsi, line.amount});
    return out;
}

}  // namespace bx
