/*
 * Three windows for assembling groups: Dassembling lists the active groups and opens
 * Isigroupassembling to add or edit one, and GroupAssTA to list the inactive ones. Both lists are
 * built by groupGrid and filled by fillGroupGrid, whose hidden first column carries each group's
 * id for currentGroupId. The entry and inactive windows keep a QPointer to the list that opened
 * them. After a successful write they refill it, and an edit also refills its open inactive list;
 * once the list has closed, the pointer is null and they skip it.
 */
#include "production/ui/dassembling.h"

#include "platform/messages.h"
#include "platform/ui/close_guard.h"
#include "platform/ui/enter_as_tab.h"
#include "platform/ui/escape_key.h"
#include "platform/ui/list_blocks.h"
#include "platform/ui/message_box.h"
#include "platform/ui/widgets.h"
#include "platform/ui/window_host.h"
#include "production/assembling_groups.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTableWidget>
#include <QVBoxLayout>

namespace bx {
namespace {

// The grid of both group lists: the hidden id, the running number (centred)
// and the name.
QTableWidget* groupGrid(QWidget* parent, int nameTwips) {
    // Builds a read-only, single-row-select grid; widths are given in twips and the id column's
    // width of 0 keeps it out of view.
    auto* grid = new QTableWidget(parent);
    grid->setObjectName(QStringLiteral("MSFlexGrid1"));
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setTabKeyNavigation(false);  // Tab goes on to the buttons
    grid->verticalHeader()->setVisible(false);
    setGridColumns(grid, {{"", 0}, {"No", 800}, {"Nama Group", nameTwips}});
    // Twips to pixels at 15 per pixel, plus room for the frame: 800 + 5950 = 6750 twips gives 450
    // + 24 = 474 pixels.
    grid->setMinimumWidth((800 + nameTwips) / 15 + 24);
    return grid;
}

// Fills the grid with the active or the inactive groups; a failed read leaves it empty, since the
// rows are cleared whatever the read gave.
void fillGroupGrid(Database& db, QTableWidget* grid, bool active) {
    std::vector<AssemblingGroup> groups;
    guarded([&] { groups = assemblingGroups(db, active); });
    grid->setRowCount(0);
    for (int i = 0; i < int(groups.size()); ++i) {
        // Column 0 the id, column 1 the running number from 1, column 2 the name.
        setGridRow(grid, i, {QString::number(groups[size_t(i)].id), QString::number(i + 1), groups[size_t(i)].nama},
                   {});
        grid->item(i, 1)->setTextAlignment(Qt::AlignCenter);
    }
    // The first row is made current so edit and activate have a target without a click.
    if (!groups.empty()) grid->setCurrentCell(0, 1);
}

// The id of the grid's current row; 0 when there is none.
int currentGroupId(const QTableWidget* grid) {
    const int row = grid->currentRow();
    const QTableWidgetItem* item = row >= 0 ? grid->item(row, 0) : nullptr;
    // A missing item or an id text that is not a number also gives 0.
    return item ? item->text().toInt() : 0;
}

// A button shown by its icon alone; the tip doubles as its accessible name because it has no text.
QPushButton* iconButton(QWidget* parent, const char* name, QStyle::StandardPixmap icon, const QString& tip) {
    QPushButton* b = button(parent, name, QString(), tip);
    b->setIcon(parent->style()->standardIcon(icon));
    b->setIconSize(QSize(32, 32));
    b->setAccessibleName(tip);
    return b;
}

QLabel* groupHeading(QWidget* parent, const QString& text) {
    QLabel* heading = label(parent, "Label1", text);
    QFont font = heading->font();
    font.setBold(true);
    // The heading is bold and two points larger than the widget's font.
    font.setPointSize(font.pointSize() + 2);
    heading->setFont(font);
    return heading;
}

}  // namespace

Dassembling::Dassembling(Database& db, QWidget* parent) : QWidget(parent), m_db(db) {
    setObjectName(QStringLiteral("dassembling"));
    setWindowTitle(QStringLiteral("Daftar Group Assembling"));
    setAttribute(Qt::WA_DeleteOnClose);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(groupHeading(this, QStringLiteral("DAFTAR GROUP ASSEMBLING")));
    m_grid = groupGrid(this, 5950);
    layout->addWidget(m_grid, 1);
    auto* row = new QHBoxLayout;
    auto* baru = iconButton(this, "Command1", QStyle::SP_FileIcon, QStringLiteral("Group baru"));
    auto* edit = iconButton(this, "Command2", QStyle::SP_FileDialogDetailedView, QStringLiteral("Edit group"));
    auto* tidakAktif =
        iconButton(this, "Command3", QStyle::SP_DirClosedIcon, QStringLiteral("Daftar group tidak aktif"));
    for (QPushButton* b : {baru, edit, tidakAktif}) row->addWidget(b);
    row->addStretch(1);
    layout->addLayout(row);
    connect(baru, &QPushButton::clicked, this, &Dassembling::newGroup);
    connect(edit, &QPushButton::clicked, this, &Dassembling::editGroup);
    connect(tidakAktif, &QPushButton::clicked, this, &Dassembling::showInactive);
    // A double-click on a row edits it, as the Edit button does.
    connect(m_grid, &QTableWidget::cellDoubleClicked, this, &Dassembling::editGroup);
    isi_data();
    m_grid->setFocus();
}

void Dassembling::isi_data() { fillGroupGrid(m_db, m_grid, true); }

void Dassembling::newGroup() {
    auto* f = new Isigroupassembling(m_db, this);
    // The last entry window opened is kept in m_form, the inactive list in m_inactive, which
    // update reaches through inactive().
    m_form = f;
    showChildWindow(f);
}

void Dassembling::editGroup() {
    const int row = m_grid->currentRow();
    // A current row without a name cell is treated as nothing to edit.
    if (row < 0 || !m_grid->item(row, 2)) return;  // nothing listed: nothing to edit
    auto* f = new Isigroupassembling(m_db, this);
    // The form is given the row's id and current name, so it opens in edit mode.
    f->edit(currentGroupId(m_grid), m_grid->item(row, 2)->text());
    m_form = f;
    showChildWindow(f);
}

void Dassembling::showInactive() {
    auto* f = new GroupAssTA(m_db, this);
    m_inactive = f;
    showChildWindow(f);
}

// Opens as a new-group form: the inactive tick box and the update button stay hidden until edit().
Isigroupassembling::Isigroupassembling(Database& db, QPointer<Dassembling> list, QWidget* parent)
    : QWidget(parent), m_db(db), m_list(std::move(list)) {
    setObjectName(QStringLiteral("Isigroupassembling"));
    setWindowTitle(QStringLiteral("Isi Data Group Assembling"));
    setAttribute(Qt::WA_DeleteOnClose);
    auto* layout = new QVBoxLayout(this);
    m_heading = groupHeading(this, QStringLiteral("ISI DATA GROUP ASSEMBLING"));
    layout->addWidget(m_heading);
    auto* nameRow = new QHBoxLayout;
    m_nama = box(this, "Text1");
    m_nama->setMinimumWidth(260);
    m_id = box(this, "Text2", true);
    m_id->setVisible(false);
    nameRow->addWidget(new QLabel(QStringLiteral("Nama Group"), this));
    nameRow->addWidget(m_nama, 1);
    layout->addLayout(nameRow);
    m_tidakAktif = new QCheckBox(QStringLiteral(" Tidak Aktif"), this);
    m_tidakAktif->setObjectName(QStringLiteral("Check1"));
    m_tidakAktif->setVisible(false);
    layout->addWidget(m_tidakAktif);
    auto* row = new QHBoxLayout;
    m_simpan = iconButton(this, "Command1", QStyle::SP_DialogSaveButton, QStringLiteral("Simpan group baru"));
    m_update = iconButton(this, "Command3", QStyle::SP_DialogApplyButton, QStringLiteral("Simpan perubahan"));
    m_update->setVisible(false);
    auto* tutup = iconButton(this, "Command2", QStyle::SP_DialogCloseButton, QStringLiteral("Tutup"));
    for (QPushButton* b : {m_simpan, m_update, tutup}) row->addWidget(b);
    row->addStretch(1);
    layout->addLayout(row);
    connect(m_simpan, &QPushButton::clicked, this, &Isigroupassembling::simpan);
    connect(m_update, &QPushButton::clicked, this, &Isigroupassembling::update);
    connect(tutup, &QPushButton::clicked, this, &QWidget::close);
    installEnterAsTab(this);
    escapeClicks(this, tutup);
    guardTypedData(this);
    m_nama->setFocus();
}

// Switches the form to editing the group `id`, kept in the hidden Text2 box for update.
void Isigroupassembling::edit(int id, const QString& nama) {
    m_id->setText(QString::number(id));
    m_nama->setText(nama);
    m_heading->setText(QStringLiteral("EDIT DATA GROUP ASSEMBLING"));
    m_tidakAktif->setVisible(true);
    m_update->setVisible(true);
    // The edit stores the edit only: no further group under the edited name.
    m_simpan->setVisible(false);
    m_nama->setFocus();
}

// After an add the form stays open with the name cleared for the next group, and the list is
// refilled; a failed add leaves the name in place.
void Isigroupassembling::simpan() {
    if (!guarded([&] { addAssemblingGroup(m_db, m_nama->text()); })) return;
    m_nama->clear();
    m_nama->setFocus();
    if (m_list) m_list->isi_data();
    showMessage(QStringLiteral("Data berhasil disimpan!"), pesan());
}

// Stores the new name and the inactive tick for the group id in the hidden box, then refills both
// lists, since the tick can move the group from one to the other. A failed update keeps the form
// open.
void Isigroupassembling::update() {
    if (!guarded([&] {
            updateAssemblingGroup(m_db, m_id->text().trimmed().toInt(), m_nama->text(), m_tidakAktif->isChecked());
        }))
        return;
    if (m_list) {
        m_list->isi_data();
        if (GroupAssTA* inactive = m_list->inactive()) inactive->isi_data();
    }
    showMessage(QStringLiteral("Update data berhasil!"), pesan());
    markTypedClean(this);  // stored: closing drops nothing
    close();
}

// Lists the inactive groups; its only action is to make the current one active again.
GroupAssTA::GroupAssTA(Database& db, QPointer<Dassembling> list, QWidget* parent)
    : QWidget(parent), m_db(db), m_list(std::move(list)) {
    setObjectName(QStringLiteral("groupAssTA"));
    setWindowTitle(QStringLiteral("Daftar Group Assembling Tidak Aktif"));
    setAttribute(Qt::WA_DeleteOnClose);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(groupHeading(this, QStringLiteral("DAFTAR GROUP ASSEMBLING TIDAK AKTIF")));
    m_grid = groupGrid(this, 5940);
    layout->addWidget(m_grid, 1);
    auto* row = new QHBoxLayout;
    auto* aktif = iconButton(this, "Command1", QStyle::SP_DialogYesButton, QStringLiteral("Aktifkan group"));
    auto* tutup = iconButton(this, "Command2", QStyle::SP_DialogCloseButton, QStringLiteral("Tutup"));
    row->addWidget(aktif);
    row->addWidget(tutup);
    row->addStretch(1);
    layout->addLayout(row);
    connect(aktif, &QPushButton::clicked, this, &GroupAssTA::activate);
    connect(tutup, &QPushButton::clicked, this, &QWidget::close);
    escapeClicks(this, tutup);
    isi_data();
    m_grid->setFocus();
}

void GroupAssTA::isi_data() { fillGroupGrid(m_db, m_grid, false); }

void GroupAssTA::activate() {
    const int id = currentGroupId(m_grid);
    // An id of 0 means no row is current, so there is nothing to activate.
    if (id == 0) {
        showMessage(QStringLiteral("Tidak ada data !"), {});
        return;
    }
    if (!guarded([&] { activateAssemblingGroup(m_db, id); })) return;
    // Both grids are refilled: the group leaves this list and joins the active one.
    isi_data();
    if (m_list) m_list->isi_data();
    showMessage(QStringLiteral("Data berhasil diaktifkan !"), {});
}

}  // namespace bx
