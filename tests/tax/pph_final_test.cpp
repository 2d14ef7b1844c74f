// The small business's final income tax over a year, and "Bayar" booking a
// month's payment once.
#include "tax/pph_final.h"
#include "core/save_lock.h"
#include "core/settings.h"
#include "ledger/ledger_fixture.h"
#include "platform/report_pages.h"
#include "reportdefs/report_families.h"
#include "reports/report_registry.h"
#include "support/refusals.h"

#include <thread>

using namespace bx;
using namespace bx::test;

namespace {

const TaxPaymentRefs kRefs{QStringLiteral("123456789012345"), QStringLiteral("ABCD1234EFGH5678")};

class PphFinal : public LedgerTest {
protected:
    void SetUp() override {
        LedgerTest::SetUp();
        // 2026's sales and returns (figures in rupiah):
        //   Jan-Apr  100,000,000 a month                       -> 400,000,000 so far
        //   May      200,000,000 (its VAT 22,000,000 and freight 1,000,000 do not count)
        //            + a till sale 50,123,456.78 - a return 123,456.78 = 250,000,000
        //                                                       -> 650,000,000
        //   Jun      500,000,199 (0.5 % = 2,500,000.995)        -> 1,150,000,199
        //   Jul-Oct  500,000,000 a month                        -> 3,150,000,199
        //   Nov      1,750,000,000 - a return 50,000,000 = 1,700,000,000
        //                                                       -> 4,850,000,199 > 4,800,000,000
        //   Dec      100,000,000                                -> 4,950,000,199
        // A sale on 31 December 2025 and one on 1 January 2027 are other years.
        sale("ST01", "2026-01-10", 100000000);
        sale("ST02", "2026-02-10", 100000000);
        sale("ST03", "2026-03-10", 100000000);
        sale("ST04", "2026-04-10", 100000000);
        sale("ST05", "2026-05-03", 200000000, 22000000, 1000000);
        sale("KT00000001", "2026-05-31", 50123456.78);
        ret("SR01", "2026-05-20", 123456.78);
        sale("ST06", "2026-06-30", 500000199);
        for (int m = 7; m <= 10; ++m)
            sale(QStringLiteral("ST%1").arg(m, 2, 10, QLatin1Char('0')),
                 QStringLiteral("2026-%1-01").arg(m, 2, 10, QLatin1Char('0')), 500000000);
        sale("ST11", "2026-11-11", 1750000000);
        ret("SR02", "2026-11-12", 50000000);
        sale("ST12", "2026-12-31", 100000000);
        sale("ST13", "2025-12-31", 777);
        sale("ST14", "2027-01-01", 888);
        writeSetting(db(), QStringLiteral("pphbiaya"), kListrik);
        writeSetting(db(), QStringLiteral("pphkas"), kKas);
        db().exec(QStringLiteral("DELETE FROM penghubung WHERE kode = 'kas'"));
        db().exec(QStringLiteral("INSERT INTO penghubung (kode, perkiraan, deskripsi) VALUES ('kas', ?, 'Kas')"),
                  {kKas});
    }
    void sale(const QString& nomor, const QString& date, double total, double ppn = 0, double freight = 0) {
        db().exec(QStringLiteral("INSERT INTO hpenjualan (nomor, tanggal, total, ppn, biaya_kirim, totals, tipe) "
                                 "VALUES (?, ?, ?, ?, ?, ?, 'jl')"),
                  {nomor, date, total, ppn, freight, total + ppn + freight});
    }
    void sale(const char* nomor, const char* date, double total, double ppn = 0, double freight = 0) {
        sale(QString::fromLatin1(nomor), QString::fromLatin1(date), total, ppn, freight);
    }
    void ret(const char* nomor, const char* date, double total) {
        db().exec(
            QStringLiteral("INSERT INTO hrjual (nomor, tanggal, no_trans, total, totals) VALUES (?, ?, '-', ?, ?)"),
            {QString::fromLatin1(nomor), QString::fromLatin1(date), total, total});
    }
    void company(const char* kind, int firstYear) {
        db().exec(
            QStringLiteral("INSERT INTO perusahaan (kode, nama, jenis_wp, tahun_pph_final) VALUES ('K', 'Toko', ?, ?)"),
            {QString::fromLatin1(kind), firstYear});
    }
};

}  // namespace

