#pragma once
// What bx-samplegen's saves wrote, kept as a script: every table's rows read
// before and after the history, and the difference written as inserts of the
// new rows and updates that move running totals and counters by what they
// moved, so the script gives the same books on either engine.
#include "core/database.h"

#include <QList>
#include <QStringList>
#include <QTextStream>
#include <QVariant>
#include <map>
#include <vector>

namespace bx::samplegen {

struct Table {
    QString name;
    QStringList columns;
    std::vector<bool> numeric;
    int autoId = -1;                      // the column the engine numbers itself
    QList<int> key;                       // the columns that find a row
    std::map<qint64, QVariantList> rows;  // by rowid
};

// Every table of the SQLite database with its rows by rowid.
std::vector<Table> snapshot(Database& db);

// Writes what changed since `before` (a snapshot) to `out`; a table that
// appeared, a row removed or a key changed is refused (RuleError).
void writeChanges(Database& db, const std::vector<Table>& before, QTextStream& out);

}  // namespace bx::samplegen
