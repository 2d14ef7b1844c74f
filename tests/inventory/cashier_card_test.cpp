// Carding the cashier program's sale lines: the card row of a line, the
// lines left waiting, a line carded once by two workstations at once, and
// the card's running stock with the cashier rows among the others.
#include "inventory/cashier_card.h"
#include "inventory/stock_card_view.h"
#include "inventory/stocktake.h"
#include "masterdata/stock_card.h"
#include "platform/clock.h"
#include "stock_card_fixture.h"
#include "support/agreements.h"
#include "support/small_disk.h"

#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <optional>
#include <random>
#include <thread>

namespace bx::test {
namespace {

class CashierCardTest : public DbTest {
protected:
    double item(const char* kode, const char* column) {
        return db()
            .scalar(QStringLiteral("SELECT %1 FROM barang WHERE kode = ?").arg(QString::fromLatin1(column)),
                    {QString::fromLatin1(kode)})
            .toDouble();
    }
    int cardRows(const QString& noRef) {
        return db().scalar(QStringLiteral("SELECT count(*) FROM keluar_masuk2 WHERE no_ref = ?"), {noRef}).toInt();
    }
};

TEST_F(CashierCardTest, CardsEachLineOrLeavesItWaiting) {
    addCardItem(db(), QStringLiteral("L1"), QStringLiteral("Lem"), 100);
    addCashierSale(db(), QStringLiteral("K-001"), QStringLiteral("2026-05-02"), QStringLiteral("Umum"));
    addCashierSale(db(), QStringLiteral("K-002"), QStringLiteral("2026-05-03"), QStringLiteral("Bu Ani"));
    const qint64 big = addCashierLine(db(), {"K-001", "L1", "Lem", 2, "DUS", 24000, 76, "10:15:00"});
    const qint64 small = addCashierLine(db(), {"K-002", "L1", "Lem", 3, "PCS", 2100, 73, "11:00:00"});
    const qint64 gone = addCashierLine(db(), {"K-002", "zz9", "Obeng Kecil", 1, "PCS", 5000, 0});
    const qint64 foreign = addCashierLine(db(), {"K-002", "L1", "Lem", 1, "LUSIN", 20000, 61});
    const qint64 headless = addCashierLine(db(), {"K-404", "L1", "Lem", 1, "PCS", 2100, 60});
    // An item created after the screen was opened is found: items are read per line.
    addCardItem(db(), QStringLiteral("L2"), QStringLiteral("Paku"), 9);
    const qint64 later = addCashierLine(db(), {"K-001", "L2", "Paku", 1, "PCS", 500, 8});

    const CashierCardRun run = test::whenAgreed([&] { return cardCashierLines(db()); });
    EXPECT_EQ(run.pending, 6);
    EXPECT_EQ(run.carded, 3);
    EXPECT_FALSE(run.complete());

    // 2 DUS of 12 at 24,000: out 2 x 12 = 24 PCS at 24,000 / 12 = 2,000.
    const std::vector<QStringList> rows =
        queryRows(db(), QStringLiteral("SELECT tanggal, no_ref, nama, namaP, satuan, waktu, masuk, keluar, harga, sisa "
                                       "FROM keluar_masuk2 WHERE inv_code = 'L1' ORDER BY id"));
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0], (QStringList{"2026-05-02", "K-001", "Lem", "Umum", "DUS", "10:15:00", "0.000000", "24.000000",
                                    "2000.000000", "76.000000"}));
    EXPECT_EQ(rows[1], (QStringList{"2026-05-03", "K-002", "Lem", "Bu Ani", "PCS", "11:00:00", "0.000000", "3.000000",
                                    "2100.000000", "73.000000"}));
    EXPECT_EQ(cashierStatus(db(), big), QStringLiteral("s"));
    EXPECT_EQ(cashierStatus(db(), small), QStringLiteral("s"));
    EXPECT_EQ(cashierStatus(db(), later), QStringLiteral("s"));

    // `keluar` raised by 24 + 3 from 5; the quantities as they were.
    EXPECT_DOUBLE_EQ(item("L1", "keluar"), 32);
    EXPECT_DOUBLE_EQ(item("L1", "jumlah_akhir"), 100);
    EXPECT_DOUBLE_EQ(item("L1", "jumlah_etalase"), 0);
    EXPECT_DOUBLE_EQ(item("L2", "keluar"), 6);

