/*
 * Hand override of an item's last purchase price and HPP. load fills the boxes and remembers their
 * shown texts. update parses both boxes, passes each as a pair of shown and typed text to
 * overrideCost with the user name, emits saved and closes. load must come first, or the pairs
 * start from empty texts.
 */
#include "masterdata/ui/kbarang2.h"

#include "core/login_state.h"
#include "masterdata/item_upkeep.h"
#include "masterdata/ui/item_boxes.h"
#include "platform/format.h"
#include "platform/messages.h"
#include "platform/ui/close_guard.h"
#include "platform/ui/enter_as_tab.h"
#include "platform/ui/message_box.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace bx {

Kbarang2::Kbarang2(Database& db, QWidget* parent) : QWidget(parent), m_db(db) {
    setObjectName(QStringLiteral("Kbarang2"));
    setWindowTitle(QStringLiteral("Cek HPP dan Harga Beli"));
    setAttribute(Qt::WA_DeleteOnClose);
    auto* layout = new QVBoxLayout(this);
    auto* heading = new QLabel(QStringLiteral("Edit Harga Beli dan Cek HPP"), this);
    QFont big = heading->font();
    big.setBold(true);
    heading->setFont(big);
    layout->addWidget(heading);
    auto* form = new QFormLayout;
    m_kode = itemBox(this, QStringLiteral("txtkode"), true);
    m_nama = itemBox(this, QStringLiteral("txtnama"));
    m_beli = itemBox(this, QStringLiteral("txtbeli"));
    m_hpp = itemBox(this, QStringLiteral("txtHPP"));
    form->addRow(QStringLiteral("Kode Barang"), m_kode);
    form->addRow(QStringLiteral("Nama Barang"), m_nama);
    form->addRow(QStringLiteral("Harga Beli Terakhir"), m_beli);
    form->addRow(QStringLiteral("HPP"), m_hpp);
    layout->addLayout(form);
    formatAmountsWhenLeft({m_beli, m_hpp});
    auto* buttons = new QHBoxLayout;
    auto* update = new QPushButton(QStringLiteral("Update"), this);
    update->setObjectName(QStringLiteral("cmdupdate"));
    auto* keluar = new QPushButton(QStringLiteral("Keluar"), this);
    keluar->setObjectName(QStringLiteral("cmdkeluar"));
    buttons->addStretch();
    buttons->addWidget(update);
    buttons->addWidget(keluar);
    layout->addLayout(buttons);
    connect(update, &QPushButton::clicked, this, &Kbarang2::update);
    // "Keluar" only closes, leaving any question about typed data to the guard installed below.
    connect(keluar, &QPushButton::clicked, this, &QWidget::close);
    installEnterAsTab(this);
    // A cost typed and not stored is asked about before the entry closes.
    guardTypedData(this);
}

// Returns true when the user keeps the typed data, and false when the read fails or the item is
// missing.
bool Kbarang2::load(const QString& kode) {
    // A stored record shown over what is typed: asked first, "Tidak" keeps it.
    if (!mayStartAfresh(this)) return true;  // the window stays as it is
    std::optional<ItemRecord> item;
    if (!guarded([&] { item = readItemRecord(m_db, kode); }) || !item) return false;
    m_kode->setText(item->kode);
    m_nama->setText(item->nama);
    m_beli->setText(formatStandard(item->harga_beli));
    m_hpp->setText(formatStandard(item->hpp));
    // The texts are taken after formatting, so a box left untouched compares equal to them.
    m_shownBeli = m_beli->text();
    m_shownHpp = m_hpp->text();
    m_nama->setFocus();
    markTypedClean(this);
    return true;
}

void Kbarang2::update() {
    const auto beli = parseTyped(m_beli->text());
    const auto hpp = parseTyped(m_hpp->text());
    // If the purchase price parsed, the HPP must be the failing box, so focus goes there.
    // Otherwise it goes to the purchase price.
    if (!beli || !hpp) {
        showMessage(QStringLiteral("Harga Beli dan HPP harus diisi dengan angka !"), QStringLiteral("Pesan"),
                    MessageIcon::Information);
        (beli ? m_hpp : m_beli)->setFocus();
        return;
    }
    if (!guarded([&] {
            overrideCost(m_db, m_kode->text(), m_nama->text(), {m_shownBeli, m_beli->text()},
                         {m_shownHpp, m_hpp->text()}, loginState().userName);
        }))
        return;
    // Clean before close() so the guard stays silent. saved is emitted before close while the
    // widget still exists.
    markTypedClean(this);
    emit saved();
    close();
}

}  // namespace bx
