// The output-VAT export's rows and file, built from sales given as plain
// values: serials by list position, the number and date texts, the line VAT
// adding up to the invoice's VAT, the tax numbers, the texts (ampersands,
// quoting, cut values, missing customers), the file byte for byte, the serial
// settings and the serials recorded per sale.
#include "tax/ppn_export.h"
#include "platform/durable_files.h"
#include "platform/errors.h"
#include "support/filled_disk.h"
#include "support/test_db.h"
#include "tax/ppn_fixture.h"

#include <sys/resource.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <csignal>
#include <functional>

using namespace bx;
using namespace bx::test;

namespace {

// FK row fields (0-based).
constexpr int kSerial = 3, kMonth = 4, kYear = 5, kDate = 6, kNpwp = 7, kNama = 8, kAlamat = 9, kDpp = 10, kPpn = 11;
// OF row fields (0-based).
constexpr int kKode = 1, kItem = 2, kHarga = 3, kJumlah = 4, kHargaTotal = 5, kLineDpp = 7, kLinePpn = 8;

PpnSale sale(const QString& nomor, std::vector<PpnSaleLine> lines = {{"B001", "Barang", 1000, 1, 1000}},
             double ppn = 110) {
    PpnSale s;
    s.nomor = nomor;
    s.tanggal = QDate(2023, 3, 5);
    s.kodePelanggan = "C01";
    s.pelanggan = "Toko Maju";
    s.npwp = "01.234.567.8-901.000";
    s.alamat = "Jl. Merdeka 10";
    for (const PpnSaleLine& l : lines) s.total += l.total;
    s.ppn = ppn;
    s.lines = std::move(lines);
    return s;
}

PpnListEntry ticked(PpnSale s) { return {s.nomor, true, std::move(s)}; }
PpnListEntry unticked(const QString& nomor) { return {nomor, false, std::nullopt}; }

std::vector<PpnRow> fkRows(const PpnExport& e) {
    std::vector<PpnRow> out;
    for (size_t i = 3; i < e.rows.size(); ++i)
        if (e.rows[i][0] == "FK") out.push_back(e.rows[i]);
    return out;
}
std::vector<PpnRow> ofRows(const PpnExport& e) {
    std::vector<PpnRow> out;
    for (size_t i = 3; i < e.rows.size(); ++i)
        if (e.rows[i][0] == "OF") out.push_back(e.rows[i]);
    return out;
}
QStringList serials(const PpnExport& e) {
    QStringList out;
    for (const PpnRow& r : fkRows(e)) out << r[kSerial];
    return out;
}

// Restores the default locale at the end of a test that changes it.
struct LocaleGuard {
    QLocale saved;
    ~LocaleGuard() { QLocale::setDefault(saved); }
};

TEST(PpnSerials, EveryListPositionUpToTheLastTickedRowUsesItsSerial) {
    const std::vector<PpnListEntry> allThree{ticked(sale("S1")), ticked(sale("S2")), ticked(sale("S3"))};
    PpnExport e = buildPpnExport(41, allThree);
    EXPECT_EQ(serials(e), QStringList({"0000000000041", "0000000000042", "0000000000043"}));
    EXPECT_EQ(e.serialsUsed, 3);

    const std::vector<PpnListEntry> firstAndThird{ticked(sale("S1")), unticked("S2"), ticked(sale("S3")),
                                                  unticked("S4")};
    e = buildPpnExport(41, firstAndThird);
    EXPECT_EQ(serials(e), QStringList({"0000000000041", "0000000000043"}));
    EXPECT_EQ(fkRows(e)[1][kNama], "Toko Maju");
    // The unticked fourth row comes after the last ticked one: its serial stays free.
    EXPECT_EQ(e.serialsUsed, 3);

    EXPECT_EQ(serials(buildPpnExport(100, {ticked(sale("S1"))})), QStringList({"0000000000100"}));
}

TEST(PpnSerials, ThirteenDigitStartsStayExactAndAFourteenthDigitIsRefused) {
    // Beyond 2^24 a single-precision number would lose these units.
    const std::vector<PpnListEntry> two{ticked(sale("S1")), ticked(sale("S2"))};
    EXPECT_EQ(serials(buildPpnExport(9999999999998LL, two)), QStringList({"9999999999998", "9999999999999"}));
    EXPECT_EQ(serials(buildPpnExport(1234567890123LL, two)), QStringList({"1234567890123", "1234567890124"}));
    EXPECT_THROW(buildPpnExport(9999999999999LL, two), ValidationError);
    // Unticked rows past the last ticked one take no serial, so they cannot overflow it.
    EXPECT_NO_THROW(buildPpnExport(9999999999999LL, {ticked(sale("S1")), unticked("S2")}));
}

TEST(PpnSerials, TypedNumbersMustBeWholeOfAtMostThirteenDigits) {
    const std::pair<QString, std::optional<qint64>> cases[] = {
        {"41", 41},
        {" 100 ", 100},
        {"0", 0},
        {"9999999999999", 9999999999999LL},
        {"0000000000041", 41},
        {"10000000000000", std::nullopt},
        {"", std::nullopt},
        {"abc", std::nullopt},
        {"12.5", std::nullopt},
        {"-5", std::nullopt},
        {"1,000", std::nullopt},
        {"1e5", std::nullopt},
    };
    for (const auto& [typed, expected] : cases) {
        SCOPED_TRACE(typed.toStdString());
        EXPECT_EQ(parseSerialNumber(typed), expected);
    }
}

// Sen from a field of the file ("1250.5" -> 125050), by hand, not by the code under test.
qint64 sen(const QString& field) {
    const QStringList parts = field.split('.');
    const qint64 whole = parts[0].toLongLong() * 100;
    if (parts.size() == 1) return whole;
    return whole + (parts[1] + "0").left(2).toLongLong();
}

TEST(PpnValues, DatesAmountsAndRoundingAsTheImportReadsThem) {
    LocaleGuard guard;
    const PpnSaleLine lines[] = {{"B1", "Barang", 19.5, 2, 39},       {"B2", "Barang", 39.5, 1, 39.5},
                                 {"B3", "Barang", 1250.5, 1, 1250.5}, {"B4", "Barang", 166.67, 2, 333.34},
                                 {"B5", "Barang", 100, 2.5, 250},     {"B6", "Barang", 111.11, 0.25, 27.78},
                                 {"B7", "Barang", 100, 2.125, 212.5}, {"B8", "Barang", 0.01, 12345.67, 123.46}};
    struct Expect {
        const char *harga, *jumlah, *hargaTotal, *dpp;
    };
    const Expect expected[] = {
        {"19.5", "2", "39", "39"},            // 19.50 x 2 = 39.00
        {"39.5", "1", "39.5", "39.5"},        // 39.50 x 1
        {"1250.5", "1", "1250.5", "1250.5"},  // 1250.50 x 1
        {"166.67", "2", "333.34", "333.34"},  // 166.67 x 2 = 333.34 (rounding the price gave 167 x 2 = 333)
        {"100", "2.5", "250", "250"},         // 100 x 2.50 = 250 (rounding the quantity gave 100 x 3)
        {"27.78", "1", "27.78", "27.78"},     // 111.11 x 0.25 = 27.7775, not the total 27.78: one lot of 27.78
        {"212.5", "1", "212.5", "212.5"},     // 2.125 has three decimals: 100 x 2.13 = 213 <> 212.50, one lot
        {"123.46", "1", "123.46", "123.46"},  // 0.01 x 12345.67 = 123.4567, not 123.46: one lot
    };
    constexpr size_t kLines = sizeof lines / sizeof lines[0];
    for (const char* locale : {"id_ID", "en_US", "de_DE"}) {
        SCOPED_TRACE(locale);
        QLocale::setDefault(QLocale(QString::fromLatin1(locale)));
        const PpnExport e = buildPpnExport(1, {ticked(sale("S1", std::vector<PpnSaleLine>(lines, lines + kLines), 0))});
        const PpnRow fk = fkRows(e).at(0);
        EXPECT_EQ(fk[kMonth], "03");
        EXPECT_EQ(fk[kYear], "2023");
        EXPECT_EQ(fk[kDate], "05/03/2023");
        const auto of = ofRows(e);
        ASSERT_EQ(of.size(), kLines);
        for (size_t i = 0; i < of.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(of[i][kHarga], expected[i].harga);
            EXPECT_EQ(of[i][kJumlah], expected[i].jumlah);
            EXPECT_EQ(of[i][kHargaTotal], expected[i].hargaTotal);
            EXPECT_EQ(of[i][kLineDpp], expected[i].dpp);
            // What the importer checks: total = price x quantity to the sen, as written.
            EXPECT_EQ(sen(of[i][kHarga]) * sen(of[i][kJumlah]), sen(of[i][kHargaTotal]) * 100);
        }
        // 39 + 39.5 + 1250.5 + 333.34 + 250 + 27.78 + 212.5 + 123.46 = 2276.08
        EXPECT_EQ(fk[kDpp], "2276.08");
    }
    // Halves go up, also below zero; quantities are rounded to whole units.
    const std::pair<double, const char*> rounding[] = {
        {2.5, "3"},  {-2.5, "-2"}, {-2.6, "-3"}, {2.4999, "2"},
        {-0.4, "0"}, {0.5, "1"},   {1.5, "2"},   {123456789012.5, "123456789013"}};
    for (const auto& [value, text] : rounding) {
        SCOPED_TRACE(value);
        EXPECT_EQ(ppnWhole(value), text);
    }
    EXPECT_EQ(ppnRound(2.5), 3);
    EXPECT_EQ(ppnRound(-2.5), -2);
    EXPECT_EQ(ppnRound(-2.6), -3);
    EXPECT_EQ(ppnRound(1.2345, 2), 1.23);
    // Amounts as stored: no separators, no exponent, no "-0".
    const std::pair<double, const char*> plain[] = {
        {1250.5, "1250.5"},         {39, "39"},     {333.33, "333.33"},
        {-12.25, "-12.25"},         {-0.0, "0"},    {0, "0"},
        {1e15, "1000000000000000"}, {0.05, "0.05"}, {123456789012.34, "123456789012.34"}};
    for (const auto& [value, text] : plain) {
        SCOPED_TRACE(value);
        EXPECT_EQ(ppnPlain(value), text);
    }
    // Day and month keep two digits, the year all four.
    EXPECT_EQ(ppnDateText(QDate(2009, 12, 31)), "31/12/2009");
    EXPECT_EQ(ppnDateText(QDate(2030, 1, 1)), "01/01/2030");
}

TEST(PpnLineVat, LineVatAddsUpToTheInvoiceVatAndTheTaxBaseToTheLines) {
    const std::vector<PpnSaleLine> thirds{
        {"B1", "Satu", 333.33, 1, 333.33}, {"B2", "Dua", 333.33, 1, 333.33}, {"B3", "Tiga", 333.34, 1, 333.34}};
    const PpnExport e = buildPpnExport(1, {ticked(sale("S1", thirds, 100.00))});
    const auto of = ofRows(e);
    ASSERT_EQ(of.size(), 3u);
    EXPECT_EQ(of[0][kLinePpn], "33");
    EXPECT_EQ(of[1][kLinePpn], "33");
    EXPECT_EQ(of[2][kLinePpn], "34");
    const PpnRow fk = fkRows(e).at(0);
    EXPECT_EQ(fk[kPpn], "100");
    double dpp = 0;
    for (const PpnRow& r : of) dpp += r[kLineDpp].toDouble();
    EXPECT_EQ(fk[kDpp], QString::number(qint64(std::floor(dpp + 0.5))));
    EXPECT_EQ(fk[kDpp], "1000");

    // Hand-worked apportionments: rounding up too often, too seldom, a
    // negative line, and lines without totals.
    struct Case {
        std::vector<double> totals;
        double ppn;
        std::vector<qint64> shares;
    };
    const Case cases[] = {
        {{1, 1, 1}, 2, {0, 1, 1}},            // 0.67 each rounds to 1: one too many, taken from the first
        {{1, 1, 1}, 1, {1, 0, 0}},            // 0.33 each rounds to 0: the first takes the rupiah
        {{100, 200}, 33, {11, 22}},           // exact
        {{150, -50}, 10, {15, -5}},           // a returned line carries negative VAT
        {{0, 0}, 11, {5, 6}},                 // nothing to weigh by: 5.5 each, one too many taken from the first
        {{1000}, 110.5, {111}},               // one line takes the rounded VAT
        {{}, 110, {}},                        // no lines
        {{10, 20, 30, 40}, 0, {0, 0, 0, 0}},  // no VAT
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ppn);
        EXPECT_EQ(apportionPpn(c.totals, c.ppn), c.shares);
    }
    // Whatever the lines, the shares add up to the rounded VAT.
    for (int n = 1; n <= 7; ++n) {
        for (double ppn : {0.49, 10.0, 99.99, 1234.5, 98765.43}) {
            std::vector<double> totals;
            for (int i = 0; i < n; ++i) totals.push_back(1000.0 / 3 * (i + 1) + 0.07 * i);
            qint64 sum = 0;
            for (qint64 s : apportionPpn(totals, ppn)) sum += s;
            EXPECT_EQ(sum, qint64(std::floor(ppn + 0.5))) << n << " lines, ppn " << ppn;
        }
    }
}

