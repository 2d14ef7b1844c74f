#pragma once
// Columns show what they hold: the width of a list's or grid's column comes
// from the widest value it can hold, measured in the view's own font, and
// from its heading, measured in the header's font; a column is never made
// narrower than the screen set it. One rule for every list and grid instead
// of pixel numbers per screen:
//
//   fitColumns(grid, {{0, columns::date()}, {1, columns::documentNumber()}, {4, columns::amount()}});
//   fitHeadings(grid);                   // every shown heading whole
//   window->setMinimumWidth(columnsWidth(grid) + margins);
//
// Amounts up to -999,999,999,999.99, quantities up to -999,999,999.99, dates
// as dd/MM/yyyy and the twelve characters of a document number
// ("PT1226SR0001": kind, month and year, user, counter) show whole.
#include <QString>
#include <initializer_list>
#include <utility>

class QAbstractItemView;
class QFontMetrics;
class QHeaderView;

namespace bx {

namespace columns {
// The widest value of each kind, as the program writes it.
QString amount();          // -999,999,999,999.99
QString quantity();        // -999,999,999.99
QString date();            // 30/12/2026 with the widest digits
QString documentNumber();  // twelve characters, the widest letters and digits
QString barcode();         // the thirteen digits of an EAN-13
}  // namespace columns

// The widest a list asks its window to be: a 1366-pixel screen less the
// frames of the main window and of the child window; beyond it the list
// scrolls sideways (a value is cut nowhere).
inline constexpr int kWidestListWidth = 1300;

// Pixels a cell needs to show `text` whole: the text, the cell's margins and
// a little air.
int cellWidth(const QFontMetrics& metrics, const QString& text);

// The header of a table or tree view (nullptr for another view).
QHeaderView* columnHeader(const QAbstractItemView* view);

// Widens `column` so that `widest` shows whole in the view's font and its
// heading in the header's font.
void fitColumn(QAbstractItemView* view, int column, const QString& widest);
void fitColumns(QAbstractItemView* view, std::initializer_list<std::pair<int, QString>> columns);
// Widens every shown column to its heading.
void fitHeadings(QAbstractItemView* view);
// The width the view needs to show every shown column without scrolling
// sideways: the columns, the frame and a vertical scroll bar.
int columnsWidth(const QAbstractItemView* view);

}  // namespace bx
