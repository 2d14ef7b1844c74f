#include "sales/ui/hopenjualan.h"

#include "core/database.h"
#include "core/ui/screen_registry.h"
#include "platform/clock.h"
#include "platform/format.h"
#include "platform/messages.h"
#include "platform/report_pages.h"
#include "platform/ui/date_box.h"
#include "platform/ui/escape_key.h"
#include "platform/ui/message_box.h"
#include "platform/ui/report_preview.h"
#include "sales/sales_order.h"
#include "sales/sales_order_print.h"
#include "sales/ui/sales_order_frame.h"
#include "sales/ui/tpenjualan.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace bx {

namespace {

const char* const kStatus[3] = {"b", "s", "k"};

QLineEdit* moneyBox(QWidget* parent, const char* name) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->setReadOnly(true);
    edit->setFocusPolicy(Qt::ClickFocus);
    fitAmountBox(edit);
    return edit;
}

QPushButton* button(QWidget* parent, const char* name, const QString& caption) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    return b;
}

// Detail columns: heading and width in twips (0: hidden).
struct DetailColumn {
    const char* heading;
    int twips;
};
const DetailColumn kDetail[11] = {{"No.", 400},     {"Kode", 1200},      {"Nama Barang", 1500}, {"Jml Order", 900},
                                  {"Satuan", 1200}, {"Harga Satuan", 0}, {"Total", 0},          {"Jml Kirim", 900},
                                  {"Satuan", 1200}, {"Sisa", 900},       {"Satuan", 1200}};

}  // namespace

QColor Hopenjualan::todayBand() { return QColor(128, 255, 128); }

QSize Hopenjualan::sizeHint() const { return QWidget::sizeHint().expandedTo(QSize(960, 640)); }

