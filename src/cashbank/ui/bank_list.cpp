/*
 * Shows the bank register as a list with the address of the selected bank and opens a separate
 * entry window for adding or editing one bank. `Bank` reads every bank through listBanks, and
 * reads the selected one again through findBank for its address boxes; its buttons open an
 * `Isibank`, delete a bank, or close the list. Each `Isibank` holds a QPointer back to the list,
 * so after a successful save or update it refills the list only if the list is still open. Both
 * windows delete themselves when closed, and Enter acts as Tab in each of them.
 */
#include "cashbank/ui/bank_list.h"

#include "ledger/ui/account_box.h"
#include "platform/messages.h"
#include "platform/ui/close_guard.h"
#include "platform/ui/enter_as_tab.h"
#include "platform/ui/message_box.h"
#include "platform/ui/widgets.h"
#include "platform/ui/window_host.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace bx {

// Builds the five-column list, the read-only address boxes and the button row, then fills the list
// from the database.
Bank::Bank(Database& db, QWidget* parent) : QWidget(parent), m_db(db) {
    setObjectName(QStringLiteral("Bank"));
    setWindowTitle(QStringLiteral("Daftar Bank"));
    setAttribute(Qt::WA_DeleteOnClose);
    auto* layout = new QVBoxLayout(this);
    m_list = new QTreeWidget(this);
    m_list->setObjectName(QStringLiteral("ListView1"));
    m_list->setRootIsDecorated(false);
    m_list->setHeaderLabels({QStringLiteral("Kode Bank"), QStringLiteral("Nama Bank"), QStringLiteral("Perkiraan"),
                             QStringLiteral("Nama Penabung"), QStringLiteral("Nomor Rekening")});
    layout->addWidget(m_list, 1);

    auto* detail = new QGroupBox(QStringLiteral("Detail Bank"), this);
    auto* form = new QFormLayout(detail);
    m_alamat = box(detail, "txtalamat", true);
    m_telepon = box(detail, "txttelepon", true);
    m_fax = box(detail, "txtfax", true);
    form->addRow(QStringLiteral("Alamat"), m_alamat);
    form->addRow(QStringLiteral("Telepon"), m_telepon);
    form->addRow(QStringLiteral("Fax"), m_fax);
    layout->addWidget(detail);

    auto* row = new QHBoxLayout;
    // The order here is the index order that the connects below and the arrow-key filter depend
    // on: 0 new, 1 edit, 2 delete, 3 close.
    m_buttons = {
        button(this, "cmdisi", QStringLiteral("&Isi Baru")), button(this, "cmdkoreksi", QStringLiteral("&Edit")),
        button(this, "cmdhapus", QStringLiteral("&Hapus")), button(this, "cmdkeluar", QStringLiteral("&Keluar"))};
    for (QPushButton* b : m_buttons) {
        row->addWidget(b);
        // Every button is filtered so that Left and Right move along the row (see eventFilter).
        b->installEventFilter(this);
    }
    layout->addLayout(row);

    connect(m_list, &QTreeWidget::currentItemChanged, this, &Bank::showDetail);
    connect(m_buttons[0], &QPushButton::clicked, this, &Bank::newBank);
    connect(m_buttons[1], &QPushButton::clicked, this, &Bank::editBank);
    connect(m_buttons[2], &QPushButton::clicked, this, &Bank::deleteBank);
    connect(m_buttons[3], &QPushButton::clicked, this, &QWidget::close);
    installEnterAsTab(this);
    // Filled before the first show, so the first bank is already selected and its address is
    // shown.
    isi_data();
    resize(sizeHint());
}

// Rebuilds the list from the database and keeps the bank selected before the refill, matched by
// code without regard to case; if that code is gone, the first bank is selected instead.
void Bank::isi_data() {
    const QString keep = m_list->currentItem() ? m_list->currentItem()->text(0) : QString();
    std::vector<BankRecord> banks;
    // A refused read leaves `banks` empty, so the list is cleared and shows nothing.
    guarded([&] { banks = listBanks(m_db); });
    m_list->clear();
    QTreeWidgetItem* current = nullptr;
    for (const BankRecord& b : banks) {
        auto* item = new QTreeWidgetItem(QStringList{b.kode, b.nama, b.perkiraan, b.penabung, b.no_rek});
        m_list->addTopLevelItem(item);
        // The first item is taken as a fallback and then replaced by the item whose code matches
        // `keep`. Example: keep "BCA" with rows "BNI", "BCA" selects the second row; keep "XYZ"
        // selects "BNI".
        if (!current || b.kode.compare(keep, Qt::CaseInsensitive) == 0) current = item;
    }
    m_list->header()->resizeSections(QHeaderView::ResizeToContents);
    if (current) m_list->setCurrentItem(current);
    // Called directly because an empty list sets no current item and so fires no change signal;
    // without this call the old address would stay on screen.
    showDetail();
}

