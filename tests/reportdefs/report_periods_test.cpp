// A period whose end is before its start is refused by every family of
// reports with the one message, before a query runs or a working row is
// written: the sample company's database reads the same afterwards, the
// slow movers' marks and the scratch rows included. A period of one day
// (start equal to end) is a period and runs.
#include "core/login_state.h"
#include "inventory/stock_card_view.h"
#include "platform/errors.h"
#include "platform/format.h"
#include "production/costing.h"
#include "production/costing_print.h"
#include "production/job_reports.h"
#include "receivables/voucher_print.h"
#include "receivables/vouchers.h"
#include "reportdefs/account_card.h"
#include "reportdefs/cashbank_reports.h"
#include "reportdefs/inventory_reports.h"
#include "reportdefs/item_rankings.h"
#include "reportdefs/journal_listings.h"
#include "reportdefs/ledger_reports.h"
#include "reportdefs/open_positions.h"
#include "reportdefs/production_reports.h"
#include "reportdefs/purchase_reports.h"
#include "reportdefs/receivables_reports.h"
#include "reportdefs/report_families.h"
#include "reportdefs/sales_reports.h"
#include "reportdefs/statement_reports.h"
#include "reports/report_definition.h"
#include "reports/report_period.h"
#include "reports/report_registry.h"
#include "reports/tally_item_movements.h"
#include "support/test_db.h"

#include <functional>

using namespace bx;
using namespace bx::test;

namespace {

// Passed as (from, to) = (kLate, kEarly) these make a reversed period, since 14 December comes
// after 1 December; passed as (kLate, kLate) they make a period of one day.
const QDate kLate(2026, 12, 14), kEarly(2026, 12, 1);

// One family of reports: a label for SCOPED_TRACE and a callable that runs that family's service
// over the given from and to dates against the given database.
struct PeriodCase {
    const char* family;
    std::function<void(Database&, const QDate& from, const QDate& to)> run;
};

// Built afresh on each call and walked by both period tests, once with a reversed range and once
// with a single day. Each lambda only turns (from, to) into the argument shape its service takes:
// dates with their showDate texts, an arapPeriod, a filter struct, or the user id for families
// that write scratch rows.
std::vector<PeriodCase> periodCases() {
    using namespace reportdefs;
    return {
        {"cash book (definition)",
         [](Database& db, const QDate& f, const QDate& t) {
             reports::runReport(db, cashBankReport(QStringLiteral("kmasukr")), cashBankArgs(f, t));
         }},
        {"account card (definition)",
         [](Database& db, const QDate& f, const QDate& t) {
             reports::runReport(db, accountCardReport(), accountCardArgs(QStringLiteral("01.1101"), f, t, false));
         }},
        {"account card screen's reading",
         [](Database& db, const QDate& f, const QDate& t) { accountCard(db, QStringLiteral("01.1101"), f, t); }},
        {"journal listing: account card print",
         [](Database& db, const QDate& f, const QDate& t) {
             accountCardPrint(db, QStringLiteral("01.1101"), f, t, false);
         }},
        {"journal listing: account flow",
         [](Database& db, const QDate& f, const QDate& t) { accountFlowRows(db, QStringLiteral("01.1101"), f, t); }},
        {"profit and loss of a range",
         [](Database& db, const QDate& f, const QDate& t) { rangeProfitAndLoss(db, showDate(f), f, showDate(t), t); }},
        {"sales listing",
         [](Database& db, const QDate& f, const QDate& t) {
             // Only the period is set; the rest of the input keeps its defaults. The period
             // carries both dates and their shown texts.
             SalesListingInput in;
             in.period = {f, t, showDate(f), showDate(t)};
             salesListing(db, SalesListing::Direct, in);
         }},
        {"sales with cost",
         [](Database& db, const QDate& f, const QDate& t) {
             salesWithCost(db, {f, t, showDate(f), showDate(t)}, true);
         }},
        {"receivables day-book",
         [](Database& db, const QDate& f, const QDate& t) { receivablesDaybook(db, arapPeriod(f, t)); }},
        {"payments day-book",
         [](Database& db, const QDate& f, const QDate& t) { paymentsDaybook(db, arapPeriod(f, t)); }},
        {"customer card of a range",
         [](Database& db, const QDate& f, const QDate& t) { customerCardOfRange(db, QStringLiteral("P001"), f, t); }},
        {"purchase listing",
         [](Database& db, const QDate& f, const QDate& t) { purchaseListing(db, QStringLiteral("c1"), f, t); }},
        {"purchases per supplier (scratch rows)",
         [](Database& db, const QDate& f, const QDate& t) { purchasesPerSupplier(db, loginState().userId, f, t); }},
        {"assembling listing", [](Database& db, const QDate& f, const QDate& t) { assemblingListing(db, f, t); }},
        {"item card",
         [](Database& db, const QDate& f, const QDate& t) {
             itemCardPrint(db, QStringLiteral("B001"), QStringLiteral("Barang"), f, t);
         }},
        {"transfers",
         [](Database& db, const QDate& f, const QDate& t) { transfersPrint(db, f, t, TransferDirection::Both); }},
        {"re-stocks", [](Database& db, const QDate& f, const QDate& t) { restocksPrint(db, f, t); }},
        {"remark best sellers (scratch rows)",
         [](Database& db, const QDate& f, const QDate& t) {
             // The brace list is passed as the remark selection, with its last member left empty.
             remarkBestSellersPrint(db, loginState().userId, {QStringLiteral("Merk"), QStringLiteral("k1"), {}}, f, t);
         }},
        {"best sellers by frequency", [](Database& db, const QDate& f,
                                         const QDate& t) { frequencyBestSellersPrint(db, loginState().userId, f, t); }},
        {"slow movers (item marks)",
         [](Database& db, const QDate& f, const QDate& t) { slowMoversPrint(db, loginState().userId, f, t); }},
        {"sales per customer",
         [](Database& db, const QDate& f, const QDate& t) { salesPerCustomerPrint(db, loginState().userId, f, t); }},
        {"item movements tally",
         [](Database& db, const QDate& f, const QDate& t) {
             // Only from and to are set, so the tally is otherwise unfiltered.
             reports::ItemMovementFilter filter;
             filter.from = f;
             filter.to = t;
             reports::tally_item_movements(db, filter);
         }},
    };
}

// What a report may write: the scratch tables, the items' slow marks, the
// work columns of the chart of accounts, the running balances of the lines.
QString writableState(Database& db) {
    // Gathers every row each query returns into one list, so a write to any of these tables or
    // columns shows as a difference between two snapshots.
    QStringList out;
    // Each query is ordered by its first column or key, so the same data always gives the same
    // text and equal states compare equal.
    for (const char* sql :
         {"SELECT * FROM temp_report ORDER BY 1", "SELECT * FROM penjualan ORDER BY 1",
          "SELECT kode, slow FROM barang ORDER BY kode",
          "SELECT perkiraan, debet, kredit, saldo, debet2, kredit2, saldo2, kode2 FROM coa ORDER BY perkiraan",
          "SELECT id, saldo FROM djurnal ORDER BY id"})
        for (const QString& line : queryLines(db, QString::fromLatin1(sql))) out << line;
    // Joined with newlines so one EXPECT_EQ compares the whole state and prints it on a mismatch.
    return out.join(QLatin1Char('\n'));
}

// Each test starts from the sample company's database, loaded by every sample script.
class ReportPeriods : public DbTest {
protected:
    void SetUp() override { runEverySampleScript(db()); }
};

}  // namespace

