/*
 * Lists the costings between two dates and shows the lines of the one chosen, with a print of
 * either. The constructor reads once whether prices are hidden, sets both dates to today and fills
 * the list; Tampilkan refills it for the dates picked. Clicking a row, or moving the current row,
 * calls showDetail. It reads that costing's lines into the grid and records its number in the
 * hidden Text3 box. Cetak Detail prints the costing that box names, so a detail must be shown
 * before it can print; Cetak Daftar prints the whole range and needs no choice.
 */
#include "production/ui/hcosting.h"

#include "core/login_state.h"
#include "core/ui/screen_registry.h"
#include "platform/clock.h"
#include "platform/format.h"
#include "platform/messages.h"
#include "platform/report_pages.h"
#include "platform/ui/message_box.h"
#include "platform/ui/report_preview.h"
#include "platform/ui/widgets.h"
#include "production/costing.h"
#include "production/costing_print.h"

#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace bx {

HCosting::HCosting(Database& db, QWidget* parent) : QWidget(parent), m_db(db) {
    setObjectName(QStringLiteral("HCosting"));
    setWindowTitle(QStringLiteral("Daftar Costing"));
    setAttribute(Qt::WA_DeleteOnClose);
    auto* layout = new QVBoxLayout(this);

    auto* range = new QGroupBox(QStringLiteral("Kisaran Tanggal"), this);
    auto* rangeRow = new QHBoxLayout(range);
    m_dari = datePicker(range, "DTPicker1");
    m_sampai = datePicker(range, "DTPicker2");
    auto* tampilkan = button(range, "Command3", QStringLiteral("&Tampilkan"));
    rangeRow->addWidget(new QLabel(QStringLiteral("Dari"), range));
    rangeRow->addWidget(m_dari);
    rangeRow->addWidget(new QLabel(QStringLiteral("Sampai"), range));
    rangeRow->addWidget(m_sampai);
    rangeRow->addWidget(tampilkan);
    rangeRow->addStretch(1);
    layout->addWidget(range);

    layout->addWidget(new QLabel(QStringLiteral("Header Transaksi"), this));
    m_list = new QTreeWidget(this);
    m_list->setObjectName(QStringLiteral("ListView1"));
    m_list->setRootIsDecorated(false);
    m_list->setHeaderLabels({QStringLiteral("No. Trans."), QStringLiteral("Tanggal"), QStringLiteral("No. Perkiraan"),
                             QStringLiteral("Nama Perkiraan"), QStringLiteral("No Reff"), QStringLiteral("Keterangan"),
                             QStringLiteral("Total")});
    layout->addWidget(m_list, 1);

    layout->addWidget(new QLabel(QStringLiteral("Detail Transaksi"), this));
    m_lines = new QTableWidget(0, 7, this);
    m_lines->setObjectName(QStringLiteral("flexgrid"));
    m_lines->setHorizontalHeaderLabels({QStringLiteral("No."), QStringLiteral("Kode"), QStringLiteral("Nama Barang"),
                                        QStringLiteral("Jumlah"), QStringLiteral("Satuan"),
                                        QStringLiteral("Harga Satuan"), QStringLiteral("Total")});
    const int widths[] = {400, 1200, 3400, 900, 1200, 1400, 1400};
    // Widths are divided by 15 to give pixels: 3400 becomes 226.
    for (int c = 0; c < 7; ++c) m_lines->setColumnWidth(c, widths[c] / 15);
    m_lines->verticalHeader()->setVisible(false);
    m_lines->setEditTriggers(QAbstractItemView::NoEditTriggers);
    layout->addWidget(m_lines, 1);

    auto* totalRow = new QHBoxLayout;
    m_chosen = box(this, "Text3", true);
    m_chosen->setVisible(false);
    m_total = shownAmountBox(this, "txttotal");
    totalRow->addStretch(1);
    totalRow->addWidget(new QLabel(QStringLiteral("Total "), this));
    totalRow->addWidget(m_total);
    layout->addLayout(totalRow);

    auto* buttons = new QHBoxLayout;
    auto* detail = button(this, "Command2", QStringLiteral("Cetak &Detail"));
    auto* daftar = button(this, "Command4", QStringLiteral("Cetak D&aftar"));
    auto* baru = button(this, "Command1", QStringLiteral("&Costing Baru"));
    auto* keluar = button(this, "cmdkeluar", QStringLiteral("&Keluar"));
    buttons->addStretch(1);
    for (QPushButton* b : {detail, daftar, baru, keluar}) buttons->addWidget(b);
    layout->addLayout(buttons);

    connect(tampilkan, &QPushButton::clicked, this, &HCosting::isi_data);
    connect(detail, &QPushButton::clicked, this, &HCosting::cetakDetail);
    connect(daftar, &QPushButton::clicked, this, &HCosting::cetakDaftar);
    connect(baru, &QPushButton::clicked, this, &HCosting::costingBaru);
    connect(keluar, &QPushButton::clicked, this, &QWidget::close);
    // A click reloads a row even when it is already current, which currentItemChanged alone would
    // not do.
    connect(m_list, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* item) { showDetail(m_list->indexOfTopLevelItem(item)); });
    connect(m_list, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
        // Clearing the list makes the current item null, and then nothing is shown.
        if (item) showDetail(m_list->indexOfTopLevelItem(item));
    });

    // If the setting cannot be read, prices stay shown. The flag hides the unit price and total
    // columns here and is passed to both prints.
    guarded([&] { m_hidePrices = costingPricesHidden(m_db); });
    m_lines->setColumnHidden(5, m_hidePrices);
    m_lines->setColumnHidden(6, m_hidePrices);
    // The first filling shows only today's costings.
    m_dari->setDate(clock::today());
    m_sampai->setDate(clock::today());
    isi_data();
    resize(900, 620);
}

