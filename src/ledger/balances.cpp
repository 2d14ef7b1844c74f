/*
 * Gives account balances either from the stored saldo1 or rebuilt from journal line sums up to a
 * month's end. It also supplies per-account line sums over a date range or split by period, and
 * turns balance rows into an exported sheet. Dates are bound as ISO text, and each line's amount
 * is rounded to whole sen before summing. An account's number selects its sheet group, while its
 * stored group decides the side of a rebuilt balance.
 */
#include "ledger/balances.h"

#include "core/database.h"
#include "ledger/accounts.h"
#include "platform/format.h"

#include <QHash>

namespace bx {

// Day after the month's last day, used as the exclusive upper bound. Month 12 gives the first of
// January of the next year.
QDate dayAfterMonth(int month, int year) { return QDate(year, month, 1).addMonths(1); }

std::vector<BalanceRow> currentBalances(Database& db) {
    std::vector<BalanceRow> rows;
    // The stored running balance of detail accounts only, as the last replay or posting left it.
    db.eachRow(QStringLiteral("SELECT perkiraan, deskripsi, tingkat, grup, saldo1 FROM coa "
                              "WHERE tingkat = 'D' ORDER BY perkiraan"),
               {}, [&](const QSqlQuery& q) {
                   rows.push_back({q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                                   q.value(3).toString(), q.value(4).toDouble()});
               });
    return rows;
}

// The sums add whole sen (every line holds its amount to the sen), exact on
// either engine, however large the books.
std::vector<AccountLineSums> accountLineSums(Database& db, const QDate& from, const QDate& before) {
    std::vector<AccountLineSums> sums;
    // The lower bound is added only for a non-null `from`. The values list puts `before` first,
    // matching the placeholder order. A line of 12.34 adds 1234 before the division.
    const QString sql = QStringLiteral(
                            "SELECT perkiraan, sum(round(debet * 100)) / 100.0, sum(round(kredit * 100)) / 100.0 "
                            "FROM djurnal WHERE tanggal < ?%1 "
                            "GROUP BY perkiraan")
                            .arg(from.isNull() ? QString() : QStringLiteral(" AND tanggal >= ?"));
    QVariantList values{isoDate(before)};
    if (!from.isNull()) values.push_back(isoDate(from));
    db.eachRow(sql, values, [&](const QSqlQuery& q) {
        sums.push_back({q.value(0).toString(), q.value(1).toDouble(), q.value(2).toDouble()});
    });
    return sums;
}

std::vector<AccountPeriodSums> accountPeriodSums(Database& db, const QDate& periodFrom, const QDate& before) {
    std::vector<AccountPeriodSums> sums;
    // The period's bound sits in the sums, not in the WHERE clause: a second
    // bound there can send the planner through the date index with a table
    // look-up per line. A period sum over no line is NULL.
    // No period start: every line (an empty text is before every date, and
    // it is bound as text, never as NULL).
    const QString from = periodFrom.isNull() ? QStringLiteral("") : isoDate(periodFrom);
    // The period start is bound for both CASE sums and the end for WHERE. An account with lines
    // only before the period gets NULL period sums.
    db.eachRow(QStringLiteral("SELECT perkiraan, sum(round(debet * 100)) / 100.0, sum(round(kredit * 100)) / 100.0, "
                              "sum(CASE WHEN tanggal >= ? THEN round(debet * 100) END) / 100.0, "
                              "sum(CASE WHEN tanggal >= ? THEN round(kredit * 100) END) / 100.0 "
                              "FROM djurnal WHERE tanggal < ? GROUP BY perkiraan"),
               {from, from, isoDate(before)}, [&](const QSqlQuery& q) {
                   sums.push_back({q.value(0).toString(), q.value(1).toDouble(), q.value(2).toDouble(),
                                   q.value(3).toDouble(), q.value(4).toDouble(), !q.value(3).isNull()});
               });
    return sums;
}

std::vector<BalanceRow> balancesAtMonthEnd(Database& db, int month, int year) {
    // Account numbers compare without regard to case, as the database does.
    QHash<QString, AccountLineSums> byAccount;
    // A null `from` drops the lower bound: every line dated before the month's following day
    // counts.
    for (AccountLineSums& s : accountLineSums(db, {}, dayAfterMonth(month, year)))
        byAccount.insert(s.perkiraan.toLower(), std::move(s));
    std::vector<BalanceRow> rows;
    db.eachRow(
        QStringLiteral("SELECT perkiraan, deskripsi, tingkat, grup FROM coa WHERE tingkat = 'D' "
                       "ORDER BY perkiraan"),
        {}, [&](const QSqlQuery& q) {
            BalanceRow r{q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString(), 0};
            // An account with no lines gets a default-constructed sum.
            const AccountLineSums s = byAccount.value(r.perkiraan.toLower());
            // An unknown group or a side of None leaves the balance at 0.
            if (const AccountGroup* group = findAccountGroup(r.grup)) {
                if (group->side == NormalSide::Debit) r.saldo = s.debet - s.kredit;
                if (group->side == NormalSide::Credit) r.saldo = s.kredit - s.debet;
            }
            rows.push_back(r);
        });
    return rows;
}

bool hasLinesUpTo(Database& db, int month, int year) {
    // Stops at the first line found; only existence matters.
    return db.firstRow(QStringLiteral("SELECT 1 FROM djurnal WHERE tanggal < ? LIMIT 1"),
                       {isoDate(dayAfterMonth(month, year))})
               .size() > 0;
}

QString groupNameByPrefix(const QString& perkiraan) {
    // Not trimmed, unlike debitNormalByPrefix. Any prefix other than "01" to "05" falls to BIAYA.
    const QString p = perkiraan.left(2);
    if (p == QLatin1String("01")) return QStringLiteral("AKTIVA");
    if (p == QLatin1String("02")) return QStringLiteral("HUTANG");
    if (p == QLatin1String("03")) return QStringLiteral("MODAL");
    if (p == QLatin1String("04")) return QStringLiteral("PENDAPATAN");
    if (p == QLatin1String("05")) return QStringLiteral("HPP");
    return QStringLiteral("BIAYA");
}

SheetExport balanceListSheet(const std::vector<BalanceRow>& rows, bool autoFormat) {
    SheetExport s;
    s.title = QStringLiteral("DAFTAR SALDO");
    s.titleFont = QStringLiteral("Verdana");
    s.autoFormat = autoFormat;
    s.columns = {{QString()},
                 {QStringLiteral("NO.PERKIRAAN")},
                 {QStringLiteral("DESKRIPSI")},
                 {QStringLiteral("SALDO"), CellType::Standard}};
    for (const BalanceRow& r : rows)
        s.rows.push_back({groupNameByPrefix(r.perkiraan), r.perkiraan, r.deskripsi, roundMoney(r.saldo)});
    s.subtotals = SheetSubtotals{0, 3};
    return s;
}

}  // namespace bx
