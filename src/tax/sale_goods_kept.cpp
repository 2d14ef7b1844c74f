/*
 * Works out what a buyer kept after a sale's returns, and stores the clerk's choice of sale line
 * where the records cannot tell. readSoldLines and readReturnedGoods load sale and return lines,
 * with quantities in small units through UnitFactors. readLinkedReturns fills in, for each return
 * line, the sale line it can only be. keptGoods takes each return line off its sale line, or off
 * the item's first lines with room, splits each line kept into whole units and a small-unit
 * remainder, and scales base and VAT by the value kept. unlinkedReturnLines offers the
 * still-unlinked lines of cancelled sales, and linkReturnLine checks and stores an answer.
 */
#include "tax/sale_goods_kept.h"

#include "core/action_rights.h"
#include "core/database.h"
#include "core/unit_of_work.h"
#include "core/user_checks.h"
#include "masterdata/item_units.h"
#include "platform/errors.h"
#include "platform/format.h"
#include "platform/values.h"

#include <QSqlQuery>
#include <QVariant>
#include <algorithm>
#include <cmath>

namespace bx {

namespace {

qint64 keptSen(double v) { return std::llround(v * 100.0); }

// A quantity left over by the floating point of the units' arithmetic.
bool keptNoQuantity(double q, double of) { return q <= 1e-9 * std::max(1.0, std::abs(of)); }

// The price of a sale line per unit of `factor` small units, to the sen.
qint64 linePriceSenIn(const SoldLine& l, double factor) {
    // Price per small unit is harga / l.factor, then times the asked factor: a line at 278400 per
    // unit of 24, asked per 1, gives 11600, or 1160000 sen. A line with a factor of zero or below
    // keeps its own price.
    return keptSen(l.factor > 0 ? l.harga * factor / l.factor : l.harga);
}

}  // namespace

// Works in place on `returns`. A link that is named and valid is kept; a missing one is set only
// where exactly one line fits. Items compare as read, trimmed and upper case on both sides.
void linkReturnedLines(const std::vector<SoldLine>& lines, std::vector<ReturnedGoods>& returns) {
    // Indexes of the sale's lines per item, in the order of `lines`, so `all` and the candidates
    // below keep sale order.
    QHash<QString, std::vector<size_t>> ofItem;
    for (size_t i = 0; i < lines.size(); ++i) ofItem[lines[i].item].push_back(i);
    const auto only = [](const std::vector<size_t>& some) { return some.size() == 1; };
    for (ReturnedGoods& r : returns)
        for (ReturnedLine& rl : r.lines) {
            // An item not on the sale yields an empty list: the named-line check then clears any
            // link, and the line stays 0.
            const std::vector<size_t> all = ofItem.value(rl.item);
            // A named line must be one of the sale's lines of the item.
            if (rl.saleLineId > 0 &&
                std::none_of(all.begin(), all.end(), [&](size_t i) { return lines[i].id == rl.saleLineId; }))
                rl.saleLineId = 0;
            // A line still validly named, or one whose item the sale does not have, leaves nothing
            // to choose.
            if (rl.saleLineId > 0 || all.empty()) continue;
            // The sale's one line of the item is the only line the return can have taken back.
            if (only(all)) {
                rl.saleLineId = lines[all.front()].id;
                continue;
            }
            // The line at the return's price in the return's unit; of several
            // at that price, the one sold in the return's unit. What a sale
            // line records as returned is not read: it does not say which
            // return line took it back, nor at what price.
            std::vector<size_t> atPrice, inUnit;
            // Prices are compared in sen per the return's unit: a return of 1 unit (factor 1) at
            // 11600 matches a line of factor 24 at 278400, since 278400 / 24 = 11600, but not a
            // line of factor 1 at 11000.
            for (size_t i : all)
                if (linePriceSenIn(lines[i], rl.factor) == keptSen(rl.harga)) {
                    atPrice.push_back(i);
                    if (lines[i].factor == rl.factor) inUnit.push_back(i);
                }
            // One line at the price decides. Among several at the price, one sold in the return's
            // unit decides. If no line is at the price, or several are in that unit, the link
            // stays 0.
            if (only(atPrice))
                rl.saleLineId = lines[atPrice.front()].id;
            else if (only(inUnit))
                rl.saleLineId = lines[inUnit.front()].id;
        }
}

// The lines come from readSoldLines and the returns from readLinkedReturns. back[i] collects the
// small units taken off line i, and only afterwards are the lines turned into pieces.
KeptGoods keptGoods(const std::vector<SoldLine>& lines, qint64 baseSen, qint64 ppnSen,
                    const std::vector<ReturnedGoods>& returns) {
    KeptGoods k;
    std::vector<double> back(lines.size(), 0.0);  // small units taken back per line
    QHash<qint64, size_t> indexOf;
    // Sale line ID to index. A repeated ID keeps its last index, since insert replaces.
    for (size_t i = 0; i < lines.size(); ++i) indexOf.insert(lines[i].id, i);
    // The lines each return names first; a line not known then takes from
    // the item's first lines with goods left.
    std::vector<std::pair<const ReturnedLine*, const ReturnedGoods*>> unknown;
    for (const ReturnedGoods& r : returns)
        for (const ReturnedLine& rl : r.lines) {
            // A link to an ID not among these lines is treated like no link at all.
            if (const auto at = indexOf.constFind(rl.saleLineId); rl.saleLineId > 0 && at != indexOf.constEnd())
                back[*at] += rl.small;
            else
                unknown.emplace_back(&rl, &r);
        }
    // Unlinked lines are served only after every linked one, so linked lines claim their room
    // first. Example: line A of 1 unit of 24 and line B of 24 units of 1, with an unlinked return
    // of 30: A takes 24 and B takes 6. Anything beyond all the room is dropped.
    for (const auto& [rl, r] : unknown) {
        double rest = rl->small;
        for (size_t i = 0; i < lines.size() && rest > 0; ++i) {
            if (lines[i].item != rl->item) continue;
            const double room = std::max(0.0, lines[i].jumlah * lines[i].factor - back[i]);
            const double taken = std::min(room, rest);
            back[i] += taken;
            rest -= taken;
        }
        // Each return is listed once, upper case, however many of its lines are unlinked.
        if (!k.unlinked.contains(r->nomor.toUpper())) k.unlinked << r->nomor.toUpper();
        // Lines of the item alike in unit and price give the same figures
        // whichever of them the return took back.
        const SoldLine* first = nullptr;
        bool alike = true;
        for (const SoldLine& l : lines) {
            if (l.item != rl->item) continue;
            if (!first)
                first = &l;
            else if (l.factor != first->factor || keptSen(l.harga) != keptSen(first->harga))
                alike = false;
        }
        // So `unsure` only ever holds returns already in `unlinked`.
        if (!alike && !k.unsure.contains(r->nomor.toUpper())) k.unsure << r->nomor.toUpper();
    }
    qint64 linesBefore = 0, linesKept = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
        const SoldLine& l = lines[i];
        linesBefore += l.totalSen;
        const double lineSmall = l.jumlah * l.factor;
        // A line with nothing taken back is kept whole, at its own quantity and total.
        if (back[i] <= 0) {
            k.pieces.push_back({i, l.jumlah, false, l.totalSen});
            linesKept += l.totalSen;
            continue;
        }
        // A line taken back beyond what it held drops to 0, and float dust is dropped too. A line
        // with a quantity of zero or below gives no piece and adds nothing to linesKept.
        double keptSmall = std::max(0.0, lineSmall - back[i]);
        if (keptNoQuantity(keptSmall, lineSmall)) keptSmall = 0;
        if (keptSmall == 0 || lineSmall <= 0) continue;
        // Value is prorated on small units: a line of 2 units of 12 (24 small) at 2400000 sen with
        // 6 back keeps 18, worth 2400000 × 18 / 24 = 1800000.
        const qint64 value = std::llround(double(l.totalSen) * keptSmall / lineSmall);
        linesKept += value;
        const double inUnit = keptSmall / l.factor;
        // The 1e-9 slack lets a quotient just under a whole number floor to it. In the example,
        // inUnit 1.5 gives whole 1 and below 6.
        const double whole = l.factor > 1 ? std::floor(inUnit + 1e-9) : inUnit;
        const double below = keptSmall - whole * l.factor;  // small units short of a whole unit
        // Either the line is already in the small unit, or what is kept is a whole number of line
        // units. One piece covers it, its quantity rounded to six decimals.
        if (l.factor <= 1 || keptNoQuantity(std::abs(below), keptSmall)) {
            k.pieces.push_back({i, std::round(inUnit * 1e6) / 1e6, false, value});
            continue;
        }
        qint64 wholeValue = 0;
        // A whole of 0 means less than one unit is kept, so only the small-unit piece is written.
        if (whole > 0) {
            wholeValue = std::llround(double(l.totalSen) * whole * l.factor / lineSmall);
            k.pieces.push_back({i, whole, false, wholeValue});
        }
        // The remainder is the value less the whole part, so the pieces add to `value` exactly:
        // 1800000 − 1200000 = 600000 for the 6 small units.
        k.pieces.push_back({i, std::round(below * 1e6) / 1e6, true, value - wholeValue});
    }
    // The returns' totals matter only when the sale has no lines read.
    qint64 returnedSen = 0;
    for (const ReturnedGoods& r : returns) returnedSen += r.totalSen;
    // Without returns this is never set. With returns but no lines, it holds when the returns'
    // totals reach the base; otherwise it holds when no piece is left.
    k.nothing = !returns.empty() && (lines.empty() ? returnedSen >= baseSen : k.pieces.empty());
    if (k.nothing) {
        k.pieces.clear();
        return k;
    }
    // Prices holding the VAT (the lines above the base): the base in proportion.
    k.baseSen = std::max<qint64>(0, linesBefore == 0 ? baseSen - returnedSen
                                    : linesBefore == baseSen
                                        ? linesKept
                                        : std::llround(double(baseSen) * double(linesKept) / double(linesBefore)));
    // The VAT of the goods carried: the sale's at its own rate.
    k.ppnSen = baseSen == 0 ? ppnSen : std::llround(double(ppnSen) * double(k.baseSen) / double(baseSen));
    return k;
}

