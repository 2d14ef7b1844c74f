// Books whose amounts are near the largest a line holds: every total,
// subtotal and group total a report prints is the exact sum of its lines, to
// the sen, on either engine. Six capital journals bring 3,922,635,399,277.23
// into six asset accounts in January 2025 (the sum by hand in
// tests/platform/report_layout_test.cpp); in February sales and costs of the
// same size move through the cash account. Added in binary floating point the
// January assets came to "3,922,635,399,277.24".
#include "core/login_state.h"
#include "platform/errors.h"
#include "platform/format.h"
#include "platform/report_pages.h"
#include "reportdefs/report_families.h"
#include "reportdefs/statement_reports.h"
#include "reports/report_registry.h"
#include "reports/statements_fixture.h"

#include <QSet>
#include <cmath>
#include <functional>

using namespace bx;
using namespace bx::report;
using namespace bx::reportdefs;
using namespace bx::test;

namespace {

// Six amounts near the largest a line holds, summed by hand: 733,141,803,170.43 +
// 885,025,613,803.33 + 934,934,695,848.31 + 160,248,755,980.49 + 952,325,187,132.99 +
// 256,959,343,341.68 = 3,922,635,399,277.23, the text below.
const double kLimitAmounts[] = {733141803170.43, 885025613803.33, 934934695848.31,
                                160248755980.49, 952325187132.99, 256959343341.68};
const char* const kLimitJanuaryAssets = "3,922,635,399,277.23";

// Index i pairs an asset account with kLimitAmounts[i]; SetUp debits each account with its amount
// against the capital account.
const QString kLimitAssets[] = {
    kStKas, kStPiutang, kStBank, QStringLiteral("01.1401"), QStringLiteral("01.1501"), QStringLiteral("01.1601")};

class ExactTotals : public DbTest {
protected:
    // The login state is reset before A1 is set as the user, so a user left by another test does
    // not carry over into these reports.
    void SetUp() override {
        m_db.addUser(QStringLiteral("A1"), QStringLiteral("Andi"), QStringLiteral("x"));
        resetLoginState();
        loginState().userId = QStringLiteral("A1");
        addStatementChart(db());
        addStatementTree(db());
        // The three extra accounts are current assets, like the chart's own, so the balance sheets
        // list them beside cash, receivables and bank.
        const char* more[][2] = {{"01.1401", "Persediaan"}, {"01.1501", "Uang Muka"}, {"01.1601", "Deposito"}};
        for (const auto& a : more)
            db().exec(QStringLiteral("INSERT INTO coa (perkiraan, deskripsi, grup, kode, kode2, tingkat, sak, grup3) "
                                     "VALUES (?, ?, 'AKTIVA', 'n', '1', 'D', 'AKTIVA', 'AKTIVA LANCAR')"),
                      {QString::fromLatin1(a[0]), QString::fromLatin1(a[1])});
        // One capital journal a day, 10 to 15 January, one for each asset.
        for (int i = 0; i < 6; ++i)
            postStatementJournal(db(), QDate(2025, 1, 10 + i),
                                 {{kLimitAssets[i], {}, kLimitAmounts[i], 0}, {kStModal, {}, 0, kLimitAmounts[i]}});
        // February's cash: +952,325,187,132.99 from sales, −733,141,803,170.43 for cost of goods
        // and −160,248,755,980.49 for salaries, leaving 58,934,627,982.07; March's electricity is
        // paid from the bank instead.
        postStatementJournal(db(), QDate(2025, 2, 3),
                             {{kStKas, {}, kLimitAmounts[4], 0}, {kStPenjualan, {}, 0, kLimitAmounts[4]}});
        postStatementJournal(db(), QDate(2025, 2, 4),
                             {{kStHpp, {}, kLimitAmounts[0], 0}, {kStKas, {}, 0, kLimitAmounts[0]}});
        postStatementJournal(db(), QDate(2025, 2, 5),
                             {{kStGaji, {}, kLimitAmounts[3], 0}, {kStKas, {}, 0, kLimitAmounts[3]}});
        postStatementJournal(db(), QDate(2025, 3, 6),
                             {{kStListrik, {}, kLimitAmounts[5], 0}, {kStBank, {}, 0, kLimitAmounts[5]}});
    }
    void TearDown() override { resetLoginState(); }
    // The 14th of March is also the end of the range profit and loss, and March is the month the
    // "current" prints run on.
    clock::FixedClock m_today{QDate(2025, 3, 14)};
};

// An amount held by a row, to the sen as its decimal digits say.
qint64 limitSenOf(double amount) {
    // The sen are read from the two-decimal text and not from amount * 100, which can land just
    // below a whole sen. For example −12.34 prints "-12.34", giving −12 * 100 − 34 = −1234.
    const QString text = QString::number(amount, 'f', 2);
    return text.left(text.size() - 3).toLongLong() * 100 +
           (text.startsWith(QLatin1Char('-')) ? -1 : 1) * text.right(2).toLongLong();
}

// Whole sen as a report prints them: thousands grouped, two decimals (none
// for whole rupiah, half away from zero), a negative bracketed or signed.
QString limitPrinted(qint64 sen, Format format) {
    // The magnitude is formatted and the sign is put back at the end, so rounding is half away
    // from zero: 12,345,650 sen in whole rupiah gives (12,345,650 + 50) / 100 = 123,457 either way
    // round.
    const bool negative = sen < 0;
    qint64 abs = negative ? -sen : sen;
    QString digits;
    if (format == Format::Whole) {
        abs = (abs + 50) / 100;
    } else {
        digits = QStringLiteral(".%1").arg(abs % 100, 2, 10, QLatin1Char('0'));
        abs /= 100;
    }
    QString whole = QString::number(abs);
    // Commas are inserted from the right: "1234567" becomes "1234,567" at position 4, then
    // "1,234,567" at position 1.
    for (qsizetype at = whole.size() - 3; at > 0; at -= 3) whole.insert(at, QLatin1Char(','));
    const QString text = whole + digits;
    // A whole-rupiah zero prints as a bare "0", with no sign.
    if (abs == 0 && digits.isEmpty()) return QStringLiteral("0");
    if (!negative || (abs == 0 && digits == QLatin1String(".00"))) return text;
    // −123,456 sen prints "(1,234.56)" when bracketed and "-1,234.56" otherwise.
    return format == Format::Bracketed ? QStringLiteral("(%1)").arg(text) : QLatin1Char('-') + text;
}

// Collects, in row order, the group nodes at depth `level`, where 1 is the outermost grouping, by
// descending through children one level at a time.
void limitNodesAtLevel(const std::vector<GroupNode>& nodes, int level, std::vector<const GroupNode*>& out) {
    for (const GroupNode& n : nodes) {
        if (level == 1)
            out.push_back(&n);
        else
            limitNodesAtLevel(n.children, level - 1, out);
    }
}

// Every sum of the report footer and of each group's header and footer, as
// printed under its item, against the exact sum of its rows. The sums found
// go to `checked`.
void expectLimitSums(const QString& name, const Layout& layout, const RowSet& given, int& checked) {
    // Failures name the report they came from.
    SCOPED_TRACE(name.toStdString());
    // The pages and the checked rows come from separate copies, so the running sums added below do
    // not alter what is paginated.
    const PageModel pages = paginate(layout, given.copy());
    RowSet rows = given.copy();
    // Running columns are computed as the layout defines them, so a sum over a running column can
    // be checked as well.
    for (const RunningColumn& rc : layout.running) addRunningSum(rows, rc.column, rc.add, rc.subtract, rc.opening);
    std::vector<QStringList> levels;
    for (const Group& g : layout.groups) levels.push_back(g.keys);
    // Level k of the nodes follows layout.groups[k − 1], the same numbering as band->level.
    const std::vector<GroupNode> nodes = groupRows(rows, levels);
    // Gathers every text printed on any page at the item's position (its x offset by the left
    // margin) and width. A set is used because each group prints the same item once.
    const auto texts = [&](const Item& it) {
        QSet<QString> out;
        for (const Page& page : pages.pages)
            for (const PageItem& p : page.items)
                if (std::abs(p.x - (layout.margins.left + it.x)) < 0.01 && std::abs(p.w - it.w) < 0.01)
                    out.insert(p.text);
        return out;
    };
    // The exact sum in sen of the rows [begin, end) of one column, added as integers.
    const auto exact = [&](int column, int begin, int end) {
        qint64 sum = 0;
        for (int r = begin; r < end; ++r) sum += limitSenOf(rows.amountAt(r, column));
        return sum;
    };
    for (const Band* band : layout.bands()) {
        if (!band->visible) continue;
        const bool grouped = band->kind == BandKind::GroupHeader || band->kind == BandKind::GroupFooter;
        // Only group headers, group footers and the report footer are checked; other bands are
        // skipped.
        if (!grouped && band->kind != BandKind::ReportFooter) continue;
        for (const Item& it : band->items) {
            if (it.kind != ItemKind::Sum || !it.visible) continue;
            const int column = rows.require(it.column);
            std::vector<std::pair<int, int>> scopes;
            // A group band sums once for each node at its level, over that node's rows; the report
            // footer sums once over all rows.
            if (grouped) {
                std::vector<const GroupNode*> at;
                limitNodesAtLevel(nodes, band->level, at);
                for (const GroupNode* n : at) scopes.push_back({n->begin, n->end});
            } else {
                scopes.push_back({0, rows.size()});
            }
            const QSet<QString> shown = texts(it);
            for (const auto& [begin, end] : scopes) {
                // Each expected text only has to appear somewhere among the item's printed texts;
                // its page and order are not checked.
                const QString wanted = limitPrinted(exact(column, begin, end), it.format);
                EXPECT_TRUE(shown.contains(wanted))
                    << it.column.toStdString() << ": " << wanted.toStdString() << " not among "
                    << QStringList(shown.begin(), shown.end()).join(QLatin1String(" | ")).toStdString();
                ++checked;
            }
        }
    }
}

QString limitPagesText(const StatementPrint& print) { return dumpText(paginate(print.layout, print.rows.copy())); }

// Each month choice holds the month as a space-padded text, then the year, then both as numbers.
const MonthChoice kLimitJanuary{QStringLiteral(" 1"), QStringLiteral("2025"), 1, 2025};
const MonthChoice kLimitFebruary{QStringLiteral(" 2"), QStringLiteral("2025"), 2, 2025};
const MonthChoice kLimitMarch{QStringLiteral(" 3"), QStringLiteral("2025"), 3, 2025};

}  // namespace

