/*
 * Builds one date-ranged item screen for either side. A wording table supplies the captions and
 * headings. Two OpenItemRowsModel instances back the two tab lists: tab 0 holds open items and tab
 * 1 settled ones. A PickerListModel backs the lines grid below them. Changing either date refills
 * both models, and choosing a tab refills that tab, clears the lines and enables deletion only on
 * tab 1. Selecting a row loads that item's lines and their total. The row model keeps the raw
 * items and formats a cell only when a view asks for it.
 */
#include "receivables/ui/open_item_list.h"

#include "masterdata/ui/picker_model.h"
#include "platform/clock.h"
#include "platform/format.h"
#include "platform/messages.h"
#include "platform/ui/column_fit.h"
#include "platform/ui/enter_as_tab.h"
#include "platform/ui/escape_key.h"
#include "platform/ui/list_blocks.h"
#include "platform/ui/message_box.h"
#include "platform/ui/widgets.h"
#include "receivables/open_item_lists.h"

#include <QBrush>
#include <QDateEdit>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTreeView>
#include <QVBoxLayout>
#include <algorithm>
#include <memory>

namespace bx {

namespace {

// Columns of the two lists: number, date, code, name, remark, then the
// amounts and the due date; the open list shows owed, paid and rest.
constexpr int kOpenAmounts[] = {5, 6, 7};
// Starting widths for columns 0 to 4 of both lists. The constructor divides each by 15, so 1500
// gives 100 pixels and 2400 gives 160, before the column-fitting calls apply.
constexpr int kListTwips[] = {1500, 1100, 1500, 2400, 2200};

// A list's date cell: the stored date as the program shows dates; a text
// that is no date as stored, NULL as nothing.
QString openListDate(const QString& stored) {
    // Only the first 10 characters are parsed, so a stored value with a time after the date still
    // shows as a date.
    const QDate d = fromIsoDate(stored.left(10));
    return d.isValid() ? showDate(d) : stored;
}

// The widest amount the books hold, as a box must show it whole.
int openListAmountWidth(const QWidget* w) { return cellWidth(QFontMetrics(w->font()), columns::amount()); }

// Rows for the lines grid: reference, remark, the formatted amount, and the line id as text in a
// fourth cell. showAllLines reads that fourth cell back with value(3) as its paging key.
PickerListModel::Row openListLineRow(const ItemLine& l) {
    return {l.noRef, l.keterangan, formatStandard(l.jumlah), QString::number(l.id)};
}

}  // namespace

// Both tables are static and built on the first call, and any side other than Receivable gets the
// payable wording. Returning a reference to a static is what lets OpenItemList hold m_w as a
// reference for its whole life.
const OpenItemListWording& openItemListWording(OpenItemSide side) {
    static const OpenItemListWording receivable{"Htpiutang",
                                                "Piutang",
                                                "Daftar transaksi piutang",
                                                "Header Transaksi Piutang",
                                                "Total Piutang",
                                                "Detail Transaksi Piutang",
                                                "Kode Pelanggan",
                                                "Nama Pelanggan",
                                                "Jumlah Piutang",
                                                "Sisa Piutang"};
    static const OpenItemListWording payable{"Hthutang",
                                             "Hutang",
                                             "Daftar Transaksi Hutang",
                                             "Header Transaksi Hutang",
                                             "Total Hutang",
                                             "Detail Transaksi Hutang",
                                             "Kode Pemasok",
                                             "Nama Pemasok",
                                             "Jumlah Hutang",
                                             "Sisa Hutang"};
    return side == OpenItemSide::Receivable ? receivable : payable;
}

// ---- the rows of a list ------------------------------------------------------

OpenItemRowsModel::OpenItemRowsModel(QStringList headings, bool settled, QObject* parent)
    : QAbstractTableModel(parent), m_headings(std::move(headings)), m_settled(settled) {}

// The reset makes views drop every index before the vector is replaced. m_marked is resized to the
// new item count and stays all false for the settled list. For the open list, each entry comes
// from isDue against the given date, and data() turns it into red text. Both vectors are indexed
// by the same row, so they must stay the same length.
void OpenItemRowsModel::setItems(std::vector<ListedItem> items, const QDate& today) {
    beginResetModel();
    m_items = std::move(items);
    m_marked.assign(m_items.size(), false);
    if (!m_settled)
        for (size_t i = 0; i < m_items.size(); ++i) m_marked[i] = isDue(m_items[i], today);
    endResetModel();
}

// The settled list has one amount column (5, the owed amount), while the open list has three (5
// owed, 6 paid, 7 rest), matching cell(). The result only decides right alignment.
bool OpenItemRowsModel::amountColumn(int column) const { return m_settled ? column == 5 : column >= 5 && column <= 7; }

// Columns 0 to 5 are the same in both lists. After that, the settled list shows only the due date
// at 6, while the open list shows paid, rest and due date at 6, 7 and 8. Any other column yields
// an empty string.
QString OpenItemRowsModel::cell(const ListedItem& i, int column) const {
    switch (column) {
        case 0: return i.nomor;
        case 1: return openListDate(i.tanggal);
        case 2: return i.kode;
        case 3: return i.nama;
        case 4: return i.keterangan;
        case 5: return formatStandard(i.owed);
        default: break;
    }
    if (m_settled) return column == 6 ? openListDate(i.jatuhTempo) : QString();
    switch (column) {
        case 6: return formatStandard(i.paid);
        case 7: return formatStandard(i.sisa);
        case 8: return openListDate(i.jatuhTempo);
        default: return {};
    }
}

// Walks as many columns as there are headings, so a settled row gives 7 cells and an open row
// gives 9. The row is not checked and must be below rowCount().
QStringList OpenItemRowsModel::rowAt(int row) const {
    QStringList out;
    for (int c = 0; c < int(m_headings.size()); ++c) out << cell(m_items[size_t(row)], c);
    return out;
}

// A flat table: only the invisible root has rows, so a tree view shows no children.
int OpenItemRowsModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(m_items.size()); }

int OpenItemRowsModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(m_headings.size());
}

QVariant OpenItemRowsModel::data(const QModelIndex& index, int role) const {
    // Checking the row against the item count keeps an index left over from before a reset from
    // reading past the vectors.
    if (!index.isValid() || index.row() >= int(m_items.size())) return {};
    switch (role) {
        case Qt::DisplayRole: return cell(m_items[size_t(index.row())], index.column());
        case Qt::ForegroundRole:
            if (m_marked[size_t(index.row())]) return QBrush(Qt::red);
            return {};
        case Qt::TextAlignmentRole:
            if (amountColumn(index.column())) return int(Qt::AlignRight | Qt::AlignVCenter);
            return {};
        default: return {};
    }
}

// QStringList::value returns an empty string for a section past the end of the headings.
QVariant OpenItemRowsModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal) return {};
    return m_headings.value(section);
}

// ---- the screen ------------------------------------------------------------

OpenItemList::OpenItemList(Database& db, OpenItemSide side, QWidget* parent)
    : QWidget(parent), m_db(db), m_side(side), m_w(openItemListWording(side)) {
    setObjectName(QString::fromLatin1(m_w.objectName));
    setWindowTitle(QString::fromLatin1(m_w.caption));
    auto* layout = new QVBoxLayout(this);
    QLabel* title = label(this, "Label1", QString::fromLatin1(m_w.listLabel));
    QFont f = title->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 3);
    title->setFont(f);
    layout->addWidget(title);

    const DateRangeBlock range = makeDateRange(this, QStringLiteral("Kisaran Tanggal"));
    range.group->setObjectName(QStringLiteral("Frame2"));
    m_from = range.from;
    m_to = range.to;
    // These dates are set before the dateChanged connections further down, so they trigger no
    // refill. The constructor fills tab 0 itself at the end, listing only items dated today.
    m_from->setDate(clock::today());
    m_to->setDate(clock::today());
    layout->addWidget(range.group);

    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("SSTab1"));
    const QString kode = QString::fromLatin1(m_w.kodeHeading), nama = QString::fromLatin1(m_w.namaHeading);
    // Index 0 is the open list with 9 headings and index 1 the settled list with 7. A list's
    // length is its columnCount, and its last index is the due-date column that gets fitted as a
    // date below.
    const QStringList headings[2] = {
        {QStringLiteral("No.Transaksi"), QStringLiteral("Tanggal"), kode, nama, QStringLiteral("Keterangan"),
         QString::fromLatin1(m_w.owedHeading), QStringLiteral("Jumlah Bayar"), QString::fromLatin1(m_w.restHeading),
         QStringLiteral("Jatuh Tempo")},
        {QStringLiteral("No.Transaksi"), QStringLiteral("Tanggal"), kode, nama, QStringLiteral("Keterangan"),
         QStringLiteral("Jumlah"), QStringLiteral("Jatuh Tempo")}};
    // Amount columns to fit per list: 5, 6 and 7 for the open list, 5 alone for the settled one.
    const std::vector<int> amounts[2] = {{std::begin(kOpenAmounts), std::end(kOpenAmounts)}, {5}};
    const char* tabCaptions[2] = {"Belum Lunas", "Sudah Lunas"};
    const int amountWidth = openListAmountWidth(this);
    for (int t = 0; t < 2; ++t) {
        auto* page = new QWidget(m_tabs);
        auto* pageLayout = new QVBoxLayout(page);
        pageLayout->addWidget(new QLabel(QString::fromLatin1(m_w.header), page));
        // The settled flag is t == 1, which ties tab index 1 to the settled list in fill and
        // deleteSettled.
        m_rowModels[t] = new OpenItemRowsModel(headings[t], t == 1, this);
        m_lists[t] = new QTreeView(page);
        m_lists[t]->setObjectName(t == 0 ? QStringLiteral("ListView1") : QStringLiteral("ListView2"));
        m_lists[t]->setRootIsDecorated(false);
        m_lists[t]->setUniformRowHeights(true);
        m_lists[t]->setAlternatingRowColors(false);
        m_lists[t]->setModel(m_rowModels[t]);
        m_lists[t]->setEditTriggers(QAbstractItemView::NoEditTriggers);
        m_lists[t]->setSelectionBehavior(QAbstractItemView::SelectRows);
        // Numbers, dates, amounts and headings show whole.
        for (int c = 0; c < 5; ++c) m_lists[t]->setColumnWidth(c, kListTwips[c] / 15);
        // Fits the number column 0, the date column 1 and the due date as the last column (8 on
        // tab 0, 6 on tab 1).
        fitColumns(
            m_lists[t],
            {{0, columns::documentNumber()}, {1, columns::date()}, {int(headings[t].size()) - 1, columns::date()}});
        for (int c : amounts[t]) fitColumn(m_lists[t], c, columns::amount());
        fitHeadings(m_lists[t]);
        // The minimum width is the total of the column widths, capped at kWidestListWidth.
        m_lists[t]->setMinimumWidth(std::min(columnsWidth(m_lists[t]), kWidestListWidth));
        pageLayout->addWidget(m_lists[t]);
        m_tabs->addTab(page, QString::fromLatin1(tabCaptions[t]));
        // A view's selection model exists only after setModel, so this connection must come after
        // it. t is captured by value, so each list reports its own tab.
        connect(m_lists[t]->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
                [this, t] { showItemLines(t); });
    }
    layout->addWidget(m_tabs, 3);

    auto* totalRow = new QHBoxLayout;
    totalRow->addStretch(1);
    totalRow->addWidget(label(this, "Label3", QString::fromLatin1(m_w.totalLabel)));
    m_totals = shownAmountBox(this, "totals");
    m_totals->setMinimumWidth(amountWidth);
    totalRow->addWidget(m_totals);
    layout->addLayout(totalRow);

    layout->addWidget(label(this, "Label4", QString::fromLatin1(m_w.detailLabel)));
    // Three headed columns. openListLineRow also puts the line id in a fourth value that only the
    // paging in showAllLines reads.
    m_lineModel = new PickerListModel(
        {{QStringLiteral("No. Ref.")}, {QStringLiteral("Keterangan")}, {QStringLiteral("Jumlah"), true}}, 0, this);
    m_grid = new QTableView(this);
    m_grid->setObjectName(QStringLiteral("flexgrid"));
    m_grid->setModel(m_lineModel);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Each row is the font's height plus 6 pixels.
    m_grid->verticalHeader()->setDefaultSectionSize(m_grid->fontMetrics().height() + 6);
    // With this off, Tab leaves the grid instead of stepping through its cells, so the tab order
    // below can reach the buttons.
    m_grid->setTabKeyNavigation(false);
    // 1300/15 = 86 pixels for the reference, 2400/15 = 160 for the remark and 1500/15 = 100 for
    // the amount, before fitColumns.
    m_grid->setColumnWidth(0, 1300 / 15);
    m_grid->setColumnWidth(1, 2400 / 15);
    m_grid->setColumnWidth(2, 1500 / 15);
    fitColumns(m_grid, {{0, columns::documentNumber()}, {2, columns::amount()}});
    layout->addWidget(m_grid, 2);

    auto* bottom = new QHBoxLayout;
    m_hapus = button(this, "cmdhapus", QStringLiteral("&Hapus"));
    QPushButton* keluar = button(this, "cmdkeluar", QStringLiteral("&Keluar"));
    bottom->addWidget(m_hapus);
    bottom->addWidget(keluar);
    bottom->addStretch(1);
    bottom->addWidget(label(this, "Label5", QStringLiteral("Total ")));
    m_lineTotal = shownAmountBox(this, "txttotal");
    m_lineTotal->setMinimumWidth(amountWidth);
    bottom->addWidget(m_lineTotal);
    layout->addLayout(bottom);

    connect(m_from, &QDateEdit::dateChanged, this, [this] { rangeChanged(); });
    connect(m_to, &QDateEdit::dateChanged, this, [this] { rangeChanged(); });
    connect(m_tabs, &QTabWidget::currentChanged, this, [this](int tab) { tabChosen(tab); });
    connect(m_hapus, &QPushButton::clicked, this, [this] { deleteSettled(); });
    connect(keluar, &QPushButton::clicked, this, &QWidget::close);
    // m_lists[0] is in the chain at first, because tab 0 shows at start; tabChosen relinks the
    // chain to whichever list is shown.
    setTabOrder(m_from, m_to);
    setTabOrder(m_to, m_tabs);
    setTabOrder(m_tabs, m_lists[0]);
    setTabOrder(m_lists[0], m_grid);
    setTabOrder(m_grid, m_hapus);
    setTabOrder(m_hapus, keluar);
    escapeClicks(this, keluar);
    installEnterAsTab(this);

    // Fills only the open list, because tab 0 is current when the window opens. The delete button
    // stays off until tab 1 is chosen.
    isi_data();
    m_hapus->setEnabled(false);
    setFocusProxy(m_from);
}

