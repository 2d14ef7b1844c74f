/*
 * Adapts two shared pieces of the sales screen to a LineGrid. addSaleUnits wraps a SaleUnitsSetup
 * into a UnitChooser whose unit lookup reads the line's item. pickSaleItem opens the item picker
 * for a line and answers on whatever line that entry stands when the pick arrives.
 */
#include "sales/ui/tpenjualan_parts.h"

#include "masterdata/posting_items.h"
#include "platform/ui/message_box.h"

#include <QPointer>

namespace bx {

UnitChooser* addSaleUnits(LineGrid* grid, int column, SaleUnitsSetup setup) {
    UnitChooser::Setup units;
    units.listName = setup.listName;
    units.refusal = salesUnitRefusal().text;
    units.title = setup.title;
    units.listFailure = setup.listFailure;
    // A line with no item gives the chooser no units; otherwise it gets the item's nama, nunit and
    // bunit.
    units.unitsOf = [itemOf = std::move(setup.itemOf)](int line) -> std::optional<UnitChooser::Units> {
        const std::optional<SaleItem> item = itemOf(line);
        if (!item) return std::nullopt;
        return UnitChooser::Units{item->nama, item->nunit, item->bunit};
    };
    units.chosen = std::move(setup.chosen);
    return new UnitChooser(grid, column, std::move(units));
}

void pickSaleItem(Database& db, LineGrid* grid, int line, const QString& button,
                  std::function<Pick(int at, const SaleItem& item)> take) {
    QPointer<LineGrid> g(grid);
    // The key is kept, not the number: lines can move or be removed before the pick arrives, and
    // lineOf gives 0 for a removed one.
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
