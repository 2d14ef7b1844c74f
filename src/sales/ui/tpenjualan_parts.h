#pragma once
// What the sale, order and return frames of the sales screen share: the
// unit chooser of their grids, the item picker answering a line, and the
// item columns of a line.
#include "masterdata/ui/dbarang3.h"
#include "platform/format.h"
#include "platform/ui/line_grid.h"
#include "platform/ui/line_grid_units.h"
#include "sales/sale_lines.h"

#include <functional>
#include <optional>

namespace bx {

class Database;

// The unit chooser of a sales frame's grid, refusing in the sales wording.
struct SaleUnitsSetup {
    QString listName;     // the list's objectName
    QString title;        // the refusal's title
    QString listFailure;  // shown when the item cannot be read for the list
    // The item of a line (nullopt: none); may throw.
    std::function<std::optional<SaleItem>(int line)> itemOf;
    std::function<void(bool viaEnter)> chosen;
};
UnitChooser* addSaleUnits(LineGrid* grid, int column, SaleUnitsSetup setup);

// The item picker asked by `line`: the item picked is read again and handed
// to `take` with the line it stands on now; a line removed meanwhile takes
// nothing, an item that cannot be read keeps the picker open.
void pickSaleItem(Database& db, LineGrid* grid, int line, const QString& button,
                  std::function<Pick(int at, const SaleItem& item)> take);

// A line of `item` as entered: code, name, one small unit at `price`.
template <typename Frame>
void writeItemCells(LineGrid& grid, int line, const SaleItem& item, const QString& price) {
    grid.setCell(line, Frame::ColKode, item.kode);
    grid.setCell(line, Frame::ColNama, item.nama);
    grid.setCell(line, Frame::ColJumlah, QStringLiteral("1"));
    grid.setCell(line, Frame::ColSatuan, item.nunit);
    grid.setCell(line, Frame::ColHarga, price);
    grid.setCell(line, Frame::ColTotal, price);
}

// The item columns of `line` (code, name, quantity, unit, price, total: the
// same columns on the three frames) into a document line.
template <typename Frame, typename Line>
void readItemCells(const LineGrid& grid, int line, Line& l) {
    l.kode = grid.cell(line, Frame::ColKode);
    l.nama = grid.cell(line, Frame::ColNama);
    l.jumlah = parseTypedOr(grid.cell(line, Frame::ColJumlah), 0);
    l.satuan = grid.cell(line, Frame::ColSatuan);
    l.harga = parseTypedOr(grid.cell(line, Frame::ColHarga), 0);
    l.total = parseTypedOr(grid.cell(line, Frame::ColTotal), 0);
}

}  // namespace bx