// Each month's tax at 0.5 %, rounded down to the rupiah; a person's first
// 500,000,000 of the year untaxed (used up in May: 100,000,000 of May's
// 250,000,000 is free, 150,000,000 taxed = 750,000); the limit passed in
// November; a PT's regime of 3 years from 2023 over in 2026.
TEST_F(PphFinal, ATaxYearCrossingTheBandInMayAndTheLimitInNovember) {
    struct Case {
        const char* kind;
        int firstYear;
        double tax[12];
        double bandUsed[12];
        double total;
        const char* yearsWarning;
    };
    const Case cases[] = {
        {"op",
         2024,
         {0, 0, 0, 0, 750000, 2500000, 2500000, 2500000, 2500000, 2500000, 8500000, 500000},
         {1e8, 2e8, 3e8, 4e8, 5e8, 5e8, 5e8, 5e8, 5e8, 5e8, 5e8, 5e8},
         22250000,
         nullptr},
        {"pt",
         2024,
         {500000, 500000, 500000, 500000, 1250000, 2500000, 2500000, 2500000, 2500000, 2500000, 8500000, 500000},
         {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
         24750000,
         nullptr},
        {"pt",
         2023,
         {500000, 500000, 500000, 500000, 1250000, 2500000, 2500000, 2500000, 2500000, 2500000, 8500000, 500000},
         {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
         24750000,
         "Masa PPh Final UMKM PT (3 tahun sejak 2023) berakhir tahun 2025."},
    };
    const double turnover[12] = {1e8, 1e8, 1e8, 1e8, 2.5e8, 500000199, 5e8, 5e8, 5e8, 5e8, 1.7e9, 1e8};
    for (const Case& c : cases) {
        db().exec(QStringLiteral("DELETE FROM perusahaan"));
        company(c.kind, c.firstYear);
        const PphFinalYear y = pphFinalYear(db(), 2026);
        const QString what = QStringLiteral("%1 from %2").arg(QString::fromLatin1(c.kind)).arg(c.firstYear);
        for (int m = 0; m < 12; ++m) {
            EXPECT_NEAR(y.months[size_t(m)].turnover, turnover[m], 0.001) << what.toStdString() << " month " << m + 1;
            EXPECT_EQ(y.months[size_t(m)].tax, c.tax[m]) << what.toStdString() << " month " << m + 1;
            EXPECT_EQ(y.months[size_t(m)].bandUsed, c.bandUsed[m]) << what.toStdString() << " month " << m + 1;
            EXPECT_EQ(y.months[size_t(m)].dueDate, m == 11 ? QDate(2027, 1, 15) : QDate(2026, m + 2, 15));
        }
        EXPECT_EQ(y.tax, c.total) << what.toStdString();
        EXPECT_NEAR(y.turnover, 4950000199.0, 0.001);
        EXPECT_EQ(y.taxCode, QStringLiteral("411128-420"));
        EXPECT_EQ(y.limitPassedIn, 11) << what.toStdString();
        QStringList expected{
            QStringLiteral("Omzet tahun 2026 melewati batas Rp 4,800,000,000.00 sejak bulan November: "
                           "mulai tahun 2027 PPh Final UMKM tidak berlaku lagi.")};
        if (c.yearsWarning) expected << QString::fromUtf8(c.yearsWarning);
        EXPECT_EQ(y.warnings, expected) << what.toStdString();
    }
}

// "Bayar" books the month's tax as a balanced journal of its own kind naming
// the month; the month paid again is refused with its journal named; two
// workstations paying one month at once book it once.
TEST_F(PphFinal, BayarBooksAMonthOnce) {
    company("pt", 2024);
    const clock::FixedClock after(QDate(2027, 1, 20));
    const PostedJournal may = payPphFinal(db(), 2026, 5, kRefs);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT kode FROM hjurnal WHERE nomor = ?"), {may.nomor}).toString(),
              QStringLiteral("pph"));
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT keterangan FROM hjurnal WHERE nomor = ?"), {may.nomor}).toString(),
              QStringLiteral("PPh Final UMKM Mei 2026"));
    const std::vector<std::pair<double, double>> lines = {{1250000, 0}, {0, 1250000}};
    EXPECT_EQ(amountsOf(db(), may.nomor), lines);
    EXPECT_EQ(totalsOf(db(), kListrik).debet1, 1250000);
    EXPECT_EQ(totalsOf(db(), kKas).kredit1, 1250000);
    EXPECT_EQ(pphFinalYear(db(), 2026).months[4].journal, may.nomor);
    try {
        payPphFinal(db(), 2026, 5, kRefs);
        ADD_FAILURE() << "May was paid twice";
    } catch (const RuleError& e) {
        EXPECT_EQ(e.text(), QStringLiteral("PPh Final bulan Mei 2026 sudah dibayar dengan jurnal %1 !").arg(may.nomor));
    }
    EXPECT_EQ(rowCount(db(), QStringLiteral("hjurnal")), 1);

    // June from two workstations at once.
    std::atomic<int> booked{0}, refused{0};
    auto workstation = [&] {
        auto second = m_db.openSecond();
        try {
            payPphFinal(*second, 2026, 6, kRefs);
            ++booked;
        } catch (const AppError&) {
            ++refused;
        }
    };
    std::thread a(workstation), b(workstation);
    a.join();
    b.join();
    EXPECT_EQ(booked, 1);
    EXPECT_EQ(refused, 1);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT count(*) FROM hjurnal WHERE keterangan = 'PPh Final UMKM Juni 2026'"))
                  .toInt(),
              1);
    EXPECT_EQ(totalsOf(db(), kKas).kredit1, 1250000 + 2500000);
    EXPECT_TRUE(saveLockFree(db()));
}

