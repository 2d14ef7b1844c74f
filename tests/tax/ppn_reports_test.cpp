// "Retur PPN Keluaran" on a small set of sales and returns of December 2026
// whose figures are worked out by hand below, and on the sample company.
#include "tax/ppn_reports.h"
#include "platform/format.h"
#include "platform/report_pages.h"
#include "support/test_db.h"

using namespace bx;
using namespace bx::test;

namespace {

class OutputVatReturns : public DbTest {
protected:
    void SetUp() override {
        Database& d = db();
        // An NPWP of 15 digits; an NPWP of only zeros with an NIK; no number.
        customer("C1", "PT Satu Jaya", "01.234.567.8-901.000", "-");
        customer("C2", "Budi Santoso", "00.000.000.0-000.000", "3171234567890001");
        customer("C3", "Toko Tiga", "-", "");
        // ST1: prices without VAT, its tax invoice number known.
        sale("ST1", "2026-11-20", "C1", "PT Satu Jaya", 1000000, 110000, QStringLiteral("04002600000000123"),
             {1000000});
        // ST2: prices with VAT: three at 37,000 on a base of 100,000.
        sale("ST2", "2026-11-25", "C2", "Budi Santoso", 100000, 11000, QVariant(), {111000});
        returned("SR5", "2026-11-30", "ST1", "C1", "PT Satu Jaya", 100000, 11000);  // the day before
        returned("SR1", "2026-12-01", "ST1", "C1", "PT Satu Jaya", 250000, 27500);
        returned("SR4", "2026-12-10", "ST1", "C1", "PT Satu Jaya", 100000, 0);  // without VAT
        returned("SR2", "2026-12-15", "ST2", "C2", "Budi Santoso", 37000, 3666.67);
        returned("SR3", "2026-12-31", "-", "C3", "Toko Tiga", 50000, 5500);         // a free return
        returned("SR6", "2027-01-01", "ST1", "C1", "PT Satu Jaya", 100000, 11000);  // the day after
        Q_UNUSED(d);
    }
    void customer(const char* kode, const char* nama, const char* npwp, const char* nik) {
        db().exec(QStringLiteral("INSERT INTO pelanggan (kode, nama, npwp, nik, kode_sales, nama_sales) "
                                 "VALUES (?, ?, ?, ?, 'S1', 'Sales Satu')"),
                  {QString::fromLatin1(kode), QString::fromLatin1(nama), QString::fromLatin1(npwp),
                   QString::fromLatin1(nik)});
    }
    void sale(const char* nomor, const char* tanggal, const char* kode, const char* nama, double total, double ppn,
              const QVariant& faktur, const std::vector<double>& lines) {
        db().exec(QStringLiteral("INSERT INTO hpenjualan (nomor, tanggal, kode_pelanggan, pelanggan, total, ppn, "
                                 "totals, tipe, no_faktur_pajak) VALUES (?, ?, ?, ?, ?, ?, ?, 'jl', ?)"),
                  {QString::fromLatin1(nomor), QString::fromLatin1(tanggal), QString::fromLatin1(kode),
                   QString::fromLatin1(nama), total, ppn, total + ppn,
                   faktur.isNull() ? QVariant(QMetaType(QMetaType::QString)) : faktur});
        for (double line : lines)
            db().exec(QStringLiteral("INSERT INTO dpenjualan (nomor, kode, nama, jumlah, satuan, harga, total) "
                                     "VALUES (?, 'B1', 'Barang Satu', 1, 'PCS', ?, ?)"),
                      {QString::fromLatin1(nomor), line, line});
    }
    void returned(const char* nomor, const char* tanggal, const char* noTrans, const char* kode, const char* nama,
                  double total, double ppn) {
        db().exec(QStringLiteral("INSERT INTO hrjual (nomor, tanggal, no_trans, keterangan, kode_pelanggan, "
                                 "pelanggan, cara_bayar, total, ppn, totals) VALUES (?, ?, ?, 'Retur', ?, ?, "
                                 "'Potong Piutang', ?, ?, ?)"),
                  {QString::fromLatin1(nomor), QString::fromLatin1(tanggal), QString::fromLatin1(noTrans),
                   QString::fromLatin1(kode), QString::fromLatin1(nama), total, ppn, total + ppn});
    }
    reports::ReportRun run(const QDate& from, const QDate& to) {
        return reports::runReport(db(), reportdefs::outputVatReturnsReport(),
                                  reportdefs::outputVatReturnsArgs(from, to));
    }
};

// A row as text: the return, its sale, the invoice number, the buyer, the
// amounts and the notes.
QStringList rowsOf(const reports::ReportRun& run) {
    QStringList out;
    for (int r = 0; r < run.rows.size(); ++r) {
        QStringList cells;
        for (const char* column : {"nomor", "tanggal", "no_trans", "tgl_jual", "no_faktur_pajak", "kode_pelanggan",
                                   "pelanggan", "id_pembeli"})
            cells << run.rows.value(r, QString::fromLatin1(column)).toString();
        for (const char* column : {"dpp", "dpp_lain", "ppn"})
            cells << formatStandard(run.rows.value(r, QString::fromLatin1(column)).toDouble());
        cells << run.rows.value(r, QStringLiteral("keterangan")).toString();
        out << cells.join(QLatin1Char('|'));
    }
    return out;
}

}  // namespace

