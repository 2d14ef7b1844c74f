#pragma once
// The stock-card rows of a date range summed per item, in one grouped query:
// what the best-seller and movement reports print. Per item (in order of item
// code) the code, the name and unit of its first row in the range, the sums
// of the quantities in and out, and the count and value of its outflows. An
// outflow is a row whose quantity out is above 0; the count and the value
// use that one test, so a row without an outflow adds to neither.
//
//   ItemMovementFilter f{from, to};
//   f.condition = "b.keterangan1 = ?";   // fixed text; the value is bound
//   f.values = {value};
//   f.itemsOnFile = true;                // join the item as b
//   for (const ItemMovement& m : tally_item_movements(db, f)) ...
#include <QDate>
#include <QString>
#include <QVariantList>
#include <functional>
#include <vector>

namespace bx {
class Database;
}

namespace bx::reports {

struct ItemMovementFilter {
    QDate from;
    QDate to;
    // Further condition on the stock-card rows (alias k) and, with
    // itemsOnFile, their item (alias b). Fixed text of the caller, never
    // typed text; the values it needs are bound from `values`.
    QString condition;
    QVariantList values;
    // Only rows of items still on file (joined with `barang` as b).
    bool itemsOnFile = false;
};

struct ItemMovement {
    QString kode;
    QString nama;          // of the item's first row in the range (entry order)
    QString satuan;        // of that row
    double beli = 0;       // sum of the quantities in
    double jual = 0;       // sum of the quantities out
    qint64 frequency = 0;  // rows with a quantity out above 0
    double nilai = 0;      // sum of harga x keluar over those rows
};

// Progress of a tally: items done of the items found.
using TallyProgress = std::function<void(int done, int total)>;

// The items with at least one row in the range (both days included) that
// passes the filter, by item code. A failing query is a ReportError.
std::vector<ItemMovement> tally_item_movements(Database& db, const ItemMovementFilter& filter,
                                               const TallyProgress& progress = {});

}  // namespace bx::reports
