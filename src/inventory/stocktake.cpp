#include "inventory/stocktake.h"

#include "core/action_rights.h"
#include "core/database.h"
#include "core/document_checks.h"
#include "core/rights.h"
#include "core/settings.h"
#include "core/unit_of_work.h"
#include "core/user_checks.h"
#include "masterdata/item_units.h"
#include "platform/clock.h"
#include "platform/errors.h"
#include "platform/format.h"
#include "platform/shop_dates.h"
#include "reports/report_frame.h"

#include <QRegularExpression>
#include <cmath>

namespace bx {
namespace {

// The condition of a group; the column comes from a fixed list, the value is bound.
QString stocktakeGroupColumn(const CountGroup& group) {
    switch (group.remark) {
        case 1: return QStringLiteral("keterangan1");
        case 2: return QStringLiteral("keterangan2");
        case 3: return QStringLiteral("keterangan3");
        default: return QStringLiteral("deskripsi_barang");
    }
}

QString stocktakeQuantity(const QVariant& value) {
    return value.isNull() ? QString() : formatQuantity(value.toDouble());
}

// Items one statement of a set-based write changes at most: a statement's
// undo pages mostly stay in memory, and the progress bar moves.
constexpr int kStocktakeChunk = 5000;

// Runs `update barang set <set>` (its values `setParams`) over the items of
// `where` (empty: every item) in chunks of consecutive codes, inside the
// caller's transaction. Returns the items changed.
int stocktakeUpdate(Database& db, const QString& set, const QVariantList& setParams, const QString& where,
                    const QVariantList& params, const std::function<void(int, int)>& progress) {
    std::vector<QString> bounds;
    int total = 0;
    QString last;
    db.eachRow(QStringLiteral("select kode from barang") + where + QStringLiteral(" order by kode"), params,
               [&](const QSqlQuery& q) {
                   last = q.value(0).toString();
                   if (++total % kStocktakeChunk == 0) bounds.push_back(last);
               });
    if (total % kStocktakeChunk != 0) bounds.push_back(last);
    if (progress) progress(0, total);
    const QString joined = where.isEmpty() ? QStringLiteral(" where ") : where + QStringLiteral(" and ");
    int done = 0;
    for (size_t i = 0; i < bounds.size(); ++i) {
        QVariantList bound = setParams + params;
        QString range = QStringLiteral("kode <= ?");
        if (i > 0) {
            range = QStringLiteral("kode > ? and kode <= ?");
            bound << bounds[i - 1];
        }
        bound << bounds[i];
        done += db.execAffected(QStringLiteral("update barang set ") + set + joined + range, bound);
        if (progress) progress(done, total);
    }
    return done;
}

}  // namespace

QString activeGroupWhere(const CountGroup& group) {
    return QStringLiteral(" where %1 = ? and status = 'Aktif'").arg(stocktakeGroupColumn(group));
}

QString countBoxCaption(CountPlace place) {
    return place == CountPlace::Etalase ? QStringLiteral("Stock Et") : QStringLiteral("Stock Gd");
}

CountColumns countColumns(CountPlace place) {
    if (place == CountPlace::Etalase) return {"manual_e", "beda_e", "jumlah_etalase", "stock_mobile_e", "tgl_hitung_e"};
    return {"manual", "beda", "jumlah_akhir", "stock_mobile", "tgl_hitung"};
}

std::vector<CountRow> countRows(Database& db, const CountGroup& group) {
    std::vector<CountRow> rows;
    db.eachRow(
        QStringLiteral("select kode, nama, nunit, jumlah_akhir, jumlah_etalase, manual, manual_e, hpp, beda, beda_e "
                       "from barang") +
            activeGroupWhere(group) + QStringLiteral(" order by nama, kode"),
        {group.value}, [&](const QSqlQuery& q) {
            rows.push_back({q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3), q.value(4),
                            q.value(5), q.value(6), q.value(7), q.value(8), q.value(9)});
        });
    return rows;
}

QVariant shownCount(const CountRow& row, CountPlace place) {
    const bool etalase = place == CountPlace::Etalase;
    const QVariant& waiting = etalase ? row.bedaE : row.beda;
    if (!waiting.isNull() && waiting.toDouble() != 0) return etalase ? row.manualE : row.manual;
    const QVariant& stock = etalase ? row.etalase : row.gudang;
    // No count is below 0: a stock sold below it shows no count at all.
    return !stock.isNull() && stock.toDouble() < 0 ? QVariant() : stock;
}

