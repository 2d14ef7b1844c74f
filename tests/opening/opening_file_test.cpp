// The opening from a spreadsheet: the template lists the shop's items and
// balance-sheet accounts, a filled workbook comes back as the four parts, and
// a workbook with lines that do not fit is refused whole when it is read, each
// line named by its sheet, row and column.
#include "opening/opening_file.h"
#include "opening_shop.h"
#include "platform/clock.h"
#include "platform/errors.h"
#include "platform/sheet_rows.h"
#include "platform/xlsx_export.h"
#include "platform/xlsx_import.h"
#include "support/xlsx_parts.h"

#include <QTemporaryDir>

using namespace bx;
using namespace bx::test;

namespace {

// Fixture on the shop's books from OpeningShopTest; each test writes its workbooks into a
// temporary directory that lives as long as the fixture, then reads them back with
// readOpeningFile.
class OpeningFile : public OpeningShopTest {
protected:
    // Joins a Latin-1 file name into the temporary directory, so each test reuses names like
    // "isi.xlsx" without clashing with other tests.
    QString path(const char* name) const { return m_dir.filePath(QString::fromLatin1(name)); }

    // A sheet as the shop fills it: title, headings, then the lines from row 3.
    static SheetExport filled(const QString& name, int columns, std::vector<QVariantList> rows) {
        SheetExport s;
        s.sheetName = name;
        s.title = name;
        // The headings are placeholders K1, K2, …, not the template's own, so what the filled
        // tests read back rests on column position, not on heading text.
        s.headingRow = 1;
        // One text column per position; for the stock sheet, five columns map to A Kode, B name, C
        // Tempat, D Jumlah and E Harga Pokok, as the fault messages below name them.
        for (int c = 0; c < columns; ++c) s.columns.push_back({QStringLiteral("K%1").arg(c + 1), CellType::Text, 0});
        // Each QVariantList is one line of the sheet, column A first; a null QVariant leaves that
        // cell empty.
        s.rows = std::move(rows);
        return s;
    }

