/*
 * Builds the accounting statement designs (balance sheet, profit and loss, accumulated profit and
 * loss, trial balance, worksheet and the group-tree statements) and the functions that fill them.
 * Each print function first asks reports:: for a computed Statement. It then builds a fresh layout
 * from its design function, sets the company, period and title captions by label name, picks the
 * rows by class mark or filter, and wraps the result with printOf(). The comparative and budget
 * prints reuse DataReport6 and DataReport21 by recaptioning, showing or hiding their named items
 * (Label3, Label30–Label32, Line1, Function1, Function2), so those names in the designs must not
 * change. Amount columns come from report::amountColEndingAt, so every column ending at the same
 * edge lines up with the sums below it.
 */
#include "reportdefs/statement_reports.h"

#include "core/settings.h"
#include "platform/clock.h"
#include "platform/format.h"
#include "reports/report_frame.h"
#include "reports/report_period.h"

namespace bx::reportdefs {
namespace {

using report::Align;
using report::Col;
using report::Format;
using report::Layout;
using report::LayoutBuilder;

// Shared statement columns as {x, width}: the group caption, the account number, the account name
// and the ":" before the amounts, which sits at 110–113.
const Col kStatementGroupCol{0, 20};
const Col kStatementNumberCol{20, 25};
const Col kStatementNameCol{48, 62};
const Col kStatementColonCol{110, 3};

// The page header every statement starts with: the company, the title and
// the page count; the period row and the headings follow.
LayoutBuilder statementHeader(const QString& name, const QString& companyCaption, const QString& title) {
    // The header's label names are fixed: Label4 starts blank and is filled by setCompany(), and
    // Label6 starts with `title` but the daily, range, comparative and budget prints overwrite it.
    LayoutBuilder b(name);
    b.paper(report::Paper::a4());
    // The company label takes whatever width remains between its caption (36 wide) and the
    // right-aligned page counter (55 wide), so it follows the paper's print width.
    const double width = b.layout().printWidth();
    b.pageHeader()
        .row()
        .text(companyCaption, {0, 35})
        .label(QStringLiteral("Label4"), QString(), {36, width - 36 - 55})
        .bold()
        .text(QStringLiteral("Halaman : %p dari %P"), {width - 55, 55, Align::Right})
        .row()
        .text(QStringLiteral("Nama Laporan       :"), {0, 35})
        .label(QStringLiteral("Label6"), title, {36, width - 36})
        .bold();
    return b;
}

// "Periode :", "Bulan " month "Tahun" year (Label13, Label12, Label15, Label14).
void monthPeriodRow(LayoutBuilder& b) {
    // Label12 and Label14 start blank and receive the month and year texts. The daily and range
    // prints recaption Label13 and Label15 instead, so the row can read "Periode : <from> Sampai
    // <to>" without a separate design.
    const double width = b.layout().printWidth();
    b.row()
        .text(QStringLiteral("Periode                  :"), {0, 35})
        .label(QStringLiteral("Label13"), QStringLiteral("Bulan "), {36, 22})
        .label(QStringLiteral("Label12"), QString(), {58, 24})
        .label(QStringLiteral("Label15"), QStringLiteral("Tahun"), {84, 14})
        .label(QStringLiteral("Label14"), QString(), {98, width - 98});  // the comparatives' two periods
}

// The column headings between two rules, the group level by `groupKeys`
// captioned by its `sak`, and the detail row opened with the account number.
template <typename Headings>
void statementBody(LayoutBuilder& b, Headings headings, const QStringList& groupKeys) {
    // A rule, then an empty row that the `headings` callback fills with its column captions, then
    // a closing rule.
    b.row(2).line().row();
    headings(b);
    // The builder is left on the detail row with only the account number placed, so the caller
    // must keep adding that row's fields right after this returns. The level-1 group is keyed by
    // all of `groupKeys` but prints only `sak`.
    b.row(2)
        .line()
        .groupHeader(1, groupKeys)
        .row()
        .field(QStringLiteral("sak"), {0, 110})
        .bold()
        .detail()
        .row()
        .field(QStringLiteral("perkiraan"), kStatementNumberCol);
}

// The report footer's total line of the two-column statements: a rule over
// the amounts (Line1), the caption (Label3), with `colon` the ":" (Label19),
// and the sums of `debet` and `kredit` (Function1, Function2; bold, and as
// wide as bold amounts need with `colon`), which the comparative and budget
// prints hide or recaption.
void statementTotalLine(LayoutBuilder& b, const QString& caption, const Col& debit, const Col& credit, bool colon) {
    // The rule runs from the debit column's left edge to the credit column's right edge; for
    // DataReport6 (amounts ending at 153 and 190) it ends at 190 and starts wherever the debit
    // column begins.
    b.row(2).line({debit.x, credit.x + credit.w - debit.x}).named(QStringLiteral("Line1")).row();
    b.label(QStringLiteral("Label3"), caption, {20, 40}).bold();
    if (colon) b.label(QStringLiteral("Label19"), QStringLiteral(":"), kStatementColonCol);
    // With `colon` the sums use the bold-width amount columns ending at the same right edges, so
    // the bold totals stay right-aligned with the plain amounts above. Without it (DataReport21)
    // the sums reuse the detail columns unchanged.
    const Col debitSum = colon ? report::amountColEndingAt(debit.x + debit.w, true) : debit;
    const Col creditSum = colon ? report::amountColEndingAt(credit.x + credit.w, true) : credit;
    b.sum(QStringLiteral("debet"), debitSum)
        .named(QStringLiteral("Function1"))
        .bold()
        .sum(QStringLiteral("kredit"), creditSum)
        .named(QStringLiteral("Function2"))
        .bold();
}

// The closing block: a rule, the three signatures, a rule.
void statementSignatures(LayoutBuilder& b) {
    // The signature block is framed by a rule above and below and closes every statement design
    // here.
    b.row(2).line();
    reports::signatures(b);
    b.row(2).line();
}

// The fourth member, the warning text, starts empty; only groupStatementPrint() and budgetPrint()
// fill it.
StatementPrint printOf(Layout layout, report::RowSet rows, const QString& caption) {
    return {std::move(layout), std::move(rows), caption, QString()};
}

// Every statement header keeps the company name in Label4, which this fills from the settings.
void setCompany(Layout& layout, Database& db) { layout.setCaption(QStringLiteral("Label4"), companyName(db)); }

// The accounts the trial balance and the worksheets list: a statement class
// set and not the profit account's "d" mark; `prefix` narrows by number.
report::RowSet listedStatementRows(const reports::Statement& s, const QString& prefix = {}) {
    // Three conditions keep an account: `kode2` not blank, `kode2` not "d" in any case, and the
    // number starting with `prefix`. An empty prefix keeps every non-empty account number; a
    // prefix of "03" (kEquityChanges) keeps only numbers such as "0301".
    return s.rowsWhere([&](const reports::StatementAccount& a) {
        return !a.kode2.trimmed().isEmpty() && a.kode2.compare(QLatin1String("d"), Qt::CaseInsensitive) != 0 &&
               a.perkiraan.startsWith(prefix);
    });
}

// The worksheet layout with its captions: the title, the period label and
// the year.
StatementPrint neracaLajurPrint(Database& db, const reports::Statement& s, const QString& title,
                                const QString& periodLabel, const QString& year, const QString& prefix) {
    // The worksheet and both yearly prints share Report_NeracaLajur. They differ only in the
    // title, the period label, the year caption and the number prefix.
    Layout layout = Report_NeracaLajur();
    setCompany(layout, db);
    layout.setCaption(QStringLiteral("Label6"), title);
    layout.setCaption(QStringLiteral("Label12"), periodLabel);
    layout.setCaption(QStringLiteral("Label14"), year);
    return printOf(std::move(layout), listedStatementRows(s, prefix), QStringLiteral("Neraca Lajur"));
}

}  // namespace

// Balance sheet in two amount columns ending at 153 and 190, grouped by `grup` then `sak`, with a
// per-group total. comparativePrint() recaptions its Label9 and Label10 headings with the two
// compared periods.
Layout DataReport6() {
    const Col debit = report::amountColEndingAt(153), credit = report::amountColEndingAt(190);
    LayoutBuilder b = statementHeader(QStringLiteral("DataReport6"), QStringLiteral("Nama Perusahaan :"),
                                      QStringLiteral("Laporan Neraca"));
    monthPeriodRow(b);
    statementBody(b,
                  [&](LayoutBuilder& h) {
                      h.text(QStringLiteral("Grup"), kStatementGroupCol)
                          .text(QStringLiteral("No Perkiraan"), kStatementNumberCol)
                          .text(QStringLiteral("Perkiraan"), kStatementNameCol)
                          .label(QStringLiteral("Label9"), QStringLiteral("Debet"), debit)
                          .label(QStringLiteral("Label10"), QStringLiteral("Kredit"), credit);
                  },
                  {QStringLiteral("grup"), QStringLiteral("sak")});
    // This continues the detail row that statementBody() opened after the account number: the
    // name, a ":" and the debit and credit amounts.
    b.field(QStringLiteral("deskripsi"), kStatementNameCol)
        .text(QStringLiteral(":"), kStatementColonCol)
        .money(QStringLiteral("debet"), debit)
        .money(QStringLiteral("kredit"), credit)
        .groupFooter(1)
        .row(2)
        .line()
        .row()
        .text(QStringLiteral("Total"), {20, 12})
        .field(QStringLiteral("sak"), {32, 80})
        .text(QStringLiteral(":"), kStatementColonCol)
        .sum(QStringLiteral("debet"), debit)
        .sum(QStringLiteral("kredit"), credit)
        .row(3)
        .reportFooter();
    // The report footer's grand total, with the colon, so Function1 and Function2 are bold sums
    // under the detail columns.
    statementTotalLine(b, QStringLiteral("Total "), debit, credit, true);
    // A second total row the comparative statements show: hidden here.
    b.row()
        .label(QStringLiteral("Label32"), QStringLiteral(":"), kStatementColonCol)
        .hidden()
        .label(QStringLiteral("Label30"), QString(), debit)
        .hidden()
        .label(QStringLiteral("Label31"), QString(), credit)
        .hidden();
    // Label30 and Label31 share the debit and credit columns, so when comparativePrint() shows
    // them the second total row lines up under the first.
    statementSignatures(b);
    return b.build();
}

// Profit and loss in one `saldo` column, grouped by `kode2` then `sak`. The footer's profit figure
// is not summed by the layout: it is the Label10 caption that the print functions set from
// Statement::profit.
Layout DataReport51() {
    const Col saldo = report::amountColEndingAt(190);
    LayoutBuilder b = statementHeader(QStringLiteral("DataReport51"), QStringLiteral("Nama Perusahaan :"),
                                      QStringLiteral("Laporan Rugi Laba"));
    monthPeriodRow(b);
    statementBody(b,
                  [&](LayoutBuilder& h) {
                      h.text(QStringLiteral("GRUP"), kStatementGroupCol)
                          .text(QStringLiteral("NO. PERKIRAAN"), kStatementNumberCol)
                          .text(QStringLiteral("PERKIRAAN"), kStatementNameCol)
                          .text(QStringLiteral("SALDO"), saldo);
                  },
                  {QStringLiteral("kode2"), QStringLiteral("sak")});
    // The description runs from 48 to 146 on the detail row; the saldo amount ends at 190.
    b.field(QStringLiteral("deskripsi"), {48, 98})
        .money(QStringLiteral("saldo"), saldo)
        .groupFooter(1)
        .row()
        .text(QStringLiteral("Total    "), {20, 16})
        .field(QStringLiteral("sak"), {36, 100})
        .text(QStringLiteral(":"), {150, 3})
        .sum(QStringLiteral("saldo"), saldo)
        .row(3)
        .reportFooter()
        .row(2)
        .line()
        .row()
        .text(QStringLiteral("Laba Bulan Ini  =  Pendapatan - HPP - Biaya"), {20, 100})
        .bold()
        .text(QStringLiteral("="), {150, 3})
        .label(QStringLiteral("Label10"), QString(), report::amountColEndingAt(190, true))
        .bold();
    statementSignatures(b);
    return b.build();
}

// Accumulated profit and loss, grouped on three keys (`kode2`, `grup`, `sak`) and printing
// `saldo3` in the Bracketed format. Here the report footer's profit line is a layout sum of
// `saldo3` over every row, not a caption.
Layout DataReport23() {
    const Col saldo = report::amountColEndingAt(190);
    LayoutBuilder b = statementHeader(QStringLiteral("DataReport23"), QStringLiteral("Nama Koperasi      :"),
                                      QStringLiteral("Laporan Rugi Laba (Akumulasi)"));
    // Label12 gets the period-end text and Label14 the year from accumulatedProfitAndLossPrint().
    b.row()
        .text(QStringLiteral("Sampai dengan     :"), {0, 35})
        .label(QStringLiteral("Label12"), QString(), {36, 24})
        .label(QStringLiteral("Label14"), QString(), {62, 30});
    statementBody(b,
                  [&](LayoutBuilder& h) {
                      h.text(QStringLiteral("GRUP"), kStatementGroupCol)
                          .text(QStringLiteral("PERKIRAAN"), kStatementNumberCol)
                          .text(QStringLiteral("SALDO"), saldo);
                  },
                  {QStringLiteral("kode2"), QStringLiteral("grup"), QStringLiteral("sak")});
    b.field(QStringLiteral("deskripsi"), {48, 98})
        .field(QStringLiteral("saldo3"), saldo, Format::Bracketed)
        .groupFooter(1)
        .row()
        .text(QStringLiteral("Total "), {20, 12})
        .field(QStringLiteral("sak"), {32, 100})
        .sum(QStringLiteral("saldo3"), saldo, Format::Bracketed)
        .row(3)
        .reportFooter()
        .row(2)
        .line()
        .row()
        .text(QStringLiteral("Laba sampai dengan bulan ini :"), {20, 100})
        .bold()
        .sum(QStringLiteral("saldo3"), report::amountColEndingAt(190, true), Format::Bracketed)
        .bold();
    statementSignatures(b);
    return b.build();
}

// Trial balance with debit, credit and saldo columns ending at 120, 155 and 190. It has no group
// footer, so only the report footer totals the two amount columns; saldo is never summed.
Layout DataReport21() {
    const Col debit = report::amountColEndingAt(120), credit = report::amountColEndingAt(155),
              saldo = report::amountColEndingAt(190);
    // The name column stretches from 48 up to the debit column's left edge, so moving the amounts
    // widens or narrows it.
    const Col name{48, debit.x - 48};
    LayoutBuilder b = statementHeader(QStringLiteral("DataReport21"), QStringLiteral("Nama Perusahaan :"),
                                      QStringLiteral("Laporan Neraca Percobaan"));
    monthPeriodRow(b);
    statementBody(b,
                  [&](LayoutBuilder& h) {
                      h.text(QStringLiteral("GRUP"), kStatementGroupCol)
                          .text(QStringLiteral("NO. PERKIRAAN"), kStatementNumberCol)
                          .text(QStringLiteral("PERKIRAAN"), name)
                          .label(QStringLiteral("Label9"), QStringLiteral("DEBET"), debit)
                          .label(QStringLiteral("Label10"), QStringLiteral("KREDIT"), credit)
                          .label(QStringLiteral("Label16"), QStringLiteral("SALDO"), saldo);
                  },
                  {QStringLiteral("kode2"), QStringLiteral("grup"), QStringLiteral("sak")});
    b.field(QStringLiteral("deskripsi"), name)
        .money(QStringLiteral("debet"), debit)
        .money(QStringLiteral("kredit"), credit)
        .money(QStringLiteral("saldo"), saldo)
        .reportFooter();
    // No colon here, so Function1 and Function2 sit exactly in the debit and credit columns.
    // budgetPrint() hides them along with Line1 and Label3.
    statementTotalLine(b, QStringLiteral("Total    :"), debit, credit, false);
    statementSignatures(b);
    return b.build();
}

// Worksheet on landscape A4: account number and name on the left, then three amount pairs pushed
// against the right edge.
Layout Report_NeracaLajur() {
    // Landscape: three pairs of amount columns, each pair after a ":".
    LayoutBuilder b(QStringLiteral("Report_NeracaLajur"));
    b.paper(report::Paper::a4()).landscape();
    const double width = b.layout().printWidth();
    // Each pair opens with a ":" centred in a 5 mm gap.
    const double pair = 2 * report::amountWidth() + 5;
    // The pairs start so that the third one ends exactly at the print width, and the name column
    // takes everything left of them.
    const double first = width - 3 * pair;
    const Col number{0, 18};
    const Col name{19, first - 19};
    // Inside pair i, the ":" sits 1 into the 5 wide gap, the debit amount starts after the gap and
    // the credit amount follows the debit.
    const auto colonAt = [&](int i) { return Col{first + i * pair + 1, 3}; };
    const auto debitAt = [&](int i) { return report::amountCol(first + i * pair + 5); };
    const auto creditAt = [&](int i) { return report::amountCol(first + i * pair + 5 + report::amountWidth()); };
    // The pairs' fields are ordered to match the headings below: debet3/kredit3 under "Saldo
    // Awal", debet2/kredit2 under "Mutasi", debet/kredit under "Saldo Akhir".
    const QString columns[3][2] = {{QStringLiteral("debet3"), QStringLiteral("kredit3")},
                                   {QStringLiteral("debet2"), QStringLiteral("kredit2")},
                                   {QStringLiteral("debet"), QStringLiteral("kredit")}};
    // The sums of all six amount columns, used by both the group footer and the report footer so
    // their totals line up with the detail amounts.
    const auto sums = [&](LayoutBuilder& row) {
        for (int i = 0; i < 3; ++i)
            row.text(QStringLiteral(":"), colonAt(i)).sum(columns[i][0], debitAt(i)).sum(columns[i][1], creditAt(i));
    };
    b.pageHeader()
        .row()
        .text(QStringLiteral("Nama Koperasi      :"), {0, 35})
        .label(QStringLiteral("Label4"), QString(), {36, width - 36 - 55})
        .bold()
        .text(QStringLiteral("Halaman : %p dari %P"), {width - 55, 55, Align::Right})
        .row()
        .text(QStringLiteral("Nama Laporan       :"), {0, 35})
        .label(QStringLiteral("Label6"), QStringLiteral("Laporan Neraca Lajur"), {36, width - 36})
        .bold()
        .row()
        .text(QStringLiteral("Per                         :"), {0, 35})
        .label(QStringLiteral("Label12"), QString(), {36, 24})
        .label(QStringLiteral("Label14"), QString(), {62, 30})
        .row(2)
        .line()
        .row();
    const QString headings[3] = {QStringLiteral("Saldo Awal"), QStringLiteral("Mutasi"), QStringLiteral("Saldo Akhir")};
    // Each heading is centred over its two amounts only, leaving out the pair's leading gap.
    for (int i = 0; i < 3; ++i) b.text(headings[i], {first + i * pair + 5, pair - 5, Align::Center});
    b.row().text(QStringLiteral("No Perkiraan"), number).text(QStringLiteral("Perkiraan"), name);
    for (int i = 0; i < 3; ++i) b.text(QStringLiteral("Debet"), debitAt(i)).text(QStringLiteral("Kredit"), creditAt(i));
    b.row(2)
        .line()
        .groupHeader(1, {QStringLiteral("kode2"), QStringLiteral("grup"), QStringLiteral("sak")})
        .row()
        .field(QStringLiteral("sak"), {0, first})
        .bold()
        .detail()
        .row()
        .field(QStringLiteral("perkiraan"), number)
        .field(QStringLiteral("deskripsi"), name);
    // The detail row repeats the header's column placement, so each amount sits under its Debet or
    // Kredit heading.
    for (int i = 0; i < 3; ++i)
        b.text(QStringLiteral(":"), colonAt(i)).money(columns[i][0], debitAt(i)).money(columns[i][1], creditAt(i));
    b.groupFooter(1)
        .row(2)
        .line()
        .row()
        .text(QStringLiteral("Total   "), {0, 14})
        .field(QStringLiteral("sak"), {14, first - 14});
    sums(b);
    // The grand total row reuses sums() after a bold "Total" spanning the whole name area.
    b.row(3).reportFooter().row(2).line().row().text(QStringLiteral("Total"), {0, first}).bold();
    sums(b);
    statementSignatures(b);
    return b.build();
}

// Month-end balance sheet: only the statement's class "n" rows are printed.
StatementPrint monthlyBalanceSheet(Database& db, const MonthChoice& period,
                                   const reports::StatementProgress& progress) {
    const reports::Statement s = reports::balanceSheetAtMonthEnd(db, period.month, period.year, progress);
    Layout layout = DataReport6();
    setCompany(layout, db);
    layout.setCaption(QStringLiteral("Label12"), period.monthText);
    layout.setCaption(QStringLiteral("Label14"), period.yearText);
    return printOf(std::move(layout), s.rows({QStringLiteral("n")}), QStringLiteral("Laporan Neraca"));
}

// Turns the month row into "Periode : Sampai <date>" by blanking the year caption and "Tahun" and
// recaptioning "Bulan " as "Sampai".
StatementPrint dailyBalanceSheet(Database& db, const QString& dateText, const QDate& day,
                                 const reports::StatementProgress& progress) {
    const reports::Statement s = reports::balanceSheetAtDay(db, day, progress);
    Layout layout = DataReport6();
    setCompany(layout, db);
    layout.setCaption(QStringLiteral("Label12"), dateText);
    layout.setCaption(QStringLiteral("Label14"), QString());
    layout.setCaption(QStringLiteral("Label15"), QString());
    layout.setCaption(QStringLiteral("Label13"), QStringLiteral("Sampai"));
    layout.setCaption(QStringLiteral("Label6"), QStringLiteral("Laporan Neraca Harian"));
    return printOf(std::move(layout), s.rows({QStringLiteral("n")}), QStringLiteral("Laporan Neraca Harian"));
}

// The footer's Label10 profit comes from Statement::profit rather than from the printed rows,
// which are only class "r".
StatementPrint monthlyProfitAndLoss(Database& db, const MonthChoice& period) {
    const reports::Statement s = reports::profitAndLoss(db, reports::oneMonth(period.month, period.year));
    Layout layout = DataReport51();
    setCompany(layout, db);
    layout.setCaption(QStringLiteral("Label12"), period.monthText);
    layout.setCaption(QStringLiteral("Label14"), period.yearText);
    layout.setCaption(QStringLiteral("Label10"), formatStandard(s.profit));
    return printOf(std::move(layout), s.rows({QStringLiteral("r")}), QStringLiteral("Laporan Rugi Laba"));
}

// The range is checked before the statement is computed. The period row then reads "<from>", a
// blank month slot, "Sampai", "<to>" in the order of Label13, Label12, Label15, Label14.
StatementPrint rangeProfitAndLoss(Database& db, const QString& fromText, const QDate& from, const QString& toText,
                                  const QDate& to) {
    reports::checkPeriod(from, to);
    const reports::Statement s = reports::profitAndLoss(db, reports::dateRange(from, to));
    Layout layout = DataReport51();
    setCompany(layout, db);
    layout.setCaption(QStringLiteral("Label13"), fromText);
    layout.setCaption(QStringLiteral("Label12"), QString());
    layout.setCaption(QStringLiteral("Label15"), QStringLiteral("Sampai"));
    layout.setCaption(QStringLiteral("Label14"), toText);
    layout.setCaption(QStringLiteral("Label6"), QStringLiteral("Laporan Rugi Laba Harian"));
    layout.setCaption(QStringLiteral("Label10"), formatStandard(s.profit));
    return printOf(std::move(layout), s.rows({QStringLiteral("r")}), QStringLiteral("Laporan Rugi Laba Harian"));
}

// The "Sampai dengan" caption is the current period's label when the statement came from running
// totals, otherwise the chosen month's end. Rows of classes "a", "b" and "c" are printed.
StatementPrint accumulatedProfitAndLossPrint(Database& db, const MonthChoice& period,
                                             const reports::StatementProgress& progress) {
    const reports::Statement s = reports::accumulatedProfitAndLoss(db, period.month, period.year, progress);
    Layout layout = DataReport23();
    setCompany(layout, db);
    layout.setCaption(QStringLiteral("Label12"), s.fromRunningTotals
                                                     ? reports::currentPeriodLabel(clock::today())
                                                     : reports::monthEndLabel(period.month, period.year));
    layout.setCaption(QStringLiteral("Label14"), period.yearText);
    report::RowSet rows = s.rows({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}, true);
    return printOf(std::move(layout), std::move(rows), QStringLiteral("Laporan Rugi Laba Tahunan"));
}

}  // namespace bx::reportdefs

