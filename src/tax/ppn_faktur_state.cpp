#include "tax/ppn_faktur_state.h"

#include "core/database.h"
#include "platform/format.h"
#include "tax/ppn_export.h"

#include <QSqlQuery>
#include <QVariant>
#include <algorithm>
#include <cmath>
#include <vector>

namespace bx {

namespace {

qint64 senOf(double v) { return std::llround(v * 100.0); }

struct FakturMark {
    QString ekspor;
    QString number;  // empty until known
};

struct FakturVoid {
    QString number;
    QString jenis;
};

struct FakturReturn {
    QString nomor;
    qint64 totalSen = 0;
    qint64 ppnSen = 0;
};

// What the records hold of one sale.
struct FakturRecords {
    QString nomor;
    QString number;
    qint64 totalSen = 0;
    std::vector<FakturMark> marks;  // in the order written
    std::vector<FakturVoid> voids;  // in the order recorded
    std::vector<FakturReturn> returns;
    qint64 linesSen = 0;
    QHash<QString, QSet<QString>> nettedBy;  // export -> returns (upper case) its faktur took off
};

// The state of one sale from its records. The returns' figures are read
// only for a sale cancelled once.
SaleFaktur stateOf(const FakturRecords& r) {
    SaleFaktur f;
    f.nomor = r.nomor;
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
        for (const FakturReturn& ret : r.returns) netted.insert(ret.nomor.toUpper());
    }
    qint64 returnedSen = 0;
    for (const FakturReturn& ret : r.returns) {
        returnedSen += ret.totalSen;
        if (!netted.contains(ret.nomor.toUpper())) continue;
        f.netted.insert(ret.nomor.toUpper());
        f.nettedPpnSen += ret.ppnSen;
        f.nettedTotalSen += ret.totalSen;
    }
    // Every good came back: the returns reach the goods sold (the lines at
    // the sale's prices; a sale without lines, its base).
    const qint64 sold = r.linesSen != 0 ? r.linesSen : r.totalSen;
    if (f.state == FakturState::Cancelled && !r.returns.empty() && returnedSen >= sold)
        f.state = FakturState::NotNeeded;
    return f;
}

}  // namespace

QHash<QString, SaleFaktur> saleFakturStates(Database& db, const QStringList& nomors) {
    QHash<QString, FakturRecords> records;
    inListBatches(nomors, [&](const QString& marks, const QVariantList& params) {
        db.eachRow(
            QStringLiteral("SELECT nomor, no_faktur_pajak, total FROM hpenjualan WHERE nomor IN (%1)").arg(marks),
            params, [&](const QSqlQuery& q) {
                FakturRecords& r = records[q.value(0).toString().toUpper()];
                r.nomor = q.value(0).toString();
                r.number = q.value(1).toString().trimmed();
                r.totalSen = senOf(q.value(2).toDouble());
            });
        db.eachRow(QStringLiteral("SELECT nomor, ekspor, no_faktur_pajak FROM ekspor_coretax_penjualan WHERE nomor IN "
                                  "(%1) ORDER BY id")
                       .arg(marks),
                   params, [&](const QSqlQuery& q) {
                       const auto r = records.find(q.value(0).toString().toUpper());
                       if (r != records.end()) r->marks.push_back({q.value(1).toString(), q.value(2).toString()});
                   });
        QStringList cancelled;
        db.eachRow(QStringLiteral("SELECT nomor, no_faktur_pajak, jenis FROM batal_coretax WHERE nomor IN (%1) ORDER "
                                  "BY id")
                       .arg(marks),
                   params, [&](const QSqlQuery& q) {
                       const auto r = records.find(q.value(0).toString().toUpper());
                       if (r == records.end()) return;
                       r->voids.push_back({q.value(1).toString(), q.value(2).toString()});
                       if (q.value(2).toString() != kVoidReplaced) cancelled << r->nomor;
                   });
        cancelled.removeDuplicates();
        // The returns, only of the sales cancelled once (few).
        inListBatches(cancelled, [&](const QString& some, const QVariantList& which) {
            db.eachRow(QStringLiteral("SELECT no_trans, nomor, total, ppn FROM hrjual WHERE no_trans IN (%1) ORDER BY "
                                      "tanggal, nomor")
                           .arg(some),
                       which, [&](const QSqlQuery& q) {
                           const auto r = records.find(q.value(0).toString().trimmed().toUpper());
                           if (r != records.end())
                               r->returns.push_back(
                                   {q.value(1).toString(), senOf(q.value(2).toDouble()), senOf(q.value(3).toDouble())});
                       });
            db.eachRow(QStringLiteral("SELECT nomor, total FROM dpenjualan WHERE nomor IN (%1)").arg(some), which,
                       [&](const QSqlQuery& q) {
                           const auto r = records.find(q.value(0).toString().toUpper());
                           if (r != records.end()) r->linesSen += senOf(q.value(1).toDouble());
                       });
            db.eachRow(
                QStringLiteral("SELECT nomor, ekspor, retur FROM ekspor_coretax_retur WHERE nomor IN (%1)").arg(some),
                which, [&](const QSqlQuery& q) {
                    const auto r = records.find(q.value(0).toString().toUpper());
                    if (r != records.end()) r->nettedBy[q.value(1).toString()].insert(q.value(2).toString().toUpper());
                });
        });
    });
    QHash<QString, SaleFaktur> out;
    out.reserve(records.size());
    for (auto it = records.cbegin(); it != records.cend(); ++it) out.insert(it.key(), stateOf(*it));
    return out;
}