    // The deleted item: its message, "x", no row.
    EXPECT_EQ(run.deletedItems, (QStringList{"Barang dengan kode : ZZ9, nama : OBENG KECIL sudah dihapus!"}));
    EXPECT_EQ(cashierStatus(db(), gone), QStringLiteral("x"));
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT count(*) FROM keluar_masuk2 WHERE inv_code = 'zz9'")).toInt(), 0);

    // A foreign unit and a missing header stay "b" and are listed.
    EXPECT_EQ(cashierStatus(db(), foreign), QStringLiteral("b"));
    EXPECT_EQ(cashierStatus(db(), headless), QStringLiteral("b"));
    ASSERT_EQ(run.notCarded.size(), 2);
    EXPECT_TRUE(run.notCarded[0].startsWith(QStringLiteral("K-002 - L1 (Lem): satuan LUSIN")))
        << run.notCarded[0].toStdString();
    EXPECT_TRUE(run.notCarded[1].startsWith(QStringLiteral("K-404 - L1 (Lem): nota")))
        << run.notCarded[1].toStdString();
    EXPECT_EQ(cardRows(QStringLiteral("K-404")), 0);
    const QString end = cashierCardEndText(run);
    EXPECT_TRUE(end.contains(run.notCarded[0]) && end.contains(run.notCarded[1]));

    // The next run offers only the two left waiting and cards nothing twice.
    const CashierCardRun again = test::whenAgreed([&] { return cardCashierLines(db()); });
    EXPECT_EQ(again.pending, 2);
    EXPECT_EQ(again.carded, 0);
    EXPECT_DOUBLE_EQ(item("L1", "keluar"), 32);
}

TEST_F(CashierCardTest, NothingPendingAndEverythingCarded) {
    EXPECT_EQ(cashierCardEndText(test::whenAgreed([&] { return cardCashierLines(db()); })),
              QStringLiteral("Semua data sudah di-Update!"));
    addCardItem(db(), QStringLiteral("L1"), QStringLiteral("Lem"), 10);
    addCashierSale(db(), QStringLiteral("K-001"), QStringLiteral("2026-05-02"), QStringLiteral("Umum"));
    addCashierLine(db(), {"K-001", "L1", "Lem", 1, "PCS", 2100, 9});
    std::vector<std::pair<int, int>> steps;
    const CashierCardRun run = test::whenAgreed(
        [&] { return cardCashierLines(db(), [&](int done, int total) { steps.emplace_back(done, total); }); });
    EXPECT_EQ(cashierCardEndText(run), QStringLiteral("Proses Update Selesai !"));
    EXPECT_EQ(steps, (std::vector<std::pair<int, int>>{{1, 1}}));
}

// A return at the till is a line of negative quantity: goods coming back,
// on the card as an incoming row of its size, with the till's stock after it.
TEST_F(CashierCardTest, AReturnAtTheTillComesBackOntoTheCard) {
    addCardItem(db(), QStringLiteral("L1"), QStringLiteral("Lem"), 100);
    addCashierSale(db(), QStringLiteral("K-009"), QStringLiteral("2026-05-04"), QStringLiteral("Bu Ani"));
    addCashierLine(db(), {"K-009", "L1", "Lem", -1, "DUS", 24000, 112, "12:30:00"});
    addCashierLine(db(), {"K-009", "L1", "Lem", 2, "PCS", 2100, 110, "12:31:00"});
    const CashierCardRun run = test::whenAgreed([&] { return cardCashierLines(db()); });
    EXPECT_TRUE(run.complete()) << run.notCarded.join("; ").toStdString();
    // 1 DUS of 12 back at 24,000 / 12 = 2,000 a PCS; then 2 PCS out.
    EXPECT_EQ(queryLines(db(), QStringLiteral("SELECT satuan, masuk, keluar, harga, sisa FROM keluar_masuk2 "
                                              "WHERE no_ref = 'K-009' ORDER BY id")),
              (std::vector<QString>{"DUS|12.000000|0.000000|2000.000000|112.000000",
                                    "PCS|0.000000|2.000000|2100.000000|110.000000"}));
    // In and out since the closing (out was 5); the stock itself is the till's.
    EXPECT_DOUBLE_EQ(item("L1", "masuk"), 12);
    EXPECT_DOUBLE_EQ(item("L1", "keluar"), 7);
    EXPECT_DOUBLE_EQ(item("L1", "jumlah_akhir"), 100);
    // The card's view reads the stock before the first row back: 112 - 12 = 100.
    const StockCard card = readStockCard(db(), QStringLiteral("L1"), QDate(2026, 5, 1), QDate(2026, 5, 31));
    EXPECT_DOUBLE_EQ(card.before, 100);
}

