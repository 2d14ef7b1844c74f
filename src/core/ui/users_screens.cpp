/*
 * Builds the user-administration windows and registers each under its object name with the screen
 * registry. The new-user screen and the rights editor share rightBoxes, which lays out one
 * checkbox per right for the accounting or cashier group; rightsFlag turns the ticks into a stored
 * flag string, and rightsTicks turns a stored string back into ticks. Each save runs its database
 * call inside guarded, then branches on the returned outcome to show a message and move the focus.
 * A successful save calls markTypedClean before closing, so the typed-data guard does not ask
 * about dropping input. The cashier-password screen switches between two layouts by the customer's
 * stored password, and the reminder counts what falls due today before opening a due list.
 */
#include "core/ui/users_screens.h"

#include "core/login.h"
#include "core/rights.h"
#include "core/ui/screen_registry.h"
#include "platform/clock.h"
#include "platform/errors.h"
#include "platform/ui/close_guard.h"
#include "platform/ui/enter_as_tab.h"
#include "platform/ui/message_box.h"
#include "platform/ui/widgets.h"

#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace bx {

namespace {

// Every text box on these screens comes from here: maxLength caps what typing can enter, and
// masked boxes echo as password characters.
QLineEdit* lineEdit(QWidget* parent, const char* name, int maxLength, bool masked = false) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    e->setMaxLength(maxLength);
    if (masked) e->setEchoMode(QLineEdit::Password);
    return e;
}

// Tab captions in display order; each right's tab string must match one of these exactly, because
// rightBoxes finds the page by looking the caption up in a hash.
const char* const kTabs[] = {"File",    "Jurnal",      "Penjualan",  "Pembelian", "Hutang",
                             "Piutang", "Kas Bank BG", "Persediaan", "Lain-lain"};

// The 59 boxes on their nine tabs (or the 23 in one panel); box p-1 is position p.
QVector<QCheckBox*> rightBoxes(QWidget* parent, QVBoxLayout* layout, UserGroup group, bool newUserCaptions,
                               const QString& cashierPanel) {
    // Boxes are appended in the order of accountingRights() or cashierRights(), not tab by tab, so
    // the vector order (and so the flag string) follows that list while the screen groups boxes by
    // tab.
    QVector<QCheckBox*> boxes;
    if (group == UserGroup::Accounting) {
        auto* tabs = new QTabWidget(parent);
        tabs->setObjectName(QStringLiteral("SSTab1"));
        QHash<QString, QVBoxLayout*> pages;
        for (const char* t : kTabs) {
            auto* page = new QWidget(tabs);
            auto* l = new QVBoxLayout(page);
            tabs->addTab(page, QString::fromLatin1(t));
            pages.insert(QString::fromLatin1(t), l);
        }
        for (const RightPosition& r : accountingRights()) {
            // The new-user wording is used only when asked for and when the right has one;
            // otherwise the editor caption stands.
            const char* caption = newUserCaptions && r.newUserCaption ? r.newUserCaption : r.caption;
            QVBoxLayout* l = pages.value(QString::fromLatin1(r.tab));
            auto* box = new QCheckBox(QString::fromUtf8(caption), l->parentWidget());
            box->setObjectName(QStringLiteral("Check1_%1").arg(r.pos - 1));
            l->addWidget(box);
            boxes.push_back(box);
        }
        // A stretch after the boxes keeps each tab's boxes packed at the top of its page.
        for (QVBoxLayout* l : pages) l->addStretch();
        layout->addWidget(tabs);
    } else {
        auto* panel = new QGroupBox(cashierPanel, parent);
        auto* grid = new QGridLayout(panel);
        int i = 0;
        for (const CashierRightCaption& c : cashierRights()) {
            auto* box = new QCheckBox(QString::fromUtf8(newUserCaptions ? c.newUserCaption : c.editorCaption), panel);
            box->setObjectName(QStringLiteral("Check1_%1").arg(c.pos - 1));
            // Twelve rows per column, filled column by column: with 23 boxes, i = 0..11 fill
            // column 0 and i = 12..22 fill rows 0..10 of column 1.
            grid->addWidget(box, i % 12, i / 12);
            boxes.push_back(box);
            ++i;
        }
        layout->addWidget(panel);
    }
    return boxes;
}

