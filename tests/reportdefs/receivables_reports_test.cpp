// The payables and receivables listings and the ageing on the small book of
// reportdefs/arap_fixture.h: what each report lists and leaves out, the
// totals counted once per document, the party checks, the voucher card's
// balances, the ageing buckets against today, and a golden text of each.
#include "reportdefs/receivables_reports.h"
#include "platform/format.h"
#include "platform/report_pages.h"
#include "reportdefs/ageing.h"
#include "reportdefs/arap_fixture.h"
#include "support/golden_text.h"

#include <functional>

using namespace bx;
using namespace bx::reportdefs;
using namespace bx::test;

namespace {

const ArapPeriod kArapMarch = arapPeriod(QDate(2026, 3, 1), QDate(2026, 3, 31));

QString arapDump(const report::DocumentPrint& print) {
    return report::dumpText(report::paginate(print.layout, print.rows.copy()));
}

QString captionOf(const report::DocumentPrint& print, const char* label) {
    return print.layout.item(QString::fromLatin1(label)).caption;
}

// The column `column` of every row (amounts in the standard format), joined by "|".
QString columnOf(const report::DocumentPrint& print, const char* column) {
    QStringList out;
    for (int i = 0; i < print.rows.size(); ++i) {
        const QVariant v = print.rows.value(i, QString::fromLatin1(column));
        out << (report::isNumericValue(v) ? formatStandard(v.toDouble()) : v.toString());
    }
    return out.join(QLatin1Char('|'));
}

// The ageing row of party `code`: "c2|n1|n2|n3|n4|n5" in the standard format,
// empty when the party has no row.
QString ageingRowOf(const report::DocumentPrint& print, const QString& code) {
    for (int i = 0; i < print.rows.size(); ++i) {
        if (print.rows.value(i, QStringLiteral("t1")).toString() != code) continue;
        QStringList cells;
        for (const char* c : {"c2", "n1", "n2", "n3", "n4", "n5"})
            cells << formatStandard(print.rows.value(i, QString::fromLatin1(c)).toDouble());
        return cells.join(QLatin1Char('|'));
    }
    return {};
}

}  // namespace

using ArapReports = ArapTest;

// e2 and f2 list only what is open now and dated in the range: PN01 / RN01
// with their two lines; PN02 / RN02 (settled since) and PN03 / RN03 (before
// the range) are left out. Totals: 1,500,000 + 500,000 = 2,000,000 for the
// payable and 1,000,000 + 500,000 = 1,500,000 for the receivable.
TEST_F(ArapReports, DaybooksListOnlyItemsStillOpenInTheRange) {
    const report::DocumentPrint payables = payablesDaybook(db(), kArapMarch);
    EXPECT_EQ(columnOf(payables, "nomor"), QStringLiteral("PN01|PN01"));
    EXPECT_EQ(columnOf(payables, "kredit"), QStringLiteral("1,500,000.00|500,000.00"));
    const report::DocumentPrint receivables = receivablesDaybook(db(), kArapMarch);
    EXPECT_EQ(columnOf(receivables, "nomor"), QStringLiteral("RN01|RN01"));
    EXPECT_EQ(columnOf(receivables, "debet"), QStringLiteral("1,000,000.00|500,000.00"));
    EXPECT_TRUE(arapDump(payables).contains(QStringLiteral("2,000,000.00")));
    EXPECT_TRUE(arapDump(receivables).contains(QStringLiteral("1,500,000.00")));
    EXPECT_EQ(captionOf(payables, "Label6") + QLatin1Char('|') + captionOf(payables, "Label8"),
              QStringLiteral("01/03/2026|31/03/2026"));
}

// e3: PY01's three lines (1,250,000 + 1,000,000 + 750,000) under one group
// whose footer is the payment's own 3,000,000 once; the report footer adds
// each payment once: 3,000,000 + 400,000 = 3,400,000. Groups run by number
// (PY01 of the 15th before PY02 of the 8th); f3 by date first (RY02 of the
// 4th, RY01 of the 20th, RY03 of the 25th): 600,000 + 200,000 + 300,000 =
// 1,100,000.
TEST_F(ArapReports, SettlementBooksShowEachDocumentsTotalOnceInTheirOrder) {
    const report::DocumentPrint payments = paymentsDaybook(db(), kArapMarch);
    const QString e3 = arapDump(payments);
    EXPECT_EQ(e3.count(QStringLiteral("3,000,000.00")), 1) << qPrintable(e3);
    EXPECT_EQ(captionOf(payments, "TotalDokumen"), QStringLiteral("3,400,000.00"));
    EXPECT_LT(e3.indexOf(QStringLiteral("PY01")), e3.indexOf(QStringLiteral("PY02")));
    for (const char* line : {"1,250,000.00", "1,000,000.00", "750,000.00"})
        EXPECT_EQ(e3.count(QString::fromLatin1(line)), 1) << line;

    const report::DocumentPrint receipts = receiptsDaybook(db(), kArapMarch);
    const QString f3 = arapDump(receipts);
    EXPECT_LT(f3.indexOf(QStringLiteral("RY02")), f3.indexOf(QStringLiteral("RY01")));
    EXPECT_LT(f3.indexOf(QStringLiteral("RY01")), f3.indexOf(QStringLiteral("RY03")));
    EXPECT_EQ(captionOf(receipts, "TotalDokumen"), QStringLiteral("1,100,000.00"));
}

