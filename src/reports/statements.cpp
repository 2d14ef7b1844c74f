/*
 * Computes the ledger statements' figures from the chart's detail accounts: balance sheet, profit
 * and loss, trial balance, worksheet, yearly movement, comparatives and budget. Each report reads
 * the chart into a StatementChart. It then either takes the stored running totals, when the period
 * is current and no journal line lies after its end, or sums the journal lines per account. Every
 * account those lines name is checked before any figure is added. The figures are then moved into
 * a Statement whose rows feed a layout, while StatementSteps reports progress.
 */
#include "reports/statements.h"

#include "core/database.h"
#include "core/unit_of_work.h"
#include "ledger/balances.h"
#include "ledger/journal.h"
#include "platform/clock.h"
#include "platform/errors.h"
#include "platform/format.h"

#include <QHash>
#include <QMultiHash>
#include <QSet>

#include <algorithm>
#include <optional>

namespace bx::reports {
namespace {

// At most this many faulty journals or names are listed in one message; the remainder is only
// counted.
constexpr int kStatementFaultsNamed = 20;
constexpr const char* kStatementMonths[] = {"Jan", "Feb", "Mar", "Apr", "Mei", "Jun",
                                            "Jul", "Ags", "Sep", "Okt", "Nov", "Des"};
// The default progress maximum; reports that make more passes add to it.
constexpr int kStatementSteps = 4;

// The last day of the month, found as the first of the next month less one day.
QDate statementMonthEnd(int month, int year) { return QDate(year, month, 1).addMonths(1).addDays(-1); }

// The detail accounts with their running totals, and a look-up by number
// (without regard to case, as the database compares account numbers).
struct StatementChart {
    std::vector<StatementAccount> accounts;
    // Running figures per account, parallel to accounts by position. They stay in the chart when
    // statementFromChart moves the accounts out.
    std::vector<double> debet1, kredit1, saldo1;
    // Maps the lower-cased account number to its position in accounts. find returns a pointer into
    // accounts, so that pointer holds only while accounts is neither moved nor grown.
    QHash<QString, size_t> index;

