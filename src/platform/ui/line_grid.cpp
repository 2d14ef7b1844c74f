#include "platform/ui/line_grid.h"

#include "platform/format.h"
#include "platform/messages.h"
#include "platform/ui/close_guard.h"
#include "platform/ui/enter_as_tab.h"
#include "platform/ui/number_box.h"
#include "platform/ui/typing.h"
#include "platform/ui/widgets.h"

#include <QApplication>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <QWheelEvent>
#include <algorithm>
#include <utility>

namespace bx {

LineGrid::LineGrid(const QString& objectName, std::vector<Column> columns, QWidget* parent)
    : QTableWidget(parent), m_columns(std::move(columns)) {
    setObjectName(objectName);
    // An action read the lines without the editor being left: its cell is
    // entered first, as leaving it enters it.
    installFinishTypingFirst();
    const int columnCount = static_cast<int>(m_columns.size());
    setColumnCount(columnCount);
    QStringList headings;
    for (const Column& c : m_columns) headings << c.heading;
    setHorizontalHeaderLabels(headings);

    // The editors are the way into the lines: the table itself takes no
    // focus and no Tab, so Tab leaves the editors for the screen's buttons.
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::NoSelection);
    setFocusPolicy(Qt::NoFocus);
    setTabKeyNavigation(false);
    setAutoScroll(false);
    setWordWrap(false);
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    // Always there, so the room for the columns does not change with the lines.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    verticalHeader()->setVisible(false);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setHighlightSections(false);

    m_editors.assign(m_columns.size(), nullptr);
    m_base.assign(m_columns.size(), QString());
    const QFontMetrics cellMetrics(font());
    const QFontMetrics headingMetrics(horizontalHeader()->font());
    int rowHeight = verticalHeader()->defaultSectionSize();
    for (int c = 0; c < columnCount; ++c) {
        const Column& column = m_columns[static_cast<size_t>(c)];
        int width = std::max(column.width, widthFor(headingMetrics, column.heading));
        QString fits = column.fits;
        if (fits.isEmpty() && column.kind == Kind::Amount) fits = widestAmount();
        if (!fits.isEmpty()) width = std::max(width, widthFor(cellMetrics, fits));
        m_minWidths.push_back(width);
        setColumnWidth(c, width);
        if (column.editor.isEmpty()) continue;

        // The editors are children of the viewport: they move with the lines.
        auto* edit = new QLineEdit(viewport());
        edit->setObjectName(column.editor);
        if (!column.tip.isEmpty()) edit->setToolTip(column.tip);
        if (column.kind == Kind::Amount) edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // Enter belongs to the grid's flow, not to a screen's Enter-as-Tab.
        edit->setProperty("bxOwnEnter", true);
        edit->installEventFilter(this);
        // An amount left is one whole amount in sen, or it is refused there.
        if (column.kind == Kind::Amount) makeNumberBox(edit, NumberKind::LineAmount);
        rowHeight = std::max(rowHeight, edit->sizeHint().height());
        connect(edit, &QLineEdit::textEdited, this, [this, c] {
            m_saved = false;
            // A price typed is the clerk's until the line's item or unit
            // changes; a price emptied is none, the rules' to give.
            if (c == m_priceColumn) {
                if (m_editors[static_cast<size_t>(c)]->text().trimmed().isEmpty())
                    letPriceGo(m_row);
                else
                    holdPrice(m_row);
                typedOverDiscounts(m_row);
            }
        });
        connect(edit, &QLineEdit::textChanged, this, [this, c, edit](const QString& text) {
            if (m_loading) return;
            writeCell(m_row, c, text);
            // A code the screen writes is a code it looked up: the cell is
            // committed as it stands, and no longer refused.
            if (!edit->isModified() && m_columns[static_cast<size_t>(c)].kind == Kind::Picker) {
                m_base[static_cast<size_t>(c)] = text;
                setMark(m_row, c, false);
            }
            updateRemove();
        });
        m_editors[static_cast<size_t>(c)] = edit;
    }
    verticalHeader()->setDefaultSectionSize(rowHeight);

