/*
 * Reads stored sales back for the sales screens: the list of invoices in a date range, one
 * invoice's totals and lines, and the starting point of a return or an adjustment against an
 * invoice. The return pick offers only lines with a quantity left, prices each in both the item's
 * small and big unit, and proposes freight and VAT from what earlier returns left over. The
 * reprint and the delivery note both start from the same invoice print and only change its
 * caption, hide labels or move a column.
 */
#include "sales/sales_list.h"

#include "core/database.h"
#include "masterdata/item_units.h"
#include "platform/format.h"
#include "sales/sales_return.h"

#include <algorithm>

namespace bx {

namespace {

// A NULL column reads as an empty string, so the row fields never carry a null through to the
// screen.
QString listText(const QVariant& v) { return v.isNull() ? QString() : v.toString(); }

}  // namespace

// Both date bounds are inclusive; rows come ordered by date and then by number, and a range with
// no sales gives an empty vector.
std::vector<SaleListRow> listSales(Database& db, const QDate& from, const QDate& to) {
    std::vector<SaleListRow> out;
    db.eachRow(QStringLiteral("SELECT nomor, tanggal, no_so, kode_pelanggan, pelanggan, keterangan, cara_bayar, "
                              "total FROM hpenjualan WHERE tanggal >= ? AND tanggal <= ? ORDER BY tanggal, nomor"),
               {isoDate(from), isoDate(to)}, [&out](const QSqlQuery& q) {
                   SaleListRow r;
                   r.nomor = listText(q.value(0));
                   r.tanggal = fromIsoDate(listText(q.value(1)));
                   r.noSo = listText(q.value(2));
                   r.kodePelanggan = listText(q.value(3));
                   r.pelanggan = listText(q.value(4));
                   r.keterangan = listText(q.value(5));
                   r.caraBayar = listText(q.value(6));
                   r.total = q.value(7).toDouble();
                   out.push_back(r);
               });
    return out;
}

// The typed number is trimmed before the lookup; without a header row there is no detail, and the
// lines are then fetched by the number as stored.
std::optional<SaleDetail> saleDetail(Database& db, const QString& nomor) {
    const QVariantList h =
        db.firstRow(QStringLiteral("SELECT nomor, total, biaya_kirim, ppn, totals, uang_muka FROM hpenjualan "
                                   "WHERE nomor = ?"),
                    {nomor.trimmed()});
    if (h.isEmpty()) return std::nullopt;
    SaleDetail d;
    d.nomor = h[0].toString();
    d.total = h[1].toDouble();
    d.biayaKirim = h[2].toDouble();
    d.ppn = h[3].toDouble();
    d.totals = h[4].toDouble();
    d.uangMuka = h[5].toDouble();
    // The rest is not read but derived: totals 1,100,000 with an advance of 300,000 gives 800,000.
    d.sisa = roundMoney(d.totals - d.uangMuka);
    db.eachRow(QStringLiteral("SELECT kode, nama, jumlah, satuan, harga, total FROM dpenjualan WHERE nomor = ? "
                              "ORDER BY ID"),
               {d.nomor}, [&d](const QSqlQuery& q) {
                   d.lines.push_back({listText(q.value(0)), listText(q.value(1)), q.value(2).toDouble(),
                                      listText(q.value(3)), q.value(4).toDouble(), q.value(5).toDouble()});
               });
    return d;
}

// No header for the trimmed number gives no pick; otherwise the lines are fetched by the stored
// number.
std::optional<SaleReturnPick> saleReturnPick(Database& db, const QString& nomor) {
    const QVariantList h = db.firstRow(
        QStringLiteral(
            "SELECT nomor, kode_pelanggan, pelanggan, total, biaya_kirim, ppn FROM hpenjualan WHERE nomor = ?"),
        {nomor.trimmed()});
    if (h.isEmpty()) return std::nullopt;
    SaleReturnPick p;
    p.nomor = h[0].toString();
    p.kodePelanggan = listText(h[1]);
    p.pelanggan = listText(h[2]);
    p.saleTotal = h[3].toDouble();
    p.saleBiayaKirim = h[4].toDouble();
    p.salePpn = h[5].toDouble();
    // What earlier returns of this sale already took of its freight and VAT bounds the charges
    // proposed below.
    const ReturnChargesLeft left = returnChargesLeft(db, p.nomor);
    p.biayaKirimLeft = left.biayaKirim;
    p.ppnLeft = left.ppn;
    // The LEFT JOIN keeps a line whose item is no longer in barang; its units then read empty and
    // its conversion 0.
    db.eachRow(QStringLiteral("SELECT d.ID, d.kode, d.nama, d.sisa, d.satuan3, d.satuan, d.harga, b.nunit, b.bunit, "
                              "b.konversi FROM dpenjualan d LEFT JOIN barang b ON b.kode = d.kode "
                              "WHERE d.nomor = ? ORDER BY d.ID"),
               {p.nomor}, [&p](const QSqlQuery& q) {
                   const double sisa = q.value(3).toDouble();
                   // A line whose remainder is zero, negative or within money rounding of zero is
                   // skipped, so the pick holds only lines still returnable.
                   if (sisa <= 0 || moneyIsZero(sisa)) return;  // nothing left to return
                   SaleReturnPickLine l;
                   l.saleLineId = q.value(0).toLongLong();
                   l.kode = listText(q.value(1));
                   l.nama = listText(q.value(2));
                   l.jumlah = sisa;
                   const QString sold = listText(q.value(5));
                   // The remainder's unit satuan3 falls back to the unit sold when it is empty.
                   l.satuan = listText(q.value(4)).isEmpty() ? sold : listText(q.value(4));
                   // The price is kept per unit as sold; the remainder may be
                   // counted in the item's small unit.
                   const QString nunit = listText(q.value(7)).trimmed(), bunit = listText(q.value(8)).trimmed();
                   const auto big = [&](const QString& unit) { return isBigUnit(unit, nunit, bunit); };
                   SaleLineReturn line;
                   line.soldBig = big(sold);
                   line.harga = q.value(6).toDouble();
                   const double konversi = q.value(9).toDouble();
                   l.hargaSmall = roundMoney(salePriceIn(line, false, konversi));
                   l.hargaBig = roundMoney(salePriceIn(line, true, konversi));
                   // The remainder is priced in the unit it is counted in, so a remainder counted
                   // in the small unit uses the small-unit price even if the item was sold in the
                   // big unit.
                   l.harga = big(l.satuan) ? l.hargaBig : l.hargaSmall;
                   // Each line total is rounded on its own, e.g. a remainder of 3 at 12,500 gives
                   // 37,500, and is added to the goods total unrounded.
                   l.total = roundMoney(l.harga * sisa);
                   p.total += l.total;
                   p.lines.push_back(l);
               });
    // The goods total is rounded once after every line is added, so the charges are proposed on
    // the rounded value.
    p.total = roundMoney(p.total);
    const ReturnCharges charges = proposedReturnCharges(p, p.total);
    p.biayaKirim = charges.biayaKirim;
    p.ppn = charges.ppn;
    // totals is goods plus the proposed freight and VAT, rounded again as a whole.
    p.totals = roundMoney(p.total + p.biayaKirim + p.ppn);
    return p;
}

// Freight takes its share from the sale's freight, what is left of it and the sale's goods total;
// VAT follows the sale's VAT rule.
ReturnCharges proposedReturnCharges(const SaleReturnPick& pick, double value) {
    ReturnCharges c;
    c.biayaKirim = returnChargeShare(pick.saleBiayaKirim, pick.biayaKirimLeft, pick.saleTotal, value);
    c.ppn = returnVatShare(returnVatRuleOf(pick), value);
    return c;
}

ReturnVatRule returnVatRuleOf(const SaleReturnPick& pick) {
    // The rule is keyed by the text "penjualan " followed by the sale number, with the sale's
    // goods total, its VAT and the VAT still left.
    return documentReturnVatRule(QStringLiteral("penjualan ") + pick.nomor, pick.saleTotal, pick.salePpn, pick.ppnLeft);
}

std::optional<SaleAdjustmentPick> saleAdjustmentPick(Database& db, const QString& nomor) {
    const QVariantList h = db.firstRow(
        QStringLiteral("SELECT nomor, kode_pelanggan, pelanggan FROM hpenjualan WHERE nomor = ?"), {nomor.trimmed()});
    if (h.isEmpty()) return std::nullopt;
    return SaleAdjustmentPick{h[0].toString(), listText(h[1]), listText(h[2])};
}

// The reprint is the normal invoice print under the caption "Cetak Ulang Penjualan", with Label60
// and Label62 hidden.
SaleInvoicePrint saleReprint(Database& db, const QString& nomor, const QString& userName) {
    SaleInvoiceOptions options;
    options.userName = userName;
    SaleInvoicePrint print = saleInvoicePrint(db, nomor, options);
    print.caption = QStringLiteral("Cetak Ulang Penjualan");
    print.layout.setCaption(QStringLiteral("Label7"), QStringLiteral("Cetak Ulang Penjualan"));
    for (const char* name : {"Label60", "Label62"}) print.layout.setVisible(QString::fromLatin1(name), false);
    // The reprint puts the line's net price where the invoice shows the price
    // before discounts, beside the discount chain.
    const int harga = print.rows.require(QStringLiteral("harga"));
    const int asli = print.rows.require(QStringLiteral("hargaasli"));
    // Every row's hargaasli cell is overwritten with that row's harga; require is used for both
    // columns, so both names must exist in the rows.
    for (int i = 0; i < print.rows.size(); ++i) print.rows.setValue(i, asli, print.rows.row(i).at(harga));
    return print;
}

// The delivery note is the invoice print captioned "Surat Jalan" with the labels and text fields
// listed below hidden; the rows themselves are left unchanged.
SaleInvoicePrint saleDeliveryNote(Database& db, const QString& nomor, const QString& userName) {
    SaleInvoiceOptions options;
    options.userName = userName;
    SaleInvoicePrint print = saleInvoicePrint(db, nomor, options);
    print.caption = QStringLiteral("Surat Jalan");
    print.layout.setCaption(QStringLiteral("Label7"), QStringLiteral("Surat Jalan"));
    for (const char* name :
         {"Label15", "Label16", "Label17", "Label24", "Label25", "Label26", "Label27", "Label28", "Label29", "Label30",
          "Label31", "Label32", "Label60", "Label62", "Label63", "Label65", "Text5", "Text6", "Text7"})
        print.layout.setVisible(QString::fromLatin1(name), false);
    return print;
}

}  // namespace bx