PickAccount adjustmentAccount(Database& db, const PickAccount& chosen, bool gain) {
    const std::optional<PickAccount> account =
        accountOfFilter(db, gain ? AccountFilter::PendapatanOrHpp : AccountFilter::BiayaOrHpp, chosen.perkiraan);
    if (account) return *account;
    throw ValidationError(gain ? QStringLiteral("Perkiraan %1 tidak bisa menampung selisih lebih.\r\n"
                                                "Pilih perkiraan detail grup PENDAPATAN atau HPP !")
                                     .arg(chosen.perkiraan.trimmed())
                               : QStringLiteral("Perkiraan %1 tidak bisa menanggung selisih kurang.\r\n"
                                                "Pilih perkiraan detail grup BIAYA atau HPP !")
                                     .arg(chosen.perkiraan.trimmed()));
}

QStringList remarkCaptions(Database& db) {
    return {settingValue(db, QStringLiteral("k1")), settingValue(db, QStringLiteral("k2")),
            settingValue(db, QStringLiteral("k3"))};
}

int remarkOfCaption(const QStringList& captions, const QString& caption) {
    for (int i = 0; i < 2 && i < captions.size(); ++i)
        if (captions[i] == caption) return i + 1;
    return 3;
}

QString countDayRefusal(const QDate& day) {
    const QString caption = QString::fromLatin1(kCountDayCaption);
    if (!day.isValid()) return caption + QStringLiteral(" belum di-isi !");
    if (const QString outside = shopDateRefusal(caption, day); !outside.isEmpty()) return outside;
    const QDate today = clock::today();
    if (day > today)
        return QStringLiteral("%1 %2 sesudah hari ini (%3) !\r\nStock dihitung pada hari ini atau sebelumnya.")
            .arg(caption, showDate(day), showDate(today));
    return {};
}

void checkCountDay(const QDate& day) {
    if (const QString refusal = countDayRefusal(day); !refusal.isEmpty())
        throw ValidationError(refusal, QStringLiteral("Pesan"), RefusedBox{QString::fromLatin1(kCountDayCaption)});
}

QString quantityAtDayEndSql(CountPlace place) {
    const bool window = place == CountPlace::Etalase;
    const CountColumns c = countColumns(place);
    // The place's card rows after the day (the shop window's are marked 'E')
    // and the transfers after it, in small units, taken back from the
    // quantity stored now.
    QString sql =
        QStringLiteral(
            "(coalesce(barang.%1, 0) - (SELECT coalesce(sum(coalesce(k.masuk, 0) - coalesce(k.keluar, 0)), 0) "
            "FROM keluar_masuk2 k WHERE k.inv_code = barang.kode AND k.tanggal > ? AND %2) - "
            "(SELECT coalesce(sum(CASE WHEN h.nomor LIKE '%3%' THEN d.jumlah ELSE 0 - d.jumlah END * %4), 0) "
            "FROM dmutasi d JOIN hmutasi h ON h.nomor = d.nomor WHERE d.kode = barang.kode AND h.tanggal > ?)")
            .arg(QLatin1String(c.stock),
                 window ? QStringLiteral("k.tempat = 'E'") : QStringLiteral("(k.tempat IS NULL OR k.tempat <> 'E')"),
                 window ? QStringLiteral("GE") : QStringLiteral("EG"), smallUnitsPerSql(QStringLiteral("d.satuan")));
    // The till lowered the shop window when it rang a sale up (and raised it
    // for goods given back); a line still waiting for "Update Kartu" has no
    // card row yet, so a sale after the day is taken back from the line
    // itself, in small units as the carding reads its unit.
    if (window)
        sql += QStringLiteral(
                   " + (SELECT coalesce(sum(t.jumlah_barang * %1), 0) "
                   "FROM TDL_DETAILTRANSAKSI t JOIN TBL_TRANSAKSI s ON s.KD_TRANSAKSI = t.KD_TRANSAKSI "
                   "WHERE t.kode = barang.kode AND t.status = 'b' AND substr(s.TGL_TRANSAKSI, 1, 10) > ?)")
                   .arg(smallUnitsPerSql(QStringLiteral("t.satuan")));
    return sql + QLatin1Char(')');
}

