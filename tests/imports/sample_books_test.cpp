// The sample company as the build makes it agrees with its own lists: at the
// end of every month of its books the receivable and payable accounts equal
// the open items of that day, the stock account equals the items' stock at
// their average cost, every journal balances and every item's stock is its
// stock card; and its till days import without a refusal.
//
// The account side is the program's balance list; the other side is computed
// here from the documents alone (the open items and their receipts and
// payments, the stock card and the items' costs).
//
// The history of 2025 and 2026 (05_history.sql, written by the build through
// the program's saves) buys every item at its cost, so each item's average
// cost stands at its first card price until the sample's own scripts of
// December 2026; the opening stock of 2 January 2025 is the twenty items'
// opening card rows at cost, 120,000,000.00.
#include "core/login_state.h"
#include "imports/cashier_day.h"
#include "imports/cashier_import.h"
#include "inventory/cashier_card.h"
#include "ledger/balances.h"
#include "platform/format.h"
#include "reportdefs/inventory_reports.h"
#include "reportdefs/sales_reports.h"
#include "support/agreements.h"
#include "support/test_db.h"

#include <gtest/gtest.h>
#include <QSqlQuery>
#include <algorithm>

using namespace bx;
using namespace bx::test;

namespace {

double balanceOf(const std::vector<BalanceRow>& rows, const QString& perkiraan) {
    for (const BalanceRow& row : rows)
        if (row.perkiraan == perkiraan) return row.saldo;
    return 0;
}

double number(Database& db, const QString& sql, const QVariantList& values = {}) {
    return db.scalar(sql, values).toDouble();
}

// The open receivables on `day`: every item dated up to then, less what the
// receipts (returns that cut an item included) dated up to then took off.
double openReceivables(Database& db, const QString& day) {
    return number(db, QStringLiteral("SELECT coalesce(sum(debet), 0) FROM piutang WHERE tanggal <= ?"), {day}) -
           number(db,
                  QStringLiteral("SELECT coalesce(sum(d.jumlah), 0) FROM dbpiutang d JOIN bpiutang b ON "
                                 "b.nomor = d.nomor WHERE b.tanggal <= ?"),
                  {day});
}

double openPayables(Database& db, const QString& day) {
    return number(db, QStringLiteral("SELECT coalesce(sum(kredit), 0) FROM hutang WHERE tanggal <= ?"), {day}) -
           number(db,
                  QStringLiteral("SELECT coalesce(sum(d.jumlah), 0) FROM dbhutang d JOIN bhutang b ON "
                                 "b.nomor = d.nomor WHERE b.tanggal <= ?"),
                  {day});
}

// The cost of the till's lines not yet imported: the till lowered the stock
// at once, the import books the cost.
double tillCostWaiting(Database& db) {
    return number(db, QStringLiteral("SELECT coalesce(sum(hpp), 0) FROM TDL_DETAILTRANSAKSI"));
}

// The stock on `day` at cost: each item's card up to that day times its
// cost. Until stock comes in at another price (the sample's own scripts of
// December 2026) every item's average cost is the price of its first card row
// (checked below); from then on it is the cost the inventory value report
// reads.
double stockAtCost(Database& db, const QString& day) {
    return number(db,
                  QStringLiteral("SELECT coalesce(sum(k.jumlah * (SELECT f.harga FROM keluar_masuk2 f WHERE f.id = "
                                 "(SELECT min(id) FROM keluar_masuk2 g WHERE g.inv_code = k.inv_code))), 0) FROM "
                                 "(SELECT inv_code, sum(coalesce(masuk, 0) - coalesce(keluar, 0)) AS jumlah FROM "
                                 "keluar_masuk2 WHERE tanggal <= ? GROUP BY inv_code) k"),
                  {day});
}

double inventoryValueReport(Database& db) {
    const report::RowSet rows = reportdefs::stockValuePrint(db).rows;
    double total = 0;
    for (int i = 0; i < rows.size(); ++i)
        if (rows.value(i, QStringLiteral("perkiraan_barang")).toString() == QLatin1String("01.1301"))
            total += rows.value(i, QStringLiteral("total")).toDouble();
    return total;
}

}  // namespace