bool saleReturnedWhole(Database& db, const QString& nomor) {
    FakturRecords r;
    db.eachRow(QStringLiteral("SELECT total FROM hpenjualan WHERE nomor = ?"), {nomor},
               [&](const QSqlQuery& q) { r.totalSen = senOf(q.value(0).toDouble()); });
    db.eachRow(QStringLiteral("SELECT total FROM dpenjualan WHERE nomor = ?"), {nomor},
               [&](const QSqlQuery& q) { r.linesSen += senOf(q.value(0).toDouble()); });
    qint64 returned = 0;
    int returns = 0;
    db.eachRow(QStringLiteral("SELECT total FROM hrjual WHERE no_trans = ?"), {nomor}, [&](const QSqlQuery& q) {
        returned += senOf(q.value(0).toDouble());
        ++returns;
    });
    return returns > 0 && returned >= (r.linesSen != 0 ? r.linesSen : r.totalSen);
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

// A line less the value returned of its item (taken from `left`, what the
// returns still hold of that item); its quantity in proportion.
void takeOffLine(PpnSaleLine& line, qint64& left) {
    const qint64 total = senOf(line.total);
    if (left <= 0 || total <= 0) return;
    const qint64 taken = std::min(total, left);
    left -= taken;
    const qint64 kept = total - taken;
    line.jumlah = std::round(line.jumlah * double(kept) / double(total) * 1e6) / 1e6;
    line.total = double(kept) / 100.0;
}

}  // namespace

void takeReturnsOffCancelledSales(Database& db, QHash<QString, PpnSale>& sales) {
    QStringList nomors;
    for (const PpnSale& s : sales) nomors << s.nomor;
    const QStringList cancelled = cancelledOnce(db, nomors);
    if (cancelled.isEmpty()) return;
    struct Returned {
        qint64 totalSen = 0, ppnSen = 0;
        QStringList returns;
        QHash<QString, qint64> byItem;  // value returned of each item, in sen
    };
    QHash<QString, Returned> returned;
    inListBatches(cancelled, [&](const QString& marks, const QVariantList& params) {
        db.eachRow(QStringLiteral("SELECT no_trans, nomor, total, ppn FROM hrjual WHERE no_trans IN (%1) ORDER BY "
                                  "tanggal, nomor")
                       .arg(marks),
                   params, [&](const QSqlQuery& q) {
                       Returned& r = returned[q.value(0).toString().trimmed().toUpper()];
                       r.returns << q.value(1).toString();
                       r.totalSen += senOf(q.value(2).toDouble());
                       r.ppnSen += senOf(q.value(3).toDouble());
                   });
        db.eachRow(
            QStringLiteral("SELECT r.no_trans, d.kode, d.total FROM drjual d JOIN hrjual r ON r.nomor = d.nomor "
                           "WHERE r.no_trans IN (%1)")
                .arg(marks),
            params, [&](const QSqlQuery& q) {
                returned[q.value(0).toString().trimmed().toUpper()].byItem[q.value(1).toString().trimmed().toUpper()] +=
                    senOf(q.value(2).toDouble());
            });
    });
    for (const QString& nomor : cancelled) {
        const auto sale = sales.find(nomor.toUpper());
        if (sale == sales.end()) continue;
        sale->afterCancellation = true;
        const Returned r = returned.value(nomor.toUpper());
        if (r.returns.isEmpty()) continue;
        sale->returnsTaken = r.returns;
        qint64 linesBefore = 0, linesKept = 0;
        QHash<QString, qint64> left = r.byItem;
        std::vector<PpnSaleLine> kept;
        for (PpnSaleLine& line : sale->lines) {
            linesBefore += senOf(line.total);
            takeOffLine(line, left[line.kode.trimmed().toUpper()]);
            if (senOf(line.total) == 0) continue;
            linesKept += senOf(line.total);
            kept.push_back(line);
        }
        sale->lines = std::move(kept);
        const qint64 base = senOf(sale->total);
        // Prices holding the VAT (the lines above the base): the base in proportion.
        const qint64 keptBase = linesBefore == 0 ? base - r.totalSen
                                : linesBefore == base
                                    ? linesKept
                                    : std::llround(double(base) * double(linesKept) / double(linesBefore));
        sale->total = double(std::max<qint64>(0, keptBase)) / 100.0;
        sale->ppn = double(std::max<qint64>(0, senOf(sale->ppn) - r.ppnSen)) / 100.0;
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