    StatementAccount* find(const QString& perkiraan) {
        const auto it = index.constFind(perkiraan.toLower());
        return it == index.constEnd() ? nullptr : &accounts[*it];
    }
};

// Reads the detail accounts (tingkat 'D') in number order. The three running columns go into the
// parallel vectors rather than into the account.
StatementChart readStatementChart(Database& db) {
    StatementChart chart;
    db.eachRow(QStringLiteral("SELECT perkiraan, deskripsi, grup, kode, kode2, sak, debet1, kredit1, saldo1, grup3 "
                              "FROM coa WHERE tingkat = 'D' ORDER BY perkiraan"),
               {}, [&](const QSqlQuery& q) {
                   StatementAccount a;
                   a.perkiraan = q.value(0).toString();
                   a.deskripsi = q.value(1).toString();
                   a.grup = q.value(2).toString();
                   a.kode = q.value(3).toString();
                   a.kode2 = q.value(4).toString();
                   a.sak = q.value(5).toString();
                   a.grup3 = q.value(9).toString();
                   // The position is taken before push_back, so it equals the new element's index.
                   chart.index.insert(a.perkiraan.toLower(), chart.accounts.size());
                   chart.accounts.push_back(std::move(a));
                   chart.debet1.push_back(q.value(6).toDouble());
                   chart.kredit1.push_back(q.value(7).toDouble());
                   chart.saldo1.push_back(q.value(8).toDouble());
               });
    return chart;
}

// The "rl" account when it is a detail account of the chart, else empty.
QString statementProfitAccount(Database& db, StatementChart& chart) {
    // Returns the chart's own spelling of the number, so the later case-sensitive comparisons with
    // a.perkiraan match.
    StatementAccount* rl = chart.find(currentYearProfitAccount(db));
    return rl ? rl->perkiraan : QString();
}

// Builds the date condition on djurnal alias d and appends its values in placeholder order: the
// day after bounds.to first, then bounds.from when it is set. The exclusive upper bound keeps
// every line of the last day: a bounds.to on the 31st gives tanggal < the next month's 1st.
QString statementBoundsSql(const LineBounds& bounds, QVariantList& values) {
    values.push_back(isoDate(bounds.to.addDays(1)));
    if (bounds.from.isNull()) return QStringLiteral("d.tanggal < ?");
    values.push_back(isoDate(bounds.from));
    return QStringLiteral("d.tanggal < ? AND d.tanggal >= ?");
}

// Refuses with one message when the "rl" link is not a detail account or
// `accounts` (the account numbers the period's lines name) holds one that is
// not a detail account; the journals at fault are then looked up.
void refuseBadStatementData(Database& db, StatementChart& chart, const QStringList& accounts,
                            const LineBounds& bounds) {
    QStringList problems;
    if (statementProfitAccount(db, chart).isEmpty())
        problems << QStringLiteral(
            "Perkiraan penghubung Laba Tahun Berjalan (rl) belum diisi atau bukan perkiraan "
            "detail !");
    bool badLines = false;
    // A single account missing from the detail chart is enough to look up every faulty journal in
    // the bounds, not only those of the given accounts.
    for (const QString& a : accounts) badLines = badLines || !chart.find(a);
    if (badLines) {
        QVariantList values;
        // The LEFT JOIN keeps journal lines whose account has no detail row in coa. DISTINCT makes
        // each journal and account pair appear once.
        const QString from = QStringLiteral(
                                 "FROM (SELECT DISTINCT d.nomor, d.perkiraan FROM djurnal d LEFT JOIN coa c "
                                 "ON c.perkiraan = d.perkiraan AND c.tingkat = 'D' WHERE c.perkiraan IS NULL AND %1) t")
                                 .arg(statementBoundsSql(bounds, values));
        // The count and the listing share the same FROM clause and values. With 25 faulty pairs,
        // the first 20 are named and the last problem counts the other 5.
        const int count = db.scalar(QStringLiteral("SELECT count(*) ") + from, values).toInt();
        db.eachRow(QStringLiteral("SELECT nomor, perkiraan ") + from +
                       QStringLiteral(" ORDER BY nomor, perkiraan LIMIT %1").arg(kStatementFaultsNamed),
                   values, [&](const QSqlQuery& q) {
                       problems << QStringLiteral("Jurnal %1: perkiraan %2 tidak ada atau bukan perkiraan detail")
                                       .arg(q.value(0).toString(), q.value(1).toString());
                   });
        if (count > kStatementFaultsNamed)
            problems << QStringLiteral("... dan %1 lagi").arg(count - kStatementFaultsNamed);
    }
    if (problems.isEmpty()) return;
    problems.prepend(QStringLiteral("Laporan tidak bisa dibuat, data buku besar belum benar:"));
    // All problems leave as one RuleError: a heading, then one problem per line.
    throw RuleError(problems.join(QStringLiteral("\r\n")), QStringLiteral("Pesan"));
}

QStringList statementAccountsOf(const std::vector<AccountLineSums>& sums) {
    QStringList out;
    for (const AccountLineSums& s : sums) out << s.perkiraan;
    return out;
}

// Every account number the journal names (all of it lies within a period
// that the running totals serve).
QStringList statementAccountsInJournal(Database& db) {
    // Grouped, so each account number comes back once.
    QStringList out;
    db.eachRow(QStringLiteral("SELECT perkiraan FROM djurnal GROUP BY perkiraan"), {},
               [&](const QSqlQuery& q) { out << q.value(0).toString(); });
    return out;
}

// Reports progress as (value, maximum), with the value clamped to the maximum. The constructor
// reports 0. With the default 4, two step calls report 1 and 2, and done reports 4, so the bar
// ends full however many steps ran.
class StatementSteps {
public:
    explicit StatementSteps(const StatementProgress& progress, int maximum = kStatementSteps)
        : m_progress(progress), m_maximum(maximum) {
        step();
    }
    void step() {
        if (m_progress) m_progress(std::min(m_value, m_maximum), m_maximum);
        ++m_value;
    }
    void done() {
        m_value = m_maximum;
        step();
    }

private:
    StatementProgress m_progress;
    int m_maximum;
    int m_value = 0;
};

// The current period from the running totals: every line the journal holds
// lies within it and is checked. Whether the journal holds a line.
bool checkWholeStatementJournal(Database& db, StatementChart& chart, const LineBounds& bounds, StatementSteps& steps) {
    // The journal's accounts are listed without date bounds, because the running totals are used
    // only when no line lies after the period's end. The bounds still limit the fault listing.
    const QStringList accounts = statementAccountsInJournal(db);
    steps.step();
    refuseBadStatementData(db, chart, accounts, bounds);
    steps.step();
    return !accounts.isEmpty();
}

// Every detail account's gross running totals as its debit and credit.
void grossFromRunningTotals(StatementChart& chart) {
    // Copies the running columns as they stand, for statements that show gross debit and credit
    // rather than a net balance.
    for (size_t i = 0; i < chart.accounts.size(); ++i) {
        chart.accounts[i].debet = chart.debet1[i];
        chart.accounts[i].kredit = chart.kredit1[i];
    }
}

// The period's lines summed per account and checked; the chart's accounts
// get them through `add`.
template <typename Add>
bool addStatementLineSums(Database& db, StatementChart& chart, const LineBounds& bounds, StatementSteps& steps,
                          Add add) {
    // The upper date is exclusive, so passing the day after bounds.to keeps the last day's lines.
    const std::vector<AccountLineSums> sums = accountLineSums(db, bounds.from, bounds.to.addDays(1));
    steps.step();
    refuseBadStatementData(db, chart, statementAccountsOf(sums), bounds);
    steps.step();
    // chart.find cannot be null here, because refuseBadStatementData has already thrown unless
    // every summed account is a detail account.
    for (const AccountLineSums& s : sums) add(*chart.find(s.perkiraan), s.debet, s.kredit);
    return !sums.empty();
}

// The lines up to the end of `bounds` summed per account in one pass, with
// the sums of those from `periodFrom` on beside them, and checked; the
// chart's accounts get them through `add`. Whether the period held a line
// (and in `anyLines` whether any line up to the end did).
template <typename Add>
bool addStatementPeriodSums(Database& db, StatementChart& chart, const LineBounds& bounds, const QDate& periodFrom,
                            StatementSteps& steps, Add add, bool* anyLines = nullptr) {
    const std::vector<AccountPeriodSums> sums = accountPeriodSums(db, periodFrom, bounds.to.addDays(1));
    steps.step();
    QStringList accounts;
    accounts.reserve(static_cast<qsizetype>(sums.size()));
    for (const AccountPeriodSums& s : sums) accounts << s.perkiraan;
    // The check covers every account in the sums, with period lines or not, which backs the
    // dereference in the add loop below.
    refuseBadStatementData(db, chart, accounts, bounds);
    steps.step();
    // anyLines reports lines up to the end. The return value reports only lines within the period,
    // read from each sum's periodLines.
    if (anyLines) *anyLines = !sums.empty();
    bool periodLines = false;
    for (const AccountPeriodSums& s : sums) {
        add(*chart.find(s.perkiraan), s);
        periodLines = periodLines || s.periodLines;
    }
    return periodLines;
}

// Moves the accounts out, leaving chart.accounts empty. chart.find must not be used afterwards,
// which is why the rl lookups come before this call.
Statement statementFromChart(StatementChart& chart) {
    Statement s;
    s.accounts = std::move(chart.accounts);
    return s;
}

// The balance sheet's figures (see balanceSheetAtMonthEnd); `steps` moves
// four times. Given `movementFrom`, the same pass over the journal leaves
// each account's gross lines from that day to the end of `bounds` in
// `debet2` and `kredit2` (not from the running totals: there `debet2` and
// `kredit2` stay 0).
Statement balanceSheetOf(Database& db, const LineBounds& bounds, bool currentPeriod, StatementSteps& steps,
                         const std::optional<QDate>& movementFrom = std::nullopt) {
    StatementChart chart = readStatementChart(db);
    Money profit;
    bool hadLines = false;
    // Running totals need a current period and no journal line dated after bounds.to; otherwise
    // the journal is summed.
    const bool running = currentPeriod && runningTotalsServe(db, bounds.to);
    if (running) {
        hadLines = checkWholeStatementJournal(db, chart, bounds, steps);
        const QString rl = statementProfitAccount(db, chart);
        for (size_t i = 0; i < chart.accounts.size(); ++i) {
            StatementAccount& a = chart.accounts[i];
            // The profit comes from the gross running totals of the income and expense groups.
            // Other groups add nothing.
            profit += profitShare(a.grup, chart.debet1[i], chart.kredit1[i]);
            // The profit account's `saldo1` carries its own lines and the
            // profit (credit side); its `debet1` holds its own debits.
            const Sides sides = a.perkiraan == rl ? net_balance(chart.debet1[i], chart.saldo1[i] + chart.debet1[i])
                                                  : net_balance(chart.debet1[i], chart.kredit1[i]);
            // For the profit account, debet1 10 and saldo1 90 give a credit side of 100, which
            // nets to debit 0 and credit 90.
            a.debet = sides.debet;
            a.kredit = sides.kredit;
        }
    } else {
        // Each summed pair adds to the account's gross sides and to the profit before any netting.
        const auto add = [&](StatementAccount& a, double d, double k) {
            a.debet += d;
            a.kredit += k;
            profit += profitShare(a.grup, d, k);
        };
        // With movementFrom, the same pass also fills the movement columns; without it, the plain
        // line sums suffice.
        if (movementFrom) {
            addStatementPeriodSums(
                db, chart, bounds, *movementFrom, steps,
                [&](StatementAccount& a, const AccountPeriodSums& sums) {
                    add(a, sums.debet, sums.kredit);
                    a.debet2 += sums.periodDebet;
                    a.kredit2 += sums.periodKredit;
                },
                &hadLines);
        } else {
            hadLines = addStatementLineSums(db, chart, bounds, steps, add);
        }
        const QString rl = statementProfitAccount(db, chart);
        for (StatementAccount& a : chart.accounts) {
            // The rl account is credited with the period's profit before netting. For example,
            // kredit 200 plus profit 50 against debet 0 nets to credit 250.
            const Sides sides =
                net_balance(a.debet, a.perkiraan == rl ? (Money::of(a.kredit) + profit).amount() : a.kredit);
            a.debet = sides.debet;
            a.kredit = sides.kredit;
        }
    }
    // The profit is taken as an amount from the exact Money sum.
    Statement s = statementFromChart(chart);
    s.profit = profit.amount();
    s.fromRunningTotals = running;
    s.hadLines = hadLines;
    return s;
}

// Wraps the step-based form with its own progress counter and finishes that counter at the
// maximum.
Statement balanceSheetOf(Database& db, const LineBounds& bounds, bool currentPeriod,
                         const StatementProgress& progress) {
    StatementSteps steps(progress);
    Statement s = balanceSheetOf(db, bounds, currentPeriod, steps);
    steps.done();
    return s;
}

QHash<QString, StatementAccount*> statementIndex(Statement& s) {
    QHash<QString, StatementAccount*> index;
    for (StatementAccount& a : s.accounts) index.insert(a.perkiraan.toLower(), &a);
    return index;
}

// The worksheet and the yearly statements: the closing of `closing` as the
// balance sheet has it, the gross movement of `movement` (the "rl" account
// credited with the movement's profit), and the opening between them.
Statement openingMovementClosing(Database& db, const LineBounds& closing, bool currentPeriod,
                                 const LineBounds& movement, const StatementProgress& progress) {
    // Two steps beyond the default leave room for the movement pass and the opening computation.
    StatementSteps steps(progress, kStatementSteps + 2);
    // The movement ends where the closing does: one pass over the journal
    // gives both, unless the closing comes from the running totals.
    const bool sameEnd = movement.to == closing.to;
    Statement s =
        balanceSheetOf(db, closing, currentPeriod, steps, sameEnd ? std::optional<QDate>(movement.from) : std::nullopt);
    // A fresh chart is read because the balance sheet has moved its accounts into s. The fresh
    // chart serves the fault check and the rl lookup.
    StatementChart chart = readStatementChart(db);
    const QHash<QString, StatementAccount*> index = statementIndex(s);
    // A separate movement pass is needed in two cases. The closing came from the running totals,
    // which leave debet2 and kredit2 at 0, or the movement ends on another day than the closing.
    if (s.fromRunningTotals || !sameEnd) {
        const std::vector<AccountPeriodSums> sums = accountPeriodSums(db, movement.from, movement.to.addDays(1));
        QStringList accounts;
        for (const AccountPeriodSums& line : sums)
            if (line.periodLines) accounts << line.perkiraan;
        // Lines written since the closing was checked are checked as well.
        refuseBadStatementData(db, chart, accounts, movement);
        for (const AccountPeriodSums& line : sums) {
            // Accounts with lines only outside the movement are skipped here, just as they were
            // left out of the check.
            if (!line.periodLines) continue;
            StatementAccount* a = index.value(line.perkiraan.toLower());
            if (!a)
                throw RuleError(
                    QStringLiteral("Perkiraan %1 tidak ada atau bukan perkiraan detail").arg(line.perkiraan));
            a->debet2 += line.periodDebet;
            a->kredit2 += line.periodKredit;
        }
    }
    steps.step();
    Money profit;
    // The movement's profit, taken from the gross movement columns, is credited to the rl
    // account's movement.
    for (const StatementAccount& a : s.accounts) profit += profitShare(a.grup, a.debet2, a.kredit2);
    if (StatementAccount* rl = index.value(statementProfitAccount(db, chart).toLower()))
        rl->kredit2 = (Money::of(rl->kredit2) + profit).amount();
    for (StatementAccount& a : s.accounts) {
        // Groups without a normal side get no opening.
        const int side = normalSide(a.grup);
        if (side == 0) continue;
        const Money closingSum = Money::of(a.debet) - Money::of(a.kredit);
        const Money movementSum = Money::of(a.debet2) - Money::of(a.kredit2);
        // The opening is the closing less the movement, on the normal side. An AKTIVA account
        // closing at debit 1,000, with a movement of 300 debit and 100 credit, opens at 800,
        // giving debet3 800 and kredit3 0. An opening of −50 would go to kredit3 as 50.
        a.opening = (side > 0 ? closingSum - movementSum : movementSum - closingSum).amount();
        const double onSide = a.opening > 0 ? a.opening : 0.0;
        const double offSide = a.opening > 0 ? 0.0 : 0.0 - a.opening;
        a.debet3 = side > 0 ? onSide : offSide;
        a.kredit3 = side > 0 ? offSide : onSide;
    }
    steps.done();
    return s;
}

// The six groups in the order of the chart's prefixes "01".."06"; another
// group name comes after them.
int statementGroupRank(const QString& kelompok) {
    static const QStringList order{QStringLiteral("AKTIVA"),     QStringLiteral("HUTANG"), QStringLiteral("MODAL"),
                                   QStringLiteral("PENDAPATAN"), QStringLiteral("HPP"),    QStringLiteral("BIAYA")};
    // Case and surrounding spaces are ignored. An unknown name ranks 6, after all six known
    // groups.
    const int rank = static_cast<int>(order.indexOf(kelompok.trimmed().toUpper()));
    return rank < 0 ? static_cast<int>(order.size()) : rank;
}

struct StatementHeading {
    QString perkiraan;
    QString deskripsi;
    QString parent;  // G: its group; SG: its G account's name
};

// A figure by the account number's prefix: debits less credits for the
// debit-normal prefixes `debitPrefixes`, credits less debits for
// `creditPrefixes`, else 0.
double figureByPrefix(const QString& perkiraan, double debet, double kredit, const QStringList& debitPrefixes,
                      const QStringList& creditPrefixes) {
    // Only the first two characters of the number decide. "0512" with debet 70 and kredit 20 gives
    // 50 when "05" is a debit prefix.
    const QString p = perkiraan.left(2);
    if (debitPrefixes.contains(p)) return debet - kredit;
    if (creditPrefixes.contains(p)) return kredit - debet;
    return 0;
}

const QStringList& balancePrefixesDebit() {
    static const QStringList p{QStringLiteral("01"), QStringLiteral("05"), QStringLiteral("06")};
    return p;
}
const QStringList& balancePrefixesCredit() {
    static const QStringList p{QStringLiteral("02"), QStringLiteral("03"), QStringLiteral("04")};
    return p;
}

// One period of a comparative statement or the actual of a budget report:
// per account (chart order) its figure by prefix, the "rl" account's with
// the profit added; the profit; the total of the "02" and "03" figures.
struct StatementPeriodFigures {
    std::vector<double> figure;
    Money profit;
    Money pasiva;
};

// Sums the period's lines into per-account figures without touching the chart's accounts, so one
// chart can serve several periods.
StatementPeriodFigures periodFigures(Database& db, StatementChart& chart, const LineBounds& bounds,
                                     const QStringList& debitPrefixes, const QStringList& creditPrefixes,
                                     bool profitOnProfitAccount, StatementSteps& steps) {
    StatementPeriodFigures out;
    out.figure.assign(chart.accounts.size(), 0.0);
    // Positions are recovered by pointer difference from the first element, since add receives
    // accounts by reference into this same vector.
    const StatementAccount* first = chart.accounts.data();
    addStatementLineSums(db, chart, bounds, steps, [&](StatementAccount& a, double d, double k) {
        out.figure[static_cast<size_t>(&a - first)] += figureByPrefix(a.perkiraan, d, k, debitPrefixes, creditPrefixes);
        out.profit += profitShare(a.grup, d, k);
        const QString p = a.perkiraan.left(2);
        // Pasiva adds credits less debits of the 02 and 03 accounts; the whole profit is added to
        // it after the pass.
        if (p == QLatin1String("02") || p == QLatin1String("03")) out.pasiva += Money::of(k) - Money::of(d);
    });
    out.pasiva += out.profit;
    // Only when asked does the rl account's figure also take the profit. budgetStatement's month
    // pass passes false.
    if (profitOnProfitAccount)
        if (StatementAccount* rl = chart.find(statementProfitAccount(db, chart))) {
            double& figure = out.figure[static_cast<size_t>(rl - first)];
            figure = (Money::of(figure) + out.profit).amount();
        }
    return out;
}

// Prefixes 04, 05 and 06 count as result accounts for profitAndLoss and for the budget's month
// actual.
bool isResultAccountNumber(const QString& perkiraan) {
    const QString p = perkiraan.left(2);
    return p == QLatin1String("04") || p == QLatin1String("05") || p == QLatin1String("06");
}

bool isResultAccountClass(const QString& kode2) {
    const QString c = kode2.toLower();
    return c == QLatin1String("a") || c == QLatin1String("b") || c == QLatin1String("c");
}

void requireStatementDate(const QDate& day) {
    if (!day.isValid()) throw ValidationError(QStringLiteral("Tanggal belum diisi !"));
}

}  // namespace

// In these bounds helpers, a null from means no lower date, so upToMonthEnd, upToDay and
// upToYearEnd take every line up to their end day, which is included.
LineBounds upToMonthEnd(int month, int year) { return {QDate(), statementMonthEnd(month, year)}; }
LineBounds oneMonth(int month, int year) { return {QDate(year, month, 1), statementMonthEnd(month, year)}; }
LineBounds dateRange(const QDate& from, const QDate& to) { return {from, to}; }
LineBounds upToDay(const QDate& day) { return {QDate(), day}; }
LineBounds januaryTo(int month, int year) { return {QDate(year, 1, 1), statementMonthEnd(month, year)}; }
LineBounds oneYear(int year) { return {QDate(year, 1, 1), QDate(year, 12, 31)}; }
LineBounds upToYearEnd(int year) { return {QDate(), QDate(year, 12, 31)}; }

// Nets the two sides onto the larger one. 300 and 100 give debit 200 and credit 0, while equal
// sides give 0 on both.
Sides net_balance(double debet, double kredit) {
    if (debet > kredit) return {debet - kredit, 0};
    return {0, kredit - debet};
}

// PENDAPATAN, HPP and BIAYA all count credit less debit, so costs lower the profit: BIAYA with
// debit 100 gives −100. Any other group gives 0, and the group name is compared upper-cased.
double profitShare(const QString& grup, double debet, double kredit) {
    const QString g = grup.toUpper();
    if (g == QLatin1String("PENDAPATAN")) return kredit - debet;
    if (g == QLatin1String("HPP") || g == QLatin1String("BIAYA")) return -(debet - kredit);
    return 0;
}

// kinds is matched against kode2 when byClass is set, otherwise against kode, without regard to
// case.
report::RowSet Statement::rows(const QStringList& kinds, bool byClass) const {
    return rowsWhere(
        [&](const StatementAccount& a) { return kinds.contains(byClass ? a.kode2 : a.kode, Qt::CaseInsensitive); });
}

report::RowSet Statement::rowsWhere(const std::function<bool(const StatementAccount&)>& keep) const {
    report::RowSet out({QStringLiteral("perkiraan"), QStringLiteral("deskripsi"), QStringLiteral("grup"),
                        QStringLiteral("kode2"), QStringLiteral("sak"), QStringLiteral("debet"),
                        QStringLiteral("kredit"), QStringLiteral("saldo"), QStringLiteral("saldo3"),
                        QStringLiteral("debet2"), QStringLiteral("kredit2"), QStringLiteral("debet3"),
                        QStringLiteral("kredit3")});
    for (const StatementAccount& a : accounts) {
        if (!keep(a)) continue;
        // Values follow the column list above by position. saldo3 is the credit-normal balance,
        // kredit − debet.
        out.addRow({a.perkiraan, a.deskripsi, a.grup, a.kode2, a.sak, a.debet, a.kredit, a.saldo, a.kredit - a.debet,
                    a.debet2, a.kredit2, a.debet3, a.kredit3});
    }
    return out;
}

// A linear, case-insensitive scan; the first match wins.
const StatementAccount* Statement::account(const QString& perkiraan) const {
    for (const StatementAccount& a : accounts)
        if (a.perkiraan.compare(perkiraan, Qt::CaseInsensitive) == 0) return &a;
    return nullptr;
}

// Runs the same check the statements run, on the given bounds, for a caller that needs no figures.
void checkStatementData(Database& db, const LineBounds& bounds) {
    StatementChart chart = readStatementChart(db);
    refuseBadStatementData(db, chart, statementAccountsOf(accountLineSums(db, bounds.from, bounds.to.addDays(1))),
                           bounds);
}

// True when no journal line is dated after end, which includes an empty journal.
bool runningTotalsServe(Database& db, const QDate& end) {
    return db.firstRow(QStringLiteral("SELECT 1 FROM djurnal WHERE tanggal >= ? LIMIT 1"), {isoDate(end.addDays(1))})
        .isEmpty();
}

// Compares with clock::today, so the answer changes when the month turns.
bool isCurrentMonth(int month, int year) {
    const QDate today = clock::today();
    return today.month() == month && today.year() == year;
}

Statement balanceSheetAtMonthEnd(Database& db, int month, int year, const StatementProgress& progress) {
    return balanceSheetOf(db, upToMonthEnd(month, year), isCurrentMonth(month, year), progress);
}

// An empty day is refused before anything is read. The running totals can serve only when the day
// is today.
Statement balanceSheetAtDay(Database& db, const QDate& day, const StatementProgress& progress) {
    requireStatementDate(day);
    return balanceSheetOf(db, upToDay(day), day == clock::today(), progress);
}

// A counter without a callback, so its step calls report nothing.
Statement profitAndLoss(Database& db, const LineBounds& bounds) {
    requireStatementDate(bounds.from);
    requireStatementDate(bounds.to);
    StatementSteps steps({});
    StatementChart chart = readStatementChart(db);
    Money profit;
    const bool hadLines = addStatementLineSums(db, chart, bounds, steps, [&](StatementAccount& a, double d, double k) {
        // Lines of other prefixes pass the check but add nothing, so only 04, 05 and 06 accounts
        // get figures.
        if (!isResultAccountNumber(a.perkiraan)) return;
        a.debet += d;
        a.kredit += k;
        const QString g = a.grup.toUpper();
        // saldo is shown on the group's normal side. A result account of any other group keeps its
        // saldo as it was.
        if (g == QLatin1String("PENDAPATAN")) a.saldo = a.kredit - a.debet;
        if (g == QLatin1String("HPP") || g == QLatin1String("BIAYA")) a.saldo = a.debet - a.kredit;
        // The profit counts credits less debits over all result-prefix accounts, whatever their
        // group.
        profit += Money::of(k) - Money::of(d);
    });
    Statement s = statementFromChart(chart);
    s.profit = profit.amount();
    s.hadLines = hadLines;
    return s;
}

Statement accumulatedProfitAndLoss(Database& db, int month, int year, const StatementProgress& progress) {
    StatementSteps steps(progress);
    const LineBounds bounds = upToMonthEnd(month, year);
    StatementChart chart = readStatementChart(db);
    // Running totals are chosen by the same rule as in the balance sheet.
    const bool running = isCurrentMonth(month, year) && runningTotalsServe(db, bounds.to);
    bool hadLines = false;
    if (running) {
        checkWholeStatementJournal(db, chart, bounds, steps);
        grossFromRunningTotals(chart);
    } else {
        hadLines = addStatementLineSums(db, chart, bounds, steps, [](StatementAccount& a, double d, double k) {
            a.debet += d;
            a.kredit += k;
        });
    }
    Statement s = statementFromChart(chart);
    Money profit;
    for (StatementAccount& a : s.accounts) {
        // Every account gets a credit-normal saldo, but only classes a, b and c add to the profit.
        a.saldo = a.kredit - a.debet;
        if (isResultAccountClass(a.kode2)) profit += a.saldo;
    }
    s.profit = profit.amount();
    s.fromRunningTotals = running;
    s.hadLines = hadLines;
    // A past month without any line leaves the profit account unmarked.
    if (running || hadLines) markProfitAccount(db);
    steps.done();
    return s;
}

Statement trialBalance(Database& db, int month, int year, const StatementProgress& progress) {
    StatementSteps steps(progress);
    const LineBounds bounds = upToMonthEnd(month, year);
    const bool current = isCurrentMonth(month, year);
    StatementChart chart = readStatementChart(db);
    const bool running = current && runningTotalsServe(db, bounds.to);
    bool hadLines = false;
    if (running) {
        checkWholeStatementJournal(db, chart, bounds, steps);
        grossFromRunningTotals(chart);
        // The profit account's running credit carries the profit as well:
        // its own lines are read from the journal.
        if (StatementAccount* rl = chart.find(statementProfitAccount(db, chart))) {
            // Each line is rounded to cents before summing. These sums of the account's own lines
            // then replace its running debit and credit.
            const QVariantList own =
                db.firstRow(QStringLiteral("SELECT sum(round(debet * 100)) / 100.0, sum(round(kredit * 100)) / 100.0 "
                                           "FROM djurnal WHERE perkiraan = ?"),
                            {rl->perkiraan});
            rl->debet = own.value(0).toDouble();
            rl->kredit = own.value(1).toDouble();
        }
        // saldo is shown on the normal side: an AKTIVA account with debet 500 and kredit 200 shows
        // 300, and a MODAL account with the same sides shows −300.
        for (StatementAccount& a : chart.accounts) a.saldo = normalSide(a.grup) * (a.debet - a.kredit);
    } else {
        // Every line up to the month's end gives the balance; the debit and
        // credit columns take the same lines in the current month, else
        // those from January of the year. One pass gives both.
        const QDate from = current ? QDate() : januaryTo(month, year).from;
        hadLines = addStatementPeriodSums(db, chart, bounds, from, steps,
                                          [](StatementAccount& a, const AccountPeriodSums& sums) {
                                              a.saldo += normalSide(a.grup) * (sums.debet - sums.kredit);
                                              a.debet += sums.periodDebet;
                                              a.kredit += sums.periodKredit;
                                          });
    }
    // rl is looked up before statementFromChart empties the chart.
    const QString rl = statementProfitAccount(db, chart);
    Statement s = statementFromChart(chart);
    s.fromRunningTotals = running;
    s.hadLines = hadLines;
    // A past period without lines leaves the profit account unmarked.
    if (running || hadLines) {
        // The returned copy gets the same mark the database row now has, so trialBalanceLists
        // hides the rl account when both its sides are zero.
        markProfitAccount(db);
        for (StatementAccount& a : s.accounts)
            if (a.perkiraan == rl) a.kode2 = QStringLiteral("d");
    }
    steps.done();
    return s;
}

// Accounts not marked d are always listed; marked ones are listed only with a non-zero debit or
// credit.
bool trialBalanceLists(const StatementAccount& a) {
    if (a.kode2.compare(QLatin1String("d"), Qt::CaseInsensitive) != 0) return true;
    return !moneyIsZero(a.debet) || !moneyIsZero(a.kredit);
}

// The closing is the month's end and the movement is the month itself. openingMovementClosing
// derives the opening between them.
Statement worksheet(Database& db, int month, int year, const StatementProgress& progress) {
    return openingMovementClosing(db, upToMonthEnd(month, year), isCurrentMonth(month, year), oneMonth(month, year),
                                  progress);
}

// The period counts as current when it is clock::today's year.
Statement yearlyMutations(Database& db, int year, const StatementProgress& progress) {
    return openingMovementClosing(db, upToYearEnd(year), clock::today().year() == year, oneYear(year), progress);
}

// Builds nested rows: group, then G account, then SG account, then detail account. A G account
// hangs under a group by its grup, and an SG account under a G account by a grup2 equal to the G's
// description. A detail account hangs under an SG account by a grup3 equal to the SG's
// description. All names are compared trimmed and without case, and an empty kind takes every
// group with the trial balance's listing rule.
StatementTree statementTree(Database& db, const Statement& s, const QString& kind) {
    struct Kelompok {
        QString kelompok;
        QString sak;
    };
    std::vector<Kelompok> groups;
    db.eachRow(QStringLiteral("SELECT kelompok, kode, sak FROM coakelompok"), {}, [&](const QSqlQuery& q) {
        // With a kind, only groups whose kode equals it are kept.
        if (!kind.isEmpty() && q.value(1).toString().compare(kind, Qt::CaseInsensitive) != 0) return;
        groups.push_back({q.value(0).toString(), q.value(2).toString()});
    });
    // Known groups take their fixed rank; unknown ones follow, ordered by name.
    std::stable_sort(groups.begin(), groups.end(), [](const Kelompok& a, const Kelompok& b) {
        const int ra = statementGroupRank(a.kelompok), rb = statementGroupRank(b.kelompok);
        return ra != rb ? ra < rb : a.kelompok < b.kelompok;
    });
    QMultiHash<QString, StatementHeading> gByGroup, sgByG;
    std::vector<StatementHeading> gAccounts, sgAccounts;
    db.eachRow(QStringLiteral("SELECT perkiraan, deskripsi, tingkat, grup, grup2 FROM coa "
                              "WHERE tingkat = 'G' OR tingkat = 'SG' ORDER BY perkiraan"),
               {}, [&](const QSqlQuery& q) {
                   // A G row keeps its grup (column 3) as parent, and an SG row keeps its grup2
                   // (column 4).
                   const bool g = q.value(2).toString() == QLatin1String("G");
                   StatementHeading h{q.value(0).toString(), q.value(1).toString(), q.value(g ? 3 : 4).toString()};
                   (g ? gAccounts : sgAccounts).push_back(h);
               });
    // Detail accounts by their sub-group's name, in number order.
    QMultiHash<QString, const StatementAccount*> detailsBySg;
    for (const StatementAccount& a : s.accounts) {
        if (kind.isEmpty() && !trialBalanceLists(a)) continue;
        // The key is the trimmed, lower-cased sub-group name, which matches the lookup below.
        detailsBySg.insert(a.grup3.trimmed().toLower(), &a);
    }
    StatementTree tree;
    tree.rows = report::RowSet({QStringLiteral("urut"), QStringLiteral("sak"), QStringLiteral("gperkiraan"),
                                QStringLiteral("gdeskripsi"), QStringLiteral("sgperkiraan"),
                                QStringLiteral("sgdeskripsi"), QStringLiteral("perkiraan"), QStringLiteral("deskripsi"),
                                QStringLiteral("debet"), QStringLiteral("kredit"), QStringLiteral("saldo")});
    QSet<const StatementAccount*> reached;
    for (size_t level1 = 0; level1 < groups.size(); ++level1) {
        const Kelompok& k = groups[level1];
        for (const StatementHeading& g : gAccounts) {
            if (g.parent.trimmed().compare(k.kelompok.trimmed(), Qt::CaseInsensitive) != 0) continue;
            for (const StatementHeading& sg : sgAccounts) {
                if (sg.parent.trimmed().compare(g.deskripsi.trimmed(), Qt::CaseInsensitive) != 0) continue;
                // When two SG accounts share a name, each one gets the same details, a case the
                // warning below reports.
                QList<const StatementAccount*> details = detailsBySg.values(sg.deskripsi.trimmed().toLower());
                std::sort(details.begin(), details.end(), [](const StatementAccount* a, const StatementAccount* b) {
                    return a->perkiraan < b->perkiraan;
                });
                for (const StatementAccount* a : details) {
                    // Reached accounts are remembered so that the rest can be reported as left
                    // out.
                    reached.insert(a);
                    // urut carries the group's position after sorting.
                    tree.rows.addRow({static_cast<int>(level1), k.sak, g.perkiraan, g.deskripsi, sg.perkiraan,
                                      sg.deskripsi, a->perkiraan, a->deskripsi, a->debet, a->kredit, a->saldo});
                }
            }
        }
    }
    QStringList leftOut;
    for (const StatementAccount& a : s.accounts) {
        // With a kind, only accounts of that kode are reported as left out. Without a kind, only
        // those the trial balance would list are reported.
        if (!kind.isEmpty() && a.kode.compare(kind, Qt::CaseInsensitive) != 0) continue;
        if (kind.isEmpty() && !trialBalanceLists(a)) continue;
        if (!reached.contains(&a)) leftOut << QStringLiteral("%1 %2").arg(a.perkiraan, a.deskripsi);
    }
    QStringList twice;
    QSet<QString> seen;
    for (const StatementHeading& sg : sgAccounts) {
        const QString name = sg.deskripsi.trimmed().toLower();
        // Each repeated name is listed once, in its first trimmed spelling, however often it
        // recurs.
        if (seen.contains(name) && !twice.contains(sg.deskripsi.trimmed(), Qt::CaseInsensitive))
            twice << sg.deskripsi.trimmed();
        seen.insert(name);
    }
    const auto named = [](QStringList names) {
        // Lists are cut at 20 names: 23 names become the first 20 plus a line counting the other
        // 3.
        if (names.size() > kStatementFaultsNamed) {
            const qsizetype more = names.size() - kStatementFaultsNamed;
            names = names.mid(0, kStatementFaultsNamed);
            names << QStringLiteral("... dan %1 lagi").arg(more);
        }
        return names;
    };
    if (!leftOut.isEmpty())
        tree.warnings << QStringLiteral("Perkiraan berikut tidak masuk laporan, induknya tidak ditemukan:")
                      << named(leftOut);
    if (!twice.isEmpty())
        tree.warnings << QStringLiteral(
                             "Nama sub grup berikut dipakai lebih dari sekali, perkiraannya terhitung ganda:")
                      << named(twice);
    return tree;
}

Comparative comparativeStatement(Database& db, ComparativeKind kind, int month1, int year1, int month2, int year2,
                                 const StatementProgress& progress) {
    // Two periods, each taking the usual checked pass.
    StatementSteps steps(progress, 2 * kStatementSteps);
    StatementChart chart = readStatementChart(db);
    const bool sheet = kind == ComparativeKind::BalanceSheet;
    // The balance sheet uses debit prefixes 01, 05 and 06 against credit prefixes 02, 03 and 04.
    // The profit comparison uses only 05 and 06 against 04.
    const QStringList debit = sheet ? balancePrefixesDebit() : QStringList{QStringLiteral("05"), QStringLiteral("06")};
    const QStringList credit = sheet ? balancePrefixesCredit() : QStringList{QStringLiteral("04")};
    // MonthProfit compares single months; the other kinds compare balances up to each month's end.
    const auto bounds = [&](int month, int year) {
        return kind == ComparativeKind::MonthProfit ? oneMonth(month, year) : upToMonthEnd(month, year);
    };
    const StatementPeriodFigures first = periodFigures(db, chart, bounds(month1, year1), debit, credit, sheet, steps);
    const StatementPeriodFigures second = periodFigures(db, chart, bounds(month2, year2), debit, credit, sheet, steps);
    for (size_t i = 0; i < chart.accounts.size(); ++i) {
        // The first period's figures are stored in kredit and the second's in debet; here these
        // fields are not ledger sides.
        chart.accounts[i].kredit = first.figure[i];
        chart.accounts[i].debet = second.figure[i];
    }
    Comparative out;
    out.statement = statementFromChart(chart);
    out.statement.profit = first.profit.amount();
    // For the balance sheet the totals are the pasiva sums; otherwise they are the profits.
    out.total1 = (sheet ? first.pasiva : first.profit).amount();
    out.total2 = (sheet ? second.pasiva : second.profit).amount();
    steps.done();
    return out;
}

BudgetStatement budgetStatement(Database& db, int month, int year, const StatementProgress& progress) {
    // This check comes first because the month also names the budget column, b1 to b12, in the SQL
    // below.
    if (month < 1 || month > 12) throw ValidationError(QStringLiteral("Bulan harus angka 1 sampai 12 !"));
    StatementSteps steps(progress, kStatementSteps + 3);
    StatementChart chart = readStatementChart(db);
    // A balance-sheet account's actual is its balance at the month's end; a
    // result account's is the month's own movement, the period its budget
    // is for.
    const StatementPeriodFigures actual = periodFigures(db, chart, upToMonthEnd(month, year), balancePrefixesDebit(),
                                                        balancePrefixesCredit(), true, steps);
    // The month pass passes false, so the profit is not added to the rl account's figure there.
    const StatementPeriodFigures monthActual =
        periodFigures(db, chart, oneMonth(month, year), balancePrefixesDebit(), balancePrefixesCredit(), false, steps);
    // The month's budget column is chosen from the checked month number.
    QHash<QString, double> budget;
    QStringList otherYears;
    const QString wanted = QString::number(year);
    db.eachRow(
        QStringLiteral("SELECT perkiraan, tahun, b%1 FROM coa WHERE tingkat = 'D'").arg(month), {},
        [&](const QSqlQuery& q) {
            const QString tahun = q.value(1).toString().trimmed();
            const double amount = q.value(2).toDouble();
            // Only rows of the report's year give budgets. A non-zero budget of another year, or
            // of an empty year shown as "(kosong)", is named once in a warning.
            if (tahun == wanted) {
                budget.insert(q.value(0).toString().toLower(), amount);
            } else if (amount != 0 && !otherYears.contains(tahun.isEmpty() ? QStringLiteral("(kosong)") : tahun)) {
                otherYears << (tahun.isEmpty() ? QStringLiteral("(kosong)") : tahun);
            }
        });
    for (size_t i = 0; i < chart.accounts.size(); ++i) {
        StatementAccount& a = chart.accounts[i];
        // Result accounts (04 to 06) take the month's movement and all others the balance at the
        // month's end. saldo is actual less budget: an actual of 120 against a budget of 100 gives
        // 20.
        a.debet = isResultAccountNumber(a.perkiraan) ? monthActual.figure[i] : actual.figure[i];
        // An account with no budget for the year gets 0.
        a.kredit = budget.value(a.perkiraan.toLower(), 0.0);
        a.saldo = a.debet - a.kredit;
    }
    BudgetStatement out;
    out.statement = statementFromChart(chart);
    out.statement.profit = actual.profit.amount();
    if (!otherYears.isEmpty()) {
        otherYears.sort();
        out.warnings << QStringLiteral("Anggaran tahun %1 tidak dipakai untuk laporan tahun %2 (tercetak 0) !")
                            .arg(otherYears.join(QStringLiteral(", ")), wanted);
    }
    steps.done();
    return out;
}

// Returns 1 for debit-normal groups, −1 for credit-normal ones and 0 for any other name, compared
// upper-cased.
int normalSide(const QString& grup) {
    const QString g = grup.toUpper();
    if (g == QLatin1String("AKTIVA") || g == QLatin1String("HPP") || g == QLatin1String("BIAYA")) return 1;
    if (g == QLatin1String("HUTANG") || g == QLatin1String("MODAL") || g == QLatin1String("PENDAPATAN")) return -1;
    return 0;
}

// Marks the current year's profit account with kode2 'd', the class that trialBalanceLists checks.
// Without a linked account it does nothing.
void markProfitAccount(Database& db) {
    const QString rl = currentYearProfitAccount(db);
    if (rl.isEmpty()) return;
    // The mark is read first: a report that finds it set writes nothing and
    // never waits for a save of another workstation.
    const QString unmarked =
        QStringLiteral(" WHERE perkiraan = ? AND tingkat = 'D' AND (kode2 IS NULL OR kode2 <> 'd')");
    if (db.scalar(QStringLiteral("SELECT count(*) FROM coa") + unmarked, {rl}).toInt() == 0) return;
    // The update runs in a unit of work that is committed at once.
    UnitOfWork work(db);
    db.run(QStringLiteral("UPDATE coa SET kode2 = 'd'") + unmarked, {rl});
    work.commit();
}

QString monthEndLabel(int month, int year, QChar separator) {
    // An out-of-range month returns empty text, which also keeps the month-name index in range.
    // February of a leap year with separator '-' gives "29-Feb".
    if (month < 1 || month > 12) return {};
    return QStringLiteral("%1%2%3")
        .arg(statementMonthEnd(month, year).day())
        .arg(separator)
        .arg(QLatin1String(kStatementMonths[month - 1]));
}

QString currentPeriodLabel(const QDate& today) {
    // The day is zero-padded to two digits, so the fifth of March gives "05/Mar-".
    return QStringLiteral("%1/%2-")
        .arg(today.day(), 2, 10, QLatin1Char('0'))
        .arg(QLatin1String(kStatementMonths[today.month() - 1]));
}

}  // namespace bx::reports
