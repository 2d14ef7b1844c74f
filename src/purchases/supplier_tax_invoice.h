#pragma once
// The supplier's tax invoice that carries the VAT of a purchase or a purchase
// return (`hpembelian`/`hrbeli`.`no_faktur_pajak`, `tgl_faktur_pajak`): its
// number (core/tax_numbers.h: 17 digits, 16 in the old form before 2025) and
// its date, typed together or not at all, and only on a document with VAT.
// Both left empty is allowed: the invoice is not in hand yet, and the input
// VAT lists name the document. Every save of a purchase and of a purchase
// return reads them through checkSupplierTaxInvoice, and so does the typing
// of the invoice on a stored document (setSupplierTaxInvoice).
//
// A purchase's VAT is credited in its crediting month ("Masa Kredit",
// `hpembelian.masa_kredit`, 'yyyy-MM-01'): the invoice's month, or one of
// the three after it as the clerk chooses (the VAT law credits input VAT in
// the invoice's period or at the latest the third after it). An adjustment
// ("Penyesuaian") is the supplier's correction of the month it is made in:
// it carries its purchase's number and date and is credited in its own
// month (adjustmentCreditingMonth), never refused by the window. A purchase
// return has none: its VAT is taken off the month it is made in.
//
// One number stands on the documents of one supplier only: a purchase, the
// adjustments and returns made from it share it, another supplier's document
// is refused by name (requireTaxInvoiceOfOneSupplier), in every save that
// writes a number, under the save lock inside the save's transaction (two
// workstations typing one number at once: one lands, the other is refused).
#include "ledger/vat_account.h"

#include <QDate>
#include <QString>
#include <QVariant>