QVariantList quantityAtDayEndValues(CountPlace place, const QDate& day) {
    QVariantList values{isoDate(day), isoDate(day)};
    if (place == CountPlace::Etalase) values << isoDate(day);
    return values;
}

double quantityAtDayEnd(Database& db, const QString& kode, CountPlace place, const QDate& day) {
    return db
        .scalar(QStringLiteral("SELECT %1 FROM barang WHERE kode = ?").arg(quantityAtDayEndSql(place)),
                quantityAtDayEndValues(place, day) + QVariantList{kode})
        .toDouble();
}

QString costMovingRowSql() {
    // An incoming row at a cost of its own (a purchase, production, an
    // opening), or a return to a supplier. A sale (the till's too), a return
    // from a customer or at the till, a count, a re-stock, a correction and
    // an issue to production or a job move no average cost.
    return QStringLiteral(
        "((coalesce(k.masuk, 0) > 0 AND coalesce(k.no_ref, '') NOT IN ('StckOp', '000000') AND "
        "coalesce(k.namaP, '') NOT LIKE 'Re-Stock%' AND NOT EXISTS (SELECT 1 FROM hrjual r WHERE r.nomor = k.no_ref) "
        "AND NOT EXISTS (SELECT 1 FROM TBL_TRANSAKSI t WHERE t.KD_TRANSAKSI = k.no_ref) "
        "AND NOT EXISTS (SELECT 1 FROM TBL_TRANSAKSIHIS t WHERE t.KD_TRANSAKSI = k.no_ref)) "
        "OR (coalesce(k.keluar, 0) > 0 AND EXISTS (SELECT 1 FROM hrbeli b WHERE b.nomor = k.no_ref)))");
}

QString rowCostSql() {
    // The cost the row kept, else the one its document tells (the same
    // documents' costs the upgrade gave the rows written before the card kept
    // costs): a count, a re-stock or a correction valued its goods at the
    // average cost (its `harga`), as an issue to an expense or a job and an
    // assembling's materials did; a till line carries its cost (over the
    // small units of the sale's rows of the item); a back-office sale of one
    // item holds its cost of sales (over the small units of its rows). Rows of
    // purchases, production and openings tell none: they moved the cost.
    const QString tillCost = QStringLiteral(
        "(SELECT nullif(sum(abs(d.hpp)), 0) FROM %1 d WHERE d.KD_TRANSAKSI = k.no_ref AND lower(d.status) = 's' "
        "AND lower(trim(d.kode)) = lower(k.inv_code)) / (SELECT nullif(sum(o.masuk + o.keluar), 0) "
        "FROM keluar_masuk2 o WHERE o.no_ref = k.no_ref AND o.inv_code = k.inv_code)");
    return QStringLiteral(
               "coalesce(k.hpp, CASE WHEN (coalesce(k.namaP, '') = 'Stock Opname' AND k.no_ref IN ('StckOp', '-')) "
               "OR k.no_ref = '000000' OR coalesce(k.namaP, '') LIKE 'Re-Stock%' OR (coalesce(k.keluar, 0) > 0 AND "
               "(EXISTS (SELECT 1 FROM hcosting c WHERE c.nomor = k.no_ref) OR EXISTS (SELECT 1 FROM hproduksi p "
               "WHERE p.nomor = k.no_ref))) THEN k.harga END, ") +
           tillCost.arg(QLatin1String("TDL_DETAILTRANSAKSI")) + QStringLiteral(", ") +
           tillCost.arg(QLatin1String("TDL_DETAILTRANSAKSIHIS")) +
           QStringLiteral(
               ", CASE WHEN coalesce(k.keluar, 0) > 0 AND NOT EXISTS (SELECT 1 FROM keluar_masuk2 o WHERE o.no_ref = "
               "k.no_ref AND (o.inv_code <> k.inv_code OR o.masuk > 0)) THEN (SELECT nullif(h.hpp, 0) FROM "
               "hpenjualan h WHERE h.nomor = k.no_ref) / (SELECT nullif(sum(o.keluar), 0) FROM keluar_masuk2 o "
               "WHERE o.no_ref = k.no_ref) END)");
}

QString costMovedAfterSql() {
    return QStringLiteral("FROM keluar_masuk2 k WHERE k.inv_code = barang.kode AND k.tanggal > ? AND ") +
           costMovingRowSql();
}

