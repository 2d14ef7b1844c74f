/*
 * Tests the job cost reports: cost entries within a period, the materials-used print that sums
 * costing lines per item, and the cost detail print. The fixture writes jobcosting entries and
 * dcosting lines straight into their tables, or goes through saveCosting at a chosen average cost.
 * Print rows are read as "kode|jual|satuan|sisa|total1|nilai" strings or compared with golden
 * text. The last test completes the job and shows that the same entries are then read from the
 * history under JobStatus::Finished.
 */
#include "production/job_reports.h"
#include "costing_fixture.h"
#include "platform/report_pages.h"
#include "production/job_completion.h"
#include "support/golden_text.h"

using namespace bx;
using namespace bx::test;

namespace {

class JobReports : public CostingTest {
protected:
    void SetUp() override {
        CostingTest::SetUp();
        db().exec(
            QStringLiteral("INSERT INTO perusahaan (kode, nama, alamat, telepon, fax) VALUES "
                           "('SMS', 'PT Sinar Maju Sentosa', 'Jl. Pemuda No. 12, Semarang', '024-3560001', '-')"));
    }
    // Reads the job back as active and dereferences the result, so the job must exist and still be
    // active.
    Job job(const QString& kode = QStringLiteral("J10")) { return *readJob(db(), JobStatus::Active, kode); }
    // Writes one jobcosting entry. In these tests a "CT" entry's noreff matches the nomor of
    // dcosting lines written by costLine, while "BL" entries have no lines.
    void entry(const char* tanggal, const char* nomor, const char* jenis, const char* noreff, double total,
               const char* job = "J10") {
        db().exec(
            QStringLiteral("INSERT INTO jobcosting (tanggal, nomor, jenis, kode, grup, noreff, keterangan, total) "
                           "VALUES (?, ?, ?, ?, 'PROYEK', ?, 'Biaya', ?)"),
            {tanggal, nomor, jenis, job, noreff, total});
    }
    // The stored total is jumlah x harga, e.g. 1 box at 6,000 gives 6,000.
    void costLine(const char* nomor, const char* kode, double jumlah, const char* satuan, double harga) {
        db().exec(QStringLiteral("INSERT INTO dcosting (nomor, kode, nama, jumlah, satuan, harga, total, BARCODE) "
                                 "VALUES (?, ?, ?, ?, ?, ?, ?, '-')"),
                  {nomor, kode, QStringLiteral("Barang ") + kode, jumlah, satuan, harga, jumlah * harga});
    }
    // A costing of `jumlah` of M1 to J10 at the average cost `hpp`.
    void costAt(double hpp, double jumlah) {
        // The average cost is set before saveCosting so the issued M1 line carries that price;
        // calling it at 100 and then at 110 gives two lines at different costs.
        db().exec(QStringLiteral("UPDATE barang SET hpp = ? WHERE kode = 'M1'"), {hpp});
        saveCosting(db(), toJob({issued("M1", jumlah)}));
    }
    // "kode|jual|satuan|sisa|total1|nilai" per printed line.
    static std::vector<QString> lines(const report::DocumentPrint& p) {
        std::vector<QString> out;
        for (int r = 0; r < p.rows.size(); ++r) {
            QStringList cells;
            for (const char* c : {"kode", "jual", "satuan", "sisa", "total1", "nilai"})
                cells << p.rows.value(r, QString::fromLatin1(c)).toString();
            out.push_back(cells.join(QLatin1Char('|')));
        }
        return out;
    }
    void expectGolden(const report::DocumentPrint& print, const QString& file) {
        expectGoldenText(QStringLiteral("tests/production/golden/") + file,
                         report::dumpText(report::paginate(print.layout, print.rows.copy())));
    }
    // Returns the AppError text of a refused materials-used print, or an empty string when the
    // print succeeds.
    QString refusalOf(const Job& j) {
        try {
            materialsUsedPrint(db(), JobStatus::Active, j, {});
        } catch (const AppError& e) {
            return e.text();
        }
        return {};
    }
};

// "Tanggal" 1 to 31 March takes both ends and nothing outside.
TEST_F(JobReports, ThePeriodTakesBothEnds) {
    entry("2024-02-29", "JC1", "BL", "-", 10);
    entry("2024-03-01", "JC2", "BL", "-", 20);
    entry("2024-03-31", "JC3", "BL", "-", 30);
    entry("2024-04-01", "JC4", "BL", "-", 40);
    const auto nomors = [&](const JobReportPeriod& period) {
        QStringList out;
        for (const JobCostEntry& e : jobCostEntries(db(), JobStatus::Active, "J10", period)) out << e.nomor;
        return out;
    };
    // The false flag with two dates limits the entries to 1 to 31 March, so JC1 (29 February) and
    // JC4 (1 April) drop out; the default period takes all four.
    EXPECT_EQ(nomors({false, QDate(2024, 3, 1), QDate(2024, 3, 31)}), (QStringList{"JC2", "JC3"}));
    EXPECT_EQ(nomors({}), (QStringList{"JC1", "JC2", "JC3", "JC4"}));
}

// Item M1 costed twice, 2 at 100.00 and 3 at 110.00: 5 used, value
// 200 + 330 = 530, average 530 / 5 = 106, two costing lines.
TEST_F(JobReports, MaterialsUsedSumsEachItem) {
    costAt(100, 2);
    costAt(110, 3);
    // jual 5 is 2 + 3 used, sisa 2 counts the costing lines, total1 is the average 106, and nilai
    // the value 530.
    EXPECT_EQ(lines(materialsUsedPrint(db(), JobStatus::Active, job(), {})),
              (std::vector<QString>{"M1|5|PCS|2|106|530"}));
}

// One item in both units, summed in small units: 1 box of 12 at 6,000 and 6
// pieces at 500 = 18 pieces worth 9,000, average 500. A costing line of
// quantity 0 alone: used 0, average 0 (no division by zero).
TEST_F(JobReports, UnitsAreSmallAndAZeroQuantityIsGuarded) {
    entry("2024-03-10", "JC1", "CT", "CTA", 9000);
    costLine("CTA", "M2", 1, "DUS", 6000);
    costLine("CTA", "M2", 6, "PCS", 500);
    // The CTB entry has a single line of quantity 0; the expected row shows used 0 and average 0.
    entry("2024-03-11", "JC2", "CT", "CTB", 0);
    costLine("CTB", "M3", 0, "PCS", 1500);
    EXPECT_EQ(lines(materialsUsedPrint(db(), JobStatus::Active, job(), {})),
              (std::vector<QString>{"M2|18|PCS|2|500|9000", "M3|0|PCS|1|0|0"}));
}

// Only "BL" entries: nothing to print. A costing without lines is told and
// skipped.
TEST_F(JobReports, MaterialsUsedWithoutMaterialEntries) {
    entry("2024-03-10", "JC1", "BL", "KM0324A10001", 5000);
    // With only a BL entry there is no material line at all, so the whole print is refused with
    // the job's number in the message.
    EXPECT_EQ(refusalOf(job()), QStringLiteral("nomor : J10 Belum ada data"));
    entry("2024-03-11", "JC2", "CT", "CT-KOSONG", 100);
    entry("2024-03-12", "JC3", "CT", "CTA", 200);
    costLine("CTA", "M1", 1, "PCS", 200);
    QStringList notices;
    // The first member of the last argument receives notices: the CT entry whose noreff has no
    // lines produces one and is skipped, and CTA's line still prints.
    const report::DocumentPrint p =
        materialsUsedPrint(db(), JobStatus::Active, job(), {}, {[&](const QString& m) { notices << m; }, {}});
    EXPECT_EQ(notices, QStringList{" Nomor : CT-KOSONG Belum ada data !"});
    EXPECT_EQ(lines(p), (std::vector<QString>{"M1|1|PCS|1|200|200"}));
}

// Two workstations printing the materials of two jobs at once each get
// their own job's lines.
TEST_F(JobReports, TwoUsersPrintingAtOnceKeepTheirOwnRows) {
    saveJob(db(), makeJob(QStringLiteral("J11")));
    costAt(100, 2);
    saveCosting(db(), toJob({issued("M4", 2)}, QStringLiteral("J11")));
    // A second connection stands for another workstation; each print must return only its own
    // job's lines.
    std::unique_ptr<Database> other = m_db.openSecond();
    const report::DocumentPrint a = materialsUsedPrint(db(), JobStatus::Active, job(), {});
    const report::DocumentPrint b = materialsUsedPrint(*other, JobStatus::Active, job("J11"), {});
    EXPECT_EQ(lines(a), (std::vector<QString>{"M1|2|PCS|1|100|200"}));
    // 2 x 250.50 = 501
    EXPECT_EQ(lines(b), (std::vector<QString>{"M4|2|PCS|1|250.5|501"}));
}

TEST_F(JobReports, GoldenCostDetailAndMaterialsUsed) {
    // The estimates give the detail print estimate figures, and realbiaya 2,500 matches the BL
    // entry added below.
    db().exec(QStringLiteral("UPDATE job SET estbahan = 12000, estbiaya = 3000"));
    costAt(100, 2);
    costAt(110, 3);
    saveCosting(db(), toJob({issued("M2", 1, "DUS"), issued("M4", 2)}));
    entry("2024-03-20", "KM0324A10001", "BL", "KM0324A10001", 2500);
    db().exec(QStringLiteral("UPDATE job SET realbiaya = 2500"));
    expectGolden(jobCostDetailPrint(db(), JobStatus::Active, job(), {}), QStringLiteral("CtkDetailJob.txt"));
    // Same data limited to March, compared with its own golden file.
    expectGolden(jobCostDetailPrint(db(), JobStatus::Active, job(), {false, QDate(2024, 3, 1), QDate(2024, 3, 31)}),
                 QStringLiteral("CtkDetailJob_tanggal.txt"));
    expectGolden(materialsUsedPrint(db(), JobStatus::Active, job(), {}), QStringLiteral("CtkTerpakaiJob.txt"));
    // Completed, the same entries are read from the history.
    stocked({.kode = "JD", .nama = "Lemari", .jumlah_akhir = 1, .hpp = 1}, kBarangJadi);
    JobCompletion c;
    c.job = QStringLiteral("J10");
    c.barang = QStringLiteral("JD");
    c.jumlah = QStringLiteral("1");
    c.satuan = QStringLiteral("PCS");
    c.tgltrans = QDate(2024, 3, 25);
    // The job is read before completing, since afterwards it is no longer an active job.
    const Job before = job();
    completeJob(db(), c);
    // Four entries move to the history: two M1 costings, the two-line costing and the BL entry;
    // the materials print then shows M1, M2 and M4.
    EXPECT_EQ(jobCostEntries(db(), JobStatus::Finished, "J10", {}).size(), 4u);
    EXPECT_EQ(lines(materialsUsedPrint(db(), JobStatus::Finished, before, {})).size(), 3u);
}

}  // namespace
