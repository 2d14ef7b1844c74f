/*
 * Tests the printing of a saved costing note and of the costing list over a date range. Each test
 * saves costings through the shared fixture, builds a report::DocumentPrint, checks captions and
 * visibility of named layout items, and compares the paginated text with a golden file. Prices are
 * hidden either by an option passed to the print or by the 'hidehpp' setting. A single company row
 * is added before any test runs, so every print reads from the same company data.
 */
#include "production/costing_print.h"
#include "core/settings.h"
#include "costing_fixture.h"
#include "platform/report_pages.h"
#include "support/golden_text.h"

using namespace bx;
using namespace bx::test;

namespace {

class CostingPrint : public CostingTest {
protected:
    void SetUp() override {
        CostingTest::SetUp();
        // Runs after CostingTest::SetUp so the insert goes through the fixture's db(); every test
        // in this class starts with exactly this company row.
        db().exec(
            QStringLiteral("INSERT INTO perusahaan (kode, nama, alamat, telepon, fax) VALUES "
                           "('SMS', 'PT Sinar Maju Sentosa', 'Jl. Pemuda No. 12, Semarang', '024-3560001', '-')"));
    }
    static QString dump(const report::DocumentPrint& p) {
        // Paginates over a copy of the rows, so the print passed in is left as it is and the same
        // print can be dumped again.
        return report::dumpText(report::paginate(p.layout, p.rows.copy()));
    }
};

// 2 x 2,000 + 1 DUS x 6,000 + 3 x 250.50 = 10,751.50.
TEST_F(CostingPrint, TheNoteWithAndWithoutPricesAndReprinted) {
    Costing doc = toExpense({issued("M1", 2), issued("M2", 1, "DUS"), issued("M4", 3)});
    doc.noRef = QStringLiteral("BPB-12");
    const SavedCosting saved = saveCosting(db(), doc);
    // The note is printed by the number the save returned, not by one set before the save.
    const report::DocumentPrint plain = costingNotePrint(db(), saved.nomor);
    EXPECT_EQ(plain.layout.name, QStringLiteral("CtkCosting"));
    // One row per costing line: three lines give three rows.
    EXPECT_EQ(plain.rows.size(), 3);
    EXPECT_EQ(plain.layout.item(QStringLiteral("Label17")).caption, QStringLiteral("10,751.50"));
    // Label50 stays hidden on a first print; it shows only when reprintedBy is given.
    EXPECT_FALSE(plain.layout.item(QStringLiteral("Label50")).visible);
    expectGoldenText(QStringLiteral("tests/production/golden/CtkCosting.txt"), dump(plain));

    // With hidePrices both the total (10,751.50) and the DUS line's 6,000.00 must be gone from the
    // whole text, not only from Label17.
    const report::DocumentPrint hidden = costingNotePrint(db(), saved.nomor, {.hidePrices = true});
    EXPECT_FALSE(hidden.layout.item(QStringLiteral("Label17")).visible);
    const QString hiddenText = dump(hidden);
    EXPECT_FALSE(hiddenText.contains(QLatin1String("10,751.50")));
    EXPECT_FALSE(hiddenText.contains(QLatin1String("6,000.00")));
    expectGoldenText(QStringLiteral("tests/production/golden/CtkCosting_tanpa_harga.txt"), hiddenText);

    const report::DocumentPrint again = costingNotePrint(db(), saved.nomor, {.reprintedBy = QStringLiteral("Admin")});
    EXPECT_TRUE(again.layout.item(QStringLiteral("Label50")).visible);
    expectGoldenText(QStringLiteral("tests/production/golden/CtkCosting_cetak_ulang.txt"), dump(again));
}

TEST_F(CostingPrint, TheSettingHidesPricesOnlyWhenYes) {
    // With no 'hidehpp' setting written, prices are shown.
    EXPECT_FALSE(costingPricesHidden(db()));
    writeSetting(db(), QStringLiteral("hidehpp"), QStringLiteral("y"));
    EXPECT_TRUE(costingPricesHidden(db()));
}

TEST_F(CostingPrint, ANumberNotStoredIsRefused) {
    // A number with no stored costing throws report::ReportError instead of printing an empty
    // note.
    EXPECT_THROW(costingNotePrint(db(), QStringLiteral("CT0324A19999")), report::ReportError);
}

// Two costings on the range's days (one on its end date) and one after it:
// two groups, 4,000 and 6,751.50 (1 DUS 6,000 + 3 x 250.50), the report total
// 10,751.50.
TEST_F(CostingPrint, TheDailyListGroupsEachCostingAndAddsThemUp) {
    Costing first = toExpense({issued("M1", 2)});
    first.tanggal = QDate(2024, 3, 14);
    // 'second' keeps the fixture's date, the range's end date, so the range is inclusive at its
    // end; 'later' on 16 March falls outside.
    Costing second = toJob({issued("M2", 1, "DUS"), issued("M4", 3)});
    Costing later = toExpense({issued("M1", 1)});
    later.tanggal = QDate(2024, 3, 16);
    for (const Costing& c : {first, second, later}) saveCosting(db(), c);
    const report::DocumentPrint list = costingListPrint(db(), QDate(2024, 3, 14), QDate(2024, 3, 15), false);
    // First has one line and second has two, so three rows; 'later' adds none.
    EXPECT_EQ(list.rows.size(), 3);
    EXPECT_EQ(list.layout.item(QStringLiteral("Sum1")).caption, QStringLiteral("10,751.50"));
    const QString text = dump(list);
    // "Nomor :" opens each group, one per costing in range: two.
    EXPECT_EQ(text.count(QLatin1String("Nomor :")), 2);
    expectGoldenText(QStringLiteral("tests/production/golden/pCosting.txt"), text);

    // The last argument hides prices, so the report total must not appear.
    const report::DocumentPrint hidden = costingListPrint(db(), QDate(2024, 3, 14), QDate(2024, 3, 15), true);
    EXPECT_FALSE(dump(hidden).contains(QLatin1String("10,751.50")));
}

}  // namespace