TEST(SampleBooks, EveryMonthEndAgreesWithTheOpenItemsAndTheStockAndTheTillDaysImport) {
    MessageRecorder messages;
    TestDb sample;
    Database& db = sample.db();
    runSampleSignedInAsAdmin(db);

    // The till's lines onto the card, then every till day imported by the
    // service, each dated its own day: none refused.
    ASSERT_TRUE(test::whenAgreed([&] { return cardCashierLines(db); }).complete());
    const CashierDays days = cashierDays(db);
    ASSERT_EQ(days.days.size(), 5u);
    for (const QDate& day : days.days) {
        const CashierImport done = test::whenAgreed([&] {
            return importCashierDay(
                db, {day,
                     day,
                     QStringLiteral("Penjualan kasir %1").arg(day.toString(QStringLiteral("dd/MM/yyyy"))),
                     false,
                     {}});
        });
        EXPECT_GT(done.sales, 0) << day.toString(Qt::ISODate).toStdString();
    }
    // Left waiting: only the sale of KS02, who has not closed 11/12 (the
    // setting "closing" is on), 2 PCS of Teh Botol at 3,900.00.
    EXPECT_EQ(queryLines(db, QStringLiteral("SELECT KD_TRANSAKSI FROM TBL_TRANSAKSI")),
              std::vector<QString>{QStringLiteral("K2-1211-05")});
    EXPECT_DOUBLE_EQ(tillCostWaiting(db), 7800);
    // What the till's sales left owing is each an open item of its customer:
    // 10/12 K2-1210-04 of CV Berkah Abadi, 236,400.00 on credit, and 11/12
    // K1-1211-02 of Warung Pak'De Slamet, 6,000.00 short.
    EXPECT_EQ(queryLines(db, QStringLiteral("SELECT p.no_ref, p.kode_pelanggan, p.tanggal, p.jatuh_tempo, p.sisa FROM "
                                            "piutang p JOIN TBL_TRANSAKSIHIS t ON t.KD_TRANSAKSI = p.no_ref ORDER BY "
                                            "p.no_ref")),
              (std::vector<QString>{"K1-1211-02|P004|2026-12-11|2026-12-11|6000.000000",
                                    "K2-1210-04|P002|2026-12-10|2026-12-10|236400.000000"}));

    // Every payable is paid when due: none still open on the last day is
    // past its due date.
    EXPECT_EQ(queryLines(db, QStringLiteral("SELECT nomor FROM hutang WHERE Status = 'b' AND jatuh_tempo < "
                                            "'2026-12-15'")),
              std::vector<QString>{});

    // Every journal balances; every item's stock is its card.
    EXPECT_EQ(queryLines(db, QStringLiteral("SELECT nomor FROM djurnal GROUP BY nomor HAVING "
                                            "abs(sum(debet) - sum(kredit)) >= 0.005")),
              std::vector<QString>{});
    EXPECT_EQ(queryLines(db, QStringLiteral("SELECT b.kode FROM barang b WHERE abs(coalesce(b.jumlah_akhir, 0) + "
                                            "coalesce(b.jumlah_etalase, 0) - (SELECT coalesce(sum(coalesce(masuk, 0) "
                                            "- coalesce(keluar, 0)), 0) FROM keluar_masuk2 k WHERE k.inv_code = "
                                            "b.kode)) > 0.00001")),
              std::vector<QString>{});
    // Until the last month every purchase came at its item's first card
    // price: the average cost stood still until then.
    const QDate last = db.scalar(QStringLiteral("SELECT max(tanggal) FROM djurnal")).toDate();
    ASSERT_EQ(last, QDate(2026, 12, 15));
    const QDate lastMonth(last.year(), last.month(), 1);
    std::vector<QString> costMoved;
    db.eachRow(QStringLiteral("SELECT k.inv_code, k.tanggal FROM keluar_masuk2 k JOIN hpembelian p ON p.nomor = "
                              "k.no_ref WHERE k.masuk > 0 AND k.tanggal < ? AND k.harga <> (SELECT f.harga FROM "
                              "keluar_masuk2 f WHERE f.id = (SELECT min(id) FROM keluar_masuk2 g WHERE g.inv_code = "
                              "k.inv_code))"),
               {lastMonth.toString(Qt::ISODate)},
               [&costMoved](const QSqlQuery& q) { costMoved.push_back(q.value(0).toString()); });
    EXPECT_EQ(costMoved, std::vector<QString>{});

    // The margins the items' prices allow: from the cheapest to the dearest
    // of their three price levels over their cost.
    const double lowestMargin = number(
        db, QStringLiteral("SELECT min((harga_jual2 - hpp) / harga_jual2) FROM barang WHERE Status = 'Aktif' AND "
                           "hpp > 0 AND harga_jual2 > 0"));
    const double highestMargin = number(
        db, QStringLiteral("SELECT max((harga_jual - hpp) / harga_jual) FROM barang WHERE Status = 'Aktif' AND hpp > 0 "
                           "AND harga_jual > 0"));
    ASSERT_GT(lowestMargin, 0.05);
    ASSERT_LT(highestMargin, 0.2);

    // Every month end from the first journal to the last.
    const QDate first = db.scalar(QStringLiteral("SELECT min(tanggal) FROM djurnal")).toDate();
    ASSERT_EQ(first, QDate(2025, 1, 2));
    int months = 0;
    for (QDate month(first.year(), first.month(), 1); month <= last; month = month.addMonths(1), ++months) {
        const QString from = month.toString(Qt::ISODate);
        const QString end = month.addMonths(1).addDays(-1).toString(Qt::ISODate);
        const std::vector<BalanceRow> balances = balancesAtMonthEnd(db, month.month(), month.year());
        SCOPED_TRACE(end.toStdString());
        EXPECT_NEAR(balanceOf(balances, QStringLiteral("01.1201")), openReceivables(db, end), 0.005);
        EXPECT_NEAR(balanceOf(balances, QStringLiteral("02.1101")), openPayables(db, end), 0.005);
        // The last month: the report's stock plus the cost still waiting at
        // the till; within a sen, the fractions of a sen the average costs
        // carry and the books do not.
        const double stock = month < lastMonth ? stockAtCost(db, end) : inventoryValueReport(db) + tillCostWaiting(db);
        EXPECT_NEAR(balanceOf(balances, QStringLiteral("01.1301")), stock, 0.01);

        // The month's sales as the listing of sales with their cost shows
        // them, less the month's returns, are the month's Penjualan and its
        // cost of sales; and the gross margin is one the prices allow.
        const reportdefs::SalesPeriod period{month, month.addMonths(1).addDays(-1), {}, {}};
        const report::RowSet listed = reportdefs::salesWithCost(db, period, true).rows;
        double sales = 0, cost = 0;
        for (int i = 0; i < listed.size(); ++i) {
            sales += listed.value(i, QStringLiteral("total")).toDouble();
            cost += listed.value(i, QStringLiteral("hpp")).toDouble();
        }
        const double returned =
            number(db, QStringLiteral("SELECT coalesce(sum(total), 0) FROM hrjual WHERE tanggal BETWEEN ? AND ?"),
                   {from, end});
        // (What the documents posted: the one sale the sample keeps as a
        // general journal, of 02_ledger.sql, is checked below.)
        const auto moved = [&](const QString& perkiraan) {
            return number(db,
                          QStringLiteral("SELECT coalesce(sum(d.kredit - d.debet), 0) FROM djurnal d JOIN hjurnal h ON "
                                         "h.nomor = d.nomor WHERE d.perkiraan = ? AND d.tanggal BETWEEN ? AND ? AND "
                                         "h.kode <> 'um'"),
                          {perkiraan, from, end});
        };
        // (The listing shows what was sold after the discounts the till
        // gave, the ledger each discount on Potongan Penjualan.)
        const double penjualan = moved(QStringLiteral("04.1101"));
        EXPECT_NEAR(sales - returned, penjualan + moved(QStringLiteral("04.1103")), 0.005);
        EXPECT_GT(listed.size(), 10) << "a month of a shop's sales";
        if (moneyIsZero(returned)) {
            EXPECT_NEAR(cost, -moved(QStringLiteral("05.1101")), 0.005);
        }
        if (month < lastMonth) {
            const double margin = (penjualan + moved(QStringLiteral("05.1101"))) / penjualan;
            EXPECT_GE(margin, lowestMargin - 1e-9);
            EXPECT_LE(margin, highestMargin + 1e-9);
        }
        // Each month's VAT is settled in the next: at a month end the output
        // VAT account holds no more than the month's own sales charged.
        if (month < lastMonth) {
            const double keluaran = -number(db,
                                            QStringLiteral("SELECT coalesce(sum(debet - kredit), 0) FROM djurnal WHERE "
                                                           "perkiraan = '02.1201' AND tanggal <= ?"),
                                            {end});
            const double ofMonth =
                number(db,
                       QStringLiteral("SELECT coalesce(sum(kredit), 0) FROM djurnal WHERE perkiraan = '02.1201' AND "
                                      "tanggal BETWEEN ? AND ?"),
                       {from, end});
            EXPECT_LE(keluaran, ofMonth + 0.005);
        }
    }
    EXPECT_EQ(months, 24);
    // The general journals on sales and their cost: only the cost of one
    // item's till sales of October and November (13_stockcard.sql); every
    // sale, the cash sale of 15 January 2026 too, is a sale document.
    EXPECT_EQ(queryLines(db, QStringLiteral("SELECT DISTINCT h.nomor FROM djurnal d JOIN hjurnal h ON h.nomor = "
                                            "d.nomor WHERE d.perkiraan IN ('04.1101', '05.1101') AND h.kode = 'um' "
                                            "ORDER BY h.nomor")),
              (std::vector<QString>{QStringLiteral("GL1026AD0207"), QStringLiteral("GL1126AD0209")}));
    // The stock of the opening and of the end, and the receivables and
    // payables still open at the end, as their lists show them.
    EXPECT_DOUBLE_EQ(stockAtCost(db, QStringLiteral("2025-01-02")), 120000000);
    EXPECT_NEAR(openReceivables(db, QStringLiteral("2026-12-31")),
                number(db, QStringLiteral("SELECT sum(sisa) FROM piutang WHERE Status = 'b'")), 0.005);
    // Piutang Dagang at the end is "Daftar Piutang"'s total to the sen.
    EXPECT_NEAR(balanceOf(balancesAtMonthEnd(db, 12, 2026), QStringLiteral("01.1201")),
                number(db, QStringLiteral("SELECT sum(sisa) FROM piutang WHERE Status = 'b'")), 0.005);
    EXPECT_NEAR(openPayables(db, QStringLiteral("2026-12-31")),
                number(db, QStringLiteral("SELECT sum(sisa) FROM hutang WHERE Status = 'b'")), 0.005);

    // No item's stock ever below zero, day by day along its card.
    std::vector<QString> negative;
    QString item;
    double stock = 0;
    db.eachRow(QStringLiteral("SELECT inv_code, coalesce(masuk, 0) - coalesce(keluar, 0) FROM keluar_masuk2 ORDER BY "
                              "inv_code, tanggal, masuk DESC, id"),
               {}, [&](const QSqlQuery& q) {
                   if (q.value(0).toString() != item) {
                       item = q.value(0).toString();
                       stock = 0;
                   }
                   stock += q.value(1).toDouble();
                   if (stock < -0.00001 && (negative.empty() || negative.back() != item)) negative.push_back(item);
               });
    EXPECT_EQ(negative, std::vector<QString>{});
    EXPECT_EQ(queryLines(db, QStringLiteral("SELECT kode FROM barang WHERE jumlah_akhir < 0 OR jumlah_etalase < 0")),
              std::vector<QString>{});

    // The cash box and the banks never pay out more than they hold.
    for (const char* account : {"01.1101", "01.1104", "01.1105"}) {
        double held = 0, lowest = 0;
        db.eachRow(QStringLiteral("SELECT sum(debet - kredit) FROM djurnal WHERE perkiraan = ? GROUP BY tanggal ORDER "
                                  "BY tanggal"),
                   {QString::fromLatin1(account)}, [&](const QSqlQuery& q) {
                       held += q.value(0).toDouble();
                       lowest = std::min(lowest, held);
                   });
        EXPECT_GE(lowest, 0) << account;
    }

    // Nothing dated after the sample's last day.
    for (const char* table : {"hjurnal", "djurnal", "hpenjualan", "hpembelian", "hrjual", "hrbeli", "bpiutang",
                              "bhutang", "hkasbank", "hbank", "piutang", "hutang", "keluar_masuk2"})
        EXPECT_LE(db.scalar(QStringLiteral("SELECT max(tanggal) FROM %1").arg(QLatin1String(table))).toString(),
                  QStringLiteral("2026-12-15"))
            << table;
    resetLoginState();
}
