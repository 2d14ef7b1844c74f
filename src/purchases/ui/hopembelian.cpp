#include "purchases/ui/hopembelian.h"

#include "core/ui/screen_registry.h"
#include "platform/clock.h"
#include "platform/format.h"
#include "platform/messages.h"
#include "platform/ui/date_box.h"
#include "platform/ui/escape_key.h"
#include "platform/ui/message_box.h"
#include "platform/ui/report_preview.h"
#include "purchases/purchase_entry.h"
#include "purchases/purchase_order.h"
#include "purchases/purchase_order_print.h"
#include "purchases/ui/purchase_print_flow.h"
#include "purchases/ui/tpembelian.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace bx {
namespace {

struct Column {
    const char* heading;
    int twips;
};

// The seven columns of each list.
const Column kListColumns[] = {{"No. Order", 1500}, {"Tanggal", 1100},    {"Nama Pemasok", 2200}, {"Total", 1500},
                               {"Uang Muka", 1400}, {"Tgl. Kirim", 1100}, {"Keterangan", 2200}};

// The detail grid: row number, then the line's ten columns; price and line
// total are kept but not shown.
const Column kGridColumns[] = {{"No.", 400},     {"Kode", 1200},      {"Nama Barang", 1500}, {"Jml Order", 900},
                               {"Satuan", 1200}, {"Harga Satuan", 0}, {"Total", 0},          {"Jml Kirim", 900},
                               {"Satuan", 1200}, {"Sisa", 900},       {"Satuan", 1200}};

const char* const kStatus[] = {"b", "s", "k"};

QPushButton* button(QWidget* parent, const char* name, const QString& caption) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    return b;
}

QLineEdit* amountBox(QWidget* parent, const char* name) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(QLatin1String(name));
    e->setReadOnly(true);
    e->setAlignment(Qt::AlignRight);
    e->setFocusPolicy(Qt::NoFocus);
    return e;
}

QDateEdit* datePicker(QWidget* parent, const char* name) {
    auto* d = new DateBox(clock::today(), parent);
    d->setObjectName(QLatin1String(name));
    d->setCalendarPopup(true);
    d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    return d;
}

QString pesan() { return QStringLiteral("Pesan"); }

}  // namespace