// SR1: prices without VAT, the base is the 250,000.00 returned; 11/12 of it
// 229,166.67 (22,916,666.67 sen, halves up); 12 % of that 27,500.00, the
// VAT booked. SR2: prices with VAT, the 37,000.00 returned is its share of
// ST2's base, 37,000 x 100,000 / 111,000 = 33,333.33; 11/12 of it
// 30,555.55 (3,055,555.25 sen); 12 % of that 3,666.67, as booked. SR3: no
// sale, the 50,000.00 returned; 45,833.33; 5,500.00. SR4 has no VAT; SR5 and
// SR6 fall a day outside the period. Totals 333,333.33, 305,555.55 and
// 36,666.67.
TEST_F(OutputVatReturns, ListsEveryReturnWithVatOfThePeriodWithItsSaleInvoiceNumberBuyerAndAmounts) {
    const reports::ReportRun december = run(QDate(2026, 12, 1), QDate(2026, 12, 31));
    EXPECT_EQ(
        rowsOf(december),
        (QStringList{"SR1|2026-12-01|ST1|2026-11-20|04002600000000123|C1|PT Satu Jaya|NPWP 0012345678901000|"
                     "250,000.00|229,166.67|27,500.00|",
                     "SR2|2026-12-15|ST2|2026-11-25||C2|Budi Santoso|NIK 3171234567890001|33,333.33|30,555.55|3,666.67|"
                     "belum ada No. Faktur Pajak",
                     "SR3|2026-12-31|-|||C3|Toko Tiga||50,000.00|45,833.33|5,500.00|"
                     "retur tanpa penjualan; pelanggan tanpa NPWP maupun NIK"}));
    const QString printed = report::dumpText(
        report::paginate(reports::reportLayoutFor(december, QStringLiteral("PT Contoh")), december.rows.copy()));
    QStringList totals;
    for (const QString& line : printed.split(QLatin1Char('\n')))
        if (line.contains(QStringLiteral("Total :"))) totals << line.simplified();
    EXPECT_EQ(totals, QStringList{"Total : 3 retur 333,333.33 305,555.55 36,666.67"});
    // The sheet ends as the print does.
    const SheetExport sheet = reports::reportSheet(december, false);
    ASSERT_EQ(sheet.rows.size(), 4u);
    const QVariantList& sums = sheet.rows.back();
    EXPECT_EQ(sums.value(0).toString(), QStringLiteral("Total : 3 retur"));
    EXPECT_EQ((QStringList{formatStandard(sums.value(8).toDouble()), formatStandard(sums.value(9).toDouble()),
                           formatStandard(sums.value(10).toDouble())}),
              (QStringList{"333,333.33", "305,555.55", "36,666.67"}));

    // A VAT typed apart from its base: Coretax's own 27,500.00 is named.
    returned("SR7", "2026-12-20", "ST1", "C1", "PT Satu Jaya", 250000, 27600);
    EXPECT_EQ(run(QDate(2026, 12, 20), QDate(2026, 12, 20)).rows.value(0, QStringLiteral("keterangan")).toString(),
              QStringLiteral("PPN menurut Coretax 27,500.00"));

    // One day either side: SR5 on the 30th of November, SR6 on New Year's day.
    EXPECT_EQ(run(QDate(2026, 11, 30), QDate(2026, 11, 30)).rows.value(0, QStringLiteral("nomor")).toString(),
              QStringLiteral("SR5"));
    EXPECT_EQ(run(QDate(2027, 1, 1), QDate(2027, 1, 1)).rows.value(0, QStringLiteral("nomor")).toString(),
              QStringLiteral("SR6"));
}

