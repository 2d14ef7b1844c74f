/*
 * Gives the material lines their refusal for a unit the item lacks.
 */
#include "production/line_pricing.h"

namespace bx {

UnitRefusal materialUnitRefusal() {
    return {QStringLiteral("Satuan %1 pada baris %2 bukan satuan barang %3 (%4 atau %5) !"), true};
}

}  // namespace bx