Hopembelian::Hopembelian(Database& db, QWidget* parent) : QWidget(parent), m_db(db) {
    setObjectName(QStringLiteral("Hopembelian"));
    setWindowTitle(QStringLiteral("Order Pembelian"));
    setAttribute(Qt::WA_DeleteOnClose);
    auto* layout = new QVBoxLayout(this);

    auto* range = new QGroupBox(QStringLiteral("Kisaran Tanggal Kirim"), this);
    range->setObjectName(QStringLiteral("Frame1"));
    auto* r = new QHBoxLayout(range);
    m_from = datePicker(range, "DTPicker1");
    m_to = datePicker(range, "DTPicker2");
    m_fromText = new QLineEdit(range);
    m_fromText->setObjectName(QStringLiteral("Text1"));
    m_toText = new QLineEdit(range);
    m_toText->setObjectName(QStringLiteral("Text2"));
    for (QLineEdit* mirror : {m_fromText, m_toText}) mirror->setVisible(false);
    r->addWidget(new QLabel(QStringLiteral("Dari"), range));
    r->addWidget(m_from);
    r->addWidget(new QLabel(QStringLiteral("Sampai"), range));
    r->addWidget(m_to);
    r->addStretch(1);
    layout->addWidget(range);

    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("SSTab1"));
    const QString captions[] = {QStringLiteral("Belum Dikirim"), QStringLiteral("Sudah Dikirim"),
                                QStringLiteral("Kadaluwarsa")};
    for (int tab = 0; tab < 3; ++tab) {
        auto* list = new QTreeWidget(m_tabs);
        list->setObjectName(QStringLiteral("ListView%1").arg(tab + 1));
        list->setRootIsDecorated(false);
        list->setUniformRowHeights(true);
        list->setAllColumnsShowFocus(true);
        QStringList headings;
        for (const Column& c : kListColumns) headings << QLatin1String(c.heading);
        list->setHeaderLabels(headings);
        for (int c = 0; c < 7; ++c) list->setColumnWidth(c, kListColumns[c].twips / 15);
        list->headerItem()->setTextAlignment(3, Qt::AlignRight);
        list->headerItem()->setTextAlignment(4, Qt::AlignRight);
        m_lists[tab] = list;
        m_tabs->addTab(list, captions[tab]);
        connect(list, &QTreeWidget::currentItemChanged, this, [this, tab](QTreeWidgetItem* item) {
            if (item) rowChosen(tab);
        });
        connect(list, &QTreeWidget::itemClicked, this, [this, tab] { rowChosen(tab); });
    }
    layout->addWidget(m_tabs, 2);

    m_grid = new QTableWidget(0, 11, this);
    m_grid->setObjectName(QStringLiteral("flexgrid"));
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->verticalHeader()->setVisible(false);
    m_grid->setFocusPolicy(Qt::NoFocus);
    m_grid->setWordWrap(false);
    layout->addWidget(m_grid, 2);

    auto* bottom = new QHBoxLayout;
    auto* actions = new QGridLayout;
    m_pilih = button(this, "cmdpilih", QStringLiteral("Pilih"));
    m_edit = button(this, "cmdkoreksi", QStringLiteral("Edit"));
    m_cetak = button(this, "cmd_cetak", QStringLiteral("Cetak Ulang"));
    m_hapus = button(this, "cmdhapus", QStringLiteral("Hapus"));
    m_keluar = button(this, "Command1", QStringLiteral("Keluar"));
    actions->addWidget(m_pilih, 0, 0);
    actions->addWidget(m_edit, 0, 1);
    actions->addWidget(m_cetak, 0, 2);
    actions->addWidget(m_hapus, 1, 0);
    actions->addWidget(m_keluar, 1, 1);
    bottom->addLayout(actions);
    bottom->addStretch(1);
    auto* sums = new QGridLayout;
    m_total = amountBox(this, "txttotal");
    m_biaya = amountBox(this, "txtbiaya");
    m_totals = amountBox(this, "totals");
    sums->addWidget(new QLabel(QStringLiteral("Total "), this), 0, 0);
    sums->addWidget(m_total, 0, 1);
    sums->addWidget(new QLabel(QStringLiteral("Biaya Kirim"), this), 1, 0);
    sums->addWidget(m_biaya, 1, 1);
    sums->addWidget(new QLabel(QStringLiteral("Total Seluruhnya"), this), 2, 0);
    sums->addWidget(m_totals, 2, 1);
    bottom->addLayout(sums);
    auto* advance = new QGroupBox(QStringLiteral("Bayar di Muka"), this);
    advance->setObjectName(QStringLiteral("Frame2"));
    auto* a = new QGridLayout(advance);
    m_uangMuka = amountBox(advance, "txtuangmuka");
    m_sisa = amountBox(advance, "txtsisa");
    a->addWidget(new QLabel(QStringLiteral("Jumlah"), advance), 0, 0);
    a->addWidget(m_uangMuka, 0, 1);
    a->addWidget(new QLabel(QStringLiteral("Sisa"), advance), 1, 0);
    a->addWidget(m_sisa, 1, 1);
    bottom->addWidget(advance);
    layout->addLayout(bottom);

    connect(m_from, &QDateEdit::dateChanged, this, [this] { datesChanged(); });
    connect(m_to, &QDateEdit::dateChanged, this, [this] { datesChanged(); });
    connect(m_tabs, &QTabWidget::currentChanged, this, [this] { tabChosen(); });
    connect(m_pilih, &QPushButton::clicked, this, &Hopembelian::onPilih);
    connect(m_edit, &QPushButton::clicked, this, &Hopembelian::onEdit);
    connect(m_cetak, &QPushButton::clicked, this, &Hopembelian::onCetakUlang);
    connect(m_hapus, &QPushButton::clicked, this, &Hopembelian::onHapus);
    connect(m_keluar, &QPushButton::clicked, this, &QWidget::close);
    escapeClicks(this, m_keluar);
    connect(&purchaseOrderNotifier(), &PurchaseOrderNotifier::purchaseOrdersChanged, this, [this] { refreshAll(); });

    // The open orders to be delivered today; the other lists wait for their
    // tab or a date change.
    m_fromText->setText(showDate(m_from->date()));
    m_toText->setText(showDate(m_to->date()));
    isi_data();
    m_hapus->setEnabled(false);
    setTabOrder(m_from, m_to);
    setTabOrder(m_to, m_tabs);
    setTabOrder(m_tabs, m_lists[0]);
    setTabOrder(m_lists[0], m_pilih);
    setTabOrder(m_pilih, m_edit);
    setTabOrder(m_edit, m_cetak);
    setTabOrder(m_cetak, m_hapus);
    setTabOrder(m_hapus, m_keluar);
    resize(sizeHint());
    m_lists[0]->setFocus();
}

