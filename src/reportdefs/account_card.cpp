/*
 * Builds the account card from a single report run. accountCard checks the period, runs the card's
 * definition on the trimmed account, and copies the run's figures and rows into the card's amounts
 * and CardLines. The run itself stays in the card, so running balances, print rows, captions and
 * the sheet all read it without querying again. An empty account skips the query and leaves an
 * empty row set with the five figures at 0. The print helpers work on copies of the run, so the
 * card the screen holds is never altered by printing.
 */
#include "reportdefs/account_card.h"

#include "platform/format.h"
#include "reports/report_period.h"

namespace bx {

// The account is trimmed here as well, so " 0101" and "0101" give the same arguments;
// `withBalances` travels as "saldo_per_baris" and defaults to true in the header.
reports::ReportArgs accountCardArgs(const QString& perkiraan, const QDate& from, const QDate& to, bool withBalances) {
    return {{QStringLiteral("perkiraan"), perkiraan.trimmed()},
            {QStringLiteral("dari"), from},
            {QStringLiteral("sampai"), to},
            {QStringLiteral("saldo_per_baris"), withBalances}};
}

AccountCard accountCard(Database& db, const QString& perkiraan, const QDate& from, const QDate& to) {
    // The period is checked before the empty-account case, so a bad period fails even when no
    // account is chosen.
    reports::checkPeriod(from, to);
    AccountCard card;
    card.perkiraan = perkiraan.trimmed();
    card.from = from;
    card.to = to;
    const reports::ReportDefinition& def = reportdefs::accountCardReport();
    if (card.perkiraan.isEmpty()) {
        // No account chosen: no query, every figure 0.
        card.run.definition = &def;
        card.run.args = accountCardArgs(card.perkiraan, from, to);
        // The empty set carries the same columns the print reads, so accountCardRows'
        // require("saldo") still finds its column on an empty card.
        card.run.rows = report::RowSet({QStringLiteral("nomor"), QStringLiteral("tanggal"), QStringLiteral("perkiraan"),
                                        QStringLiteral("deskripsi"), QStringLiteral("debet"), QStringLiteral("kredit"),
                                        QStringLiteral("mutasi"), QStringLiteral("keterangan"),
                                        QStringLiteral("no_ref"), QStringLiteral("kode"), QStringLiteral("saldo")});
        for (const QString& f :
             {reports::kOpening, reports::kClosing, reports::kDebitSum, reports::kCreditSum, reports::kMovement})
            card.run.figures[f] = 0.0;
        return card;
    }
    card.run = reports::runReport(db, def, accountCardArgs(card.perkiraan, from, to));
    const reports::ReportRun& run = card.run;
    // The account's description comes from the run's figures, not from its rows.
    card.deskripsi = run.figures.value(QStringLiteral("deskripsi")).toString();
    card.opening = run.amount(reports::kOpening);
    card.debit = run.amount(reports::kDebitSum);
    card.credit = run.amount(reports::kCreditSum);
    card.movement = run.amount(reports::kMovement);
    card.closing = run.amount(reports::kClosing);
    const report::RowSet& rows = run.rows;
    for (int i = 0; i < rows.size(); ++i) {
        CardLine line;
        line.nomor = rows.value(i, QStringLiteral("nomor")).toString();
        // The date column is read back as text and parsed as an ISO date.
        line.tanggal = fromIsoDate(rows.value(i, QStringLiteral("tanggal")).toString());
        line.noRef = rows.value(i, QStringLiteral("no_ref")).toString();
        line.keterangan = rows.value(i, QStringLiteral("keterangan")).toString();
        line.kode = rows.value(i, QStringLiteral("kode")).toString();
        line.deskripsi = rows.value(i, QStringLiteral("deskripsi")).toString();
        line.debet = rows.value(i, QStringLiteral("debet")).toDouble();
        line.kredit = rows.value(i, QStringLiteral("kredit")).toDouble();
        card.lines.push_back(line);
    }
    return card;
}

// One balance per run row, in row order, taken from the run's own saldo column; the count matches
// `lines`, which is filled from the same rows.
std::vector<double> runningBalances(const AccountCard& card) {
    std::vector<double> balances;
    for (int i = 0; i < card.run.rows.size(); ++i)
        balances.push_back(card.run.rows.value(i, QStringLiteral("saldo")).toDouble());
    return balances;
}

report::RowSet accountCardRows(const AccountCard& card, bool withBalances) {
    // The screen keeps its card for its list: the print reads a copy.
    report::RowSet rows = card.run.rows.copy();
    if (withBalances) return rows;
    const int saldo = rows.require(QStringLiteral("saldo"));
    // The saldo cells are emptied rather than the column removed, so the print keeps its column
    // layout with or without balances.
    for (int i = 0; i < rows.size(); ++i) rows.setValue(i, saldo, QVariant());
    return rows;
}

void setAccountCardCaptions(report::Layout& layout, const AccountCard& card, const QString& company,
                            bool withBalances) {
    // Works on a copy so setting "saldo_per_baris" for this print leaves card.run.args as the
    // screen built them.
    reports::ReportRun run = card.run.copy();
    run.args[QStringLiteral("saldo_per_baris")] = withBalances;
    reports::setRunCaptions(layout, run, company);
}

SheetExport accountCardSheet(const AccountCard& card, bool autoFormat) {
    return reports::reportSheet(card.run, autoFormat);
}

}  // namespace bx