// The daily, monthly and comparative January balance sheets must print the exact sum of the six
// assets.
TEST_F(ExactTotals, TheBalanceSheetsTotalTheLargestAssetsToTheSen) {
    const std::vector<std::pair<const char*, std::function<StatementPrint()>>> prints = {
        {"daily", [&] { return dailyBalanceSheet(db(), QStringLiteral("31/01/2025"), QDate(2025, 1, 31)); }},
        {"monthly", [&] { return monthlyBalanceSheet(db(), kLimitJanuary); }},
        {"comparative",
         [&] { return comparativePrint(db(), reports::ComparativeKind::BalanceSheet, kLimitJanuary, kLimitJanuary); }},
    };
    for (const auto& [name, make] : prints) {
        const QString text = limitPagesText(make());
        EXPECT_TRUE(text.contains(QLatin1String(kLimitJanuaryAssets))) << name << "\n" << text.toStdString();
        // "277.24" is what adding the six amounts in binary floating point gives, so it must
        // appear nowhere.
        EXPECT_FALSE(text.contains(QLatin1String("277.24"))) << name << "\n" << text.toStdString();
    }
}

// Every financial statement, and every registered report over the same
// year: each printed sum is the exact sum of the lines it totals.
TEST_F(ExactTotals, EveryPrintedSumIsTheExactSumOfItsLines) {
    int checked = 0;
    // Prints marked "current" use March, the fixed clock's month; the rest use February or fixed
    // ranges and years.
    const std::vector<std::pair<QString, std::function<StatementPrint()>>> statements = {
        {"a1", [&] { return monthlyBalanceSheet(db(), kLimitFebruary); }},
        {"a1 current", [&] { return monthlyBalanceSheet(db(), kLimitMarch); }},
        {"a24", [&] { return dailyBalanceSheet(db(), QStringLiteral("28/02/2025"), QDate(2025, 2, 28)); }},
        {"a3", [&] { return monthlyProfitAndLoss(db(), kLimitFebruary); }},
        {"a25",
         [&] {
             return rangeProfitAndLoss(db(), QStringLiteral("01/01/2025"), QDate(2025, 1, 1),
                                       QStringLiteral("14/03/2025"), QDate(2025, 3, 14));
         }},
        {"a12a", [&] { return accumulatedProfitAndLossPrint(db(), kLimitFebruary); }},
        {"a12a current", [&] { return accumulatedProfitAndLossPrint(db(), kLimitMarch); }},
        {"a2", [&] { return trialBalancePrint(db(), kLimitFebruary); }},
        {"a2 current", [&] { return trialBalancePrint(db(), kLimitMarch); }},
        {"a14", [&] { return worksheetPrint(db(), kLimitFebruary); }},
        {"a17", [&] { return yearlyStatementPrint(db(), kEquityChanges, 2025); }},
        {"a22", [&] { return yearlyStatementPrint(db(), kYearlyMutations, 2025); }},
        {"a18",
         [&] { return comparativePrint(db(), reports::ComparativeKind::BalanceSheet, kLimitMarch, kLimitJanuary); }},
        {"a19",
         [&] { return comparativePrint(db(), reports::ComparativeKind::MonthProfit, kLimitFebruary, kLimitMarch); }},
        {"a23",
         [&] {
             return comparativePrint(db(), reports::ComparativeKind::AccumulatedProfit, kLimitMarch, kLimitFebruary);
         }},
        {"a20", [&] { return budgetPrint(db(), false, kLimitFebruary); }},
        {"a21", [&] { return budgetPrint(db(), true, kLimitFebruary); }},
    };
    for (const auto& [name, make] : statements) {
        const StatementPrint print = make();
        expectLimitSums(name, print.layout, print.rows, checked);
    }
    // The five group statements run on February; each layout's own name labels its failures.
    for (GroupStatement which : {GroupStatement::SheetSummary, GroupStatement::Sheet, GroupStatement::Trial,
                                 GroupStatement::ProfitAndLoss, GroupStatement::ProfitSummary}) {
        const StatementPrint print = groupStatementPrint(db(), which, kLimitFebruary);
        expectLimitSums(print.layout.name, print.layout, print.rows, checked);
    }

    reports::ReportRegistry registry;
    registerAllReports(registry);
    int withRows = 0;
    // Every registered report runs with its sample arguments, with any date range widened to all
    // of 2025 so that the journals fall inside it.
    for (const reports::ReportDefinition* def : registry.all()) {
        reports::ReportArgs args = def->sample;
        if (args.contains(QStringLiteral("dari"))) args[QStringLiteral("dari")] = QDate(2025, 1, 1);
        if (args.contains(QStringLiteral("sampai"))) args[QStringLiteral("sampai")] = QDate(2025, 12, 31);
        reports::ReportRun run;
        try {
            run = reports::runReport(db(), *def, args);
        } catch (const AppError&) {
            continue;  // a bank or party of the sample these books do not have
        }
        // A report with no rows prints no sums, so it adds nothing to the checks.
        if (run.rows.empty()) continue;
        ++withRows;
        expectLimitSums(def->id, reports::reportLayoutFor(run, QStringLiteral("PT Sinar Maju Sentosa")), run.rows,
                        checked);
    }
    // These lower bounds keep the test from passing when hardly any report produced rows or sums.
    EXPECT_GT(withRows, 3);
    EXPECT_GT(checked, 50);
}