// The party checks come before anything is read; a blank code is empty.
TEST_F(ArapReports, PartyChecksRefuseAnEmptyCode) {
    struct Case {
        std::function<void()> run;
        const char* message;
    };
    const Case cases[] = {
        {[&] {
             supplierPaymentHistory(db(), {QString(), QStringLiteral("CV Anugerah")}, kArapMarch);
         },
         "Pilih pemasok dulu !"},
        {[&] {
             customerReceiptHistory(db(), {QStringLiteral("  "), QString()}, kArapMarch);
         },
         "Pilih pelanggan dulu !"},
        {[&] {
             customerVoucherCard(db(), {QString(), QString()}, kArapMarch);
         },
         "Pilih nama pelanggan dulu !"},
    };
    for (const Case& c : cases) {
        try {
            c.run();
            ADD_FAILURE() << "not refused: " << c.message;
        } catch (const ValidationError& e) {
            EXPECT_EQ(e.text(), QString::fromLatin1(c.message));
            EXPECT_EQ(e.title(), QStringLiteral("Pesan"));
        }
    }
}

// f10 for P01 in March: RY02 (600,000, one line) and RY03 (300,000 in two
// lines of 200,000 and 100,000); the footer 600,000 + 300,000 = 900,000.
// e10 for S01: PY01 alone, 3,000,000, under its own title and caption.
TEST_F(ArapReports, HistoriesOfOneParty) {
    const report::DocumentPrint receipts =
        customerReceiptHistory(db(), {QStringLiteral("P01"), QStringLiteral("Toko Abadi")}, kArapMarch);
    EXPECT_EQ(columnOf(receipts, "nomor"), QStringLiteral("RY02|RY03|RY03"));
    EXPECT_EQ(captionOf(receipts, "TotalDokumen"), QStringLiteral("900,000.00"));
    EXPECT_EQ(captionOf(receipts, "Label10"), QStringLiteral("Toko Abadi"));

    const report::DocumentPrint payments =
        supplierPaymentHistory(db(), {QStringLiteral("S01"), QStringLiteral("CV Anugerah")}, kArapMarch);
    EXPECT_EQ(columnOf(payments, "nomor"), QStringLiteral("PY01|PY01|PY01"));
    EXPECT_EQ(captionOf(payments, "TotalDokumen"), QStringLiteral("3,000,000.00"));
    EXPECT_EQ(captionOf(payments, "Label4"), QStringLiteral("Buku Bantu Pembayaran Hutang (per Pemasok)"));
    EXPECT_EQ(captionOf(payments, "Label9"), QStringLiteral("Pemasok"));
}

// f11a selects by the customer's salesman now: Budi's customers P01 (RY02,
// RY03) and P03 (no receipt); P02 is Rina's. When P01 moves to Rina its
// receipts follow it.
TEST_F(ArapReports, SalesmanReceiptsFollowTheCustomersSalesmanNow) {
    EXPECT_EQ(columnOf(salesmanReceipts(db(), QStringLiteral("Budi"), kArapMarch), "nomor"),
              QStringLiteral("RY02|RY03"));
    EXPECT_EQ(columnOf(salesmanReceipts(db(), QStringLiteral("Rina"), kArapMarch), "nomor"), QStringLiteral("RY01"));
    db().exec(QStringLiteral("UPDATE pelanggan SET kode_sales = 'SL2', nama_sales = 'Rina' WHERE kode = 'P01'"));
    EXPECT_EQ(salesmanReceipts(db(), QStringLiteral("Budi"), kArapMarch).rows.size(), 0);
    const report::DocumentPrint rina = salesmanReceipts(db(), QStringLiteral("Rina"), kArapMarch);
    EXPECT_EQ(columnOf(rina, "nomor"), QStringLiteral("RY01|RY02|RY03"));
    EXPECT_EQ(columnOf(rina, "kode"), QStringLiteral("SL2|SL2|SL2"));
}