    // QTemporaryDir removes its directory and files when the fixture is destroyed, so nothing
    // written here outlives the test.
    QTemporaryDir m_dir;
};

TEST_F(OpeningFile, TheTemplateListsTheItemsAndAccountsAndReadsBackEmpty) {
    writeOpeningTemplate(db(), path("template.xlsx"));
    // The template is read back with the same reader any workbook goes through, so the checks
    // below see what a shop would open.
    const std::vector<WorkbookSheet> sheets = readXlsx(path("template.xlsx"));
    // ASSERT rather than EXPECT, so the indexing of sheets[3] below stays within the four sheets.
    ASSERT_EQ(sheets.size(), 4u);
    EXPECT_EQ(sheets[0].name, QStringLiteral("Persediaan"));
    EXPECT_EQ(sheets[3].name, QStringLiteral("Kas, Bank dan lainnya"));
    // The items with their place and purchase price, in code order.
    EXPECT_EQ(sheets[0].cell(2, 5).toString(), QStringLiteral("Harga Pokok"));
    // Items start at row 3 in code order: BRS5 at row 3, GLA1 at row 4, MYK1 at row 5.
    EXPECT_EQ(sheets[0].cell(3, 1).toString(), QStringLiteral("BRS5"));
    EXPECT_EQ(sheets[0].cell(3, 3).toString(), QStringLiteral("Gudang"));
    // The purchase price the template writes for BRS5 from the shop's books.
    EXPECT_DOUBLE_EQ(sheets[0].cell(3, 5).toDouble(), 62500);
    EXPECT_EQ(sheets[0].cell(5, 1).toString(), QStringLiteral("MYK1"));
    // Cash and the bank are offered; the capital and the year's profit not.
    QStringList numbers;
    // Collects column A of the fourth sheet from its first line down to its last used row.
    for (int row = 3; row <= sheets[3].lastRow(); ++row) numbers << sheets[3].cell(row, 1).toString();
    EXPECT_TRUE(numbers.contains(kShopKas) && numbers.contains(kShopBca));
    // The sales account is a result account, so it is absent from the balance-sheet list as well.
    EXPECT_FALSE(numbers.contains(kShopModal) || numbers.contains(kShopLabaBerjalan) ||
                 numbers.contains(kShopPenjualan));
    // Read back as it was written: nothing typed, nothing taken.
    const OpeningFromFile read = readOpeningFile(db(), path("template.xlsx"));
    // On failure every fault is printed, one per line.
    EXPECT_TRUE(read.faults.isEmpty()) << read.faults.join(QLatin1Char('\n')).toStdString();
    // An untouched template holds no quantities or balances, so each checked part comes back empty
    // and no fault is raised.
    EXPECT_TRUE(read.opening.stock.empty() && read.opening.receivables.empty() && read.opening.accounts.empty());
}

TEST_F(OpeningFile, AFilledWorkbookGivesTheFourParts) {
    // The receivable's due date written below as "20/03/2026" must come back as 20 March, read day
    // first.
    const QDate due(2026, 3, 20);
    // GLA1 has no quantity and is skipped; MYK1 mixes a lowercase place with numbers typed as
    // text, "120" and "14,250.00".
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
    // Two lines, BRS5 and MYK1; GLA1 was dropped for having no quantity, so MYK1 sits at index 1.
    ASSERT_EQ(read.opening.stock.size(), 2u);
    EXPECT_EQ(read.opening.stock[1].kode, QStringLiteral("MYK1"));
    // "etalase" in lowercase still gives ShopWindow, so the place is matched without regard to
    // case.
    EXPECT_EQ(read.opening.stock[1].place, OpeningPlace::ShopWindow);
    EXPECT_DOUBLE_EQ(read.opening.stock[1].jumlah, 120);
    // "14,250.00" is read with the comma as thousands separator and the dot as decimal point:
    // 14250.
    EXPECT_DOUBLE_EQ(read.opening.stock[1].harga, 14250);
    ASSERT_EQ(read.opening.receivables.size(), 1u);
    EXPECT_EQ(read.opening.receivables[0].noFaktur, QStringLiteral("Nota 118"));
    EXPECT_EQ(read.opening.receivables[0].jatuhTempo, due);
    // Only the cash line counts; Bank BCA has neither Debet nor Kredit and is left out.
    ASSERT_EQ(read.opening.accounts.size(), 1u);
    EXPECT_DOUBLE_EQ(read.opening.accounts[0].debet, 3000000);
}

// An item the template offers is taken back once its count is filled: an
// item stored without a status (kept from older books) as much as one marked
// "Aktif"; one marked "Tidak Aktif" is not offered.
TEST_F(OpeningFile, EveryItemTheTemplateOffersIsTakenBackFilled) {
    // An item with no status at all must still be offered by the template and taken back.
    db().exec(QStringLiteral("UPDATE barang SET Status = NULL WHERE kode = 'GLA1'"));
    // An inactive item must be left out of the template altogether.
    db().exec(QStringLiteral("UPDATE barang SET Status = 'Tidak Aktif' WHERE kode = 'MYK1'"));
    writeOpeningTemplate(db(), path("template.xlsx"));
    // Sheet 0 is Persediaan, the items sheet.
    const WorkbookSheet offered = readXlsx(path("template.xlsx"))[0];
    std::vector<QVariantList> counted;
    // Every line the template offers is filled as 2 in the warehouse at 1000, keeping its code and
    // name.
    for (int row : sheetRows(offered, 3))
        counted.push_back({offered.cell(row, 1), offered.cell(row, 2), QStringLiteral("Gudang"), 2.0, 1000.0});
    QStringList codes;
    for (const QVariantList& line : counted) codes << line[0].toString();
    EXPECT_TRUE(codes.contains(QStringLiteral("GLA1")));
    EXPECT_FALSE(codes.contains(QStringLiteral("MYK1")));
    // The other three sheets are written empty but present, so a missing sheet raises no fault
    // here.
    writeXlsx(path("isi.xlsx"), std::vector<SheetExport>{filled(QStringLiteral("Persediaan"), 5, counted),
                                                         filled(QStringLiteral("Piutang"), 6, {}),
                                                         filled(QStringLiteral("Hutang"), 6, {}),
                                                         filled(QStringLiteral("Kas, Bank dan lainnya"), 4, {})});
    const OpeningFromFile read = readOpeningFile(db(), path("isi.xlsx"));
    EXPECT_TRUE(read.faults.isEmpty()) << read.faults.join(QLatin1Char('\n')).toStdString();
    // Every filled line is taken, the NULL-status GLA1 included.
    EXPECT_EQ(read.opening.stock.size(), counted.size());
}

TEST_F(OpeningFile, EveryLineThatDoesNotFitIsNamedAndNothingIsTaken) {
    // This workbook has no Hutang sheet, which is one of the seven faults expected below.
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
    // Seven faults in sheet order, Persediaan, Piutang, Hutang, Kas: the BRS5 and P001 lines that
    // fit are not named, and the missing sheet is named without a row.
    EXPECT_EQ(
        sheetFaultsMessage(read.faults).split(QLatin1Char('\n')),
        (QStringList{"File tidak diambil: 7 kesalahan.",
                     "Sheet Persediaan baris 4 kolom A (Kode): barang XX9 tidak ditemukan atau tidak aktif",
                     "Sheet Persediaan baris 5 kolom C (Tempat): \"Toko\" bukan Gudang atau Etalase",
                     "Sheet Persediaan baris 6 kolom D (Jumlah): \"1.500\" dapat dibaca dua cara (1,500 atau 1.5)",
                     "Sheet Piutang baris 3 kolom D (Tanggal): \"31/02/2026\" bukan tanggal (dd/mm/yyyy)",
                     "Sheet Piutang baris 4 kolom A (Kode Pelanggan): pelanggan P999 tidak ditemukan atau tidak "
                     "aktif",
                     "Sheet Hutang tidak ada di file",
                     "Sheet Kas, Bank dan lainnya baris 3 kolom A (No. Perkiraan): perkiraan 01.1100 tidak "
                     "ditemukan atau bukan perkiraan detail"}));
    // The BRS5 line fits, yet nothing is taken, because one fault refuses the whole file.
    EXPECT_TRUE(read.opening.stock.empty());

    // No workbook at all.
    QFile text(path("bukan.xlsx"));
    // A plain text file named .xlsx is not a workbook at all.
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("Kode;Jumlah\n");
    text.close();
    // A file that cannot be opened as a workbook throws StorageError instead of returning faults.
    EXPECT_THROW(readOpeningFile(db(), path("bukan.xlsx")), StorageError);
}

// Each line that would double or hide a balance, or hold more than its box
// takes, is refused when the file is read, by its sheet, row and column,
// beside lines that fit; nothing of the file is taken.
TEST_F(OpeningFile, WhatWouldDoubleOrHideABalanceIsRefusedWhenRead) {
    // Each case fills three sheets, with Hutang always empty, and expects exactly one fault text;
    // what names the case in failure output.
    struct Case {
        const char* what;
        std::vector<QVariantList> stock;
        std::vector<QVariantList> receivables;
        std::vector<QVariantList> accounts;
        QString fault;
    };
    // A null QVariant written as an empty cell.
    const QVariant none;
    // Duplicates are named against the first line: "gudang" matches row 3's "Gudang", while the
    // Etalase line at row 4 is another place and fits; "NOTA 118" matches "Nota 118" without
    // regard to case. Bounds are checked per column: 1e-12 has more than 4 decimals, 13800.125
    // more than 2, and 1e10 is above the stated maximum.
    const Case cases[] = {
        {"an item twice at one place",
         {{"BRS5", "Beras", "Gudang", 40.0, 62500.0},
          {"BRS5", "Beras", "Etalase", 2.0, 62500.0},
          {"BRS5", "Beras", "gudang", 3.0, 62500.0}},
         {},
         {},
         "Sheet Persediaan baris 5 kolom A (Kode): barang BRS5 di Gudang sudah ada di baris 3"},
        {"an invoice twice for one customer",
         {},
         {{"P001", "Warung Bu Ani", "Nota 118", "20/02/2026", "20/03/2026", 500000.0},
          {"P001", "Warung Bu Ani", "Nota 119", "20/02/2026", "20/03/2026", 1000.0},
          {"P001", "Warung Bu Ani", "NOTA 118", "21/02/2026", "21/03/2026", 500000.0}},
         {},
         "Sheet Piutang baris 5 kolom C (No. Faktur): NOTA 118 untuk pelanggan P001 sudah ada di baris 3"},
        {"a negative cost",
         {{"MYK1", "Minyak", "Gudang", 10.0, -5.0}},
         {},
         {},
         "Sheet Persediaan baris 3 kolom E (Harga Pokok): -5 kurang dari 0"},
        {"a negative quantity",
         {{"MYK1", "Minyak", "Gudang", -10.0, 14250.0}},
         {},
         {},
         "Sheet Persediaan baris 3 kolom D (Jumlah): -10 kurang dari 0"},
        {"a quantity smaller than the box shows",
         {{"BRS5", "Beras", "Gudang", 40.0, 62500.0}, {"GLA1", "Gula", "Gudang", 1e-12, 13800.0}},
         {},
         {},
         "Sheet Persediaan baris 4 kolom D (Jumlah): 1e-12 lebih dari 4 angka desimal"},
        {"a cost below the sen",
         {{"GLA1", "Gula", "Gudang", 2.5, 13800.125}},
         {},
         {},
         "Sheet Persediaan baris 3 kolom E (Harga Pokok): 13800.125 lebih dari 2 angka desimal"},
        {"a quantity beyond the box",
         {{"GLA1", "Gula", "Gudang", 1e10, 1.0}},
         {},
         {},
         "Sheet Persediaan baris 3 kolom D (Jumlah): 10000000000 melebihi 999,999,999.00"},
        {"text that reads two ways",
         {{"GLA1", "Gula", "Gudang", 5.0, "13.800"}},
         {},
         {},
         "Sheet Persediaan baris 3 kolom E (Harga Pokok): \"13.800\" dapat dibaca dua cara (13,800 atau 13.8)"},
        {"an unknown code",
         {{"BRS5", "Beras", "Gudang", 40.0, 62500.0}, {"BRS9", "?", "Gudang", 1.0, 1.0}},
         {},
         {},
         "Sheet Persediaan baris 4 kolom A (Kode): barang BRS9 tidak ditemukan atau tidak aktif"},
        {"a negative invoice",
         {},
         {{"P001", "Warung Bu Ani", "Nota 118", "20/02/2026", "20/03/2026", -500000.0}},
         {},
         "Sheet Piutang baris 3 kolom F (Jumlah): -500000 kurang dari 0"},
        {"an invoice falling due before it was made",
         {},
         {{"P001", "Warung Bu Ani", "Nota 118", "20/02/2026", "19/02/2026", 500000.0}},
         {},
         "Sheet Piutang baris 3 kolom E (Jatuh Tempo): 19/02/2026 sebelum tanggal faktur 20/02/2026"},
        {"an account twice",
         {},
         {},
         {{"01.1101", "Kas", 3000000.0, none}, {"01.1104", "Bank BCA", 1.0, none}, {"01.1101", "Kas", none, 5.0}},
         "Sheet Kas, Bank dan lainnya baris 5 kolom A (No. Perkiraan): perkiraan 01.1101 sudah ada di baris 3"},
        {"an account on both sides",
         {},
         {},
         {{"01.1101", "Kas", 3000000.0, 1.0}},
         "Sheet Kas, Bank dan lainnya baris 3 kolom D (Kredit): isi Debet atau Kredit, salah satu saja"},
        {"a negative balance",
         {},
         {},
         {{"01.1104", "Bank BCA", -3000000.0, none}},
         "Sheet Kas, Bank dan lainnya baris 3 kolom C (Debet): -3000000 kurang dari 0"},
        // Named by the sheet's row, not by the line the opening's screen
        // would show it on (the second line there: the first row is empty).
        {"a control account among the other balances",
         {},
         {},
         {{"01.1101", "Kas", none, none}, {"01.1104", "Bank BCA", 1.0, none}, {"01.1201", "Piutang", 250000.0, none}},
         "Sheet Kas, Bank dan lainnya baris 5 kolom A (No. Perkiraan): perkiraan 01.1201 adalah perkiraan piutang: "
         "isi saldonya di sheet Piutang"},
        {"the year's profit",
         {},
         {},
         {{"03.1202", "Laba Tahun Berjalan", none, 10.0}},
         "Sheet Kas, Bank dan lainnya baris 3 kolom A (No. Perkiraan): perkiraan 03.1202 bukan perkiraan neraca "
         "(AKTIVA, HUTANG atau MODAL) yang diisi di sheet ini; laba tahun berjalan diisi oleh transaksi"},
        {"a result account",
         {},
         {},
         {{"04.1101", "Penjualan", none, 10.0}},
         "Sheet Kas, Bank dan lainnya baris 3 kolom A (No. Perkiraan): perkiraan 04.1101 bukan perkiraan neraca "
         "(AKTIVA, HUTANG atau MODAL) yang diisi di sheet ini; laba tahun berjalan diisi oleh transaksi"},
    };
    // Each case overwrites the same file, so no case sees another case's lines.
    for (const Case& c : cases) {
        writeXlsx(path("salah.xlsx"),
                  std::vector<SheetExport>{filled(QStringLiteral("Persediaan"), 5, c.stock),
                                           filled(QStringLiteral("Piutang"), 6, c.receivables),
                                           filled(QStringLiteral("Hutang"), 6, {}),
                                           filled(QStringLiteral("Kas, Bank dan lainnya"), 4, c.accounts)});
        const OpeningFromFile read = readOpeningFile(db(), path("salah.xlsx"));
        // Exactly one fault per case, even though the other lines of the case fit.
        EXPECT_EQ(read.faults, QStringList{c.fault}) << c.what;
        // A single fault leaves every part empty, payables included.
        EXPECT_TRUE(read.opening.stock.empty() && read.opening.receivables.empty() && read.opening.payables.empty() &&
                    read.opening.accounts.empty())
            << c.what;
    }
}

// The opening filled in a spreadsheet program: shared texts, dates kept as
// date-styled numbers, a count from a formula, a line written without its
// references, an empty row, a due date left empty, and a note far below.
TEST_F(OpeningFile, AWorkbookAsASpreadsheetProgramSavesItIsTaken) {
    // Shared strings by index: 0 Kode, 1 BRS5, 2 Gudang, 3 P001, 4 the rich-text "Nota " plus a
    // bold "118", which must be joined into "Nota 118", 5 MYK1, and 6 the note.
    const QByteArray strings = sharedStringsXml(
        R"(<si><t>Kode</t></si><si><t>BRS5</t></si><si><t>Gudang</t></si><si><t>P001</t></si>)"
        R"(<si><r><t xml:space="preserve">Nota </t></r><r><rPr><b/></rPr><t>118</t></r></si><si><t>MYK1</t></si>)"
        R"(<si><t>dicek Pak Budi</t></si>)");
    // Cell format index 1 uses the custom dd/mm/yyyy format 164; the receivable's date cell below
    // refers to it with s="1".
    const QByteArray styles = stylesXml(R"(<numFmt numFmtId="164" formatCode="dd/mm/yyyy;@"/>)", {0, 164, 14});
    // Row 1 is the title and row 2 the heading; row 3 has a count from the formula 20*2 with
    // cached value 40. Row 4 is empty, and the next row has no r attribute and cells without
    // references, so it must be taken as row 5 with cells A to E in order. The note in H1000000
    // must not become a line.
    const QByteArray stock =
        R"(<row r="1"><c r="A1" t="inlineStr"><is><t>Saldo Awal - Persediaan</t></is></c></row>)"
        R"(<row r="2"><c r="A2" t="s"><v>0</v></c></row>)"
        R"(<row r="3"><c r="A3" t="s"><v>1</v></c><c r="C3" t="s"><v>2</v></c><c r="D3"><f>20*2</f><v>40</v></c><c r="E3"><v>62500</v></c></row>)"
        R"(<row r="4" ht="15" customHeight="1"/>)"
        R"(<row><c t="s"><v>5</v></c><c/><c t="inlineStr"><is><t>Etalase</t></is></c><c><v>12</v></c><c><v>14250</v></c></row>)"
        R"(<row r="1000000"><c r="H1000000" t="s"><v>6</v></c></row>)";
    // No E cell, so the due date is left empty, and the date in D is a date-styled serial number.
    const QByteArray receivables =
        R"(<row r="3"><c r="A3" t="s"><v>3</v></c><c r="C3" t="s"><v>4</v></c><c r="D3" s="1"><v>46073</v></c><c r="F3"><v>500000</v></c></row>)";
    // The account number is an inline string; the amount in C is the debit.
    const QByteArray accounts =
        R"(<row r="3"><c r="A3" t="inlineStr"><is><t>01.1101</t></is></c><c r="C3"><v>3000000</v></c></row>)";
    // The Hutang sheet exists but has no rows.
    writeWorkbookParts(path("isi.xlsx"),
                       {{QStringLiteral("Persediaan"), stock},
                        {QStringLiteral("Piutang"), receivables},
                        {QStringLiteral("Hutang"), {}},
                        {QStringLiteral("Kas, Bank dan lainnya"), accounts}},
                       strings, styles);
    const OpeningFromFile read = readOpeningFile(db(), path("isi.xlsx"));
    ASSERT_TRUE(read.faults.isEmpty()) << read.faults.join(QLatin1Char('\n')).toStdString();
    ASSERT_EQ(read.opening.stock.size(), 2u);
    EXPECT_EQ(read.opening.stock[0].kode, QStringLiteral("BRS5"));
    // The formula's cached value 40 is what is read.
    EXPECT_DOUBLE_EQ(read.opening.stock[0].jumlah, 40);
    EXPECT_EQ(read.opening.stock[1].kode, QStringLiteral("MYK1"));
    EXPECT_EQ(read.opening.stock[1].place, OpeningPlace::ShopWindow);
    // The row without references lands its cells in order: count 12 in D, price 14250 in E.
    EXPECT_DOUBLE_EQ(read.opening.stock[1].jumlah, 12);
    EXPECT_DOUBLE_EQ(read.opening.stock[1].harga, 14250);
    ASSERT_EQ(read.opening.receivables.size(), 1u);
    EXPECT_EQ(read.opening.receivables[0].noFaktur, QStringLiteral("Nota 118"));
    // The serial 46073 in the date-styled cell is read as 20 February 2026.
    EXPECT_EQ(read.opening.receivables[0].tanggal, QDate(2026, 2, 20));
    // An empty due date stays invalid rather than being refused.
    EXPECT_FALSE(read.opening.receivables[0].jatuhTempo.isValid());  // by the customer's terms
    EXPECT_DOUBLE_EQ(read.opening.receivables[0].jumlah, 500000);
    ASSERT_EQ(read.opening.accounts.size(), 1u);
    EXPECT_DOUBLE_EQ(read.opening.accounts[0].debet, 3000000);
}

}  // namespace