// Enter in the repeated password compares it with the first: a different one
// is emptied with a message, the same one moves on.
void checkRepeatOnEnter(QWidget* screen, QLineEdit* first, QLineEdit* repeat) {
    // The same property is set on the rights grid and the cashier's old-password box, the other
    // fields here that connect their own Enter handling.
    repeat->setProperty("bxOwnEnter", true);
    QObject::connect(repeat, &QLineEdit::returnPressed, screen, [first, repeat] {
        // Both sides are trimmed first, so "abc " repeated as "abc" counts as the same password.
        if (repeat->text().trimmed() != first->text().trimmed()) {
            showMessage(QStringLiteral("Harus sama dengan password sebelumnya !"), pesan());
            repeat->clear();
            repeat->setFocus();
        } else {
            // A synthetic Tab moves the focus onward from the repeat box once the passwords agree.
            QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
            QCoreApplication::sendEvent(repeat, &tab);
        }
    });
}

// One bool per box in m_boxes order; rightsFlag turns this sequence into the flag string that is
// saved.
QVector<bool> ticksOf(const QVector<QCheckBox*>& boxes) {
    QVector<bool> t;
    for (QCheckBox* b : boxes) t.push_back(b->isChecked());
    return t;
}

}  // namespace

// ---- new users -------------------------------------------------------------

NewUserScreen::NewUserScreen(Database& db, UserGroup group, QWidget* parent)
    : QWidget(parent), m_db(db), m_group(group), m_noneExtra(nullptr) {
    const bool accounting = group == UserGroup::Accounting;
    // The object name is also the registry key, so the accounting and cashier variants open under
    // different names.
    setObjectName(accounting ? QStringLiteral("frmtambah") : QStringLiteral("frmtambah2"));
    setWindowTitle(accounting ? QStringLiteral("Tambah User") : QStringLiteral("Tambah User (kasir)"));
    setAttribute(Qt::WA_DeleteOnClose);
    auto* layout = new QVBoxLayout(this);
    auto* form = new QGridLayout;
    m_name = lineEdit(this, "txtuser", kUserNameMax);
    m_id = lineEdit(this, "txtid", kUserIdMax);
    m_pass = lineEdit(this, "baru1", kPasswordMax, true);
    m_repeat = lineEdit(this, "baru2", kPasswordMax, true);
    const QString labels[] = {QStringLiteral("Nama User"), QStringLiteral("User ID"), QStringLiteral("Password "),
                              QStringLiteral("Ulangi Password")};
    QLineEdit* edits[] = {m_name, m_id, m_pass, m_repeat};
    for (int i = 0; i < 4; ++i) {
        form->addWidget(new QLabel(labels[i], this), i, 0);
        form->addWidget(edits[i], i, 1);
    }
    layout->addLayout(form);
    // Captions for new users are asked for here; the rights editor passes false and gets the
    // editor wording.
    m_boxes = rightBoxes(this, layout, group, true, QStringLiteral("Hak Akses"));
    auto* buttons = new QHBoxLayout;
    auto* save = button(this, "Command1", QStringLiteral("Simpan"));
    m_all = button(this, "Command2", accounting ? QStringLiteral("Bisa Semua") : QStringLiteral("Cek Semua"));
    auto* quit = button(this, "Command3", QStringLiteral("Keluar"));
    buttons->addWidget(save);
    buttons->addWidget(m_all);
    // Command4 starts hidden and appears only once toggleAll has ticked every box. Clicking it
    // calls toggleAll, which then reads the untick caption on Command2, clears all boxes and
    // restores that caption, and Command4 hides itself again.
    if (accounting) {
        m_noneExtra = button(this, "Command4", QStringLiteral("Tidak bisa semua"));
        m_noneExtra->hide();
        buttons->addWidget(m_noneExtra);
        connect(m_noneExtra, &QPushButton::clicked, this, [this] {
            toggleAll();
            m_noneExtra->hide();
        });
    }
    buttons->addWidget(quit);
    layout->addLayout(buttons);
    connect(save, &QPushButton::clicked, this, &NewUserScreen::onSave);
    connect(m_all, &QPushButton::clicked, this, &NewUserScreen::toggleAll);
    connect(quit, &QPushButton::clicked, this, &QWidget::close);
    checkRepeatOnEnter(this, m_pass, m_repeat);
    // Only the accounting variant checks for a reserved id on leaving the box; the cashier variant
    // meets that check only at save.
    if (accounting) m_id->installEventFilter(this);
    installEnterAsTab(this);
}

