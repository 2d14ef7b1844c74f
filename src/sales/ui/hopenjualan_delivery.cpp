#include "sales/ui/hopenjualan.h"

namespace bx {

// The delivery pick of the order list: the selected open order into the sale
// frame of Tpenjualan as a sale "Dari Order".
void Hopenjualan::onPilihKirim() {}

}  // namespace bx