// Duplicate codes are dropped before the batched IN queries. Keys are trimmed and upper case, and
// a code not found in barang gets no entry.
UnitFactors::UnitFactors(Database& db, const QStringList& codes) {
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

// An item with no entry counts 1 small unit per unit of any name.
double UnitFactors::of(const QString& item, const QString& satuan) const {
    const auto u = m_units.constFind(item.trimmed().toUpper());
    if (u == m_units.constEnd()) return 1;
    return smallUnitsPer(satuan, u->nunit, u->bunit, u->konversi);
}

// An unknown item gives an empty unit name, from the default Units.
QString UnitFactors::smallUnit(const QString& item) const { return m_units.value(item.trimmed().toUpper()).nunit; }

// Runs in two passes. The sale rows are read first, ordered by id, and each row's place is
// remembered. Then one UnitFactors for all the codes sets every line's factor, so barang is
// queried once per batch of codes rather than per row.
QHash<QString, std::vector<SoldLine>> readSoldLines(Database& db, const QStringList& nomors) {
    QHash<QString, std::vector<SoldLine>> out;
    struct Read {
        QString sale;
        size_t at;
        QString kode, satuan;
    };
    std::vector<Read> read;
    QStringList codes;
    inListBatches(nomors, [&](const QString& marks, const QVariantList& params) {
        db.eachRow(QStringLiteral("SELECT nomor, kode, jumlah, satuan, total, ID, harga FROM dpenjualan WHERE nomor IN "
                                  "(%1) ORDER BY id")
                       .arg(marks),
                   params, [&](const QSqlQuery& q) {
                       // Sale keys are upper case, the key every caller looks lines up by.
                       const QString sale = q.value(0).toString().toUpper();
                       std::vector<SoldLine>& lines = out[sale];
                       // The position is taken before push_back, so it is the index the new line
                       // gets.
                       read.push_back({sale, lines.size(), q.value(1).toString(), q.value(3).toString()});
                       codes << q.value(1).toString();
                       SoldLine l;
                       l.id = q.value(5).toLongLong();
                       l.item = q.value(1).toString().trimmed().toUpper();
                       l.jumlah = q.value(2).toDouble();
                       l.totalSen = keptSen(q.value(4).toDouble());
                       l.harga = q.value(6).toDouble();
                       lines.push_back(l);
                   });
    });
    const UnitFactors factors(db, codes);
    for (const Read& r : read) {
        // Until this assignment every line holds the default factor of 1.
        out[r.sale][r.at].factor = factors.of(r.kode, r.satuan);
    }
    return out;
}

// Return headers, ordered by date then number, are grouped under their sale (no_trans, trimmed and
// upper case). Then every return line is converted to small units and attached to its return by
// number. A line whose sale has no header read is skipped.
QHash<QString, std::vector<ReturnedGoods>> readReturnedGoods(Database& db, const QStringList& nomors) {
    QHash<QString, std::vector<ReturnedGoods>> out;
    struct Line {
        QString sale, retur, kode, satuan;
        double jumlah, harga;
        qint64 id, saleLineId;
    };
    std::vector<Line> lines;
    QStringList codes;
    inListBatches(nomors, [&](const QString& marks, const QVariantList& params) {
        db.eachRow(QStringLiteral("SELECT no_trans, nomor, total, ppn FROM hrjual WHERE no_trans IN (%1) ORDER BY "
                                  "tanggal, nomor")
                       .arg(marks),
                   params, [&](const QSqlQuery& q) {
                       out[q.value(0).toString().trimmed().toUpper()].push_back(
                           {q.value(1).toString(), keptSen(q.value(2).toDouble()), keptSen(q.value(3).toDouble()), {}});
                   });
        db.eachRow(QStringLiteral("SELECT r.no_trans, r.nomor, d.kode, d.jumlah, d.satuan, d.harga, d.ID, "
                                  "d.id_dpenjualan FROM drjual d JOIN hrjual r ON r.nomor = d.nomor WHERE r.no_trans "
                                  "IN (%1) ORDER BY d.id")
                       .arg(marks),
                   params, [&](const QSqlQuery& q) {
                       // The struct's order (sale, retur, kode, satuan, jumlah, harga, id,
                       // saleLineId) is why column 4 comes before 3. A NULL id_dpenjualan reads as
                       // 0, meaning not known.
                       lines.push_back({q.value(0).toString().trimmed().toUpper(), q.value(1).toString().toUpper(),
                                        q.value(2).toString(), q.value(4).toString(), q.value(3).toDouble(),
                                        q.value(5).toDouble(), q.value(6).toLongLong(), q.value(7).toLongLong()});
                       codes << q.value(2).toString();
                   });
    });
    const UnitFactors units(db, codes);
    for (const Line& l : lines) {
        auto sale = out.find(l.sale);
        if (sale == out.end()) continue;
        // Matched by return number in upper case. Two returns sharing a number would both take the
        // line.
        for (ReturnedGoods& r : *sale)
            if (r.nomor.toUpper() == l.retur) {
                const double factor = units.of(l.kode, l.satuan);
                // small is jumlah × factor, so 2 units of 12 become 24, while harga stays per the
                // unit returned in.
                r.lines.push_back({l.id, l.kode.trimmed().toUpper(), l.jumlah * factor, l.harga, factor, l.saleLineId});
            }
    }
    return out;
}

// The returns are linked against the lines of the same sale key. A sale absent from `sold` has no
// lines, so any link its return lines name is cleared to 0.
QHash<QString, std::vector<ReturnedGoods>> readLinkedReturns(Database& db, const QStringList& nomors,
                                                             const QHash<QString, std::vector<SoldLine>>& sold) {
    QHash<QString, std::vector<ReturnedGoods>> out = readReturnedGoods(db, nomors);
    for (auto it = out.begin(); it != out.end(); ++it) linkReturnedLines(sold.value(it.key()), *it);
    return out;
}

std::vector<UnlinkedReturnLine> unlinkedReturnLines(Database& db, const QStringList& sales) {
    // Only a sale whose faktur Coretax cancelled is issued on its goods kept.
    QStringList nomors;
    inListBatches(sales, [&](const QString& marks, const QVariantList& params) {
        db.eachRow(QStringLiteral("SELECT DISTINCT nomor FROM batal_coretax WHERE jenis = 'batal' AND nomor IN (%1)")
                       .arg(marks),
                   params, [&](const QSqlQuery& q) { nomors << q.value(0).toString(); });
    });
    // Only the filtered sales are read, so the lines offered all belong to cancelled sales.
    const QHash<QString, std::vector<SoldLine>> sold = readSoldLines(db, nomors);
    const QHash<QString, std::vector<ReturnedGoods>> returns = readLinkedReturns(db, nomors, sold);
    // Pointers into `returns`, which lives, unchanged, until this function ends.
    QHash<qint64, std::pair<QString, const ReturnedLine*>> open;  // drjual.ID -> sale, line
    QList<qint64> order;
    for (auto it = returns.cbegin(); it != returns.cend(); ++it) {
        const std::vector<SoldLine> lines = sold.value(it.key());
        for (const ReturnedGoods& r : *it)
            for (const ReturnedLine& rl : r.lines)
                if (rl.saleLineId == 0 &&
                    std::any_of(lines.begin(), lines.end(), [&](const SoldLine& l) { return l.item == rl.item; })) {
                    open.insert(rl.id, {it.key(), &rl});
                    order << rl.id;
                }
    }
    std::vector<UnlinkedReturnLine> out;
    if (order.isEmpty()) return out;
    // Sorted by drjual.ID, the order the return lines were stored.
    std::sort(order.begin(), order.end());
    for (qint64 id : order) {
        const QString item = open.value(id).second->item;
        // The count gives the line's number on its return: the third drjual row of that return, by
        // ID, counts 3.
        const QVariantList d = db.firstRow(
            QStringLiteral("SELECT d.nomor, d.kode, d.nama, d.jumlah, d.satuan, d.harga, r.no_trans, (SELECT count(*) "
                           "FROM drjual e WHERE e.nomor = d.nomor AND e.ID <= d.ID) FROM drjual d JOIN hrjual r ON "
                           "r.nomor = d.nomor WHERE d.ID = ?"),
            {id});
        // A return line gone since it was read is skipped.
        if (d.isEmpty()) continue;
        UnlinkedReturnLine l;
        l.id = id;
        l.retur = d[0].toString() + QStringLiteral(" baris ") + d[7].toString();
        l.sale = d[6].toString().trimmed();
        l.kode = d[1].toString();
        l.nama = d[2].toString();
        l.jumlah = d[3].toDouble();
        l.satuan = d[4].toString();
        l.harga = d[5].toDouble();
        // baris counts every sale line, other items included, so it is the line's number on the
        // sale, from 1.
        int baris = 0;
        db.eachRow(QStringLiteral("SELECT ID, kode, jumlah, satuan, harga FROM dpenjualan WHERE nomor = ? ORDER BY ID"),
                   {l.sale}, [&](const QSqlQuery& q) {
                       ++baris;
                       // The return line's item is already trimmed and upper case, and the sale's
                       // code is made so before comparing.
                       if (q.value(1).toString().trimmed().toUpper() != item) return;
                       l.candidates.push_back({q.value(0).toLongLong(), baris, q.value(2).toDouble(),
                                               q.value(4).toDouble(), q.value(3).toString()});
                   });
        out.push_back(std::move(l));
    }
    return out;
}

QString unlinkedReturnLineText(const UnlinkedReturnLine& l) {
    return QStringLiteral("%1 (%2 %3 %4 x %5)")
        .arg(l.retur, l.kode, formatQuantity(l.jumlah), l.satuan, formatStandard(l.harga));
}

QString saleLineCandidateText(const UnlinkedReturnLine::Candidate& c) {
    return QStringLiteral("baris %1 (%2 %3 x %4)")
        .arg(c.baris)
        .arg(formatQuantity(c.jumlah), c.satuan, formatStandard(c.harga));
}

void linkReturnLine(Database& db, qint64 returnLineId, qint64 saleLineId) {
    // The right is checked before any read or write.
    requireRight(db, Action::IssuePpnExport);
    UnitOfWork work(db);
    // lockRowsClause locks the return line's row for the checks and the update that follow.
    const QVariantList r = db.firstRow(QStringLiteral("SELECT d.nomor, d.kode, r.no_trans, d.id_dpenjualan FROM "
                                                      "drjual d JOIN hrjual r ON r.nomor = d.nomor WHERE d.ID = ?") +
                                           db.lockRowsClause(),
                                       {returnLineId});
    if (r.isEmpty()) throw ValidationError(QStringLiteral("Baris retur itu tidak ada lagi."));
    const QVariantList s = db.firstRow(QStringLiteral("SELECT nomor, kode FROM dpenjualan WHERE ID = ?"), {saleLineId});
    // The sale line must belong to the return's sale and be of the same item, compared with
    // sameText after trimming.
    if (s.isEmpty() || !sameText(s[0].toString(), r[2].toString().trimmed()) ||
        !sameText(s[1].toString().trimmed(), r[1].toString().trimmed()))
        throw ValidationError(QStringLiteral("Baris itu bukan barang %1 pada penjualan %2 yang diretur %3.")
                                  .arg(r[1].toString().trimmed(), r[2].toString().trimmed(), r[0].toString()));
    // A line already linked elsewhere is refused. Linking it again to the same line passes on to
    // the room check.
    if (!r[3].isNull() && r[3].toLongLong() != saleLineId)
        throw ValidationError(QStringLiteral("Baris retur %1 sudah tercatat mengambil kembali baris lain penjualan %2.")
                                  .arg(r[0].toString(), r[2].toString().trimmed()));
    // The line must hold what its returns take back, this one with them
    // (in small units, each line in its own unit): every return line tied
    // to it, stored or read as the one line it can be (readLinkedReturns).
    const QString kode = r[1].toString().trimmed();
    const QString sale = r[2].toString().trimmed();
    const UnitFactors units(db, {kode});
    const QVariantList held =
        db.firstRow(QStringLiteral("SELECT jumlah, satuan FROM dpenjualan WHERE ID = ?"), {saleLineId});
    // What the line holds, in small units: 2 units of 12 hold 24.
    const double heldSmall = held[0].toDouble() * units.of(kode, held[1].toString());
    const QHash<QString, std::vector<SoldLine>> sold = readSoldLines(db, {sale});
    double takenSmall = 0;
    // Sums this return line and every return line tied to the sale line, whether linked in the
    // table or by readLinkedReturns. If this line is already tied to the sale line, it is counted
    // once.
    for (const ReturnedGoods& g : readLinkedReturns(db, {sale}, sold).value(sale.toUpper()))
        for (const ReturnedLine& l : g.lines)
            if (l.id == returnLineId || l.saleLineId == saleLineId) takenSmall += l.small;
    // Same relative tolerance as keptNoQuantity. A line holding 24 with 18 already tied and this
    // line of 12 gives 30, so it is refused.
    if (takenSmall > heldSmall + 1e-9 * std::max(1.0, heldSmall))
        throw ValidationError(
            QStringLiteral("Baris itu penjualan %1 hanya %2 %3 %4, sedangkan retur yang mengambil kembali baris itu "
                           "menjadi %5 %6: pilih baris lain.")
                .arg(r[2].toString().trimmed(), formatQuantity(heldSmall), units.smallUnit(kode), kode,
                     formatQuantity(takenSmall), units.smallUnit(kode)));
    // The update runs only after every check has passed, and commit follows it.
    db.run(QStringLiteral("UPDATE drjual SET id_dpenjualan = ? WHERE ID = ?"), {saleLineId, returnLineId});
    work.commit();
}

}  // namespace bx