double costAtDayEnd(Database& db, const QString& kode, const QDate& day, std::optional<double> hppNow) {
    if (hppNow && day >= clock::today()) return *hppNow;  // nothing is dated after today
    // The first row entered of a movement dated after the day that moved the
    // cost: the cost the item had just before it was entered is the day's.
    const QString first =
        QStringLiteral("(SELECT %1 ") + costMovedAfterSql() + QStringLiteral(" ORDER BY k.id LIMIT 1)");
    const QVariantList item =
        db.firstRow(QStringLiteral("SELECT hpp, ") + first.arg(QStringLiteral("k.id")) + QStringLiteral(", ") +
                        first.arg(QStringLiteral("k.tanggal")) + QStringLiteral(", ") +
                        first.arg(QStringLiteral("k.no_ref")) + QStringLiteral(" FROM barang WHERE kode = ?"),
                    {isoDate(day), isoDate(day), isoDate(day), kode});
    if (item.isEmpty()) throw ValidationError(QString::fromLatin1(kCountFailure), QString());
    if (item[1].isNull()) return hppNow ? *hppNow : item[0].toDouble();
    // That cost is the one the row entered before it left. A row that moves
    // no cost (a sale, an issue to production, a count) left the cost it
    // found, so one that neither keeps one nor has a document telling it is
    // stepped over, back to the nearest row that tells a cost or that moved it.
    const QString cost = rowCostSql();
    const QVariantList before =
        db.firstRow(QStringLiteral("SELECT %1, k.tanggal, k.no_ref FROM keluar_masuk2 k WHERE k.inv_code = ? AND "
                                   "k.id < ? AND (%1 IS NOT NULL OR %2) ORDER BY k.id DESC LIMIT 1")
                        .arg(cost, costMovingRowSql()),
                    {kode, item[1]});
    if (!before.isEmpty() && !before[0].isNull()) return before[0].toDouble();
    // No row tells the cost before that movement: the one before it moved
    // the cost and keeps none (written before the card kept costs, and its
    // document does not tell it), or there is none.
    const QString which =
        before.isEmpty()
            ? QStringLiteral("Tidak ada baris kartu stock sebelumnya yang mencatat harga pokoknya.")
            : QStringLiteral("Baris kartu stock sebelumnya, %1 tanggal %2, mengubah harga pokok tanpa mencatatnya.")
                  .arg(before[2].toString(), showDate(fromIsoDate(before[1].toString())));
    throw ValidationError(QStringLiteral("Harga pokok barang %1 pada %2 tidak tercatat di kartu stock: sudah berubah "
                                         "pada %3 (%4), sesudah %5 %2 !\r\n%6\r\n"
                                         "Selisihnya tidak dapat dinilai dengan harga pokok hari hitung: hitungan ini "
                                         "harus bertanggal %3 atau sesudahnya.")
                              .arg(kode, showDate(day), showDate(fromIsoDate(item[2].toString())), item[3].toString(),
                                   QString::fromLatin1(kCountDayCaption), which),
                          QStringLiteral("Pesan"), RefusedBox{QString::fromLatin1(kCountDayCaption)});
}

void checkCostKnownAtDayEnd(Database& db, const QString& where, const QVariantList& params, const QDate& day,
                            const QString& differs, const QVariantList& differsValues) {
    if (day >= clock::today()) return;  // a count of today: nothing is after it yet
    QStringList items;
    db.eachRow(QStringLiteral("SELECT kode FROM barang") + where +
                   (differs.isEmpty() ? QString() : QStringLiteral(" AND ") + differs) +
                   QStringLiteral(" AND EXISTS (SELECT 1 ") + costMovedAfterSql() + QStringLiteral(") ORDER BY kode"),
               params + differsValues + QVariantList{isoDate(day)},
               [&](const QSqlQuery& q) { items << q.value(0).toString(); });
    for (const QString& kode : items) costAtDayEnd(db, kode, day);
}

StoredCount storeCount(Database& db, const QString& kode, CountPlace place, const QString& typed) {
    return storeCount(db, kode, place, typed, clock::today());
}