// ST1's faktur ...0123 cancelled in Coretax and not sent again: its
// returns are not taken off output VAT, so SR1 is listed with nothing to
// enter and says why; the totals are what is entered, SR2 and SR3:
// 33,333.33 + 50,000.00 = 83,333.33, 30,555.55 + 45,833.33 = 76,388.88 and
// 3,666.67 + 5,500.00 = 9,166.67, the note printed whole under the amounts.
TEST_F(OutputVatReturns, AReturnOfACancelledFakturHasNothingToEnter) {
    db().exec(QStringLiteral("UPDATE hpenjualan SET no_faktur_pajak = NULL WHERE nomor = 'ST1'"));
    db().exec(
        QStringLiteral("INSERT INTO batal_coretax (nomor, no_faktur_pajak, status, waktu, jenis) VALUES ('ST1', "
                       "'04002600000000123', 'Dibatalkan', '2026-12-05 10:00:00', 'batal')"));
    const reports::ReportRun december = run(QDate(2026, 12, 1), QDate(2026, 12, 31));
    ASSERT_EQ(december.rows.size(), 3);
    EXPECT_EQ(rowsOf(december).value(0),
              "SR1|2026-12-01|ST1|2026-11-20||C1|PT Satu Jaya|NPWP 0012345678901000|0.00|0.00|0.00|tidak dientri di "
              "Coretax (PPN 27,500.00): faktur 04002600000000123 dibatalkan, faktur yang dikirim lagi tanpa barang "
              "ini");
    const QString printed = report::dumpText(
        report::paginate(reports::reportLayoutFor(december, QStringLiteral("PT Contoh")), december.rows.copy()));
    QStringList totals;
    for (const QString& line : printed.split(QLatin1Char('\n')))
        if (line.contains(QStringLiteral("Total :"))) totals << line.simplified();
    EXPECT_EQ(totals, QStringList{"Total : 3 retur 83,333.33 76,388.88 9,166.67"});
    EXPECT_TRUE(printed.simplified().contains("tanpa barang ini")) << printed.toStdString();
}

// The sample's ST0726KT1214 of 25 July 2026 (prices without VAT) came back
// in part on 29 and 30 July: 52,800.00 and 13,200.00 of goods, VAT 5,808.00
// and 1,452.00 as booked (11 % of each); 11/12 of each 48,400.00 and
// 12,100.00, whose 12 % is the VAT booked.
TEST(OutputVatReturnsOfTheSample, TheReturnsOfST0726KT1214CarryTheVatTheyBooked) {
    TestDb sample;
    runEverySampleScript(sample.db());
    const reports::ReportRun run =
        reports::runReport(sample.db(), reportdefs::outputVatReturnsReport(),
                           reportdefs::outputVatReturnsArgs(QDate(2026, 7, 1), QDate(2026, 7, 31)));
    QStringList ofSale;
    for (const QString& row : rowsOf(run))
        if (row.section(QLatin1Char('|'), 2, 2) == QLatin1String("ST0726KT1214"))
            ofSale << row.section(QLatin1Char('|'), 1, 4) + QLatin1Char('|') + row.section(QLatin1Char('|'), 8);
    EXPECT_EQ(ofSale, (QStringList{"2026-07-29|ST0726KT1214|2026-07-25||52,800.00|48,400.00|5,808.00|"
                                   "belum ada No. Faktur Pajak",
                                   "2026-07-30|ST0726KT1214|2026-07-25||13,200.00|12,100.00|1,452.00|"
                                   "belum ada No. Faktur Pajak"}));
}