bool NewUserScreen::eventFilter(QObject* watched, QEvent* event) {
    // Leaving the id box for another field (not for a message box or another
    // window) checks the reserved id; the box is emptied first, so the message
    // box taking the focus does not ask again.
    if (watched == m_id && event->type() == QEvent::FocusOut && reservedUserId(m_id->text())) {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
            m_id->clear();
            showMessage(newUserMessage(NewUserOutcome::ReservedId), QString(), MessageIcon::None);
            m_id->setFocus();
        }
        // Returns false so the focus-out still reaches the id box itself.
        return false;
    }
    return QWidget::eventFilter(watched, event);
}

// The direction comes from Command2's current caption: the first click on "Bisa Semua" ticks all
// boxes and relabels it "Tidak Bisa Semua", and the next click unticks them and puts the first
// caption back.
void NewUserScreen::toggleAll() {
    const bool accounting = m_group == UserGroup::Accounting;
    const QString allCaption = accounting ? QStringLiteral("Bisa Semua") : QStringLiteral("Cek Semua");
    // Any '&' mnemonic marker is stripped before comparing, so the caption still matches if one
    // was inserted into the button text.
    const bool tick = QString(m_all->text()).remove(QLatin1Char('&')) == allCaption;
    for (QCheckBox* b : m_boxes) b->setChecked(tick);
    if (tick) {
        m_all->setText(accounting ? QStringLiteral("Tidak Bisa Semua") : QStringLiteral("Un-Cek Semua"));
        if (m_noneExtra) m_noneExtra->show();
    } else {
        m_all->setText(allCaption);
    }
}

void NewUserScreen::onSave() {
    // The boxes' texts go in as typed, with no trimming here, alongside the flag built from the
    // current ticks and the screen's group.
    NewUser u{m_name->text(), m_id->text(), m_pass->text(), m_repeat->text(), rightsFlag(ticksOf(m_boxes)), m_group};
    NewUserOutcome outcome = NewUserOutcome::Ok;
    // When guarded returns false the call threw and the failure was handled there; the form stays
    // as typed for another try.
    if (!guarded([&] { outcome = addUser(m_db, u); })) return;
    switch (outcome) {
        case NewUserOutcome::Ok:
            markTypedClean(this);  // stored: closing drops nothing
            close();
            return;
        case NewUserOutcome::Incomplete:
            // The message is raised as a ValidationError inside guarded, the same path a refused
            // save takes, so it carries the box that should take the focus.
            QApplication::beep();
            // Named by the first box left empty; the keys go there.
            guarded(
                [&] { throw ValidationError(newUserMessage(outcome, u), pesan(), RefusedBox{firstEmptyUserBox(u)}); });
            return;
        // Both password boxes are emptied so they are typed again together, starting from the
        // first.
        case NewUserOutcome::RepeatDiffers:
            showMessage(newUserMessage(outcome), pesan());
            m_pass->clear();
            m_repeat->clear();
            m_pass->setFocus();
            return;
        case NewUserOutcome::NameTaken:
            showMessage(newUserMessage(outcome), pesan());
            m_name->setFocus();
            return;
        case NewUserOutcome::IdTaken:
            showMessage(newUserMessage(outcome), pesan());
            m_id->setFocus();
            return;
        // Caught again at save for a reserved id that never lost focus, and for the cashier
        // variant, which has no focus-out check.
        case NewUserOutcome::ReservedId:
            showMessage(newUserMessage(outcome), QString(), MessageIcon::None);
            m_id->clear();
            m_id->setFocus();
            return;
    }
}

// ---- password change -------------------------------------------------------

