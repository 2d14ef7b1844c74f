/*
 * Checks and stores a supplier's tax invoice (number, date, crediting month) on a purchase or a
 * purchase return. Parsers read typed dates and months, and checkSupplierTaxInvoice turns the
 * three typed boxes into stored values: number and date come together, the document must carry
 * VAT, and the month lies in the invoice's window or equals an adjustment's own month.
 * setSupplierTaxInvoice works under the save lock: it reads the row, chooses the month (typed,
 * proposed, or the adjustment's own), runs the checks and the one-supplier rule, and gathers the
 * VAT months it may move. It then updates the document and the returns that follow it, committing
 * only after the settled-month check agrees. The remaining helpers carry an adjusted purchase's
 * invoice over, tie returns to purchases and tell document kinds apart.
 */
#include "purchases/supplier_tax_invoice.h"

#include "core/action_rights.h"
#include "core/database.h"
#include "core/save_lock.h"
#include "core/tax_numbers.h"
#include "core/user_checks.h"
#include "ledger/vat_periods.h"
#include "platform/errors.h"
#include "platform/format.h"
#include "platform/shop_dates.h"
#include "platform/values.h"

#include <QSqlQuery>
#include <algorithm>

namespace bx {
namespace {

// Every refusal here is a ValidationError titled "Pesan" that names the box it concerns.
[[noreturn]] void refuseIn(const QString& box, const QString& text) {
    throw ValidationError(text, QStringLiteral("Pesan"), RefusedBox{box});
}

// Reduces a day to the first of its month, so that months compare as dates.
QDate monthOf(const QDate& day) { return QDate(day.year(), day.month(), 1); }

// A stored date is read from its first ten characters (yyyy-MM-dd), so a value with a time part
// still parses; an unreadable one gives empty text, not a refusal.
QString typedDateOf(const QVariant& iso) {
    const QDate d = fromIsoDate(iso.toString().left(10));
    return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

QString typedMonthOf(const QVariant& iso) {
    const QDate d = fromIsoDate(iso.toString().left(10));
    return d.isValid() ? showCreditingMonth(d) : QString();
}

}  // namespace

QDate typedTaxInvoiceDate(const QString& typed) {
    const QString t = typed.trimmed();
    // Tries the zero-padded form first, then the unpadded one, so both "05/11/2026" and
    // "5/11/2026" read; anything else, empty included, gives an invalid date.
    for (const char* form : {"dd/MM/yyyy", "d/M/yyyy"}) {
        const QDate d = QDate::fromString(t, QLatin1String(form));
        if (d.isValid()) return d;
    }
    return {};
}

QDate typedCreditingMonth(const QString& typed) {
    const QString t = typed.trimmed();
    for (const char* form : {"MM/yyyy", "M/yyyy"}) {
        // The month is parsed by prefixing day 01: "12/2026" becomes 1 December 2026.
        const QDate d = QDate::fromString(QStringLiteral("01/") + t, QStringLiteral("dd/") + QLatin1String(form));
        if (d.isValid()) return d;
    }
    return {};
}

QString showCreditingMonth(const QDate& month) { return month.toString(QStringLiteral("MM/yyyy")); }

// Crediting month of the row under alias `h`: its stored masa_kredit, else the first of its
// invoice date's month, else the first of its own month; e.g. no masa_kredit and tgl_faktur_pajak
// 2026-11-05 give "2026-11-01".
QString creditingMonthSql(const QString& h) {
    return QStringLiteral(
               "coalesce(%1.masa_kredit, substr(%1.tgl_faktur_pajak, 1, 7) || '-01', "
               "substr(%1.tanggal, 1, 7) || '-01')")
        .arg(h);
}

StoredTaxInvoice checkSupplierTaxInvoice(const QString& typedNumber, const QString& typedDate, double vat,
                                         const QString& document, const QString& typedMonth, const QDate& ownMonth) {
    const bool number = !typedNumber.trimmed().isEmpty();
    const bool dated = !typedDate.trimmed().isEmpty();
    const bool month = !typedMonth.trimmed().isEmpty();
    // A month typed alone is refused, while all three boxes empty return an empty invoice, so
    // nothing is parsed and nothing is stored.
    if (!number && !dated && month)
        refuseIn(kCreditingMonthBox, QStringLiteral("%1 hanya diisi bersama %2 dan %3 !")
                                         .arg(kCreditingMonthBox, kTaxInvoiceNumberBox, kTaxInvoiceDateBox));
    if (!number && !dated) return {};
    const QDate date = typedTaxInvoiceDate(typedDate);
    // An unreadable date is reported before the pairing checks, so "31/02/2026" typed without a
    // number is refused for the date, not for the missing number.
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
    // Only a document with VAT may carry an invoice; this comes after the number has passed its
    // own checks.
    if (vat == 0)
        refuseIn(kTaxInvoiceNumberBox,
                 QStringLiteral("%1 hanya untuk %2 dengan PPN: %2 ini tanpa PPN, jadi tidak ada PPN Masukan "
                                "yang dikreditkan dengan Faktur Pajak !")
                     .arg(kTaxInvoiceNumberBox, document));

    // The crediting month: the invoice's own, or one of the three after it;
    // an adjustment's is its own month (never before the invoice's).
    const QDate first = monthOf(date);
    // The window runs from the invoice's month to kCreditingMonthsLate months after it.
    const QDate last = first.addMonths(kCreditingMonthsLate);
    // An adjustment's own month is raised to the invoice's month when earlier: own 10/2026 with an
    // invoice of 05/11/2026 gives 11/2026.
    const QDate own = ownMonth.isValid() ? std::max(monthOf(ownMonth), first) : QDate();
    // With no month typed, an adjustment takes its own month and any other document takes the
    // invoice's month.
    QDate credited = own.isValid() ? own : first;
    if (month) {
        credited = typedCreditingMonth(typedMonth);
        if (!credited.isValid())
            refuseIn(kCreditingMonthBox, QStringLiteral("%1 \"%2\" bukan masa; tulis bln/tahun, mis. 12/2026 !")
                                             .arg(kCreditingMonthBox, typedMonth.trimmed()));
        // An adjustment accepts only its own month and returns before the window checks.
        if (own.isValid() && credited != own)
            refuseIn(kCreditingMonthBox,
                     QStringLiteral("%1 %2 tidak untuk penyesuaian: PPN Masukan penyesuaian dikreditkan pada masanya "
                                    "sendiri, Masa %3 !")
                         .arg(kCreditingMonthBox, showCreditingMonth(credited), showCreditingMonth(own)));
        if (own.isValid()) return {*supplierTaxInvoiceNumber(typedNumber, date), isoDate(date), isoDate(credited)};
        if (credited < first)
            refuseIn(
                kCreditingMonthBox,
                QStringLiteral("%1 %2 sebelum masa Faktur Pajak tanggal %3: PPN Masukan-nya dikreditkan paling "
                               "awal pada Masa %4 !")
                    .arg(kCreditingMonthBox, showCreditingMonth(credited), showDate(date), showCreditingMonth(first)));
        if (credited > last)
            refuseIn(
                kCreditingMonthBox,
                QStringLiteral("%1 %2 terlambat: PPN Masukan Faktur Pajak tanggal %3 dikreditkan paling lambat "
                               "pada Masa %4 !")
                    .arg(kCreditingMonthBox, showCreditingMonth(credited), showDate(date), showCreditingMonth(last)));
    }
    return {*supplierTaxInvoiceNumber(typedNumber, date), isoDate(date), isoDate(credited)};
}

// Proposes the month firstUnsettledVatMonth finds in the invoice's window, else the invoice's own
// month; an invalid date gives no proposal.
QDate proposedCreditingMonth(Database& db, const QDate& invoiceDate) {
    if (!invoiceDate.isValid()) return {};
    const QDate first = monthOf(invoiceDate);
    const QDate open = firstUnsettledVatMonth(db, first, first.addMonths(kCreditingMonthsLate));
    return open.isValid() ? open : first;
}

// The month as typed, or, typed empty with an invoice, the one proposed.
static QString creditingMonthOrProposed(Database& db, const TypedTaxInvoice& typed) {
    // A typed month stands as typed, and without a number nothing is proposed.
    if (!isBlank(typed.month) || isBlank(typed.number)) return typed.month;
    const QDate proposed = proposedCreditingMonth(db, typedTaxInvoiceDate(typed.date));
    return proposed.isValid() ? showCreditingMonth(proposed) : typed.month;
}

// An adjustment's crediting month is its own month, unless the typed number's digits equal the
// stored number of the purchase it adjusts; then it is the later of its own month and that
// purchase's. E.g. own 10/2026, adjusted purchase credited 12/2026: 12/2026.
QDate adjustmentCreditingMonth(Database& db, const QString& purchase, const QString& number, const QDate& day) {
    QDate own = monthOf(day);
    QString digits;
    // Only digits are kept, so separators typed in the number do not matter; the stored number is
    // compared after trimming.
    for (const QChar c : number)
        if (c.isDigit()) digits += c;
    if (digits.isEmpty() || isBlank(purchase)) return own;
    const QVariantList h = db.firstRow(QStringLiteral("SELECT no_faktur_pajak, %1 FROM hpembelian h WHERE nomor = ?")
                                           .arg(creditingMonthSql(QStringLiteral("h"))),
                                       {purchase.trimmed()});
    // Returns its own month when the adjusted purchase is not on file or carries another number.
    if (h.isEmpty() || h[0].toString().trimmed() != digits) return own;
    const QDate credited = fromIsoDate(h[1].toString().left(10));
    return credited.isValid() && credited > own ? credited : own;
}

void requireCreditingMonthOpen(Database& db, const StoredTaxInvoice& invoice, const QVariant& storedMonth) {
    // Nothing to check when no month is stored, and an unchanged month passes without the
    // open-period test.
    if (invoice.masaKredit.isNull()) return;
    const QDate month = fromIsoDate(invoice.masaKredit.toString().left(10));
    if (!month.isValid() || month == fromIsoDate(storedMonth.toString().left(10))) return;
    if (const QString refusal =
            creditingMonthOutsideRefusal(db, month, fromIsoDate(invoice.tanggal.toString().left(10)));
        !refusal.isEmpty())
        refuseIn(kCreditingMonthBox, refusal);
}

// Drops the document's rows from masa_kredit_periksa once its month has been written.
void creditingMonthConfirmed(Database& db, const QString& nomor) {
    db.run(QStringLiteral("DELETE FROM masa_kredit_periksa WHERE nomor = ?"), {nomor.trimmed()});
}

void requireTaxInvoiceOfOneSupplier(Database& db, const QString& number, const QString& kodePemasok,
                                    const QString& document) {
    if (number.isEmpty()) return;
    const QString supplier = kodePemasok.trimmed();
    // Looks through purchases and returns for the same number under another supplier, comparing
    // the stored code trimmed and case-insensitively; the first by number is reported.
    const QVariantList other = db.firstRow(
        QStringLiteral("SELECT d.jenis, d.nomor, d.pemasok, d.kode_pemasok FROM ("
                       "SELECT 'pembelian' AS jenis, nomor, pemasok, kode_pemasok FROM hpembelian "
                       "WHERE no_faktur_pajak = ? AND upper(trim(coalesce(kode_pemasok, ''))) <> upper(?) "
                       "UNION ALL SELECT 'retur pembelian' AS jenis, nomor, pemasok, kode_pemasok FROM hrbeli "
                       "WHERE no_faktur_pajak = ? AND upper(trim(coalesce(kode_pemasok, ''))) <> upper(?)) d "
                       "ORDER BY d.nomor"),
        {number, supplier, number, supplier});
    if (other.isEmpty()) return;
    // The supplier's name is shown when on file, else just its code.
    const QString name =
        db.scalar(QStringLiteral("SELECT nama FROM pemasok WHERE kode = ?"), {supplier}).toString().trimmed();
    refuseIn(kTaxInvoiceNumberBox,
             QStringLiteral("Nomor Faktur Pajak %1 sudah dipakai %2 %3 dari pemasok %4 (%5). Satu Faktur Pajak "
                            "hanya dari satu pemasok: nomor ini tidak dapat diberikan ke %6 dari pemasok %7 !")
                 .arg(number, other[0].toString(), other[1].toString(), other[2].toString().trimmed(),
                      other[3].toString().trimmed(), document,
                      name.isEmpty() ? supplier : QStringLiteral("%1 (%2)").arg(name, supplier)));
}

// Only when all three boxes are empty, the VAT is not zero and a purchase is named does it take
// that purchase's number and date; the month is left empty, to be worked out anew.
TypedTaxInvoice carriedTaxInvoice(Database& db, const QString& purchase, const TypedTaxInvoice& typed, double vat) {
    if (!isBlank(typed.number) || !isBlank(typed.date) || !isBlank(typed.month) || vat == 0 || isBlank(purchase))
        return typed;
    const QVariantList h =
        db.firstRow(QStringLiteral("SELECT no_faktur_pajak, tgl_faktur_pajak FROM hpembelian WHERE nomor = ?"),
                    {purchase.trimmed()});
    if (h.isEmpty() || isBlank(h[0].toString())) return typed;
    return {h[0].toString().trimmed(), typedDateOf(h[1]), QString()};
}

// A number found among purchases is never a return, even when a return shares it.
bool isPurchaseReturn(Database& db, const QString& nomor) {
    return !db.scalar(QStringLiteral("SELECT 1 FROM hpembelian WHERE nomor = ?"), {nomor.trimmed()}).isValid() &&
           db.scalar(QStringLiteral("SELECT 1 FROM hrbeli WHERE nomor = ?"), {nomor.trimmed()}).isValid();
}

bool isPurchaseAdjustment(Database& db, const QString& nomor) {
    return db.scalar(QStringLiteral("SELECT tipe FROM hpembelian WHERE nomor = ?"), {nomor.trimmed()})
               .toString()
               .trimmed() == QLatin1String("p");
}

// A purchase is read first, with its crediting month from creditingMonthSql; a return has no month
// column and yields NULL there.
TypedTaxInvoice storedSupplierTaxInvoice(Database& db, const QString& nomor) {
    QVariantList h =
        db.firstRow(QStringLiteral("SELECT no_faktur_pajak, tgl_faktur_pajak, %1 FROM hpembelian h WHERE nomor = ?")
                        .arg(creditingMonthSql(QStringLiteral("h"))),
                    {nomor.trimmed()});
    // A document without a number gives all three texts empty.
    if (h.isEmpty())
        h = db.firstRow(QStringLiteral("SELECT no_faktur_pajak, tgl_faktur_pajak, NULL FROM hrbeli WHERE nomor = ?"),
                        {nomor.trimmed()});
    if (h.isEmpty() || isBlank(h[0].toString())) return {};
    return {h[0].toString().trimmed(), typedDateOf(h[1]), typedMonthOf(h[2])};
}

StoredTaxInvoice setSupplierTaxInvoice(Database& db, const QString& nomor, const TypedTaxInvoice& typed) {
    // The right is checked before the lock is taken, so a user without it never waits on the lock.
    requireRight(db, Action::StoreInputTaxNumbers);
    const QString wanted = nomor.trimmed();
    if (wanted.isEmpty())
        throw ValidationError(QStringLiteral("Pilih dulu pembelian yang diberi Nomor Faktur Pajak !"));
    // Under the save lock: the one-supplier rule reads what every other
    // writer of a number has committed.
    LockedSave save(db);
    Database& work = save.db();
    bool isReturn = false;
    // Rows are read in a fixed column order, and the h[n] indexes below depend on it.
    QVariantList h = work.firstRow(
        QStringLiteral("SELECT nomor, ppn, kode_pemasok, no_faktur_pajak, tipe, tanggal, no_ref, masa_kredit "
                       "FROM hpembelian WHERE nomor = ?") +
            work.lockRowsClause(),
        {wanted});
    if (h.isEmpty()) {
        // The return query pads the same positions with NULL, so h[4] (type), h[6] (reference) and
        // h[7] (month) are null for a return.
        h = work.firstRow(QStringLiteral("SELECT nomor, ppn, kode_pemasok, no_faktur_pajak, NULL, tanggal, NULL, "
                                         "NULL FROM hrbeli WHERE nomor = ?") +
                              work.lockRowsClause(),
                          {wanted});
        isReturn = true;
    }
    if (h.isEmpty()) throw ValidationError(QStringLiteral("Pembelian atau retur pembelian %1 tidak ada.").arg(wanted));
    const QString stored = h[0].toString();
    const QString document =
        QStringLiteral("%1 %2").arg(isReturn ? QStringLiteral("retur pembelian") : QStringLiteral("pembelian"), stored);
    // A return takes no month; its VAT falls in the month the return was made.
    if (isReturn && !isBlank(typed.month))
        refuseIn(kCreditingMonthBox,
                 QStringLiteral("%1 tidak diisi pada retur pembelian: PPN-nya dikurangkan pada bulan returnya dibuat !")
                     .arg(kCreditingMonthBox));
    // An adjustment: its own month, or the one it was filed with when typed
    // again as it stands.
    QDate own;
    // An adjustment whose stored month is typed again keeps that month; otherwise its month comes
    // from adjustmentCreditingMonth.
    if (!isReturn && h[4].toString().trimmed() == QLatin1String("p")) {
        const QString storedMonth = typedMonthOf(h[7]);
        own =
            !storedMonth.isEmpty() && typed.month.trimmed() == storedMonth
                ? typedCreditingMonth(storedMonth)
                : adjustmentCreditingMonth(work, h[6].toString(), typed.number, fromIsoDate(h[5].toString().left(10)));
    }
    // Only an ordinary purchase with an empty month gets the proposed one.
    const QString month = isReturn || own.isValid() ? typed.month : creditingMonthOrProposed(work, typed);
    const StoredTaxInvoice invoice =
        checkSupplierTaxInvoice(typed.number, typed.date, h[1].toDouble(), document, month, own);
    // Only an ordinary purchase's new month must lie in an open period; an adjustment's is fixed
    // by its own date.
    if (!isReturn && !own.isValid()) requireCreditingMonthOpen(work, invoice, h[7]);
    requireTaxInvoiceOfOneSupplier(work, invoice.nomor.toString(), h[2].toString(), document);
    // The months whose input VAT it may move: the one it was credited in and
    // the one it is credited in now, and those of the returns made from it
    // (whether their VAT comes off credited VAT follows its crediting); a
    // return: the month it was made in.
    std::vector<QDate> moved;
    // A return moves VAT only in its own month, and only when it carries VAT.
    if (isReturn) {
        if (h[1].toDouble() != 0) moved.push_back(fromIsoDate(h[5].toString().left(10)));
    } else {
        // A purchase that already had a number moves its former crediting month as well as the new
        // one.
        if (!isBlank(h[3].toString())) moved.push_back(fromIsoDate(h[7].toString().left(10)));
        moved.push_back(fromIsoDate(invoice.masaKredit.toString()));
        // Those that followed it under its former number and those that
        // follow it under the new one (returns naming no purchase the books
        // know are tied by the number).
        for (const QString& number : {h[3].toString().trimmed(), invoice.nomor.toString()})
            for (const QDate& day : returnDaysFollowingPurchase(work, stored, h[2].toString(), number))
                moved.push_back(day);
    }
    // Built over the affected months before the updates and asked requireAgreed after them; a
    // throw there means commit is never reached.
    SettledVatMonthsCheck vat(work, moved, QStringLiteral("Faktur Pajak %1").arg(document));
    if (isReturn) {
        work.run(QStringLiteral("UPDATE hrbeli SET no_faktur_pajak = ?, tgl_faktur_pajak = ? WHERE nomor = ?"),
                 {invoice.nomor, invoice.tanggal, stored});
    } else {
        work.run(QStringLiteral("UPDATE hpembelian SET no_faktur_pajak = ?, tgl_faktur_pajak = ?, masa_kredit = ? "
                                "WHERE nomor = ?"),
                 {invoice.nomor, invoice.tanggal, invoice.masaKredit, stored});
        creditingMonthConfirmed(work, stored);
        // The returns made from it that carried its former number, or none,
        // follow it.
        const QString before = h[3].toString().trimmed();
        // Returns made from this purchase that carry VAT (rounded to cents) and either no number
        // or the former one take the new number and date; a return under another number is left as
        // it is.
        work.run(QStringLiteral("UPDATE hrbeli SET no_faktur_pajak = ?, tgl_faktur_pajak = ? WHERE no_trans = ? "
                                "AND round(ppn * 100) <> 0 AND (no_faktur_pajak IS NULL OR no_faktur_pajak = ?)"),
                 {invoice.nomor, invoice.tanggal, stored, before});
    }
    vat.requireAgreed();
    save.commit();
    return invoice;
}

std::vector<QDate> returnDaysFollowingPurchase(Database& db, const QString& nomor, const QString& kodePemasok,
                                               const QString& noFaktur) {
    // The reader's tie (InputVatDocumentReader::returns): the purchase the
    // return names, else the purchase of its supplier carrying its number.
    std::vector<QDate> days;
    // A return follows the purchase when it names it, or when it names no purchase on file but
    // carries the same number from the same supplier; only returns with VAT, rounded to cents,
    // count.
    db.eachRow(
        QStringLiteral("SELECT h.tanggal FROM hrbeli h WHERE round(h.ppn * 100) <> 0 AND (h.no_trans = ? OR "
                       "(NOT EXISTS (SELECT 1 FROM hpembelian b WHERE b.nomor = h.no_trans) AND "
                       "h.no_faktur_pajak = ? AND upper(trim(coalesce(h.kode_pemasok, ''))) = upper(trim(?))))"),
        // Without a number only the returns naming the purchase follow it.
        {nomor, noFaktur.trimmed().isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(noFaktur.trimmed()),
         kodePemasok},
        [&](const QSqlQuery& q) { days.push_back(fromIsoDate(q.value(0).toString().left(10))); });
    return days;
}

}  // namespace bx
