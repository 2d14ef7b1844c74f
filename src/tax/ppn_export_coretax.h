#pragma once
// The output-VAT file the tax office's Coretax system imports: one XML file
// (UTF-8) of at most 1,000 tax invoices, one per ticked sale with VAT, each
// with one goods or service per sale line. Coretax numbers the invoices
// itself when they are uploaded, so this file carries no serials and records
// nothing in the books.
//
// Ordinary goods are taxed at 12 % of a base of 11/12 of the price: per line
// `TaxBase` is the line's amount after discount (without VAT), `OtherTaxBase`
// 11/12 of it and `VAT` 12 % of that, each to the sen, halves up. A sale's
// VAT so computed agrees with the VAT the sale booked (11 % of its total)
// within one rupiah; a sale that does not is not re-computed but handed back
// to the clerk, who leaves it out or stops.
#include "masterdata/coretax_codes.h"
#include "platform/work_steps.h"
#include "tax/ppn_export.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>
#include <span>
#include <vector>

namespace bx {

class Database;

inline constexpr int kCoretaxInvoicesPerFile = 1000;
inline const QString kCoretaxTrxCode = QStringLiteral("04");
inline const QString kNoBuyerTin = QStringLiteral("0000000000000000");

// ---- The arithmetic, in sen ------------------------------------------------------

// 11/12 of a base, to the sen, halves up (also below zero: -0.5 sen -> 0).
qint64 coretaxOtherBase(qint64 taxBaseCents);
// 12 % of the other base, to the sen, halves up.
qint64 coretaxVat(qint64 otherBaseCents);
// The part of a sale's base that lines amounting to `partCents` carry (a
// line of the sale, or the goods a return takes back at the sale's prices):
// the amount itself when the sale's lines add up to its base (prices without
// VAT, or a sale without lines), else its share of the base, the lines
// holding prices that include the VAT: part x base / lines, to the sen.
qint64 coretaxShareOfBase(qint64 partCents, qint64 saleLinesCents, qint64 saleBaseCents);
// Whether a computed VAT agrees with the booked one: within one rupiah.
bool coretaxVatAgrees(qint64 computedCents, qint64 bookedCents);
// Price x Qty to the sen, halves up, the quantity as the file writes it
// ("2", "2.5"), computed exactly.
qint64 coretaxGross(qint64 priceCents, const QString& qty);
// A line's `TotalDiscount`: Price x Qty less `TaxBase`, so that the line adds
// up to the sen. A price whose Price x Qty falls short of the base is first
// raised to the least price in sen that reaches it (`priceCents` changes).
qint64 coretaxLineDiscount(qint64& priceCents, const QString& qty, qint64 taxBaseCents);

// ---- The invoices ------------------------------------------------------------------

struct CoretaxGoodService {
    QString opt;   // "A" goods, "B" services
    QString code;  // six digits
    QString name;
    QString item{};    // the item's code in the books
    QString satuan{};  // the unit it was sold in
    QString unit;      // UM.xxxx
    qint64 price = 0;  // sen: the line's own price before its discounts
    double qty = 0;
    qint64 totalDiscount = 0;
    qint64 taxBase = 0;
    qint64 otherTaxBase = 0;
    qint64 vat = 0;
};

struct CoretaxInvoice {
    QDate date;
    QString refDesc;  // the sale's number
    QString sellerIdtku;
    QString buyerTin;
    QString buyerDocument;  // "TIN" or "National ID"
    QString buyerDocumentNumber;
    QString buyerName;
    QString buyerAddress;
    QString buyerEmail;
    QString buyerIdtku;
    std::vector<CoretaxGoodService> goods;
    qint64 bookedVat = 0;  // sen, the VAT the sale booked
    qint64 vat() const;    // sen, the sum of the lines' VAT
};

// A sale whose computed VAT does not agree with the one it booked.
struct CoretaxMismatch {
    QString nomor;
    qint64 booked = 0;    // sen
    qint64 computed = 0;  // sen
};

// A ticked sale to a buyer with neither NPWP nor NIK: no tax invoice goes to
// Coretax for it; the VAT return declares such sales as one total.
struct CoretaxWithoutIdentity {
    QString nomor;
    QString kodePelanggan;
    QString pelanggan;
    double total = 0;  // the tax base
    double ppn = 0;
};

struct CoretaxExport {
    QString tin;  // the company's NPWP, 16 digits
    std::vector<CoretaxInvoice> invoices;
    std::vector<CoretaxMismatch> mismatches;
    std::vector<CoretaxWithoutIdentity> withoutIdentity;  // left out of the file
    // Sales whose faktur was cancelled in Coretax and whose goods all came
    // back since: they need no faktur, left out of the file.
    QStringList notNeeded{};
    bool stopped = false;  // "Batal" while the sales were read: nothing built
};

struct CoretaxCompany {
    QString npwp, nitku;  // as stored
};

// The invoices of the ticked entries (an entry's `sale` read beforehand).
// Refused (ValidationError, every reason named with where to mend it): a
// company without a valid NPWP or NITKU; a ticked sale that is gone, whose
// customer is gone, or has a number of the wrong length. A sale to a buyer
// with neither NPWP nor NIK (an NPWP of only zeros is none) goes into
// `withoutIdentity`, not into the file. Sales whose VAT does not agree are
// listed in `mismatches` and kept in `invoices`: leaveOut() takes them out
// at the clerk's word.
CoretaxExport buildCoretaxExport(const CoretaxCompany& company, const std::vector<PpnListEntry>& list,
                                 const QHash<QString, CoretaxKind>& kinds, const QHash<QString, QString>& units);
// The same, reading the company, the ticked sales, the items' kinds and the
// unit table from the database; `steps` hears of every sale read, and a
// stop there returns an export marked `stopped`.
CoretaxExport buildCoretaxExport(Database& db, std::vector<PpnListEntry> list, const WorkSteps& steps = {});
// The export without the sales whose VAT does not agree.
void leaveOutMismatches(CoretaxExport& out);

// ---- The file -------------------------------------------------------------------------

// The XML of a run of invoices.
QByteArray coretaxXml(const QString& tin, std::span<const CoretaxInvoice> invoices);
// Text escaped for an XML element: "&", "<", ">", '"' and "'"; characters
// XML cannot hold become a blank.
QString coretaxEscaped(const QString& text);
// The file's check of itself, read back as written: every goods or service
// line whose Price x Qty - TotalDiscount is not its TaxBase to the sen, or
// whose TotalDiscount is below zero, named with its invoice, its line and
// its figures; empty when every line adds up.
QStringList coretaxLinesNotAdding(const QByteArray& xml);
// The set of files and the marks of what was exported: ppn_export_files.h.

}  // namespace bx