// The voucher card's balances: the opening is the first row's balance less
// its movement (50,000 - 50,000 = 0, printed "0"), the closing the last
// row's balance; without movements both read "-".
TEST_F(ArapReports, VoucherCardOpensAtZeroAndShowsDashesWithoutMovements) {
    struct Case {
        const char* kode;
        QDate from, to;
        const char* opening;
        const char* closing;
    };
    const Case cases[] = {
        {"P01", {2026, 3, 1}, {2026, 3, 3}, "0", "50,000"},
        {"P01", {2026, 3, 1}, {2026, 3, 31}, "0", "30,000"},       // 50,000 - 20,000
        {"P01", {2026, 3, 4}, {2026, 3, 31}, "50,000", "30,000"},  // 30,000 - (-20,000)
        {"P01", {2026, 3, 7}, {2026, 3, 31}, "-", "-"},
        {"P02", {2026, 3, 1}, {2026, 3, 31}, "-", "-"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kode);
        const report::DocumentPrint card =
            customerVoucherCard(db(), {QString::fromLatin1(c.kode), QStringLiteral("x")}, arapPeriod(c.from, c.to));
        EXPECT_EQ(captionOf(card, "Label28"), QString::fromLatin1(c.opening)) << qPrintable(c.from.toString());
        EXPECT_EQ(captionOf(card, "Label29"), QString::fromLatin1(c.closing)) << qPrintable(c.from.toString());
    }
}

