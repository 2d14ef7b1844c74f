#include "ledger/ui/perkiraan.h"

#include "ledger/accounts.h"
#include "platform/messages.h"
#include "platform/ui/message_box.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace bx {
namespace {

AccountEntryOpener& entryOpener() {
    static AccountEntryOpener opener;
    return opener;
}

}  // namespace

void setAccountEntryOpener(AccountEntryOpener opener) { entryOpener() = std::move(opener); }

Perkiraan::Perkiraan(Database& db, QWidget* parent) : QWidget(parent), m_db(db) {
    setObjectName(QStringLiteral("perkiraan"));
    setWindowTitle(QStringLiteral("Nomor Perkiraan"));
    setAttribute(Qt::WA_DeleteOnClose);

    auto* layout = new QVBoxLayout(this);
    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("SSTab1"));
    const auto& groups = accountGroups();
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
        list->header()->resizeSection(0, 120);
        list->header()->resizeSection(1, 320);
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

    connect(add, &QPushButton::clicked, this, [this] {
        if (entryOpener()) entryOpener()(*this, QString(), m_tabs->currentIndex());
    });
    connect(edit, &QPushButton::clicked, this, [this] {
        const QString account = currentAccount();
        if (entryOpener() && !account.isEmpty()) entryOpener()(*this, account, m_tabs->currentIndex());
    });
    connect(remove, &QPushButton::clicked, this, &Perkiraan::onDelete);
    connect(quit, &QPushButton::clicked, this, &QWidget::close);

    isi_data();
    guarded([this, &groups] {
        for (size_t i = 0; i < 6; ++i)
            m_labels[i]->setText(groupCaption(m_db, QString::fromLatin1(groups[i].grup)));
    });
    // Connected after the first fill: tab "01" keeps what it last showed.
    connect(m_tabs, &QTabWidget::currentChanged, this, &Perkiraan::onTabChanged);
}

void Perkiraan::fill(int tab) {
    QTreeWidget* list = m_lists[static_cast<size_t>(tab)];
    list->clear();
    guarded([&] {
        const QString grup = QString::fromLatin1(accountGroups()[static_cast<size_t>(tab)].grup);
        for (const AccountRow& row : accountsOfGroup(m_db, grup))
            new QTreeWidgetItem(list, {row.perkiraan, row.deskripsi, row.tingkat});
    });
    if (list->topLevelItemCount() > 0) list->setCurrentItem(list->topLevelItem(0));
}

void Perkiraan::onTabChanged(int tab) {
    if (tab > 0) fill(tab);
}

QString Perkiraan::currentAccount() const {
    const QTreeWidgetItem* item = m_lists[static_cast<size_t>(m_tabs->currentIndex())]->currentItem();
    return item ? item->text(0) : QString();
}

void Perkiraan::onDelete() {
    const QString account = currentAccount();
    if (account.isEmpty()) return;
    const bool yes = askYesNo(QStringLiteral("PROSES PENGHAPUSAN AKAN BERPENGARUH\r\n"
                                             "PADA LAPORAN KEUANGAN,\r\n"
                                             "APABILA ACCOUNT SUDAH PERNAH DIPAKAI.\r\n"
                                             "APAKAH INGIN DILANJUTKAN ?"),
                              QStringLiteral("Konfirmasi"));
    if (!yes) return;
    if (guarded([&] { deleteAccount(m_db, account); })) fill(m_tabs->currentIndex());
}

}  // namespace bx
