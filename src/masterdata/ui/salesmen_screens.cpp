/*
 * Dsales lists the salesmen read by listSalesmen and mirrors the current row into two read-only
 * boxes. It serves in three roles: a picker bound by bind, with one pick button shown; a menu
 * list, where showNewButton shows "Isi baru"; and a wizard step, with "Lanjutkan Proses Setup"
 * shown. Isisales is the entry form. It checks the code for duplicates when focus leaves that box,
 * stores through saveSalesman and then emits MasterEvents::salesmanSaved. Every open Dsales
 * listens for that signal and reloads its list.
 */
#include "masterdata/ui/salesmen_screens.h"

#include "core/ui/screen_registry.h"
#include "masterdata/party_records.h"
#include "masterdata/ui/master_events.h"
#include "platform/messages.h"
#include "platform/ui/close_guard.h"
#include "platform/ui/enter_as_tab.h"
#include "platform/ui/escape_key.h"
#include "platform/ui/message_box.h"
#include "platform/ui/window_host.h"

#include <QCloseEvent>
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
namespace {

// These are the only names bind accepts. Each gets its own hidden "Pilih" button, wired to pick.
const char* const kPickButtons[] = {"Command1", "Command4", "Command6"};

}  // namespace

Dsales::Dsales(Database& db, QWidget* parent) : QWidget(parent), m_db(db) {
    setObjectName(QStringLiteral("Dsales"));
    setWindowTitle(QStringLiteral("Pilih Salesman"));
    auto* layout = new QVBoxLayout(this);
    auto* heading = new QLabel(QStringLiteral("Daftar Salesman"), this);
    QFont f = heading->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 2);
    heading->setFont(f);
    layout->addWidget(heading);

    m_list = new QTreeWidget(this);
    m_list->setObjectName(QStringLiteral("ListView1"));
    m_list->setHeaderLabels({QStringLiteral("Kode"), QStringLiteral("Nama"), QStringLiteral("Alamat")});
    m_list->setRootIsDecorated(false);
    m_list->setColumnWidth(0, 90);
    m_list->setColumnWidth(1, 200);
    m_list->setMinimumSize(480, 260);
    // Return and Enter on the list are taken in eventFilter and turned into a click on the shown
    // pick button.
    m_list->setProperty("bxOwnEnter", true);
    m_list->installEventFilter(this);
    layout->addWidget(m_list);

    auto* chosen = new QHBoxLayout;
    m_code = new QLineEdit(this);
    m_code->setObjectName(QStringLiteral("Text1"));
    m_name = new QLineEdit(this);
    m_name->setObjectName(QStringLiteral("Text2"));
    // The chosen code and name only mirror the current row. Being read-only with no focus, Tab
    // never stops on them.
    for (QLineEdit* e : {m_code, m_name}) {
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
    }
    chosen->addWidget(m_code);
    chosen->addWidget(m_name, 1);
    layout->addLayout(chosen);

    auto* buttons = new QHBoxLayout;
    auto button = [this, buttons](const char* name, const char* caption) {
        auto* b = new QPushButton(QString::fromUtf8(caption), this);
        b->setObjectName(QString::fromLatin1(name));
        buttons->addWidget(b);
        return b;
    };
    // "Isi baru" starts hidden. showNewButton and enterWizardMode show it, and bind hides it
    // again.
    m_new = button("Command3", "Isi baru");
    m_new->hide();
    for (const char* name : kPickButtons) {
        QPushButton* b = button(name, "Pilih");
        b->hide();
        m_picks << b;
    }
    // Continue starts disabled. It is enabled only after a salesman is saved while it is shown
    // (see the salesmanSaved connection).
    m_continue = button("Command5", "Lanjutkan Proses Setup");
    m_continue->hide();
    m_continue->setEnabled(false);
    buttons->addStretch();
    m_delete = button("cmdhapus", "Hapus");
    m_close = button("Command2", "Keluar");
    layout->addLayout(buttons);

    connect(m_list, &QTreeWidget::currentItemChanged, this, &Dsales::showChosen);
    // A double-click acts like clicking the shown pick button, and does nothing when no caller is
    // bound.
    connect(m_list, &QTreeWidget::itemDoubleClicked, this, [this] {
        if (QPushButton* b = shownPickButton()) b->click();
    });
    for (QPushButton* b : m_picks) connect(b, &QPushButton::clicked, this, &Dsales::pick);
    connect(m_new, &QPushButton::clicked, this, [] { openScreen(QStringLiteral("Isisales")); });
    connect(m_delete, &QPushButton::clicked, this, &Dsales::remove);
    connect(m_close, &QPushButton::clicked, this, &QWidget::close);
    escapeClicks(this, m_close);
    connect(m_continue, &QPushButton::clicked, this, &QWidget::close);
    // Every open list reloads on any save, which also moves its current row back to the first
    // salesman.
    connect(&MasterEvents::instance(), &MasterEvents::salesmanSaved, this, [this] {
        isi_data();
        if (!m_continue->isHidden()) m_continue->setEnabled(true);
    });
    installEnterAsTab(this);
    isi_data();
    m_list->setFocus();
}

