#include "production/job_completion.h"
#include "core/doc_number.h"
#include "core/save_lock.h"
#include "job_done_fixture.h"
#include "ledger/books_check.h"
#include "platform/clock.h"

#include <random>

using namespace bx;
using namespace bx::test;

namespace {

class JobCompletionTest : public JobDoneTest {
protected:
    static JobCompletion completion(const QString& jumlah, const QString& satuan = QStringLiteral("PCS"),
                                    const QString& job = QStringLiteral("J10")) {
        JobCompletion c;
        c.job = job;
        c.barang = QStringLiteral("JD");
        c.jumlah = jumlah;
        c.satuan = satuan;
        c.tgltrans = QDate(2024, 3, 20);
        c.catatan = QStringLiteral("Selesai tepat waktu");
        return c;
    }
    QString refusalOf(const JobCompletion& c) {
        try {
            completeJob(db(), c);
        } catch (const AppError& e) {
            return e.text();
        }
        return {};
    }
    // Nothing of a completion is written: the job and its entries as they
    // were, no history, no journal, the good's stock and cost as they were.
    void expectNotCompleted(const char* why) {
        EXPECT_EQ(rowCount(db(), "job"), 1) << why;
        EXPECT_EQ(rowCount(db(), "jobhis"), 0) << why;
        EXPECT_EQ(rowCount(db(), "jobcostinghis"), 0) << why;
        EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM hjurnal WHERE no_ref = 'Job'").toInt(), 0) << why;
        EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM keluar_masuk2 WHERE inv_code = 'JD'").toInt(), 0) << why;
        EXPECT_DOUBLE_EQ(itemValue("JD", "jumlah_akhir"), 4) << why;
        EXPECT_DOUBLE_EQ(itemValue("JD", "hpp"), 200000) << why;
        EXPECT_TRUE(saveLockFree(db())) << why;
    }
};

// 1,000,000.00 for 4: unit cost 250,000; the good had 6 at 200,000, so
// (6 x 200,000 + 1,000,000) / 10 = 2,200,000 / 10 = 220,000; the card's
// sisa 6 + 4 = 10; masuk and the warehouse +4; the journal moves the cost
// from the work-in-progress account to the good's inventory account.
TEST_F(JobCompletionTest, TheMaterialCostBecomesTheGoodsStockAndCost) {
    collected(1000000, 500);
    const CompletedJob done = completeJob(db(), completion(QStringLiteral("4")));
    EXPECT_DOUBLE_EQ(done.unitCost, 250000);
    EXPECT_DOUBLE_EQ(itemValue("JD", "hpp"), 220000);
    // The card row keeps the cost the completion left.
    EXPECT_DOUBLE_EQ(
        db().scalar(QStringLiteral("SELECT hpp FROM keluar_masuk2 WHERE inv_code = 'JD' ORDER BY id DESC LIMIT 1"))
            .toDouble(),
        220000);
    EXPECT_DOUBLE_EQ(itemValue("JD", "jumlah_akhir"), 8);
    EXPECT_DOUBLE_EQ(itemValue("JD", "jumlah_etalase"), 2);
    EXPECT_DOUBLE_EQ(itemValue("JD", "masuk"), 4);
    EXPECT_EQ(
        rowsOf("SELECT nomor, no_ref, namaP, masuk, harga, sisa, tanggal FROM keluar_masuk2 WHERE inv_code = 'JD'"),
        (std::vector<QString>{"J10|Job|Pelanggan P001|4|250000|10|2024-03-15"}));
    EXPECT_EQ(rowsOf("SELECT kode, no_ref, keterangan, jumlah, tanggal FROM hjurnal"),
              (std::vector<QString>{"hpp|Job|Penyelesaian Job Pekerjaan J10|1000000|2024-03-15"}));
    EXPECT_EQ(rowsOf("SELECT perkiraan, debet, kredit FROM djurnal ORDER BY id"),
              (std::vector<QString>{"01.1402|1000000|0", "01.1302|0|1000000"}));
    // Both accounts "AKTIVA": the credit lowers the work-in-progress balance.
    EXPECT_NEAR(accountValue(kDalamProses, "saldo1"), -1000000, 1e-6);
    EXPECT_NEAR(accountValue(kBarangJadi, "saldo1"), 1000000, 1e-6);
    EXPECT_EQ(counter(Counter::GL), 1);
    // The history: stored values, the screen's date and note, other costs
    // 500 there only.
    EXPECT_EQ(rowsOf("SELECT kode, realbahan, realbiaya, tgltrans, catatan FROM jobhis"),
              (std::vector<QString>{"J10|1000000|500|2024-03-20|Selesai tepat waktu"}));
    EXPECT_EQ(rowCount(db(), "job"), 0);
    expectBooksAreTheirLines(db());
}

// 1,000.00 for 3: the stock value grows by exactly 1,000.00, as posted
// (6 x 200,000 + 1,000 = 1,201,000 over 9 pieces); the card shows 333.33.
TEST_F(JobCompletionTest, TheAverageTakesTheUnroundedCost) {
    collected(1000);
    completeJob(db(), completion(QStringLiteral("3")));
    const double value = itemValue("JD", "hpp") * (itemValue("JD", "jumlah_akhir") + itemValue("JD", "jumlah_etalase"));
    EXPECT_NEAR(value, 1201000, 1e-6);
    EXPECT_EQ(rowsOf("SELECT harga FROM keluar_masuk2 WHERE inv_code = 'JD'"), (std::vector<QString>{"333.33"}));
}

// One box of 10: the stock and the cost count small units
// ((6 x 200,000 + 1,000,000) / 16 = 2,200,000 / 16 = 137,500).
TEST_F(JobCompletionTest, ABigUnitIsReceivedInSmallUnits) {
    collected(1000000);
    completeJob(db(), completion(QStringLiteral("1"), QStringLiteral("DUS")));
    EXPECT_DOUBLE_EQ(itemValue("JD", "jumlah_akhir"), 14);
    EXPECT_DOUBLE_EQ(itemValue("JD", "masuk"), 10);
    EXPECT_DOUBLE_EQ(itemValue("JD", "hpp"), 137500);
    EXPECT_EQ(rowsOf("SELECT masuk, harga, sisa FROM keluar_masuk2 WHERE inv_code = 'JD'"),
              (std::vector<QString>{"10|100000|16"}));
}

// The cost entries move to the history once each; the estimate lines stay.
// Two costings to the job: 2 x 2,000 = 4,000 and 4 x 250.50 = 1,002.
TEST_F(JobCompletionTest, TheEntriesMoveToTheHistoryTheEstimateStays) {
    saveCosting(db(), toJob({issued("M1", 2)}));
    saveCosting(db(), toJob({issued("M4", 4)}));
    addMaterial("J10", "M1", "Sirup", 2, "PCS", 2000);
    completeJob(db(), completion(QStringLiteral("2")));
    EXPECT_EQ(rowsOf("SELECT kode, jenis, total FROM jobcostinghis ORDER BY nomor"),
              (std::vector<QString>{"J10|CT|4000", "J10|CT|1002"}));
    EXPECT_EQ(rowCount(db(), "jobcosting"), 0);
    EXPECT_EQ(rowCount(db(), "jobbahan"), 1);
    EXPECT_EQ(rowsOf("SELECT debet FROM djurnal WHERE perkiraan = '01.1402'"), (std::vector<QString>{"5002"}));
    // (6 x 200,000 + 5,002) / 8 = 1,205,002 / 8 = 150,625.25
    EXPECT_DOUBLE_EQ(itemValue("JD", "hpp"), 150625.25);
    expectBooksAreTheirLines(db());
}

// A job without cost entries: no history entries, no journal (nothing to
// post), the good enters at cost 0: 6 x 200,000 / 8 = 150,000.
TEST_F(JobCompletionTest, AJobWithoutCostsEntersAtCostZero) {
    const CompletedJob done = completeJob(db(), completion(QStringLiteral("2")));
    EXPECT_TRUE(done.journal.isEmpty());
    EXPECT_EQ(rowCount(db(), "jobcostinghis"), 0);
    EXPECT_EQ(rowCount(db(), "hjurnal"), 0);
    EXPECT_DOUBLE_EQ(itemValue("JD", "hpp"), 150000);
    EXPECT_EQ(rowCount(db(), "jobhis"), 1);
}

// Refused before anything is written.
TEST_F(JobCompletionTest, RefusalsWriteNothing) {
    collected(1000000);
    addAccount(db(), "01.1999", "Induk", "AKTIVA", "H");
    struct Case {
        const char* name;
        JobCompletion doc;
        const char* message;
    };
    JobCompletion noGood = completion("4");
    noGood.barang.clear();
    JobCompletion unknownGood = completion("4");
    unknownGood.barang = QStringLiteral("XX");
    const std::vector<Case> cases{
        {"no good", noGood, "Pilih hasil barang terlebih dahulu"},
        {"empty quantity", completion(""), "Qty harus diisi dengan angka !"},
        {"not a number", completion("4a"), "Qty harus diisi dengan angka !"},
        {"zero", completion("0"), "Qty"},
        {"negative", completion("-2"), "Qty"},
        {"foreign unit", completion("4", "KG"), "Satuan KG bukan satuan barang JD"},
        {"unknown good", unknownGood, "Barang XX tidak ditemukan !"},
        {"no such job", completion("4", "PCS", "J99"), "Job J99 tidak ada lagi"},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(refusalOf(c.doc).startsWith(QLatin1String(c.message)))
            << c.name << ": " << refusalOf(c.doc).toStdString();
        expectNotCompleted(c.name);
    }
    // -6 in stock: receiving 6 leaves the total at 0.
    db().exec(QStringLiteral("UPDATE barang SET jumlah_akhir = -8 WHERE kode = 'JD'"));
    EXPECT_TRUE(refusalOf(completion("6")).startsWith(QLatin1String("Stok JD setelah penyelesaian menjadi 0")));
    db().exec(QStringLiteral("UPDATE barang SET jumlah_akhir = 4 WHERE kode = 'JD'"));
    expectNotCompleted("zero stock");
    // The work-in-progress account a heading, then the inventory account gone.
    db().exec(QStringLiteral("UPDATE job SET kdperkiraan = '01.1999'"));
    EXPECT_FALSE(refusalOf(completion("4")).isEmpty());
    expectNotCompleted("heading account");
    db().exec(QStringLiteral("UPDATE job SET kdperkiraan = ?"), {kDalamProses});
    db().exec(QStringLiteral("UPDATE barang SET perkiraan_barang = '01.9999' WHERE kode = 'JD'"));
    EXPECT_FALSE(refusalOf(completion("4")).isEmpty());
    expectNotCompleted("missing account");
}

// A second completion of the same job (another workstation's screen still
// showing it) is refused: one history row, one receipt, one journal.
TEST_F(JobCompletionTest, AJobIsCompletedOnce) {
    collected(1000000);
    completeJob(db(), completion("4"));
    std::unique_ptr<Database> other = m_db.openSecond();
    try {
        completeJob(*other, completion("4"));
        ADD_FAILURE() << "completed twice";
    } catch (const AppError& e) {
        EXPECT_TRUE(e.text().startsWith(QLatin1String("Job J10 tidak ada lagi"))) << e.text().toStdString();
    }
    EXPECT_EQ(rowCount(db(), "jobhis"), 1);
    EXPECT_EQ(rowCount(db(), "hjurnal"), 1);
    EXPECT_DOUBLE_EQ(itemValue("JD", "jumlah_akhir"), 8);
    EXPECT_TRUE(saveLockFree(db()));
}

// The card rows cannot be written (after the journal): the job, its entries,
// the stock, the books and the counter stay as they were.
TEST_F(JobCompletionTest, AFailureAfterTheJournalWritesNothing) {
    saveCosting(db(), toJob({issued("M1", 2)}));
    const int cardRows = rowCount(db(), "keluar_masuk2");
    const int journals = rowCount(db(), "hjurnal");
    const double wip = accountValue(kDalamProses, "saldo1");
    const int gl = counter(Counter::GL);
    failStockCardInserts(db());
    EXPECT_TRUE(refusalOf(completion("4")).contains(QLatin1String("disk penuh")));
    EXPECT_EQ(rowCount(db(), "job"), 1);
    EXPECT_EQ(rowCount(db(), "jobcosting"), 1);
    EXPECT_EQ(rowCount(db(), "jobhis"), 0);
    EXPECT_EQ(rowCount(db(), "jobcostinghis"), 0);
    EXPECT_EQ(rowCount(db(), "keluar_masuk2"), cardRows);
    EXPECT_EQ(rowCount(db(), "hjurnal"), journals);
    EXPECT_NEAR(accountValue(kDalamProses, "saldo1"), wip, 1e-6);
    EXPECT_EQ(counter(Counter::GL), gl);
    EXPECT_DOUBLE_EQ(itemValue("JD", "jumlah_akhir"), 4);
    EXPECT_TRUE(saveLockFree(db()));
}

// Costings to four jobs and completions of random make-up: every journal
// balances and the running totals are their lines, each item's stock is its
// opening stock plus the card's movements, and the work-in-progress account
// holds exactly the active jobs' collected material cost.
TEST_F(JobCompletionTest, ASeriesKeepsTheBooksTheCardAndTheJobs) {
    db().exec(QStringLiteral("UPDATE barang SET jumlah_akhir = 100000 WHERE kode <> 'JD'"));
    for (const char* j : {"J11", "J12", "J13"}) saveJob(db(), makeJob(QString::fromLatin1(j)));
    std::mt19937 random(58);
    QStringList active{"J10", "J11", "J12", "J13"};
    const QStringList codes{"M1", "M2", "M3", "M4"};
    for (int n = 0; n < 16; ++n) {
        const QString job = active[int(random() % active.size())];
        if (random() % 4 == 0 && active.size() > 1) {
            completeJob(db(), completion(QString::number(1 + random() % 5), random() % 2 ? "PCS" : "DUS", job));
            active.removeAll(job);
            continue;
        }
        const QString kode = codes[int(random() % 4)];
        saveCosting(db(), toJob({issued(kode, 1 + double(random() % 9), kode == "M2" ? "DUS" : "PCS")}, job));
    }
    const double opening[] = {100000, 100000, 100000, 100000, 6};
    int i = 0;
    for (const char* kode : {"M1", "M2", "M3", "M4", "JD"}) {
        const double moved =
            db().scalar("SELECT COALESCE(SUM(masuk - keluar), 0) FROM keluar_masuk2 WHERE inv_code = ?", {kode})
                .toDouble();
        EXPECT_DOUBLE_EQ(itemValue(kode, "jumlah_akhir") + itemValue(kode, "jumlah_etalase"), opening[i++] + moved)
            << kode;
    }
    const double activeCost = db().scalar("SELECT COALESCE(SUM(realbahan), 0) FROM job").toDouble();
    EXPECT_NEAR(accountValue(kDalamProses, "saldo1"), activeCost, 1e-6);
    EXPECT_EQ(rowCount(db(), "job") + rowCount(db(), "jobhis"), 4);
    expectBooksAreTheirLines(db());
    expectDocumentNumbersSound(db());
}

}  // namespace