// The till writes a unit as it likes ("dus" for DUS): it is the item's unit
// as every reader takes it. The line is carded as 1 DUS of 12 PCS, and a count
// of the day before reads the shop window the same whether the line waits or
// is carded: 8 left now, 8 + 12 = 20 at the end of 1 May. (The row keeps
// the unit as the till wrote it.)
TEST_F(CashierCardTest, AUnitWrittenInAnotherCaseIsTheItemsOwn) {
    addCardItem(db(), QStringLiteral("L1"), QStringLiteral("Lem"), 100);
    db().run(QStringLiteral("UPDATE barang SET jumlah_etalase = 8 WHERE kode = 'L1'"));
    addCashierSale(db(), QStringLiteral("K-001"), QStringLiteral("2026-05-02"), QStringLiteral("Umum"));
    addCashierLine(db(), {"K-001", "L1", "Lem", 1, "dus", 24000, 96, "10:15:00"});
    const QDate before(2026, 5, 1);
    EXPECT_DOUBLE_EQ(quantityAtDayEnd(db(), QStringLiteral("L1"), CountPlace::Etalase, before), 20);
    const CashierCardRun run = test::whenAgreed([&] { return cardCashierLines(db()); });
    EXPECT_TRUE(run.complete()) << run.notCarded.join(u'\n').toStdString();
    EXPECT_EQ(
        queryLines(db(), QStringLiteral("SELECT satuan, keluar, tempat FROM keluar_masuk2 WHERE no_ref = 'K-001'")),
        (std::vector<QString>{"dus|12.000000|E"}));
    EXPECT_DOUBLE_EQ(quantityAtDayEnd(db(), QStringLiteral("L1"), CountPlace::Etalase, before), 20);
}

// "Update Kartu" on a disk that fills: the run stops with the full disk's
// own message, as every save says it (SQLite ends a rollback journal's
// transaction itself, so no line's savepoint is left to go back to; on the
// server the failing disk ends it as well). No line is carded, every line
// still waits, and once space is freed the next run cards them all.
TEST(CashierCardFullDisk, TheRunStopsWithTheFullDisksMessageAndEveryLineWaits) {
    SmallDisk disk;  // before the database: it opens through it
    TestDb book;
    Database& db = book.db();
    const bool pg = db.engine() == Engine::Postgres;
    if (pg) {
        // The server's disk fills: every write of a card row fails with disk_full.
        db.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS disk_full (code text)"));
        db.exec(QStringLiteral(
            "CREATE OR REPLACE FUNCTION disk_full_check() RETURNS trigger LANGUAGE plpgsql AS $$ DECLARE c text; BEGIN "
            "SELECT code INTO c FROM disk_full LIMIT 1; IF c IS NOT NULL THEN RAISE EXCEPTION 'could not write: %', "
            "c USING ERRCODE = c; END IF; RETURN NEW; END $$"));
        db.exec(
            QStringLiteral("CREATE TRIGGER disk_full_check BEFORE INSERT OR UPDATE ON keluar_masuk2 FOR EACH ROW "
                           "EXECUTE FUNCTION disk_full_check()"));
    } else {
        db.exec(QStringLiteral("PRAGMA journal_mode = DELETE"));
    }
    addCardItem(db, QStringLiteral("L1"), QStringLiteral("Lem"), 100);
    addCashierSale(db, QStringLiteral("K-001"), QStringLiteral("2026-05-02"), QStringLiteral("Umum"));
    for (int i = 1; i <= 3; ++i)
        addCashierLine(db, {QStringLiteral("K-001"), QStringLiteral("L1"), QStringLiteral("Lem"), double(i),
                            QStringLiteral("PCS"), 2100, 100.0 - i});
    const auto waiting = [&db] {
        return db.scalar(QStringLiteral("SELECT count(*) FROM TDL_DETAILTRANSAKSI WHERE status = 'b'")).toInt();
    };
    const auto cardRows = [&db] { return db.scalar(QStringLiteral("SELECT count(*) FROM keluar_masuk2")).toInt(); };
    if (pg)
        db.exec(QStringLiteral("INSERT INTO disk_full VALUES ('disk_full')"));
    else
        SmallDisk::fill();
    QString told;
    try {
        test::whenAgreed([&] { return cardCashierLines(db); });
        ADD_FAILURE() << "carded on a full disk";
    } catch (const DiskError& e) {
        told = e.text();
    } catch (const std::exception& e) {
        told = QString::fromUtf8(e.what());
    }
    if (pg)
        db.exec(QStringLiteral("DELETE FROM disk_full"));
    else
        SmallDisk::free();
    EXPECT_EQ(told.toStdString(),
              "Disk penuh: database tidak dapat ditulis. Dokumen tidak tersimpan.\n"
              "Kosongkan sebagian isi disk tempat database berada, lalu simpan lagi.");
    EXPECT_EQ(waiting(), 3);
    EXPECT_EQ(cardRows(), 0);
    EXPECT_DOUBLE_EQ(db.scalar(QStringLiteral("SELECT keluar FROM barang WHERE kode = 'L1'")).toDouble(), 5);

    const CashierCardRun run = test::whenAgreed([&] { return cardCashierLines(db); });
    EXPECT_TRUE(run.complete()) << run.notCarded.join(u'\n').toStdString();
    EXPECT_EQ(waiting(), 0);
    EXPECT_EQ(cardRows(), 3);
    // 5 before, and 1 + 2 + 3 PCS.
    EXPECT_DOUBLE_EQ(db.scalar(QStringLiteral("SELECT keluar FROM barang WHERE kode = 'L1'")).toDouble(), 11);
}

