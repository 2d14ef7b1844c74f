// Reports as definitions: named parameters bound (never pasted), the running
// balance and the balances carried in and out, captions, the sheet derived
// from the columns, the chart's points and the registry's refusals.
#include "core/database.h"
#include "reports/report_frame.h"
#include "reports/report_registry.h"
#include "support/test_db.h"

#include <gtest/gtest.h>

using namespace bx;
using namespace bx::test;
using reports::ReportArgs;
using reports::ReportDefinition;

namespace {

// Each case runs bindNamed on a statement and checks two things: the rewritten text with a
// positional ? for every :name, and the values listed in the order those places appear.
TEST(BindNamed, NamesBecomeBoundPlacesInOrder) {
    // The arguments probe edge cases: " X1 " has spaces that should be trimmed, and "evil" holds a
    // quote and a comment marker that must stay as data.
    const ReportArgs args{{QStringLiteral("a"), QStringLiteral(" X1 ")},
                          {QStringLiteral("dari"), QDate(2024, 3, 1)},
                          {QStringLiteral("evil"), QStringLiteral("x'; DROP TABLE coa; --")}};
    // One case holds the input SQL, the text expected after binding, and the expected values in
    // placeholder order.
    struct Case {
        const char* sql;
        const char* bound;
        QVariantList values;
    };
    const Case cases[] = {
        // Typed codes are trimmed, dates go as stored (ISO text).
        {"SELECT * FROM t WHERE a = :a AND d < :dari",
         "SELECT * FROM t WHERE a = ? AND d < ?",
         {QStringLiteral("X1"), QStringLiteral("2024-03-01")}},
        // A name used twice is bound twice.
        {"WHERE a = :a OR b = :a", "WHERE a = ? OR b = ?", {QStringLiteral("X1"), QStringLiteral("X1")}},
        // Quoted text and a PostgreSQL cast are not parameters.
        {"WHERE c = ':a' AND x::text = :a", "WHERE c = ':a' AND x::text = ?", {QStringLiteral("X1")}},
        // A quote in a value stays in the value.
        {"WHERE a = :evil", "WHERE a = ?", {QStringLiteral("x'; DROP TABLE coa; --")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sql);
        // The result carries the rewritten sql and the values that go with it, so the caller never
        // pastes argument text into the statement.
        const reports::BoundSql b = reports::bindNamed(QString::fromLatin1(c.sql), args);
        EXPECT_EQ(b.sql, QString::fromLatin1(c.bound));
        EXPECT_EQ(b.values, c.values);
    }
    // A name in the SQL with no entry in the arguments is refused with ReportError rather than
    // bound as an empty value.
    EXPECT_THROW(reports::bindNamed(QStringLiteral("WHERE a = :missing"), args), report::ReportError);
}

// The header labels awal and nama, and the footer label akhir, get their captions from the run.
// The money item in the detail row is named saldoField so that RunningBalance.hideItem can find it
// and hide it.
report::Layout cardLayout() {
    return reports::reportLayout(QStringLiteral("kartu_uji"), {QStringLiteral("Kartu Uji")})
        .row()
        .label(QStringLiteral("awal"), QString(), {0, 40})
        .label(QStringLiteral("nama"), QString(), {40, 60})
        .detail()
        .row()
        .date(QStringLiteral("tanggal"), {0, 25})
        .money(QStringLiteral("saldo"), {30, 40})
        .named(QStringLiteral("saldoField"))
        .reportFooter()
        .row()
        .label(QStringLiteral("akhir"), QString(), {0, 40})
        .build();
}

// A card over djurnal for one account, credit-normal, its balance printed
// only when "baris" is set.
ReportDefinition creditCard() {
    ReportDefinition d;
    d.id = QStringLiteral("kartu_uji");
    d.title = QStringLiteral("Kartu Uji");
    reports::ReportParam account;
    account.name = QStringLiteral("akun");
    account.caption = QStringLiteral("Perkiraan");
    account.kind = reports::ParamKind::Account;
    account.missing = QStringLiteral("Pilih perkiraan dulu !");
    // The account parameter comes first, then the date range. The tests supply dari and sampai,
    // which the SQL below uses for the range.
    d.params = {account, reports::dateRangeParam()};
    // Figures are named single-value queries. d0 and k0 sum the account's debits and credits
    // before :dari, which gives the opening balance. nama is a constant that feeds a caption.
    d.figures = {{QStringLiteral("d0"), QStringLiteral("SELECT sum(debet) FROM djurnal WHERE perkiraan = :akun AND "
                                                       "tanggal < :dari")},
                 {QStringLiteral("k0"), QStringLiteral("SELECT sum(kredit) FROM djurnal WHERE perkiraan = :akun AND "
                                                       "tanggal < :dari")},
                 {QStringLiteral("nama"), QStringLiteral("SELECT 'Hutang Dagang'")}};
    // Rows are ordered by date and then by id, so the running balance builds up in posting order
    // even when two lines share a date.
    d.sql = QStringLiteral(
        "SELECT tanggal, debet, kredit FROM djurnal WHERE perkiraan = :akun AND tanggal >= :dari "
        "AND tanggal <= :sampai ORDER BY tanggal, id");
    reports::RunningBalance b;
    b.openingDebit = QStringLiteral("d0");
    b.openingCredit = QStringLiteral("k0");
    // The account is never debit-normal, so the balance is credit minus debit. For example, an
    // opening of 500 credit and 200 debit gives 300.
    b.debitNormal = [](const ReportArgs&) { return false; };
    // The flag baris decides whether the item saldoField below is shown. This test only checks
    // that it is visible when baris is true and hidden when it is false.
    b.onlyWith = QStringLiteral("baris");
    b.hideItem = QStringLiteral("saldoField");
    d.balance = b;
    d.layout = cardLayout;
    // awal and akhir print the run's opening and closing amounts in Standard format (300 becomes
    // "300.00"). nama prints the figure of the same name.
    d.captions = {{QStringLiteral("awal"), reports::kOpening, report::Format::Standard},
                  {QStringLiteral("nama"), QStringLiteral("nama")},
                  {QStringLiteral("akhir"), reports::kClosing, report::Format::Standard}};
    // Each sheet column is a heading, a source column and a cell type. Only these two go to the
    // sheet, even though the query also returns debet.
    d.sheetColumns = {{QStringLiteral("TANGGAL"), QStringLiteral("tanggal"), CellType::Date},
                      {QStringLiteral("KREDIT"), QStringLiteral("kredit"), CellType::Standard}};
    return d;
}

class ReportRunTest : public DbTest {
protected:
    // The helper inserts one djurnal line with the fixed number GL1. The date is bound as ISO
    // text, the same form bindNamed uses for QDate arguments.
    void line(const char* date, const char* account, double debet, double kredit) {
        db().exec(QStringLiteral("INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) "
                                 "VALUES ('GL1', ?, ?, 'x', ?, ?, 'Belum')"),
                  {QString::fromLatin1(date), QString::fromLatin1(account), debet, kredit});
    }
    // The account is 02.1101 and the range is the whole of March 2024. rows fills the baris flag
    // that controls the printed balance.
    ReportArgs args(bool rows = true) {
        return {{QStringLiteral("akun"), QStringLiteral("02.1101")},
                {QStringLiteral("dari"), QDate(2024, 3, 1)},
                {QStringLiteral("sampai"), QDate(2024, 3, 31)},
                {QStringLiteral("baris"), rows}};
    }
};

TEST_F(ReportRunTest, CreditNormalBalanceCarriedInLineByLineAndOut) {
    line("2024-02-10", "02.1101", 0, 500);  // before the range
    line("2024-02-20", "02.1101", 200, 0);  // before the range
    line("2024-03-01", "02.1101", 0, 100);
    line("2024-03-09", "02.1101", 450.5, 0);
    line("2024-04-01", "02.1101", 0, 7);    // after the range
    line("2024-03-05", "01.1101", 999, 0);  // another account
    const ReportDefinition def = creditCard();
    const reports::ReportRun run = reports::runReport(db(), def, args());

    // Opening (credit-normal): 500 - 200 = 300. After 1 March: 300 + 100 = 400;
    // after 9 March: 400 - 450.5 = -50.5. Movement 100 - 450.5 = -350.5;
    // closing 300 - 350.5 = -50.5, the last line's balance.
    ASSERT_EQ(run.rows.size(), 2);
    EXPECT_DOUBLE_EQ(run.amount(reports::kOpening), 300);
    EXPECT_DOUBLE_EQ(run.rows.value(0, QStringLiteral("saldo")).toDouble(), 400);
    EXPECT_DOUBLE_EQ(run.rows.value(1, QStringLiteral("saldo")).toDouble(), -50.5);
    EXPECT_DOUBLE_EQ(run.amount(reports::kDebitSum), 450.5);
    EXPECT_DOUBLE_EQ(run.amount(reports::kCreditSum), 100);
    EXPECT_DOUBLE_EQ(run.amount(reports::kMovement), -350.5);
    EXPECT_DOUBLE_EQ(run.amount(reports::kClosing), -50.5);

    // Captions from figures; the printed balance follows the flag.
    for (const bool rows : {true, false}) {
        // Each pass builds a fresh run with the flag set, then a layout that also fills the
        // company label and the start-date label.
        const report::Layout layout = reports::reportLayoutFor(reports::runReport(db(), def, args(rows)), "PT Uji");
        EXPECT_EQ(layout.item(reports::kCompanyLabel).caption, QStringLiteral("PT Uji"));
        // Here the start date prints day-first: QDate(2024, 3, 1) shows as "01/03/2024".
        EXPECT_EQ(layout.item(reports::kFromLabel).caption, QStringLiteral("01/03/2024"));
        EXPECT_EQ(layout.item(QStringLiteral("awal")).caption, QStringLiteral("300.00"));
        EXPECT_EQ(layout.item(QStringLiteral("nama")).caption, QStringLiteral("Hutang Dagang"));
        EXPECT_EQ(layout.item(QStringLiteral("akhir")).caption, QStringLiteral("-50.50"));
        // The saldo item is visible only when baris is true. The captions checked above are the
        // same either way.
        EXPECT_EQ(layout.item(QStringLiteral("saldoField")).visible, rows);
    }

    // The sheet from the columns: the title, one line per row.
    const SheetExport sheet = reports::reportSheet(run, true);
    // The sheet's title comes from the definition's title.
    EXPECT_EQ(sheet.title, QStringLiteral("Kartu Uji"));
    ASSERT_EQ(sheet.columns.size(), 2u);
    EXPECT_EQ(sheet.columns[1].heading, QStringLiteral("KREDIT"));
    ASSERT_EQ(sheet.rows.size(), 2u);
    // The 1 March row holds only the sheetColumns values, the date and its credit of 100. The
    // debit column is left out.
    EXPECT_EQ(sheet.rows[0], (QVariantList{QDate(2024, 3, 1), 100.0}));
    EXPECT_EQ(sheet.rows[1][0].toDate(), QDate(2024, 3, 9));
    // autoFormat reflects the true passed to reportSheet.
    EXPECT_TRUE(sheet.autoFormat);
}

TEST_F(ReportRunTest, TypedTextIsBoundAndARequiredBoxIsRefused) {
    line("2024-03-01", "02.1101", 0, 100);
    const ReportDefinition def = creditCard();
    ReportArgs typed = args();
    // The quote and OR clause are bound as one account code, so no line matches. If the text were
    // pasted into the SQL, the 1 March line would have come back.
    typed[QStringLiteral("akun")] = QStringLiteral("02.1101' OR '1'='1");
    EXPECT_EQ(reports::runReport(db(), def, typed).rows.size(), 0);  // matched as one code: nothing

    ReportArgs none = args();
    // An account of only spaces counts as missing once trimmed. missingArg then returns the
    // parameter's own missing message.
    none[QStringLiteral("akun")] = QStringLiteral("  ");
    EXPECT_EQ(reports::missingArg(def, none), QStringLiteral("Pilih perkiraan dulu !"));
    // runReport refuses the same arguments before running anything, and the error's reason is that
    // same message.
    try {
        reports::runReport(db(), def, none);
        ADD_FAILURE() << "an empty account ran";
    } catch (const report::ReportError& e) {
        EXPECT_EQ(e.reason(), QStringLiteral("Pilih perkiraan dulu !"));
    }
}

TEST_F(ReportRunTest, RowFunctionAndChartPoints) {
    ReportDefinition d;
    d.id = QStringLiteral("laba");
    d.layout = cardLayout;
    // Rows come from a function instead of sql. This one ignores the database and the arguments
    // and returns two fixed months.
    d.rowFunction = [](Database&, const ReportArgs&) {
        report::RowSet rows({QStringLiteral("bulan"), QStringLiteral("laba")});
        rows.addRow({QStringLiteral("Jan"), 1500.25});
        rows.addRow({QStringLiteral("Feb"), -20});
        return rows;
    };
    reports::ChartSpec chart;
    chart.labelColumn = QStringLiteral("bulan");
    chart.valueColumns = {QStringLiteral("laba")};
    d.chart = chart;
    const reports::ReportRun run = reports::runReport(db(), d, {});
    // chartPoints gives one point per row. The label comes from labelColumn, with one value per
    // entry in valueColumns, so Feb gives {-20}.
    const std::vector<reports::ChartPoint> points = reports::chartPoints(run);
    ASSERT_EQ(points.size(), 2u);
    EXPECT_EQ(points[0].label, QStringLiteral("Jan"));
    EXPECT_EQ(points[0].values, std::vector<double>{1500.25});
    EXPECT_EQ(points[1].values, std::vector<double>{-20});
}

// A definition declares the sums carried from page to page and the chart its
// print draws: the run's layout gets both, the chart filled from the rows.
TEST_F(ReportRunTest, PrintCarriesDeclaredTotalsAndDrawsTheChart) {
    ReportDefinition d;
    d.id = QStringLiteral("laba_grafik");
    // The footer holds a line chart item named Grafik1 for the run's layout to fill.
    d.layout = [] {
        return reports::reportLayout(QStringLiteral("laba_grafik"), {QStringLiteral("Laba")})
            .detail()
            .field(QStringLiteral("bulan"), {0, 30})
            .money(QStringLiteral("laba"), {40, 40})
            .reportFooter()
            .row(40)
            .chart(QStringLiteral("Grafik1"), {0, 120}, 40, report::ChartData::Kind::Line)
            .build();
    };
    d.rowFunction = [](Database&, const ReportArgs&) {
        report::RowSet rows({QStringLiteral("bulan"), QStringLiteral("laba")});
        rows.addRow({QStringLiteral("Jan"), 1500.25});
        rows.addRow({QStringLiteral("Feb"), -20});
        return rows;
    };
    // Running sums of laba are carried from page to page. The span {0, 30} is passed through, and
    // layout.carried keeps the column list.
    d.carried = report::CarriedTotals{{QStringLiteral("laba")}, {0, 30}};
    reports::ChartSpec chart;
    chart.kind = reports::ChartSpec::Kind::Line;
    chart.title = QStringLiteral("Laba per Bulan");
    chart.labelColumn = QStringLiteral("bulan");
    chart.valueColumns = {QStringLiteral("laba")};
    chart.valueCaptions = {QStringLiteral("Laba")};
    // printItem names the layout item that receives the chart. The labels come from bulan, and the
    // series name comes from valueCaptions rather than the column name.
    chart.printItem = QStringLiteral("Grafik1");
    d.chart = chart;
    const reports::ReportRun run = reports::runReport(db(), d, {});
    const report::Layout layout = reports::reportLayoutFor(run, QStringLiteral("PT Uji"));
    ASSERT_TRUE(layout.carried.has_value());
    EXPECT_EQ(layout.carried->columns, QStringList{QStringLiteral("laba")});
    const report::ChartData& drawn = layout.item(QStringLiteral("Grafik1")).chart;
    EXPECT_EQ(drawn.kind, report::ChartData::Kind::Line);
    EXPECT_EQ(drawn.title, QStringLiteral("Laba per Bulan"));
    EXPECT_EQ(drawn.labels, QStringList({QStringLiteral("Jan"), QStringLiteral("Feb")}));
    ASSERT_EQ(drawn.series.size(), 1u);
    EXPECT_EQ(drawn.series[0].name, QStringLiteral("Laba"));
    // The series values follow row order: Jan 1500.25, then Feb -20.
    EXPECT_EQ(drawn.series[0].values, std::vector<double>({1500.25, -20}));
}

// The registry takes a definition only if its id is new and it has exactly one row source and a
// layout.
TEST(ReportDefinitions, RegistryRefusesWhatCannotRun) {
    reports::ReportRegistry registry;
    ReportDefinition ok = creditCard();
    // The first add succeeds. Adding ok again below is refused as a duplicate id.
    registry.add(ok);
    ReportDefinition noRows = creditCard();
    noRows.id = QStringLiteral("b");
    noRows.sql.clear();
    ReportDefinition twoSources = creditCard();
    twoSources.id = QStringLiteral("c");
    twoSources.rowFunction = [](Database&, const ReportArgs&) { return report::RowSet(); };
    ReportDefinition noLayout = creditCard();
    noLayout.id = QStringLiteral("d");
    noLayout.layout = nullptr;
    // The four rejected definitions are a repeated id, one with neither sql nor rowFunction, one
    // with both, and one with a null layout. Each throws ReportError.
    for (const ReportDefinition& bad : {ok, noRows, twoSources, noLayout})
        EXPECT_THROW(registry.add(bad), report::ReportError) << bad.id.toStdString();
    // None of the refused definitions is kept, so only kartu_uji remains.
    ASSERT_EQ(registry.all().size(), 1u);
    EXPECT_EQ(registry.find(QStringLiteral("kartu_uji"))->title, QStringLiteral("Kartu Uji"));
    // find returns nullptr for an id whose definition was refused.
    EXPECT_EQ(registry.find(QStringLiteral("b")), nullptr);
}

}  // namespace
