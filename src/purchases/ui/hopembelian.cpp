/*
 * The purchase order list screen, built on OrderListBase, which calls back into it for rows,
 * detail and button states. rows() lists the orders of the tab's state and date range. detail()
 * formats the chosen order's lines and adds up what was received into m_received, which
 * detailShown() then uses to allow or refuse Edit. Every action first goes through
 * requireChosen(), so it works only on a row picked on the tab it belongs to. Edit reads the order
 * again before opening the purchase screen, because the list may no longer match the books.
 */
#include "purchases/ui/hopembelian.h"

#include "core/ui/screen_registry.h"
#include "platform/clock.h"
#include "platform/format.h"
#include "platform/messages.h"
#include "platform/ui/message_box.h"
#include "platform/ui/report_preview.h"
#include "platform/ui/widgets.h"
#include "purchases/purchase_entry.h"
#include "purchases/purchase_order.h"
#include "purchases/purchase_order_print.h"
#include "purchases/ui/purchase_print_flow.h"
#include "purchases/ui/tpembelian.h"

#include <QPushButton>
#include <QTreeWidget>
#include <cmath>

namespace bx {

Hopembelian::Hopembelian(Database& db, QWidget* parent)
    : OrderListBase({"Hopembelian", "Order Pembelian", "Nama Pemasok", nullptr, {980, 660}}, parent), m_db(db) {
    // Each opening builds a new list, and closing it deletes it.
    setAttribute(Qt::WA_DeleteOnClose);
    m_pilih = addPick(button(this, "cmdpilih", QStringLiteral("Pilih")), 0, 0);
    m_edit = addAction(button(this, "cmdkoreksi", QStringLiteral("Edit")), 0, 1);
    m_cetak = addAction(button(this, "cmd_cetak", QStringLiteral("Cetak Ulang")), 0, 2);
    m_hapus = addAction(button(this, "cmdhapus", QStringLiteral("Hapus")), 1, 0);
    connect(m_pilih, &QPushButton::clicked, this, &Hopembelian::onPilih);
    connect(m_edit, &QPushButton::clicked, this, &Hopembelian::onEdit);
    connect(m_cetak, &QPushButton::clicked, this, &Hopembelian::onCetakUlang);
    connect(m_hapus, &QPushButton::clicked, this, &Hopembelian::onHapus);
    // Saves, receipts and deletions made anywhere that raise the notifier refresh every tab of
    // this list.
    connect(&purchaseOrderNotifier(), &PurchaseOrderNotifier::purchaseOrdersChanged, this, [this] { refreshAll(); });
    start();
}

std::vector<OrderListRow> Hopembelian::rows(int tab, QDate from, QDate to) {
    std::vector<PurchaseOrderListRow> orders;
    // When the read fails inside guarded, orders stays empty, so the tab shows no rows rather than
    // stale ones.
    guarded([&] { orders = listPurchaseOrders(m_db, orderStatus(tab), from, to); });
    return orderRows(orders, [](const PurchaseOrderListRow& o) {
        return OrderListRow{o.noPo, o.tanggal, o.namaPemasok, o.totals, o.uangMuka2, o.tglKirim, o.keterangan};
    });
}

void Hopembelian::setButtons(int tab, bool rows) {
    // Pilih, Edit and Cetak Ulang work only on open orders (tab 0) and Hapus only on the other
    // tabs, each one only when the tab has rows.
    for (QPushButton* b : {m_pilih, m_edit, m_cetak}) b->setEnabled(tab == 0 && rows);
    m_hapus->setEnabled(tab != 0 && rows);
}

std::optional<OrderDetail> Hopembelian::detail(int, const QString& number) {
    std::optional<StoredPurchaseOrder> order;
    if (!guarded([&] { order = readPurchaseOrder(m_db, number); })) return std::nullopt;
    // The order was deleted meanwhile; the next refresh drops its row.
    if (!order) return std::nullopt;  // deleted meanwhile: the next refresh drops its row
    OrderDetail d;
    d.total = order->total;
    d.biayaKirim = order->biayaKirim;
    d.biayaKirimDitagih = order->biayaKirimDitagih;
    d.totals = order->totals;
    d.paid = order->uangMuka2;
    // Reset before the lines are added, so the previous order's receipts never carry over to this
    // one.
    m_received = 0;
    int row = 0;
    for (const StoredPurchaseOrderLine& l : order->lines) {
        d.lines.push_back({QString::number(++row), l.kodeBarang, l.namaBarang, formatQuantity(l.jumlahOrder), l.satuan1,
                           formatStandard(l.harga), formatStandard(l.total), formatQuantity(l.jumlahTerima), l.satuan2,
                           formatQuantity(l.sisa), l.satuan3});
        // Absolute values make a negative receipt count as received too: lines receiving +2 and -2
        // give 4, not 0, so Edit stays refused.
        m_received += std::abs(l.jumlahTerima);
    }
    return d;
}

void Hopembelian::detailShown(int tab, const OrderDetail&) {
    // Once anything was received the order can still be taken into a
    // purchase, but no longer edited.
    if (tab == 0) m_edit->setEnabled(m_received == 0);
}

QString Hopembelian::chosenOrder() const {
    // Column 0 of each row holds the order number.
    const QTreeWidgetItem* item = list(shownTab())->currentItem();
    return item ? item->text(0) : QString();
}

QString Hopembelian::requireChosen(int tab) const {
    // An order picked on another tab is refused too: Hapus with tab 1 shown asks for tab 1's
    // selection, never tab 0's.
    if (shownTab() != tab || chosenOrder().isEmpty()) {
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
    // The list may be out of date, so the status and receipts are checked again on the order as it
    // is now stored.
    double received = 0;
    for (const StoredPurchaseOrderLine& l : order->lines) received += std::abs(l.jumlahTerima);
    // Only an order whose status is "b" (in either case) and of which nothing was received may be
    // edited.
    if (order->status.compare(QLatin1String("b"), Qt::CaseInsensitive) != 0 || received != 0) {
        showMessage(QStringLiteral("Order pembelian %1 tidak dapat diubah lagi: order sudah tidak terbuka atau "
                                   "sudah ada barang yang diterima !")
                        .arg(noPo),
                    pesan());
        refreshAll();
        return;
    }
    auto* screen = qobject_cast<TPembelian*>(openScreen(QStringLiteral("TPembelian")));
    // If openScreen did not give a TPembelian, nothing is loaded.
    if (screen) screen->editOrder(*order);
}

void Hopembelian::onCetakUlang() {
    const QString noPo = requireChosen(0);
    if (noPo.isEmpty()) return;
    QString caption = QStringLiteral("Biaya Kirim");
    // If the settings read fails, the default caption "Biaya Kirim" is printed.
    guarded([&] { caption = readPurchaseSettings(m_db).freightCaption; });
    showPurchaseOrderPrint(m_db, noPo, caption);
}

void Hopembelian::onHapus() {
    const int tab = shownTab();
    // Open orders are never deleted from here.
    if (tab == 0) return;
    const QString noPo = requireChosen(tab);
    if (noPo.isEmpty()) return;
    if (!askDestructive(QStringLiteral("Anda yakin ingin menghapus data ini?"), QStringLiteral("Konfirmasi"))) return;
    guarded([&] { deletePurchaseOrder(m_db, noPo); });
    // The current item and the detail are cleared before the refill, so the deleted order's lines
    // are no longer shown.
    list(tab)->setCurrentItem(nullptr);
    clearDetail();
    fill(tab);
}

}  // namespace bx
