/*
 * Records and reads the tax invoice numbers of sales. It sorts a Coretax status text into a
 * CoretaxStatus and gives the columns the downloaded list is read by. setSaleTaxNumber writes a
 * typed number onto one sale inside a UnitOfWork, checking rights, VAT, `batal_coretax` and the
 * other sales first; then moveTaxNumberMarks makes the sale's rows in `ekspor_coretax_penjualan`
 * follow the number, using the number read just before the update. The remaining functions read
 * void records and sales' numbers in batches and build the texts the clerk sees.
 */
#include "tax/ppn_tax_numbers.h"

#include "core/action_rights.h"
#include "core/database.h"
#include "core/tax_numbers.h"
#include "core/unit_of_work.h"
#include "core/user_checks.h"
#include "platform/errors.h"
#include "platform/format.h"
#include "platform/sheet_header.h"
#include "platform/values.h"
#include "tax/ppn_faktur_state.h"

#include <QDateTime>
#include <QHash>
#include <QSqlQuery>
#include <QVariant>
#include <algorithm>

namespace bx {

namespace {

bool saleCarriesVat(double ppn) { return !moneyIsZero(ppn); }

}  // namespace

// Matches by substring on the key sheetHeaderKey makes, so "Dibatalkan" is found by "batal" and
// "Canceled" by "cancel". The groups are tried in order and the first match wins: a text holding
// both "pengganti" and "batal" is a Replacement. Any text matching no word, an empty one included,
// Stands.
CoretaxStatus coretaxStatus(const QString& status) {
    const QString key = sheetHeaderKey(status);
    auto holds = [&](std::initializer_list<const char*> words) {
        return std::any_of(words.begin(), words.end(), [&](const char* w) { return key.contains(QLatin1String(w)); });
    };
    if (holds({"pengganti", "replacement", "substitut"})) return CoretaxStatus::Replacement;
    if (holds({"diganti", "amend", "replaced"})) return CoretaxStatus::Replaced;
    if (holds({"batal", "cancel", "tolak", "reject", "hapus", "delete"})) return CoretaxStatus::Cancelled;
    return CoretaxStatus::Stands;
}

// A Replacement is not void: it is the invoice that stands in place of the one replaced.
bool coretaxStatusVoid(const QString& status) {
    const CoretaxStatus s = coretaxStatus(status);
    return s == CoretaxStatus::Replaced || s == CoretaxStatus::Cancelled;
}

QString coretaxCancellationText(const CoretaxCancellation& c) {
    return QStringLiteral("%1: %2 (%3)").arg(c.nomor, c.number, c.status);
}

QString coretaxCancellationLine(const CoretaxCancellation& c) {
    return c.follows.isEmpty() ? coretaxCancellationText(c)
                               : QStringLiteral("%1: %2").arg(coretaxCancellationText(c), c.follows);
}

// Built once on first call and shared by every caller. Only the first two entries carry `true`,
// matching the two columns the header names as needed; the rest are read when present.
const std::vector<CoretaxListColumn>& coretaxListColumns() {
    static const std::vector<CoretaxListColumn> columns{
        {QStringLiteral("Nomor Faktur Pajak"),
         {QStringLiteral("Nomor Faktur"), QStringLiteral("No. Faktur Pajak"), QStringLiteral("NSFP"),
          QStringLiteral("Tax Invoice Number")},
         true},
        {QStringLiteral("Referensi"),
         {QStringLiteral("Reference"), QStringLiteral("RefDesc"), QStringLiteral("Nomor Referensi")},
         true},
        {QStringLiteral("Status Faktur"),
         {QStringLiteral("Status Faktur Pajak"), QStringLiteral("Status"), QStringLiteral("Tax Invoice Status")},
         false},
        {QStringLiteral("NPWP Penjual"), {QStringLiteral("NPWP/NIK Penjual"), QStringLiteral("Seller TIN")}, false},
        {QStringLiteral("NPWP Pembeli"), {QStringLiteral("NPWP/NIK Pembeli"), QStringLiteral("Buyer TIN")}, false},
        {QStringLiteral("PPN"), {QStringLiteral("Jumlah PPN"), QStringLiteral("VAT")}, false},
    };
    return columns;
}

// The right and the typed text are checked before any transaction is opened, so a refused call
// never touches the tables.
QString setSaleTaxNumber(Database& db, const QString& nomor, const QString& typed) {
    requireRight(db, Action::IssuePpnExport);
    const QString sale = nomor.trimmed();
    if (sale.isEmpty()) throw ValidationError(QStringLiteral("Pilih penjualan yang diberi Nomor Faktur Pajak."));
    if (const QString problem =
            taxInvoiceNumberProblem(typed, QStringLiteral("Nomor Faktur Pajak penjualan %1").arg(sale));
        !problem.isEmpty())
        throw ValidationError(problem);
    // A blank entry means clearing: `number` stays empty and the sale's number is removed.
    const std::optional<QString> number = isBlank(typed) ? std::nullopt : taxInvoiceNumber(typed);
    UnitOfWork work(db);
    // The sale's row is read with the database's row-lock clause appended. Its own `nomor`, as
    // stored, is used in every later query, not the trimmed text the caller gave.
    const QVariantList h =
        db.firstRow(QStringLiteral("SELECT nomor, ppn FROM hpenjualan WHERE nomor = ?") + db.lockRowsClause(), {sale});
    if (h.isEmpty()) throw ValidationError(QStringLiteral("Penjualan %1 tidak ada.").arg(sale));
    const QString stored = h[0].toString();
    if (!saleCarriesVat(h[1].toDouble()))
        throw ValidationError(
            QStringLiteral("Penjualan %1 tanpa PPN: tidak ada Faktur Pajak, nomornya tidak dapat diisi.").arg(stored));
    if (number) {
        // The void check comes first, so a number both void and carried by another sale is refused
        // as void. A replaced number names what happened and its replacement; a cancelled one
        // names the time it was recorded.
        if (const auto v = voidTaxNumbers(db, {*number}); !v.isEmpty()) {
            const VoidTaxNumber& dead = *v.begin();
            if (dead.replaced)
                throw ValidationError(
                    QStringLiteral("Nomor Faktur Pajak %1 %2 (penjualan %3), tidak dipasang lagi pada penjualan %4.")
                        .arg(*number, voidTaxNumberHappened(dead), dead.nomor, stored));
            throw ValidationError(QStringLiteral("Nomor Faktur Pajak %1 dibatalkan di Coretax pada %2 (penjualan %3), "
                                                 "tidak dipasang lagi pada penjualan %4.")
                                      .arg(*number, voidTaxNumberWhen(dead), dead.nomor, stored));
        }
        // `nomor <> ?` leaves the sale itself out, so typing again the number it already carries
        // is not refused as taken.
        const QVariant other = db.scalar(
            QStringLiteral("SELECT nomor FROM hpenjualan WHERE no_faktur_pajak = ? AND nomor <> ?"), {*number, stored});
        if (other.isValid())
            throw ValidationError(QStringLiteral("Nomor Faktur Pajak %1 sudah dipakai penjualan %2, tidak dapat "
                                                 "diberikan ke penjualan %3.")
                                      .arg(*number, other.toString(), stored));
    }
    // Read before the update so moveTaxNumberMarks knows which marks carried the old number; a
    // NULL column gives an empty text.
    const QString before = db.scalar(QStringLiteral("SELECT no_faktur_pajak FROM hpenjualan WHERE nomor = ?"), {stored})
                               .toString()
                               .trimmed();
    db.run(QStringLiteral("UPDATE hpenjualan SET no_faktur_pajak = ? WHERE nomor = ?"),
           {textOrNull(number.value_or(QString())), stored});
    moveTaxNumberMarks(db, stored, before, number.value_or(QString()));
    recordNumberGiven(db, stored, number.value_or(QString()));
    work.commit();
    return number.value_or(QString());
}

// Numbers are queried in batches of IN lists. Rows come in id order and only the first per number
// is kept, so the earliest record wins. A number with no record is absent from the result.
QHash<QString, VoidTaxNumber> voidTaxNumbers(Database& db, const QStringList& numbers) {
    QHash<QString, VoidTaxNumber> out;
    inListBatches(numbers, [&](const QString& marks, const QVariantList& params) {
        db.eachRow(QStringLiteral("SELECT no_faktur_pajak, nomor, waktu, jenis, pengganti FROM batal_coretax WHERE "
                                  "no_faktur_pajak IN (%1) ORDER BY id")
                       .arg(marks),
                   params, [&](const QSqlQuery& q) {
                       const QString number = q.value(0).toString();
                       if (!out.contains(number))
                           out.insert(number, {number, q.value(1).toString(), q.value(2).toString(),
                                               q.value(3).toString() == kVoidReplaced, q.value(4).toString()});
                   });
    });
    return out;
}

QString voidTaxNumberWhen(const VoidTaxNumber& v) {
    // Only the first 19 characters are parsed, so a fractional-second tail is ignored. A text that
    // does not parse in "yyyy-MM-dd HH:mm:ss" is shown as stored.
    const QDateTime when = QDateTime::fromString(v.waktu.left(19), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    return when.isValid() ? when.toString(QStringLiteral("dd/MM/yyyy HH:mm")) : v.waktu;
}

// Three wordings: cancelled with its time; replaced without a known replacement; replaced naming
// the replacement number.
QString voidTaxNumberHappened(const VoidTaxNumber& v) {
    if (!v.replaced) return QStringLiteral("dibatalkan di Coretax pada %1").arg(voidTaxNumberWhen(v));
    if (v.pengganti.isEmpty()) return QStringLiteral("diganti di Coretax (dicatat %1)").arg(voidTaxNumberWhen(v));
    return QStringLiteral("diganti %1 di Coretax (dicatat %2)").arg(v.pengganti, voidTaxNumberWhen(v));
}

QString voidTaxNumberText(const VoidTaxNumber& v) {
    return QStringLiteral("nomor %1 %2, tidak dipasang lagi").arg(v.number, voidTaxNumberHappened(v));
}

void moveTaxNumberMarks(Database& db, const QString& nomor, const QString& before, const QString& number) {
    // An unchanged number leaves the marks as they are, so storing the same number twice moves
    // nothing.
    if (number == before) return;
    // Clearing only unsets the marks that carried the old number; marks carrying other numbers
    // keep them.
    if (number.isEmpty()) {
        db.run(QStringLiteral("UPDATE ekspor_coretax_penjualan SET no_faktur_pajak = NULL WHERE nomor = ? AND "
                              "no_faktur_pajak = ?"),
               {nomor, before});
        return;
    }
    const auto marksOf = [&](const QString& n) {
        return db
            .scalar(
                QStringLiteral("SELECT count(*) FROM ekspor_coretax_penjualan WHERE nomor = ? AND no_faktur_pajak = ?"),
                {nomor, n})
            .toInt();
    };
    if (marksOf(number) > 0) return;  // the faktur that got it is known
    // The marks of the faktur that carried the old number take the new one.
    if (!before.isEmpty() && marksOf(before) > 0) {
        db.run(QStringLiteral("UPDATE ekspor_coretax_penjualan SET no_faktur_pajak = ? WHERE nomor = ? AND "
                              "no_faktur_pajak = ?"),
               {number, nomor, before});
        return;
    }
    // A faktur replaced in Coretax takes the number of its replacement.
    const int replaced = db.execAffected(
        QStringLiteral("UPDATE ekspor_coretax_penjualan SET no_faktur_pajak = ? WHERE nomor = ? AND no_faktur_pajak IN "
                       "(SELECT b.no_faktur_pajak FROM batal_coretax b WHERE b.nomor = ? AND b.jenis = ?)"),
        {number, nomor, nomor, kVoidReplaced});
    if (replaced > 0) return;
    // As the last case, only the oldest mark (lowest id) without a number takes it; the sale's
    // other unnumbered marks stay without one.
    db.run(QStringLiteral("UPDATE ekspor_coretax_penjualan SET no_faktur_pajak = ? WHERE id = (SELECT min(m.id) FROM "
                          "ekspor_coretax_penjualan m WHERE m.nomor = ? AND m.no_faktur_pajak IS NULL)"),
           {number, nomor});
}

// Keys are upper-cased so callers can look up a sale whatever the case it was typed in; sales
// whose column is NULL never appear.
QHash<QString, QString> saleTaxNumbers(Database& db, const QStringList& nomors) {
    QHash<QString, QString> out;
    inListBatches(nomors, [&](const QString& marks, const QVariantList& params) {
        db.eachRow(QStringLiteral("SELECT nomor, no_faktur_pajak FROM hpenjualan WHERE no_faktur_pajak IS NOT NULL "
                                  "AND nomor IN (%1)")
                       .arg(marks),
                   params,
                   [&](const QSqlQuery& q) { out.insert(q.value(0).toString().toUpper(), q.value(1).toString()); });
    });
    return out;
}

// The count of stored numbers is always reported, even when it is zero; every other section
// appears only when it has something. Each section starts with "\n", so joining with '\n' leaves a
// blank line before it.
QString taxNumbersReadText(const TaxNumbersRead& read) {
    QStringList parts;
    parts << QStringLiteral("%1 Nomor Faktur Pajak disimpan pada penjualannya.").arg(read.stored);
    if (read.unchanged > 0)
        parts << QStringLiteral("%1 nomor sudah tercatat sebelumnya, tidak berubah.").arg(read.unchanged);
    if (!read.replaced.isEmpty())
        parts << QStringLiteral("\nNomor yang diganti:\n") + read.replaced.join(QLatin1Char('\n'));
    if (!read.cancelled.empty()) {
        QStringList named;
        for (const CoretaxCancellation& c : read.cancelled) named << QStringLiteral("- ") + coretaxCancellationLine(c);
        parts << QStringLiteral(
                     "\nFaktur Pajak yang dibatalkan di Coretax (nomornya dicatat batal, tanda ekspor faktur "
                     "itu dihapus):\n") +
                     named.join(QLatin1Char('\n'));
    }
    if (!read.voided.isEmpty()) {
        QStringList named;
        for (const QString& v : read.voided) named << QStringLiteral("- ") + v;
        parts << QStringLiteral("\nNomor yang dibatalkan atau diganti di Coretax:\n") + named.join(QLatin1Char('\n'));
    }
    // The heading counts the rows not taken, then lists each row's text, one per line.
    if (!read.notTaken.isEmpty())
        parts << QStringLiteral("\n%1 baris tidak diambil:\n").arg(read.notTaken.size()) +
                     read.notTaken.join(QLatin1Char('\n'));
    return parts.join(QLatin1Char('\n'));
}

}  // namespace bx
