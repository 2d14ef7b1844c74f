/*
 * Builds the account chooser. `fill` lists the accounts for one filter with no row selected.
 * Selecting a row copies its number and name into the boxes and enables the pick buttons. `bind`
 * attaches one hand-back to one of three named pick buttons and hides the other two. `choose` is
 * reached by a pick button, a double-click or Enter in the list; it closes the chooser and passes
 * the chosen account to the hand-back. `showAdjustmentChooser` does these in order: fill for the
 * side, bind, show, then focus the list.
 */
#include "inventory/ui/ppenyesuaian.h"

#include "platform/ui/message_box.h"
#include "platform/ui/widgets.h"
#include "platform/ui/window_host.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace bx {

const QStringList& Ppenyesuaian::pickButtonNames() {
    // Built once; these names are used both to find and enable the buttons and to check what
    // `bind` accepts.
    static const QStringList names = objectNames({"cmdpilih", "cmdpilih2", "cmdpilih3"});
    return names;
}

Ppenyesuaian::Ppenyesuaian(Database& db, QWidget* parent) : QWidget(parent), m_db(db) {
    setObjectName(QStringLiteral("Ppenyesuaian"));
    setWindowTitle(QStringLiteral("Pilih Perkiraan"));
    setAttribute(Qt::WA_DeleteOnClose);

    auto* layout = new QVBoxLayout(this);
    m_loss =
        label(this, "Label1", QStringLiteral("Pilih Perkiraan Yang Akan Digunakan Untuk\nMemasukkan Jumlah Kerugian"));
    m_gain = label(this, "Label2",
                   QStringLiteral("Pilih Perkiraan Yang Akan Digunakan Untuk\nMemasukkan Jumlah Keuntungan"));
    for (QLabel* caption : {m_loss, m_gain}) {
        QFont bold = caption->font();
        bold.setBold(true);
        caption->setFont(bold);
        layout->addWidget(caption);
    }
    // The loss caption shows by default; `fill` picks one or the other.
    m_gain->hide();

    m_list = new QTreeWidget(this);
    m_list->setObjectName(QStringLiteral("ListView1"));
    m_list->setRootIsDecorated(false);
    m_list->setHeaderLabels(
        {QStringLiteral("No. Perkiraan"), QStringLiteral("Nama Perkiraan"), QStringLiteral("Group")});
    m_list->header()->setStretchLastSection(false);
    m_list->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    m_list->header()->setSectionResizeMode(1, QHeaderView::Stretch);
    m_list->header()->setSectionResizeMode(2, QHeaderView::ResizeToContents);
    m_list->setMinimumSize(460, 240);
    // The filter makes Enter in the list choose.
    m_list->installEventFilter(this);
    layout->addWidget(m_list);

    auto* chosenRow = new QHBoxLayout;
    m_number = box(this, "Text1", true);
    m_name = box(this, "Text2", true);
    chosenRow->addWidget(m_number, 1);
    chosenRow->addWidget(m_name, 3);
    layout->addLayout(chosenRow);

    // The re-stock's: the item's total quantity and the place re-stocked.
    auto* restockRow = new QHBoxLayout;
    m_total = box(this, "Text3", true);
    m_gudang = new QCheckBox(QStringLiteral("Gudang"), this);
    m_gudang->setObjectName(QStringLiteral("Check1"));
    // Checked and hidden until a caller such as the search screen sets and shows it.
    m_gudang->setChecked(true);
    m_total->hide();
    m_gudang->hide();
    restockRow->addWidget(m_total);
    restockRow->addWidget(m_gudang);
    layout->addLayout(restockRow);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    // All three pick buttons call `choose`; `bind` later leaves one visible.
    addPickButtons(this, buttons, pickButtonNames(), [this] { choose(); });
    layout->addLayout(buttons);

    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    connect(m_list, &QTreeWidget::itemSelectionChanged, this, &Ppenyesuaian::takeRow);
    connect(m_list, &QTreeWidget::itemDoubleClicked, this, [this] { choose(); });
}

