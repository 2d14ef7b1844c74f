#pragma once
// The receipt's and the payment's party pick (pick button `cmdpilih2` on the
// customer and supplier pickers): the party's open items loaded into the
// screen's seven-column allocation grid with "0" paid on every line.
//
//   showCustomerPicker(db, "cmdpilih2", [self](const PickedParty& p) {
//       const auto load = loadOpenItems(self->db, PartyKind::Customer, p);
//       if (!load) return Pick::KeepOpen;
//       fillAllocationGrid(self->FlexGrid, load->grid);
//       ... txtkode, txtnama, txtket := load->remark, totals := load->grid.total,
//           the grid's cursor: load->items.size() filled lines, current line 1 ...
//       return Pick::Done;
//   });
#include "masterdata/parties.h"

#include <optional>

class QTableWidget;

namespace bx {

class Database;

struct OpenItemsLoad {
    PickedParty party;
    QString remark;  // "Terima dari " / "Bayar ke " + name
    std::vector<OpenItem> items;
    AllocationGrid grid;
};

// A customer without open receivables: "Tidak ada piutang pada pelanggan
// tersebut!" (title "PESAN"), and the customer is loaded with an empty list.
// A supplier without open payables: "Tidak ada hutang pada pemasok
// tersebut!" (title "PESAN") and nullopt: nothing is loaded, the picker stays
// open for another choice.
std::optional<OpenItemsLoad> loadOpenItems(Database& db, PartyKind kind, const PickedParty& party);

// Clears `grid`, gives it the grid's row count (heading row included) and
// writes the headings into row 0 and the items from row 1.
void fillAllocationGrid(QTableWidget* grid, const AllocationGrid& data);

}  // namespace bx