TEST(PpnTexts, NamesQuotingCutValuesAndMissingCustomers) {
    PpnSale first = sale("S1",
                         {{"B1", "A & B", 10, 1, 10},
                          {"B2", "A&B", 10, 1, 10},
                          {"B3", "Sabun & Sampo & Sikat", 10, 1, 10},
                          {"B4", "A &B", 10, 1, 10}},
                         3);
    first.pelanggan = "Toko Maju, CV";
    first.alamat = QString("Jl. Pahlawan Revolusi No. 123 Blok C-17, Kel. Cipinang Besar");
    ASSERT_EQ(first.alamat.size(), 60);
    PpnSale second = sale("S2");
    second.pelanggan = "Toko \"Abadi\"";
    second.npwp.clear();
    PpnSale orphan = sale("S3");
    orphan.customerFound = false;
    orphan.kodePelanggan = "C99";
    PpnSale last = sale("S5");

    const PpnExport e =
        buildPpnExport(41, {ticked(first), ticked(second), ticked(orphan), {"S4", true, std::nullopt}, ticked(last)});
    const auto fk = fkRows(e);
    ASSERT_EQ(fk.size(), 3u);                    // S3 (customer deleted) and S4 (sale deleted) are left out...
    EXPECT_EQ(fk[2][kSerial], "0000000000045");  // ...yet use their serials
    EXPECT_EQ(e.serialsUsed, 5);

    const auto of = ofRows(e);
    ASSERT_GE(of.size(), 4u);
    EXPECT_EQ(of[0][kItem], "A&B");
    EXPECT_EQ(of[1][kItem], "A&B");
    EXPECT_EQ(of[2][kItem], "Sabun&Sampo&Sikat");
    EXPECT_EQ(of[3][kItem], "A &B");  // no blank after the ampersand
    EXPECT_EQ(of[0][kKode], "B1");

    EXPECT_EQ(fk[0][kAlamat], "Jl. Pahlawan Revolusi No. 123 Blok C-17,");
    EXPECT_EQ(fk[0][kAlamat].size(), 40);
    EXPECT_EQ(fk[0][kNpwp], "012345678901000");
    EXPECT_EQ(fk[1][kNpwp], "000000000000000");

    // Told before the file is written: the cut address, the two invoices left out.
    ASSERT_EQ(e.notes.size(), 3) << e.notes.join('\n').toStdString();
    EXPECT_TRUE(e.notes[0].contains("S1") && e.notes[0].contains("ALAMAT_LENGKAP")) << e.notes[0].toStdString();
    EXPECT_TRUE(e.notes[1].contains("S3") && e.notes[1].contains("C99")) << e.notes[1].toStdString();
    EXPECT_TRUE(e.notes[2].contains("S4")) << e.notes[2].toStdString();

    // In the file the comma and the quotes stay inside their fields.
    const QList<QByteArray> lines = ppnCsv(e.rows).split('\n');
    EXPECT_EQ(lines[3],
              "FK,01,0,0000000000041,03,2023,05/03/2023,012345678901000,\"Toko Maju, CV\","
              "\"Jl. Pahlawan Revolusi No. 123 Blok C-17,\",40,3,0,,0,0,0,0,\r");
    EXPECT_TRUE(lines[8].startsWith(
        "FK,01,0,0000000000042,03,2023,05/03/2023,000000000000000,\"Toko \"\"Abadi\"\"\",Jl. Merdeka 10,"))
        << lines[8].toStdString();
}

