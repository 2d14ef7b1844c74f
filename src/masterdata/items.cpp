/*
 * Resolves and reads items for the pickers. Typed text becomes an item code either by exact code
 * or by barcode, depending on its length against the "barcode" setting. readActiveItem loads the
 * prices of an active item, and itemPage pages through active items in name-then-code order,
 * reading on from the last row shown. The small helpers pick a price by option, split a
 * VAT-inclusive price, read the purchase VAT rate and spread a job's material cost over its
 * quantity.
 */
#include "masterdata/items.h"

#include "core/database.h"
#include "core/settings.h"
#include "masterdata/contains_filter.h"
#include "platform/format.h"

namespace bx {
namespace {

const QString kItemsActive = QStringLiteral("Aktif");

}  // namespace

// A setting that is missing or holds no whole number gives 0.
int barcodeThresholdSetting(Database& db) {
    bool ok = false;
    const int value = settingValue(db, QStringLiteral("barcode")).trimmed().toInt(&ok);
    return ok ? value : 0;
}

// Text shorter than the threshold is taken for a code: with 13, "12345" is a code and a 13-digit
// text a barcode. With a threshold of 0, any text is a barcode.
bool typedAsItemCode(const QString& typed, int threshold) { return typed.trimmed().size() < threshold; }

std::optional<QString> lookUpItemCode(Database& db, const QString& typed, int threshold) {
    const QString text = typed.trimmed();
    if (text.isEmpty()) return std::nullopt;
    // Neither read filters on status, so inactive items resolve too. When several items share a
    // barcode, ordering by id returns the earliest.
    const QVariantList row =
        typedAsItemCode(text, threshold)
            ? db.firstRow(QStringLiteral("SELECT kode FROM barang WHERE kode = ?"), {text})
            : db.firstRow(QStringLiteral("SELECT kode FROM barang WHERE BARCODE = ? ORDER BY id"), {text});
    if (row.isEmpty()) return std::nullopt;
    return row[0].toString();
}

std::optional<PickedItem> readActiveItem(Database& db, const QString& code) {
    const QString sql = QStringLiteral("SELECT kode, nama, nunit, bunit, konversi, hpp, harga_jual, harga_jual1, "
                                       "harga_jual2, harga_beli FROM barang WHERE kode = ? AND Status = ?");
    QVariantList row = db.firstRow(sql, {code.trimmed(), kItemsActive});
    // A code stored with blanks around it (rows from older programs) as it stands.
    if (row.isEmpty() && code != code.trimmed()) row = db.firstRow(sql, {code, kItemsActive});
    if (row.isEmpty()) return std::nullopt;
    PickedItem item;
    item.kode = row[0].toString();
    item.nama = row[1].toString();
    item.nunit = row[2].toString();
    item.bunit = row[3].toString();
    item.konversi = row[4].toDouble();
    item.hpp = row[5].toDouble();
    item.harga_jual = row[6].toDouble();
    item.harga_jual1 = row[7].toDouble();
    item.harga_jual2 = row[8].toDouble();
    item.harga_beli = row[9].toDouble();
    return item;
}

std::vector<ItemRow> itemPage(Database& db, const ItemQuery& query, const std::optional<ItemKey>& after, int limit) {
    QString sql = QStringLiteral(
        "SELECT kode, nama, jumlah_akhir, jumlah_etalase, stok_min FROM barang "
        "WHERE Status = ?");
    QVariantList params{kItemsActive};
    const QString text = query.text.trimmed();
    if (query.by != ItemQuery::By::All && !text.isEmpty())
        addContainsFilter(sql, params,
                          query.by == ItemQuery::By::Code ? QStringLiteral("kode") : QStringLiteral("nama"), text);
    // `after` must be the last row of the previous page, so the key order matches the ORDER BY.
    if (after) {
        // "nama >= ?" alone starts the read in the index; the rest skips the
        // rows of that name already shown.
        sql += QStringLiteral(" AND nama >= ? AND (nama > ? OR kode > ?)");
        params << after->nama << after->nama << after->kode;
    }
    sql += QStringLiteral(" ORDER BY nama, kode LIMIT ?");
    params << limit;

    std::vector<ItemRow> rows;
    // qMax keeps a negative limit from wrapping to a huge size_t.
    rows.reserve(size_t(qMax(0, limit)));
    db.eachRow(sql, params, [&rows](const QSqlQuery& q) {
        rows.push_back({q.value(0).toString(), q.value(1).toString(), q.value(2).toDouble(), q.value(3).toDouble(),
                        q.value(4).toDouble()});
    });
    return rows;
}

double itemPrice(const PickedItem& item, PriceOption option) {
    switch (option) {
        case PriceOption::Hpp: return item.hpp;
        case PriceOption::HrgCover: return item.harga_jual;
        case PriceOption::H1: return item.harga_jual1;
        case PriceOption::H2: return item.harga_jual2;
    }
    // Reached only for a value outside the enum's cases.
    return 0;
}

VatSplit splitInclusiveVat(double price, double rate) {
    // Price 111 at rate 11 gives ppn = 111 * 11 / 111 = 11 and a net of 100.
    const double ppn = price * rate / (100.0 + rate);
    return {price - ppn, ppn};
}

double purchaseVatRate(Database& db) {
    const auto rate = parseStandard(settingValue(db, QStringLiteral("ppnbeli")));
    // A missing, unparsable or negative setting falls back to 11 per cent.
    if (!rate || *rate < 0) return 11.0;
    return *rate;
}

double jobUnitCost(double realMaterialCost, double quantity) {
    // A zero quantity returns the whole cost instead of dividing by zero; otherwise 500 over 4
    // gives 125.
    if (quantity == 0) return realMaterialCost;
    return realMaterialCost / quantity;
}

}  // namespace bx
