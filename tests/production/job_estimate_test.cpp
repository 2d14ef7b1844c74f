#include "production/job_estimate.h"
#include "core/doc_number.h"
#include "core/save_lock.h"
#include "costing_fixture.h"

using namespace bx;
using namespace bx::test;

namespace {

class JobEstimate : public CostingTest {
protected:
    // "kode|jumlah|satuan|harga" of the job's stored lines, in stored order.
    std::vector<QString> stored(const QString& job) {
        return rowsOf(
            QStringLiteral("SELECT kode, jumlah, satuan, harga FROM jobbahan WHERE nomor = '%1' ORDER BY id").arg(job));
    }
    static JobMaterial line(const QString& kode, double jumlah, const QString& satuan, double harga) {
        return {kode, QStringLiteral("Bahan ") + kode, jumlah, satuan, harga};
    }
    QString refusalOf(const QString& job, const std::vector<JobMaterial>& lines) {
        try {
            saveEstimate(db(), job, lines);
        } catch (const AppError& e) {
            return e.text();
        }
        return {};
    }
};

// Three lines in grid order under the job's code; the total is the sum of
// quantity x price: 2 x 2,000 + 1 x 6,000 (a box of 12 at 500) + 4 x 250
// = 4,000 + 6,000 + 1,000 = 11,000. No counter moves, the lock is free.
TEST_F(JobEstimate, ThreeLinesAreStoredInGridOrderAndTotalled) {
    const double total =
        saveEstimate(db(), QStringLiteral("J10"),
                     {line("M1", 2, "PCS", 2000), line("M2", 1, "DUS", 6000), line("M4", 4, "PCS", 250)});
    EXPECT_DOUBLE_EQ(total, 11000);
    EXPECT_EQ(stored("J10"), (std::vector<QString>{"M1|2|PCS|2000", "M2|1|DUS|6000", "M4|4|PCS|250"}));
    // A typed price of 250 for 4: stored 250, line total 1,000.
    EXPECT_DOUBLE_EQ(estimateTotal({line("M4", 4, "PCS", 250)}), 1000);
    EXPECT_TRUE(saveLockFree(db()));
    for (Counter c : {Counter::CT, Counter::GL, Counter::JC}) EXPECT_EQ(counter(c), 0);
}

// "Simpan" and "Update" on a loaded estimate both leave exactly the grid's
// lines; another job's lines are never touched.
TEST_F(JobEstimate, ASaveReplacesTheJobsStoredLines) {
    saveJob(db(), makeJob(QStringLiteral("J11")));
    saveEstimate(db(), QStringLiteral("J10"), {line("M1", 2, "PCS", 2000), line("M4", 1, "PCS", 250)});
    saveEstimate(db(), QStringLiteral("J11"), {line("M3", 1, "PCS", 1500)});
    ASSERT_EQ(jobMaterials(db(), QStringLiteral("J10")).size(), 2u);
    // The loaded estimate with one quantity changed, saved twice.
    for (int n = 0; n < 2; ++n)
        saveEstimate(db(), QStringLiteral("J10"), {line("M1", 5, "PCS", 2000), line("M4", 1, "PCS", 250)});
    EXPECT_EQ(stored("J10"), (std::vector<QString>{"M1|5|PCS|2000", "M4|1|PCS|250"}));
    EXPECT_EQ(stored("J11"), (std::vector<QString>{"M3|1|PCS|1500"}));
}

// Each refusal leaves the stored lines (the checks come before the delete)
// and the lock free.
TEST_F(JobEstimate, ARefusedSaveKeepsTheStoredLines) {
    saveEstimate(db(), QStringLiteral("J10"), {line("M1", 2, "PCS", 2000), line("M4", 1, "PCS", 250)});
    struct Case {
        const char* name;
        std::vector<JobMaterial> lines;
        const char* message;
    };
    const std::vector<Case> cases{
        {"no line", {}, "Masih ada data yang belum diisi: Kode !"},
        // The first line adding nothing is named by what it lacks: its price.
        {"zero total", {line("M1", 2, "PCS", 0)}, "Masih ada data yang belum diisi: Harga Satuan !"},
        {"a line without its code",
         {line("M1", 1, "PCS", 10), line("", 1, "PCS", 10)},
         "Masih ada data yang belum diisi: Kode !"},
        {"a line without its unit",
         {line("M1", 1, "PCS", 10), line("M4", 1, "", 10)},
         "Masih ada data yang belum diisi: Satuan !"},
        {"zero quantity", {line("M1", 0, "PCS", 2000), line("M4", 1, "PCS", 250)}, "Jumlah pada baris 1"},
        {"unknown item", {line("XX", 1, "PCS", 10)}, "Kode barang XX pada baris 1 tidak ditemukan !"},
        {"foreign unit", {line("M1", 1, "PCS", 10), line("M4", 1, "KG", 10)}, "Satuan KG pada baris 2"},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(refusalOf(QStringLiteral("J10"), c.lines).startsWith(QLatin1String(c.message))) << c.name;
        EXPECT_EQ(stored("J10"), (std::vector<QString>{"M1|2|PCS|2000", "M4|1|PCS|250"})) << c.name;
        EXPECT_TRUE(saveLockFree(db())) << c.name;
    }
    // The lock held by another workstation: refused, the lines stay.
    db().exec(QStringLiteral("UPDATE status SET Status = 'n' WHERE transaksi = 'simpan'"));
    EXPECT_FALSE(refusalOf(QStringLiteral("J10"), {line("M1", 1, "PCS", 10)}).isEmpty());
    EXPECT_EQ(stored("J10"), (std::vector<QString>{"M1|2|PCS|2000", "M4|1|PCS|250"}));
}

}  // namespace
