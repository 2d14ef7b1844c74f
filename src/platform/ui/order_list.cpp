/*
 * Builds the order list screen and keeps it in step: a delivery-date range, three tab lists filled
 * from the subclass's rows(), and a detail grid and money panel filled from detail(). The subclass
 * places its buttons and must then call start(), which adds Keluar, sets the Tab order and fills
 * the open list. A change to either date refills every list through refreshAll. A tab change
 * clears that list's current row and refills it. Choosing a row reads the order's detail and shows
 * it. fill() keeps the chosen order current by its number and tells setButtons whether the shown
 * list has any row.
 */
#include "platform/ui/order_list.h"

#include "platform/clock.h"
#include "platform/format.h"
#include "platform/ui/widgets.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTableWidget>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace bx {

namespace {

// The third heading is left empty here; the constructor puts the setup's party heading in its
// place. Widths are in twips and are divided by 15 to give pixels.
const std::vector<ListColumn>& orderListColumns() {
    static const std::vector<ListColumn> columns = {{"No. Order", 1500}, {"Tanggal", 1100},   {"", 2200},
                                                    {"Total", 1500},     {"Uang Muka", 1400}, {"Tgl. Kirim", 1100},
                                                    {"Keterangan", 2200}};
    return columns;
}

// The detail grid: row number, then the line's ten columns; price and line
// total are kept but not shown.
const std::vector<ListColumn>& orderDetailColumns() {
    static const std::vector<ListColumn> columns = {{"No.", 400},       {"Kode", 1200},     {"Nama Barang", 1500},
                                                    {"Jml Order", 900}, {"Satuan", 1200},   {"Harga Satuan", 0},
                                                    {"Total", 0},       {"Jml Kirim", 900}, {"Satuan", 1200},
                                                    {"Sisa", 900},      {"Satuan", 1200}};
    return columns;
}

}  // namespace

// m_size is kept only for sizeHint, as the least size the screen opens at.
OrderListBase::OrderListBase(const Setup& setup, QWidget* parent) : QWidget(parent), m_size(setup.size) {
    setObjectName(QLatin1String(setup.objectName));
    setWindowTitle(QString::fromUtf8(setup.title));
    auto* layout = new QVBoxLayout(this);

    m_range = makeDateRange(this, QStringLiteral("Kisaran Tanggal Kirim"));
    m_range.group->setObjectName(QStringLiteral("Frame1"));
    layout->addWidget(m_range.group);

    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("SSTab1"));
    const QString captions[] = {QStringLiteral("Belum Dikirim"), QStringLiteral("Sudah Dikirim"),
                                QStringLiteral("Kadaluwarsa")};
    const std::vector<ListColumn>& columns = orderListColumns();
    QStringList headings;
    for (const ListColumn& c : columns) headings << QString::fromUtf8(c.heading);
    // Index 2 is the party column, the one left without a heading in orderListColumns.
    headings[2] = QString::fromUtf8(setup.partyHeading);
    // Tab index, list index and orderStatus letter line up: 0 open, 1 delivered, 2 expired.
    for (int tab = 0; tab < 3; ++tab) {
        auto* list = new QTreeWidget(m_tabs);
        list->setObjectName(QStringLiteral("ListView%1").arg(tab + 1));
        list->setRootIsDecorated(false);
        list->setUniformRowHeights(true);
        list->setAllColumnsShowFocus(true);
        list->setHeaderLabels(headings);
        // Twips to pixels at 15 per pixel: the 1500 of "No. Order" gives 100 pixels.
        for (int c = 0; c < 7; ++c) list->setColumnWidth(c, columns[size_t(c)].twips / 15);
        list->headerItem()->setTextAlignment(3, Qt::AlignRight);
        list->headerItem()->setTextAlignment(4, Qt::AlignRight);
        m_lists[tab] = list;
        m_tabs->addTab(list, captions[tab]);
        // fill() blocks this list's signals, so only the clerk's moves reach here. A null item
        // (the current row cleared by tabChosen) leaves the detail alone.
        connect(list, &QTreeWidget::currentItemChanged, this, [this, tab, list](QTreeWidgetItem* item) {
            if (!item) return;
            // The row whose order is shown is the one the buttons take, also
            // when the list got its first row from the focus alone (by Tab).
            list->selectionModel()->select(list->currentIndex(),
                                           QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
            rowChosen(tab);
        });
        // A click on the row already current does not change the current item, so it reloads the
        // detail here.
        connect(list, &QTreeWidget::itemClicked, this, [this, tab] { rowChosen(tab); });
        // Enter on a row picks it, as the shown "Pilih" would.
        connect(list, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem* item) {
            if (!item) return;
            m_buttons.pressPick(this);
        });
    }
    layout->addWidget(m_tabs, 2);

    // Eleven columns, one for each cell of an OrderDetail line, headed by orderDetailColumns.
    m_grid = new QTableWidget(0, 11, this);
    m_grid->setObjectName(QStringLiteral("flexgrid"));
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->verticalHeader()->setVisible(false);
    // Kept out of the focus chain, which start() builds from the range, the tabs, the list and the
    // buttons only.
    m_grid->setFocusPolicy(Qt::NoFocus);
    m_grid->setWordWrap(false);
    if (setup.detailCaption) {
        auto* detailBox = new QGroupBox(QString::fromUtf8(setup.detailCaption), this);
        auto* dl = new QVBoxLayout(detailBox);
        // With a detail caption the grid moves into a titled group box; without one it sits in the
        // main layout directly.
        m_grid->setParent(detailBox);
        dl->addWidget(m_grid);
        layout->addWidget(detailBox, 2);
    } else {
        layout->addWidget(m_grid, 2);
    }

    auto* bottom = new QHBoxLayout;
    m_buttons.grid = new QGridLayout;
    bottom->addLayout(m_buttons.grid);
    bottom->addStretch(1);
    m_money = makeAmountPanel(this,
                              {{"Total ", "txttotal"},
                               {"Biaya Kirim", "txtbiaya"},
                               {"Biaya Kirim Ditagih", "txtbiayaditagih"},
                               {"Total Seluruhnya", "totals"}},
                              QStringLiteral("Bayar di Muka"), {{"Jumlah", "txtuangmuka"}, {"Sisa", "txtsisa"}});
    m_money.payment->setObjectName(QStringLiteral("Frame2"));
    bottom->addLayout(m_money.layout);
    layout->addLayout(bottom);

    connect(m_range.from, &QDateEdit::dateChanged, this, [this] { refreshAll(); });
    connect(m_range.to, &QDateEdit::dateChanged, this, [this] { refreshAll(); });
    connect(m_tabs, &QTabWidget::currentChanged, this, [this](int tab) { tabChosen(tab); });
}