// The buckets on 31 March 2026, one customer per due date (amounts chosen so
// that single precision could not hold them), then the invariants of every
// row: the buckets add up to the total, the running number follows the names.
TEST_F(ArapReports, AgeingBucketsByDaysPastDueOnToday) {
    struct Case {
        const char* kode;
        int daysPastDue;  // 9999: no due date
        double amount;
        const char* expected;  // c2|n1|n2|n3|n4|n5
    };
    const double big = 16777217.00, bigger = 123456789.25;
    const Case cases[] = {
        {"A00", 0, big, "16,777,217.00|16,777,217.00|0.00|0.00|0.00|0.00"},   // due today
        {"A01", -1, big, "16,777,217.00|16,777,217.00|0.00|0.00|0.00|0.00"},  // due tomorrow
        {"A02", 1, bigger, "123,456,789.25|0.00|123,456,789.25|0.00|0.00|0.00"},
        {"A03", 29, bigger, "123,456,789.25|0.00|123,456,789.25|0.00|0.00|0.00"},
        {"A04", 30, big, "16,777,217.00|0.00|0.00|16,777,217.00|0.00|0.00"},
        {"A05", 59, big, "16,777,217.00|0.00|0.00|16,777,217.00|0.00|0.00"},
        {"A06", 60, bigger, "123,456,789.25|0.00|0.00|0.00|123,456,789.25|0.00"},
        {"A07", 89, bigger, "123,456,789.25|0.00|0.00|0.00|123,456,789.25|0.00"},
        {"A08", 90, big, "16,777,217.00|0.00|0.00|0.00|0.00|16,777,217.00"},
        {"A09", 9999, bigger, "123,456,789.25|0.00|0.00|0.00|0.00|123,456,789.25"},  // no due date
    };
    for (const Case& c : cases) {
        const QString kode = QString::fromLatin1(c.kode);
        db().exec(QStringLiteral("INSERT INTO pelanggan (kode, nama, status2) VALUES (?, ?, 'a')"),
                  {kode, QStringLiteral("Umur ") + kode});
        const QVariant due = c.daysPastDue == 9999 ? QVariant() : QVariant(isoDate(kArapToday.addDays(-c.daysPastDue)));
        db().exec(QStringLiteral("INSERT INTO piutang (nomor, tanggal, kode_pelanggan, debet, kredit, sisa, "
                                 "jatuh_tempo, Status) VALUES (?, '2025-01-01', ?, ?, 0, ?, ?, 'b')"),
                  {QStringLiteral("RN-") + kode, kode, c.amount, c.amount, due});
    }
    // B01 holds both amounts: 16,777,217.00 due yesterday and 123,456,789.25
    // without due date (an empty text): 140,234,006.25. B02 paid 400,000 of
    // 1,000,000 due 45 days ago: its rest 600,000 is aged.
    db().exec(
        QStringLiteral("INSERT INTO pelanggan (kode, nama, status2) VALUES ('B01', 'Umur B01', 'a'), "
                       "('B02', 'Umur B02', 'a')"));
    db().exec(
        QStringLiteral("INSERT INTO piutang (nomor, tanggal, kode_pelanggan, debet, kredit, sisa, jatuh_tempo, "
                       "Status) VALUES "
                       "('RN-B01a', '2026-01-01', 'B01', 16777217.00, 0, 16777217.00, '2026-03-30', 'b'), "
                       "('RN-B01b', '2026-01-01', 'B01', 123456789.25, 0, 123456789.25, '', 'b'), "
                       "('RN-B02', '2026-01-01', 'B02', 1000000, 400000, 600000, '2026-02-14', 'b'), "
                       "('RN-B02x', '2026-01-01', 'B02', 5000, 5000, 0, '2026-02-14', 'l')"));

    const report::DocumentPrint ageing = ageingReport(db(), AgeingSide::Receivables, kArapToday);
    for (const Case& c : cases)
        EXPECT_EQ(ageingRowOf(ageing, QString::fromLatin1(c.kode)), QString::fromLatin1(c.expected)) << c.kode;
    EXPECT_EQ(ageingRowOf(ageing, QStringLiteral("B01")),
              QStringLiteral("140,234,006.25|0.00|16,777,217.00|0.00|0.00|123,456,789.25"));
    EXPECT_EQ(ageingRowOf(ageing, QStringLiteral("B02")), QStringLiteral("600,000.00|0.00|0.00|600,000.00|0.00|0.00"));
    EXPECT_EQ(ageingRowOf(ageing, QStringLiteral("P03")), QString());  // inactive: no row
    EXPECT_EQ(ageingRowOf(ageing, QStringLiteral("P04")), QStringLiteral("0.00|0.00|0.00|0.00|0.00|0.00"));
    // RN01 due 4 April (not yet due) 1,500,000; RN03 due 22 February (37 days) 300,000.
    EXPECT_EQ(ageingRowOf(ageing, QStringLiteral("P01")),
              QStringLiteral("1,800,000.00|1,500,000.00|0.00|300,000.00|0.00|0.00"));

    // Ten case customers, B01, B02, and P01, P02, P04: fifteen rows numbered in name order.
    ASSERT_EQ(ageing.rows.size(), 15);
    for (int i = 0; i < ageing.rows.size(); ++i) {
        EXPECT_EQ(ageing.rows.value(i, QStringLiteral("c1")).toLongLong(), i + 1);
        double buckets = 0;
        for (const char* c : {"n1", "n2", "n3", "n4", "n5"})
            buckets += ageing.rows.value(i, QString::fromLatin1(c)).toDouble();
        EXPECT_TRUE(moneyEquals(buckets, ageing.rows.value(i, QStringLiteral("c2")).toDouble())) << i;
    }
    EXPECT_EQ(ageing.rows.value(0, QStringLiteral("t2")).toString(), QStringLiteral("CV Berkah"));
    // Printed whole: 140,234,006.25 as "140,234,006".
    EXPECT_TRUE(arapDump(ageing).contains(QStringLiteral("140,234,006")));
}

// The widest amount the books hold prints whole in every column of the
// ageing: 999,999,999,999.00 in "Belum Tempo" and in the total, for one
// customer and in the footer's sums.
TEST_F(ArapReports, AgeingPrintsTheWidestAmountsWhole) {
    db().exec(QStringLiteral("UPDATE piutang SET Status = 'l'"));
    db().exec(
        QStringLiteral("INSERT INTO piutang (nomor, tanggal, kode_pelanggan, debet, kredit, sisa, jatuh_tempo, "
                       "Status) VALUES ('RN-MAX', '2026-03-01', 'P02', 999999999999.00, 0, 999999999999.00, "
                       "'2026-03-31', 'b')"));
    const report::DocumentPrint ageing = ageingReport(db(), AgeingSide::Receivables, kArapToday);
    const report::PageModel pages = report::paginate(ageing.layout, ageing.rows.copy());
    EXPECT_TRUE(report::overflowingTexts(pages).empty());
    EXPECT_EQ(report::dumpText(pages).count(QStringLiteral("999,999,999,999")), 4);  // row and footer, bucket and total
}

TEST_F(ArapReports, AgeingWithoutActivePartiesSaysSo) {
    db().exec(QStringLiteral("UPDATE pemasok SET status2 = 'n'"));
    try {
        ageingReport(db(), AgeingSide::Payables, kArapToday);
        ADD_FAILURE() << "no message";
    } catch (const ValidationError& e) {
        EXPECT_EQ(e.text(), QStringLiteral(" Tidak ada data"));
    }
}

