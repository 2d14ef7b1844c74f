// The two ledger spreadsheets, written and read back: every cell at its
// place, amounts as numbers, the balance list's subtotal rows.
#include "ledger/balances.h"
#include "ledger/journal.h"
#include "ledger_fixture.h"
#include "reportdefs/account_card.h"
#include "support/xlsx_readback.h"

#include <QMap>
#include <QTemporaryDir>

using namespace bx;
using namespace bx::test;

using Cell = test::ReadCell;

namespace {

// Font names used by the workbook's styles.
QString styles(const QString& path) { return QString::fromUtf8(unzipEntry(path, QStringLiteral("xl/styles.xml"))); }

}  // namespace

// Writes ledger sheets into a temporary folder and reads the cells back by reference. Each check
// helper tests a cell's type as well as its value.
class LedgerExports : public LedgerTest {
protected:
    // QTemporaryDir removes the folder and its file when the fixture is destroyed.
    QTemporaryDir m_out;
    QString write(const SheetExport& sheet) {
        // A folder of the test's own: on PostgreSQL the database has none.
        const QString path = m_out.filePath(QStringLiteral("export.xlsx"));
        writeXlsx(path, sheet);
        return path;
    }
    // Type s marks a string cell. An ASSERT here leaves only the helper, so for a missing cell the
    // remaining checks are skipped while the test goes on.
    void expectText(const QMap<QString, Cell>& cells, const char* ref, const QString& text) {
        ASSERT_TRUE(cells.contains(QString::fromUtf8(ref))) << ref;
        EXPECT_EQ(cells[QString::fromUtf8(ref)].type, QStringLiteral("s")) << ref;
        EXPECT_EQ(cells[QString::fromUtf8(ref)].value, text) << ref;
    }
    void expectNumber(const QMap<QString, Cell>& cells, const char* ref, double value) {
        ASSERT_TRUE(cells.contains(QString::fromUtf8(ref))) << ref;
        // Type n marks a numeric cell, so an amount written as text fails here even when its
        // digits match.
        EXPECT_EQ(cells[QString::fromUtf8(ref)].type, QStringLiteral("n")) << ref;
        EXPECT_DOUBLE_EQ(cells[QString::fromUtf8(ref)].value.toDouble(), value) << ref;
    }
};

TEST_F(LedgerExports, BalanceListWithASubtotalPerGroupAndAGrandTotal) {
    // 16777217 is 2^24 + 1, the first integer a 32-bit float cannot hold exactly, so a float total
    // would lose the unit. The last row has no group and a negative balance.
    std::vector<BalanceRow> rows = {
        {kKas, QStringLiteral("Kas"), QStringLiteral("D"), QStringLiteral("AKTIVA"), 1250.5},
        {QStringLiteral("01.1102"), QStringLiteral("Bank"), QStringLiteral("D"), QStringLiteral("AKTIVA"), 16777217},
        {kHpp, QStringLiteral("HPP"), QStringLiteral("D"), QStringLiteral("HPP"), 30},
        {QStringLiteral("07.0001"), QStringLiteral("Lain"), QStringLiteral("D"), QString(), -4.25},
    };
    const QMap<QString, Cell> c = readSheet(write(balanceListSheet(rows, true)));
    expectText(c, "A1", QStringLiteral("DAFTAR SALDO"));
    EXPECT_FALSE(c.contains(QStringLiteral("A2")));
    expectText(c, "B2", QStringLiteral("NO.PERKIRAAN"));
    expectText(c, "C2", QStringLiteral("DESKRIPSI"));
    expectText(c, "D2", QStringLiteral("SALDO"));
    // Rows 3-4 AKTIVA, 5 its subtotal; 6 HPP, 7 subtotal; 8 "BIAYA" by
    // prefix "07", 9 subtotal; 10 the grand total.
    expectText(c, "A3", QStringLiteral("AKTIVA"));
    expectText(c, "B3", kKas);
    expectNumber(c, "D3", 1250.5);
    expectNumber(c, "D4", 16777217);
    expectText(c, "A5", QStringLiteral("AKTIVA Total"));
    // SUBTOTAL with function 9 sums its range and skips other SUBTOTAL cells inside it, so the
    // grand total over D3:D9 does not count the group totals twice.
    EXPECT_EQ(c[QStringLiteral("D5")].formula, QStringLiteral("SUBTOTAL(9,D3:D4)"));
    // 1250.5 + 16777217 = 16778467.5.
    expectNumber(c, "D5", 16778467.5);
    expectText(c, "A6", QStringLiteral("HPP"));
    expectText(c, "A7", QStringLiteral("HPP Total"));
    EXPECT_EQ(c[QStringLiteral("D7")].formula, QStringLiteral("SUBTOTAL(9,D6:D6)"));
    expectText(c, "A8", QStringLiteral("BIAYA"));
    expectNumber(c, "D8", -4.25);
    expectText(c, "A9", QStringLiteral("BIAYA Total"));
    expectText(c, "A10", QStringLiteral("Grand Total"));
    EXPECT_EQ(c[QStringLiteral("D10")].formula, QStringLiteral("SUBTOTAL(9,D3:D9)"));
    // 16778467.5 + 30 - 4.25 = 16778493.25, with each account counted once.
    expectNumber(c, "D10", 16778493.25);
    EXPECT_FALSE(c.contains(QStringLiteral("A11")));
    // The sheet written with false still names the Verdana font in its styles.
    EXPECT_TRUE(styles(write(balanceListSheet(rows, false))).contains(QStringLiteral("Verdana")));
}

