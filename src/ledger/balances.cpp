#include "ledger/balances.h"

#include "core/database.h"
#include "ledger/accounts.h"
#include "platform/format.h"

namespace bx {

QDate dayAfterMonth(int month, int year) { return QDate(year, month, 1).addMonths(1); }

std::vector<BalanceRow> currentBalances(Database& db) {
    std::vector<BalanceRow> rows;
    db.eachRow(QStringLiteral("SELECT perkiraan, deskripsi, tingkat, grup, saldo1 FROM coa "
                              "WHERE tingkat = 'D' ORDER BY perkiraan"),
               {}, [&](const QSqlQuery& q) {
                   rows.push_back({q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                                   q.value(3).toString(), q.value(4).toDouble()});
               });
    return rows;
}

std::vector<BalanceRow> balancesAtMonthEnd(Database& db, int month, int year) {
    std::vector<BalanceRow> rows;
    // One grouped sum per account over the (perkiraan, tanggal) index.
    db.eachRow(
        QStringLiteral("SELECT c.perkiraan, c.deskripsi, c.tingkat, c.grup, s.debet, s.kredit FROM coa c "
                       "LEFT JOIN (SELECT perkiraan, sum(debet) AS debet, sum(kredit) AS kredit "
                       "FROM djurnal WHERE tanggal < ? GROUP BY perkiraan) s ON s.perkiraan = c.perkiraan "
                       "WHERE c.tingkat = 'D' ORDER BY c.perkiraan"),
        {isoDate(dayAfterMonth(month, year))}, [&](const QSqlQuery& q) {
            BalanceRow r{q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString(), 0};
            const double debet = q.value(4).toDouble();
            const double kredit = q.value(5).toDouble();
            if (const AccountGroup* group = findAccountGroup(r.grup)) {
                if (group->side == NormalSide::Debit) r.saldo = debet - kredit;
                if (group->side == NormalSide::Credit) r.saldo = kredit - debet;
            }
            rows.push_back(r);
        });
    return rows;
}

bool hasLinesUpTo(Database& db, int month, int year) {
    return db.firstRow(QStringLiteral("SELECT 1 FROM djurnal WHERE tanggal < ? LIMIT 1"),
                       {isoDate(dayAfterMonth(month, year))})
               .size() > 0;
}

QString groupNameByPrefix(const QString& perkiraan) {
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