// Two workstations print the receivables ageing one after the other while
// the second records a receivable of P04 in between: each keeps its own
// rows, and nobody's report scratch rows are touched.
TEST_F(ArapReports, TwoUsersPrintingTheAgeingEachKeepTheirRows) {
    db().exec(QStringLiteral("INSERT INTO temp_report (t1, n1, user_id) VALUES ('lain', 5, 'ZZ')"));
    std::unique_ptr<Database> second = m_db.openSecond();
    const report::DocumentPrint first = ageingReport(db(), AgeingSide::Receivables, kArapToday);
    second->exec(
        QStringLiteral("INSERT INTO piutang (nomor, tanggal, kode_pelanggan, debet, kredit, sisa, "
                       "jatuh_tempo, Status) VALUES ('RN09', '2026-03-31', 'P04', 75000, 0, 75000, "
                       "'2026-03-31', 'b')"));
    const report::DocumentPrint other = ageingReport(*second, AgeingSide::Receivables, kArapToday);
    EXPECT_EQ(ageingRowOf(first, QStringLiteral("P04")), QStringLiteral("0.00|0.00|0.00|0.00|0.00|0.00"));
    EXPECT_EQ(ageingRowOf(other, QStringLiteral("P04")), QStringLiteral("75,000.00|75,000.00|0.00|0.00|0.00|0.00"));
    EXPECT_EQ(queryLines(db(), QStringLiteral("SELECT t1, n1, user_id FROM temp_report")),
              std::vector<QString>{QStringLiteral("lain|5.000000|ZZ")});
}

TEST_F(ArapReports, DaysPastDueCountsCalendarDays) {
    const QDate reference(2024, 3, 1);  // over a leap day
    EXPECT_EQ(daysPastDue(QStringLiteral("2024-02-28"), reference), 2);
    EXPECT_EQ(daysPastDue(QDate(2024, 3, 1), reference), 0);
    EXPECT_EQ(daysPastDue(QStringLiteral("2024-03-31"), reference), -30);
    EXPECT_EQ(daysPastDue(QVariant(), reference), std::nullopt);
    EXPECT_EQ(daysPastDue(QStringLiteral(""), reference), std::nullopt);
    EXPECT_EQ(daysPastDue(QStringLiteral("bukan tanggal"), reference), std::nullopt);
}

// Every listing of this family on the small book, as text. Read by hand:
// e2 2,000,000; f2 1,500,000; e3 3,400,000; f3 1,100,000; e10 3,000,000;
// f10 900,000; f11a Budi's RY02 600,000 and RY03 300,000; f13 of P01 in
// March opening 0 and closing 30,000 (50,000 - 20,000, movements total
// 30,000); e11 S01 2,000,000 not yet due (due 2 April), S02 700,000 "0-30"
// (10 days); f12 P01 1,500,000 + 300,000 (37 days), P02 nothing, P04 zeros.
TEST_F(ArapReports, EveryListingMatchesItsGoldenText) {
    const ArapParty p01{QStringLiteral("P01"), QStringLiteral("Toko Abadi")};
    const std::pair<const char*, report::DocumentPrint> prints[] = {
        {"e1", supplierDirectory(db())},
        {"f1", customerDirectory(db())},
        {"e2", payablesDaybook(db(), kArapMarch)},
        {"f2", receivablesDaybook(db(), kArapMarch)},
        {"e3", paymentsDaybook(db(), kArapMarch)},
        {"f3", receiptsDaybook(db(), kArapMarch)},
        {"e10", supplierPaymentHistory(db(), {QStringLiteral("S01"), QStringLiteral("CV Anugerah")}, kArapMarch)},
        {"f10", customerReceiptHistory(db(), p01, kArapMarch)},
        {"f11a", salesmanReceipts(db(), QStringLiteral("Budi"), kArapMarch)},
        {"f13", customerVoucherCard(db(), p01, kArapMarch)},
        {"e11", ageingReport(db(), AgeingSide::Payables, kArapToday)},
        {"f12", ageingReport(db(), AgeingSide::Receivables, kArapToday)},
    };
    for (const auto& [code, print] : prints) {
        SCOPED_TRACE(code);
        expectGoldenText(QStringLiteral("tests/reportdefs/golden/arap_%1.txt").arg(QString::fromLatin1(code)),
                         arapDump(print));
    }
}
