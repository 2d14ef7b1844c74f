#include "sales/ui/tpenjualan_parts.h"

#include "platform/ui/message_box.h"

#include <QPointer>

namespace bx {

void pickSaleItem(Database& db, LineGrid* grid, int line, const QString& button,
                  std::function<Pick(int at, const SaleItem& item)> take) {
    QPointer<LineGrid> g(grid);
    const quint64 key = grid->lineKey(line);
    showItemPicker(db, button, [g, key, &db, take = std::move(take)](const PickedItem& picked) {
        if (!g) return Pick::Done;
        const int at = g->lineOf(key);
        if (at == 0) return Pick::Done;  // the line is gone
        std::optional<SaleItem> item;
        if (!guarded([&] { item = readSaleItem(db, picked.kode); }) || !item) return Pick::KeepOpen;
        return take(at, *item);
    });
}

}  // namespace bx
