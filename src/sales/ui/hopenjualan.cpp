/*
 * Runs the sales order list on OrderListBase. The base asks rows() for each tab's orders, detail()
 * for the clicked order and setButtons() for enabling, and this class answers from the database.
 * detail() leaves the summed delivered quantity in m_delivered, and detailShown() then uses it to
 * gate "Edit". The picks and "Edit" open Tpenjualan, switch it to "Order Penjualan" and hide this
 * list only when the hand-over succeeds. A sales-order listener, added in the constructor and
 * removed in the destructor, refreshes every tab after any save.
 */
#include "sales/ui/hopenjualan.h"

#include "core/database.h"
#include "core/ui/screen_registry.h"
#include "platform/clock.h"
#include "platform/format.h"
#include "platform/messages.h"
#include "platform/report_pages.h"
#include "platform/ui/message_box.h"
#include "platform/ui/report_preview.h"
#include "platform/ui/widgets.h"
#include "sales/sales_order.h"
#include "sales/sales_order_print.h"
#include "sales/ui/sales_order_frame.h"
#include "sales/ui/tpenjualan.h"

#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QTreeWidget>

namespace bx {

Hopenjualan::Hopenjualan(Database& db, QWidget* parent)
    : OrderListBase({"Hopenjualan", "Order penjualan", "Nama Pelanggan", "Detail Order Penjualan", {960, 640}}, parent),
      m_db(db) {
    m_pilih = addPick(button(this, "cmdpilih", QStringLiteral("Pilih")), 0, 0);
    m_pilihOrder = addPick(button(this, "cmdPilihOrder", QStringLiteral("Pilih")), 0, 1);
    // The further-payment pick starts hidden. The event filter keeps exactly one of the two
    // "Pilih" buttons visible.
    m_pilihOrder->setVisible(false);
    // Once shown, the further-payment pick takes the place of the delivery pick.
    m_pilihOrder->installEventFilter(this);
    m_koreksi = addAction(button(this, "cmdkoreksi", QStringLiteral("Edit")), 0, 2);
    m_hapus = addAction(button(this, "cmdhapus", QStringLiteral("Hapus")), 0, 3);
    m_cetak = addAction(button(this, "cmd_cetak", QStringLiteral("Cetak Ulang")), 0, 4);

    connect(m_pilih, &QPushButton::clicked, this, &Hopenjualan::onPilihKirim);
    connect(m_pilihOrder, &QPushButton::clicked, this, &Hopenjualan::onPilihOrder);
    connect(m_koreksi, &QPushButton::clicked, this, &Hopenjualan::onKoreksi);
    connect(m_hapus, &QPushButton::clicked, this, &Hopenjualan::onHapus);
    connect(m_cetak, &QPushButton::clicked, this, &Hopenjualan::onCetakUlang);
    start();

    // Saves that change orders (here or on another screen) refresh the lists.
    QPointer<Hopenjualan> self(this);
    // The QPointer stops the callback from touching the list if it runs after the list is deleted.
    // The destructor also unregisters it through m_listener.
    m_listener = addSalesOrdersListener([self] {
        if (self) self->refreshAll();
    });
}

Hopenjualan::~Hopenjualan() { removeSalesOrdersListener(m_listener); }

bool Hopenjualan::eventFilter(QObject* watched, QEvent* event) {
    // When m_pilihOrder is shown to its parent, m_pilih is hidden, and when m_pilihOrder is
    // hidden, m_pilih shows again.
    if (watched == m_pilihOrder && (event->type() == QEvent::ShowToParent || event->type() == QEvent::HideToParent))
        m_pilih->setVisible(event->type() == QEvent::HideToParent);
    return QWidget::eventFilter(watched, event);
}

std::vector<OrderListRow> Hopenjualan::rows(int tab, QDate from, QDate to) {
    std::vector<SalesOrderHeader> orders;
    // A failed read leaves the vector empty, so the tab shows no rows instead of stale ones.
    guarded([&] { orders = listSalesOrders(m_db, orderStatus(tab), from, to); });
    return orderRows(orders, [](const SalesOrderHeader& o) {
        return OrderListRow{o.noSo, o.tanggal, o.namaPelanggan, o.totals, o.uangMuka2, o.tglKirim, o.keterangan};
    });
}

// "Edit", the picks and "Cetak Ulang" for open orders, "Hapus" only for
// delivered and expired ones of the list in view.
void Hopenjualan::setButtons(int tab, bool any) {
    // Tab 0 is the open orders. `any` is false for an empty list, which disables every button.
    const bool open = tab == 0;
    m_pilihOrder->setEnabled(open && any);
    m_koreksi->setEnabled(open && any);
    m_cetak->setEnabled(open && any);
    m_pilih->setEnabled(open && any);
    m_hapus->setEnabled(!open && any);
}

std::optional<OrderDetail> Hopenjualan::detail(int tab, const QString& number) {
    std::optional<SalesOrderHeader> h;
    std::vector<SalesOrderLineRow> lines;
    try {
        h = readSalesOrder(m_db, number);
        if (h) lines = readSalesOrderLines(m_db, h->noSo);
    } catch (const std::exception&) {
        // If the header was read but reading its lines fails, the whole detail is dropped;
        // m_delivered then keeps the previous order's value.
        return std::nullopt;  // the click ends; what was filled stays
    }
    if (!h) return std::nullopt;
    OrderDetail d;
    d.total = h->total;
    d.biayaKirim = h->biayaKirim;
    d.biayaKirimDitagih = h->biayaKirimDitagih;
    d.totals = h->totals;
    // Open orders show uangMuka as paid; the delivered and expired tabs show uangMuka2.
    d.paid = tab == 0 ? h->uangMuka : h->uangMuka2;
    m_delivered = 0;
    int i = 0;
    for (const SalesOrderLineRow& l : lines) {
        // Lines are numbered from 1 in read order. Each line's delivered quantity is added to
        // m_delivered.
        d.lines.push_back({QString::number(++i), l.kodeBarang, l.namaBarang, formatQuantity(l.jumlahOrder), l.satuan1,
                           formatStandard(l.harga), formatStandard(l.total), formatQuantity(l.jumlahKirim), l.satuan2,
                           formatQuantity(l.sisa), l.satuan3});
        m_delivered += l.jumlahKirim;
    }
    return d;
}

void Hopenjualan::detailShown(int tab, const OrderDetail&) {
    // An order of which anything was delivered is not corrected.
    if (tab == 0) m_koreksi->setEnabled(m_delivered == 0);
}

QString Hopenjualan::selectedOpenOrder() const {
    QTreeWidgetItem* item = list(0)->currentItem();
    // With no current row the first row is used, and an empty list gives an empty number.
    if (!item) item = list(0)->topLevelItemCount() > 0 ? list(0)->topLevelItem(0) : nullptr;
    return item ? item->text(0) : QString();
}

void Hopenjualan::hideList() {
    // Only the list is hidden, not closed, so its range, tab and rows remain for the next showing.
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
    // The sales screen may refuse to drop what it currently shows; in that case nothing is
    // switched or loaded.
    if (!tp || !tp->mayReplaceShown()) return;
    tp->switchFrame(QStringLiteral("Order Penjualan"));
    if (tp->orderFrame()->loadForDownPayment(noSo)) hideList();
}

void Hopenjualan::onKoreksi() {
    const QString noSo = selectedOpenOrder();
    if (noSo.isEmpty()) return;
    // Only an order of which nothing was delivered is corrected (a row not
    // clicked yet has not set "Edit" for itself).
    double delivered = 0;
    // The delivered quantities are re-read from the database instead of using m_delivered, which
    // belongs to the last order clicked, not necessarily this one. A failed read stops here.
    if (!guarded([&] {
            for (const SalesOrderLineRow& l : readSalesOrderLines(m_db, noSo)) delivered += l.jumlahKirim;
        }))
        return;
    // Any nonzero sum refuses the correction, even a fraction such as 0.5.
    if (delivered != 0) {
        showMessage(QStringLiteral("Order %1 sudah ada yang dikirim, tidak dapat dikoreksi !").arg(noSo),
                    QStringLiteral("Pesan"));
        return;
    }
    QWidget* screen = openScreen(QStringLiteral("Tpenjualan"));
    auto* tp = qobject_cast<Tpenjualan*>(screen);
    if (!tp || !tp->mayReplaceShown()) return;
    tp->switchFrame(QStringLiteral("Order Penjualan"));
    if (tp->orderFrame()->loadForCorrection(noSo)) hideList();
}

void Hopenjualan::onHapus() {
    // Unlike the picks, deletion works on the tab in view, which setButtons limits to the
    // delivered and expired tabs.
    const int tab = shownTab();
    QTreeWidgetItem* item = list(tab)->currentItem();
    if (!item) return;
    // The number is read before the question: a save elsewhere while it is
    // open refills the lists and deletes the row's item.
    const QString noSo = item->text(0);
    if (!askDestructive(QStringLiteral("Anda yakin ingin menghapus data ini?"), QStringLiteral("Konfirmasi"))) return;
    guarded([&] { deleteSalesOrder(m_db, noSo); });
    // The detail is cleared and the tab refilled whether or not the delete succeeded, so the list
    // shows what is actually stored.
    clearDetail();
    fill(tab);
}

void Hopenjualan::onCetakUlang() {
    const QString noSo = selectedOpenOrder();
    if (noSo.isEmpty()) return;
    OrderPrintOptions options;
    // The order printout is built with reprint set; building and showing both happen inside
    // guarded, so a failure shows no preview.
    options.reprint = true;
    guarded([&] {
        OrderPrint p = salesOrderPrint(m_db, noSo, options);
        report::ReportPreview::show(report::paginate(p.layout, std::move(p.rows)), p.caption);
    });
}

}  // namespace bx
