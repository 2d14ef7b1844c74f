/*
 * Enters and saves one stock transfer between the warehouse and the shop window. The checked
 * direction decides both the transfer number (formNumber) and the place the item line grid checks
 * stock against. baru resets the form for a new transfer. simpan commits the grid, builds a
 * ShopTransfer from the boxes and lines, saves it and shows the returned number. Cetak is enabled
 * only after a save and prints the note for the number shown.
 */
#include "inventory/ui/mutasi.h"

#include "masterdata/ui/item_line_grid.h"
#include "platform/clock.h"
#include "platform/format.h"
#include "platform/messages.h"
#include "platform/report_pages.h"
#include "platform/ui/close_guard.h"
#include "platform/ui/enter_as_tab.h"
#include "platform/ui/frame_blocks.h"
#include "platform/ui/line_grid.h"
#include "platform/ui/message_box.h"
#include "platform/ui/report_preview.h"
#include "platform/ui/widgets.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace bx {

Mutasi::Mutasi(Database& db, QWidget* parent) : QWidget(parent), m_db(db) {
    setObjectName(QStringLiteral("Mutasi"));
    setWindowTitle(QStringLiteral("Mutasi Barang"));
    setAttribute(Qt::WA_DeleteOnClose);
    auto* layout = new QVBoxLayout(this);

    auto* head = new QHBoxLayout;
    QGroupBox* kind = group(this, "Frame1", QStringLiteral("Jenis Mutasi"));
    auto* kindColumn = new QVBoxLayout(kind);
    m_toShop = option(kind, "Option1", QStringLiteral("Dari Gudang Ke Etalase"));
    m_toWarehouse = option(kind, "Option2", QStringLiteral("Dari Etalase Ke Gudang"));
    kindColumn->addWidget(m_toShop);
    kindColumn->addWidget(m_toWarehouse);
    head->addWidget(kind);

    auto* boxes = new QGridLayout;
    m_nomor = box(this, "txtnomor", true);
    m_tanggal = datePicker(this, "DTPicker1");
    m_ref = box(this, "txtref");
    m_ket = box(this, "txtket");
    boxes->addWidget(new QLabel(QStringLiteral("No. Transaksi"), this), 0, 0);
    boxes->addWidget(m_nomor, 0, 1);
    boxes->addWidget(new QLabel(QStringLiteral("Tanggal"), this), 0, 2);
    boxes->addWidget(m_tanggal, 0, 3);
    boxes->addWidget(new QLabel(QStringLiteral("No. Ref."), this), 1, 0);
    boxes->addWidget(m_ref, 1, 1);
    boxes->addWidget(new QLabel(QStringLiteral("Keterangan"), this), 2, 0);
    boxes->addWidget(m_ket, 2, 1, 1, 3);
    boxes->setColumnStretch(1, 1);
    boxes->setColumnStretch(3, 1);
    head->addLayout(boxes, 1);
    layout->addLayout(head);

    // The grid is configured as a Mutasi grid, and its total is reported back through
    // setTotalsChanged.
    m_lines = new ItemLineGrid(db, itemGridSetup(ItemGridKind::Mutasi), this);
    layout->addWidget(m_lines->grid(), 1);

    auto* totalRow = new QHBoxLayout;
    m_total = shownAmountBox(this, "txttotal");
    totalRow->addStretch(1);
    totalRow->addWidget(new QLabel(QStringLiteral("Total "), this));
    totalRow->addWidget(m_total);
    layout->addLayout(totalRow);

    auto* buttons = new QHBoxLayout;
    m_simpan = button(this, "cmdsimpan", QStringLiteral("&Simpan"));
    auto* baruButton = button(this, "cmdbaru", QStringLiteral("&Transaksi Baru"));
    m_cetak = button(this, "CmdCetak", QStringLiteral("&Cetak"));
    auto* keluar = button(this, "cmdkeluar", QStringLiteral("&Keluar"));
    buttons->addStretch(1);
    for (QPushButton* b : {m_simpan, baruButton, m_cetak, keluar}) buttons->addWidget(b);
    layout->addLayout(buttons);

    // Stock is checked at the source: the warehouse for a move to the shop window, the shop window
    // for a move back.
    m_lines->setStockPlace([this] {
        return direction() == ShopTransferDirection::ToShopWindow ? StockPlace::Warehouse : StockPlace::ShopWindow;
    });
    // Only the first total is shown; the second value is ignored.
    m_lines->setTotalsChanged([this](double total, double) { m_total->setText(formatStandard(total)); });

    // Clicking either direction draws a new number, because the number depends on the direction.
    connect(m_toShop, &QRadioButton::clicked, this, &Mutasi::formNumber);
    connect(m_toWarehouse, &QRadioButton::clicked, this, &Mutasi::formNumber);
    connect(m_simpan, &QPushButton::clicked, this, &Mutasi::simpan);
    connect(baruButton, &QPushButton::clicked, this, [this] {
        // The user may refuse to discard what is typed, in which case nothing is reset. Marking
        // the form clean after baru keeps the reset values from counting as typed.
        if (!mayStartAfresh(this)) return;
        baru();
        markTypedClean(this);  // a new transfer: only what is typed from here on asks
    });
    connect(m_cetak, &QPushButton::clicked, this, &Mutasi::cetak);
    connect(keluar, &QPushButton::clicked, this, &QWidget::close);

    installEnterAsTab(this);
    // After Enter as Tab: Enter on a direction moves to the reference.
    m_toShop->installEventFilter(this);
    m_toWarehouse->installEventFilter(this);
    setTabOrder(m_ref, m_ket);
    // Tab runs from the reference to the remark, then through the grid, then to Simpan.
    m_lines->grid()->chainTabOrder(m_ket, m_simpan);

    // The date is set only here, since baru never touches it; consecutive transfers keep the date
    // last chosen.
    m_tanggal->setDate(clock::today());
    // Checking the button in code emits no clicked signal, so the number is formed by the baru
    // call that follows.
    m_toShop->setChecked(true);
    baru();
}