// Reads the address from the database by the code in column 0, because the list rows do not hold
// the address; with no selection, or when the lookup fails, the boxes are emptied.
void Bank::showDetail() {
    const QTreeWidgetItem* item = m_list->currentItem();
    std::optional<BankRecord> bank;
    if (item) guarded([&] { bank = findBank(m_db, item->text(0)); });
    m_alamat->setText(bank ? bank->alamat : QString());
    m_telepon->setText(bank ? bank->telepon : QString());
    m_fax->setText(bank ? bank->fax : QString());
}

// The form gets this list as its list screen and has no parent, so it is a separate window; m_form
// becomes null once that window is closed and deleted.
void Bank::newBank() {
    auto* f = new Isibank(m_db, Isibank::Mode::New, this);
    m_form = f;
    showChildWindow(f);
}

// Reads the bank from the database again instead of using the row's text; a bank that has been
// deleted meanwhile opens nothing.
void Bank::editBank() {
    const QTreeWidgetItem* item = m_list->currentItem();
    if (!item) return;  // nothing selected: nothing to edit
    std::optional<BankRecord> bank;
    guarded([&] { bank = findBank(m_db, item->text(0)); });
    if (!bank) return;
    auto* f = new Isibank(m_db, Isibank::Mode::Edit, this);
    // Loaded before the window is shown, so the loaded values count as stored and not as typed.
    f->load(*bank);
    m_form = f;
    showChildWindow(f);
}

// The code is read before the confirmation question; the list is refilled only when the delete
// succeeds.
void Bank::deleteBank() {
    const QTreeWidgetItem* item = m_list->currentItem();
    if (!item) return;
    const QString code = item->text(0);
    if (!askDestructive(QStringLiteral("Anda yakin ingin menghapus data ini?"), QStringLiteral("Konfirmasi"))) return;
    if (guarded([&] { bx::deleteBank(m_db, code); })) isi_data();
}