PasswordScreen::PasswordScreen(Database& db, QWidget* parent) : QWidget(parent), m_db(db) {
    setObjectName(QStringLiteral("ganti"));
    setWindowTitle(QStringLiteral("Ubah Password"));
    setAttribute(Qt::WA_DeleteOnClose);
    auto* layout = new QVBoxLayout(this);
    auto* form = new QGridLayout;
    m_name = lineEdit(this, "txtuser", kUserNameMax);
    m_old = lineEdit(this, "txtPassword", kPasswordMax, true);
    m_new = lineEdit(this, "baru1", kPasswordMax, true);
    m_repeat = lineEdit(this, "baru2", kPasswordMax, true);
    const QString labels[] = {QStringLiteral("Masukkan Nama User (pemakai ) yang ingin di ganti passwordnya   :"),
                              QStringLiteral("Tuliskan password sebelumnya (yang ingin diganti)                     :"),
                              QStringLiteral("Masukkan password baru  (pengganti)                                :"),
                              QStringLiteral("Ulangi Password")};
    QLineEdit* edits[] = {m_name, m_old, m_new, m_repeat};
    for (int i = 0; i < 4; ++i) {
        form->addWidget(new QLabel(labels[i], this), i, 0);
        form->addWidget(edits[i], i, 1);
    }
    layout->addLayout(form);
    auto* buttons = new QHBoxLayout;
    auto* save = button(this, "Command1", QStringLiteral("Simpan"));
    auto* quit = button(this, "Command2", QStringLiteral("Keluar"));
    buttons->addWidget(save);
    buttons->addWidget(quit);
    layout->addLayout(buttons);
    connect(save, &QPushButton::clicked, this, &PasswordScreen::onSave);
    connect(quit, &QPushButton::clicked, this, &QWidget::close);
    // The new password and its repeat are compared on Enter just as on the new-user screen.
    checkRepeatOnEnter(this, m_new, m_repeat);
    installEnterAsTab(this);
}

void PasswordScreen::onSave() {
    PasswordChangeOutcome outcome = PasswordChangeOutcome::Ok;
    if (!guarded(
            [&] { outcome = changePassword(m_db, m_name->text(), m_old->text(), m_new->text(), m_repeat->text()); }))
        return;
    switch (outcome) {
        case PasswordChangeOutcome::Ok:
            markTypedClean(this);  // stored: closing drops nothing
            close();
            return;
        // The focus goes back to the name box whatever box was left empty.
        case PasswordChangeOutcome::Incomplete:
            QApplication::beep();
            showMessage(passwordChangeMessage(outcome), pesan(), MessageIcon::Information);
            m_name->setFocus();
            return;
        case PasswordChangeOutcome::RepeatDiffers:
            showMessage(passwordChangeMessage(outcome), pesan());
            m_new->clear();
            m_repeat->clear();
            m_new->setFocus();
            return;
        // An unknown user and a wrong old password share one message path and leave every box as
        // typed.
        case PasswordChangeOutcome::UnknownUser:
        case PasswordChangeOutcome::WrongPassword: showMessage(passwordChangeMessage(outcome), pesan()); return;
    }
}

// ---- rights editors --------------------------------------------------------

RightsEditor::RightsEditor(Database& db, UserGroup group, QWidget* parent) : QWidget(parent), m_db(db), m_group(group) {
    const bool accounting = group == UserGroup::Accounting;
    setObjectName(accounting ? QStringLiteral("Userlist") : QStringLiteral("UserList2"));
    setWindowTitle(accounting ? QStringLiteral("Edit Hak Akses") : QStringLiteral("Daftar User (Brantolex Cashier)"));
    setAttribute(Qt::WA_DeleteOnClose);
    auto* outer = new QHBoxLayout(this);
    // Two columns: a 1-based running number and the user's name; rows are read-only and picked
    // whole.
    m_grid = new QTableWidget(0, 2, this);
    m_grid->setObjectName(QStringLiteral("flexgrid"));
    m_grid->setHorizontalHeaderLabels({QStringLiteral("No."), QStringLiteral(" Nama User")});
    m_grid->verticalHeader()->hide();
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setColumnWidth(0, 27);
    m_grid->setColumnWidth(1, accounting ? 140 : 113);
    m_grid->setMinimumWidth(accounting ? 180 : 150);
    m_grid->setProperty("bxOwnEnter", true);
    // Tab leaves the list for the name box instead of walking its cells.
    m_grid->setTabKeyNavigation(false);
    outer->addWidget(m_grid);
    auto* right = new QVBoxLayout;
    auto* form = new QGridLayout;
    m_name = lineEdit(this, "txtuser", kUserNameMax);
    m_pass = lineEdit(this, "txtpass", kPasswordMax, true);
    // The password box is disabled and never filled.
    m_pass->setEnabled(false);
    form->addWidget(new QLabel(QStringLiteral("Nama User"), this), 0, 0);
    form->addWidget(m_name, 0, 1);
    form->addWidget(new QLabel(QStringLiteral("Password "), this), 1, 0);
    form->addWidget(m_pass, 1, 1);
    right->addLayout(form);
    m_boxes = rightBoxes(this, right, group, false, QStringLiteral("Pembagian Hak Akses"));
    auto* buttons = new QHBoxLayout;
    auto* save = button(this, "Command1", QStringLiteral("Simpan"));
    auto* quit = button(this, "Command2", QStringLiteral("Keluar"));
    buttons->addWidget(save);
    buttons->addWidget(quit);
    right->addLayout(buttons);
    outer->addLayout(right);
    connect(save, &QPushButton::clicked, this, &RightsEditor::onSave);
    connect(quit, &QPushButton::clicked, this, &QWidget::close);
    // A mouse click shows the clicked row's user at once; keyboard moves go through the event
    // filter.
    connect(m_grid, &QTableWidget::cellClicked, this, [this](int row, int) { choose(row); });
    m_grid->installEventFilter(this);
    installEnterAsTab(this);
    // The list is read once at construction; saves update the local copy instead of reloading.
    load();
}