// A company's NPWP kept in its sixteen-digit form goes into the old file as
// its fifteen digits; one of sixteen zeros as a buyer without NPWP.
TEST(PpnNpwp, SixteenDigitsWithALeadingZeroGoAsTheirFifteen) {
    PpnSale company = sale("S1");
    company.npwp = "0023456789617000";
    PpnSale zeros = sale("S2");
    zeros.npwp = "0000000000000000";
    const PpnExport e = buildPpnExport(41, {ticked(company), ticked(zeros)});
    const std::vector<PpnRow> fk = fkRows(e);
    ASSERT_EQ(fk.size(), 2u);
    EXPECT_EQ(fk[0][kNpwp], QStringLiteral("023456789617000"));
    EXPECT_EQ(fk[1][kNpwp], QStringLiteral("000000000000000"));
    EXPECT_TRUE(ppnCsv(e.rows).contains("FK,01,0,0000000000041,03,2023,05/03/2023,023456789617000,Toko Maju,"));
}

TEST(PpnNpwp, FifteenDigitsOrFifteenZerosOrTheFileIsRefusedNamingTheCustomer) {
    const std::pair<const char*, std::optional<QString>> forms[] = {
        {"02.345.678.9-617.000", "023456789617000"},
        {"023456789617000", "023456789617000"},
        {" 02 345 678 9 617 000 ", "023456789617000"},
        {"", "000000000000000"},
        {"-", "000000000000000"},
        {" - ", "000000000000000"},
        {"00.000.000.0-000.000", "000000000000000"},
        {"0000000000000000", "000000000000000"},  // sixteen zeros: none either
        {"0023456789617000", "023456789617000"},  // sixteen: the fifteen after the leading 0
        {"0023 4567 8961 7000", "023456789617000"},
        {"02.345.678.9-617", std::nullopt},           // twelve digits
        {"12.345.678.9-617.0001", std::nullopt},      // sixteen, not beginning with 0
        {"02.345.678.9/617.000", "023456789617000"},  // a slash is punctuation, as the customer entry reads it
        {"O2.345.678.9-617.000", std::nullopt},       // a letter O for the zero
        {"--", std::nullopt},
        {"belum ada", std::nullopt},
    };
    for (const auto& [stored, expected] : forms) {
        SCOPED_TRACE(stored);
        EXPECT_EQ(ppnNpwp(QString::fromUtf8(stored)), expected);
    }

    PpnSale good = sale("S1");
    PpnSale bad = sale("S2");
    bad.kodePelanggan = "C07";
    bad.pelanggan = "Toko Sinar";
    bad.npwp = "12.345.678";
    PpnSale badAgain = bad;
    badAgain.nomor = "S3";
    PpnSale otherBad = sale("S4");
    otherBad.kodePelanggan = "C08";
    otherBad.pelanggan = "Toko Terang";
    otherBad.npwp = "NPWP 1";
    try {
        buildPpnExport(41, {ticked(good), ticked(bad), ticked(badAgain), ticked(otherBad)});
        FAIL() << "a tax number the import refuses was written";
    } catch (const ValidationError& e) {
        EXPECT_TRUE(e.text().contains("C07 Toko Sinar") && e.text().contains("12.345.678")) << e.text().toStdString();
        EXPECT_TRUE(e.text().contains("C08 Toko Terang")) << e.text().toStdString();
        EXPECT_EQ(e.text().count("C07"), 1) << e.text().toStdString();  // named once for its two sales
        EXPECT_TRUE(e.text().contains("File tidak dibuat")) << e.text().toStdString();
        EXPECT_TRUE(e.text().startsWith("NPWP pelanggan berikut tidak dapat ditulis sebagai 15 angka"))
            << e.text().toStdString();
    }
    // An unticked sale's customer is not the file's business.
    EXPECT_NO_THROW(buildPpnExport(41, {ticked(good), {bad.nomor, false, bad}}));
}

