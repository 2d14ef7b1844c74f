#include "tax/ppn_reconciliation.h"

#include "core/database.h"
#include "core/tax_numbers.h"
#include "ledger/linking.h"
#include "ledger/vat_account.h"
#include "platform/format.h"
#include "tax/ppn_faktur_state.h"

#include <QSet>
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
                    sen(settlements) + sen(withoutFaktur));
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
    std::vector<PpnReconLine> exported, returns, notExported, noIdentity, hand, settled, withoutFaktur;
    QStringList unanswered;
    qint64 exportedSen = 0, returnsSen = 0, notExportedSen = 0, noIdentitySen = 0, noIdentityDpp = 0, handSen = 0,
           settledSen = 0, withoutFakturSen = 0;

    void addWithoutFaktur(PpnReconLine l) {
        l.kind = PpnReconKind::WithoutFaktur;
        withoutFakturSen += sen(l.ppn);
        withoutFaktur.push_back(std::move(l));
    }
};

// The month's sales with VAT by their faktur's state and their customer's
// numbers as kept now: sent, to be sent (the customer has a number), with
// no number to send under, or (cancelled in Coretax and returned) without
// faktur for what came back.
void readOutputVatSales(Database& db, const QString& from, const QString& next, OutputVatParts& parts) {
    struct Sale {
        PpnReconLine line;
        bool identified = false;
    };
    std::vector<Sale> sales;
    QStringList nomors;
    db.eachRow(
        QStringLiteral("SELECT h.nomor, h.tanggal, h.pelanggan, h.total, h.ppn, c.npwp, c.nik, h.no_faktur_pajak "
                       "FROM hpenjualan h LEFT JOIN pelanggan c ON c.kode = h.kode_pelanggan "
                       "WHERE h.tanggal >= ? AND h.tanggal < ? AND round(h.ppn * 100) <> 0 ORDER BY h.tanggal, "
                       "h.nomor"),
        {from, next}, [&](const QSqlQuery& q) {
            Sale s;
            PpnReconLine& l = s.line;
            l.nomor = q.value(0).toString();
            l.tanggal = fromIsoDate(q.value(1).toString().left(10));
            l.keterangan = q.value(2).toString();
            l.dpp = q.value(3).toDouble();
            l.ppn = q.value(4).toDouble();
            l.npwp = partyTaxNumber(q.value(5).toString(), q.value(6).toString());
            l.noFaktur = q.value(7).toString().trimmed();
            if (!l.noFaktur.isEmpty()) l.tglFaktur = l.tanggal;
            s.identified = !noNpwp(q.value(5).toString()) || !noTaxNumber(q.value(6).toString());
            nomors << l.nomor;
            sales.push_back(std::move(s));
        });
    const QHash<QString, SaleFaktur> states = saleFakturStates(db, nomors);
    for (Sale& s : sales) {
        PpnReconLine& l = s.line;
        const SaleFaktur f = states.value(l.nomor.toUpper());
        // What no faktur carries after a cancellation: what its returns took
        // back by then (and a restocking deduction they kept), the whole sale
        // where every good came back.
        const qint64 backSen = f.afterCancellation ? sen(l.ppn) - f.carriedPpnSen : 0;
        if (f.state == FakturState::NotNeeded || backSen != 0) {
            PpnReconLine back = l;
            // Short enough for the column; the number cancelled stands in its own.
            back.keterangan = (f.state == FakturState::NotNeeded ? QStringLiteral("Diretur seluruhnya: %1")
                                                                 : QStringLiteral("Diretur sebelum faktur baru: %1"))
                                  .arg(l.keterangan);
            back.ppn = rupiahOf(backSen);
            back.dpp = rupiahOf(sen(l.dpp) - f.carriedDppSen);
            if (f.state == FakturState::NotNeeded) {
                back.noFaktur = f.number;
                back.tglFaktur = l.tanggal;
            }
            parts.addWithoutFaktur(back);
            if (f.state == FakturState::NotNeeded) continue;
            l.ppn = rupiahOf(f.carriedPpnSen);
            l.dpp = rupiahOf(f.carriedDppSen);
        }
        if (f.live()) {
            l.kind = PpnReconKind::Exported;
            parts.exportedSen += sen(l.ppn);
            parts.exported.push_back(l);
        } else if (s.identified || !f.known()) {
            l.kind = PpnReconKind::NotExported;
            if (!f.known()) parts.unanswered << l.nomor;
            // Exported once, its invoice cancelled in Coretax: it goes again,
            // the number cancelled shown in the invoice's column.
            if (f.state == FakturState::Cancelled && l.noFaktur.isEmpty()) {
                l.keterangan = QStringLiteral("Batal di Coretax: %1").arg(l.keterangan);
                l.noFaktur = f.number;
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
    }
}

// The month's sales returns with VAT, each with the tax invoice of its sale.
void readOutputVatReturns(Database& db, const QString& from, const QString& next, OutputVatParts& parts) {
    std::vector<PpnReconLine> returns;
    QStringList sales, saleOf;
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
                   sales << sale;
                   saleOf << sale;
                   returns.push_back(l);
               });
    sales.removeDuplicates();
    const QHash<QString, SaleFaktur> states = saleFakturStates(db, sales);
    for (size_t i = 0; i < returns.size(); ++i) {
        PpnReconLine& l = returns[i];
        const SaleFaktur f = states.value(saleOf[qsizetype(i)].toUpper());
        if (f.netted.contains(l.nomor.toUpper())) {
            // No faktur to take it off: cancelled, or issued again for what was kept.
            l.keterangan =
                (f.live() ? QStringLiteral("Retur dicakup faktur baru: %1") : QStringLiteral("Retur tanpa faktur: %1"))
                    .arg(l.keterangan);
            parts.addWithoutFaktur(l);
            continue;
        }
        parts.returnsSen += -sen(l.ppn);
        parts.returns.push_back(l);
    }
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
    r.withoutFaktur = rupiahOf(parts.withoutFakturSen);
    r.unexplained = rupiahOf(ledger - sen(r.explained()));
    r.unanswered = parts.unanswered;
    for (const auto* part : {&parts.exported, &parts.returns, &parts.notExported, &parts.noIdentity, &parts.hand,
                             &parts.settled, &parts.withoutFaktur})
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
    // A sale whose faktur Coretax cancelled or replaced, and its returns, are
    // read by its faktur's state (few); every other by its marks and number.
    struct Later {
        QDate month;
        QString sale, retur;  // retur empty: the sale itself
        qint64 ppn = 0;
        bool identified = false;
    };
    std::vector<Later> later;
    QStringList voided;
    const QString voidOf = QStringLiteral("EXISTS (SELECT 1 FROM batal_coretax b WHERE b.nomor = %1)");
    // Not sent: no export wrote it and it carries no number. The sales whose
    // export the sale itself does not record (the terms of their index, as
    // written there, so that they are read through it) are looked up in the
    // marks.
    const QString notSent = QStringLiteral(
        "h.diekspor = 0 AND (h.no_faktur_pajak IS NULL OR trim(h.no_faktur_pajak) = '') AND NOT EXISTS (SELECT 1 "
        "FROM ekspor_coretax_penjualan m WHERE m.nomor = h.nomor)");
    // A sale counts when sent, or when its buyer has neither NPWP nor NIK.
    // Every sale's VAT is summed month by month (through an index holding
    // what the sum reads); the few not sent are read one by one and taken
    // out again unless their buyer has no NPWP nor NIK; those whose faktur
    // Coretax cancelled or replaced are taken out and read by their state.
    for (QDate m = QDate(from.year(), from.month(), 1); m <= to; m = m.addMonths(1))
        out[m] = std::llround(db.scalar(QStringLiteral("SELECT coalesce(sum(round(h.ppn * 100)), 0) FROM hpenjualan h "
                                                       "WHERE h.tanggal >= ? AND h.tanggal < ?"),
                                        {isoDate(m), isoDate(m.addMonths(1))})
                                  .toDouble());
    const QString saleRow = QStringLiteral(
        "SELECT h.tanggal, h.ppn, c.npwp, c.nik, h.nomor FROM hpenjualan h LEFT JOIN pelanggan c ON c.kode = "
        "h.kode_pelanggan WHERE h.tanggal >= ? AND h.tanggal < ? AND round(h.ppn * 100) <> 0 AND ");
    QSet<QString> voidedSales;
    db.eachRow(saleRow + QStringLiteral("h.nomor IN (SELECT b.nomor FROM batal_coretax b)"), range,
               [&](const QSqlQuery& q) {
                   const qint64 ppn = sen(q.value(1).toDouble());
                   out[monthOf(q)] -= ppn;
                   const bool identified = !noNpwp(q.value(2).toString()) || !noTaxNumber(q.value(3).toString());
                   later.push_back({monthOf(q), q.value(4).toString(), {}, ppn, identified});
                   voided << q.value(4).toString();
                   voidedSales.insert(q.value(4).toString());
               });
    db.eachRow(saleRow + notSent, range, [&](const QSqlQuery& q) {
        if (voidedSales.contains(q.value(4).toString())) return;
        const bool identified = !noNpwp(q.value(2).toString()) || !noTaxNumber(q.value(3).toString());
        if (identified) out[monthOf(q)] -= sen(q.value(1).toDouble());
    });
    db.eachRow(
        QStringLiteral("SELECT r.tanggal, r.ppn, CASE WHEN %1 THEN 1 ELSE 0 END, r.no_trans, r.nomor FROM hrjual r "
                       "WHERE r.tanggal >= ? AND r.tanggal < ? AND round(r.ppn * 100) <> 0")
            .arg(voidOf.arg(QStringLiteral("r.no_trans"))),
        range, [&](const QSqlQuery& q) {
            if (q.value(2).toInt() == 1) {
                later.push_back({monthOf(q), q.value(3).toString().trimmed(), q.value(4).toString(),
                                 sen(q.value(1).toDouble()), true});
                voided << q.value(3).toString().trimmed();
                return;
            }
            out[monthOf(q)] -= sen(q.value(1).toDouble());
        });
    voided.removeDuplicates();
    const QHash<QString, SaleFaktur> states = saleFakturStates(db, voided);
    for (const Later& l : later) {
        const SaleFaktur f = states.value(l.sale.toUpper());
        if (!l.retur.isEmpty()) {
            if (!f.netted.contains(l.retur.toUpper())) out[l.month] -= l.ppn;
        } else if (f.live() || (!l.identified && f.state != FakturState::NotNeeded && f.known())) {
            // What the faktur that carries it holds (after a cancellation, the goods kept).
            out[l.month] += f.carriedPpnSen;
        }
    }
    return out;
}

}  // namespace bx