TEST_F(LedgerExports, AccountCardAtItsCells) {
    // A PENDAPATAN account with an opening of 1,000.00 and one credit of 250.
    JournalHeader h;
    h.tanggal = QDate(2024, 2, 1);
    h.keterangan = QStringLiteral("Awal");
    // The February journal gives sales an opening balance of 1,000 before March, and the March
    // journal credits it 250.
    post_journal(db(), h, {{kKas, {}, 1000, 0}, {kPenjualan, {}, 0, 1000}});
    h.tanggal = QDate(2024, 3, 4);
    h.keterangan = QStringLiteral("Jual Ma'ruf");
    h.noRef = QStringLiteral("ST0324A10001");
    const QString nomor = post_journal(db(), h, {{kKas, {}, 250, 0}, {kPenjualan, {}, 0, 250}}).nomor;

    const AccountCard card = accountCard(db(), kPenjualan, QDate(2024, 3, 1), QDate(2024, 3, 31));
    const QMap<QString, Cell> c = readSheet(write(accountCardSheet(card, false)));
    expectText(c, "E1", QStringLiteral("BUKU BANTU PERKIRAAN"));
    expectText(c, "A2", QStringLiteral("PERKIRAAN"));
    expectText(c, "B2", kPenjualan);
    expectText(c, "C2", QStringLiteral("Penjualan"));
    expectText(c, "A3", QStringLiteral("Mulai :"));
    // Dates are stored as spreadsheet serial numbers: the count of days from the epoch that the
    // code subtracts.
    expectNumber(c, "B3", QDate(2024, 3, 1).toJulianDay() - QDate(1899, 12, 30).toJulianDay());
    expectText(c, "C3", QStringLiteral("Sampai :"));
    expectNumber(c, "D3", QDate(2024, 3, 31).toJulianDay() - QDate(1899, 12, 30).toJulianDay());
    expectText(c, "G4", QStringLiteral("SALDO AWAL :"));
    expectNumber(c, "H4", 1000);
    const char* headings[] = {"kode", "NOMOR", "TANGGAL", "NO REFF", "KETERANGAN", "DEBET", "KREDIT", "SALDO"};
    for (int i = 0; i < 8; ++i)
        expectText(c, QStringLiteral("%1%2").arg(QChar(u'A' + i), QStringLiteral("5")).toUtf8().constData(),
                   QString::fromUtf8(headings[i]));
    expectText(c, "A6", kPenjualan);
    expectText(c, "B6", nomor);
    expectText(c, "D6", QStringLiteral("ST0324A10001"));
    expectText(c, "E6", QStringLiteral("Jual Ma'ruf"));
    expectNumber(c, "F6", 0);
    expectNumber(c, "G6", 250);
    // For this sales account a credit raises the balance: 1,000 + 250 = 1,250.
    expectNumber(c, "H6", 1250);
    // Row 7 holds the period's debit and credit totals.
    expectNumber(c, "F7", 0);
    expectNumber(c, "G7", 250);
    expectText(c, "G8", QStringLiteral("Saldo Akhir :"));
    expectNumber(c, "H8", 1250);

    // No line in the range: the totals on row 6, the closing on row 7.
    const AccountCard empty = accountCard(db(), kPenjualan, QDate(2024, 4, 1), QDate(2024, 4, 30));
    const QMap<QString, Cell> e = readSheet(write(accountCardSheet(empty, true)));
    expectNumber(e, "H4", 1250);
    expectNumber(e, "F6", 0);
    expectText(e, "G7", QStringLiteral("Saldo Akhir :"));
    expectNumber(e, "H7", 1250);
}

TEST_F(LedgerExports, AccountCardRunningBalanceKeepsUnitsAboveSixteenMillion) {
    JournalHeader h;
    h.tanggal = QDate(2024, 3, 4);
    // Three cash debits give running balances of 16777217, then + 1 = 16777218, then +
    // 123456789.25 = 140234007.25.
    for (double amount : {16777217.0, 1.0, 123456789.25})
        post_journal(db(), h, {{kKas, {}, amount, 0}, {kModal, {}, 0, amount}});
    const QMap<QString, Cell> c =
        readSheet(write(accountCardSheet(accountCard(db(), kKas, QDate(2024, 3, 1), QDate(2024, 3, 31)), false)));
    expectNumber(c, "H6", 16777217);
    expectNumber(c, "H7", 16777218);
    expectNumber(c, "H8", 140234007.25);
    // Row 9 holds the totals and row 10 the closing balance, which equals the last running
    // balance.
    expectNumber(c, "H10", 140234007.25);
}
