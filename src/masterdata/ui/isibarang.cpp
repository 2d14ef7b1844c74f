/*
 * Builds the new-item entry: code, the last code stored, name, prices, opening quantity, minimum
 * level, account rows and unit boxes. Each "Simpan" stores one item through saveNewItem.
 * resetBoxes and clear put every box back to its start text, and codeFree checks the code against
 * stored items whenever the code box loses focus. After a save the open item list is told. In
 * cashier mode, when the user agrees and "Isibarang2" is registered, the code goes to that
 * screen's startNewItem; otherwise the form clears and the list refills.
 */
#include "masterdata/ui/isibarang.h"

#include "core/login_state.h"
#include "core/settings.h"
#include "core/ui/screen_registry.h"
#include "masterdata/item_upkeep.h"
#include "masterdata/party_records.h"
#include "masterdata/ui/dbarang.h"
#include "platform/format.h"
#include "platform/messages.h"
#include "platform/ui/close_guard.h"
#include "platform/ui/enter_as_tab.h"
#include "platform/ui/message_box.h"
#include "platform/ui/number_box.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace bx {

Isibarang::Isibarang(Database& db, QWidget* parent) : QWidget(parent), m_db(db) {
    setObjectName(QStringLiteral("Isibarang"));
    setWindowTitle(QStringLiteral("Isi Data Barang"));
    setAttribute(Qt::WA_DeleteOnClose);
    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    m_kode = itemBox(this, QStringLiteral("txtkode"));
    m_last = itemBox(this, QStringLiteral("Text1"), true);
    m_nama = itemBox(this, QStringLiteral("txtnama"));
    m_beli = itemBox(this, QStringLiteral("txtbeli"));
    m_hpp = itemBox(this, QStringLiteral("txtHPP"), true);
    m_jumlah = itemBox(this, QStringLiteral("txtjumlah"));
    m_jual = itemBox(this, QStringLiteral("txtjual"));
    m_jualBig = itemBox(this, QStringLiteral("txtjualBig"));
    m_stok = itemBox(this, QStringLiteral("txtstok"));
    const std::pair<const char*, QLineEdit*> rows[] = {
        {"Kode Barang", m_kode},       {"KodeTerakhir", m_last},           {"Nama Barang", m_nama},
        {"Harga Beli", m_beli},        {"Harga Rata-Rata", m_hpp},         {"Jumlah ", m_jumlah},
        {"Harga Jual Normal", m_jual}, {"Harga Jual Big Unit", m_jualBig}, {"Minimum Level", m_stok}};
    int row = 0;
    for (const auto& [caption, edit] : rows) {
        grid->addWidget(new QLabel(QString::fromLatin1(caption), this), row, 0);
        // Only the name box spans three columns. After the loop `row` is 9, so the account rows
        // begin at grid row 9.
        grid->addWidget(edit, row++, 1, 1, edit == m_nama ? 3 : 1);
    }
    m_accounts = addItemAccountRows(this, m_db, grid, row, {"Command8", "Command9", "Command10"}, m_beli);
    layout->addLayout(grid);

    m_units = addItemUnitBoxes(this, layout, QStringLiteral("Unit (Satuan)"), false);

    auto* bottom = new QHBoxLayout;
    auto* simpan = new QPushButton(QStringLiteral("&Simpan"), this);
    simpan->setObjectName(QStringLiteral("cmdsimpan"));
    auto* keluar = new QPushButton(QStringLiteral("&Keluar"), this);
    keluar->setObjectName(QStringLiteral("cmdkeluar"));
    bottom->addStretch();
    bottom->addWidget(simpan);
    bottom->addWidget(keluar);
    layout->addLayout(bottom);
    connect(simpan, &QPushButton::clicked, this, &Isibarang::save);
    connect(keluar, &QPushButton::clicked, this, [this] {
        if (close()) openScreen(QStringLiteral("Dbarang"));
    });

    formatAmountsWhenLeft({m_beli, m_jual, m_jualBig, m_hpp});
    // Every box here selects its text on focus; the code box also gets the duplicate check on
    // leaving and Escape to go back.
    for (QLineEdit* e :
         {m_kode, m_beli, m_jual, m_jualBig, m_jumlah, m_stok, m_hpp, m_units.konversi, m_units.normal1, m_units.big1})
        e->installEventFilter(this);

    guarded([this] {
        // Creates the "br" row with "-" when it is missing, so resetBoxes has a value to show in
        // m_last.
        ensureSetting(m_db, QStringLiteral("br"), QStringLiteral("-"));
        // Quantities change only through documents when "ubahharga" is on.
        m_jumlah->setEnabled(!settingOn(m_db, QStringLiteral("ubahharga")));
    });
    installEnterAsTab(this);
    // Watched after Enter-as-Tab, so that this filter sees Enter first.
    m_nama->installEventFilter(this);
    // Prices, stock and the conversion are numbers read one way.
    for (QLineEdit* e : {m_beli, m_jual, m_jualBig, m_jumlah, m_stok, m_hpp, m_units.konversi})
        makeNumberBox(e, NumberKind::Number);
    // Start texts in, focus on the code.
    clear();
    // An item typed and not stored is asked about before the entry closes.
    guardTypedData(this);
}

