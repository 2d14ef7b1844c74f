#include "tax/ppn_faktur_state.h"

#include "core/database.h"
#include "platform/agreement.h"
#include "platform/errors.h"
#include "platform/format.h"
#include "platform/values.h"
#include "tax/ppn_export.h"
#include "tax/ppn_export_coretax.h"
#include "tax/sale_goods_kept.h"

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

// A number given to the sale after a cancellation that no faktur sent from
// here carries: what it holds in the books' terms and the returns it left out.
struct NumberGiven {
    qint64 dppSen = 0, ppnSen = 0;
    QSet<QString> returns;  // upper case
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
    QHash<QString, NumberGiven> given;       // number -> a faktur made in Coretax's own form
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
    // A number no faktur sent from here carries, given after the
    // cancellation: the faktur of the goods kept when it was given.
    const bool ownForm =
        f.live() && !r.number.isEmpty() && r.given.contains(r.number) &&
        std::none_of(r.marks.begin(), r.marks.end(), [&](const FakturMark& m) { return m.number == r.number; });
    if (ownForm) {
        netted = r.given.value(r.number).returns;
    } else if (f.live()) {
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
    if (ownForm) {
        f.carriedDppSen = r.given.value(r.number).dppSen;
        f.carriedPpnSen = r.given.value(r.number).ppnSen;
        return f;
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
    if (!kept.nothing && !kept.unsure.isEmpty()) {
        // Which line a return took back changes the figures: none is guessed.
        f.unanswered = kept.unsure;
        f.carriedDppSen = r.totalSen - f.nettedTotalSen;
        f.carriedPpnSen = r.ppnSen - f.nettedPpnSen;
        return f;
    }
    f.carriedDppSen = kept.baseSen;
    f.carriedPpnSen = kept.ppnSen;
    if (f.state == FakturState::Cancelled && kept.nothing) f.state = FakturState::NotNeeded;
    return f;
}

}  // namespace

namespace {

// The states of `nomors`; where `cancelling` names a sale (by its number in
// upper case), as a list's cancellation with a replacement leaves its
// records once written (tax/ppn_tax_list.cpp): the marks of each number's
// faktur go (those known to carry it, or the one of its export), the number
// goes where the sale carries it, and the number is void as cancelled.
QHash<QString, SaleFaktur> readSaleFakturStates(Database& db, const QStringList& nomors,
                                                const QHash<QString, ListCancelling>& cancelling) {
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
    for (auto c = cancelling.cbegin(); c != cancelling.cend(); ++c) {
        const auto r = records.find(c.key());
        if (r == records.end()) continue;
        for (const QString& number : c->numbers) {
            auto& marks = r->marks;
            marks.erase(
                std::remove_if(marks.begin(), marks.end(), [&](const FakturMark& m) { return m.number == number; }),
                marks.end());
            if (const QString ekspor = c->exportOf.value(number); !ekspor.isEmpty())
                if (const auto m = std::find_if(
                        marks.begin(), marks.end(),
                        [&](const FakturMark& mark) { return mark.number.isEmpty() && mark.ekspor == ekspor; });
                    m != marks.end())
                    marks.erase(m);
            if (r->number == number) r->number.clear();
            r->voids.push_back({number, kVoidCancelled});
        }
        cancelled << r->nomor;
    }
    cancelled.removeDuplicates();
    // The returns, lines and fakturs sent, only of the sales cancelled once (few).
    const QHash<QString, std::vector<SoldLine>> sold = readSoldLines(db, cancelled);
    const QHash<QString, std::vector<ReturnedGoods>> returned = readLinkedReturns(db, cancelled, sold);
    const QHash<QString, std::vector<FakturSent>> sent = faktursSent(db, cancelled);
    inListBatches(cancelled, [&](const QString& some, const QVariantList& which) {
        db.eachRow(
            QStringLiteral("SELECT nomor, no_faktur_pajak, dpp, ppn FROM faktur_nomor WHERE nomor IN (%1)").arg(some),
            which, [&](const QSqlQuery& q) {
                const auto r = records.find(q.value(0).toString().toUpper());
                if (r == records.end()) return;
                NumberGiven& g = r->given[q.value(1).toString()];
                g.dppSen = q.value(2).toLongLong();
                g.ppnSen = q.value(3).toLongLong();
            });
        db.eachRow(QStringLiteral("SELECT nomor, no_faktur_pajak, retur FROM faktur_nomor_retur WHERE nomor IN (%1)")
                       .arg(some),
                   which, [&](const QSqlQuery& q) {
                       const auto r = records.find(q.value(0).toString().toUpper());
                       if (r != records.end())
                           r->given[q.value(1).toString()].returns.insert(q.value(2).toString().toUpper());
                   });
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

}  // namespace

QHash<QString, SaleFaktur> saleFakturStates(Database& db, const QStringList& nomors) {
    return readSaleFakturStates(db, nomors, {});
}

QHash<QString, SaleFaktur> saleFakturStatesCancelling(Database& db, const QHash<QString, ListCancelling>& cancelling) {
    QStringList nomors;
    for (auto c = cancelling.cbegin(); c != cancelling.cend(); ++c) nomors << c.key();
    return readSaleFakturStates(db, nomors, cancelling);
}

bool saleReturnedWhole(Database& db, const QString& nomor) {
    const QVariantList h = db.firstRow(QStringLiteral("SELECT total, ppn FROM hpenjualan WHERE nomor = ?"), {nomor});
    if (h.isEmpty()) return false;
    const QString key = nomor.toUpper();
    const QHash<QString, std::vector<SoldLine>> sold = readSoldLines(db, {nomor});
    return keptGoods(sold.value(key), senOf(h[0].toDouble()), senOf(h[1].toDouble()),
                     readLinkedReturns(db, {nomor}, sold).value(key))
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
    const QHash<QString, std::vector<SoldLine>> sold = readSoldLines(db, cancelled);
    const QHash<QString, std::vector<ReturnedGoods>> returned = readLinkedReturns(db, cancelled, sold);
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
        // The sale's lines as read, in their order (the ones the goods kept name).
        std::vector<SoldLine> lines = sold.value(nomor.toUpper());
        if (lines.size() != sale->lines.size()) continue;
        const KeptGoods kept = keptGoods(lines, senOf(sale->total), senOf(sale->ppn), returns);
        sale->returnsUnlinked = kept.unlinked;
        std::vector<PpnSaleLine> keptLines;
        for (const KeptPiece& piece : kept.pieces) {
            PpnSaleLine line = sale->lines[piece.line];
            line.jumlah = piece.jumlah;
            line.total = double(piece.totalSen) / 100.0;
            if (piece.small) {
                // Below one unit of the line: the item's small unit at the line's price per small unit.
                const double k = lines[piece.line].factor;
                line.satuan = units.smallUnit(line.kode);
                line.harga /= k;
                line.hargaAsli /= k;
            }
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

void recordNumberGiven(Database& db, const QString& nomor, const QString& number,
                       const std::vector<qint64>& listVatSen) {
    if (number.isEmpty() || cancelledOnce(db, {nomor}).isEmpty()) return;
    // A faktur sent from here that carries the number is its own record.
    if (db.scalar(QStringLiteral("SELECT count(*) FROM ekspor_coretax_penjualan WHERE nomor = ? AND no_faktur_pajak = "
                                 "?"),
                  {nomor, number})
                .toInt() > 0 ||
        db.scalar(QStringLiteral("SELECT count(*) FROM faktur_nomor WHERE nomor = ? AND no_faktur_pajak = ?"),
                  {nomor, number})
                .toInt() > 0)
        return;
    const QVariantList h =
        db.firstRow(QStringLiteral("SELECT nomor, total, ppn FROM hpenjualan WHERE nomor = ?"), {nomor});
    if (h.isEmpty()) return;
    const QString key = nomor.toUpper();
    const QHash<QString, std::vector<SoldLine>> sold = readSoldLines(db, {nomor});
    const std::vector<ReturnedGoods> returns = readLinkedReturns(db, {nomor}, sold).value(key);
    const qint64 wholeDpp = senOf(h[1].toDouble()), wholePpn = senOf(h[2].toDouble());
    const KeptGoods kept = keptGoods(sold.value(key), wholeDpp, wholePpn, returns);
    // A list's VAT tells which goods the faktur holds: those kept, or the
    // whole sale (its returns then go against it as any return). Within
    // the rupiah or two a list may show apart from the books.
    const auto fits = [&](qint64 vat) {
        return std::any_of(listVatSen.begin(), listVatSen.end(), [&](qint64 v) { return std::abs(v - vat) < 200; });
    };
    const bool whole = !returns.empty() && !listVatSen.empty() && !fits(kept.ppnSen) && fits(wholePpn);
    // Neither (the clerk agreed, otherGoodsAgreed): what Coretax holds, at the sale's rate.
    const bool other = !listVatSen.empty() && !fits(kept.ppnSen) && !fits(wholePpn);
    if (!whole && !other && !kept.unlinked.isEmpty())
        throw ValidationError(QStringLiteral("Nomor Faktur Pajak %1 penjualan %2 tidak disimpan: %3.")
                                  .arg(number, h[0].toString(), unlinkedReturnsText(kept.unlinked)));
    const qint64 otherDpp =
        other && wholePpn != 0 ? std::llround(double(listVatSen.front()) * double(wholeDpp) / double(wholePpn)) : 0;
    db.run(QStringLiteral("INSERT INTO faktur_nomor (nomor, no_faktur_pajak, dpp, ppn) VALUES (?, ?, ?, ?)"),
           {h[0].toString(), number,
            whole   ? wholeDpp
            : other ? otherDpp
                    : kept.baseSen,
            whole   ? wholePpn
            : other ? listVatSen.front()
                    : kept.ppnSen});
    if (whole) return;
    std::vector<QVariantList> rows;
    for (const ReturnedGoods& r : returns) rows.push_back({h[0].toString(), number, r.nomor});
    if (!rows.empty())
        db.insertRows(QStringLiteral("faktur_nomor_retur"), QStringLiteral("nomor, no_faktur_pajak, retur"), rows);
}

QString otherGoodsToken(const QString& nomor, const QString& number, qint64 vatSen) {
    return QStringLiteral("%1,%2,%3").arg(nomor.toUpper(), number).arg(vatSen);
}

bool otherGoodsAgreed(const QString& token) {
    const QStringList keys = agreedKeys();
    return std::any_of(keys.begin(), keys.end(), [&](const QString& k) {
        return k.startsWith(QLatin1String("ppn-faktur-coretax;")) && k.contains(u';' + token + u';');
    });
}

void requireOtherGoodsAgreed(const std::vector<std::pair<QString, QString>>& rows) {
    if (rows.empty()) return;
    QString key = QStringLiteral("ppn-faktur-coretax;");
    QStringList lines;
    for (const auto& [token, line] : rows) {
        key += token + u';';
        lines << line;
    }
    throw AgreementNeeded(key,
                          QStringLiteral("PPN faktur berikut di daftar Coretax bukan PPN seluruh penjualannya dan "
                                         "bukan PPN barang yang tidak diretur:\n%1\n\nSimpan nomornya sebagai faktur "
                                         "ber-PPN itu, tanpa retur yang sudah dicatat?")
                              .arg(lines.join(u'\n')),
                          QStringLiteral("Daftar tidak dibaca, tidak ada yang disimpan: PPN faktur berikut bukan PPN "
                                         "penjualannya:\n%1")
                              .arg(lines.join(u'\n')));
}

QString fakturStateText(const SaleFaktur& faktur) {
    switch (faktur.state) {
        case FakturState::NotSent: return QStringLiteral("belum diekspor");
        case FakturState::Sent: return QStringLiteral("diekspor");
        case FakturState::Replaced: return QStringLiteral("diganti");
        case FakturState::Cancelled:
            return faktur.known() ? QStringLiteral("dibatalkan di Coretax")
                                  : QStringLiteral("dibatalkan di Coretax, baris retur belum dijawab");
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
