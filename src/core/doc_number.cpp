/*
 * Forms, proposes and allocates per-user document numbers from the counter columns of the hitung
 * table. A prefix maps through docFamilies to a Counter, and counterColumn alone turns that into
 * the column name spliced into SQL; formatDocNumber turns a counter value into the number's text.
 * docNumber only reads a counter and adds one, while advanceCounter raises it inside its own
 * UnitOfWork. Both allocators call advanceCounter and then test the result: allocateDocNumber asks
 * the taken callback and raises again, and allocateDocNumberIn scans the table once and sets the
 * counter to the next free sequence.
 */
#include "core/doc_number.h"

#include "core/database.h"
#include "core/unit_of_work.h"
#include "core/user_checks.h"
#include "platform/clock.h"
#include "platform/errors.h"

#include <QSqlQuery>
#include <stdexcept>
#include <vector>

namespace bx {
namespace {

// Every statement below splices this text in with arg(), so only names coming from the enum's
// switch ever reach the SQL.
QString column(Counter counter) { return QString::fromLatin1(counterColumn(counter)); }

// A refusal in its own words: no save's lead (which would send the clerk to
// check her typing) goes before it.
ValidationError numbersUsedUp(const QString& prefix, const QString& user) {
    return ValidationError(QStringLiteral("Nomor dokumen ") + prefix + QStringLiteral(" untuk user ") + user +
                               QStringLiteral(" sudah habis terpakai bulan ini !"),
                           QStringLiteral("Pesan"), MessageIcon::Warning);
}

}  // namespace

const char* counterColumn(Counter counter) {
    switch (counter) {
        case Counter::GL: return "GL";
        case Counter::KM: return "KM";
        case Counter::BM: return "BM";
        case Counter::GM: return "GM";
        case Counter::ST: return "ST";
        case Counter::SO: return "SO";
        case Counter::SR: return "SR";
        case Counter::PT: return "PT";
        case Counter::PO: return "PO";
        case Counter::PR: return "PR";
        case Counter::RN: return "RN";
        case Counter::RY: return "RY";
        case Counter::PN: return "PN";
        case Counter::PY: return "PY";
        case Counter::CT: return "CT";
        case Counter::JC: return "JC";
        case Counter::rs: return "rs";
        case Counter::pp: return "pp";
    }
    // Each named Counter returns inside the switch, so this is reached only by a value outside the
    // enumeration, such as an integer cast to Counter.
    throw std::invalid_argument("unknown counter");
}

const std::vector<DocFamily>& docFamilies() {
    // Prefixes that share a counter draw from one sequence: after KM...0001 the same user's next
    // KK document gets 0002.
    static const std::vector<DocFamily> families = {
        {"GL", Counter::GL}, {"KM", Counter::KM}, {"KK", Counter::KM}, {"BM", Counter::BM}, {"BK", Counter::BM},
        {"GM", Counter::GM}, {"GK", Counter::GM}, {"ST", Counter::ST}, {"SA", Counter::ST}, {"SO", Counter::SO},
        {"SR", Counter::SR}, {"PT", Counter::PT}, {"PA", Counter::PT}, {"PO", Counter::PO}, {"PR", Counter::PR},
        {"RN", Counter::RN}, {"RY", Counter::RY}, {"PN", Counter::PN}, {"PY", Counter::PY}, {"CT", Counter::CT},
        {"GE", Counter::CT}, {"EG", Counter::CT}, {"JC", Counter::JC}, {"RS", Counter::rs}, {"PP", Counter::pp},
    };
    return families;
}

Counter counterForPrefix(const QString& prefix) {
    for (const DocFamily& f : docFamilies())
        if (prefix == QLatin1String(f.prefix)) return f.counter;
    throw std::invalid_argument("unknown document prefix: " + prefix.toStdString());
}

QString formatDocNumber(const QString& prefix, const QDate& day, const QString& userId, int next) {
    // Padding then keeping four characters: next 37 gives "00037" and then "0037"; next 12345
    // gives "2345"; next 0 or 10000 gives "0000", replaced by "0001" below.
    QString sequence = (QStringLiteral("000") + QString::number(next)).right(4);
    if (sequence == QLatin1String("0000")) sequence = QStringLiteral("0001");
    // Example: prefix GL, a day in March 2024, user A1, next 37 give "GL" + "0324" + "A1" + "0037"
    // = GL0324A10037.
    return prefix + day.toString(QStringLiteral("MMyy")) + userId + sequence;
}

QString docNumberUser(const QString& nomor) {
    // A two-character prefix and MMyy fill the first six characters and the sequence the last
    // four: GL0324A10037 has 12, so mid(6, 2) returns "A1".
    if (nomor.size() <= 10) return {};
    return nomor.mid(6, nomor.size() - 10);
}

int readCounter(Database& db, Counter counter, const QString& userId) {
    return db
        .scalar(QStringLiteral("SELECT %1 FROM hitung WHERE user_id = ?").arg(column(counter)), {effectiveUser(userId)})
        .toInt();
}

QString docNumber(Database& db, const QString& prefix, const QString& userId) {
    const QString user = effectiveUser(userId);
    // A stored 9999 gives next 10000, which formatDocNumber shows as 0001, the same value
    // advanceCounter's wrap would store.
    const int next = readCounter(db, counterForPrefix(prefix), user) + 1;
    return formatDocNumber(prefix, clock::today(), user, next);
}

int advanceCounter(Database& db, Counter counter, const QString& userId) {
    const QString user = effectiveUser(userId);
    const QString c = column(counter);
    // The update, the possible insert and the read run in one transaction, so the value read back
    // is the one this call wrote; inside a caller's transaction it nests.
    UnitOfWork work(db);
    // Relative update: two saves raising the same counter never lose a step.
    // (Not UPDATE ... RETURNING: SQLite builds a temporary table for it,
    // which costs more than the second statement.)
    const int changed = db.execAffected(QStringLiteral("UPDATE hitung SET %1 = CASE WHEN %1 + 1 "
                                                       ">= 10000 THEN 1 ELSE %1 + 1 END "
                                                       "WHERE user_id = ?")
                                            .arg(c),
                                        {user});
    // No row changed means the user has no counter row yet; inserting 1 gives the value a fresh 0
    // would have been raised to.
    if (changed == 0) db.run(QStringLiteral("INSERT INTO hitung (user_id, %1) VALUES (?, 1)").arg(c), {user});
    const int value = readCounter(db, counter, user);
    // Inside a caller's transaction this only lowers the nesting depth; the counter is kept when
    // the caller commits.
    work.commit();
    return value;
}

QString allocateDocNumber(Database& db, const QString& prefix, const std::function<bool(const QString&)>& taken,
                          const QString& userId) {
    const QString user = effectiveUser(userId);
    const Counter counter = counterForPrefix(prefix);
    const QDate day = clock::today();
    // Every attempt raises the stored counter, so after 10000 attempts all 9999 sequences have
    // been tried; the counter stays where the last attempt left it.
    for (int attempt = 0; attempt < 10000; ++attempt) {
        const QString number = formatDocNumber(prefix, day, user, advanceCounter(db, counter, user));
        // Without a callback the first raised number is returned unchecked.
        if (!taken || !taken(number)) return number;
    }
    throw numbersUsedUp(prefix, user);
}

QString allocateDocNumberIn(Database& db, const QString& prefix, const QString& table, const QString& numberColumn,
                            const QString& userId) {
    const QString user = effectiveUser(userId);
    const Counter counter = counterForPrefix(prefix);
    const QDate day = clock::today();
    const int raised = advanceCounter(db, counter, user);
    const QString number = formatDocNumber(prefix, day, user, raised);
    // When the raised number is free, the allocation costs the counter's statements and this one
    // count.
    if (db.scalar(QStringLiteral("SELECT count(*) FROM %1 WHERE %2 = ?").arg(table, numberColumn), {number}).toInt() ==
        0)
        return number;
    // Taken (another workstation's save, a number typed elsewhere): the
    // numbers of this month and user in use, read at once. The range also
    // holds other users' numbers whose id continues this one's; only this
    // stem followed by four digits counts.
    const QString stem = number.chopped(4);
    // Indexed by sequence; 1 to 9999 are the ones searched below.
    std::vector<bool> used(10000, false);
    // Text comparison bounds the range; it can also hold longer ids that start with this user's
    // id, filtered out below.
    db.eachRow(QStringLiteral("SELECT %2 FROM %1 WHERE %2 >= ? AND %2 <= ?").arg(table, numberColumn),
               {stem + QStringLiteral("0000"), stem + QStringLiteral("9999")}, [&](const QSqlQuery& q) {
                   const QString n = q.value(0).toString();
                   // Stem GL0324A1: GL0324A10037 passes; GL0324A120037 (user A12) has 13
                   // characters, not 12, and is skipped.
                   if (n.size() != stem.size() + 4 || n.left(stem.size()).compare(stem, Qt::CaseInsensitive) != 0)
                       return;
                   int sequence = 0;
                   for (const QChar c : n.right(4)) {
                       // A tail holding any non-digit is not a sequence and marks nothing.
                       if (c < QLatin1Char('0') || c > QLatin1Char('9')) return;
                       sequence = sequence * 10 + (c.unicode() - '0');
                   }
                   used[size_t(sequence)] = true;
               });
    // After the raised number, as the counter runs: up to 9999, then from 1.
    for (int step = 1; step < 9999; ++step) {
        const int sequence = (raised - 1 + step) % 9999 + 1;
        if (used[size_t(sequence)]) continue;
        // Storing the chosen sequence makes the next advance continue after it; this runs in the
        // caller's transaction, not a unit of its own.
        db.run(QStringLiteral("UPDATE hitung SET %1 = ? WHERE user_id = ?").arg(column(counter)), {sequence, user});
        return formatDocNumber(prefix, day, user, sequence);
    }
    throw numbersUsedUp(prefix, user);
}

}  // namespace bx
