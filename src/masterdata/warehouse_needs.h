#pragma once
// The stock check of a document's lines before it is saved ("Cek Stock" and
// its kin): the quantities of all lines of one item added up in small units,
// against the item's warehouse quantity as stored now. One result per item,
// in the order its first line comes; a line in a unit that is neither of the
// item's, or naming no item on file, is passed over. Each caller decides what
// counts as short.
#include <QString>
#include <vector>

namespace bx {

class Database;

struct WarehouseNeedLine {
    QString kode;
    QString nama;
    double jumlah = 0;  // in the line's unit
    QString satuan;
};
struct WarehouseNeed {
    QString kode;          // as `barang` writes it
    QString nama;          // the name on the item's first line
    double wanted = 0;     // small units the lines move
    double available = 0;  // `jumlah_akhir`
};
std::vector<WarehouseNeed> warehouseNeeds(Database& db, const std::vector<WarehouseNeedLine>& lines);

}  // namespace bx
