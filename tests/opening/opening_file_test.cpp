// The opening from a spreadsheet: the template lists the shop's items and
// balance-sheet accounts, a filled workbook comes back as the four parts, and
// a workbook with lines that do not fit is refused whole, each line named by
// its sheet and row.
#include "opening/opening_file.h"
#include "opening_shop.h"
#include "platform/clock.h"
#include "platform/errors.h"
#include "platform/xlsx_export.h"
#include "platform/xlsx_import.h"

#include <QTemporaryDir>

using namespace bx;
using namespace bx::test;

namespace {

class OpeningFile : public ::testing::Test {
protected:
    void SetUp() override {
        resetLoginState();
        clock::setFixed(QDateTime(QDate(2026, 3, 2), QTime(8, 0)));
        makeShop(db(), QDate(2026, 3, 1));
    }
    void TearDown() override {
        clock::clearFixed();
        resetLoginState();
    }
    Database& db() { return m_empty.db(); }
    QString path(const char* name) const { return m_dir.filePath(QString::fromLatin1(name)); }

    // A sheet as the shop fills it: title, headings, then the lines from row 3.
    static SheetExport filled(const QString& name, int columns, std::vector<QVariantList> rows) {
        SheetExport s;
        s.sheetName = name;
        s.title = name;
        s.headingRow = 1;
        for (int c = 0; c < columns; ++c) s.columns.push_back({QStringLiteral("K%1").arg(c + 1), CellType::Text, 0});
        s.rows = std::move(rows);
        return s;
    }

