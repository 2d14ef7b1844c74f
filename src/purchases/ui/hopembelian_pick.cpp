#include "purchases/ui/hopembelian.h"

namespace bx {

// "Pilih": the chosen open order into the purchase frame as a purchase
// "Dari Order".
void Hopembelian::onPilih() {}

}  // namespace bx
