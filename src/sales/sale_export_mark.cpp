/*
 * Keeps each sale's export flag in step with its Coretax export marks, and gathers for a set of
 * sales the fakturs those exports sent, with their amounts in whole sen. keepSalesExported
 * rewrites the flag from the marks alone. faktursSent reads the sale totals, the marks and the
 * returns netted per export in batches, then reads the faktur_coretax records for the sales that
 * have marks. Last, each mark takes its record's figures where one exists, and otherwise the
 * sale's figures less its returns.
 */
#include "sales/sale_export_mark.h"

#include "core/database.h"

#include <QSqlQuery>
#include <QVariant>
#include <cmath>

namespace bx {

namespace {
// Converts an amount to sen, rounding halves away from zero: 0.125 gives 12.5, which becomes 13.
qint64 senOf(double v) { return std::llround(v * 100.0); }
}  // namespace

// Each batch sets the flag to 1 where any mark of the sale exists and to 0 otherwise, so one call
// serves both adding and removing marks. Numbers with no sale row change nothing.
void keepSalesExported(Database& db, const QStringList& nomors) {
    inListBatches(nomors, [&](const QString& marks, const QVariantList& values) {
        db.run(QStringLiteral("UPDATE hpenjualan SET diekspor = CASE WHEN EXISTS (SELECT 1 FROM "
                              "ekspor_coretax_penjualan m WHERE m.nomor = hpenjualan.nomor) THEN 1 ELSE 0 END "
                              "WHERE nomor IN (%1)")
                   .arg(marks),
               values);
    });
}

QHash<QString, std::vector<FakturSent>> faktursSent(Database& db, const QStringList& nomors) {
    QHash<QString, std::vector<FakturSent>> out;
    // Keyed by the upper-cased sale number, like out and netted, so the three maps can be looked
    // up with the same key.
    QHash<QString, std::pair<qint64, qint64>> sales;                   // base, VAT
    // Sums the base and VAT of every return that an export of the sale took off, per export.
    QHash<QString, QHash<QString, std::pair<qint64, qint64>>> netted;  // sale -> export -> returns' base, VAT
    inListBatches(nomors, [&](const QString& marks, const QVariantList& params) {
        db.eachRow(QStringLiteral("SELECT nomor, total, ppn FROM hpenjualan WHERE nomor IN (%1)").arg(marks), params,
                   [&](const QSqlQuery& q) {
                       sales.insert(q.value(0).toString().toUpper(),
                                    {senOf(q.value(1).toDouble()), senOf(q.value(2).toDouble())});
                   });
        db.eachRow(QStringLiteral("SELECT m.nomor, m.ekspor, m.no_faktur_pajak FROM ekspor_coretax_penjualan m WHERE "
                                  "m.nomor IN (%1) ORDER BY m.id")
                       .arg(marks),
                   params, [&](const QSqlQuery& q) {
                       FakturSent s;
                       s.ekspor = q.value(1).toString();
                       s.number = q.value(2).toString().trimmed();
                       // Marks are read in id order and appended, so each sale's vector keeps the
                       // order the fakturs were sent in.
                       out[q.value(0).toString().toUpper()].push_back(s);
                   });
        db.eachRow(QStringLiteral("SELECT x.nomor, x.ekspor, r.total, r.ppn FROM ekspor_coretax_retur x JOIN hrjual r "
                                  "ON r.nomor = x.retur WHERE x.nomor IN (%1)")
                       .arg(marks),
                   params, [&](const QSqlQuery& q) {
                       // operator[] starts a new sale and export pair at zero, so the first return
                       // adds onto 0.
                       auto& n = netted[q.value(0).toString().toUpper()][q.value(1).toString()];
                       n.first += senOf(q.value(2).toDouble());
                       n.second += senOf(q.value(3).toDouble());
                   });
    });
    // Keyed by sale, then by export. A second record row for the same sale and export replaces the
    // first.
    QHash<QString, QHash<QString, FakturSent>> records;
    // Only sales that have at least one mark are read a second time.
    inListBatches(out.keys(), [&](const QString& marks, const QVariantList& params) {
        db.eachRow(QStringLiteral("SELECT nomor, ekspor, dpp, ppn, ppn_buku FROM faktur_coretax WHERE nomor IN (%1)")
                       .arg(marks),
                   params, [&](const QSqlQuery& q) {
                       FakturSent s;
                       s.ekspor = q.value(1).toString();
                       s.recorded = true;
                       s.dppSen = q.value(2).toLongLong();
                       s.ppnSen = q.value(3).toLongLong();
                       s.bookedPpnSen = q.value(4).toLongLong();
                       records[q.value(0).toString().toUpper()].insert(s.ekspor, s);
                   });
    });
    for (auto it = out.begin(); it != out.end(); ++it) {
        const auto sale = sales.value(it.key());
        for (FakturSent& s : *it) {
            if (const auto r = records.value(it.key()).constFind(s.ekspor); r != records.value(it.key()).constEnd()) {
                // The record does not carry the faktur number, so the number read from the mark is
                // kept across the assignment.
                const QString number = s.number;
                s = *r;
                s.number = number;
                continue;
            }
            // With no record, the faktur is the sale less that export's returns. A sale of
            // 1,000,000.00 (100000000 sen) with 200,000.00 returned gives 80000000 sen. A missing
            // sale row or missing returns count as 0, and the VAT is taken as booked.
            const auto back = netted.value(it.key()).value(s.ekspor);
            s.dppSen = sale.first - back.first;
            s.ppnSen = s.bookedPpnSen = sale.second - back.second;
        }
    }
    return out;
}

}  // namespace bx