    // Room for a few lines, and no horizontal scrolling at the smallest widths.
    int minWidth = 2 * frameWidth() + verticalScrollBar()->sizeHint().width();
    for (int w : m_minWidths) minWidth += w;
    setMinimumWidth(minWidth);
    setMinimumHeight(2 * frameWidth() + horizontalHeader()->sizeHint().height() + kLeastRows * rowHeight + 2);

    connect(this, &QTableWidget::cellClicked, this, [this](int tableRow, int column) { onClicked(tableRow, column); });
    connect(verticalScrollBar(), &QAbstractSlider::actionTriggered, this, [this] { hideEditorsForScroll(); });
    ensureRows();
    loadEditors();
}

QPushButton* LineGrid::addRemoveButton(const QString& objectName, const QString& caption, int column) {
    m_remove = new QPushButton(caption, viewport());
    m_remove->setObjectName(objectName);
    // A line goes only by a deliberate key: a click here, or Ctrl+Delete in
    // an editor. The button is no Tab stop, so Tab from a line's last cell
    // and then Enter or Space never remove the line.
    m_remove->setFocusPolicy(Qt::NoFocus);
    // Ctrl+Delete in an editor does the same: the tip says so.
    m_remove->setToolTip(QStringLiteral("Hapus baris ini (Ctrl+Delete)"));
    m_removeColumn = column;
    connect(m_remove, &QPushButton::clicked, this, &LineGrid::removeLine);
    loadEditors();
    placeEditors();
    return m_remove;
}

QString LineGrid::widestAmount() { return QStringLiteral("-999,999,999,999.99"); }

int LineGrid::widthFor(const QFontMetrics& metrics, const QString& text) {
    // The text, the frame and inner margins of a box, and a little air.
    return metrics.horizontalAdvance(text) + 16;
}

QString LineGrid::amountText(const QString& typed) {
    const std::optional<double> value = parseTyped(typed);
    if (!value) return typed.trimmed().isEmpty() ? QStringLiteral("0") : typed;
    return moneyIsZero(*value) ? QStringLiteral("0") : formatStandard(*value);
}

QString LineGrid::cell(int line, int column) const {
    const QTableWidgetItem* it = item(line - 1, column);
    return it ? it->text() : QString();
}

void LineGrid::setCell(int line, int column, const QString& text) {
    writeCell(line, column, text);
    // A code the screen writes is a code it looked up.
    if (column >= 0 && column < columnCount() && m_columns[static_cast<size_t>(column)].kind == Kind::Picker)
        setMark(line, column, false);
}

void LineGrid::writeCell(int line, int column, const QString& text) {
    if (line < 1 || column < 0 || column >= columnCount()) return;
    if (line > rowCount()) {
        setRowCount(m_filling > 0 ? line + kFillRows : line);
        updateGeometries();
    }
    QTableWidgetItem* it = item(line - 1, column);
    if (!it) {
        it = new QTableWidgetItem;
        it->setFlags(Qt::ItemIsEnabled);
        if (m_columns[static_cast<size_t>(column)].kind == Kind::Amount)
            it->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        if (m_shade) it->setBackground(shadeOf(line));
        setItem(line - 1, column, it);
    }
    if (it->text() != text) m_unsaved = true;
    it->setText(text);
}

QLineEdit* LineGrid::editor(int column) const {
    if (column < 0 || column >= static_cast<int>(m_editors.size())) return nullptr;
    return m_editors[static_cast<size_t>(column)];
}

void LineGrid::focusFirstEditor() {
    for (int c = 0; c < static_cast<int>(m_editors.size()); ++c)
        if (m_editors[static_cast<size_t>(c)]) {
            focusEditor(c);
            return;
        }
}

