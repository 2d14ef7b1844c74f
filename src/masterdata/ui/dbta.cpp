/*
 * Lists the inactive items and lets the user search them by code or by name and make the current
 * one active again. The grid has a hidden first column, then code and name. The constructor builds
 * the widgets and fills the grid with every inactive item through isi_data. cari replaces the rows
 * with a search's hits, and aktifkan reactivates the code in the current row, refills the whole
 * list and emits reactivated. The event filter on the grid and the two radio buttons turns Enter,
 * Escape and Space into these actions. A reactivation whose guarded call returns false neither
 * refills nor emits.
 */
#include "masterdata/ui/dbta.h"

#include "core/ui/screen_registry.h"
#include "masterdata/item_upkeep.h"
#include "platform/messages.h"
#include "platform/ui/message_box.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace bx {

DBTA::DBTA(Database& db, QWidget* parent) : QWidget(parent), m_db(db) {
    setObjectName(QStringLiteral("DBTA"));
    setWindowTitle(QStringLiteral("Barang Tidak Aktif"));
    setAttribute(Qt::WA_DeleteOnClose);
    auto* layout = new QVBoxLayout(this);
    auto* heading = new QLabel(QStringLiteral("Daftar Barang Tidak Aktif"), this);
    QFont f = heading->font();
    f.setBold(true);
    heading->setFont(f);
    layout->addWidget(heading);

    auto* search = new QHBoxLayout;
    m_text = new QLineEdit(this);
    m_text->setObjectName(QStringLiteral("Text2"));
    auto* method = new QGroupBox(QStringLiteral("Metode Pencarian"), this);
    auto* methodLayout = new QHBoxLayout(method);
    m_byCode = new QRadioButton(QStringLiteral("Berdasarkan Kode"), method);
    m_byCode->setObjectName(QStringLiteral("Option1"));
    m_byName = new QRadioButton(QStringLiteral("Berdasarkan Nama"), method);
    m_byName->setObjectName(QStringLiteral("Option2"));
    // Name is the default method, so cari searches names unless "Berdasarkan Kode" is picked.
    m_byName->setChecked(true);
    methodLayout->addWidget(m_byCode);
    methodLayout->addWidget(m_byName);
    m_cari = new QPushButton(QStringLiteral("Mulai cari"), this);
    m_cari->setObjectName(QStringLiteral("Command2"));
    // The button starts disabled, and the textChanged connection below enables it only while the
    // box holds text. Enter in the box still reaches cari through returnPressed.
    m_cari->setEnabled(false);
    search->addWidget(m_text);
    search->addWidget(method);
    search->addWidget(m_cari);
    layout->addLayout(search);

    m_grid = new QTableWidget(this);
    m_grid->setObjectName(QStringLiteral("flexgrid"));
    m_grid->setColumnCount(3);
    m_grid->setHorizontalHeaderLabels({QString(), QStringLiteral("Kode"), QStringLiteral("Nama Barang")});
    m_grid->setColumnHidden(0, true);
    // Integer division gives widths of 83 and 220 pixels for the code and name columns.
    m_grid->setColumnWidth(1, 1250 / 15);
    m_grid->setColumnWidth(2, 3300 / 15);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setTabKeyNavigation(false);  // Tab leaves the list, the arrows walk it
    m_grid->verticalHeader()->hide();
    // This filter is what turns Enter on the list into reactivation and Escape into a return to
    // the item list.
    m_grid->installEventFilter(this);
    layout->addWidget(m_grid);

    auto* buttons = new QHBoxLayout;
    auto* aktif = new QPushButton(QStringLiteral("Aktifkan lagi"), this);
    aktif->setObjectName(QStringLiteral("Command1"));
    auto* keluar = new QPushButton(QStringLiteral("Keluar"), this);
    keluar->setObjectName(QStringLiteral("cmdkeluar"));
    buttons->addStretch();
    buttons->addWidget(aktif);
    buttons->addWidget(keluar);
    layout->addLayout(buttons);

    m_text->installEventFilter(this);
    m_byCode->installEventFilter(this);
    m_byName->installEventFilter(this);
    connect(m_text, &QLineEdit::textChanged, this, [this](const QString& t) { m_cari->setEnabled(!t.isEmpty()); });
    connect(m_text, &QLineEdit::returnPressed, this, &DBTA::cari);
    connect(m_cari, &QPushButton::clicked, this, &DBTA::cari);
    connect(aktif, &QPushButton::clicked, this, &DBTA::aktifkan);
    // A double-click anywhere reactivates the current row; the row and column the signal carries
    // are not used, since aktifkan reads currentRow itself.
    connect(m_grid, &QTableWidget::cellDoubleClicked, this, &DBTA::aktifkan);
    connect(keluar, &QPushButton::clicked, this, &QWidget::close);
    // The window opens with every inactive item already listed.
    isi_data();
}

