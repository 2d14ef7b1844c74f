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
#include "platform/errors.h"
#include "platform/xlsx_export.h"
#include "support/test_db.h"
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
// ";" between fields, a byte-order mark, a name holding ";" in quotes.
TEST_F(SaleTaxNumber, ADownloadedCsvListPutsItsNumbersOnTheirSalesAndNamesEveryRowNotTaken) {
    setSaleTaxNumber(db(), "ST0323A0003", "04002600000000199");  // typed wrong before
    const QString path = write(
        "faktur_keluaran.csv",
        "\xEF\xBB\xBF"
        "NPWP Pembeli;Nama Pembeli;Kode Transaksi;Nomor Faktur Pajak;Tanggal Faktur Pajak;Masa Pajak;Tahun;"
        "Status Faktur;Harga Jual;DPP Nilai Lain;PPN;Referensi\r\n"
        "0012345678901000;\"Toko Maju; CV\";04;04002600000000201;20/02/2023;2;2023;APPROVED;200;183,33;22;"
        "ST0223A0001\r\n"
        "0012345678901000;Toko Maju, CV;04;040.026-00.000000202;05/03/2023;3;2023;APPROVED;1000;916,67;110;"
        "st0323a0001\r\n"
        "0021112223444000;Sari Abadi;04;04002600000000203;10/03/2023;3;2023;Batal;500;458,33;55;ST0323A0002\r\n"
        "0000000000000000;Budi Cafe;04;04002600000000204;14/03/2023;3;2023;APPROVED;1250,5;1146,29;137,56;"
        "ST0323A0003\r\n"
        "0021112223444000;Toko Lain;04;04002600000000205;15/03/2023;3;2023;APPROVED;100;91,67;11;ST0399X0001\r\n"
        "0021112223444000;Sari Abadi;04;0400260000000206;20/03/2023;3;2023;APPROVED;400;366,67;44;ST0323A0009\r\n");
    const TaxNumbersRead read = readCoretaxTaxNumbers(db(), path);
    EXPECT_EQ(read.stored, 3);
    EXPECT_EQ(stored(), (std::vector<QString>{"ST0223A0001|04002600000000201", "ST0323A0001|04002600000000202",
                                              "ST0323A0003|04002600000000204"}));
    EXPECT_EQ(read.replaced, QStringList{"ST0323A0003: 04002600000000199 diganti 04002600000000204"});
    EXPECT_EQ(read.notTaken,
              (QStringList{"Sheet faktur_keluaran baris 4 kolom H (Status Faktur): \"Batal\": faktur ST0323A0002 "
                           "tidak berlaku, nomornya tidak diambil",
                           "Sheet faktur_keluaran baris 6 kolom L (Referensi): penjualan ST0399X0001 tidak ada",
                           "Sheet faktur_keluaran baris 7 kolom D (Nomor Faktur Pajak): nomor 0400260000000206 harus "
                           "berisi 17 angka; yang diisi berisi 16 angka. (faktur ST0323A0009)"}));
    const QString text = taxNumbersReadText(read);
    EXPECT_TRUE(text.startsWith("3 Nomor Faktur Pajak disimpan pada penjualannya.")) << text.toStdString();
    EXPECT_TRUE(text.contains("3 baris tidak diambil:")) << text.toStdString();

    // Read again: nothing changes, and the sales keep their numbers.
    const TaxNumbersRead again = readCoretaxTaxNumbers(db(), path);
    EXPECT_EQ(again.stored, 0);
    EXPECT_EQ(again.unchanged, 3);
    EXPECT_EQ(stored().size(), 3u);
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
    sheet.rows = {{QStringLiteral("ST0223A0001"), QStringLiteral("04002600000000301"), 22.0},
                  {QStringLiteral("ST0323A0001"), QVariant(), 110.0},
                  {QStringLiteral("ST0323A0004"), QStringLiteral("04002600000000302"), 33.0}};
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
