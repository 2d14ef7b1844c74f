/*
 * Builds the six-tab chart-of-accounts window: each tab has a caption label and a three-column
 * list of one account group, read from the database. "Isi baru" and "Edit" pass the current tab
 * index, and for Edit the highlighted account number, to one process-wide opener callback. A
 * registry of open windows lets a later setAccountEntryOpener call switch their buttons on or off.
 * Delete asks for confirmation, removes the account and refills the tab shown. Tab 0 is filled at
 * construction and the other tabs each time they become current.
 */
#include "ledger/ui/perkiraan.h"

#include "ledger/accounts.h"
#include "platform/messages.h"
#include "platform/ui/message_box.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace bx {
namespace {

// A function-local static, so one opener exists for the whole process; it stays empty until
// setAccountEntryOpener installs one, and the buttons check for that before calling it.
AccountEntryOpener& entryOpener() {
    static AccountEntryOpener opener;
    return opener;
}

// The open lists, so that an entry screen installed later enables their buttons.
QList<QPointer<Perkiraan>>& openLists() {
    // The windows delete themselves on close (WA_DeleteOnClose), so a QPointer entry turns null
    // instead of dangling, and users of the list test it before touching the window.
    static QList<QPointer<Perkiraan>> lists;
    return lists;
}

}  // namespace

// Replaces the opener first, then refreshes every list still open, so their Add and Edit buttons
// match the new opener at once.
void setAccountEntryOpener(AccountEntryOpener opener) {
    entryOpener() = std::move(opener);
    for (const QPointer<Perkiraan>& list : std::as_const(openLists()))
        if (list) list->refreshEntryButtons();
}

Perkiraan::Perkiraan(Database& db, QWidget* parent) : QWidget(parent), m_db(db) {
    setObjectName(QStringLiteral("perkiraan"));
    setWindowTitle(QStringLiteral("Nomor Perkiraan"));
    setAttribute(Qt::WA_DeleteOnClose);

    auto* layout = new QVBoxLayout(this);
    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("SSTab1"));
    const auto& groups = accountGroups();
    // Exactly six pages; accountGroups() is indexed 0 to 5 here, in fill and for the captions, so
    // it must hold at least six entries.
    for (int i = 0; i < 6; ++i) {
        auto* page = new QWidget(m_tabs);
        auto* pageLayout = new QVBoxLayout(page);
        auto* label = new QLabel(page);
        label->setObjectName(QStringLiteral("Label%1").arg(i + 1));
        auto* list = new QTreeWidget(page);
        list->setObjectName(QStringLiteral("ListView%1").arg(i + 1));
        list->setRootIsDecorated(false);
        list->setHeaderLabels({QStringLiteral("No. Perkiraan "), QStringLiteral("Nama Perkiraan"),
                               QStringLiteral("Level")});
        // Numbers and names always show whole: their columns follow their
        // longest entry (the list scrolls sideways when the window is narrower).
        list->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
        list->header()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
        list->header()->setStretchLastSection(true);
        list->setTextElideMode(Qt::ElideNone);
        pageLayout->addWidget(label);
        pageLayout->addWidget(list);
        m_tabs->addTab(page, QString::fromLatin1(groups[static_cast<size_t>(i)].tab));
        m_labels[static_cast<size_t>(i)] = label;
        m_lists[static_cast<size_t>(i)] = list;
    }
    layout->addWidget(m_tabs);

    auto* buttons = new QHBoxLayout;
    auto* add = new QPushButton(QStringLiteral("Isi baru"), this);
    add->setObjectName(QStringLiteral("Command1"));
    auto* remove = new QPushButton(QStringLiteral("Hapus"), this);
    remove->setObjectName(QStringLiteral("cmdhapus"));
    auto* edit = new QPushButton(QStringLiteral("Edit"), this);
    edit->setObjectName(QStringLiteral("cmdkoreksi"));
    auto* quit = new QPushButton(QStringLiteral("Keluar"), this);
    quit->setObjectName(QStringLiteral("Command7"));
    for (QPushButton* b : {add, remove, edit, quit}) buttons->addWidget(b);
    layout->addLayout(buttons);
    m_add = add;
    m_edit = edit;
    // Closed windows are pruned before this one registers, so the registry does not grow with
    // every window ever opened.
    openLists().removeIf([](const QPointer<Perkiraan>& p) { return p.isNull(); });
    openLists().append(this);
    // Must come after m_add and m_edit are assigned, because refreshEntryButtons dereferences
    // both.
    refreshEntryButtons();

    connect(add, &QPushButton::clicked, this, [this] {
        // An empty account number tells the entry screen to create a new account; the tab index
        // says which group it belongs to.
        if (entryOpener()) entryOpener()(*this, QString(), m_tabs->currentIndex());
    });
    connect(edit, &QPushButton::clicked, this, [this] {
        const QString account = currentAccount();
        // Edit does nothing when the tab shown has no highlighted row or when no opener is
        // installed.
        if (entryOpener() && !account.isEmpty()) entryOpener()(*this, account, m_tabs->currentIndex());
    });
    connect(remove, &QPushButton::clicked, this, &Perkiraan::onDelete);
    connect(quit, &QPushButton::clicked, this, &QWidget::close);

    // Only tab 0 is read here; the six captions are read in one guarded block, so a failure leaves
    // the labels empty.
    isi_data();
    guarded([this, &groups] {
        for (size_t i = 0; i < 6; ++i)
            m_labels[i]->setText(groupCaption(m_db, QString::fromLatin1(groups[i].grup)));
    });
    // Connected after the first fill: tab "01" keeps what it last showed.
    connect(m_tabs, &QTabWidget::currentChanged, this, &Perkiraan::onTabChanged);
}

