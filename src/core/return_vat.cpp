/*
 * Computes the VAT share that a return's goods carry and decides whether a typed VAT saves, must
 * be agreed to, or is refused. The two rule builders fill a ReturnVatRule. returnVatShare takes
 * the proportional path or the rated path according to named(). returnVatOffShare compares the
 * typed VAT with that share, and checkReturnVat turns the result into a refusal or an
 * AgreementNeeded.
 */
#include "core/return_vat.h"

#include "platform/agreement.h"
#include "platform/format.h"
#include "platform/values.h"

#include <algorithm>
#include <cmath>

namespace bx {

ReturnVatRule documentReturnVatRule(const QString& document, double goods, double vat, double vatLeft) {
    ReturnVatRule rule;
    rule.document = document;
    rule.documentGoods = goods;
    rule.documentVat = vat;
    // A negative leftover counts as nothing left, which caps every later share at 0.
    rule.vatLeft = std::max(0.0, roundMoney(vatLeft));
    return rule;
}

ReturnVatRule ratedReturnVatRule(const QString& rateText) {
    ReturnVatRule rule;
    rule.rateText = rateText.trimmed();
    // A rate text that does not parse, or a negative rate, gives 0.
    rule.rate = std::max(0.0, parseTyped(rule.rateText).value_or(0));
    return rule;
}

double returnChargeShare(double charge, double left, double goods, double returned) {
    const double most = roundMoney(left);
    if (goods <= 0 || returned <= 0 || most <= 0 || moneyIsZero(most)) return 0;
    // Example: charge 110, left 110, goods 1000 and returned 250 give part 0.25 and a share of
    // 27.50. Returned 1500 caps part at 1, and left 20 caps the result at 20.
    const double part = std::min(1.0, returned / goods);
    return std::max(0.0, std::min(most, roundMoney(charge * part)));
}

double returnVatShare(const ReturnVatRule& rule, double goods) {
    if (rule.named()) return returnChargeShare(rule.documentVat, rule.vatLeft, rule.documentGoods, goods);
    if (goods <= 0 || rule.rate <= 0) return 0;
    return roundMoney(goods * rule.rate / 100.0);
}

// A line count of zero or below still allows Rp 1.
double returnVatRounding(int lines) { return std::max(1, lines) * 1.0; }

std::optional<double> returnVatOffShare(const ReturnVatRule& rule, double goods, int lines, double vat) {
    const double share = returnVatShare(rule, goods);
    const double off = vat - share;
    // To the sen: a difference of exactly Rp 1 per line is rounding.
    const double rounding = returnVatRounding(lines) + 0.005;
    // Example: a share of 110 on 3 lines allows 3.005, so a VAT of 113 saves quietly and 113.01
    // asks. Below the share, only a named document asks, for instance at 106.99.
    if (off > rounding || (rule.named() && -off > rounding)) return share;
    return std::nullopt;
}

void refuseVatWithoutGoods(double goods, double vat) {
    if (moneyIsZero(vat) || !moneyIsZero(goods)) return;
    refuse(QStringLiteral("PPN %1 pada retur tanpa nilai barang tidak bisa disimpan: isi barang yang diretur !")
               .arg(formatStandard(vat)));
}

void checkReturnVat(const ReturnVatRule& rule, double goods, int lines, double vat, const QString& key) {
    // Above the goods' own value no rate explains it.
    if (!rule.named() && vat > goods && !moneyEquals(vat, goods))
        refuse(QStringLiteral("PPN retur (%1) melebihi nilai barang yang diretur (%2) !")
                   .arg(formatStandard(vat), formatStandard(goods)));
    const std::optional<double> share = returnVatOffShare(rule, goods, lines, vat);
    if (!share) return;
    // The figures are part of the key, so an agreement given for one VAT, share or goods value
    // does not cover a changed one.
    const QString agreement = QStringLiteral("ppn-retur|%1|%2|%3|%4")
                                  .arg(key, formatStandard(vat), formatStandard(*share), formatStandard(goods));
    if (agreed(agreement)) return;
    QString figures;
    if (rule.named()) {
        // This is the share without the vatLeft cap; when it differs, the cap is what lowered the
        // share. For example, VAT 110 on all the goods with 50 left gives 110 against 50, and the
        // message then names what is left.
        const double byPart = returnChargeShare(rule.documentVat, rule.documentVat, rule.documentGoods, goods);
        figures = QStringLiteral(
                      "PPN retur %1 tidak sama dengan PPN %2 untuk barang yang diretur, yaitu %3\n"
                      "(PPN %4 x nilai barang yang diretur %5 / total barang %6")
                      .arg(formatStandard(vat), rule.document, formatStandard(*share), formatStandard(rule.documentVat),
                           formatStandard(goods), formatStandard(rule.documentGoods));
        if (!moneyEquals(byPart, *share))
            figures +=
                QStringLiteral(", paling banyak sisa PPN yang belum diretur %1").arg(formatStandard(rule.vatLeft));
        figures += QStringLiteral(").");
    } else {
        figures = QStringLiteral(
                      "PPN retur %1 melebihi PPN menurut tarif %2% dari nilai barang yang diretur (%3), "
                      "yaitu %4.")
                      .arg(formatStandard(vat), rule.rateText.isEmpty() ? QStringLiteral("0") : rule.rateText,
                           formatStandard(goods), formatStandard(*share));
    }
    throw AgreementNeeded(agreement, figures + QStringLiteral("\nSimpan dengan PPN %1 ?").arg(formatStandard(vat)),
                          figures + QStringLiteral("\nTidak disimpan."));
}

}  // namespace bx