    EmptyShopDatabase m_empty;
    MessageRecorder messages;
    QTemporaryDir m_dir;
};

TEST_F(OpeningFile, TheTemplateListsTheItemsAndAccountsAndReadsBackEmpty) {
    writeOpeningTemplate(db(), path("template.xlsx"));
    const std::vector<WorkbookSheet> sheets = readXlsx(path("template.xlsx"));
    ASSERT_EQ(sheets.size(), 4u);
    EXPECT_EQ(sheets[0].name, QStringLiteral("Persediaan"));
    EXPECT_EQ(sheets[3].name, QStringLiteral("Kas, Bank dan lainnya"));
    // The items with their place and purchase price, in code order.
    EXPECT_EQ(sheets[0].cell(2, 5).toString(), QStringLiteral("Harga Pokok"));
    EXPECT_EQ(sheets[0].cell(3, 1).toString(), QStringLiteral("BRS5"));
    EXPECT_EQ(sheets[0].cell(3, 3).toString(), QStringLiteral("Gudang"));
    EXPECT_DOUBLE_EQ(sheets[0].cell(3, 5).toDouble(), 62500);
    EXPECT_EQ(sheets[0].cell(5, 1).toString(), QStringLiteral("MYK1"));
    // Cash and the bank are offered; the capital and the year's profit not.
    QStringList numbers;
    for (int row = 3; row <= sheets[3].lastRow(); ++row) numbers << sheets[3].cell(row, 1).toString();
    EXPECT_TRUE(numbers.contains(kShopKas) && numbers.contains(kShopBca));
    EXPECT_FALSE(numbers.contains(kShopModal) || numbers.contains(kShopLabaBerjalan) ||
                 numbers.contains(kShopPenjualan));
    // Read back as it was written: nothing typed, nothing taken.
    const OpeningFromFile read = readOpeningFile(db(), path("template.xlsx"));
    EXPECT_TRUE(read.faults.isEmpty()) << read.faults.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(read.opening.stock.empty() && read.opening.receivables.empty() && read.opening.accounts.empty());
}

TEST_F(OpeningFile, AFilledWorkbookGivesTheFourParts) {
    const QDate due(2026, 3, 20);
    writeXlsx(
        path("isi.xlsx"),
        std::vector<SheetExport>{
            filled(QStringLiteral("Persediaan"), 5,
                   {{"BRS5", "Beras", "Gudang", 40.0, 62500.0},
                    {"GLA1", "Gula", "Gudang", QVariant(), 13800.0},  // no quantity: not brought in
                    {"MYK1", "Minyak", "etalase", "120", "14,250.00"}}),
            filled(QStringLiteral("Piutang"), 6,
                   {{"P001", "Warung Bu Ani", "Nota 118", "20/02/2026", "20/03/2026", 500000.0}}),
            filled(QStringLiteral("Hutang"), 6, {}),
            filled(QStringLiteral("Kas, Bank dan lainnya"), 4,
                   {{"01.1101", "Kas", 3000000.0, QVariant()}, {"01.1104", "Bank BCA", QVariant(), QVariant()}})});
    const OpeningFromFile read = readOpeningFile(db(), path("isi.xlsx"));
    ASSERT_TRUE(read.faults.isEmpty()) << read.faults.join(QLatin1Char('\n')).toStdString();
    ASSERT_EQ(read.opening.stock.size(), 2u);
    EXPECT_EQ(read.opening.stock[1].kode, QStringLiteral("MYK1"));
    EXPECT_EQ(read.opening.stock[1].place, OpeningPlace::ShopWindow);
    EXPECT_DOUBLE_EQ(read.opening.stock[1].jumlah, 120);
    EXPECT_DOUBLE_EQ(read.opening.stock[1].harga, 14250);
    ASSERT_EQ(read.opening.receivables.size(), 1u);
    EXPECT_EQ(read.opening.receivables[0].noFaktur, QStringLiteral("Nota 118"));
    EXPECT_EQ(read.opening.receivables[0].jatuhTempo, due);
    ASSERT_EQ(read.opening.accounts.size(), 1u);
    EXPECT_DOUBLE_EQ(read.opening.accounts[0].debet, 3000000);
}

TEST_F(OpeningFile, EveryLineThatDoesNotFitIsNamedAndNothingIsTaken) {
    writeXlsx(path("salah.xlsx"),
              std::vector<SheetExport>{
                  filled(QStringLiteral("Persediaan"), 5,
                         {{"BRS5", "Beras", "Gudang", 40.0, 62500.0},
                          {"XX9", "?", "Gudang", 1.0, 1.0},
                          {"MYK1", "Minyak", "Toko", 3.0, 1.0},
                          {"GLA1", "Gula", "Gudang", "1.500", 1.0}}),
                  filled(QStringLiteral("Piutang"), 6,
                         {{"P001", "Warung Bu Ani", "Nota 118", "31/02/2026", "20/03/2026", 500000.0},
                          {"P999", "?", "Nota 9", "20/02/2026", "20/03/2026", 1.0}}),
                  filled(QStringLiteral("Kas, Bank dan lainnya"), 4, {{"01.1100", "KAS DAN BANK", 1.0, QVariant()}})});
    const OpeningFromFile read = readOpeningFile(db(), path("salah.xlsx"));
    EXPECT_EQ(read.faults,
              (QStringList{"Sheet Persediaan baris 4: barang XX9 tidak ditemukan atau tidak aktif",
                           "Sheet Persediaan baris 5: Tempat \"Toko\" bukan Gudang atau Etalase",
                           "Sheet Persediaan baris 6: Jumlah \"1.500\" dapat dibaca dua cara (1,500 atau 1.5)",
                           "Sheet Piutang baris 3: Tanggal \"31/02/2026\" bukan tanggal (dd/mm/yyyy)",
                           "Sheet Piutang baris 4: pelanggan P999 tidak ditemukan atau tidak aktif",
                           "Sheet Hutang tidak ada di file",
                           "Sheet Kas, Bank dan lainnya baris 3: perkiraan 01.1100 tidak ditemukan atau bukan "
                           "perkiraan detail"}));
    EXPECT_TRUE(read.opening.stock.empty());

    // No workbook at all.
    QFile text(path("bukan.xlsx"));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("Kode;Jumlah\n");
    text.close();
    EXPECT_THROW(readOpeningFile(db(), path("bukan.xlsx")), StorageError);
}

}  // namespace
