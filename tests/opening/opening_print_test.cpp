// The print of the stored opening for the owner to sign: the four parts in
// order with their lines and totals, both sides summed, the capital on the
// side it takes and two equal totals, all against the hand sums; and the
// first-run checklist's row of the opening, done once an opening is saved.
#include "opening/opening_print.h"
#include "core/setup_steps.h"
#include "opening/opening_balance.h"
#include "opening_shop.h"
#include "platform/clock.h"
#include "platform/report_pages.h"
#include "support/test_db.h"

using namespace bx;
using namespace bx::test;

namespace {

const QDate kPrintedDay = kShopOpeningDay;

class OpeningPrint : public OpeningShopTest {
protected:
    static QString caption(const report::DocumentPrint& p, const char* label) {
        return p.layout.item(QString::fromLatin1(label)).caption;
    }
    // The printed lines, blanks run together, as a reader sees them.
    static QStringList printedLines(const report::DocumentPrint& p) {
        QStringList out;
        for (const QString& line : report::dumpText(report::paginate(p.layout, p.rows.copy())).split(QLatin1Char('\n')))
            out << line.simplified();
        return out;
    }
};

struct PrintCase {
    const char* description;
    std::vector<OpeningStockLine> stock;
    std::vector<OpeningInvoice> receivables, payables;
    std::vector<OpeningAccountLine> accounts;
    // The hand sums: each part's total line, both sides, the capital on its
    // side and the two totals.
    std::vector<const char*> partTotals;
    const char* debitSum;
    const char* creditSum;
    const char* capitalDebit;
    const char* capitalCredit;
    const char* total;
};

const PrintCase kPrintCases[] = {
    // 40 x 62,500 + 120 x 14,250 + 75 x 13,800 = 5,245,000; 500,000 + 350,000
    // owed by P001; 1,200,000 owed to S001; cash 3,000,000 and the bank
    // 12,500,000. Debit 5,245,000 + 850,000 + 15,500,000 = 21,595,000; credit
    // 1,200,000; the capital 20,395,000 on the credit side.
    {"the README's shop: more owned than owed, the capital on the credit side",
     {{QStringLiteral("BRS5"), OpeningPlace::Warehouse, 40, 62500},
      {QStringLiteral("MYK1"), OpeningPlace::Warehouse, 120, 14250},
      {QStringLiteral("GLA1"), OpeningPlace::Warehouse, 75, 13800}},
     {{QStringLiteral("P001"), QStringLiteral("Nota 118"), QDate(2026, 2, 20), QDate(2026, 3, 20), 500000, {}},
      {QStringLiteral("P001"), QStringLiteral("Nota 121"), QDate(2026, 2, 25), QDate(2026, 3, 25), 350000, {}}},
     {{QStringLiteral("S001"), QStringLiteral("PJ-0457"), QDate(2026, 2, 15), QDate(2026, 4, 15), 1200000, {}}},
     {{kShopKas, 3000000, 0}, {kShopBca, 12500000, 0}},
     {"Total Persediaan 5,245,000.00 0.00", "Total Piutang 850,000.00 0.00", "Total Hutang 0.00 1,200,000.00",
      "Total Kas, Bank dan lainnya 15,500,000.00 0.00"},
     "21,595,000.00",
     "1,200,000.00",
     "",
     "20,395,000.00",
     "21,595,000.00"},
    // 10 Gula at the shop window at 13,800.50 = 138,005; cash 250,000.25;
    // owed to S001 1,000,000. Debit 388,005.25, credit 1,000,000: the
    // capital 611,994.75 on the debit side.
    {"more owed than owned: the capital on the debit side",
     {{QStringLiteral("GLA1"), OpeningPlace::ShopWindow, 10, 13800.5}},
     {},
     {{QStringLiteral("S001"), QStringLiteral("PJ-1"), QDate(2026, 2, 1), QDate(2026, 3, 31), 1000000, {}}},
     {{kShopKas, 250000.25, 0}},
     {"Total Persediaan 138,005.00 0.00", "Total Hutang 0.00 1,000,000.00",
      "Total Kas, Bank dan lainnya 250,000.25 0.00"},
     "388,005.25",
     "1,000,000.00",
     "611,994.75",
     "",
     "1,000,000.00"},
};

class OpeningPrintCases : public OpeningPrint, public ::testing::WithParamInterface<PrintCase> {};

}  // namespace