// "Bayar" in a month not ended is refused; a month paid then grown by a late
// sale shows what remains ("Kurang Bayar") and "Bayar" pays that as a
// further payment, keeping each payment's billing code and NTPN.
// December 2026's tax: 100,000,000 x 0.5 % = 500,000; the late sale of
// 2,457,600 adds 12,288 (2,457,600 x 0.5 %).
// The tax is paid from cash or bank only: another account in the setting
// is refused by name and nothing is booked; the question names the account.
TEST_F(PphFinal, PaidFromCashOrBankOnly) {
    const clock::FixedClock today(QDate(2026, 12, 16));
    EXPECT_EQ(pphFinalPaymentAccount(db()).perkiraan, kKas);
    writeSetting(db(), QStringLiteral("pphkas"), kListrik);
    const QString refusal =
        QStringLiteral(
            "Perkiraan Kas/Bank (06.1101 %1) bukan perkiraan kas atau bank: perkiraan kelompok BIAYA, "
            "bukan kelompok AKTIVA !")
            .arg(db().scalar(QStringLiteral("SELECT deskripsi FROM coa WHERE perkiraan = ?"), {kListrik}).toString());
    EXPECT_EQ(refusalOf([&] { pphFinalPaymentAccount(db()); }), refusal);
    EXPECT_EQ(refusalOf([&] { payPphFinal(db(), 2026, 5, kRefs); }), refusal);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT count(*) FROM hjurnal")).toInt(), 0);
}

TEST_F(PphFinal, ARunningMonthIsRefusedAndALateSaleIsPaidAsWhatRemains) {
    company("pt", 2024);
    {
        const clock::FixedClock during(QDate(2026, 12, 16));
        EXPECT_FALSE(pphFinalYear(db(), 2026).months[11].ended);
        EXPECT_EQ(refusalOf([&] { payPphFinal(db(), 2026, 12, kRefs); }),
                  QStringLiteral("Bulan Desember 2026 belum berakhir: PPh Final-nya baru dapat dibayar mulai "
                                 "01/01/2027 !"));
        EXPECT_EQ(rowCount(db(), QStringLiteral("hjurnal")), 0);
    }
    const clock::FixedClock after(QDate(2027, 1, 5));
    EXPECT_EQ(pphFinalDue(db(), 2026, 12), 500000);
    const PostedJournal first = payPphFinal(db(), 2026, 12, kRefs);
    sale("ST15", "2026-12-31", 2457600);
    const PphFinalYear y = pphFinalYear(db(), 2026);
    EXPECT_EQ(y.months[11].tax, 512288);
    EXPECT_EQ(y.months[11].paid, 500000);
    EXPECT_EQ(y.months[11].remaining, 12288);
    const PostedJournal second =
        payPphFinal(db(), 2026, 12, {QStringLiteral("999988887777666"), QStringLiteral("0000111122223333")});
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT keterangan FROM hjurnal WHERE nomor = ?"), {second.nomor}).toString(),
              QStringLiteral("PPh Final UMKM Desember 2026 (kurang bayar)"));
    const std::vector<std::pair<double, double>> lines = {{12288, 0}, {0, 12288}};
    EXPECT_EQ(amountsOf(db(), second.nomor), lines);
    EXPECT_EQ(queryLines(db(), QStringLiteral("SELECT nomor_jurnal, pajak, dibayar, kode_billing, ntpn "
                                              "FROM pph_final_bayar WHERE tahun = 2026 AND bulan = 12 ORDER BY ke")),
              (std::vector<QString>{
                  QStringLiteral("%1|500000.000000|500000.000000|123456789012345|ABCD1234EFGH5678").arg(first.nomor),
                  QStringLiteral("%1|512288.000000|12288.000000|999988887777666|0000111122223333").arg(second.nomor)}));
    const PphFinalYear paid = pphFinalYear(db(), 2026);
    EXPECT_EQ(paid.months[11].remaining, 0);
    EXPECT_EQ(paid.months[11].journals, (QStringList{first.nomor, second.nomor}));
    EXPECT_EQ(refusalOf([&] { payPphFinal(db(), 2026, 12, kRefs); }),
              QStringLiteral("PPh Final bulan Desember 2026 sudah dibayar dengan jurnal %1, %2 !")
                  .arg(first.nomor, second.nomor));
    EXPECT_EQ(totalsOf(db(), kKas).kredit1, 512288);
}

