/*
 * Builders for the parts of list screens. makeDateRange and makeAmountPanel create their widgets
 * under the given parent and return plain structs of pointers, which the screen keeps. ListActions
 * places buttons in its grid and gives each one an access key that no earlier button has;
 * pressPick lets Enter on a row press whichever pick is showing. The grid helpers take widths in
 * twips, divide them by 15 to get pixels, and hide a column whose width is 0.
 */
#include "platform/ui/list_blocks.h"

#include "platform/format.h"
#include "platform/ui/date_box.h"
#include "platform/ui/escape_key.h"
#include "platform/ui/widgets.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <algorithm>

namespace bx {

DateRangeBlock makeDateRange(QWidget* parent, const QString& caption, QWidget* extra) {
    DateRangeBlock r{};
    r.group = new QGroupBox(caption, parent);
    auto* row = new QHBoxLayout(r.group);
    r.from = datePicker(r.group, "DTPicker1");
    r.to = datePicker(r.group, "DTPicker2");
    // The hidden boxes start out holding the pickers' current dates before followDateUnseen ties
    // each one to its picker.
    r.fromText = box(r.group, "Text1", showDate(r.from->date()));
    r.toText = box(r.group, "Text2", showDate(r.to->date()));
    r.fromText->setVisible(false);
    r.toText->setVisible(false);
    QLineEdit* fromText = r.fromText;
    QLineEdit* toText = r.toText;
    followDateUnseen(r.from, fromText);
    followDateUnseen(r.to, toText);
    row->addWidget(new QLabel(QStringLiteral("Dari"), r.group));
    row->addWidget(r.from);
    row->addWidget(new QLabel(QStringLiteral("Sampai"), r.group));
    row->addWidget(r.to);
    if (extra) {
        // extra is reparented into the group, so it lives and dies with the group.
        extra->setParent(r.group);
        row->addWidget(extra);
    }
    // The stretch keeps the captions and dates packed to the left.
    row->addStretch(1);
    return r;
}

void AmountPanel::clear() const {
    // Only the boxes' text is cleared; the widgets and layout stay.
    for (QLineEdit* b : boxes) b->clear();
    for (QLineEdit* b : payBoxes) b->clear();
}

AmountPanel makeAmountPanel(QWidget* parent, std::initializer_list<AmountLine> amounts, const QString& paymentCaption,
                            std::initializer_list<AmountLine> payment) {
    AmountPanel p{};
    // The layout is created without a parent, so the caller must place it.
    p.layout = new QGridLayout;
    int row = 0;
    for (const AmountLine& a : amounts) {
        QLineEdit* b = shownAmountBox(parent, a.name);
        p.layout->addWidget(new QLabel(QString::fromUtf8(a.caption), parent), row, 0);
        p.layout->addWidget(b, row++, 1);
        p.boxes.push_back(b);
        // The box is also handed back through the caller's pointer, when one was given.
        if (a.box) *a.box = b;
    }
    p.payment = new QGroupBox(paymentCaption, parent);
    auto* pay = new QGridLayout(p.payment);
    int payRow = 0;
    for (const AmountLine& a : payment) {
        QLineEdit* b = shownAmountBox(p.payment, a.name);
        pay->addWidget(new QLabel(QString::fromUtf8(a.caption), p.payment), payRow, 0);
        pay->addWidget(b, payRow++, 1);
        p.payBoxes.push_back(b);
        if (a.box) *a.box = b;
    }
    // The payment group takes column 2 from row 0 across every amount row. Example: 3 amounts span
    // 3 rows. With no amounts the span is kept at 1.
    p.layout->addWidget(p.payment, 0, 2, std::max(row, 1), 1);
    return p;
}

namespace {

// The access key of a caption ("&Edit": E), 0 when it has none.
QChar accessKeyOf(const QString& caption) {
    const int at = caption.indexOf(QLatin1Char('&'));
    return at >= 0 && at + 1 < caption.size() ? caption.at(at + 1).toUpper() : QChar();
}

// `caption` with an access key no button of `taken` has: the first letter
// of a word, else any letter ("Keluar"'s K is kept for "Keluar").
QString withAccessKey(const QString& caption, const std::vector<QPushButton*>& taken) {
    if (caption.contains(QLatin1Char('&'))) return caption;
    // K is taken from the start, so no added button takes Keluar's key.
    QString used = QStringLiteral("K");
    for (const QPushButton* b : taken) used += accessKeyOf(b->text());
    const auto freeAt = [&](bool wordStart) {
        for (int i = 0; i < caption.size(); ++i)
            if (caption.at(i).isLetter() && (!wordStart || i == 0 || !caption.at(i - 1).isLetter()) &&
                !used.contains(caption.at(i).toUpper()))
                return i;
        return -1;
    };
    // Example: with "&Baru" and "&Edit" taken, "Hapus Baris" gets "&Hapus Baris"; "Batal Edit"
    // finds B and E taken at word starts, so the second pass gives "B&atal Edit". A caption with
    // no free letter stays as it is.
    int at = freeAt(true);
    if (at < 0) at = freeAt(false);
    if (at < 0) return caption;
    return caption.left(at) + QLatin1Char('&') + caption.mid(at);
}

}  // namespace

QPushButton* ListActions::add(QPushButton* b, int row, int column) {
    grid->addWidget(b, row, column);
    // Every button of a list is reached by Alt and a letter of its own.
    b->setText(withAccessKey(b->text(), order));
    order.push_back(b);
    return b;
}

QPushButton* ListActions::addPick(QPushButton* b, int row, int column) {
    // The picks stand for one another (one shows at a time): one key for them.
    for (const QPushButton* other : picks)
        if (QString(other->text()).remove(QLatin1Char('&')) == b->text()) b->setText(other->text());
    picks.push_back(b);
    return add(b, row, column);
}

bool ListActions::pressPick(const QWidget* screen) const {
    // Picks are tried in the order they were added.
    for (QPushButton* pick : picks)
        if (pick->isVisibleTo(screen) && pick->isEnabled()) {
            pick->click();
            return true;
        }
    return false;
}

QPushButton* addKeluar(QWidget* screen, QGridLayout* actions, const char* name, const QString& caption) {
    // The max keeps the row index from going below 0.
    const int lastRow = std::max(actions->rowCount() - 1, 0);
    int next = 0;
    for (int c = 0; c < actions->columnCount(); ++c)
        if (actions->itemAtPosition(lastRow, c)) next = c + 1;
    QPushButton* keluar =
        button(screen, name, caption.contains(QLatin1Char('&')) ? caption : QStringLiteral("&") + caption);
    actions->addWidget(keluar, lastRow, next);
    QObject::connect(keluar, &QPushButton::clicked, screen, &QWidget::close);
    escapeClicks(screen, keluar);
    return keluar;
}

void setGridColumns(QTableWidget* grid, const std::vector<ListColumn>& columns) {
    grid->setColumnCount(int(columns.size()));
    QStringList headings;
    for (const ListColumn& c : columns) headings << QString::fromUtf8(c.heading);
    grid->setHorizontalHeaderLabels(headings);
    for (int c = 0; c < int(columns.size()); ++c) {
        // A column is hidden only at exactly 0 twips. Only a positive width is applied: 1500 twips
        // gives 100 px.
        grid->setColumnHidden(c, columns[size_t(c)].twips == 0);
        if (columns[size_t(c)].twips > 0) grid->setColumnWidth(c, columns[size_t(c)].twips / 15);
    }
}

void setGridRow(QTableWidget* grid, int row, const QStringList& cells, std::initializer_list<int> rightAligned) {
    // The grid only grows here; rows past row are kept.
    if (row >= grid->rowCount()) grid->setRowCount(row + 1);
    for (int c = 0; c < cells.size(); ++c) {
        // Each call makes new items; setItem puts them in place of any item the cell held.
        auto* cell = new QTableWidgetItem(cells[c]);
        if (std::find(rightAligned.begin(), rightAligned.end(), c) != rightAligned.end())
            cell->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        grid->setItem(row, c, cell);
    }
}

void fitGridColumns(QTableWidget* grid, const std::vector<ListColumn>& columns) {
    for (int c = 0; c < int(columns.size()); ++c) {
        if (grid->isColumnHidden(c)) continue;
        grid->resizeColumnToContents(c);
        // Example: a 1500-twip column (100 px) whose contents need 80 px stays at 100, and at 140
        // px it grows to 140.
        grid->setColumnWidth(c, std::max(grid->columnWidth(c), columns[size_t(c)].twips / 15));
    }
}

}  // namespace bx
