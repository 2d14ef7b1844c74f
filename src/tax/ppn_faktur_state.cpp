#include "tax/ppn_faktur_state.h"

#include "core/database.h"
#include "platform/format.h"
#include "platform/values.h"
#include "tax/ppn_export.h"
#include "tax/ppn_export_coretax.h"

#include <QSqlQuery>
#include <QVariant>
#include <algorithm>
#include <cmath>
#include <vector>

namespace bx {

namespace {

qint64 senOf(double v) { return std::llround(v * 100.0); }

// ---- The goods kept after a cancellation -------------------------------------------

// A line of the sale as the kept goods are worked out from it.
struct SoldLine {
    QString item;         // upper case
    double jumlah = 0;    // in its unit
    double factor = 1;    // small units per unit of the line
    qint64 totalSen = 0;  // at the sale's prices
};

// A return of the sale: its figures and, of each item (upper case), the
// small units it took back.
struct ReturnedGoods {
    QString nomor;
    qint64 totalSen = 0, ppnSen = 0;
    std::vector<std::pair<QString, double>> small;
};

// What a faktur issued now carries of the sale.
struct KeptGoods {
    std::vector<double> jumlah;    // per sale line, in its unit
    std::vector<qint64> totalSen;  // per sale line
    qint64 baseSen = 0, ppnSen = 0;
    bool nothing = false;  // every good came back
};

// A quantity left over by the floating point of the units' arithmetic.
bool noQuantity(double q, double of) { return q <= 1e-9 * std::max(1.0, std::abs(of)); }

KeptGoods keptGoods(const std::vector<SoldLine>& lines, qint64 baseSen, qint64 ppnSen,
                    const std::vector<ReturnedGoods>& returns) {
    KeptGoods k;
    QHash<QString, double> left, soldSmall;
    QHash<QString, qint64> soldSen;
    for (const ReturnedGoods& r : returns)
        for (const auto& [item, q] : r.small) left[item] += q;
    for (const SoldLine& l : lines) {
        soldSmall[l.item] += l.jumlah * l.factor;
        soldSen[l.item] += l.totalSen;
    }
    qint64 linesBefore = 0, linesKept = 0;
    bool anyKept = false;
    for (const SoldLine& l : lines) {
        const double lineSmall = l.jumlah * l.factor;
        double& rest = left[l.item];
        const double taken = std::clamp(rest, 0.0, std::max(0.0, lineSmall));
        rest -= taken;
        double keptSmall = lineSmall - taken;
        if (noQuantity(keptSmall, lineSmall)) keptSmall = 0;
        const double jumlah = keptSmall == 0 ? 0 : std::round(keptSmall / l.factor * 1e6) / 1e6;
        const qint64 total = lineSmall == 0 ? (keptSmall == 0 && taken > 0 ? 0 : l.totalSen)
                                            : std::llround(double(l.totalSen) * keptSmall / lineSmall);
        k.jumlah.push_back(jumlah);
        k.totalSen.push_back(total);
        linesBefore += l.totalSen;
        linesKept += total;
        if (jumlah != 0) anyKept = true;
    }
    qint64 returnedSen = 0;
    for (const ReturnedGoods& r : returns) returnedSen += r.totalSen;
    k.nothing = !returns.empty() && (lines.empty() ? returnedSen >= baseSen : !anyKept);
    if (k.nothing) return k;
    // Prices holding the VAT (the lines above the base): the base in proportion.
    k.baseSen = std::max<qint64>(0, linesBefore == 0 ? baseSen - returnedSen
                                    : linesBefore == baseSen
                                        ? linesKept
                                        : std::llround(double(baseSen) * double(linesKept) / double(linesBefore)));
    // Each return's VAT as its goods carry it at the sale's prices: its own
    // when it credited those prices, in proportion when it credited less.
    qint64 vatBack = 0;
    for (const ReturnedGoods& r : returns) {
        double atSale = 0;
        for (const auto& [item, q] : r.small)
            if (soldSmall.value(item) > 0) atSale += q * double(soldSen.value(item)) / soldSmall.value(item);
        if (lines.empty()) atSale = double(r.totalSen);
        if (r.totalSen > 0)
            vatBack += std::llround(double(r.ppnSen) * atSale / double(r.totalSen));
        else if (linesBefore > 0)
            vatBack += std::llround(double(ppnSen) * atSale / double(linesBefore));
    }
    k.ppnSen = std::max<qint64>(0, ppnSen - vatBack);
    return k;
}

// Small units per unit `satuan` of each item: its big unit counts
// `konversi`, any other 1.
class UnitFactors {
public:
    UnitFactors(Database& db, const QStringList& codes) {
        QStringList some = codes;
        some.removeDuplicates();
        inListBatches(some, [&](const QString& marks, const QVariantList& params) {
            db.eachRow(QStringLiteral("SELECT kode, nunit, bunit, konversi FROM barang WHERE kode IN (%1)").arg(marks),
                       params, [&](const QSqlQuery& q) {
                           m_units.insert(q.value(0).toString().trimmed().toUpper(),
                                          {q.value(1).toString(), q.value(2).toString(), q.value(3).toDouble()});
                       });
        });
    }
    double of(const QString& item, const QString& satuan) const {
        const auto u = m_units.constFind(item.trimmed().toUpper());
        if (u == m_units.constEnd() || u->konversi <= 0) return 1;
        const bool big = sameText(satuan, u->bunit) && !sameText(satuan, u->nunit);
        return big ? u->konversi : 1;
    }

private:
    struct Units {
        QString nunit, bunit;
        double konversi = 1;
    };
    QHash<QString, Units> m_units;
};

// Every return of the sales `nomors` (by the sale's number in upper case),
// in the order made, with the goods each took back.
QHash<QString, std::vector<ReturnedGoods>> readReturnedGoods(Database& db, const QStringList& nomors) {
    QHash<QString, std::vector<ReturnedGoods>> out;
    struct Line {
        QString sale, retur, kode, satuan;
        double jumlah;
    };
    std::vector<Line> lines;
    QStringList codes;
    inListBatches(nomors, [&](const QString& marks, const QVariantList& params) {
        db.eachRow(QStringLiteral("SELECT no_trans, nomor, total, ppn FROM hrjual WHERE no_trans IN (%1) ORDER BY "
                                  "tanggal, nomor")
                       .arg(marks),
                   params, [&](const QSqlQuery& q) {
                       out[q.value(0).toString().trimmed().toUpper()].push_back(
                           {q.value(1).toString(), senOf(q.value(2).toDouble()), senOf(q.value(3).toDouble()), {}});
                   });
        db.eachRow(QStringLiteral("SELECT r.no_trans, r.nomor, d.kode, d.jumlah, d.satuan FROM drjual d JOIN hrjual r "
                                  "ON r.nomor = d.nomor WHERE r.no_trans IN (%1) ORDER BY d.id")
                       .arg(marks),
                   params, [&](const QSqlQuery& q) {
                       lines.push_back({q.value(0).toString().trimmed().toUpper(), q.value(1).toString().toUpper(),
                                        q.value(2).toString(), q.value(4).toString(), q.value(3).toDouble()});
                       codes << q.value(2).toString();
                   });
    });
    const UnitFactors units(db, codes);
    for (const Line& l : lines) {
        auto sale = out.find(l.sale);
        if (sale == out.end()) continue;
        for (ReturnedGoods& r : *sale)
            if (r.nomor.toUpper() == l.retur)
                r.small.emplace_back(l.kode.trimmed().toUpper(), l.jumlah * units.of(l.kode, l.satuan));
    }
    return out;
}

// The lines of the sales `nomors` (by the sale's number in upper case), in entry order.
QHash<QString, std::vector<SoldLine>> readSoldLines(Database& db, const QStringList& nomors) {
    QHash<QString, std::vector<SoldLine>> out;
    std::vector<std::pair<QString, QString>> units;  // per line read: item, unit
    std::vector<std::pair<QString, size_t>> where;
    QStringList codes;
    inListBatches(nomors, [&](const QString& marks, const QVariantList& params) {
        db.eachRow(QStringLiteral("SELECT nomor, kode, jumlah, satuan, total FROM dpenjualan WHERE nomor IN (%1) "
                                  "ORDER BY id")
                       .arg(marks),
                   params, [&](const QSqlQuery& q) {
                       const QString sale = q.value(0).toString().toUpper();
                       std::vector<SoldLine>& lines = out[sale];
                       where.emplace_back(sale, lines.size());
                       units.emplace_back(q.value(1).toString(), q.value(3).toString());
                       codes << q.value(1).toString();
                       lines.push_back({q.value(1).toString().trimmed().toUpper(), q.value(2).toDouble(), 1,
                                        senOf(q.value(4).toDouble())});
                   });
    });
    const UnitFactors factors(db, codes);
    for (size_t i = 0; i < where.size(); ++i)
        out[where[i].first][where[i].second].factor = factors.of(units[i].first, units[i].second);
    return out;
}

struct FakturMark {
    QString ekspor;
    QString number;  // empty until known
};

struct FakturVoid {
    QString number;
    QString jenis;
};

// What the records hold of one sale.
struct FakturRecords {
    QString nomor;
    QString number;
    qint64 totalSen = 0, ppnSen = 0;
    std::vector<FakturMark> marks;  // in the order written
    std::vector<FakturVoid> voids;  // in the order recorded
    // Read only for a sale cancelled once:
    std::vector<ReturnedGoods> returns;
    std::vector<SoldLine> lines;
    QHash<QString, QSet<QString>> nettedBy;  // export -> returns (upper case) its faktur took off
    QHash<QString, FakturSent> sent;         // export -> what its faktur carried
};

// The mark of the faktur that stands: the one of the number the sale
// carries, else the last one sent and not replaced.
const FakturMark* standingMark(const FakturRecords& r, const QSet<QString>& replaced) {
    for (const FakturMark& m : r.marks)
        if (!r.number.isEmpty() && m.number == r.number) return &m;
    for (auto m = r.marks.rbegin(); m != r.marks.rend(); ++m)
        if (m->number.isEmpty() || !replaced.contains(m->number)) return &*m;
    return r.marks.empty() ? nullptr : &r.marks.back();
}

// The state of one sale from its records. The returns' figures are read
// only for a sale cancelled once.
SaleFaktur stateOf(const FakturRecords& r) {
    SaleFaktur f;
    f.nomor = r.nomor;
    f.carriedDppSen = r.totalSen;
    f.carriedPpnSen = r.ppnSen;
    QSet<QString> replaced;
    for (const FakturVoid& v : r.voids) {
        if (v.jenis == kVoidReplaced)
            replaced.insert(v.number);
        else
            f.afterCancellation = true;
    }
    if (!r.number.isEmpty()) {
        f.state = FakturState::Sent;
        f.number = r.number;
    } else if (!r.marks.empty()) {
        const bool allReplaced = std::all_of(r.marks.begin(), r.marks.end(), [&](const FakturMark& m) {
            return !m.number.isEmpty() && replaced.contains(m.number);
        });
        f.state = allReplaced ? FakturState::Replaced : FakturState::Sent;
        if (allReplaced) f.number = r.marks.back().number;
    } else if (!r.voids.empty() && r.voids.back().jenis == kVoidReplaced) {
        f.state = FakturState::Replaced;
        f.number = r.voids.back().number;
    } else if (f.afterCancellation) {
        f.state = FakturState::Cancelled;
        f.number = r.voids.back().number;
    }
    if (!f.afterCancellation) return f;
    // After a cancellation: a faktur sent since left out the returns its
    // mark recorded; while none is sent, every return waits for the next.
    QSet<QString> netted;
    if (f.live()) {
        for (const FakturMark& m : r.marks) netted += r.nettedBy.value(m.ekspor);
    } else {
        for (const ReturnedGoods& ret : r.returns) netted.insert(ret.nomor.toUpper());
    }
    for (const ReturnedGoods& ret : r.returns) {
        if (!netted.contains(ret.nomor.toUpper())) continue;
        f.netted.insert(ret.nomor.toUpper());
        f.nettedPpnSen += ret.ppnSen;
        f.nettedTotalSen += ret.totalSen;
    }
    if (f.live()) {
        // What the faktur sent since carried.
        if (const FakturMark* m = standingMark(r, replaced); m && r.sent.contains(m->ekspor)) {
            f.carriedDppSen = r.sent.value(m->ekspor).dppSen;
            f.carriedPpnSen = r.sent.value(m->ekspor).bookedPpnSen;
        } else {
            f.carriedDppSen = r.totalSen - f.nettedTotalSen;
            f.carriedPpnSen = r.ppnSen - f.nettedPpnSen;
        }
        return f;
    }
    const KeptGoods kept = keptGoods(r.lines, r.totalSen, r.ppnSen, r.returns);
    f.carriedDppSen = kept.baseSen;
    f.carriedPpnSen = kept.ppnSen;
    if (f.state == FakturState::Cancelled && kept.nothing) f.state = FakturState::NotNeeded;
    return f;
}

}  // namespace

QHash<QString, SaleFaktur> saleFakturStates(Database& db, const QStringList& nomors) {
    QHash<QString, FakturRecords> records;
    QStringList cancelled;
    inListBatches(nomors, [&](const QString& marks, const QVariantList& params) {
        db.eachRow(
            QStringLiteral("SELECT nomor, no_faktur_pajak, total, ppn FROM hpenjualan WHERE nomor IN (%1)").arg(marks),
            params, [&](const QSqlQuery& q) {
                FakturRecords& r = records[q.value(0).toString().toUpper()];
                r.nomor = q.value(0).toString();
                r.number = q.value(1).toString().trimmed();
                r.totalSen = senOf(q.value(2).toDouble());
                r.ppnSen = senOf(q.value(3).toDouble());
            });
        db.eachRow(QStringLiteral("SELECT nomor, ekspor, no_faktur_pajak FROM ekspor_coretax_penjualan WHERE nomor IN "
                                  "(%1) ORDER BY id")
                       .arg(marks),
                   params, [&](const QSqlQuery& q) {
                       const auto r = records.find(q.value(0).toString().toUpper());
                       if (r != records.end()) r->marks.push_back({q.value(1).toString(), q.value(2).toString()});
                   });
        db.eachRow(QStringLiteral("SELECT nomor, no_faktur_pajak, jenis FROM batal_coretax WHERE nomor IN (%1) ORDER "
                                  "BY id")
                       .arg(marks),
                   params, [&](const QSqlQuery& q) {
                       const auto r = records.find(q.value(0).toString().toUpper());
                       if (r == records.end()) return;
                       r->voids.push_back({q.value(1).toString(), q.value(2).toString()});
                       if (q.value(2).toString() != kVoidReplaced) cancelled << r->nomor;
                   });
    });
    cancelled.removeDuplicates();
    // The returns, lines and fakturs sent, only of the sales cancelled once (few).
    const QHash<QString, std::vector<ReturnedGoods>> returned = readReturnedGoods(db, cancelled);
    const QHash<QString, std::vector<SoldLine>> sold = readSoldLines(db, cancelled);
    const QHash<QString, std::vector<FakturSent>> sent = faktursSent(db, cancelled);
    inListBatches(cancelled, [&](const QString& some, const QVariantList& which) {
        db.eachRow(
            QStringLiteral("SELECT nomor, ekspor, retur FROM ekspor_coretax_retur WHERE nomor IN (%1)").arg(some),
            which, [&](const QSqlQuery& q) {
                const auto r = records.find(q.value(0).toString().toUpper());
                if (r != records.end()) r->nettedBy[q.value(1).toString()].insert(q.value(2).toString().toUpper());
            });
    });
    for (const QString& nomor : cancelled) {
        FakturRecords& r = records[nomor.toUpper()];
        r.returns = returned.value(nomor.toUpper());
        r.lines = sold.value(nomor.toUpper());
        for (const FakturSent& f : sent.value(nomor.toUpper())) r.sent.insert(f.ekspor, f);
    }
    QHash<QString, SaleFaktur> out;
    out.reserve(records.size());
    for (auto it = records.cbegin(); it != records.cend(); ++it) out.insert(it.key(), stateOf(*it));
    return out;
}

bool saleReturnedWhole(Database& db, const QString& nomor) {
    const QVariantList h = db.firstRow(QStringLiteral("SELECT total, ppn FROM hpenjualan WHERE nomor = ?"), {nomor});
    if (h.isEmpty()) return false;
    const QString key = nomor.toUpper();
    return keptGoods(readSoldLines(db, {nomor}).value(key), senOf(h[0].toDouble()), senOf(h[1].toDouble()),
                     readReturnedGoods(db, {nomor}).value(key))
        .nothing;
}

namespace {

// The sales among `nomors` whose faktur was cancelled once, as stored.
QStringList cancelledOnce(Database& db, const QStringList& nomors) {
    QStringList out;
    inListBatches(nomors, [&](const QString& marks, const QVariantList& params) {
        db.eachRow(QStringLiteral("SELECT DISTINCT nomor FROM batal_coretax WHERE jenis = 'batal' AND nomor IN (%1)")
                       .arg(marks),
                   params, [&](const QSqlQuery& q) { out << q.value(0).toString(); });
    });
    return out;
}

}  // namespace

void takeReturnsOffCancelledSales(Database& db, QHash<QString, PpnSale>& sales) {
    QStringList nomors;
    for (const PpnSale& s : sales) nomors << s.nomor;
    const QStringList cancelled = cancelledOnce(db, nomors);
    if (cancelled.isEmpty()) return;
    const QHash<QString, std::vector<ReturnedGoods>> returned = readReturnedGoods(db, cancelled);
    QStringList codes;
    for (const QString& nomor : cancelled)
        if (const auto sale = sales.constFind(nomor.toUpper()); sale != sales.constEnd())
            for (const PpnSaleLine& line : sale->lines) codes << line.kode;
    const UnitFactors units(db, codes);
    for (const QString& nomor : cancelled) {
        const auto sale = sales.find(nomor.toUpper());
        if (sale == sales.end()) continue;
        sale->afterCancellation = true;
        const std::vector<ReturnedGoods> returns = returned.value(nomor.toUpper());
        if (returns.empty()) continue;
        for (const ReturnedGoods& r : returns) sale->returnsTaken << r.nomor;
        std::vector<SoldLine> lines;
        for (const PpnSaleLine& line : sale->lines)
            lines.push_back(
                {line.kode.trimmed().toUpper(), line.jumlah, units.of(line.kode, line.satuan), senOf(line.total)});
        const KeptGoods kept = keptGoods(lines, senOf(sale->total), senOf(sale->ppn), returns);
        std::vector<PpnSaleLine> keptLines;
        for (size_t i = 0; i < sale->lines.size() && !kept.nothing; ++i) {
            if (kept.jumlah[i] == 0) continue;
            PpnSaleLine line = sale->lines[i];
            line.jumlah = kept.jumlah[i];
            line.total = double(kept.totalSen[i]) / 100.0;
            keptLines.push_back(std::move(line));
        }
        sale->lines = std::move(keptLines);
        sale->total = double(kept.baseSen) / 100.0;
        sale->ppn = double(kept.ppnSen) / 100.0;
    }
}

void recordReturnsTaken(Database& db, const QString& ekspor, const QStringList& nomors) {
    std::vector<QVariantList> rows;
    inListBatches(cancelledOnce(db, nomors), [&](const QString& marks, const QVariantList& params) {
        db.eachRow(QStringLiteral("SELECT no_trans, nomor FROM hrjual WHERE no_trans IN (%1)").arg(marks), params,
                   [&](const QSqlQuery& q) {
                       rows.push_back({ekspor, q.value(0).toString(), q.value(1).toString()});
                   });
    });
    if (!rows.empty())
        db.insertRows(QStringLiteral("ekspor_coretax_retur"), QStringLiteral("ekspor, nomor, retur"), rows);
}

void recordFakturs(Database& db, const QString& ekspor, const std::vector<CoretaxInvoice>& invoices) {
    // Written a slice of invoices at a time: a year's export holds its
    // invoices already, and the records' rows beside them all would double it.
    constexpr size_t kSlice = 500;
    std::vector<QVariantList> heads, goods;
    const auto write = [&] {
        if (!heads.empty())
            db.insertRows(QStringLiteral("faktur_coretax"),
                          QStringLiteral("ekspor, nomor, dpp, dpp_lain, ppn, ppn_buku"), heads);
        if (!goods.empty())
            db.insertRows(QStringLiteral("faktur_coretax_barang"),
                          QStringLiteral("ekspor, nomor, baris, kode, nama, satuan, jumlah, harga, potongan, dpp, "
                                         "dpp_lain, ppn"),
                          goods);
        heads.clear();
        goods.clear();
    };
    QSet<QString> seen;  // a sale is one faktur of the export however often it was listed
    for (const CoretaxInvoice& inv : invoices) {
        if (seen.contains(inv.refDesc.toUpper())) continue;
        seen.insert(inv.refDesc.toUpper());
        qint64 dpp = 0, other = 0, vat = 0;
        int line = 0;
        for (const CoretaxGoodService& g : inv.goods) {
            dpp += g.taxBase;
            other += g.otherTaxBase;
            vat += g.vat;
            goods.push_back({ekspor, inv.refDesc, ++line, g.item, g.name, textOrNull(g.satuan), g.qty, g.price,
                             g.totalDiscount, g.taxBase, g.otherTaxBase, g.vat});
        }
        heads.push_back({ekspor, inv.refDesc, dpp, other, vat, inv.bookedVat});
        if (heads.size() == kSlice) write();
    }
    write();
}

void dropExportFakturs(Database& db, const QString& ekspor) {
    db.run(QStringLiteral("DELETE FROM faktur_coretax_barang WHERE ekspor = ? AND nomor IN (SELECT f.nomor FROM "
                          "faktur_coretax f WHERE f.ekspor = ?)"),
           {ekspor, ekspor});
    db.run(QStringLiteral("DELETE FROM faktur_coretax WHERE ekspor = ?"), {ekspor});
}

QString fakturStateText(const SaleFaktur& faktur) {
    switch (faktur.state) {
        case FakturState::NotSent: return QStringLiteral("belum diekspor");
        case FakturState::Sent: return QStringLiteral("diekspor");
        case FakturState::Replaced: return QStringLiteral("diganti");
        case FakturState::Cancelled: return QStringLiteral("dibatalkan di Coretax");
        case FakturState::NotNeeded: return QStringLiteral("diretur seluruhnya");
    }
    return {};
}

QString fakturStateLine(const SaleFaktur& faktur) {
    QString line = fakturStateText(faktur);
    switch (faktur.state) {
        case FakturState::Sent:
            // A faktur sent and not numbered yet says nothing more than its mark.
            if (faktur.number.isEmpty() && !faktur.afterCancellation) return {};
            if (!faktur.number.isEmpty()) line += QStringLiteral(", No. Faktur Pajak %1").arg(faktur.number);
            break;
        case FakturState::Replaced:
            line += QStringLiteral(" (%1 tidak berlaku, nomor penggantinya belum diketahui)").arg(faktur.number);
            break;
        case FakturState::Cancelled:
        case FakturState::NotNeeded: line += QStringLiteral(" (%1 tidak berlaku)").arg(faktur.number); break;
        case FakturState::NotSent: break;
    }
    if (faktur.afterCancellation && faktur.live()) line += QStringLiteral("; faktur sebelumnya dibatalkan di Coretax");
    return line;
}

}  // namespace bx