void LineGrid::focusEditor(int column) {
    if (QLineEdit* e = editor(column); e && m_shown) e->setFocus(Qt::OtherFocusReason);
}

bool LineGrid::editorsShown() const { return m_shown; }

int LineGrid::topLine() const { return verticalScrollBar()->value() + 1; }

int LineGrid::visibleRows() const {
    const int height = verticalHeader()->defaultSectionSize();
    return std::max(1, viewport()->height() / std::max(1, height));
}

void LineGrid::ensureRows() {
    // Blank rows below the lines: a full page, so the grid can always scroll
    // one line further when the current line reaches the top line + 7.
    const int needed = m_count + 1 + std::max(visibleRows(), kFollowRows + 1);
    if (rowCount() < needed) {
        // A fill grows the table by a block of rows at a time; its end
        // takes back the blank rows beyond the page.
        setRowCount(m_filling > 0 ? needed + kFillRows : needed);
        // The scroll range follows now, not at the next layout pass.
        updateGeometries();
    }
}

void LineGrid::scrollToLine(int top) { verticalScrollBar()->setValue(std::max(0, top - 1)); }

void LineGrid::followRow(int previousRow) {
    // The editors move down one line until the line they leave is the top
    // visible line + 7; from there the grid scrolls one line.
    const int top = topLine();
    if (previousRow >= top + kFollowRows) scrollToLine(top + 1);
    keepInView();
}

void LineGrid::keepInView() {
    // A grid shorter than eight lines, or a line out of view: bring it in.
    if (m_row < topLine()) scrollToLine(m_row);
    const int bottom = viewport()->height();
    // Far below (the end of a fill): straight to the page that ends on it.
    if (m_row >= topLine() + visibleRows()) scrollToLine(std::max(1, m_row - visibleRows() + 1));
    while (topLine() < m_row && rowViewportPosition(m_row - 1) + rowHeight(m_row - 1) > bottom)
        scrollToLine(topLine() + 1);
}

void LineGrid::loadEditors() {
    m_loading = true;
    for (int c = 0; c < static_cast<int>(m_editors.size()); ++c)
        if (QLineEdit* e = m_editors[static_cast<size_t>(c)]) e->setText(cell(m_row, c));
    m_loading = false;
    settle();
    showMarks();
    updateRemove();
}

void LineGrid::updateRemove() {
    // "X" removes a filled line, or the line after the last once typed into.
    if (m_remove) m_remove->setEnabled(m_row <= lastLine());
}

bool LineGrid::lineFilled(int line) const {
    if (line < 1) return false;
    for (int c = 0; c < static_cast<int>(m_editors.size()); ++c)
        if (m_editors[static_cast<size_t>(c)] && !cell(line, c).trimmed().isEmpty()) return true;
    return false;
}

int LineGrid::lastLine() const { return !m_fixed && lineFilled(m_count + 1) ? m_count + 1 : m_count; }

bool LineGrid::edited(int column) const {
    const QLineEdit* e = editor(column);
    if (!e || e->text() == m_base[static_cast<size_t>(column)]) return false;
    // A code counts as changed only when typed; an amount, unit or name
    // changed by the screen (a discount, a unit list) is recomputed too.
    return m_columns[static_cast<size_t>(column)].kind != Kind::Picker || e->isModified();
}

void LineGrid::settle() {
    for (size_t c = 0; c < m_editors.size(); ++c)
        if (QLineEdit* e = m_editors[c]) {
            m_base[c] = e->text();
            e->setModified(false);
        }
}

