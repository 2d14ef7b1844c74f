/*
 * Serves the purchase list. It reads purchases and their lines and builds what other screens take
 * from one purchase: an adjustment, a return with proposed charges, or a costing at current cost.
 * It also plans and writes the move of a purchase's remaining goods to the shop window, raises
 * selling prices from cost, and fills the price check and shelf label reports. readPurchaseDetail
 * is the common reader under most of these. The shop move runs in two passes: planShopMove shows
 * what can move, and moveToShopWindow plans again under a save lock and writes one transfer.
 */
#include "purchases/purchase_list.h"

#include "core/action_rights.h"
#include "core/company.h"
#include "core/database.h"
#include "core/doc_number.h"
#include "core/report_scratch.h"
#include "core/rights.h"
#include "core/save_lock.h"
#include "core/settings.h"
#include "core/unit_of_work.h"
#include "core/user_checks.h"
#include "masterdata/item_units.h"
#include "masterdata/posting_items.h"
#include "masterdata/stock_transfer.h"
#include "platform/agreement.h"
#include "platform/errors.h"
#include "platform/format.h"
#include "platform/values.h"
#include "purchases/purchase_return.h"
#include "reports/report_frame.h"

#include <QHash>
#include <algorithm>
#include <cmath>

namespace bx {
namespace {

using report::Align;
using report::Col;
using report::Format;

// Quantities within this of each other are the same quantity.
constexpr double kQuantityEpsilon = 1e-9;

// Null columns read as 0.
double number(const QVariant& v) { return v.isNull() ? 0.0 : v.toDouble(); }

// One line's quantity in the item's small unit; none for a unit that is not
// one of the item's.
std::optional<double> inSmallUnits(const PostingItem& item, const QString& satuan, double jumlah) {
    const std::optional<LineUnit> unit = lineUnit(item, satuan);
    if (!unit) return std::nullopt;
    // For example, 2 in a unit whose factor is 12 gives 24 small units.
    return jumlah * unit->factor;
}

// Trimming and lowercasing let code and unit match despite case or padding. The 0x1F character
// between them keeps "ab" plus "c" apart from "a" plus "bc".
QString poolKey(const QString& kode, const QString& satuan) {
    return kode.trimmed().toLower() + QLatin1Char('\x1f') + satuan.trimmed().toLower();
}

}  // namespace

// ------------------------------------------------------------------ the list

bool PurchaseListRow::movedToShop() const { return sameText(status, QStringLiteral("e")); }

// Both dates are included, compared as ISO date text, and rows come in date and then number order.
std::vector<PurchaseListRow> listPurchases(Database& db, const QDate& from, const QDate& to) {
    std::vector<PurchaseListRow> rows;
    db.eachRow(QStringLiteral("SELECT nomor, tanggal, no_po, kode_pemasok, pemasok, keterangan, cara_bayar, Status, "
                              "no_faktur_pajak FROM hpembelian WHERE tanggal BETWEEN ? AND ? ORDER BY tanggal, nomor"),
               {isoDate(from), isoDate(to)}, [&](const QSqlQuery& q) {
                   PurchaseListRow r;
                   r.nomor = q.value(0).toString();
                   r.tanggal = fromIsoDate(q.value(1).toString());
                   r.noPo = q.value(2).toString();
                   r.kodePemasok = q.value(3).toString();
                   r.pemasok = q.value(4).toString();
                   r.keterangan = q.value(5).toString();
                   r.caraBayar = q.value(6).toString();
                   r.status = q.value(7).toString();
                   r.noFakturPajak = q.value(8).toString();
                   rows.push_back(r);
               });
    return rows;
}

// Each amount is rounded before the difference, so the rest matches the two shown values:
// 150000.004 less 50000 gives 100000.
double PurchaseDetail::sisa() const { return roundMoney(roundMoney(totals) - roundMoney(uangMuka)); }

std::optional<PurchaseDetail> readPurchaseDetail(Database& db, const QString& nomor) {
    // A blank number gives none without a query. The number is trimmed before the lookup.
    if (nomor.trimmed().isEmpty()) return std::nullopt;
    const QVariantList h = db.firstRow(
        QStringLiteral("SELECT nomor, tanggal, kode_pemasok, pemasok, keterangan, tipe, no_po, Status, total, "
                       "biaya_kirim, ppn, totals, uang_muka FROM hpembelian WHERE nomor = ?"),
        {nomor.trimmed()});
    if (h.isEmpty()) return std::nullopt;
    PurchaseDetail d;
    d.nomor = h[0].toString();
    d.tanggal = fromIsoDate(h[1].toString());
    d.kodePemasok = h[2].toString();
    d.pemasok = h[3].toString();
    d.keterangan = h[4].toString();
    d.tipe = h[5].toString();
    d.noPo = h[6].toString();
    d.status = h[7].toString();
    d.total = number(h[8]);
    d.biayaKirim = number(h[9]);
    d.ppn = number(h[10]);
    d.totals = number(h[11]);
    d.uangMuka = number(h[12]);
    // Lines come in id order, and planShopMove relies on it when it hands earlier transfers and
    // warehouse stock to the first lines.
    db.eachRow(QStringLiteral("SELECT id, kode, nama, jumlah, satuan, harga, total, sisa, satuan3 FROM dpembelian "
                              "WHERE nomor = ? ORDER BY id"),
               {d.nomor}, [&](const QSqlQuery& q) {
                   PurchaseDetailLine l;
                   l.id = q.value(0).toLongLong();
                   l.kode = q.value(1).toString();
                   l.nama = q.value(2).toString();
                   l.jumlah = number(q.value(3));
                   l.satuan = q.value(4).toString();
                   l.harga = number(q.value(5));
                   l.total = number(q.value(6));
                   l.sisa = number(q.value(7));
                   l.satuan3 = q.value(8).toString();
                   // A line stored before the unit of the rest was kept is in its own unit.
                   if (l.satuan3.trimmed().isEmpty()) l.satuan3 = l.satuan;
                   d.lines.push_back(l);
               });
    return d;
}

// ----------------------------------------------------------------- the picks

std::optional<AdjustmentPick> adjustmentPick(Database& db, const QString& nomor) {
    // Only the number and supplier are read; the lines are not.
    const QVariantList h = db.firstRow(
        QStringLiteral("SELECT nomor, kode_pemasok, pemasok FROM hpembelian WHERE nomor = ?"), {nomor.trimmed()});
    if (h.isEmpty()) return std::nullopt;
    AdjustmentPick p;
    p.nomor = h[0].toString();
    p.kodePemasok = h[1].toString();
    p.namaPemasok = h[2].toString();
    return p;
}

std::optional<ReturnPick> returnPick(Database& db, const QString& nomor) {
    const std::optional<PurchaseDetail> d = readPurchaseDetail(db, nomor);
    if (!d) return std::nullopt;
    ReturnPick p;
    p.nomor = d->nomor;
    p.kodePemasok = d->kodePemasok;
    p.namaPemasok = d->pemasok;
    p.purchaseTotals = roundMoney(d->totals);
    const std::optional<PurchaseReturnBasis> basis = readPurchaseReturnBasis(db, d->nomor);
    // A purchase without a return basis gives no pick at all, even though its detail was read.
    if (!basis) return std::nullopt;
    for (const PurchaseDetailLine& l : d->lines) {
        ReturnPickLine r;
        r.lineId = l.id;
        r.kode = l.kode;
        r.nama = l.nama;
        // The quantity offered is the line's sisa, in the unit that rest is kept in.
        r.jumlah = l.sisa;
        r.satuan = l.satuan3;
        // The goods at the value the purchase gave them (net of the VAT
        // inside VAT-inclusive prices).
        const double goods = l.harga * basis->goodsShare(l.id);
        r.harga = roundMoney(goods);
        r.total = lineTotal(r.jumlah, r.harga);
        const QVariantList item =
            db.firstRow(QStringLiteral("SELECT nunit, konversi FROM barang WHERE kode = ?"), {l.kode.trimmed()});
        // When the rest is in the small unit, or the item is not found, goods is the small-unit
        // price and the big price is goods × k. Otherwise goods is the big-unit price and the
        // small price is goods / k: with k 12 and 18000 per big unit, the small price is 1500.
        const double k = bigUnitFactor(item.value(1).toDouble());
        const bool restSmall = item.isEmpty() || isSmallUnit(l.satuan3, item[0].toString());
        r.hargaSmall = roundMoney(restSmall ? goods : goods / k);
        r.hargaBig = roundMoney(restSmall ? goods * k : goods);
        // Line totals are added unrounded and rounded once after the loop.
        p.subtotal += r.total;
        p.lines.push_back(r);
    }
    p.subtotal = roundMoney(p.subtotal);
    // Freight and VAT are proposed from the basis for this subtotal, and the pick's total adds all
    // three.
    const ReturnCharges charges = proposeReturnCharges(*basis, p.subtotal);
    p.biayaKirim = charges.biayaKirim;
    p.ppn = charges.ppn;
    p.totals = roundMoney(p.subtotal + p.biayaKirim + p.ppn);
    return p;
}

std::optional<CostingPick> costingPick(Database& db, const QString& nomor) {
    const std::optional<PurchaseDetail> d = readPurchaseDetail(db, nomor);
    if (!d) return std::nullopt;
    CostingPick p;
    p.nomor = d->nomor;
    p.keterangan = QStringLiteral(" Dari: ") + d->nomor;
    for (const PurchaseDetailLine& l : d->lines) {
        const QVariantList item = db.firstRow(
            QStringLiteral("SELECT hpp, nunit, bunit, konversi FROM barang WHERE kode = ?"), {l.kode.trimmed()});
        // Items no longer in barang are named in missing and left out of both the lines and the
        // total.
        if (item.isEmpty()) {
            p.missing << (l.kode + QLatin1Char(' ') + l.nama);
            continue;
        }
        CostingPickLine c;
        c.kode = l.kode;
        c.nama = l.nama;
        c.jumlah = l.sisa;
        c.satuan = l.satuan3;
        // The unit's cost by the one unit rule: a big unit without its factor
        // (or a unit not the item's) has none, and the costing's save names it.
        const std::optional<double> factor =
            unitFactor(l.satuan3, item[1].toString(), item[2].toString(), number(item[3]));
        // A unit without a factor costs hpp × 0 here.
        c.harga = roundMoney(number(item[0]) * factor.value_or(0));
        c.total = lineTotal(c.jumlah, c.harga);
        p.total += c.total;
        p.lines.push_back(c);
    }
    p.total = roundMoney(p.total);
    return p;
}

// ------------------------------------------------ the move to the shop window

ShopMovePlan planShopMove(Database& db, const QString& purchase) {
    ShopMovePlan plan;
    const std::optional<PurchaseDetail> d = readPurchaseDetail(db, purchase);
    // An unknown purchase gives an empty plan, which moveToShopWindow then treats as nothing left
    // to move.
    if (!d) return plan;
    plan.nomor = d->nomor;
    plan.tanggal = d->tanggal;

    // What earlier transfers of this purchase moved, per item and unit.
    QHash<QString, double> moved;
    // Earlier transfers are found by the no_ref of their header, which moveToShopWindow sets to
    // the purchase number.
    db.eachRow(QStringLiteral("SELECT d.kode, d.satuan, SUM(d.jumlah) FROM dmutasi d JOIN hmutasi h ON h.nomor = "
                              "d.nomor WHERE h.no_ref = ? GROUP BY d.kode, d.satuan"),
               {d->nomor}, [&](const QSqlQuery& q) {
                   moved[poolKey(q.value(0).toString(), q.value(1).toString())] += number(q.value(2));
               });

    // Warehouse stock still free per item while the lines are walked: a line
    // that does not fit is short and leaves the stock to the lines after it.
    QStringList codes;
    for (const PurchaseDetailLine& l : d->lines) codes << l.kode;
    const PostingItems items(db, codes, false);
    QHash<QString, double> free;
    for (const PurchaseDetailLine& l : d->lines) {
        double left = l.sisa;
        // All lines of the same code and unit share one pool of already moved quantity, used up in
        // id order. A line with sisa 10 against a pool of 4 keeps 6 to move and leaves the pool at
        // 0 for the next such line.
        double& pool = moved[poolKey(l.kode, l.satuan3)];
        const double taken = std::min(pool, std::max(left, 0.0));
        pool -= taken;
        left -= taken;
        // A line whose remainder is fully covered by earlier transfers is left out of the plan.
        if (left <= kQuantityEpsilon) continue;

        ShopMoveLine m;
        m.lineId = l.id;
        m.kode = l.kode;
        m.nama = l.nama;
        m.satuan = l.satuan3;
        m.jumlah = left;
        const PostingItem* item = items.find(l.kode);
        std::optional<double> small;
        if (item) small = inSmallUnits(*item, l.satuan3, left);
        // An item not found, or a unit not the item's, gives a line that is listed but not
        // movable, and it leaves the free stock untouched.
        if (!item || !small) {
            m.movable = false;
            plan.lines.push_back(m);
            continue;
        }
        m.smallUnits = *small;
        m.warehouse = item->jumlahAkhir;
        const QString key = l.kode.trimmed().toLower();
        // Free stock starts at the item's warehouse stock on its first line, and that item's later
        // lines share it.
        if (!free.contains(key)) free[key] = item->jumlahAkhir;
        // For example, with 30 pieces free, a first line of 24 fits and leaves 6. A second line of
        // 12 is then short, and the 6 stay for the lines after it.
        if (m.smallUnits > free[key] + kQuantityEpsilon) {
            m.shortage = true;
        } else {
            free[key] -= m.smallUnits;
        }
        plan.lines.push_back(m);
    }
    return plan;
}

ShopMoveResult moveToShopWindow(Database& db, const QString& purchase, const std::vector<qint64>& lineIds,
                                const QString& userId) {
    // The list shows the button only to users with the right; the save
    // checks it again, as stored now.
    requireRight(db, Action::MoveToShopWindow, userId);
    ShopMoveResult result;
    // An empty selection returns an empty result before the lock is taken, though the right has
    // already been checked.
    if (lineIds.empty()) return result;
    const QString user = effectiveUser(userId);
    LockedSave save(db);

    // Read again under the lock: another workstation may have sold from the
    // warehouse, or moved part of this purchase, since the list showed it.
    const ShopMovePlan plan = planShopMove(db, purchase);
    QHash<QString, double> free;
    std::vector<const ShopMoveLine*> chosen;
    // Only lines that are both chosen and movable count. Free stock is recounted over the chosen
    // lines alone, so a line marked short in the plan can still pass when earlier lines of the
    // same item are not chosen.
    for (const ShopMoveLine& line : plan.lines) {
        if (std::find(lineIds.begin(), lineIds.end(), line.lineId) == lineIds.end() || !line.movable) continue;
        const QString key = line.kode.trimmed().toLower();
        if (!free.contains(key)) free[key] = line.warehouse;
        // One chosen line that does not fit stops the whole move with a RuleError before the
        // transfer is written.
        if (line.smallUnits > free[key] + kQuantityEpsilon)
            throw RuleError(QStringLiteral("Jumlah stok ") + line.nama + QStringLiteral(" di gudang tidak mencukupi"));
        free[key] -= line.smallUnits;
        chosen.push_back(&line);
    }
    // A selection naming no movable line writes nothing.
    if (chosen.empty()) return result;

    StockTransfer transfer;
    // Each move is one transfer with the GE prefix, dated as the purchase and carrying its number
    // as no_ref, which is how planShopMove later counts it as moved.
    transfer.prefix = QStringLiteral("GE");
    transfer.tanggal = plan.tanggal;
    transfer.noRef = plan.nomor;
    transfer.ket = QStringLiteral("Dari Transaksi Pembelian");
    transfer.userId = user;
    // The purchase list leaves the lines' barcode empty.
    for (const ShopMoveLine* line : chosen)
        transfer.lines.push_back({line->kode, line->nama, line->jumlah, line->satuan,
                                  QVariant(QMetaType(QMetaType::QString)), line->smallUnits});
    // Each transfer line carries a null QString barcode and its quantity both in its own unit and
    // in small units.
    result.nomor = writeStockTransfer(db, transfer).nomor;
    result.lines = int(chosen.size());
    // Planning again after the write shows whether anything remains. The purchase is set to 'e',
    // the status movedToShop tests, only when no line is left.
    result.purchaseDone = planShopMove(db, plan.nomor).lines.empty();
    if (result.purchaseDone)
        db.exec(QStringLiteral("UPDATE hpembelian SET Status = 'e' WHERE nomor = ?"), {plan.nomor});
    save.commit();
    return result;
}

// --------------------------------------------------------- selling prices

double markedUpPrice(double hpp, double percent) {
    // Whole rupiah, a half to the even neighbour (the default rounding mode).
    const double r = std::nearbyint(hpp + hpp * (percent / 100.0));
    // The last two digits move the price up to the next 50: below 50 it goes to 50, and from 50 up
    // it goes to the next hundred. So 12345 gives 12350, 12367 gives 12400, and 11500 gives 11550.
    const QString text = QString::number(r, 'f', 0);
    const double t = text.right(2).toDouble();
    return t >= 50 ? r - t + 100 : r - t + 50;
}

PriceUpdateResult updateSellingPrices(Database& db, const QString& purchase) {
    requireRight(db, Action::UpdateSellingPrices);
    PriceUpdateResult result;
    // A percent that does not parse is 0, which sets each price to its hpp rounded this way.
    const double percent = parseStandardOr(settingValue(db, QStringLiteral("nilaipersenjual")), 0);
    // Many items' prices change at once: the clerk names them first.
    if (const std::optional<PurchaseDetail> d = readPurchaseDetail(db, purchase)) {
        QStringList items;
        for (const PurchaseDetailLine& l : d->lines) {
            const QString status =
                db.scalar(QStringLiteral("SELECT status FROM barang WHERE kode = ?"), {l.kode.trimmed()}).toString();
            const QString name = l.kode.trimmed() + QLatin1Char(' ') + l.nama.trimmed();
            if (sameText(status, QStringLiteral("Aktif")) && !items.contains(name)) items << name;
        }
        // The agreement is keyed by purchase number, so agreeing for one purchase does not cover
        // another. Until agreed holds, AgreementNeeded is thrown before anything is written.
        const QString key = QStringLiteral("updateSellingPrices:") + purchase;
        if (!items.isEmpty() && !agreed(key)) {
            constexpr int kNamed = 10;
            // At most ten names are listed and the rest are counted: 14 items show ten names and
            // "... dan 4 barang lain".
            QStringList named = items.mid(0, kNamed);
            if (items.size() > kNamed) named << QStringLiteral("... dan %1 barang lain").arg(items.size() - kNamed);
            throw AgreementNeeded(
                key,
                QStringLiteral("Harga jual %1 barang dari pembelian %2 akan diganti dengan HPP + "
                               "%3% :\r\n%4\r\n\r\nLanjutkan update harga jual ?")
                    .arg(items.size())
                    .arg(purchase.trimmed(), QString::number(percent, 'g', 15), named.join(QStringLiteral("\r\n"))),
                QStringLiteral("Harga jual tidak diubah."));
        }
    }
    // Lines and item statuses are read again under the lock, so an item deactivated after the
    // agreement is skipped.
    LockedSave save(db);
    if (const std::optional<PurchaseDetail> d = readPurchaseDetail(db, purchase)) {
        for (const PurchaseDetailLine& l : d->lines) {
            const QVariantList item =
                db.firstRow(QStringLiteral("SELECT hpp, status FROM barang WHERE kode = ?"), {l.kode.trimmed()});
            if (item.isEmpty() || !sameText(item[1].toString(), QStringLiteral("Aktif"))) {
                const QString name = l.kode.trimmed() + QLatin1Char(' ') + l.nama.trimmed();
                if (!result.skipped.contains(name)) result.skipped << name;
                continue;
            }
            db.exec(QStringLiteral("UPDATE barang SET harga_jual = ? WHERE kode = ?"),
                    {markedUpPrice(number(item[0]), percent), l.kode.trimmed()});
            // The count is per line, so an item on two lines is updated and counted twice.
            ++result.updated;
        }
    }
    save.commit();
    return result;
}

QStringList priceLevelCaptions(Database& db) {
    QStringList captions;
    for (const char* code : {"h1", "h2", "h3"}) {
        const QString key = QString::fromLatin1(code);
        // A missing caption setting is written with its default before it is read, so the list
        // always holds three captions.
        if (!settingText(db, key)) writeSetting(db, key, settingDef(key)->defaultValue);
        captions << settingValue(db, key);
    }
    return captions;
}

namespace {

// What the price check and the labels read of an active item.
struct ActiveItem {
    QString nama;
    QString nunit;
    QString bunit;
    QString barcode;
    double konversi = 1;
    double hpp = 0;
    double jumlahAkhir = 0;
    double jumlahEtalase = 0;
    double hargaJual = 0;
    double hargaJual1 = 0;
    double hargaJual2 = 0;
};

std::optional<ActiveItem> activeItem(Database& db, const QString& kode) {
    const QVariantList r = db.firstRow(
        QStringLiteral("SELECT nama, nunit, bunit, BARCODE, konversi, hpp, jumlah_akhir, jumlah_etalase, harga_jual, "
                       "harga_jual1, harga_jual2, status FROM barang WHERE kode = ?"),
        {kode.trimmed()});
    // A missing item and an item whose status is not "Aktif" both give none.
    if (r.isEmpty() || !sameText(r[11].toString(), QStringLiteral("Aktif"))) return std::nullopt;
    return ActiveItem{r[0].toString(), r[1].toString(), r[2].toString(), r[3].toString(), number(r[4]), number(r[5]),
                      number(r[6]),    number(r[7]),    number(r[8]),    number(r[9]),    number(r[10])};
}

// Margin of a price over cost as the check prints it; empty for a cost of 0.
QString marginText(double price, double hpp) {
    if (moneyIsZero(hpp)) return {};
    // The margin is the price's excess over cost in percent: 12000 over 10000 gives 20.
    return formatStandard(price / hpp * 100.0 - 100.0);
}

// Throws a ValidationError naming the number when the purchase is gone.
PurchaseDetail shownPurchase(Database& db, const QString& purchase) {
    std::optional<PurchaseDetail> d = readPurchaseDetail(db, purchase);
    if (!d)
        throw ValidationError(
            QStringLiteral("Transaksi pembelian %1 tidak ditemukan, mungkin sudah dihapus.").arg(purchase.trimmed()));
    return *d;
}

}  // namespace

// Each purchase line prints on three rows, one per price level with its caption, price and margin.
// The first row also carries the number, code, name, quantity, purchase price, cost and stock. The
// field names are the keys priceCheck fills.
report::Layout CekHarga() {
    // The three prices hold 999,999,999,999.99.
    const Col no{0, 8, Align::Right}, kode{10, 24}, nama{35, 44}, jumlah{80, 12, Align::Right},
        beli = report::amountCol(93), hpp = report::amountCol(129), level{165, 22}, jual = report::amountCol(188),
        margin{224, 18, Align::Right}, stock{243, 0, Align::Right};
    reports::FrameOptions options;
    options.title = QStringLiteral("Cek Harga Jual");
    options.period = false;
    options.landscape = true;
    reports::LayoutBuilder b = reports::reportLayout(QStringLiteral("CekHarga"), options);
    b.row()
        .text(QStringLiteral("No Transaksi                    :"), {0, 45})
        .label(QStringLiteral("Label12"), QString(), {46, 40})
        .text(QStringLiteral("Tgl Beli"), {90, 16})
        .label(QStringLiteral("Label14"), QString(), {106, 24})
        .text(QStringLiteral("Cetak Per Tanggal :"), {150, 32})
        .label(QStringLiteral("Label16"), QStringLiteral("%d %T"), {182, 0})
        .row(3)
        .line()
        .row()
        .text(QStringLiteral("Kode Barang"), kode)
        .text(QStringLiteral("Nama Barang"), nama)
        .text(QStringLiteral("Harga Beli"), beli)
        .text(QStringLiteral("Harga Pokok (HPP)"), hpp)
        .text(QStringLiteral("Harga Jual"), {level.x, jual.x + jual.w - level.x, Align::Right})
        .text(QStringLiteral("Margin (%)"), margin)
        .text(QStringLiteral("Stock"), stock)
        .row(3)
        .line()
        .detail()
        .row()
        .field(QStringLiteral("n1"), no)
        .named(QStringLiteral("Text1"))
        .field(QStringLiteral("t2"), kode)
        .named(QStringLiteral("Text3"))
        .field(QStringLiteral("t1"), nama)
        .named(QStringLiteral("Text2"))
        .field(QStringLiteral("n2"), jumlah)
        .named(QStringLiteral("Text4"))
        .field(QStringLiteral("t3"), beli)
        .named(QStringLiteral("Text5"))
        .money(QStringLiteral("n4"), hpp)
        .named(QStringLiteral("Text7"))
        .field(QStringLiteral("t4"), level)
        .named(QStringLiteral("Text8"))
        .money(QStringLiteral("n3"), jual)
        .named(QStringLiteral("Text6"))
        .field(QStringLiteral("t7"), margin)
        .named(QStringLiteral("Text14"))
        .field(QStringLiteral("c2"), stock)
        .named(QStringLiteral("Text13"))
        .row()
        .field(QStringLiteral("t5"), level)
        .named(QStringLiteral("Text9"))
        .money(QStringLiteral("n5"), jual)
        .named(QStringLiteral("Text11"))
        .field(QStringLiteral("t8"), margin)
        .named(QStringLiteral("Text15"))
        .row()
        .field(QStringLiteral("t6"), level)
        .named(QStringLiteral("Text10"))
        .money(QStringLiteral("c1"), jual)
        .named(QStringLiteral("Text12"))
        .field(QStringLiteral("t9"), margin)
        .named(QStringLiteral("Text16"))
        .row(2)
        .reportFooter()
        .row(3)
        .line()
        .gap(8)
        .row();
    // The sign-off block splits the print width into three equal centred columns.
    const double third = b.layout().printWidth() / 3;
    const QString captions[] = {QStringLiteral("Disiapkan,"), QStringLiteral("Disetujui,"),
                                QStringLiteral("Diperiksa,")};
    for (int i = 0; i < 3; ++i) b.text(captions[i], {third * i, third, Align::Center});
    b.gap(15).row();
    for (int i = 0; i < 3; ++i)
        b.text(QStringLiteral("(                                      )"), {third * i, third, Align::Center});
    return b.build();
}

PriceCheckReport priceCheck(Database& db, const QString& purchase, const QString& userId) {
    const PurchaseDetail d = shownPurchase(db, purchase);
    const QStringList captions = priceLevelCaptions(db);
    std::vector<QVariantMap> rows;
    int position = 0;
    for (const PurchaseDetailLine& l : d.lines) {
        QVariantMap r;
        r[QStringLiteral("n1")] = ++position;
        r[QStringLiteral("t1")] = l.nama;
        r[QStringLiteral("t2")] = l.kode;
        r[QStringLiteral("n2")] = l.jumlah;
        r[QStringLiteral("t3")] = formatStandard(l.harga);
        // The three captions pair with the price columns: the first with harga_jual, the second
        // with harga_jual1 and the third with harga_jual2.
        r[QStringLiteral("t4")] = captions.value(0);
        r[QStringLiteral("t5")] = captions.value(1);
        r[QStringLiteral("t6")] = captions.value(2);
        // A line whose item is missing or inactive prints only its number, code, name, quantity,
        // purchase price and captions.
        if (const std::optional<ActiveItem> item = activeItem(db, l.kode)) {
            r[QStringLiteral("n3")] = roundMoney(item->hargaJual);
            r[QStringLiteral("n5")] = roundMoney(item->hargaJual1);
            r[QStringLiteral("c1")] = roundMoney(item->hargaJual2);
            r[QStringLiteral("n4")] = roundMoney(item->hpp);
            r[QStringLiteral("t7")] = marginText(item->hargaJual, item->hpp);
            r[QStringLiteral("t8")] = marginText(item->hargaJual1, item->hpp);
            r[QStringLiteral("t9")] = marginText(item->hargaJual2, item->hpp);
            // The stock before this purchase came in, in the small unit as
            // the stock is kept: a line in the big unit counts konversi each.
            PostingItem units;
            units.nunit = item->nunit;
            units.bunit = item->bunit;
            units.konversi = item->konversi;
            // For example, konversi 12, a line of 2 in the big unit, 30 in the warehouse and 6 in
            // the shop give 30 + 6 − 24 = 12. A unit not the item's counts the quantity as it
            // stands.
            const double bought = inSmallUnits(units, l.satuan, l.jumlah).value_or(l.jumlah);
            r[QStringLiteral("c2")] = item->jumlahAkhir + item->jumlahEtalase - bought;
        }
        rows.push_back(r);
    }
    // The rows are written to the user's scratch report table and read back from it for printing.
    reports::ScratchTable scratch = reports::ScratchTable::tempReport(db, effectiveUser(userId));
    scratch.replace(rows);
    PriceCheckReport out;
    out.layout = CekHarga();
    out.layout.setCaption(reports::kCompanyLabel, companyName(db));
    out.layout.setCaption(QStringLiteral("Label12"), d.nomor);
    out.layout.setCaption(QStringLiteral("Label14"), showDate(d.tanggal));
    out.rows = scratch.select();
    return out;
}

// One label per purchase line, between two rules: the code, the bold name, the bold whole-rupiah
// price over the small unit, and the barcode.
report::Layout dbrlabel1() {
    report::LayoutBuilder b(QStringLiteral("dbrlabel1"));
    b.paper(report::Paper::a4())
        .detail()
        .row(2)
        .line({0, 80})
        .row()
        .field(QStringLiteral("t2"), {2, 76})
        .named(QStringLiteral("Text1"))
        .row(6)
        .field(QStringLiteral("t1"), {2, 76})
        .named(QStringLiteral("Text2"))
        .bold()
        .row(7)
        .text(QStringLiteral("Rp."), {2, 10})
        .field(QStringLiteral("n3"), {12, 40, Align::Right}, Format::Whole)
        .named(QStringLiteral("Text7"))
        .bold()
        .text(QStringLiteral("/"), {54, 3})
        .field(QStringLiteral("t4"), {58, 20})
        .named(QStringLiteral("Text3"))
        .row()
        .field(QStringLiteral("t5"), {2, 76})
        .named(QStringLiteral("Text16"))
        .row(3)
        .line({0, 80});
    return b.build();
}

ShelfLabels shelfLabels(Database& db, const QString& purchase, const QString& userId) {
    const PurchaseDetail d = shownPurchase(db, purchase);
    std::vector<QVariantMap> rows;
    for (const PurchaseDetailLine& l : d.lines) {
        QVariantMap r;
        r[QStringLiteral("t2")] = l.kode;
        r[QStringLiteral("t1")] = l.nama;
        // Missing or inactive items get a label with code and name only.
        if (const std::optional<ActiveItem> item = activeItem(db, l.kode)) {
            r[QStringLiteral("t4")] = item->nunit;
            r[QStringLiteral("t5")] = item->barcode;
            r[QStringLiteral("n3")] = roundMoney(item->hargaJual);
        }
        rows.push_back(r);
    }
    reports::ScratchTable scratch = reports::ScratchTable::tempReport(db, effectiveUser(userId));
    scratch.replace(rows);
    ShelfLabels out;
    out.layout = dbrlabel1();
    out.rows = scratch.select();
    return out;
}

PurchaseNote reprintPurchase(Database& db, const QString& purchase) {
    const PurchaseDetail d = shownPurchase(db, purchase);
    const PurchaseSettings settings = readPurchaseSettings(db);
    PurchaseNoteCaptions captions;
    // A blank freight or VAT caption in the settings leaves the note's own caption. The order
    // number is shown only for a purchase of type "do".
    if (!settings.freightCaption.trimmed().isEmpty()) captions.biayaKirim = settings.freightCaption;
    if (!settings.vatCaption.trimmed().isEmpty()) captions.ppn = settings.vatCaption;
    if (sameText(d.tipe, QStringLiteral("do"))) captions.noOrder = d.noPo;
    return purchaseNote(db, d.nomor, captions);
}

// ------------------------------------------------------------- line merge

std::vector<PurchaseEntryLine> mergePurchaseLines(const std::vector<PurchaseEntryLine>& lines) {
    std::vector<PurchaseEntryLine> merged;
    for (const PurchaseEntryLine& line : lines) {
        // Lines merge when code and unit match by sameText and the prices are equal as money. The
        // first line of each group keeps its place and its name.
        auto same = std::find_if(merged.begin(), merged.end(), [&](const PurchaseEntryLine& m) {
            return sameText(m.kode, line.kode) && sameText(m.satuan, line.satuan) && moneyEquals(m.harga, line.harga);
        });
        if (same == merged.end()) {
            merged.push_back(line);
            continue;
        }
        // Quantities add unrounded, while the amounts are rounded after each addition.
        same->jumlah += line.jumlah;
        same->total = roundMoney(same->total + line.total);
        same->dpp = roundMoney(same->dpp + line.dpp);
        same->ppn = roundMoney(same->ppn + line.ppn);
    }
    return merged;
}

void keepUnmergedLines(Database& db, const QString& userId, const QString& nomor,
                       const std::vector<PurchaseEntryLine>& lines) {
    const QString user = effectiveUser(userId);
    UnitOfWork work(db);
    // The user's earlier rows are deleted first, inside the same unit of work, so the table holds
    // only this set.
    db.exec(QStringLiteral("DELETE FROM dpembelian1 WHERE user_id = ?"), {user});
    // The unit fills satuan, satuan2 and satuan3, sisa equals the quantity and jml_kembali is 0.
    for (const PurchaseEntryLine& l : lines)
        db.exec(QStringLiteral("INSERT INTO dpembelian1 (user_id, nomor, kode, nama, jumlah, satuan, satuan2, satuan3, "
                               "harga, total, jml_kembali, sisa) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, ?)"),
                {user, nomor, l.kode, l.nama, l.jumlah, l.satuan, l.satuan, l.satuan, l.harga, l.total, l.jumlah});
    work.commit();
}

}  // namespace bx
