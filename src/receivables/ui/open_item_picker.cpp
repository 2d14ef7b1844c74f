/*
 * Builds a picker that loads one party's open items once, at construction, into m_items and a
 * QTableWidget. m_chosen is a 1-based index into that vector, and 0 means nothing is chosen.
 * Moving the current cell updates m_chosen and the four read-only boxes. choose() asks the
 * caller's RestNow for the current rest and passes it to openItemRefusal. It then either shows the
 * refusal and stays open, or closes and hands a copy of the item to HandBack.
 */
#include "receivables/ui/open_item_picker.h"

#include "platform/format.h"
#include "platform/messages.h"
#include "platform/ui/column_fit.h"
#include "platform/ui/escape_key.h"
#include "platform/ui/message_box.h"
#include "platform/ui/window_host.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace bx {
namespace {

// Columns of the grid; 0 stays empty.
enum Column { ColNone = 0, ColNomor, ColJumlah, ColTanggal, ColNoRef, ColKeterangan };

// Widths in pixels (the old screens' twips over 15); 0 hides a column.
int columnWidthOf(OpenItemSide side, int column) {
    // Only the number and the amount, plus the remark on the payable side, get a width. Every
    // other column returns 0, and the constructor hides any column with width 0.
    const bool payable = side == OpenItemSide::Payable;
    switch (column) {
        case ColNomor: return payable ? 87 : 107;
        case ColJumlah: return payable ? 80 : 133;
        case ColKeterangan: return payable ? 107 : 0;
        default: return 0;
    }
}

}  // namespace

OpenItemPicker::OpenItemPicker(Database& db, OpenItemSide side, const QString& partyCode, RestNow returnRest,
                               HandBack handBack, QWidget* parent)
    : QWidget(parent), m_side(side), m_returnRest(std::move(returnRest)), m_handBack(std::move(handBack)) {
    const bool payable = side == OpenItemSide::Payable;
    setObjectName(payable ? QStringLiteral("Dhutang") : QStringLiteral("Dpiutang"));
    setWindowTitle(payable ? QStringLiteral("Daftar Hutang") : QStringLiteral("Daftar Piutang"));
    // The picker is deleted once it closes, which is why choose() copies the callback before
    // calling close().
    setAttribute(Qt::WA_DeleteOnClose);

    auto* layout = new QVBoxLayout(this);
    m_grid = new QTableWidget(this);
    m_grid->setObjectName(QStringLiteral("FlexGrid"));
    // The payable grid has a sixth column for the remark. The receivable grid stops at the
    // reference, so there the last entry of the cells array is never read.
    m_grid->setColumnCount(payable ? 6 : 5);
    QStringList headings{QString(), QStringLiteral("Nomor"), QStringLiteral("Jumlah"), QString(), QString()};
    if (payable) headings << QString();
    m_grid->setHorizontalHeaderLabels(headings);
    m_grid->verticalHeader()->setVisible(false);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The filter lets Enter and Return on the grid reach eventFilter before the table handles
    // them.
    m_grid->installEventFilter(this);
    layout->addWidget(m_grid, 1);

    auto* boxes = new QHBoxLayout;
    auto box = [this, boxes](const char* name) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QLatin1String(name));
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
        boxes->addWidget(e);
        return e;
    };
    m_text1 = box("Text1");
    m_text2 = box("Text2");
    m_text3 = box("Text3");
    m_text4 = box("Text4");
    // The chosen item's boxes are the picker's own memory, not for typing.
    for (QLineEdit* e : {m_text2, m_text4}) e->setVisible(false);
    layout->addLayout(boxes);

    auto* buttons = new QHBoxLayout;
    auto* pick = new QPushButton(QStringLiteral("Pilih"), this);
    pick->setObjectName(QStringLiteral("cmdpilih"));
    auto* quit = new QPushButton(QStringLiteral("Keluar"), this);
    quit->setObjectName(QStringLiteral("cmdkeluar"));
    buttons->addStretch(1);
    buttons->addWidget(pick);
    buttons->addWidget(quit);
    layout->addLayout(buttons);
    connect(pick, &QPushButton::clicked, this, &OpenItemPicker::choose);
    connect(quit, &QPushButton::clicked, this, &QWidget::close);
    escapeClicks(this, quit);
    connect(m_grid, &QTableWidget::cellDoubleClicked, this, [this](int, int) { choose(); });
    // Grid rows are 0-based and m_chosen is 1-based, hence row + 1. A current row of -1 becomes 0,
    // which chooseRow ignores.
    connect(m_grid, &QTableWidget::currentCellChanged, this, [this](int row, int, int, int) { chooseRow(row + 1); });

    // If loading fails, m_items stays empty, the grid opens with no rows and nothing is chosen.
    guarded([&] { m_items = listOpenItems(db, side, partyCode); });
    m_grid->setRowCount(static_cast<int>(m_items.size()));
    for (int r = 0; r < itemCount(); ++r) {
        const OpenBalance& item = m_items[static_cast<size_t>(r)];
        const QString cells[] = {QString(),    item.nomor, formatStandard(item.sisa),
                                 item.tanggal, item.noRef, item.keterangan};
        for (int c = 0; c < m_grid->columnCount(); ++c) {
            auto* cell = new QTableWidgetItem(cells[c]);
            if (c == ColJumlah) cell->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            m_grid->setItem(r, c, cell);
        }
    }
    for (int c = 0; c < m_grid->columnCount(); ++c) {
        const int w = columnWidthOf(side, c);
        m_grid->setColumnHidden(c, w == 0);
        if (w > 0) m_grid->setColumnWidth(c, w);
    }
    // At least the old widths, wide enough for any number and amount.
    fitColumns(m_grid, {{ColNomor, columns::documentNumber()}, {ColJumlah, columns::amount()}});
    fitHeadings(m_grid);
    m_grid->horizontalHeader()->setStretchLastSection(true);
    // Setting the first cell current also emits currentCellChanged. The direct chooseRow(1) makes
    // sure the boxes are filled either way.
    if (itemCount() > 0) {
        m_grid->setCurrentCell(0, ColNomor);
        chooseRow(1);
    }
    // The window shows every column whole: numbers, amounts and the note.
    const int wanted = columnsWidth(m_grid);
    m_grid->setMinimumWidth(wanted);
    const QMargins margins = layout->contentsMargins();
    // The width is at least 420 pixels (payable) or 340 (receivable), and more when the columns
    // plus the layout margins need it. The height is 260.
    resize(std::max(payable ? 420 : 340, wanted + margins.left() + margins.right()), 260);
}