void LineGrid::commitEdited(int preferred) {
    if (!m_commit || m_committing || m_loading) return;
    if (preferred < 0) {
        const auto it = std::find(m_editors.begin(), m_editors.end(), QApplication::focusWidget());
        if (it != m_editors.end()) preferred = static_cast<int>(it - m_editors.begin());
    }
    // The cell being left first, else the cell the user typed into, else a
    // cell the screen changed without recomputing the line.
    int column = preferred >= 0 && edited(preferred) ? preferred : -1;
    for (int c = 0; column < 0 && c < static_cast<int>(m_editors.size()); ++c)
        if (m_editors[static_cast<size_t>(c)] && m_editors[static_cast<size_t>(c)]->isModified() && edited(c))
            column = c;
    for (int c = 0; column < 0 && c < static_cast<int>(m_editors.size()); ++c)
        if (edited(c)) column = c;
    if (column < 0) return;
    const int line = m_row;
    m_committing = true;
    const bool usable = m_commit(line, column);
    m_committing = false;
    if (line == m_row) {
        setMark(line, column, !usable);
        // An amount left stands as a committed one does.
        if (QLineEdit* e = editor(column); e && m_columns[static_cast<size_t>(column)].kind == Kind::Amount)
            e->setText(amountText(e->text()));
        // The line is as the screen made it: nothing of it is edited any more.
        settle();
        updateRemove();
    }
    // The line was finished: what is computed from the lines follows.
    followTotals();
}

void LineGrid::linesChanged() {
    if (m_changed) m_changed();
    followTotals();
}

void LineGrid::followTotals() {
    if (m_totals) m_totals();
}

bool LineGrid::commitPending() {
    for (QLineEdit* e : m_editors)
        if (e && e->isVisible() && !numberBoxAccepts(e)) return false;
    commitEdited(-1);
    // A line typed or picked after the last one is a line of the document.
    if (!m_fixed && lineFilled(m_count + 1)) {
        ++m_count;
        ensureRows();
        updateRemove();
        if (m_changed) m_changed();
    }
    // What the save reads beside the lines (the totals, the charges
    // proposed from the goods) stands as the lines it stores make it,
    // however the last line was finished.
    followTotals();
    // A number kept as typed (a line left by a click on another one) is
    // read by nobody: the save names it. The amount columns and every
    // column whose editor the screen made a number box (a quantity) count.
    for (int line = 1; line <= m_count; ++line)
        for (int c = 0; c < static_cast<int>(m_editors.size()); ++c) {
            QLineEdit* e = m_editors[static_cast<size_t>(c)];
            const QVariant kind = e ? e->property("bxNumberKind") : QVariant();
            if (!kind.isValid()) continue;
            const QString why = numberRefusal(cell(line, c), static_cast<NumberKind>(kind.toInt()));
            if (why.isEmpty()) continue;
            showMessage(QStringLiteral("%1 pada baris %2 salah !\r\n%3")
                            .arg(m_columns[static_cast<size_t>(c)].heading.trimmed(), QString::number(line), why),
                        QStringLiteral("Pesan"));
            return false;
        }
    const int line = markedLine();
    if (line == 0) return true;
    QString heading;
    for (const auto& [key, c] : m_marks)
        if (lineOf(key) == line) heading = m_columns[static_cast<size_t>(c)].heading;
    showMessage(QStringLiteral("%1 pada baris %2 salah !").arg(heading.trimmed(), QString::number(line)),
                QStringLiteral("Pesan"));
    return false;
}

void LineGrid::placeEditors() {
    auto place = [&](QWidget* w, int column, bool visible) {
        w->setGeometry(visualRect(model()->index(m_row - 1, column)));
        w->setVisible(visible);
        if (visible) w->raise();
    };
    for (int c = 0; c < static_cast<int>(m_editors.size()); ++c)
        if (QLineEdit* e = m_editors[static_cast<size_t>(c)]) place(e, c, m_shown);
    if (m_remove) place(m_remove, m_removeColumn, !m_fixed);
}

void LineGrid::setFixedLines(bool fixed) {
    m_fixed = fixed;
    setRow(m_row);
}

void LineGrid::showEditors() {
    m_shown = true;
    if (m_filling > 0) return;  // placed once, when the fill ends
    keepInView();
    placeEditors();
}

