#include "purchases/purchase_print_style.h"

namespace bx::purchase_print {

report::LayoutBuilder layoutWithHeader(const QString& layoutName, const QString& documentField,
                                       const QString& nameLabel, const QString& addressLabel, const QString& title,
                                       const QString& titleLabel) {
    report::LayoutBuilder b(layoutName);
    b.documentField(documentField).paper(report::Paper::a4()).pageHeader();
    report::companyHeader(b, {nameLabel, addressLabel, title, titleLabel, report::TitleAt::Centered});
    return b;
}

std::vector<report::Cell> entryRow(const QString& caption, const QString& label, const QString& caption2,
                                   const QString& label2) {
    std::vector<report::Cell> cells{{caption, kCaption}};
    if (!label.isEmpty()) cells.push_back({{}, kValue, label});
    if (!caption2.isEmpty()) cells.insert(cells.end(), {{caption2, kCaption2}, {{}, kValue2, label2}});
    return cells;
}

std::vector<report::Cell> withPhoneAndFax(std::vector<report::Cell> left, const QString& phoneLabel,
                                          const QString& faxLabel) {
    left.insert(left.end(), {{QStringLiteral("Telepon / Fax        :"), kCaption2},
                             {{}, {129, 26}, phoneLabel},
                             {QStringLiteral("/"), {155, 3}},
                             {{}, {158, 0}, faxLabel}});
    return left;
}

void goodsAndTotals(report::LayoutBuilder& b, const std::vector<report::TotalRow>& totals) {
    b.row(3).line();
    report::lineTable(b, report::goodsColumns({.width = 185, .kodeWidth = 28, .satuanWidth = 18}));
    report::totalsFooter(b, {105, 40}, report::amountColEndingAt(185, true), totals);
}

void signatures(report::LayoutBuilder& b, const QString& first, const QString& second, const QString& third) {
    report::signatureRow(b,
                         {.signatures = {{first}, {second}, {third}}, .gapBefore = 6, .gapBetween = 15, .width = 185});
}

}  // namespace bx::purchase_print
