#pragma once
// Checks a company database as a whole, whatever wrote it (the sample
// scripts, a converted file, a second warehouse's database):
//
// - expectBooksAreTheirLines: every journal balances and the running totals
//   are what its lines make them; the balance list of every month from the
//   first line to the last equals a replay of the lines made here, account by
//   account; and the program's own replay and recomputation ("Hitung Ulang")
//   leave every running total as it was. The replay and the recomputation
//   write: run it on a copy.
// - expectDocumentNumbersSound: no document number is stored twice in its
//   table, every number a journal names as its reference exists, and each
//   user's counters stand at or above every number of theirs in use, so the
//   next document never gets a number already given.
// - expectCountersAboveEveryStoredNumber: the same counter check against
//   every text of every table that reads as a document number (history
//   tables, references and document lines included).
#include "core/doc_number.h"
#include "core/login_state.h"
#include "ledger/accounts.h"
#include "ledger/balance_replay.h"
#include "ledger/balances.h"
#include "ledger/journal.h"
#include "ledger_fixture.h"

#include <QDate>
#include <QSqlRecord>
#include <map>
#include <set>
#include <stdexcept>

namespace bx::test {

namespace books {

struct Line {
    QDate tanggal;
    QString perkiraan;
    double debet = 0;
    double kredit = 0;
};

inline std::map<QString, std::vector<double>> runningTotals(Database& db) {
    std::map<QString, std::vector<double>> totals;
    db.eachRow(
        QStringLiteral("SELECT perkiraan, debet1, kredit1, saldo1 FROM coa WHERE tingkat = 'D'"), {},
        [&](const QSqlQuery& q) {
            totals[q.value(0).toString()] = {q.value(1).toDouble(), q.value(2).toDouble(), q.value(3).toDouble()};
        });
    return totals;
}

// `balanceOnly`: for `profitAccount` only saldo1 is compared (the
// recomputation splits its result into debet1 and kredit1).
inline void expectTotalsUnchanged(Database& db, const std::map<QString, std::vector<double>>& before, const char* after,
                                  const QString& balanceOnly = {}) {
    for (const auto& [perkiraan, now] : runningTotals(db)) {
        const auto it = before.find(perkiraan);
        ASSERT_NE(it, before.end()) << perkiraan.toStdString();
        static const char* const columns[] = {"debet1", "kredit1", "saldo1"};
        const size_t first = perkiraan.compare(balanceOnly, Qt::CaseInsensitive) == 0 ? 2 : 0;
        for (size_t i = first; i < 3; ++i)
            EXPECT_NEAR(now[i], it->second[i], 1e-4)
                << perkiraan.toStdString() << " " << columns[i] << " changed by " << after;
    }
}

// A document number: a known family's prefix, "MMYY", the user, four digits.
struct DocNumber {
    QString prefix;
    QString user;
    int sequence = 0;
};

inline std::optional<DocNumber> readDocNumber(const QString& text) {
    const QString t = text.trimmed();
    if (t.size() < 11) return std::nullopt;
    for (int i : {2, 3, 4, 5, int(t.size()) - 4, int(t.size()) - 3, int(t.size()) - 2, int(t.size()) - 1})
        if (!t.at(i).isDigit()) return std::nullopt;
    const QString prefix = t.left(2);
    try {
        counterForPrefix(prefix);
    } catch (const std::invalid_argument&) {
        return std::nullopt;
    }
    return DocNumber{prefix, t.mid(6, t.size() - 10), t.right(4).toInt()};
}

// Each number's user has a counter of its family at or above the number.
inline void expectCountersAbove(Database& db, const std::vector<QString>& used) {
    // The highest number of each family and user, each counter read once.
    std::map<std::pair<QString, QString>, std::pair<int, QString>> highest;
    for (const QString& nomor : used) {
        const auto number = readDocNumber(nomor);
        if (!number) continue;
        auto& [sequence, text] = highest[{number->prefix, number->user}];
        if (text.isEmpty() || number->sequence > sequence) {
            sequence = number->sequence;
            text = nomor;
        }
    }
    for (const auto& [family, number] : highest) {
        const auto& [prefix, user] = family;
        EXPECT_GE(readCounter(db, counterForPrefix(prefix), user), number.first)
            << "the counter of " << prefix.toStdString() << " for " << user.toStdString() << " would give "
            << number.second.toStdString() << " again";
    }
}

}  // namespace books

inline void expectBooksAreTheirLines(Database& db) {
    const QString rl = currentYearProfitAccount(db);
    ASSERT_FALSE(rl.isEmpty());
    expectRunningTotalsMatchLines(db, rl);

    // The lines replayed month by month, each account by its group's side.
    std::map<QString, QString> groupOf;
    db.eachRow(QStringLiteral("SELECT perkiraan, grup FROM coa WHERE tingkat = 'D'"), {},
               [&](const QSqlQuery& q) { groupOf[q.value(0).toString().toUpper()] = q.value(1).toString(); });
    std::vector<books::Line> lines;
    db.eachRow(QStringLiteral("SELECT tanggal, perkiraan, debet, kredit FROM djurnal ORDER BY tanggal"), {},
               [&](const QSqlQuery& q) {
                   lines.push_back({q.value(0).toDate(), q.value(1).toString().toUpper(), q.value(2).toDouble(),
                                    q.value(3).toDouble()});
               });
    if (!lines.empty()) {
        std::map<QString, double> balance;
        size_t next = 0;
        const QDate last = lines.back().tanggal;
        for (QDate month(lines.front().tanggal.year(), lines.front().tanggal.month(), 1);
             month <= QDate(last.year(), last.month(), 1); month = month.addMonths(1)) {
            const QDate end = month.addMonths(1);
            for (; next < lines.size() && lines[next].tanggal < end; ++next) {
                const books::Line& l = lines[next];
                const AccountGroup* group = findAccountGroup(groupOf[l.perkiraan]);
                if (!group) continue;
                balance[l.perkiraan] += group->side == NormalSide::Debit ? l.debet - l.kredit : l.kredit - l.debet;
            }
            for (const BalanceRow& row : balancesAtMonthEnd(db, month.month(), month.year())) {
                if (row.perkiraan.compare(rl, Qt::CaseInsensitive) == 0) continue;
                EXPECT_NEAR(row.saldo, balance[row.perkiraan.toUpper()], 1e-4)
                    << row.perkiraan.toStdString() << " at the end of " << month.toString("MM/yyyy").toStdString();
            }
        }
        // The list of the last month shows the running totals: they are
        // the same figures.
        for (const BalanceRow& row : currentBalances(db)) {
            if (row.perkiraan.compare(rl, Qt::CaseInsensitive) == 0) continue;
            EXPECT_NEAR(row.saldo, balance[row.perkiraan.toUpper()], 1e-4)
                << row.perkiraan.toStdString() << " running total against its lines";
        }
    }

    // The program's own repairs find nothing to repair.
    const auto before = books::runningTotals(db);
    const QString user = loginState().userId;
    if (user.isEmpty()) loginState().userId = QStringLiteral("AD");
    ASSERT_EQ(replay_journal(db), ReplayOutcome::Done);
    books::expectTotalsUnchanged(db, before, "the replay of the journal");
    if (!lines.empty()) {
        ASSERT_EQ(recompute_totals(db), ReplayOutcome::Done);
        books::expectTotalsUnchanged(db, before, "the recomputation of the totals", rl);
    }
    loginState().userId = user;
}

inline void expectDocumentNumbersSound(Database& db) {
    // The tables where a document's number is given (a sale's number also
    // stands in its receivable: each table is checked on its own).
    static const char* const headers[][2] = {
        {"hjurnal", "nomor"},   {"hkasbank", "nomor"}, {"hbank", "nomor"},      {"bg", "nomor"},
        {"piutang", "nomor"},   {"hutang", "nomor"},   {"hpenjualan", "nomor"}, {"hpembelian", "nomor"},
        {"horjual", "no_so"},   {"horbeli", "no_po"},  {"hrjual", "nomor"},     {"hrbeli", "nomor"},
        {"bpiutang", "nomor"},  {"bhutang", "nomor"},  {"hmutasi", "nomor"},    {"hpenjualan2", "nomor"},
        {"hproduksi", "nomor"}, {"hcosting", "nomor"}, {"jobcosting", "nomor"}};
    std::set<QString> documents;
    std::vector<QString> used;
    for (const auto& [table, column] : headers) {
        const QString t = QString::fromLatin1(table);
        const QString c = QString::fromLatin1(column);
        db.eachRow(QStringLiteral("SELECT %1, count(*) FROM %2 GROUP BY %1").arg(c, t), {}, [&](const QSqlQuery& q) {
            const QString nomor = q.value(0).toString();
            EXPECT_EQ(q.value(1).toInt(), 1) << nomor.toStdString() << " stored twice in " << t.toStdString();
            documents.insert(nomor.trimmed().toUpper());
            used.push_back(nomor);
        });
    }
    db.eachRow(QStringLiteral("SELECT nomor, no_ref FROM hjurnal"), {}, [&](const QSqlQuery& q) {
        const QString ref = q.value(1).toString();
        if (!books::readDocNumber(ref)) return;
        EXPECT_TRUE(documents.count(ref.trimmed().toUpper()))
            << "journal " << q.value(0).toString().toStdString() << " names " << ref.toStdString()
            << ", which does not exist";
        used.push_back(ref);
    });
    books::expectCountersAbove(db, used);
}

inline void expectCountersAboveEveryStoredNumber(Database& db) {
    QStringList tables;
    const QString list =
        db.engine() == Engine::Sqlite
            ? QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%'")
            : QStringLiteral(
                  "SELECT table_name FROM information_schema.tables WHERE table_schema = current_schema() "
                  "AND table_type = 'BASE TABLE'");
    db.eachRow(list, {}, [&tables](const QSqlQuery& q) { tables << q.value(0).toString(); });
    std::set<QString> found;
    for (const QString& table : tables) {
        int columns = -1;
        db.eachRow(QStringLiteral("SELECT * FROM \"%1\"").arg(table), {}, [&found, &columns](const QSqlQuery& q) {
            if (columns < 0) columns = q.record().count();
            for (int i = 0; i < columns; ++i) {
                const QVariant v = q.value(i);
                if (v.typeId() != QMetaType::QString) continue;
                const QString text = v.toString();
                if (text.size() >= 11 && text.size() <= 20 && books::readDocNumber(text)) found.insert(text.trimmed());
            }
        });
    }
    EXPECT_FALSE(found.empty());
    books::expectCountersAbove(db, std::vector<QString>(found.begin(), found.end()));
}

}  // namespace bx::test
