// The recap of the counted differences and its posting: the recap rows, the
// "py" journal and how its lines merge, the items' quantities and counters,
// the stock-card rows, and what keeps a posting to this screen's own recap,
// once, while the counts are still those recapped.
#include "inventory/stocktake_posting.h"
#include "core/doc_number.h"
#include "core/save_lock.h"
#include "inventory_fixture.h"
#include "ledger/ledger_fixture.h"
#include "masterdata/stock_card.h"
#include "platform/errors.h"
#include "platform/report_pages.h"
#include "support/golden_text.h"

#include <gtest/gtest.h>
#include <atomic>
#include <cmath>
#include <thread>

namespace bx::test {
namespace {

// The inventory account addStockItem gives the group "Persediaan Alat".
const QString kAlat = QStringLiteral("1-Per");

class StocktakePosting : public LedgerTest {
protected:
    void SetUp() override {
        LedgerTest::SetUp();
        addAccount(db(), kAlat, QStringLiteral("Persediaan Alat"), QStringLiteral("AKTIVA"), QStringLiteral("D"));
        // Bor: 10 in the warehouse and 4 in the shop window at 1,500.
        addStockItem(db(), {.kode = QStringLiteral("A1"), .nama = QStringLiteral("Bor"), .gudang = 10, .etalase = 4});
        addStockItem(db(), {.kode = QStringLiteral("A2"), .nama = QStringLiteral("Cat"), .gudang = 5});
        addStockItem(db(), {.kode = QStringLiteral("A3"), .nama = QStringLiteral("Dempul"), .gudang = 8});
        db().run(QStringLiteral("UPDATE barang SET hpp = 1500 WHERE kode = 'A1'"));  // the others 1,000
    }
    double v(const char* kode, const char* column) {
        return itemValue(db(), QString::fromLatin1(kode), QString::fromLatin1(column));
    }
    void count(const char* kode, const char* typed, CountPlace place = CountPlace::Gudang) {
        storeCount(db(), QString::fromLatin1(kode), place, QString::fromLatin1(typed));
    }
    // A sale of `quantity` of `kode` at 2,000 to Toko Makmur out of the warehouse, on `on`.
    static void sell(Database& on, const char* kode, QDate date, const char* noRef, double quantity) {
        StockMovement sale;
        sale.kode = QString::fromLatin1(kode);
        sale.tanggal = date;
        sale.noRef = QString::fromLatin1(noRef);
        sale.party = QStringLiteral("Toko Makmur");
        sale.quantity = quantity;
        sale.price = 2000;
        moveStock(on, sale, StockPlace::Warehouse);
    }
    StockRecap recap(CountPlace place = CountPlace::Gudang, const QString& session = QStringLiteral("run-1")) {
        return recapStockTaking(db(), alat, place, QStringLiteral("A1"), session);
    }
    PostedStockTaking post(const StockRecap& r, const QString& gain = kPenjualan, const QString& loss = kListrik) {
        return postStockTaking(db(), r, {gain, QStringLiteral("Akun ") + gain, {}},
                               {loss, QStringLiteral("Akun ") + loss, {}});
    }
    // The journal's lines as "account debit/credit", in line order.
    QStringList linesOf(const QString& nomor) { return journalLines(db(), nomor); }
    // Back to the books and items of SetUp for the next case of a table.
    void startOver() {
        for (const char* table : {"djurnal", "hjurnal", "keluar_masuk2", "penyesuaian"})
            db().run(QStringLiteral("DELETE FROM ") + QString::fromLatin1(table));
        db().run(QStringLiteral("UPDATE coa SET debet1 = 0, kredit1 = 0, saldo1 = 0"));
        db().run(
            QStringLiteral("UPDATE barang SET masuk = 0, keluar = 0, manual = 0, beda = 0, jumlah_akhir = "
                           "CASE kode WHEN 'A1' THEN 10 WHEN 'A2' THEN 5 ELSE 8 END"));
    }
    int glCounter() { return readCounter(db(), Counter::GL, QStringLiteral("A1")); }
    // Nothing of a posting is in the database: no journal, no card row, the
    // counter and the lock as before.
    void expectNothingPosted(int counterBefore) {
        EXPECT_EQ(rowCount(db(), QStringLiteral("hjurnal")), 0);
        EXPECT_EQ(rowCount(db(), QStringLiteral("djurnal")), 0);
        EXPECT_EQ(rowCount(db(), QStringLiteral("keluar_masuk2")), 0);
        EXPECT_EQ(glCounter(), counterBefore);
        EXPECT_TRUE(saveLockFree(db()));
        EXPECT_DOUBLE_EQ(totalsOf(db(), kAlat).saldo1, 0);
    }
    const CountGroup alat{0, QStringLiteral("Persediaan Alat")};
};

TEST_F(StocktakePosting, AGainAndALossAsTheItemIsCounted) {
    struct Case {
        const char* typed;
        double selisih, debet, kredit;      // the recap row
        const char* lines[2];               // the journal
        double akhir, masuk, keluar;        // the item after
        double cardIn, cardOut, cardTotal;  // its card row
        double sisa;
        const char* marker;
    };
    const Case cases[] = {
        // 12 - 10 = 2 over; 2 x 1,500 = 3,000; 10 + 2 = 12; sisa 14 + 2 = 16.
        {"12", 2, 3000, 0, {"1-Per 3000/0", "04.1101 0/3000"}, 12, 2, 0, 2, 0, 3000, 16, "StckOp"},
        // 7 - 10 = -3 short; 3 x 1,500 = 4,500; 10 - 3 = 7; sisa 14 - 3 = 11.
        {"7", -3, 0, 4500, {"06.1101 4500/0", "1-Per 0/4500"}, 7, 0, 3, 0, 3, -4500, 11, "-"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        startOver();
        count("A1", c.typed);
        const StockRecap r = recap();
        ASSERT_EQ(r.rows.size(), 1u);
        const RecapRow& row = r.rows[0];
        EXPECT_DOUBLE_EQ(row.komputer, 10);
        EXPECT_DOUBLE_EQ(row.manual, QString::fromLatin1(c.typed).toDouble());
        EXPECT_DOUBLE_EQ(row.selisih, c.selisih);
        EXPECT_DOUBLE_EQ(row.jumlah, 14);
        EXPECT_DOUBLE_EQ(row.debet, c.debet);
        EXPECT_DOUBLE_EQ(row.kredit, c.kredit);
        EXPECT_EQ(row.group, QStringLiteral("Persediaan Alat"));

        const PostedStockTaking posted = post(r);
        EXPECT_EQ(linesOf(posted.nomor), (QStringList{c.lines[0], c.lines[1]}));
        const QVariantList header =
            rowOf(db(), QStringLiteral("SELECT kode, no_ref, keterangan, jumlah FROM hjurnal WHERE nomor = ?"),
                  {posted.nomor});
        EXPECT_EQ(header[0].toString(), QStringLiteral("py"));
        EXPECT_EQ(header[1].toString(), QStringLiteral("-"));
        EXPECT_EQ(header[2].toString(), QStringLiteral("Stock Opname"));
        EXPECT_DOUBLE_EQ(header[3].toDouble(), c.debet + c.kredit);
        EXPECT_DOUBLE_EQ(v("A1", "jumlah_akhir"), c.akhir);
        EXPECT_DOUBLE_EQ(v("A1", "jumlah_etalase"), 4);
        EXPECT_DOUBLE_EQ(v("A1", "masuk"), c.masuk);
        EXPECT_DOUBLE_EQ(v("A1", "keluar"), c.keluar);
        EXPECT_DOUBLE_EQ(v("A1", "beda"), 0);
        EXPECT_DOUBLE_EQ(v("A1", "manual"), QString::fromLatin1(c.typed).toDouble());
        const QVariantList card =
            rowOf(db(), QStringLiteral("SELECT masuk, keluar, harga, total, sisa, no_ref, namaP FROM keluar_masuk2 "
                                       "WHERE inv_code = 'A1'"));
        EXPECT_DOUBLE_EQ(card[0].toDouble(), c.cardIn);
        EXPECT_DOUBLE_EQ(card[1].toDouble(), c.cardOut);
        EXPECT_DOUBLE_EQ(card[2].toDouble(), 1500);
        EXPECT_DOUBLE_EQ(card[3].toDouble(), c.cardTotal);
        EXPECT_DOUBLE_EQ(card[4].toDouble(), c.sisa);
        EXPECT_EQ(card[5].toString(), QString::fromLatin1(c.marker));
        EXPECT_EQ(card[6].toString(), QStringLiteral("Stock Opname"));
        // The recap is gone once posted.
        EXPECT_EQ(rowCount(db(), QStringLiteral("penyesuaian")), 0);
        expectRunningTotalsMatchLines(db(), kLaba);
    }
}

TEST_F(StocktakePosting, LinesMergeByRole) {
    struct Case {
        const char* name;
        std::vector<std::pair<const char*, const char*>> counts;
        QString gain, loss;
        QStringList lines;
    };
    const std::vector<Case> cases = {
        // Bor +2 x 1,500 = 3,000 and Cat 4 - 5 = -1 x 1,000: the inventory
        // account holds a debit row and a credit row.
        {"gainAndLoss",
         {{"A1", "12"}, {"A2", "4"}},
         kPenjualan,
         kListrik,
         {"1-Per 3000/0", "04.1101 0/3000", "06.1101 1000/0", "1-Per 0/1000"}},
        // Three gains: 3,000 + 1 x 1,000 + 2 x 1,000 = 6,000 on one row each side.
        {"threeGains",
         {{"A1", "12"}, {"A2", "6"}, {"A3", "10"}},
         kPenjualan,
         kListrik,
         {"1-Per 6000/0", "04.1101 0/6000"}},
        // One HPP account for both sides collects 3,000 credit and 1,000 debit.
        {"oneAccountBothSides",
         {{"A1", "12"}, {"A2", "4"}},
         kHpp,
         kHpp,
         {"1-Per 3000/0", "05.1101 1000/3000", "1-Per 0/1000"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        startOver();
        for (const auto& [kode, typed] : c.counts) count(kode, typed);
        const PostedStockTaking posted = post(recap(), c.gain, c.loss);
        EXPECT_EQ(linesOf(posted.nomor), c.lines);
        expectRunningTotalsMatchLines(db(), kLaba);
    }
    // The HPP account moved by its own group (debit-normal): 1,000 - 3,000.
    EXPECT_DOUBLE_EQ(totalsOf(db(), kHpp).saldo1, -2000);
}

// Costs of many decimals: each item's difference is valued at its cost and
// rounded to the sen once, and the gain or loss line and the inventory line
// take that same amount, so every stored amount is whole sen and the journal
// balances without a rounding line. By hand:
//   Bor   10 counted 7: 3 x 1,234.56789      =   3,703.70367  ->   3,703.70 loss
//   Cat    5 counted 8: 3 x 35,234.811165845 = 105,704.433497535 -> 105,704.43 gain
//   Dempul 8 counted 6: 2 x 333.333333       =     666.666666  ->     666.67 loss
// Loss account 3,703.70 + 666.67 = 4,370.37 debit; gain account 105,704.43
// credit; inventory 105,704.43 debit and 4,370.37 credit; 110,074.80 a side.
TEST_F(StocktakePosting, CostsOfManyDecimalsPostWholeSenAndBalance) {
    db().run(QStringLiteral("UPDATE barang SET hpp = 1234.56789 WHERE kode = 'A1'"));
    db().run(QStringLiteral("UPDATE barang SET hpp = 35234.811165845 WHERE kode = 'A2'"));
    db().run(QStringLiteral("UPDATE barang SET hpp = 333.333333 WHERE kode = 'A3'"));
    count("A1", "7");
    count("A2", "8");
    count("A3", "6");
    const StockRecap r = recap();
    ASSERT_EQ(r.rows.size(), 3u);
    const PostedStockTaking posted = post(r);

    QStringList lines;
    db().eachRow(QStringLiteral("SELECT perkiraan, debet, kredit FROM djurnal WHERE nomor = ? ORDER BY id"),
                 {posted.nomor}, [&](const QSqlQuery& q) {
                     lines << QStringLiteral("%1 %2/%3")
                                  .arg(q.value(0).toString(), QString::number(q.value(1).toDouble(), 'f', 2),
                                       QString::number(q.value(2).toDouble(), 'f', 2));
                 });
    lines.sort();
    EXPECT_EQ(lines, QStringList({QStringLiteral("04.1101 0.00/105704.43"), QStringLiteral("06.1101 4370.37/0.00"),
                                  QStringLiteral("1-Per 0.00/4370.37"), QStringLiteral("1-Per 105704.43/0.00")}));
    // Every amount stored, to the sen exactly (not only as shown).
    const auto wholeSen = [](double v) { return std::abs(v * 100 - std::round(v * 100)) < 1e-6; };
    double debit = 0, credit = 0;
    db().eachRow(QStringLiteral("SELECT debet, kredit FROM djurnal WHERE nomor = ?"), {posted.nomor},
                 [&](const QSqlQuery& q) {
                     EXPECT_TRUE(wholeSen(q.value(0).toDouble())) << q.value(0).toDouble();
                     EXPECT_TRUE(wholeSen(q.value(1).toDouble())) << q.value(1).toDouble();
                     debit += q.value(0).toDouble();
                     credit += q.value(1).toDouble();
                 });
    EXPECT_NEAR(debit, 110074.80, 1e-6);
    EXPECT_NEAR(credit, 110074.80, 1e-6);
    EXPECT_NEAR(db().scalar(QStringLiteral("SELECT jumlah FROM hjurnal WHERE nomor = ?"), {posted.nomor}).toDouble(),
                110074.80, 1e-6);
    // The recap printed what was posted.
    double recapDebit = 0, recapCredit = 0;
    for (const RecapRow& row : r.rows) {
        recapDebit += row.debet;
        recapCredit += row.kredit;
    }
    EXPECT_NEAR(recapDebit, 105704.43, 1e-6);
    EXPECT_NEAR(recapCredit, 4370.37, 1e-6);
    expectRunningTotalsMatchLines(db(), kLaba);
}

TEST_F(StocktakePosting, AnotherWorkstationsRecapLeavesThisOneAlone) {
    // Rows of A1's ended run go with A1's next recap; those of A1's run
    // still alive on another workstation stay.
    db().run(
        QStringLiteral("INSERT INTO scratch_runs (sesi, mulai, hidup) VALUES ('alive', '2024-03-15T08:00:00', "
                       "'2024-03-15T08:00:00')"));
    db().run(
        QStringLiteral("INSERT INTO penyesuaian (kode, user_id, sesi) VALUES ('A9', 'A1', 'ended'), "
                       "('A8', 'A1', 'alive')"));
    count("A1", "12");
    const StockRecap mine = recap();
    EXPECT_EQ(queryRows(db(), QStringLiteral("SELECT kode FROM penyesuaian WHERE user_id = 'A1' ORDER BY kode")),
              (std::vector<QStringList>{{"A1"}, {"A8"}}));
    // Another workstation recaps the same group, then counts again and
    // recaps the shop window: this recap's rows stay.
    const StockRecap theirs =
        recapStockTaking(db(), alat, CountPlace::Gudang, QStringLiteral("B2"), QStringLiteral("run-2"));
    recapStockTaking(db(), alat, CountPlace::Etalase, QStringLiteral("B2"), QStringLiteral("run-2"));
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT count(*) FROM penyesuaian WHERE user_id = 'A1'")).toInt(), 2);
    ASSERT_EQ(theirs.rows.size(), 1u);
    count("A2", "4");  // counted after this recap: not in it
    const PostedStockTaking posted = post(mine);
    EXPECT_EQ(posted.items, 1);
    EXPECT_EQ(linesOf(posted.nomor), (QStringList{"1-Per 3000/0", "04.1101 0/3000"}));
    EXPECT_DOUBLE_EQ(v("A2", "beda"), -1);  // 4 - 5, still to be recapped
    EXPECT_DOUBLE_EQ(v("A2", "jumlah_akhir"), 5);
}

TEST_F(StocktakePosting, TheSameLoginRecappingOnAnotherWorkstationLeavesThisRecapAlone) {
    // A1 recaps at the front desk (its run registers with the recap's rows),
    // then, logged in at the warehouse as well, recaps again there.
    count("A1", "12");
    const StockRecap front = recap(CountPlace::Gudang, QStringLiteral("meja-depan"));
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT count(*) FROM scratch_runs WHERE sesi = 'meja-depan'")).toInt(), 1);
    recap(CountPlace::Gudang, QStringLiteral("gudang"));
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT count(*) FROM penyesuaian WHERE sesi = 'meja-depan'")).toInt(), 1);
    const PostedStockTaking posted = post(front);
    EXPECT_EQ(posted.items, 1);
    EXPECT_EQ(linesOf(posted.nomor), (QStringList{"1-Per 3000/0", "04.1101 0/3000"}));
    // An empty recap writes no rows and registers nothing.
    recap(CountPlace::Etalase, QStringLiteral("kosong"));
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT count(*) FROM scratch_runs WHERE sesi = 'kosong'")).toInt(), 0);
}

TEST_F(StocktakePosting, TheSameDifferencesCannotBePostedTwice) {
    count("A1", "12");
    const StockRecap r = recap();
    post(r);
    const int counter = glCounter();
    EXPECT_THROW(post(r), RuleError);
    EXPECT_EQ(rowCount(db(), QStringLiteral("hjurnal")), 1);
    EXPECT_EQ(rowCount(db(), QStringLiteral("keluar_masuk2")), 1);
    EXPECT_EQ(glCounter(), counter);
    EXPECT_DOUBLE_EQ(v("A1", "jumlah_akhir"), 12);
    // An empty recap posts nothing and uses no number.
    try {
        post(recap());
        ADD_FAILURE() << "an empty recap was posted";
    } catch (const ValidationError& e) {
        EXPECT_EQ(e.text(), QStringLiteral(" Tidak ada selisih"));
    }
    EXPECT_EQ(glCounter(), counter);
}

// A sale of 3 between the recap and the posting: the difference counted is
// applied to the quantity at posting (10 - 3 + 2 = 9), and the card's sisa
// is the stock then: 9 + 4 = 13.
TEST_F(StocktakePosting, AMovementBetweenRecapAndPostingKeepsTheCardRunning) {
    count("A1", "12");
    const StockRecap r = recap();
    sell(db(), "A1", QDate(2024, 3, 15), "ST0324A10001", 3);
    post(r);
    EXPECT_DOUBLE_EQ(v("A1", "jumlah_akhir"), 9);
    EXPECT_DOUBLE_EQ(db().scalar(QStringLiteral("SELECT sisa FROM keluar_masuk2 WHERE no_ref = 'StckOp'")).toDouble(),
                     13);
}

// A count taken on 15 March and posted on 18 March, after a sale of 3
// dated 17 March saved on another workstation after the count: the difference found on the 15th is posted on the 15th,
// the card by date shows the count then and the sale after it, and its last figure is the item's stock.
TEST_F(StocktakePosting, ACountPostedAfterALaterSaleBooksTheDifferenceOfItsDay) {
    struct Case {
        const char* typed;
        const char* lines[2];
        double akhir;      // the warehouse after
        double cardCount;  // the card's figure on the 15th (warehouse and shop window)
    };
    const Case cases[] = {
        // Short: 8 - 10 = -2, 2 x 1,500 = 3,000; 10 - 3 sold - 2 = 5; 8 + 4 = 12, after the sale 9.
        {"8", {"06.1101 3000/0", "1-Per 0/3000"}, 5, 12},
        // Over: 12 - 10 = 2, 3,000; 10 - 3 + 2 = 9; 12 + 4 = 16, after the sale 13.
        {"12", {"1-Per 3000/0", "04.1101 0/3000"}, 9, 16},
    };
    auto other = m_db.openSecond();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        startOver();
        clock::setFixed(QDateTime(QDate(2024, 3, 15), QTime(10, 0)));
        count("A1", c.typed);
        sell(*other, "A1", QDate(2024, 3, 17), "ST0324A10001", 3);
        // Recapped after the sale: the recap still shows the 10 the count
        // was taken against, and the difference found then.
        const StockRecap r = recap();
        ASSERT_EQ(r.rows.size(), 1u);
        EXPECT_DOUBLE_EQ(r.rows[0].komputer, 10);
        EXPECT_DOUBLE_EQ(r.rows[0].selisih, QString::fromLatin1(c.typed).toDouble() - 10);
        // Said before the posting: the warehouse moved since the count, by a
        // document dated after it.
        const MovedSinceCount moved = movedSinceCount(db(), r);
        EXPECT_EQ(moved.changedItems, QStringList{QStringLiteral("A1")});
        EXPECT_EQ(moved.laterDocuments, 1);
        EXPECT_TRUE(moved.undatedItems.isEmpty());
        EXPECT_EQ(movedSinceCountText(moved),
                  QStringLiteral("Stock barang A1 sudah berubah sejak dihitung.\r\nAda 1 dokumen bertanggal sesudah "
                                 "tanggal hitung.\r\nSelisih yang dibukukan tetap selisih saat dihitung."));

        clock::setFixed(QDateTime(QDate(2024, 3, 18), QTime(10, 0)));  // the fixture clears it
        const PostedStockTaking posted = post(r);
        EXPECT_EQ(linesOf(posted.nomor), (QStringList{c.lines[0], c.lines[1]}));
        EXPECT_EQ(db().scalar(QStringLiteral("SELECT tanggal FROM hjurnal WHERE nomor = ?"), {posted.nomor}).toString(),
                  QStringLiteral("2024-03-15"));
        EXPECT_DOUBLE_EQ(v("A1", "jumlah_akhir"), c.akhir);
        EXPECT_DOUBLE_EQ(v("A1", "jumlah_etalase"), 4);
        const StockCard card = readStockCard(db(), QStringLiteral("A1"), QDate(2024, 3, 1), QDate(2024, 3, 31));
        ASSERT_EQ(card.rows.size(), 2u);
        EXPECT_EQ(card.rows[0].tanggal, QDate(2024, 3, 15));
        EXPECT_DOUBLE_EQ(card.before, 14);
        EXPECT_DOUBLE_EQ(card.rows[0].sisa, c.cardCount);
        EXPECT_EQ(card.rows[1].no_ref, QStringLiteral("ST0324A10001"));
        EXPECT_DOUBLE_EQ(card.rows[1].sisa, c.akhir + 4);
        expectRunningTotalsMatchLines(db(), kLaba);
    }
}

// Two workstations at once: a sale of 3 dated after the count saved on one
// while the count of 8 (2 short) posts on the other. Whichever goes first,
// the warehouse ends at 10 - 3 - 2 = 5 and the card by date at 5 + 4 = 9.
TEST_F(StocktakePosting, ASaleOnAnotherWorkstationWhileTheCountPosts) {
    count("A1", "8");
    const StockRecap r = recap();
    std::atomic<int> failures{0};
    std::thread sale([&] {
        try {
            auto other = m_db.openSecond();
            sell(*other, "A1", QDate(2024, 3, 16), "ST0324A10002", 3);
        } catch (const std::exception& e) {
            ADD_FAILURE() << e.what();
            ++failures;
        }
    });
    post(r);
    sale.join();
    ASSERT_EQ(failures.load(), 0);
    EXPECT_DOUBLE_EQ(v("A1", "jumlah_akhir"), 5);
    const StockCard card = readStockCard(db(), QStringLiteral("A1"), QDate(2024, 3, 1), QDate(2024, 3, 31));
    ASSERT_EQ(card.rows.size(), 2u);
    EXPECT_DOUBLE_EQ(card.rows[0].sisa, 12);  // what the count found on the 15th, with the shop window's 4
    EXPECT_DOUBLE_EQ(card.rows[1].sisa, 9);
    expectRunningTotalsMatchLines(db(), kLaba);
}

// One sale dated after the counts that moved two of the recapped items is
// one document, not one per item.
TEST_F(StocktakePosting, ADocumentMovingTwoCountedItemsIsSaidOnce) {
    clock::setFixed(QDateTime(QDate(2024, 3, 15), QTime(10, 0)));
    count("A1", "8");
    count("A2", "4");
    for (const char* kode : {"A1", "A2"}) sell(db(), kode, QDate(2024, 3, 17), "ST0324A10003", 1);
    const MovedSinceCount moved = movedSinceCount(db(), recap());
    EXPECT_EQ(moved.changedItems, (QStringList{QStringLiteral("A1"), QStringLiteral("A2")}));
    EXPECT_EQ(moved.laterDocuments, 1);
}

// A count stored before counts kept their day is said so, and booked on the
// day it is posted; a count nothing moved since says nothing.
TEST_F(StocktakePosting, AnUndatedCountIsSaidAndBookedOnThePostingDay) {
    count("A1", "8");
    EXPECT_TRUE(movedSinceCount(db(), recap()).empty());
    EXPECT_EQ(movedSinceCountText(movedSinceCount(db(), recap())), QString());
    db().run(QStringLiteral("UPDATE barang SET tgl_hitung = NULL WHERE kode = 'A1'"));
    const StockRecap r = recap();
    const MovedSinceCount moved = movedSinceCount(db(), r);
    EXPECT_EQ(moved.undatedItems, QStringList{QStringLiteral("A1")});
    EXPECT_TRUE(moved.changedItems.isEmpty());
    const clock::FixedClock later(QDate(2024, 3, 18));
    const PostedStockTaking posted = post(r);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT tanggal FROM hjurnal WHERE nomor = ?"), {posted.nomor}).toString(),
              QStringLiteral("2024-03-18"));
    EXPECT_DOUBLE_EQ(v("A1", "jumlah_akhir"), 8);
}

TEST_F(StocktakePosting, RefusalsAndFailuresWriteNothing) {
    struct Case {
        const char* name;
        std::function<void(Database&)> between;  // after the recap
        QString expected;                        // a part of the message
    };
    const std::vector<Case> cases = {
        // Cat counted again after the recap: refused, naming it.
        {"countChanged",
         [](Database& d) { storeCount(d, QStringLiteral("A2"), CountPlace::Gudang, QStringLiteral("3")); },
         QStringLiteral("A2")},
        // Another workstation holds the lock: its warning.
        {"lockTaken",
         [](Database& d) { d.run(QStringLiteral("UPDATE status SET Status = 'n' WHERE transaksi = 'simpan'")); },
         QStringLiteral("User lain sedang melakukan penyimpanan.")},
        // Dempul's inventory account is gone: the posting fails after Bor's
        // and Cat's rows were written, and all of them are undone.
        {"failsHalfway",
         [](Database& d) { d.run(QStringLiteral("UPDATE barang SET perkiraan_barang = 'X-9' WHERE kode = 'A3'")); },
         QStringLiteral("X-9")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        db().run(QStringLiteral("UPDATE status SET Status = 'y'"));
        db().run(QStringLiteral("UPDATE barang SET perkiraan_barang = ?"), {kAlat});
        count("A1", "12");
        count("A2", "4");
        count("A3", "9");
        const StockRecap r = recap();
        ASSERT_EQ(r.rows.size(), 3u);
        const int counter = glCounter();
        c.between(db());
        const bool lockTaken = !saveLockFree(db());
        try {
            post(r);
            ADD_FAILURE() << "posted";
        } catch (const AppError& e) {
            EXPECT_TRUE(e.text().contains(c.expected)) << e.text().toStdString();
        }
        if (lockTaken) {
            EXPECT_FALSE(saveLockFree(db()));  // another's: left alone
            db().run(QStringLiteral("UPDATE status SET Status = 'y'"));
        }
        expectNothingPosted(counter);
        EXPECT_DOUBLE_EQ(v("A1", "jumlah_akhir"), 10);
        EXPECT_DOUBLE_EQ(v("A1", "beda"), 2);
        EXPECT_EQ(db().scalar(QStringLiteral("SELECT count(*) FROM penyesuaian WHERE user_id = 'A1'")).toInt(), 3);
    }
}

// A count below 0 stored before counts were checked is not posted: it would
// book a loss of more than Bor's whole stock and leave it at -5.
TEST_F(StocktakePosting, ACountBelowZeroStoredEarlierIsNotPosted) {
    count("A2", "4");
    db().run(QStringLiteral("UPDATE barang SET manual = -5, beda = -15 WHERE kode = 'A1'"));
    const StockRecap r = recap();
    ASSERT_EQ(r.rows.size(), 2u);
    const std::vector<QString> before = databaseContents(db());
    try {
        post(r);
        ADD_FAILURE() << "posted";
    } catch (const ValidationError& e) {
        EXPECT_EQ(e.text(), QStringLiteral("Jumlah hitung barang A1 tidak boleh negatif !"));
    }
    EXPECT_EQ(databaseContents(db()), before);
    expectNothingPosted(0);
}

// A difference goes only to an account of its side's groups (a gain to
// PENDAPATAN or HPP, a loss to BIAYA or HPP, detail accounts), whatever a
// caller hands over; the lines carry the chart's names, not the caller's.
TEST_F(StocktakePosting, AnAccountOfAnotherGroupIsRefused) {
    count("A1", "12");
    count("A2", "4");
    const StockRecap r = recap();
    ASSERT_EQ(r.rows.size(), 2u);
    struct Case {
        QString gain, loss, named;
    };
    for (const Case& c : {Case{kAlat, kListrik, kAlat}, Case{kPenjualan, kPenjualan, kPenjualan},
                          Case{kPenjualan, QStringLiteral("99.9999"), QStringLiteral("99.9999")}}) {
        SCOPED_TRACE((c.gain + QLatin1Char('/') + c.loss).toStdString());
        try {
            post(r, c.gain, c.loss);
            ADD_FAILURE() << "posted";
        } catch (const ValidationError& e) {
            EXPECT_TRUE(e.text().contains(c.named)) << e.text().toStdString();
        }
        expectNothingPosted(0);
    }
    const PostedStockTaking posted = post(r);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT deskripsi FROM djurnal WHERE nomor = ? AND perkiraan = ?"),
                          {posted.nomor, kPenjualan})
                  .toString(),
              db().scalar(QStringLiteral("SELECT deskripsi FROM coa WHERE perkiraan = ?"), {kPenjualan}).toString());
}

TEST_F(StocktakePosting, AnAccountMissingIsRefusedBeforeTheLock) {
    count("A1", "12");
    const StockRecap r = recap();
    try {
        post(r, QString(), kListrik);
        ADD_FAILURE() << "posted without a gain account";
    } catch (const ValidationError& e) {
        EXPECT_EQ(e.text(), QStringLiteral("Semua perkiraan harus di-isi ! "));
    }
    expectNothingPosted(0);
}

TEST_F(StocktakePosting, TheRecapPrintMatchesItsGolden) {
    db().run(QStringLiteral("INSERT INTO perusahaan (kode, nama) VALUES ('01', 'Toko Sinar')"));
    count("A1", "12");  // +2 x 1,500 = 3,000 debit
    count("A2", "4");   // -1 x 1,000 = 1,000 credit
    const StockRecap r = recap();
    const report::DocumentPrint p = stockRecapPrint(db(), r, QStringLiteral("Persediaan Alat"), QDate(2026, 12, 14));
    EXPECT_EQ(p.caption, QStringLiteral("Stock Opname"));
    ASSERT_EQ(p.rows.size(), 2);
    EXPECT_DOUBLE_EQ(p.rows.value(0, QStringLiteral("mutasi")).toDouble(), 3000);
    EXPECT_DOUBLE_EQ(p.rows.value(1, QStringLiteral("mutasi")).toDouble(), -1000);
    expectGoldenText(QStringLiteral("tests/inventory/golden/lstockopname.txt"),
                     report::dumpText(report::paginate(p.layout, p.rows.copy())));
}

}  // namespace
}  // namespace bx::test