namespace bx::reportdefs {

// The equity-changes print narrows the yearly worksheet to accounts numbered from "03"; the yearly
// mutations print has an empty prefix, so it keeps every listed account.
const YearlyStatementKind kEquityChanges{QStringLiteral("Perubahan Modal (Ekuitas) Tahunan"), QStringLiteral("03")};
const YearlyStatementKind kYearlyMutations{QStringLiteral("Mutasi Neraca Tahunan"), QString()};

// Month-end trial balance on DataReport21 with the month and year captions.
StatementPrint trialBalancePrint(Database& db, const MonthChoice& period, const reports::StatementProgress& progress) {
    const reports::Statement s = reports::trialBalance(db, period.month, period.year, progress);
    Layout layout = DataReport21();
    setCompany(layout, db);
    layout.setCaption(QStringLiteral("Label12"), period.monthText);
    layout.setCaption(QStringLiteral("Label14"), period.yearText);
    // The profit account's own lines are listed with the rest, so that the
    // debit and credit totals balance.
    report::RowSet rows = s.rowsWhere([](const reports::StatementAccount& a) {
        // For a "d" account, reports::trialBalanceLists() decides whether it is printed. Any other
        // account is printed when its `kode2` is not blank.
        const bool profitMark = a.kode2.compare(QLatin1String("d"), Qt::CaseInsensitive) == 0;
        return profitMark ? reports::trialBalanceLists(a) : !a.kode2.trimmed().isEmpty();
    });
    return printOf(std::move(layout), std::move(rows), QStringLiteral("Neraca Percobaan"));
}

// Monthly worksheet with no number prefix. The period label follows the same running-totals rule
// as the accumulated profit and loss.
StatementPrint worksheetPrint(Database& db, const MonthChoice& period, const reports::StatementProgress& progress) {
    const reports::Statement s = reports::worksheet(db, period.month, period.year, progress);
    return neracaLajurPrint(db, s, QStringLiteral("Laporan Neraca Lajur"),
                            s.fromRunningTotals ? reports::currentPeriodLabel(clock::today())
                                                : reports::monthEndLabel(period.month, period.year),
                            period.yearText, QString());
}

// Yearly worksheet: the period label is December's end of `year` unless the statement came from
// running totals, and the year caption is `year` itself.
StatementPrint yearlyStatementPrint(Database& db, const YearlyStatementKind& kind, int year,
                                    const reports::StatementProgress& progress) {
    const reports::Statement s = reports::yearlyMutations(db, year, progress);
    return neracaLajurPrint(
        db, s, kind.title,
        s.fromRunningTotals ? reports::currentPeriodLabel(clock::today()) : reports::monthEndLabel(12, year),
        QString::number(year), kind.prefix);
}

}  // namespace bx::reportdefs