TEST_P(OpeningPrintCases, PrintsThePartsTheirTotalsAndTheCapitalOfTheHandSums) {
    const PrintCase& c = GetParam();
    OpeningBalance o;
    o.tanggal = kPrintedDay;
    o.perkiraanModal = kShopModal;
    o.stock = c.stock;
    o.receivables = c.receivables;
    o.payables = c.payables;
    o.accounts = c.accounts;
    saveOpeningBalance(db(), o);

    const report::DocumentPrint p = openingPrint(db());
    EXPECT_EQ(p.layout.name, QStringLiteral("saldoawalreport"));
    EXPECT_EQ(p.caption, QStringLiteral("Saldo Awal"));
    EXPECT_EQ(caption(p, "lblperusahaan"), QStringLiteral("Toko Sumber Berkah"));
    EXPECT_EQ(caption(p, "lbltanggal"), QStringLiteral("01/03/2026"));
    EXPECT_EQ(caption(p, "lblmodal"), QStringLiteral("03.1101 Modal Disetor"));
    EXPECT_EQ(caption(p, "lblmodaldebet"), QString::fromLatin1(c.capitalDebit));
    EXPECT_EQ(caption(p, "lblmodalkredit"), QString::fromLatin1(c.capitalCredit));
    EXPECT_EQ(caption(p, "lbltotaldebet"), QString::fromLatin1(c.total));
    EXPECT_EQ(caption(p, "lbltotalkredit"), QString::fromLatin1(c.total));
    EXPECT_EQ(p.rows.size(), c.stock.size() + c.receivables.size() + c.payables.size() + c.accounts.size());

    // On paper: each part's total, in the order of the parts, then both sides.
    const QStringList lines = printedLines(p);
    int at = 0;
    for (const char* total : c.partTotals) {
        const int found = static_cast<int>(lines.indexOf(QString::fromLatin1(total), at));
        EXPECT_GT(found, at) << total << "\n" << lines.join(QLatin1Char('\n')).toStdString();
        at = std::max(at, found);
    }
    EXPECT_TRUE(
        lines.contains(QStringLiteral("Jumlah %1 %2").arg(QLatin1String(c.debitSum), QLatin1String(c.creditSum))))
        << lines.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(lines.contains(QStringLiteral("Total %1 %1").arg(QLatin1String(c.total))));
}

INSTANTIATE_TEST_SUITE_P(Cases, OpeningPrintCases, ::testing::ValuesIn(kPrintCases),
                         [](const ::testing::TestParamInfo<PrintCase>& info) { return std::to_string(info.index); });

TEST_F(OpeningPrint, ALineShowsItsItemPlaceQuantityCostAndValue) {
    OpeningBalance o;
    o.tanggal = kPrintedDay;
    o.perkiraanModal = kShopModal;
    o.stock = {{QStringLiteral("MYK1"), OpeningPlace::ShopWindow, 120, 14250}};
    o.receivables = {
        {QStringLiteral("P001"), QStringLiteral("Nota 118"), QDate(2026, 2, 20), QDate(2026, 3, 20), 500000, {}}};
    saveOpeningBalance(db(), o);
    const QStringList lines = printedLines(openingPrint(db()));
    // 120 x 14,250 = 1,710,000.
    EXPECT_TRUE(lines.contains(QStringLiteral("MYK1 Minyak Goreng 1 L Etalase 120 14,250.00 1,710,000.00")))
        << lines.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(lines.contains(QStringLiteral("P001 Warung Bu Ani Nota 118 20/02/2026 20/03/2026 500,000.00")));
}

TEST_F(OpeningPrint, NothingToPrintBeforeAnOpeningIsSaved) { EXPECT_THROW(openingPrint(db()), report::ReportError); }

TEST_F(OpeningPrint, TheSaveMarksTheOpeningsRowOfTheFirstRunChecklist) {
    EXPECT_FALSE(setupStepDone(db(), QStringLiteral("saldoawal")));
    OpeningBalance o;
    o.tanggal = kPrintedDay;
    o.perkiraanModal = kShopModal;
    o.accounts = {{kShopKas, 1000000, 0}};
    o.loadedId = saveOpeningBalance(db(), o).id;
    EXPECT_TRUE(setupStepDone(db(), QStringLiteral("saldoawal")));
    // Saved again (replacing itself), the row stays done, one row.
    saveOpeningBalance(db(), o);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT count(*) FROM ceksetup WHERE nama = 'saldoawal'")).toInt(), 1);
}
