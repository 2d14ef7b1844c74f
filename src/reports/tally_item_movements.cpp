/*
 * Builds one grouped SQL query over the stock-card rows of a date range and turns each result row
 * into an ItemMovement, calling `progress` after each one. The inner query sums per item code and
 * keeps the smallest row id. The outer query joins back on that id to take the name and unit, and
 * sorts by code. Each outflow's value is rounded to hundredths before it is summed: 2.5 × 3.333 =
 * 8.3325 becomes 833.25, rounds to 833, and adds 8.33.
 */
#include "reports/tally_item_movements.h"

#include "reports/report_period.h"
#include "reports/report_query.h"

namespace bx::reports {

std::vector<ItemMovement> tally_item_movements(Database& db, const ItemMovementFilter& filter,
                                               const TallyProgress& progress) {
    // The period is checked before any SQL is built.
    reports::checkPeriod(filter.from, filter.to);
    // The sums per item in one pass; the first row of each item (its
    // smallest entry number) gives the name and unit.
    QString inner = QStringLiteral(
        "SELECT k.inv_code AS inv_code, min(k.id) AS first_id, sum(k.masuk) AS beli, sum(k.keluar) AS jual, "
        "sum(CASE WHEN k.keluar > 0 THEN 1 ELSE 0 END) AS frekuensi, "
        "sum(CASE WHEN k.keluar > 0 THEN round(k.harga * k.keluar * 100) ELSE 0 END) / 100.0 AS nilai "
        "FROM keluar_masuk2 k ");
    // An inner join, so rows whose code has no `barang` row drop out, and the condition may refer
    // to b.
    if (filter.itemsOnFile) inner += QStringLiteral("JOIN barang b ON b.kode = k.inv_code ");
    inner += QStringLiteral("WHERE k.tanggal >= ? AND k.tanggal <= ? ");
    // The brackets keep an OR inside the caller's condition from escaping the date test.
    if (!filter.condition.isEmpty()) inner += QStringLiteral("AND (") + filter.condition + QStringLiteral(") ");
    inner += QStringLiteral("GROUP BY k.inv_code");
    const QString sql =
        QStringLiteral("SELECT g.inv_code, f.nama, f.satuan, g.beli, g.jual, g.frekuensi, g.nilai FROM (") + inner +
        QStringLiteral(") g JOIN keluar_masuk2 f ON f.id = g.first_id ORDER BY g.inv_code");
    // Placeholders are bound in text order: the two dates first, then `filter.values` in the order
    // of the condition's question marks.
    QVariantList params{dateParam(filter.from), dateParam(filter.to)};
    params += filter.values;
    const report::RowSet rows = queryRows(db, sql, params);

    std::vector<ItemMovement> out;
    out.reserve(static_cast<size_t>(rows.size()));
    for (int i = 0; i < rows.size(); ++i) {
        const report::RowValues r = rows.row(i);
        ItemMovement m;
        m.kode = r[0].toString();
        m.nama = r[1].toString();
        m.satuan = r[2].toString();
        m.beli = r[3].toDouble();
        m.jual = r[4].toDouble();
        m.frequency = r[5].toLongLong();
        m.nilai = r[6].toDouble();
        out.push_back(std::move(m));
        // `done` runs from 1 up to `total`, one call per item.
        if (progress) progress(i + 1, rows.size());
    }
    return out;
}

}  // namespace bx::reports
