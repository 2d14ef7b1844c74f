// The order list's "Pilih": an open order taken into the purchase frame as a
// purchase "Dari Order" (Hopembelian, purchases/ui/hopembelian.h).
#include "core/ui/screen_registry.h"
#include "platform/messages.h"
#include "platform/ui/message_box.h"
#include "purchases/purchase_receipt.h"
#include "purchases/ui/hopembelian.h"
#include "purchases/ui/tpembelian.h"

namespace bx {

// "Pilih": the chosen open order into the purchase frame as a purchase
// "Dari Order"; the list closes. An order that cannot be taken leaves the
// purchase frame as it was and the list open; one refused before the purchase
// screen is reached (gone, no longer open, nothing left to receive) opens
// nothing.
void Hopembelian::onPilih() {
    const QString noPo = requireChosen(0);
    if (noPo.isEmpty()) return;
    if (!guarded([&] { readOrderForPurchase(m_db, noPo); })) {
        isi_data();
        return;
    }
    auto* screen = qobject_cast<TPembelian*>(openScreen(QStringLiteral("TPembelian")));
    if (!screen) {
        showMessage(QStringLiteral(" Ada kesalahan proses , Silahkan ulangi ! "));
        return;
    }
    if (!screen->takePurchaseOrder(noPo)) {
        isi_data();  // the order may have been received or deleted meanwhile
        return;
    }
    close();
}

}  // namespace bx