// The larger of the natural size and the setup's size in each direction: a natural 900x600 with a
// setup of 980x660 gives 980x660.
QSize OrderListBase::sizeHint() const { return QWidget::sizeHint().expandedTo(m_size); }

QString OrderListBase::orderStatus(int tab) {
    // The tab must be 0, 1 or 2; it indexes the letters b, s, k directly.
    static const char* const kStatus[] = {"b", "s", "k"};
    return QLatin1String(kStatus[tab]);
}

int OrderListBase::shownTab() const { return m_tabs->currentIndex(); }

QPushButton* OrderListBase::addAction(QPushButton* b, int row, int column) { return m_buttons.add(b, row, column); }

QPushButton* OrderListBase::addPick(QPushButton* b, int row, int column) { return m_buttons.addPick(b, row, column); }

void OrderListBase::start() {
    // Keluar is added after every button the subclass placed, so it comes last in the Tab order
    // built below.
    m_buttons.order.push_back(addKeluar(this, m_buttons.grid, "Command1", QStringLiteral("&Keluar")));

    setTabOrder(m_range.from, m_range.to);
    setTabOrder(m_range.to, m_tabs);
    setTabOrder(m_tabs, m_lists[0]);
    QWidget* before = m_lists[0];
    for (QPushButton* b : m_buttons.order) {
        setTabOrder(before, b);
        before = b;
    }
    // The open orders to be delivered today; the other lists wait for their
    // tab or a date change.
    fill(0);
    clearDetail();
    resize(sizeHint());
    m_lists[0]->setFocus();
}