StoredCount storeCount(Database& db, const QString& kode, CountPlace place, const QString& typed, const QDate& day) {
    requireRight(db, Action::StoreCount);
    if (kode.trimmed().isEmpty()) throw ValidationError(QString::fromLatin1(kCountFailure), QString());
    // Every refusal of the figure names the count's box, so the keys go back there.
    const RefusedBox box{countBoxCaption(place)};
    // Read as a box reads it: a count that two ways of writing read
    // differently ("1.920") is refused, never taken as 1.92.
    if (readsTwoWays(typed.trimmed())) throw ValidationError(twoReadingsRefusal(typed), QStringLiteral("Pesan"), box);
    if (typed.trimmed().isEmpty()) throw ValidationError(QString::fromLatin1(kCountFailure), QString(), box);
    // Only the program's own way of writing a number: "NaN", "1e9" or digits
    // of another script are no count.
    const std::optional<double> count = parseTyped(typed);
    if (!count || !std::isfinite(*count))
        throw ValidationError(QStringLiteral("%1: angka \"%2\" salah !\r\nTulis jumlah hitung seperti 1,234.5 : "
                                             "angka 0-9, koma pemisah ribuan, titik desimal.")
                                  .arg(box.caption, typed.trimmed()),
                              QStringLiteral("Pesan"), box);
    // A shelf holds no less than nothing: a negative count would post a loss
    // of more than the item's whole stock.
    if (*count < 0) throw ValidationError(QString::fromLatin1(kNegativeCount), QStringLiteral("Pesan"), box);
    // A count the books hold as every quantity: at most 999,999,999, at most
    // four decimals.
    try {
        checkCount(*count, QStringLiteral("Jumlah hitung"));
    } catch (const ValidationError& e) {
        throw ValidationError(e.text(), e.title(), box, e.icon());
    }
    checkCountDay(day);
    const CountColumns c = countColumns(place);
    UnitOfWork work(db);
    // The place's quantity at the end of the count's day: a count typed days
    // later is compared with what the card held then, whatever moved since.
    const QVariantList item =
        db.firstRow(QStringLiteral("select %1 from barang where kode = ?").arg(quantityAtDayEndSql(place)),
                    quantityAtDayEndValues(place, day) + QVariantList{kode});
    if (item.isEmpty()) throw ValidationError(QString::fromLatin1(kCountFailure), QString());
    StoredCount stored{*count, *count - item[0].toDouble()};
    // Read inside the count's transaction, with the quantity it is compared
    // with: only a difference is valued, so a count that leaves none (an item
    // that had none on the day counted 0) needs no cost of the day.
    if (stored.beda != 0) checkCostKnownAtDayEnd(db, QStringLiteral(" where kode = ?"), {kode}, day);
    db.run(QStringLiteral("update barang set %1 = ?, %2 = ?, %3 = ? where kode = ?").arg(c.manual, c.beda, c.date),
           {stored.count, stored.beda, isoDate(day), kode});
    work.commit();
    return stored;
}

int resetCounts(Database& db, const CountGroup& group, CountPlace place, CountReset reset,
                const std::function<void(int, int)>& progress, const QDate& countDay) {
    requireRight(db, Action::ResetCounts);
    const QDate day = countDay.isValid() ? countDay : clock::today();
    checkCountDay(day);
    const CountColumns c = countColumns(place);
    // Each item's quantity at the end of the count's day (its two values bound first).
    const QString stock = quantityAtDayEndSql(place);
    const QString mobile = QStringLiteral("coalesce(%1, 0)").arg(c.mobile);
    QString set;
    switch (reset) {
        case CountReset::Zero: set = QStringLiteral("%1 = 0, %2 = 0 - %3").arg(c.manual, c.beda, stock); break;
        case CountReset::Quantity: set = QStringLiteral("%1 = %3, %2 = 0").arg(c.manual, c.beda, stock); break;
        case CountReset::Mobile:
            // Every expression reads the row as it was, so the mobile count is
            // copied before it is cleared.
            set = QStringLiteral("%1 = %4, %2 = %4 - %3, %5 = 0").arg(c.manual, c.beda, stock, mobile, c.mobile);
            break;
    }
    // Every count keeps the day it was taken.
    set += QStringLiteral(", %1 = ?").arg(c.date);
    UnitOfWork work(db);
    // "= Jumlah" leaves no difference; the others are valued at the day's
    // average cost, where they leave one (an item that had none on the day
    // counted 0 leaves none).
    if (reset == CountReset::Zero)
        checkCostKnownAtDayEnd(db, activeGroupWhere(group), {group.value}, day, stock + QStringLiteral(" <> 0"),
                               quantityAtDayEndValues(place, day));
    else if (reset == CountReset::Mobile)
        checkCostKnownAtDayEnd(db, activeGroupWhere(group), {group.value}, day,
                               QStringLiteral("%1 - %2 <> 0").arg(mobile, stock), quantityAtDayEndValues(place, day));
    if (reset == CountReset::Mobile) {
        // The mobile stock-count app's counts become counts here: each passes
        // what a typed count passes, before any is taken.
        db.eachRow(QStringLiteral("select kode, %1 from barang").arg(mobile) + activeGroupWhere(group) +
                       QStringLiteral(" order by nama, kode"),
                   {group.value}, [](const QSqlQuery& q) {
                       checkCount(q.value(1).toDouble(),
                                  QStringLiteral("Jumlah hitung Mobile barang %1").arg(q.value(0).toString()));
                   });
    }
    // The quantity expression appears once in every reset's set.
    const QVariantList setParams = quantityAtDayEndValues(place, day) + QVariantList{isoDate(day)};
    const int done = stocktakeUpdate(db, set, setParams, activeGroupWhere(group), {group.value}, progress);
    work.commit();
    return done;
}

