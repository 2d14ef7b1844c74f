/*
 * Builds the frame that every document list shares: a bold heading, the date-range group, the list
 * of documents, the detail grid, and a button area beside the money panel. The constructor lays
 * these out from a DocumentListSetup. A subclass then adds its buttons and range widgets, and its
 * last step is start(), which appends "Keluar", chains the Tab order and installs Enter as Tab.
 * Choosing a row calls the subclass's rowChosen, which fills the money boxes and the grid through
 * showDetail.
 */
#include "platform/ui/document_list.h"

#include "platform/ui/enter_as_tab.h"

#include <QBrush>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace bx {

namespace {

// The detail grid after its first column.
const std::vector<ListColumn>& documentLineColumns() {
    // Widths are in twips; the vector is static, so it is built once and shared by every list.
    static const std::vector<ListColumn> columns = {{"Kode", 1350},   {"Nama Barang", 4500},  {"Jumlah", 1050},
                                                    {"Satuan", 1050}, {"Harga Satuan", 1650}, {"Total", 1650}};
    return columns;
}

}  // namespace

DocumentListBase::DocumentListBase(const DocumentListSetup& setup, QWidget* parent)
    : QWidget(parent), m_size(setup.size) {
    setObjectName(QLatin1String(setup.objectName));
    setWindowTitle(QString::fromUtf8(setup.title));
    auto* layout = new QVBoxLayout(this);

    m_heading = new QLabel(QString::fromUtf8(setup.heading), this);
    m_heading->setObjectName(QLatin1String(setup.headingName));
    QFont big = m_heading->font();
    big.setBold(true);
    big.setPointSizeF(big.pointSizeF() * 1.3);
    m_heading->setFont(big);
    layout->addWidget(m_heading);

    m_range = makeDateRange(this, QStringLiteral("Kisaran Tanggal"));
    if (setup.rangeName) m_range.group->setObjectName(QLatin1String(setup.rangeName));
    layout->addWidget(m_range.group);

    m_list = new QTreeWidget(this);
    m_list->setObjectName(QStringLiteral("ListView1"));
    m_list->setRootIsDecorated(false);
    m_list->setUniformRowHeights(true);
    QStringList headings;
    for (const ListColumn& c : setup.columns) headings << QString::fromUtf8(c.heading);
    m_list->setHeaderLabels(headings);
    for (int c = 0; c < int(setup.columns.size()); ++c) {
        // A width of 0 hides the column; any other width becomes pixels at 15 twips each, so 1350
        // twips gives 90 pixels.
        const int twips = setup.columns[size_t(c)].twips;
        if (twips == 0)
            m_list->setColumnHidden(c, true);
        else
            m_list->setColumnWidth(c, twips / 15);
    }
    layout->addWidget(m_list, 2);

    auto* detailHead = new QHBoxLayout;
    auto* detailLabel = new QLabel(QStringLiteral("Detail Transaksi"), this);
    if (setup.detailName) detailLabel->setObjectName(QLatin1String(setup.detailName));
    detailHead->addWidget(detailLabel);
    if (setup.shownName) {
        m_shown = new QLabel(this);
        m_shown->setObjectName(QLatin1String(setup.shownName));
        detailHead->addWidget(m_shown);
    }
    detailHead->addStretch(1);
    layout->addLayout(detailHead);

    // The setup's own first column comes before the six shared ones, giving a grid of seven
    // columns.
    std::vector<ListColumn> gridColumns{setup.lineColumn};
    for (const ListColumn& c : documentLineColumns()) gridColumns.push_back(c);
    m_grid = new QTableWidget(0, int(gridColumns.size()), this);
    m_grid->setObjectName(QStringLiteral("flexgrid"));
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->verticalHeader()->setVisible(false);
    m_grid->setTabKeyNavigation(false);  // Tab goes on to the buttons
    setGridColumns(m_grid, gridColumns);
    layout->addWidget(m_grid, 2);

    auto* bottom = new QHBoxLayout;
    m_buttons.grid = new QGridLayout;
    bottom->addLayout(m_buttons.grid);
    bottom->addStretch(1);
    // The four amount boxes are created in this order; showDetail fills m_money.boxes by index in
    // the same order: total, shipping, tax, totals.
    m_money = makeAmountPanel(
        this, {{"Total ", "txttotal"}, {"Biaya Kirim", "txtbiaya"}, setup.vat, {setup.totalsCaption, "totals"}},
        QStringLiteral("Pembayaran"), {{"Jumlah", "txtuangmuka"}, {"Sisa", "txtsisa"}});
    if (setup.paymentName) m_money.payment->setObjectName(QLatin1String(setup.paymentName));
    bottom->addLayout(m_money.layout);
    layout->addLayout(bottom);

    // A row chosen by mouse or by the arrow keys shows its document.
    connect(m_list, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
        // currentItemChanged passes null when the list loses its current row, for example when it
        // is cleared, so only a real row is shown.
        if (item) rowChosen(item);
    });
    // A click on the row that is already current changes nothing, so currentItemChanged stays
    // silent; this connection shows the row again anyway.
    connect(m_list, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) { rowChosen(item); });
    // Enter on a row picks it when the list was opened for a pick, as its
    // shown "Pilih" would.
    connect(m_list, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem* item) {
        // Only a real row is picked; whether a pick button is shown and enabled is left to
        // pressPick.
        if (!item) return;
        m_buttons.pressPick(this);
    });
}

