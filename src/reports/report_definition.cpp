/*
 * Runs report definitions and turns the runs into text, print layouts, sheets and charts.
 * runReport first refuses empty or reversed arguments through checkArgs. It then reads each figure
 * and the rows, binding named parameters through bindNamed, and adds the running balance last.
 * setRunCaptions, reportSheet, chartPoints and chartData all read a finished ReportRun through its
 * definition pointer, so they need runReport's result. dumpRun chains the pages, the sheet and the
 * chart into one text.
 */
#include "reports/report_definition.h"

#include "core/database.h"
#include "core/settings.h"
#include "platform/format.h"
#include "platform/report_pages.h"
#include "reports/report_frame.h"
#include "reports/report_period.h"
#include "reports/report_query.h"

namespace bx::reports {
namespace {

// A digit may continue a parameter name but not start one; bindNamed checks that separately.
bool isNameChar(QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_'); }

// Only null or invalid values, invalid dates and blank text count as empty; a number 0 or a false
// flag is a given value and is never refused.
bool emptyArg(const QVariant& value) {
    if (value.isNull() || !value.isValid()) return true;
    if (value.typeId() == QMetaType::QDate) return !value.toDate().isValid();
    if (value.typeId() == QMetaType::QString) return value.toString().trimmed().isEmpty();
    return false;
}

// Text is trimmed before binding, so " A01 " binds as "A01"; dates go through dateParam.
QVariant boundValue(const QVariant& value) {
    if (value.typeId() == QMetaType::QDate) return dateParam(value.toDate());
    if (value.typeId() == QMetaType::QString) return value.toString().trimmed();
    return value;
}

// Accepts a QDate as it is, or text parsed by fromIsoDate; anything else gives an invalid date.
QDate cellDate(const QVariant& value) {
    if (value.typeId() == QMetaType::QDate) return value.toDate();
    return fromIsoDate(value.toString());
}

// Null shows as empty in every format. For Standard, blank text has no number and prints as
// formatStandard(0), while other non-numeric text is shown word for word.
QString captionText(const QVariant& value, report::Format format) {
    if (value.isNull()) return {};
    switch (format) {
        case report::Format::Date: return showDate(cellDate(value));
        case report::Format::Standard: {
            // A figure the report could not work out says so in words.
            bool number = false;
            const double amount = value.toDouble(&number);
            if (!number && value.typeId() == QMetaType::QString && !value.toString().trimmed().isEmpty())
                return value.toString();
            return formatStandard(amount);
        }
        default: return report::formatValue(value, format);
    }
}

// Without a debitNormal function the report is debit-normal. Example: opening figures 1000 debit
// and 400 credit, listed debits 300 and credits 100. Debit-normal gives opening 600, movement 200
// and closing 800; credit-normal gives -600, -200 and -800. The add and subtract column lists swap
// the same way for the per-row sum.
void addBalance(ReportRun& run, const RunningBalance& rb) {
    const bool debitNormal = !rb.debitNormal || rb.debitNormal(run.args);
    Money opening;
    // With neither opening figure named, the opening stays at zero.
    if (!rb.openingDebit.isEmpty() || !rb.openingCredit.isEmpty()) {
        const Money d = Money::of(run.figures.value(rb.openingDebit).toDouble());
        const Money k = Money::of(run.figures.value(rb.openingCredit).toDouble());
        opening = debitNormal ? d - k : k - d;
    }
    const QStringList debits{rb.debit}, credits{rb.credit};
    addRunningSum(run.rows, rb.column, debitNormal ? debits : credits, debitNormal ? credits : debits,
                  opening.amount());
    // The sums cover every returned row and are taken after addRunningSum has added the balance
    // column.
    const int debitCol = run.rows.require(rb.debit), creditCol = run.rows.require(rb.credit);
    Money debit, credit;
    for (int i = 0; i < run.rows.size(); ++i) {
        debit += run.rows.amountAt(i, debitCol);
        credit += run.rows.amountAt(i, creditCol);
    }
    const Money movement = debitNormal ? debit - credit : credit - debit;
    // These names are written last, so they replace any figure of the same name read earlier.
    run.figures[kOpening] = opening.amount();
    run.figures[kDebitSum] = debit.amount();
    run.figures[kCreditSum] = credit.amount();
    run.figures[kMovement] = movement.amount();
    run.figures[kClosing] = (opening + movement).amount();
}

}  // namespace

// True only for the four kinds that come with a picker; every other kind is false.
bool ReportParam::pickedCode() const {
    switch (kind) {
        case ParamKind::Account:
        case ParamKind::Customer:
        case ParamKind::Supplier:
        case ParamKind::Item: return true;
        default: return false;
    }
}

// The name is never bound; a date range binds "dari" and "sampai". With `missing` empty,
// missingArg never refuses it.
ReportParam dateRangeParam() {
    ReportParam p;
    p.name = QStringLiteral("periode");
    p.caption = QStringLiteral("Pilih Kisaran Tanggal:  Dari");
    p.kind = ParamKind::DateRange;
    return p;
}

// An argument shadows a figure of the same name.
QVariant ReportRun::value(const QString& source) const {
    if (args.contains(source)) return args.value(source);
    return figures.value(source);
}

// Scans one character at a time. Quoted text is copied as is until the same quote mark closes it.
// Example: "tanggal >= :dari AND k = ':x'" becomes "tanggal >= ? AND k = ':x'" with one value, the
// "dari" argument. A name used twice binds two places and two values.
BoundSql bindNamed(const QString& sql, const ReportArgs& args) {
    BoundSql out;
    QChar quote;  // inside '...' or "..." while set
    for (qsizetype i = 0; i < sql.size(); ++i) {
        const QChar c = sql[i];
        if (!quote.isNull()) {
            out.sql += c;
            if (c == quote) quote = QChar();
            continue;
        }
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            quote = c;
            out.sql += c;
            continue;
        }
        // Both colons are copied and skipped together, so a cast such as "::date" is never read as
        // a parameter.
        if (c == QLatin1Char(':') && i + 1 < sql.size() && sql[i + 1] == QLatin1Char(':')) {
            out.sql += QStringLiteral("::");
            ++i;
            continue;
        }
        // A colon followed by a digit, a space or the end is copied unchanged.
        if (c == QLatin1Char(':') && i + 1 < sql.size() && isNameChar(sql[i + 1]) && !sql[i + 1].isDigit()) {
            qsizetype end = i + 1;
            while (end < sql.size() && isNameChar(sql[end])) ++end;
            const QString name = sql.mid(i + 1, end - i - 1);
            if (!args.contains(name)) throw report::ReportError(QStringLiteral("Parameter :%1 tidak diisi.").arg(name));
            out.sql += QLatin1Char('?');
            out.values << boundValue(args.value(name));
            // Set to the last name character because the loop's ++i moves past it.
            i = end - 1;
            continue;
        }
        out.sql += c;
    }
    return out;
}

// Parameters are checked in declaration order and only those with a message count, so the first
// empty one decides the message. A date range is empty when either "dari" or "sampai" is.
QString missingArg(const ReportDefinition& def, const ReportArgs& args) {
    for (const ReportParam& p : def.params) {
        if (p.missing.isEmpty()) continue;
        const bool empty = p.kind == ParamKind::DateRange ? emptyArg(args.value(QStringLiteral("dari"))) ||
                                                                emptyArg(args.value(QStringLiteral("sampai")))
                                                          : emptyArg(args.value(p.name));
        if (empty) return p.missing;
    }
    return {};
}

// Emptiness is checked before the period, so an empty date reports its own message and checkPeriod
// never sees an invalid date from a required range.
void checkArgs(const ReportDefinition& def, const ReportArgs& args) {
    const QString missing = missingArg(def, args);
    if (!missing.isEmpty()) throw report::ReportError(missing);
    for (const ReportParam& p : def.params)
        if (p.kind == ParamKind::DateRange)
            checkPeriod(cellDate(args.value(QStringLiteral("dari"))), cellDate(args.value(QStringLiteral("sampai"))));
}

// Figures are read before the rows because rowFunctionWithFigures receives them and may add its
// own. A figure query with no row stores a null. The row source is chosen in this order:
// rowFunctionWithFigures, then rowFunction, then the SELECT. The balance needs both rows and
// figures, so it comes last.
ReportRun runReport(Database& db, const ReportDefinition& def, const ReportArgs& args) {
    checkArgs(def, args);
    ReportRun run;
    run.definition = &def;
    run.args = args;
    for (const Figure& f : def.figures) {
        const BoundSql bound = bindNamed(f.sql, args);
        const report::RowSet one = queryRows(db, bound.sql, bound.values);
        run.figures[f.name] = one.empty() ? QVariant() : one.row(0).value(0);
    }
    if (def.rowFunctionWithFigures) {
        run.rows = def.rowFunctionWithFigures(db, args, run.figures);
    } else if (def.rowFunction) {
        run.rows = def.rowFunction(db, args);
    } else {
        const BoundSql bound = bindNamed(def.sql, args);
        run.rows = queryRows(db, bound.sql, bound.values);
    }
    if (def.balance) addBalance(run, *def.balance);
    return run;
}

// Returns empty data for a definition without a chart. A value column without a caption uses its
// column name as the series name. Each point's values go to the series of the same index.
report::ChartData chartData(const ReportRun& run) {
    report::ChartData data;
    const auto& spec = run.definition->chart;
    if (!spec) return data;
    data.kind = spec->kind == ChartSpec::Kind::Line ? report::ChartData::Kind::Line : report::ChartData::Kind::Bar;
    data.title = spec->title;
    for (qsizetype c = 0; c < spec->valueColumns.size(); ++c)
        data.series.push_back({c < spec->valueCaptions.size() ? spec->valueCaptions[c] : spec->valueColumns[c], {}});
    for (const ChartPoint& p : chartPoints(run)) {
        data.labels << p.label;
        for (size_t c = 0; c < p.values.size(); ++c) data.series[c].values.push_back(p.values[c]);
    }
    return data;
}

// The company and period labels are set only when the layout has them, and an invalid date shows
// as blank. The captions of the definition are set without that check.
void setRunCaptions(report::Layout& layout, const ReportRun& run, const QString& company) {
    const QDate from = cellDate(run.args.value(QStringLiteral("dari")));
    const QDate to = cellDate(run.args.value(QStringLiteral("sampai")));
    if (layout.hasItem(kCompanyLabel)) layout.setCaption(kCompanyLabel, company);
    if (layout.hasItem(kFromLabel)) layout.setCaption(kFromLabel, from.isValid() ? showDate(from) : QString());
    if (layout.hasItem(kToLabel)) layout.setCaption(kToLabel, to.isValid() ? showDate(to) : QString());
    for (const Caption& c : run.definition->captions)
        layout.setCaption(c.label, c.source == kCompany ? company : captionText(run.value(c.source), c.format));
    const auto& rb = run.definition->balance;
    // The printed balance is shown only when the Flag argument `onlyWith` is true. An absent
    // argument reads as false and hides it.
    if (rb && !rb->onlyWith.isEmpty() && !rb->hideItem.isEmpty())
        layout.setVisible(rb->hideItem, run.args.value(rb->onlyWith).toBool());
    for (const ReportDefinition::ShownBlock& b : run.definition->shownBlocks)
        if (!run.value(b.source).toBool()) layout.leaveOut(b.block);
    // Replaces the layout's own carried totals only when the definition sets them.
    if (run.definition->carried) layout.carried = run.definition->carried;
    const auto& chart = run.definition->chart;
    if (chart && !chart->printItem.isEmpty()) layout.setChart(chart->printItem, chartData(run));
}

report::Layout reportLayoutFor(const ReportRun& run, const QString& company) {
    // Each call builds a fresh layout, so the captions of one run never reach another.
    report::Layout layout = run.definition->layout();
    setRunCaptions(layout, run, company);
    return layout;
}

report::Layout reportLayoutFor(Database& db, const ReportRun& run) { return reportLayoutFor(run, companyName(db)); }

// A sheet function takes over completely. Otherwise the title falls back to the report's title.
// Column indexes are looked up once, and non-null date cells are turned into QDate.
SheetExport reportSheet(const ReportRun& run, bool autoFormat) {
    const ReportDefinition& def = *run.definition;
    if (def.sheet) return def.sheet(run, autoFormat);
    SheetExport s;
    s.title = def.sheetTitle.isEmpty() ? def.title : def.sheetTitle;
    s.autoFormat = autoFormat;
    std::vector<int> cols;
    for (const ExportColumn& c : def.sheetColumns) {
        s.columns.push_back({c.heading, c.type});
        cols.push_back(run.rows.require(c.column));
    }
    for (int r = 0; r < run.rows.size(); ++r) {
        QVariantList line;
        for (size_t i = 0; i < cols.size(); ++i) {
            const QVariant v = run.rows.row(r).value(cols[i]);
            line << (def.sheetColumns[i].type == CellType::Date && !v.isNull() ? QVariant(cellDate(v)) : v);
        }
        s.rows.push_back(line);
    }
    return s;
}

std::vector<ChartPoint> chartPoints(const ReportRun& run) {
    std::vector<ChartPoint> points;
    const auto& spec = run.definition->chart;
    if (!spec) return points;
    const int labelCol = run.rows.require(spec->labelColumn);
    std::vector<int> valueCols;
    for (const QString& c : spec->valueColumns) valueCols.push_back(run.rows.require(c));
    for (int r = 0; r < run.rows.size(); ++r) {
        ChartPoint p;
        p.label = captionText(run.rows.row(r).value(labelCol), spec->labelFormat);
        for (int c : valueCols) p.values.push_back(run.rows.row(r).value(c).toDouble());
        points.push_back(std::move(p));
    }
    return points;
}

QString dumpRun(const ReportRun& run, const QString& company) {
    // Pages are built from a copy of the rows, so the run keeps its own rows for the sheet and
    // chart that follow.
    QString out = report::dumpText(report::paginate(reportLayoutFor(run, company), run.rows.copy()));
    const SheetExport sheet = reportSheet(run, false);
    out += QStringLiteral("== sheet: %1\n").arg(sheet.title);
    QStringList headings;
    for (const auto& c : sheet.columns) headings << c.heading;
    out += headings.join(QLatin1Char('|')) + QLatin1Char('\n');
    auto text = [](const QVariant& v, CellType type) {
        switch (type) {
            case CellType::Date: return v.isNull() ? QString() : showDate(cellDate(v));
            case CellType::Standard: return v.isNull() ? QString() : formatStandard(v.toDouble());
            default: return v.toString();
        }
    };
    for (const QVariantList& row : sheet.rows) {
        QStringList cells;
        // A cell past the declared columns prints as plain text.
        for (qsizetype i = 0; i < row.size(); ++i)
            cells << text(row[i], i < static_cast<qsizetype>(sheet.columns.size())
                                      ? sheet.columns[static_cast<size_t>(i)].type
                                      : CellType::Text);
        out += cells.join(QLatin1Char('|')) + QLatin1Char('\n');
    }
    // Fixed cells of a sheet function follow the rows as "[row,col] value".
    for (const SheetCell& c : sheet.cells)
        out += QStringLiteral("[%1,%2] %3\n").arg(c.row).arg(c.col).arg(text(c.value, c.type));
    if (run.definition->chart) {
        out += QStringLiteral("== chart: %1\n").arg(run.definition->chart->title);
        for (const ChartPoint& p : chartPoints(run)) {
            QStringList values;
            for (double v : p.values) values << formatStandard(v);
            out += p.label + QLatin1Char('|') + values.join(QLatin1Char('|')) + QLatin1Char('\n');
        }
    }
    return out;
}

}  // namespace bx::reports
