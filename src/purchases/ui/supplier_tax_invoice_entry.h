#pragma once
// "Faktur Pajak Pemasok": the small window typing, correcting or clearing the
// supplier's tax invoice of one stored purchase, adjustment or purchase
// return: "No. Faktur Pajak", "Tgl. Faktur Pajak" and, on a purchase or an
// adjustment, "Masa Kredit" (the invoice's month unless another is typed).
// It is the tax numbers' window (platform/ui/tax_number_dialog); the rules
// are the service's (purchases/supplier_tax_invoice, setSupplierTaxInvoice).
// "Daftar Trans. Pembelian" opens it by F2 on a row and by its button.
#include <QString>

class QWidget;

namespace bx {

class Database;

// Asks for the invoice of the document `nomor` and stores it; true when
// "Simpan" stored it, false when the clerk left without storing.
bool askSupplierTaxInvoice(QWidget* parent, Database& db, const QString& nomor);

}  // namespace bx