// Years outside the regime are shown so and "Bayar" is refused saying why,
// by the service: the year after one whose turnover passed the limit (2026
// passed it, so 2027), a PT in its fourth year (from 2023: 2023-2025, so
// 2026), a company without its kind or first year. The 2027 sale of 888
// would owe 4 at 0.5 %.
TEST_F(PphFinal, YearsOutsideTheRegimeAreShownSoAndNotPaid) {
    const clock::FixedClock later(QDate(2028, 3, 1));
    struct Case {
        const char* kind;
        int firstYear;  // 0: not typed
        int year, month;
        const char* reason;
    };
    const Case cases[] = {
        {"pt", 2025, 2027, 1,
         "Omzet tahun 2026 (Rp 4,950,000,199.00) melewati batas Rp 4,800,000,000.00: sejak tahun 2027 PPh Final "
         "UMKM tidak berlaku lagi."},
        {"pt", 2023, 2026, 12, "Masa PPh Final UMKM PT (3 tahun sejak 2023) berakhir tahun 2025."},
        {nullptr, 0, 2026, 12, "Jenis Wajib Pajak dan Tahun Awal PPh Final belum diisi di Data Perusahaan."},
    };
    for (const Case& c : cases) {
        db().exec(QStringLiteral("DELETE FROM perusahaan"));
        if (c.kind) company(c.kind, c.firstYear);
        const QString reason = QString::fromUtf8(c.reason);
        const PphFinalYear y = pphFinalYear(db(), c.year);
        EXPECT_TRUE(y.outside) << c.reason;
        EXPECT_EQ(y.outsideReason, reason);
        EXPECT_TRUE(y.warnings.contains(reason));
        EXPECT_EQ(y.remaining, 0) << c.reason;
        EXPECT_EQ(refusalOf([&] { payPphFinal(db(), c.year, c.month, kRefs); }),
                  QStringLiteral("PPh Final UMKM tahun %1 tidak dapat dibayar: %2").arg(c.year).arg(reason));
        EXPECT_EQ(rowCount(db(), QStringLiteral("hjurnal")), 0);
    }
    // The year that passed the limit stays under the regime.
    db().exec(QStringLiteral("DELETE FROM perusahaan"));
    company("pt", 2025);
    EXPECT_FALSE(pphFinalYear(db(), 2026).outside);
    EXPECT_TRUE(saveLockFree(db()));
}

namespace {

// The year's print as the report layer lays it out for `year`.
report::PageModel pphFinalPages(Database& db, int year) {
    reports::ReportRegistry registry;
    reportdefs::registerAllReports(registry);
    const reports::ReportDefinition* def = registry.find(QStringLiteral("rpphfinal"));
    if (!def) return {};
    const reports::ReportRun run = reports::runReport(db, *def, {{QStringLiteral("tahun"), year}});
    return report::paginate(reports::reportLayoutFor(run, QStringLiteral("Toko")), run.rows.copy());
}

}  // namespace