QWidget* HCosting::openList() { return openInstance(QStringLiteral("HCosting")); }

QString HCosting::chosen() const { return m_chosen->text(); }

void HCosting::isi_data() {
    // The list is cleared first, so a failing read leaves it empty.
    m_list->clear();
    std::vector<CostingHeader> rows;
    if (!guarded([&] { rows = listCostings(m_db, m_dari->date(), m_sampai->date()); })) return;
    for (const CostingHeader& h : rows) {
        auto* item = new QTreeWidgetItem(m_list, {h.nomor, showDate(h.tanggal), h.kodePerkiraan, h.perkiraan, h.noRef,
                                                  h.keterangan, formatStandard(h.totals)});
        item->setTextAlignment(6, Qt::AlignRight | Qt::AlignVCenter);
    }
}

bool HCosting::showDetail(int row) {
    QTreeWidgetItem* item = m_list->topLevelItem(row);
    // An item that is not in the list gives index -1 and so no item, hence false.
    if (!item) return false;
    const QString nomor = item->text(0);
    std::vector<CostingLine> lines;
    if (!guarded([&] { lines = costingLines(m_db, nomor); })) return false;
    // The chosen number and the total change only once the lines are read, so a failing read keeps
    // the earlier choice. The total is the header row's text, not a sum of the lines.
    m_chosen->setText(nomor);
    m_total->setText(item->text(6));
    // Setting the row count to the number of lines drops any rows left from the costing shown
    // before.
    m_lines->setRowCount(int(lines.size()));
    for (int i = 0; i < int(lines.size()); ++i) {
        const CostingLine& l = lines[std::size_t(i)];
        const QString texts[] = {QString::number(i + 1),   l.kode,   l.nama,
                                 formatQuantity(l.jumlah), l.satuan, formatStandard(l.harga),
                                 formatStandard(l.total)};
        for (int c = 0; c < 7; ++c) {
            auto* cell = new QTableWidgetItem(texts[c]);
            // Quantity, unit price and total are right-aligned.
            if (c == 3 || c >= 5) cell->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            m_lines->setItem(i, c, cell);
        }
    }
    return true;
}

void HCosting::cetakDetail() {
    // Text3 stays empty until a row's lines have been shown.
    if (m_chosen->text().isEmpty()) {
        showMessage(QStringLiteral(" Pilih Transaksi terlebih dahulu.. "));
        return;
    }
    report::DocumentPrint print;
    // reprintedBy carries the logged-in user's name into the reprint. Building the print and
    // showing its preview are guarded apart, so a failure in either is reported on its own.
    if (!guarded([&] {
            print = costingNotePrint(m_db, m_chosen->text(),
                                     {.hidePrices = m_hidePrices, .reprintedBy = loginState().userName});
        }))
        return;
    guarded(
        [&] { report::ReportPreview::present(report::paginate(print.layout, std::move(print.rows)), print.caption); });
}

void HCosting::cetakDaftar() {
    report::DocumentPrint print;
    // Uses the dates in the pickers now, even if the list was filled for other dates and Tampilkan
    // was not pressed again.
    if (!guarded([&] { print = costingListPrint(m_db, m_dari->date(), m_sampai->date(), m_hidePrices); })) return;
    guarded(
        [&] { report::ReportPreview::present(report::paginate(print.layout, std::move(print.rows)), print.caption); });
}

void HCosting::costingBaru() { openScreen(QStringLiteral("Costing")); }

}  // namespace bx
