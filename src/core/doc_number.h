#pragma once
// Document numbers: prefix + "MMYY" + user id + four-digit sequence, e.g.
// GL0324A10037. Each user has one row of counters in `hitung`, one column per
// family of documents; the column holds the last number issued (0 on a fresh
// row, 1..9999 once in use, 10000 wraps to 1, never reset at month change).
//
// A screen shows a proposal (docNumber); the save forms the final number with
// allocateDocNumber inside its own transaction, so two saves never store the
// same number even when both screens showed the same proposal.
#include <QDate>
#include <QString>
#include <functional>

namespace bx {

class Database;

// The counter columns of `hitung`. Their SQL names come from counterColumn()
// only; no typed text ever becomes a column name.
enum class Counter { GL, KM, BM, GM, ST, SO, SR, PT, PO, PR, RN, RY, PN, PY, CT, JC, rs, pp };

const char* counterColumn(Counter counter);

// Every prefix a document may carry and the column that counts it
// ("KK" shares KM, "BK" BM, "GK" GM, "SA" ST, "PA" PT, "GE"/"EG" CT, ...).
struct DocFamily {
    const char* prefix;
    Counter counter;
};
const std::vector<DocFamily>& docFamilies();
// The counter of a prefix; throws std::invalid_argument for an unknown prefix.
Counter counterForPrefix(const QString& prefix);

// Pure formatting: prefix + day as "MMYY" + userId + last four digits of
// `next` zero-padded, "0000" becoming "0001".
QString formatDocNumber(const QString& prefix, const QDate& day, const QString& userId, int next);

// The user id a number formed by formatDocNumber carries: the text from the
// 7th character up to the last four, so one- and two-character ids both
// read back. A cashier sale's ten-character code (or any text of ten
// characters or fewer) carries no user: empty.
QString docNumberUser(const QString& nomor);

// The user's counter as stored (0 when the user has no row yet).
int readCounter(Database& db, Counter counter, const QString& userId);

// The proposal a screen shows for a new document of `prefix` by `userId`
// (default: the logged-in user), dated clock::today(). Writes nothing.
QString docNumber(Database& db, const QString& prefix, const QString& userId = {});

// Raises the user's counter by one (10000 becomes 1) and returns the new value.
// A user without a counter row gets one, starting from 0.
int advanceCounter(Database& db, Counter counter, const QString& userId = {});

// The final number of a document added by a save: raises the prefix's counter
// and forms the number from it; while `taken` says a number is already used,
// raises again. Call it inside the save's transaction. For numbers kept in
// another database (the consolidation); a save uses allocateDocNumberIn.
QString allocateDocNumber(Database& db, const QString& prefix,
                          const std::function<bool(const QString&)>& taken, const QString& userId = {});

// The same for a document whose numbers `table`.`column` holds (the
// program's own names, never typed text): the raised counter's number when
// it is free; when it is taken, one read of the numbers of this prefix,
// month and user in use finds the next free one after it (wrapping from
// 9999 to 1), the counter is set to it, and when none is left the save is
// refused at once with "Nomor dokumen <prefix> untuk user <id> sudah habis
// terpakai bulan ini !". A few statements whatever the numbers in use.
QString allocateDocNumberIn(Database& db, const QString& prefix, const QString& table, const QString& column,
                            const QString& userId = {});

}  // namespace bx
