// The sample's history as a script: the difference of two snapshots written
// as inserts and relative updates (tools/sample_script.h).
#include "sample_script.h"

#include "platform/errors.h"

#include <QLocale>
#include <QSet>
#include <QSqlQuery>
#include <QSqlRecord>
#include <cmath>

namespace bx::samplegen {
namespace {

// Substring test on the declared type in upper case. For example, "INTEGER", "DECIMAL(15,2)" and
// "DOUBLE PRECISION" count as numeric, while "TEXT" and an empty type do not.
bool numericType(const QString& declared) {
    const QString t = declared.toUpper();
    for (const char* word : {"INT", "REAL", "DOUB", "NUM", "DEC", "FLOA"})
        if (t.contains(QLatin1String(word))) return true;
    return false;
}

// A NULL becomes NULL. Numbers in numeric columns are written unquoted in fixed notation with the
// shortest exact digits, e.g. 750000.5 rather than an exponent form. Numeric text that parses as a
// number is unquoted too, and any other value becomes a quoted string with its quotes doubled, so
// it's becomes 'it''s'.
QString literal(const QVariant& v, bool numeric) {
    if (v.isNull()) return QStringLiteral("NULL");
    const int type = v.typeId();
    const bool isNumber = type == QMetaType::Double || type == QMetaType::Int || type == QMetaType::LongLong;
    if (numeric && isNumber) {
        if (type == QMetaType::Double) return QString::number(v.toDouble(), 'f', QLocale::FloatingPointShortest);
        return QString::number(v.toLongLong());
    }
    if (numeric) {
        bool ok = false;
        const double d = v.toString().toDouble(&ok);
        if (ok) return QString::number(d, 'f', QLocale::FloatingPointShortest);
    }
    QString text = v.toString();
    text.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QLatin1Char('\'') + text + QLatin1Char('\'');
}

QString quoted(const QString& column) {
    // Names as the migrations write them; a name with capitals or a
    // reserved word keeps its quotes.
    static const QSet<QString> reserved = {QStringLiteral("User")};
    // Only "User" is in the set; every other name goes out bare.
    return reserved.contains(column) ? QLatin1Char('"') + column + QLatin1Char('"') : column;
}

}  // namespace

std::vector<Table> snapshot(Database& db) {
    std::vector<Table> tables;
    QStringList names;
    // Sorted by name so that the tables, and so the script, come out in the same order on every
    // run; SQLite's own sqlite_ tables are left out.
    db.eachRow(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%' ORDER "
                              "BY name"),
               {}, [&names](const QSqlQuery& q) { names << q.value(0).toString(); });
    for (const QString& name : names) {
        Table t;
        t.name = name;
        QList<int> pk;
        db.eachRow(QStringLiteral("SELECT name, type, pk FROM pragma_table_info(?) ORDER BY cid"), {name},
                   [&](const QSqlQuery& q) {
                       t.columns << q.value(0).toString();
                       t.numeric.push_back(numericType(q.value(1).toString()));
                       // Collects the positions of the primary-key columns, in column order.
                       if (q.value(2).toInt() > 0) pk << int(t.columns.size()) - 1;
                   });
        // A single INTEGER primary key is the rowid alias that the engine numbers, so it becomes
        // autoId and is left out of inserts. Such a table then has no key yet and falls through to
        // the unique-index search below.
        if (pk.size() == 1 && db.scalar(QStringLiteral("SELECT type FROM pragma_table_info(?) WHERE pk = 1"), {name})
                                      .toString()
                                      .toUpper() == QLatin1String("INTEGER"))
            t.autoId = pk[0];
        else
            t.key = pk;
        // Only when no key was found, including the autoId case, is the first unique index by seq
        // taken as the row's key. With no unique index the key stays empty, and an update to that
        // table is refused.
        if (t.key.isEmpty()) {
            // The first unique index names the row.
            QString index;
            db.eachRow(QStringLiteral("SELECT name FROM pragma_index_list(?) WHERE \"unique\" = 1 ORDER BY seq"),
                       {name}, [&index](const QSqlQuery& q) {
                           if (index.isEmpty()) index = q.value(0).toString();
                       });
            if (!index.isEmpty())
                db.eachRow(QStringLiteral("SELECT name FROM pragma_index_info(?) ORDER BY seqno"), {index},
                           [&t](const QSqlQuery& q) { t.key << int(t.columns.indexOf(q.value(0).toString())); });
        }
        // The rowid is read first and skipped when copying, so a row's positions line up with
        // t.columns. The map keeps rows in ascending rowid order.
        db.eachRow(QStringLiteral("SELECT rowid, * FROM \"%1\"").arg(name), {}, [&t](const QSqlQuery& q) {
            QVariantList row;
            for (int i = 1; i < q.record().count(); ++i) row << q.value(i);
            t.rows[q.value(0).toLongLong()] = row;
        });
        tables.push_back(std::move(t));
    }
    return tables;
}
// Matches tables by name and rows by rowid between `before` and a fresh snapshot.
void writeChanges(Database& db, const std::vector<Table>& before, QTextStream& out) {
    const std::vector<Table> after = snapshot(db);
    for (size_t n = 0; n < after.size(); ++n) {
        const Table& now = after[n];
        const Table* was = nullptr;
        for (const Table& t : before)
            if (t.name == now.name) was = &t;
        if (!was) throw RuleError(QStringLiteral("A table appeared: ") + now.name, {});
        for (const auto& [rowid, row] : was->rows)
            if (!now.rows.count(rowid)) throw RuleError(QStringLiteral("A row was removed from ") + now.name, {});
        // Changed rows: running totals and counters moved by the difference,
        // other values set.
        for (const auto& [rowid, row] : now.rows) {
            const auto old = was->rows.find(rowid);
            // New rows and rows with nothing changed are skipped here; new rows are written as
            // inserts further down.
            if (old == was->rows.end() || old->second == row) continue;
            if (now.key.isEmpty()) throw RuleError(QStringLiteral("No key to update ") + now.name, {});
            QStringList sets;
            for (int c = 0; c < row.size(); ++c) {
                const QVariant& from = old->second[c];
                const QVariant& to = row[c];
                // A column is unchanged only when the values are equal and are null in the same
                // way.
                if (from == to && from.isNull() == to.isNull()) continue;
                if (now.key.contains(c)) throw RuleError(QStringLiteral("A key changed in ") + now.name, {});
                const QString col = quoted(now.columns[c]);
                // When both values are present in a numeric column, the change is written as a
                // move, e.g. 100 to 75.5 gives "col = col - 24.5". The statement then adds to
                // whatever value the target already holds.
                if (now.numeric[c] && !from.isNull() && !to.isNull()) {
                    const double delta = to.toDouble() - from.toDouble();
                    if (delta == 0) continue;
                    sets << QStringLiteral("%1 = %1 %2 %3")
                                .arg(col, delta < 0 ? QStringLiteral("-") : QStringLiteral("+"),
                                     QString::number(std::fabs(delta), 'f', QLocale::FloatingPointShortest));
                } else {
                    sets << QStringLiteral("%1 = %2").arg(col, literal(to, now.numeric[c]));
                }
            }
            if (sets.isEmpty()) continue;
            QStringList where;
            // The row is found by its key columns' values. They are the same before and after,
            // since a changed key was refused above.
            for (int c : now.key)
                where << QStringLiteral("%1 = %2").arg(quoted(now.columns[c]), literal(row[c], now.numeric[c]));
            out << "UPDATE " << now.name << " SET " << sets.join(QStringLiteral(", ")) << " WHERE "
                << where.join(QStringLiteral(" AND ")) << ";\n";
        }
        // New rows, a few hundred to a statement.
        QStringList columns;
        // The autoId column is left out of the column list and of each value list, so the engine
        // numbers the new rows itself.
        for (int c = 0; c < now.columns.size(); ++c)
            if (c != now.autoId) columns << quoted(now.columns[c]);
        int inStatement = 0;
        for (const auto& [rowid, row] : now.rows) {
            if (was->rows.count(rowid)) continue;
            QStringList values;
            for (int c = 0; c < row.size(); ++c)
                if (c != now.autoId) values << literal(row[c], now.numeric[c]);
            if (inStatement == 0)
                out << "INSERT INTO " << now.name << " (" << columns.join(QStringLiteral(", ")) << ") VALUES\n";
            else
                out << ",\n";
            out << "(" << values.join(QStringLiteral(", ")) << ")";
            // Statements are closed at 200 rows, e.g. 450 new rows give statements of 200, 200 and
            // 50.
            if (++inStatement == 200) {
                out << ";\n";
                inStatement = 0;
            }
        }
        // Closes the last, partly filled statement; none is opened when a table has no new rows.
        if (inStatement) out << ";\n";
    }
}

}  // namespace bx::samplegen
