/*
 * Adds up, per item, the quantities that a document's lines move, in small units, and pairs each
 * total with the item's stored `jumlah_akhir`. Each line's trimmed code is looked up in `barang`.
 * A hash from the stored code's key to a vector index keeps one result per item, in the order the
 * items first appear.
 */
#include "masterdata/warehouse_needs.h"

#include "core/database.h"
#include "platform/values.h"

#include <QHash>

namespace bx {

std::vector<WarehouseNeed> warehouseNeeds(Database& db, const std::vector<WarehouseNeedLine>& lines) {
    std::vector<WarehouseNeed> needs;
    QHash<QString, std::size_t> at;  // by lower-case code
    for (const WarehouseNeedLine& line : lines) {
        if (line.kode.trimmed().isEmpty()) continue;
        const QVariantList r =
            db.firstRow(QStringLiteral("SELECT kode, nunit, bunit, konversi, jumlah_akhir FROM barang WHERE kode = ?"),
                        {line.kode.trimmed()});
        if (r.isEmpty()) continue;
        double factor = 0;
        // The small unit is tried first, so an item whose two units read alike counts at factor 1.
        // A line of 3 in the big unit with konversi 12 adds 36; a konversi of 0 or less counts as
        // 1.
        if (sameText(line.satuan, r[1].toString()))
            factor = 1;
        else if (sameText(line.satuan, r[2].toString()))
            factor = r[3].toDouble() > 0 ? r[3].toDouble() : 1.0;
        else
            continue;  // a unit the item does not have is not compared
        const QString key = textKey(r[0].toString());
        if (!at.contains(key)) {
            at.insert(key, needs.size());
            needs.push_back({r[0].toString(), line.nama, 0, r[4].toDouble()});
        }
        needs[at[key]].wanted += line.jumlah * factor;
    }
    return needs;
}

}  // namespace bx
