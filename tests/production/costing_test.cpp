#include "core/save_lock.h"
#include "costing_fixture.h"
#include "ledger/books_check.h"
#include "platform/values.h"

#include <functional>
#include <limits>
#include <map>
#include <random>

using namespace bx;
using namespace bx::test;

namespace {

class CostingSave : public CostingTest {
protected:
    std::vector<QString> journalRows() {
        return rowsOf(QStringLiteral("SELECT perkiraan, debet, kredit FROM djurnal ORDER BY id"));
    }
    // "kode|namaP|keluar|harga|sisa" per card row.
    std::vector<QString> cardRows() {
        return rowsOf(QStringLiteral("SELECT inv_code, namaP, keluar, harga, sisa FROM keluar_masuk2 ORDER BY id"));
    }
    void expectNothingWritten() {
        for (const char* table : {"hcosting", "dcosting", "hjurnal", "djurnal", "keluar_masuk2", "jobcosting"})
            EXPECT_EQ(rowCount(db(), QLatin1String(table)), 0) << table;
        EXPECT_TRUE(saveLockFree(db()));
        EXPECT_EQ(counter(Counter::CT), 0);
        EXPECT_EQ(counter(Counter::JC), 0);
        EXPECT_EQ(counter(Counter::GL), 0);
        EXPECT_DOUBLE_EQ(itemValue("M1", "jumlah_akhir"), 40);
        EXPECT_DOUBLE_EQ(itemValue("M1", "keluar"), 0);
        EXPECT_DOUBLE_EQ(db().scalar("SELECT realbahan FROM job WHERE kode = 'J10'").toDouble(), 0);
    }
};

QString costingRefusalOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const AppError& e) {
        return e.text();
    }
    return {};
}