namespace bx::reportdefs {
namespace {

// The five group statements differ in these: the layout's name and title,
// the amount columns, whether detail lines (and sub-group headers) print,
// and the report footer (the sums, or the profit line).
struct GroupTreeDesign {
    // The layout's name and title, copied into the page header.
    const char* name;
    const char* title;
    // True gives two amount columns (debet, kredit); false gives a single saldo column and the
    // profit line in the report footer.
    bool balance;  // debet and kredit, else saldo
    // False drops the sub-group header row and every detail row, leaving only the three levels of
    // totals.
    bool details;
};

// Three group levels: `urut`/`sak`, then account group `gperkiraan`/`gdeskripsi`, then sub-group
// `sgperkiraan`/`sgdeskripsi`. Each level's caption is indented 5 more than the one above and each
// has its own total. `nameRight` ends every caption where the first amount column begins.
Layout groupTreeLayout(const GroupTreeDesign& d) {
    LayoutBuilder b =
        statementHeader(QString::fromLatin1(d.name), QStringLiteral("Nama Perusahaan :"), QString::fromLatin1(d.title));
    monthPeriodRow(b);
    b.row(2).line();
    const Col debit = report::amountColEndingAt(153), credit = report::amountColEndingAt(190);
    const Col saldo = report::amountColEndingAt(190);
    const auto sums = [&](LayoutBuilder& row) {
        if (d.balance)
            row.sum(QStringLiteral("debet"), debit).sum(QStringLiteral("kredit"), credit);
        else
            row.sum(QStringLiteral("saldo"), saldo);
    };
    const double nameRight = d.balance ? debit.x : saldo.x;
    b.groupHeader(1, {QStringLiteral("urut"), QStringLiteral("sak")})
        .row()
        .field(QStringLiteral("sak"), {0, nameRight})
        .bold()
        .groupHeader(2, {QStringLiteral("gperkiraan"), QStringLiteral("gdeskripsi")})
        .row()
        .field(QStringLiteral("gdeskripsi"), {5, nameRight - 5})
        .bold();
    // The level-3 group always exists, so its footer totals print even when `details` is false and
    // its header is left empty.
    b.groupHeader(3, {QStringLiteral("sgperkiraan"), QStringLiteral("sgdeskripsi")});
    if (d.details) b.row().field(QStringLiteral("sgdeskripsi"), {10, nameRight - 10});
    b.detail();
    if (d.details) {
        // Detail lines are indented to 15 for the number and 41 for the name, below the sub-group
        // captions at 10.
        b.row().field(QStringLiteral("perkiraan"), {15, 25}).field(QStringLiteral("deskripsi"), {41, nameRight - 41});
        if (d.balance)
            b.money(QStringLiteral("debet"), debit).money(QStringLiteral("kredit"), credit);
        else
            b.money(QStringLiteral("saldo"), saldo);
    }
    b.groupFooter(3).row();
    if (d.details) b.text(QStringLiteral("TOTAL"), {10, 14});
    // With details the sub-group name starts at 24, after the "TOTAL" word at 10–24. Without
    // details it starts at 10, so the summary design lists each sub-group once, by name, with its
    // sums.
    b.field(QStringLiteral("sgdeskripsi"), {d.details ? 24.0 : 10.0, nameRight - (d.details ? 24.0 : 10.0)});
    sums(b);
    b.groupFooter(2)
        .row()
        .text(QStringLiteral("TOTAL"), {5, 14})
        .field(QStringLiteral("gdeskripsi"), {19, nameRight - 19})
        .bold();
    sums(b);
    b.groupFooter(1)
        .row(2)
        .line()
        .row()
        .text(QStringLiteral("TOTAL"), {0, 14})
        .bold()
        .field(QStringLiteral("sak"), {14, nameRight - 14})
        .bold();
    sums(b);
    // The report footer either totals the amount columns (balance) or prints the profit line whose
    // Label10 groupStatementPrint() fills. The balance designs have no Label10.
    b.row(3).reportFooter().row(2).line().row();
    if (d.balance) {
        b.text(QStringLiteral("Total :"), {0, 40}).bold();
        sums(b);
    } else {
        b.text(QStringLiteral("Laba Bulan Ini  =  Pendapatan - HPP - Biaya"), {0, 100})
            .bold()
            .text(QStringLiteral("="), {150, 3})
            .label(QStringLiteral("Label10"), QString(), report::amountColEndingAt(190, true))
            .bold();
    }
    statementSignatures(b);
    return b.build();
}

}  // namespace

// Balance sheet per group, summary only.
Layout DataReport14() { return groupTreeLayout({"DataReport14", "Laporan Neraca", true, false}); }
// Balance sheet per group with every account line.
Layout grupneraca() { return groupTreeLayout({"grupneraca", "Laporan Neraca", true, true}); }
// Trial balance per group with every account line.
Layout grupNeracaP() { return groupTreeLayout({"grupNeracaP", "Laporan Neraca Percobaan", true, true}); }
// Profit and loss per group with every account line.
Layout GrupRugiLaba() { return groupTreeLayout({"GrupRugiLaba", "Laporan Rugi Laba", false, true}); }
// Profit and loss per group, summary only.
Layout DataReport15() { return groupTreeLayout({"DataReport15", "Laporan Rugi Laba", false, false}); }

// Month and year texts are plain numbers: month 3 gives monthText "3", with no leading zero and no
// month name.
MonthChoice todaysMonth() {
    const QDate today = clock::today();
    return {QString::number(today.month()), QString::number(today.year()), today.month(), today.year()};
}

StatementPrint groupStatementPrint(Database& db, GroupStatement which, const MonthChoice& period,
                                   const reports::StatementProgress& progress) {
    struct Choice {
        Layout (*layout)();
        const char* caption;
        const char* kind;
    };
    // The table is read with the GroupStatement value cast to int, so its entries must stay in the
    // enum's order. Each entry pairs a design with the preview caption and the class mark passed
    // to statementTree().
    static const Choice choices[] = {{DataReport14, "Neraca Per Group", "n"},
                                     {grupneraca, "Laporan Neraca", "n"},
                                     {grupNeracaP, "Neraca Percobaan", ""},
                                     {GrupRugiLaba, "Laporan Rugi Laba", "r"},
                                     {DataReport15, "Rugi Laba Grup", "r"}};
    const Choice& c = choices[static_cast<int>(which)];
    reports::Statement s;
    // The two balance-sheet designs share the month-end balance sheet, and the two profit designs
    // share the one-month profit and loss.
    switch (which) {
        case GroupStatement::SheetSummary:
        case GroupStatement::Sheet: s = reports::balanceSheetAtMonthEnd(db, period.month, period.year, progress); break;
        case GroupStatement::Trial: s = reports::trialBalance(db, period.month, period.year, progress); break;
        case GroupStatement::ProfitAndLoss:
        case GroupStatement::ProfitSummary:
            s = reports::profitAndLoss(db, reports::oneMonth(period.month, period.year));
            break;
    }
    // The tree supplies both the rows grouped for the three levels and any warnings, which are
    // joined with CR LF into the print's warning text.
    reports::StatementTree tree = reports::statementTree(db, s, QString::fromLatin1(c.kind));
    Layout layout = c.layout();
    setCompany(layout, db);
    layout.setCaption(QStringLiteral("Label12"), period.monthText);
    layout.setCaption(QStringLiteral("Label14"), period.yearText);
    // Only the profit designs have Label10, so the balance designs skip this caption.
    if (layout.hasItem(QStringLiteral("Label10")))
        layout.setCaption(QStringLiteral("Label10"), formatStandard(s.profit));
    StatementPrint print = printOf(std::move(layout), std::move(tree.rows), QString::fromLatin1(c.caption));
    print.warning = tree.warnings.join(QStringLiteral("\r\n"));
    return print;
}

// Comparative statement on DataReport6. The second period goes in the debit column (Label9
// heading, Label30 total) and the first in the credit column (Label10 heading, Label31 total), and
// Label14 reads "<second end> dan <first end>".
StatementPrint comparativePrint(Database& db, reports::ComparativeKind kind, const MonthChoice& first,
                                const MonthChoice& second, const reports::StatementProgress& progress) {
    const reports::Comparative c =
        reports::comparativeStatement(db, kind, first.month, first.year, second.month, second.year, progress);
    const bool sheet = kind == reports::ComparativeKind::BalanceSheet;
    Layout layout = DataReport6();
    setCompany(layout, db);
    layout.setCaption(QStringLiteral("Label6"), sheet ? QStringLiteral("Laporan Neraca Komparatif")
                                                : kind == reports::ComparativeKind::MonthProfit
                                                    ? QStringLiteral("Laporan Rugi Laba Bulanan Komparatif")
                                                    : QStringLiteral("Laporan Rugi Laba Tahunan Komparatif"));
    layout.setCaption(QStringLiteral("Label12"), sheet ? QStringLiteral("Per") : QStringLiteral("Per "));
    // For example, month 3 of a year gives the month-end label joined by '-' and then "-" plus the
    // year.
    const auto periodEnd = [](const MonthChoice& p) {
        return reports::monthEndLabel(p.month, p.year, QLatin1Char('-')) + QLatin1Char('-') + QString::number(p.year);
    };
    layout.setCaption(QStringLiteral("Label14"), periodEnd(second) + QStringLiteral(" dan ") + periodEnd(first));
    layout.setCaption(QStringLiteral("Label9"), second.monthText + QLatin1Char('/') + second.yearText);
    layout.setCaption(QStringLiteral("Label10"), first.monthText + QLatin1Char('/') + first.yearText);
    layout.setCaption(QStringLiteral("Label3"), sheet ? QStringLiteral("Total Pasiva") : QStringLiteral("R/L"));
    // The layout's debit and credit sums would add both periods' rows as if they were debits and
    // credits, so they are hidden. The computed totals go in the shown Label30 and Label31
    // instead.
    layout.setVisible(QStringLiteral("Function1"), false);
    layout.setVisible(QStringLiteral("Function2"), false);
    for (const char* shown : {"Label3", "Label32", "Line1", "Label30", "Label31"})
        layout.setVisible(QString::fromLatin1(shown), true);
    layout.setCaption(QStringLiteral("Label30"), formatStandard(c.total2));
    layout.setCaption(QStringLiteral("Label31"), formatStandard(c.total1));
    // Balance sheets print the class "n" rows and both profit kinds the class "r" rows.
    report::RowSet rows = sheet ? c.statement.rows({QStringLiteral("n")}) : c.statement.rows({QStringLiteral("r")});
    const QString caption = sheet ? QStringLiteral("Laporan Neraca") : QStringLiteral("Laporan Rugi Laba");
    return printOf(std::move(layout), std::move(rows), caption);
}

// Actual against budget on DataReport21, with its three amount headings renamed Actual, Anggaran
// and Selisih. The report footer's rule, caption and both sums are hidden, so no grand total
// prints.
StatementPrint budgetPrint(Database& db, bool profitAndLoss, const MonthChoice& period,
                           const reports::StatementProgress& progress) {
    const reports::BudgetStatement b = reports::budgetStatement(db, period.month, period.year, progress);
    Layout layout = DataReport21();
    setCompany(layout, db);
    layout.setCaption(QStringLiteral("Label6"), profitAndLoss ? QStringLiteral("Laporan Rugi Laba Actual VS Budget")
                                                              : QStringLiteral("Laporan Neraca Actual VS Budget"));
    layout.setCaption(QStringLiteral("Label9"), QStringLiteral("Actual "));
    layout.setCaption(QStringLiteral("Label10"), QStringLiteral("Anggaran"));
    layout.setCaption(QStringLiteral("Label16"), QStringLiteral("Selisih"));
    layout.setCaption(QStringLiteral("Label12"), period.monthText);
    layout.setCaption(QStringLiteral("Label14"), period.yearText);
    for (const char* hidden : {"Line1", "Label3", "Function1", "Function2"})
        layout.setVisible(QString::fromLatin1(hidden), false);
    report::RowSet rows = b.statement.rows({profitAndLoss ? QStringLiteral("r") : QStringLiteral("n")});
    // The balance sheet groups by `grup` and `sak` alone: its class mark
    // (the profit account's "d") does not split a group.
    if (!profitAndLoss) {
        // Blanking `kode2` on every row leaves `grup` and `sak` as the only keys that change
        // between groups, so "d" rows fall into their neighbours' groups.
        const int kode2 = rows.require(QStringLiteral("kode2"));
        for (int i = 0; i < rows.size(); ++i) rows.setValue(i, kode2, QString());
    }
    StatementPrint print = printOf(std::move(layout), std::move(rows), QStringLiteral("Neraca Percobaan"));
    print.warning = b.warnings.join(QStringLiteral("\r\n"));
    return print;
}

}  // namespace bx::reportdefs
