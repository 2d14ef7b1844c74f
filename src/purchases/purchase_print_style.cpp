/*
 * Helpers shared by the purchase documents' prints. layoutWithHeader, entryRow, withPhoneAndFax,
 * goodsAndTotals and signatures build an A4 layout on the kCaption/kValue column grid and the 185
 * mm body width. setCompanyAndSupplier and goodsRows then fill a built layout and its rows.
 * Callers build first, then fill labels using the same names they passed to the builders.
 */
#include "purchases/purchase_print_style.h"

#include "core/company.h"
#include "masterdata/party_contact.h"

namespace bx::purchase_print {

report::LayoutBuilder layoutWithHeader(const QString& layoutName, const QString& documentField,
                                       const QString& nameLabel, const QString& addressLabel, const QString& title,
                                       const QString& titleLabel) {
    report::LayoutBuilder b(layoutName);
    // documentField names the rows' column that identifies the document; DataReport3 passes
    // "nomor" both here and to goodsRows.
    b.documentField(documentField).paper(report::Paper::a4()).pageHeader();
    report::companyHeader(b, {nameLabel, addressLabel, title, titleLabel, report::TitleAt::Centered});
    return b;
}

std::vector<report::Cell> entryRow(const QString& caption, const QString& label, const QString& caption2,
                                   const QString& label2) {
    return report::headRow({kCaption, kValue, kCaption2, kValue2}, caption, label, caption2, label2);
}

std::vector<report::Cell> withPhoneAndFax(std::vector<report::Cell> left, const QString& phoneLabel,
                                          const QString& faxLabel) {
    // Right-hand columns: the caption at 95, the phone from 129 over 26, the "/" at 155 over 3,
    // and the fax from 158 on.
    left.insert(left.end(), {{QStringLiteral("Telepon / Fax        :"), kCaption2},
                             {{}, {129, 26}, phoneLabel},
                             {QStringLiteral("/"), {155, 3}},
                             {{}, {158, 0}, faxLabel}});
    return left;
}

void goodsAndTotals(report::LayoutBuilder& b, const std::vector<report::TotalRow>& totals) {
    b.row(3).line();
    report::lineTable(b, report::goodsColumns({.width = 185, .kodeWidth = 28, .satuanWidth = 18}));
    // Totals captions sit at 105 over 40, with their values in the amount column ending at 185,
    // the table's width.
    report::totalsFooter(b, {105, 40}, report::amountColEndingAt(185, true), totals);
}

void setCompanyAndSupplier(report::Layout& layout, Database& db, const QString& supplierCode, const HeadLabels& labels,
                           const QString& companyTitle) {
    // A missing company record gives a default CompanyRecord rather than an error.
    const CompanyRecord company = loadCompany(db).value_or(CompanyRecord{});
    const PartyContact supplier = partyContact(db, PartyKind::Supplier, supplierCode);
    // Checks isNull, not emptiness: an empty but non-null title blanks the company name.
    layout.setCaption(labels.companyName, companyTitle.isNull() ? company.nama : companyTitle);
    layout.setCaption(labels.companyAddress, company.alamat);
    layout.setCaption(labels.supplierAddress, supplier.alamat);
    layout.setCaption(labels.supplierPhone, supplier.telepon);
    layout.setCaption(labels.supplierFax, supplier.fax);
}

report::RowSet goodsRows(const QString& documentColumn) {
    return report::RowSet({documentColumn, QStringLiteral("kode"), QStringLiteral("nama"), QStringLiteral("jumlah"),
                           QStringLiteral("satuan"), QStringLiteral("harga"), QStringLiteral("total")});
}

void signatures(report::LayoutBuilder& b, const QString& first, const QString& second, const QString& third) {
    report::signatureRow(b,
                         {.signatures = {{first}, {second}, {third}}, .gapBefore = 6, .gapBetween = 15, .width = 185});
}

}  // namespace bx::purchase_print
