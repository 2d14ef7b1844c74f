#pragma once
// A refusal of one line's cell in a line grid: the column's heading as the
// box (AppError::box) and the line, from 1; guarded() puts the keys in that
// line's cell (captionedBox).
#include "platform/errors.h"
#include "platform/values.h"

#include <cmath>
#include <vector>

namespace bx {

class LineCellRefusal : public ValidationError {
public:
    LineCellRefusal(QString text, const QString& column, int line, QString title = QStringLiteral("Pesan"))
        : ValidationError(std::move(text), std::move(title), RefusedBox{column}), m_line(line) {}
    int line() const { return m_line; }

private:
    int m_line;
};

// A line's cell given empty: "Masih ada data yang belum diisi: <column> !",
// the keys to that cell of line `line` (from 1).
[[noreturn]] inline void refuseEmptyCell(const QString& column, int line) {
    throw LineCellRefusal(emptyBoxText(column), column, line);
}

// A line's price or quantity as a number, typed text read as an amount
// (text that is none counting as 0).
inline double lineValue(double value) { return value; }
inline double lineValue(const QString& typed) { return amountOf(typed).value_or(0); }

// A total of 0 over lines that are there: a line with a price but no
// quantity is named first by its quantity, "Jumlah" (a line at price 0 may
// be a bonus), else the first line adding nothing by its price cell when it
// has no price (`priceColumn`), else by its quantity; the keys go to that cell.
template <class Line>
[[noreturn]] void refuseZeroTotal(const std::vector<Line>& lines, const QString& priceColumn) {
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (!moneyIsZero(lineValue(lines[i].harga)) && lineValue(lines[i].jumlah) == 0)
            refuseEmptyCell(QStringLiteral("Jumlah"), int(i) + 1);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const bool noPrice = moneyIsZero(lineValue(lines[i].harga));
        if (!noPrice && lineValue(lines[i].jumlah) != 0) continue;
        refuseEmptyCell(noPrice ? priceColumn : QStringLiteral("Jumlah"), int(i) + 1);
    }
    refuseEmptyBox(priceColumn);
}

// A total that is no number (a quantity times a price beyond what the books
// can hold): the first line whose own total is none is named, by its
// quantity, "Jumlah", when that is none, else by its price cell; the keys go
// to that cell: "<column> pada baris <n> terlalu besar !".
template <class Line>
[[noreturn]] void refuseUnreadableTotal(const std::vector<Line>& lines, const QString& priceColumn) {
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const double quantity = lineValue(lines[i].jumlah);
        if (std::isfinite(quantity * lineValue(lines[i].harga))) continue;
        const QString column = std::isfinite(quantity) ? priceColumn : QStringLiteral("Jumlah");
        throw LineCellRefusal(QStringLiteral("%1 pada baris %2 terlalu besar !").arg(column).arg(i + 1), column,
                              int(i) + 1);
    }
    refuseEmptyBox(priceColumn);
}

}  // namespace bx