// The loss side lists BiayaOrHpp accounts and the gain side PendapatanOrHpp ones; the flag picks
// the caption.
void Ppenyesuaian::isi_data() { fill(AccountFilter::BiayaOrHpp, false); }
void Ppenyesuaian::isi_data2() { fill(AccountFilter::PendapatanOrHpp, true); }

void Ppenyesuaian::fill(AccountFilter filter, bool gain) {
    m_gain->setVisible(gain);
    m_loss->setVisible(!gain);
    std::vector<PickAccount> accounts;
    // A failed load leaves the list empty.
    if (!guarded([&] { accounts = filterAccounts(m_db, filter); })) accounts.clear();
    m_list->clear();
    for (const PickAccount& a : accounts) new QTreeWidgetItem(m_list, {a.perkiraan, a.deskripsi, a.grup});
    // The list opens on no account: a revenue account such as sales heads
    // it, and a difference is booked only where the clerk chose to book it
    // (the arrows or a click choose; "Pilih" waits for a choice).
    m_list->setCurrentItem(nullptr);
    m_list->clearSelection();
    // With nothing selected, this empties both boxes and disables the pick buttons.
    takeRow();
}

QTreeWidgetItem* Ppenyesuaian::selectedRow() const {
    // The row chosen is the one selected: the list's keys put its cursor on
    // the first row as it takes the focus without choosing it.
    const QList<QTreeWidgetItem*> selected = m_list->selectedItems();
    return selected.isEmpty() ? nullptr : selected.first();
}

void Ppenyesuaian::takeRow() {
    const QTreeWidgetItem* item = selectedRow();
    m_number->setText(item ? item->text(0) : QString());
    m_name->setText(item ? item->text(1) : QString());
    // The pick buttons are enabled only while a row is selected.
    for (const QString& name : pickButtonNames())
        if (auto* pick = findChild<QPushButton*>(name)) pick->setEnabled(item != nullptr);
}

PickAccount Ppenyesuaian::chosen() const {
    const QTreeWidgetItem* item = selectedRow();
    // Number and name come from the boxes, which `takeRow` filled from the same selected row; the
    // group comes from the row's third column.
    return {m_number->text(), m_name->text(), item ? item->text(2) : QString()};
}

bool Ppenyesuaian::bind(const QString& button, HandBack handBack) {
    // Binds once only. A second call, an empty hand-back, or a name outside the three returns
    // false and changes nothing; e.g. after `bind("cmdpilih", f)`, `bind("cmdpilih2", g)` is
    // refused.
    if (m_handBack || !handBack || !pickButtonNames().contains(button)) return false;
    auto* pick = findChild<QPushButton*>(button);
    if (!pick) return false;
    m_handBack = std::move(handBack);
    for (const QString& name : pickButtonNames())
        if (auto* other = findChild<QPushButton*>(name)) other->setVisible(other == pick);
    return true;
}

void Ppenyesuaian::choose() {
    // Without a bound hand-back, or with no selection, a pick does nothing.
    if (!m_handBack || !selectedRow() || m_number->text().isEmpty()) return;
    const PickAccount account = chosen();
    // The hand-back may open screens or close this one: run it on a copy.
    const HandBack handBack = m_handBack;
    // The chooser closes before the hand-back opens the next screen.
    close();
    handBack(account);
}

bool Ppenyesuaian::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_list && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            choose();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

Ppenyesuaian* showAdjustmentChooser(Database& db, AdjustmentSide side, const QString& button,
                                    Ppenyesuaian::HandBack handBack) {
    auto* chooser = new Ppenyesuaian(db);
    // Any side but Gain gets the loss list.
    if (side == AdjustmentSide::Gain)
        chooser->isi_data2();
    else
        chooser->isi_data();
    // The result of `bind` is not checked; if binding fails, `choose` does nothing.
    chooser->bind(button, std::move(handBack));
    showChildWindow(chooser);
    chooser->list()->setFocus();
    return chooser;
}

}  // namespace bx
