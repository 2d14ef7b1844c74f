// The line grid's fills: lines the screen appends in one go, placed and
// handed back once (platform/ui/line_grid.h, LineGrid::Fill).
#include "platform/ui/line_grid.h"

#include <algorithm>
#include <utility>

namespace bx {

void LineGrid::appendLine(const std::vector<std::pair<int, QString>>& cells) {
    Fill fill(*this);
    const int line = m_count + 1;
    if (m_fixed) return;
    const auto given = [&cells](int column) -> const QString* {
        for (const auto& [c, text] : cells)
            if (c == column) return &text;
        return nullptr;
    };
    // As commitLine() writes a line: every editor's column (an amount as a
    // committed one shows it), and the shown cells given.
    for (int c = 0; c < columnCount(); ++c) {
        const QString* text = given(c);
        if (!m_editors[static_cast<size_t>(c)]) {
            if (text) writeCell(line, c, *text);
            continue;
        }
        const QString typed = text ? *text : QString();
        writeCell(line, c, m_columns[static_cast<size_t>(c)].kind == Kind::Amount ? amountText(typed) : typed);
    }
    m_count = line;
    // A line given without a price has none to keep: its rules price it.
    if (const QString* price = m_priceColumn >= 0 ? given(m_priceColumn) : nullptr;
        price && !price->trimmed().isEmpty())
        holdPrice(line);
    m_row = line + 1;
    m_shown = true;
    m_fillChanged = true;
    m_loadAfterFill = true;
    if (keysFollowTheLine()) focusFirstEditor();
}

LineGrid::Fill::Fill(LineGrid& grid) : m_grid(grid) {
    if (m_grid.m_filling++ == 0) m_grid.m_rowsBeforeFill = m_grid.rowCount();
}

LineGrid::Fill::~Fill() { m_grid.endFill(); }

void LineGrid::endFill() {
    if (--m_filling > 0) return;
    const bool changed = std::exchange(m_fillChanged, false);
    const int needed = m_count + 1 + std::max(visibleRows(), kFollowRows + 1);
    if (rowCount() > std::max(needed, m_rowsBeforeFill)) {
        setRowCount(std::max(needed, m_rowsBeforeFill));
        updateGeometries();
    }
    ensureRows();
    if (std::exchange(m_loadAfterFill, false)) loadEditors();
    if (m_shown) {
        keepInView();
        placeEditors();
    }
    if (changed) linesChanged();
}

}  // namespace bx
