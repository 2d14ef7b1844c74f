#pragma once
// The line grid of the entry screens (journal, vouchers, sales, purchases,
// transfers, assembling, costing): a table whose lines are typed through a
// row of floating editors that stand over the current line.
//
// The grid owns its cursor: the current line (from 1) and the number of
// filled lines (lines 1..count(), no gaps, no fixed limit). Typing in an
// editor copies its text into the current line's cell at once; Enter runs the
// screen's hand-back for that column, which says where to go next (stay, the
// next editor, or commit the line and move to the next one). Tab and
// Shift+Tab move through the editors and on to the screen's other controls.
//
// Leaving an edited cell commits it as Enter does: when the editor loses the
// focus (Tab, Shift+Tab, a click elsewhere), when the editors go to another
// line, and when the screen saves (commitPending()), the screen's cell
// commit runs the line's look-up and recomputation for that column. A code
// column is edited only when the user typed another code into it (a code the
// screen writes is a code it looked up), so Enter on an unchanged code goes
// on to the next editor without looking the item up again. A code the
// screen's cell commit refuses leaves the line marked until the code is
// changed, and commitPending() refuses the save naming the line.
//
// Every filled line can be removed, the line after the last one too once
// something is typed or picked into it: by a click on "X" (its tip naming the
// key) or by Ctrl+Delete in an editor. "X" takes no focus and is no Tab stop:
// Tab, Enter or Space never take a line away.
//
// A price typed by the clerk is his: a grid told its price column
// (setPriceColumn) keeps the price typed on a line, and the screen's rules
// that price a line when another cell is finished (a quantity, a unit) ask
// priceOpen() first. The price is open again once the line's item or unit
// changed since it was typed.
//
// Up and Down in an editor move the editors to the line above or below (as a
// click on it does), so that an earlier line is reopened by keyboard.
//
// Following the current line: the editors move down one line until the
// current line is the top visible line + 7; from there the grid scrolls one
// line per committed line, so the line being typed is always in view. A
// scroll by the user (wheel, scroll bar) hides the editors, the remove button
// excepted, until the next click on the grid. Amount columns are wide enough
// for -999,999,999,999.99, and the columns that `grow` share the room the
// window gives beyond their widths.
//
//   using Col = LineGrid::Column;
//   auto* grid = new LineGrid(QStringLiteral("flexgrid"),
//                             {Col::shown("No.", 33), Col::picker("No. Perkiraan", "tkode", 87),
//                              Col::shown("Nama Perkiraan", 218, 2), Col::amount("Debet", "debet", 100, 1)},
//                             this);
//   grid->addRemoveButton(QStringLiteral("tombol"), QStringLiteral("X"), 0);
//   grid->setPickHandler([this](int line) { ... open the picker for `line` ... });
//   grid->setEnterHandler([this](int column) { ... return LineGrid::Next::NextLine; });
//   grid->setTotalsFollow([this] { recomputeTotals(); });
//   grid->setCellCommit([this](int line, int column) { ... look up / recompute; return known; });
#include <QBrush>
#include <QColor>
#include <QTableWidget>
#include <functional>
#include <vector>

class QFontMetrics;
class QLineEdit;
class QPushButton;

namespace bx {

class LineGrid : public QTableWidget {
    Q_OBJECT
public:
    enum class Kind {
        Text,    // plain text
        Amount,  // right-aligned, a number box (its keys and reading), committed in the "standard" format
        Picker,  // a code: Enter in the empty editor asks the screen's pick hand-back
    };
    // What Enter in an editor does after the screen's hand-back.
    enum class Next {
        Stay,        // the screen handled it (a message, a picker, its own focus)
        NextEditor,  // focus to the next editor of the line
        NextLine,    // commit the line and move the editors to the next line
    };

    struct Column {
        QString heading;
        Kind kind = Kind::Text;
        QString editor;  // objectName of the column's floating editor; empty: shown only
        int width = 80;  // the smallest width in pixels (amount columns: at least the widest amount)
        int grow = 0;    // share of the room beyond the widths when the window widens
        QString tip;     // the editor's tool tip
        QString fits;    // a text the column must show whole (e.g. the longest code)

