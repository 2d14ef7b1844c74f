#pragma once
// The report scratch tables `temp_report` and `penjualan`. A writer works only
// on its own user's rows (`user_id`): clearing, adding and reading never touch
// another user's, so two workstations printing at once keep their own rows.
// Column names are checked against the table's own columns; values are bound.
#include "platform/report_data.h"

#include <QStringList>
#include <QVariantMap>
#include <vector>

namespace bx {
class Database;
}

namespace bx::reports {

class ScratchTable {
public:
    // t1..t10 (T7..T10 accepted), n1..n5, c1..c5.
    static ScratchTable tempReport(Database& db, const QString& userId);
    // kode, nama, satuan, beli, jual, total, Nilai, totals, etalase, BARCODE,
    // sisa, keterangan1..keterangan3.
    static ScratchTable penjualan(Database& db, const QString& userId);

    // Deletes this user's rows.
    void clear();
    // Adds one row of this user; an unknown column is a ReportError.
    void add(const QVariantMap& values);
    // Clears this user's rows and adds `rows`, all in one transaction.
    void replace(const std::vector<QVariantMap>& rows);
    // This user's rows, every column but user_id, ordered by `orderBy`
    // (columns of the table, "id" = the order they were added).
    report::RowSet select(const QStringList& orderBy = {QStringLiteral("id")}) const;
    int count() const;

private:
    ScratchTable(Database& db, QString table, QStringList columns, QString userId);
    QString column(const QString& name) const;

    Database* m_db;
    QString m_table;
    QStringList m_columns;
    QString m_userId;
};

}  // namespace bx::reports
