/*
 * Collects the input VAT of a date range from purchases and then purchase returns whose VAT rounds
 * to a nonzero sen. Returns carry their amounts negated.
 */
#include "purchases/input_vat.h"

#include "core/database.h"
#include "platform/format.h"

#include <QSqlQuery>

namespace bx {

// A number of just "-" counts as none, the same as an empty one. The number was trimmed when read.
bool InputVatDocument::creditable() const { return !noFakturPajak.isEmpty() && noFakturPajak != QLatin1String("-"); }

std::vector<InputVatDocument> inputVatDocuments(Database& db, const QDate& from, const QDate& to) {
    std::vector<InputVatDocument> out;
    // The end bound is the day after to, taken exclusively, so rows dated on to count whatever
    // time their tanggal text carries.
    const QVariantList period{isoDate(from), isoDate(to.addDays(1))};
    for (const bool isReturn : {false, true}) {
        const QString table = isReturn ? QStringLiteral("hrbeli") : QStringLiteral("hpembelian");
        db.eachRow(QStringLiteral("SELECT nomor, tanggal, pemasok, no_faktur_pajak, total, ppn FROM %1 "
                                  "WHERE tanggal >= ? AND tanggal < ? AND round(ppn * 100) <> 0 "
                                  "ORDER BY tanggal, nomor")
                       .arg(table),
                   period, [&](const QSqlQuery& q) {
                       InputVatDocument d;
                       const double sign = isReturn ? -1.0 : 1.0;
                       d.isReturn = isReturn;
                       d.nomor = q.value(0).toString();
                       // Only the first ten characters are parsed as the date.
                       d.tanggal = fromIsoDate(q.value(1).toString().left(10));
                       d.pemasok = q.value(2).toString();
                       d.noFakturPajak = q.value(3).toString().trimmed();
                       d.dpp = sign * q.value(4).toDouble();
                       d.ppn = sign * q.value(5).toDouble();
                       out.push_back(d);
                   });
    }
    return out;
}

}  // namespace bx
