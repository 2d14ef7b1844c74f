// A cashier day: the days offered and the closing rule, carding the till's
// lines as the import screen runs it, the balance check of a day and the move
// of imported sales to history.
#include "imports/cashier_day.h"
#include "core/settings.h"
#include "inventory/cashier_card.h"
#include "masterdata/stock_card.h"
#include "platform/format.h"
#include "support/agreements.h"
#include "support/cashier_simulator.h"
#include "support/test_db.h"

#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <random>
#include <thread>

namespace bx::test {
namespace {

// An item sold in PCS and in DUS of 12, with `gudang` in the warehouse.
void addTillItem(Database& db, const QString& kode, double gudang, double etalase = 0) {
    db.run(QStringLiteral("INSERT INTO barang (kode, nama, nunit, bunit, konversi, status, jumlah_akhir, "
                          "jumlah_etalase, jumlah_awal, masuk, keluar, hpp) "
                          "VALUES (?, ?, 'PCS', 'DUS', 12, 'Aktif', ?, ?, 0, 0, 5, 1000)"),
           {kode, QStringLiteral("Barang ") + kode, gudang, etalase});
}

class CashierDayTest : public DbTest {
protected:
    double item(const QString& kode, const char* column) {
        return db()
            .scalar(QStringLiteral("SELECT %1 FROM barang WHERE kode = ?").arg(QString::fromLatin1(column)), {kode})
            .toDouble();
    }
    QString status2(const QString& nota) {
        return db()
            .scalar(QStringLiteral("SELECT status2 FROM TBL_TRANSAKSI WHERE KD_TRANSAKSI = ?"), {nota})
            .toString();
    }
    int count(const QString& sql, const QVariantList& params = {}) { return db().scalar(sql, params).toInt(); }
};

TEST_F(CashierDayTest, CardsTheTillLinesOrLeavesThemListed) {
    addTillItem(db(), QStringLiteral("A1"), 100);
    addTillItem(db(), QStringLiteral("GONE"), 10);
    ringUp(db(),
           {.kode = QStringLiteral("KS01000001"),
            .tanggal = QStringLiteral("2026-12-10"),
            .items = {{.kode = QStringLiteral("A1"), .jumlah = 2, .harga = 24000, .big = true},
                      {.kode = QStringLiteral("GONE"), .jumlah = 1, .harga = 500},
                      {.kode = QStringLiteral("A1"), .jumlah = 1, .harga = 18000, .satuan = QStringLiteral("LSN")},
                      {.kode = QStringLiteral("GONE"), .jumlah = 3, .harga = 500}}});
    // The item is deleted after the till sold it twice.
    db().run(QStringLiteral("DELETE FROM barang WHERE kode = 'GONE'"));
    const double keluarBefore = item(QStringLiteral("A1"), "keluar");

    std::vector<std::pair<QString, int>> steps;
    const CashierCardRun run = test::whenAgreed([&] {
        return cardCashierLines(db(), [&steps](const QString& nota, int done, int) { steps.emplace_back(nota, done); });
    });
    EXPECT_EQ(run.pending, 4);
    EXPECT_EQ(run.carded, 1);
    // 2 DUS of 12 at 24,000: keluar 2 x 12 = 24, harga 24,000 / 12 = 2,000.
    const QVariantList row = db().firstRow(
        QStringLiteral("SELECT keluar, harga, masuk, tanggal, satuan FROM keluar_masuk2 WHERE no_ref = 'KS01000001'"));
    ASSERT_FALSE(row.isEmpty());
    EXPECT_DOUBLE_EQ(row[0].toDouble(), 24);
    EXPECT_DOUBLE_EQ(row[1].toDouble(), 2000);
    EXPECT_DOUBLE_EQ(row[2].toDouble(), 0);
    EXPECT_EQ(row[3].toString().left(10), QStringLiteral("2026-12-10"));
    EXPECT_EQ(row[4].toString(), QStringLiteral("DUS"));
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM keluar_masuk2")), 1);
    // Only the DUS line reaches `keluar`: 5 + 24 (the LSN line's 1 is not added).
    EXPECT_DOUBLE_EQ(item(QStringLiteral("A1"), "keluar"), keluarBefore + 24);
    // The gone item's two lines are "x", said once for its code.
    EXPECT_EQ(run.deletedItems, (QStringList{"Barang dengan kode : GONE, nama : BARANG GONE sudah dihapus!"}));
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM TDL_DETAILTRANSAKSI WHERE kode = 'GONE' AND status = 'x'")),
              2);
    // The line in the till's own unit waits, listed with its unit.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM TDL_DETAILTRANSAKSI WHERE satuan = 'LSN' AND status = 'b'")),
              1);
    ASSERT_EQ(run.notCarded.size(), 1);
    EXPECT_TRUE(run.notCarded[0].contains(QStringLiteral("LSN")));
    EXPECT_TRUE(cashierCardEndText(run).contains(run.notCarded[0]));
    // The screen hears each line's sale before it, then the end.
    ASSERT_EQ(steps.size(), 5u);
    EXPECT_EQ(steps.front(), (std::pair<QString, int>{QStringLiteral("KS01000001"), 0}));
    EXPECT_EQ(steps.back(), (std::pair<QString, int>{QString(), 4}));
}