QColor Hopembelian::todayBand() { return QColor(128, 255, 128); }

QSize Hopembelian::sizeHint() const { return QWidget::sizeHint().expandedTo(QSize(980, 660)); }

void Hopembelian::isi_data() { fill(0); }
void Hopembelian::isi_data2() { fill(1); }
void Hopembelian::isi_data3() { fill(2); }

void Hopembelian::fill(int tab) {
    QTreeWidget* list = m_lists[tab];
    const QString chosen = list->currentItem() ? list->currentItem()->text(0) : QString();
    std::vector<PurchaseOrderListRow> rows;
    guarded([&] { rows = listPurchaseOrders(m_db, QLatin1String(kStatus[tab]), m_from->date(), m_to->date()); });
    const QSignalBlocker quiet(list);
    list->clear();
    const QDate today = clock::today();
    for (const PurchaseOrderListRow& row : rows) {
        auto* item =
            new QTreeWidgetItem(list, {row.noPo, showDate(row.tanggal), row.namaPemasok, formatStandard(row.totals),
                                       formatStandard(row.uangMuka2), showDate(row.tglKirim), row.keterangan});
        item->setTextAlignment(3, Qt::AlignRight | Qt::AlignVCenter);
        item->setTextAlignment(4, Qt::AlignRight | Qt::AlignVCenter);
        if (tab == 0 && row.tglKirim == today)
            for (int c = 0; c < 7; ++c) item->setBackground(c, todayBand());
        if (!chosen.isEmpty() && row.noPo == chosen) list->setCurrentItem(item);
    }
    // Dates, amounts and names show whole.
    for (int c = 0; c < 7; ++c) {
        list->resizeColumnToContents(c);
        list->setColumnWidth(c, std::max(list->columnWidth(c), kListColumns[c].twips / 15));
    }
    setButtons(tab, !rows.empty());
}

void Hopembelian::setButtons(int tab, bool rows) {
    if (tab == 0) {
        for (QPushButton* b : {m_pilih, m_edit, m_cetak}) b->setEnabled(rows);
        m_hapus->setEnabled(false);
    } else {
        for (QPushButton* b : {m_pilih, m_edit, m_cetak}) b->setEnabled(false);
        m_hapus->setEnabled(rows);
    }
}

void Hopembelian::datesChanged() {
    m_fromText->setText(showDate(m_from->date()));
    m_toText->setText(showDate(m_to->date()));
    refreshAll();
}

void Hopembelian::refreshAll() {
    const int shown = m_tabs->currentIndex();
    for (int tab = 0; tab < 3; ++tab)
        if (tab != shown) fill(tab);
    // The buttons stand as the list shown asks.
    fill(shown);
    if (m_lists[shown]->currentItem())
        rowChosen(shown);
    else
        clearDetail();
}

void Hopembelian::tabChosen() {
    const int tab = m_tabs->currentIndex();
    // The keys go from the tabs into the list shown, then to the buttons.
    setTabOrder(m_tabs, m_lists[tab]);
    setTabOrder(m_lists[tab], m_pilih);
    m_lists[tab]->setCurrentItem(nullptr);
    fill(tab);
    clearDetail();
}

void Hopembelian::clearDetail() {
    m_grid->clearContents();
    m_grid->setRowCount(0);
    QStringList headings;
    for (const Column& c : kGridColumns) headings << QLatin1String(c.heading);
    m_grid->setHorizontalHeaderLabels(headings);
    for (int c = 0; c < 11; ++c) {
        m_grid->setColumnWidth(c, kGridColumns[c].twips / 15);
        m_grid->setColumnHidden(c, kGridColumns[c].twips == 0);
    }
    for (QLineEdit* box : {m_total, m_biaya, m_totals, m_uangMuka, m_sisa}) box->clear();
}

