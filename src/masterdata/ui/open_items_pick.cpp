/*
 * Turns a picked customer or supplier into the open items of a receipt or payment screen, and
 * writes them into a QTableWidget. fillAllocationGrid takes the AllocationGrid that loadOpenItems
 * built.
 */
#include "masterdata/ui/open_items_pick.h"

#include "platform/messages.h"

#include <QTableWidget>

namespace bx {

std::optional<OpenItemsLoad> loadOpenItems(Database& db, PartyKind kind, const PickedParty& party) {
    OpenItemsLoad load;
    load.party = party;
    load.items = openItems(db, kind, party.kode);
    // Only a supplier with no items stops here. A customer gets the message and falls through, so
    // a remark and an item-less grid are still built.
    if (load.items.empty()) {
        if (kind == PartyKind::Supplier) {
            showMessage(QStringLiteral("Tidak ada hutang pada pemasok tersebut!"), QStringLiteral("PESAN"));
            return std::nullopt;
        }
        showMessage(QStringLiteral("Tidak ada piutang pada pelanggan tersebut!"), QStringLiteral("PESAN"));
    }
    load.remark = allocationRemark(kind, party.nama);
    load.grid = allocationGrid(kind, load.items);
    return load;
}

void fillAllocationGrid(QTableWidget* grid, const AllocationGrid& data) {
    grid->clearContents();
    grid->setColumnCount(int(data.headings.size()));
    grid->setHorizontalHeaderLabels(data.headings);
    // The heading row is the grid's header: the items and ten empty rows below it.
    grid->setRowCount(data.rowCount - 1);
    for (int r = 0; r < int(data.rows.size()); ++r) {
        const QStringList& cells = data.rows[size_t(r)];
        for (int c = 0; c < cells.size(); ++c) {
            auto* item = new QTableWidgetItem(cells[c]);
            // Columns 3 to 5 (the fourth to sixth) are right-aligned; the others keep the default
            // alignment. Rows past data.rows stay empty.
            if (c >= 3 && c <= 5) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            grid->setItem(r, c, item);
        }
    }
}

}  // namespace bx