void Perkiraan::refreshEntryButtons() {
    // Without an account entry screen "Isi baru" and "Edit" have nothing to open.
    const bool entry = static_cast<bool>(entryOpener());
    m_add->setEnabled(entry);
    m_edit->setEnabled(entry);
}

// Each column takes the larger of its header hint and its widest text plus 24 pixels, the three
// columns are summed per list, and the widest list wins. Example: 80 + 200 + 40 = 320, plus 90 and
// a 16-pixel scroll bar gives 426, unless the base hint is wider; height is at least 460.
QSize Perkiraan::sizeHint() const {
    // Opens wide enough for every column of the widest list filled so far.
    int columns = 0;
    for (const QTreeWidget* list : m_lists) {
        const QFontMetrics metrics(list->font());
        int width = 0;
        for (int c = 0; c < 3; ++c) {
            int column = list->header()->sectionSizeHint(c);
            for (int i = 0; i < list->topLevelItemCount(); ++i)
                column = qMax(column, metrics.horizontalAdvance(list->topLevelItem(i)->text(c)) + 24);
            width += column;
        }
        columns = qMax(columns, width);
    }
    // Room for the frames, the margins and the vertical scroll bar as well.
    const int room = 90 + style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    const QSize base = QWidget::sizeHint();
    return {qMax(base.width(), columns + room), qMax(base.height(), 460)};
}

void Perkiraan::fill(int tab) {
    QTreeWidget* list = m_lists[static_cast<size_t>(tab)];
    // Cleared before the read, so a failed query leaves the tab empty rather than showing stale
    // rows.
    list->clear();
    guarded([&] {
        const QString grup = QString::fromLatin1(accountGroups()[static_cast<size_t>(tab)].grup);
        for (const AccountRow& row : accountsOfGroup(m_db, grup))
            new QTreeWidgetItem(list, {row.perkiraan, row.deskripsi, row.tingkat});
    });
    // The first row is highlighted so Edit and Delete have a target without a click.
    if (list->topLevelItemCount() > 0) list->setCurrentItem(list->topLevelItem(0));
}

void Perkiraan::onTabChanged(int tab) {
    // Tabs 1 to 5 are re-read from the database each time they become current, so changes made
    // elsewhere show up; tab 0 is refilled only by an explicit isi_data call.
    if (tab > 0) fill(tab);
}

QString Perkiraan::currentAccount() const {
    // Reads the list of the tab shown, so switching tabs changes which account Edit and Delete act
    // on.
    const QTreeWidgetItem* item = m_lists[static_cast<size_t>(m_tabs->currentIndex())]->currentItem();
    return item ? item->text(0) : QString();
}

void Perkiraan::onDelete() {
    const QString account = currentAccount();
    if (account.isEmpty()) return;
    const bool yes = askDestructive(QStringLiteral("PROSES PENGHAPUSAN AKAN BERPENGARUH\r\n"
                                                   "PADA LAPORAN KEUANGAN,\r\n"
                                                   "APABILA ACCOUNT SUDAH PERNAH DIPAKAI.\r\n"
                                                   "APAKAH INGIN DILANJUTKAN ?"),
                                    QStringLiteral("Konfirmasi"));
    if (!yes) return;
    // The tab is refilled only when the delete succeeded; on failure the list stays as it was.
    if (guarded([&] { deleteAccount(m_db, account); })) fill(m_tabs->currentIndex());
}

}  // namespace bx