void Hopembelian::rowChosen(int tab) {
    QTreeWidgetItem* item = m_lists[tab]->currentItem();
    if (!item) return;
    std::optional<StoredPurchaseOrder> order;
    if (!guarded([&] { order = readPurchaseOrder(m_db, item->text(0)); })) return;
    clearDetail();
    if (!order) return;  // deleted meanwhile: the next refresh drops its row
    m_total->setText(formatStandard(order->total));
    m_biaya->setText(formatStandard(order->biayaKirim));
    m_totals->setText(formatStandard(order->totals));
    m_uangMuka->setText(formatStandard(order->uangMuka2));
    m_sisa->setText(formatStandard(order->totals - order->uangMuka2));
    m_grid->setRowCount(int(order->lines.size()));
    double received = 0;
    int row = 0;
    for (const StoredPurchaseOrderLine& l : order->lines) {
        const QString cells[] = {QString::number(row + 1),
                                 l.kodeBarang,
                                 l.namaBarang,
                                 formatQuantity(l.jumlahOrder),
                                 l.satuan1,
                                 formatStandard(l.harga),
                                 formatStandard(l.total),
                                 formatQuantity(l.jumlahTerima),
                                 l.satuan2,
                                 formatQuantity(l.sisa),
                                 l.satuan3};
        for (int c = 0; c < 11; ++c) {
            auto* cell = new QTableWidgetItem(cells[c]);
            if (c == 3 || c == 5 || c == 6 || c == 7 || c == 9)
                cell->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            m_grid->setItem(row, c, cell);
        }
        received += std::abs(l.jumlahTerima);
        ++row;
    }
    for (int c = 0; c < 11; ++c)
        if (!m_grid->isColumnHidden(c)) {
            m_grid->resizeColumnToContents(c);
            m_grid->setColumnWidth(c, std::max(m_grid->columnWidth(c), kGridColumns[c].twips / 15));
        }
    m_grid->resizeRowsToContents();
    // Once anything was received the order can still be taken into a
    // purchase, but no longer edited.
    if (tab == 0) m_edit->setEnabled(received == 0);
}

QString Hopembelian::chosenOrder() const {
    const QTreeWidgetItem* item = m_lists[m_tabs->currentIndex()]->currentItem();
    return item ? item->text(0) : QString();
}

QString Hopembelian::requireChosen(int tab) const {
    if (m_tabs->currentIndex() != tab || chosenOrder().isEmpty()) {
        showMessage(QStringLiteral("Pilih dulu salah satu order pada daftar !"), pesan());
        return {};
    }
    return chosenOrder();
}

void Hopembelian::onEdit() {
    const QString noPo = requireChosen(0);
    if (noPo.isEmpty()) return;
    std::optional<StoredPurchaseOrder> order;
    if (!guarded([&] { order = readPurchaseOrder(m_db, noPo); })) return;
    if (!order) {
        showMessage(
            QStringLiteral("Order pembelian %1 tidak ditemukan, mungkin sudah dihapus dari komputer lain !").arg(noPo),
            pesan());
        refreshAll();
        return;
    }
    double received = 0;
    for (const StoredPurchaseOrderLine& l : order->lines) received += std::abs(l.jumlahTerima);
    if (order->status.compare(QLatin1String("b"), Qt::CaseInsensitive) != 0 || received != 0) {
        showMessage(QStringLiteral("Order pembelian %1 tidak dapat diubah lagi: order sudah tidak terbuka atau "
                                   "sudah ada barang yang diterima !")
                        .arg(noPo),
                    pesan());
        refreshAll();
        return;
    }
    auto* screen = qobject_cast<TPembelian*>(openScreen(QStringLiteral("TPembelian")));
    if (screen) screen->editOrder(*order);
}

void Hopembelian::onCetakUlang() {
    const QString noPo = requireChosen(0);
    if (noPo.isEmpty()) return;
    QString caption = QStringLiteral("Biaya Kirim");
    guarded([&] { caption = readPurchaseSettings(m_db).freightCaption; });
    showPurchaseOrderPrint(m_db, noPo, caption);
}

void Hopembelian::onHapus() {
    const int tab = m_tabs->currentIndex();
    if (tab == 0) return;
    const QString noPo = requireChosen(tab);
    if (noPo.isEmpty()) return;
    if (ask(QStringLiteral("Anda yakin ingin menghapus data ini?"), QStringLiteral("Konfirmasi"), AskButtons::YesNo,
            MessageIcon::Question) != Answer::Yes)
        return;
    guarded([&] { deletePurchaseOrder(m_db, noPo); });
    m_lists[tab]->setCurrentItem(nullptr);
    clearDetail();
    fill(tab);
}

}  // namespace bx
