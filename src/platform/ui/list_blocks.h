#pragma once
// Blocks the document lists are built of: the date range with its hidden
// text mirrors, the panel of amounts with its payment box, and the filling
// of a read-only detail grid from cells.
#include <QString>
#include <QStringList>
#include <initializer_list>
#include <vector>

class QDateEdit;
class QGridLayout;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QWidget;

namespace bx {

// "Dari" DTPicker1 "Sampai" DTPicker2 in a group box captioned `caption`,
// both on today; Text1 and Text2 are hidden boxes that always hold the two
// dates as shown (dd/MM/yyyy). `extra` (a button, or null) stands after the
// second date.
struct DateRangeBlock {
    QGroupBox* group;
    QDateEdit* from;      // DTPicker1
    QDateEdit* to;        // DTPicker2
    QLineEdit* fromText;  // Text1
    QLineEdit* toText;    // Text2
};
DateRangeBlock makeDateRange(QWidget* parent, const QString& caption, QWidget* extra = nullptr);

// A column of a list or grid: heading and width in twips (15 to a pixel;
// 0: hidden).
struct ListColumn {
    const char* heading;
    int twips;
};

// Amount boxes captioned on the left, then a group box (the payment or
// down payment) with two more on its right. The boxes are read-only and
// right-aligned (shownAmountBox), in the order given.
struct AmountLine {
    const char* caption;
    const char* name;
    QLineEdit** box = nullptr;  // where the screen keeps the box, if it does
};
struct AmountPanel {
    QGridLayout* layout;
    QGroupBox* payment;
    std::vector<QLineEdit*> boxes;     // the amounts, in order
    std::vector<QLineEdit*> payBoxes;  // the payment box's two
    void clear() const;
};
AmountPanel makeAmountPanel(QWidget* parent, std::initializer_list<AmountLine> amounts, const QString& paymentCaption,
                            std::initializer_list<AmountLine> payment);

// The buttons under a list: their grid, their Tab order, and the pick buttons
// Enter on a row presses (the first one shown and enabled). A button added
// without an access key gets one no button before it has (the first letter
// of a word where it can; K is "Keluar"'s); the picks share theirs.
struct ListActions {
    QGridLayout* grid = nullptr;
    std::vector<QPushButton*> order;
    std::vector<QPushButton*> picks;

    QPushButton* add(QPushButton* b, int row, int column);
    QPushButton* addPick(QPushButton* b, int row, int column);
    // Presses the first pick shown on `screen` and enabled; false when none is.
    bool pressPick(const QWidget* screen) const;
};

// "Keluar" (`name`) after the last button of the last row of a list's
// button area `actions`: it closes `screen`, and so does Escape.
QPushButton* addKeluar(QWidget* screen, QGridLayout* actions, const char* name, const QString& caption);

// Headings and widths of a read-only grid; hidden columns for width 0.
void setGridColumns(QTableWidget* grid, const std::vector<ListColumn>& columns);
// Writes one row of cells (the grid grows to hold it); the columns in
// `rightAligned` are aligned right.
void setGridRow(QTableWidget* grid, int row, const QStringList& cells, std::initializer_list<int> rightAligned);
// Shown columns grow to their longest text, never narrower than their width.
void fitGridColumns(QTableWidget* grid, const std::vector<ListColumn>& columns);

}  // namespace bx
