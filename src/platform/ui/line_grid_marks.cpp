// The marks and shading of a line grid's cells: a cell the screen could not
// use stays red until it is changed, over the shading a screen gives its lines.
#include "platform/ui/line_grid.h"

#include <QLineEdit>
#include <algorithm>

namespace bx {
namespace {

// The background of a cell the screen could not use (an unknown code).
const QColor kRefusedCell(255, 205, 205);

}  // namespace

// Adds or drops a refused cell's mark, keyed by the line's key so the mark follows its line when
// lines above are removed.
void LineGrid::setMark(int line, int column, bool marked) {
    if (!marked && m_marks.empty()) return;
    if (line < 1) return;
    const std::pair<quint64, int> mark{lineKey(line), column};
    const auto it = std::find(m_marks.begin(), m_marks.end(), mark);
    // Asking for the state that already stands (marking a marked cell, clearing an unmarked one)
    // changes nothing and repaints nothing.
    if (marked == (it != m_marks.end())) return;
    if (marked)
        m_marks.push_back(mark);
    else
        m_marks.erase(it);
    showMarks();
}

// An empty brush (no background) when the screen gave no shading hand-back or answers an invalid
// QColor.
QBrush LineGrid::shadeOf(int line) const {
    if (!m_shade) return QBrush();
    const QColor color = m_shade(line);
    return color.isValid() ? QBrush(color) : QBrush();
}

void LineGrid::setRowShading(RowShade shade) {
    m_shade = std::move(shade);
    shadeLines();
}

void LineGrid::shadeEvenLines() {
    // The view's alternate rows are the second, fourth, ... line.
    QPalette p = palette();
    p.setColor(QPalette::AlternateBase, p.color(QPalette::Button));
    setPalette(p);
    setAlternatingRowColors(true);
}

// Row r shows line r + 1. Cells listed in m_painted keep their red so a mark stays over the shade,
// and rows without items are skipped.
void LineGrid::shadeLines() {
    for (int r = 0; r < rowCount(); ++r) {
        const QBrush brush = shadeOf(r + 1);
        for (int c = 0; c < columnCount(); ++c) {
            QTableWidgetItem* it = item(r, c);
            if (!it || std::find(m_painted.begin(), m_painted.end(), std::pair<int, int>(r, c)) != m_painted.end())
                continue;
            it->setBackground(brush);
        }
    }
}

// First gives each cell painted red its line's shade back, then paints the cells of marks whose
// line still exists; a mark whose line is gone (lineOf gives 0) stays listed but shows nothing.
void LineGrid::showMarks() {
    for (const auto& [r, c] : m_painted)
        if (QTableWidgetItem* it = item(r, c)) it->setBackground(shadeOf(r + 1));
    m_painted.clear();
    std::vector<bool> current(m_editors.size(), false);
    for (const auto& [key, c] : m_marks) {
        const int line = lineOf(key);
        if (line == 0) continue;
        // A marked cell never written gets an empty item so it has a background to paint.
        if (!item(line - 1, c)) writeCell(line, c, QString());
        if (QTableWidgetItem* it = item(line - 1, c)) {
            it->setBackground(kRefusedCell);
            m_painted.emplace_back(line - 1, c);
        }
        if (line == m_row && static_cast<size_t>(c) < current.size()) current[static_cast<size_t>(c)] = true;
    }
    // The bxRefused property keeps each editor's state, so its palette is set only when that state
    // changes.
    for (size_t c = 0; c < m_editors.size(); ++c) {
        QLineEdit* e = m_editors[c];
        if (!e || e->property("bxRefused").toBool() == current[c]) continue;
        e->setProperty("bxRefused", static_cast<bool>(current[c]));
        if (current[c]) {
            QPalette p = viewport()->palette();
            p.setColor(QPalette::Base, kRefusedCell);
            e->setPalette(p);
        } else {
            e->setPalette(QPalette());
        }
    }
}

int LineGrid::markedLine() const {
    int first = 0;
    for (const auto& [key, c] : m_marks) {
        const int line = lineOf(key);
        if (line > 0 && line <= lastLine() && (first == 0 || line < first)) first = line;
    }
    return first;
}

}  // namespace bx
