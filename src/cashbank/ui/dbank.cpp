/*
 * Implements the bank picker: a search box over the bank master's banks and a row of hidden pick
 * buttons, of which bind shows the caller's one. The constructor loads every bank through
 * listBanks. Enter in the search box narrows the list through searchBanks. Enter on the list, a
 * double click or the visible pick button run choose, which reads the current bank again by code,
 * closes the window and only then calls the stored hand-back. showBankPicker makes one picker per
 * request, binds it and ties its closing to the owner's destruction.
 */
#include "cashbank/ui/dbank.h"

#include "platform/messages.h"
#include "platform/ui/escape_key.h"
#include "platform/ui/frame_blocks.h"
#include "platform/ui/message_box.h"
#include "platform/ui/window_host.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace bx {

// Built once on first call; bind accepts only these names, so a name outside the list leaves the
// picker unbound and choose then hands nothing.
const QStringList& Dbank::pickButtonNames() {
    static const QStringList names{QStringLiteral("cmdpilih"), QStringLiteral("Command1"), QStringLiteral("Command2"),
                                   QStringLiteral("Command3"), QStringLiteral("Command4"), QStringLiteral("Command5"),
                                   QStringLiteral("Command6"), QStringLiteral("Command7")};
    return names;
}

Dbank::Dbank(Database& db, QWidget* parent) : QWidget(parent), m_db(db) {
    setObjectName(QStringLiteral("Dbank"));
    setWindowTitle(QStringLiteral("Pilih Bank"));
    setAttribute(Qt::WA_DeleteOnClose);
    auto* layout = new QVBoxLayout(this);
    auto* searchRow = new QHBoxLayout;
    searchRow->addWidget(new QLabel(QStringLiteral("Pencarian Bank :"), this));
    m_search = new QLineEdit(this);
    m_search->setObjectName(QStringLiteral("Text7"));
    m_search->setProperty("bxOwnEnter", true);
    searchRow->addWidget(m_search, 1);
    layout->addLayout(searchRow);

    m_list = new QTreeWidget(this);
    m_list->setObjectName(QStringLiteral("ListView1"));
    m_list->setRootIsDecorated(false);
    m_list->setHeaderLabels({QStringLiteral("Kode Bank"), QStringLiteral("Nama Bank"), QStringLiteral("No. Rekening"),
                             QStringLiteral("No. Perkiraan")});
    m_list->setToolTip(QStringLiteral(
        " Pilih salah satu nama Bank berikut, kemudian tekan Enter atau tekan tombol pilih disebelah bawah "));
    m_list->installEventFilter(this);
    layout->addWidget(m_list, 1);

    auto* buttons = new QHBoxLayout;
    // One hidden button for each name, all wired to choose; bind makes only its own button
    // visible, and the others stay connected but unseen.
    for (const QString& name : pickButtonNames()) {
        auto* b = new QPushButton(QStringLiteral("Pilih"), this);
        b->setObjectName(name);
        b->setVisible(false);
        connect(b, &QPushButton::clicked, this, &Dbank::choose);
        buttons->addWidget(b);
    }
    auto* quit = new QPushButton(QStringLiteral("Keluar"), this);
    quit->setObjectName(QStringLiteral("cmdkeluar"));
    connect(quit, &QPushButton::clicked, this, &QWidget::close);
    escapeClicks(this, quit);
    buttons->addStretch(1);
    buttons->addWidget(quit);
    layout->addLayout(buttons);

    connect(m_search, &QLineEdit::returnPressed, this, &Dbank::search);
    connect(m_list, &QTreeWidget::itemDoubleClicked, this, &Dbank::choose);
    setTabOrder(m_search, m_list);

    std::vector<BankRecord> banks;
    // When listBanks fails inside guarded, banks stays empty and the picker opens with an empty
    // list.
    guarded([&] { banks = listBanks(m_db); });
    showBanks(banks);
    resize(560, 320);
}

void Dbank::showBanks(const std::vector<BankRecord>& banks) {
    m_list->clear();
    for (const BankRecord& b : banks)
        m_list->addTopLevelItem(new QTreeWidgetItem(QStringList{b.kode, b.nama, b.no_rek, b.perkiraan}));
    // The first row becomes current, so Enter or a pick right after opening chooses it; with no
    // rows there is no current item and currentCode returns empty.
    if (m_list->topLevelItemCount() > 0) m_list->setCurrentItem(m_list->topLevelItem(0));
    m_list->header()->resizeSections(QHeaderView::ResizeToContents);
}

QString Dbank::currentCode() const {
    const QTreeWidgetItem* item = m_list->currentItem();
    return item ? item->text(0) : QString();
}

bool Dbank::bind(const QString& button, HandBack handBack) {
    // A picker serves one caller: a second bind is refused, so the first hand-back cannot be
    // replaced.
    if (m_handBack || !pickButtonNames().contains(button)) return false;
    m_handBack = std::move(handBack);
    m_bound = button;
    if (auto* b = findChild<QPushButton*>(button)) b->setVisible(true);
    return true;
}

void Dbank::choose() {
    const QString code = currentCode();
    if (code.isEmpty() || !m_handBack) return;
    std::optional<BankRecord> bank;
    // The bank is read again by its code rather than taken from the row, so a bank removed since
    // the list was filled gives the not-found message and the picker stays open.
    guarded([&] { bank = findBank(m_db, code); });
    if (!bank) {
        showMessage(QStringLiteral("Data Tidak Ditemukan!"), QString());
        return;
    }
    // The hand-back is copied out before close, which on this WA_DeleteOnClose widget schedules
    // its deletion; the caller's code therefore runs after the picker has closed.
    const HandBack handBack = m_handBack;
    close();
    handBack(*bank);
}

void Dbank::search() {
    const QString text = m_search->text();
    std::vector<BankRecord> hits;
    guarded([&] { hits = searchBanks(m_db, text); });
    // No match keeps the list as it was and puts the focus back in the search box; any match
    // replaces the list, and its first hit becomes current.
    if (hits.empty()) {
        showMessage(QStringLiteral("Data Tidak Ditemukan!"), QString());
        m_search->setFocus();
        m_search->selectAll();
    } else {
        showBanks(hits);
    }
    m_search->clear();
}

bool Dbank::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_list && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if ((key == Qt::Key_Return || key == Qt::Key_Enter)) {
            // Every use chooses by Enter, the BG uses included.
            choose();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

Dbank* showBankPicker(Database& db, const QString& button, Dbank::HandBack handBack, QWidget* owner) {
    auto* picker = new Dbank(db);
    picker->bind(button, std::move(handBack));
    showChildWindow(picker);
    picker->list()->setFocus();
    // Opened by a key on the screen behind, it still comes in front with the keys.
    bringToFront(picker, picker->list());
    // The picker is made without a parent, so this connection is what closes it when the asking
    // screen is destroyed.
    if (owner) QObject::connect(owner, &QObject::destroyed, picker, &QWidget::close);
    return picker;
}

}  // namespace bx