TEST_F(ReportPeriods, AReversedPeriodIsRefusedByEveryFamilyAndWritesNothing) {
    // Computed once and then compared against every refusal, so all families must produce this
    // exact text.
    const QString refusal = reports::reversedPeriodMessage(kLate, kEarly);
    // Pins the wording: dates are shown as dd/MM/yyyy, with the "Sampai" date named before the
    // "Dari" date.
    EXPECT_EQ(refusal, QStringLiteral("Periode salah : tanggal \"Sampai\" (01/12/2026) sebelum tanggal \"Dari\" "
                                      "(14/12/2026) !"));
    // Every definition that takes a date range refuses it too.
    reports::ReportRegistry registry;
    reportdefs::registerAllReports(registry);
    int ranged = 0;
    // Walks every registered definition and picks out those with a DateRange parameter. Every
    // other parameter gets the placeholder "x", so the expected refusal must come from the period
    // even when the other values are unusable.
    for (const reports::ReportDefinition* def : registry.all()) {
        bool hasRange = false;
        for (const reports::ReportParam& p : def->params) hasRange |= p.kind == reports::ParamKind::DateRange;
        if (!hasRange) continue;
        ++ranged;
        SCOPED_TRACE(def->id.toStdString());
        reports::ReportArgs args{{QStringLiteral("dari"), kLate}, {QStringLiteral("sampai"), kEarly}};
        for (const reports::ReportParam& p : def->params)
            if (p.kind != reports::ParamKind::DateRange) args.insert(p.name, QStringLiteral("x"));
        try {
            reports::runReport(db(), *def, args);
            // Reached only if runReport returned normally; a reversed period must throw
            // ValidationError instead.
            ADD_FAILURE() << "ran";
        } catch (const ValidationError& e) {
            EXPECT_EQ(e.text(), refusal);
        }
    }
    // Keeps the loop from passing vacuously when no registered definition has a date range.
    EXPECT_GT(ranged, 0);

    // Taken once, before any family runs. If one family writes, the check after it fails, and so
    // does the check after each later family.
    const QString before = writableState(db());
    for (const PeriodCase& c : periodCases()) {
        SCOPED_TRACE(c.family);
        try {
            // Argument order is (from, to), so this asks for 14 December up to 1 December.
            c.run(db(), kLate, kEarly);
            ADD_FAILURE() << "a reversed period ran";
        } catch (const ValidationError& e) {
            EXPECT_EQ(e.text(), refusal);
        }
        EXPECT_EQ(writableState(db()), before);
    }
}