// Two workstations card the same lines at once while one sale's card rows
// cannot be written: every other line is on the card once, `keluar` holds
// each of their quantities once, and the failing sale's lines stay "b"
// without a row, named in the run's list.
TEST_F(CashierDayTest, TwoWorkstationsAndAFailingSale) {
    addTillItem(db(), QStringLiteral("A1"), 5000);
    addTillItem(db(), QStringLiteral("A2"), 5000);
    double sold = 0;  // small units over both items, failing sale excepted
    for (int i = 0; i < 120; ++i) {
        const QString nota = QStringLiteral("KS0100%1").arg(i, 4, 10, QLatin1Char('0'));
        const double q = 1 + i % 4;
        ringUp(db(), {.kode = nota,
                      .tanggal = QStringLiteral("2026-12-10"),
                      .items = {{.kode = QStringLiteral("A1"), .jumlah = q, .harga = 1000},
                                {.kode = QStringLiteral("A2"), .jumlah = 1, .harga = 20000, .big = true}}});
        if (i != 37) sold += q + 12;
    }
    const QString failing = QStringLiteral("KS01000037");
    failCardRowsOf(db(), failing);
    const double keluarBefore = item(QStringLiteral("A1"), "keluar") + item(QStringLiteral("A2"), "keluar");

    std::atomic<int> carded{0}, errors{0};
    std::vector<QStringList> listed(2);
    auto workstation = [&](int n) {
        try {
            auto other = m_db.openSecond();
            const CashierCardRun run = test::whenAgreed([&] { return cardCashierLines(*other); });
            carded += run.carded;
            listed[static_cast<size_t>(n)] = run.notCarded;
        } catch (const std::exception& e) {
            ADD_FAILURE() << e.what();
            ++errors;
        }
    };
    std::thread a(workstation, 0), b(workstation, 1);
    a.join();
    b.join();
    ASSERT_EQ(errors.load(), 0);
    // 120 sales of 2 lines, the failing one's 2 left: 238 carded once.
    EXPECT_EQ(carded.load(), 238);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM keluar_masuk2")), 238);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM TDL_DETAILTRANSAKSI WHERE status = 's'")), 238);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM TDL_DETAILTRANSAKSI WHERE status = 'b' AND KD_TRANSAKSI = ?"),
                    {failing}),
              2);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM keluar_masuk2 WHERE no_ref = ?"), {failing}), 0);
    EXPECT_DOUBLE_EQ(item(QStringLiteral("A1"), "keluar") + item(QStringLiteral("A2"), "keluar"), keluarBefore + sold);
    // Whichever run met the failing lines lists both of them by the sale's code.
    QStringList all = listed[0] + listed[1];
    ASSERT_GE(all.size(), 2);
    for (const QString& l : all) EXPECT_TRUE(l.startsWith(failing)) << l.toStdString();
    CashierCardRun both;
    both.pending = 240;
    both.notCarded = all;
    EXPECT_NE(cashierCardEndText(both), QStringLiteral("Proses Update Selesai !"));
}