// Two workstations run the update at once over the same lines: every line is
// on the card once and `keluar` holds each quantity once.
TEST_F(CashierCardTest, TwoWorkstationsCardEveryLineOnce) {
    constexpr int kLines = 300;
    addCardItem(db(), QStringLiteral("L1"), QStringLiteral("Lem"), 0);
    addCashierSale(db(), QStringLiteral("K-001"), QStringLiteral("2026-05-02"), QStringLiteral("Umum"));
    double sold = 0;
    for (int i = 1; i <= kLines; ++i) {
        addCashierLine(db(),
                       {QStringLiteral("K-001"), QStringLiteral("L1"), QStringLiteral("Lem"), double(i % 7 + 1),
                        QStringLiteral("PCS"), 1000, 0, QStringLiteral("10:%1:00").arg(i % 60, 2, 10, QChar('0'))});
        sold += i % 7 + 1;
    }
    std::atomic<int> carded{0}, failures{0};
    auto workstation = [&] {
        try {
            auto other = m_db.openSecond();
            carded += test::whenAgreed([&] { return cardCashierLines(*other); }).carded;
        } catch (const std::exception& e) {
            ADD_FAILURE() << e.what();
            ++failures;
        }
    };
    std::thread a(workstation), b(workstation);
    a.join();
    b.join();
    ASSERT_EQ(failures.load(), 0);
    EXPECT_EQ(carded.load(), kLines);
    EXPECT_EQ(cardRows(QStringLiteral("K-001")), kLines);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT count(*) FROM TDL_DETAILTRANSAKSI WHERE status = 's'")).toInt(),
              kLines);
    // 5 at the start plus every quantity once.
    EXPECT_DOUBLE_EQ(item("L1", "keluar"), 5 + sold);
    EXPECT_DOUBLE_EQ(
        db().scalar(QStringLiteral("SELECT sum(keluar) FROM keluar_masuk2 WHERE inv_code = 'L1'")).toDouble(), sold);
}