void LineGrid::setRow(int line) {
    m_row = std::clamp(line, 1, m_fixed ? std::max(m_count, 1) : m_count + 1);
    ensureRows();
    loadEditors();
    showEditors();
}

void LineGrid::onClicked(int tableRow, int column) {
    // A refused amount keeps the editors on its line.
    for (QLineEdit* e : m_editors)
        if (e && m_shown && !numberBoxAccepts(e)) return;
    // The line left is committed first; a line typed after the last one
    // stays a line of the document when the editors leave it.
    commitEdited(-1);
    bool counted = false;
    if (m_commit && !m_fixed && tableRow + 1 != m_count + 1 && lineFilled(m_count + 1)) {
        ++m_count;
        counted = true;
    }
    // Below the lines the editors go to the line after the last one.
    setRow(tableRow + 1);
    if (counted) linesChanged();
    // The keys go into the cell clicked on a filled line (its unit, its
    // price); a new line starts at its first cell.
    if (m_row <= m_count && editor(column))
        focusEditor(column);
    else
        focusFirstEditor();
}

void LineGrid::stepLine(int column, int delta) {
    const int target = m_row + delta;
    const int last = m_fixed ? std::max(m_count, 1) : m_count + 1;
    if (target < 1 || target > last) return;
    // As a click on that line: the line left is committed first (a refused
    // amount keeps the editors where they are), and the cursor keeps its column.
    onClicked(target - 1, -1);
    if (m_row == target) focusEditor(column);
}

int LineGrid::nextEditorColumn(int column) const {
    for (int c = column + 1; c < static_cast<int>(m_editors.size()); ++c)
        if (m_editors[static_cast<size_t>(c)]) return c;
    return -1;
}

void LineGrid::setEnterStep(int column, int to) {
    const auto it = std::find_if(m_steps.begin(), m_steps.end(), [column](const auto& s) { return s.first == column; });
    if (it != m_steps.end())
        it->second = to;
    else
        m_steps.emplace_back(column, to);
}

int LineGrid::enterStep(int column) const {
    for (const auto& [from, to] : m_steps)
        if (from == column && editor(to)) return to;
    return nextEditorColumn(column);
}

void LineGrid::onEnter(int column) {
    if (!m_shown) return;
    QLineEdit* e = editor(column);
    if (m_columns[static_cast<size_t>(column)].kind == Kind::Picker && e->text().trimmed().isEmpty() && m_pick) {
        // The document was just saved: Enter there starts no new line.
        if (m_saved && m_row > m_count) return;
        m_pick(m_row);
        return;
    }
    const int next = enterStep(column);
    // A filled line is not looked up or recomputed again where nothing was
    // changed: what was typed on it (a quantity, a unit, a price agreed)
    // stays. An unchanged code moves on (also on a line typed after the last
    // one); another cell only while no cell of the line is changed. It moves
    // on to where the screen's Enter goes, as on a line just typed.
    const bool code = m_columns[static_cast<size_t>(column)].kind == Kind::Picker;
    bool unchanged = !edited(column);
    for (int c = 0; unchanged && !code && c < static_cast<int>(m_editors.size()); ++c)
        if (m_editors[static_cast<size_t>(c)] && edited(c)) unchanged = false;
    if (m_commit && unchanged && m_row <= (code ? lastLine() : m_count) &&
        std::find(m_marks.begin(), m_marks.end(), std::make_pair(lineKey(m_row), column)) == m_marks.end()) {
        if (next < 0)
            commitTyped();
        else
            focusEditor(next);
        return;
    }
    const int line = m_row;
    const Next step = m_enter ? m_enter(column) : (next < 0 ? Next::NextLine : Next::NextEditor);
    // The screen's Enter committed the cell: leaving it does not again.
    if (step != Next::Stay && line == m_row && m_commit) {
        setMark(line, column, false);
        settle();
    }
    if (step == Next::NextLine || (step == Next::NextEditor && next < 0)) {
        commitTyped();  // the line committed: its totals follow there
    } else if (step == Next::NextEditor) {
        // The cell was finished by Enter as by leaving it: the totals and
        // the charges follow before the keys go on.
        if (line == m_row) followTotals();
        focusEditor(next);
    }
}

