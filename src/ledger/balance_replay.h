#pragma once
// Rebuilding the running totals of the chart from the journal lines, for when
// they have drifted (totals moved without a line, a workstation that died
// mid-save in an older version, lines repaired by hand):
//
// - replay_journal: every line in date order (then line order) gets its
//   account's balance after it in `djurnal.saldo` (side by the account
//   number's prefix: "01", "05", "06" debit-normal, any other credit-normal);
//   every detail account's `debet1`/`kredit1` are rebuilt from its lines and
//   `saldo1` by its group's side (an account of no known group keeps its
//   `saldo1`); the current-year profit account ("rl") then receives the
//   year's profit (revenue less cost and expense over every account of those
//   groups, all levels) on `kredit1` and `saldo1`.
// - recompute_totals: each account that has lines gets `debet1`, `kredit1`
//   from one grouped sum and `saldo1` by prefix side, to two decimals; the
//   "rl" account gets `debet1` = cost and expense (prefixes "05", "06"),
//   `kredit1` = revenue ("04"), `saldo1` = their difference. Accounts without
//   lines and `djurnal.saldo` are left alone. No lines: nothing at all.
//
// Each run is one unit of work under the save lock: it is all written or none
// of it. Before anything is written a line on an account that is not a
// detail account of the chart, or a missing "rl" account, refuses the run
// (RuleError naming the journal and the account). The progress callback may
// cancel the run, which then writes nothing.
#include <QString>
#include <functional>

namespace bx {

class Database;

// Progress of a run: `value` of `maximum` steps; the three texts are the
// account, journal number and date of the line at hand (replay), or the
// account number and name (recomputation). Returning false cancels the run.
struct ReplayStep {
    int value = 0;
    int maximum = 0;
    QString text1;
    QString text2;
    QString text3;
};
using ReplayProgress = std::function<bool(const ReplayStep&)>;

enum class ReplayOutcome {
    Done,       // written and committed
    Cancelled,  // stopped through the progress callback: nothing written
    NoLines,    // recompute_totals on a journal without lines: nothing written
};

ReplayOutcome replay_journal(Database& db, const ReplayProgress& progress = {});
ReplayOutcome recompute_totals(Database& db, const ReplayProgress& progress = {});

// The account card's recomputation of one detail account, what
// replay_journal does for every account, here for `perkiraan` alone: every
// line of the account (all dates, by date then line order) gets the
// account's balance after it in `saldo` (side by prefix), and the account's
// `debet1`/`kredit1` its lines' sums, `saldo1` by its group's side (no known
// group: kept). The current-year profit account ("rl") also keeps the profit
// that every revenue, cost and expense line carried into it: `saldo1` = its
// own balance + that profit, and `kredit1` = `saldo1`, as posting leaves it.
// Runs only for a user whose stored rights allow "Melihat Buku Bantu" (34);
// otherwise nothing is written. One unit of work under the save lock that
// reads the lines inside it: a posting of another workstation is either in
// it or waits for the lock. The progress counts the lines (maximum: lines +
// 5); an exception thrown from it rolls everything back. A number that is
// not a detail account of the chart is a RuleError. An account with lines
// asks first (AgreementNeeded, platform/agreement.h) naming how many lines
// of which account; nothing is written until the clerk agreed.
enum class CardRecompute { Done, NotAllowed, Cancelled };
inline constexpr int kAccountCardRight = 34;
CardRecompute recompute_account_card(Database& db, const QString& perkiraan, const QString& userId = {},
                                     const ReplayProgress& progress = {});

// Debit-normal by the account number's prefix ("01", "05", "06").
bool debitNormalByPrefix(const QString& perkiraan);

}  // namespace bx