void Isibarang::resetBoxes() {
    m_kode->clear();
    m_nama->clear();
    m_hpp->clear();
    // Start texts: prices 0.00, minimum level 1, quantity 0, both first units PCS, conversion 1,
    // second units empty.
    m_beli->setText(QStringLiteral("0.00"));
    m_jual->setText(QStringLiteral("0.00"));
    m_jualBig->setText(QStringLiteral("0.00"));
    m_stok->setText(QStringLiteral("1"));
    m_jumlah->setText(QStringLiteral("0"));
    m_units.normal1->setText(QStringLiteral("PCS"));
    m_units.big1->setText(QStringLiteral("PCS"));
    m_units.normal2->clear();
    m_units.big2->clear();
    m_units.konversi->setText(QStringLiteral("1"));
    // The last code stored is read from the "br" setting, "-" when it has no value.
    guarded([this] { m_last->setText(settingText(m_db, QStringLiteral("br")).value_or(QStringLiteral("-"))); });
    // Start texts count as untyped, so closing right away asks nothing.
    markTypedClean(this);
}

void Isibarang::clear() {
    resetBoxes();
    m_kode->setFocus();
}

bool Isibarang::codeFree() {
    // An empty code passes here; the save decides about it.
    if (m_kode->text().trimmed().isEmpty()) return true;
    bool taken = false;
    // A failed guarded lookup leaves `taken` false and the code counts as free.
    guarded([&] { taken = itemCodeTaken(m_db, m_kode->text()); });
    if (!taken) return true;
    showMessage(duplicateCodeMessage(), QStringLiteral("PESAN"), MessageIcon::Information);
    // Focus returns to the code on the next event-loop pass, after the focus change that caused
    // the check has finished. The QPointer skips it if the box is gone by then.
    QTimer::singleShot(0, m_kode, [kode = QPointer<QLineEdit>(m_kode)] {
        if (kode) kode->setFocus();
    });
    return false;
}

void Isibarang::save() {
    NewItem item;
    item.kode = m_kode->text();
    item.nama = m_nama->text();
    item.konversi = parseTyped(m_units.konversi->text());
    item.nunit = m_units.normal1->text();
    item.bunit = m_units.big1->text();
    // A conversion or units that accepted refuses stop the save before any price is read.
    if (!m_units.accepted(item.konversi)) return;
    const auto beli = parseTyped(m_beli->text());
    const auto jual = parseTyped(m_jual->text());
    const auto jualBig = parseTyped(m_jualBig->text());
    const auto jumlah = parseTyped(m_jumlah->text());
    const auto stok = parseTyped(m_stok->text());
    // One message covers all five; a single box such as "abc" in Harga Beli stops the save.
    if (!beli || !jual || !jualBig || !jumlah || !stok) {
        showMessage(QStringLiteral("Harga, jumlah dan minimum level harus diisi dengan angka !"),
                    QStringLiteral("Pesan"), MessageIcon::Information);
        return;
    }
    item.harga_beli = *beli;
    item.harga_jual = *jual;
    item.harga_jualBig = *jualBig;
    item.jumlah = *jumlah;
    item.stok_min = *stok;
    m_accounts.copyTo(item);
    // On failure nothing below runs: the typed data stays marked as typed and every box keeps its
    // text.
    if (!guarded([&] { saveNewItem(m_db, item); },
                 keysToRefusedBox({{QStringLiteral("Kode Barang"), m_kode},
                                   {QStringLiteral("Nama Barang"), m_nama},
                                   {QStringLiteral("Persediaan"), m_accounts.number[0]},
                                   {QStringLiteral("Pendapatan"), m_accounts.number[1]},
                                   {QStringLiteral("HPP"), m_accounts.number[2]}})))
        return;
    markTypedClean(this);
    // openInstance may give no Dbarang, so each use below is checked.
    auto* list = qobject_cast<Dbarang*>(openInstance(QStringLiteral("Dbarang")));
    if (list) list->itemSaved();
    // All three must hold, in order: the question is asked only in cashier mode, and the screen is
    // checked only after a yes.
    if (loginState().cashierMode &&
        askYesNo(QStringLiteral("Data barang sudah disimpan.\r\nApakah Anda ingin melanjutkan \r\n"
                                "proses penyimpanan untuk etalase ?"),
                 QStringLiteral("Konfirmasi")) &&
        screenRegistered(QStringLiteral("Isibarang2"))) {
        const QString kode = item.kode.trimmed();
        // startNewItem is called by name through the meta-object system, with the trimmed code.
        openScreen(QStringLiteral("Isibarang2"),
                   [&](QWidget* w) { QMetaObject::invokeMethod(w, "startNewItem", Q_ARG(QString, kode)); });
        // resetBoxes rather than clear, so focus is not pulled back to the code while the
        // shop-window screen opens. The list is not refilled here; Isibarang2::simpan does that.
        resetBoxes();
        return;
    }
    clear();
    if (list) list->isi_data();
    showMessage(QStringLiteral("Data sudah di simpan"));
}

bool Isibarang::eventFilter(QObject* watched, QEvent* event) {
    auto* edit = qobject_cast<QLineEdit*>(watched);
    if (!edit) return QWidget::eventFilter(watched, event);
    // Select-all is deferred to the next event-loop pass so it runs after the focus event itself
    // is handled. The code box is left out.
    if (event->type() == QEvent::FocusIn && edit != m_kode) QTimer::singleShot(0, edit, [edit] { edit->selectAll(); });
    // Leaving the code box runs the duplicate check; its result is not used here.
    if (event->type() == QEvent::FocusOut && edit == m_kode) codeFree();
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // close may be refused by the typed-data guard. The item list opens only when the window
        // did close, and Escape is consumed either way.
        if (edit == m_kode && key->key() == Qt::Key_Escape) {
            if (close()) openScreen(QStringLiteral("Dbarang"));
            return true;
        }
        // An item needs its name: Enter on an empty "Nama Barang" (one Enter
        // too many after the code) keeps the keys there, so the name typed
        // next is the item's and never lands in a price box.
        if (edit == m_nama && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
            m_nama->text().trimmed().isEmpty())
            return true;
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace bx
