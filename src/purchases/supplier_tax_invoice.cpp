#include "purchases/supplier_tax_invoice.h"

#include "core/tax_numbers.h"
#include "platform/errors.h"
#include "platform/format.h"
#include "platform/shop_dates.h"

namespace bx {
namespace {

[[noreturn]] void refuseIn(const QString& box, const QString& text) {
    throw ValidationError(text, QStringLiteral("Pesan"), RefusedBox{box});
}

}  // namespace

QDate typedTaxInvoiceDate(const QString& typed) {
    const QString t = typed.trimmed();
    for (const char* form : {"dd/MM/yyyy", "d/M/yyyy"}) {
        const QDate d = QDate::fromString(t, QLatin1String(form));
        if (d.isValid()) return d;
    }
    return {};
}

StoredTaxInvoice checkSupplierTaxInvoice(const QString& typedNumber, const QString& typedDate, double vat,
                                         const QString& document) {
    const bool number = !typedNumber.trimmed().isEmpty();
    const bool dated = !typedDate.trimmed().isEmpty();
    if (!number && !dated) return {};
    const QDate date = typedTaxInvoiceDate(typedDate);
    if (dated && !date.isValid())
        refuseIn(kTaxInvoiceDateBox, QStringLiteral("%1 \"%2\" bukan tanggal; tulis tgl/bln/tahun, mis. 05/11/2026 !")
                                         .arg(kTaxInvoiceDateBox, typedDate.trimmed()));
    if (number && !dated)
        refuseIn(kTaxInvoiceDateBox,
                 QStringLiteral("%1 harus diisi bersama %2 !").arg(kTaxInvoiceDateBox, kTaxInvoiceNumberBox));
    if (dated && !number)
        refuseIn(kTaxInvoiceNumberBox,
                 QStringLiteral("%1 harus diisi bersama %2 !").arg(kTaxInvoiceNumberBox, kTaxInvoiceDateBox));
    if (!isShopDate(date)) refuseIn(kTaxInvoiceDateBox, shopDateRefusal(kTaxInvoiceDateBox, date));
    if (const QString problem = supplierTaxInvoiceNumberProblem(typedNumber, date, kTaxInvoiceNumberBox);
        !problem.isEmpty())
        refuseIn(kTaxInvoiceNumberBox, problem);
    if (vat == 0)
        refuseIn(kTaxInvoiceNumberBox,
                 QStringLiteral("%1 hanya untuk %2 dengan PPN: %2 ini tanpa PPN, jadi tidak ada PPN Masukan "
                                "yang dikreditkan dengan Faktur Pajak !")
                     .arg(kTaxInvoiceNumberBox, document));
    return {*supplierTaxInvoiceNumber(typedNumber, date), isoDate(date)};
}

}  // namespace bx