// The journal of a costing: one debit on the charged account, one credit per
// inventory account in the order the accounts first come in the lines.
TEST_F(CostingSave, TheJournalCreditsEachInventoryAccountOnceInLineOrder) {
    struct Case {
        const char* name;
        std::vector<CostingLine> lines;
        std::vector<QString> journal;
    };
    const std::vector<Case> cases{
        // 2 x 2,000 + 3 x 250.50 = 4,000 + 751.50 = 4,751.50, both on "Persediaan Bahan".
        {"one account", {issued("M1", 2), issued("M4", 3)}, {"06.1101|4751.5|0", "01.1401|0|4751.5"}},
        // 1 x 1,500 (finished goods) first, then 2 x 2,000 + 2 x 250.50 = 4,501 (materials).
        {"two accounts",
         {issued("M3", 1), issued("M1", 2), issued("M4", 2)},
         {"06.1101|6001|0", "01.1402|0|1500", "01.1401|0|4501"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        db().exec(QStringLiteral("DELETE FROM djurnal"));
        saveCosting(db(), toExpense(c.lines));
        EXPECT_EQ(journalRows(), c.journal);
    }
    EXPECT_EQ(rowsOf("SELECT kode FROM hjurnal ORDER BY nomor"), (std::vector<QString>{"hpp", "hpp"}));
    expectDocumentNumbersSound(db());
}

// An expense costing of 4,000 moves the expense and "rl": the expense's
// debet1 and saldo1 4,000, "rl" saldo1 -4,000 and kredit1 = saldo1; a job
// costing of 6,000 (1 DUS Biskuit) moves the work-in-progress account alone
// and raises the job's realbahan.
TEST_F(CostingSave, AnExpenseMovesTheProfitAccountAJobOnlyItsWorkInProgress) {
    const SavedCosting expense = saveCosting(db(), toExpense({issued("M1", 2)}));
    EXPECT_DOUBLE_EQ(expense.total, 4000);
    EXPECT_DOUBLE_EQ(accountValue(kListrik, "saldo1"), 4000);
    EXPECT_DOUBLE_EQ(accountValue(kLaba, "saldo1"), -4000);
    EXPECT_DOUBLE_EQ(accountValue(kLaba, "kredit1"), -4000);

    const SavedCosting job = saveCosting(db(), toJob({issued("M2", 1, "DUS")}));
    EXPECT_EQ(job.kodePerkiraan, kDalamProses);
    EXPECT_EQ(job.perkiraan, QStringLiteral("Barang Dalam Proses"));
    EXPECT_DOUBLE_EQ(accountValue(kDalamProses, "saldo1"), 6000);
    EXPECT_DOUBLE_EQ(accountValue(kDalamProses, "debet1"), 6000);
    EXPECT_DOUBLE_EQ(accountValue(kLaba, "saldo1"), -4000);  // untouched by the job
    EXPECT_DOUBLE_EQ(db().scalar("SELECT realbahan FROM job WHERE kode = 'J10'").toDouble(), 6000);
    EXPECT_EQ(rowsOf("SELECT nomor, jenis, kode, grup, noreff, keterangan, total FROM jobcosting"),
              (std::vector<QString>{"JC0324A10001|CT|J10|PROYEK|CT0324A10002|Pemakaian kantor|6000"}));
    EXPECT_EQ(rowsOf("SELECT nomor, KodePerkiraan, perkiraan, no_ref, totals FROM hcosting ORDER BY nomor"),
              (std::vector<QString>{"CT0324A10001|06.1101|Biaya Listrik|-|4000",
                                    "CT0324A10002|01.1302|Barang Dalam Proses|-|6000"}));
    expectBooksAreTheirLines(db());
}

// 2 DUS of 12 Biskuit at 500: 24 out, 12,000; the card holds the price per
// small unit (500) and the warehouse 30 - 24 = 6. Sirup with 30 in the
// warehouse and 5 in the shop window: 10 out leaves sisa 25.
TEST_F(CostingSave, TheCardCountsSmallUnitsAndBothPlaces) {
    db().exec(QStringLiteral("UPDATE barang SET jumlah_akhir = 30, jumlah_etalase = 5 WHERE kode = 'M1'"));
    const SavedCosting saved = saveCosting(db(), toExpense({issued("M2", 2, "DUS"), issued("M1", 10)}));
    EXPECT_EQ(cardRows(), (std::vector<QString>{"M2|Biaya Listrik|24|500|6", "M1|Biaya Listrik|10|2000|25"}));
    EXPECT_DOUBLE_EQ(itemValue("M2", "jumlah_akhir"), 6);
    EXPECT_DOUBLE_EQ(itemValue("M2", "keluar"), 24);
    EXPECT_DOUBLE_EQ(itemValue("M1", "jumlah_akhir"), 20);
    EXPECT_DOUBLE_EQ(itemValue("M1", "jumlah_etalase"), 5);
    EXPECT_DOUBLE_EQ(itemValue("M2", "hpp"), 500);
    EXPECT_EQ(rowsOf("SELECT kode, jumlah, satuan, harga, total FROM dcosting ORDER BY ID"),
              (std::vector<QString>{"M2|2|DUS|6000|12000", "M1|10|PCS|2000|20000"}));
    EXPECT_DOUBLE_EQ(saved.total, 32000);
}

// One line of 16,777,217.00 (above a float's exact range) stays exact in
// the header, the journal header and both journal lines.
TEST_F(CostingSave, LargeAmountsStayExact) {
    addItem(db(), {.kode = "BIG", .nama = "Mesin", .jumlah_akhir = 1, .hpp = 16777217});
    db().exec(QStringLiteral("UPDATE barang SET perkiraan_barang = ?, deskripsi_barang = 'Persediaan Bahan' "
                             "WHERE kode = 'BIG'"),
              {kBahan});
    saveCosting(db(), toExpense({issued("BIG", 1)}));
    EXPECT_EQ(db().scalar("SELECT totals FROM hcosting").toDouble(), 16777217.0);
    EXPECT_EQ(db().scalar("SELECT jumlah FROM hjurnal").toDouble(), 16777217.0);
    EXPECT_EQ(journalRows(), (std::vector<QString>{"06.1101|16777217|0", "01.1401|0|16777217"}));
}

// Two job costings in a row: consecutive "CT" and "JC" numbers, formed by the
// save even when both showed the same proposals.
TEST_F(CostingSave, NumbersAreConsecutiveAndFormedInTheSave) {
    const SavedCosting first = saveCosting(db(), toJob({issued("M1", 1)}));
    const SavedCosting second = saveCosting(db(), toJob({issued("M1", 1)}));
    EXPECT_EQ(first.nomor, QStringLiteral("CT0324A10001"));
    EXPECT_EQ(second.nomor, QStringLiteral("CT0324A10002"));
    EXPECT_TRUE(second.renumbered);
    EXPECT_EQ(first.jobNomor, QStringLiteral("JC0324A10001"));
    EXPECT_EQ(second.jobNomor, QStringLiteral("JC0324A10002"));
    EXPECT_EQ(nextCostingNumber(db()), QStringLiteral("CT0324A10003"));
    EXPECT_EQ(nextJobCostNumber(db()), QStringLiteral("JC0324A10003"));
}

// The screen priced Sirup at 1,000; its cost is 2,000 now: the save posts
// 3 x 2,000 = 6,000 everywhere.
TEST_F(CostingSave, ACostChangedAfterEntryPostsAtTheCurrentCost) {
    const SavedCosting saved = saveCosting(db(), toExpense({issued("M1", 3, "PCS", 1000)}));
    EXPECT_DOUBLE_EQ(saved.total, 6000);
    EXPECT_EQ(rowsOf("SELECT harga, total FROM dcosting"), (std::vector<QString>{"2000|6000"}));
    EXPECT_EQ(journalRows(), (std::vector<QString>{"06.1101|6000|0", "01.1401|0|6000"}));
}

TEST_F(CostingSave, RefusalsWriteNothingAndLeaveTheLockFree) {
    Costing noRemark = toExpense({issued("M1", 1)});
    noRemark.keterangan = QStringLiteral("  ");
    Costing noAccount = toExpense({issued("M1", 1)});
    noAccount.kodePerkiraan.clear();
    Costing zeroTotal = toExpense({issued("M1", 1)});
    zeroTotal.total = 0;
    Costing noLines = toExpense({});
    // A quantity times a price beyond any number: the line's price is named.
    Costing beyond = toExpense({issued("M1", 1), issued("M4", 1e200, "PCS", 1e200)});
    beyond.total = std::numeric_limits<double>::infinity();
    Costing noCode = toExpense({issued("M1", 1), issued("", 1)});
    Costing noUnit = toExpense({issued("M1", 1), issued("M4", 1, "")});
    Costing foreignUnit = toExpense({issued("M1", 1), issued("M4", 1, "BOX")});
    Costing zeroQuantity = toExpense({issued("M1", 0)});
    Costing unknownItem = toExpense({issued("XX", 1)});
    Costing finishedJob = toJob({issued("M1", 1)});
    Costing noJob = toJob({issued("M1", 1)}, QStringLiteral("J99"));
    const struct {
        const char* name;
        const Costing& doc;
        std::function<void()> before;
        QString text;
    } cases[] = {
        {"no remark", noRemark, {}, emptyBoxText(QStringLiteral("Keterangan"))},
        {"no account", noAccount, {}, emptyBoxText(QStringLiteral("Perkiraan"))},
        {"zero total", zeroTotal, {}, emptyBoxText(QStringLiteral("Harga Satuan"))},
        {"a line without its code", noCode, {}, emptyBoxText(QStringLiteral("Kode"))},
        {"a line without its unit", noUnit, {}, emptyBoxText(QStringLiteral("Satuan"))},
        {"no lines", noLines, {}, emptyBoxText(QStringLiteral("Kode"))},
        {"a total beyond a number", beyond, {}, QStringLiteral("Harga Satuan pada baris 2 terlalu besar !")},
        {"foreign unit",
         foreignUnit,
         {},
         QStringLiteral("Satuan BOX pada baris 2 bukan satuan barang M4 (PCS atau DUS) !")},
        {"zero quantity", zeroQuantity, {}, QStringLiteral("Jumlah pada baris 1")},
        {"unknown item", unknownItem, {}, QStringLiteral("Kode barang XX pada baris 1 tidak ditemukan !")},
        {"job completed meanwhile", finishedJob,
         [this] { db().exec(QStringLiteral("DELETE FROM job WHERE kode = 'J10'")); },
         QStringLiteral("Job J10 tidak ada lagi dalam daftar job yang aktif")},
        {"unknown job", noJob, {}, QStringLiteral("Job J99 tidak ada lagi")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.before) c.before();
        const QString shown = costingRefusalOf([&] { saveCosting(db(), c.doc); });
        EXPECT_TRUE(shown.startsWith(c.text)) << shown.toStdString();
        expectNothingWritten();
    }
}

// The card rows cannot be written (after the journal): everything rolls
// back, the lock is free and the counters stand.
TEST_F(CostingSave, AFailureAfterTheJournalRollsEverythingBack) {
    failStockCardInserts(db());
    const QString shown = costingRefusalOf([&] { saveCosting(db(), toJob({issued("M1", 12)})); });
    EXPECT_TRUE(shown.contains(QLatin1String("disk penuh"))) << shown.toStdString();
    expectNothingWritten();
}

// A series of costings of random make-up to the expense account and to two
// jobs: every journal balances and the running totals are their lines, each
// item's stock is its opening stock plus the card's movements, each job's
// realbahan is the sum of its "CT" entries and the work-in-progress account
// moved by exactly those.
TEST_F(CostingSave, ASeriesKeepsTheBooksTheCardAndTheJobs) {
    saveJob(db(), makeJob(QStringLiteral("J11")));
    db().exec(QStringLiteral("UPDATE barang SET jumlah_akhir = 100000 WHERE kode <> 'PRC'"));
    std::mt19937 random(57);
    const QStringList codes{"M1", "M2", "M3", "M4"};
    const QStringList targets{"", "J10", "J11"};
    for (int n = 0; n < 15; ++n) {
        std::vector<CostingLine> lines;
        const int count = 1 + int(random() % 4);
        for (int i = 0; i < count; ++i) {
            const QString kode = codes[int(random() % 4)];
            lines.push_back(issued(kode, 1 + double(random() % 9), kode == "M2" ? "DUS" : "PCS"));
        }
        const QString target = targets[int(random() % 3)];
        saveCosting(db(), target.isEmpty() ? toExpense(lines) : toJob(lines, target));
    }
    for (const char* kode : {"M1", "M2", "M3", "M4"}) {
        const double moved =
            db().scalar("SELECT COALESCE(SUM(masuk - keluar), 0) FROM keluar_masuk2 WHERE inv_code = ?", {kode})
                .toDouble();
        EXPECT_DOUBLE_EQ(itemValue(kode, "jumlah_akhir") + itemValue(kode, "jumlah_etalase"), 100000 + moved) << kode;
    }
    double allJobs = 0;
    for (const char* job : {"J10", "J11"}) {
        const double entries =
            db().scalar("SELECT COALESCE(SUM(total), 0) FROM jobcosting WHERE kode = ? AND jenis = 'CT'", {job})
                .toDouble();
        EXPECT_NEAR(db().scalar("SELECT realbahan FROM job WHERE kode = ?", {job}).toDouble(), entries, 1e-6) << job;
        allJobs += entries;
    }
    EXPECT_NEAR(accountValue(kDalamProses, "saldo1"), allJobs, 1e-6);
    EXPECT_EQ(rowCount(db(), "hcosting"), 15);
    expectBooksAreTheirLines(db());
    expectDocumentNumbersSound(db());
}

}  // namespace