QSize DocumentListBase::sizeHint() const { return QWidget::sizeHint().expandedTo(m_size); }

QPushButton* DocumentListBase::addAction(QPushButton* b, int row, int column) { return m_buttons.add(b, row, column); }

QPushButton* DocumentListBase::addPick(QPushButton* b, int row, int column) {
    return m_buttons.addPick(b, row, column);
}

void DocumentListBase::addToRange(QWidget* w) {
    // The cast relies on the range group's layout being a horizontal row that ends in a stretch;
    // inserting at count() - 1 keeps each added widget before that stretch.
    auto* row = static_cast<QHBoxLayout*>(m_range.group->layout());
    w->setParent(m_range.group);
    row->insertWidget(row->count() - 1, w);  // before the stretch
    m_rangeExtras.push_back(w);
}

QPushButton* DocumentListBase::start() {
    // "Keluar" is added here, after every other button, so it comes last in the Tab order built
    // below.
    QPushButton* keluar = addKeluar(this, m_buttons.grid, "cmdkeluar", QStringLiteral("Keluar"));
    m_buttons.order.push_back(keluar);

    setTabOrder(m_range.from, m_range.to);
    QWidget* before = m_range.to;
    // The extras are chained in the order addToRange received them; any widget added after start()
    // is left out of the chain.
    for (QWidget* w : m_rangeExtras) {
        setTabOrder(before, w);
        before = w;
    }
    setTabOrder(before, m_list);
    setTabOrder(m_list, m_grid);
    before = m_grid;
    for (QPushButton* b : m_buttons.order) {
        setTabOrder(before, b);
        before = b;
    }
    installEnterAsTab(this);
    // EnterAsTab skips a widget that has this property, so Enter stays on the list and reaches
    // itemActivated, which presses the pick button.
    m_list->setProperty("bxOwnEnter", true);
    resize(sizeHint());
    return keluar;
}

QTreeWidgetItem* DocumentListBase::addRow(const QStringList& cells, bool marked) {
    auto* item = new QTreeWidgetItem(m_list, cells);
    if (marked)
        for (int c = 0; c < cells.size(); ++c) item->setForeground(c, QBrush(Qt::red));
    return item;
}

QString DocumentListBase::currentNumber() const {
    const QTreeWidgetItem* item = m_list->currentItem();
    // Column 0 of each row holds the document number.
    return item ? item->text(0) : QString();
}

void DocumentListBase::showDetail(const DocumentMoney& money, const std::vector<QStringList>& lines) {
    const double amounts[] = {money.total, money.biayaKirim, money.ppn, money.totals};
    for (size_t i = 0; i < m_money.boxes.size(); ++i) m_money.boxes[i]->setText(formatStandard(amounts[i]));
    m_money.payBoxes[0]->setText(formatStandard(money.paid));
    m_money.payBoxes[1]->setText(formatStandard(money.rest));
    // The old items are cleared before the grid is resized to the new line count; an empty `lines`
    // leaves the grid with no rows.
    m_grid->clearContents();
    m_grid->setRowCount(int(lines.size()));
    // Columns 3, 5 and 6 are the quantity, unit price and total cells of each line.
    for (int row = 0; row < int(lines.size()); ++row) setGridRow(m_grid, row, lines[size_t(row)], {3, 5, 6});
}

}  // namespace bx