// The balance rule over the two VAT settings. Every sale: two lines
// (3 x 10,000.004 and 1 x 5,000), line discounts 1,000 + 0, voucher 2,000,
// kembalidisc 500, ppn 3,200. To the sen L = 30,000.01 + 5,000 = 35,000.01,
// D = 1,000. VAT on top: total = L - D - kembalidisc - voucher + ppn
// = 35,000.01 - 1,000 - 500 - 2,000 + 3,200 = 34,700.01; VAT inside the
// prices: total = 31,500.01.
TEST_F(CashierDayTest, BalanceRuleOverTheVatSettings) {
    addTillItem(db(), QStringLiteral("A1"), 100);
    struct Case {
        const char* statusppn;
        const char* includeppn;
        bool vatOnTop;  // the rule the pair selects
    };
    const std::vector<Case> cases = {{"n", "n", true}, {"n", "y", true}, {"y", "n", true}, {"y", "y", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.statusppn) + c.includeppn);
        db().run(QStringLiteral("DELETE FROM TBL_TRANSAKSI"));
        db().run(QStringLiteral("DELETE FROM TDL_DETAILTRANSAKSI"));
        writeSetting(db(), QStringLiteral("statusppn"), QString::fromLatin1(c.statusppn));
        writeSetting(db(), QStringLiteral("includeppn"), QString::fromLatin1(c.includeppn));
        for (bool onTop : {true, false}) {
            const QString nota = onTop ? QStringLiteral("KS01000001") : QStringLiteral("KS01000002");
            const double total = ringUp(
                db(), {.kode = nota,
                       .tanggal = QStringLiteral("2026-12-10"),
                       .kembalidisc = 500,
                       .voucher = 2000,
                       .ppn = 3200,
                       .vatOnTop = onTop,
                       .items = {{.kode = QStringLiteral("A1"), .jumlah = 3, .harga = 10000.004, .discount = 1000},
                                 {.kode = QStringLiteral("A1"), .jumlah = 1, .harga = 5000}}});
            EXPECT_NEAR(total, onTop ? 34700.012 : 31500.012, 1e-6);
            // The till wrote the total to the sen.
            db().run(QStringLiteral("UPDATE TBL_TRANSAKSI SET total = ? WHERE KD_TRANSAKSI = ?"),
                     {onTop ? 34700.01 : 31500.01, nota});
        }
        ringUp(db(), {.kode = QStringLiteral("KS01000003"), .tanggal = QStringLiteral("2026-12-10")});  // no lines
        ringUp(db(), {.kode = QStringLiteral("KS01000004"),
                      .tanggal = QStringLiteral("2026-12-10"),
                      .offBy = 0.02,
                      .items = {{.kode = QStringLiteral("A1"), .jumlah = 1, .harga = 5000}}});
        // Another day is not checked.
        ringUp(db(), {.kode = QStringLiteral("KS01000005"),
                      .tanggal = QStringLiteral("2026-12-11"),
                      .offBy = 7,
                      .items = {{.kode = QStringLiteral("A1"), .jumlah = 1, .harga = 5000}}});

        const CashierBalanceRun run = checkCashierBalance(db(), QDate(2026, 12, 10));
        const bool vatOnTop = c.vatOnTop;
        EXPECT_EQ(status2(QStringLiteral("KS01000001")), vatOnTop ? QStringLiteral("a") : QStringLiteral("t"));
        EXPECT_EQ(status2(QStringLiteral("KS01000002")), vatOnTop ? QStringLiteral("t") : QStringLiteral("a"));
        EXPECT_EQ(status2(QStringLiteral("KS01000003")), QStringLiteral("t"));
        EXPECT_EQ(status2(QStringLiteral("KS01000004")), QStringLiteral("t"));  // two sen off
        EXPECT_EQ(status2(QStringLiteral("KS01000005")), QStringLiteral("a"));  // as the till wrote it
        EXPECT_EQ(run.sales, 4);
        EXPECT_EQ(run.unbalanced, 3);
        EXPECT_EQ(run.withoutLines, 1);
        EXPECT_DOUBLE_EQ(run.withoutLinesTotal, 0);
    }
    EXPECT_EQ(cashierCountText(1), QStringLiteral("1."));
    EXPECT_EQ(cashierCountText(0), QStringLiteral("."));
}

