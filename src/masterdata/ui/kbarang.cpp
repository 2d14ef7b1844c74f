/*
 * The item correction screen. The constructor lays out the boxes for code, name, quantity in small
 * and big units, prices, minimum level, accounts, the inactive flag and units. loadItem fills them
 * from the stored record and remembers the loaded quantity and its shown text. update gathers the
 * boxes into an ItemCorrection, stores it through correctItem under the logged-in user, refreshes
 * an open Dbarang list and closes. loadItem must run before update, or the quantity pair update
 * sends starts from 0 and an empty text.
 */
#include "masterdata/ui/kbarang.h"

#include "core/login_state.h"
#include "core/settings.h"
#include "core/ui/screen_registry.h"
#include "masterdata/item_upkeep.h"
#include "masterdata/stock_card.h"
#include "masterdata/ui/dbarang.h"
#include "platform/clock.h"
#include "platform/format.h"
#include "platform/messages.h"
#include "platform/ui/close_guard.h"
#include "platform/ui/enter_as_tab.h"
#include "platform/ui/message_box.h"
#include "platform/ui/number_box.h"
#include "platform/ui/widgets.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace bx {

// The widget deletes itself on close, so each correction is a fresh instance that a caller fills
// through loadItem.
Kbarang::Kbarang(Database& db, QWidget* parent) : QWidget(parent), m_db(db) {
    setObjectName(QStringLiteral("Kbarang"));
    setWindowTitle(QStringLiteral("Koreksi Data Barang"));
    setAttribute(Qt::WA_DeleteOnClose);
    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    m_kode = itemBox(this, QStringLiteral("txtkode"), true);
    m_nama = itemBox(this, QStringLiteral("txtnama"));
    m_jumlah = itemBox(this, QStringLiteral("txtjumlah"));
    m_big = itemBox(this, QStringLiteral("Text4"), true);
    m_jual = itemBox(this, QStringLiteral("txtjual"));
    m_jualBig = itemBox(this, QStringLiteral("txtjualBig"));
    m_stok = itemBox(this, QStringLiteral("txtstok"));
    m_smallUnit = new QLabel(this);
    m_smallUnit->setObjectName(QStringLiteral("Label14"));
    m_bigUnit = new QLabel(this);
    m_bigUnit->setObjectName(QStringLiteral("Label15"));
    int row = 0;
    grid->addWidget(new QLabel(QStringLiteral("Kode Barang"), this), row, 0);
    grid->addWidget(m_kode, row++, 1);
    grid->addWidget(new QLabel(QStringLiteral("Nama Barang"), this), row, 0);
    grid->addWidget(m_nama, row++, 1, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("Jumlah "), this), row, 0);
    auto* qty = new QHBoxLayout;
    qty->addWidget(m_jumlah);
    qty->addWidget(m_smallUnit);
    qty->addWidget(new QLabel(QStringLiteral("atau"), this));
    qty->addWidget(m_big);
    qty->addWidget(m_bigUnit);
    grid->addLayout(qty, row++, 1, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("Harga Jual Normal"), this), row, 0);
    grid->addWidget(m_jual, row++, 1);
    grid->addWidget(new QLabel(QStringLiteral("Harga Jual Big Unit"), this), row, 0);
    grid->addWidget(m_jualBig, row++, 1);
    grid->addWidget(new QLabel(QStringLiteral("Minimum Level "), this), row, 0);
    grid->addWidget(m_stok, row++, 1);
    // The three account rows are indexed 0 for inventory, 1 for revenue and 2 for HPP, the order
    // that loadItem and update rely on.
    m_accounts = addItemAccountRows(this, m_db, grid, row, {"Command81", "Command91", "Command101"}, m_jual);
    m_inactive = new QCheckBox(QStringLiteral("Barang ini sudah tidak aktif "), this);
    m_inactive->setObjectName(QStringLiteral("Check1"));
    grid->addWidget(m_inactive, row++, 1, 1, 3);
    layout->addLayout(grid);

    m_units = addItemUnitBoxes(this, layout, QStringLiteral("Satuan"), true);  // the small unit stays

    auto* bottom = new QHBoxLayout;
    m_clock = clockLabel(this, "Label13");
    auto* update = new QPushButton(QStringLiteral("Update"), this);
    update->setObjectName(QStringLiteral("cmdupdate"));
    auto* keluar = new QPushButton(QStringLiteral("Keluar"), this);
    keluar->setObjectName(QStringLiteral("cmdkeluar"));
    bottom->addWidget(m_clock);
    bottom->addStretch();
    bottom->addWidget(update);
    bottom->addWidget(keluar);
    layout->addLayout(bottom);
    connect(update, &QPushButton::clicked, this, &Kbarang::update);
    // The list opens only when close() succeeds, so a close the typed-data guard refuses leaves
    // this entry open and no list appears.
    connect(keluar, &QPushButton::clicked, this, [this] {
        if (close()) openScreen(QStringLiteral("Dbarang"));
    });
    // Both prices are reformatted when focus leaves them and fully selected on entry, so typing
    // replaces the old amount.
    formatAmountsWhenLeft({m_jual, m_jualBig});
    selectAllOnEntry({m_jual, m_jualBig});
    m_jumlah->installEventFilter(this);
    makeNumberBox(m_jumlah, NumberKind::Number);  // a quantity read one way
    m_nama->installEventFilter(this);

    // Quantities change only through documents when "ubahharga" is on.
    guarded([this] { m_jumlah->setEnabled(!settingOn(m_db, QStringLiteral("ubahharga"))); });
    installEnterAsTab(this);
    m_nama->installEventFilter(this);  // again: it sees Enter before Enter-as-Tab
    // A correction typed and not stored is asked about before the entry closes.
    guardTypedData(this);
}

