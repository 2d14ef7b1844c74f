#include "sales/sale_export_mark.h"

#include "core/database.h"

namespace bx {

void keepSalesExported(Database& db, const QStringList& nomors) {
    inListBatches(nomors, [&](const QString& marks, const QVariantList& values) {
        db.run(QStringLiteral("UPDATE hpenjualan SET diekspor = CASE WHEN EXISTS (SELECT 1 FROM "
                              "ekspor_coretax_penjualan m WHERE m.nomor = hpenjualan.nomor) THEN 1 ELSE 0 END "
                              "WHERE nomor IN (%1)")
                   .arg(marks),
               values);
    });
}

}  // namespace bx
