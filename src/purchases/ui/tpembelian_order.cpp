// The order frame of the purchase screen: the save of a new order
// (`cmdsimpan0`), the update of an order loaded from the order list
// (`cmdupdate`, shown only then) and the order print (`cmdcetak0`).
#include "platform/clock.h"
#include "platform/format.h"
#include "platform/messages.h"
#include "platform/ui/message_box.h"
#include "purchases/ui/hopembelian.h"
#include "purchases/ui/tpembelian.h"

#include <QDateEdit>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <functional>

namespace bx {
namespace {

// Columns of the order frame's grid.
enum OrderColumn { OrderKode = 1, OrderNama, OrderJumlah, OrderSatuan, OrderHarga, OrderTotal };

QPushButton* updateButton(const PurchaseFrameState& f) {
    return f.body->findChild<QPushButton*>(QStringLiteral("cmdupdate"));
}

// Enter in "Masa Berlaku" goes on into the first line's code and is used up
// there: passed on, it would move the focus once more, past the code.
class ValidityEnter : public QObject {
public:
    ValidityEnter(QLineEdit* validity, std::function<void()> intoLines)
        : QObject(validity), m_intoLines(std::move(intoLines)) {
        setObjectName(QStringLiteral("bxPurchaseHook"));
        validity->installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return false;
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key != Qt::Key_Return && key != Qt::Key_Enter) return false;
        m_intoLines();
        return true;
    }

private:
    std::function<void()> m_intoLines;
};

}  // namespace

void TPembelian::wireOrderFrame() {
    const PurchaseFrameState& f = m_f[1];
    connect(f.save, &QPushButton::clicked, this, [this] { saveOrder(); });
    connect(f.print, &QPushButton::clicked, this, [this] { printOrder(); });
    QPushButton* update = updateButton(f);
    update->setVisible(false);
    connect(update, &QPushButton::clicked, this, [this] { updateOrder(); });
    setTabOrder(f.save, update);
    setTabOrder(update, f.print);
    new ValidityEnter(m_validity, [this] {
        m_f[1].grid->showEditors();
        m_f[1].grid->focusEditor(OrderKode);
    });
}

void TPembelian::orderFrameCleared() {
    // A new order: the update belongs to an order loaded for editing only.
    PurchaseFrameState& f = m_f[1];
    if (m_editingOrder) {
        // The order that was being edited brought its own dates; a new order
        // starts today again.
        f.date->setDate(clock::today());
        m_delivery->setDate(clock::today());
    }
    m_editingOrder = false;
    QPushButton* update = updateButton(f);
    update->setVisible(false);
    update->setEnabled(false);
    f.paid->setReadOnly(false);
    f.paid->setFocusPolicy(Qt::StrongFocus);
}

PurchaseOrderDocument TPembelian::orderDocument() const {
    const PurchaseFrameState& f = m_f[1];
    PurchaseOrderDocument doc;
    doc.nomor = f.nomor->text();
    doc.tanggal = f.date->date();
    doc.kodePemasok = f.kode->text();
    doc.namaPemasok = f.nama->text();
    doc.referensi = m_ref0->text();
    doc.keterangan = f.ket->text();
    doc.masa = m_validity->text();
    doc.tglKirim = m_delivery->date();
    doc.subtotal = f.subtotal->text();
    doc.biayaKirim = f.freight->text();
    doc.totals = f.totals->text();
    doc.uangMuka = f.paid->text();
    doc.sisa = f.rest->text();
    if (f.optKas->isChecked()) doc.payment = PurchasePayment::Kas;
    if (f.optBank->isChecked()) {
        doc.payment = PurchasePayment::Bank;
        doc.bank = f.bank;
    }
    if (f.optBg->isChecked()) {
        doc.payment = PurchasePayment::BG;
        doc.bg = f.bg;
    }
    const int last = lineHasItem(f, f.grid->count() + 1) ? f.grid->count() + 1 : f.grid->count();
    for (int line = 1; line <= last; ++line)
        doc.lines.push_back({f.grid->cell(line, OrderKode), f.grid->cell(line, OrderNama),
                             f.grid->cell(line, OrderJumlah), f.grid->cell(line, OrderSatuan),
                             f.grid->cell(line, OrderHarga), f.grid->cell(line, OrderTotal)});
    return doc;
}

