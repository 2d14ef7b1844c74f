#pragma once
// The material lines of assembling and costing priced at the items' average
// cost as read now: each line's unit price for its unit (rounded as the line
// shows it), its total, and the document's total. The two documents differ
// only in the precision a line's quantity is read with.
#include "core/document_checks.h"
#include "masterdata/posting_items.h"
#include "platform/format.h"
#include "platform/line_refusal.h"
#include "platform/values.h"

#include <vector>

namespace bx {

// How a line's quantity is read before it is multiplied out: as stored in
// single precision (about seven significant digits), or as given.
enum class QuantityPrecision { Single, Double };

inline double quantityIn(double quantity, QuantityPrecision precision) {
    return precision == QuantityPrecision::Single ? double(float(quantity)) : quantity;
}

// The refusal of a unit that is neither of the material's.
UnitRefusal materialUnitRefusal();

template <class Line>
struct PricedItemLines {
    std::vector<Line> lines;  // code and unit as the item holds them, price and total set
    std::vector<LineUnit> units;
    double total = 0;
};

// Refuses an unknown item, a unit the item does not have, a line or document
// total out of range, and a document total of zero. `Line` has kode, jumlah,
// satuan, harga and total.
template <class Line>
PricedItemLines<Line> priceItemLines(const std::vector<Line>& given, const PostingItems& items,
                                     QuantityPrecision precision) {
    PricedItemLines<Line> priced;
    for (std::size_t i = 0; i < given.size(); ++i) {
        const int row = int(i) + 1;
        Line line = given[i];
        const PostingItem& item = requireActiveItem(items, line.kode, row, unknownItemText());
        const LineUnit unit = requireLineUnit(item, line.satuan, row, materialUnitRefusal());
        line.kode = item.kode;
        line.satuan = unit.big ? item.bunit : item.nunit;
        line.harga = roundMoney(item.hpp * unit.factor);  // as the line shows it
        checkAmountSize(line.harga, QStringLiteral("Harga pada ") + lineLabel(row));
        line.total = roundMoney(quantityIn(line.jumlah, precision) * line.harga);
        checkAmount(line.total, QStringLiteral("Total pada ") + lineLabel(row));
        priced.total += line.total;
        priced.lines.push_back(line);
        priced.units.push_back(unit);
    }
    priced.total = roundMoney(priced.total);
    checkAmount(priced.total, QStringLiteral("Total"));
    if (moneyIsZero(priced.total)) refuseZeroTotal(priced.lines, QStringLiteral("Harga Satuan"));
    return priced;
}

}  // namespace bx