TEST(PpnFile, CharactersOutsideWindows1252BecomeQuestionMarksAndLineBreaksAreQuoted) {
    EXPECT_EQ(toWindows1252(QString::fromUtf8("Café € – “x”")), QByteArray("Caf\xE9 \x80 \x96 \x93x\x94"));
    EXPECT_EQ(toWindows1252(QString::fromUtf8("中 😀 \u0081")), QByteArray("? ? ?"));
    PpnRow row;
    row[0] = "FK";
    row[1] = "Jl. A\r\nBandung";
    row[2] = "tanpa koma";
    EXPECT_EQ(ppnCsv({row}), QByteArray("FK,\"Jl. A\r\nBandung\",tanpa koma,,,,,,,,,,,,,,,,\r\n"));
}

TEST(PpnFile, AWholeExportByteForByte) {
    PpnSale a = sale("ST0323A0001",
                     {{"B001", "Sabun & Sampo", 333.33, 1, 333.33},
                      {"B002", "Kopi Bubuk", 111.11, 3, 333.33},
                      {"B003", "Teh \"Celup\"", 166.67, 2, 333.34}},
                     100);
    a.pelanggan = "Toko Maju, CV";
    a.alamat = "Jl. Merdeka 10, Bandung";
    PpnSale b = sale("ST0323A0003", {{"B004", "Gula 1 kg", 250.1, 5, 1250.5}}, 137.56);
    b.tanggal = QDate(2023, 3, 31);
    b.pelanggan = QString::fromUtf8("Budi Café");
    b.npwp.clear();
    b.alamat = "Jl. Sudirman 5";
    const PpnExport e = buildPpnExport(41, {ticked(a), unticked("ST0323A0002"), ticked(b)});
    ASSERT_TRUE(e.notes.isEmpty());

    QTemporaryDir dir;
    const QString path = dir.filePath("ppn.csv");
    {
        QFile old(path);  // an earlier file of that name is replaced
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write(QByteArray(5000, 'x'));
    }
    writePpnFile(path, e.rows);
    QFile written(path);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    QFile golden(QDir(qEnvironmentVariable("BX_SOURCE_DIR")).filePath("tests/tax/golden/ppn_keluaran.csv"));
    ASSERT_TRUE(golden.open(QIODevice::ReadOnly)) << golden.fileName().toStdString();
    const QByteArray expected = golden.readAll();
    ASSERT_TRUE(expected.contains("\r\n"));
    EXPECT_EQ(written.readAll(), expected);
}

