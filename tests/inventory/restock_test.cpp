// The per-item re-stock: the search, the posting (journal, item, stock card,
// re-stock document), what a movement in between does to it, numbers formed
// in the save, failures that write nothing, and the printed note.
#include "inventory/restock.h"
#include "core/doc_number.h"
#include "core/save_lock.h"
#include "inventory/restock_print.h"
#include "inventory/stocktake_posting.h"
#include "inventory_fixture.h"
#include "ledger/ledger_fixture.h"
#include "masterdata/stock_card.h"
#include "platform/errors.h"
#include "platform/report_pages.h"
#include "support/golden_text.h"

#include <gtest/gtest.h>

namespace bx::test {
namespace {

const QString kRestockAlat = QStringLiteral("1-Per");  // the inventory account addStockItem gives

class Restock : public LedgerTest {
protected:
    void SetUp() override {
        LedgerTest::SetUp();
        addAccount(db(), kRestockAlat, QStringLiteral("Persediaan Alat"), QStringLiteral("AKTIVA"),
                   QStringLiteral("D"));
        // Bor: 10 in the warehouse and 4 in the shop window at 1,500.
        addStockItem(db(), {.kode = QStringLiteral("A1"), .nama = QStringLiteral("Bor"), .gudang = 10, .etalase = 4});
        addStockItem(db(), {.kode = QStringLiteral("A2"), .nama = QStringLiteral("Cat"), .gudang = 5});
        addStockItem(db(), {.kode = QStringLiteral("A3"), .nama = QStringLiteral("Dempul"), .gudang = 8});
        db().run(QStringLiteral("UPDATE barang SET hpp = 1500 WHERE kode = 'A1'"));  // A2 1,000
        db().run(QStringLiteral("UPDATE barang SET hpp = 0 WHERE kode = 'A3'"));
    }
    double v(const QString& kode, const char* column) { return itemValue(db(), kode, QString::fromLatin1(column)); }
    PickAccount account(const QString& perkiraan) { return {perkiraan, QStringLiteral("Akun ") + perkiraan, {}}; }
    // The item's search row at `place`, counted `selisih` from its stored quantity.
    RestockRow counted(const QString& kode, double selisih, double semua, CountPlace place) {
        RestockRow row;
        for (const RestockRow& r : searchRestockItems(db(), RestockField::Code, kode, place, 13))
            if (r.kode == kode) row = r;
        row.kode = kode;
        row.manual = row.komputer + selisih;
        row.selisih = selisih;
        row.jumlah = semua;
        return row;
    }
    RestockDocument document(const QString& kode, double selisih, double semua, CountPlace place,
                             const QString& perkiraan) {
        RestockDocument doc = restockDocument(db(), counted(kode, selisih, semua, place), account(perkiraan), place);
        doc.tanggal = QDate(2024, 3, 15);
        doc.userName = QStringLiteral("Budi");
        return doc;
    }
    QStringList linesOf(const QString& nomor) { return journalLines(db(), nomor); }
    void startOver() {
        for (const char* table : {"djurnal", "hjurnal", "keluar_masuk2", "hstock", "dstock"})
            db().run(QStringLiteral("DELETE FROM ") + QString::fromLatin1(table));
        db().run(QStringLiteral("UPDATE coa SET debet1 = 0, kredit1 = 0, saldo1 = 0"));
        db().run(
            QStringLiteral("UPDATE barang SET masuk = 0, keluar = 0, manual = 0, beda = 0, manual_e = 0, beda_e = 0, "
                           "jumlah_akhir = CASE kode WHEN 'A1' THEN 10 WHEN 'A2' THEN 5 ELSE 8 END, "
                           "jumlah_etalase = CASE kode WHEN 'A1' THEN 4 ELSE 0 END"));
    }
    int counter(Counter c) { return readCounter(db(), c, QStringLiteral("A1")); }
};

TEST_F(Restock, TheDifferencePostsAsTheCountGaveIt) {
    struct Case {
        const char* name;
        const char* kode;
        CountPlace place;
        double selisih, semua;
        QString perkiraan;
        QStringList lines;  // the journal
        double jumlah;      // hjurnal.jumlah and the card's and line's total
        const char *stock, *manual, *beda, *counter;
        double stockAfter, counterAfter;
        double cardIn, cardOut, sisa;
        const char *posisi, *lokasi;
        double laba, rugi, rl;  // the profit account's saldo1 after
    };
    const Case cases[] = {
        // 10 + 4 counted 7 in the warehouse: 3 x 1,500 = 4,500 lost; 10 - 3 = 7;
        // sisa 14 - 3 = 11; the expense lowers the profit by 4,500.
        {"lossGudang",
         "A1",
         CountPlace::Gudang,
         -3,
         14,
         kListrik,
         {"06.1101 4500/0", "1-Per 0/4500"},
         4500,
         "jumlah_akhir",
         "manual",
         "beda",
         "keluar",
         7,
         3,
         0,
         3,
         11,
         "Rugi",
         "Gudang",
         0,
         4500,
         -4500},
        // The same count in the shop window: 4 - 3 = 1; sisa 11.
        {"lossEtalase",
         "A1",
         CountPlace::Etalase,
         -3,
         14,
         kListrik,
         {"06.1101 4500/0", "1-Per 0/4500"},
         4500,
         "jumlah_etalase",
         "manual_e",
         "beda_e",
         "keluar",
         1,
         3,
         0,
         3,
         11,
         "Rugi",
         "Etalase",
         0,
         4500,
         -4500},
        // +2.5 at 1,000: 2,500.00 on both lines; 5 + 2.5 = 7.5; the profit +2,500.
        {"gain",
         "A2",
         CountPlace::Gudang,
         2.5,
         5,
         kPenjualan,
         {"1-Per 2500/0", "04.1101 0/2500"},
         2500,
         "jumlah_akhir",
         "manual",
         "beda",
         "masuk",
         7.5,
         2.5,
         2.5,
         0,
         7.5,
         "Laba",
         "Gudang",
         2500,
         0,
         2500},
        // Cost 0: the journal is its header alone; 8 - 2 = 6 and its card row.
        {"costZero", "A3",   CountPlace::Gudang,
         -2,         8,      kListrik,
         {},         0,      "jumlah_akhir",
         "manual",   "beda", "keluar",
         6,          2,      0,
         2,          6,      "Rugi",
         "Gudang",   0,      0,
         0},
        // An HPP gain account is debit-normal: a gain lowers its saldo1 and
        // raises the profit by 1,500.
        {"hppGain",
         "A1",
         CountPlace::Gudang,
         1,
         14,
         kHpp,
         {"1-Per 1500/0", "05.1101 0/1500"},
         1500,
         "jumlah_akhir",
         "manual",
         "beda",
         "masuk",
         11,
         1,
         1,
         0,
         15,
         "Laba",
         "Gudang",
         1500,
         0,
         1500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        startOver();
        const QString kode = QString::fromLatin1(c.kode);
        const PostedRestock posted = postRestock(db(), document(kode, c.selisih, c.semua, c.place, c.perkiraan));
        EXPECT_EQ(linesOf(posted.journal), c.lines);
        const QVariantList h = db().firstRow(
            QStringLiteral("SELECT kode, no_ref, keterangan, jumlah, tanggal FROM hjurnal WHERE nomor = ?"),
            {posted.journal});
        ASSERT_FALSE(h.isEmpty());
        EXPECT_EQ(h[0].toString(), QStringLiteral("um"));
        EXPECT_EQ(h[1].toString(), QStringLiteral("Re-Stock"));
        EXPECT_EQ(h[2].toString(), QStringLiteral("Re-Stock: ") + kode);
        EXPECT_DOUBLE_EQ(h[3].toDouble(), c.jumlah);
        EXPECT_EQ(h[4].toString(), QStringLiteral("2024-03-15"));
        EXPECT_DOUBLE_EQ(v(kode, c.stock), c.stockAfter);
        EXPECT_DOUBLE_EQ(v(kode, c.manual), c.stockAfter);
        EXPECT_DOUBLE_EQ(v(kode, c.beda), 0);
        EXPECT_DOUBLE_EQ(v(kode, c.counter), c.counterAfter);
        const QVariantList card =
            rowOf(db(),
                  QStringLiteral("SELECT masuk, keluar, harga, total, sisa, no_ref, namaP FROM keluar_masuk2 "
                                 "WHERE inv_code = ?"),
                  {kode});
        ASSERT_FALSE(card.isEmpty());
        EXPECT_DOUBLE_EQ(card[0].toDouble(), c.cardIn);
        EXPECT_DOUBLE_EQ(card[1].toDouble(), c.cardOut);
        EXPECT_DOUBLE_EQ(card[3].toDouble(), c.jumlah);
        EXPECT_DOUBLE_EQ(card[4].toDouble(), c.sisa);
        EXPECT_EQ(card[5].toString(), posted.journal);  // the journal's number, not the re-stock's
        EXPECT_EQ(card[6].toString(),
                  (c.cardIn > 0 ? QStringLiteral("Re-Stock (+) by: ") : QStringLiteral("Re-Stock (-) by: ")) +
                      QStringLiteral("Budi"));
        const QVariantList rs = db().firstRow(
            QStringLiteral("SELECT h.posisi, h.lokasi, h.perkiraan_no, d.jumlah, d.total, d.laba, d.rugi, d.kode "
                           "FROM hstock h JOIN dstock d ON d.nomor = h.nomor WHERE h.nomor = ?"),
            {posted.restock});
        ASSERT_FALSE(rs.isEmpty());
        EXPECT_EQ(rs[0].toString(), QString::fromLatin1(c.posisi));
        EXPECT_EQ(rs[1].toString(), QString::fromLatin1(c.lokasi));
        EXPECT_EQ(rs[2].toString(), c.perkiraan);
        EXPECT_DOUBLE_EQ(rs[3].toDouble(), std::abs(c.selisih));
        EXPECT_DOUBLE_EQ(rs[4].toDouble(), c.jumlah);
        EXPECT_DOUBLE_EQ(rs[5].toDouble(), c.laba);
        EXPECT_DOUBLE_EQ(rs[6].toDouble(), c.rugi);
        EXPECT_TRUE(posted.restock.startsWith(QStringLiteral("RS0324A1")));
        EXPECT_DOUBLE_EQ(totalsOf(db(), kLaba).saldo1, c.rl);
        expectRunningTotalsMatchLines(db(), kLaba);
        EXPECT_TRUE(saveLockFree(db()));
    }
}

// Bor's last count left a difference of -2: the search shows it and it is
// re-stocked without typing a count.
TEST_F(Restock, AStoredDifferenceIsReStockedWithoutTyping) {
    storeCount(db(), QStringLiteral("A1"), CountPlace::Gudang, QStringLiteral("8"));
    const std::vector<RestockRow> rows =
        searchRestockItems(db(), RestockField::Name, QStringLiteral("bor"), CountPlace::Gudang, 13);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_DOUBLE_EQ(rows[0].komputer, 10);
    EXPECT_DOUBLE_EQ(rows[0].manual, 8);
    EXPECT_DOUBLE_EQ(rows[0].selisih, -2);
    EXPECT_DOUBLE_EQ(rows[0].jumlah, 14);
    RestockDocument doc = restockDocument(db(), rows[0], account(kListrik), CountPlace::Gudang);
    doc.tanggal = QDate(2024, 3, 15);
    EXPECT_DOUBLE_EQ(doc.counted, 8);
    EXPECT_EQ(doc.side, RestockSide::Loss);
    EXPECT_DOUBLE_EQ(doc.jumlah, 2);
    EXPECT_DOUBLE_EQ(doc.total, 3000);  // 2 x 1,500
    postRestock(db(), doc);
    EXPECT_DOUBLE_EQ(v(QStringLiteral("A1"), "jumlah_akhir"), 8);
    EXPECT_DOUBLE_EQ(v(QStringLiteral("A1"), "beda"), 0);
}

// A sale of 2 between the search (10 in the warehouse, 14 in all) and the
// posting of -3: the warehouse goes 10 - 2 - 3 = 5, the card's sisa
// 14 - 2 - 3 = 9 (not the 11 the search would give).
TEST_F(Restock, AMovementBetweenSearchAndPostingIsKept) {
    const RestockDocument doc = document(QStringLiteral("A1"), -3, 14, CountPlace::Gudang, kListrik);
    StockMovement sale;
    sale.kode = QStringLiteral("A1");
    sale.tanggal = QDate(2024, 3, 15);
    sale.noRef = QStringLiteral("ST0324A10001");
    sale.party = QStringLiteral("Toko Makmur");
    sale.quantity = 2;
    sale.price = 2000;
    moveStock(db(), sale, StockPlace::Warehouse);
    const PostedRestock posted = postRestock(db(), doc);
    EXPECT_DOUBLE_EQ(v(QStringLiteral("A1"), "jumlah_akhir"), 5);
    EXPECT_DOUBLE_EQ(v(QStringLiteral("A1"), "manual"), 5);
    EXPECT_DOUBLE_EQ(posted.card.sisa, 9);
    // Stock equals the card: 14 at the start, out 2 and 3.
    EXPECT_DOUBLE_EQ(db().scalar(QStringLiteral("SELECT 14 + sum(masuk) - sum(keluar) FROM keluar_masuk2 "
                                                "WHERE inv_code = 'A1'"))
                         .toDouble(),
                     v(QStringLiteral("A1"), "jumlah_akhir") + v(QStringLiteral("A1"), "jumlah_etalase"));
}

// Two workstations showing the same proposals store two numbers of each.
TEST_F(Restock, TheSameProposalsStoreTwoNumbers) {
    const RestockDocument first = document(QStringLiteral("A1"), -1, 14, CountPlace::Gudang, kListrik);
    const RestockDocument second = document(QStringLiteral("A2"), -1, 5, CountPlace::Gudang, kListrik);
    ASSERT_EQ(first.shownJournal, second.shownJournal);
    ASSERT_EQ(first.shownRestock, second.shownRestock);
    const PostedRestock a = postRestock(db(), first);
    const PostedRestock b = postRestock(db(), second);
    EXPECT_EQ(a.journal, first.shownJournal);
    EXPECT_EQ(a.restock, first.shownRestock);
    EXPECT_FALSE(a.renumbered);
    EXPECT_NE(a.journal, b.journal);
    EXPECT_NE(a.restock, b.restock);
    EXPECT_TRUE(b.renumbered);
    EXPECT_EQ(rowCount(db(), QStringLiteral("hstock")), 2);
    EXPECT_EQ(counter(Counter::rs), 2);
    EXPECT_EQ(counter(Counter::GL), 2);
}

void failDstockInserts(Database& db) {
    if (db.engine() == Engine::Postgres) {
        db.exec(
            QStringLiteral("CREATE FUNCTION bx_fail_restock() RETURNS trigger AS $$ BEGIN "
                           "RAISE EXCEPTION 'dstock rusak'; END $$ LANGUAGE plpgsql"));
        db.exec(
            QStringLiteral("CREATE TRIGGER bx_fail_restock BEFORE INSERT ON dstock FOR EACH ROW "
                           "EXECUTE FUNCTION bx_fail_restock()"));
    } else {
        db.exec(
            QStringLiteral("CREATE TRIGGER bx_fail_restock BEFORE INSERT ON dstock "
                           "BEGIN SELECT RAISE(ABORT, 'dstock rusak'); END"));
    }
}

void dropDstockFailure(Database& db) {
    if (db.engine() == Engine::Postgres) {
        db.exec(QStringLiteral("DROP TRIGGER bx_fail_restock ON dstock"));
        db.exec(QStringLiteral("DROP FUNCTION bx_fail_restock()"));
    } else {
        db.exec(QStringLiteral("DROP TRIGGER bx_fail_restock"));
    }
}

TEST_F(Restock, ALockTakenOrAFailureAfterTheJournalWritesNothing) {
    struct Case {
        const char* name;
        std::function<void(Database&)> before, after;
        QString expected;  // a part of the message
    };
    const std::vector<Case> cases = {
        {"lockTaken",
         [](Database& d) { d.run(QStringLiteral("UPDATE status SET Status = 'n' WHERE transaksi = 'simpan'")); },
         [](Database& d) { d.run(QStringLiteral("UPDATE status SET Status = 'y' WHERE transaksi = 'simpan'")); },
         QStringLiteral("User lain sedang melakukan penyimpanan.")},
        {"failsAfterTheJournal", failDstockInserts, dropDstockFailure, QString::fromLatin1(kRestockFailed)},
        {"itemGone", [](Database& d) { d.run(QStringLiteral("DELETE FROM barang WHERE kode = 'A1'")); },
         [](Database&) {}, QStringLiteral("A1")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const RestockDocument doc = document(QStringLiteral("A1"), -3, 14, CountPlace::Gudang, kListrik);
        c.before(db());
        const bool lockTaken = !saveLockFree(db());
        try {
            postRestock(db(), doc);
            ADD_FAILURE() << "posted";
        } catch (const AppError& e) {
            EXPECT_TRUE(e.text().contains(c.expected)) << e.text().toStdString();
        }
        EXPECT_EQ(lockTaken, !saveLockFree(db()));  // another's lock stays, ours is freed
        c.after(db());
        for (const char* table : {"hjurnal", "djurnal", "keluar_masuk2", "hstock", "dstock"})
            EXPECT_EQ(rowCount(db(), QString::fromLatin1(table)), 0) << table;
        EXPECT_EQ(counter(Counter::GL), 0);
        EXPECT_EQ(counter(Counter::rs), 0);
        EXPECT_DOUBLE_EQ(totalsOf(db(), kRestockAlat).saldo1, 0);
        if (c.name != std::string("itemGone")) {
            EXPECT_DOUBLE_EQ(v(QStringLiteral("A1"), "jumlah_akhir"), 10);
            EXPECT_DOUBLE_EQ(v(QStringLiteral("A1"), "keluar"), 0);
        }
    }
}

TEST_F(Restock, WhatIsGivenIsCheckedBeforeTheLock) {
    struct Case {
        const char* name;
        std::function<void(RestockDocument&)> change;
        QString expected;
    };
    const std::vector<Case> cases = {
        {"noAccount", [](RestockDocument& d) { d.account = {}; }, QStringLiteral("Perkiraan harus di-isi !")},
        {"noQuantity", [](RestockDocument& d) { d.jumlah = 0; }, QStringLiteral("baris 1")},
        // 3 x 1,500 is 4,500, not 4,000.
        {"wrongTotal", [](RestockDocument& d) { d.total = 4000; }, QStringLiteral("baris 1")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RestockDocument doc = document(QStringLiteral("A1"), -3, 14, CountPlace::Gudang, kListrik);
        c.change(doc);
        EXPECT_THROW(
            {
                try {
                    postRestock(db(), doc);
                } catch (const ValidationError& e) {
                    EXPECT_TRUE(e.text().contains(c.expected)) << e.text().toStdString();
                    throw;
                }
            },
            ValidationError);
        EXPECT_EQ(rowCount(db(), QStringLiteral("hjurnal")), 0);
        EXPECT_EQ(counter(Counter::GL), 0);
    }
}

// A count below 0 or beyond what the books hold as a quantity, an item made
// inactive since its search, and a count already re-stocked (the same
// posting pressed again, the chooser's "Pilih" again on the row of the first
// search, or the other workstation's posting) are refused: the database is
// as before, every table of it. Bor stood at 190 - 5 = 185 after the first
// posting; today the second would take it to 180.
TEST_F(Restock, ACountBelowZeroAnInactiveItemAndACountPostedAlreadyAreRefused) {
    db().run(QStringLiteral("UPDATE barang SET jumlah_akhir = 190 WHERE kode = 'A1'"));
    struct Case {
        const char* name;
        // Makes the document, doing what comes before it.
        std::function<RestockDocument()> prepare;
        QString expected;   // the message
        double stockAfter;  // Bor's warehouse quantity after the refusal
    };
    const QString posted =
        QStringLiteral("Barang A1 di Gudang sudah di Re-Stock setelah dicari.\nCari ulang barangnya dan hitung lagi !");
    const std::vector<Case> cases = {
        {"negativeCount",
         [&] {
             RestockDocument doc = document(QStringLiteral("A1"), -195, 204, CountPlace::Gudang, kListrik);
             EXPECT_DOUBLE_EQ(doc.counted, -5);
             return doc;
         },
         QStringLiteral("Jumlah di rak tidak boleh negatif !"), 190},
        {"negativeCountInTheShopWindow",
         [&] { return document(QStringLiteral("A1"), -5, 194, CountPlace::Etalase, kListrik); },
         QStringLiteral("Jumlah di rak tidak boleh negatif !"), 190},
        // 190 + 999,999,810 = 1,000,000,000 on the shelf: the difference would
        // fit, the count does not.
        {"countBeyondTheBooks",
         [&] { return document(QStringLiteral("A1"), 999999810, 1000000004, CountPlace::Gudang, kListrik); },
         QStringLiteral("Jumlah di rak terlalu besar, paling banyak 999,999,999 !"), 190},
        // 190 - 189.99999 = 0.00001 on the shelf.
        {"countWithFiveDecimals",
         [&] { return document(QStringLiteral("A1"), -189.99999, 4.00001, CountPlace::Gudang, kListrik); },
         QStringLiteral("Jumlah di rak paling banyak empat angka di belakang titik !"), 190},
        {"inactive",
         [&] {
             RestockDocument doc = document(QStringLiteral("A1"), -5, 194, CountPlace::Gudang, kListrik);
             db().run(QStringLiteral("UPDATE barang SET status = 'Tidak Aktif' WHERE kode = 'A1'"));
             return doc;
         },
         QStringLiteral("Barang A1 sudah tidak aktif, tidak bisa di Re-Stock !"), 190},
        {"samePostingTwice",
         [&] {
             RestockDocument doc = document(QStringLiteral("A1"), -5, 194, CountPlace::Gudang, kListrik);
             postRestock(db(), doc);
             return doc;
         },
         posted, 185},
        {"theFirstSearchsRowAgain",
         [&] {
             const RestockRow row = counted(QStringLiteral("A1"), -5, 194, CountPlace::Gudang);
             RestockDocument first = restockDocument(db(), row, account(kListrik), CountPlace::Gudang);
             first.tanggal = QDate(2024, 3, 15);
             postRestock(db(), first);
             RestockDocument again = restockDocument(db(), row, account(kListrik), CountPlace::Gudang);
             again.tanggal = QDate(2024, 3, 16);
             return again;
         },
         posted, 185},
        {"postedOnAnotherWorkstation",
         [&] {
             RestockDocument doc = document(QStringLiteral("A1"), -5, 194, CountPlace::Gudang, kListrik);
             const std::unique_ptr<Database> other = m_db.openSecond();
             RestockDocument theirs = doc;
             postRestock(*other, theirs);
             return doc;
         },
         posted, 185},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        startOver();
        db().run(QStringLiteral("UPDATE barang SET jumlah_akhir = 190, status = 'Aktif' WHERE kode = 'A1'"));
        const RestockDocument doc = c.prepare();
        const std::vector<QString> before = databaseContents(db());
        try {
            postRestock(db(), doc);
            ADD_FAILURE() << "posted";
        } catch (const AppError& e) {
            EXPECT_EQ(e.text(), c.expected);
        }
        EXPECT_EQ(databaseContents(db()), before);
        EXPECT_DOUBLE_EQ(v(QStringLiteral("A1"), "jumlah_akhir"), c.stockAfter);
        EXPECT_TRUE(saveLockFree(db()));
    }
}

// A count the group's stock taking posted after the re-stock's search is
// used up: posting the re-stock as well would move the stock twice (Bor
// 10 -> 7 -> 4, with a second loss of 4,500, while the shelf holds 7). The
// re-stock is refused and every table stays as the stock taking left it. A
// stock taking of another item leaves the re-stock alone.
TEST_F(Restock, ACountPostedByAStockTakingSinceTheSearchIsRefused) {
    const CountGroup alat{0, QStringLiteral("Persediaan Alat")};
    const QString message =
        QStringLiteral("Barang A1 sudah di Stock Opname setelah dicari.\nCari ulang barangnya dan hitung lagi !");
    struct Case {
        const char* name;
        CountPlace place;
        const char* column;     // Bor's quantity at the place
        const char* countedA1;  // Bor's count stored before the search; empty: typed in the search grid only
        double selisih;
        double expected;  // the place's quantity at the end
        bool refused;
    };
    const Case cases[] = {
        // 10 counted 7: the stock taking sets the warehouse to 7; the re-stock would take it to 4.
        {"warehouse", CountPlace::Gudang, "jumlah_akhir", "7", -3, 7, true},
        // 4 counted 3 in the shop window: 3, and the re-stock would make it 2.
        {"shopWindow", CountPlace::Etalase, "jumlah_etalase", "3", -1, 3, true},
        // Only Cat (5 counted 3) is posted by the stock taking: Bor's re-stock
        // of 3 takes the warehouse from 10 to 7.
        {"anotherItem", CountPlace::Gudang, "jumlah_akhir", "", -3, 7, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        startOver();
        if (*c.countedA1)
            storeCount(db(), QStringLiteral("A1"), c.place, QString::fromLatin1(c.countedA1));
        else
            storeCount(db(), QStringLiteral("A2"), c.place, QStringLiteral("3"));
        // The re-stock's search, then the group's stock taking of the place.
        RestockRow row;
        if (*c.countedA1) {
            for (const RestockRow& r : searchRestockItems(db(), RestockField::Code, QStringLiteral("A1"), c.place, 13))
                if (r.kode == QLatin1String("A1")) row = r;
            ASSERT_DOUBLE_EQ(row.selisih, c.selisih);
        } else {
            row = counted(QStringLiteral("A1"), c.selisih, 14, c.place);
        }
        RestockDocument doc = restockDocument(db(), row, account(kListrik), c.place);
        doc.tanggal = QDate(2024, 3, 15);
        doc.userName = QStringLiteral("Budi");
        const StockRecap recap = recapStockTaking(db(), alat, c.place, QStringLiteral("A1"), QStringLiteral("s"));
        ASSERT_EQ(recap.rows.size(), 1u);
        postStockTaking(db(), recap, account(kPenjualan), account(kListrik));

        const std::vector<QString> before = databaseContents(db());
        if (c.refused) {
            try {
                postRestock(db(), doc);
                ADD_FAILURE() << "posted";
            } catch (const ValidationError& e) {
                EXPECT_EQ(e.text(), message);
            }
            EXPECT_EQ(databaseContents(db()), before);
            EXPECT_TRUE(saveLockFree(db()));
        } else {
            postRestock(db(), doc);
            EXPECT_EQ(rowCount(db(), QStringLiteral("hstock")), 1);
        }
        EXPECT_DOUBLE_EQ(v(QStringLiteral("A1"), c.column), c.expected);
    }
}

// A re-stock in the shop window does not use up the warehouse's count, nor
// one of another item: each is posted once.
TEST_F(Restock, EachItemAndPlaceIsReStockedOnce) {
    const RestockDocument gudang = document(QStringLiteral("A1"), -3, 14, CountPlace::Gudang, kListrik);
    const RestockDocument etalase = document(QStringLiteral("A1"), -1, 14, CountPlace::Etalase, kListrik);
    const RestockDocument cat = document(QStringLiteral("A2"), 2, 5, CountPlace::Gudang, kPenjualan);
    postRestock(db(), etalase);
    postRestock(db(), gudang);
    postRestock(db(), cat);
    EXPECT_DOUBLE_EQ(v(QStringLiteral("A1"), "jumlah_akhir"), 7);    // 10 - 3
    EXPECT_DOUBLE_EQ(v(QStringLiteral("A1"), "jumlah_etalase"), 3);  // 4 - 1
    EXPECT_DOUBLE_EQ(v(QStringLiteral("A2"), "jumlah_akhir"), 7);    // 5 + 2
    EXPECT_THROW(postRestock(db(), gudang), ValidationError);
    EXPECT_EQ(rowCount(db(), QStringLiteral("hstock")), 3);
}

TEST_F(Restock, TheSearchFindsActiveItemsByCodeBarcodeOrName) {
    addStockItem(db(), {.kode = QStringLiteral("B1"), .nama = QStringLiteral("Kopi Pak'De"), .gudang = 2});
    addStockItem(db(), {.kode = QStringLiteral("B2"), .nama = QStringLiteral("Diskon 50% Sabun"), .gudang = 3});
    addStockItem(db(), {.kode = QStringLiteral("B3"), .nama = QStringLiteral("Diskon 500 Sikat"), .gudang = 3});
    addStockItem(
        db(),
        {.kode = QStringLiteral("A9"), .nama = QStringLiteral("Bor Lama"), .status = QStringLiteral("Non Aktif")});
    db().run(QStringLiteral("UPDATE barang SET barcode = '8991234567890' WHERE kode = 'A2'"));
    db().run(QStringLiteral("UPDATE barang SET barcode = '899123' WHERE kode = 'A3'"));
    struct Case {
        RestockField field;
        const char* text;
        QStringList codes;
    };
    const Case cases[] = {
        // Shorter than the threshold 6: a code containing it; the inactive A9 never.
        {RestockField::Code, "A", {"A1", "A2", "A3"}},
        // From 6 characters on: a barcode containing it.
        {RestockField::Code, "123456", {"A2"}},
        {RestockField::Code, "899123", {"A2", "A3"}},
        {RestockField::Name, "BOR", {"A1"}},
        {RestockField::Name, "Pak'De", {"B1"}},
        {RestockField::Name, "50%", {"B2"}},
        {RestockField::Name, "   ", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        QStringList codes;
        for (const RestockRow& r :
             searchRestockItems(db(), c.field, QString::fromLatin1(c.text), CountPlace::Gudang, 6))
            codes << r.kode;
        EXPECT_EQ(codes, c.codes);
    }
    // The shop window's figures for Bor: 4 stored.
    const std::vector<RestockRow> etalase =
        searchRestockItems(db(), RestockField::Code, QStringLiteral("A1"), CountPlace::Etalase, 6);
    ASSERT_EQ(etalase.size(), 1u);
    EXPECT_DOUBLE_EQ(etalase[0].komputer, 4);
}

TEST_F(Restock, TheNoteMatchesItsGolden) {
    db().run(
        QStringLiteral("INSERT INTO perusahaan (kode, nama, alamat, telepon) VALUES ('01', 'Toko Sinar', "
                       "'Jl. Merdeka 1', '021-555')"));
    RestockDocument doc = document(QStringLiteral("A1"), -3, 14, CountPlace::Etalase, kListrik);
    const PostedRestock posted = postRestock(db(), doc);
    const report::DocumentPrint p = restockNotePrint(db(), posted.restock, posted.journal);
    EXPECT_EQ(p.caption, QStringLiteral("Nota Re-Stock"));
    ASSERT_EQ(p.rows.size(), 1);
    expectGoldenText(QStringLiteral("tests/inventory/golden/ctkrestock.txt"),
                     report::dumpText(report::paginate(p.layout, p.rows.copy())));
    EXPECT_THROW(restockNotePrint(db(), QStringLiteral("RS9999"), QString()), report::ReportError);
}

using RestockSample = DbTest;

// The sample holds one re-stock in each place, posted as the posting writes
// them: its journal, its card row (the item's stock after it) and its
// document agree, and the ledger's running totals still equal its lines.
TEST_F(RestockSample, OneReStockInEachPlaceAgreesWithTheBooks) {
    runEverySampleScript(db());
    const std::vector<QStringList> rows =
        queryRows(db(), QStringLiteral("SELECT h.lokasi, h.posisi, d.kode, d.total, d.laba + d.rugi, j.jumlah, "
                                       "k.total, k.sisa, b.jumlah_akhir + b.jumlah_etalase "
                                       "FROM hstock h JOIN dstock d ON d.nomor = h.nomor "
                                       "JOIN keluar_masuk2 k ON k.inv_code = d.kode AND k.namaP LIKE 'Re-Stock%' "
                                       "JOIN hjurnal j ON j.nomor = k.no_ref "
                                       "JOIN barang b ON b.kode = d.kode ORDER BY h.nomor"));
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0][0], QStringLiteral("Gudang"));
    EXPECT_EQ(rows[0][1], QStringLiteral("Rugi"));
    EXPECT_EQ(rows[1][0], QStringLiteral("Etalase"));
    EXPECT_EQ(rows[1][1], QStringLiteral("Laba"));
    for (const QStringList& r : rows) {
        SCOPED_TRACE(r.join('|').toStdString());
        EXPECT_EQ(r[3], r[4]);  // laba or rugi is the total, the other 0
        EXPECT_EQ(r[3], r[5]);  // the journal's amount
        EXPECT_EQ(r[3], r[6]);  // the card row's value
        EXPECT_EQ(r[7], r[8]);  // the card's sisa is the item's stock
    }
    expectRunningTotalsMatchLines(
        db(), db().scalar(QStringLiteral("SELECT perkiraan FROM penghubung WHERE kode = 'rl'")).toString());
}

}  // namespace
}  // namespace bx::test