// A fixed preferred size of 1240 by 620 pixels.
QSize OpenItemList::sizeHint() const { return {1240, 620}; }

void OpenItemList::isi_data() { fill(0); }
void OpenItemList::isi_data2() { fill(1); }

// When the query fails, the function returns before touching the model, so the list keeps its
// earlier rows and the total is left as it was. The total is taken before the items are moved into
// the model. m_totals is shared by both tabs, so only the tab on screen writes it; the hidden
// tab's total is written when tabChosen refills that tab.
void OpenItemList::fill(int tab) {
    const bool settled = tab == 1;
    std::vector<ListedItem> items;
    if (!guarded([&] { items = listItemsByDate(m_db, m_side, settled, m_from->date(), m_to->date()); })) return;
    const double total = listTotal(items, settled);
    m_rowModels[tab]->setItems(std::move(items), clock::today());
    if (m_tabs->currentIndex() == tab) m_totals->setText(formatStandard(total));
}

void OpenItemList::rangeChanged() {
    fill(0);
    fill(1);
}

void OpenItemList::tabChosen(int tab) {
    // QTabWidget reports -1 when no tab is current.
    if (tab < 0) return;
    // The keys go from the tabs into the list shown, then to the lines.
    setTabOrder(m_tabs, m_lists[tab]);
    setTabOrder(m_lists[tab], m_grid);
    fill(tab);
    m_hapus->setEnabled(tab == 1);
    // The lines shown belong to a row of the other tab, so they and their total are cleared.
    clearLines();
    m_lineTotal->clear();
}

