/*
 * These tests exercise the job store functions directly: saving and its checks, code lookup across
 * active and finished jobs, updates, the list views, the picker search, and the collected costs
 * that saved vouchers keep. The store reports refusals as AppError. The helper refusal turns each
 * one into "text|title", so a case compares one string, and it gives an empty string when nothing
 * was thrown.
 */
#include "core/database.h"
#include "production_fixture.h"

#include <functional>
#include <random>

using namespace bx;
using namespace bx::test;

namespace {

// The fixture is the production fixture unchanged.
class Jobs : public ProductionTest {};

// Runs f and returns the text and title of any AppError, joined by a bar. Other exceptions pass
// through.
QString refusal(const std::function<void()>& f) {
    try {
        f();
    } catch (const AppError& e) {
        return e.text() + QLatin1Char('|') + e.title();
    }
    return {};
}

// The title of this refusal is empty, so nothing follows the bar.
const QString kIncomplete = QStringLiteral(" Data belum lengkap ... |");
const QString kTaken = QStringLiteral("Kode tersebut sudah dipakai,\n     Cari kode yang lain! |PESAN");

TEST_F(Jobs, ASaveWithoutCodeNameGroupOrCustomerWritesNothing) {
    const struct {
        const char* name;
        std::function<void(Job&)> change;
    } cases[] = {
        {"no code", [](Job& j) { j.kode = QStringLiteral("  "); }},
        {"no name", [](Job& j) { j.nama.clear(); }},
        {"no group", [](Job& j) { j.grup.clear(); }},
        {"no customer", [](Job& j) { j.kdpelanggan.clear(); }},
    };
    for (const auto& c : cases) {
        Job j = makeJob(QStringLiteral("J01"));
        c.change(j);
        EXPECT_EQ(refusal([&] { saveJob(db(), j); }), kIncomplete) << c.name;
    }
    // None of the four refused saves wrote a row.
    EXPECT_EQ(rowCount(db(), QStringLiteral("job")), 0);
}

// Neither the person in charge nor the account is required; the collected
// costs start at 0 whatever the job value carried, and the values are stored
// as numbers and ISO dates, never as the texts the boxes showed.
TEST_F(Jobs, AJobWithoutPersonOrAccountIsSavedWithNoCollectedCost) {
    Job j = makeJob(QStringLiteral("J01"));
    j.tjawab.clear();
    j.kdperkiraan.clear();
    j.nmperkiraan.clear();
    j.estbahan = 2500000;
    j.estbiaya = 1500;
    // The collected costs passed in, 99 and 77, must be stored as 0.
    j.realbahan = 99;
    j.realbiaya = 77;
    saveJob(db(), j);
    // Raw column values are read back to check how the values are stored, not how a Job reads
    // them.
    const QVariantList row = db().firstRow(QStringLiteral(
        "SELECT kode, estbahan, estbiaya, realbahan, realbiaya, tanggalmulai, tanggalsampai, tgltrans, catatan, "
        "kdperkiraan FROM job"));
    ASSERT_FALSE(row.isEmpty());
    EXPECT_EQ(row[0].toString(), QStringLiteral("J01"));
    EXPECT_DOUBLE_EQ(row[1].toDouble(), 2500000);
    EXPECT_DOUBLE_EQ(row[2].toDouble(), 1500);
    EXPECT_DOUBLE_EQ(row[3].toDouble(), 0);
    EXPECT_DOUBLE_EQ(row[4].toDouble(), 0);
    // The dates given by makeJob are stored as yyyy-MM-dd text.
    EXPECT_EQ(row[5].toString(), QStringLiteral("2024-03-01"));
    EXPECT_EQ(row[6].toString(), QStringLiteral("2024-03-31"));
    EXPECT_EQ(row[7].toString(), QStringLiteral("2024-03-15"));
    EXPECT_EQ(row[8].toString(), QStringLiteral("-"));
    EXPECT_TRUE(row[9].toString().isEmpty());
}

// A finished job's code is refused too: the two jobs would otherwise share
// their estimate lines, and the work order would print both.
TEST_F(Jobs, ACodeOfAnActiveOrAFinishedJobIsRefused) {
    saveJob(db(), makeJob(QStringLiteral("J01")));
    addFinishedJob(makeJob(QStringLiteral("J09")));
    // The check ignores surrounding spaces and letter case: " j01 " matches J01, and "j09" matches
    // the finished J09.
    for (const char* code : {"J01", " j01 ", "J09", "j09"}) {
        EXPECT_TRUE(jobCodeTaken(db(), QString::fromLatin1(code))) << code;
        EXPECT_EQ(refusal([&] { saveJob(db(), makeJob(QString::fromLatin1(code))); }), kTaken) << code;
    }
    EXPECT_FALSE(jobCodeTaken(db(), QStringLiteral("J02")));
    // Each refused save left the tables as they were: one active job and one finished job.
    EXPECT_EQ(rowCount(db(), QStringLiteral("job")), 1);
    EXPECT_EQ(rowCount(db(), QStringLiteral("jobhis")), 1);
}

TEST_F(Jobs, ACodeWithAQuoteIsData) {
    // A quote in the code is stored and read back as typed.
    saveJob(db(), makeJob(QStringLiteral("J'01")));
    EXPECT_TRUE(readJob(db(), JobStatus::Active, QStringLiteral("J'01")).has_value());
    EXPECT_EQ(refusal([&] { saveJob(db(), makeJob(QStringLiteral("J'01"))); }), kTaken);
}

TEST_F(Jobs, TooLongTextsAndAmountsTheBooksCannotHoldAreRefused) {
    const struct {
        std::function<void(Job&)> change;
        const char* message;
    } cases[] = {
        {[](Job& j) { j.kode = QStringLiteral("J0123456789AB"); }, "Kode paling banyak 12 karakter !|Pesan"},
        {[](Job& j) { j.grup = QString(21, QLatin1Char('G')); }, "Group paling banyak 20 karakter !|Pesan"},
        {[](Job& j) { j.estbiaya = -1; }, "Estimasi biaya lain tidak boleh negatif !|Pesan"},
        {[](Job& j) { j.estbahan = 1e15; },
         "Estimasi biaya bahan terlalu besar, paling banyak 999,999,999,999.99 !|Pesan"},
    };
    for (const auto& c : cases) {
        Job j = makeJob(QStringLiteral("J01"));
        c.change(j);
        EXPECT_EQ(refusal([&] { saveJob(db(), j); }), QString::fromUtf8(c.message));
    }
    EXPECT_EQ(rowCount(db(), QStringLiteral("job")), 0);
}

// The screen loaded the job before a payment of 500.00 was charged to it;
// its update writes its boxes but leaves the collected cost as the voucher
// left it (0 + 500.00).
TEST_F(Jobs, AnUpdateKeepsTheCostsChargedMeanwhileAndRefusesAnEmptiedName) {
    saveJob(db(), makeJob(QStringLiteral("J01")));
    // The copy is taken before the voucher charges J01, standing for what the screen loaded.
    Job onScreen = *readJob(db(), JobStatus::Active, QStringLiteral("J01"));

    Voucher v;
    v.kind = VoucherKind::CashOut;
    v.nomor = QStringLiteral("KK0324A10001");
    v.tanggal = QDate(2024, 3, 14);
    v.keterangan = QStringLiteral("Upah tukang");
    // One 500.00 line charged to J01 through chargeJob.
    v.lines = {{kListrik, QStringLiteral("Biaya Listrik"), QStringLiteral("500.00")}};
    v.chargeJob = true;
    v.kodeJob = QStringLiteral("J01");
    saveVoucher(db(), v);

    onScreen.nama = QStringLiteral("Renovasi Toko Tahap 2");
    onScreen.estbiaya = 750000;
    // The stale copy still has realbiaya 0, yet the stored value stays 500: an update writes the
    // boxes but not the collected costs.
    updateJob(db(), onScreen);
    Job stored = *readJob(db(), JobStatus::Active, QStringLiteral("J01"));
    EXPECT_EQ(stored.nama, QStringLiteral("Renovasi Toko Tahap 2"));
    EXPECT_DOUBLE_EQ(stored.estbiaya, 750000);
    EXPECT_DOUBLE_EQ(stored.realbiaya, 500);
    EXPECT_DOUBLE_EQ(stored.realbahan, 0);

    Job blank = stored;
    // A name of one space counts as empty.
    blank.nama = QStringLiteral(" ");
    EXPECT_EQ(refusal([&] { updateJob(db(), blank); }), kIncomplete);
    EXPECT_EQ(readJob(db(), JobStatus::Active, QStringLiteral("J01"))->nama, QStringLiteral("Renovasi Toko Tahap 2"));

    Job gone = makeJob(QStringLiteral("J77"));
    // J77 was never saved, so the update finds no row and fails.
    EXPECT_EQ(refusal([&] { updateJob(db(), gone); }), QStringLiteral("Proses update data tidak berhasil!|Pesan"));
}

TEST_F(Jobs, TheViewsListTheJobsOfAStatusCustomerOrGroupByCode) {
    // The jobs are saved out of code order, and every view returns them by code.
    saveJob(db(), makeJob(QStringLiteral("J03"), QStringLiteral("PROMOSI"), QStringLiteral("P002")));
    saveJob(db(), makeJob(QStringLiteral("J01"), QStringLiteral("PROYEK"), QStringLiteral("P001")));
    saveJob(db(), makeJob(QStringLiteral("J02"), QStringLiteral("PROYEK"), QStringLiteral("P002")));
    addFinishedJob(makeJob(QStringLiteral("J00"), QStringLiteral("LAMA"), QStringLiteral("P003")));
    const auto codes = [&](JobFilter f) {
        QStringList out;
        for (const Job& j : listJobs(db(), f)) out << j.kode;
        return out.join(QLatin1Char(','));
    };
    using By = JobFilter::By;
    EXPECT_EQ(codes({JobStatus::Active, By::All, {}}), QStringLiteral("J01,J02,J03"));
    EXPECT_EQ(codes({JobStatus::Active, By::Customer, QStringLiteral("P002")}), QStringLiteral("J02,J03"));
    // The group filter ignores letter case.
    EXPECT_EQ(codes({JobStatus::Active, By::Group, QStringLiteral("proyek")}), QStringLiteral("J01,J02"));
    EXPECT_EQ(codes({JobStatus::Finished, By::All, {}}), QStringLiteral("J00"));
    // No finished job is in group PROYEK, so the view is empty.
    EXPECT_EQ(codes({JobStatus::Finished, By::Group, QStringLiteral("PROYEK")}), QString());
    // The customer and group lists hold each value once, in order.
    EXPECT_EQ(jobCustomers(db(), JobStatus::Active), QStringList({QStringLiteral("P001"), QStringLiteral("P002")}));
    EXPECT_EQ(jobGroups(db(), JobStatus::Active), QStringList({QStringLiteral("PROMOSI"), QStringLiteral("PROYEK")}));
    EXPECT_EQ(jobGroups(db(), JobStatus::Finished), QStringList({QStringLiteral("LAMA")}));
}

// The picker offers active jobs only; the search text is matched literally
// anywhere in the code or the name.
TEST_F(Jobs, ThePickerSearchesActiveJobsLiterally) {
    // "A%1" contains a percent sign, to show the search does not treat it as a wildcard.
    for (const char* code : {"J001", "J002", "X020", "A%1"}) saveJob(db(), makeJob(QString::fromLatin1(code)));
    addFinishedJob(makeJob(QStringLiteral("J102")));
    const auto codes = [&](bool byCode, const char* text) {
        QStringList out;
        // The arguments are search by code or by name, the text, the code to start after (none
        // here), and at most 100 rows.
        for (const Job& j : pickerJobs(db(), byCode, QString::fromLatin1(text), std::nullopt, 100)) out << j.kode;
        return out.join(QLatin1Char(','));
    };
    EXPECT_EQ(codes(true, ""), QStringLiteral("A%1,J001,J002,X020"));
    EXPECT_EQ(codes(true, "02"), QStringLiteral("J002,X020"));
    EXPECT_EQ(codes(true, "%"), QStringLiteral("A%1"));
    // The name search ignores letter case. makeJob names each job "Pekerjaan" followed by its
    // code.
    EXPECT_EQ(codes(false, "pekerjaan j00"), QStringLiteral("J001,J002"));
    // Only the finished J102 contains "J1", and finished jobs are not offered.
    EXPECT_EQ(codes(true, "J1"), QString());
    // Page by page: the rows after J001.
    QStringList after;
    // Starting after J001 with a limit of 2 returns the next two codes.
    for (const Job& j : pickerJobs(db(), true, {}, QStringLiteral("J001"), 2)) after << j.kode;
    EXPECT_EQ(after, QStringList({QStringLiteral("J002"), QStringLiteral("X020")}));
}

// After a series of payments charged to three jobs, with the jobs updated in
// between, each job's collected other cost is the sum of its "BL" entries
// and its material cost the sum of its "CT" entries (none here: 0).
TEST_F(Jobs, CollectedCostsEqualTheirEntriesAfterARandomSeriesOfCharges) {
    const QStringList codes{QStringLiteral("J01"), QStringLiteral("J02"), QStringLiteral("J03")};
    for (const QString& c : codes) saveJob(db(), makeJob(c));
    // The fixed seed repeats the same series on every run.
    std::mt19937 random(45);
    // sen ranges from 1 to 99,999,999 cents, so each amount lies between 0.01 and 999,999.99.
    std::uniform_int_distribution<int> pick(0, 2), sen(1, 99999999), kind(0, 3);
    for (int i = 0; i < 30; ++i) {
        const QString job = codes[pick(random)];
        // About one round in four updates the job instead of charging it.
        if (kind(random) == 0) {
            Job shown = *readJob(db(), JobStatus::Active, job);
            shown.catatan = QStringLiteral("revisi %1").arg(i);
            shown.realbiaya = 0;  // whatever the screen holds is not written
            updateJob(db(), shown);
            continue;
        }
        Voucher v;
        const int k = kind(random);
        // A second draw picks the voucher kind: 1 is CashOut, 2 is BankOut, and 0 or 3 is CashIn.
        v.kind = k == 1 ? VoucherKind::CashOut : k == 2 ? VoucherKind::BankOut : VoucherKind::CashIn;
        v.kodeBank = QStringLiteral("BCA");
        v.tanggal = QDate(2024, 3, 14);
        v.keterangan = QStringLiteral("biaya %1").arg(i);
        v.lines = {{kListrik, QStringLiteral("Biaya Listrik"), formatStandard(sen(random) / 100.0)}};
        v.chargeJob = true;
        v.kodeJob = job;
        // Each test starts with the production screens registered and two customers, P001 and
        // P002, both with status2 'a'. P001 is the first row the customer picker hands back below,
        // and P002 shares jobs in the filter test.
        saveVoucher(db(), v);
    }
    EXPECT_GT(rowCount(db(), QStringLiteral("jobcosting")), 0);
    for (const QString& c : codes) {
        const Job j = *readJob(db(), JobStatus::Active, c);
        // These sums are taken straight from the jobcosting entries of each job and kind.
        const double bl = db().scalar(QStringLiteral("SELECT COALESCE(SUM(total), 0) FROM jobcosting WHERE kode = ? "
                                                     "AND jenis = 'BL'"),
                                      {c})
                              .toDouble();
        const double ct = db().scalar(QStringLiteral("SELECT COALESCE(SUM(total), 0) FROM jobcosting WHERE kode = ? "
                                                     "AND jenis = 'CT'"),
                                      {c})
                              .toDouble();
        // The comparison uses moneyEquals, and the message prints both values when they differ.
        EXPECT_TRUE(moneyEquals(j.realbiaya, bl)) << c.toStdString() << " " << j.realbiaya << " " << bl;
        EXPECT_TRUE(moneyEquals(j.realbahan, ct)) << c.toStdString();
    }
}

}  // namespace