// A file that cannot be written is refused saying why in the clerk's words,
// never the system's text ("Unknown error"): here a folder that is not there
// (a full disk's words: FileWriteFailure in tests/platform).
TEST(PpnFile, AFileThatCannotBeWrittenIsAClearRefusal) {
    QTemporaryDir dir;
    const QString path = dir.filePath("tidak-ada/ppn.csv");
    try {
        writePpnFile(path, {});
        FAIL() << "expected a refusal";
    } catch (const RuleError& e) {
        EXPECT_EQ(e.text().toStdString(),
                  QStringLiteral("File \"%1\" tidak dapat ditulis: folder tujuan tidak ada").arg(path).toStdString());
    }
}

class PpnSettings : public DbTest {};

TEST_F(PpnSettings, SimpanKeepsThirteenDigitsAndRefusesWhatIsNotAWholeNumber) {
    savePpnSerials(db(), "1234567890123", "250");
    EXPECT_EQ(readPpnSerials(db()).next, "1234567890123");
    EXPECT_EQ(readPpnSerials(db()).left, "250");
    for (const auto& [next, left] : std::initializer_list<std::pair<const char*, const char*>>{
             {"12a", "5"}, {"5", "1.5"}, {"", "5"}, {"10000000000000", "5"}, {"5", "-1"}}) {
        SCOPED_TRACE(next);
        EXPECT_THROW(savePpnSerials(db(), next, left), ValidationError);
        EXPECT_EQ(readPpnSerials(db()).next, "1234567890123");
        EXPECT_EQ(readPpnSerials(db()).left, "250");
    }
    // One row per key, also when none existed before.
    EXPECT_EQ(db().scalar("SELECT count(*) FROM tambahan WHERE aplikasi = 'nonsfp'").toInt(), 1);
    EXPECT_EQ(db().scalar("SELECT count(*) FROM tambahan WHERE aplikasi = 'jmlnsfp'").toInt(), 1);
}

