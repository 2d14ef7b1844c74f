#include "tax/ppn_reconciliation.h"

#include "core/database.h"
#include "core/tax_numbers.h"
#include "ledger/linking.h"
#include "ledger/vat_account.h"
#include "platform/format.h"

#include <QSqlQuery>
#include <algorithm>
#include <cmath>
#include <tuple>

namespace bx {
namespace {

// Amounts are added in whole sen, so that the check line is exact.
qint64 sen(double v) { return std::llround(v * 100.0); }
double rupiahOf(qint64 s) { return double(s) / 100.0; }

}  // namespace

double PpnReconciliation::explained() const {
    return rupiahOf(sen(exported) - sen(returns) + sen(notExported) + sen(noIdentity) + sen(handJournals) -
                    sen(settlements));
}

bool PpnReconciliation::differencesLeft() const {
    return std::any_of(lines.begin(), lines.end(),
                       [](const PpnReconLine& l) {
                           return l.kind == PpnReconKind::NotExported || l.kind == PpnReconKind::NoIdentity ||
                                  l.kind == PpnReconKind::HandJournal;
                       }) ||
           !moneyIsZero(unexplained);
}

namespace {

// The month's lines of the reconciliation by part, each part's sum in sen beside it.
struct OutputVatParts {
    std::vector<PpnReconLine> exported, returns, notExported, noIdentity, hand, settled;
    qint64 exportedSen = 0, returnsSen = 0, notExportedSen = 0, noIdentitySen = 0, noIdentityDpp = 0, handSen = 0,
           settledSen = 0;
};

// The month's sales with VAT, each with its latest export mark (if any) and
// its customer's numbers as kept now: exported, to be exported (the
// customer has a number), or with no number to export under.
void readOutputVatSales(Database& db, const QString& from, const QString& next, OutputVatParts& parts) {
    db.eachRow(QStringLiteral(
                   "SELECT h.nomor, h.tanggal, h.pelanggan, h.total, h.ppn, c.npwp, c.nik, "
                   "(SELECT count(*) FROM ekspor_coretax_penjualan m WHERE m.nomor = h.nomor), h.no_faktur_pajak, "
                   "(SELECT b.no_faktur_pajak FROM batal_coretax b WHERE b.nomor = h.nomor ORDER BY b.id DESC "
                   "LIMIT 1) "
                   "FROM hpenjualan h LEFT JOIN pelanggan c ON c.kode = h.kode_pelanggan "
                   "WHERE h.tanggal >= ? AND h.tanggal < ? AND round(h.ppn * 100) <> 0 ORDER BY h.tanggal, h.nomor"),
               {from, next}, [&](const QSqlQuery& q) {
                   PpnReconLine l;
                   l.nomor = q.value(0).toString();
                   l.tanggal = fromIsoDate(q.value(1).toString().left(10));
                   l.keterangan = q.value(2).toString();
                   l.dpp = q.value(3).toDouble();
                   l.ppn = q.value(4).toDouble();
                   l.npwp = partyTaxNumber(q.value(5).toString(), q.value(6).toString());
                   l.noFaktur = q.value(8).toString().trimmed();
                   if (!l.noFaktur.isEmpty()) l.tglFaktur = l.tanggal;
                   const bool marked = q.value(7).toInt() > 0;
                   const bool identified = !noNpwp(q.value(5).toString()) || !noTaxNumber(q.value(6).toString());
                   if (marked) {
                       l.kind = PpnReconKind::Exported;
                       parts.exportedSen += sen(l.ppn);
                       parts.exported.push_back(l);
                   } else if (identified) {
                       l.kind = PpnReconKind::NotExported;
                       // Exported once, its invoice cancelled in Coretax: it goes again,
                       // the number cancelled shown in the invoice's column.
                       if (const QString cancelled = q.value(9).toString();
                           !cancelled.isEmpty() && l.noFaktur.isEmpty()) {
                           l.keterangan = QStringLiteral("Batal di Coretax: %1").arg(l.keterangan);
                           l.noFaktur = cancelled;
                           l.tglFaktur = l.tanggal;
                       }
                       parts.notExportedSen += sen(l.ppn);
                       parts.notExported.push_back(l);
                   } else {
                       l.kind = PpnReconKind::NoIdentity;
                       parts.noIdentitySen += sen(l.ppn);
                       parts.noIdentityDpp += sen(l.dpp);
                       parts.noIdentity.push_back(l);
                   }
               });
}

// The month's sales returns with VAT, each with the tax invoice of its sale.
void readOutputVatReturns(Database& db, const QString& from, const QString& next, OutputVatParts& parts) {
    db.eachRow(QStringLiteral("SELECT r.nomor, r.tanggal, r.pelanggan, r.no_trans, r.total, r.ppn, c.npwp, c.nik, "
                              "s.no_faktur_pajak, s.tanggal FROM hrjual r "
                              "LEFT JOIN pelanggan c ON c.kode = r.kode_pelanggan "
                              "LEFT JOIN hpenjualan s ON s.nomor = r.no_trans "
                              "WHERE r.tanggal >= ? AND r.tanggal < ? AND round(r.ppn * 100) <> 0 "
                              "ORDER BY r.tanggal, r.nomor"),
               {from, next}, [&](const QSqlQuery& q) {
                   PpnReconLine l;
                   l.kind = PpnReconKind::Return;
                   l.nomor = q.value(0).toString();
                   l.tanggal = fromIsoDate(q.value(1).toString().left(10));
                   const QString sale = q.value(3).toString().trimmed();
                   l.keterangan = sale.isEmpty() || sale == QLatin1String("-")
                                      ? q.value(2).toString()
                                      : QStringLiteral("%1 (%2)").arg(q.value(2).toString(), sale);
                   l.dpp = -q.value(4).toDouble();
                   l.ppn = -q.value(5).toDouble();
                   l.npwp = partyTaxNumber(q.value(6).toString(), q.value(7).toString());
                   l.noFaktur = q.value(8).toString().trimmed();
                   if (!l.noFaktur.isEmpty()) l.tglFaktur = fromIsoDate(q.value(9).toString().left(10));
                   parts.returnsSen += -sen(l.ppn);
                   parts.returns.push_back(l);
               });
}

// The account's lines no sale or return explains: hand journals and
// settlements of earlier VAT.
void addOutputVatAccountLines(const VatAccountMonth& books, OutputVatParts& parts) {
    for (const auto& [source, kind, into, total] :
         {std::tuple{&books.hand, PpnReconKind::HandJournal, &parts.hand, &parts.handSen},
          std::tuple{&books.settlements, PpnReconKind::Settlement, &parts.settled, &parts.settledSen}})
        for (const VatAccountLine& a : *source) {
            PpnReconLine l;
            l.kind = kind;
            l.nomor = a.nomor;
            l.tanggal = a.tanggal;
            l.keterangan = a.keterangan;
            l.ppn = rupiahOf(a.sen);
            *total += kind == PpnReconKind::Settlement ? -a.sen : a.sen;
            into->push_back(l);
        }
}

}  // namespace

PpnReconciliation reconcileOutputVat(Database& db, int year, int month) {
    PpnReconciliation r;
    r.from = QDate(year, month, 1);
    r.to = r.from.addMonths(1).addDays(-1);
    const LinkedAccount account = linkedAccount(db, QStringLiteral("pj"), QStringLiteral("PPN Keluaran"));
    r.perkiraan = account.perkiraan;
    r.deskripsi = account.deskripsi;
    const QString from = isoDate(r.from), next = isoDate(r.to.addDays(1));

    OutputVatParts parts;
    readOutputVatSales(db, from, next, parts);
    readOutputVatReturns(db, from, next, parts);
    // The month's lines on the account. A line of a sale's or a sales
    // return's journal (its reference is the document; the till's day
    // journal is referenced "Import") is explained by the documents above;
    // any other is a hand journal or a settlement of earlier VAT.
    const VatAccountMonth books =
        readVatAccountMonth(db, r.perkiraan, r.from, r.to, VatSide::Credit, outputVatDocumentOf());
    addOutputVatAccountLines(books, parts);

    const qint64 ledger = books.movement;
    r.ledger = rupiahOf(ledger);
    r.exported = rupiahOf(parts.exportedSen);
    r.returns = rupiahOf(parts.returnsSen);
    r.notExported = rupiahOf(parts.notExportedSen);
    r.noIdentity = rupiahOf(parts.noIdentitySen);
    r.noIdentityDpp = rupiahOf(parts.noIdentityDpp);
    r.handJournals = rupiahOf(parts.handSen);
    r.settlements = rupiahOf(parts.settledSen);
    r.unexplained = rupiahOf(ledger - sen(r.explained()));
    for (const auto* part :
         {&parts.exported, &parts.returns, &parts.notExported, &parts.noIdentity, &parts.hand, &parts.settled})
        r.lines.insert(r.lines.end(), part->begin(), part->end());
    return r;
}

QMap<QDate, qint64> outputVatSenByMonth(Database& db, const QDate& from, const QDate& to) {
    QMap<QDate, qint64> out;
    const QVariantList range{isoDate(QDate(from.year(), from.month(), 1)),
                             isoDate(QDate(to.year(), to.month(), 1).addMonths(1))};
    auto monthOf = [](const QSqlQuery& q) {
        const QDate d = fromIsoDate(q.value(0).toString().left(10));
        return QDate(d.year(), d.month(), 1);
    };
    // A sale counts when exported (summed by month), or when its buyer has
    // neither NPWP nor NIK (the few not exported, read one by one).
    db.eachRow(QStringLiteral("SELECT substr(h.tanggal, 1, 7), sum(round(h.ppn * 100)) FROM hpenjualan h "
                              "WHERE h.tanggal >= ? AND h.tanggal < ? AND round(h.ppn * 100) <> 0 AND EXISTS "
                              "(SELECT 1 FROM ekspor_coretax_penjualan m WHERE m.nomor = h.nomor) "
                              "GROUP BY substr(h.tanggal, 1, 7)"),
               range, [&](const QSqlQuery& q) {
                   out[fromIsoDate(q.value(0).toString() + QStringLiteral("-01"))] +=
                       std::llround(q.value(1).toDouble());
               });
    db.eachRow(QStringLiteral("SELECT h.tanggal, h.ppn, c.npwp, c.nik "
                              "FROM hpenjualan h LEFT JOIN pelanggan c ON c.kode = h.kode_pelanggan "
                              "WHERE h.tanggal >= ? AND h.tanggal < ? AND round(h.ppn * 100) <> 0 AND NOT EXISTS "
                              "(SELECT 1 FROM ekspor_coretax_penjualan m WHERE m.nomor = h.nomor)"),
               range, [&](const QSqlQuery& q) {
                   if (noNpwp(q.value(2).toString()) && noTaxNumber(q.value(3).toString()))
                       out[monthOf(q)] += sen(q.value(1).toDouble());
               });
    db.eachRow(QStringLiteral("SELECT r.tanggal, r.ppn FROM hrjual r "
                              "WHERE r.tanggal >= ? AND r.tanggal < ? AND round(r.ppn * 100) <> 0"),
               range, [&](const QSqlQuery& q) { out[monthOf(q)] -= sen(q.value(1).toDouble()); });
    return out;
}

}  // namespace bx
