#include "purchases/ui/supplier_tax_invoice_entry.h"

#include "platform/ui/message_box.h"
#include "platform/ui/tax_number_dialog.h"
#include "purchases/supplier_tax_invoice.h"
#include "purchases/ui/tpembelian_parts.h"

#include <QLineEdit>

namespace bx {

bool askSupplierTaxInvoice(QWidget* parent, Database& db, const QString& nomor) {
    TypedTaxInvoice now;
    bool isReturn = false, isAdjustment = false;
    if (!guarded([&] {
            now = storedSupplierTaxInvoice(db, nomor);
            isReturn = isPurchaseReturn(db, nomor);
            isAdjustment = isPurchaseAdjustment(db, nomor);
        }))
        return false;
    std::vector<TaxNumberBox> boxes{
        {"txtnofaktur", kTaxInvoiceNumberBox, now.number, QStringLiteral("17 angka"), 40,
         QStringLiteral("040.026.0000000.0123")},
        {"txttglfaktur", kTaxInvoiceDateBox, now.date, QStringLiteral("dd/mm/yyyy"), 10, QStringLiteral("00/00/00000")},
    };
    if (!isReturn)
        boxes.push_back(
            {"txtmasakredit", kCreditingMonthBox, now.month, QStringLiteral("mm/yyyy"), 7, QStringLiteral("00/00000")});
    TaxNumberDialog dialog(
        "FakturPajakPemasok", QStringLiteral("Faktur Pajak Pemasok"),
        QStringLiteral("Faktur Pajak pemasok untuk %1 %2\n(kosongkan semua untuk menghapus):")
            .arg(isReturn ? QStringLiteral("retur pembelian") : QStringLiteral("pembelian"), nomor),
        boxes,
        [&db, nomor, isAdjustment, kept = now.month](const QStringList& typed) {
            // An adjustment is credited in its own month; one it was filed
            // with stays while it keeps an invoice.
            QString month = typed.value(2);
            if (isAdjustment)
                month = typed.value(0).trimmed().isEmpty() && typed.value(1).trimmed().isEmpty() ? QString() : kept;
            setSupplierTaxInvoice(db, nomor, {typed.value(0), typed.value(1), month});
        },
        parent);
    if (isAdjustment) {
        dialog.box(2)->setEnabled(false);
    } else if (!isReturn) {
        // The month the program proposes (the invoice's, or the first after
        // it not settled yet); another one stored was the clerk's choice and
        // stays when the date changes.
        dialog.box(2)->setProperty("proposedMonth", tpb::proposedMonthText(db, typedTaxInvoiceDate(now.date)));
        tpb::followInvoiceMonth(dialog.box(1), dialog.box(2), db);
    }
    return dialog.exec() == QDialog::Accepted;
}

}  // namespace bx
