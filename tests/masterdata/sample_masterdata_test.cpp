// The sample company's items, stock card, parties and open items agree with
// each other and with its ledger.
#include "ledger/journal.h"
#include "ledger/ledger_fixture.h"
#include "masterdata/stock_card.h"
#include "masterdata_fixture.h"

#include <QFile>

using namespace bx;
using namespace bx::test;

namespace {

// Fixture that fills a fresh database from the sample company's SQL scripts before each test, so
// every check below reads only what those scripts leave behind.
class SampleMasterdata : public DbTest {
protected:
    void SetUp() override {
        // The scripts run one after another in the listed order, each through a single execScript
        // call.
        for (const char* name :
             {"01_core.sql", "02_ledger.sql", "03_orders.sql", "04_ledger_history.sql", "04_masterdata.sql"}) {
            // BX_SOURCE_DIR is fixed at compile time, so the scripts are read from the source
            // tree's data/sample folder and not from beside the test binary.
            QFile f(QStringLiteral(BX_SOURCE_DIR "/data/sample/") + QLatin1String(name));
            // A file that cannot be opened is a fatal failure in SetUp, so the test body does not
            // run; the streamed name shows which script was missing.
            ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << name;
            db().execScript(QString::fromUtf8(f.readAll()));
        }
    }
    // Runs a query and returns its single value as a double; the tests use it for sums and counts.
    double number(const QString& sql) { return db().scalar(sql).toDouble(); }
    // Reads the saldo1 column for one account code from coa. The code is bound as a parameter.
    double saldo(const char* account) {
        return db()
            .scalar(QStringLiteral("SELECT saldo1 FROM coa WHERE perkiraan = ?"), {QLatin1String(account)})
            .toDouble();
    }
};

}  // namespace

TEST_F(SampleMasterdata, StockEqualsTheStockCardAndTheInventoryAccount) {
    struct Item {
        QString kode;
        double stock, hpp;
    };
    std::vector<Item> items;
    // An item's stock is its warehouse quantity plus its shop-window quantity, and hpp is its unit
    // cost. The rows are copied out first so that each item's card can then be read with separate
    // queries.
    db().eachRow(QStringLiteral("SELECT kode, jumlah_akhir + jumlah_etalase, hpp FROM barang"), {},
                 [&items](const QSqlQuery& q) {
                     items.push_back({q.value(0).toString(), q.value(1).toDouble(), q.value(2).toDouble()});
                 });
    double value = 0;
    int withStock = 0;
    for (const auto& [kode, stock, hpp] : items) {
        // The date range is wide enough to return every row the item has.
        const std::vector<StockCardRow> rows = readStockCard(db(), kode, QDate(2000, 1, 1), QDate(2100, 1, 1)).rows;
        // This works back to the stock before the first row: that row's sisa, plus what it took
        // out, minus what it brought in. For example, sisa 72 with keluar 48 and masuk 0 gives
        // 120. An item with no rows starts at its stock, so its final check holds trivially.
        double running = rows.empty() ? stock : rows.front().sisa + rows.front().keluar - rows.front().masuk;
        for (const StockCardRow& r : rows) {
            running += r.masuk - r.keluar;
            // Each row's sisa must continue the running balance exactly.
            EXPECT_DOUBLE_EQ(r.sisa, running) << kode.toStdString();
        }
        // After all its rows, the card must end at the stock held on the item.
        EXPECT_DOUBLE_EQ(running, stock) << kode.toStdString();
        // Inventory value is the sum of stock times unit cost; for example, 40 at 62,500 adds
        // 2,500,000.
        value += stock * hpp;
        if (stock != 0) ++withStock;
    }
    // At least 20 items with stock keep the value check from passing on nearly empty data.
    EXPECT_GE(withStock, 20);
    // The summed value must equal the saldo1 of the inventory account.
    EXPECT_DOUBLE_EQ(value, saldo("01.1301"));
}

TEST_F(SampleMasterdata, OpenItemsEqualTheirAccountsAndTheLedgerStillAdds) {
    // Receivable and payable rows with Status 'b' must add up to the balances of their control
    // accounts.
    EXPECT_DOUBLE_EQ(number(QStringLiteral("SELECT sum(sisa) FROM piutang WHERE Status = 'b'")), saldo("01.1201"));
    EXPECT_DOUBLE_EQ(number(QStringLiteral("SELECT sum(sisa) FROM hutang WHERE Status = 'b'")), saldo("02.1101"));
    // Rows with Status 'l' must also exist, so the sums above are not simply taken over every row.
    EXPECT_GT(number(QStringLiteral("SELECT count(*) FROM piutang WHERE Status = 'l'")), 0);
    EXPECT_GT(number(QStringLiteral("SELECT count(*) FROM hutang WHERE Status = 'l'")), 0);
    // The ledger's running totals must still match its journal lines once the masterdata scripts
    // have run.
    expectRunningTotalsMatchLines(db(), currentYearProfitAccount(db()));
}

TEST_F(SampleMasterdata, ItemsComeInTwoUnitsWithThreePriceLevels) {
    // firstRow returns the values in column order: small unit, big unit, conversion.
    const QVariantList water =
        db().firstRow(QStringLiteral("SELECT nunit, bunit, konversi FROM barang WHERE nama = 'Air Mineral 600 ml'"));
    // ASSERT keeps the indexing below from running when the row is missing.
    ASSERT_EQ(water.size(), 3);
    EXPECT_EQ(water[0].toString(), QStringLiteral("PCS"));
    EXPECT_EQ(water[1].toString(), QStringLiteral("DUS"));
    // 24 PCS make one DUS.
    EXPECT_DOUBLE_EQ(water[2].toDouble(), 24);
    // Counts active items that break any rule: conversion of at most 1, the same small and big
    // unit, any of the three prices not positive, or no inventory account. The count must be zero.
    EXPECT_EQ(number(QStringLiteral("SELECT count(*) FROM barang WHERE Status = 'Aktif' AND (konversi <= 1 OR "
                                    "nunit = bunit OR harga_jual <= 0 OR harga_jual1 <= 0 OR harga_jual2 <= 0 OR "
                                    "perkiraan_barang IS NULL)")),
              0);
    // Every item's group and department exist, the department within the group.
    EXPECT_EQ(number(QStringLiteral("SELECT count(*) FROM barang b WHERE NOT EXISTS (SELECT 1 FROM TBL_DEPT d "
                                    "WHERE d.CODE_DEPT = b.kd_dept AND d.CODE_GROUP = b.KD_GROUP)")),
              0);
    // Every customer's salesman exists.
    EXPECT_EQ(number(QStringLiteral("SELECT count(*) FROM pelanggan p WHERE NOT EXISTS (SELECT 1 FROM salesman s "
                                    "WHERE s.namas = p.nama_sales)")),
              0);
}