// A total a third of a sen off the lines balances (the rule compares to the
// sen); the sale corrected by the till becomes "a" at the next check.
TEST_F(CashierDayTest, BalancedToTheSen) {
    addTillItem(db(), QStringLiteral("A1"), 100);
    // 3 x 0.1 is 0.30000000000000004 in doubles; to the sen L = 0.30 + 0.20 =
    // 0.50, and the total 0.5033 is 0.50 too.
    ringUp(db(), {.kode = QStringLiteral("KS01000001"),
                  .tanggal = QStringLiteral("2026-12-10"),
                  .items = {{.kode = QStringLiteral("A1"), .jumlah = 3, .harga = 0.1},
                            {.kode = QStringLiteral("A1"), .jumlah = 1, .harga = 0.2}}});
    db().run(QStringLiteral("UPDATE TBL_TRANSAKSI SET total = 0.5033"));
    checkCashierBalance(db(), QDate(2026, 12, 10));
    EXPECT_EQ(status2(QStringLiteral("KS01000001")), QStringLiteral("a"));
    db().run(QStringLiteral("UPDATE TBL_TRANSAKSI SET total = 0.51"));
    checkCashierBalance(db(), QDate(2026, 12, 10));
    EXPECT_EQ(status2(QStringLiteral("KS01000001")), QStringLiteral("t"));
}

// With `closing` "y" a day is offered once one cashier has closed it, and
// lists only that cashier's sales; the other is named in a warning.
TEST_F(CashierDayTest, ClosingRuleOffersAndListsOnlyClosedSales) {
    addTillItem(db(), QStringLiteral("A1"), 1000);
    auto sale = [&](const char* nota, const char* tanggal, const char* kasir, const char* closing) {
        ringUp(db(), {.kode = QString::fromLatin1(nota),
                      .tanggal = QString::fromLatin1(tanggal),
                      .kasir = QString::fromLatin1(kasir),
                      .closing = QString::fromLatin1(closing),
                      .items = {{.kode = QStringLiteral("A1"), .jumlah = 1, .harga = 1000}}});
    };
    sale("KS01000011", "2026-12-11", "KS01", "s");
    sale("KS02000012", "2026-12-11", "KS02", "b");
    sale("KS02000013", "2026-12-11", "KS02", "b");
    sale("KS01000010", "2026-12-10", "KS01", "s");
    sale("KS02000009", "2026-12-09", "KS02", "b");  // nobody closed the 9th

    writeSetting(db(), QStringLiteral("closing"), QStringLiteral("n"));
    CashierDays open = cashierDays(db());
    EXPECT_EQ(open.days, (std::vector<QDate>{QDate(2026, 12, 9), QDate(2026, 12, 10), QDate(2026, 12, 11)}));
    EXPECT_TRUE(open.notClosed.empty());
    EXPECT_EQ(cashierDaySales(db(), QDate(2026, 12, 11)).size(), 3u);

    writeSetting(db(), QStringLiteral("closing"), QStringLiteral("y"));
    const CashierDays closed = cashierDays(db());
    EXPECT_EQ(closed.days, (std::vector<QDate>{QDate(2026, 12, 10), QDate(2026, 12, 11)}));
    ASSERT_EQ(closed.notClosed.size(), 2u);  // one per date and cashier
    EXPECT_EQ(closed.notClosed[0].tanggal, QDate(2026, 12, 9));
    EXPECT_EQ(closed.notClosed[1].tanggal, QDate(2026, 12, 11));
    EXPECT_EQ(closed.notClosed[1].title(), QStringLiteral("Kasir : KS02 belum tutup penjualan"));
    const std::vector<CashierSale> listed = cashierDaySales(db(), QDate(2026, 12, 11));
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_EQ(listed[0].kode, QStringLiteral("KS01000011"));
    EXPECT_DOUBLE_EQ(listed[0].total, 1000);
}