void OpenItemList::clearLines() {
    // Hands the model a source that returns no rows for any page, which empties the grid.
    m_lineModel->show([](const PickerListModel::Row*, int) { return std::vector<PickerListModel::Row>{}; });
}

void OpenItemList::showItemLines(int tab) {
    const QModelIndex current = m_lists[tab]->currentIndex();
    // The lines total is written before the model is given rows. When the query fails, both the
    // grid and the total keep what they showed.
    if (!current.isValid()) return;  // no row chosen: nothing to show
    const QString nomor = m_rowModels[tab]->nomorAt(current.row());
    std::vector<ItemLine> lines;
    if (!guarded([&] { lines = itemLines(m_db, m_side, nomor); })) return;
    m_lineTotal->setText(formatStandard(linesTotal(lines)));
    // The lines go into a shared_ptr so that the copyable source lambda can own them after this
    // function returns.
    auto shared = std::make_shared<std::vector<ItemLine>>(std::move(lines));
    m_lineModel->show([shared](const PickerListModel::Row* last, int) {
        std::vector<PickerListModel::Row> out;
        if (last) return out;  // every line comes with the first page
        out.reserve(shared->size());
        for (const ItemLine& l : *shared) out.push_back(openListLineRow(l));
        return out;
    });
}

void OpenItemList::showAllLines() {
    // The database reference and side are copied into locals so that the page source captures them
    // rather than this.
    Database& db = m_db;
    const OpenItemSide side = m_side;
    guarded([&] {
        m_lineModel->show([&db, side](const PickerListModel::Row* last, int limit) {
            // Each page starts after the id held in the fourth cell of the last row shown, 0 for
            // the first page, and asks for at most limit lines.
            const qint64 after = last ? last->value(3).toLongLong() : 0;
            std::vector<PickerListModel::Row> out;
            for (const ItemLine& l : allItemLinesPage(db, side, after, limit)) out.push_back(openListLineRow(l));
            return out;
        });
    });
}

void OpenItemList::deleteSettled() {
    // Acts only on the settled tab, and only when it has a current row.
    if (m_tabs->currentIndex() != 1) return;
    const QModelIndex current = m_lists[1]->currentIndex();
    if (!current.isValid()) return;
    const QString nomor = m_rowModels[1]->nomorAt(current.row());
    if (askDestructive(QStringLiteral("Anda yakin ingin menghapus data ini?"), QStringLiteral("Konfirmasi"))) {
        const bool deleted = guarded([&] { deleteSettledItem(m_db, m_side, nomor); });
        // The lines are cleared and tab 1 is refilled whether or not the deletion succeeded.
        clearLines();
        m_lineTotal->clear();
        fill(1);
        // A failed deletion stops here and leaves the lines grid empty.
        if (!deleted) return;
        bool left = false;
        // If the check fails or no items of this side remain, the grid stays empty.
        if (!guarded([&] { left = anyItemLeft(m_db, m_side); }) || !left) return;
    }
    // Reached when the question is declined or when items remain after a deletion. In both cases
    // the grid pages through every line of this side.
    showAllLines();
}

}  // namespace bx
