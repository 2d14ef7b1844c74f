/*
 * Checks and offers the units of a line grid's unit column. The constructor puts a hidden list
 * over the grid's viewport and filters the keys of both that list and the column's editor. Down in
 * the editor calls showList, which fills the list from Setup::unitsOf and places it under the
 * editor. Enter or a click in the list calls take, which writes the chosen unit into the editor
 * and hands over to Setup::chosen, and losing focus hides the list. accept() works apart from the
 * list: it checks the cell's text against the line's units and shows the Setup wording when the
 * text is neither of them.
 */
#include "platform/ui/line_grid_units.h"

#include "platform/messages.h"
#include "platform/ui/line_grid.h"
#include "platform/ui/message_box.h"
#include "platform/values.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>

namespace bx {

UnitChooser::UnitChooser(LineGrid* grid, int column, Setup setup)
    : QObject(grid), m_grid(grid), m_column(column), m_setup(std::move(setup)) {
    m_list = new QListWidget(grid->viewport());
    m_list->setObjectName(m_setup.listName);
    m_list->setVisible(false);
    m_list->installEventFilter(this);
    // A column without an editor only gets the list filtered, so Down can never open the list from
    // it.
    if (QLineEdit* unit = grid->editor(column)) unit->installEventFilter(this);
    connect(m_list, &QListWidget::itemClicked, this, [this] { take(false); });
}

// Example: small "PCS", big "DUS" gives PCS then DUS; a blank big unit, or a big unit equal to the
// small one, gives only PCS; a blank small unit gives only DUS.
QStringList UnitChooser::offered(const Units& units) {
    QStringList out;
    if (!units.small.trimmed().isEmpty()) out << units.small;
    if (!units.big.trimmed().isEmpty() && !sameText(units.big, units.small)) out << units.big;
    return out;
}

QString UnitChooser::refusal(const Units& units, const QString& wording, const QString& typed, int line) {
    if (sameText(typed, units.small) || sameText(typed, units.big)) return {};
    // One pass over the wording: a marker the wording leaves out takes
    // nothing of the others, and a value is never read as a marker.
    const QString values[5] = {typed.trimmed(), QString::number(line), units.name, units.small, units.big};
    QString out;
    for (qsizetype i = 0; i < wording.size(); ++i) {
        const QChar c = wording.at(i);
        if (c == QLatin1Char('%') && i + 1 < wording.size() && wording.at(i + 1) >= QLatin1Char('1') &&
            wording.at(i + 1) <= QLatin1Char('5')) {
            out += values[wording.at(i + 1).unicode() - '1'];
            ++i;
        } else {
            out += c;
        }
    }
    return out;
}

bool UnitChooser::accept(int line) {
    // The list is hidden first, so it does not stay open over a refused or accepted unit.
    hideList();
    std::optional<Units> units;
    // When unitsOf throws, guarded has already shown the error, so accept reports false with
    // nothing more to say.
    if (!guarded([&] { units = m_setup.unitsOf(line); })) return false;
    if (!units) return true;
    const QString typed = m_grid->cell(line, m_column);
    // The editor is used only on the current row; other lines are read and written through their
    // cells.
    QLineEdit* editor = line == m_grid->row() ? m_grid->editor(m_column) : nullptr;
    const QString why = refusal(*units, m_setup.refusal, typed, line);
    if (why.isEmpty()) {
        if (!m_setup.itemSpelling) return true;
        // The small unit is tried first, and the loop stops at the first match. Example: typed
        // "pcs" for small "PCS" is rewritten as "PCS".
        for (const QString& own : {units->small, units->big})
            if (!own.isEmpty() && sameText(typed, own)) {
                if (editor)
                    editor->setText(own);  // the editor writes its cell
                else
                    m_grid->setCell(line, m_column, own);
                break;
            }
        return true;
    }
    showMessage(why, m_setup.title);
    // The text is selected so the clerk's next key replaces the refused unit.
    if (editor) editor->selectAll();
    return false;
}

void UnitChooser::showList() {
    QLineEdit* unit = m_grid->editor(m_column);
    if (!unit) return;
    m_list->clear();
    const int line = m_grid->row();
    std::optional<Units> units;
    // With no listFailure wording, guarded shows the storage error itself; with one, the exception
    // is caught here and only that wording is shown.
    if (m_setup.listFailure.isEmpty()) {
        if (!guarded([&] { units = m_setup.unitsOf(line); })) return;
    } else {
        try {
            units = m_setup.unitsOf(line);
        } catch (const std::exception&) {
            showMessage(m_setup.listFailure);
            return;
        }
    }
    if (!units) {
        if (m_setup.listNoItem) m_setup.listNoItem(line);
        return;
    }
    m_list->addItems(offered(*units));
    // An item with no units leaves the list hidden.
    if (m_list->count() == 0) return;
    const QRect at = unit->geometry();
    // Just under the editor, at least 100 wide and two rows tall. Example: an editor at (200, 40)
    // sized 60x20 has bottom() 59, so the list sits at (200, 60) sized 100x46.
    m_list->setGeometry(at.x(), at.bottom() + 1, qMax(at.width(), 100), 2 * at.height() + 6);
    m_list->setCurrentRow(0);
    // Row 0 is chosen first; the last row matching the editor's text then wins, so an existing
    // unit opens already selected.
    for (int i = 0; i < m_list->count(); ++i)
        if (sameText(m_list->item(i)->text(), unit->text())) m_list->setCurrentRow(i);
    m_list->setVisible(true);
    m_list->raise();
    // The list takes the focus so its Enter and FocusOut reach eventFilter.
    m_list->setFocus();
}

void UnitChooser::hideList() { m_list->setVisible(false); }

void UnitChooser::take(bool viaEnter) {
    // With no current item the editor is left as it was, but the list is still hidden and chosen
    // is still called.
    if (QListWidgetItem* it = m_list->currentItem())
        if (QLineEdit* unit = m_grid->editor(m_column)) unit->setText(it->text());
    hideList();
    if (m_setup.chosen)
        m_setup.chosen(viaEnter);
    else
        m_grid->focusEditor(m_column);
}

bool UnitChooser::eventFilter(QObject* watched, QEvent* event) {
    // Not consumed, so the list still gets its own focus handling.
    if (watched == m_list && event->type() == QEvent::FocusOut) {
        hideList();
        return false;
    }
    if (event->type() != QEvent::KeyPress) return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    if (watched == m_list && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
        take(true);
        return true;
    }
    // The editor is looked up on every key. Consuming Down keeps the editor from also acting on
    // it.
    if (watched == m_grid->editor(m_column) && key->key() == Qt::Key_Down) {
        showList();
        return true;
    }
    return false;
}

}  // namespace bx
