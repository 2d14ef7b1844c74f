#pragma once
// The pictures of the icon bar and the dashboard, drawn by the program itself.
#include <QPixmap>

namespace bx {

enum class Pictogram {
    Journal, Sales, Purchase, CashBank, Items, Payable, Receivable, Import, Customer,
    Supplier, Bank, Costing, Balance, Salesman, Cheque, Transfer, Consolidation, Assembling,
};

// A square picture of `size` pixels; `dimmed` draws it greyed.
QPixmap pictogram(Pictogram kind, int size, bool dimmed = false);

}  // namespace bx