TEST_F(PpnSettings, AWrittenFileAdvancesTheNextSerialAndLowersTheCount) {
    EXPECT_EQ(readPpnSerials(db()).next, "0");
    PpnSerials s = advancePpnSerials(db(), "41", 10, 3);
    EXPECT_EQ(s.next, "44");
    EXPECT_EQ(s.left, "7");
    EXPECT_EQ(readPpnSerials(db()).next, "44");
    EXPECT_EQ(readPpnSerials(db()).left, "7");
    s = advancePpnSerials(db(), "9999999999990", 2, 5);
    EXPECT_EQ(readPpnSerials(db()).next, "9999999999995");
    EXPECT_EQ(readPpnSerials(db()).left, "0");  // never below nothing left
    // The leading zeros of the typed serial stay: 0000000000041 + 3 = 0000000000044, 0099 + 1 = 0100.
    EXPECT_EQ(advancePpnSerials(db(), "0000000000041", 10, 3).next, "0000000000044");
    EXPECT_EQ(readPpnSerials(db()).next, "0000000000044");
    EXPECT_EQ(advancePpnSerials(db(), "0099", 10, 1).next, "0100");
    savePpnSerials(db(), " 0000000000120 ", "5");
    EXPECT_EQ(readPpnSerials(db()).next, "0000000000120");
}