ShopTransferDirection Mutasi::direction() const {
    // Only Option2 checked means ToWarehouse; any other state, including neither button checked,
    // counts as ToShopWindow.
    return m_toWarehouse->isChecked() ? ShopTransferDirection::ToWarehouse : ShopTransferDirection::ToShopWindow;
}

void Mutasi::formNumber() {
    // On failure the previous number stays in the box.
    guarded([&] { m_nomor->setText(nextTransferNumber(m_db, direction())); });
}

void Mutasi::baru() {
    m_lines->ready();
    m_ket->clear();
    // A new transfer starts with "-" as its reference and 0 as its total.
    m_ref->setText(QStringLiteral("-"));
    m_total->setText(QStringLiteral("0"));
    formNumber();
    m_simpan->setEnabled(true);
    // Cetak stays off until simpan succeeds, because the note is printed from the saved transfer.
    m_cetak->setEnabled(false);
    m_ref->setFocus();
}

bool Mutasi::eventFilter(QObject* watched, QEvent* event) {
    // Enter on either direction button is consumed and moves focus to the reference box.
    if ((watched == m_toShop || watched == m_toWarehouse) && event->type() == QEvent::KeyPress &&
        isEnterKey(static_cast<QKeyEvent*>(event))) {
        m_ref->setFocus();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

// Each grid line contributes its code, name, quantity and unit; no price is carried into the saved
// document.
ShopTransfer Mutasi::document() const {
    ShopTransfer t;
    t.nomor = m_nomor->text();
    t.direction = direction();
    t.tanggal = m_tanggal->date();
    t.noRef = m_ref->text();
    t.ket = m_ket->text();
    for (const ItemLineGrid::Line& line : m_lines->lines())
        t.lines.push_back({line.kode, line.nama, line.jumlah, line.satuan});
    return t;
}

void Mutasi::simpan() {
    // If the grid cannot commit the line being edited, nothing is saved.
    if (!m_lines->grid()->commitPending()) return;
    SavedShopTransfer saved;
    if (!guarded([&] { saved = saveTransfer(m_db, document()); })) return;
    // The number returned by the save replaces the one shown, so Cetak prints by that number.
    m_nomor->setText(saved.nomor);
    m_lines->grid()->markSaved();
    markTypedClean(this);
    showMessage(QStringLiteral("Data sudah disimpan !"), QStringLiteral("Pesan"));
    // Simpan stays off until Transaksi Baru runs baru, so the same transfer cannot be saved twice
    // from this form.
    m_simpan->setEnabled(false);
    m_cetak->setEnabled(true);
}

void Mutasi::cetak() {
    report::DocumentPrint print;
    // A failed read shows no preview; the preview itself runs under its own guard.
    if (!guarded([&] { print = transferNotePrint(m_db, m_nomor->text()); })) return;
    guarded(
        [&] { report::ReportPreview::present(report::paginate(print.layout, std::move(print.rows)), print.caption); });
}

}  // namespace bx