void LineGrid::commitTyped() {
    m_typedCommit = true;
    commitLine();
}

void LineGrid::commitLine() {
    const int line = m_row;
    // A line the screen fills (a stored document, an order, a return's sale,
    // a template, lines merged or approved) keeps the price it came with;
    // a line typed and entered keeps the price its rules gave it open.
    const bool filled = !std::exchange(m_typedCommit, false);
    // A line filled without a price has none to keep: its rules price it.
    const bool priced = m_priceColumn >= 0 && m_editors[static_cast<size_t>(m_priceColumn)] &&
                        !m_editors[static_cast<size_t>(m_priceColumn)]->text().trimmed().isEmpty();
    m_loading = true;
    for (int c = 0; c < static_cast<int>(m_editors.size()); ++c) {
        QLineEdit* e = m_editors[static_cast<size_t>(c)];
        if (!e) continue;
        const bool amount = m_columns[static_cast<size_t>(c)].kind == Kind::Amount;
        writeCell(line, c, amount ? amountText(e->text()) : e->text());
    }
    m_loading = false;
    if (m_count < line && !m_fixed) m_count = line;
    if (filled && priced) holdPrice(line);
    if (!m_fixed || m_row < m_count) ++m_row;
    ensureRows();
    loadEditors();
    m_shown = true;
    if (m_filling > 0) {
        // Placed, kept in view and handed back once, when the fill ends.
        m_fillChanged = true;
        if (keysFollowTheLine()) focusFirstEditor();
        return;
    }
    followRow(line);
    placeEditors();
    linesChanged();
    if (keysFollowTheLine()) focusFirstEditor();
}

bool LineGrid::keysFollowTheLine() const {
    const auto inGrid = [this](QWidget* w) { return w && (w == this || isAncestorOf(w)); };
    QWidget* keys = QApplication::focusWidget();
    if (inGrid(keys)) return true;  // the line was typed: the next one is typed on
    QWidget* screen = screenOf(const_cast<LineGrid*>(this));
    if (!screen || (keys && screen->isAncestorOf(keys))) return false;  // a fill: the keys stay where they are
    // The keys are in another window (a picker, an approval): they come back
    // to the line when they left this screen from the grid.
    QWidget* last = screen->focusWidget();
    return !last || inGrid(last);
}

void LineGrid::removeLine() {
    const int r = m_row;
    const int last = lastLine();
    if (m_fixed || r < 1 || r > last) return;
    // The "No." column numbers the grid's lines, not what stands on them: it
    // stays where it is while the lines below move up, and the last line
    // keeps its number unless the line after it had none.
    const auto numbers = [this](int c) {
        const Column& column = m_columns[static_cast<size_t>(c)];
        return column.editor.isEmpty() && column.heading.trimmed() == QLatin1String("No.");
    };
    for (int line = r; line < last; ++line)
        for (int c = 0; c < columnCount(); ++c)
            if (!numbers(c)) writeCell(line, c, cell(line + 1, c));
    for (int c = 0; c < columnCount(); ++c)
        if (!numbers(c) || cell(last + 1, c).isEmpty()) writeCell(last, c, QString());
    if (static_cast<size_t>(r) <= m_keys.size()) {
        const quint64 gone = m_keys[static_cast<size_t>(r - 1)];
        m_marks.erase(std::remove_if(m_marks.begin(), m_marks.end(),
                                     [gone](const std::pair<quint64, int>& m) { return m.first == gone; }),
                      m_marks.end());
        m_held.erase(std::remove_if(m_held.begin(), m_held.end(),
                                    [gone](const std::pair<quint64, QString>& h) { return h.first == gone; }),
                     m_held.end());
        m_keys.erase(m_keys.begin() + (r - 1));
    }
    // The lines below moved up; a line typed after the last one moved with
    // them and is a line of the document now, inside the totals.
    if (r <= m_count) m_count = last - 1;
    // The editors stay on line r: the line that moved up, or the empty line
    // after the last one when r was the last.
    loadEditors();
    showEditors();
    linesChanged();
    shadeLines();  // the lines below moved up with their shading's reasons
    focusFirstEditor();
}