Hopenjualan::Hopenjualan(Database& db, QWidget* parent) : QWidget(parent), m_db(db) {
    setObjectName(QStringLiteral("Hopenjualan"));
    setWindowTitle(QStringLiteral("Order penjualan"));
    auto* layout = new QVBoxLayout(this);

    auto* range = new QGroupBox(QStringLiteral("Kisaran Tanggal Kirim"), this);
    auto* rl = new QHBoxLayout(range);
    m_from = new DateBox(range);
    m_from->setObjectName(QStringLiteral("DTPicker1"));
    m_to = new DateBox(range);
    m_to->setObjectName(QStringLiteral("DTPicker2"));
    for (QDateEdit* d : {m_from, m_to}) {
        d->setCalendarPopup(true);
        d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    }
    m_fromText = new QLineEdit(range);
    m_fromText->setObjectName(QStringLiteral("Text1"));
    m_toText = new QLineEdit(range);
    m_toText->setObjectName(QStringLiteral("Text2"));
    m_fromText->setVisible(false);
    m_toText->setVisible(false);
    rl->addWidget(new QLabel(QStringLiteral("Dari"), range));
    rl->addWidget(m_from);
    rl->addWidget(new QLabel(QStringLiteral("Sampai"), range));
    rl->addWidget(m_to);
    rl->addStretch(1);
    layout->addWidget(range);

    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("SSTab1"));
    const QString tabNames[3] = {QStringLiteral("Belum Dikirim"), QStringLiteral("Sudah Dikirim"),
                                 QStringLiteral("Kadaluwarsa")};
    for (int t = 0; t < 3; ++t) {
        auto* list = new QTreeWidget(m_tabs);
        list->setObjectName(QStringLiteral("ListView%1").arg(t + 1));
        list->setRootIsDecorated(false);
        list->setAllColumnsShowFocus(true);
        list->setHeaderLabels({QStringLiteral("No. Order"), QStringLiteral("Tanggal"), QStringLiteral("Nama Pelanggan"),
                               QStringLiteral("Total"), QStringLiteral("Uang Muka"), QStringLiteral("Tgl. Kirim"),
                               QStringLiteral("Keterangan")});
        list->header()->setSectionResizeMode(QHeaderView::Stretch);  // all of equal width
        m_lists[t] = list;
        m_tabs->addTab(list, tabNames[t]);
        connect(list, &QTreeWidget::itemClicked, this, [this, t] { rowClicked(t); });
        connect(list, &QTreeWidget::currentItemChanged, this, [this, t] { rowClicked(t); });
    }
    layout->addWidget(m_tabs, 2);

    auto* detailBox = new QGroupBox(QStringLiteral("Detail Order Penjualan"), this);
    auto* dl = new QVBoxLayout(detailBox);
    m_detail = new QTableWidget(0, 11, detailBox);
    m_detail->setObjectName(QStringLiteral("flexgrid"));
    m_detail->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_detail->verticalHeader()->setVisible(false);
    m_detail->setTabKeyNavigation(false);  // Tab goes on to the buttons
    dl->addWidget(m_detail);
    layout->addWidget(detailBox, 2);

    auto* money = new QHBoxLayout;
    auto* sums = new QGridLayout;
    m_total = moneyBox(this, "txttotal");
    m_biaya = moneyBox(this, "txtbiaya");
    m_totals = moneyBox(this, "totals");
    sums->addWidget(new QLabel(QStringLiteral("Total "), this), 0, 0);
    sums->addWidget(m_total, 0, 1);
    sums->addWidget(new QLabel(QStringLiteral("Biaya Kirim"), this), 1, 0);
    sums->addWidget(m_biaya, 1, 1);
    sums->addWidget(new QLabel(QStringLiteral("Total Seluruhnya"), this), 2, 0);
    sums->addWidget(m_totals, 2, 1);
    auto* dp = new QGroupBox(QStringLiteral("Bayar di Muka"), this);
    auto* dpl = new QGridLayout(dp);
    m_uangMuka = moneyBox(dp, "txtuangmuka");
    m_sisa = moneyBox(dp, "txtsisa");
    dpl->addWidget(new QLabel(QStringLiteral("Jumlah"), dp), 0, 0);
    dpl->addWidget(m_uangMuka, 0, 1);
    dpl->addWidget(new QLabel(QStringLiteral("Sisa"), dp), 1, 0);
    dpl->addWidget(m_sisa, 1, 1);
    money->addWidget(dp);
    money->addStretch(1);
    money->addLayout(sums);
    layout->addLayout(money);

    auto* buttons = new QHBoxLayout;
    m_pilih = button(this, "cmdpilih", QStringLiteral("Pilih"));
    m_pilihOrder = button(this, "cmdPilihOrder", QStringLiteral("Pilih"));
    m_pilihOrder->setVisible(false);
    // Once shown, the further-payment pick takes the place of the delivery pick.
    m_pilihOrder->installEventFilter(this);
    m_koreksi = button(this, "cmdkoreksi", QStringLiteral("Edit"));
    m_hapus = button(this, "cmdhapus", QStringLiteral("Hapus"));
    m_cetak = button(this, "cmd_cetak", QStringLiteral("Cetak Ulang"));
    auto* keluar = button(this, "Command1", QStringLiteral("&Keluar"));
    for (QPushButton* b : {m_pilih, m_pilihOrder, m_koreksi, m_hapus, m_cetak, keluar}) buttons->addWidget(b);
    layout->addLayout(buttons);

    connect(m_pilih, &QPushButton::clicked, this, &Hopenjualan::onPilihKirim);
    connect(m_pilihOrder, &QPushButton::clicked, this, &Hopenjualan::onPilihOrder);
    connect(m_koreksi, &QPushButton::clicked, this, &Hopenjualan::onKoreksi);
    connect(m_hapus, &QPushButton::clicked, this, &Hopenjualan::onHapus);
    connect(m_cetak, &QPushButton::clicked, this, &Hopenjualan::onCetakUlang);
    connect(keluar, &QPushButton::clicked, this, [this] { close(); });
    escapeClicks(this, keluar);
    connect(m_tabs, &QTabWidget::currentChanged, this, &Hopenjualan::tabChanged);

    // Load: today to today, the open orders, the headings; "Hapus" off.
    m_from->setDate(clock::today());
    m_to->setDate(clock::today());
    m_fromText->setText(showDate(m_from->date()));
    m_toText->setText(showDate(m_to->date()));
    connect(m_from, &QDateEdit::dateChanged, this, &Hopenjualan::rangeChanged);
    connect(m_to, &QDateEdit::dateChanged, this, &Hopenjualan::rangeChanged);
    isi_data();
    clearDetail();
    m_hapus->setEnabled(false);

    // Saves that change orders (here or on another screen) refresh the lists.
    QPointer<Hopenjualan> self(this);
    m_listener = addSalesOrdersListener([self] {
        if (!self) return;
        self->fill(0);
        self->fill(1);
        self->fill(2);
        self->tabChanged(self->m_tabs->currentIndex());
    });
}