// A sale of 250 lines gives every line, in entry order.
TEST_F(CashierDayTest, EveryLineOfALongSale) {
    addTillItem(db(), QStringLiteral("A1"), 100000);
    CashierSaleIn sale{.kode = QStringLiteral("KS01000001"), .tanggal = QStringLiteral("2026-12-10")};
    for (int i = 1; i <= 250; ++i)
        sale.items.push_back({.kode = QStringLiteral("A1"), .jumlah = 1, .harga = double(i)});
    ringUp(db(), sale);
    const std::vector<CashierSaleLine> lines = cashierSaleLines(db(), QStringLiteral("KS01000001"));
    ASSERT_EQ(lines.size(), 250u);
    double sum = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
        EXPECT_DOUBLE_EQ(lines[i].harga, double(i + 1));
        if (i > 0) {
            EXPECT_GT(lines[i].id, lines[i - 1].id);
        }
        sum += lines[i].value();
    }
    EXPECT_DOUBLE_EQ(sum, 31375);  // 1 + 2 + ... + 250 = 250 x 251 / 2
}

TEST_F(CashierDayTest, MoveToHistoryTakesTheDaysImportedSales) {
    addTillItem(db(), QStringLiteral("A1"), 1000);
    addTillItem(db(), QStringLiteral("GONE"), 10);
    auto sale = [&](const char* nota, const char* tanggal) {
        ringUp(db(), {.kode = QString::fromLatin1(nota),
                      .tanggal = QString::fromLatin1(tanggal),
                      .items = {{.kode = QStringLiteral("A1"), .jumlah = 2, .harga = 1000},
                                {.kode = QStringLiteral("GONE"), .jumlah = 1, .harga = 500}}});
    };
    sale("KS01000001", "2026-12-10");
    sale("KS01000002", "2026-12-10");
    sale("KS01000003", "2026-12-10");
    sale("KS01000004", "2026-12-11");
    db().run(QStringLiteral("DELETE FROM barang WHERE kode = 'GONE'"));
    test::whenAgreed([&] { return cardCashierLines(db()); });  // the GONE lines become "x"
    // The import marked these imported; the second of the 10th stays waiting.
    db().run(QStringLiteral("UPDATE TBL_TRANSAKSI SET status = 's' WHERE KD_TRANSAKSI <> 'KS01000002'"));
    db().run(QStringLiteral("UPDATE TBL_TRANSAKSI SET status2 = 't' WHERE KD_TRANSAKSI = 'KS01000003'"));

    std::vector<QString> moving;
    const int moved = moveToHistory(db(), QDate(2026, 12, 10), QStringLiteral("GL1226AD0007"),
                                    [&moving](const QString& kode, int, int) {
                                        if (!kode.isEmpty()) moving.push_back(kode);
                                    });
    EXPECT_EQ(moved, 2);
    EXPECT_EQ(moving, (std::vector<QString>{QStringLiteral("KS01000001"), QStringLiteral("KS01000003")}));
    const std::vector<QStringList> history = queryRows(
        db(), QStringLiteral("SELECT KD_TRANSAKSI, TGL_TRANSAKSI, status, status2, no_jurnal, total, KD_KASIR "
                             "FROM TBL_TRANSAKSIHIS ORDER BY KD_TRANSAKSI"));
    ASSERT_EQ(history.size(), 2u);
    EXPECT_EQ(history[0], (QStringList{"KS01000001", "2026-12-10", "s", "a", "GL1226AD0007", "2500.000000", "KS01"}));
    EXPECT_EQ(history[1], (QStringList{"KS01000003", "2026-12-10", "s", "t", "GL1226AD0007", "2500.000000", "KS01"}));
    // Both lines of each, the "x" line too, in entry order.
    const std::vector<QStringList> lines =
        queryRows(db(), QStringLiteral("SELECT KD_TRANSAKSI, kode, status, jumlah_barang FROM TDL_DETAILTRANSAKSIHIS"));
    EXPECT_EQ(lines, (std::vector<QStringList>{{"KS01000001", "A1", "s", "2.000000"},
                                               {"KS01000001", "GONE", "x", "1.000000"},
                                               {"KS01000003", "A1", "s", "2.000000"},
                                               {"KS01000003", "GONE", "x", "1.000000"}}));
    // What stays live: the waiting sale of the 10th and the sale of the 11th, with their lines.
    EXPECT_EQ(queryRows(db(), QStringLiteral("SELECT KD_TRANSAKSI FROM TBL_TRANSAKSI ORDER BY KD_TRANSAKSI")),
              (std::vector<QStringList>{{"KS01000002"}, {"KS01000004"}}));
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM TDL_DETAILTRANSAKSI")), 4);
}