void LineGrid::clearLines() {
    clearContents();
    setRowCount(0);
    m_count = 0;
    m_row = 1;
    m_keys.clear();
    m_marks.clear();
    m_painted.clear();
    m_held.clear();
    ensureRows();
    scrollToLine(1);
    loadEditors();
    showEditors();
    m_unsaved = false;
    m_saved = false;
}

void LineGrid::markSaved() {
    m_unsaved = false;
    m_saved = true;
    markTypedClean(this);  // the document's header is stored with its lines
}

void LineGrid::markUnchanged() {
    m_unsaved = false;
    markTypedClean(this);  // a stored document shown: nothing typed yet
}

quint64 LineGrid::lineKey(int line) {
    if (line < 1) return 0;
    if (m_keys.size() < static_cast<size_t>(line)) m_keys.resize(static_cast<size_t>(line), 0);
    quint64& key = m_keys[static_cast<size_t>(line - 1)];
    if (key == 0) key = m_nextKey++;
    return key;
}

int LineGrid::lineOf(quint64 key) const {
    if (key == 0) return 0;
    const auto it = std::find(m_keys.begin(), m_keys.end(), key);
    if (it == m_keys.end()) return 0;
    const int line = static_cast<int>(it - m_keys.begin()) + 1;
    return line <= m_count + 1 ? line : 0;
}

QList<QWidget*> LineGrid::chain() const {
    QList<QWidget*> out;
    for (QLineEdit* e : m_editors)
        if (e) out << e;
    return out;
}

void LineGrid::chainTabOrder(QWidget* before, QWidget* after) {
    // The table comes first: a Tab stop only while its editors are hidden
    // (Qt orders only widgets that take the focus, so it takes it meanwhile).
    const Qt::FocusPolicy policy = focusPolicy();
    setFocusPolicy(Qt::StrongFocus);
    if (before) setTabOrder(before, this);
    QWidget* previous = this;
    for (QWidget* w : chain()) {
        setTabOrder(previous, w);
        previous = w;
    }
    if (after) setTabOrder(previous, after);
    setFocusPolicy(policy);
}

void LineGrid::layoutColumns() {
    int minSum = 0;
    int growSum = 0;
    for (size_t c = 0; c < m_columns.size(); ++c) {
        minSum += m_minWidths[c];
        growSum += std::max(0, m_columns[c].grow);
    }
    const int extra = std::max(0, viewport()->width() - minSum);
    int given = 0;
    int lastGrowing = -1;
    for (size_t c = 0; c < m_columns.size(); ++c)
        if (m_columns[c].grow > 0) lastGrowing = static_cast<int>(c);
    for (size_t c = 0; c < m_columns.size(); ++c) {
        int share = 0;
        if (growSum > 0 && m_columns[c].grow > 0) {
            share = static_cast<int>(c) == lastGrowing ? extra - given : extra * m_columns[c].grow / growSum;
            given += share;
        }
        setColumnWidth(static_cast<int>(c), m_minWidths[c] + share);
    }
}

QSize LineGrid::sizeHint() const {
    // A little room beyond the smallest widths for the columns that grow,
    // and the current line with the seven it moves down through before the
    // grid scrolls, where the screen has the room.
    return {minimumWidth() + 120,
            minimumHeight() + (kFollowRows + 1 - kLeastRows) * verticalHeader()->defaultSectionSize()};
}

void LineGrid::resizeEvent(QResizeEvent* event) {
    QTableWidget::resizeEvent(event);
    layoutColumns();
    ensureRows();
    if (m_shown) keepInView();
    placeEditors();
}