TEST_F(PpnSettings, ASerialGivenToOneSaleIsNeverGivenToAnother) {
    addPpnSales(db());
    auto stored = [&](const char* nomor, bool on = true) {
        return PpnListEntry{nomor, on, on ? readPpnSale(db(), nomor) : std::nullopt};
    };
    auto listed = [](std::initializer_list<std::pair<const char*, bool>> rows) {
        std::vector<PpnListEntry> out;
        for (const auto& [nomor, on] : rows) out.push_back({nomor, on, std::nullopt});
        return out;
    };
    QTemporaryDir dir;
    const QString first = dir.filePath("pertama.csv");
    const auto firstList = listed({{"ST0223A0001", true}, {"ST0323A0001", false}, {"ST0323A0002", true}});
    const PpnExport e = buildPpnExport(db(), 41, firstList);
    ASSERT_TRUE(e.notes.isEmpty()) << e.notes.join('\n').toStdString();
    PpnSerials now = issuePpnExport(db(), e, "0000000000041", 10, first);
    EXPECT_EQ(now.next, "0000000000044");  // three positions used
    EXPECT_EQ(now.left, "7");
    EXPECT_EQ(queryLines(db(), "SELECT nomor_faktur, nomor FROM faktur_pajak ORDER BY nomor_faktur"),
              (std::vector<QString>{"0000000000041|ST0223A0001", "0000000000043|ST0323A0002"}));

    // The same sales with the same serials: the file again, nothing new recorded.
    const QString again = dir.filePath("lagi.csv");
    issuePpnExport(db(), buildPpnExport(db(), 41, firstList), "0000000000041", 10, again);
    QFile a(first), b(again);
    ASSERT_TRUE(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
    EXPECT_EQ(a.readAll(), b.readAll());
    EXPECT_EQ(rowCount(db(), "faktur_pajak"), 2);

    // Start 40 would give 41 to ST0323A0003: refused before the file, and by the write itself.
    try {
        buildPpnExport(db(), 40, listed({{"ST0323A0001", true}, {"ST0323A0003", true}}));
        FAIL() << "a serial of ST0223A0001 was given to another sale";
    } catch (const ValidationError& err) {
        EXPECT_TRUE(err.text().contains("0000000000041") && err.text().contains("ST0223A0001"))
            << err.text().toStdString();
    }
    const PpnExport stale = buildPpnExport(40, {stored("ST0323A0001"), stored("ST0323A0003")});
    const QString refused = dir.filePath("ditolak.csv");
    EXPECT_THROW(issuePpnExport(db(), stale, "40", 7, refused), ValidationError);
    EXPECT_FALSE(QFile::exists(refused));
    EXPECT_EQ(rowCount(db(), "faktur_pajak"), 2);
    EXPECT_EQ(readPpnSerials(db()).next, "0000000000044");
    EXPECT_EQ(readPpnSerials(db()).left, "7");

    // A sale exported before keeps its serial whatever the start, uses up
    // none, and is pointed out.
    const PpnExport renumbered = buildPpnExport(db(), 50, listed({{"ST0223A0001", true}}));
    ASSERT_EQ(renumbered.notes.size(), 1);
    EXPECT_TRUE(renumbered.notes[0].contains("ST0223A0001") && renumbered.notes[0].contains("0000000000041"))
        << renumbered.notes[0].toStdString();
    ASSERT_EQ(renumbered.issued.size(), 1u);
    EXPECT_EQ(renumbered.issued[0].serial, "0000000000041");
    EXPECT_EQ(renumbered.rows[3][3], "0000000000041");
    EXPECT_EQ(renumbered.serialsUsed, 0);

    // A file that cannot be written records nothing and moves nothing on.
    EXPECT_THROW(issuePpnExport(db(), buildPpnExport(db(), 60, listed({{"ST0323A0003", true}})), "60", 7,
                                dir.filePath("tidak-ada/x.csv")),
                 RuleError);
    EXPECT_EQ(rowCount(db(), "faktur_pajak"), 2);
    EXPECT_EQ(readPpnSerials(db()).next, "0000000000044");
}

// The file is on the disk under a hidden name before its serials are
// recorded, and takes its name only after: a crash leaves recorded serials
// and no new file, never a file whose serials the next export gives to
// other sales. A name that cannot be given takes the serials and the
// settings back, and the file of that name there before stays.
TEST_F(PpnSettings, TheFileTakesItsNameOnlyOnceItsSerialsAreRecorded) {
    addPpnSales(db());
    savePpnSerials(db(), "41", "10");
    const std::vector<PpnListEntry> list{{"ST0223A0001", true, std::nullopt}};
    QTemporaryDir dir;
    const QString path = dir.filePath("ppn.csv");
    QStringList heard;
    bool recordedAtRename = false;
    setDiskWatch([&](const QString& event) {
        heard << event;
        if (event.startsWith("rename ")) recordedAtRename = rowCount(db(), "faktur_pajak") == 1;
    });
    issuePpnExport(db(), buildPpnExport(db(), 41, list), "41", 10, path);
    setDiskWatch({});
    const QString temporary = dir.filePath(".ppn.csv.efaktur.tmp");
    EXPECT_EQ(heard, (QStringList{"sync " + temporary, "rename " + temporary + " > " + path, "syncdir " + dir.path()}));
    EXPECT_TRUE(recordedAtRename);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"ppn.csv"});

    // A folder where the file should go: its name cannot be given.
    const QString folder = dir.filePath("map.csv");
    ASSERT_TRUE(QDir().mkdir(folder));
    const std::vector<PpnListEntry> next{{"ST0323A0002", true, std::nullopt}};
    EXPECT_THROW(issuePpnExport(db(), buildPpnExport(db(), 42, next), "42", 9, folder), RuleError);
    EXPECT_EQ(queryLines(db(), "SELECT nomor_faktur || '|' || nomor FROM faktur_pajak"),
              std::vector<QString>{"0000000000041|ST0223A0001"});
    EXPECT_EQ(readPpnSerials(db()).next, "42");
    EXPECT_EQ(readPpnSerials(db()).left, "9");
    EXPECT_TRUE(QFileInfo(folder).isDir());
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"ppn.csv"});
}