void OpenItemPicker::chooseRow(int row) {
    // Rejects 0 and anything past the item count. For example, with 3 items, rows 1 to 3 are
    // accepted.
    if (row < 1 || row > itemCount()) return;
    m_chosen = row;
    const OpenBalance& item = m_items[static_cast<size_t>(row - 1)];
    m_text1->setText(item.nomor);
    m_text2->setText(item.tanggal);
    m_text3->setText(formatStandard(item.sisa));
    m_text4->setText(item.noRef);
}

void OpenItemPicker::choose() {
    // Does nothing with no chosen row or no callback. Without a RestNow, the rest passed to the
    // check is 0.
    if (m_chosen < 1 || !m_handBack) return;
    const OpenBalance& item = m_items[static_cast<size_t>(m_chosen - 1)];
    const double rest = m_returnRest ? m_returnRest() : 0.0;
    const QString refusal = openItemRefusal(m_side, item.sisa, rest);
    if (!refusal.isEmpty()) {
        showMessage(refusal, QString());
        return;
    }
    const ChosenOpenItem chosen{item.nomor, item.tanggal, item.sisa, item.noRef};
    // The callback is copied first because close() deletes this object, and with it m_handBack.
    const HandBack handBack = m_handBack;
    close();
    handBack(chosen);
}

bool OpenItemPicker::eventFilter(QObject* watched, QEvent* event) {
    // Consumes Enter and Return on the grid so they choose the item instead of moving the current
    // cell. Every other event passes through.
    if (watched == m_grid && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            choose();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

OpenItemPicker* showOpenItemPicker(Database& db, OpenItemSide side, const QString& partyCode,
                                   OpenItemPicker::RestNow returnRest, OpenItemPicker::HandBack handBack) {
    auto* picker = new OpenItemPicker(db, side, partyCode, std::move(returnRest), std::move(handBack));
    showChildWindow(picker);
    // Focus goes to the grid after it is shown, so the arrow keys and Enter work at once.
    picker->grid()->setFocus();
    return picker;
}

}  // namespace bx
