/*
 * Rebuilds running totals from the journal lines in three ways: a full date-ordered replay, a
 * grouped-sum recomputation, and a one-account recomputation for the account card. Each entry
 * checks a right, takes the save lock through LockedSave, and refuses lines on non-detail accounts
 * or a missing "rl" account before writing. It reads lines into memory before updating them and
 * commits only at its end. Progress wraps the caller's callback; a false return throws Cancelled,
 * which each entry catches to return its Cancelled outcome without reaching commit.
 */
#include "ledger/balance_replay.h"

#include "core/action_rights.h"
#include "core/database.h"
#include "core/rights.h"
#include "core/save_lock.h"
#include "core/user_checks.h"
#include "ledger/accounts.h"
#include "ledger/journal.h"
#include "platform/agreement.h"
#include "platform/errors.h"
#include "platform/format.h"

#include <QHash>
#include <vector>

namespace bx {
namespace {

// Empty tag thrown from Progress to unwind out of the work to the entry's catch, skipping commit.
struct Cancelled {};

class Progress {
public:
    Progress(const ReplayProgress& callback, int maximum) : m_callback(callback), m_maximum(maximum) {}
    // Counts before reporting, so the first step reports value 1.
    void step(const QString& t1 = {}, const QString& t2 = {}, const QString& t3 = {}) {
        ++m_value;
        report(t1, t2, t3);
    }
    // Jumps to the maximum whatever was counted, so the extra slack in each maximum still ends
    // full.
    void finish() {
        m_value = m_maximum;
        report({}, {}, {});
    }
    // Reports value 0 before any work, giving the callback a chance to cancel at once.
    void start() { report({}, {}, {}); }

private:
    void report(const QString& t1, const QString& t2, const QString& t3) {
        // An empty callback never cancels.
        if (m_callback && !m_callback(ReplayStep{m_value, m_maximum, t1, t2, t3})) throw Cancelled{};
    }
    // Held by reference: a Progress must not outlive the callback its entry point received.
    const ReplayProgress& m_callback;
    int m_maximum;
    int m_value = 0;
};

// Refuses the run, before anything is written, when a line names an account
// that is not a detail account of the chart, or when "rl" has no account.
void checkBeforeRun(Database& db) {
    // The left join leaves `c` null for a line whose account is missing from the chart or is not
    // at level exactly 'D'. Ordering by date then id makes the message name the earliest such
    // line.
    const QVariantList bad =
        db.firstRow(QStringLiteral("SELECT d.nomor, d.perkiraan FROM djurnal d "
                                   "LEFT JOIN coa c ON c.perkiraan = d.perkiraan AND c.tingkat = 'D' "
                                   "WHERE c.perkiraan IS NULL ORDER BY d.tanggal, d.id"));
    if (!bad.isEmpty())
        throw RuleError(QStringLiteral("Jurnal %1 memakai perkiraan %2 yang bukan perkiraan detail.\r\n"
                                       "Hitung ulang dibatalkan, tidak ada yang diubah.")
                            .arg(bad[0].toString(), bad[1].toString()),
                        QStringLiteral("Pesan"));
    // The profit account must exist as a detail account, since every run ends by writing into it.
    const QString rl = currentYearProfitAccount(db);
    const bool rlIsDetail =
        !rl.isEmpty() &&
        db.scalar(QStringLiteral("SELECT count(*) FROM coa WHERE perkiraan = ? AND tingkat = 'D'"), {rl}).toInt() > 0;
    if (!rlIsDetail)
        throw RuleError(QStringLiteral("Perkiraan penghubung Laba Tahun Berjalan (rl) belum diisi !\r\n"
                                       "Hitung ulang dibatalkan, tidak ada yang diubah."),
                        QStringLiteral("Pesan"));
}

int count(Database& db, const QString& sql) { return db.scalar(sql).toInt(); }

}  // namespace

// Only the first two characters after trimming count. "05.01" is debit-normal, while "02.1", "04"
// and an empty number are credit-normal.
bool debitNormalByPrefix(const QString& perkiraan) {
    const QString p = perkiraan.trimmed().left(2);
    return p == QLatin1String("01") || p == QLatin1String("05") || p == QLatin1String("06");
}

ReplayOutcome replay_journal(Database& db, const ReplayProgress& progress) {
    requireRight(db, Action::ReplayJournal);
    try {
        // The checks and every read happen under the lock, so another workstation's save cannot
        // slip in between reading and writing.
        LockedSave save(db);
        checkBeforeRun(db);
        const QString rl = currentYearProfitAccount(db);

        struct Account {
            QString perkiraan;
            QString grup;
            double debet1 = 0;
            double kredit1 = 0;
            bool debitByPrefix = false;
        };
        std::vector<Account> accounts;
        QHash<QString, size_t> byNumber;  // lower-case number -> index
        db.eachRow(QStringLiteral("SELECT perkiraan, grup FROM coa WHERE tingkat = 'D' ORDER BY perkiraan"), {},
                   [&](const QSqlQuery& q) {
                       Account a;
                       a.perkiraan = q.value(0).toString();
                       a.grup = q.value(1).toString();
                       a.debitByPrefix = debitNormalByPrefix(a.perkiraan);
                       // The index is taken before push_back, so it equals the account's position
                       // in `accounts`. Keys are trimmed and lower-cased to match the lookup
                       // below.
                       byNumber.insert(a.perkiraan.trimmed().toLower(), accounts.size());
                       accounts.push_back(a);
                   });
        const int lineCount = count(db, QStringLiteral("SELECT count(*) FROM djurnal"));
        const int resultCount =
            count(db, QStringLiteral("SELECT count(*) FROM coa WHERE grup IN ('PENDAPATAN', 'HPP', 'BIAYA')"));
        // Accounts are counted twice (the listing pass and the writing pass), plus lines,
        // result-group rows and 5 of slack. For example, 10 accounts, 100 lines and 4 result rows
        // give 129.
        Progress bar(progress, 2 * static_cast<int>(accounts.size()) + lineCount + resultCount + 5);
        bar.start();
        for (const Account& a : accounts) bar.step(a.perkiraan);

        // Every line's balance after it, by its account's prefix side. The
        // balances are gathered first and written after the reading ends, so
        // no statement reads the table it is changing.
        struct LineBalance {
            qint64 id;
            double saldo;
        };
        std::vector<LineBalance> balances;
        balances.reserve(static_cast<size_t>(lineCount));
        QSqlQuery lines =
            db.exec(QStringLiteral("SELECT id, nomor, tanggal, perkiraan, debet, kredit FROM djurnal "
                                   "ORDER BY tanggal, id"));
        while (lines.next()) {
            const QString perkiraan = lines.value(3).toString();
            // Same normalisation as the keys, so "01.100 " and "01.100" meet.
            const auto found = byNumber.constFind(perkiraan.trimmed().toLower());
            if (found == byNumber.constEnd())  // checked above, kept as a guard
                throw RuleError(QStringLiteral("Jurnal %1 memakai perkiraan %2 yang bukan perkiraan detail.\r\n"
                                               "Hitung ulang dibatalkan, tidak ada yang diubah.")
                                    .arg(lines.value(1).toString(), perkiraan),
                                QStringLiteral("Pesan"));
            Account& a = accounts[*found];
            // Totals start from zero in `Account`, so the stored debet1/kredit1 are replaced, not
            // added to.
            a.debet1 += lines.value(4).toDouble();
            a.kredit1 += lines.value(5).toDouble();
            balances.push_back(
                {lines.value(0).toLongLong(), a.debitByPrefix ? a.debet1 - a.kredit1 : a.kredit1 - a.debet1});
            bar.step(perkiraan, lines.value(1).toString(), lines.value(2).toString());
        }
        // The read is closed before the updates, so no statement changes the table being read.
        lines.finish();
        for (const LineBalance& b : balances)
            db.run(QStringLiteral("UPDATE djurnal SET saldo = ? WHERE id = ?"), {b.saldo, b.id});

        for (const Account& a : accounts) {
            const AccountGroup* group = findAccountGroup(a.grup);
            // An account of unknown group, or a side of None, gets new debet1/kredit1 but keeps
            // its saldo1.
            if (group && group->side != NormalSide::None) {
                const double saldo = group->side == NormalSide::Debit ? a.debet1 - a.kredit1 : a.kredit1 - a.debet1;
                db.run(QStringLiteral("UPDATE coa SET debet1 = ?, kredit1 = ?, saldo1 = ? WHERE perkiraan = ?"),
                       {a.debet1, a.kredit1, saldo, a.perkiraan});
            } else {
                db.run(QStringLiteral("UPDATE coa SET debet1 = ?, kredit1 = ? WHERE perkiraan = ?"),
                       {a.debet1, a.kredit1, a.perkiraan});
            }
            bar.step(a.perkiraan);
        }

        // The year's profit over every account of the result groups, headings
        // included, as the balances now stand.
        double revenue = 0, costs = 0;
        // Reads saldo1 just written, plus headings' stored saldo1. Any row not named PENDAPATAN
        // counts as cost.
        db.eachRow(QStringLiteral("SELECT grup, saldo1 FROM coa WHERE grup IN ('PENDAPATAN', 'HPP', 'BIAYA')"), {},
                   [&](const QSqlQuery& q) {
                       const QString grup = q.value(0).toString();
                       if (grup.compare(QLatin1String("PENDAPATAN"), Qt::CaseInsensitive) == 0)
                           revenue += q.value(1).toDouble();
                       else
                           costs += q.value(1).toDouble();
                   });
        // One step per result row read, matching `resultCount` in the maximum.
        for (int i = 0; i < resultCount; ++i) bar.step();
        const double profit = revenue - costs;
        // Added on top of the totals rl's own lines just received. Revenue 1000 and costs 700 add
        // 300 to its kredit1 and saldo1.
        db.run(QStringLiteral("UPDATE coa SET kredit1 = kredit1 + ?, saldo1 = saldo1 + ? WHERE perkiraan = ?"),
               {profit, profit, rl});
        bar.finish();
        save.commit();
        return ReplayOutcome::Done;
    } catch (const Cancelled&) {
        return ReplayOutcome::Cancelled;
    }
}

ReplayOutcome recompute_totals(Database& db, const ReplayProgress& progress) {
    requireRight(db, Action::RecomputeTotals);
    try {
        LockedSave save(db);
        struct Sum {
            QString perkiraan;
            double debet;
            double kredit;
        };
        std::vector<Sum> sums;
        // One row per account that has lines; accounts without lines are never visited and keep
        // their totals.
        db.eachRow(QStringLiteral("SELECT perkiraan, sum(debet), sum(kredit) FROM djurnal GROUP BY perkiraan"), {},
                   [&](const QSqlQuery& q) {
                       sums.push_back({q.value(0).toString(), q.value(1).toDouble(), q.value(2).toDouble()});
                   });
        // Checked before checkBeforeRun, so an empty journal returns NoLines even without an "rl"
        // account.
        if (sums.empty()) return ReplayOutcome::NoLines;  // the lock is freed, nothing written
        checkBeforeRun(db);
        const QString rl = currentYearProfitAccount(db);

        QHash<QString, QString> names;
        // Names serve only as progress text; an account missing here shows an empty name.
        db.eachRow(QStringLiteral("SELECT perkiraan, deskripsi FROM coa WHERE tingkat = 'D'"), {},
                   [&](const QSqlQuery& q) { names.insert(q.value(0).toString().toLower(), q.value(1).toString()); });

        Progress bar(progress, static_cast<int>(sums.size()));
        bar.start();
        double revenue = 0, costs = 0;
        for (const Sum& s : sums) {
            // Side by prefix, rounded. For "04.01" with debet 100 and kredit 350.25, credit-normal
            // gives 250.25.
            const double amount =
                roundMoney(debitNormalByPrefix(s.perkiraan) ? s.debet - s.kredit : s.kredit - s.debet);
            const QString prefix = s.perkiraan.trimmed().left(2);
            // Prefixes "01" to "03" add to neither sum.
            if (prefix == QLatin1String("05") || prefix == QLatin1String("06"))
                costs += amount;
            else if (prefix == QLatin1String("04"))
                revenue += amount;
            db.run(QStringLiteral("UPDATE coa SET debet1 = ?, kredit1 = ?, saldo1 = ? WHERE perkiraan = ?"),
                   {s.debet, s.kredit, amount, s.perkiraan});
            bar.step(s.perkiraan, names.value(s.perkiraan.toLower()));
        }
        // Written last, so it replaces whatever the loop wrote for rl. Costs 700 and revenue 1000
        // give debet1 700, kredit1 1000 and saldo1 300.
        db.run(QStringLiteral("UPDATE coa SET debet1 = ?, kredit1 = ?, saldo1 = ? WHERE perkiraan = ?"),
               {costs, revenue, revenue - costs, rl});
        bar.finish();
        save.commit();
        return ReplayOutcome::Done;
    } catch (const Cancelled&) {
        return ReplayOutcome::Cancelled;
    }
}

CardRecompute recompute_account_card(Database& db, const QString& perkiraan, const QString& userId,
                                     const ReplayProgress& progress) {
    // Checked for the given user before anything is read; a refusal is a return value, not an
    // exception.
    if (!mayDo(db, Action::RecomputeAccountCard, userId)) return CardRecompute::NotAllowed;
    // Run twice: outside the lock, to name the account in the agreement, then again under the
    // lock, so the account is checked as it stands there.
    const auto detailAccount = [&db, &perkiraan] {
        const QVariantList account =
            db.firstRow(QStringLiteral("SELECT perkiraan, grup FROM coa WHERE tingkat = 'D' AND perkiraan = ?"),
                        {perkiraan.trimmed()});
        if (account.isEmpty())
            throw RuleError(QStringLiteral("Perkiraan %1 bukan perkiraan detail.").arg(perkiraan.trimmed()));
        return account;
    };
    {
        // Every line of the account gets its balance written again: the
        // clerk agrees first to this account's lines.
        const QString number = detailAccount().at(0).toString();
        const int lines =
            db.scalar(QStringLiteral("SELECT count(*) FROM djurnal WHERE perkiraan = ?"), {number}).toInt();
        // The key holds the account number, so agreeing for one account does not cover another.
        const QString key = QStringLiteral("recompute_account_card:") + number;
        // An account without lines needs no agreement and goes straight on.
        if (lines > 0 && !agreed(key))
            throw AgreementNeeded(key,
                                  QStringLiteral("Saldo per baris %1 transaksi perkiraan %2 akan dihitung ulang dan "
                                                 "ditulis ulang.\r\nLanjutkan hitung ulang ?")
                                      .arg(lines)
                                      .arg(number.trimmed()),
                                  QStringLiteral("Saldo per baris tidak dihitung ulang."));
    }
    try {
        LockedSave save(db);
        const QVariantList account = detailAccount();
        const QString number = account[0].toString();
        const QString grup = account[1].toString();
        const bool debitByPrefix = debitNormalByPrefix(number);

        // The lines as they stand inside this transaction, read once; their
        // balances are written after the reading ends.
        struct LineBalance {
            qint64 id;
            double saldo;
        };
        std::vector<LineBalance> balances;
        double debet1 = 0, kredit1 = 0;
        // All of the account's lines are read in one query with running sums; writes follow once
        // the read is done.
        db.eachRow(
            QStringLiteral("SELECT id, debet, kredit FROM djurnal WHERE perkiraan = ? ORDER BY tanggal, id"), {number},
            [&](const QSqlQuery& q) {
                debet1 += q.value(1).toDouble();
                kredit1 += q.value(2).toDouble();
                balances.push_back({q.value(0).toLongLong(), debitByPrefix ? debet1 - kredit1 : kredit1 - debet1});
            });
        Progress bar(progress, static_cast<int>(balances.size()) + 5);
        bar.start();
        for (const LineBalance& b : balances) {
            db.run(QStringLiteral("UPDATE djurnal SET saldo = ? WHERE id = ?"), {b.saldo, b.id});
            bar.step(number);
        }

        const AccountGroup* group = findAccountGroup(grup);
        const bool sided = group && group->side != NormalSide::None;
        // For an unknown group, the stored saldo1 is read back, so the update below rewrites it
        // unchanged.
        double saldo1 =
            sided ? (group->side == NormalSide::Debit ? debet1 - kredit1 : kredit1 - debet1)
                  : db.scalar(QStringLiteral("SELECT saldo1 FROM coa WHERE perkiraan = ?"), {number}).toDouble();
        // Compared trimmed and without case, so "03.9 " still matches an rl of "03.9".
        if (number.compare(currentYearProfitAccount(db).trimmed(), Qt::CaseInsensitive) == 0) {
            // The profit posting moved into it: credit less debit of every
            // line on a revenue, cost or expense account.
            const double profit =
                db.scalar(QStringLiteral("SELECT sum(d.kredit) - sum(d.debet) FROM djurnal d JOIN coa c "
                                         "ON c.perkiraan = d.perkiraan "
                                         "WHERE upper(c.grup) IN ('PENDAPATAN', 'HPP', 'BIAYA')"))
                    .toDouble();
            // Suppose rl is a MODAL account whose own lines leave saldo1 50, and profit is 300.
            // Then saldo1 and kredit1 both become 350, while debet1 keeps its lines' sum.
            saldo1 += profit;
            kredit1 = saldo1;
        }
        db.run(QStringLiteral("UPDATE coa SET debet1 = ?, kredit1 = ?, saldo1 = ? WHERE perkiraan = ?"),
               {debet1, kredit1, saldo1, number});
        bar.finish();
        save.commit();
        return CardRecompute::Done;
    } catch (const Cancelled&) {
        return CardRecompute::Cancelled;
    }
}

}  // namespace bx