bool RightsEditor::eventFilter(QObject* watched, QEvent* event) {
    // Up and Down show the row that is current when the key goes down, before
    // the selection moves.
    if (watched == m_grid && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down) choose(m_grid->currentRow());
    }
    // The key is still passed on, so the grid moves its selection: Down on row 0 calls choose(0),
    // and row 1 is shown only by the next Up or Down or by a click.
    return QWidget::eventFilter(watched, event);
}

void RightsEditor::load() {
    // groupUsers fills m_users for this screen's group; when it fails the grid stays empty.
    if (!guarded([this] { m_users = groupUsers(m_db, m_group); })) return;
    m_grid->setRowCount(m_users.size());
    for (int i = 0; i < m_users.size(); ++i) {
        m_grid->setItem(i, 0, new QTableWidgetItem(QString::number(i + 1)));
        m_grid->setItem(i, 1, new QTableWidgetItem(m_users[i].name));
    }
    // The first user is selected and shown at once; an empty group leaves the name box and boxes
    // untouched.
    if (!m_users.isEmpty()) {
        m_grid->setCurrentCell(0, 1);
        choose(0);
    }
}

void RightsEditor::choose(int row) {
    // Also covers currentRow() returning -1 when the grid has no current row.
    if (row < 0 || row >= m_users.size()) return;
    const UserRights& u = m_users[row];
    m_name->setText(u.name);
    // rightsTicks gives no value when the stored flag does not fit this group, which leads into
    // the short-string branch.
    const auto ticks = rightsTicks(u.flag, m_group);
    if (!ticks) {
        // Set what the short string holds, then say it is incomplete.
        for (int i = 0; i < u.flag.size() && i < m_boxes.size(); ++i)
            m_boxes[i]->setChecked(u.flag.at(i) == QLatin1Char('1'));
        showMessage(QStringLiteral(" Data Hak Akses untuk nama ini kurang lengkap "), QString(), MessageIcon::Critical);
        return;
    }
    for (int i = 0; i < m_boxes.size(); ++i) m_boxes[i]->setChecked(ticks->at(i));
    // Only the complete branch reaches this line; the short-flag branch returns before it.
    markTypedClean(this);  // a stored user shown: only what is typed from here on asks
}

void RightsEditor::onSave() {
    bool saved = false;
    // The flag is built from the boxes as they stand, for whatever name is in the name box, not
    // necessarily the selected row.
    const QString flag = rightsFlag(ticksOf(m_boxes));
    // saveRights reports false when no user of that name exists in this group's store.
    if (!guarded([&] { saved = saveRights(m_db, m_group, m_name->text(), flag); })) return;
    if (!saved) {
        showMessage(QStringLiteral("User tidak terdaftar ! "), pesan());
        return;
    }
    // The match trims the typed name and ignores case, so "Budi " updates the row "budi", and
    // choosing that row again shows the saved ticks.
    for (UserRights& u : m_users)
        if (u.name.compare(m_name->text().trimmed(), Qt::CaseInsensitive) == 0) u.flag = flag;
    markTypedClean(this);  // stored: closing drops nothing
    showMessage(QStringLiteral("Data sudah disimpan !"), pesan());
}

// ---- customer cashier password ---------------------------------------------