QString closingDateText(const QDate& date) { return date.toString(QStringLiteral("dd/MM/yy")); }

std::optional<QDate> parseClosingDate(const QString& text) {
    static const QRegularExpression shape(QStringLiteral("^(\\d{1,2})[/.-](\\d{1,2})[/.-](\\d{2}|\\d{4})$"));
    const QRegularExpressionMatch m = shape.match(text.trimmed());
    if (!m.hasMatch()) return std::nullopt;
    int year = m.captured(3).toInt();
    if (m.captured(3).size() == 2) year += year < 70 ? 2000 : 1900;
    const QDate date(year, m.captured(2).toInt(), m.captured(1).toInt());
    if (!date.isValid()) return std::nullopt;
    return date;
}

int closeStock(Database& db, const QDate& today, const std::function<void(int, int)>& progress) {
    requireRight(db, Action::CloseStock);
    // One write transaction: a sale saved on another workstation waits for it
    // or went before it, and each item's opening is taken from its
    // quantities as the update finds them, so the sale is counted once.
    UnitOfWork work(db);
    const int done =
        stocktakeUpdate(db,
                        QStringLiteral("jumlah_awal = coalesce(jumlah_akhir, 0) + coalesce(jumlah_etalase, 0), "
                                       "jumlah_beli = 0, total_beli = 0, masuk = 0, keluar = 0"),
                        {}, QString(), {}, progress);
    writeSetting(db, QStringLiteral("op"), closingDateText(today));
    work.commit();
    return done;
}

report::Layout stockopname() {
    using report::Align;
    using report::Col;
    reports::LayoutBuilder b =
        reports::reportLayout(QStringLiteral("stockopname"),
                              {.title = QStringLiteral("Laporan Stock Opname"), .period = false, .landscape = true});
    // A remark's caption and value, on the title's line: shown only by the
    // sheet of one remark value.
    report::Band& head = b.layout().pageHeader;
    const double titleTop = head.items.size() > 3 ? head.items[3].y : 5;
    for (const auto& [name, col] : {std::pair{QStringLiteral("Label31"), Col{150, 40, Align::Right}},
                                    std::pair{QStringLiteral("Label32"), Col{192, 60}}}) {
        report::Item remark;
        remark.name = name;
        remark.align = col.align;
        remark.visible = false;
        remark.x = col.x;
        remark.y = titleTop;
        remark.w = col.w;
        remark.h = 5;
        head.items.push_back(remark);
    }
    const Col nama{0, 62}, kode{63, 26}, satuan{90, 14}, awal{105, 20, Align::Right};
    const auto qty = [](double x) { return Col{x, 16, Align::Right}; };
    const Col beli = qty(127), lain = qty(145), masuk = qty(163), keluar = qty(181), gd = qty(199), et = qty(217),
              total = qty(235);
    const Col inWide{beli.x, masuk.x + masuk.w - beli.x, Align::Center};
    const Col endWide{gd.x, total.x + total.w - gd.x, Align::Center};
    b.row()
        .label(QStringLiteral("Label8"), QString(), {awal.x - 6, awal.w + 6, Align::Right})
        .label(QStringLiteral("Label10"), QStringLiteral("Jumlah Akhir"), endWide)
        .row()
        .text(QStringLiteral("Masuk"), inWide)
        .label(QStringLiteral("Label11"), QString(), endWide)
        .row()
        .line()
        .row()
        .text(QStringLiteral("Nama Barang"), nama)
        .text(QStringLiteral("Kode Barang"), kode)
        .text(QStringLiteral("Satuan"), satuan)
        .text(QStringLiteral("Jumlah Awal"), awal)
        .text(QStringLiteral("Beli"), beli)
        .text(QStringLiteral("Lain2"), lain)
        .text(QStringLiteral("Total"), masuk)
        .text(QStringLiteral("Keluar"), keluar)
        .text(QStringLiteral("Gd"), gd)
        .text(QStringLiteral("Et"), et)
        .text(QStringLiteral("Total"), total)
        .row()
        .line();
    reports::itemGroupHeader(b);
    b.detail()
        .row()
        .field(QStringLiteral("nama"), nama)
        .field(QStringLiteral("kode"), kode)
        .field(QStringLiteral("nunit"), satuan)
        .field(QStringLiteral("jumlah_awal"), awal)
        .field(QStringLiteral("jumlah_beli"), beli)
        .field(QStringLiteral("lain"), lain)
        .field(QStringLiteral("masuk"), masuk)
        .field(QStringLiteral("keluar"), keluar)
        .field(QStringLiteral("jumlah_akhir"), gd)
        .field(QStringLiteral("jumlah_etalase"), et)
        .field(QStringLiteral("total"), total);
    b.reportFooter();
    reports::signatures(b);
    return b.build();
}