        // A column shown only (no editor).
        static Column shown(const QString& heading, int width, int grow = 0) {
            return {heading, Kind::Text, {}, width, grow, {}, {}};
        }
        // An amount shown only (a line total): right-aligned, as wide as the widest amount.
        static Column shownAmount(const QString& heading, int width, int grow = 0) {
            return {heading, Kind::Amount, {}, width, grow, {}, {}};
        }
        static Column text(const QString& heading, const QString& editor, int width, int grow = 0,
                           const QString& tip = {}) {
            return {heading, Kind::Text, editor, width, grow, tip, {}};
        }
        static Column amount(const QString& heading, const QString& editor, int width, int grow = 0,
                             const QString& tip = {}) {
            return {heading, Kind::Amount, editor, width, grow, tip, {}};
        }
        static Column picker(const QString& heading, const QString& editor, int width, const QString& tip = {},
                             const QString& fits = {}) {
            return {heading, Kind::Picker, editor, width, 0, tip, fits};
        }
    };

    using EnterHandler = std::function<Next(int column)>;
    using PickHandler = std::function<void(int line)>;
    using LinesChanged = std::function<void()>;
    using CellCommit = std::function<bool(int line, int column)>;
    using RowShade = std::function<QColor(int line)>;

    // Lines a committed line moves the editors down before the grid scrolls.
    static constexpr int kFollowRows = 7;
    // Lines a grid shows at the least: on a 1366x768 desktop the document
    // screens fit with their totals and buttons, the grid growing with any
    // room there is (a shorter grid keeps the current line in view).
    static constexpr int kLeastRows = 5;

    LineGrid(const QString& objectName, std::vector<Column> columns, QWidget* parent = nullptr);

    // The button that removes the current line, over `column`; enabled only on
    // a filled line. It stays visible when the user scrolls. Only a click
    // takes it: it is out of the Tab chain and never holds the keys.
    QPushButton* addRemoveButton(const QString& objectName, const QString& caption, int column);

    // Hand-backs of the screen.
    // Enter in the editor of `column` (the current line is row()). Without a
    // hand-back Enter goes to the next editor, and commits on the last one.
    void setEnterHandler(EnterHandler handler) { m_enter = std::move(handler); }
    // Where Enter in `column` moves on to when it moves on (Next::NextEditor,
    // or Enter in a cell left unchanged): `to` instead of the next editor
    // (the code on to the quantity, past a name the item gives). A line
    // walks alike whichever way it came: typed, picked or loaded.
    void setEnterStep(int column, int to);
    // The editor Enter in `column` moves on to (-1: the line is committed).
    int enterStep(int column) const;
    // Enter in an empty Picker editor: the screen shows its picker for `line`.
    void setPickHandler(PickHandler handler) { m_pick = std::move(handler); }
    // A line was committed or removed (what a screen does then beyond its
    // totals: a discount chain shown for the line ends).
    void setLinesChanged(LinesChanged handler) { m_changed = std::move(handler); }
    // The one road from the lines to what is computed from them: the
    // screen's totals and the charges it proposes from its goods (VAT,
    // freight). The grid runs it whenever a line is finished, however that
    // happens: a cell left by Enter (after the screen's own Enter, which
    // reads and recomputes the cell), by Tab, by a click elsewhere or by an
    // action started with the keys in it (after the cell commit), a line
    // committed, removed or counted, a fill ended; and once more in
    // commitPending(), so a save reads charges proposed from the lines it
    // stores. A screen states its totals here and nowhere else.
    void setTotalsFollow(LinesChanged handler) { m_totals = std::move(handler); }
    // An edited cell of the current line `line` was left: the screen's look-up
    // and recomputation for `column`, as its Enter does them but without
    // pickers or messages. False: the cell names nothing the screen can use
    // (an unknown code); the line is marked. Without this hand-back a cell
    // left without Enter stays as typed (screens whose Enter only moves on).
    void setCellCommit(CellCommit handler) { m_commit = std::move(handler); }
    // A line's background by what the screen knows of it (a settled item, a
    // line taken over): the color for `line`, or an invalid QColor for none.
    // A refused cell stays red over it. The grid shades again when lines
    // move (a line removed, the lines cleared); the screen calls shadeLines()
    // when what the shading reads has changed.
    void setRowShading(RowShade shade);
    void shadeLines();
    // Every second line (2, 4, ...) shaded with the button face, the empty
    // lines below the last one too, whatever the lines hold.
    void shadeEvenLines();

