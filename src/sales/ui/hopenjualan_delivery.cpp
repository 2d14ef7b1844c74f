// The order list's delivery pick: an open order taken into the sale frame as
// a sale "Dari Order" (Hopenjualan, sales/ui/hopenjualan.h).
#include "core/ui/screen_registry.h"
#include "platform/ui/message_box.h"
#include "sales/sale_delivery.h"
#include "sales/ui/hopenjualan.h"
#include "sales/ui/tpenjualan.h"

#include <QTreeWidget>

namespace bx {

// The delivery pick of the order list: the selected open order into the sale
// frame of Tpenjualan as a sale "Dari Order" (the sales screen opens when it
// is closed). Without a selected row nothing happens.
void Hopenjualan::onPilihKirim() {
    QTreeWidgetItem* item = list(0)->currentItem();
    if (!item || !item->isSelected()) return;
    const QString noSo = item->text(0);
    std::optional<OrderForDelivery> order;
    // An order with nothing left to deliver is refused before the sale opens.
    if (!guarded([&] {
            order = orderForDelivery(m_db, noSo);
            if (order) checkSomethingToDeliver(*order);
        }) ||
        !order)
        return;
    auto* sale = qobject_cast<Tpenjualan*>(openScreen(QStringLiteral("Tpenjualan")));
    if (!sale) return;
    if (sale->fillFromOrder(*order)) hideList();
}

}  // namespace bx
