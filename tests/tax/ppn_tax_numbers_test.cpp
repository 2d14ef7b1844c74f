// The tax office's number of a sale's tax invoice: typed for one sale (17
// digits, punctuation dropped, never on two sales, an empty text clearing
// it) and read from the list of output tax invoices downloaded from Coretax,
// as .csv or .xlsx, each row matched by its reference and each row not taken
// named with its row.
#include "tax/ppn_tax_numbers.h"
#include "core/database.h"
#include "core/login_state.h"
#include "core/rights.h"
#include "core/user_checks.h"
#include "platform/csv_import.h"
#include "platform/errors.h"
#include "platform/xlsx_export.h"
#include "support/test_db.h"
#include "tax/ppn_export.h"
#include "tax/ppn_fixture.h"

#include <QFile>
#include <QTemporaryDir>
#include <functional>

using namespace bx;
using namespace bx::test;

namespace {

class SaleTaxNumber : public DbTest {
protected:
    void SetUp() override {
        loginState().userId = "AD";
        addPpnSales(db());
        // A sale without VAT has no tax invoice.
        addPpnSale(db(), "ST0323A0009", "2023-03-20", "C03", "Sari Abadi", 400, 0, 0, "Kas");
    }
    void TearDown() override { resetLoginState(); }
    QString numberOf(const char* nomor) {
        return db()
            .scalar(QStringLiteral("SELECT no_faktur_pajak FROM hpenjualan WHERE nomor = ?"), {QString(nomor)})
            .toString();
    }
    QString write(const char* name, const QByteArray& bytes) {
        const QString path = dir.filePath(QString::fromLatin1(name));
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path;
    }
    std::vector<QString> stored() {
        return queryLines(db(), QStringLiteral("SELECT nomor || '|' || no_faktur_pajak FROM hpenjualan "
                                               "WHERE no_faktur_pajak IS NOT NULL ORDER BY nomor"));
    }
    QTemporaryDir dir;
};

TEST_F(SaleTaxNumber, ATypedNumberIsSeventeenDigitsOnOneSaleOnlyAndEmptyClearsIt) {
    struct Case {
        const char* sale;
        const char* typed;
        const char* refused;  // the start of the refusal; nullptr: stored
        const char* after;    // the number the sale then carries
    };
    const Case cases[] = {
        {"ST0323A0001", "04002600000000101", nullptr, "04002600000000101"},
        // Typed as Coretax shows it, with its separators.
        {"ST0323A0002", "040.026-00 0000 00102", nullptr, "04002600000000102"},
        {"ST0323A0002", "0400260000000103",
         "Nomor Faktur Pajak penjualan ST0323A0002 harus berisi 17 angka; yang diisi berisi 16 angka.",
         "04002600000000102"},
        {"ST0323A0002", "04002600000OO0103", "Nomor Faktur Pajak penjualan ST0323A0002 hanya boleh berisi angka",
         "04002600000000102"},
        {"ST0323A0002", "04002600000000101", "Nomor Faktur Pajak 04002600000000101 sudah dipakai penjualan ST0323A0001",
         "04002600000000102"},
        {"ST0323A0009", "04002600000000109", "Penjualan ST0323A0009 tanpa PPN", ""},
        {"ST0399A0001", "04002600000000109", "Penjualan ST0399A0001 tidak ada.", ""},
        // The sale's own number again, and then cleared.
        {"ST0323A0001", "04002600000000101", nullptr, "04002600000000101"},
        {"ST0323A0001", "", nullptr, ""},
    };
    for (const Case& c : cases) {
        try {
            const QString got = setSaleTaxNumber(db(), c.sale, c.typed);
            EXPECT_EQ(c.refused, nullptr) << c.sale << " " << c.typed << " was stored";
            EXPECT_EQ(got, c.after);
        } catch (const ValidationError& e) {
            EXPECT_NE(c.refused, nullptr) << e.text().toStdString();
            if (c.refused) EXPECT_TRUE(e.text().startsWith(c.refused)) << e.text().toStdString();
        }
        EXPECT_EQ(numberOf(c.sale), c.after) << c.sale << " " << c.typed;
    }
    // Cleared is NULL, not an empty text: no sale carries "" as a number.
    EXPECT_TRUE(
        db().scalar(QStringLiteral("SELECT no_faktur_pajak FROM hpenjualan WHERE nomor = 'ST0323A0001'")).isNull());
}

// The list as Coretax gives it, saved by a spreadsheet set to Indonesian:
// ";" between fields, decimals after a ",", a byte-order mark, a name
// holding ";" in quotes. Its buyers and VAT are the sales'.
TEST_F(SaleTaxNumber, ADownloadedCsvListPutsItsNumbersOnTheirSalesAndNamesEveryRowNotTaken) {
    setSaleTaxNumber(db(), "ST0323A0003", "04002600000000199");  // typed wrong before
    setSaleTaxNumber(db(), "ST0323A0002", "04002600000000198");  // its invoice, standing
    const QString path = write(
        "faktur_keluaran.csv",
        "\xEF\xBB\xBF"
        "NPWP Pembeli;Nama Pembeli;Kode Transaksi;Nomor Faktur Pajak;Tanggal Faktur Pajak;Masa Pajak;Tahun;"
        "Status Faktur;Harga Jual;DPP Nilai Lain;PPN;Referensi\r\n"
        "0012345678901000;\"Toko Maju; CV\";04;04002600000000201;20/02/2023;2;2023;APPROVED;200;183,33;20;"
        "ST0223A0001\r\n"
        "0012345678901000;Toko Maju, CV;04;040.026-00.000000202;05/03/2023;3;2023;APPROVED;1000;916,67;100;"
        "st0323a0001\r\n"
        "0021112223444000;Sari Abadi;04;04002600000000203;10/03/2023;3;2023;Batal;500;458,33;50;ST0323A0002\r\n"
        "0000000000000000;Budi Cafe;04;04002600000000204;14/03/2023;3;2023;APPROVED;1250,5;1146,29;137,56;"
        "ST0323A0003\r\n"
        "0021112223444000;Toko Lain;04;04002600000000205;15/03/2023;3;2023;APPROVED;100;91,67;11;ST0399X0001\r\n"
        "0021112223444000;Sari Abadi;04;0400260000000206;20/03/2023;3;2023;APPROVED;400;366,67;44;ST0323A0009\r\n");
    const TaxNumbersRead read = readCoretaxTaxNumbers(db(), path);
    EXPECT_EQ(read.stored, 3);
    EXPECT_EQ(stored(), (std::vector<QString>{"ST0223A0001|04002600000000201", "ST0323A0001|04002600000000202",
                                              "ST0323A0002|04002600000000198", "ST0323A0003|04002600000000204"}));
    EXPECT_EQ(read.replaced, QStringList{"ST0323A0003: 04002600000000199 diganti 04002600000000204"});
    // The cancelled row names a number its sale does not carry: the sale
    // keeps the one that stands, the number cancelled is recorded void.
    EXPECT_TRUE(read.cancelled.empty());
    EXPECT_EQ(read.voided, QStringList{"ST0323A0002: 04002600000000203 (Batal) dicatat tidak berlaku; penjualan "
                                       "ST0323A0002 memakai nomor 04002600000000198 yang berlaku"});
    // The number typed before and replaced was never sent from here: not void.
    EXPECT_EQ(queryLines(db(), QStringLiteral("SELECT no_faktur_pajak FROM batal_coretax")),
              std::vector<QString>{"04002600000000203"});
    EXPECT_EQ(read.notTaken,
              (QStringList{"Sheet faktur_keluaran baris 6 kolom L (Referensi): penjualan ST0399X0001 tidak ada",
                           "Sheet faktur_keluaran baris 7 kolom D (Nomor Faktur Pajak): nomor 0400260000000206 harus "
                           "berisi 17 angka; yang diisi berisi 16 angka. (faktur ST0323A0009)"}));
    const QString text = taxNumbersReadText(read);
    EXPECT_TRUE(text.startsWith("3 Nomor Faktur Pajak disimpan pada penjualannya.")) << text.toStdString();
    EXPECT_TRUE(text.contains("2 baris tidak diambil:")) << text.toStdString();

    // Read again: nothing changes, and the sales keep their numbers.
    const TaxNumbersRead again = readCoretaxTaxNumbers(db(), path);
    EXPECT_EQ(again.stored, 0);
    EXPECT_EQ(again.unchanged, 3);
    EXPECT_EQ(stored().size(), 4u);
}

// An .xlsx list with a title row above its headings (in other words and
// case), a number kept as a number by the spreadsheet, and a number another
// sale carries already.
TEST_F(SaleTaxNumber, ADownloadedXlsxListIsReadByItsHeadersWhereverTheyStand) {
    setSaleTaxNumber(db(), "ST0323A0002", "04002600000000302");
    SheetExport sheet;
    sheet.title = QStringLiteral("Daftar Faktur Pajak Keluaran");
    sheet.columns = {{QStringLiteral("REFERENCE")},
                     {QStringLiteral("nomor  faktur pajak")},
                     {QStringLiteral("PPN"), CellType::Standard}};
    sheet.headingRow = 1;
    sheet.rows = {{QStringLiteral("ST0223A0001"), QStringLiteral("04002600000000301"), 20.0},
                  {QStringLiteral("ST0323A0001"), QVariant(), 100.0},
                  {QStringLiteral("ST0323A0004"), QStringLiteral("04002600000000302"), 30.0}};
    // The spreadsheet took this one for a number: its leading 0 is gone.
    sheet.cells = {{3, 1, 4002600000000302.0, CellType::Whole, false, {}}};
    const QString path = dir.filePath("faktur_keluaran.xlsx");
    writeXlsx(path, sheet);
    const TaxNumbersRead read = readCoretaxTaxNumbers(db(), path);
    EXPECT_EQ(read.stored, 1);
    EXPECT_EQ(stored(), (std::vector<QString>{"ST0223A0001|04002600000000301", "ST0323A0002|04002600000000302"}));
    ASSERT_EQ(read.notTaken.size(), 2) << read.notTaken.join("\n").toStdString();
    EXPECT_TRUE(read.notTaken[0].startsWith("Sheet Sheet1 baris 4 kolom B (Nomor Faktur Pajak): "))
        << read.notTaken[0].toStdString();
    EXPECT_TRUE(read.notTaken[0].contains("tersimpan sebagai angka")) << read.notTaken[0].toStdString();
    EXPECT_EQ(read.notTaken[1],
              "Sheet Sheet1 baris 5 kolom B (Nomor Faktur Pajak): nomor 04002600000000302 sudah "
              "dipakai penjualan ST0323A0002, tidak diberikan ke penjualan ST0323A0004");
}

// Coretax cancelled the invoice of ST0323A0001 (it carries that number and
// was exported); ST0323A0002's row cancels a number it does not carry; for
// ST0223A0001 the list holds the cancelled row and the one that replaced it.
class CancelledInvoice : public SaleTaxNumber {
protected:
    void SetUp() override {
        SaleTaxNumber::SetUp();
        setSaleTaxNumber(db(), "ST0323A0001", "04002600000000101");
        setSaleTaxNumber(db(), "ST0323A0002", "04002600000000102");
        setSaleTaxNumber(db(), "ST0223A0001", "04002600000000100");
        db().exec(
            QStringLiteral("INSERT INTO ekspor_coretax (kode, waktu, file, jumlah_file, jumlah_faktur, user_id) "
                           "VALUES ('E1', '2023-04-02 09:00:00', 'faktur_pajak_2023-03.xml', 1, 3, 'AD')"));
        db().exec(
            QStringLiteral("INSERT INTO ekspor_coretax_penjualan (ekspor, nomor) VALUES ('E1', 'ST0323A0001'), "
                           "('E1', 'ST0323A0002'), ('E1', 'ST0223A0001')"));
        list = readSheetFile(write("daftar.csv",
                                   "Nomor Faktur Pajak,Status Faktur,Referensi\n"
                                   "04002600000000101,Dibatalkan,ST0323A0001\n"
                                   "04002600000000999,Batal,ST0323A0002\n"
                                   "04002600000000100,Diganti,ST0223A0001\n"
                                   "04012600000000100,Normal-Pengganti,ST0223A0001\n"));
    }
    int marksOf(const char* nomor) {
        return db()
            .scalar(QStringLiteral("SELECT count(*) FROM ekspor_coretax_penjualan WHERE nomor = ?"), {QString(nomor)})
            .toInt();
    }
    std::vector<WorkbookSheet> list;
};

TEST_F(CancelledInvoice, TheCancelledSaleIsNamedAndTidakChangesNothing) {
    const std::vector<CoretaxCancellation> asked = coretaxListCancellations(db(), list);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(coretaxCancellationText(asked[0]), "ST0323A0001: 04002600000000101 (Dibatalkan)");
    // Asked about, nothing is written yet; "Tidak" stores nothing at all.
    const std::vector<QString> before = databaseContents(db());
    try {
        storeCoretaxTaxNumbers(db(), list);
        ADD_FAILURE() << "a cancellation went through unasked";
    } catch (const ValidationError& e) {
        EXPECT_TRUE(e.text().contains("ST0323A0001: 04002600000000101 (Dibatalkan)")) << e.text().toStdString();
    }
    EXPECT_EQ(databaseContents(db()), before);
}

TEST_F(CancelledInvoice, YaClearsTheNumberAndTheMarkAndAReplacementPutsItsNumberOnTheSale) {
    const TaxNumbersRead read = storeCoretaxTaxNumbers(db(), list, {"st0323a0001"});
    ASSERT_EQ(read.cancelled.size(), 1u);
    EXPECT_EQ(read.cancelled[0].nomor, "ST0323A0001");
    EXPECT_EQ(stored(), (std::vector<QString>{"ST0223A0001|04012600000000100", "ST0323A0002|04002600000000102"}));
    EXPECT_EQ(marksOf("ST0323A0001"), 0);
    // The replaced invoice's sale keeps its mark: the replacement stands in Coretax.
    EXPECT_EQ(marksOf("ST0223A0001"), 1);
    EXPECT_EQ(marksOf("ST0323A0002"), 1);
    EXPECT_EQ(read.replaced, QStringList{"ST0223A0001: 04002600000000100 diganti 04012600000000100"});
    // ST0323A0002's row cancels a number it does not carry, ST0223A0001's
    // replaced row a number the list replaces: both void, the sales keeping
    // the numbers that stand.
    EXPECT_TRUE(read.notTaken.isEmpty()) << read.notTaken.join("\n").toStdString();
    EXPECT_EQ(read.voided,
              (QStringList{"ST0323A0002: 04002600000000999 (Batal) dicatat tidak berlaku; penjualan ST0323A0002 "
                           "memakai nomor 04002600000000102 yang berlaku",
                           "ST0223A0001: 04002600000000100 (Diganti) dicatat tidak berlaku; penjualan ST0223A0001 "
                           "memakai nomor 04012600000000100 yang berlaku"}));
    EXPECT_EQ(queryLines(db(), QStringLiteral("SELECT nomor || '|' || no_faktur_pajak || '|' || status || '|' || "
                                              "user_id || '|' || coalesce(ekspor, '') || '|' || jenis || '|' || "
                                              "coalesce(pengganti, '') FROM batal_coretax ORDER BY id")),
              (std::vector<QString>{"ST0323A0001|04002600000000101|Dibatalkan|AD|E1|batal|",
                                    "ST0323A0002|04002600000000999|Batal|AD||batal|",
                                    "ST0223A0001|04002600000000100|Diganti|AD||ganti|04012600000000100"}));
    // The replaced faktur's mark now carries its replacement's number.
    EXPECT_EQ(queryLines(db(), QStringLiteral("SELECT nomor || '|' || coalesce(no_faktur_pajak, '') FROM "
                                              "ekspor_coretax_penjualan ORDER BY nomor")),
              (std::vector<QString>{"ST0223A0001|04012600000000100", "ST0323A0002|"}));
    // The sale is again among those not yet exported.
    QStringList notExported;
    for (const PpnListRow& r : listPpnSales(db(), std::nullopt, std::nullopt, true)) notExported << r.nomor;
    EXPECT_TRUE(notExported.contains("ST0323A0001")) << notExported.join(",").toStdString();
    EXPECT_TRUE(taxNumbersReadText(read).contains("- ST0323A0001: 04002600000000101 (Dibatalkan)"));

    // Read again: nothing is cancelled twice.
    EXPECT_TRUE(coretaxListCancellations(db(), list).empty());
}

// The statuses as the list may word them.
TEST(CoretaxListStatus, ReplacementsStandCancelledAndReplacedDoNot) {
    struct Case {
        const char* status;
        CoretaxStatus is;
    };
    const Case cases[] = {
        {"APPROVED", CoretaxStatus::Stands},         {"Normal", CoretaxStatus::Stands},
        {"Pengganti", CoretaxStatus::Replacement},   {"Normal-Pengganti", CoretaxStatus::Replacement},
        {"Replacement", CoretaxStatus::Replacement}, {"Substitution", CoretaxStatus::Replacement},
        {"Diganti", CoretaxStatus::Replaced},        {"AMENDED", CoretaxStatus::Replaced},
        {"Dibatalkan", CoretaxStatus::Cancelled},    {"CANCELED", CoretaxStatus::Cancelled},
        {"Ditolak", CoretaxStatus::Cancelled},       {"Deleted", CoretaxStatus::Cancelled},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(coretaxStatus(QString::fromLatin1(c.status)), c.is) << c.status;
        EXPECT_EQ(coretaxStatusVoid(QString::fromLatin1(c.status)),
                  c.is == CoretaxStatus::Replaced || c.is == CoretaxStatus::Cancelled)
            << c.status;
    }
}

// The sale carried another number that stands when this workstation asked
// (so the list cancelled nothing of it); another workstation then clears
// that number: the list is refused, nothing written.
TEST_F(CancelledInvoice, ACancellationThatAroseOnAnotherWorkstationSinceTheQuestionIsRefused) {
    setSaleTaxNumber(db(), "ST0323A0001", "04002600000000111");
    EXPECT_TRUE(coretaxListCancellations(db(), list).empty());
    std::unique_ptr<Database> other = m_db.openSecond();
    setSaleTaxNumber(*other, "ST0323A0001", "");
    const std::vector<QString> before = databaseContents(db());
    EXPECT_THROW(storeCoretaxTaxNumbers(db(), list, {}), ValidationError);
    EXPECT_EQ(databaseContents(db()), before);
}

// Both ways need the right of the output-VAT export ("Export PPN Keluaran",
// position 4): without it nothing is written.
TEST_F(SaleTaxNumber, WithoutTheRightOfTheExportNoNumberIsWritten) {
    QString flag(kAccountingRights, QLatin1Char('1'));
    flag[3] = QLatin1Char('0');
    m_db.addUser(QStringLiteral("XX"), QStringLiteral("Dewi"), QStringLiteral("x"), flag, QStringLiteral("a"));
    loginState().userId = QStringLiteral("XX");
    const QString path = write("daftar.csv", "Nomor Faktur Pajak,Referensi\n04002600000000501,ST0223A0001\n");
    for (const std::function<void()>& call :
         std::vector<std::function<void()>>{[&] { setSaleTaxNumber(db(), "ST0223A0001", "04002600000000501"); },
                                            [&] { readCoretaxTaxNumbers(db(), path); }}) {
        try {
            call();
            ADD_FAILURE() << "written without the right";
        } catch (const ValidationError& e) {
            EXPECT_EQ(e.text(), missingRightText());
        }
    }
    EXPECT_EQ(stored(), std::vector<QString>{});
}

// A list without its reference column, or a file that is no list at all,
// writes nothing and says why.
TEST_F(SaleTaxNumber, AListWithoutAHeaderOrAFileThatIsNoListWritesNothing) {
    const QString noReference =
        write("tanpa_referensi.csv", "Nomor Faktur Pajak,Nama Pembeli\n04002600000000401,Toko Maju\n");
    try {
        readCoretaxTaxNumbers(db(), noReference);
        ADD_FAILURE() << "a list without references was read";
    } catch (const ValidationError& e) {
        EXPECT_TRUE(e.text().contains("\"Referensi\" (atau: Reference, RefDesc, Nomor Referensi)"))
            << e.text().toStdString();
        EXPECT_FALSE(e.text().contains("\"Nomor Faktur Pajak\"")) << e.text().toStdString();
    }
    const QString notXlsx = write("daftar.xlsx", "Nomor Faktur Pajak,Referensi\n04002600000000401,ST0223A0001\n");
    EXPECT_THROW(readCoretaxTaxNumbers(db(), notXlsx), StorageError);
    const QString binary = write("daftar.csv", QByteArray("Referensi,Nomor Faktur Pajak\n\0\1\2", 32));
    EXPECT_THROW(readCoretaxTaxNumbers(db(), binary), StorageError);
    const QString other = write("daftar.pdf", "%PDF-1.4");
    EXPECT_THROW(readCoretaxTaxNumbers(db(), other), StorageError);
    EXPECT_EQ(stored(), std::vector<QString>{});
}

}  // namespace