// A month paid, then lowered by a sales return dated in it: "Lebih Bayar".
// November 2026 (a PT): 1,700,000,000 x 0.5 % = 8,500,000, paid; May's
// 1,250,000 paid too. A return of 1,470,001 dated 20 November makes its
// turnover 1,698,529,999, its tax floor(8,492,649.995) = 8,492,649: paid
// 8,500,000, "Kurang Bayar" 0, "Lebih Bayar" 8,500,000 - 8,492,649 = 7,351.
// The year: tax 24,750,000 - 8,500,000 + 8,492,649 = 24,742,649; paid
// 8,500,000 + 1,250,000 = 9,750,000; still to pay the ten unpaid months,
// 24,742,649 - 8,492,649 - 1,250,000 = 15,000,000; overpaid 7,351 (tax -
// paid = 14,992,649 = 15,000,000 - 7,351). Nothing is booked back, the
// warning says so, and "Bayar" on November stays refused.
TEST_F(PphFinal, AReturnAfterPaymentShowsTheMonthAndTheYearOverpaid) {
    company("pt", 2024);
    const clock::FixedClock after(QDate(2027, 1, 5));
    const PostedJournal november = payPphFinal(db(), 2026, 11, kRefs);
    const PostedJournal may =
        payPphFinal(db(), 2026, 5, {QStringLiteral("999988887777666"), QStringLiteral("0000111122223333")});
    ret("SR03", "2026-11-20", 1470001);

    const PphFinalYear y = pphFinalYear(db(), 2026);
    const PphFinalMonth& nov = y.months[10];
    EXPECT_NEAR(nov.turnover, 1698529999.0, 0.001);
    EXPECT_EQ(nov.tax, 8492649);
    EXPECT_EQ(nov.paid, 8500000);
    EXPECT_EQ(nov.remaining, 0);
    EXPECT_EQ(nov.overpaid, 7351);
    EXPECT_EQ(nov.billingCodes, QStringList{QStringLiteral("123456789012345")});
    EXPECT_EQ(nov.ntpns, QStringList{QStringLiteral("ABCD1234EFGH5678")});
    EXPECT_EQ(y.months[4].overpaid, 0);
    EXPECT_EQ(y.months[4].remaining, 0);
    EXPECT_EQ(y.months[11].overpaid, 0);
    EXPECT_EQ(y.months[11].remaining, 500000);
    EXPECT_EQ(y.tax, 24742649);
    EXPECT_EQ(y.paid, 9750000);
    EXPECT_EQ(y.remaining, 15000000);
    EXPECT_EQ(y.overpaid, 7351);
    EXPECT_TRUE(y.warnings.contains(
        QStringLiteral("PPh Final bulan November 2026 lebih bayar Rp 7,351.00 (dibayar 8,500,000.00, pajak "
                       "8,492,649.00): program tidak membukukan pengembalian; ajukan pemindahbukuan atau "
                       "pengembalian ke kantor pajak.")))
        << y.warnings.join(QLatin1Char('\n')).toStdString();

    EXPECT_EQ(refusalOf([&] { payPphFinal(db(), 2026, 11, kRefs); }),
              QStringLiteral("PPh Final bulan November 2026 sudah dibayar dengan jurnal %1 !").arg(november.nomor));
    EXPECT_EQ(rowCount(db(), QStringLiteral("hjurnal")), 2);
    EXPECT_EQ(totalsOf(db(), kKas).kredit1, 9750000);

    // The print: one A4 landscape page, every text within its place (the
    // due dates whole), the payments' columns with their references.
    const report::PageModel pages = pphFinalPages(db(), 2026);
    ASSERT_EQ(pages.pages.size(), 1u);
    EXPECT_EQ(pages.width, 297);
    EXPECT_GT(pages.pages[0].items.size(), 150u);
    for (const report::PageItem& item : pages.pages[0].items)
        EXPECT_LE(item.x + item.w, 297 - 10 + 0.01) << item.text.toStdString();  // within the right margin
    const std::vector<QString> overflowing = report::overflowingTexts(pages);
    EXPECT_TRUE(overflowing.empty()) << QStringList(overflowing.begin(), overflowing.end()).join(u'|').toStdString();
    const QString text = report::dumpText(pages);
    for (const QString& expected :
         {QStringLiteral("15/02/2026"), QStringLiteral("15/01/2027"), QStringLiteral("Jurnal Bayar"),
          QStringLiteral("Lebih Bayar"), QStringLiteral("Kurang Bayar"), QStringLiteral("Kode Billing"),
          QStringLiteral("NTPN"), QStringLiteral("7,351.00"), QStringLiteral("15,000,000.00"),
          QStringLiteral("24,742,649.00"), QStringLiteral("9,750,000.00"), QStringLiteral("123456789012345"),
          QStringLiteral("ABCD1234EFGH5678"), QStringLiteral("999988887777666"), november.nomor, may.nomor})
        EXPECT_TRUE(text.contains(expected)) << expected.toStdString() << "\n" << text.toStdString();
}
