/*
 * The "Daftar Mutasi" window: a date range with its show button fills the upper grid with the
 * transfers of that range, and choosing one of its rows fills the lower grid with that transfer's
 * lines. Both grids are read-only with single-row selection. The window opens on today's transfers
 * and deletes itself when closed.
 */
#include "inventory/ui/dmutasi.h"

#include "inventory/transfer.h"
#include "platform/clock.h"
#include "platform/format.h"
#include "platform/ui/list_blocks.h"
#include "platform/ui/message_box.h"
#include "platform/ui/widgets.h"

#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace bx {
namespace {

const std::vector<ListColumn> kTransferColumns{
    {"No. Trans.", 1700}, {"Tanggal", 1300}, {"No. Ref.", 1700}, {"Keterangan", 3500}};
const std::vector<ListColumn> kTransferLineColumns{
    {"Kode", 1200}, {"Nama Barang", 3230}, {"Jumlah", 900}, {"Satuan", 1200}};

QTableWidget* readOnlyGrid(QWidget* parent, const char* name, const std::vector<ListColumn>& columns) {
    auto* grid = new QTableWidget(0, int(columns.size()), parent);
    grid->setObjectName(QLatin1String(name));
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->verticalHeader()->setVisible(false);
    setGridColumns(grid, columns);
    return grid;
}

}  // namespace

DMutasi::DMutasi(Database& db, QWidget* parent) : QWidget(parent), m_db(db) {
    setObjectName(QStringLiteral("DMutasi"));
    setWindowTitle(QStringLiteral("Daftar Mutasi"));
    // Closing the window also destroys it, so each opening builds a new one.
    setAttribute(Qt::WA_DeleteOnClose);
    setMinimumSize(720, 480);
    auto* layout = new QVBoxLayout(this);

    QPushButton* show = button(this, "Command1", QStringLiteral("&Tampilkan"));
    const DateRangeBlock range = makeDateRange(this, QStringLiteral("Tanggal"), show);
    m_from = range.from;
    m_to = range.to;
    layout->addWidget(range.group);

    m_list = readOnlyGrid(this, "ListView1", kTransferColumns);
    m_lines = readOnlyGrid(this, "flexgrid", kTransferLineColumns);
    layout->addWidget(m_list, 1);
    layout->addWidget(m_lines, 1);

    auto* buttons = new QHBoxLayout;
    auto* keluar = button(this, "cmdkeluar", QStringLiteral("&Keluar"));
    buttons->addStretch(1);
    buttons->addWidget(keluar);
    layout->addLayout(buttons);

    connect(show, &QPushButton::clicked, this, &DMutasi::isiData);
    connect(keluar, &QPushButton::clicked, this, &QWidget::close);
    // A click reloads the lines even when the clicked row is already current and so raises no cell
    // change.
    connect(m_list, &QTableWidget::cellClicked, this, [this](int row, int) { showLines(row); });
    connect(m_list, &QTableWidget::currentCellChanged, this, [this](int row, int, int, int) {
        // The current row becomes -1 when the grid loses its rows, which must not load anything.
        if (row >= 0) showLines(row);
    });

    // Both ends start at today and the list is filled at once, so the window opens showing the
    // day's transfers.
    m_from->setDate(clock::today());
    m_to->setDate(clock::today());
    isiData();
}

void DMutasi::isiData() {
    std::vector<ShopTransferRow> rows;
    // When the read fails the grid keeps the rows it had.
    if (!guarded([&] { rows = shopTransferList(m_db, m_from->date(), m_to->date()); })) return;
    // Signals are blocked while rows are replaced so no line read runs for each row added; the
    // lines grid is not cleared here.
    m_list->blockSignals(true);
    m_list->setRowCount(0);
    for (int i = 0; i < int(rows.size()); ++i)
        setGridRow(m_list, i, {rows[i].nomor, showDate(rows[i].tanggal), rows[i].noRef, rows[i].ket}, {});
    m_list->blockSignals(false);
    fitGridColumns(m_list, kTransferColumns);
}

void DMutasi::showLines(int row) {
    // Nothing is read for a row outside the grid or one with no number cell.
    if (row < 0 || row >= m_list->rowCount() || !m_list->item(row, 0)) return;
    std::vector<ShopTransferLine> lines;
    // The transfer number is the text of column 0 of the chosen row.
    if (!guarded([&] { lines = shopTransferLines(m_db, m_list->item(row, 0)->text()); })) return;
    m_lines->setRowCount(0);
    for (int i = 0; i < int(lines.size()); ++i)
        setGridRow(m_lines, i, {lines[i].kode, lines[i].nama, formatQuantity(lines[i].jumlah), lines[i].satuan}, {2});
    fitGridColumns(m_lines, kTransferLineColumns);
}

}  // namespace bx
