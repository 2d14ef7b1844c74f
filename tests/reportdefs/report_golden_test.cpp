// Every registered report, run with its sample values on the sample company:
// its pages, its sheet and its chart against a golden text, on both engines.
#include "core/database.h"
#include "platform/format.h"
#include "platform/report_pages.h"
#include "reportdefs/report_families.h"
#include "support/golden_text.h"
#include "support/test_db.h"

#include <gtest/gtest.h>

using namespace bx;
using namespace bx::test;

namespace {

class ReportGolden : public DbTest {
protected:
    void SetUp() override {
        runEverySampleScript(db());
        reportdefs::registerAllReports(registry);
    }
    reports::ReportRegistry registry;
};

}  // namespace

// rdbbantu.txt, checked against the sample's journal lines (summed apart from
// the report): the cash account 01.1101 before 10 January 2026 holds debits
// of 270,303,887.00 (the opening 15,000,000, the history's cash sales and one
// receipt in cash) less credits of 257,700,000.00 (the weeks' cash banked,
// 6,000,000 paid to CV Sentosa Plastik and 25,000,000 taken to Bank Mandiri
// on 2 January): an opening of 12,603,887.00; the 75 lines to 31 March 2026
// (UD Makmur Jaya's cash sale ST0126KT0816 of 15 January, 5,550,000.00,
// among them) add 109,440,026.00 and take 110,900,000.00, a closing of
// 11,143,913.00.
//
// rppnbulan.txt, November 2026, checked against the sample's tables summed
// apart from the report: no sale is exported, so the output VAT is the
// returns' -36,597.00 (SR1126KT0052-54: 9,867 + 25,080 + 1,650). Of the 16
// purchases' VAT of 14,419,824.00, the 14 carrying the supplier's invoice
// number less PR1126KT0020's 8,580.00 are credited, 10,723,835.00; the two
// without one (PT1126KT0299, PT1126KT0300), 3,687,409.00, are not creditable
// yet. Nothing is carried in: no sale has been exported, and before the
// first export the program does not know what the shop declared. The 54
// sales with VAT not exported (9,189,026.00) leave the month not final: no
// payable and no surplus are given (both 0.00), and the status names them.
// PPN Keluaran moves 9,189,026.00 (the
// 54 sales not exported) - 36,597.00 - 8,558,881.00 (set off on 10
// November) - 2,750,483.00 (paid) = -2,156,935.00; PPN Masukan
// 14,411,244.00 - 8,558,881.00 = 5,852,363.00: no hand journal, nothing
// unexplained.
TEST_F(ReportGolden, EveryReportOnTheSampleMatchesItsGoldenText) {
    ASSERT_FALSE(registry.all().empty());
    ASSERT_NE(registry.find(QStringLiteral("rdbbantu")), nullptr);  // the account card is registered
    for (const reports::ReportDefinition* def : registry.all()) {
        SCOPED_TRACE(def->id.toStdString());
        const reports::ReportRun run = reports::runReport(db(), *def, def->sample);
        EXPECT_GT(run.rows.size(), 0) << "the sample values show rows";
        expectGoldenText(QStringLiteral("tests/reportdefs/golden/%1.txt").arg(def->id),
                         reports::dumpRun(run, QStringLiteral("PT Sample")));
        // Nothing prints below the bottom margin, where the paper ends (a
        // footer longer than a page goes on over the next one).
        const report::Layout layout = reports::reportLayoutFor(run, QStringLiteral("PT Sample"));
        const report::PageModel pages = report::paginate(layout, run.rows.copy());
        for (int p = 0; p < pages.pageCount(); ++p)
            for (const report::PageItem& it : pages.pages[size_t(p)].items)
                EXPECT_LE(it.y + it.h, layout.pageHeight() - layout.margins.bottom + 0.001)
                    << "page " << p + 1 << ": " << it.text.toStdString();
    }
}

// What a run carries out is what the next run carries in: the balance after
// the last day of one range is the opening of the range that follows.
TEST_F(ReportGolden, ClosingBalanceIsTheNextRangesOpening) {
    for (const reports::ReportDefinition* def : registry.all()) {
        if (!def->balance) continue;
        SCOPED_TRACE(def->id.toStdString());
        const reports::ReportRun first = reports::runReport(db(), *def, def->sample);
        reports::ReportArgs next = def->sample;
        const QDate to = def->sample.value(QStringLiteral("sampai")).toDate();
        next[QStringLiteral("dari")] = to.addDays(1);
        next[QStringLiteral("sampai")] = to.addDays(40);
        const reports::ReportRun second = reports::runReport(db(), *def, next);
        EXPECT_EQ(formatStandard(first.amount(reports::kClosing)), formatStandard(second.amount(reports::kOpening)));
        ASSERT_GT(first.rows.size(), 0);
        EXPECT_EQ(formatStandard(first.rows.value(first.rows.size() - 1, QStringLiteral("saldo")).toDouble()),
                  formatStandard(first.amount(reports::kClosing)));
    }
}
