#pragma once
// What the purchase documents' prints (the purchase note, the order, the
// return) share: the document's rows at the left and the supplier's at the
// right, the goods table over 185 mm, the totals at the right and three
// signatures under them.
#include "platform/report_blocks.h"

namespace bx {
class Database;
}

namespace bx::purchase_print {

inline const report::Col kCaption{0, 34}, kValue{34, 56}, kCaption2{95, 34}, kValue2{129, 0};

// A layout on A4 whose page header starts with the company's name and
// address and the title centred under them.
report::LayoutBuilder layoutWithHeader(const QString& layoutName, const QString& documentField,
                                       const QString& nameLabel, const QString& addressLabel, const QString& title,
                                       const QString& titleLabel = {});

// A row of the document's caption and value (none without `label`) at the
// left and, when `caption2` is given, the supplier's at the right.
std::vector<report::Cell> entryRow(const QString& caption, const QString& label, const QString& caption2 = {},
                                   const QString& label2 = {});

// The cells `left` followed by the supplier's "Telepon / Fax" at the right,
// the two values apart.
std::vector<report::Cell> withPhoneAndFax(std::vector<report::Cell> left, const QString& phoneLabel,
                                          const QString& faxLabel);

// The goods table and the totals footer under it.
void goodsAndTotals(report::LayoutBuilder& b, const std::vector<report::TotalRow>& totals);

// The labels of the company's name and address and of the supplier's
// address, telephone and fax.
struct HeadLabels {
    QString companyName;
    QString companyAddress;
    QString supplierAddress;
    QString supplierPhone;
    QString supplierFax;
};

// Fills the labels from the company record (the name, or `companyTitle` when
// it is not null) and from supplier `supplierCode`'s contact; a document
// whose supplier was removed since still prints, without them.
void setCompanyAndSupplier(report::Layout& layout, Database& db, const QString& supplierCode, const HeadLabels& labels,
                           const QString& companyTitle = {});

// The rows of the goods table: `documentColumn` (the document's number), kode,
// nama, jumlah, satuan, harga and total.
report::RowSet goodsRows(const QString& documentColumn);

// The three signatures (captions in order) at the foot of the page.
void signatures(report::LayoutBuilder& b, const QString& first, const QString& second, const QString& third);

}  // namespace bx::purchase_print
