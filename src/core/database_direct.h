#pragma once
// Inside the database layer only: a statement run on the SQLite connection
// directly, prepared once per connection and kept by SQLite itself. Binding
// and reading go through SQLite's own calls with the value kinds Qt's driver
// uses, so a value written or read this way is the one Qt's driver would
// give; what is skipped is Qt's bookkeeping around each value and row (and
// SQLite's conversion of UTF-16 text), which cost more than a small
// statement itself.
#include "core/database.h"

#include <sqlite3.h>

#include <QByteArray>
#include <functional>
#include <vector>

namespace bx {

// Sets SQLite's process-wide options once, before its first connection.
void configureSqliteOnce();

struct Database::DirectStatement {
    sqlite3_stmt* statement = nullptr;
    bool inUse = false;  // a row loop reads it: a nested run takes a fresh one
};

// One run of a statement: taken from the connection's cache (or prepared),
// bound and stepped by start(), reset and handed back when it goes.
class Database::DirectRun {
public:
    DirectRun(Database& db, const QString& sql);
    ~DirectRun();
    DirectRun(const DirectRun&) = delete;
    DirectRun& operator=(const DirectRun&) = delete;

    // Binds `params` in order and steps to the first row: false when there
    // is none (a write, or a read that found nothing). Throws StorageError.
    bool start(const QVariantList& params);
    // The next row; false at the end. Never throws: a failure is kept for
    // throwIfFailed (the row loop runs inside Qt's code).
    bool next() noexcept;
    void throwIfFailed() const;

    int columns() const;
    // A column of the current row as Qt's driver reads it: whole numbers as
    // qlonglong, real numbers as double, NULL as a null text, text as QString.
    QVariant value(int column) const;
    // The current row's values put into `row` of `rows`, its first `count`
    // columns, each as value(column) reads it (a text shared with an equal
    // one the column read before).
    void readInto(report::RowSet& rows, int row, int count) const;
    bool isNull(int column) const;
    QString columnName(int column) const;
    int changes() const;

private:
    // value(column), its stored kind (SQLITE_INTEGER...) already read.
    QVariant value(int column, int type) const;
    Database& m_db;
    sqlite3_stmt* m_statement = nullptr;
    std::shared_ptr<DirectStatement> m_cached;  // empty for a fresh one
    std::vector<QByteArray> m_text;             // the text bound, as UTF-8
    QSqlError m_failure;
    bool m_failed = false;
};

}  // namespace bx