// One list serves one caller: a second bind is refused. An unknown name leaves the list unbound. A
// successful bind hides "Isi baru" and Continue, so a picker never acts as a menu list or a wizard
// step.
bool Dsales::bind(const QString& button, HandBack handBack) {
    if (m_handBack) return false;
    for (QPushButton* b : m_picks) {
        if (b->objectName() != button) continue;
        m_handBack = std::move(handBack);
        m_new->hide();
        m_continue->hide();
        b->show();
        return true;
    }
    return false;
}

void Dsales::showNewButton() { m_new->show(); }

// Deleting is disabled during the wizard; adding through "Isi baru" stays available.
void Dsales::enterWizardMode(std::function<void()> continued) {
    m_continued = std::move(continued);
    m_continue->show();
    m_new->show();
    m_delete->setEnabled(false);
    // "Keluar" (and Escape) stay a way out: closing the step ends the
    // wizard as any step's closing does.
}

// The code is also kept in the item's UserRole, which is where remove reads it from.
void Dsales::isi_data() {
    m_list->clear();
    guarded([&] {
        for (const Salesman& s : listSalesmen(m_db)) {
            auto* item = new QTreeWidgetItem(m_list, {s.kodes, s.namas, s.alamats});
            item->setData(0, Qt::UserRole, s.kodes);
        }
    });
    // With no salesmen nothing is current, and showChosen then clears both boxes.
    if (m_list->topLevelItemCount() > 0) m_list->setCurrentItem(m_list->topLevelItem(0));
    showChosen();
}

void Dsales::showChosen() {
    const QTreeWidgetItem* item = m_list->currentItem();
    m_code->setText(item ? item->text(0) : QString());
    m_name->setText(item ? item->text(1) : QString());
}

QPushButton* Dsales::shownPickButton() const {
    for (QPushButton* b : m_picks)
        if (!b->isHidden()) return b;
    return nullptr;
}

// Does nothing without a current row or a bound caller. The window closes before the hand-back
// runs, and the hand-back is called through a local copy.
void Dsales::pick() {
    const QTreeWidgetItem* item = m_list->currentItem();
    if (!item || !m_handBack) return;
    // The salesman handed over is always the list's current row.
    const Salesman chosen{item->text(0), item->text(1), item->text(2), {}, {}};
    HandBack handBack = m_handBack;
    close();
    handBack(chosen);
}

// Asks for confirmation first. The list is reloaded only when the delete succeeds, and the reload
// makes the first row current again.
void Dsales::remove() {
    const QTreeWidgetItem* item = m_list->currentItem();
    if (!item) return;
    if (!askDestructive(QStringLiteral("Anda yakin ingin menghapus data ini?"), QStringLiteral("Konfirmasi"))) return;
    const QString code = item->data(0, Qt::UserRole).toString();
    if (guarded([&] { deleteSalesman(m_db, code); })) isi_data();
}

bool Dsales::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_list && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // The key is consumed even when no pick button is shown, so Return on an unbound list
            // does nothing.
            if (QPushButton* b = shownPickButton()) b->click();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void Dsales::closeEvent(QCloseEvent* event) {
    // A picker's showing is no step of the wizard; the list itself is.
    if (!m_handBack) wizardStepClosed(m_db, false);
    // While Continue is shown, the wizard's callback runs on every close, whether through
    // Continue, "Keluar" or Escape. It runs after wizardStepClosed.
    if (!m_continue->isHidden() && m_continued) m_continued();
    QWidget::closeEvent(event);
}

