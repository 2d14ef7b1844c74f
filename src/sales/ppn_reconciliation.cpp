/*
 * Builds one month's reconciliation of the output VAT account linked as "pj" / "PPN Keluaran". It
 * reads what was owed before the month, then sorts the month's taxed sales by export mark and
 * customer tax numbers, takes the month's taxed returns, and classifies the account's own journal
 * lines that those documents do not explain. Every amount is added in whole sen and only turned
 * back into rupiah at the end, so explained() and the unexplained difference compare exactly.
 * reconcileOutputVat fills the category totals that explained() recombines and the lines that
 * differencesLeft() inspects.
 */
#include "sales/ppn_reconciliation.h"

#include "core/database.h"
#include "core/tax_numbers.h"
#include "ledger/linking.h"
#include "platform/format.h"

#include <QSqlQuery>
#include <algorithm>
#include <cmath>

namespace bx {
namespace {

// Amounts are added in whole sen, so that the check line is exact.
qint64 sen(double v) { return std::llround(v * 100.0); }
// The inverse of sen(): 12345 sen gives 123.45.
double rupiahOf(qint64 s) { return double(s) / 100.0; }

}  // namespace

// Each total is rounded to sen before adding. Returns and settlements are stored as positive
// totals, so they are subtracted here. For example, 1000.00 exported, 100.00 returned, 50.00 not
// exported and 200.00 settled explain 750.00.
double PpnReconciliation::explained() const {
    return rupiahOf(sen(exported) - sen(returns) + sen(notExported) + sen(noIdentity) + sen(handJournals) -
                    sen(settlements));
}

// Exported, Return and Settlement lines alone leave nothing to resolve. Any not-exported,
// unidentified or hand-journal line, or a non-zero unexplained amount, does.
bool PpnReconciliation::differencesLeft() const {
    return std::any_of(lines.begin(), lines.end(),
                       [](const PpnReconLine& l) {
                           return l.kind == PpnReconKind::NotExported || l.kind == PpnReconKind::NoIdentity ||
                                  l.kind == PpnReconKind::HandJournal;
                       }) ||
           !moneyIsZero(unexplained);
}

// The month runs from its first day to its last (one month on, one day back). The queries use the
// half-open range [first day, next month's first day).
PpnReconciliation reconcileOutputVat(Database& db, int year, int month) {
    PpnReconciliation r;
    r.from = QDate(year, month, 1);
    r.to = r.from.addMonths(1).addDays(-1);
    const LinkedAccount account = linkedAccount(db, QStringLiteral("pj"), QStringLiteral("PPN Keluaran"));
    r.perkiraan = account.perkiraan;
    r.deskripsi = account.deskripsi;
    const QString from = isoDate(r.from), next = isoDate(r.to.addDays(1));

    // Credits less debits before the month, each side rounded to sen in SQL, so a positive value
    // is VAT still owed.
    r.owedBefore = rupiahOf(
        sen(db.scalar(QStringLiteral("SELECT coalesce(sum(round(kredit * 100) - round(debet * 100)), 0) / 100.0 FROM "
                                     "djurnal WHERE perkiraan = ? AND tanggal < ?"),
                      {r.perkiraan, from})
                .toDouble()));

    // Each kind keeps its lines in query order; they are joined by kind only at the end.
    std::vector<PpnReconLine> exported, returns, notExported, noIdentity, hand, settled;
    qint64 ledger = 0, exportedSen = 0, returnsSen = 0, notExportedSen = 0, noIdentitySen = 0, noIdentityDpp = 0,
           handSen = 0, settledSen = 0;

    // The month's sales with VAT, each with its latest export mark (if any)
    // and its customer's numbers as kept now.
    db.eachRow(QStringLiteral(
                   "SELECT h.nomor, h.tanggal, h.pelanggan, h.total, h.ppn, c.npwp, c.nik, "
                   "(SELECT count(*) FROM ekspor_coretax_penjualan m WHERE m.nomor = h.nomor) "
                   "FROM hpenjualan h LEFT JOIN pelanggan c ON c.kode = h.kode_pelanggan "
                   "WHERE h.tanggal >= ? AND h.tanggal < ? AND round(h.ppn * 100) <> 0 ORDER BY h.tanggal, h.nomor"),
               {from, next}, [&](const QSqlQuery& q) {
                   PpnReconLine l;
                   l.nomor = q.value(0).toString();
                   l.tanggal = fromIsoDate(q.value(1).toString().left(10));
                   l.keterangan = q.value(2).toString();
                   l.dpp = q.value(3).toDouble();
                   l.ppn = q.value(4).toDouble();
                   // Any export row for the sale number marks it as exported. Otherwise the sale
                   // counts as identified when the customer has either an NPWP or a NIK, as kept
                   // now rather than at the time of the sale.
                   const bool marked = q.value(7).toInt() > 0;
                   const bool identified = !noNpwp(q.value(5).toString()) || !noTaxNumber(q.value(6).toString());
                   if (marked) {
                       l.kind = PpnReconKind::Exported;
                       exportedSen += sen(l.ppn);
                       exported.push_back(l);
                   } else if (identified) {
                       l.kind = PpnReconKind::NotExported;
                       notExportedSen += sen(l.ppn);
                       notExported.push_back(l);
                   } else {
                       l.kind = PpnReconKind::NoIdentity;
                       noIdentitySen += sen(l.ppn);
                       // The base of unidentified sales is totalled as well as their VAT.
                       noIdentityDpp += sen(l.dpp);
                       noIdentity.push_back(l);
                   }
               });

    // The month's sales returns with VAT.
    db.eachRow(QStringLiteral("SELECT nomor, tanggal, pelanggan, no_trans, total, ppn FROM hrjual "
                              "WHERE tanggal >= ? AND tanggal < ? AND round(ppn * 100) <> 0 ORDER BY tanggal, nomor"),
               {from, next}, [&](const QSqlQuery& q) {
                   PpnReconLine l;
                   l.kind = PpnReconKind::Return;
                   l.nomor = q.value(0).toString();
                   l.tanggal = fromIsoDate(q.value(1).toString().left(10));
                   const QString sale = q.value(3).toString().trimmed();
                   // When the return names a sale (not blank and not "-"), that sale is appended
                   // in parentheses after the customer.
                   l.keterangan = sale.isEmpty() || sale == QLatin1String("-")
                                      ? q.value(2).toString()
                                      : QStringLiteral("%1 (%2)").arg(q.value(2).toString(), sale);
                   // Signs are flipped so that return lines show as reductions, while returnsSen
                   // stays positive. For example, a VAT of 11.00 gives l.ppn -11.00 and adds 1100
                   // sen.
                   l.dpp = -q.value(4).toDouble();
                   l.ppn = -q.value(5).toDouble();
                   returnsSen += -sen(l.ppn);
                   returns.push_back(l);
               });

    // The month's lines on the account. A line of a sale's or a sales
    // return's journal (its reference is the document; the till's day
    // journal is referenced "Import") is explained by the documents above;
    // any other is a hand journal or, for a debit within what was owed at
    // the end of the previous month, a settlement of earlier VAT.
    qint64 owed = std::max<qint64>(0, sen(r.owedBefore));
    db.eachRow(QStringLiteral("SELECT d.nomor, d.tanggal, round(d.kredit * 100) - round(d.debet * 100), h.keterangan, "
                              "CASE WHEN EXISTS (SELECT 1 FROM hpenjualan p WHERE p.nomor = h.no_ref) "
                              "OR EXISTS (SELECT 1 FROM hrjual s WHERE s.nomor = h.no_ref) "
                              "OR (h.no_ref = 'Import' AND h.kode = 'pj') THEN 1 ELSE 0 END "
                              "FROM djurnal d LEFT JOIN hjurnal h ON h.nomor = d.nomor "
                              "WHERE d.perkiraan = ? AND d.tanggal >= ? AND d.tanggal < ? ORDER BY d.tanggal, d.id"),
               {r.perkiraan, from, next}, [&](const QSqlQuery& q) {
                   // The SQL already yields whole sen; llround only turns the double back into an
                   // integer.
                   const qint64 amount = std::llround(q.value(2).toDouble());
                   // Every line counts towards the month's net movement, whether it is explained
                   // or not.
                   ledger += amount;
                   // Lines of the documents above, and zero lines, need no line of their own.
                   if (q.value(4).toInt() == 1 || amount == 0) return;
                   PpnReconLine l;
                   l.nomor = q.value(0).toString();
                   l.tanggal = fromIsoDate(q.value(1).toString().left(10));
                   l.keterangan = q.value(3).toString();
                   l.ppn = rupiahOf(amount);
                   // A debit fits as a settlement only while it stays within what is still owed
                   // from before, and each settlement lowers that amount. With 500.00 owed, a
                   // debit of 300.00 is a settlement (200.00 left), and a second debit of 300.00
                   // becomes a hand journal of -300.00.
                   if (amount < 0 && -amount <= owed) {
                       owed += amount;
                       l.kind = PpnReconKind::Settlement;
                       settledSen += -amount;
                       settled.push_back(l);
                   } else {
                       l.kind = PpnReconKind::HandJournal;
                       handSen += amount;
                       hand.push_back(l);
                   }
               });

    r.ledger = rupiahOf(ledger);
    r.exported = rupiahOf(exportedSen);
    r.returns = rupiahOf(returnsSen);
    r.notExported = rupiahOf(notExportedSen);
    r.noIdentity = rupiahOf(noIdentitySen);
    r.noIdentityDpp = rupiahOf(noIdentityDpp);
    r.handJournals = rupiahOf(handSen);
    r.settlements = rupiahOf(settledSen);
    // Whatever the categories do not explain: a ledger movement of 760.00 against 750.00 explained
    // leaves 10.00.
    r.unexplained = rupiahOf(ledger - sen(r.explained()));
    // The lines come out grouped as exported, returns, not exported, no identity, hand journals,
    // settlements.
    for (auto* part : {&exported, &returns, &notExported, &noIdentity, &hand, &settled})
        r.lines.insert(r.lines.end(), part->begin(), part->end());
    return r;
}

}  // namespace bx