// Returns true when the user keeps the typed data, because the window is still valid. Returns
// false only when the read fails or no record exists for `kode`.
bool Kbarang::loadItem(const QString& kode) {
    // A stored record shown over what is typed: asked first, "Tidak" keeps it.
    if (!mayStartAfresh(this)) return true;  // the window stays as it is
    std::optional<ItemRecord> item;
    if (!guarded([&] { item = readItemRecord(m_db, kode); }) || !item) return false;
    m_kode->setText(item->kode);
    m_nama->setText(item->nama);
    m_jual->setText(formatStandard(item->harga_jual));
    m_jualBig->setText(formatStandard(item->harga_jualBig));
    // The labels update passes with the refusal map tie the account boxes in this order: 0
    // inventory, 1 revenue, 2 HPP.
    m_accounts.number[0]->setText(item->perkiraan_barang);
    m_accounts.name[0]->setText(item->deskripsi_barang);
    m_accounts.number[1]->setText(item->perkiraan_pendapatan);
    m_accounts.name[1]->setText(item->deskripsi_pendapatan);
    m_accounts.number[2]->setText(item->perkiraan_hpp);
    m_accounts.name[2]->setText(item->deskripsi_hpp);
    // The checkbox shows the inverse of active(): checked means inactive.
    m_inactive->setChecked(!item->active());
    m_units.normal1->setText(item->nunit);
    m_units.big1->setText(item->bunit);
    m_units.konversi->setText(formatQuantity(item->konversi));
    m_smallUnit->setText(item->nunit);
    m_bigUnit->setText(item->bunit);
    // Shows the stock in big units, for example 24 on hand with konversi 12 gives 2. A konversi of
    // 0 or below leaves the box empty rather than dividing by it.
    m_big->setText(item->konversi > 0 ? formatMargin(item->jumlah_akhir / item->konversi) : QString());
    m_stok->setText(formatQuantity(item->stok_min));
    m_jumlah->setText(formatQuantity(item->jumlah_akhir));
    // Both values are kept so update can send the loaded quantity with the text as shown and as
    // now typed, and a changed quantity is applied against the stock as stored.
    m_loadedQuantity = item->jumlah_akhir;
    m_shownQuantity = m_jumlah->text();
    m_nama->setFocus();
    // The filled values are marked as not typed, so closing right after loading asks nothing.
    markTypedClean(this);
    return true;
}

// Nothing is stored unless the units are accepted and all three of price, big-unit price and
// minimum level parse as numbers. The units are checked first.
void Kbarang::update() {
    ItemCorrection c;
    c.kode = m_kode->text();
    c.nama = m_nama->text();
    const auto jual = parseTyped(m_jual->text());
    const auto jualBig = parseTyped(m_jualBig->text());
    const auto stok = parseTyped(m_stok->text());
    c.konversi = parseTyped(m_units.konversi->text());
    c.nunit = m_units.normal1->text();
    c.bunit = m_units.big1->text();
    if (!m_units.accepted(c.konversi)) return;
    // Any of the three left empty or non-numeric stops here with one message, and focus stays
    // where it was.
    if (!jual || !jualBig || !stok) {
        showMessage(QStringLiteral("Harga, jumlah dan minimum level harus diisi dengan angka !"),
                    QStringLiteral("Pesan"), MessageIcon::Information);
        return;
    }
    c.harga_jual = *jual;
    c.harga_jualBig = *jualBig;
    c.stok_min = *stok;
    c.jumlahLoaded = m_loadedQuantity;
    // Pairs the text shown at loading with the current text, so an untouched box can be told from
    // an edited one.
    c.jumlah = {m_shownQuantity, m_jumlah->text()};
    m_accounts.copyTo(c);
    c.inactive = m_inactive->isChecked();
    // Pairs each account label with its number box. If correctItem fails, guarded returns false
    // and the screen stays open with the typed data.
    if (!guarded([&] { correctItem(m_db, c, loginState().userName); },
                 keysToRefusedBox({{QStringLiteral("Persediaan"), m_accounts.number[0]},
                                   {QStringLiteral("Pendapatan"), m_accounts.number[1]},
                                   {QStringLiteral("HPP"), m_accounts.number[2]}})))
        return;
    // Marked clean before close(), so the close guard does not ask about data just stored.
    markTypedClean(this);
    // qobject_cast yields null when no Dbarang instance is open, so the list is refreshed only if
    // it is showing.
    if (auto* list = qobject_cast<Dbarang*>(openInstance(QStringLiteral("Dbarang")))) list->isi_data();
    close();
}

// Escape in the name box behaves like "Keluar". Enter in an empty name box is swallowed. Other
// keys and other watched boxes fall through to QWidget.
bool Kbarang::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (watched == m_nama && key->key() == Qt::Key_Escape) {
            if (close()) openScreen(QStringLiteral("Dbarang"));
            return true;
        }
        // An item keeps a name: Enter on an emptied "Nama Barang" keeps the
        // keys there, so the name typed next never lands in a number box.
        if (watched == m_nama && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
            m_nama->text().trimmed().isEmpty())
            return true;
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace bx