// Exporting a month again: each invoice keeps the serial it was first given,
// the file is the same and no serial is used up; a new invoice among them
// takes the next one.
TEST_F(PpnSettings, ASecondExportKeepsTheSerials) {
    addPpnSales(db());
    auto listed = [](std::initializer_list<const char*> rows) {
        std::vector<PpnListEntry> out;
        for (const char* nomor : rows) out.push_back({nomor, true, std::nullopt});
        return out;
    };
    QTemporaryDir dir;
    const auto month = listed({"ST0323A0001", "ST0323A0002"});
    PpnSerials now = issuePpnExport(db(), buildPpnExport(db(), 102, month), "102", 50, dir.filePath("1.csv"));
    EXPECT_EQ(now.next, "104");
    EXPECT_EQ(now.left, "48");

    // Again from the start the settings now hold, as the screen offers it.
    const PpnExport again = buildPpnExport(db(), 104, month);
    EXPECT_EQ(again.serialsUsed, 0);
    EXPECT_EQ(again.notes.size(), 2);
    now = issuePpnExport(db(), again, now.next, 48, dir.filePath("2.csv"));
    EXPECT_EQ(now.next, "104");
    EXPECT_EQ(now.left, "48");
    QFile a(dir.filePath("1.csv")), b(dir.filePath("2.csv"));
    ASSERT_TRUE(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
    EXPECT_EQ(a.readAll(), b.readAll());

    // A new invoice between them takes the first new serial; the others keep theirs.
    const PpnExport mixed = buildPpnExport(db(), 104, listed({"ST0323A0001", "ST0323A0003", "ST0323A0002"}));
    EXPECT_EQ(mixed.serialsUsed, 1);
    std::vector<QString> issued;
    for (const PpnIssued& i : mixed.issued) issued.push_back(i.serial + "|" + i.nomor);
    EXPECT_EQ(issued, (std::vector<QString>{"0000000000102|ST0323A0001", "0000000000104|ST0323A0003",
                                            "0000000000103|ST0323A0002"}));
    issuePpnExport(db(), mixed, "104", 48, dir.filePath("3.csv"));
    EXPECT_EQ(
        queryLines(db(), "SELECT nomor_faktur, nomor FROM faktur_pajak ORDER BY nomor_faktur"),
        (std::vector<QString>{"0000000000102|ST0323A0001", "0000000000103|ST0323A0002", "0000000000104|ST0323A0003"}));
    EXPECT_EQ(readPpnSerials(db()).next, "105");

    // A list read before another workstation exported one of its sales is refused.
    issuePpnExport(db(), buildPpnExport(db(), 105, listed({"ST0223A0001"})), "105", 47, dir.filePath("4.csv"));
    EXPECT_THROW(issuePpnExport(db(), buildPpnExport(106, {{"ST0223A0001", true, readPpnSale(db(), "ST0223A0001")}}),
                                "106", 46, dir.filePath("5.csv")),
                 ValidationError);
    EXPECT_FALSE(QFile::exists(dir.filePath("5.csv")));
    EXPECT_EQ(rowCount(db(), "faktur_pajak"), 4);
}

}  // namespace

namespace {

// The old e-Faktur file onto a real full disk (a small tmpfs filled to its
// last byte), written alone and issued with its serials: refused naming
// the file, the full disk and its folder, nothing left on that disk, and no
// serial recorded or moved on.
TEST_F(PpnSettings, TheFileOntoAFullDiskIsRefusedNamingTheDiskAndRecordsNoSerial) {
    addPpnSales(db());
    const PpnExport e = buildPpnExport(db(), 41, {{"ST0223A0001", true, std::nullopt}});
    ASSERT_TRUE(e.notes.isEmpty()) << e.notes.join('\n').toStdString();
    const struct {
        const char* how;
        std::function<void(const QString&)> write;
    } writers[] = {
        {"written alone", [&](const QString& path) { writePpnFile(path, e.rows); }},
        {"issued", [&](const QString& path) { issuePpnExport(db(), e, "0000000000041", 10, path); }},
    };
    for (const auto& w : writers) {
        SCOPED_TRACE(w.how);
        FilledDisk disk;
        if (!disk.ready()) GTEST_SKIP() << disk.why().toStdString();
        const std::vector<QString> before = databaseContents(db());
        const QString path = disk.filePath(QStringLiteral("ppn.csv"));
        try {
            w.write(path);
            ADD_FAILURE() << "a file written onto a full disk passed for written";
        } catch (const FileNotWritten& err) {
            EXPECT_EQ(err.text().toStdString(),
                      QStringLiteral("File \"%1\" tidak dapat ditulis: disk penuh, tidak ada ruang tersisa di disk "
                                     "tujuan\nFolder tujuan: %2 (disk %2).")
                          .arg(path, disk.folder())
                          .toStdString());
        }
        EXPECT_EQ(databaseContents(db()), before);
        EXPECT_EQ(disk.leftOver(), QStringList{});
    }
}

}  // namespace