// Handles arrow keys on the button row.
bool Bank::eventFilter(QObject* watched, QEvent* event) {
    // Left and Right move along the row of buttons.
    if (event->type() == QEvent::KeyPress) {
        const int index = m_buttons.indexOf(qobject_cast<QPushButton*>(watched));
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (index >= 0 && (key == Qt::Key_Right || key == Qt::Key_Left)) {
            const int next = index + (key == Qt::Key_Right ? 1 : -1);
            // The key is consumed even at either end of the row. Example: Left on "Isi Baru"
            // (index 0) gives next = -1, so the focus stays where it is.
            if (next >= 0 && next < m_buttons.size()) m_buttons[next]->setFocus();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// Builds the entry form; `mode` decides which of Simpan and Update is shown and whether the code
// box can be typed into.
Isibank::Isibank(Database& db, Mode mode, QPointer<Bank> list, QWidget* parent)
    : QWidget(parent), m_db(db), m_mode(mode), m_listScreen(std::move(list)) {
    setObjectName(QStringLiteral("Isibank"));
    setWindowTitle(QStringLiteral("Isi Data Bank"));
    setAttribute(Qt::WA_DeleteOnClose);
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    m_kode = box(this, "kode");
    m_nama = box(this, "nama");
    m_perkiraan = box(this, "perkiraan");
    m_deskripsi = box(this, "deskripsi", true);
    auto* pick = button(this, "Command1", QStringLiteral("q"));
    pick->setMaximumWidth(28);
    form->addRow(QStringLiteral("Kode Bank"), m_kode);
    form->addRow(QStringLiteral("Nama Bank"), m_nama);
    auto* accountRow = new QHBoxLayout;
    accountRow->addWidget(m_perkiraan);
    accountRow->addWidget(pick);
    accountRow->addWidget(m_deskripsi, 1);
    form->addRow(QStringLiteral("Nomor Perkiraan"), accountRow);
    layout->addLayout(form);
    auto* address = new QGroupBox(QStringLiteral("Data Alamat Bank"), this);
    auto* addressForm = new QFormLayout(address);
    m_penabung = box(address, "penabung");
    m_noRek = box(address, "no_rek");
    m_alamat = box(address, "alamat");
    m_telepon = box(address, "telepon");
    m_fax = box(address, "fax");
    addressForm->addRow(QStringLiteral("Nama Penabung"), m_penabung);
    addressForm->addRow(QStringLiteral("Nomor Rekening"), m_noRek);
    addressForm->addRow(QStringLiteral("Alamat"), m_alamat);
    addressForm->addRow(QStringLiteral("Telepon"), m_telepon);
    addressForm->addRow(QStringLiteral("Fax"), m_fax);
    layout->addWidget(address);
    auto* row = new QHBoxLayout;
    auto* save = button(this, "cmdsimpan", QStringLiteral("&Simpan"));
    auto* upd = button(this, "cmdupdate", QStringLiteral("&Update"));
    auto* quit = button(this, "cmdkeluar", QStringLiteral("&Keluar"));
    row->addWidget(save);
    row->addWidget(upd);
    row->addWidget(quit);
    layout->addLayout(row);
    save->setVisible(mode == Mode::New);
    upd->setVisible(mode == Mode::Edit);
    // In edit mode the code is locked, because it identifies the bank row that update writes.
    m_kode->setReadOnly(mode == Mode::Edit);

    // The tab chain ends on whichever of Simpan or Update is visible, then goes to Keluar.
    setTabOrder(m_kode, m_nama);
    setTabOrder(m_nama, m_perkiraan);
    setTabOrder(m_perkiraan, pick);
    setTabOrder(pick, m_penabung);
    setTabOrder(m_penabung, m_noRek);
    setTabOrder(m_noRek, m_alamat);
    setTabOrder(m_alamat, m_telepon);
    setTabOrder(m_telepon, m_fax);
    setTabOrder(m_fax, mode == Mode::New ? save : upd);
    setTabOrder(mode == Mode::New ? save : upd, quit);

    // Watches the code box to warn early about a code that is already in use (see eventFilter).
    m_kode->installEventFilter(this);
    // Ties the account code, its description and the pick button together, offering accounts
    // filtered by AllButProfit; the pick button's object name is passed as Command11.
    makeAccountBox(
        m_db, {m_perkiraan, m_deskripsi, pick, AccountFilter::AllButProfit, QStringLiteral("Command11"), m_penabung});
    connect(save, &QPushButton::clicked, this, &Isibank::simpan);
    connect(upd, &QPushButton::clicked, this, &Isibank::update);
    // Gives the focus back to the list, if the list still exists, before this form closes.
    connect(quit, &QPushButton::clicked, this, [this] {
        if (m_listScreen) m_listScreen->list()->setFocus();
        close();
    });
    installEnterAsTab(this);
    (mode == Mode::New ? m_kode : m_nama)->setFocus();
    // A bank typed and not stored is asked about before the entry closes.
    guardTypedData(this);
}

// Fills every box from a stored bank, then marks the form clean so that closing it straight away
// asks nothing.
void Isibank::load(const BankRecord& b) {
    m_kode->setText(b.kode);
    m_nama->setText(b.nama);
    m_perkiraan->setText(b.perkiraan);
    m_deskripsi->setText(b.deskripsi);
    m_penabung->setText(b.penabung);
    m_noRek->setText(b.no_rek);
    m_alamat->setText(b.alamat);
    m_telepon->setText(b.telepon);
    m_fax->setText(b.fax);
    m_nama->setFocus();
    markTypedClean(this);
}

// Built by position, so the order of these boxes must follow the member order of BankRecord.
BankRecord Isibank::record() const {
    return {m_kode->text(),  m_nama->text(),   m_perkiraan->text(), m_deskripsi->text(), m_penabung->text(),
            m_noRek->text(), m_alamat->text(), m_telepon->text(),   m_fax->text()};
}

void Isibank::clearBoxes() {
    for (QLineEdit* b : {m_kode, m_nama, m_perkiraan, m_deskripsi, m_penabung, m_noRek, m_alamat, m_telepon, m_fax})
        b->clear();
}

// Applies only to a new bank with a non-blank code; it shows the message and puts the focus back
// in the code box when findBank already holds that code.
bool Isibank::checkCode() {
    if (m_mode != Mode::New || m_kode->text().trimmed().isEmpty()) return true;
    bool taken = false;
    guarded([&] { taken = findBank(m_db, m_kode->text()).has_value(); });
    if (!taken) return true;
    showMessage(bankCodeTakenText(), QStringLiteral("PESAN"));
    m_kode->setFocus();
    return false;
}

// A failed add leaves every box as typed. After a successful add the form empties itself and waits
// for the next bank, staying open.
void Isibank::simpan() {
    if (!guarded([&] { addBank(m_db, record()); })) return;
    clearBoxes();
    markTypedClean(this);
    m_kode->setFocus();
    if (m_listScreen) m_listScreen->isi_data();
}

// Unlike simpan, a successful update closes the form once the list has been refilled.
void Isibank::update() {
    if (!guarded([&] { updateBank(m_db, record()); })) return;
    markTypedClean(this);
    if (m_listScreen) m_listScreen->isi_data();
    close();
}

// The early check runs only when the focus leaves by Tab, Backtab or a mouse click, so for example
// switching to another window does not raise the message.
bool Isibank::eventFilter(QObject* watched, QEvent* event) {
    // Leaving the code box of a new bank: an early word on a code in use.
    if (watched == m_kode && event->type() == QEvent::FocusOut) {
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason || reason == Qt::MouseFocusReason)
            checkCode();
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace bx