// Reads the tab's orders for the current range and rebuilds its list. Signals are blocked, so
// neither clearing nor making a row current calls rowChosen; the caller decides whether to show a
// detail.
void OrderListBase::fill(int tab) {
    QTreeWidget* list = m_lists[tab];
    // Taken before clear(), which deletes the items and with them the current row.
    const QString chosen = currentNumber(tab);
    const std::vector<OrderListRow> orders = rows(tab, m_range.from->date(), m_range.to->date());
    const QSignalBlocker quiet(list);
    list->clear();
    const QDate today = clock::today();
    for (const OrderListRow& o : orders) {
        auto* item = new QTreeWidgetItem(
            list, {o.number, o.tanggal.isValid() ? showDate(o.tanggal) : QString(), o.party, formatStandard(o.totals),
                   formatStandard(o.paid), o.tglKirim.isValid() ? showDate(o.tglKirim) : QString(), o.keterangan});
        item->setTextAlignment(3, Qt::AlignRight | Qt::AlignVCenter);
        item->setTextAlignment(4, Qt::AlignRight | Qt::AlignVCenter);
        // The today band is given only to open orders whose delivery date is today.
        if (tab == 0 && o.tglKirim == today)
            for (int c = 0; c < 7; ++c) item->setBackground(c, todayBand());
        // The order chosen before the refill becomes current again if it is still listed;
        // otherwise the list has no current row.
        if (!chosen.isEmpty() && o.number == chosen) list->setCurrentItem(item);
    }
    // Dates, amounts and names show whole.
    const std::vector<ListColumn>& columns = orderListColumns();
    // Widened to fit the contents but never narrower than the column's default width.
    for (int c = 0; c < 7; ++c) {
        list->resizeColumnToContents(c);
        list->setColumnWidth(c, std::max(list->columnWidth(c), columns[size_t(c)].twips / 15));
    }
    // The buttons follow the list of the tab shown.
    if (tab == m_tabs->currentIndex()) setButtons(tab, !orders.empty());
}

// Hidden tabs are refilled first and the shown one last. Because fill() blocks signals, the detail
// is reloaded here for a chosen order that is still listed, and cleared when none is.
void OrderListBase::refreshAll() {
    const int shown = m_tabs->currentIndex();
    for (int tab = 0; tab < 3; ++tab)
        if (tab != shown) fill(tab);
    fill(shown);
    if (m_lists[shown]->currentItem())
        rowChosen(shown);
    else
        clearDetail();
}

void OrderListBase::tabChosen(int tab) {
    // A QTabWidget reports -1 when it has no current tab.
    if (tab < 0) return;
    // The keys go from the tabs into the list shown, then to the buttons.
    setTabOrder(m_tabs, m_lists[tab]);
    if (!m_buttons.order.empty()) setTabOrder(m_lists[tab], m_buttons.order.front());
    // Cleared before fill(), so no earlier choice is carried into the new list; the detail is then
    // emptied.
    m_lists[tab]->setCurrentItem(nullptr);
    fill(tab);
    clearDetail();
}

// Empties the grid, restores its headings and widths from orderDetailColumns, and clears the money
// boxes.
void OrderListBase::clearDetail() {
    m_grid->clearContents();
    m_grid->setRowCount(0);
    setGridColumns(m_grid, orderDetailColumns());
    m_money.clear();
}

QString OrderListBase::currentNumber(int tab) const {
    const QTreeWidgetItem* item = m_lists[tab]->currentItem();
    return item ? item->text(0) : QString();
}

// An empty number or an unreadable order leaves the detail as it was. The detail is cleared only
// once the new one has been read.
void OrderListBase::rowChosen(int tab) {
    const QString number = currentNumber(tab);
    if (number.isEmpty()) return;
    const std::optional<OrderDetail> d = detail(tab, number);
    if (!d) return;
    clearDetail();
    m_money.boxes[0]->setText(formatStandard(d->total));
    m_money.boxes[1]->setText(formatStandard(d->biayaKirim));
    m_money.boxes[2]->setText(formatStandard(d->biayaKirimDitagih));
    m_money.boxes[3]->setText(formatStandard(d->totals));
    m_money.payBoxes[0]->setText(formatStandard(d->paid));
    // The rest still owed: a total of 1,000,000 with 250,000 paid shows 750,000.
    m_money.payBoxes[1]->setText(formatStandard(d->totals - d->paid));
    m_grid->setRowCount(int(d->lines.size()));
    for (int row = 0; row < int(d->lines.size()); ++row)
        setGridRow(m_grid, row, d->lines[size_t(row)], {3, 5, 6, 7, 9});
    // Codes, names and quantities are shown whole.
    fitGridColumns(m_grid, orderDetailColumns());
    m_grid->resizeRowsToContents();
    // The subclass's hook runs last, after the grid and the money panel hold the new order.
    detailShown(tab, *d);
}

}  // namespace bx
