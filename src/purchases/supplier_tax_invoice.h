#pragma once
// The supplier's tax invoice that carries the VAT of a purchase or a purchase
// return (`hpembelian`/`hrbeli`.`no_faktur_pajak`, `tgl_faktur_pajak`): its
// number (core/tax_numbers.h: 17 digits, 16 in the old form before 2025) and
// its date, typed together or not at all, and only on a document with VAT.
// Both left empty is allowed: the invoice is not in hand yet, and the input
// VAT lists name the document. Every save of a purchase and of a purchase
// return reads them through checkSupplierTaxInvoice.
#include <QDate>
#include <QString>
#include <QVariant>

namespace bx {

inline const QString kTaxInvoiceNumberBox = QStringLiteral("No. Faktur Pajak");
inline const QString kTaxInvoiceDateBox = QStringLiteral("Tgl. Faktur Pajak");

// As stored: the number's digits and the date 'yyyy-MM-dd', or NULL both.
struct StoredTaxInvoice {
    QVariant nomor{QMetaType(QMetaType::QString)};
    QVariant tanggal{QMetaType(QMetaType::QString)};
};

// The number and the date as typed (the date as the screen shows dates,
// "05/11/2026"; empty: none), on a document whose VAT is `vat`; `document`
// names it in a refusal ("pembelian", "retur pembelian"). ValidationError
// naming the box: a number of the wrong form, a date that is none, a number
// without its date or a date without its number, a number on a document
// without VAT.
StoredTaxInvoice checkSupplierTaxInvoice(const QString& typedNumber, const QString& typedDate, double vat,
                                         const QString& document);

// The date as typed, read as the screens show dates (dd/MM/yyyy, a day and
// month of one digit taken too); an invalid date when it reads as none.
QDate typedTaxInvoiceDate(const QString& typed);

}  // namespace bx