report::DocumentPrint stockReportPrint(Database& db, const QDate& today) {
    return stockReportPrint(db, today, QString(), QString());
}

report::DocumentPrint stockReportPrint(Database& db, const QDate& today, const QString& remarkField,
                                       const QString& remarkValue) {
    static const QStringList remarkFields{QStringLiteral("keterangan1"), QStringLiteral("keterangan2"),
                                          QStringLiteral("keterangan3")};
    QString where = QStringLiteral("where status = 'Aktif' ");
    QVariantList params;
    if (!remarkField.isEmpty()) {
        // Only the three remark columns are ever named; the value is bound.
        if (!remarkFields.contains(remarkField)) throw report::ReportError(remarkField);
        where += QStringLiteral("and ") + remarkField + QStringLiteral(" = ? ");
        params << remarkValue.trimmed();
    }
    report::DocumentPrint print;
    print.layout = stockopname();
    print.caption = QStringLiteral("Stock Opname");
    reports::setFrameCaptions(print.layout, db);
    const std::optional<QDate> closed = parseClosingDate(settingText(db, QStringLiteral("op")).value_or(QString()));
    print.layout.setCaption(QStringLiteral("Label8"),
                            closed ? closed->toString(QStringLiteral("dd-MMM-yyyy")) : QString());
    print.layout.setCaption(QStringLiteral("Label11"), today.toString(QStringLiteral("dd/MMM/yyyy")));
    const QStringList columns{QStringLiteral("perkiraan_barang"),
                              QStringLiteral("deskripsi_barang"),
                              QStringLiteral("nama"),
                              QStringLiteral("kode"),
                              QStringLiteral("nunit"),
                              QStringLiteral("jumlah_awal"),
                              QStringLiteral("jumlah_beli"),
                              QStringLiteral("lain"),
                              QStringLiteral("masuk"),
                              QStringLiteral("keluar"),
                              QStringLiteral("jumlah_akhir"),
                              QStringLiteral("jumlah_etalase"),
                              QStringLiteral("total")};
    print.rows = report::RowSet(columns);
    db.eachRow(QStringLiteral("select perkiraan_barang, deskripsi_barang, nama, kode, nunit, jumlah_awal, "
                              "jumlah_beli, masuk, keluar, jumlah_akhir, jumlah_etalase from barang ") +
                   where + QStringLiteral("order by nama, kode"),
               params, [&](const QSqlQuery& q) {
                   const double akhir = q.value(9).toDouble(), etalase = q.value(10).toDouble();
                   print.rows.addRow(
                       {q.value(0), q.value(1), q.value(2), q.value(3), q.value(4), stocktakeQuantity(q.value(5)),
                        stocktakeQuantity(q.value(6)), formatQuantity(q.value(7).toDouble() - q.value(6).toDouble()),
                        stocktakeQuantity(q.value(7)), stocktakeQuantity(q.value(8)), stocktakeQuantity(q.value(9)),
                        stocktakeQuantity(q.value(10)), formatQuantity(akhir + etalase)});
               });
    return print;
}

}  // namespace bx