Hopenjualan::~Hopenjualan() { removeSalesOrdersListener(m_listener); }

bool Hopenjualan::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_pilihOrder && (event->type() == QEvent::ShowToParent || event->type() == QEvent::HideToParent))
        m_pilih->setVisible(event->type() == QEvent::HideToParent);
    return QWidget::eventFilter(watched, event);
}

QTreeWidget* Hopenjualan::list(int tab) const { return m_lists[tab]; }

void Hopenjualan::isi_data() { fill(0); }
void Hopenjualan::isi_data2() { fill(1); }
void Hopenjualan::isi_data3() { fill(2); }

void Hopenjualan::fill(int tab) {
    std::vector<SalesOrderHeader> orders;
    guarded([&] { orders = listSalesOrders(m_db, QLatin1String(kStatus[tab]), m_from->date(), m_to->date()); });
    const bool any = !orders.empty();
    // The buttons follow the list of the tab shown: "Edit", the picks and
    // "Cetak Ulang" for open orders, "Hapus" only for delivered and expired
    // ones of the list in view.
    if (tab == m_tabs->currentIndex()) {
        const bool open = tab == 0;
        m_pilihOrder->setEnabled(open && any);
        m_koreksi->setEnabled(open && any);
        m_cetak->setEnabled(open && any);
        m_pilih->setEnabled(open && any);
        m_hapus->setEnabled(!open && any);
    }
    QTreeWidget* list = m_lists[tab];
    list->clear();
    const QDate today = clock::today();
    for (const SalesOrderHeader& o : orders) {
        auto* item = new QTreeWidgetItem(list);
        item->setText(0, o.noSo);
        item->setText(1, o.tanggal.isValid() ? showDate(o.tanggal) : QString());
        item->setText(2, o.namaPelanggan);
        item->setText(3, formatStandard(o.totals));
        item->setText(4, formatStandard(o.uangMuka2));
        item->setText(5, o.tglKirim.isValid() ? showDate(o.tglKirim) : QString());
        item->setText(6, o.keterangan);
        item->setTextAlignment(3, Qt::AlignRight | Qt::AlignVCenter);
        item->setTextAlignment(4, Qt::AlignRight | Qt::AlignVCenter);
        if (tab == 0 && o.tglKirim == today)
            for (int c = 0; c < 7; ++c) item->setBackground(c, todayBand());
    }
}

void Hopenjualan::tabChanged(int tab) {
    if (tab < 0) return;
    fill(tab);
    clearDetail();
}

void Hopenjualan::rangeChanged() {
    m_fromText->setText(showDate(m_from->date()));
    m_toText->setText(showDate(m_to->date()));
    for (int t = 0; t < 3; ++t) fill(t);
    clearDetail();
}

void Hopenjualan::clearDetail() {
    m_detail->clearContents();
    m_detail->setRowCount(0);
    QStringList headings;
    for (int c = 0; c < 11; ++c) {
        headings << QString::fromUtf8(kDetail[c].heading);
        m_detail->setColumnHidden(c, kDetail[c].twips == 0);
        if (kDetail[c].twips > 0) m_detail->setColumnWidth(c, kDetail[c].twips / 15);
    }
    m_detail->setHorizontalHeaderLabels(headings);
    for (QLineEdit* e : {m_uangMuka, m_biaya, m_sisa, m_totals, m_total}) e->clear();
}