// WA_DeleteOnClose frees each request's list when it closes. The result of bind is not checked, so
// an unknown button name gives a list with no pick button.
Dsales* showSalesmanPicker(Database& db, const QString& button, Dsales::HandBack handBack) {
    auto* picker = new Dsales(db);
    picker->setAttribute(Qt::WA_DeleteOnClose);
    picker->bind(button, std::move(handBack));
    showChildWindow(picker);
    return picker;
}

// Address, phone and fax start as "-", while code and name start empty.
Isisales::Isisales(Database& db, QWidget* parent) : QWidget(parent), m_db(db) {
    setObjectName(QStringLiteral("Isisales"));
    setWindowTitle(QStringLiteral("Data Salesman"));
    auto* layout = new QVBoxLayout(this);
    auto* frame = new QGroupBox(QStringLiteral("Isi Data Salesman"), this);
    auto* form = new QFormLayout(frame);
    auto box = [frame, form](const char* name, const char* label, const char* start) {
        auto* e = new QLineEdit(QString::fromLatin1(start), frame);
        e->setObjectName(QString::fromLatin1(name));
        e->setMinimumWidth(300);
        form->addRow(QString::fromLatin1(label), e);
        return e;
    };
    m_kode = box("txtkode", "Kode", "");
    m_nama = box("txtnama", "Nama", "");
    m_alamat = box("txtalamat", "Alamat", "-");
    m_telepon = box("txttelepon", "Telepon", "-");
    m_fax = box("txtfax", "Fax", "-");
    layout->addWidget(frame);
    auto* buttons = new QHBoxLayout;
    auto* save = new QPushButton(QStringLiteral("&Simpan"), this);
    save->setObjectName(QStringLiteral("Command1"));
    auto* close = new QPushButton(QStringLiteral("&Keluar"), this);
    close->setObjectName(QStringLiteral("Command2"));
    buttons->addStretch();
    buttons->addWidget(save);
    buttons->addWidget(close);
    layout->addLayout(buttons);

    // The code box is filtered for the duplicate check on focus-out. The other filtered boxes get
    // their text selected on focus-in. The name box is not filtered.
    for (QLineEdit* e : {m_kode, m_alamat, m_telepon, m_fax}) e->installEventFilter(this);
    connect(save, &QPushButton::clicked, this, &Isisales::save);
    connect(close, &QPushButton::clicked, this, [this] {
        // The salesman list reopens only if the close went through; guardTypedData may keep the
        // form open over unsaved typing.
        if (QWidget::close()) openScreen(QStringLiteral("Dsales"));
    });
    installEnterAsTab(this);
    m_kode->setFocus();
    // A salesman typed and not stored is asked about before the entry closes.
    guardTypedData(this);
}

// A lookup that fails inside guarded counts as not taken.
bool Isisales::codeTaken() {
    bool taken = false;
    guarded([&] { taken = salesmanCodeTaken(m_db, m_kode->text()); });
    return taken;
}

bool Isisales::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn && watched != m_kode) {
        auto* box = static_cast<QLineEdit*>(watched);
        // Queued, so the selection is made after the focus change has finished.
        QMetaObject::invokeMethod(box, &QLineEdit::selectAll, Qt::QueuedConnection);
    }
    // m_checking stops re-entry. The message box takes focus away from the code box, which sends
    // another FocusOut while this check is still running.
    if (watched == m_kode && event->type() == QEvent::FocusOut && !m_checking && !m_kode->text().trimmed().isEmpty()) {
        m_checking = true;
        if (codeTaken()) {
            showMessage(duplicateCodeMessage(), QStringLiteral("PESAN"));
            m_kode->setFocus();
        }
        m_checking = false;
    }
    return QWidget::eventFilter(watched, event);
}

// If saveSalesman is refused, the boxes keep what was typed. keysToRefusedBox is given the Kode
// and Nama boxes.
void Isisales::save() {
    const Salesman typed{m_kode->text(), m_nama->text(), m_alamat->text(), m_telepon->text(), m_fax->text()};
    if (!guarded([&] { saveSalesman(m_db, typed); },
                 keysToRefusedBox({{QStringLiteral("Kode"), m_kode}, {QStringLiteral("Nama"), m_nama}})))
        return;
    for (QLineEdit* e : {m_kode, m_nama, m_alamat, m_telepon, m_fax}) e->clear();
    markTypedClean(this);
    m_kode->setFocus();
    // Tells every open salesman list to reload, and to enable Continue in wizard mode.
    emit MasterEvents::instance().salesmanSaved();
}

}  // namespace bx
