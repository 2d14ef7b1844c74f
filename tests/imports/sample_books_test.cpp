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
// Key figures by hand from the sample scripts: the year 2025 closes with a
// profit of 53,759,861.00 (sales 286,948,200 + delivery charges 2,220,000,
// less the cost of sales 132,202,336, salaries 78,000,000, electricity
// 14,752,003, stock-taking losses 954,000, depreciation 3,500,000 and plastic bags
// 6,000,000); the opening stock of 2 January 2025 is the twenty items'
// opening card rows at cost, 120,000,000.00.
#include "core/login_state.h"
#include "imports/cashier_day.h"
#include "imports/cashier_import.h"
#include "inventory/cashier_card.h"
#include "ledger/balances.h"
#include "reportdefs/inventory_reports.h"
#include "support/test_db.h"

#include <gtest/gtest.h>
#include <QSqlQuery>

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
// cost. Before the sample's first purchase document every item's average
// cost is the price of its first card row (checked below); from then on it
// is the cost the inventory value report reads.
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
    ASSERT_TRUE(cardCashierLines(db).complete());
    const CashierDays days = cashierDays(db);
    ASSERT_EQ(days.days.size(), 5u);
    for (const QDate& day : days.days) {
        const CashierImport done =
            importCashierDay(db, {day,
                                  day,
                                  QStringLiteral("Penjualan kasir %1").arg(day.toString(QStringLiteral("dd/MM/yyyy"))),
                                  false,
                                  {}});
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

    // Every journal balances; every item's stock is its card.
    EXPECT_EQ(queryLines(db, QStringLiteral("SELECT nomor FROM djurnal GROUP BY nomor HAVING "
                                            "abs(sum(debet) - sum(kredit)) >= 0.005")),
              std::vector<QString>{});
    EXPECT_EQ(queryLines(db, QStringLiteral("SELECT b.kode FROM barang b WHERE abs(coalesce(b.jumlah_akhir, 0) + "
                                            "coalesce(b.jumlah_etalase, 0) - (SELECT coalesce(sum(coalesce(masuk, 0) "
                                            "- coalesce(keluar, 0)), 0) FROM keluar_masuk2 k WHERE k.inv_code = "
                                            "b.kode)) > 0.00001")),
              std::vector<QString>{});
    // Before the first purchase document, of the last month, every stock that
    // came in came at its item's first card price: the average cost stood
    // still until then.
    const QDate firstPurchase = db.scalar(QStringLiteral("SELECT min(tanggal) FROM hpembelian")).toDate();
    const QDate last = db.scalar(QStringLiteral("SELECT max(tanggal) FROM djurnal")).toDate();
    ASSERT_EQ(QDate(firstPurchase.year(), firstPurchase.month(), 1), QDate(last.year(), last.month(), 1));
    std::vector<QString> costMoved;
    db.eachRow(QStringLiteral("SELECT k.inv_code, k.tanggal FROM keluar_masuk2 k WHERE k.masuk > 0 AND k.tanggal < ? "
                              "AND k.harga <> (SELECT f.harga FROM keluar_masuk2 f WHERE f.id = (SELECT min(id) FROM "
                              "keluar_masuk2 g WHERE g.inv_code = k.inv_code))"),
               {firstPurchase.toString(Qt::ISODate)},
               [&costMoved](const QSqlQuery& q) { costMoved.push_back(q.value(0).toString()); });
    EXPECT_EQ(costMoved, std::vector<QString>{});

    // Every month end from the first journal to the last.
    const QDate first = db.scalar(QStringLiteral("SELECT min(tanggal) FROM djurnal")).toDate();
    ASSERT_EQ(first, QDate(2025, 1, 2));
    int months = 0;
    for (QDate month(first.year(), first.month(), 1); month <= last; month = month.addMonths(1), ++months) {
        const QString end = month.addMonths(1).addDays(-1).toString(Qt::ISODate);
        const std::vector<BalanceRow> balances = balancesAtMonthEnd(db, month.month(), month.year());
        SCOPED_TRACE(end.toStdString());
        EXPECT_NEAR(balanceOf(balances, QStringLiteral("01.1201")), openReceivables(db, end), 0.005);
        EXPECT_NEAR(balanceOf(balances, QStringLiteral("02.1101")), openPayables(db, end), 0.005);
        // The last month: the report's stock plus the cost still waiting at
        // the till; within a sen, the fractions of a sen the average costs
        // carry and the books do not.
        const double stock =
            month.addMonths(1) <= firstPurchase ? stockAtCost(db, end) : inventoryValueReport(db) + tillCostWaiting(db);
        EXPECT_NEAR(balanceOf(balances, QStringLiteral("01.1301")), stock, 0.01);
    }
    EXPECT_EQ(months, 24);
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

    // The year 2025's result (by hand above).
    EXPECT_NEAR(number(db, QStringLiteral("SELECT sum(kredit - debet) FROM djurnal WHERE tanggal < '2026-01-01' AND "
                                          "substr(perkiraan, 1, 2) IN ('04', '05', '06')")),
                53759861, 0.005);
    resetLoginState();
}