namespace bx {

class Database;

inline const QString kTaxInvoiceNumberBox = QStringLiteral("No. Faktur Pajak");
inline const QString kTaxInvoiceDateBox = QStringLiteral("Tgl. Faktur Pajak");
inline const QString kCreditingMonthBox = QStringLiteral("Masa Kredit");

// How many periods after the invoice's own its VAT may still be credited
// (ledger/vat_account.h: the input VAT of another document is held to it too).
inline constexpr int kCreditingMonthsLate = kVatCreditingMonthsLate;

// As stored: the number's digits, the date 'yyyy-MM-dd' and the crediting
// month 'yyyy-MM-01', or NULL all three.
struct StoredTaxInvoice {
    QVariant nomor{QMetaType(QMetaType::QString)};
    QVariant tanggal{QMetaType(QMetaType::QString)};
    QVariant masaKredit{QMetaType(QMetaType::QString)};
};

// The number, the date and the crediting month as typed (the date as the
// screen shows dates, "05/11/2026"; the month as "12/2026"; empty: none, the
// month then the invoice's), on a document whose VAT is `vat`; `document`
// names it in a refusal ("pembelian", "retur pembelian"). ValidationError
// naming the box: a number of the wrong form, a date that is none, a number
// without its date or a date without its number, a number on a document
// without VAT, a month that is none, before the invoice's or later than the
// third after it (naming the last month allowed), a month without an
// invoice. A return passes no month (its VAT is taken off where it is made)
// and stores none. An adjustment passes its own crediting month `ownMonth`
// (adjustmentCreditingMonth): no month typed, or that one, takes it whatever
// the window says (never before the invoice's month); another is refused.
StoredTaxInvoice checkSupplierTaxInvoice(const QString& typedNumber, const QString& typedDate, double vat,
                                         const QString& document, const QString& typedMonth = QString(),
                                         const QDate& ownMonth = QDate());

// The crediting month of an adjustment dated `day` made from the purchase
// `purchase` and carrying the number `number`: its own month, or its
// purchase's crediting month when that purchase carries the number and is
// credited in a later month (a correction made before its purchase is
// credited is credited with it). Its first day.
QDate adjustmentCreditingMonth(Database& db, const QString& purchase, const QString& number, const QDate& day);

// The date as typed, read as the screens show dates (dd/MM/yyyy, a day and
// month of one digit taken too); an invalid date when it reads as none.
QDate typedTaxInvoiceDate(const QString& typed);
// The crediting month as typed ("12/2026", "1/2027"), its first day; an
// invalid date when it reads as none.
QDate typedCreditingMonth(const QString& typed);
// A month as the screens show it ("12/2026").
QString showCreditingMonth(const QDate& month);

// The crediting month a purchase's invoice dated `invoiceDate` takes when
// the clerk types none: the first of the invoice's month and the three after
// it whose VAT is not settled yet (ledger/vat_periods.h: a settled month is
// filed, and crediting in it means an amended return), else the invoice's
// own month. Its first day; invalid for an invalid date.
QDate proposedCreditingMonth(Database& db, const QDate& invoiceDate);

// The crediting month of the purchase aliased `h` as SQL giving 'yyyy-MM-01':
// the one stored, else the invoice's month (books written before the month
// was kept), else the purchase's own.
QString creditingMonthSql(const QString& alias);

// Refuses (naming the box "Masa Kredit") a crediting month filed outside the
// program (ledger/vat_periods.h, creditingMonthOutsideRefusal), naming it and
// the month to use; `storedMonth` is the purchase's stored one (a correction
// that keeps it is not refused).
void requireCreditingMonthOpen(Database& db, const StoredTaxInvoice& invoice, const QVariant& storedMonth);
// The clerk has written the crediting month of the stored purchase `nomor`
// ("Faktur Pajak Pemasok"): it leaves the list of months to confirm that
// migration 0072 made (`masa_kredit_periksa`). Inside the write's
// transaction. A new purchase is on no such list: a purge takes a purchase's
// entry with it, so its number given again starts off the list.
void creditingMonthConfirmed(Database& db, const QString& nomor);

// Refuses (ValidationError naming the box "No. Faktur Pajak") the number
// `number` (its digits) on a document of the supplier `kodePemasok` when a
// purchase or purchase return of another supplier carries it, naming that
// document and its supplier. `document` names the one being written
// ("pembelian PT1226SR0001", "retur pembelian").
void requireTaxInvoiceOfOneSupplier(Database& db, const QString& number, const QString& kodePemasok,
                                    const QString& document);

// The invoice a return or an adjustment made from the purchase `purchase`
// carries when the clerk typed none (all three empty) and it has VAT: the
// purchase's number and date as the screens show them; otherwise what was
// typed. `typed` and the result are {number, date, month}.
struct TypedTaxInvoice {
    QString number, date, month;
};
TypedTaxInvoice carriedTaxInvoice(Database& db, const QString& purchase, const TypedTaxInvoice& typed, double vat);

// The supplier's tax invoice of a stored purchase (an adjustment included,
// `hpembelian`) or purchase return (`hrbeli`), found by its number `nomor`:
// the number, date and crediting month as typed, all empty to clear them,
// under the rules of checkSupplierTaxInvoice and of one supplier to a
// number. A purchase's returns that carried its former number (or none)
// follow it. An adjustment is credited in its own month
// (adjustmentCreditingMonth); a month already stored on it is kept when typed
// again as it stands. Under the save lock, in one transaction. Refused
// (ValidationError, nothing written) without the right "Cocokkan dengan
// Coretax" needs, for a document that does not exist. Returns what was
// stored.
StoredTaxInvoice setSupplierTaxInvoice(Database& db, const QString& nomor, const TypedTaxInvoice& typed);

// Whether `nomor` is a stored purchase return (`hrbeli`), not a purchase.
bool isPurchaseReturn(Database& db, const QString& nomor);
// Whether `nomor` is a stored adjustment ("Penyesuaian", `hpembelian.tipe` "p").
bool isPurchaseAdjustment(Database& db, const QString& nomor);

// What a stored purchase or purchase return carries now, as the screens show
// it (number digits, "dd/MM/yyyy", "MM/yyyy"; empty: none); all empty for a
// document that does not exist.
TypedTaxInvoice storedSupplierTaxInvoice(Database& db, const QString& nomor);

// The days of the purchase returns with VAT whose input VAT follows the
// crediting of the purchase `nomor` of the supplier `kodePemasok` once it
// carries the supplier's tax invoice `noFaktur`, as inputVatDocuments ties a
// return to its purchase: the returns naming it (`no_trans`), and those
// naming no purchase the books know that carry that number of that
// supplier. A write giving the purchase its number may move their months.
std::vector<QDate> returnDaysFollowingPurchase(Database& db, const QString& nomor, const QString& kodePemasok,
                                               const QString& noFaktur);

}  // namespace bx
