// Each row of the list downloaded from Coretax against its sale, the step
// of the list's reader (ppn_tax_list.cpp) that runs inside its transaction
// once the books are read: the sale found and carrying VAT, the number not
// recorded void, the buyer and the VAT those of the faktur the row names.
// With the readings of the list's NPWP and VAT cells the other steps share.
#include "tax/ppn_tax_list_parts.h"

#include "core/tax_numbers.h"
#include "platform/format.h"
#include "platform/values.h"

#include <algorithm>
#include <cmath>

namespace bx {

std::optional<QString> taxListTin(const TaxListCell& cell) {
    if (cell.text.isEmpty()) return QString();
    if (cell.value.typeId() == QMetaType::Double) {
        const double d = cell.value.toDouble();
        if (!(d >= 0 && d < 1e16) || d != std::floor(d)) return std::nullopt;
        return QString::number(qint64(d)).rightJustified(16, QLatin1Char('0'));
    }
    const std::optional<QString> digits = taxDigits(cell.text);
    if (!digits || (digits->size() != 15 && digits->size() != 16)) return std::nullopt;
    return digits->size() == 15 ? QLatin1Char('0') + *digits : *digits;
}

std::vector<qint64> taxListVatReadings(const TaxListCell& cell) {
    std::vector<double> values;
    if (cell.value.typeId() == QMetaType::Double) {
        values.push_back(cell.value.toDouble());
    } else {
        QString swapped = cell.text;
        for (QChar& c : swapped)
            if (c == QLatin1Char('.'))
                c = QLatin1Char(',');
            else if (c == QLatin1Char(','))
                c = QLatin1Char('.');
        for (const QString& t : {cell.text, swapped})
            if (const std::optional<double> v = parseStandard(t)) values.push_back(*v);
    }
    std::vector<qint64> out;
    for (double v : values)
        if (std::isfinite(v) && std::abs(v) <= kMaxAmount) out.push_back(std::llround(v * 100.0));
    return out;
}

namespace {

// Why the list's buyer is not the sale's, or an empty text. The buyer is
// compared as the export file wrote him: the NPWP's 16 digits; a buyer known
// by his NIK by the NIK (Coretax's list gives it there) or by the zeros of
// `BuyerTin`; a buyer with neither by the zeros.
QString taxListBuyerProblem(const TaxListLayout& layout, const TaxListRow& r, const TaxListSale& sale,
                            const TaxListBooks& books) {
    if (!layout.has(TaxListBuyer) || r.buyer.text.isEmpty()) return {};
    const std::optional<QString> listed = taxListTin(r.buyer);
    const bool listedNone = listed && noNpwp(*listed);
    const auto customer = books.customers.constFind(textKey(sale.kodePelanggan));
    QString theirs;
    if (customer == books.customers.constEnd()) {
        theirs = QStringLiteral("tidak diketahui (pelanggan %1 tidak ada lagi)").arg(sale.kodePelanggan);
    } else if (!noNpwp(customer->npwp)) {
        const std::optional<QString> npwp = npwp16(customer->npwp);
        if (npwp && listed && *listed == *npwp) return {};
        theirs = QStringLiteral("(pelanggan %1) NPWP %2").arg(sale.kodePelanggan, npwp.value_or(customer->npwp));
    } else if (!noTaxNumber(customer->nik)) {
        const std::optional<QString> nik = taxDigits(customer->nik);
        if (listed && (listedNone || (nik && *listed == *nik))) return {};
        theirs = QStringLiteral("(pelanggan %1) NIK %2").arg(sale.kodePelanggan, nik.value_or(customer->nik));
    } else {
        if (listedNone) return {};
        theirs = QStringLiteral("(pelanggan %1) tanpa NPWP maupun NIK").arg(sale.kodePelanggan);
    }
    return QStringLiteral("%1: %2, sedangkan pembeli penjualan %3 %4; bukan faktur penjualan ini, tidak diambil")
        .arg(layout.cell(r.row, TaxListBuyer), r.buyer.text, sale.nomor, theirs);
}

// The VAT (sen) of the faktur a row names: the faktur sent under its number;
// a number no faktur of the sale carries yet, any faktur of it sent (its
// number not known, or typed another) or the one the program would send now
// (the sale's, or after a cancellation the goods kept). `sale` when the row
// names the sale as booked.
struct FakturNamed {
    std::vector<qint64> vats;
    qint64 shown = 0;  // the one named in a refusal
    bool sale = true;
    bool ownForm = false;        // after a cancellation, a number no faktur sent from here carries
    std::optional<qint64> kept;  // what a faktur issued now would carry, where known
};

// The fakturs of a sale that stand once the list's own cancellation with a
// replacement is written (writeTaxListVoids): each cancelled number's goes.
std::vector<FakturSent> faktursLeft(std::vector<FakturSent> sent, const ListCancelling& cancelling) {
    for (const QString& number : cancelling.numbers) {
        sent.erase(std::remove_if(sent.begin(), sent.end(), [&](const FakturSent& f) { return f.number == number; }),
                   sent.end());
        const QString ekspor = cancelling.exportOf.value(number);
        if (const auto f = std::find_if(sent.begin(), sent.end(),
                                        [&](const FakturSent& s) { return s.number.isEmpty() && s.ekspor == ekspor; });
            !ekspor.isEmpty() && f != sent.end())
            sent.erase(f);
    }
    return sent;
}

FakturNamed fakturNamed(const TaxListRow& r, const TaxListSale& sale, const TaxListBooks& books) {
    const QString key = sale.nomor.toUpper();
    // A row that stands is judged against the sale as the list's own
    // cancellation leaves it (a cancellation and its replacement in one
    // download, in either order); a cancelling row against the faktur it
    // cancels.
    const bool afterList = !r.cancels && !r.replaced && books.afterList.contains(key);
    const std::vector<FakturSent> sent =
        afterList ? faktursLeft(books.sent.value(key), books.cancelledByList.value(key)) : books.sent.value(key);
    const auto& states = afterList ? books.afterList : books.states;
    const qint64 booked = std::llround(sale.ppn * 100.0);
    FakturNamed named;
    for (const FakturSent& f : sent)
        if (f.number == r.number) {
            named.vats = {f.ppnSen, f.bookedPpnSen};
            named.shown = f.ppnSen;
            named.sale = f.ppnSen == booked;
            return named;
        }
    for (const FakturSent& f : sent) named.vats.insert(named.vats.end(), {f.ppnSen, f.bookedPpnSen});
    const auto state = states.constFind(key);
    const qint64 now = state == states.constEnd() ? booked : state->carriedPpnSen;
    // While the goods kept wait for a return line's answer no VAT stands for them.
    if (state == states.constEnd() || state->known()) {
        named.vats.push_back(now);
        named.kept = now;
    }
    // After a cancellation a faktur made in Coretax's own form may hold the whole sale.
    named.ownForm = state != states.constEnd() && state->afterCancellation;
    if (named.ownForm) named.vats.push_back(booked);
    // Named as what the sale's faktur carries now.
    const auto live = std::find_if(sent.rbegin(), sent.rend(), [](const FakturSent& f) { return f.number.isEmpty(); });
    named.shown = live != sent.rend() ? live->ppnSen : sent.empty() ? now : sent.back().ppnSen;
    named.sale = named.shown == booked;
    return named;
}

// Why the list's VAT is not that of the faktur the row names, or an empty text.
QString taxListVatProblem(const TaxListLayout& layout, const TaxListRow& r, const TaxListSale& sale,
                          const TaxListBooks& books) {
    if (!layout.has(TaxListVat) || r.vat.text.isEmpty()) return {};
    const std::vector<qint64> readings = taxListVatReadings(r.vat);
    const FakturNamed named = fakturNamed(r, sale, books);
    if (std::any_of(readings.begin(), readings.end(), [&](qint64 v) {
            return std::any_of(named.vats.begin(), named.vats.end(),
                               [&](qint64 vat) { return std::abs(v - vat) < kTaxListVatGap; });
        }))
        return {};
    if (readings.empty())
        return QStringLiteral("%1: \"%2\" bukan angka (faktur %3), tidak diambil")
            .arg(layout.cell(r.row, TaxListVat), r.vat.text, r.reference);
    if (named.ownForm) {  // of other goods than the program knows: asked before anything is written
        const QString token = otherGoodsToken(sale.nomor, r.number, readings.front());
        if (!otherGoodsAgreed(token))
            books.askedVat.emplace_back(
                token,
                QStringLiteral("- %1: %2 PPN %3 (seluruh penjualan %4, barang yang tidak diretur %5)")
                    .arg(sale.nomor, r.number, r.vat.text, formatStandard(sale.ppn),
                         named.kept ? formatStandard(double(*named.kept) / 100.0) : QStringLiteral("belum diketahui")));
        return {};
    }
    return QStringLiteral("%1: PPN %2, sedangkan PPN %3 %4 %5; bukan faktur penjualan ini, tidak diambil")
        .arg(layout.cell(r.row, TaxListVat), r.vat.text,
             named.sale ? QStringLiteral("penjualan") : QStringLiteral("faktur yang dikirim untuk penjualan"),
             sale.nomor, formatStandard(double(named.shown) / 100.0));
}

// Why a row is not its sale's invoice, or an empty text. A cancelling row
// without its sale says what it says of any row that does not stand.
QString taxListSaleProblem(const TaxListLayout& layout, const TaxListRow& r, const TaxListBooks& books) {
    const auto found = books.sales.constFind(textKey(r.reference));
    const TaxListSale* sale = found == books.sales.constEnd() ? nullptr : &*found;
    const bool voiding = r.cancels || r.replaced;
    if (!sale)
        return voiding ? r.notStanding
                       : QStringLiteral("%1: penjualan %2 tidak ada")
                             .arg(layout.cell(r.row, TaxListReference), r.reference);
    if (moneyIsZero(sale->ppn))
        return voiding ? r.notStanding
                       : QStringLiteral("%1: penjualan %2 tanpa PPN, tidak ada Faktur Pajaknya")
                             .arg(layout.cell(r.row, TaxListReference), sale->nomor);
    // A number recorded void is named so before any of its figures.
    if (!voiding)
        if (const auto v = books.voided.constFind(r.number); v != books.voided.constEnd())
            return QStringLiteral("%1: %2 (faktur %3)")
                .arg(layout.cell(r.row, TaxListNumber), voidTaxNumberText(*v), r.reference);
    if (QString p = taxListBuyerProblem(layout, r, *sale, books); !p.isEmpty()) return p;
    // A number recorded void changes nothing whatever its figures.
    if (!(voiding && books.voided.contains(r.number)))
        if (QString p = taxListVatProblem(layout, r, *sale, books); !p.isEmpty()) return p;
    return {};
}

}  // namespace

std::vector<TaxListRow> taxListRowsOfSales(const TaxListLayout& layout, const std::vector<TaxListRow>& rows,
                                           const TaxListBooks& books, TaxListNotes& notTaken) {
    std::vector<TaxListRow> out;
    for (const TaxListRow& r : rows) {
        if (const QString problem = taxListSaleProblem(layout, r, books); !problem.isEmpty())
            notTaken.emplace_back(r.row, problem);
        else
            out.push_back(r);
    }
    return out;
}

}  // namespace bx