void TPembelian::saveOrder() {
    PurchaseFrameState& f = m_f[1];
    if (m_editingOrder) return;  // an order loaded for editing is written by "Update"
    if (!f.grid->commitPending()) return;
    const PurchaseOrderDocument doc = orderDocument();
    SavedPurchaseOrder saved;
    if (!guarded([&] { saved = savePurchaseOrder(m_db, doc); })) return;
    f.nomor->setText(saved.nomor);  // the number stored, also when another save took the one shown
    f.grid->markSaved();
    showMessage(QStringLiteral("Data sudah disimpan !"), QStringLiteral("Pesan"));
    f.save->setEnabled(false);
    f.print->setEnabled(true);
    f.print->setFocus();
}

void TPembelian::editOrder(const StoredPurchaseOrder& order) {
    chooseFrame(QStringLiteral("Order Pembelian"));
    PurchaseFrameState& f = m_f[1];
    LineGrid* g = f.grid;
    f.nomor->setText(order.noPo);
    // The order's own dates: the update writes what the frame shows.
    if (order.tanggal.isValid()) f.date->setDate(order.tanggal);
    if (order.tglKirim.isValid()) m_delivery->setDate(order.tglKirim);
    f.kode->setText(order.kodePemasok);
    f.nama->setText(order.namaPemasok);
    m_ref0->setText(order.noRef);
    f.ket->setText(order.keterangan);
    m_validity->setText(QString::number(order.masa));

    g->clearLines();
    g->setRow(1);
    for (const StoredPurchaseOrderLine& l : order.lines) {
        const int line = g->row();
        g->editor(OrderKode)->setText(l.kodeBarang);
        g->setCell(line, OrderNama, l.namaBarang);
        g->editor(OrderJumlah)->setText(formatQuantity(l.sisa));
        g->editor(OrderSatuan)->setText(l.satuan3);
        g->editor(OrderHarga)->setText(formatStandard(l.harga));
        g->setCell(line, OrderTotal, formatStandard(l.total));
        g->commitLine();
    }
    f.freight->setText(formatStandard(order.biayaKirim));
    // The down payment was paid with the order and stays as it is.
    f.paid->setText(formatStandard(order.uangMuka));
    f.paid->setReadOnly(true);
    f.paid->setFocusPolicy(Qt::ClickFocus);
    htotal0();
    totalsOf(f);
    // The order as stored: only a change of it is unsaved.
    g->markUnchanged();

    m_editingOrder = true;
    f.save->setEnabled(false);
    f.print->setEnabled(false);
    QPushButton* update = updateButton(f);
    update->setVisible(true);
    update->setEnabled(true);
    g->setRow(1);
    g->focusEditor(OrderJumlah);
}

void TPembelian::updateOrder() {
    PurchaseFrameState& f = m_f[1];
    if (!m_editingOrder) return;
    if (!f.grid->commitPending()) return;
    const PurchaseOrderDocument doc = orderDocument();
    SavedPurchaseOrder saved;
    if (!guarded([&] { saved = updatePurchaseOrder(m_db, doc); })) return;
    f.grid->markSaved();
    showMessage(QStringLiteral("Perubahan order %1 sudah disimpan !").arg(saved.nomor), QStringLiteral("Pesan"));
    f.rest->setText(formatStandard(saved.sisa2));
    updateButton(f)->setEnabled(false);
    f.print->setEnabled(true);
    f.print->setFocus();
}

void TPembelian::printOrder() {
    const PurchaseFrameState& f = m_f[1];
    showPurchaseOrderPrint(m_db, f.nomor->text().trimmed(), m_settings.freightCaption);
}

}  // namespace bx
