/*
 * Reads the cashier program's sales (TBL_TRANSAKSI, with lines in TDL_DETAILTRANSAKSI) for import,
 * checks one day's sales against their lines, and moves one day's sales into the history tables.
 * cashierDays lists the days that have sales with status 'b'. When the "closing" setting is on, it
 * counts only sales with closing 's' and also lists the cashier days still marked closing 'b'.
 * cashierDaySales and cashierSaleLines then read one day and one sale. checkCashierBalance marks
 * each sale of a day with status2 'a' or 't' inside one unit of work. moveToHistory copies a day's
 * sales with status 's', and their lines, to the history tables and deletes them, in batches.
 */
#include "imports/cashier_day.h"

#include "core/action_rights.h"
#include "core/database.h"
#include "core/rights.h"
#include "core/settings.h"
#include "core/unit_of_work.h"
#include "core/user_checks.h"
#include "platform/format.h"

#include <QHash>
#include <QSqlQuery>

namespace bx {
namespace {

// The same list is used on both sides of the INSERT … SELECT, so history columns match source
// columns by position. The sale history adds no_jurnal after this list.
const QString kCashierHistoryColumns = QStringLiteral(
    "KD_TRANSAKSI, KD_COUNTER, KD_KASIR, KD_SALES, TGL_TRANSAKSI, pembayaran, Dibayar, waktu, KEMBALI, harian, "
    "bulanan, nilaidiscglobal, kembalidisc, voucher, total, kd_pelanggan, status, pelanggan, hpp, cara_bayar, "
    "keterangan, keterangan2, ppn, status2");
const QString kCashierHistoryLineColumns = QStringLiteral(
    "KD_TRANSAKSI, kode, nama, harga_barang, discount, jumlah_barang, BARCODE, harian, bulanan, retur, satuan, "
    "status, hpp");

bool cashierClosingRule(Database& db) { return settingOn(db, QStringLiteral("closing")); }

// Only the first ten characters are read, so a stored date-time yields just its date. Text that
// does not parse gives an invalid date, which cashierDays skips.
QDate cashierDate(const QVariant& stored) { return fromIsoDate(stored.toString().left(10)); }

}  // namespace

QString CashierNotClosed::title() const {
    return QStringLiteral("Kasir : ") + kasir + QStringLiteral(" belum tutup penjualan");
}

CashierDays cashierDays(Database& db) {
    CashierDays result;
    const bool closing = cashierClosingRule(db);
    // Only the sales a cashier has closed count when the rule is on.
    db.eachRow(closing ? QStringLiteral("SELECT DISTINCT TGL_TRANSAKSI FROM TBL_TRANSAKSI "
                                        "WHERE status = 'b' AND closing = 's' ORDER BY TGL_TRANSAKSI")
                       : QStringLiteral("SELECT DISTINCT TGL_TRANSAKSI FROM TBL_TRANSAKSI "
                                        "WHERE status = 'b' ORDER BY TGL_TRANSAKSI"),
               {}, [&result](const QSqlQuery& q) {
                   const QDate day = cashierDate(q.value(0));
                   // Distinct stored values can share one date, for example when a time part is
                   // stored. The rows come sorted, so comparing with the last kept day drops such
                   // repeats.
                   if (day.isValid() && (result.days.empty() || result.days.back() != day)) result.days.push_back(day);
               });
    if (closing)
        db.eachRow(QStringLiteral("SELECT DISTINCT TGL_TRANSAKSI, KD_KASIR FROM TBL_TRANSAKSI WHERE closing = 'b' "
                                  "ORDER BY TGL_TRANSAKSI, KD_KASIR"),
                   {}, [&result](const QSqlQuery& q) {
                       // Each row is one date and cashier pair still marked closing 'b', in date
                       // and cashier order.
                       result.notClosed.push_back({cashierDate(q.value(0)), q.value(1).toString()});
                   });
    return result;
}

std::vector<CashierSale> cashierDaySales(Database& db, const QDate& day) {
    std::vector<CashierSale> sales;
    QString sql = QStringLiteral(
        "SELECT KD_COUNTER, KD_TRANSAKSI, TGL_TRANSAKSI, kd_pelanggan, pelanggan, total, cara_bayar, status, "
        "status2, kembalidisc, voucher FROM TBL_TRANSAKSI WHERE TGL_TRANSAKSI = ? AND status = 'b'");
    // The closing filter applies here just as in cashierDays, so each listed day's sales match
    // what that list counted.
    if (cashierClosingRule(db)) sql += QStringLiteral(" AND closing = 's'");
    sql += QStringLiteral(" ORDER BY KD_TRANSAKSI");
    db.eachRow(sql, {isoDate(day)}, [&sales](const QSqlQuery& q) {
        sales.push_back({q.value(0).toString(), q.value(1).toString(), cashierDate(q.value(2)), q.value(3).toString(),
                         q.value(4).toString(), q.value(5).toDouble(), q.value(6).toString(), q.value(7).toString(),
                         q.value(8).toString(), q.value(9).toDouble(), q.value(10).toDouble()});
    });
    return sales;
}

std::vector<CashierSaleLine> cashierSaleLines(Database& db, const QString& kodeTransaksi) {
    std::vector<CashierSaleLine> lines;
    db.eachRow(QStringLiteral("SELECT ID, kode, nama, jumlah_barang, satuan, harga_barang FROM TDL_DETAILTRANSAKSI "
                              "WHERE KD_TRANSAKSI = ? ORDER BY ID"),
               {kodeTransaksi}, [&lines](const QSqlQuery& q) {
                   // Lines keep their ID order, the order in which they were written.
                   lines.push_back({q.value(0).toLongLong(), q.value(1).toString(), q.value(2).toString(),
                                    q.value(3).toDouble(), q.value(4).toString(), q.value(5).toDouble()});
               });
    return lines;
}

CashierBalanceRun checkCashierBalance(Database& db, const QDate& day, const std::function<void(int, int)>& progress) {
    requireRight(db, Action::CheckCashierBalance);
    struct Sums {
        // The D and L tags are the names the balance rule below uses.
        double discounts = 0;  // D
        double values = 0;     // L
        int lines = 0;
    };
    struct Sale {
        QString kode;
        double total, kembalidisc, voucher, ppn;
    };
    const QString tanggal = isoDate(day);
    // VAT comes on top of the prices when either setting is "n".
    const bool vatOnTop = settingValue(db, QStringLiteral("statusppn")) == QLatin1String("n") ||
                          settingValue(db, QStringLiteral("includeppn")) == QLatin1String("n");

    // All status2 marks below are written in this unit of work. A throw midway rolls back every
    // mark of the day.
    UnitOfWork work(db);
    std::vector<Sale> sales;
    // Unlike cashierDaySales, this reads every sale of the day whatever its status or closing
    // mark.
    db.eachRow(QStringLiteral("SELECT KD_TRANSAKSI, total, kembalidisc, voucher, ppn FROM TBL_TRANSAKSI "
                              "WHERE TGL_TRANSAKSI = ? ORDER BY KD_TRANSAKSI"),
               {tanggal}, [&sales](const QSqlQuery& q) {
                   sales.push_back({q.value(0).toString(), q.value(1).toDouble(), q.value(2).toDouble(),
                                    q.value(3).toDouble(), q.value(4).toDouble()});
               });
    // The day's lines in one read, each figure to the sen before it is added.
    QHash<QString, Sums> sums;
    db.eachRow(QStringLiteral("SELECT d.KD_TRANSAKSI, d.discount, d.harga_barang, d.jumlah_barang "
                              "FROM TDL_DETAILTRANSAKSI d JOIN TBL_TRANSAKSI t ON t.KD_TRANSAKSI = d.KD_TRANSAKSI "
                              "WHERE t.TGL_TRANSAKSI = ? ORDER BY d.ID"),
               {tanggal}, [&sums](const QSqlQuery& q) {
                   // Keys are upper-cased here and at the lookup below, so a line matches its sale
                   // whatever the letter case of the code.
                   Sums& s = sums[q.value(0).toString().toUpper()];
                   s.discounts += roundMoney(q.value(1).toDouble());
                   // Each line's value is rounded before it is summed.
                   s.values += roundMoney(q.value(2).toDouble() * q.value(3).toDouble());
                   ++s.lines;
               });

    CashierBalanceRun run;
    run.sales = static_cast<int>(sales.size());
    int done = 0;
    for (const Sale& sale : sales) {
        bool balanced = false;
        const auto found = sums.constFind(sale.kode.toUpper());
        // A sale without lines keeps balanced false, so it counts in both withoutLines and
        // unbalanced and is marked "t".
        if (found == sums.constEnd() || found->lines == 0) {
            ++run.withoutLines;
            run.withoutLinesTotal += sale.total;
        } else {
            // Worked example: total 100000, kembalidisc 0, voucher 5000 and line discounts 2000
            // give paid 107000. With VAT on top and ppn 10000, paid becomes 97000, and it must
            // equal the sum of the line values.
            double paid =
                roundMoney(sale.total) + roundMoney(sale.kembalidisc) + roundMoney(sale.voucher) + found->discounts;
            if (vatOnTop) paid -= roundMoney(sale.ppn);
            balanced = moneyEquals(roundMoney(paid), roundMoney(found->values));
        }
        if (!balanced) ++run.unbalanced;
        db.run(QStringLiteral("UPDATE TBL_TRANSAKSI SET status2 = ? WHERE KD_TRANSAKSI = ?"),
               {balanced ? QStringLiteral("a") : QStringLiteral("t"), sale.kode});
        // Progress is reported after each sale's mark, as (sales done, sales of the day).
        if (progress) progress(++done, run.sales);
    }
    work.commit();
    return run;
}

int moveToHistory(Database& db, const QDate& day, const QString& costJournal,
                  const std::function<void(const QString&, int, int)>& progress) {
    requireRight(db, Action::MoveToHistory);
    QStringList codes;
    db.eachRow(QStringLiteral("SELECT KD_TRANSAKSI FROM TBL_TRANSAKSI WHERE TGL_TRANSAKSI = ? AND status = 's' "
                              "ORDER BY KD_TRANSAKSI"),
               {isoDate(day)}, [&codes](const QSqlQuery& q) { codes << q.value(0).toString(); });
    const int total = static_cast<int>(codes.size());
    int done = 0;
    // Up to 500 sales a statement (in code order, each sale's lines in their
    // order): four statements a sale each wrote its own undo pages.
    inListBatches(codes, [&](const QString& marks, const QVariantList& values) {
        if (progress)
            for (qsizetype i = 0; i < values.size(); ++i) progress(values[i].toString(), done + int(i), total);
        // The journal number is bound first because its "?" in the SELECT list comes before the
        // IN-list placeholders.
        QVariantList withJournal{costJournal};
        withJournal += values;
        db.run(QStringLiteral("INSERT INTO TBL_TRANSAKSIHIS (%1, no_jurnal) SELECT %1, ? FROM TBL_TRANSAKSI "
                              "WHERE KD_TRANSAKSI IN (%2) ORDER BY KD_TRANSAKSI")
                   .arg(kCashierHistoryColumns, marks),
               withJournal);
        db.run(QStringLiteral("INSERT INTO TDL_DETAILTRANSAKSIHIS (%1) SELECT %1 FROM TDL_DETAILTRANSAKSI "
                              "WHERE KD_TRANSAKSI IN (%2) ORDER BY KD_TRANSAKSI, ID")
                   .arg(kCashierHistoryLineColumns, marks),
               values);
        // Lines are deleted before their sales and only after both copies, so the batch's rows
        // exist in the history tables before they go.
        db.run(QStringLiteral("DELETE FROM TDL_DETAILTRANSAKSI WHERE KD_TRANSAKSI IN (%1)").arg(marks), values);
        db.run(QStringLiteral("DELETE FROM TBL_TRANSAKSI WHERE KD_TRANSAKSI IN (%1)").arg(marks), values);
        done += int(values.size());
    });
    // A final call with an empty code reports the finished count; it is not made when there was
    // nothing to move.
    if (progress && total > 0) progress(QString(), done, total);
    return total;
}

// For example, 0 gives "." and 5 gives "5.".
QString cashierCountText(int count) {
    // "###.###" of a whole count: its digits and the point, nothing for zero.
    return count == 0 ? QStringLiteral(".") : QString::number(count) + QLatin1Char('.');
}

}  // namespace bx