CashierPasswordScreen::CashierPasswordScreen(Database& db, QWidget* parent) : QWidget(parent), m_db(db) {
    setObjectName(QStringLiteral("PasKasir"));
    setWindowTitle(QStringLiteral("Password Pelanggan"));
    setAttribute(Qt::WA_DeleteOnClose);
    auto* layout = new QVBoxLayout(this);
    auto* form = new QGridLayout;
    m_code = lineEdit(this, "Text3", 30);
    // Code and name are read-only on this screen; they are filled from outside before or while it
    // is open.
    m_code->setReadOnly(true);
    m_nameBox = lineEdit(this, "Text4", 100);
    m_nameBox->setReadOnly(true);
    m_old = lineEdit(this, "Text1", kCashierPasswordMax, true);
    m_new = lineEdit(this, "Text2", kCashierPasswordMax, true);
    m_oldLabel = new QLabel(QStringLiteral("Password Lama :"), this);
    form->addWidget(new QLabel(QStringLiteral("Kode   :"), this), 0, 0);
    form->addWidget(m_code, 0, 1);
    form->addWidget(new QLabel(QStringLiteral("Nama  :"), this), 1, 0);
    form->addWidget(m_nameBox, 1, 1);
    form->addWidget(m_oldLabel, 2, 0);
    form->addWidget(m_old, 2, 1);
    form->addWidget(new QLabel(QStringLiteral("Password Baru  :"), this), 3, 0);
    form->addWidget(m_new, 3, 1);
    layout->addLayout(form);
    auto* buttons = new QHBoxLayout;
    m_save = button(this, "Command1", QStringLiteral("Simpan"));
    // Save stays off until applyLayout or confirmOld turns it on.
    m_save->setEnabled(false);
    auto* quit = button(this, "Command2", QStringLiteral("Keluar"));
    buttons->addWidget(m_save);
    buttons->addWidget(quit);
    layout->addLayout(buttons);
    m_old->setProperty("bxOwnEnter", true);
    // Enter in the old-password box checks it against the stored one instead of moving on.
    connect(m_old, &QLineEdit::returnPressed, this, &CashierPasswordScreen::confirmOld);
    // The customer list may fill the code into a screen already open.
    connect(m_code, &QLineEdit::textChanged, this, [this] {
        // Before the screen is shown the change is left for showEvent, which applies the layout
        // anyway.
        if (isVisible()) applyLayout();
    });
    connect(m_save, &QPushButton::clicked, this, &CashierPasswordScreen::onSave);
    connect(quit, &QPushButton::clicked, this, &QWidget::close);
    installEnterAsTab(this);
}

void CashierPasswordScreen::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Runs on every show, so a screen shown again reflects the password stored at that moment.
    applyLayout();
}

void CashierPasswordScreen::applyLayout() {
    // The two layouts follow the stored password, not what the caller passed.
    std::optional<QString> stored;
    if (!guarded([&] { stored = cashierPassword(m_db, m_code->text()); })) return;
    // No stored password, or one that trims to empty (such as "   "), hides the old-password row
    // and opens the new box and Save straight away.
    if (!stored || stored->trimmed().isEmpty()) {
        m_oldLabel->hide();
        m_old->hide();
        m_new->setEnabled(true);
        m_save->setEnabled(true);
        m_new->setFocus();
    } else {
        m_oldLabel->show();
        m_old->show();
        m_new->setEnabled(false);
        m_save->setEnabled(false);
        m_old->setFocus();
    }
}

void CashierPasswordScreen::confirmOld() {
    std::optional<QString> stored;
    // The stored password is read again here rather than kept from applyLayout, so a change in
    // between is seen.
    if (!guarded([&] { stored = cashierPassword(m_db, m_code->text()); })) return;
    // A missing customer fails the same way as a wrong password, with the boxes left as typed.
    if (!stored || !cashierPasswordMatches(*stored, m_old->text())) {
        showMessage(QStringLiteral(" Password salah... "), QString(), MessageIcon::None);
        return;
    }
    m_save->setEnabled(true);
    m_new->setEnabled(true);
    m_new->setFocus();
}

void CashierPasswordScreen::onSave() {
    // An enabled new-password box is the gate: both the no-password layout and a confirmed old
    // password enable it.
    if (!m_new->isEnabled()) {
        showMessage(QStringLiteral(" Masukkan Password lama terlebih dahulu ... "), QString(), MessageIcon::None);
        m_old->setFocus();
        return;
    }
    // Declining the confirmation returns with nothing saved and the boxes as typed.
    if (!askDestructive(QStringLiteral("Yakin ingin mengganti password dengan yang baru ?"),
                        QStringLiteral("Konfirmasi")))
        return;
    bool saved = false;
    if (!guarded([&] { saved = setCashierPassword(m_db, m_code->text(), m_new->text()); })) return;
    // setCashierPassword reports false when the code names no registered customer.
    if (!saved) {
        showMessage(QStringLiteral("Pelanggan tidak terdaftar !"), pesan());
        return;
    }
    markTypedClean(this);  // stored: closing drops nothing
    showMessage(QStringLiteral(" Password baru sudah disimpan... "), QString(), MessageIcon::None);
    close();
}

