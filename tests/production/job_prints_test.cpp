/*
 * Tests the work order and job list prints. Each print builds a report::DocumentPrint from a saved
 * job or a list of jobs. The tests check named layout captions and row counts, then compare the
 * paginated text dump with golden files. SetUp adds a company row so the print headers have
 * company data. The job list print keeps its rows in a scratch table keyed by a user code ("A1",
 * "B2"), and the last test reads that table back to show one user's rows outlive another user's
 * print.
 */
#include "production/job_prints.h"
#include "core/report_scratch.h"
#include "platform/report_pages.h"
#include "production_fixture.h"
#include "support/golden_text.h"

using namespace bx;
using namespace bx::test;

namespace {

class JobPrints : public ProductionTest {
protected:
    void SetUp() override {
        ProductionTest::SetUp();
        db().exec(
            QStringLiteral("INSERT INTO perusahaan (kode, nama, alamat, telepon, fax) VALUES "
                           "('SMS', 'PT Sinar Maju Sentosa', 'Jl. Pemuda No. 12, Semarang', '024-3560001', '-')"));
    }
    // Compares with the golden text beside the tests (BX_UPDATE_GOLDEN=1 rewrites it).
    void expectGolden(const report::DocumentPrint& print, const QString& file) {
        // The rows go to paginate as a copy, so the print can still be inspected after the dump;
        // dumpText turns the pages into the text compared with the golden file.
        const QString text = report::dumpText(report::paginate(print.layout, print.rows.copy()));
        expectGoldenText(QStringLiteral("tests/production/golden/") + file, text);
    }
    static QString caption(const report::DocumentPrint& p, const char* label) {
        // Looks up a layout item by its label name and returns its caption, which is how the tests
        // read header and total fields.
        return p.layout.item(QString::fromLatin1(label)).caption;
    }
};

TEST_F(JobPrints, TheWorkOrderPrintsTheJobAndItsEstimateLines) {
    Job j = makeJob(QStringLiteral("J01"));
    j.nama = QStringLiteral("Renovasi Toko Sumber Rejeki");
    j.catatan = QStringLiteral("Cat warna krem, lantai granit 60x60");
    saveJob(db(), j);
    addMaterial(QStringLiteral("J01"), QStringLiteral("BRG-001"), QStringLiteral("Semen Gresik 50 kg"), 40,
                QStringLiteral("sak"), 65000);
    addMaterial(QStringLiteral("J01"), QStringLiteral("BRG-007"), QStringLiteral("Pasir"), 2.5, QStringLiteral("m3"),
                250000);
    // This line belongs to J02; the expected two rows show that the work order takes only J01's
    // estimate lines.
    addMaterial(QStringLiteral("J02"), QStringLiteral("BRG-009"), QStringLiteral("Bata merah"), 1000,
                QStringLiteral("bh"), 900);
    // readJob reads the job back from the table as active, so the print works from what saveJob
    // stored rather than from the in-memory j.
    const report::DocumentPrint p = workOrderPrint(db(), *readJob(db(), JobStatus::Active, QStringLiteral("J01")));
    EXPECT_EQ(p.layout.name, QStringLiteral("CtkSPKJob"));
    EXPECT_EQ(p.rows.size(), 2);
    // Label41 is expected to show the job's date in day/month/year form, and Label15 the text
    // checked next.
    EXPECT_EQ(caption(p, "Label41"), QStringLiteral("01/03/2024"));
    EXPECT_EQ(caption(p, "Label15"), QStringLiteral("Pak Darto"));
    expectGolden(p, QStringLiteral("CtkSPKJob.txt"));
}

TEST_F(JobPrints, AWorkOrderWithoutEstimateLinesPrintsItsHeaderAndFooter) {
    saveJob(db(), makeJob(QStringLiteral("J05")));
    const report::DocumentPrint p = workOrderPrint(db(), *readJob(db(), JobStatus::Active, QStringLiteral("J05")));
    // With no estimate lines the row set is empty, yet the golden file still holds the header and
    // footer.
    EXPECT_TRUE(p.rows.empty());
    expectGolden(p, QStringLiteral("CtkSPKJob_tanpa_bahan.txt"));
}

// 16,777,216.00 + 1.25 = 16,777,217.25, which single precision cannot hold
// (it rounds to 16,777,216 or 16,777,218); the other costs 500.50 + 0.
TEST_F(JobPrints, TheJobListPrintsTheListedJobsWithExactTotals) {
    std::vector<Job> jobs{makeJob(QStringLiteral("J01")), makeJob(QStringLiteral("J02"), QStringLiteral("PROMOSI"))};
    jobs[0].realbahan = 16777216.00;
    jobs[0].realbiaya = 500.50;
    jobs[1].realbahan = 1.25;
    const report::DocumentPrint p = jobListPrint(db(), QStringLiteral("A1"), jobs,
                                                 jobListFilterCaption({JobStatus::Active, JobFilter::By::All, {}}));
    // Label24 holds the material total across both jobs and Label25 the other costs, 500.50 + 0,
    // both with thousands separators and two decimals.
    EXPECT_EQ(caption(p, "Label24"), QStringLiteral("16,777,217.25"));
    EXPECT_EQ(caption(p, "Label25"), QStringLiteral("500.50"));
    // With By::All the filter caption reads "Semua" and its value "Data".
    EXPECT_EQ(caption(p, "Label11"), QStringLiteral("Semua"));
    EXPECT_EQ(caption(p, "Label12"), QStringLiteral("Data"));
    expectGolden(p, QStringLiteral("ctkJobList.txt"));

    // The caption for the other filters is checked without printing: the caption names the filter
    // kind and the value is the filter's text.
    const JobListFilterCaption group =
        jobListFilterCaption({JobStatus::Active, JobFilter::By::Group, QStringLiteral("PROYEK")});
    EXPECT_EQ(group.caption, QStringLiteral("Group"));
    EXPECT_EQ(group.value, QStringLiteral("PROYEK"));
    const JobListFilterCaption customer =
        jobListFilterCaption({JobStatus::Finished, JobFilter::By::Customer, QStringLiteral("P002")});
    EXPECT_EQ(customer.caption, QStringLiteral("Pelanggan"));
    EXPECT_EQ(customer.value, QStringLiteral("P002"));
}

// Two users print their lists at the same moment: each print reads its own
// rows, and the first user's rows are still there after the second printed.
TEST_F(JobPrints, TwoUsersPrintingAtOnceKeepTheirOwnRows) {
    // Both prints use the same default filter, so the user code is the only difference between
    // them.
    const JobListFilterCaption all = jobListFilterCaption({});
    const report::DocumentPrint first =
        jobListPrint(db(), QStringLiteral("A1"), {makeJob(QStringLiteral("J01")), makeJob(QStringLiteral("J02"))}, all);
    const report::DocumentPrint second =
        jobListPrint(db(), QStringLiteral("B2"), {makeJob(QStringLiteral("J03"))}, all);
    ASSERT_EQ(first.rows.size(), 2);
    ASSERT_EQ(second.rows.size(), 1);
    EXPECT_EQ(second.rows.value(0, QStringLiteral("t1")).toString(), QStringLiteral("J03"));
    // Reading the "A1" scratch table after B2 printed still gives J01 then J02, so the second
    // print did not clear the first user's rows.
    const report::RowSet again = reports::ScratchTable::tempReport(db(), QStringLiteral("A1")).select();
    ASSERT_EQ(again.size(), 2);
    EXPECT_EQ(again.value(1, QStringLiteral("t1")).toString(), QStringLiteral("J02"));
}

}  // namespace