// A random series of purchases, corrections and cashier sales, each sale
// carded at once: in entry order each row's `sisa` is the previous one's plus
// in minus out, except the cashier rows, whose `sisa` is the line's (the
// cashier program holds the stock; here its stock after a sale is sometimes
// off by one from the card's, as after a count on the till).
TEST_F(CashierCardTest, CardRowsKeepTheRunningStock) {
    clock::setFixed(QDateTime(QDate(2026, 5, 2), QTime(9, 0)));
    addCardItem(db(), QStringLiteral("L1"), QStringLiteral("Lem"), 50);
    std::mt19937 random(55);
    std::map<qint64, double> lineSisa;  // by card row: the cashier line's sisa
    for (int i = 0; i < 60; ++i) {
        const int kind = int(random() % 3);
        const double qty = 1 + int(random() % 5);
        if (kind == 0) {
            StockMovement in;
            in.kode = QStringLiteral("L1");
            in.tanggal = QDate(2026, 5, 2);
            in.noRef = QStringLiteral("PB");
            in.quantity = qty;
            in.price = 900;
            in.direction = StockDirection::In;
            moveStock(db(), in, StockPlace::Warehouse);
        } else if (kind == 1) {
            correctStock(db(), QStringLiteral("L1"), StockPlace::ShopWindow, -qty, QStringLiteral("Admin"));
        } else {
            // The cashier program lowers the stock itself and writes the stock after.
            db().run(QStringLiteral("UPDATE barang SET jumlah_akhir = jumlah_akhir - ? WHERE kode = 'L1'"), {qty});
            const double stock = item("L1", "jumlah_akhir") + item("L1", "jumlah_etalase");
            const double sisa = i % 4 == 0 ? stock + 1 : stock;
            const QString nota = QStringLiteral("K-%1").arg(i);
            addCashierSale(db(), nota, QStringLiteral("2026-05-02"), QStringLiteral("Umum"));
            addCashierLine(db(),
                           {nota, QStringLiteral("L1"), QStringLiteral("Lem"), qty, QStringLiteral("PCS"), 2100, sisa});
            ASSERT_EQ(test::whenAgreed([&] { return cardCashierLines(db()); }).carded, 1);
            lineSisa[db().scalar(QStringLiteral("SELECT max(id) FROM keluar_masuk2")).toLongLong()] = sisa;
            if (sisa != stock)  // the till's count corrected, as the cashier program keeps it
                db().run(QStringLiteral("UPDATE barang SET jumlah_akhir = jumlah_akhir + 1 WHERE kode = 'L1'"));
        }
    }
    clock::clearFixed();
    ASSERT_GE(lineSisa.size(), 5u);
    std::optional<double> previous;
    int checked = 0;
    for (const StockCardRow& row : readStockCardEntries(db(), QStringLiteral("L1"), 0, 1LL << 40)) {
        if (auto it = lineSisa.find(row.id); it != lineSisa.end()) {
            EXPECT_DOUBLE_EQ(row.sisa, it->second) << row.id;
        } else if (previous) {
            EXPECT_DOUBLE_EQ(row.sisa, *previous + row.masuk - row.keluar) << row.id;
        }
        previous = row.sisa;
        ++checked;
    }
    EXPECT_EQ(checked, 60);
}

}  // namespace
}  // namespace bx::test

namespace bx::test {
namespace {

// The sample's till item: November by date leaves out the back-dated sale of
// 31 October, which entry order shows between; carding the three December
// lines brings the card to the item's stock.
TEST(StockCardSample, NovemberInBothOrdersAndTheDecemberLinesCarded) {
    TestDb sample;
    MessageRecorder messages;
    runEverySampleScript(sample.db());
    Database& db = sample.db();
    const QString kode = QStringLiteral("SMP-001");
    const CardDisplay november = cardByDate(db, kode, QDate(2026, 11, 1), QDate(2026, 11, 30));
    ASSERT_EQ(november.rows.size(), 4u);
    EXPECT_DOUBLE_EQ(*november.before, 198);  // 162 + 36 - 0: the till's stock before 3 November
    EXPECT_DOUBLE_EQ(november.masuk, 48);
    EXPECT_DOUBLE_EQ(november.keluar, 72);  // 36 + 12 + 24
    EXPECT_DOUBLE_EQ(*november.after(), 174);
    const CardDisplay entry = cardByEntry(db, kode, november.firstId, november.lastId);
    ASSERT_EQ(entry.rows.size(), 5u);
    EXPECT_EQ(entry.rows[1].tanggal, QDate(2026, 10, 31));

    const CashierCardRun run = test::whenAgreed([&] { return cardCashierLines(db); });
    EXPECT_EQ(run.carded, 3 + 11);  // this item's three and the eleven lines of the two cashier days
    EXPECT_TRUE(run.complete());
    const CardDisplay december = cardByDate(db, kode, QDate(2026, 12, 1), QDate(2026, 12, 31));
    ASSERT_EQ(december.rows.size(), 3u);
    EXPECT_DOUBLE_EQ(december.keluar, 21);  // 6 + 12 + 3
    EXPECT_DOUBLE_EQ(
        *december.after(),
        db.scalar(QStringLiteral("SELECT jumlah_akhir + jumlah_etalase FROM barang WHERE kode = ?"), {kode})
            .toDouble());
    EXPECT_DOUBLE_EQ(db.scalar(QStringLiteral("SELECT keluar FROM barang WHERE kode = ?"), {kode}).toDouble(), 21);
}

}  // namespace
}  // namespace bx::test