// ---- reminder --------------------------------------------------------------

ReminderScreen::ReminderScreen(Database& db, QWidget* parent) : QWidget(parent), m_db(db) {
    setObjectName(QStringLiteral("Reminder"));
    setWindowTitle(QStringLiteral("Reminder"));
    setAttribute(Qt::WA_DeleteOnClose);
    auto* layout = new QVBoxLayout(this);
    auto* heading = new QLabel(QStringLiteral("Reminder (pengingat)"), this);
    QFont f = heading->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 4);
    heading->setFont(f);
    layout->addWidget(heading);
    // One entry per panel: group caption, button object name, button caption, explanatory text,
    // and whether it covers receivables or payables.
    const struct {
        const char* panel;
        const char* name;
        const char* caption;
        const char* text;
        bool receivables;
    } panels[] = {
        {"Piutang", "Command2", "Piutang Yang Harus Ditagih ",
         "Untuk melihat daftar pelanggan yang seharusnya sudah melakukan pembayaran lihat datanya disini", true},
        {"Hutang", "Command1", "Hutang Yang Harus Dibayar ",
         "Jika Anda ingin mengatur pembayaran hutang Anda, maka Anda dapat melihat jadwal hutang yang jatuh tempo "
         "disini",
         false},
    };
    for (const auto& p : panels) {
        auto* box = new QGroupBox(QString::fromLatin1(p.panel), this);
        auto* l = new QVBoxLayout(box);
        auto* text = new QLabel(QString::fromLatin1(p.text), box);
        text->setWordWrap(true);
        l->addWidget(text);
        auto* b = button(box, p.name, QString::fromLatin1(p.caption));
        l->addWidget(b);
        const bool receivables = p.receivables;
        // The flag is captured by value, since p is gone once the loop ends.
        connect(b, &QPushButton::clicked, this, [this, receivables] { openDue(receivables); });
        layout->addWidget(box);
    }
    installEnterAsTab(this);
}

void ReminderScreen::openDue(bool receivables) {
    DueToday due;
    // Counts are taken for the date clock::today() returns; a failed read returns before any
    // message or screen.
    if (!guarded([&] { due = dueOn(m_db, clock::today()); })) return;
    // A zero count only adds a message; the due list below opens in either case.
    if (receivables && due.receivables == 0)
        showMessage(QStringLiteral("Tidak ada piutang yang ditagih hari ini !"), pesan());
    if (!receivables && due.payables == 0)
        showMessage(QStringLiteral("Tidak ada hutang yang harus dibayar hari ini !"), pesan());
    // The due list is opened through the registry by its registered name.
    openScreen(receivables ? QStringLiteral("Bpiutang2") : QStringLiteral("Bhutang2"));
}

// Each factory captures db by reference, so the database has to outlive every screen opened from
// the registry.
void registerUserScreens(Database& db) {
    registerScreen(QStringLiteral("frmtambah"),
                   [&db] { return typedDataGuarded(new NewUserScreen(db, UserGroup::Accounting)); });
    registerScreen(QStringLiteral("frmtambah2"),
                   [&db] { return typedDataGuarded(new NewUserScreen(db, UserGroup::Cashier)); });
    registerScreen(QStringLiteral("ganti"), [&db] { return typedDataGuarded(new PasswordScreen(db)); });
    registerScreen(QStringLiteral("Userlist"),
                   [&db] { return typedDataGuarded(new RightsEditor(db, UserGroup::Accounting)); });
    registerScreen(QStringLiteral("UserList2"),
                   [&db] { return typedDataGuarded(new RightsEditor(db, UserGroup::Cashier)); });
    registerScreen(QStringLiteral("PasKasir"), [&db] { return typedDataGuarded(new CashierPasswordScreen(db)); });
    // The reminder is not wrapped by typedDataGuarded; it has no text boxes, only buttons that
    // open other screens.
    registerScreen(QStringLiteral("Reminder"), [&db] { return new ReminderScreen(db); });
}

}  // namespace bx