// From equals to here. The empty AppError handler below lets a family fail for any other reason,
// such as no data; only a refusal about the period fails the test.
TEST_F(ReportPeriods, APeriodOfOneDayRuns) {
    for (const PeriodCase& c : periodCases()) {
        SCOPED_TRACE(c.family);
        try {
            c.run(db(), kLate, kLate);
        } catch (const ValidationError& e) {
            // A report may still refuse for its own reason ("Belum ada data !"), never for the period.
            EXPECT_NE(e.text(), reports::reversedPeriodMessage(kLate, kLate));
            // Broader than the line above: it fails on any refusal opening with the period
            // message's words, whatever dates that refusal names.
            EXPECT_FALSE(e.text().startsWith(QStringLiteral("Periode salah")));
        } catch (const AppError&) {
        }
    }
}

// The costing list, the stock card, the customer voucher card and the job
// cost reports, each through every service its screen calls with a
// period: a reversed period is refused with the one message before a
// single statement runs, and every table reads the same.
TEST_F(ReportPeriods, TheCostingStockCardVoucherCardAndJobReportsRefuseAReversedPeriodFirst) {
    const QString refusal = reports::reversedPeriodMessage(kLate, kEarly);
    // Only the job's kode is set; the three job cases below pass this job or its kode.
    Job job;
    job.kode = QStringLiteral("J01");
    const JobReportPeriod reversed{false, kLate, kEarly};
    const struct {
        const char* name;
        std::function<void()> run;
    } cases[] = {
        {"costing list (screen)", [&] { listCostings(db(), kLate, kEarly); }},
        {"costing list print", [&] { costingListPrint(db(), kLate, kEarly, false); }},
        {"stock card by date", [&] { cardByDate(db(), QStringLiteral("SUS-001"), kLate, kEarly); }},
        {"stock card in entry order", [&] { cardByEntryInRange(db(), QStringLiteral("SUS-001"), kLate, kEarly); }},
        {"stock card print",
         [&] {
             stockCardPrint(db(),
                            {QStringLiteral("SUS-001"), QStringLiteral("Susu"), QStringLiteral("PCS"), kLate, kEarly},
                            CardDisplay{});
         }},
        {"voucher card", [&] { voucherCard(db(), QStringLiteral("C001"), kLate, kEarly); }},
        {"voucher card print",
         [&] { voucherCardPrint(db(), QStringLiteral("C001"), QStringLiteral("Toko"), kLate, kEarly); }},
        {"job cost entries", [&] { jobCostEntries(db(), JobStatus::Active, job.kode, reversed); }},
        {"job cost detail", [&] { jobCostDetailPrint(db(), JobStatus::Finished, job, reversed); }},
        {"materials used by a job", [&] { materialsUsedPrint(db(), JobStatus::Active, job, reversed); }},
    };
    const std::vector<QString> before = databaseContents(db());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The statement counter is read before each case. This check fails if a case runs a
        // statement before refusing, even one that changes nothing.
        const quint64 statements = db().statementsRun();
        try {
            c.run();
            ADD_FAILURE() << "a reversed period ran";
        } catch (const ValidationError& e) {
            EXPECT_EQ(e.text(), refusal);
        }
        EXPECT_EQ(db().statementsRun(), statements);
    }
    // A whole-database comparison, on top of the per-case statement count.
    EXPECT_EQ(databaseContents(db()), before);
    // All dates of the job list is no period at all.
    EXPECT_NO_THROW(jobCostEntries(db(), JobStatus::Active, job.kode, JobReportPeriod{true, kLate, kEarly}));
}