// setRowCount drops rows past the new count and each remaining row's code and name cells are
// replaced, so no row of an earlier fill survives. The hidden column 0 is left unset.
void DBTA::fill(const std::vector<InactiveItem>& rows) {
    m_grid->setRowCount(int(rows.size()));
    for (int r = 0; r < int(rows.size()); ++r) {
        m_grid->setItem(r, 1, new QTableWidgetItem(rows[size_t(r)].kode));
        m_grid->setItem(r, 2, new QTableWidgetItem(rows[size_t(r)].nama));
    }
    // The first row is made current, so Enter or "Aktifkan lagi" acts at once; with no rows
    // nothing is current.
    if (!rows.empty()) m_grid->setCurrentCell(0, 1);
}

void DBTA::isi_data() {
    // The whole unfiltered list, read again from the database on every call.
    guarded([this] { fill(inactiveItems(m_db)); });
}

// The method comes from the radio buttons and the text is passed as typed.
void DBTA::cari() {
    guarded([this] {
        const auto rows =
            searchInactiveItems(m_db, m_byCode->isChecked() ? ItemSearchBy::Code : ItemSearchBy::Name, m_text->text());
        // No hits keep the rows already shown. The search text is selected, so the next typing
        // replaces the term that found nothing.
        if (rows.empty()) {
            showMessage(QStringLiteral("Data Tidak Ditemukan!"));
            m_text->setFocus();
            m_text->selectAll();
            return;
        }
        fill(rows);
        // Focus moves to the hits so the arrows and Enter work on them straight away.
        m_grid->setFocus();
    });
}

void DBTA::aktifkan() {
    // The code is read from column 1 of the current row. With no current row or no cell there the
    // code is an empty QString, and it is still handed to reactivateItem.
    const int row = m_grid->currentRow();
    const QString kode = row >= 0 && m_grid->item(row, 1) ? m_grid->item(row, 1)->text() : QString();
    // A failed guarded call stops here: no refill and no signal.
    if (!guarded([&] { reactivateItem(m_db, kode); })) return;
    // The refill is the full list, not the last search, so the reactivated item drops out and the
    // search filter is gone.
    isi_data();
    // Emitted after the refill, so listeners see this window already updated.
    emit reactivated();
}

bool DBTA::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Enter on the list is consumed so the grid does not handle it as well.
        if (watched == m_grid && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
            aktifkan();
            return true;
        }
        // Escape opens the "Dbarang" screen first and then closes this one, which deletes itself
        // on close.
        if (watched == m_grid && key == Qt::Key_Escape) {
            openScreen(QStringLiteral("Dbarang"));
            close();
            return true;
        }
        // Space on either radio button checks it and jumps to the search text, consumed so the
        // button does not toggle it again.
        if ((watched == m_byCode || watched == m_byName) && key == Qt::Key_Space) {
            static_cast<QRadioButton*>(watched)->setChecked(true);
            m_text->setFocus();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace bx
