/*
 * Implements the purchase screen's calculations as free functions over plain values; only the
 * settings and item reads touch the database. Item lookup goes from the typed text through
 * lookUpItemCode to a row of barang. Prices move from unitPrice through discount steps to
 * lineTotal. splitPurchaseLine splits each line into tax base and VAT, and the frame totals are
 * derived from those lines, with retotal finishing the purchase frame. Every returned amount has
 * passed through roundMoney.
 */
#include "purchases/purchase_entry.h"

#include "core/database.h"
#include "core/rights.h"
#include "core/settings.h"
#include "masterdata/item_units.h"
#include "masterdata/items.h"
#include "platform/format.h"

#include <QVariantList>

namespace bx {
namespace {

// The column order here is the index order entryItemOf reads. Callers append the WHERE condition.
const QString kSelectItem =
    QStringLiteral("SELECT kode, nama, nunit, bunit, konversi, harga_beli, Status, ppn FROM barang WHERE ");

PurchaseItem entryItemOf(const QVariantList& row) {
    PurchaseItem item;
    item.kode = row[0].toString();
    item.nama = row[1].toString();
    item.nunit = row[2].toString();
    item.bunit = row[3].toString();
    item.konversi = row[4].toDouble();
    item.harga_beli = row[5].toDouble();
    // Any status other than "Tidak Aktif", in any case, counts as active. Only a trimmed "y" in
    // ppn, in any case, makes the item taxable.
    item.active = row[6].toString().compare(QLatin1String("Tidak Aktif"), Qt::CaseInsensitive) != 0;
    item.taxable = row[7].toString().trimmed().compare(QLatin1String("y"), Qt::CaseInsensitive) == 0;
    return item;
}

}  // namespace

int leadingNumber(const QString& text) {
    const QString t = text.trimmed();
    int digits = 0;
    while (digits < t.size() && t[digits].isDigit() && digits < 9) ++digits;
    // At most nine digits are read, so toInt stays within the int range: "1234567890" gives
    // 123456789. A leading sign or other character gives 0.
    return digits == 0 ? 0 : t.left(digits).toInt();
}

PurchaseSettings readPurchaseSettings(Database& db) {
    PurchaseSettings s;
    s.barcodeThreshold = leadingNumber(settingValue(db, QStringLiteral("barcode")));
    // Only the exact text "n" switches inclusive VAT off. Any other value, blank included, keeps
    // it on.
    s.inclusiveVat = settingValue(db, QStringLiteral("includeppnbeli")) != QLatin1String("n");
    s.lineVatRate = purchaseVatRate(db);
    s.freightCaption = settingValue(db, QStringLiteral("p1"));
    // The freight and VAT rates stay as trimmed text here, and the caller turns them into numbers.
    s.freightRate = settingValue(db, QStringLiteral("p2")).trimmed();
    s.vatCaption = settingValue(db, QStringLiteral("p5"));
    s.vatRate = settingValue(db, QStringLiteral("p6")).trimmed();
    s.multiWarehouse = settingOn(db, QStringLiteral("gudang"));
    return s;
}

bool looksUpAsBarcode(const QString& typed, int threshold) { return typed.trimmed().size() >= threshold; }

std::optional<PurchaseItem> findPurchaseItem(Database& db, const QString& typed, int threshold) {
    // This takes two reads: the typed text is first resolved to a code, then that code's row is
    // read. A code that resolves but has no row gives none.
    const std::optional<QString> kode = lookUpItemCode(db, typed, threshold);
    if (!kode) return std::nullopt;
    return readPurchaseItem(db, *kode);
}

std::optional<PurchaseItem> readPurchaseItem(Database& db, const QString& kode) {
    const QString code = kode.trimmed();
    if (code.isEmpty()) return std::nullopt;
    const QVariantList row = db.firstRow(kSelectItem + QStringLiteral("kode = ?"), {code});
    if (row.isEmpty()) return std::nullopt;
    return entryItemOf(row);
}

double unitPrice(const PurchaseItem& item, const QString& unit, double current) {
    // A big unit without its factor keeps the price shown: never a carton at a piece's price.
    const std::optional<double> factor = unitFactor(unit, item.nunit, item.bunit, item.konversi);
    // For example, konversi 12 and harga_beli 1500 give 18000 for the big unit and 1500 for the
    // small one.
    return factor ? roundMoney(*factor * item.harga_beli) : current;
}

// Each step applies to the previous result: 10000 at 10% gives 9000, and a further 5% step gives
// 8550.
double discountedPrice(double price, double percent) { return roundMoney(price - price * percent / 100.0); }

QString discountRefusal(double percent) {
    return percent > 100 ? QStringLiteral("Diskon tidak boleh lebih dari 100 % !") : QString();
}

std::optional<double> priceFromLineTotal(double total, double quantity) {
    if (moneyIsZero(quantity)) return std::nullopt;
    // A total of 100000 over a quantity of 3 gives 33333.33, and lineTotal of that price gives
    // back 99999.99.
    return roundMoney(total / quantity);
}

double lineTotal(double quantity, double price) { return roundMoney(quantity * price); }

PurchaseLineSplit splitPurchaseLine(double total, bool inclusive, bool taxable, double rate) {
    const double shown = roundMoney(total);
    if (!inclusive || !taxable) return {shown, 0.0};
    // At rate 11, a shown total of 111000 holds VAT of 111000 × 11 / 111 = 11000 and a tax base of
    // 100000. The base is taken as the remainder, so the two always add up to the shown total.
    const double vat = roundMoney(shown * rate / (100.0 + rate));
    return {roundMoney(shown - vat), vat};
}

PurchaseTotals recomputePurchaseTotals(const std::vector<PurchaseEntryLine>& lines, bool inclusive, double freightRate,
                                       double vatRate, const PurchaseTotals& shown) {
    PurchaseTotals t = shown;
    double subtotal = 0;
    double lineVat = 0;
    for (const PurchaseEntryLine& line : lines) {
        subtotal += inclusive ? line.dpp : line.total;
        lineVat += line.ppn;
    }
    t.subtotal = roundMoney(subtotal);
    // The new subtotal is compared with the rounded one shown, and that decides whether freight
    // and VAT are replaced by their rates.
    if (chargesProposedAnew(t.subtotal, roundMoney(shown.subtotal))) {
        // A new subtotal: freight and VAT from their rates, replacing what was typed.
        t.vat = roundMoney(t.subtotal * vatRate / 100.0);
        t.freight = roundMoney(t.subtotal * freightRate / 100.0);
    }
    // In the inclusive mode, the VAT is the lines' VAT whether or not the subtotal changed,
    // overriding a typed VAT.
    if (inclusive) t.vat = roundMoney(lineVat);
    return retotal(t);
}

PurchaseTotals recomputeOrderPurchaseTotals(const std::vector<PurchaseEntryLine>& lines, double freight,
                                            const PurchaseTotals& shown) {
    PurchaseTotals t = shown;
    double subtotal = 0;
    // An order purchase sums the tax bases, not the line totals.
    for (const PurchaseEntryLine& line : lines) subtotal += line.dpp;
    t.subtotal = roundMoney(subtotal);
    t.freight = roundMoney(freight);
    t.vat = roundMoney(shown.vat);
    return retotal(t);
}

PurchaseTotals retotal(PurchaseTotals t) {
    t.totals = roundMoney(t.subtotal + t.freight + t.vat);
    // For example, subtotal 100000, freight 0 and VAT 11000 give 111000. With 20000 advance and
    // 50000 paid, the rest is 41000.
    t.rest = roundMoney(t.totals - t.advance - t.paid);
    return t;
}

PurchaseOrderTotals recomputeOrderTotals(double subtotal, double freight, double downPayment) {
    PurchaseOrderTotals t{roundMoney(subtotal), roundMoney(freight), 0, roundMoney(downPayment), 0};
    t.totals = roundMoney(t.subtotal + t.freight);
    t.rest = roundMoney(t.totals - t.downPayment);
    return t;
}

PurchaseReturnTotals recomputeReturnTotals(double subtotal, double freight, double vat, double refund) {
    PurchaseReturnTotals t{roundMoney(subtotal), roundMoney(freight), roundMoney(vat), 0, roundMoney(refund), 0};
    t.totals = roundMoney(t.subtotal + t.freight + t.vat);
    t.rest = roundMoney(t.totals - t.refund);
    return t;
}

// A rest that is below zero only by rounding noise is not refused.
bool refundRefused(const PurchaseReturnTotals& t) { return t.rest < 0 && !moneyIsZero(t.rest); }

double sumOfLineTotals(const std::vector<PurchaseEntryLine>& lines) {
    double sum = 0;
    for (const PurchaseEntryLine& line : lines) sum += line.total;
    return roundMoney(sum);
}

std::vector<PurchaseEntryLine> takeTransferLines(std::vector<PurchaseEntryLine> lines, bool inclusive, double rate,
                                                 const std::vector<bool>& taxable) {
    for (size_t i = 0; i < lines.size(); ++i) {
        PurchaseEntryLine& line = lines[i];
        line.total = roundMoney(line.total);
        const PurchaseLineSplit split =
            splitPurchaseLine(line.total, inclusive, i < taxable.size() && taxable[i], rate);
        line.dpp = split.dpp;
        line.ppn = split.ppn;
    }
    return lines;
}

QString purchasePrefix(PurchaseKind kind) {
    return kind == PurchaseKind::Adjustment ? QStringLiteral("PA") : QStringLiteral("PT");
}

QString bgRefusal(PurchaseFrame frame, double amount) {
    // Any nonzero amount allows BG. The purchase and order frames share one refusal message.
    if (!moneyIsZero(amount)) return {};
    return frame == PurchaseFrame::Return ? QStringLiteral("Lakukan transaksi terlebih dahulu !")
                                          : QStringLiteral("Isi dulu jumlah bayar !");
}

}  // namespace bx