// Cashier days, purchases and sales in a random order, each day carded at
// its end: each item's stock equals its opening stock plus what its card
// brought in minus what it took out, and every till line is carded once.
TEST_F(CashierDayTest, StockEqualsOpeningPlusTheCard) {
    const QStringList items = {QStringLiteral("A1"), QStringLiteral("A2"), QStringLiteral("A3")};
    std::map<QString, double> opening;
    for (int i = 0; i < items.size(); ++i) {
        addTillItem(db(), items[i], 500 + 100 * i, 40);
        opening[items[i]] = 540 + 100 * i;
    }
    std::mt19937 random(72);
    int sales = 0, lines = 0;
    for (int day = 1; day <= 6; ++day) {
        const QDate date(2026, 11, day);
        for (int step = 0; step < 12; ++step) {
            const QString kode = items[int(random() % 3)];
            const double qty = 1 + int(random() % 6);
            const int kind = int(random() % 3);
            if (kind == 2) {
                CashierSaleIn sale{.kode = QStringLiteral("KS%1").arg(++sales, 8, 10, QLatin1Char('0')),
                                   .tanggal = isoDate(date)};
                const int n = 1 + int(random() % 3);
                for (int l = 0; l < n; ++l)
                    sale.items.push_back(
                        {.kode = items[int(random() % 3)], .jumlah = qty, .harga = 1500, .big = random() % 4 == 0});
                lines += n;
                ringUp(db(), sale);
            } else {
                StockMovement m;
                m.kode = kode;
                m.tanggal = date;
                m.noRef = kind == 0 ? QStringLiteral("PT%1").arg(step) : QStringLiteral("ST%1").arg(step);
                m.quantity = qty;
                m.bigUnit = random() % 3 == 0;
                m.price = 1200;
                m.direction = kind == 0 ? StockDirection::In : StockDirection::Out;
                moveStock(db(), m, StockPlace::Warehouse);
            }
        }
        const CashierCardRun run = test::whenAgreed([&] { return cardCashierLines(db()); });
        EXPECT_TRUE(run.complete());
    }
    ASSERT_GT(lines, 10);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM TDL_DETAILTRANSAKSI WHERE status = 's'")), lines);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM keluar_masuk2 WHERE no_ref LIKE 'KS%'")), lines);
    for (const QString& kode : items) {
        const QVariantList card =
            rowOf(db(),
                  QStringLiteral("SELECT coalesce(sum(masuk), 0), coalesce(sum(keluar), 0) FROM keluar_masuk2 "
                                 "WHERE inv_code = ?"),
                  {kode});
        const double stock = item(kode, "jumlah_akhir") + item(kode, "jumlah_etalase");
        EXPECT_DOUBLE_EQ(stock, opening[kode] + card[0].toDouble() - card[1].toDouble()) << kode.toStdString();
    }
}

}  // namespace
}  // namespace bx::test