    // The line's price: `column` holds it, and `basis` the cells it was
    // priced for (the item's code, the unit). A price the clerk types into
    // the column's editor is held on its line.
    void setPriceColumn(int column, std::vector<int> basis);
    int priceColumn() const { return m_priceColumn; }
    // The cells that go with a price its rule sets: `origin` the price
    // before discounts ("Harga Awal"), `discounts` the discounts taken
    // from it (-1: the grid has none).
    void setPriceOrigin(int origin, int discounts);
    // A rule prices `line` for its item and unit (the level's price, the
    // order's, the cost; asked only while priceOpen()): the price, the
    // price before discounts the same, no discounts. Every grid with units
    // prices a line so, so a unit changed takes its price and its price
    // before discounts from that unit, and a discount in percent is taken
    // from the line's own unit price.
    void priceLine(int line, double price);
    // A price set by the clerk otherwise (a discount worked out, a line total
    // typed) held on `line` as a typed one.
    void holdPrice(int line);
    // A price the clerk types over one a discount chain gave is the price
    // given: the line's discounts (setPriceOrigin) are cleared and the typed
    // price is its price before discounts, so no chain that was not given
    // is printed. `typed` then runs, for a chain the screen shows beside the
    // grid (empty: nothing to tell).
    void setPriceTyped(std::function<void(int line)> typed);
    // Whether a rule run for another cell may write the price of `line`: it
    // has none (its box emptied, or a line filled without one; a price of 0
    // is a price, a bonus line's), or it was not set by the clerk, or the line's item or unit
    // changed since he set it (the price he set is then let go). A line the
    // screen fills by commitLine() (a stored document loaded for a
    // correction, an order, a return's sale, a template) is held as typed:
    // only a line typed and entered through the grid is priced by its rules.
    bool priceOpen(int line);

    // The cursor.
    int row() const { return m_row; }
    int count() const { return m_count; }
    // The last line holding anything: count(), or the line after it once
    // something was typed or picked into it.
    int lastLine() const;
    // Moves the editors to `line` (at most the line after the last), shows them.
    void setRow(int line);
    // The first line visible at the top of the grid.
    int topLine() const;

    QString cell(int line, int column) const;
    void setCell(int line, int column, const QString& text);

    QLineEdit* editor(int column) const;
    void focusEditor(int column);
    void focusFirstEditor();
    bool editorsShown() const;
    void showEditors();

    // What Next::NextLine does: the editors' texts into the current line
    // (amounts formatted), the line counted when new, the editors to the next
    // line. The keys go with the editors only when they were in the grid (or
    // left this screen from it for a picker or an approval): a screen filling
    // its lines (a template taken, an order picked, a document loaded) leaves
    // them in the box that has them, and that box shows the focus.
    // A line committed so keeps its price until the clerk changes its
    // price, item or unit (priceOpen()).
    void commitLine();
    // Lines the screen fills in one go (a stored document shown, a file or
    // a list taken): while a Fill lives, a committed line moves the editors
    // to the next line without scrolling or placing them on screen and
    // calls no lines-changed hand-back; when the last Fill of the grid ends,
    // the editors are placed and kept in view once and the hand-back runs
    // once. Thousands of lines so cost the screen one recomputation of its
    // totals, not one per line.
    //
    //   { LineGrid::Fill fill(*grid); for (...) { grid->setRow(n); ...; grid->commitLine(); } }
    class Fill {
    public:
        explicit Fill(LineGrid& grid);
        ~Fill();
        Fill(const Fill&) = delete;
        Fill& operator=(const Fill&) = delete;

    private:
        LineGrid& m_grid;
    };
    bool filling() const { return m_filling > 0; }
    // A line the screen fills after the last one (a stored line shown, a
    // line of a file or of a list): its cells by column, as setRow() on the
    // line after the last, the texts into its editors and commitLine() would
    // leave it (an amount column as a committed one shows it, an editor's
    // column not given empty), without the editors' work for each line. The
    // editors then stand on the line after it. A grid of fixed lines takes
    // none.
    void appendLine(const std::vector<std::pair<int, QString>>& cells);
    // Removes the current line (a filled one, or the line after the last
    // once typed into); the lines below move up, a typed line after the last
    // with them, which then counts as a line.
    void removeLine();
    // Whether the user changed the cell `column` of the current line since
    // the line was last committed (a code: typed, not written by the screen).
    bool edited(int column) const;
    // Before a save reads the lines: the edited cell of the current line is
    // committed, a line typed or picked after the last one counts as a line,
    // and a marked line refuses the save with a message naming it (false).
    bool commitPending();
    // The first line a cell commit refused (0: none).
    int markedLine() const;
    // Fixed lines (correcting a stored document): the editors never go past
    // the last line, a committed line adds none, and the remove button is
    // hidden. Fill the lines first, then fix them.
    void setFixedLines(bool fixed);
    bool fixedLines() const { return m_fixed; }
    // Empties every line; the editors stand on line 1.
    void clearLines();
    // The lines as they stand were just saved: nothing is unsaved until a
    // line changes again, and Enter on the empty line after them asks for no
    // pick until something is typed there (the document is done). What was
    // typed on the screen around the grid is saved with it (markTypedClean).
    void markSaved();
    // The lines are a stored document just loaded: only a change is unsaved,
    // on the grid and on the screen around it.
    void markUnchanged();
    // Whether the grid holds lines changed since they were cleared or saved.
    bool hasUnsavedLines() const { return m_unsaved && lastLine() > 0; }