void LineGrid::wheelEvent(QWheelEvent* event) {
    const int before = verticalScrollBar()->value();
    QTableWidget::wheelEvent(event);
    if (verticalScrollBar()->value() != before) hideEditorsForScroll();
}

void LineGrid::keyPressEvent(QKeyEvent* event) {
    // The table takes no keys of its own (no search by typing): Escape an
    // editor left unused goes on to the screen (which closes on it).
    if (event->key() == Qt::Key_Escape) {
        event->ignore();
        return;
    }
    const bool opens = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space;
    if (opens && hasFocus() && currentRow() >= 0) {
        onClicked(currentRow(), -1);
        return;
    }
    QTableWidget::keyPressEvent(event);
}

void LineGrid::hideEditorsForScroll() {
    // Scrolled by the user (wheel or scroll bar, never the grid's own
    // following or a resize): the editors hide until the next click on the
    // grid; "X" stays, over its line.
    if (!m_shown) return;
    m_shown = false;
    for (QLineEdit* e : m_editors)
        if (e) e->setVisible(false);
}

bool LineGrid::eventFilter(QObject* watched, QEvent* event) {
    const auto it = std::find(m_editors.begin(), m_editors.end(), watched);
    if (it == m_editors.end() || !*it) return QTableWidget::eventFilter(watched, event);
    const int column = static_cast<int>(it - m_editors.begin());
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
            !(key->modifiers() & ~Qt::KeypadModifier)) {
            onEnter(column);
            return true;
        }
        // Up and Down go to the line above or below, in the same column, so
        // that an earlier line is reopened by keyboard.
        if ((key->key() == Qt::Key_Up || key->key() == Qt::Key_Down) && !(key->modifiers() & ~Qt::KeypadModifier)) {
            stepLine(column, key->key() == Qt::Key_Up ? -1 : 1);
            return true;
        }
        // Alt and a letter is an access key: one that no button took never
        // types its letter into a line.
        if ((key->modifiers() & Qt::AltModifier) && !(key->modifiers() & Qt::ControlModifier) && !key->text().isEmpty())
            return true;
        if (key->key() == Qt::Key_Delete && key->modifiers() == Qt::ControlModifier) {
            // Ctrl+Delete removes the line, as "X" does.
            if (!m_remove || m_remove->isEnabled()) removeLine();
            return true;
        }
    } else if (event->type() == QEvent::FocusOut) {
        // Leaving an edited cell commits it; a window or menu taking the
        // focus for a while (a message, a picker) does not leave it.
        const Qt::FocusReason why = static_cast<QFocusEvent*>(event)->reason();
        if (why != Qt::ActiveWindowFocusReason && why != Qt::PopupFocusReason) commitEdited(column);
    } else if (event->type() == QEvent::FocusIn) {
        // Entering a box selects its whole text.
        QTimer::singleShot(0, *it, &QLineEdit::selectAll);
    } else if (event->type() == QEvent::ShowToParent || event->type() == QEvent::HideToParent) {
        // With the editors hidden (the lines of a document taken over, a
        // scroll) the table itself is the Tab stop, so the keys still reach
        // the lines: arrows choose one, Enter or Space opens it as a click.
        const bool shown =
            std::any_of(m_editors.begin(), m_editors.end(), [](QLineEdit* e) { return e && !e->isHidden(); });
        const bool usable =
            std::any_of(m_editors.begin(), m_editors.end(), [](QLineEdit* e) { return e && e->isEnabled(); });
        setFocusPolicy(!shown && usable ? Qt::StrongFocus : Qt::NoFocus);
    }
    return QTableWidget::eventFilter(watched, event);
}

void fitAmountBox(QLineEdit* box) {
    box->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    box->setMinimumWidth(LineGrid::widthFor(box->fontMetrics(), LineGrid::widestAmount()));
}

}  // namespace bx