void Hopenjualan::rowClicked(int tab) {
    QTreeWidgetItem* item = m_lists[tab]->currentItem();
    if (!item) return;
    std::optional<SalesOrderHeader> h;
    std::vector<SalesOrderLineRow> lines;
    try {
        h = readSalesOrder(m_db, item->text(0));
        if (h) lines = readSalesOrderLines(m_db, h->noSo);
    } catch (const std::exception&) {
        return;  // the click ends; what was filled stays
    }
    if (!h) return;
    const double paid = tab == 0 ? h->uangMuka : h->uangMuka2;
    clearDetail();
    m_total->setText(formatStandard(h->total));
    m_biaya->setText(formatStandard(h->biayaKirim));
    m_totals->setText(formatStandard(h->totals));
    m_uangMuka->setText(formatStandard(paid));
    m_sisa->setText(formatStandard(h->totals - paid));
    m_detail->setRowCount(int(lines.size()));
    double delivered = 0;
    for (int i = 0; i < int(lines.size()); ++i) {
        const SalesOrderLineRow& l = lines[size_t(i)];
        const QString cells[11] = {QString::number(i + 1),
                                   l.kodeBarang,
                                   l.namaBarang,
                                   formatQuantity(l.jumlahOrder),
                                   l.satuan1,
                                   formatStandard(l.harga),
                                   formatStandard(l.total),
                                   formatQuantity(l.jumlahKirim),
                                   l.satuan2,
                                   formatQuantity(l.sisa),
                                   l.satuan3};
        for (int c = 0; c < 11; ++c) m_detail->setItem(i, c, new QTableWidgetItem(cells[c]));
        delivered += l.jumlahKirim;
    }
    // Codes, names and quantities are shown whole: a column grows to its
    // longest text, never narrower than its own width.
    for (int c = 0; c < 11; ++c) {
        if (kDetail[c].twips == 0) continue;
        m_detail->resizeColumnToContents(c);
        if (m_detail->columnWidth(c) < kDetail[c].twips / 15) m_detail->setColumnWidth(c, kDetail[c].twips / 15);
    }
    // An order of which anything was delivered is not corrected.
    if (tab == 0) m_koreksi->setEnabled(delivered == 0);
}

QString Hopenjualan::selectedOpenOrder() const {
    QTreeWidgetItem* item = m_lists[0]->currentItem();
    if (!item) item = m_lists[0]->topLevelItemCount() > 0 ? m_lists[0]->topLevelItem(0) : nullptr;
    return item ? item->text(0) : QString();
}

void Hopenjualan::hideList() {
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
        sub->hide();
    else
        hide();
}

void Hopenjualan::onPilihOrder() {
    const QString noSo = selectedOpenOrder();
    if (noSo.isEmpty()) return;
    QWidget* screen = openScreen(QStringLiteral("Tpenjualan"));
    auto* tp = qobject_cast<Tpenjualan*>(screen);
    if (!tp) return;
    tp->switchFrame(QStringLiteral("Order Penjualan"));
    if (tp->orderFrame()->loadForDownPayment(noSo)) hideList();
}

void Hopenjualan::onKoreksi() {
    const QString noSo = selectedOpenOrder();
    if (noSo.isEmpty()) return;
    // Only an order of which nothing was delivered is corrected (a row not
    // clicked yet has not set "Edit" for itself).
    double delivered = 0;
    if (!guarded([&] {
            for (const SalesOrderLineRow& l : readSalesOrderLines(m_db, noSo)) delivered += l.jumlahKirim;
        }))
        return;
    if (delivered != 0) {
        showMessage(QStringLiteral("Order %1 sudah ada yang dikirim, tidak dapat dikoreksi !").arg(noSo),
                    QStringLiteral("Pesan"));
        return;
    }
    QWidget* screen = openScreen(QStringLiteral("Tpenjualan"));
    auto* tp = qobject_cast<Tpenjualan*>(screen);
    if (!tp) return;
    tp->switchFrame(QStringLiteral("Order Penjualan"));
    if (tp->orderFrame()->loadForCorrection(noSo)) hideList();
}

void Hopenjualan::onHapus() {
    const int tab = m_tabs->currentIndex();
    QTreeWidgetItem* item = m_lists[tab]->currentItem();
    if (!item) return;
    // The number is read before the question: a save elsewhere while it is
    // open refills the lists and deletes the row's item.
    const QString noSo = item->text(0);
    if (!askYesNo(QStringLiteral("Anda yakin ingin menghapus data ini?"), QStringLiteral("Konfirmasi"))) return;
    guarded([&] { deleteSalesOrder(m_db, noSo); });
    clearDetail();
    fill(tab);
}

void Hopenjualan::onCetakUlang() {
    const QString noSo = selectedOpenOrder();
    if (noSo.isEmpty()) return;
    OrderPrintOptions options;
    options.reprint = true;
    guarded([&] {
        OrderPrint p = salesOrderPrint(m_db, noSo, options);
        report::ReportPreview::show(report::paginate(p.layout, std::move(p.rows)), p.caption);
    });
}

}  // namespace bx
