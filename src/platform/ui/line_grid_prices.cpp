// The prices held on a line grid's lines: a price the clerk typed or set
// stays on its line until the clerk changes its price, item or unit, and the
// rules that price a line ask priceOpen() first.
#include "platform/ui/line_grid.h"

#include "platform/format.h"

#include <QLineEdit>
#include <algorithm>

namespace bx {

void LineGrid::setPriceColumn(int column, std::vector<int> basis) {
    m_priceColumn = column;
    m_priceBasis = std::move(basis);
}

void LineGrid::setPriceOrigin(int origin, int discounts) {
    m_priceOrigin = origin;
    m_priceDiscounts = discounts;
}

void LineGrid::priceLine(int line, double price) {
    if (m_priceColumn < 0 || line < 1) return;
    const QString text = formatStandard(price);
    QLineEdit* e = editor(m_priceColumn);
    if (line == m_row && e)
        e->setText(text);  // the editor writes its cell
    else
        setCell(line, m_priceColumn, text);
    // The discounts belonged to the price before: the line starts afresh.
    if (m_priceOrigin >= 0) setCell(line, m_priceOrigin, text);
    if (m_priceDiscounts >= 0) setCell(line, m_priceDiscounts, QString());
}

void LineGrid::typedOverDiscounts(int line) {
    if (line < 1) return;
    // A price typed is the price given: no discount was taken from it, and
    // it is its own price before discounts.
    if (m_priceDiscounts >= 0) setCell(line, m_priceDiscounts, QString());
    if (m_priceOrigin >= 0) setCell(line, m_priceOrigin, m_editors[static_cast<size_t>(m_priceColumn)]->text());
    if (m_priceTyped) m_priceTyped(line);
}

void LineGrid::setPriceTyped(std::function<void(int line)> typed) { m_priceTyped = std::move(typed); }

QString LineGrid::basisOf(int line) const {
    QStringList texts;
    for (int c : m_priceBasis) texts << cell(line, c).trimmed().toUpper();
    return texts.join(QChar(0x1f));
}

void LineGrid::holdPrice(int line) {
    if (m_priceColumn < 0 || line < 1) return;
    const quint64 key = lineKey(line);
    const QString basis = basisOf(line);
    const auto it = std::find_if(m_held.begin(), m_held.end(), [key](const auto& h) { return h.first == key; });
    if (it != m_held.end())
        it->second = basis;
    else
        m_held.emplace_back(key, basis);
}

void LineGrid::letPriceGo(int line) {
    if (line < 1 || line > static_cast<int>(m_keys.size())) return;
    const quint64 key = m_keys[static_cast<size_t>(line - 1)];
    m_held.erase(std::remove_if(m_held.begin(), m_held.end(), [key](const auto& h) { return h.first == key; }),
                 m_held.end());
}

bool LineGrid::priceOpen(int line) {
    if (m_priceColumn < 0 || line < 1) return true;
    const quint64 key = line <= static_cast<int>(m_keys.size()) ? m_keys[static_cast<size_t>(line - 1)] : 0;
    const auto it = std::find_if(m_held.begin(), m_held.end(), [key](const auto& h) { return h.first == key; });
    if (key == 0 || it == m_held.end()) return true;
    // A held price stands while its item and unit do, 0 included (a bonus
    // line is given away at 0): a price is none only while its cell is empty.
    const std::optional<double> price = parseTyped(cell(line, m_priceColumn));
    if (price && it->second == basisOf(line)) return false;
    // No price, or another item or unit: the rule prices the line afresh.
    m_held.erase(it);
    return true;
}

}  // namespace bx
