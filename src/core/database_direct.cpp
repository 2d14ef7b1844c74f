#include "core/database_direct.h"

#include "platform/report_data.h"

#include <QSqlDriver>
#include <QSqlError>
#include <QSqlField>
#include <QSqlRecord>
#include <QSqlResult>

namespace bx {
namespace {

QSqlError directError(sqlite3* connection, const QString& driverText) {
    return QSqlError(driverText, QString::fromUtf8(sqlite3_errmsg(connection)), QSqlError::StatementError,
                     QString::number(sqlite3_extended_errcode(connection)));
}

// The rows of a direct run behind a QSqlQuery, so a row loop's callback
// reads them with value(i) and record() as from any query. Forward only.
class DirectRowResult : public QSqlResult {
public:
    DirectRowResult(const QSqlDriver* driver, Database::DirectRun& run, bool firstRow)
        : QSqlResult(driver), m_run(run), m_firstRow(firstRow) {
        setSelect(true);
        setActive(true);
        setForwardOnly(true);
        setAt(QSql::BeforeFirstRow);
    }

protected:
    QVariant data(int i) override { return m_run.value(i); }
    bool isNull(int i) override { return m_run.isNull(i); }
    bool reset(const QString&) override { return false; }
    bool fetch(int i) override { return i == at() + 1 && fetchNext(); }
    bool fetchFirst() override {
        if (at() != QSql::BeforeFirstRow || !m_firstRow) return false;
        setAt(0);
        return true;
    }
    bool fetchNext() override {
        if (at() == QSql::BeforeFirstRow) return fetchFirst();
        if (!m_run.next()) return false;
        setAt(at() + 1);
        return true;
    }
    bool fetchLast() override { return false; }
    int size() override { return -1; }
    int numRowsAffected() override { return -1; }
    QSqlRecord record() const override {
        QSqlRecord columns;
        for (int i = 0; i < m_run.columns(); ++i) columns.append(QSqlField(m_run.columnName(i)));
        return columns;
    }

private:
    Database::DirectRun& m_run;
    bool m_firstRow;
};

}  // namespace

void configureSqliteOnce() {
    // A write statement that may stop halfway (a multi-row insert, an update)
    // keeps the pages it changes in a statement journal, and a line saved in
    // its own savepoint (the cashier card's) keeps them until the savepoint
    // ends. Every connection keeps its temporary work in memory
    // (`PRAGMA temp_store = MEMORY`, Database::open), and then SQLite keeps
    // that journal in memory whatever its size: it never spills into a file
    // of the temporary folder, so the till day's many savepoints write no
    // page twice, and no statement of any size meets the fault of a larger
    // spill threshold (with 8 MiB, the SQLite that Debian ships, 3.40,
    // failed every statement whose journal outgrew it with "database or disk
    // is full": a migration over every sale, a stock closing, a purge). The
    // threshold stays SQLite's default, set here where any later choice
    // belongs, before SQLite's first connection in the process; it counts
    // only for a connection that keeps its temporary work in files.
    static const bool configured = [] {
        sqlite3_config(SQLITE_CONFIG_STMTJRNL_SPILL, 64 << 10);
        return true;
    }();
    (void)configured;
}

bool Database::runsDirectly(const QVariantList& params) const {
    if (!m_sqlite) return false;
    // The values bound here as Qt's driver binds them; a statement given
    // any other kind (a date, bytes, a time) goes through the driver.
    for (const QVariant& v : params) {
        switch (v.typeId()) {
            case QMetaType::UnknownType:
            case QMetaType::QString:
            case QMetaType::Int:
            case QMetaType::Bool:
            case QMetaType::UInt:
            case QMetaType::LongLong:
            case QMetaType::Double: break;
            default:
                if (!v.isNull()) return false;
        }
    }
    return true;
}

void Database::finalizeDirect() {
    for (const std::shared_ptr<DirectStatement>& s : std::as_const(m_direct)) sqlite3_finalize(s->statement);
    m_direct.clear();
}

void Database::eachRowDirectly(const QString& sql, const QVariantList& params,
                               const std::function<void(const QSqlQuery&)>& row) {
    DirectRun run(*this, sql);
    const bool first = run.start(params);
    {
        QSqlQuery rows(new DirectRowResult(handle().driver(), run, first));
        while (rows.next()) row(rows);
    }
    run.throwIfFailed();
}

Database::DirectRun::DirectRun(Database& db, const QString& sql) : m_db(db) {
    db.throwIfTransactionEnded();
    std::shared_ptr<DirectStatement>& cached = db.m_direct[sql];
    if (cached && !cached->inUse) {
        m_cached = cached;
        m_cached->inUse = true;
        m_statement = m_cached->statement;
        return;
    }
    const void* tail = nullptr;
    const int prepared = sqlite3_prepare16_v3(db.m_sqlite, sql.utf16(), int(sql.size() * sizeof(QChar)),
                                              SQLITE_PREPARE_PERSISTENT, &m_statement, &tail);
    const QChar* rest = static_cast<const QChar*>(tail);
    const bool more =
        prepared == SQLITE_OK && rest && !QStringView(rest, sql.constData() + sql.size() - rest).trimmed().isEmpty();
    if (prepared != SQLITE_OK || !m_statement || more) {
        const QSqlError error = more ? QSqlError(QStringLiteral("Unable to execute multiple statements at a time"), {},
                                                 QSqlError::StatementError)
                                     : directError(db.m_sqlite, QStringLiteral("Unable to execute statement"));
        sqlite3_finalize(m_statement);
        if (!cached) db.m_direct.remove(sql);
        db.fail(QStringLiteral("Perintah database gagal."), error);
    }
    if (!cached) {
        // The first of this text: kept for the next runs.
        cached = std::make_shared<DirectStatement>();
        cached->statement = m_statement;
        cached->inUse = true;
        m_cached = cached;
    }
}

Database::DirectRun::~DirectRun() {
    sqlite3_reset(m_statement);
    if (m_cached)
        m_cached->inUse = false;
    else
        sqlite3_finalize(m_statement);
}

bool Database::DirectRun::start(const QVariantList& params) {
    const auto refuse = [this](const QSqlError& error) {
        sqlite3_reset(m_statement);
        m_db.fail(QStringLiteral("Perintah database gagal."), error);
    };
    if (sqlite3_bind_parameter_count(m_statement) != params.size())
        refuse(QSqlError(QStringLiteral("Parameter count mismatch"), {}, QSqlError::StatementError));
    // Text is bound as UTF-8, the file's own encoding (SQLite would convert
    // UTF-16 itself, more slowly), and lives here until the run ends: a row
    // loop's later steps still read what was bound. A NUL character is left
    // out, as on the driver's path.
    m_text.clear();
    m_text.reserve(size_t(params.size()));
    for (qsizetype i = 0; i < params.size(); ++i) {
        const QVariant& v = params[i];
        const int at = int(i) + 1;
        int bound = SQLITE_OK;
        if (v.isNull()) {
            bound = sqlite3_bind_null(m_statement, at);
        } else if (v.typeId() == QMetaType::QString) {
            const QString* text = static_cast<const QString*>(v.constData());
            if (text->isNull()) {
                bound = sqlite3_bind_null(m_statement, at);
            } else {
                QByteArray& utf8 = m_text.emplace_back(text->toUtf8());
                if (utf8.contains('\0')) utf8.replace('\0', QByteArrayView());
                bound = sqlite3_bind_text(m_statement, at, utf8.constData(), int(utf8.size()), SQLITE_STATIC);
            }
        } else if (v.typeId() == QMetaType::Int || v.typeId() == QMetaType::Bool) {
            bound = sqlite3_bind_int(m_statement, at, v.toInt());
        } else if (v.typeId() == QMetaType::Double) {
            bound = sqlite3_bind_double(m_statement, at, v.toDouble());
        } else {
            bound = sqlite3_bind_int64(m_statement, at, v.toLongLong());  // UInt, LongLong
        }
        if (bound != SQLITE_OK) refuse(directError(m_db.m_sqlite, QStringLiteral("Unable to bind parameters")));
    }
    ++m_db.m_statementsRun;
    const int stepped = sqlite3_step(m_statement);
    if (stepped != SQLITE_ROW && stepped != SQLITE_DONE)
        refuse(directError(m_db.m_sqlite, QStringLiteral("Unable to fetch row")));
    return stepped == SQLITE_ROW;
}

bool Database::DirectRun::next() noexcept {
    if (m_failed) return false;
    const int stepped = sqlite3_step(m_statement);
    if (stepped == SQLITE_ROW) return true;
    if (stepped != SQLITE_DONE) {
        m_failure = directError(m_db.m_sqlite, QStringLiteral("Unable to fetch row"));
        m_failed = true;
    }
    return false;
}

void Database::DirectRun::throwIfFailed() const {
    if (m_failed) m_db.fail(QStringLiteral("Perintah database gagal."), m_failure);
}

int Database::DirectRun::columns() const { return sqlite3_column_count(m_statement); }

QVariant Database::DirectRun::value(int column) const {
    return value(column, sqlite3_column_type(m_statement, column));
}

QVariant Database::DirectRun::value(int column, int type) const {
    switch (type) {
        case SQLITE_INTEGER: return QVariant(qlonglong(sqlite3_column_int64(m_statement, column)));
        case SQLITE_FLOAT: return QVariant(sqlite3_column_double(m_statement, column));
        case SQLITE_NULL: return QVariant(QMetaType::fromType<QString>());
        case SQLITE_BLOB:
            return QVariant(QByteArray(static_cast<const char*>(sqlite3_column_blob(m_statement, column)),
                                       sqlite3_column_bytes(m_statement, column)));
        default: {
            const char* text = reinterpret_cast<const char*>(sqlite3_column_text(m_statement, column));
            const int bytes = sqlite3_column_bytes(m_statement, column);
            // Empty text reads as an empty (not a null) QString, as from the driver.
            return QVariant(bytes > 0 ? QString::fromUtf8(text, bytes) : QString(QLatin1String("")));
        }
    }
}

void Database::DirectRun::readInto(report::RowSet& rows, int row, int count) const {
    for (int i = 0; i < count; ++i) {
        switch (sqlite3_column_type(m_statement, i)) {
            case SQLITE_INTEGER: rows.setInteger(row, i, qlonglong(sqlite3_column_int64(m_statement, i))); break;
            case SQLITE_FLOAT: rows.setNumber(row, i, sqlite3_column_double(m_statement, i)); break;
            case SQLITE_NULL: rows.setNullText(row, i); break;
            case SQLITE_TEXT:
                rows.setUtf8Text(row, i, reinterpret_cast<const char*>(sqlite3_column_text(m_statement, i)),
                                 sqlite3_column_bytes(m_statement, i));
                break;
            default: rows.setValue(row, i, value(i, SQLITE_BLOB)); break;
        }
    }
}

bool Database::DirectRun::isNull(int column) const { return sqlite3_column_type(m_statement, column) == SQLITE_NULL; }

QString Database::DirectRun::columnName(int column) const {
    return QString::fromUtf8(sqlite3_column_name(m_statement, column));
}

int Database::DirectRun::changes() const { return sqlite3_changes(m_db.m_sqlite); }

}  // namespace bx