    // A key for a line that follows it when lines above are removed, for a
    // hand-back that answers later (a picker). lineOf() gives its line now, or
    // 0 when the line was removed or the lines were cleared.
    quint64 lineKey(int line);
    int lineOf(quint64 key) const;

    // The focus chain: before -> the table (a stop only while the editors are
    // hidden: arrows choose a line, Enter or Space opens it) -> the editors ->
    // after.
    void chainTabOrder(QWidget* before, QWidget* after);

    // An amount as a committed cell shows it: zero as "0", else "standard";
    // a text that is not a number stays as typed (an amount editor refuses
    // such a text when left, and commitPending() refuses the save).
    static QString amountText(const QString& typed);
    // Pixels a box or column needs to show `text` whole.
    static int widthFor(const QFontMetrics& metrics, const QString& text);
    // The widest amount the program shows.
    static QString widestAmount();

    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void hideEditorsForScroll();
    void linesChanged();
    void followTotals();
    bool keysFollowTheLine() const;
    void writeCell(int line, int column, const QString& text);
    bool lineFilled(int line) const;
    void commitEdited(int preferred);
    void settle();
    void setMark(int line, int column, bool marked);
    QBrush shadeOf(int line) const;
    void showMarks();
    void updateRemove();
    void onEnter(int column);
    void onClicked(int tableRow, int column);
    void stepLine(int column, int delta);
    void loadEditors();
    void placeEditors();
    void followRow(int previousRow);
    void keepInView();
    void scrollToLine(int top);
    void ensureRows();
    void layoutColumns();
    int visibleRows() const;
    int nextEditorColumn(int column) const;
    QList<QWidget*> chain() const;

    std::vector<Column> m_columns;
    std::vector<QLineEdit*> m_editors;  // by column; null where a column has none
    std::vector<int> m_minWidths;
    std::vector<quint64> m_keys;  // by line - 1; 0 = none given yet
    QPushButton* m_remove = nullptr;
    int m_removeColumn = 0;
    EnterHandler m_enter;
    std::vector<std::pair<int, int>> m_steps;  // Enter's steps other than the next editor: from, to
    PickHandler m_pick;
    LinesChanged m_changed;
    LinesChanged m_totals;
    CellCommit m_commit;
    RowShade m_shade;
    std::vector<QString> m_base;                   // by column: the current line's texts as last committed
    std::vector<std::pair<quint64, int>> m_marks;  // refused cells: line key, column
    std::vector<std::pair<int, int>> m_painted;    // table cells shown as refused: row, column
    int m_priceColumn = -1;
    std::vector<int> m_priceBasis;                    // the columns a price is set for
    std::vector<std::pair<quint64, QString>> m_held;  // prices the clerk set: line key, the basis then
    int m_priceOrigin = -1;
    int m_priceDiscounts = -1;
    std::function<void(int line)> m_priceTyped;
    bool m_typedCommit = false;  // the commit under way is the grid's own Enter
    void commitTyped();
    QString basisOf(int line) const;
    void letPriceGo(int line);          // the line's price no longer held
    void typedOverDiscounts(int line);  // a price typed: the line's discounts go
    bool m_committing = false;
    int m_row = 1;
    int m_count = 0;
    quint64 m_nextKey = 1;
    bool m_loading = false;
    int m_filling = 0;           // Fill scopes open
    bool m_fillChanged = false;  // a line committed under them
    int m_rowsBeforeFill = 0;
    bool m_loadAfterFill = false;  // lines appended: the editors load the line they stand on
    static constexpr int kFillRows = 512;
    void endFill();
    bool m_shown = true;
    bool m_fixed = false;
    bool m_unsaved = false;
    bool m_saved = false;  // markSaved() and nothing typed since
};

// Makes a total or amount box wide enough for the widest amount, right-aligned.
void fitAmountBox(QLineEdit* box);

}  // namespace bx
