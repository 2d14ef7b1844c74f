// The order frame of the purchase screen: the save of a new order
// (`cmdsimpan0`), the update of an order loaded from the order list
// (`cmdupdate`, shown only then) and the order print (`cmdcetak0`).
#include "core/ui/screen_registry.h"
#include "platform/clock.h"
#include "platform/format.h"
#include "platform/messages.h"
#include "platform/ui/date_box.h"
#include "platform/ui/message_box.h"
#include "purchases/ui/purchase_print_flow.h"
#include "purchases/ui/tpembelian.h"
#include "purchases/ui/tpembelian_parts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>
#include <functional>

namespace bx {
namespace {

QPushButton* updateButton(const PurchaseFrameState& f) {
    return f.body->findChild<QPushButton*>(QStringLiteral("cmdupdate"));
}

}  // namespace

void TPembelian::wireOrderFrame() {
    const PurchaseFrameState& f = m_f[1];
    connect(f.save, &QPushButton::clicked, this, [this] { saveOrder(); });
    connect(f.print, &QPushButton::clicked, this, [this] { printOrder(); });
    QPushButton* update = updateButton(f);
    update->setVisible(false);
    connect(update, &QPushButton::clicked, this, [this] { updateOrder(); });
    chainTabs({f.save, update, f.print});
    // Enter in "Masa Berlaku" goes on into the first line's code and is used
    // up there: passed on, it would move the focus once more, past the code.
    new EventHook(m_validity, [this](QEvent* e) {
        if (e->type() != QEvent::KeyPress || !isEnterKey(static_cast<QKeyEvent*>(e))) return false;
        m_f[1].grid->showEditors();
        m_f[1].grid->focusEditor(ColKode);
        return true;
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
    tpb::readFrame(f, doc);
    doc.referensi = m_ref0->text();
    doc.masa = m_validity->text();
    doc.tglKirim = m_delivery->date();
    doc.uangMuka = f.paid->text();
    tpb::readPayment(f, doc.payment, doc.bank, doc.bg);
    for (int line = 1; line <= shownLines(f); ++line)
        doc.lines.push_back(tpb::shownLine<PurchaseOrderLine>(f.grid, line));
    return doc;
}

void TPembelian::saveOrder() {
    PurchaseFrameState& f = m_f[1];
    if (m_editingOrder) return;  // an order loaded for editing is written by "Update"
    if (!f.grid->commitPending()) return;
    const PurchaseOrderDocument doc = orderDocument();
    SavedPurchaseOrder saved;
    if (!guarded([&] { saved = savePurchaseOrder(m_db, doc); })) return;
    tpb::showSaved(f, saved.nomor);
}

void TPembelian::editOrder(const StoredPurchaseOrder& order) {
    // The frame shown goes for the order: what it holds unsaved is asked about first.
    if (!mayStartAfresh(visible().frame)) return;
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
        tpb::typeLine(g, l.kodeBarang, l.namaBarang, formatQuantity(l.sisa), l.satuan3, formatStandard(l.harga),
                      formatStandard(l.total));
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
    g->focusEditor(ColJumlah);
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

// ---------------------------------------------------------------- building

void TPembelian::buildOrderFrame() {
    PurchaseFrameState& f = m_f[1];
    const auto [layout, top] = tpb::buildFrameHead(this, f);
    auto* notes = group(f.body, "Frame15", QStringLiteral("Keterangan"));
    auto* n = new QGridLayout(notes);
    m_ref0 = box(notes, "txtref0", QStringLiteral("-"));
    selectOnFocus(m_ref0);
    // The delivery date is one date box, typed or chosen on its calendar;
    // its text (`txtkirim0`) follows it unseen, as on the sales order.
    m_delivery = datePicker(notes, "DTPicker20");
    m_deliveryText = box(notes, "txtkirim0", showDate(m_delivery->date()));
    m_deliveryText->setVisible(false);
    m_validity = box(notes, "Text60", QStringLiteral("1"));
    m_validity->setMaximumWidth(60);
    n->addWidget(label(notes, nullptr, QStringLiteral("No.Reff")), 0, 0);
    n->addWidget(m_ref0, 0, 1, 1, 2);
    n->addWidget(label(notes, nullptr, QStringLiteral("Tanggal Kirim")), 1, 0);
    n->addWidget(m_delivery, 1, 1);
    n->addWidget(label(notes, nullptr, QStringLiteral("Masa Berlaku")), 2, 0);
    n->addWidget(m_validity, 2, 1);
    n->addWidget(label(notes, nullptr, QStringLiteral("hari")), 2, 2);
    top->addWidget(notes, 1);
    tpb::addPaymentOptions(f, top, {"Frame9", QStringLiteral("Cara Bayar"), "optkas0", "optbank0", "optbg0"});
    layout->addLayout(top);

    buildGrid(f, QStringLiteral("flexgrid0"),
              {QStringLiteral("tkode0"), QString(), QStringLiteral("txtjumlah0"), QStringLiteral("Text10"),
               QStringLiteral("beli0")},
              false);
    layout->addWidget(f.grid, 1);

    auto* bottom = new QHBoxLayout;
    auto* actions = new QGridLayout;
    f.save = button(f.body, "cmdsimpan0", QStringLiteral("&Simpan"));
    auto* update = button(f.body, "cmdupdate", QStringLiteral("&Update"));
    f.print = button(f.body, "cmdcetak0", QStringLiteral("&Cetak"));
    f.fresh = button(f.body, "cmdbaru0", QStringLiteral("Transaksi &Baru"));
    f.quit = button(f.body, "cmdkeluar0", QStringLiteral("&Keluar"));
    actions->addWidget(f.save, 0, 0);
    actions->addWidget(update, 0, 1);
    actions->addWidget(f.print, 0, 2);
    actions->addWidget(f.fresh, 1, 0);
    actions->addWidget(f.quit, 1, 1);
    update->setEnabled(false);
    QGroupBox* totalsFrame = totalsGroup(f.body, "Frame13", QStringLiteral("Pembayaran"),
                                         {{{QStringLiteral("Sub Total"), "txttotal0", &f.subtotal},
                                           {m_settings.freightCaption, "txtbiaya0", &f.freight, false, "Label38"}},
                                          {{QStringLiteral("Total Seluruhnya"), "totals0", &f.totals},
                                           {QStringLiteral("Bayar di Muka"), "txtuangmuka0", &f.paid, false},
                                           {QStringLiteral("Sisa"), "txtsisa0", &f.rest}}})
                                 .group;
    bottom->addLayout(actions);
    bottom->addStretch(1);
    bottom->addWidget(totalsFrame);
    layout->addLayout(bottom);

    wireCommon(f, QStringLiteral("Command1"));
    connect(f.fresh, &QPushButton::clicked, this, [this] {
        if (!tpb::mayDropTypedLines(m_f[1])) return;
        clear0();
        markTypedClean(this);  // a new order: only what is typed from here on asks
    });
    followDateUnseen(m_delivery, m_deliveryText);
    hookAmounts(f);
    chainTabs({f.nomor, f.date, f.kode, f.supplierPick, f.ket, m_ref0, m_delivery, m_validity});
    f.grid->chainTabOrder(m_validity, f.freight);
    chainTabs({f.freight, f.paid, f.save, f.print, f.fresh, f.quit});
    // Enter in the validity goes on into the lines.
    m_validity->setProperty("bxOwnEnter", true);
    connect(m_validity, &QLineEdit::returnPressed, this, [this] {
        m_f[1].grid->showEditors();
        m_f[1].grid->focusEditor(ColKode);
    });
}

}  // namespace bx
